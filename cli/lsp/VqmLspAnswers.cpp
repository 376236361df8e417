/*
 * Turns a cursor position in a definitions document into the hover text, completion items and
 * definition locations of a language server, and the whole document into an outline. For the first
 * three, Locate classifies the text at the cursor as a Spot; hover and definition then ask
 * ParameterAt and PresetAt which name it stands for, while completion chooses its lists by the
 * kind of the spot. What is said about a name is looked up in the reader's report, through helpers
 * that give an empty result for an absent part, so a document without a report still gets element
 * and attribute names. The outline takes no cursor: it is built from the report's events alone.
 * Nothing is kept between calls, and the pointers passed around lead into the request's text and
 * report, which must stay alive and unchanged meanwhile.
 */
#include "VqmLspAnswers.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "VisQualityElementTable.h"
#include "VqmAttributeKinds.h"
#include "VqmDefinitionDocs.h"
#include "VqmDefinitionReading.h"
#include "VqmFormat.h"
#include "VqmLspDiagnostics.h"
#include "VqmLspNames.h"

namespace {
using Json = VqmLspAnswers::Json;
using Tag = VqmLspText::Tag;
using Attribute = VqmLspText::Attribute;
using Table = VisQualityElementTable;

// What the text under the cursor is.
struct Spot {
  // None covers both a position outside a tag and one in a closing tag. InTag is a position inside
  // an opening tag that touches neither its name nor an attribute's name or value.
  enum EKind { None, ElementName, AttributeName, AttributeValue, InTag };
  EKind kind = None;
  // Null only when no tag is at the offset; a closing tag is stored here too, although the kind
  // stays None.
  const Tag* tag = nullptr;
  // Set exactly for AttributeName and AttributeValue, so code that handles another kind must not
  // dereference it.
  const Attribute* attribute = nullptr;
  // The word under the cursor: a whole name, or one entry of a list value.
  std::size_t start = 0;
  // One past the last character of the word. Completion replaces start to end with the chosen
  // label, so for InTag both equal the cursor offset and the label is inserted.
  std::size_t end = 0;
  std::string word;
  // In a "Condition": the word is the value compared with the parameter compared.
  std::string compared;
};

// The protocol's kinds of completion items and symbols that the answers use.
enum : int {
  // Items and symbols are numbered separately by the protocol: 7 is a class among items but a
  // property among symbols, so a kItem value must not be used where a kSymbol one is expected.
  kItemVariable = 6,
  kItemClass = 7,
  kItemProperty = 10,
  kItemEnumMember = 20,
  kItemConstant = 21,
  kSymbolModule = 2,
  kSymbolNamespace = 3,
  kSymbolPackage = 4,
  kSymbolProperty = 7,
  kSymbolConstant = 14,
};

// How deep the outline nests; deeper sections are listed at this depth.
const std::size_t kMaxOutlineDepth = 32;

// The member key of object, or an empty list (or object) when it has none.
const Json& Member(const Json& object, const char* key, const Json& empty) {
  // The type test comes first because find by key fits only objects; a report that is null or an
  // array therefore counts as having no such member.
  if (!object.is_object()) return empty;
  const auto found = object.find(key);
  return found == object.end() ? empty : *found;
}

const Json& List(const Json& object, const char* key) {
  // Static because Member hands back a reference to it: a local list would be gone by the time the
  // caller iterates over it.
  static const Json kEmpty = Json::array();
  return Member(object, key, kEmpty);
}

// An absent state becomes an empty object, so lookups chained on it find nothing instead of
// failing.
const Json& State(const Json& reading) {
  static const Json kEmpty = Json::object();
  return Member(reading, "state", kEmpty);
}

// The render mode that the report's tools read in, or "".
std::string RenderMode(const Json& reading) { return State(reading).value("renderMode", ""); }

using Kinds = VqmAttributeKinds;

// True when the attribute of a "PresetDef" is a preset value, not one that the element reads.
bool IsPresetValue(const std::string& element, const std::string& attribute) {
  // An attribute that the element table does not list as read by "PresetDef" is taken as the name
  // of a parameter, whether or not such a parameter is declared.
  const Table::Element* entry = Table::Find(element);
  return element == "PresetDef" && entry && !Table::Reads(*entry, attribute);
}

// Cuts the entry of a list value around offset: separators ";" and "," (and "=" / "!=" in a
// condition, where the name before it is remembered as the compared one).
void CutWord(const VqmLspText& text, bool condition, std::size_t offset, Spot& spot) {
  const std::string& t = text.GetText();
  const Attribute& a = *spot.attribute;
  // Blanks are not separators, so they stay part of the word. Outside a condition "=" and "!" are
  // ordinary characters too.
  auto isSeparator = [&](std::size_t i) {
    return t[i] == ';' || t[i] == ',' || (condition && (t[i] == '=' || t[i] == '!'));
  };
  // The character before the offset is tested, so a cursor directly behind an entry still selects
  // that entry. In "AA;BB" with the cursor at 2, the scan goes back to 0 and the forward scan
  // stops at once on ";", giving "AA".
  std::size_t start = offset;
  while (start > a.valueStart && !isSeparator(start - 1)) --start;
  // With the cursor between two separators both scans stop at once and the word is empty, which
  // lets completion insert a new entry there.
  std::size_t end = offset;
  while (end < a.valueEnd && !isSeparator(end)) ++end;
  spot.start = start;
  spot.end = end;
  spot.word = t.substr(start, end - start);
  // Only a word directly behind "=" is a compared value. In "Mode!=2" with the cursor on "2",
  // start is 6 and the "=" is at 5; the "!" before it moves nameEnd to 4, so the compared name is
  // "Mode". "Mode=2" skips that step and gives the same name.
  if (!condition || start == a.valueStart || t[start - 1] != '=') return;
  std::size_t nameEnd = start - 1;
  if (nameEnd > a.valueStart && t[nameEnd - 1] == '!') --nameEnd;
  std::size_t nameStart = nameEnd;
  while (nameStart > a.valueStart && t[nameStart - 1] != ';') --nameStart;
  spot.compared = t.substr(nameStart, nameEnd - nameStart);
}

// Finds the tag first, then the part of it that the offset touches. The bounds of names and values
// are inclusive at their end, because a cursor behind the last typed character still belongs to
// that word.
Spot Locate(const VqmLspText& text, std::size_t offset) {
  Spot spot;
  spot.tag = text.TagAt(offset);
  if (!spot.tag || spot.tag->closing) return spot;
  const Tag& tag = *spot.tag;
  // This also takes offsets before the name, such as one on the opening bracket, and the one right
  // behind the last letter.
  if (offset <= tag.nameEnd) {
    spot.kind = Spot::ElementName;
    spot.start = tag.nameStart;
    spot.end = tag.nameEnd;
    spot.word = tag.name;
    return spot;
  }
  spot.kind = Spot::InTag;
  // The fallback for a cursor between attributes: an empty range at the cursor, kept unless an
  // attribute below matches.
  spot.start = spot.end = offset;
  for (const Attribute& attribute : tag.attributes) {
    if (offset >= attribute.nameStart && offset <= attribute.nameEnd) {
      spot.kind = Spot::AttributeName;
      spot.attribute = &attribute;
      spot.start = attribute.nameStart;
      spot.end = attribute.nameEnd;
      spot.word = attribute.name;
      return spot;
    }
    // The last test leaves out an attribute whose value does not end beyond its own name, so such
    // offsets cannot claim the cursor.
    if (attribute.hasValue && offset >= attribute.valueStart && offset <= attribute.valueEnd &&
        attribute.valueEnd > attribute.nameEnd) {
      spot.kind = Spot::AttributeValue;
      spot.attribute = &attribute;
      const Kinds::EKind value = Kinds::Of(tag.name, attribute.name);
      // Values of these kinds hold several entries, so only the one under the cursor becomes the
      // word; a value of another kind is taken whole.
      if (value == Kinds::KindParameterList || value == Kinds::KindCondition ||
          value == Kinds::KindVendors || IsPresetValue(tag.name, attribute.name)) {
        CutWord(text, value == Kinds::KindCondition, offset, spot);
      } else {
        spot.start = attribute.valueStart;
        spot.end = attribute.valueEnd;
        spot.word = attribute.value;
      }
      return spot;
    }
  }
  return spot;
}

// The parameter that the spot names, or "".
std::string ParameterAt(const Spot& spot) {
  // An attribute name stands for a parameter only where a "PresetDef" assigns it a value;
  // elsewhere it is a word of the format and gets its documentation instead.
  if (spot.kind == Spot::AttributeName) {
    return IsPresetValue(spot.tag->name, spot.word) ? spot.word : "";
  }
  if (spot.kind != Spot::AttributeValue) return "";
  const Kinds::EKind value = Kinds::Of(spot.tag->name, spot.attribute->name);
  // On the value side of a comparison the answer is the parameter compared, not the value: in
  // "Mode=2" both halves lead to "Mode".
  if (value == Kinds::KindCondition) return spot.compared.empty() ? spot.word : spot.compared;
  if (value == Kinds::KindParameter || value == Kinds::KindParameterList) return spot.word;
  // For a preset value the parameter is named by the attribute, so the cursor on the value answers
  // as it does on the name.
  if (IsPresetValue(spot.tag->name, spot.attribute->name)) return spot.attribute->name;
  return "";
}

// The preset that the spot names, or "".
std::string PresetAt(const Spot& spot) {
  // The kind is tested before the tag and attribute are used, as in ParameterAt; callers may
  // therefore pass a spot of kind None, whose pointers can be null.
  if (spot.kind != Spot::AttributeValue) return "";
  const Kinds::EKind value = Kinds::Of(spot.tag->name, spot.attribute->name);
  return value == Kinds::KindPreset || value == Kinds::KindDefinedPreset ? spot.word : "";
}

// Returns the first entry of that name in the state's list, as a pointer into the report, or null.
// An entry without a name compares as "".
const Json* FindNamed(const Json& reading, const char* key, const std::string& name) {
  for (const Json& entry : List(State(reading), key)) {
    if (entry.value("name", "") == name) return &entry;
  }
  return nullptr;
}

std::string Code(const std::string& text) { return "`" + text + "`"; }

// Builds one markdown text from the parameter's entry, then adds what the state's rules, forced
// values and presets say about the same name. A part with nothing to say leaves no line.
std::string ParameterHover(const Json& reading, const std::string& name) {
  const Json* parameter = FindNamed(reading, "parameters", name);
  const std::string mode = RenderMode(reading);
  if (!parameter) {
    return Code(name) + " is no parameter of the " + mode +
           " render mode at the end of this document (not declared, or only in sections that "
           "do not apply).";
  }
  const Json& p = *parameter;
  std::string text = "**" + name + "**: " + p.value("type", "") + " parameter";
  if (!p.value("group", "").empty()) text += " of the group " + Code(p["group"]);
  text += " (" + mode + " render mode)\n";
  // The soft range is read without a test of its own, so an entry that carries "range" must carry
  // "softRange" with both bounds as well.
  if (p.contains("range")) {
    text += "\n- range " + VqmFormat::Number(p["range"]["min"].get<double>()) + "-" +
            VqmFormat::Number(p["range"]["max"].get<double>()) + ", soft range " +
            VqmFormat::Number(p["softRange"]["min"].get<double>()) + "-" +
            VqmFormat::Number(p["softRange"]["max"].get<double>());
  }
  if (p.contains("values")) {
    text += "\n- values:";
    for (const Json& value : p["values"]) {
      text += " " + Code(value["value"]) + " (" + value.value("text", "") + ")";
    }
  }
  // Each mark starts with its own blank, so they can be joined directly behind "marks:" and an
  // empty string means that the line is left out.
  std::string marks;
  if (p.value("disabled", false)) marks += " disabled (value " + p.value("disabledValue", "") + ")";
  if (p.value("hidden", false)) marks += " hidden";
  if (p.value("expanded", false)) marks += " expanded";
  if (p.value("mergedWithPresets", false)) marks += " merged with presets";
  if (p.value("link", "NoLink") != "NoLink") marks += " link " + p["link"].get<std::string>();
  if (!marks.empty()) text += "\n- marks:" + marks;
  for (const Json& rule : List(State(reading), "rules")) {
    if (rule.value("parameter", "") != name) continue;
    text += "\n- " + rule.value("modifier", "") + " rule: " + Code(VqmFormat::RuleText(rule));
  }
  // The forced values are an object of objects: the outer key is the application override, empty
  // for values forced outside one, and the inner key is the parameter.
  static const Json kNoForced = Json::object();
  for (const auto& [override, values] : Member(State(reading), "forced", kNoForced).items()) {
    if (!values.contains(name)) continue;
    text += "\n- forced to " + Code(values[name]) +
            (override.empty() ? "" : " under " + Code(override));
  }
  std::string presets;
  for (const Json& preset : List(State(reading), "presets")) {
    if (!preset["values"].contains(name)) continue;
    presets += " " + preset.value("name", "") + " " + Code(preset["values"][name]);
  }
  if (!presets.empty()) text += "\n- presets:" + presets;
  return text;
}

std::string PresetHover(const Json& reading, const std::string& name) {
  // The state's list is searched by name alone, so the first preset of that name is the one
  // described.
  const Json* preset = FindNamed(reading, "presets", name);
  if (!preset) return Code(name) + " is no preset defined at the end of this document.";
  std::string text = "**" + name + "**: preset " + std::to_string((*preset)["id"].get<int>());
  for (const auto& [parameter, value] : (*preset)["values"].items()) {
    text += "\n- " + parameter + " " + Code(value);
  }
  return text;
}

// The reader's report on the tag, or null.
const Json* EventOf(const VqmLspText& text, const Json& reading, const Tag& tag) {
  // A report matches when it names the same element and its position falls between the start of
  // the tag and the end of its name. The first match wins, which matters for an element reported
  // twice: its outcome comes before its warning.
  for (const Json& event : List(reading, "events")) {
    const std::size_t offset =
        text.OffsetOfReport(event.value("line", 0L), event.value("column", 0L));
    if (event.value("element", "") == tag.name && offset >= tag.start && offset <= tag.nameEnd) {
      return &event;
    }
  }
  return nullptr;
}

// Without a report on the tag the text falls back to the bare element name, followed by the
// documentation when there is some.
std::string ElementHover(const VqmLspText& text, const Json& reading, const Tag& tag) {
  std::string docs(VqmDefinitionDocs::Element(tag.name));
  const Json* event = EventOf(text, reading, tag);
  std::string said = "**" + tag.name + "**";
  if (event) {
    const std::string outcome = (*event)["outcome"];
    said = "**" + (*event)["label"].get<std::string>() +
           "**: " + (outcome == "skipped" ? "skipped: " : "") +
           (*event)["message"].get<std::string>();
  }
  // The render mode is added only beside an outcome, since it is the reading that depends on it
  // and not the documentation.
  if (event && !RenderMode(reading).empty()) said += " (" + RenderMode(reading) + " render mode)";
  return docs.empty() ? said : said + "\n\n" + docs;
}

// What an "EnvVar" text tests (the forms of the condition: "!NAME", "NAME=VALUE",
// "NAME!=VALUE", "NAME", the text stripped of blanks), and what the reader made of the element.
std::string EnvVarHover(const VqmLspText& text, const Json& reading, const Tag& tag,
                        const std::string& value) {
  // Blanks are dropped everywhere, also inside the text, so "A = 1" is explained as "A=1".
  std::string t;
  for (char c : value) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') t += c;
  }
  std::string says;
  if (t.empty()) {
    // The order of the cases matters: a leading "!" negates the whole rest, so "!A=1" asks whether
    // a variable called "A=1" is unset and is never split at the "=".
    says = "an empty test, which always holds";
  } else if (t[0] == '!') {
    says = t.size() == 1
               ? "`!` alone, which never holds"
               : "holds when the environment variable " + Code(t.substr(1)) + " is not set";
  } else {
    // Looks for the first "=" or "!=" behind the name. A "!" without "=" after it belongs to the
    // name and is skipped together with the next character: "A!B=1" goes 0, 1, 3 and splits into
    // "A!B" and "1". For "A!" the step leads past the end, hence the test with ">=" below.
    std::size_t i = 0;
    while (i < t.size() && t[i] != '=' && !(t[i] == '!' && i + 1 < t.size() && t[i + 1] == '=')) {
      i += t[i] == '!' ? 2 : 1;
    }
    if (i >= t.size()) {
      says = "holds when the environment variable " + Code(t) + " is set, to any value";
    } else if (t[i] == '=') {
      says = "holds when the environment variable " + Code(t.substr(0, i)) + " is set to " +
             Code(t.substr(i + 1)) + " (compared with case)";
    } else {
      // Here i is at the "!", so the value starts two characters on: in "MODE!=2" i is 4 and the
      // value is read from 6.
      says = "holds when the environment variable " + Code(t.substr(0, i)) +
             " is not set or is not " + Code(t.substr(i + 2));
    }
  }
  std::string hover = "**EnvVar** " + Code(value) + ": " + says + ".";
  if (const Json* event = EventOf(text, reading, tag)) {
    hover += "\n\nIn this reading (" + RenderMode(reading) + " render mode) the element is " +
             (*event)["outcome"].get<std::string>() + ": " + (*event)["message"].get<std::string>();
  }
  return hover;
}

