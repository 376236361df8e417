/*
 * Builds the benchmark's XML definitions from two sets of template texts, one native and one for
 * global illumination, by repeating a block and replacing each "@" with that block's suffix.
 * Besides writing the text out, the code parses block 0 with expat to learn its element count,
 * enumeration values and preset values. Facts, chained presets, override settings and catalog
 * pairs are derived from that scan, so an edit to a template reaches them without a second table.
 * Only the number of parameters per block is kept by hand. Nothing is shared between calls except
 * constant tables.
 */
#include "BenchDefinition.h"

#include <expat.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <set>

namespace {

// The parts of one block; "@" stands for the block's name suffix.
struct Template {
  // BenchHost joins this name to the folder of a size, and a chained file reuses the native name
  // in a folder of its own.
  const char* fileName;
  const char* root;
  // Either empty or exactly one element, because Describe adds one to the element count whenever
  // this text is not empty.
  const char* head;          // once, after the root's start tag
  const char* params;        // groups, parameters and everything that acts on them
  const char* presets;       // base presets and GPU sections
  const char* override;      // presets and forced values of the application override
  // Later blocks do not use it: _Block and OverrideNames both call them "Application" plus the
  // suffix, and the two must keep agreeing.
  const char* overrideName;  // the override of block 0
  // Must equal the number of Param elements in params. BlocksFor and Describe multiply and divide
  // by it without counting, so adding a parameter to a template means changing this number too.
  int parametersPerBlock;
};

// Each parameter and group name, and each mention of one in a rule, needs its "@"; a name without
// it would be declared again by every block. The text holds 7 groups, 21 parameters and 26 further
// elements, 54 start tags in all. AddParamEnum adds TAA to the AAMode values that EnumValues
// returns, while the ModifyParamRange on TranspMode adds nothing there, since the scan reads
// enumerations from Param and AddParamEnum only.
const char kNativeParams[] = R"(
  <ParamGroup Name="AntiAliasing@" Expand="true">
    <Param Name="AAFactor@" Type="Enum" Range="None;2;4;8"/>
    <Param Name="AAMode@" Type="Enum" Range="None;FXAA;SMAA"/>
    <Param Name="FXAAQuality@" Type="Enum" Range="Default;Low;Medium;High"/>
    <Param Name="DLSSMode@" Type="Enum" Range="None;DLAA;Quality;Balanced;Performance;UltraPerformance"/>
    <Param Name="SpecularAAMethod@" Type="Enum" Range="Default;None;Geometric;NormalVariance"/>
  </ParamGroup>
  <ParamGroup Name="Transparency@" Expand="true">
    <Param Name="TranspMode@" Type="Enum"
           Range="ScreenDoor;AlphaBlendingWithSort;WeightedAverage;OrderIndependant;AlphaBlendingNoSort;OrderIndependantWithColor;RTRefractions"/>
  </ParamGroup>
  <ParamGroup Name="Shadows@">
    <Param Name="Shadows@" Type="Bool"/>
    <Param Name="ShadowFiltering@" Type="Enum" Range="Hard;Soft;ContactHardening"/>
    <Param Name="ShadowQuality@" Type="Enum" Range="Low;Medium;High;Ultra"/>
  </ParamGroup>
  <ParamGroup Name="AmbientOcclusion@">
    <Param Name="SSAO@" Type="Bool"/>
    <Param Name="SSAOSamples@" Type="IntSlider" Range="4-64" SoftRange="8-32"/>
    <Param Name="UseAAOnSSAO@" Type="Bool"/>
  </ParamGroup>
  <ParamGroup Name="LevelOfDetail@" Expand="true">
    <Param Name="CullMinPixelSize@" Type="Int" Range="0-32" SoftRange="0-12"/>
    <Param Name="LODQuality@" Type="RealSlider" Range="0.1-2" SoftRange="0.25-2" MergeWithPresets="true"/>
    <Param Name="RenderScale@" Type="Percent" Range="25-100" SoftRange="50-100"/>
  </ParamGroup>
  <ParamGroup Name="Reflections@">
    <Param Name="Reflections@" Type="Bool"/>
    <Param Name="MetallicFlakesQuality@" Type="Enum" Range="Low;Medium;High;Ultra"/>
  </ParamGroup>
  <ParamGroup Name="Effects@">
    <Param Name="AllowOutline@" Type="Bool"/>
    <Param Name="Bloom@" Type="Bool"/>
    <Param Name="DepthOfField@" Type="Bool"/>
    <Param Name="MotionBlur@" Type="Bool"/>
  </ParamGroup>
  <AddParamEnum Name="AAMode@" Range="TAA" UVTMinVersion="3"/>
  <DisableParam Name="DLSSMode@" MandatoryFeature="!DLSS"/>
  <ModifyParamRange Name="TranspMode@" MandatoryAlgo="!RayTracing"
                    Range="ScreenDoor;AlphaBlendingWithSort;WeightedAverage;OrderIndependant;AlphaBlendingNoSort;OrderIndependantWithColor"/>
  <HideParamIf Key="FXAAQuality@" Condition="AAMode@!=FXAA"/>
  <HideParamIf Key="SpecularAAMethod@" Condition="AAFactor@=None;AAMode@=None"/>
  <DisableParamIf Key="UseAAOnSSAO@" Condition="AAFactor@=None"/>
  <DisableParamIf Key="SSAOSamples@;UseAAOnSSAO@" Condition="SSAO@=false"/>
  <DisableParamIf Key="ShadowFiltering@;ShadowQuality@" Condition="Shadows@=false"/>
  <DisableParamIf Key="MetallicFlakesQuality@" Condition="Reflections@=false"/>
  <DisableParamIf Key="AAMode@;RenderScale@" Condition="DLSSMode@=DLAA"/>
  <DisableParamIf Key="AAMode@;RenderScale@" Condition="DLSSMode@=Quality"/>
  <DisableParamIf Key="AAMode@;RenderScale@" Condition="DLSSMode@=Balanced"/>
  <DisableParamIf Key="AAMode@;RenderScale@" Condition="DLSSMode@=Performance"/>
  <DisableParamIf Key="AAMode@;RenderScale@" Condition="DLSSMode@=UltraPerformance"/>
  <LinkDynamicParam Name="TranspMode@" Mode="Disable"/>
  <LinkDynamicParam Name="MetallicFlakesQuality@" Mode="Disable"/>
  <LinkDynamicParam Name="ShadowQuality@" Mode="HideAndStretch"/>
  <LinkDynamicParam Name="AAFactor@" Mode="DisableIfNotActivated"/>
  <LinkDynamicParam Name="UseAAOnSSAO@" Mode="DisableIfNotActivated"/>
  <LinkDynamicParam Name="AllowOutline@" Mode="HideIfNotActivated"/>
  <DisableParam Name="RenderScale@" RenderMode="VR"/>
  <HideParam Name="DepthOfField@" RenderMode="VR"/>
  <HideParam Name="MotionBlur@" RenderMode="VR"/>
  <ForceParamValue Name="DepthOfField@" Value="false" RenderMode="VR"/>
  <ForceParamValue Name="MotionBlur@" Value="false" RenderMode="VR"/>
  <DisableParam Name="DepthOfField@" RenderMode="Dynamic"/>
)";

