/*
 * Keeps the definitions of quality parameters and answers questions about them by name. An entry
 * has to be created by Add before a modifier can change it, and both sides reach it through _Find,
 * which asks _index rather than searching _params. Range texts take one path: _ReadRange picks the
 * numeric or the enumeration reader from the type stored in the entry, so the type must be set
 * before the text is read. Group membership lives apart from the definitions, in _lists and
 * _groupOf, which is why redefining a parameter leaves it where it was.
 */
#include "VisQualityParamList.h"

#include <cstddef>
#include <string_view>
#include <utility>

#include "VisQualityNLSServices.h"
#include "VisQualityServices.h"
#include "ZULEnvironment.h"

namespace {

// These types keep their bounds in the int fields of ParamDef; the double queries convert them on
// the way out.
bool IsIntegerRanged(VisQuality::ParamType type) {
  return type == VisQuality::ParamTypeInt || type == VisQuality::ParamTypeIntSlider;
}

// These types keep their bounds in the real fields, so the int queries answer 0 and 0 for them.
bool IsRealRanged(VisQuality::ParamType type) {
  return type == VisQuality::ParamTypeReal || type == VisQuality::ParamTypeRealSlider ||
         type == VisQuality::ParamTypePercent;
}

}  // namespace

VisQualityParamList::VisQualityParamList() = default;

VisQualityParamList::~VisQualityParamList() = default;

int VisQualityParamList::Add(const ZULUnicodeString& name, const ZULUnicodeString& group,
                             VisQuality::ParamType type, const ZULUnicodeString& range,
                             const ZULUnicodeString& softRange) {
  // Refused before the lookup, so such a call neither creates an entry nor resets an existing one.
  if (type == VisQuality::ParamTypeNone) return 1;
  ParamDef* found = _Find(name);
  // A known name is reset in place: its map node, and so the pointer held by the index, stays
  // good. The group argument is ignored on this path.
  if (found) {
    *found = ParamDef();
  } else {
    auto entry = _params.try_emplace(name).first;
    found = &entry->second;
    // The index gets the address of the map's own node. std::map does not move its nodes when it
    // grows, so the address holds as long as the entry does.
    _index.Add(&*entry);
    // "" orders before every other name: the list of all parameters is the first one.
    auto all = _lists.begin();
    if (all == _lists.end() || !all->first.IsEmpty()) {
      all = _lists.emplace_hint(all, ZULUnicodeString(), ZULListValZULUnicodeString());
    }
    all->second.Append(name);
    // Without the test, a parameter with no group would be appended a second time to the "" list.
    if (!group.IsEmpty()) _lists[group].Append(name);
    _groupOf.emplace(name, group);
  }
  ParamDef& def = *found;
  def.type = type;
  // The entry has just been reset or created, so override makes no difference here: there are no
  // old enumeration values to keep.
  _ReadRange(def, name, range, true, false);
  _ReadRange(def, name, softRange, true, true);
  return 0;
}

int VisQualityParamList::Disable(const ZULUnicodeString& name) {
  ParamDef* def = _Find(name);
  if (!def) return 1;
  def->disabled = true;
  return 0;
}

int VisQualityParamList::Hide(const ZULUnicodeString& name) {
  ParamDef* def = _Find(name);
  if (!def) return 1;
  def->hidden = true;
  return 0;
}

int VisQualityParamList::ExpandGroup(const ZULUnicodeString& name, bool expand) {
  ParamDef* def = _Find(name);
  if (!def) return 1;
  def->expanded = expand;
  return 0;
}

int VisQualityParamList::LinkDynamicToStaticParam(const ZULUnicodeString& name, ELinkMode mode) {
  ParamDef* def = _Find(name);
  if (!def) return 1;
  def->linkMode = mode;
  return 0;
}

int VisQualityParamList::MergeRangeWithPresets(const ZULUnicodeString& name, bool merge) {
  ParamDef* def = _Find(name);
  if (!def) return 1;
  def->mergedWithPresets = merge;
  return 0;
}

// The override flag matters for enumerations only; numeric bounds are overwritten either way.
int VisQualityParamList::ModifyRange(const ZULUnicodeString& name, const ZULUnicodeString& text,
                                     bool override) {
  return _ModifyRange(name, text, override, false);
}

