/*
 * Identifies graphics devices by name and writes the result as a table or as JSON, on request with
 * the GPUGroup sections that apply to each. Names from the arguments and the list file are
 * gathered in one corpus and identified together, then a single loop fills both the table and the
 * JSON array. The output is assigned only after that loop, so a failure at any step leaves it
 * untouched.
 */
#include "VqmGpuCommand.h"

#include "VqmDeviceCorpus.h"
#include "VqmExitStatus.h"
#include "VqmFormat.h"
#include "VqmGpuSections.h"
#include "VqmSession.h"
#include "VqmTextTable.h"
#include "ZULGraphicCard.h"

const char* VqmGpuCommand::GetDescription() const {
  return "Show the normalised device name and vendor word of graphics device names";
}

void VqmGpuCommand::DeclareOptions(CLI::App& subcommand) {
  subcommand.add_option("names", _names, "Graphics device names as the host reports them")
      ->type_name("NAME");
  subcommand
      .add_option("--file", _file, "File with one device name per line; - for standard input")
      ->type_name("LIST");
  subcommand
      .add_option("--definition", _definition,
                  "Definition file whose GPUGroup sections are matched against each device; - for "
                  "standard input")
      ->type_name("FILE");
}

int VqmGpuCommand::Run(VqmSession& session, std::string& out, std::string& error) {
  if (const int status = VqmInputFile::Resolve(_definition, error)) {
    error = "gpu: " + error;
    return status;
  }
  VqmDeviceCorpus corpus;
  corpus.AddNames(_names);
  // The arguments were added first, so their devices lead the output wherever --file stood on the
  // command line.
  if (!_file.empty() && corpus.ReadList(_file, error) != 0) {
    error = "gpu: " + error;
    return VqmExitStatus::kUnusable;
  }
  if (corpus.GetDevices().empty()) {
    error = "gpu: give device names or --file LIST";
    return VqmExitStatus::kUnusable;
  }
  if (const int status = corpus.Identify(error)) {
    error = "gpu: " + error;
    return status;
  }
  VqmFormat::Json devices = VqmFormat::Json::array();
  VqmTextTable table;
  table.AddRow({"DEVICE", "NAME", "VENDOR", _definition.empty() ? "" : "GPUGROUPS"});
  VqmGpuSections sections(_definition);
  for (const VqmDeviceCorpus::Device& device : corpus.GetDevices()) {
    devices.push_back(
        {{"device", device.device}, {"name", device.name}, {"vendor", device.vendor}});
    std::vector<long> lines;
    if (!_definition.empty()) {
      // Match() is not given a device: the name has to be set in the library before each call, or
      // the sections would be matched for another device.
      ZULSetGraphicCardName(device.device.c_str());
      if (int status = sections.Match(lines, error)) {
        error = "gpu: " + error;
        return status;
      }
      // This extends the entry pushed at the top of the same pass. Without a definition the key is
      // left out, while a device that matches nothing gets an empty array.
      devices.back()["gpuGroups"] = lines;
    }
    table.AddRow({device.device, device.name, device.vendor,
                  _definition.empty() ? "" : VqmGpuSections::LinesText(lines)});
  }
  VqmFormat::Json document = {{"devices", devices}};
  if (!_definition.empty()) document["gpuGroups"] = sections.GetSections();
  out = session.GetOptions().json
            ? VqmFormat::Dump(document)
            : table.Render(0) + (_definition.empty() ? "" : sections.Render());
  return 0;
}
