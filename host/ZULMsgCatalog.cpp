#include "ZULMsgCatalog.h"

#include <sys/stat.h>

#include <clocale>
#include <fstream>
#include <map>
#include <mutex>
#include <string>

#include "ZULEnvironment.h"

namespace {

// Found by the narrow form of a key without a copy; the texts are host strings, whose copies
// share their bytes.
using Messages = std::map<std::string, ZULUnicodeString, std::less<>>;

// Catalogs read so far, by name; a catalog without a file is kept as an empty one.
struct Cache {
  std::mutex mutex;
  std::map<std::string, Messages, std::less<>> catalogs;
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
  messages[key] = ZULUnicodeString(text);
}

Messages ReadCatalog(const std::string& name) {
  Messages messages;
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
    return messages;
  }
  const std::string path = FindCatalogFile(name + ".msg");
  if (path.empty()) return messages;
  std::ifstream file(path, std::ios::binary);
  for (std::string line; std::getline(file, line);) ParseLine(line, messages);
  return messages;
}

}  // namespace

ZULUnicodeString ZULMsgCatalog::BuildMessage(const ZULString& catalog, const ZULString& key,
                                             ZULUnicodeString* /*params*/, int /*nbParams*/,
                                             const ZULUnicodeString& defaultText,
                                             ZULString* /*unused*/) {
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  auto found = cache.catalogs.find(catalog.ToStdString());
  if (found == cache.catalogs.end()) {
    found = cache.catalogs.emplace(catalog.ToStdString(), ReadCatalog(catalog.ToStdString())).first;
  }
  auto message = found->second.find(key.ToStdString());
  return message == found->second.end() ? defaultText : message->second;
}

void ZULMsgCatalog::Reset() {
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  cache.catalogs.clear();
}
