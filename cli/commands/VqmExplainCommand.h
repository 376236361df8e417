// VqmExplainCommand: "vqm explain [FILE]", how the tools of one render mode read a definition
// file: every element in document order, indented by its depth, with its line and what became
// of it (applied, skipped or left alone, with the reason), the doubtful attribute texts and the
// XML error where the reading stopped. What lint finds at an element (VqmLintSituation's reading
// and VqmLintText's checks: one verdict per text, made there) words it: an element that the
// reader applied but that does not take effect as written is told by those findings, not as
// "applied". FILE defaults to the render mode's file on the graphic
// path; without --mode, FILE is read by the first render mode that reads a file of its name.
// As text, or as JSON with the keys "file", "renderMode", "gpu" and "elements".
#ifndef VQM_EXPLAIN_COMMAND_H
#define VQM_EXPLAIN_COMMAND_H

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "VqmCommand.h"
#include "VqmDefinitionReading.h"
#include "VqmFormat.h"
#include "VqmLintFinding.h"

class VqmExplainCommand : public VqmCommand {
 public:
  const char* GetName() const override { return "explain"; }
  const char* GetDescription() const override;
  void DeclareOptions(CLI::App& subcommand) override;
  bool NeedsTools() const override { return false; }
  VqmInputFile::Inputs GetInputs() const override { return {{"FILE", _file}}; }
  int Run(VqmSession& session, std::string& out, std::string& error) override;

 private:
  using Json = VqmFormat::Json;

  // The file to read and the render mode reading it; a status as for Run.
  int _Choose(VqmSession& session, std::string& path, const VqmRenderModes::Entry*& mode,
              std::string& error) const;
  // One report of the reader, kept until lint's findings of the whole reading are known.
  struct Report {
    long line = 0;
    long column = 0;
    bool applied = false;
    bool warning = false;
    // The rule of the finding that lint makes of this report itself ("" for none).
    std::string rule;
    std::string label;
    Json element;
    std::vector<std::string> row;
  };
  // The findings at each element's start tag, by line and column.
  using Findings = std::map<std::pair<long, long>, std::vector<VqmLintFinding>>;

  static Report _Report(const VqmDefinitionReading::Event& event, bool json);
  // The findings of lint at the elements of the file at path read by mode: 0, or Read's status.
  static int _Findings(const std::string& path, const VqmRenderModes::Entry& mode, bool json,
                       std::vector<Report>& reports, Findings& findings, std::string& error);
  static Json _Element(const VqmDefinitionReading::Event& event);
  // The row of the text table for event: line, indented label, outcome with its reason.
  static std::vector<std::string> _Row(const VqmDefinitionReading::Event& event);
  // A finding as an outcome: "warning: MESSAGE (HINT) [RULE]", the element's label left out.
  static std::string _Said(const VqmLintFinding& finding, const std::string& label);

  // The widest cell that widens its column: a longer label (a hostile name) does not pad every
  // other row to its width.
  static constexpr std::size_t kMaxAlignedWidth = 80;

  std::string _file;
  const CLI::App* _subcommand = nullptr;
};

#endif
