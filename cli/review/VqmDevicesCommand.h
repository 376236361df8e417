// VqmDevicesCommand: "vqm devices [LIST...] [--pci-ids [PATH]]", the device names of a corpus
// (VqmDeviceCorpus) as a host reports them, each with its PCI vendor identifier when the source
// tells it, the vendor word and the normalised name that the library makes of it: a table, or
// JSON {"source", "devices": [{"device", "vendorId", "vendor", "name"}]}. The names of list files
// go with the host's vendor identifier (--gpu-vendor-id), as for "vqm gpu".
#ifndef VQM_DEVICES_COMMAND_H
#define VQM_DEVICES_COMMAND_H

#include "VqmCommand.h"
#include "VqmDeviceCorpus.h"

class VqmDevicesCommand : public VqmCommand {
 public:
  const char* GetName() const override { return "devices"; }
  const char* GetDescription() const override;
  void DeclareOptions(CLI::App& subcommand) override;
  bool NeedsTools() const override { return false; }
  // The names and their identity only: of the common options, the host's vendor identifier, the
  // environment (overrides of the identity) and the output form.
  bool UsesOption(const std::string& option) const override;
  VqmInputFile::Inputs GetInputs() const override { return _source.Inputs("LIST"); }
  int Run(VqmSession& session, std::string& out, std::string& error) override;

 private:
  VqmDeviceCorpus::Source _source;
};

#endif
