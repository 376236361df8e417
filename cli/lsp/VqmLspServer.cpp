/*
 * Runs the language server on one thread that polls the client's input and a wake pipe, while each
 * reading of a document runs on its own thread with a worker process. Messages change the open
 * documents or queue output, which Serve writes at the end of each round. A request whose document
 * has no full report waits in that document. When a reading ends, its thread lists the worker
 * under a mutex and writes to the pipe, and the polling thread takes over the result. Revision
 * numbers tell wanted results from stale ones.
 */
#include "VqmLspServer.h"

#include <poll.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <system_error>

#include "VqmDefinitionReading.h"
#include "VqmEditChoices.h"
#include "VqmJson.h"
#include "VqmLintFindingLines.h"
#include "VqmLspAnswers.h"
#include "VqmLspCodeActions.h"
#include "VqmLspDiagnostics.h"
#include "VqmLspLayout.h"
#include "VqmLspReferences.h"
#include "VqmTextTable.h"

namespace {
using Json = VqmLspServer::Json;

static_assert(VqmLspMessageReader::kMaxBody >= 2 * VqmLspServer::kMaxText,
              "a document of kMaxText bytes fits in one message, every byte of it escaped");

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

// A missing key gives a shared null, so callers can test optional parameters. A found value is
// returned by reference into object, which must outlive it.
const Json& Member(const Json& object, const char* key) {
  static const Json kNull;
  if (!object.is_object()) throw InvalidParams{"the parameters must be an object"};
  auto found = object.find(key);
  return found == object.end() ? kNull : *found;
}

// A missing key ends like a wrong type: Member gives null, which is no string, and the error names
// the key.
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
  // A floating-point number is refused even when its value is whole.
  if (!line.is_number_integer() || !character.is_number_integer()) {
    throw InvalidParams{"\"position\" must have whole numbers \"line\" and \"character\""};
  }
  return {line.get<long>(), character.get<long>()};
}

