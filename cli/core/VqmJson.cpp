#include "VqmJson.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {
using Json = VqmJson::Json;
using Items = Json::object_t::Container;

// An object with this many keys at most is searched for duplicates key by key.
constexpr std::size_t kSmallObject = 16;

Items& ItemsOf(Json& object) { return object.get_ref<Json::object_t&>(); }

// The parser's message without its "[json.exception...] " prefix.
std::string MessageOf(const std::exception& error) {
  const std::string message(error.what());
  const std::size_t end = message.find("] ");
  return end == std::string::npos ? message : message.substr(end + 2);
}

// The long strings of a document, decoded apart from the JSON reader, which takes about 70
// instructions per byte of a string (a language-server message holds a whole document): each
// string of at least kLong bytes that is well-formed is decoded here and left empty in the text
// that the reader reads, and the reader's builder takes the decoded one in its place. What is
// malformed is left to the reader, which then judges it as it does any other text.
class LongStrings {
 public:
  static constexpr std::size_t kLong = 32;

  // Cuts the long strings out of text: false when it holds none (or comments, in which a
  // quotation mark starts no string).
  bool Cut(const std::string& text, bool comments) {
    if (comments || text.size() < kLong) return false;
    std::size_t copied = 0;
    std::size_t ordinal = 0;
    for (std::size_t at = text.find('"'); at != std::string::npos;
         at = text.find('"', at), ++ordinal) {
      const std::size_t end = EndOfString(text, at + 1);
      if (end == std::string::npos) break;
      std::string decoded;
      if (end - at - 1 >= kLong && Decode(text, at + 1, end, decoded)) {
        _cut.append(text, copied, at + 1 - copied);
        copied = end;
        _strings.emplace_back(ordinal, std::move(decoded));
      }
      at = end + 1;
    }
    if (_strings.empty()) return false;
    _cut.append(text, copied, std::string::npos);
    return true;
  }
  // The text with the long strings left empty.
  const std::string& Text() const { return _cut; }
  // Puts the decoded string that is the document's ordinal-th (keys and values counted) into
  // value: false when that one was not cut.
  bool Next(std::size_t ordinal, std::string& value) {
    if (_next >= _strings.size() || _strings[_next].first != ordinal) return false;
    value = std::move(_strings[_next++].second);
    return true;
  }

