/*
 * Shows how the devices of a corpus fall on the GPUGroup sections of a definition file. Run puts
 * the devices into classes that the files cannot tell apart, makes the host report the first
 * device of each class, and has the sections matched for it; the result then counts for the whole
 * class. From these matches it builds one JSON report, which is either dumped or turned into text
 * by _Render. With a former version of the file, the classes are also gathered by the decisions of
 * both versions, and _Changes compares the effective definitions once for each such set. The
 * reported device is state of the process, so it must be set before each match.
 */
#include "VqmCoverageCommand.h"

#include <algorithm>
#include <memory>
#include <set>

#include "VqmDefinitionFolder.h"
#include "VqmDefinitionReading.h"
#include "VqmGpuSections.h"
#include "VqmLintSituations.h"
#include "VqmLintText.h"
#include "VqmSession.h"
#include "VqmShowDiff.h"
#include "VqmShowReadings.h"
#include "VqmTextTable.h"
#include "ZULGraphicCard.h"

namespace {
using Json = VqmCoverageCommand::Json;
using Devices = std::vector<const VqmDeviceCorpus::Device*>;

// How many devices a group names.
const std::size_t kExamples = 3;

// The names of the first kExamples devices, fewer when the group is smaller; an empty group gives
// an empty array rather than null.
Json Examples(const Devices& devices) {
  Json examples = Json::array();
  for (std::size_t i = 0; i < devices.size() && i < kExamples; ++i) {
    examples.push_back(devices[i]->device);
  }
  return examples;
}

// Every device of a group, for machines.
Json DeviceList(const Devices& devices) {
  Json list = Json::array();
  for (const VqmDeviceCorpus::Device* device : devices) {
    // A device without a vendor identifier gets null here, so that the key is present for every
    // device.
    list.push_back({{"device", device->device},
                    {"vendorId", device->vendorId ? Json(*device->vendorId) : Json()},
                    {"vendor", device->vendor},
                    {"name", device->name}});
  }
  return list;
}

// Needs a group with both "devices" and "examples", so it serves sections, vendors and changes but
// not the dead entries, from which Run erases them. Five devices give "5 devices: a, b, c, ...",
// one gives "1 device: a", and none gives "0 devices".
std::string ExamplesText(const Json& group) {
  std::string text = std::to_string(group["devices"].get<std::size_t>()) + " device" +
                     (group["devices"] == 1 ? "" : "s");
  for (std::size_t i = 0; i < group["examples"].size(); ++i) {
    text += (i == 0 ? ": " : ", ") + group["examples"][i].get<std::string>();
  }
  return text + (group["devices"].get<std::size_t>() > group["examples"].size() ? ", ..." : "");
}

// Adds devices to those of a group, keeping the corpus's order.
void Append(Devices& to, const Devices& devices) {
  const std::size_t middle = to.size();
  to.insert(to.end(), devices.begin(), devices.end());
  // The merge compares the pointers themselves, so both lists must already be sorted that way; Run
  // sees to it by filling each class in one walk over the corpus. Repeats are not dropped: a class
  // added twice to one group would be counted twice.
  std::inplace_merge(to.begin(), to.begin() + static_cast<std::ptrdiff_t>(middle), to.end());
}

// Makes the host report device.
void ReportDevice(const VqmDeviceCorpus::Device& device) {
  ZULSetGraphicCardName(device.device.c_str());
  if (device.vendorId) ZULSetGraphicCardVendorID(static_cast<EVendorID>(*device.vendorId));
}

// The names that some "GPUs" list of the files at paths names, as the reader compares them,
// and the names that the reader treats apart.
std::set<std::string> NamedDevices(const std::vector<std::string>& paths) {
  std::set<std::string> named = {"all_gpus", "testgpu"};
  for (const std::string& path : paths) {
    VqmLintText::Result text;
    // The path is empty for the former version when --old is not given.
    std::string unreadable;
    // A file that cannot be scanned is said so by its reading.
    if (path.empty() || VqmLintText::Scan(path, path, text, unreadable) != 0) continue;
    for (const VqmLintSituations::Need& need : text.needs) {
      for (const auto& [condition, list] : need.conditions) {
        if (condition != "GPUs") continue;
        for (std::string& entry : VqmLintSituations::GPUEntries(list)) named.insert(entry);
      }
    }
  }
  return named;
}

// The class of devices that the files cannot tell apart: the vendor word and identifier, with
// the normalised name only when a "GPUs" list names it.
std::string ClassKey(const VqmDeviceCorpus::Device& device, const std::set<std::string>& named) {
  // The line ends keep the three parts apart, and Run cuts the identifier off again at the last
  // one. A device of vendor word "abc" and identifier 7 that no list names gets "\nabc\n7", the
  // same as any other unnamed device of that vendor and identifier; a named one gets its name in
  // front and so a class apart from these.
  return (named.count(device.name) ? device.name : std::string()) + '\n' + device.vendor + '\n' +
         (device.vendorId ? std::to_string(*device.vendorId) : std::string());
}

// The wanted mode if it is among those that read a file of this name, otherwise the first of them.
// There must be at least one. The reference is to the entry that the list points to, not into the
// local list, so it outlives the call.
const VqmRenderModes::Entry& ModeFor(const std::string& path, const std::string& wanted) {
  const auto modes = VqmDefinitionReading::ModesOf(path);
  for (const VqmRenderModes::Entry* mode : modes) {
    if (wanted == mode->name) return *mode;
  }
  return *modes.front();
}
}  // namespace

