// Fuzz target: a graphics-device name through the parser's normalisation, a "GPUs" list through
// IsInGPUList and an "EnvVar" text through CheckEnvVar, each answer compared to a plain reading
// of the rules.
//
// Input: three lines (a missing line is empty): the device name, the list, the "EnvVar" text.
// Each ends at a NUL as well, since an attribute of a definition file cannot hold one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "VisQualityGPUIdentity.h"
#include "VisQualityParser.h"
#include "VisQualityParserTestAccess_testing.h"
#include "VisQualityToolsStatic.h"
#include "ZULAdopted.h"
#include "ZULEnvironment.h"
#include "ZULGraphicCard.h"
#include "ZULHostSituation.h"
#include "ZULLines_testing.h"

namespace {

using Access = VisQualityParserTestAccess;

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The list's entries: blanks removed, lower-cased, cut at each ",", no entry after a last ",".
std::vector<std::string> Entries(const std::string& list) {
  std::string text;
  for (char c : list) {
    if (!IsBlank(c)) text += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  std::vector<std::string> entries;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    entries.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return entries;
}

bool InList(const std::string& identity, const std::string& list) {
  if (identity == "ALL_GPUs") return true;
  for (const std::string& entry : Entries(list)) {
    if (entry == identity) return true;
  }
  return false;
}

bool IsSetTo(const std::string& name, const std::string& value) {
  const char* actual = ZULGetEnv(name.c_str());
  return actual && value == actual;
}

// The "EnvVar" test: blanks removed; "!NAME", "NAME=VALUE", "NAME!=VALUE" or "NAME". A "!" not
// followed by "=" makes the scan go on two characters after it.
bool EnvVarHolds(const std::string& text) {
  if (text.empty()) return true;
  std::string t;
  for (char c : text) {
    if (!IsBlank(c)) t += c;
  }
  if (!t.empty() && t[0] == '!') return t.size() > 1 && !ZULGetEnv(t.c_str() + 1);
  std::size_t i = 0;
  while (i < t.size()) {
    if (t[i] == '=') return IsSetTo(t.substr(0, i), t.substr(i + 1));
    if (t[i] == '!' && i + 1 < t.size() && t[i + 1] == '=') {
      return !IsSetTo(t.substr(0, i), t.substr(i + 2));
    }
    i += t[i] == '!' ? 2 : 1;
  }
  return ZULGetEnv(t.c_str()) != nullptr;
}

void CheckName(VisQualityParser& parser, const std::string& device) {
  const std::string name = VisQualityGPUIdentity::NormaliseName(device).ToStdString();
  for (char c : name) {
    if (IsBlank(c) || (c >= 'A' && c <= 'Z')) std::abort();
  }
  if (!name.empty() && name.find(',') == std::string::npos &&
      !Access::IsInGPUList(parser, name, name)) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ZULHostSituation situation;
  situation.gpuName = "NVIDIA T1000 8GB";
  situation.gpuVendorId = VendorNVIDIA;
  situation.environment = {{"VQM_SET", "on"}, {"VQM_EMPTY", ""}, {"VQM!X", "on"}, {"VQM!", "on"}};
  situation.Apply();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> lines = Lines(std::string(reinterpret_cast<const char*>(data), size));
  lines.resize(3);
  for (std::string& line : lines) line = line.c_str();  // an attribute ends at a NUL
  VisQualityToolsStatic tools;
  ZULAdopted<VisQualityParser> parser(new VisQualityParser(&tools));
  CheckName(*parser, lines[0]);
  const std::string name = VisQualityGPUIdentity::NormaliseName(lines[0]).ToStdString();
  if (Access::IsInGPUList(*parser, name, lines[1]) != InList(name, lines[1])) std::abort();
  if (Access::IsInGPUList(*parser, lines[0], lines[1]) != InList(lines[0], lines[1])) std::abort();
  if (Access::CheckEnvVar(*parser, lines[2]) != EnvVarHolds(lines[2])) std::abort();
  return 0;
}
