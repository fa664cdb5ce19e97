/*
 * Keeps the board's events sorted by id and answers lookups by scanning the list. Entries are
 * shared pointers, so a flag set here shows in each list that holds the same entry. Withdrawn and
 * wiped entries stay in place with a flag, and only RemoveRange and a real RemoveHistory take
 * entries out.
 */
#include "games/whiteboard/PixelHistoryDataList.h"

#include <algorithm>

namespace whiteboard {

void PixelHistoryDataList::AddHistory(PixelHistoryPtr entry) {
  if (!entry) return;
  // Inserted after every entry of a lower or equal order: the stable sort of an append.
  auto at =
      std::upper_bound(list.begin(), list.end(), entry->order,
                       [](int32_t order, const PixelHistoryPtr& e) { return order < e->order; });
  list.insert(at, std::move(entry));
}

PixelHistoryPtr PixelHistoryDataList::GetLatestHistory() const {
  return list.empty() ? nullptr : list.back();
}

std::vector<PixelHistoryPtr> PixelHistoryDataList::GetPixelHistoriesByUserID(
    int32_t userID, bool ignoreRemoved) const {
  std::vector<PixelHistoryPtr> out;
  for (const auto& e : list)
    if (e->userID == userID && e->IsAddOrClear() && !(ignoreRemoved && e->removeFlag))
      out.push_back(e);
  return out;
}

PixelHistoryPtr PixelHistoryDataList::GetHistory(int32_t order) const {
  for (const auto& e : list)
    if (e->order == order) return e;
  return nullptr;
}

std::vector<PixelHistoryPtr> PixelHistoryDataList::GetHistories(int32_t minOrder) const {
  std::vector<PixelHistoryPtr> out;
  for (const auto& e : list)
    if (e->order >= minOrder) out.push_back(e);
  return out;
}

std::vector<PixelHistoryPtr> PixelHistoryDataList::GetHistories(int32_t minOrder,
                                                                int32_t maxOrder) const {
  std::vector<PixelHistoryPtr> out;
  for (const auto& e : list)
    if (e->order >= minOrder && e->order <= maxOrder) out.push_back(e);
  return out;
}

void PixelHistoryDataList::RemoveHistory(int32_t order, bool really) {
  if (really) {
    for (auto it = list.rbegin(); it != list.rend(); ++it)
      if ((*it)->order == order) {
        // The base() of a reverse iterator points one element past it, so the next one's base() is
        // the element just matched.
        list.erase(std::next(it).base());
        return;
      }
    return;
  }
  if (auto e = GetHistory(order)) e->removeFlag = true;
}

void PixelHistoryDataList::RemoveRange(int32_t minOrder, int32_t maxOrder) {
  std::erase_if(
      list, [&](const PixelHistoryPtr& e) { return e->order >= minOrder && e->order <= maxOrder; });
}

std::vector<bool> PixelHistoryDataList::ClearFlags(int32_t maxOrder, bool store) {
  std::vector<bool> flags(list.size(), false);
  bool cleared = false;
  int32_t clearOrder = 0;
  // Walks from the newest entry down, so the first live Clear met is the one that counts. With
  // base 0, Add 1, Clear 2 and Add 3, entry 3 stays, 2 sets clearOrder, 1 is flagged, and 0 is
  // spared by the test for a positive order.
  for (size_t i = list.size(); i-- > 0;) {
    const PixelHistoryData& e = *list[i];
    if (e.order > maxOrder) continue;
    flags[i] = cleared && e.order < clearOrder && e.order > 0;
    if (e.type == Constants::NetworkDataType::ClearPicture && !e.removeFlag && !cleared) {
      cleared = true;
      clearOrder = e.order;
    }
  }
  // Writes false as well as true, so an entry comes back once the Clear above it is withdrawn.
  if (store)
    for (size_t i = 0; i < list.size(); ++i) list[i]->clearFlag = flags[i];
  return flags;
}

}  // namespace whiteboard
