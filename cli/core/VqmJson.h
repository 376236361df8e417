// VqmJson: builds and reads the vqm tool's insertion-ordered JSON documents in time linear in
// their size. An insertion-ordered object finds a key by a linear search, so filling an object of
// n keys with operator[] (or parsing one with Json::parse) takes n² / 2 key comparisons: minutes
// for the presets of 100,000 parameters. Append adds a key known to be new without that search;
// Parse reads a document by appending each key and searches only among the keys of an object
// already read for duplicates, through a hash table once the object is no longer small.
// Every document read from outside (settings files, language-server messages, edit requests)
// comes through Parse, which refuses one nested deeper than kMaxDepth levels: what nlohmann's
// library does with a value (copy, compare, write) recurses once per level, and a deeper document
// would overflow the stack. Parse itself recurses nowhere. A long string (a language-server
// message holds a whole document) is decoded apart from nlohmann's reader, at a few instructions
// a byte instead of about 70; the result and the errors are the reader's.
// Used by every command and the edit worker and server. Stateless; safe from any thread.
#ifndef VQM_JSON_H
#define VQM_JSON_H

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

class VqmJson {
 public:
  using Json = nlohmann::ordered_json;

  // The deepest nesting of arrays and objects that Parse takes.
  static constexpr std::size_t kMaxDepth = 512;

  // Appends key with value to object (made an object when null). REQUIRES: object does not hold
  // key.
  static void Append(Json& object, std::string key, Json value);
  // Makes room in object (made an object when null) for room keys: an object that grows copies
  // its keys and values, nested ones included, each time it has to move them.
  static void Reserve(Json& object, std::size_t room);
  // Reads text as Json::parse(text, nullptr, allowExceptions, ignoreComments) does, with the
  // same result (a later duplicate key replaces the value, the key keeps its first place), the
  // same errors and, without exceptions, a discarded value for a malformed text. A document
  // nested deeper than kMaxDepth is malformed: a parse error that says so.
  static Json Parse(const std::string& text, bool allowExceptions = false,
                    bool ignoreComments = false);
  // Reads text as Parse does without exceptions; for a malformed text, error says why (the
  // parser's message without its "[json.exception...]" prefix).
  static Json Parse(const std::string& text, std::string& error);

 private:
  static Json Read(const std::string& text, bool allowExceptions, bool ignoreComments,
                   std::string& error);
};

#endif
