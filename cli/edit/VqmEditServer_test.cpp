/*
 * Runs a real edit server on a free loopback port and checks what comes back over HTTP, from the
 * page and the JSON API down to malformed bytes and slow connections. Each test owns a temporary
 * folder with a copy of the definition file, so it can edit, move or remove that file and watch
 * the server react. Serve runs on a second thread while the test thread sends requests, through an
 * HTTP client where a well-formed request will do and through plain sockets where the exact bytes
 * or their timing matter. Stop must come before that thread is joined, and the join before the
 * server is destroyed. The generation number in the session is the usual evidence: it shows
 * whether a request or a file change led to a new initialisation.
 */
#include "VqmEditServer.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "VqmEditChoices.h"
#include "VqmExitStatus.h"
#include "VqmTestJson_testing.h"
#include "VqmTestProcess_testing.h"
#include "ZULTemporaryFolder_testing.h"

namespace {
using Json = VqmEditServer::Json;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;
namespace fs = std::filesystem;

// Names the file both in the fixture folder and in each test's temporary folder, so the copy is
// found under the name the server looks for.
const char kDefinitionFile[] = "VisQualityPresetDefinition.xml";
const char kJsonType[] = "application/json";

// Keeps the order of the array, so a comparison with ElementsAre checks the order of the entries
// as well as their names.
std::vector<std::string> Names(const Json& entries) {
  std::vector<std::string> names;
  for (const Json& entry : entries) names.push_back(entry["name"]);
  return names;
}

// Sends text on a fresh connection to port, closing the sending side after it when halfClose,
// and answers what comes back until the server closes or a second passes without more.
std::string Raw(int port, const std::string& text, bool halfClose = false) {
  // A plain socket sends the bytes exactly as given, including header lines and lengths that an
  // HTTP client would not produce.
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The timeout holds for each recv, not for the whole reply. When it expires recv gives -1, which
  // ends the loop below just as a close by the server (0) does.
  timeval timeout{1, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  std::string reply;
  // A refused connection leaves the reply empty instead of failing the test;
  // StoppingEndsServingAtOnce relies on this to show that the port is closed.
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    // Without MSG_NOSIGNAL, writing to a connection that the server has already closed would raise
    // SIGPIPE and end the whole test process.
    send(fd, text.data(), text.size(), MSG_NOSIGNAL);
    // Closing only the sending side tells the server that no more of the request will come, while
    // its answer can still be read here.
    if (halfClose) shutdown(fd, SHUT_WR);
    char buffer[4096];
    ssize_t n = 0;
    while ((n = recv(fd, buffer, sizeof buffer, 0)) > 0) {
      reply.append(buffer, static_cast<std::size_t>(n));
    }
  }
  close(fd);
  return reply;
}

// Holds one server with its serving thread and client. A test calls StartServer itself, so it can
// first change the options or the files; TearDown stops whatever is still running.
class VqmEditServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Values inherited from the calling shell could change the panel or the checked values, so
    // each test starts without them.
    for (const char* name :
         {"VisQualityGPUName", "VisQualityGPUVendor", "UVT_LOG_NAME", "VIS_VQM_NOSUPPORTEDALGO",
          "DENOISER_BATCH_TEST", "VQM_TEST_NO_SHADOWS"}) {
      unsetenv(name);
    }
    // Fixes the decimal separator to a point for the tests that compare numbers as text; the
    // locale test asks for another locale through the choices instead.
    setenv("LC_ALL", "C", 1);
    // An empty folder name would turn the path of the copy into a file in the root directory. A
    // fatal failure in SetUp also keeps the test body from running.
    ASSERT_FALSE(_dir.empty());
    // Tests rewrite, rename and delete this file, so they work on a copy and leave the shared
    // fixture as it is.
    fs::copy_file(VqmTestProcess::Fixture("graphic/") + kDefinitionFile, _File());
    // The server looks the definition file up through the process environment, so the variable has
    // to be set before a test starts one.
    setenv("ZULGraphicPath", _dir.c_str(), 1);
    setenv("ZULMsgCatalogPath", VqmTestProcess::Fixture("catalogs").c_str(), 1);
  }

  // Runs also when an ASSERT left the test early. Without it the serving thread would still be
  // joinable when the fixture is destroyed, which ends the process.
  void TearDown() override { StopServer(); }

  // Names the device outright, so that the tests can compare the session's choices with fixed
  // values. It also serves as the reference for "choices unchanged" and as the state to return to.
  VqmOptions Options() const {
    VqmOptions options;
    options.graphicPath = _dir;
    options.catalogPath = VqmTestProcess::Fixture("catalogs");
    options.gpuName = "Test Device";
    options.gpuVendorId = 0;
    return options;
  }

  void StartServer(const VqmOptions& options) {
    _server = std::make_unique<VqmEditServer>(VQM_EXECUTABLE, options);
    std::string error;
    // Port 0 lets the system pick a free port, so test processes can run side by side. Start has
    // to finish before Serve begins, and GetPort has the chosen port only after it.
    ASSERT_EQ(_server->Start(0, error), 0) << error;
    _serving = std::thread([this] { _server->Serve(); });
    _client = std::make_unique<httplib::Client>("127.0.0.1", _server->GetPort());
  }

  void StopServer() {
    // Makes a second call harmless: a test may stop the server itself, and TearDown then finds
    // nothing to do.
    if (!_server) return;
    // Stop makes Serve return, which lets the join finish; only then may the object go, since the
    // serving thread uses it until that moment.
    _server->Stop();
    _serving.join();
    _server.reset();
  }

  // The JSON answer to a request, expecting status.
  Json Get(const std::string& path, int status = 200) {
    auto result = _client->Get(path.c_str());
    EXPECT_TRUE(result) << path;
    // A false result means that no HTTP answer arrived at all. It must not be dereferenced, so the
    // failure is recorded above and a null value returned.
    if (!result) return Json();
    EXPECT_EQ(result->status, status) << path << ": " << result->body;
    // With exceptions turned off, a body that is not JSON gives a discarded value here instead of
    // throwing from the parser.
    return Json::parse(result->body, nullptr, false);
  }

  // Sends the body with the media type the API asks for, so tests of other types or headers use
  // the client directly.
  Json Post(const std::string& path, const std::string& body, int status = 200) {
    auto result = _client->Post(path.c_str(), body, "application/json");
    EXPECT_TRUE(result) << path;
    if (!result) return Json();
    EXPECT_EQ(result->status, status) << path << " " << body << ": " << result->body;
    return Json::parse(result->body, nullptr, false);
  }

  // Waits for the session to reach generation; its state then.
  Json WaitForGeneration(unsigned int generation) {
    // The file is polled once a second and a worker must then start, so a change shows up only
    // after a while; 20 seconds leaves room for a slow machine.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    Json session = Get("/api/session");
    // Comparing with "less than" ends the wait also when the count has gone past the target. The
    // equality check below then fails, so a surplus initialisation does not go unnoticed or cost
    // the full wait.
    while (session["generation"] < generation && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      session = Get("/api/session");
    }
    EXPECT_EQ(session["generation"], generation);
    return session;
  }

  // Rewrites the definition file with its text changed by edit, so that size and time differ.
  void EditFile(const std::function<void(std::string&)>& edit) {
    // The whole text is in memory before the file is opened again for writing, because truncation
    // empties it at once.
    std::ifstream in(_File());
    std::stringstream text;
    text << in.rdbuf();
    std::string content = text.str();
    edit(content);
    // The stream is a temporary, so the file is flushed and closed by the end of this statement
    // and complete when the function returns.
    std::ofstream(_File(), std::ios::trunc) << content;
  }

  std::string _File() const { return _dir + "/" + kDefinitionFile; }

  // Declared before _dir, which is initialised from it, and before _server, so that the folder
  // object outlives the server. Reordering these members would read _folder before it is
  // constructed.
  ZULTemporaryFolder _folder{"vqm-edit-test"};
  const std::string _dir = _folder.Path().string();
  std::unique_ptr<VqmEditServer> _server;
  std::thread _serving;
  std::unique_ptr<httplib::Client> _client;
};

