/*
 * Checks how the state manager takes a change through its steps: leave, fade out, swap, fade in,
 * enter, and the post-change listener. States and the listener write lines that begin with the
 * frame number into one shared trace, and the tests compare it with exact frames. Other tests hold
 * a step open, destroy objects midway or replace the state root, to show when the manager stays
 * busy and when it gets free. The last test does the same through real scene changes. A root must
 * be set with InitState before a change can start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/scenes/FadeManager.h"
#include "frame/scenes/MySceneBase.h"
#include "frame/states/StateManager.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/frame/SceneTestWorld.h"
#include "tests/frame/StateTestStates.h"

namespace {

struct StateManagerTest : FrameTestWorld {
  FadeManager* fade = nullptr;
  StateManager* states = nullptr;
  engine::GameObject* stateRoot = nullptr;
  std::vector<std::string> trace;
  int posts = 0;
  std::vector<int64_t> postFrames;
  engine::Connection postConnection;

  StateManagerTest() {
    fade = FadeManager::Create();
    states = engine::GameObject::Create("StateManager")->AddComponent<StateManager>();
    stateRoot = engine::GameObject::Create("StateRoot");
    // The frame number comes first in the line because TraceFrom reads it back from there.
    postConnection = states->PostChangeStateListener().Connect([this] {
      ++posts;
      postFrames.push_back(FrameCount());
      trace.push_back(std::to_string(FrameCount()) + " post");
    });
    Step();
  }
  ~StateManagerTest() override {
    // The world goes after this fixture's trace: its states must not write there any more.
    for (TraceState* state : world.FindObjectsOfType<TraceState>(true)) state->trace = nullptr;
    // The listener captures this fixture and writes to its trace and counters, which are destroyed
    // before the world in the base class.
    postConnection.Disconnect();
  }
  void Init() { states->InitState(stateRoot); }
  // Empty until a leave step of A runs its hook; calling it lets that leave step go on.
  std::function<void()> heldLeave;
  // Enters A and gives it a leave hook that keeps its continuation in `heldLeave`.
  void EnterAHoldingItsLeave(StateA* a) {
    Init();
    states->ChangeState<StateA>();
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    a->SetEndAnimation([this](std::function<void()> next) { heldLeave = std::move(next); });
  }
  // Both are asked because a queued change starts on a later frame than the end of the one before
  // it, so a look at IsBusy alone could fall into the gap.
  bool Idle() const { return !states->IsBusy() && states->QueuedChangeCount() == 0; }
  // The trace with frame numbers made relative to `from`.
  std::vector<std::string> TraceFrom(int64_t from) const {
    std::vector<std::string> out;
    // With from = 40, the line "48 A.left" splits at its first space into 48 and " A.left", and
    // comes out as "8 A.left".
    for (const auto& line : trace) {
      auto space = line.find(' ');
      out.push_back(std::to_string(std::stoll(line.substr(0, space)) - from) + line.substr(space));
    }
    return out;
  }
};

TEST_F(StateManagerTest, OneChangeRunsTheWholeChoreographyFrameByFrame) {
  auto* a = AddTraceState<StateA>(stateRoot, "A", &trace, true);
  auto* b = AddTraceState<StateB>(stateRoot, "B", &trace, true);
  Init();
  states->ChangeState<StateA>();
  ASSERT_TRUE(StepUntil([&] { return Idle(); }));
  ASSERT_EQ(states->CurrentState(), a);
  // Entering A has already written to the trace and called the listener, so both are reset to
  // leave only the change to B.
  trace.clear();
  posts = 0;

  int64_t f0 = FrameCount();
  // Two values are handed over, so B reports params(2,off): it gets them while its object is still
  // off, ahead of its enable hook.
  states->SetNextStateParams({std::string("stage"), 3});
  EXPECT_EQ(states->ChangeState<StateB>(FadeManager::FadeColorType::Black,
                                        FadeManager::FadeColorType::None),
            b);
  EXPECT_TRUE(states->IsBusy());
  EXPECT_EQ(states->NextState(), b);
  ASSERT_TRUE(StepUntil([&] { return Idle(); }));

  // Leave 0.25 s (8 frames), fade out 0.5 s (15 frames, from the frame after it was made),
  // swap with the parameters before the enable hooks, the overlay hidden before the enter
  // animation (0.25 s), then the post-change listener.
  std::vector<std::string> expected = {
      "0 A.leave",          "8 A.left",     "23 A.disable",
      "23 B.params(2,off)", "23 B.enable",  "23 B.preFadeIn(overlay)",
      "23 B.enter",         "31 B.entered", "31 post",
  };
  // The frames add up from the durations: 0.25 s is 7.5 frames and ends on the 8th, 8 + 15 gives
  // the swap on 23, and 23 + 8 gives the end on 31.
  EXPECT_EQ(TraceFrom(f0), expected);
  EXPECT_EQ(states->CurrentState(), b);
  EXPECT_EQ(states->NextState(), nullptr);
  EXPECT_FALSE(fade->IsOverlayOn());
  EXPECT_FALSE(a->gameObject()->ActiveSelf());
  EXPECT_FALSE(a->UIRoots()[0]->ActiveSelf());
  EXPECT_TRUE(b->UIRoots()[0]->ActiveSelf());
  // The parameters are good for one change only: they are gone once B has been entered.
  EXPECT_FALSE(states->GetStateParams().has_value());
  EXPECT_EQ(states->StateStackCout(), 2);
  EXPECT_EQ(posts, 1);
}

TEST_F(StateManagerTest, ThreeChangesInOneFrameRunInOrderOnLaterFrames) {
  AddTraceState<StateA>(stateRoot, "A", &trace, false);
  AddTraceState<StateB>(stateRoot, "B", &trace, false);
  auto* c = AddTraceState<StateC>(stateRoot, "C", &trace, false);
  Init();
  int64_t f0 = FrameCount();
  states->ChangeState<StateA>();
  states->ChangeState<StateB>();
  states->ChangeState<StateC>();
  // The first change is already running, so only B and C wait in the queue.
  EXPECT_EQ(states->QueuedChangeCount(), 2u);
  EXPECT_EQ(LoggedCount("changeState Core busy"), 2u);
  EXPECT_TRUE(Logged("State Enque:B (StateN<2>)"));
  EXPECT_EQ(states->StateStackCout(), 1);  // queued changes are pushed when they start
  ASSERT_TRUE(StepUntil([&] { return Idle(); }));

  // Without animations each leave and each enter step still takes one frame, and the next change
  // starts on the frame after the post. A has no state to leave, so it swaps on 1 and ends on 2; B
  // starts on 3, swaps on 4 and ends on 5; C follows on 6, 7 and 8.
  std::vector<std::string> expected = {
      "1 A.enable",    "1 A.preFadeIn", "1 A.enter",   "2 A.entered", "2 post",  //
      "3 A.leave",     "4 A.left",      "4 A.disable", "4 B.enable",  "4 B.preFadeIn", "4 B.enter",
      "5 B.entered",   "5 post",        "6 B.leave",   "7 B.left",    "7 B.disable",   "7 C.enable",
      "7 C.preFadeIn", "7 C.enter",     "8 C.entered", "8 post",
  };
  EXPECT_EQ(TraceFrom(f0), expected);
  EXPECT_EQ(states->CurrentState(), c);
  EXPECT_EQ(states->StateStackCout(), 3);
}

TEST_F(StateManagerTest, AChangeToTheCurrentStateRunsItAgain) {
  auto* a = AddTraceState<StateA>(stateRoot, "A", &trace, true);
  Init();
  states->ChangeState<StateA>();
  ASSERT_TRUE(StepUntil([&] { return Idle(); }));
  trace.clear();
  int64_t f0 = FrameCount();
  states->ChangeState<StateA>();
  ASSERT_TRUE(StepUntil([&] { return Idle(); }));
  // The same object is switched off and on again on frame 8, between its leave animation (0 to 8)
  // and its enter animation (8 to 16), so its disable and enable hooks run as for two different
  // states.
  std::vector<std::string> expected = {
      "0 A.leave",     "8 A.left",  "8 A.disable",  "8 A.enable",
      "8 A.preFadeIn", "8 A.enter", "16 A.entered", "16 post",
  };
  EXPECT_EQ(TraceFrom(f0), expected);
  EXPECT_EQ(states->CurrentState(), a);
  EXPECT_TRUE(a->gameObject()->ActiveSelf());
  EXPECT_TRUE(a->UIRoots()[0]->ActiveSelf());
  // A change to the current state is pushed like any other, so A is on the stack twice.
  EXPECT_EQ(states->StateStackCout(), 2);
}

TEST_F(StateManagerTest, AChangeWithNothingToAnimateCompletesTwoFramesAfterItStarts) {
  auto* a = AddTraceState<StateA>(stateRoot, "A", &trace, false);
  Init();
  int64_t f0 = FrameCount();
  states->ChangeState<StateA>();
  Step();
  EXPECT_TRUE(states->IsBusy());
  EXPECT_EQ(states->CurrentState(), a);  // swapped on the first frame
  EXPECT_EQ(posts, 0);
  Step();
  EXPECT_FALSE(states->IsBusy());
  ASSERT_EQ(postFrames.size(), 1u);
  // One frame goes to the empty leave step and one to the empty enter step.
  EXPECT_EQ(postFrames[0] - f0, 2);
}

TEST_F(StateManagerTest, ALeaveHookThatNeverContinuesBlocksTheQueue) {
  auto* a = AddTraceState<StateA>(stateRoot, "A", &trace, false);
  auto* b = AddTraceState<StateB>(stateRoot, "B", &trace, false);
  auto* c = AddTraceState<StateC>(stateRoot, "C", &trace, false);
  EnterAHoldingItsLeave(a);

  states->ChangeState<StateB>();
  states->ChangeState<StateC>();
  // 120 frames are 4 seconds, far more than a leave step without animation needs. The manager has
  // no timeout that would go on without the hook.
  Step(120);
  EXPECT_TRUE(states->IsBusy());
  EXPECT_EQ(states->QueuedChangeCount(), 1u);
  EXPECT_EQ(states->CurrentState(), a);
  // The swap comes after the leave step, so B stays off while A's hook holds on to its
  // continuation.
  EXPECT_FALSE(b->gameObject()->ActiveSelf());

  ASSERT_TRUE(heldLeave);
  heldLeave();  // the hook continues at last: the leave animation, then B, then C
  ASSERT_TRUE(StepUntil([&] { return Idle(); }));
  EXPECT_EQ(states->CurrentState(), c);
  // The count was not reset after A was entered, so it covers A, B and C.
  EXPECT_EQ(posts, 3);
}

TEST_F(StateManagerTest, ADelayedPreFadeInHoldsTheEnterStep) {
  auto* a = AddTraceState<StateA>(stateRoot, "A", &trace, false);
  // The state now keeps the continuation of its pre-fade-in step instead of calling it, and the
  // manager has to wait for it before the enter step.
  a->holdPreFadeIn = true;
  Init();
  states->ChangeState<StateA>();
  Step(30);
  EXPECT_TRUE(states->IsBusy());
  EXPECT_EQ(posts, 0);
  ASSERT_TRUE(a->heldPreFadeIn);
  a->heldPreFadeIn();
  ASSERT_TRUE(StepUntil([&] { return Idle(); }));
  EXPECT_EQ(posts, 1);
}

TEST_F(StateManagerTest, FadesInWithAColourBeforeTheEnterAnimation) {
  AddTraceState<StateA>(stateRoot, "A", &trace, false);
  Init();
  int64_t f0 = FrameCount();
  states->ChangeState<StateA>(FadeManager::FadeColorType::None, FadeManager::FadeColorType::White);
  ASSERT_TRUE(StepUntil([&] { return Idle(); }));
  // The swap is on frame 1 as usual, but the fade in takes 15 frames, so the enter step moves from
  // 1 to 16. The pre-fade-in hook still runs before the fade.
  std::vector<std::string> expected = {
      "1 A.enable", "1 A.preFadeIn", "16 A.enter", "17 A.entered", "17 post",
  };
  EXPECT_EQ(TraceFrom(f0), expected);
  EXPECT_FALSE(fade->IsOverlayOn());
  // The overlay keeps the white of the fade and ends with alpha 0.
  EXPECT_EQ(fade->OverlayImage()->color(), engine::Color(1, 1, 1, 0));
}

TEST_F(StateManagerTest, AFadeInOfNoneHidesAnOverlayLeftOpaque) {
  AddTraceState<StateA>(stateRoot, "A", &trace, false);
  Init();
  fade->FadeOut(FadeManager::FadeColorType::Black);
  // The fade takes 15 frames counted from the frame after it was made, so 16 steps bring it to its
  // end.
  Step(16);
  ASSERT_TRUE(fade->IsOverlayOn());
  // No fade in is asked for, but the overlay from the earlier fade out would cover the new state
  // if the change did not hide it.
  states->ChangeState<StateA>();
  ASSERT_TRUE(StepUntil([&] { return Idle(); }));
  EXPECT_FALSE(fade->IsOverlayOn());
}

TEST_F(StateManagerTest, AStateWithoutEnterAnimationShowsItsStartPositionsAndFinishesAtOnce) {
  auto* a = AddTraceState<StateA>(stateRoot, "A", &trace, true);
  a->SetIsDisableStartAnimation(true);
  Init();
  int64_t f0 = FrameCount();
  states->ChangeState<StateA>();
  ASSERT_TRUE(StepUntil([&] { return Idle(); }));
  // No enter or entered line is written, and the post comes on the frame of the swap instead of
  // one later.
  std::vector<std::string> expected = {"1 A.enable", "1 A.preFadeIn", "1 post"};
  EXPECT_EQ(TraceFrom(f0), expected);
  engine::GameObject* ui = a->UIRoots()[0];
  EXPECT_TRUE(ui->ActiveSelf());
  // The UI is on but has not moved: it stands where its enter animation would have begun.
  EXPECT_EQ(ui->transform().LocalPosition(), engine::Vec3(0, -100, 0));
}

TEST_F(StateManagerTest, AChangeToATypeWithoutStateLogsAnErrorAndChangesNothing) {
  auto* a = AddTraceState<StateA>(stateRoot, "A", &trace, false);
  Init();
  states->ChangeState<StateA>();
  ASSERT_TRUE(StepUntil([&] { return Idle(); }));
  posts = 0;
  trace.clear();
  // A fade out to black is asked for on purpose. The lookup has to fail before the fade, the leave
  // animation and the push on the stack, or the current state would be left half gone.
  EXPECT_EQ(states->ChangeState<StateMissing>(FadeManager::FadeColorType::Black), nullptr);
  EXPECT_TRUE(Logged("changeState: no state StateN<99> under the root"));
  EXPECT_FALSE(states->IsBusy());
  Step(30);
  EXPECT_EQ(states->CurrentState(), a);
  EXPECT_TRUE(a->gameObject()->ActiveSelf());
  EXPECT_TRUE(trace.empty());  // no leave animation
  EXPECT_FALSE(fade->IsOverlayOn());
  EXPECT_EQ(states->StateStackCout(), 1);
  // The machine still changes to states that are there.
  states->ChangeState<StateA>();
  ASSERT_TRUE(StepUntil([&] { return Idle(); }));
  EXPECT_EQ(posts, 1);
}

TEST_F(StateManagerTest, ALeaveAnimationDestroyedMidwayLetsTheChangeGoOn) {
  auto* a = AddTraceState<StateA>(stateRoot, "A", &trace, true);
  auto* b = AddTraceState<StateB>(stateRoot, "B", &trace, false);
  Init();
  states->ChangeState<StateA>();
  ASSERT_TRUE(StepUntil([&] { return Idle(); }));
  states->ChangeState<StateB>();
  // Three of the 8 frames of A's leave animation have run, so its tween is still alive when the
  // root is destroyed.
  Step(3);
  engine::Destroy(a->UIRoots()[0]);  // its leave tween is killed with it
  // A killed tween has to count as finished here; otherwise the leave step would wait for ever and
  // the limit of 10 frames would be reached.
  ASSERT_TRUE(StepUntil([&] { return Idle(); }, 10));
  EXPECT_EQ(states->CurrentState(), b);
  EXPECT_TRUE(b->gameObject()->ActiveSelf());
}

TEST_F(StateManagerTest, ANewStateRootFreesTheMachineAndTheOldChangeCannotReachIt) {
  auto* a = AddTraceState<StateA>(stateRoot, "A", &trace, false);
  AddTraceState<StateB>(stateRoot, "B", &trace, false);
  EnterAHoldingItsLeave(a);
  states->ChangeState<StateB>();
  // This one waits in the queue behind the change to B, so InitState has both a running and a
  // queued change to drop.
  states->ChangeState<StateA>();
  Step(3);
  ASSERT_TRUE(heldLeave);
  ASSERT_TRUE(states->IsBusy());

  // The scene goes with its states; the next scene's root finds the machine free at once.
  engine::Destroy(stateRoot);
  Step();
  auto* nextRoot = engine::GameObject::Create("NextStateRoot");
  auto* c = AddTraceState<StateC>(nextRoot, "C", &trace, true);
  states->InitState(nextRoot);
  EXPECT_FALSE(states->IsBusy());
  EXPECT_EQ(states->QueuedChangeCount(), 0u);
  EXPECT_EQ(states->NextState(), nullptr);
  posts = 0;
  trace.clear();
  EXPECT_EQ(states->ChangeState<StateC>(), c);
  // After two frames C has been swapped in and is within its 8 frames of entering, so a late step
  // of the old change would meet a busy manager.
  Step(2);
  heldLeave();  // the old change's leave step ends late: it must not touch the new one
  Step();
  EXPECT_TRUE(states->IsBusy());  // C's enter animation still runs
  ASSERT_TRUE(StepUntil([&] { return Idle(); }));
  EXPECT_EQ(states->CurrentState(), c);
  EXPECT_EQ(posts, 1);
  // The dropped change was on its way to B, so a line of B would mean that it had gone on after
  // all.
  for (const auto& line : trace) EXPECT_EQ(line.find(" B."), std::string::npos) << line;
}

TEST_F(StateManagerTest, WithoutARootNothingChanges) {
  AddTraceState<StateA>(stateRoot, "A", &trace, false);
  // The fixture creates a root object, but only InitState hands it to the manager. Without that
  // the change returns null, starts nothing and pushes nothing.
  EXPECT_EQ(states->ChangeState<StateA>(), nullptr);
  EXPECT_TRUE(Logged("changeState"));
  EXPECT_TRUE(Logged("changeState null"));
  EXPECT_FALSE(states->IsBusy());
  EXPECT_EQ(states->StateStackCout(), 0);
}

TEST_F(StateManagerTest, InitStateSwitchesEveryStatesUIOffAndEmptiesTheStack) {
  auto* a = AddTraceState<StateA>(stateRoot, "A", &trace, true);
  auto* b = AddTraceState<StateB>(stateRoot, "B", &trace, true);
  a->gameObject()->SetActive(true);
  a->UIRoots()[0]->SetActive(true);
  // The push puts an entry on the stack without a change, so that InitState has something to
  // empty.
  states->PushState<StateA>();
  EXPECT_EQ(states->StateStackCout(), 1);
  states->InitState(stateRoot, true, 0, true, true);
  EXPECT_EQ(states->Root(), stateRoot);
  EXPECT_EQ(states->StateStackCout(), 0);
  EXPECT_FALSE(a->UIRoots()[0]->ActiveSelf());
  EXPECT_FALSE(b->UIRoots()[0]->ActiveSelf());
  EXPECT_FALSE(a->gameObject()->ActiveSelf());
  EXPECT_EQ(states->GetStates().size(), 2u);
  EXPECT_EQ(states->GetState<StateB>(), b);
}

TEST_F(StateManagerTest, SyncStateAdoptsTheStateThatIsOn) {
  AddTraceState<StateA>(stateRoot, "A", &trace, false);
  auto* b = AddTraceState<StateB>(stateRoot, "B", &trace, false);
  Init();
  b->gameObject()->SetActive(true);
  trace.clear();
  int64_t f0 = FrameCount();
  states->SyncState(0, true);
  EXPECT_EQ(states->CurrentState(), b);
  EXPECT_EQ(states->GetCurrentState<StateB>(), b);
  EXPECT_EQ(states->GetCurrentState<StateA>(), nullptr);
  // Adopting B switches it off and on again within the same frame, so its enable hook runs once
  // more although it was on already.
  std::vector<std::string> expected = {"0 B.disable", "0 B.enable"};
  EXPECT_EQ(TraceFrom(f0), expected);
}

TEST_F(StateManagerTest, StateParametersReadBackAsTheirType) {
  EXPECT_EQ(states->GetStateParam<int>(), 0);
  states->SetNextStateParams({7, std::string("x")});
  // The read does not use the parameters up: the next line asks for the same first value as
  // another type and gets that type's default.
  EXPECT_EQ(states->GetStateParam<int>(), 7);
  EXPECT_EQ(states->GetStateParam<std::string>(), "");  // the first one is not a text
}

// A game scene: two states, A entered when the scene starts.
class TwoStateScene : public MySceneBase<TwoStateScene> {
 protected:
  void Start() override {
    // This has to come before ChangeState, which refuses a change as long as the manager has no
    // root.
    initState();
    StateManager::Instance()->ChangeState<StateA>();
  }
};

void BuildTwoStateScene(engine::Scene& scene) {
  engine::World::BuildScope build(engine::World::Current());
  auto* root = engine::GameObject::Create(scene.Name(), scene);
  auto* stateRoot = engine::GameObject::Create("States", root);
  AddTraceState<StateA>(stateRoot, "A", nullptr, true);
  AddTraceState<StateB>(stateRoot, "B", nullptr, true);
  root->AddComponent<TwoStateScene>()->SetStateRoot(stateRoot);
}

struct StateManagerSceneTest : SceneTestWorld {
  bool Idle() const { return !states->IsBusy() && states->QueuedChangeCount() == 0; }
  // Returns A only when it is fully entered in the named scene: it is the current state, the
  // manager is idle and the UI is on. Both scenes come from the same builder, so only the scene's
  // name tells the two A states apart.
  StateA* EnteredA(const char* sceneName) const {
    auto* a = dynamic_cast<StateA*>(states->CurrentState());
    if (!a || a->gameObject()->GetScene()->Name() != sceneName) return nullptr;
    return Idle() && a->UIRoots()[0]->ActiveSelf() ? a : nullptr;
  }
};

TEST_F(StateManagerSceneTest, ASceneChangeDuringALeaveAnimationLeavesTheNextSceneFree) {
  for (const char* name : {"GameScene", "WhiteboardScene"})
    engine::SceneRegistry::Register(name, BuildTwoStateScene);
  scenes->ChangeScene(SceneType::Game);
  ASSERT_TRUE(StepUntil([&] { return EnteredA("GameScene") != nullptr; }, 60));

  states->ChangeState<StateB>();  // A's leave animation starts
  // The leave animation is still running at this point, so the old scene takes the animated
  // objects with it in the middle of a change.
  Step(2);
  bool changed = false;
  scenes->ChangeScene(SceneType::Whiteboard, [&] { changed = true; });
  ASSERT_TRUE(StepUntil([&] { return changed; }, 60));
  EXPECT_EQ(world.GetSceneByName("GameScene"), nullptr);
  // The next scene's first state is entered and the machine is free again.
  ASSERT_TRUE(StepUntil([&] { return EnteredA("WhiteboardScene") != nullptr; }, 60));
  // One more full change shows that nothing from the old scene is left in the manager to block it.
  states->ChangeState<StateB>();
  ASSERT_TRUE(StepUntil([&] { return Idle(); }, 60));
  EXPECT_NE(dynamic_cast<StateB*>(states->CurrentState()), nullptr);
}

}  // namespace
