// VqmLspNames: every place in a document that names a parameter or a preset, as the language
// server's references, highlights, rename and preset definitions need them: declarations
// ("Param" and "ParamGroup" "Name", "PresetDef" "Name"), uses (the "Name" of the elements that act
// on a parameter, "Key" entries, the names compared in a "Condition", the preset values of a
// "PresetDef", "BasePreset", "DisablePreset"), each with the application override whose presets
// it stands for and whether the library's reader read its element in the document's render mode
// (from the worker's report, VqmLspWorker). It finds the names in the text (VqmLspText) by the
// kinds of the format's attributes (VqmAttributeKinds); what the elements do is the reader's.
//
// Built once per request (linear in the size of the text); then read-only.
#ifndef VQM_LSP_NAMES_H
#define VQM_LSP_NAMES_H

#include <cstddef>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "VqmLspText.h"

class VqmLspNames {
 public:
  using Json = nlohmann::ordered_json;

  enum EKind { KindParameter, KindPreset };

  struct Mention {
    EKind kind = KindParameter;
    std::string name;
    // The name's bytes in the text.
    std::size_t start = 0;
    std::size_t end = 0;
    const VqmLspText::Tag* tag = nullptr;
    // A declaration ("Param", "ParamGroup" or "PresetDef" "Name").
    bool declares = false;
    // For a preset: the application override whose preset it names ("" for the base presets).
    std::string scope;
    // Whether the reader left the element out because of its render mode.
    bool otherRenderMode = false;
  };

  VqmLspNames(const VqmLspText& text, const Json& reading);

  const std::vector<Mention>& GetMentions() const { return _mentions; }
  // The application override whose presets a "PresetDef" at tag defines ("" for the base ones).
  const std::string& ScopeOf(const VqmLspText::Tag& tag) const;
  // The mention whose name holds offset (or ends at it), or null.
  const Mention* At(std::size_t offset) const;
  // The mentions of the same name and kind as mention that the document's render mode reads and
  // that stand for the same preset scope.
  std::vector<const Mention*> Same(const Mention& mention) const;
  // The declarations of presets named name that stand before offset in the document's render
  // mode, for scope (its own, else the base presets), the element at offset left out; of every
  // name (own and base presets) when name is "".
  std::vector<const Mention*> PresetsBefore(const std::string& name, const std::string& scope,
                                            std::size_t offset) const;

 private:
  void _Add(EKind kind, const VqmLspText::Tag& tag, std::size_t start, std::size_t end,
            bool declares);
  // The names of a "Key" list or of the comparisons of a "Condition".
  void _AddList(const VqmLspText::Tag& tag, const VqmLspText::Attribute& attribute, bool condition);
  // The reader's reports by tag index.
  void _MapEvents(const Json& reading);

  const VqmLspText& _text;
  std::vector<const Json*> _events;
  std::vector<Mention> _mentions;
  std::string _scope;
  // The presets declared so far: override and name.
  std::set<std::pair<std::string, std::string>> _declared;
  // For each tag, its index in _scopes.
  std::vector<std::size_t> _tagScopes;
  std::vector<std::string> _scopes;
};

#endif
