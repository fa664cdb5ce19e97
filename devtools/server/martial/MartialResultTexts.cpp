/*
 * Picks a language from the Accept-Language header and builds the JSON reply for a match result
 * from one of two constant text tables.
 */
#include "devtools/server/martial/MartialResultTexts.h"

#include <cctype>

namespace devserver::martial {

namespace {
struct Texts {
  const char* win;
  const char* draw;
  const char* lose;
  const char* reward;
};
constexpr Texts kJapanese = {"勝利しました！おめでとう！", "引き分け！いい勝負でした。",
                             "おしい！次はきっと勝てる！", "勝利メダル"};
constexpr Texts kEnglish = {"You won the match!", "A draw: well matched.", "So close. Try again!",
                            "Victory medal"};

// The casts matter: isspace is undefined for negative char values, which non-ASCII bytes can be.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  return text;
}
}  // namespace

// Looks at the first listed range and ignores q weights: "ja-JP,en;q=0.8" is cut to "ja-JP", then
// to "ja", while "en,ja" gives English.
MartialResultTexts::Language MartialResultTexts::FromAcceptLanguage(std::string_view header) {
  std::string_view first = Trim(header.substr(0, header.find_first_of(",;")));
  std::string_view primary = first.substr(0, first.find_first_of("-_"));
  // The length test comes first, so an empty header never reaches the indexing.
  if (primary.size() == 2 && std::tolower(static_cast<unsigned char>(primary[0])) == 'j' &&
      std::tolower(static_cast<unsigned char>(primary[1])) == 'a')
    return Language::Japanese;
  return Language::English;
}

nlohmann::json MartialResultTexts::Reply(std::string_view result, Language language,
                                         const std::string& rewardImageUrl) {
  const Texts& texts = language == Language::Japanese ? kJapanese : kEnglish;
  nlohmann::json reply = {{"can_next_matching", true}};
  // Set for each outcome, before the branches add their text.
  if (result == "win") {
    reply["text"] = texts.win;
    reply["reward"] = {{"text", texts.reward}, {"image", rewardImageUrl}};
  } else if (result == "draw") {
    reply["text"] = texts.draw;
  } else {
    // Any result other than "win" or "draw" gets the losing text.
    reply["text"] = texts.lose;
  }
  return reply;
}

}  // namespace devserver::martial
