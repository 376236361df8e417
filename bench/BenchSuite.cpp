#include "BenchSuite.h"

#include <benchmark/benchmark.h>
#include <expat.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "BenchHost.h"
#include "BenchMemory.h"
#include "VisQualityData.h"
#include "VisQualityNLSServices.h"
#include "VisQualityRepository.h"
#include "VisQualityServicesForEditor.h"
#include "ZULListValZULUnicodeString.h"
#include "ZULSAXInputSource.h"
#include "ZULUnicodeString.h"

namespace {

using Kind = BenchDefinition::EKind;

// Expat joins a namespace URI and a local name with it, as the host's SAX reader does.
constexpr char kNamespaceSeparator = '\n';

void NoStart(void*, const char*, const char**) {}
void NoEnd(void*, const char*) {}

// Runs program with args, its output thrown away (its input read from the file input, when
// given), and waits for it; false when it failed.
bool RunProcess(const std::vector<std::string>& args, const std::string& input = "",
                long long* peakBytes = nullptr) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!input.empty()) posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (spawned != 0) return false;
  // With peakBytes, the process and its workers together are looked at every 10 ms meanwhile.
  while (peakBytes && waitpid(pid, &status, WNOHANG) == 0) {
    *peakBytes = std::max(*peakBytes, BenchMemory::TreeResident(pid));
    usleep(10000);
  }
  return (peakBytes || waitpid(pid, &status, 0) == pid) && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

std::string FileOf(const BenchHost::Size& size, Kind kind) {
  return size.folder + "/" + BenchDefinition::FileName(kind);
}

void Report(benchmark::State& state, long long elements) {
  state.counters["elements"] = static_cast<double>(elements);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * elements);
}

// A loaded tools object of one size, with a record holding a value for every parameter.
struct Loaded {
  BenchHost::Tools tools;
  VisQualityData record;
};

// The checking benchmarks use the virtual-reality tools: the file forces two values of every
// block for them outside any application override, so ApplyOverrides meets forced values in
// proportion to the file.
Loaded& LoadedTools(const BenchHost::Size& size) {
  static std::map<int, Loaded> loaded;
  auto found = loaded.find(size.nominal);
  if (found != loaded.end()) return found->second;
  Loaded& entry = loaded[size.nominal];
  entry.tools = BenchHost::Create("VisQualityToolsVR");
  entry.tools->LoadDefinitionFile(BenchDefinition::FileName(Kind::KindNative));
  // The Low preset of every block: each block's override holds the values of its parameters.
  std::vector<std::string> names{""};
  names.insert(names.end(), size.overrides.begin(), size.overrides.end());
  for (const std::string& name : names) {
    VisQualityData low;
    entry.tools->GetPresetData(VisQuality::PresetLow, low, name);
    for (const auto& [param, value] : low.GetValues()) entry.record.SetValue(param, value);
  }
  return entry;
}

// Makes the store override every step-th parameter of tools in mode, with its value in record.
void SetStoreOverrides(VisQualityToolsImpl& tools, const VisQualityData& record,
                       VisQuality::RenderMode mode, int step, int most) {
  VisQualityRepository::Reset();
  ZULListValZULUnicodeString names;
  VisQualityData values;
  const ZULListValZULUnicodeString& all = tools.GetGroupParams("");
  for (int i = 1; i <= all.Size() && names.Size() < most; i += step) {
    ZULUnicodeString value;
    if (record.GetValue(all[i], value) != 0) continue;
    names.Append(all[i]);
    values.SetValue(all[i], value);
  }
  VisQualityRepository::SetOverrideParameters(names, mode);
  VisQualityRepository::SetOverrideData(mode, values);
}

void ExpatRead(benchmark::State& state, int nominal) {
  const BenchHost::Size& size = BenchHost::Get(nominal);
  const std::string path = FileOf(size, Kind::KindNative);
  for (auto _ : state) BenchSuite::ReadWithExpat(path);
  Report(state, size.native.elements);
}

std::string ChainedFile(const BenchHost::Size& size) {
  return size.chainFolder + "/" + BenchDefinition::FileName(Kind::KindNative);
}

