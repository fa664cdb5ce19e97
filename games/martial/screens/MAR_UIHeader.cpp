/*
 * Animates a title plate in and out by tweening three separate targets: the plate's scale and
 * rotation, its rectangle's size and the label's alpha. Show and Hide first kill the tweens on all
 * three, so either can interrupt the other. With a duration of zero or less both set the end state
 * directly and run the action before returning.
 */
#include "games/martial/screens/MAR_UIHeader.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"
#include "games/martial/screens/MAR_UIBase.h"
#include "games/martial/screens/MAR_UIController.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace martial {

namespace {
using engine::Ease;
using engine::ui::RectTransform;
using engine::ui::UITween;
}  // namespace

void MAR_UIHeader::SetLabel(const std::string& text) { label->SetText(text); }

void MAR_UIHeader::SetActive(bool on) {
  if (on)
    Show(nullptr, 0);
  else
    Hide(nullptr, 0);
}

// The animation takes twice the duration: with 0.2 the plate spins and shrinks from scale 5 to 1
// in 0.2 seconds, then widens from 40 to 280 in another 0.2 before the action runs.
void MAR_UIHeader::Show(std::function<void()> action, float duration) {
  engine::GameObject* plate = gameObject();
  auto* rt = RectTransform::Of(plate);
  engine::Tween::KillTweensOf(plate);
  engine::Tween::KillTweensOf(rt);
  engine::Tween::KillTweensOf(label.Get());
  plate->SetActive(true);
  if (duration <= 0) {
    plate->transform().SetLocalScale({1, 1, 1});
    rt->SetSizeDelta({Width, Height});
    label->SetColor(label->color().WithAlpha(1));
    return Run(action);
  }
  rt->SetSizeDelta({Height, Height});
  plate->transform().SetLocalScale({5, 5, 1});
  label->SetColor(label->color().WithAlpha(0));
  engine::Tween::LocalRotate(plate, {0, 0, -360}, duration).SetRelative();
  MAR_UIController::PlaySE("Se_SwishHeavy");
  engine::Ref<MAR_UIHeader> self(this);
  engine::Tween::Scale(plate, 1.0f, duration)
      .SetEase(Ease::OutQuad)
      .OnComplete([self, rt, duration, action = std::move(action)] {
        if (!self) return;
        // The delay keeps the label clear for the first half of the widening, while the plate is
        // still too narrow for it.
        UITween::Fade(self->label.Get(), 1, duration / 2).SetEase(Ease::InQuad).SetDelay(duration / 2);
        UITween::SizeDelta(rt, {Width, Height}, duration)
            .SetEase(Ease::OutBack)
            .OnComplete([action] { Run(action); });
      });
}

void MAR_UIHeader::Hide(std::function<void()> action, float duration) {
  engine::GameObject* plate = gameObject();
  engine::Tween::KillTweensOf(plate);
  engine::Tween::KillTweensOf(RectTransform::Of(plate));
  engine::Tween::KillTweensOf(label.Get());
  if (duration <= 0) {
    label->SetColor(label->color().WithAlpha(0));
    plate->transform().SetLocalScale({0, 0, 1});
    plate->SetActive(false);
    return Run(action);
  }
  UITween::Fade(label.Get(), 0, duration / 2).SetEase(Ease::OutQuad);
  engine::Ref<MAR_UIHeader> self(this);
  engine::Tween::Scale(plate, 0.0f, duration)
      .SetEase(Ease::OutQuad)
      .OnComplete([self, action = std::move(action)] {
        if (self) self->gameObject()->SetActive(false);
        // Runs even if the header is gone by now, whereas Show drops its action in that case.
        Run(action);
      });
}

MAR_UIHeader* MAR_UIHeader::Build(engine::GameObject* parent, engine::Vec2 pos) {
  namespace kit = common::kit;
  engine::GameObject* root = kit::Node(parent, "MAR_UIHeader", pos, {Width, Height});
  kit::Panel(root, common::Theme::Current().accent);
  auto* header = root->AddComponent<MAR_UIHeader>();
  header->label = kit::Label(root, "", 26, engine::Color::White(), 2);
  return header;
}

MAR_UIHeader* MAR_UIHeader::BuildTitle(engine::GameObject* screen) {
  engine::GameObject* holder = common::kit::Node(screen, "Title", {0, 780}, {0, 0});
  // Show and Hide overwrite the plate's own scale, so the factor sits on the holder: 280 by 40 is
  // drawn at 560 by 80.
  holder->transform().SetLocalScale({TitleScale, TitleScale, 1});
  MAR_UIHeader* header = Build(holder, {0, 0});
  // Zero scale hides the plate without deactivating it; Show sets the scale it starts from.
  header->gameObject()->transform().SetLocalScale({0, 0, 1});
  return header;
}

}  // namespace martial
