// Loads the quality library by file name, creates the four tools classes through the class
// dictionary, initialises each against a small definition file and checks what it read.
#include <cstdio>
#include <cstdlib>

#include <VisQualityHost/VisQualityData.h>
#include <VisQualityHost/ZULFillDictionary.h>
#include <VisQualityHost/ZULLoadLibrary.h>
#include <VisQualityManagement/VisQualityToolsImpl.h>

namespace {

// Returns 1 for a failure and 0 for a success, so callers can add the results up and carry on
// after a failed check.
int Check(bool ok, const char* className, const char* what) {
  if (ok) return 0;
  std::fprintf(stderr, "%s: %s\n", className, what);
  return 1;
}

int UseTools(const char* className, VisQuality::RenderMode mode) {
  // Create hands back a void pointer, so it is first turned into the base it stands for; only then
  // can the downcast adjust the address correctly.
  auto* object = static_cast<ZULBaseUnknown*>(ZULFillDictionary::Create(className));
  if (!object) return Check(false, className, "not created by the class dictionary");
  auto* tools = static_cast<VisQualityToolsImpl*>(object);
  tools->Initialize();

  int failures = Check(VisQualityTools::GetTools(mode) == tools, className, "not registered");
  failures += Check(tools->GetGroupParams("AntiAliasing").Size() == 2, className,
                    "group AntiAliasing does not hold its two parameters");
  VisQualityData high;
  ZULUnicodeString value;
  failures += Check(tools->GetPresetData(VisQuality::PresetHigh, high, "") == 0 &&
                        high.GetValue("CullMinPixelSize", value) == 0 && value == "8",
                    className, "preset High does not inherit CullMinPixelSize from Low");
  // 16 is not among the values of AAFactor here, so CheckParamValue has to return true and rewrite
  // the entry in data to "None".
  VisQualityData data;
  data.SetValue("AAFactor", "16");
  failures += Check(tools->CheckParamValue(data, "AAFactor") &&
                        data.GetValue("AAFactor", value) == 0 && value == "None",
                    className, "an AAFactor outside its values is not corrected");
  // Gives back the reference from Create while the library is still loaded; main unloads it only
  // after the four calls.
  object->Release();
  return failures;
}

}  // namespace

int main() {
  // Set before any tools object initialises, so that the definitions come from the consumer's own
  // data; the 1 replaces an inherited value.
  setenv("ZULGraphicPath", VQM_CONSUMER_DATA, 1);
  void* library = ZULLoadLibrary::Load(VQM_PLUGIN);
  if (!library) {
    std::fprintf(stderr, "cannot load %s: %s\n", VQM_PLUGIN, ZULLoadLibrary::GetLastError());
    return 1;
  }
  // The sum has no short circuit, so a class that fails does not keep the others from being tried.
  int failures = UseTools("VisQualityToolsStatic", VisQuality::RenderModeStatic) +
                 UseTools("VisQualityToolsDynamic", VisQuality::RenderModeDynamic) +
                 UseTools("VisQualityToolsVR", VisQuality::RenderModeVR) +
                 UseTools("VisQualityToolsGIStatic", VisQuality::RenderModeGIStatic);
  ZULLoadLibrary::Free(library);
  // Unloading has to take the class out of the dictionary as well, or Create would call into code
  // that is gone.
  failures += Check(ZULFillDictionary::Create("VisQualityToolsStatic") == nullptr, "unload",
                    "a class is still created after its library was unloaded");
  std::printf("%d failures\n", failures);
  return failures == 0 ? 0 : 1;
}
