/*
 * Answers the static clock calls from the current world's time state, looked up afresh on each
 * call.
 */
#include "engine/Time.h"

#include "engine/World.h"

namespace engine {
namespace {
TimeState& T() { return World::Current().time(); }
}  // namespace

// Inside a fixed step this and deltaTime() read the fixed clock; the unscaled readings do not
// switch.
double Time::time() { return T().inFixedStep ? T().fixedTime : T().time; }
double Time::unscaledTime() { return T().unscaledTime; }
double Time::deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
double Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
double Time::fixedDeltaTime() { return T().fixedDeltaTime; }
double Time::timeScale() { return T().timeScale; }
void Time::SetTimeScale(double scale) { T().timeScale = scale < 0 ? 0 : scale; }
double Time::realtimeSinceStartup() { return World::Current().RealtimeSinceStartup(); }
int64_t Time::frameCount() { return T().frameCount; }

}  // namespace engine
