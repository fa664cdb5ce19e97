/*
 * Builds and animates two paging widgets that share no state. The arrows need Init after Build and
 * before the first Show or Hide, since those play and pause the sequence that Init creates. The
 * dots are rebuilt by Reset whenever the page count changes, and Select then sets which one stands
 * out. Showing and hiding the dots fades their common CanvasGroup, so the alpha that Select gave
 * each dot is kept.
 */
#include "games/martial/screens/MAR_UIPaging.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITween.h"
#include "games/martial/screens/MAR_ScreenArt.h"
#include "games/martial/screens/MAR_UIBase.h"
#include "games/martial/screens/MAR_UIButton.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace martial {

namespace {
using engine::Ease;
using engine::Tween;
using engine::ui::RectTransform;
using engine::ui::UITween;
constexpr float kNudge = 5;
constexpr float kFaint = 0.2f;
}  // namespace

void MAR_UIArrow::Init() {
  auto* left = RectTransform::Of(leftButton->gameObject());
  auto* right = RectTransform::Of(rightButton->gameObject());
  // The resting places are read once, so the buttons must already be in their final positions. At
  // a width of 600 they rest at -240 and 240 and nudge to -245 and 245.
  const float leftX = left->anchoredPosition().x, rightX = right->anchoredPosition().x;
  seq = engine::Sequence::Create();
  // Join runs both nudges together, 0.2 s out and 0.2 s back.
  seq.Append(UITween::AnchorPosX(left, leftX - kNudge, 0.2f).SetEase(Ease::InQuad))
      .Join(UITween::AnchorPosX(right, rightX + kNudge, 0.2f).SetEase(Ease::InQuad))
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetTarget(engine::Ref<engine::Object>(gameObject()))
      .SetAutoKill(false);
  // Waits for Show. With auto-kill off, the same sequence can be paused and played again for as
  // long as the arrows are used.
  seq.Pause();
}

void MAR_UIArrow::Show(std::function<void()> action, float duration) {
  gameObject()->SetActive(true);
  engine::Ref<MAR_UIArrow> self(this);
  // The left button's completion stands for both, since both take the same duration. Presses are
  // enabled only then, and the caller's action runs even if the arrows are gone by that time.
  leftButton->Show(
      [self, action = std::move(action)] {
        if (self) {
          self->leftButton->button->SetEnabled(true);
          self->rightButton->button->SetEnabled(true);
        }
        Run(action);
      },
      duration);
  rightButton->Show(nullptr, duration);
  seq.Play();
}

// Blocks presses at once, before the fade, so a page can't be turned while the arrows disappear.
// The nudge pauses where it is and goes on from there at the next Show.
void MAR_UIArrow::Hide(std::function<void()> action, float duration) {
  leftButton->button->SetEnabled(false);
  rightButton->button->SetEnabled(false);
  seq.Pause();
  engine::Ref<MAR_UIArrow> self(this);
  leftButton->Hide(
      [self, action = std::move(action)] {
        // Waits for the fade to end, as deactivating the object earlier would cut it short.
        if (self) self->gameObject()->SetActive(false);
        Run(action);
      },
      duration);
  rightButton->Hide(nullptr, duration);
}

void MAR_UIArrow::SetLeftActive(bool on) { leftButton->gameObject()->SetActive(on); }
void MAR_UIArrow::SetRightActive(bool on) { rightButton->gameObject()->SetActive(on); }
void MAR_UIArrow::AddLeftEventListener(std::function<void()> action) {
  leftButton->AddEventListener(std::move(action));
}
void MAR_UIArrow::AddRightEventListener(std::function<void()> action) {
  rightButton->AddEventListener(std::move(action));
}

