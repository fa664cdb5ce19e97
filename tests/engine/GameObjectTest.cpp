#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/World.h"

using namespace engine;

namespace {
struct Recorder : Behaviour {
  std::vector<std::string>* log;
  std::string id;
  Recorder(std::vector<std::string>* l, std::string i) : log(l), id(std::move(i)) {}
  void Awake() override { log->push_back(id + ":Awake"); }
  void OnEnable() override { log->push_back(id + ":OnEnable"); }
  void Start() override { log->push_back(id + ":Start"); }
  void Update() override { log->push_back(id + ":Update"); }
  void OnDisable() override { log->push_back(id + ":OnDisable"); }
  void OnDestroy() override { log->push_back(id + ":OnDestroy"); }
};
}  // namespace

TEST(GameObject, HooksRunInEngineOrder) {
  ManualClock clock;
  World world(clock);
  World::Scope scope(world);
  std::vector<std::string> log;
  GameObject* a = GameObject::Create("a");
  a->AddComponent<Recorder>(&log, "a");
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  clock.Advance(1.0 / 30);
  world.Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update"}));
  Ref<GameObject> ref(a);
  Destroy(a);
  EXPECT_TRUE(ref);
  world.Frame();
  EXPECT_FALSE(ref);
  EXPECT_EQ(log.back(), "a:OnDestroy");
}
