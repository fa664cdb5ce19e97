#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "engine/render/Texture.h"
#include "frame/scenes/SingletonMonoBehaviour.h"

// Saves a picture as PNG (and into the gallery) and opens the share sheet with it and a hashtag
// text; one share at a time. Resident in "ManagerScene".
class NativeShareManager : public SingletonMonoBehaviour<NativeShareManager> {
 public:
  // The folder in the temporary cache and the gallery's album.
  static constexpr std::string_view DirectoryName = "kestrona";
  // A share sheet that never reports back would otherwise block sharing for the rest of the run.
  static constexpr double ShareTimeoutSeconds = 60;

  // Dropped while a share runs. The picture is encoded at the end of the current frame.
  // onComplete runs once: when the sheet reports, when the share fails, or at the time-out.
  void Share(engine::render::TexturePtr texture, const std::string& hashTag, bool isSaveGaralley,
             std::function<void()> onComplete = {});
  bool IsSharing() const { return _isSharing; }

  // The local date and time as "yyyyMMddHHmmss" + ".png".
  static std::string GetFileName();
  // The temporary cache folder joined with directoryName (created when missing) and fileName.
  static std::string GetSavePath(std::string_view directoryName, std::string_view fileName);

 protected:
  void Update() override;

 private:
  void RunShare(engine::render::TexturePtr texture, std::string hashTag, bool isSaveGaralley);
  void Finish(uint64_t serial, const std::string& logLine);

  struct Pending {
    engine::render::TexturePtr texture;
    std::string hashTag;
    bool isSaveGaralley = false;
  };
  bool _isSharing = false;
  std::optional<Pending> _pending;
  uint64_t _serial = 0;  // the running share; a late report of an abandoned one is ignored
  double _startedAt = 0;
  std::function<void()> _onComplete;
  engine::Connection _endOfFrame;
};
