#pragma once

namespace engine::render {

// Process-wide SDL libraries (one SDL per process, shared by every world). Each call is
// idempotent; a failed start is reported once in the log and answered with false.
class SdlRuntime {
 public:
  static bool EnsureCore();   // SDL itself, no subsystem (enough for software surfaces)
  static bool EnsureVideo();  // windows and events
  static bool EnsureImage();  // SDL_image with PNG and JPEG
  static bool EnsureTtf();    // SDL_ttf
};

}  // namespace engine::render
