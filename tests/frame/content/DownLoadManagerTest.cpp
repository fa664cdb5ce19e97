/*
 * Checks that failures in the content service reach the download manager, which logs them and
 * forwards them to an error callback. The manager hooks the service when it starts, so a test
 * steps the world once after adding it and before causing a failure. The hook moves along when
 * another service is installed and ends when the manager is destroyed.
 */
#include "frame/ContentTestWorld.h"
#include "frame/content/DownLoadManager.h"

using common::DownLoadManager;

using DownLoadManagerTest = ContentTestWorld;

TEST_F(DownLoadManagerTest, LogsContentFailuresAndPassesThemToOnError) {
  auto* manager = AddManager<DownLoadManager>("DownLoadManager");
  std::vector<std::string> failed;
  manager->SetOnError([&](const platform::ContentOperation& op) { failed.push_back(op.Key()); });
  Step();  // the hook is added when the manager starts
  auto op = content->LoadAssets("NoSuchPrefabs");
  Step();
  EXPECT_TRUE(op->IsDone());
  EXPECT_TRUE(Logged("DownLoad Exception e:unknown content label NoSuchPrefabs"));
  EXPECT_EQ(failed, std::vector<std::string>{"NoSuchPrefabs"});

  engine::Destroy(manager->gameObject());
  Step();
  // The first failure's line is dropped here, so an empty log afterwards proves that nobody heard
  // the second one.
  log.clear();
  content->LoadAssets("NoSuchPrefabs");
  Step();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(failed.size(), 1u);
}

TEST_F(DownLoadManagerTest, AnEmptyExceptionTextLeavesNothingAfterTheColon) {
  auto* manager = AddManager<DownLoadManager>("DownLoadManager");
  platform::ContentOperation op(platform::ContentOperation::Kind::Download, "BQDownLoad");
  manager->Handler(op, "");
  EXPECT_TRUE(Logged("DownLoad Exception e:"));
}

TEST_F(DownLoadManagerTest, FollowsTheServiceInstalledAfterItStarted) {
  AddManager<DownLoadManager>("DownLoadManager");
  Step();
  // Start-up may switch to the content server once the resident managers are running.
  auto remote = std::make_shared<platform::FakeContentService>(world.Io());
  platform::ContentServices::Of(world).SetService(remote);
  // Both services fail the same unknown key, so the count tells the cases apart: two lines would
  // mean the old hook was still attached, none that the new service was missed.
  remote->GetDownloadSize("BQDownLoad");
  content->GetDownloadSize("BQDownLoad");  // the old service is no longer heard
  Step();
  EXPECT_EQ(
      std::count(log.begin(), log.end(), "DownLoad Exception e:unknown content key BQDownLoad"), 1);
}
