/*
 * Animates a banner that opens by height and then brings in its text. Init has to come first,
 * since it stores the open height and puts the banner into its closed state; a Reset sets the
 * text, and Show and Hide move between the two states. Both take a zero duration to mean an
 * immediate jump, and both report through the action they are given.
 */
#include "games/martial/screens/MAR_UIRule.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"
#include "games/martial/core/MAR_GameControllerConstants.h"
#include "games/martial/core/MAR_TableData.h"
#include "games/martial/screens/MAR_UIBase.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace martial {

namespace {
using C = MAR_GameControllerConstants;
using engine::Ease;
using engine::ui::RectTransform;
using engine::ui::UITween;
}  // namespace

// The empty default lets Reset show a blank banner for a rule type that has no text.
std::string MAR_UIRule::RuleKey(int ruleType) {
  switch (ruleType) {
    case C::RuleTypeTutorial:
      return "martial_ruleTypeTutorial";
    case C::RuleTypeGetStars:
      return "martial_ruleTypeGetStars";
    case C::RuleTypeGetStarL:
      return "martial_ruleTypeGetStarL";
    case C::RuleTypeSurvival:
      return "martial_ruleTypeSurvival";
    case C::RuleTypeClimbDown:
      return "martial_ruleTypeClimbDown";
    default:
      return "";
  }
}

// Until this runs _sizeY is 0 and Show would open the banner to no height. The immediate Hide also
// makes the label transparent, moves it to its starting offset and deactivates the object.
void MAR_UIRule::Init(float sizeY, float fontSize) {
  _sizeY = sizeY;
  label->SetFontSize(fontSize);
  Hide(nullptr, 0);
}

void MAR_UIRule::Reset(const MAR_RuleData& ruleData) {
  std::string key = RuleKey(ruleData.type);
  // An empty key goes straight to the label, so Translate is never asked for a key that does not
  // exist.
  label->SetText(key.empty() ? key : common::kit::Translate(key));
}

void MAR_UIRule::Reset(const std::string& str) { label->SetText(str); }

void MAR_UIRule::Show(std::function<void()> action, float duration) {
  gameObject()->SetActive(true);
  auto* panel = RectTransform::Of(gameObject());
  auto* text = RectTransform::Of(label->gameObject());
  engine::Tween::KillTweensOf(panel);
  engine::Tween::KillTweensOf(text);
  engine::Tween::KillTweensOf(label.Get());
  if (duration > 0) {
    // Only the height is animated; the current width is passed through because the tween sets both
    // dimensions.
    const float width = panel->sizeDelta().x;
    // The panel opens first, then the text slides and fades in together, so the whole takes twice
    // the duration: 0.3 gives 0.6 seconds.
    engine::Sequence::Create()
        .Append(UITween::SizeDelta(panel, {width, _sizeY}, duration).SetEase(Ease::OutBack))
        .Append(UITween::AnchorPosX(text, 0, duration).SetEase(Ease::OutQuad))
        .Join(UITween::Fade(label.Get(), 1, duration).SetEase(Ease::OutQuad))
        .SetTarget(engine::Ref<engine::Object>(gameObject()))
        .OnComplete([action = std::move(action)] { Run(action); });
    return;
  }
  // Sets the same end state as the sequence, and the action runs before Show returns.
  text->SetAnchoredPosition({0, 0});
  label->SetColor(label->color().WithAlpha(1));
  panel->SetSizeDelta({panel->sizeDelta().x, _sizeY});
  Run(action);
}

// Plays the opening backwards, except that the text leaves on the side opposite to where it came
// in.
void MAR_UIRule::Hide(std::function<void()> action, float duration) {
  auto* panel = RectTransform::Of(gameObject());
  auto* text = RectTransform::Of(label->gameObject());
  engine::Tween::KillTweensOf(panel);
  engine::Tween::KillTweensOf(text);
  engine::Tween::KillTweensOf(label.Get());
  engine::Ref<MAR_UIRule> self(this);
  // Shared by both paths. It moves the text from -200 back to +200, so that the next Show slides
  // it in from the right again, and runs the action even if the banner is gone.
  auto finish = [self, action = std::move(action)] {
    if (self) {
      RectTransform::Of(self->label->gameObject())->SetAnchoredPosition({LabelOffsetX, 0});
      self->gameObject()->SetActive(false);
    }
    Run(action);
  };
  if (duration > 0) {
    const float width = panel->sizeDelta().x;
    engine::Sequence::Create()
        .Append(UITween::AnchorPosX(text, -LabelOffsetX, duration).SetEase(Ease::InQuad))
        .Join(UITween::Fade(label.Get(), 0, duration).SetEase(Ease::InQuad))
        .Append(UITween::SizeDelta(panel, {width, 0}, duration).SetEase(Ease::OutQuad))
        .SetTarget(engine::Ref<engine::Object>(gameObject()))
        .OnComplete(std::move(finish));
    return;
  }
  label->SetColor(label->color().WithAlpha(0));
  panel->SetSizeDelta({panel->sizeDelta().x, 0});
  finish();
}

// The height of 0 is the closed state, but the object is still active and its label opaque; the
// caller's Init completes the closing. The label is 40 narrower than the panel, so a width of 600
// leaves 560 for text.
MAR_UIRule* MAR_UIRule::Build(engine::GameObject* parent, engine::Vec2 pos, float width) {
  namespace kit = common::kit;
  engine::GameObject* root = kit::Node(parent, "MAR_UIRule", pos, {width, 0});
  kit::Panel(root, {0.08f, 0.09f, 0.16f, 0.85f});
  auto* rule = root->AddComponent<MAR_UIRule>();
  rule->label = kit::Label("Label", root, {LabelOffsetX, 0}, {width - 40, 100}, "", 30,
                           engine::Color::White());
  return rule;
}

}  // namespace martial
