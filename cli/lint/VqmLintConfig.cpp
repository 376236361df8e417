/*
 * Turns option lists or a JSON text into a choice of rules and severities, and filters findings by
 * it. Both ways of input check rule names through _AddRule, so a misspelt rule is refused alike in
 * either. For joins the steps: it finds the nearest file, reads and parses it, then lays the
 * command line over the result. An unset _select or _ignore means "not given", which differs from
 * an empty set, and _Override depends on that difference. A failed parse can leave config partly
 * filled, so the returned status decides whether it may be used.
 */
#include "VqmLintConfig.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "VqmExitStatus.h"
#include "VqmFormat.h"
#include "VqmInputFile.h"
#include "VqmJson.h"
#include "VqmLintRules.h"
#include "VqmSuggestions.h"

namespace {
using Json = VqmJson::Json;

}  // namespace

int VqmLintConfig::FromArguments(const std::vector<std::string>& select,
                                 const std::vector<std::string>& ignore,
                                 const std::vector<std::string>& severity, VqmLintConfig& config,
                                 std::string& error) {
  config = VqmLintConfig();
  const auto rules = [&error](const std::vector<std::string>& names, const char* option,
                              std::optional<std::set<std::string>>& into) {
    // An empty list leaves the optional unset, so _Override keeps the file's list. An emplaced
    // empty set would replace it, and for select would report nothing but "unreadable".
    if (names.empty()) return true;
    into.emplace();
    for (const std::string& name : names) {
      if (!_AddRule(name, *into, error)) {
        error = std::string(option) + ": " + error;
        return false;
      }
    }
    return true;
  };
  if (!rules(select, "--select", config._select) || !rules(ignore, "--ignore", config._ignore)) {
    return VqmExitStatus::kUnusable;
  }
  for (const std::string& entry : severity) {
    // The split is at the first '=': "boolean=error=x" gives the level "error=x", which
    // _SetSeverity refuses.
    const std::size_t equals = entry.find('=');
    if (equals == std::string::npos) {
      error = "--severity: " + VqmFormat::Quoted(entry) + " is not RULE=error or RULE=warning";
      return VqmExitStatus::kUnusable;
    }
    if (!config._SetSeverity(entry.substr(0, equals), entry.substr(equals + 1), error)) {
      error = "--severity: " + error;
      return VqmExitStatus::kUnusable;
    }
  }
  return 0;
}

int VqmLintConfig::FromText(const std::string& text, VqmLintConfig& config, std::string& error) {
  config = VqmLintConfig();
  std::string problem;
  const Json document = VqmJson::Parse(text, problem);
  if (document.is_discarded()) {
    error = "malformed JSON: " + problem;
    return VqmExitStatus::kUnusable;
  }
  if (!document.is_object()) {
    error = "the document must be an object";
    return VqmExitStatus::kUnusable;
  }
  for (const auto& item : document.items()) {
    const std::string& key = item.key();
    const Json& value = item.value();
    if (key == "select" || key == "ignore") {
      auto& rules = key == "select" ? config._select : config._ignore;
      // Emplaced before the names are read, so "select": [] counts as given and leaves just
      // "unreadable" reported, unlike an empty list from the command line.
      rules.emplace();
      // Checked before the loop below, because get<std::string>() throws on a value that is not a
      // string.
      const bool names =
          value.is_array() &&
          std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_string(); });
      if (!names) {
        error = VqmFormat::Quoted(key) + " must be an array of rule names";
        return VqmExitStatus::kUnusable;
      }
      for (const Json& name : value) {
        if (!_AddRule(name.get<std::string>(), *rules, error)) {
          error = VqmFormat::Quoted(key) + ": " + error;
          return VqmExitStatus::kUnusable;
        }
      }
    } else if (key == "severity") {
      if (!value.is_object()) {
        error = "\"severity\" must be an object of rule names and \"error\" or \"warning\"";
        return VqmExitStatus::kUnusable;
      }
      for (const auto& level : value.items()) {
        // A level of another kind is kept as its JSON text, so that _SetSeverity refuses it with a
        // message showing it: 2 becomes "2".
        const std::string text =
            level.value().is_string() ? level.value().get<std::string>() : level.value().dump();
        if (!config._SetSeverity(level.key(), text, error)) {
          error = "\"severity\": " + error;
          return VqmExitStatus::kUnusable;
        }
      }
    } else {
      error = "unknown key " + VqmFormat::Quoted(key) + " (known: select, ignore, severity)";
      return VqmExitStatus::kUnusable;
    }
  }
  return 0;
}

