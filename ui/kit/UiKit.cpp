/*
 * Builds screens from small steps that rest on each other: Place sets a rectangle, Node and Rect
 * create an object and place it, and the shape, text and button builders add components on top.
 * Builders hand back the part a caller will go on to change, such as a bar's fill or a list's
 * content, which is not always the outermost object. The colours come from the caller, except for
 * button text, which is read from the current theme when the button is built. Animated prepares an
 * object for PlayOpen and PlayClose, which run a view's backdrop and panel together.
 */
#include "ui/kit/UiKit.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "frame/data/Constants.h"
#include "ui/anim/UIAnimation.h"
#include "ui/anim/UIAnimationControllers.h"
#include "ui/kit/Theme.h"
#include "ui/text/TranslationManager.h"

using engine::GameObject;
using engine::Vec2;

namespace common::kit {

// The meaning of `size` depends on the anchors. Where they coincide it is the rectangle's own
// size; where they are apart it is added to the span between them, so zero fills that span
// exactly.
engine::ui::RectTransform* Place(GameObject* go, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                                 Vec2 pos, Vec2 size) {
  auto* rt = engine::ui::RectTransform::Ensure(go);
  rt->SetAnchors(anchorMin, anchorMax);
  rt->SetPivot(pivot);
  rt->SetAnchoredPosition(pos);
  rt->SetSizeDelta(size);
  return rt;
}

engine::ui::RectTransform* Stretch(GameObject* go, float inset) {
  // The inset counts twice per axis, once for each side: an inset of 4 gives -8, so a parent 100
  // wide holds a child 92 wide.
  return Place(go, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset});
}

engine::ui::RectTransform* Centered(GameObject* go, Vec2 pos, Vec2 size) {
  return Place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
}

GameObject* Node(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  Centered(go, pos, size);
  return go;
}

// Unlike Node it takes the anchors, so the child can follow its parent's size; `position` is then
// measured from the anchors and not always from the parent's centre.
GameObject* Rect(const std::string& name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax,
                 Vec2 position, Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  Place(go, anchorMin, anchorMax, {0.5f, 0.5f}, position, size);
  return go;
}