// Places each 110-unit button with its centre 60 units inside its edge, which leaves a 5-unit
// margin. Init is left to the caller.
MAR_UIArrow* MAR_UIArrow::Build(engine::GameObject* parent, engine::Vec2 pos, float width) {
  namespace kit = common::kit;
  const auto& theme = common::Theme::Current();
  engine::GameObject* root = kit::Node(parent, "MAR_UIArrow", pos, {width, 120});
  auto* arrow = root->AddComponent<MAR_UIArrow>();
  arrow->leftButton =
      MAR_UIButton::Build(root, "LeftButton", "◀", theme.accent, {-width / 2 + 60, 0}, {110, 110}, 52);
  arrow->rightButton =
      MAR_UIButton::Build(root, "RightButton", "▶", theme.accent, {width / 2 - 60, 0}, {110, 110}, 52);
  return arrow;
}

void MAR_UIDots::Reset(int num) {
  for (auto& dot : dotList)
    if (dot) engine::Destroy(dot->gameObject());
  dotList.clear();
  dotPrefab->SetActive(true);
  // A count of zero or less leaves no dots. New dots are fully opaque, so a Select has to follow
  // to make the others faint.
  for (int i = 0; i < num; ++i) {
    engine::GameObject* dot = common::kit::Node(gameObject(), "Dot", {0, 0}, {28, 28});
    auto* picture = common::kit::Panel(dot, engine::Color::White());
    picture->SetSprite(MAR_ScreenArt::Disc());
    dotList.push_back(picture);
  }
  dotPrefab->SetActive(false);
}

// An index outside the list makes every dot faint.
void MAR_UIDots::Select(int idx, float duration) {
  for (size_t i = 0; i < dotList.size(); ++i) {
    engine::ui::Image* dot = dotList[i].Get();
    if (!dot) continue;
    // The fade runs on the image and the scale on its game object, so a quick second Select has to
    // stop both.
    Tween::KillTweensOf(dot);
    Tween::KillTweensOf(dot->gameObject());
    const bool selected = static_cast<int>(i) == idx;
    if (duration > 0) {
      UITween::Fade(dot, selected ? 1.0f : kFaint, duration);
      // The selected dot gives a short kick, while the others return to scale 1 in case their own
      // kick was cut off.
      if (selected)
        Tween::PunchScale(dot->gameObject(), {0.2f, 0.2f, 0}, duration, 1, 1);
      else
        Tween::Scale(dot->gameObject(), 1.0f, duration);
    } else {
      dot->SetColor(dot->color().WithAlpha(selected ? 1.0f : kFaint));
    }
  }
}

void MAR_UIDots::Show(float duration) {
  gameObject()->SetActive(true);
  // A Hide fade still running would go on pulling the alpha down.
  Tween::KillTweensOf(group.Get());
  if (duration > 0)
    UITween::Fade(group.Get(), 1, duration);
  else
    group->alpha = 1;
}

// Changes only the alpha and leaves the object active, unlike the arrows' Hide.
void MAR_UIDots::Hide(float duration) {
  Tween::KillTweensOf(group.Get());
  if (duration > 0)
    UITween::Fade(group.Get(), 0, duration);
  else
    group->alpha = 0;
}

MAR_UIDots* MAR_UIDots::Build(engine::GameObject* parent, engine::Vec2 pos) {
  namespace kit = common::kit;
  engine::GameObject* root = kit::Node(parent, "MAR_UIDots", pos, {600, 40});
  auto* dots = root->AddComponent<MAR_UIDots>();
  dots->group = root->AddComponent<engine::ui::CanvasGroup>();
  auto* row = root->AddComponent<engine::ui::HorizontalLayoutGroup>();
  row->spacing = 16;
  // With expanding and size control off, the layout places the dots but keeps their 28 x 28 size.
  // Five dots take 5 * 28 + 4 * 16 = 204 of the 600 units.
  row->childForceExpandWidth = false;
  row->childForceExpandHeight = false;
  row->childControlWidth = false;
  row->childControlHeight = false;
  row->childAlignment = engine::ui::TextAnchor::MiddleCenter;
  engine::GameObject* prefab = kit::Node(root, "DotPrefab", {0, 0}, {28, 28});
  kit::Panel(prefab, engine::Color::White())->SetSprite(MAR_ScreenArt::Disc());
  prefab->SetActive(false);
  dots->dotPrefab = prefab;
  return dots;
}

}  // namespace martial