TEST_F(VqmEditServerTest, TheSessionNamesTheChoicesAndTheDefinitionFile) {
  StartServer(Options());
  Json session = Get("/api/session");
  EXPECT_EQ(session["choices"]["mode"], "static");
  EXPECT_EQ(session["choices"]["gpuName"], "Test Device");
  EXPECT_EQ(session["choices"]["gpuVendorId"], 0);
  EXPECT_THAT(session["renderModes"], ElementsAre("static", "dynamic", "vr", "gi"));
  // The worker that Start brings up is generation 0, so the number tells how many initialisations
  // have followed it.
  EXPECT_EQ(session["generation"], 0);
  EXPECT_EQ(session["reason"], "start");
  EXPECT_EQ(session["definitionFile"], _File());
  EXPECT_TRUE(session["error"].is_null());
}

TEST_F(VqmEditServerTest, ThePanelComesFromTheEditorServices) {
  StartServer(Options());
  Json definitions = Get("/api/definitions");
  EXPECT_EQ(definitions["renderMode"], "static");
  EXPECT_EQ(definitions["definitionFile"], _File());
  EXPECT_EQ(definitions["decimalSeparator"], ".");
  EXPECT_EQ(definitions["generation"], 0);
  const Json& parameters = definitions["parameters"];
  EXPECT_THAT(Names(parameters),
              ElementsAre("AntiAliasing", "AAFactor", "UseAAOnSSAO", "Detail", "CullMinPixelSize",
                          "LODQuality", "TranspMode", "Shadows"));
  // A row lists only the fields that matter for its parameter; others in the answer are not
  // compared. An expected null would also match a field that is absent.
  static const struct {
    const char* name;
    const char* fields;
  } kCases[] = {
      {"AntiAliasing", R"({"kind": "group", "expanded": true, "hidden": false})"},
      {"Detail", R"({"kind": "group", "expanded": false})"},
      {"AAFactor", R"({"group": "AntiAliasing", "type": "Enum", "kind": "enum",
                      "values": [{"value": "None", "text": "Off"}, {"value": "2", "text": "2×"},
                                 {"value": "4", "text": "4"}, {"value": "8", "text": "8"}]})"},
      {"UseAAOnSSAO", R"({"kind": "bool", "hidden": true})"},
      {"CullMinPixelSize", R"({"group": "Detail", "kind": "int", "range": {"min": 0, "max": 16},
                              "softRange": {"min": 1, "max": 8}})"},
      {"LODQuality", R"({"kind": "real", "range": {"min": 0.25, "max": 2.0},
                        "mergedWithPresets": true, "disabled": false})"},
      {"TranspMode", R"({"group": "", "disabled": false})"},
      {"Shadows", R"({"kind": "bool", "link": "HideAndStretch", "disabled": false})"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Json parameter = Find(parameters, c.name);
    const Json fields = Json::parse(c.fields);
    for (const auto& field : fields.items()) {
      EXPECT_EQ(parameter[field.key()], field.value()) << field.key();
    }
  }
  EXPECT_THAT(Names(definitions["presets"]),
              ElementsAre("Low", "High", "Settings", "Custom", "Default", "Compatibility"));
  // The panel shows the preset's text as it stands, here 40, although the range of this parameter
  // ends at 16. Limiting it is the work of the check, which turns 40 into 16.
  EXPECT_EQ(Find(definitions["presets"], "High")["values"]["CullMinPixelSize"], "40");
  EXPECT_THAT(definitions["applications"], ElementsAre("Review"));
  EXPECT_THAT(definitions["features"], ElementsAre("OIT"));
  EXPECT_THAT(definitions["algos"], ElementsAre("RayTracing"));
  EXPECT_THAT(definitions["envVars"], ElementsAre("VQM_TEST_NO_SHADOWS"));
  EXPECT_THAT(definitions["xmlErrors"], IsEmpty());
}