// Low has to give a value to all 21 parameters: it is the first link of the chained file and the
// only source of the overriding settings, so a parameter left out here would be absent from both.
// The later presets list just what differs from their base. The plain definitions stand ahead of
// the GPU sections because the scan keeps the first definition of a name; with the intel section
// first, its Ultra would be taken instead. Settings and Default carry no values of their own, and
// WriteChain passes over them. Preset names have no "@" and so are the same in every block.
const char kNativePresets[] = R"(
  <PresetDef Name="Low"
             AAFactor@="None" AAMode@="FXAA" FXAAQuality@="Low" DLSSMode@="None" SpecularAAMethod@="None"
             TranspMode@="ScreenDoor"
             Shadows@="false" ShadowFiltering@="Hard" ShadowQuality@="Low"
             SSAO@="false" SSAOSamples@="8" UseAAOnSSAO@="false"
             CullMinPixelSize@="8" LODQuality@="0.5" RenderScale@="100"
             Reflections@="false" MetallicFlakesQuality@="Low"
             AllowOutline@="true" Bloom@="false" DepthOfField@="false" MotionBlur@="false"/>
  <PresetDef Name="Medium" BasePreset="Low"
             AAFactor@="2" FXAAQuality@="Medium" SpecularAAMethod@="Default"
             TranspMode@="AlphaBlendingWithSort"
             Shadows@="true" ShadowFiltering@="Soft" ShadowQuality@="Medium"
             SSAO@="true" SSAOSamples@="16"
             CullMinPixelSize@="4" LODQuality@="1"
             Reflections@="true" MetallicFlakesQuality@="Medium"/>
  <PresetDef Name="High" BasePreset="Medium"
             AAFactor@="4" AAMode@="SMAA" FXAAQuality@="Default"
             TranspMode@="WeightedAverage"
             ShadowQuality@="High"
             SSAOSamples@="32" UseAAOnSSAO@="true"
             CullMinPixelSize@="2" LODQuality@="1.5"
             MetallicFlakesQuality@="High" Bloom@="true"/>
  <PresetDef Name="Ultra" BasePreset="High"
             AAFactor@="8"
             TranspMode@="OrderIndependantWithColor"
             ShadowFiltering@="ContactHardening" ShadowQuality@="Ultra"
             SSAOSamples@="64"
             CullMinPixelSize@="0" LODQuality@="2"
             MetallicFlakesQuality@="Ultra"/>
  <PresetDef Name="Performance" BasePreset="Low"
             AAMode@="None" CullMinPixelSize@="12" LODQuality@="0.25" RenderScale@="75"
             AllowOutline@="false"/>
  <PresetDef Name="Performance" RenderMode="VR" BasePreset="Low"
             AAFactor@="4" AAMode@="None" CullMinPixelSize@="12" LODQuality@="0.25"
             AllowOutline@="false"/>
  <PresetDef Name="Settings" BasePreset="Medium"/>
  <PresetDef Name="Default" BasePreset="Medium"/>
  <GPUGroup GPUVendors="intel">
    <ModifyParamRange Name="SSAOSamples@" Range="4-32"/>
    <PresetDef Name="Ultra" BasePreset="High"
               AAFactor@="4" TranspMode@="OrderIndependant"
               ShadowFiltering@="Soft" ShadowQuality@="High"
               CullMinPixelSize@="1" LODQuality@="1.5"
               MetallicFlakesQuality@="High"/>
    <PresetDef Name="Default" BasePreset="Low"
               AAFactor@="2" Shadows@="true" ShadowFiltering@="Soft" CullMinPixelSize@="6" LODQuality@="0.75"/>
    <PresetDef Name="Settings" BasePreset="Default"/>
  </GPUGroup>
  <GPUGroup GPUs="mesa" GPUVendors="mesa">
    <DisableParam Name="Shadows@"/>
    <DisableParam Name="SSAO@"/>
    <DisableParam Name="Reflections@"/>
    <DisableParam Name="Bloom@"/>
    <DisableParam Name="DepthOfField@"/>
    <DisableParam Name="MotionBlur@"/>
    <ForceParamValue Name="AAFactor@" Value="None"/>
    <ForceParamValue Name="TranspMode@" Value="ScreenDoor"/>
    <DisablePreset Name="Ultra"/>
    <PresetDef Name="Default" BasePreset="Performance"/>
    <PresetDef Name="Settings" BasePreset="Performance"/>
  </GPUGroup>
  <GPUGroup GPUVendors="nvidia">
    <PresetDef Name="Performance" BasePreset="Performance" DLSSMode@="Performance"/>
  </GPUGroup>
  <GPUGroup EnvVar="VisQualitySafeMode">
    <DisableParam Name="DLSSMode@"/>
    <ForceParamValue Name="AAMode@" Value="None"/>
    <ForceParamValue Name="TranspMode@" Value="ScreenDoor"/>
    <PresetDef Name="Default" BasePreset="Low" AAMode@="None"/>
  </GPUGroup>
)";

