#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace buzzer_quiz {

// Translated texts of the rounds; without a translation manager the key itself is shown, so a
// screen built before the tables load still lays out.
class BQPlayText {
 public:
  static std::string Get(std::string_view key);
  static std::string Format(std::string_view key, const std::vector<std::string>& args);
};

}  // namespace buzzer_quiz
