#include "ZULSAXLimits.h"

#include <expat.h>
#include <string.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "ZULSAXAttributeViews.h"

namespace {

// A name that holds separator.
ZULSAXLimits::Name SplitName(const char* name, char separator) {
  const std::string_view whole(name);
  return {whole, whole.substr(whole.rfind(separator) + 1)};
}

// One pass finds the end of a name that holds no separator, the usual case; a separator of NUL
// measures the whole name.
inline ZULSAXLimits::Name MeasureName(const char* name, char separator) {
  const char* end = strchrnul(name, separator);
  if (*end) return SplitName(name, separator);
  const std::string_view whole(name, static_cast<std::size_t>(end - name));
  return {whole, whole};
}

// The document's bytes up to the end of the tag that Expat reports.
std::size_t DocumentBytes(XML_Parser expat) {
  const XML_Index end = XML_GetCurrentByteIndex(expat) + XML_GetCurrentByteCount(expat);
  return end > 0 ? static_cast<std::size_t>(end) : 0;
}

// Measures the attribute values of Expat's array (name, value, ..., null) against the bounds,
// documentBytes being the document's bytes so far and documentValues the values of the earlier
// start tags, counted on; add(name, value) receives each attribute that passes as it is measured.
// The message of the limit passed, or null.
template <class Add>
const char* MeasureValues(const char** attributes, std::size_t documentBytes,
                          std::size_t& documentValues, char separator, Add add) {
  const std::size_t document =
      ZULSAXLimits::kValueAllowance + ZULSAXLimits::kValueFactor * documentBytes;
  std::size_t element = 0;
  for (const char** attribute = attributes; *attribute; attribute += 2) {
    const ZULSAXLimits::Name name = MeasureName(attribute[0], separator);
    if (name.whole.size() > ZULSAXLimits::kMaxNameLength) return "name longer than 50000 bytes";
    // Measured no further than one byte past the first bound that it could pass.
    const std::size_t room =
        std::min({ZULSAXLimits::kMaxValueLength, ZULSAXLimits::kMaxElementValues - element,
                  document > documentValues ? document - documentValues : 0});
    const std::size_t valueLength = strnlen(attribute[1], room + 1);
    if (valueLength > ZULSAXLimits::kMaxValueLength) {
      return "attribute value longer than 10000000 bytes";
    }
    if (element + valueLength > ZULSAXLimits::kMaxElementValues) {
      return "attribute values of one element longer than 50000000 bytes in total";
    }
    if (documentValues + valueLength > document) {
      return "attribute values longer in total than 16777216 bytes and four times the document";
    }
    element += valueLength;
    documentValues += valueLength;
    add(name, std::string_view(attribute[1], valueLength));
  }
  return nullptr;
}

}  // namespace

void ZULSAXLimits::Reset() {
  _depth = 0;
  _documentValues = 0;
  _lengths.clear();
}

const char* ZULSAXLimits::_Enter(const char* name, char separator, Name& element) {
  if (++_depth > kMaxDepth) return "elements nested deeper than 256";
  element = MeasureName(name, separator);
  if (element.whole.size() > kMaxNameLength) return "name longer than 50000 bytes";
  return nullptr;
}

const char* ZULSAXLimits::StartTag(XML_ParserStruct* expat, const char* name,
                                   const char** attributes) {
  Name element;
  if (const char* limit = _Enter(name, '\0', element)) return limit;
  _lengths.clear();
  if (!*attributes) return nullptr;
  return _MeasureValues(attributes, DocumentBytes(expat));
}

const char* ZULSAXLimits::StartTag(XML_ParserStruct* expat, const char* name,
                                   const char** attributes, char separator, Name& element,
                                   ZULSAXAttributeViews& views) {
  if (const char* limit = _Enter(name, separator, element)) return limit;
  if (!*attributes) return nullptr;
  return MeasureValues(
      attributes, DocumentBytes(expat), _documentValues, separator,
      [&views](const Name& name, std::string_view value) { views.Add(name.local, value); });
}

const char* ZULSAXLimits::_MeasureValues(const char** attributes, std::size_t documentBytes) {
  return MeasureValues(attributes, documentBytes, _documentValues, '\0',
                       [this](const Name& name, std::string_view value) {
                         _lengths.emplace_back(name.whole.size(), value.size());
                       });
}
