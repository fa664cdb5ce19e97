/*
 * Runs the versus waiting screen from assembly to button presses. Build lays out the hierarchy
 * with the buttons, tips panel and status line inactive, Init then wires the buttons and adds the
 * puppet, and Reset fills the icon row. After that StartMatchmaking and StopMatchmaking switch the
 * status line, the puppet and, for the owner, the two buttons. The show and hide steps share one
 * pattern: a positive duration starts a tween whose end finishes the step, while zero or less sets
 * the final state at once, before the call returns.
 */
#include "games/martial/screens/MAR_UIMatchmaking.h"

#include <cstdint>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/screens/MAR_UIButton.h"
#include "games/martial/screens/MAR_UIController.h"
#include "games/martial/screens/MAR_UIPlayerIcon.h"
#include "games/martial/screens/MAR_UIPuppet.h"
#include "rooms/PhotonManager.h"
#include "server/UserDataManager.h"
#include "ui/icons/IconShapes.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace martial {

namespace {
using engine::Ease;
using engine::Tween;
using engine::ui::UITween;
namespace kit = common::kit;

// The Cancel and Retry swap takes this long whatever duration the status line and puppet were
// given.
constexpr float kButtonDuration = 0.2f;
const engine::Color kPuppetColor{1, 0.94f, 0, 1};

bool IsOwner() { return common::UserDataManager::IsOwner(); }

void ScaleTo(engine::GameObject* go, float scale) {
  go->transform().SetLocalScale({scale, scale, 1});
}
}  // namespace

// An injected isMatched decides alone; the room layer is asked only when none is set. With no
// PhotonManager instance the answer is false, so presses still go through.
bool MAR_UIMatchmaking::IsMatched() const {
  if (isMatched) return isMatched();
  common::PhotonManager* photon = common::PhotonManager::Instance();
  return photon && photon->IsMatched();
}

// Wraps the count over keys 0 to 9: a count of 23 gives "martial_tips3".
std::string MAR_UIMatchmaking::TipKey(int roomMatchPlayCount) {
  int tip = roomMatchPlayCount % TipCount;
  // The remainder keeps the sign of a negative count, so -3 leaves -3 and becomes 7 here.
  if (tip < 0) tip += TipCount;
  return "martial_tips" + std::to_string(tip);
}

void MAR_UIMatchmaking::Init() {
  MAR_UIBase::Init();
  // The listeners hold a Ref and test it, so a press that arrives after the screen is gone does
  // nothing.
  engine::Ref<MAR_UIMatchmaking> self(this);
  retryButton->AddEventListener([self] {
    if (self) self->OnRetry();
  });
  cancelButton->AddEventListener([self] {
    if (self) self->OnCancel();
  });
  // The puppet is created once and an assigned one is kept. Without a controller there is none,
  // which ShowPuppet and HidePuppet accept by returning early.
  if (!puppet && ui) {
    MAR_UIPuppet* figure = ui->InstantiatePuppet(puppetHolder.Get());
    if (figure) {
      puppet = figure;
      // These are the holder's units: at the holder scale of 4 set in Build, 180 becomes 720 on
      // the screen root.
      figure->SetAnchoredPosition({0, 180});
      ScaleTo(figure->gameObject(), PuppetScale);
      figure->SetColor(kPuppetColor);
    }
  }
}

void MAR_UIMatchmaking::ResetLocalize() {
  retryButton->SetLabel(kit::Translate("martial_matchmakingRetry"));
  tipsTitleLabel->SetText(kit::Translate("martial_tips"));
}

void MAR_UIMatchmaking::Reset(bool forceReset) {
  // The icon row is filled on the first call; later calls stop here unless forced.
  if (once && !forceReset) return;
  once = true;
  if (!ui) return;
  // Creates one icon in the row and lets the caller give it its identity before it is shown. An
  // icon that could not be created is skipped and the loop goes on.
  auto add = [this](auto&& give) {
    MAR_UIPlayerIcon* icon = ui->InstantiatePlayerIcon(playerIcons.Get());
    if (!icon) return;
    give(icon);
    icon->Show(nullptr, 0);
    icon->SetNameActive(false);
  };
  // Here players are identified by user id instead of actor number, so the icons are fed through a
  // different setter.
  if (MAR_Util::IsKestrona()) {
    for (int32_t userId : MAR_Util::GetKestronaUserIds())
      add([userId](MAR_UIPlayerIcon* icon) { icon->SetKestronaUserId(userId); });
    return;
  }
  for (int actor = 1; actor <= MAR_Util::GetPlayerCount(); ++actor)
    add([actor](MAR_UIPlayerIcon* icon) { icon->SetActorNumber(actor); });
}

