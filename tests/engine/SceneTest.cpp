/*
 * Checks when scenes are built, woken, made active and torn down, mostly by comparing the hook
 * calls in one shared log with an exact list. The usual path is to register builders, queue loads
 * or unloads on the world and then step the driver, because a queued operation takes effect in a
 * frame and not in the call that asks for it. World::Boot does not wait: it builds and wakes its
 * scene before it returns. Tests clear the log just before the part they compare.
 */
#include <gtest/gtest.h>

#include "HookLog.h"
#include "engine/Driver.h"
#include "engine/Log.h"
#include "engine/World.h"

using namespace engine;
using enginetest::HookLog;

namespace {
using L = std::vector<std::string>;

// The log is declared before the driver, so it is destroyed after it: components in the driver's
// world hold the log's address.
struct Scenes : ::testing::Test {
  L log;
  Driver driver;
  World& world = driver.AddWorld("scenes");
  World::Scope scope{world};

  // Registers a scene "<test>.<name>" whose root has a HookLog (and a child with one).
  std::string Register(const std::string& name, bool frames = false) {
    // The running test's name goes in front, so two tests that both register "a" use different
    // keys. Loads and lookups need the returned name; the objects and log entries carry the short
    // one, as in "a:Awake".
    std::string full =
        std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "." + name;
    // The builder runs later, when the scene is loaded, so it keeps its own copies of name and
    // frames. It also captures the fixture to reach the log and must not run once the fixture is
    // gone.
    SceneRegistry::Register(full, [this, name, frames](Scene&) {
      GameObject* root = GameObject::Create(name);  // goes to the scene being built
      root->AddComponent<HookLog>(&log, name, frames);
      GameObject::Create(name + "-child", root)->AddComponent<HookLog>(&log, name + "-child");
    });
    return full;
  }
};

TEST_F(Scenes, AnAdditiveLoadCompletesAtTheStartOfTheNextFrame) {
  std::string a = Register("a", true);
  int completed = 0;
  AsyncOperationPtr op = world.LoadSceneAsync(a);
  // Connecting after the request is still in time, since the operation cannot complete before the
  // next Step.
  Connection c = op->completed.Connect([&] { ++completed; });
  EXPECT_EQ(world.GetSceneByName(a), nullptr);
  EXPECT_FALSE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 0);

  driver.Step();
  Scene* s = world.GetSceneByName(a);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(s->RootCount(), 1u);
  // Awake and OnEnable run as a pair, parent before child, and Start waits until both objects are
  // awake. Only the root was registered with frames set, so the child has no Update or LateUpdate
  // entry.
  EXPECT_EQ(log, (L{"a:Awake", "a:OnEnable", "a-child:Awake", "a-child:OnEnable", "a:Start",
                    "a-child:Start", "a:Update", "a:LateUpdate"}))
      << "built, woken, started and updated in the same frame";
  driver.Step();
  EXPECT_EQ(completed, 1);
}

TEST_F(Scenes, HeldActivationStopsAtNinetyPercentUntilAllowed) {
  std::string a = Register("a"), b = Register("b");
  AsyncOperationPtr held = world.LoadSceneAsync(a);
  // Operations finish in the order they were queued, so this flag also holds back b, whose own
  // flag is untouched.
  held->allowSceneActivation = false;
  AsyncOperationPtr behind = world.LoadSceneAsync(b);
  driver.Step(5);
  EXPECT_FLOAT_EQ(held->progress, 0.9f);
  EXPECT_FALSE(held->isDone);
  EXPECT_EQ(world.GetSceneByName(a), nullptr);
  EXPECT_FALSE(behind->isDone) << "later operations wait behind a held one";
  EXPECT_TRUE(log.empty());

  held->allowSceneActivation = true;
  // Lifting the hold changes nothing by itself; the next Step finishes both operations.
  EXPECT_FALSE(held->isDone);
  driver.Step();
  EXPECT_TRUE(held->isDone);
  EXPECT_TRUE(behind->isDone);
  EXPECT_NE(world.GetSceneByName(a), nullptr);
  EXPECT_NE(world.GetSceneByName(b), nullptr);
}

TEST_F(Scenes, UnloadDisablesThenDestroysParentsFirstAndPicksANewActiveScene) {
  std::string a = Register("a"), b = Register("b");
  world.LoadSceneAsync(a);
  world.LoadSceneAsync(b);
  driver.Step();
  // b has to be the active scene here, or unloading it would not force the world to choose
  // another.
  ASSERT_TRUE(world.SetActiveScene(world.GetSceneByName(b)));
  // A Ref turns false when its object is destroyed, so it can be tested after the unload, when a
  // raw pointer would dangle.
  Ref<GameObject> root(world.GetSceneByName(b)->RootObjects()[0]);
  log.clear();

  AsyncOperationPtr op = world.UnloadSceneAsync(b);
  EXPECT_TRUE(root);
  driver.Step();
  EXPECT_TRUE(op->isDone);
  // The whole scene is disabled before anything in it is destroyed.
  EXPECT_EQ(log, (L{"b:OnDisable", "b-child:OnDisable", "b:OnDestroy", "b-child:OnDestroy"}));
  EXPECT_FALSE(root);
  EXPECT_EQ(world.GetSceneByName(b), nullptr);
  EXPECT_EQ(world.ActiveScene(), world.GetSceneByName(a));
}

