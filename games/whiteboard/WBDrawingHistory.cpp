/*
 * Turns board events into history entries and renders the buffer from them. Each Add method drops
 * an event that is already held, reads its data, records it and, if asked, shows it: new strokes
 * on top are painted directly, while everything else goes through a full replay. Replay starts
 * from the white base entry and paints the live entries in id order, so clients holding the same
 * events get the same picture whatever order these arrived in. The table of previous samples joins
 * a member's samples into strokes across calls.
 */
#include "games/whiteboard/WBDrawingHistory.h"

#include <algorithm>
#include <limits>

#include "engine/Json.h"
#include "engine/Log.h"
#include "games/whiteboard/WBGameDataManager.h"
#include "server/whiteboard/WBUnifyTextureData.h"

namespace whiteboard {

using Type = Constants::NetworkDataType;

WBDrawingHistory::WBDrawingHistory(int width, int height) : DrawingBase(width, height) { Reset(); }

// The onReplayed callback is left out, so a replay of the copy draws no pending strokes. The
// entries are shared, so flags written through the copy would also change the original.
WBDrawingHistory::WBDrawingHistory(const WBDrawingHistory& other)
    : DrawingBase(other.Width(), other.Height()),
      _history(other._history),
      _colors(other._colors),
      _thickness(other._thickness),
      _unifiedThrough(other._unifiedThrough),
      _serial(other._serial) {}

void WBDrawingHistory::SetTables(const WBDrawColorData* colors, const WBThicknessData* thickness) {
  _colors = colors;
  _thickness = thickness;
}

void WBDrawingHistory::Reset() {
  _history.list.clear();
  auto base = std::make_shared<PixelHistoryData>();
  base->type = Type::Unify;
  base->order = 0;
  base->snapshot = std::make_shared<const std::vector<engine::Color>>(
      static_cast<size_t>(Width()) * static_cast<size_t>(Height()), engine::Color::White());
  _history.AddHistory(std::move(base));
  _previous.clear();
  // The serial counter is not reset, so marks taken from LastSerial before a reset still compare
  // correctly with later entries.
  _unifiedThrough = 0;
  Clear();
}

engine::Color WBDrawingHistory::ColorOf(Constants::ColorType type) const {
  if (_colors) return _colors->GetColor(type);
  if (auto* data = WBGameDataManager::Instance()) return data->DrawColorData().GetColor(type);
  return engine::Color::Black();
}

int32_t WBDrawingHistory::ThicknessOf(Constants::ThicknessType type) const {
  if (_thickness) return _thickness->GetThickness(type);
  if (auto* data = WBGameDataManager::Instance()) return data->ThicknessData().GetThickness(type);
  return WBThicknessData::FallbackThickness;
}

void WBDrawingHistory::Draw(int32_t member, const WBPixelData& sample) {
  const int32_t width = ThicknessOf(sample.tt);
  const engine::Color colour = ColorOf(sample.ct);
  const common::Vector2Int at{sample.x, sample.y};
  auto& previous = _previous[member];
  if (previous) DrawLine({previous->x, previous->y}, at, colour, width);
  // Drawn even without a previous sample, so a single tap leaves a dot.
  DrawPoint(at, colour, width);
}

bool WBDrawingHistory::UpdatePixel(const WBPixelData* sample) {
  auto& previous = _previous[LocalMember];
  if (sample && sample->x >= 0) {
    Draw(LocalMember, *sample);
    previous = *sample;
    // The stroke goes on; a true result is kept for the one call that ends it.
    return false;
  }
  const bool ended = previous.has_value();
  previous.reset();
  return ended;
}

void WBDrawingHistory::UpdatePixels(int32_t member, const std::vector<WBPixelData>& samples) {
  for (const WBPixelData& sample : samples) {
    // A negative x marks a lifted pen: forgetting the previous sample keeps the next stroke from
    // being joined to this one.
    if (sample.x < 0) {
      _previous[member].reset();
      continue;
    }
    Draw(member, sample);
    _previous[member] = sample;
  }
}

bool WBDrawingHistory::IsHeld(Type type, int32_t id) const {
  if (id <= 0) return true;
  if (type == Type::Unify) {
    // A snapshot replaces the entries up to its id, so only another snapshot holds its place.
    if (id <= _unifiedThrough) return true;
    auto held = _history.GetHistory(id);
    return held && held->type == Type::Unify;
  }
  // Ids up to the snapshot's are already in its picture. After a snapshot at 10, a late event 8 is
  // refused although no entry 8 is left in the list.
  return id <= _unifiedThrough || _history.GetHistory(id) != nullptr;
}

void WBDrawingHistory::Record(PixelHistoryPtr entry) {
  // The serial tells the order of arrival, which the order field cannot: event 7 recorded after
  // event 9 has the higher serial.
  entry->serial = ++_serial;
  // An Undo that arrived before its target withdraws the target as soon as it comes.
  if (entry->IsAddOrClear())
    for (const auto& e : _history.list)
      if (e->type == Type::UndoPicture && e->undoOrder == entry->order) entry->removeFlag = true;
  _history.AddHistory(std::move(entry));
}

bool WBDrawingHistory::AddPixels(const WBPixelOutDataArray& event, bool draw) {
  if (IsHeld(Type::PixelData, event.id)) return false;
  // The event carries only the samples' own JSON, which the parser expects under a data member.
  std::string wrapped = "{\"data\":";
  wrapped += event.data;
  wrapped += "}";
  auto samples = WBPixelDataArray::FromCompactJson(wrapped).data;
  if (!samples || samples->empty()) return false;
  auto entry = std::make_shared<PixelHistoryData>();
  entry->type = Type::PixelData;
  entry->order = event.id;
  entry->userID = event.user_id;
  entry->pixels = std::move(*samples);
  // Must be read before Record, which could make this entry the latest. The base entry guarantees
  // that there is a latest one.
  const bool below = _history.GetLatestHistory()->order > event.id;
  Record(entry);
  // Record may have flagged the entry because its Undo came first; then there is nothing to paint.
  if (!draw || entry->removeFlag) return true;
  // An event that arrives after later ones lies under them: only a replay draws it there.
  if (below)
    RestoreHistory();
  else
    UpdatePixels(entry->userID, entry->pixels);
  return true;
}

bool WBDrawingHistory::AddUndo(const WBPixelOutDataArray& event, bool draw) {
  if (IsHeld(Type::UndoPicture, event.id)) return false;
  auto parsed = engine::json::Parse(event.data);
  const nlohmann::json* order = parsed ? engine::json::GetMember(*parsed, "order") : nullptr;
  if (!order || !order->is_number_integer()) return false;
  const int64_t target = order->get<int64_t>();
  // Checked in 64 bits, because a narrowing cast could turn an oversized number into the id of
  // some other entry.
  if (target < std::numeric_limits<int32_t>::min() || target > std::numeric_limits<int32_t>::max())
    return false;
  auto entry = std::make_shared<PixelHistoryData>();
  entry->type = Type::UndoPicture;
  entry->order = event.id;
  entry->userID = event.user_id;
  entry->undoOrder = static_cast<int32_t>(target);
  // Handles a target that is already here; for one still to come, Record finds this Undo by its
  // undoOrder. A Clear can be withdrawn too, which brings back what it wiped.
  for (const auto& e : _history.list)
    if (e->order == entry->undoOrder && e->IsAddOrClear()) e->removeFlag = true;
  Record(entry);
  if (draw) RestoreHistory();
  return true;
}

bool WBDrawingHistory::AddClear(const WBPixelOutDataArray& event, bool draw) {
  if (IsHeld(Type::ClearPicture, event.id)) return false;
  auto entry = std::make_shared<PixelHistoryData>();
  entry->type = Type::ClearPicture;
  entry->order = event.id;
  entry->userID = event.user_id;
  Record(entry);
  if (draw) RestoreHistory();
  return true;
}

bool WBDrawingHistory::AddUnify(const WBPixelOutDataArray& event, bool draw) {
  if (IsHeld(Type::Unify, event.id)) return false;
  WBUnifyTextureData codec;
  const auto* pixels = codec.FromJson(event.data);
  // A snapshot is copied over the whole buffer, so its size has to match exactly.
  if (!pixels || codec.Width() != Width() || codec.Height() != Height()) {
    engine::Log::Warning("whiteboard: a snapshot that is not the board's size is ignored");
    return false;
  }
  // Starts at 1 to spare the base entry. A snapshot at 10 replaces entries 1 to 10, and an entry
  // 11 that is already held stays and is painted over it.
  _history.RemoveRange(1, event.id);
  auto entry = std::make_shared<PixelHistoryData>();
  entry->type = Type::Unify;
  entry->order = event.id;
  entry->userID = event.user_id;
  entry->snapshot = std::make_shared<const std::vector<engine::Color>>(*pixels);
  Record(entry);
  // The maximum keeps the mark from falling when an older snapshot arrives after a newer one.
  _unifiedThrough = std::max(_unifiedThrough, event.id);
  if (draw) RestoreHistory();
  return true;
}

void WBDrawingHistory::RestoreHistory() { Replay(std::numeric_limits<int32_t>::max()); }

void WBDrawingHistory::RestoreHistory(int32_t maxOrder) { Replay(maxOrder); }

void WBDrawingHistory::Replay(int32_t maxOrder) {
  // Recorded strokes must not join on to samples from before the replay. The local pen's sample
  // stays, so a stroke in progress continues without a gap.
  for (auto it = _previous.begin(); it != _previous.end();)
    it = it->first == LocalMember ? std::next(it) : _previous.erase(it);
  const bool whole = maxOrder == std::numeric_limits<int32_t>::max();
  // Only a whole replay stores the flags; a view of an earlier id must leave the shared entries as
  // they are.
  const std::vector<bool> cleared = _history.ClearFlags(maxOrder, whole);
  const auto& list = _history.list;
  for (size_t i = 0; i < list.size(); ++i) {
    const PixelHistoryData& e = *list[i];
    // The list is sorted, so every later entry is above the limit too.
    if (e.order > maxOrder) break;
    if (e.removeFlag || cleared[i]) continue;
    if (e.type == Type::Unify && e.snapshot)
      UpdateBuffer(e.snapshot.get());
    else if (e.type == Type::PixelData)
      UpdatePixels(e.userID, e.pixels);
  }
  // The buffer was rebuilt from the start, so the view has to upload all of it and not just the
  // last strokes.
  MarkAllDirty();
  if (whole && onReplayed) onReplayed();
}

}  // namespace whiteboard
