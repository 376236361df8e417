/*
 * Compares two show documents by flattening each into named entries, each a list of aspect and
 * text pairs, and then comparing the texts. Collect builds the entries of a whole document, while
 * CompareApplication builds only those that an application override touches; both hand them to
 * CompareEntries, which yields the JSON comparison. Count and Render work on that JSON alone, so a
 * caller may add "application" or "situations" to it before rendering. The JSON is read without
 * checks for most keys, so the documents must have the expected shape.
 */
#include "VqmShowDiff.h"

#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "VqmTextTable.h"

namespace {
using Json = VqmShowDiff::Json;

// The aspects of one parameter or preset in document order, with a lookup by aspect.
struct Aspects {
  // What stands for the whole entry when only one side has it.
  std::string summary;
  // Holds the same pairs as byName: list gives the order of output, byName the lookup from the
  // other side.
  std::vector<std::pair<std::string, std::string>> list;
  std::map<std::string, std::string> byName;
  void Add(const std::string& aspect, const std::string& text) {
    // The first text of an aspect wins. A repeated aspect is left out of both containers, which
    // keeps them in step.
    if (byName.emplace(aspect, text).second) list.emplace_back(aspect, text);
  }
};

// The entries of one kind ("parameter", "preset") by name, in document order.
struct Entries {
  std::vector<std::string> order;
  std::map<std::string, Aspects> byName;
  // Creates the entry on first use and notes its place in order. The reference stays valid while
  // further entries are added, since std::map does not move its elements.
  Aspects& Get(const std::string& name) {
    auto [entry, added] = byName.try_emplace(name);
    if (added) order.push_back(name);
    return entry->second;
  }
};

// Strings come out without JSON quotes, a range as its two ends joined by "-", and anything else
// as JSON, such as "true". An object with "min" must also have "max".
std::string Text(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_object() && value.contains("min")) {
    return VqmFormat::Number(value["min"].get<double>()) + "-" +
           VqmFormat::Number(value["max"].get<double>());
  }
  return value.dump();
}

void AddParameter(const Json& parameter, Aspects& aspects) {
  aspects.summary = parameter["type"].get<std::string>();
  if (parameter.contains("range")) aspects.summary += " " + Text(parameter["range"]);
  // The first value follows a space and the others a semicolon: type "enum" with values Low and
  // High gives "enum Low;High".
  for (std::size_t i = 0; parameter.contains("values") && i < parameter["values"].size(); ++i) {
    aspects.summary += (i == 0 ? " " : ";") + parameter["values"][i]["value"].get<std::string>();
  }
  for (const auto& item : parameter.items()) {
    const std::string& key = item.key();
    // The name identifies the entry, and the other two keys are folded into the texts of
    // "disabled" and "override" below, so none of them is an aspect of its own.
    if (key == "name" || key == "disabledValue" || key == "overrideLocked") continue;
    // Each enumeration value is its own aspect, so a changed display text shows as one difference
    // for that value and leaves the others out.
    if (key == "values") {
      for (const Json& value : item.value()) {
        aspects.Add("value " + value["value"].get<std::string>(),
                    "\"" + value["text"].get<std::string>() + "\"");
      }
    } else if (key == "disabled" && item.value().get<bool>()) {
      // The value that the parameter takes while disabled, when it has one.
      const std::string value = parameter["disabledValue"].get<std::string>();
      aspects.Add(key, value.empty() ? "true" : "true (" + value + ")");
    } else if (key == "override") {
      // The lock is part of the text, so locking an override without changing its value still
      // counts as a difference.
      aspects.Add(
          key, Text(item.value()) + (parameter.value("overrideLocked", false) ? " (locked)" : ""));
    } else {
      aspects.Add(key, Text(item.value()));
    }
  }
}

// The values forced under the override named key ("" for the base definitions).
void AddForced(const std::string& key, const Json& values, Entries& parameters) {
  const std::string under = key.empty() ? "(base)" : "under " + key;
  for (const auto& item : values.items()) {
    // Get also creates an entry for a parameter that "parameters" does not list; such an entry has
    // an empty summary.
    parameters.Get(item.key()).Add("forced " + under, Text(item.value()));
  }
}

void AddPreset(const Json& preset, Entries& presets) {
  const auto id = static_cast<VisQuality::PresetID>(preset["id"].get<int>());
  // Presets of the two sides are paired by this label, which is also the name shown in the
  // comparison.
  Aspects& aspects = presets.Get(VqmFormat::PresetLabel(id));
  const std::string override = preset["override"];
  // An aspect of its own, so a preset that moves to another override is a difference even when its
  // values stay the same.
  aspects.Add("from", override.empty() ? "the base presets" : override);
  for (const auto& item : preset["values"].items()) {
    // An empty key is written as a pair of quotes, so that its aspect and its part of the summary
    // stay visible.
    const std::string name = item.key().empty() ? "\"\"" : item.key();
    aspects.Add(name, Text(item.value()));
    aspects.summary += (aspects.summary.empty() ? "" : " ") + name + "=" + Text(item.value());
  }
}

