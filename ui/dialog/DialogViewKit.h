#pragma once
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/content/FontAssetType.h"

namespace common::ui::dialog {

// Shapes, texts and buttons of the dialog views, sized for the 1080 x 1920 reference layout.
class DialogViewKit {
 public:
  static engine::Color Rgb(uint32_t rgb, float alpha = 1);

  // A full-screen canvas drawn above the scene's own at `sortingOrder`, scaled to the reference
  // layout and expanded to the screen.
  static engine::GameObject* OverlayCanvas(const std::string& name, engine::GameObject* parent,
                                           int sortingOrder);
  // An empty rectangle stretched over its parent.
  static engine::GameObject* Stretch(const std::string& name, engine::GameObject* parent);
  // A rectangle of `size` centred on the parent's centre, moved by `offset`.
  static engine::GameObject* Box(const std::string& name, engine::GameObject* parent,
                                 engine::Vec2 size, engine::Vec2 offset = {0, 0});
  static engine::ui::Image* Fill(engine::GameObject* object, engine::Color color);
  // A centred, wrapped label.
  static engine::ui::Text* Label(const std::string& name, engine::GameObject* parent,
                                 engine::Vec2 size, engine::Vec2 offset, float fontSize,
                                 engine::Color color, bool bold = false);
  // A coloured button with a centred caption; the caption label is the button's child "Text".
  static engine::ui::Button* MakeButton(const std::string& name, engine::GameObject* parent,
                                        engine::Vec2 size, engine::Vec2 offset, engine::Color color,
                                        std::function<void()> onClick);
  static engine::ui::Text* Caption(engine::ui::Button* button);
  // Lets a label follow the font registry (`ja` in Japanese, `other` otherwise).
  static void UseFontAsset(engine::ui::Text* label, FontAssetType ja,
                           FontAssetType other = FontAssetType::None);
};

}  // namespace common::ui::dialog
