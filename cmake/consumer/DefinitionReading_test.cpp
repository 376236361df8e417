// A linking host's view of the reading: tools made by class name read their render mode's file
// from the graphic path, and every element of the format reaches the tools' lists, presets, rules
// and forced values; sections are skipped by hardware, conditions and render mode.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <VisQualityHost/VisQuality.h>
#include <VisQualityHost/VisQualityTools.h>
#include <VisQualityHost/ZULCommand.h>
#include <VisQualityHost/ZULGraphicCard.h>
#include <VisQualityHost/ZULRenderingCapabilities.h>
#include <VisQualityManagement/VisQualityGPUIdentity.h>
#include <VisQualityManagement/VisQualityToolsGIStatic.h>
#include <VisQualityManagement/VisQualityToolsStatic.h>

#include "Linked_testing.h"

namespace {

// The two files declare different parameters, so the single name found at the end of each pass
// tells which file was read: Native for the three classes that share the general file, Denoiser
// for the GI tools. Tools that read both files would show two names and fail.
TEST(DefinitionReading, EachClassNameMakesTheToolsOfItsRenderModeReadingItsFile) {
  GraphicFolder folder;
  folder.Definitions(R"(<Param Name="Native" Type="Bool"/>)");
  folder.GIDefinitions(R"(<Param Name="Denoiser" Type="Enum" Range="None;AI"/>)");
  static const struct {
    const char* className;
    VisQuality::RenderMode mode;
    const char* commandName;
    const char* kindOf;
    const char* reads;
  } kCases[] = {
      {"VisQualityToolsStatic", VisQuality::RenderModeStatic, "StaticModeTools",
       "VisQualityToolsNative", "Native"},
      {"VisQualityToolsDynamic", VisQuality::RenderModeDynamic, "DynamicModeTools",
       "VisQualityToolsImpl", "Native"},
      {"VisQualityToolsVR", VisQuality::RenderModeVR, "VRModeTools", "VisQualityToolsNative",
       "Native"},
      {"VisQualityToolsGIStatic", VisQuality::RenderModeGIStatic, "GIStaticModeTools",
       "VisQualityToolsGI", "Denoiser"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.className);
    Tools tools = Initialized(c.className);
    ASSERT_TRUE(tools);
    EXPECT_EQ(tools->GetRenderMode(), c.mode);
    EXPECT_STREQ(tools->GetName().CastToCharPtr(), c.commandName);
    EXPECT_STREQ(tools->IsA(), c.className);
    EXPECT_TRUE(tools->IsAKindOf(c.kindOf));
    EXPECT_TRUE(tools->IsAKindOf("VisQualityTools"));
    EXPECT_EQ(VisQualityTools::GetTools(c.mode), tools.get());
    EXPECT_EQ(Joined(tools->GetGroupParams("")), c.reads);
  }
  EXPECT_FALSE(Create("VisQualityToolsImpl")) << "the abstract classes are not made by name";
  EXPECT_FALSE(Create("VisQualityToolsNative"));
  EXPECT_FALSE(Create("VisQualityToolsGI"));
}

// The first folder holds no definition file and the other two hold one each. The expected Second
// alone shows that the search goes past a folder without the file and stops at the first that has
// it; reading both would give Second Third.
TEST(DefinitionReading, TheFirstFolderOfTheGraphicPathThatHoldsTheFileIsRead) {
  GraphicFolder folder;
  folder.Write("empty/readme.txt", "no definitions here");
  folder.Write("second/VisQualityPresetDefinition.xml",
               R"(<D><Param Name="Second" Type="Bool"/></D>)");
  folder.Write("third/VisQualityPresetDefinition.xml",
               R"(<D><Param Name="Third" Type="Bool"/></D>)");
  const std::string path =
      folder.Path() + "/empty:" + folder.Path() + "/second:" + folder.Path() + "/third";
  setenv("ZULGraphicPath", path.c_str(), 1);
  // The tools are a temporary that lives to the end of the full expression, and GetGroupParams
  // returns a reference. Joined turns it into text within that expression; a reference kept beyond
  // it might outlive the list it refers to.
  EXPECT_EQ(Joined(Initialized("VisQualityToolsStatic")->GetGroupParams("")), "Second");

  setenv("ZULGraphicPath", (folder.Path() + "/empty").c_str(), 1);
  Tools nothing = Initialized("VisQualityToolsStatic");
  EXPECT_EQ(nothing->GetGroupParams("").Size(), 0) << "no file: nothing read, nothing reported";
  EXPECT_EQ(PresetValue(*nothing, VisQuality::PresetSettings, ""), "Settings")
      << "the base presets are made all the same";
}

// One file with every element, read by the static and by the dynamic tools.
const char* const kEveryElement = R"(
  <ParamGroup Name="Lighting" Expand="TRUE">
    <Param Name="Shadows" Type="Bool"/>
    <Param Name="ShadowMapSize" Type="Int" Range="256-4096" SoftRange="512-2048" MergeWithPresets="True"/>
    <Param Name="Exposure" Type="Real" Range="0.25-4"/>
  </ParamGroup>
  <ParamGroup Name="Display" Expand="yes">
    <Param Name="TranspMode" Type="Enum" Range="ScreenDoor;WeightedAverage"/>
  </ParamGroup>
  <Param Name="Outline" Type="Bool"/>
  <Param Name="Broken" Type="NoSuchType"/>
  <paramgroup Name="Ignored"/>
  <AddParamEnum Name="TranspMode" Range="OrderIndependant"/>
  <ModifyParamRange Name="ShadowMapSize" Range="128-8192"/>
  <DisableParam Name="Outline"/>
  <DisableParam Name="Broken"/>
  <HideParam Name="Exposure" RenderMode="Dynamic"/>
  <LinkDynamicParam Name="Shadows" Mode="HideAndStretch"/>
  <LinkDynamicParam Name="ShadowMapSize" Mode="DisableIfNotActivated"/>
  <LinkDynamicParam Name="Exposure" Mode="disable"/>
  <DisableParamIf Key="ShadowMapSize;Exposure" Condition="Shadows=false"/>
  <HideParamIf Key="Outline" Condition="TranspMode!=ScreenDoor"/>
  <PresetDef Name="Low" Shadows="false" Exposure="0.5"/>
  <PresetDef Name="High" BasePreset="Low" Shadows="true"/>
  <PresetDef Name="Ultra" BasePreset="Draft" Shadows="true"/>
  <PresetDef Name="Medium" RenderMode="Dynamic" Shadows="true"/>
  <AppOverride Name="Viewer">
    <PresetDef Name="High" BasePreset="High" ShadowMapSize="1024"/>
    <ForceParamValue Name="Exposure" Value="1.5"/>
  </AppOverride>
  <ForceParamValue Name="Exposure" Value="0.75"/>
  <ForceParamValue Name="Shadows" Value="false" RenderMode="Dynamic"/>
  <GIActive/>
  <PresetDef Name="Draft" Shadows="false"/>
  <DisablePreset Name="Draft" RenderMode="Dynamic"/>
)";

