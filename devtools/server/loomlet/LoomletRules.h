#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "devtools/server/GameRules.h"

namespace devserver::loomlet {

// The word chain in pictures, server side: the owner starts a game of timed turns in round
// robin, the current drawer's drawing events are stored and pushed to everyone, the drawer's
// word is judged against the chain, and turns end on their word or at their deadline. Every
// push carries the whole record under "loomlet"; a refused request changes nothing.
class LoomletRules : public GameRules {
 public:
  static constexpr int kAppId = 4;
  static constexpr const char* kFamily = "loomlet";
  static constexpr const char* kCreated = "LoomletCreated";
  static constexpr const char* kEvent = "LoomletEvent";
  static constexpr const char* kUpdated = "LoomletUpdated";
  static constexpr const char* kFinished = "LoomletFinished";
  static constexpr const char* kDestroyed = "LoomletDestroyed";

  // The master.
  static constexpr int kDefaultDrawTime = 45;
  static constexpr int kDefaultQuestionPerUser = 6;
  static constexpr int kInputTime = 30;
  static constexpr int kMaxQuestionPerUser = 8;
  static const std::vector<int>& DrawTimes();

  static constexpr int kMaxTurns = 24;
  static constexpr int kStartDelaySeconds = 5;
  static constexpr int kCanvasSize = 512;
  static constexpr std::size_t kMaxSamples = 2000;
  static constexpr std::size_t kMaxWordCodePoints = 20;
  // Bound on the text of one event's data (a full batch of samples fits well within it).
  static constexpr std::size_t kMaxEventData = 64 * 1024;

  explicit LoomletRules(unsigned seed = std::random_device{}());

  std::string Family() const override { return kFamily; }
  int AppId() const override { return kAppId; }
  GameReply Handle(GameContext& context, const GameRequest& request) const override;
  void OnUserLeft(GameContext& context) const override;
  void OnTick(GameContext& context) const override;

  static nlohmann::json Master();
  // The characters a chain may start with: plain hiragana, no "ん" and no small kana.
  static const std::vector<std::string>& FirstCharacters();
  // Whether `word` continues a chain whose last word (or first character) is `previous`:
  // katakana read as hiragana, small kana as large, a final long-vowel mark skipped.
  static bool ContinuesChain(std::string_view previous, std::string_view word);

 private:
  GameReply Start(GameContext& context, const GameRequest& request) const;
  GameReply AddEvent(GameContext& context, const GameRequest& request) const;
  GameReply EnterWord(GameContext& context, const GameRequest& request, int order) const;
  GameReply History(GameContext& context) const;

  // Ends the current turn now (its later turns move up by the time it did not use) and moves
  // on past turns whose drawer has left; pushes the record.
  void EndCurrentTurn(GameContext& context) const;
  // The current turn when the user draws it; otherwise the refusal.
  static std::optional<GameReply> DrawersTurn(GameContext& context, nlohmann::json*& turn);
  static nlohmann::json Wire(GameContext& context);
  static nlohmann::json* CurrentTurn(nlohmann::json& record);
  static bool InGame(const nlohmann::json& record);
  static std::string LastWord(const nlohmann::json& game, int beforeOrder);

  mutable std::mt19937 _random;
};

}  // namespace devserver::loomlet
