/*
 * Makes the adapter between the host's SAX reader and a VisQualityParser available by class name,
 * through a registration object constructed during static initialisation.
 */
#include "TIEZULISAXContentHandlerVisQualityParser.h"

#include "VisQualityClassRegistration.h"

namespace {
const char kClassName[] = "TIEZULISAXContentHandlerVisQualityParser";
const VisQualityClassRegistration kRegistration(kClassName,
                                                &CreateTIEZULISAXContentHandlerVisQualityParser);
}  // namespace

TIEZULISAXContentHandlerVisQualityParser::TIEZULISAXContentHandlerVisQualityParser(
    VisQualityParser* parser)
    : TIEZULISAXContentHandler<VisQualityParser>(parser) {}

const ZULMetaObject* TIEZULISAXContentHandlerVisQualityParser::MetaObject() {
  static const ZULMetaObject meta(kClassName, ZULISAXContentHandler::MetaObject(), 1, "ZULNull");
  return &meta;
}

const ZULMetaObject* TIEZULISAXContentHandlerVisQualityParser::GetMetaObject() const {
  return MetaObject();
}

void* CreateTIEZULISAXContentHandlerVisQualityParser(void* parser) {
  if (!parser) return nullptr;
  // Converted to the interface before it becomes void*, because callers cast the result back to
  // exactly that type and a void pointer carries no address adjustment.
  ZULISAXContentHandler* tie =
      new TIEZULISAXContentHandlerVisQualityParser(static_cast<VisQualityParser*>(parser));
  return tie;
}
