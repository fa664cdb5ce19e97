/*
 * Builds and plays the closing screen of a match. Build leaves the animated parts at scale 0 and
 * switched off, Reset fills the winners and losers rows with puppets and sets the texts, and Show
 * lands the title before it brings in the rest. Hide shrinks it all and destroys the puppets.
 * Reset must run before each Show, because Show reads the stored team, button flag and puppets;
 * Hide must run before the next Reset, because Reset only adds puppets.
 */
#include "games/martial/screens/MAR_UIMatchResult.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"
#include "games/martial/screens/MAR_ScreenArt.h"
#include "games/martial/screens/MAR_UIButton.h"
#include "games/martial/screens/MAR_UIController.h"
#include "games/martial/screens/MAR_UIPuppet.h"
#include "games/martial/world/MAR_GameController.h"
#include "games/martial/world/MAR_Role.h"
#include "ui/icons/IconShapes.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace martial {

namespace {
using engine::Ease;
using engine::Tween;
using engine::ui::RectTransform;
using engine::ui::UITween;
namespace kit = common::kit;

constexpr float kContentScale = 2.4f;
// Scales multiply down the tree: a winner is drawn at 2.4 * 0.8 = 1.92 and a loser, halved again
// by LoserScale, at 0.96.
constexpr float kFigureScale = 0.8f;

void ScaleTo(engine::GameObject* go, float s) { go->transform().SetLocalScale({s, s, 1}); }

// Reads the puppets from the children themselves, so no separate list has to be kept in step.
// Children already marked for destruction are skipped; otherwise a Reset soon after Hide could
// count the last match's puppets.
std::vector<MAR_UIPuppet*> PuppetsUnder(RectTransform* parent) {
  std::vector<MAR_UIPuppet*> list;
  for (engine::GameObject* child : parent->gameObject()->Children())
    if (auto* puppet = child->GetComponent<MAR_UIPuppet>())
      if (!child->IsDestroying()) list.push_back(puppet);
  return list;
}

// A shine swept for ever across its parent: the window moves one way and the light copy inside
// it the other, so the copy stays on the shape beneath and only where the window is shows.
void Sweep(RectTransform* window, RectTransform* copy, float from, float to) {
  // Drops the endless tweens of an earlier sweep, which would pull the same transforms about
  // together with the new ones.
  for (RectTransform* rt : {window, copy}) Tween::KillTweensOf(rt);
  window->gameObject()->SetActive(true);
  window->SetAnchoredPosition({from, 0});
  copy->SetAnchoredPosition({-from, 0});
  constexpr float kSeconds = 2;
  // Both tweens need the same time and a linear ease so that the two offsets cancel at every
  // moment. For the crown the window goes from -60 to 600 while the copy goes from 60 to -600. The
  // 18 wide window has left the 90 wide crown at 54, after 114 of 660 units or about 0.35 seconds,
  // and the rest of the 2 seconds is the pause between shines.
  UITween::AnchorPosX(window, to, kSeconds).SetEase(Ease::Linear).SetLoops(-1);
  UITween::AnchorPosX(copy, -to, kSeconds).SetEase(Ease::Linear).SetLoops(-1);
}
}  // namespace

std::string MAR_UIMatchResult::BoxText(const std::string& missionStr,
                                       const std::string& presentStr) {
  // The reward goes above the mission. With both empty the result is empty, which Show takes as
  // the sign to leave the box hidden.
  if (presentStr.empty()) return missionStr;
  return missionStr.empty() ? presentStr : presentStr + "\n" + missionStr;
}

// Counts live puppets, not roles, so it is 0 in a draw and again once Hide has destroyed them.
int MAR_UIMatchResult::WinnerCount() const {
  return static_cast<int>(PuppetsUnder(winners.Get()).size());
}

void MAR_UIMatchResult::Init() {
  engine::Ref<MAR_UIMatchResult> self(this);
  continueButton->AddEventListener([self] {
    if (self) self->OnContinue();
  });
  // Init clears the listener, so an owner has to set its own after Init.
  OnContinueListener = nullptr;
  MAR_UIBase::Init();
}

