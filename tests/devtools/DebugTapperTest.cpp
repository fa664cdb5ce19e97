/*
 * Drives the tapper in a headless world and checks the pointer events it logs. With FiredTapper a
 * test places raycast targets by screen pixel, calls Fire, steps frames until the release has
 * happened, and compares the event types, object names or text read back from the log. The handler
 * components stay empty because the log, not a callback, is what gets checked. The last tests let
 * the default tapper make its own gestures: from a seed, as bare random draws, and started through
 * the debug menu.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "devtools/tools/DebugMenuTemplates.h"
#include "devtools/tools/tapper/AutoTapping.h"
#include "devtools/tools/tapper/DefaultDebugTapper.h"
#include "engine/GameObject.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frame/scenes/Template.h"
#include "frame/debug/DebugMenu.h"
#include "support/HostedWorld.h"

namespace {

using Type = Tovik::LogItem::EventType;
using engine::GameObject;
using engine::Vec2;

// One bit for each handler, so a test can combine them with | and take one out with & ~. kAll is
// the sum 1 + 2 + 4 + 8 + 16 + 32 + 64 = 127; a new handler needs the next bit, a larger kAll and
// its own line in AddHandlers.
enum Handles : unsigned {
  kDown = 1,
  kUp = 2,
  kClick = 4,
  kBeginDrag = 8,
  kDrag = 16,
  kEndDrag = 32,
  kDrop = 64,
  kAll = 127
};

// One handler interface a component: an object handles only what it is given.
struct DownOnly : engine::Behaviour, engine::ui::IPointerDownHandler {
  void OnPointerDown(engine::ui::PointerEventData&) override {}
};
struct UpOnly : engine::Behaviour, engine::ui::IPointerUpHandler {
  void OnPointerUp(engine::ui::PointerEventData&) override {}
};
struct ClickOnly : engine::Behaviour, engine::ui::IPointerClickHandler {
  void OnPointerClick(engine::ui::PointerEventData&) override {}
};
struct BeginDragOnly : engine::Behaviour, engine::ui::IBeginDragHandler {
  void OnBeginDrag(engine::ui::PointerEventData&) override {}
};
struct DragOnly : engine::Behaviour, engine::ui::IDragHandler {
  void OnDrag(engine::ui::PointerEventData&) override {}
};
struct EndDragOnly : engine::Behaviour, engine::ui::IEndDragHandler {
  void OnEndDrag(engine::ui::PointerEventData&) override {}
};
struct DropOnly : engine::Behaviour, engine::ui::IDropHandler {
  void OnDrop(engine::ui::PointerEventData&) override {}
};

// Each set bit adds one component: kDown | kUp is 3 and adds two, while 0 leaves the object
// without a handler.
void AddHandlers(GameObject* go, unsigned handles) {
  if (handles & kDown) go->AddComponent<DownOnly>();
  if (handles & kUp) go->AddComponent<UpOnly>();
  if (handles & kClick) go->AddComponent<ClickOnly>();
  if (handles & kBeginDrag) go->AddComponent<BeginDragOnly>();
  if (handles & kDrag) go->AddComponent<DragOnly>();
  if (handles & kEndDrag) go->AddComponent<EndDragOnly>();
  if (handles & kDrop) go->AddComponent<DropOnly>();
}

// A tapper whose gestures the test fires itself.
class FiredTapper : public Tovik::DefaultDebugTapper {
 protected:
  // Doing nothing here keeps the log down to what a test passed to Fire, so whole event lists can
  // be compared exactly.
  void UpdateTap(int) override {}
};

// A screen of 1080 x 1920 pixels with an overlay canvas; objects are placed in screen pixels.
struct TapWorld : HostedWorld {
  // The parent that Target falls back to when it is given none.
  GameObject* canvas = nullptr;
  TapWorld() : HostedWorld(false) {
    canvas = GameObject::Create("Canvas");
    engine::ui::RectTransform::Ensure(canvas);
    canvas->AddComponent<engine::ui::Canvas>();
  }

  // A raycast target centred at `centre`, handling the given events.
  GameObject* Target(const std::string& name, Vec2 centre, Vec2 size, unsigned handles,
                     GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent ? parent : canvas);
    auto* rt = engine::ui::RectTransform::Ensure(go);
    // With both anchors at (0, 0) and the pivot in the middle, the anchored position is the pixel
    // of the object's centre: a target 300 wide at x 540 covers 390 to 690.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchoredPosition(centre);
    rt->SetSizeDelta(size);
    go->AddComponent<engine::ui::Image>();
    AddHandlers(go, handles);
    return go;
  }

  // Puts a started tapper on an object of its own. With the default of one tap, index 0 is its
  // only pointer. T must offer the three-argument ManualStart publicly.
  template <class T = FiredTapper>
  T* Tapper(int taps = 1, int logSize = Tovik::DebugTapper::DefaultLogSize) {
    auto* tapper = GameObject::Create("Tapper")->AddComponent<T>();
    tapper->ManualStart(taps, Tovik::MakeTapMarkSprite(), logSize);
    return tapper;
  }

  // Frames until every pointer of the tapper is idle again.
  void StepUntilIdle(const Tovik::DebugTapper& tapper, int maxFrames = 120) {
    // Idleness is checked before each step, so a tapper that is already idle costs no frame. At
    // 1/30 s a frame, the default limit of 120 frames is 4 s.
    for (int i = 0; i < maxFrames; ++i) {
      bool idle = true;
      for (int t = 0; t < tapper.TapCount(); ++t)
        idle = idle && tapper.TapAt(t).time == Tovik::DebugTapper::kIdle;
      if (idle) return;
      Step();
    }
    // Marks the test as failed without ending it, so the comparisons that follow still run and
    // show what was logged.
    ADD_FAILURE() << "the gesture did not end";
  }
};

// The event types in log order, oldest first.
std::vector<Type> Types(const Tovik::DebugTapper& tapper) {
  std::vector<Type> out;
  for (const auto& item : tapper.LogItems()) out.push_back(item.Type);
  return out;
}

// Dereferences the object of each entry, which relies on LogItems leaving out entries whose object
// has been destroyed.
std::vector<std::string> Names(const Tovik::DebugTapper& tapper) {
  std::vector<std::string> out;
  for (const auto& item : tapper.LogItems()) out.push_back(item.GameObject.Get()->Name());
  return out;
}

// The middle of the 1080 x 1920 screen.
const Vec2 kCentre{540, 960};

TEST(DebugTapper, AShortStrokeLogsOnlyTheEventsThatAreHandled) {
  struct Case {
    unsigned handles;
    std::vector<Type> expected;
  };
  // Each case pairs a set of handlers with the exact log expected from the same stroke, so an
  // event without a handler must leave no entry.
  const std::vector<Case> cases = {
      {kAll, {Type::Down, Type::Up, Type::Click}},
      {kClick, {Type::Click}},
      {kDown | kUp, {Type::Down, Type::Up}},
      {kDrag | kDrop, {}},  // a tap is no drag
  };
  for (const Case& c : cases) {
    // A new world for each case, so that neither targets nor log entries carry over from the one
    // before.
    TapWorld w;
    w.Target("Target", kCentre, {300, 300}, c.handles);
    auto* tapper = w.Tapper();
    // Four pixels stay below the drag threshold, so even the target that handles everything logs
    // no BeginDrag.
    tapper->Fire(0, kCentre, kCentre + Vec2{4, 0}, 0.1f);
    w.StepUntilIdle(*tapper);
    EXPECT_EQ(Types(*tapper), c.expected) << "handles " << c.handles;
  }
}

TEST(DebugTapper, ALongStrokeDragsEveryFrameAndDropsWhereItIsReleased) {
  {
    TapWorld w;
    // At 600 wide the target covers x 240 to 840. The stroke ends at 690, still on the object
    // where it began, so the release brings both a Click and a Drop.
    w.Target("Target", kCentre, {600, 300}, kAll);
    auto* tapper = w.Tapper();
    // Six frames of 1/30 s: past the drag threshold in the first, released in the sixth.
    tapper->Fire(0, kCentre, kCentre + Vec2{150, 0}, 0.19f);
    w.StepUntilIdle(*tapper);
    // The duration of 0.19 s lies between 5/30 = 0.167 and 6/30 = 0.2, hence the release in the
    // sixth frame. Before it come one BeginDrag and four Drags.
    EXPECT_EQ(Types(*tapper),
              (std::vector<Type>{Type::Down, Type::BeginDrag, Type::Drag, Type::Drag, Type::Drag,
                                 Type::Drag, Type::Up, Type::Click, Type::Drop, Type::EndDrag}));
  }
  {
    // Released over another object: no click, and the drop goes to the object beneath.
    TapWorld w;
    // The card covers y 910 to 1010 and the pile 1210 to 1510, so the release at 1360 has left the
    // card and lies on the pile. Without kDrop the card could not take the drop itself.
    w.Target("Card", kCentre, {100, 100}, kAll & ~kDrop);
    w.Target("Pile", kCentre + Vec2{0, 400}, {300, 300}, kDrop);
    auto* tapper = w.Tapper();
    tapper->Fire(0, kCentre, kCentre + Vec2{0, 400}, 0.19f);
    w.StepUntilIdle(*tapper);
    std::vector<Type> types = Types(*tapper);
    // The indexing and the end() - 3 below need these entries to exist. The number of Drags in
    // between is left open.
    ASSERT_GE(types.size(), 4u);
    EXPECT_EQ(types[0], Type::Down);
    EXPECT_EQ(types[1], Type::BeginDrag);
    EXPECT_EQ(std::vector<Type>(types.end() - 3, types.end()),
              (std::vector<Type>{Type::Up, Type::Drop, Type::EndDrag}));
    std::vector<std::string> names = Names(*tapper);
    // The last two entries are Drop and EndDrag: the drop belongs to the object under the pointer,
    // the end of the drag to the object that was picked up.
    EXPECT_EQ(names[names.size() - 2], "Pile");
    EXPECT_EQ(names.back(), "Card");
  }
}

TEST(DebugTapper, AGestureOfNoDurationIsReleasedInTheNextFrame) {
  TapWorld w;
  w.Target("Target", kCentre, {300, 300}, kAll);
  auto* tapper = w.Tapper();
  tapper->Fire(0, kCentre, kCentre + Vec2{100, 0}, 0);
  // The press is logged inside Fire itself, before any frame has run; only the release waits for a
  // step.
  EXPECT_EQ(Types(*tapper), std::vector<Type>{Type::Down});
  // A time of 0 means the gesture is under way, which is a different state from kIdle.
  EXPECT_EQ(tapper->TapAt(0).time, 0);
  w.Step();
  // No drag events appear although the stroke is 100 pixels long, because the release comes in the
  // very first frame after the press.
  EXPECT_EQ(Types(*tapper), (std::vector<Type>{Type::Down, Type::Up, Type::Click}));
  EXPECT_EQ(tapper->TapAt(0).time, Tovik::DebugTapper::kIdle);
  // The release is logged at the end point of the stroke, x 640, and not where the press was.
  EXPECT_FLOAT_EQ(tapper->LogItems().back().Position.x, kCentre.x + 100);
}

TEST(DebugTapper, AGestureOnNothingLogsNothingAndStaysIdle) {
  TapWorld w;
  w.Target("Target", kCentre, {100, 100}, kAll);
  auto* tapper = w.Tapper();
  // The target covers x 490 to 590, so a press at (50, 50) hits nothing and the pointer is idle
  // again as soon as Fire returns.
  tapper->Fire(0, {50, 50}, {60, 50}, 0.1f);
  EXPECT_EQ(tapper->TapAt(0).time, Tovik::DebugTapper::kIdle);
  w.Step(5);
  EXPECT_TRUE(tapper->LogItems().empty());
  EXPECT_EQ(tapper->LoggedCount(), 0u);
}

TEST(DebugTapper, TwoPressesWithinTheThresholdCountTwoClicks) {
  TapWorld w;
  w.Target("Target", kCentre, {300, 300}, kAll);
  auto* tapper = w.Tapper();
  tapper->Fire(0, kCentre, kCentre, 0);
  w.Step();
  tapper->Fire(0, kCentre, kCentre, 0);
  // The count is already raised by the press, so it can be read before the release. The two
  // presses are one frame, 1/30 s, apart.
  EXPECT_EQ(tapper->TapAt(0).pointerEvent.clickCount, 2);
  w.Step(12);  // 0.4 s later
  tapper->Fire(0, kCentre, kCentre, 0);
  EXPECT_EQ(tapper->TapAt(0).pointerEvent.clickCount, 1);
  // A pointer of its own counts its own clicks.
  EXPECT_EQ(tapper->TapAt(0).pointerEvent.pointerId, 100);
}

TEST(DebugTapper, TheRingOverwritesItsOldestEntry) {
  TapWorld w;
  w.Target("Target", kCentre, {300, 300}, kAll);
  auto* tapper = w.Tapper();
  // Each gesture of no duration logs Down, Up, Click: 2731 of them log 8193 entries.
  for (int i = 0; i < 2731; ++i) {
    tapper->Fire(0, kCentre, kCentre, 0);
    w.Step();
  }
  // LoggedCount goes on counting past the capacity. 2731 x 3 = 8193 is one more than the 8192
  // entries kept, so just the first Down is overwritten and the oldest entry left is the Up of the
  // first gesture.
  EXPECT_EQ(tapper->LoggedCount(), 8193u);
  auto items = tapper->LogItems();
  ASSERT_EQ(items.size(), 8192u);
  EXPECT_EQ(items.front().Type, Type::Up);
  EXPECT_EQ(items.back().Type, Type::Click);
}

TEST(DebugTapper, EntriesOfDestroyedObjectsDropOut) {
  TapWorld w;
  GameObject* a = w.Target("A", kCentre, {200, 200}, kAll);
  w.Target("B", kCentre + Vec2{0, 500}, {200, 200}, kAll);
  auto* tapper = w.Tapper();
  tapper->Fire(0, kCentre, kCentre, 0);
  w.Step();
  tapper->Fire(0, kCentre + Vec2{0, 500}, kCentre + Vec2{0, 500}, 0);
  w.Step();
  // Three entries for each object while both are alive, so the three left later are known to be
  // B's.
  ASSERT_EQ(tapper->LogItems().size(), 6u);
  engine::Destroy(a);
  w.Step();
  EXPECT_EQ(Names(*tapper), (std::vector<std::string>{"B", "B", "B"}));
  std::string text = tapper->LogText();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
  // The name is the last column, so a tab before and a newline after it match the whole name A and
  // not a part of another one.
  EXPECT_EQ(text.find("\tA\n"), std::string::npos);
}

TEST(DebugTapper, RaysPassThroughTheDebugInterface) {
  TapWorld w;
  w.Target("Target", kCentre, {300, 300}, kAll);
  // The debug interface above it, on a canvas drawn later.
  GameObject* debug = GameObject::Create("DebugUiRoot");
  engine::ui::RectTransform::Ensure(debug);
  // The higher sorting order puts the button in front of the target at the same place, so it would
  // take the tap if rays did not skip this root.
  debug->AddComponent<engine::ui::Canvas>()->sortingOrder = 100;
  w.Target("Button", kCentre, {300, 300}, kAll, debug);

  auto* passing = w.Tapper<FiredTapper>();
  passing->Fire(0, kCentre, kCentre, 0);
  w.Step();
  EXPECT_EQ(Names(*passing), (std::vector<std::string>{"Target", "Target", "Target"}));

  // The plain tapper ignores nothing: the debug button takes the tap.
  struct Plain : Tovik::DebugTapper {
    using DebugTapper::ManualStart;
    // Declaring this overload hides the base's three-argument one, which Tapper calls; the using
    // line above brings it back.
    void ManualStart() override {}
    void UpdateTap(int) override {}
  };
  auto* plain = w.Tapper<Plain>();
  plain->Fire(0, kCentre, kCentre, 0);
  w.Step();
  EXPECT_EQ(Names(*plain), (std::vector<std::string>{"Button", "Button", "Button"}));
}

TEST(DebugTapper, LogTextWritesOneTabSeparatedLinePerEntry) {
  TapWorld w;
  w.Target("Target", kCentre, {300, 300}, kAll);
  auto* tapper = w.Tapper();
  // Quarters and halves are exact in a float, so two decimals print them without rounding.
  tapper->Fire(0, {540.25f, 960.5f}, {540.25f, 960.5f}, 0);
  // The whole text has to match, so the log must be exactly one line. It is just the Down, since
  // no frame has run to release the pointer.
  std::regex line(R"(\d\d:\d\d:\d\d\.\d{3}\t100\tDown\t\(540\.25, 960\.50\)\tTarget\n)");
  EXPECT_TRUE(std::regex_match(tapper->LogText(), line)) << tapper->LogText();
}

// Every gesture of the default model, from a seed, on a screen of buttons.
std::vector<std::tuple<int, Type, float, float, std::string>> RandomRun(uint32_t seed) {
  // The centres are 360 pixels apart across and 480 down, which leaves gaps of 60 and 80 pixels
  // between the 300 x 400 cells. Rows 1 and 3 handle everything, rows 0 and 2 no drag events, so
  // the seeded gestures meet both kinds.
  TapWorld w;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 3; ++col)
      w.Target("Cell" + std::to_string(row * 3 + col), {180.0f + col * 360, 240.0f + row * 480},
               {300, 400}, row % 2 ? kAll : (kDown | kUp | kClick));
  auto* tapper = GameObject::Create("Tapper")->AddComponent<Tovik::DefaultDebugTapper>();
  // Seeded before the start, so that no gesture can be drawn from another seed.
  tapper->SetSeed(seed);
  tapper->ManualStart();
  w.Step(90);
  // Copied into plain values because the world and its objects are gone once this returns. The
  // time of an entry is left out, as it could differ between two runs of one seed.
  std::vector<std::tuple<int, Type, float, float, std::string>> out;
  for (const auto& item : tapper->LogItems())
    out.emplace_back(item.PointerId, item.Type, item.Position.x, item.Position.y,
                     item.GameObject.Get()->Name());
  return out;
}

TEST(DefaultDebugTapper, TheSameSeedGivesTheSameLog) {
  auto first = RandomRun(7);
  EXPECT_GT(first.size(), 50u);
  EXPECT_EQ(RandomRun(7), first);
  EXPECT_NE(RandomRun(8), first);
  // Eight pointers, ids 100 to 107, all at work.
  std::set<int> ids;
  for (const auto& entry : first) ids.insert(std::get<0>(entry));
  // The set is sorted, so its first and last elements are the lowest and highest pointer ids that
  // logged anything.
  EXPECT_EQ(*ids.begin(), 100);
  EXPECT_EQ(*ids.rbegin(), 107);
}

TEST(DefaultDebugTapper, NormalDrawsAreStandardAndAlwaysFinite) {
  HostedWorld w(false);
  auto* tapper = GameObject::Create("Tapper")->AddComponent<Tovik::DefaultDebugTapper>();
  tapper->SetSeed(1);
  constexpr int n = 200000;
  double sum = 0, squares = 0;
  for (int i = 0; i < n; ++i) {
    float g = tapper->NormalDistributionRandom();
    // Stops at the first draw that is infinite or not a number, since one such value would spoil
    // both sums.
    ASSERT_TRUE(std::isfinite(g)) << "draw " << i;
    sum += g;
    squares += double(g) * g;
  }
  double mean = sum / n;
  // The mean of 200000 standard draws has a standard error of 1 / sqrt(200000), about 0.0022, so
  // 0.01 leaves more than four of them. The fixed seed keeps the result the same on each run.
  EXPECT_NEAR(mean, 0, 0.01);
  // The standard deviation, as the root of the mean square less the squared mean.
  EXPECT_NEAR(std::sqrt(squares / n - mean * mean), 1, 0.01);
}

TEST(DefaultDebugTapper, TheMenuToggleStartsItAboveTheHiddenMenu) {
  TapWorld w;
  // The template is instantiated by name below, so it has to be registered first.
  devtools::RegisterDebugMenuTemplates();
  std::string name(devtools::kDebugTemplate);
  GameObject* go = Template(name, name).Instantiate();
  ASSERT_NE(go, nullptr);
  w.Step();
  DebugMenu* menu = DebugMenu::Instance();
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(menu->GetItemByName(DebugMenu::kAutoTapLabel), nullptr);
  // Covers the whole screen, so a tap anywhere on it finds a handler.
  GameObject* target = w.Target("Target", kCentre, {1080, 1920}, kAll);
  target->GetComponent<engine::ui::Image>()->SetColor(engine::Color::FromRGBA8(30, 60, 90));

  Tovik::DefaultDebugTapper* tapper = Tovik::StartAutoTapping(3);
  ASSERT_NE(tapper, nullptr);
  EXPECT_EQ(tapper, menu->_debugTapper.Get());
  EXPECT_TRUE(tapper->IsStarted());
  EXPECT_TRUE(menu->IsAutoTapping());
  // The menu's canvas is switched off rather than removed; the argument true lets the search
  // include inactive objects.
  EXPECT_FALSE(menu->gameObject()->GetComponentInChildren<engine::ui::Canvas>(true)->Enabled());
  // A second start changes nothing.
  EXPECT_EQ(Tovik::StartAutoTapping(4), tapper);
  w.Step(20);
  EXPECT_GT(tapper->LoggedCount(), 0u);

  // Half the screen's size in each direction, which keeps its proportions.
  engine::render::HeadlessRenderer renderer(540, 960);
  ASSERT_TRUE(renderer.Ok());
  auto picture = renderer.Render(w.world);
  ASSERT_NE(picture, nullptr);
  if (const char* out = std::getenv("KESTRONA_TEST_OUTPUT"))
    renderer.SaveScreenshot(std::string(out) + "/debug_tapper_marks.png");
  // Some pointer is mid-gesture: its magenta mark shows over the blue target.
  int magenta = 0;
  for (int y = 0; y < picture->Height(); y += 2)
    for (int x = 0; x < picture->Width(); x += 2) {
      engine::Color c = picture->GetPixel(x, y);
      // The target's colour is about (0.12, 0.24, 0.35), which fails both the red and the blue
      // limit, so a bare piece of target is not counted.
      if (c.r > 0.6f && c.g < 0.3f && c.b > 0.4f) ++magenta;
    }
  EXPECT_GT(magenta, 0);
}

}  // namespace
