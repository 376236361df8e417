/*
 * Drives the language server as a separate process through VqmLspTestClient and checks what an
 * editor would see of it, from protocol errors and exit status to diagnostics, hovers, edits and
 * the handling of stopped or killed workers. A session runs in a fixed order: initialize, didOpen
 * with the full text, the diagnostics published for it, then requests about positions in that same
 * text, and at last shutdown and exit where the ending matters. Small helpers turn a line and a
 * search string into a protocol position, and others apply the returned edits to a copy of the
 * text, so that results can be compared as whole documents. Some tests also run the show command
 * on original and edited text, to prove that an edit did not change what is read. The tests share
 * no server: a client lives in one test, or in one round of a loop.
 */
#include "VqmLspServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "VqmLspTestClient_testing.h"
#include "VqmTestProcess_testing.h"
#include "VqmTestTemporaryDirectory_testing.h"

namespace {
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::IsSupersetOf;
using ::testing::Not;
using Json = VqmLspTestClient::Json;

// No test writes a file at this path. The server gets the text from didOpen and didChange, so what
// is checked is the unsaved text of the editor. Where, At and Edited are all tied to this uri; a
// test that uses another one has to replace it in the parameters itself.
const char kUri[] = "file:///defs/VisQualityPresetDefinition.xml";

// A fixture that cannot be opened gives an empty string, not an error here. The tests that then
// search it for an element and replace what they found would end in an out_of_range exception,
// because find returns npos. Many line and character numbers below refer to this file, so a line
// added to it shifts them.
std::string Fixture() {
  std::ifstream file(std::string(VQM_SOURCE_DIR) +
                     "/cli/lsp/testdata/VisQualityPresetDefinition.xml");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The list is made anew for each call, so a test can append options such as a worker timeout
// without touching other tests.
std::vector<std::string> Args() { return VqmTestProcess::FixtureArgs("lsp"); }

// Returns the next published diagnostics, whichever document they belong to. An earlier
// publication that was not taken yet would be returned in place of the one for this text, which is
// why tests take the answer to each change before they open the next document.
Json Open(VqmLspTestClient& client, const std::string& text, int version = 1) {
  client.Notify("textDocument/didOpen",
                {{"textDocument",
                  {{"uri", kUri}, {"languageId", "xml"}, {"version", version}, {"text", text}}}});
  return client.NextNotification("textDocument/publishDiagnostics");
}

// Line and character count from 0, as the protocol has it. The result is the whole parameter
// object of a request; tests add members such as newName or context to it, replace its uri, or
// take only its position.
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

// Expects the answer in its list form, an object with items, and keeps the order in which the
// server offers them.
std::vector<std::string> Labels(const Json& completion) {
  std::vector<std::string> labels;
  for (const Json& item : completion["result"]["items"]) labels.push_back(item["label"]);
  return labels;
}

// A null result, which is the server's answer where it has nothing to say, becomes an empty
// string. A failed substring check then prints a readable mismatch instead of ending in a JSON
// type exception.
std::string HoverText(VqmLspTestClient& client, const Json& where) {
  const Json hover = client.Request("textDocument/hover", where);
  return hover["result"].is_null() ? "" : hover["result"]["contents"]["value"].get<std::string>();
}

// The order of the calls is the subject here: the same hover request is an error before
// initialize, has a null result while the session runs and is an error again after shutdown.
TEST(VqmLspServerTest, GivesTheProtocolsErrorsAndLivesOn) {
  VqmLspTestClient client(Args());
  // The code -32002 is the protocol's "server not initialized". It has to come as a regular
  // response, since the server must still accept the initialize that follows.
  EXPECT_EQ(client.Request("textDocument/hover", At(0, 0))["error"]["code"], -32002);
  const Json initialized = client.Initialize();
  EXPECT_TRUE(initialized["result"]["capabilities"]["hoverProvider"].get<bool>());
  // Kind 1 is full synchronization: a didChange carries the whole new text, not a range. All the
  // changes sent in these tests rely on it.
  EXPECT_EQ(initialized["result"]["capabilities"]["textDocumentSync"]["change"], 1);
  // Three distinct refusals follow: a second initialize is an invalid request (-32600), an unknown
  // method is -32601, and a textDocument that is a number where an object belongs is invalid
  // parameters (-32602).
  EXPECT_EQ(client.Request("initialize", Json::object())["error"]["code"], -32600);
  EXPECT_EQ(client.Request("textDocument/frobnicate", Json::object())["error"]["code"], -32601);
  EXPECT_EQ(client.Request("textDocument/hover", {{"textDocument", 3}})["error"]["code"], -32602);

  // Each bad frame or message gets its error, and the valid requests after it are answered.
  const std::string deep = std::string(20000, '[') + std::string(20000, ']');
  // The first header line has 10 + 9000 = 9010 characters, above the limit of 8192 that the error
  // names. A correct Content-Length and a body of two bytes come after it, so the server also has
  // to get past the rest of the frame to be in step again.
  const std::string longHeader =
      "X-Filler: " + std::string(9000, 'x') + "\r\nContent-Length: 2\r\n\r\n{}";
  // The rows fail at different depths. The first has the right length, 5 bytes, but its body is
  // cut-off JSON; the next two are complete JSON that is no JSON-RPC message, an array and an
  // object without the jsonrpc member. With the length "x" the end of the body is unknown, whether
  // nothing follows or something shaped like a request does. The last nests 20000 arrays where 512
  // levels are allowed.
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
  // All rows run in one session, so a row also starts from whatever state the rows before it left
  // in the server's reader.
  for (const auto& c : kMalformed) {
    SCOPED_TRACE(c.bytes.substr(0, 60));
    client.Write(c.bytes);
    const Json error = client.Next();
    // The id is null because the answer belongs to no request, even in the row whose body contains
    // an id of 1.
    EXPECT_TRUE(error["id"].is_null());
    EXPECT_EQ(error["error"]["code"], c.code);
    EXPECT_THAT(error["error"]["message"].get<std::string>(), HasSubstr(c.message));
    // Several requests in a row show that the reader is in step with the stream again and not just
    // that a single answer got through. No document is open in this test, so a null result is the
    // regular answer to a hover.
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(client.Request("textDocument/hover", At(0, 0))["result"], nullptr);
    }
  }
  EXPECT_EQ(client.Request("shutdown", nullptr)["result"], nullptr);
  // After shutdown the server stays alive to refuse requests with -32600; only the exit
  // notification ends the process.
  EXPECT_EQ(client.Request("textDocument/hover", At(0, 0))["error"]["code"], -32600);
  client.Notify("exit", nullptr);
  // Status 0 depends on the shutdown that came first. The next test leaves it out and gets 1.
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
  // Both names have 15 characters with the "<", so the misspelling moves nothing else in the
  // fixture and all other positions stay valid.
  text.replace(text.find("<DisableParamIf"), 15, "<DisableParamFi");
  const Json published = Open(client, text);
  ASSERT_EQ(published["params"]["diagnostics"].size(), 1u) << published;
  const Json& diagnostic = published["params"]["diagnostics"][0];
  // Severity 1 is an error in the protocol, 2 a warning.
  EXPECT_EQ(diagnostic["severity"], 1);
  // The range covers the "<" and the name but not the attributes: it starts at character 2, behind
  // the indentation, and 2 + 15 gives the end 17, which is exclusive.
  EXPECT_EQ(diagnostic["range"], Json::parse(R"({"start": {"line": 7, "character": 2},
                                                 "end": {"line": 7, "character": 17}})"));
  EXPECT_EQ(diagnostic["code"], "unknown-element");
  EXPECT_THAT(diagnostic["codeDescription"]["href"].get<std::string>(),
              ::testing::EndsWith("lint-rules.md#unknown-element"));
  // The hover on the finding adds its rule's documentation to what it says of the element.
  const std::string hover = HoverText(client, At(7, 5));
  EXPECT_THAT(hover, HasSubstr("**DisableParamFi Key=\"ShadowSize\"**: unknown element"));
  EXPECT_THAT(hover, HasSubstr("#### `unknown-element`"));
  EXPECT_THAT(hover, HasSubstr("Wrong:"));
  EXPECT_THAT(diagnostic["message"].get<std::string>(), HasSubstr("DisableParamFi"));
  EXPECT_THAT(diagnostic["message"].get<std::string>(), HasSubstr("\"DisableParamIf\""));
  // The version lets a client drop diagnostics that belong to a text it has changed since, so it
  // must be the one sent with this text.
  EXPECT_EQ(published["params"]["version"], 1);

  client.Notify("textDocument/didChange", {{"textDocument", {{"uri", kUri}, {"version", 2}}},
                                           {"contentChanges", {{{"text", Fixture()}}}}});
  const Json fixed = client.NextNotification("textDocument/publishDiagnostics");
  EXPECT_EQ(fixed["params"]["version"], 2);
  // An empty array has to be published and cannot be left out: a client keeps showing the old
  // findings until a new list replaces them. The close below publishes an empty list for the same
  // reason.
  EXPECT_EQ(fixed["params"]["diagnostics"], Json::array());

  client.Notify("textDocument/didClose", {{"textDocument", {{"uri", kUri}}}});
  EXPECT_EQ(client.NextNotification("textDocument/publishDiagnostics")["params"]["diagnostics"],
            Json::array());
}

TEST(VqmLspServerTest, DiagnosticsCarryTheLintersNotesAndSituations) {
  // No graphics device given: the linter reads in every situation that the document names.
  VqmLspTestClient client({"lsp"});
  client.Initialize();
  // The second Param repeats the name of the first, and the preset inside the intel section gives
  // a value to B, which is declared nowhere. Each makes one finding, in the order of the document.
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
  // Reads the parent of each process from the Linux /proc file system and keeps those whose parent
  // is pid. The result is a snapshot: a worker started or ended later is not reflected, so the
  // tests call this after the diagnostics have arrived, when the worker that made them is known to
  // exist.
  std::vector<pid_t> workers;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    // Entries without a readable stat, and processes that end during the scan, are passed over.
    // The search is for the last parenthesis because a process name may itself contain spaces and
    // parentheses.
    if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) continue;
    // After the name in parentheses: state, then the parent's id.
    std::istringstream rest(line.substr(line.rfind(')') + 1));
    std::string state;
    pid_t parent = 0;
    // The name of the entry becomes a number only after its parent matched, so entries of /proc
    // that are no process ids do not reach stoi, which would throw on them.
    if (rest >> state >> parent && parent == pid)
      workers.push_back(std::stoi(entry.path().filename()));
  }
  return workers;
}