void MAR_UIMatchResult::ResetLocalize() {
  continueButton->SetLabel(kit::Translate("martial_continue"));
}

void MAR_UIMatchResult::Reset(uint8_t winTeam, bool showContinueButton,
                              const std::string& missionStr, const std::string& presentStr) {
  std::vector<MAR_UIRoleView> roles;
  // Without a game controller the list stays empty, and the screen then reads as a draw.
  if (MAR_GameController* game = MAR_GameController::Instance())
    for (const auto& role : game->roleList)
      if (role) roles.push_back(MAR_UIRoleView::Of(*role));
  Reset(roles, winTeam, showContinueButton, missionStr, presentStr);
}

void MAR_UIMatchResult::Reset(const std::vector<MAR_UIRoleView>& roles, uint8_t winTeam,
                              bool showContinueButton, const std::string& missionStr,
                              const std::string& presentStr) {
  // Kept for Show, which picks the background by the team and decides at the end of its animation
  // whether the button appears.
  _winTeam = winTeam;
  _showContinueButton = showContinueButton;
  // The title starts at five times its size so that Show can shrink it to 1 as a landing.
  ScaleTo(resultLabel->gameObject(), 5);
  for (const MAR_UIRoleView& role : roles) {
    // Team 0 stands for no winner, so with winTeam 0 even a role whose team is 0 goes to the
    // losers row.
    const bool won = winTeam != 0 && role.team == winTeam;
    MAR_UIPuppet* puppet =
        ui ? ui->InstantiatePuppet(won ? winners->gameObject() : losers->gameObject()) : nullptr;
    if (!puppet) continue;
    puppet->Reset(role);
    puppet->Idle(nullptr, 0);
    puppet->gameObject()->SetActive(true);
    if (!won) ScaleTo(puppet->gameObject(), LoserScale);
  }
  resultHighlight->gameObject()->SetActive(true);
  resultLabel->SetColor(ui ? ui->GetRankColor(1) : engine::Color::White());
  losersLayout->childAlignment = engine::ui::TextAnchor::MiddleRight;
  // The outcome is taken from the puppets really standing in the winners row. A winning team with
  // no puppet there therefore also shows as a draw.
  std::vector<MAR_UIPuppet*> crowned = PuppetsUnder(winners.Get());
  if (crowned.empty()) {
    resultLabel->SetText(kit::Translate("martial_draw"));
    resultHighlight->gameObject()->SetActive(false);
    resultLabel->SetColor(ui ? ui->GetRankColor(0) : engine::Color::White());
    losersLayout->childAlignment = engine::ui::TextAnchor::MiddleCenter;
  } else if (crowned.size() == 1) {
    resultLabel->SetText(kit::Translate("martial_winner"));
    crowned[0]->SetAnchoredPosition({0, 0});
  } else {
    resultLabel->SetText(kit::Translate("martial_winners"));
    crowned[0]->SetAnchoredPosition({-70, 0});
    crowned[1]->SetAnchoredPosition({70, 0});
  }
  // The light copy must carry the same words as the title, so this follows the branches that
  // choose them.
  resultShine->SetText(resultLabel->text());
  // Places the losers now, with the alignment just chosen, without waiting for the next layout
  // pass.
  engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(losers.Get());

  const bool reward = !presentStr.empty();
  giftRibbonTR->gameObject()->SetActive(reward);
  giftRibbonBL->gameObject()->SetActive(reward);
  missionLabel->SetText(BoxText(missionStr, presentStr));
  // Height and position change together so that the lower edge stays put: -90 - 55 and -110 - 35
  // are both -145. A reward makes the box grow upwards only.
  mission->SetAnchoredPosition({0, reward ? -90.0f : -110.0f});
  mission->SetSizeDelta({mission->sizeDelta().x, reward ? 110.0f : 70.0f});
}

