/*
 * Drives scene changes and checks the order of their steps: an optional fade-out, the background
 * picture, the music, the unloading of the old scene, the loading and activation of the new one,
 * and the completion callback. Builds and unloads are logged in Events(), and one test adds its
 * own entries, so comparing the whole list proves the order. A change that loads a scene pushes
 * its type on the scene stack, and going back pops it. Such changes take several frames, so the
 * tests step until the callback sets a flag.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/data/JsonRecord.h"
#include "frame/scenes/MySceneManager.h"
#include "tests/frame/SceneTestWorld.h"
#include "tests/frame/StateTestStates.h"

namespace {

struct HandOver {
  std::string stage;
  std::vector<int> picks;
};
KESTRONA_JSON_RECORD(HandOver, stage, picks)

struct MySceneManagerTest : SceneTestWorld {};

struct PlainSceneManagerTest : SceneTestWorld {
  PlainSceneManagerTest() : SceneTestWorld(false) {}
};

TEST(MySceneManagerTable, HoldsEveryContentSceneAdditiveAndBare) {
  struct Row {
    SceneType type;
    int value;
    const char* scene;
  } rows[] = {
      {SceneType::Entry, 0, "EntryScene"},
      {SceneType::KestronaDummy, 1, "KestronaDummyScene"},
      {SceneType::Game, 2, "GameScene"},
      {SceneType::Whiteboard, 3, "WhiteboardScene"},
      {SceneType::MemoryGame, 4, "MemoryGameScene"},
      {SceneType::Speed, 5, "SpeedScene"},
      {SceneType::Roulette, 6, "RouletteScene"},
      {SceneType::Zorbek, 7, "ZorbekScene"},
      {SceneType::BuzzerQuiz, 8, "BuzzerQuizScene"},
      {SceneType::DrawingQuiz, 9, "DrawingQuizScene"},
      {SceneType::Martial, 10, "MartialScene"},
      {SceneType::Quorvel, 11, "QuorvelScene"},
      {SceneType::WorkTimer, 12, "WorkTimerScene"},
      {SceneType::MartialRoomMatchingDev, 13, "MartialRoomMatchingDevScene"},
      {SceneType::SpeedSandbox, 14, "SpeedSceneSandbox"},
      {SceneType::DrawingQuizSandbox, 15, "DrawingQuizSandboxScene"},
  };
  auto table = MySceneManager::DefaultSceneTable();
  // The loop below moves the table's iterator once for each row, so it would run past the end if
  // the table were shorter.
  ASSERT_EQ(table.size(), std::size(rows));
  auto it = table.begin();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.scene);
    // The numbers are fixed as well as the names, so reordering the enum fails here.
    EXPECT_EQ(static_cast<int>(row.type), row.value);
    EXPECT_EQ(it->first, row.type);  // in table order
    EXPECT_EQ(it->second.unitySceneName, row.scene);
    EXPECT_EQ(it->second.loadSceneMode, engine::LoadSceneMode::Additive);
    // The default rows name no label, picture or music. The picture and music expected for
    // BuzzerQuiz further down therefore come from the fixture's own rows.
    EXPECT_TRUE(it->second.assetLabelName.empty());
    EXPECT_TRUE(it->second.backgroundName.empty());
    EXPECT_TRUE(it->second.bgmName.empty());
    ++it;
  }
  EXPECT_EQ(table.count(SceneType::None), 0u);
}

TEST_F(MySceneManagerTest, StartsOnTheEntrySceneWithAnEmptyStack) {
  EXPECT_EQ(scenes->CurrentSceneType(), SceneType::Entry);
  // The entry scene is current without being on the stack, so it never counts as a previous scene
  // and cannot be reached by going back.
  EXPECT_TRUE(scenes->SceneStack().empty());
  EXPECT_EQ(scenes->PreviousSceneType(), SceneType::None);
  EXPECT_EQ(scenes->CurrentScene()->Name(), "EntryScene");
}

TEST_F(MySceneManagerTest,
       AChangeShowsTheBackgroundStartsTheMusicUnloadsLoadsActivatesAndCompletes) {
  std::vector<std::string> music;
  auto bgm = scenes->PlayBgmListener().Connect([&](const std::string& name, bool loop, float volume,
                                                   float delay) {
    // The picture is up before the music starts, and the old scene is still there.
    Events().push_back(
        "music " + name + " bg=" + background->CurrentBackGroundTextureName() +
        (background->Back()->BackgroundImage()->gameObject()->ActiveSelf() ? " shown" : " hidden") +
        (world.GetSceneByName("EntryScene") ? " entry-loaded" : ""));
    EXPECT_TRUE(loop);
    EXPECT_FLOAT_EQ(volume, -1);
    EXPECT_FLOAT_EQ(delay, 0);
  });
  // Runs after the old scene is unloaded but before the new one is built. The scene cannot be
  // found by name yet, which gives "loaded 8 held" in the expected list, 8 being BuzzerQuiz.
  scenes->SetChangeSceneListener([&](SceneType type) {
    Events().push_back("loaded " + std::to_string(static_cast<int>(type)) +
                       (world.GetSceneByName("BuzzerQuizScene") ? " built" : " held"));
  });
  bool completed = false;
  scenes->ChangeScene(SceneType::BuzzerQuiz, [&] {
    completed = true;
    Events().push_back("complete active=" + ActiveName());
  });
  EXPECT_EQ(scenes->CurrentSceneType(), SceneType::Entry);  // set once the picture is up
  ASSERT_TRUE(StepUntil([&] { return completed; }, 30));
  std::vector<std::string> expected = {
      "music bgm_title bg=BG_16_a.png shown entry-loaded",
      "unload EntryScene",
      "loaded 8 held",
      "build BuzzerQuizScene",
      "complete active=BuzzerQuizScene",
  };
  EXPECT_EQ(Events(), expected);
  EXPECT_EQ(scenes->CurrentSceneType(), SceneType::BuzzerQuiz);
  EXPECT_EQ(scenes->SceneStack(), std::vector<SceneType>{SceneType::BuzzerQuiz});
  // The entry scene was left but never pushed, so a stack of one has no previous scene.
  EXPECT_EQ(scenes->PreviousSceneType(), SceneType::None);
  EXPECT_EQ(scenes->GetCurrentSceneBGMName(), "bgm_title");
  EXPECT_FALSE(scenes->IsBackScene());
  EXPECT_NE(world.GetSceneByName("ManagerScene"), nullptr);  // the managers' scene stays
}

TEST_F(MySceneManagerTest, AChangeToTheLoadedSceneCompletesOnTheNextFrame) {
  int completed = 0;
  scenes->ChangeScene(SceneType::Entry, [&] { ++completed; });
  // Even with nothing to load, the callback does not run inside the call, so a caller can rely on
  // its own code after ChangeScene running first.
  EXPECT_EQ(completed, 0);
  Step();
  EXPECT_EQ(completed, 1);
  // More frames show that the callback runs once and is not repeated.
  Step(10);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(Events().empty());
  EXPECT_TRUE(scenes->SceneStack().empty());
}

TEST_F(MySceneManagerTest, AForcedChangeToTheLoadedSceneReloadsIt) {
  bool done = false;
  scenes->ChangeScene(SceneType::BuzzerQuiz, [&] { done = true; });
  ASSERT_TRUE(StepUntil([&] { return done; }, 30));
  Events().clear();
  done = false;
  scenes->ChangeScene(
      SceneType::BuzzerQuiz, [&] { done = true; }, true);
  ASSERT_TRUE(StepUntil([&] { return done; }, 30));
  std::vector<std::string> expected = {"unload BuzzerQuizScene", "build BuzzerQuizScene"};
  EXPECT_EQ(Events(), expected);
  // A reload is pushed like any other change, and equal neighbours are not merged. The stack
  // therefore holds BuzzerQuiz twice.
  EXPECT_EQ(scenes->SceneStack(),
            (std::vector<SceneType>{SceneType::BuzzerQuiz, SceneType::BuzzerQuiz}));
  EXPECT_EQ(ActiveName(), "BuzzerQuizScene");
}

TEST_F(MySceneManagerTest, AFadeTypeCoversTheScreenFirstAndLeavesItCovered) {
  bool done = false;
  int64_t f0 = FrameCount();
  scenes->ChangeScene(
      SceneType::Zorbek, [&] { done = true; }, false, FadeManager::FadeColorType::Black);
  EXPECT_TRUE(fade->IsOverlayOn());
  // The fade takes 15 frames, so after 14 no scene may have been unloaded or built.
  Step(14);
  EXPECT_TRUE(Events().empty());  // nothing happens under the fade-out
  ASSERT_TRUE(StepUntil([&] { return done; }, 30));
  EXPECT_GT(FrameCount() - f0, 15);
  // Completion does not uncover the screen. The caller has to start the fade-in.
  EXPECT_TRUE(fade->IsOverlayOn());
  EXPECT_FLOAT_EQ(fade->OverlayImage()->color().a, 1);
}

TEST_F(MySceneManagerTest, ARowWithoutPictureHidesThePictureAndLeavesTheColourLayers) {
  bool done = false;
  scenes->ChangeScene(SceneType::BuzzerQuiz, [&] { done = true; });
  ASSERT_TRUE(StepUntil([&] { return done; }, 30));
  background->ShowRearmost();
  background->ShowUVScroll();
  ASSERT_TRUE(background->Back()->BackgroundImage()->gameObject()->ActiveSelf());
  done = false;
  scenes->ChangeScene(SceneType::Zorbek, [&] { done = true; });
  // There is no picture to wait for, so the old one is hidden inside the call, before any frame
  // has run.
  EXPECT_FALSE(background->Back()->BackgroundImage()->gameObject()->ActiveSelf());
  ASSERT_TRUE(StepUntil([&] { return done; }, 30));
  EXPECT_TRUE(background->Rearmost()->RearmostImage()->gameObject()->ActiveSelf());
  EXPECT_TRUE(background->UVScroll()->UVScrollImage()->gameObject()->ActiveSelf());
  EXPECT_EQ(background->CurrentBackGroundTextureName(),
            PictureSceneManager::Picture);  // hidden, not forgotten
}

TEST_F(PlainSceneManagerTest, PreChangeListenersRunOnlyWhenGoingBack) {
  // A state is shown so that the state machine's listener has something to animate out.
  std::vector<std::string> trace;
  auto* root = engine::GameObject::Create("StateRoot");
  // The managers' scene stays loaded through the changes, so the state placed there outlives the
  // game scenes.
  engine::World::Current().MoveGameObjectToScene(root, world.GetSceneByName("ManagerScene"));
  auto* a = AddTraceState<StateA>(root, "A", &trace, true);
  states->InitState(root);
  states->ChangeState<StateA>();
  // The state must have finished entering before the scene changes start, so that the later trace
  // holds only the steps of going back.
  ASSERT_TRUE(StepUntil([&] { return !states->IsBusy(); }));

  std::vector<std::string> calls;
  auto listener = scenes->PreChangeSceneListener().Connect(
      [&](SceneType current, SceneType next, std::function<void()> go) {
        calls.push_back(std::to_string(static_cast<int>(current)) + ">" +
                        std::to_string(static_cast<int>(next)));
        // The listener is handed the continuation and calls it at once, which lets the change go
        // on.
        go();
      });
  EXPECT_EQ(scenes->PreChangeSceneListener().Count(), 2u);  // the state machine's and ours

  bool done = false;
  scenes->ChangeScene(SceneType::BuzzerQuiz, [&] { done = true; });
  ASSERT_TRUE(StepUntil([&] { return done; }, 30));
  done = false;
  scenes->ChangeScene(SceneType::Zorbek, [&] { done = true; });
  ASSERT_TRUE(StepUntil([&] { return done; }, 30));
  // Two changes forward called no listener, and the state's UI was not animated out.
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(a->UIRoots()[0]->ActiveSelf());
  EXPECT_EQ(scenes->PreviousSceneType(), SceneType::BuzzerQuiz);

  Events().clear();
  trace.clear();
  done = false;
  scenes->BackPreviousScene([&] { done = true; });
  ASSERT_TRUE(StepUntil([&] { return done; }, 60));
  // The listener gets the scene being left first and the target second: 7 is Zorbek and 8 is
  // BuzzerQuiz.
  EXPECT_EQ(calls, std::vector<std::string>{"7>8"});
  EXPECT_FALSE(a->UIRoots()[0]->ActiveSelf());  // the state machine played the leave step
  ASSERT_FALSE(trace.empty());
  // Each trace entry has a prefix before its first space. Cutting it off leaves the state and the
  // step to compare.
  EXPECT_EQ(trace.front().substr(trace.front().find(' ')), " A.leave");
  std::vector<std::string> expected = {"unload ZorbekScene", "build BuzzerQuizScene"};
  EXPECT_EQ(Events(), expected);
  // The stack was BuzzerQuiz, Zorbek. Going back removes Zorbek and does not push BuzzerQuiz a
  // second time.
  EXPECT_EQ(scenes->SceneStack(), std::vector<SceneType>{SceneType::BuzzerQuiz});
  EXPECT_EQ(scenes->CurrentSceneType(), SceneType::BuzzerQuiz);
  EXPECT_TRUE(scenes->IsBackScene());
  EXPECT_EQ(ActiveName(), "BuzzerQuizScene");
  // The states live until the fixture is torn down, but the trace vector is a local of this test.
  // Clearing the pointers keeps a state from writing to a vector that no longer exists.
  for (TraceState* s : world.FindObjectsOfType<TraceState>(true)) s->trace = nullptr;
}

TEST_F(MySceneManagerTest, GoingBackWithOneSceneOnTheStackCompletesOnTheNextFrame) {
  bool done = false;
  scenes->ChangeScene(SceneType::Zorbek, [&] { done = true; });
  ASSERT_TRUE(StepUntil([&] { return done; }, 30));
  Events().clear();
  int completed = 0;
  // Zorbek is the only entry on the stack, so there is nothing to return to: the scene stays and
  // only the callback runs.
  scenes->BackPreviousScene([&] { ++completed; });
  EXPECT_EQ(completed, 0);
  Step();
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(Events().empty());
  EXPECT_EQ(scenes->CurrentSceneType(), SceneType::Zorbek);
}

TEST_F(MySceneManagerTest, SceneParametersAreKeptUntilCleared) {
  // A type that is not among the parameters gives its default value, here 0, and not an error.
  EXPECT_EQ(scenes->GetSceneParam<int>(), 0);
  scenes->SetNextSceneParams({42});
  EXPECT_EQ(scenes->GetSceneParam<int>(), 42);
  EXPECT_EQ(scenes->GetSceneParams().size(), 1u);
  // The lookup goes by type: the list holds an int, so asking for a string finds nothing.
  EXPECT_EQ(scenes->GetSceneParam<std::string>(), "");

  HandOver original{"final", {1, 2}};
  // Setting parameters replaces the whole list. The 42 is gone, and the size checked below is 1,
  // not 2.
  scenes->SetNextSceneParams({original});
  HandOver copy = scenes->CopySceneParam<HandOver>();
  EXPECT_EQ(copy.stage, "final");
  EXPECT_EQ(copy.picks, (std::vector<int>{1, 2}));
  EXPECT_EQ(scenes->GetSceneParams().size(), 1u);
  // Passing true clears the list after the copy is made, so this call still returns the values and
  // the next one gets a default record.
  copy = scenes->CopySceneParam<HandOver>(true);
  EXPECT_EQ(copy.stage, "final");
  EXPECT_TRUE(scenes->GetSceneParams().empty());
  EXPECT_TRUE(scenes->CopySceneParam<HandOver>().stage.empty());
}

TEST_F(MySceneManagerTest, UpdateBackgroundShowsTheRowsPicture) {
  bool done = false;
  scenes->UpdateBackground(SceneType::BuzzerQuiz, [&] { done = true; });
  ASSERT_TRUE(StepUntil([&] { return done; }, 10));
  EXPECT_EQ(background->CurrentBackGroundTextureName(), PictureSceneManager::Picture);
  done = false;
  // Without a type the current scene's row is used. With no picture to load, the callback runs
  // inside the call.
  scenes->UpdateBackground([&] { done = true; });  // the entry scene's row names none
  EXPECT_TRUE(done);
  EXPECT_FALSE(background->Back()->BackgroundImage()->gameObject()->ActiveSelf());
}

}  // namespace
