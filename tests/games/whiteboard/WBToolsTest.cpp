/*
 * Tries the board's tools in a player world: the menu and its listeners, colours, thickness and
 * eraser, saving, pinch zoom and the debug drawing buttons. BoardWorld adds shortcuts to the
 * two-seat world, and code that uses a seat's singletons runs inside In or a Scope so that
 * Instance() finds that seat's own objects. Menu moves, easing and network replies progress only
 * as the manual clock is stepped, so the tests advance it before they look at the outcome.
 */
#include <gtest/gtest.h>

#include "WBBoardWorlds.h"
#include "devtools/tools/DebugMenuTemplates.h"
#include "engine/GameObject.h"
#include "engine/input/Touches.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/debug/DebugItemBase.h"
#include "frame/debug/DebugMenu.h"
#include "frame/scenes/Template.h"
#include "games/whiteboard/WBGameStateTitleLoading.h"
#include "games/whiteboard/WBLeanPinchScale.h"
#include "games/whiteboard/menu/WBMenu.h"
#include "games/whiteboard/menu/WBMenuManager.h"
#include "games/whiteboard/menu/WBSelectColorMenu.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/FakeShareSheet.h"
#include "support/LoggedWorld.h"
#include "support/TapSweep.h"
#include "ui/widgets/ShapeUi.h"

using whiteboard::Constants;
using whiteboard::WBGameDataManager;
using whiteboard::WBGameStateMain;
using whiteboard::WBSelectToolMenu;
using Button = WBSelectToolMenu::MenuButtonType;

namespace {

// A player world with the board's scene loaded and the board in front.
struct BoardWorld : WBBoardWorlds {
  // Null until the main state is the current one, which one test below uses as its wait condition.
  // Tools and Click follow the pointer unchecked, so call them only once the board is up.
  WBGameStateMain* Main() { return testsupport::Current<WBGameStateMain>(a); }
  WBSelectToolMenu* Tools() { return Main()->Menu()->toolMenu.Get(); }
  // Invokes the button's handler directly, without a pointer. It shows what the handler does, not
  // whether a tap on the screen would reach the button.
  void Click(Button type) {
    In(a, [&] { Tools()->buttons[type]->onClick.Invoke(); });
  }
  void Wait(double seconds) { Advance(seconds); }
};

// The debug menu's items with that tag, by name.
std::vector<std::string> DebugItems(testsupport::Seat& seat, const std::string& tag) {
  // The names come in the menu's own order, so callers may compare whole lists. A world without a
  // debug menu gives an empty list.
  engine::World::Scope scope(*seat.world);
  std::vector<std::string> out;
  if (DebugMenu* menu = DebugMenu::Instance())
    for (DebugItemBase* item : menu->Items())
      if (item && item->Tag() == tag) out.push_back(item->Name());
  return out;
}

}  // namespace

TEST(WBTools, BeforeTheBoardIsUpTheMenuStoresChoicesAndTheBoardReplacesItsListeners) {
  BoardWorld w;
  // SetUp is used instead of Start, because Start would load the game on both seats and wait until
  // the board is up, past the phase tested here.
  ASSERT_TRUE(w.SetUp());
  // The history read is held back, so the scene waits on its loading screen.
  w.Faults().DelayNext("*/whiteboard", 1, std::chrono::milliseconds(2000));
  w.LoadGame(w.a);
  // StateOf reaches the main state while the loading state is still current; the wait also needs
  // the colour listener to be set, as it is called next.
  ASSERT_TRUE(w.RunUntil([&] {
    return testsupport::Current<whiteboard::WBGameStateTitleLoading>(w.a) &&
           testsupport::StateOf<WBGameStateMain>(w.a)->Menu()->ChangeColorListener;
  }));
  WBBoardWorlds::In(w.a, [&] {
    auto* menu = testsupport::StateOf<WBGameStateMain>(w.a)->Menu();
    menu->ChangeColorListener(Constants::ColorType::Green);
    menu->ChangeThicknessListener(Constants::ThicknessType::Thick);
    menu->ToolMenuButtonListener(Button::Undo);  // only logged
    // The choices go into the game data although no board is up to use them.
    const auto& data = WBGameDataManager::Instance()->menuData();
    EXPECT_EQ(data.colorType, Constants::ColorType::Green);
    EXPECT_EQ(data.thicknessType, Constants::ThicknessType::Thick);
  });
  ASSERT_TRUE(w.RunUntil([&] { return w.Main() != nullptr; }));
  WBBoardWorlds::In(w.a, [&] {
    // The green picked during loading does not survive: the board sets its own starting colour as
    // it comes up.
    auto* data = WBGameDataManager::Instance();
    EXPECT_EQ(data->menuData().colorType, Constants::ColorType::Black) << "the board starts black";
    data->SetEraser(true);
    w.Main()->Menu()->ChangeThicknessListener(Constants::ThicknessType::Normal);
    EXPECT_FALSE(data->IsEraser()) << "the board's own thickness listener ends erasing";
  });
}

