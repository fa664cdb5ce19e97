/*
 * Gives a button its press animation and makes it part of the martial input gate. A click closes
 * the gate on MAR_UIController, then pops the scale and flashes the colour; when the pop ends the
 * gate opens and the listener's action runs. The pop, Show and Hide all tween the object's scale,
 * so each kills the object's earlier tweens before it starts.
 */
#include "games/martial/screens/MAR_UIButton.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"
#include "games/martial/screens/MAR_ScreenArt.h"
#include "games/martial/screens/MAR_UIBase.h"
#include "games/martial/screens/MAR_UIController.h"
#include "ui/icons/IconShapes.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace martial {

namespace {
bool IsZero(engine::Color c) { return c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0; }
}  // namespace

engine::ui::Image* MAR_UIButton::image() const {
  return gameObject()->GetComponent<engine::ui::Image>();
}

void MAR_UIButton::CaptureDefaultColor() {
  auto* picture = image();
  defaultColor = picture ? picture->color() : engine::Color{0, 0, 0, 0};
}

void MAR_UIButton::AddEventListener(std::function<void()> action) {
  // A button has one listener at a time: a new one replaces the last, and the event's other
  // connections go too. A null action leaves the button without any.
  _clickListeners.clear();
  if (!button) return;
  button->onClick.Clear();
  if (!action) return;
  engine::Ref<MAR_UIButton> self(this);
  _clickListeners.push_back(button->onClick.Connect([self, action = std::move(action)] {
    if (self) self->OnClick(action, MAR_UIBase::kDuration);
  }));
}

void MAR_UIButton::OnClick(std::function<void()> action, float duration) {
  MAR_UIController* ui = MAR_UIController::Instance();
  if (ui) ui->SetInteractable(false);
  if (ui) ui->InstantiateClickParticle(gameObject());
  auto* picture = image();
  // All zeros marks a button without an image colour to return to, so it gets no flash. The flash
  // tweens the image and the pop tweens the object, so the two are killed separately.
  if (picture && !IsZero(defaultColor)) {
    engine::Tween::KillTweensOf(picture);
    picture->SetColor({0, 1, 1, 1});
    engine::ui::UITween::ColorTo(picture, defaultColor, duration).SetEase(engine::Ease::InQuad);
  }
  engine::Tween::KillTweensOf(gameObject());
  gameObject()->transform().SetLocalScale({0.7f, 0.7f, 1});
  engine::Tween::Scale(gameObject(), 1.0f, duration)
      .SetEase(engine::Ease::OutQuad)
      .OnComplete([action = std::move(action)] {
        // The controller is looked up again because it may be gone by the time the pop ends. The
        // gate opens before the action runs, so an action that closes it, as ShowSettings does,
        // has the last word.
        if (MAR_UIController* gate = MAR_UIController::Instance()) gate->SetInteractable(true);
        Run(action);
      });
  MAR_UIController::PlaySE(seName);
}

bool MAR_UIButton::interactable() const {
  // A canvas group on the button takes precedence over the button's own flag, here and in
  // SetInteractable, so the two methods agree.
  if (auto* group = gameObject()->GetComponent<engine::ui::CanvasGroup>())
    return group->interactable;
  return button && button->interactable();
}

void MAR_UIButton::SetInteractable(bool on) {
  if (auto* group = gameObject()->GetComponent<engine::ui::CanvasGroup>()) {
    group->interactable = on;
    group->alpha = on ? 1.0f : 0.2f;
    return;
  }
  if (button) button->SetInteractable(on);
}

void MAR_UIButton::SetLabel(const std::string& text) {
  if (label) label->SetText(text);
}

void MAR_UIButton::SetActive(bool on) {
  if (on)
    Show(nullptr, 0);
  else
    Hide(nullptr, 0);
}

void MAR_UIButton::Show(std::function<void()> action, float duration) {
  engine::Tween::KillTweensOf(gameObject());
  gameObject()->SetActive(true);
  if (duration > 0) {
    // Grows from the present scale: from 0 after a Hide, or from partway if a Hide was
    // interrupted.
    engine::Tween::Scale(gameObject(), 1.0f, duration)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([action = std::move(action)] { Run(action); });
    return;
  }
  gameObject()->transform().SetLocalScale({1, 1, 1});
  Run(action);
}

void MAR_UIButton::Hide(std::function<void()> action, float duration) {
  engine::Tween::KillTweensOf(gameObject());
  if (duration > 0) {
    engine::Ref<MAR_UIButton> self(this);
    engine::Tween::Scale(gameObject(), 0.0f, duration)
        .SetEase(engine::Ease::InQuad)
        .OnComplete([self, action = std::move(action)] {
          if (self) self->gameObject()->SetActive(false);
          Run(action);
        });
    return;
  }
  // Leaves the scale at 0 so that a later Show with a duration grows from nothing.
  gameObject()->transform().SetLocalScale({0, 0, 1});
  gameObject()->SetActive(false);
  Run(action);
}

MAR_UIButton* MAR_UIButton::Build(engine::GameObject* parent, const std::string& name,
                                  const std::string& text, engine::Color color, engine::Vec2 pos,
                                  engine::Vec2 size, float fontSize) {
  namespace kit = common::kit;
  engine::ui::Button* b = kit::MakeButton(parent, name, text, color, pos, size, fontSize);
  engine::GameObject* go = b->gameObject();
  if (auto* picture = go->GetComponent<engine::ui::Image>()) {
    picture->SetSprite(common::IconShapes::RoundedSquare(96, 40, engine::Color::White()));
    picture->SetType(engine::ui::Image::Type::Sliced);
    picture->SetColor(color);
  }
  auto* front = go->AddComponent<MAR_UIButton>();
  front->button = b;
  front->label = go->GetComponentInChildren<engine::ui::Text>(true);
  // Comes after the image has its final colour, since a flash returns to whatever is captured
  // here.
  front->CaptureDefaultColor();
  return front;
}

}  // namespace martial
