/*
 * Turns the condition texts of each need into concrete options that satisfy them, and merges needs
 * that come to the same result. For every need, Of feeds a fresh Demand its texts one by one;
 * Demand only accumulates them, and Meet picks values once all are known, because a later text can
 * narrow or rule out what an earlier one allows. Meet writes the options and the label side by
 * side, and Of uses that label as the key for merging. GPUEntries and ReadEnvVar take the list and
 * variable texts apart for Demand.
 */
#include "VqmLintSituations.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "VisQualityElementTable.h"
#include "VisQualityServices.h"
#include "VqmFormat.h"
#include "ZULListValZULUnicodeString.h"
#include "ZULUnicodeString.h"

namespace {

// What a need asks of the situation, gathered from its condition texts; why says what cannot
// hold together ("" while all can).
class Demand {
 public:
  // Adds one condition to the demand. A name it does not handle, such as "RenderMode", leaves the
  // demand as it was.
  void Take(const std::string& name, const std::string& text);
  // Sets up setup to meet the demand: true; false with why (empty when a text of its own
  // cannot hold, which the checks of that text report).
  bool Meet(VqmLintSituations::Setup& setup, std::string& why) const;

 private:
  void _TakeEnvVar(const std::string& text);
  void _TakeSupport(const std::string& name, const std::string& text);
  bool _MeetDevice(VqmLintSituations::Setup& setup, std::string& why) const;
  bool _MeetVendor(VqmLintSituations::Setup& setup, std::string& why) const;
  void _Label(VqmLintSituations::Setup& setup, const std::string& part) const;

  std::vector<std::string> _gpus;
  std::vector<std::string> _vendors;
  // Variables that must be set (to a value, or to any: "1"), and those that must not.
  std::map<std::string, std::set<std::string>> _set;
  std::set<std::string> _unset;
  // For "MandatoryFeature" and "MandatoryAlgo": the names that must be supported, and not.
  std::map<std::string, std::set<std::string>> _supported;
  // Used only to detect a clash with _supported: an unsupported name adds nothing to the options
  // or the label.
  std::map<std::string, std::set<std::string>> _unsupported;
  std::optional<int> _min;
  std::optional<int> _max;
  std::string _why;
};

// Whether every list holds entry. The comparison is exact against lower-case entries, so entry
// must be in lower case too. With no lists the answer is true, which is why the callers return
// early when theirs are empty.
bool Lists(const std::vector<std::string>& lists, const std::string& entry) {
  return std::all_of(lists.begin(), lists.end(), [&](const std::string& list) {
    const std::vector<std::string> entries = VqmLintSituations::GPUEntries(list);
    return std::find(entries.begin(), entries.end(), entry) != entries.end();
  });
}

std::string Listed(const std::vector<std::string>& texts) {
  std::string listed;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    listed += (i == 0 ? "" : i + 1 == texts.size() ? " and " : ", ") + VqmFormat::Quoted(texts[i]);
  }
  return listed;
}

void Demand::Take(const std::string& name, const std::string& text) {
  if (name == "GPUs") {
    _gpus.push_back(text);
  } else if (name == "GPUVendors") {
    _vendors.push_back(text);
  } else if (name == "EnvVar") {
    _TakeEnvVar(text);
  } else if (name == "MandatoryFeature" || name == "MandatoryAlgo") {
    _TakeSupport(name, text);
  } else if (name == "UVTMinVersion" || name == "UVTMaxVersion") {
    int bound = 0;
    if (!ZULUnicodeString(text).ConvertToNum(&bound, "%d")) return;
    std::optional<int>& kept = name == "UVTMinVersion" ? _min : _max;
    // Nested sections must all hold, so the tightest bound wins: minimums 3 and 5 keep 5, maximums
    // 9 and 7 keep 7.
    const bool tighter = !kept || (name == "UVTMinVersion" ? bound > *kept : bound < *kept);
    if (tighter) kept = bound;
  }
}

