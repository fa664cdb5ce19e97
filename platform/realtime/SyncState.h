#pragma once
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "platform/realtime/RoomValue.h"

namespace platform {

// Floats travel as their exact bit patterns in an int array (the service has no float kind).
inline RoomValue PackFloats(std::initializer_list<float> values) {
  std::vector<int32_t> bits;
  for (float f : values) bits.push_back(std::bit_cast<int32_t>(f));
  return RoomValue(std::move(bits));
}

// The floats of the first value of `state`, when it holds exactly `count` of them.
inline std::optional<std::vector<float>> UnpackFloats(const RoomValue::Array& state, size_t count) {
  if (state.size() != 1) return std::nullopt;
  auto* bits = state[0].Get<std::vector<int32_t>>();
  if (!bits || bits->size() != count) return std::nullopt;
  std::vector<float> out;
  for (int32_t b : *bits) out.push_back(std::bit_cast<float>(b));
  return out;
}

}  // namespace platform
