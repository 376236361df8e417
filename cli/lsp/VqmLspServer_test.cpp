#include "VqmLspServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "VqmLspTestClient_testing.h"
#include "VqmTestProcess_testing.h"

namespace {
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;
using Json = VqmLspTestClient::Json;

const char kUri[] = "file:///defs/VisQualityPresetDefinition.xml";

std::string Fixture() {
  std::ifstream file(std::string(VQM_SOURCE_DIR) +
                     "/cli/lsp/testdata/VisQualityPresetDefinition.xml");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<std::string> Args() { return VqmTestProcess::FixtureArgs("lsp"); }

Json Open(VqmLspTestClient& client, const std::string& text, int version = 1) {
  client.Notify("textDocument/didOpen",
                {{"textDocument",
                  {{"uri", kUri}, {"languageId", "xml"}, {"version", version}, {"text", text}}}});
  return client.NextNotification("textDocument/publishDiagnostics");
}

Json At(long line, long character) {
  return {{"textDocument", {{"uri", kUri}}},
          {"position", {{"line", line}, {"character", character}}}};
}

// The position of the offset-th character of the first occurrence of what on line of text.
Json Where(const std::string& text, long line, const std::string& what, long offset = 1) {
  std::size_t start = 0;
  for (long l = 0; l < line; ++l) start = text.find('\n', start) + 1;
  const std::size_t found = text.find(what, start);
  EXPECT_NE(found, std::string::npos) << what;
  return At(line, static_cast<long>(found - start) + offset);
}

std::vector<std::string> Labels(const Json& completion) {
  std::vector<std::string> labels;
  for (const Json& item : completion["result"]["items"]) labels.push_back(item["label"]);
  return labels;
}

std::string HoverText(VqmLspTestClient& client, const Json& where) {
  const Json hover = client.Request("textDocument/hover", where);
  return hover["result"].is_null() ? "" : hover["result"]["contents"]["value"].get<std::string>();
}

TEST(VqmLspServerTest, GivesTheProtocolsErrorsAndLivesOn) {
  VqmLspTestClient client(Args());
  EXPECT_EQ(client.Request("textDocument/hover", At(0, 0))["error"]["code"], -32002);
  const Json initialized = client.Initialize();
  EXPECT_TRUE(initialized["result"]["capabilities"]["hoverProvider"].get<bool>());
  EXPECT_EQ(initialized["result"]["capabilities"]["textDocumentSync"]["change"], 1);
  EXPECT_EQ(client.Request("initialize", Json::object())["error"]["code"], -32600);
  EXPECT_EQ(client.Request("textDocument/frobnicate", Json::object())["error"]["code"], -32601);
  EXPECT_EQ(client.Request("textDocument/hover", {{"textDocument", 3}})["error"]["code"], -32602);

  // Each bad frame or message gets its error, and the valid requests after it are answered.
  const std::string deep = std::string(20000, '[') + std::string(20000, ']');
  const std::string longHeader =
      "X-Filler: " + std::string(9000, 'x') + "\r\nContent-Length: 2\r\n\r\n{}";
  const struct {
    std::string bytes;
    int code;
    const char* message;
  } kMalformed[] = {
      {"Content-Length: 5\r\n\r\n{\"a\":", -32700, "the message is not JSON"},
      {"Content-Length: 2\r\n\r\n[]", -32600, "no JSON-RPC"},
      {"Content-Length: 14\r\n\r\n{\"method\":\"x\"}", -32600, "no JSON-RPC"},
      {"Content-Length: x\r\n\r\n", -32700, "Content-Length \"x\""},
      {"Content-Length: x\r\n\r\n{\"jsonrpc\": \"2.0\", \"id\": 1, \"method\": \"shutdown\"}",
       -32700, "Content-Length \"x\""},
      {"Oops\r\n\r\n", -32700, "not \"Name: value\""},
      {longHeader, -32700, "longer than 8192 bytes"},
      {VqmLspMessageReader::Frame(deep), -32700, "nested deeper than 512 levels"},
  };
  for (const auto& c : kMalformed) {
    SCOPED_TRACE(c.bytes.substr(0, 60));
    client.Write(c.bytes);
    const Json error = client.Next();
    EXPECT_TRUE(error["id"].is_null());
    EXPECT_EQ(error["error"]["code"], c.code);
    EXPECT_THAT(error["error"]["message"].get<std::string>(), HasSubstr(c.message));
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(client.Request("textDocument/hover", At(0, 0))["result"], nullptr);
    }
  }
  EXPECT_EQ(client.Request("shutdown", nullptr)["result"], nullptr);
  EXPECT_EQ(client.Request("textDocument/hover", At(0, 0))["error"]["code"], -32600);
  client.Notify("exit", nullptr);
  EXPECT_EQ(client.Wait(), 0);
}

TEST(VqmLspServerTest, EndsWithStatusOneWithoutShutdown) {
  VqmLspTestClient client(Args());
  client.Initialize();
  client.Notify("exit", nullptr);
  EXPECT_EQ(client.Wait(), 1);
}

TEST(VqmLspServerTest, PublishesTheDiagnosticsOfTheUnsavedTextAfterEachChange) {
  VqmLspTestClient client(Args());
  client.Initialize();
  std::string text = Fixture();
  text.replace(text.find("<DisableParamIf"), 15, "<DisableParamFi");
  const Json published = Open(client, text);
  ASSERT_EQ(published["params"]["diagnostics"].size(), 1u) << published;
  const Json& diagnostic = published["params"]["diagnostics"][0];
  EXPECT_EQ(diagnostic["severity"], 1);
  EXPECT_EQ(diagnostic["range"], Json::parse(R"({"start": {"line": 7, "character": 2},
                                                 "end": {"line": 7, "character": 17}})"));
  EXPECT_EQ(diagnostic["code"], "unknown-element");
  EXPECT_THAT(diagnostic["message"].get<std::string>(), HasSubstr("DisableParamFi"));
  EXPECT_THAT(diagnostic["message"].get<std::string>(), HasSubstr("\"DisableParamIf\""));
  EXPECT_EQ(published["params"]["version"], 1);

  client.Notify("textDocument/didChange", {{"textDocument", {{"uri", kUri}, {"version", 2}}},
                                           {"contentChanges", {{{"text", Fixture()}}}}});
  const Json fixed = client.NextNotification("textDocument/publishDiagnostics");
  EXPECT_EQ(fixed["params"]["version"], 2);
  EXPECT_EQ(fixed["params"]["diagnostics"], Json::array());

  client.Notify("textDocument/didClose", {{"textDocument", {{"uri", kUri}}}});
  EXPECT_EQ(client.NextNotification("textDocument/publishDiagnostics")["params"]["diagnostics"],
            Json::array());
}

TEST(VqmLspServerTest, DiagnosticsCarryTheLintersNotesAndSituations) {
  // No graphics device given: the linter reads in every situation that the document names.
  VqmLspTestClient client({"lsp"});
  client.Initialize();
  const Json published = Open(client,
                              "<QualityDefinitions>\n"
                              "  <Param Name=\"A\" Type=\"Bool\"/>\n"
                              "  <Param Name=\"A\" Type=\"Bool\"/>\n"
                              "  <GPUGroup GPUVendors=\"intel\">\n"
                              "    <PresetDef Name=\"Low\" B=\"1\"/>\n"
                              "  </GPUGroup>\n"
                              "</QualityDefinitions>\n");
  const Json& diagnostics = published["params"]["diagnostics"];
  ASSERT_EQ(diagnostics.size(), 2u) << published;
  EXPECT_EQ(diagnostics[0]["code"], "redefinition");
  EXPECT_EQ(diagnostics[0]["severity"], 2);
  EXPECT_EQ(diagnostics[0]["relatedInformation"][0]["location"]["uri"], kUri);
  EXPECT_EQ(diagnostics[0]["relatedInformation"][0]["location"]["range"]["start"]["line"], 1);
  EXPECT_EQ(diagnostics[0]["relatedInformation"][0]["message"], "first defined here");
  // Found inside a section that the device of the run skips, and said so.
  EXPECT_EQ(diagnostics[1]["code"], "preset-value");
  EXPECT_THAT(diagnostics[1]["message"].get<std::string>(), HasSubstr("[GPUVendors intel only]"));
}

// The worker processes that the server at pid runs.
std::vector<pid_t> WorkersOf(pid_t pid) {
  std::vector<pid_t> workers;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) continue;
    // After the name in parentheses: state, then the parent's id.
    std::istringstream rest(line.substr(line.rfind(')') + 1));
    std::string state;
    pid_t parent = 0;
    if (rest >> state >> parent && parent == pid)
      workers.push_back(std::stoi(entry.path().filename()));
  }
  return workers;
}

