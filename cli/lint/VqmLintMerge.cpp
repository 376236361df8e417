/*
 * Folds findings that agree in line, column, rule and message into one as they arrive, and puts
 * the result in a fixed order at the end. Three arrays run in parallel: the finding at position i
 * of _merged has its origins in _entries[i] and its reading bits in the _words words from _bits[i
 * * _words]. Add looks a finding up through _index, which holds positions rather than findings.
 * Take turns the bits back into situations, sorts by origin and empties the arrays and the index.
 */
#include "VqmLintMerge.h"

#include <algorithm>
#include <functional>
#include <map>
#include <numeric>
#include <set>

#include "VqmLinter.h"

VqmLintMerge::VqmLintMerge(std::vector<std::string> modes, std::vector<std::string> labels)
    : _modes(std::move(modes)),
      _labels(std::move(labels)),
      _words((_modes.size() * _labels.size() + 63) / 64),
      _index(16, Hash{this}, Same{this}) {
  // Readings are numbered label by label: with the modes static and vr and the labels "" and
  // "GPUVendors intel", "vr" is 1 and "static, GPUVendors intel" is 2. For 70 readings _words is
  // (70 + 63) / 64 = 2.
  for (const std::string& label : _labels) {
    for (const std::string& mode : _modes) {
      _readings.emplace(label.empty() ? mode : mode + ", " + label, _readings.size());
    }
  }
}

// Has to use no field that Same ignores, or equal findings could hash apart and both be kept.
std::size_t VqmLintMerge::Hash::operator()(std::size_t at) const {
  const VqmLintFinding& finding = merge->_merged[at];
  std::size_t hash = std::hash<std::string>()(finding.message);
  for (std::size_t part :
       {static_cast<std::size_t>(finding.line), static_cast<std::size_t>(finding.column),
        std::hash<std::string>()(finding.rule)}) {
    hash ^= part + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
  }
  return hash;
}

bool VqmLintMerge::Same::operator()(std::size_t a, std::size_t b) const {
  const VqmLintFinding& x = merge->_merged[a];
  const VqmLintFinding& y = merge->_merged[b];
  return x.line == y.line && x.column == y.column && x.rule == y.rule && x.message == y.message;
}

void VqmLintMerge::_Mark(std::size_t at, const VqmLintFinding& finding) {
  std::uint64_t* bits = _bits.data() + at * _words;
  // Sets the spare bits above the last reading too; _SituationsOf tests only the bits of known
  // readings.
  if (finding.situations.empty()) {
    std::fill(bits, bits + _words, ~std::uint64_t(0));
    return;
  }
  for (const VqmLintString& situation : finding.situations) {
    const auto reading = _readings.find(situation);
    if (reading != _readings.end())
      bits[reading->second / 64] |= std::uint64_t(1) << (reading->second % 64);
  }
}

void VqmLintMerge::Add(VqmLintFinding finding, std::size_t source, std::size_t index) {
  const Origin origin{source, index};
  // The index compares positions in _merged, so the finding must stand there before the lookup; a
  // duplicate is popped again at the end.
  _merged.push_back(std::move(finding));
  const std::size_t candidate = _merged.size() - 1;
  const auto found = _index.find(candidate);
  if (found == _index.end()) {
    _entries.push_back({origin, origin});
    _bits.resize(_bits.size() + _words, 0);
    _index.insert(candidate);
    _Mark(candidate, _merged.back());
    _merged.back().situations.clear();
    return;
  }
  const std::size_t at = *found;
  VqmLintFinding& kept = _merged[at];
  VqmLintFinding& added = _merged.back();
  Entry& entry = _entries[at];
  _Mark(at, added);
  // The text pass's finding of a cause has no notes; the reading's has its consequences.
  const bool notes = !added.notes.empty() && (kept.notes.empty() || origin < entry.notesOrigin);
  // Notes are chosen apart from the rest: a finding from (0, 0) without notes and its equal from
  // (1, 1) with some give origin (0, 0) and the notes of (1, 1), whichever comes first. They are
  // moved out before kept is overwritten.
  std::vector<VqmLintFinding::Note> keptNotes =
      notes ? std::move(added.notes) : std::move(kept.notes);
  if (origin < entry.origin) {
    kept = std::move(added);
    kept.situations.clear();
    entry.origin = origin;
  }
  kept.notes = std::move(keptNotes);
  if (notes) entry.notesOrigin = origin;
  _merged.pop_back();
}

std::vector<VqmLintString> VqmLintMerge::_SituationsOf(std::size_t at) {
  const std::uint64_t* bits = _bits.data() + at * _words;
  std::set<std::string> situations;
  bool all = true;
  for (const auto& [name, reading] : _readings) {
    const bool made = (bits[reading / 64] >> (reading % 64)) & 1;
    if (made) situations.insert(name);
    all = all && made;
  }
  std::vector<VqmLintString> shared;
  // Empty stands for every reading, as it does in _Mark.
  if (all) return shared;
  for (const std::string& situation : VqmLinter::Compact(situations, _modes, _labels)) {
    shared.emplace_back(situation);
  }
  return shared;
}

void VqmLintMerge::Reserve(std::size_t findings) {
  const std::size_t total = _entries.size() + findings;
  // One place more than total, for the candidate that Add pushes before it knows whether it is a
  // duplicate.
  _merged.reserve(total + 1);
  _entries.reserve(total);
  _bits.reserve(total * _words);
  _index.reserve(total);
}

std::vector<VqmLintFinding> VqmLintMerge::Take() {
  std::vector<std::size_t> order(_merged.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return _entries[a].origin < _entries[b].origin; });
  // Equal sets of situations share their compact form.
  std::map<std::vector<std::uint64_t>, std::vector<VqmLintString>> compact;
  // Must come before the reordering, since _bits stays in the order of arrival.
  for (std::size_t at = 0; at < _merged.size(); ++at) {
    const std::vector<std::uint64_t> bits(_bits.begin() + at * _words,
                                          _bits.begin() + (at + 1) * _words);
    auto [situations, made] = compact.try_emplace(bits);
    if (made) situations->second = _SituationsOf(at);
    _merged[at].situations = situations->second;
  }
  // Into their order in place, one cycle of the permutation after the other.
  for (std::size_t start = 0; start < order.size(); ++start) {
    if (order[start] == start) continue;
    VqmLintFinding held = std::move(_merged[start]);
    std::size_t at = start;
    // order[i] is the position whose finding belongs at i. For {2, 0, 1}, finding 0 is held, 2
    // moves to place 0, 1 moves to place 2 and the held one lands in place 1.
    while (order[at] != start) {
      const std::size_t from = order[at];
      _merged[at] = std::move(_merged[from]);
      order[at] = at;
      at = from;
    }
    _merged[at] = std::move(held);
    order[at] = at;
  }
  std::vector<VqmLintFinding> merged = std::move(_merged);
  _merged = {};
  _index = decltype(_index)(16, Hash{this}, Same{this});
  std::vector<Entry>().swap(_entries);
  std::vector<std::uint64_t>().swap(_bits);
  return merged;
}