TEST_F(VqmEditServerTest, StoreOverridesOfTheSettingsFileAreShown) {
  VqmOptions options = Options();
  options.settings = VqmTestProcess::Fixture("settings.json");
  StartServer(options);
  Json parameters = Get("/api/definitions")["parameters"];
  EXPECT_EQ(Find(parameters, "AAFactor")["override"], "8");
  EXPECT_EQ(Find(parameters, "Shadows")["override"], "false");
  // A parameter without an override lacks the key altogether, so a reader of the answer must test
  // for its presence and not for null.
  EXPECT_FALSE(Find(parameters, "LODQuality").contains("override"));
}

TEST_F(VqmEditServerTest, TheCheckIsThatOfVqmCheckWithTheProvenanceOfEveryValue) {
  StartServer(Options());
  Json check = Post("/api/check",
                    R"({"preset": "High", "values": {"AAFactor": "None", "CullMinPixelSize": "40",
                                                     "Shadows": "false"}})");
  // Runs the command line tool with the same preset and values as the request above, so its output
  // serves as the expected record and no copy of it has to be kept here.
  VqmTestProcess::Result run = VqmTestProcess::Run(VqmTestProcess::FixtureArgs(
      "check", {"--preset", "High", "--set", "AAFactor=None", "--set", "CullMinPixelSize=40",
                "--set", "Shadows=false", "--json"}));
  ASSERT_EQ(run.status, 0) << run.err;
  // Compares the complete records. Json keeps its keys in order and compares them in that order,
  // so the two must also agree in the order of their fields.
  EXPECT_EQ(check, Json::parse(run.out));
  const Json values = check["values"];
  // The lines from here show that a value carries its history. The 40 asked for becomes 16, and
  // its last step still names the 40 it replaced; Shadows is asked for as false but ends as true,
  // with "forced" as its last step.
  EXPECT_EQ(Find(values, "UseAAOnSSAO")["rule"]["modifier"], "disable");
  EXPECT_EQ(Find(values, "CullMinPixelSize")["value"], "16");
  EXPECT_EQ(Find(values, "CullMinPixelSize")["steps"].back()["was"], "40");
  EXPECT_EQ(Find(values, "Shadows")["value"], "true");
  EXPECT_EQ(Find(values, "Shadows")["steps"].back()["step"], "forced");
}

TEST_F(VqmEditServerTest, EveryChangeOfChoicesInitialisesAFreshWorker) {
  StartServer(Options());
  // Each case starts from the command line's choices.
  const std::string reset = VqmEditChoices::ToJson(Options()).dump();
  // An empty field marks a row that is about a preset: the second column is then the name of a
  // preset that must exist, and the expected text is not used.
  static const struct {
    const char* choices;
    const char* parameter;
    const char* field;
    const char* expected;
  } kCases[] = {
      {R"({"mode": "dynamic"})", "LODQuality", "disabled", "true"},
      {R"({"mode": "vr"})", "LODQuality", "disabled", "false"},
      {R"({"features": ["OIT"]})", "TranspMode", "disabledValue", R"("ScreenDoor")"},
      {R"({"algos": ["RayTracing"]})", "LODQuality", "hidden", "true"},
      {R"({"env": ["VQM_TEST_NO_SHADOWS=1"]})", "Shadows", "disabled", "true"},
      {R"({"env": []})", "Shadows", "disabled", "false"},
      {R"({"gpuVendorId": 32902})", "AAFactor", "values",
       R"([{"value": "None", "text": "Off"}, {"value": "2", "text": "2×"}])"},
      {R"({"gpuName": "NVIDIA T1000"})", "Ultra", "", ""},
      {R"({"managerVersion": 3})", "Performance", "", ""},
  };
  unsigned int generation = 0;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.choices);
    Json session = Post("/api/session", c.choices);
    // Both the case and the reset after it count, so the number rises by two per row: the first
    // row expects 1, the second 3, the third 5.
    EXPECT_EQ(session["generation"], ++generation);
    EXPECT_EQ(session["reason"], "choices");
    Json definitions = Get("/api/definitions");
    if (*c.field == '\0') {
      EXPECT_TRUE(Find(definitions["presets"], c.parameter).is_object());
    } else {
      // The expected text is itself JSON, which lets one column hold a truth value, a quoted
      // string or a whole list.
      EXPECT_EQ(Find(definitions["parameters"], c.parameter)[c.field], Json::parse(c.expected));
    }
    Post("/api/session", reset);
    ++generation;
  }
}

TEST_F(VqmEditServerTest, TheApplicationOverrideChoosesItsPresetsAndForcedValues) {
  StartServer(Options());
  Post("/api/session", R"({"app": "Review"})");
  // With no values in the request, what differs from the preset can come only from the application
  // chosen above.
  Json check = Post("/api/check", R"({"preset": "High", "values": {}})");
  EXPECT_EQ(check["application"], "Review");
  EXPECT_EQ(Find(check["values"], "LODQuality")["value"], "1.5");
  EXPECT_EQ(Find(check["values"], "AAFactor")["value"], "2");
}