void MAR_UIMatchmaking::Show(std::function<void()> action, float duration) {
  engine::Ref<MAR_UIMatchmaking> self(this);
  // The tip waits for the base's callback and then gets the same duration for its own tween. The
  // caller's action is moved on to ShowTips, so it runs once the tip is in place, and the callback
  // can hand it over only once.
  MAR_UIBase::Show(
      [self, action = std::move(action), duration]() mutable {
        if (self) self->ShowTips(std::move(action), duration);
      },
      duration);
}

void MAR_UIMatchmaking::Hide(std::function<void()> action, float duration) {
  // Tips and puppet hide without a callback; the caller's action travels with the base's Hide
  // alone.
  HideTips(nullptr, duration);
  HidePuppet(duration);
  if (duration > 0) {
    retryButton->Hide(nullptr, duration);
    cancelButton->Hide(nullptr, duration);
  } else {
    retryButton->SetActive(false);
    cancelButton->SetActive(false);
  }
  MAR_UIBase::Hide(std::move(action), duration);
}

void MAR_UIMatchmaking::StartMatchmaking(std::function<void()> action, float duration) {
  if (IsOwner()) {
    // OnCancel leaves this button not interactable, so each new run has to enable it again.
    cancelButton->SetInteractable(true);
    cancelButton->Show(nullptr, kButtonDuration);
    retryButton->Hide(nullptr, kButtonDuration);
  }
  ShowPuppet(duration);
  infoLabel->SetText(kit::Translate("martial_matchmaking"));
  infoLabel->gameObject()->SetActive(true);
  // A fade left from an earlier start or stop would compete with the new one for the label's
  // alpha.
  Tween::KillTweensOf(infoLabel.Get());
  if (duration > 0) {
    UITween::Fade(infoLabel.Get(), 1, duration)
        .SetEase(Ease::OutQuad)
        .OnComplete([action = std::move(action)] { Run(action); });
    return;
  }
  infoLabel->SetColor(infoLabel->color().WithAlpha(1));
  Run(action);
}

void MAR_UIMatchmaking::StopMatchmaking(std::function<void()> action, float duration) {
  Tween::KillTweensOf(infoLabel.Get());
  HidePuppet(duration);
  engine::ui::Text* label = infoLabel.Get();
  // The owner's status line fades out while Retry replaces Cancel. Everyone else keeps a visible
  // line, now saying that the host is awaited.
  if (IsOwner()) {
    cancelButton->Hide(nullptr, kButtonDuration);
    retryButton->Show(nullptr, kButtonDuration);
    engine::Ref<engine::ui::Text> ref(label);
    // The label may be gone when the fade ends, so it is tested first; the action runs either way.
    auto finish = [ref, action = std::move(action)] {
      if (ref) ref->gameObject()->SetActive(false);
      Run(action);
    };
    if (duration > 0) {
      UITween::Fade(label, 0, duration).SetEase(Ease::OutQuad).OnComplete(std::move(finish));
      return;
    }
    label->SetColor(label->color().WithAlpha(0));
    finish();
    return;
  }
  label->SetText(kit::Translate("martial_waitHost"));
  label->gameObject()->SetActive(true);
  if (duration > 0) {
    UITween::Fade(label, 1, duration)
        .SetEase(Ease::OutQuad)
        .OnComplete([action = std::move(action)] { Run(action); });
    return;
  }
  label->SetColor(label->color().WithAlpha(1));
  Run(action);
}

void MAR_UIMatchmaking::OnRetry() {
  if (IsMatched()) return;
  // Master input stays off until the status line has faded in. Only then is the retry listener
  // called, and input returns after it.
  if (ui) ui->SetMasterInteractable(false);
  engine::Ref<MAR_UIMatchmaking> self(this);
  StartMatchmaking(
      [self] {
        if (!self) return;
        if (self->OnClickRetryListener) self->OnClickRetryListener();
        if (self->ui) self->ui->SetMasterInteractable(true);
      },
      MAR_UIBase::kDuration);
}

void MAR_UIMatchmaking::OnCancel() {
  if (IsMatched()) return;
  if (ui) ui->SetMasterInteractable(false);
  // Unlike OnRetry, this leaves master input off on return, and the button stays disabled until
  // the owner's next StartMatchmaking.
  cancelButton->SetInteractable(false);
  if (OnClickCancelListener) OnClickCancelListener();
}

void MAR_UIMatchmaking::ShowTips(std::function<void()> action, float duration) {
  engine::GameObject* panel = tips->gameObject();
  Tween::KillTweensOf(panel);
  // Without a counter the count is 0, which selects "martial_tips0".
  tipsLabel->SetText(kit::Translate(TipKey(roomMatchPlayCount ? roomMatchPlayCount() : 0)));
  panel->SetActive(true);
  if (duration > 0) {
    Tween::Scale(panel, 1.0f, duration)
        .SetEase(Ease::OutBack)
        .OnComplete([action = std::move(action)] { Run(action); });
    return;
  }
  ScaleTo(panel, 1);
  Run(action);
}

