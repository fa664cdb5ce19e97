/*
 * Presents one role's result: its score, a comment if there is one, its figure with the players,
 * and the Continue foot. Reset fills in the texts and creates the figure and icons, so it has to
 * come before Show. Show is a chain of callbacks: the header, then the score and panel while the
 * figure rises, then the bubble and the foot. Hide runs its own chain and ends in the base class's
 * Hide. The score, panel and bubble rest inactive at scale 0, a state that Build sets and Hide
 * restores.
 */
#include "games/martial/screens/MAR_UIScoreOne.h"

#include <utility>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "games/martial/core/MAR_TableData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/martial/core/MAR_GameControllerConstants.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/screens/MAR_ScreenArt.h"
#include "games/martial/screens/MAR_UIHeader.h"
#include "games/martial/screens/MAR_UIMotion.h"
#include "games/martial/screens/MAR_UIPlayerIcon.h"
#include "games/martial/screens/MAR_UIPuppet.h"
#include "games/martial/screens/MAR_UIRoleView.h"
#include "games/martial/screens/MAR_UIScoreButtons.h"
#include "games/martial/world/MAR_Role.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"
#include "ui/text/TranslationMaster.h"

namespace martial {

namespace {
using C = MAR_GameControllerConstants;
using engine::Ease;
using engine::Tween;
using engine::ui::RectTransform;
}  // namespace

// Sorts a number by the pattern of its digits, the last one being compared with those before it.
// 300 and 1200 give the N00 key. 222 has the head "22" and the last digit 2, so it gives NNN; 221
// ends one below its head and gives NNM, as does 110. 223 and 231 give no key.
std::string MAR_UIScoreOne::DigitCommentKey(int n) {
  if (n < 1) return "";
  if (n % 100 == 0) return "martial_cdsN00";
  // Keeps short numbers out: the head of 22 or 21 is a single digit, which trivially counts as all
  // the same, so they would pass for NNN and NNM. 100 has already been answered above.
  if (n < 110) return "";
  const std::string digits = std::to_string(n);
  const std::string head = digits.substr(0, digits.size() - 1);
  const bool headSame = head.find_first_not_of(head[0]) == std::string::npos;
  if (headSame && digits.back() == head[0]) return "martial_cdsNNN";
  if (headSame && digits.back() + 1 == head[0]) return "martial_cdsNNM";
  return "";
}

std::string MAR_UIScoreOne::CommentText(int n) {
  const std::string exact = common::kit::Translate("martial_cds" + std::to_string(n));
  // An empty result, the not-found text and the key handed back unchanged all count as having no
  // entry for this number. Only then does the digit pattern decide.
  if (!exact.empty() && exact != common::TranslationMaster::KEY_NOT_FOUND &&
      exact != "martial_cds" + std::to_string(n))
    return exact;
  const std::string key = DigitCommentKey(n);
  return key.empty() ? "" : common::kit::Translate(key);
}

void MAR_UIScoreOne::ResetLocalize() {
  memberLabel->SetText(common::kit::Translate("martial_member"));
  scoreButtons->ResetLocalize();
}

void MAR_UIScoreOne::Reset(const MAR_Role& role) {
  MAR_UIController* ui = MAR_UIController::Instance();
  // The puppet doubles as the mark that the figure and icons exist. Once it is set, later calls
  // refresh only the header, score and comment, and the colours, pattern and icons stay those of
  // the first role.
  if (!puppet && ui) {
    pattern->SetSprite(ui->GetTeamPatternSprite(role.team));
    pattern->SetColor(MAR_UIController::GetTeamColor(role.team));
    engine::text::TextStyle style;
    style.outlineWidth = 4;
    style.outlineColor = MAR_UIController::GetTeamColor(role.team);
    memberLabel->SetStyle(style);
    puppet = ui->InstantiatePuppet(puppetRoot.Get());
    if (puppet) {
      puppet->Reset(MAR_UIRoleView::Of(role));
      // The figure waits below the screen and inactive until Show brings it up.
      puppet->SetAnchoredPosition(GetDefaultPuppetPos());
      puppet->gameObject()->SetActive(false);
    }
    const std::vector<int> players = MAR_UIRoleView::Of(role).GetActorNumberList();
    for (size_t i = 0; i < players.size(); ++i) {
      MAR_UIPlayerIcon* icon = ui->InstantiatePlayerIcon(playerIcons.Get());
      if (!icon) continue;
      // Spreads the icons evenly about the centre, 150 apart: two players stand at -75 and 75,
      // three at -150, 0 and 150.
      RectTransform::Of(icon->gameObject())
          ->SetAnchoredPosition({(static_cast<float>(i) - (players.size() - 1) / 2.0f) * 150, 0});
      icon->SetActorNumber(players[i]);
      icon->Show(nullptr, 0);
      icon->SetNameActive(true);
      icon->SetNameWidth(MAR_Util::GetPlayerCount() == 1 ? 120 : 60);
      // The icons here only show who played, so neither the icon nor its button, where it has one,
      // takes taps.
      icon->SetInteractable(false);
      if (icon->button) icon->button->SetInteractable(false);
    }
  }
  // Mode id 0 stands in when there is no controller or no current mode data.
  const uint8_t modeId = ui && ui->currentModeData ? ui->currentModeData->id : 0;
  uiHeader->SetLabel(common::kit::Translate("martial_mode" + std::to_string(modeId)));
  const int n = role.score;
  const int rule = ui ? ui->CurrentRuleType() : 0;
  if (rule == C::RuleTypeClimbDown) {
    // The suffix carries a size tag, which is why Build turns rich text on for this label.
    scoreLabel->SetText(std::to_string(n) + MeterSuffix);
    messageLabel->SetText(CommentText(n));
  } else {
    scoreLabel->SetText(std::to_string(n));
  }
}

// The position is in the units of puppetRoot, which is drawn at PuppetScale, so the height is
// divided by that scale. With a height of 1800 this gives -600, which is drawn 1800 below the
// root, a full screen height down.
engine::Vec2 MAR_UIScoreOne::GetDefaultPuppetPos() const {
  return {0, -RectTransform::Of(gameObject())->rect().height / PuppetScale};
}

// The caller's action travels through the callbacks to scoreButtons, so it runs at the end of the
// foot's own animation. If the screen is destroyed on the way, the chain stops and the action is
// not run.
void MAR_UIScoreOne::Show(std::function<void()> action, float duration) {
  MAR_UIBase::Show(nullptr, duration);
  engine::Ref<MAR_UIScoreOne> self(this);
  uiHeader->Show(
      [self, duration, action = std::move(action)] {
        if (!self) return;
        engine::GameObject* score = self->scoreLabel->gameObject();
        // The score starts at three times its size and drops to 1, whereas the panel grows from
        // the scale 0 left by Build or Hide.
        SetScale(score, 3);
        score->SetActive(true);
        ScaleTo(score, 1, duration, Ease::OutBack);
        self->main->gameObject()->SetActive(true);
        ScaleTo(self->main->gameObject(), 1, duration, Ease::OutQuad);
        MAR_UIController::PlaySE("Se_Swish");
        const bool comment = !self->messageLabel->text().empty();
        // The bubble is made active now but is still at scale 0; it pops open in the step below,
        // together with the foot.
        if (comment) self->messageBox->gameObject()->SetActive(true);
        auto buttons = [self, duration, action] {
          if (!self) return;
          if (self->messageBox->gameObject()->ActiveSelf())
            ScaleTo(self->messageBox->gameObject(), 1, duration, Ease::OutBack);
          self->scoreButtons->Show(action, duration);
        };
        MAR_UIPuppet* figure = self->puppet.Get();
        // Without a figure there is no movement to wait for, so the bubble and foot follow at
        // once.
        if (!figure) return buttons();
        SetScale(figure->gameObject(), 0.5f);
        figure->gameObject()->SetActive(true);
        figure->Wriggle(nullptr, 2, 0.1f);
        // With a comment the figure stops 40 units lower, which is 120 on the screen root at
        // PuppetScale 3. It takes twice the duration to rise, then strikes a pose, tilts and grows
        // from half to full size, and the end of that growth starts the last step.
        figure->DOAnchorPos(
            {0, comment ? 0.0f : 40.0f},
            [self, duration, buttons] {
              if (!self || !self->puppet) return;
              MAR_UIPuppet* p = self->puppet.Get();
              p->RandomPose(1, nullptr, kDuration);
              Tween::LocalRotate(p->gameObject(),
                                 {0, 0, static_cast<float>(MAR_Util::RandomRange(-30, 29))},
                                 duration)
                  .SetEase(Ease::OutBack);
              ScaleTo(p->gameObject(), 1, duration, Ease::OutBack, buttons);
            },
            2 * duration);
      },
      kDuration);
}

void MAR_UIScoreOne::Hide(std::function<void()> action, float duration) {
  Tween::KillTweensOf(canvasGroup());
  // A screen that is not visible is put away with durations of 0, yet the same chain still runs
  // and reaches the action.
  const bool animate = duration > 0 && gameObject()->ActiveInHierarchy();
  for (engine::GameObject* go :
       {scoreLabel->gameObject(), main->gameObject(), messageBox->gameObject()}) {
    Tween::KillTweensOf(go);
    ScaleTo(go, 0, animate ? duration : 0, Ease::OutQuad);
  }
  engine::Ref<MAR_UIScoreOne> self(this);
  scoreButtons->Hide(
      [self, duration, animate, action = std::move(action)] {
        // Unlike Show, this passes the action on even when the screen is gone, so whatever waits
        // for the hiding can continue.
        if (!self) return Run(action);
        for (engine::GameObject* go : {self->main->gameObject(), self->scoreLabel->gameObject(),
                                       self->messageBox->gameObject()})
          go->SetActive(false);
        // The figure gets twice the duration because it leaves while two more steps follow, the
        // header's hiding and then the base class's, each given one duration.
        if (MAR_UIPuppet* figure = self->puppet.Get())
          figure->ReturnAndHide(self->GetDefaultPuppetPos(), animate ? 2 * duration : 0);
        self->uiHeader->Hide(
            [self, duration, animate, action] {
              if (self) self->MAR_UIBase::Hide(action, animate ? duration : 0);
              else Run(action);
            },
            animate ? duration : 0);
      },
      animate ? duration : 0);
}

// Builds the fixed parts only. The figure and the player icons depend on the role, so Reset adds
// them under puppetRoot and playerIcons.
engine::GameObject* MAR_UIScoreOne::Build(engine::GameObject* parent) {
  namespace kit = common::kit;
  engine::GameObject* root = kit::Fill(TemplateName, parent);
  auto* screen = root->AddComponent<MAR_UIScoreOne>();
  // The figure first, so that it is drawn behind everything else.
  engine::GameObject* figureRoot = kit::Node(root, "PuppetRoot", {0, -80}, {0, 0});
  SetScale(figureRoot, PuppetScale);
  screen->puppetRoot = figureRoot;
  screen->uiHeader = MAR_UIHeader::BuildTitle(root);
  const engine::text::TextStyle outline = MAR_ScreenArt::BigOutline();
  screen->scoreLabel =
      kit::Label("ScoreLabel", root, {0, 580}, {900, 200}, "", 150, engine::Color::White());
  screen->scoreLabel->SetBold(true);
  screen->scoreLabel->SetRichText(true);
  screen->scoreLabel->SetStyle(outline);
  engine::GameObject* bubble = kit::Node(root, "MessageBox", {0, 380}, {880, 130});
  kit::Panel(bubble, engine::Color::White());
  screen->messageBox = RectTransform::Of(bubble);
  screen->messageLabel = kit::Label(bubble, "", 40, common::Theme::Current().primary);
  engine::GameObject* panel = kit::Node(root, "Main", {0, -430}, {900, 300});
  kit::Panel(panel, {0.10f, 0.11f, 0.20f, 0.85f});
  screen->main = RectTransform::Of(panel);
  engine::GameObject* patternObject = kit::Fill("Pattern", panel);
  screen->pattern = kit::Panel(patternObject, engine::Color::White());
  screen->pattern->SetType(engine::ui::Image::Type::Tiled);
  screen->memberLabel =
      kit::Label("MemberLabel", panel, {0, 110}, {600, 60}, "", 36, engine::Color::White());
  screen->playerIcons = kit::Node(panel, "PlayerIcons", {0, -10}, {0, 0});
  screen->scoreButtons = MAR_UIScoreButtons::Build(root, {0, -720});
  // Show relies on this start: it activates these three and scales them to 1, so the panel and
  // bubble grow from nothing.
  for (engine::GameObject* go : {screen->scoreLabel->gameObject(), panel, bubble}) {
    SetScale(go, 0);
    go->SetActive(false);
  }
  return root;
}

}  // namespace martial
