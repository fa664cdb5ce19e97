/*
 * Builds the loser's banner and animates it. The template is created with its pictures hidden,
 * Awake lifts the banner to its start height, and Play shows the pictures and drops it to the
 * centre. Register has to run before the template can be created by name.
 */
#include "games/zorbek/barrel/ZBKVfxLose.h"

#include "engine/Ease.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"
#include "frame/scenes/Template.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace {

engine::GameObject* BuildVfxLose(engine::GameObject* parent) {
  namespace kit = common::kit;
  const common::Theme& theme = common::Theme::Current();
  auto* root = engine::GameObject::Create(ZBKVfxLose::TemplateName, parent);
  kit::Centered(root, {0, 0}, {1000, 420});
  auto* images = kit::Fill("ImageRoot", root);
  // The parts are stacked in the order they are created, from the shadow at the back to the text
  // in front.
  kit::Box(images, "Shadow", {10, -14}, {940, 300}, engine::Color(0, 0, 0, 0.35f));
  kit::Box(images, "Band", {0, 0}, {940, 300}, theme.danger);
  kit::Box(images, "Inner", {0, 0}, {900, 260}, theme.highlight);
  kit::LabelAt(images, "Text", kit::Translate("pirate_loseBanner"), 76, theme.primary, {0, 0},
               {860, 220});
  // Stays hidden until Play switches it on through _imageRoot.
  images->SetActive(false);
  root->AddComponent<ZBKVfxLose>()->_imageRoot = images;
  return root;
}

}  // namespace

void ZBKVfxLose::Register() {
  // Both names are registered together, so checking one is enough.
  if (TemplateRegistry::Has(TemplateName)) return;
  TemplateRegistry::Register(TemplateName, BuildVfxLose);
  TemplateRegistry::Register(TemplatePath, BuildVfxLose);
}

void ZBKVfxLose::Awake() {
  if (auto* rect = engine::ui::RectTransform::Ensure(gameObject()))
    rect->SetAnchoredPosition({0, StartHeight});
}

// The drop starts from the present position, and only Awake lifts the banner, so a second Play on
// the same object has no height to fall from. The callback is copied into the tween because it
// runs 1.5 seconds later, and it may be empty.
void ZBKVfxLose::Play(std::function<void()> onComplete) {
  if (_imageRoot) _imageRoot->SetActive(true);
  auto* rect = engine::ui::RectTransform::Ensure(gameObject());
  engine::ui::UITween::AnchorPos(rect, {0, 0}, DropSeconds)
      .SetEase(engine::Ease::OutBounce)
      .OnComplete([onComplete] {
        if (onComplete) onComplete();
      });
}
