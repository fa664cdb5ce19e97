/*
 * Loads content by address or by label in a coroutine that the current world runs. Start only
 * launches it; the outcome arrives later through deliver or onFailed.
 */
#include "frame/ResourceLoader.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "frame/ContentSource.h"

namespace {

// The parameters are taken by value because the coroutine outlives the call to Start; references
// could dangle once it suspends.
engine::Routine LoadRoutine(std::string address, bool label,
                            std::function<bool(const platform::ContentOperation&)> deliver,
                            std::function<void()> onFailed) {
  auto service = ContentSource::Service();
  platform::ContentOperationPtr op =
      label ? service->LoadAssets(address) : service->LoadAsset(address);
  engine::WaitUntil loaded{[op] { return op->IsDone(); }};
  co_await loaded;
  // A false from deliver counts as a failed load too, so onFailed covers both cases.
  bool delivered = op->Status() == platform::ContentStatus::Succeeded && deliver(*op);
  if (!delivered && onFailed) onFailed();
  engine::Log::Info(label ? std::string("LoadAsync OnComplete")
                          : "LoadAsync OnComplete path:" + address);
}

}  // namespace

void ResourceLoader::Start(std::string address, bool label,
                           std::function<bool(const platform::ContentOperation&)> deliver,
                           std::function<void()> onFailed) {
  engine::World::Current().StartRoutine(
      LoadRoutine(std::move(address), label, std::move(deliver), std::move(onFailed)));
}
