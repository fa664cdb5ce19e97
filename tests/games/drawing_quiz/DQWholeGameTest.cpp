// The drawing quiz played whole on seats against the local game server, by the screens' own
// buttons and fields: rules, themes, drawing, every question, the comparison, the result and a
// second game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "DQSessionWorlds.h"
#include "engine/input/PointerInput.h"
#include "engine/render/Texture.h"
#include "engine/text/Utf8.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frame/bridge/UnityMessageManagerWrapper.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/time/GameTime.h"
#include "frame/util/Util.h"
#include "games/drawing_quiz/data/DQGameDataManager.h"
#include "games/drawing_quiz/data/DQMasterManager.h"
#include "games/drawing_quiz/draw/DQDrawingManager.h"
#include "games/drawing_quiz/flow/DQStates.h"
#include "games/drawing_quiz/views/DQAnswerCellView.h"
#include "games/drawing_quiz/views/DQAnswerInputView.h"
#include "games/drawing_quiz/views/DQCompareAnswersView.h"
#include "games/drawing_quiz/views/DQDrawingPictureInfoView.h"
#include "games/drawing_quiz/views/DQDrawingView.h"
#include "games/drawing_quiz/views/DQGameStartView.h"
#include "games/drawing_quiz/views/DQHowToPlayView.h"
#include "games/drawing_quiz/views/DQQuestionView.h"
#include "games/drawing_quiz/views/DQResultView.h"
#include "games/drawing_quiz/views/DQRuleSettingView.h"
#include "games/drawing_quiz/views/DQThemeSelectView.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/FakeShareSheet.h"
#include "server/UserDataManager.h"
#include "support/TapSweep.h"
#include "ui/kana/ButtonInput.h"

