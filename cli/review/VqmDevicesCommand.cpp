#include "VqmDevicesCommand.h"

#include "VqmFormat.h"
#include "VqmSession.h"
#include "VqmTextTable.h"

const char* VqmDevicesCommand::GetDescription() const {
  return "List the graphics device names of list files or of the PCI id database, with their "
         "vendor identifier, vendor word and normalised name";
}

void VqmDevicesCommand::DeclareOptions(CLI::App& subcommand) {
  _source.Declare(subcommand, "lists");
}

bool VqmDevicesCommand::UsesOption(const std::string& option) const {
  for (const char* unused :
       {"--mode", "--graphic-path", "--catalog-path", "--gpu-name", "--gpu-vendor-name",
        "--feature", "--algo", "--manager-version", "--app", "--settings", "--locale"}) {
    if (option == unused) return false;
  }
  return true;
}

int VqmDevicesCommand::Run(VqmSession& session, std::string& out, std::string& error) {
  if (_source.lists.empty() && !_source.pciIds) {
    error = "devices: give list files or --pci-ids [PATH]";
    return 2;
  }
  VqmDeviceCorpus corpus;
  int status = _source.Load(corpus, false, error);
  if (status == 0) status = corpus.Identify(error);
  if (status != 0) {
    error = "devices: " + error;
    return status;
  }
  VqmFormat::Json devices = VqmFormat::Json::array();
  VqmTextTable table;
  table.AddRow({"DEVICE", "VENDOR ID", "VENDOR", "NAME"});
  for (const VqmDeviceCorpus::Device& device : corpus.GetDevices()) {
    const std::string id = device.vendorId ? VqmDeviceCorpus::VendorIdText(*device.vendorId) : "";
    devices.push_back(
        {{"device", device.device},
         {"vendorId", device.vendorId ? VqmFormat::Json(*device.vendorId) : VqmFormat::Json()},
         {"vendor", device.vendor},
         {"name", device.name}});
    table.AddRow({device.device, id, device.vendor, device.name});
  }
  out = session.GetOptions().json
            ? VqmFormat::Dump({{"source", _source.Describe(false)}, {"devices", devices}})
            : table.Render(0);
  return 0;
}