int VisQualityParamList::ModifySoftRange(const ZULUnicodeString& name, const ZULUnicodeString& text,
                                         bool override) {
  return _ModifyRange(name, text, override, true);
}

VisQualityParamList::ELinkMode VisQualityParamList::GetDynamicLinkedToStaticMode(
    const ZULUnicodeString& name) const {
  const ParamDef* def = _Find(name);
  return def ? def->linkMode : NoLink;
}

// ParamTypeNone can stand for "undefined" because Add refuses it as a type.
VisQuality::ParamType VisQualityParamList::GetType(const ZULUnicodeString& name) const {
  const ParamDef* def = _Find(name);
  return def ? def->type : VisQuality::ParamTypeNone;
}

const ZULListValZULUnicodeString& VisQualityParamList::GetEnumValues(
    const ZULUnicodeString& name) const {
  // One static object serves every list, so the reference handed out does not depend on the life
  // of this one.
  static const ZULListValZULUnicodeString noValues;
  const ParamDef* def = _Find(name);
  return def ? def->enumValues : noValues;
}

const ZULUnicodeString& VisQualityParamList::GetGroup(const ZULUnicodeString& name) const {
  static const ZULUnicodeString noGroup;
  auto it = _groupOf.find(name);
  return it != _groupOf.end() ? it->second : noGroup;
}

const ZULListValZULUnicodeString& VisQualityParamList::GetList(const ZULUnicodeString& key) const {
  static const ZULListValZULUnicodeString noMembers;
  // Looked up with find, so asking for an unknown key does not create an empty list for it.
  auto it = _lists.find(key);
  return it != _lists.end() ? it->second : noMembers;
}

void VisQualityParamList::GetRange(const ZULUnicodeString& name, int& min, int& max) const {
  const ParamDef* def = _Find(name);
  if (!def) return;
  min = def->intMin;
  max = def->intMax;
}

void VisQualityParamList::GetRange(const ZULUnicodeString& name, double& min, double& max) const {
  const ParamDef* def = _Find(name);
  if (!def) return;
  // Picks the fields that _ReadRange filled for this type: "0-100" gives 0.0 and 100.0 for an
  // integer type through the int fields.
  const bool integer = IsIntegerRanged(def->type);
  min = integer ? def->intMin : def->realMin;
  max = integer ? def->intMax : def->realMax;
}

void VisQualityParamList::GetSoftRange(const ZULUnicodeString& name, int& min, int& max) const {
  const ParamDef* def = _Find(name);
  if (!def) return;
  min = def->intSoftMin;
  max = def->intSoftMax;
}

void VisQualityParamList::GetSoftRange(const ZULUnicodeString& name, double& min,
                                       double& max) const {
  const ParamDef* def = _Find(name);
  if (!def) return;
  const bool integer = IsIntegerRanged(def->type);
  min = integer ? def->intSoftMin : def->realSoftMin;
  max = integer ? def->intSoftMax : def->realSoftMax;
}

const ZULUnicodeString& VisQualityParamList::GetRangeShortHelp(const ZULUnicodeString& name) const {
  static const ZULUnicodeString noHelp;
  const ParamDef* def = _Find(name);
  return def ? def->rangeShortHelp : noHelp;
}

bool VisQualityParamList::IsDisabled(const ZULUnicodeString& name) const {
  const ParamDef* def = _Find(name);
  return def && def->disabled;
}

bool VisQualityParamList::IsHidden(const ZULUnicodeString& name) const {
  const ParamDef* def = _Find(name);
  return def && def->hidden;
}

bool VisQualityParamList::IsGroupExpanded(const ZULUnicodeString& name) const {
  const ParamDef* def = _Find(name);
  return def && def->expanded;
}

bool VisQualityParamList::IsRangeMergedWithPresets(const ZULUnicodeString& name) const {
  const ParamDef* def = _Find(name);
  return def && def->mergedWithPresets;
}

