/*
 * Runs ContentService in two modes: on the packaged folder alone, and against a fake content
 * server with a cache on disk. The fake server answers from the package's own files, so most
 * expected sizes and bytes come from the package and not from constants. Operations advance while
 * Run turns the io_context, so their status, size and assets are read after Run returns. Failures
 * are also collected through the OnException hook, and a replaceable fault function lets a test
 * break chosen files.
 */
#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <cstdlib>
#include <filesystem>

#include "platform/content/AtomicFile.h"
#include "platform/content/ContentService.h"
#include "platform/net/FakeHttpClient.h"

namespace fs = std::filesystem;
using platform::ContentOperationPtr;
using platform::ContentService;
using platform::ContentStatus;
using platform::FakeHttpClient;

namespace {

std::string PackageDir() {
  const char* assets = std::getenv("KESTRONA_ASSETS");
  return std::string(assets ? assets : "assets") + "/content";
}

// Gives each test its own folder, named after suite and test. The folder is removed but not
// created again, so a test can check whether the service made it.
std::string TestDir() {
  const char* out = std::getenv("KESTRONA_TEST_OUTPUT");
  auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  fs::path dir = fs::path(out ? out : fs::temp_directory_path().string()) / "ContentService" /
                 (std::string(info->test_suite_name()) + "." + info->name());
  fs::remove_all(dir);
  return dir.string();
}

// Has no trailing slash; the responder adds one before it matches. The fake client answers the
// requests, so the host does not need to exist.
constexpr const char* kUrl = "http://content.test/content";

// The content server: serves the package's files below kUrl, with per-test faults.
struct ContentServiceFixture : ::testing::Test {
  boost::asio::io_context io;
  // Declared after io because its initializer uses io, and members are initialized in declaration
  // order. It is also destroyed before io.
  std::shared_ptr<FakeHttpClient> http = std::make_shared<FakeHttpClient>(io);
  std::string cacheDir = TestDir();
  std::vector<std::string> exceptions;
  // Left empty, it causes no faults. When set, it may return nullopt to let the real file through.
  // The responder looks at it on every request, so a test can swap it while a service is alive.
  std::function<std::optional<platform::HttpResult>(const std::string& file)> fault;

  void SetUp() override {
    http->SetResponder(
        [this](const platform::HttpRequest& r) -> std::optional<platform::HttpResult> {
          std::string prefix = std::string(kUrl) + "/";
          // rfind with position 0 is a prefix test. An address outside the content folder gets a
          // 404, so a wrongly built URL shows up as a failed operation.
          if (r.url.rfind(prefix, 0) != 0) return FakeHttpClient::Reply(404);
          std::string file = Decode(r.url.substr(prefix.size()));
          if (fault)
            if (auto result = fault(file)) return result;
          auto body = platform::AtomicFile::Read(PackageDir() + "/" + file);
          return body ? FakeHttpClient::Reply(200, *body) : FakeHttpClient::Reply(404);
        });
  }

  // Undoes percent-encoding so that the name matches the file on disk. For "a%20b", the '%' at
  // index 1 reads "20" as hex 32, a space; i moves to 3 and the loop step takes it to 'b'. A '%'
  // with fewer than two characters after it is copied as is, and stoi throws if the two characters
  // do not start with a hex digit.
  static std::string Decode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i)
      if (s[i] == '%' && i + 2 < s.size()) {
        out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
        i += 2;
      } else {
        out += s[i];
      }
    return out;
  }

  std::unique_ptr<ContentService> Make(bool remote) {
    // An empty URL selects the package mode. The fake client is passed in both modes, so a test
    // can show that package mode sends no requests.
    auto service = std::make_unique<ContentService>(
        io, platform::ContentServiceSettings{PackageDir(), remote ? kUrl : "", cacheDir}, http);
    // Connected before the service is handed out, so failures of the first operation are recorded
    // too. The lambda captures the fixture, so the service must not outlive it; the tests hold it
    // as a local.
    service->OnException()
        .Connect([this](const platform::ContentOperation&, std::string_view e) {
          exceptions.emplace_back(e);
        })
        .Release();
    return service;
  }

  // Polls until the operation ends; returns the progress values seen on the way.
  std::vector<float> Run(const ContentOperationPtr& op) {
    // The first sample is taken before any handler runs, so it shows the progress an operation
    // starts with.
    std::vector<float> seen{op->PercentComplete()};
    // The cap keeps an operation that cannot finish from looping for ever once the context has no
    // work left. Run may therefore return early, and callers must check the status.
    for (int i = 0; i < 1000 && !op->IsDone(); ++i) {
      // A context that runs out of work is marked stopped, and run_one would then return at once
      // without running later handlers.
      io.restart();
      // One handler per turn lets progress be sampled between steps and not just at the end.
      io.run_one();
      seen.push_back(op->PercentComplete());
    }
    return seen;
  }
};

}  // namespace

