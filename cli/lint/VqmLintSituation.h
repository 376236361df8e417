// VqmLintSituation: the reading pass of "vqm lint" (VqmLinter) in the situation that this
// process is set up for. The library reads the document with the tools of each render mode that
// reads a file of its name (VqmDefinitionReading); what its reader reports (elements left alone,
// doubtful texts, redefinitions, scope resets, XML errors) becomes findings, and at each element
// that applied the tools being read are asked what is declared at that point: undeclared
// parameter names in rules and forced values, ranges on types that ignore them. What later
// elements make of earlier ones, and preset values as the whole reading leaves their ranges,
// are judged at the end of each reading (VqmLintLater); the elements that the end tag of a
// section nested in one of its kind takes out of it, from the reader's reports (VqmLintNesting).
//
// Each finding names the situation in which it was made: the render mode, followed by label
// when it is not empty ("vr, GPUVendors intel"). REQUIRES: the session has loaded the library.
// One reading at a time per process.

#ifndef VQM_LINT_SITUATION_H
#define VQM_LINT_SITUATION_H

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "VisQualityParserObserver.h"
#include "VqmLintFinding.h"
#include "VqmLintLater.h"
#include "VqmRenderModes.h"

class VisQualityToolsImpl;

class VqmLintSituation {
 public:
  // What a front end sees of the reading by one render mode besides the findings, so that it
  // need not read the document again (the language server's worker): each report of the reader
  // as it comes, and the tools once read. That render mode then reads the document by the tools'
  // Initialize, as a host has its file read; inspect sees the tools before they are released.
  struct Watch {
    std::string mode;
    std::function<void(const VisQualityParserObserver::Event&)> report;
    std::function<void(VisQualityToolsImpl&)> inspect;
  };

  // An element that one reading skipped: its place, its label and what the reader said of it
  // ("\"GPUVendors\" \"intel\" does not list \"amd\""); whether its own conditions failed
  // rather than a section's around it, and whether the situation was set up for it.
  struct Skip {
    long line = 0;
    long column = 0;
    bool own = false;
    std::string label;
    std::string why;
    bool aimed = false;
  };

  // Reads the file at path by each render mode of name, adding the findings (which name name as
  // their file) of the rules that are not disabled, the disabled rules that would have made one
  // to silenced, the elements at watched places that each reading skipped (once per reading),
  // and the texts that took effect although a later element may make them ineffective in
  // another reading (VqmLintLater): 0; VqmExitStatus::kUnusable when the file cannot be read,
  // error saying why; 1 when the tools or a temporary folder cannot be had. With watch, its
  // render mode's reading is also shown to it.
  static int Read(const std::string& path, const std::string& name, const std::string& label,
                  const std::set<std::string>& disabled,
                  const std::set<std::pair<long, long>>& watched,
                  std::vector<VqmLintFinding>& findings, std::set<std::string>& silenced,
                  std::vector<Skip>& skipped, std::set<VqmLintLater::Place>& taken,
                  std::string& error, const Watch* watch = nullptr);

  // Reads the file at path by mode alone, as Read does with no rule disabled, naming path as the
  // findings' file, and passes each report of the library's reader to each as it comes:
  // "vqm explain" words every element from these findings, the verdicts of lint. The status is
  // Read's.
  static int ReadBy(const std::string& path, const VqmRenderModes::Entry& mode,
                    const std::function<void(const VisQualityParserObserver::Event&)>& each,
                    std::vector<VqmLintFinding>& findings, std::string& error);

  // The rule and message of the finding that a report of the library's reader makes by itself
  // (an empty rule for a report that makes none): what each reading adds, and what the editor's
  // page lists of its one reading.
  static std::pair<std::string, std::string> RuleAndMessage(
      const VisQualityParserObserver::Event& event);

 private:
  static std::string _RuleOf(const VisQualityParserObserver::Event& event);
};

#endif
