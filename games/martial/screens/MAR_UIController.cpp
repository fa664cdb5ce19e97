/*
 * Holds the martial canvas together: it keeps the input gate, runs the background, dialog and
 * settings panel, creates widgets from templates and answers questions about teams, ranks and
 * results. Build makes the objects, and Init then fills the lists and prepares the scrolling
 * pattern. Input depends on two flags of one canvas group, a short-term gate for animations and a
 * master switch. Sounds, team colours, results, limb presses, puppet rotation and click particles
 * can be supplied by function members; where one is set it is used in place of the running game.
 */
#include "games/martial/screens/MAR_UIController.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITween.h"
#include "frame/scenes/Template.h"
#include "games/martial/core/MAR_RoomProperties.h"
#include "games/martial/flow/MAR_Score.h"
#include "games/martial/flow/MAR_UISettings.h"
#include "games/martial/world/MAR_GameController.h"
#include "games/martial/world/MAR_Puppet.h"
#include "games/martial/screens/MAR_ScreenArt.h"
#include "games/martial/screens/MAR_UIButton.h"
#include "games/martial/screens/MAR_UIDialog.h"
#include "games/martial/screens/MAR_UIGame.h"
#include "games/martial/screens/MAR_UIHp.h"
#include "games/martial/screens/MAR_UILimbPlayerIndicator.h"
#include "games/martial/screens/MAR_UIPlayerIcon.h"
#include "games/martial/screens/MAR_UIPuppet.h"
#include "games/martial/screens/MAR_UITeam.h"
#include "ui/kit/UiKit.h"
#include "ui/text/RichText.h"

namespace martial {

namespace {
constexpr float kPatternTile = 64;
constexpr float kPatternScrollSeconds = 2;

// Creates a template under `parent` and returns its T. A name without a builder and a builder that
// returns null are both logged and give null, so callers must check the result.
template <class T>
T* Make(const char* name, engine::GameObject* parent) {
  const TemplateRegistry::Builder* build = TemplateRegistry::Find(name);
  engine::GameObject* go = build ? (*build)(parent) : nullptr;
  if (!go) engine::Log::Error(std::string("MAR_UIController: no template ") + name);
  return go ? go->GetComponent<T>() : nullptr;
}
}  // namespace

void MAR_UIController::Init() {
  if (uiSettings) uiSettings->Init();
  // The three lists are filled only when empty, so values set beforehand stay and a second Init
  // adds no duplicates. The team lists are indexed by team number, with team 0 as the neutral
  // entry.
  if (teamPatternList.empty())
    for (uint8_t team = 0; team < MAR_RoomProperties::kTeamCount; ++team)
      teamPatternList.push_back(MAR_ScreenArt::TeamPattern(team));
  if (teamLabelStrList.empty())
    teamLabelStrList = {"", "martial_teamA", "martial_teamB", "martial_teamC", "martial_teamD"};
  if (rankColorList.empty())
    // By rank: nobody placed (a draw), first, second, third, the rest.
    rankColorList = {{0.92f, 0.92f, 0.95f, 1},
                     {0.98f, 0.78f, 0.20f, 1},
                     {0.72f, 0.76f, 0.82f, 1},
                     {0.80f, 0.52f, 0.30f, 1},
                     {0.45f, 0.47f, 0.52f, 1}};
  if (backgroundPattern) {
    auto* rt = engine::ui::RectTransform::Of(backgroundPattern->gameObject());
    rt->SetAnchoredPosition({0, 0});
    // Moves the pattern by exactly one tile along both axes and starts over. As the picture
    // repeats every 64 pixels, the jump back cannot be seen. The tween is kept alive and paused at
    // once, and ShowBackground and HideBackground start and stop it.
    twBackgroundPattern =
        engine::ui::UITween::AnchorPos(rt, {kPatternTile, kPatternTile}, kPatternScrollSeconds)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Restart)
            .SetAutoKill(false);
    twBackgroundPattern.Pause();
  }
  if (uiDialog) uiDialog->Init();
  // Comes last, when the lists, the scroll and the dialog are ready.
  InitFlow();
}