// The change replaces the whole text. Like Open it takes the next published diagnostics, whatever
// document and version they are for, so it is of use only when no other reading is still to be
// published.
Json Change(VqmLspTestClient& client, const std::string& uri, const std::string& text,
            int version) {
  client.Notify("textDocument/didChange", {{"textDocument", {{"uri", uri}, {"version", version}}},
                                           {"contentChanges", {{{"text", text}}}}});
  return client.NextNotification("textDocument/publishDiagnostics");
}

// A worker that stops answering holds up no other document, and a worker that is killed makes a
// diagnostic that says the reading failed; the next change reads the document again.
TEST(VqmLspServerTest, AFailedReadingIsNoCleanDocument) {
  // The stopped worker is killed, whatever the load of the machine, long before its timeout.
  std::vector<std::string> args = Args();
  args.push_back("--worker-timeout=3600000");
  VqmLspTestClient client(args);
  client.Initialize();
  std::string broken = Fixture();
  broken.replace(broken.find("<DisableParamIf"), 15, "<DisableParamFi");
  ASSERT_EQ(Open(client, broken)["params"]["diagnostics"].size(), 1u);
  // The worker outlives its reading, so exactly one is found here although the diagnostics are
  // already out. The next reading of the document goes to this process, which is what makes
  // stopping it effective.
  const std::vector<pid_t> workers = WorkersOf(client.GetPid());
  ASSERT_EQ(workers.size(), 1u);
  // The worker stops: the next reading of the document waits for it.
  kill(workers[0], SIGSTOP);
  // Sent without waiting, unlike Change: the stopped worker cannot finish this reading, so waiting
  // for its diagnostics would block the test.
  client.Notify("textDocument/didChange", {{"textDocument", {{"uri", kUri}, {"version", 2}}},
                                           {"contentChanges", {{{"text", Fixture()}}}}});
  // Meanwhile another document is read by another worker, and its questions answered.
  const std::string other = "file:///defs/other/VisQualityPresetDefinition.xml";
  client.Notify("textDocument/didOpen",
                {{"textDocument",
                  {{"uri", other}, {"languageId", "xml"}, {"version", 1}, {"text", broken}}}});
  const Json published = client.NextNotification("textDocument/publishDiagnostics");
  // The first publication after the change is that of the other document, although its text was
  // sent later. Were the readings done strictly one after the other, nothing would arrive here.
  EXPECT_EQ(published["params"]["uri"], other);
  EXPECT_EQ(published["params"]["diagnostics"].size(), 1u);
  Json where = Where(broken, 2, "ShadowMode", 2);
  where["textDocument"]["uri"] = other;
  EXPECT_THAT(HoverText(client, where), HasSubstr("Enum parameter"));

  // The stopped worker is killed: its reading failed, and says so on the first line.
  kill(workers[0], SIGKILL);
  const Json failed = client.NextNotification("textDocument/publishDiagnostics");
  EXPECT_EQ(failed["params"]["uri"], kUri);
  // The failure is published for version 2, the text whose reading was lost, so a client does not
  // mistake the empty findings of a failed reading for a clean text.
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

// Sends a request without waiting for its response.
void Send(VqmLspTestClient& client, int id, const std::string& method, const Json& params) {
  client.Write(VqmLspMessageReader::Frame(
      Json({{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}}).dump()));
}

// The response to the request id, passing over what comes before it.
Json Response(VqmLspTestClient& client, int id) {
  // A message with the right id but also a method is a request from the server and not a response,
  // so it is passed over. Messages passed over are not kept for later calls. When Next gives null
  // the loop ends and the caller gets null, so a missing response shows up as a failed check.
  for (Json message = client.Next(); !message.is_null(); message = client.Next()) {
    if (message.contains("id") && message["id"] == id && !message.contains("method")) {
      return message;
    }
  }
  return nullptr;
}

// The answers about a document come from the report of how the library read it, which the worker
// keeps until the first request asks for it: whatever happened between the reading and the
// request, the answers are those of the text at the request.
TEST(VqmLspServerTest, AnswersTheTextOfTheRequestWhereverItsReportComesFrom) {
  // The first text lacks the value Hard and is otherwise the same, with the same line numbers. An
  // answer made from an outdated report therefore differs visibly from one made from the current
  // text.
  std::string first = Fixture();
  first.replace(first.find("Off;Hard;Soft"), 13, "Off;Soft");
  const std::string text = Fixture();
  // Collects the complete results of four requests, two hovers, the outline and a completion, so
  // that the cases below are compared with everything the server said and not with excerpts. The
  // positions are those of text, which has to be the document's content when this is called.
  const auto answers = [&text](VqmLspTestClient& client) {
    Json results = Json::array();
    for (const auto& [method, where] :
         {std::make_pair("textDocument/hover", Where(text, 2, "ShadowMode", 2)),
          std::make_pair("textDocument/hover", Where(text, 6, "High", 2)),
          std::make_pair("textDocument/documentSymbol", Json{{"textDocument", {{"uri", kUri}}}}),
          std::make_pair("textDocument/completion", Where(text, 5, "\"Off", 1))}) {
      results.push_back(client.Request(method, where)["result"]);
    }
    return results;
  };
  // The reference answers come from a session of their own, whose server is gone at the end of the
  // inner block, before the cases start theirs.
  Json expected;
  {
    // The plain way: the diagnostics, then the requests ask the worker for its report.
    VqmLspTestClient client(Args());
    client.Initialize();
    Open(client, text);
    expected = answers(client);
    // Checks one reference answer against known words. Without it, cases that all gave the same
    // useless answers would compare as equal.
    EXPECT_THAT(expected[0]["contents"]["value"].get<std::string>(),
                HasSubstr("values: `Off` (Off) `Hard` (Hard) `Soft` (Soft)"));
  }
  static const char* const kCases[] = {"while the reading runs", "after a change",
                                       "after the worker was killed",
                                       "after its worker read another document"};
  for (const std::string c : kCases) {
    SCOPED_TRACE(c);
    VqmLspTestClient client(Args());
    client.Initialize();
    if (c == "while the reading runs") {
      // Opened without waiting for the diagnostics, so the first hover can reach the server while
      // the text is still being read.
      client.Notify("textDocument/didOpen",
                    {{"textDocument",
                      {{"uri", kUri}, {"languageId", "xml"}, {"version", 1}, {"text", text}}}});
    } else if (c == "after a change") {
      Open(client, first);
      // This hover makes the server fetch the report of the first text, so that there is an older
      // report that could wrongly be used after the change.
      EXPECT_THAT(HoverText(client, Where(first, 2, "ShadowMode", 2)),
                  HasSubstr("values: `Off` (Off) `Soft` (Soft)"));
      Change(client, kUri, text, 2);
    } else if (c == "after the worker was killed") {
      Open(client, text);
      const std::vector<pid_t> workers = WorkersOf(client.GetPid());
      ASSERT_EQ(workers.size(), 1u);
      // The diagnostics were already published, but the report had not been asked for and dies
      // with the worker. The answers then need a new reading of the text.
      kill(workers[0], SIGKILL);
    } else {
      Open(client, text);
      client.Notify("textDocument/didOpen",
                    {{"textDocument",
                      {{"uri", "file:///other/VisQualityPresetDefinition.xml"},
                       {"languageId", "xml"},
                       {"version", 1},
                       {"text", first}}}});
      client.NextNotification("textDocument/publishDiagnostics");
      // One worker in all: the second reading added no process, so the report of the first
      // document cannot be waiting in a worker of its own.
      EXPECT_EQ(WorkersOf(client.GetPid()).size(), 1u);
    }
    EXPECT_EQ(answers(client), expected);
  }
}

// Whether the process pid is gone within a while far shorter than the worker's timeout.
bool Ends(pid_t pid) {
  // Signal 0 sends nothing and only tests whether the process exists. The wait is at most 400
  // times 50 ms, about 20 seconds, and ends as soon as the process is gone. An ended process that
  // its parent has not waited for still counts as existing, so the server has to collect its
  // workers too.
  for (int i = 0; i < 400 && kill(pid, 0) == 0; ++i) usleep(50000);
  return kill(pid, 0) != 0;
}

// A reading that a newer change or the document's closing makes useless is stopped at once: its
// worker, however stuck, holds no reading slot until the timeout. A shutdown while it is stuck
// waits for its time limit. Whatever stopped it, the worker's folder, holding the text, is gone
// once the server has ended.
TEST(VqmLspServerTest, StopsTheReadingOfATextNoOneWaitsFor) {
  std::string broken = Fixture();
  broken.replace(broken.find("<DisableParamIf"), 15, "<DisableParamFi");
  // The three rounds share their beginning, a worker stopped in the middle of a reading that a
  // request waits for, and differ in what makes that reading useless or ends it.
  for (const std::string c : {"changed", "closed", "shut down"}) {
    SCOPED_TRACE(c);
    // Made before the server starts and destroyed after the client, since locals go in reverse
    // order. The folder is thus in place for the whole life of the server.
    const VqmTestTemporaryDirectory temporary;
    std::vector<std::string> args = Args();
    // In this round nothing replaces or cancels the stuck reading, so the shutdown is held up
    // until the time limit. The short limit keeps that wait short.
    if (c == "shut down") args.push_back("--worker-timeout=1000");
    VqmLspTestClient client(args);
    client.Initialize();
    Open(client, Fixture());
    const std::vector<pid_t> workers = WorkersOf(client.GetPid());
    ASSERT_EQ(workers.size(), 1u);
    // A request starts the reading of the change at once, in the stopped worker.
    kill(workers[0], SIGSTOP);
    client.Notify("textDocument/didChange", {{"textDocument", {{"uri", kUri}, {"version", 2}}},
                                             {"contentChanges", {{{"text", broken}}}}});
    // Sent without waiting because the worker that has to answer is stopped. The id 900 is used
    // below to find the response, once the test has released the request in one way or another.
    Send(client, 900, "textDocument/hover", Where(broken, 7, "DisableParamFi", 2));
    if (c == "closed") {
      // The request is answered as for a document that is not open.
      client.Notify("textDocument/didClose", {{"textDocument", {{"uri", kUri}}}});
      EXPECT_EQ(Response(client, 900)["result"], nullptr);
    } else if (c == "changed") {
      // The request is answered from the newest text, read by another worker.
      client.Notify("textDocument/didChange", {{"textDocument", {{"uri", kUri}, {"version", 3}}},
                                               {"contentChanges", {{{"text", Fixture()}}}}});
      const Json published = client.NextNotification("textDocument/publishDiagnostics");
      // The next publication is already that of version 3. The reading of version 2 was stopped
      // and gives neither diagnostics nor a failure in between.
      EXPECT_EQ(published["params"]["version"], 3);
      EXPECT_EQ(published["params"]["diagnostics"], Json::array());
      // The position was computed in the misspelled text but is answered from the corrected one.
      // It still hits the element's name, because both spellings have the same length.
      EXPECT_THAT(Response(client, 900)["result"]["contents"]["value"].get<std::string>(),
                  HasSubstr("**DisableParamIf Key=\"ShadowSize\"**: applied"));
    }
    EXPECT_EQ(client.Request("shutdown", nullptr)["result"], nullptr);
    // The worker is still stopped by SIGSTOP and cannot end by itself, so its end proves that the
    // server killed it.
    EXPECT_TRUE(Ends(workers[0]));
    client.Notify("exit", nullptr);
    EXPECT_EQ(client.Wait(), 0);
    // Checked only after the server has ended, in each of the rounds, so that a folder left behind
    // by any of the ways to stop a reading is found.
    EXPECT_THAT(temporary.Left(), IsEmpty());
  }
}

// A client may kill the server right after "exit": the workers, and the folders that hold the
// documents' texts, are gone once the shutdown is answered.
TEST(VqmLspServerTest, TheShutdownsAnswerComesAfterTheWorkersEnded) {
  const VqmTestTemporaryDirectory temporary;
  VqmLspTestClient client(Args());
  client.Initialize();
  Open(client, Fixture());
  const std::vector<pid_t> workers = WorkersOf(client.GetPid());
  ASSERT_EQ(workers.size(), 1u);
  // Shows that the worker's folder is really made below the temporary directory. Without this, the
  // empty listing after the shutdown would prove nothing.
  EXPECT_THAT(temporary.Left(), Not(IsEmpty()));
  EXPECT_EQ(client.Request("shutdown", nullptr)["result"], nullptr);
  // Checked directly after the answer, with no waiting: the deletion must be finished before the
  // server replies, because a client may kill it from then on.
  EXPECT_THAT(temporary.Left(), IsEmpty());
  EXPECT_TRUE(Ends(workers[0]));
  client.Notify("exit", nullptr);
  EXPECT_EQ(client.Wait(), 0);
}

TEST(VqmLspServerTest, LintsUnderTheConfigurationFoundBesideTheFile) {
  std::string made = (std::filesystem::temp_directory_path() / "vqm-lsp-XXXXXX").string();
  // mkdtemp writes the final name over the six X in the string's own buffer, so made holds the
  // real path only after this call.
  ASSERT_NE(mkdtemp(made.data()), nullptr);
  const std::filesystem::path root = made;
  std::filesystem::create_directories(root / ".git");
  std::filesystem::create_directories(root / "my defs" / "static");
  // This configuration lies two folders above the definition file. The file itself is never
  // written; its uri alone tells the server where to look.
  std::ofstream(root / "vqm-lint.json") << R"({"severity": {"unknown-element": "warning"}})";
  // The uri's space is percent-encoded.
  const std::string uri =
      "file://" + root.string() + "/my%20defs/static/VisQualityPresetDefinition.xml";
  std::string broken = Fixture();
  broken.replace(broken.find("<DisableParamIf"), 15, "<DisableParamFi");
  VqmLspTestClient client(Args());
  client.Initialize();
  client.Notify(
      "textDocument/didOpen",
      {{"textDocument", {{"uri", uri}, {"languageId", "xml"}, {"version", 1}, {"text", broken}}}});
  const Json published = client.NextNotification("textDocument/publishDiagnostics");
  ASSERT_EQ(published["params"]["diagnostics"].size(), 1u) << published;
  EXPECT_EQ(published["params"]["diagnostics"][0]["code"], "unknown-element");
  // Severity 2 instead of the 1 that the same misspelling has without a configuration shows that
  // the file in the outer folder was found and used.
  EXPECT_EQ(published["params"]["diagnostics"][0]["severity"], 2) << "a warning, as configured";

  // A second configuration, nearer to the document, takes the place of the outer one. Its rule
  // name is misspelled, and the document then gets one diagnostic that names the configuration
  // file and the unknown rule, in place of the findings about its elements.
  std::ofstream(root / "my defs" / "vqm-lint.json") << R"({"ignore": ["unknown-elemnt"]})";
  const Json refused = Change(client, uri, broken, 2);
  ASSERT_EQ(refused["params"]["diagnostics"].size(), 1u) << refused;
  EXPECT_THAT(refused["params"]["diagnostics"][0]["message"].get<std::string>(),
              HasSubstr("configuration " + (root / "my defs" / "vqm-lint.json").string() +
                        ": \"ignore\": unknown rule \"unknown-elemnt\""));

  // The same file is corrected while the server runs. The next change already follows it, so the
  // configuration is read again for a later reading and not just once for a session.
  std::ofstream(root / "my defs" / "vqm-lint.json") << R"({"ignore": ["unknown-element"]})";
  EXPECT_EQ(Change(client, uri, broken, 3)["params"]["diagnostics"], Json::array());
  std::filesystem::remove_all(root);
}

// A session written at once, as a script would: the outline is answered before "shutdown", and
// "exit" is read after it.
TEST(VqmLspServerTest, AShutdownWaitsForTheRequestsBeforeIt) {
  VqmLspTestClient client(Args());
  client.Initialize();
  const Json messages[] = {
      {{"jsonrpc", "2.0"},
       {"method", "textDocument/didOpen"},
       {"params",
        {{"textDocument",
          {{"uri", kUri}, {"languageId", "xml"}, {"version", 1}, {"text", Fixture()}}}}}},
      {{"jsonrpc", "2.0"},
       {"id", 100},
       {"method", "textDocument/documentSymbol"},
       {"params", {{"textDocument", {{"uri", kUri}}}}}},
      {{"jsonrpc", "2.0"}, {"id", 101}, {"method", "shutdown"}},
      {{"jsonrpc", "2.0"}, {"method", "exit"}},
  };
  // All four messages go out in a single write, so the server can have the shutdown and the exit
  // in its input before it has read the document. The answers must still come in order.
  std::string bytes;
  for (const Json& message : messages) bytes += VqmLspMessageReader::Frame(message.dump());
  client.Write(bytes);
  // Diagnostics may be published before or between the responses. Messages with a method are
  // therefore skipped, and the first one without has to be the outline, id 100, not the shutdown,
  // id 101.
  Json symbols = client.Next();
  while (symbols.contains("method")) symbols = client.Next();
  EXPECT_EQ(symbols["id"], 100);
  EXPECT_FALSE(symbols["result"].empty()) << symbols;
  Json shutdown = client.Next();
  while (shutdown.contains("method")) shutdown = client.Next();
  EXPECT_EQ(shutdown["id"], 101);
  // Status 0 means that the exit was handled after the shutdown, although both were waiting in the
  // input together.
  EXPECT_EQ(client.Wait(), 0);
}

TEST(VqmLspServerTest, HoversWithWhatTheLibraryMadeOfTheDocument) {
  VqmLspTestClient client(Args());
  client.Initialize();
  std::string text = Fixture();
  text.insert(text.find("</QualityDefinitions>"),
              "  <HideParam Name=\"ShadowSize\" EnvVar=\" VQM_LOOK = 1\"/>\n"
              "  <HideParam Name=\"ShadowSize\" EnvVar=\"!VQM_LOOK\"/>\n");
  Open(client, text);
  // A row names a line, a text on it, how far into that text the cursor is, and one part of the
  // expected hover. The offset 2 behind a quote lands after the first letter of the value. Several
  // rows ask at the same place to check different parts of the same answer.
  static const struct {
    long line;
    const char* at;
    long offset;
    const char* says;
  } kCases[] = {
      // Values: of an enumeration, given to a preset, compared, forced.
      {5, "\"Off", 2, "**Off**: value 1 of 3 of the enumeration `ShadowMode`, shown as \"Off\""},
      {7, "=Off", 2, "**Off**: value 1 of 3 of the enumeration `ShadowMode`"},
      {11, "Hard", 1, "**Hard**: value 2 of 3"},
      {11, "Hard", 1, "Enum parameter of the group `Shadows`"},
      // An environment test, and what the reading made of its element.
      {12, "VQM_LOOK", 1,
       "holds when the environment variable `VQM_LOOK` is set to `1` (compared with case)"},
      {12, "VQM_LOOK", 1, "the element is skipped"},
      {13, "VQM_LOOK", 1, "holds when the environment variable `VQM_LOOK` is not set"},
      {13, "VQM_LOOK", 1, "the element is applied"},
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
  // The first character of the document is no place the server has something to say about;
  // HoverText turns its null result into the empty string.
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
    // What is not valid there.
    std::vector<std::string> refused;
  } kCases[] = {
      {12, "<Hid", 4, {"HideParam", "HideParamIf", "Param"}, {}},
      {13,
       "Mode=\"",
       6,
       {"Disable", "DisableIfNotActivated", "HideAndStretch", "HideIfNotActivated"},
       {}},
      {13, "Name=\"Sh", 8, {"ShadowMode", "ShadowSize"}, {}},
      {14, "ShadowMode=\"", 12, {"Off", "Hard", "Soft"}, {}},
      {14, "\" />", 2, {"ShadowSize", "BasePreset", "RenderMode", "EnvVar"}, {}},
      // A group is declared by ParamGroup, not by a Param's type.
      {2, "Type=\"Enum", 7, {"Bool", "Enum", "Percent"}, {"Group"}},
      // The presets defined before, not the preset itself nor later ones.
      {6, "BasePreset=\"Low", 13, {"Low"}, {"High", "Ultra", "Medium"}},
      {7, "=Off", 2, {"Off", "Hard", "Soft"}, {}},
      {8, "intel", 1, {"amd", "nvidia", "intel"}, {}},
      // The render modes of the tools that read this file.
      {11, "Dynamic", 1, {"Static", "Dynamic", "VR"}, {"GIStatic"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.at);
    const Json completion =
        client.Request("textDocument/completion", Where(text, c.line, c.at, c.offset));
    // More may be offered than a row lists, so an addition to the format does not break it. What
    // must not be offered therefore needs the separate list checked below.
    EXPECT_THAT(Labels(completion), IsSupersetOf(c.offered));
    for (const std::string& refused : c.refused) {
      EXPECT_THAT(Labels(completion), ::testing::Not(::testing::Contains(refused)));
    }
  }
  // Documentation in Markdown: an element's, a parameter's effective definition.
  const Json elements =
      client.Request("textDocument/completion", Where(text, 12, "<Hid", 4))["result"]["items"];
  EXPECT_EQ(elements[0]["documentation"]["kind"], "markdown");
  const Json names =
      client.Request("textDocument/completion", Where(text, 13, "Name=\"Sh", 8))["result"]["items"];
  // ShadowMode and ShadowSize both match what is typed. The documentation of the first item is
  // that of the enumeration, so ShadowMode has to come first.
  EXPECT_THAT(names[0]["documentation"]["value"].get<std::string>(),
              HasSubstr("Enum parameter of the group `Shadows`"));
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
  // Flattens the tree to a list with children indented by two blanks, so that nesting and order
  // are compared in a single check. Deeper levels would not show up in it.
  for (const Json& symbol : symbols["result"]) {
    outline.push_back(symbol["name"]);
    for (const Json& child : symbol["children"])
      outline.push_back("  " + child["name"].get<std::string>());
  }
  EXPECT_EQ(outline, (std::vector<std::string>{"Shadows", "  ShadowMode", "  ShadowSize", "Low",
                                               "High", "GPUVendors intel", "  Ultra"}));

  // An element that the reader reports twice (applied, then a warning) is listed once.
  client.Notify("textDocument/didChange",
                {{"textDocument", {{"uri", kUri}, {"version", 2}}},
                 {"contentChanges",
                  {{{"text",
                     "<QualityDefinitions><ParamGroup Name=\"G\"/><ParamGroup Name=\"G\">"
                     "<Param Name=\"P\" Type=\"Bool\"/></ParamGroup></QualityDefinitions>"}}}}});
  const Json again =
      client.Request("textDocument/documentSymbol", {{"textDocument", {{"uri", kUri}}}});
  ASSERT_EQ(again["result"].size(), 2u) << again;
  // Two groups of the same name stay two entries. The empty one keeps an empty list of children
  // and does not take over the Param of the second.
  EXPECT_EQ(again["result"][0]["children"], Json::array());
  ASSERT_EQ(again["result"][1]["children"].size(), 1u) << again;
  EXPECT_EQ(again["result"][1]["children"][0]["name"], "P");
  EXPECT_EQ(again["result"][1]["children"][0]["children"], Json::array());
}

// The protocol's character of the byte offset in line: UTF-16 code units, two for a character
// of four UTF-8 bytes.
long Utf16(const std::string& line, std::size_t offset) {
  // Continuation bytes, 10xxxxxx in binary, count nothing, so a character is counted at its first
  // byte: 2 from 0xF0 on, else 1. For C3 A4 that gives 1, for E2 82 AC also 1, and for F0 9F 98 80
  // it gives 2. The offset has to lie within the line and should be the start of a character.
  long units = 0;
  for (std::size_t i = 0; i < offset; ++i) {
    const auto byte = static_cast<unsigned char>(line[i]);
    if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;
  }
  return units;
}

// A range within a single line; the end is exclusive, as in the protocol.
Json Span(long line, long start, long end) {
  return {{"start", {{"line", line}, {"character", start}}},
          {"end", {{"line", line}, {"character", end}}}};
}

TEST(VqmLspServerTest, PositionsCountUtf16UnitsAfterAnyText) {
  VqmLspTestClient client(Args());
  client.Initialize();
  // Two-, three- and four-byte characters before, inside and after the ranges; line ends of
  // every kind before the line.
  // The last cases put a comment of many characters before the elements on their line.
  static const struct {
    // The character is put before, inside and after the names on the line, and before is how many
    // of them fill a comment in front. With 5000 three-byte characters the group starts at byte
    // 15007 but at unit 5007; with 3000 four-byte ones at byte 12007 and unit 6007. A count of
    // bytes or of characters would miss the expected ranges by far.
    const char* character;
    const char* lineEnd;
    std::size_t before;
  } kCases[] = {{"\xC3\xA4", "\n", 0},
                {"\xE2\x82\xAC", "\r\n", 0},
                {"\xF0\x9F\x98\x80", "\r", 0},
                {"\xE2\x82\xAC", "\n", 5000},
                {"\xF0\x9F\x98\x80", "\n", 3000}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.character) + " " + std::to_string(c.before));
    const std::string x = c.character;
    const std::string name = x + "A" + x;
    std::string comment;
    for (std::size_t i = 0; i < c.before; ++i) comment += x;
    const std::string line = (c.before ? "<!--" + comment + "-->" : "") +
                             "<ParamGroup Name=\"Qualit" + x + "t\"><Param Name=\"" + name +
                             "\" Type=\"Bool\"/><Parm/><HideParam Name=\"" + name + "\"/><!--" + x +
                             "--></ParamGroup>";
    const std::string text = "<QualityDefinitions>" + std::string(c.lineEnd) + line + c.lineEnd +
                             "</QualityDefinitions>" + c.lineEnd;
    auto at = [&](const std::string& what, std::size_t skip = 0) {
      return Utf16(line, line.find(what) + skip);
    };
    // The first occurrence is the declaration, the last the use in HideParam. The comment before
    // the elements cannot match, since it lacks the A that is in the name.
    const long declared = at(name);
    const long used = Utf16(line, line.rfind(name));
    const long width = Utf16(name, name.size());

    const Json published = Open(client, text);
    ASSERT_EQ(published["params"]["diagnostics"].size(), 1u) << published;
    // The misspelled element is the only finding. Its range is the "<" and four letters, 5 units.
    EXPECT_EQ(published["params"]["diagnostics"][0]["range"],
              Span(1, at("<Parm/>"), at("<Parm/>", 5)));

    const Json symbols =
        client.Request("textDocument/documentSymbol", {{"textDocument", {{"uri", kUri}}}});
    ASSERT_EQ(symbols["result"].size(), 1u) << symbols;
    const Json& group = symbols["result"][0];
    EXPECT_EQ(group["range"], Span(1, at("<ParamGroup"), Utf16(line, line.size())));
    ASSERT_EQ(group["children"].size(), 1u) << symbols;
    EXPECT_EQ(group["children"][0]["name"], name);
    // The blank in the search text keeps it from matching ParamGroup, which comes earlier on the
    // line. The 5 units are the element's name without the blank.
    EXPECT_EQ(group["children"][0]["selectionRange"], Span(1, at("Param "), at("Param ", 5)));

    // The last position inside the name. With the four-byte character the name is 2 + 1 + 2 = 5
    // units wide, so used + 4 falls between the two halves of its last character, and the server
    // must still recognize the name there.
    const Json definition = client.Request("textDocument/definition", At(1, used + width - 1));
    ASSERT_EQ(definition["result"].size(), 1u) << definition;
    EXPECT_EQ(definition["result"][0]["range"], Span(1, at("Param "), at("Param ", 5)));
    const Json hover = client.Request("textDocument/hover", At(1, used));
    EXPECT_EQ(hover["result"]["range"], Span(1, used, used + width));
    EXPECT_THAT(hover["result"]["contents"]["value"].get<std::string>(),
                HasSubstr("of the group `Qualit" + x + "t`"));
    // Counted back from the name: a quote, an equals sign, Name and a blank take 7 units, so the
    // element name Param lies from declared - 12 to declared - 7. The cursor at declared - 8 is
    // before its last letter, and the edit has to replace the whole word, not just the part before
    // the cursor.
    const Json completion = client.Request("textDocument/completion", At(1, declared - 8));
    ASSERT_FALSE(completion["result"]["items"].empty()) << completion;
    EXPECT_EQ(completion["result"]["items"][0]["textEdit"]["range"],
              Span(1, declared - 12, declared - 7));
    // The close publishes an empty list, which is taken here so that the Open of the next round
    // does not get it as its own.
    client.Notify("textDocument/didClose", {{"textDocument", {{"uri", kUri}}}});
    client.NextNotification("textDocument/publishDiagnostics");
  }
}

