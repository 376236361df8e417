/*
 * Classifies the text of an attribute by looking up its element and name in one constant table,
 * and lists the fixed words that a kind allows. Of turns a pair of names into a kind and Words
 * turns that kind into spellings, so a caller gets from an attribute to its allowed texts without
 * a list of its own. The words are read from VisQuality and VisQualityElementTable, apart from the
 * two booleans, which are written here.
 */
#include "VqmAttributeKinds.h"

#include "VisQuality.h"
#include "VisQualityElementTable.h"

namespace {
// Attributes listed with element "" are of their kind on every element.
const struct {
  // Compared with case, as the attribute name is.
  std::string_view element;
  std::string_view attribute;
  VqmAttributeKinds::EKind kind;
} kKinds[] = {
    {"ParamGroup", "Name", VqmAttributeKinds::KindParameter},
    {"ParamGroup", "Expand", VqmAttributeKinds::KindBoolean},
    {"Param", "Name", VqmAttributeKinds::KindParameter},
    {"Param", "Type", VqmAttributeKinds::KindType},
    {"Param", "MergeWithPresets", VqmAttributeKinds::KindBoolean},
    {"PresetDef", "Name", VqmAttributeKinds::KindPreset},
    {"PresetDef", "BasePreset", VqmAttributeKinds::KindDefinedPreset},
    {"DisablePreset", "Name", VqmAttributeKinds::KindDefinedPreset},
    {"DisableParam", "Name", VqmAttributeKinds::KindParameter},
    {"HideParam", "Name", VqmAttributeKinds::KindParameter},
    {"LinkDynamicParam", "Name", VqmAttributeKinds::KindParameter},
    {"LinkDynamicParam", "Mode", VqmAttributeKinds::KindLinkMode},
    {"DisableParamIf", "Key", VqmAttributeKinds::KindParameterList},
    {"HideParamIf", "Key", VqmAttributeKinds::KindParameterList},
    {"DisableParamIf", "Condition", VqmAttributeKinds::KindCondition},
    {"HideParamIf", "Condition", VqmAttributeKinds::KindCondition},
    {"ModifyParamRange", "Name", VqmAttributeKinds::KindParameter},
    {"AddParamEnum", "Name", VqmAttributeKinds::KindParameter},
    {"ForceParamValue", "Name", VqmAttributeKinds::KindParameter},
    {"GPUGroup", "GPUVendors", VqmAttributeKinds::KindVendors},
    {"", "RenderMode", VqmAttributeKinds::KindRenderMode},
    {"", "UVTMinVersion", VqmAttributeKinds::KindVersion},
    {"", "UVTMaxVersion", VqmAttributeKinds::KindVersion},
};
}  // namespace

// Takes the first entry that fits. Of("Param", "RenderMode") reaches the entry with element "",
// and so does Of("", "RenderMode"), which is how a shared attribute is asked for without an
// element. Of("Param", "Range") fits no entry and gives KindText.
VqmAttributeKinds::EKind VqmAttributeKinds::Of(std::string_view element,
                                               std::string_view attribute) {
  for (const auto& entry : kKinds) {
    if ((entry.element == element || entry.element.empty()) && entry.attribute == attribute) {
      return entry.kind;
    }
  }
  return KindText;
}

std::vector<std::string> VqmAttributeKinds::Words(EKind kind) {
  std::vector<std::string> words;
  // Drops a value for which Convert gives an empty name, so that no empty word reaches the caller.
  auto add = [&words](const ZULUnicodeString& word) {
    if (!word.IsEmpty()) words.push_back(word.ToStdString());
  };
  switch (kind) {
    case KindType:
      // A type numbered beyond ParamTypePercent stays out of the words until this bound is moved.
      for (int t = VisQuality::ParamTypeBool; t <= VisQuality::ParamTypePercent; ++t) {
        add(VisQuality::Convert(static_cast<VisQuality::ParamType>(t)));
      }
      break;
    case KindRenderMode:
      for (int m = VisQuality::RenderModeStatic; m <= VisQuality::RenderModeGIStatic; ++m) {
        add(VisQuality::Convert(static_cast<VisQuality::RenderMode>(m)));
      }
      break;
    case KindPreset:
    case KindDefinedPreset:
      // Both preset kinds give the same words: the list does not tell which presets are defined at
      // some point of a file.
      for (int p = VisQuality::PresetDraft; p <= VisQuality::PresetUserPreset10; ++p) {
        add(VisQuality::Convert(static_cast<VisQuality::PresetID>(p)));
      }
      break;
    case KindLinkMode:
      for (const auto& mode : VisQualityElementTable::kLinkModes) words.emplace_back(mode.name);
      break;
    case KindVendors:
      for (const auto& vendor : VisQualityElementTable::kVendorWords) {
        words.emplace_back(vendor.word);
      }
      break;
    case KindBoolean:
      words = {"true", "false"};
      break;
    default:
      break;
  }
  return words;
}
