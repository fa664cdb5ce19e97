/*
 * Shows a player's picture and name, looked up either by actor number or by user id. Both ways end
 * in OverrideIcon, which sizes the picture to fill its round mask, and SetName, which shortens the
 * name to the label's width. Style and Refresh both write the icon's alpha, so their order
 * matters. Build makes the whole object tree and fills in the references that the other methods
 * use.
 */
#include "games/martial/screens/MAR_UIPlayerIcon.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/screens/MAR_ScreenArt.h"
#include "ui/icons/IconShapes.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"
#include "ui/text/RichText.h"

namespace martial {

namespace {
// Drops the last UTF-8 character.
void PopCharacter(std::string& text) {
  // UTF-8 continuation bytes have the form 10xxxxxx, so bytes are dropped until one without it,
  // the first byte of the character, has gone. For C3 A9 both bytes go, and no half character is
  // left.
  while (!text.empty()) {
    unsigned char c = static_cast<unsigned char>(text.back());
    text.pop_back();
    if ((c & 0xC0) != 0x80) break;
  }
}
}  // namespace

engine::Vec2 MAR_UIPlayerIcon::CoverSize(engine::Vec2 picture, engine::Vec2 mask) {
  // An empty picture has no proportions, and dividing by its size would fail.
  if (picture.x <= 0 || picture.y <= 0) return mask;
  // A 200 x 100 picture in a 104 x 104 mask gives k = 1.04 and a size of 208 x 104, so the mask
  // crops the sides.
  float k = picture.x > picture.y ? mask.y / picture.y : mask.x / picture.x;
  return picture * k;
}

void MAR_UIPlayerIcon::SetActorNumber(int actor) {
  _actorNumber = actor;
  // Without the utility object the old picture stays, but the name below is still updated.
  if (MAR_Util* util = MAR_Util::Instance()) OverrideIcon(util->GetPlayerIcon(actor));
  SetName(MAR_Util::GetPlayerNickName(actor));
}

void MAR_UIPlayerIcon::SetKestronaUserId(int32_t userId) {
  _kestronaUserId = userId;
  OverrideIcon(MAR_Util::GetPlayerIconByKestronaUserId(userId));
  SetName(MAR_Util::GetPlayerNickNameByKestronaUserId(userId));
}

void MAR_UIPlayerIcon::ShowCovering(engine::ui::Image* picture,
                                    const engine::ui::RectTransform* mask,
                                    const engine::render::SpritePtr& sprite) {
  // A missing sprite leaves the current picture in place, such as the silhouette from Build.
  if (!sprite || !picture) return;
  picture->SetSprite(sprite);
  engine::Vec2 size{100, 100};
  if (mask) size = {mask->rect().width, mask->rect().height};
  engine::ui::RectTransform::Of(picture->gameObject())
      ->SetSizeDelta(CoverSize({sprite->rect.width, sprite->rect.height}, size));
}

void MAR_UIPlayerIcon::OverrideIcon(const engine::render::SpritePtr& sprite) {
  ShowCovering(icon.Get(), iconMask.Get(), sprite);
}

void MAR_UIPlayerIcon::SetName(const std::string& name) {
  if (!nameLabel) return;
  nameLabel->SetText(common::RichText::UserName(name));
  // EllipsisName sets this flag but doesn't clear it, so a leftover true would shorten a name that
  // fits.
  isNameOverflow = false;
  EllipsisName();
}

// Works in two passes: the first finds out whether the text is too wide, and the second makes room
// for the ellipsis.
void MAR_UIPlayerIcon::EllipsisName() {
  if (!nameLabel) return;
  const float width = engine::ui::RectTransform::Of(nameLabel->gameObject())->rect().width;
  std::string text = nameLabel->text();
  while (!text.empty() && width < nameLabel->GetPreferredWidth(text)) {
    PopCharacter(text);
    isNameOverflow = true;
  }
  if (!isNameOverflow) return;
  // In a 120-unit label the text is cut until it is at most 108 wide. If nothing fits, the
  // ellipsis stands alone.
  while (!text.empty() && width < nameLabel->GetPreferredWidth(text) + EllipsisRoom)
    PopCharacter(text);
  nameLabel->SetText(text + EllipsisChar);
}

// The style is stored even when it has no colour in the list, in which case the background keeps
// its old one. Styles other than the default show the icon at half alpha.
void MAR_UIPlayerIcon::SetStyle(int style) {
  _style = style;
  if (background && style >= 0 && style < static_cast<int>(styleColorList.size()))
    background->SetColor(styleColorList[style]);
  if (icon) icon->SetColor(icon->color().WithAlpha(style == StyleDefault ? 1.0f : 0.5f));
}

void MAR_UIPlayerIcon::Refresh() {
  SetStyle(StyleDefault);
  // Stops an earlier pop so that two scale tweens don't compete.
  engine::Tween::KillTweensOf(gameObject());
  gameObject()->transform().SetLocalScale({0.7f, 0.7f, 1});
  engine::Tween::Scale(gameObject(), 1.0f, 0.2f).SetEase(engine::Ease::OutBack);
  if (!icon) return;
  // Must follow SetStyle, which has just set the alpha to 1; the fade then starts from 0.
  icon->SetColor(icon->color().WithAlpha(0));
  engine::ui::UITween::Fade(icon.Get(), 1, 0.2f).SetEase(engine::Ease::InQuad);
}

void MAR_UIPlayerIcon::SetNameActive(bool on) {
  if (nameLabel) nameLabel->gameObject()->SetActive(on);
}

// Keeps the height and doesn't refit the text, so call SetName afterwards to fit the name to the
// new width.
void MAR_UIPlayerIcon::SetNameWidth(float width) {
  if (!nameLabel) return;
  auto* rt = engine::ui::RectTransform::Of(nameLabel->gameObject());
  rt->SetSizeDelta({width, rt->sizeDelta().y});
}

void MAR_UIPlayerIcon::SetClickCallback(ClickCallback callback) {
  if (!button || !callback) return;
  engine::Ref<MAR_UIPlayerIcon> self(this);
  // Each call adds a listener and leaves earlier ones connected.
  _clickListeners.push_back(button->onClick.Connect([self, callback = std::move(callback)] {
    if (!self) return;
    callback(self.Get());
    // The callback may have destroyed the icon, so the reference is tested again before the press
    // animation.
    if (self) self->OnClick(nullptr, 0.2f);
  }));
}

engine::GameObject* MAR_UIPlayerIcon::Build(engine::GameObject* parent) {
  namespace kit = common::kit;
  const auto& theme = common::Theme::Current();
  engine::GameObject* root = kit::Node(parent, TemplateName, {0, 0}, {120, 120});
  auto* ring = kit::Panel(root, engine::Color::White(), true);
  ring->SetSprite(MAR_ScreenArt::Disc());
  auto* b = root->AddComponent<engine::ui::Button>();
  auto* view = root->AddComponent<MAR_UIPlayerIcon>();
  view->button = b;
  view->background = ring;
  // The order must match StyleDefault, StyleSelected and StyleDeactive, which index this list.
  view->styleColorList = {engine::Color::White(), theme.highlight, theme.disabled};
  // The mask is 16 units smaller than the disc behind it, which leaves a rim of 8 units in the
  // style colour.
  engine::GameObject* mask = kit::Node(root, "IconMask", {0, 0}, {104, 104});
  kit::Panel(mask, engine::Color::White())->SetSprite(MAR_ScreenArt::Disc());
  // The disc still clips the picture but isn't drawn itself.
  mask->AddComponent<engine::ui::Mask>()->showMaskGraphic = false;
  view->iconMask = engine::ui::RectTransform::Of(mask);
  engine::GameObject* picture = kit::Node(mask, "Icon", {0, 0}, {104, 104});
  view->icon = kit::Panel(picture, engine::Color::White());
  view->icon->SetSprite(MAR_ScreenArt::RoundSilhouette());
  view->nameLabel = kit::Label("Name", root, {0, -84}, {120, 40}, "", 26, engine::Color::White());
  // The name has to stay on one line, because EllipsisName compares a single width.
  view->nameLabel->SetEnableWordWrapping(false);
  view->nameLabel->SetRichText(true);
  engine::text::TextStyle outline;
  outline.outlineWidth = 3;
  outline.outlineColor = {0.1f, 0.1f, 0.1f, 1};
  view->nameLabel->SetStyle(outline);
  return root;
}

}  // namespace martial
