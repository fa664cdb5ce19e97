/*
 * Holds the small builders from which view trees are put together. Rect creates and places an
 * object; Fill, Label and ButtonWithCaption start from it and add what they need. Picture and
 * Animated work on an object that already exists. Translate turns a text key into the text to show
 * and falls back to the key itself.
 */
#include "games/buzzer_quiz/views/BQViewBuilder.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/anim/UIAnimation.h"
#include "ui/anim/UIAnimationControllers.h"
#include "ui/text/TranslationManager.h"

namespace buzzer_quiz::views {

// The size is relative to the anchors. With both anchors at one point it is the real size; with
// stretched anchors it is added to the span between them, so {0, 160} across the parent's width
// means full width and a height of 160.
engine::GameObject* Rect(const std::string& name, engine::GameObject* parent,
                         engine::Vec2 anchorMin, engine::Vec2 anchorMax, engine::Vec2 position,
                         engine::Vec2 size) {
  auto* go = engine::GameObject::Create(name, parent);
  auto* rt = engine::ui::RectTransform::Ensure(go);
  rt->SetAnchors(anchorMin, anchorMax);
  // The position therefore refers to the object's centre; a caller that aligns by an edge has to
  // change the pivot itself.
  rt->SetPivot({0.5f, 0.5f});
  rt->SetAnchoredPosition(position);
  rt->SetSizeDelta(size);
  return go;
}

engine::GameObject* Fill(const std::string& name, engine::GameObject* parent) {
  // Anchors in the parent's corners and no extra size make the object follow the parent when it is
  // resized.
  return Rect(name, parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
}

engine::ui::Image* Picture(engine::GameObject* object, engine::Color color) {
  auto* image = object->AddComponent<engine::ui::Image>();
  image->SetColor(color);
  return image;
}

engine::ui::Text* Label(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                        engine::Vec2 size, const std::string& text, float fontSize,
                        engine::Color color) {
  auto* go = Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
  auto* label = go->AddComponent<engine::ui::Text>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  label->SetColor(color);
  label->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  // Labels take no pointer hits, so a caption does not catch the press meant for the button below
  // it.
  label->raycastTarget = false;
  return label;
}

// The controller is attached first, so it is already on the object when the UIAnimation is added.
UIAnimation* Animated(engine::GameObject* object, bool pop) {
  using common::animation::UIAnimationControllers;
  using common::animation::UIAnimationLook;
  UIAnimationControllers::Attach(
      object, UIAnimationControllers::ShowHide(pop ? UIAnimationLook::Pop : UIAnimationLook::Fade));
  return object->AddComponent<UIAnimation>();
}

engine::ui::Button* ButtonWithCaption(const std::string& name, engine::GameObject* parent,
                                      engine::Vec2 position, engine::Vec2 size,
                                      const std::string& caption, engine::Color color,
                                      float fontSize) {
  auto* go = Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
  Picture(go, color);
  auto* button = go->AddComponent<engine::ui::Button>();
  // The caption gets the button's own size, so it is centred on it. Its colour is white, whatever
  // the button's colour.
  Label("Caption", go, {0, 0}, size, caption, fontSize, palette::White);
  return button;
}

}  // namespace buzzer_quiz::views

namespace buzzer_quiz::views {

// Without a translation manager the key is returned, so a tree can still be built and shows its
// keys.
std::string Translate(const std::string& key) {
  auto* translations = common::TranslationManager::Instance();
  return translations ? translations->GetTranslation(key) : key;
}

// In the fallback the arguments are dropped and the bare key is returned.
std::string Translate(const std::string& key, const std::vector<std::string>& args) {
  auto* translations = common::TranslationManager::Instance();
  return translations ? translations->GetTranslation(key, args) : key;
}

}  // namespace buzzer_quiz::views
