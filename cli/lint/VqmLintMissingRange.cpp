/*
 * Remembers, per parameter name, the finding of a last declaration that had no range, and decides
 * at the end of the reading which of them still stand. The Take methods have to be called in
 * document order, because each overrides what an earlier declaration of the name left.
 */
#include "VqmLintMissingRange.h"

#include <algorithm>

#include "VisQualityElementTable.h"
#include "VisQualityToolsImpl.h"
#include "VqmValueCheck.h"

void VqmLintMissingRange::TakeUnranged(const std::string& name, VqmLintFinding finding) {
  _unranged.insert_or_assign(name, std::move(finding));
}

void VqmLintMissingRange::TakeRanged(const std::string& name) { _unranged.erase(name); }

std::vector<VqmLintFinding> VqmLintMissingRange::Finish(VisQualityToolsImpl& tools) {
  std::vector<VqmLintFinding> findings;
  const VisQualityParamList& list = tools.GetParamList();
  for (auto& [name, finding] : _unranged) {
    // The type is the one the list ends up with, not the one at the declaration.
    if (!VisQualityElementTable::HasBounds(list.GetType(name))) continue;
    double min = 0, max = 0;
    list.GetRange(name, min, max);
    if (min != 0 || max != 0) continue;
    // What the value check makes of a value inside any range meant.
    const std::string becomes = VqmValueCheck::Judge(tools, name, "1").becomes;
    finding.message +=
        ": \"" + name +
        "\" is declared without a \"Range\" and no later element gives it one, "
        "so its bounds are 0 and 0" +
        (becomes.empty() ? "" : "; the value check makes every value \"" + becomes + "\"");
    findings.push_back(std::move(finding));
  }
  // The map yields names in no fixed order, so the findings are put in document order.
  std::sort(findings.begin(), findings.end(), [](const VqmLintFinding& a, const VqmLintFinding& b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
  });
  return findings;
}
