/*
 * Checks that VqmEventAttributes gives the same answers for a list of views and for a list it has
 * to copy, and that an event without a list reads as empty.
 */
#include "VqmEventAttributes.h"

#include <gtest/gtest.h>

#include <memory>

#include "ZULAdopted.h"
#include "ZULSAXAttributeList.h"
#include "ZULSAXAttributeViews.h"

namespace {
using Event = VisQualityParserObserver::Event;

// The same attributes in a list of views, as the reader hands them out, and in a list of
// another kind, which is read through its copying interface.
TEST(VqmEventAttributesTest, ReadsViewsAndOtherListsAlike) {
  // Long enough to lie outside the string object in the common standard libraries, while "second"
  // fits inside it, so both kinds of copy are read back.
  const std::string longText = "a text longer than twenty-three bytes";
  ZULAdopted<ZULSAXAttributeViews> views(new ZULSAXAttributeViews());
  views->Add("Name", longText);
  views->Add("Name", "second");
  views->Add("Range", "");
  ZULAdopted<ZULSAXAttributeList> list(new ZULSAXAttributeList());
  list->Add("Name", longText.c_str());
  list->Add("Name", "second");
  list->Add("Range", "");
  for (const ZULISAXAttributes* attributes : {static_cast<const ZULISAXAttributes*>(views.get()),
                                              static_cast<const ZULISAXAttributes*>(list.get())}) {
    Event event;
    event.attributes = ZULISAXAttributes_var(const_cast<ZULISAXAttributes*>(attributes));
    const VqmEventAttributes read(event);
    ASSERT_EQ(read.Size(), 3u);
    EXPECT_EQ(read.Name(1), "Name");
    EXPECT_EQ(read.Value(1), "second");
    EXPECT_EQ(read.Get("Name"), longText) << "the first of the name";
    ASSERT_NE(read.Find("Range"), nullptr) << "an empty value is there";
    // Find tells an empty value from a missing one; Get returns "" for both.
    EXPECT_EQ(*read.Find("Range"), "");
    EXPECT_EQ(read.Find("Other"), nullptr);
    EXPECT_EQ(read.Get("Other"), "");
  }
}

TEST(VqmEventAttributesTest, AnEventWithoutAttributesHasNone) {
  // A default Event carries no list, which the constructor has to notice before it copies.
  const Event error;
  const VqmEventAttributes read(error);
  EXPECT_EQ(read.Size(), 0u);
  EXPECT_EQ(read.Find("Name"), nullptr);
}
}  // namespace
