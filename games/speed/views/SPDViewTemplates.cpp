/*
 * Builds the game's screens as object trees and registers one builder per screen name, so that a
 * screen can be made by name. Each builder creates its nodes under the given parent, adds a view
 * component and fills its fields with the widgets made here; the how-to-play panel is plain text
 * without one. Colours come from the current theme, fixed wording from translation keys. The
 * fields set here are the link to the view classes, so both sides have to change together.
 */
#include "games/speed/views/SPDViewTemplates.h"

#include <cmath>
#include <memory>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "frame/scenes/Template.h"
#include "frame/states/TitleLoadingViewBase.h"
#include "frame/bridge/UnityMessageManagerWrapper.h"
#include "games/speed/flow/SPDModeRuleSetting.h"
#include "games/speed/result/SPDGameResult.h"
#include "games/speed/result/SPDResultUserItem.h"
#include "ui/icons/IconShapes.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace speed {

namespace {

namespace kit = common::kit;
using engine::Color;
using engine::Vec2;

const common::Theme& T() { return common::Theme::Current(); }

// Sliced drawing stretches the middle of the sprite and leaves its corners alone, so one small
// rounded square serves a banner 110 high as well as a board 1240 high. The Image sits on the
// returned node itself, and BuildModeRuleSetting relies on that.
engine::GameObject* Card(engine::GameObject* parent, const std::string& name, Vec2 pos, Vec2 size,
                         Color color) {
  engine::GameObject* o = kit::Node(parent, name, pos, size);
  auto* image = kit::Panel(o, color);
  image->SetSprite(common::IconShapes::RoundedSquare(64, 28, T().onAccent));
  image->SetType(engine::ui::Image::Type::Sliced);
  return o;
}

engine::ui::Text* Text(engine::GameObject* parent, const std::string& name, Vec2 pos, Vec2 size,
                       const std::string& key, float fontSize, Color color) {
  return kit::Label(name, parent, pos, size, kit::Translate(key), fontSize, color);
}

engine::GameObject* BuildTitleLoading(engine::GameObject* parent) {
  engine::GameObject* root = kit::Fill(SPDViewTemplates::TitleLoading, parent);
  engine::GameObject* panel = Card(root, "Title", {0, 420}, {880, 460}, T().surface);
  // Two fanned cards over the name, as a title picture.
  for (int i = 0; i < 2; ++i) {
    // The cards land at x -60 and 60; being 140 wide, they overlap by 20 before the opposite tilts
    // of 12 degrees.
    engine::GameObject* c = Card(panel, "Card" + std::to_string(i), {-60.f + 120 * i, 110},
                                 {140, 200}, i == 0 ? T().danger : T().primary);
    c->transform().SetLocalEulerAngles({0, 0, i == 0 ? 12.f : -12.f});
  }
  Text(panel, "TitleText", {0, -60}, {820, 150}, "speed_title", 110, T().ink);
  Text(panel, "SubText", {0, -170}, {820, 70}, "speed_subtitle", 40, T().muted);
  auto* view = root->AddComponent<TitleLoadingViewBase>();
  engine::GameObject* wait = Card(root, "WaitPlayer", {0, -560}, {780, 110}, T().primary);
  Text(wait, "WaitPlayerText", {0, 0}, {740, 100}, "speed_waitPlayers", 44, T().onAccent);
  // The view gets the whole banner with its text as a child, so switching this one object shows or
  // hides both. It starts hidden.
  view->SetWaitPlayerTextObject(wait);
  wait->SetActive(false);
  return root;
}

// The toggles share one group, so picking a card releases the one picked before. The view receives
// the choices from left to right, and that order ties a list index to a card.
engine::GameObject* BuildModeRuleSetting(engine::GameObject* parent) {
  engine::GameObject* root =
      Card(parent, SPDViewTemplates::ModeRuleSetting, {0, 0}, {920, 960}, T().surface);
  auto* view = root->AddComponent<SPDModeRuleSetting>();
  Text(root, "Title", {0, 370}, {840, 100}, "speed_rule_title", 64, T().ink);
  Text(root, "Caption", {0, 250}, {840, 70}, "speed_rule_piles", 42, T().muted);
  engine::GameObject* choices = kit::Node(root, "Choices", {0, 60}, {840, 240});
  auto* group = choices->AddComponent<engine::ui::ToggleGroup>();
  for (int i = 0; i < SPDViewTemplates::PileChoices; ++i) {
    // Three cells land at x -270, 0 and 270, with 40 units between widths of 230. The start of
    // -270 centres exactly three, so another PileChoices needs another start value.
    engine::GameObject* cell =
        Card(choices, "Toggle" + std::to_string(i), {-270.f + 270 * i, 0}, {230, 230}, T().field);
    auto* choice = cell->AddComponent<SPDFieldCardSelectToggle>();
    auto* toggle = cell->AddComponent<engine::ui::Toggle>();
    auto* face = cell->GetComponent<engine::ui::Image>();
    face->raycastTarget = true;  // the whole card takes the finger
    toggle->targetGraphic = face;
    // A toggle shows its graphic while it is on, so this full-size accent card is the selected
    // look. It is made before the labels, which puts the number and the unit after it in sibling
    // order.
    engine::GameObject* on = Card(cell, "On", {0, 0}, {230, 230}, T().accent);
    toggle->graphic = on->GetComponent<engine::ui::Image>();
    toggle->SetGroup(group);
    choice->_toggle = toggle;
    choice->_text = kit::Label("Num", cell, {0, 10}, {200, 150}, "", 110, T().ink);
    kit::Label("Unit", cell, {0, -80}, {200, 50}, kit::Translate("speed_rule_unit"), 34, T().ink);
    view->_fieldCardSelectToggle.emplace_back(choice);
  }
  view->_startButton = kit::MakeButton(root, "StartButton", kit::Translate("speed_start"),
                                       T().accent, {0, -320}, {600, 150}, 60);
  view->BindStart();
  return root;
}

engine::GameObject* BuildHowToPlay(engine::GameObject* parent) {
  engine::GameObject* root =
      Card(parent, SPDViewTemplates::HowToPlay, {0, 0}, {940, 1160}, T().surface);
  Text(root, "Title", {0, 470}, {860, 100}, "speed_howtoplay_title", 64, T().ink);
  for (int i = 1; i <= 4; ++i) {
    engine::ui::Text* line = Text(root, "Line" + std::to_string(i), {0, 320 - 180.f * (i - 1)},
                                  {840, 160}, "speed_howtoplay_" + std::to_string(i), 40, T().ink);
    line->SetEnableWordWrapping(true);
  }
  Text(root, "Waiting", {0, -490}, {860, 80}, "speed_waitOwner", 38, T().muted);
  return root;
}

engine::GameObject* BuildResultUserItem(engine::GameObject* parent) {
  engine::GameObject* root =
      kit::Node(parent, SPDViewTemplates::ResultUserItem, {0, 0}, {900, 160});
  auto* item = root->AddComponent<SPDResultUserItem>();
  engine::GameObject* mine =
      Card(root, "MineBase", {0, 0}, {900, 160}, T().highlight.WithAlpha(0.55f));
  item->_mineBaseImage = mine;
  item->_rankText = kit::Label("RankText", root, {-380, 0}, {90, 120}, "1", 84, T().ink);
  item->_rankUnitText = kit::Label("RankUnitText", root, {-312, -22}, {70, 60}, "", 34, T().ink);
  engine::GameObject* frame = Card(root, "Frame", {-190, 0}, {124, 124}, T().onAccent);
  // Placeholder and picture are stretched alike, so they cover the same area of the frame, with
  // the silhouette made first. PlayerIcon receives both.
  engine::GameObject* placeholder = kit::Fill("Placeholder", frame);
  kit::Stretch(placeholder, 6);
  kit::Panel(placeholder, T().muted)->SetSprite(common::IconShapes::Silhouette(128));
  engine::GameObject* picture = kit::Fill("Icon", frame);
  kit::Stretch(picture, 6);
  auto* icon = picture->AddComponent<PlayerIcon>();
  auto* fitter = picture->AddComponent<engine::ui::AspectRatioFitter>();
  fitter->aspectMode = engine::ui::AspectRatioFitter::AspectMode::FitInParent;
  icon->SetParts(fitter, kit::Panel(picture, T().onAccent), placeholder);
  item->_icon = icon;
  // Centred at 78 and 52 high, the crown reaches from 52 to 104: it overlaps the top of the frame
  // (62) by 10 and stands 24 above the row's edge (80).
  engine::GameObject* crown = kit::Node(root, "Crown", {-190, 78}, {84, 52});
  kit::Panel(crown, T().onAccent)->SetSprite(common::IconShapes::Crown(T().highlight));
  item->_crownImageObject = crown;
  item->_userNameText = kit::Label("NameText", root, {70, 0}, {360, 100}, "", 44, T().ink);
  item->_userNameText->SetOverflowMode(engine::text::Overflow::Ellipsis);
  item->_timeText = kit::Label("TimeText", root, {340, 0}, {200, 100}, "", 56, T().primary);
  return root;
}

engine::GameObject* BuildGameResult(engine::GameObject* parent) {
  engine::GameObject* root = kit::Fill(SPDViewTemplates::GameResult, parent);
  auto* view = root->AddComponent<SPDGameResult>();
  // Title and rows go under the share root, the buttons under the screen root, so whatever handles
  // the share root leaves the buttons out.
  engine::GameObject* share = Card(root, "ShareRoot", {0, 220}, {980, 1240}, T().surface);
  view->_shareRoot = share;
  Text(share, "Title", {0, 530}, {900, 110}, "speed_result_title", 72, T().ink);
  engine::GameObject* rows = kit::Node(share, "Rows", {0, -40}, {940, 960});
  auto* layout = rows->AddComponent<engine::ui::VerticalLayoutGroup>();
  layout->spacing = 16;
  layout->childAlignment = engine::ui::TextAnchor::UpperCenter;
  // The group only places the rows and leaves their 900 by 160 size alone. With the spacing of 16,
  // five rows take 5 * 160 + 4 * 16 = 864 of the 960 units; a sixth would need 1040.
  layout->childControlWidth = layout->childControlHeight = false;
  layout->childForceExpandWidth = layout->childForceExpandHeight = false;
  view->_userItemRoot = rows;
  engine::GameObject* buttons = kit::Node(root, "Buttons", {0, -690}, {1000, 360});
  view->_buttonObject = buttons;
  view->_playAgainButton =
      kit::MakeButton(buttons, "PlayAgainButton", kit::Translate("speed_playAgain"), T().accent,
                      {-250, 90}, {460, 140}, 48);
  view->_shareButton = kit::MakeButton(buttons, "ShareButton", kit::Translate("speed_share"),
                                       T().primary, {250, 90}, {460, 140}, 48);
  view->_playOtherGamesButton =
      kit::MakeButton(buttons, "PlayOtherGamesButton", kit::Translate("speed_playOtherGames"),
                      T().muted, {0, -80}, {700, 120}, 42);
  return root;
}

}  // namespace

