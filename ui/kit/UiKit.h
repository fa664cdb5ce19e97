#pragma once
// The one builder kit for screens drawn in code from shapes, colours (ui/kit/Theme.h) and text
// at the reference resolution (Constants::ReferenceResolution): every game's views and the
// developer tools build with it.
//
//   namespace kit = common::kit;
//   const common::Theme& theme = common::Theme::Current();
//   engine::GameObject* card = kit::Node(root, "Card", {0, 200}, {900, 400});
//   kit::Panel(card, theme.surface);
//   kit::LabelAt(card, "Title", kit::Translate("my_game_title"), 56, theme.ink, {0, 120}, {860,
//   80}); auto* start = kit::MakeButton(card, "Start", "Start", theme.accent, {0, -120}, {500,
//   120});
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"

class UIAnimation;

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace common::kit {

// Placement.
engine::ui::RectTransform* Place(engine::GameObject* go, engine::Vec2 anchorMin,
                                 engine::Vec2 anchorMax, engine::Vec2 pivot, engine::Vec2 pos,
                                 engine::Vec2 size);
// Fills the parent, inset by `inset` on every side.
engine::ui::RectTransform* Stretch(engine::GameObject* go, float inset = 0);
// A centre-anchored rectangle of `size` at `pos` from the parent's centre.
engine::ui::RectTransform* Centered(engine::GameObject* go, engine::Vec2 pos, engine::Vec2 size);
// A child object with a centred rectangle.
engine::GameObject* Node(engine::GameObject* parent, const std::string& name, engine::Vec2 pos,
                         engine::Vec2 size);
// A child rectangle anchored at (anchorMin, anchorMax), centred pivot.
engine::GameObject* Rect(const std::string& name, engine::GameObject* parent,
                         engine::Vec2 anchorMin, engine::Vec2 anchorMax, engine::Vec2 position,
                         engine::Vec2 size);
// A child rectangle that fills its parent.
engine::GameObject* Fill(const std::string& name, engine::GameObject* parent);

// Shapes.
// A flat-coloured image on `go`; `raycastTarget` says whether it takes touches.
engine::ui::Image* Panel(engine::GameObject* go, engine::Color color, bool raycastTarget = false);
// An image that takes touches (a backdrop that swallows them, a tappable row).
engine::ui::Image* Picture(engine::GameObject* object, engine::Color color);
// A child panel with a centred rectangle.
engine::ui::Image* Box(engine::GameObject* parent, const std::string& name, engine::Vec2 pos,
                       engine::Vec2 size, engine::Color color);
// A horizontal bar filled from the left; returns the fill image (fillAmount is the value).
engine::ui::Image* Bar(engine::GameObject* parent, const std::string& name, engine::Vec2 pos,
                       engine::Vec2 size, engine::Color back, engine::Color fill);

// Text.
// A centred label in a child that fills `parent`, inset by `inset`; it never takes touches.
engine::ui::Text* Label(engine::GameObject* parent, const std::string& text, float size,
                        engine::Color color, float inset = 4);
// A centred label in its own centred rectangle.
engine::ui::Text* LabelAt(engine::GameObject* parent, const std::string& name,
                          const std::string& text, float size, engine::Color color,
                          engine::Vec2 pos, engine::Vec2 rectSize);
// The same, named first, on the rectangle itself.
engine::ui::Text* Label(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                        engine::Vec2 size, const std::string& text, float fontSize,
                        engine::Color color);
// The key's text in the display language; the key itself while no translation manager runs.
std::string Translate(const std::string& key);
std::string Translate(const std::string& key, const std::vector<std::string>& args);

// Buttons.
// Makes `go` a coloured button with a centred label in the theme's colour on accents.
engine::ui::Button* AddButton(engine::GameObject* go, const std::string& label, engine::Color color,
                              float fontSize, float labelInset);
// A coloured button with a centred label, in a centred rectangle under `parent`.
engine::ui::Button* MakeButton(engine::GameObject* parent, const std::string& name,
                               const std::string& label, engine::Color color, engine::Vec2 pos,
                               engine::Vec2 size, float fontSize = 44);
// A coloured button with a centred caption (the caption a rectangle of its own).
engine::ui::Button* ButtonWithCaption(const std::string& name, engine::GameObject* parent,
                                      engine::Vec2 position, engine::Vec2 size,
                                      const std::string& caption, engine::Color color,
                                      float fontSize = 44);

// A screen-space canvas under `parent`, scaled to the reference resolution.
engine::GameObject* MakeCanvas(engine::GameObject* parent, const std::string& name,
                               int sortingOrder);
// The object's show and hide animation: the kit's shared clips (a pop, or a fade for backdrops).
UIAnimation* Animated(engine::GameObject* object, bool pop = true);
// A view's show or hide: the backdrop's and the panel's animations together (either may be
// none); `onComplete` when the panel's has finished, at once without a panel.
void PlayOpen(UIAnimation* backdrop, UIAnimation* panel, std::function<void()> onComplete);
void PlayClose(UIAnimation* backdrop, UIAnimation* panel, std::function<void()> onComplete);

// Lists.
// A masked viewport in a centred rectangle with a top-down list of rows inside; returns the
// list's content, the parent of the rows (each row sets its own preferred height).
engine::GameObject* ListView(const std::string& name, engine::GameObject* parent,
                             engine::Vec2 position, engine::Vec2 size, float spacing);

}  // namespace common::kit
