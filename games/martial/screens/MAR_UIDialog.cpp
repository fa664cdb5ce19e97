/*
 * Shows a text message in a panel sized to fit it, with an OK button when Reset was given an
 * action. Reset must come before Show, because Show measures the text and checks whether the
 * button is active to choose the panel height. Show and Hide both shut the controller's input gate
 * at the start and reopen it in the completion handed to the base class, so no screen takes input
 * while the box moves.
 */
#include "games/martial/screens/MAR_UIDialog.h"

#include <algorithm>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/martial/screens/MAR_UIButton.h"
#include "games/martial/screens/MAR_UIController.h"
#include "ui/icons/IconShapes.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace martial {

namespace {
void SetGate(bool on) {
  if (MAR_UIController* ui = MAR_UIController::Instance()) ui->SetInteractable(on);
}
}  // namespace

void MAR_UIDialog::Reset(const std::string& text, std::function<void()> okAction) {
  // The action is tested twice before it is moved into the button at the end; moving it earlier
  // would leave those tests reading an emptied function. With a button, the text sits 25 units
  // higher to make room.
  label->SetText(text);
  auto* rt = engine::ui::RectTransform::Of(label->gameObject());
  rt->SetAnchoredPosition(okAction ? engine::Vec2{0, 25} : engine::Vec2{0, 0});
  okButton->SetActive(static_cast<bool>(okAction));
  okButton->AddEventListener(std::move(okAction));
}

void MAR_UIDialog::Show(std::function<void()> action, float duration) {
  SetGate(false);
  MAR_UIBase::Show(
      [action = std::move(action)] {
        // The gate opens before the action runs, so an action that starts another Show or Hide can
        // close it again.
        SetGate(true);
        Run(action);
      },
      duration);
  const float text = label->preferredHeight();
  auto* labelRect = engine::ui::RectTransform::Of(label->gameObject());
  labelRect->SetSizeDelta({labelRect->sizeDelta().x, text});
  const bool ok = okButton->gameObject()->ActiveSelf();
  // A text 150 high gives a panel of 240 with the button and 190 without; a 40 high text falls
  // back to the minimums, 200 and 100.
  const float height = ok ? std::max(text + 90, MinHeightWithOk) : std::max(text + 40, MinHeight);
  main->SetSizeDelta({main->sizeDelta().x, height});
  engine::GameObject* panel = main->gameObject();
  // A Hide still shrinking the panel would otherwise fight this scale tween.
  engine::Tween::KillTweensOf(panel);
  if (duration > 0) {
    MAR_UIController::PlaySE("Se_Swish");
    engine::Tween::Scale(panel, 1.0f, duration).SetEase(engine::Ease::OutBack);
  } else {
    panel->transform().SetLocalScale({1, 1, 1});
  }
}

void MAR_UIDialog::Hide(std::function<void()> action, float duration) {
  SetGate(false);
  MAR_UIBase::Hide(
      [action = std::move(action)] {
        SetGate(true);
        Run(action);
      },
      duration);
  engine::GameObject* panel = main->gameObject();
  engine::Tween::KillTweensOf(panel);
  if (duration > 0)
    engine::Tween::Scale(panel, 0.0f, duration).SetEase(engine::Ease::OutQuad);
  else
    panel->transform().SetLocalScale({0, 0, 1});
}

engine::GameObject* MAR_UIDialog::Build(engine::GameObject* parent) {
  namespace kit = common::kit;
  const auto& theme = common::Theme::Current();
  engine::GameObject* root = kit::Fill(TemplateName, parent);
  kit::Picture(root, theme.backdrop);  // swallows touches under the dialog
  auto* dialog = root->AddComponent<MAR_UIDialog>();
  engine::GameObject* panel = kit::Node(root, "Main", {0, 0}, {860, 200});
  auto* back = kit::Panel(panel, theme.surface, true);
  // Sliced drawing keeps the rounded corners in shape when Show changes the panel's height.
  back->SetSprite(common::IconShapes::RoundedSquare(96, 32, engine::Color::White()));
  back->SetType(engine::ui::Image::Type::Sliced);
  dialog->main = engine::ui::RectTransform::Of(panel);
  dialog->label = kit::Label("Label", panel, {0, 0}, {780, 60}, "", 40, theme.ink);
  dialog->label->SetEnableWordWrapping(true);
  dialog->label->SetRichText(true);
  // The label grows with its text so that the panel can be sized around it.
  auto* labelRect = engine::ui::RectTransform::Of(dialog->label->gameObject());
  labelRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  dialog->okButton = MAR_UIButton::Build(panel, "OkButton", "OK", theme.accent, {0, 0}, {240, 60}, 36);
  auto* okRect = engine::ui::RectTransform::Of(dialog->okButton->gameObject());
  // Anchored to the bottom edge, the button follows it as the panel grows.
  okRect->SetAnchors({0.5f, 0}, {0.5f, 0});
  okRect->SetAnchoredPosition({0, 42});
  return root;
}

}  // namespace martial