 private:
  // The offset of the quotation mark that ends the string whose content starts at start: the
  // first one after an even number of backslashes.
  static std::size_t EndOfString(const std::string& text, std::size_t start) {
    for (std::size_t at = start; at < text.size(); ++at) {
      const void* found = std::memchr(text.data() + at, '"', text.size() - at);
      if (!found) break;
      at = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
      std::size_t backslashes = 0;
      while (at - backslashes > start && text[at - backslashes - 1] == '\\') ++backslashes;
      if (backslashes % 2 == 0) return at;
    }
    return std::string::npos;
  }
  // Whether a byte stands for itself in a string: no quotation mark, backslash, control
  // character or byte of a multi-byte character.
  static bool Plain(unsigned char byte) {
    static const auto kPlain = [] {
      std::array<bool, 256> plain{};
      for (int b = 0x20; b < 0x80; ++b) plain[b] = b != '"' && b != '\\';
      return plain;
    }();
    return kPlain[byte];
  }
  static int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }
  // The code unit of the escape "\\uXXXX" at at, or -1.
  static long Unit(const std::string& text, std::size_t at, std::size_t end) {
    if (at + 6 > end || text[at] != '\\' || text[at + 1] != 'u') return -1;
    long unit = 0;
    for (std::size_t i = at + 2; i < at + 6; ++i) {
      const int digit = Hex(text[i]);
      if (digit < 0) return -1;
      unit = unit * 16 + digit;
    }
    return unit;
  }
  static void Append(unsigned long point, std::string& out) {
    if (point < 0x80) {
      out += static_cast<char>(point);
    } else if (point < 0x800) {
      out += static_cast<char>(0xC0 | (point >> 6));
      out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
      out += static_cast<char>(0xE0 | (point >> 12));
      out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (point >> 18));
      out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (point & 0x3F));
    }
  }
  // The length of the well-formed UTF-8 character at at (RFC 3629, as the reader takes it), or 0.
  static std::size_t Character(const std::string& text, std::size_t at, std::size_t end) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return 0;
    }
    if (at + length > end || byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = at + 2; i < at + length; ++i) {
      if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    }
    return length;
  }
  // Decodes the string content between start and end into out: false when it is malformed.
  static bool Decode(const std::string& text, std::size_t start, std::size_t end,
                     std::string& out) {
    static const std::string kEscapes = "\"\\/bfnrt";
    static const std::string kMeanings = "\"\\/\b\f\n\r\t";
    out.reserve(end - start);
    std::size_t plain = start;
    for (std::size_t at = start; at < end;) {
      while (at < end && Plain(static_cast<unsigned char>(text[at]))) ++at;
      if (at == end) break;
      const auto byte = static_cast<unsigned char>(text[at]);
      if (byte >= 0x80) {
        const std::size_t length = Character(text, at, end);
        if (length == 0) return false;
        at += length;
        continue;
      }
      if (byte < 0x20 || at + 1 >= end) return false;
      out.append(text, plain, at - plain);
      const std::size_t escape = kEscapes.find(text[at + 1]);
      if (escape != std::string::npos) {
        out += kMeanings[escape];
        at += 2;
      } else {
        long point = Unit(text, at, end);
        at += 6;
        if (point >= 0xD800 && point <= 0xDBFF) {
          const long second = Unit(text, at, end);
          if (second < 0xDC00 || second > 0xDFFF) return false;
          point = ((point - 0xD800) << 10) + (second - 0xDC00) + 0x10000;
          at += 6;
        } else if (point < 0 || (point >= 0xDC00 && point <= 0xDFFF)) {
          return false;
        }
        Append(static_cast<unsigned long>(point), out);
      }
      plain = at;
    }
    out.append(text, plain, end - plain);
    return true;
  }

  std::string _cut;
  std::vector<std::pair<std::size_t, std::string>> _strings;
  std::size_t _next = 0;
};

// The handler of nlohmann's SAX reader that builds the document, as the library's own builder
// does, but appends the keys of an object instead of looking each one up. An open array or
// object is built on a stack of its own and placed into its parent only when it is complete:
// the keys of an object are gathered in a list whose growth moves them (an object's own list
// copies its keys and values, nested ones included, each time it grows), and the object is made
// at its end with room for exactly its keys. Nothing recurses per level, and no level past
// VqmJson::kMaxDepth is opened.
class Builder {
 public:
  explicit Builder(bool allowExceptions, LongStrings* strings = nullptr)
      : _allowExceptions(allowExceptions), _strings(strings) {}

  Json& Result() { return _root; }
  const std::string& Error() const { return _error; }

