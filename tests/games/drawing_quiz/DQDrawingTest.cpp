// The drawing quiz's planes: events applied once, in id order, replayed on a timeline, and the
// thumbnails rendered from every drawer's events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/render/ColourRaster.h"
#include "games/drawing_quiz/DQTemplates.h"
#include "games/drawing_quiz/data/DQGameDataManager.h"
#include "games/drawing_quiz/draw/DQDrawingManager.h"
#include "ui/canvas/CanvasWorld.h"

namespace drawing_quiz::testing {
namespace {

struct Sample {
  int x, y;
  int64_t t;
};

// Writes the samples as one JSON array, with a comma before each but the first. No samples give
// "[]", which is still a valid batch.
std::string Batch(const std::vector<Sample>& samples) {
  std::string s = "[";
  for (size_t i = 0; i < samples.size(); ++i)
    s += (i ? "," : "") + DQPixelData(samples[i].x, samples[i].y, samples[i].t).ToCompactJson();
  return s + "]";
}
DQOutputEventData Add(int id, int user, const std::vector<Sample>& samples) {
  return {"DrawingQuizEvent::Add", Batch(samples), id, user};
}
// Commands carry an object with a time, unlike the array of samples in an Add. The id places the
// command among the strokes, whatever its position in the list.
DQOutputEventData Command(const char* type, int id, int user, int64_t time) {
  return {type, "{\"time\": " + std::to_string(time) + "}", id, user};
}
// A stroke from (x, y) to the right, closed by a pen-up.
std::vector<Sample> Stroke(int x, int y, int64_t t = 0) {
  // Stroke(50, 50) gives (50, 50), (90, 50) and (130, 60) at times 0, 30 and 60. The pen-up at
  // (-1, -1) separates strokes that share a batch, which Undo depends on.
  return {{x, y, t}, {x + 40, y, t + 30}, {x + 80, y + 10, t + 60}, {-1, -1, 0}};
}

class DQDrawingTest : public CanvasWorld {
 protected:
  // The templates come first because the planes are made from them. The final assertion guards the
  // tests that dereference the question plane without checking it.
  void SetUp() override {
    CanvasWorld::SetUp();
    RegisterTemplates();
    auto* root = engine::GameObject::Create("DrawingQuiz");
    data = root->AddComponent<DQGameDataManager>();
    manager = root->AddComponent<DQDrawingManager>();
    Step();
    manager->Init();
    Step();
    ASSERT_NE(manager->QuestionDrawing(), nullptr);
  }
  // A fresh plane with the events applied at once.
  uint64_t Direct(const std::vector<DQOutputEventData>& events) {
    auto* plane = MakeDrawing<DQDrawing>(512);
    plane->Init(512, 512);
    plane->UpdateEvents(events);
    return BufferHash(*plane->Buffer());
  }
  // Wraps the event as a network message and hands it to the listener, so parsing and storing are
  // exercised too, not just drawing.
  void Push(const DQOutputEventData& e) {
    nlohmann::json j = DQReceiveEventData{e};
    manager->ReceiveListener(Constants::NetworkDataType::Event, engine::json::Dump(j));
  }
  void Players(const std::vector<int>& ids) {
    nlohmann::json players = nlohmann::json::array();
    for (int id : ids) players.push_back({{"user_id", id}});
    data->SetGameData(engine::json::Dump(
        {{"drawing_quiz",
          {{"player_data", players},
           {"drawing_data", {{"time", {{"start", 1000}, {"schedule_end", 1060}}}}}}}}));
  }
  static bool Inked(const DQDrawing& plane, int x, int y) {
    const auto* b = plane.Buffer();
    // Pixels lie row by row, so (100, 100) on a plane 512 wide is 100 + 100 * 512 = 51300.
    // Anything but pure white counts as ink, and the point must lie inside the plane.
    return !(b->GetPixels()[static_cast<size_t>(x + y * b->Width())] == engine::Color::White());
  }