// What the value at the spot is among the values of the enumeration parameter it is given to
// (a preset value, a forced value, a compared value), then the parameter; "" for another value.
std::string EnumerationValueHover(const Json& reading, const Spot& spot) {
  // Finds out which parameter the value belongs to: the attribute of a preset value, the left side
  // of a comparison, or the "Name" beside the "Value" of a "ForceParamValue".
  std::string parameter;
  if (IsPresetValue(spot.tag->name, spot.attribute->name)) parameter = spot.attribute->name;
  if (!spot.compared.empty()) parameter = spot.compared;
  if (spot.tag->name == "ForceParamValue" && spot.attribute->name == "Value") {
    for (const Attribute& a : spot.tag->attributes) {
      if (a.name == "Name") parameter = a.value;
    }
  }
  const Json* found = parameter.empty() ? nullptr : FindNamed(reading, "parameters", parameter);
  // The empty result tells _HoverOnText to go on with its other answers, so a parameter that is no
  // enumeration still gets its plain hover.
  if (!found || !found->contains("values")) return "";
  const Json& values = (*found)["values"];
  // Assumed until the loop finds the word among the values. Positions are counted from 1, so a
  // match at index 1 of three values reads "value 2 of 3".
  std::string says = Code(spot.word) + " is no value of the enumeration " + Code(parameter);
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (values[i].value("value", "") != spot.word) continue;
    says = "**" + spot.word + "**: value " + std::to_string(i + 1) + " of " +
           std::to_string(values.size()) + " of the enumeration " + Code(parameter) +
           ", shown as \"" + values[i].value("text", "") + "\"";
  }
  return says + ".\n\n---\n\n" + ParameterHover(reading, parameter);
}

