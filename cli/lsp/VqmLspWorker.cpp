#include "VqmLspWorker.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "VqmEditWorkerProcess.h"
#include "VqmJson.h"
#include "VqmLintConfig.h"
#include "VqmLintFindingLines.h"
#include "VqmLinter.h"
#include "VqmLspServer.h"
#include "VqmSession.h"
#include "VqmShowCommand.h"

namespace {
using Json = VqmLspWorker::Json;

Json Error(const std::string& text) { return {{"error", text}}; }

Json AttributesJson(const ZULISAXAttributes_var& attributes) {
  Json object = Json::object();
  const unsigned int count = attributes ? attributes->GetLength() : 0;
  for (unsigned int i = 0; i < count; ++i) {
    ZULUnicodeString name, value;
    if (attributes->GetNameAt(i, name) < 0 || attributes->GetValueAt(i, value) < 0) continue;
    object[name.ToStdString()] = value.ToStdString();
  }
  return object;
}

// Reads the lines of a descriptor in large pieces: a request holds a whole document.
class LineReader {
 public:
  explicit LineReader(int fd) : _fd(fd) {}
  // The next line into line: false at the end of the input.
  bool Next(std::string& line) {
    for (;;) {
      const std::size_t end = _pending.find('\n', _start + _searched);
      if (end != std::string::npos) {
        line.assign(_pending, _start, end - _start);
        _Consume(end + 1 - _start);
        return true;
      }
      _searched = _pending.size() - _start;
      if (!_Fill()) return false;
    }
  }
  // The next size bytes into bytes, as they are: false when the input ends before.
  bool Bytes(std::size_t size, std::string& bytes) {
    while (_pending.size() - _start < size) {
      if (!_Fill()) return false;
    }
    bytes.assign(_pending, _start, size);
    _Consume(size);
    return true;
  }

