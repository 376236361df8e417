// ZULSAXLimits: the limits of one XML reading on what a content handler is handed to keep, kept
// apart from the SAX reader (ZULSAXXMLReader) so that another pass over the same Expat events
// (the vqm tool's lint) stops exactly where the reader stops.
//
// A start tag passes when elements nest at most kMaxDepth deep, its name and each attribute name
// hold at most kMaxNameLength bytes, each attribute value at most kMaxValueLength bytes, its
// attribute values together at most kMaxElementValues bytes, and the attribute values of all
// start tags so far at most kValueAllowance bytes plus kValueFactor times the document's bytes
// read so far. The last bound stops a document whose DTD gives an element large default values
// that every occurrence of the element receives again: without markup of its own to match, such
// values would cost time and memory out of all proportion to the file. Each value is measured
// once, and no further than the bound it could pass.
// One per reading, on the reading's thread.
#ifndef ZUL_SAX_LIMITS_H
#define ZUL_SAX_LIMITS_H

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "ZULHostExport.h"

struct XML_ParserStruct;
class ZULSAXAttributeViews;

class ZUL_HOST_API ZULSAXLimits {
 public:
  static constexpr std::size_t kMaxValueLength = 10000000;
  static constexpr std::size_t kMaxNameLength = 50000;
  static constexpr int kMaxDepth = 256;
  static constexpr std::size_t kMaxElementValues = 50000000;
  static constexpr std::size_t kValueAllowance = 16777216;
  static constexpr std::size_t kValueFactor = 4;

  // The byte lengths of one attribute's name and value.
  using Lengths = std::pair<std::size_t, std::size_t>;

  // Starts a reading: depth and totals 0.
  void Reset();
  // Null when the start tag that expat reports, name with Expat's attribute array (name, value,
  // ..., null), stays within the limits, its lengths then kept for GetLengths; else the message
  // of the first limit it passes. The document's bytes are those up to the tag's end. Counts the
  // tag's depth either way.
  const char* StartTag(XML_ParserStruct* expat, const char* name, const char** attributes);
  // A name as Expat writes it with namespaces ("uri", separator, "local"; or "local"): the whole
  // name and the part after its last separator (the whole name when it holds none).
  struct Name {
    std::string_view whole;
    std::string_view local;
  };
  // The same judgement for the host's SAX reader (ZULSAXXMLReader), inside the host library, which
  // knows elements and attributes by local name: the tag's name goes to element, and each
  // attribute that passes is added to views as it is measured, by the local part of its name,
  // instead of being kept for GetLengths.
  ZUL_HOST_LOCAL const char* StartTag(XML_ParserStruct* expat, const char* name,
                                      const char** attributes, char separator, Name& element,
                                      ZULSAXAttributeViews& views);
  // Counts an end tag.
  void EndTag() { --_depth; }
  // The lengths of the attributes of the last start tag that passed, in order.
  const std::vector<Lengths>& GetLengths() const { return _lengths; }

 private:
  // The attribute values of the tag being checked, measured into _lengths; the message of the
  // limit they pass, or null.
  const char* _MeasureValues(const char** attributes, std::size_t documentBytes);
  // Counts the tag's depth and judges it and its name, measured into element: the message of the
  // limit passed, or null.
  ZUL_HOST_LOCAL const char* _Enter(const char* name, char separator, Name& element);

  int _depth = 0;
  std::size_t _documentValues = 0;
  std::vector<Lengths> _lengths;
};

#endif
