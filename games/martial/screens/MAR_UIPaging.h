#pragma once
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Tween.h"

namespace engine::ui {
class CanvasGroup;
class Image;
}  // namespace engine::ui

namespace martial {

class MAR_UIButton;

// The mode selector's paging arrows, nudging outwards and back while shown.
class MAR_UIArrow : public engine::Behaviour {
 public:
  void Init();
  void Show(std::function<void()> action, float duration);
  void Hide(std::function<void()> action, float duration);
  void SetLeftActive(bool on);
  void SetRightActive(bool on);
  void AddLeftEventListener(std::function<void()> action);
  void AddRightEventListener(std::function<void()> action);

  static MAR_UIArrow* Build(engine::GameObject* parent, engine::Vec2 pos, float width);

  engine::Ref<MAR_UIButton> leftButton;
  engine::Ref<MAR_UIButton> rightButton;
  engine::Sequence seq;
};

// The mode selector's page dots: the selected one full, the others faint.
class MAR_UIDots : public engine::Behaviour {
 public:
  void Init() { dotList.clear(); }
  void Reset(int num);
  void Select(int idx, float duration);
  void Show(float duration);
  void Hide(float duration);

  static MAR_UIDots* Build(engine::GameObject* parent, engine::Vec2 pos);

  engine::Ref<engine::GameObject> dotPrefab;
  std::vector<engine::Ref<engine::ui::Image>> dotList;
  engine::Ref<engine::ui::CanvasGroup> group;
};

}  // namespace martial