GameObject* Fill(const std::string& name, GameObject* parent) {
  return Rect(name, parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
}

engine::ui::Image* Panel(GameObject* go, engine::Color color, bool raycastTarget) {
  // Panel can be used on a bare object because it makes sure of the rectangle first. Picture does
  // not, so its object should be placed beforehand.
  engine::ui::RectTransform::Ensure(go);
  auto* image = go->AddComponent<engine::ui::Image>();
  image->SetColor(color);
  image->raycastTarget = raycastTarget;
  return image;
}

engine::ui::Image* Picture(GameObject* object, engine::Color color) {
  auto* image = object->AddComponent<engine::ui::Image>();
  image->SetColor(color);
  return image;
}

engine::ui::Image* Box(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size,
                       engine::Color color) {
  return Panel(Node(parent, name, pos, size), color);
}

engine::ui::Image* Bar(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size,
                       engine::Color back, engine::Color fill) {
  engine::ui::Image* backImage = Box(parent, name, pos, size, back);
  GameObject* fillGo = GameObject::Create("Fill", backImage->gameObject());
  // The back shows as a border 4 wide around the fill: a bar of 300 by 40 holds a fill of 292 by
  // 32.
  Stretch(fillGo, 4);
  auto* fillImage = Panel(fillGo, fill);
  // The fill amount has an effect only on an image of the Filled type. The bar starts full, and
  // the rectangle itself keeps its size as the value changes.
  fillImage->SetType(engine::ui::Image::Type::Filled);
  fillImage->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
  fillImage->SetFillAmount(1);
  return fillImage;
}

engine::ui::Text* Label(GameObject* parent, const std::string& text, float size,
                        engine::Color color, float inset) {
  GameObject* go = GameObject::Create("Text", parent);
  Stretch(go, inset);
  auto* label = go->AddComponent<engine::ui::Text>();
  label->SetFontSize(size);
  label->SetColor(color);
  label->SetHorizontalAlignment(engine::text::HAlign::Center);
  label->SetVerticalAlignment(engine::text::VAlign::Middle);
  // Text lies over the button or row it labels, so it must let touches through to the image below.
  label->raycastTarget = false;
  label->SetText(text);
  return label;
}

engine::ui::Text* LabelAt(GameObject* parent, const std::string& name, const std::string& text,
                          float size, engine::Color color, Vec2 pos, Vec2 rectSize) {
  // This makes two objects, the named node and a "Text" child that carries the returned label. To
  // hide or move the whole, use the label's parent. The default inset applies too: a rectangle of
  // 860 by 80 leaves 852 by 72 for the text.
  return Label(Node(parent, name, pos, rectSize), text, size, color);
}

engine::ui::Text* Label(const std::string& name, GameObject* parent, Vec2 position, Vec2 size,
                        const std::string& text, float fontSize, engine::Color color) {
  // Here the text component sits on the named object itself, with no inset, so the label's own
  // object is the one to move or hide.
  GameObject* go = Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
  auto* label = go->AddComponent<engine::ui::Text>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  label->SetColor(color);
  label->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  label->raycastTarget = false;
  return label;
}

std::string Translate(const std::string& key) {
  auto* translations = TranslationManager::Instance();
  return translations ? translations->GetTranslation(key) : key;
}

std::string Translate(const std::string& key, const std::vector<std::string>& args) {
  auto* translations = TranslationManager::Instance();
  // Without a manager the arguments are ignored and the bare key comes back.
  return translations ? translations->GetTranslation(key, args) : key;
}

engine::ui::Button* AddButton(GameObject* go, const std::string& label, engine::Color color,
                              float fontSize, float labelInset) {
  // The button needs an image that takes touches, so the panel's default of false is overridden.
  // The same image becomes the button's target graphic, the one its state changes act on.
  auto* image = Panel(go, color, true);
  auto* button = go->AddComponent<engine::ui::Button>();
  button->targetGraphic = image;
  Label(go, label, fontSize, Theme::Current().onAccent, labelInset);
  return button;
}

engine::ui::Button* MakeButton(GameObject* parent, const std::string& name,
                               const std::string& label, engine::Color color, Vec2 pos, Vec2 size,
                               float fontSize) {
  return AddButton(Node(parent, name, pos, size), label, color, fontSize, 4);
}

engine::ui::Button* ButtonWithCaption(const std::string& name, GameObject* parent, Vec2 position,
                                      Vec2 size, const std::string& caption, engine::Color color,
                                      float fontSize) {
  GameObject* go = Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
  Picture(go, color);
  auto* button = go->AddComponent<engine::ui::Button>();
  // The caption has the button's full size at build time and is anchored to its centre, so it does
  // not follow when the button is resized later. The label of AddButton stretches with its button.
  Label("Caption", go, {0, 0}, size, caption, fontSize, Theme::Current().onAccent);
  return button;
}

GameObject* MakeCanvas(GameObject* parent, const std::string& name, int sortingOrder) {
  GameObject* go = GameObject::Create(name, parent);
  engine::ui::RectTransform::Ensure(go);
  auto* canvas = go->AddComponent<engine::ui::Canvas>();
  canvas->sortingOrder = sortingOrder;
  auto* scaler = go->AddComponent<engine::ui::CanvasScaler>();
  // Sizes below this canvas are in units of the reference resolution, and the scaler converts them
  // to the real screen.
  scaler->uiScaleMode = engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = Constants::ReferenceResolution;
  return go;
}

UIAnimation* Animated(GameObject* object, bool pop) {
  using animation::UIAnimationControllers;
  using animation::UIAnimationLook;
  UIAnimationControllers::Attach(
      object, UIAnimationControllers::ShowHide(pop ? UIAnimationLook::Pop : UIAnimationLook::Fade));
  return object->AddComponent<UIAnimation>();
}

void PlayOpen(UIAnimation* backdrop, UIAnimation* panel, std::function<void()> onComplete) {
  if (backdrop) backdrop->PlayEnableAnimation();
  if (!panel) {
    // With no panel there is no animation to wait for, so the callback runs before this function
    // returns, even if the backdrop is still fading.
    if (onComplete) onComplete();
    return;
  }
  // Set before playing, so that it is in place however soon the animation ends. It replaces the
  // callback of an earlier opening, also when the new one is empty.
  panel->_enableComplete = std::move(onComplete);
  panel->PlayEnableAnimation();
}

void PlayClose(UIAnimation* backdrop, UIAnimation* panel, std::function<void()> onComplete) {
  if (backdrop) backdrop->PlayDisableAnimation();
  if (!panel) {
    if (onComplete) onComplete();
    return;
  }
  // Closing has its own callback slot, so it leaves the one set by PlayOpen untouched.
  panel->_disableComplete = std::move(onComplete);
  panel->PlayDisableAnimation();
}

GameObject* ListView(const std::string& name, GameObject* parent, engine::Vec2 position,
                     engine::Vec2 size, float spacing) {
  auto* viewport = Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
  // The mask sits on the viewport and the rows go under the content, so rows that reach past the
  // viewport are clipped.
  viewport->AddComponent<engine::ui::RectMask2D>();
  auto* content = Rect("Content", viewport, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* layout = content->AddComponent<engine::ui::VerticalLayoutGroup>();
  layout->spacing = spacing;
  // Spare height is not shared out among the rows. Together with the next setting this gives each
  // row its preferred height, so a row without one would collapse.
  layout->childForceExpandHeight = false;
  layout->childControlHeight = true;
  return content;
}

}  // namespace common::kit