TEST(WBTools, DebugDrawingButtonsComeOnlyInADebugBuildAndGoWithTheBoard) {
  BoardWorld w;
  ASSERT_TRUE(w.SetUp());
  devtools::RegisterDebugMenuTemplates();
  // Both seats get the debug menu, so the environment set for a below is the only difference that
  // can explain b's empty list.
  for (testsupport::Seat* s : {&w.a, &w.b}) {
    engine::World::Scope scope(*s->world);
    const std::string name(devtools::kDebugTemplate);
    ASSERT_TRUE(Template(name, name).Instantiate());
  }
  // Only a's build is a debug one.
  WBBoardWorlds::In(w.a, [] { common::ApplicationDataManager::Instance()->SetEnv("development"); });
  for (testsupport::Seat* s : {&w.a, &w.b}) w.LoadGame(*s);
  ASSERT_TRUE(w.RunUntil([&] {
    return testsupport::Current<WBGameStateMain>(w.a) && testsupport::Current<WBGameStateMain>(w.b);
  }));
  const std::vector<std::string> buttons{"100個描画", "10個描画"};
  EXPECT_EQ(DebugItems(w.a, WBGameStateMain::DebugTag), buttons);
  EXPECT_TRUE(DebugItems(w.b, WBGameStateMain::DebugTag).empty());

  // Ten frames of random strokes go out like the pen's and reach the other board.
  WBBoardWorlds::In(w.a, [] {
    // ASSERT_TRUE here leaves only the lambda, not the test. If no button is found or clicked, the
    // ink count on b fails further down.
    for (DebugItemBase* item : DebugMenu::Instance()->Items()) {
      if (item->Name() != "10個描画") continue;
      auto* button = item->GetComponentInChildren<engine::ui::Button>(true);
      ASSERT_TRUE(button);
      button->onClick.Invoke();
    }
  });
  // Lets the ten drawing frames run first; otherwise Settled could be true at once, with nothing
  // sent yet.
  w.Advance(0.5);
  ASSERT_TRUE(w.Settled());
  EXPECT_GT(WBBoardWorlds::Inked(w.b), 1000);
  EXPECT_TRUE(WBBoardWorlds::Pixels(w.a) == WBBoardWorlds::Pixels(w.b));

  WBBoardWorlds::In(w.a, [] { engine::World::Current().UnloadSceneAsync("WhiteboardScene"); });
  ASSERT_TRUE(w.RunUntil([&] { return DebugItems(w.a, WBGameStateMain::DebugTag).empty(); }, 30));
}

TEST(WBTools, AColourChosenWhileErasingKeepsErasingAndAThicknessEndsIt) {
  BoardWorld w;
  ASSERT_TRUE(w.Start());
  WBBoardWorlds::In(w.a, [&] {
    auto* data = WBGameDataManager::Instance();
    EXPECT_EQ(data->menuData().colorType, Constants::ColorType::Black) << "the board starts black";
    // The eraser also switches the thickness to VeryThick.
    w.Main()->OnEraser();
    EXPECT_TRUE(data->IsEraser());
    EXPECT_EQ(data->menuData().thicknessType, Constants::ThicknessType::VeryThick);
    // Blue is stored while erasing goes on and is still the chosen colour once a thickness ends
    // it.
    w.Main()->OnColor(Constants::ColorType::Blue);
    EXPECT_TRUE(data->IsEraser());
    w.Main()->OnThickness(Constants::ThicknessType::Normal);
    EXPECT_FALSE(data->IsEraser());
    EXPECT_EQ(data->menuData().colorType, Constants::ColorType::Blue);
  });
}

