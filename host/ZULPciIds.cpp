/*
 * Reads the text line by line and reports each device together with the vendor line last seen
 * above it. ReadLine sorts a line by its first characters and leaves the parsing of identifier and
 * name to ReadEntry; ForEachDevice carries the current vendor from line to line. MarketingNames
 * works separately, on a name already read.
 */
#include "ZULPciIds.h"

namespace {
// Reads an entry "XXXX  Name" from start on: true with entry's identifier and name set.
bool ReadEntry(std::string_view line, std::size_t start, ZULPciIds::Entry& entry) {
  // Six characters are the least an entry can have: four digits, one blank and one character of
  // name.
  if (line.size() < start + 6) return false;
  const std::string_view digits = line.substr(start, 4);
  // Checking all four digits first means std::stoul below cannot throw. The entry is written only
  // after every check, so a rejected line leaves it untouched.
  if (digits.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos) return false;
  const std::size_t nameStart = line.find_first_not_of(" \t", start + 4);
  if (nameStart == start + 4 || nameStart == std::string_view::npos) return false;
  entry.id = static_cast<unsigned int>(std::stoul(std::string(digits), nullptr, 16));
  entry.name = std::string(line.substr(nameStart));
  return true;
}

// Strips spaces only, at both ends; a text of nothing but spaces gives an empty view.
std::string_view Trimmed(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(' ') + 1 - start);
}
}  // namespace

ZULPciIds::Entry ZULPciIds::ReadLine(std::string_view line) {
  Entry entry;
  if (line.empty() || line[0] == '#') return entry;
  if (line.compare(0, 2, "C ") == 0) {
    entry.kind = KindClasses;
  } else if (line[0] != '\t') {
    if (ReadEntry(line, 0, entry)) entry.kind = KindVendor;
  } else if (line.size() > 1 && line[1] != '\t') {
    if (ReadEntry(line, 1, entry)) entry.kind = KindDevice;
  }
  return entry;
}

void ZULPciIds::ForEachDevice(
    std::string_view text,
    const std::function<void(const Entry& vendor, const Entry& device)>& visit) {
  Entry vendor;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Lines may end in CR LF; the CR would otherwise become part of the name.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    Entry entry = ReadLine(line);
    if (entry.kind == KindClasses) return;
    if (entry.kind == KindVendor) {
      vendor = std::move(entry);
    } else if (entry.kind == KindDevice && vendor.kind == KindVendor) {
      visit(vendor, entry);
    }
  }
}

std::vector<std::string> ZULPciIds::MarketingNames(std::string_view name) {
  std::vector<std::string> names;
  std::size_t open = name.find('[');
  while (open != std::string_view::npos) {
    const std::size_t close = name.find(']', open + 1);
    if (close == std::string_view::npos) break;
    std::string_view list = name.substr(open + 1, close - open - 1);
    // For "A / B" the separator is found at 1, the next name starts at 4, and the end at 5 moves
    // from to 8, which stops the loop. A from equal to the size is still a valid, empty substr.
    for (std::size_t from = 0; from <= list.size();) {
      // The spaces belong to the separator, so "7600/7600 XT" stays one name.
      std::size_t slash = list.find(" / ", from);
      if (slash == std::string_view::npos) slash = list.size();
      const std::string_view one = Trimmed(list.substr(from, slash - from));
      if (!one.empty()) names.emplace_back(one);
      from = slash + 3;
    }
    open = name.find('[', close + 1);
  }
  return names;
}
