/*
 * Builds the wheel from the item list and takes a spin through Idle, Rotating and Result back to
 * Idle. Play settles the result from the end angle before anything moves, and the tween only
 * carries the wheel there. When the tween completes, Finish reveals the sector and hands OnDraw a
 * continuation, which starts EndDraw to clear the overlays. Both routines share the _finish
 * handle, so a new spin can stop whichever is under way.
 */
#include "games/roulette/board/RLTRouletteBoard.h"

#include <random>

#include "engine/Timers.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "frame/bridge/FirebaseAnalytics.h"
#include "frame/tween/UITweenAnimation.h"
#include "frame/util/Util.h"
#include "games/roulette/board/RLTLampManager.h"
#include "games/roulette/board/RLTRouletteItem.h"
#include "games/roulette/board/RLTWheelGeometry.h"
#include "games/roulette/data/Constants.h"
#include "games/roulette/data/RLTGameDataManager.h"
#include "ui/atlas/SpriteAtlasAnimation.h"

namespace roulette {

namespace {
// Tween animation `index` of an overlay; null when it has none (nothing is played then).
UITweenAnimation* OverlayAnimation(engine::GameObject* overlay, size_t index) {
  // An overlay may carry fewer animations than the board asks for, so callers test the result and
  // skip that step.
  if (!overlay) return nullptr;
  auto animations = overlay->GetComponents<UITweenAnimation>();
  return index < animations.size() ? animations[index] : nullptr;
}

engine::Color SectorColor(int32_t colorID) {
  RLTGameDataManager* data = RLTGameDataManager::Instance();
  return data ? data->GetColor(colorID) : engine::Color::Black();
}
}  // namespace

void RLTRouletteBoard::Init(const Items& items) {
  CreateItems(items);
  if (_maskLayer) _maskLayer->SetActive(false);
  if (_greyBackdrop) _greyBackdrop->SetActive(false);
  _state = State::Idle;
  engine::Ref<RLTRouletteBoard> self(this);
  // The lamps and the button animation start one frame later, and the subscription is tied to this
  // board; the reference is still tested before use.
  _nextFrame =
      engine::rx::NextFrame([self] {
        if (!self) return;
        if (self->_lampManager) self->_lampManager->TurnOnAll();
        if (self->_startButton)
          if (auto* animation = self->_startButton->GetComponent<common::SpriteAtlasAnimation>())
            animation->Play();
      }).AddTo(this);
}

void RLTRouletteBoard::UpdateItems(const Items& items) { CreateItems(items); }

void RLTRouletteBoard::CreateItems(const Items& items) {
  if (!_wheelRoot) return;
  // Old sectors go before new ones are made, and _items is emptied with them so that no lookup
  // finds a sector of the previous list.
  for (engine::GameObject* child : _wheelRoot->Children()) engine::Destroy(child);
  _items.clear();
  for (const auto& sector : RLTWheelGeometry::BuildSectors(items)) {
    engine::GameObject* go = _itemTemplate ? _itemTemplate(_wheelRoot.Get()) : nullptr;
    RLTRouletteItem* item = go ? go->GetComponent<RLTRouletteItem>() : nullptr;
    // A sector that cannot be built is left out of _items, while the rest angle still goes by the
    // full item count.
    if (!item) continue;
    item->Init(sector.id, sector.startAngle, sector.endAngle, SectorColor(sector.colorID),
               sector.label);
    _items.emplace_back(item);
  }
  // Rebuilding also puts the wheel back at its rest angle: 90 degrees for two items, otherwise 0.
  SetAngle(RLTWheelGeometry::RestAngle(items.size()));
}

void RLTRouletteBoard::SetInteractable(bool interactable) {
  _interactable = interactable;
  if (_startButtonCover) _startButtonCover->SetActive(!interactable);
}

void RLTRouletteBoard::SetAngle(float degrees) {
  if (_wheelRoot) _wheelRoot->transform().SetLocalEulerAngles({0, 0, degrees});
}

float RLTRouletteBoard::WheelAngle() const {
  return _wheelRoot ? _wheelRoot->transform().LocalEulerAngles().z : 0.0f;
}

RLTRouletteItem* RLTRouletteBoard::FindSector(int32_t id) const {
  for (const auto& item : _items)
    if (item && item->Id() == id) return item.Get();
  return nullptr;
}

int32_t RLTRouletteBoard::Play(int32_t endAngle, int32_t turns, float seconds) {
  // Only a turning wheel refuses a spin. In the Result state a new one is accepted and replaces
  // the reveal in progress.
  if (_state == State::Rotating) return 0;
  FirebaseAnalytics::ContentView::LogStart();
  _endAngle = endAngle;
  std::vector<RLTWheelGeometry::Sector> sectors;
  // The geometry is taken from the sectors on the wheel, in list order as ResultOf needs. Colour
  // and label stay empty because the choice uses only the end angles.
  for (const auto& item : _items)
    if (item) sectors.push_back({item->Id(), item->StartAngle(), item->EndAngle(), 0, {}});
  const RLTWheelGeometry::Sector* result = RLTWheelGeometry::ResultOf(sectors, endAngle);
  // Without a matching sector, as on an empty wheel, Play leaves before the state, lamps or
  // overlays change.
  if (!result) return 0;
  // The id is copied because the pointer leads into a local vector that is gone when the tween
  // completes.
  const int32_t resultId = result->id;

  // A spin that starts from a result not yet confirmed drops that result's continuation.
  _finish.Stop();
  _state = State::Rotating;
  if (_maskLayer) _maskLayer->SetActive(false);
  if (_lampManager) _lampManager->Rotate(6);
  if (_startButtonCover) _startButtonCover->SetActive(true);
  if (_greyBackdrop) _greyBackdrop->SetActive(false);

  const float current = RLTWheelGeometry::Normalize(WheelAngle());
  // The wheel is set to the same normalised angle that the delta is worked out from, since the
  // tween is relative and would carry any difference to the stop.
  SetAngle(current);
  const float delta = RLTWheelGeometry::SpinDelta(endAngle, turns, current);
  // An earlier tween must not keep turning the same wheel alongside the new one.
  _spin.Kill();
  engine::Ref<RLTRouletteBoard> self(this);
  _spin = engine::Tween::LocalRotate(_wheelRoot.Get(), {0, 0, delta}, seconds)
              .SetRelative()
              .SetEase(engine::Ease::OutSine)
              .OnComplete([self, resultId] {
                // The handle is kept so that the next Play can stop this routine at any of its
                // waits.
                if (self) self->_finish = self->StartRoutine(self->Finish(resultId));
              });
  return resultId;
}

engine::Routine RLTRouletteBoard::Finish(int32_t resultId) {
  _state = State::Result;
  // The sectors may have been rebuilt during the spin: the result is found by its id.
  _resultItem = FindSector(resultId);
  FirebaseAnalytics::ContentView::LogFinish();
  co_await engine::WaitSeconds{0.5};

  if (_maskLayer) _maskLayer->SetActive(true);
  // If the sector is gone, the reveal fills are left as they were, but the overlays still show and
  // the draw still goes on.
  if (RLTRouletteItem* result = _resultItem.Get()) {
    RLTWheelGeometry::Sector sector{result->Id(), result->StartAngle(), result->EndAngle(), 0, {}};
    // For a sector from 30 to 75 and an end angle of 4500, the right part is 15 degrees and the
    // left part 30.
    const float right = RLTWheelGeometry::RightRevealFill(sector, _endAngle);
    const float left = RLTWheelGeometry::LeftRevealFill(sector, _endAngle);
    if (_revealRight) _revealRight->SetFillAmount(right);
    if (_revealLeft) _revealLeft->SetFillAmount(left);
    if (_maskCover) {
      // From the left reveal's end round to the right reveal's start.
      _maskCover->SetFillAmount(1 - left - right);
      // In that example the cover fills 315 of 360 degrees and starts at 90 + 30 = 120, where the
      // left part ends.
      _maskCover->transform().SetLocalEulerAngles(
          {0, 0, RLTWheelGeometry::PointerAngle + left * 360.0f});
    }
  }
  // Not awaited, so the wheel's overlay animates alongside the backdrop; only the backdrop holds
  // up the routine.
  if (UITweenAnimation* show = OverlayAnimation(_greyWheel.Get(), 0)) show->Play();
  if (_greyBackdrop) {
    _greyBackdrop->SetActive(true);
    if (UITweenAnimation* show = OverlayAnimation(_greyBackdrop.Get(), 0)) {
      engine::RoutineHandle played = show->PlayAsync();
      co_await played;
    }
  }
  if (_lampManager) _lampManager->BlinkAll();
  co_await engine::WaitSeconds{0.5};

  engine::Ref<RLTRouletteBoard> self(this);
  // The number is captured by value, so each continuation remembers which draw it was made for.
  const uint64_t serial = ++_drawSerial;
  // Only the latest draw's continuation ends it: an older one belongs to a spin cut short.
  auto continuation = [self, serial] {
    // A call that comes while the wheel turns, or after the board is idle again, does nothing.
    if (self && self->_state == State::Result && self->_drawSerial == serial)
      self->_finish = self->StartRoutine(self->EndDraw());
  };
  // With a listener the board stays in Result until the continuation is called or a new spin
  // starts; without one the draw ends by itself.
  if (OnDraw)
    OnDraw(_resultItem.Get(), continuation);
  else
    continuation();
}

engine::Routine RLTRouletteBoard::EndDraw() {
  if (UITweenAnimation* hide = OverlayAnimation(_greyWheel.Get(), 1)) hide->Play();
  if (_maskLayer) _maskLayer->SetActive(false);
  if (UITweenAnimation* hide = OverlayAnimation(_greyBackdrop.Get(), 1)) {
    engine::RoutineHandle played = hide->PlayAsync();
    co_await played;
  }
  // Hidden only after its closing animation has been awaited, since hiding it earlier would cut
  // the animation off from view.
  if (_greyBackdrop) _greyBackdrop->SetActive(false);
  if (_lampManager) _lampManager->TurnOnAll();
  // Play covers the button whatever the setting, so the cover is put back according to
  // _interactable.
  if (_startButtonCover) _startButtonCover->SetActive(!_interactable);
  _state = State::Idle;
}

void RLTRouletteBoard::OnClickStart() {
  // Both bounds are included, hence the minus one: draws run from 0 to 35999.
  std::uniform_int_distribution<int32_t> draw(0, Constants::AngleSteps - 1);
  int32_t angle = draw(common::Util::Random());
  int32_t id = Play(angle, Constants::SpinTurns, Constants::SpinSeconds);
  // A spin that did not start is not announced.
  if (id != 0 && OnStart) OnStart(id, _endAngle);
}

}  // namespace roulette
