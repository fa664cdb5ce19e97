#pragma once
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

// The local player's own rank and points, with the mark shown while one more correct answer
// would win the game.
class BQMyScoreInfoView : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> _rankText;
  // The rank's own suffix ("st", "nd", "rd", "th"; "位"), set with the rank.
  engine::Ref<engine::ui::Text> _rankUnitText;
  engine::Ref<engine::ui::Text> _pointText;
  engine::Ref<engine::GameObject> _riichiObject;

  void SetRank(int32_t rank);
  void SetPoint(int32_t point);
  void SetPointColor(engine::Color color);
  void ShowRiichi();
  void HideRiichi();

  bool IsRiichi() const;
  engine::Color PointColor() const;
};
