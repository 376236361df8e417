// VqmLintMerge: the findings of "vqm lint" merged as they come (VqmLinter): a finding that says
// the same of the same place (line, column, rule and message) as one before is kept once, with
// the situations of both united. Each reading's findings are added as its worker sends them,
// so no reading's findings are held beside the merged ones; the situations are one bit per
// reading until they are taken.
//
// The merged findings come out in the order of their first source and place in it (the text
// pass before the readings, the readings in their order), whatever order the sources came in;
// a finding keeps the notes of the first of its sources that has some. Not thread-safe.
#ifndef VQM_LINT_MERGE_H
#define VQM_LINT_MERGE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "VqmLintFinding.h"
#include "VqmLintString.h"

class VqmLintMerge {
 public:
  // The readings are every pair of modes and labels ("MODE, LABEL", or "MODE" for the label
  // ""), as the readings name them in a finding's situations.
  VqmLintMerge(std::vector<std::string> modes, std::vector<std::string> labels);
  VqmLintMerge(const VqmLintMerge&) = delete;
  VqmLintMerge& operator=(const VqmLintMerge&) = delete;

  // Adds finding, the index-th of source (sources and indices count from 0 in the order wanted
  // out). A finding without situations is made in every reading.
  void Add(VqmLintFinding finding, std::size_t source, std::size_t index);

  // Makes room for findings more merged findings than there are, so that adding a reading's
  // findings holds no more than they and the merged ones.
  void Reserve(std::size_t findings);

  // The merged findings, each with its situations in their shortest form (VqmLinter::Compact);
  // leaves the merge empty.
  std::vector<VqmLintFinding> Take();

 private:
  // Where a finding, or its notes, came from first.
  using Origin = std::pair<std::size_t, std::size_t>;
  struct Entry {
    Origin origin;
    Origin notesOrigin;
  };
  struct Hash {
    const VqmLintMerge* merge;
    std::size_t operator()(std::size_t at) const;
  };
  struct Same {
    const VqmLintMerge* merge;
    bool operator()(std::size_t a, std::size_t b) const;
  };

  void _Mark(std::size_t at, const VqmLintFinding& finding);
  std::vector<VqmLintString> _SituationsOf(std::size_t at);

  std::vector<std::string> _modes;
  std::vector<std::string> _labels;
  std::unordered_map<std::string, std::size_t> _readings;
  // The words of bits per finding, one bit per reading.
  std::size_t _words;
  std::vector<VqmLintFinding> _merged;
  std::vector<Entry> _entries;
  std::vector<std::uint64_t> _bits;
  // The merged findings by what they say of their place; the candidate is kept at the end of
  // _merged while it is looked up.
  std::unordered_set<std::size_t, Hash, Same> _index;
};

#endif