TEST_F(Scenes, UnloadingASceneThatIsNotLoadedOnlyWarns) {
  std::vector<std::string> warnings;
  Connection c = Log::Listen([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Warning) warnings.emplace_back(text);
  });
  AsyncOperationPtr op = world.UnloadSceneAsync("NoSuchScene");
  driver.Step();
  // The operation still finishes, so code that waits for it does not hang on a wrong name.
  EXPECT_TRUE(op->isDone);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("NoSuchScene"), std::string::npos);
}

TEST_F(Scenes, AnUnregisteredSceneFailsAtOnce) {
  Log::SetConsole(false);
  AsyncOperationPtr op = world.LoadSceneAsync("NeverRegistered");
  Log::SetConsole(true);
  // No Step was needed. isDone says only that the operation is over, not that a scene exists, so
  // success has to be checked by looking the scene up.
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(world.GetSceneByName("NeverRegistered"), nullptr);
}

TEST_F(Scenes, ObjectsMovedOutOfASceneOutliveIt) {
  std::string entry = Register("entry"), game = Register("game");
  world.LoadSceneAsync(entry);
  driver.Step();
  Scene* entryScene = world.GetSceneByName(entry);
  GameObject* kept = GameObject::Create("kept", *entryScene);
  kept->AddComponent<HookLog>(&log, "kept");
  GameObject* resident = GameObject::Create("resident", *entryScene);
  resident->AddComponent<HookLog>(&log, "resident");
  GameObject* child = GameObject::Create("child", kept);

  // Lets the new components have their Start now, so that "kept:Start" does not turn up in the
  // list compared after the load.
  driver.Step();
  world.DontDestroyOnLoad(kept);
  EXPECT_EQ(kept->GetScene()->Name(), "DontDestroyOnLoad");
  EXPECT_EQ(child->GetScene(), kept->GetScene());
  EXPECT_FALSE(world.MoveGameObjectToScene(child, entryScene)) << "only roots move";

  // A single load replaces every scene but the one of DontDestroyOnLoad.
  log.clear();
  world.LoadSceneAsync(game, LoadSceneMode::Single);
  driver.Step();
  EXPECT_EQ(world.GetSceneByName(entry), nullptr);
  EXPECT_EQ(world.ActiveScene(), world.GetSceneByName(game));
  // The old scene is disabled and destroyed in full before the first Awake of the new one. No
  // "kept" entry appears: the object was not even switched off during the change.
  EXPECT_EQ(log,
            (L{"entry:OnDisable", "entry-child:OnDisable", "resident:OnDisable", "entry:OnDestroy",
               "entry-child:OnDestroy", "resident:OnDestroy", "game:Awake", "game:OnEnable",
               "game-child:Awake", "game-child:OnEnable", "game:Start", "game-child:Start"}));
  EXPECT_TRUE(kept->ActiveInHierarchy());
  EXPECT_FALSE(world.SetActiveScene(kept->GetScene())) << "that scene never becomes the active one";

  Log::SetConsole(false);
  world.UnloadSceneAsync("DontDestroyOnLoad");
  driver.Step();
  Log::SetConsole(true);
  EXPECT_TRUE(kept->ActiveInHierarchy()) << "that scene is never unloaded";

  // MoveGameObjectToScene lets a root outlive the scene it was made in.
  Scene* gameScene = world.GetSceneByName(game);
  GameObject* moved = GameObject::Create("moved", *gameScene);
  ASSERT_TRUE(world.MoveGameObjectToScene(moved, kept->GetScene()));
  Ref<GameObject> movedRef(moved);
  world.UnloadSceneAsync(game);
  driver.Step();
  EXPECT_TRUE(movedRef);
}

TEST_F(Scenes, TheResidentSceneOutlivesTheScenesChangedBesideIt) {
  // The start-up pattern: "ManagerScene" loads next to the entry scene, which then gives way.
  std::string manager = Register("manager"), entry = Register("entry"), game = Register("game");
  // entry is active as soon as Boot returns, while the load queued by the initialiser waits for
  // the first Step.
  world.Boot(entry, [&] { world.LoadSceneAsync(manager); });
  EXPECT_EQ(world.ActiveScene()->Name(), entry);
  driver.Step();
  ASSERT_NE(world.GetSceneByName(manager), nullptr);
  // One Step serves both requests, and manager, named in neither, stays loaded.
  world.UnloadSceneAsync(entry);
  world.LoadSceneAsync(game);
  driver.Step();
  ASSERT_TRUE(world.SetActiveScene(world.GetSceneByName(game)));
  EXPECT_NE(world.GetSceneByName(manager), nullptr);
  EXPECT_EQ(world.GetSceneByName(entry), nullptr);
  std::vector<std::string> names;
  for (Scene* s : world.LoadedScenes()) names.push_back(s->Name());
  EXPECT_EQ(names, (std::vector<std::string>{manager, game}));
}

TEST_F(Scenes, BootRunsTheInitialiserBeforeAnyObjectWakes) {
  std::string first = Register("first");
  bool builtBeforeAwake = false;
  world.Boot(first, [&] {
    builtBeforeAwake =
        world.GetSceneByName(first) && world.GetSceneByName(first)->RootCount() == 1 && log.empty();
  });
  EXPECT_TRUE(builtBeforeAwake);
  // The objects wake inside Boot, after the initialiser. Start is missing because no frame has run
  // yet.
  EXPECT_EQ(log, (L{"first:Awake", "first:OnEnable", "first-child:Awake", "first-child:OnEnable"}));
}

}  // namespace
