/*
 * Pins down the life cycle of objects and components: which hooks run, in what order, and in which
 * frame a change takes effect. The first test moves a manual clock and calls Frame itself; the
 * later ones share a fixture whose driver does both in Step. Logging components append to a shared
 * list, so one comparison proves both order and absence, and clearing it between phases isolates
 * what each phase caused. Objects go into the current world, so a World::Scope must be alive
 * before GameObject::Create. The last group searches a small fixed tree by component, name and
 * path.
 */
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
  // Declared after the world and so destroyed before it. That works because the only recorder is
  // destroyed within the test, leaving no tear-down hook to write here.
  std::vector<std::string> log;
  GameObject* a = GameObject::Create("a");
  a->AddComponent<Recorder>(&log, "a");
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  clock.Advance(1.0 / 30);
  world.Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update"}));
  Ref<GameObject> ref(a);
  Destroy(a);
  // Destroy only schedules the removal: the reference stays set until the next frame ends.
  EXPECT_TRUE(ref);
  world.Frame();
  EXPECT_FALSE(ref);
  EXPECT_EQ(log.back(), "a:OnDestroy");
}

#include "HookLog.h"
#include "engine/Driver.h"

namespace {
using enginetest::AddLogged;
using enginetest::HookLog;
using L = std::vector<std::string>;

// Has no hooks and so never touches a log; the id tells search results apart.
struct Marker : Behaviour {
  explicit Marker(int i) : id(i) {}
  int id;
};

// A world on a manual clock, current for the test's life; the log outlives the world, whose
// tear-down still runs hooks.
struct EngineFixture : ::testing::Test {
  L log;
  Driver driver;
  World& world = driver.AddWorld("test");
  // Members are built in declaration order, so the world exists before the scope makes it current.
  // In reverse, the scope ends first, then the driver takes its world down, and the log goes last.
  World::Scope scope{world};
};

using GameObjectHooks = EngineFixture;

TEST_F(GameObjectHooks, ChildrenReadActiveBeforeTheFirstAwake) {
  GameObject* p = GameObject::Create("p");
  p->SetActive(false);
  GameObject* c = GameObject::Create("c", p);
  auto* parentLog = p->AddComponent<HookLog>(&log, "p");
  bool childActive = false;
  // The parent is still inactive, so its Awake has not run yet and the handler is set in time.
  parentLog->onAwake = [&](HookLog&) { childActive = c->ActiveInHierarchy(); };
  p->SetActive(true);
  EXPECT_TRUE(childActive) << "the whole subtree reads active before the first hook";
}

TEST_F(GameObjectHooks, TheFirstActivationWakesEveryComponentOnceInHierarchyOrder) {
  GameObject* p = GameObject::Create("p");
  p->SetActive(false);
  p->AddComponent<HookLog>(&log, "p");
  GameObject* a = GameObject::Create("a", p);
  a->AddComponent<HookLog>(&log, "a");
  GameObject* a1 = GameObject::Create("a1", a);
  a1->AddComponent<HookLog>(&log, "a1");
  GameObject* b = GameObject::Create("b", p);
  b->AddComponent<HookLog>(&log, "b");
  // Switched off in its own right, so activating the parent passes it by; it wakes only when its
  // own flag is set further down.
  b->SetActive(false);
  EXPECT_TRUE(log.empty()) << "nothing wakes under an inactive parent";

  p->SetActive(true);
  EXPECT_EQ(log, (L{"p:Awake", "p:OnEnable", "a:Awake", "a:OnEnable", "a1:Awake", "a1:OnEnable"}));

  log.clear();
  p->SetActive(false);
  EXPECT_EQ(log, (L{"p:OnDisable", "a:OnDisable", "a1:OnDisable"}));

  log.clear();
  p->SetActive(true);
  EXPECT_EQ(log, (L{"p:OnEnable", "a:OnEnable", "a1:OnEnable"})) << "Awake runs once";

  log.clear();
  b->SetActive(true);
  EXPECT_EQ(log, (L{"b:Awake", "b:OnEnable"}));
  log.clear();
  driver.Step();
  // Start was owed since the first activation and comes once each, although three of the four were
  // disabled and enabled again before any frame ran.
  EXPECT_EQ(log, (L{"p:Start", "a:Start", "a1:Start", "b:Start"}));
}

TEST_F(GameObjectHooks, ChildrenReadInactiveBeforeTheFirstOnDisable) {
  GameObject* p = GameObject::Create("p");
  GameObject* c = GameObject::Create("c", p);
  struct Probe : Behaviour {
    GameObject* child = nullptr;
    // Starts as true, so the test also fails if OnDisable never runs.
    bool childActive = true;
    void OnDisable() override { childActive = child->ActiveInHierarchy(); }
  };
  auto* probe = p->AddComponent<Probe>();
  probe->child = c;
  p->SetActive(false);
  EXPECT_FALSE(probe->childActive);
}

TEST_F(GameObjectHooks, AComponentAddedToAnActiveObjectWakesAtOnceAndStartsBeforeItsFirstUpdate) {
  GameObject* g = GameObject::Create("g");
  g->AddComponent<HookLog>(&log, "x", true);
  EXPECT_EQ(log, (L{"x:Awake", "x:OnEnable"}));
  driver.Step();
  EXPECT_EQ(log, (L{"x:Awake", "x:OnEnable", "x:Start", "x:Update", "x:LateUpdate"}));

  // Added from inside an update: wakes at once, starts and updates on the next frame.
  log.clear();
  auto* host = GameObject::Create("host")->AddComponent<HookLog>(&log, "host");
  driver.Step();
  log.clear();
  // The host sits on an object of its own and is not set to log its updates, so only the component
  // it adds shows up. Clearing the handler first makes this happen once instead of adding another
  // component every frame.
  host->onUpdate = [&](HookLog& self) {
    self.onUpdate = nullptr;
    self.gameObject()->AddComponent<HookLog>(&log, "late", true);
  };
  driver.Step();
  // The new component gets no LateUpdate in this frame either, because its Start is still to come.
  EXPECT_EQ(log, (L{"x:Update", "late:Awake", "late:OnEnable", "x:LateUpdate"}));
  log.clear();
  driver.Step();
  EXPECT_EQ(log, (L{"late:Start", "x:Update", "late:Update", "x:LateUpdate", "late:LateUpdate"}));
}

TEST_F(GameObjectHooks, ADisabledComponentWakesButStartsOnlyOnceEnabled) {
  GameObject* g = GameObject::Create("g");
  g->SetActive(false);
  auto* c = g->AddComponent<HookLog>(&log, "c", true);
  c->SetEnabled(false);
  g->SetActive(true);
  // Awake depends on the object being active and not on the component being enabled; OnEnable and
  // Start need both.
  EXPECT_EQ(log, (L{"c:Awake"}));
  driver.Step(2);
  EXPECT_EQ(log, (L{"c:Awake"}));
  c->SetEnabled(true);
  driver.Step();
  EXPECT_EQ(log, (L{"c:Awake", "c:OnEnable", "c:Start", "c:Update", "c:LateUpdate"}));
  log.clear();
  c->SetEnabled(false);
  driver.Step();
  EXPECT_EQ(log, (L{"c:OnDisable"}));
}

TEST_F(GameObjectHooks, DestroyRunsDisableThenDestroyAtTheEndOfTheFrameParentsFirst) {
  HookLog* p = AddLogged(log, "p");
  HookLog* a = AddLogged(log, "a", p->gameObject());
  HookLog* a1 = AddLogged(log, "a1", a->gameObject());
  GameObject* sleeping = GameObject::Create("sleeping", p->gameObject());
  sleeping->SetActive(false);
  sleeping->AddComponent<HookLog>(&log, "sleeping");
  driver.Step();
  log.clear();
  size_t before = world.ObjectCount();

  Ref<GameObject> pRef(p->gameObject());
  Ref<HookLog> a1Ref(a1);
  // Marks the whole subtree at once but frees nothing yet. Until the frame ends a Ref still tests
  // true, while IsAlive already says false, so code that must ignore doomed objects has to ask
  // IsAlive.
  Destroy(p->gameObject());
  EXPECT_TRUE(log.empty()) << "destruction waits for the end of the frame";
  EXPECT_TRUE(pRef);
  EXPECT_FALSE(IsAlive(pRef));
  EXPECT_TRUE(a1Ref->IsDestroying());

  driver.Step();
  // The two passes do not interleave: every OnDisable in the subtree runs before the first
  // OnDestroy, so no component is destroyed while another in the tree is still enabled.
  EXPECT_EQ(log, (L{"p:OnDisable", "a:OnDisable", "a1:OnDisable", "p:OnDestroy", "a:OnDestroy",
                    "a1:OnDestroy"}))
      << "a component that never woke gets no OnDestroy";
  EXPECT_FALSE(pRef);
  EXPECT_FALSE(a1Ref);
  EXPECT_TRUE(pRef == nullptr);
  // The four are p, a, a1 and the sleeping object, which is removed with its parent although it
  // logged nothing.
  EXPECT_EQ(world.ObjectCount(), before - 4);
}

TEST_F(GameObjectHooks, DestroyingOneComponentLeavesItsObject) {
  GameObject* g = GameObject::Create("g");
  auto* c = g->AddComponent<HookLog>(&log, "c");
  auto* m = g->AddComponent<Marker>(7);
  Ref<HookLog> ref(c);
  Destroy(c);
  EXPECT_EQ(g->GetComponent<HookLog>(), c) << "still there until the frame ends";
  driver.Step();
  // Start still runs for a component destroyed before its first frame, since removal waits for the
  // end of that frame.
  EXPECT_EQ(log, (L{"c:Awake", "c:OnEnable", "c:Start", "c:OnDisable", "c:OnDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_EQ(g->GetComponent<HookLog>(), nullptr);
  EXPECT_EQ(g->GetComponent<Marker>(), m);
}

TEST_F(GameObjectHooks, DestructionRequestedDuringAnUpdateWaitsForTheEndOfThatFrame) {
  HookLog* killer = AddLogged(log, "killer", nullptr, true);
  HookLog* victim = AddLogged(log, "victim", nullptr, true);
  HookLog* self = AddLogged(log, "self", nullptr, true);
  // Gets the Start calls out of the way, so the next log holds only what the destruction causes.
  driver.Step();
  log.clear();
  killer->onUpdate = [&](HookLog& k) {
    k.onUpdate = nullptr;
    Destroy(victim->gameObject());
  };
  self->onUpdate = [](HookLog& s) {
    s.onUpdate = nullptr;
    Destroy(s.gameObject());
  };
  Ref<HookLog> victimRef(victim), selfRef(self);

  driver.Step();
  // The victim comes after the killer in update order and still gets both of its frame hooks. Two
  // separate requests are carried out one after the other, each with its own OnDisable and
  // OnDestroy, unlike one request for a whole tree.
  EXPECT_EQ(log, (L{"killer:Update", "victim:Update", "self:Update", "killer:LateUpdate",
                    "victim:LateUpdate", "self:LateUpdate", "victim:OnDisable", "victim:OnDestroy",
                    "self:OnDisable", "self:OnDestroy"}));
  EXPECT_FALSE(victimRef);
  EXPECT_FALSE(selfRef);
  log.clear();
  driver.Step();
  EXPECT_EQ(log, (L{"killer:Update", "killer:LateUpdate"}));
}

namespace {
// Each overrides a different set of the per-frame hooks.
struct UpdateOnly : Behaviour {
  L* log;
  explicit UpdateOnly(L* l) : log(l) {}
  void Update() override { log->push_back("u:Update"); }
};
struct LateOnly : Behaviour {
  L* log;
  explicit LateOnly(L* l) : log(l) {}
  void LateUpdate() override { log->push_back("l:LateUpdate"); }
};
struct FixedAndLate : UpdateOnly {
  using UpdateOnly::UpdateOnly;
  void FixedUpdate() override { log->push_back("f:FixedUpdate"); }
  void LateUpdate() override { log->push_back("f:LateUpdate"); }
};
}  // namespace

TEST_F(GameObjectHooks, EachFrameHookReachesOnlyItsOverridesInEnableOrderAcrossReenabling) {
  auto* u = GameObject::Create("u")->AddComponent<UpdateOnly>(&log);
  auto* l = GameObject::Create("l")->AddComponent<LateOnly>(&log);
  // Inherits its Update from UpdateOnly, so it logs "u:Update" too.
  GameObject::Create("f")->AddComponent<FixedAndLate>(&log);
  world.time().fixedDeltaTime = 1.0 / 30;  // one fixed step per frame of the driver
  // The phases run in turn over all objects: fixed steps, then updates, then late updates. The
  // second "u:Update" comes from f through the inherited override.
  const L frame = {"f:FixedUpdate", "u:Update", "u:Update", "l:LateUpdate", "f:LateUpdate"};
  for (int i = 0; i < 3; ++i) {
    log.clear();
    driver.Step();
    EXPECT_EQ(log, frame) << "frame " << i;
  }
  // Re-enabled hooks join at the end of their lists; the defaults stay skipped.
  u->SetEnabled(false);
  u->SetEnabled(true);
  l->gameObject()->SetActive(false);
  l->gameObject()->SetActive(true);
  log.clear();
  driver.Step();
  // In Update, u now comes after f, but both log the same text, so that swap does not show. The
  // late hooks show it: l was switched off and on and has moved behind f.
  EXPECT_EQ(log, (L{"f:FixedUpdate", "u:Update", "u:Update", "f:LateUpdate", "l:LateUpdate"}));
  Destroy(u->gameObject());
  driver.Step();
  log.clear();
  driver.Step();
  // The "u:Update" that remains is the one f inherits.
  EXPECT_EQ(log, (L{"f:FixedUpdate", "u:Update", "f:LateUpdate", "l:LateUpdate"}));
}

namespace {
// Overrides declared with each access, inherited, and a type whose Update name is ambiguous (a
// second base has one), so that its type cannot tell whether the hook is the default.
struct NoFrameHooks : Behaviour {
  void Awake() override {}
};
// Access does not affect a virtual call made through Behaviour, but code outside the class cannot
// name the override, so detecting it has to work without doing so.
class PrivateLate : public Behaviour {
  void LateUpdate() override {}
};
class ProtectedFixed : public Behaviour {
 protected:
  void FixedUpdate() override {}
};
struct InheritsLate : PrivateLate {};
struct UpdateAndFixed : LateOnly {
  using LateOnly::LateOnly;
  void Update() override {}
  void FixedUpdate() override {}
};
struct Ticker {
  int ticks = 0;
  void Update() { ++ticks; }
};
// Ticker's Update is not virtual and overrides nothing, so the engine still calls Behaviour's
// empty default. Naming AmbiguousUpdate::Update does not compile, since two bases offer one.
struct AmbiguousUpdate : Behaviour, Ticker {};
}  // namespace

TEST_F(GameObjectHooks, AHookThatATypeDoesNotOverrideIsNeverVisited) {
  struct Case {
    const char* name;
    std::function<void(GameObject*)> add;
    // The numbers read update, lateUpdate, fixedUpdate: {0, 1, 0} is a single LateUpdate entry.
    World::HookCounts before;  // as soon as it is enabled
    World::HookCounts after;   // from its first frame on
  };
  const Case cases[] = {
      {"none", [](GameObject* g) { g->AddComponent<NoFrameHooks>(); }, {0, 0, 0}, {0, 0, 0}},
      {"private late", [](GameObject* g) { g->AddComponent<PrivateLate>(); }, {0, 1, 0}, {0, 1, 0}},
      {"protected fixed", [](GameObject* g) { g->AddComponent<ProtectedFixed>(); }, {0, 0, 1},
       {0, 0, 1}},
      {"inherited", [](GameObject* g) { g->AddComponent<InheritsLate>(); }, {0, 1, 0}, {0, 1, 0}},
      {"three", [&](GameObject* g) { g->AddComponent<UpdateAndFixed>(&log); }, {1, 1, 1},
       {1, 1, 1}},
      // Its type cannot tell: the empty default runs once and takes it out.
      {"ambiguous", [](GameObject* g) { g->AddComponent<AmbiguousUpdate>(); }, {1, 0, 0},
       {0, 0, 0}},
  };
  world.time().fixedDeltaTime = 1.0 / 30;  // one fixed step per frame of the driver
  auto expectCounts = [&](const World::HookCounts& want, const char* name, const char* when) {
    // Counts cover the whole world, so a case is only readable if the one before it left nothing
    // behind.
    const World::HookCounts got = world.VisitedHooks();
    EXPECT_EQ(got.update, want.update) << name << " " << when;
    EXPECT_EQ(got.lateUpdate, want.lateUpdate) << name << " " << when;
    EXPECT_EQ(got.fixedUpdate, want.fixedUpdate) << name << " " << when;
  };
  for (const Case& c : cases) {
    GameObject* g = GameObject::Create(c.name);
    c.add(g);
    expectCounts(c.before, c.name, "enabled");
    driver.Step();
    expectCounts(c.after, c.name, "after a frame");
    // Switched off and on again, it joins the same lists.
    g->SetActive(false);
    expectCounts({0, 0, 0}, c.name, "inactive");
    g->SetActive(true);
    // Compares with the later counts, not the first ones: what the first frame found out about the
    // ambiguous type still holds after the object is switched off and on.
    expectCounts(c.after, c.name, "active again");
    // The counts are read on the next line with no frame in between, so a deferred Destroy would
    // still show the old entries or none by accident of switching off.
    DestroyImmediate(g);
    expectCounts({0, 0, 0}, c.name, "destroyed");
  }
}

TEST_F(GameObjectHooks, RowsChangedDuringAFrameKeepEnableOrderOnTheNextFrames) {
  // Each logs its Update and LateUpdate.
  HookLog* a = AddLogged(log, "a", nullptr, true);
  HookLog* b = AddLogged(log, "b", nullptr, true);
  HookLog* c = AddLogged(log, "c", nullptr, true);
  driver.Step();
  driver.Step();  // every row has run once
  log.clear();
  // From inside a's Update: b goes off and on again (to the end of the lists, already started),
  // and d is made (to the end, starting next frame).
  a->onUpdate = [&](HookLog& self) {
    self.onUpdate = nullptr;
    b->SetEnabled(false);
    b->SetEnabled(true);
    AddLogged(log, "d", nullptr, true);
  };
  driver.Step();
  // b loses its place in the running Update pass and gets no Update this frame, but the late pass
  // has not begun, so it is called there, now behind c. d gets neither hook, because it has not
  // started.
  EXPECT_EQ(log, (L{"a:Update", "b:OnDisable", "b:OnEnable", "d:Awake", "d:OnEnable", "c:Update",
                    "a:LateUpdate", "c:LateUpdate", "b:LateUpdate"}));
  log.clear();
  driver.Step();
  // d's Start comes ahead of the whole Update pass, not just ahead of its own Update.
  EXPECT_EQ(log, (L{"d:Start", "a:Update", "c:Update", "b:Update", "d:Update", "a:LateUpdate",
                    "c:LateUpdate", "b:LateUpdate", "d:LateUpdate"}));
  // One in the middle goes at the end of a frame; the others close up in order.
  Destroy(c->gameObject());
  driver.Step();
  log.clear();
  driver.Step();
  EXPECT_EQ(log, (L{"a:Update", "b:Update", "d:Update", "a:LateUpdate", "b:LateUpdate",
                    "d:LateUpdate"}));
  // Disabled before its first frame, it never runs until enabled again, and then in its place.
  HookLog* e = AddLogged(log, "e", nullptr, true);
  e->SetEnabled(false);
  AddLogged(log, "f", nullptr, true);
  log.clear();
  driver.Step();
  EXPECT_EQ(log, (L{"f:Start", "a:Update", "b:Update", "d:Update", "f:Update", "a:LateUpdate",
                    "b:LateUpdate", "d:LateUpdate", "f:LateUpdate"}));
  log.clear();
  e->SetEnabled(true);
  driver.Step();
  // Its place is decided by when it was enabled, not when it was made: e was created before f but
  // now runs after it.
  EXPECT_EQ(log, (L{"e:OnEnable", "e:Start", "a:Update", "b:Update", "d:Update", "f:Update",
                    "e:Update", "a:LateUpdate", "b:LateUpdate", "d:LateUpdate", "f:LateUpdate",
                    "e:LateUpdate"}));
}

TEST_F(GameObjectHooks, ReparentingFollowsTheNewParentsActiveState) {
  GameObject* on = GameObject::Create("on");
  GameObject* off = GameObject::Create("off");
  off->SetActive(false);
  HookLog* c = AddLogged(log, "c", on);
  log.clear();

  // Moving under an inactive parent disables c without touching its own flag, so ActiveSelf stays
  // true while ActiveInHierarchy turns false. Moving it back therefore brings OnEnable without a
  // SetActive call, and without a second Awake.
  c->gameObject()->SetParent(off);
  EXPECT_EQ(log, (L{"c:OnDisable"}));
  EXPECT_FALSE(c->gameObject()->ActiveInHierarchy());
  EXPECT_TRUE(c->gameObject()->ActiveSelf());

  c->gameObject()->SetParent(on);
  EXPECT_EQ(log, (L{"c:OnDisable", "c:OnEnable"}));

  // An object that never woke wakes when it is moved under an active parent.
  GameObject* fresh = GameObject::Create("fresh", off);
  fresh->AddComponent<HookLog>(&log, "fresh");
  log.clear();
  // A null parent makes it a root, which has no inactive ancestor left to hold it back. It stays
  // in the scene it was in.
  fresh->SetParent(nullptr);
  EXPECT_EQ(log, (L{"fresh:Awake", "fresh:OnEnable"}));
  EXPECT_EQ(fresh->Parent(), nullptr);
  EXPECT_EQ(fresh->GetScene(), off->GetScene());

  // A cycle is refused.
  on->SetParent(c->gameObject());
  // c is a child of on at this point, so accepting the call would close a loop. The refusal leaves
  // on as a root.
  EXPECT_EQ(on->Parent(), nullptr);
}

TEST_F(GameObjectHooks, ABuildScopeHoldsBackTheHooksUntilItEnds) {
  HookLog* c = nullptr;
  {
    // The inner braces matter: the held-back hooks run when this scope is destroyed, before the
    // log is checked below.
    World::BuildScope build(world);
    GameObject* g = GameObject::Create("g");
    c = g->AddComponent<HookLog>(&log, "unset");
    GameObject::Create("child", g)->AddComponent<HookLog>(&log, "child");
    EXPECT_TRUE(log.empty());
    c->id = "built";  // a field set by the builder before Awake
  }
  // Held-back hooks come out object by object, parent first, and "built" shows that Awake saw the
  // id assigned after AddComponent.
  EXPECT_EQ(log, (L{"built:Awake", "built:OnEnable", "child:Awake", "child:OnEnable"}));
}

TEST_F(GameObjectHooks, ApplicationPauseAndFocusReachActiveComponents) {
  struct Pausable : Behaviour {
    std::vector<std::string> seen;
    void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
  };
  auto* on = GameObject::Create("on")->AddComponent<Pausable>();
  GameObject* offObject = GameObject::Create("off");
  auto* off = offObject->AddComponent<Pausable>();
  offObject->SetActive(false);
  world.SendApplicationPause(true);
  world.SendApplicationFocus(false);
  world.SendApplicationPause(false);
  // The flags have opposite senses: true means paused for the one and focused for the other. The
  // component on the inactive object is told nothing, not even later.
  EXPECT_EQ(on->seen, (std::vector<std::string>{"pause", "blur", "resume"}));
  EXPECT_TRUE(off->seen.empty());
}

using ComponentSearch = EngineFixture;

// root { a { a1 (inactive) { a1x [1] }, a2 [2] }, b [3] }
struct SearchTree {
  GameObject *root, *a, *a1, *a1x, *a2, *b;
  // Needs a current world, which the fixture's scope provides. The ids follow depth-first order,
  // so a full search reads 1, 2, 3, and switching a1 off hides marker 1 alone, since a1x sits
  // beneath it.
  SearchTree() {
    root = GameObject::Create("root");
    a = GameObject::Create("a", root);
    a1 = GameObject::Create("a1", a);
    a1x = GameObject::Create("a1x", a1);
    a2 = GameObject::Create("a2", a);
    b = GameObject::Create("b", root);
    a1x->AddComponent<Marker>(1);
    a2->AddComponent<Marker>(2);
    b->AddComponent<Marker>(3);
    a1->SetActive(false);
  }
};

// Turns pointers into ids, keeping their order, so that a mismatch prints as readable numbers. The
// pointers must not be null.
std::vector<int> Ids(const std::vector<Marker*>& ms) {
  std::vector<int> out;
  for (auto* m : ms) out.push_back(m->id);
  return out;
}

TEST_F(ComponentSearch, InChildrenIsDepthFirstAndSkipsInactiveObjectsUnlessAsked) {
  SearchTree t;
  // The search passes over a1 and everything below it, so the first match is on a2.
  EXPECT_EQ(t.root->GetComponentInChildren<Marker>()->id, 2);
  EXPECT_EQ(t.root->GetComponentInChildren<Marker>(true)->id, 1);
  EXPECT_EQ(Ids(t.root->GetComponentsInChildren<Marker>()), (std::vector<int>{2, 3}));
  EXPECT_EQ(Ids(t.root->GetComponentsInChildren<Marker>(true)), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(t.a1->GetComponentInChildren<Marker>(), nullptr) << "an inactive start finds nothing";
  EXPECT_EQ(t.a1->GetComponentInChildren<Marker>(true)->id, 1);
  t.a2->AddComponent<Marker>(4);
  // Components of one type on the same object come back in the order they were added.
  EXPECT_EQ(Ids(t.a2->GetComponents<Marker>()), (std::vector<int>{2, 4}));
}

TEST_F(ComponentSearch, InParentFindsTheNearestAncestorAndSelfFirst) {
  SearchTree t;
  t.a->AddComponent<Marker>(5);
  // a1x is inactive through a1, yet its own marker is found: the upward search does not skip an
  // inactive start as the downward one does.
  EXPECT_EQ(t.a1x->GetComponentInParent<Marker>()->id, 1);
  EXPECT_EQ(t.a1->GetComponentInParent<Marker>()->id, 5);
  EXPECT_EQ(t.root->GetComponentInParent<Marker>(), nullptr);
}

TEST_F(ComponentSearch, FindTakesChildNamesOrPaths) {
  SearchTree t;
  EXPECT_EQ(t.root->Find("a"), t.a);
  // The path leads through the inactive a1, so lookups by name ignore the active state.
  EXPECT_EQ(t.root->Find("a/a1/a1x"), t.a1x);
  EXPECT_EQ(t.root->Find("a1"), nullptr) << "Find looks at direct children only";
  EXPECT_EQ(t.root->Find("a/missing"), nullptr);
  EXPECT_EQ(t.root->FindDeep("a1x"), t.a1x);
  EXPECT_EQ(t.root->FindDeep("b"), t.b);
}

TEST_F(ComponentSearch, WorldFindObjectOfTypeSeesOnlyActiveObjects) {
  SearchTree t;
  EXPECT_EQ(world.FindObjectOfType<Marker>()->id, 2);
  EXPECT_EQ(Ids(world.FindObjectsOfType<Marker>(true)), (std::vector<int>{1, 2, 3}));
  // The removal is still pending, but world searches already leave the component out. GetComponent
  // on its object differs and returns a doomed component until the frame ends.
  Destroy(t.a2->GetComponent<Marker>());
  EXPECT_EQ(world.FindObjectOfType<Marker>()->id, 3) << "a component being destroyed is not found";
}

}  // namespace