  DQGameDataManager* data = nullptr;
  DQDrawingManager* manager = nullptr;
};

TEST_F(DQDrawingTest, EventsApplyOnceInIdOrderSoALowerIdUndoUndoesTheEarlierStroke) {
  const auto a = Add(1, 7, Stroke(50, 50));
  const auto b = Add(3, 7, Stroke(50, 300));
  const uint64_t blank = Direct({});
  const uint64_t onlyB = Direct({b});
  // Guards the comparisons below: if a stroke left no trace in the hash, they would all pass
  // without proving anything.
  EXPECT_NE(blank, onlyB);
  // Out of order, the Undo (id 2) still comes between the strokes.
  EXPECT_EQ(Direct({b, Command("DrawingQuizEvent::Undo", 2, 7, 100), a}), onlyB);
  // A stroke that arrives twice is drawn once: one Undo takes it away.
  EXPECT_EQ(Direct({a, a, Command("DrawingQuizEvent::Undo", 2, 7, 100)}), blank);
  // Unlike Undo, Clear takes away both strokes at once.
  EXPECT_EQ(Direct({a, b, Command("DrawingQuizEvent::Clear", 4, 7, 100)}), blank);
  // Two strokes in one batch: the Undo takes the second away and keeps the first.
  std::vector<Sample> both = Stroke(50, 50);
  for (const Sample& s : Stroke(50, 300)) both.push_back(s);
  // Compared with the first stroke drawn alone under another id; only the pixels enter the hash.
  // Undo must therefore work by stroke and not by event, or this plane would be blank.
  EXPECT_EQ(Direct({Add(5, 7, both), Command("DrawingQuizEvent::Undo", 6, 7, 100)}), Direct({a}));
}

TEST_F(DQDrawingTest, ABatchThatIsNotArraysOfThreeIntegersDrawsNothing) {
  // One bad sample spoils the whole batch: in "[[10,10,0],[20,20]]" the valid first point is not
  // drawn either. 3000000000 is an integer but exceeds the 32-bit maximum of 2147483647.
  for (const char* data : {"not json", "{}", "[[1,2]]", "[[1,2,\"3\"]]", "[[1.5,2,3]]",
                           "[[10,10,0],[20,20]]", "[[10,10,0,1]]", "[[3000000000,1,0]]"}) {
    auto* plane = MakeDrawing<DQDrawing>(512);
    plane->Init(512, 512);
    plane->UpdateEvent({"DrawingQuizEvent::Add", data, 9, 1});
    EXPECT_TRUE(AllWhite(*plane->Buffer())) << data;
    // The id is recorded even though nothing was drawn, so an unreadable event counts as applied.
    EXPECT_EQ(plane->ProcessedEventList(), std::vector<int32_t>{9}) << data;
  }
}

TEST_F(DQDrawingTest, AtSpeedThreeASampleStampedThreeSecondsIsDrawnAfterOneSecond) {
  // The second point is stamped 3000 ms, and at speed 3 it is due after 1000 ms. The pen-up
  // between the points keeps a line from joining them.
  Push(Add(1, 7, {{100, 100, 0}, {-1, -1, 0}, {400, 400, 3000}, {-1, -1, 0}}));
  bool done = false;
  manager->Replay(7, 3, [&] { done = true; });
  int replayed = 0;
  auto c = manager->OnReplayingListener.Connect([&](const auto&) { ++replayed; });
  const DQDrawing& plane = *manager->QuestionDrawing();
  Step(3);
  EXPECT_TRUE(Inked(plane, 100, 100));
  EXPECT_FALSE(Inked(plane, 400, 400));
  // A step is a thirtieth of a second: 3 + 24 steps make 0.9 s, just before the point is due, and
  // five more make 1.07 s, just after it.
  Step(24);  // 0.9 s
  EXPECT_FALSE(Inked(plane, 400, 400));
  EXPECT_FALSE(done);
  Step(5);  // 1.07 s
  EXPECT_TRUE(Inked(plane, 400, 400));
  EXPECT_TRUE(done);
  // The listener fires about once a step while the replay runs, not just when a sample is drawn;
  // this replay has only four samples.
  EXPECT_GT(replayed, 25);
  EXPECT_FALSE(manager->IsReplaying());
}

TEST_F(DQDrawingTest, AtSpeedZeroEachSampleTakesOneFrameAndAReplayStartsBlank) {
  std::vector<Sample> samples;
  // Each stamp is 5000, so a replay that followed the timeline would draw nothing in these few
  // frames. The points stand 80 pixels apart to be told from one another.
  for (int i = 0; i < 5; ++i) samples.push_back({40 + 80 * i, 256, 5000});
  Push(Add(1, 7, samples));
  Push(Add(2, 8, Stroke(10, 10)));
  // Fills the question plane with another drawer's stroke first. The next replay must wipe it at
  // once, before any step is taken, or the two pictures would mix.
  manager->Replay(8, 0, {});
  Step(10);
  const DQDrawing& plane = *manager->QuestionDrawing();
  ASSERT_TRUE(Inked(plane, 10, 10));
  manager->Replay(7, 0, {});
  EXPECT_FALSE(Inked(plane, 10, 10)) << "the question plane starts blank";
  for (int i = 0; i < 5; ++i) {
    Step();
    EXPECT_TRUE(Inked(plane, 40 + 80 * i, 256)) << i;
    // The last sample has no successor to look for. For the others this shows that one step draws
    // one sample and no more.
    if (i < 4) {
      EXPECT_FALSE(Inked(plane, 40 + 80 * (i + 1), 256)) << i;
    }
  }
}

TEST_F(DQDrawingTest, ThumbnailsAreWholeEachTimeAndABadStampCannotStallThem) {
  Players({7, 8, 9});
  const auto a = Add(1, 7, Stroke(30, 30));
  const auto b = Add(2, 8, Stroke(30, 200));
  // A stamp far outside the drawing window.
  const auto late = Add(3, 7, {{300, 300, 4'000'000'000'000}, {-1, -1, 0}});
  for (const auto& e : {a, b, late}) Push(e);
  // The second round catches thumbnails that are only right the first time, for instance when
  // events already applied are skipped on a plane that was cleared.
  for (int round = 0; round < 2; ++round) {
    bool done = false;
    manager->UpdateUserTextureAll([&] { done = true; });
    // The limit of 12 steps is what exposes a stall: waiting for the huge stamp on the timeline
    // would never finish within it.
    EXPECT_TRUE(StepUntil([&] { return done; }, 12)) << "round " << round;
    auto seven = manager->GetTexture(7), eight = manager->GetTexture(8),
         nine = manager->GetTexture(9);
    ASSERT_TRUE(seven && eight && nine);
    // Copies the texture's colours into a drawing of the same size, so that the thumbnail and the
    // reference plane go through the same hash.
    auto hashOf = [](const engine::render::Texture& t) {
      common::DrawingBase d(t.Width(), t.Height());
      d.GetPixels() = engine::render::ReadColours(t);
      return BufferHash(d);
    };
    EXPECT_EQ(hashOf(*seven), Direct({a, late})) << "round " << round;
    EXPECT_EQ(hashOf(*eight), Direct({b})) << "round " << round;
    EXPECT_EQ(hashOf(*nine), Direct({})) << "no events: blank";
  }
}

TEST_F(DQDrawingTest, StoredEventsMirrorTheDrawerAndUnreadableMessagesAreIgnored) {
  int told = 0;
  auto c = manager->OnReceiveEventListener.Connect([&](int32_t, const auto&) { ++told; });
  const auto a = Add(1, 7, Stroke(30, 30)), b = Add(4, 7, Stroke(30, 200));
  Push(a);
  Push(b);
  Push(a);  // again, as a resync reply may bring it
  Push(Add(5, 0, Stroke(200, 200)));
  for (const char* bad : {"", "x", "[]", R"({"drawing_quiz_event":3})", R"({"other":{}})"})
    manager->ReceiveListener(Constants::NetworkDataType::Event, bad);
  manager->ReceiveListener(Constants::NetworkDataType::Input,
                           engine::json::Dump(nlohmann::json(DQReceiveEventData{a})));
  // Counts both strokes, the repeated one and the one of user 0. The five unreadable texts and the
  // message of type Input do not reach the listener.
  EXPECT_EQ(told, 4);
  ASSERT_EQ(manager->UserEventList().size(), 1u) << "user 0 is not stored";
  // The repeated event is stored a second time. Duplicates are dropped only when a plane applies
  // the events, so the drawing below still equals the two strokes drawn once.
  EXPECT_EQ(manager->UserEventList().at(7).size(), 3u);
  manager->UpdateMyDrawingByUserID(7);
  EXPECT_EQ(BufferHash(*manager->MyDrawing()->Buffer()), Direct({a, b}));
  DQDrawingEventsData log;
  log.drawing_quiz_events = {b};
  // Init must empty the store first, so that the single entry found afterwards comes from the log
  // alone and not from the earlier pushes.
  manager->Init();
  EXPECT_TRUE(manager->UserEventList().empty());
  manager->UpdateUserEventList(log);
  EXPECT_EQ(manager->UserEventList().at(7).size(), 1u);
}

}  // namespace
}  // namespace drawing_quiz::testing