bool WriteAll(int fd, const std::string& data) {
  std::size_t written = 0;
  // A pipe or socket may take only part of the data, so writing goes on from where the last call
  // stopped. An interrupted call is repeated; any other failure ends the output.
  while (written < data.size()) {
    const ssize_t n = write(fd, data.data() + written, data.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return true;
}

// Reads the rest of a worker's answer whose line answer has: the reader's reports, one line each,
// then the worker's result, into answer, with the reports as the result's "events": 0, or 1 with
// error when the worker is gone.
int ReadEvents(VqmEditWorkerProcess& process, Json& answer, std::string& error) {
  Json events = Json::array();
  while (answer.is_object() && answer.contains("event")) {
    events.push_back(std::move(answer["event"]));
    if (process.Receive(answer, error) != 0) return 1;
  }
  // The reports go in only where the result already has "events". A result without that member
  // stays so, and _Reported then does not take it for a full report.
  if (answer.is_object() && answer.contains("result") && answer["result"].is_object() &&
      answer["result"].contains("events")) {
    answer["result"]["events"] = std::move(events);
  }
  return 0;
}
}  // namespace

VqmLspServer::VqmLspServer(std::string executable, const VqmOptions& options, int workerTimeout)
    : _executable(std::move(executable)),
      _workerTimeout(workerTimeout),
      _options(options),
      _environment(options.ChildEnvironment()) {
  // The reading end must not block, since TakeReadings reads until the pipe is empty.
  // Close-on-exec keeps both ends out of programs started from here.
  if (pipe2(_wake, O_CLOEXEC | O_NONBLOCK) != 0)
    throw std::system_error(errno, std::generic_category());
}

VqmLspServer::~VqmLspServer() {
  // All readings are told to stop before the first join, so they wind down together rather than
  // one after another. The pipe is closed last, because a reading thread writes to it as it ends.
  for (const auto& worker : _workers) worker->cancel = true;
  for (const auto& worker : _workers) {
    if (worker->thread.joinable()) worker->thread.join();
  }
  close(_wake[0]);
  close(_wake[1]);
}

int VqmLspServer::Serve(int in, int out) {
  VqmLspMessageReader reader;
  bool open = true;
  while (open && !_exited) {
    int timeout = -1;
    // Without a due document poll waits without limit (-1). A time already past gives 0, so poll
    // returns at once and RunDue below handles it.
    if (const auto due = NextDue()) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*due - Clock::now());
      timeout = static_cast<int>(std::max<long long>(0, left.count()));
    }
    // While a "shutdown" waits for the answers before it, what follows it stays unread.
    pollfd fds[2] = {{_shutdownId ? -1 : in, POLLIN, 0}, {_wake[0], POLLIN, 0}};
    const int ready = poll(fds, 2, timeout);
    if (ready < 0 && errno != EINTR) break;
    // Finished readings come before new input: they may answer a waiting "shutdown", and the
    // messages held back behind it can then be handled in this same round.
    if (ready > 0 && fds[1].revents != 0) TakeReadings();
    if (ready > 0 && fds[0].revents != 0) {
      char buffer[65536];
      const ssize_t n = read(in, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      // End of input or a read error ends the loop only after this round, so complete messages
      // already buffered are still handled and the queued output is written.
      open = n > 0;
      if (open) reader.Append(buffer, static_cast<std::size_t>(n));
    }
    std::string body, error;
    // Runs even when nothing was read, since messages may have stayed in the reader behind a
    // "shutdown". The conditions are tested before each Next, so a message that must wait is not
    // taken out.
    for (VqmLspMessageReader::EResult result;
         !_exited && !_shutdownId &&
         (result = reader.Next(body, error)) != VqmLspMessageReader::ResultNone;) {
      if (result == VqmLspMessageReader::ResultMessage) {
        Handle(body);
      } else {
        Refused(error);
      }
    }
    if (!_exited) RunDue(Clock::now());
    for (Message& body : TakeOutgoing()) {
      // Each message is let go once written out: diagnostics of many findings are large.
      const Message message = std::move(body);
      // The header comes first on the stream, so the lengths of all pieces are added up before any
      // is written.
      std::size_t size = 0;
      for (const std::string& piece : message) size += piece.size();
      if (!WriteAll(out, VqmLspMessageReader::Header(size))) return 1;
      for (const std::string& piece : message) {
        if (!WriteAll(out, piece)) return 1;
      }
    }
  }
  // Input that ends without an "exit" and a failed poll both give 1.
  return _exited ? GetExitStatus() : 1;
}

