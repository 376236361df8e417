/*
 * Cuts a byte stream into messages framed by a Content-Length header, and finds its way back after
 * a bad one. Append only collects bytes; Next takes at most one message or one refusal from the
 * buffer, so a caller repeats it until it returns ResultNone and then reads more. What is
 * unfinished stays in the buffer and in the state members, so input may be split at any byte. Next
 * handles these states in a fixed order: an oversized body, an overlong header, the search for the
 * next header, the header, the body.
 */
#include "VqmLspMessageReader.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {
const char kEnd[] = "\r\n\r\n";
// Without the terminating zero that the array also holds.
const std::size_t kEndSize = 4;
const std::string_view kLengthName = "content-length";

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string Trim(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}
}  // namespace

void VqmLspMessageReader::Append(const char* data, std::size_t size) { _buffer.append(data, size); }

VqmLspMessageReader::EResult VqmLspMessageReader::Next(std::string& body, std::string& error) {
  // The body may arrive over many calls: with 100 bytes to pass over and 30 in the buffer, 70
  // remain for later. The next header follows directly, so no search is needed afterwards.
  if (_discarding > 0) {
    const std::size_t count = std::min(_discarding, _buffer.size());
    _buffer.erase(0, count);
    _discarding -= count;
    if (_discarding > 0) return ResultNone;
  }
  if (_skippingHeader) {
    const std::size_t end = _buffer.find(kEnd);
    if (end == std::string::npos) {
      // Keeps what may be the start of the empty line.
      _buffer.erase(0, _buffer.size() - std::min(_buffer.size(), kEndSize - 1));
      return ResultNone;
    }
    _buffer.erase(0, end + kEndSize);
    _skippingHeader = false;
    // What follows the skipped header is a body of unknown length, so the next header has to be
    // searched for.
    _resyncing = true;
  }
  if (_resyncing && !_Resync()) return ResultNone;
  if (!_haveHeader) {
    // Only the first kMaxHeader bytes can hold the end of an acceptable header.
    const std::size_t end = std::string_view(_buffer).substr(0, kMaxHeader + kEndSize).find(kEnd);
    if (end == std::string::npos) {
      if (_buffer.size() < kMaxHeader + kEndSize) return ResultNone;
      error = "a message header is longer than " + std::to_string(kMaxHeader) + " bytes";
      // Of the kMaxHeader + 4 bytes searched, the erasure below leaves three, the most that an
      // unfinished header end can have.
      _skippingHeader = true;
      // The end of the header may stand in what was not searched, or start in its last bytes.
      _buffer.erase(0, kMaxHeader + 1);
      return ResultRefused;
    }
    const bool accepted = _ReadHeader(end, error);
    // The header goes whether it was accepted or not, and only after _ReadHeader has read it from
    // the buffer.
    _buffer.erase(0, end + kEndSize);
    if (!accepted) {
      // A body too long to keep is passed over by its length; otherwise the length is unknown.
      _resyncing = _discarding == 0;
      return ResultRefused;
    }
    // Remembered across calls, so that a body still arriving is not read as a header.
    _haveHeader = true;
  }
  // A length of 0 passes at once and gives a message with an empty body.
  if (_buffer.size() < _expected) return ResultNone;
  body = _buffer.substr(0, _expected);
  _buffer.erase(0, _expected);
  _haveHeader = false;
  return ResultMessage;
}

bool VqmLspMessageReader::_Resync() {
  // Only the buffer's side is lowered, as kLengthName is in lower case already.
  const auto same = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == static_cast<unsigned char>(b);
  };
  const auto found =
      std::search(_buffer.begin(), _buffer.end(), kLengthName.begin(), kLengthName.end(), same);
  if (found == _buffer.end()) {
    // Keeps what may be the start of the name.
    _buffer.erase(0, _buffer.size() - std::min(_buffer.size(), kLengthName.size() - 1));
    return false;
  }
  // The name is left at the front of the buffer, where the reading of a header starts.
  _buffer.erase(_buffer.begin(), found);
  _resyncing = false;
  return true;
}

bool VqmLspMessageReader::_ReadHeader(std::size_t end, std::string& error) {
  bool found = false;
  std::size_t length = 0;
  for (std::size_t start = 0; start < end;) {
    std::size_t lineEnd = _buffer.find("\r\n", start);
    // The last line ends where the empty line's marker begins. For "Content-Length: 5" end is 17
    // and start becomes 19, which ends the loop.
    if (lineEnd == std::string::npos || lineEnd > end) lineEnd = end;
    const std::string line = _buffer.substr(start, lineEnd - start);
    start = lineEnd + 2;
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) {
      error = "a message header line is not \"Name: value\"";
      return false;
    }
    if (Lower(Trim(line.substr(0, colon))) != "content-length") continue;
    const std::string value = Trim(line.substr(colon + 1));
    // Digits only, so signs are refused, and at most 12 of them, so the conversion below cannot
    // overflow 64 bits.
    if (value.empty() || value.size() > 12 ||
        !std::all_of(value.begin(), value.end(), [](unsigned char c) { return std::isdigit(c); })) {
      error = "a message header has the Content-Length \"" + value.substr(0, 20) + "\"";
      return false;
    }
    const std::size_t given = std::stoull(value);
    // A repeated line with the same length is accepted.
    if (found && given != length) {
      error = "a message header has two different Content-Length lines";
      return false;
    }
    found = true;
    length = given;
  }
  if (!found) {
    error = "a message header has no Content-Length";
    return false;
  }
  if (length > kMaxBody) {
    error = "a message of " + std::to_string(length) + " bytes is longer than " +
            std::to_string(kMaxBody) + " bytes";
    // Tells Next how much to pass over; the other refusals leave it at 0, which makes Next search
    // for a header.
    _discarding = length;
    return false;
  }
  _expected = length;
  return true;
}

std::string VqmLspMessageReader::Frame(const std::string& body) {
  return Header(body.size()) + body;
}

// The size is in bytes, not characters: a body of one two-byte character has length 2.
std::string VqmLspMessageReader::Header(std::size_t size) {
  return "Content-Length: " + std::to_string(size) + "\r\n\r\n";
}
