/*
 * Drives one card of the grid: its record, its face status and the playing-card view that shows
 * them. A turn sets the status first and then passes the callback to the view, while a flight
 * tweens the whole card object and can play a particle trail each frame. Clicks on the view are
 * passed on to the listener set on this card.
 */
#include "games/memory_game/grid/MGCard.h"

#include "engine/GameObject.h"
#include "engine/Timers.h"
#include "engine/Tween.h"
#include "ui/vfx/VfxManager.h"

namespace memorygame {

void MGCard::Initialize(const MGCardData& data) {
  SetMGCardData(data);
  if (!_playingCard) return;
  engine::Ref<MGCard> self(this);
  // The listener is looked up at the time of the tap, so SetOnClickListener() may be called after
  // Initialize(), as the grid does.
  _playingCard->SetOnClickListener([self](common::PlayingCard*) {
    if (self && self->_onClickListener) self->_onClickListener(self.Get());
  });
}

void MGCard::SetMGCardData(const MGCardData& data) {
  _mgCardData = data;
  if (_playingCard) _playingCard->SetPlayingCardData(data);
}

bool MGCard::IsHidden() const { return !_playingCard || !_playingCard->gameObject()->ActiveSelf(); }

// Only a face-down card turns; otherwise the callback runs at once, so a caller waiting for it can
// go on. As the status changes before the view turns, a second call during the turn also completes
// at once.
void MGCard::FaceUp(const std::function<void()>& onComplete) {
  if (_status != Status::FaceDown) {
    if (onComplete) onComplete();
    return;
  }
  _status = Status::FaceUp;
  if (_playingCard)
    _playingCard->FaceUp(onComplete);
  else if (onComplete)
    onComplete();
}

void MGCard::FaceDown(const std::function<void()>& onComplete) {
  if (_status != Status::FaceUp) {
    if (onComplete) onComplete();
    return;
  }
  _status = Status::FaceDown;
  if (_playingCard)
    _playingCard->FaceDown(onComplete);
  else if (onComplete)
    onComplete();
}

void MGCard::Acquire(const std::function<void()>&) {
  if (_playingCard) _playingCard->gameObject()->SetActive(false);
}

void MGCard::Move(engine::Vec3 position, float duration, bool showEffect,
                  std::function<void()> onComplete) {
  common::VfxManager* vfx = common::VfxManager::Instance();
  if (!showEffect || !vfx) {
    StartMove(position, duration, std::move(onComplete));
    return;
  }
  engine::Ref<MGCard> self(this);
  // With a trail the flight starts from the load callback, so that the card does not set off
  // before its effect is loaded.
  vfx->LoadVfx(CardMoveVfx, [self, position, duration, onComplete](TemplatePtr) {
    if (!self) return;
    // The position is read anew on each update, so the particles follow the card along the tween.
    self->_trail =
        engine::rx::EveryUpdate([self](int64_t) {
          common::VfxManager* vfx = common::VfxManager::Instance();
          if (!self || !vfx) return;
          vfx->PlayParticleVfx(CardMoveVfx, self->GetWorldPosition(vfx->Camera3D(), 100));
        }).AddTo(self.Get());
    self->StartMove(position, duration, onComplete);
  });
}

void MGCard::StartMove(engine::Vec3 position, float duration, std::function<void()> onComplete) {
  engine::Tween::Move(gameObject(), position, duration)
      .SetEase(engine::Ease::InSine)
      .SetTarget(engine::Ref<engine::Object>(gameObject()))
      .OnComplete([onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
      });
}

engine::Vec3 MGCard::GetWorldPosition(engine::render::Camera*, float) const {
  // The effect layer shares the screen space of the UI canvases here, so the card's own
  // position is where its effects show.
  return gameObject()->transform().Position();
}

// Landing does not stop the trail; it plays on each update until the card is destroyed.
void MGCard::OnDestroy() { _trail.Dispose(); }

}  // namespace memorygame