std::string VqmLintConfig::FindFile(const std::string& document) {
  namespace fs = std::filesystem;
  std::error_code failure;
  // Resolving ".." first makes parent_path climb real levels: "/a/b/../c" becomes "/a/c", whose
  // parent is "/a".
  fs::path folder = fs::absolute(fs::path(document).parent_path(), failure).lexically_normal();
  if (failure) return "";
  for (;;) {
    const fs::path candidate = folder / kFileName;
    // symlink_status does not follow links, so a dangling link or a folder of this name also
    // counts as found. For then fails on it instead of silently using a file higher up.
    if (fs::exists(fs::symlink_status(candidate, failure))) return candidate.string();
    const fs::path parent = folder.parent_path();
    // Tested after the candidate, so a file beside ".git" is still found. The filesystem root is
    // its own parent, which ends the loop there.
    if (fs::exists(fs::symlink_status(folder / ".git", failure)) || parent == folder ||
        parent.empty()) {
      return "";
    }
    folder = parent;
  }
}

int VqmLintConfig::For(const std::string& document, const VqmLintConfig& commandLine,
                       VqmLintConfig& config, std::string& error) {
  config = VqmLintConfig();
  const std::string path = FindFile(document);
  if (!path.empty()) {
    std::string text;
    std::string problem;
    // Status 1 gets the prefix below; for other failures the problem is reported as Read worded
    // it.
    const int read = VqmInputFile::Read(path, kMaxSize, text, problem);
    if (read == 1) problem = "cannot be read: " + problem;
    if (read != 0 || FromText(text, config, problem) != 0) {
      error = "configuration " + path + ": " + problem;
      return VqmExitStatus::kUnusable;
    }
    // Set after FromText, which resets the whole configuration and would clear the path.
    config._path = path;
  }
  config._Override(commandLine);
  return 0;
}

bool VqmLintConfig::Reports(const std::string& rule) const {
  if (rule == "unreadable") return true;
  // Being ignored wins over being selected when a rule is in both sets.
  return (!_select || _select->count(rule) != 0) && (!_ignore || _ignore->count(rule) == 0);
}

void VqmLintConfig::Apply(std::vector<VqmLintFinding>& findings) const {
  findings.erase(std::remove_if(findings.begin(), findings.end(),
                                [this](const VqmLintFinding& f) { return !Reports(f.rule); }),
                 findings.end());
  if (_severity.empty()) return;
  for (VqmLintFinding& finding : findings) {
    const auto level = _severity.find(finding.rule);
    if (level != _severity.end()) finding.severity = level->second;
  }
}

// The order matters: select first takes its rules out of the file's ignore list, then a given
// ignore replaces that list whole. A rule both selected and ignored on the command line therefore
// stays ignored. With "range-order" ignored by the file and selected by the command line, the
// erase empties _ignore and the rule is reported.
void VqmLintConfig::_Override(const VqmLintConfig& other) {
  if (other._select) {
    _select = other._select;
    if (_ignore) {
      for (const std::string& rule : *other._select) _ignore->erase(rule);
    }
  }
  if (other._ignore) _ignore = other._ignore;
  for (const auto& [rule, level] : other._severity) _severity[rule] = level;
}

bool VqmLintConfig::_AddRule(const std::string& name, std::set<std::string>& rules,
                             std::string& error) {
  if (!VqmLintRules::Find(name)) {
    std::vector<std::string> names;
    // The known names are gathered just for the suggestion in the error; rules stays unchanged on
    // this path.
    for (const VqmLintRules::Rule& rule : VqmLintRules::kRules) names.emplace_back(rule.name);
    error = VqmSuggestions::Unknown("rule", name, names);
    return false;
  }
  rules.insert(name);
  return true;
}

bool VqmLintConfig::_SetSeverity(const std::string& rule, const std::string& level,
                                 std::string& error) {
  // A throwaway set: _AddRule is called here just to check the name. When a rule is given twice,
  // the later level wins.
  std::set<std::string> named;
  if (!_AddRule(rule, named, error)) return false;
  if (level != "error" && level != "warning") {
    error = VqmFormat::Quoted(rule) + ": the severity " + VqmFormat::Quoted(level) +
            " is neither error nor warning";
    return false;
  }
  _severity[rule] = level;
  return true;
}
