/*
 * Introduces the local player's puppet in a fixed chain of animations. Reset must run first: it
 * stores the role, rebuilds the figure and the limb indicators, and leaves the figure hidden below
 * the screen. Show then lets the header in, spins the team name, raises the figure, poses and
 * enlarges it, and only then places the indicators on its limbs, each step starting from the
 * previous one's callback. Hide takes the same pieces away and ends in the base class's Hide.
 * Callbacks hold a reference to the screen and test it, because the screen or its figure may be
 * destroyed while tweens run.
 */
#include "games/martial/screens/MAR_UIRoleFixed.h"

#include <utility>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "games/martial/core/MAR_TableData.h"
#include "engine/ui/Text.h"
#include "games/martial/core/MAR_GameControllerConstants.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/screens/MAR_UIController.h"
#include "games/martial/screens/MAR_ScreenArt.h"
#include "games/martial/screens/MAR_UIHeader.h"
#include "games/martial/screens/MAR_UILimbPlayerIndicator.h"
#include "games/martial/screens/MAR_UIMotion.h"
#include "games/martial/screens/MAR_UIPuppet.h"
#include "games/martial/world/MAR_Role.h"
#include "ui/kit/UiKit.h"

namespace martial {

namespace {
using C = MAR_GameControllerConstants;
using engine::Ease;
using engine::ui::RectTransform;
}  // namespace

// Takes the mode from the controller; without a controller or mode data the screen uses its team
// variant.
void MAR_UIRoleFixed::Reset(const MAR_Role& role) {
  MAR_UIController* ui = MAR_UIController::Instance();
  const bool climbDown = ui && ui->currentModeData && ui->currentModeData->mode == C::ModeClimbDown;
  Reset(MAR_UIRoleView::Of(role), climbDown);
}

// Can be called again for a new role: the old figure and indicators are destroyed before new ones
// are made. The role is stored first because AddLimbPlayerIndicator and Show's callbacks read it
// from the member.
void MAR_UIRoleFixed::Reset(const MAR_UIRoleView& role, bool climbDown) {
  _role = role;
  _climbDown = climbDown;
  MAR_UIController* ui = MAR_UIController::Instance();
  // In climb-down mode the label keeps its old text, which stays unseen because Show leaves the
  // label inactive in that mode.
  if (!climbDown && ui) teamLabel->SetText(ui->GetTeamLabelStr(role.team));
  uiHeader->SetLabel(common::kit::Translate(climbDown ? "martial_readyToGo" : "martial_teamFixed"));

  if (puppet) engine::Destroy(puppet->gameObject());
  for (auto& indicator : indicatorList)
    if (indicator) engine::Destroy(indicator->gameObject());
  indicatorList.clear();
  if (ui) puppet = ui->InstantiatePuppet(puppetRoot.Get());
  if (puppet) {
    puppet->Reset(role);
    // The figure waits below the screen and inactive, so nothing of it shows until Show starts the
    // rise.
    puppet->SetAnchoredPosition(GetDefaultPuppetPos());
    puppet->gameObject()->SetActive(false);
  }
  // One player firing all four limbs needs no lines: actors 7, 7, 7, 7 reduce to a list of one and
  // no indicator is made.
  if (role.GetActorNumberList().size() <= 1) return;
  AddLimbPlayerIndicator(C::LimbIdHandL, 25);
  // When one player has both hands, the left hand and the right foot stand for the two pairs:
  // hands 7 and feet 9 give two lines, one to each player. With different players on the hands,
  // all four limbs get a line. The angles mirror each other, positive on the left and negative on
  // the right.
  if (role.limbActorNumbers[C::LimbIdHandL] != role.limbActorNumbers[C::LimbIdHandR]) {
    AddLimbPlayerIndicator(C::LimbIdHandR, -25);
    AddLimbPlayerIndicator(C::LimbIdFootL, 155);
  }
  AddLimbPlayerIndicator(C::LimbIdFootR, -155);
}

// The figure's parent is enlarged by PuppetScale, so the distance is divided by it to come out as
// one full screen height below the parent's origin. A height of 1920 gives -640 here, which is
// drawn as -1920.
engine::Vec2 MAR_UIRoleFixed::GetDefaultPuppetPos() const {
  return {0, -RectTransform::Of(gameObject())->rect().height / PuppetScale};
}

// The limb id indexes the stored role's four actors, so it must be 0 to 3 and _role must already
// be set. Nothing is added when there is no controller or it returns no indicator.
void MAR_UIRoleFixed::AddLimbPlayerIndicator(uint8_t limbId, float rotationZ) {
  MAR_UIController* ui = MAR_UIController::Instance();
  MAR_UILimbPlayerIndicator* indicator =
      ui ? ui->InstantiateLimbPlayerIndicator(indicators.Get()) : nullptr;
  if (!indicator) return;
  indicator->Init(_role.limbActorNumbers[limbId], IndicatorDistance);
  indicator->SetLimbId(limbId);
  indicator->SetRotation(rotationZ);
  indicatorList.push_back(indicator);
}

// The action runs at the end of the whole chain, after the hold. If the screen is destroyed on the
// way, the chain stops and the action is not run.
void MAR_UIRoleFixed::Show(std::function<void()> action, float duration) {
  MAR_UIBase::Show(nullptr, 0);
  canvasGroup()->alpha = 1;
  engine::Ref<MAR_UIRoleFixed> self(this);
  uiHeader->Show(
      [self, duration, action = std::move(action)] {
        if (!self) return;
        if (!self->_climbDown) {
          engine::GameObject* label = self->teamLabel->gameObject();
          // The name starts at three times its size and shrinks to normal while making one full
          // turn; the turn is relative, so the label ends at the angle it began with.
          SetScale(label, 3);
          label->SetActive(true);
          engine::Tween::LocalRotate(label, {0, 0, -360}, duration)
              .SetRelative()
              .SetEase(Ease::OutQuad);
          ScaleTo(label, 1, duration, Ease::OutBack);
        }
        MAR_UIPuppet* figure = self->puppet.Get();
        // Without a figure there is nothing left to animate, so the action runs at once, with no
        // hold.
        if (!figure) return Run(action);
        SetScale(figure->gameObject(), 0.5f);
        figure->gameObject()->SetActive(true);
        figure->Wriggle(nullptr, 2, 0.1f);
        figure->DOAnchorPos(
            {0, 0},
            [self, duration, action] {
              // The rise takes twice the duration, and a Reset in that time destroys this figure,
              // so it is looked up again here instead of reusing the outer pointer.
              if (!self || !self->puppet) return;
              MAR_UIPuppet* p = self->puppet.Get();
              MAR_UIController::PlaySE("Se_Fixed");
              if (MAR_UIController* ui = MAR_UIController::Instance())
                ui->ShowBackground(self->_role.team, nullptr, kDuration);
              p->RandomPose(1, nullptr, kDuration);
              const int angle = MAR_Util::RandomRange(-30, 29);
              engine::Tween::LocalRotate(p->gameObject(), {0, 0, static_cast<float>(angle)},
                                         duration)
                  .SetEase(Ease::OutBack);
              // Limb positions are read once, so the indicators wait until the figure has finished
              // growing; read earlier, they would sit where the limbs were at the smaller scale.
              ScaleTo(p->gameObject(), 1, duration, Ease::OutBack, [self, action] {
                if (!self) return;
                for (auto& indicator : self->indicatorList) {
                  if (!indicator || !self->puppet) continue;
                  engine::Vec2 at = self->puppet->GetArmLegPosition(indicator->limbId());
                  indicator->SetPosition({at.x, at.y, 0});
                  indicator->Show(nullptr, kDuration);
                }
                engine::Tween::DelayedCall(HoldSeconds, [action] { Run(action); }, true)
                    .SetTarget(engine::Ref<engine::Object>(self->gameObject()));
              });
            },
            2 * duration);
      },
      kDuration);
}

// Indicators and label go first, then header and figure leave together. Unlike in Show, the action
// still runs if the screen is destroyed meanwhile.
void MAR_UIRoleFixed::Hide(std::function<void()> action, float duration) {
  for (auto& indicator : indicatorList)
    if (indicator) indicator->Hide(nullptr, duration);
  engine::GameObject* label = teamLabel->gameObject();
  engine::Tween::KillTweensOf(label);
  engine::Ref<MAR_UIRoleFixed> self(this);
  // A label that is not visible, as in climb-down mode, is scaled in zero time so that the header
  // does not wait for it.
  ScaleTo(label, 0, label->ActiveInHierarchy() ? duration : 0, Ease::OutQuad,
          [self, duration, action = std::move(action)] {
            if (!self) return Run(action);
            self->uiHeader->Hide(
                [self, action] {
                  if (self) self->MAR_UIBase::Hide(action, 0);
                  else Run(action);
                },
                duration);
            self->teamLabel->gameObject()->SetActive(false);
            if (MAR_UIPuppet* figure = self->puppet.Get())
              figure->ReturnAndHide(self->GetDefaultPuppetPos(), 2 * duration);
          });
}

// Makes only the fixed parts; the figure and the indicators are created by Reset under the two
// empty nodes.
engine::GameObject* MAR_UIRoleFixed::Build(engine::GameObject* parent) {
  namespace kit = common::kit;
  engine::GameObject* root = kit::Fill(TemplateName, parent);
  auto* screen = root->AddComponent<MAR_UIRoleFixed>();
  screen->uiHeader = MAR_UIHeader::BuildTitle(root);
  screen->teamLabel =
      kit::Label("TeamLabel", root, {0, 560}, {700, 140}, "", 96, engine::Color::White());
  screen->teamLabel->SetBold(true);
  const engine::text::TextStyle outline = MAR_ScreenArt::BigOutline();
  screen->teamLabel->SetStyle(outline);
  screen->teamLabel->gameObject()->SetActive(false);
  // The figure is drawn enlarged, under the indicators so that their lines cross it.
  engine::GameObject* figureRoot = kit::Node(root, "PuppetRoot", {0, 0}, {0, 0});
  SetScale(figureRoot, PuppetScale);
  screen->puppetRoot = figureRoot;
  engine::GameObject* ind = kit::Node(root, "Indicators", {0, 0}, {0, 0});
  SetScale(ind, IndicatorScale);
  screen->indicators = ind;
  return root;
}

}  // namespace martial
