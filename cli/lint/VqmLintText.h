// VqmLintText: the text pass of "vqm lint" (VqmLinter). It scans a definition document with
// Expat, as the library's reader sees it (local names, the same line and column numbers), and
// checks every element whether its section applies or not: element and attribute names against
// the reader's element table (VisQualityElementTable), parameter types, range, soft-range and
// enumeration texts, condition texts, render-mode names, vendor words and link modes, each read
// by the library's own functions (parameter list, condition list, conversions); a list written
// with the other separator, a variable named with a shell's "$" and blanks around "=" in a
// condition get the text as meant, read again by the same functions before it is offered. Where
// an element stands, and the document element's name, are judged from the same table
// (VqmLintPlacement).
//
// It also gathers what the reading pass needs: the suppression comments with the stretch of
// document each one covers, the sets of conditions that its elements need to be read (each
// element's own with those of the sections around it), and the XML error at which it stops,
// worded for the author (VqmLintXmlError). REQUIRES: the quality library is loaded. Not
// thread-safe.
#ifndef VQM_LINT_TEXT_H
#define VQM_LINT_TEXT_H

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "VqmLintFinding.h"
#include "VqmLintSituations.h"
#include "ZULUnicodeString.h"

class VqmLintText {
 public:
  // Where a text of a start tag or a comment stands: from line:column (from 1, as Expat counts
  // them) to just before endLine:endColumn.
  struct Span {
    long line = 0;
    long column = 0;
    long endLine = 0;
    long endColumn = 0;
  };
  // A comment "<!-- vqm-lint: disable=RULE[,RULE] -->" (the next element and its content) or
  // "<!-- vqm-lint: disable-file=RULE[,RULE] -->" (the whole document).
  struct Suppression {
    std::vector<std::string> rules;
    bool wholeFile = false;
    // The covered stretch, from the next element's start tag to its end tag, both included.
    long line = 0;
    long column = 0;
    long endLine = 0;
    long endColumn = 0;
    // The comment itself, "<!--" to "-->", and what removing it takes away: its whole lines
    // (to the start of the next) when nothing but blanks stands beside it, else the comment.
    Span comment;
    Span removal;
  };

  // The XML error at which the scan stopped: its finding, and where Expat reported it (where
  // the library's reader, which reads with Expat too, reports it).
  struct XmlError {
    VqmLintFinding finding;
    long line = 0;
    long column = 0;
  };

  struct Result {
    std::vector<VqmLintFinding> findings;
    std::vector<Suppression> suppressions;
    std::optional<XmlError> xmlError;
    // Each distinct set of conditions that some element needs, at its first element.
    std::vector<VqmLintSituations::Need> needs;
    // Where each start tag that the scan read stands in the file, in document order: the line
    // and column of its "<" and its bytes, from which Locate cuts the tags it is asked for.
    struct Tag {
      long line = 0;
      long long offset = 0;
      unsigned int column = 0;
      unsigned int bytes = 0;
    };
    std::vector<Tag> tags;
  };

  // Where the texts of one start tag stand: its name, and each attribute as a whole (name to
  // closing quote), its name (key) and its value between the quotes, with the value as written.
  struct TagPlaces {
    struct Attribute {
      std::string name;
      std::string written;
      Span whole;
      Span key;
      Span value;
    };
    Span name;
    std::vector<Attribute> attributes;
  };
  using Places = std::map<std::pair<long, long>, TagPlaces>;

  // Scans the file at path, naming it name in the findings: 0, or 2 with error saying why the
  // file cannot be read.
  static int Scan(const std::string& path, const std::string& name, Result& result,
                  std::string& error);

  // Fills the places of the start tags of the file at path whose "<" stands at the keys of
  // places; the others are left alone. The tags that scanned (the file's Scan) holds are cut
  // where it found them; the file is read through again only for those it does not hold.
  static void Locate(const std::string& path, const Result& scanned, Places& places);
  // The span of the first text equal to piece, case ignored, inside the value of attribute;
  // the whole value when it holds none.
  static Span PieceOf(const TagPlaces::Attribute& attribute, const std::string& piece);

  // The list text written with the separator other in place of wanted, as its reader would have
  // had it, read again with wanted; "" when text is not such a list.
  static std::string WithSeparator(const std::string& text, char wanted, char other);
  // True when text reads as two bounds "min-max" (as a range of an integer or real parameter).
  static bool ReadsAsBounds(const ZULUnicodeString& text);
  // The candidate closest to name by edit distance (case ignored), when it is close enough to be
  // a typo; "" otherwise.
  static std::string Closest(const std::string& name, const std::vector<std::string>& candidates);
  // "did you mean \"X\"?" for the closest candidate, or "".
  static std::string DidYouMean(const std::string& name,
                                const std::vector<std::string>& candidates);
};

#endif
