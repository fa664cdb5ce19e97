/*
 * Presents the outcome of a round and turns clicks on its two buttons into calls to the listeners
 * given to Init. BuildNormal and BuildRandom both go through BuildCore, which makes the
 * background, the shareable panel and the buttons and stores them in the view; each then adds its
 * own content to the returned panel. Init fills in the icon, the listeners and the visibility of
 * the buttons by role, and Open plays the entry animations. The positions are worked out by hand
 * to fit one another, so moving one element means checking its neighbours.
 */
#include "games/zorbek/views/ZBKResultView.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/data/ApplicationDataManager.h"
#include "games/zorbek/barrel/ZBKPrefabs.h"
#include "games/zorbek/views/ZBKIcon.h"
#include "ui/anim/UIAnimation.h"
#include "ui/icons/IconShapes.h"
#include "ui/icons/PlayerIcon.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace zorbek {

void ZBKResultView::Init(const engine::render::SpritePtr& loserIconSprite, bool isOwner,
                         std::function<void(const common::ShareController::Param&)> onClickShare,
                         std::function<void()> onClickPlayAgain) {
  _onClickShareListener = std::move(onClickShare);
  _onClickPlayAgainListener = std::move(onClickPlayAgain);
  auto* app = common::ApplicationDataManager::Instance();
  const bool observer = app && app->IsObserver();
  // Observers lose the whole button group, share button included, so the two role-dependent
  // children need no setting for them.
  if (_buttonRoot) _buttonRoot->SetActive(!observer);
  if (!observer) {
    // The button and the waiting notice occupy the same spot in the group, so exactly one of them
    // is switched on.
    if (_playAgainButtonRoot) _playAgainButtonRoot->SetActive(isOwner);
    if (_waitHostToStartRoot) _waitHostToStartRoot->SetActive(!isOwner);
  }
  if (_playerIcon) _playerIcon->Init(loserIconSprite);
}

// Takes two more arguments than the base Init, so it is an overload and not an override: a call
// through a ZBKResultView reaches the base version and leaves the name and theme texts untouched.
void ZBKRandomSwordModeResultView::Init(
    const std::string& userName, const std::string& themeText,
    const engine::render::SpritePtr& sprite, bool isOwner,
    std::function<void(const common::ShareController::Param&)> onClickShare,
    std::function<void()> onClickPlayAgain) {
  if (_nameText) _nameText->SetText(userName);
  if (_themeText) _themeText->SetText(themeText);
  ZBKResultView::Init(sprite, isOwner, std::move(onClickShare), std::move(onClickPlayAgain));
}

void ZBKResultView::Open() {
  if (_bgAnimation) _bgAnimation->PlayEnableAnimation();
  if (_uiAnimation) _uiAnimation->PlayEnableAnimation();
}

void ZBKResultView::OnClickShare() {
  if (!_onClickShareListener) return;
  common::ShareController::Param param;
  // Hands over the share root together with the offset. Raised by 80, the panel's centre goes from
  // y 40 to y 120.
  param._shareObj = _shareRoot.Get();
  param._offset = ShareOffset;
  _onClickShareListener(param);
}

void ZBKResultView::OnClickPlayAgain() {
  if (_onClickPlayAgainListener) _onClickPlayAgainListener();
}

namespace {

engine::ui::Image* Disc(engine::GameObject* parent, const std::string& name, engine::Vec2 pos,
                        float size, engine::Color color) {
  auto* image = common::kit::Box(parent, name, pos, {size, size}, color);
  image->SetSprite(common::IconShapes::Disc(128, color));
  return image;
}

}  // namespace

// Adds the parts from back to front. The blades come before the barrel, so it covers their inner
// ends: the left blade spans x -210 to -90 and the barrel starts at -125, which hides 35 units of
// it.
engine::GameObject* ZBKResultView::BuildPopPicture(engine::GameObject* parent, engine::Vec2 pos) {
  using common::kit::Box;
  auto* picture = common::kit::Node(parent, PopPictureName, pos, {600, 400});
  // The burst behind the figure as it leaves the barrel.
  Disc(picture, "Burst", {0, 50}, 300, {1.0f, 0.85f, 0.25f, 1});
  Disc(picture, "BurstCore", {0, 50}, 190, {1.0f, 0.6f, 0.15f, 1});
  // Swords stuck in the barrel's sides, their grips in the swords' colours.
  Box(picture, "BladeLeft", {-150, -70}, {120, 14}, ZBKPrefabs::Steel);
  Box(picture, "GripLeft", {-215, -70}, {36, 30}, ZBKPrefabs::Grips[0]);
  Box(picture, "BladeRight", {150, -120}, {120, 14}, ZBKPrefabs::Steel);
  Box(picture, "GripRight", {215, -120}, {36, 30}, ZBKPrefabs::Grips[2]);
  // The barrel: staves, two hoops and the open top.
  Box(picture, "Barrel", BarrelPoint, {250, 180}, ZBKPrefabs::Wood);
  const engine::Color hoop{0.3f, 0.18f, 0.08f, 1};
  Box(picture, "HoopTop", {0, -40}, {262, 18}, hoop);
  Box(picture, "HoopBottom", {0, -130}, {262, 18}, hoop);
  // The barrel's top edge is at -80 + 90 = 10, so the mouth, from -2 to 18, straddles it. The body
  // starts at 75 - 45 = 30, which leaves a gap of 12 that makes the figure look airborne.
  Box(picture, "Mouth", {0, 8}, {230, 20}, {0.12f, 0.07f, 0.03f, 1});
  // The figure in mid-air above it.
  Box(picture, "Body", FigurePoint, {76, 90}, ZBKPrefabs::Figure);
  Disc(picture, "Head", {0, 150}, 66, {0.98f, 0.84f, 0.7f, 1});
  Box(picture, "Hat", {0, 182}, {90, 24}, {0.1f, 0.1f, 0.12f, 1});
  return picture;
}

