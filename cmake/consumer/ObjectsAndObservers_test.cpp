// A linking host's view of the object model (the classes' descriptions and the parser's content
// handler in the class dictionary), of a quality applied to the viewer, and of the observers
// through which a diagnostic tool follows a reading and the steps of the tools.
#include <dlfcn.h>

#include <string>
#include <vector>

#include <VisQualityHost/VisQualityRepository.h>
#include <VisQualityHost/ZULISAXContentHandler.h>
#include <VisQualityHost/ZULVizViewer.h>
#include <VisQualityManagement/VisQualityParserObserver.h>
#include <VisQualityManagement/VisQualityToolsDynamic.h>
#include <VisQualityManagement/VisQualityToolsGIStatic.h>
#include <VisQualityManagement/VisQualityToolsStatic.h>
#include <VisQualityManagement/VisQualityToolsVR.h>
#include <VisQualityManagement/VisQualityValueObserver.h>

#include "Linked_testing.h"

namespace {

TEST(ObjectModel, EachClassIsDescribedByItsNameUnderItsBase) {
  // The table spells out the whole tree below VisQualityTools: Native, Dynamic and GI stand under
  // Impl, Static and VR under Native, and GIStatic under GI. Moving a class to another base means
  // changing its row here.
  const struct {
    const ZULMetaObject* meta;
    const char* name;
    const ZULMetaObject* parent;
  } kCases[] = {
      {VisQualityToolsImpl::MetaObject(), "VisQualityToolsImpl", VisQualityTools::MetaObject()},
      {VisQualityToolsNative::MetaObject(), "VisQualityToolsNative",
       VisQualityToolsImpl::MetaObject()},
      {VisQualityToolsStatic::MetaObject(), "VisQualityToolsStatic",
       VisQualityToolsNative::MetaObject()},
      {VisQualityToolsVR::MetaObject(), "VisQualityToolsVR", VisQualityToolsNative::MetaObject()},
      {VisQualityToolsDynamic::MetaObject(), "VisQualityToolsDynamic",
       VisQualityToolsImpl::MetaObject()},
      {VisQualityToolsGI::MetaObject(), "VisQualityToolsGI", VisQualityToolsImpl::MetaObject()},
      {VisQualityToolsGIStatic::MetaObject(), "VisQualityToolsGIStatic",
       VisQualityToolsGI::MetaObject()},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(c.meta->GetClassName(), c.name);
    // Parents are compared by address, so a class must give the same description object each time
    // it is asked.
    EXPECT_EQ(c.meta->GetParent(), c.parent);
    EXPECT_EQ(c.meta->GetClassType(), 1);
    EXPECT_STREQ(c.meta->GetFrameworkName(), "ZULNull");
  }
}

TEST(ObjectModel, TheParsersContentHandlerIsExportedAndRegistered) {
  using Create = void* (*)(void*);
  // The lookup goes through the symbols of the running process by text, so nothing but the
  // library's export list makes it succeed. The signature in the cast is not checked by dlsym and
  // has to match the function by hand.
  auto create = reinterpret_cast<Create>(
      dlsym(RTLD_DEFAULT, "CreateTIEZULISAXContentHandlerVisQualityParser"));
  // The assertion ends the test before a null pointer could be called.
  ASSERT_NE(create, nullptr) << "exported with its plain name";
  EXPECT_EQ(create(nullptr), nullptr) << "no handler without a parser";
  using Meta = const ZULMetaObject* (*)();
  // This is the mangled form of the static method MetaObject of the handler class: 40 and 10 are
  // the lengths of the two names. Renaming the class or putting it into a namespace changes the
  // text, and the lookup then fails.
  auto meta = reinterpret_cast<Meta>(
      dlsym(RTLD_DEFAULT, "_ZN40TIEZULISAXContentHandlerVisQualityParser10MetaObjectEv"));
  ASSERT_NE(meta, nullptr);
  EXPECT_STREQ(meta()->GetClassName(), "TIEZULISAXContentHandlerVisQualityParser");
  EXPECT_EQ(ZULFillDictionary::Create("TIEZULISAXContentHandlerVisQualityParser"), nullptr)
      << "registered; the dictionary gives it no parser";
}

TEST(ApplyQuality, TheCurrentQualityIsStoredPushedAndAnnounced) {
  // No definitions are written, so the tools initialise against an empty folder and the quality
  // below reaches the viewer unaffected by any parameter definition of the test.
  GraphicFolder folder;
  Tools tools = Initialized("VisQualityToolsStatic");
  ZULVizViewer viewer(true);
  // Each entry ends up in a different place of the viewer: the text 3 as the static quality level,
  // 1.5 as the static quality value, and WeightedAverage as transparency mode 2.
  const VisQualityData quality =
      Data({{"CullMinPixelSize", "3"}, {"LODQuality", "1.5"}, {"TranspMode", "WeightedAverage"}});
  tools->ApplyQuality(&viewer, VisQuality::PresetHigh, quality);
  l_ZULSupport* letter = viewer.GetSupport()->GetLetter();
  EXPECT_FALSE(letter->GetCurrentQuality(VisQuality::RenderModeStatic) != quality);
  EXPECT_EQ(viewer.GetStaticQualityLevel(), 3);
  EXPECT_FLOAT_EQ(viewer.GetStaticQualityValue(), 1.5f);
  EXPECT_EQ(letter->GetTransparencyInfo().mode, 2);
  EXPECT_EQ(viewer.GetRedrawCount(), 1);
  ASSERT_EQ(viewer.GetCallbackManager()->GetDispatched().size(), 1u);
  // The reference points into the viewer's list of notifications. It is read here, before the next
  // ApplyQuality adds another entry to that list.
  const auto& dispatch = viewer.GetCallbackManager()->GetDispatched().front();
  EXPECT_EQ(dispatch.notification, ZULVizViewer::VIEWER_QUALITY_CHANGED());
  EXPECT_EQ(dispatch.data, &viewer);

  EXPECT_EQ(viewer.GetSupport()->GetUpdatePassAlgoFlag(), 1) << "the current quality changed";
  EXPECT_EQ(letter->GetUpdateSpritesMapsFlag(), 1);
  EXPECT_FALSE(letter->IsModifiedPresetEventLocked()) << "locked only while pushing";

  // The first call raised both flags. They are lowered by hand so that the second call, with an
  // equal quality, can show that it does not raise them again.
  viewer.GetSupport()->SetUpdatePassAlgoFlag(0);
  letter->SetUpdateSpritesMapsFlag(0);
  tools->ApplyQuality(&viewer, VisQuality::PresetHigh, quality);
  EXPECT_EQ(viewer.GetSupport()->GetUpdatePassAlgoFlag(), 0) << "the same quality again";
  EXPECT_EQ(letter->GetUpdateSpritesMapsFlag(), 0);
  EXPECT_EQ(viewer.GetRedrawCount(), 2) << "redrawn and announced all the same";
  EXPECT_EQ(viewer.GetCallbackManager()->GetDispatched().size(), 2u);

  // The record asks for level 7, but the static tools push nothing while the viewer is in virtual
  // reality, so level 3 remains. The redraw still takes place and brings the count to 3.
  viewer.SetInVirtualReality(true);
  tools->ApplyQuality(&viewer, VisQuality::PresetLow, Data({{"CullMinPixelSize", "7"}}));
  EXPECT_EQ(viewer.GetStaticQualityLevel(), 3) << "in virtual reality the VR tools push";
  EXPECT_EQ(viewer.GetRedrawCount(), 3);
  // There is nothing to compare after a call without a viewer; it has to return without touching
  // one.
  tools->ApplyQuality(nullptr, VisQuality::PresetLow, quality);
}

// Keeps what the observers are told, as text.
class Recorder : public VisQualityParserObserver, public VisQualityValueObserver {
 public:
  // The event becomes element, outcome and line, so a complete reading can be compared as a list
  // of short texts.
  void Notify(const VisQualityParserObserver::Event& event) override {
    events.push_back(event.element.ToStdString() + " " + std::to_string(event.outcome) + " " +
                     std::to_string(event.line));
  }
  // A null pointer for the earlier value means that there was none, which is written as "none".
  // The override name comes last, so a step outside any override ends with a blank, and the
  // expected texts must keep it.
  void ValueWritten(EStep step, const ZULUnicodeString& name, const ZULUnicodeString& value,
                    const ZULUnicodeString* before, const ZULString& overrideName) override {
    steps.push_back(std::to_string(step) + " " + name.ToStdString() + "=" + value.ToStdString() +
                    " was " + (before ? before->ToStdString() : "none") + " " +
                    overrideName.CastToCharPtr());
  }
  // The first condition stands for the whole rule in the text, so a rule reported here must have
  // at least one.
  void RuleHolds(const ZULUnicodeString& name,
                 const VisQualityParamConditionList::ConditionList& rule) override {
    steps.push_back("rule " + name.ToStdString() + " " + rule.conditions[0].param.ToStdString());
  }

