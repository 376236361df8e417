// Helpers of the tests of a host that links the quality library, written against the installed
// headers only: a folder of definition files put on the graphic path, tools objects made by class
// name through the class dictionary and released on every path, and quality records as text.
#ifndef VQM_CONSUMER_LINKED_TESTING_H
#define VQM_CONSUMER_LINKED_TESTING_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include <VisQualityHost/VisQualityData.h>
#include <VisQualityHost/ZULAdopted.h>
#include <VisQualityHost/ZULFillDictionary.h>
#include <VisQualityManagement/VisQualityToolsImpl.h>

// A folder of its own for one test's files, removed with the object; its path is the value of
// "ZULGraphicPath" while it lives.
class GraphicFolder {
 public:
  GraphicFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vqm-consumer-XXXXXX").string();
    _path = mkdtemp(pattern.data()) ? pattern : std::string();
    EXPECT_FALSE(_path.empty()) << "no folder made";
    setenv("ZULGraphicPath", _path.c_str(), 1);
  }
  GraphicFolder(const GraphicFolder&) = delete;
  GraphicFolder& operator=(const GraphicFolder&) = delete;
  ~GraphicFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
  }

  // Writes text as the file name of the folder; returns its path.
  std::string Write(const std::string& name, const std::string& text) const {
    const std::string file = _path + "/" + name;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    std::ofstream(file) << text;
    return file;
  }
  // Writes the definition file of the static, dynamic and virtual-reality tools.
  void Definitions(const std::string& body) const {
    Write("VisQualityPresetDefinition.xml", "<Definitions>\n" + body + "\n</Definitions>\n");
  }
  // Writes the definition file of the global-illumination tools.
  void GIDefinitions(const std::string& body) const {
    Write("VisQualityGIPresetDefinition.xml", "<Definitions>\n" + body + "\n</Definitions>\n");
  }
  const std::string& Path() const { return _path; }

 private:
  std::string _path;
};

using Tools = ZULAdopted<VisQualityToolsImpl>;

// A tools object of className as the host makes it: through the class dictionary.
inline Tools Create(const char* className) {
  auto* object = static_cast<ZULBaseUnknown*>(ZULFillDictionary::Create(className));
  return Tools(dynamic_cast<VisQualityToolsImpl*>(object));
}

// A tools object of className, initialised.
inline Tools Initialized(const char* className) {
  Tools tools = Create(className);
  if (tools) tools->Initialize();
  return tools;
}

using Pairs = std::initializer_list<std::pair<const char*, const char*>>;

// A record holding the pairs.
inline VisQualityData Data(Pairs pairs) {
  VisQualityData data;
  for (const auto& [name, value] : pairs) data.SetValue(name, value);
  return data;
}

// The value of name in data, or "<absent>".
inline std::string Value(const VisQualityData& data, const char* name) {
  ZULUnicodeString value;
  return data.GetValue(name, value) == 0 ? value.ToStdString() : "<absent>";
}

// The value of name in preset id of overrideName, "<no preset>" when there is no such preset.
inline std::string PresetValue(const VisQualityToolsImpl& tools, VisQuality::PresetID id,
                               const char* name, const char* overrideName = "") {
  VisQualityData data;
  if (tools.GetPresetData(id, data, overrideName) != 0) return "<no preset>";
  return Value(data, name);
}

// The names of a list, separated by blanks.
inline std::string Joined(const ZULListValZULUnicodeString& list) {
  std::string text;
  for (const ZULUnicodeString& item : list) text += (text.empty() ? "" : " ") + item.ToStdString();
  return text;
}

#endif