// The JSON library makes an object of a brace list whose entries are all pairs that start with a
// string; the nested braces rely on that.
Json Markdown(const std::string& value, const Json& range) {
  return {{"contents", {{"kind", "markdown"}, {"value", value}}}, {"range", range}};
}

// Markdown documentation, as completion items carry it.
Json Docs(const std::string& markdown) { return {{"kind", "markdown"}, {"value", markdown}}; }

Json Item(const std::string& label, int kind, const std::string& detail, const VqmLspText& text,
          const Spot& spot) {
  Json item = {{"label", label}, {"kind", kind}};
  if (!detail.empty()) item["detail"] = detail;
  // The edit covers the whole word of the spot, so accepting an item in the middle of a word
  // replaces the word instead of splitting it.
  item["textEdit"] = {{"range", VqmLspAnswers::Range(text, spot.start, spot.end)},
                      {"newText", label}};
  return item;
}

// The names of the parameters (groups left out) of the state.
std::vector<const Json*> Parameters(const Json& reading) {
  // The pointers lead into the report and stay usable only while it is unchanged.
  std::vector<const Json*> parameters;
  for (const Json& parameter : List(State(reading), "parameters")) {
    if (parameter.value("type", "") != "Group") parameters.push_back(&parameter);
  }
  return parameters;
}

