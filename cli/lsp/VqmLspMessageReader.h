// VqmLspMessageReader: cuts the byte stream that a language client sends into messages. Each
// message is a header of "Name: value" lines ended by an empty line, of which "Content-Length"
// is required, followed by that many bytes of body (a JSON-RPC message).
//
// The reader is fed whatever arrives (Append) and hands out what is complete (Next). It holds at
// most one header (kMaxHeader bytes) and one body (kMaxBody bytes): a longer declared body is
// refused and its bytes are passed over without being kept. Any other refused header (longer
// than kMaxHeader, without a valid Content-Length, with a line that is not "Name: value") leaves
// the length of what follows unknown: the header is passed over to its end, and then everything
// up to the next "Content-Length" (in any case), where the next header is taken to start, so that
// the body of the refused message is not read as a header and the stream finds its frames again.
// Used by the language server (VqmLspServer) and its fuzz target. One reader per stream; not
// thread-safe.
#ifndef VQM_LSP_MESSAGE_READER_H
#define VQM_LSP_MESSAGE_READER_H

#include <cstddef>
#include <string>

class VqmLspMessageReader {
 public:
  static constexpr std::size_t kMaxHeader = 8 * 1024;
  // Room for a message that holds a document of 64 MiB (the language server's limit for the text
  // of its documents) even when every byte of it is escaped.
  static constexpr std::size_t kMaxBody = 2 * 64 * 1024 * 1024 + 64 * 1024;

  enum EResult : int {
    // Nothing complete yet: feed more.
    ResultNone = 0,
    // body holds the next message.
    ResultMessage,
    // A message was refused; error says why.
    ResultRefused,
  };

  // Adds the next bytes of the stream.
  void Append(const char* data, std::size_t size);
  // The next message or refusal of what has arrived.
  EResult Next(std::string& body, std::string& error);
  // Bytes kept for the message in progress (for tests of the bound).
  std::size_t GetBuffered() const { return _buffer.size(); }

  // The frame of body, ready to be written.
  static std::string Frame(const std::string& body);
  // The header of the frame of a body of size bytes, which follows it.
  static std::string Header(std::size_t size);

 private:
  // Reads the header at the front of the buffer into _expected: false with error when the
  // header is refused.
  bool _ReadHeader(std::size_t end, std::string& error);
  // Drops the buffer up to the next "Content-Length" (or keeps what may be its start): whether it
  // was found.
  bool _Resync();

  std::string _buffer;
  // The body length of the header read, while _haveHeader.
  std::size_t _expected = 0;
  bool _haveHeader = false;
  // Bytes of a refused body still to pass over.
  std::size_t _discarding = 0;
  // Passing over a refused header up to its empty line.
  bool _skippingHeader = false;
  // Passing over bytes up to the next "Content-Length".
  bool _resyncing = false;
};

#endif
