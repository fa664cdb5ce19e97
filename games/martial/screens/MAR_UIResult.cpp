/*
 * Plays a round's outcome as a chain in which the end of one tween starts the next stage. Show
 * spins the panel in, the team boxes count out their points in turn, ShowRank stamps the placing
 * and lights the crown for a winner, and ResetOkButton ends with the button or the waiting text.
 * The caller's action is handed down this chain and goes to the last stage. Reset has to run
 * before Show for there to be boxes, and Hide cuts the chain wherever it stands before it folds
 * the screen away.
 */
#include "games/martial/screens/MAR_UIResult.h"

#include <utility>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "games/martial/core/MAR_TableData.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "games/martial/core/MAR_GameControllerConstants.h"
#include "games/martial/core/MAR_RoomProperties.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/screens/MAR_ScreenArt.h"
#include "games/martial/screens/MAR_UIButton.h"
#include "games/martial/screens/MAR_UIMotion.h"
#include "games/martial/screens/MAR_UITeam.h"
#include "games/martial/world/MAR_GameController.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace martial {

namespace {
using C = MAR_GameControllerConstants;
using engine::Ease;
using engine::Tween;
using engine::ui::RectTransform;
using engine::ui::UITween;

// A missing controller or missing mode data counts as no team mode, so the caller falls back to
// the placing by rank.
bool IsTeamMode(const MAR_UIController* ui) {
  const MAR_ModeData* mode = ui ? ui->currentModeData : nullptr;
  return mode && (mode->mode == C::ModeCoop || mode->mode == C::ModeMatchCoop);
}

// The window moves one way and the light copy inside it the other, so the copy stays on the
// shape beneath and only where the window is shows.
void Sweep(RectTransform* window, RectTransform* copy, float toX) {
  constexpr float kFrom = -60, kSeconds = 2;
  // The sweeps below loop without end, so a second call has to clear the earlier pair before it
  // starts a new one.
  for (RectTransform* rt : {window, copy}) Tween::KillTweensOf(rt);
  window->gameObject()->SetActive(true);
  window->SetAnchoredPosition({kFrom, 0});
  copy->SetAnchoredPosition({-kFrom, 0});
  // Both tweens need the same length, ease and looping, because the two positions must add up to
  // zero at any moment. With toX 600, halfway through the window is at 270 and the copy at -270.
  UITween::AnchorPosX(window, toX, kSeconds)
      .SetEase(Ease::Linear)
      .SetLoops(-1, engine::LoopType::Restart);
  UITween::AnchorPosX(copy, -toX, kSeconds)
      .SetEase(Ease::Linear)
      .SetLoops(-1, engine::LoopType::Restart);
}
}  // namespace

// Ranks 1 to 3 and the draw have keys of their own. Any other number shares one key and goes in as
// its argument, so rank 4 gives "martial_th" with "4". Rank 1 alone carries the crown.
MAR_UIResult::RankText MAR_UIResult::RankTextOf(int rank) {
  switch (rank) {
    case 1:
      return {"martial_1st", {}, true};
    case 2:
      return {"martial_2nd", {}, false};
    case 3:
      return {"martial_3rd", {}, false};
    case 0:
      return {"martial_draw", {}, false};
    default:
      return {"martial_th", {std::to_string(rank)}, false};
  }
}

// A value that is neither a loss nor a win reads as a draw, without a crown.
MAR_UIResult::RankText MAR_UIResult::TeamResultTextOf(int result) {
  if (result == MAR_UIController::ResultLose) return {"martial_lose", {}, false};
  if (result == MAR_UIController::ResultWin) return {"martial_win", {}, true};
  return {"martial_draw", {}, false};
}

void MAR_UIResult::Init() {
  engine::Ref<MAR_UIResult> self(this);
  // The listener holds a Ref and tests it, so a click that comes after the screen is gone does
  // nothing.
  okButton->AddEventListener([self] {
    if (self) self->OnOk();
  });
  MAR_UIBase::Init();
}

void MAR_UIResult::ResetLocalize() { infoLabel->SetText(common::kit::Translate("martial_waitHost")); }

