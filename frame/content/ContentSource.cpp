/*
 * Chooses and installs the content service of the current world. The service sits in a slot of
 * that world, so each world has its own, and the first call to Service fills an empty slot with
 * one that reads the package folder.
 */
#include "frame/content/ContentSource.h"

#include "engine/World.h"
#include "frame/content/Resources.h"
#include "platform/content/ContentService.h"
#include "platform/content/ContentServices.h"
#include "platform/device/DeviceServices.h"
#include "platform/net/BeastHttpClient.h"

std::string ContentSource::PackageDir() { return Resources::Root() + "/content"; }

std::string ContentSource::CacheDir() {
  return platform::DeviceServices::Current().Settings().FilesDirectory() + "/" +
         platform::ContentServices::kCacheFolder;
}

std::shared_ptr<platform::IContentService> ContentSource::Service() {
  auto& slot = platform::ContentServices::Of(engine::World::Current());
  if (!slot.Service()) UseContentUrl("");
  return slot.Service();
}

void ContentSource::UseContentUrl(const std::string& contentUrl) {
  engine::World& world = engine::World::Current();
  std::shared_ptr<platform::HttpClient> http;
  // With an empty URL the service gets no HTTP client.
  if (!contentUrl.empty()) http = std::make_shared<platform::BeastHttpClient>(world.Io());
  // This replaces the slot's service; code that already holds the earlier one keeps it alive
  // through its shared pointer, while later Service calls return the new one.
  platform::ContentServices::Of(world).SetService(std::make_shared<platform::ContentService>(
      world.Io(), platform::ContentServiceSettings{PackageDir(), contentUrl, CacheDir()},
      std::move(http)));
}
