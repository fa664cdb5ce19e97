#pragma once
#include <string>
#include <string_view>

namespace devserver::buzzer_quiz {

// UTF-8 text as code points: the quiz compares and counts characters, never bytes. A malformed
// byte reads as U+FFFD.
std::u32string CodePoints(std::string_view utf8);

}  // namespace devserver::buzzer_quiz
