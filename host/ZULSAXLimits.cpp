#include "ZULSAXLimits.h"

#include <algorithm>
#include <cstring>

#include <expat.h>

void ZULSAXLimits::Reset() {
  _depth = 0;
  _documentValues = 0;
  _lengths.clear();
}

const char* ZULSAXLimits::StartTag(XML_ParserStruct* expat, const char* name,
                                   const char** attributes) {
  if (++_depth > kMaxDepth) return "elements nested deeper than 256";
  if (std::strlen(name) > kMaxNameLength) return "name longer than 50000 bytes";
  _lengths.clear();
  if (!*attributes) return nullptr;
  const XML_Index end = XML_GetCurrentByteIndex(expat) + XML_GetCurrentByteCount(expat);
  return _MeasureValues(attributes, end > 0 ? static_cast<std::size_t>(end) : 0);
}

const char* ZULSAXLimits::_MeasureValues(const char** attributes, std::size_t documentBytes) {
  const std::size_t document = kValueAllowance + kValueFactor * documentBytes;
  std::size_t element = 0;
  for (const char** attribute = attributes; *attribute; attribute += 2) {
    const std::size_t nameLength = std::strlen(attribute[0]);
    if (nameLength > kMaxNameLength) return "name longer than 50000 bytes";
    // Measured no further than one byte past the first bound that it could pass.
    const std::size_t room =
        std::min({kMaxValueLength, kMaxElementValues - element,
                  document > _documentValues ? document - _documentValues : 0});
    const std::size_t valueLength = strnlen(attribute[1], room + 1);
    if (valueLength > kMaxValueLength) return "attribute value longer than 10000000 bytes";
    if (element + valueLength > kMaxElementValues) {
      return "attribute values of one element longer than 50000000 bytes in total";
    }
    if (_documentValues + valueLength > document) {
      return "attribute values longer in total than 16777216 bytes and four times the document";
    }
    element += valueLength;
    _documentValues += valueLength;
    _lengths.emplace_back(nameLength, valueLength);
  }
  return nullptr;
}
