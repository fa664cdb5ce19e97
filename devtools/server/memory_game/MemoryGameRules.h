#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "devtools/server/ReadyRule.h"

namespace devserver::memory_game {

// The memory game's server side: the owner deals a grid of face-down pairs, the current player
// picks two cards, the server judges the pair and moves the turn on. Every reply and push
// carries the whole record under "memory_game"; a refused request changes nothing.
class MemoryGameRules : public ReadyGameRules {
 public:
  static constexpr const char* kFamily = "memory_game";
  static constexpr const char* kReady = "MemoryGameReady";
  static constexpr const char* kCreated = "MemoryGameCreated";
  static constexpr const char* kSelect = "MemoryGameSelect";
  static constexpr const char* kNext = "MemoryGameNext";
  static constexpr const char* kUsersUpdated = "MemoryGameUsersUpdated";

  // The master: the counts the owner may choose from, and the one preselected.
  static const std::vector<int>& NumberOfCardsChoices();
  static constexpr int kDefaultNumberOfCards = 20;

  explicit MemoryGameRules(unsigned seed = std::random_device{}());

  nlohmann::json NewRecord(GameContext& context) const override;
  GameReply Handle(GameContext& context, const GameRequest& request) const override;
  void OnUserLeft(GameContext& context) const override;

  // `count` cards in pairs of one number and one colour, drawn from one deck and shuffled; ids
  // 1 to count in dealing order. Empty for an odd count or more than the deck has pairs for.
  static nlohmann::json Deal(int count, std::mt19937& random);
  // Two cards form a pair when they have the same number and suits of the same colour.
  static bool IsPair(const nlohmann::json& a, const nlohmann::json& b);
  // The 1-based position after `order` in ready_user_ids of a player still in user_ids,
  // wrapping; `order` itself when nobody else is left.
  static int NextOrder(const nlohmann::json& record, int order);

 private:
  GameReply Create(GameContext& context, const GameRequest& request) const;
  GameReply Select(GameContext& context, const GameRequest& request) const;
  GameReply Next(GameContext& context) const;

  nlohmann::json& GameRecord(GameContext& context) const;
  GameReply Reply(const nlohmann::json& record) const { return {200, Ready().Wrap(record)}; }
  static int CurrentUserId(const nlohmann::json& record);
  static bool IsCreated(const nlohmann::json& record);
  static bool IsFinished(const nlohmann::json& record);
  static nlohmann::json* FindCard(nlohmann::json& record, int cardId);

  mutable std::mt19937 _random;
  // Per session: who sent the next that produced the latest "MemoryGameNext", so that a
  // repeat of it (the push was lost) is answered instead of refused.
  mutable std::map<int, int> _lastNextUser;
};

}  // namespace devserver::memory_game
