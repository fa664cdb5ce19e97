#pragma once
#include <optional>
#include <string>

#include "frame/data/JsonRecord.h"

// The matching API's answer to a match result: a reward line and whether to match again.
struct MatchingGameResultResponse {
  struct Response {
    struct Reward {
      std::string text;
      std::string image;  // picture URL
    };
    std::optional<Reward> reward;
    std::string text;
    bool can_next_matching = false;

    bool hasReward() const { return reward && !reward->text.empty() && !reward->image.empty(); }
    const std::string& Text() const { return text; }
    std::string RewardText() const { return reward ? reward->text : std::string(); }
  };
  Response matching_game;
};

KESTRONA_JSON_RECORD(MatchingGameResultResponse::Response::Reward, text, image)
void to_json(nlohmann::json& j, const MatchingGameResultResponse::Response& r);
void from_json(const nlohmann::json& j, MatchingGameResultResponse::Response& r);
KESTRONA_JSON_RECORD(MatchingGameResultResponse, matching_game)
