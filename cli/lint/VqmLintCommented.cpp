/*
 * Gathers Params in comments, declared names and names that elements use, and joins the three by
 * name at the end. The Take methods only store, so a use may come before or after its comment or
 * declaration. Finish must follow the last of them to see the whole document.
 */
#include "VqmLintCommented.h"

#include <algorithm>
#include <tuple>

#include "VqmStartTags.h"
#include "VqmUtf8.h"

void VqmLintCommented::TakeComment(const std::string& text, const Place& start) {
  for (std::size_t at = text.find("<Param"); at != std::string::npos;
       at = text.find("<Param", at + 1)) {
    const VqmStartTags::Tag tag = VqmStartTags::Cut(text, at);
    // The text search also stops at longer names that begin with Param; the exact name rules them
    // out.
    if (tag.closing || tag.name != "Param") continue;
    for (const VqmStartTags::Attribute& attribute : tag.attributes) {
      if (attribute.name != "Name" || !attribute.hasValue || attribute.value.empty()) continue;
      const std::size_t lineStart = text.rfind('\n', at);
      const long lines = static_cast<long>(std::count(text.begin(), text.begin() + at, '\n'));
      // For the text " later", a newline and "  <Param", at is 9 and lineStart is 6, so the line
      // grows by 1 and the column is 1 + 2 = 3.
      const Place place{
          start.line + lines,
          lineStart == std::string::npos
              ? start.column +
                    static_cast<long>(VqmUtf8::Characters(std::string_view(text).substr(0, at)))
              : 1 + static_cast<long>(VqmUtf8::Characters(
                        std::string_view(text).substr(lineStart + 1, at - lineStart - 1)))};
      _commented.emplace(attribute.value, place);
    }
  }
}

void VqmLintCommented::TakeDeclared(const std::string& name) { _declared.insert(name); }

void VqmLintCommented::TakeNamed(const std::string& name, const Naming& by) {
  _named.emplace(name, by);
}

std::vector<VqmLintCommented::Verdict> VqmLintCommented::Finish() const {
  std::vector<Verdict> verdicts;
  for (const auto& [name, at] : _commented) {
    const auto named = _named.find(name);
    if (_declared.count(name) || named == _named.end()) continue;
    verdicts.push_back({name, at, named->second});
  }
  // The map yields the names in alphabetical order, so the verdicts are sorted by place.
  std::sort(verdicts.begin(), verdicts.end(), [](const Verdict& a, const Verdict& b) {
    return std::tie(a.at.line, a.at.column) < std::tie(b.at.line, b.at.column);
  });
  return verdicts;
}
