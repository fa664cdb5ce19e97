#include "devtools/martial/MARAutopilot.h"

#include <algorithm>
#include <optional>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "games/martial/flow/Constants.h"
#include "games/martial/flow/MAR_UIDebugTool.h"
#include "games/martial/screens/MAR_UIButton.h"
#include "games/martial/screens/MAR_UIMatchResult.h"
#include "games/martial/screens/MAR_UILimbArc.h"

namespace martial {
namespace {

using engine::ui::RectTransform;
using Phase = engine::input::PointerInput::Phase;

// The finger the autopilot presses with: not the mouse, which a window may also move.
constexpr int kFinger = 1;

// A screen point of the rectangle, at fractions (u, v) of its width and height.
engine::Vec2 ScreenPointOf(engine::GameObject* go, float u, float v) {
  RectTransform* rect = RectTransform::Of(go);
  engine::Vec3 c[4];
  rect->GetWorldCorners(c);
  const engine::Vec3 p{c[0].x + (c[2].x - c[0].x) * u, c[0].y + (c[2].y - c[0].y) * v,
                       c[0].z + (c[2].z - c[0].z) * u};
  return engine::ui::RectTransformUtility::WorldToScreenPoint(*rect, p);
}

// Where the event system would deliver a press: the point must land on the object itself (or a
// child), not on a screen drawn over it.
bool OnTop(engine::GameObject* go, engine::Vec2 at) {
  std::vector<engine::ui::RaycastResult> hits;
  engine::ui::EventSystem::Of(engine::World::Current()).RaycastAll(at, hits);
  if (hits.empty()) return false;
  for (engine::GameObject* o = hits.front().gameObject.Get(); o; o = o->Parent())
    if (o == go) return true;
  return false;
}

// A button of the versus match result: the match is over there, and a new one is for the
// people at the screens to start, so the result stays on screen for the last picture.
bool OnMatchResult(engine::GameObject* go) {
  for (engine::GameObject* o = go; o; o = o->Parent())
    if (o->GetComponent<MAR_UIMatchResult>()) return true;
  return false;
}

}  // namespace

const std::vector<std::string>& MARAutopilot::ButtonNames() {
  static const std::vector<std::string> names = {"OkButton", "ContinueButton", "SkipButton",
                                                 "RetryButton", "EnterButton"};
  return names;
}

void MARAutopilot::Down(engine::Vec2 at) {
  _at = at;
  _down = true;
  engine::ui::EventSystem::Of(engine::World::Current()).InjectPointer({kFinger, Phase::Down, at, {}});
}

bool MARAutopilot::PressButton() {
  engine::World& world = engine::World::Current();
  std::vector<MAR_UIButton*> buttons = world.FindObjectsOfType<MAR_UIButton>();
  for (const std::string& name : ButtonNames()) {
    for (MAR_UIButton* b : buttons) {
      engine::GameObject* go = b->gameObject();
      if (go->Name() != name || !go->ActiveInHierarchy() || !b->interactable()) continue;
      if (OnMatchResult(go)) continue;
      const engine::Vec2 at = ScreenPointOf(go, 0.5f, 0.5f);
      if (!OnTop(go, at)) continue;
      engine::Log::Info(kPressPrefix + name);
      Down(at);
      ++_presses;
      return true;
    }
  }
  return false;
}

bool MARAutopilot::FireLimb() {
  engine::World& world = engine::World::Current();
  std::vector<MAR_UILimbArc*> own;
  for (MAR_UILimbArc* arc : world.FindObjectsOfType<MAR_UILimbArc>())
    if (arc->gameObject()->ActiveInHierarchy() && arc->handFootIcon &&
        arc->handFootIcon->gameObject()->ActiveSelf() && arc->interval <= 0)
      own.push_back(arc);
  if (own.empty()) return false;
  MAR_UILimbArc* arc = own[std::uniform_int_distribution<size_t>(0, own.size() - 1)(_random)];
  std::uniform_real_distribution<float> fraction(0.05f, 0.95f);
  const float u = fraction(_random), v = fraction(_random);
  const engine::Vec2 at = ScreenPointOf(arc->gameObject(), u, v);
  if (!OnTop(arc->gameObject(), at)) return false;
  Down(at);
  ++_shots;
  return true;
}

void MARAutopilot::AfterFrame() {
  ++_frame;
  auto& events = engine::ui::EventSystem::Of(engine::World::Current());
  if (_down) {
    events.InjectPointer({kFinger, Phase::Up, _at, {}});
    _down = false;
    return;
  }
  if (_frame >= _nextButton) {
    _nextButton = _frame + kFramesBetweenButtons;
    if (PressButton()) return;
  }
  if (_frame >= _nextShot && FireLimb())
    _nextShot = _frame + kFramesBetweenShots +
                std::uniform_int_distribution<int>(0, kFramesBetweenShots)(_random);
}

MARUnattendedRules MARUnattendedRules::From(const std::vector<int>& rules) {
  MARUnattendedRules out;
  if (!rules.empty()) out.seed = static_cast<uint32_t>(rules[0]);
  if (rules.size() > 1) out.versusPoints = std::max(0, rules[1]);
  if (rules.size() > 2) out.playSeconds = std::max(0, rules[2]);
  return out;
}

bool ApplyPlaySeconds(int seconds) {
  if (seconds <= 0) return true;
  // The tool stays folded away unless a developer opens it.
  for (MAR_UIDebugTool* tool :
       engine::World::Current().FindObjectsOfType<MAR_UIDebugTool>(true)) {
    if (!tool->secToggle || !tool->secField) continue;
    const std::string text = std::to_string(seconds);
    if (tool->secToggle->isOn() && tool->secField->text() == text) return true;
    tool->secToggle->SetIsOn(true);
    tool->secField->SetText(text);
    engine::Log::Info("MARAutopilot: plays of " + text + " s");
    return true;
  }
  return false;
}

bool PlayUnattended(const std::vector<int>& rules) {
  struct Seat {
    std::optional<MARAutopilot> pilot;
  };
  Seat& seat = engine::World::Current().Service<Seat>();
  const MARUnattendedRules given = MARUnattendedRules::From(rules);
  if (!seat.pilot) {
    seat.pilot.emplace(given.seed);
    if (given.versusPoints > 0) Constants::SetVersusModePointsNeededToWin(given.versusPoints);
  }
  // The tool comes with the match screens, and anew with each reloaded scene.
  ApplyPlaySeconds(given.playSeconds);
  seat.pilot->AfterFrame();
  return false;
}

}  // namespace martial