TEST_F(VqmEditServerTest, TheLocaleDecidesTheDecimalSeparatorOfTheRecord) {
  // Asks the C library whether the locale is installed; a null answer means it is not. That is a
  // failure and not a skip, so a machine without the locale does not pass unnoticed.
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) {
    FAIL() << "the locale de_DE.UTF-8 is missing; scripts/locale.sh makes it";
  }
  // The question above switched this process to the German locale. It is put back so that numbers
  // are written and read here as before.
  std::setlocale(LC_ALL, "C");
  StartServer(Options());
  Post("/api/session", R"({"locale": "de_DE.UTF-8"})");
  EXPECT_EQ(Get("/api/definitions")["decimalSeparator"], ",");
  Json check = Post("/api/check", R"({"preset": "Low", "values": {}})");
  // The preset's 0.5 comes back with a comma. LC_ALL is still "C" in this process, so the locale
  // can have reached the worker only through the choices.
  EXPECT_EQ(Find(check["values"], "LODQuality")["value"], "0,5");
}

TEST_F(VqmEditServerTest, ChoicesThatCannotBeUsedLeaveTheSessionAsItWas) {
  StartServer(Options());
  // Within the body limit, far past the nesting limit.
  static const std::string kDeep = std::string(30000, '[') + std::string(30000, ']');
  // The status tells two kinds of failure apart: 400 for a body that is wrong in itself, and 422
  // for well-formed choices with which no worker can be started, such as a render mode whose
  // definition file is not in the folder.
  static const struct {
    const char* body;
    int status;
    const char* error;
  } kCases[] = {
      {kDeep.c_str(), 400,
       "the body is not JSON: parse error: syntax error while parsing value - "
       "the document is nested deeper than 512 levels"},
      {R"({"mode": "flat"})", 400, "mode: unknown render mode"},
      {R"({"gpuVendorId": "intel"})", 400, "gpuVendorId: expected null or a whole number"},
      {R"({"colour": 1})", 400, "unknown choice"},
      {R"([1, 2])", 400, "must be a JSON object"},
      {R"({"mode": )", 400, "the body is not JSON"},
      {R"({"locale": "xx_XX.NOWHERE"})", 422, "the locale \"xx_XX.NOWHERE\" is not available"},
      {R"({"mode": "gi"})", 422, "VisQualityGIPresetDefinition.xml not found on the graphic path"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.body);
    EXPECT_THAT(Post("/api/session", c.body, c.status)["error"].get<std::string>(),
                HasSubstr(c.error));
    // Repeated after every row, since a failed attempt must not count as an initialisation or
    // leave a part of the new choices behind.
    Json session = Get("/api/session");
    EXPECT_EQ(session["generation"], 0);
    EXPECT_EQ(session["choices"], VqmEditChoices::ToJson(Options()));
    // The session alone would not show whether the old worker survived the failed attempt; an
    // answer from the worker does.
    EXPECT_EQ(Get("/api/definitions")["renderMode"], "static");
  }
}

TEST_F(VqmEditServerTest, AChangedDefinitionFileIsReadAgain) {
  StartServer(Options());
  EditFile([](std::string& text) {
    // Replacing zero characters inserts the new line before the one found. If the fixture no
    // longer held that text, find would give npos and replace would throw, so the test cannot pass
    // on an unchanged file.
    text.replace(text.find("<Param Name=\"Shadows\" Type=\"Bool\"/>"), 0,
                 "<Param Name=\"Vignette\" Type=\"Bool\"/>\n  ");
  });
  Json session = WaitForGeneration(1);
  EXPECT_EQ(session["reason"], "file");
  EXPECT_TRUE(session["error"].is_null());
  Json definitions = Get("/api/definitions");
  EXPECT_EQ(definitions["generation"], 1);
  EXPECT_EQ(Find(definitions["parameters"], "Vignette")["kind"], "bool");
}

TEST_F(VqmEditServerTest, ABrokenOrMissingDefinitionFileIsReportedUntilItIsBack) {
  StartServer(Options());
  // Cuts the text from the closing tag of the root to the end, so every element is still there but
  // the document is not well formed.
  EditFile([](std::string& text) { text.erase(text.find("</TestDefinitions>")); });
  WaitForGeneration(1);
  // Broken XML does not keep a worker from starting. The errors are part of the ordinary answer
  // with status 200, unlike a missing file, which gives 503.
  Json definitions = Get("/api/definitions");
  ASSERT_FALSE(definitions["xmlErrors"].empty());
  EXPECT_THAT(definitions["xmlErrors"][0]["message"].get<std::string>(), Not(IsEmpty()));
  EXPECT_EQ(definitions["readingStopped"]["line"], definitions["xmlErrors"][0]["line"]);
  // Reading stops where the closing tag is missing, behind the last element, so none is lost.
  EXPECT_EQ(definitions["readingStopped"]["elementsNotRead"], 0);
  EXPECT_EQ(definitions["lint"][0]["severity"], "error");

  // A file that has gone counts as a change as well: the generation rises to 2 although no worker
  // can be had, and the session explains why.
  fs::rename(_File(), _File() + ".away");
  Json session = WaitForGeneration(2);
  EXPECT_THAT(session["error"].get<std::string>(),
              HasSubstr("VisQualityPresetDefinition.xml not found on the graphic path"));
  EXPECT_THAT(Get("/api/definitions", 503)["error"].get<std::string>(), HasSubstr("not found"));
  Post("/api/check", R"({"preset": "Low", "values": {}})", 503);

  // Putting the file back is enough to recover; the polling notices it without a request for new
  // choices.
  fs::copy_file(VqmTestProcess::Fixture("graphic/") + kDefinitionFile, _File());
  session = WaitForGeneration(3);
  EXPECT_TRUE(session["error"].is_null());
  EXPECT_THAT(Get("/api/definitions")["xmlErrors"], IsEmpty());
}

