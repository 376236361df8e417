// VqmLintRules: the rules of "vqm lint" and their documentation, in one table. Each rule has its
// stable name (suppression comments and configurations name it), its default severity, what it
// finds, why that matters, a short wrong example and the example fixed. Everything that tells a
// user about a rule is made from this table: "vqm lint --explain", the man page's rule section,
// the documentation's rule list, the SARIF rules and the language server's hover on a
// diagnostic. A new rule is a new entry; a test lints every entry's example (which must be
// reported) and its fix (which must not). Constant data; safe from any thread.
#ifndef VQM_LINT_RULES_H
#define VQM_LINT_RULES_H

#include <string>
#include <string_view>

// The functions share no state but kRules. Find and SeverityOf go from a name to its entry, List
// walks the entries in table order, and the others format the one Rule they are given, so an edit
// to an entry shows in every output at once. Renaming an entry also changes lookups by the old
// name: if "boolean" were renamed, Find("boolean") would give null and SeverityOf("boolean") would
// turn from "warning" to "error". The table is a static constexpr member, hence implicitly inline,
// and the header can be included in many source files without a separate definition of it.
class VqmLintRules {
 public:
  // Entries of kRules fill these fields by position: name, severity, description, why, example,
  // then the corrected example. All six have the same type, so two texts in the wrong order still
  // compile and show up only in the output; adding or moving a field means going through every
  // entry. The views own nothing. They point at string literals, which live as long as the
  // program, and a Rule built from a temporary string would be left with dangling views. Adjacent
  // literals in an entry are joined by the compiler, so a blank between two pieces must stand
  // inside the quotes, and a forgotten comma merges two fields.
  struct Rule {
    // The key of the table, which must be unique: Find returns the first entry with the name, so a
    // second one could be listed but never found. It is compared exactly, and is printed as it
    // stands in the list, in the Markdown heading and as the fragment of the help link. The names
    // are made of lower-case letters and hyphens, which need no escaping in any of these places.
    // The longest name sets the width of the first column of List, so a longer one moves the
    // columns of every row.
    std::string_view name;
    // "error" or "warning".
    std::string_view severity;
    // What the rule finds, one line without a final period.
    std::string_view description;
    // Why it matters: what the library does with such a text.
    std::string_view why;
    // A short wrong example and the same example fixed: XML inside the document element, unless
    // the rule is about something else than the text (then a sentence).
    std::string_view example;
    // Must have the same form as the wrong example, because HasXmlExample looks only at that one
    // and Markdown then treats both alike: a sentence here beside an XML example would end up in
    // an XML code block, and XML beside a sentence would lose its fence. Line breaks are written
    // as "\n" between lines and not at the end, since Text and Markdown add the last one; Text
    // also puts four blanks before each line, so the two blanks of a nested element here appear as
    // six.
    std::string_view fix;
  };

