/*
 * Collects the benchmark timings as Google Benchmark reports them and turns them into plain-text
 * tables of ratios. ReportRuns files each run under a text key of operation and size, and the
 * printing methods look their figures up again by the same key, so the benchmarks have to run
 * before Print or PrintChained is called. Memory and instruction figures are not kept here: the
 * caller passes them in as maps by size. A missing figure travels as a negative number through the
 * lookups and ratios until Format shows it as "-", so a benchmark that did not run leaves a dash
 * instead of stopping the table.
 */
#include "BenchTable.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

// Gives for example "LoadDefinitionFile/1000". It must spell the key exactly as ReportRuns builds
// it from the function name and arguments of a run, otherwise the lookup finds nothing and the
// table shows dashes.
std::string Key(const std::string& operation, int size) {
  return operation + "/" + std::to_string(size);
}

// Brings a time to one unit, so that benchmarks registered with different units can be divided by
// each other: 1.5 in milliseconds becomes 1500000.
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
  // Reached only for a value outside the units above, which is then taken as nanoseconds.
  return time;
}

// The one place where a negative value, the mark of a missing figure, becomes "-". Zero is still
// printed as a number. The format must hold exactly one conversion for a double, and the result is
// cut at 63 characters.
std::string Format(const char* format, double value) {
  if (value < 0) return "-";
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Writes one line with the first cell aligned left as the label and the others aligned right, two
// spaces apart. A width is a minimum: a longer cell pushes the rest of its row to the right.
void Row(std::ostream& out, const std::vector<std::string>& cells, const std::vector<int>& widths) {
  std::string line;
  for (size_t i = 0; i < cells.size(); ++i) {
    char cell[64];
    // A cell beyond the given widths gets width 0 and so takes just its own length.
    const int width = i < widths.size() ? widths[i] : 0;
    std::snprintf(cell, sizeof cell, i == 0 ? "%-*s" : "%*s", width, cells[i].c_str());
    line += (i == 0 ? "" : "  ") + std::string(cell);
  }
  out << line << "\n";
}

// Prints the header of a table of a figure per size and its growth, first naming the rows;
// answers the widths of its columns.
std::vector<int> GrowthHeader(std::ostream& out, const char* first, const std::vector<int>& sizes) {
  // The callers fill their rows in this same order, a label, one cell per size and then the
  // growth, since Row matches cells to widths by position alone.
  std::vector<std::string> header{first};
  std::vector<int> columns{22};
  for (int size : sizes) {
    header.push_back(std::to_string(size));
    columns.push_back(9);
  }
  header.push_back("growth");
  columns.push_back(7);
  Row(out, header, columns);
  return columns;
}

// A count of zero, as in a Memory that was not measured, gives -1.0 and so a dash instead of a
// division by zero.
double PerUnit(long long bytes, long long count) {
  return count > 0 ? static_cast<double>(bytes) / static_cast<double>(count) : -1.0;
}

}  // namespace

void BenchTable::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    const bool aggregate = run.run_type == Run::RT_Aggregate;
    const bool median = aggregate && run.aggregate_name == "median";
    const bool stddev = aggregate && run.aggregate_name == "stddev";
    // Failed runs are dropped, and so are the aggregates other than median and stddev, such as the
    // mean, which would otherwise be taken for single runs in the last branch below.
    if (run.error_occurred || (aggregate && !median && !stddev)) continue;
    // The single repetitions and their aggregates share function name and arguments, so they meet
    // in one Result, whatever the order or number of calls that deliver them.
    Result& result = _results[run.run_name.function_name + "/" + run.run_name.args];
    const double time = Nanoseconds(run.GetAdjustedRealTime(), run.time_unit);
    if (median) {
      result.median = time;
    } else if (stddev) {
      result.stddev = time;
    } else {
      result.times.push_back(time);
    }
    auto elements = run.counters.find("elements");
    // The counters of the stddev aggregate hold the deviation of the counter, near zero for a
    // constant one, and would overwrite the real number of elements.
    if (elements != run.counters.end() && !stddev) result.elements = elements->second.value;
    auto peak = run.counters.find("peakMB");
    if (peak != run.counters.end() && !stddev) {
      // Keeps the highest peak over the repetitions; the initial -1.0 gives way to the first
      // measured value.
      result.peakMB = std::max(result.peakMB, peak->second.value);
    }
  }
  // The base class still prints the usual console lines; without this call the benchmarks would
  // run silently until the closing tables.
  ConsoleReporter::ReportRuns(runs);
}

