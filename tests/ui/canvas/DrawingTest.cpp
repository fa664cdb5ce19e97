/*
 * Drives a drawing canvas by pen samples and by events, and checks its buffer, texture, undo
 * history and list of handled event ids. An event's JSON samples become pen points: a point with x
 * of 0 or more draws, joined to the one before while the stroke is open, and a negative x lifts
 * the pen, which adds a snapshot to the history. Undo returns to the snapshot below the top one.
 * MakeDrawing steps a frame before it returns, so the canvas is ready for use. The last tests
 * render the world and look for the strokes on the screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CanvasWorld.h"
#include "engine/Json.h"
#include "engine/render/ColourRaster.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/RawImage.h"
#include "ui/canvas/Drawing.h"

using engine::Color;

namespace {

// Builds an add's payload: (100, 200) and (-1, -1) give [{"x":100,"y":200},{"x":-1,"y":-1}]. The
// caller supplies the pen-up; without one the stroke stays open for the next event.
std::string Samples(const std::vector<std::pair<int, int>>& points) {
  std::string s = "[";
  for (size_t i = 0; i < points.size(); ++i) {
    if (i) s += ",";
    s += "{\"x\":" + std::to_string(points[i].first) +
         ",\"y\":" + std::to_string(points[i].second) + "}";
  }
  return s + "]";
}

// Whichever of these three helpers builds the event, its id must be new to the drawing, or
// UpdateEvent refuses it.
TestEvent Add(int id, const std::vector<std::pair<int, int>>& points) {
  return {"LoomletEvent::Add", Samples(points), id};
}
TestEvent Undo(int id) { return {"LoomletEvent::Undo", "", id}; }
TestEvent Clear(int id) { return {"LoomletEvent::Clear", "", id}; }

}  // namespace

using DrawingTest = CanvasWorld;

TEST_F(DrawingTest, StartsAsAWhitePointFilteredTextureOfTheWordChainSizeOnItsRenderer) {
  Drawing* d = MakeDrawing();
  ASSERT_NE(d->GetTexture(), nullptr);
  EXPECT_EQ(d->GetTexture()->Width(), 512);
  EXPECT_EQ(d->GetTexture()->Height(), 512);
  EXPECT_EQ(d->GetTexture()->Filter(), engine::render::FilterMode::Point);
  EXPECT_EQ(d->GetComponent<engine::ui::RawImage>()->texture(), d->GetTexture());
  EXPECT_TRUE(AllWhite(*d->Buffer()));
  // The blank canvas is itself the first snapshot, so a count of 1 means there is nothing to undo.
  EXPECT_EQ(d->SnapshotCount(), 1u);
  EXPECT_EQ(Logged("描画区切り0"), 1u);
  // An owner may start again with its own size.
  d->Init(64, 32);
  EXPECT_EQ(d->GetTexture()->Width(), 64);
  EXPECT_EQ(d->Buffer()->Height(), 32);
  EXPECT_EQ(d->SnapshotCount(), 1u);
}

TEST_F(DrawingTest, GoldenBuffersForDotsAndLinesDrawnFromEvents) {
  struct Case {
    const char* name;
    std::vector<TestEvent> events;
    size_t black;
    uint64_t hash;
  };
  // In the third case event 1 has no pen-up, so event 2's point (500, 500) is joined to (500, 10)
  // by a line.
  const std::vector<Case> cases = {
      {"one dot", {Add(1, {{100, 200}, {-1, -1}})}, 47, 0x0ef08fa7df432ddeull},
      {"a stroke",
       {Add(1, {{40, 40}, {200, 90}, {260, 400}, {-1, -1}})},
       4076,
       0x3754c9b995700a93ull},
      {"strokes in two events",
       {Add(1, {{10, 500}, {500, 10}}), Add(2, {{500, 500}, {-1, -1}})},
       10805,
       0xf2c3ed236575fa2eull},
      {"an edge stroke",
       {Add(1, {{511, 0}, {511, 511}, {0, 511}, {-1, -1}})},
       6108,
       0x155e4c6258da5f93ull},
  };
  for (const Case& c : cases) {
    // A new canvas for each case, since the cases reuse the same event ids.
    Drawing* d = MakeDrawing();
    for (const TestEvent& e : c.events) EXPECT_TRUE(d->UpdateEvent(e)) << c.name;
    // A count or hash of 0 in the table leaves that comparison out.
    if (c.black) {
      EXPECT_EQ(CountBlack(*d->Buffer()), c.black) << c.name;
    }
    if (c.hash) {
      EXPECT_EQ(BufferHash(*d->Buffer()), c.hash) << c.name;
    }
  }
}

TEST_F(DrawingTest, TheTextureShowsBufferRowZeroAtTheBottom) {
  Drawing* d = MakeDrawing();
  d->UpdatePixel(PixelData{5, 5});
  // Buffer row 5 is texture row 506. The dot covers buffer rows 1 to 8 only, so texture row 5
  // stays white.
  EXPECT_EQ(d->GetTexture()->GetPixel32(5, 511 - 5), 0x000000FFu);
  EXPECT_EQ(d->GetTexture()->GetPixel32(5, 5), 0xFFFFFFFFu);
}

TEST_F(DrawingTest, ATapAndAnUndoGiveABlankCanvas) {
  Drawing* d = MakeDrawing();
  EXPECT_TRUE(d->UpdateEvent(Add(1, {{100, 100}, {-1, -1}})));
  EXPECT_EQ(CountBlack(*d->Buffer()), 47u);
  EXPECT_EQ(d->SnapshotCount(), 2u);
  EXPECT_TRUE(d->UpdateEvent(Undo(2)));
  EXPECT_TRUE(AllWhite(*d->Buffer()));
  EXPECT_EQ(d->GetTexture()->GetPixel32(100, 411), 0xFFFFFFFFu);
  EXPECT_EQ(d->SnapshotCount(), 1u);
  // On the blank canvas an undo changes nothing.
  EXPECT_TRUE(d->UpdateEvent(Undo(3)));
  EXPECT_EQ(d->SnapshotCount(), 1u);
  EXPECT_TRUE(AllWhite(*d->Buffer()));
}

TEST_F(DrawingTest, StrokesEndAtPenUpsAndUndoRemovesTheLastFinishedOne) {
  Drawing* d = MakeDrawing();
  d->UpdatePixel(PixelData{50, 50});
  d->UpdatePixel(PixelData{80, 50});
  EXPECT_TRUE(d->StrokeOpen());
  d->UpdatePixel(nullptr);
  d->UpdatePixel(PixelData{-1, -1});  // a second pen-up takes no snapshot
  EXPECT_EQ(d->SnapshotCount(), 2u);
  const uint64_t firstStroke = BufferHash(*d->Buffer());
  d->UpdatePixel(PixelData{300, 300});
  // Only x decides: a negative x is a pen-up whatever y holds.
  d->UpdatePixel(PixelData{-1, 0});
  EXPECT_EQ(d->SnapshotCount(), 3u);
  d->Undo();
  EXPECT_EQ(BufferHash(*d->Buffer()), firstStroke);

  // Undo while a stroke is open drops the last finished stroke with the open one's pixels;
  // the open stroke goes on from its last point.
  d->UpdatePixel(PixelData{200, 100});
  d->Undo();
  EXPECT_TRUE(AllWhite(*d->Buffer()));
  EXPECT_EQ(d->SnapshotCount(), 1u);
  EXPECT_TRUE(d->StrokeOpen());
  d->UpdatePixel(PixelData{200, 140});
  // The dot at row 140 starts at row 136, so only the line from (200, 100) can have painted row
  // 120.
  EXPECT_EQ(d->Buffer()->GetPixels()[200 + 120 * 512], Color::Black());
}

// The plain form of the canvas: the same pen on a bare buffer, a whole copy of it per
// snapshot.
struct PlainCanvas {
  static constexpr int kSide = 160;
  common::DrawingBase buffer{kSide, kSide};
  // Declared after buffer because its first entry, the blank canvas, is read from it. It is never
  // empty: Undo keeps the last entry.
  std::vector<std::vector<Color>> snapshots{buffer.GetPixels()};
  bool open = false;
  PixelData previous;
  void Sample(const PixelData* p) {
    if (p && p->x >= 0) {
      // The first point of a stroke has no line, only its dot, so a lone tap still shows.
      if (open)
        buffer.DrawLine({previous.x, previous.y}, {p->x, p->y}, Drawing::PenColor,
                        Drawing::PenThickness);
      buffer.DrawPoint({p->x, p->y}, Drawing::PenColor, Drawing::PenThickness);
      previous = *p;
      open = true;
      return;
    }
    // A pen-up with no stroke open adds nothing; a duplicate snapshot would make the next Undo
    // appear to do nothing.
    if (open) snapshots.push_back(buffer.GetPixels());
    open = false;
  }
  // Leaves open and previous alone, so a stroke in progress goes on from its last point. With one
  // snapshot left it returns before touching the buffer, and an open stroke's pixels stay.
  void Undo() {
    if (snapshots.size() <= 1) return;
    snapshots.pop_back();
    buffer.GetPixels() = snapshots.back();
  }
  void Clear() {
    buffer.Clear();
    snapshots = {buffer.GetPixels()};
    open = false;
  }
};

TEST_F(DrawingTest, ManyStrokesUndosAndClearsGiveThePixelsOfWholeCanvasSnapshots) {
  constexpr int kSide = PlainCanvas::kSide;
  Drawing* d = MakeDrawing();
  d->Init(kSide, kSide);
  PlainCanvas plain;
  engine::render::Texture expected(kSide, kSide);
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    // The low bits of such a generator repeat after short periods, so they are shifted out before
    // the modulo.
    return (seed >> 8) % n;
  };
  int checked = 0;
  for (int step = 0; step < 3000; ++step) {
    // Rolls 0 to 7 undo, 8 clears, 9 to 24 lift the pen and 25 to 99 give a sample, which is a
    // pen-up too when its x is negative.
    const uint32_t roll = next(100);
    if (roll < 8) {
      // Undos also come while a stroke is open, and several in a row down to the blank canvas.
      d->Undo();
      plain.Undo();
    } else if (roll == 8) {
      d->Clear();
      plain.Clear();
    } else if (roll < 25) {
      d->UpdatePixel(nullptr);
      plain.Sample(nullptr);
    } else {
      // Strokes near the edges too, where the pen is clipped.
      const PixelData p{static_cast<int>(next(kSide + 28)) - 14,
                        static_cast<int>(next(kSide + 28)) - 14};
      // Both coordinates run from -14 to 173, around a picture of 0 to 159.
      d->UpdatePixel(p);
      plain.Sample(&p);
    }
    ASSERT_EQ(d->SnapshotCount(), plain.snapshots.size()) << step;
    // Pixels are compared after every undo and on each 37th step. The expected texture is rebuilt
    // in full from the plain buffer, so a region the drawing failed to refresh shows up.
    if (step % 37 == 0 || roll < 8) {
      ASSERT_EQ(d->Buffer()->GetPixels(), plain.buffer.GetPixels()) << step;
      engine::render::WriteColours(plain.buffer.GetPixels(), kSide, kSide, expected);
      ASSERT_EQ(d->GetTexture()->Pixels(), expected.Pixels()) << step;
      ++checked;
    }
  }
  // Steps 0, 37, 74 and so on give at most 82 checks; the undos must bring the rest.
  EXPECT_GT(checked, 200);
  // Every stroke undone gives back the blank canvas.
  while (d->SnapshotCount() > 1) d->Undo();
  d->Undo();
  EXPECT_TRUE(AllWhite(*d->Buffer()));
  EXPECT_TRUE(std::all_of(d->GetTexture()->Pixels().begin(), d->GetTexture()->Pixels().end(),
                          [](uint8_t b) { return b == 0xFF; }));
}

TEST_F(DrawingTest, AfterResetUndoTheNextFinishedStrokeIsTheBottomOfTheHistory) {
  Drawing* d = MakeDrawing();
  d->UpdatePixel(PixelData{40, 40});
  d->UpdatePixel(nullptr);
  d->ResetUndo();
  // Even the blank snapshot is gone, so the next pen-up saves both dots together as the bottom,
  // and neither can be undone any more.
  EXPECT_EQ(d->SnapshotCount(), 0u);
  d->UpdatePixel(PixelData{300, 300});
  d->UpdatePixel(nullptr);
  const uint64_t both = BufferHash(*d->Buffer());
  d->UpdatePixel(PixelData{100, 400});
  d->UpdatePixel(nullptr);
  EXPECT_EQ(d->SnapshotCount(), 2u);
  d->Undo();
  EXPECT_EQ(BufferHash(*d->Buffer()), both);
  d->Undo();  // the bottom stays
  EXPECT_EQ(BufferHash(*d->Buffer()), both);
  EXPECT_EQ(d->Buffer()->GetPixels()[40 + 40 * 512], Color::Black());
}

TEST_F(DrawingTest, ClearLeavesOneBlankSnapshotAndEndsTheStroke) {
  Drawing* d = MakeDrawing();
  d->UpdatePixel(PixelData{10, 10});
  d->UpdatePixel(PixelData{-1, -1});
  d->UpdatePixel(PixelData{20, 20});
  EXPECT_TRUE(d->UpdateEvent(Clear(9)));
  EXPECT_TRUE(AllWhite(*d->Buffer()));
  EXPECT_EQ(d->SnapshotCount(), 1u);
  EXPECT_FALSE(d->StrokeOpen());
  d->Undo();
  EXPECT_TRUE(AllWhite(*d->Buffer()));
  // Clear keeps the processed ids; only Init forgets them.
  EXPECT_EQ(d->ProcessedEventList(), std::vector<int32_t>{9});
  d->Init(512, 512);
  EXPECT_TRUE(d->ProcessedEventList().empty());
}

TEST_F(DrawingTest, TheSameEventsInTheSameOrderGiveIdenticalBuffers) {
  // Event 2 leaves its stroke open and event 3 carries it on from (256, 500), so the undo in event
  // 4 removes both.
  const std::vector<TestEvent> events = {
      Add(1, {{30, 30}, {120, 300}, {400, 260}, {-1, -1}}),
      Add(2, {{256, 10}, {256, 500}}),
      Add(3, {{10, 256}, {-1, -1}}),
      Undo(4),
      Add(5, {{500, 500}, {490, 20}, {-1, -1}}),
  };
  Drawing* a = MakeDrawing();
  Drawing* b = MakeDrawing();
  // One canvas takes the whole sequence before the other starts, so state shared between them
  // would show.
  for (const TestEvent& e : events) a->UpdateEvent(e);
  for (const TestEvent& e : events) b->UpdateEvent(e);
  EXPECT_EQ(a->Buffer()->GetPixels(), b->Buffer()->GetPixels());
  EXPECT_EQ(a->GetTexture()->Pixels(), b->GetTexture()->Pixels());
}

TEST_F(DrawingTest, AnEventIdSeenBeforeIsRefusedWhateverItsType) {
  Drawing* d = MakeDrawing();
  EXPECT_TRUE(d->UpdateEvent(Add(7, {{100, 100}, {-1, -1}})));
  const uint64_t drawn = BufferHash(*d->Buffer());
  EXPECT_FALSE(d->UpdateEvent(Add(7, {{300, 300}, {-1, -1}})));
  EXPECT_FALSE(d->UpdateEvent(Undo(7)));
  EXPECT_EQ(BufferHash(*d->Buffer()), drawn);
  EXPECT_EQ(Logged("処理済みイベントデータ:7"), 2u);
  EXPECT_EQ(d->ProcessedEventList(), std::vector<int32_t>{7});
}

TEST_F(DrawingTest, UnknownTypesAndUnreadablePayloadsDrawNothingButAreRecorded) {
  Drawing* d = MakeDrawing();
  const TestEvent cases[] = {
      {"LoomletEvent::add", Samples({{10, 10}}), 1},
      {"", Samples({{10, 10}}), 2},
      {"DrawingQuizEvent::Add", Samples({{10, 10}}), 3},
      {"LoomletEvent::Add", "[{\"x\":10,", 4},
      {"LoomletEvent::Add", "not json", 5},
  };
  // False here means that nothing was drawn; the id is listed all the same.
  for (const TestEvent& e : cases) EXPECT_FALSE(d->UpdateEvent(e)) << e.id;
  EXPECT_TRUE(AllWhite(*d->Buffer()));
  EXPECT_EQ(d->ProcessedEventList(), (std::vector<int32_t>{1, 2, 3, 4, 5}));
  // An add whose members are odd still reads what it can: a missing y is 0.
  EXPECT_TRUE(d->UpdateEvent(TestEvent{"LoomletEvent::Add", "[{\"x\":20}, 5, {\"x\":-1}]", 6}));
  EXPECT_EQ(d->Buffer()->GetPixels()[20], Color::Black());
}

TEST_F(DrawingTest, AnEventOfAMillionPixelsExtentIsClipped) {
  Drawing* d = MakeDrawing();
  EXPECT_TRUE(
      d->UpdateEvent(Add(1, {{0, 256}, {1000000, 256}, {256, 1000000}, {256, 0}, {-1, -1}})));
  // Between the second and third points the line stays outside: at x = 511 it is at y = 999745.
  // The next leg comes down column 256 to row 0.
  EXPECT_EQ(d->Buffer()->GetPixels()[0 + 256 * 512], Color::Black());
  EXPECT_EQ(d->Buffer()->GetPixels()[511 + 256 * 512], Color::Black());
  EXPECT_EQ(d->Buffer()->GetPixels()[256 + 511 * 512], Color::Black());
  EXPECT_EQ(d->Buffer()->GetPixels()[10 + 10 * 512], Color::White());
  EXPECT_EQ(d->SnapshotCount(), 2u);
}

TEST_F(DrawingTest, ShowAndHideSwitchTheRenderer) {
  Drawing* d = MakeDrawing();
  auto* raw = d->GetComponent<engine::ui::RawImage>();
  d->Hide();
  EXPECT_FALSE(raw->Enabled());
  d->Show();
  EXPECT_TRUE(raw->Enabled());
}

TEST_F(DrawingTest, BeforeInitSamplesAndCommandsDoNothing) {
  // Built by hand because MakeDrawing steps a frame before it returns, and initOnStart must be
  // false before that frame.
  engine::GameObject* go = engine::GameObject::Create("Plane", screen);
  auto* d = go->AddComponent<Drawing>();
  d->initOnStart = false;
  Step();
  EXPECT_EQ(d->GetTexture(), nullptr);
  d->UpdatePixel(PixelData{1, 1});
  d->Undo();
  d->Clear();
  EXPECT_EQ(d->SnapshotCount(), 0u);
}

// A canvas with its own event types and [x, y, time] samples, as the drawing quiz has.
class TimedDrawing : public Drawing {
 protected:
  // Replaces the base mapping rather than adding to it: LoomletEvent::Add becomes None here and is
  // refused. No type maps to a clear.
  common::DrawingEventType ConvEventType(std::string_view type) const override {
    if (type == "DrawingQuizEvent::Add") return common::DrawingEventType::Add;
    if (type == "DrawingQuizEvent::Undo") return common::DrawingEventType::Undo;
    return common::DrawingEventType::None;
  }
  // Fails only for data that is not a JSON array. An element that is not three values with whole x
  // and y is skipped, and the time is dropped: [[100,100,0],5] yields one point.
  bool ReadSamples(std::string_view data, std::vector<PixelData>& out) const override {
    auto parsed = engine::json::Parse(data);
    if (!parsed || !parsed->is_array()) return false;
    for (const auto& s : *parsed)
      if (s.is_array() && s.size() == 3 && s[0].is_number_integer() && s[1].is_number_integer())
        out.push_back(PixelData{s[0].get<int32_t>(), s[1].get<int32_t>()});
    return true;
  }
};

TEST_F(DrawingTest, AGameMaySetItsOwnEventTypesAndSampleFormat) {
  auto* quiz = MakeDrawing<TimedDrawing>();
  Drawing* chain = MakeDrawing();
  EXPECT_TRUE(quiz->UpdateEvent(TestEvent{"DrawingQuizEvent::Add", "[[100,100,0],[-1,-1,0]]", 1}));
  EXPECT_FALSE(quiz->UpdateEvent(Add(2, {{100, 100}, {-1, -1}})));
  EXPECT_TRUE(chain->UpdateEvent(Add(1, {{100, 100}, {-1, -1}})));
  EXPECT_EQ(quiz->Buffer()->GetPixels(), chain->Buffer()->GetPixels());
  // The data is an object, which ReadSamples would refuse, yet the undo is accepted, so it does
  // not depend on samples.
  EXPECT_TRUE(quiz->UpdateEvent(TestEvent{"DrawingQuizEvent::Undo", "{\"time\":5}", 3}));
  EXPECT_TRUE(AllWhite(*quiz->Buffer()));
}

TEST_F(DrawingTest, ADrawingOnScreen) {
  Drawing* d = MakeDrawing();
  d->UpdateEvent(Add(1, {{60, 60}, {160, 420}, {300, 470}, {450, 300}, {-1, -1}}));
  d->UpdateEvent(Add(2, {{120, 200}, {400, 120}, {-1, -1}}));
  d->UpdateEvent(Add(3, {{256, 256}, {-1, -1}}));
  Step();
  engine::render::HeadlessRenderer renderer(1080, 1920);
  auto shot = renderer.Render(world);
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(renderer.SaveScreenshot(OutputPath("ui_canvas_drawing.png")));
  // The canvas fills 1000 x 1000 at the centre: its dot at (256, 256) is at the middle.
  EXPECT_LT(shot->GetPixel(540, 960).r, 0.2f);
  // Screen (140, 560) is about (51, 460) on the canvas, more than 100 pixels from any stroke.
  EXPECT_GT(shot->GetPixel(540 - 400, 960 - 400).r, 0.8f);
}

TEST_F(DrawingTest, EachPenSampleShowsOnTheNextFrameAsAWholeRedrawShowsIt) {
  Drawing* d = MakeDrawing();
  Step();
  // The first renderer is never invalidated and may build on its earlier frames; the second is
  // invalidated before each render, so it draws everything anew. The render before the first
  // sample gives the first one a blank frame to start from.
  engine::render::HeadlessRenderer retained(1080, 1920), whole(1080, 1920);
  retained.Render(world);
  // The canvas fills 1000 x 1000 at the centre, its row 0 at the bottom.
  auto onScreen = [](const engine::render::Texture& shot, const PixelData& p) {
    // A canvas pixel is 1000/512 screen pixels wide, and the +500 aims at its centre: 100 gives
    // 100500 / 512 = 196, so x = 236 and y = 1460 - 196 = 1264.
    return shot.GetPixel(40 + (p.x * 1000 + 500) / 512, 1920 - 460 - (p.y * 1000 + 500) / 512);
  };
  const PixelData stroke[] = {{100, 100}, {300, 120}, {420, 400}, {60, 480}};
  for (const PixelData& p : stroke) {
    SCOPED_TRACE(p.x);
    d->UpdatePixel(p);
    // Rendered with no Step in between, so a change that waited for one would be missed.
    auto shot = retained.Render(world);
    EXPECT_LT(onScreen(*shot, p).r, 0.2f);
    whole.InvalidateScreen();
    EXPECT_EQ(shot->Pixels(), whole.Render(world)->Pixels());
  }
  // The pen-up must come first: with only the blank snapshot in the history, Undo would leave the
  // stroke standing.
  d->UpdatePixel(nullptr);
  d->Undo();
  auto shot = retained.Render(world);
  for (const PixelData& p : stroke) EXPECT_GT(onScreen(*shot, p).r, 0.8f);
}
