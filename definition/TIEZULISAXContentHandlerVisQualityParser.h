// TIEZULISAXContentHandlerVisQualityParser: the parser's implementation of the host's SAX
// content-handler interface. The host's SAX reader calls this TIE, which forwards every callback
// to its VisQualityParser; LoadDefinitionFile makes one for each reading with
// CreateTIEZULISAXContentHandlerVisQualityParser. The library registers the TIE in the host's
// class dictionary under its class name while it is loaded.
//
// The TIE holds a reference to its parser, so the parser lives as long as any handle on the TIE.
// Reference-counted; one reading thread.
#ifndef TIE_ZUL_ISAX_CONTENT_HANDLER_VIS_QUALITY_PARSER_H
#define TIE_ZUL_ISAX_CONTENT_HANDLER_VIS_QUALITY_PARSER_H

#include "TIEZULISAXContentHandler.h"
#include "VisQualityManagementExport.h"
#include "VisQualityParser.h"
#include "ZULMetaObject.h"

class TIEZULISAXContentHandlerVisQualityParser : public TIEZULISAXContentHandler<VisQualityParser> {
 public:
  // REQUIRES: parser is not null.
  explicit TIEZULISAXContentHandlerVisQualityParser(VisQualityParser* parser);

  // The class description "TIEZULISAXContentHandlerVisQualityParser", made on first use.
  VQM_API static const ZULMetaObject* MetaObject();
  const ZULMetaObject* GetMetaObject() const override;
};

// Makes a TIE for parser (a VisQualityParser*): a ZULISAXContentHandler* carrying one reference
// for the caller, or null for a null parser or when no memory is left.
extern "C" VQM_API void* CreateTIEZULISAXContentHandlerVisQualityParser(void* parser);

#endif
