/*
 * Judges a declared name by trimming it and comparing the result with the original. Elements other
 * than the three that declare names here pass without a verdict, and a missing name matters for an
 * override alone.
 */
#include "VqmLintDeclaredName.h"

namespace {
const char kBlanks[] = " \t\r\n";
}  // namespace

std::string VqmLintDeclaredName::Judge(const std::string& element, const std::string& name,
                                       std::string& meant) {
  // Cleared first, so the early returns below suggest nothing.
  meant.clear();
  if (element != "Param" && element != "ParamGroup" && element != "AppOverride") return "";
  const std::size_t start = name.find_first_not_of(kBlanks);
  if (start == std::string::npos && !name.empty()) return "the name is blanks only";
  if (start == std::string::npos) {
    if (element == "Param") return "the parameter's name is empty";
    if (element == "ParamGroup") {
      return "the group's name is empty: its entry stands beside the parameters of no group";
    }
    return "the override's name is empty: what it holds belongs to the base definitions";
  }
  // For "Fog " start is 0 and the last other character is at 2, so 3 characters are kept: "Fog".
  meant = name.substr(start, name.find_last_not_of(kBlanks) + 1 - start);
  // Nothing was trimmed, so there is nothing to suggest either.
  if (meant == name) {
    meant.clear();
    return "";
  }
  return "the name \"" + name + "\" has blanks at its ends, which are part of it: \"" + meant +
         "\" names another";
}

std::string VqmLintDeclaredName::JudgeMissing(const std::string& element) {
  if (element != "AppOverride") return "";
  return "the override has no \"Name\": what it holds belongs to the base definitions (inside "
         "another AppOverride, to that one)";
}
