#include "VqmJson.h"

#include <cstddef>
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

// The handler of nlohmann's SAX reader that builds the document, as the library's own builder
// does, but appends the keys of an object instead of looking each one up. An open array or
// object is built on a stack of its own and placed into its parent only when it is complete:
// the keys of an object are gathered in a list whose growth moves them (an object's own list
// copies its keys and values, nested ones included, each time it grows), and the object is made
// at its end with room for exactly its keys. Nothing recurses per level, and no level past
// VqmJson::kMaxDepth is opened.
class Builder {
 public:
  explicit Builder(bool allowExceptions) : _allowExceptions(allowExceptions) {}

  Json& Result() { return _root; }
  const std::string& Error() const { return _error; }

  bool null() { return Place(nullptr); }
  bool boolean(bool value) { return Place(value); }
  bool number_integer(Json::number_integer_t value) { return Place(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return Place(value); }
  bool number_float(Json::number_float_t value, const std::string&) { return Place(value); }
  bool string(std::string& value) { return Place(std::move(value)); }
  bool binary(Json::binary_t& value) { return Place(Json::binary(std::move(value))); }
  bool start_object(std::size_t) { return Open(false); }
  bool start_array(std::size_t) { return Open(true); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool key(std::string& key) {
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

  bool _allowExceptions;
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
  Builder builder(allowExceptions);
  const bool read =
      Json::sax_parse(text, &builder, nlohmann::detail::input_format_t::json, true, ignoreComments);
  if (read) return std::move(builder.Result());
  error = builder.Error();
  return Json(Json::value_t::discarded);
}
