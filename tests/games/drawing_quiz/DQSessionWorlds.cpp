/*
 * Plays whole drawing quiz sessions for the tests, with one world for each seat. Start brings
 * every seat to the rule setting, and ToDrawing goes on from there to the drawing screen. Stroke
 * then draws through real pointer events, and the two hash methods compare a drawer's own plane
 * with the picture another seat rebuilds from its events.
 */
#include "DQSessionWorlds.h"

#include "engine/input/PointerInput.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "games/drawing_quiz/data/DQGameDataManager.h"
#include "games/drawing_quiz/draw/DQDrawingManager.h"
#include "games/drawing_quiz/flow/DQStates.h"
#include "server/NetworkManager.h"
#include "ui/canvas/CanvasWorld.h"

namespace drawing_quiz::testing {

DQSessionWorlds::DQSessionWorlds(bool inProcess, bool threePlayers)
    : SessionWorlds({"drawing_quiz", 3000, common::Constants::ApplicationID::DrawingQuiz,
                     "DrawingQuizScene", inProcess}),
      _threePlayers(threePlayers) {
  if (threePlayers)
    UseSeats({&owner, &player, &third, &observer});
  else
    UseSeats({&owner, &player, &observer});
}

bool DQSessionWorlds::Start() {
  if (!SetUp()) return false;
  for (Seat* s : Seats()) LoadGame(*s);
  return RunUntil([&] {
    for (Seat* s : Seats())
      if (!testsupport::Current<DQStateRuleSetting>(*s)) return false;
    return true;
  });
}

bool DQSessionWorlds::ToDrawing() {
  In(owner, [] { NetworkManager::Instance()->DrawingQuizCreate(1, 22, {}); });
  // Enters each seat's world before asking, since the Instance() calls in the conditions depend on
  // the current world. One seat that is not ready keeps the wait going.
  auto all = [&](auto pred) {
    return RunUntil([&] {
      for (Seat* s : Seats()) {
        engine::World::Scope scope(*s->world);
        if (!pred()) return false;
      }
      return true;
    });
  };
  if (!all([] { return DQGameDataManager::Instance()->IsSelectingTheme(); })) return false;
  for (Seat* s : Players())
    In(*s, [&] {
      auto themes =
          DQGameDataManager::Instance()->GetSelectableThemes(common::UserDataManager::UserID());
      NetworkManager::Instance()->DrawingQuizThemeSelect(themes->front().id, {});
    });
  return all([] {
    auto* states = StateManager::Instance();
    return states && states->GetCurrentState<DQStateDrawing>();
  });
}

// Maps a pixel's centre to world space between two opposite corners. With a side of 400 and a
// plane 800 wide, x = 5 lands 5.5 / 400 * 800 = 11 from the left edge.
engine::Vec2 DQSessionWorlds::PlanePoint(Seat& seat, int x, int y) {
  engine::World::Scope scope(*seat.world);
  auto* rect =
      engine::ui::RectTransform::Of(DQDrawingManager::Instance()->MyDrawing()->gameObject());
  engine::Vec3 c[4];
  rect->GetWorldCorners(c);
  const float side = static_cast<float>(Constants::DRAWING_RESOLUTION);
  return {c[0].x + (static_cast<float>(x) + 0.5f) / side * (c[2].x - c[0].x),
          c[0].y + (static_cast<float>(y) + 0.5f) / side * (c[2].y - c[0].y)};
}

// Takes one frame for each pixel and one more for the pen-up, which tests with exact times must
// count.
void DQSessionWorlds::Stroke(Seat& seat, const std::vector<engine::Vec2>& pixels) {
  using P = engine::input::PointerInput::Phase;
  for (size_t i = 0; i < pixels.size(); ++i) {
    const engine::Vec2 at =
        PlanePoint(seat, static_cast<int>(pixels[i].x), static_cast<int>(pixels[i].y));
    engine::ui::EventSystem::Of(*seat.world).InjectPointer({1, i == 0 ? P::Down : P::Move, at, {}});
    driver.Step();
  }
  engine::ui::EventSystem::Of(*seat.world).InjectPointer({1, P::Up, {0, 0}, {}});
  driver.Step();
}

uint64_t DQSessionWorlds::MyHash(Seat& seat) {
  engine::World::Scope scope(*seat.world);
  return BufferHash(*DQDrawingManager::Instance()->MyDrawing()->Buffer());
}

uint64_t DQSessionWorlds::HashOfEvents(Seat& seat, int drawer) {
  engine::World::Scope scope(*seat.world);
  DQDrawingManager* drawings = DQDrawingManager::Instance();
  DQDrawing* plane = drawings->QuestionDrawing();
  // Forgetting the processed events and wiping the plane come first, so the whole list is drawn
  // anew. A drawer without events gives the hash of a blank plane.
  plane->ClearProcessedEvent();
  plane->Clear();
  auto it = drawings->UserEventList().find(drawer);
  if (it != drawings->UserEventList().end()) plane->UpdateEvents(it->second);
  return BufferHash(*plane->Buffer());
}

}  // namespace drawing_quiz::testing
