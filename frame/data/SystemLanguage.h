#pragma once
#include <cstdint>

// The device languages the player tells apart, by the engine's numbering of system languages.
enum class SystemLanguage : int32_t {
  English = 10,
  Japanese = 22,
  Unknown = 42,
};
