#pragma once
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/cards/PlayingCardData.h"

namespace common {

// A card on one image whose sprite is swapped between its front and its back; reports clicks
// and selections of the image.
class CardView : public engine::Behaviour {
 public:
  using Listener = std::function<void(CardView*)>;

  engine::Ref<engine::ui::Image> _cardImage;

  engine::ui::RectTransform* RectTransform();
  const PlayingCardData& GetPlayingCardData() const { return _playingCardData; }
  const Listener& OnClickListener() const { return _onClickListener; }
  void SetOnClickListener(Listener listener) { _onClickListener = std::move(listener); }

  void Initialize(const PlayingCardData& playingCardData, engine::render::SpritePtr frontSprite,
                  engine::render::SpritePtr backSprite);
  void FaceUp(const std::function<void()>& onComplete = nullptr);
  void FaceDown(const std::function<void()>& onComplete = nullptr);
  bool ShowsFront() const;

  void OnClick();
  void OnSelect();
  void OnDeselect();
  void OnSelectUp();

  // The image stops (or starts again) being a target of pointer hits.
  virtual void DisableTouch();
  virtual void EnableTouch();

  // Routes the template's pointer events to the entry points above.
  void BindPointerEvents(engine::ui::EventTrigger* trigger);

 protected:
  engine::render::SpritePtr _frontSprite;
  engine::render::SpritePtr _backSprite;
  PlayingCardData _playingCardData;
  Listener _onClickListener, _onSelect, _onDeselect, _onSelectUp;

 private:
  engine::Ref<engine::ui::RectTransform> _cachedRectTransform;
  std::vector<engine::Connection> _pointerConnections;
};

}  // namespace common
