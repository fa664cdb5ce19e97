#pragma once
#include <string>

#include "frame/data/Constants.h"
#include "frame/data/JsonRecord.h"

// The matching API's answer before a versus match: how the previous one ended.
struct MatchingGamePreparationResponse {
  struct Response {
    std::string before_result;  // "win", "lose" or "draw"
    // Lose for an empty text; the value whose string value matches, else None.
    common::Constants::MatchingGameResult beforeResult() const;
  };
  Response matching_game;
};

KESTRONA_JSON_RECORD(MatchingGamePreparationResponse::Response, before_result)
KESTRONA_JSON_RECORD(MatchingGamePreparationResponse, matching_game)