void MAR_UIResult::Reset() {
  // An engaged list marks the boxes as built, even when it is empty, so a second call leaves them
  // alone.
  if (teamList) return;
  teamList.emplace();
  MAR_UIController* controller = MAR_UIController::Instance();
  MAR_GameController* game = MAR_GameController::Instance();
  if (!controller || !game) return;
  // One or two roles get tall cells of 200, three or more get 100. This has to be set before the
  // loop, since the size is passed to the boxes as they are set up.
  teams->cellSize.y = game->roleList.size() < 3 ? 200 : 100;
  for (const auto& role : game->roleList) {
    MAR_UITeam* box = controller->InstantiateTeam(teams->gameObject());
    if (!box) break;
    box->Init(*role, teams->cellSize);
    // Shown at once with no duration: the boxes ride on the panel, which does the visible entrance
    // itself.
    box->Show(nullptr, 0, 0);
    teamList->push_back(box);
  }
}

void MAR_UIResult::ResetBackgroundColor(engine::Color color) {
  // The alpha of the given colour is replaced, so the backdrop stays at 0.7 whatever the caller
  // passes.
  background->SetColor(color.WithAlpha(0.7f));
}

void MAR_UIResult::Show(std::function<void()> action, float duration) {
  engine::Ref<MAR_UIResult> self(this);
  MAR_UIBase::Show(
      [self, duration, action = std::move(action)] {
        if (!self) return;
        MAR_UIController::PlaySE("Se_SwishHeavy");
        engine::GameObject* panel = self->main->gameObject();
        panel->SetActive(true);
        Tween::KillTweensOf(panel);
        // A relative turn of -360 is one full spin that ends at the angle it began with, while the
        // scale tween beside it grows the panel from the 0 that Build and Hide leave.
        Tween::LocalRotate(panel, {0, 0, -360}, duration).SetRelative();
        ScaleTo(panel, 1, duration, Ease::OutQuad, [self, duration, action] {
          if (!self) return;
          auto rank = [self, duration, action] {
            if (self) self->ShowRank(action, duration);
          };
          // Without boxes nothing would call the next stage, so it is started directly.
          if (!self->teamList || self->teamList->empty()) return rank();
          const size_t n = self->teamList->size();
          // The boxes start two durations apart and the last one carries the next stage. With
          // three boxes and a duration of 0.3 they start at 0, 0.6 and 1.2 seconds, and the
          // placing follows the third.
          for (size_t i = 0; i < n; ++i)
            if (MAR_UITeam* box = (*self->teamList)[i].Get())
              box->ShowEarn(i + 1 == n ? std::function<void()>(rank) : nullptr, duration,
                            2 * duration * static_cast<float>(i));
        });
      },
      duration);
}