// The byte offset of a protocol position (UTF-16 units) in text.
std::size_t OffsetOf(const std::string& text, const Json& position) {
  // The counterpart of Utf16, for applying edits. Lines are separated at line feeds only, so the
  // texts given to it must use them. The first byte tells a character's length, and one of four
  // bytes uses up a second unit: with such a character followed by A, character 3 is byte offset
  // 5.
  std::size_t offset = 0;
  for (long line = position["line"]; line > 0; --line) offset = text.find('\n', offset) + 1;
  for (long units = position["character"]; units > 0; --units) {
    const auto lead = static_cast<unsigned char>(text[offset]);
    const std::size_t bytes = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    offset += bytes;
    if (bytes == 4) --units;
  }
  return offset;
}

// The text with the protocol's text edits applied.
std::string Apply(std::string text, const Json& edits) {
  // Edits refer to the text before any of them, so they are applied from the last to the first: a
  // replacement changes offsets only behind its start, and the ones still to come lie before it.
  // That also allows the end of a range to be computed in the partly edited text. The edits must
  // not overlap.
  std::vector<std::pair<std::size_t, Json>> sorted;
  for (const Json& edit : edits) sorted.emplace_back(OffsetOf(text, edit["range"]["start"]), edit);
  std::sort(sorted.begin(), sorted.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [start, edit] : sorted) {
    text.replace(start, OffsetOf(text, edit["range"]["end"]) - start,
                 edit["newText"].get<std::string>());
  }
  return text;
}

