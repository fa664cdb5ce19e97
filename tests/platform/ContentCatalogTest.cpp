/*
 * Checks how catalog JSON becomes assets, labels and keys, and which texts are refused. Inline
 * catalogs pin the rules: labels list asset addresses, keys list labels or addresses, and an
 * unknown name gives an empty result. Refresh is run on a scratch folder, where it takes sizes and
 * hashes from the files. The last two tests load the packaged catalog, so they fail when content
 * changes and its catalog does not.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/Json.h"
#include "platform/content/AtomicFile.h"
#include "platform/content/ContentCatalog.h"
#include "platform/content/ContentHash.h"

using platform::ContentAssetType;
using platform::ContentCatalog;

namespace {

// Without KESTRONA_ASSETS this gives "assets/content", which depends on the working directory.
std::string PackageDir() {
  const char* assets = std::getenv("KESTRONA_ASSETS");
  return std::string(assets ? assets : "assets") + "/content";
}

// Copies the addresses out so that tests compare content and order, not pointers.
std::vector<std::string> Addresses(const std::vector<const platform::ContentEntry*>& entries) {
  std::vector<std::string> out;
  for (const auto* e : entries) out.push_back(e->address);
  return out;
}

// B is written before A so that listed order differs from sorted order, and A sits in both labels
// so that K meets it twice. MARPreload exists as a key but not as a label. No entry has a hash, so
// parsing must accept its absence.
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

// Without a "name" field the name is the file's stem: "Background/p.png" gives "p". A given name
// wins: "Font SDF" keeps its own although its file stem is "Font".
TEST(ContentCatalog, LabelsKeepTheirListedOrderAndNamesComeFromFiles) {
  auto catalog = ContentCatalog::Parse(kCatalog);
  ASSERT_TRUE(catalog);
  EXPECT_EQ(Addresses(*catalog->LabelAssets("L1")), (std::vector<std::string>{"B", "A"}));
  // An empty label is known and has no assets, while an unknown label gives no value at all.
  // Callers have to tell the two apart.
  EXPECT_EQ(Addresses(*catalog->LabelAssets("Empty")), std::vector<std::string>{});
  EXPECT_FALSE(catalog->LabelAssets("Nope"));
  EXPECT_EQ(catalog->FindAsset("B")->name, "B");
  EXPECT_EQ(catalog->FindAsset("Background/p.png")->name, "p");
  EXPECT_EQ(catalog->FindAsset("Font SDF")->name, "Font SDF");
  EXPECT_EQ(catalog->FindAsset("A")->type, ContentAssetType::Sound);
}

// K expands in place: L1 gives B and A, L2 gives A and Font SDF, then comes the picture named
// directly by its address. The second A is dropped and the first keeps its position.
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
    // Dump quotes and escapes the path, so "a\b" is still valid JSON and the refusal comes from
    // the path check, not from the parser.
    std::string text = std::string(R"({"assets": {"X": {"type": "data", "size": 1, "file": )") +
                       engine::json::Dump(file) + "}}}";
    std::string error;
    EXPECT_FALSE(ContentCatalog::Parse(text, &error)) << file;
    // The message has to name the asset, so that a bad entry can be found in a large catalog.
    EXPECT_NE(error.find("X"), std::string::npos);
  }
  // The counterpart to the refusals: an ordinary nested path must pass.
  EXPECT_TRUE(ContentCatalog::IsSafeRelativePath("templates/BQ/BQGameMainView.json"));
}

TEST(ContentCatalog, RefusesBrokenCatalogs) {
  // The texts range from input that is not JSON, through missing or mistyped fields, to labels and
  // keys that refer to nothing. The last one shows that a hash may be left out but must be well
  // formed when present.
  const char* cases[] = {
      "not json",
      "[]",
      R"({"labels": {}})",
      R"({"assets": {"X": {"type": "video", "file": "x", "size": 1}}})",
      R"({"assets": {"X": {"type": "data", "file": "x"}}})",
      R"({"assets": {}, "labels": {"L": ["Missing"]}})",
      R"({"assets": {}, "keys": {"K": ["Missing"]}})",
      R"({"assets": {}, "labels": {"L": "X"}})",
      R"({"assets": {"X": {"type": "data", "file": "x", "size": 1, "hash": "abc"}}})",
  };
  for (const char* text : cases) {
    std::string error;
    EXPECT_FALSE(ContentCatalog::Parse(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(ContentCatalog, RefreshWritesEachFilesSizeAndHashAndKeepsTheRest) {
  namespace fs = std::filesystem;
  const char* out = std::getenv("KESTRONA_TEST_OUTPUT");
  fs::path dir = fs::path(out ? out : fs::temp_directory_path().string()) / "CatalogRefresh";
  fs::remove_all(dir);
  // The folder was just removed and is not created here; Write makes the missing parent folders.
  ASSERT_TRUE(platform::AtomicFile::Write((dir / "b.json").string(), "{}"));
  ASSERT_TRUE(platform::AtomicFile::Write((dir / "a.wav").string(), "sound"));
  // Both sizes are wrong on purpose and there are no hashes, so correct values can come only from
  // the files: "{}" is 2 bytes, not 9.
  const char* text = R"({"assets": {"B": {"type": "template", "file": "b.json", "size": 9},
    "A": {"type": "sound", "file": "a.wav", "size": 0, "name": "Alpha"}},
    "labels": {"L": ["B", "A"]}})";
  std::string error;
  auto refreshed = ContentCatalog::Refresh(text, dir.string(), &error);
  ASSERT_TRUE(refreshed) << error;
  auto catalog = ContentCatalog::Parse(*refreshed);
  ASSERT_TRUE(catalog);
  EXPECT_EQ(catalog->FindAsset("B")->size, 2);
  EXPECT_EQ(catalog->FindAsset("B")->hash, platform::ContentHash("{}"));
  EXPECT_EQ(catalog->FindAsset("A")->hash, platform::ContentHash("sound"));
  EXPECT_EQ(catalog->FindAsset("A")->name, "Alpha");
  EXPECT_LT(refreshed->find("\"B\""), refreshed->find("\"A\""));  // the written order stays
  // Refreshing its own output changes nothing, so a repeated run leaves the catalog text as it
  // was.
  EXPECT_EQ(ContentCatalog::Refresh(*refreshed, dir.string()), *refreshed);
  // A file that is not there is an error, not a guess.
  EXPECT_FALSE(ContentCatalog::Refresh(
      R"({"assets": {"C": {"type": "data", "file": "c.bin", "size": 1}}})", dir.string()));
  // A fixed digest pins the algorithm and the lowercase hex spelling. The other hash checks
  // compare ContentHash with itself and would not notice a change.
  EXPECT_EQ(platform::ContentHash("abc"),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

// Every packaged entry must match its file, or downloads of it would always be refused.
TEST(ContentCatalog, PackagedCatalogMatchesItsFiles) {
  std::string error;
  auto catalog = ContentCatalog::Load(PackageDir() + "/catalog.json", &error);
  ASSERT_TRUE(catalog) << error;
  for (const auto& [address, e] : catalog->Assets()) {
    std::error_code ec;
    // The error_code overload does not throw on a missing file, so the assertion below can say
    // which entry is affected.
    auto size = std::filesystem::file_size(PackageDir() + "/" + e.file, ec);
    ASSERT_FALSE(ec) << address << ": " << e.file << " is missing";
    EXPECT_EQ(static_cast<int64_t>(size), e.size) << address << ": run kestrona-catalog";
    auto text = platform::AtomicFile::Read(PackageDir() + "/" + e.file);
    ASSERT_TRUE(text);
    EXPECT_EQ(e.hash, platform::ContentHash(*text)) << address << ": run kestrona-catalog";
    // Parsed for sounds and pictures too, though the result is used just for templates and fonts.
    auto descriptor = engine::json::ParseObject(*text);
    if (e.type == ContentAssetType::Template) {
      EXPECT_FALSE(engine::json::GetString(descriptor, "builder").empty()) << address;
    }
    // A font entry points to a JSON descriptor, which in turn must name a file of its own.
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
  // Gathers the key's addresses into a set, then requires every asset of the three labels to be in
  // it. A label asset left out of the key would be missing after the download.
  auto deps = catalog->KeyDependencies("BQDownLoad");
  ASSERT_TRUE(deps);
  for (const auto* e : *deps) bq.insert(e->address);
  for (const char* label : {"CommonPrefabs", "BQPrefabs", "BQSounds"}) {
    auto assets = catalog->LabelAssets(label);
    ASSERT_TRUE(assets) << label;
    for (const auto* e : *assets) EXPECT_TRUE(bq.count(e->address)) << e->address;
  }
  EXPECT_TRUE(bq.count("Background/BG_16_a.png"));
  // ContentServiceTest lists these five sounds by name, so adding one means updating both tests.
  EXPECT_EQ(catalog->LabelAssets("BQSounds")->size(), 5u);
}