void Demand::_TakeEnvVar(const std::string& text) {
  using Test = VqmLintSituations::EnvTest;
  const Test test = VqmLintSituations::ReadEnvVar(text);
  if (test.name.empty() && test.form == Test::FormSet) return;
  if (test.form == Test::FormUnset) {
    _unset.insert(test.name);
  } else if (test.form == Test::FormEqual) {
    _set[test.name].insert(test.value);
  } else if (test.form == Test::FormSet) {
    // Creates an entry with no value, so that Meet knows the variable must be set but may choose
    // to what. An entry that already has values keeps them.
    _set[test.name];
  }
  // Not set at all meets "NAME!=VALUE".
}

void Demand::_TakeSupport(const std::string& name, const std::string& text) {
  ZULListValZULUnicodeString entries;
  VisQualityServices::ComputeListFromString(entries, text, ';');
  for (const ZULUnicodeString& entry : entries) {
    const std::string e = entry.ToStdString();
    if (e.empty()) continue;
    if (e[0] == '!') {
      _unsupported[name].insert(e.substr(1));
    } else {
      _supported[name].insert(e);
    }
  }
}

bool Demand::Meet(VqmLintSituations::Setup& setup, std::string& why) const {
  if (!_MeetDevice(setup, why) || !_MeetVendor(setup, why)) return false;
  for (const auto& [variable, values] : _set) {
    // A text such as "=1" gives an empty name. It fails with why left empty, so Of drops the need
    // without a contradiction.
    if (variable.empty()) return false;
    if (values.size() > 1 || _unset.count(variable)) {
      why = VqmFormat::Quoted("EnvVar") + " asks for " + VqmFormat::Quoted(variable) + " both " +
            (values.size() > 1 ? "set to " + Listed({values.begin(), values.end()})
                               : "set and not set");
      return false;
    }
    // "A" together with "A=2" leaves the one value 2, which meets both; "A" alone gets 1.
    const std::string value = values.empty() ? "1" : *values.begin();
    setup.options.env.push_back(variable + "=" + value);
    _Label(setup, "EnvVar " + variable + "=" + value);
  }
  for (const auto& [name, names] : _supported) {
    for (const std::string& entry : names) {
      const auto unsupported = _unsupported.find(name);
      if (unsupported != _unsupported.end() && unsupported->second.count(entry)) {
        why = VqmFormat::Quoted(name) + " asks for " + VqmFormat::Quoted(entry) +
              " both supported and not";
        return false;
      }
      (name == "MandatoryFeature" ? setup.options.features : setup.options.algos).push_back(entry);
      _Label(setup, name + " " + entry);
    }
  }
  // Equal bounds pass, since that one version meets both.
  if (_min && _max && *_min > *_max) {
    why = "no manager version is at least " + std::to_string(*_min) + " and at most " +
          std::to_string(*_max);
    return false;
  }
  if (_min || _max) {
    // Either end of the range would do; the minimum is preferred, so 3 to 5 gives 3, and a maximum
    // alone gives itself.
    setup.options.managerVersion = _min ? *_min : *_max;
    _Label(setup, "manager version " + std::to_string(*setup.options.managerVersion));
  }
  return true;
}

bool Demand::_MeetDevice(VqmLintSituations::Setup& setup, std::string& why) const {
  if (_gpus.empty()) return true;
  // A device common to all lists must be in the first, so only its entries are tried, in order:
  // "a,b" and "b,c" reject a and settle on b.
  for (const std::string& device : VqmLintSituations::GPUEntries(_gpus.front())) {
    if (device.empty() || !Lists(_gpus, device)) continue;
    setup.options.gpuName = device;
    _Label(setup, "GPUs " + device);
    return true;
  }
  if (_gpus.size() > 1) why = "the GPUs lists " + Listed(_gpus) + " name no device in common";
  return false;
}

