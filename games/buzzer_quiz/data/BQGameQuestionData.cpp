/*
 * Looks up characters of a question by position and by value. Both texts are decoded from UTF-8 to
 * code points before any indexing, so a multi-byte Japanese character counts as one, and the
 * chosen character is encoded back to UTF-8 for the caller.
 */
#include "games/buzzer_quiz/data/BQGameQuestionData.h"

#include "engine/text/Utf8.h"

namespace buzzer_quiz {

namespace {

std::optional<std::string> CharAt(std::string_view text, int32_t index) {
  if (index < 0) return std::nullopt;
  std::u32string cps = engine::text::DecodeUtf8(text);
  // For three characters the valid indexes are 0 to 2; 3 already gives none.
  if (static_cast<std::size_t>(index) >= cps.size()) return std::nullopt;
  std::string out;
  engine::text::AppendUtf8(out, cps[static_cast<std::size_t>(index)]);
  return out;
}

}  // namespace

int32_t BQGameQuestionData::AnswerLength() const {
  return static_cast<int32_t>(engine::text::CodePointCount(answer_text));
}

int32_t BQGameQuestionData::CandidateCount() const {
  return static_cast<int32_t>(engine::text::CodePointCount(answer_group));
}

std::optional<std::string> BQGameQuestionData::CandidateAt(int32_t index) const {
  return CharAt(answer_group, index);
}

std::optional<std::string> BQGameQuestionData::AnswerCharAt(int32_t index) const {
  return CharAt(answer_text, index);
}

bool BQGameQuestionData::AnswerContains(std::string_view character) const {
  std::u32string needle = engine::text::DecodeUtf8(character);
  // Exactly one code point is accepted: an empty text gives false, and so do two characters that
  // both occur in the answer.
  if (needle.size() != 1) return false;
  std::u32string answer = engine::text::DecodeUtf8(answer_text);
  return answer.find(needle[0]) != std::u32string::npos;
}

}  // namespace buzzer_quiz