// Picks the edits for kUri out of a workspace edit, as renames and quick fixes give it. Formatting
// answers with a bare list of edits, which goes to Apply directly.
std::string Edited(const std::string& text, const Json& workspaceEdit) {
  return Apply(text, workspaceEdit["changes"][kUri]);
}

// What "vqm show --json" says of text as the definition file of the render mode.
std::string Show(const std::string& text, const std::string& mode, const std::string& app = "") {
  // The process id and a running number give each call a folder of its own, so several calls in
  // one comparison, or tests run in parallel, do not read each other's file.
  static int count = 0;
  const std::string folder =
      ::testing::TempDir() + "vqm-lsp-" + std::to_string(getpid()) + "-" + std::to_string(++count);
  // The file name depends on the render mode: gi looks for a definition file of another name than
  // the other modes.
  const std::string file =
      mode == "gi" ? "VisQualityGIPresetDefinition.xml" : "VisQualityPresetDefinition.xml";
  EXPECT_EQ(mkdir(folder.c_str(), 0700), 0);
  std::ofstream(folder + "/" + file) << text;
  // The graphics device is given on the command line, so the output does not depend on the machine
  // that runs the test.
  std::vector<std::string> args = {
      "show",       "--json",      "--graphic-path",  folder, "--mode", mode,
      "--gpu-name", "Test Device", "--gpu-vendor-id", "0"};
  if (!app.empty()) args.insert(args.end(), {"--app", app});
  const VqmTestProcess::Result shown = VqmTestProcess::Run(args);
  // The file goes first because rmdir removes only an empty folder. Both are gone before the
  // status is checked.
  std::remove((folder + "/" + file).c_str());
  rmdir(folder.c_str());
  EXPECT_EQ(shown.status, 0) << shown.err;
  return shown.out;
}