bool Demand::_MeetVendor(VqmLintSituations::Setup& setup, std::string& why) const {
  if (_vendors.empty()) return true;
  // Candidates come from the table of known vendors rather than from the lists, because the
  // options need an id. The first match in table order wins, whatever the order in the lists.
  for (const auto& vendor : VisQualityElementTable::kVendorWords) {
    if (!Lists(_vendors, std::string(vendor.word))) continue;
    setup.options.gpuVendorId = vendor.id;
    _Label(setup, "GPUVendors " + std::string(vendor.word));
    return true;
  }
  // The lists contradict each other only if each names some known vendor. When one of them names
  // none, that text fails by itself and why stays empty.
  const bool each = std::all_of(_vendors.begin(), _vendors.end(), [](const std::string& list) {
    return std::any_of(std::begin(VisQualityElementTable::kVendorWords),
                       std::end(VisQualityElementTable::kVendorWords),
                       [&](const auto& vendor) { return Lists({list}, std::string(vendor.word)); });
  });
  if (each) why = "the GPUVendors lists " + Listed(_vendors) + " name no vendor in common";
  return false;
}

// Each part of the label stands for one option that was set. Meet adds the parts in a fixed order,
// with variables and names sorted by their containers, so the order of the conditions in a
// document does not change the label.
void Demand::_Label(VqmLintSituations::Setup& setup, const std::string& part) const {
  setup.label += (setup.label.empty() ? "" : ", ") + part;
}
}  // namespace

std::vector<VqmLintSituations::Setup> VqmLintSituations::Of(
    const VqmOptions& options, const std::vector<Need>& needs,
    std::vector<Contradiction>& contradictions) {
  Setup baseline{"baseline", options, {}};
  baseline.options.gpuName = "No device";
  baseline.options.gpuVendorId = 0;
  std::vector<Setup> setups = {baseline};
  std::map<std::string, std::size_t> labels = {{baseline.label, 0}};
  for (const Need& need : needs) {
    Demand demand;
    for (const auto& [name, text] : need.conditions) demand.Take(name, text);
    // Starts from the baseline's options, so a need without a device or vendor condition keeps the
    // baseline's. A failed Meet may leave this copy half filled, which is harmless as it is
    // discarded.
    Setup setup{"", baseline.options, {}};
    std::string why;
    if (!demand.Meet(setup, why)) {
      if (!why.empty()) contradictions.push_back({need, why});
      continue;
    }
    // Needs that set nothing up, for instance only "!NAME" or "NAME!=VALUE", are met by the
    // baseline and add their places to it.
    if (setup.label.empty()) setup.label = baseline.label;
    // The index is that of the setup about to be appended. If the label is already known, emplace
    // changes nothing and returns the earlier index, so the place below goes to the existing
    // setup.
    const auto found = labels.emplace(setup.label, setups.size());
    if (found.second) setups.push_back(setup);
    setups[found.first->second].places.emplace_back(need.line, need.column);
  }
  return setups;
}

std::vector<std::string> VqmLintSituations::GPUEntries(const std::string& text) {
  ZULUnicodeString list(text);
  list.Strip();
  list.ToLower();
  ZULListValZULUnicodeString entries;
  VisQualityServices::ComputeListFromString(entries, list, ',');
  std::vector<std::string> result;
  for (const ZULUnicodeString& entry : entries) result.push_back(entry.ToStdString());
  return result;
}

VqmLintSituations::EnvTest VqmLintSituations::ReadEnvVar(const std::string& text) {
  ZULUnicodeString stripped(text);
  stripped.Strip();
  const std::string t = stripped.ToStdString();
  // A leading "!" decides before any "=" is looked for: "!A=1" is the unset test of a variable
  // named "A=1".
  if (!t.empty() && t[0] == '!') return {EnvTest::FormUnset, t.substr(1), ""};
  for (std::size_t i = 0; i < t.size();) {
    // The first "=" ends the name and the rest is the value, even if it holds more of them:
    // "A=B=C" gives A and "B=C".
    if (t[i] == '=') return {EnvTest::FormEqual, t.substr(0, i), t.substr(i + 1)};
    if (t[i] != '!') {
      ++i;
    } else if (i + 1 < t.size() && t[i + 1] == '=') {
      return {EnvTest::FormNotEqual, t.substr(0, i), t.substr(i + 2)};
    } else {
      // Steps over the "!" and the character after it, which is known not to be "=", so a "!"
      // inside a name stays part of it: "A!B=1" tests "A!B" for 1.
      i += 2;
    }
  }
  return {EnvTest::FormSet, t, ""};
}