// High and Default repeat names that kNativePresets has already defined, so the scan counts these
// elements but keeps none of their values. The leading line break ends the line of the AppOverride
// start tag that _Block writes just before.
const char kNativeOverride[] = R"(
    <PresetDef Name="High" BasePreset="High" MetallicFlakesQuality@="Ultra" Bloom@="false"/>
    <PresetDef Name="Default" BasePreset="High" TranspMode@="AlphaBlendingWithSort"/>
    <ForceParamValue Name="AllowOutline@" Value="true"/>
    <ForceParamValue Name="DepthOfField@" Value="false"/>
    <ForceParamValue Name="MotionBlur@" Value="false"/>
)";

// Holds 5 groups, 12 parameters and 2 rules. Denoiser@ names both a group and a parameter; the
// scan tells them apart by element name, so the group adds no enumeration values.
const char kGIParams[] = R"(
  <ParamGroup Name="Iterations@" Expand="true">
    <Param Name="MaxIterations@" Type="IntSlider" Range="1-16384" SoftRange="16-4096" MergeWithPresets="true"/>
    <Param Name="TimeLimit@" Type="Int" Range="0-86400" SoftRange="0-3600"/>
    <Param Name="ProgressiveDisplay@" Type="Bool"/>
  </ParamGroup>
  <ParamGroup Name="Denoiser@" Expand="true">
    <Param Name="Denoiser@" Type="Enum" Range="None;Fast;Balanced;Quality"/>
    <Param Name="StartIteration@" Type="Int" Range="0-1024" SoftRange="0-64"/>
    <Param Name="DenoiserBlend@" Type="Percent" Range="0-100" UVTMinVersion="3"/>
  </ParamGroup>
  <ParamGroup Name="Lighting@">
    <Param Name="MaxBounces@" Type="IntSlider" Range="1-32" SoftRange="2-12"/>
    <Param Name="Caustics@" Type="Bool"/>
    <Param Name="IndirectClamp@" Type="RealSlider" Range="0.5-100" SoftRange="1-20"/>
  </ParamGroup>
  <ParamGroup Name="AntiAliasing@">
    <Param Name="PixelFilter@" Type="Enum" Range="Box;Triangle;Gaussian"/>
    <Param Name="FilterWidth@" Type="Real" Range="0.5-3"/>
  </ParamGroup>
  <ParamGroup Name="Resolution@">
    <Param Name="RenderScale@" Type="Percent" Range="25-100" SoftRange="50-100"/>
  </ParamGroup>
  <DisableParamIf Key="StartIteration@;DenoiserBlend@" Condition="Denoiser@=None"/>
  <HideParamIf Key="FilterWidth@" Condition="PixelFilter@=Box"/>
)";

