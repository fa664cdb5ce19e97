#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Sprite.h"
#include "games/martial/screens/MAR_UIButton.h"

namespace engine::ui {
class RectTransform;
}

namespace martial {

// A round player picture with its name under it, shortened with an ellipsis to fit.
class MAR_UIPlayerIcon : public MAR_UIButton {
 public:
  static constexpr const char* TemplateName = "MAR_UIPlayerIcon";
  static constexpr const char* EllipsisChar = "…";
  static constexpr float EllipsisRoom = 12;
  static constexpr int StyleDefault = 0;
  static constexpr int StyleSelected = 1;
  static constexpr int StyleDeactive = 2;
  using ClickCallback = std::function<void(MAR_UIPlayerIcon*)>;

  int actorNumber() const { return _actorNumber; }
  void SetActorNumber(int actor);
  int32_t kestronaUserId() const { return _kestronaUserId; }
  void SetKestronaUserId(int32_t userId);
  void OverrideIcon(const engine::render::SpritePtr& sprite);
  // Shows `name` (a peer's text: escaped so that it cannot restyle the label) and fits it.
  void SetName(const std::string& name);
  void EllipsisName();
  int Style() const { return _style; }
  void SetStyle(int style);
  void Refresh();
  void SetNameActive(bool on);
  void SetNameWidth(float width);
  void SetClickCallback(ClickCallback callback);

  // The picture's size that covers a mask: k = H / h for a landscape picture, else W / w.
  static engine::Vec2 CoverSize(engine::Vec2 picture, engine::Vec2 mask);
  // Shows sprite on picture, sized to cover mask (100 x 100 without one); nothing for none.
  static void ShowCovering(engine::ui::Image* picture, const engine::ui::RectTransform* mask,
                           const engine::render::SpritePtr& sprite);

  static engine::GameObject* Build(engine::GameObject* parent);

  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::ui::RectTransform> iconMask;
  engine::Ref<engine::ui::Text> nameLabel;
  engine::Ref<engine::ui::Image> background;
  std::vector<engine::Color> styleColorList;
  bool isNameOverflow = false;

 protected:
  // Icons pop on a press but never flash their colour.
  void Awake() override { defaultColor = {0, 0, 0, 0}; }

 private:
  int _actorNumber = 0;
  int32_t _kestronaUserId = 0;
  int _style = StyleDefault;
};

}  // namespace martial
