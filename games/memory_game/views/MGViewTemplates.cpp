/*
 * Builds the game's screens and their repeated items in code, and registers the builders by name
 * so that views and states can instantiate them. A builder makes a root under the given parent
 * and, where the screen has logic, adds the view component and stores the child parts in its
 * public members, which the views then fill and switch. Colours come from the current theme and
 * captions from Text, both read while a view is being built. Register has to run before the first
 * of these names is asked for.
 */
#include "games/memory_game/views/MGViewTemplates.h"

#include <cmath>
#include <memory>

#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "frame/scenes/Template.h"
#include "frame/states/TitleLoadingViewBase.h"
#include "games/memory_game/views/MGGameResult.h"
#include "games/memory_game/views/MGModeRuleSetting.h"
#include "games/memory_game/views/MGPlayerIcon.h"
#include "games/memory_game/views/MGPlayerIconManager.h"
#include "games/memory_game/views/MGPlayerOrder.h"
#include "games/memory_game/views/MGPlayerOrderIcon.h"
#include "games/memory_game/views/MGResultUserItem.h"
#include "ui/icons/IconShapes.h"
#include "ui/icons/PlayerIconTemplates.h"
#include "ui/kit/Theme.h"
#include "ui/text/TranslationManager.h"
#include "ui/widgets/ShapeUi.h"
#include "ui/widgets/WidgetBuild.h"