TEST_F(ContentServiceFixture, PackageFolderHasEverythingOnTheDevice) {
  auto service = Make(false);
  auto size = service->GetDownloadSize("BQDownLoad");
  EXPECT_FALSE(size->IsDone());  // never inside the call
  Run(size);
  EXPECT_EQ(size->Status(), ContentStatus::Succeeded);
  EXPECT_EQ(size->Size(), 0);

  auto sounds = service->LoadAssets("BQSounds");
  Run(sounds);
  ASSERT_EQ(sounds->Status(), ContentStatus::Succeeded);
  std::vector<std::string> names;
  for (const auto& a : sounds->Assets()) names.push_back(a.entry.name);
  EXPECT_EQ(names, (std::vector<std::string>{"quiz_question", "quiz_answer", "quiz_input",
                                             "quiz_correct", "quiz_incorrect"}));
  EXPECT_EQ(static_cast<int64_t>(sounds->Assets()[0].bytes.size()), sounds->Assets()[0].entry.size);
  // Package mode must touch neither the network nor the cache folder.
  EXPECT_TRUE(http->Requests().empty());
  EXPECT_FALSE(fs::exists(cacheDir));
}

// The three operations are started before any of them runs, and the messages are expected in the
// order of the calls.
TEST_F(ContentServiceFixture, UnknownNamesFailThroughTheExceptionHook) {
  auto service = Make(false);
  auto size = service->GetDownloadSize("NoSuchDownLoad");
  auto label = service->LoadAssets("NoSuchPrefabs");
  auto asset = service->LoadAsset("Background/none.png");
  Run(size);
  Run(label);
  Run(asset);
  for (const auto& op : {size, label, asset}) EXPECT_EQ(op->Status(), ContentStatus::Failed);
  EXPECT_EQ(exceptions, (std::vector<std::string>{"unknown content key NoSuchDownLoad",
                                                  "unknown content label NoSuchPrefabs",
                                                  "unknown content address Background/none.png"}));
}

TEST_F(ContentServiceFixture, DownloadFillsTheCacheWithProgressAndLoadsReadIt) {
  auto service = Make(true);
  const auto deps = *service->Catalog()->KeyDependencies("BQDownLoad");
  int64_t total = 0;
  // The expected total comes from the catalog, so it stays right when the content changes.
  for (const auto* e : deps) total += e->size;

  auto size = service->GetDownloadSize("BQDownLoad");
  Run(size);
  EXPECT_EQ(size->Size(), total);

  auto download = service->DownloadDependencies("BQDownLoad", false);
  auto seen = Run(download);
  ASSERT_EQ(download->Status(), ContentStatus::Succeeded) << download->Error();
  // One request per file, because a key lists a file once even when several labels share it.
  EXPECT_EQ(http->Requests().size(), deps.size());
  // Sorted samples mean that progress does not run backwards.
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_EQ(seen.front(), 0.0f);
  EXPECT_EQ(seen.back(), 1.0f);
  // Asks for more than five values strictly between 0 and 1, so a jump straight from start to end
  // fails.
  EXPECT_GT(std::count_if(seen.begin(), seen.end(), [](float p) { return p > 0 && p < 1; }), 5);
  EXPECT_EQ(download->DownloadedBytes(), total);
  // Names with spaces travel percent-encoded.
  bool encoded = false;
  for (const auto& r : http->Requests())
    encoded |= r.url == std::string(kUrl) + "/fonts/NotoSansJP-Regular.json";
  EXPECT_TRUE(encoded);
  // The download was started with false for auto-release, so it stays valid after it is done.
  EXPECT_TRUE(download->IsValid());

  auto again = service->GetDownloadSize("BQDownLoad");
  Run(again);
  EXPECT_EQ(again->Size(), 0);

  // Noted before the load, so an equal count afterwards shows that no file was fetched again.
  size_t requests = http->Requests().size();
  auto templates = service->LoadAssets("BQPrefabs");
  Run(templates);
  ASSERT_EQ(templates->Status(), ContentStatus::Succeeded);
  EXPECT_EQ(templates->Assets().front().entry.name, "BQTitleLoadingView");
  EXPECT_EQ(http->Requests().size(), requests);  // read from the cache
  EXPECT_TRUE(fs::exists(cacheDir + "/templates/BQ/BQGameMainView.json"));
}