const BenchTable::Result* BenchTable::_Find(const std::string& operation, int size) const {
  auto found = _results.find(Key(operation, size));
  if (found == _results.end()) return nullptr;
  const Result& result = found->second;
  // An entry that holds neither a median nor a single time counts as not run, so _Time can rely on
  // having one of the two.
  return result.median < 0 && result.times.empty() ? nullptr : &result;
}

// Prefers the median of Google Benchmark, which is absent when there is only one repetition, and
// otherwise takes it from the single times.
double BenchTable::_Time(const std::string& operation, int size) const {
  const Result* result = _Find(operation, size);
  if (!result) return -1.0;
  if (result->median >= 0) return result->median;
  std::vector<double> times = result->times;
  std::sort(times.begin(), times.end());
  // For an even number of times this is the upper of the two middle ones: 1, 2, 3, 4 gives 3. The
  // list is not empty here, as _Find has checked.
  return times[times.size() / 2];
}

// Needs the "elements" counter besides the time: 5000000 ns over 2000 elements give 2500, while a
// benchmark without the counter gives a dash.
double BenchTable::_PerElement(const std::string& operation, int size) const {
  const Result* result = _Find(operation, size);
  if (!result || result->elements <= 0) return -1.0;
  return _Time(operation, size) / result->elements;
}

// Prints the loading table first, then the instruction, process and lint tables, and last the time
// per element. The sizes must not be empty, because the growth reads their first and last entry.
void BenchTable::Print(std::ostream& out, const std::vector<int>& sizes,
                       const std::vector<const char*>& operations,
                       const std::map<int, Memory>& memory,
                       const std::map<int, BenchInstructions::Counts>& instructions) const {
  out << "\nLoading the static definition file, medians with their spread (goals: load within "
         "1.5 x Expat; a tools object and its display texts within 4 x the file's bytes; the "
         "peak growth within 1.5 x what is held):\n";
  const std::vector<int> widths{10, 13, 14, 10, 10, 7, 8, 8, 10, 9, 8, 8};
  Row(out,
      {"parameters", "Expat ms", "load ms", "load/Expat", "ns/element", "file B", "tools B",
       "texts B", "held/file", "peak/held", "presets", "B/value"},
      widths);
  for (int size : sizes) {
    const double expat = _Time("ExpatRead", size);
    const double load = _Time("LoadDefinitionFile", size);
    auto found = memory.find(size);
    // A size without a measurement gets a Memory of zeros, whose ratios PerUnit turns into dashes;
    // its row then shows the nominal size instead of the real number of parameters.
    const Memory m = found == memory.end() ? Memory() : found->second;
    const long long held = m.toolsBytes + m.textsBytes;
    Row(out,
        {std::to_string(m.parameters > 0 ? m.parameters : size), _WithSpread("ExpatRead", size),
         _WithSpread("LoadDefinitionFile", size),
         Format("%.2f", expat > 0 && load > 0 ? load / expat : -1.0),
         Format("%.0f", _PerElement("LoadDefinitionFile", size)),
         Format("%.0f", PerUnit(m.fileBytes, m.parameters)),
         Format("%.0f", PerUnit(m.toolsBytes, m.parameters)),
         Format("%.0f", PerUnit(m.textsBytes, m.parameters)),
         Format("%.2f", PerUnit(held, m.fileBytes)), Format("%.2f", PerUnit(m.peakBytes, held)),
         Format("%.0f", PerUnit(m.presetBytes, m.parameters)),
         Format("%.0f", PerUnit(m.presetBytes, m.presetValues))},
        widths);
  }
  out << "(bytes per parameter: of the file, held by one tools object, by the process-wide "
         "display texts, by the presets of the tools object; B/value: per stored preset value)\n";
  if (!instructions.empty()) _PrintInstructions(out, sizes, instructions);
  _PrintProcesses(out, sizes);
  _PrintLintSituations(out, sizes);
  out << "\nTime per element in ns, and its growth from the smallest to the largest size (goals: "
         "loading at most 1.1; CheckParamValue, ApplyParamConditions, ApplyOverrides and the "
         "override question, per parameter, at most 1.2 in instructions, see --instructions; "
         "times also grow as the tables outgrow the caches):\n";
  const std::vector<int> columns = GrowthHeader(out, "operation", sizes);
  for (const char* operation : operations) {
    std::vector<std::string> cells{operation};
    for (int size : sizes) cells.push_back(Format("%.1f", _PerElement(operation, size)));
    // Growth compares the first and last entries of sizes, so it means smallest to largest only
    // when they are listed in increasing order. 120 ns and then 132 ns give 1.10; if either is
    // missing, the cell is a dash.
    const double first = _PerElement(operation, sizes.front());
    const double last = _PerElement(operation, sizes.back());
    cells.push_back(Format("%.2f", first > 0 && last > 0 ? last / first : -1.0));
    Row(out, cells, columns);
  }
}