TEST(DefinitionReading, EveryElementReachesTheToolsOfItsRenderMode) {
  GraphicFolder folder;
  folder.Definitions(kEveryElement);
  Tools tools = Initialized("VisQualityToolsStatic");
  const VisQualityParamList& list = tools->GetParamList();

  // A group is listed before its own parameters, in file order. Two elements leave no name:
  // Broken, whose type is unknown, and paramgroup, because element names are compared with case.
  // The later DisableParam for Broken does not bring it into being either.
  EXPECT_EQ(Joined(tools->GetGroupParams("")),
            "Lighting Shadows ShadowMapSize Exposure Display TranspMode Outline");
  EXPECT_EQ(Joined(tools->GetGroupParams("Lighting")), "Shadows ShadowMapSize Exposure");
  EXPECT_EQ(tools->GetParamGroup("TranspMode").ToStdString(), "Display");
  EXPECT_EQ(tools->GetParamGroup("Outline").ToStdString(), "");
  EXPECT_TRUE(list.IsGroupExpanded("Lighting"));
  EXPECT_FALSE(list.IsGroupExpanded("Display")) << "only a text lower-cased to true expands";
  EXPECT_EQ(list.GetType("Lighting"), VisQuality::ParamTypeGroup);
  EXPECT_EQ(list.GetType("Exposure"), VisQuality::ParamTypeReal);
  EXPECT_EQ(list.GetType("Broken"), VisQuality::ParamTypeNone);

  // Starting at -1 makes an unwritten bound visible in the compared text. Param declares 256-4096
  // and ModifyParamRange replaces it by 128-8192, while the soft range keeps its 512-2048.
  int min = -1;
  int max = -1;
  list.GetRange("ShadowMapSize", min, max);
  EXPECT_EQ(std::to_string(min) + "-" + std::to_string(max), "128-8192");
  list.GetSoftRange("ShadowMapSize", min, max);
  EXPECT_EQ(std::to_string(min) + "-" + std::to_string(max), "512-2048");
  EXPECT_TRUE(list.IsRangeMergedWithPresets("ShadowMapSize"));
  double low = -1;
  double high = -1;
  list.GetRange("Exposure", low, high);
  EXPECT_DOUBLE_EQ(low, 0.25);
  EXPECT_DOUBLE_EQ(high, 4.0);
  EXPECT_EQ(Joined(list.GetEnumValues("TranspMode")),
            "ScreenDoor WeightedAverage OrderIndependant");

  EXPECT_TRUE(tools->IsParamDisabled("Outline"));
  EXPECT_FALSE(list.IsHidden("Exposure")) << "hidden in the dynamic mode only";
  // The text HideAndStretch gives 1 here, although ELinkMode has 1 for LinkDisable and 3 for
  // LinkHideAndStretch. The number is on a scale of its own and must not be cast to that
  // enumeration.
  EXPECT_EQ(tools->GetDynamicLinkType("Shadows"), 1);
  EXPECT_EQ(tools->GetDynamicLinkType("ShadowMapSize"), 2);
  EXPECT_EQ(list.GetDynamicLinkedToStaticMode("Exposure"), VisQualityParamList::NoLink)
      << "link texts are compared with case";

  // The key ShadowMapSize;Exposure is split at the semicolon, so one DisableParamIf gives each of
  // the two parameters a list with one rule; Outline gets its rule from HideParamIf. The two
  // ASSERT lines guard the access below them: a null list must not be dereferenced, nor an empty
  // one indexed.
  for (const char* name : {"ShadowMapSize", "Exposure", "Outline"}) {
    SCOPED_TRACE(name);
    const VisQualityParamConditionList* rules = tools->GetParamConditions(name);
    ASSERT_NE(rules, nullptr);
    ASSERT_EQ(rules->Size(), 1u);
    EXPECT_EQ((*rules)[0].modifier, std::string(name) == "Outline" ? VisQualityUI::ModifierHide
                                                                   : VisQualityUI::ModifierDisable);
  }
  EXPECT_EQ(tools->GetParamConditions("Shadows"), nullptr);

  // High starts from the values of Low, with Shadows false and Exposure 0.5, and then sets its own
  // Shadows to true. The attribute BasePreset stays in the record as a value like the others.
  EXPECT_EQ(PresetValue(*tools, VisQuality::PresetHigh, "Shadows"), "true");
  EXPECT_EQ(PresetValue(*tools, VisQuality::PresetHigh, "Exposure"), "0.5") << "from its base";
  EXPECT_EQ(PresetValue(*tools, VisQuality::PresetHigh, "BasePreset"), "Low");
  EXPECT_EQ(PresetValue(*tools, VisQuality::PresetHigh, ""),
            VisQuality::Convert(VisQuality::PresetHigh).ToStdString());
  // Draft is defined further down the file than Ultra, so it does not exist yet when Ultra names
  // it as its base. A base has to stand above the presets built on it.
  EXPECT_EQ(PresetValue(*tools, VisQuality::PresetUltra, "Shadows"), "<no preset>")
      << "a base preset that is not defined leaves the element alone";
  EXPECT_EQ(PresetValue(*tools, VisQuality::PresetMedium, "Shadows"), "<no preset>");
  EXPECT_EQ(PresetValue(*tools, VisQuality::PresetHigh, "ShadowMapSize", "Viewer"), "1024");
  EXPECT_EQ(PresetValue(*tools, VisQuality::PresetHigh, "Shadows", "Viewer"), "true");
  EXPECT_EQ(PresetValue(*tools, VisQuality::PresetLow, "Shadows", "Viewer"), "false")
      << "an override falls back to the base presets";
  EXPECT_EQ(PresetValue(*tools, VisQuality::PresetDraft, "Shadows"), "<no preset>")
      << "DisablePreset removes in every render mode";

  EXPECT_EQ(tools->GetForcedParamValue("Exposure", "Viewer").ToStdString(), "1.5");
  EXPECT_EQ(tools->GetForcedParamValue("Exposure", "").ToStdString(), "0.75");
  EXPECT_EQ(tools->GetForcedParamValue("Shadows", "").ToStdString(), "");
  EXPECT_EQ(tools->GetForcedParamValue("Shadows", "Viewer").ToStdString(), "")
      << "no fallback from an override to the base";
}

