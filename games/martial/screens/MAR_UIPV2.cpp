/*
 * Keeps a label and a background in time with dancing figures. Start begins the scroll and
 * schedules Reset, which sets the figures dancing without end. The first figure's Dance then calls
 * OnBeat once a bar, and on alternate bars OnBeat starts RandomColor, which reschedules itself
 * until the next beat kills it.
 */
#include "games/martial/screens/MAR_UIPV2.h"

#include <array>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITween.h"
#include "games/martial/screens/MAR_UIController.h"
#include "games/martial/screens/MAR_UIMotion.h"
#include "games/martial/screens/MAR_UIPV1.h"
#include "games/martial/screens/MAR_UIPuppet.h"

namespace martial {

namespace {
using engine::Ease;
using engine::Tween;
using engine::ui::RectTransform;
using engine::ui::UITween;
constexpr std::array<uint8_t, 8> kTeams{1, 2, 3, 4, 3, 4, 1, 2};
}  // namespace

void MAR_UIPV2::Start() {
  if (backgroundPattern) {
    auto* rt = RectTransform::Of(backgroundPattern->gameObject());
    rt->SetAnchoredPosition({0, 0});
    // Each restart jumps from (64, 64) back to (0, 0), so the scroll looks seamless only if the
    // pattern repeats over 64 units.
    UITween::AnchorPos(rt, {64, 64}, 2)
        .SetEase(Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetUpdate(true);
  }
  engine::Ref<MAR_UIPV2> self(this);
  Tween::DelayedCall(StartDelay, [self] { if (self) self->Reset(); }, true)
      .SetTarget(engine::Ref<engine::Object>(gameObject()));
}

void MAR_UIPV2::Reset() {
  ResetPromoPlayback(gameObject());
  engine::Ref<MAR_UIPV2> self(this);
  for (size_t i = 0; i < uiPuppetList.size(); ++i) {
    MAR_UIPuppet* figure = uiPuppetList[i].Get();
    if (!figure) continue;
    MAR_UIRoleView role;
    role.team = i < kTeams.size() ? kTeams[i] : 0;
    // Has to come before Dance, which reads the scale once for its hop height: 30 * 0.8 = 24.
    SetScale(figure->gameObject(), 0.8f);
    figure->Reset(role);
    std::function<void()> beat;
    // One figure carries the beat, or OnBeat would run once per figure in each bar.
    if (i == 0)
      beat = [self] {
        if (self) self->OnBeat();
      };
    figure->Dance(beat, -1, DanceDuration);
  }
}

void MAR_UIPV2::OnBeat() {
  // Cycles 1, 2, 3, 4 and back to 1. It starts at 1, so the first beat shows pattern 2.
  backgroundPatternIdx = static_cast<uint8_t>(backgroundPatternIdx % 4 + 1);
  if (MAR_UIController* ui = MAR_UIController::Instance())
    backgroundPattern->SetSprite(ui->GetTeamPatternSprite(backgroundPatternIdx));
  engine::GameObject* label = pvLabel->gameObject();
  Tween::KillTweensOf(label);
  Tween::KillTweensOf(pvLabel.Get());
  // Stops the colour chain of the previous bar, which would otherwise recolour the white label.
  twRandomColor.Kill();
  SetScale(label, 1);
  pvLabel->SetColor(engine::Color::White());
  if (pvLabelSpriteList.empty()) return;
  // Plain bars step through the sprites from index 1, as sprite 0 is kept for the flashing bars.
  // With three sprites the index goes 2, 1, 2.
  if (backgroundPatternIdx == 1 || backgroundPatternIdx == 3) {
    labelIdx = static_cast<uint8_t>(labelIdx + 1);
    if (labelIdx >= pvLabelSpriteList.size()) labelIdx = 1;
    pvLabel->SetSprite(pvLabelSpriteList[labelIdx]);
    return;
  }
  pvLabel->SetSprite(pvLabelSpriteList[0]);
  // Five legs last longer than the four-leg bar, so the label keeps pulsing until the next beat
  // resets its scale.
  Tween::Scale(label, 1.4f, DanceDuration)
      .SetEase(Ease::OutExpo)
      .SetLoops(5, engine::LoopType::Yoyo)
      .SetUpdate(true);
  RandomColor();
}

// Steps through the list in order, two colours per dance leg, and carries its index over from bar
// to bar.
void MAR_UIPV2::RandomColor() {
  if (labelColorList.empty()) return;
  colorIdx = static_cast<uint8_t>(colorIdx + 1);
  if (colorIdx >= labelColorList.size()) colorIdx = 0;
  pvLabel->SetColor(labelColorList[colorIdx]);
  engine::Ref<MAR_UIPV2> self(this);
  twRandomColor = Tween::DelayedCall(DanceDuration / 2, [self] { if (self) self->RandomColor(); }, true)
                      .SetTarget(engine::Ref<engine::Object>(gameObject()));
}

}  // namespace martial
