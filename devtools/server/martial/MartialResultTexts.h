#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace devserver::martial {

// The words of a versus match's result as the matching API replies them, in Japanese or in
// English by the request's Accept-Language.
struct MartialResultTexts {
  enum class Language { Japanese, English };

  // Japanese when the first language range of the header is Japanese ("ja", "ja-JP"); English
  // for anything else, an empty header included.
  static Language FromAcceptLanguage(std::string_view header);

  // The "matching_game" member of the "result" reply for "win", "lose" or "draw": the text, the
  // reward (a win only) and whether the next matching may start.
  static nlohmann::json Reply(std::string_view result, Language language,
                              const std::string& rewardImageUrl);
};

}  // namespace devserver::martial
