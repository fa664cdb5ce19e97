#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "games/martial/core/MAR_RoomStateListener.h"
#include "games/martial/screens/MAR_UIRoleView.h"

namespace engine::ui {
class Text;
}

namespace martial {

struct MAR_RuleData;
class MAR_Role;
class MAR_RoomProperties;
class MAR_UIHp;
class MAR_UILimbArc;
class MAR_UIRule;
class MAR_UITutorial;

// The screen of a round in progress: its countdown from the room's start time, the climb-down
// meter, the go and finish signals, the rule banner, the tutorial's steps, the four limb arcs
// and the parent of the hit-point bars.
class MAR_UIGame : public engine::Behaviour, public MAR_RoomStateHud {
 public:
  static constexpr const char* TemplateName = "MAR_UIGame";
  static constexpr int CautionTimeLimit = 5;
  enum class TutorialState { None = 0, On = 1, Start = 2, Star2 = 3, Star3 = 4, Star4 = 5, Done = 6, Master = 7 };
  using Action = std::function<void()>;

  void Init();
  void Hide();
  MAR_UIHp* InstantiateUIHp();
  void SetRole(const MAR_UIRoleView& role);
  void SetRole(const MAR_Role& role);
  void Reset(const MAR_RuleData& rule);
  void ResetTimeLimit() override;
  void UpdateMeterLabel() override;
  void Go(Action callback);
  void StartCountDown();
  void StopCountDown() { isCountDownActive = false; }
  void Finish(Action callback);
  void Clear();
  int GetRemainingSec() const;
  void OnArcPressed(uint8_t limbId, int angle, int power);

  void ShowSignal(const std::string& text, Action callback, float duration);
  void HideSignal(Action callback, float duration);
  void ShowLimbArcs(Action callback, float duration);
  void HideLimbArcs(Action callback, float duration, float delay);
  void ShowLabel(engine::ui::Text* label, Action callback, float duration);
  void HideLabel(engine::ui::Text* label, Action callback, float duration, float delay);
  void UpdateTimeLimitLabel(int sec, float duration);

  void TutorialReset();
  void TutorialSkip();
  void TutorialDone();
  void UpdateTutorialStarNum(int num);
  void OnTutorial();

  // Whole seconds since the start time: server milliseconds online, whose 32-bit clock may
  // wrap between the two readings; whole seconds since start-up offline. Never below 0.
  static int ElapsedSeconds(bool online, int32_t now, int32_t startTime);
  // The tutorial's closing text.
  static std::string TutorialEndText();

  static engine::GameObject* Build(engine::GameObject* parent);

  engine::Ref<engine::GameObject> content;
  engine::Ref<engine::GameObject> limbArcs;
  engine::Ref<engine::ui::Text> meterLabel;
  engine::Ref<engine::ui::Text> timeLimitLabel;
  engine::Ref<engine::ui::Text> signalLabel;
  engine::Ref<MAR_UIRule> uiRule;
  engine::Ref<MAR_UITutorial> uiTutorial;
  std::array<engine::Ref<MAR_UILimbArc>, 4> limbArcList;
  TutorialState tutorialStatus = TutorialState::None;
  int timeLimit = 0;
  int32_t startTime = 0;
  bool isCountDownActive = false;

 protected:
  void Update() override;

 private:
  MAR_RoomProperties* Room() const;
  int RuleType() const;
  bool StillGo() const;
  void CountDown();
  void ReshowTutorial();
};

}  // namespace martial
