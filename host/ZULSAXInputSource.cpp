/*
 * Hands out a document's bytes in order through Read, from the open file when _file is set, else
 * from the caller's memory, where _position marks how far it has got.
 */
#include "ZULSAXInputSource.h"

#include <algorithm>
#include <cstring>

ZUL_IMPLEMENT_CLASS(ZULSAXInputSource, ZULBaseUnknown)

ZULSAXInputSource::ZULSAXInputSource(const ZULUnicodeString& systemId, std::FILE* file)
    : _systemId(systemId), _file(file), _chunkSize(kFileChunkSize) {}

ZULSAXInputSource::ZULSAXInputSource(const ZULUnicodeString& systemId, const char* data,
                                     std::size_t size, int chunkSize)
    : _systemId(systemId), _data(data), _size(size), _chunkSize(chunkSize) {}

ZULSAXInputSource::~ZULSAXInputSource() {
  if (_file) std::fclose(_file);
}

long ZULSAXInputSource::Read(char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  std::size_t wanted = static_cast<std::size_t>(std::min(size, _chunkSize));
  if (_file) {
    std::size_t count = std::fread(buffer, 1, wanted, _file);
    // Bytes read before a failure are still handed out; -1 comes only when there are none.
    if (count == 0 && std::ferror(_file)) return -1;
    return static_cast<long>(count);
  }
  // _position never passes _size, so the difference cannot wrap: 10 bytes in chunks of 4 come as
  // 4, 4, 2, then 0.
  std::size_t count = std::min(wanted, _size - _position);
  if (count > 0) std::memcpy(buffer, _data + _position, count);
  _position += count;
  return static_cast<long>(count);
}
