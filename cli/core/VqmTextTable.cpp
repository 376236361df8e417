#include "VqmTextTable.h"

#include <algorithm>

#include "VqmUtf8.h"

std::string VqmTextTable::Visible(std::string text) {
  const auto control = [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; };
  if (std::none_of(text.begin(), text.end(), control)) return text;
  std::string visible;
  for (char c : text) {
    if (!control(c)) {
      visible += c;
      continue;
    }
    static const char kHex[] = "0123456789ABCDEF";
    const auto byte = static_cast<unsigned char>(c);
    visible += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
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
        line.append(width < widths[i] ? widths[i] - width + 2 : 2, ' ');
      }
    }
    line.erase(line.find_last_not_of(' ') + 1);
    text += line + "\n";
  }
  return text;
}

std::string VqmTextTable::RenderSection(const std::string& title) const {
  return "\n" + title + "\n" + (IsEmpty() ? std::string("  (none)\n") : Render(2));
}
