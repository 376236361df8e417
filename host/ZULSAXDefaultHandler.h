// ZULSAXDefaultHandler: the host's default SAX handler: every content-handler callback, doing
// nothing and answering 0. A handler derives from it and overrides the callbacks it needs; the
// SAX reader reaches it through a TIE of ZULISAXContentHandler (TIEZULISAXContentHandler.h),
// which forwards each call to the callback of the same name here.
//
// Reference-counted (ZULBaseUnknown); the TIE holds a reference while it exists. Stateless.
#ifndef ZUL_SAX_DEFAULT_HANDLER_H
#define ZUL_SAX_DEFAULT_HANDLER_H

#include "ZULBaseUnknown.h"
#include "ZULHostExport.h"
#include "ZULISAXAttributes.h"
#include "ZULISAXLocator.h"
#include "ZULUnicodeString.h"

class ZUL_HOST_API ZULSAXDefaultHandler : public ZULBaseUnknown {
  ZUL_DECLARE_CLASS

 public:
  ZULSAXDefaultHandler() = default;

  // Each callback has the contract of ZULISAXContentHandler and does nothing here.
  virtual long SetDocumentLocator(const ZULISAXLocator* locator);
  virtual long StartDocument();
  virtual long EndDocument();
  virtual long StartElement(const ZULUnicodeString& uri, const ZULUnicodeString& localName,
                            const ZULUnicodeString& qName, const ZULISAXAttributes_var& attributes);
  virtual long EndElement(const ZULUnicodeString& uri, const ZULUnicodeString& localName,
                          const ZULUnicodeString& qName);
  virtual long Characters(const ZULUnicodeString& chars);
  virtual long ProcessingInstruction(const ZULUnicodeString& target, const ZULUnicodeString& data);
  virtual long Warning(const ZULUnicodeString& message, long line, long column);
  virtual long Error(const ZULUnicodeString& message, long line, long column);
  virtual long FatalError(const ZULUnicodeString& message, long line, long column);
};

#endif