TEST(WBTools, TheToolButtonsActOnlyWhileTheMenuIsOpenAndTheArrowWaitsForItsMove) {
  BoardWorld w;
  ASSERT_TRUE(w.Start());
  std::vector<Button> heard;
  WBBoardWorlds::In(w.a, [&] {
    // Takes the place of the board's own listener, so the clicks below are only noted down and no
    // save or undo runs.
    w.Main()->Menu()->ToolMenuButtonListener = [&](Button t) { heard.push_back(t); };
  });
  w.Click(Button::Save);
  EXPECT_TRUE(heard.empty()) << "closed";
  WBBoardWorlds::In(w.a, [&] { w.Tools()->OnClickArrow(); });
  EXPECT_EQ(w.Tools()->State(), WBSelectToolMenu::MenuState::Animation);
  w.Click(Button::Save);
  // Had this second press counted, the menu would be closing again and not open after the wait.
  WBBoardWorlds::In(w.a, [&] { w.Tools()->OnClickArrow(); });
  EXPECT_TRUE(heard.empty()) << "moving";
  w.Wait(0.5);
  EXPECT_TRUE(w.Tools()->IsOpenMenu()) << "the arrow pressed while moving was ignored";
  w.Click(Button::Undo);
  // Undo alone was heard, so the two earlier Save clicks were dropped and not queued until the
  // menu opened.
  EXPECT_EQ(heard, (std::vector<Button>{Button::Undo}));
  w.Screenshot(w.a, "menu-open");
  testsupport::ExpectEveryTapLands(*w.a.world, "tools",
                                   {"Arrow", "Color", "Thickness", "Eraser", "Delete", "Save"});
  // The colour list opens even though the tool listener was replaced above, so it does not depend
  // on that listener.
  w.Click(Button::Color);
  w.Wait(0.6);
  EXPECT_TRUE(w.Main()->Menu()->colorMenu->gameObject()->ActiveSelf());
  w.Screenshot(w.a, "menu-colours");
  testsupport::ExpectEveryTapLands(*w.a.world, "colours",
                                   {"Red", "Blue", "Yellow", "Green", "Black", "White", "Close"});
}

TEST(WBTools, EveryColourDrawsOnTheBoard) {
  BoardWorld w;
  ASSERT_TRUE(w.Start());
  // White is left out, as it could not be told from blank board.
  const Constants::ColorType colours[] = {Constants::ColorType::Red, Constants::ColorType::Blue,
                                          Constants::ColorType::Yellow, Constants::ColorType::Green,
                                          Constants::ColorType::Black};
  // The strokes lie at y 1700, 1440, 1180, 920 and 660. With 60 samples each runs level from x 150
  // to 563, so none crosses another.
  float y = 1700;
  for (auto c : colours) {
    WBBoardWorlds::In(w.a, [&] {
      WBGameDataManager::Instance()->SetColor(c);
      WBGameDataManager::Instance()->SetThickness(Constants::ThicknessType::Thick);
    });
    w.Stroke(w.a, {150, y}, 60);
    y -= 260;
  }
  WBBoardWorlds::In(w.a, [&] { w.Main()->OnEraser(); });
  // At y 200 the eraser keeps clear of the lowest stroke at 660 and takes nothing from the counts
  // below, while its samples still go to b.
  w.Stroke(w.a, {400, 200}, 60);
  ASSERT_TRUE(w.Settled());
  WBBoardWorlds::In(w.a, [&] {
    // The wanted colours come from the game's own table and are matched exactly, so a blended or
    // slightly different shade would not count.
    const auto table = WBGameDataManager::Instance()->DrawColorData();
    for (auto c : colours) {
      const engine::Color want = table.GetColor(c);
      int n = 0;
      for (const auto& px : WBBoardWorlds::Pixels(w.a)) n += px == want;
      EXPECT_GT(n, 200) << Constants::Name(c);
    }
  });
  EXPECT_TRUE(WBBoardWorlds::Pixels(w.a) == WBBoardWorlds::Pixels(w.b));
  w.Screenshot(w.b, "every-colour");
}

