/*
 * Animates a thin line that grows out of a limb and then reveals a player's icon at its far end,
 * and plays the same steps backwards to hide it. Init stores the full length, creates the icon and
 * leaves the object inactive. Show and Hide first stop what is running, so the last call wins, and
 * both take a duration of 0 as an instant change. ShowAndHide chains the two with a delayed call.
 */
#include "games/martial/screens/MAR_UILimbPlayerIndicator.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITween.h"
#include "games/martial/screens/MAR_UIBase.h"
#include "games/martial/screens/MAR_UIController.h"
#include "games/martial/screens/MAR_UIPlayerIcon.h"
#include "ui/kit/UiKit.h"

namespace martial {

namespace {
using engine::Ease;
using engine::ui::RectTransform;
using engine::ui::UITween;
}  // namespace

void MAR_UILimbPlayerIndicator::Init(int actorNumber, float distance) {
  _distance = distance;
  MAR_UIController* ui = MAR_UIController::Instance();
  if (MAR_UIPlayerIcon* icon = ui ? ui->InstantiatePlayerIcon(iconBox.Get()) : nullptr) {
    playerIcon = icon;
    icon->SetActorNumber(actorNumber);
    icon->SetInteractable(false);
    icon->SetNameWidth(120);
    icon->SetActive(false);
  }
  // Starts collapsed to a LineWidth square and inactive, which is the state Show grows from.
  Hide(nullptr, 0);
}

void MAR_UILimbPlayerIndicator::SetPosition(engine::Vec3 worldPosition) {
  gameObject()->transform().SetPosition(worldPosition);
}

void MAR_UILimbPlayerIndicator::SetRotation(float z) {
  gameObject()->transform().SetLocalEulerAngles({0, 0, z});
  // Turns the icon box back by the same angle so that the icon stays upright: with z = 30 the box
  // gets -30, and the two cancel out.
  iconBox->transform().SetLocalEulerAngles({0, 0, -z});
}

// The delayed hide is stopped along with the size tween; otherwise a hide left over from
// ShowAndHide could close a line that was shown again since.
void MAR_UILimbPlayerIndicator::KillAll() {
  twShowAndHide.Kill();
  engine::Tween::KillTweensOf(RectTransform::Of(gameObject()));
}

void MAR_UILimbPlayerIndicator::Show(std::function<void()> action, float duration) {
  KillAll();
  gameObject()->SetActive(true);
  auto* rt = RectTransform::Of(gameObject());
  // The icon waits for the line to reach its full length and then takes its own 0.2, so the whole
  // entrance lasts longer than duration.
  if (duration > 0) {
    engine::Ref<MAR_UILimbPlayerIndicator> self(this);
    UITween::SizeDelta(rt, {LineWidth, _distance}, duration)
        .SetEase(Ease::InQuad)
        .OnComplete([self, action = std::move(action)] {
          if (self && self->playerIcon) self->playerIcon->Show(action, 0.2f);
          else Run(action);
        });
    return;
  }
  rt->SetSizeDelta({LineWidth, _distance});
  if (playerIcon)
    playerIcon->Show(std::move(action), 0);
  else
    Run(action);
}

void MAR_UILimbPlayerIndicator::Hide(std::function<void()> action, float duration) {
  KillAll();
  auto* rt = RectTransform::Of(gameObject());
  engine::Ref<MAR_UILimbPlayerIndicator> self(this);
  if (duration > 0) {
    auto shrink = [self, rt, duration, action = std::move(action)] {
      if (!self) return;
      UITween::SizeDelta(rt, {LineWidth, LineWidth}, duration / 2)
          .SetEase(Ease::OutQuad)
          .OnComplete([self, action] {
            if (self) self->gameObject()->SetActive(false);
            Run(action);
          });
    };
    if (playerIcon)
      playerIcon->Hide(std::move(shrink), duration / 2);
    else
      shrink();
    return;
  }
  if (playerIcon) playerIcon->SetActive(false);
  rt->SetSizeDelta({LineWidth, LineWidth});
  gameObject()->SetActive(false);
  Run(action);
}

void MAR_UILimbPlayerIndicator::ShowAndHide(std::function<void()> action, float duration,
                                            float delay) {
  engine::Ref<MAR_UILimbPlayerIndicator> self(this);
  Show(
      [self, action = std::move(action), duration, delay] {
        if (!self) return;
        // The delay counts from the end of Show, not from the call. The tween is stored so that
        // KillAll can cancel the pending hide.
        self->twShowAndHide = engine::Tween::DelayedCall(
                                  delay,
                                  [self, action, duration] {
                                    if (self) self->Hide(action, duration);
                                  },
                                  true)
                                  .SetTarget(engine::Ref<engine::Object>(self->gameObject()));
      },
      duration);
}

engine::GameObject* MAR_UILimbPlayerIndicator::Build(engine::GameObject* parent) {
  namespace kit = common::kit;
  // The line grows upwards from the limb; the icon rides on its far end.
  engine::GameObject* root = kit::Node(parent, TemplateName, {0, 0}, {LineWidth, LineWidth});
  // The pivot on the bottom edge keeps the limb's end in place while the height changes, and the
  // box anchored to the top edge follows it.
  RectTransform::Of(root)->SetPivot({0.5f, 0});
  kit::Panel(root, engine::Color::White());
  auto* indicator = root->AddComponent<MAR_UILimbPlayerIndicator>();
  engine::GameObject* box = kit::Rect("IconBox", root, {0.5f, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  indicator->iconBox = box;
  return root;
}

}  // namespace martial
