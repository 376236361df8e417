// VqmGpuCommand: "vqm gpu NAME..." or "vqm gpu --file LIST", the normalised device name and
// the vendor word that the definition parser would match "GPUGroup" sections against, for each
// device name, as a table or as JSON. A name is given to the library as the host's reported
// device name; "VisQualityGPUName", "VisQualityGPUVendor" and a running test harness win over it
// exactly as they do in the library. The vendor word comes from --gpu-vendor-id (or its
// overrides). A list file, a regular file of at most 1 MiB, holds one device name per line;
// blank lines and lines starting with "#" are passed over (VqmDeviceCorpus reads it). With
// --definition FILE, each device also gets the lines of the "GPUGroup" sections of FILE that the
// library applies for it (VqmGpuSections), and the sections are listed.
#ifndef VQM_GPU_COMMAND_H
#define VQM_GPU_COMMAND_H

#include <string>
#include <vector>

#include "VqmCommand.h"

class VqmGpuCommand : public VqmCommand {
 public:
  const char* GetName() const override { return "gpu"; }
  const char* GetDescription() const override;
  void DeclareOptions(CLI::App& subcommand) override;
  bool NeedsTools() const override { return false; }
  VqmInputFile::Inputs GetInputs() const override {
    return {{"--file", _file}, {"--definition", _definition}};
  }
  int Run(VqmSession& session, std::string& out, std::string& error) override;

 private:
  std::vector<std::string> _names;
  std::string _file;
  std::string _definition;
};

#endif