// Three elements of the shared text carry RenderMode Dynamic and take effect here: HideParam for
// Exposure, the preset Medium and the forced value of Shadows. The static test expects the same
// three to be absent, so the two tests together show that the attribute selects the tools.
TEST(DefinitionReading, TheDynamicToolsTakeTheElementsOfTheirRenderMode) {
  GraphicFolder folder;
  folder.Definitions(kEveryElement);
  Tools tools = Initialized("VisQualityToolsDynamic");
  EXPECT_TRUE(tools->GetParamList().IsHidden("Exposure"));
  EXPECT_EQ(PresetValue(*tools, VisQuality::PresetMedium, "Shadows"), "true");
  EXPECT_EQ(tools->GetForcedParamValue("Shadows", "").ToStdString(), "false");
}

TEST(DefinitionReading, PresetValuesTakeTheLocaleSeparatorWhereRangesAndForcedValuesDoNot) {
  // setlocale returns null and changes nothing when the locale is not installed, hence the skip. A
  // range read with the German separator would stop at the dot and give 0 and 4 instead of 0.25
  // and 4.5.
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale";
  GraphicFolder folder;
  folder.Definitions(R"(
    <Param Name="Exposure" Type="Real" Range="0.25-4.5"/>
    <PresetDef Name="Low" Exposure="0.5" Label="v1.2.3"/>
    <ForceParamValue Name="Exposure" Value="0.75"/>)");
  Tools tools = Initialized("VisQualityToolsStatic");
  // The reading is over, so the locale goes back at once: it belongs to the process and would
  // reach the tests that follow. The comma found below was therefore written into the preset while
  // reading, not when the value was asked for.
  std::setlocale(LC_ALL, "C");
  double low = 0;
  double high = 0;
  tools->GetParamList().GetRange("Exposure", low, high);
  EXPECT_DOUBLE_EQ(low, 0.25);
  EXPECT_DOUBLE_EQ(high, 4.5);
  EXPECT_EQ(PresetValue(*tools, VisQuality::PresetLow, "Exposure"), "0,5");
  EXPECT_EQ(PresetValue(*tools, VisQuality::PresetLow, "Label"), "v1,2,3") << "every dot";
  EXPECT_EQ(tools->GetForcedParamValue("Exposure", "").ToStdString(), "0.75");
}

