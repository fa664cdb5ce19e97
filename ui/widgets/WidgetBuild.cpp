/*
 * Creates child objects with rectangles and puts graphics on them. Node and Stretch make the
 * object, then AddImage or AddText adds an image or label that ignores touches until the caller
 * turns its raycasts on.
 */
#include "ui/widgets/WidgetBuild.h"

namespace common::build {

engine::GameObject* Node(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                         engine::Vec2 size) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  engine::ui::RectTransform* rt = engine::ui::RectTransform::Ensure(go);
  // Coinciding anchors make the size delta the full size and the position an offset from the
  // parent's centre.
  rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  return go;
}

engine::GameObject* Stretch(const std::string& name, engine::GameObject* parent, float inset) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  engine::ui::RectTransform* rt = engine::ui::RectTransform::Ensure(go);
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetAnchoredPosition({0, 0});
  // The size delta is added to the parent's size: an inset of 4 in an 840 x 40 parent gives -8,
  // hence 832 x 32.
  rt->SetSizeDelta({-2 * inset, -2 * inset});
  return go;
}

engine::ui::Image* AddImage(engine::GameObject* object, engine::Color color,
                            engine::render::SpritePtr sprite) {
  auto* image = object->AddComponent<engine::ui::Image>();
  image->SetColor(color);
  if (sprite) {
    // The border is read first because the move gives `sprite` away.
    bool sliced = sprite->HasBorder();
    image->SetSprite(std::move(sprite));
    if (sliced) image->SetType(engine::ui::Image::Type::Sliced);
  }
  image->raycastTarget = false;
  return image;
}

engine::ui::Text* AddText(engine::GameObject* object, const std::string& text, float fontSize,
                          engine::Color color, const std::string& font) {
  auto* label = object->AddComponent<engine::ui::Text>();
  label->SetFont(font);
  label->SetFontSize(fontSize);
  label->SetColor(color);
  label->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  label->SetEnableWordWrapping(false);
  label->SetText(text);
  label->raycastTarget = false;
  return label;
}

}  // namespace common::build