  std::vector<std::string> events;
  std::vector<std::string> steps;
};

TEST(Observers, AReadingAndTheToolsStepsAreReportedWithoutChangingThem) {
  VisQualityRepository::Reset();
  GraphicFolder folder;
  folder.Definitions(R"(<Param Name="Shadows" Type="Bool"/>
<Param Name="Broken"/>
<ParamGroup Name="Off" EnvVar="!HOME"><Param Name="Inside" Type="Bool"/></ParamGroup>
<HideParamIf Key="Shadows" Condition="Bloom=true"/>
<AppOverride Name="Viewer"><ForceParamValue Name="Shadows" Value="true"/></AppOverride>)");
  // The group is read only when HOME is not set, so HOME must exist for it to be skipped. The last
  // argument 0 keeps a value that is already there.
  setenv("HOME", "/", 0);
  Recorder recorder;
  // Both observers are in place before the tools are made, as the reading happens during their
  // initialisation. The recorder is declared before the tools and must live as long as it is
  // installed.
  VisQualityParserObserver::Install(&recorder);
  VisQualityValueObserver::Install(&recorder);
  Tools tools = Initialized("VisQualityToolsStatic");
  VisQualityParserObserver::Install(nullptr);

  // Outcome 0 stands for an element that was taken. The Param without a type reports 2, while the
  // group that is switched off reports 1, and so does the parameter inside it.
  const std::vector<std::string> events = {
      "Definitions 0 1", "Param 0 2",       "Param 2 3",       "ParamGroup 1 4",
      "Param 1 4",       "HideParamIf 0 5", "AppOverride 0 6", "ForceParamValue 0 6",
  };
  EXPECT_EQ(recorder.events, events);
  EXPECT_EQ(tools->GetParamList().GetType("Inside"), VisQuality::ParamTypeNone);

  // The value is no boolean, so the check first turns it into false, reported as step 0 without an
  // override name. The forced value of Viewer then makes it true, reported as step 3. Bloom is
  // missing, so the rule does not hold here.
  VisQualityData data = Data({{"Shadows", "maybe"}});
  tools->ApplyOverrides(data, "Viewer");
  // With Bloom at true the rule that hides Shadows holds. The value is then not checked, so
  // "maybe" stays and the rule is the only thing reported.
  VisQualityData held = Data({{"Shadows", "maybe"}, {"Bloom", "true"}});
  EXPECT_TRUE(tools->ApplyParamConditions(held, "Shadows"));
  // The observer is taken out before the results are compared and before the recorder goes out of
  // scope.
  VisQualityValueObserver::Install(nullptr);
  const std::vector<std::string> steps = {
      "0 Shadows=false was maybe ",
      "3 Shadows=true was false Viewer",
      "rule Shadows Bloom",
  };
  EXPECT_EQ(recorder.steps, steps);
  EXPECT_EQ(Value(data, "Shadows"), "true");
  EXPECT_EQ(Value(held, "Shadows"), "maybe");
}

}  // namespace