// Sets text and colour first, then animates. Without a local role the placing falls back to a draw
// with a score of 0.
void MAR_UIResult::ShowRank(std::function<void()> action, float duration) {
  MAR_UIController* ui = MAR_UIController::Instance();
  MAR_GameController* game = MAR_GameController::Instance();
  MAR_Role* role = game ? game->GetLocalRole() : nullptr;
  const bool teamMode = IsTeamMode(ui);
  RankText text;
  engine::Color color = engine::Color::White();
  if (teamMode) {
    const int result = ui && role ? ui->GetResult(role->team) : MAR_UIController::ResultDraw;
    text = TeamResultTextOf(result);
    // The colours are looked up by placing, so a team result borrows one: a win takes that of rank
    // 1, a loss that of rank 4 and a draw that of rank 0.
    const int colorRank = result == MAR_UIController::ResultLose  ? 4
                          : result == MAR_UIController::ResultWin ? 1
                                                                  : 0;
    if (ui) color = ui->GetRankColor(colorRank);
    rankHighlight->gameObject()->SetActive(result == MAR_UIController::ResultWin);
  } else {
    const int rank = role ? role->rank : 0;
    text = RankTextOf(rank);
    if (ui) color = ui->GetRankColor(rank);
    rankHighlight->gameObject()->SetActive(rank == 1);
    // The points are filled in outside team modes alone. In team modes this label stays hidden,
    // because the callback below returns before it is switched on.
    addScoreLabel->SetText(MAR_UIController::GetAddScoreStr(role ? role->score : 0));
    addScoreLabel->SetColor(color);
  }
  rankLabel->SetText(common::kit::Translate(text.key, text.args));
  // The shine has to hold the same translated text as the label, or the light would cross letters
  // of another shape.
  rankShine->SetText(rankLabel->text());
  rankLabel->SetColor(color);
  MAR_UIController::PlaySE("Se_Fixed");
  engine::GameObject* label = rankLabel->gameObject();
  // The label starts at five times its size and drops to 1, and OutBack carries it slightly past
  // the target before it settles, like a stamp.
  SetScale(label, 5);
  label->SetActive(true);
  engine::Ref<MAR_UIResult> self(this);
  const bool withCrown = text.crown;
  ScaleTo(label, 1, duration, Ease::OutBack,
          [self, duration, teamMode, withCrown, action = std::move(action)] {
            if (!self) return;
            if (withCrown) {
              // The particle is made the first time a winner is shown and kept. Later rounds move
              // it to the crown again and switch it back on.
              if (!self->twinkleParticle) {
                MAR_GameController* g = MAR_GameController::Instance();
                if (g && !g->particlePrefabList.empty())
                  self->twinkleParticle = g->InstantiateParticle(MAR_GameController::ParticleId::Twinkle);
              }
              if (engine::GameObject* twinkle = self->twinkleParticle.Get()) {
                twinkle->transform().SetPosition(self->crown->gameObject()->transform().Position());
                twinkle->SetActive(true);
              }
              engine::GameObject* crownObject = self->crown->gameObject();
              crownObject->SetActive(true);
              ScaleTo(crownObject, 1, duration, Ease::OutQuad);
              // The strip travels far beyond the 200 wide crown, so it is clipped away for much of
              // the 2 second loop, which leaves a pause between two glints.
              Sweep(self->crownHighlight.Get(), self->crownShine.Get(), 600);
              Sweep(self->rankHighlight.Get(), RectTransform::Of(self->rankShine->gameObject()),
                    800);
              MAR_UIController::PlaySE("Se_Shine");
            }
            // Team modes have no points to show, so the chain goes straight to the button.
            if (teamMode) return self->ResetOkButton(action, duration);
            engine::GameObject* add = self->addScoreLabel->gameObject();
            add->SetActive(true);
            ScaleTo(add, 1, duration, Ease::OutBack, [self, duration, action] {
              if (self) self->ResetOkButton(action, duration);
            });
          });
  // The old connection is dropped before a new one is made, so showing the placing again doesn't
  // leave two handlers for one host change.
  _masterSwitched.Disconnect();
  if (MAR_Util* util = MAR_Util::Instance())
    _masterSwitched = util->OnMasterClientSwitchedListener.Connect(
        [self](const platform::RoomPlayer&) {
          if (self) self->OnMasterClientSwitched();
        });
}

// Picks one of three endings and hands the action to exactly one of them. A versus match gets
// neither button nor text and runs the action at once, the host gets the button, and the others
// get the waiting text. It can be called again when the host changes.
void MAR_UIResult::ResetOkButton(std::function<void()> action, float duration) {
  // An earlier fade of the text may still be running when the host changes, and it must not work
  // against the one started below.
  Tween::KillTweensOf(infoLabel.Get());
  if (IsVersusMatch()) {
    okButton->Hide(nullptr, 0);
    HideInfoLabel(nullptr, duration);
    return Run(action);
  }
  if (MAR_Util::IsMasterClient()) {
    okButton->Show(std::move(action), duration);
    HideInfoLabel(nullptr, duration);
    return;
  }
  okButton->Hide(nullptr, duration);
  ShowInfoLabel(std::move(action), duration);
}

void MAR_UIResult::ShowInfoLabel(std::function<void()> action, float duration) {
  // The label has to be active before its fade, since Build and Hide leave it switched off.
  infoLabel->gameObject()->SetActive(true);
  FadeTo(infoLabel.Get(), 1, duration, Ease::Linear, std::move(action));
}

