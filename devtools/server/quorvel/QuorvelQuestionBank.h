#pragma once
#include <nlohmann/json.hpp>

namespace devserver::quorvel {

// The questions the server draws each game's five from, in Japanese and English.
class QuorvelQuestionBank {
 public:
  static constexpr int kVersion = 2026122801;
  // [{"id": n, "text": {"ja": ..., "en": ...}}, ...]
  static const nlohmann::json& Questions();
};

}  // namespace devserver::quorvel
