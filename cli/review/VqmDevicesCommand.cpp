/*
 * Loads device names from the sources on the command line, has the corpus identify each one and
 * prints them as a table or as JSON. Run stops at the first step that returns a status other than
 * 0 and hands that status on, with the command's name put before the message. One loop fills both
 * the table and the JSON array, so the two forms list the same devices in the same order.
 */
#include "VqmDevicesCommand.h"

#include "VqmExitStatus.h"
#include "VqmFormat.h"
#include "VqmSession.h"
#include "VqmTextTable.h"

const char* VqmDevicesCommand::GetDescription() const {
  return "List the graphics device names of list files, of the PCI id database and of AMD's "
         "marketing names, with their vendor identifier, vendor word and normalised name";
}

void VqmDevicesCommand::DeclareOptions(CLI::App& subcommand) {
  _source.Declare(subcommand, "lists");
}

bool VqmDevicesCommand::UsesOption(const std::string& option) const {
  // Lists the options to refuse: one that is missing here counts as used.
  for (const char* unused :
       {"--mode", "--graphic-path", "--catalog-path", "--gpu-name", "--gpu-vendor-name",
        "--feature", "--algo", "--manager-version", "--app", "--settings", "--locale"}) {
    if (option == unused) return false;
  }
  return true;
}

int VqmDevicesCommand::Run(VqmSession& session, std::string& out, std::string& error) {
  // AMD's marketing names alone do not pass this check; they need a list or the database beside
  // them.
  if (_source.lists.empty() && !_source.pciIds) {
    error = "devices: give list files or --pci-ids [PATH]";
    return VqmExitStatus::kUnusable;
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
  std::vector<std::string> heading = {"DEVICE", "VENDOR ID", "VENDOR", "NAME"};
  if (_source.allDevices) heading.push_back("KIND");
  table.AddRow(heading);
  for (const VqmDeviceCorpus::Device& device : corpus.GetDevices()) {
    // An unknown vendor identifier is an empty cell in the table and null in the JSON.
    const std::string id = device.vendorId ? VqmDeviceCorpus::VendorIdText(*device.vendorId) : "";
    const std::string kind = VqmPciClassification::Name(device.kind);
    devices.push_back(
        {{"device", device.device},
         {"vendorId", device.vendorId ? VqmFormat::Json(*device.vendorId) : VqmFormat::Json()},
         {"vendor", device.vendor},
         {"name", device.name}});
    std::vector<std::string> row = {device.device, id, device.vendor, device.name};
    if (_source.allDevices) {
      // back() is the device pushed just above, so this has to follow that push.
      devices.back()["kind"] = kind;
      row.push_back(kind);
    }
    table.AddRow(row);
  }
  VqmFormat::Json leftOut = VqmFormat::Json::object();
  std::string summary;
  for (const auto& [kind, count] : corpus.GetLeftOut()) {
    leftOut[VqmPciClassification::Name(kind)] = count;
    summary += (summary.empty() ? "" : ", ") + std::to_string(count) + " " +
               VqmPciClassification::Name(kind);
  }
  const std::string sources = corpus.DescribeSources();
  out =
      session.GetOptions().json
          ? VqmFormat::Dump({{"source", sources}, {"devices", devices}, {"leftOut", leftOut}})
          : table.Render(0) + "\n" + std::to_string(corpus.GetDevices().size()) + " devices of " +
                VqmTextTable::Visible(sources) +
                (summary.empty() ? "" : "; left out: " + summary + " (--all-devices lists them)") +
                "\n";
  return 0;
}