// The values that a parameter takes, as completion items: enumeration values, booleans.
void AddValuesOf(const Json& reading, const std::string& name, const VqmLspText& text,
                 const Spot& spot, Json& items) {
  // An undeclared parameter, or one that is neither an enumeration nor a "Bool", adds nothing:
  // there is no closed set of values to offer.
  const Json* parameter = FindNamed(reading, "parameters", name);
  if (!parameter) return;
  if (parameter->contains("values")) {
    for (const Json& value : (*parameter)["values"]) {
      items.push_back(Item(value["value"], kItemEnumMember, value.value("text", ""), text, spot));
    }
  } else if (parameter->value("type", "") == "Bool") {
    for (const char* word : {"true", "false"})
      items.push_back(Item(word, kItemEnumMember, "", text, spot));
  }
}

void AddElements(const VqmLspText& text, const Spot& spot, Json& items) {
  for (const Table::Element& entry : Table::kElements) {
    Json item = Item(std::string(entry.name), kItemClass, "", text, spot);
    item["documentation"] = Docs(std::string(VqmDefinitionDocs::Element(entry.name)));
    items.push_back(item);
  }
}

// Offers what the element can still take: attributes it reads, the condition attributes, and in a
// "PresetDef" the parameters too. An element that the table does not know gets no items.
void AddAttributes(const Json& reading, const VqmLspText& text, const Spot& spot, Json& items) {
  const Table::Element* entry = Table::Find(spot.tag->name);
  if (!entry) return;
  std::set<std::string> present;
  for (const Attribute& attribute : spot.tag->attributes) {
    // The attribute under the cursor is not counted as present, so its own name stays on offer
    // while it is being edited. For a spot between attributes the pointer is null and each
    // attribute of the tag counts.
    if (&attribute != spot.attribute) present.insert(attribute.name);
  }
  std::vector<std::string_view> names(entry->reads.begin(), entry->reads.end());
  names.insert(names.end(), std::begin(Table::kConditionAttributes),
               std::end(Table::kConditionAttributes));
  for (std::string_view name : names) {
    if (name.empty() || present.count(std::string(name))) continue;
    Json item = Item(std::string(name), kItemProperty, "", text, spot);
    item["documentation"] = Docs(std::string(VqmDefinitionDocs::Attribute(entry->name, name)));
    items.push_back(item);
  }
  if (spot.tag->name != "PresetDef") return;
  for (const Json* parameter : Parameters(reading)) {
    const std::string name = (*parameter)["name"];
    if (present.count(name)) continue;
    Json item = Item(name, kItemVariable, (*parameter)["type"], text, spot);
    item["documentation"] = Docs(ParameterHover(reading, name));
    items.push_back(item);
  }
}