// Keeps the order of the answer and any repetition, so a line that names something twice appears
// twice in the result.
std::vector<long> Lines(const Json& locations, const char* range = "range") {
  std::vector<long> lines;
  for (const Json& location : locations) lines.push_back(location[range]["start"]["line"]);
  return lines;
}

const char kNamed[] =
    "<QualityDefinitions>\n"
    "  <Param Name=\"Qualit\xC3\xA4t\" Type=\"Bool\"/>\n"
    "  <Param Name=\"Size\" Type=\"Int\" Range=\"0-8\"/>\n"
    "  <PresetDef Name=\"Low\" Qualit\xC3\xA4t=\"true\" Size=\"1\"/>\n"
    "  <PresetDef Name=\"High\" BasePreset=\"Low\" Qualit\xC3\xA4t=\"false\"/>\n"
    "  <PresetDef Name=\"Ultra\" RenderMode=\"VR\" BasePreset=\"High\" Qualit\xC3\xA4t=\"true\"/>\n"
    "  <DisableParamIf Key=\"Size;Qualit\xC3\xA4t\" Condition=\"Qualit\xC3\xA4t=false\"/>\n"
    "  <AppOverride Name=\"Review\">\n"
    "    <PresetDef Name=\"Low\" Size=\"2\"/>\n"
    "    <PresetDef Name=\"High\" BasePreset=\"Low\"/>\n"
    "  </AppOverride>\n"
    "  <DisablePreset Name=\"Low\"/>\n"
    "  <ForceParamValue Name=\"Qualit\xC3\xA4t\" Value=\"true\"/>\n"
    "</QualityDefinitions>\n";