namespace drawing_quiz::testing {
namespace {

using testsupport::Current;
using testsupport::ExpectEveryTapLands;

// Each check asks every seat afresh, so all of them must be in S within the same check. It cannot
// succeed on a state that one seat leaves before another arrives.
template <class S>
bool AllIn(DQSessionWorlds& w, int frames = 0) {
  return w.RunUntil(
      [&] {
        for (Seat* s : w.Seats())
          if (!Current<S>(*s)) return false;
        return true;
      },
      frames);
}

// The theme the current drawer was given, as the answer language writes it.
std::string DrawerTheme(Seat& seat) {
  // Read from the seat's own copy of the record, not from the server's. The result is empty when
  // no question is current or the theme has no name, so callers must test it before typing it as
  // an answer.
  return testsupport::SessionWorlds::In(seat, [] {
    const DQGameData& record = DQGameDataManager::Instance()->GameData();
    const DQOrderData* order = record.CurrentOrderData();
    return order ? record.GetThemeName(order->user_id).value_or("") : std::string();
  });
}

// Types `text` on the seat's answer field, one key per code point, as the presenter gets keys.
void Type(Seat& seat, const std::string& text) {
  // An ASSERT in here ends only the lambda, so a seat in the wrong state is reported as a failure
  // while the caller carries on.
  testsupport::SessionWorlds::In(seat, [&] {
    auto* state = StateManager::Instance()->GetCurrentState<DQStateGameMain>();
    ASSERT_NE(state, nullptr);
    auto* presenter = state->gameObject()->GetComponent<DQAnswerPresenter>();
    // The presenter gets a new KeyData for each code point, so "がっき" makes three OnKey calls and
    // none of them carries anything over from the key before. The keyboard's buttons are not
    // involved; PressKey covers those.
    for (char32_t cp : engine::text::DecodeUtf8(text)) {
      KeyData key;
      engine::text::AppendUtf8(key._default, cp);
      presenter->OnKey(key);
    }
  });
}

// The keyboard's own button for a key, pressed.
bool PressKey(Seat& seat, const std::string& face) {
  // Goes through the button itself, where Type calls the presenter directly. False means the seat
  // is not answering, has no input view yet, or has no key with that face.
  return testsupport::SessionWorlds::In(seat, [&] {
    auto* state = StateManager::Instance()->GetCurrentState<DQStateGameMain>();
    if (!state || !state->AnswerInputView()) return false;
    for (ButtonInput* key :
         state->AnswerInputView()->gameObject()->GetComponentsInChildren<ButtonInput>())
      if (key->Key()._default == face) {
        // Returning at the first match keeps it to one press even if two buttons share a face.
        key->OnClick();
        return true;
      }
    return false;
  });
}

uint64_t TextureHash(const engine::render::TexturePtr& texture) {
  uint64_t h = 1469598103934665603ull;
  // A missing texture gives 0, which is what lets PlayGame find a thumbnail that never arrived by
  // comparing with 0.
  if (!texture) return 0;
  // The running value is multiplied after each byte, so the same bytes in another order give
  // another hash. The unsigned product wraps, which is well defined.
  for (uint8_t b : texture->Pixels()) h = (h ^ b) * 1099511628211ull;
  return h;
}

// Every player's thumbnail hash on a seat, by user id.
std::map<int, uint64_t> Thumbnails(DQSessionWorlds& w, Seat& seat) {
  std::map<int, uint64_t> out;
  // The keys come from the player list and the textures from the given seat's own drawing manager.
  // Every seat's map therefore has the same keys, and two maps can be compared directly.
  for (Seat* p : w.Players())
    out[p->creds.id] = testsupport::SessionWorlds::In(
        seat, [&] { return TextureHash(DQDrawingManager::Instance()->GetTexture(p->creds.id)); });
  return out;
}

// The user ids of the result grid, top to bottom.
std::vector<std::string> ResultNames(Seat& seat) {
  // These are the names the cells show, so compare them with GetPlayerName and not with ids. A
  // seat that is not on the result screen gives an empty list.
  return testsupport::SessionWorlds::In(seat, [] {
    std::vector<std::string> names;
    auto* state = StateManager::Instance()->GetCurrentState<DQStateGameResult>();
    if (state && state->ResultView())
      for (const auto& cell : state->ResultView()->Cells()) names.push_back(cell->UserName());
    return names;
  });
}

// What a game ends with on every seat.
struct Outcome {
  // Both fields are taken from the owner's seat, late in PlayGame. A game that stops at an earlier
  // ASSERT leaves them empty, which is why the tests check the ranking's size.
  std::vector<std::string> ranking;
  std::map<int, uint64_t> thumbnails;
};

// Faults injected at busy moments of a game.
struct Faults {
  // The faulty game fills these by position with four trues. A field added at the end stays false
  // there until that list grows too.
  bool eventReset = false;    // one event request reset
  bool answerReset = false;   // the first answer request reset
  bool socketClosed = false;  // the third's push socket closed while drawing
  bool pushDropped = false;   // one record push dropped for the player
};

// Plays a whole game by the screens: the player always answers right, the others wrong.
void PlayGame(DQSessionWorlds& w, const Faults& faults, bool shots, Outcome& out) {
  // The world must have been made with three players, since the third's seat, a three-name ranking
  // and fixed points are expected below. An ASSERT in this function returns from it without ending
  // the test, so callers must look at the outcome.
  ASSERT_TRUE(w.Start());
  // The owner sets the rules; everyone else reads how to play.
  w.In(w.owner, [] {
    auto* state = StateManager::Instance()->GetCurrentState<DQStateRuleSetting>();
    ASSERT_NE(state->RuleSettingView(), nullptr);
    EXPECT_EQ(state->HowToPlayView(), nullptr);
  });
  for (Seat* s : {&w.player, &w.third, &w.observer})
    EXPECT_NE(Current<DQStateRuleSetting>(*s)->HowToPlayView(), nullptr) << s->name;
  w.Advance(1);
  w.In(w.owner, [] {
    StateManager::Instance()
        ->GetCurrentState<DQStateRuleSetting>()
        ->RuleSettingView()
        ->OpenGenreSelectView();
  });
  w.Advance(1);
  // The screenshots and tap sweeps run only when asked for. The fault comparison plays both of its
  // games without them, so its two runs go through the same steps.
  if (shots) {
    w.Screenshot(w.owner, "rules_genre_dialog");
    w.Screenshot(w.player, "how_to_play");
    ExpectEveryTapLands(*w.owner.world, "genre", {"GenreCell", "Close"});
    ExpectEveryTapLands(*w.player.world, "how to play");
  }
  // The genre dialog is closed again so that the next sweep meets the rule screen's own buttons
  // without the dialog open.
  w.In(w.owner, [] {
    auto* view = StateManager::Instance()->GetCurrentState<DQStateRuleSetting>()->RuleSettingView();
    view->GenreSelectView()->OnClickClose();
  });
  w.Advance(1);
  if (shots)
    ExpectEveryTapLands(*w.owner.world, "rules",
                        {"GenreButton", "Japanese", "English", "StartButton"});
  w.In(w.owner, [] {
    StateManager::Instance()
        ->GetCurrentState<DQStateRuleSetting>()
        ->RuleSettingView()
        ->OnClickGameStart();
  });
  ASSERT_TRUE(AllIn<DQStateThemeSelect>(w));
  // Nothing above calls a language button, so the created game should carry the default: 22 when
  // the display language's key is "ja", otherwise 10.
  const int language = testsupport::SessionWorlds::In(
      w.owner, [] { return common::Util::LanguageToTranslationKey() == "ja" ? 22 : 10; });
  EXPECT_EQ(w.Record()["select_theme_data"]["theme_language"], language)
      << "the display language's";

  // The owner takes its second theme, the player its first; the third never presses.
  // The owner taps its second theme's name, as a finger would.
  if (shots) {
    w.Advance(1);
    ExpectEveryTapLands(
        *w.owner.world, "theme choice",
        {"ThemeCell0/Toggle", "ThemeCell1/Toggle", "ThemeCell2/Toggle", "DecisionButton"});
  }
  // Kept outside the lambda because it is compared twice: with the view's selection after the tap,
  // and with the server's record once drawing starts.
  int ownerTheme = 0;
  engine::Vec2 name{};
  w.In(w.owner, [&] {
    auto* view = StateManager::Instance()->GetCurrentState<DQStateThemeSelect>()->ThemeSelectView();
    ownerTheme = view->Cells()[1]->ThemeID();
    engine::Vec3 c[4];
    engine::ui::RectTransform::Of(view->Cells()[1]->_text->gameObject())->GetWorldCorners(c);
    // Corners 0 and 2 lie diagonally opposite, so their average is the centre of the text. Corners
    // at (100, 40) and (300, 80) give (200, 60).
    name = {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  });
  using Phase = engine::input::PointerInput::Phase;
  // Down and up share pointer id 1 and the same point, with a frame stepped after each, so the
  // event system meets them in separate frames as it would a real tap.
  engine::ui::EventSystem::Of(*w.owner.world).InjectPointer({1, Phase::Down, name, {}});
  w.driver.Step();
  engine::ui::EventSystem::Of(*w.owner.world).InjectPointer({1, Phase::Up, name, {}});
  w.driver.Step();
  w.In(w.owner, [&] {
    auto* view = StateManager::Instance()->GetCurrentState<DQStateThemeSelect>()->ThemeSelectView();
    // Checked before the decision is pressed, so a tap that missed the cell fails here and not
    // later as a puzzling record.
    EXPECT_EQ(view->SelectedThemeID(), ownerTheme) << "a tap on the name picks the theme";
    view->OnClickDecision();
  });
  // No cell is tapped for the player: the decision goes out with whatever the view has selected on
  // its own.
  w.In(w.player, [] {
    StateManager::Instance()
        ->GetCurrentState<DQStateThemeSelect>()
        ->ThemeSelectView()
        ->OnClickDecision();
  });
  w.Advance(1);
  if (shots) w.Screenshot(w.third, "theme_select");
  w.In(w.owner, [] {
    auto* view = StateManager::Instance()->GetCurrentState<DQStateThemeSelect>()->ThemeSelectView();
    EXPECT_TRUE(view->IsWaitForOtherDialogShown());
    EXPECT_FALSE(view->IsDecisionButtonShown());
  });
  // The observer sees the theme cells too, but with neither toggles nor a decision button there is
  // nothing it could send.
  w.In(w.observer, [] {
    auto* view = StateManager::Instance()->GetCurrentState<DQStateThemeSelect>()->ThemeSelectView();
    EXPECT_FALSE(view->IsDecisionButtonShown());
    EXPECT_FALSE(view->Cells()[0]->IsToggleShown());
  });
  // The third has not chosen, so the drawing can start only once its choice has gone out by
  // itself. The large frame limit leaves room for that.
  ASSERT_TRUE(AllIn<DQStateDrawing>(w, 4000));
  {
    const nlohmann::json record = w.Record();
    // A player missing from the record reads as theme 0 through the map, and thirdFirst also
    // starts at 0 until the third's offer is found.
    std::map<int, int> chosen;
    for (const auto& p : record["player_data"]) chosen[p["user_id"]] = p["selected_theme_id"];
    EXPECT_EQ(chosen[w.owner.creds.id], ownerTheme);
    int thirdFirst = 0;
    for (const auto& t : record["player_theme_data"])
      if (t["user_id"] == w.third.creds.id) thirdFirst = t["selectable"][0];
    EXPECT_EQ(chosen[w.third.creds.id], thirdFirst) << "the on-screen cell went out by itself";
  }

  // Everyone draws; the owner finishes early, the player finishes and takes it back up.
  if (faults.eventReset) w.Faults().ResetNext("*/drawing_quiz_events", 1);
  if (shots)
    ExpectEveryTapLands(*w.owner.world, "drawing", {"ClearButton", "UndoButton", "FinishButton"});
  w.Stroke(w.owner, {{100, 100}, {200, 120}, {300, 200}});
  w.Stroke(w.player, {{50, 400}, {400, 420}});
  w.Stroke(w.third, {{256, 30}, {256, 480}});
  // A stroke while the third's push socket may be closed: it reaches it after the reconnect.
  if (faults.socketClosed) w.CloseSocketsOf(w.third.creds.id);
  w.Stroke(w.owner, {{10, 500}, {500, 500}});
  w.In(w.owner, [] {
    StateManager::Instance()->GetCurrentState<DQStateDrawing>()->DrawingView()->OnClickFinish();
  });
  // The player finishes here only to take it back below. The third never presses Finish, so the
  // drawing phase cannot end early and there is time for the redraw.
  w.In(w.player, [] {
    StateManager::Instance()->GetCurrentState<DQStateDrawing>()->DrawingView()->OnClickFinish();
  });
  // The finish is waited for and not expected in the same frame. The redraw button and the locked
  // tools are checked only after it has taken effect.
  ASSERT_TRUE(w.RunUntil([&] { return Current<DQStateDrawing>(w.owner)->IsFinished(); }, 600));
  w.In(w.owner, [] {
    auto* state = StateManager::Instance()->GetCurrentState<DQStateDrawing>();
    EXPECT_TRUE(state->DrawingView()->IsRedrawShown());
    EXPECT_FALSE(state->DrawingView()->AreToolsInteractable());
  });
  w.In(w.player, [] {
    StateManager::Instance()->GetCurrentState<DQStateDrawing>()->DrawingView()->OnClickRedraw();
  });
  // This stroke lands after the redraw, so it becomes part of the player's picture, which is
  // compared across seats at the result.
  w.Stroke(w.player, {{60, 60}, {70, 90}});
  w.In(w.observer, [] {
    EXPECT_TRUE(StateManager::Instance()->GetCurrentState<DQStateDrawing>() != nullptr);
    EXPECT_FALSE(StateManager::Instance()
                     ->GetCurrentState<DQStateDrawing>()
                     ->DrawingView()
                     ->AreButtonsShown());
  });
  if (shots) {
    w.Screenshot(w.third, "drawing_stroke");
    w.Screenshot(w.owner, "drawing_finished");
    ExpectEveryTapLands(*w.owner.world, "drawing finished", {"RedrawButton"});
  }
  // Equal hashes mean equal canvas buffers, so the observer must have received both of the owner's
  // strokes and drawn them to the same pixels.
  const uint64_t ownerCanvas = DQSessionWorlds::MyHash(w.owner);
  EXPECT_EQ(DQSessionWorlds::MyHash(w.observer), ownerCanvas) << "the observer sees the owner draw";

  // Every question: the guessers watch, then answer; the player always right, the third wrong.
  const int questions = static_cast<int>(w.Players().size());
  for (int q = 1; q <= questions; ++q) {
    ASSERT_TRUE(AllIn<DQStateGameStart>(w, 4000)) << "question " << q;
    w.In(w.owner, [] {
      auto* view = StateManager::Instance()->GetCurrentState<DQStateGameStart>()->GameStartView();
      ASSERT_NE(view, nullptr);
    });
    // Questions count from 1 and the orders array from 0, so question 1 reads orders[0]. The
    // drawer comes from the server's record while the theme below comes from a client's copy, so
    // the two must agree for the player's answers to be right.
    const int drawer = w.Record()["orders"][q - 1]["user_id"];
    const std::string theme = DrawerTheme(w.owner);
    ASSERT_FALSE(theme.empty());
    w.Advance(1);
    if (shots && q <= 2) w.Screenshot(w.owner, "intro_" + std::to_string(q));
    // With the second above this makes 4.5 s since every seat reached the intro. By then the
    // drawer has moved on by itself, while the guessers stay until they press Answer.
    w.Advance(3.5);
    for (Seat* s : w.Players()) {
      if (s->creds.id == drawer) {
        EXPECT_TRUE(Current<DQStateGameMain>(*s)) << s->name << " draws, so watches the answers";
        continue;
      }
      auto* start = Current<DQStateGameStart>(*s);
      ASSERT_NE(start, nullptr) << s->name;
      // Two more seconds let the replay get under way before its picture is taken. This is done
      // for the first question only.
      if (shots && q == 1 && s == &w.player) {
        w.Advance(2);
        w.Screenshot(*s, "replay");
        ExpectEveryTapLands(*s->world, "question", {"AnswerButton"});
      }
      w.In(*s, [&] {
        ASSERT_NE(start->QuestionView(), nullptr);
        start->QuestionView()->OnClickAnswer();
      });
    }
    // The observer has no Answer button pressed for it here, so it must have gone on by itself
    // like the drawer.
    EXPECT_TRUE(Current<DQStateGameMain>(w.observer));
    ASSERT_TRUE(AllIn<DQStateGameMain>(w));
    w.Advance(0.5);
    // The faults are armed after every seat has reached the answer screen and before any key is
    // typed. The first guesser to submit meets the reset, and the player misses one push caused by
    // somebody's typing.
    if (q == 1 && faults.answerReset) w.Faults().ResetNext("*/answer", 1);
    if (q == 1 && faults.pushDropped)
      w.Faults().DropNextPushes(1, w.player.creds.id, "DrawingQuizInput");
    for (Seat* s : w.Players()) {
      if (s->creds.id == drawer) continue;
      // In the question about the player's own picture both guessers are wrong, so that picture
      // earns no one a point. The final totals rely on this.
      const bool right = s == &w.player;
      Type(*s, right ? theme : std::string("ぬ"));
      if (shots && q == 1 && s == &w.player) {
        w.Screenshot(*s, "answering_typed");
        ExpectEveryTapLands(*s->world, "answer", {"ButtonInput"});
      }
      // Finish is pressed for each guesser in turn. The drawer was skipped above, so the last of
      // the two presses completes the question's answers.
      w.In(*s, [] {
        StateManager::Instance()
            ->GetCurrentState<DQStateGameMain>()
            ->AnswerInputView()
            ->OnClickFinish();
      });
    }
    if (shots && q == 1) {
      w.Advance(1);
      for (Seat* s : w.Players())
        if (s->creds.id != drawer) w.Screenshot(*s, "verdict_" + s->name);
    }
    if (shots && q == 1) {
      // The title picture of the display language comes from the content.
      ASSERT_TRUE(w.RunUntil([&] {
        // Polling starts before the seat has reached the comparison, so the lambda answers false
        // while the state or its view is missing. It ends once the title image is really visible,
        // not merely created.
        return testsupport::SessionWorlds::In(w.player, [] {
          auto* state = StateManager::Instance()->GetCurrentState<DQStateCompareAnswers>();
          return state && state->CompareAnswersView() &&
                 state->CompareAnswersView()->_titleImageObj->ActiveInHierarchy();
        });
      }));
      w.Advance(0.5);
      w.Screenshot(w.player, "compare_title");
      w.In(w.player, [] {
        auto* view = StateManager::Instance()
                         ->GetCurrentState<DQStateCompareAnswers>()
                         ->CompareAnswersView();
        auto* image = view->_titleImageObj->GetComponent<engine::ui::Image>();
        ASSERT_TRUE(image && image->sprite());
        // The name is that of the picture DQTitlePictureTest checks, such as
        // DQCompareAnswersTitle_ja, without its extension. Renaming the files means changing both
        // tests.
        EXPECT_EQ(image->sprite()->name,
                  std::string("DQCompareAnswersTitle_") + common::Util::LanguageToTranslationKey());
        EXPECT_FALSE(view->_titleFallback->ActiveSelf());
      });
    }
    ASSERT_TRUE(AllIn<DQStateCompareAnswers>(w, 2000)) << w.Record();
    if (shots && q == 1) {
      w.Advance(2.5);
      w.Screenshot(w.player, "compare_answers");
      // Each answerer's icon frame stays inside its own row.
      w.In(w.player, [] {
        auto* view = StateManager::Instance()
                         ->GetCurrentState<DQStateCompareAnswers>()
                         ->CompareAnswersView();
        int shown = 0;
        for (const auto& cell : view->Cells()) {
          // Hidden rows are passed over, so the count of 2 below stands for the answerers on
          // screen: three players less the drawer.
          if (!cell || !cell->gameObject()->ActiveInHierarchy()) continue;
          ++shown;
          engine::GameObject* frame = cell->gameObject()->Find(
              "PlayerIconHolder/DQPlayerIcon/Frame_White");
          ASSERT_TRUE(frame);
          engine::Vec3 row[4], icon[4];
          engine::ui::RectTransform::Of(cell->gameObject())->GetWorldCorners(row);
          engine::ui::RectTransform::Of(frame)->GetWorldCorners(icon);
          // Corner 0 is the bottom left and corner 1 the top left, with y growing upwards. Half a
          // unit is allowed for rounding: a row from 100 to 200 accepts a frame from 99.5 to
          // 200.5.
          EXPECT_GE(icon[0].y, row[0].y - 0.5f);
          EXPECT_LE(icon[1].y, row[1].y + 0.5f);
        }
        EXPECT_EQ(shown, 2);
      });
    }
    // Next is covered for the first 10 s of the window, then usable.
    const int64_t opened = w.Record()["orders"][q - 1]["result_time"]["start"];
    auto footer = [](Seat& s) {
      return testsupport::SessionWorlds::In(s, [] {
        return StateManager::Instance()
            ->GetCurrentState<DQStateCompareAnswers>()
            ->CompareAnswersView()
            ->IsFooterInteractable();
      });
    };
    // The 10 s limit is tested from both sides, at 9 s and at 11 s. The second of slack each way
    // keeps rounding to whole seconds from deciding the outcome.
    w.RunUntil([&] { return GameTime::UnixTimeStampNow() >= opened + 9; }, 600);
    EXPECT_FALSE(footer(w.player));
    w.RunUntil([&] { return GameTime::UnixTimeStampNow() >= opened + 11; }, 120);
    if (shots && q == 1) ExpectEveryTapLands(*w.player.world, "compare answers", {"NextButton"});
    // Only the players press Next. The observer must follow to the next question, or to the result
    // after the last one.
    for (Seat* s : w.Players()) {
      EXPECT_TRUE(footer(*s)) << s->name;
      w.In(*s, [] {
        StateManager::Instance()
            ->GetCurrentState<DQStateCompareAnswers>()
            ->CompareAnswersView()
            ->OnClickNext();
      });
    }
  }
  ASSERT_TRUE(AllIn<DQStateGameResult>(w, 2000));
  const auto names = ResultNames(w.owner);
  ASSERT_EQ(names.size(), 3u);
  // The player guessed both other drawings: 2 points each, ahead of the two drawers' 1.
  const std::string playerName = testsupport::SessionWorlds::In(w.owner, [&] {
    // The cells show names, so the player's id is turned into a name on the same seat whose grid
    // was read.
    return common::UserDataManager::Instance()->GetPlayerName(w.player.creds.id);
  });
  EXPECT_EQ(names.front(), playerName);
  {
    const nlohmann::json record = w.Record();
    std::map<int, int> points;
    for (const auto& p : record["player_data"]) points[p["user_id"]] = p["point"];
    // The player gets 2 + 2 = 4 for the two pictures it guessed and nothing for its own. The owner
    // and the third get 1 each because the player guessed their picture.
    EXPECT_EQ(points[w.player.creds.id], 4) << record;
    EXPECT_EQ(points[w.owner.creds.id], 1);
    EXPECT_EQ(points[w.third.creds.id], 1);
  }
  const auto thumbs = Thumbnails(w, w.owner);
  out.ranking = names;
  out.thumbnails = thumbs;
  // The owner's view is the reference for every seat. That includes the third, whose socket may
  // have been closed, and the player, who may have missed a push: both must have caught up by now.
  for (Seat* s : w.Seats()) {
    EXPECT_EQ(ResultNames(*s), names) << s->name;
    EXPECT_EQ(Thumbnails(w, *s), thumbs) << s->name;
  }
  for (const auto& [id, hash] : thumbs) EXPECT_NE(hash, 0u) << id;
  w.Advance(1);
  if (shots) {
    w.Screenshot(w.owner, "result_3");
    ExpectEveryTapLands(*w.owner.world, "result", {"ShareButton", "PlayAgainButton"});
    ExpectEveryTapLands(*w.player.world, "result", {"ShareButton"});
  }
  // Sharing and playing again are covered once, by the game with screenshots. The outcome is
  // already filled in, so the fault comparison can stop here.
  if (!shots) return;

  // The share sheet gets the result as a 1125 x 2000 PNG with the hashtag.
  auto sheet = std::make_shared<platform::FakeShareSheet>();
  // The fake sheet has to be in place before the button is pressed, and only in the owner's world,
  // since that seat does the sharing.
  platform::DeviceServices::Of(*w.owner.world).SetShareSheet(sheet);
  // Sharing may not be possible as soon as the result appears, so the press waits for CanShare.
  // The sheet's call is waited for separately because it need not come in the same frame.
  ASSERT_TRUE(w.RunUntil([&] { return Current<DQStateGameResult>(w.owner)->CanShare(); }));
  w.In(w.owner, [] {
    StateManager::Instance()->GetCurrentState<DQStateGameResult>()->ResultView()->OnClickShare();
  });
  ASSERT_TRUE(w.RunUntil([&] { return sheet->Calls().size() == 1; }));
  const std::string hashTag = testsupport::SessionWorlds::In(
      w.owner, [] { return common::ApplicationDataManager::Instance()->HashTag(); });
  EXPECT_NE(sheet->Calls()[0].request.text.find(hashTag), std::string::npos);
  auto png = engine::render::Texture::LoadFile(sheet->Calls()[0].request.filePath);
  ASSERT_TRUE(png) << sheet->Calls()[0].request.filePath;
  EXPECT_EQ(png->Width(), 1125);
  EXPECT_EQ(png->Height(), 2000);
  // A copy goes to the output folder so that the shared picture can be looked at beside the
  // screenshots.
  png->SavePNG(w.outputDir + "/share_picture.png");
  w.In(w.owner, [] {
    EXPECT_TRUE(StateManager::Instance()
                    ->GetCurrentState<DQStateGameResult>()
                    ->ResultView()
                    ->IsPlayAgainShown());
  });
  w.In(w.observer, [] {
    EXPECT_FALSE(StateManager::Instance()
                     ->GetCurrentState<DQStateGameResult>()
                     ->ResultView()
                     ->AreButtonsShown());
  });

  // Play again: everyone back at the rules with an empty record.
  w.In(w.owner, [] {
    StateManager::Instance()
        ->GetCurrentState<DQStateGameResult>()
        ->ResultView()
        ->OnClickPlayAgain();
  });
  // Only the owner pressed, so the other seats must be brought back by the server's restart. Each
  // client's own record is then checked, since a leftover rule would belong to the finished game.
  ASSERT_TRUE(AllIn<DQStateRuleSetting>(w));
  for (Seat* s : w.Seats())
    EXPECT_FALSE(testsupport::SessionWorlds::In(*s, [] {
      return DQGameDataManager::Instance()->IsRuleCreated();
    })) << s->name;
}

// The times of the local game server for these games: short theme and drawing windows.
struct ShortPhases {
  // Declare this before the worlds: the variable is then set before they are built, and, as locals
  // are destroyed in reverse order, it is removed only after they are gone.
  ShortPhases() { setenv("KESTRONA_DRAWING_QUIZ_TIMES", "20,20,30,30", 1); }
  ~ShortPhases() { unsetenv("KESTRONA_DRAWING_QUIZ_TIMES"); }
};

TEST(DQWholeGame, ThreePlayersAndAnObserverPlayFromTheRulesToTheResultAndAgain) {
  ShortPhases phases;
  DQSessionWorlds w(true, true);
  Outcome outcome;
  PlayGame(w, {}, true, outcome);
  EXPECT_EQ(outcome.ranking.size(), 3u);
}

TEST(DQWholeGame, WithRequestsResetASocketClosedAndAPushDroppedTheGameEndsTheSame) {
  ShortPhases phases;
  // Each game gets its own world in its own scope, so the first is torn down before the second
  // starts and no state is shared between them.
  Outcome clean, faulty;
  {
    DQSessionWorlds w(true, true);
    PlayGame(w, {}, false, clean);
  }
  {
    DQSessionWorlds w(true, true);
    PlayGame(w, {true, true, true, true}, false, faulty);
  }
  ASSERT_EQ(clean.ranking.size(), 3u);
  EXPECT_EQ(faulty.ranking, clean.ranking);
  // The maps are keyed by user id, so this also needs both worlds to give the seats the same ids.
  // The strokes are fixed, so equal hashes mean no event was lost or drawn twice.
  EXPECT_EQ(faulty.thumbnails, clean.thumbnails);
}

TEST(DQWholeGame, KanaMarksVoiceTheLastCharacterAndTheWholeTextGoesOut) {
  // Two players and no ShortPhases here, so the phases keep the times the server otherwise uses.
  DQSessionWorlds w;
  ASSERT_TRUE(w.Start());
  ASSERT_TRUE(w.ToDrawing());
  ASSERT_TRUE(AllIn<DQStateGameStart>(w, 4000));
  // The same 4.5 s as in the whole game, after which the guesser's Answer button can be pressed.
  w.Advance(4.5);
  const int drawer = w.Record()["orders"][0]["user_id"];
  // With two players, whoever is not drawing is the guesser. The order of the drawers comes from
  // the record, so the test works with either.
  Seat& guesser = drawer == w.owner.creds.id ? w.player : w.owner;
  w.In(guesser, [] {
    StateManager::Instance()->GetCurrentState<DQStateGameStart>()->QuestionView()->OnClickAnswer();
  });
  ASSERT_TRUE(w.RunUntil([&] { return Current<DQStateGameMain>(guesser) != nullptr; }));
  w.Advance(0.5);
  // Cleared just before the first key, so the count below covers only what these two presses send.
  w.ClearRecordedRequests();
  ASSERT_TRUE(PressKey(guesser, "か"));
  ASSERT_TRUE(PressKey(guesser, "゛"));
  w.Advance(0.5);
  const auto inputs = w.RequestsOf(guesser, "PATCH", "/input");
  // Each press sends the whole text so far: first "か", then "が". The mark replaces the last
  // character and is not added after it, so the final body holds one character.
  ASSERT_EQ(inputs.size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(inputs.back().body)["drawing_quiz"]["answer"], "が");
  w.In(guesser, [] {
    auto* info = StateManager::Instance()->GetCurrentState<DQStateGameMain>()->PictureInfoView();
    EXPECT_EQ(info->OutPutTextField()->GetOutputText(), "が");
  });
  // Nobody presses: 5 s after the server's end the field's text is submitted by itself.
  const int64_t end = w.Record()["orders"][0]["answer_time"]["schedule_end"];
  // One second before the automatic submission there must be no answer request yet. The next wait
  // then allows only a short time for it to appear, so both too early and too late would fail.
  w.RunUntil([&] { return GameTime::UnixTimeStampNow() >= end + 4; }, 4000);
  EXPECT_TRUE(w.RequestsOf(guesser, "PATCH", "/answer").empty());
  ASSERT_TRUE(w.RunUntil([&] { return !w.RequestsOf(guesser, "PATCH", "/answer").empty(); }, 200));
  EXPECT_EQ(nlohmann::json::parse(
                w.RequestsOf(guesser, "PATCH", "/answer").front().body)["drawing_quiz"]["answer"],
            "が");
  ASSERT_TRUE(AllIn<DQStateCompareAnswers>(w, 400));
}

}  // namespace
}  // namespace drawing_quiz::testing
