// VqmExplainCommand: "vqm explain [FILE]", how the tools of one render mode read a definition
// file: every element in document order, indented by its depth, with its line and what became
// of it (applied, skipped or left alone, with the reason), the doubtful attribute texts and the
// XML error where the reading stopped. FILE defaults to the render mode's file on the graphic
// path; without --mode, FILE is read by the first render mode that reads a file of its name.
// As text, or as JSON with the keys "file", "renderMode", "gpu" and "elements".
#ifndef VQM_EXPLAIN_COMMAND_H
#define VQM_EXPLAIN_COMMAND_H

#include <cstddef>
#include <string>
#include <vector>

#include "VqmCommand.h"
#include "VqmDefinitionReading.h"
#include "VqmFormat.h"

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
  static Json _Element(const VqmDefinitionReading::Event& event);
  // The row of the text table for event: line, indented label, outcome with its reason.
  static std::vector<std::string> _Row(const VqmDefinitionReading::Event& event);

  // The widest cell that widens its column: a longer label (a hostile name) does not pad every
  // other row to its width.
  static constexpr std::size_t kMaxAlignedWidth = 80;

  std::string _file;
  const CLI::App* _subcommand = nullptr;
};

#endif
