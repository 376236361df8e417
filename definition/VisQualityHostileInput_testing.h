// VisQualityHostileInput_testing: what the hostile-input tests of the reader (definition/) and of
// "vqm lint" (cli/) share: their fixture files, the names of the definition files, whole-file
// reading and writing and the long definition file written for the timing checks. Test-only.
#ifndef VIS_QUALITY_HOSTILE_INPUT_TESTING_H
#define VIS_QUALITY_HOSTILE_INPUT_TESTING_H

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace hostile_input {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

const char kFixtures[] = VQM_SOURCE_DIR "/definition/testdata/hostile";
const char kStaticFile[] = "VisQualityPresetDefinition.xml";
const char kGIFile[] = "VisQualityGIPresetDefinition.xml";

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const fs::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

// Writes a definition file of at least megabytes MB: sections that declare again and again the
// same 1,000 parameters and presets, so that the definitions stay small however long the file is.
inline void WriteLargeFile(const fs::path& path, int megabytes) {
  std::ofstream out(path, std::ios::binary);
  out << "<VisQualityPresetDefinition>\n<Param Name=\"Before\" Type=\"Bool\"/>\n";
  const long long size = static_cast<long long>(megabytes) * 1024 * 1024;
  for (long long i = 0; out.tellp() < size; ++i) {
    const std::string n = std::to_string(i % 1000);
    out << "<ParamGroup Name=\"G" << n << "\"><Param Name=\"P" << n << "\" Type=\"Int\" Range=\"0-"
        << n << "\"/><Param Name=\"E" << n
        << "\" Type=\"Enum\" Range=\"Low;High\"/></ParamGroup>\n<PresetDef Name=\"Low\" P" << n
        << "=\"" << i << "\"/><DisableParam Name=\"E" << n << "\" RenderMode=\"Static\"/>\n";
  }
  out << "<Param Name=\"After\" Type=\"Bool\"/>\n</VisQualityPresetDefinition>\n";
}
}  // namespace hostile_input

#endif
