#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/content/AtomicFile.h"
#include "platform/content/ContentCache.h"
#include "platform/content/ContentHash.h"

namespace fs = std::filesystem;
using platform::AtomicFile;
using platform::ContentCache;
using platform::ContentEntry;

namespace {

std::string TestDir() {
  const char* out = std::getenv("KESTRONA_TEST_OUTPUT");
  auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  fs::path dir = fs::path(out ? out : fs::temp_directory_path().string()) / "ContentCache" /
                 (std::string(info->test_suite_name()) + "." + info->name());
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir.string();
}

ContentEntry Entry(std::string file, int64_t size, std::string_view bytes = "12345") {
  ContentEntry e;
  e.address = e.name = file;
  e.file = std::move(file);
  e.size = size;
  e.hash = platform::ContentHash(bytes);
  return e;
}

}  // namespace

TEST(AtomicFile, ReplacesTheWholeFileAndLeavesNoTemporaryFile) {
  std::string dir = TestDir();
  std::string path = dir + "/a/b/file.json";
  ASSERT_TRUE(AtomicFile::Write(path, "first, longer text"));
  ASSERT_TRUE(AtomicFile::Write(path, "second"));
  EXPECT_EQ(AtomicFile::Read(path), "second");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir + "/a/b"), fs::directory_iterator()), 1);
}

TEST(AtomicFile, AFailedWriteKeepsTheOldFile) {
  std::string dir = TestDir();
  std::string path = dir + "/file.json";
  ASSERT_TRUE(AtomicFile::Write(path, "kept"));
  // A folder where the temporary file would go makes the write fail before the rename.
  fs::create_directories(path + ".tmp");
  std::string error;
  EXPECT_FALSE(AtomicFile::Write(path, "lost", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(AtomicFile::Read(path), "kept");
  EXPECT_FALSE(AtomicFile::Read(dir + "/missing"));
}

TEST(ContentCache, HoldsOnlyFilesOfTheirCatalogSize) {
  ContentCache cache(TestDir());
  ContentEntry e = Entry("sounds/a.wav", 5);
  EXPECT_FALSE(cache.Has(e));
  std::string error;
  EXPECT_FALSE(cache.Store(e, "1234", &error));
  EXPECT_NE(error.find("catalog says 5"), std::string::npos);
  EXPECT_FALSE(fs::exists(cache.PathOf(e)));
  ASSERT_TRUE(cache.Store(e, "12345"));
  EXPECT_TRUE(cache.Has(e));
  // A stale copy of another size counts as missing.
  EXPECT_FALSE(cache.Has(Entry("sounds/a.wav", 6)));
}

TEST(ContentCache, HoldsOnlyFilesWhoseBytesMatchTheCatalogsHash) {
  ContentCache cache(TestDir());
  ContentEntry e = Entry("templates/t.json", 5, "fresh");
  std::string error;
  EXPECT_FALSE(cache.Store(e, "stale", &error));  // the right size, other bytes
  EXPECT_NE(error.find("hash"), std::string::npos);
  ASSERT_TRUE(cache.Store(e, "fresh"));
  EXPECT_TRUE(cache.Has(e));
  // A stale or damaged copy of the same size counts as missing, so it is fetched again.
  ASSERT_TRUE(AtomicFile::Write(cache.PathOf(e), "fresH"));
  EXPECT_FALSE(cache.Has(e));
  // Without a hash nothing in the cache can be trusted.
  ASSERT_TRUE(cache.Store(Entry("templates/t.json", 5, "fresh"), "fresh"));
  ContentEntry unhashed = e;
  unhashed.hash.clear();
  EXPECT_FALSE(cache.Has(unhashed));
}