TEST_F(VqmEditServerTest, RequestsThatAreNotForThisServerOrMalformedAreRefused) {
  StartServer(Options());
  const std::string port = std::to_string(_server->GetPort());
  // A null host stands for the address the server really has, so those rows get past the host
  // check and reach the later ones. The right address without its port is refused like a foreign
  // name. The oversized body is a single byte over the limit, 65537 in all.
  static const struct {
    const char* method;
    const char* path;
    const char* host;
    const char* contentType;
    std::string body;
    int status;
    const char* error;
  } kCases[] = {
      {"GET", "/api/session", "evil.example", "", "", 403, "only requests for 127.0.0.1:"},
      {"GET", "/", "localhost", "", "", 403, "only requests for 127.0.0.1:"},
      {"GET", "/api/session", "127.0.0.1", "", "", 403, "only requests for 127.0.0.1:"},
      {"POST", "/api/check", "evil.example", kJsonType, "{}", 403, "only requests for"},
      {"POST", "/api/check", nullptr, "text/plain", R"({"preset": "Low", "values": {}})", 415,
       "must be JSON"},
      {"POST", "/api/session", nullptr, kJsonType, std::string(VqmEditServer::kMaxBody + 1, ' '),
       413, "larger than 65536 bytes"},
      {"POST", "/api/check", nullptr, kJsonType, "{\"preset\": ", 400, "not JSON"},
      {"POST", "/api/check", nullptr, kJsonType, R"({"preset": "Low"})", 400, "expected"},
      {"POST", "/api/check", nullptr, kJsonType, R"({"preset": 2, "values": {}})", 400, "expected"},
      {"POST", "/api/check", nullptr, kJsonType, R"({"preset": "Low", "values": {"A=B": "1"}})",
       400, "\"A=B\" cannot be a parameter name"},
      {"POST", "/api/check", nullptr, kJsonType, R"({"preset": "Low", "values": {"": "1"}})", 400,
       "cannot be a parameter name"},
      {"POST", "/api/check", nullptr, kJsonType, R"({"preset": "Low", "values": {"A": 1}})", 400,
       "the value of A is not a text"},
      {"POST", "/api/check", nullptr, kJsonType, R"({"preset": "Ultra", "values": {}})", 422,
       "preset Ultra (5) is not defined in render mode static"},
      {"POST", "/api/check", nullptr, kJsonType, R"({"preset": "Nonsense", "values": {}})", 422,
       "unknown preset \"Nonsense\""},
      {"GET", "/api/nothing", nullptr, "", "", 404, "no such path"},
      {"GET", "/index.htmlx", nullptr, "", "", 404, "no such path"},
      {"DELETE", "/api/session", nullptr, "", "", 404, "no such path"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.path + " " + (c.host ? c.host : ""));
    httplib::Request request;
    request.method = c.method;
    request.path = c.path;
    // Host is set by hand in every row, because the client would otherwise fill in the correct
    // one.
    request.headers.emplace("Host", c.host ? std::string(c.host) : "127.0.0.1:" + port);
    if (*c.contentType) request.headers.emplace("Content-Type", c.contentType);
    request.body = c.body;
    auto result = _client->send(request);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, c.status);
    Json body = Json::parse(result->body, nullptr, false);
    // Requires an object even for unknown paths and refused hosts, so that a client can read
    // "error" whatever went wrong.
    ASSERT_TRUE(body.is_object()) << result->body;
    EXPECT_THAT(body["error"].get<std::string>(), HasSubstr(c.error));
  }
  // Some rows are aimed at the session itself; none of them may have caused an initialisation.
  EXPECT_EQ(Get("/api/session")["generation"], 0);
}

TEST_F(VqmEditServerTest, WritesFromOtherOriginsAndBodiesOfOtherTypesAreRefused) {
  StartServer(Options());
  const std::string own = "http://127.0.0.1:" + std::to_string(_server->GetPort());
  const std::string check = R"({"preset": "Low", "values": {}})";
  // Each row varies one thing. X-None is a header without meaning to the server, used where only
  // the media type is under test. The origin that merely begins with the server's own shows that
  // the whole value is compared, and "application/jsonfoo" shows the same for the media type,
  // whose case does not matter.
  static const struct {
    const char* header;
    std::string value;
    const char* contentType;
    int status;
  } kCases[] = {
      {"Origin", "http://evil.example", kJsonType, 403},
      {"Origin", "null", kJsonType, 403},
      {"Origin", own + ".evil.example", kJsonType, 403},
      {"Origin", own, kJsonType, 200},
      {"Sec-Fetch-Site", "cross-site", kJsonType, 403},
      {"Sec-Fetch-Site", "same-origin", kJsonType, 200},
      {"X-None", "", "application/jsonfoo", 415},
      {"X-None", "", "application/json-patch+json", 415},
      {"X-None", "", "text/json", 415},
      {"X-None", "", "application/json; charset=utf-8", 200},
      {"X-None", "", "Application/JSON", 200},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.header) + ": " + c.value + " " + c.contentType);
    auto result = _client->Post("/api/check", {{c.header, c.value}}, check, c.contentType);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, c.status) << result->body;
  }
}

