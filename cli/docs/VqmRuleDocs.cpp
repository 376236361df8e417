/*
 * Builds the Markdown rule list from the table in VqmLintRules and puts it into a page in place of
 * the marked block. The text from Render begins with kBegin and ends with kEnd, so Update replaces
 * the markers along with the list, and a later Update finds them again.
 */
#include "VqmRuleDocs.h"

#include "VqmLintRules.h"

const char VqmRuleDocs::kBegin[] =
    "<!-- The rule list is made from the rules' table in the code (vqm_docs rules "
    "docs/lint-rules.md): edit the table, not the list. -->";
const char VqmRuleDocs::kEnd[] = "<!-- End of the rule list. -->";

std::string VqmRuleDocs::Render() {
  std::string text = std::string(kBegin) + "\n\n| Rule | Severity | Finding |\n|---|---|---|\n";
  for (const VqmLintRules::Rule& rule : VqmLintRules::kRules) {
    const std::string name(rule.name);
    text += "| [`" + name + "`](#" + name + ") | " + std::string(rule.severity) + " | " +
            std::string(rule.description) + " |\n";
  }
  for (const VqmLintRules::Rule& rule : VqmLintRules::kRules) {
    text += "\n" + VqmLintRules::Markdown(rule, "###");
  }
  return text + "\n" + kEnd;
}

int VqmRuleDocs::Update(std::string& page, std::string& error) {
  const std::size_t begin = page.find(kBegin);
  // The search for the end starts at the begin marker, so an end marker that stands only before it
  // does not count. A missing begin marker passes its npos on to the one check below.
  const std::size_t end = begin == std::string::npos ? begin : page.find(kEnd, begin);
  if (end == std::string::npos) {
    error = "the page holds no rule list between the markers \"" + std::string(kBegin) +
            "\" and \"" + kEnd + "\"";
    return 1;
  }
  // sizeof counts the terminating null of kEnd, hence the - 1.
  page.replace(begin, end + sizeof kEnd - 1 - begin, Render());
  return 0;
}
