#pragma once
#include <cstdint>
#include <vector>

#include "games/whiteboard/PixelHistoryData.h"

namespace whiteboard {

// The board's entries sorted by order (stable: equal orders keep the order they were added in).
// Entries are shared, so that a copy of the history for compaction allocates no entry.
class PixelHistoryDataList {
 public:
  void AddHistory(PixelHistoryPtr entry);
  PixelHistoryPtr GetLatestHistory() const;
  // The member's Add and Clear entries in list order; with ignoreRemoved only the live ones.
  std::vector<PixelHistoryPtr> GetPixelHistoriesByUserID(int32_t userID, bool ignoreRemoved) const;
  PixelHistoryPtr GetHistory(int32_t order) const;
  const std::vector<PixelHistoryPtr>& GetHistories() const { return list; }
  std::vector<PixelHistoryPtr> GetHistories(int32_t minOrder) const;
  std::vector<PixelHistoryPtr> GetHistories(int32_t minOrder, int32_t maxOrder) const;
  // really: removes the last entry of that order; otherwise flags the first as withdrawn.
  void RemoveHistory(int32_t order, bool really);
  void RemoveRange(int32_t minOrder, int32_t maxOrder);
  // Sets clearFlag on every entry below a live Clear with a higher order (the base entry
  // apart), looking only at entries up to maxOrder; returns the flags in list order without
  // touching the entries when `store` is false.
  std::vector<bool> ClearFlags(int32_t maxOrder, bool store);
  size_t Count() const { return list.size(); }

  std::vector<PixelHistoryPtr> list;
};

}  // namespace whiteboard
