// The word chain played whole: three players and an observer against the local game server on
// one manual clock, through the owner's panel, the turn order, drawing, word entry on the kana
// keyboard, watching and the result; then the same game with faults at busy moments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LMSessionWorlds.h"
#include "engine/Screen.h"
#include "engine/ui/RectTransform.h"
#include "games/loomlet/GameScene.h"
#include "games/loomlet/data/LMGameDataManager.h"
#include "games/loomlet/flow/LMStates.h"
#include "games/loomlet/views/GameResult.h"
#include "games/loomlet/views/LMPanels.h"
#include "games/loomlet/views/PictureManager.h"
#include "server/UserDataManager.h"
#include "support/TapSweep.h"
#include "ui/kana/KeyData.h"
#include "ui/kana/OutputTextField.h"
#include "ui/kana/OutputTextItem.h"
#include "ui/kana/SoftwareKeyboard.h"

namespace loomlet::testing {
namespace {

using testsupport::Current;

struct Chain {
  std::vector<std::string> words;
  std::vector<bool> ok;
  std::vector<uint64_t> pictures;
  bool operator==(const Chain&) const = default;
};

Chain ResultOf(LMSessionWorlds& w, Seat& seat) {
  Chain chain;
  auto* result = Current<GameStateResult>(seat);
  if (!result || !result->View()) return chain;
  w.In(seat, [&] {
    for (PictureReuslt* cell : result->View()->Cells()) {
      if (cell->IsBlank()) continue;
      chain.words.push_back(cell->InputWord);
      chain.ok.push_back(cell->_resultArrow->IsOk());
    }
  });
  for (size_t i = 0; i < chain.words.size(); ++i)
    chain.pictures.push_back(w.PictureHash(seat, static_cast<int>(i) + 1));
  return chain;
}

// Keys pressed in turn on the word-entry panel (marks apply to the letter before).
void Type(LMSessionWorlds& w, Seat& seat, const std::vector<std::string>& keys) {
  w.In(seat, [&] {
    DrawingName* panel = StateManager::Instance()->GetCurrentState<GameStateInputText>()->Panel();
    ASSERT_NE(panel, nullptr);
    // The keyboard's own keys, with their voiced and small forms.
    auto columns = SoftwareKeyboard::Group1Table(SoftwareKeyboard::LanguageType::jp_typeA);
    for (auto& column : SoftwareKeyboard::Group2TableJpTypeA()) columns.push_back(column);
    for (const std::string& k : keys) {
      KeyData key;
      key._default = k;
      for (const auto& column : columns)
        for (const KeyData& candidate : column)
          if (candidate._default == k) key = candidate;
      panel->_outputTextField->SetOutputText(key);
    }
  });
}

bool AllIn(LMSessionWorlds& w, const std::function<bool(Seat&)>& pred) {
  return w.RunUntil([&] {
    for (Seat* s : w.loaded)
      if (!pred(*s)) return false;
    return true;
  });
}

// One turn: the drawer draws and names the picture by `keys`; none lets the time run out.
void PlayTurn(LMSessionWorlds& w, int order, const std::vector<std::string>& keys,
              const std::function<void()>& midTurn = {}) {
  ASSERT_TRUE(AllIn(w, [&](Seat& s) { return w.CurrentOrder(s) == order; }));
  ASSERT_TRUE(w.ToTurn());
  Seat* drawer = w.Drawer();
  ASSERT_NE(drawer, nullptr);
  const float shift = static_cast<float>(order);
  w.Stroke(*drawer, {{100 + shift * 10, 100}, {300, 200 + shift * 20}, {400, 420}});
  if (midTurn) midTurn();
  w.Advance(1.2);
  if (order == 1) {
    w.Screenshot(*drawer, "loomlet_drawer");
    w.Screenshot(w.player, "loomlet_watcher");
    testsupport::ExpectEveryTapLands(*drawer->world, "drawing",
                                     {"loomlet_clear", "loomlet_back", "loomlet_done"});
    // The watcher's line is in the language of the rest of the screen.
    w.In(w.player, [&] {
      auto* wait = StateManager::Instance()->GetCurrentState<GameStateWait>();
      ASSERT_TRUE(wait && wait->Panel() && wait->Panel()->NameText);
      GameScene* scene = GameScene::Instance();
      const std::string name =
          common::UserDataManager::Instance()->GetPlayerName(scene->SenderUserID());
      EXPECT_FALSE(name.empty());
      EXPECT_EQ(wait->Panel()->NameText->text(), name + " is drawing...");
    });
  }
  w.In(*drawer, [] { StateManager::Instance()->GetCurrentState<GameStateMain>()->OnClickDone(); });
  ASSERT_TRUE(w.RunUntil([&] { return Current<GameStateInputText>(*drawer) != nullptr; }));
  if (keys.empty()) {
    // Nothing typed: Done does nothing, and the time-up sends the empty word.
    w.In(*drawer, [] {
      DrawingName* panel = StateManager::Instance()->GetCurrentState<GameStateInputText>()->Panel();
      panel->OnClickDone();
      EXPECT_FALSE(StateManager::Instance()->GetCurrentState<GameStateInputText>()->Sent());
    });
    ASSERT_TRUE(w.RunUntil([&] { return w.CurrentOrder(*drawer) != order; }, 4000));
    return;
  }
  w.driver.Step();  // the panel's field starts
  Type(w, *drawer, keys);
  if (order == 1) {
    w.driver.Step();
    w.Screenshot(*drawer, "loomlet_word_entry");
    testsupport::ExpectEveryTapLands(*drawer->world, "word entry", {"ButtonInput"});
    // The word's slots keep a margin at both edges of the screen.
    w.In(*drawer, [] {
      DrawingName* panel = StateManager::Instance()->GetCurrentState<GameStateInputText>()->Panel();
      const auto slots =
          panel->_outputTextField->gameObject()->GetComponentsInChildren<OutputTextItem>();
      ASSERT_EQ(slots.size(), 8u);
      for (OutputTextItem* slot : slots) {
        engine::Vec3 c[4];
        engine::ui::RectTransform::Of(slot->gameObject())->GetWorldCorners(c);
        EXPECT_GE(c[0].x, 24) << slot->gameObject()->Name();
        EXPECT_LE(c[2].x, engine::Screen::width() - 24) << slot->gameObject()->Name();
      }
    });
  }
  w.In(*drawer, [] {
    StateManager::Instance()->GetCurrentState<GameStateInputText>()->Panel()->OnClickDone();
  });
  ASSERT_TRUE(w.RunUntil([&] { return w.CurrentOrder(*drawer) != order; }));
}

const std::vector<std::vector<std::string>> kTurns = {
    {"り", "ん", "こ", "゛"},        // りんご
    {"こ", "゛", "り", "ら"},        // ごりら
    {"ら", "つ", "小", "は", "゜"},  // らっぱ
    {},                              // time up, empty
    {"は", "゜", "ん", "た", "゛"},  // ぱんだ
    {"た", "゛", "る", "ま"},        // だるま
};

Chain PlayGame(LMSessionWorlds& w, bool faults) {
  EXPECT_TRUE(w.Start());
  auto* prepare = Current<GameStatePrepare>(w.owner);
  EXPECT_NE(prepare, nullptr);
  if (!prepare) return {};
  w.driver.Step();  // the panel takes the master's defaults when it starts
  w.Advance(1);
  testsupport::ExpectEveryTapLands(
      *w.owner.world, "rules",
      {"DrawMinus", "DrawPlus", "QuestionMinus", "QuestionPlus", "StartButton"});
  w.In(w.owner, [&] {
    ModeRuleSetting* panel = prepare->RuleSetting();
    ASSERT_NE(panel, nullptr);
    LMGameDataManager* data = LMGameDataManager::Instance();
    EXPECT_EQ(data->DrawTime(), 45);
    EXPECT_EQ(data->QuestionNum(), 6);
    for (int i = 0; i < 8; ++i) panel->OnClickPlus(Constants::RuleType::QuestionNum);
    EXPECT_EQ(data->QuestionNum(), 8);  // three players: 8 each fills the 24 cells
    for (int i = 0; i < 6; ++i) panel->OnClickMinus(Constants::RuleType::QuestionNum);
    EXPECT_EQ(data->QuestionNum(), 2);
    panel->OnClickMinus(Constants::RuleType::DrawTime);
    panel->OnClickMinus(Constants::RuleType::DrawTime);
    EXPECT_EQ(data->DrawTime(), 15);
    panel->OnclickGameStart();
  });
  EXPECT_TRUE(AllIn(w, [](Seat& s) { return Current<GameStateLoadingDrawer>(s) != nullptr; }));
  for (int order = 1; order <= 6; ++order) {
    std::function<void()> midTurn;
    if (faults && order == 2) midTurn = [&] { w.Faults().ResetNext("loomlet_events", 1); };
    if (faults && order == 3) midTurn = [&] { w.CloseSocketsOf(w.owner.creds.id); };
    if (faults && order == 4)
      midTurn = [&] { w.Faults().DropNextPushes(1, w.player.creds.id, "LoomletUpdated"); };
    PlayTurn(w, order, kTurns[static_cast<size_t>(order - 1)], midTurn);
    if (::testing::Test::HasFatalFailure()) return {};
  }
  EXPECT_TRUE(AllIn(w, [](Seat& s) { return Current<GameStateResult>(s) != nullptr; }));
  return ResultOf(w, w.owner);
}

TEST(LMGameScenario, ThreePlayersAndAnObserverPlayTheChainToTheSameResult) {
  LMSessionWorlds w(true, true);
  Chain chain = PlayGame(w, false);
  ASSERT_EQ(chain.words,
            (std::vector<std::string>{"りんご", "ごりら", "らっぱ", "", "ぱんだ", "だるま"}));
  // The first word meets a random first character; the rest follow the chain.
  ASSERT_EQ(chain.ok.size(), 6u);
  EXPECT_EQ(std::vector<bool>(chain.ok.begin() + 1, chain.ok.end()),
            (std::vector<bool>{true, true, false, true, true}));
  for (Seat* s : w.loaded) EXPECT_EQ(ResultOf(w, *s), chain) << s->name;
  for (uint64_t picture : chain.pictures) EXPECT_NE(picture, 0u);
  EXPECT_FALSE(Current<GameStateResult>(w.observer)->HasButtons());
  EXPECT_TRUE(Current<GameStateResult>(w.owner)->HasButtons());
  w.In(w.observer, [] { EXPECT_FALSE(GameScene::Instance()->_pictureManager->Interactable()); });
  w.Screenshot(w.owner, "loomlet_result");
  testsupport::ExpectEveryTapLands(*w.owner.world, "result",
                                   {"LMButtonPlayAgain", "LMButtonShare"});
}

TEST(LMGameScenario, TheSameGameWithFaultsAtBusyMomentsEndsAlike) {
  LMSessionWorlds w(true, true);
  Chain chain = PlayGame(w, true);
  ASSERT_EQ(chain.words,
            (std::vector<std::string>{"りんご", "ごりら", "らっぱ", "", "ぱんだ", "だるま"}));
  for (Seat* s : w.loaded) EXPECT_EQ(ResultOf(w, *s), chain) << s->name;
}

}  // namespace
}  // namespace loomlet::testing