// The render modes of the tools that read the file at uri, as the format names them.
std::vector<std::string> RenderModesOf(const std::string& uri) {
  // The modes are looked up by file name alone. When the uri has no slash, find_last_of gives
  // npos, and adding 1 wraps to 0, so the whole uri is used.
  std::vector<std::string> names;
  for (const VqmRenderModes::Entry* mode :
       VqmDefinitionReading::ModesOf(uri.substr(uri.find_last_of('/') + 1))) {
    names.push_back(VisQuality::Convert(mode->mode).ToStdString());
  }
  return names;
}

// The words of kind that the spot may take: the types of a parameter (a group is declared by
// "ParamGroup"), the render modes of the file's tools, the kind's words otherwise.
std::vector<std::string> WordsAt(Kinds::EKind kind, const std::string& uri) {
  std::vector<std::string> words = Kinds::Words(kind);
  // The group type is compared in the host's own spelling, the same conversion that yields the
  // render mode names.
  if (kind == Kinds::KindType) {
    const std::string group = VisQuality::Convert(VisQuality::ParamTypeGroup).ToStdString();
    words.erase(std::remove(words.begin(), words.end(), group), words.end());
  }
  // The general list is replaced, not filtered: only modes of tools that read this file are
  // offered.
  if (kind == Kinds::KindRenderMode) words = RenderModesOf(uri);
  return words;
}

