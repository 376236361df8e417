// ZULISAXLocator: where the SAX reader stands in the document it reads. The reader hands it to the
// content handler (SetDocumentLocator) before the first callback of a reading; during a callback
// it answers the position of the markup that caused it (a start tag's "<", for instance), so that
// a handler can tell a definition author where an element or a problem is.
//
// Valid only while that reading runs, on the reading thread; not reference-counted.
#ifndef ZUL_ISAX_LOCATOR_H
#define ZUL_ISAX_LOCATOR_H

#include "ZULHostExport.h"
#include "ZULUnicodeString.h"

class ZUL_HOST_API ZULISAXLocator {
 public:
  virtual ~ZULISAXLocator() = default;

  // The line of the current position, counted from 1.
  virtual long GetLineNumber() const = 0;
  // The column of the current position, counted from 1.
  virtual long GetColumnNumber() const = 0;
  // The system identifier of the document being read (the name its input source was given).
  virtual const ZULUnicodeString& GetSystemId() const = 0;
};

#endif