Json Change(VqmLspTestClient& client, const std::string& uri, const std::string& text,
            int version) {
  client.Notify("textDocument/didChange", {{"textDocument", {{"uri", uri}, {"version", version}}},
                                           {"contentChanges", {{{"text", text}}}}});
  return client.NextNotification("textDocument/publishDiagnostics");
}

// A worker that stops answering holds up no other document, and a worker that is killed makes a
// diagnostic that says the reading failed; the next change reads the document again.
TEST(VqmLspServerTest, AFailedReadingIsNoCleanDocument) {
  VqmLspTestClient client(Args());
  client.Initialize();
  std::string broken = Fixture();
  broken.replace(broken.find("<DisableParamIf"), 15, "<DisableParamFi");
  ASSERT_EQ(Open(client, broken)["params"]["diagnostics"].size(), 1u);
  const std::vector<pid_t> workers = WorkersOf(client.GetPid());
  ASSERT_EQ(workers.size(), 1u);
  // The worker stops: the next reading of the document waits for it.
  kill(workers[0], SIGSTOP);
  client.Notify("textDocument/didChange", {{"textDocument", {{"uri", kUri}, {"version", 2}}},
                                           {"contentChanges", {{{"text", Fixture()}}}}});
  // Meanwhile another document is read by another worker, and its questions answered.
  const std::string other = "file:///defs/other/VisQualityPresetDefinition.xml";
  client.Notify("textDocument/didOpen",
                {{"textDocument",
                  {{"uri", other}, {"languageId", "xml"}, {"version", 1}, {"text", broken}}}});
  const Json published = client.NextNotification("textDocument/publishDiagnostics");
  EXPECT_EQ(published["params"]["uri"], other);
  EXPECT_EQ(published["params"]["diagnostics"].size(), 1u);
  Json where = Where(broken, 2, "ShadowMode", 2);
  where["textDocument"]["uri"] = other;
  EXPECT_THAT(HoverText(client, where), HasSubstr("Enum parameter"));

  // The stopped worker is killed: its reading failed, and says so on the first line.
  kill(workers[0], SIGKILL);
  const Json failed = client.NextNotification("textDocument/publishDiagnostics");
  EXPECT_EQ(failed["params"]["uri"], kUri);
  EXPECT_EQ(failed["params"]["version"], 2);
  ASSERT_EQ(failed["params"]["diagnostics"].size(), 1u) << failed;
  const Json& diagnostic = failed["params"]["diagnostics"][0];
  EXPECT_EQ(diagnostic["severity"], 1);
  EXPECT_EQ(diagnostic["code"], "reading-failed");
  EXPECT_EQ(diagnostic["range"]["start"], At(0, 0)["position"]);
  EXPECT_EQ(diagnostic["range"]["end"]["line"], 0);
  EXPECT_THAT(diagnostic["message"].get<std::string>(),
              HasSubstr("the document could not be read: the worker was ended by signal 9"));

  // The next change is read by a fresh worker.
  EXPECT_EQ(Change(client, kUri, broken, 3)["params"]["diagnostics"][0]["code"], "unknown-element");
}