const char* VqmCoverageCommand::GetDescription() const {
  return "Show which GPUGroup sections of a definition file the devices of a corpus reach, the "
         "devices that reach none and the sections that none reaches; with --old, the devices "
         "whose definitions change";
}

void VqmCoverageCommand::DeclareOptions(CLI::App& subcommand) {
  subcommand.add_option("file", _file, "Definition file; - for standard input")
      ->type_name("FILE")
      ->required();
  _source.Declare(subcommand, "--devices");
  subcommand
      .add_option("--old", _old,
                  "Former version of the file: list the devices whose definitions change")
      ->type_name("OLD");
}

VqmInputFile::Inputs VqmCoverageCommand::GetInputs() const {
  VqmInputFile::Inputs inputs = {{"FILE", _file}, {"--old", _old}};
  const VqmInputFile::Inputs lists = _source.Inputs("--devices");
  inputs.insert(inputs.end(), lists.begin(), lists.end());
  return inputs;
}

int VqmCoverageCommand::Run(VqmSession& session, std::string& out, std::string& error) {
  // Both paths are resolved before anything below reads a file or picks the render mode from the
  // name.
  for (std::string* path : {&_file, &_old}) {
    if (const int status = VqmInputFile::Resolve(*path, error)) {
      error = "coverage: " + error;
      return status;
    }
  }
  const VqmRenderModes::Entry& mode = ModeFor(_file, session.GetOptions().mode);
  VqmDeviceCorpus corpus;
  int status = _source.Load(corpus, true, error);
  if (status == 0) status = corpus.Identify(error);
  if (status != 0) {
    error = "coverage: " + error;
    return status;
  }
  // One reading for each class of devices that the files can tell apart.
  const std::set<std::string> named = NamedDevices({_file, _old});
  std::map<std::string, Devices> identities;
  std::vector<std::string> order;
  for (const VqmDeviceCorpus::Device& device : corpus.GetDevices()) {
    const std::string key = ClassKey(device, named);
    Devices& devices = identities[key];
    // The lookup above makes an empty list for a new key, so an empty list means that the class is
    // seen for the first time. The separate order keeps the classes as the corpus first names
    // them, where the map would sort them by key.
    if (devices.empty()) order.push_back(key);
    devices.push_back(&device);
  }
  VqmGpuSections newSections(_file, &mode), oldSections(_old, &mode);
  std::map<long, Devices> reaching;
  std::map<std::string, Devices> unreached;
  // With --old: the decisions of both readings, each distinct text kept once, and the devices
  // by the number of their decisions and their vendor identifier.
  std::map<std::string, std::size_t> distinct;
  std::map<std::string, Devices> sets;
  for (const std::string& key : order) {
    const Devices& devices = identities[key];
    // Any device of the class would do, as the files cannot tell them apart; it has to be reported
    // before the matches below, which take no device as an argument.
    ReportDevice(*devices.front());
    std::vector<long> lines, oldLines;
    std::string decisions;
    std::string* decided = _old.empty() ? nullptr : &decisions;
    // Without --old the pointer is null: no decisions are asked for, and the old sections are
    // never matched.
    status = newSections.Match(lines, error, decided);
    if (status == 0 && decided) status = oldSections.Match(oldLines, error, decided);
    if (status != 0) {
      error = "coverage: " + error;
      return status;
    }
    for (long line : lines) Append(reaching[line], devices);
    // The vendor word is part of the class key, so the first device's word holds for the whole
    // class.
    if (lines.empty()) Append(unreached[devices.front()->vendor], devices);
    if (!decided) continue;
    // The size is taken before the insertion, so a new text gets the next free number and a known
    // one keeps its own: texts A, B, A give 0, 1, 0.
    const std::size_t number = distinct.try_emplace(decisions, distinct.size()).first->second;
    // Adds the end of the class key, from its last line end: number 0 and identifier 7 give
    // "0\n7". Classes that differ only in name or vendor word thus share a set, while different
    // identifiers stay apart, since _Changes passes the identifier of a set's first device to the
    // reading.
    Append(sets[std::to_string(number) + key.substr(key.rfind('\n'))], devices);
  }
  Json report = {{"file", VqmInputFile::NameOf(_file)},
                 {"renderMode", mode.name},
                 {"source", corpus.DescribeSources()},
                 {"devices", corpus.GetDevices().size()},
                 {"sections", Json::array()},
                 {"unreached", Json::array()},
                 {"dead", Json::array()},
                 {"notCovered", Json::array()}};
  std::set<std::string> covered;
  for (const VqmDeviceCorpus::Device& device : corpus.GetDevices()) covered.insert(device.vendor);
  if (!newSections.GetXmlError().is_null()) report["xmlError"] = newSections.GetXmlError();
  for (Json section : newSections.GetSections()) {
    // A line that no class reached is not in the map yet; the lookup then makes an empty list,
    // which marks the section as reached by none.
    const Devices& devices = reaching[section["line"].get<long>()];
    Json entry = {{"file", VqmInputFile::NameOf(_file)}, {"line", section["line"]},
                  {"section", section["section"]},       {"devices", devices.size()},
                  {"examples", Examples(devices)},       {"deviceList", DeviceList(devices)}};
    if (section.contains("notTested")) entry["notTested"] = section["notTested"];
    if (devices.empty()) {
      Json dead = entry;
      for (const char* key : {"devices", "examples", "deviceList"}) dead.erase(key);
      // A section only for vendors of which the corpus has no device tells nothing.
      const Json& vendors = section["vendors"];
      // The test for an empty list comes first because none_of is true of nothing, and a section
      // that names no vendors would otherwise count as not covered. With vendors "a" and "b", one
      // corpus device of "b" is enough to make the section dead instead.
      const bool uncovered =
          !vendors.empty() && std::none_of(vendors.begin(), vendors.end(), [&](const Json& word) {
            return covered.count(word.get<std::string>()) != 0;
          });
      if (uncovered) dead["vendors"] = vendors;
      report[uncovered ? "notCovered" : "dead"].push_back(dead);
    }
    // Unreached sections are listed here too, with 0 devices, besides their entry under "dead" or
    // "notCovered".
    report["sections"].push_back(entry);
  }
  for (const auto& [vendor, devices] : unreached) {
    report["unreached"].push_back({{"vendor", vendor},
                                   {"devices", devices.size()},
                                   {"examples", Examples(devices)},
                                   {"deviceList", DeviceList(devices)}});
  }
  if (!_old.empty()) {
    std::vector<Devices> groups;
    // The sets come in the text order of their keys, so number 10 stands before number 2; _Changes
    // keeps this order among changes that concern equally many devices.
    for (auto& [key, devices] : sets) groups.push_back(std::move(devices));
    Json changes;
    if ((status = _Changes(session, mode, groups, changes, error)) != 0) {
      error = "coverage: " + error;
      return status;
    }
    report["old"] = VqmInputFile::NameOf(_old);
    report["changes"] = changes;
  }
  out = session.GetOptions().json ? VqmFormat::Dump(report) : _Render(report);
  return 0;
}

