#pragma once
#include <functional>
#include <string>

#include "engine/Object.h"
#include "games/martial/screens/MAR_UIBase.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

namespace martial {

class MAR_UIButton;
class MAR_UIPuppet;

// The versus waiting screen: the local group's icons, a tip, a dancing puppet and a status line;
// the session owner alone gets Cancel while matching runs and Retry once it has stopped. It
// decides nothing: the buttons call the controller's listeners.
class MAR_UIMatchmaking : public MAR_UIBase {
 public:
  static constexpr const char* TemplateName = "MAR_UIMatchmaking";
  static constexpr int TipCount = 10;
  static constexpr float PuppetScale = 0.25f;
  static constexpr float PuppetScaleAtOnce = 0.3f;

  void Init() override;
  void ResetLocalize();
  void Reset(bool forceReset);
  void Show(std::function<void()> action, float duration) override;
  void Hide(std::function<void()> action, float duration) override;
  void StartMatchmaking(std::function<void()> action, float duration);
  void StopMatchmaking(std::function<void()> action, float duration);
  void OnRetry();
  void OnCancel();
  void ShowTips(std::function<void()> action, float duration);
  void HideTips(std::function<void()> action, float duration);
  void ShowPuppet(float duration);
  void HidePuppet(float duration);
  // The key of the tip shown for a count of decided matches.
  static std::string TipKey(int roomMatchPlayCount);

  static engine::GameObject* Build(engine::GameObject* parent);

  engine::Ref<engine::ui::Text> infoLabel;
  engine::Ref<engine::GameObject> playerIcons;
  engine::Ref<MAR_UIButton> cancelButton;
  engine::Ref<MAR_UIButton> retryButton;
  engine::Ref<engine::ui::RectTransform> tips;
  engine::Ref<engine::ui::Text> tipsLabel;
  engine::Ref<engine::ui::Text> tipsTitleLabel;
  engine::Ref<MAR_UIPuppet> puppet;
  engine::Ref<engine::GameObject> puppetHolder;
  bool once = false;
  std::function<void()> OnClickRetryListener;
  std::function<void()> OnClickCancelListener;
  // The matches decided on this device; the tip counter. Zero while nobody keeps the count.
  std::function<int()> roomMatchPlayCount;
  // Whether a match has been made; presses are ignored from then on. The room layer's by default.
  std::function<bool()> isMatched;

 private:
  bool IsMatched() const;
};

}  // namespace martial
