// ZULISAXAttributes: the host's SAX interface on the attributes of one start tag, and its handle
// ZULISAXAttributes_var. The SAX reader hands one to the content handler at every start tag;
// the quality library's definition parser reads its condition and element attributes from it.
//
// Attributes are known by their local name (a namespace prefix is not part of it), in the order
// of the start tag. An attribute list does not change once the reader has handed it out, so a
// handler may keep the handle after the callback.
#ifndef ZUL_ISAX_ATTRIBUTES_H
#define ZUL_ISAX_ATTRIBUTES_H

#include "ZULBaseUnknown.h"
#include "ZULHostExport.h"
#include "ZULUnicodeString.h"
#include "ZULVar.h"

class ZUL_HOST_API ZULISAXAttributes : public ZULBaseUnknown {
  ZUL_DECLARE_CLASS

 public:
  // Writes the value of the first attribute named name and answers 0; answers a negative number
  // and leaves value untouched when there is no such attribute.
  virtual long GetValue(const ZULUnicodeString& name, ZULUnicodeString& value) const = 0;
  // The number of attributes.
  virtual unsigned int GetLength() const = 0;
  // Writes the name of the attribute at index (from 0) and answers 0; negative when out of range.
  virtual long GetNameAt(unsigned int index, ZULUnicodeString& name) const = 0;
  // Writes the value of the attribute at index (from 0) and answers 0; negative when out of range.
  virtual long GetValueAt(unsigned int index, ZULUnicodeString& value) const = 0;
};

using ZULISAXAttributes_var = ZULVar<ZULISAXAttributes>;

#endif
