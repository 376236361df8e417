// VqmLinter: the checks of "vqm lint" on one definition document, for the command and for any
// other front end (the language server lints unsaved text with it). Usage:
//
//   VqmLinter linter(session.GetOptions(), VqmLinter::SituationsOfFile);
//   VqmLinter::Document document{"defs/VisQualityPresetDefinition.xml"};  // or with .text
//   VqmLinter::Result result;
//   if (linter.Lint(document, result, error) == 0) ...result.findings (VqmLintFinding)...
//
// Two passes. The text pass (VqmLintText) checks every element of the document, whether its
// section applies or not: element and attribute names, range, condition and enumeration texts,
// render-mode names, vendor words, link modes, the XML itself; it also reads the suppression
// comments and the situations that the document distinguishes. The reading pass
// (VqmLintSituation) lets the library read the document with the tools of each render mode that
// reads a file of its name, and reports what the library did there (elements left alone,
// undeclared names, corrected preset values, redefinitions, scope resets).
//
// Situations: SituationGiven reads in this process once, in the situation that the common
// options set up (graphics device, environment, features, ...). SituationsOfFile reads in every
// situation that the document's conditions call for (VqmLintSituations): the
// baseline, and one for each distinct set of conditions that an element needs together with
// the sections around it ("GPUs" and "GPUVendors" of one group, an "EnvVar" inside a
// "GPUGroup"), each in a fresh "vqm lint --worker" process (the library fixes some values at
// their first use in a process), run in parallel. Identical findings of several situations are
// merged; a finding that not every situation makes lists those that do.
//
// Findings are sorted by line and column and carry their rule (VqmLintRules); those that a
// suppression comment silences are left out. REQUIRES: the session has loaded the library in
// this process. One Lint at a time per process (the library's observer is process-wide).
#ifndef VQM_LINTER_H
#define VQM_LINTER_H

#include <cstddef>
#include <istream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "VqmLintFinding.h"
#include "VqmLintSituation.h"
#include "VqmLintSituations.h"
#include "VqmLintText.h"
#include "VqmOptions.h"

class VqmLinter {
 public:
  enum ESituations { SituationGiven, SituationsOfFile };

  struct Document {
    // The file to read, unless text is given.
    std::string path;
    // The document's contents when they are not (or not yet) those of the file: unsaved text,
    // standard input.
    std::optional<std::string> text;
    // The name that findings give as their file and whose file name decides the render modes
    // ("VisQualityGIPresetDefinition.xml": gi; else static, dynamic, vr); path when empty.
    std::string name;
    // Who else sees the reading by one render mode (VqmLintSituation::Watch); only a reading in
    // this process (SituationGiven) is shown.
    const VqmLintSituation::Watch* watch = nullptr;
  };

  struct Result {
    std::vector<VqmLintFinding> findings;
    // The number of situations (render mode and environment) in which the library read the
    // document.
    std::size_t situationsRead = 0;
  };

  // Lints in the situations of options (SituationGiven) or of the document (SituationsOfFile);
  // for SituationsOfFile the workers are the executable at workerExecutable (default: the
  // running one).
  VqmLinter(const VqmOptions& options, ESituations situations, std::string workerExecutable = "");

  // Lints document into result: 0; 1 with error set when the library, its tools, a temporary
  // file or a worker cannot be had, or a worker fails (the error names its situation and why). A
  // document that cannot be read is a finding ("unreadable").
  int Lint(const Document& document, Result& result, std::string& error);

  // One situation of the environment that documents distinguish: its label ("baseline",
  // "GPUVendors intel") and the options that set it up.
  using Situation = VqmLintSituations::Setup;
  // The most situations read for one document: a document whose elements need more distinct
  // sets of conditions gets the first of them read.
  static constexpr std::size_t kMaxSituations = 64;

  // The situations that the documents scanned into files (VqmLintText) distinguish together, on
  // top of options (VqmLintSituations::Of of the needs of every document): "vqm lint" reads its
  // document in those of the document, "vqm diff" compares in those of both of its files.
  static std::vector<Situation> Situations(const VqmOptions& options,
                                           const std::vector<const VqmLintText::Result*>& files);
  // The situations of something found in situations ("MODE, LABEL", or "MODE" for the label ""),
  // read in every pair of modes and labels, in the shortest form: none when found in all, the
  // render modes alone when found in every situation of them, the labels alone when in every
  // render mode, else each pair.
  static std::vector<std::string> Compact(const std::set<std::string>& situations,
                                          const std::vector<std::string>& modes,
                                          const std::vector<std::string>& labels);

  // True when options choose a situation of their own (graphics device, vendor, environment,
  // features, algorithms, manager version): "vqm lint" then reads in that one only.
  static bool ChoosesSituation(const VqmOptions& options);

  // The worker process ("vqm lint --worker", its host set up for one situation by the common
  // options): says on channel that it is ready, then answers each request line of in,
  // {"path", "name", "label"}, with {"result": [finding...]} (VqmLintOutput::ToJson) of the
  // reading pass, or {"error", "status"}: 0 when in ends, 1 with error when the channel breaks.
  static int ServeWorker(std::istream& in, int channel, std::string& error);

 private:
  VqmOptions _options;
  ESituations _situations;
  std::string _workerExecutable;
};

#endif
