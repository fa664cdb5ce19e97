/*
 * Answers questions about one game record by linear search through its hand and deck lists, keyed
 * by user id. The two lookups return pointers into those lists, so a pointer is good only while
 * the list stays unchanged. The count and rank queries build on them and turn a missing entry into
 * a fixed default. Cards are counted from the id lists, while clearing is judged by the separately
 * carried remain_count.
 */
#include "games/speed/data/SPDGameData.h"

#include <algorithm>

namespace speed {

namespace {
// Ids of 0 or less take up a place in the list but are not counted, so {5, 0, 9} gives 2.
int32_t CountCards(const std::vector<int32_t>& ids) {
  return static_cast<int32_t>(
      std::count_if(ids.begin(), ids.end(), [](int32_t id) { return id > 0; }));
}
}  // namespace

const SPDHandCardData* SPDGameData::GetHandCardData(int32_t userID) const {
  for (const SPDHandCardData& hand : hand_list)
    if (hand.user_id == userID) return &hand;
  return nullptr;
}

int32_t SPDGameData::GetHandCardCount(int32_t userID) const {
  const SPDHandCardData* hand = GetHandCardData(userID);
  return hand ? CountCards(hand->card_id_list) : 0;
}

const SPDPlayerCardData* SPDGameData::GetDeckCardData(int32_t userID) const {
  for (const SPDPlayerCardData& deck : deck_list)
    if (deck.user_id == userID) return &deck;
  return nullptr;
}

int32_t SPDGameData::GetDeckCardCount(int32_t userID) const {
  const SPDPlayerCardData* deck = GetDeckCardData(userID);
  return deck ? CountCards(deck->card_id_list) : 0;
}

int32_t SPDGameData::GetRemainingCardCount(int32_t userID) const {
  const SPDHandCardData* hand = GetHandCardData(userID);
  return hand ? hand->remain_count : 0;
}

int32_t SPDGameData::GetRank(int32_t userID) const {
  const SPDHandCardData* hand = GetHandCardData(userID);
  return hand ? hand->rank : 4;
}

int32_t SPDGameData::GetPlayUserRemainingCardCount() const {
  return GetRemainingCardCount(play_user_id);
}

bool SPDGameData::IsClearUser(int32_t userID) const {
  const SPDHandCardData* hand = GetHandCardData(userID);
  return hand && hand->remain_count == 0;
}

// Goes by hands, whereas GetClearPlayerNum goes by user_ids; the two differ when a hand belongs to
// an id outside user_ids.
int32_t SPDGameData::GetExistsClearPlayerNum() const {
  return static_cast<int32_t>(
      std::count_if(hand_list.begin(), hand_list.end(),
                    [](const SPDHandCardData& h) { return h.remain_count == 0; }));
}

int32_t SPDGameData::GetClearPlayerNum() const {
  if (!user_ids) return 0;
  return static_cast<int32_t>(std::count_if(user_ids->begin(), user_ids->end(),
                                            [this](int32_t id) { return IsClearUser(id); }));
}

// An id without a hand counts as still playing: four ids with one hand at zero give 4 - 1 = 3.
// Without user_ids both terms are 0.
int32_t SPDGameData::GetRemainingPlayerNum() const {
  return static_cast<int32_t>(user_ids ? user_ids->size() : 0) - GetClearPlayerNum();
}

}  // namespace speed