TEST(DefinitionReading, TheDeviceIsMatchedByItsShortNameAndTheVendorByItsWord) {
  unsetenv("VisQualityGPUName");
  unsetenv("VisQualityGPUVendor");
  unsetenv("UVT_LOG_NAME");
  const struct {
    EVendorID id;
    // The word as the format spells it, which is what a GPUVendors list has to contain: qualcom
    // has a single m. An empty word marks an identifier outside the known ones, for which no
    // vendor section may apply.
    const char* word;
  } kVendors[] = {
      {VendorAMD, "amd"},      {VendorNVIDIA, "nvidia"},    {VendorIntel, "intel"},
      {VendorMali, "mali"},    {VendorQualcomm, "qualcom"}, {VendorImgTec, "imgtech"},
      {VendorApple, "apple"},  {VendorAmazon, "amazon"},    {VendorMesa, "mesa"},
      {EVendorID(0x1234), ""},
  };
  std::string sections;
  for (const auto& v : kVendors) {
    if (*v.word == '\0') continue;
    sections += std::string("<GPUGroup GPUVendors=\"") + v.word + "\"><Param Name=\"vendor " +
                v.word + "\" Type=\"Bool\"/></GPUGroup>\n";
  }
  sections += R"(<GPUGroup GPUs="T1000,radeon"><Param Name="device" Type="Bool"/></GPUGroup>)";
  GraphicFolder folder;
  folder.Definitions(sections);
  for (const auto& v : kVendors) {
    SCOPED_TRACE(v.word);
    ZULSetGraphicCardVendorID(v.id);
    ZULSetGraphicCardName(v.id == VendorAMD ? "AMD Radeon(TM) Graphics" : "NVIDIA T1000 8GB");
    // For NVIDIA this gives vendor nvidia device. The last section lists both T1000 and radeon,
    // and either card name shortens to one of them, so device appears for each vendor, the unknown
    // one included.
    const std::string declared = Joined(Initialized("VisQualityToolsStatic")->GetGroupParams(""));
    EXPECT_EQ(declared, *v.word ? std::string("vendor ") + v.word + " device" : "device")
        << "the graphics card is asked anew by each reading";
  }
  ZULResetGraphicCard();

  // The vendor's name and the memory size fall away, and the rest is lower-cased and closed up, as
  // UHD Graphics 620 becomes uhdgraphics620. The GALLIUM name and the one with SWR come out as
  // mesa, but LLVM alone is not enough for that: without SWR the name is llvm15. An empty name
  // gives unknown, not an empty text.
  const struct {
    const char* device;
    const char* name;
  } kDevices[] = {
      {"NVIDIA T1000 8GB", "t1000"},
      {"AMD Radeon(TM) Graphics", "radeon"},
      {"Intel(R) UHD Graphics 620", "uhdgraphics620"},
      {"GALLIUM 0.4 on SVGA3D", "mesa"},
      {"LLVM 15 SWR", "mesa"},
      {"LLVM 15", "llvm15"},
      {"", "unknown"},
  };
  for (const auto& d : kDevices) {
    EXPECT_EQ(VisQualityGPUIdentity::NormaliseName(d.device).ToStdString(), d.name) << d.device;
  }
}

