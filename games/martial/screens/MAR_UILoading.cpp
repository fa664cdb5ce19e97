/*
 * Builds the loading hint and drives the loading bar, whose fill is a panel scaled along x by the
 * progress. The bar fades in once the base screen has been shown, and the first progress of 1 or
 * more plays a pulse and then calls the listener. A flag blocks further completions until Init
 * clears it. The remaining methods cover room matching and the game result.
 */
#include "games/martial/screens/MAR_UILoading.h"

#include <algorithm>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"
#include "ui/icons/IconShapes.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace martial {

namespace {
using engine::Ease;
using engine::Tween;
using engine::ui::UITween;
constexpr float kCompletePulse = 0.7f;
}  // namespace

void MAR_UILoading::ResetLocalize() { label->SetText(common::kit::Translate("martial_earphones")); }

engine::GameObject* MAR_UILoading::Build(engine::GameObject* parent) {
  namespace kit = common::kit;
  engine::GameObject* root = kit::Fill(TemplateName, parent);
  kit::Picture(root, {0.13f, 0.15f, 0.30f, 1});
  auto* loading = root->AddComponent<MAR_UILoading>();
  // The label is built empty; its text comes from ResetLocalize.
  loading->label = kit::Label("Label", root, {0, -200}, {960, 160}, "", 40, engine::Color::White());
  loading->label->SetEnableWordWrapping(true);
  return root;
}

void MAR_UILoadingBar::Init() {
  UpdateLoadingProgress(0);
  onCompleted = false;
  MAR_UIBase::Init();
}

void MAR_UILoadingBar::Show(std::function<void()> action, float duration) {
  engine::Ref<MAR_UILoadingBar> self(this);
  MAR_UIBase::Show(
      [self, duration, action = std::move(action)] {
        if (!self) return;
        UITween::Fade(self->loading.Get(), 1, duration).SetEase(Ease::OutQuad);
        Run(action);
      },
      duration);
}

void MAR_UILoadingBar::UpdateLoadingProgress(float progress) {
  // The bar is clamped but the test below uses the raw value, so a progress of 1.2 draws a full
  // bar and still completes.
  loadingFill->gameObject()->transform().SetLocalScale({std::clamp(progress, 0.0f, 1.0f), 1, 1});
  if (progress < 1 || onCompleted) return;
  // Set before the pulse starts, so further calls with full progress during the animation don't
  // start it or call the listener again.
  onCompleted = true;
  engine::GameObject* frame = loading->gameObject();
  // The frame jumps to 0.7 of its size and springs back to 1; the listener waits for the end of
  // that tween.
  frame->transform().SetLocalScale({kCompletePulse, kCompletePulse, 1});
  engine::Ref<MAR_UILoadingBar> self(this);
  Tween::Scale(frame, 1.0f, 0.2f).SetEase(Ease::OutBack).OnComplete([self] {
    if (self && self->_onCompleteListener) self->_onCompleteListener();
  });
}

void MAR_UILoadingBar::Hide(std::function<void()> action, float duration) {
  engine::Ref<MAR_UILoadingBar> self(this);
  MAR_UIBase::Hide(
      [self, action = std::move(action)] {
        if (self) {
          // A fade still running from Show would raise the alpha again after it is set to 0.
          // onCompleted is left as it is, so reusing the bar needs Init.
          Tween::KillTweensOf(self->loading.Get());
          self->loading->alpha = 0;
          self->loadingFill->gameObject()->transform().SetLocalScale({0, 1, 1});
        }
        Run(action);
      },
      duration);
}

engine::GameObject* MAR_UILoadingBar::Build(engine::GameObject* parent) {
  namespace kit = common::kit;
  engine::GameObject* root = kit::Fill(TemplateName, parent);
  auto* bar = root->AddComponent<MAR_UILoadingBar>();
  engine::GameObject* frame = kit::Node(root, "Loading", {0, -600}, {720, 44});
  auto* back = kit::Panel(frame, {1, 1, 1, 0.25f});
  back->SetSprite(common::IconShapes::RoundedSquare(44, 22, engine::Color::White()));
  back->SetType(engine::ui::Image::Type::Sliced);
  bar->loading = frame->AddComponent<engine::ui::CanvasGroup>();
  bar->loading->alpha = 0;
  // The fill leaves a margin of 6 on each side of the frame: 6 + 708 + 6 = 720 across and 6 + 32 +
  // 6 = 44 in height. The pivot on its left edge makes the x scale grow it to the right.
  engine::GameObject* fill = kit::Rect("LoadingFill", frame, {0, 0.5f}, {0, 0.5f}, {6, 0}, {708, 32});
  engine::ui::RectTransform::Of(fill)->SetPivot({0, 0.5f});
  kit::Panel(fill, common::Theme::Current().accent);
  bar->loadingFill = engine::ui::RectTransform::Of(fill);
  return root;
}

void MAR_UIRoomMatching::Show(std::function<void()> action, float duration) {
  engine::Log::Info("きてる？");
  MAR_UIBase::Show(std::move(action), duration);
}

void MARStateGameResult::Start() {
  engine::Ref<MARStateGameResult> self(this);
  // The view is optional; with one set, its restart button leads to Restart for as long as this
  // state exists.
  if (_resultView)
    _resultView->Init([self] {
      if (self) self->Restart();
    });
}

}  // namespace martial
