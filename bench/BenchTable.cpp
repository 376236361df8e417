#include "BenchTable.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

std::string Key(const std::string& operation, int size) {
  return operation + "/" + std::to_string(size);
}

double Nanoseconds(double time, benchmark::TimeUnit unit) {
  switch (unit) {
    case benchmark::kSecond:
      return time * 1e9;
    case benchmark::kMillisecond:
      return time * 1e6;
    case benchmark::kMicrosecond:
      return time * 1e3;
    case benchmark::kNanosecond:
      return time;
  }
  return time;
}

std::string Format(const char* format, double value) {
  if (value < 0) return "-";
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

void Row(std::ostream& out, const std::vector<std::string>& cells, const std::vector<int>& widths) {
  std::string line;
  for (size_t i = 0; i < cells.size(); ++i) {
    char cell[64];
    const int width = i < widths.size() ? widths[i] : 0;
    std::snprintf(cell, sizeof cell, i == 0 ? "%-*s" : "%*s", width, cells[i].c_str());
    line += (i == 0 ? "" : "  ") + std::string(cell);
  }
  out << line << "\n";
}

double PerUnit(long long bytes, long long count) {
  return count > 0 ? static_cast<double>(bytes) / static_cast<double>(count) : -1.0;
}

}  // namespace

void BenchTable::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    if (run.error_occurred || (run.run_type != Run::RT_Iteration && !median)) continue;
    Result& result = _results[run.run_name.function_name + "/" + run.run_name.args];
    const double time = Nanoseconds(run.GetAdjustedRealTime(), run.time_unit);
    if (median) {
      result.median = time;
    } else {
      result.times.push_back(time);
    }
    auto elements = run.counters.find("elements");
    if (elements != run.counters.end()) result.elements = elements->second.value;
  }
  ConsoleReporter::ReportRuns(runs);
}

const BenchTable::Result* BenchTable::_Find(const std::string& operation, int size) const {
  auto found = _results.find(Key(operation, size));
  if (found == _results.end()) return nullptr;
  const Result& result = found->second;
  return result.median < 0 && result.times.empty() ? nullptr : &result;
}

double BenchTable::_Time(const std::string& operation, int size) const {
  const Result* result = _Find(operation, size);
  if (!result) return -1.0;
  if (result->median >= 0) return result->median;
  std::vector<double> times = result->times;
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

double BenchTable::_PerElement(const std::string& operation, int size) const {
  const Result* result = _Find(operation, size);
  if (!result || result->elements <= 0) return -1.0;
  return _Time(operation, size) / result->elements;
}

void BenchTable::Print(std::ostream& out, const std::vector<int>& sizes,
                       const std::vector<const char*>& operations,
                       const std::map<int, Memory>& memory) const {
  out << "\nLoading the static definition file (goal: load within 1.5 x Expat at the largest "
         "size):\n";
  const std::vector<int> widths{10, 8, 8, 10, 10, 12, 13, 13, 14, 13};
  Row(out,
      {"parameters", "Expat ms", "load ms", "load/Expat", "ns/element", "peak B/param",
       "tools B/param", "of it presets", "B/preset value", "texts B/param"},
      widths);
  for (int size : sizes) {
    const double expat = _Time("ExpatRead", size);
    const double load = _Time("LoadDefinitionFile", size);
    auto found = memory.find(size);
    const Memory m = found == memory.end() ? Memory() : found->second;
    Row(out,
        {std::to_string(m.parameters > 0 ? m.parameters : size), Format("%.2f", expat / 1e6),
         Format("%.2f", load / 1e6), Format("%.2f", expat > 0 && load > 0 ? load / expat : -1.0),
         Format("%.0f", _PerElement("LoadDefinitionFile", size)),
         Format("%.0f", PerUnit(m.peakBytes, m.parameters)),
         Format("%.0f", PerUnit(m.toolsBytes, m.parameters)),
         Format("%.0f", PerUnit(m.presetBytes, m.parameters)),
         Format("%.0f", PerUnit(m.presetBytes, m.presetValues)),
         Format("%.0f", PerUnit(m.textsBytes, m.parameters))},
        widths);
  }
  _PrintProcesses(out, sizes);
  out << "\nTime per element in ns, and its growth from the smallest to the largest size "
         "(goal: at most 1.3):\n";
  std::vector<std::string> header{"operation"};
  std::vector<int> columns{22};
  for (int size : sizes) {
    header.push_back(std::to_string(size));
    columns.push_back(9);
  }
  header.push_back("growth");
  columns.push_back(7);
  Row(out, header, columns);
  for (const char* operation : operations) {
    std::vector<std::string> cells{operation};
    for (int size : sizes) cells.push_back(Format("%.1f", _PerElement(operation, size)));
    const double first = _PerElement(operation, sizes.front());
    const double last = _PerElement(operation, sizes.back());
    cells.push_back(Format("%.2f", first > 0 && last > 0 ? last / first : -1.0));
    Row(out, cells, columns);
  }
}

void BenchTable::_PrintProcesses(std::ostream& out, const std::vector<int>& sizes) const {
  static const std::pair<const char*, const char*> kCommands[] = {
      {"FloorProcess", "floor process"},
      {"VqmShowJson", "vqm show --json"},
      {"VqmShow", "vqm show"},
      {"VqmCheckJson", "vqm check --json"},
      {"VqmExplainJson", "vqm explain --json"},
      {"VqmLint", "vqm lint"},
      {"VqmGpuJson", "vqm gpu --json"},
      {"VqmLspOpen", "vqm lsp, open and read"},
  };
  out << "\nWhole processes on the static definition file, ms, and x the library's own load "
         "(goal: vqm show --json within 3 x load):\n";
  std::vector<std::string> header{"command"};
  std::vector<int> columns{24};
  for (int size : sizes) {
    header.push_back(std::to_string(size));
    columns.push_back(18);
  }
  Row(out, header, columns);
  for (const auto& [operation, label] : kCommands) {
    std::vector<std::string> cells{label};
    for (int size : sizes) {
      const double time = _Time(operation, size);
      const double load = _Time("LoadDefinitionFile", size);
      cells.push_back(time < 0 ? "-"
                               : Format("%.1f", time / 1e6) + " (" +
                                     Format("%.2f", load > 0 ? time / load : -1.0) + " x)");
    }
    Row(out, cells, columns);
  }
  std::vector<std::string> ratio{"show --json / floor"};
  for (int size : sizes) {
    const double show = _Time("VqmShowJson", size);
    const double floor = _Time("FloorProcess", size);
    ratio.push_back(Format("%.2f", show > 0 && floor > 0 ? show / floor : -1.0));
  }
  Row(out, ratio, columns);
}
