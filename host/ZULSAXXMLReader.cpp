#include "ZULSAXXMLReader.h"

#include <expat.h>

#include <cstring>
#include <memory>
#include <new>
#include <string_view>
#include <utility>

#include "ZULSAXAttributeViews.h"

ZUL_IMPLEMENT_CLASS(ZULSAXXMLReader, ZULBaseUnknown)

namespace {

// Expat joins a namespace URI and a local name with this character; no XML name contains it.
constexpr char kNamespaceSeparator = '\n';

struct ExpatFree {
  void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};
using ExpatParser = std::unique_ptr<XML_ParserStruct, ExpatFree>;

// The local part of Expat's "uri\nlocal" (or plain "local") form of a name.
std::string_view LocalPart(std::string_view name) {
  const std::size_t separator = name.rfind(kNamespaceSeparator);
  return separator == std::string_view::npos ? name : name.substr(separator + 1);
}

// The URI part of Expat's "uri\nlocal" form of a name, empty for a plain "local" one.
ZULUnicodeString URIPart(std::string_view name, std::string_view localName) {
  if (localName.size() == name.size()) return ZULUnicodeString();
  return ZULUnicodeString(name.substr(0, name.size() - localName.size() - 1));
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
  XML_SetUserData(expat.get(), this);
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

void ZULSAXXMLReader::_OnStartElement(void* reader, const char* name, const char** attributes) {
  auto* self = static_cast<ZULSAXXMLReader*>(reader);
  const char* limit = self->_limits.StartTag(self->_expat, name, attributes);
  if (limit) return self->_StopAtLimit(limit);
  self->_Guard([&] {
    const std::string_view whole(name);
    const std::string_view local = LocalPart(whole);
    const ZULUnicodeString localName(local);
    self->_current->StartElement(URIPart(whole, local), localName, localName,
                                 self->_Attributes(attributes));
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
  // Their lengths are those that the limits measured.
  const std::vector<ZULSAXLimits::Lengths>& lengths = _limits.GetLengths();
  views.Reserve(static_cast<unsigned int>(lengths.size()));
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    views.Add(LocalPart(std::string_view(attributes[2 * i], lengths[i].first)),
              std::string_view(attributes[2 * i + 1], lengths[i].second));
  }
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

void ZULSAXXMLReader::_OnEndElement(void* reader, const char* name) {
  auto* self = static_cast<ZULSAXXMLReader*>(reader);
  self->_limits.EndTag();
  self->_Guard([&] {
    const std::string_view whole(name);
    const std::string_view local = LocalPart(whole);
    const ZULUnicodeString localName(local);
    self->_current->EndElement(URIPart(whole, local), localName, localName);
  });
}

void ZULSAXXMLReader::_OnCharacters(void* reader, const char* text, int length) {
  auto* self = static_cast<ZULSAXXMLReader*>(reader);
  self->_Guard(
      [&] { self->_current->Characters(ZULUnicodeString(std::string_view(text, length))); });
}

void ZULSAXXMLReader::_OnProcessingInstruction(void* reader, const char* target, const char* data) {
  auto* self = static_cast<ZULSAXXMLReader*>(reader);
  if (strnlen(target, kMaxNameLength + 1) > kMaxNameLength) {
    return self->_StopAtLimit("name longer than 50000 bytes");
  }
  if (strnlen(data, kMaxValueLength + 1) > kMaxValueLength) {
    return self->_StopAtLimit("processing instruction longer than 10000000 bytes");
  }
  self->_Guard([&] { self->_current->ProcessingInstruction(target, data); });
}
