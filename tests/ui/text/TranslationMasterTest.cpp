/*
 * Checks how a master joins its tables into one list and answers lookups from it, first with
 * in-memory tables and then with the packaged ones. The joined list is kept between lookups, so a
 * later change to a table shows up only when a new join is forced. Keys, members or files that are
 * missing or malformed lead to fixed texts or an empty list, not to a failure. Only Load returns
 * null, when the master file itself is absent.
 */
#include "TextFixture.h"
#include "frame/content/Resources.h"
#include "ui/text/TranslationMaster.h"

using common::TranslationMaster;

using TranslationMasterTest = TextWorld;

TEST_F(TranslationMasterTest, FirstFileInLookupOrderWinsForADuplicateKey) {
  auto master = Master({Table("a", R"({"data":[{"key":"k","ja":"あ","en":"first"}]})"),
                        Table("b", R"({"data":[{"key":"k","ja":"い","en":"second"},
                                                {"key":"only_b","ja":"う","en":"b"}]})")});
  EXPECT_EQ(master->GetTranslation("k", SystemLanguage::English), "first");
  EXPECT_EQ(master->GetTranslation("k", SystemLanguage::Japanese), "あ");
  EXPECT_EQ(master->GetTranslation("only_b", SystemLanguage::English), "b");
  // One entry from the first table plus two from the second: the joined list keeps the duplicate,
  // and the lookup settles which one wins.
  EXPECT_EQ(master->GetTranslationMasterData(false).data.size(), 3u);
  EXPECT_TRUE(Logged("<color=lime>TranslationMaster Initialize Complete</color>"));
}

TEST_F(TranslationMasterTest, MissingKeysEmptyMembersAndBrokenFilesGiveTheirFixedTexts) {
  // The broken table comes first, so finding "k" and "n" also shows that a parse failure does not
  // stop the tables after it.
  auto master = Master({Table("broken", "{ not json"),
                        Table("odd", R"({"data":[{"key":"n","ja":5},{"key":"k","ja":""}]})")});
  EXPECT_EQ(master->GetTranslation("absent", SystemLanguage::English), "key not found");
  // The key exists with an empty text, which is a different result from an absent key.
  EXPECT_EQ(master->GetTranslation("k", SystemLanguage::Japanese), "");
  // A member of the wrong type reads as empty; every other language reads the English text.
  EXPECT_EQ(master->GetTranslation("n", SystemLanguage::Japanese), "");
  // Unknown reads the English member, and "k" has none, so the result is empty.
  EXPECT_EQ(master->GetTranslation("k", SystemLanguage::Unknown), "");
}

TEST_F(TranslationMasterTest, JoinsOnceUnlessForced) {
  // The test holds on to the shared table so that it can edit the text after the master has joined
  // it.
  auto table = Table("t", R"({"data":[{"key":"k","ja":"旧","en":"old"}]})");
  auto master = Master({table});
  EXPECT_EQ(master->GetTranslation("k", SystemLanguage::English), "old");
  table->text = R"({"data":[{"key":"k","ja":"新","en":"new"}]})";
  EXPECT_EQ(master->GetTranslation("k", SystemLanguage::English), "old");
  // The last argument forces a new join, which picks up the edited text.
  EXPECT_EQ(master->GetTranslation("k", SystemLanguage::English, true), "new");
}

TEST_F(TranslationMasterTest, SystemLanguageFormUsesTheDeviceLanguage) {
  auto master = CommonMaster();
  // The same master answers in both languages, so the device language is read at lookup time and
  // not stored with the joined list.
  common::DeviceLanguage::SetOverride(SystemLanguage::Japanese);
  EXPECT_EQ(master->GetTranslation("common_close"), "閉じる");
  common::DeviceLanguage::SetOverride(SystemLanguage::English);
  EXPECT_EQ(master->GetTranslation("common_close"), "Close");
}

TEST_F(TranslationMasterTest, PackageMasterListsItsTablesAndEveryCommonKeyInBothLanguages) {
  auto master = TranslationMaster::Load();
  ASSERT_NE(master, nullptr);
  EXPECT_EQ(master->DefaultLanguage(), SystemLanguage::English);
  EXPECT_EQ(master->TranslationLanguages(),
            (std::vector<SystemLanguage>{SystemLanguage::Japanese, SystemLanguage::English}));
  // Must stop the test here if the list is empty, because front() on an empty vector is undefined.
  ASSERT_FALSE(master->TextAssets().empty());
  EXPECT_EQ(master->TextAssets().front()->name, "Master/Translation/CommonTranslation");
  for (const char* key :
       {"common_close", "common_alert", "common_ownerWithdrawalAlert_TitleText",
        "common_ownerWithdrawalAlert_bodyText", "common_lackOfParticipantsAlert_bodyText",
        "common_photon_disconnect", "common_photon_disconnect_versus_mode", "common_point",
        "common_rank1", "common_rank2", "common_rank3", "common_rank456", "common_peopleInTotal",
        "common_userTurn"}) {
    for (SystemLanguage l : {SystemLanguage::Japanese, SystemLanguage::English}) {
      std::string text = master->GetTranslation(key, l);
      // Both checks are needed: a missing key returns "key not found", which is not empty and
      // would pass this one.
      EXPECT_FALSE(text.empty()) << key;
      EXPECT_NE(text, "key not found") << key;
    }
  }
  // Every table the master names is there and holds entries.
  for (const auto& table : master->TextAssets()) {
    // Each table gets a master of its own, so an empty table cannot hide behind the entries of the
    // others. The empty language list does not matter for the joined data.
    TranslationMaster one(SystemLanguage::English, {}, {table});
    EXPECT_FALSE(one.GetTranslationMasterData(true).data.empty()) << table->name;
  }
}

TEST_F(TranslationMasterTest, AMissingMasterFileLoadsNothing) {
  EXPECT_EQ(TranslationMaster::Load("Master/NoSuchMaster"), nullptr);
  // An unknown table name is dropped and the master still loads, unlike a missing master file,
  // which gives null.
  auto master = TranslationMaster::FromText(R"({"textAssets":["Master/Translation/NoSuchTable"]})");
  ASSERT_NE(master, nullptr);
  EXPECT_TRUE(master->TextAssets().empty());
  EXPECT_EQ(master->GetTranslation("common_close", SystemLanguage::English), "key not found");
}
