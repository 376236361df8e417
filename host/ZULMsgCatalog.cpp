#include "ZULMsgCatalog.h"

#include <sys/stat.h>

#include <clocale>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "ZULEnvironment.h"
#include "ZULNameIndex.h"

namespace {

// The texts of one catalog by key, found by the narrow form of a key without a copy in one
// lookup; the texts are host strings, whose copies share their bytes.
class Messages {
 public:
  using Entry = std::pair<ZULUnicodeString, ZULUnicodeString>;

  const Entry* Find(std::string_view key) const { return _index.Find(key); }
  void Set(const std::string& key, const std::string& text) {
    if (Entry* entry = _index.Find(key)) {
      entry->second = ZULUnicodeString(text);
      return;
    }
    _entries.emplace_back(ZULUnicodeString(key), ZULUnicodeString(text));
    _index.Add(&_entries.back());
  }

 private:
  std::deque<Entry> _entries;  // stays where it is as it grows, as the index needs
  ZULNameIndex<Entry> _index;
};

// Catalogs read so far, by name; a catalog without a file is kept as an empty one.
struct Cache {
  std::mutex mutex;
  std::map<std::string, std::unique_ptr<Messages>, std::less<>> catalogs;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

bool IsRegularFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsNeutralLocale(const char* name) {
  return !name || !*name || std::string(name) == "C" || std::string(name) == "POSIX";
}

// The messages locale: the process's, or, while that is the neutral one (the process never chose
// one), the locale that the environment names, taken as the C library would take it.
std::string MessagesLocale() {
  const char* name = std::setlocale(LC_MESSAGES, nullptr);
  if (!IsNeutralLocale(name)) return name;
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = ZULGetEnv(variable);
    if (value && *value) return IsNeutralLocale(value) ? std::string() : std::string(value);
  }
  return {};
}

// The language part of the messages locale ("de" for "de_DE.UTF-8"), or "" when there is none
// that can name a subfolder.
std::string MessagesLanguage() {
  const std::string locale = MessagesLocale();
  const std::string language = locale.substr(0, locale.find_first_of("_.@"));
  if (language == "C" || language == "POSIX" || language.find('/') != std::string::npos) return {};
  return language;
}

// The catalog file: in each directory of "ZULMsgCatalogPath", the language subfolder first.
std::string FindCatalogFile(const std::string& fileName) {
  const char* list = ZULGetEnv("ZULMsgCatalogPath");
  if (!list) return {};
  const std::string dirs = list;
  const std::string language = MessagesLanguage();
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const std::string dir = dirs.substr(start, end - start);
    start = end + 1;
    if (dir.empty()) continue;
    if (!language.empty() && IsRegularFile(dir + "/" + language + "/" + fileName)) {
      return dir + "/" + language + "/" + fileName;
    }
    if (IsRegularFile(dir + "/" + fileName)) return dir + "/" + fileName;
  }
  return {};
}

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Adds the "key = text" of line to messages; comments and malformed lines add nothing.
void ParseLine(const std::string& line, Messages& messages) {
  const std::string trimmed = Trim(line);
  if (trimmed.empty() || trimmed[0] == '#') return;
  const size_t equal = trimmed.find('=');
  if (equal == std::string::npos) return;
  const std::string key = Trim(trimmed.substr(0, equal));
  const std::string text = Trim(trimmed.substr(equal + 1));
  if (key.empty() || text.empty()) return;
  messages.Set(key, text);
}

std::unique_ptr<Messages> ReadCatalog(const std::string& name) {
  auto messages = std::make_unique<Messages>();
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
    return messages;
  }
  const std::string path = FindCatalogFile(name + ".msg");
  if (path.empty()) return messages;
  std::ifstream file(path, std::ios::binary);
  for (std::string line; std::getline(file, line);) ParseLine(line, *messages);
  return messages;
}

// The text of key in catalog, else defaultText; the key as the catalog holds it into heldKey
// when it holds it and heldKey is not null.
ZULUnicodeString Find(std::string_view catalog, std::string_view key,
                      const ZULUnicodeString& defaultText, ZULUnicodeString* heldKey) {
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  auto found = cache.catalogs.find(catalog);
  if (found == cache.catalogs.end()) {
    const std::string name(catalog);
    found = cache.catalogs.emplace(name, ReadCatalog(name)).first;
  }
  const Messages::Entry* message = found->second->Find(key);
  if (!message) return defaultText;
  if (heldKey) *heldKey = message->first;
  return message->second;
}

}  // namespace

ZULUnicodeString ZULMsgCatalog::BuildMessage(const ZULString& catalog, const ZULString& key,
                                             ZULUnicodeString* /*params*/, int /*nbParams*/,
                                             const ZULUnicodeString& defaultText,
                                             ZULString* /*unused*/) {
  return FindMessage(catalog.ToStdString(), key.ToStdString(), defaultText);
}

ZULUnicodeString ZULMsgCatalog::FindMessage(std::string_view catalog, std::string_view key,
                                            const ZULUnicodeString& defaultText) {
  return Find(catalog, key, defaultText, nullptr);
}

ZULUnicodeString ZULMsgCatalog::FindMessage(std::string_view catalog, std::string_view key,
                                            const ZULUnicodeString& defaultText,
                                            ZULUnicodeString& heldKey) {
  return Find(catalog, key, defaultText, &heldKey);
}

void ZULMsgCatalog::Reset() {
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  cache.catalogs.clear();
}