TEST(VqmLspServerTest, FindsEveryPlaceThatNamesAParameterOrAPreset) {
  VqmLspTestClient client(Args());
  client.Initialize();
  const std::string text = kNamed;
  Open(client, text);
  static const struct {
    long line;
    const char* at;
    long offset;
    std::vector<long> lines;
  } kCases[] = {
      // A parameter, from its declaration or a use; not the VR preset, which the static
      // render mode does not read.
      {1, "Qualit", 7, {1, 3, 4, 6, 6, 12}},
      {6, "=false", -2, {1, 3, 4, 6, 6, 12}},
      // The base preset Low, and the override's own, which its BasePreset names.
      {3, "Low", 1, {3, 4, 11}},
      {11, "Low", 0, {3, 4, 11}},
      {9, "\"Low", 2, {8, 9}},
      {2, "Int", 1, {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.line) + " " + c.at);
    const Json where = Where(text, c.line, c.at, c.offset);
    // References and highlights have to agree for each row, in the same order.
    EXPECT_EQ(Lines(client.Request("textDocument/references", where)["result"]), c.lines);
    EXPECT_EQ(Lines(client.Request("textDocument/documentHighlight", where)["result"]), c.lines);
  }
  // From a BasePreset to the preset it takes, in the same override and render mode; from a
  // declaration to the other declarations of its preset, not to itself.
  static const struct {
    long line;
    const char* at;
    std::vector<long> lines;
  } kDefinitions[] = {
      {4, "\"Low", {3}},  {5, "\"High", {4}}, {9, "\"Low", {8}},
      {11, "\"Low", {3}}, {3, "\"Low", {}},
  };
  for (const auto& c : kDefinitions) {
    SCOPED_TRACE(std::to_string(c.line) + " " + c.at);
    EXPECT_EQ(
        Lines(client.Request("textDocument/definition", Where(text, c.line, c.at, 2))["result"]),
        c.lines);
  }
  // The presets offered to a BasePreset in an override: its own and the base ones before it,
  // once each (the VR one is not read in this render mode).
  EXPECT_THAT(Labels(client.Request("textDocument/completion", Where(text, 9, "\"Low", 1))),
              ::testing::UnorderedElementsAre("Low", "High"));

  // With the declaration left out, the list 3, 4, 11 from above becomes 4, 11.
  Json without = Where(text, 3, "Low", 1);
  without["context"] = {{"includeDeclaration", false}};
  EXPECT_EQ(Lines(client.Request("textDocument/references", without)["result"]),
            (std::vector<long>{4, 11}));
  const Json highlights =
      client.Request("textDocument/documentHighlight", Where(text, 1, "Qualit", 1))["result"];
  EXPECT_EQ(highlights[0]["kind"], 3);
  EXPECT_EQ(highlights[1]["kind"], 2);
  // The range counts the two-byte character as one unit.
  EXPECT_EQ(highlights[1]["range"], Span(3, 24, 32));
}

TEST(VqmLspServerTest, RenamesAcrossTheFileSoThatItReadsAsBefore) {
  VqmLspTestClient client(Args());
  client.Initialize();
  const std::string text = kNamed;
  Open(client, text);
  auto rename = [&](long line, const char* at, long offset, const std::string& name) {
    Json params = Where(text, line, at, offset);
    params["newName"] = name;
    return client.Request("textDocument/rename", params);
  };
  // Makes the expected text by plain search and replace. The search goes on behind the inserted
  // text, so a replacement that contains the searched text is not replaced again.
  auto replaced = [](std::string s, const std::string& from, const std::string& to) {
    for (std::size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size()) {
      s.replace(at, from.size(), to);
    }
    return s;
  };

  const Json prepared = client.Request("textDocument/prepareRename", Where(text, 6, "Qualit", 3));
  // The name in the Key begins behind 2 blanks, the element's 15 characters, a blank, the 5
  // characters that open the value, and "Size;": 2 + 15 + 1 + 5 + 5 = 28. Its 8 units end at 36.
  EXPECT_EQ(prepared["result"]["range"], Span(6, 28, 36));
  EXPECT_EQ(prepared["result"]["placeholder"], "Qualit\xC3\xA4t");
  // The name of an element is nothing that can be renamed, and the answer is a null result, not an
  // error.
  EXPECT_TRUE(
      client.Request("textDocument/prepareRename", Where(text, 2, "Param", 1))["result"].is_null());

  // Every mention, the VR preset's too; each render mode and the override read the renamed file
  // as they read the old one, with the new name.
  const std::string parameter = Edited(text, rename(1, "Qualit", 1, "G\xC3\xBCte")["result"]);
  EXPECT_EQ(parameter, replaced(text, "Qualit\xC3\xA4t", "G\xC3\xBCte"));
  const std::string preset = Edited(text, rename(3, "Low", 1, "Medium")["result"]);
  EXPECT_EQ(preset, replaced(text, "\"Low\"", "\"Medium\""));
  // Comparing the text alone would not prove that the meaning is kept. Both render modes are
  // needed because the VR preset is skipped in static, and both values of app because the override
  // applies only to Review.
  for (const char* mode : {"static", "vr"}) {
    for (const char* app : {"", "Review"}) {
      SCOPED_TRACE(std::string(mode) + " " + app);
      // Compared as JSON objects, whose members are in no order: the preset values are listed
      // by name.
      EXPECT_EQ(
          nlohmann::json::parse(Show(parameter, mode, app)),
          nlohmann::json::parse(replaced(Show(text, mode, app), "Qualit\xC3\xA4t", "G\xC3\xBCte")));
      // The preset's identifier is that of its name.
      EXPECT_EQ(nlohmann::json::parse(Show(preset, mode, app)),
                nlohmann::json::parse(replaced(replaced(Show(text, mode, app), "Low", "Medium"),
                                               "\"id\": 2,", "\"id\": 3,")));
    }
  }

  // A parameter's name is also written as an attribute of PresetDef. That rules out blanks, a
  // colon and a leading digit, and also attributes such as BasePreset that PresetDef reads itself.
  // Preset names come from a fixed set, so an unused but unknown name like Lowest is refused as
  // well.
  static const struct {
    long line;
    const char* at;
    const char* name;
    const char* says;
  } kRefused[] = {
      {1, "Qualit", "Size", "\"Size\" is already the name of a parameter"},
      {1, "Qualit", "1x", "no valid parameter name"},
      {1, "Qualit", "Smile\xF0\x9F\x98\x80", "no valid parameter name"},
      {1, "Qualit", "ns:Name", "no valid parameter name"},
      {1, "Qualit", "Base Preset", "no valid parameter name"},
      {1, "Qualit", "BasePreset", "PresetDef reads the attribute \"BasePreset\" itself"},
      {3, "Low", "High", "\"High\" is already the name of a preset"},
      {3, "Low", "Lowest", "\"Lowest\" is no preset name"},
      {2, "Int", "Integer", "no parameter or preset name here"},
  };
  for (const auto& c : kRefused) {
    SCOPED_TRACE(c.name);
    const Json refused = rename(c.line, c.at, 1, c.name);
    // The protocol's code for a request that was valid but could not be carried out. The message
    // is what the user gets to read, so each row checks its reason.
    EXPECT_EQ(refused["error"]["code"], -32803) << refused;
    EXPECT_THAT(refused["error"]["message"].get<std::string>(), HasSubstr(c.says));
  }
}

