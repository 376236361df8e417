// VisQualityElementTable: the vocabulary of the definition format, in one place. Each element
// with the attributes it requires (without which it does nothing at all) and every attribute it
// reads; the condition attributes that every element may carry; the link modes of
// "LinkDynamicParam"; the names of the document element; the elements that belong to an
// application override; the vendor words that the GPU identification makes of vendor
// identifiers; the types whose range is two bounds.
//
// The definition parser looks its elements, link modes and vendor words up here. Diagnostic
// tools ("vqm lint", "vqm schema") read the same table rather than keeping a copy of it. Only
// constant data and inline lookups, so including it exports nothing; safe from any thread.
#ifndef VIS_QUALITY_ELEMENT_TABLE_H
#define VIS_QUALITY_ELEMENT_TABLE_H

#include <array>
#include <string_view>

#include "VisQuality.h"
#include "VisQualityParamList.h"
#include "VisQualityParser.h"
#include "ZULGraphicCard.h"

class VisQualityElementTable {
 public:
  struct Element {
    std::string_view name;
    VisQualityParser::EElement element;
    // The required attributes, "" where there are fewer than two.
    std::array<std::string_view, 2> required;
    // Every attribute the element reads besides the condition attributes, required ones
    // included; "" where there are fewer. "PresetDef" stores every attribute as a value.
    std::array<std::string_view, 5> reads;
    // Whether the element's whole content is skipped with it.
    bool section;
  };

  struct LinkMode {
    std::string_view name;
    VisQualityParamList::ELinkMode link;
  };

  struct VendorWord {
    unsigned int id;
    std::string_view word;
  };

  static constexpr Element kElements[] = {
      {"GPUGroup", VisQualityParser::ElementGPUGroup, {}, {"GPUs", "GPUVendors"}, true},
      {"AppOverride", VisQualityParser::ElementAppOverride, {}, {"Name"}, true},
      {"ParamGroup", VisQualityParser::ElementParamGroup, {"Name"}, {"Name", "Expand"}, true},
      {"Param",
       VisQualityParser::ElementParam,
       {"Name", "Type"},
       {"Name", "Type", "Range", "SoftRange", "MergeWithPresets"},
       false},
      {"PresetDef",
       VisQualityParser::ElementPresetDef,
       {"Name"},
       {"Name", "RenderMode", "BasePreset"},
       true},
      {"DisablePreset", VisQualityParser::ElementDisablePreset, {"Name"}, {"Name"}, false},
      {"DisableParam",
       VisQualityParser::ElementDisableParam,
       {"Name"},
       {"Name", "RenderMode"},
       false},
      {"HideParam", VisQualityParser::ElementHideParam, {"Name"}, {"Name", "RenderMode"}, false},
      {"LinkDynamicParam",
       VisQualityParser::ElementLinkDynamicParam,
       {"Name"},
       {"Name", "Mode"},
       false},
      {"DisableParamIf",
       VisQualityParser::ElementDisableParamIf,
       {"Key", "Condition"},
       {"Key", "Condition"},
       false},
      {"HideParamIf",
       VisQualityParser::ElementHideParamIf,
       {"Key", "Condition"},
       {"Key", "Condition"},
       false},
      {"ModifyParamRange",
       VisQualityParser::ElementModifyParamRange,
       {"Name", "Range"},
       {"Name", "Range"},
       false},
      {"AddParamEnum",
       VisQualityParser::ElementAddParamEnum,
       {"Name", "Range"},
       {"Name", "Range"},
       false},
      {"GIActive", VisQualityParser::ElementGIActive, {}, {}, false},
      {"ForceParamValue",
       VisQualityParser::ElementForceParamValue,
       {"Name", "Value"},
       {"Name", "Value", "RenderMode"},
       false},
  };

  // The names that the format's files give their document element. The reader does not look at
  // the document element's name; the schema and the editors know a definition file by it.
  static constexpr std::string_view kDocumentElements[] = {
      "VisQualityPresetDefinition", "VisQualityGIPresetDefinition", "QualityDefinitions"};

  // The elements that act for the application override in force; every other element acts on
  // the common definitions wherever it stands.
  static constexpr VisQualityParser::EElement kPerApplication[] = {
      VisQualityParser::ElementPresetDef, VisQualityParser::ElementForceParamValue};

  // The attributes that decide whether any element applies in the running environment.
  static constexpr std::string_view kConditionAttributes[] = {
      "EnvVar", "MandatoryFeature", "MandatoryAlgo", "UVTMinVersion", "UVTMaxVersion",
  };

  // The "Mode" texts of "LinkDynamicParam", compared exactly; any other sets NoLink.
  static constexpr LinkMode kLinkModes[] = {
      {"Disable", VisQualityParamList::LinkDisable},
      {"DisableIfNotActivated", VisQualityParamList::LinkDisableIfNotActivated},
      {"HideAndStretch", VisQualityParamList::LinkHideAndStretch},
      {"HideIfNotActivated", VisQualityParamList::LinkHideIfNotActivated},
  };

  // The vendor word of each vendor identifier the GPU identification knows.
  static constexpr VendorWord kVendorWords[] = {
      {VendorAMD, "amd"},     {VendorNVIDIA, "nvidia"},    {VendorIntel, "intel"},
      {VendorMali, "mali"},   {VendorQualcomm, "qualcom"}, {VendorImgTec, "imgtech"},
      {VendorApple, "apple"}, {VendorAmazon, "amazon"},    {VendorMesa, "mesa"},
  };

  // The vendor word of every device while a test harness runs.
  static constexpr std::string_view kHarnessVendorWord = "uvt";

  // The entry of the element named name (exactly, with case); null for no element.
  static constexpr const Element* Find(std::string_view name) {
    for (const Element& entry : kElements) {
      if (entry.name == name) return &entry;
    }
    return nullptr;
  }
  // The entry of element; null for ElementUnknown.
  static constexpr const Element* Find(VisQualityParser::EElement element) {
    for (const Element& entry : kElements) {
      if (entry.element == element) return &entry;
    }
    return nullptr;
  }
  // True when entry reads the attribute name, a condition attribute included.
  static constexpr bool Reads(const Element& entry, std::string_view name) {
    for (std::string_view attribute : entry.reads) {
      if (!attribute.empty() && attribute == name) return true;
    }
    for (std::string_view attribute : kConditionAttributes) {
      if (attribute == name) return true;
    }
    return false;
  }
  // True for the types whose range is two bounds "min-max" (integer-ranged and real-ranged).
  static constexpr bool HasBounds(VisQuality::ParamType type) {
    switch (type) {
      case VisQuality::ParamTypeInt:
      case VisQuality::ParamTypeIntSlider:
      case VisQuality::ParamTypeReal:
      case VisQuality::ParamTypeRealSlider:
      case VisQuality::ParamTypePercent:
        return true;
      default:
        return false;
    }
  }
};

#endif
