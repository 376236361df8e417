// VqmGpuCommand: "vqm gpu NAME..." or "vqm gpu --file LIST", the normalised device name and
// the vendor word that the definition parser would match "GPUGroup" sections against, for each
// device name, as a table or as JSON. A name is given to the library as the host's reported
// device name; "VisQualityGPUName", "VisQualityGPUVendor" and a running test harness win over it
// exactly as they do in the library. The vendor word comes from --gpu-vendor-id (or its
// overrides). A list file, a regular file of at most 1 MiB, holds one device name per line;
// blank lines and lines starting with "#" are passed over. With --definition FILE, each device also
// gets the lines of the "GPUGroup" sections of FILE that the library applies for it
// (VqmGpuSections), and the sections are listed.
#ifndef VQM_GPU_COMMAND_H
#define VQM_GPU_COMMAND_H

#include <cstddef>
#include <string>
#include <vector>

#include "VqmCommand.h"

class VqmGpuCommand : public VqmCommand {
 public:
  const char* GetName() const override { return "gpu"; }
  const char* GetDescription() const override;
  void DeclareOptions(CLI::App& subcommand) override;
  bool NeedsTools() const override { return false; }
  int Run(VqmSession& session, std::string& out, std::string& error) override;

 private:
  // Appends the device names of the list file to names; a status as for Run.
  int _ReadList(std::vector<std::string>& names, std::string& error) const;

  // The largest device list read.
  static constexpr std::size_t kMaxListSize = 1024 * 1024;

  std::vector<std::string> _names;
  std::string _file;
  std::string _definition;
};

#endif