// The HTTP library itself cuts a header value at a NUL and trims the blanks around it, so a
// Host of this server followed by those is read as this server's.
TEST_F(VqmEditServerTest, TwoHostHeadersOrAnOddHostAreRefused) {
  StartServer(Options());
  const std::string host = "127.0.0.1:" + std::to_string(_server->GetPort());
  // Not static, since the texts contain the port. The last row is the control: the same Host sent
  // once gets 200, so the refusals above it come from the doubled or altered header alone.
  const struct {
    std::string headers;
    const char* status;
  } kCases[] = {
      {"Host: " + host + "\r\nHost: " + host + "\r\n", "HTTP/1.1 400"},
      {"Host: " + host + "\r\nHost: evil.example\r\n", "HTTP/1.1 400"},
      {"Host: " + host + " x\r\n", "HTTP/1.1 400"},
      {"Host: " + host + "\t" + host + "\r\n", "HTTP/1.1 400"},
      {"Host: " + host + "\r\n", "HTTP/1.1 200"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.headers);
    // Sent through a plain socket to keep the header lines exactly as written. "Connection: close"
    // ends the reply at once, so Raw need not wait for its timeout.
    EXPECT_THAT(Raw(_server->GetPort(),
                    "GET /api/session HTTP/1.1\r\n" + c.headers + "Connection: close\r\n\r\n"),
                StartsWith(c.status));
  }
}

TEST_F(VqmEditServerTest, NoResponseCarriesCorsHeaders) {
  StartServer(Options());
  // The headers a browser sends when a page from elsewhere asks whether it may post.
  const httplib::Headers fromElsewhere = {{"Origin", "http://evil.example"},
                                          {"Access-Control-Request-Method", "POST"}};
  std::vector<httplib::Result> results;
  results.push_back(_client->Get("/api/session", fromElsewhere));
  results.push_back(_client->Get("/", fromElsewhere));
  results.push_back(_client->Options("/api/check", fromElsewhere));
  results.push_back(_client->Post("/api/check", fromElsewhere, R"({"preset": "Low", "values": {}})",
                                  "application/json"));
  // The statuses differ, as the POST is refused for its origin. What counts is that neither an
  // answer nor a refusal carries a header that would let another site read it.
  for (const httplib::Result& result : results) {
    ASSERT_TRUE(result);
    SCOPED_TRACE(result->status);
    for (const auto& header : result->headers) {
      EXPECT_THAT(header.first, Not(StartsWith("Access-Control-")));
    }
  }
}

TEST_F(VqmEditServerTest, ThePageIsServedFromTheToolWithItsContentTypes) {
  StartServer(Options());
  static const struct {
    const char* path;
    const char* contentType;
    const char* content;
  } kCases[] = {
      {"/", "text/html; charset=utf-8", "<title>vqm edit</title>"},
      {"/index.html", "text/html; charset=utf-8", "<script src=\"/app.js\""},
      {"/app.js", "text/javascript; charset=utf-8", "'/api/check'"},
      {"/style.css", "text/css; charset=utf-8", ".param"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.path);
    auto result = _client->Get(c.path);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->get_header_value("Content-Type"), c.contentType);
    EXPECT_EQ(result->get_header_value("X-Content-Type-Options"), "nosniff");
    EXPECT_THAT(result->get_header_value("Content-Security-Policy"),
                HasSubstr("default-src 'self'"));
    EXPECT_THAT(result->body, HasSubstr(c.content));
  }
  // Browsers ask for this icon on their own; an empty 204 answers them without an error.
  auto icon = _client->Get("/favicon.ico");
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->status, 204);
}

TEST_F(VqmEditServerTest, MalformedTrafficLeavesTheServerAnswering) {
  StartServer(Options());
  const int port = _server->GetPort();
  const std::string host = "Host: 127.0.0.1:" + std::to_string(port) + "\r\n";
  const std::string json = "Content-Type: application/json\r\n";
  // The second row gives its length of 8 explicitly, because a string built from the literal alone
  // would end at the leading NUL. Rows that close the sending side break off in the middle of a
  // request: one announces 100 bytes and sends 5.
  const struct {
    std::string text;
    bool halfClose;
  } kTraffic[] = {
      {"GARBAGE\r\n\r\n", false},
      {std::string("\x00\xff\x13\x37\r\n\r\n", 8), false},
      {"GET / HTTP/1.1\r\n" + host + "X-Long: " + std::string(100000, 'a') + "\r\n\r\n", false},
      {"POST /api/check HTTP/1.1\r\n" + host + json + "Content-Length: -5\r\n\r\n{}", false},
      {"POST /api/check HTTP/1.1\r\n" + host + json + "Content-Length: 100\r\n\r\n{\"pre", true},
      {"POST /api/session HTTP/1.1\r\n" + host + json + "Transfer-Encoding: chunked\r\n\r\nzz\r\n",
       true},
      {"GET /../../etc/passwd HTTP/1.1\r\n" + host + "Connection: close\r\n\r\n", false},
      {"GET / HTTP/1.1\r\n", true},
  };
  for (const auto& traffic : kTraffic) {
    SCOPED_TRACE(traffic.text.substr(0, 40));
    const std::string reply = Raw(port, traffic.text, traffic.halfClose);
    // A reply of whatever kind is accepted, also none, as long as it does not contain the password
    // file that one of the rows tries to reach.
    EXPECT_THAT(reply, Not(HasSubstr("root:")));
    // Asked after each row on another connection, so the row that brings the server down is the
    // one named in the trace.
    EXPECT_EQ(Get("/api/session")["generation"], 0);
  }
  // HTTP/1.0 allows a request without a Host header, but the server still refuses it, since
  // nothing shows that it is meant for this address.
  EXPECT_THAT(Raw(port, "GET /api/session HTTP/1.0\r\n\r\n"), HasSubstr("403"));
}

TEST_F(VqmEditServerTest, NoOtherAddressOfTheMachineReachesTheServer) {
  StartServer(Options());
  ifaddrs* interfaces = nullptr;
  ASSERT_EQ(getifaddrs(&interfaces), 0);
  int tried = 0;
  for (ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
    // getifaddrs also lists interfaces without an address, where the pointer is null, and those of
    // other families.
    if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET) continue;
    // A copy, so that setting the port below does not alter the system's list.
    sockaddr_in address = *reinterpret_cast<sockaddr_in*>(entry->ifa_addr);
    if ((ntohl(address.sin_addr.s_addr) >> 24) == 127) continue;
    SCOPED_TRACE(inet_ntoa(address.sin_addr));
    address.sin_port = htons(static_cast<uint16_t>(_server->GetPort()));
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    EXPECT_NE(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(fd);
    ++tried;
  }
  freeifaddrs(interfaces);
  // With nothing to try, the test would otherwise pass without having checked anything.
  if (tried == 0) GTEST_SKIP() << "the machine has no address besides loopback";
}

