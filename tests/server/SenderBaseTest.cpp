// The batching sender base under the manual clock.
#include <gtest/gtest.h>

#include "server/SenderBase.h"
#include "support/ServerTestPlayer.h"

namespace {

struct Sample {
  int32_t x = 0, y = 0;
  int64_t time = 0;
  bool operator==(const Sample&) const = default;
};

struct Sent {
  double at;
  int32_t key;
  std::vector<Sample> samples;
};

// Sends each key's samples to a list; drops a sample equal to the one added just before.
class TestSender : public SenderBase<Sample, TestSender> {
 public:
  std::vector<Sent>* sent = nullptr;
  bool filterRepeats = true;

 protected:
  engine::Routine SendRoutine() override {
    return FlushLoop([this](int32_t key, std::vector<Sample> samples) {
      sent->push_back({engine::World::Current().time().unscaledTime, key, std::move(samples)});
    });
  }
  bool checkSameData(const Sample& data) override {
    return filterRepeats && _preSendData && *_preSendData == data;
  }
};

class SenderBaseTest : public ::testing::Test {
 protected:
  SenderBaseTest() : scope(player.world) {
    sender = engine::GameObject::Create("Sender")->AddComponent<TestSender>();
    sender->sent = &sent;
  }
  servertest::ServerTestPlayer player;
  engine::World::Scope scope;
  TestSender* sender;
  std::vector<Sent> sent;
};

}  // namespace

TEST_F(SenderBaseTest, FlushesEachKeyOncePerIntervalInTheOrderKeysCameAndEmptiesTheBuffer) {
  sender->SetFlushInterval(250);
  EXPECT_DOUBLE_EQ(sender->SendInterval(), 0.25);
  sender->StartSender();
  sender->AddData(7, Sample{1, 1, 0});
  sender->AddData(3, Sample{2, 2, 0});
  sender->AddData(7, Sample{3, 3, 0});
  player.Advance(0.2, 0.05);
  EXPECT_TRUE(sent.empty());
  player.Advance(0.1, 0.05);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].key, 7);
  EXPECT_EQ(sent[0].samples, (std::vector<Sample>{{1, 1, 0}, {3, 3, 0}}));
  EXPECT_EQ(sent[1].key, 3);
  EXPECT_TRUE(sender->PendingData().empty());
  // Nothing buffered: nothing sent.
  player.Advance(1, 0.05);
  EXPECT_EQ(sent.size(), 2u);
  // Many samples still make one request per key per interval.
  for (int i = 0; i < 100; ++i) sender->AddData(1, Sample{i, i, i});
  player.Advance(0.25, 0.05);
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[2].samples.size(), 100u);
}

TEST_F(SenderBaseTest, DropsARepeatOnlyWhenItFollowsTheSameSample) {
  sender->AddData(1, std::nullopt);
  sender->AddData(1, Sample{5, 5, 0});
  sender->AddData(2, Sample{5, 5, 0});  // the same, under another key
  sender->AddData(1, Sample{6, 6, 0});
  sender->AddData(1, Sample{5, 5, 0});  // seen before, but not just before
  ASSERT_EQ(sender->PendingData().size(), 1u);
  EXPECT_EQ(sender->PendingData()[0].second,
            (std::vector<Sample>{{5, 5, 0}, {6, 6, 0}, {5, 5, 0}}));

  sender->filterRepeats = false;  // the base's own rule keeps both
  sender->AddData(1, Sample{5, 5, 0});
  EXPECT_EQ(sender->PendingData()[0].second.size(), 4u);
}

TEST_F(SenderBaseTest, StartingTwiceWarnsOnceAndKeepsTheSamplesStoppingForgetsTheLastOne) {
  servertest::LogCapture log;
  sender->AddData(1, Sample{1, 1, 0});
  sender->StartSender();  // starting clears what was left from before
  EXPECT_TRUE(sender->PendingData().empty());
  sender->AddData(1, Sample{2, 2, 0});
  sender->StartSender();
  EXPECT_EQ(log.Count("already sendRoutine started"), 1);
  EXPECT_EQ(sender->PendingData().size(), 1u);

  sender->StopSender();
  EXPECT_FALSE(sender->Running());
  sender->AddData(1, Sample{2, 2, 0});  // not compared with the sample before the stop
  EXPECT_EQ(sender->PendingData()[0].second.size(), 2u);
  player.Advance(3, 0.1);
  EXPECT_TRUE(sent.empty());  // stopped: nothing flushes
}
