/*
 * Runs real downloads over loopback HTTP and checks what the download layer reports about them.
 * StartServer brings up the server, points ContentSource at its URL and adds the download manager;
 * a test then asks that manager for a loader, and Run steps the world until the loader completes.
 * Results are read from the loader, from the captured log and from the cache folder under
 * filesDir. The first test uses no server and looks at the service that ContentSource supplies by
 * itself.
 */
#include "frame/ContentTestWorld.h"
#include "devtools/server/GameServer.h"
#include "frame/content/AssetManager.h"
#include "frame/content/ContentSource.h"
#include "frame/content/DownLoadManager.h"
#include "frame/content/Resources.h"
#include "platform/content/ContentService.h"

using common::DownLoader;

namespace {

// The local game server serves the packaged content on loopback; the player downloads it into
// its files directory as it would from the content server.
struct ContentSourceTest : ContentTestWorld {
  // Null until StartServer runs. The first test never calls it, which is why the destructor checks
  // the pointer before stopping the server.
  std::unique_ptr<devserver::GameServer> server;
  common::DownLoadManager* downLoads = nullptr;

  // The order matters: the content URL is asked for after Start has succeeded, and the manager is
  // added after the URL is set, so that its first step hooks the service that the downloads will
  // use.
  void StartServer(std::size_t bytesPerSecond) {
    devserver::ServerSettings settings;
    settings.contentFolder = ContentSource::PackageDir();
    settings.contentBytesPerSecond = bytesPerSecond;
    server = std::make_unique<devserver::GameServer>(settings);
    ASSERT_NE(server->Start(), 0) << server->LastError();
    ContentSource::UseContentUrl(server->ContentUrl());
    world.SetIoSlice(0.005);  // real replies need real time
    downLoads = AddManager<common::DownLoadManager>("DownLoadManager");
    Step();  // the manager hooks the service's failures when it starts
  }
  ~ContentSourceTest() override {
    if (server) server->Stop();
  }
  // Adds up the catalog sizes of everything the key depends on, which is the size a loader should
  // report while none of it is cached. It needs the real ContentService, so call it after
  // StartServer.
  int64_t CatalogBytes(const std::string& key) {
    auto service = std::dynamic_pointer_cast<platform::ContentService>(ContentSource::Service());
    int64_t total = 0;
    auto deps = service->Catalog()->KeyDependencies(key);
    for (const auto* e : *deps) total += e->size;
    return total;
  }
  // Runs a download to its end; the progress values seen each frame.
  std::vector<float> Run(const std::shared_ptr<DownLoader>& d, bool& done) {
    // One sample is taken per check, before the flag is returned, so the last value belongs to the
    // frame on which the loader completed. Run also returns when the step limit is used up, so
    // callers must assert done themselves.
    std::vector<float> seen;
    d->Completed().Connect([&done](DownLoader&) { done = true; }).Release();
    StepUntil(
        [&] {
          seen.push_back(d->PercentComplete());
          return done;
        },
        6000);
    return seen;
  }
};

}  // namespace

TEST_F(ContentSourceTest, WithoutAContentUrlEverythingComesFromThePackage) {
  // With no service installed, ContentSource::Service() has to supply one itself. The cast shows
  // its kind, and its two directories show where content is read from and where it would be
  // cached.
  platform::ContentServices::Of(world).SetService(nullptr);
  auto service = std::dynamic_pointer_cast<platform::ContentService>(ContentSource::Service());
  ASSERT_TRUE(service);
  EXPECT_FALSE(service->Remote());
  EXPECT_EQ(service->Settings().packageDir, Resources::Root() + "/content");
  EXPECT_EQ(service->Settings().cacheDir, filesDir + "/ContentCache");
}

TEST_F(ContentSourceTest, ProgressRisesDuringASlowDownloadFromTheLoopbackServer) {
  // The limit of 65536 bytes per second stretches the transfer over many frames. Without it the
  // download could end before three samples strictly between 0 and 1 had been seen.
  StartServer(64 * 1024);
  auto d = downLoads->DownLoad("BQDownLoad", false);
  bool done = false;
  auto seen = Run(d, done);
  ASSERT_TRUE(done);
  ASSERT_TRUE(d->Succeeded());
  EXPECT_EQ(d->DownLoadSize(), static_cast<float>(CatalogBytes("BQDownLoad")));
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_GE(std::count_if(seen.begin(), seen.end(), [](float p) { return p > 0 && p < 1; }), 3);
  // The loader was started without auto-release, so its operation still exists and reads 1 here.
  // ReleaseHandle has to come after this check.
  EXPECT_EQ(d->PercentComplete(), 1.0f);
  d->ReleaseHandle();
  EXPECT_TRUE(std::filesystem::exists(filesDir + "/ContentCache/sounds/BQ/quiz_input.wav"));

  // Everything is on the device now.
  auto again = downLoads->DownLoad("BQDownLoad", false);
  bool doneAgain = false;
  Run(again, doneAgain);
  EXPECT_TRUE(again->Succeeded());
  EXPECT_EQ(again->DownLoadSize(), 0);
  EXPECT_TRUE(Logged("<color=lime>[DownLoader][BQDownLoad] DL済</color>"));
}

TEST_F(ContentSourceTest, AFailedDownloadReportsFailedAndTheLabelLoadsFetchTheRest) {
  StartServer(0);
  // Just one request for this file gets HTTP 500. The fault is then spent, and the label load
  // further down relies on that to fetch the same file successfully.
  server->Faults().FailNext("/content/templates/BQ/BQGameMainView.json", 1, 500);
  auto d = downLoads->DownLoad("BQDownLoad", false);
  bool done = false;
  Run(d, done);
  ASSERT_TRUE(done);
  EXPECT_TRUE(d->Failed());
  EXPECT_TRUE(
      Logged("<color=lime>[DownLoader][BQDownLoad][DownloadDependenciesAsync]</color>:Failed"));
  EXPECT_TRUE(Logged("DownLoad Exception e:GET " + server->ContentUrl() +
                     "/templates/BQ/BQGameMainView.json failed: HTTP 500"));
  d->ReleaseHandle();

  auto* assets = AddManager<common::AssetManager>("AssetManager");
  bool loaded = false;
  assets->LoadAssetByLabel<Template>("BQPrefabs", [&] { loaded = true; });
  ASSERT_TRUE(StepUntil([&] { return loaded; }, 6000));
  ASSERT_TRUE(assets->GetAssetByName("BQGameMainView"));
}

TEST_F(ContentSourceTest, AnUnknownKeyFailsItsSizeQuery) {
  StartServer(0);
  auto d = downLoads->DownLoad("NoSuchDownLoad", false);
  bool done = false;
  Run(d, done);
  ASSERT_TRUE(done);
  EXPECT_TRUE(d->Failed());
  // The run ends at the size query, so no size was ever stored. Completed still fires, which is
  // what lets Run finish.
  EXPECT_EQ(d->DownLoadSize(), 0);
  EXPECT_TRUE(Logged("<color=yellow>[DownLoader][NoSuchDownLoad][GetDownloadSize] Failed</color>"));
  EXPECT_TRUE(Logged("DownLoad Exception e:unknown content key NoSuchDownLoad"));
}
