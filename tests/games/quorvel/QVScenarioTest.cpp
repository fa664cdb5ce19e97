// The voting game played whole: three players and an observer against the local game server on
// one manual clock, and the same game with faults at busy moments.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "QVSessionWorlds.h"
#include "engine/World.h"
#include "engine/input/PointerInput.h"
#include "engine/render/Texture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "frame/data/ApplicationDataManager.h"
#include "games/quorvel/QVMainScene.h"
#include "games/quorvel/data/QVGameDataManager.h"
#include "games/quorvel/flow/QVStatePastVotingResult.h"
#include "games/quorvel/flow/QVStateRuleSetting.h"
#include "games/quorvel/flow/QVStateTitleLoading.h"
#include "games/quorvel/play/QVStateGameFinish.h"
#include "games/quorvel/play/QVStateGameResult.h"
#include "games/quorvel/play/QVStateGameResultTitle.h"
#include "games/quorvel/play/QVStateGameStart.h"
#include "games/quorvel/play/QVStateGameVoting.h"
#include "games/quorvel/play/QVStateResult.h"
#include "games/quorvel/views/QV_PastVotingCell.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/FakeShareSheet.h"
#include "server/NetworkManager.h"
#include "support/TapSweep.h"

namespace quorvel::testing {
namespace {

using testsupport::Current;
using testsupport::ExpectEveryTapLands;
using testsupport::StateOf;

// Who each player votes for in one question; null abstains. `late` taps after 8 s.
struct Ballot {
  Seat* voter;
  Seat* candidate;
  bool late = false;
};

// Loading, then every seat on the rule screen (the owner's start view, how to play for the
// others) with the UI taking input.
void ReachTheRules(QVSessionWorlds& w) {
  w.JoinAll();
  ASSERT_TRUE(w.RunUntil([&] {
    if (!w.AllIn<QVStateRuleSetting>(w.Everyone())) return false;
    for (Seat* s : w.Everyone())
      if (!w.WithUI(*s, [](QV_UIController& ui) { return ui.Interactable(); })) return false;
    return true;
  })) << w.DebugState();
}

// The owner presses start; every seat shows the busy indicator and polls for the first
// question, which every seat shows.
void StartGame(QVSessionWorlds& w) {
  w.WithUI(w.owner, [](QV_UIController& ui) { ui.UI()->RuleSettingView()->OnClickGameStart(); });
  ASSERT_TRUE(w.RunUntil([&] {
    for (Seat* s : w.Everyone()) {
      auto* rule = Current<QVStateRuleSetting>(*s);
      if (!rule || !rule->Started()) return false;
    }
    return true;
  })) << w.DebugState();
  for (Seat* s : w.Everyone()) {
    auto* rule = Current<QVStateRuleSetting>(*s);
    if (rule) {
      EXPECT_TRUE(rule->Indicator()->IsPlaying()) << s->name;
    }
  }
  ASSERT_TRUE(w.RunUntil([&] { return w.AllIn<QVStateGameStart>(w.Everyone()); }))
      << w.DebugState();
}

// One question from its number to the round result on every seat, voted as the ballots say.
void PlayQuestion(QVSessionWorlds& w, int order, const std::vector<Ballot>& ballots) {
  ASSERT_TRUE(w.RunUntil([&] { return w.AllIn<QVStateGameStart>(w.Everyone()); }))
      << order << w.DebugState();
  EXPECT_EQ(w.In(w.p1, [] { return QVGameDataManager::Instance()->GameData().current_order; }),
            order);
  // The number shows for two seconds, then the voting.
  w.Advance(1.5);
  EXPECT_TRUE(w.AllIn<QVStateGameStart>(w.Everyone())) << w.DebugState();
  ASSERT_TRUE(w.RunUntil([&] {
    if (!w.AllIn<QVStateGameVoting>(w.Everyone())) return false;
    return w.WithUI(w.owner, [](QV_UIController& ui) { return ui.Interactable(); });
  })) << w.DebugState();
  ExpectEveryTapLands(*w.owner.world, "vote", {"VoteCell0", "VoteCell1", "VoteCell2"});
  for (const Ballot& b : ballots)
    if (b.candidate && !b.late) {
      ASSERT_TRUE(w.Tap(*b.voter, *b.candidate)) << b.voter->name;
    }
  bool anyLate = false;
  for (const Ballot& b : ballots) anyLate |= b.candidate && b.late;
  if (anyLate) {
    w.Advance(8);
    for (const Ballot& b : ballots)
      if (b.candidate && b.late) {
        ASSERT_TRUE(w.Tap(*b.voter, *b.candidate)) << b.voter->name;
      }
  }
  ASSERT_TRUE(w.RunUntil([&] { return w.AllIn<QVStateGameResultTitle>(w.Everyone()); }))
      << order << w.DebugState();
  for (const Ballot& b : ballots) {
    bool note = w.WithUI(*b.voter, [](QV_UIController& ui) {
      return ui.UI()->GameResultTitleView()->_unAnswerPlayerText->ActiveSelf();
    });
    EXPECT_EQ(note, b.candidate == nullptr) << b.voter->name << " question " << order;
  }
  EXPECT_FALSE(w.WithUI(w.observer, [](QV_UIController& ui) {
    return ui.UI()->GameResultTitleView()->_unAnswerPlayerText->ActiveSelf();
  }));
  ASSERT_TRUE(w.RunUntil([&] { return w.AllIn<QVStateGameResult>(w.Everyone()); }))
      << w.DebugState();
  for (Seat* s : w.Everyone()) EXPECT_EQ(w.Leaders(*s, order), w.ServerLeaders(order)) << s->name;
}

// The owner presses Next on the round result; the others' countdowns confirm too.
void ConfirmRound(QVSessionWorlds& w) {
  ASSERT_TRUE(w.RunUntil(
      [&] { return w.WithUI(w.owner, [](QV_UIController& ui) { return ui.Interactable(); }); }));
  // Next shows once the countdown is under way.
  ASSERT_TRUE(w.RunUntil([&] {
    return w.WithUI(w.owner, [](QV_UIController& ui) {
      return ui.UI()->GameResultView()->_nextButton->gameObject()->ActiveInHierarchy();
    });
  }));
  ExpectEveryTapLands(*w.owner.world, "round result", {"Next"});
  w.WithUI(w.owner, [](QV_UIController& ui) { ui.UI()->GameResultView()->OnClickNext(); });
}

// The five questions: one leader, two tied, three tied, nobody, one leader.
std::vector<std::vector<Ballot>> Ballots(QVSessionWorlds& w) {
  return {
      {{&w.owner, &w.p1}, {&w.p1, nullptr}, {&w.p2, &w.p1, true}},
      {{&w.owner, &w.p1}, {&w.p1, &w.p2, true}, {&w.p2, nullptr}},
      {{&w.owner, &w.p1}, {&w.p1, &w.p2}, {&w.p2, &w.owner, true}},
      {{&w.owner, nullptr}, {&w.p1, nullptr}, {&w.p2, nullptr}},
      {{&w.owner, &w.p2}, {&w.p1, &w.p2}, {&w.p2, &w.p2}},
  };
}

// The panels every seat's final result shows, per question.
std::vector<QV_ResultCell::Panel> Panels(QVSessionWorlds& w, Seat& s) {
  return w.WithUI(s, [](QV_UIController& ui) {
    std::vector<QV_ResultCell::Panel> out;
    for (auto& cell : ui.UI()->ResultView()->_resultCells) out.push_back(cell->Shown());
    return out;
  });
}

// The content_view actions a seat's host got, in order.
std::vector<std::string> ContentViews(Seat& s) {
  std::vector<std::string> out;
  for (const auto& r : s.host->Requests()) {
    if (r.name != "sendLog" || r.text.find("content_view") == std::string::npos) continue;
    for (const char* action : {"launch", "send_ready", "receive_ready", "start", "finish"})
      if (r.text.find(std::string("\\\"") + action + "\\\"") != std::string::npos)
        out.push_back(action);
  }
  out.erase(std::remove(out.begin(), out.end(), "receive_ready"), out.end());
  return out;
}

TEST(QVScenario, ThreePlayersAndAnObserverPlayFiveQuestionsToTheSameResult) {
  QVSessionWorlds w;
  ASSERT_TRUE(w.SetUp());

  // The observer's loading waits for nobody, and what it missed it reads from the record.
  w.LoadGame(w.observer);
  ASSERT_TRUE(w.RunUntil([&] { return Current<QVStateRuleSetting>(w.observer) != nullptr; }))
      << w.DebugState();
  EXPECT_TRUE(w.RequestsOf(w.observer, "PATCH", "/quorvel/ready").empty());
  ReachTheRules(w);
  for (Seat* s : w.Players())
    EXPECT_EQ(w.RequestsOf(*s, "PATCH", "/quorvel/ready").size(), 1u) << s->name;
  EXPECT_TRUE(w.WithUI(w.owner, [](QV_UIController& ui) {
    return ui.UI()->RuleSettingView()->gameObject()->ActiveInHierarchy();
  }));
  EXPECT_TRUE(w.WithUI(w.p1, [](QV_UIController& ui) {
    return ui.UI()->HowToPlayView()->_pastResultsButton->gameObject()->ActiveInHierarchy();
  }));
  EXPECT_FALSE(w.WithUI(w.observer, [](QV_UIController& ui) {
    return ui.UI()->HowToPlayView()->_pastResultsButton->gameObject()->ActiveInHierarchy();
  }));
  w.Screenshot(w.owner, "rule_setting");
  ExpectEveryTapLands(*w.owner.world, "rules", {"GameStart", "PastResults", "Help"});
  ExpectEveryTapLands(*w.p1.world, "how to play", {"PastResults", "Help"});

  // Each playing client asks for the first question at once, not after the poll's period.
  w.ClearRecordedRequests();
  StartGame(w);
  for (Seat* s : w.Players())
    EXPECT_GE(w.RequestsOf(*s, "PATCH", "/quorvel/next/0").size(), 1u) << s->name;
  EXPECT_TRUE(w.RequestsOf(w.observer, "PATCH", "/quorvel/next").empty());

  auto ballots = Ballots(w);
  for (int q = 1; q <= 5; ++q) {
    PlayQuestion(w, q, ballots[static_cast<size_t>(q - 1)]);
    if (HasFatalFailure()) return;
    if (q == 1) w.Screenshot(w.p1, "round_result");
    ConfirmRound(w);
  }

  // The finish screen, then the final result on every seat.
  ASSERT_TRUE(w.RunUntil([&] { return w.AllIn<QVStateGameFinish>(w.Everyone()); }))
      << w.DebugState();
  EXPECT_FALSE(w.WithUI(w.observer, [](QV_UIController& ui) {
    return ui.UI()->GameFinishView()->_nextButton->gameObject()->ActiveSelf();
  }));
  ASSERT_TRUE(w.RunUntil(
      [&] { return w.WithUI(w.p2, [](QV_UIController& ui) { return ui.Interactable(); }); }));
  ExpectEveryTapLands(*w.p2.world, "finish", {"Share", "Next"});
  w.WithUI(w.p2, [](QV_UIController& ui) { ui.UI()->GameFinishView()->OnClickNext(); });
  ASSERT_TRUE(w.RunUntil([&] { return w.AllIn<QVStateResult>(w.Everyone()); })) << w.DebugState();
  w.Advance(0.5);
  using P = QV_ResultCell::Panel;
  const std::vector<P> expected = {P::Single, P::Multiple, P::Multiple, P::NoApplicable, P::Single};
  for (Seat* s : w.Everyone()) EXPECT_EQ(Panels(w, *s), expected) << s->name;
  auto otherText = [&](Seat& s, int cell) {
    return w.WithUI(s, [cell](QV_UIController& ui) {
      auto* text =
          ui.UI()->ResultView()->_resultCells[static_cast<size_t>(cell)]->_otherPersonText.Get();
      return text->gameObject()->ActiveSelf() ? text->text() : std::string();
    });
  };
  EXPECT_EQ(otherText(w.p1, 1), "");
  EXPECT_NE(otherText(w.p1, 2), "");
  EXPECT_NE(otherText(w.p1, 2).find('1'), std::string::npos) << otherText(w.p1, 2);
  auto shown = [&](Seat& s, bool playAgain) {
    return w.WithUI(s, [playAgain](QV_UIController& ui) {
      auto* view = ui.UI()->ResultView();
      engine::GameObject* o =
          playAgain ? view->_playAgainButton->gameObject() : view->_textWaitHostObj.Get();
      return o->ActiveInHierarchy();
    });
  };
  EXPECT_TRUE(shown(w.owner, true));
  EXPECT_FALSE(shown(w.owner, false));
  EXPECT_FALSE(shown(w.p1, true));
  EXPECT_TRUE(shown(w.p1, false));
  EXPECT_FALSE(w.WithUI(w.observer, [](QV_UIController& ui) {
    return ui.UI()->ResultView()->_buttonRow->ActiveInHierarchy();
  }));
  w.Screenshot(w.owner, "final_result");
  ExpectEveryTapLands(*w.owner.world, "result", {"Aggregated", "Share", "PlayAgain"});

  // The share sheet gets the result picture at 864 x 1107 with the game's hashtag.
  auto sheet = std::make_shared<platform::FakeShareSheet>();
  platform::DeviceServices::Of(*w.owner.world).SetShareSheet(sheet);
  w.WithUI(w.owner, [](QV_UIController& ui) { ui.UI()->ResultView()->OnClickShare(); });
  ASSERT_TRUE(w.RunUntil([&] { return sheet->Calls().size() == 1; }));
  const std::string hashTag =
      w.In(w.owner, [] { return common::ApplicationDataManager::Instance()->HashTag(); });
  EXPECT_NE(sheet->Calls()[0].request.text.find(hashTag), std::string::npos)
      << sheet->Calls()[0].request.text;
  auto png = engine::render::Texture::LoadFile(sheet->Calls()[0].request.filePath);
  ASSERT_TRUE(png) << sheet->Calls()[0].request.filePath;
  EXPECT_EQ(png->Width(), QVMainScene::ShareWidth);
  EXPECT_EQ(png->Height(), QVMainScene::ShareHeight);

  // Analytics reach the host in the game's order.
  EXPECT_EQ(ContentViews(w.p1),
            (std::vector<std::string>{"send_ready", "launch", "start", "finish"}));
  EXPECT_TRUE(ContentViews(w.observer).empty()) << "observers send no analytics";

  // Play again is the owner's; everyone comes back to the rules, where the past results
  // list the game just played.
  w.WithUI(w.p1, [](QV_UIController& ui) { ui.UI()->ResultView()->OnClickPlayAgain(); });
  w.Advance(0.5);
  EXPECT_TRUE(w.RequestsOf(w.p1, "PATCH", "/quorvel/restart").empty());
  w.WithUI(w.owner, [](QV_UIController& ui) { ui.UI()->ResultView()->OnClickPlayAgain(); });
  ASSERT_TRUE(w.RunUntil([&] {
    if (!w.AllIn<QVStateRuleSetting>(w.Everyone())) return false;
    return w.WithUI(w.p1, [](QV_UIController& ui) { return ui.Interactable(); });
  })) << w.DebugState();
  w.WithUI(w.p1, [](QV_UIController& ui) { ui.UI()->HowToPlayView()->OnClickPastVotingResult(); });
  ASSERT_TRUE(w.RunUntil([&] { return w.AllIn<QVStatePastVotingResult>(w.Everyone()); }))
      << w.DebugState();
  w.Advance(0.2);
  for (Seat* s : w.Everyone()) {
    int rows = w.WithUI(*s, [](QV_UIController& ui) {
      auto* list = ui.UI()->PastVotingResultView()->LoopList();
      return list ? list->ShownItemCount() : -1;
    });
    EXPECT_EQ(rows, 1) << s->name;
  }
  EXPECT_FALSE(w.WithUI(w.observer, [](QV_UIController& ui) {
    return ui.UI()->PastVotingResultView()->_closeButtonObj->ActiveSelf();
  }));
  w.Screenshot(w.p2, "past_results");
  ExpectEveryTapLands(*w.p2.world, "past results", {"ViewSummary", "Close"});
  // A past game's summary and the help page open in the host's web view.
  w.WithUI(w.p2, [](QV_UIController& ui) {
    auto* item = ui.UI()->PastVotingResultView()->LoopList()->GetShownItemByIndex(0);
    item->GetComponent<QV_PastVotingCell>()->_viewSummaryButton->onClick();
  });
  const std::string pastPage = w.Record()["past_voting_results"][0]["web_url"];
  const auto* opened = w.p2.host->Last("openWebView");
  ASSERT_NE(opened, nullptr);
  EXPECT_NE(opened->text.find(pastPage), std::string::npos) << opened->text;
  w.WithUI(w.p2, [](QV_UIController& ui) { ui.UI()->PastVotingResultView()->OnClickClose(); });
  ASSERT_TRUE(w.RunUntil([&] { return w.AllIn<QVStateRuleSetting>(w.Everyone()); }))
      << w.DebugState();
  ASSERT_TRUE(w.RunUntil(
      [&] { return w.WithUI(w.owner, [](QV_UIController& ui) { return ui.Interactable(); }); }));
  w.WithUI(w.owner,
           [](QV_UIController& ui) { ui.UI()->RuleSettingView()->_helpButton->onClick(); });
  opened = w.owner.host->Last("openWebView");
  ASSERT_NE(opened, nullptr);
  const std::string server = w.In(w.owner, [] { return NetworkManager::Instance()->SERVER(); });
  EXPECT_NE(opened->text.find(server + "/pages/quorvel/help"), std::string::npos) << opened->text;
}

// Every seat votes as the ballots say once it shows the voting, however late; true once every
// seat shows the round result of that question.
bool VoteWhenShown(QVSessionWorlds& w, int order, const std::vector<Ballot>& ballots) {
  std::vector<bool> done(ballots.size(), false);
  std::vector<Seat*> everyone = w.Everyone();
  // Each seat's screen has been on this question (a merge comes before its state change).
  std::vector<bool> asked(everyone.size(), false);
  return w.RunUntil(
      [&] {
        for (size_t i = 0; i < everyone.size(); ++i)
          asked[i] = asked[i] || Current<QVStateGameStart>(*everyone[i]) ||
                     Current<QVStateGameVoting>(*everyone[i]);
        for (size_t i = 0; i < ballots.size(); ++i) {
          if (done[i] || !ballots[i].candidate) continue;
          if (Current<QVStateGameVoting>(*ballots[i].voter))
            done[i] = w.Tap(*ballots[i].voter, *ballots[i].candidate);
        }
        if (std::find(asked.begin(), asked.end(), false) != asked.end()) return false;
        return w.AllIn<QVStateGameResult>(everyone);
      },
      20000);
}

TEST(QVScenario, FaultsAtBusyMomentsEndWithTheSameLeadersAndPastResult) {
  QVSessionWorlds w;
  ASSERT_TRUE(w.SetUp());
  ReachTheRules(w);
  StartGame(w);
  auto ballots = Ballots(w);
  auto& faults = w.Faults();
  for (int q = 1; q <= 5; ++q) {
    const auto& b = ballots[static_cast<size_t>(q - 1)];
    if (q == 1) {
      // One vote request is reset on its way.
      faults.ResetNext("*/quorvel/vote", 1);
    } else if (q == 2) {
      // One member's socket closes in the voting: it misses the closing push.
      ASSERT_TRUE(w.RunUntil([&] { return Current<QVStateGameVoting>(w.p2) != nullptr; }));
      w.CloseSocketsOf(w.p2.creds.id);
    } else if (q == 3) {
      // One seat loses the next question's push; its poll brings it.
      faults.DropNextPushes(1, w.p1.creds.id, "QuorvelNext");
    }
    ASSERT_TRUE(VoteWhenShown(w, q, b)) << q << w.DebugState();
    for (Seat* s : w.Everyone()) EXPECT_EQ(w.Leaders(*s, q), w.ServerLeaders(q)) << s->name << q;
    if (q == 2) {
      EXPECT_GT(w.OpenSockets(w.p2.creds.id), 0) << "the socket came back";
    }
    ConfirmRound(w);
  }
  EXPECT_GT(faults.Applied(), 0);
  ASSERT_TRUE(w.RunUntil([&] { return w.AllIn<QVStateGameFinish>(w.Everyone()); }, 20000))
      << w.DebugState();
  ASSERT_TRUE(w.RunUntil(
      [&] { return w.WithUI(w.p1, [](QV_UIController& ui) { return ui.Interactable(); }); }));
  w.WithUI(w.p1, [](QV_UIController& ui) { ui.UI()->GameFinishView()->OnClickNext(); });
  ASSERT_TRUE(w.RunUntil([&] { return w.AllIn<QVStateResult>(w.Everyone()); })) << w.DebugState();
  using P = QV_ResultCell::Panel;
  const std::vector<P> expected = {P::Single, P::Multiple, P::Multiple, P::NoApplicable, P::Single};
  for (Seat* s : w.Everyone()) EXPECT_EQ(Panels(w, *s), expected) << s->name;
  nlohmann::json past = w.Record()["past_voting_results"];
  ASSERT_EQ(past.size(), 1u) << w.Record().dump();
  EXPECT_EQ(past[0]["voting_user_images"].size(), 3u);
}

TEST(QVScenario, TheFirstQuestionReachesEverySeatOverLoopbackSockets) {
  QVSessionWorlds w(/*inProcess=*/false);
  ASSERT_TRUE(w.SetUp());
  ReachTheRules(w);
  StartGame(w);
  for (Seat* s : w.Everyone())
    EXPECT_EQ(w.In(*s, [] { return QVGameDataManager::Instance()->GameData().current_order; }), 1)
        << s->name;
}

}  // namespace
}  // namespace quorvel::testing

