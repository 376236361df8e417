/*
 * Collects the parameter and preset names of a document in one pass over its tags and answers
 * lookups on the resulting list. The reader's events are matched to tags first, because each
 * mention takes its render mode flag from the event of its tag. The pass carries the current
 * override along, which decides the scope of preset names and is recorded for each tag. The
 * lookups rely on the mentions standing in text order and return pointers into the list, which are
 * valid as long as the object is.
 */
#include "VqmLspNames.h"

#include <algorithm>

#include "VisQualityElementTable.h"
#include "VqmAttributeKinds.h"

namespace {
using Kinds = VqmAttributeKinds;
using Tag = VqmLspText::Tag;
using Attribute = VqmLspText::Attribute;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
}  // namespace

VqmLspNames::VqmLspNames(const VqmLspText& text, const Json& reading) : _text(text) {
  _MapEvents(reading);
  _scopes.push_back("");
  for (const Tag& tag : text.GetTags()) {
    // The scope is noted before the tag itself is handled, so an opening AppOverride still belongs
    // to the scope around it and the closing one to the override. For an override "a" holding one
    // PresetDef, with another PresetDef after it, the four tags get the indexes 0, 1, 1, 2 into
    // the scopes "", "a", "".
    if (_scopes.back() != _scope) _scopes.push_back(_scope);
    _tagScopes.push_back(_scopes.size() - 1);
    if (tag.name == "AppOverride") {
      _scope.clear();
      if (tag.closing) continue;
      for (const Attribute& attribute : tag.attributes) {
        if (attribute.name == "Name") _scope = attribute.value;
      }
      continue;
    }
    if (tag.closing) continue;
    const VisQualityElementTable::Element* entry = VisQualityElementTable::Find(tag.name);
    if (!entry) continue;
    for (const Attribute& attribute : tag.attributes) {
      const std::size_t start = attribute.valueStart;
      const std::size_t end = attribute.valueEnd;
      switch (Kinds::Of(tag.name, attribute.name)) {
        // A parameter value that is present but empty still becomes a mention, whereas an empty
        // preset value does not.
        case Kinds::KindParameter:
          if (attribute.hasValue) {
            _Add(KindParameter, tag, start, end, tag.name == "Param" || tag.name == "ParamGroup");
          }
          break;
        case Kinds::KindParameterList:
          _AddList(tag, attribute, false);
          break;
        case Kinds::KindCondition:
          _AddList(tag, attribute, true);
          break;
        case Kinds::KindPreset:
        case Kinds::KindDefinedPreset:
          if (attribute.hasValue && start < end) {
            _Add(KindPreset, tag, start, end, tag.name == "PresetDef" && attribute.name == "Name");
          }
          break;
        default:
          // An attribute that PresetDef does not read itself is named after a parameter, so the
          // mention covers the attribute's name and not its value.
          if (tag.name == "PresetDef" && !VisQualityElementTable::Reads(*entry, attribute.name)) {
            _Add(KindParameter, tag, attribute.nameStart, attribute.nameEnd, false);
          }
          break;
      }
    }
  }
}

void VqmLspNames::_MapEvents(const Json& reading) {
  const std::vector<Tag>& tags = _text.GetTags();
  // One slot for each tag, null where the reader reported nothing. The pointers lead into reading
  // and are used only while the constructor runs.
  _events.assign(tags.size(), nullptr);
  const auto events = reading.find("events");
  if (!reading.is_object() || events == reading.end() || !events->is_array()) return;
  for (const Json& event : *events) {
    if (!event.is_object()) continue;
    const std::size_t offset =
        _text.OffsetOfReport(event.value("line", 0L), event.value("column", 0L));
    // A report that does not point exactly at a tag's start is matched to the tag around the byte
    // after it. An event that matches no tag is dropped.
    const Tag* tag = _text.TagStartingAt(offset);
    if (!tag) tag = _text.TagAt(offset + 1);
    if (!tag) continue;
    const auto index = static_cast<std::size_t>(tag - tags.data());
    // The first event of a tag wins; later ones for the same tag are ignored.
    if (!_events[index]) _events[index] = &event;
  }
}

