#pragma once
#include <array>
#include <functional>

#include "engine/Event.h"
#include "engine/Object.h"
#include "games/martial/screens/MAR_UIBase.h"

namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

namespace martial {

class MAR_UIButton;
class MAR_UIDebugTool;
struct MAR_RuleData;

// The settings panel: music and effect volumes in the sound manager's steps, and, for the
// master of a debug run, the debug tool beside it.
class MAR_UISettings : public MAR_UIBase {
 public:
  static constexpr float ShownX = 20;
  static constexpr float HiddenX = 200;
  static constexpr int DefaultVolume = 5;

  void Init() override;
  void ResetLocalize();
  void Show(std::function<void()> action, float duration) override;
  void Hide(std::function<void()> action, float duration) override;
  void SetBGMVolume();
  void SetSEVolume();
  void OnBGMChanged(float value);
  void OnSEChanged(float value);
  void OnClose();
  std::array<int, 4> GetDebugToolSettings() const;
  void ResetDebugTool(const MAR_RuleData& rule);
  void SetDebugToolInteractable(bool on);

  // The panel under parent (the controller's canvas), hidden until shown.
  static MAR_UISettings* Build(engine::GameObject* parent);

  engine::Ref<engine::GameObject> main;
  engine::Ref<MAR_UIButton> closeButton;
  engine::Ref<engine::ui::Text> bgmLabel;
  engine::Ref<engine::ui::Slider> bgmSlider;
  engine::Ref<engine::ui::Text> seLabel;
  engine::Ref<engine::ui::Slider> seSlider;
  engine::Ref<MAR_UIDebugTool> uiDebugTool;

 private:
  std::vector<engine::Connection> _connections;
};

}  // namespace martial
