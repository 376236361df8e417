/*
 * Reads a definition file with a newly created tools object, records what the library's observer
 * reports, and turns the reports into words. Read makes a linked folder and hands it to
 * ReadLinked, which calls _Load; there the graphic path and the observer are set for the length of
 * the load and reset when their scope ends. Each report passes through Collector, which names its
 * file and asks the caller's filter before storing it in _events. Describe picks the wording by
 * outcome and its helpers then by reason, while Label needs only the element and its attributes.
 */
#include "VqmDefinitionReading.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <utility>

#include "VisQualityToolsImpl.h"
#include "VqmEventAttributes.h"
#include "ZULBaseUnknown.h"
#include "ZULEnvironment.h"
#include "ZULFillDictionary.h"

namespace {
using Observer = VisQualityParserObserver;
const char kGraphicPath[] = "ZULGraphicPath";
const char kGIFile[] = "VisQualityGIPresetDefinition.xml";

// Collects the reports that keep accepts (all without keep) while it exists, each naming file.
class Collector : public Observer {
 public:
  // Events and keep are held by reference, so both must outlive the collector; in _Load they are
  // the reading's own vector and the caller's filter. The file name is converted to the library's
  // string type once, not for each report.
  Collector(std::vector<Event>& events, const VqmDefinitionReading::Filter& keep,
            const std::string& file)
      : _events(events), _keep(keep), _file(file) {
    Install(this);
  }
  ~Collector() override { Install(nullptr); }
  void Notify(const Event& event) override {
    // The event arrives const, so the file is set on a copy, and before keep is asked, so that the
    // filter sees it too. An empty filter is tested first because calling an empty std::function
    // throws.
    Event named = event;
    named.file = _file;
    if (!_keep || _keep(named)) _events.push_back(std::move(named));
  }

 private:
  std::vector<Event>& _events;
  const VqmDefinitionReading::Filter& _keep;
  const ZULUnicodeString _file;
};

// Sets the graphic path to folder, and back to what it was when destroyed.
class GraphicPathScope {
 public:
  explicit GraphicPathScope(const std::string& folder) {
    // The value is copied before setenv replaces it, as the pointer may not outlast that call.
    // When the variable was unset, _saved stays empty and the destructor unsets it again instead
    // of leaving an empty value.
    if (const char* value = ZULGetEnv(kGraphicPath)) _saved = value;
    setenv(kGraphicPath, folder.c_str(), 1);
  }
  ~GraphicPathScope() {
    if (_saved) {
      setenv(kGraphicPath, _saved->c_str(), 1);
    } else {
      unsetenv(kGraphicPath);
    }
  }

