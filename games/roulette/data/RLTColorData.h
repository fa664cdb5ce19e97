#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace roulette {

// The colour master: {"data":[{"id":N,"color":"#rrggbb"}, ...]}.
struct RLTColorData {
  struct Data {
    int32_t id = 0;
    std::string color;
    // Opaque black for a text that is no HTML colour.
    engine::Color GetColor() const;
  };
  std::vector<Data> data;

  // An empty master for a text that is not a JSON object.
  static RLTColorData FromJson(std::string_view json);
};

}  // namespace roulette