// Expects `view` to be a component on `root`, fills in its shared references and returns the
// panel, whose origin is the centre for whatever the variants add.
engine::GameObject* ZBKResultView::BuildCore(engine::GameObject* root, ZBKResultView* view,
                                             bool themed) {
  using namespace common::kit;
  const auto& theme = common::Theme::Current();
  auto* bg = Fill("Bg", root);
  Picture(bg, theme.backdrop);
  view->_bgAnimation = Animated(bg, false);
  auto* ui = Fill("UI", root);
  view->_uiAnimation = Animated(ui);
  // The share puts this part back where it found it: at the root's origin.
  auto* share = Node(ui, "ShareRoot", {0, 0}, {1080, 1920});
  // The buttons hang from the UI node beside this one, not inside it, so they are not part of the
  // object that is shared.
  view->_shareRoot = share;
  // The panel keeps clear of the buttons on the screen and, in the share (moved up by the
  // offset), of the logo band above it and the players' icons below.
  auto* panel = Node(share, "Panel", PanelCentre, PanelSize);
  Panel(panel, theme.surface);
  auto* header = Rect("Header", panel, {0, 1}, {1, 1}, {0, -70}, {0, 140});
  Panel(header, theme.danger);
  Label("Title", header, {0, 0}, {880, 120}, Translate("pirate_resultTitle"), 64, theme.onAccent);
  // Themed, the icon and the pop share a row, so that the theme has room below.
  view->_playerIcon =
      ZBKIcon::Make(panel, "PlayerIcon", themed ? engine::Vec2{-210, 215} : engine::Vec2{0, 215},
                    themed ? 230.f : 260.f);
  LabelAt(panel, "Loser", Translate("pirate_resultLoser"), 52, theme.ink,
          {0, themed ? 40.f : 20.f}, {880, 80});
  auto* buttons = Node(ui, "ButtonRoot", {0, -640}, {1000, 360});
  view->_buttonRoot = buttons;
  engine::Ref<ZBKResultView> self(view);
  auto* shareButton = MakeButton(buttons, "ShareButton", Translate("pirate_resultShare"),
                                 theme.primary, {0, 100}, {620, 130}, 48);
  // The connection is kept in the view's own list, and the handler tests its reference before
  // using the view.
  view->_connections.push_back(shareButton->onClick.Connect([self] {
    if (self) self->OnClickShare();
  }));
  auto* again = Node(buttons, "PlayAgainButtonRoot", {0, -80}, {620, 130});
  view->_playAgainButtonRoot = again;
  auto* againButton = MakeButton(again, "PlayAgainButton", Translate("pirate_resultPlayAgain"),
                                 theme.accent, {0, 0}, {620, 130}, 48);
  view->_connections.push_back(againButton->onClick.Connect([self] {
    if (self) self->OnClickPlayAgain();
  }));
  auto* wait = Node(buttons, "WaitHostToStartRoot", {0, -80}, {900, 110});
  Panel(wait, theme.backdrop);
  Label("Text", wait, {0, 0}, {880, 100}, Translate("pirate_resultWaitHost"), 40, theme.onAccent);
  view->_waitHostToStartRoot = wait;
  return panel;
}

engine::GameObject* ZBKResultView::BuildNormal(engine::GameObject* parent) {
  auto* root = common::kit::Fill(NormalTemplateName, parent);
  auto* panel = BuildCore(root, root->AddComponent<ZBKResultView>(), false);
  // The picture is 400 tall, so here it spans y -460 to -60, between the loser caption, which ends
  // at -20, and the panel's edge at -490.
  BuildPopPicture(panel, {0, -260});
  return root;
}

engine::GameObject* ZBKResultView::BuildRandom(engine::GameObject* parent) {
  using namespace common::kit;
  const auto& theme = common::Theme::Current();
  auto* root = Fill(RandomTemplateName, parent);
  auto* view = root->AddComponent<ZBKRandomSwordModeResultView>();
  auto* panel = BuildCore(root, view, true);
  // Scaled to 0.6, the picture measures 360 by 240 and covers x 20 to 380; the icon beside it ends
  // at x -95.
  BuildPopPicture(panel, {200, 215})->transform().SetLocalScale({0.6f, 0.6f, 1});
  view->_nameText = LabelAt(panel, "NameText", "", 56, theme.accentDark, {0, -45}, {880, 80});
  // The box spans y -415 to -165, below the name, whose label ends at -85, and above the panel's
  // edge at -490.
  auto* themeBox = Node(panel, "Theme", {0, -290}, {860, 250});
  Panel(themeBox, theme.field);
  LabelAt(themeBox, "ThemeTitle", Translate("pirate_resultTheme"), 36, theme.muted, {0, 90},
          {820, 60});
  view->_themeText = LabelAt(themeBox, "ThemeText", "", 46, theme.ink, {0, -20}, {820, 160});
  // A long theme would otherwise run past the 820 units of the label on one line.
  view->_themeText->SetEnableWordWrapping(true);
  return root;
}

}  // namespace zorbek