void MAR_UIMatchResult::Show(std::function<void()> action, float d) {
  // The base is shown at once and without the action, which has to wait for the end of the chain
  // below.
  MAR_UIBase::Show(nullptr, 0);
  canvasGroup()->alpha = 1;
  MAR_UIController::PlaySE("Se_Fixed");
  if (ui) ui->ShowBackground(_winTeam, nullptr, d);
  engine::GameObject* title = resultLabel->gameObject();
  title->SetActive(true);
  Tween::KillTweensOf(title);
  engine::Ref<MAR_UIMatchResult> self(this);
  // Everything else waits for the title to land. With d = 0.5 the title takes the first half
  // second, the figures the next, and only then comes the button or the action.
  Tween::Scale(title, 1.0f, d).SetEase(Ease::OutBack).OnComplete([self, d, action] {
    if (!self) return;
    MAR_UIMatchResult& s = *self;
    std::vector<MAR_UIPuppet*> crowned = PuppetsUnder(s.winners.Get());
    if (!crowned.empty()) {
      // Made at the first win and kept for later ones. It hangs under the crown, so it scales and
      // hides with it.
      if (!s.twinkleParticle) {
        auto* sparkle = kit::Node(s.crown->gameObject(), "Twinkle", {0, 0}, {0, 0})
                            ->AddComponent<engine::ui::ParticleSystem>();
        // Playing is left to the Play call below, after all the settings are in place.
        sparkle->playOnAwake = false;
        sparkle->count = 14;
        sparkle->loop = true;
        sparkle->duration = 0.8f;
        sparkle->startSpeedMin = 40;
        sparkle->startSpeedMax = 120;
        sparkle->startSizeMin = 6;
        sparkle->startSizeMax = 12;
        sparkle->gravity = {0, -60};
        sparkle->startColor = {1, 0.96f, 0.6f, 1};
        sparkle->sprite = MAR_ScreenArt::Star();
        s.twinkleParticle = sparkle;
      }
      s.twinkleParticle->gameObject()->SetActive(true);
      s.twinkleParticle->Play();
      s.crown->gameObject()->SetActive(true);
      Tween::Scale(s.crown->gameObject(), 1.0f, d).SetEase(Ease::OutQuad);
      Sweep(s.crownHighlight.Get(), s.crownShine.Get(), -60, 600);
      Sweep(s.resultHighlight.Get(), RectTransform::Of(s.resultShine->gameObject()), -180, 800);
      MAR_UIController::PlaySE("Se_Shine");
    }
    // An empty text leaves the box switched off, as Build or Hide left it.
    if (!s.missionLabel->text().empty()) {
      s.mission->gameObject()->SetActive(true);
      Tween::Scale(s.mission->gameObject(), 1.0f, d).SetEase(Ease::OutBack);
    }
    for (MAR_UIPuppet* puppet : crowned) puppet->Grad(nullptr, -1, 0.2f);
    for (MAR_UIPuppet* puppet : PuppetsUnder(s.losers.Get())) puppet->Clap(nullptr, -1, 0.15f);
    s.winners->gameObject()->SetActive(true);
    Tween::Scale(s.winners->gameObject(), 1.0f, d).SetEase(Ease::OutQuad);
    s.losers->gameObject()->SetActive(true);
    // This tween ends the chain. It scales the row and not the puppets, so it completes even when
    // there are no losers.
    Tween::Scale(s.losers->gameObject(), 1.0f, d)
        .SetEase(Ease::OutQuad)
        .OnComplete([self, d, action] {
          // The action runs after the button has appeared, or straight away when no button is
          // wanted.
          if (self && self->_showContinueButton)
            self->continueButton->Show([action] { Run(action); }, d);
          else
            Run(action);
        });
  });
}