 private:
  std::optional<std::string> _saved;
};

std::string Quoted(const ZULUnicodeString& text) { return "\"" + text.ToStdString() + "\""; }

// The attribute with its text: "Expand" "yes".
std::string AttributeText(const Observer::Event& e) {
  return Quoted(e.attribute) + " " + Quoted(e.text);
}

// Words the reason of a skipped element; a reason without a case here gives an empty text, so a
// new one needs its own case.
std::string DescribeSkip(const Observer::Event& e) {
  switch (e.reason) {
    case Observer::ReasonEnvVar:
      return AttributeText(e) + " does not hold";
    case Observer::ReasonSupport: {
      const std::string entry = e.text.ToStdString();
      // A leading "!" negates the entry, which then fails because the feature is there: "!DLSS"
      // ends in "DLSS is supported", "DLSS" in "DLSS is not supported".
      const bool negated = !entry.empty() && entry[0] == '!';
      return Quoted(e.attribute) + " entry " + Quoted(e.text) + " does not hold: " +
             (negated ? entry.substr(1) + " is supported" : entry + " is not supported");
    }
    case Observer::ReasonNoSupportedAlgo:
      return AttributeText(e) + " names support while VIS_VQM_NOSUPPORTEDALGO is set";
    case Observer::ReasonVersion:
      return AttributeText(e) + " excludes the manager version " + e.detail.ToStdString();
    case Observer::ReasonGPUList:
      return AttributeText(e) + " does not list " + Quoted(e.detail);
    case Observer::ReasonRenderMode:
      return AttributeText(e) + " is for another render mode than " + e.detail.ToStdString();
    case Observer::ReasonInSkippedSection:
      return "inside the " + e.detail.ToStdString() + " skipped at line " +
             std::to_string(e.sectionLine);
    default:
      return "";
  }
}

std::string DescribeLeftAlone(const Observer::Event& e) {
  const std::string leftAlone = "; the " + e.element.ToStdString() + " is left alone";
  switch (e.reason) {
    case Observer::ReasonMissingAttribute:
      return "the required attribute " + Quoted(e.attribute) + " is missing" + leftAlone;
    case Observer::ReasonNoType:
      return AttributeText(e) + " names no parameter type" + leftAlone;
    case Observer::ReasonNoPreset:
      // For the attribute "Name" the text says that the element acts on identifier 0, so the usual
      // ending, that it is left alone, must not follow.
      return AttributeText(e) + " names no preset" +
             (e.attribute == "Name" ? "; the " + e.element.ToStdString() + " acts on identifier 0"
                                    : leftAlone);
    case Observer::ReasonUndefinedBasePreset:
      return AttributeText(e) + " is not defined at this point" + leftAlone;
    case Observer::ReasonUndefinedParam:
      return AttributeText(e) + " names no parameter defined at this point (no \"Param\" " +
             "before it)" + leftAlone;
    case Observer::ReasonUnknownElement:
      return "unknown element " + Quoted(e.text) +
             (e.detail.IsEmpty() ? "" : " (did you mean " + Quoted(e.detail) + "?)") +
             "; it is ignored, its content is read";
    default:
      return "";
  }
}

std::string DescribeWarning(const Observer::Event& e) {
  switch (e.reason) {
    case Observer::ReasonRangePieces:
      return AttributeText(e) + " is not two bounds \"min-max\"; the bounds are 0 and 0";
    case Observer::ReasonNegativeBound:
      return AttributeText(e) + " has a negative bound; the bounds are 0 and 0";
    case Observer::ReasonBoolean:
      return AttributeText(e) + " is neither \"true\" nor \"false\"; it reads as false";
    case Observer::ReasonRedefined:
      return Quoted(e.text) + " is declared again; its marks, bounds and enumeration values are " +
             "dropped";
    case Observer::ReasonPresetNotRemoved:
      return AttributeText(e) + " is not a base preset defined at this point (or one the tools " +
             "keep); nothing is removed";
    case Observer::ReasonScopeReset:
      // The element chooses both the noun and the consequence: AppOverride is worded as an
      // application override, any other element as a group.
      return "this </" + e.element.ToStdString() + "> inside the " + e.detail.ToStdString() +
             " skipped at line " + std::to_string(e.sectionLine) + " ends " +
             (e.element == "AppOverride" ? "the application override " : "the group ") +
             Quoted(e.text) +
             (e.element == "AppOverride"
                  ? "; the presets and forced values after it go to the base "
                    "definitions"
                  : "; the parameters after it belong to no group");
    default:
      return "";
  }
}
}  // namespace

std::vector<const VqmRenderModes::Entry*> VqmDefinitionReading::ModesOf(const std::string& path) {
  // Only the last path component is compared, and exactly: "/a/VisQualityGIPresetDefinition.xml"
  // yields "gi" alone, while a name in another letter case yields the other three modes.
  if (std::filesystem::path(path).filename() == kGIFile) return {VqmRenderModes::Find("gi")};
  return {VqmRenderModes::Find("static"), VqmRenderModes::Find("dynamic"),
          VqmRenderModes::Find("vr")};
}

int VqmDefinitionReading::Read(const std::string& path, const VqmRenderModes::Entry& mode,
                               std::string& error, const Filter& keep, const Inspect& inspect) {
  // ReadLinked clears too, but a failing Make returns before reaching it and must not leave the
  // reports of the previous reading.
  _events.clear();
  VqmDefinitionFolder folder;
  const int status = folder.Make(path, mode.definitionFile, error);
  return status == 0 ? ReadLinked(folder, path, mode, error, keep, inspect) : status;
}

int VqmDefinitionReading::ReadLinked(const VqmDefinitionFolder& folder, const std::string& path,
                                     const VqmRenderModes::Entry& mode, std::string& error,
                                     const Filter& keep, const Inspect& inspect) {
  _events.clear();
  return _Load(folder.GetPath(), path, mode, error, keep, inspect);
}