// Input is open only with both flags on. SetInteractable changes the first alone, so an animation
// that ends while the master switch is off cannot open input again.
bool MAR_UIController::Interactable() const {
  return canvasGroup && canvasGroup->interactable && canvasGroup->blocksRaycasts;
}

void MAR_UIController::SetInteractable(bool on) {
  if (canvasGroup) canvasGroup->interactable = on;
}

bool MAR_UIController::MasterInteractable() const {
  return canvasGroup && canvasGroup->blocksRaycasts;
}

void MAR_UIController::SetMasterInteractable(bool on) {
  if (canvasGroup) {
    // Both flags are set, so switching the master on also opens a gate that an animation had
    // closed.
    canvasGroup->interactable = on;
    canvasGroup->blocksRaycasts = on;
  }
  if (!settingsButton) return;
  if (on) {
    settingsButton->Show(nullptr, 0.2f);
  } else {
    settingsButton->Hide(nullptr, 0.2f);
    // Only an open panel is closed: closing ends by opening the input gate again.
    if (uiSettings && uiSettings->gameObject()->ActiveSelf()) HideSettings();
    if (settingsPanelClose) settingsPanelClose(false);
  }
}

void MAR_UIController::ShowSettings() {
  if (!uiSettings) return;
  // Closes the gate for the length of the fade so that a second press cannot land on a half-open
  // panel; the completion opens it again.
  SetInteractable(false);
  engine::Ref<MAR_UIController> self(this);
  uiSettings->Show(
      [self] {
        if (self) self->SetInteractable(true);
      },
      MAR_UIBase::kDuration);
}

void MAR_UIController::HideSettings() {
  if (!uiSettings) return;
  SetInteractable(false);
  engine::Ref<MAR_UIController> self(this);
  uiSettings->Hide(
      [self] {
        if (self) self->SetInteractable(true);
      },
      MAR_UIBase::kDuration);
}

// Fades the background in and sets its pattern for `team`; team 0 means a plain background.
// `action` follows the background's fade, not the pattern's. Without a background it runs at once.
void MAR_UIController::ShowBackground(uint8_t team, std::function<void()> action,
                                      float duration) {
  if (!background) return Run(action);
  engine::Tween::KillTweensOf(background.Get());
  if (backgroundPattern) engine::Tween::KillTweensOf(backgroundPattern.Get());
  background->gameObject()->SetActive(true);
  if (duration <= 0) {
    background->SetColor(background->color().WithAlpha(1));
    // With no duration the action runs here, before the pattern below has changed.
    Run(action);
  } else {
    engine::ui::UITween::Fade(background.Get(), 1, duration)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([action = std::move(action)] { Run(action); });
  }
  if (!backgroundPattern) return;
  engine::ui::Image* pattern = backgroundPattern.Get();
  engine::GameObject* patternObject = pattern->gameObject();
  // Team 0 removes the pattern: faded out if it is on show and there is time, otherwise at once.
  // In both cases the scroll is paused once the pattern is switched off.
  if (team == 0) {
    if (duration > 0 && patternObject->ActiveSelf()) {
      engine::Ref<MAR_UIController> self(this);
      engine::ui::UITween::Fade(pattern, 0, duration).OnComplete([self] {
        if (!self || !self->backgroundPattern) return;
        self->backgroundPattern->gameObject()->SetActive(false);
        self->twBackgroundPattern.Pause();
      });
    } else {
      pattern->SetColor(pattern->color().WithAlpha(0));
      patternObject->SetActive(false);
      twBackgroundPattern.Pause();
    }
    return;
  }
  pattern->SetSprite(GetTeamPatternSprite(team));
  // A pattern already on show just takes the new team's sprite, and its scroll runs on without a
  // jump.
  if (patternObject->ActiveSelf()) return;
  patternObject->SetActive(true);
  twBackgroundPattern.Play();
  if (duration <= 0)
    pattern->SetColor(pattern->color().WithAlpha(1));
  else
    engine::ui::UITween::Fade(pattern, 1, duration);
}

