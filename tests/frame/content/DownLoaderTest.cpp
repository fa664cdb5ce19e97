/*
 * Drives single downloads through a scripted content service, from the size query over the
 * transfer to the release, and checks status, progress, log and the service calls made. A size of
 * 0 ends the run after the query, while a positive size starts a transfer that a test can hold,
 * feed with bytes and finish by hand. The loader's operation stays readable until ReleaseHandle,
 * unless auto-release was requested.
 */
#include "frame/ContentTestWorld.h"
#include "frame/content/DownLoadManager.h"
#include "frame/content/DownLoader.h"

using common::DownLoader;
using common::DownLoadManager;
using Status = common::DownLoader::DownLoadStatus;

namespace {

struct DownLoaderTest : ContentTestWorld {
  DownLoadManager* manager = AddManager<DownLoadManager>("DownLoadManager");
  // Shared by all loaders made through Start, so a test with two loaders waits for 2.
  int completed = 0;
  std::shared_ptr<DownLoader> Start(const std::string& key) {
    auto d = manager->DownLoad(key, false);
    d->Completed().Connect([this](DownLoader&) { ++completed; }).Release();
    return d;
  }
};

}  // namespace

TEST_F(DownLoaderTest, ContentAlreadyOnTheDeviceSucceedsWithoutADownload) {
  content->SetDownloadSize("BQDownLoad", 0);
  auto d = Start("BQDownLoad");
  std::vector<float> progress;
  ASSERT_TRUE(StepUntil([&] {
    progress.push_back(d->PercentComplete());
    return completed > 0;
  }));
  EXPECT_EQ(d->Status(), Status::Succeeded);
  EXPECT_EQ(d->DownLoadSize(), 0);
  // Progress is read from the download operation, and none exists here. It stays 0 although the
  // loader succeeded, so a progress of 1 can't serve as the sign that a loader has finished.
  EXPECT_TRUE(std::all_of(progress.begin(), progress.end(), [](float p) { return p == 0; }));
  EXPECT_TRUE(
      Logged("<color=lime>[DownLoader][BQDownLoad][GetDownloadSize] Succeeded</color>:0 KB"));
  EXPECT_TRUE(Logged("<color=lime>[DownLoader][BQDownLoad] DL済</color>"));
  // The loader releases its size query by itself. The absence of a "download:" entry shows that no
  // transfer was requested.
  EXPECT_EQ(content->Calls(), (std::vector<std::string>{"size:BQDownLoad", "release:BQDownLoad"}));
  d->ReleaseHandle();  // no download was started: nothing to release
  EXPECT_EQ(content->Calls().size(), 2u);
  // The extra steps would reveal a second Completed call.
  Step(5);
  EXPECT_EQ(completed, 1);
}

TEST_F(DownLoaderTest, ProgressFollowsTheDownloadUntilTheHandleIsReleased) {
  content->SetDownloadSize("BQDownLoad", 4000);
  content->HoldDownloads(true);
  auto d = Start("BQDownLoad");
  ASSERT_TRUE(StepUntil([&] { return content->HeldDownload() != nullptr; }));
  EXPECT_EQ(d->DownLoadSize(), 4000);
  // The status leaves None only when the whole run has ended, not when the size is known.
  EXPECT_EQ(d->Status(), Status::None);
  // Bytes accumulate against the size of 4000: 1000 / 4000 gives 0.25, and 2000 more give 3000 /
  // 4000 = 0.75.
  content->HeldDownload()->AddDownloadedBytes(1000);
  EXPECT_FLOAT_EQ(d->PercentComplete(), 0.25f);
  content->HeldDownload()->AddDownloadedBytes(2000);
  EXPECT_FLOAT_EQ(d->PercentComplete(), 0.75f);
  Step(3);
  EXPECT_EQ(completed, 0);
  content->FinishHeldDownload(true);
  Step();
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(d->Succeeded());
  EXPECT_EQ(d->PercentComplete(), 1.0f);  // the operation stays valid until released
  EXPECT_TRUE(
      Logged("<color=lime>[DownLoader][BQDownLoad][DownloadDependenciesAsync]</color>:Succeeded"));
  d->ReleaseHandle();
  EXPECT_EQ(d->PercentComplete(), 0.0f);
  EXPECT_EQ(content->Calls().back(), "release:BQDownLoad");
  d->ReleaseHandle();
  // One release belongs to the size query and one to the download. The second ReleaseHandle adds
  // none, so calling it twice is harmless.
  EXPECT_EQ(std::count(content->Calls().begin(), content->Calls().end(), "release:BQDownLoad"), 2);
}

TEST_F(DownLoaderTest, FailedSizeQueryAndFailedDownloadReportFailed) {
  content->SetDownloadSize("DQDownLoad", 10);
  content->FailDownload("DQDownLoad");
  // No size was set for this key, so it fails at the query. The other key has a size of 10, passes
  // the query and fails in the transfer, so both failure paths run side by side.
  auto sizeFails = Start("NoDownLoad");
  auto downloadFails = Start("DQDownLoad");
  ASSERT_TRUE(StepUntil([&] { return completed == 2; }));
  EXPECT_EQ(sizeFails->Status(), Status::Failed);
  EXPECT_TRUE(sizeFails->Failed());
  EXPECT_TRUE(Logged("<color=yellow>[DownLoader][NoDownLoad][GetDownloadSize] Failed</color>"));
  EXPECT_EQ(downloadFails->Status(), Status::Failed);
  EXPECT_TRUE(
      Logged("<color=lime>[DownLoader][DQDownLoad][DownloadDependenciesAsync]</color>:Failed"));
  EXPECT_EQ(std::count(content->Calls().begin(), content->Calls().end(), "download:NoDownLoad"), 0);
}

TEST_F(DownLoaderTest, CompletedAddedAfterDownLoadReturnsIsAlwaysCalled) {
  // Even a failure that the service knows at once arrives after DownLoad has returned.
  content->FailSizeQuery("BQDownLoad");
  auto d = manager->DownLoad("BQDownLoad", false);
  EXPECT_EQ(d->Status(), Status::None);
  bool called = false;
  // The address comparison makes sure that the callback receives this very loader and not a copy.
  d->Completed().Connect([&](DownLoader& self) { called = &self == d.get(); }).Release();
  Step(2);
  EXPECT_TRUE(called);
}

TEST_F(DownLoaderTest, AutoReleasedHandleReadsZeroProgressAfterTheEnd) {
  content->SetDownloadSize("BQDownLoad", 10);
  auto d = manager->DownLoad("BQDownLoad", true);
  bool done = false;
  d->Completed().Connect([&](DownLoader&) { done = true; }).Release();
  ASSERT_TRUE(StepUntil([&] { return done; }));
  // The status is kept in the loader and outlives the operation. Progress comes from the
  // operation, which is already released, and so falls back to 0.
  EXPECT_TRUE(d->Succeeded());
  EXPECT_EQ(d->PercentComplete(), 0.0f);
}
