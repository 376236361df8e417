/*
 * Checks the lookup by name, the availability switch, and that a modification is stored and
 * dispatched. The repository is one object for the whole process, so its values, its record of
 * dispatches and the flag carry over from test to test.
 */
#include "ZULSettingRepository.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "ZULEventSubscriber.h"

namespace {

// Counts the modification notifications that reach it and the thread they ran on.
class CountingSubscriber : public ZULEventSubscriber {
 public:
  void OnModified() {
    ++calls;
    thread = std::this_thread::get_id();
  }
  int calls = 0;
  std::thread::id thread;
};

class ZULSettingRepositoryTest : public ::testing::Test {
 protected:
  // The flag is set on both sides of each test, so that one which stops while it is false does not
  // make the lookups of later tests answer null.
  ZULSettingRepositoryTest() { ZULSettingRepository::SetAvailable(true); }
  ~ZULSettingRepositoryTest() override { ZULSettingRepository::SetAvailable(true); }

  static ZULSettingRepository* Repository() {
    return ZULSettingRepository::GetRepository("VisualizationRepository", 0, 1, nullptr);
  }
};

TEST_F(ZULSettingRepositoryTest, AnswersOnlyTheVisualizationRepository) {
  // Another case, a longer name and the empty name are near misses that show the comparison to be
  // exact.
  static const struct {
    const char* name;
    bool found;
  } kCases[] = {
      {"VisualizationRepository", true},
      {"visualizationrepository", false},
      {"VisualizationRepository2", false},
      {"", false},
      {nullptr, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name != nullptr ? c.name : "(null)");
    EXPECT_EQ(ZULSettingRepository::GetRepository(c.name, 0, 1, nullptr) != nullptr, c.found);
  }
  EXPECT_EQ(Repository(), Repository());
}

TEST_F(ZULSettingRepositoryTest, AnswersNullWhileTheHostHasNoRepository) {
  ZULSettingRepository::SetAvailable(false);
  EXPECT_EQ(Repository(), nullptr);
  ZULSettingRepository::SetAvailable(true);
  EXPECT_NE(Repository(), nullptr);
}

TEST_F(ZULSettingRepositoryTest, ModifyKeepsTheValueAndNotifiesSubscribersOnTheCallingThread) {
  ZULSettingRepository* repository = Repository();
  ASSERT_NE(repository, nullptr);
  // Drops what earlier modifications recorded, as the check below expects exactly one dispatch.
  repository->ClearDispatched();
  CountingSubscriber subscriber;
  ASSERT_EQ(subscriber.AddCallback(repository, ZULSettingRepository::Repository_Modified(),
                                   &CountingSubscriber::OnModified, nullptr),
            0);

  std::thread::id modifier;
  // join waits for the thread to end, so modifier and the subscriber's fields can be read
  // afterwards without a lock.
  std::thread([&] {
    modifier = std::this_thread::get_id();
    EXPECT_EQ(repository->Modify("Viewer.AntiAliasing", "on"), 1);
  }).join();

  EXPECT_EQ(subscriber.calls, 1);
  EXPECT_EQ(subscriber.thread, modifier);
  std::string value;
  EXPECT_TRUE(repository->GetValue("Viewer.AntiAliasing", value));
  EXPECT_EQ(value, "on");
  // value still holds "on" from the lookup before, which shows that a failed one does not write to
  // it.
  EXPECT_FALSE(repository->GetValue("Viewer.Outline", value));
  EXPECT_EQ(value, "on");
  ASSERT_EQ(repository->GetDispatched().size(), 1u);
  EXPECT_EQ(repository->GetDispatched()[0].notification,
            ZULSettingRepository::Repository_Modified());
  EXPECT_EQ(repository->GetDispatched()[0].object, nullptr);
  EXPECT_EQ(repository->GetDispatched()[0].data, repository);
}

}  // namespace
