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

// The handler of nlohmann's SAX reader that builds the document, as the library's own builder
// does, but appends the keys of an object instead of looking each one up.
class Builder {
 public:
  explicit Builder(bool allowExceptions) : _allowExceptions(allowExceptions) {}

  Json& Result() { return _root; }

  bool null() { return Place(nullptr); }
  bool boolean(bool value) { return Place(value); }
  bool number_integer(Json::number_integer_t value) { return Place(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return Place(value); }
  bool number_float(Json::number_float_t value, const std::string&) { return Place(value); }
  bool string(std::string& value) { return Place(std::move(value)); }
  bool binary(Json::binary_t& value) { return Place(Json::binary(std::move(value))); }
  bool start_object(std::size_t) { return Open(Json::object()); }
  bool start_array(std::size_t) { return Open(Json::array()); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool key(std::string& key) {
    _key = std::move(key);
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
    if (!_allowExceptions) return false;
    // The reader reports malformed texts as parse errors and numbers beyond a double as
    // out-of-range errors, which the library's own builder throws as they are.
    if (const auto* parse = dynamic_cast<const Json::parse_error*>(&error)) throw *parse;
    if (const auto* range = dynamic_cast<const Json::out_of_range*>(&error)) throw *range;
    return false;
  }

 private:
  struct Level {
    Json* value;
    std::unique_ptr<std::unordered_map<std::string, std::size_t>> keys;  // once not small
  };

  bool Open(Json value) {
    Json* placed = Put(std::move(value));
    _levels.push_back(Level{placed, nullptr});
    return true;
  }
  bool Close() {
    _levels.pop_back();
    return true;
  }
  bool Place(Json value) {
    Put(std::move(value));
    return true;
  }

  // Puts value where the reader stands: the document, the end of an array, or under the last
  // key read in an object.
  Json* Put(Json value) {
    if (_levels.empty()) {
      _root = std::move(value);
      return &_root;
    }
    Level& level = _levels.back();
    if (level.value->is_array()) {
      level.value->get_ref<Json::array_t&>().push_back(std::move(value));
      return &level.value->get_ref<Json::array_t&>().back();
    }
    Items& items = ItemsOf(*level.value);
    const std::size_t index = Find(level, items);
    if (index < items.size()) {
      items[index].second = std::move(value);
      return &items[index].second;
    }
    if (level.keys) level.keys->emplace(_key, items.size());
    items.emplace_back(std::move(_key), std::move(value));
    return &items.back().second;
  }

  // The place of the pending key among the keys of level, or items.size() when it is new.
  std::size_t Find(Level& level, const Items& items) {
    if (!level.keys && items.size() < kSmallObject) {
      for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].first == _key) return i;
      }
      return items.size();
    }
    if (!level.keys) {
      level.keys = std::make_unique<std::unordered_map<std::string, std::size_t>>();
      for (std::size_t i = 0; i < items.size(); ++i) level.keys->emplace(items[i].first, i);
    }
    auto found = level.keys->find(_key);
    return found == level.keys->end() ? items.size() : found->second;
  }

  bool _allowExceptions;
  Json _root;
  std::vector<Level> _levels;
  std::string _key;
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
  Builder builder(allowExceptions);
  const bool read =
      Json::sax_parse(text, &builder, nlohmann::detail::input_format_t::json, true, ignoreComments);
  return read ? std::move(builder.Result()) : Json(Json::value_t::discarded);
}
