// TIEZULISAXContentHandler<T>: the host object model's TIE of ZULISAXContentHandler for an
// implementation class T (a ZULSAXDefaultHandler or a class with the same callbacks). The TIE is
// the interface object that the SAX reader calls; it forwards every call to the implementation.
//
// The TIE holds a reference to its implementation from construction to destruction, so the
// implementation lives at least as long as any handle on the TIE. A class that the host must know
// by name derives from TIEZULISAXContentHandler<T> and gives itself a meta object.
#ifndef TIE_ZUL_ISAX_CONTENT_HANDLER_H
#define TIE_ZUL_ISAX_CONTENT_HANDLER_H

#include "ZULISAXContentHandler.h"

template <class T>
class TIEZULISAXContentHandler : public ZULISAXContentHandler {
 public:
  // REQUIRES: implementation is not null.
  explicit TIEZULISAXContentHandler(T* implementation) : _implementation(implementation) {
    _implementation->AddRef();
  }
  ~TIEZULISAXContentHandler() override { _implementation->Release(); }

  // The implementation that the calls are forwarded to.
  T* GetImplementation() const { return _implementation; }

  long SetDocumentLocator(const ZULISAXLocator* locator) override {
    return _implementation->SetDocumentLocator(locator);
  }
  long StartDocument() override { return _implementation->StartDocument(); }
  long EndDocument() override { return _implementation->EndDocument(); }
  long StartElement(const ZULUnicodeString& uri, const ZULUnicodeString& localName,
                    const ZULUnicodeString& qName,
                    const ZULISAXAttributes_var& attributes) override {
    return _implementation->StartElement(uri, localName, qName, attributes);
  }
  long EndElement(const ZULUnicodeString& uri, const ZULUnicodeString& localName,
                  const ZULUnicodeString& qName) override {
    return _implementation->EndElement(uri, localName, qName);
  }
  long Characters(const ZULUnicodeString& chars) override {
    return _implementation->Characters(chars);
  }
  long ProcessingInstruction(const ZULUnicodeString& target,
                             const ZULUnicodeString& data) override {
    return _implementation->ProcessingInstruction(target, data);
  }
  long Warning(const ZULUnicodeString& message, long line, long column) override {
    return _implementation->Warning(message, line, column);
  }
  long Error(const ZULUnicodeString& message, long line, long column) override {
    return _implementation->Error(message, line, column);
  }
  long FatalError(const ZULUnicodeString& message, long line, long column) override {
    return _implementation->FatalError(message, line, column);
  }

 private:
  T* _implementation;
};

#endif
