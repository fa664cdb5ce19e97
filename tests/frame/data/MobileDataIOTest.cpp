/*
 * Checks the storage of master data as files in the Data folder, and the read-only TestDataIO that
 * takes packaged texts instead. Write creates the folder when needed and replaces a file whole.
 * Read gives empty text for a file that is missing or isn't valid JSON, so callers have a single
 * case to handle before they fetch the data again.
 */
#include <filesystem>

#include "frame/ContentTestWorld.h"
#include "frame/data/FileManager.h"
#include "frame/data/MobileDataIO.h"
#include "platform/content/AtomicFile.h"

using common::MobileDataIO;

using MobileDataIOTest = ContentTestWorld;

TEST_F(MobileDataIOTest, WritesReadsAndOverwritesWholeFilesInTheDataFolder) {
  MobileDataIO io;
  // Making the object touches no files; the folder appears with the first Write.
  EXPECT_FALSE(std::filesystem::exists(filesDir + "/Data"));
  io.Write("qv_master_data", R"({"version": 1, "genres": [1, 2, 3]})", ".json");
  EXPECT_TRUE(std::filesystem::is_regular_file(filesDir + "/Data/qv_master_data.json"));
  // This text is shorter than the first, so any remains of the old content would show up in the
  // read below.
  io.Write("qv_master_data", R"({"version": 2})", ".json");
  EXPECT_EQ(io.Read("qv_master_data", ".json"), R"({"version": 2})");
  EXPECT_TRUE(
      Logged("ReadFile:" + common::FileManager::GetSecureDataPath() + "/Data/qv_master_data.json"));
  // Only the target remains: the temporary file was renamed over it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(filesDir + "/Data"),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(MobileDataIOTest, AFileNeverWrittenReadsEmptyWithoutReadingIt) {
  MobileDataIO io;
  EXPECT_EQ(io.Read("wt_master_data", ".json"), "");
  // rfind with position 0 matches only at the start of a line, so npos means that the line doesn't
  // begin with this prefix.
  for (const auto& line : log) EXPECT_EQ(line.rfind("ReadFile:", 0), std::string::npos) << line;
}

TEST_F(MobileDataIOTest, AStoredFileThatDoesNotParseIsIgnored) {
  MobileDataIO io;
  // Three kinds of damage: text cut off within a key, bytes that aren't JSON, and a complete
  // object with a brace too many. The last one fails because the whole file must be one JSON
  // value.
  for (const char* damaged : {R"({"version": 3, "gen)", "\x01\x02garbage", "{}}"}) {
    ASSERT_TRUE(platform::AtomicFile::Write(filesDir + "/Data/zbk_master_data.json", damaged));
    EXPECT_EQ(io.Read("zbk_master_data", ".json"), "") << damaged;
    EXPECT_TRUE(Logged("ignored unreadable zbk_master_data.json"));
  }
  // The next fetched master replaces it.
  io.Write("zbk_master_data", R"({"version": 4})", ".json");
  EXPECT_EQ(io.Read("zbk_master_data", ".json"), R"({"version": 4})");
}

TEST_F(MobileDataIOTest, TestDataIOReadsPackagedMasterTextsAndWritesNothing) {
  common::TestDataIO io;
  EXPECT_EQ(io.Read("no_such_master", ".json"), "");
  io.Write("qv_master_data", "{}", ".json");
  EXPECT_FALSE(std::filesystem::exists(filesDir + "/Data"));
}
