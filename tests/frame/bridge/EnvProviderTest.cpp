/*
 * Checks how a build environment name leads to a settings file and its image origins, and how
 * environment and start-up records turn into the values the application reads. The EnvProvider
 * calls are static, so a test that loads files or reads the log builds a HostedWorld first;
 * passing false suits the tests that do not touch its app. Tests of absent or empty files then
 * point Resources at a directory made by EmptyAssets. The last groups follow the same data through
 * ApplicationStartUpDataSO and the application data manager, and pin the constants shared with the
 * host.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "frame/data/ApplicationStartUpDataSO.h"
#include "frame/bridge/EnvProvider.h"
#include "frame/content/Resources.h"
#include "support/HostedWorld.h"

using common::ApplicationStartUpDataSO;
using common::Constants;

namespace {
// Removes what an earlier run left behind, so that a file a test expects to be missing really is.
// The Env directory is made because a test may write a settings file into it. KESTRONA_TEST_OUTPUT
// must be set beforehand, as its value goes straight into a std::string.
std::string EmptyAssets(const std::string& name) {
  std::string root = std::string(std::getenv("KESTRONA_TEST_OUTPUT")) + "/" + name;
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root + "/Env");
  return root;
}
}  // namespace

// The name is compared whole, with letter case and trailing blanks counting, and a name that
// matches nothing gets the production file. So "dev" and "staging " both end in ENV_PRODUCTION
// instead of the nearest match.
TEST(EnvProvider, ChoosesTheSettingsFileByTheExactBuildEnvironmentName) {
  struct Case {
    const char* name;
    std::string_view file;
  } cases[] = {
      {"production", EnvProvider::ENV_PRODUCTION},   {"staging", EnvProvider::ENV_STAGING},
      {"development", EnvProvider::ENV_DEVELOPMENT}, {"", EnvProvider::ENV_PRODUCTION},
      {"Development", EnvProvider::ENV_PRODUCTION},  {"dev", EnvProvider::ENV_PRODUCTION},
      {"staging ", EnvProvider::ENV_PRODUCTION},
  };
  for (const auto& c : cases) EXPECT_EQ(EnvProvider::EnvFileName(c.name), c.file) << c.name;
}

// The isDebug member tells the two packaged files apart: false in production, true in development.
// The logged path has no extension, although the file on disk ends in .json.
TEST(EnvProvider, LoadsThePackagedSettingsAndLogsTheirPath) {
  HostedWorld w(false);
  auto production = EnvProvider::LoadEnv("");
  ASSERT_TRUE(production);
  EXPECT_FALSE(production->isDebug);
  EXPECT_TRUE(w.Logged("env path:Env/env-production"));
  auto development = EnvProvider::LoadEnv("development");
  ASSERT_TRUE(development);
  EXPECT_TRUE(development->isDebug);
  EXPECT_TRUE(w.Logged("env path:Env/env-development"));
}

TEST(EnvProvider, TheLocalEnvironmentsAllowTheLocalServersPicturesAndTheAddedOrigin) {
  HostedWorld w(false);
  const std::vector<std::string> local = {"http://127.0.0.1:8080", "http://localhost:8080"};
  for (const char* env : {"development", "staging"})
    EXPECT_EQ(EnvProvider::LoadEnv(env)->imageOrigins, local) << env;
  EXPECT_TRUE(EnvProvider::LoadEnv("")->imageOrigins.empty());
  EnvProvider::AddImageOrigin("http://127.0.0.1:41234");
  // The origin is kept even though the local environments list it themselves; duplicates are
  // dropped when the lists are joined.
  EnvProvider::AddImageOrigin("http://127.0.0.1:8080");  // already listed: once
  // The file's own two origins come first, then the added ones that are not yet there: port 41234
  // is appended and 8080 is not repeated.
  auto development = EnvProvider::LoadEnv("development");
  EXPECT_EQ(development->imageOrigins,
            (std::vector<std::string>{"http://127.0.0.1:8080", "http://localhost:8080",
                                      "http://127.0.0.1:41234"}));
  // Production lists no origins itself, so both added ones appear, in the order they were added.
  EXPECT_EQ(EnvProvider::LoadEnv("")->imageOrigins,
            (std::vector<std::string>{"http://127.0.0.1:41234", "http://127.0.0.1:8080"}));
}

TEST(EnvProvider, AMissingOrEmptyFileGivesNothingWithTheErrorLine) {
  HostedWorld w(false);
  std::string root = EmptyAssets("env-missing");
  Resources::SetRoot(root);
  EXPECT_FALSE(EnvProvider::LoadKestronaUnityEnv());
  EXPECT_TRUE(w.Logged("Env Error!!"));
  std::ofstream(root + "/Env/env-staging.json");  // empty
  // Without clearing, the error line of the first failure would satisfy the check for the second.
  w.log.clear();
  EXPECT_FALSE(EnvProvider::LoadEnv("staging"));
  EXPECT_TRUE(w.Logged("env path:Env/env-staging"));
  EXPECT_TRUE(w.Logged("Env Error!!"));
}

TEST(EnvProvider, ReadsThePackagedEnvironmentWithoutBuiltInTokens) {
  HostedWorld w(false);
  auto env = EnvProvider::LoadKestronaUnityEnv();
  ASSERT_TRUE(env);
  EXPECT_FALSE(env->isStandAlone);
  EXPECT_FALSE(env->isTestScene);
  ASSERT_TRUE(env->StandAloneURL());
  EXPECT_EQ(*env->StandAloneURL(), "http://127.0.0.1:8080");
  // An empty player list would let the token loop below pass without checking anything.
  ASSERT_FALSE(env->dummy_players.empty());
  for (const auto& p : env->dummy_players) EXPECT_TRUE(p.token.empty()) << p.name;
  // The editor's environment file lies outside the working directory, one level up, and not among
  // the packaged assets.
  EXPECT_EQ(EnvProvider::GetKestronaUnityEnvFilePath(EnvProvider::KestronaUnityEnvType::Editor),
            "../editorenv/kestrona-unity-env.json");
}

// Indexes count from zero. With two addresses, 0 and 1 are valid, so -1, 2 and 3 select nothing; 2
// is the case just past the end. With one player, index 1 is already outside and gives a null
// pointer.
TEST(KestronaUnityEnvData, SelectionsOutsideTheirListsAreNone) {
  KestronaUnityEnvData env;
  env.standAloneURLs = {{"a", "http://a"}, {"b", "http://b"}};
  env.dummy_players = {{1, "p", "", ""}};
  for (int index : {-1, 2, 3}) {
    env.standAloneURLIndex = index;
    EXPECT_FALSE(env.StandAloneURL()) << index;
  }
  env.standAloneURLIndex = 1;
  EXPECT_EQ(env.StandAloneURL().value_or(""), "http://b");
  env.dummyPlayerIndex = 1;
  EXPECT_EQ(env.SelectPlayer(), nullptr);
  env.dummyPlayerIndex = 0;
  ASSERT_NE(env.SelectPlayer(), nullptr);
  EXPECT_EQ(env.SelectPlayer()->id, 1);
}

TEST(ApplicationStartUpDataSO, HoldsOneRecordForEveryApplication) {
  HostedWorld w(false);
  auto so = ApplicationStartUpDataSO::Load();
  ASSERT_TRUE(so);
  using A = Constants::ApplicationID;
  // Lists the thirteen ids that need a record. A new application needs an entry here and a higher
  // count at the end of the test.
  for (A id : {A::LoomLet, A::WhiteBoard, A::MemoryGame, A::Roulette, A::Speed, A::Zorbek,
               A::BuzzerQuiz, A::DrawingQuiz, A::Martial, A::Quorvel, A::WorkTimer,
               A::MartialRoomMatchingDev, A::TankCoopDev}) {
    const auto* r = so->Data.TryGetValue(id);
    ASSERT_NE(r, nullptr) << int(id);
    EXPECT_GT(r->FrameRate(), 0);
    EXPECT_FALSE(r->name.empty());
    EXPECT_EQ(r->ReferenceResolution(), (engine::Vec2{1080, 1920}));
    EXPECT_NE(r->sceneType, SceneType::Entry);
  }
  EXPECT_EQ(so->Data.TryGetValue(A::None), nullptr);
  EXPECT_EQ(so->Data.TryGetValue(A::BuzzerQuiz)->sceneType, SceneType::BuzzerQuiz);
  // Equal to the number of ids checked above, so the packaged data holds no further record.
  EXPECT_EQ(so->Data.Count(), 13u);
}

TEST(ApplicationStartUpDataSO, ARecordKeepsItsDefaultsForAbsentMembersAndTheFirstRecordOfAnId) {
  HostedWorld w(false);
  // Four entries leave one record: the second repeats key 16 and loses to the first, the third has
  // a text as its key, and the fourth has no key at all.
  auto so = ApplicationStartUpDataSO::FromJson(
      R"({"Data":[{"key":16,"value":{"name":"first","_scrennMatchMode":0}},{"key":16,"value":{"name":"second"}},
                  {"key":"x","value":{}},{"value":{}}]})");
  ASSERT_TRUE(so);
  ASSERT_EQ(so->Data.Count(), 1u);
  const auto& r = so->Data.Entries()[0].second;
  EXPECT_EQ(r.name, "first");
  // The record gives no frame rate, so it stays 0; the packaged records are required to have a
  // positive one.
  EXPECT_EQ(r.FrameRate(), 0);
  EXPECT_EQ(r.BackGroundAnchorPresets(), AnchorPresets::StretchAll);
  // Besides the name, this is the one member the record gives: 0 reads as MatchWidthOrHeight. The
  // checks around it show defaults.
  EXPECT_EQ(r.ScrennMatchMode(), ApplicationStartUpDataSO::ScreenMatchMode::MatchWidthOrHeight);
  EXPECT_EQ(r.BackGroundImageType(), ApplicationStartUpDataSO::ImageType::Tiled);
  EXPECT_EQ(r.ReamostColor(), (engine::Color{0, 0, 0, 0}));
  EXPECT_EQ(r.ReferenceResolution(), (engine::Vec2{1080, 1920}));
  // Valid JSON without a Data list is refused just like text that is no JSON.
  EXPECT_FALSE(ApplicationStartUpDataSO::FromJson("{}"));
  EXPECT_FALSE(ApplicationStartUpDataSO::FromJson("not json"));
}

TEST(ApplicationDataManager, DerivesItsPropertiesFromTheLoadedRecords) {
  HostedWorld w;
  auto& app = *w.app;
  // Before start-up data is set, the second tag has no name after its sign.
  EXPECT_EQ(app.HashTag(), "#Kestrona #");
  EXPECT_FALSE(app.MiniGameName());
  EXPECT_FALSE(app.IsProduction());
  EXPECT_FALSE(app.IsStandAlone());
  EXPECT_FALSE(app.IsDebug());
  EXPECT_TRUE(app.HasEnvData());
  EXPECT_EQ(app.AppIdPUN().value_or("none"), "");

  app.LoadKestronaUnityEnv();
  ASSERT_TRUE(app.KestronaUnityEnv());
  ASSERT_NE(app.SelectPlayer(), nullptr);

  app.SetEnv("");
  // The three flags follow the name that was given, not the file it falls back to, so an empty
  // name sets none of them even though it loads the production settings.
  EXPECT_FALSE(app.IsProduction() || app.IsStaging() || app.IsDevelopment());
  EXPECT_FALSE(app.IsDebug());
  app.SetEnv("development");
  EXPECT_TRUE(app.IsDevelopment());
  EXPECT_TRUE(app.IsDebug());

  auto so = ApplicationStartUpDataSO::Load();
  // The record's name completes the hash tag, so "#Kestrona #" becomes "#Kestrona #BuzzerQuiz".
  app.SetStartUpData(*so->Data.TryGetValue(Constants::ApplicationID::BuzzerQuiz));
  EXPECT_EQ(app.HashTag(), "#Kestrona #BuzzerQuiz");
  app.SetMatchingMode(Constants::MatchingMode::Versus);
  EXPECT_TRUE(app.IsVersusMode());
  EXPECT_FALSE(app.IsFriendMode());
  EXPECT_EQ(ToString(app.MatchingMode()), "Versus");

  std::string root = EmptyAssets("env-settings-missing");
  Resources::SetRoot(root);
  // The new root has no settings file. The failed load drops the development settings from above
  // instead of keeping them, so the environment data and the id taken from it are both gone.
  app.SetEnv("staging");
  EXPECT_FALSE(app.HasEnvData());
  EXPECT_FALSE(app.AppIdPUN());
}

TEST(Constants, CarryTheHostsValuesAndWireTexts) {
  using A = Constants::ApplicationID;
  // These numbers travel in host messages, for example as app_id, so renumbering the enum would
  // break the exchange.
  EXPECT_EQ(int(A::LoomLet), 4);
  EXPECT_EQ(int(A::BuzzerQuiz), 16);
  EXPECT_EQ(int(A::MartialRoomMatchingDev), 28);
  EXPECT_EQ(Constants::FRAME_RATE, 30);
  using R = Constants::MatchingGameResult;
  EXPECT_EQ(common::CommonAttribute::GetStringValue(R::Win).value_or(""), "win");
  EXPECT_EQ(common::CommonAttribute::GetStringValue(R::Lose).value_or(""), "lose");
  EXPECT_EQ(common::CommonAttribute::GetStringValue(R::Draw).value_or(""), "draw");
  // A value without a wire text gives none: the None member, a number outside the enum, and an
  // enum that carries no texts.
  EXPECT_FALSE(common::CommonAttribute::GetStringValue(R::None));
  EXPECT_FALSE(common::CommonAttribute::GetStringValue(static_cast<R>(9)));
  EXPECT_FALSE(common::CommonAttribute::GetStringValue(Constants::MatchingMode::Friend));
  EXPECT_EQ(ToString(Constants::MatchingMode::None), "None");
  // A number that has no enum member is printed as its digits.
  EXPECT_EQ(ToString(static_cast<A>(99)), "99");
}