TEST(VqmLspServerTest, QuickFixesTheFindingsThatSuggestAFixAndSilencesAnyOnAnElement) {
  VqmLspTestClient client(Args());
  client.Initialize();
  const std::string text =
      "<QualityDefinitions>\n"
      "  <Param Name=\"\xF0\x9F\x98\x80\" Type=\"Bool\"/><Parm Name=\"X\" Type=\"Bool\"/>\n"
      "\t<Param Type=\"Bool\"/>\n"
      "</QualityDefinitions>\n";
  const Json diagnostics = Open(client, text)["params"]["diagnostics"];
  ASSERT_EQ(diagnostics.size(), 2u) << diagnostics;
  // The list of diagnostics in the context is sent empty, so the server has to find the findings
  // in the range by itself and name them in its answer.
  auto actions = [&](const Json& range) {
    return client.Request("textDocument/codeAction",
                          {{"textDocument", {{"uri", kUri}}},
                           {"range", range},
                           {"context", {{"diagnostics", Json::array()}}}})["result"];
  };

  const Json misspelled = actions(diagnostics[0]["range"]);
  // The suggested correction comes first and the suppression second; the checks below address them
  // by that order.
  ASSERT_EQ(misspelled.size(), 2u) << misspelled;
  EXPECT_EQ(misspelled[0]["title"], "Change to \"Param\"");
  EXPECT_TRUE(misspelled[0]["isPreferred"].get<bool>());
  EXPECT_EQ(misspelled[0]["diagnostics"][0]["code"], "unknown-element");
  // The diagnostic includes the "<", the edit only the name behind it. The name starts at unit 33
  // because the four-byte character earlier on the line counts as 2; in bytes it would be 35.
  EXPECT_EQ(misspelled[0]["edit"]["changes"][kUri][0]["range"], Span(1, 33, 37));
  EXPECT_EQ(Edited(text, misspelled[0]["edit"]),
            "<QualityDefinitions>\n"
            "  <Param Name=\"\xF0\x9F\x98\x80\" Type=\"Bool\"/><Param Name=\"X\" Type=\"Bool\"/>\n"
            "\t<Param Type=\"Bool\"/>\n"
            "</QualityDefinitions>\n");
  EXPECT_EQ(misspelled[1]["title"], "Silence unknown-element for this element");
  EXPECT_FALSE(misspelled[1].contains("isPreferred"));
  // Another element stands before this one on its line, so the comment is put between them on the
  // same line, followed by a blank. A line of its own would break the line apart.
  EXPECT_EQ(Edited(text, misspelled[1]["edit"]),
            "<QualityDefinitions>\n"
            "  <Param Name=\"\xF0\x9F\x98\x80\" Type=\"Bool\"/><!-- vqm-lint: "
            "disable=unknown-element --> <Parm Name=\"X\" Type=\"Bool\"/>\n"
            "\t<Param Type=\"Bool\"/>\n"
            "</QualityDefinitions>\n");

  // No suggestion: only the silence, on a line of its own with the element's indentation; the
  // linter then reports nothing there.
  const Json missing = actions(diagnostics[1]["range"]);
  ASSERT_EQ(missing.size(), 1u) << missing;
  const std::string silenced = Edited(text, missing[0]["edit"]);
  EXPECT_THAT(silenced, HasSubstr("\n\t<!-- vqm-lint: disable=missing-attribute -->\n\t<Param "));
  client.Notify("textDocument/didChange", {{"textDocument", {{"uri", kUri}, {"version", 2}}},
                                           {"contentChanges", {{{"text", silenced}}}}});
  EXPECT_EQ(
      client.NextNotification("textDocument/publishDiagnostics")["params"]["diagnostics"].size(),
      1u);

  // The last line has no finding, so the answer is an empty array and not null.
  EXPECT_EQ(actions(Span(3, 0, 3)), Json::array());

  // Where the XML stops being well formed the reading stops, inside an element that never ends:
  // a suppression before it would silence nothing.
  client.Notify("textDocument/didChange", {{"textDocument", {{"uri", kUri}, {"version", 3}}},
                                           {"contentChanges",
                                            {{{"text",
                                               "<QualityDefinitions>\n  <Param Name=\"&x;\"/>\n"
                                               "</QualityDefinitions>\n"}}}}});
  const Json broken =
      client.NextNotification("textDocument/publishDiagnostics")["params"]["diagnostics"];
  ASSERT_EQ(broken.size(), 1u) << broken;
  EXPECT_EQ(broken[0]["code"], "mismatched-tag");
  EXPECT_EQ(actions(broken[0]["range"]), Json::array());
}

// Read in every situation of the document (no device chosen), a suppression that silences
// nothing is a finding whose fix removes the comment's line.
TEST(VqmLspServerTest, QuickFixesASuppressionThatSilencesNothingByRemovingIt) {
  VqmLspTestClient client({"lsp", "--graphic-path", VqmTestProcess::Fixture("graphic"),
                           "--catalog-path", VqmTestProcess::Fixture("catalogs")});
  client.Initialize();
  const std::string unused =
      "<QualityDefinitions>\n  <!-- vqm-lint: disable=boolean -->\n"
      "  <Param Name=\"A\" Type=\"Bool\"/>\n</QualityDefinitions>\n";
  // The Param is correct and does not set off the rule named in the comment, so the comment has
  // nothing to silence.
  const Json found = Open(client, unused)["params"]["diagnostics"];
  ASSERT_EQ(found.size(), 1u) << found;
  EXPECT_EQ(found[0]["code"], "unused-suppression");
  const Json removal = client.Request("textDocument/codeAction",
                                      {{"textDocument", {{"uri", kUri}}},
                                       {"range", found[0]["range"]},
                                       {"context", {{"diagnostics", Json::array()}}}})["result"];
  // Only the removal is offered. A suppression of this finding by another comment is not among the
  // actions.
  ASSERT_EQ(removal.size(), 1u) << removal;
  EXPECT_EQ(removal[0]["title"], "Remove \"<!-- vqm-lint: disable=boolean -->\"");
  // The edit takes the whole line with its indentation and line end, so no blank line is left
  // behind.
  EXPECT_EQ(Edited(unused, removal[0]["edit"]),
            "<QualityDefinitions>\n  <Param Name=\"A\" Type=\"Bool\"/>\n</QualityDefinitions>\n");
}

TEST(VqmLspServerTest, EachKindOfSuggestionIsAPreferredQuickFixAfterAnyCharacters) {
  VqmLspTestClient client(Args());
  client.Initialize();
  const std::string head =
      "<QualityDefinitions>\n"
      "  <Param Name=\"M\" Type=\"Enum\" Range=\"Off;Hard;Soft\"/>\n"
      "  <Param Name=\"E\" Type=\"Bool\"/>\n";
  const std::string tail = "</QualityDefinitions>\n";
  Open(client, head + tail);
  // A line of each kind of suggestion the linter makes, as written and as the fix writes it.
  static const struct {
    // Each row holds the rule, the line as written and the same line after the quick fix. The
    // lists differ in their separator: Key, Condition and Range are split at semicolons,
    // GPUVendors at commas, so the suggestions go in opposite directions.
    const char* rule;
    const char* wrong;
    const char* fixed;
  } kCases[] = {
      {"unknown-element", "<Parm Name=\"A\" Type=\"Bool\"/>", "<Param Name=\"A\" Type=\"Bool\"/>"},
      {"unknown-attribute", "<Param Nme=\"A\" Type=\"Bool\"/>",
       "<Param Name=\"A\" Type=\"Bool\"/>"},
      {"preset-value", "<PresetDef Name=\"Low\" Ee=\"true\"/>",
       "<PresetDef Name=\"Low\" E=\"true\"/>"},
      {"unknown-type", "<Param Name=\"A\" Type=\"Boool\"/>", "<Param Name=\"A\" Type=\"Bool\"/>"},
      {"unknown-type", "<Param Name=\"\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80\" Type=\"Boool\"/>",
       "<Param Name=\"\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80\" Type=\"Bool\"/>"},
      {"boolean", "<ParamGroup Name=\"G\" Expand=\"treu\"/>",
       "<ParamGroup Name=\"G\" Expand=\"true\"/>"},
      {"preset-value", "<PresetDef Name=\"Low\" M=\"Sfot\"/>",
       "<PresetDef Name=\"Low\" M=\"Soft\"/>"},
      {"unknown-preset", "<PresetDef Name=\"Hihg\"/>", "<PresetDef Name=\"High\"/>"},
      {"unknown-preset", "<DisablePreset Name=\"Lwo\"/>", "<DisablePreset Name=\"Low\"/>"},
      {"forced-value", "<ForceParamValue Name=\"M\" Value=\"Hrd\"/>",
       "<ForceParamValue Name=\"M\" Value=\"Hard\"/>"},
      {"undeclared-name", "<ForceParamValue Name=\"Mm\" Value=\"Hard\"/>",
       "<ForceParamValue Name=\"M\" Value=\"Hard\"/>"},
      {"render-mode-name", "<ForceParamValue Name=\"M\" Value=\"Hard\" RenderMode=\"Dynamc\"/>",
       "<ForceParamValue Name=\"M\" Value=\"Hard\" RenderMode=\"Dynamic\"/>"},
      {"vendor-word", "<GPUGroup GPUVendors=\"intel, nvdia\"/>",
       "<GPUGroup GPUVendors=\"intel, nvidia\"/>"},
      {"undeclared-name", "<DisableParamIf Key=\"Mm\" Condition=\"E=true\"/>",
       "<DisableParamIf Key=\"M\" Condition=\"E=true\"/>"},
      {"undeclared-name", "<DisableParamIf Key=\"M\" Condition=\"Ee=true\"/>",
       "<DisableParamIf Key=\"M\" Condition=\"E=true\"/>"},
      {"list-separator", "<DisableParamIf Key=\"M,E\" Condition=\"E=true\"/>",
       "<DisableParamIf Key=\"M;E\" Condition=\"E=true\"/>"},
      {"list-separator", "<DisableParamIf Key=\"M\" Condition=\"E=true,M=Hard\"/>",
       "<DisableParamIf Key=\"M\" Condition=\"E=true;M=Hard\"/>"},
      {"list-separator", "<Param Name=\"A\" Type=\"Enum\" Range=\"Low,High\"/>",
       "<Param Name=\"A\" Type=\"Enum\" Range=\"Low;High\"/>"},
      {"vendor-word", "<GPUGroup GPUVendors=\"intel;amd\"/>",
       "<GPUGroup GPUVendors=\"intel,amd\"/>"},
      {"condition-syntax", "<DisableParamIf Key=\"M\" Condition=\"E = true\"/>",
       "<DisableParamIf Key=\"M\" Condition=\"E=true\"/>"},
      {"env-var-name", "<ParamGroup Name=\"G\" EnvVar=\"$VQM_REVIEW\"/>",
       "<ParamGroup Name=\"G\" EnvVar=\"VQM_REVIEW\"/>"},
  };
  // Two-, three- and four-byte characters (the last two UTF-16 units) before the tag.
  static const char* const kBefore[] = {"", "<!-- \xC3\xA4 -->", "<!-- \xE2\x82\xAC -->",
                                        "<!-- \xF0\x9F\x98\x80 -->",
                                        "<!-- \xF0\x9F\x98\x80\xC3\xA4\xE2\x82\xAC -->"};
  // A lint per change, over a hundred changes: a busy machine may take long over one.
  const int kBusyMachineMs = 120000;
  // Goes on from the version 1 that Open sent, since versions have to grow with each change. With
  // 21 rows and 5 beginnings the last one is 106.
  int version = 1;
  for (const auto& c : kCases) {
    for (const char* before : kBefore) {
      SCOPED_TRACE(std::string(c.wrong) + " after " + before);
      const std::string text = head + "  " + before + c.wrong + "\n" + tail;
      client.Notify("textDocument/didChange",
                    {{"textDocument", {{"uri", kUri}, {"version", ++version}}},
                     {"contentChanges", {{{"text", text}}}}});
      const Json diagnostics = client.NextNotification("textDocument/publishDiagnostics",
                                                       kBusyMachineMs)["params"]["diagnostics"];
      // A wrong line can set off more than one rule, and the head may get findings too. The one
      // wanted is therefore searched by rule and line, not taken by its index.
      const auto found = std::find_if(diagnostics.begin(), diagnostics.end(), [&](const Json& d) {
        return d["code"] == c.rule && d["range"]["start"]["line"] == 3;
      });
      ASSERT_NE(found, diagnostics.end()) << diagnostics;
      const Json actions = client.Request(
          "textDocument/codeAction", {{"textDocument", {{"uri", kUri}}},
                                      {"range", (*found)["range"]},
                                      {"context", {{"diagnostics", Json::array()}}}})["result"];
      // The same range may also have actions for other findings, and a suppression for this one.
      // Only the preferred action for the tested rule counts, and there has to be exactly one.
      std::vector<Json> preferred;
      for (const Json& action : actions) {
        if (action.value("isPreferred", false) && action["diagnostics"][0]["code"] == c.rule) {
          preferred.push_back(action);
        }
      }
      ASSERT_EQ(preferred.size(), 1u) << actions;
      // Compares the whole document, so an edit that is shifted by one unit or one byte after the
      // characters in front is noticed, as is any change outside the faulty word.
      EXPECT_EQ(Edited(text, preferred[0]["edit"]), head + "  " + before + c.fixed + "\n" + tail);
    }
  }
}

