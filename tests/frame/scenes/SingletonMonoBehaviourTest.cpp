/*
 * Checks how a component type keeps one instance per world: Instance() finds it in the loaded
 * scenes and Awake() removes a later duplicate. Destruction and scene loads take effect on the
 * next driver step, so the tests step before they look at the result. Instance() answers for the
 * world whose scope is open, so a test with several worlds opens a scope for the one it asks
 * about.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Driver.h"
#include "engine/Log.h"
#include "frame/scenes/SingletonMonoBehaviour.h"

using namespace engine;

namespace {

class TestManager : public SingletonMonoBehaviour<TestManager> {
 public:
  int woken = 0;

 protected:
  void Awake() override {
    // The duplicate check is done by the base class, so an override without this call would let a
    // second instance stay.
    SingletonMonoBehaviour::Awake();
    ++woken;
  }
};

struct Singleton : ::testing::Test {
  // The order of these members matters. They are destroyed in reverse, so the scope closes while
  // the driver still holds its world, and the log listener is disconnected before the vector it
  // fills is gone.
  Driver driver;
  World& world = driver.AddWorld("singleton");
  World::Scope scope{world};
  std::vector<std::string> lines;
  Connection listen = Log::Listen([this](LogLevel, std::string_view t) { lines.emplace_back(t); });
  Singleton() { Log::SetConsole(false); }
  // The console setting is shared by the whole process, so it is switched back on for the tests
  // that follow.
  ~Singleton() override { Log::SetConsole(true); }
};

TEST_F(Singleton, InstanceIsNullUntilItsSceneLoadsAndFoundAfter) {
  std::string name = "SingletonTest.ManagerScene";
  SceneRegistry::Register(
      name, [](Scene&) { GameObject::Create("Manager")->AddComponent<TestManager>(); });
  EXPECT_EQ(TestManager::Instance(), nullptr);
  world.LoadSceneAsync(name);
  EXPECT_EQ(TestManager::Instance(), nullptr) << "the load completes on the next frame";
  driver.Step();
  TestManager* m = TestManager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->gameObject()->Name(), "Manager");
  EXPECT_TRUE(m->CheckInstance());
}

TEST_F(Singleton, ASecondObjectsComponentIsDestroyedAndTheFirstStays) {
  GameObject* first = GameObject::Create("First");
  auto* a = first->AddComponent<TestManager>();
  GameObject* second = GameObject::Create("Second");
  auto* b = second->AddComponent<TestManager>();
  // A Ref turns false once its component is destroyed, which the raw pointer cannot show.
  Ref<TestManager> bRef(b);
  // The first component is already the answer before the step that destroys the second.
  EXPECT_EQ(TestManager::Instance(), a);
  EXPECT_EQ(a->woken, 1);
  // The log line is the word "Destroy" joined to the name of the duplicate's object, "Second".
  EXPECT_NE(std::find(lines.begin(), lines.end(), "DestroySecond"), lines.end());
  driver.Step();
  EXPECT_FALSE(bRef);
  Ref<GameObject> secondRef(second);
  EXPECT_TRUE(secondRef) << "the duplicate's object stays";
  EXPECT_EQ(second->GetComponent<TestManager>(), nullptr);
  EXPECT_EQ(TestManager::Instance(), a);
}

TEST_F(Singleton, EachWorldHasItsOwnInstanceAndADestroyedOneIsLookedUpAgain) {
  World& other = driver.AddWorld("other");
  TestManager* mine = GameObject::Create("Mine")->AddComponent<TestManager>();
  TestManager* theirs = nullptr;
  {
    World::Scope s(other);
    theirs = GameObject::Create("Theirs")->AddComponent<TestManager>();
    EXPECT_EQ(TestManager::Instance(), theirs);
  }
  // Closing the inner scope makes the first world current again, and its own instance is returned.
  EXPECT_EQ(TestManager::Instance(), mine);
  Destroy(mine->gameObject());
  driver.Step();
  EXPECT_EQ(TestManager::Instance(), nullptr);
  TestManager* next = GameObject::Create("Next")->AddComponent<TestManager>();
  EXPECT_EQ(TestManager::Instance(), next);
}

// Once a search found nothing, the miss is kept; every way a manager can come into the loaded
// scenes must still be seen on the next use, and a duplicate must still remove itself.
TEST_F(Singleton, AManagerThatAppearsAfterAMissIsFoundWhicheverWayItCame) {
  struct Case {
    const char* how;
    // Brings a manager into the given world and returns it. A null result fails the case.
    std::function<TestManager*(World&)> arrive;
  };
  const std::vector<Case> cases = {
      {"added to a live object",
       [](World&) { return GameObject::Create("Live")->AddComponent<TestManager>(); }},
      {"its object switched on",
       [](World&) {
         GameObject* o = GameObject::Create("Off");
         o->SetActive(false);
         // The component does not wake while its object is off. The check for one wake-up after
         // arrival therefore also shows that switching the object on wakes it exactly once.
         auto* m = o->AddComponent<TestManager>();
         EXPECT_EQ(TestManager::Instance(), nullptr) << "an inactive object's component is hidden";
         o->SetActive(true);
         return m;
       }},
      {"a parent switched on",
       [](World&) {
         GameObject* parent = GameObject::Create("Parent");
         parent->SetActive(false);
         auto* m = GameObject::Create("Child", parent)->AddComponent<TestManager>();
         EXPECT_EQ(TestManager::Instance(), nullptr);
         parent->SetActive(true);
         return m;
       }},
      {"moved under a live parent",
       [](World&) {
         GameObject* off = GameObject::Create("OffParent");
         off->SetActive(false);
         GameObject* child = GameObject::Create("Child", off);
         auto* m = child->AddComponent<TestManager>();
         EXPECT_EQ(TestManager::Instance(), nullptr);
         // The child's own switch was never off. Leaving the inactive parent is enough to make it
         // active.
         child->SetParent(GameObject::Create("LiveParent"));
         return m;
       }},
      {"built in a scope",
       [](World& w) {
         TestManager* m = nullptr;
         {
           World::BuildScope build(w);
           m = GameObject::Create("Built")->AddComponent<TestManager>();
         }
         // The build scope has closed by now, so the caller's checks see the manager after
         // building is finished.
         return m;
       }},
      {"its scene loaded",
       [this](World& w) {
         std::string name = "SingletonTest.LaterScene";
         SceneRegistry::Register(
             name, [](Scene&) { GameObject::Create("Manager")->AddComponent<TestManager>(); });
         w.LoadSceneAsync(name);
         driver.Step();
         Scene* scene = w.GetSceneByName(name);
         return scene ? scene->RootObjects().front()->GetComponent<TestManager>() : nullptr;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // Each case gets a new world, so its first lookup is a miss and no manager from an earlier
    // case is found.
    World& w = driver.AddWorld(c.how);
    World::Scope s(w);
    // An unrelated component makes the search pass over something that is not the manager.
    GameObject::Create("Other")->AddComponent<Behaviour>();
    EXPECT_EQ(TestManager::Instance(), nullptr);
    driver.Step();
    EXPECT_EQ(TestManager::Instance(), nullptr) << "nothing came: the miss holds";
    TestManager* arrived = c.arrive(w);
    ASSERT_NE(arrived, nullptr);
    EXPECT_EQ(TestManager::Instance(), arrived);
    EXPECT_EQ(arrived->woken, 1);
    Ref<TestManager> duplicate(GameObject::Create("Duplicate")->AddComponent<TestManager>());
    driver.Step();
    EXPECT_FALSE(duplicate) << "a duplicate after the found one removes its own component";
    EXPECT_EQ(TestManager::Instance(), arrived);
    // Only the component is destroyed here and its object stays, so the next lookup must not
    // return the instance it had kept.
    Destroy(arrived);
    driver.Step();
    EXPECT_EQ(TestManager::Instance(), nullptr) << "a destroyed instance is never returned";
  }
}

}  // namespace

TEST_F(Singleton, RequireLogsAMissingManagerOnceAsAnErrorAndFindsItOnceLoaded) {
  std::vector<LogLevel> levels;
  // The fixture's listener stores only the text, so a second one records the levels. It must see
  // exactly one error, although Require is called twice without a manager.
  Connection levelsSeen =
      Log::Listen([&](LogLevel level, std::string_view) { levels.push_back(level); });
  EXPECT_EQ(TestManager::Require(), nullptr);
  EXPECT_EQ(TestManager::Require(), nullptr);
  ASSERT_EQ(std::count(lines.begin(), lines.end(), "(anonymous namespace)::TestManager is missing"),
            1);
  EXPECT_EQ(levels, std::vector<LogLevel>{LogLevel::Error});
  auto* manager = GameObject::Create("Manager")->AddComponent<TestManager>();
  EXPECT_EQ(TestManager::Require(), manager);
}
