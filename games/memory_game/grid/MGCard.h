#pragma once
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Disposable.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/Camera.h"
#include "games/memory_game/data/MGCardData.h"
#include "ui/cards/PlayingCard.h"

namespace memorygame {

// One card of the grid: the shared playing-card view with the card's record and whether it
// shows its face. A taken card hides its view but keeps its cell, so the grid never shifts.
class MGCard : public engine::Behaviour {
 public:
  enum class Status { FaceUp = 0, FaceDown = 1, Acquired = 2 };
  using Listener = std::function<void(MGCard*)>;
  // The trail effect of a flying card.
  static constexpr const char* CardMoveVfx = "CardMoveVfx.prefab";

  engine::Ref<common::PlayingCard> _playingCard;

  void Initialize(const MGCardData& data);
  void SetMGCardData(const MGCardData& data);
  const MGCardData& CardData() const { return _mgCardData; }
  void SetOnClickListener(Listener listener) { _onClickListener = std::move(listener); }

  Status GetStatus() const { return _status; }
  bool IsFaceUp() const { return _status == Status::FaceUp; }
  bool IsFaceDown() const { return _status == Status::FaceDown; }
  // The view is hidden (the card was taken).
  bool IsHidden() const;

  void FaceUp(const std::function<void()>& onComplete = nullptr);
  void FaceDown(const std::function<void()>& onComplete = nullptr);
  void Acquire(const std::function<void()>& onComplete = nullptr);
  // Flies to `position` (a world position) over `duration` seconds, with the trail when asked.
  void Move(engine::Vec3 position, float duration, bool showEffect,
            std::function<void()> onComplete);
  // Where an effect placed through `camera` at `depth` shows over this card.
  engine::Vec3 GetWorldPosition(engine::render::Camera* camera, float depth) const;

 protected:
  void OnDestroy() override;

 private:
  void StartMove(engine::Vec3 position, float duration, std::function<void()> onComplete);

  MGCardData _mgCardData;
  Status _status = Status::FaceDown;
  Listener _onClickListener;
  engine::rx::Disposable _trail;
};

}  // namespace memorygame
