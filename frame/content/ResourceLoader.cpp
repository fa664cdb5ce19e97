/*
 * Runs each load as a routine of the current world, so it does not depend on the object that
 * asked. A job carries the address and callbacks; its routine waits for the operation and lets
 * `deliver` decode the result.
 */
#include "frame/content/ResourceLoader.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "frame/content/ContentSource.h"

namespace {

// A member coroutine: clang 14 cannot build free coroutines with -fsanitize=function (the fuzz
// build). The routine holds its job alive.
struct LoadJob {
  std::string address;
  bool label = false;
  std::function<bool(const platform::ContentOperation&)> deliver;
  std::function<void()> onFailed;

  engine::Routine Run(std::shared_ptr<LoadJob> keep) {
    auto service = ContentSource::Service();
    platform::ContentOperationPtr op =
        label ? service->LoadAssets(address) : service->LoadAsset(address);
    engine::WaitUntil loaded{[op] { return op->IsDone(); }};
    co_await loaded;
    // `deliver` runs only on success. For a single asset it returns false when nothing decodes as
    // the wanted type, which leads to onFailed; for a label it returns true even with an empty
    // list.
    bool delivered = op->Status() == platform::ContentStatus::Succeeded && deliver(*op);
    if (!delivered && onFailed) onFailed();
    engine::Log::Info(label ? std::string("LoadAsync OnComplete")
                            : "LoadAsync OnComplete path:" + address);
  }
};

}  // namespace

void ResourceLoader::Start(std::string address, bool label,
                           std::function<bool(const platform::ContentOperation&)> deliver,
                           std::function<void()> onFailed) {
  auto job = std::make_shared<LoadJob>(
      LoadJob{std::move(address), label, std::move(deliver), std::move(onFailed)});
  // The job passes itself in because Run reads its members after the wait, when this function has
  // long returned.
  engine::World::Current().StartRoutine(job->Run(job));
}