TEST(VqmLspServerTest, HoversWithWhatTheLibraryMadeOfTheDocument) {
  VqmLspTestClient client(Args());
  client.Initialize();
  const std::string text = Fixture();
  Open(client, text);
  static const struct {
    long line;
    const char* at;
    long offset;
    const char* says;
  } kCases[] = {
      // A parameter where it is declared, used in a preset, a rule and a condition.
      {2, "ShadowMode", 2, "Enum parameter of the group `Shadows`"},
      {2, "ShadowMode", 2, "`Off` (Off)"},
      {3, "ShadowSize", 2, "range 0-16, soft range 2-8"},
      {5, "ShadowMode", 2, "presets: Low `Off` High `Soft`"},
      {7, "ShadowSize", 2, "disable rule: `ShadowMode=Off`"},
      {7, "ShadowMode=", 2, "**ShadowMode**"},
      // Elements: applied, or skipped and why.
      {1, "ParamGroup", 2, "**ParamGroup Name=\"Shadows\"**: applied"},
      {8, "GPUGroup", 2, "skipped: \"GPUVendors\" \"intel\" does not list \"\""},
      {11, "ForceParamValue", 2, "is for another render mode than Static"},
      // A preset, an attribute.
      {6, "\"Low", 2, "**Low**: preset 2"},
      {2, "Type", 1, "Bool, Int, Real, Enum"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.says);
    EXPECT_THAT(HoverText(client, Where(text, c.line, c.at, c.offset)), HasSubstr(c.says));
  }
  EXPECT_EQ(HoverText(client, At(0, 0)), "");
}