void VqmLspNames::_Add(EKind kind, const Tag& tag, std::size_t start, std::size_t end,
                       bool declares) {
  Mention mention;
  mention.kind = kind;
  mention.name = _text.GetText().substr(start, end - start);
  mention.start = start;
  mention.end = end;
  mention.tag = &tag;
  mention.declares = declares;
  // The index is the tag's distance from the start of the tag list, so tag must be an element of
  // that list and not a copy.
  const Json* event = _events[static_cast<std::size_t>(&tag - _text.GetTags().data())];
  mention.otherRenderMode = event && event->value("reason", "") == "renderMode";
  if (kind == KindPreset && tag.name == "PresetDef" && !declares) {
    // A base preset is looked up among the override's presets first, then among the base ones.
    mention.scope = _declared.count({_scope, mention.name}) ? _scope : "";
  } else if (kind == KindPreset && tag.name == "PresetDef") {
    mention.scope = _scope;
    _declared.insert({_scope, mention.name});
  }
  _mentions.push_back(std::move(mention));
}

void VqmLspNames::_AddList(const Tag& tag, const Attribute& attribute, bool condition) {
  const std::string& text = _text.GetText();
  // Traced for the condition "Mode!=2; Size=3": the first part ends at 7 and its "=" is at 5, the
  // "!" before it is dropped, and bytes 0 to 4 give "Mode". The next part starts at 8, and
  // skipping its blank gives "Size".
  for (std::size_t at = attribute.valueStart; at < attribute.valueEnd;) {
    std::size_t end = text.find(';', at);
    // The search runs over the whole text, so a ";" behind the attribute is cut back to the end of
    // the value.
    if (end == std::string::npos || end > attribute.valueEnd) end = attribute.valueEnd;
    std::size_t nameEnd = end;
    if (condition) {
      const std::size_t equal = text.find('=', at);
      // A part without "=" gets an empty name and so adds no mention.
      nameEnd = equal < end ? equal : at;
      if (nameEnd > at && text[nameEnd - 1] == '!') --nameEnd;
    }
    std::size_t nameStart = at;
    while (nameStart < nameEnd && IsBlank(text[nameStart])) ++nameStart;
    while (nameEnd > nameStart && IsBlank(text[nameEnd - 1])) --nameEnd;
    if (nameStart < nameEnd) _Add(KindParameter, tag, nameStart, nameEnd, false);
    at = end + 1;
  }
}

const std::string& VqmLspNames::ScopeOf(const Tag& tag) const {
  return _scopes[_tagScopes[static_cast<std::size_t>(&tag - _text.GetTags().data())]];
}

const VqmLspNames::Mention* VqmLspNames::At(std::size_t offset) const {
  // Finds the last mention that starts at or before offset, which needs the list sorted by start.
  // The end counts as inside: a name at bytes 10 to 14 is found for offsets 10 through 14, so a
  // cursor just behind the name still hits it.
  const auto after =
      std::upper_bound(_mentions.begin(), _mentions.end(), offset,
                       [](std::size_t o, const Mention& mention) { return o < mention.start; });
  if (after == _mentions.begin()) return nullptr;
  const Mention& mention = *(after - 1);
  return offset <= mention.end ? &mention : nullptr;
}

std::vector<const VqmLspNames::Mention*> VqmLspNames::Same(const Mention& mention) const {
  std::vector<const Mention*> same;
  for (const Mention& other : _mentions) {
    // Parameters are matched by name alone, since only presets carry a scope. A mention from
    // another render mode is left out even when it is the one asked about.
    if (other.kind == mention.kind && other.name == mention.name && !other.otherRenderMode &&
        (other.kind == KindParameter || other.scope == mention.scope)) {
      same.push_back(&other);
    }
  }
  return same;
}

std::vector<const VqmLspNames::Mention*> VqmLspNames::PresetsBefore(const std::string& name,
                                                                    const std::string& scope,
                                                                    std::size_t offset) const {
  std::vector<const Mention*> found;
  for (const std::string& in : {scope, std::string()}) {
    for (const Mention& m : _mentions) {
      // Mentions stand in text order, so none after this one can come before offset.
      if (m.start >= offset) break;
      if (m.kind == KindPreset && m.declares && m.scope == in && !m.otherRenderMode &&
          (name.empty() || m.name == name) && !(m.tag->start <= offset && offset < m.tag->end)) {
        found.push_back(&m);
      }
    }
    // One name: the override's own presets hide the base ones. All names: both.
    if ((!name.empty() && !found.empty()) || scope.empty()) break;
  }
  return found;
}
