/*
 * Builds the board's events with chosen ids and users, so a test can deliver them in whatever
 * order it likes. Stroke makes the samples, Add packs them through Compact, and the other makers
 * fill the same four fields: type, data, id and user.
 */
#pragma once
#include <string>
#include <vector>

#include "server/whiteboard/WBPixelData.h"
#include "server/whiteboard/WBUnifyTextureData.h"
#include "server/whiteboard/WsWhiteboardEventData.h"

// Events of the board's wire, made for tests.
namespace wbtest {

using whiteboard::Constants;
using whiteboard::WBPixelData;
using whiteboard::WBPixelOutDataArray;

// No samples give "[]", a valid but empty list, as the empty add case needs.
inline std::string Compact(const std::vector<WBPixelData>& samples) {
  std::string out = "[";
  for (size_t i = 0; i < samples.size(); ++i) out += (i ? "," : "") + samples[i].ToCompactJson();
  return out + "]";
}

// A straight stroke of n samples from (x, y) to the right, ended by a pen-up.
inline std::vector<WBPixelData> Stroke(
    int x, int y, int n, Constants::ColorType ct,
    Constants::ThicknessType tt = Constants::ThicknessType::Normal) {
  // Returns n + 1 entries: each sample lies 3 right of and 1 in y beyond the last, and (-1, -1)
  // marks the pen-up.
  std::vector<WBPixelData> out;
  for (int i = 0; i < n; ++i) out.push_back({x + i * 3, y + i, ct, tt});
  out.push_back({-1, -1, ct, tt});
  return out;
}

inline WBPixelOutDataArray Add(int id, int user, const std::vector<WBPixelData>& samples) {
  return {std::string(Constants::EventAdd), Compact(samples), id, user};
}
inline WBPixelOutDataArray Undo(int id, int user, int target) {
  return {std::string(Constants::EventUndo), "{\"order\": " + std::to_string(target) + "}", id,
          user};
}
inline WBPixelOutDataArray Clear(int id, int user) {
  return {std::string(Constants::EventClear), "", id, user};
}
inline WBPixelOutDataArray Unify(int id, int user, int width, int height,
                                 const std::vector<engine::Color>& colours) {
  whiteboard::WBUnifyTextureData codec;
  // ToJson has to run first, since GetString hands out what it encoded.
  codec.ToJson(width, height, colours);
  return {std::string(Constants::EventUnify), codec.GetString(), id, user};
}

}  // namespace wbtest
