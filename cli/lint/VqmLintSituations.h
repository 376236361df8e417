// VqmLintSituations: which situations to read definition documents in, from their own
// conditions. Each element needs its own condition texts together with those of every section
// around it (VqmLintText gathers them as the document nests them); one situation is set up for
// each distinct set of them, plus the baseline that meets none, so that their number grows with
// the distinct sets, not with the product of all conditions. The linter (VqmLinter) reads one
// document in them; a comparison of two documents reads both in the situations of their needs
// together. Plain functions of their arguments; safe from any thread.
#ifndef VQM_LINT_SITUATIONS_H
#define VQM_LINT_SITUATIONS_H

#include <string>
#include <utility>
#include <vector>

#include "VqmOptions.h"

class VqmLintSituations {
 public:
  // What one element needs to be read: the condition texts ("GPUs", "GPUVendors", "EnvVar",
  // "MandatoryFeature", "MandatoryAlgo", "UVTMinVersion", "UVTMaxVersion", and "RenderMode",
  // which the readings by each render mode meet) of the sections around it, outermost first,
  // then its own; with the element's place and label.
  struct Need {
    long line = 0;
    long column = 0;
    std::string label;
    std::vector<std::pair<std::string, std::string>> conditions;
  };

  // One situation to read in: the common options with what it sets up, and its label ("GPUs
  // mesa, GPUVendors mesa"; "baseline" for the one that meets no condition).
  struct Setup {
    std::string label;
    VqmOptions options;
    // The first elements of the needs it was set up for.
    std::vector<std::pair<long, long>> places;
  };

  // A need that no situation meets, and why ("the GPUVendors lists \"intel\" and \"amd\" name
  // no vendor in common").
  struct Contradiction {
    Need need;
    std::string why;
  };

  // The situations that meet the needs (of one or more documents, in any order): the baseline
  // first (options with a device that no list names, of no vendor), then one for each distinct
  // set of conditions, in the order of the needs. The needs that no situation can meet go to
  // contradictions; those whose own texts cannot hold (a vendor word that is none) are left to
  // the checks of those texts.
  static std::vector<Setup> Of(const VqmOptions& options, const std::vector<Need>& needs,
                               std::vector<Contradiction>& contradictions);
  // The entries of a "GPUs" or "GPUVendors" list as the reader compares them (the list stripped,
  // in lower case, split at its commas); "vqm coverage" asks which device names a file lists.
  static std::vector<std::string> GPUEntries(const std::string& text);

  // An "EnvVar" test as the reader takes it apart, its text stripped of blanks: "!NAME" (not
  // set), "NAME=VALUE", "NAME!=VALUE" (not set to it), or "NAME" (set); an empty name for an
  // empty text.
  struct EnvTest {
    enum EForm { FormUnset, FormEqual, FormNotEqual, FormSet };
    EForm form = FormSet;
    std::string name;
    std::string value;
  };
  static EnvTest ReadEnvVar(const std::string& text);
};

#endif