void SPDViewTemplates::LogView(const std::string& key, const std::string& value) {
  UnityMessageManagerWrapper::SendLogEvent("speed_view",
                                           {FirebaseAnalyticsEvent::Param(key, value)});
}

// The side of 160 is a multiple of the 40 pixel weave, so the lines meet at the edges when the
// tile is repeated.
engine::render::TexturePtr SPDViewTemplates::DrawBackgroundTile() {
  // A green baize with a faint diamond weave, one tile laid over the whole screen.
  constexpr int kSize = 160;
  const Color base{0.09f, 0.42f, 0.27f, 1};
  const Color weave{0.12f, 0.48f, 0.31f, 1};
  auto tex = std::make_shared<engine::render::Texture>(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Adding kSize keeps the difference positive, since % keeps the sign and a negative
      // remainder would pass the test below 2. At x 0, y 5 it gives 155 % 40 = 35, plain base;
      // without it, -5 would be painted as weave.
      int u = (x + y) % 40, v = (x - y + kSize) % 40;
      tex->SetPixel(x, y, u < 2 || v < 2 ? weave : base);
    }
  tex->Apply();
  return tex;
}

// Stores the builder functions without calling them. Each key is also the name the builder gives
// its root object.
void SPDViewTemplates::Register() {
  TemplateRegistry::Register(TitleLoading, BuildTitleLoading);
  TemplateRegistry::Register(ModeRuleSetting, BuildModeRuleSetting);
  TemplateRegistry::Register(HowToPlay, BuildHowToPlay);
  TemplateRegistry::Register(GameResult, BuildGameResult);
  TemplateRegistry::Register(ResultUserItem, BuildResultUserItem);
}

}  // namespace speed