// Draft plays the part that Low has in the native kind and sets all 12 parameters. The nvidia
// section adds Temporal to Denoiser, and the scan evaluates no GPU condition, so a block has 8
// enumeration pairs whatever the device: 5 for Denoiser and 3 for PixelFilter.
const char kGIPresets[] = R"(
  <PresetDef Name="Draft"
             MaxIterations@="16" TimeLimit@="0" ProgressiveDisplay@="true"
             Denoiser@="Fast" StartIteration@="1" DenoiserBlend@="100"
             MaxBounces@="2" Caustics@="false" IndirectClamp@="2"
             PixelFilter@="Box" FilterWidth@="1" RenderScale@="50"/>
  <PresetDef Name="Low" BasePreset="Draft"
             MaxIterations@="64" StartIteration@="4" MaxBounces@="3" IndirectClamp@="5"
             RenderScale@="75"/>
  <PresetDef Name="Medium" BasePreset="Low"
             MaxIterations@="256" Denoiser@="Balanced" StartIteration@="8"
             MaxBounces@="4" IndirectClamp@="10"
             PixelFilter@="Triangle" FilterWidth@="1.5" RenderScale@="100"/>
  <PresetDef Name="High" BasePreset="Medium"
             MaxIterations@="1024" Denoiser@="Quality" StartIteration@="16"
             MaxBounces@="8" Caustics@="true" IndirectClamp@="20"
             PixelFilter@="Gaussian" FilterWidth@="2"/>
  <PresetDef Name="Ultra" BasePreset="High"
             MaxIterations@="4096" StartIteration@="32" DenoiserBlend@="80"
             MaxBounces@="12" IndirectClamp@="50" FilterWidth@="2.5"/>
  <PresetDef Name="Default" BasePreset="Medium"/>
  <PresetDef Name="Custom" BasePreset="Medium"/>
  <GPUGroup GPUVendors="nvidia">
    <AddParamEnum Name="Denoiser@" Range="Temporal"/>
  </GPUGroup>
  <GPUGroup GPUVendors="intel">
    <DisableParam Name="Caustics@"/>
    <PresetDef Name="Default" BasePreset="Low"/>
    <PresetDef Name="Custom" BasePreset="Low"/>
  </GPUGroup>
  <GPUGroup GPUs="mesa" GPUVendors="mesa">
    <DisableParam Name="Caustics@"/>
    <DisablePreset Name="Ultra"/>
    <DisablePreset Name="High"/>
    <ForceParamValue Name="MaxBounces@" Value="2"/>
    <PresetDef Name="Default" BasePreset="Draft"/>
    <PresetDef Name="Custom" BasePreset="Draft"/>
  </GPUGroup>
)";