void MAR_UIResult::HideInfoLabel(std::function<void()> action, float duration) {
  engine::GameObject* label = infoLabel->gameObject();
  // A label that isn't visible is given a duration of 0, so the action doesn't wait for a fade
  // nobody could see.
  FadeTo(infoLabel.Get(), 0, label->ActiveInHierarchy() ? duration : 0, Ease::Linear,
         Deactivate(label, std::move(action)));
}

// No action is passed here: the one given to ShowRank belongs to its own chain, and a host change
// just swaps the button and the text.
void MAR_UIResult::OnMasterClientSwitched() { ResetOkButton(nullptr, kDuration); }

void MAR_UIResult::OnOk() {
  MAR_UIController* controller = MAR_UIController::Instance();
  if (!controller) return;
  controller->SetMasterInteractable(false);
  if (MAR_RoomProperties* room = controller->roomProperties()) {
    // The status is set before Save, so that the save carries it.
    room->SetStatus(MAR_MatchState::Score);
    room->Save();
  }
}

// Stops the four targets that the two Sweep calls animate. Their loops have no end of their own,
// so they run until they are killed.
void MAR_UIResult::StopHighlights() {
  Tween::KillTweensOf(crownHighlight.Get());
  Tween::KillTweensOf(crownShine.Get());
  Tween::KillTweensOf(rankHighlight.Get());
  Tween::KillTweensOf(RectTransform::Of(rankShine->gameObject()));
}

void MAR_UIResult::Hide(std::function<void()> action, float duration) {
  // Disconnected first, so a host change during the hide can't bring the button or the waiting
  // text back.
  _masterSwitched.Disconnect();
  if (teamList)
    for (auto& box : *teamList)
      if (box) box->HideEarn(nullptr, duration);
  if (twinkleParticle) twinkleParticle->SetActive(false);
  okButton->Hide(nullptr, duration);
  Tween::KillTweensOf(canvasGroup());
  Tween::KillTweensOf(infoLabel.Get());
  // These objects carry the tweens whose ends start the next stages of the show, so they are
  // stopped before the shrinking starts on the same objects.
  for (engine::GameObject* go : {crown->gameObject(), rankLabel->gameObject(),
                                 addScoreLabel->gameObject(), main->gameObject()})
    Tween::KillTweensOf(go);
  engine::Ref<MAR_UIResult> self(this);
  auto finish = [self, duration, action = std::move(action)] {
    // The action runs even if the screen is gone by now, so whoever waits for the hide can go on.
    // The callbacks of the show drop it in that case.
    if (!self) return Run(action);
    for (engine::GameObject* go : {self->infoLabel->gameObject(), self->crown->gameObject(),
                                   self->rankLabel->gameObject(), self->addScoreLabel->gameObject()})
      go->SetActive(false);
    self->StopHighlights();
    if (self->twinkleParticle) self->twinkleParticle->SetActive(false);
    self->MAR_UIBase::Hide(action, duration);
  };
  // A hidden screen, or a duration of 0, folds at once instead of playing tweens that nobody sees.
  const bool animate = duration > 0 && gameObject()->ActiveInHierarchy();
  const float d = animate ? duration : 0;
  FadeTo(infoLabel.Get(), 0, d, Ease::OutQuad);
  ScaleTo(crown->gameObject(), 0, d, Ease::OutQuad);
  ScaleTo(rankLabel->gameObject(), 0, d, Ease::OutQuad);
  ScaleTo(addScoreLabel->gameObject(), 0, d, Ease::OutQuad);
  // The panel's tween carries the finish. The others share its length, so they have run their
  // course when the objects are switched off and the base class hides the screen.
  ScaleTo(main->gameObject(), 0, d, Ease::InExpo, std::move(finish));
}

