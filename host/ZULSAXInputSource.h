// ZULSAXInputSource: the bytes of one XML document for the SAX reader, made by the SAX factory
// (ZULIXMLSAX2Factory) on a file or on a memory buffer. The reader takes them chunk by chunk, so a
// file is never held whole in memory; a buffer source hands out slices of the caller's chunk size,
// which lets a fuzzer drive the reader's chunk boundaries.
//
// A source is read once: a second reading finds it at its end. A buffer source does not copy the
// buffer; the caller keeps it alive and unchanged until the source is released. Reference-counted
// (ZULBaseUnknown); not thread-safe.
#ifndef ZUL_SAX_INPUT_SOURCE_H
#define ZUL_SAX_INPUT_SOURCE_H

#include <cstddef>
#include <cstdio>

#include "ZULBaseUnknown.h"
#include "ZULHostExport.h"
#include "ZULUnicodeString.h"

class ZUL_HOST_API ZULSAXInputSource : public ZULBaseUnknown {
  ZUL_DECLARE_CLASS

 public:
  // The chunk size of file sources: 64 KiB.
  static constexpr int kFileChunkSize = 64 * 1024;

  ~ZULSAXInputSource() override;

  // The name under which the reader reports this document.
  const ZULUnicodeString& GetSystemId() const { return _systemId; }
  // The largest number of bytes that one Read hands out.
  int GetChunkSize() const { return _chunkSize; }
  // Copies the next bytes, at most min(size, chunk size), into buffer; answers their number, 0 at
  // the end of the document, negative when the file cannot be read.
  long Read(char* buffer, int size);

 private:
  friend class ZULIXMLSAX2Factory;

  // A source that reads file, which it closes when destroyed.
  ZULSAXInputSource(const ZULUnicodeString& systemId, std::FILE* file);
  // A source over the size bytes at data, handed out chunkSize bytes at a time.
  ZULSAXInputSource(const ZULUnicodeString& systemId, const char* data, std::size_t size,
                    int chunkSize);

  ZULUnicodeString _systemId;
  std::FILE* _file = nullptr;
  const char* _data = nullptr;
  std::size_t _size = 0;
  std::size_t _position = 0;
  int _chunkSize;
};

#endif