void BenchTable::PrintChained(std::ostream& out, const std::vector<int>& sizes,
                              const std::map<int, Memory>& memory,
                              const std::map<int, BenchInstructions::Counts>& instructions) const {
  out << "\nThe chained file, its twelve presets each built on the one before (goals: load within "
         "1.5 x Expat; held within 4 x the file's bytes, whatever the chain's length):\n";
  const std::vector<int> widths{10, 13, 14, 10, 10, 10, 7, 8, 8, 10, 8};
  Row(out,
      {"parameters", "Expat ms", "load ms", "load/Expat", "instr.", "instr./Ex.", "file B",
       "tools B", "texts B", "held/file", "B/value"},
      widths);
  for (int size : sizes) {
    const double expat = _Time("ExpatReadChained", size);
    const double load = _Time("LoadChained", size);
    auto found = memory.find(size);
    const Memory m = found == memory.end() ? Memory() : found->second;
    auto counted = instructions.find(size);
    const BenchInstructions::Counts counts =
        counted == instructions.end() ? BenchInstructions::Counts() : counted->second;
    // The instruction counts are totals for a whole load, so they are divided by the elements that
    // the Expat benchmark of the same file reported. Without that benchmark the "instr." cell is a
    // dash, while "instr./Ex." needs no element count.
    const Result* result = _Find("ExpatReadChained", size);
    const double elements = result ? result->elements : 0;
    Row(out,
        {std::to_string(m.parameters > 0 ? m.parameters : size),
         _WithSpread("ExpatReadChained", size), _WithSpread("LoadChained", size),
         Format("%.2f", expat > 0 && load > 0 ? load / expat : -1.0),
         Format("%.0f", counts.chainLoad > 0 && elements > 0 ? counts.chainLoad / elements : -1.0),
         Format("%.2f", counts.chainExpat > 0
                            ? static_cast<double>(counts.chainLoad) / counts.chainExpat
                            : -1.0),
         Format("%.0f", PerUnit(m.fileBytes, m.parameters)),
         Format("%.0f", PerUnit(m.toolsBytes, m.parameters)),
         Format("%.0f", PerUnit(m.textsBytes, m.parameters)),
         Format("%.2f", PerUnit(m.toolsBytes + m.textsBytes, m.fileBytes)),
         Format("%.0f", PerUnit(m.presetBytes, m.presetValues))},
        widths);
  }
  out << "(instr.: instructions per element of the load, counted by callgrind with "
         "--instructions; B/value: bytes per stored preset value of a copy of the presets)\n";
}

