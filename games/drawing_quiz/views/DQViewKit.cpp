/*
 * Builds the small widgets shared by the game's views: a timer bar, toggles, a heading band, a
 * cover and the points text. Each builder attaches its objects to the given parent, takes its
 * colours from the current theme, except for the cover's fixed grey, and returns what the caller
 * needs to drive the widget later.
 */
#include "games/drawing_quiz/views/DQViewKit.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"
#include "ui/widgets/UITimerSlider.h"
#include "ui/widgets/WidgetTemplates.h"

namespace drawing_quiz::viewkit {

// Only builds the parts: the slider stays unfilled and the seconds empty until the caller's own
// timer writes to the returned pointers.
TimerBar MakeTimerBar(engine::GameObject* parent, const std::string& name, engine::Vec2 pos) {
  namespace kit = common::kit;
  const auto& theme = common::Theme::Current();
  TimerBar bar;
  bar.root = kit::Node(parent, name, pos, {1000, 90});
  engine::GameObject* slider = common::WidgetTemplates::BuildUITimerSlider(bar.root);
  engine::ui::RectTransform::Of(slider)->SetAnchoredPosition({-60, 0});
  bar.slider = slider->GetComponent<common::ui::UITimerSlider>();
  auto* badge = kit::Node(bar.root, "Seconds", {450, 0}, {90, 90});
  kit::Panel(badge, theme.primary);
  bar.seconds = kit::Label(badge, "", 46, theme.onAccent);
  return bar;
}

engine::ui::Toggle* MakeToggle(engine::GameObject* parent, const std::string& name,
                               const std::string& label, engine::Vec2 pos, engine::Vec2 size,
                               engine::ui::ToggleGroup* group) {
  namespace kit = common::kit;
  const auto& theme = common::Theme::Current();
  auto* go = kit::Node(parent, name, pos, size);
  engine::ui::Image* back = kit::Panel(go, theme.field, true);
  auto* on = kit::Fill("On", go);
  engine::ui::Image* fill = kit::Panel(on, theme.accent);
  kit::Label(go, label, 46, theme.ink);
  auto* toggle = go->AddComponent<engine::ui::Toggle>();
  toggle->targetGraphic = back;
  // The fill is the graphic that follows the on state, while the back stays visible; without a
  // transition it switches at once.
  toggle->graphic = fill;
  toggle->toggleTransition = engine::ui::Toggle::ToggleTransition::None;
  // The toggle is put off silently before it joins the group, so building it neither notifies
  // anyone nor disturbs a choice there. The group may be null for a toggle that stands alone.
  toggle->SetIsOnWithoutNotify(false);
  if (group) toggle->SetGroup(group);
  return toggle;
}

engine::ui::Text* Heading(engine::GameObject* parent, const std::string& text, float y) {
  namespace kit = common::kit;
  const auto& theme = common::Theme::Current();
  auto* band = kit::Node(parent, "Heading", {0, y}, {1080, 150});
  kit::Panel(band, theme.primary);
  return kit::Label(band, text, 64, theme.onAccent);
}

// The grey has an alpha of 0.6, so what lies behind still shows through. A cover built hidden
// stays so until the caller activates it.
engine::GameObject* Cover(engine::GameObject* parent, const std::string& name, bool hidden) {
  auto* cover = common::kit::Fill(name, parent);
  common::kit::Panel(cover, engine::Color{0.3f, 0.3f, 0.3f, 0.6f}, true);
  if (hidden) cover->SetActive(false);
  return cover;
}

std::string PointsText(int score) {
  // Only exactly 1 takes the singular text; 0, 2 and negative scores use the plural.
  return std::to_string(score) + " " +
         common::kit::Translate(score == 1 ? "drawingquiz_point_one" : "drawingquiz_point");
}

}  // namespace drawing_quiz::viewkit
