/*
 * Drives the TIE through the content-handler interface alone and observes the effect on the tools
 * object behind its parser. MakeTie builds the chain from TIE to parser to tools, and Named
 * supplies the attribute lists of the start tags. Other tests look at the class descriptions and
 * at the null parser.
 */
#include "TIEZULISAXContentHandlerVisQualityParser.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "VisQualityToolsImpl.h"
#include "ZULGraphicCard.h"
#include "ZULRecord.h"
#include "ZULSAXAttributeList.h"

namespace {

class Tools : public VisQualityToolsImpl {
 public:
  Tools() : VisQualityToolsImpl("Tools", VisQuality::RenderModeStatic) {}
  void UpdateViewer(ZULVizViewer*, const VisQualityData&) override {}
  void ReadSettingValues(ZULIVizVisualizationSettingAtt*, VisQualityData&,
                         ZULListValZULUnicodeString&) override {}
};

class TIEZULISAXContentHandlerVisQualityParserTest : public ::testing::Test {
 protected:
  // Clears the environment, recorder and graphics card before a test body runs; parsers are made
  // later, in MakeTie, and so start from this state.
  TIEZULISAXContentHandlerVisQualityParserTest() {
    for (const char* name :
         {"VisQualityGPUName", "VisQualityGPUVendor", "UVT_LOG_NAME", "VIS_VQM_NOSUPPORTEDALGO"}) {
      unsetenv(name);
    }
    ZULRecord::SetMain(nullptr);
    ZULResetGraphicCard();
  }

  // A TIE on a new parser of _tools; the TIE holds the only reference to the parser.
  ZULISAXContentHandler_var MakeTie() {
    auto* parser = new VisQualityParser(&_tools);
    auto* tie =
        static_cast<ZULISAXContentHandler*>(CreateTIEZULISAXContentHandlerVisQualityParser(parser));
    // The TIE took its own reference when it was created, so dropping this one leaves the parser
    // alive and owned by the TIE.
    parser->Release();
    ZULISAXContentHandler_var handle(tie);
    // The handle holds a reference by now; releasing the creation reference any earlier would
    // destroy the TIE.
    tie->Release();
    return handle;
  }

  static ZULISAXAttributes_var Named(const char* name, const char* type = nullptr) {
    auto* list = new ZULSAXAttributeList();
    list->Add("Name", name);
    // "ParamGroup" requires a name alone, whereas "Param" does nothing without a type, so the type
    // is optional here.
    if (type) list->Add("Type", type);
    ZULISAXAttributes_var handle(list);
    list->Release();
    return handle;
  }

  Tools _tools;
};

TEST_F(TIEZULISAXContentHandlerVisQualityParserTest, ForwardsStartAndEndTagsToItsParser) {
  ZULISAXContentHandler_var tie = MakeTie();
  tie->StartElement("", "ParamGroup", "ParamGroup", Named("Group"));
  tie->StartElement("", "Param", "Param", Named("Inside", "Bool"));
  // Closing the group must reach the parser too: "Inside" was declared while "Group" was open and
  // belongs to it, while "Outside" comes after the end tag and gets an empty group.
  tie->EndElement("", "ParamGroup", "ParamGroup");
  tie->StartElement("", "Param", "Param", Named("Outside", "Bool"));
  EXPECT_EQ(_tools.GetParamGroup("Inside"), "Group");
  EXPECT_EQ(_tools.GetParamGroup("Outside"), "");
  EXPECT_EQ(tie->FatalError("not well formed", 1, 1), 0);
}

TEST_F(TIEZULISAXContentHandlerVisQualityParserTest, ClassDescriptions) {
  ZULISAXContentHandler_var tie = MakeTie();
  EXPECT_STREQ(tie->IsA(), "TIEZULISAXContentHandlerVisQualityParser");
  const ZULMetaObject* meta = tie->GetMetaObject();
  EXPECT_EQ(meta, TIEZULISAXContentHandlerVisQualityParser::MetaObject());
  EXPECT_EQ(meta->GetClassType(), 1);
  EXPECT_STREQ(meta->GetFrameworkName(), "ZULNull");
  EXPECT_TRUE(tie->IsAKindOf("ZULISAXContentHandler"));
  EXPECT_TRUE(tie->IsAKindOf("ZULBaseUnknown"));
  // The handle yields the interface pointer, which is cast down to reach GetImplementation.
  auto* typed = static_cast<TIEZULISAXContentHandlerVisQualityParser*>(tie.Get());
  VisQualityParser* parser = typed->GetImplementation();
  EXPECT_STREQ(parser->IsA(), "VisQualityParser");
  EXPECT_TRUE(parser->IsAKindOf("ZULSAXDefaultHandler"));
  // The parser itself is not a content handler by its class description; the TIE supplies that
  // interface for it.
  EXPECT_FALSE(parser->IsAKindOf("ZULISAXContentHandler"));
}

TEST_F(TIEZULISAXContentHandlerVisQualityParserTest, ANullParserGivesNoTie) {
  EXPECT_EQ(CreateTIEZULISAXContentHandlerVisQualityParser(nullptr), nullptr);
}

}  // namespace
