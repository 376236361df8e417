/*
 * Turns the events of a definition file's reading into name sets, XML errors, a capped list of
 * lint findings and the marks of parameters, which ToJson joins into one document. Notify takes
 * each event and passes it to helpers that cut names out of condition attributes or record what
 * disables or hides a parameter. The stack of open GPUGroup sections relies on events arriving in
 * document order with their depths.
 */
#include "VqmEditFileReport.h"

#include <cctype>

#include "VqmDefinitionReading.h"
#include "VqmLintCommand.h"

namespace {
// The value of attribute name on the event's element, "" when it has none.
std::string Attribute(const VisQualityParserObserver::Event& event, const char* name) {
  ZULUnicodeString value;
  if (!event.attributes || event.attributes->GetValue(name, value) != 0) return "";
  return value.ToStdString();
}

std::string WithoutBlanks(const std::string& text) {
  std::string kept;
  for (char c : text) {
    // The cast matters for bytes above 127: a negative char is outside the range that isspace
    // accepts.
    if (!std::isspace(static_cast<unsigned char>(c))) kept += c;
  }
  return kept;
}
}  // namespace

void VqmEditFileReport::Collect(const std::function<void()>& read) {
  VisQualityParserObserver::Install(this);
  read();
  VisQualityParserObserver::Install(nullptr);
}

void VqmEditFileReport::Notify(const Event& event) {
  // The page lists the first findings; a file of many faults has them all in "vqm lint".
  const std::size_t kMostFindings = 500;
  const Json finding = VqmLintCommand::Finding(event);
  if (!finding.is_null()) {
    if (_lint.size() < kMostFindings) {
      _lint.push_back(finding);
    } else {
      // Findings past the cap are counted but not kept: 503 of them give 500 entries and a
      // lintOmitted of 3.
      ++_lintOmitted;
    }
  }
  if (event.outcome == OutcomeXMLError) {
    _xmlErrors.push_back(
        {{"line", event.line}, {"column", event.column}, {"message", event.detail.ToStdString()}});
    return;
  }
  if (event.element == "AppOverride") {
    const std::string name = Attribute(event, "Name");
    if (!name.empty()) _applications.insert(name);
  }
  _NoteMark(event);
  _AddSupportNames(Attribute(event, "MandatoryFeature"), _features);
  _AddSupportNames(Attribute(event, "MandatoryAlgo"), _algos);
  _AddEnvVar(Attribute(event, "EnvVar"));
}

VqmEditFileReport::Json VqmEditFileReport::ToJson() const {
  return {{"applications", _applications}, {"features", _features},   {"algos", _algos},
          {"envVars", _envVars},           {"xmlErrors", _xmlErrors}, {"lint", _lint},
          {"lintOmitted", _lintOmitted},   {"marks", _marks}};
}

// Sections close by depth: an element at depth 2 pops a GPUGroup of depth 2 or more, while one at
// depth 3 still stands inside a group of depth 2. The popping comes before the outcome test, so
// that a skipped element closes sections too.
void VqmEditFileReport::_NoteMark(const Event& event) {
  while (!_sections.empty() && _sections.back().first >= event.depth) _sections.pop_back();
  if (event.outcome != OutcomeApplied) return;
  const Json element = {{"element", VqmDefinitionReading::Label(event)}, {"line", event.line}};
  if (event.element == "GPUGroup") {
    _sections.emplace_back(event.depth, element);
    return;
  }
  const char* mark = event.element == "DisableParam" ? "disabledBy"
                     : event.element == "HideParam"  ? "hiddenBy"
                                                     : nullptr;
  const std::string name = Attribute(event, "Name");
  if (!mark || name.empty()) return;
  Json by = element;
  const std::string renderMode = Attribute(event, "RenderMode");
  if (!renderMode.empty()) by["renderMode"] = renderMode;
  if (!_sections.empty()) by["section"] = _sections.back().second;
  // A later element replaces an earlier mark of the same kind, while a parameter can carry both
  // kinds at once.
  _marks[name][mark] = by;
}

void VqmEditFileReport::_AddSupportNames(const std::string& text, std::set<std::string>& names) {
  std::size_t start = 0;
  // "DLSS; !OIT;;" is cut into "DLSS", " !OIT" and two empty pieces, which leaves DLSS and OIT.
  // The last piece ends at text.size(), so start then passes it and the loop stops.
  while (start <= text.size()) {
    std::size_t end = text.find(';', start);
    if (end == std::string::npos) end = text.size();
    std::string name = WithoutBlanks(text.substr(start, end - start));
    if (!name.empty() && name[0] == '!') name.erase(0, 1);
    if (!name.empty()) names.insert(name);
    start = end + 1;
  }
}

void VqmEditFileReport::_AddEnvVar(const std::string& text) {
  std::string name = WithoutBlanks(text);
  if (!name.empty() && name[0] == '!') name.erase(0, 1);
  // The cut at "=" comes before the test for a trailing "!", so that "MODE!=fast" becomes "MODE!"
  // and then "MODE". A text such as "=fast" leaves nothing and adds no name.
  name = name.substr(0, name.find('='));
  if (!name.empty() && name.back() == '!') name.pop_back();
  if (!name.empty()) _envVars.insert(name);
}
