/*
 * Declares a list row that is built once by Build and then filled by Init, which must run before a
 * click can report anything.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace zorbek {

// One offered theme: dimmed and dead once used; clickable only for the player on turn.
class ZBKThemeSelectCellView : public engine::Behaviour {
 public:
  // About 0.502, half transparent, for the text and base image of a used theme.
  static constexpr float DisabledAlpha = 128.f / 255.f;

  engine::Ref<engine::ui::Text> _themeText;
  engine::Ref<engine::ui::Image> _baseImage;
  engine::Ref<engine::ui::Image> _enableIconImage;
  engine::Ref<engine::ui::Image> _disableIconImage;
  engine::Ref<engine::ui::Button> _button;
  // Called with _themeID on a click; when empty, the click does nothing.
  std::function<void(int32_t)> _onSelect;

  int32_t ThemeID() const { return _themeID; }
  // isDisable wins over isCurrentOrderUser: a used theme stays unclickable for the player on turn
  // too.
  void Init(int32_t themeID, const std::string& themeText, bool isDisable, bool isCurrentOrderUser,
            std::function<void(int32_t)> onSelect);
  void SetDisable();
  void SetEnable(bool isCurrentOrderUser);
  void OnSelect();

  static engine::GameObject* Build(engine::GameObject* parent);

 private:
  void SetAlpha(float alpha);
  int32_t _themeID = 0;
  engine::Connection _clickConnection;
};

}  // namespace zorbek
