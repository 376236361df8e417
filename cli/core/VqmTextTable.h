// VqmTextTable: text in aligned columns, for the vqm tool's output for people.
//
// Rows of cells are aligned column by column (each column as wide as its widest cell, counted in
// characters of the UTF-8 text, two blanks between columns, cells beyond an optional width
// standing out instead); a line added with AddLine stands on its own and does not widen any
// column. Control characters of cells and lines (NUL, line feeds, escapes, C1 controls; texts
// from settings files, device databases and definition files may hold any) are written as \xNN,
// so that they can neither break the columns nor reach the terminal. Visible is the one place
// where the tool's text for people is made so. A plain value; not thread-safe.
#ifndef VQM_TEXT_TABLE_H
#define VQM_TEXT_TABLE_H

#include <string>
#include <vector>

class VqmTextTable {
 public:
  // text with each control character written as \xNN, byte by byte: the bytes below 0x20, 0x7F
  // and the UTF-8 bytes of U+0080 to U+009F (a terminal may take those for escapes too).
  static std::string Visible(std::string text);

  // Appends a row of cells.
  void AddRow(std::vector<std::string> cells);
  // Makes cells wider than width characters stand out of their column instead of widening it
  // (by default every cell widens its column).
  void SetMaxAlignedWidth(std::size_t width) { _maxAlignedWidth = width; }
  // Appends a line that is not aligned with the columns.
  void AddLine(std::string text);
  // True when neither a row nor a line was added.
  bool IsEmpty() const { return _rows.empty(); }
  // The table, each line indented by indent blanks and without trailing blanks.
  std::string Render(int indent) const;
  // The table as a section of a report: a blank line, the title, then the table indented by two
  // blanks, or "(none)" when it is empty.
  std::string RenderSection(const std::string& title) const;

 private:
  struct Row {
    bool isLine;
    std::vector<std::string> cells;
  };

  std::vector<Row> _rows;
  std::size_t _maxAlignedWidth = std::string::npos;
};

#endif
