/*
 * Turns the place of an element in a definition file into a lint verdict, a sentence ending in no
 * period, with "" meaning there is nothing to report. Judge handles an element with others open
 * around it, JudgeDocument the outermost one; both look names up in the reader's element table and
 * keep no state between calls. Judge tests the immediate parent first and looks further out for an
 * application override only when the parent raises no finding, so an element gets one verdict at
 * most. JudgeDocument also hands back a suggested name when the given one is close to a known one.
 */
#include "VqmLintPlacement.h"

#include <algorithm>
#include <iterator>

#include "VisQualityElementTable.h"
#include "VqmLintText.h"

namespace {
using Table = VisQualityElementTable;

std::string Where(const VqmLintPlacement::Around& around) {
  return "the " + around.element + " at " + std::to_string(around.line) + ":" +
         std::to_string(around.column);
}

// Linear search of the table's list of elements that an application override keeps for itself;
// Judge raises no override finding for these.
bool PerApplication(VisQualityParser::EElement element) {
  return std::find(std::begin(Table::kPerApplication), std::end(Table::kPerApplication), element) !=
         std::end(Table::kPerApplication);
}
}  // namespace

// The order of the checks decides which finding wins: a parent that is no section, then a
// PresetDef parent, then the elements that are exempt, then the enclosing override. A DisableParam
// inside a Param inside an AppOverride is therefore reported for the Param, not for the override.
std::string VqmLintPlacement::Judge(const std::vector<Around>& around, const std::string& element) {
  const Table::Element* entry = Table::Find(element);
  // Names unknown to the table get no verdict here. Fewer than two open elements means that the
  // element stands directly in the document element, where it is at home; the test also keeps
  // back() and the rend() - 1 below valid for an empty vector.
  if (!entry || around.size() < 2) return "";
  const Around& parent = around.back();
  // A parent that the table does not know, such as a Wrapper, skips both checks and leaves only
  // the search for an override further out.
  if (const Table::Element* holder = Table::Find(parent.element)) {
    if (!holder->section) {
      return "inside " + Where(parent) + ", which is no section: it is read as if it stood " +
             "after it, also where the " + parent.element + " is skipped";
    }
    // Reached only when the table marks the parent as a section, so the PresetDef needs its own
    // case: it skips what it holds but does not own it.
    if (holder->element == VisQualityParser::ElementPresetDef) {
      return "inside " + Where(parent) + ", it is no part of the preset: it acts on its own " +
             "as if it stood after it, and is skipped only with the PresetDef";
    }
  }
  // Sections may stand inside an override, except a ParamGroup, which goes on to the search below
  // and is reported there.
  if (entry->section && entry->element != VisQualityParser::ElementParamGroup) return "";
  if (PerApplication(entry->element) || entry->element == VisQualityParser::ElementGIActive) {
    return "";
  }
  // Walks from the innermost open element outwards. The last reverse step, rend() - 1, is the
  // document element and is left out: for D, AppOverride, GPUGroup the loop sees the GPUGroup,
  // then the AppOverride, and stops before D.
  for (auto open = around.rbegin(); open != around.rend() - 1; ++open) {
    // A ParamGroup between them has the finding for what it holds.
    if (open->element == "ParamGroup") return "";
    // Other elements in between, such as a GPUGroup, do not shield the element from the override
    // around them.
    if (open->element != "AppOverride") continue;
    // The nearest override is the one named, since the loop returns at the first it meets.
    return "inside " + Where(*open) + " (\"" + open->name + "\"), it belongs to no application " +
           "override: it acts on the common definitions, for every application";
  }
  return "";
}

// A name that is an element of the format is reported before the known document names are
// compared, and with no suggestion, because the problem there is what the name does, not how it is
// spelled.
std::string VqmLintPlacement::JudgeDocument(const std::string& element, std::string& suggestion) {
  suggestion.clear();
  if (Table::Find(element)) {
    return "the document element is the format's " + element + " and acts as one on the " +
           "whole file (only a name that is no element of the format is free)";
  }
  // Copied into strings because the same list serves the exact search and the search for the
  // closest name.
  std::vector<std::string> names(std::begin(Table::kDocumentElements),
                                 std::end(Table::kDocumentElements));
  if (std::find(names.begin(), names.end(), element) != names.end()) return "";
  // An empty result means that no known name is near. The name then counts as the author's free
  // choice and gives no finding, so "project" passes while "qualitydefinitions" is reported.
  suggestion = VqmLintText::Closest(element, names);
  if (suggestion.empty()) return "";
  return "the document element \"" + element + "\" is none of the format's names of it; the " +
         "library reads the file all the same, but the schema and the editors do not know it as " +
         "a definition file";
}
