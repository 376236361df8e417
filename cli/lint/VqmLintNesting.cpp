/*
 * Finds elements that stand inside a section in the document but were not treated as part of it,
 * because the end tag of an inner section of the same kind had already ended the outer one. Take
 * must see the events of one reading in document order: it keeps the enclosing elements in _open,
 * compares what the reader did with what they imply, and passes each mismatch to _Took. Finish
 * adds the counts of further elements and hands the verdicts over.
 */
#include "VqmLintNesting.h"

#include <utility>

#include "VqmEventAttributes.h"
#include "VqmFormat.h"

namespace {
using Observer = VisQualityParserObserver;

std::string At(long line, long column) {
  return std::to_string(line) + ":" + std::to_string(column);
}
}  // namespace

void VqmLintNesting::Take(const Observer::Event& event, const VisQualityParamList& params) {
  if (event.outcome > Observer::OutcomeLeftAlone || event.depth <= 0) return;
  while (!_open.empty() && _open.back().depth >= event.depth) _open.pop_back();
  const std::string_view element = event.element.View();
  const bool withSection = event.reason == Observer::ReasonInSkippedSection;
  for (Open& open : _open) {
    // A section is known to be skipped only once an element in it is reported as skipped, with the
    // section's line and name.
    if (withSection && open.line == event.sectionLine && open.element == event.detail.View()) {
      open.skipping = true;
    }
  }
  for (const Open& open : _open) {
    if (!open.skipping) continue;
    if (!withSection) _Took(KindSkip, open, event, "is read");
    // Only the outermost skipped section is judged, so an element gives at most one verdict of
    // this kind.
    break;
  }
  const bool applied = event.outcome == Observer::OutcomeApplied;
  const VqmEventAttributes attributes(event);
  const std::string_view* found = attributes.Find("Name");
  const bool named = found != nullptr;
  std::string name = named ? std::string(*found) : std::string();
  // Only the first applied Param of a name is judged; a later one is passed over here.
  if (applied && element == "Param" && _declared.insert(name).second) {
    // Only a group that an inner one of its kind ended may have lost its parameters.
    const Open* group = _Innermost("ParamGroup");
    const std::string actual =
        group && group->innerLine > 0 ? params.GetGroup(ZULUnicodeString(name)).ToStdString() : "";
    // With group B nested in group A and Param X after B's end, A is the innermost open group and
    // B its inner one; X having no group, or another than A, shows that A was ended.
    if (group && group->innerLine > 0 && actual != group->name) {
      _Took(KindGroup, *group, event,
            actual.empty() ? "belongs to no group"
                           : "belongs to the group " + VqmFormat::Quoted(actual));
    }
  }
  if (applied && (element == "PresetDef" || element == "ForceParamValue")) {
    const Open* override = _Innermost("AppOverride");
    const std::string actual = event.scope.ToStdString();
    // The scope comes with the event, so each of these elements is judged, repeated names
    // included.
    if (override && override->innerLine > 0 && actual != override->name) {
      _Took(KindOverride, *override, event,
            actual.empty() ? "belongs to the base definitions"
                           : "belongs to the application override " + VqmFormat::Quoted(actual));
    }
  }
  // Comes after the checks and before this element is pushed, so that it is neither judged against
  // its own position nor recorded as its own inner section. A later inner section replaces an
  // earlier one.
  for (Open& open : _open) {
    if (open.element != element) continue;
    open.innerLine = event.line;
    open.innerColumn = event.column;
  }
  Open entered;
  entered.depth = event.depth;
  entered.element = std::string(element);
  entered.line = event.line;
  entered.column = event.column;
  entered.applied = applied;
  entered.named = named;
  entered.name = std::move(name);
  _open.push_back(std::move(entered));
}

// The pointer goes into _open and holds only until that vector changes.
const VqmLintNesting::Open* VqmLintNesting::_Innermost(std::string_view element) const {
  for (auto open = _open.rbegin(); open != _open.rend(); ++open) {
    if (open->element == element && open->applied && open->named) return &*open;
  }
  return nullptr;
}

void VqmLintNesting::_Took(EKind kind, const Open& open, const Observer::Event& event,
                           const std::string& what) {
  // One end tag gives one verdict per kind, on the first element it affects; the map holds the
  // verdict's index, and further elements only raise the count at that index.
  const auto cause =
      _causes.emplace(std::make_tuple(kind, open.innerLine, open.innerColumn), _verdicts.size());
  if (!cause.second) {
    ++_counts[cause.first->second];
    return;
  }
  const std::string& section = open.element;
  const std::string inner = "the end tag of the " + section + " at " +
                            At(open.innerLine, open.innerColumn) + " inside it";
  Verdict verdict;
  verdict.event = event;
  switch (kind) {
    case KindSkip:
      verdict.message =
          what + " although it stands inside the " + section + " at " + At(open.line, open.column) +
          ", which this reading skips: the skip ends at the first </" + section + ">, " + inner +
          ", and what follows is read as if it stood after the " + section;
      break;
    case KindGroup:
      verdict.message = what + ", not to the ParamGroup " + VqmFormat::Quoted(open.name) +
                        " around it: " + inner + " ended the group (groups do not nest)";
      break;
    case KindOverride:
      verdict.message = what + ", not to the application override " + VqmFormat::Quoted(open.name) +
                        " around it: " + inner + " ended the override (overrides do not nest)";
      break;
  }
  verdict.notes = {
      {open.innerLine, open.innerColumn, "the end tag of this " + section + " ends it"},
      {open.line, open.column, "the " + section + " around it starts here"}};
  _verdicts.push_back(std::move(verdict));
  _counts.push_back(0);
}

std::vector<VqmLintNesting::Verdict> VqmLintNesting::Finish() {
  for (std::size_t i = 0; i < _verdicts.size(); ++i) {
    if (_counts[i] == 0) continue;
    // Relies on _Took putting the note on the inner end tag first. If one tag affects three
    // elements, the count is 2 and the note speaks of "2 more elements".
    _verdicts[i].notes.front().message += "; " + std::to_string(_counts[i]) +
                                          (_counts[i] == 1 ? " more element after the first is"
                                                           : " more elements after the first are") +
                                          " taken out of the section so";
  }
  // The causes are indices into the verdicts given away below, so they must go with them. _open
  // and _declared are not reset here.
  _causes.clear();
  _counts.clear();
  return std::move(_verdicts);
}