TEST(DefinitionReading, AVendorOverrideIsMatchedAsWrittenAndAllGPUsMatchesEveryList) {
  const char* const kFile = R"(
    <GPUGroup GPUVendors="intel,nvidia"><Param Name="Listed" Type="Bool"/></GPUGroup>
    <GPUGroup GPUVendors="amd"><Param Name="Other" Type="Bool"/></GPUGroup>
    <GPUGroup GPUs="ALL_GPUs"><Param Name="AllAsDevice" Type="Bool"/></GPUGroup>)";
  // AllAsDevice is missing from each expected list: ALL_GPUs matches when it is the vendor
  // override, not when a GPUs list contains it. With that override the sections for intel,nvidia
  // and for amd both apply, where nvidia reaches the first alone.
  const struct {
    const char* vendor;
    const char* declared;
  } kCases[] = {
      {"nvidia", "Listed"},
      {"NVIDIA", ""},  // kept in capitals: no lower-cased entry equals it
      {"ALL_GPUs", "Listed Other"},
  };
  // A child cannot hand its variables to the parent, so the outcome of the comparison travels in
  // the exit code, 0 for equal. The declared list goes to stderr because googletest shows that
  // output when the code is not the expected one; the empty pattern accepts any output.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.vendor);
    // The override is fixed once per process: each case in a child.
    EXPECT_EXIT(
        {
          setenv("VisQualityGPUVendor", c.vendor, 1);
          setenv("VisQualityGPUName", "NVIDIA T1000", 1);
          GraphicFolder folder;
          folder.Definitions(kFile);
          const std::string declared =
              Joined(Initialized("VisQualityToolsStatic")->GetGroupParams(""));
          std::fprintf(stderr, "declared [%s]\n", declared.c_str());
          std::exit(declared == c.declared ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

// Elements that name rendering features and algorithms, each declaring the parameter named after
// it; the graphics layer supports the feature "Shadows" and the algorithm "SSAO".
const char* const kSupportConditions = R"(
  <Param Name="Supported" Type="Bool" MandatoryFeature="Shadows" MandatoryAlgo="SSAO"/>
  <Param Name="NotSupported" Type="Bool" MandatoryFeature="Raytracing"/>
  <Param Name="NegatedSupported" Type="Bool" MandatoryAlgo="!SSAO"/>
  <Param Name="NegatedNotSupported" Type="Bool" MandatoryFeature="!Raytracing"/>
  <Param Name="EmptyEntries" Type="Bool" MandatoryFeature=";Shadows;"/>
  <Param Name="None" Type="Bool"/>
  <Param Name="TooNew" Type="Bool" MandatoryFeature="Raytracing" UVTMinVersion="2"/>)";

// Whether each parameter of kSupportConditions was declared, in the order of the file.
std::string Declared(const VisQualityParamList& list) {
  std::string declared;
  for (const char* name : {"Supported", "NotSupported", "NegatedSupported", "NegatedNotSupported",
                           "EmptyEntries", "None", "TooNew"}) {
    declared += list.GetType(name) != VisQuality::ParamTypeNone ? "1" : "0";
  }
  return declared;
}

TEST(DefinitionReading, FeaturesAndAlgorithmsMustBeSupportedOrNotAsTheyAreNamed) {
  const struct {
    const char* gpuName;
    // nullptr leaves the variable unset, while the empty text sets it, and being set is enough:
    // the last case loses even NegatedNotSupported.
    const char* noSupportedAlgo;
    const char* declared;
  } kCases[] = {
      {"NVIDIA T1000", nullptr, "1001110"},
      {"testgpu", nullptr, "1111110"},  // not tested; the version still is
      {"NVIDIA T1000", "", "0000010"},  // every element that names any fails
  };
  // In 1001110, read by position, Raytracing is missing, so NotSupported falls and its negation
  // stands; SSAO is there, so NegatedSupported falls. Empty entries are passed over. TooNew stays
  // 0 even for testgpu, where features are not tested, so the version alone rules it out. Here the
  // child's output has to match as well as its exit code.
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.gpuName) + (c.noSupportedAlgo ? " without algorithms" : ""));
    // The graphics identity and the flag are fixed once per process: each case in a child.
    EXPECT_EXIT(
        {
          setenv("VisQualityGPUName", c.gpuName, 1);
          if (c.noSupportedAlgo) setenv("VIS_VQM_NOSUPPORTEDALGO", c.noSupportedAlgo, 1);
          ZULSetFeatureSupported("Shadows", true);
          ZULSetAlgoSupported("SSAO", true);
          GraphicFolder folder;
          folder.Definitions(kSupportConditions);
          const std::string declared =
              Declared(Initialized("VisQualityToolsStatic")->GetParamList());
          std::fprintf(stderr, "declared %s\n", declared.c_str());
          std::exit(declared == c.declared ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), std::string("declared ") + c.declared);
  }
}

