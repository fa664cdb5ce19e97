/*
 * Checks that callbacks wrapped by common::IfAlive reach their component while its object lives
 * and do nothing afterwards. Member functions, a const member with a result and a lambda taking
 * the owner are each stored in a std::function, called, and called again after the object is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "frame/util/IfAlive.h"
#include "tests/frame/FrameTestWorld.h"

namespace {

class Owner : public engine::Behaviour {
 public:
  std::string last;
  int ticks = 0;
  void Take(const std::string& text) { last = text; }
  void Tick() { ++ticks; }
  float Fraction() const { return 0.5f; }
};

using IfAliveTest = FrameTestWorld;

}  // namespace

TEST_F(IfAliveTest, RunsWhileItsObjectLivesAndIsSkippedOnceItIsDestroyed) {
  auto* go = engine::GameObject::Create("owner");
  auto* owner = go->AddComponent<Owner>();
  std::function<void(const std::string&)> member = common::IfAlive(owner, &Owner::Take);
  // A callback that takes fewer arguments than the caller passes gets none.
  std::function<void(int64_t)> tick = common::IfAlive(owner, &Owner::Tick);
  std::function<float()> fraction = common::IfAlive(owner, &Owner::Fraction);
  std::function<void(int)> lambda =
      common::IfAlive(owner, [](Owner& self, int n) { self.ticks += n; });

  member("reply");
  tick(7);
  lambda(10);
  EXPECT_EQ(owner->last, "reply");
  // Tick ignores the 7 and adds one, the lambda adds its 10.
  EXPECT_EQ(owner->ticks, 11);
  EXPECT_FLOAT_EQ(fraction(), 0.5f);

  engine::Destroy(go);
  // Destroy takes effect at the end of the frame, so a step has to run first. From here on owner
  // must not be read; the wrappers alone may be called.
  Step();
  member("late");
  tick(1);
  lambda(1);
  EXPECT_FLOAT_EQ(fraction(), 0.0f);  // the default of what it returns
}