TEST(WBTools, SaveSharesTheBoardAsSeenAndNothingWhileAShareRuns) {
  BoardWorld w;
  ASSERT_TRUE(w.Start());
  // The test keeps a shared pointer to the fake sheet, so it can read the calls after the world
  // has used it.
  auto sheet = std::make_shared<platform::FakeShareSheet>();
  platform::DeviceServices::Of(*w.a.world).SetShareSheet(sheet);
  // The board's top-left corner on the screen (y grows upwards).
  w.Stroke(w.a, {100, 1890}, 8);
  ASSERT_TRUE(w.Settled());
  WBBoardWorlds::In(w.a, [&] { w.Main()->Save(); });
  ASSERT_TRUE(w.RunUntil([&] { return sheet->Calls().size() == 1; }));
  // The first share has not been answered yet, so this save must neither reach the sheet nor add a
  // log entry.
  WBBoardWorlds::In(w.a, [&] { w.Main()->Save(); });
  w.Advance(0.5);
  EXPECT_EQ(sheet->Calls().size(), 1u) << "a share is running";
  int saves = 0;
  for (const auto& r : w.a.host->Requests())
    saves += r.name == "sendLog" && r.text.find("save") != std::string::npos;
  EXPECT_EQ(saves, 1);
  auto png = engine::render::Texture::LoadFile(sheet->Calls()[0].request.filePath);
  ASSERT_TRUE(png);
  ASSERT_EQ(png->Width(), 512);
  ASSERT_EQ(png->Height(), 1080);
  // Counts ink in two opposite corners of 150 by 60 pixels. The stroke near the screen's top left
  // must appear in the file's first rows; an image turned upside down or mirrored would leave
  // topLeft at 0, and one turned half round would put ink in bottomRight.
  int topLeft = 0, bottomRight = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 150; ++x) {
      topLeft += png->GetPixel(x, y) != engine::Color::White();
      // 511 and 1079 are the last column and row of the 512 by 1080 image, so this walks inwards
      // from the far corner.
      bottomRight += png->GetPixel(511 - x, 1079 - y) != engine::Color::White();
    }
  EXPECT_GT(topLeft, 50);
  EXPECT_EQ(bottomRight, 0);
}

