#pragma once

namespace common {

// The kind of player a game's scene selects for its sounds.
enum class AudioPlayerType { None = 0, Simple = 1, WebView = 2 };

}  // namespace common
