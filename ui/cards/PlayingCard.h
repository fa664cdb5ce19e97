#pragma once
#include <functional>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "ui/cards/PlayingCardData.h"

namespace common {

// A card as two child objects, face up and face down, of which one is shown.
class PlayingCard : public engine::Behaviour {
 public:
  using Listener = std::function<void(PlayingCard*)>;

  engine::Ref<engine::GameObject> _faceUpObj;
  engine::Ref<engine::GameObject> _faceDownObj;

  const Listener& OnClickListener() const { return _onClickListener; }
  void SetOnClickListener(Listener listener) { _onClickListener = std::move(listener); }
  const PlayingCardData& CardData() const { return _playingCardData; }

  // Keeps the record and puts its sprites that are set on the two faces.
  void SetPlayingCardData(const PlayingCardData& playingCardData);
  void FaceUp(const std::function<void()>& onComplete = nullptr);
  void FaceDown(const std::function<void()>& onComplete = nullptr);
  void OnClick();
  // Routes the template's button presses to OnClick.
  void BindButton(engine::ui::Button* button);

 protected:
  Listener _onClickListener;
  PlayingCardData _playingCardData;

 private:
  engine::Connection _buttonConnection;
};

}  // namespace common