void ExpatReadChained(benchmark::State& state, int nominal) {
  const BenchHost::Size& size = BenchHost::Get(nominal);
  const std::string path = ChainedFile(size);
  for (auto _ : state) BenchSuite::ReadWithExpat(path);
  Report(state, size.chain.elements);
}

// The floor of the whole-process rows: this program, started to do the bare Expat read alone.
void FloorProcess(benchmark::State& state, int nominal) {
  const BenchHost::Size& size = BenchHost::Get(nominal);
  const std::vector<std::string> args{BenchSuite::Self(),
                                      "--read=" + FileOf(size, Kind::KindNative)};
  for (auto _ : state) {
    if (!RunProcess(args)) state.SkipWithError("the floor program failed");
  }
  Report(state, size.native.elements);
}

// One command of the vqm tool on the static definition file of the size, as a user runs it: on
// the host's device unless device is false (a command that then reads every situation the file
// distinguishes).
void Tool(benchmark::State& state, int nominal, std::vector<std::string> command,
          bool device = true) {
  long long peakBytes = 0;
  const BenchHost::Size& size = BenchHost::Get(nominal);
  std::vector<std::string> args{VQM_TOOL_EXECUTABLE};
  args.insert(args.end(), command.begin(), command.end());
  for (const char* option : {"--graphic-path", "--catalog-path"}) {
    args.push_back(option);
    args.push_back(size.folder);
  }
  if (device) {
    args.insert(args.end(), {"--gpu-name", BenchHost::kGPUName, "--gpu-vendor-name", "NVIDIA"});
  }
  for (std::string& arg : args) {
    if (arg == "FILE") arg = FileOf(size, Kind::KindNative);
    if (arg == "SETTINGS") arg = size.overridingSettings;
  }
  for (auto _ : state) {
    if (!RunProcess(args, "", &peakBytes)) state.SkipWithError("the vqm command failed");
  }
  // The most that the process and its workers held together, in MB.
  state.counters["peakMB"] = static_cast<double>(peakBytes) / 1e6;
  Report(state, size.native.elements);
}

void VqmShowJson(benchmark::State& state, int nominal) { Tool(state, nominal, {"show", "--json"}); }
void VqmShow(benchmark::State& state, int nominal) { Tool(state, nominal, {"show"}); }
// The settings store overriding every parameter: each parameter's override asked for once.
void VqmShowOverridden(benchmark::State& state, int nominal) {
  Tool(state, nominal, {"show", "--settings", "SETTINGS"});
}
void VqmCheckJson(benchmark::State& state, int nominal) {
  Tool(state, nominal, {"check", "--json", "--preset", "Low"});
}
void VqmExplainJson(benchmark::State& state, int nominal) {
  Tool(state, nominal, {"explain", "--json"});
}
void VqmLint(benchmark::State& state, int nominal) { Tool(state, nominal, {"lint", "FILE"}); }
// Lint in every situation that the file distinguishes, each read by a worker process of its own.
void VqmLintAllSituations(benchmark::State& state, int nominal) {
  Tool(state, nominal, {"lint", "FILE"}, false);
}
// The static file with a rule per block whose Key is a near miss of one of the block's names, each
// miss another ("Shadws_12" for "Shadows_12"): lint looks for the name each probably means among
// all declared names, so the cost of that search shows against the plain lint row.
std::string NearMissFile(const BenchHost::Size& size) {
  const std::string path = size.folder + "/NearMisses.xml";
  if (std::ifstream(path)) return path;
  std::ifstream native(FileOf(size, Kind::KindNative), std::ios::binary);
  std::stringstream read;
  read << native.rdbuf();
  std::string text = read.str();
  std::string rules;
  for (int block = 0; block < size.native.blocks; ++block) {
    const std::string suffix = block == 0 ? "" : "_" + std::to_string(block);
    rules += "  <DisableParamIf Key=\"Shadws" + suffix + "\" Condition=\"Shadows" + suffix +
             "=false\"/>\n";
  }
  text.insert(text.rfind("</"), rules);
  std::ofstream(path, std::ios::binary) << text;
  return path;
}
void VqmLintNearMisses(benchmark::State& state, int nominal) {
  Tool(state, nominal, {"lint", NearMissFile(BenchHost::Get(nominal))});
}
// The file against itself in every situation that it distinguishes and every application
// override (no difference: all the work and no output).
void VqmDiff(benchmark::State& state, int nominal) {
  Tool(state, nominal, {"diff", "FILE", "FILE"}, false);
}
// The file's sections over the whole device corpus (the installed PCI id database and AMD's
// marketing names): one reading per class of devices that the file tells apart.
void VqmCoverage(benchmark::State& state, int nominal) {
  const BenchHost::Size& size = BenchHost::Get(nominal);
  const std::vector<std::string> args{VQM_TOOL_EXECUTABLE, "coverage", "--catalog-path",
                                      size.folder, FileOf(size, Kind::KindNative)};
  for (auto _ : state) {
    if (!RunProcess(args)) state.SkipWithError("vqm coverage failed");
  }
  Report(state, size.native.elements);
}
void VqmGpuJson(benchmark::State& state, int nominal) {
  Tool(state, nominal, {"gpu", "--json", "--definition", "FILE", BenchHost::kGPUName});
}

