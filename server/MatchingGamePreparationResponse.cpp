/*
 * Decodes the previous match's outcome by comparing the reply text exactly with the string value
 * of each listed result.
 */
#include "server/MatchingGamePreparationResponse.h"

#include "frame/data/CommonAttribute.h"

common::Constants::MatchingGameResult MatchingGamePreparationResponse::Response::beforeResult()
    const {
  using R = common::Constants::MatchingGameResult;
  if (before_result.empty()) return R::Lose;
  for (R r : {R::None, R::Win, R::Lose, R::Draw}) {
    // A result without a string value is skipped before the dereference.
    auto text = common::CommonAttribute::GetStringValue(r);
    if (text && *text == before_result) return r;
  }
  return R::None;
}