namespace quorvel::testing {
namespace {

// A finger on the middle of the candidate's cell, pressed and lifted on the next frame.
void PressCell(QVSessionWorlds& w, Seat& seat, const Seat& candidate) {
  engine::Vec2 centre{};
  bool found = w.WithUI(seat, [&](QV_UIController& ui) {
    for (auto& cell : ui.UI()->VotingView()->_voteCells) {
      if (!cell || cell->UserID() != candidate.creds.id) continue;
      engine::Vec3 c[4];
      engine::ui::RectTransform::Of(cell->gameObject())->GetWorldCorners(c);
      centre = {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
      return true;
    }
    return false;
  });
  ASSERT_TRUE(found);
  using P = engine::input::PointerInput::Phase;
  w.In(seat, [&] {
    engine::ui::EventSystem::Of(engine::World::Current()).InjectPointer({1, P::Down, centre, {}});
  });
  w.driver.Step();
  w.In(seat, [&] {
    engine::ui::EventSystem::Of(engine::World::Current()).InjectPointer({1, P::Up, centre, {}});
  });
  w.driver.Step();
}

TEST(QVScenario, AFingerOnACandidatesCellVotesForThatCandidate) {
  QVSessionWorlds w;
  ASSERT_TRUE(w.SetUp());
  ReachTheRules(w);
  StartGame(w);
  ASSERT_TRUE(w.RunUntil([&] {
    if (!w.AllIn<QVStateGameVoting>(w.Everyone())) return false;
    return w.WithUI(w.p1, [](QV_UIController& ui) { return ui.Interactable(); });
  })) << w.DebugState();
  w.Advance(0.5);
  PressCell(w, w.p1, w.p2);
  ASSERT_TRUE(w.RunUntil([&] { return !w.RequestsOf(w.p1, "PATCH", "/quorvel/vote").empty(); }, 30))
      << "the tap sent no vote";
  const auto votes = w.RequestsOf(w.p1, "PATCH", "/quorvel/vote");
  const auto body = nlohmann::json::parse(votes.front().body, nullptr, false);
  EXPECT_EQ(body["quorvel"].value("user_id", 0), w.p2.creds.id) << votes.front().body;
}

}  // namespace
}  // namespace quorvel::testing
