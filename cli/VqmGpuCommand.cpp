/*
 * Looks up how the library sees each graphics device name. The names are gathered first, then each
 * one is made the library's current card before its identity and, when a definition is given, its
 * matching sections are asked for. Every device goes into both a JSON array and a table, and the
 * session's option picks which is printed. Output is set only at the end, so a failure on one
 * device leaves none for the earlier ones.
 */
#include "VqmGpuCommand.h"

#include <sstream>

#include "VisQualityGPUIdentity.h"
#include "VqmFormat.h"
#include "VqmGpuSections.h"
#include "VqmInputFile.h"
#include "VqmSession.h"
#include "VqmTextTable.h"
#include "ZULGraphicCard.h"

const char* VqmGpuCommand::GetDescription() const {
  return "Show the normalised device name and vendor word of graphics device names";
}

void VqmGpuCommand::DeclareOptions(CLI::App& subcommand) {
  subcommand.add_option("names", _names, "Graphics device names as the host reports them")
      ->type_name("NAME");
  subcommand.add_option("--file", _file, "File with one device name per line")->type_name("LIST");
  subcommand
      .add_option("--definition", _definition,
                  "Definition file whose GPUGroup sections are matched against each device")
      ->type_name("FILE");
}

int VqmGpuCommand::Run(VqmSession& session, std::string& out, std::string& error) {
  std::vector<std::string> names = _names;
  // Listed names are appended to those of the command line, so the check below also catches a list
  // without names.
  if (!_file.empty() && _ReadList(names, error) != 0) return 2;
  if (names.empty()) {
    error = "gpu: give device names or --file LIST";
    return 2;
  }
  VqmFormat::Json devices = VqmFormat::Json::array();
  VqmTextTable table;
  table.AddRow({"DEVICE", "NAME", "VENDOR", _definition.empty() ? "" : "GPUGROUPS"});
  VqmGpuSections sections(_definition);
  for (const std::string& name : names) {
    // Neither Identify nor Match is passed the device, so the name must be set before both in
    // every round.
    ZULSetGraphicCardName(name.c_str());
    ZULUnicodeString gpuName, gpuVendor;
    if (VisQualityGPUIdentity::Identify(gpuName, gpuVendor) != 0) {
      error = "gpu: the library cannot identify " + name;
      return 1;
    }
    devices.push_back(
        {{"device", name}, {"name", gpuName.ToStdString()}, {"vendor", gpuVendor.ToStdString()}});
    std::vector<long> lines;
    if (!_definition.empty()) {
      if (int status = sections.Match(lines, error)) {
        error = "gpu: " + error;
        return status;
      }
      // back() is the entry pushed above for this device.
      devices.back()["gpuGroups"] = lines;
    }
    table.AddRow({name, gpuName.ToStdString(), gpuVendor.ToStdString(),
                  _definition.empty() ? "" : VqmGpuSections::LinesText(lines)});
  }
  VqmFormat::Json document = {{"devices", devices}};
  if (!_definition.empty()) document["gpuGroups"] = sections.GetSections();
  out = session.GetOptions().json
            ? VqmFormat::Dump(document)
            : table.Render(0) + (_definition.empty() ? "" : sections.Render());
  return 0;
}

int VqmGpuCommand::_ReadList(std::vector<std::string>& names, std::string& error) const {
  std::string text;
  if (VqmInputFile::Read(_file, kMaxListSize, text, error) != 0) {
    error = "gpu: cannot read " + _file + ": " + error;
    return 2;
  }
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A blank or empty line is caught first, which keeps line[0] valid. "#" counts only in the
    // first column: " #x" is kept as a name.
    if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '#') continue;
    names.push_back(line);
  }
  return 0;
}