// The presets defined before the spot that its element may name: for a "BasePreset", those of
// its application override and the base ones; for a "DisablePreset", the base ones.
void AddDefinedPresets(const VqmLspAnswers::Request& request, const Spot& spot, Json& items) {
  const VqmLspNames names(request.text, request.reading);
  const std::string scope = spot.tag->name == "PresetDef" ? names.ScopeOf(*spot.tag) : "";
  // A preset may be defined both in the override and in the base; the set keeps the first mention
  // of a name and drops later ones, so the list shows it once.
  std::set<std::string> offered;
  for (const VqmLspNames::Mention* preset : names.PresetsBefore("", scope, spot.tag->start)) {
    if (offered.insert(preset->name).second) {
      items.push_back(Item(preset->name, kItemConstant, "", request.text, spot));
    }
  }
}

// Chooses the list by the kind of the attribute. Kinds with a closed vocabulary return from the
// switch; only free text and versions leave it, to be tested for a preset value or a forced value.
void AddValues(const VqmLspAnswers::Request& request, const Spot& spot, Json& items) {
  const Json& reading = request.reading;
  const VqmLspText& text = request.text;
  const std::string& element = spot.tag->name;
  const std::string& attribute = spot.attribute->name;
  auto words = [&](const std::vector<std::string>& list) {
    for (const std::string& word : list)
      items.push_back(Item(word, kItemEnumMember, "", text, spot));
  };
  const Kinds::EKind kind = Kinds::Of(element, attribute);
  switch (kind) {
    case Kinds::KindType:
    case Kinds::KindRenderMode:
    case Kinds::KindLinkMode:
    case Kinds::KindVendors:
    case Kinds::KindBoolean:
      return words(WordsAt(kind, request.uri));
    case Kinds::KindPreset:
      for (const std::string& name : Kinds::Words(kind)) {
        items.push_back(Item(name, kItemConstant, "", text, spot));
      }
      return;
    case Kinds::KindDefinedPreset:
      return AddDefinedPresets(request, spot, items);
    case Kinds::KindCondition:
      // Behind "=" the values of the compared parameter are wanted. Before it, the cursor is on a
      // parameter name, so the case falls through to the list of parameters.
      if (!spot.compared.empty()) return AddValuesOf(reading, spot.compared, text, spot, items);
      [[fallthrough]];
    case Kinds::KindParameter:
    case Kinds::KindParameterList:
      // These two elements declare names rather than use them, so the existing ones are not
      // offered.
      if (element == "Param" || element == "ParamGroup") return;
      for (const Json* parameter : Parameters(reading)) {
        Json item = Item((*parameter)["name"], kItemVariable, (*parameter)["type"], text, spot);
        item["documentation"] = Docs(ParameterHover(reading, (*parameter)["name"]));
        items.push_back(item);
      }
      return;
    case Kinds::KindText:
    case Kinds::KindVersion:
      break;
  }
  // Reached for kinds that have no vocabulary of their own: the parameter that the attribute names
  // decides which values fit.
  if (IsPresetValue(element, attribute)) return AddValuesOf(reading, attribute, text, spot, items);
  if (element == "ForceParamValue" && attribute == "Value") {
    // The values depend on the parameter named in the same tag; while "Name" is not written yet,
    // nothing is offered.
    for (const Attribute& a : spot.tag->attributes) {
      if (a.name == "Name") return AddValuesOf(reading, a.value, text, spot, items);
    }
  }
}

// The reader's reports on elements named element whose "Name" is name.
std::vector<const Json*> Declarations(const Json& reading, const char* element,
                                      const std::string& name) {
  std::vector<const Json*> found;
  for (const Json& event : List(reading, "events")) {
    if (event.value("element", "") != element) continue;
    // Reports on the wanted element must carry an "attributes" object, which is read here without
    // a test.
    if (event["attributes"].value("Name", "") == name) found.push_back(&event);
  }
  return found;
}

// The declarations of the preset named under the cursor that the document's render mode reads:
// for a "BasePreset" or "DisablePreset", those before it of the preset it names (the
// override's own first); for a "PresetDef" "Name", the other declarations of its preset.
Json PresetDefinitions(const VqmLspAnswers::Request& request) {
  const VqmLspNames names(request.text, request.reading);
  const std::size_t offset = request.text.Offset(request.position);
  const VqmLspNames::Mention* mention = names.At(offset);
  Json locations = Json::array();
  // An empty list, not null, is the answer when the cursor is on no preset name.
  if (!mention || mention->kind != VqmLspNames::KindPreset) return locations;
  std::vector<const VqmLspNames::Mention*> found;
  // On a declaration, the tag under the cursor is left out so that the jump leads somewhere else;
  // a lone declaration therefore gives an empty list.
  if (mention->declares) {
    for (const VqmLspNames::Mention* same : names.Same(*mention)) {
      if (same->declares && same->tag != mention->tag) found.push_back(same);
    }
  } else {
    // On a use, only declarations before the cursor count, looked up in the scope of the use.
    found = names.PresetsBefore(mention->name, mention->scope, offset);
  }
  for (const VqmLspNames::Mention* declaration : found) {
    locations.push_back({{"uri", request.uri},
                         {"range", VqmLspAnswers::Range(request.text, declaration->tag->nameStart,
                                                        declaration->tag->nameEnd)}});
  }
  return locations;
}

