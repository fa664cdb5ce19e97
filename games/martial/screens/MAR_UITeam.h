#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "games/martial/screens/MAR_UIPlayerIcon.h"

namespace engine::ui {
class GridLayoutGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace martial {

class MAR_Role;

// One puppet's box: its team's pattern and name, the icons of the players who steer it and,
// on the round result, the points it earned.
class MAR_UITeam : public engine::Behaviour {
 public:
  static constexpr const char* TemplateName = "MAR_UITeam";
  using ClickCallback = MAR_UIPlayerIcon::ClickCallback;
  // The icon template's height with its name; icons are scaled to fit a row of the box.
  static constexpr float IconHeight = 170;

  void Init(uint8_t team, int playerNum, engine::Vec2 cellSize, ClickCallback clickCallback);
  void Init(const MAR_Role& role, engine::Vec2 cellSize);
  void Show(std::function<void()> action, float duration, float delay);
  void Hide(std::function<void()> action, float duration);
  void ShowEarn(std::function<void()> action, float duration, float delay);
  void HideEarn(std::function<void()> action, float duration);
  void OnPlayerIconClick(MAR_UIPlayerIcon* icon);

  const MAR_Role* role() const { return _role; }
  uint8_t team() const { return _team; }
  engine::Vec2 cellSize() const { return _cellSize; }

  static engine::GameObject* Build(engine::GameObject* parent);
  // The column that holds a screen's boxes, one under the other, drawn at twice their size.
  static engine::ui::GridLayoutGroup* BuildColumn(engine::GameObject* parent, engine::Vec2 pos);

  engine::Ref<engine::ui::RectTransform> mask;
  engine::Ref<engine::ui::Image> pattern;
  engine::Ref<engine::ui::GridLayoutGroup> playerIcons;
  engine::Ref<engine::ui::Text> teamLabel;
  engine::Ref<engine::ui::Text> earnLabel;
  std::vector<engine::Ref<MAR_UIPlayerIcon>> playerIconList;

 private:
  const MAR_Role* _role = nullptr;
  uint8_t _team = 0;
  engine::Vec2 _cellSize{0, 0};
  ClickCallback _clickCallback;
};

}  // namespace martial
