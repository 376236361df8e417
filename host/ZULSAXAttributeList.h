// ZULSAXAttributeList: an attribute list that owns its names and values, which an embedding
// program or a test fills itself to call a content handler directly. (The SAX reader hands out
// its own list of views instead, ZULSAXAttributeViews.)
//
// Names and values are copied in, so the list owns everything it answers. Not thread-safe while
// it is being filled; a filled list may be read from any thread.
#ifndef ZUL_SAX_ATTRIBUTE_LIST_H
#define ZUL_SAX_ATTRIBUTE_LIST_H

#include <utility>
#include <vector>

#include "ZULHostExport.h"
#include "ZULISAXAttributes.h"
#include "ZULUnicodeString.h"

class ZUL_HOST_API ZULSAXAttributeList : public ZULISAXAttributes {
  ZUL_DECLARE_CLASS

 public:
  ZULSAXAttributeList() = default;

  // Appends the attribute name with value; a second attribute of the same name is kept behind
  // the first, which GetValue keeps answering.
  void Add(const ZULUnicodeString& name, const ZULUnicodeString& value);
  // As above, taking the texts over instead of copying them.
  void Add(ZULUnicodeString&& name, ZULUnicodeString&& value);
  // Makes room for count attributes, so that adding them allocates nothing more for the list.
  void Reserve(unsigned int count);
  // Removes every attribute, keeping the room made for them.
  void Clear();

  // The name of the attribute at index (from 0), without a copy. REQUIRES: index < GetLength().
  const ZULUnicodeString& NameAt(unsigned int index) const { return _attributes[index].first; }

  long GetValue(const ZULUnicodeString& name, ZULUnicodeString& value) const override;
  unsigned int GetLength() const override;
  long GetNameAt(unsigned int index, ZULUnicodeString& name) const override;
  long GetValueAt(unsigned int index, ZULUnicodeString& value) const override;

 private:
  std::vector<std::pair<ZULUnicodeString, ZULUnicodeString>> _attributes;
};

#endif
