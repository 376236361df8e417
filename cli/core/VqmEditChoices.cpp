/*
 * Converts the choices in VqmOptions to and from JSON and builds a worker's command line. Readers
 * maps each key to a function that checks the JSON value and writes one field; Read looks up the
 * document's keys there, fills a copy and assigns it back once every value was accepted. ToJson
 * writes the same keys, so a new choice has to be added in both places. WorkerArgs passes on
 * whatever ToArguments gives, which includes options that are not choices, such as the graphic
 * path.
 */
#include "VqmEditChoices.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <map>

#include "VqmRenderModes.h"

namespace {
using Json = VqmEditChoices::Json;

// An unset option becomes JSON null, the value of a default-constructed Json, so its key stays in
// the document.
Json OrNull(const std::optional<std::string>& text) { return text ? Json(*text) : Json(); }

template <typename T>
Json OrNull(const std::optional<T>& number) {
  return number ? Json(*number) : Json();
}

// A text without NUL characters, which no command-line argument can carry.
bool IsText(const Json& value) {
  return value.is_string() && value.get<std::string>().find('\0') == std::string::npos;
}

bool ReadText(const Json& value, std::string& text, std::string& error) {
  if (!IsText(value)) {
    error = "expected a text";
    return false;
  }
  text = value.get<std::string>();
  return true;
}

// null or "" clear the option.
bool ReadOptionalText(const Json& value, std::optional<std::string>& text, std::string& error) {
  std::string given;
  // The type is tested before get, because get<std::string> throws on a value that is no string. A
  // number such as 7 goes on to ReadText, which refuses it with "expected a text".
  if (value.is_null() || (value.is_string() && value.get<std::string>().empty())) {
    text.reset();
    return true;
  }
  if (!ReadText(value, given, error)) return false;
  text = given;
  return true;
}

// True when value is a whole number that T holds.
template <typename T>
bool FitsIn(const Json& value) {
  using Limits = std::numeric_limits<T>;
  // Unsigned values are compared as 64-bit numbers before any narrowing: for a 32-bit unsigned T,
  // 4294967295 fits and 4294967296 does not. Negative numbers take the signed path below, where -1
  // is under a minimum of 0. A fraction such as 2.5 is neither kind and is refused.
  if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= Limits::max();
  if (!value.is_number_integer()) return false;
  const auto number = value.get<std::int64_t>();
  // The casts need both limits of T to fit into std::int64_t, so T must not be std::uint64_t.
  return number >= static_cast<std::int64_t>(Limits::min()) &&
         number <= static_cast<std::int64_t>(Limits::max());
}

template <typename T>
bool ReadOptionalNumber(const Json& value, std::optional<T>& number, std::string& error) {
  if (value.is_null()) {
    number.reset();
    return true;
  }
  if (!FitsIn<T>(value)) {
    error = "expected null or a whole number from " +
            std::to_string(std::numeric_limits<T>::min()) + " to " +
            std::to_string(std::numeric_limits<T>::max());
    return false;
  }
  number = value.get<T>();
  return true;
}

// A list of non-empty texts; with pairs, each of the form NAME=VALUE with a name.
bool ReadList(const Json& value, bool pairs, std::vector<std::string>& list, std::string& error) {
  // The message is set first so that each early return carries it, and cleared on success. Items
  // are gathered apart, so a refused value leaves list as it was.
  error = pairs ? "expected a list of NAME=VALUE texts" : "expected a list of names";
  if (!value.is_array()) return false;
  std::vector<std::string> items;
  for (const Json& item : value) {
    if (!IsText(item)) return false;
    const std::string text = item.get<std::string>();
    // With pairs, "A=" passes as a name with an empty value, while "NOEQUALS" and "=1" do not.
    if (text.empty() || (pairs && (text.find('=') == std::string::npos || text[0] == '='))) {
      return false;
    }
    items.push_back(text);
  }
  list = items;
  error.clear();
  return true;
}

// True for a variable that the page may not set for a worker: those of the dynamic loader and of
// the C library's loading of code and data, and the paths that stay as given on the command line.
bool IsExcludedVariable(const std::string& name) {
  static const char* const kExcluded[] = {"GCONV_PATH", "GLIBC_TUNABLES", "LOCPATH",
                                          "ZULGraphicPath", "ZULMsgCatalogPath"};
  // Searching backwards from position 0 can match only there, so this is a prefix test:
  // "LD_PRELOAD" matches, "MY_LD_X" does not. The names in the table must match whole.
  if (name.rfind("LD_", 0) == 0) return true;
  for (const char* excluded : kExcluded) {
    if (name == excluded) return true;
  }
  return false;
}

// Environment pairs without an excluded variable.
bool ReadEnvironment(const Json& value, std::vector<std::string>& env, std::string& error) {
  std::vector<std::string> pairs;
  if (!ReadList(value, true, pairs, error)) return false;
  for (const std::string& pair : pairs) {
    // The first "=" ends the name, so "A=B=C" sets A to "B=C". ReadList has already made sure that
    // there is one and that the name is not empty.
    const std::string name = pair.substr(0, pair.find('='));
    if (IsExcludedVariable(name)) {
      error = name + " cannot be set here (the dynamic loader's variables and the paths are not " +
              "choices)";
      return false;
    }
  }
  env = pairs;
  return true;
}

bool ReadMode(const Json& value, std::string& mode, std::string& error) {
  std::string name;
  if (!ReadText(value, name, error)) return false;
  if (!VqmRenderModes::Find(name)) {
    error = VqmRenderModes::Unknown(name);
    return false;
  }
  mode = name;
  return true;
}

using Reader = std::function<bool(const Json&, VqmOptions&, std::string&)>;

const std::map<std::string, Reader>& Readers() {
  // Built on the first call and shared by later ones; the language has it initialised once even
  // when several threads call.
  static const std::map<std::string, Reader> readers = {
      {"mode", [](const Json& v, VqmOptions& o, std::string& e) { return ReadMode(v, o.mode, e); }},
      {"gpuName", [](const Json& v, VqmOptions& o,
                     std::string& e) { return ReadOptionalText(v, o.gpuName, e); }},
      {"gpuVendorId", [](const Json& v, VqmOptions& o,
                         std::string& e) { return ReadOptionalNumber(v, o.gpuVendorId, e); }},
      {"gpuVendorName", [](const Json& v, VqmOptions& o,
                           std::string& e) { return ReadOptionalText(v, o.gpuVendorName, e); }},
      {"app", [](const Json& v, VqmOptions& o, std::string& e) { return ReadText(v, o.app, e); }},
      {"env",
       [](const Json& v, VqmOptions& o, std::string& e) { return ReadEnvironment(v, o.env, e); }},
      {"features", [](const Json& v, VqmOptions& o,
                      std::string& e) { return ReadList(v, false, o.features, e); }},
      {"algos",
       [](const Json& v, VqmOptions& o, std::string& e) { return ReadList(v, false, o.algos, e); }},
      {"managerVersion", [](const Json& v, VqmOptions& o,
                            std::string& e) { return ReadOptionalNumber(v, o.managerVersion, e); }},
      {"locale", [](const Json& v, VqmOptions& o,
                    std::string& e) { return ReadOptionalText(v, o.locale, e); }},
  };
  return readers;
}

}  // namespace

