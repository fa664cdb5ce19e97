#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "engine/render/Sprite.h"
#include "frame/scenes/SingletonMonoBehaviour.h"
#include "games/martial/world/MAR_MatchController.h"

namespace engine::ui {
class CanvasGroup;
class Image;
}  // namespace engine::ui

namespace martial {

class MAR_Puppet;
class MAR_RoomProperties;
class MAR_UIButton;
class MAR_UIDialog;
class MAR_UIGame;
class MAR_UIHp;
class MAR_UILimbPlayerIndicator;
class MAR_UIPlayerIcon;
class MAR_UIPuppet;
class MAR_UISettings;

// The martial screens' owner: the input gate over every screen, the full-screen backdrop with
// its scrolling team pattern, the message dialog and its texts, the look-ups by team and rank,
// and the shared templates. The match flow drives it; the world reaches the HUD through it.
class MAR_UIController : public SingletonMonoBehaviour<MAR_UIController>,
                         public MAR_MatchController {
 public:
  static constexpr const char* TemplateName = "MAR_UIController";
  // The screens' controller; MAR_MatchController::Instance() is the world's view of it.
  using SingletonMonoBehaviour<MAR_UIController>::Instance;
  static constexpr const char* PlayerIconTemplate = "MAR_UIPlayerIcon";
  static constexpr const char* TeamTemplate = "MAR_UITeam";
  static constexpr const char* PuppetTemplate = "MAR_UIPuppet";
  static constexpr const char* LimbPlayerIndicatorTemplate = "MAR_UILimbPlayerIndicator";

  // What the world and the sound manager give the screens; each may be absent.
  std::function<void(const std::string&)> playSE;
  std::function<void(const std::string&)> stopSE;
  std::function<engine::Color(uint8_t)> teamColor;
  std::function<void(engine::GameObject*)> clickParticle;
  // A press on an arc; the game controller's OnLimbArcPressed without it.
  std::function<void(uint8_t, int, int)> limbArcPressed;
  // The local puppet's z rotation in degrees, absent while it has no puppet; the game
  // controller's own puppet without it.
  std::function<std::optional<float>()> localPuppetRotationZ;
  // The flow's steps that screens end in.
  std::function<void()> finishHandler;
  std::function<void()> doneHandler;
  std::function<void(bool)> settingsPanelClose;
  std::function<void()> launchHandler;
  std::function<void()> finishForceHandler;
  std::function<void(uint8_t, platform::RoomValue, platform::ReceiverGroup)> raiseEvent;
  const MAR_ModeData* currentModeData = nullptr;

  void Init() override;
  void Launch() override;
  void FinishForce() override;
  void RaiseEvent(uint8_t eventCode, platform::RoomValue payload,
                  platform::ReceiverGroup receivers) override;
  MAR_RoomProperties* RoomProperties() override;
  const MAR_ModeData* CurrentModeData() const override { return currentModeData; }

  // Input gate.
  bool Interactable() const;
  void SetInteractable(bool on);
  bool MasterInteractable() const;
  void SetMasterInteractable(bool on);

  // Settings panel: the gate stays closed while it slides.
  void ShowSettings();
  void HideSettings();

  // Backdrop.
  void ShowBackground(uint8_t team, std::function<void()> action, float duration);
  void HideBackground(std::function<void()> action, float duration);

  // Dialogs.
  void ShowDialog(const std::string& text, bool closable);
  void ShowExitGuide(bool closable);
  void HideExitGuide(std::function<void()> action);
  void ShowMatchResultExitGuide(bool victoryDefeatDecided, bool closable);
  void ShowMatchmakingTimeoutDialog();
  void ShowMatchMakingPlayerExitGuide();
  // Set by the flow: the leaver's nickname (any text a peer chose) and the mode.
  std::string leftActorNickName;
  bool isVersusMode = false;
  std::function<void(float)> stopMatchmakingAnimation;

  // Templates.
  MAR_UIPlayerIcon* InstantiatePlayerIcon(engine::GameObject* parent);
  engine::GameObject* InstantiateTeam(engine::GameObject* parent);
  MAR_UIPuppet* InstantiatePuppet(engine::GameObject* parent);
  MAR_UILimbPlayerIndicator* InstantiateLimbPlayerIndicator(engine::GameObject* parent);

  // Look-ups; a team outside the lists takes team 0's entry.
  engine::render::SpritePtr GetTeamPatternSprite(uint8_t team) const;
  std::string GetTeamLabelStr(uint8_t team) const;
  engine::Color GetRankColor(int rank) const;
  static std::string GetAddScoreStr(int score);

  // The world's calls into the HUD.
  MAR_HpBar* InstantiateUIHp() override;
  void HideLimbArcs() override;
  void OnTutorial() override;

  // The flow's steps the HUD ends in.
  void Finish();
  void Done() override;

  // Services for screens with no controller around (sounds, team colours).
  static void PlaySE(const std::string& name);
  static void StopSE(const std::string& name);
  static engine::Color GetTeamColor(uint8_t team);
  // The game controller's rule of the round, else the room's "rut".
  int CurrentRuleType() const;
  void InstantiateClickParticle(engine::GameObject* button);
  void LimbArcPressed(uint8_t limbId, int angle, int power);
  std::optional<float> LocalPuppetRotationZ() const;
  MAR_RoomProperties* roomProperties() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 public:

  // The controller's canvas: the gate, the backdrop, a layer for screens, the dialog.
  static engine::GameObject* Build(engine::GameObject* parent);

  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  engine::Ref<engine::ui::Image> background;
  engine::Ref<engine::ui::Image> backgroundPattern;
  engine::Tween twBackgroundPattern;
  engine::Ref<MAR_UIButton> settingsButton;
  engine::Ref<MAR_UISettings> uiSettings;
  engine::Ref<MAR_UIDialog> uiDialog;
  engine::Ref<MAR_UIGame> uiGame;
  engine::Ref<engine::GameObject> screens;
  std::vector<engine::render::SpritePtr> teamPatternList;
  std::vector<std::string> teamLabelStrList;
  std::vector<engine::Color> rankColorList;
};

}  // namespace martial
