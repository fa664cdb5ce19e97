/*
 * Compares the active scene, the screen state and the game's round with those of the previous
 * frame and logs the differences, then offers the rules to the game's unattended play until it
 * reports success.
 */
#include "PlayerAutopilot.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "frame/states/StateManager.h"
#include "games/catalogue/GameCatalogue.h"

// A given `play` comes first, then the one in the game's row; without either, no rules are
// applied.
PlayerAutopilot::PlayerAutopilot(const common::GameRow* game, std::vector<int> rules, Play play)
    : _game(game), _rules(std::move(rules)), _play(play ? play : game ? game->playUnattended : nullptr) {}

void PlayerAutopilot::AfterFrame() {
  engine::World& world = engine::World::Current();
  engine::Scene* active = world.ActiveScene();
  std::string scene = active ? active->Name() : std::string();
  if (scene != _scene) {
    _scene = scene;
    engine::Log::Info(kScenePrefix + scene);
  }
  StateManager* states = StateManager::Instance();
  StateBase* current = states ? states->CurrentState() : nullptr;
  std::string state = current ? current->gameObject()->Name() : std::string();
  if (state != _state) {
    _state = state;
    if (!state.empty()) engine::Log::Info(kStatePrefix + state);
  }
  if (!_game) return;
  if (_game->progress && active && active->Name() == _game->sceneName) {
    int question = _game->progress();
    if (question != _question) {
      _question = question;
      engine::Log::Info(kQuestionPrefix + std::to_string(question));
    }
  }
  // Tried again after each frame while it returns false, as the start screen may not be ready yet.
  if (!_rules.empty() && !_rulesApplied && _play) _rulesApplied = _play(_rules);
}
