#pragma once
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "games/zorbek/data/ZBKGameData.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

// The play overlay: the mode's title bar, the rule summary, the turn's theme and the
// hold-to-stab button (pressing starts a stab, releasing early cancels it).
class ZBKGameMainUI : public engine::Behaviour {
 public:
  static constexpr const char* TemplateName = "ZBKGameMainUI";

  engine::Ref<engine::ui::Button> _stabButton;
  engine::Ref<engine::GameObject> _themeObj;
  engine::Ref<engine::ui::Text> _themeText;
  engine::Ref<engine::GameObject> _normalModeTitleBar;
  engine::Ref<engine::GameObject> _randomModeTitleBar;
  engine::Ref<engine::GameObject> _selectModeTitleBar;
  engine::Ref<engine::ui::Text> _holesText;
  engine::Ref<engine::ui::Text> _lossesText;
  std::function<void()> _onDownStab;
  std::function<void()> _onUpStab;

  void Init(const zorbek::ZBKGameData& gameData, std::function<void()> onDownStab,
            std::function<void()> onUpStab);
  void UIUpdate(const zorbek::ZBKGameData& gameData);
  void OnDownStab();
  void OnUpStab();
  void ShowStabButton();
  void HideStabButton();
  void ActivateStabButton();
  void DeactivateStabButton();
  void ShowTheme();
  void HideTheme();
  bool IsStabButtonShown() const;
  bool IsStabButtonActive() const;

  static engine::GameObject* Build(engine::GameObject* parent);

 private:
  std::vector<engine::Connection> _connections;
  bool _active = false;
};