VqmEditChoices::Json VqmEditChoices::ToJson(const VqmOptions& options) {
  return {{"mode", options.mode},
          {"gpuName", OrNull(options.gpuName)},
          {"gpuVendorId", OrNull(options.gpuVendorId)},
          {"gpuVendorName", OrNull(options.gpuVendorName)},
          {"app", options.app},
          {"env", options.env},
          {"features", options.features},
          {"algos", options.algos},
          {"managerVersion", OrNull(options.managerVersion)},
          {"locale", OrNull(options.locale)}};
}

int VqmEditChoices::Read(const Json& document, VqmOptions& options, std::string& error) {
  if (!document.is_object()) {
    error = "the choices must be a JSON object";
    return 1;
  }
  // The readers write into this copy, so a bad value after a good one, such as mode "vr" and then
  // gpuName 7, changes nothing in options.
  VqmOptions chosen = options;
  for (const auto& item : document.items()) {
    auto reader = Readers().find(item.key());
    if (reader == Readers().end()) {
      error = "unknown choice \"" + item.key() + "\"";
      return 1;
    }
    std::string problem;
    if (!reader->second(item.value(), chosen, problem)) {
      error = item.key() + ": " + problem;
      return 1;
    }
  }
  options = chosen;
  return 0;
}

std::vector<std::string> VqmEditChoices::WorkerArgs(const VqmOptions& options,
                                                    const std::string& command) {
  std::vector<std::string> args = {command, "--worker"};
  const std::vector<std::string> given = options.ToArguments();
  args.insert(args.end(), given.begin(), given.end());
  return args;
}