void MAR_UIMatchResult::Hide(std::function<void()> action, float d) {
  if (ui) ui->ShowBackground(0, nullptr, d);
  if (d > 0)
    continueButton->Hide(nullptr, d);
  else
    continueButton->SetActive(false);
  engine::Ref<MAR_UIMatchResult> self(this);
  // Shared by the instant and the animated path. The action runs even if the screen is gone by
  // then; only the clean-up needs it alive.
  auto finish = [self, action = std::move(action)] {
    if (self) {
      MAR_UIMatchResult& s = *self;
      for (engine::GameObject* go :
           {s.resultLabel->gameObject(), s.crown->gameObject(), s.mission->gameObject(),
            s.winners->gameObject(), s.losers->gameObject()})
        go->SetActive(false);
      // The shines loop for ever and would not end by themselves. They are killed by RectTransform
      // because Sweep tweens those, while the scale tweens belong to the game objects.
      Tween::KillTweensOf(s.crownHighlight.Get());
      Tween::KillTweensOf(s.crownShine.Get());
      Tween::KillTweensOf(s.resultHighlight.Get());
      Tween::KillTweensOf(RectTransform::Of(s.resultShine->gameObject()));
      // Empties both rows, since Reset adds puppets without removing earlier ones.
      for (RectTransform* parent : {s.winners.Get(), s.losers.Get()})
        for (engine::GameObject* child : parent->gameObject()->Children()) engine::Destroy(child);
      if (s.twinkleParticle) {
        s.twinkleParticle->Stop(true);
        s.twinkleParticle->gameObject()->SetActive(false);
      }
      // The qualified name calls the base version directly; a plain Hide would come back into this
      // override.
      s.MAR_UIBase::Hide(nullptr, 0);
    }
    Run(action);
  };
  if (d <= 0) {
    for (engine::GameObject* go :
         {resultLabel->gameObject(), crown->gameObject(), mission->gameObject(),
          winners->gameObject(), losers->gameObject()}) {
      // Running tweens are stopped first, or they would go on changing the scale that is set to 0
      // here. That 0 is also where the next Show grows the parts from, except the title, which
      // Reset enlarges.
      Tween::KillTweensOf(go);
      ScaleTo(go, 0);
    }
    finish();
    return;
  }
  for (engine::GameObject* go :
       {resultLabel->gameObject(), crown->gameObject(), mission->gameObject()}) {
    Tween::KillTweensOf(go);
    Tween::Scale(go, 0.0f, d).SetEase(Ease::InQuad);
  }
  Tween::KillTweensOf(winners->gameObject());
  Tween::KillTweensOf(losers->gameObject());
  Tween::Scale(winners->gameObject(), 0.0f, d).SetEase(Ease::OutQuad);
  // The clean-up hangs on one tween only, so it runs once. All the shrinking tweens share the
  // duration d.
  Tween::Scale(losers->gameObject(), 0.0f, d).SetEase(Ease::OutQuad).OnComplete(std::move(finish));
}

void MAR_UIMatchResult::OnContinue() {
  if (OnContinueListener) OnContinueListener();
}

