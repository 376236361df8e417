/*
 * Answers requests about the name under the cursor by building the document's mentions afresh and
 * looking up the one at the requested position. References and highlights take the matching
 * mentions of the same scope and render mode, while a rename goes through all mentions of that
 * kind. A rename first checks the new name against the rules for its kind and throws a Refusal
 * when it cannot be carried out, which the server turns into an error response. Mention pointers
 * lead into the local name list, so results are turned into JSON before it goes away.
 */
#include "VqmLspReferences.h"

#include <expat.h>

#include <algorithm>

#include "VisQualityElementTable.h"
#include "VqmAttributeKinds.h"
#include "VqmLspNames.h"

namespace {
using Json = VqmLspReferences::Json;
using Mention = VqmLspNames::Mention;

// The protocol's kinds of document highlights.
enum : int { kHighlightRead = 2, kHighlightWrite = 3 };

const Mention* Under(const VqmLspNames& names, const VqmLspAnswers::Request& request) {
  return names.At(request.text.Offset(request.position));
}

// Whether name is an XML name that the reader takes as it is: Expat reads it as an attribute
// name, and it has no namespace prefix (the reader compares local names).
bool IsXmlName(const std::string& name) {
  // These characters are refused before the probe is built, because some of them would change its
  // structure: the name a="" b would turn into two attributes that Expat accepts. The colon has to
  // be caught here too, since a parser made without namespace handling takes it as part of a name.
  if (name.empty() || name.find_first_of(":=<>&\"' \t\r\n/") != std::string::npos) return false;
  const XML_Parser parser = XML_ParserCreate("UTF-8");
  if (!parser) return false;
  const std::string probe = "<a " + name + "=\"\"/>";
  // Expat judges the rest by parsing an element whose only attribute has this name. "Size" passes,
  // while "1st" fails because an XML name cannot start with a digit.
  const bool ok =
      XML_Parse(parser, probe.data(), static_cast<int>(probe.size()), XML_TRUE) == XML_STATUS_OK;
  XML_ParserFree(parser);
  return ok;
}

// Why name cannot be a parameter's name ("" when it can): it must be an XML name without a
// prefix, since a preset names it as an attribute, and none that a "PresetDef" reads itself.
std::string ParameterNameFault(const std::string& name) {
  if (!IsXmlName(name)) {
    return "\"" + name +
           "\" is no valid parameter name: presets name it as an attribute, so it must be an XML "
           "name without a prefix (a letter or \"_\", then letters, digits, \"_\", \"-\" or \".\")";
  }
  // Relies on the element table having an entry for PresetDef.
  if (VisQualityElementTable::Reads(*VisQualityElementTable::Find("PresetDef"), name)) {
    return "\"" + name + "\" is no valid parameter name: PresetDef reads the attribute \"" + name +
           "\" itself, so no preset could give the parameter a value";
  }
  return "";
}

// Preset names are a fixed set, unlike parameter names, so a preset can only be renamed to another
// known one. The message lists them all.
std::string PresetNameFault(const std::string& name) {
  const std::vector<std::string> names = VqmAttributeKinds::Words(VqmAttributeKinds::KindPreset);
  if (std::find(names.begin(), names.end(), name) != names.end()) return "";
  std::string list;
  for (const std::string& known : names) list += (list.empty() ? "" : ", ") + known;
  return "\"" + name + "\" is no preset name; the presets are " + list;
}

Json Locations(const VqmLspAnswers::Request& request, const std::vector<const Mention*>& found) {
  Json locations = Json::array();
  for (const Mention* mention : found) {
    locations.push_back(
        {{"uri", request.uri},
         {"range", VqmLspAnswers::Range(request.text, mention->start, mention->end)}});
  }
  return locations;
}
}  // namespace

Json VqmLspReferences::References(const Request& request) {
  const VqmLspNames names(request.text, request.reading);
  const Mention* mention = Under(names, request);
  if (!mention) return Json::array();
  // These follow the document's render mode, so a name under the cursor in an element of another
  // mode is not itself among the results.
  std::vector<const Mention*> found = names.Same(*mention);
  if (!request.includeDeclaration) {
    found.erase(
        std::remove_if(found.begin(), found.end(), [](const Mention* m) { return m->declares; }),
        found.end());
  }
  return Locations(request, found);
}

Json VqmLspReferences::DocumentHighlight(const Request& request) {
  const VqmLspNames names(request.text, request.reading);
  const Mention* mention = Under(names, request);
  Json highlights = Json::array();
  if (!mention) return highlights;
  for (const Mention* same : names.Same(*mention)) {
    highlights.push_back({{"range", VqmLspAnswers::Range(request.text, same->start, same->end)},
                          {"kind", same->declares ? kHighlightWrite : kHighlightRead}});
  }
  return highlights;
}

Json VqmLspReferences::PrepareRename(const Request& request) {
  const VqmLspNames names(request.text, request.reading);
  const Mention* mention = Under(names, request);
  // A null result tells the client that nothing can be renamed at this position.
  if (!mention) return nullptr;
  return {{"range", VqmLspAnswers::Range(request.text, mention->start, mention->end)},
          {"placeholder", mention->name}};
}

Json VqmLspReferences::Rename(const Request& request) {
  const VqmLspNames names(request.text, request.reading);
  const Mention* mention = Under(names, request);
  if (!mention) {
    throw VqmLspAnswers::Refusal{"there is no parameter or preset name here to rename"};
  }
  const bool parameter = mention->kind == VqmLspNames::KindParameter;
  const std::string fault =
      parameter ? ParameterNameFault(request.newName) : PresetNameFault(request.newName);
  if (!fault.empty()) throw VqmLspAnswers::Refusal{fault};
  Json edits = Json::array();
  // Goes through all mentions rather than those of Same, so that elements of other render modes
  // and overrides change too.
  for (const Mention& other : names.GetMentions()) {
    if (other.kind != mention->kind) continue;
    // A name already in use would merge two names into one that no later rename could separate. It
    // is looked for in every scope and render mode, and the throw drops the edits gathered so far.
    // Renaming to the present name is refused in the same way.
    if (other.name == request.newName) {
      throw VqmLspAnswers::Refusal{"\"" + request.newName + "\" is already the name of a " +
                                   (parameter ? "parameter" : "preset") + " in this file"};
    }
    if (other.name != mention->name) continue;
    edits.push_back({{"range", VqmLspAnswers::Range(request.text, other.start, other.end)},
                     {"newText", request.newName}});
  }
  // A workspace edit maps each document's URI to its edits; here there is only the one document.
  return {{"changes", {{request.uri, edits}}}};
}
