#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/Json.h"
#include "platform/content/AtomicFile.h"
#include "platform/content/ContentCatalog.h"

using platform::ContentAssetType;
using platform::ContentCatalog;

namespace {

std::string PackageDir() {
  const char* assets = std::getenv("KESTRONA_ASSETS");
  return std::string(assets ? assets : "assets") + "/content";
}

std::vector<std::string> Addresses(const std::vector<const platform::ContentEntry*>& entries) {
  std::vector<std::string> out;
  for (const auto* e : entries) out.push_back(e->address);
  return out;
}

const char* kCatalog = R"({
  "assets": {
    "B": {"type": "template", "file": "templates/B.json", "size": 3},
    "A": {"type": "sound", "file": "sounds/A.wav", "size": 5},
    "Font SDF": {"type": "font", "file": "fonts/Font.json", "size": 2, "name": "Font SDF"},
    "Background/p.png": {"type": "picture", "file": "Background/p.png", "size": 7}
  },
  "labels": {"L1": ["B", "A"], "L2": ["A", "Font SDF"], "Empty": []},
  "keys": {"K": ["L1", "L2", "Background/p.png"], "MARPreload": ["L1"]}
})";

}  // namespace

TEST(ContentCatalog, LabelsKeepTheirListedOrderAndNamesComeFromFiles) {
  auto catalog = ContentCatalog::Parse(kCatalog);
  ASSERT_TRUE(catalog);
  EXPECT_EQ(Addresses(*catalog->LabelAssets("L1")), (std::vector<std::string>{"B", "A"}));
  EXPECT_EQ(Addresses(*catalog->LabelAssets("Empty")), std::vector<std::string>{});
  EXPECT_FALSE(catalog->LabelAssets("Nope"));
  EXPECT_EQ(catalog->FindAsset("B")->name, "B");
  EXPECT_EQ(catalog->FindAsset("Background/p.png")->name, "p");
  EXPECT_EQ(catalog->FindAsset("Font SDF")->name, "Font SDF");
  EXPECT_EQ(catalog->FindAsset("A")->type, ContentAssetType::Sound);
}

TEST(ContentCatalog, KeyDependenciesListEachFileOnceInOrder) {
  auto catalog = ContentCatalog::Parse(kCatalog);
  ASSERT_TRUE(catalog);
  EXPECT_EQ(Addresses(*catalog->KeyDependencies("K")),
            (std::vector<std::string>{"B", "A", "Font SDF", "Background/p.png"}));
  EXPECT_FALSE(catalog->KeyDependencies("L1"));  // labels and keys are separate names
  EXPECT_TRUE(catalog->HasKey("MARPreload"));
  EXPECT_FALSE(catalog->HasLabel("MARPreload"));
}

TEST(ContentCatalog, RefusesEntriesThatCouldLeaveTheContentFolder) {
  for (const char* file :
       {"../etc/passwd", "/etc/passwd", "a/../../b", "a//b", "a\\b", "./a", ""}) {
    std::string text = std::string(R"({"assets": {"X": {"type": "data", "size": 1, "file": )") +
                       engine::json::Dump(file) + "}}}";
    std::string error;
    EXPECT_FALSE(ContentCatalog::Parse(text, &error)) << file;
    EXPECT_NE(error.find("X"), std::string::npos);
  }
  EXPECT_TRUE(ContentCatalog::IsSafeRelativePath("templates/BQ/BQGameMainView.json"));
}

TEST(ContentCatalog, RefusesBrokenCatalogs) {
  const char* cases[] = {
      "not json",
      "[]",
      R"({"labels": {}})",
      R"({"assets": {"X": {"type": "video", "file": "x", "size": 1}}})",
      R"({"assets": {"X": {"type": "data", "file": "x"}}})",
      R"({"assets": {}, "labels": {"L": ["Missing"]}})",
      R"({"assets": {}, "keys": {"K": ["Missing"]}})",
      R"({"assets": {}, "labels": {"L": "X"}})",
  };
  for (const char* text : cases) {
    std::string error;
    EXPECT_FALSE(ContentCatalog::Parse(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

// Every packaged entry must match its file, or downloads of it would always be refused.
TEST(ContentCatalog, PackagedCatalogMatchesItsFiles) {
  std::string error;
  auto catalog = ContentCatalog::Load(PackageDir() + "/catalog.json", &error);
  ASSERT_TRUE(catalog) << error;
  for (const auto& [address, e] : catalog->Assets()) {
    std::error_code ec;
    auto size = std::filesystem::file_size(PackageDir() + "/" + e.file, ec);
    ASSERT_FALSE(ec) << address << ": " << e.file << " is missing";
    EXPECT_EQ(static_cast<int64_t>(size), e.size) << address << ": fix its size in the catalog";
    auto text = platform::AtomicFile::Read(PackageDir() + "/" + e.file);
    ASSERT_TRUE(text);
    auto descriptor = engine::json::ParseObject(*text);
    if (e.type == ContentAssetType::Template) {
      EXPECT_FALSE(engine::json::GetString(descriptor, "builder").empty()) << address;
    }
    if (e.type == ContentAssetType::Font) {
      EXPECT_FALSE(engine::json::GetString(descriptor, "file").empty()) << address;
    }
  }
}

TEST(ContentCatalog, PackagedCatalogOffersTheGamesKeysAndLabels) {
  auto catalog = ContentCatalog::Load(PackageDir() + "/catalog.json");
  ASSERT_TRUE(catalog);
  for (const char* key : {"BQDownLoad", "DQDownLoad", "MARPreload", "MARDownLoad", "MGDownLoad",
                          "ZBKDownLoad", "RLTDownLoad", "SPDDownLoad", "QVDownLoad", "WTDownLoad"})
    EXPECT_TRUE(catalog->HasKey(key)) << key;
  for (const char* label : {"CommonPrefabs", "BQPrefabs", "BQSounds", "DQPrefabs", "MARPreload",
                            "MARPrefabs", "MemoryGamePrefabs", "ZBKPrefabs", "ZBKSounds",
                            "RLTPrefabs", "SPDPrefabs", "QVPrefabs", "WTPrefabs", "LMPrefabs"})
    EXPECT_TRUE(catalog->HasLabel(label)) << label;
  for (const char* font :
       {"NotoSansJP-Regular SDF", "OdibeeSans-Regular SDF", "GenJyuuGothic-Medium SDF"})
    EXPECT_TRUE(catalog->FindAsset(font)) << font;
  // The buzzer quiz's download brings everything its title screen loads.
  std::set<std::string> bq;
  auto deps = catalog->KeyDependencies("BQDownLoad");
  ASSERT_TRUE(deps);
  for (const auto* e : *deps) bq.insert(e->address);
  for (const char* label : {"CommonPrefabs", "BQPrefabs", "BQSounds"}) {
    auto assets = catalog->LabelAssets(label);
    ASSERT_TRUE(assets) << label;
    for (const auto* e : *assets) EXPECT_TRUE(bq.count(e->address)) << e->address;
  }
  EXPECT_TRUE(bq.count("Background/BG_16_a.png"));
  EXPECT_EQ(catalog->LabelAssets("BQSounds")->size(), 5u);
}