// Default is built on Ultra, which _Block always places ahead of this text: at the top level for
// block 0, inside the same override for later blocks.
const char kGIOverride[] = R"(
    <PresetDef Name="Default" BasePreset="Ultra"/>
    <ForceParamValue Name="ProgressiveDisplay@" Value="false"/>
    <ForceParamValue Name="TimeLimit@" Value="0"/>
)";

// Indexed directly by EKind, so the rows must stay in the order of its values: KindNative is 0 and
// KindGI is 1. A new kind needs its row at the matching position.
const Template kTemplates[] = {
    {"VisQualityPresetDefinition.xml", "VisQualityPresetDefinition", "", kNativeParams,
     kNativePresets, kNativeOverride, "DesignReview", 21},
    {"VisQualityGIPresetDefinition.xml", "VisQualityGIPresetDefinition", "\n  <GIActive/>",
     kGIParams, kGIPresets, kGIOverride, "BatchRender", 12},
};

const Template& TemplateOf(BenchDefinition::EKind kind) { return kTemplates[kind]; }

// Block 0 gives an empty suffix and block 3 gives "_3". Since block 0 names come out bare, a name
// scanned from block 0 becomes that of any block by appending its suffix.
std::string Suffix(int block) { return block == 0 ? "" : "_" + std::to_string(block); }

// Every "@" is replaced wherever it stands, in names and conditions alike: with "_2",
// "AAMode@!=FXAA" becomes "AAMode_2!=FXAA". The templates therefore cannot hold a literal "@".
std::string Substitute(const char* text, const std::string& suffix) {
  std::string result;
  for (const char* c = text; *c; ++c) {
    if (*c == '@') {
      result += suffix;
    } else {
      result += *c;
    }
  }
  return result;
}

using Values = std::vector<std::pair<std::string, std::string>>;

// What the reading of block 0 finds: its start tags and the values of its enumerations.
struct BlockScan {
  // Counts every start tag, including those in GPU sections that would not apply on the current
  // device. The wrapping root is in the count until ScanBlock takes it off.
  int elements = 0;
  // Parameter name and one value per entry, in file order; repeats are left in and EnumValues
  // filters them.
  std::vector<std::pair<std::string, std::string>> enumValues;
  // The values of each preset that the block defines for every render mode, by preset name in
  // file order, the first definition of each name only.
  std::vector<std::pair<std::string, Values>> presets;
};

// Expat passes names and values alternately in one array that ends with a null pointer, hence the
// step of two. The result points into expat's memory and holds only during the handler call, so
// the callers copy what they keep.
const char* Attribute(const char** attributes, const char* name) {
  for (const char** a = attributes; *a; a += 2) {
    if (std::string(a[0]) == name) return a[1];
  }
  return nullptr;
}

