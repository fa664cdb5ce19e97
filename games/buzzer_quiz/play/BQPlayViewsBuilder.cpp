/*
 * Builds four round screens as object trees and hands the created parts to the fields of the view
 * component, where the screen has one. Texts that depend on the round start empty, while fixed
 * labels are translated once, at build time. The result screen also receives MakeRow as its row
 * factory, and the columns made by RowColumn stack the rows put into them. Each builder returns
 * its root, already attached to the given parent.
 */
#include "games/buzzer_quiz/play/BQPlayViewsBuilder.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/data/Constants.h"
#include "games/buzzer_quiz/play/BQGameResult.h"
#include "games/buzzer_quiz/play/BQGameStartView.h"
#include "games/buzzer_quiz/play/BQMyScoreInfoView.h"
#include "games/buzzer_quiz/play/BQPlayText.h"
#include "games/buzzer_quiz/play/BQPlayerBadge.h"
#include "games/buzzer_quiz/play/BQResultUserItem.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace pu = common::kit;

namespace buzzer_quiz {

namespace {
constexpr Color kBackground{0.16f, 0.28f, 0.52f, 1};
constexpr Vec2 kRowSize{960, 150};

// Builds one result row. The three frames cover the whole row and are created before the texts, so
// that they lie behind them; all three are left active, and choosing between them is up to the
// item.
BQResultUserItem* MakeRow(GameObject* parent) {
  GameObject* go = GameObject::Create("BQResultUserItem", parent);
  pu::Centered(go, {0, 0}, kRowSize);
  auto* item = go->AddComponent<BQResultUserItem>();
  auto frame = [go](const char* name, Color color) {
    engine::ui::Image* image = pu::Panel(GameObject::Create(name, go), color);
    pu::Stretch(image->gameObject());
    return image->gameObject();
  };
  item->_defaultFrameObject = frame("DefaultFrame", Color(1, 1, 1, 0.92f));
  item->_firstFrameObject = frame("FirstFrame", common::Theme::Current().highlight);
  item->_mineFrameObject = frame("MineFrame", Color(0.78f, 0.90f, 1, 1));
  item->_rankText =
      pu::LabelAt(go, "Rank", "", 68, common::Theme::Current().primary, {-400, 0}, {110, 120});
  item->_rankText->SetBold(true);
  item->_rankUnitText = pu::LabelAt(go, "RankUnit", BQPlayText::Get("common_rank1"), 32,
                                    common::Theme::Current().primary, {-340, -22}, {60, 50});
  // The crown spans 45 to 79 above the row's centre, so it rises 4 units over the row's top edge
  // at 75; the 14 units of column spacing leave room for that.
  item->_crownImageObject =
      pu::Box(go, "Crown", {-400, 62}, {70, 34}, Color(0.95f, 0.70f, 0.10f, 1))->gameObject();
  // The row runs from -480 to 480: the badge takes -285 to -175, the name -150 to 270 and the
  // score 270 to 470. Widening the name therefore pushes it into the score.
  item->_icon = BQPlayerBadge::Create(go, "Icon", {-230, 0}, 110);
  item->_userNameText =
      pu::LabelAt(go, "UserName", "", 48, common::Theme::Current().primary, {60, 0}, {420, 100});
  item->_userNameText->SetHorizontalAlignment(engine::text::HAlign::Left);
  // A long name is cut with an ellipsis, since the score begins right where the name's rectangle
  // ends.
  item->_userNameText->SetOverflowMode(engine::text::Overflow::Ellipsis);
  item->_scoreText =
      pu::LabelAt(go, "Score", "", 52, common::Theme::Current().primary, {370, 0}, {200, 100});
  item->_scoreText->SetBold(true);
  return item;
}

// Stacks rows from the top and leaves their sizes alone, so the 960 x 150 of MakeRow holds. Six
// rows take 6 * 150 + 5 * 14 = 970 units and fit a column 1000 high; a seventh would run past its
// end at 1134.
GameObject* RowColumn(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size) {
  GameObject* go = pu::Node(parent, name, pos, size);
  auto* column = go->AddComponent<engine::ui::VerticalLayoutGroup>();
  column->spacing = 14;
  column->childAlignment = engine::ui::TextAnchor::UpperCenter;
  column->childControlWidth = false;
  column->childControlHeight = false;
  column->childForceExpandWidth = false;
  column->childForceExpandHeight = false;
  return go;
}
}  // namespace

GameObject* BQPlayViewsBuilder::BuildStartView(GameObject* parent) {
  GameObject* root = GameObject::Create("BQGameStartView", parent);
  pu::Stretch(root);
  pu::Panel(root, kBackground);
  auto* view = root->AddComponent<BQGameStartView>();
  // On a parent 1920 units high the card's top is 20 + 550 = 570 above the centre and the score
  // panel's bottom is 960 - 274 - 112 = 574, which leaves 4 units between them.
  engine::ui::Image* card = pu::Box(root, "Card", {0, 20}, {900, 1100},
                                    common::Theme::Current().paper);  // clear of the score panel
  GameObject* c = card->gameObject();
  view->_questionsText =
      pu::LabelAt(c, "Questions", "", 120, common::Theme::Current().primary, {0, 380}, {840, 180});
  view->_questionsText->SetBold(true);
  view->_genreText =
      pu::LabelAt(c, "Genre", "", 56, common::Theme::Current().danger, {0, 200}, {840, 100});
  pu::Box(c, "Rule", {0, 120}, {760, 6}, common::Theme::Current().disabled);
  view->_endScoreText =
      pu::LabelAt(c, "EndScore", "", 60, common::Theme::Current().primary, {0, 10}, {840, 110});
  view->_numberOfQuestionsText = pu::LabelAt(
      c, "NumberOfQuestions", "", 48, common::Theme::Current().primary, {0, -130}, {840, 90});
  view->_answerTimeText =
      pu::LabelAt(c, "AnswerTime", "", 48, common::Theme::Current().primary, {0, -240}, {840, 90});
  return root;
}

GameObject* BQPlayViewsBuilder::BuildStandbyView(GameObject* parent) {
  GameObject* root = GameObject::Create("BQGameStandbyView", parent);
  pu::Stretch(root);
  pu::Panel(root, kBackground);
  engine::ui::Image* card =
      pu::Box(root, "Card", {0, 0}, {900, 420}, common::Theme::Current().paper);
  // An observer watches from the next question; a player plays from it.
  auto* app = common::ApplicationDataManager::Instance();
  // Without an application manager the player's text is chosen. The choice is made once, while the
  // screen is built.
  const bool observer = app && app->IsObserver();
  // Wrapping is on because a translated sentence at size 52 can be wider than the 900-unit card.
  pu::Label(
      card->gameObject(),
      BQPlayText::Get(observer ? "buzzerquiz_play_standbyObserver" : "buzzerquiz_play_standby"), 52,
      common::Theme::Current().primary)
      ->SetEnableWordWrapping(true);
  return root;
}

// Everything meant for the shared picture hangs under ShareRoot; the on-screen rows, the player's
// own row and the buttons hang directly under the root and so stay out of that subtree.
GameObject* BQPlayViewsBuilder::BuildResult(GameObject* parent) {
  GameObject* root = GameObject::Create("BQGameResult", parent);
  pu::Stretch(root);
  auto* result = root->AddComponent<BQGameResult>();
  pu::Panel(root, kBackground);
  // What the share picture captures: the title or logo and the top rows.
  GameObject* share = pu::Node(root, "ShareRoot", {0, 0}, common::Constants::ReferenceResolution);
  result->_shareRoot = share;
  engine::ui::Image* title =
      pu::Box(share, "Title", {0, 780}, {800, 160}, common::Theme::Current().highlight);
  pu::Label(title->gameObject(), BQPlayText::Get("buzzerquiz_play_resultTitle"), 84,
            common::Theme::Current().primary)
      ->SetBold(true);
  result->_titleImageObj = title->gameObject();
  // The logo covers the same rectangle as the title and starts hidden. Code that shows one has to
  // hide the other, or the two overlap.
  engine::ui::Image* logo = pu::Box(share, "Logo", {0, 780}, {800, 160}, Color::White());
  pu::Label(logo->gameObject(), "KESTRONA QUIZ", 84, common::Theme::Current().danger)
      ->SetBold(true);
  result->_logoImageObj = logo->gameObject();
  logo->gameObject()->SetActive(false);
  // Has the same place and size as UserItemRoot below, so it starts hidden to keep two sets of
  // rows from lying on each other.
  result->_shareRankingRoot = RowColumn(share, "ShareRankingRoot", {0, 180}, {1000, 1000});
  result->_shareRankingRoot->SetActive(false);

  result->_userItemRoot = RowColumn(root, "UserItemRoot", {0, 180}, {1000, 1000});
  // A factory instead of a template object: each call creates a fresh row under the parent handed
  // to it.
  result->_userItemPrefab = &MakeRow;
  pu::LabelAt(root, "MyLabel", BQPlayText::Get("buzzerquiz_play_yourRank"), 40, Color::White(),
              {0, -420}, {900, 60});
  result->_myRoot = RowColumn(root, "MyRoot", {0, -540}, {1000, 160});

  GameObject* buttons = pu::Node(root, "ButtonRoot", {0, -760}, {1000, 260});
  result->_buttonRoot = buttons;
  engine::ui::Button* shareButton =
      pu::MakeButton(buttons, "ShareButton", BQPlayText::Get("buzzerquiz_play_share"),
                     common::Theme::Current().success, {-250, 0}, {420, 150}, 52);
  // The click handlers hold a Ref and test it, so a click that arrives after the result is
  // destroyed does nothing. Release lets go of the returned connection, as no handle is kept here.
  engine::Ref<BQGameResult> ref(result);
  (void)shareButton->onClick
      .Connect([ref] {
        if (ref) ref->OnClickShare();
      })
      .Release();
  result->_buttonShareObj = shareButton->gameObject();
  engine::ui::Button* again =
      pu::MakeButton(buttons, "PlayAgainButton", BQPlayText::Get("buzzerquiz_play_playAgain"),
                     common::Theme::Current().danger, {250, 0}, {420, 150}, 52);
  (void)again->onClick
      .Connect([ref] {
        if (ref) ref->OnClickPlayAgain();
      })
      .Release();
  result->_buttonPlayAgainObj = again->gameObject();
  // Lies over the play-again button at x 250, so showing both at once would overlap them. LabelAt
  // returns the inner text, whose parent is the named holder; the holder is stored so that the
  // whole label is switched.
  result->_textWaitHostObj =
      pu::LabelAt(buttons, "WaitHost", BQPlayText::Get("buzzerquiz_play_waitHost"), 40,
                  Color::White(), {250, 0}, {440, 150})
          ->gameObject()
          ->Parent();
  // The text is the holder's first child, so a child inserted before it would break this lookup.
  result->_textWaitHostObj->Child(0)->GetComponent<engine::ui::Text>()->SetEnableWordWrapping(true);
  return root;
}

// Anchors and pivot are all the parent's top right corner, so the panel keeps its distance of 20
// from the right and 274 from the top at other screen sizes.
GameObject* BQPlayViewsBuilder::BuildMyScoreInfoView(GameObject* parent) {
  GameObject* root = GameObject::Create("BQMyScoreInfoView", parent);
  // Below the icon bar's scores and above the question card; the mark sits inside the panel.
  pu::Place(root, {1, 1}, {1, 1}, {1, 1}, {-20, -274}, {300, 112});
  pu::Panel(root, Color(0, 0, 0, 0.35f));
  auto* view = root->AddComponent<BQMyScoreInfoView>();
  view->_rankText = pu::LabelAt(root, "Rank", "", 48, Color::White(), {-90, 18}, {100, 76});
  view->_rankUnitText = pu::LabelAt(root, "RankUnit", BQPlayText::Get("common_rank1"), 26,
                                    Color::White(), {-35, 4}, {50, 40});
  view->_pointText = pu::LabelAt(root, "Point", "", 48, Color::White(), {50, 18}, {100, 76});
  pu::LabelAt(root, "PointUnit", BQPlayText::Get("common_point"), 26, Color::White(), {115, 4},
              {60, 40});
  // The mark spans -53 to -19 in a panel that reaches down to -56, so it stays 3 units inside the
  // bottom edge.
  engine::ui::Image* riichi =
      pu::Box(root, "Riichi", {0, -36}, {284, 34}, common::Theme::Current().highlight);
  pu::Label(riichi->gameObject(), BQPlayText::Get("buzzerquiz_play_reach"), 24,
            common::Theme::Current().primary);
  view->_riichiObject = riichi->gameObject();
  // Starts hidden; the icon manager later switches it through the view's ShowRiichi and
  // HideRiichi.
  riichi->gameObject()->SetActive(false);
  return root;
}

}  // namespace buzzer_quiz