  // Every rule: errors first, then warnings.
  static constexpr Rule kRules[] = {
      {"mismatched-tag", "error",
       "XML that is not well formed; the reading stops there (the finding names the tag an end "
       "tag does not match, a byte that is not in the document's encoding, a \"--\" inside a "
       "comment, where a comment, CDATA section, tag or element that never ends was opened, a "
       "declaration that is not at the start, or a character reference to a number that is no "
       "character XML allows)",
       "The library stops reading the file at its first XML error: nothing after it is read, in "
       "any situation, so every parameter, preset and section below it is silently missing.",
       "<ParamGroup Name=\"Detail\">\n  <Param Name=\"Level\" Type=\"Int\" "
       "Range=\"0-8\"/>\n</Param>",
       "<ParamGroup Name=\"Detail\">\n  <Param Name=\"Level\" Type=\"Int\" "
       "Range=\"0-8\"/>\n</ParamGroup>"},
      {"unreadable", "error", "a file that cannot be read",
       "A render mode whose definition file cannot be read has no parameters and no presets.",
       "vqm lint defs/VisQualityPresetDefiniton.xml (no such file)",
       "vqm lint defs/VisQualityPresetDefinition.xml (the path of a readable file)"},
      {"unknown-element", "error", "an element name that is no element of the format",
       "The reader passes over an element it does not know (it reads the element's content as if "
       "the tag were not there), so a misspelled element does nothing.",
       "<Parm Name=\"Level\" Type=\"Int\"/>", "<Param Name=\"Level\" Type=\"Int\" Range=\"0-8\"/>"},
      {"missing-attribute", "error", "an element without an attribute it requires; it does nothing",
       "The reader leaves an element without a required attribute alone: what it was meant to "
       "declare or change does not happen.",
       "<Param Type=\"Bool\"/>", "<Param Name=\"Shadows\" Type=\"Bool\"/>"},
      {"unknown-type", "error", "a Param Type that names no parameter type; the Param does nothing",
       "The Param is left alone: the parameter does not exist, and every later element that names "
       "it is left alone too.",
       "<Param Name=\"Level\" Type=\"Integer\"/>",
       "<Param Name=\"Level\" Type=\"Int\" Range=\"0-8\"/>"},
      {"unknown-preset", "error", "a preset name (Name, BasePreset) that names no preset",
       "Preset names are a fixed list; a PresetDef with another name defines no preset the host "
       "can choose, and a BasePreset with another name leaves its PresetDef alone.",
       "<PresetDef Name=\"Lowest\"/>", "<PresetDef Name=\"Low\"/>"},
      {"base-preset", "error",
       "a BasePreset that is not defined at that point; the PresetDef does nothing",
       "A preset can build on a preset defined before it only; otherwise the whole PresetDef is "
       "left alone and its values are missing from the preset.",
       "<PresetDef Name=\"Low\" BasePreset=\"High\"/>\n<PresetDef Name=\"High\"/>",
       "<PresetDef Name=\"High\"/>\n<PresetDef Name=\"Low\" BasePreset=\"High\"/>"},
      {"undefined-param", "error",
       "DisableParam, HideParam, LinkDynamicParam, ModifyParamRange or AddParamEnum before the "
       "Param it names; it does nothing",
       "These elements act on a parameter that exists when they are read; before its Param they "
       "are left alone, and the parameter stays enabled, visible, unlinked or unchanged.",
       "<HideParam Name=\"Level\"/>\n<Param Name=\"Level\" Type=\"Int\" Range=\"0-8\"/>",
       "<Param Name=\"Level\" Type=\"Int\" Range=\"0-8\"/>\n<HideParam Name=\"Level\"/>"},
      {"render-mode-name", "error",
       "a RenderMode that names no render mode; the element applies in every render mode",
       "A RenderMode the library does not know restricts nothing: the element meant for one render "
       "mode acts in all of them.",
       "<Param Name=\"Shadows\" Type=\"Bool\"/>\n<DisableParam Name=\"Shadows\" "
       "RenderMode=\"Statc\"/>",
       "<Param Name=\"Shadows\" Type=\"Bool\"/>\n<DisableParam Name=\"Shadows\" "
       "RenderMode=\"Static\"/>"},
      {"vendor-word", "error", "a GPUVendors entry that is no vendor word the library produces",
       "The library matches a GPUGroup against the vendor words it makes from the device; an entry "
       "that is none of them matches no device, so the section's overrides never apply.",
       "<GPUGroup GPUVendors=\"nvida\"/>", "<GPUGroup GPUVendors=\"nvidia\"/>"},
      {"link-mode", "error", "a LinkDynamicParam Mode that names no link mode; it sets no link",
       "Link modes are compared exactly, case included; another text sets no link between the "
       "dynamic and the static parameter.",
       "<Param Name=\"Shadows\" Type=\"Bool\"/>\n<LinkDynamicParam Name=\"Shadows\" "
       "Mode=\"disable\"/>",
       "<Param Name=\"Shadows\" Type=\"Bool\"/>\n<LinkDynamicParam Name=\"Shadows\" "
       "Mode=\"Disable\"/>"},
      {"unknown-attribute", "warning",
       "an attribute that the element does not read (PresetDef attributes are preset values)",
       "The reader passes over attributes it does not read: a misspelled attribute has no effect "
       "and the element takes its default instead.",
       "<Param Name=\"Level\" Type=\"Int\" Rnage=\"0-10\"/>",
       "<Param Name=\"Level\" Type=\"Int\" Range=\"0-10\"/>"},
      {"blank-name", "warning",
       "a Param, ParamGroup or AppOverride Name that is empty or has blanks at its ends, or an "
       "AppOverride without Name",
       "The reader takes a name as written: \"Fog \" is another parameter than the \"Fog\" that "
       "rules, presets and the host name; a group without a name is an entry beside the "
       "parameters of no group, and an override without a name gives what it holds to the base "
       "definitions.",
       "<Param Name=\"Fog \" Type=\"Bool\"/>", "<Param Name=\"Fog\" Type=\"Bool\"/>"},
      {"override-name", "warning",
       "an AppOverride Name that differs from an earlier one only by case, or that lists several "
       "names",
       "The tools keep an application override's presets and forced values under its name as "
       "written, and a host asks for one name: \"Review\" and \"review\" are two overrides, each "
       "holding part of what was meant for the application; \"Review,Kiosk\" is one override of "
       "that name, which neither application gets.",
       "<AppOverride Name=\"Review\"/>\n<AppOverride Name=\"review\"/>",
       "<AppOverride Name=\"Review\"/>\n<AppOverride Name=\"Review\"/>"},
      {"boolean", "warning", "an Expand or MergeWithPresets text other than true/false",
       "Only the text \"true\" reads as true; \"yes\", \"1\" or \"True \" read as false.",
       "<ParamGroup Name=\"Detail\" Expand=\"yes\"/>",
       "<ParamGroup Name=\"Detail\" Expand=\"true\"/>"},
      {"range-syntax", "warning",
       "a range text that gives the bounds 0 and 0 (not two pieces, a negative bound), or a bound "
       "read otherwise than written (a decimal comma, a fraction for a whole-number type, no "
       "number)",
       "A range that is not \"min-max\" with two bounds of zero or more gives the bounds 0 and 0, "
       "and the value check then makes every value 0. A bound is read as far as it is a number, "
       "with \".\" as the decimal point: \"0,5\" reads as 0 (as 0.5 only in a locale with a "
       "decimal "
       "comma), \"10.5\" of an Int as 10, and \"max\" as 0.",
       "<Param Name=\"Level\" Type=\"Int\" Range=\"8\"/>",
       "<Param Name=\"Level\" Type=\"Int\" Range=\"0-8\"/>"},
      {"missing-range", "warning",
       "an Int, Real, slider or Percent Param without a Range (or with an empty one) whose bounds "
       "stay 0 and 0 to the end of the reading",
       "A parameter with bounds takes them from its Range; without one both bounds are 0, so the "
       "value check makes every value of an Int or Real 0, and a slider offers 0 alone.",
       "<Param Name=\"Level\" Type=\"Int\"/>",
       "<Param Name=\"Level\" Type=\"Int\" Range=\"0-8\"/>"},
      {"range-order", "warning", "a range or soft range whose minimum is above its maximum",
       "The value check corrects a value into the bounds as written, so with the minimum above the "
       "maximum every value becomes the same bound.",
       "<Param Name=\"Level\" Type=\"IntSlider\" Range=\"16-4\"/>",
       "<Param Name=\"Level\" Type=\"IntSlider\" Range=\"4-16\"/>"},
      {"soft-range-outside", "warning", "a soft range that is not inside the range",
       "The soft range is what a slider offers; values outside the range are corrected by the "
       "value check, so part of the slider moves nothing.",
       "<Param Name=\"Scale\" Type=\"Real\" Range=\"0-8\" SoftRange=\"2-12\"/>",
       "<Param Name=\"Scale\" Type=\"Real\" Range=\"0-8\" SoftRange=\"2-6\"/>"},
      {"enum-values", "warning",
       "an enumeration with an empty value, a value with blanks at its ends, or the same value "
       "twice (also a value that AddParamEnum adds again)",
       "An empty value is a choice that means nothing, blanks at the ends of a value are part of "
       "it (\"Fast; Best\" gives \" Best\", which a preset's \"Best\" is not), and a value listed "
       "twice is offered twice while lookups find only the first.",
       "<Param Name=\"Method\" Type=\"Enum\" Range=\"Fast;;Best\"/>",
       "<Param Name=\"Method\" Type=\"Enum\" Range=\"Fast;Best\"/>"},
      {"range-on-type", "warning",
       "a range given to a type that ignores it (a soft range to a type without bounds), or bounds "
       "given to an enumeration",
       "A boolean, text or group has no range, and only a type with bounds has a soft range, so "
       "the range does nothing; an enumeration takes \"5-9\" as one value named \"5-9\", not as "
       "bounds.",
       "<Param Name=\"Samples\" Type=\"Enum\" Range=\"5-9\"/>",
       "<Param Name=\"Samples\" Type=\"Int\" Range=\"5-9\"/>"},
      {"undeclared-name", "warning",
       "a condition Key or compared name, or a ForceParamValue Name, that no parameter the reading "
       "declares has (before or after it)",
       "A condition on a name that no parameter has is never true, and a forced value for it is "
       "kept for a name that nothing reads.",
       "<Param Name=\"Shadows\" Type=\"Bool\"/>\n<DisableParamIf Key=\"Shadows\" "
       "Condition=\"SSAO=false\"/>",
       "<Param Name=\"SSAO\" Type=\"Bool\"/>\n<Param Name=\"Shadows\" Type=\"Bool\"/>\n"
       "<DisableParamIf Key=\"Shadows\" Condition=\"SSAO=false\"/>"},
      {"group-key", "warning",
       "a condition Key or compared name, a ForceParamValue Name or a PresetDef value that names a "
       "ParamGroup, not a parameter",
       "A group is an entry of the parameter list without a value: a rule keyed by it disables "
       "or hides none of its parameters, a comparison with it compares \"\", and a value forced "
       "or preset for it is kept for a name that no parameter reads.",
       "<ParamGroup Name=\"Shadows\">\n  <Param Name=\"ShadowQuality\" Type=\"Int\" "
       "Range=\"1-4\"/>\n</ParamGroup>\n<Param Name=\"Lighting\" Type=\"Bool\"/>\n<HideParamIf "
       "Key=\"Shadows\" Condition=\"Lighting=false\"/>",
       "<ParamGroup Name=\"Shadows\">\n  <Param Name=\"ShadowQuality\" Type=\"Int\" "
       "Range=\"1-4\"/>\n</ParamGroup>\n<Param Name=\"Lighting\" Type=\"Bool\"/>\n<HideParamIf "
       "Key=\"ShadowQuality\" Condition=\"Lighting=false\"/>"},
      {"condition-syntax", "warning",
       "a Condition text, or a piece of it, that gives no comparison, blanks around a compared "
       "name or value, or a comparison written with \"==\"",
       "A piece of a condition without \"=\" or \"!=\" is passed over, so the condition tests less "
       "than it says (a condition of no comparison at all tests nothing); blanks around \"=\", and "
       "the second \"=\" of \"==\", stay part of the name and the value compared, which then match "
       "no parameter and no value.",
       "<Param Name=\"SSAO\" Type=\"Bool\"/>\n<Param Name=\"Shadows\" Type=\"Bool\"/>\n"
       "<HideParamIf Key=\"Shadows\" Condition=\"SSAO\"/>",
       "<Param Name=\"SSAO\" Type=\"Bool\"/>\n<Param Name=\"Shadows\" Type=\"Bool\"/>\n"
       "<HideParamIf Key=\"Shadows\" Condition=\"SSAO=false\"/>"},
      {"condition-value", "warning",
       "a Condition comparison with a value that the value check never leaves for its parameter, "
       "a boolean word in other capitals, or a number written with a decimal separator for a "
       "parameter with real bounds",
       "A rule compares the values of a quality record as texts, and the records that the tools "
       "apply hold what their value check leaves: a value that the check replaces (an enumeration "
       "value that is not listed or differs by case, a boolean such as \"yes\", a number outside "
       "the bounds of an Int or Real) is never equal, so with \"=\" the rule never holds and with "
       "\"!=\" the comparison tests nothing. A preset stores a number with the decimal separator "
       "of the user's locale (\"0.5\" as \"0,5\" where it is a comma), so a comparison with "
       "\"0.5\" "
       "or \"0,5\" holds in locales of one separator only.",
       "<Param Name=\"AAMode\" Type=\"Enum\" Range=\"None;FXAA;SMAA\"/>\n<Param "
       "Name=\"Sharpen\" Type=\"Bool\"/>\n<HideParamIf Key=\"Sharpen\" "
       "Condition=\"AAMode=TAA\"/>",
       "<Param Name=\"AAMode\" Type=\"Enum\" Range=\"None;FXAA;SMAA\"/>\n<Param "
       "Name=\"Sharpen\" Type=\"Bool\"/>\n<HideParamIf Key=\"Sharpen\" "
       "Condition=\"AAMode=None\"/>"},
      {"condition-conflict", "warning",
       "a Condition that asks one parameter for two values, or for a value and not it",
       "All comparisons of a condition must hold together, and a parameter has one value: a "
       "condition that asks it for two values never holds, so the rule does nothing.",
       "<Param Name=\"AAMode\" Type=\"Enum\" Range=\"None;FXAA;SMAA\"/>\n<Param "
       "Name=\"Sharpen\" Type=\"Bool\"/>\n<HideParamIf Key=\"Sharpen\" "
       "Condition=\"AAMode=None;AAMode=FXAA\"/>",
       "<Param Name=\"AAMode\" Type=\"Enum\" Range=\"None;FXAA;SMAA\"/>\n<Param "
       "Name=\"Sharpen\" Type=\"Bool\"/>\n<HideParamIf Key=\"Sharpen\" "
       "Condition=\"AAMode=None\"/>\n<HideParamIf Key=\"Sharpen\" "
       "Condition=\"AAMode=FXAA\"/>"},
      {"condition-attribute", "warning",
       "a MandatoryFeature or MandatoryAlgo entry with blanks at its ends, a UVTMinVersion or "
       "UVTMaxVersion that is no whole number, or an EnvVar that compares with \"==\"",
       "The reader asks the graphics layer for a feature or algorithm by its name as written, "
       "blanks included, so such an entry is never supported; it reads a version as far as it is "
       "a whole number and passes over one that does not start with one, so the element applies "
       "whatever the version; and the second \"=\" of \"==\" is part of the value the variable "
       "must have.",
       "<Param Name=\"Reflections\" Type=\"Bool\"/>\n<DisableParam Name=\"Reflections\" "
       "MandatoryFeature=\"RayTracing; DLSS\"/>",
       "<Param Name=\"Reflections\" Type=\"Bool\"/>\n<DisableParam Name=\"Reflections\" "
       "MandatoryFeature=\"RayTracing;DLSS\"/>"},
      {"list-separator", "warning",
       "a list written with \",\" where the format separates with \";\" (Key, Condition, "
       "enumeration Range, MandatoryFeature, MandatoryAlgo), or with \";\" where it separates "
       "with \",\" (GPUs; in GPUVendors it is a vendor-word finding)",
       "The reader splits each list at its own separator only: a list written with the other one "
       "is read as one entry (one parameter name, one enumeration value, one comparison whose "
       "value holds the rest), which matches nothing that was meant.",
       "<Param Name=\"Quality\" Type=\"Enum\" Range=\"Low,Medium,High\"/>",
       "<Param Name=\"Quality\" Type=\"Enum\" Range=\"Low;Medium;High\"/>"},
      {"gpu-name", "warning",
       "a GPUs entry that matches no device: a name as the device reports it (the library "
       "shortens device names before it compares), a vendor word, or \"ALL_GPUs\"",
       "The library shortens the running device's name (makers' words, memory sizes and a part "
       "in parentheses removed, lower-cased, blanks removed: \"NVIDIA T1000 8GB\" is \"t1000\") "
       "and compares it with each entry lower-cased and without blanks; an entry that keeps what "
       "the shortening removes, a vendor word (those go in GPUVendors) or \"ALL_GPUs\" is never "
       "equal to it, so the section never applies.",
       "<GPUGroup GPUs=\"NVIDIA T1000 8GB\"/>", "<GPUGroup GPUs=\"T1000\"/>"},
      {"env-var-name", "warning", "an EnvVar that names its variable with a shell's \"$\"",
       "The reader looks the variable up by the name as written, \"$\" (and braces) included, so "
       "the test asks for a variable that no shell sets.",
       "<ParamGroup Name=\"Review\" EnvVar=\"$VQM_REVIEW=1\"/>",
       "<ParamGroup Name=\"Review\" EnvVar=\"VQM_REVIEW=1\"/>"},
      {"preset-value", "warning",
       "a PresetDef value that the value check corrects or reads otherwise than written, with the "
       "ranges that the whole file gives, or an attribute that names no parameter",
       "The preset does not hold the value written: when the preset is applied, the value check "
       "corrects it into the parameter's bounds or values, or keeps a text it reads as another "
       "number (\"8px\", \"2.5\" for a whole number, a decimal separator other than the "
       "locale's), and a value for a name that is no parameter is dropped. A preset stores every "
       "\".\" of its values as the decimal separator of the user's locale, so an enumeration value "
       "written with \".\" is no value of it where that separator is \",\".",
       "<Param Name=\"Level\" Type=\"Int\" Range=\"0-8\"/>\n<PresetDef Name=\"Low\" Level=\"20\"/>",
       "<Param Name=\"Level\" Type=\"Int\" Range=\"0-8\"/>\n<PresetDef Name=\"Low\" Level=\"2\"/>"},
      {"forced-value", "warning",
       "a ForceParamValue Value that the value check would not take as written",
       "ApplyOverrides writes forced values after its value check, so a value that is no value of "
       "its parameter (a number with a unit, a fraction for a whole number, an enumeration value "
       "in the wrong case) reaches the viewer as written.",
       "<Param Name=\"Level\" Type=\"Int\" Range=\"0-16\"/>\n<ForceParamValue Name=\"Level\" "
       "Value=\"8px\"/>",
       "<Param Name=\"Level\" Type=\"Int\" Range=\"0-16\"/>\n<ForceParamValue Name=\"Level\" "
       "Value=\"8\"/>"},
      {"redefinition", "warning", "a Param or ParamGroup defined again",
       "A Param declared again loses the marks, bounds and enumeration values of the first one "
       "(a PresetDef defined again is reported at the first one, as replaced-later).",
       "<Param Name=\"Level\" Type=\"Bool\"/>\n<Param Name=\"Level\" Type=\"Int\" Range=\"0-8\"/>",
       "<Param Name=\"Level\" Type=\"Int\" Range=\"0-8\"/>"},
      {"disable-preset", "warning", "a DisablePreset of a preset not defined at that point",
       "A DisablePreset removes a preset defined before it only; otherwise it removes nothing and "
       "the preset stays.",
       "<DisablePreset Name=\"Ultra\"/>\n<PresetDef Name=\"Ultra\"/>",
       "<PresetDef Name=\"Ultra\"/>\n<GPUGroup GPUVendors=\"intel\">\n  <DisablePreset "
       "Name=\"Ultra\"/>\n</GPUGroup>"},
      {"replaced-later", "warning",
       "a PresetDef that a later PresetDef of the same preset and scope replaces or a later "
       "DisablePreset removes, or a ForceParamValue forced again later, in every situation that "
       "reads it",
       "The library keeps the last definition of a preset and the last forced value of a "
       "parameter in each scope, and a DisablePreset removes the base preset for good: the "
       "earlier text never takes effect (unless a PresetDef between them builds on the preset). "
       "A note names the element that replaces it.",
       "<PresetDef Name=\"Low\" Level=\"1\"/>\n<PresetDef Name=\"Low\" Level=\"2\"/>",
       "<PresetDef Name=\"Low\" Level=\"1\"/>\n<PresetDef Name=\"Low\" BasePreset=\"Low\" "
       "Level=\"2\"/>"},
      {"range-narrowed", "warning",
       "a PresetDef value inside its parameter's range where it is defined, outside the range "
       "that a later Param, ModifyParamRange or AddParamEnum gives, in every situation that "
       "reads it",
       "The library checks preset values when it applies a preset, against the ranges the whole "
       "file leaves: a value that a later element puts outside its parameter's range is "
       "corrected then. A note names the element that changes the range.",
       "<Param Name=\"Level\" Type=\"Int\" Range=\"0-8\"/>\n<PresetDef Name=\"High\" "
       "Level=\"8\"/>\n<ModifyParamRange Name=\"Level\" Range=\"0-4\"/>",
       "<Param Name=\"Level\" Type=\"Int\" Range=\"0-8\"/>\n<PresetDef Name=\"High\" "
       "Level=\"4\"/>\n<ModifyParamRange Name=\"Level\" Range=\"0-4\"/>"},
      {"disabled-value", "warning",
       "a PresetDef value of a parameter that a DisableParam disables in every situation that "
       "reads the preset",
       "A disabled parameter takes its disabled value, whatever a preset gives it: the value "
       "written never takes effect. A note names the DisableParam.",
       "<Param Name=\"Fog\" Type=\"Bool\"/>\n<DisableParam Name=\"Fog\"/>\n"
       "<PresetDef Name=\"High\" Fog=\"true\"/>",
       "<Param Name=\"Fog\" Type=\"Bool\"/>\n<DisableParam Name=\"Fog\"/>\n<PresetDef "
       "Name=\"High\"/>"},
      {"forced-over", "warning",
       "a PresetDef value that a ForceParamValue of its scope replaces with another value in "
       "every situation that reads the preset",
       "ApplyOverrides writes the forced values of the base definitions, then those of the "
       "application override, over the preset's values wherever the preset is applied: the "
       "value written never takes effect. A note names the ForceParamValue.",
       "<Param Name=\"Level\" Type=\"Int\" Range=\"0-8\"/>\n<ForceParamValue "
       "Name=\"Level\" Value=\"2\"/>\n<PresetDef Name=\"High\" Level=\"8\"/>",
       "<Param Name=\"Level\" Type=\"Int\" Range=\"0-8\"/>\n<AppOverride Name=\"Kiosk\">\n  "
       "<ForceParamValue Name=\"Level\" Value=\"2\"/>\n</AppOverride>\n<PresetDef "
       "Name=\"High\" Level=\"8\"/>"},
      {"scope-reset", "warning",
       "an AppOverride or ParamGroup end tag inside a skipped section, which ends the enclosing "
       "override or group",
       "The reader still counts end tags inside a section it skips: an AppOverride end tag there "
       "ends the enclosing override, and its later presets and forced values go to the base "
       "definitions (a ParamGroup end tag ends the enclosing group).",
       "<AppOverride Name=\"Review\">\n  <GPUGroup GPUVendors=\"intel\">\n    <AppOverride "
       "Name=\"X\"></AppOverride>\n  </GPUGroup>\n  <PresetDef Name=\"Low\"/>\n</AppOverride>",
       "<AppOverride Name=\"Review\">\n  <GPUGroup GPUVendors=\"intel\"/>\n  <PresetDef "
       "Name=\"Low\"/>\n</AppOverride>"},
      {"nested-section", "warning",
       "an element that an inner end tag takes out of the section around it: a section nested in "
       "a section of the same kind, which the reader does not nest",
       "The reader ends a group or application override at every end tag of its kind, and a "
       "skipped section at the first end tag of its name: after the end tag of an inner "
       "ParamGroup the parameters belong to no group, after that of an inner AppOverride the "
       "presets and forced values go to the base definitions, and after that of an inner section "
       "of a skipped one the elements are read as if the section had ended.",
       "<ParamGroup Name=\"Display\">\n  <ParamGroup Name=\"Shadows\">\n    <Param "
       "Name=\"ShadowQuality\" Type=\"Int\" Range=\"0-4\"/>\n  </ParamGroup>\n  <Param "
       "Name=\"Gamma\" "
       "Type=\"Real\" Range=\"0.5-2\"/>\n</ParamGroup>",
       "<ParamGroup Name=\"Shadows\">\n  <Param Name=\"ShadowQuality\" Type=\"Int\" "
       "Range=\"0-4\"/>\n"
       "</ParamGroup>\n<ParamGroup Name=\"Display\">\n  <Param Name=\"Gamma\" "
       "Type=\"Real\" Range=\"0.5-2\"/>\n</ParamGroup>"},
      {"element-text", "warning",
       "text (character data or a CDATA section) inside an element of the format or the document "
       "element",
       "The reader reads only start tags and their attributes: a value written as an element's "
       "text does nothing, and the element acts as if it were not there (a ForceParamValue "
       "without Value is left alone). Notes belong in comments.",
       "<Param Name=\"Fog\" Type=\"Bool\"/>\n<ForceParamValue Name=\"Fog\">false</"
       "ForceParamValue>",
       "<Param Name=\"Fog\" Type=\"Bool\"/>\n<ForceParamValue Name=\"Fog\" Value=\"false\"/>"},
      {"empty-group", "warning",
       "a ParamGroup that no parameter is in, in any situation that reads it",
       "A group holds the Params between its start and its end tag: a ParamGroup closed at once "
       "(\"<ParamGroup Name=\"Fx\"/>\") holds none, and the parameters written after it belong "
       "to no group; the editor shows the group empty.",
       "<ParamGroup Name=\"Effects\"/>\n<Param Name=\"Bloom\" Type=\"Bool\"/>",
       "<ParamGroup Name=\"Effects\">\n  <Param Name=\"Bloom\" Type=\"Bool\"/>\n</ParamGroup>"},
      {"commented-element", "warning",
       "a Param inside a comment whose name no Param outside comments declares, while elements "
       "name it",
       "The reader does not read comments: a Param commented out, or swallowed by a comment left "
       "open over the elements after it, declares nothing, and every element that names the "
       "parameter does nothing.",
       "<!-- <Param Name=\"Haze\" Type=\"Bool\"/> -->\n<HideParam Name=\"Haze\"/>",
       "<Param Name=\"Haze\" Type=\"Bool\"/>\n<HideParam Name=\"Haze\"/>"},
      {"misplaced-element", "warning",
       "an element inside an element or section that gives it no meaning",
       "Only the four sections skip what they hold, and an application override holds only "
       "presets and forced values: an element inside another element is read as if it stood "
       "after it (also where that element's conditions fail), an element inside a PresetDef is "
       "no part of the preset, and a parameter, rule or DisablePreset inside an AppOverride acts "
       "on the common definitions, for every application.",
       "<Param Name=\"Bloom\" Type=\"Bool\"/>\n<AppOverride Name=\"Review\">\n  "
       "<DisableParam Name=\"Bloom\"/>\n</AppOverride>",
       "<Param Name=\"Bloom\" Type=\"Bool\"/>\n<AppOverride Name=\"Review\">\n  "
       "<ForceParamValue Name=\"Bloom\" Value=\"false\"/>\n</AppOverride>"},
      {"document-element", "warning", "a document element that the format does not know as one",
       "The reader does not look at the name of the document element, but the schema and the "
       "editors know a definition file by it; and a document element that is an element of the "
       "format acts as that element on the whole file.",
       "a file whose document element is <QualityDefinition> (a letter missing)",
       "a file whose document element is <QualityDefinitions>, <VisQualityPresetDefinition> or "
       "<VisQualityGIPresetDefinition>"},
      {"unreachable", "warning",
       "an element that no situation reads: its conditions and those of the sections around it "
       "cannot hold together, or no situation meets them",
       "Lint reads the file in a situation for each set of conditions that an element needs; an "
       "element that none of them reads never takes effect on any device, in any environment.",
       "<GPUGroup GPUVendors=\"amd\">\n  <GPUGroup GPUVendors=\"intel\"/>\n</GPUGroup>",
       "<GPUGroup GPUVendors=\"amd\"/>\n<GPUGroup GPUVendors=\"intel\"/>"},
      {"unknown-rule", "warning", "a suppression comment naming no rule",
       "A suppression of a misspelled rule silences nothing, and the finding meant to be silenced "
       "is still reported.",
       "<!-- vqm-lint: disable=unknown-elemnt -->\n<Wrapper/>",
       "<!-- vqm-lint: disable=unknown-element -->\n<Wrapper/>"},
      {"unused-suppression", "warning",
       "a suppression comment, or a rule of one, that silences nothing in any situation",
       "A suppression that no finding needs (the text it excused was fixed, or it stands before "
       "another element than the one meant) stays in the file unreviewed and silences the next "
       "finding of its rule there. Reported when every situation of the file is read (no "
       "situation option); the suggested fix removes the comment or the rules that are unused.",
       "<!-- vqm-lint: disable=unknown-element -->\n<Param Name=\"Level\" Type=\"Int\" "
       "Range=\"0-8\"/>",
       "<Param Name=\"Level\" Type=\"Int\" Range=\"0-8\"/>"},
      {"situations", "warning",
       "a document that distinguishes more situations than are read (64 at most)",
       "Lint reads the first 64 situations (one for each set of conditions that an element needs "
       "with the sections around it); what the others would show is not checked.",
       "a file whose elements need more than 64 distinct sets of conditions (devices and vendors "
       "of GPUGroup sections, EnvVar, MandatoryFeature, MandatoryAlgo, manager versions)",
       "split the file's sections, or lint with --gpu-name, --gpu-vendor-id, --env, --feature or "
       "--algo for each situation that matters"},
  };

