/*
 * Creates the SAX factory and, through it, input sources and readers. Status -1 stands for an
 * argument or file that cannot be used, -2 for an object that could not be made. The two
 * input-source forms differ in where the bytes come from: an opened file or the caller's memory.
 */
#include "ZULIXMLSAX2Factory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ZUL_IMPLEMENT_CLASS(ZULIXMLSAX2Factory, ZULBaseUnknown)

const ZULCLSID CLSID_XML4C_SAX = {
    0x5a4c5358, 0x4d4c, 0x0034, {0x9c, 0x53, 0x41, 0x58, 0x32, 0x00, 0x00, 0x01}};

long CreateZULIXMLSAX2Factory(const ZULCLSID& clsid, ZULIXMLSAX2Factory*& factory) {
  factory = nullptr;
  if (clsid != CLSID_XML4C_SAX) return -1;
  factory = new ZULIXMLSAX2Factory();
  return factory ? 0 : -2;
}

long ZULIXMLSAX2Factory::CreateInputSource(const ZULUnicodeString& systemId,
                                           const ZULUnicodeString& path,
                                           ZULSAXInputSource*& source) const {
  source = nullptr;
  // Opened first and checked on the descriptor, so that nothing put in the file's place after a
  // check of the path (a FIFO, a device) can block or feed the reading.
  int fd = open(path.CastToCharPtr(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info {};
  std::FILE* file = nullptr;
  // Until fdopen succeeds no stream owns the descriptor, so it is closed directly; afterwards
  // fclose closes both.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || !(file = fdopen(fd, "rb"))) {
    close(fd);
    return -1;
  }
  source = new ZULSAXInputSource(systemId, file);
  if (source) return 0;
  // Reached when no source was made to take the stream, which would otherwise stay open.
  std::fclose(file);
  return -2;
}

long ZULIXMLSAX2Factory::CreateInputSource(const ZULUnicodeString& systemId, const char* data,
                                           std::size_t size, int chunkSize,
                                           ZULSAXInputSource*& source) const {
  source = nullptr;
  // Null data with size 0 passes as an empty document.
  if ((!data && size > 0) || chunkSize < 1) return -1;
  source = new ZULSAXInputSource(systemId, data, size, chunkSize);
  return source ? 0 : -2;
}

long ZULIXMLSAX2Factory::CreateReader(ZULSAXXMLReader*& reader) const {
  reader = new ZULSAXXMLReader();
  return reader ? 0 : -2;
}