TEST(VqmLspServerTest, FoldsAndIndentsWithoutChangingWhatTheLibraryReads) {
  VqmLspTestClient client(Args());
  client.Initialize();
  const std::string messy =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<QualityDefinitions>\n"
      "<ParamGroup Name=\"\xE2\x82\xAC\">   \n"
      "      <!-- a comment\n"
      "   over lines -->\n"
      "<Param Name=\"A\"   Type=\"Bool\"/>  <Param Name=\"B\" Type=\"Bool\"/>\n"
      "\n"
      "      </ParamGroup>\n"
      "<PresetDef Name=\"Low\"\n"
      "      A=\"true\"/>\n"
      "</QualityDefinitions>\n";
  Open(client, messy);
  const Json folds =
      client.Request("textDocument/foldingRange", {{"textDocument", {{"uri", kUri}}}})["result"];
  EXPECT_EQ(folds, Json::parse(R"([{"startLine": 1, "endLine": 9},
                                   {"startLine": 2, "endLine": 6},
                                   {"startLine": 3, "endLine": 4, "kind": "comment"}])"));
  const Json edits = client.Request(
      "textDocument/formatting",
      {{"textDocument", {{"uri", kUri}}}, {"options", {{"tabSize", 2}, {"insertSpaces", true}}}});
  // Just the indentation of lines that start an element, an end tag or a comment changes, and
  // trailing blanks go. The second line of the comment, the attribute on a line of its own, the
  // blanks between attributes and the two elements that share a line stay as they are.
  EXPECT_EQ(Apply(messy, edits["result"]),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<QualityDefinitions>\n"
            "  <ParamGroup Name=\"\xE2\x82\xAC\">\n"
            "    <!-- a comment\n"
            "   over lines -->\n"
            "    <Param Name=\"A\"   Type=\"Bool\"/>  <Param Name=\"B\" Type=\"Bool\"/>\n"
            "\n"
            "  </ParamGroup>\n"
            "  <PresetDef Name=\"Low\"\n"
            "      A=\"true\"/>\n"
            "</QualityDefinitions>\n");

  // Options of the wrong type count as not given.
  const Json odd = client.Request(
      "textDocument/formatting",
      {{"textDocument", {{"uri", kUri}}}, {"options", {{"tabSize", "wide"}, {"insertSpaces", 3}}}});
  // The same edits as with two blanks asked for above, so two blanks are also what the server uses
  // when the options give it nothing usable.
  EXPECT_EQ(odd["result"], edits["result"]);

  // The bundled examples with their indentation taken away and given back with tabs: every
  // render mode reads them as before.
  for (const char* name : {"VisQualityPresetDefinition.xml", "VisQualityGIPresetDefinition.xml"}) {
    SCOPED_TRACE(name);
    const std::string example =
        VqmTestProcess::ReadFile(std::string(VQM_SOURCE_DIR) + "/examples/" + name);
    std::string flat;
    for (const std::string& line : VqmTestProcess::Lines(example)) {
      // For a line that is empty or all blanks, find_first_not_of gives npos, on which substr
      // would throw. The smaller of npos and the size gives an empty line instead.
      flat += line.substr(std::min(line.find_first_not_of(' '), line.size())) + "\n";
    }
    const std::string uri = std::string("file:///defs/") + name;
    client.Notify(
        "textDocument/didOpen",
        {{"textDocument", {{"uri", uri}, {"languageId", "xml"}, {"version", 1}, {"text", flat}}}});
    const Json formatted = client.Request(
        "textDocument/formatting",
        {{"textDocument", {{"uri", uri}}}, {"options", {{"tabSize", 4}, {"insertSpaces", false}}}});
    ASSERT_FALSE(formatted["result"].empty()) << formatted;
    std::string indented = flat;
    {
      // Apply works on kUri's edits: the same edits, under the example's uri.
      indented = Apply(flat, formatted["result"]);
    }
    EXPECT_THAT(indented, HasSubstr("\n\t<"));
    const bool gi = std::string(name).find("GI") != std::string::npos;
    // The file for gi is read in that mode alone, the other one in the three remaining modes.
    for (const char* mode : gi ? std::vector<const char*>{"gi"}
                               : std::vector<const char*>{"static", "dynamic", "vr"}) {
      // Here the printed output is compared as it is, without parsing, so even the order of what
      // is listed has to be the same.
      EXPECT_EQ(Show(indented, mode), Show(example, mode)) << mode;
    }
  }
}

TEST(VqmLspServerTest, ReadsInTheConfiguredSituation) {
  VqmLspTestClient client(Args());
  // The render mode comes with the options of initialize and so holds from the first reading on.
  client.Initialize({{"mode", "dynamic"}});
  const std::string text = Fixture();
  Open(client, text);
  // The two elements depend on different parts of the situation, the forced value on the render
  // mode and the group on the vendor. The new configuration changes both, and the two answers
  // swap.
  const Json force = Where(text, 11, "ForceParamValue", 2);
  const Json group = Where(text, 8, "GPUGroup", 2);
  EXPECT_THAT(HoverText(client, force), HasSubstr("applied (dynamic render mode)"));
  EXPECT_THAT(HoverText(client, group), HasSubstr("skipped"));
  // The settings are nested under "vqm" here and given without it further down; the server takes
  // them from both places. The vendor id goes out as a plain JSON number.
  client.Notify("workspace/didChangeConfiguration",
                {{"settings", {{"vqm", {{"mode", "static"}, {"gpuVendorId", 0x8086}}}}}});
  // A new configuration makes the server read the open document again without any change to its
  // text. Taking that publication first means the hovers below are asked after the new reading.
  client.NextNotification("textDocument/publishDiagnostics");
  EXPECT_THAT(HoverText(client, group), HasSubstr("applied (static render mode)"));
  EXPECT_THAT(HoverText(client, force), HasSubstr("skipped"));
  // A configuration that cannot be used leaves the situation as it was.
  client.Notify("workspace/didChangeConfiguration", {{"settings", {{"mode", "bogus"}}}});
  EXPECT_THAT(HoverText(client, group), HasSubstr("applied (static render mode)"));
  // The notification has no response that could carry an error, so the refusal is looked for in
  // the error output that the client collected.
  EXPECT_THAT(client.Errors(), HasSubstr("unknown render mode \"bogus\""));
}

}  // namespace
