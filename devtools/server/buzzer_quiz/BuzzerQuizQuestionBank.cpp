/*
 * Turns the bank's JSON text into questions, genres and sets, and answers the game's queries from
 * them. All parsing happens in the constructor, which skips unusable entries one by one instead of
 * rejecting the text; afterwards the lists do not change. Capacity tells how many questions a
 * source can give, and Pick relies on that limit before it shuffles and copies questions into
 * JSON. Master describes the same genres and sets to the clients, so the counts they see are those
 * left after the filtering.
 */
#include "devtools/server/buzzer_quiz/BuzzerQuizQuestionBank.h"

#include <algorithm>

#include "devtools/server/JsonUtil.h"
#include "devtools/server/buzzer_quiz/CodePoints.h"

namespace devserver::buzzer_quiz {

namespace {

// A missing member and one of another type both read as empty; the type test comes first because
// get would throw on a number or null.
std::string StringMember(const nlohmann::json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Compares whole code points, so a kana that takes several UTF-8 bytes counts as one character.
// Repeats are fine: "11" passes with "1234567890".
bool AnswerUsesOnlyCandidates(const std::string& answer, const std::string& group) {
  std::u32string a = CodePoints(answer);
  std::u32string g = CodePoints(group);
  // all_of is true for an empty range, so an empty answer has to be refused here.
  if (a.empty()) return false;
  return std::all_of(a.begin(), a.end(),
                     [&](char32_t c) { return g.find(c) != std::u32string::npos; });
}

}  // namespace

BuzzerQuizQuestionBank::BuzzerQuizQuestionBank(std::string_view text) {
  auto parsed = ParseBody(text);
  if (!parsed || !parsed->is_object()) return;
  const nlohmann::json& bank = *parsed;
  // Questions are read before the sets, because each set keeps just the ids found in _questions.
  if (auto it = bank.find("questions"); it != bank.end() && it->is_array()) {
    for (const auto& q : *it) {
      if (!q.is_object()) continue;
      Question question{IntMember(q, "id").value_or(0), IntMember(q, "genre_id").value_or(0),
                        StringMember(q, "question_text"), StringMember(q, "answer_text"),
                        StringMember(q, "answer_group")};
      // A missing or non-integer id was read as 0 above, so this test drops it as well. A missing
      // genre_id also becomes 0 but does not drop the question.
      if (question.id <= 0 || !AnswerUsesOnlyCandidates(question.answerText, question.answerGroup))
        continue;
      _questions.push_back(std::move(question));
    }
  }
  if (auto it = bank.find("genres"); it != bank.end() && it->is_array()) {
    for (const auto& g : *it) {
      if (!g.is_object()) continue;
      // The order of the text is kept, and Master offers the first genre as the default.
      if (auto id = IntMember(g, "id")) _genres.emplace_back(*id, StringMember(g, "title"));
    }
  }
  if (auto it = bank.find("user_quizzes"); it != bank.end() && it->is_array()) {
    for (const auto& s : *it) {
      if (!s.is_object()) continue;
      auto id = IntMember(s, "id");
      if (!id) continue;
      Set set{*id, StringMember(s, "title"), {}};
      if (auto ids = s.find("question_ids"); ids != s.end() && ids->is_array()) {
        for (const auto& v : *ids) {
          auto qid = AsInt32(v);
          // An id whose question was dropped or never existed is left out, so question_count and
          // Capacity do not promise it.
          bool known = qid && std::any_of(_questions.begin(), _questions.end(),
                                          [&](const Question& q) { return q.id == *qid; });
          if (known) set.questionIds.push_back(*qid);
        }
      }
      _sets.push_back(std::move(set));
    }
  }
}

const BuzzerQuizQuestionBank& BuzzerQuizQuestionBank::BuiltIn() {
  // Read once and never changed afterwards, so every server in the process may share it.
  static const BuzzerQuizQuestionBank bank(BuiltInBankJson());
  return bank;
}

bool BuzzerQuizQuestionBank::HasGenre(int id) const {
  return std::any_of(_genres.begin(), _genres.end(), [id](const auto& g) { return g.first == id; });
}

// The pointer leads into _sets and is valid only as long as this bank is.
const BuzzerQuizQuestionBank::Set* BuzzerQuizQuestionBank::FindSet(int id) const {
  for (const auto& s : _sets) {
    if (s.id == id) return &s;
  }
  return nullptr;
}

int BuzzerQuizQuestionBank::Capacity(int genreType, int genreId) const {
  if (genreType == kGenreTypeDefault) {
    return HasGenre(genreId) ? static_cast<int>(_questions.size()) : 0;
  }
  if (genreType == kGenreTypeUserQuizzes) {
    const Set* set = FindSet(genreId);
    return set ? static_cast<int>(set->questionIds.size()) : 0;
  }
  return 0;
}

std::optional<nlohmann::json> BuzzerQuizQuestionBank::Pick(int genreType, int genreId, int count,
                                                           std::mt19937& random) const {
  // Besides refusing the request, this keeps the indexing below in range: for a genre, own and
  // rest together hold the whole bank.
  if (count <= 0 || count > Capacity(genreType, genreId)) return std::nullopt;
  std::vector<const Question*> own;
  std::vector<const Question*> rest;
  const Set* set = genreType == kGenreTypeUserQuizzes ? FindSet(genreId) : nullptr;
  for (const auto& q : _questions) {
    bool mine = set ? std::find(set->questionIds.begin(), set->questionIds.end(), q.id) !=
                          set->questionIds.end()
                    : q.genreId == genreId;
    (mine ? own : rest).push_back(&q);
  }
  // The two groups are shuffled apart so that the genre's own questions stay in front. With the
  // built-in bank, 10 questions of genre 3 are its nine in random order and then one from another
  // genre.
  std::shuffle(own.begin(), own.end(), random);
  std::shuffle(rest.begin(), rest.end(), random);
  if (!set) own.insert(own.end(), rest.begin(), rest.end());
  nlohmann::json out = nlohmann::json::array();
  for (int i = 0; i < count; ++i) out.push_back(QuestionJson(*own[static_cast<std::size_t>(i)]));
  return out;
}

nlohmann::json BuzzerQuizQuestionBank::QuestionJson(const Question& q) {
  return {{"id", q.id},
          {"question_text", q.questionText},
          {"answer_text", q.answerText},
          {"answer_group", q.answerGroup}};
}

nlohmann::json BuzzerQuizQuestionBank::Master() const {
  // Starting from an explicit array makes an empty bank give [] and not null.
  nlohmann::json genres = nlohmann::json::array();
  for (const auto& [id, title] : _genres) genres.push_back({{"id", id}, {"title", title}});
  nlohmann::json sets = nlohmann::json::array();
  for (const auto& s : _sets) {
    sets.push_back({{"id", s.id},
                    {"title", s.title},
                    {"question_count", static_cast<int>(s.questionIds.size())}});
  }
  return {{"buzzer_quiz_master",
           {{"default_bgm_volume", 0.15},
            {"default_sfx_volume", 0.4},
            {"default_number_of_question", 10},
            {"default_end_score", 10},
            {"default_genre_id", _genres.empty() ? 0 : _genres.front().first},
            {"drawing_playback_speed", 3},
            {"quiz_limit_time", 10},
            {"answer_time", kAnswerTimeSeconds},
            {"number_of_questions", {5, 10, 15, 20}},
            {"end_scores", {3, 5, 10, 15, 20}},
            {"genre_data", std::move(genres)},
            {"user_quizzes", std::move(sets)}}}};
}

}  // namespace devserver::buzzer_quiz
