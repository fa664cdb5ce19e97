#pragma once
// How the fuzz targets read their input: a first byte that picks what to exercise, and the rest
// as text, whole, line by line or byte by byte.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

struct FuzzInput {
  uint8_t selector = 0;
  std::string_view rest;

  // The whole input as text.
  static std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
  }
  // The first byte and the rest; none for an empty input.
  static std::optional<FuzzInput> Split(const uint8_t* data, size_t size) {
    if (size == 0) return std::nullopt;
    return FuzzInput{data[0], Text(data + 1, size - 1)};
  }

  bool Empty() const { return rest.empty(); }
  // Takes the text up to the next newline (dropped) off the rest.
  std::string_view NextLine() {
    const size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return line;
  }
  // Takes one byte off the rest; 0 once it is used up.
  uint8_t NextByte() {
    if (rest.empty()) return 0;
    const auto byte = static_cast<uint8_t>(rest.front());
    rest.remove_prefix(1);
    return byte;
  }
};