// Sections and single elements that apply or not; each declares the parameter named after it.
TEST(DefinitionReading, SectionsAreSkippedByHardwareConditionsAndTheirOwnEndTag) {
  setenv("VisQualityGPUName", "NVIDIA T1000 8GB", 1);
  setenv("VisQualityGPUVendor", "nvidia", 1);
  setenv("VQM_CONSUMER_SET", "yes", 1);
  unsetenv("VQM_CONSUMER_UNSET");
  GraphicFolder folder;
  // List entries are trimmed and lower-cased, so Quadro, T1000 fits the device and Intel, NVIDIA
  // the vendor. A section with both lists needs both to match: T1000 with amd is skipped. One
  // without a list applies.
  folder.Definitions(R"(
    <GPUGroup GPUs="Quadro, T1000"><Param Name="DeviceListed" Type="Bool"/></GPUGroup>
    <GPUGroup GPUs="Quadro"><Param Name="DeviceNotListed" Type="Bool"/></GPUGroup>
    <GPUGroup GPUVendors="Intel, NVIDIA"><Param Name="VendorListed" Type="Bool"/></GPUGroup>
    <GPUGroup GPUs="T1000" GPUVendors="amd"><Param Name="VendorNotListed" Type="Bool"/></GPUGroup>
    <GPUGroup><Param Name="NoList" Type="Bool"/></GPUGroup>
    <ParamGroup Name="Set" EnvVar="VQM_CONSUMER_SET=yes"><Param Name="ValueEqual" Type="Bool"/></ParamGroup>
    <ParamGroup Name="Case" EnvVar="VQM_CONSUMER_SET=Yes"><Param Name="ValueCase" Type="Bool"/></ParamGroup>
    <Param Name="Unset" Type="Bool" EnvVar="!VQM_CONSUMER_UNSET"/>
    <Param Name="Differs" Type="Bool" EnvVar="VQM_CONSUMER_UNSET!=x"/>
    <Param Name="Single" Type="Bool" EnvVar="VQM_CONSUMER_UNSET"/>
    <Param Name="AfterSingle" Type="Bool"/>
    <Param Name="OldManager" Type="Bool" UVTMaxVersion="0"/>
    <Param Name="VersionText" Type="Bool" UVTMinVersion="many"/>
    <GPUGroup GPUs="none">
      <Param Name="Inner1" Type="Bool"/>
      <GPUGroup GPUs="T1000"><Param Name="Inner2" Type="Bool"/></GPUGroup>
      <Param Name="AfterInnerEnd" Type="Bool"/>
    </GPUGroup>)");
  Tools tools = Initialized("VisQualityToolsStatic");
  const VisQualityParamList& list = tools->GetParamList();
  // A variable's value is compared with case, so Yes does not match yes. For the unset variable
  // both !NAME and NAME!=x hold and the bare name does not. An element without content that fails
  // its condition skips itself alone, as AfterSingle shows. A version that is no number sets no
  // limit.
  static const struct {
    const char* name;
    bool declared;
  } kCases[] = {
      {"DeviceListed", true}, {"DeviceNotListed", false},
      {"VendorListed", true}, {"VendorNotListed", false},
      {"NoList", true},       {"ValueEqual", true},
      {"ValueCase", false},   {"Unset", true},
      {"Differs", true},      {"Single", false},
      {"AfterSingle", true},  {"OldManager", false},
      {"VersionText", true},  {"Inner1", false},
      {"Inner2", false},      {"AfterInnerEnd", true},
  };
  // A skipped section ends at the first closing tag of its kind; sections inside it are not
  // counted. The inner GPUGroup is passed over with Inner2, though its own list names the device,
  // and its end tag ends the skipping, so AfterInnerEnd is declared while still inside the outer
  // section.
  for (const auto& c : kCases) {
    EXPECT_EQ(list.GetType(c.name) != VisQuality::ParamTypeNone, c.declared) << c.name;
  }
  EXPECT_EQ(list.GetType("Case"), VisQuality::ParamTypeNone) << "a skipped group is not added";
}

}  // namespace
