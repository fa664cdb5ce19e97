/*
 * Swaps one image between two stored sprites and passes pointer events on to listeners. Initialize
 * must come first, since FaceUp and FaceDown show whatever sprites it stored. Both swap at once
 * and run their callback before returning. BindPointerEvents joins a trigger's four events to the
 * On... methods, which do nothing while their listener is empty.
 */
#include "ui/cards/CardView.h"

#include "engine/GameObject.h"

namespace common {

engine::ui::RectTransform* CardView::RectTransform() {
  if (!_cachedRectTransform) _cachedRectTransform = GetComponent<engine::ui::RectTransform>();
  return _cachedRectTransform.Get();
}

void CardView::Initialize(const PlayingCardData& playingCardData,
                          engine::render::SpritePtr frontSprite,
                          engine::render::SpritePtr backSprite) {
  _playingCardData = playingCardData;
  _frontSprite = std::move(frontSprite);
  _backSprite = std::move(backSprite);
  // A new card starts on its front. Without an image the sprites are still kept for a later FaceUp
  // or FaceDown.
  if (auto* image = _cardImage.Get()) image->SetSprite(_frontSprite);
}

void CardView::FaceUp(const std::function<void()>& onComplete) {
  if (auto* image = _cardImage.Get()) image->SetSprite(_frontSprite);
  if (onComplete) onComplete();
}

void CardView::FaceDown(const std::function<void()>& onComplete) {
  if (auto* image = _cardImage.Get()) image->SetSprite(_backSprite);
  if (onComplete) onComplete();
}

bool CardView::ShowsFront() const {
  auto* image = _cardImage.Get();
  // The side is read from the image, not from a flag, so two equal sprites, or two null ones, read
  // as front.
  return image && image->sprite() == _frontSprite;
}

void CardView::OnClick() {
  if (_onClickListener) _onClickListener(this);
}
void CardView::OnSelect() {
  if (_onSelect) _onSelect(this);
}
void CardView::OnDeselect() {
  if (_onDeselect) _onDeselect(this);
}
void CardView::OnSelectUp() {
  if (_onSelectUp) _onSelectUp(this);
}

void CardView::DisableTouch() {
  if (auto* image = _cardImage.Get()) image->raycastTarget = false;
}

void CardView::EnableTouch() {
  if (auto* image = _cardImage.Get()) image->raycastTarget = true;
}

void CardView::BindPointerEvents(engine::ui::EventTrigger* trigger) {
  if (!trigger) return;
  // Connections are appended, so binding the same trigger twice would report each click twice.
  _pointerConnections.push_back(
      trigger->pointerClick.Connect([this](engine::ui::PointerEventData&) { OnClick(); }));
  _pointerConnections.push_back(
      trigger->pointerDown.Connect([this](engine::ui::PointerEventData&) { OnSelect(); }));
  _pointerConnections.push_back(
      trigger->pointerUp.Connect([this](engine::ui::PointerEventData&) { OnSelectUp(); }));
  _pointerConnections.push_back(
      trigger->deselect.Connect([this](engine::ui::PointerEventData*) { OnDeselect(); }));
}

}  // namespace common
