/*
 * Follows the master data from the shipped asset through a server reply to the stored copy and
 * back in at the next start. NewRun stands for a restart: it puts the asset's values back into
 * memory but leaves the files alone. The first SetMasterData after it therefore shows whether the
 * stored copy, the reply or the asset wins. Version numbers tell the sources apart, 0 for the
 * asset and 5 for the stored reply.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "ZBKMasterFixture.h"

namespace zorbek {
namespace {

using testing::ZBKMasterWorld;

constexpr const char* kReply =
    R"({"zorbek_master":{"version":5,"not_modified":false,"theme_data":[{"id":1,"genre_id":2,)"
    R"("description":{"ja":"夢","en":"Dreams"}}],"genre_data":[{"id":1,"title":{"ja":"おまかせ",)"
    R"("en":"Any"}},{"id":2,"title":{"ja":"夜","en":"Night"}}]}})";
// The value inside zorbek_master, without the wrapper. The stored file is compared with it byte
// for byte, so it has to match the inner text of kReply exactly.
constexpr const char* kStoredObject =
    R"({"version":5,"not_modified":false,"theme_data":[{"id":1,"genre_id":2,)"
    R"("description":{"ja":"夢","en":"Dreams"}}],"genre_data":[{"id":1,"title":{"ja":"おまかせ",)"
    R"("en":"Any"}},{"id":2,"title":{"ja":"夜","en":"Night"}}]})";

struct ZBKMaster2Runs : ZBKMasterWorld {};

TEST_F(ZBKMaster2Runs, TheShippedAssetPlaysEveryModeOffline) {
  const ZBKMasterData* d = master->MasterData();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->number_of_holes_table, (std::vector<int32_t>{4, 6, 8, 10, 12, 16}));
  EXPECT_EQ(d->default_number_of_holes, 6);
  EXPECT_EQ(d->number_of_losses_table, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(d->default_number_of_losses, 1);
  EXPECT_EQ(d->random_genre_id, 1);
  EXPECT_EQ(d->default_genre_id, 1);
  EXPECT_EQ(d->prob_of_effect_if_fake, 50);
  EXPECT_EQ(master->Version(), 0);
  for (int32_t n : d->number_of_holes_table) {
    const ZBKHoleLayoutData* layout = master->GetHoleLayoutData(n);
    ASSERT_TRUE(layout) << n;
    // The set removes repeats, so its size shows that the layout names n different holes, and its
    // first and last entries are the lowest and highest id.
    std::set<int32_t> ids(layout->use_hole_ids.begin(), layout->use_hole_ids.end());
    EXPECT_EQ(ids.size(), static_cast<size_t>(n));
    EXPECT_GE(*ids.begin(), 1);
    EXPECT_LE(*ids.rbegin(), 16);
    // Both rings of eight are used.
    EXPECT_TRUE(*ids.begin() <= 8 && *ids.rbegin() > 8) << n;
  }
  EXPECT_EQ(master->GetHoleLayoutData(5), nullptr);
  auto genres = master->GetGenreDataAllExcludeRandomGenre();
  ASSERT_GE(genres.size(), 1u);
  // The largest table entry is 16 holes, and a select game needs a different theme for each, so a
  // genre with fewer than 16 could not serve every size on offer.
  for (const auto& g : genres) EXPECT_GE(master->GetThemeDataWithGenreID(g.id).size(), 16u);
}

TEST_F(ZBKMaster2Runs, AChangedMasterIsStoredAsItsObjectAndItsVersionSentNextRun) {
  master->SetMasterData("");  // first run: nothing stored
  EXPECT_EQ(master->Version(), 0);
  EXPECT_TRUE(Logged("マスターがストレージに存在しない"));
  // A changed reply takes effect at once and is also written to storage, which the next run relies
  // on.
  master->SetMasterData(kReply);
  EXPECT_EQ(StoredFile(), kStoredObject);
  EXPECT_EQ(master->Version(), 5);
  EXPECT_EQ(master->GetThemeData(1)->description.ja, "夢");

  // Version 0 after the restart proves that memory was reset, so the 5 that follows can only come
  // from the file.
  NewRun();
  EXPECT_EQ(master->Version(), 0);
  master->SetMasterData("");
  EXPECT_EQ(master->Version(), 5) << "the stored copy is read at start";
  // None of these brings usable new data: not modified, empty, cut off, a foreign key, and a
  // version 9 without any lists. In each case the stored version 5 stays in force, and the file
  // must not be overwritten.
  for (const char* reply : {R"({"zorbek_master":{"version":5,"not_modified":true}})", "", "{",
                            R"({"other":1})", R"({"zorbek_master":{"version":9}})"}) {
    NewRun();
    master->SetMasterData(reply);
    EXPECT_EQ(master->Version(), 5) << reply;
    EXPECT_EQ(master->GetGenreDataAll().size(), 2u) << reply;
    EXPECT_EQ(StoredFile(), kStoredObject) << reply;
  }
}

TEST_F(ZBKMaster2Runs, ATornStoredFileLeavesTheAssetsMaster) {
  // An output stream does not create missing folders, so the folder has to exist before the
  // damaged files are written.
  std::filesystem::create_directories(filesDir + "/Data");
  for (const char* torn : {R"({"version":5,"theme_da)", "[1,2]", "\"text\""}) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // master reads it. Each pass replaces the previous text.
    std::ofstream(filesDir + "/Data/zbk_master_data.json") << torn;
    NewRun();
    master->SetMasterData(R"({"zorbek_master":{"version":0,"not_modified":true}})");
    EXPECT_EQ(master->Version(), 0) << torn;
    // Five or more genres can only be the asset's, as kReply has just two.
    EXPECT_GE(master->GetGenreDataAll().size(), 5u) << torn;
  }
}

TEST_F(ZBKMaster2Runs, LookupsOfMissingIdsGiveNoneAndNoGenre) {
  EXPECT_EQ(master->GetThemeData(9999), nullptr);
  EXPECT_EQ(master->GetThemeDesctiption(9999), "");
  EXPECT_EQ(master->MasterData()->GetGenreTitle(9999), "No Genre");
  EXPECT_TRUE(master->GetThemeDataWithGenreID(9999).empty());
  // A master without any data answers like one that lacks the id, but it also logs that the master
  // was not found.
  ZBKMaster empty;
  EXPECT_EQ(empty.GetGenreData(1), nullptr);
  EXPECT_TRUE(Logged("zorbek master not found"));
}

}  // namespace
}  // namespace zorbek
