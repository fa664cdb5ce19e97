#pragma once
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine::ui {
class Text;
}

namespace martial {

struct MAR_RuleData;

// A banner naming the coming round's rule: it grows to its height, then its text slides in.
class MAR_UIRule : public engine::Behaviour {
 public:
  static constexpr float LabelOffsetX = 200;

  void Init(float sizeY, float fontSize);
  void Reset(const MAR_RuleData& ruleData);
  void Reset(const std::string& str);
  void Show(std::function<void()> action, float duration);
  void Hide(std::function<void()> action, float duration);
  // The translation key of a rule type; empty for a type without one.
  static std::string RuleKey(int ruleType);

  // A banner across the screen under parent, closed.
  static MAR_UIRule* Build(engine::GameObject* parent, engine::Vec2 pos, float width);

  engine::Ref<engine::ui::Text> label;
  float _sizeY = 0;
};

}  // namespace martial