TEST(WBTools, TwoFingersZoomAboutTheirCentreWithinTheClampAndEaseTheMove) {
  BoardWorld w;
  ASSERT_TRUE(w.Start());
  using P = engine::input::PointerInput::Phase;
  // The shared Finger helper always sends pointer id 1; a pinch needs two ids that are down
  // together.
  auto finger = [&](int id, P phase, engine::Vec2 at) {
    engine::ui::EventSystem::Of(*w.a.world).InjectPointer({id, phase, at, {}});
  };
  EXPECT_TRUE(engine::input::Touches::Of(*w.a.world).MultiTouchEnabled());
  whiteboard::WBLeanPinchScale* pinch = nullptr;
  WBBoardWorlds::In(w.a, [&] {
    pinch = WBBoardWorlds::Drawing(w.a)->Board()->GetComponent<whiteboard::WBLeanPinchScale>();
  });
  ASSERT_TRUE(pinch);
  // Apart around a point right of the centre: the board grows and moves left.
  finger(1, P::Down, {700, 960});
  finger(2, P::Down, {900, 960});
  // The step between down and move gives the pinch a frame with the starting distance to measure
  // against.
  w.driver.Step();
  // The distance grows from 200 to 300 while the midpoint stays at x 800, so the scale should be
  // 300 / 200 = 1.5.
  finger(1, P::Move, {650, 960});
  finger(2, P::Move, {950, 960});
  w.driver.Step();
  const float scale = pinch->transform().LocalScale().x;
  EXPECT_NEAR(scale, 1.5f, 0.01f);
  EXPECT_LT(pinch->RemainingTranslation().x, 0) << "still easing in";
  // The scale is reached at once but the move is eased, so this position is only part of the way
  // and has to be further left two seconds later.
  const float x1 = pinch->transform().LocalPosition().x;
  w.Advance(2);
  const float x2 = pinch->transform().LocalPosition().x;
  EXPECT_LT(x2, x1);
  EXPECT_NEAR(pinch->RemainingTranslation().x, 0, 0.5f);
  // The centre kept its place: x moved by (1 - 1.5) * (800 - 540) in canvas units at most.
  EXPECT_NEAR(x2, -0.5f * 260, 15);
  // Far apart: the scale stops at the clamp.
  for (int i = 0; i < 5; ++i) {
    // The gap goes from 400 to 1200 in the last round (x 200 and 1400), six times the first 200.
    finger(1, P::Move, {600.0f - 100 * i, 960});
    finger(2, P::Move, {1000.0f + 100 * i, 960});
    w.driver.Step();
  }
  EXPECT_FLOAT_EQ(pinch->transform().LocalScale().x, pinch->ScaleMax.x);
  // A pinch never draws.
  EXPECT_EQ(WBBoardWorlds::Inked(w.a), 0);
}

namespace {

// Takes corners 0 and 2 as the opposite ends of the diagonal, which gives the true box only for a
// rect that is not rotated.
engine::Rect ScreenRectOf(engine::GameObject* go) {
  engine::Vec3 c[4];
  engine::ui::RectTransform::Of(go)->GetWorldCorners(c);
  return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

// The comparisons are strict, so rects that merely share an edge do not overlap.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

}  // namespace

// In a development build the debug row sits at the screen's bottom left: the open tools'
// captions stay readable above it.
TEST(WBTools, TheOpenToolsCaptionsStandClearOfTheDebugRow) {
  BoardWorld w;
  ASSERT_TRUE(w.SetUp());
  // The debug menu is put into a's world before the game loads, which is why this test calls SetUp
  // and LoadGame itself instead of Start.
  devtools::RegisterDebugMenuTemplates();
  {
    engine::World::Scope scope(*w.a.world);
    const std::string name(devtools::kDebugTemplate);
    ASSERT_TRUE(Template(name, name).Instantiate());
  }
  for (testsupport::Seat* s : {&w.a, &w.b}) w.LoadGame(*s);
  ASSERT_TRUE(w.RunUntil([&] {
    return testsupport::Current<WBGameStateMain>(w.a) && testsupport::Current<WBGameStateMain>(w.b);
  }));
  WBBoardWorlds::In(w.a, [&] { w.Tools()->OnClickArrow(); });
  // The captions are measured only after the opening move has ended, since their place changes
  // during it.
  w.Wait(0.6);
  ASSERT_TRUE(w.Tools()->IsOpenMenu());
  w.Screenshot(w.a, "tools-above-debug-row");
  WBBoardWorlds::In(w.a, [&] {
    engine::GameObject* debug = DebugMenu::Instance()->gameObject();
    std::vector<engine::Rect> row;
    for (const char* part : {"OpenButton", "LabelPlate"}) {
      engine::GameObject* go = debug->FindDeep(part);
      // Both parts have to be found; with an empty row the overlap loop below would check nothing
      // and pass.
      ASSERT_TRUE(go) << part;
      row.push_back(ScreenRectOf(go));
    }
    for (const auto& [type, key] : w.Tools()->buttons) {
      engine::GameObject* caption = key->gameObject()->Find("Caption");
      ASSERT_TRUE(caption) << WBSelectToolMenu::Name(type);
      for (const engine::Rect& r : row)
        EXPECT_FALSE(Overlap(ScreenRectOf(caption), r)) << WBSelectToolMenu::Name(type);
    }
  });
}
