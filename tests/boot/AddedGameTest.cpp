// A game added as its own code and one catalogue row: the desktop player's `--app` finds it by
// name, start-up loads its first scene and its root enters its one state.
#include <gtest/gtest.h>

#include "StartUpFixture.h"
#include "apps/kestrona-player/PlayerOptions.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "frame/scenes/MySceneBase.h"
#include "frame/states/StateBase.h"
#include "games/catalogue/GameCatalogue.h"

namespace {

// The test expects this number back both from the game's name and from the text "901".
constexpr auto kAppId = static_cast<common::Constants::ApplicationID>(901);
constexpr auto kSceneType = static_cast<SceneType>(901);

class OneStateMain : public StateBase {};

class OneStateRoot : public MySceneBase<OneStateRoot> {
 public:
  // Gives null when there is no StateManager, so callers need not test for one first.
  template <class T>
  static T* ChangeState() {
    StateManager* states = StateManager::Instance();
    return states ? states->ChangeState<T>() : nullptr;
  }

 protected:
  // The test waits for OneStateMain, so reaching it shows that the root's Start has run.
  void Start() override {
    initState();
    ChangeState<OneStateMain>();
  }
};

// The lambda builds the scene: the root component on one object, and a child that serves both as
// its state root and as the place where OneStateMain is registered.
void RegisterOneStateScenes() {
  engine::SceneRegistry::Register("OneStateGameScene", [](engine::Scene& scene) {
    auto* root = engine::GameObject::Create("OneStateGameScene", scene);
    auto* stateRoot = engine::GameObject::Create("StateRoot", root);
    root->AddComponent<OneStateRoot>()->SetStateRoot(stateRoot);
    OneStateRoot::RegisterState<OneStateMain>(stateRoot, "OneStateMain");
  });
}

// The scene name here must equal the one registered above, as the test waits for that scene by
// name.
const common::GameRow kRow{kAppId, "one_state_game", kSceneType, "OneStateGameScene",
                           &RegisterOneStateScenes};

using AddedGame = StartUpFixture;

}  // namespace

TEST_F(AddedGame, IsReachedFromThePlayersAppOptionByItsCatalogueRowAlone) {
  // The row goes in before the options are parsed, because "one_state_game" is known only through
  // it.
  common::GameCatalogue::Add(kRow);
  ParsedOptions parsed = ParsePlayerOptions({"--hosted", "--app", "one_state_game"});
  // Stops the test here on a parse error, as the next lines dereference the options.
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_EQ(parsed.options->app, 901);
  EXPECT_EQ(ParseApp("901"), 901);
  // An unknown name yields no id rather than a default.
  EXPECT_EQ(ParseApp("no_such_game"), std::nullopt);

  BootTestPlayer p;
  AnswerAll(p, parsed.options->app, InitValues(0), SessionReply());
  p.Install();
  ASSERT_TRUE(p.RunUntil([&] { return p.ActiveSceneName() == "OneStateGameScene"; }));
  // Makes the player's world current for the static lookups that follow.
  engine::World::Scope scope(p.world);
  ASSERT_TRUE(p.RunUntil([] {
    // A missing manager counts as not there yet, so the wait goes on instead of dereferencing
    // null.
    StateManager* states = StateManager::Instance();
    return states && states->GetCurrentState<OneStateMain>();
  }));
  EXPECT_TRUE(OnScene(kSceneType));
}
