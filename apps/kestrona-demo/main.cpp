// Drives the engine headless for a few seconds of game time and prints what happened: a scene
// loads, its objects wake and start, a routine waits, timers tick, tweens move things, and an
// object is destroyed with its timers and tweens.
#include "WindowDemo.h"

#include <cstdio>
#include <string>

#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/Timers.h"
#include "engine/Tween.h"
#include "engine/World.h"

using namespace engine;

namespace {

// Prefixes the line with the current world's time and frame, or with zeros when no world is
// current, so it can be called outside a world's scope too.
void Say(const std::string& what) {
  World* w = World::CurrentOrNull();
  double t = w ? w->time().time : 0;
  long long frame = w ? static_cast<long long>(w->time().frameCount) : 0;
  std::printf("[%5.2f s, frame %3lld] %s\n", t, frame, what.c_str());
}

// Says which hooks it gets.
class Narrator : public Behaviour {
 protected:
  void Awake() override { Say(gameObject()->Name() + ": Awake"); }
  void OnEnable() override { Say(gameObject()->Name() + ": OnEnable"); }
  void Start() override { Say(gameObject()->Name() + ": Start"); }
  void OnDisable() override { Say(gameObject()->Name() + ": OnDisable"); }
  void OnDestroy() override { Say(gameObject()->Name() + ": OnDestroy"); }
};

// Runs the demo's routine once it starts.
class StageDirector : public Narrator {
 protected:
  // Calls the base version first, as overriding it would otherwise drop the "Start" line for this
  // object.
  void Start() override {
    Narrator::Start();
    StartRoutine(Story());
  }

 private:
  // A coroutine that gives control back to the engine at each co_await. Its waits add up to about
  // 2.5 seconds (1 waiting, 1 moving, 0.5 punching), which fits into the 4 seconds main advances.
  Routine Story() {
    Say("routine: waiting one second");
    co_await WaitSeconds{1};
    Say("routine: one second later; moving the ball");
    // Found by name among the children when the routine gets here; BuildDemoScene must keep a
    // child called "Ball" under the stage.
    GameObject* ball = gameObject()->Find("Ball");
    Tween move = Tween::LocalMove(ball, {100, 0, 0}, 1).SetEase(Ease::OutQuad).OnComplete([ball] {
      Vec3 p = ball->transform().LocalPosition();
      Say("tween: the ball arrived at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")");
    });
    co_await move.WaitForCompletion();
    Say("routine: punching the ball's scale, then waiting until it is back to rest");
    Tween::PunchScale(ball, {0.5f, 0.5f, 0}, 0.5f, 4, 1);
    // Waits on the object rather than on one tween: another tween still running on the ball would
    // hold the routine here as well. The final scale is read after this, so that it shows the rest
    // value.
    co_await WaitUntil{[ball] { return !Tween::IsTweening(ball); }};
    Say("routine: done, the ball's scale is " + std::to_string(ball->transform().LocalScale().x));
  }
};

// The stage has to stay the first root object, because main picks it as RootObjects()[0]. The ball
// and the blinker are its children so that they can be found from it by name.
void BuildDemoScene(Scene& scene) {
  GameObject* stage = GameObject::Create("Stage", scene);
  stage->AddComponent<StageDirector>();
  GameObject::Create("Ball", stage);
  GameObject* blinker = GameObject::Create("Blinker", stage);
  blinker->AddComponent<Narrator>();
}

}  // namespace

int main(int argc, char** argv) {
  // The windowed demo takes over before the headless driver exists; none of the steps below run in
  // that case.
  if (auto window = ParseWindowDemoArgs(argc, argv)) return RunWindowDemo(*window);
  Driver driver;  // a manual clock stepped at 30 frames a second
  World& world = driver.AddWorld("demo");
  World::Scope scope(world);
  // The name has to be registered before the load below asks for it.
  SceneRegistry::Register("DemoScene", BuildDemoScene);

  Say("loading DemoScene additively (it completes at the start of the next frame)");
  AsyncOperationPtr load = world.LoadSceneAsync("DemoScene");
  // One step lets the load complete. Without it the scene lookup that follows would come too
  // early.
  driver.Step();
  Say(std::string("DemoScene loaded: ") + (load->isDone ? "yes" : "no"));

  GameObject* stage = world.GetSceneByName("DemoScene")->RootObjects()[0];
  GameObject* blinker = stage->Find("Blinker");
  // Tied to the blinker, so the ticks end when the timer below destroys it at 2.5 seconds.
  rx::Interval(0.5, [](int64_t n) {
    Say("timer: blinker tick " + std::to_string(n));
  }).AddTo(blinker);
  rx::Timer(2.5, [blinker] {
    Say("timer: destroying the blinker (its interval goes with it)");
    Destroy(blinker);
  });
  // The tween and callback lambdas refer to this local, so it must outlive the sequence. Two loops
  // of 0.75 + 0.75 seconds take 3 seconds, and the sequence is over within the 4 advanced below.
  float glow = 0;
  Sequence pulse = Sequence::Create();
  pulse.Append(Tween::To([&] { return glow; }, [&](float v) { glow = v; }, 1.0f, 0.75f))
      .AppendCallback([&] { Say("sequence: glow at " + std::to_string(glow)); })
      .Append(Tween::To([&] { return glow; }, [&](float v) { glow = v; }, 0.0f, 0.75f))
      .SetLoops(2)
      .OnComplete([] { Say("sequence: complete"); });

  // All the remaining game time passes inside this call, about 120 steps at 30 frames a second;
  // timers, tweens and the routine set up above run from here.
  driver.Advance(4);
  Say("finished: " + std::to_string(world.time().frameCount) + " frames, " +
      std::to_string(world.ObjectCount()) + " objects left, " +
      std::to_string(world.Tweens().Count()) + " tweens, " +
      std::to_string(world.Timers().Count()) + " timers");
  return 0;
}
