/*
 * Runs the built vqm executable as a child process and checks its exit status, stdout and stderr,
 * so the command line is tested as a shell user meets it. The tests are mostly tables of argument
 * lists with the expected status and a piece of the output, looped over with SCOPED_TRACE to name
 * the failing case. Input comes from fixtures, from text fed to standard input, or from temporary
 * files that a test writes and removes itself. The JSON test looks up its values through At; the
 * tests share no other state and can run in any order.
 */
#include "VqmApp.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "VqmTestProcess_testing.h"

namespace {
using Json = nlohmann::ordered_json;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::SizeIs;

// MatchesRegex has to fit the whole line, so extra text before or after a version fails. The
// library's line must also give an absolute path that ends in a versioned shared object.
TEST(VqmAppTest, VersionNamesTheToolTheLibraryAndTheExpatItRunsWith) {
  VqmTestProcess::Result run = VqmTestProcess::Run({"--version"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  std::vector<std::string> lines = Lines(run.out);
  ASSERT_THAT(lines, SizeIs(3));
  EXPECT_THAT(lines[0], MatchesRegex("vqm [0-9]+\\.[0-9]+\\.[0-9]+"));
  EXPECT_THAT(lines[1], MatchesRegex("VisQualityManagement [0-9]+\\.[0-9]+\\.[0-9]+ "
                                     "\\(/.*libVisQualityManagement\\.so\\.[0-9.]+\\)"));
  EXPECT_THAT(lines[2], MatchesRegex("expat_[0-9]+\\.[0-9]+\\.[0-9]+"));
}

TEST(VqmAppTest, RunningOutOfMemoryIsOneMessageAndStatusTwoNotAnAbort) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#endif
  const std::string path = ::testing::TempDir() + "vqm-memory-" + std::to_string(getpid()) +
                           "-VisQualityPresetDefinition.xml";
  {
    std::ofstream file(path);
    file << "<D>\n<PresetDef Name=\"High\"";
    // Writes A0="1" to A99999="1" into a single element. The names differ because an XML element
    // may not repeat an attribute, and the file has to stay well formed.
    for (int i = 0; i < 100000; ++i) file << " A" << i << "=\"1\"";
    file << "/>\n</D>\n";
  }
  // About 80 MB of address space: the tool's own start fits, the explanation of a hundred
  // thousand findings does not.
  const std::string limited = "ulimit -v 80000 && exec \"$0\" \"$@\"";
  // The control run: if even --version failed under the limit, a failure of explain below would
  // show nothing about the memory that the findings take.
  const VqmTestProcess::Result small =
      VqmTestProcess::RunProgram("/bin/sh", {"-c", limited, VQM_EXECUTABLE, "--version"});
  ASSERT_EQ(small.status, 0) << small.err;
  // sh takes the first argument after the script as $0 and the others as "$@", so the script
  // starts the tool with the tool's own arguments. The limit is kept through exec, and as exec
  // replaces the shell, the status is the tool's. ulimit -v counts in units of 1024 bytes: 80000
  // of them are 81920000 bytes.
  const VqmTestProcess::Result run =
      VqmTestProcess::RunProgram("/bin/sh", {"-c", limited, VQM_EXECUTABLE, "explain", path});
  std::remove(path.c_str());
  EXPECT_EQ(run.status, 2) << run.err;
  // The whole of stderr is compared, so a runtime's message about an uncaught exception fails the
  // test, and so does a second line.
  EXPECT_EQ(run.err, "vqm: out of memory\n");
}

TEST(VqmAppTest, ShortVersionFlagIsTheVersionFlag) {
  VqmTestProcess::Result run = VqmTestProcess::Run({"-V"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, VqmTestProcess::Run({"--version"}).out);
}

TEST(VqmAppTest, HelpListsTheCommands) {
  VqmTestProcess::Result run = VqmTestProcess::Run({"--help"});
  EXPECT_EQ(run.status, 0);
  std::vector<std::string> lines = Lines(run.out);
  for (const char* command : {"show", "check", "gpu"}) {
    SCOPED_TRACE(command);
    EXPECT_THAT(lines, Contains(MatchesRegex(std::string("  ") + command + " +[A-Z].*")));
  }
}

TEST(VqmAppTest, CommandHelpDescribesEveryOption) {
  static const char* const kCommon[] = {"--mode",     "--graphic-path",  "--catalog-path",
                                        "--gpu-name", "--gpu-vendor-id", "--gpu-vendor-name",
                                        "--feature",  "--algo",          "--manager-version",
                                        "--env",      "--app",           "--settings",
                                        "--locale",   "--json"};
  static const struct {
    const char* command;
    std::vector<const char*> own;
  } kCases[] = {
      {"show", {"--strict", "--all-values"}},
      {"check", {"--preset", "--set", "--strict"}},
      {"gpu", {"--file", "names"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.command);
    VqmTestProcess::Result run = VqmTestProcess::Run({c.command, "--help"});
    EXPECT_EQ(run.status, 0);
    std::vector<std::string> lines = Lines(run.out);
    std::vector<const char*> options(std::begin(kCommon), std::end(kCommon));
    options.insert(options.end(), c.own.begin(), c.own.end());
    for (const char* option : options) {
      // Between the option and the description, which starts with a capital, only spaces,
      // capitals, "=" and "." may stand. So "--set" is not found in the line of "--settings",
      // where a lower-case "t" follows, and a line without a description does not pass.
      EXPECT_THAT(lines, Contains(MatchesRegex(std::string("  ") + option + "[ A-Z=.]* [A-Z].*")))
          << option;
    }
  }
}

TEST(VqmAppTest, UsageErrorsGiveOneMessageAndNoOutput) {
  // The cases end in different checks of VqmApp. "frob" stops at the command name; "show --jsno"
  // is left over by the parse and gets a suggestion; "show -- x" fails when the operands are
  // handed out, as no positional argument takes x. The diff case with "--against" has "-" once on
  // each side of that word, so the settings after it count as a second use of standard input.
  static const struct {
    std::vector<std::string> args;
    const char* message;
  } kCases[] = {
      {{},
       "a command is required (show, check, gpu, edit, explain, lint, diff, devices, coverage, "
       "lsp, schema)"},
      {{"frob"},
       "unknown command \"frob\" (show, check, gpu, edit, explain, lint, diff, devices, coverage, "
       "lsp, schema)"},
      {{"shwo"},
       "unknown command \"shwo\" (show, check, gpu, edit, explain, lint, diff, devices, "
       "coverage, lsp, schema); did you mean \"show\"?"},
      {{"--bogus"}, "--bogus"},
      {{"show", "--bogus"}, "--bogus"},
      {{"check", "--preset"}, "--preset"},
      {{"show", "--gpu-vendor-id", "nvidia"}, "--gpu-vendor-id"},
      {{"show", "--manager-version", "3.5"}, "--manager-version"},
      {{"show", "--json", "extra"}, "show: unexpected argument \"extra\""},
      {{"show", "--jsno"}, "show: unknown option \"--jsno\" (did you mean \"--json\"?)"},
      {{"check", "--preest=High"},
       "check: unknown option \"--preest\" (did you mean \"--preset\"?)"},
      {{"check", "--frobnicate"},
       "check: unknown option \"--frobnicate\"; see \"vqm check --help\""},
      {{"edit", "--json"}, "vqm: edit does not use --json"},
      {{"lint", "--mode", "vr", "file.xml"}, "vqm: lint does not use --mode"},
      {{"gpu", "--strict", "NVIDIA T1000"}, "gpu: unknown option \"--strict\""},
      {{"show", "--", "x"}, "show: unexpected argument \"x\""},
      {{"lint", "-", "-"}, "lint: - (standard input) is given 2 times, for FILE and FILE"},
      {{"explain", "-", "--settings", "-"}, "explain: - (standard input) is given 2 times"},
      {{"gpu", "--file", "-", "--definition", "-"}, "for --file and --definition; it is read once"},
      {{"devices", "-", "x.txt", "-"}, "devices: - (standard input) is given 2 times"},
      {{"diff", "-", "-"}, "diff: - (standard input) is given 2 times, for OLD and NEW"},
      {{"diff", "a.xml", "--settings", "-", "--against", "--settings", "-"},
       "for --settings and --settings after --against"},
      {{"coverage", "-", "--devices", "-"}, "for FILE and --devices"},
      {{"lsp", "--settings", "-"}, "lsp: - (standard input) is given 2 times, for the protocol"},
      {{"explain", "a.xml", "b.xml"}, "explain: unexpected argument \"b.xml\""},
      {{"diff", "a.xml"}, "diff: give OLD and NEW"},
      {{"devices"}, "devices: give list files or --pci-ids [PATH]"},
      {{"coverage"}, "file is required"},
      {{"schema", "--json"}, "schema does not use --json"},
      {{"lint", "--name", "a.xml", "a.xml"}, "lint: --name names the document read from standard"},
      {{"show", "--gpu-vendor-id", "banana"},
       "--gpu-vendor-id: \"banana\" is no identifier: a PCI vendor identifier is a number, in "
       "hexadecimal (0x10DE) or decimal (4318); the vendor words of the identifiers that the "
       "library knows: 0x1002 amd, 0x10DE nvidia, 0x8086 intel"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.message);
    VqmTestProcess::Result run = VqmTestProcess::Run(c.args);
    // The documented usage status, which no command gives for its findings.
    EXPECT_EQ(run.status, 64);
    EXPECT_EQ(run.out, "");
    std::vector<std::string> lines = Lines(run.err);
    // Checks that there is a single message, and makes lines[0] below valid.
    ASSERT_THAT(lines, SizeIs(1));
    EXPECT_THAT(lines[0], MatchesRegex("vqm: .*"));
    EXPECT_THAT(lines[0], HasSubstr(c.message));
  }
}

// Each command that reads one file reads standard input for "-" and names it <stdin>; the worker
// processes of diff and lint read the settings given on it too.
TEST(VqmAppTest, StandardInputStandsForTheFileThatACommandReads) {
  using Process = VqmTestProcess;
  // The table needs the definition file's path where the file is an argument and its content where
  // it is the input; the settings are fed as input only.
  const std::string definition = Process::Fixture("graphic/VisQualityPresetDefinition.xml");
  const std::string settings = Process::ReadFile(Process::Fixture("settings.json"));
  const std::string devices = "NVIDIA T1000\n";
  // The status is part of each case because the commands differ: the diff cases expect 1 for files
  // that differ, while the lint case prints a finding and still ends with 0.
  const struct {
    std::vector<std::string> args;
    std::string input;
    int status;
    const char* out;  // a line of the output
  } kCases[] = {
      {Process::FixtureArgs("explain", {"-"}), Process::ReadFile(definition), 0,
       "<stdin> read by the static tools"},
      {Process::FixtureArgs("gpu", {"--file", "-"}), devices, 0, "NVIDIA T1000  t1000"},
      {Process::FixtureArgs("gpu", {"--definition", "-", "NVIDIA T1000"}),
       Process::ReadFile(definition), 0, "GPUGroup sections of <stdin>:"},
      {{"devices", "-"}, devices, 0, "1 devices of <stdin>"},
      {{"diff", Process::Fixture("diff/old.xml"), "-"},
       Process::ReadFile(Process::Fixture("diff/new.xml")),
       1,
       "+++ <stdin> (static, 1 situations: baseline)"},
      {{"coverage", "--devices", Process::Fixture("gpus.txt"), "-"},
       Process::ReadFile(definition),
       0,
       "Coverage of <stdin> (static) by 2 devices of"},
      {{"coverage", "--devices", "-", definition}, devices, 0, "1 devices of <stdin>"},
      {Process::FixtureArgs("check", {"--preset", "Low", "--settings", "-"}), settings, 0,
       "store override (was None)"},
      {{"diff", "--settings", "-", Process::Fixture("diff/old.xml"),
        Process::Fixture("diff/new.xml")},
       settings,
       1,
       "@@ parameter AAFactor @@"},
      {{"lint", "--settings", "-", definition}, settings, 0, "[preset-value]"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.out);
    const VqmTestProcess::Result run = VqmTestProcess::RunWithInput(c.args, c.input);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_THAT(Lines(run.out), Contains(HasSubstr(c.out))) << run.out;
  }
}

// Standard input is refused as a file is (with the bound of what it stands for), and without
// waiting when it is closed or a directory.
TEST(VqmAppTest, StandardInputIsRefusedAsAFileIs) {
  // Each script brings about one failure. Opening "/" for reading works and only the read fails;
  // "<&-" closes standard input before the tool starts; 1100000 bytes are 51424 more than the
  // bound of 1048576; a lone "{" is JSON cut short. In the two cases with a pipe, the shell's
  // status is that of the last command, which is the tool.
  const struct {
    const char* script;  // run by sh with the built vqm as $0
    const char* message;
  } kCases[] = {
      {"exec \"$0\" gpu --file - < /", "gpu: cannot read <stdin>: is a directory"},
      {"exec \"$0\" explain - <&-", "explain: cannot read <stdin>: Bad file descriptor"},
      {"head -c 1100000 /dev/zero | \"$0\" gpu --file -",
       "gpu: cannot read <stdin>: is larger than 1048576 bytes"},
      {"printf '{' | \"$0\" show --settings -", "settings file <stdin>: malformed JSON"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.script);
    const VqmTestProcess::Result run =
        VqmTestProcess::RunProgram("sh", {"-c", c.script, VQM_EXECUTABLE});
    EXPECT_EQ(run.status, 64);
    EXPECT_EQ(run.out, "");
    EXPECT_THAT(run.err, HasSubstr("vqm: " + std::string(c.message)));
  }
}

// The value at path in document ("a.b", "[0]" for the first entry of a list), null when none.
Json At(const Json& document, const std::string& path) {
  // Walks one key at a time, with start on the "." or "[" that begins the next key.
  // "modes[0].parameters" is read as "modes", "[0]" and ".parameters", whose dot is dropped. A
  // step that finds nothing makes at null, which ends the loop early.
  Json at = document;
  std::size_t start = 0;
  while (start < path.size() && !at.is_null()) {
    // Searching from start itself would find the "." or "[" that begins this key, and the loop
    // would not advance.
    const std::size_t end = path.find_first_of(".[", start + 1);
    std::string key = path.substr(start, end - start);
    if (key[0] == '.') key.erase(0, 1);
    if (key == "[0]") {
      // The conditional makes a copy of the element before at, which owns it, is overwritten.
      at = at.is_array() && !at.empty() ? at[0] : Json();
    } else {
      // contains comes first, because [] on a non-const object adds a missing key.
      at = at.is_object() && at.contains(key) ? at[key] : Json();
    }
    start = end == std::string::npos ? path.size() : end;
  }
  return at;
}

// Every key that the documentation gives a command's JSON document is there, with its type.
TEST(VqmAppTest, EachJsonDocumentHasTheDocumentedKeysWithTheirTypes) {
  using Process = VqmTestProcess;
  const std::string definition = Process::Fixture("graphic/VisQualityPresetDefinition.xml");
  const std::string devices = Process::Fixture("gpus.txt");
  // Each pair is a path for At and the JSON type expected there. The show case with the "broken"
  // folder still expects 0: the stopped reading is told under readingStopped and does not fail
  // show here. lint ends with 2 and diff with 1 because of what they find in their fixtures, and
  // the document is written all the same.
  const struct {
    std::vector<std::string> args;
    int status;
    std::vector<std::pair<const char*, Json::value_t>> keys;
  } kCases[] = {
      {Process::FixtureArgs("show", {"--json"}),
       0,
       {{"renderMode", Json::value_t::string},
        {"gpu.name", Json::value_t::string},
        {"gpu.vendor", Json::value_t::string},
        {"parameters[0].name", Json::value_t::string},
        {"presets", Json::value_t::array},
        {"rules", Json::value_t::array},
        {"forced", Json::value_t::object}}},
      {Process::FixtureArgs("show", {"--json", "--graphic-path", Process::Fixture("broken")}),
       0,
       {{"readingStopped.file", Json::value_t::string},
        {"readingStopped.line", Json::value_t::number_unsigned},
        {"readingStopped.column", Json::value_t::number_unsigned},
        {"readingStopped.reason", Json::value_t::string},
        {"readingStopped.elementsNotRead", Json::value_t::number_unsigned}}},
      {Process::FixtureArgs("check", {"--json", "--set", "Nope=1"}),
       0,
       {{"renderMode", Json::value_t::string},
        {"preset", Json::value_t::object},
        {"application", Json::value_t::string},
        {"values", Json::value_t::array},
        {"viewer", Json::value_t::object},
        {"warnings[0].subject", Json::value_t::string},
        {"warnings[0].value", Json::value_t::string},
        {"warnings[0].source", Json::value_t::string},
        {"warnings[0].message", Json::value_t::string}}},
      {Process::FixtureArgs("gpu", {"--json", "--definition", definition, "NVIDIA T1000"}),
       0,
       {{"devices[0].device", Json::value_t::string},
        {"devices[0].name", Json::value_t::string},
        {"devices[0].vendor", Json::value_t::string},
        {"devices[0].gpuGroups", Json::value_t::array},
        {"gpuGroups[0].line", Json::value_t::number_unsigned}}},
      {Process::FixtureArgs("explain", {"--json", definition}),
       0,
       {{"file", Json::value_t::string},
        {"renderMode", Json::value_t::string},
        {"gpu", Json::value_t::object},
        {"elements[0].outcome", Json::value_t::string}}},
      {{"lint", "--json", Process::Fixture("lint/reports.xml")},
       2,
       {{"findings[0].file", Json::value_t::string},
        {"findings[0].line", Json::value_t::number_integer},
        {"findings[0].column", Json::value_t::number_integer},
        {"findings[0].endLine", Json::value_t::number_integer},
        {"findings[0].endColumn", Json::value_t::number_integer},
        {"findings[0].severity", Json::value_t::string},
        {"findings[0].rule", Json::value_t::string},
        {"findings[0].message", Json::value_t::string},
        {"findings[0].hint", Json::value_t::string},
        {"findings[0].notes", Json::value_t::array},
        {"findings[0].situations", Json::value_t::array},
        {"errors", Json::value_t::number_unsigned},
        {"warnings", Json::value_t::number_unsigned},
        {"situations", Json::value_t::number_unsigned}}},
      {{"devices", "--json", devices},
       0,
       {{"source", Json::value_t::string},
        {"devices[0].device", Json::value_t::string},
        {"devices[0].vendorId", Json::value_t::null},
        {"devices[0].vendor", Json::value_t::string},
        {"devices[0].name", Json::value_t::string},
        {"leftOut", Json::value_t::object}}},
      {{"diff", "--json", Process::Fixture("diff/old.xml"), Process::Fixture("diff/new.xml")},
       1,
       {{"old.source", Json::value_t::string},
        {"new.source", Json::value_t::string},
        {"modes[0].renderMode", Json::value_t::string},
        {"modes[0].old.renderMode", Json::value_t::string},
        {"modes[0].new.gpu", Json::value_t::object},
        {"modes[0].situations", Json::value_t::array},
        {"modes[0].parameters[0].name", Json::value_t::string},
        {"modes[0].parameters[0].changes[0].aspect", Json::value_t::string},
        {"modes[0].presets", Json::value_t::array},
        {"differences", Json::value_t::number_unsigned}}},
      {{"coverage", "--json", "--devices", devices, definition},
       0,
       {{"file", Json::value_t::string},
        {"renderMode", Json::value_t::string},
        {"source", Json::value_t::string},
        {"devices", Json::value_t::number_unsigned},
        {"sections[0].line", Json::value_t::number_unsigned},
        {"sections[0].examples", Json::value_t::array},
        {"sections[0].deviceList[0].vendorId", Json::value_t::null},
        {"unreached", Json::value_t::array},
        {"dead", Json::value_t::array},
        {"notCovered", Json::value_t::array}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    const VqmTestProcess::Result run = VqmTestProcess::Run(c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    // With exceptions turned off, text that is no JSON gives a discarded value, which is not an
    // object. The ASSERT then ends the test and prints the output, where an exception would hide
    // it.
    const Json document = Json::parse(run.out, nullptr, false);
    ASSERT_TRUE(document.is_object()) << run.out;
    for (const auto& [path, type] : c.keys) {
      const Json at = At(document, path);
      // Numbers of either sign count alike: the documentation says "a number".
      const bool number = at.is_number_integer() && (type == Json::value_t::number_integer ||
                                                     type == Json::value_t::number_unsigned);
      // is_number_integer holds for signed and unsigned integers. The parser stores a number
      // without a minus sign as unsigned, so findings[0].line, listed as number_integer, would
      // fail on equal types alone.
      EXPECT_TRUE(at.type() == type || number) << path << " is " << at.type_name();
    }
  }
}

// The control characters of names and texts from outside (arguments, file names, definition
// files, device lists), C1 controls included, reach no text output or message as they are.
TEST(VqmAppTest, ControlCharactersAreWrittenVisiblyByEveryCommand) {
  // The folder name itself ends in a control character, 0xC2 0x9B in UTF-8, so that paths in
  // messages are covered as well as the contents of files.
  const std::string folder =
      ::testing::TempDir() + "vqm-controls-" + std::to_string(getpid()) + "-\xc2\x9b";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  const std::string definition = folder + "/VisQualityPresetDefinition.xml";
  const std::string list = folder + "/devices.txt";
  // The stream is a temporary and closes at the end of the statement, so the text is in the file
  // before a command reads it. The "Parm" element, which lint reports, starts on the fourth line
  // after two spaces; this gives the "4:3" expected below.
  std::ofstream(definition) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<VisQualityPresetDefinition>\n"
                               "  <Param Name=\"Fog\xc2\x9b\" Type=\"Bool\"/>\n"
                               "  <Parm Name=\"B\xc2\x85\"/>\n"
                               "  <GPUGroup GPUs=\"nv\xc2\x85\"/>\n"
                               "</VisQualityPresetDefinition>\n";
  std::ofstream(list) << "NV\xc2\x85 T1000\n";
  // The doubled backslashes make the expected text the visible form: the two bytes 0xC2 0x9B have
  // to come out as the eight characters \xC2\x9B. The printable "[2J" after an escape stays as it
  // is.
  const struct {
    std::vector<std::string> args;
    const char* text;  // a part of the output or message
  } kCases[] = {
      {{"show", "--graphic-path", folder}, "Fog\\xC2\\x9B"},
      {{"show", "--app", "A\x1b[2J\xc2\x9b"}, "Application  A\\x1B[2J\\xC2\\x9B"},
      {{"check", "--graphic-path", folder, "--set", "No\xc2\x9b=1"},
       "warning: No\\xC2\\x9B=1: no parameter"},
      {{"check", "--preset", "Hi\xc2\x9b"}, "unknown preset \"Hi\\xC2\\x9B\""},
      {{"explain", definition}, "Parm Name=\"B\\xC2\\x85\""},
      {{"lint", definition}, "-\\xC2\\x9B/VisQualityPresetDefinition.xml:4:3: error:"},
      {{"lint", "--color", "always", definition},
       "-\\xC2\\x9B/VisQualityPresetDefinition.xml:4:3:"},
      {{"gpu", "--definition", definition, "NV\xc2\x85 T1000"}, "GPUGroup sections of"},
      {{"devices", list}, "NV\\xC2\\x85 T1000"},
      {{"coverage", "--devices", list, definition}, "Coverage of"},
      {{"explain", "missing\x1b\xc2\x9b.xml"}, "cannot read missing\\x1B\\xC2\\x9B.xml"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    const VqmTestProcess::Result run = VqmTestProcess::Run(c.args);
    // Some cases write their text to stdout and others to stderr, so both are searched together.
    const std::string all = run.out + run.err;
    const bool colours = std::find(c.args.begin(), c.args.end(), "always") != c.args.end();
    EXPECT_THAT(all, HasSubstr(c.text));
    for (std::size_t i = 0; i < all.size(); ++i) {
      // char may be signed, and then 0xC2 would be negative and count as a value below 0x20.
      const auto byte = static_cast<unsigned char>(all[i]);
      // C1 controls are U+0080 to U+009F, in UTF-8 0xC2 followed by 0x80 to 0x9F. The second byte
      // decides: 0xC2 0xA7 is a printable character and passes. The test on size() keeps the look
      // ahead inside the text.
      const bool c1 = byte == 0xC2 && i + 1 < all.size() &&
                      static_cast<unsigned char>(all[i + 1]) >= 0x80 &&
                      static_cast<unsigned char>(all[i + 1]) <= 0x9F;
      // The colours of lint's gnu format are the tool's own escapes.
      const bool colour = colours && byte == 0x1B && all.compare(i + 1, 1, "[") == 0;
      // Without colours, newline is the one byte below 0x20 let through, so a tab or a carriage
      // return fails too. An escape passes as colour only with "[" behind it; on the last byte i +
      // 1 equals size(), which compare accepts as an empty rest. The ASSERT ends the test at the
      // first bad byte and shows its position.
      ASSERT_FALSE(c1 || byte == 0x7F || (byte < 0x20 && byte != '\n' && !colour))
          << "byte " << static_cast<int>(byte) << " at " << i << " of " << all;
    }
  }
  // rmdir removes only an empty folder, so the files go first.
  std::remove(definition.c_str());
  std::remove(list.c_str());
  rmdir(folder.c_str());
}

TEST(VqmAppTest, DoubleDashEndsTheOptionsOfEveryCommand) {
  // What stands after "--" looks like an option and must be taken as data. "gpu -- --json" treats
  // "--json" as a device name and writes text; in the second case the "--json" before "--" still
  // selects JSON, with "-x" as the name. lint takes "--strict" for a file and tells in its output
  // that it cannot be read, so stdout is the place to look in all the cases.
  static const struct {
    std::vector<std::string> args;
    const char* out;  // a line of the output
  } kCases[] = {
      {{"gpu", "--", "--json"}, "--json  --json"},
      {{"gpu", "--json", "--", "-x"}, "    \"name\": \"-x\","},
      {{"lint", "--", "--strict"}, "--strict: error: cannot be read"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.out);
    VqmTestProcess::Result run = VqmTestProcess::Run(c.args);
    EXPECT_THAT(Lines(run.out), Contains(HasSubstr(c.out))) << run.err;
  }
}

// The pattern has to fit one whole line, so the test fails when the description is wrapped or when
// text is added to it, for example a second note of the default.
TEST(VqmAppTest, ThePortHelpIsOneCleanLine) {
  VqmTestProcess::Result run = VqmTestProcess::Run({"edit", "--help"});
  EXPECT_THAT(Lines(run.out),
              Contains(MatchesRegex("  --port N +TCP port on 127.0.0.1, 0 to 65535; default 0: a "
                                    "free one")));
}

}  // namespace
