// ZULSAXXMLReader: the host's streaming XML (SAX) reader, a thin layer over libexpat. Made by the
// SAX factory (ZULIXMLSAX2Factory); it reads an input source chunk by chunk and calls its content
// handler for every start tag, end tag, piece of character data and processing instruction, in
// document order.
//
// Namespace-aware: elements and attributes are reported by local name, with the namespace URI
// apart. Nothing outside the document is ever read: external entities and external DTD subsets
// are not loaded, and the parameter entities of the internal subset are not expanded outside
// it; Expat's protection against entity amplification stays on. A document that is not well
// formed ends the reading at the error, after the handler's FatalError with Expat's message and
// the error's line and column; what the handler did before stays done. The reader is its own
// locator (ZULISAXLocator), handed to the handler at the start of each reading.
//
// Limits, on what a handler is handed to keep: those of the start tags (ZULSAXLimits: depth,
// names, each attribute value, the values of one element and of the whole document), and the
// data of a processing instruction holds at most kMaxValueLength bytes, its target at most
// kMaxNameLength. Going past one is an XML error at that place: the reading stops there, after
// the handler's FatalError with the limit's message ("attribute value longer than 10000000
// bytes", "processing instruction longer than 10000000 bytes", "name longer than 50000 bytes",
// "elements nested deeper than 256", "attribute values of one element longer than 50000000 bytes
// in total", "attribute values longer in total than 16777216 bytes and four times the
// document").
// Character data is not limited: it is handed over in the pieces in which Expat reads it, and the
// reader keeps none of it.
//
// The attribute list handed to StartElement is the reader's own (ZULSAXAttributeViews), whose
// names and values are views of Expat's buffer: unless the handler keeps a reference to it (a
// ZULISAXAttributes_var), the reader refills it for the next start tag, so that a reading makes
// one list rather than one per element and copies no attribute. A list that the handler keeps is
// made to own copies of its texts when the callback returns, and the reader makes another.
//
// Reference-counted (ZULBaseUnknown). One reading at a time per reader, on one thread; distinct
// readers are independent. An exception thrown by the handler (memory exhaustion) stops the
// reading and passes on to the caller of Parse.
#ifndef ZUL_SAX_XML_READER_H
#define ZUL_SAX_XML_READER_H

#include <cstddef>
#include <exception>

#include "ZULBaseUnknown.h"
#include "ZULHostExport.h"
#include "ZULISAXContentHandler.h"
#include "ZULISAXLocator.h"
#include "ZULSAXAttributeList.h"
#include "ZULSAXAttributeViews.h"
#include "ZULSAXInputSource.h"
#include "ZULSAXLimits.h"
#include "ZULUnicodeString.h"

struct XML_ParserStruct;

class ZUL_HOST_API ZULSAXXMLReader : public ZULBaseUnknown, public ZULISAXLocator {
  ZUL_DECLARE_CLASS

 public:
  static constexpr std::size_t kMaxValueLength = ZULSAXLimits::kMaxValueLength;
  static constexpr std::size_t kMaxNameLength = ZULSAXLimits::kMaxNameLength;
  static constexpr int kMaxDepth = ZULSAXLimits::kMaxDepth;

  ZULSAXXMLReader() = default;

  // Makes handler the receiver of the callbacks of the next readings; always 0.
  long SetContentHandler(const ZULISAXContentHandler_var& handler);
  // Reads source to its end: 0 when the document is well formed; negative without a content
  // handler, for a null source, during another reading of this reader, when the source cannot be
  // read or the document is not well formed (the last two after the handler's FatalError).
  long Parse(ZULSAXInputSource* source);

  // The position of the markup being reported during a reading; 0 outside one.
  long GetLineNumber() const override;
  long GetColumnNumber() const override;
  const ZULUnicodeString& GetSystemId() const override { return _systemId; }

 private:
  // Expat's callbacks; reading is the state of the reading that _Read keeps beside the reader.
  static void _OnStartElement(void* reading, const char* name, const char** attributes);
  static void _OnEndElement(void* reading, const char* name);
  static void _OnCharacters(void* reading, const char* text, int length);
  static void _OnProcessingInstruction(void* reading, const char* target, const char* data);

  // Calls the handler's callback, keeping an exception away from Expat's frames.
  template <class Call>
  void _Guard(Call call);
  // Creates the Expat parser for one reading and runs it.
  long _Read(ZULSAXInputSource& source);
  // Feeds the chunks of source to the Expat parser until the end or the first error.
  long _Feed(ZULSAXInputSource& source);
  // Hands the current Expat error, or message when given, to the handler's FatalError.
  long _ReportFatalError(const char* message);
  // Stops the reading at the current markup for message, unless it is already stopped.
  void _StopAtLimit(const char* message);
  // The list for the attributes of one start tag (Expat's array), which the limits fill as they
  // measure them: the reader's list emptied with room for them, or a new one when the handler
  // kept the last.
  const ZULISAXAttributes_var& _Attributes(const char** attributes);
  // After a start tag's callback: empties the list, or, when the handler kept it, makes it own
  // its texts and lets go of it.
  void _LetGoOfAttributes();
  // The list that _attributes holds.
  ZULSAXAttributeViews* _Views() const;

  ZULISAXContentHandler_var _handler;
  ZULISAXContentHandler* _current = nullptr;
  XML_ParserStruct* _expat = nullptr;
  ZULUnicodeString _systemId;
  std::exception_ptr _exception;
  ZULISAXAttributes_var _attributes;
  // Unused since the list became ZULSAXAttributeViews; kept for the layout of 2.x.
  [[maybe_unused]] ZULSAXAttributeList* _attributeList = nullptr;
  // The reading's place against the limits, and the limit that stopped it (null: none) with its
  // position.
  ZULSAXLimits _limits;
  const char* _limit = nullptr;
  long _limitLine = 0;
  long _limitColumn = 0;
};

#endif
