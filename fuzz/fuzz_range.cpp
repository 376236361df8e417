// Fuzz target: range texts through VisQualityParamList::Add, ModifyRange and ModifySoftRange for
// every parameter type, then every query of the parameter.
//
// Input: three lines (a missing line is empty): the range, the soft range, the text of the later
// range changes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "VisQuality.h"
#include "VisQualityParamList.h"
#include "ZULLines_testing.h"

namespace {

// The number of values that an enumeration's range text lists: pieces between ";", none after a
// last ";".
int Pieces(const std::string& text) {
  int count = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(';', start);
    if (end == std::string::npos) end = text.size();
    ++count;
    start = end + 1;
  }
  return count;
}

bool IsIntegerRanged(int type) {
  return type == VisQuality::ParamTypeInt || type == VisQuality::ParamTypeIntSlider;
}

// Queries every answer of name; the integer-ranged types answer their bounds in both forms.
void Query(const VisQualityParamList& list, const ZULUnicodeString& name, int type) {
  int min = 0;
  int max = 0;
  double realMin = 0;
  double realMax = 0;
  list.GetRange(name, min, max);
  list.GetRange(name, realMin, realMax);
  if (IsIntegerRanged(type) && (realMin != min || realMax != max)) std::abort();
  list.GetSoftRange(name, min, max);
  list.GetSoftRange(name, realMin, realMax);
  if (IsIntegerRanged(type) && (realMin != min || realMax != max)) std::abort();
  if (list.GetType(name) != type || !list.GetRangeShortHelp(name).IsEmpty()) std::abort();
  list.GetDynamicLinkedToStaticMode(name);
  list.IsRangeMergedWithPresets(name);
}

void CheckType(int type, const std::vector<std::string>& lines) {
  const ZULUnicodeString name("P");
  VisQualityParamList list;
  const auto paramType = static_cast<VisQuality::ParamType>(type);
  const int added = list.Add(name, "G", paramType, lines[0], lines[1]);
  if (added != (type == VisQuality::ParamTypeNone ? 1 : 0)) std::abort();
  Query(list, name, type);
  const bool isEnum = type == VisQuality::ParamTypeEnum;
  const int values = list.GetEnumValues(name).Size();
  if (values != (isEnum ? Pieces(lines[0]) : 0)) std::abort();
  list.ModifyRange(name, lines[2], false);
  if (list.GetEnumValues(name).Size() != (isEnum ? values + Pieces(lines[2]) : 0)) std::abort();
  list.ModifySoftRange(name, lines[2], true);
  list.ModifyRange(name, lines[2], true);
  if (list.GetEnumValues(name).Size() != (isEnum ? Pieces(lines[2]) : 0)) std::abort();
  Query(list, name, type);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> lines = Lines(std::string(reinterpret_cast<const char*>(data), size));
  lines.resize(3);
  for (int type = VisQuality::ParamTypeNone; type <= VisQuality::ParamTypePercent + 2; ++type) {
    CheckType(type, lines);
  }
  return 0;
}