// Splits at semicolons: "None;2;4;8" gives four pairs with the same name. An empty range gives
// none, and neither does a semicolon at the very end, while two in a row would give an empty
// value.
void AddValues(BlockScan& scan, const char* name, const char* range) {
  if (!name || !range) return;
  const std::string values = range;
  for (size_t start = 0; start < values.size();) {
    size_t end = values.find(';', start);
    if (end == std::string::npos) end = values.size();
    scan.enumValues.emplace_back(name, values.substr(start, end - start));
    // When no semicolon was left, end is the length of the text, so this steps past it and ends
    // the loop.
    start = end + 1;
  }
}

void OnStart(void* data, const char* element, const char** attributes) {
  auto* scan = static_cast<BlockScan*>(data);
  ++scan->elements;
  const std::string name = element;
  const char* type = Attribute(attributes, "Type");
  // Numeric parameters have a Range too, such as "4-64", and the Type test keeps those out.
  // AddParamEnum has no Type and is accepted by its element name.
  if ((name == "Param" && type && std::string(type) == "Enum") || name == "AddParamEnum") {
    AddValues(*scan, Attribute(attributes, "Name"), Attribute(attributes, "Range"));
  }
  const char* preset = Attribute(attributes, "Name");
  // A preset limited to a render mode is passed over before the search for known names, so the VR
  // variant of Performance can neither replace nor extend the plain one.
  if (name != "PresetDef" || !preset || Attribute(attributes, "RenderMode")) return;
  for (const auto& known : scan->presets) {
    // A name seen before is a redefinition by a GPU section or by the application override; the
    // base definition that came first is kept.
    if (known.first == preset) return;
  }
  Values values;
  for (const char** a = attributes; *a; a += 2) {
    const std::string attribute = a[0];
    // Everything but Name and BasePreset is taken for a parameter value, so any new attribute of
    // PresetDef that is not a parameter has to be excluded here, or it would be written out with
    // block suffixes.
    if (attribute != "Name" && attribute != "BasePreset") values.emplace_back(attribute, a[1]);
  }
  scan->presets.emplace_back(preset, std::move(values));
}

BlockScan ScanBlock(BenchDefinition::EKind kind, const std::string& text) {
  BlockScan scan;
  // A block is a run of sibling elements, whereas an XML document needs a single root, so the text
  // is wrapped in one before parsing.
  const std::string document =
      "<" + std::string(TemplateOf(kind).root) + ">" + text + "</" + TemplateOf(kind).root + ">";
  // The parser frees itself on return. The scan outlives it because the handler copies names and
  // values into strings.
  std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(XML_ParserCreate(nullptr),
                                                                 XML_ParserFree);
  XML_SetUserData(parser.get(), &scan);
  XML_SetStartElementHandler(parser.get(), &OnStart);
  XML_Parse(parser.get(), document.data(), static_cast<int>(document.size()), 1);
  --scan.elements;  // the root
  return scan;
}

// A display text as catalogs write them: the words of the value apart ("Weighted Average").
std::string DisplayText(const std::string& value) {
  std::string text;
  for (size_t i = 0; i < value.size(); ++i) {
    // A space goes in only where a capital follows a small letter, so "UltraPerformance" becomes
    // "Ultra Performance" while "DLAA" and "RTRefractions" stay whole. The casts are needed
    // because the character tests are undefined for negative char values.
    const bool wordStart = i > 0 && std::isupper(static_cast<unsigned char>(value[i])) &&
                           std::islower(static_cast<unsigned char>(value[i - 1]));
    if (wordStart) text += ' ';
    text += value[i];
  }
  return text;
}

// The presets of the chained file in order, each built on the one before.
const char* const kChainLinks[] = {"Low",           "Medium",      "High",     "Ultra",
                                   "Performance",   "Default",     "Settings", "Presentation",
                                   "Compatibility", "Interactive", "Review",   "Capture"};

// The pointer refers into scan and lasts only as long as it does, with its preset list unchanged.
const Values* PresetOf(const BlockScan& scan, const std::string& name) {
  for (const auto& preset : scan.presets) {
    if (preset.first == name) return &preset.second;
  }
  return nullptr;
}

void WriteValues(std::ostream& out, const Values& values, int blocks) {
  for (int block = 0; block < blocks; ++block) {
    for (const auto& [param, value] : values) {
      // Expects names from block 0, which carry no suffix yet. The suffix also keeps the attribute
      // names of one element distinct across blocks, as XML requires. Values go out unescaped,
      // which suits the plain words and numbers of the templates.
      out << "\n    " << param << Suffix(block) << "=\"" << value << "\"";
    }
  }
}

}  // namespace

