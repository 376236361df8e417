#include "VqmNameIndex.h"

#include <algorithm>
#include <cctype>

namespace {
// As VqmSuggestions::Closest: an empty or a longer text is no typo of a name and is not compared.
constexpr std::size_t kLongest = 200;

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
}  // namespace

// One question: the given name in lower case, a row of edit distances per depth of the trie
// (the distances from the name so far to each prefix of the given one), and the best so far.
struct VqmNameIndex::Walk {
  const VqmNameIndex& index;
  std::string given;
  std::vector<std::vector<std::size_t>> rows;
  std::vector<char> path;
  std::size_t bestDistance;
  std::int32_t best = -1;

  void Visit(std::uint32_t node, std::size_t depth) {
    const std::vector<std::size_t>& row = rows[depth];
    const Node& here = index._nodes[node];
    if (here.name >= 0 && depth > 0) Consider(row.back(), here.name);
    // The distances of every longer name are at least the smallest of this row, or of the row
    // before plus one (a swap of neighbours reaches back two rows).
    std::size_t bound = *std::min_element(row.begin(), row.end());
    if (depth > 0)
      bound =
          std::min(bound, *std::min_element(rows[depth - 1].begin(), rows[depth - 1].end()) + 1);
    if (bound > bestDistance) return;
    if (rows.size() <= depth + 1) rows.emplace_back(given.size() + 1);
    if (path.size() <= depth) path.resize(depth + 1);
    for (std::uint32_t child = here.child; child != 0; child = index._nodes[child].sibling) {
      const char letter = index._nodes[child].letter;
      path[depth] = letter;
      Fill(depth + 1, letter);
      Visit(child, depth + 1);
    }
  }

  // The row of depth for the name so far ending in letter (VqmSuggestions::Distance's steps).
  void Fill(std::size_t depth, char letter) {
    std::vector<std::size_t>& row = rows[depth];
    const std::vector<std::size_t>& above = rows[depth - 1];
    row[0] = depth;
    for (std::size_t j = 1; j <= given.size(); ++j) {
      const std::size_t cost = given[j - 1] == letter ? 0 : 1;
      row[j] = std::min({above[j] + 1, row[j - 1] + 1, above[j - 1] + cost});
      if (depth > 1 && j > 1 && given[j - 2] == letter && given[j - 1] == path[depth - 2]) {
        row[j] = std::min(row[j], rows[depth - 2][j - 2] + 1);
      }
    }
  }

  void Consider(std::size_t distance, std::int32_t name) {
    if (distance < bestDistance || (distance == bestDistance && (best < 0 || name < best))) {
      bestDistance = distance;
      best = name;
    }
  }
};

VqmNameIndex::VqmNameIndex() : _nodes(1) {}

std::uint32_t VqmNameIndex::_Child(std::uint32_t node, char letter) const {
  for (std::uint32_t child = _nodes[node].child; child != 0; child = _nodes[child].sibling) {
    if (_nodes[child].letter == letter) return child;
  }
  return 0;
}

void VqmNameIndex::Add(const std::string& name) {
  const auto number = static_cast<std::int32_t>(_names.size());
  _names.push_back(name);
  if (name.size() > kLongest) return;
  std::uint32_t node = 0;
  for (char c : name) {
    const char letter = Lower(c);
    std::uint32_t child = _Child(node, letter);
    if (child == 0) {
      child = static_cast<std::uint32_t>(_nodes.size());
      Node made;
      made.letter = letter;
      made.sibling = _nodes[node].child;
      _nodes.push_back(made);
      _nodes[node].child = child;
    }
    node = child;
  }
  if (_nodes[node].name < 0) _nodes[node].name = number;
}

std::string VqmNameIndex::Closest(const std::string& given) const {
  if (given.empty() || given.size() > kLongest) return "";
  Walk walk{*this, {}, {}, {}, std::max<std::size_t>(1, given.size() / 3)};
  for (char c : given) walk.given += Lower(c);
  // A name that differs only by case.
  std::uint32_t node = 0;
  bool found = true;
  for (std::size_t i = 0; i < walk.given.size() && found; ++i) {
    node = _Child(node, walk.given[i]);
    found = node != 0;
  }
  if (found && _nodes[node].name >= 0) return _names[static_cast<std::size_t>(_nodes[node].name)];
  walk.rows.emplace_back(walk.given.size() + 1);
  for (std::size_t j = 0; j <= walk.given.size(); ++j) walk.rows[0][j] = j;
  walk.Visit(0, 0);
  return walk.best < 0 ? "" : _names[static_cast<std::size_t>(walk.best)];
}
