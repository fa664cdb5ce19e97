#pragma once
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Tween.h"

namespace engine::ui {
class Image;
}

namespace martial {

// One team's pane behind the match fixed screen: the team's pattern drifting away from the
// screen's centre, paused until the pane is switched on.
class MAR_UIMatchPattern : public engine::Behaviour {
 public:
  static constexpr float MaxWidth = 1536;
  static constexpr float DefaultWidth = 768;
  static constexpr float Margin = 5;
  static constexpr float Step = DefaultWidth / 2 + Margin;
  static constexpr float Drift = 64;

  void Reset(uint8_t team, int idx, int teamCnt);
  void SetPosition(float x, float y);
  void SetActive(bool on);

  // An empty pane under parent.
  static MAR_UIMatchPattern* Build(engine::GameObject* parent);

  engine::Ref<engine::ui::Image> pattern;
  engine::Sequence seq;

 private:
  void SetSize(float width, float height);
};

}  // namespace martial
