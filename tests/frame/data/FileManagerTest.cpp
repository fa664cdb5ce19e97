/*
 * Runs the file helpers on a real directory tree below filesDir: path resolution, recursive
 * deletion, and writing and reading text, CSV and binary files. Failures appear as a return value
 * plus a log line instead of an exception, so the tests look at both.
 */
#include <filesystem>

#include "frame/ContentTestWorld.h"
#include "frame/data/FileManager.h"
#include "platform/content/AtomicFile.h"

namespace fs = std::filesystem;
using common::FileManager;

using FileManagerTest = ContentTestWorld;

TEST_F(FileManagerTest, TheSecureDataPathIsTheCanonicalFilesDirectory) {
  // Neither folder has to exist: weakly_canonical resolves the part that does and tidies the rest
  // by text, so "/sub/../files2" becomes "/files2".
  platform::DeviceServices::Of(world).Settings().SetFilesDirectory(filesDir + "/sub/../files2");
  EXPECT_EQ(FileManager::GetSecureDataPath(), fs::weakly_canonical(filesDir + "/files2").string());
}

TEST_F(FileManagerTest, DeleteRemovesNestedFoldersAndIgnoresAMissingOne) {
  std::string data = filesDir + "/Data";
  FileManager::Delete(data);
  EXPECT_TRUE(log.empty());
  ASSERT_TRUE(FileManager::WriteFile("a", data + "/x/y", "deep.json"));
  ASSERT_TRUE(FileManager::WriteFile("b", data, "top.json"));
  fs::permissions(data + "/x/y/deep.json", fs::perms::owner_read, fs::perm_options::replace);
  // On POSIX systems, removing an entry needs write permission on its folder. Delete therefore has
  // to cope with the read-only folder before it can remove deep.json.
  fs::permissions(data + "/x/y", fs::perms::owner_read | fs::perms::owner_exec,
                  fs::perm_options::replace);
  FileManager::Delete(data);
  EXPECT_FALSE(fs::exists(data));
  EXPECT_TRUE(fs::exists(filesDir));
}

TEST_F(FileManagerTest, ReadAndWriteFailuresAreLoggedAndNeverThrow) {
  // A missing file reads the same as an empty one; only the log line tells them apart.
  EXPECT_EQ(FileManager::ReadFile(filesDir + "/missing.json"), "");
  EXPECT_TRUE(Logged("ReadFileError cannot open " + filesDir + "/missing.json"));
  // A directory now occupies the path of the temporary file, so the write fails before the target
  // is touched.
  fs::create_directories(filesDir + "/blocked.json.tmp");
  EXPECT_FALSE(FileManager::WriteFile("x", filesDir + "/blocked.json"));
  EXPECT_TRUE(std::any_of(log.begin(), log.end(),
                          [](const std::string& l) { return l.rfind("WriteFileError ", 0) == 0; }));
}

TEST_F(FileManagerTest, BinaryFormsWriteALengthPrefixOrTheRawBytes) {
  std::string text(200, 'k');
  ASSERT_TRUE(FileManager::WriteBin(text, filesDir + "/s.bin"));
  auto bytes = FileManager::LoadBin(filesDir + "/s.bin");
  // Two prefix bytes and 200 of text. One prefix byte holds lengths up to 127; here 0xC8
  // contributes 72 and 0x01 contributes 128.
  ASSERT_EQ(bytes.size(), 202u);
  EXPECT_EQ(bytes[0], 0xC8);  // 200 = 0b1'1001000: low seven bits with the continuation bit
  EXPECT_EQ(bytes[1], 0x01);
  ASSERT_TRUE(FileManager::WriteBin(std::vector<uint8_t>{0, 255, 7}, filesDir + "/r.bin"));
  EXPECT_EQ(FileManager::LoadBin(filesDir + "/r.bin"), (std::vector<uint8_t>{0, 255, 7}));
  // The CSV form creates the missing folder and ends the text with a newline.
  ASSERT_TRUE(FileManager::WriteCSV("a,b", filesDir + "/csv", "t.csv"));
  EXPECT_EQ(FileManager::ReadFile(filesDir + "/csv/t.csv"), "a,b\n");
}
