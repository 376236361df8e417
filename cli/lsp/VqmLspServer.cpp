#include "VqmLspServer.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>

#include "VqmDefinitionReading.h"
#include "VqmEditChoices.h"
#include "VqmLspAnswers.h"
#include "VqmLspCodeActions.h"
#include "VqmLspDiagnostics.h"
#include "VqmLspLayout.h"
#include "VqmLspReferences.h"

namespace {
using Json = VqmLspServer::Json;

// The error codes of JSON-RPC and of the protocol.
enum : int {
  kParseError = -32700,
  kInvalidRequest = -32600,
  kMethodNotFound = -32601,
  kInvalidParams = -32602,
  kServerNotInitialized = -32002,
  kRequestFailed = -32803,
};

// Thrown by the handlers for parameters that are not what the method takes.
struct InvalidParams {
  std::string message;
};

const Json& Member(const Json& object, const char* key) {
  static const Json kNull;
  if (!object.is_object()) throw InvalidParams{"the parameters must be an object"};
  auto found = object.find(key);
  return found == object.end() ? kNull : *found;
}

std::string Text(const Json& object, const char* key) {
  const Json& value = Member(object, key);
  if (!value.is_string()) throw InvalidParams{std::string("\"") + key + "\" must be a text"};
  return value.get<std::string>();
}

const Json& Object(const Json& object, const char* key) {
  const Json& value = Member(object, key);
  if (!value.is_object()) throw InvalidParams{std::string("\"") + key + "\" must be an object"};
  return value;
}

VqmLspText::Position PositionOf(const Json& params) {
  const Json& position = Object(params, "position");
  const Json& line = Member(position, "line");
  const Json& character = Member(position, "character");
  if (!line.is_number_integer() || !character.is_number_integer()) {
    throw InvalidParams{"\"position\" must have whole numbers \"line\" and \"character\""};
  }
  return {line.get<long>(), character.get<long>()};
}

bool WriteAll(int fd, const std::string& data) {
  std::size_t written = 0;
  while (written < data.size()) {
    const ssize_t n = write(fd, data.data() + written, data.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return true;
}
}  // namespace

VqmLspServer::VqmLspServer(std::string executable, const VqmOptions& options)
    : _executable(std::move(executable)),
      _options(options),
      _environment(options.ChildEnvironment()) {}

int VqmLspServer::Serve(int in, int out) {
  VqmLspMessageReader reader;
  bool open = true;
  while (open && !_exited) {
    int timeout = -1;
    if (const auto due = NextDue()) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*due - Clock::now());
      timeout = static_cast<int>(std::max<long long>(0, left.count()));
    }
    pollfd fd = {in, POLLIN, 0};
    const int ready = poll(&fd, 1, timeout);
    if (ready < 0 && errno != EINTR) break;
    if (ready > 0) {
      char buffer[65536];
      const ssize_t n = read(in, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      open = n > 0;
      if (open) reader.Append(buffer, static_cast<std::size_t>(n));
      std::string body, error;
      for (VqmLspMessageReader::EResult result;
           !_exited && (result = reader.Next(body, error)) != VqmLspMessageReader::ResultNone;) {
        if (result == VqmLspMessageReader::ResultMessage) {
          Handle(body);
        } else {
          Refused(error);
        }
      }
    }
    if (!_exited) RunDue(Clock::now());
    for (const Json& message : TakeOutgoing()) {
      const std::string body = message.dump(-1, ' ', false, Json::error_handler_t::replace);
      if (!WriteAll(out, VqmLspMessageReader::Frame(body))) return 1;
    }
  }
  return _exited ? GetExitStatus() : 1;
}

void VqmLspServer::Handle(const std::string& body) {
  const Json message = Json::parse(body, nullptr, false);
  if (message.is_discarded()) return _Fail(nullptr, kParseError, "the message is not JSON");
  if (!message.is_object() || message.value("jsonrpc", "") != "2.0") {
    return _Fail(nullptr, kInvalidRequest, "the message is no JSON-RPC 2.0 object");
  }
  const auto id = message.find("id");
  const bool hasId = id != message.end();
  if (hasId && !id->is_string() && !id->is_number_integer() && !id->is_null()) {
    return _Fail(nullptr, kInvalidRequest, "the \"id\" must be a number or a text");
  }
  const auto method = message.find("method");
  if (method == message.end()) {
    // A response to a request of ours: the server sends none that waits for one.
    if (hasId && (message.contains("result") || message.contains("error"))) return;
    return _Fail(hasId ? *id : Json(), kInvalidRequest, "the message has no \"method\"");
  }
  if (!method->is_string()) {
    return _Fail(hasId ? *id : Json(), kInvalidRequest, "the \"method\" must be a text");
  }
  const Json params = message.value("params", Json::object());
  try {
    if (hasId) {
      _Request(*id, method->get<std::string>(), params);
    } else {
      _Notification(method->get<std::string>(), params);
    }
  } catch (const InvalidParams& e) {
    if (hasId) return _Fail(*id, kInvalidParams, e.message);
    _Log(method->get<std::string>() + ": " + e.message);
  } catch (const Json::exception& e) {
    if (hasId) return _Fail(*id, kInvalidParams, e.what());
    _Log(method->get<std::string>() + ": " + e.what());
  }
}

void VqmLspServer::Refused(const std::string& error) {
  _Log(error);
  _Fail(nullptr, kParseError, error);
}

void VqmLspServer::_Request(const Json& id, const std::string& method, const Json& params) {
  if (method == "initialize") {
    if (_initialized) return _Fail(id, kInvalidRequest, "the server is initialized already");
    return _Respond(id, _Initialize(params));
  }
  if (!_initialized) return _Fail(id, kServerNotInitialized, "the server is not initialized");
  if (_shutdown) return _Fail(id, kInvalidRequest, "the server is shut down");
  if (method == "shutdown") {
    _shutdown = true;
    return _Respond(id, nullptr);
  }
  const auto answer = _Answers().find(method);
  if (answer == _Answers().end()) {
    return _Fail(id, kMethodNotFound, "unknown method \"" + method + "\"");
  }
  Document* document = _Find(params);
  if (!document) return _Respond(id, nullptr);
  VqmLspAnswers::Request request{
      *document->text, _Reading(*document), document->uri, {}, {}, true, {}, Json::object()};
  if (answer->second.at == AtPosition) request.position = PositionOf(params);
  if (answer->second.at == AtRange) {
    const Json& range = Object(params, "range");
    request.position = PositionOf({{"position", Object(range, "start")}});
    request.end = PositionOf({{"position", Object(range, "end")}});
  }
  if (method == "textDocument/references") {
    const Json& context = Member(params, "context");
    if (context.is_object()) request.includeDeclaration = context.value("includeDeclaration", true);
  }
  if (method == "textDocument/rename") request.newName = Text(params, "newName");
  if (method == "textDocument/formatting" && Member(params, "options").is_object()) {
    request.options = params["options"];
  }
  try {
    _Respond(id, answer->second.answer(request));
  } catch (const VqmLspAnswers::Refusal& refusal) {
    _Fail(id, kRequestFailed, refusal.message);
  }
}

const std::map<std::string, VqmLspServer::Method>& VqmLspServer::_Answers() {
  static const std::map<std::string, Method> kAnswers = {
      {"textDocument/hover", {&VqmLspAnswers::Hover, AtPosition}},
      {"textDocument/completion", {&VqmLspAnswers::Completion, AtPosition}},
      {"textDocument/definition", {&VqmLspAnswers::Definition, AtPosition}},
      {"textDocument/documentSymbol", {&VqmLspAnswers::Symbols, AtNothing}},
      {"textDocument/references", {&VqmLspReferences::References, AtPosition}},
      {"textDocument/documentHighlight", {&VqmLspReferences::DocumentHighlight, AtPosition}},
      {"textDocument/prepareRename", {&VqmLspReferences::PrepareRename, AtPosition}},
      {"textDocument/rename", {&VqmLspReferences::Rename, AtPosition}},
      {"textDocument/codeAction", {&VqmLspCodeActions::CodeActions, AtRange}},
      {"textDocument/foldingRange", {&VqmLspLayout::FoldingRange, AtNothing}},
      {"textDocument/formatting", {&VqmLspLayout::Formatting, AtNothing}},
  };
  return kAnswers;
}

void VqmLspServer::_Notification(const std::string& method, const Json& params) {
  if (method == "exit") {
    _exited = true;
    return;
  }
  if (!_initialized || _shutdown) return;
  if (method == "textDocument/didOpen") return _DidOpen(params);
  if (method == "textDocument/didChange") return _DidChange(params);
  if (method == "textDocument/didClose") return _DidClose(params);
  if (method == "textDocument/didSave") {
    if (Document* document = _Find(params)) document->due = Clock::now();
    return;
  }
  if (method == "workspace/didChangeConfiguration") {
    const Json& settings = Member(params, "settings");
    if (!_Configure(settings.is_object() && settings.contains("vqm") ? settings["vqm"] : settings))
      return;
    for (auto& [uri, document] : _documents) {
      document.reading = nullptr;
      document.due = Clock::now();
    }
  }
  // "initialized", "$/cancelRequest", "$/setTrace" and what else a client sends: nothing to do.
}

Json VqmLspServer::_Initialize(const Json& params) {
  const Json& options = Member(params, "initializationOptions");
  if (options.is_object()) _Configure(options);
  _initialized = true;
  return {{"capabilities",
           {{"positionEncoding", "utf-16"},
            {"textDocumentSync", {{"openClose", true}, {"change", 1}, {"save", true}}},
            {"hoverProvider", true},
            {"completionProvider", {{"triggerCharacters", {"<", " ", "\"", ";", "="}}}},
            {"definitionProvider", true},
            {"documentSymbolProvider", true},
            {"referencesProvider", true},
            {"documentHighlightProvider", true},
            {"renameProvider", {{"prepareProvider", true}}},
            {"codeActionProvider", {{"codeActionKinds", {"quickfix"}}}},
            {"foldingRangeProvider", true},
            {"documentFormattingProvider", true}}},
          {"serverInfo", {{"name", "vqm"}, {"version", VQM_TOOL_VERSION}}}};
}

void VqmLspServer::_DidOpen(const Json& params) {
  const Json& item = Object(params, "textDocument");
  const std::string uri = Text(item, "uri");
  if (_documents.size() >= kMaxDocuments && !_documents.count(uri)) {
    return _Log("refused to open " + uri + ": " + std::to_string(kMaxDocuments) +
                " documents are open");
  }
  const std::string text = Text(item, "text");
  if (!_Fits(uri, text.size())) return;
  Document& document = _documents[uri];
  document.uri = uri;
  document.version = item.value("version", 0L);
  document.text = std::make_unique<VqmLspText>(text);
  document.reading = nullptr;
  document.due = Clock::now() + kDebounce;
}

void VqmLspServer::_DidChange(const Json& params) {
  Document* document = _Find(params);
  if (!document) return;
  const Json& changes = Member(params, "contentChanges");
  if (!changes.is_array()) throw InvalidParams{"\"contentChanges\" must be a list"};
  // Full synchronisation: each change holds the whole text; the last one is the document.
  std::string text = document->text->GetText();
  for (const Json& change : changes) {
    if (!Member(change, "range").is_null()) {
      throw InvalidParams{"a change with a range; the server takes whole texts (full sync)"};
    }
    text = Text(change, "text");
  }
  if (!_Fits(document->uri, text.size())) return;
  document->version = Object(params, "textDocument").value("version", document->version);
  document->text = std::make_unique<VqmLspText>(std::move(text));
  document->reading = nullptr;
  document->due = Clock::now() + kDebounce;
}

bool VqmLspServer::_Fits(const std::string& uri, std::size_t size) {
  std::size_t total = size;
  for (const auto& [open, document] : _documents) {
    if (open != uri) total += document.text->GetText().size();
  }
  if (total <= kMaxText) return true;
  _Log("refused " + uri + ": the open documents would hold more than " + std::to_string(kMaxText) +
       " bytes; the document stays as it was");
  return false;
}

void VqmLspServer::_DidClose(const Json& params) {
  const std::string uri = Text(Object(params, "textDocument"), "uri");
  if (_documents.erase(uri) == 0) return;
  _Send("textDocument/publishDiagnostics", {{"uri", uri}, {"diagnostics", Json::array()}});
}

bool VqmLspServer::_Configure(const Json& settings) {
  if (!settings.is_object()) {
    _Log("the configuration is not an object; it is left as it was");
    return false;
  }
  Json choices = settings;
  VqmOptions options = _options;
  if (choices.contains("catalogPath")) {
    const Json catalogs = choices["catalogPath"];
    choices.erase("catalogPath");
    if (!catalogs.is_null() && !catalogs.is_string()) {
      _Log("catalogPath: expected a text or null; the configuration is left as it was");
      return false;
    }
    options.catalogPath =
        catalogs.is_string() ? std::optional<std::string>(catalogs) : std::nullopt;
  }
  std::string error;
  if (VqmEditChoices::Read(choices, options, error) != 0) {
    _Log(error + "; the configuration is left as it was");
    return false;
  }
  _options = options;
  if (settings.contains("mode")) _mode = options.mode;
  _workers.clear();
  return true;
}

VqmLspServer::Document* VqmLspServer::_Find(const Json& params) {
  const auto found = _documents.find(Text(Object(params, "textDocument"), "uri"));
  return found == _documents.end() ? nullptr : &found->second;
}

const Json& VqmLspServer::_Reading(Document& document) {
  if (document.reading.is_null()) {
    document.reading =
        _Read(_ModeOf(document.uri), document.text->GetText(), _NameOf(document.uri));
  }
  return document.reading;
}

Json VqmLspServer::_Read(const std::string& mode, const std::string& text,
                         const std::string& name) {
  Worker& worker = _workers[mode];
  if (!worker.process || !worker.process->IsRunning() || worker.readings >= kReadingsPerWorker) {
    VqmOptions options = _options;
    options.mode = mode;
    worker.process = std::make_unique<VqmEditWorkerProcess>();
    worker.readings = 0;
    Json ready;
    std::string error;
    if (worker.process->Start(_executable, VqmEditChoices::WorkerArgs(options, "lsp"), _environment,
                              ready, error) != 0) {
      _Log("no worker for the " + mode + " render mode: " + error);
      return Json::object();
    }
  }
  ++worker.readings;
  Json answer;
  std::string error;
  if (worker.process->Request({{"op", "read"}, {"text", text}, {"name", name}}, answer, error) !=
      0) {
    _Log("the " + mode + " worker failed: " + error);
    return Json::object();
  }
  if (!answer.contains("result")) {
    _Log("the " + mode + " worker refused the document: " + answer.value("error", ""));
    return Json::object();
  }
  return answer["result"];
}

std::string VqmLspServer::_NameOf(const std::string& uri) {
  return uri.substr(uri.find_last_of('/') + 1);
}

std::string VqmLspServer::_ModeOf(const std::string& uri) const {
  if (!_mode.empty()) return _mode;
  return VqmDefinitionReading::ModesOf(_NameOf(uri)).front()->name == std::string("gi")
             ? "gi"
             : _options.mode;
}

void VqmLspServer::RunDue(Clock::time_point now) {
  for (auto& [uri, document] : _documents) {
    if (document.due && *document.due <= now) _Publish(document);
  }
}

std::optional<VqmLspServer::Clock::time_point> VqmLspServer::NextDue() const {
  std::optional<Clock::time_point> next;
  for (const auto& [uri, document] : _documents) {
    if (document.due && (!next || *document.due < *next)) next = document.due;
  }
  return next;
}

void VqmLspServer::_Publish(Document& document) {
  document.due.reset();
  const Json& reading = _Reading(document);
  _Send("textDocument/publishDiagnostics",
        {{"uri", document.uri},
         {"version", document.version},
         {"diagnostics", VqmLspDiagnostics::FromFindings(*document.text, reading, document.uri)}});
}

std::vector<Json> VqmLspServer::TakeOutgoing() {
  std::vector<Json> outgoing;
  outgoing.swap(_outgoing);
  return outgoing;
}

void VqmLspServer::_Respond(const Json& id, const Json& result) {
  _outgoing.push_back({{"jsonrpc", "2.0"}, {"id", id}, {"result", result}});
}

void VqmLspServer::_Fail(const Json& id, int code, const std::string& message) {
  _outgoing.push_back(
      {{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}});
}

void VqmLspServer::_Send(const std::string& method, const Json& params) {
  _outgoing.push_back({{"jsonrpc", "2.0"}, {"method", method}, {"params", params}});
}

void VqmLspServer::_Log(const std::string& message) { std::cerr << "vqm lsp: " << message << "\n"; }