int VqmCoverageCommand::_Changes(const VqmSession& session, const VqmRenderModes::Entry& mode,
                                 const std::vector<Devices>& sets, Json& changes,
                                 std::string& error) const {
  // Each version needs a folder of its own, because both files take the one name that the render
  // mode reads. The folders live until the function returns, past the readings that use their
  // paths.
  VqmDefinitionFolder oldFolder, newFolder;
  int status = oldFolder.Make(_old, mode.definitionFile, error);
  if (status == 0) status = newFolder.Make(_file, mode.definitionFile, error);
  if (status != 0) return status;
  std::vector<VqmShowReadings::Reading> readings;
  for (const Devices& devices : sets) {
    // Old before new: set i has its readings at 2 * i and 2 * i + 1, so set 3 is at 6 and 7. The
    // comparison below relies on this order.
    for (const VqmDefinitionFolder* folder : {&oldFolder, &newFolder}) {
      VqmShowReadings::Reading reading{session.GetOptions(), Json()};
      reading.options.against.reset();
      // The mode that Run settled on, which differs from the session's option when that mode does
      // not read a file of this name.
      reading.options.mode = mode.name;
      reading.options.graphicPath = folder->GetPath();
      reading.options.gpuName = devices.front()->device;
      if (devices.front()->vendorId) reading.options.gpuVendorId = devices.front()->vendorId;
      readings.push_back(reading);
    }
  }
  if ((status = VqmShowReadings::Run(readings, session.GetOptions(), error)) != 0) return status;
  std::map<std::string, std::size_t> groupOf;
  std::vector<std::pair<Json, Devices>> groups;
  for (std::size_t i = 0; i < sets.size(); ++i) {
    Json comparison = VqmShowDiff::Compare(readings[2 * i].document, readings[2 * i + 1].document);
    // Sets are told apart by decisions, and different decisions can still lead to equal
    // definitions in both versions; such a set has nothing to report.
    if (VqmShowDiff::Count(comparison) == 0) continue;
    // Sets whose changes read the same become one group, with the rendered text as the key. The
    // index offered is the current size, which is where the next line puts a new group; the two
    // lines must stay together.
    auto [found, isNew] = groupOf.try_emplace(VqmShowDiff::Render(comparison), groups.size());
    if (isNew) groups.emplace_back(std::move(comparison), Devices());
    Append(groups[found->second].second, sets[i]);
  }
  // The changes that concern the most devices come first.
  std::stable_sort(groups.begin(), groups.end(),
                   [](const auto& a, const auto& b) { return a.second.size() > b.second.size(); });
  changes = Json::array();
  for (auto& [comparison, devices] : groups) {
    Json change = {{"devices", devices.size()},
                   {"examples", Examples(devices)},
                   {"deviceList", DeviceList(devices)}};
    // Puts the keys of the comparison beside the device keys, at the level where _Render hands the
    // whole entry to VqmShowDiff::Render. A key of the same name in the comparison would replace
    // the one set above.
    change.update(comparison);
    changes.push_back(change);
  }
  return 0;
}