TEST_F(VqmEditServerTest, StoppingEndsServingAtOnce) {
  StartServer(Options());
  Get("/api/session");
  // Read beforehand, because StopServer destroys the server.
  const int port = _server->GetPort();
  const auto start = std::chrono::steady_clock::now();
  StopServer();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(Raw(port, "GET / HTTP/1.1\r\n\r\n"), "");
}

// A worker that says it is ready, then never answers.
std::string WriteStuckWorker(const std::string& dir) {
  const std::string path = dir + "/stuck-worker";
  // The script prints the line that marks a worker as ready, takes one request and then sleeps.
  // With exec the sleep takes the place of the shell, so stopping the process leaves no sleeping
  // child behind. The stream is closed within this statement; a file still open for writing could
  // not be executed.
  std::ofstream(path) << "#!/bin/sh\necho '{\"definitionFile\": \"stuck.xml\"}'\nread line\n"
                         "exec sleep 60\n";
  // A newly written file is not executable, so the owner gets that right here.
  fs::permissions(path, fs::perms::owner_all);
  return path;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST_F(VqmEditServerTest, AStuckWorkerIsReplacedAndHoldsBackNeitherTheSessionNorTheStop) {
  // Set up by hand and not by StartServer, since this test needs another executable and a timeout
  // of one second.
  _server = std::make_unique<VqmEditServer>(WriteStuckWorker(_dir), Options(), 1000);
  std::string error;
  ASSERT_EQ(_server->Start(0, error), 0) << error;
  _serving = std::thread([this] { _server->Serve(); });
  _client = std::make_unique<httplib::Client>("127.0.0.1", _server->GetPort());
  const std::string check = R"({"preset": "Low", "values": {}})";

  int stuckStatus = 0;
  std::string stuckBody;
  // The check blocks until the worker is given up, so it runs on a thread and client of its own
  // while the session is asked for from here.
  std::thread checker([&] {
    httplib::Client client("127.0.0.1", _server->GetPort());
    if (auto result = client.Post("/api/check", check, kJsonType)) {
      stuckStatus = result->status;
      stuckBody = result->body;
    }
  });
  // Gives the check time to reach the worker, yet leaves most of its one-second timeout to run.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Get("/api/session")["definitionFile"], "stuck.xml");
  // About 800 ms of the worker's timeout remain at this point. A session that waited for the
  // worker would take that long and miss the limit of half a second.
  EXPECT_LT(SecondsSince(start), 0.5) << "the session waits for no worker";
  // The other thread writes the status and body, so they may be read only after the join.
  checker.join();
  EXPECT_EQ(stuckStatus, 502);
  EXPECT_THAT(stuckBody, HasSubstr("did not answer within 1 s"));

  // The next request gets a fresh worker (stuck as well); stopping ends its wait at once.
  std::thread again([&] {
    httplib::Client client("127.0.0.1", _server->GetPort());
    client.Post("/api/check", check, kJsonType);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  start = std::chrono::steady_clock::now();
  StopServer();
  EXPECT_LT(SecondsSince(start), 1.0);
  again.join();
}

TEST_F(VqmEditServerTest, IdleConnectionsHoldBackNoRequest) {
  StartServer(Options());
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(_server->GetPort()));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::vector<int> idle;
  // With 200 connections against a limit of 256, threads remain free. The test is therefore about
  // idle connections being held apart, not about waiting for one to end.
  for (int i = 0; i < 200; ++i) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Half of them send the start of a request and nothing more.
    if (i % 2) send(fd, "GET / HTTP/1.1\r\n", 16, MSG_NOSIGNAL);
    idle.push_back(fd);
  }
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Get("/api/session")["generation"], 0);
  EXPECT_LT(SecondsSince(start), 1.0);
  // An idle connection is closed by the server within a few seconds.
  char byte = 0;
  // The first connection has sent nothing, so the idle limit of 2 seconds applies; the 3 more
  // allow for a busy machine.
  timeval timeout{VqmEditServer::kIdleSeconds + 3, 0};
  setsockopt(idle.front(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  // A result of 0 is an orderly close by the server, while a timeout would give -1.
  EXPECT_EQ(recv(idle.front(), &byte, 1, 0), 0);
  for (int fd : idle) close(fd);
}

// Connects to the server at port: the socket.
int Connect(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The caller has to close the socket returned here.
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  return fd;
}

// The status line of what comes on fd, waiting as long as seconds.
std::string StatusLine(int fd, int seconds) {
  // The limit applies to each recv, so a sender that trickles bytes can make the whole wait
  // longer.
  timeval timeout{seconds, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  std::string text;
  char buffer[4096];
  ssize_t n;
  // The line may arrive in pieces, so reading goes on until its end is seen, the server closes or
  // the time is up.
  while (text.find("\r\n") == std::string::npos && (n = recv(fd, buffer, sizeof buffer, 0)) > 0) {
    text.append(buffer, static_cast<std::size_t>(n));
  }
  // Without a line end, find gives npos and all the text is returned. A connection closed without
  // an answer therefore gives "", which the test of slow senders expects.
  return text.substr(0, text.find("\r\n"));
}

// A body is counted as it comes, chunked or not, and no other request has its body read.
TEST_F(VqmEditServerTest, ChunkedBodiesAreCountedAgainstTheLimit) {
  StartServer(Options());
  const std::string host = "Host: 127.0.0.1:" + std::to_string(_server->GetPort()) + "\r\n";
  std::string chunks;
  // Chunk sizes are hexadecimal: 4000 is 16384 bytes. Four chunks make exactly 65536, which is
  // still allowed, so the limit is passed in the fifth, and the seven come to 114688.
  for (int i = 0; i < 7; ++i) chunks += "4000\r\n" + std::string(0x4000, ' ') + "\r\n";
  chunks += "0\r\n\r\n";
  // The three differ only in method and path. The first is an API request whose body is read and
  // counted; the other two are answered 404 and not 413, which shows that their bodies were not
  // counted.
  for (const char* start : {"POST /api/check", "POST /api/nothing", "PUT /api/session"}) {
    SCOPED_TRACE(start);
    const int fd = Connect(_server->GetPort());
    const std::string request = std::string(start) + " HTTP/1.1\r\n" + host +
                                "Content-Type: application/json\r\n"
                                "Transfer-Encoding: chunked\r\n\r\n" +
                                chunks;
    ASSERT_EQ(send(fd, request.data(), request.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(request.size()));
    // Searching backwards from position 0 tests whether the text begins with the given one.
    EXPECT_EQ(StatusLine(fd, 30), std::string(start).rfind("POST /api/check", 0) == 0
                                      ? "HTTP/1.1 413 Payload Too Large"
                                      : "HTTP/1.1 404 Not Found");
    close(fd);
  }
  // Within the limit, a chunked body is read as any other.
  const int fd = Connect(_server->GetPort());
  const std::string body = R"({"preset": "Low", "values": {}})";
  std::ostringstream request;
  // std::hex writes the size as the chunked format needs it: the body's 31 bytes become "1f".
  request << "POST /api/check HTTP/1.1\r\n"
          << host << "Content-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n"
          << std::hex << body.size() << "\r\n"
          << body << "\r\n0\r\n\r\n";
  send(fd, request.str().data(), request.str().size(), MSG_NOSIGNAL);
  EXPECT_EQ(StatusLine(fd, 30), "HTTP/1.1 200 OK");
  close(fd);
}

// Connections that send a byte now and then, never idle for long, each in the middle of a
// request: as many as the server serves at once. Each is closed when its request has not
// arrived by the deadline, so that the server's threads are free again for real requests.
TEST_F(VqmEditServerTest, SlowSendersHoldBackNoRequestForLong) {
  StartServer(Options());
  // One connection for each thread the server may use, so that while they last no request can be
  // served beside them.
  std::vector<int> slow;
  for (std::size_t i = 0; i < VqmEditServer::kMaxConnections; ++i) {
    slow.push_back(Connect(_server->GetPort()));
  }
  // The headers never end, and at one byte a second the text would take more than 1000 seconds.
  // The pause between bytes stays below the idle limit of 2 seconds, so it is the deadline of 10
  // seconds for the whole request that closes these connections.
  const std::string request =
      "POST /api/check HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(_server->GetPort()) +
      "\r\nX-Slow: " + std::string(1000, 'x');
  std::atomic<bool> done{false};
  // Used by the sending thread alone, so it needs no lock.
  std::vector<bool> closed(slow.size(), false);
  std::thread sender([&] {
    // One byte a second to each, for longer than the deadline, until the server closes them.
    const auto end =
        std::chrono::steady_clock::now() + std::chrono::seconds(3 * VqmEditServer::kRequestSeconds);
    for (std::size_t at = 0; !done && at < request.size() && std::chrono::steady_clock::now() < end;
         ++at) {
      for (std::size_t i = 0; i < slow.size(); ++i) {
        // Sending to a connection the server has closed fails sooner or later; from then on it is
        // left out.
        if (!closed[i] && send(slow[i], &request[at], 1, MSG_NOSIGNAL) != 1) closed[i] = true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    }
  });
  // Lets the sender start a request on the slow connections before the real one arrives.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  // A real request waits for a free thread, and gets one once the deadline has passed.
  httplib::Client client("127.0.0.1", _server->GetPort());
  // The request is answered only once a slow connection has been given up after about 10 seconds,
  // so the client must be willing to wait well beyond that.
  client.set_read_timeout(6 * VqmEditServer::kRequestSeconds, 0);
  auto result = client.Get("/api/session");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200);
  // The slow connections were closed by the server, with no answer.
  for (int fd : slow) EXPECT_EQ(StatusLine(fd, 6 * VqmEditServer::kRequestSeconds), "");
  // Lets the sender finish before its own time is up. The sockets are closed after the join,
  // because a closed number could be reused and the sender would then write to something else.
  done = true;
  sender.join();
  for (int fd : slow) close(fd);
}

TEST_F(VqmEditServerTest, StoppingBeforeServingMakesServeReturn) {
  // A local server, because Serve runs on the test's own thread here: if a Stop that comes first
  // were forgotten, the test would hang at Serve.
  VqmEditServer server(VQM_EXECUTABLE, Options());
  std::string error;
  ASSERT_EQ(server.Start(0, error), 0) << error;
  server.Stop();
  server.Serve();
}

TEST_F(VqmEditServerTest, WithoutADefinitionFileTheServerDoesNotStart) {
  // Removed before Start, which needs a first worker and so fails when the tools have no
  // definition file to read. Later losses are different: a running server stays up and reports
  // them.
  fs::remove(_File());
  VqmEditServer server(VQM_EXECUTABLE, Options());
  std::string error;
  EXPECT_EQ(server.Start(0, error), VqmExitStatus::kUnusable);
  EXPECT_THAT(error, HasSubstr("VisQualityPresetDefinition.xml not found on the graphic path"));
}
}  // namespace
