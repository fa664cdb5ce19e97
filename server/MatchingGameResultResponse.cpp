/*
 * Converts the match reply by hand because its reward is optional: left out when unset, read only
 * when it is an object.
 */
#include "server/MatchingGameResultResponse.h"

void to_json(nlohmann::json& j, const MatchingGameResultResponse::Response& r) {
  j = nlohmann::json::object();
  if (r.reward) j["reward"] = *r.reward;
  j["text"] = r.text;
  j["can_next_matching"] = r.can_next_matching;
}

void from_json(const nlohmann::json& j, MatchingGameResultResponse::Response& r) {
  if (!j.is_object()) return;
  auto it = j.find("reward");
  if (it != j.end() && it->is_object()) {
    // Filled from scratch, so a member missing in the JSON cannot keep the old reward's value.
    MatchingGameResultResponse::Response::Reward reward;
    from_json(*it, reward);
    r.reward = reward;
  }
  JsonRecord::Read(j, "text", r.text);
  JsonRecord::Read(j, "can_next_matching", r.can_next_matching);
}