// Checks the envelope of a message and passes it on by whether it has an "id": with one it is a
// request and must get a response, without one it is a notification and gets none. Errors found
// before the id is known to be valid are sent with a null id.
void VqmLspServer::Handle(const std::string& body) {
  std::string error;
  const Json message = VqmJson::Parse(body, error);
  if (message.is_discarded()) {
    return _Fail(nullptr, kParseError, "the message is not JSON: " + error);
  }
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
  static const Json kNoParams = Json::object();
  const auto given = message.find("params");
  const Json& params = given == message.end() ? kNoParams : *given;
  // Handlers throw InvalidParams for what they check themselves, and the JSON library throws when
  // a value has another type than the one asked for. A request turns either into an error
  // response; a notification has nothing to answer, so the fault is only logged.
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

// Refuses what does not fit the server's state, then reads all parameters before deciding whether
// the request can be answered now. Faulty parameters are thus reported at once and not after a
// reading.
void VqmLspServer::_Request(const Json& id, const std::string& method, const Json& params) {
  if (method == "initialize") {
    if (_initialized) return _Fail(id, kInvalidRequest, "the server is initialized already");
    return _Respond(id, _Initialize(params));
  }
  if (!_initialized) return _Fail(id, kServerNotInitialized, "the server is not initialized");
  if (_shutdown) return _Fail(id, kInvalidRequest, "the server is shut down");
  if (method == "shutdown") {
    _shutdown = true;
    // Answered after the requests that wait for a reading.
    _shutdownId = id;
    return _AnswerShutdown();
  }
  const auto answer = _Answers().find(method);
  if (answer == _Answers().end()) {
    return _Fail(id, kMethodNotFound, "unknown method \"" + method + "\"");
  }
  Document* document = _Find(params);
  // A document that is not open gives a null result, not an error.
  if (!document) return _Respond(id, nullptr);
  Waiting request;
  request.id = id;
  request.method = method;
  if (answer->second.at == AtPosition) request.position = PositionOf(params);
  if (answer->second.at == AtRange) {
    const Json& range = Object(params, "range");
    // Each end of the range is wrapped as a "position", the form that PositionOf reads.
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
  // Without a full report the request is parked in the document, and _Finish answers it. It must
  // be in the list before _AskReading runs, which looks there to decide whether a report is
  // needed.
  if (_Reported(*document)) return _Answer(*document, request);
  document->waiting.push_back(std::move(request));
  _AskReading(*document);
}

// Pairs each method with its handler and the position parameters that _Request must read for it. A
// method added here also has to be announced in _Initialize for clients to learn of it.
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

// Called wherever waiting requests may have been settled; does nothing until a "shutdown" is
// pending and no document has a request left.
void VqmLspServer::_AnswerShutdown() {
  if (!_shutdownId) return;
  for (const auto& [uri, document] : _documents) {
    if (!document.waiting.empty()) return;
  }
  // Nothing is read after a shutdown, and a client may kill the server as soon as it has sent
  // "exit": the workers and their folders go now.
  _EndWorkers(true);
  _Respond(*_shutdownId, nullptr);
  _shutdownId.reset();
}

void VqmLspServer::_Answer(const Document& document, const Waiting& request) {
  // A failed reading has no report: the answers are made from the text alone.
  static const Json kNoReading = Json::object();
  const Json& reading = document.reading.contains("failure") ? kNoReading : document.reading;
  try {
    _Respond(request.id, _Answers()
                             .at(request.method)
                             .answer({*document.text, reading, document.findings, document.uri,
                                      request.position, request.end, request.includeDeclaration,
                                      request.newName, request.options}));
  } catch (const VqmLspAnswers::Refusal& refusal) {
    _Fail(request.id, kRequestFailed, refusal.message);
  } catch (const Json::exception& e) {
    // Answered later than the request was read: its parameters are judged here too.
    _Fail(request.id, kInvalidParams, e.what());
  }
}

// "exit" is obeyed in every state. Other notifications are dropped before "initialize" and after
// "shutdown".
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
    // Saving keeps the text and its reading, so findings already had are published again without a
    // new reading.
    if (Document* document = _Find(params)) document->due = Clock::now();
    return;
  }
  if (method == "workspace/didChangeConfiguration") {
    const Json& settings = Member(params, "settings");
    // Settings may come under a "vqm" key or directly. Only accepted ones renew the documents,
    // since the readings so far were made with the old options.
    if (!_Configure(settings.is_object() && settings.contains("vqm") ? settings["vqm"] : settings))
      return;
    for (auto& [uri, document] : _documents) _Renew(document, Clock::now());
  }
  // "initialized", "$/cancelRequest", "$/setTrace" and what else a client sends: nothing to do.
}

Json VqmLspServer::_Initialize(const Json& params) {
  const Json& options = Member(params, "initializationOptions");
  if (options.is_object()) _Configure(options);
  _initialized = true;
  // A "change" of 1 announces full synchronisation, on which _DidChange relies: it refuses changes
  // that carry a range.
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
  // Opening a URI that is already open replaces its text and adds no document, so it is allowed at
  // the limit.
  if (_documents.size() >= kMaxDocuments && !_documents.count(uri)) {
    return _Log("refused to open " + uri + ": " + std::to_string(kMaxDocuments) +
                " documents are open");
  }
  const std::string text = Text(item, "text");
  if (!_Fits(uri, text.size())) return;
  Document& document = _documents[uri];
  document.uri = uri;
  document.version = item.value("version", 0L);
  document.text = std::make_shared<const VqmLspText>(text);
  // _Renew must come before _StopReadingsOf, which recognises an outdated reading by its revision.
  // The delay lets a burst of changes settle before diagnostics are made.
  _Renew(document, Clock::now() + kDebounce);
  _StopReadingsOf(uri);
}