  bool null() { return Place(nullptr); }
  bool boolean(bool value) { return Place(value); }
  bool number_integer(Json::number_integer_t value) { return Place(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return Place(value); }
  bool number_float(Json::number_float_t value, const std::string&) { return Place(value); }
  bool string(std::string& value) {
    Take(value);
    return Place(std::move(value));
  }
  bool binary(Json::binary_t& value) { return Place(Json::binary(std::move(value))); }
  bool start_object(std::size_t) { return Open(false); }
  bool start_array(std::size_t) { return Open(true); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool key(std::string& key) {
    Take(key);
    _levels.back().key = std::move(key);
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
    _error = MessageOf(error);
    if (!_allowExceptions) return false;
    // The reader reports malformed texts as parse errors and numbers beyond a double as
    // out-of-range errors, which the library's own builder throws as they are.
    if (const auto* parse = dynamic_cast<const Json::parse_error*>(&error)) throw *parse;
    if (const auto* range = dynamic_cast<const Json::out_of_range*>(&error)) throw *range;
    return false;
  }

 private:
  using Keys = std::unordered_map<std::string, std::size_t>;
  struct Level {
    bool array = false;
    Json::array_t values;                             // of an array
    std::vector<std::pair<std::string, Json>> items;  // of an object
    std::string key;                                  // the last key read in an object
    std::unique_ptr<Keys> keys;                       // once the object is not small
  };

  bool Open(bool array) {
    if (_levels.size() >= VqmJson::kMaxDepth) return TooDeep();
    _levels.emplace_back();
    _levels.back().array = array;
    return true;
  }
  bool Close() {
    Level level = std::move(_levels.back());
    _levels.pop_back();
    if (level.array) return Place(Json(std::move(level.values)));
    Json object = Json::object();
    Items& items = ItemsOf(object);
    items.reserve(level.items.size());
    for (auto& [key, value] : level.items) items.emplace_back(std::move(key), std::move(value));
    return Place(std::move(object));
  }
  bool TooDeep() {
    const std::string what =
        "the document is nested deeper than " + std::to_string(VqmJson::kMaxDepth) + " levels";
    const Json::parse_error error =
        Json::parse_error::create(101, 0, "syntax error while parsing value - " + what, nullptr);
    _error = MessageOf(error);
    if (_allowExceptions) throw error;
    return false;
  }

  // Puts value where the reader stands: the document, the end of an array, or under the last
  // key read in an object.
  bool Place(Json value) {
    if (_levels.empty()) {
      _root = std::move(value);
      return true;
    }
    Level& level = _levels.back();
    if (level.array) {
      level.values.push_back(std::move(value));
      return true;
    }
    const std::size_t index = Find(level);
    if (index < level.items.size()) {
      level.items[index].second = std::move(value);
      return true;
    }
    if (level.keys) level.keys->emplace(level.key, level.items.size());
    level.items.emplace_back(std::move(level.key), std::move(value));
    return true;
  }

  // The place of the pending key among the keys of level, or the number of keys when it is new.
  static std::size_t Find(Level& level) {
    const auto& items = level.items;
    if (!level.keys && items.size() < kSmallObject) {
      for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].first == level.key) return i;
      }
      return items.size();
    }
    if (!level.keys) {
      level.keys = std::make_unique<Keys>();
      for (std::size_t i = 0; i < items.size(); ++i) level.keys->emplace(items[i].first, i);
    }
    auto found = level.keys->find(level.key);
    return found == level.keys->end() ? items.size() : found->second;
  }

  // The string read now: the decoded long string that the reader was handed empty in its place.
  void Take(std::string& value) {
    if (_strings) _strings->Next(_ordinal++, value);
  }

  bool _allowExceptions;
  LongStrings* _strings;
  std::size_t _ordinal = 0;
  Json _root;
  std::vector<Level> _levels;
  std::string _error;
};
}  // namespace

void VqmJson::Append(Json& object, std::string key, Json value) {
  if (object.is_null()) object = Json::object();
  ItemsOf(object).emplace_back(std::move(key), std::move(value));
}

void VqmJson::Reserve(Json& object, std::size_t room) {
  if (object.is_null()) object = Json::object();
  ItemsOf(object).reserve(room);
}

VqmJson::Json VqmJson::Parse(const std::string& text, bool allowExceptions, bool ignoreComments) {
  std::string error;
  return Read(text, allowExceptions, ignoreComments, error);
}

VqmJson::Json VqmJson::Parse(const std::string& text, std::string& error) {
  return Read(text, false, false, error);
}

VqmJson::Json VqmJson::Read(const std::string& text, bool allowExceptions, bool ignoreComments,
                            std::string& error) {
  LongStrings strings;
  if (strings.Cut(text, ignoreComments)) {
    // A malformed text is read again as it is, so that its error says where it is.
    Builder builder(false, &strings);
    if (Json::sax_parse(strings.Text(), &builder, nlohmann::detail::input_format_t::json, true)) {
      return std::move(builder.Result());
    }
  }
  Builder builder(allowExceptions);
  const bool read =
      Json::sax_parse(text, &builder, nlohmann::detail::input_format_t::json, true, ignoreComments);
  if (read) return std::move(builder.Result());
  error = builder.Error();
  return Json(Json::value_t::discarded);
}
