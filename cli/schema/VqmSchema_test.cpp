/*
 * Checks the schema in two ways. The first test searches the text of VqmSchema::Render for every
 * entry of the element table and its documentation. The fixture's tests run "vqm schema" as a
 * process, write its output to a temporary folder and let xmllint judge definition files against
 * it: some must pass, others must fail with a given message. The last test compares outputs of
 * "vqm show" to make sure that the schema reference in the examples does not change what the
 * library reads.
 */
#include "VqmSchema.h"

#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "VisQualityElementTable.h"
#include "VqmDefinitionDocs.h"
#include "VqmTestProcess_testing.h"

namespace {
using ::testing::HasSubstr;
using Table = VisQualityElementTable;

std::string Source(const std::string& path) { return std::string(VQM_SOURCE_DIR) + "/" + path; }

// A file that cannot be opened reads as an empty text, so a wrong path shows up in the caller's
// checks.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The complex type of element in schema, from its start tag to its end tag.
std::string TypeOf(const std::string& schema, std::string_view element) {
  // The quote and the suffix pin the whole name, so "Param" does not find the type of
  // "ParamGroup".
  const std::string start = "<xs:complexType name=\"" + std::string(element) + "Element\"";
  const std::size_t from = schema.find(start);
  if (from == std::string::npos) return "";
  return schema.substr(from, schema.find("</xs:complexType>", from) - from);
}

TEST(VqmSchemaTest, HoldsEveryElementAndAttributeOfTheReaderWithItsDocumentation) {
  const std::string schema = VqmSchema::Render();
  for (const Table::Element& entry : Table::kElements) {
    SCOPED_TRACE(entry.name);
    EXPECT_FALSE(VqmDefinitionDocs::Element(entry.name).empty());
    EXPECT_THAT(schema, HasSubstr("<xs:element name=\"" + std::string(entry.name) + "\""));
    const std::string type = TypeOf(schema, entry.name);
    ASSERT_FALSE(type.empty());
    for (std::string_view attribute : entry.reads) {
      if (attribute.empty()) continue;
      SCOPED_TRACE(attribute);
      EXPECT_FALSE(VqmDefinitionDocs::Attribute(entry.name, attribute).empty());
      const bool required = attribute == entry.required[0] || attribute == entry.required[1];
      // The closing bracket must follow directly, so this fails both when a required attribute
      // lacks use="required" and when an optional one has it.
      EXPECT_TRUE(std::regex_search(
          type, std::regex("<xs:attribute name=\"" + std::string(attribute) + "\" type=\"[^\"]+\"" +
                           (required ? " use=\"required\"" : "") + ">\\s*<xs:annotation>")));
    }
    EXPECT_THAT(type, HasSubstr("<xs:attributeGroup ref=\"Conditions\"/>"));
  }
  for (std::string_view attribute : Table::kConditionAttributes) {
    SCOPED_TRACE(attribute);
    // "Param" has no rows of its own for these, so the lookup goes through the shared fallback.
    EXPECT_FALSE(VqmDefinitionDocs::Attribute("Param", attribute).empty());
    EXPECT_THAT(schema, HasSubstr("<xs:attribute name=\"" + std::string(attribute) + "\""));
  }
  // Every declaration of an element or attribute carries its documentation.
  auto count = [&schema](const char* pattern) {
    const std::regex expression(pattern);
    return std::distance(std::sregex_iterator(schema.begin(), schema.end(), expression),
                         std::sregex_iterator());
  };
  // The word boundary keeps xs:attributeGroup out of the count.
  const auto declarations = count("<xs:(element|attribute|anyAttribute)\\b");
  // Without a lower bound, patterns that matched nothing would satisfy the equality below as 0 and
  // 0.
  EXPECT_GT(declarations, 50);
  EXPECT_EQ(count("<xs:(element|attribute|anyAttribute)\\b[^>]*[^/]>\\s*<xs:annotation>"
                  "<xs:documentation>[^<]+</xs:documentation>"),
            declarations);
}

// Gives each test a freshly written schema file in a folder that is removed afterwards.
class VqmSchemaFileTest : public ::testing::Test {
 protected:
  // The process id in the folder name keeps test processes that run at the same time apart. The
  // check is an EXPECT because ASSERT returns from the function with a value, which a constructor
  // does not allow.
  VqmSchemaFileTest()
      : _folder(::testing::TempDir() + "vqm-schema-" + std::to_string(getpid())),
        _schema(_folder + "/VisQualityPresetDefinition.xsd") {
    std::filesystem::create_directories(_folder);
    VqmTestProcess::Result run = VqmTestProcess::Run({"schema"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The temporary stream closes at the end of the statement, so the file is complete before
    // xmllint opens it.
    std::ofstream(_schema) << run.out;
  }
  ~VqmSchemaFileTest() override { std::filesystem::remove_all(_folder); }

  // Needs xmllint on the machine; status 0 means valid, and its complaints arrive in err.
  VqmTestProcess::Result Validate(const std::string& file) const {
    return VqmTestProcess::RunProgram("xmllint", {"--noout", "--schema", _schema, file});
  }

  // Declared before _schema, whose initializer reads it.
  std::string _folder;
  std::string _schema;
};

TEST_F(VqmSchemaFileTest, XmllintAcceptsTheExamplesAndTheValidFixtures) {
  // The process must print exactly what the linked code renders, with nothing added on stdout.
  EXPECT_EQ(ReadFile(_schema), VqmSchema::Render());
  for (const char* file : {
           "examples/VisQualityPresetDefinition.xml",
           "examples/VisQualityGIPresetDefinition.xml",
           "cmake/consumer/data/VisQualityPresetDefinition.xml",
           "cmake/consumer/data/VisQualityGIPresetDefinition.xml",
           "tools/testdata/VisQualityPresetDefinition.xml",
           "tools/testdata/VisQualityGIPresetDefinition.xml",
           "host/testdata/plugin/VisQualityPresetDefinition.xml",
           "cli/lsp/testdata/VisQualityPresetDefinition.xml",
           "cli/testdata/lint/gi/VisQualityGIPresetDefinition.xml",
           "definition/testdata/app_override.xml",
           "definition/testdata/decimal_values.xml",
           "definition/testdata/failing_sections.xml",
           "definition/testdata/nested_skip.xml",
           "definition/testdata/skipped_gpugroup.xml",
           "cli/schema/testdata/open_where_the_format_is.xml",
       }) {
    SCOPED_TRACE(file);
    VqmTestProcess::Result run = Validate(Source(file));
    EXPECT_EQ(run.status, 0) << run.err;
  }
}

TEST_F(VqmSchemaFileTest, XmllintRefusesTheMistakesOfAuthors) {
  static const struct {
    const char* file;
    const char* says;
  } kCases[] = {
      {"misspelled_element.xml", "Element 'Parm': This element is not expected"},
      {"unknown_type.xml", "The value 'Boolean' is not an element of the set"},
      {"unknown_render_mode.xml", "The value 'Statc' is not an element of the set"},
      {"unknown_vendor.xml", "'amd,nvida' is not accepted by the pattern"},
      {"missing_required.xml", "The attribute 'Condition' is required but missing"},
      {"link_mode_case.xml", "The value 'disable' is not an element of the set"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.file);
    VqmTestProcess::Result run = Validate(Source(std::string("cli/schema/testdata/") + c.file));
    // The status alone would also accept a refusal for another reason, such as an unreadable file,
    // so the message is checked too.
    EXPECT_NE(run.status, 0);
    EXPECT_THAT(run.err, HasSubstr(c.says));
  }
}

TEST_F(VqmSchemaFileTest, TheLibraryReadsTheExamplesAsWithoutTheSchemaLocation) {
  const std::string bare = _folder + "/bare";
  std::filesystem::create_directories(bare);
  for (const char* file : {"VisQualityPresetDefinition.xml", "VisQualityGIPresetDefinition.xml"}) {
    const std::string text = ReadFile(Source(std::string("examples/") + file));
    // Makes sure there is a reference to strip; otherwise both folders would hold equal files and
    // the comparison would prove nothing.
    ASSERT_THAT(text,
                HasSubstr("xsi:noNamespaceSchemaLocation=\"VisQualityPresetDefinition.xsd\""));
    std::ofstream(bare + "/" + file) << std::regex_replace(
        text, std::regex("\\s+xmlns:xsi=\"[^\"]*\"\\s+xsi:noNamespaceSchemaLocation=\"[^\"]*\""),
        "");
  }
  for (const char* mode : {"static", "dynamic", "vr", "gi"}) {
    SCOPED_TRACE(mode);
    const auto with = VqmTestProcess::Run({"show", "--json", "--mode", mode, "--graphic-path",
                                           Source("examples"), "--gpu-vendor-id", "0x10DE"});
    const auto without = VqmTestProcess::Run(
        {"show", "--json", "--mode", mode, "--graphic-path", bare, "--gpu-vendor-id", "0x10DE"});
    EXPECT_EQ(with.status, 0) << with.err;
    EXPECT_EQ(with.out, without.out);
    // Guards against two outputs that are equal only because both lack the document.
    EXPECT_THAT(with.out, HasSubstr("\"presets\""));
  }
}

}  // namespace