// The spread is the standard deviation as a percentage of the median: 12500000 ns with a deviation
// of 250000 gives "12.50 ±2%". Without a deviation only the time is shown.
std::string BenchTable::_WithSpread(const std::string& operation, int size) const {
  const Result* result = _Find(operation, size);
  const double time = _Time(operation, size);
  if (!result || time <= 0) return "-";
  std::string text = Format("%.2f", time / 1e6);
  if (result->stddev >= 0) text += " ±" + Format("%.0f", 100.0 * result->stddev / time) + "%";
  return text;
}

void BenchTable::_PrintInstructions(
    std::ostream& out, const std::vector<int>& sizes,
    const std::map<int, BenchInstructions::Counts>& instructions) const {
  out << "\nInstructions per element, counted by callgrind (goals: load within 1.5 x Expat, and "
         "within 10 % from the smallest to the largest size):\n";
  const std::vector<int> widths{10, 12, 12, 10};
  Row(out, {"parameters", "load", "Expat", "load/Expat"}, widths);
  // These hold the load figures of the first and last sizes that have both a count and a benchmark
  // result; sizes skipped below do not enter the growth.
  double first = -1.0;
  double last = -1.0;
  for (int size : sizes) {
    auto found = instructions.find(size);
    const Result* result = _Find("ExpatRead", size);
    if (found == instructions.end() || !result || result->elements <= 0) continue;
    // Both totals are divided by the same element count, taken from the Expat benchmark, so their
    // ratio is that of the raw counts.
    const double load = static_cast<double>(found->second.load) / result->elements;
    const double expat = static_cast<double>(found->second.expat) / result->elements;
    if (first < 0) first = load;
    last = load;
    Row(out,
        {std::to_string(size), Format("%.0f", load), Format("%.0f", expat),
         Format("%.2f", expat > 0 ? load / expat : -1.0)},
        widths);
  }
  // The growth stands in the "load" column: 5000 and then 5250 instructions per element give
  // 1.050, and a single size gives 1.000.
  Row(out, {"growth", Format("%.3f", first > 0 ? last / first : -1.0)}, widths);
  _PrintCalls(out, sizes, instructions);
}

void BenchTable::_PrintCalls(std::ostream& out, const std::vector<int>& sizes,
                             const std::map<int, BenchInstructions::Counts>& instructions) const {
  using Counts = BenchInstructions::Counts;
  // Pointers to members let one loop print all the calls; a further row needs only a label and a
  // field of type double in Counts.
  static const std::pair<const char*, double Counts::*> kCalls[] = {
      {"CheckParamValue", &Counts::checkParamValue},
      {"ApplyParamConditions", &Counts::applyParamConditions},
      {"ApplyOverrides", &Counts::applyOverrides},
      {"override question", &Counts::overrideLookup},
  };
  out << "\nInstructions per parameter of the run-time calls, counted by callgrind, and their "
         "growth "
         "from the smallest to the largest size (goal: at most 1.2; the override question with "
         "every parameter overridden):\n";
  const std::vector<int> columns = GrowthHeader(out, "call", sizes);
  for (const auto& [label, member] : kCalls) {
    std::vector<std::string> cells{label};
    double first = -1.0;
    double last = -1.0;
    for (int size : sizes) {
      auto found = instructions.find(size);
      // Used as it stands, without dividing by elements as the loading table does, since these
      // counts are already per parameter. Zero stands for not counted and is shown as a dash.
      const double count = found == instructions.end() ? 0 : found->second.*member;
      cells.push_back(Format("%.0f", count > 0 ? count : -1.0));
      if (count > 0 && first < 0) first = count;
      if (count > 0) last = count;
    }
    cells.push_back(Format("%.2f", first > 0 ? last / first : -1.0));
    Row(out, cells, columns);
  }
}

