#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace engine::ui {
class Button;
class InputField;
class Text;
class Toggle;
}  // namespace engine::ui

namespace martial {

struct MAR_RuleData;

// The debug master's overrides of the next play: rule id, rule type, time limit and the versus
// points needed to win, each behind its own toggle.
class MAR_UIDebugTool : public engine::Behaviour {
 public:
  static constexpr int TypeDropdownOffset = 2;
  static constexpr int TypeDropdownOptions = 3;
  static constexpr int Off = -1;
  static constexpr float ShownX = -40;
  static constexpr float HiddenX = -240;

  void Init();
  void Show(std::function<void()> action, float duration);
  void Hide(std::function<void()> action, float duration);
  void SetInteractable(bool on);
  // Rule id, rule type, seconds, match points: the order the rule reset reads.
  std::array<int, 4> GetDebugSettings() const;
  void Reset(const MAR_RuleData& rule);

  void OnRuleIdToggleValueChanged(bool on);
  void OnTypeToggleValueChanged(bool on);
  void OnSecToggleValueChanged(bool on);
  void OnMatchWinToggleValueChanged(bool on);

  // The drop-down's index (0 to 2 for rule types 2 to 4) and its step to the next option.
  int TypeDropdownValue() const { return _typeDropdownValue; }
  void SetTypeDropdownValue(int index);

  // A whole number after trimming; none for anything else (a toggled field with no number
  // then counts as off).
  static std::optional<int> ParseField(std::string_view text);
  static int RuleIdValue(std::string_view field);
  static int SecondsValue(std::string_view field);
  static int MatchPointsValue(std::string_view field, int current);

  // The tool under parent, hidden.
  static MAR_UIDebugTool* Build(engine::GameObject* parent);

  engine::Ref<engine::ui::Toggle> ruleIdToggle;
  engine::Ref<engine::ui::InputField> ruleIdField;
  engine::Ref<engine::ui::Toggle> typeToggle;
  engine::Ref<engine::ui::Button> typeDropdown;
  engine::Ref<engine::ui::Text> typeDropdownLabel;
  engine::Ref<engine::ui::Toggle> secToggle;
  engine::Ref<engine::ui::InputField> secField;
  engine::Ref<engine::ui::Toggle> matchWinToggle;
  engine::Ref<engine::ui::InputField> matchWinField;

 private:
  std::vector<engine::Connection> _connections;
  bool _interactable = true;
  int _typeDropdownValue = 0;
};

}  // namespace martial