std::string SymbolName(const Json& event) {
  const Json& attributes = event["attributes"];
  // The first of these keys that holds a string gives the label. A name stands alone, while the
  // others keep their key in front: "GPUs" with the value "A" becomes "GPUs A". With none of them
  // the element name is used.
  for (const char* key : {"Name", "GPUVendors", "GPUs"}) {
    if (attributes.contains(key) && attributes[key].is_string()) {
      return std::string(std::strcmp(key, "Name") == 0 ? "" : std::string(key) + " ") +
             attributes[key].get<std::string>();
    }
  }
  return event.value("element", "");
}

// 0 means that the element has no place in the outline; Symbols skips such events.
int SymbolKind(const std::string& element) {
  if (element == "ParamGroup") return kSymbolNamespace;
  if (element == "Param") return kSymbolProperty;
  if (element == "PresetDef") return kSymbolConstant;
  if (element == "AppOverride") return kSymbolModule;
  if (element == "GPUGroup") return kSymbolPackage;
  return 0;
}
}  // namespace

Json VqmLspAnswers::Range(const VqmLspText& text, std::size_t start, std::size_t end) {
  const VqmLspText::Position from = text.ToPosition(start);
  // An end before the start is raised to the start, giving an empty range instead of a reversed
  // one.
  const VqmLspText::Position to = text.ToPosition(std::max(start, end));
  return {{"start", {{"line", from.line}, {"character", from.character}}},
          {"end", {{"line", to.line}, {"character", to.character}}}};
}

std::pair<std::size_t, std::size_t> VqmLspAnswers::ElementSpan(const VqmLspText& text, long line,
                                                               long column) {
  // A report may point at the start of a tag or somewhere within it, so the tag starting there is
  // tried first and then the one around the next character. If neither exists, a span of one
  // character keeps the place visible.
  const std::size_t offset = text.OffsetOfReport(line, column);
  const Tag* tag = text.TagStartingAt(offset);
  if (!tag) tag = text.TagAt(offset + 1);
  if (!tag) return {offset, offset + 1};
  return {tag->nameStart, tag->nameEnd};
}

Json VqmLspAnswers::ElementRange(const VqmLspText& text, long line, long column) {
  const auto [start, end] = ElementSpan(text, line, column);
  return Range(text, start, end);
}

// Joins two sources: what the text names and the rules of the findings at the position. With both,
// the rules follow behind a divider and the range of the text's hover is kept; the range of the
// findings serves only when they stand alone.
Json VqmLspAnswers::Hover(const Request& request) {
  Json hover = _HoverOnText(request);
  Json range;
  const std::string rules =
      VqmLspDiagnostics::RulesAt(request.text, request.findings, request.position, range);
  if (rules.empty()) return hover;
  if (hover.is_null()) return Markdown(rules, range);
  hover["contents"]["value"] =
      hover["contents"]["value"].get<std::string>() + "\n\n---\n\n" + rules;
  return hover;
}

Json VqmLspAnswers::_HoverOnText(const Request& request) {
  const Spot spot = Locate(request.text, request.text.Offset(request.position));
  // Past this line the spot has a tag, and past the element name case it has an attribute as well,
  // which the code below relies on.
  if (spot.kind == Spot::None || spot.kind == Spot::InTag) return nullptr;
  const Json range = Range(request.text, spot.start, spot.end);
  if (spot.kind == Spot::ElementName) {
    return Markdown(ElementHover(request.text, request.reading, *spot.tag), range);
  }
  // Tested before the general answers, since the whole text of the test is explained and not a
  // single word of it.
  if (spot.kind == Spot::AttributeValue && spot.attribute->name == "EnvVar") {
    return Markdown(EnvVarHover(request.text, request.reading, *spot.tag, spot.attribute->value),
                    range);
  }
  // From here the most specific answer wins: enumeration value, then parameter, then preset, then
  // the documentation of the attribute.
  const std::string value =
      spot.kind == Spot::AttributeValue ? EnumerationValueHover(request.reading, spot) : "";
  if (!value.empty()) return Markdown(value, range);
  const std::string parameter = ParameterAt(spot);
  if (!parameter.empty()) return Markdown(ParameterHover(request.reading, parameter), range);
  const std::string preset = PresetAt(spot);
  if (!preset.empty()) return Markdown(PresetHover(request.reading, preset), range);
  const std::string docs(VqmDefinitionDocs::Attribute(spot.tag->name, spot.attribute->name));
  if (docs.empty()) return nullptr;
  return Markdown("**" + spot.attribute->name + "**: " + docs, range);
}