void VqmLspServer::_DidChange(const Json& params) {
  Document* document = _Find(params);
  if (!document) return;
  const Json& changes = Member(params, "contentChanges");
  if (!changes.is_array()) throw InvalidParams{"\"contentChanges\" must be a list"};
  // Full synchronisation: each change holds the whole text; the last one is the document.
  std::string text = document->text->GetText();
  // The document is left untouched until every change has been read, so a faulty one in the list
  // leaves the old text in place.
  for (const Json& change : changes) {
    if (!Member(change, "range").is_null()) {
      throw InvalidParams{"a change with a range; the server takes whole texts (full sync)"};
    }
    text = Text(change, "text");
  }
  if (!_Fits(document->uri, text.size())) return;
  document->version = Object(params, "textDocument").value("version", document->version);
  document->text = std::make_shared<const VqmLspText>(std::move(text));
  _Renew(*document, Clock::now() + kDebounce);
  _StopReadingsOf(document->uri);
}

// Makes all earlier results for the document stale: a reading still under way carries the old
// revision and is dropped by _Finish. Waiting requests stay in their list and are answered from
// the next reading.
void VqmLspServer::_Renew(Document& document, Clock::time_point due) {
  document.revision = ++_revisions;
  document.reading = nullptr;
  // Swapping with an empty vector frees the memory, which clear would keep.
  std::vector<VqmLintFinding>().swap(document.findings);
  document.asked = false;
  document.due = due;
}

// Counts the new text together with all other open documents, leaving out the one it replaces. If
// the others leave 10 bytes of kMaxText, a text of 10 bytes fits and one of 11 is refused.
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
  const auto found = _documents.find(uri);
  if (found == _documents.end()) return;
  // What waits for its reading is answered as for a document that is not open.
  for (const Waiting& request : found->second.waiting) _Respond(request.id, nullptr);
  _documents.erase(found);
  _StopReadingsOf(uri);
  _AnswerShutdown();
  // An empty list makes the client remove the diagnostics it still shows for the document.
  _Send("textDocument/publishDiagnostics", {{"uri", uri}, {"diagnostics", Json::array()}});
}