engine::GameObject* MAR_UIResult::Build(engine::GameObject* parent) {
  namespace kit = common::kit;
  const auto& theme = common::Theme::Current();
  engine::GameObject* root = kit::Fill(TemplateName, parent);
  auto* screen = root->AddComponent<MAR_UIResult>();
  screen->background = kit::Panel(root, engine::Color::Black().WithAlpha(0.7f), true);
  engine::GameObject* panel = kit::Node(root, "Main", {0, 120}, {960, 1300});
  kit::Panel(panel, {0.08f, 0.09f, 0.16f, 0.9f});
  screen->main = RectTransform::Of(panel);
  screen->teams = MAR_UITeam::BuildColumn(panel, {0, 220});

  engine::GameObject* crownObject = kit::Node(panel, "Crown", {0, -330}, {200, 160});
  screen->crown = kit::Panel(crownObject, theme.highlight);
  screen->crown->SetSprite(MAR_ScreenArt::Crown());
  // The shine strips sweep inside clipping frames, so only their pass over the crown and the
  // placing shows.
  engine::GameObject* crownClip = kit::Fill("CrownClip", crownObject);
  crownClip->AddComponent<engine::ui::RectMask2D>();
  // The window at -60 and its copy at 60 cancel out, the same balance Sweep keeps, so the copy
  // lies exactly on the crown from the start.
  engine::GameObject* crownWindow = kit::Node(crownClip, "CrownHighlight", {-60, 0}, {40, 200});
  crownWindow->AddComponent<engine::ui::RectMask2D>();
  screen->crownHighlight = RectTransform::Of(crownWindow);
  engine::GameObject* crownShine = kit::Node(crownWindow, "Shine", {60, 0}, {200, 160});
  kit::Panel(crownShine, engine::Color::White().WithAlpha(0.45f))
      ->SetSprite(MAR_ScreenArt::Crown());
  screen->crownShine = RectTransform::Of(crownShine);

  screen->rankLabel =
      kit::Label("RankLabel", panel, {0, -480}, {900, 160}, "", 120, engine::Color::White());
  screen->rankLabel->SetBold(true);
  const engine::text::TextStyle outline = MAR_ScreenArt::BigOutline();
  screen->rankLabel->SetStyle(outline);
  // This frame is narrower than the label, 420 against 900, so the light crosses just the middle
  // part where a short placing stands.
  engine::GameObject* rankClip = kit::Node(panel, "RankClip", {0, -480}, {420, 160});
  rankClip->AddComponent<engine::ui::RectMask2D>();
  engine::GameObject* rankWindow = kit::Node(rankClip, "RankHighlight", {-60, 0}, {50, 180});
  rankWindow->AddComponent<engine::ui::RectMask2D>();
  screen->rankHighlight = RectTransform::Of(rankWindow);
  // Box, font size and weight match the placing label, so that the light letters fall on the ones
  // beneath.
  screen->rankShine = kit::Label("Shine", rankWindow, {60, 0}, {900, 160}, "", 120,
                                 engine::Color::White().WithAlpha(0.3f));
  screen->rankShine->SetBold(true);
  screen->addScoreLabel =
      kit::Label("AddScoreLabel", panel, {0, -590}, {600, 100}, "", 80, engine::Color::White());
  screen->addScoreLabel->SetBold(true);
  screen->addScoreLabel->SetStyle(outline);
  screen->infoLabel =
      kit::Label("InfoLabel", root, {0, -720}, {960, 70}, "", 40, engine::Color::White());
  screen->okButton =
      MAR_UIButton::Build(root, "OkButton", "OK", theme.accent, {0, -740}, {460, 130}, 56);

  // The rest state that the show starts from: scale 0 for what pops in, alpha 0 for what fades in,
  // and the later stages switched off until their turn comes.
  SetScale(panel, 0);
  for (engine::GameObject* go : {crownObject, screen->rankLabel->gameObject(),
                                 screen->addScoreLabel->gameObject()}) {
    SetScale(go, 0);
    go->SetActive(false);
  }
  rankWindow->SetActive(false);
  screen->infoLabel->SetColor(screen->infoLabel->color().WithAlpha(0));
  screen->infoLabel->gameObject()->SetActive(false);
  screen->okButton->SetActive(false);
  return root;
}

}  // namespace martial