// The lists are not filtered by what has been typed. Marking the result as complete lets the
// client narrow it down by itself while typing goes on.
Json VqmLspAnswers::Completion(const Request& request) {
  const std::size_t offset = request.text.Offset(request.position);
  const Spot spot = Locate(request.text, offset);
  Json items = Json::array();
  switch (spot.kind) {
    case Spot::ElementName:
      AddElements(request.text, spot, items);
      break;
    // Both cases share one list; they differ in the range of the spot, which replaces the name
    // being edited or inserts a new one.
    case Spot::AttributeName:
    case Spot::InTag:
      AddAttributes(request.reading, request.text, spot, items);
      break;
    case Spot::AttributeValue:
      AddValues(request, spot, items);
      break;
    case Spot::None:
      break;
  }
  return {{"isIncomplete", false}, {"items", items}};
}

Json VqmLspAnswers::Definition(const Request& request) {
  const Spot spot = Locate(request.text, request.text.Offset(request.position));
  std::vector<const Json*> found;
  // No test for an empty spot is needed: both helpers return "" before they touch the tag.
  const std::string parameter = ParameterAt(spot);
  if (!parameter.empty()) {
    // Groups are searched only when no "Param" declares the name, so a parameter takes precedence
    // over a group of the same name.
    found = Declarations(request.reading, "Param", parameter);
    if (found.empty()) found = Declarations(request.reading, "ParamGroup", parameter);
  } else if (!PresetAt(spot).empty()) {
    // Presets need more than a name match, since override and order in the document matter, so
    // they are resolved on the text's own mentions.
    return PresetDefinitions(request);
  }
  Json locations = Json::array();
  for (const Json* event : found) {
    locations.push_back(
        {{"uri", request.uri},
         {"range", ElementRange(request.text, (*event)["line"], (*event)["column"])}});
  }
  return locations;
}

// Makes one node for each listed element, hangs it under the innermost element still open, and
// assembles the nested JSON at the end. This needs the events in document order, so that a parent
// is seen before its children.
Json VqmLspAnswers::Symbols(const Request& request) {
  const VqmLspText& text = request.text;
  struct Node {
    Json symbol;
    const Tag* tag;
    std::size_t end;
    // Indexes into nodes, not pointers, because the vector moves its elements when it grows.
    std::vector<std::size_t> children;
  };
  std::vector<Node> nodes;
  std::vector<std::size_t> roots, open;
  for (const Json& event : List(request.reading, "events")) {
    const int kind = SymbolKind(event.value("element", ""));
    if (kind == 0) continue;
    const std::size_t offset = text.OffsetOfReport(event["line"], event["column"]);
    const Tag* tag = text.TagStartingAt(offset);
    if (!tag) tag = text.TagAt(offset + 1);
    if (!tag) continue;
    // The reader may report an element more than once (its outcome, then a warning): the
    // outline lists it once, with the outcome.
    if (!nodes.empty() && nodes.back().tag == tag) continue;
    // The subtraction is valid only because the tag pointers lead into the array that GetTags
    // returns.
    const auto index = static_cast<std::size_t>(tag - text.GetTags().data());
    // This end decides nesting: open elements that end at or before the new tag's start are closed
    // next. With a group from 0 to 100 holding an element from 10 to 40, a tag at 50 closes that
    // element but keeps the group as its parent.
    const std::size_t end = text.GetTags()[text.EndOf(index)].end;
    while (!open.empty() && nodes[open.back()].end <= tag->start) open.pop_back();
    // The detail is the bare element name when it was applied; otherwise the outcome and the
    // render mode follow, as in "Param, skipped in the ... render mode".
    Json symbol = {{"name", SymbolName(event)},
                   {"detail", event.value("element", "") +
                                  (event.value("outcome", "") == "applied"
                                       ? std::string()
                                       : ", " + event.value("outcome", "") + " in the " +
                                             RenderMode(request.reading) + " render mode")},
                   {"kind", kind},
                   {"range", Range(text, tag->start, end)},
                   {"selectionRange", Range(text, tag->nameStart, tag->nameEnd)}};
    nodes.push_back({symbol, tag, end, {}});
    (open.empty() ? roots : nodes[open.back()].children).push_back(nodes.size() - 1);
    // With 32 elements open, a new one is still added under the last of them but not opened
    // itself, so what it contains becomes its sibling.
    if (open.size() < kMaxOutlineDepth) open.push_back(nodes.size() - 1);
  }
  // Children come after their parents: assembled from the last node to the first.
  for (std::size_t i = nodes.size(); i-- > 0;) {
    // Going backwards, each child already holds its own children when it is moved into its parent.
    // Going forwards would move it away before they were attached.
    Json children = Json::array();
    for (std::size_t child : nodes[i].children) children.push_back(std::move(nodes[child].symbol));
    nodes[i].symbol["children"] = std::move(children);
  }
  Json symbols = Json::array();
  for (std::size_t root : roots) symbols.push_back(std::move(nodes[root].symbol));
  return symbols;
}