void MAR_UIMatchmaking::HideTips(std::function<void()> action, float duration) {
  engine::GameObject* panel = tips->gameObject();
  Tween::KillTweensOf(panel);
  engine::Ref<engine::GameObject> ref(panel);
  // Deactivation waits for the end of the shrink, since an inactive panel would vanish at once.
  auto finish = [ref, action = std::move(action)] {
    if (ref) ref->SetActive(false);
    Run(action);
  };
  if (duration > 0) {
    Tween::Scale(panel, 0.0f, duration).SetEase(Ease::OutQuad).OnComplete(std::move(finish));
    return;
  }
  ScaleTo(panel, 0);
  finish();
}

void MAR_UIMatchmaking::ShowPuppet(float duration) {
  if (!puppet) return;
  engine::GameObject* figure = puppet->gameObject();
  Tween::KillTweensOf(figure);
  puppet->Dance(nullptr, -1, MAR_UIPuppet::DanceDuration);
  figure->SetActive(true);
  if (duration > 0) {
    // Inside the holder's scale of 4, the tweened 0.25 shows the figure at 1, and the immediate
    // 0.3 below shows it at 1.2.
    Tween::Scale(figure, PuppetScale, duration).SetEase(Ease::OutBack);
    return;
  }
  ScaleTo(figure, PuppetScaleAtOnce);
}

void MAR_UIMatchmaking::HidePuppet(float duration) {
  if (!puppet) return;
  engine::GameObject* figure = puppet->gameObject();
  Tween::KillTweensOf(figure);
  engine::Ref<MAR_UIPuppet> ref = puppet;
  // The figure goes back to idle only after it has shrunk and been deactivated, so the change of
  // pose is not seen.
  auto finish = [ref] {
    if (!ref) return;
    ref->gameObject()->SetActive(false);
    ref->Idle(nullptr, 0);
  };
  if (duration > 0) {
    Tween::Scale(figure, 0.0f, duration).SetEase(Ease::InBack).OnComplete(std::move(finish));
    return;
  }
  ScaleTo(figure, 0);
  finish();
}

engine::GameObject* MAR_UIMatchmaking::Build(engine::GameObject* parent) {
  const auto& theme = common::Theme::Current();
  engine::GameObject* root = kit::Fill(TemplateName, parent);
  auto* screen = root->AddComponent<MAR_UIMatchmaking>();

  engine::GameObject* icons = kit::Node(root, "PlayerIcons", {0, 620}, {900, 200});
  auto* grid = icons->AddComponent<engine::ui::GridLayoutGroup>();
  // Four cells need 4 x 180 + 3 x 24 = 792 of the row's 900 units; a fifth would need 996.
  grid->cellSize = {180, 180};
  grid->spacing = {24, 24};
  grid->childAlignment = engine::ui::TextAnchor::MiddleCenter;
  screen->playerIcons = icons;

  // The puppet's place and size are in the figure's own small units; the holder scales them up.
  engine::GameObject* holder = kit::Node(root, "PuppetHolder", {0, -330}, {0, 0});
  ScaleTo(holder, 4);
  screen->puppetHolder = holder;

  screen->infoLabel =
      kit::Label("InfoLabel", root, {0, 60}, {960, 90}, "", 52, engine::Color::White());
  screen->infoLabel->SetBold(true);

  engine::GameObject* panel = kit::Node(root, "Tips", {0, -380}, {900, 360});
  kit::Panel(panel, {1, 1, 1, 0.94f})
      ->SetSprite(common::IconShapes::RoundedSquare(96, 36, engine::Color::White()));
  // Slicing keeps the rounded corners in shape while the small sprite is stretched to the panel's
  // 900 by 360.
  panel->GetComponent<engine::ui::Image>()->SetType(engine::ui::Image::Type::Sliced);
  screen->tips = engine::ui::RectTransform::Of(panel);
  screen->tipsTitleLabel =
      kit::Label("TipsTitle", panel, {0, 120}, {820, 70}, "TIPS", 44, theme.primary);
  screen->tipsTitleLabel->SetBold(true);
  screen->tipsLabel = kit::Label("TipsLabel", panel, {0, -30}, {820, 230}, "", 38, theme.ink);
  screen->tipsLabel->SetEnableWordWrapping(true);

  // Both buttons occupy the same spot, because showing one goes with hiding the other.
  screen->cancelButton = MAR_UIButton::Build(root, "CancelButton", "CANCEL",
                                             {0.45f, 0.47f, 0.52f, 1}, {0, -720}, {460, 130}, 52);
  screen->retryButton =
      MAR_UIButton::Build(root, "RetryButton", "RETRY", theme.accent, {0, -720}, {460, 130}, 52);
  screen->cancelButton->SetActive(false);
  screen->retryButton->SetActive(false);
  panel->SetActive(false);
  // ShowTips tweens the scale up to 1, so the panel has to start from 0 to grow in.
  ScaleTo(panel, 0);
  screen->infoLabel->gameObject()->SetActive(false);
  return root;
}

}  // namespace martial
