#pragma once
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Tween.h"

namespace engine::ui {
class Graphic;
class Image;
}  // namespace engine::ui

namespace martial {

// The game's title logo: its letters pop in one by one, the logo zooms, tilts and settles, the
// letters take their colour, and an outline, a burst and flying stars appear.
class MAR_UILogo : public engine::Behaviour {
 public:
  void Init();
  void Reset();
  void Show(std::function<void()> action, float d);
  // (n - 1) x d / 2 + 10 d for n letters.
  float ShowDuration(float d) const;

  static MAR_UILogo* Build(engine::GameObject* parent, engine::Vec2 pos);

  engine::Ref<engine::ui::Image> burst;
  std::vector<engine::Ref<engine::ui::Image>> starList;
  engine::Ref<engine::ui::Image> textOutline;
  std::vector<engine::Ref<engine::ui::Graphic>> jpList;
  engine::Ref<engine::ui::Graphic> en;
  engine::Color textDefaultColor;
  std::vector<engine::Vec2> starDefaultPosList;
  engine::Sequence seq;

 private:
  bool _built = false;
};

}  // namespace martial