TEST(VqmLspServerTest, CompletesWhatTheFormatAndTheDefinitionsOffer) {
  VqmLspTestClient client(Args());
  client.Initialize();
  std::string text = Fixture();
  text.insert(text.find("</QualityDefinitions>"),
              "<Hid\n<LinkDynamicParam Mode=\"\" Name=\"Sh\"/>\n<PresetDef Name=\"Low\" "
              "ShadowMode=\"\" />\n");
  Open(client, text);
  static const struct {
    long line;
    const char* at;
    long offset;
    std::vector<std::string> offered;
  } kCases[] = {
      {12, "<Hid", 4, {"HideParam", "HideParamIf", "Param"}},
      {13,
       "Mode=\"",
       6,
       {"Disable", "DisableIfNotActivated", "HideAndStretch", "HideIfNotActivated"}},
      {13, "Name=\"Sh", 8, {"ShadowMode", "ShadowSize"}},
      {14, "ShadowMode=\"", 12, {"Off", "Hard", "Soft"}},
      {14, "\" />", 2, {"ShadowSize", "BasePreset", "RenderMode", "EnvVar"}},
      {2, "Type=\"Enum", 7, {"Bool", "Enum", "Percent"}},
      {6, "BasePreset=\"Low", 13, {"Low"}},
      {7, "=Off", 2, {"Off", "Hard", "Soft"}},
      {8, "intel", 1, {"amd", "nvidia", "intel"}},
      {11, "Dynamic", 1, {"Static", "Dynamic", "VR", "GIStatic"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.at);
    EXPECT_THAT(
        Labels(client.Request("textDocument/completion", Where(text, c.line, c.at, c.offset))),
        IsSupersetOf(c.offered));
  }
}

TEST(VqmLspServerTest, FindsDeclarationsAndTheOutline) {
  VqmLspTestClient client(Args());
  client.Initialize();
  const std::string text = Fixture();
  Open(client, text);
  const Json definition =
      client.Request("textDocument/definition", Where(text, 7, "ShadowMode=", 2));
  ASSERT_EQ(definition["result"].size(), 1u);
  EXPECT_EQ(definition["result"][0]["uri"], kUri);
  EXPECT_EQ(definition["result"][0]["range"]["start"],
            Json::parse(R"({"line": 2, "character": 5})"));
  const Json preset = client.Request("textDocument/definition", Where(text, 6, "\"Low", 2));
  EXPECT_EQ(preset["result"][0]["range"]["start"]["line"], 5);

  const Json symbols =
      client.Request("textDocument/documentSymbol", {{"textDocument", {{"uri", kUri}}}});
  std::vector<std::string> outline;
  for (const Json& symbol : symbols["result"]) {
    outline.push_back(symbol["name"]);
    for (const Json& child : symbol["children"])
      outline.push_back("  " + child["name"].get<std::string>());
  }
  EXPECT_EQ(outline, (std::vector<std::string>{"Shadows", "  ShadowMode", "  ShadowSize", "Low",
                                               "High", "GPUVendors intel", "  Ultra"}));
}

TEST(VqmLspServerTest, ReadsInTheConfiguredSituation) {
  VqmLspTestClient client(Args());
  client.Initialize({{"mode", "dynamic"}});
  const std::string text = Fixture();
  Open(client, text);
  const Json force = Where(text, 11, "ForceParamValue", 2);
  const Json group = Where(text, 8, "GPUGroup", 2);
  EXPECT_THAT(HoverText(client, force), HasSubstr("applied (dynamic render mode)"));
  EXPECT_THAT(HoverText(client, group), HasSubstr("skipped"));
  client.Notify("workspace/didChangeConfiguration",
                {{"settings", {{"vqm", {{"mode", "static"}, {"gpuVendorId", 0x8086}}}}}});
  client.NextNotification("textDocument/publishDiagnostics");
  EXPECT_THAT(HoverText(client, group), HasSubstr("applied (static render mode)"));
  EXPECT_THAT(HoverText(client, force), HasSubstr("skipped"));
  // A configuration that cannot be used leaves the situation as it was.
  client.Notify("workspace/didChangeConfiguration", {{"settings", {{"mode", "bogus"}}}});
  EXPECT_THAT(HoverText(client, group), HasSubstr("applied (static render mode)"));
  EXPECT_THAT(client.Errors(), HasSubstr("unknown render mode \"bogus\""));
}

}  // namespace