// Divides the same session time by three different readings, size by size: a session of 90 ms
// against a load of 30 ms gives 3.00.
void BenchTable::_PrintSession(std::ostream& out, const std::vector<int>& sizes,
                               const std::vector<int>& columns) const {
  out << "\nThe language server's session to its first diagnostics, against one reading of the "
         "same file in this run: the library's load, one reading in one process, the same findings "
         "by vqm lint (goal: within 5 x one reading):\n";
  static const std::pair<const char*, const char*> kReadings[] = {
      {"LoadDefinitionFile", "session / load"},
      {"VqmShowJson", "session / show --json"},
      {"VqmLint", "session / lint"},
  };
  for (const auto& [operation, label] : kReadings) {
    std::vector<std::string> cells{label};
    for (int size : sizes) {
      const double session = _Time("VqmLspSession", size);
      const double reading = _Time(operation, size);
      cells.push_back(Format("%.2f", session > 0 && reading > 0 ? session / reading : -1.0));
    }
    Row(out, cells, columns);
  }
}

void BenchTable::_PrintProcesses(std::ostream& out, const std::vector<int>& sizes) const {
  // The first of each pair must match the name under which the benchmark reports itself, as it
  // becomes part of the lookup key; the second is only the label printed.
  static const std::pair<const char*, const char*> kCommands[] = {
      {"FloorProcess", "floor process"},
      {"VqmShowJson", "vqm show --json"},
      {"VqmShow", "vqm show"},
      {"VqmShowOverridden", "vqm show, all overridden"},
      {"VqmCheckJson", "vqm check --json"},
      {"VqmExplainJson", "vqm explain --json"},
      {"VqmLint", "vqm lint"},
      {"VqmLintNearMisses", "vqm lint, near misses"},
      {"VqmLintAllSituations", "vqm lint (situations)"},
      {"VqmGpuJson", "vqm gpu --json"},
      {"VqmDiff", "vqm diff (situations)"},
      {"VqmCoverage", "vqm coverage (corpus)"},
      {"VqmLspOpen", "vqm lsp, open and read"},
      {"VqmLspSession", "vqm lsp, to diagnostics"},
  };
  out << "\nWhole processes on the static definition file, ms, and x the library's own load "
         "(goal: vqm show --json within 3 x load):\n";
  std::vector<std::string> header{"command"};
  std::vector<int> columns{24};
  for (int size : sizes) {
    header.push_back(std::to_string(size));
    // Wider than in the other tables, because a cell holds both the time and its ratio.
    columns.push_back(18);
  }
  Row(out, header, columns);
  for (const auto& [operation, label] : kCommands) {
    std::vector<std::string> cells{label};
    for (int size : sizes) {
      const double time = _Time(operation, size);
      const double load = _Time("LoadDefinitionFile", size);
      // A process of 45 ms beside a load of 18 ms gives "45.0 (2.50 x)". If only the load is
      // missing, the time stays and the ratio alone becomes a dash.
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
  // Takes over the column widths of this table, so that the session ratios stand under the same
  // sizes without a header of their own.
  _PrintSession(out, sizes, columns);
}

void BenchTable::_PrintLintSituations(std::ostream& out, const std::vector<int>& sizes) const {
  out << "\nvqm lint over all situations (one worker process each) beside one situation read "
         "in one process: ms and the most that the processes held together, MB, sampled every "
         "10 ms (goal: memory within 2 x one situation):\n";
  const std::vector<int> widths{10, 10, 8, 10, 8, 9, 9};
  Row(out, {"parameters", "one ms", "one MB", "all ms", "all MB", "MB x one", "ms x one"}, widths);
  for (int size : sizes) {
    const Result* one = _Find("VqmLint", size);
    const Result* all = _Find("VqmLintAllSituations", size);
    // The row is a comparison, so a size is left out unless both benchmarks ran for it.
    if (!one || !all) continue;
    const double oneTime = _Time("VqmLint", size);
    const double allTime = _Time("VqmLintAllSituations", size);
    // A peak that was not reported is still -1.0, so its own cell and the memory ratio both come
    // out as dashes, while the times are printed all the same.
    Row(out,
        {std::to_string(size), Format("%.0f", oneTime / 1e6), Format("%.0f", one->peakMB),
         Format("%.0f", allTime / 1e6), Format("%.0f", all->peakMB),
         Format("%.2f", one->peakMB > 0 ? all->peakMB / one->peakMB : -1.0),
         Format("%.2f", oneTime > 0 ? allTime / oneTime : -1.0)},
        widths);
  }
}
