/*
 * Looks up the author documentation of the definition format in one constant table keyed by
 * element and attribute name. Element and Attribute share a single search: an element's own text
 * is stored under an empty attribute name, and a text shared by several elements under an empty
 * element name. The two texts that belong to no fixed name, for the document element and for
 * preset values, are kept apart and returned directly. The results are views of string literals,
 * so they stay valid for the whole run and need no freeing.
 */
#include "VqmDefinitionDocs.h"

namespace {
// One row of the table. The pair of element and attribute acts as the key, and the search returns
// the first row that fits, so a second row with the same pair would never be shown.
struct Entry {
  // Name as written in a definition file, compared with case; "" makes the row a fallback for the
  // elements that have no row of their own for the attribute.
  std::string_view element;
  // "" for the element itself.
  std::string_view attribute;
  // Plain text, not markup: quotes and other special characters stand as they are, and VqmSchema
  // escapes them when it writes the text into XML.
  std::string_view text;
};

// Attributes documented with element "" mean the same on every element.
const Entry kEntries[] = {
    {"GPUGroup", "",
     "A section that applies only on matching graphics hardware. Without GPUs or GPUVendors it "
     "always applies; otherwise, when the device or vendor is not listed, everything inside it "
     "is skipped up to its end tag."},
    {"GPUGroup", "GPUs",
     "Graphics device names separated by \",\", compared with the normalised device name "
     "(blanks removed, lower case). When the device is not listed, the section is skipped."},
    {"GPUGroup", "GPUVendors",
     "Vendor words separated by \",\" (amd, nvidia, intel, mali, qualcom, imgtech, apple, amazon, "
     "mesa), compared without regard to case. When the vendor is not listed, the section is "
     "skipped."},
    {"AppOverride", "",
     "A section whose presets and forced values belong to the application override Name instead "
     "of the base definitions. Parameters, rules and marks inside it are common to all."},
    {"AppOverride", "Name",
     "The application override. Without it, the content belongs to the base definitions."},
    {"ParamGroup", "",
     "Declares a parameter group and makes it the current group up to its end tag. Groups do not "
     "nest: an inner end tag ends the group for the rest of the outer one."},
    {"ParamGroup", "Name", "The group's name. Without it, the element does nothing."},
    {"ParamGroup", "Expand",
     "\"true\" (any case) shows the group expanded in the quality editor; any other text reads as "
     "false."},
    {"Param", "",
     "Declares a parameter of the current group. Declared again, it is replaced and loses its "
     "marks, bounds and enumeration values."},
    {"Param", "Name", "The parameter's name. Without it, the element does nothing."},
    {"Param", "Type",
     "Bool, Int, Real, Enum, IntSlider, Text, RealSlider or Percent. Another text, or none, makes "
     "the element do nothing."},
    {"Param", "Range",
     "Two non-negative bounds \"min-max\" (\".\" as decimal point) for Int, Real, IntSlider, "
     "RealSlider and Percent; the values separated by \";\" for Enum. Other types ignore it."},
    {"Param", "SoftRange",
     "The part of the range that the editor's slider offers, \"min-max\"; values outside it can "
     "still be typed."},
    {"Param", "MergeWithPresets",
     "\"true\" (any case) marks the presets' values on the parameter's slider; any other text "
     "reads as false."},
    {"PresetDef", "",
     "Defines a preset of the current application override: every attribute becomes a value, "
     "starting from the values of BasePreset when given. Defined again, it replaces the earlier "
     "one."},
    {"PresetDef", "Name",
     "The preset (Low, Medium, High, Ultra, Default, ...). A name that names no preset defines "
     "preset 0. It is stored as a value as well."},
    {"PresetDef", "BasePreset",
     "The preset whose values this one starts from, looked up first in the application override. "
     "When it is not defined at this point, the element does nothing."},
    {"DisablePreset", "",
     "Removes a base preset defined before it, in every render mode; the tools keep Settings and "
     "Custom."},
    {"DisablePreset", "Name", "The preset to remove. Without it, the element does nothing."},
    {"DisableParam", "",
     "Marks a parameter declared before it as disabled. Before its Param it does nothing."},
    {"DisableParam", "Name", "The parameter to disable."},
    {"HideParam", "",
     "Marks a parameter declared before it as hidden. Before its Param it does nothing."},
    {"HideParam", "Name", "The parameter to hide."},
    {"LinkDynamicParam", "",
     "Sets how a parameter of the dynamic render mode follows the static one. Before its Param it "
     "does nothing."},
    {"LinkDynamicParam", "Name", "The parameter to link."},
    {"LinkDynamicParam", "Mode",
     "Disable, DisableIfNotActivated, HideAndStretch or HideIfNotActivated, with case. Any other "
     "text, or none, sets no link."},
    {"DisableParamIf", "",
     "Disables the parameters of Key while Condition holds, in the quality editor and when values "
     "are checked."},
    {"DisableParamIf", "Key", "The parameters the rule acts on, separated by \";\"."},
    {"DisableParamIf", "Condition",
     "Comparisons of other parameters' values, NAME=VALUE or NAME!=VALUE, separated by \";\"; the "
     "rule holds when all of them hold. A text without a comparison never holds."},
    {"HideParamIf", "", "Hides the parameters of Key while Condition holds."},
    {"HideParamIf", "Key", "The parameters the rule acts on, separated by \";\"."},
    {"HideParamIf", "Condition",
     "Comparisons of other parameters' values, NAME=VALUE or NAME!=VALUE, separated by \";\"; the "
     "rule holds when all of them hold. A text without a comparison never holds."},
    {"ModifyParamRange", "",
     "Sets the range of a parameter declared before it anew: the bounds of a number, or the whole "
     "list of values of an enumeration."},
    {"ModifyParamRange", "Name", "The parameter whose range changes."},
    {"ModifyParamRange", "Range", "The new range, written as in Param."},
    {"AddParamEnum", "",
     "Appends values to an enumeration declared before it; on a number it sets the bounds, as "
     "ModifyParamRange does."},
    {"AddParamEnum", "Name", "The enumeration parameter."},
    {"AddParamEnum", "Range", "The values to append, separated by \";\"."},
    {"ForceParamValue", "",
     "Forces a parameter to a value within the current application override, whatever the "
     "preset or the user chose."},
    {"ForceParamValue", "Name", "The parameter to force."},
    {"ForceParamValue", "Value", "The forced value, stored as written."},
    {"GIActive", "", "Accepted for compatibility; it changes nothing."},
    {"", "RenderMode",
     "Static, Dynamic, VR or GIStatic: the element applies only to that render mode. Empty, or a "
     "text that names no render mode, applies in every render mode."},
    {"", "EnvVar",
     "An environment test: NAME (set), !NAME (not set), NAME=VALUE or NAME!=VALUE. When it fails, "
     "the element (a section with all it contains) is skipped."},
    {"", "MandatoryFeature",
     "Rendering features separated by \";\" that the graphics layer must support (\"!\" negates). "
     "When one fails, the element is skipped."},
    {"", "MandatoryAlgo",
     "Rendering algorithms separated by \";\" that the graphics layer must support (\"!\" "
     "negates). When one fails, the element is skipped."},
    {"", "UVTMinVersion",
     "The lowest visual quality manager version for which the element applies; below it, the "
     "element is skipped."},
    {"", "UVTMaxVersion",
     "The highest visual quality manager version for which the element applies; above it, the "
     "element is skipped."},
};

// Kept out of the table because the element's name is free, so there is no key to file it under.
const char kDocumentElement[] =
    "The document element; its name is free. The elements of the format act in document order "
    "wherever they stand.";
// Kept out of the table because the attribute's name is that of a parameter, which the definition
// files themselves declare.
const char kPresetValue[] =
    "A preset value: the attribute names a parameter, its text is the value (\".\" as decimal "
    "point).";
}  // namespace

