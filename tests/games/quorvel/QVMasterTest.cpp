// The voting master across runs: the packaged questions, the server's reply stored exactly,
// "not_modified" reading the stored copy, and damaged files never replacing a good master.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/GameObject.h"
#include "engine/Json.h"
#include "frame/ContentTestWorld.h"
#include "games/quorvel/master/QVMasterDataManager.h"
#include "platform/content/AtomicFile.h"

namespace quorvel::testing {
namespace {

using common::QVMasterDataManager;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

const char* kServerMaster =
    R"({"quorvel_master":{"version":77,"not_modified":false,"question_data":[)"
    R"({"id":1,"text":{"ja":"一番の早起きは？","en":"Who gets up first?"}},)"
    R"({"id":40,"text":{"ja":"一番の聞き上手は？","en":"Who listens best?"}}]}})";

class QVMasterTest : public ContentTestWorld {
 protected:
  std::string MasterFile() const { return filesDir + "/Data/qv_master_data.json"; }
  // One run of the game: a fresh manager, as a new scene makes it.
  QVMasterDataManager* NewRun() {
    if (manager) engine::Destroy(manager->gameObject());
    Step();
    manager =
        engine::GameObject::Create("QVMasterDataManager")->AddComponent<QVMasterDataManager>();
    return manager;
  }
  QVMasterDataManager* manager = nullptr;
};

TEST_F(QVMasterTest, TheFirstRunUsesThePackagedQuestions) {
  auto* m = NewRun();
  m->SetMasterData("");
  EXPECT_TRUE(Logged("マスターがストレージに存在しない"));
  EXPECT_EQ(m->Version(), 0);
  EXPECT_FALSE(m->GetQuestionText(1).empty());
  EXPECT_EQ(m->GetQuestionText(999), "");
  EXPECT_TRUE(Logged("data is null"));
}

TEST_F(QVMasterTest, AModifiedReplyIsStoredExactlyAndANotModifiedOneReadsTheFile) {
  auto* first = NewRun();
  first->SetMasterData("");
  first->SetMasterData(kServerMaster);
  EXPECT_EQ(first->Version(), 77);
  auto expected = engine::json::Parse(kServerMaster);
  ASSERT_TRUE(expected);
  EXPECT_EQ(ReadAll(MasterFile()), engine::json::Dump((*expected)["quorvel_master"]));
  EXPECT_TRUE(Logged("マスター更新"));

  // The next run starts from the stored copy and asks with its version.
  auto* second = NewRun();
  EXPECT_EQ(second->Version(), 0) << "before loading, the packaged master";
  second->SetMasterData("");
  EXPECT_EQ(second->Version(), 77) << "the version the next request sends";
  second->SetMasterData(R"({"quorvel_master":{"version":77,"not_modified":true}})");
  EXPECT_TRUE(Logged("ストレージからマスターロード"));
  EXPECT_EQ(second->Version(), 77);
  EXPECT_FALSE(second->GetQuestionText(40).empty());
}

TEST_F(QVMasterTest, AReplyWithoutTheFlagCountsAsNewAndOneWithoutMasterReloads) {
  auto* m = NewRun();
  m->SetMasterData(R"({"quorvel_master":{"version":5,"question_data":[]}})");
  EXPECT_EQ(m->Version(), 5);
  m->SetMasterData("not json at all");
  EXPECT_EQ(m->Version(), 5) << "the stored copy is read back";
}

TEST_F(QVMasterTest, ADamagedStoredFileKeepsThePackagedMaster) {
  for (const char* damaged : {R"({"version": 9, "quest)", "[1,2,3]", R"({"version":"x"})"}) {
    ASSERT_TRUE(platform::AtomicFile::Write(MasterFile(), damaged));
    auto* m = NewRun();
    m->SetMasterData("");
    EXPECT_EQ(m->Version(), 0) << damaged;
    EXPECT_FALSE(m->GetQuestionText(1).empty()) << damaged;
  }
}

TEST_F(QVMasterTest, AServerMasterWithoutQuestionsNeverReplacesTheStoredOne) {
  auto* m = NewRun();
  m->SetMasterData(kServerMaster);
  std::string stored = ReadAll(MasterFile());
  m->SetMasterData(R"({"quorvel_master":{"version":78,"not_modified":false}})");
  EXPECT_EQ(ReadAll(MasterFile()), stored);
  EXPECT_EQ(m->Version(), 77);
  // Only the one file is there: writes go through a temporary file renamed over it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(filesDir + "/Data"),
                          std::filesystem::directory_iterator()),
            1);
}

}  // namespace
}  // namespace quorvel::testing