engine::GameObject* MAR_UIMatchResult::Build(engine::GameObject* parent) {
  const auto& theme = common::Theme::Current();
  engine::GameObject* root = kit::Fill(TemplateName, parent);
  auto* screen = root->AddComponent<MAR_UIMatchResult>();
  engine::GameObject* content = kit::Node(root, "Content", {0, 80}, {0, 0});
  ScaleTo(content, kContentScale);

  engine::GameObject* crownObject = kit::Node(content, "Crown", {0, 150}, {90, 70});
  screen->crown = kit::Panel(crownObject, {1, 0.82f, 0.18f, 1});
  screen->crown->SetSprite(MAR_ScreenArt::Burst(5));
  crownObject->AddComponent<engine::ui::RectMask2D>();
  // The window starts at -60 and its copy at 60, which puts the copy exactly over the crown, the
  // same balance that Sweep keeps. The crown's own mask hides the window while it is outside.
  engine::GameObject* crownWindow = kit::Node(crownObject, "CrownHighlight", {-60, 0}, {18, 120});
  crownWindow->AddComponent<engine::ui::RectMask2D>();
  screen->crownHighlight = RectTransform::Of(crownWindow);
  engine::GameObject* crownShine = kit::Node(crownWindow, "Shine", {60, 0}, {90, 70});
  kit::Panel(crownShine, {1, 1, 1, 0.55f})->SetSprite(MAR_ScreenArt::Burst(5));
  screen->crownShine = RectTransform::Of(crownShine);

  screen->resultLabel =
      kit::Label("ResultLabel", content, {0, 250}, {400, 80}, "", 56, engine::Color::White());
  engine::GameObject* titleObject = screen->resultLabel->gameObject();
  titleObject->AddComponent<engine::ui::RectMask2D>();
  engine::GameObject* titleWindow = kit::Node(titleObject, "ResultHighlight", {-180, 0}, {24, 120});
  titleWindow->AddComponent<engine::ui::RectMask2D>();
  screen->resultHighlight = RectTransform::Of(titleWindow);
  // Size, font size and bold style match the title's, so the copy's letters fall on the letters
  // beneath.
  screen->resultShine =
      kit::Label("Shine", titleWindow, {180, 0}, {400, 80}, "", 56, engine::Color{1, 1, 1, 0.45f});
  screen->resultShine->SetBold(true);
  screen->resultLabel->SetBold(true);

  // The figures are drawn a little smaller than elsewhere so that two fit side by side.
  engine::GameObject* figures = kit::Node(content, "Figures", {0, 0}, {0, 0});
  ScaleTo(figures, kFigureScale);
  engine::GameObject* winnersObject = kit::Node(figures, "Winners", {0, 75}, {300, 130});
  screen->winners = RectTransform::Of(winnersObject);
  engine::GameObject* losersObject = kit::Node(figures, "Losers", {0, -6}, {500, 70});
  auto* row = losersObject->AddComponent<engine::ui::HorizontalLayoutGroup>();
  row->spacing = -50;
  // The puppets keep their own sizes, and the negative spacing lets their places in the row
  // overlap.
  row->childControlWidth = false;
  row->childControlHeight = false;
  row->childForceExpandWidth = false;
  row->childForceExpandHeight = false;
  row->childAlignment = engine::ui::TextAnchor::MiddleRight;
  screen->losersLayout = row;
  screen->losers = RectTransform::Of(losersObject);

  engine::GameObject* box = kit::Node(content, "Mission", {0, -110}, {380, 70});
  kit::Panel(box, theme.surface)
      ->SetSprite(common::IconShapes::RoundedSquare(64, 18, engine::Color::White()));
  // Sliced drawing keeps the rounded corners in shape when Reset changes the height between 70 and
  // 110.
  box->GetComponent<engine::ui::Image>()->SetType(engine::ui::Image::Type::Sliced);
  screen->mission = RectTransform::Of(box);
  screen->missionLabel = kit::Label(box, "", 18, theme.ink, 10);
  screen->missionLabel->SetEnableWordWrapping(true);
  auto ribbon = [box](const char* name, engine::Vec2 anchor, float angle) {
    engine::GameObject* go = kit::Rect(name, box, anchor, anchor, {0, 0}, {36, 36});
    auto* picture = kit::Panel(go, {0.92f, 0.25f, 0.35f, 1});
    picture->SetSprite(MAR_ScreenArt::Burst(4));
    go->transform().SetLocalEulerAngles({0, 0, angle});
    return picture;
  };
  // Anchored to opposite corners, the ribbons follow the box when its height changes.
  screen->giftRibbonTR = ribbon("GiftRibbonTR", {1, 1}, 45);
  screen->giftRibbonBL = ribbon("GiftRibbonBL", {0, 0}, -45);

  // The button hangs under the root and not under the content, so the 2.4 scale does not apply to
  // its size and position.
  screen->continueButton = MAR_UIButton::Build(root, "ContinueButton", "CONTINUE", theme.accent,
                                               {0, -700}, {520, 140}, 54);
  for (engine::GameObject* go : {crownObject, titleObject, winnersObject, losersObject, box}) {
    // Show switches these on and tweens them to 1, so they have to start from nothing.
    ScaleTo(go, 0);
    go->SetActive(false);
  }
  screen->continueButton->SetActive(false);
  return root;
}

}  // namespace martial