 private:
  bool _Fill() {
    for (;;) {
      // What was taken goes before the buffer grows, so that it holds at most one request.
      if (_start > 0) {
        _pending.erase(0, _start);
        _start = 0;
      }
      char buffer[1 << 16];
      const ssize_t n = read(_fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      _pending.append(buffer, static_cast<std::size_t>(n));
      return true;
    }
  }
  void _Consume(std::size_t size) {
    _start += size;
    _searched = 0;
    if (_start == _pending.size()) {
      _pending.clear();
      _start = 0;
    }
  }

  int _fd;
  std::string _pending;
  // Where the input not taken yet starts in _pending, and how much of it holds no line end.
  std::size_t _start = 0;
  std::size_t _searched = 0;
};
}  // namespace

int VqmLspWorker::Serve(int in, int channel, std::string& error) {
  std::error_code failure;
  _folder = (std::filesystem::temp_directory_path(failure) / "vqm-lsp-XXXXXX").string();
  if (failure || !mkdtemp(_folder.data())) {
    error = "cannot make a temporary folder for the documents";
    VqmEditWorkerProcess::WriteLine(channel, Error(error));
    return 1;
  }
  _channel = channel;
  bool written = VqmEditWorkerProcess::WriteLine(channel, {{"ready", true}});
  LineReader reader(in);
  std::string line, text;
  while (written && reader.Next(line)) {
    const Json request = VqmJson::Parse(line);
    const Json length = request.is_object() ? request.value("length", Json()) : Json();
    if (!length.is_null()) {
      // The text follows its request line: without a length that fits, the input cannot be
      // followed any further.
      if (!length.is_number_unsigned() || length.get<std::size_t>() > VqmLspServer::kMaxText) {
        error = "a text of " + length.dump() + " bytes";
        VqmEditWorkerProcess::WriteLine(channel, Error(error));
        break;
      }
      if (!reader.Bytes(length.get<std::size_t>(), text)) break;
    }
    written = VqmEditWorkerProcess::WriteLine(channel, _Answer(request, std::move(text)));
    text.clear();
  }
  std::filesystem::remove_all(_folder, failure);
  return error.empty() ? 0 : 1;
}

Json VqmLspWorker::EventJson(const VqmDefinitionReading::Event& event) {
  return {{"line", event.line},
          {"column", event.column},
          {"depth", event.depth},
          {"outcome", VqmDefinitionReading::OutcomeName(event.outcome)},
          {"reason", VqmDefinitionReading::ReasonName(event.reason)},
          {"element", event.element.ToStdString()},
          {"attributes", AttributesJson(event.attributes)},
          {"attribute", event.attribute.ToStdString()},
          {"message", VqmDefinitionReading::Describe(event)},
          {"label", VqmDefinitionReading::Label(event)}};
}

Json VqmLspWorker::_Answer(const Json& request, std::string text) {
  const std::string op = request.is_object() ? request.value("op", "") : "";
  const Json key = request.is_object() ? request.value("key", Json("")) : Json();
  if (op == "report" && key.is_string()) {
    for (Kept& kept : _kept) {
      if (kept.key == key) return _Report(kept);
    }
    return {{"missing", true}};
  }
  if (op != "read" || !request.contains("length") || !key.is_string()) {
    return Error(
        "expected {\"op\": \"read\", \"length\": ...} or {\"op\": \"report\", \"key\": ...}");
  }
  const Json path = request.value("path", Json());
  return _Read(std::move(text), request.value("name", ""),
               path.is_string() ? path.get<std::string>() : "", key,
               request.value("report", false));
}

std::string VqmLspWorker::_Write(const std::string& text, std::string& error) const {
  const std::string path =
      (std::filesystem::path(_folder) / _session.GetRenderMode().definitionFile).string();
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  if (!file.flush()) {
    error = "cannot write the document into " + _folder;
    return "";
  }
  return path;
}

Json VqmLspWorker::_Read(std::string text, const std::string& name, const std::string& documentPath,
                         const std::string& key, bool report) {
  std::string error;
  VqmLintConfig config;
  if (VqmLintConfig::For(documentPath, VqmLintConfig(), config, error) != 0) return Error(error);
  const std::string path = _Write(text, error);
  if (path.empty()) return Error(error);
  if (_kept.size() >= kKept) _kept.pop_front();
  _kept.emplace_back();
  Kept& kept = _kept.back();
  kept.key = key;
  kept.text = std::move(text);
  kept.name = name;
  // When the linter reads in this process, its reading by the session's render mode is the
  // report's.
  const VqmLintSituation::Watch watch{
      _session.GetRenderMode().name,
      [&kept](const VqmDefinitionReading::Event& event) { kept.events.push_back(event); },
      [&kept](VisQualityToolsImpl& tools) {
        // The effective definitions are made from them when a request first needs them.
        tools.AddRef();
        kept.tools.reset(&tools);
        kept.read = true;
      }};
  const VqmOptions& options = _session.GetOptions();
  VqmLinter linter(options, VqmLinter::ChoosesSituation(options) ? VqmLinter::SituationGiven
                                                                 : VqmLinter::SituationsOfFile);
  VqmLinter::Result result;
  const std::string& mode = _session.GetRenderMode().definitionFile;
  if (linter.Lint({path, std::nullopt, name.empty() ? mode : name, &watch}, result, error) != 0) {
    _kept.pop_back();
    return Error(error);
  }
  if (!kept.read) std::vector<VqmDefinitionReading::Event>().swap(kept.events);
  config.Apply(result.findings);
  // Each finding on a line of its own, as it is written, rather than one document of them all.
  for (const VqmLintFinding& finding : result.findings) {
    if (!VqmLintFindingLines::Write(_channel, finding)) return Error("the server went away");
  }
  const std::size_t findings = result.findings.size();
  std::vector<VqmLintFinding>().swap(result.findings);
  if (!report) return {{"result", {{"findings", findings}}}};
  Json answer = _Report(kept);
  if (answer.contains("result")) answer["result"]["findings"] = findings;
  return answer;
}

Json VqmLspWorker::_Report(Kept& kept) {
  if (!kept.read) {
    std::string error;
    const std::string path = _Write(kept.text, error);
    if (path.empty()) return Error(error);
    VqmDefinitionReading reading;
    const int status = reading.Read(path, _session.GetRenderMode(), error, nullptr,
                                    [&](VisQualityToolsImpl& tools) {
                                      kept.state = VqmShowCommand::Document(tools, _session);
                                    });
    if (status != 0) return Error(error);
    kept.events = reading.GetEvents();
    kept.read = true;
  }
  if (kept.tools) {
    kept.state = VqmShowCommand::Document(*kept.tools, _session);
    kept.tools.reset();
  }
  // Each report on a line of its own, as it is written, rather than one document of them all.
  for (const auto& event : kept.events) {
    if (!VqmEditWorkerProcess::WriteLine(_channel, {{"event", EventJson(event)}})) {
      return Error("the server went away");
    }
  }
  return {{"result", {{"events", kept.events.size()}, {"state", kept.state}}}};
}