const char* BenchDefinition::FileName(EKind kind) { return TemplateOf(kind).fileName; }

int BenchDefinition::BlocksFor(EKind kind, int parameters) {
  const int perBlock = TemplateOf(kind).parametersPerBlock;
  // Adding half a block before dividing rounds to the nearest count. For the native kind, 100
  // parameters give (100 + 10) / 21 = 5 blocks, thus 105 parameters, and 31 still give 1 where 32
  // give 2. A request below half a block comes to 0 and is raised to 1 by the next line.
  const int blocks = (parameters + perBlock / 2) / perBlock;
  return blocks < 1 ? 1 : blocks;
}

// Each block contributes the same three texts and one AppOverride element, whichever branch is
// taken, so all blocks have equal element counts; Describe relies on this when it multiplies the
// count of block 0.
std::string BenchDefinition::_Block(EKind kind, int block) {
  const Template& t = TemplateOf(kind);
  const std::string suffix = Suffix(block);
  std::string text = Substitute(t.params, suffix);
  if (block == 0) {
    // The presets of block 0 stay outside the override, at the top level of the file.
    text += Substitute(t.presets, suffix);
    text += "  <AppOverride Name=\"" + std::string(t.overrideName) + "\">";
  } else {
    // The override opens before the presets here, so that names such as Low, which repeat in each
    // block, belong to this block's own override and do not redefine those of block 0.
    text += "  <AppOverride Name=\"Application" + suffix + "\">";
    text += Substitute(t.presets, suffix);
  }
  text += Substitute(t.override, suffix);
  text += "  </AppOverride>\n";
  return text;
}

BenchDefinition::Facts BenchDefinition::Describe(EKind kind, int blocks) {
  const Template& t = TemplateOf(kind);
  Facts facts;
  facts.blocks = blocks;
  facts.parameters = blocks * t.parametersPerBlock;
  // The root, the blocks and the optional head element. A GI block has 43 start tags, so two
  // blocks give 1 + 2 * 43 + 1 = 88 elements and 24 parameters.
  facts.elements = 1 + blocks * ScanBlock(kind, _Block(kind, 0)).elements + (t.head[0] ? 1 : 0);
  return facts;
}

BenchDefinition::Facts BenchDefinition::Write(EKind kind, int blocks, const std::string& path) {
  const Template& t = TemplateOf(kind);
  // Binary mode keeps line breaks as written, so the position read at the end is the size in
  // bytes.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return Facts();
  file << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" << t.root << ">" << t.head << "\n";
  for (int block = 0; block < blocks; ++block) file << _Block(kind, block);
  file << "</" << t.root << ">\n";
  // The position has to be taken before close, since tellp reports failure on a closed file.
  const long long bytes = static_cast<long long>(file.tellp());
  file.close();
  // Tested after close, because buffered text may reach the disk only then and a write error would
  // show up no earlier. The empty Facts has 0 blocks, which is how callers see the failure.
  if (!file) return Facts();
  Facts facts = Describe(kind, blocks);
  facts.bytes = bytes;
  return facts;
}