TEST_F(ContentServiceFixture, AStaleCachedFileOfTheRightSizeIsFetchedAgain) {
  auto service = Make(true);
  auto download = service->DownloadDependencies("BQDownLoad", false);
  Run(download);
  ASSERT_EQ(download->Status(), ContentStatus::Succeeded) << download->Error();
  const std::string file = "templates/BQ/BQGameMainView.json";
  auto fresh = platform::AtomicFile::Read(PackageDir() + "/" + file);
  ASSERT_TRUE(fresh);
  // Equal length gets past the size check, so only the hash can give the stale copy away.
  std::string stale(fresh->size(), ' ');  // an old version of the same length
  ASSERT_TRUE(platform::AtomicFile::Write(cacheDir + "/" + file, stale));

  const auto* entry = service->Catalog()->FindAsset("BQGameMainView");
  ASSERT_NE(entry, nullptr);
  auto size = service->GetDownloadSize("BQDownLoad");
  Run(size);
  // Just the overwritten file is counted; the rest of the download is still accepted from the
  // cache.
  EXPECT_EQ(size->Size(), entry->size);
  size_t requests = http->Requests().size();
  auto again = service->DownloadDependencies("BQDownLoad", false);
  Run(again);
  ASSERT_EQ(again->Status(), ContentStatus::Succeeded) << again->Error();
  ASSERT_EQ(http->Requests().size(), requests + 1);
  EXPECT_EQ(http->Requests().back().url, std::string(kUrl) + "/" + file);
  EXPECT_EQ(platform::AtomicFile::Read(cacheDir + "/" + file), *fresh);
}

TEST_F(ContentServiceFixture, FailedFetchesFailTheDownloadAndKeepTheCacheClean) {
  struct Case {
    const char* what;
    std::optional<platform::HttpResult> result;
    const char* error;
  };
  // The "{}" reply is a successful one of 2 bytes, so it must be turned down by the catalog's
  // size. The other two fail before there is a body to check.
  const Case cases[] = {
      {"short file", FakeHttpClient::Reply(200, "{}"), "catalog says"},
      {"not found", FakeHttpClient::Reply(404), "HTTP 404"},
      {"refused", FakeHttpClient::Failure(), "Connection refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rounds share one fixture. Files left from an earlier round would be found in the cache
    // and skipped, and old messages would upset the count below.
    fs::remove_all(cacheDir);
    exceptions.clear();
    fault = [&](const std::string& file) -> std::optional<platform::HttpResult> {
      if (file == "templates/BQ/BQGameMainView.json") return c.result;
      return std::nullopt;
    };
    auto service = Make(true);
    auto download = service->DownloadDependencies("BQDownLoad", false);
    Run(download);
    EXPECT_EQ(download->Status(), ContentStatus::Failed);
    // One failed file must raise the hook once for the whole download, not once more for the
    // operation as well.
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_NE(exceptions[0].find(c.error), std::string::npos) << exceptions[0];
    EXPECT_FALSE(fs::exists(cacheDir + "/templates/BQ/BQGameMainView.json"));
    EXPECT_LT(download->PercentComplete(), 1.0f);
  }
}

TEST_F(ContentServiceFixture, ALabelLoadFetchesWhatTheDownloadMissed) {
  fault = [](const std::string&) { return FakeHttpClient::Failure(); };
  auto service = Make(true);
  auto download = service->DownloadDependencies("BQDownLoad", false);
  Run(download);
  ASSERT_EQ(download->Status(), ContentStatus::Failed);

  // The responder now serves real files to the same service, so the loads below must fetch for
  // themselves what the failed download left out.
  fault = nullptr;
  auto sounds = service->LoadAssets("BQSounds");
  Run(sounds);
  ASSERT_EQ(sounds->Status(), ContentStatus::Succeeded);
  EXPECT_EQ(sounds->Assets().size(), 5u);
  EXPECT_TRUE(fs::exists(cacheDir + "/sounds/BQ/quiz_input.wav"));
  auto picture = service->LoadAsset("Background/BG_16_a.png");
  Run(picture);
  ASSERT_EQ(picture->Status(), ContentStatus::Succeeded);
  // A PNG file starts with one non-text byte followed by the letters "PNG", hence the offset of 1.
  EXPECT_EQ(picture->Assets()[0].bytes.substr(1, 3), "PNG");
}

// With auto-release the handle turns invalid on completion, yet its status can still be read
// through the pointer the test holds.
TEST_F(ContentServiceFixture, AnAutoReleasedDownloadIsNoLongerValidOnceDone) {
  auto service = Make(true);
  auto download = service->DownloadDependencies("BQDownLoad", true);
  Run(download);
  EXPECT_EQ(download->Status(), ContentStatus::Succeeded);
  EXPECT_FALSE(download->IsValid());
}
