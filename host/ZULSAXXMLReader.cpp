#include "ZULSAXXMLReader.h"

#include <expat.h>

#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ZULSAXAttributeViews.h"

ZUL_IMPLEMENT_CLASS(ZULSAXXMLReader, ZULBaseUnknown)

namespace {

// Expat joins a namespace URI and a local name with this character; no XML name contains it.
constexpr char kNamespaceSeparator = '\n';

struct ExpatFree {
  void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};
using ExpatParser = std::unique_ptr<XML_ParserStruct, ExpatFree>;

// The URI part of Expat's "uri\nlocal" form of a name, empty for a plain "local" one.
ZULUnicodeString URIPart(const ZULSAXLimits::Name& name) {
  if (name.local.size() == name.whole.size()) return ZULUnicodeString();
  return ZULUnicodeString(name.whole.substr(0, name.whole.size() - name.local.size() - 1));
}

// An element whose start tag the handler received: its names, made once and handed to its
// EndElement again.
struct OpenElement {
  explicit OpenElement(const ZULSAXLimits::Name& name)
      : uri(URIPart(name)), localName(name.local) {}

  ZULUnicodeString uri;
  ZULUnicodeString localName;
};

// What one reading keeps beside its reader, Expat's user data for the reading.
struct Reading {
  ZULSAXXMLReader* reader;
  std::vector<OpenElement> open;
};

// The longest run of one blank byte that BlankText stands for.
constexpr std::size_t kLongestBlankRun = 64;

// The texts of a line feed and of runs of spaces or tabs, made once.
struct BlankTexts {
  BlankTexts() : newline("\n") {
    for (std::size_t length = 0; length <= kLongestBlankRun; ++length) {
      spaces[length] = ZULUnicodeString(std::string(length, ' '));
      tabs[length] = ZULUnicodeString(std::string(length, '\t'));
    }
  }

  ZULUnicodeString newline;
  ZULUnicodeString spaces[kLongestBlankRun + 1];
  ZULUnicodeString tabs[kLongestBlankRun + 1];
};

// The character data between elements is mostly a line feed or the indentation of the next line
// (Expat hands the two apart): such a piece as a text made once, else null.
const ZULUnicodeString* BlankText(std::string_view chars) {
  static const BlankTexts texts;
  if (chars.empty() || chars.size() > kLongestBlankRun) return nullptr;
  if (chars.size() == 1 && chars[0] == '\n') return &texts.newline;
  const ZULUnicodeString* runs = chars[0] == ' '    ? texts.spaces
                                 : chars[0] == '\t' ? texts.tabs
                                                    : nullptr;
  if (!runs) return nullptr;
  for (const char byte : chars) {
    if (byte != chars[0]) return nullptr;
  }
  return &runs[chars.size()];
}

}  // namespace

long ZULSAXXMLReader::SetContentHandler(const ZULISAXContentHandler_var& handler) {
  _handler = handler;
  return 0;
}

long ZULSAXXMLReader::Parse(ZULSAXInputSource* source) {
  if (!source || !_handler || _current) return -1;
  // The handle keeps the handler alive even if it is replaced during the reading.
  ZULISAXContentHandler_var handler = _handler;
  _current = handler.Get();
  _systemId = source->GetSystemId();
  long status = -1;
  try {
    status = _Read(*source);
  } catch (...) {
    _current = nullptr;
    _expat = nullptr;
    throw;
  }
  _current = nullptr;
  return status;
}

long ZULSAXXMLReader::_Read(ZULSAXInputSource& source) {
  ExpatParser expat(XML_ParserCreateNS(nullptr, kNamespaceSeparator));
  if (!expat) throw std::bad_alloc();
  Reading reading{this, {}};
  XML_SetUserData(expat.get(), &reading);
  XML_SetElementHandler(expat.get(), &_OnStartElement, &_OnEndElement);
  XML_SetCharacterDataHandler(expat.get(), &_OnCharacters);
  XML_SetProcessingInstructionHandler(expat.get(), &_OnProcessingInstruction);
  XML_SetParamEntityParsing(expat.get(), XML_PARAM_ENTITY_PARSING_NEVER);
  _expat = expat.get();
  _exception = nullptr;
  _limits.Reset();
  _limit = nullptr;
  _current->SetDocumentLocator(this);
  _current->StartDocument();
  long status = _Feed(source);
  _expat = nullptr;
  if (_exception) std::rethrow_exception(std::exchange(_exception, nullptr));
  _current->EndDocument();
  return status;
}

long ZULSAXXMLReader::_Feed(ZULSAXInputSource& source) {
  const int chunkSize = source.GetChunkSize();
  for (;;) {
    void* buffer = XML_GetBuffer(_expat, chunkSize);
    if (!buffer) return _ReportFatalError(nullptr);
    long count = source.Read(static_cast<char*>(buffer), chunkSize);
    if (count < 0) return _ReportFatalError("the document cannot be read");
    bool last = count == 0;
    if (XML_ParseBuffer(_expat, static_cast<int>(count), last) != XML_STATUS_OK) {
      if (_exception) return -1;
      if (!_limit) return _ReportFatalError(nullptr);
      _current->FatalError(_limit, _limitLine, _limitColumn);
      return -1;
    }
    if (last) return 0;
  }
}

