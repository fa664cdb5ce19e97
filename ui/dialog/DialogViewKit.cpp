/*
 * Assembles the basic pieces of the dialog views: canvases, rectangles, filled images, labels and
 * buttons. Stretch and Box create and place the objects, Label and MakeButton build on Box, and
 * Fill adds the colour. The returned objects and components belong to the object tree, and callers
 * go on configuring them.
 */
#include "ui/dialog/DialogViewKit.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "ui/text/AdjustTMPAssets.h"
#include "ui/widgets/ShapeUi.h"

namespace common::ui::dialog {

engine::Color DialogViewKit::Rgb(uint32_t rgb, float alpha) {
  // The casts keep the low byte of each shift: 0xFF7A2F gives 0xFF, 0x7A and 0x2F. Alpha comes
  // from its own argument, and bits above the lower 24 are ignored.
  engine::Color c = engine::Color::FromRGBA8(
      static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb));
  c.a = alpha;
  return c;
}

engine::GameObject* DialogViewKit::OverlayCanvas(const std::string& name,
                                                 engine::GameObject* parent, int sortingOrder) {
  auto* root = shapes::MakeCanvas(parent, name, sortingOrder);
  // Canvas and scaler are used without a check, so MakeCanvas has to put both on the root.
  root->GetComponent<engine::ui::Canvas>()->overrideSorting = true;
  root->GetComponent<engine::ui::CanvasScaler>()->screenMatchMode =
      engine::ui::CanvasScaler::ScreenMatchMode::Expand;
  return root;
}

engine::GameObject* DialogViewKit::Stretch(const std::string& name, engine::GameObject* parent) {
  auto* go = engine::GameObject::Create(name, parent);
  auto* rt = engine::ui::RectTransform::Ensure(go);
  rt->SetAnchors({0, 0}, {1, 1});
  // With the anchors on the parent's corners, a size delta of zero means exactly the parent's
  // size, also after the parent changes.
  rt->SetSizeDelta({0, 0});
  rt->SetAnchoredPosition({0, 0});
  return go;
}

engine::GameObject* DialogViewKit::Box(const std::string& name, engine::GameObject* parent,
                                       engine::Vec2 size, engine::Vec2 offset) {
  auto* go = engine::GameObject::Create(name, parent);
  auto* rt = engine::ui::RectTransform::Ensure(go);
  rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  // Both anchors meet at the centre, so the size delta is the full size, whatever the parent
  // measures.
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(offset);
  return go;
}

engine::ui::Image* DialogViewKit::Fill(engine::GameObject* object, engine::Color color) {
  auto* image = object->AddComponent<engine::ui::Image>();
  image->SetColor(color);
  return image;
}

engine::ui::Text* DialogViewKit::Label(const std::string& name, engine::GameObject* parent,
                                       engine::Vec2 size, engine::Vec2 offset, float fontSize,
                                       engine::Color color, bool bold) {
  auto* text = Box(name, parent, size, offset)->AddComponent<engine::ui::Text>();
  text->SetFontSize(fontSize);
  text->SetColor(color);
  text->SetBold(bold);
  text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  text->SetEnableWordWrapping(true);
  // Keeps a caption that covers its button from taking the presses meant for the button.
  text->raycastTarget = false;
  return text;
}

engine::ui::Button* DialogViewKit::MakeButton(const std::string& name, engine::GameObject* parent,
                                              engine::Vec2 size, engine::Vec2 offset,
                                              engine::Color color, std::function<void()> onClick) {
  auto* go = Box(name, parent, size, offset);
  auto* image = Fill(go, color);
  auto* button = go->AddComponent<engine::ui::Button>();
  button->targetGraphic = image;
  // The event lives on the button and the handler checks its own targets, so it may stay.
  button->onClick.Connect(std::move(onClick)).Release();
  // The child has to be named Text: Caption finds it by that name and returns null otherwise, and
  // the dialog builders use the result unchecked.
  Label("Text", go, size, {0, 0}, 44, engine::Color::White(), true);
  return button;
}

engine::ui::Text* DialogViewKit::Caption(engine::ui::Button* button) {
  auto* child = button->gameObject()->Find("Text");
  return child ? child->GetComponent<engine::ui::Text>() : nullptr;
}

void DialogViewKit::UseFontAsset(engine::ui::Text* label, FontAssetType ja, FontAssetType other) {
  auto* adjust = label->gameObject()->AddComponent<AdjustTMPAssets>();
  adjust->_tmp = label;
  adjust->_fontAssetType = ja;
  adjust->_fontAssetTypeEng = other;
}

}  // namespace common::ui::dialog
