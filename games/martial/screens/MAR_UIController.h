#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Disposable.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "engine/render/Sprite.h"
#include "frame/scenes/SingletonMonoBehaviour.h"
#include "games/martial/core/MAR_MatchState.h"
#include "games/martial/core/MAR_RoomStateListener.h"
#include "games/martial/core/MAR_TableData.h"
#include "games/martial/world/MAR_MatchController.h"
#include "platform/realtime/RoomTypes.h"

namespace engine::ui {
class CanvasGroup;
class Image;
}  // namespace engine::ui

namespace martial {

class MAR_GameController;
class MAR_Puppet;
class MAR_Role;
class MAR_RoomProperties;
class MAR_UIBase;
class MAR_UIButton;
class MAR_UIDialog;
class MAR_UIGame;
class MAR_UIHp;
class MAR_UILimbPlayerIndicator;
class MAR_UIPlayerIcon;
class MAR_UIPuppet;
class MAR_UISettings;
class MAR_UITitle;
class MAR_Util;
class MAR_VersusFlow;
class MAR_UIModeSelectorScreen;
class MAR_UIRoleAssignmentScreen;
class MAR_UIRoleFixedScreen;
class MAR_UIResultScreen;
class MAR_UIScoreBoardScreen;
class MAR_UIScoreOneScreen;
class MAR_UITeam;

// The martial screens' owner: the input gate over every screen, the full-screen backdrop with
// its scrolling team pattern, the message dialog and its texts, the look-ups by team and rank,
// and the shared templates. The match flow drives it; the world reaches the HUD through it.
class MAR_UIController : public SingletonMonoBehaviour<MAR_UIController>,
                         public MAR_MatchController,
                         public MAR_RoomStateController {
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
  MAR_UITeam* InstantiateTeam(engine::GameObject* parent);
  MAR_UIPuppet* InstantiatePuppet(engine::GameObject* parent);
  MAR_UILimbPlayerIndicator* InstantiateLimbPlayerIndicator(engine::GameObject* parent);

  // Look-ups; a team outside the lists takes team 0's entry.
  engine::render::SpritePtr GetTeamPatternSprite(uint8_t team) const;
  std::string GetTeamLabelStr(uint8_t team) const;
  engine::Color GetRankColor(int rank) const;
  static std::string GetAddScoreStr(int score);
  static constexpr int ResultLose = -1;
  static constexpr int ResultDraw = 0;
  static constexpr int ResultWin = 1;
  // A team mode's round for `team`: its summed earn against the other team's (team 2 for
  // team 1, team 1 for any other), unless a stand-in answers.
  std::function<int(uint8_t)> getResult;
  int GetResult(uint8_t team) const;

  // The world's calls into the HUD.
  MAR_HpBar* InstantiateUIHp() override;
  void HideLimbArcs() override;
  void OnTutorial() override;

  // The flow's steps the HUD ends in.
  void Finish();
  void Done() override;

  // The match flow (its steps live in games/martial/flow). Only the master writes "ste";
  // every client runs the new state's step from the change notification.
  using State = MAR_MatchState;
  static constexpr uint8_t EventCodeChangeMasterClient = 1;
  static constexpr uint8_t EventCodeRoleReset = 11;
  static constexpr uint8_t EventCodeRoleSubstitution = 12;
  static constexpr uint8_t EventCodeFinish = 20;
  static constexpr uint8_t EventCodeContinue = 30;
  static constexpr uint8_t EventCodeCreateStageObject = 50;
  static constexpr uint8_t EventCodeLoadPlayerIcon = 60;
  static constexpr uint8_t EventCodeStateMonitoringDisposable = 70;
  static constexpr uint8_t EventCodeDoneDisposable = 71;
  static constexpr uint8_t EventCodeVersusModeContinue = 100;
  static constexpr double DonePollSeconds = 0.5;

  // The mode and rule tables as JSON text (a bare array of rows); read by Init.
  std::string modeDataJson;
  std::string ruleDataJson;
  // The screens the flow drives; an absent one counts as destroyed (its step goes on at once).
  engine::Ref<MAR_UITitle> uiTitle;
  engine::Ref<MAR_UIModeSelectorScreen> uiModeSelector;
  engine::Ref<MAR_UIRoleAssignmentScreen> uiRoleAssignment;
  engine::Ref<MAR_UIRoleFixedScreen> uiRoleFixed;
  engine::Ref<MAR_UIResultScreen> uiResult;
  engine::Ref<MAR_UIScoreBoardScreen> uiScoreBoard;
  engine::Ref<MAR_UIScoreOneScreen> uiScoreOne;
  engine::Ref<MAR_UIBase> uiMatchmaking;
  engine::Ref<MAR_UIBase> uiMatchFixed;
  engine::Ref<MAR_UIBase> uiMatchResult;
  // The versus flow, when one is installed; versus steps do nothing without it.
  MAR_VersusFlow* versusFlow = nullptr;
  // The fixed totals' display, when installed.
  std::function<void()> updateFixedScores;

  MAR_ModeDataList modeDataList;
  MAR_RuleDataList ruleDataList;
  State currentStatus = State::Launch;
  bool isPlaying = false;
  bool isCulculated = false;
  bool isBackground = false;
  double matchmakingTime = 0;
  int loadPlayerIconCnt = 0;
  engine::rx::Disposable stateMonitoringDisposable;
  engine::rx::Disposable doneDisposable;

  // Reactions to the room-state table.
  void UpdateStatus() override;
  void UpdateEarn(int roleIndex) override;
  void UpdateFixedScores() override;
  // The friend step of state, with the catch-up work for a client that was at `from`.
  void UpdateStatusFriendMode(State state, State from);
  void OnMatching();
  void UpdatePlayerCount();
  void UpdateRoleData();
  void OnPlayerLeftRoom(const platform::RoomPlayer& player);
  void OnApplicationBackground(bool inBackground);

  // The done barrier and the room events.
  void UpdateDone();
  void ResetDone();
  void OnEvent(uint8_t code, const platform::RoomValue& payload, int32_t sender);
  void DoEvent(uint8_t code, const platform::RoomValue& payload, int32_t sender);
  void LoadPlayerIcon(int actor, const std::string& url);
  void ChangeMasterClient();

  // The play cycle.
  void Clear();
  void Standby();
  void Ready();
  void Go();
  void FinishCommon();
  void FinishRoutine(std::function<void()> onComplete = {});
  void ShowResult(std::function<void()> followUp = {});
  void ShowScore(std::function<void()> followUp = {});
  void ShowScoreOne();
  // Scores the play once from the room's earns: every role's rank and score, and the local
  // role's "stage_result" line.
  void CulcResult();
  void Continue();
  void Retry();

  // Planning a play.
  void ResetRule();
  int32_t GetNextRuleId();
  MAR_RuleData* GetRuleData(int32_t ruleId);
  // The queue of rule ids the planner builds for the play count.
  static std::vector<int32_t> PlanRuleQueue(const std::vector<MAR_RuleData>& rules,
                                            int32_t playCount, bool versus);

  // Writes "ste" with the staged batch (master only).
  void SaveStatus(State state);
  // One martial analytics line.
  static void SendLog(const std::string& key, const std::string& value);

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
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

 private:
  // The flow's half of Init and its listeners.
  void InitFlow();
  void AttachFlow();
  void DropMatchingListeners();
  bool StatusIs(State state) const;
  // The debug master's tool on the settings panel.
  void EnableDebugTool();
  engine::Connection _onMatching;
  engine::Connection _onJoinedLobby;
  engine::Connection _onPlayerEnteredCount;
  engine::Connection _onPlayerLeftCount;
  engine::Connection _onPlayerLeft;
  bool _attached = false;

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