BenchDefinition::Facts BenchDefinition::WriteChain(int blocks, const std::string& path) {
  const Template& t = TemplateOf(KindNative);
  // Block 0 is the one to scan, as its bare names can take the suffix of any block.
  const BlockScan scan = ScanBlock(KindNative, _Block(KindNative, 0));
  // The first link sets every parameter; each further one changes what one of the block's
  // presets on a base changes, in turn.
  std::vector<const Values*> changes;
  for (const auto& [name, values] : scan.presets) {
    // Low is left out since it forms the first link, and presets without values since their link
    // would change nothing. What remains is Medium, High, Ultra and Performance. The pointers
    // refer into scan, which must stay unchanged until the chain is written.
    if (name != "Low" && !values.empty()) changes.push_back(&values);
  }
  const Values* low = PresetOf(scan, "Low");
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file || !low || changes.empty()) return Facts();
  file << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" << t.root << ">\n";
  // All parameters are declared ahead of the presets, as every link names parameters of all
  // blocks.
  for (int block = 0; block < blocks; ++block) file << Substitute(t.params, Suffix(block));
  const int links = static_cast<int>(std::size(kChainLinks));
  for (int link = 0; link < links; ++link) {
    file << "  <PresetDef Name=\"" << kChainLinks[link] << "\"";
    if (link > 0) file << " BasePreset=\"" << kChainLinks[link - 1] << "\"";
    // The changes are used in rotation: with four of them, link 1 takes Medium's, link 4 takes
    // Performance's and link 5, named Default, takes Medium's again. A link's name therefore need
    // not match the preset its values come from.
    WriteValues(file, link == 0 ? *low : *changes[(link - 1) % changes.size()], blocks);
    file << "/>\n";
  }
  file << "</" << t.root << ">\n";
  const long long bytes = static_cast<long long>(file.tellp());
  file.close();
  if (!file) return Facts();
  Facts facts = DescribeChain(blocks);
  facts.bytes = bytes;
  return facts;
}

BenchDefinition::Facts BenchDefinition::DescribeChain(int blocks) {
  const Template& t = TemplateOf(KindNative);
  Facts facts;
  facts.blocks = blocks;
  facts.parameters = blocks * t.parametersPerBlock;
  // Has to mirror what WriteChain writes: the root, the parameter text of each block and one
  // element per link, with no override or GPU section. Two blocks give 1 + 2 * 54 + 12 = 121.
  facts.elements = 1 + blocks * ScanBlock(KindNative, Substitute(t.params, "")).elements +
                   static_cast<int>(std::size(kChainLinks));
  return facts;
}

bool BenchDefinition::WriteOverridingSettings(int blocks, const std::string& path) {
  const BlockScan scan = ScanBlock(KindNative, _Block(KindNative, 0));
  const Values* low = PresetOf(scan, "Low");
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!low) return false;
  file << "{\"store\": {\"static\": {\"overrides\": {";
  // The first entry is preceded by a line break alone and every later one by a comma as well, so
  // the JSON has no trailing comma.
  const char* separator = "\n";
  for (int block = 0; block < blocks; ++block) {
    for (const auto& [param, value] : *low) {
      // Every value is written as a string, numbers and booleans included, for example
      // "SSAOSamples_1": "8".
      file << separator << "  \"" << param << Suffix(block) << "\": \"" << value << "\"";
      separator = ",\n";
    }
  }
  file << "\n}}}}\n";
  return static_cast<bool>(file);
}

std::vector<std::pair<std::string, std::string>> BenchDefinition::EnumValues(EKind kind,
                                                                             int blocks) {
  const BlockScan scan = ScanBlock(kind, _Block(kind, 0));
  std::vector<std::pair<std::string, std::string>> pairs;
  for (int block = 0; block < blocks; ++block) {
    // Made anew for each block because it holds names without suffix; one set for the whole file
    // would drop every pair after block 0.
    std::set<std::pair<std::string, std::string>> seen;
    for (const auto& [param, value] : scan.enumValues) {
      if (seen.insert({param, value}).second) pairs.emplace_back(param + Suffix(block), value);
    }
  }
  return pairs;
}

std::vector<std::string> BenchDefinition::OverrideNames(EKind kind, int blocks) {
  // The name of block 0 is put in first, so the list is never empty, and entry n is the override
  // of block n.
  std::vector<std::string> names{TemplateOf(kind).overrideName};
  for (int block = 1; block < blocks; ++block) names.push_back("Application" + Suffix(block));
  return names;
}

bool BenchDefinition::WriteCatalog(const std::vector<std::pair<std::string, std::string>>& pairs,
                                   const std::string& path) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << "# Display texts of the benchmark's enumeration values.\n";
  for (const auto& [param, value] : pairs) {
    // The key joins the suffixed parameter and the raw value, as in "TranspMode_1.ScreenDoor =
    // Screen Door"; only the text on the right is split into words.
    file << param << "." << value << " = " << DisplayText(value) << "\n";
  }
  return static_cast<bool>(file);
}