void MAR_UIController::HideBackground(std::function<void()> action, float duration) {
  if (!background) return Run(action);
  engine::Tween::KillTweensOf(background.Get());
  engine::Ref<MAR_UIController> self(this);
  // Shared by the timed and the immediate path. The controller is checked because it may be
  // destroyed during the fade, and `action` runs even then.
  auto finish = [self, action = std::move(action)] {
    if (self) {
      self->background->gameObject()->SetActive(false);
      // The pattern is a child of the background and vanishes with it, but its own active flag
      // would stay on. ShowBackground reads that flag and would return before restarting the
      // scroll, so it is cleared here.
      if (self->backgroundPattern) self->backgroundPattern->gameObject()->SetActive(false);
      self->twBackgroundPattern.Pause();
    }
    Run(action);
  };
  if (duration > 0) {
    engine::ui::UITween::Fade(background.Get(), 0, duration)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete(std::move(finish));
    return;
  }
  background->SetColor(background->color().WithAlpha(0));
  finish();
}

void MAR_UIController::ShowDialog(const std::string& text, bool closable) {
  if (!uiDialog) return;
  // Stays empty for a dialog that the player may not close, and goes to Reset in that state.
  std::function<void()> ok;
  if (closable) {
    engine::Ref<MAR_UIDialog> dialog = uiDialog;
    ok = [dialog] {
      if (dialog) dialog->Hide(nullptr, 0.2f);
    };
  }
  uiDialog->Reset(text, std::move(ok));
  uiDialog->Show(nullptr, 0.2f);
}

void MAR_UIController::ShowExitGuide(bool closable) {
  engine::Log::Info("ShowExitGuide");
  // A nickname is a peer's text: escaped so that it cannot restyle the message.
  std::string text =
      isVersusMode ? common::kit::Translate("martial_matchExitText1")
                   : common::kit::Translate("martial_exitGuide",
                                            {common::RichText::UserName(leftActorNickName)});
  ShowDialog(text, closable);
}

void MAR_UIController::HideExitGuide(std::function<void()> action) {
  if (uiDialog) uiDialog->Hide(std::move(action), 0.2f);
}

void MAR_UIController::ShowMatchResultExitGuide(bool victoryDefeatDecided, bool closable) {
  ShowDialog(common::kit::Translate(victoryDefeatDecided ? "martial_matchExitText3"
                                                         : "martial_matchExitText2"),
             closable);
}

void MAR_UIController::ShowMatchmakingTimeoutDialog() {
  if (stopMatchmakingAnimation) stopMatchmakingAnimation(0.2f);
  ShowDialog(common::kit::Translate("martial_matchmakingTimeout"), true);
}

void MAR_UIController::ShowMatchMakingPlayerExitGuide() {
  ShowDialog(common::kit::Translate("martial_matchmakingExit"), true);
}

MAR_UIPlayerIcon* MAR_UIController::InstantiatePlayerIcon(engine::GameObject* parent) {
  return Make<MAR_UIPlayerIcon>(PlayerIconTemplate, parent);
}

MAR_UITeam* MAR_UIController::InstantiateTeam(engine::GameObject* parent) {
  return Make<MAR_UITeam>(TeamTemplate, parent);
}

MAR_UIPuppet* MAR_UIController::InstantiatePuppet(engine::GameObject* parent) {
  return Make<MAR_UIPuppet>(PuppetTemplate, parent);
}

MAR_UILimbPlayerIndicator* MAR_UIController::InstantiateLimbPlayerIndicator(
    engine::GameObject* parent) {
  return Make<MAR_UILimbPlayerIndicator>(LimbPlayerIndicatorTemplate, parent);
}

engine::render::SpritePtr MAR_UIController::GetTeamPatternSprite(uint8_t team) const {
  if (teamPatternList.empty()) return nullptr;
  // Teams beyond the list share team 0's entry, here and in GetTeamLabelStr.
  return teamPatternList[team < teamPatternList.size() ? team : 0];
}