// The parameters with their rules and forced values, then the presets, of a document.
std::pair<Entries, Entries> Collect(const Json& document) {
  Entries parameters, presets;
  for (const Json& parameter : document["parameters"]) {
    AddParameter(parameter, parameters.Get(parameter["name"].get<std::string>()));
  }
  // The whole rule is the aspect name and its text is empty. A changed rule therefore shows as two
  // differences, the old rule gone and the new one added, and an unchanged one matches by name.
  for (const Json& rule : document["rules"]) {
    parameters.Get(rule["parameter"].get<std::string>())
        .Add("rule " + rule["modifier"].get<std::string>() + " " + VqmFormat::RuleText(rule), "");
  }
  for (const auto& override : document["forced"].items()) {
    AddForced(override.key(), override.value(), parameters);
  }
  for (const Json& preset : document["presets"]) AddPreset(preset, presets);
  return {parameters, presets};
}

// What a reading says of an application override, {"presets", "forced"}; empty for none.
const Json& ApplicationOf(const Json* application) {
  // Static because the function returns a reference, which must outlive the call. Both keys are
  // present, so callers can loop over them without testing for a missing override.
  static const Json kNone = {{"presets", Json::array()}, {"forced", Json::object()}};
  return application ? *application : kNone;
}

// The presets of a document by identifier.
std::map<int, const Json*> PresetsById(const Json& presets) {
  // The pointers lead into presets, so the map must not outlive that document. Of presets with the
  // same identifier, the first is kept.
  std::map<int, const Json*> byId;
  for (const Json& preset : presets) byId.emplace(preset["id"].get<int>(), &preset);
  return byId;
}
Json Change(const std::string& aspect, const std::string* oldText, const std::string* newText) {
  // A null pointer becomes JSON null, which marks the side that lacks the aspect and differs from
  // an empty text.
  return {{"aspect", aspect},
          {"old", oldText ? Json(*oldText) : Json()},
          {"new", newText ? Json(*newText) : Json()}};
}

// The changes of one entry: one "defined" when only one side has it, else the old side's aspects
// in their order, then those that only the new side has.
Json CompareAspects(const Aspects* oldAspects, const Aspects* newAspects) {
  Json changes = Json::array();
  // Names come from at least one of the two sides, so at most one of the pointers is null here.
  // The summary stands for the whole entry, which makes an added parameter one difference and not
  // one per aspect.
  if (!oldAspects || !newAspects) {
    changes.push_back(Change("defined", oldAspects ? &oldAspects->summary : nullptr,
                             newAspects ? &newAspects->summary : nullptr));
    return changes;
  }
  const Aspects& before = *oldAspects;
  const Aspects& after = *newAspects;
  for (const auto& [aspect, text] : before.list) {
    auto found = after.byName.find(aspect);
    if (found == after.byName.end()) {
      changes.push_back(Change(aspect, &text, nullptr));
    } else if (found->second != text) {
      changes.push_back(Change(aspect, &text, &found->second));
    }
  }
  // Only additions are left to report; aspects that both sides have were compared in the loop
  // above.
  for (const auto& [aspect, text] : after.list) {
    if (!before.byName.count(aspect)) changes.push_back(Change(aspect, nullptr, &text));
  }
  return changes;
}

const Aspects* Find(const Entries& entries, const std::string& name) {
  auto found = entries.byName.find(name);
  return found == entries.byName.end() ? nullptr : &found->second;
}

// The entries of both sides with changes: the old side's order, then the new side's additions.
Json CompareEntries(const Entries& before, const Entries& after) {
  Json entries = Json::array();
  // With A, B before and B, C after, the order is A, B, C: each name is compared once, and removed
  // entries keep their old place.
  std::vector<std::string> names = before.order;
  for (const std::string& name : after.order) {
    if (!before.byName.count(name)) names.push_back(name);
  }
  for (const std::string& name : names) {
    Json changes = CompareAspects(Find(before, name), Find(after, name));
    // Entries without changes are dropped here, so Render never meets an entry with an empty list.
    if (!changes.empty()) entries.push_back({{"name", name}, {"changes", changes}});
  }
  return entries;
}