int VqmDefinitionReading::_Load(const std::string& folder, const std::string& path,
                                const VqmRenderModes::Entry& mode, std::string& error,
                                const Filter& keep, const Inspect& inspect) {
  auto* object = static_cast<ZULBaseUnknown*>(ZULFillDictionary::Create(mode.className));
  // The casts to VisQualityToolsImpl below are unchecked and rely on this test. An object of
  // another kind is released here, since no later line would do it.
  if (!object || !object->IsAKindOf("VisQualityToolsImpl")) {
    if (object) object->Release();
    error = std::string("the class dictionary cannot create ") + mode.className;
    return 1;
  }
  {
    // Scope and collector are destroyed in reverse order at the end of the block: the observer is
    // removed first, then the path is restored. Inspect runs after the block, so it sees the old
    // graphic path and its actions are not collected.
    GraphicPathScope scope(folder);
    Collector collector(_events, keep, path);
    // Set before the load so that a filter called from Notify can use GetTools, and cleared before
    // the object is released.
    _tools = static_cast<VisQualityToolsImpl*>(object);
    if (inspect) {
      _tools->Initialize();
    } else {
      _tools->LoadDefinitionFile(mode.definitionFile);
    }
    _tools = nullptr;
  }
  if (inspect) inspect(*static_cast<VisQualityToolsImpl*>(object));
  object->Release();
  return 0;
}

std::string VqmDefinitionReading::OutcomeName(Observer::EOutcome outcome) {
  switch (outcome) {
    case Observer::OutcomeApplied:
      return "applied";
    case Observer::OutcomeSkipped:
      return "skipped";
    case Observer::OutcomeLeftAlone:
      return "left alone";
    case Observer::OutcomeWarning:
      return "warning";
    case Observer::OutcomeXMLError:
      return "XML error";
  }
  return std::to_string(outcome);
}

std::string VqmDefinitionReading::ReasonName(Observer::EReason reason) {
  // Indexed by the numeric value of the reason, so the names must stay in the order of the
  // enumerators, counted from 0. A value beyond the table is given as its number.
  static const char* const kNames[] = {
      "none",
      "documentElement",
      "envVar",
      "support",
      "noSupportedAlgo",
      "version",
      "gpuList",
      "renderMode",
      "inSkippedSection",
      "missingAttribute",
      "noType",
      "noPreset",
      "undefinedBasePreset",
      "undefinedParam",
      "unknownElement",
      "rangePieces",
      "negativeBound",
      "boolean",
      "xmlError",
      "redefined",
      "presetNotRemoved",
      "scopeReset",
  };
  const auto index = static_cast<std::size_t>(reason);
  return index < std::size(kNames) ? kNames[index] : std::to_string(reason);
}

std::string VqmDefinitionReading::Describe(const Event& event) {
  switch (event.outcome) {
    case Observer::OutcomeApplied:
      return event.reason == Observer::ReasonDocumentElement ? "document element" : "applied";
    case Observer::OutcomeSkipped:
      return DescribeSkip(event);
    case Observer::OutcomeLeftAlone:
      return DescribeLeftAlone(event);
    case Observer::OutcomeWarning:
      return DescribeWarning(event);
    case Observer::OutcomeXMLError:
      return "not well-formed XML: " + event.detail.ToStdString() + "; the reading stops here";
  }
  return "";
}

namespace {
// The element with the first of its attributes that name one, found by value(name) (null when
// the element has none of that name): the label of an element.
template <typename Find>
std::string LabelOf(const std::string& element, const Find& value) {
  // The names are tried in this order and the first one found ends the search, except for
  // GPUGroup, which goes on: GPUs "A" and GPUVendors "B" both appear in its label.
  std::string label = element;
  for (const char* name : {"Name", "Key", "GPUs", "GPUVendors"}) {
    const std::string* found = value(name);
    if (!found) continue;
    label += std::string(" ") + name + "=\"" + *found + "\"";
    if (element != "GPUGroup") break;
  }
  return label;
}
}  // namespace

std::string VqmDefinitionReading::Label(const Event& event) {
  const VqmEventAttributes attributes(event);
  // One buffer serves all lookups: LabelOf appends the found text before it asks for the next
  // name, so the pointer is no longer needed when value is overwritten.
  std::string value;
  // Only the attributes that a label shows are copied out of the element.
  return LabelOf(event.element.ToStdString(), [&](const char* wanted) -> const std::string* {
    const std::string_view* found = attributes.Find(wanted);
    if (!found) return nullptr;
    value = std::string(*found);
    return &value;
  });
}

std::string VqmDefinitionReading::Label(const std::string& element, const Attributes& attributes) {
  return LabelOf(element, [&](const char* wanted) -> const std::string* {
    // The first pair wins when a name occurs twice, and the pointer returned refers into the
    // caller's list.
    for (const auto& [name, value] : attributes) {
      if (name == wanted) return &value;
    }
    return nullptr;
  });
}
