// The installed declarations as a host writes its calls against them: for each operation of the
// library and of the host stand-ins that a host or the library relies on, its name with its exact
// parameter and result types, its constness and whether it is static or virtual; for each
// enumeration, its values and width. A declaration that drifts (a parameter taken by value instead
// of by reference, a const lost, an operation no longer virtual) fails to compile here before a
// host meets it, and one that the libraries do not export fails to link. Nothing here runs.
#include <type_traits>

#include <VisQualityHost/VisCustomizeShadows.h>
#include <VisQualityHost/VisQuality.h>
#include <VisQualityHost/VisQualityData.h>
#include <VisQualityHost/VisQualityRepository.h>
#include <VisQualityHost/VisQualityServices.h>
#include <VisQualityHost/VisQualityTools.h>
#include <VisQualityHost/VisQualityUI.h>
#include <VisQualityHost/VisShadowsInfo.h>
#include <VisQualityHost/ZULCallbackManager.h>
#include <VisQualityHost/ZULEnvironment.h>
#include <VisQualityHost/ZULFillDictionary.h>
#include <VisQualityHost/ZULGraphicCard.h>
#include <VisQualityHost/ZULIXMLSAX2Factory.h>
#include <VisQualityHost/ZULInstantiateComponent.h>
#include <VisQualityHost/ZULListValZULUnicodeString.h>
#include <VisQualityHost/ZULMsgCatalog.h>
#include <VisQualityHost/ZULRecord.h>
#include <VisQualityHost/ZULRenderingCapabilities.h>
#include <VisQualityHost/ZULSAXDefaultHandler.h>
#include <VisQualityHost/ZULSettingInfo.h>
#include <VisQualityHost/ZULSettingRepository.h>
#include <VisQualityHost/ZULSupport.h>
#include <VisQualityHost/ZULVisBaseEnv.h>
#include <VisQualityHost/ZULVizViewer.h>
#include <VisQualityHost/l_ZULSupport.h>
#include <VisQualityManagement/VisQualityNLSServices.h>
#include <VisQualityManagement/VisQualityParamConditionList.h>
#include <VisQualityManagement/VisQualityParamList.h>
#include <VisQualityManagement/VisQualityPresetList.h>
#include <VisQualityManagement/VisQualityServicesForEditor.h>
#include <VisQualityManagement/VisQualityToolsDynamic.h>
#include <VisQualityManagement/VisQualityToolsGIStatic.h>
#include <VisQualityManagement/VisQualityToolsStatic.h>
#include <VisQualityManagement/VisQualityToolsVR.h>

