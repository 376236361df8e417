// ZULIXMLSAX2Factory: the host's SAX factory component. CreateZULIXMLSAX2Factory makes one for the
// class identifier CLSID_XML4C_SAX; it makes the input sources (on a file or a memory buffer) and
// the readers of the host's streaming XML reader, which runs on libexpat.
//
// Statuses follow the host convention: 0 done, negative on failure (the output pointer is then
// null). Every object handed out carries one reference that the caller releases (Release).
// The factory keeps no state; it may be used from any thread.
#ifndef ZUL_IXML_SAX2_FACTORY_H
#define ZUL_IXML_SAX2_FACTORY_H

#include <cstddef>

#include "ZULBaseUnknown.h"
#include "ZULCLSID.h"
#include "ZULHostExport.h"
#include "ZULSAXInputSource.h"
#include "ZULSAXXMLReader.h"
#include "ZULUnicodeString.h"

class ZUL_HOST_API ZULIXMLSAX2Factory : public ZULBaseUnknown {
  ZUL_DECLARE_CLASS

 public:
  ZULIXMLSAX2Factory() = default;

  // An input source on the regular file at path, reported as systemId; negative when it cannot
  // be opened or is no regular file (a directory, a FIFO, a device). The file is opened without
  // blocking and checked once opened.
  long CreateInputSource(const ZULUnicodeString& systemId, const ZULUnicodeString& path,
                         ZULSAXInputSource*& source) const;
  // An input source over the size bytes at data, handed to the reader chunkSize bytes at a time;
  // negative for null data with a non-zero size or a chunk size below 1.
  long CreateInputSource(const ZULUnicodeString& systemId, const char* data, std::size_t size,
                         int chunkSize, ZULSAXInputSource*& source) const;
  // A new reader, without content handler.
  long CreateReader(ZULSAXXMLReader*& reader) const;
};

// The class identifier of the host's SAX implementation.
extern ZUL_HOST_API const ZULCLSID CLSID_XML4C_SAX;

// Makes a SAX factory for the implementation clsid into factory: 0 done, negative for another
// class identifier or when no memory is left (factory then null).
ZUL_HOST_API long CreateZULIXMLSAX2Factory(const ZULCLSID& clsid, ZULIXMLSAX2Factory*& factory);

#endif
