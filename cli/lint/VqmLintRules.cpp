/*
 * Looks lint rules up by name in the constant table kRules and formats them for people: plain
 * text, Markdown, a one-line-per-rule list and a link into the documentation. Text and Markdown
 * put the same fields in the same order and differ in how the examples are set off, by indentation
 * or by a code fence. Each formatter supplies the punctuation that the table leaves out, so the
 * period after a description and the line end after an example come from here. Nothing is cached
 * or changed, and calls may come in any order.
 */
#include "VqmLintRules.h"

#include <algorithm>
#include <cctype>

namespace {
// text with every line indented by prefix.
std::string Indented(std::string_view text, const std::string& prefix) {
  // The first line gets its prefix here, the later ones after each line break: "a\nb" with a
  // prefix of two blanks gives "  a\n  b\n". A text that itself ended in a line break would gain a
  // last line of prefix alone, so the table's examples end without one.
  std::string out = prefix;
  for (char c : text) {
    out += c;
    if (c == '\n') out += prefix;
  }
  return out + "\n";
}

// Sentences stay plain paragraphs; XML is fenced so that Markdown shows its tags and indentation
// as written.
std::string Example(std::string_view text, bool xml) {
  if (!xml) return std::string(text) + "\n";
  return "```xml\n" + std::string(text) + "\n```\n";
}
}  // namespace

// Compares exactly, case included, and returns the first match. The pointer leads into the static
// table, so it stays valid for the whole run and the caller must not free it.
const VqmLintRules::Rule* VqmLintRules::Find(std::string_view name) {
  for (const Rule& rule : kRules) {
    if (rule.name == name) return &rule;
  }
  return nullptr;
}

// A name outside the table counts as an error, so a finding whose rule is missing there is not
// played down to a warning.
std::string_view VqmLintRules::SeverityOf(std::string_view name) {
  const Rule* rule = Find(name);
  return rule ? rule->severity : "error";
}

// Only the first character of the example is looked at, so a comment such as "<!-- ... -->" counts
// as XML and a sentence that merely mentions a tag further on does not. The empty test comes first
// because front() needs at least one character.
bool VqmLintRules::HasXmlExample(const Rule& rule) {
  return !rule.example.empty() && rule.example.front() == '<';
}

std::string VqmLintRules::Text(const Rule& rule) {
  std::string text = std::string(rule.name) + " (" + std::string(rule.severity) + ")\n";
  text += "  Finds: " + std::string(rule.description) + ".\n";
  text += "  Why: " + std::string(rule.why) + "\n";
  text += "  Wrong:\n" + Indented(rule.example, "    ");
  text += "  Right:\n" + Indented(rule.fix, "    ");
  return text;
}

// With an empty heading the text starts at the severity, for places that show the rule's name
// themselves.
std::string VqmLintRules::Markdown(const Rule& rule, const std::string& heading) {
  std::string text;
  if (!heading.empty()) text += heading + " `" + std::string(rule.name) + "`\n\n";
  // A copy, because the view points at constant text and the first letter is about to change. The
  // table keeps descriptions in lower case for use after "Finds:" and in the list.
  std::string description(rule.description);
  // toupper is defined only for values of unsigned char and EOF; a plain char may be negative,
  // hence the inner cast.
  description[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(description[0])));
  text += "**" + std::string(rule.severity) + "**: " + description + ".\n\n";
  text += std::string(rule.why) + "\n\n";
  // Decided once from the wrong example and used for both blocks, so the two are always shown in
  // the same form.
  const bool xml = HasXmlExample(rule);
  text += "Wrong:\n\n" + Example(rule.example, xml) + "\nRight:\n\n" + Example(rule.fix, xml);
  return text;
}

std::string VqmLintRules::DocumentationUri() { return VQM_DOCS_URL; }

// The rule's name is the fragment, which matches the heading that Markdown writes when it is given
// one: "boolean" leads to "lint-rules.md#boolean".
std::string VqmLintRules::HelpUri(const Rule& rule) {
  return DocumentationUri() + "lint-rules.md#" + std::string(rule.name);
}

// Needs two passes, since the width of the name column is known only after every name has been
// measured.
std::string VqmLintRules::List() {
  std::size_t width = 0;
  for (const Rule& rule : kRules) width = std::max(width, rule.name.size());
  std::string text;
  for (const Rule& rule : kRules) {
    // Two blanks follow the longest name. That is "condition-attribute" with 19 characters, so the
    // column is 21 wide and "boolean" with 7 gets 14 blanks.
    text += std::string(rule.name) + std::string(width + 2 - rule.name.size(), ' ');
    // The column is 9 wide: "warning" gets 2 blanks and "error" gets 4. A severity longer than 9
    // characters would make this unsigned subtraction wrap round to a huge count, so a new, longer
    // word needs a wider column.
    text += std::string(rule.severity) + std::string(9 - rule.severity.size(), ' ');
    text += std::string(rule.description) + "\n";
  }
  return text;
}