// Works on copies and stores them only when everything was accepted, so a refused configuration
// changes nothing.
bool VqmLspServer::_Configure(const Json& settings) {
  if (!settings.is_object()) {
    _Log("the configuration is not an object; it is left as it was");
    return false;
  }
  Json choices = settings;
  VqmOptions options = _options;
  if (choices.contains("catalogPath")) {
    const Json catalogs = choices["catalogPath"];
    // The catalog is settled here, where null means none, and is taken out before the remaining
    // settings go to VqmEditChoices::Read.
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
  // Only a mode named in the settings fixes the mode for all documents; otherwise _ModeOf chooses
  // one by file name.
  if (settings.contains("mode")) _mode = options.mode;
  _EndWorkers(false);
  return true;
}

void VqmLspServer::_EndWorkers(bool stop) {
  // The workers started so far belong to an older configuration: those that read are dropped
  // when they are done.
  ++_configuration;
  if (stop) {
    for (const auto& worker : _workers) worker->cancel = true;
  }
  // A busy worker is still used by its thread, so it stays until _Finish sees that its
  // configuration is outdated.
  _workers.erase(std::remove_if(_workers.begin(), _workers.end(),
                                [](const auto& worker) { return !worker->busy; }),
                 _workers.end());
}

VqmLspServer::Document* VqmLspServer::_Find(const Json& params) {
  const auto found = _documents.find(Text(Object(params, "textDocument"), "uri"));
  return found == _documents.end() ? nullptr : &found->second;
}

// A document's reading is null until a result arrives. It may then hold findings alone, which is
// enough to publish but not to answer requests, or also "events", or a "failure", which ends the
// waiting as well.
bool VqmLspServer::_Reported(const Document& document) {
  return document.reading.contains("events") || document.reading.contains("failure");
}

void VqmLspServer::_AskReading(Document& document) {
  // The findings are had: only a request that waits needs the report.
  const bool had = !document.reading.is_null() && document.waiting.empty();
  if (document.asked || _Reported(document) || had) return;
  document.asked = true;
  // A URI may still be queued from before a change, so it is not added twice.
  if (std::find(_queue.begin(), _queue.end(), document.uri) == _queue.end()) {
    _queue.push_back(document.uri);
  }
  _Schedule();
}

void VqmLspServer::_StopReadingsOf(const std::string& uri) {
  const auto found = _documents.find(uri);
  for (const auto& worker : _workers) {
    // Only readings of an older revision, or of a closed document, are stopped; one of the present
    // text goes on.
    if (worker->busy && worker->uri == uri &&
        (found == _documents.end() || found->second.revision != worker->revision)) {
      worker->cancel = true;
    }
  }
}

// Gives queued documents to workers in order of arrival. One that finds no worker keeps its place
// and is tried again when a reading ends, while those behind it may still start.
void VqmLspServer::_Schedule() {
  for (auto next = _queue.begin(); next != _queue.end();) {
    const auto found = _documents.find(*next);
    // Entries whose document was closed or changed since are dropped; a changed document is queued
    // again when it next needs a reading.
    if (found == _documents.end() || !found->second.asked) {
      next = _queue.erase(next);
      continue;
    }
    Document& document = found->second;
    bool busy = false;
    Worker* worker = document.reading.is_null() ? nullptr : _KeepingWorker(document, busy);
    const bool kept = worker != nullptr;
    // A report waits for the worker that keeps it rather than having the text read again.
    if (!kept && !busy) worker = _FreeWorker(_ModeOf(document.uri));
    if (!worker) {
      ++next;
      continue;
    }
    next = _queue.erase(next);
    _StartReading(*worker, document, kept);
  }
}

// Looks for the process that produced the document's findings, known by its serial, since it can
// give the report without reading the text again. Null with busy set means wait for it; null
// without busy means another worker has to read the text.
VqmLspServer::Worker* VqmLspServer::_KeepingWorker(const Document& document, bool& busy) {
  for (const auto& worker : _workers) {
    if (worker->serial != document.readBy || worker->configuration != _configuration ||
        worker->mode != _ModeOf(document.uri)) {
      continue;
    }
    busy = worker->busy;
    return !busy && worker->process && worker->process->IsRunning() ? worker.get() : nullptr;
  }
  return nullptr;
}

void VqmLspServer::_StartReading(Worker& worker, const Document& document, bool kept) {
  worker.busy = true;
  worker.uri = document.uri;
  worker.revision = document.revision;
  // A report is asked for only when a request waits for it; for diagnostics the findings are
  // enough.
  worker.report = kept || !document.waiting.empty();
  worker.kept = kept;
  // The worker is listed before the byte is written, so whoever is woken finds it. The result of
  // write is ignored: if the pipe is full, it already holds bytes that wake the poll.
  const auto ended = [this, &worker] {
    std::lock_guard<std::mutex> guard(_mutex);
    _ended.push_back(&worker);
    const char byte = 1;
    (void)!write(_wake[1], &byte, 1);
  };
  try {
    // The thread holds its own share of the text and a copy of the name, so a change or close of
    // the document meanwhile does not take them away.
    worker.thread =
        std::thread([this, &worker, ended, text = document.text, name = _NameOf(document.uri)] {
          try {
            try {
              worker.answer = _Read(worker, *text, name);
            } catch (const std::bad_alloc&) {
              // A large document under a limit on the server's memory: the reading fails and says
              // why, as a worker's failure does (an exception would abort the server).
              worker.answer = Json{{"failure", "out of memory"}};
            }
            ended();
          } catch (const std::bad_alloc&) {
            // Not even that could be had: the server ends as the tool does without memory.
            std::fputs("vqm: out of memory\n", stderr);
            std::_Exit(2);
          }
        });
  } catch (const std::system_error& e) {
    // No thread to be had (a limit on the process's memory or threads): the reading fails.
    worker.answer = Json{{"failure", std::string("no thread for the reading: ") + e.what()}};
    // Reports the end by the same path as a thread would, so _Finish handles this failure like any
    // other.
    ended();
  }
}

// Prefers an idle worker of the same mode and configuration. Otherwise it makes a new one, first
// removing an idle one if the limit is reached, so there are never more than kMaxWorkers. With all
// of them busy it returns null and the document stays queued.
VqmLspServer::Worker* VqmLspServer::_FreeWorker(const std::string& mode) {
  std::size_t busy = 0;
  Worker* idle = nullptr;
  for (const auto& worker : _workers) {
    if (worker->busy) {
      ++busy;
    } else if (worker->mode == mode && worker->configuration == _configuration) {
      return worker.get();
    } else {
      idle = worker.get();
    }
  }
  if (busy >= kMaxWorkers) return nullptr;
  // A worker of another mode that is not busy makes room for this one.
  if (idle && _workers.size() >= kMaxWorkers) {
    _workers.erase(std::find_if(_workers.begin(), _workers.end(),
                                [idle](const auto& worker) { return worker.get() == idle; }));
  }
  auto worker = std::make_unique<Worker>();
  worker->mode = mode;
  // The worker gets its own copy of the options, so a later change of configuration does not touch
  // them while its thread reads.
  worker->options = _options;
  worker->options.mode = mode;
  worker->configuration = _configuration;
  _workers.push_back(std::move(worker));
  return _workers.back().get();
}

// Runs on the reading's thread. It first tries to fetch the report of an earlier reading if the
// worker should have it, and otherwise sends the text to the process, starting one where needed.
// Findings are gathered in the worker; the returned object is the process's result or a "failure".
Json VqmLspServer::_Read(Worker& worker, const VqmLspText& text, const std::string& name) {
  const auto failure = [&](const std::string& why) {
    // A stopped reading is of a text that no one waits for.
    if (!worker.cancel) _Log("the " + worker.mode + " worker failed: " + why);
    return Json{{"failure", why}};
  };
  // The revision serves as the key under which a report is asked for later, so a report of an
  // older text cannot be mistaken for it.
  const std::string key = std::to_string(worker.revision);
  Json answer;
  std::string error;
  if (worker.kept &&
      worker.process->Request({{"op", "report"}, {"key", key}}, answer, error) == 0 &&
      ReadEvents(*worker.process, answer, error) == 0 && answer.contains("result")) {
    return std::move(answer["result"]);
  }
  // The worker keeps no report of the text (or is gone): the text is read again, with it. A
  // reading stopped before it was asked ends its worker as one stopped while it reads.
  if (worker.cancel) {
    worker.process.reset();
    return failure("the reading was stopped");
  }
  // A process is replaced after kReadingsPerWorker readings. The new serial tells documents read
  // by the old process that their report is no longer kept.
  if (!worker.process || !worker.process->IsRunning() || worker.readings >= kReadingsPerWorker) {
    worker.process = std::make_unique<VqmEditWorkerProcess>(_workerTimeout, &worker.cancel);
    worker.serial = ++_serials;
    worker.readings = 0;
    Json ready;
    if (worker.process->Start(_executable, VqmEditChoices::WorkerArgs(worker.options, "lsp"),
                              _environment, ready, error) != 0) {
      return failure("no worker for the " + worker.mode + " render mode: " + error);
    }
  }
  ++worker.readings;
  const auto take = [&worker](VqmLintFinding finding, std::size_t) {
    worker.findings.push_back(std::move(finding));
  };
  // The length goes ahead in the request and the text follows it. The answers must be taken in
  // this order: the findings, then the reports, then the result.
  if (worker.process->Send({{"op", "read"},
                            {"length", text.GetText().size()},
                            {"name", name},
                            {"path", _PathOf(worker.uri)},
                            {"key", key},
                            {"report", worker.report || worker.kept}},
                           text.GetText(), error) != 0 ||
      VqmLintFindingLines::Read(*worker.process, take, answer, error) != 0 ||
      ReadEvents(*worker.process, answer, error) != 0) {
    // Findings that arrived before the failure are dropped, so a failed reading never shows part
    // of them.
    std::vector<VqmLintFinding>().swap(worker.findings);
    return failure(error);
  }
  if (!answer.contains("result")) {
    std::vector<VqmLintFinding>().swap(worker.findings);
    return failure("the worker refused the document: " + answer.value("error", ""));
  }
  return std::move(answer["result"]);
}

void VqmLspServer::TakeReadings() {
  char bytes[64];
  // The pipe is emptied before the list is taken. In the other order, a reading ending in between
  // would lose its wake-up byte and its result would lie there until something else woke the
  // server.
  while (read(_wake[0], bytes, sizeof bytes) > 0) {
  }
  std::vector<Worker*> ended;
  {
    std::lock_guard<std::mutex> guard(_mutex);
    ended.swap(_ended);
  }
  // The workers further on in this list still count as busy, so a _Schedule that runs inside an
  // earlier _Finish neither reuses nor removes them.
  for (Worker* worker : ended) _Finish(*worker);
  _Schedule();
}

// Takes over a reading's result on the polling thread. After the join no other thread uses the
// worker, so its fields can be reset for the next reading.
void VqmLspServer::_Finish(Worker& worker) {
  // No thread ran the reading when none could be had.
  if (worker.thread.joinable()) worker.thread.join();
  worker.busy = false;
  worker.cancel = false;
  Json answer = std::move(worker.answer);
  std::vector<VqmLintFinding> findings = std::move(worker.findings);
  worker.findings.clear();
  const auto found = _documents.find(worker.uri);
  // Copied because the worker may be destroyed below, when its configuration is outdated.
  const unsigned long revision = worker.revision;
  const unsigned long serial = worker.serial;
  if (worker.configuration != _configuration) {
    _workers.erase(std::find_if(_workers.begin(), _workers.end(),
                                [&worker](const auto& w) { return w.get() == &worker; }));
  }
  // The text was changed or closed while it was read, so the result is of no use.
  if (found == _documents.end() || found->second.revision != revision) return;
  Document& document = found->second;
  // Cleared before _AskReading below, which would otherwise take the document as already asked
  // for.
  document.asked = false;
  if (answer.contains("findings") || answer.contains("failure")) {
    document.reading = std::move(answer);
    document.findings = std::move(findings);
    // After a failure no process keeps a report, so the document names no reader.
    document.readBy = document.reading.contains("failure") ? 0 : serial;
  } else {
    // The report of the reading whose findings are had.
    document.reading["events"] = std::move(answer["events"]);
    document.reading["state"] = std::move(answer["state"]);
  }
  if (_Reported(document)) {
    for (const Waiting& request : document.waiting) _Answer(document, request);
    document.waiting.clear();
  } else {
    // Requests came while the findings alone were read: their report is asked for now.
    _AskReading(document);
  }
  _AnswerShutdown();
  // Set by _Publish when diagnostics fell due before there was a reading; they go out now.
  if (document.publish) _Publish(document);
}

std::string VqmLspServer::_NameOf(const std::string& uri) {
  // For a URI without "/" find_last_of gives npos, and adding 1 wraps to 0, so the whole URI is
  // the name.
  return uri.substr(uri.find_last_of('/') + 1);
}

// Gives the local path of a file URI and "" for any other scheme. What stands between the scheme
// and the next "/" is skipped, and escapes are decoded: "/my%20file" becomes "/my file".
std::string VqmLspServer::_PathOf(const std::string& uri) {
  static const std::string kScheme = "file://";
  if (uri.compare(0, kScheme.size(), kScheme) != 0) return "";
  std::string path;
  const std::size_t start = uri.find('/', kScheme.size());
  if (start == std::string::npos) return "";
  const auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
  for (std::size_t i = start; i < uri.size(); ++i) {
    // A "%" without two hexadecimal digits behind it is kept as it is, which also keeps stoi from
    // failing.
    if (uri[i] == '%' && i + 2 < uri.size() && hex(uri[i + 1]) && hex(uri[i + 2])) {
      path += static_cast<char>(std::stoi(uri.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      path += uri[i];
    }
  }
  return path;
}

std::string VqmLspServer::_ModeOf(const std::string& uri) const {
  // A configured mode goes before everything else. Without one, a file name whose first mode is
  // "gi" selects that mode, and other names take the mode of the options.
  if (!_mode.empty()) return _mode;
  return VqmDefinitionReading::ModesOf(_NameOf(uri)).front()->name == std::string("gi")
             ? "gi"
             : _options.mode;
}

void VqmLspServer::RunDue(Clock::time_point now) {
  for (auto& [uri, document] : _documents) {
    // _Publish clears the due time and adds or removes no document, so the loop over the map stays
    // valid.
    if (document.due && *document.due <= now) _Publish(document);
  }
}

// The earliest due time of all documents, which bounds how long Serve may wait in poll; empty when
// none is due.
std::optional<VqmLspServer::Clock::time_point> VqmLspServer::NextDue() const {
  std::optional<Clock::time_point> next;
  for (const auto& [uri, document] : _documents) {
    if (document.due && (!next || *document.due < *next)) next = document.due;
  }
  return next;
}

// Without a reading it only asks for one and leaves the publish mark set, and _Finish calls it
// again. With one, the message is queued at once, also when the reading was made for a request
// before the delay ran out.
void VqmLspServer::_Publish(Document& document) {
  document.due.reset();
  document.publish = document.reading.is_null();
  if (document.publish) return _AskReading(document);
  // Written as it is made, without a whole tree of the diagnostics beside the findings.
  Message message{
      R"({"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{"uri":)" +
      VqmLspDiagnostics::Serialized(document.uri) +
      ",\"version\":" + VqmLspDiagnostics::Serialized(document.version) + ",\"diagnostics\":"};
  VqmLspDiagnostics::AppendFromFindings(*document.text, document.reading, document.findings,
                                        document.uri, message);
  // Closes the "params" object and the message, both opened in the first piece; the pieces in
  // between must complete the list of diagnostics.
  message.push_back("}}");
  _outgoing.push_back(std::move(message));
}

// Swapping empties the queue, so messages queued while these are written go out in the next round.
std::vector<VqmLspServer::Message> VqmLspServer::TakeOutgoing() {
  std::vector<Message> outgoing;
  outgoing.swap(_outgoing);
  return outgoing;
}

void VqmLspServer::_Respond(const Json& id, const Json& result) {
  _outgoing.push_back(
      Message{VqmLspDiagnostics::Serialized({{"jsonrpc", "2.0"}, {"id", id}, {"result", result}})});
}

// Every error response is made here. A null id stands for a message whose own id could not be
// determined.
void VqmLspServer::_Fail(const Json& id, int code, const std::string& message) {
  _outgoing.push_back(Message{VqmLspDiagnostics::Serialized(
      {{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}})});
}

void VqmLspServer::_Send(const std::string& method, Json params) {
  _outgoing.push_back(Message{VqmLspDiagnostics::Serialized(
      {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}})});
}

// Writes to standard error, apart from the responses. The reading threads call it too, so it must
// not touch the server's state.
void VqmLspServer::_Log(const std::string& message) const {
  std::cerr << "vqm lsp: " << VqmTextTable::Visible(message) << "\n";
}