std::string MAR_UIController::GetTeamLabelStr(uint8_t team) const {
  if (teamLabelStrList.empty()) return "";
  const std::string& key = teamLabelStrList[team < teamLabelStrList.size() ? team : 0];
  // Team 0's key is empty and is returned as it is, without a translation lookup.
  return key.empty() ? key : common::kit::Translate(key);
}

engine::Color MAR_UIController::GetRankColor(int rank) const {
  if (rankColorList.empty()) return engine::Color::White();
  const int last = static_cast<int>(rankColorList.size()) - 1;
  // Ranks past the end share the last colour: with the five default colours, rank 7 gives entry 4
  // and rank -1 gives entry 0.
  return rankColorList[std::clamp(rank, 0, last)];
}

std::string MAR_UIController::GetAddScoreStr(int score) {
  // A gain needs its plus sign added, while to_string writes the minus itself: 3 gives "+3", 0
  // gives "0" and -2 gives "-2".
  return score > 0 ? "+" + std::to_string(score) : std::to_string(score);
}

// Asks the supplied function first, then scores the running game's roles, and reports a draw when
// there is neither. The role pointers are borrowed for the call; roleList keeps the objects.
int MAR_UIController::GetResult(uint8_t team) const {
  if (getResult) return getResult(team);
  MAR_GameController* game = MAR_GameController::Instance();
  if (!game) return ResultDraw;
  std::vector<MAR_Role*> roles;
  for (const auto& role : game->roleList) roles.push_back(role.get());
  return MAR_Score::GetResult(roles, team);
}

MAR_HpBar* MAR_UIController::InstantiateUIHp() {
  return uiGame ? uiGame->InstantiateUIHp() : nullptr;
}

void MAR_UIController::HideLimbArcs() {
  if (uiGame) uiGame->HideLimbArcs(nullptr, 0.2f, 0);
}

void MAR_UIController::Awake() {
  SingletonMonoBehaviour<MAR_UIController>::Awake();
  // The controller is also the match controller, so code that knows only MAR_MatchController
  // reaches this object.
  MAR_MatchController::SetInstance(this);
}

void MAR_UIController::OnDestroy() {
  doneDisposable.Dispose();
  stateMonitoringDisposable.Dispose();
  // Clears the instance only while it is still this object, so a controller that has since taken
  // its place stays registered.
  if (MAR_MatchController::Instance() == this) MAR_MatchController::SetInstance(nullptr);
}

MAR_RoomProperties* MAR_UIController::RoomProperties() { return roomProperties(); }

void MAR_UIController::OnTutorial() {
  if (uiGame) uiGame->OnTutorial();
}

void MAR_UIController::PlaySE(const std::string& name) {
  MAR_UIController* self = Instance();
  if (self && self->playSE) self->playSE(name);
}

void MAR_UIController::StopSE(const std::string& name) {
  MAR_UIController* self = Instance();
  if (self && self->stopSE) self->stopSE(name);
}

// Looks in three places in order: the supplied function, the running game if its colour list is
// filled, and the built-in colours. A colour is thus available even without a controller or a
// game.
engine::Color MAR_UIController::GetTeamColor(uint8_t team) {
  MAR_UIController* self = Instance();
  if (self && self->teamColor) return self->teamColor(team);
  MAR_GameController* game = MAR_GameController::Instance();
  if (game && !game->teamColorList.empty()) return game->GetTeamColor(team);
  return MAR_ScreenArt::TeamColor(team);
}

void MAR_UIController::LimbArcPressed(uint8_t limbId, int angle, int power) {
  if (limbArcPressed) return limbArcPressed(limbId, angle, power);
  if (MAR_GameController* game = MAR_GameController::Instance())
    game->OnLimbArcPressed(limbId, angle, power);
}

std::optional<float> MAR_UIController::LocalPuppetRotationZ() const {
  if (localPuppetRotationZ) return localPuppetRotationZ();
  MAR_GameController* game = MAR_GameController::Instance();
  // No value, rather than 0, lets the caller tell a missing puppet from one that stands at zero
  // degrees.
  if (!game || !game->myPuppet) return std::nullopt;
  return game->myPuppet->transform().LocalEulerAngles().z;
}