namespace memorygame {

namespace {

using common::build::AddImage;
using common::build::AddText;
using common::build::Node;
using common::build::Stretch;
using engine::Color;
using engine::Vec2;

// The kit's theme roles this game's views are drawn with.
// The kit's theme roles this game's views are drawn with.
namespace colors {
// The theme is looked up at each call, so a view built after a theme change takes the new colours.
const common::Theme& T() { return common::Theme::Current(); }
Color Panel() { return T().surface; }
Color Ink() { return T().ink; }
Color Muted() { return T().muted; }
Color Accent() { return T().primary; }
Color Warm() { return T().accent; }
Color Gold() { return T().highlight; }
// The partial alpha lets the panel behind a row show through its highlight.
Color Mine() { return T().highlight.WithAlpha(0.55f); }
Color Banner() { return T().primary.WithAlpha(0.88f); }
// This is the theme's onAccent role, so it is white only where the theme makes it so.
Color White() { return T().onAccent; }
}  // namespace colors

engine::render::SpritePtr Rounded(int radius) {
  return common::IconShapes::RoundedSquare(64, radius, colors::White());
}

// The gold crown, drawn once.
engine::render::SpritePtr Crown() {
  // Being static, the sprite keeps the gold of the theme in use at the first call, unlike the
  // colours that are read for each build.
  static engine::render::SpritePtr sprite = common::IconShapes::Crown(colors::Gold());
  return sprite;
}

engine::GameObject* RoundedPanel(const std::string& name, engine::GameObject* parent, Vec2 pos,
                                 Vec2 size, Color color) {
  engine::GameObject* o = Node(name, parent, pos, size);
  auto* image = AddImage(o, color, Rounded(28));
  // Slicing keeps the rounded corners at their own size while the middle stretches, so a 900 by
  // 900 panel and a 760 by 110 banner can use the same shape.
  image->SetType(engine::ui::Image::Type::Sliced);
  return o;
}

engine::ui::Text* Label(engine::GameObject* parent, const std::string& name, Vec2 pos, Vec2 size,
                        const std::string& text, float fontSize, Color color) {
  // The text component is returned, not its node, since callers store it in a view or go on to set
  // its wrapping or overflow.
  return AddText(Node(name, parent, pos, size), text, fontSize, color);
}

engine::ui::Button* Button(engine::GameObject* parent, const std::string& name, Vec2 pos, Vec2 size,
                           const std::string& caption, Color color, float fontSize = 48) {
  engine::GameObject* o = Node(name, parent, pos, size);
  return common::shapes::AddButton(o, caption, color, fontSize, 8);
}

engine::GameObject* BuildTitleLoading(engine::GameObject* parent) {
  engine::GameObject* root = Stretch(MGViewTemplates::TitleLoading, parent);
  engine::GameObject* panel = RoundedPanel("Title", root, {0, 380}, {860, 420}, colors::Panel());
  Label(panel, "TitleText", {0, 60}, {800, 160}, MGViewTemplates::Text("memorygame_title"), 96,
        colors::Ink());
  Label(panel, "SubText", {0, -90}, {800, 80}, MGViewTemplates::Text("memorygame_subtitle"), 40,
        colors::Muted());
  auto* view = root->AddComponent<TitleLoadingViewBase>();
  engine::GameObject* wait =
      RoundedPanel("WaitPlayer", root, {0, -520}, {760, 110}, colors::Banner());
  Label(wait, "WaitPlayerText", {0, 0}, {720, 100}, MGViewTemplates::Text("memorygame_waitPlayers"),
        44, colors::White());
  // The whole banner is handed over, not just the label inside it, so that background and words
  // are handled as one object.
  view->SetWaitPlayerTextObject(wait);
  return root;
}

engine::GameObject* BuildModeRuleSetting(engine::GameObject* parent) {
  engine::GameObject* root =
      RoundedPanel(MGViewTemplates::ModeRuleSetting, parent, {0, 0}, {900, 900}, colors::Panel());
  auto* view = root->AddComponent<MGModeRuleSetting>();
  Label(root, "Title", {0, 330}, {820, 90}, MGViewTemplates::Text("memorygame_rule_title"), 60,
        colors::Ink());
  Label(root, "Caption", {0, 200}, {820, 70}, MGViewTemplates::Text("memorygame_rule_cards"), 42,
        colors::Muted());
  engine::GameObject* count = RoundedPanel("Count", root, {0, 40}, {320, 200}, colors::White());
  // The 20 is only a first filling: MGModeRuleSetting::Start replaces it with the chosen count
  // through UIUpdate.
  view->_numberOfCardsText =
      Label(count, "NumberOfCardsText", {0, 0}, {300, 180}, "20", 120, colors::Ink());
  // Minus and plus share the count panel's height of y = 40 and stand at equal distances to its
  // sides. UIUpdate hides the one that has nowhere left to step.
  view->_numberOfCardsButtonMinus =
      Button(root, "MinusButton", {-290, 40}, {150, 150}, "-", colors::Accent(), 96);
  view->_numberOfCardsButtonPlus =
      Button(root, "PlusButton", {290, 40}, {150, 150}, "+", colors::Accent(), 96);
  view->_startButton = Button(root, "StartButton", {0, -300}, {600, 150},
                              MGViewTemplates::Text("memorygame_start"), colors::Warm(), 60);
  // This has to follow the three button assignments. BindButtons passes over a button that is
  // null, so an earlier call would leave it without a handler and give no error.
  view->BindButtons();
  return root;
}

engine::GameObject* BuildHowToPlay(engine::GameObject* parent) {
  // This screen gets no view component, since its texts stay as they are once built.
  engine::GameObject* root =
      RoundedPanel(MGViewTemplates::HowToPlay, parent, {0, 0}, {920, 1100}, colors::Panel());
  Label(root, "Title", {0, 440}, {840, 100}, MGViewTemplates::Text("memorygame_howtoplay_title"),
        64, colors::Ink());
  // The lines stand 170 apart, from y = 300 for the first to 300 - 510 = -210 for the fourth; at
  // 150 high they leave 20 between them. The number also forms the text key, so another line needs
  // a new key as well as a higher bound.
  for (int i = 1; i <= 4; ++i) {
    engine::ui::Text* line = Label(
        root, "Line" + std::to_string(i), {0, 300 - 170.f * (i - 1)}, {820, 150},
        MGViewTemplates::Text("memorygame_howtoplay_" + std::to_string(i)), 40, colors::Ink());
    // A rule can be longer than one line, and wrapping keeps it within the 820 wide box.
    line->SetEnableWordWrapping(true);
  }
  Label(root, "Waiting", {0, -460}, {840, 80}, MGViewTemplates::Text("memorygame_waitOwner"), 38,
        colors::Muted());
  return root;
}

engine::GameObject* BuildPlayerOrderIcon(engine::GameObject* parent) {
  engine::GameObject* root = Node("MGPlayerOrderIcon", parent, {0, 0}, {860, 170});
  auto* icon = root->AddComponent<MGPlayerOrderIcon>();
  // The item reaches 85 above its centre and the arrow's box runs from 85 to 135, so the arrow
  // lies outside the item, towards the one before. The 60 spacing of the shorter list leaves room
  // for it.
  engine::GameObject* arrow = Node("Arrow", root, {-300, 110}, {60, 50});
  AddText(arrow, "▼", 40, colors::Accent());
  icon->_arrowObject = arrow;
  engine::GameObject* badge = Node("OrderBadge", root, {-300, 0}, {110, 110});
  AddImage(badge, colors::Accent(), common::IconShapes::Disc(64, colors::White()));
  icon->_orderText = AddText(Stretch("OrderText", badge), "1", 60, colors::White());
  engine::GameObject* frame = Node("Frame", root, {-140, 0}, {150, 150});
  AddImage(frame, colors::White(), Rounded(24));
  // The placeholder is made before the picture so that the picture is drawn over it. Both go to
  // SetParts below, together with the fitter.
  engine::GameObject* placeholder = Stretch("Placeholder", frame, 8);
  AddImage(placeholder, colors::Muted(), common::IconShapes::Silhouette(128));
  engine::GameObject* picture = Stretch("Icon", frame, 8);
  engine::ui::Image* image = AddImage(picture, colors::White());
  auto* fitter = picture->AddComponent<engine::ui::AspectRatioFitter>();
  // The picture is fitted inside the frame whole, so one that isn't square is neither cropped nor
  // stretched.
  fitter->aspectMode = engine::ui::AspectRatioFitter::AspectMode::FitInParent;
  icon->SetParts(fitter, image, placeholder);
  icon->_nameText = Label(root, "NameText", {180, 0}, {460, 100}, "", 48, colors::Ink());
  // A name too long for the 460 wide label ends in an ellipsis instead of running on.
  icon->_nameText->SetOverflowMode(engine::text::Overflow::Ellipsis);
  return root;
}

engine::GameObject* OrderList(engine::GameObject* parent, const char* name, float spacing) {
  engine::GameObject* list = Node(name, parent, {0, -60}, {880, 1180});
  auto* layout = list->AddComponent<engine::ui::VerticalLayoutGroup>();
  layout->spacing = spacing;
  layout->childAlignment = engine::ui::TextAnchor::UpperCenter;
  // The group only positions its children: with size control and expansion off, each item keeps
  // the size its own builder gave it.
  layout->childControlWidth = layout->childControlHeight = false;
  layout->childForceExpandWidth = layout->childForceExpandHeight = false;
  return list;
}

engine::GameObject* BuildPlayerOrder(engine::GameObject* parent) {
  engine::GameObject* root =
      RoundedPanel(MGViewTemplates::PlayerOrder, parent, {0, 40}, {960, 1480}, colors::Panel());
  auto* view = root->AddComponent<MGPlayerOrder>();
  Label(root, "Title", {0, 650}, {880, 100}, MGViewTemplates::Text("memorygame_order_title"), 64,
        colors::Ink());
  view->_fourOrLessRoot = OrderList(root, "FourOrLess", 60);
  // Four items with the 60 spacing take 4 * 170 + 3 * 60 = 860. Eight without spacing take 1360,
  // which the 0.8 scale below brings to 1088, within the 1480 high panel. MGPlayerOrder::Init
  // switches on one list and turns off the other.
  view->_fiveOrMoreRoot = OrderList(root, "FiveOrMore", 0);
  view->_fiveOrMoreRoot->transform().SetLocalScale({0.8f, 0.8f, 1});
  return root;
}

engine::GameObject* BuildPlayerIcon(engine::GameObject* parent) {
  // The callback makes the shared builder add this game's icon class, so the turn frames and the
  // shared parts belong to one component, which GetComponent fetches below.
  engine::GameObject* root = common::PlayerIconTemplates::BuildPlayerIconWithScore(
      parent, [](engine::GameObject* go) { return go->AddComponent<MGPlayerIcon>(); });
  root->SetName("MGPlayerIcon");
  auto* icon = root->GetComponent<MGPlayerIcon>();
  // These names must match the children made by the shared builder, or the icon has no frame to
  // switch for its turn.
  icon->_normalFrame = root->Find("Frame_White");
  icon->_myTurnFrame = root->Find("Frame_Yellow");
  engine::GameObject* others = Node("Frame_OthersTurn", root, {0, 35}, {184, 184});
  AddImage(others, colors::Warm(), Rounded(24));
  // As the first sibling the frame is drawn before the rest of the icon and so lies behind it.
  others->SetSiblingIndex(0);
  others->SetActive(false);
  icon->_othersTurnFrame = others;
  return root;
}

engine::GameObject* BuildPlayerIconManager(engine::GameObject* parent) {
  engine::GameObject* root = Stretch(MGViewTemplates::PlayerIconManager, parent);
  auto* manager = root->AddComponent<MGPlayerIconManager>();
  // The layouts are pushed in order of player count, so index 0 serves two players and index 6
  // serves eight. AddIcon computes its index from that order, and MaxPlayers depends on the number
  // of entries.
  for (int players = 2; players <= 8; ++players) {
    engine::GameObject* layout = Node("Players" + std::to_string(players), root, {0, 0}, {0, 0});
    common::shapes::Place(layout, {0, 1}, {1, 1}, {0.5f, 1}, {0, -60}, {0, 300});
    engine::GameObject* icons = Stretch("Icons", layout);
    auto* row = icons->AddComponent<engine::ui::HorizontalLayoutGroup>();
    row->spacing = players <= 4 ? 40 : 4;
    row->childAlignment = engine::ui::TextAnchor::MiddleCenter;
    row->childControlWidth = row->childControlHeight = false;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    // Up to five icons fit a row; more sit smaller.
    float scale = players <= 5 ? 1.0f : 5.0f / static_cast<float>(players);
    // Six players get about 0.83 and eight get 5 / 8 = 0.625. The scale is on the row, not on each
    // icon, so the spacing shrinks with them.
    icons->transform().SetLocalScale({scale, scale, 1});
    layout->SetActive(false);
    manager->_iconRoots.emplace_back(layout);
  }
  engine::GameObject* turn = Node("TurnInfo", root, {0, 0}, {0, 0});
  common::shapes::Place(turn, {0, 1}, {1, 1}, {0.5f, 1}, {0, -400}, {0, 110});
  engine::GameObject* mine = RoundedPanel("MyTurn", turn, {0, 0}, {760, 110}, colors::Warm());
  manager->_myTurnText = Label(mine, "MyTurnText", {0, 0}, {720, 100},
                               MGViewTemplates::Text("memorygame_myTurn"), 54, colors::White());
  // Both banners take the same place, which works because updateTurnText shows at most one of
  // them.
  engine::GameObject* other = RoundedPanel("OtherTurn", turn, {0, 0}, {760, 110}, colors::Banner());
  manager->_otherTurnText =
      Label(other, "OtherTurnText", {0, 0}, {720, 100}, "", 50, colors::White());
  manager->_otherTurnText->SetOverflowMode(engine::text::Overflow::Ellipsis);
  mine->SetActive(false);
  other->SetActive(false);
  // The root is switched apart from the two banners: updateTurnText chooses which banner is on,
  // but neither can be seen until ShowTurnInfo turns on the root.
  turn->SetActive(false);
  manager->_turnRootObj = turn;
  return root;
}

engine::GameObject* BuildResultUserItem(engine::GameObject* parent) {
  engine::GameObject* root = Node("MGResultUserItem", parent, {0, 0}, {900, 150});
  auto* item = root->AddComponent<MGResultUserItem>();
  // The highlight is made first so that the rest of the row is drawn on top of it.
  engine::GameObject* mine = Stretch("MineBase", root);
  AddImage(mine, colors::Mine(), Rounded(24))->SetType(engine::ui::Image::Type::Sliced);
  item->_mineBaseImage = mine;
  item->_rankText = Label(root, "RankText", {-380, 0}, {90, 110}, "1", 80, colors::Ink());
  item->_rankUnitText = Label(root, "RankUnitText", {-315, -18}, {60, 60}, "", 34, colors::Ink());
  engine::GameObject* frame = Node("Frame", root, {-200, 0}, {120, 120});
  AddImage(frame, colors::White(), Rounded(22));
  engine::GameObject* placeholder = Stretch("Placeholder", frame, 6);
  AddImage(placeholder, colors::Muted(), common::IconShapes::Silhouette(128));
  engine::GameObject* picture = Stretch("Icon", frame, 6);
  auto* icon = picture->AddComponent<PlayerIcon>();
  auto* fitter = picture->AddComponent<engine::ui::AspectRatioFitter>();
  fitter->aspectMode = engine::ui::AspectRatioFitter::AspectMode::FitInParent;
  icon->SetParts(fitter, AddImage(picture, colors::White()), placeholder);
  item->_icon = icon;
  // The frame's top edge is at 60 and the crown's box runs from 46 to 98, so the crown straddles
  // that edge. It is made after the frame, and so is drawn over the picture.
  engine::GameObject* crown = Node("Crown", root, {-200, 72}, {84, 52});
  AddImage(crown, colors::White(), Crown());
  item->_crownImageObject = crown;
  item->_userNameText = Label(root, "NameText", {60, 0}, {360, 100}, "", 44, colors::Ink());
  item->_userNameText->SetOverflowMode(engine::text::Overflow::Ellipsis);
  item->_scoreText = Label(root, "ScoreText", {320, 6}, {120, 110}, "0", 72, colors::Accent());
  Label(root, "ScoreUnit", {410, -18}, {80, 60}, MGViewTemplates::Text("memorygame_pairs"), 34,
        colors::Muted());
  return root;
}

engine::GameObject* BuildGameResult(engine::GameObject* parent) {
  engine::GameObject* root = Stretch(MGViewTemplates::GameResult, parent);
  auto* view = root->AddComponent<MGGameResult>();
  engine::GameObject* share =
      RoundedPanel("ShareRoot", root, {0, 200}, {960, 1300}, colors::Panel());
  view->_shareRoot = share;
  Label(share, "Title", {0, 560}, {880, 110}, MGViewTemplates::Text("memorygame_result_title"), 72,
        colors::Ink());
  engine::GameObject* rows = Node("Rows", share, {0, -60}, {920, 1080});
  auto* layout = rows->AddComponent<engine::ui::VerticalLayoutGroup>();
  layout->spacing = 12;
  layout->childAlignment = engine::ui::TextAnchor::UpperCenter;
  layout->childControlWidth = layout->childControlHeight = false;
  layout->childForceExpandWidth = layout->childForceExpandHeight = false;
  // MGGameResult::Init adds its rows here in ranking order and the group stacks them from the top,
  // so the order of creation is the order on screen.
  view->_userItemRoot = rows;
  // The buttons hang under the view's root, beside the share panel: the object passed on for
  // sharing doesn't contain them, and HideButton can switch them off together.
  engine::GameObject* buttons = Node("Buttons", root, {0, -700}, {1000, 360});
  view->_buttonObject = buttons;
  view->_playAgainButton = Button(buttons, "PlayAgainButton", {-250, 90}, {460, 140},
                                  MGViewTemplates::Text("memorygame_playAgain"), colors::Warm());
  view->_shareButton = Button(buttons, "ShareButton", {250, 90}, {460, 140},
                              MGViewTemplates::Text("memorygame_share"), colors::Accent());
  view->_playOtherGamesButton =
      Button(buttons, "PlayOtherGamesButton", {0, -80}, {700, 120},
             MGViewTemplates::Text("memorygame_playOtherGames"), colors::Muted(), 42);
  return root;
}

}  // namespace

std::string MGViewTemplates::Text(const std::string& key) {
  auto* translations = common::TranslationManager::Instance();
  // Without a translation manager the key itself is returned, so a view still builds and shows
  // memorygame_title, for example, where the title would be.
  return translations ? translations->GetTranslation(key) : key;
}

void MGViewTemplates::Register() {
  // Only the builder functions are handed over here; no view is made by registering.
  TemplateRegistry::Register(TitleLoading, BuildTitleLoading);
  TemplateRegistry::Register(ModeRuleSetting, BuildModeRuleSetting);
  TemplateRegistry::Register(HowToPlay, BuildHowToPlay);
  TemplateRegistry::Register(PlayerOrder, BuildPlayerOrder);
  // The three repeated items are registered under constants of the views that instantiate them, so
  // both sides use the same name.
  TemplateRegistry::Register(MGPlayerOrder::OrderIconTemplate, BuildPlayerOrderIcon);
  TemplateRegistry::Register(PlayerIconManager, BuildPlayerIconManager);
  TemplateRegistry::Register(MGPlayerIconManager::IconTemplate, BuildPlayerIcon);
  TemplateRegistry::Register(GameResult, BuildGameResult);
  TemplateRegistry::Register(MGGameResult::UserItemTemplate, BuildResultUserItem);
}

}  // namespace memorygame