// Asks Attribute for the row with the empty attribute name: Element("Param") becomes
// Attribute("Param", ""). An empty element name is answered here, because in the table it stands
// for a shared row rather than for one element.
std::string_view VqmDefinitionDocs::Element(std::string_view element) {
  return element.empty() ? std::string_view() : Attribute(element, "");
}

// Searches twice so that a row for the element itself wins over a shared one, wherever the two
// stand in the table. Attribute("Param", "Name") ends in the first pass; Attribute("Param",
// "EnvVar") finds nothing there and takes the shared row in the second. The element itself is not
// checked, so an unknown one still gets the text of a shared attribute such as "RenderMode".
std::string_view VqmDefinitionDocs::Attribute(std::string_view element,
                                              std::string_view attribute) {
  // With an empty element this pass already finds the shared rows, which is how VqmSchema asks for
  // the condition attributes.
  for (const Entry& entry : kEntries) {
    if (entry.element == element && entry.attribute == attribute) return entry.text;
  }
  // An empty attribute asks for an element's own text, and that has no shared fallback: an unknown
  // element ends here with an empty view.
  if (attribute.empty()) return {};
  for (const Entry& entry : kEntries) {
    if (entry.element.empty() && entry.attribute == attribute) return entry.text;
  }
  // An empty view rather than an error; callers recognise an undocumented name by empty().
  return {};
}

std::string_view VqmDefinitionDocs::DocumentElement() { return kDocumentElement; }

std::string_view VqmDefinitionDocs::PresetValue() { return kPresetValue; }
