/*
 * Control characters are escaped when text is added, so the stored rows are already printable and
 * Render measures exactly what it prints: an escaped line feed counts as the four characters \x0A.
 * Render goes over the rows twice, first to settle the column widths and then to pad, because a
 * later row can widen a column. The title of a section is not stored, so RenderSection escapes it
 * itself.
 */
#include "VqmTextTable.h"

#include <algorithm>

#include "VqmUtf8.h"

namespace {
// The number of bytes of the control character at text[i] (a byte below 0x20, 0x7F, or one of
// U+0080 to U+009F in UTF-8), 0 when none starts there.
std::size_t ControlAt(const std::string& text, std::size_t i) {
  const auto byte = static_cast<unsigned char>(text[i]);
  if (byte < 0x20 || byte == 0x7F) return 1;
  if (byte != 0xC2 || i + 1 >= text.size()) return 0;
  const auto next = static_cast<unsigned char>(text[i + 1]);
  return next >= 0x80 && next <= 0x9F ? 2 : 0;
}
}  // namespace

std::string VqmTextTable::Visible(std::string text) {
  std::size_t i = 0;
  while (i < text.size() && ControlAt(text, i) == 0) ++i;
  if (i == text.size()) return text;
  std::string visible = text.substr(0, i);
  static const char kHex[] = "0123456789ABCDEF";
  while (i < text.size()) {
    const std::size_t length = ControlAt(text, i);
    if (length == 0) {
      visible += text[i++];
      continue;
    }
    for (const std::size_t end = i + length; i < end; ++i) {
      const auto byte = static_cast<unsigned char>(text[i]);
      visible += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
    }
  }
  return visible;
}

void VqmTextTable::AddRow(std::vector<std::string> cells) {
  for (std::string& cell : cells) cell = Visible(std::move(cell));
  _rows.push_back(Row{false, std::move(cells)});
}

void VqmTextTable::AddLine(std::string text) {
  _rows.push_back(Row{true, {Visible(std::move(text))}});
}

std::string VqmTextTable::Render(int indent) const {
  std::vector<std::size_t> widths;
  for (const Row& row : _rows) {
    if (row.isLine) continue;
    if (widths.size() < row.cells.size()) widths.resize(row.cells.size(), 0);
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
      const std::size_t width = VqmUtf8::Characters(row.cells[i]);
      // A cell over the limit leaves the width alone, so the column may end up narrower than this
      // cell.
      if (width <= _maxAlignedWidth) widths[i] = std::max(widths[i], width);
    }
  }
  std::string text;
  for (const Row& row : _rows) {
    std::string line(static_cast<std::size_t>(indent), ' ');
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
      line += row.cells[i];
      if (!row.isLine && i + 1 < row.cells.size()) {
        const std::size_t width = VqmUtf8::Characters(row.cells[i]);
        // With a column 5 wide, a cell of 3 gets 5 - 3 + 2 = 4 blanks. The comparison keeps the
        // unsigned subtraction from wrapping for a cell wider than its column, which gets just the
        // two blanks.
        line.append(width < widths[i] ? widths[i] - width + 2 : 2, ' ');
      }
    }
    // For a line of blanks only the search gives npos, and npos + 1 wraps to 0, so the whole line
    // is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    text += line + "\n";
  }
  return text;
}

std::string VqmTextTable::RenderSection(const std::string& title) const {
  return "\n" + Visible(title) + "\n" + (IsEmpty() ? std::string("  (none)\n") : Render(2));
}