// Works from the report alone, so the text and the JSON output tell the same. Keys that Run sets
// only in some cases are tested for before they are read.
std::string VqmCoverageCommand::_Render(const Json& report) {
  const std::string file = report["file"];
  std::string text =
      VqmTextTable::Visible("Coverage of " + file + " (" + report["renderMode"].get<std::string>() +
                            ") by " + std::to_string(report["devices"].get<std::size_t>()) +
                            " devices of " + report["source"].get<std::string>()) +
      "\n";
  if (report.contains("xmlError")) {
    text +=
        VqmTextTable::Visible(file + ":" + std::to_string(report["xmlError"]["line"].get<long>()) +
                              ": " + report["xmlError"]["message"].get<std::string>()) +
        "\n";
  }
  VqmTextTable sections, unreached, dead, notCovered;
  for (const Json& section : report["sections"]) {
    sections.AddRow({file + ":" + std::to_string(section["line"].get<long>()),
                     section["section"].get<std::string>(), ExamplesText(section)});
  }
  for (const Json& vendor : report["unreached"]) {
    const std::string word = vendor["vendor"];
    unreached.AddRow({word.empty() ? "(no vendor word)" : word, ExamplesText(vendor)});
  }
  for (const Json& section : report["dead"]) {
    dead.AddRow({file + ":" + std::to_string(section["line"].get<long>()),
                 section["section"].get<std::string>(),
                 section.contains("notTested")
                     ? "not tested: " + section["notTested"].get<std::string>()
                     : ""});
  }
  for (const Json& section : report["notCovered"]) {
    std::string vendors;
    for (const Json& vendor : section["vendors"]) {
      vendors += (vendors.empty() ? "" : ", ") + vendor.get<std::string>();
    }
    notCovered.AddRow({file + ":" + std::to_string(section["line"].get<long>()),
                       section["section"].get<std::string>(),
                       "not covered by the corpus: no device of " + vendors});
  }
  text += sections.RenderSection("GPUGroup sections") +
          unreached.RenderSection("Devices that reach no GPUGroup section") +
          dead.RenderSection("Dead sections: no device reaches them") +
          notCovered.RenderSection("Sections for vendors that the corpus does not cover");
  // The key is there only with --old; an empty array then means that the versions were compared
  // and no device's definitions differ, which is said as "(none)".
  if (!report.contains("changes")) return text;
  text += "\nDevices whose definitions change from " +
          VqmTextTable::Visible(report["old"].get<std::string>()) + "\n";
  if (report["changes"].empty()) text += "  (none)\n";
  for (const Json& change : report["changes"]) {
    text += VqmTextTable::Visible(ExamplesText(change)) + "\n" + VqmShowDiff::Render(change);
  }
  return text;
}
