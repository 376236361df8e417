// ZULISAXContentHandler: the host's SAX content-handler interface, and its handle
// ZULISAXContentHandler_var. The SAX reader (ZULSAXXMLReader) calls it for each piece of a
// document in document order; the quality library's definition parser is reached through it.
//
// Names are the namespace URI ("" outside a namespace), the local name and the qualified name;
// the reader reports the local name as qualified name too (prefixes are not kept). Every callback
// answers a status that the reader does not look at (0 by convention). Error callbacks receive
// the reader's message with the line and column (from 1) where the problem was found. Callbacks
// run on the reading thread.
#ifndef ZUL_ISAX_CONTENT_HANDLER_H
#define ZUL_ISAX_CONTENT_HANDLER_H

#include "ZULBaseUnknown.h"
#include "ZULHostExport.h"
#include "ZULISAXAttributes.h"
#include "ZULISAXLocator.h"
#include "ZULUnicodeString.h"
#include "ZULVar.h"

class ZUL_HOST_API ZULISAXContentHandler : public ZULBaseUnknown {
  ZUL_DECLARE_CLASS

 public:
  // Receives the reader's locator before any other callback of a reading; valid until it ends.
  virtual long SetDocumentLocator(const ZULISAXLocator* locator) = 0;
  virtual long StartDocument() = 0;
  // Called last in every reading, also one that stopped at an error.
  virtual long EndDocument() = 0;
  virtual long StartElement(const ZULUnicodeString& uri, const ZULUnicodeString& localName,
                            const ZULUnicodeString& qName,
                            const ZULISAXAttributes_var& attributes) = 0;
  virtual long EndElement(const ZULUnicodeString& uri, const ZULUnicodeString& localName,
                          const ZULUnicodeString& qName) = 0;
  // A piece of character data; one text may arrive in several pieces.
  virtual long Characters(const ZULUnicodeString& chars) = 0;
  virtual long ProcessingInstruction(const ZULUnicodeString& target,
                                     const ZULUnicodeString& data) = 0;
  virtual long Warning(const ZULUnicodeString& message, long line, long column) = 0;
  virtual long Error(const ZULUnicodeString& message, long line, long column) = 0;
  // A document that is not well formed: the reading stops after this callback.
  virtual long FatalError(const ZULUnicodeString& message, long line, long column) = 0;
};

using ZULISAXContentHandler_var = ZULVar<ZULISAXContentHandler>;

#endif
