// VqmCoverageCommand: "vqm coverage FILE", which "GPUGroup" sections of a definition file the
// devices of a corpus (VqmDeviceCorpus; default: the PCI id database) reach: for each section
// (file:line) the number of devices that the library applies it to, with a few of them; the
// devices that reach no section, by vendor; the sections that no device reaches (dead), apart
// from those whose "GPUVendors" names only vendors of which the corpus has no device (not
// covered by the corpus). The
// sections a device reaches come from an observed reading of the file (VqmGpuSections) with the
// host reporting that device: one reading per class of devices that the file (and OLD) can tell
// apart, the vendor word and identifier, with the normalised name of a device that some "GPUs"
// list names (VqmLintSituations::GPUEntries); every device of a class gets its reading.
//
// With --old OLD, also the devices whose effective definitions (those of "vqm show --json")
// differ between OLD and FILE, grouped by what changes: devices whose readings of both files
// decide every element alike get the same definitions, so one representative of each such set
// is read by a fresh vqm for each file (VqmShowReadings), and the sets with the same differences
// (VqmShowDiff) form one group.
//
// The render mode is that of --mode when it reads a file of FILE's name, else the first that
// does. JSON: {"file", "renderMode", "source", "devices", "sections": [{"file", "line",
// "section", "devices", "examples", "deviceList", "notTested" when no reading tested the
// section's lists}], "unreached": [{"vendor", "devices", "examples", "deviceList"}], "dead":
// [{"file", "line", "section"}], "notCovered": [{"file", "line", "section", "vendors"}], "xmlError"
// ("line", "message") when the reading stops at an XML error}, with --old also "old" and "changes":
// [{"devices", "examples", "deviceList", "parameters", "presets"}]. "devices" is the number of a
// group's devices, "examples" the first few names, "deviceList" every device: {"device",
// "vendorId" (null for none), "vendor", "name"}.
#ifndef VQM_COVERAGE_COMMAND_H
#define VQM_COVERAGE_COMMAND_H

#include <string>
#include <vector>

#include "VqmCommand.h"
#include "VqmDeviceCorpus.h"
#include "VqmFormat.h"
#include "VqmRenderModes.h"

class VqmCoverageCommand : public VqmCommand {
 public:
  using Json = VqmFormat::Json;

  const char* GetName() const override { return "coverage"; }
  const char* GetDescription() const override;
  void DeclareOptions(CLI::App& subcommand) override;
  bool NeedsTools() const override { return false; }
  // Each device of the corpus is the host's device, and FILE is read where it stands.
  bool UsesOption(const std::string& option) const override {
    return option != "--gpu-name" && option != "--graphic-path";
  }
  VqmInputFile::Inputs GetInputs() const override;
  int Run(VqmSession& session, std::string& out, std::string& error) override;

 private:
  // The devices whose definitions differ between _old and _file, grouped by the differences.
  int _Changes(const VqmSession& session, const VqmRenderModes::Entry& mode,
               const std::vector<std::vector<const VqmDeviceCorpus::Device*>>& sets, Json& changes,
               std::string& error) const;
  // The report for people.
  static std::string _Render(const Json& report);

  std::string _file;
  std::string _old;
  VqmDeviceCorpus::Source _source;
};

#endif