long ZULSAXXMLReader::_ReportFatalError(const char* message) {
  if (!message) message = XML_ErrorString(XML_GetErrorCode(_expat));
  _current->FatalError(message ? message : "unknown error", GetLineNumber(), GetColumnNumber());
  return -1;
}

long ZULSAXXMLReader::GetLineNumber() const {
  return _expat ? static_cast<long>(XML_GetCurrentLineNumber(_expat)) : 0;
}

long ZULSAXXMLReader::GetColumnNumber() const {
  return _expat ? static_cast<long>(XML_GetCurrentColumnNumber(_expat)) + 1 : 0;
}

void ZULSAXXMLReader::_StopAtLimit(const char* message) {
  if (_limit) return;
  _limit = message;
  _limitLine = GetLineNumber();
  _limitColumn = GetColumnNumber();
  XML_StopParser(_expat, XML_FALSE);
}

template <class Call>
void ZULSAXXMLReader::_Guard(Call call) {
  if (_exception || _limit) return;
  try {
    call();
  } catch (...) {
    _exception = std::current_exception();
    XML_StopParser(_expat, XML_FALSE);
  }
}

void ZULSAXXMLReader::_OnStartElement(void* data, const char* name, const char** attributes) {
  Reading& reading = *static_cast<Reading*>(data);
  ZULSAXXMLReader* self = reading.reader;
  self->_Guard([&] {
    const ZULISAXAttributes_var& list = self->_Attributes(attributes);
    ZULSAXLimits::Name measured;
    const char* limit = self->_limits.StartTag(self->_expat, name, attributes, kNamespaceSeparator,
                                               measured, *self->_Views());
    if (limit) return self->_StopAtLimit(limit);
    const OpenElement& element = reading.open.emplace_back(measured);
    self->_current->StartElement(element.uri, element.localName, element.localName, list);
  });
  self->_LetGoOfAttributes();
}

ZULSAXAttributeViews* ZULSAXXMLReader::_Views() const {
  return static_cast<ZULSAXAttributeViews*>(_attributes.Get());
}

const ZULISAXAttributes_var& ZULSAXXMLReader::_Attributes(const char** attributes) {
  if (!_attributes) {
    auto* views = new ZULSAXAttributeViews();
    if (!views) throw std::bad_alloc();
    _attributes = ZULISAXAttributes_var(views);
    views->Release();
  }
  ZULSAXAttributeViews& views = *_Views();
  views.Clear();
  // Room for all of them first, since a preset element may carry a value for every parameter.
  unsigned int count = 0;
  while (attributes[2 * count]) ++count;
  views.Reserve(count);
  return _attributes;
}

void ZULSAXXMLReader::_LetGoOfAttributes() {
  if (!_attributes) return;
  // The reader holds one reference; AddRef and Release answer the count with the handler's.
  const bool kept = (_attributes->AddRef(), _attributes->Release() > 1);
  if (!kept) return _Views()->Clear();
  // The views show Expat's buffer, which the next chunk overwrites.
  try {
    _Views()->Own();
  } catch (...) {
    if (!_exception) {
      _exception = std::current_exception();
      XML_StopParser(_expat, XML_FALSE);
    }
  }
  _attributes = ZULISAXAttributes_var();
}

void ZULSAXXMLReader::_OnEndElement(void* data, const char*) {
  Reading& reading = *static_cast<Reading*>(data);
  ZULSAXXMLReader* self = reading.reader;
  self->_limits.EndTag();
  // The names are those of the matching start tag, which the handler received.
  self->_Guard([&] {
    const OpenElement& element = reading.open.back();
    self->_current->EndElement(element.uri, element.localName, element.localName);
    reading.open.pop_back();
  });
}

void ZULSAXXMLReader::_OnCharacters(void* data, const char* text, int length) {
  ZULSAXXMLReader* self = static_cast<Reading*>(data)->reader;
  self->_Guard([&] {
    const std::string_view chars(text, static_cast<std::size_t>(length));
    if (const ZULUnicodeString* blank = BlankText(chars)) {
      self->_current->Characters(*blank);
    } else {
      self->_current->Characters(ZULUnicodeString(chars));
    }
  });
}

void ZULSAXXMLReader::_OnProcessingInstruction(void* reading, const char* target,
                                               const char* data) {
  ZULSAXXMLReader* self = static_cast<Reading*>(reading)->reader;
  if (strnlen(target, kMaxNameLength + 1) > kMaxNameLength) {
    return self->_StopAtLimit("name longer than 50000 bytes");
  }
  if (strnlen(data, kMaxValueLength + 1) > kMaxValueLength) {
    return self->_StopAtLimit("processing instruction longer than 10000000 bytes");
  }
  self->_Guard([&] { self->_current->ProcessingInstruction(target, data); });
}