// The situations of a change for people: " [A; B only]", "" when it shows in all.
std::string SituationsText(const Json& change) {
  const auto situations = change.find("situations");
  if (situations == change.end() || situations->empty()) return "";
  std::string text;
  for (const Json& situation : *situations) {
    text += (text.empty() ? "" : "; ") + situation.get<std::string>();
  }
  return " [" + text + " only]";
}

std::string Line(char side, const Json& change) {
  // The chosen side must not be null, as get would throw; Render checks this before each call. The
  // line break is added after Visible, which writes control bytes as escapes.
  const std::string text = change[side == '-' ? "old" : "new"].get<std::string>();
  return VqmTextTable::Visible(std::string(1, side) + " " + change["aspect"].get<std::string>() +
                               (text.empty() ? "" : " " + text)) +
         "\n";
}
}  // namespace

VqmShowDiff::Json VqmShowDiff::Compare(const Json& oldDocument, const Json& newDocument) {
  auto [oldParameters, oldPresets] = Collect(oldDocument);
  auto [newParameters, newPresets] = Collect(newDocument);
  return {{"parameters", CompareEntries(oldParameters, newParameters)},
          {"presets", CompareEntries(oldPresets, newPresets)}};
}

// Compares only what the override touches on either side: forced values directly, and presets with
// the base presets as a fallback. The first loop gathers names and identifiers from both sides,
// and the second fills in each side's texts, so it can rely on both sets being complete.
VqmShowDiff::Json VqmShowDiff::CompareApplication(const Json& oldDocument,
                                                  const Json* oldApplication,
                                                  const Json& newDocument,
                                                  const Json* newApplication,
                                                  const std::string& app) {
  const Json* documents[] = {&oldDocument, &newDocument};
  const Json* applications[] = {&ApplicationOf(oldApplication), &ApplicationOf(newApplication)};
  Entries parameters[2], presets[2];
  std::set<int> ids;
  for (int side = 0; side < 2; ++side) {
    for (const auto& item : (*applications[side])["forced"].items()) {
      // Creates the parameter on both sides, even where only one forces it. CompareAspects then
      // finds two entries and reports the forced value against null, instead of a "defined" change
      // with an empty summary.
      parameters[0].Get(item.key());
      parameters[1].Get(item.key());
    }
    for (const Json& preset : (*applications[side])["presets"]) ids.insert(preset["id"].get<int>());
  }
  for (int side = 0; side < 2; ++side) {
    AddForced(app, (*applications[side])["forced"], parameters[side]);
    const std::map<int, const Json*> own = PresetsById((*applications[side])["presets"]);
    const std::map<int, const Json*> base = PresetsById((*documents[side])["presets"]);
    for (int id : ids) {
      const auto found = own.find(id);
      const auto fallback = base.find(id);
      // The override's own preset goes first, then the base preset of the same document. For a
      // preset that only the new override defines, the old side thus shows the base values and the
      // differences are those the override makes. With neither, the preset is absent on that side
      // and shows as "defined".
      if (found != own.end()) {
        AddPreset(*found->second, presets[side]);
      } else if (fallback != base.end()) {
        AddPreset(*fallback->second, presets[side]);
      }
    }
  }
  return {{"parameters", CompareEntries(parameters[0], parameters[1])},
          {"presets", CompareEntries(presets[0], presets[1])}};
}

std::size_t VqmShowDiff::Count(const Json& comparison) {
  std::size_t count = 0;
  for (const char* kind : {"parameters", "presets"}) {
    // Counts changes, not entries: one parameter with three changed aspects adds three.
    for (const Json& entry : comparison[kind]) count += entry["changes"].size();
  }
  return count;
}

std::string VqmShowDiff::Render(const Json& comparison) {
  std::string text;
  for (const auto& [kind, heading] :
       {std::pair{"parameters", "parameter"}, {"presets", "preset"}}) {
    for (const Json& entry : comparison[kind]) {
      const std::string title = std::string("@@ ") + heading + " " +
                                entry["name"].get<std::string>() +
                                (entry.contains("application")
                                     ? ", application " + entry["application"].get<std::string>()
                                     : "") +
                                " @@";
      // Starts without a value, which differs even from the empty text of a change without
      // situations, so the first change of each entry always gets a heading.
      std::optional<std::string> situations;
      for (const Json& change : entry["changes"]) {
        // A new heading where the situations that show the changes change.
        if (situations != SituationsText(change)) {
          situations = SituationsText(change);
          text += VqmTextTable::Visible(title + *situations) + "\n";
        }
        // A changed text gives a "-" line followed by a "+" line; an aspect that one side lacks
        // gives only the line of the other.
        if (!change["old"].is_null()) text += Line('-', change);
        if (!change["new"].is_null()) text += Line('+', change);
      }
    }
  }
  return text;
}