namespace declarations {

// Compiles only when the operation named by address has exactly the type Signature: a member
// pointer for an operation of an object (its constness part of the type), a plain function
// pointer for a static operation or a free function. An overloaded name picks the overload of
// that type, and fails when there is none. Each instance holds the address, so the program links
// only when the operation is defined where the program links it.
template <typename Signature, Signature F>
struct Declared {
  // An explicit instantiation such as those below instantiates the members of the class too, so
  // this constant is really emitted; a mere use of the type would instantiate its declaration
  // without the definition and leave nothing for the linker to resolve.
  static const Signature address;
};
// A template argument takes few conversions. A pointer to an operation of a base class does not
// turn into one of the derived class, so an operation moved from PL into a base of it stops the
// build here although plain calls to it would still compile. An operation marked noexcept does
// match a Signature without it.
template <typename Signature, Signature F>
const Signature Declared<Signature, F>::address = F;

using S = ZULUnicodeString;
using L = ZULListValZULUnicodeString;
using Data = VisQualityData;
using Mode = VisQuality::RenderMode;
using Preset = VisQuality::PresetID;
using Type = VisQuality::ParamType;

// The parameter list: modifiers and their results, queries and their constness.
using PL = VisQualityParamList;
template struct Declared<int (PL::*)(const S&, const S&, Type, const S&, const S&), &PL::Add>;
template struct Declared<int (PL::*)(const S&), &PL::Disable>;
template struct Declared<int (PL::*)(const S&), &PL::Hide>;
template struct Declared<int (PL::*)(const S&, bool), &PL::ExpandGroup>;
template struct Declared<int (PL::*)(const S&, PL::ELinkMode), &PL::LinkDynamicToStaticParam>;
template struct Declared<int (PL::*)(const S&, bool), &PL::MergeRangeWithPresets>;
template struct Declared<int (PL::*)(const S&, const S&, bool), &PL::ModifyRange>;
template struct Declared<int (PL::*)(const S&, const S&, bool), &PL::ModifySoftRange>;
template struct Declared<PL::ELinkMode (PL::*)(const S&) const, &PL::GetDynamicLinkedToStaticMode>;
template struct Declared<Type (PL::*)(const S&) const, &PL::GetType>;
template struct Declared<const L& (PL::*)(const S&) const, &PL::GetEnumValues>;
template struct Declared<const S& (PL::*)(const S&) const, &PL::GetGroup>;
template struct Declared<const L& (PL::*)(const S&) const, &PL::GetList>;
// The bounds choose the overload. A non-const reference does not bind to a converted value, so a
// host passes two int or two double variables; one of each matches neither overload. The same
// holds for GetSoftRange.
template struct Declared<void (PL::*)(const S&, int&, int&) const, &PL::GetRange>;
template struct Declared<void (PL::*)(const S&, double&, double&) const, &PL::GetRange>;
template struct Declared<void (PL::*)(const S&, int&, int&) const, &PL::GetSoftRange>;
template struct Declared<void (PL::*)(const S&, double&, double&) const, &PL::GetSoftRange>;
template struct Declared<const S& (PL::*)(const S&) const, &PL::GetRangeShortHelp>;
template struct Declared<bool (PL::*)(const S&) const, &PL::IsDisabled>;
template struct Declared<bool (PL::*)(const S&) const, &PL::IsHidden>;
template struct Declared<bool (PL::*)(const S&) const, &PL::IsGroupExpanded>;
template struct Declared<bool (PL::*)(const S&) const, &PL::IsRangeMergedWithPresets>;
// The copy traits are false as well for a copy operation that exists but is not public, so these
// hold whichever way copying is barred. The virtual destructor lets a host delete a derived list
// through a pointer to this class.
static_assert(std::has_virtual_destructor_v<PL> && !std::is_copy_constructible_v<PL> &&
              !std::is_copy_assignable_v<PL> && std::is_default_constructible_v<PL>);
// GCC gives an enumeration without negative values and without a stated type the underlying type
// unsigned int, so there the check relies on the enumeration naming int itself.
static_assert(std::is_same_v<std::underlying_type_t<PL::ELinkMode>, int>);
static_assert(PL::NoLink == 0 && PL::LinkDisable == 1 && PL::LinkDisableIfNotActivated == 2 &&
              PL::LinkHideAndStretch == 3 && PL::LinkHideIfNotActivated == 4);

// The preset list: IsDefined is the one question that is not const.
using PR = VisQualityPresetList;
template struct Declared<int (PR::*)(Preset, Data&, const ZULString&) const, &PR::GetData>;
template struct Declared<int (PR::*)(Preset, const Data&, const ZULString&), &PR::Modify>;
template struct Declared<int (PR::*)(Preset), &PR::Remove>;
template struct Declared<bool (PR::*)(Preset), &PR::IsDefined>;
template struct Declared<int (PR::*)() const, &PR::GetNbPreset>;
static_assert(std::has_virtual_destructor_v<PR> && !std::is_copy_constructible_v<PR> &&
              !std::is_copy_assignable_v<PR> && std::is_default_constructible_v<PR>);

// The condition list: a value type without virtual operations, with its two records.
using CL = VisQualityParamConditionList;
template struct Declared<void (CL::*)(const S&, const VisQualityUI::EModifier&),
                         &CL::AddConditions>;
template struct Declared<unsigned int (CL::*)() const, &CL::Size>;
// Index and Size share unsigned int. For an empty list Size() - 1 wraps round to 4294967295 where
// that type has 32 bits, so a loop compares its index with Size() rather than counting down from
// Size() - 1.
template struct Declared < const CL::ConditionList& (CL::*)(unsigned int) const, &CL::operator[]>;
template struct Declared<bool (CL::*)(const Data&) const, &CL::Validate>;
template struct Declared < CL& (CL::*)(const CL&), &CL::operator=>;
static_assert(!std::is_polymorphic_v<CL> && std::is_copy_constructible_v<CL> &&
              std::is_default_constructible_v<CL>);
static_assert(std::is_same_v<decltype(CL::ConditionList::modifier), VisQualityUI::EModifier>);
static_assert(std::is_same_v<decltype(CL::Condition::op), CL::EOperator> &&
              std::is_same_v<decltype(CL::Condition::value), S> &&
              std::is_same_v<decltype(CL::Condition::param), S>);
// The element type is fixed, the container is not: conditions may become another container as long
// as its value_type is Condition.
static_assert(std::is_same_v<decltype(CL::ConditionList::conditions)::value_type, CL::Condition>);
static_assert(std::is_same_v<std::underlying_type_t<CL::EOperator>, int> && CL::Equal == 0 &&
              CL::NotEqual == 1);
static_assert(std::is_same_v<std::underlying_type_t<VisQualityUI::EModifier>, int> &&
              VisQualityUI::ModifierHide == 0 && VisQualityUI::ModifierDisable == 1);

// The display texts: static operations only, no instance to be made.
using NLS = VisQualityNLSServices;
template struct Declared<void (*)(const S&, const S&), &NLS::AddEnumParamValue>;
template struct Declared<const S& (*)(const S&, const S&), &NLS::GetParamNLSValue>;
template struct Declared<const S& (*)(const S&, const S&), &NLS::GetParamValue>;
static_assert(!std::is_default_constructible_v<NLS> && std::has_virtual_destructor_v<NLS>);

// The editor services: static operations, the render mode after the name.
using ED = VisQualityServicesForEditor;
template struct Declared<const L& (*)(Mode), &ED::GetParamList>;
template struct Declared<const L& (*)(const S&, Mode), &ED::GetParamEnumValues>;
// Mode stands between the name and the bounds, and an int does not convert to an enumeration, so a
// call written for PL::GetRange(name, min, max) fails to compile here instead of having its first
// bound taken for the mode.
template struct Declared<void (*)(const S&, Mode, int&, int&), &ED::GetParamRange>;
template struct Declared<void (*)(const S&, Mode, double&, double&), &ED::GetParamRange>;
template struct Declared<void (*)(const S&, Mode, int&, int&), &ED::GetParamSoftRange>;
template struct Declared<void (*)(const S&, Mode, double&, double&), &ED::GetParamSoftRange>;
template struct Declared<const S& (*)(const S&, Mode), &ED::GetParamRangeShortHelp>;
template struct Declared<Type (*)(const S&, Mode), &ED::GetParamType>;
template struct Declared<PL::ELinkMode (*)(const S&, Mode), &ED::GetDynamicLinkedToStaticMode>;
template struct Declared<bool (*)(const S&, Mode), &ED::IsGroupExpanded>;
template struct Declared<bool (*)(const S&, Mode), &ED::IsParamHidden>;
template struct Declared<bool (*)(const S&, Mode), &ED::IsParamRangeMergedWithPreset>;
template struct Declared<bool (*)(const S&, Mode, S&), &ED::IsParamDisabled>;
template struct Declared<bool (*)(const S&, Mode, S&), &ED::IsParamOverrideSet>;
template struct Declared < ED& (ED::*)(const ED&), &ED::operator=>;

// The tools: the operations a host calls, each virtual (an override compiles only on a virtual
// operation of that type), and the non-virtual ones of the initialisation.
using TI = VisQualityToolsImpl;
// The operations are declared without bodies because no object of this class is made, so the
// linker is not asked for them. With GCC and Clang the virtual table is emitted where the first of
// them, GetPresetData, is defined; making an object here or giving that one a body would call for
// the rest.
class Overrides : public TI {
 public:
  // The override keyword compares name, parameters and constness and lets the result differ by a
  // covariant pointer or reference at most. It looks past access, so an operation that is private
  // in the base passes too, which naming its address would not.
  int GetPresetData(Preset, Data&, const ZULString&) const override;
  bool IsPresetDefined(Preset) override;
  int GetDynamicLinkType(const S&) const override;
  // The ZULString is taken by value here, while GetPresetData and ModifyPreset take theirs by
  // const reference. Writing this one like them would no longer override anything and would fail.
  void ApplyOverrides(Data&, ZULString) const override;
  const S& GetForcedParamValue(const S&, const ZULString&) const override;
  // The answer is a pointer that can be null: DefinitionReading_test.cpp expects null for a
  // parameter that appears in a condition without being a key itself, so callers test it before
  // use.
  VisQualityParamConditionList* GetParamConditions(const S&) override;
  void UpdateCustomPreset(Preset, Mode) override;
  const L& GetGroupParams(const S&) const override;
  const S& GetParamGroup(const S&) const override;
  VisQualityParamList& GetParamList() override;
  bool ApplyParamConditions(Data&, const S&) override;
  void AddParamConditions(const S&, const S&, const VisQualityUI::EModifier&) override;
  void SetForcedParamValue(const S&, const S&, const S&) override;
  void ApplyQuality(ZULVizViewer*, Preset, const Data&) override;
  int ModifyPreset(Preset, const Data&, const ZULString&) override;
  int RemovePreset(Preset) override;
  void Initialize() override;
  bool IsParamDisabled(const S&) const override;
  bool CheckParamValue(Data&, const S&) const override;
  void SynchronizeWithSettings() override;
  void UpdateStoredPresets() override;
  void UpdateViewer(ZULVizViewer*, const Data&) override;
  void ReadSettingValues(ZULIVizVisualizationSettingAtt*, Data&, L&) override;
};
// The type of a member pointer is the same for a virtual and a non-virtual operation, so these
// lines would still compile if one became virtual. The two presets of EnsurePreset have one type,
// so a swapped pair passes the compiler.
template struct Declared<void (TI::*)(Preset, Preset), &TI::EnsurePreset>;
template struct Declared<void (TI::*)(), &TI::LoadCustomPreset>;
template struct Declared<void (TI::*)(Mode), &TI::UpdateCustomPresets>;
template struct Declared<void (TI::*)(const char*), &TI::LoadDefinitionFile>;
// An abstract class cannot be made by a factory, which agrees with DefinitionReading_test.cpp,
// where Create finds nothing for VisQualityToolsImpl. is_base_of also accepts private and
// ambiguous bases, so it shows the relation and not that a pointer converts.
static_assert(std::is_abstract_v<TI> && std::is_base_of_v<VisQualityTools, TI> &&
              std::is_base_of_v<ZULCommand, TI> && std::is_base_of_v<ZULEventSubscriber, TI>);
// The static and VR tools descend from VisQualityToolsNative, the dynamic ones from the common
// class without it. The names that DefinitionReading_test.cpp gives to IsAKindOf follow this tree,
// so moving a class affects both places.
static_assert(std::is_base_of_v<VisQualityToolsNative, VisQualityToolsStatic> &&
              std::is_base_of_v<VisQualityToolsNative, VisQualityToolsVR> &&
              std::is_base_of_v<TI, VisQualityToolsNative> &&
              std::is_base_of_v<TI, VisQualityToolsDynamic> &&
              !std::is_base_of_v<VisQualityToolsNative, VisQualityToolsDynamic> &&
              std::is_base_of_v<VisQualityToolsGI, VisQualityToolsGIStatic> &&
              std::is_base_of_v<TI, VisQualityToolsGI>);
// The factories, in the shape the class dictionary takes.
template struct Declared<ZULFillDictionary::Factory, &fctCreateVisQualityToolsStatic>;
template struct Declared<ZULFillDictionary::Factory, &fctCreateVisQualityToolsDynamic>;
template struct Declared<ZULFillDictionary::Factory, &fctCreateVisQualityToolsVR>;
template struct Declared<ZULFillDictionary::Factory, &fctCreateVisQualityToolsGIStatic>;

// The host's quality record and enumerations.
template struct Declared < bool (Data::*)(const Data&) const, &Data::operator!=>;
template struct Declared<int (Data::*)(const S&, S&) const, &Data::GetValue>;
template struct Declared<int (Data::*)(const S&, const S&), &Data::SetValue>;
template struct Declared<int (*)(const S&, S&), &Data::GetDisabledValue>;
static_assert(std::has_virtual_destructor_v<Data> && std::is_copy_constructible_v<Data> &&
              std::is_copy_assignable_v<Data>);
// The variable given second selects among the three readings from text, and an int in its place
// fits none of them. Their result is void, so a text that names nothing is not reported through
// it; the overload with one argument goes the other way, from preset to text.
template struct Declared<void (*)(S, Mode&), &VisQuality::Convert>;
template struct Declared<void (*)(S, Preset&), &VisQuality::Convert>;
template struct Declared<void (*)(S, Type&), &VisQuality::Convert>;
template struct Declared<S (*)(Preset), &VisQuality::Convert>;
template struct Declared<bool (*)(Mode), &VisQuality::IsGIRenderMode>;
static_assert(std::is_same_v<std::underlying_type_t<Mode>, int> &&
              std::is_same_v<std::underlying_type_t<Preset>, int> &&
              std::is_same_v<std::underlying_type_t<Type>, int>);
static_assert(VisQuality::RenderModeNone == 0 && VisQuality::RenderModeStatic == 1 &&
              VisQuality::RenderModeDynamic == 2 && VisQuality::RenderModeVR == 3 &&
              VisQuality::RenderModeGIStatic == 4);
// The ends of the numbered runs are pinned, and each run leaves room for exactly ten values: 9 to
// 18 for the stored presets and 27 to 36 for the user ones. A name inserted within a run would
// push its last value up and fail. The numbers 1 to 5, 8, 20 and 22 to 26 are not checked here.
static_assert(VisQuality::PresetNone == 0 && VisQuality::PresetSettings == 6 &&
              VisQuality::PresetCustom == 7 && VisQuality::PresetStored1 == 9 &&
              VisQuality::PresetStored10 == 18 && VisQuality::PresetDefault == 19 &&
              VisQuality::PresetCompatibility == 21 && VisQuality::PresetUserPreset1 == 27 &&
              VisQuality::PresetUserPreset10 == 36);
static_assert(VisQuality::ParamTypeNone == 0 && VisQuality::ParamTypeBool == 1 &&
              VisQuality::ParamTypeInt == 2 && VisQuality::ParamTypeReal == 3 &&
              VisQuality::ParamTypeEnum == 4 && VisQuality::ParamTypeGroup == 5 &&
              VisQuality::ParamTypeIntSlider == 6 && VisQuality::ParamTypeText == 7 &&
              VisQuality::ParamTypeRealSlider == 8 && VisQuality::ParamTypePercent == 9);

// The host's settings store: static operations only.
using RP = VisQualityRepository;
// These answers are unsigned char and not bool, so by type a non-zero answer other than 1 is
// possible; a host tests for zero instead of comparing with true.
template struct Declared<unsigned char (*)(Mode), &RP::IsCustomPresetSet>;
// Mode and preset change places between these operations: mode first here, preset first in
// GetPresetData. Neither enumeration converts to the other, so a swapped pair does not compile.
// SetOverrideParameters and SetOverrideData differ in their order as well.
template struct Declared<void (*)(Mode, Data&, Preset), &RP::GetCustomPresetData>;
template struct Declared<unsigned char (*)(Preset, Mode), &RP::GetIsVQMPresetActive>;
template struct Declared<unsigned char (*)(Preset, Mode), &RP::GetIsActive>;
template struct Declared<Data (*)(Preset, Mode), &RP::GetPresetData>;
template struct Declared<const L& (*)(Mode), &RP::GetOverrideParameters>;
template struct Declared<void (*)(Mode, Data&), &RP::GetOverrideData>;
template struct Declared<void (*)(const L&, Mode), &RP::SetOverrideParameters>;
template struct Declared<void (*)(Mode, const Data&), &RP::SetOverrideData>;
template struct Declared<void (*)(unsigned char, const S&), &RP::SetParamOverrideLock>;

// The host's services the library calls.
template struct Declared<VisQualityTools* (*)(Mode), &VisQualityTools::GetTools>;
template struct Declared<const ZULMetaObject* (*)(), &VisQualityTools::MetaObject>;
template struct Declared<int (*)(const char*, ZULFillDictionary::Factory),
                         &ZULFillDictionary::Register>;
template struct Declared<ZULUnicodeString (*)(const ZULString&, const ZULString&, S*, int, const S&,
                                              ZULString*),
                         &ZULMsgCatalog::BuildMessage>;
template struct Declared<ZULRecord* (*)(), &ZULRecord::GetMain>;
static_assert(std::is_integral_v<decltype(ZULRecord::GetMain()->IsReplay())> &&
              std::is_integral_v<decltype(ZULRecord::GetMain()->IsCapture())>);
template struct Declared<void (*)(L&, const S&, char), &VisQualityServices::ComputeListFromString>;
template struct Declared<bool (*)(ZULVizViewer*), &VisQualityServices::IsInVirtualRealityMode>;
template struct Declared<int (*)(), &ZULVisBaseEnv::GetVisualQualityManagerVersion>;
template struct Declared<bool (*)(const char*), &IsFeatureSupported>;
template struct Declared<bool (*)(const char*), &IsAlgoSupported>;
template struct Declared<const char* (*)(const char*), &ZULGetEnv>;
template struct Declared<int (*)(EVendorID&), &ZULGetGraphicCardVendorID>;
template struct Declared<int (*)(unsigned char*), &ZULGetGraphicCardVendor>;
// The object comes back through void**, which drops its type: the compiler cannot check that the
// pointer it lands in suits the component that was asked for.
template struct Declared<int (*)(const char*, const char*, void**), &ZULInstantiateComponent>;
template struct Declared<const char* (*)(), &ZULSettingRepository::Repository_Modified>;
template struct Declared<ZULSettingRepository* (*)(const char*, int, int, void*),
                         &ZULSettingRepository::GetRepository>;
static_assert(std::is_same_v<decltype(ZULSettingInfo::lockMark), unsigned char> &&
              std::is_same_v<decltype(ZULSettingInfo::secondMark), unsigned char> &&
              std::is_same_v<decltype(ZULSettingInfo::level), short>);
template struct Declared<long (*)(const ZULCLSID&, ZULIXMLSAX2Factory*&),
                         &CreateZULIXMLSAX2Factory>;
static_assert(std::is_base_of_v<ZULBaseUnknown, ZULSAXDefaultHandler>);

// The viewer and its rendering support, as the tools push a quality to them.
using LS = l_ZULSupport;
// Both overloads are needed. Without the one below, a render mode would quietly convert to bool,
// and RenderModeStatic (1) and RenderModeVR (3) would both arrive as true. An int argument still
// goes that way, since it does not convert to the enumeration.
template struct Declared<const Data& (LS::*)(bool) const, &LS::GetCurrentQuality>;
template struct Declared<const Data& (LS::*)(Mode) const, &LS::GetCurrentQuality>;
template struct Declared<void (LS::*)(Mode, Preset, const Data&, unsigned char),
                         &LS::SetCurrentQuality>;
template struct Declared<void (LS::*)(bool), &LS::LockModifiedPresetEvent>;
template struct Declared<void (LS::*)(short), &LS::SetUpdateSpritesMapsFlag>;
template struct Declared<void (LS::*)(), &LS::InvalidateIntrospectionType>;
template struct Declared<void (LS::*)(), &LS::ComputeDeferredDraw>;
template struct Declared<bool (LS::*)(Mode) const, &LS::IsRenderModeLinked>;
template struct Declared<void (LS::*)(const VisShadowsInfo&), &LS::SetShadowsInfo>;
template struct Declared<void (LS::*)(const LS::TransparencyInfo&), &LS::SetTransparencyInfo>;
template struct Declared<void (ZULSupport::*)(short), &ZULSupport::SetUpdatePassAlgoFlag>;
template struct Declared<void (ZULSupport::*)(int), &ZULSupport::InvalidInfiniteEnv>;
// With GetSupport below this forms the way from a viewer to its quality: the viewer yields its
// ZULSupport, GetLetter yields the l_ZULSupport, and SetCurrentQuality is called on that.
template struct Declared<LS* (ZULSupport::*)(), &ZULSupport::GetLetter>;
template struct Declared<ZULSupport* (ZULVizViewer::*)(), &ZULVizViewer::GetSupport>;
// float and int convert into each other without an error, so swapped arguments compile: (1, 0.5f)
// arrives as 1.0 and 0. The same goes for SetDynamicQuality.
template struct Declared<void (ZULVizViewer::*)(float, int), &ZULVizViewer::SetStaticQuality>;
template struct Declared<void (ZULVizViewer::*)(float, int), &ZULVizViewer::SetDynamicQuality>;
template struct Declared<const char* (*)(), &ZULVizViewer::VIEWER_QUALITY_CHANGED>;
template struct Declared<int (ZULCallbackManager::*)(const char*, ZULNotification*, void*),
                         &ZULCallbackManager::DispatchCallbacks>;
template struct Declared<void (*)(ZULSupport*, VisCustomizeShadows::Filtering::Mode,
                                  VisCustomizeShadows::Quality::Mode),
                         &VisCustomizeShadows::CustomizeShadowFiltering>;

}  // namespace declarations
