/*
 * Looks up questions in the game's record and works out vote totals and leaders from their
 * candidates. Nothing is cached, so a result follows the record as it stands at the call. A
 * missing question gives null, zero or an empty list, which lets callers ask before the owner has
 * created the game.
 */
#include "games/quorvel/data/QVGameData.h"

#include <algorithm>

#include "frame/util/Util.h"

namespace quorvel {

int32_t QVOrderData::GetMostVotesCount() const {
  int32_t most = 0;
  for (const QVAnswerData& a : answer_data) most = std::max(most, a.vote_count);
  return most;
}

// Counts of 3, 1 and 3 return the first and third candidates. The zero test is needed because with
// no votes at all everyone would tie at 0 and be returned as a winner.
std::vector<QVAnswerData> QVOrderData::GetMostVotesAnswerData() const {
  std::vector<QVAnswerData> out;
  int32_t most = GetMostVotesCount();
  if (most == 0) return out;
  for (const QVAnswerData& a : answer_data)
    if (a.vote_count == most) out.push_back(a);
  return out;
}

void QVPastAggregationResultData::SetDummyData() {
  voting_user_images = {"a", "b", "c", "d", "e"};
  int64_t now = common::Util::UnixTimeStampNow();
  play_time = answer_deadline = browsing_deadline = now;
}

int64_t QVGameData::Now() { return common::Util::UnixTimeStampNow(); }

// Matches the order field and not the position, so the list need not be sorted. The pointer goes
// into orders and must not be kept across a change of the record.
const QVOrderData* QVGameData::GetOrderData(int32_t order) const {
  if (!orders) return nullptr;
  for (const QVOrderData& o : *orders)
    if (o.order == order) return &o;
  return nullptr;
}

// A reference has to refer to something even without a current question, hence the static empty
// list.
const std::vector<QVAnswerData>& QVGameData::CurrentAnswerData() const {
  static const std::vector<QVAnswerData> none;
  const QVOrderData* current = CurrentOrderData();
  return current ? current->answer_data : none;
}

// Adds in 64 bits and clamps at the end: two counts of 2000000000 make 4000000000 and come back as
// 2147483647 instead of overflowing.
int32_t QVGameData::GetTotalNumberOfVotes(int32_t order) const {
  const QVOrderData* o = GetOrderData(order);
  if (!o) return 0;
  int64_t total = 0;
  for (const QVAnswerData& a : o->answer_data) total += a.vote_count;
  return static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
}

int32_t QVGameData::GetMostVotes(int32_t order) const { return GetMostVotes(GetOrderData(order)); }

int32_t QVGameData::GetMostVotes(const QVOrderData* orderData) {
  return orderData ? orderData->GetMostVotesCount() : 0;
}

std::vector<QVAnswerData> QVGameData::MostVotesAnswerData(int32_t order) const {
  const QVOrderData* o = GetOrderData(order);
  return o ? o->GetMostVotesAnswerData() : std::vector<QVAnswerData>{};
}

}  // namespace quorvel
