/*
 * Shows a card by activating one of two child objects and deactivating the other. The record's
 * sprites go onto the faces separately, so setting data never turns the card.
 */
#include "ui/cards/PlayingCard.h"

#include "engine/ui/Image.h"

namespace common {

namespace {

void PutSprite(engine::GameObject* face, const engine::render::SpritePtr& sprite) {
  // A null sprite leaves the face's present image in place, so a record without sprites keeps the
  // template's artwork.
  if (!face || !sprite) return;
  if (auto* image = face->GetComponent<engine::ui::Image>()) image->SetSprite(sprite);
}

void Show(engine::GameObject* on, engine::GameObject* off) {
  if (on) on->SetActive(true);
  if (off) off->SetActive(false);
}

}  // namespace

void PlayingCard::SetPlayingCardData(const PlayingCardData& playingCardData) {
  _playingCardData = playingCardData;
  PutSprite(_faceUpObj.Get(), playingCardData.frontSprite);
  PutSprite(_faceDownObj.Get(), playingCardData.backSprite);
}

void PlayingCard::FaceUp(const std::function<void()>& onComplete) {
  Show(_faceUpObj.Get(), _faceDownObj.Get());
  if (onComplete) onComplete();
}

void PlayingCard::FaceDown(const std::function<void()>& onComplete) {
  Show(_faceDownObj.Get(), _faceUpObj.Get());
  if (onComplete) onComplete();
}

void PlayingCard::OnClick() {
  if (_onClickListener) _onClickListener(this);
}

void PlayingCard::BindButton(engine::ui::Button* button) {
  // The single connection member is overwritten by a later bind, unlike a list that grows.
  if (button) _buttonConnection = button->onClick.Connect([this] { OnClick(); });
}

}  // namespace common
