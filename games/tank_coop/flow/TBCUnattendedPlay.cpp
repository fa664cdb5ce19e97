#include <iterator>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "frame/states/StateManager.h"
#include "games/tank_coop/TankCoopScenes.h"
#include "games/tank_coop/flow/TBCPhotonDummyUI.h"
#include "games/tank_coop/flow/TBCStateGameMain.h"
#include "games/tank_coop/tank/TBCControllPanel.h"

namespace tank_coop {
namespace {

// Frames a screen is up before the hand's first press, and between two presses.
constexpr int kFramesBeforePress = 45;
constexpr int kFramesBetweenPresses = 20;

// One press of the hand: the pad button and the frames it stays down.
struct HandPress {
  const char* button;
  int frames;
};

// A wander over the field with a shot now and then; a press whose button the seat's pad lacks
// (the gunner has no arrows to drive) is passed over.
constexpr HandPress kPresses[] = {
    {"Fire", 2},     {"Forward", 80},  {"Left", 8}, {"Forward", 80}, {"Fire", 2},
    {"Right", 8},    {"Forward", 140}, {"Fire", 2}, {"Back", 80},    {"Right", 8},
    {"Forward", 80}, {"Fire", 2},      {"Left", 8}, {"Back", 80},    {"Fire", 2},
};

struct Hand {
  int frames = 0;  // on the game screen
  size_t next = 0;
  int pressUntil = -1;  // the frame to lift the finger at, while it is down
  engine::Vec2 at;
};

const char* GroupOf(TBCControllPanel::Mode mode) {
  switch (mode) {
    case TBCControllPanel::Mode::Tank:
      return "TankButtons/";
    case TBCControllPanel::Mode::Turret:
      return "TurretButtons/";
    case TBCControllPanel::Mode::TankAndTurret:
      return "TankAndTurretButtons/";
  }
  return "TankButtons/";
}

engine::Vec2 CentreOf(engine::GameObject* go) {
  engine::Vec3 c[4];
  engine::ui::RectTransform::Of(go)->GetWorldCorners(c);
  return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

// One frame of the hand on the game screen, through the pointer events as a finger would.
void Play(Hand& hand, TBCStateGameMain& game) {
  using Phase = engine::input::PointerInput::Phase;
  auto& events = engine::ui::EventSystem::Of(engine::World::Current());
  ++hand.frames;
  if (hand.pressUntil >= 0) {
    if (hand.frames < hand.pressUntil) return;
    events.InjectPointer({1, Phase::Up, hand.at, {}});
    hand.pressUntil = -1;
    return;
  }
  if (hand.frames < kFramesBeforePress || hand.frames % kFramesBetweenPresses != 0) return;
  TBCControllPanel* panel = TBCControllPanel::Instance();
  if (!panel || game.UIRoots().empty()) return;
  const std::string group = GroupOf(panel->CurrentMode());
  for (size_t tried = 0; tried < std::size(kPresses); ++tried) {
    const HandPress& press = kPresses[hand.next];
    hand.next = (hand.next + 1) % std::size(kPresses);
    engine::GameObject* button = game.UIRoots().front()->Find(group + press.button);
    if (!button || !button->ActiveInHierarchy()) continue;
    hand.at = CentreOf(button);
    events.InjectPointer({1, Phase::Down, hand.at, {}});
    hand.pressUntil = hand.frames + press.frames;
    return;
  }
}

}  // namespace

bool PlayUnattended(const std::vector<int>& rules) {
  engine::World& world = engine::World::Current();
  auto* dummy = world.FindObjectOfType<TBCPhotonDummyUI>();
  StateManager* states = StateManager::Instance();
  if (auto* game = states ? states->GetCurrentState<TBCStateGameMain>() : nullptr) {
    if (rules.size() < 2 || rules[1] != 1 || game->IsOver()) return true;
    Play(world.Service<Hand>(), *game);
    return false;
  }
  if (!dummy) return false;
  static const TBCPhotonDummyUI::Layout kLayouts[] = {
      TBCPhotonDummyUI::StartMatching1Team2Players,
      TBCPhotonDummyUI::StartMatching1Teams2PlayersFriendMatch,
      TBCPhotonDummyUI::StartMatching2Teams2Players,
      TBCPhotonDummyUI::StartMatching2Teams1PlayerFriendMatch};
  if (dummy->_matchingButtons && dummy->_matchingButtons->ActiveSelf()) {
    int index = rules.empty() ? 0 : rules[0];
    dummy->StartMatching(kLayouts[index >= 0 && index < 4 ? index : 0]);
    return false;
  }
  if (dummy->_readyButton && dummy->_readyButton->gameObject()->ActiveSelf() &&
      dummy->_readyButton->interactable()) {
    dummy->Ready();
    // Without a hand to play on, the seat is done once it is ready.
    return rules.size() < 2 || rules[1] != 1;
  }
  return false;
}

}  // namespace tank_coop