int MAR_UIController::CurrentRuleType() const {
  MAR_GameController* game = MAR_GameController::Instance();
  // The game's own rule comes first once its data is set; before that the room's table decides,
  // and 0 stands for neither.
  if (game && game->currentRuleData) return game->GetCurrentRuleType();
  MAR_RoomProperties* room = roomProperties();
  return room ? room->RuleType() : 0;
}

void MAR_UIController::InstantiateClickParticle(engine::GameObject* button) {
  // The button is passed to the supplied function alone; the game's particle is created without
  // it.
  if (clickParticle) return clickParticle(button);
  MAR_GameController* game = MAR_GameController::Instance();
  if (game && !game->particlePrefabList.empty())
    game->InstantiateParticle(MAR_GameController::ParticleId::Click);
}

MAR_RoomProperties* MAR_UIController::roomProperties() const {
  // The table may sit on the controller or on the object that holds its canvas.
  return gameObject()->GetComponentInParent<MAR_RoomProperties>();
}

// Builds the canvas and its fixed parts and returns the root. The background and the settings
// button start switched off, for ShowBackground and SetMasterInteractable to bring in. Init is not
// called here.
engine::GameObject* MAR_UIController::Build(engine::GameObject* parent) {
  namespace kit = common::kit;
  engine::GameObject* root = kit::MakeCanvas(parent, TemplateName, 10);
  auto* ui = root->AddComponent<MAR_UIController>();
  ui->canvasGroup = root->AddComponent<engine::ui::CanvasGroup>();

  engine::GameObject* back = kit::Fill("Background", root);
  ui->background = kit::Panel(back, {0.13f, 0.15f, 0.30f, 1});
  // The pattern overhangs by one tile so that its scroll never shows an edge.
  engine::GameObject* pattern = kit::Fill("BackgroundPattern", back);
  auto* patternRect = engine::ui::RectTransform::Of(pattern);
  // The two offsets make the pattern 128 pixels, two tiles, larger than its parent on each axis,
  // while one loop of the scroll moves it by 64.
  patternRect->SetOffsetMin({-2 * kPatternTile, -2 * kPatternTile});
  patternRect->SetOffsetMax({0, 0});
  // Starts transparent so that the first timed ShowBackground has something to fade in from.
  ui->backgroundPattern = kit::Panel(pattern, engine::Color::White().WithAlpha(0));
  ui->backgroundPattern->SetType(engine::ui::Image::Type::Tiled);
  ui->backgroundPattern->SetSprite(MAR_ScreenArt::TeamPattern(1));
  pattern->SetActive(false);
  back->SetActive(false);

  ui->screens = kit::Fill("Screens", root);
  engine::GameObject* dialog = MAR_UIDialog::Build(root);
  ui->uiDialog = dialog->GetComponent<MAR_UIDialog>();
  // Three bars: the game's font has no gear glyph.
  ui->settingsButton =
      MAR_UIButton::Build(root, "SettingsButton", "≡", {0.25f, 0.27f, 0.36f, 0.8f}, {0, 0},
                          {96, 96}, 48);
  auto* settingsRect = engine::ui::RectTransform::Of(ui->settingsButton->gameObject());
  // Pinned to the canvas's top right corner, so the offset of -70 on both axes keeps its place at
  // any canvas size.
  settingsRect->SetAnchors({1, 1}, {1, 1});
  settingsRect->SetAnchoredPosition({-70, -70});
  // Hiding with no duration also sets the scale to 0, so the first SetMasterInteractable(true)
  // grows the button from nothing.
  ui->settingsButton->SetActive(false);
  ui->uiSettings = MAR_UISettings::Build(root);
  engine::Ref<MAR_UIController> self(ui);
  ui->settingsButton->AddEventListener([self] {
    if (self) self->ShowSettings();
  });
  return root;
}

}  // namespace martial
