/*
 * Groups override names by their lower-case spelling as they are taken, then compares each use
 * with the first of its group. Take must be called in document order, since the first use sets the
 * spelling that later ones are measured against.
 */
#include "VqmLintOverrideNames.h"
#include "VqmFormat.h"

#include <algorithm>
#include <cctype>
#include <tuple>

namespace {
bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

void VqmLintOverrideNames::Take(const std::string& name, const Place& at) {
  // The empty test comes first because front() and back() need a character.
  if (name.empty() || Blank(name.front()) || Blank(name.back())) return;
  std::string lower = name;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  _uses[lower].push_back({name, at});
}

std::vector<VqmLintOverrideNames::Verdict> VqmLintOverrideNames::Finish() const {
  std::vector<Verdict> verdicts;
  for (const auto& [lower, uses] : _uses) {
    // Take adds a use with every key, so no group is empty.
    const Use& first = uses.front();
    for (const Use& use : uses) {
      // Lists are tested first, so even the first use of one gets a verdict.
      if (use.name.find_first_of(",;") != std::string::npos) {
        verdicts.push_back(
            {use.at,
             use.name,
             "an override has one name, the one a host asks for: " + VqmFormat::Quoted(use.name) +
                 " is one override, which a host asking for one of the names in "
                 "it does not get (write an AppOverride for each)",
             "",
             {}});
      } else if (use.name != first.name) {
        verdicts.push_back({use.at, use.name,
                            VqmFormat::Quoted(use.name) + " differs from the override " +
                                VqmFormat::Quoted(first.name) +
                                " only by case: the tools keep two overrides, and a host asks for "
                                "one",
                            first.name, first.at});
      }
    }
  }
  // The map runs by name, so document order has to be restored.
  std::sort(verdicts.begin(), verdicts.end(), [](const Verdict& a, const Verdict& b) {
    return std::tie(a.at.line, a.at.column) < std::tie(b.at.line, b.at.column);
  });
  return verdicts;
}
