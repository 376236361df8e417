// VqmStartTags: cuts one tag of an XML text into its name and attributes, with the byte offsets
// at which each stands. It takes the text as it is, also while it is being typed: a tag cut off
// at the end of the text or at the next "<", an attribute without a value, a value without
// quotes. It says nothing of what the names mean.
//
// Used by the language server for the tags of the document being edited (VqmLspText) and by the
// linter for the places of the texts of the start tags it reports on (VqmLintText::Locate).
// Stateless; safe from any thread.
#ifndef VQM_START_TAGS_H
#define VQM_START_TAGS_H

#include <cstddef>
#include <string>
#include <vector>

class VqmStartTags {
 public:
  struct Attribute {
    std::string name;
    std::string value;
    std::size_t nameStart = 0;
    std::size_t nameEnd = 0;
    // The value between its quotes; both at the end of the name when there is no value.
    std::size_t valueStart = 0;
    std::size_t valueEnd = 0;
    bool hasValue = false;
  };

  struct Tag {
    // From "<" to just after ">" (to the end of the text for a tag cut off).
    std::size_t start = 0;
    std::size_t end = 0;
    std::string name;
    std::size_t nameStart = 0;
    std::size_t nameEnd = 0;
    bool closing = false;
    bool selfClosing = false;
    std::vector<Attribute> attributes;
  };

  // Cuts the tag whose "<" stands at start in text: a start, end or empty-element tag, up to
  // its ">" or, cut off, to the next "<" or the end of the text.
  static Tag Cut(const std::string& text, std::size_t start);
};

#endif
