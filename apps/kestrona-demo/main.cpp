// Drives the engine headless for a few seconds of game time and prints what happened.
// "--window" shows the demo screen in a window instead; "--screenshot FILE" also saves it.
#include <cstdio>

#include "WindowDemo.h"
#include "engine/GameObject.h"
#include "engine/World.h"

int main(int argc, char** argv) {
  if (auto window = ParseWindowDemoArgs(argc, argv)) return RunWindowDemo(*window);
  engine::ManualClock clock;
  engine::World world(clock, "demo");
  engine::World::Scope scope(world);
  for (int i = 0; i < 90; ++i) {
    clock.Advance(1.0 / 30);
    world.Frame();
  }
  std::printf("demo: ran %lld frames, %.2f s of game time\n", static_cast<long long>(world.time().frameCount),
              world.time().time);
  return 0;
}
