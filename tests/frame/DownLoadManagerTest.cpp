/*
 * Checks that a failed content load is written to the log and handed to the manager's error
 * callback for as long as the manager lives. Most of it runs through the fake service; the last
 * test calls the handler directly.
 */
#include "ContentTestWorld.h"
#include "frame/DownLoadManager.h"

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
  // Cleared so that the same failing load, repeated without a manager, must leave the log empty
  // and the callback count at 1.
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