int VisQualityParamList::_ModifyRange(const ZULUnicodeString& name, const ZULUnicodeString& text,
                                      bool override, bool soft) {
  ParamDef* def = _Find(name);
  if (!def) return 1;
  _ReadRange(*def, name, text, override, soft);
  return 0;
}

// For types that are neither numeric nor enumerations the text is ignored and the entry stays as
// it is, as it does for the soft range of an enumeration.
void VisQualityParamList::_ReadRange(ParamDef& def, const ZULUnicodeString& name,
                                     const ZULUnicodeString& text, bool override, bool soft) const {
  if (IsIntegerRanged(def.type)) {
    // The format must agree with the field type from which T is deduced: "%d" writes an int, "%le"
    // a double.
    _ReadBounds(text, "%d", soft ? def.intSoftMin : def.intMin, soft ? def.intSoftMax : def.intMax);
  } else if (IsRealRanged(def.type)) {
    _ReadBounds(text, "%le", soft ? def.realSoftMin : def.realMin,
                soft ? def.realSoftMax : def.realMax);
  } else if (def.type == VisQuality::ParamTypeEnum && !soft) {
    _ReadEnumValues(name, text, override, def);
  }
}

// Changes the text in place, so _ReadBounds passes its own copies of the bounds and not the
// caller's text.
void VisQualityParamList::_UpdateRange(ZULUnicodeString& text) const {
  // Asked at each reading: a host may change its numeric locale between two readings.
  text.ReplaceAll(".", ZULSysGetLocalDecimalChar());
}

template <typename T>
void VisQualityParamList::_ReadBounds(const ZULUnicodeString& text, const char* format, T& min,
                                      T& max) const {
  // Cleared before any check, so a text that is not a pair wipes the earlier bounds, and a bound
  // that fails to convert stays 0.
  min = 0;
  max = 0;
  // The host's split at every "-" gives a piece more than there are dashes, less one for a dash
  // that ends the text: two pieces for one dash inside or two dashes with one at the end.
  const std::string_view narrow = text.View();
  const std::size_t first = narrow.find('-');
  if (first == std::string_view::npos) return;
  std::size_t second = narrow.find('-', first + 1);
  if (second == std::string_view::npos) {
    // "7-" stops here with 0 and 0; "3-7" goes on, with the end of the text as the end of the
    // second bound.
    if (first + 1 == narrow.size()) return;
    second = narrow.size();
  } else if (second + 1 != narrow.size()) {
    // "1-2-3" stops here, as its second dash is at 3 and the size is 5. "3-7-" passes, with the
    // dash at 3 and the size 4, and its second bound is the one character "7".
    return;
  }
  ZULUnicodeString low(narrow.substr(0, first));
  ZULUnicodeString high(narrow.substr(first + 1, second - first - 1));
  // Only a bound written with "." changes with the locale's separator.
  if (low.View().find('.') != std::string_view::npos) _UpdateRange(low);
  // Each bound is tested alone: with a comma locale "0.25-4" becomes "0,25" and "4" before the
  // conversion.
  if (high.View().find('.') != std::string_view::npos) _UpdateRange(high);
  low.ConvertToNum(&min, format);
  high.ConvertToNum(&max, format);
}

void VisQualityParamList::_ReadEnumValues(const ZULUnicodeString& name,
                                          const ZULUnicodeString& text, bool override,
                                          ParamDef& def) {
  ZULListValZULUnicodeString pieces;
  VisQualityServices::ComputeListFromString(pieces, text, ';');
  // Registers every piece, empty and repeated ones included. This has to come before the move
  // below, which gives the pieces away.
  for (const ZULUnicodeString& piece : pieces)
    VisQualityNLSServices::AddEnumParamValue(name, piece);
  if (override) {
    def.enumValues = std::move(pieces);
  } else {
    def.enumValues.Append(pieces);
  }
}

const VisQualityParamList::ParamDef* VisQualityParamList::_Find(
    const ZULUnicodeString& name) const {
  auto* entry = _index.Find(name.View());
  return entry ? &entry->second : nullptr;
}

VisQualityParamList::ParamDef* VisQualityParamList::_Find(const ZULUnicodeString& name) {
  auto* entry = _index.Find(name.View());
  return entry ? &entry->second : nullptr;
}
