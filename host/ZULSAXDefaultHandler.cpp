/*
 * Ignores the arguments of each SAX callback, so an event that a derived handler leaves alone
 * keeps no reference to the reader's attribute list, which can then be refilled for the next tag.
 */
#include "ZULSAXDefaultHandler.h"

ZUL_IMPLEMENT_CLASS(ZULSAXDefaultHandler, ZULBaseUnknown)

long ZULSAXDefaultHandler::SetDocumentLocator(const ZULISAXLocator*) { return 0; }

long ZULSAXDefaultHandler::StartDocument() { return 0; }

// The reader calls this after a FatalError too, so it is no sign of success.
long ZULSAXDefaultHandler::EndDocument() { return 0; }

long ZULSAXDefaultHandler::StartElement(const ZULUnicodeString&, const ZULUnicodeString&,
                                        const ZULUnicodeString&, const ZULISAXAttributes_var&) {
  return 0;
}

long ZULSAXDefaultHandler::EndElement(const ZULUnicodeString&, const ZULUnicodeString&,
                                      const ZULUnicodeString&) {
  return 0;
}

long ZULSAXDefaultHandler::Characters(const ZULUnicodeString&) { return 0; }

long ZULSAXDefaultHandler::ProcessingInstruction(const ZULUnicodeString&, const ZULUnicodeString&) {
  return 0;
}

long ZULSAXDefaultHandler::Warning(const ZULUnicodeString&, long, long) { return 0; }

long ZULSAXDefaultHandler::Error(const ZULUnicodeString&, long, long) { return 0; }

// Answering 0 does not resume the reading: Parse still answers -1.
long ZULSAXDefaultHandler::FatalError(const ZULUnicodeString&, long, long) { return 0; }
