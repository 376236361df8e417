// VqmNameIndex: a growing list of names that answers which of them a given name probably means,
// as VqmSuggestions::Closest answers it for the names in the order they were added (one that
// differs only by case, else the first nearest within a few edits), without comparing the name
// with every one. The names are held in a trie in lower case; a question walks it with the rows
// of the edit distance and leaves every branch whose distance already exceeds the best found, so
// its cost follows the names near the given one rather than all of them.
//
// Used by lint for the parameter that an undeclared name probably means, on files of any size.
// Not thread-safe.
#ifndef VQM_NAME_INDEX_H
#define VQM_NAME_INDEX_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class VqmNameIndex {
 public:
  VqmNameIndex();

  void Add(const std::string& name);
  std::size_t Size() const { return _names.size(); }
  // The name that given probably means, "" for none: VqmSuggestions::Closest(given, names added).
  std::string Closest(const std::string& given) const;

 private:
  struct Node {
    char letter = 0;
    std::uint32_t child = 0;  // first child, 0 for none (the root is no child)
    std::uint32_t sibling = 0;
    // The first name added that ends here, -1 for none.
    std::int32_t name = -1;
  };
  struct Walk;

  std::uint32_t _Child(std::uint32_t node, char letter) const;

  std::vector<Node> _nodes;
  std::vector<std::string> _names;
};

#endif