  // The rule named name; null for none.
  static const Rule* Find(std::string_view name);
  // The severity of the rule named name; "error" for an unknown name.
  static std::string_view SeverityOf(std::string_view name);
  // Whether the rule's example and fix are XML (else they are sentences).
  static bool HasXmlExample(const Rule& rule);

  // The documentation of rule as plain text ("vqm lint --explain", SARIF help.text): its name
  // and severity, what it finds, why it matters, the example and its fix, indented.
  static std::string Text(const Rule& rule);
  // The same in Markdown (SARIF help.markdown, the language server's hover, the documentation's
  // rule list), under a heading of the given level ("###") when heading is not empty.
  static std::string Markdown(const Rule& rule, const std::string& heading = "");
  // The URI of the tool's documentation (set by the build; ends in "/"), and of a rule's entry
  // in its page of lint rules.
  static std::string DocumentationUri();
  // The address depends on the name alone, so a renamed rule gets a new address and links to the
  // old one no longer reach its entry. The name is appended without escaping or lookup in the
  // table; a Rule that is not from kRules gives an address all the same, with whatever its name
  // holds.
  static std::string HelpUri(const Rule& rule);
  // One line per rule, "NAME  SEVERITY  DESCRIPTION" aligned ("vqm lint --explain" alone).
  static std::string List();
};

#endif