// The language server on the static definition file: started, initialised, the file opened as
// an unsaved document and read for its outline (the reading that its diagnostics come from), shut
// down; one session of "vqm lsp" as an editor starts it.
void VqmLspOpen(benchmark::State& state, int nominal) {
  const BenchHost::Size& size = BenchHost::Get(nominal);
  std::ifstream file(FileOf(size, Kind::KindNative), std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  const std::string uri = "file://" + FileOf(size, Kind::KindNative);
  const nlohmann::json messages[] = {
      {{"jsonrpc", "2.0"},
       {"id", 1},
       {"method", "initialize"},
       {"params", nlohmann::json::object()}},
      {{"jsonrpc", "2.0"},
       {"method", "textDocument/didOpen"},
       {"params", {{"textDocument", {{"uri", uri}, {"version", 1}, {"text", text.str()}}}}}},
      {{"jsonrpc", "2.0"},
       {"id", 2},
       {"method", "textDocument/documentSymbol"},
       {"params", {{"textDocument", {{"uri", uri}}}}}},
      {{"jsonrpc", "2.0"}, {"id", 3}, {"method", "shutdown"}},
      {{"jsonrpc", "2.0"}, {"method", "exit"}},
  };
  const std::string input = size.folder + "/lsp-session";
  {
    std::ofstream session(input, std::ios::binary);
    for (const nlohmann::json& message : messages) {
      const std::string body = message.dump();
      session << "Content-Length: " << body.size() << "\r\n\r\n" << body;
    }
  }
  const std::vector<std::string> args{VQM_TOOL_EXECUTABLE, "lsp",        "--catalog-path",
                                      size.folder,         "--gpu-name", BenchHost::kGPUName,
                                      "--gpu-vendor-name", "NVIDIA"};
  for (auto _ : state) {
    if (!RunProcess(args, input)) state.SkipWithError("vqm lsp failed");
  }
  Report(state, size.native.elements);
}

// A client of "vqm lsp" on two pipes, as an editor drives it.
class LspClient {
 public:
  // Starts the server with args: false when it cannot be started.
  bool Start(const std::vector<std::string>& args) {
    int input[2], output[2];
    if (pipe(input) != 0) return false;
    if (pipe(output) != 0) {
      close(input[0]);
      close(input[1]);
      return false;
    }
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, input[1]);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    const int spawned = posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    close(output[1]);
    _in = input[1];
    _out = output[0];
    return spawned == 0;
  }
  bool Send(const nlohmann::json& message) {
    const std::string body = message.dump();
    const std::string frame = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    for (std::size_t sent = 0; sent < frame.size();) {
      const ssize_t n = write(_in, frame.data() + sent, frame.size() - sent);
      if (n <= 0) return false;
      sent += static_cast<std::size_t>(n);
    }
    return true;
  }
  // Reads messages until one for which done is true: false when the server's output ends.
  template <typename Done>
  bool ReadUntil(Done done) {
    for (;;) {
      const std::size_t header = _pending.find("\r\n\r\n");
      if (header != std::string::npos) {
        const std::size_t length = std::stoul(_pending.substr(_pending.find(':') + 1));
        if (_pending.size() >= header + 4 + length) {
          const nlohmann::json message = nlohmann::json::parse(_pending.substr(header + 4, length));
          _pending.erase(0, header + 4 + length);
          if (done(message)) return true;
          continue;
        }
      }
      char buffer[65536];
      const ssize_t n = read(_out, buffer, sizeof buffer);
      if (n <= 0) return false;
      _pending.append(buffer, static_cast<std::size_t>(n));
    }
  }
  // Closes the server's input and waits for it: whether it ended with status 0.
  bool Wait() {
    close(_in);
    close(_out);
    int status = 0;
    return waitpid(_pid, &status, 0) == _pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

 private:
  pid_t _pid = -1;
  int _in = -1;
  int _out = -1;
  std::string _pending;
};

// The language server's whole session on the static definition file, as an editor has it:
// started, initialised, the file opened as an unsaved document, its first diagnostics published,
// shut down. Side by side with VqmLint (the same findings from the command line) and the
// library's load.
void VqmLspSession(benchmark::State& state, int nominal) {
  const BenchHost::Size& size = BenchHost::Get(nominal);
  std::ifstream file(FileOf(size, Kind::KindNative), std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  const std::string uri = "file://" + FileOf(size, Kind::KindNative);
  const nlohmann::json open = {
      {"jsonrpc", "2.0"},
      {"method", "textDocument/didOpen"},
      {"params", {{"textDocument", {{"uri", uri}, {"version", 1}, {"text", text.str()}}}}}};
  const std::vector<std::string> args{VQM_TOOL_EXECUTABLE, "lsp",        "--catalog-path",
                                      size.folder,         "--gpu-name", BenchHost::kGPUName,
                                      "--gpu-vendor-name", "NVIDIA"};
  const auto answer = [](int id) {
    return [id](const nlohmann::json& message) { return message.value("id", 0) == id; };
  };
  for (auto _ : state) {
    LspClient client;
    const bool done = client.Start(args) &&
                      client.Send({{"jsonrpc", "2.0"},
                                   {"id", 1},
                                   {"method", "initialize"},
                                   {"params", nlohmann::json::object()}}) &&
                      client.ReadUntil(answer(1)) &&
                      client.Send({{"jsonrpc", "2.0"},
                                   {"method", "initialized"},
                                   {"params", nlohmann::json::object()}}) &&
                      client.Send(open) && client.ReadUntil([](const nlohmann::json& message) {
                        return message.value("method", "") == "textDocument/publishDiagnostics";
                      }) &&
                      client.Send({{"jsonrpc", "2.0"}, {"id", 2}, {"method", "shutdown"}}) &&
                      client.ReadUntil(answer(2)) &&
                      client.Send({{"jsonrpc", "2.0"}, {"method", "exit"}});
    if (!client.Wait() || !done) state.SkipWithError("the vqm lsp session failed");
  }
  Report(state, size.native.elements);
}

// Loads the native file of the size (its chained file when chained) into new static tools.
void LoadFile(benchmark::State& state, int nominal, bool chained) {
  const BenchHost::Size& size = BenchHost::Get(nominal);
  BenchHost::Use(size, chained);
  for (auto _ : state) {
    state.PauseTiming();
    BenchHost::Tools tools = BenchHost::Create("VisQualityToolsStatic");
    state.ResumeTiming();
    tools->LoadDefinitionFile(BenchDefinition::FileName(Kind::KindNative));
    state.PauseTiming();
    tools.reset();
    state.ResumeTiming();
  }
  Report(state, chained ? size.chain.elements : size.native.elements);
}

void LoadDefinitionFile(benchmark::State& state, int nominal) { LoadFile(state, nominal, false); }

// The chained file: every preset built on the one before, each holding every parameter.
void LoadChained(benchmark::State& state, int nominal) { LoadFile(state, nominal, true); }

void Initialize(benchmark::State& state, int nominal, const char* className, Kind kind) {
  const BenchHost::Size& size = BenchHost::Get(nominal);
  BenchHost::Use(size);
  VisQualityRepository::Reset();
  for (auto _ : state) {
    state.PauseTiming();
    BenchHost::Tools tools = BenchHost::Create(className);
    state.ResumeTiming();
    tools->Initialize();
    state.PauseTiming();
    tools.reset();
    state.ResumeTiming();
  }
  Report(state, kind == Kind::KindNative ? size.native.elements : size.gi.elements);
}

void InitializeStatic(benchmark::State& state, int nominal) {
  Initialize(state, nominal, "VisQualityToolsStatic", Kind::KindNative);
}

void InitializeGI(benchmark::State& state, int nominal) {
  Initialize(state, nominal, "VisQualityToolsGIStatic", Kind::KindGI);
}

// Runs check on a record holding a value for every parameter, parameter by parameter.
template <typename Check>
void CheckEveryParam(benchmark::State& state, int nominal, Check check) {
  const BenchHost::Size& size = BenchHost::Get(nominal);
  BenchHost::Use(size);
  Loaded& loaded = LoadedTools(size);
  const ZULListValZULUnicodeString& names = loaded.tools->GetGroupParams("");
  VisQualityData data = loaded.record;
  for (auto _ : state) {
    for (const ZULUnicodeString& name : names) {
      benchmark::DoNotOptimize(check(*loaded.tools, data, name));
    }
  }
  Report(state, names.Size());
}

void CheckParamValue(benchmark::State& state, int nominal) {
  CheckEveryParam(state, nominal,
                  [](VisQualityToolsImpl& tools, VisQualityData& data,
                     const ZULUnicodeString& name) { return tools.CheckParamValue(data, name); });
}

void ApplyParamConditions(benchmark::State& state, int nominal) {
  CheckEveryParam(
      state, nominal,
      [](VisQualityToolsImpl& tools, VisQualityData& data, const ZULUnicodeString& name) {
        return tools.ApplyParamConditions(data, name);
      });
}

void ApplyOverrides(benchmark::State& state, int nominal) {
  const BenchHost::Size& size = BenchHost::Get(nominal);
  BenchHost::Use(size);
  Loaded& loaded = LoadedTools(size);
  // A user who overrides one parameter in twenty.
  SetStoreOverrides(*loaded.tools, loaded.record, VisQuality::RenderModeVR, 20, 1 << 30);
  const ZULString application(size.overrides.back());
  VisQualityData data = loaded.record;
  for (auto _ : state) loaded.tools->ApplyOverrides(data, application);
  Report(state, loaded.tools->GetGroupParams("").Size());
}

void NLSRegister(benchmark::State& state, int nominal) {
  const BenchHost::Size& size = BenchHost::Get(nominal);
  BenchHost::Use(size);
  std::vector<std::pair<ZULUnicodeString, ZULUnicodeString>> pairs(size.enumValues.begin(),
                                                                   size.enumValues.end());
  for (auto _ : state) {
    for (const auto& [param, value] : pairs) VisQualityNLSServices::AddEnumParamValue(param, value);
  }
  Report(state, static_cast<long long>(pairs.size()));
}

void NLSLookup(benchmark::State& state, int nominal) {
  const BenchHost::Size& size = BenchHost::Get(nominal);
  BenchHost::Use(size);
  std::vector<std::pair<ZULUnicodeString, ZULUnicodeString>> pairs(size.enumValues.begin(),
                                                                   size.enumValues.end());
  for (const auto& [param, value] : pairs) VisQualityNLSServices::AddEnumParamValue(param, value);
  for (auto _ : state) {
    for (const auto& [param, value] : pairs) {
      const ZULUnicodeString& text = VisQualityNLSServices::GetParamNLSValue(param, value);
      benchmark::DoNotOptimize(VisQualityNLSServices::GetParamValue(param, text));
    }
  }
  Report(state, static_cast<long long>(pairs.size()));
}

// Every question an editor asks about one parameter of the static render mode.
void AskEditor(const ZULUnicodeString& name) {
  constexpr VisQuality::RenderMode mode = VisQuality::RenderModeStatic;
  double min = 0.0;
  double max = 0.0;
  ZULUnicodeString value;
  VisQualityServicesForEditor::GetParamRange(name, mode, min, max);
  VisQualityServicesForEditor::GetParamSoftRange(name, mode, min, max);
  benchmark::DoNotOptimize(min + max);
  benchmark::DoNotOptimize(VisQualityServicesForEditor::GetParamType(name, mode));
  benchmark::DoNotOptimize(VisQualityServicesForEditor::GetParamEnumValues(name, mode).Size());
  benchmark::DoNotOptimize(VisQualityServicesForEditor::GetDynamicLinkedToStaticMode(name, mode));
  benchmark::DoNotOptimize(VisQualityServicesForEditor::IsGroupExpanded(name, mode));
  benchmark::DoNotOptimize(VisQualityServicesForEditor::IsParamHidden(name, mode));
  benchmark::DoNotOptimize(VisQualityServicesForEditor::IsParamRangeMergedWithPreset(name, mode));
  benchmark::DoNotOptimize(VisQualityServicesForEditor::IsParamDisabled(name, mode, value));
  benchmark::DoNotOptimize(VisQualityServicesForEditor::IsParamOverrideSet(name, mode, value));
}

void EditorQueries(benchmark::State& state, int nominal) {
  const BenchHost::Size& size = BenchHost::Get(nominal);
  BenchHost::Use(size);
  // The editor finds the static tools through the host's registry: the ones made here.
  BenchHost::Tools tools = BenchHost::Create("VisQualityToolsStatic");
  tools->LoadDefinitionFile(BenchDefinition::FileName(Kind::KindNative));
  // A user who overrides a few dozen parameters: each override question reads the whole list.
  SetStoreOverrides(*tools, LoadedTools(size).record, VisQuality::RenderModeStatic, 20, 50);
  const ZULListValZULUnicodeString names =
      VisQualityServicesForEditor::GetParamList(VisQuality::RenderModeStatic);
  for (auto _ : state) {
    for (const ZULUnicodeString& name : names) AskEditor(name);
  }
  Report(state, names.Size());
}

// The override question of the editor services for every parameter, the store overriding every
// one of them: what "vqm show" and the editor's worker ask; flat per parameter at every size.
void OverrideLookup(benchmark::State& state, int nominal) {
  const BenchHost::Size& size = BenchHost::Get(nominal);
  BenchHost::Use(size);
  Loaded& loaded = LoadedTools(size);
  SetStoreOverrides(*loaded.tools, loaded.record, VisQuality::RenderModeVR, 1, 1 << 30);
  const ZULListValZULUnicodeString& names = loaded.tools->GetGroupParams("");
  ZULUnicodeString value;
  for (auto _ : state) {
    for (const ZULUnicodeString& name : names) {
      benchmark::DoNotOptimize(
          VisQualityServicesForEditor::IsParamOverrideSet(name, VisQuality::RenderModeVR, value));
    }
  }
  Report(state, names.Size());
}

using Benchmark = void (*)(benchmark::State&, int);

const std::vector<std::pair<const char*, Benchmark>>& Benchmarks() {
  static const std::vector<std::pair<const char*, Benchmark>> benchmarks = {
      {"ExpatRead", &ExpatRead},
      {"LoadDefinitionFile", &LoadDefinitionFile},
      {"ExpatReadChained", &ExpatReadChained},
      {"LoadChained", &LoadChained},
      {"InitializeStatic", &InitializeStatic},
      {"InitializeGI", &InitializeGI},
      {"CheckParamValue", &CheckParamValue},
      {"ApplyParamConditions", &ApplyParamConditions},
      {"ApplyOverrides", &ApplyOverrides},
      {"NLSRegister", &NLSRegister},
      {"NLSLookup", &NLSLookup},
      {"EditorQueries", &EditorQueries},
      {"OverrideLookup", &OverrideLookup},
      {"FloorProcess", &FloorProcess},
      {"VqmShowJson", &VqmShowJson},
      {"VqmShow", &VqmShow},
      {"VqmShowOverridden", &VqmShowOverridden},
      {"VqmCheckJson", &VqmCheckJson},
      {"VqmExplainJson", &VqmExplainJson},
      {"VqmLint", &VqmLint},
      {"VqmLintNearMisses", &VqmLintNearMisses},
      {"VqmLintAllSituations", &VqmLintAllSituations},
      {"VqmGpuJson", &VqmGpuJson},
      {"VqmDiff", &VqmDiff},
      {"VqmCoverage", &VqmCoverage},
      {"VqmLspOpen", &VqmLspOpen},
      {"VqmLspSession", &VqmLspSession},
  };
  return benchmarks;
}

}  // namespace

// The calls whose instructions vqm_bench --calls=SIZE counts (BenchInstructions::CountCalls), each
// once over every parameter of the loaded tools; not inlined, so that callgrind finds them.
__attribute__((noinline)) void CountedCheckParamValue(Loaded& loaded, VisQualityData& data) {
  for (const ZULUnicodeString& name : loaded.tools->GetGroupParams("")) {
    benchmark::DoNotOptimize(loaded.tools->CheckParamValue(data, name));
  }
}

__attribute__((noinline)) void CountedApplyParamConditions(Loaded& loaded, VisQualityData& data) {
  for (const ZULUnicodeString& name : loaded.tools->GetGroupParams("")) {
    benchmark::DoNotOptimize(loaded.tools->ApplyParamConditions(data, name));
  }
}

__attribute__((noinline)) void CountedApplyOverrides(Loaded& loaded, VisQualityData& data,
                                                     const ZULString& application) {
  loaded.tools->ApplyOverrides(data, application);
}

__attribute__((noinline)) void CountedOverrideLookup(Loaded& loaded) {
  ZULUnicodeString value;
  for (const ZULUnicodeString& name : loaded.tools->GetGroupParams("")) {
    benchmark::DoNotOptimize(
        VisQualityServicesForEditor::IsParamOverrideSet(name, VisQuality::RenderModeVR, value));
  }
}

std::string BenchSuite::_self;

long long BenchSuite::RunCountedCalls(int nominal) {
  const BenchHost::Size& size = BenchHost::Get(nominal);
  BenchHost::Use(size);
  Loaded& loaded = LoadedTools(size);
  VisQualityData data = loaded.record;
  CountedCheckParamValue(loaded, data);
  data = loaded.record;
  CountedApplyParamConditions(loaded, data);
  // As the benchmarks: one parameter in twenty overridden, then every one.
  SetStoreOverrides(*loaded.tools, loaded.record, VisQuality::RenderModeVR, 20, 1 << 30);
  data = loaded.record;
  CountedApplyOverrides(loaded, data, ZULString(size.overrides.back()));
  SetStoreOverrides(*loaded.tools, loaded.record, VisQuality::RenderModeVR, 1, 1 << 30);
  CountedOverrideLookup(loaded);
  return loaded.tools->GetGroupParams("").Size();
}

void BenchSuite::ReadWithExpat(const std::string& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(
      XML_ParserCreateNS(nullptr, kNamespaceSeparator), XML_ParserFree);
  if (!file || !parser) return;
  XML_SetElementHandler(parser.get(), &NoStart, &NoEnd);
  const int chunk = ZULSAXInputSource::kFileChunkSize;
  for (;;) {
    void* buffer = XML_GetBuffer(parser.get(), chunk);
    if (!buffer) return;
    const size_t count = std::fread(buffer, 1, chunk, file.get());
    if (XML_ParseBuffer(parser.get(), static_cast<int>(count), count == 0) != XML_STATUS_OK) return;
    if (count == 0) return;
  }
}

void BenchSuite::SetSelf(const std::string& path) { _self = path; }

const std::string& BenchSuite::Self() { return _self; }

std::string BenchSuite::ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

const std::vector<const char*>& BenchSuite::Names() {
  static const std::vector<const char*> names = [] {
    std::vector<const char*> result;
    for (const auto& entry : Benchmarks()) result.push_back(entry.first);
    return result;
  }();
  return names;
}

void BenchSuite::Register(const std::vector<int>& sizes) {
  for (int size : sizes) {
    for (const auto& [name, function] : Benchmarks()) {
      benchmark::RegisterBenchmark(name, function, size)
          ->Arg(size)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
    }
  }
}
