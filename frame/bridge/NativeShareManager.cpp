/*
 * Saves a picture as a PNG in the temporary cache and offers it to the device's share sheet, one
 * share at a time. Share stores the request, the end-of-frame handler passes it to RunShare, and
 * Finish ends it on a failed save, on the sheet's report or on the timeout in Update. _isSharing
 * blocks further requests until then, and _serial ties each report to its share.
 */
#include "frame/bridge/NativeShareManager.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/World.h"
#include "frame/time/DeviceClock.h"
#include "platform/device/DeviceServices.h"

namespace fs = std::filesystem;

// tm_year counts from 1900 and tm_mon from 0, so 124 and 0 give a name that starts with "202401".
// The name is exact to the second only: two calls within one second return the same one.
std::string NativeShareManager::GetFileName() {
  std::tm t = DeviceClock::ToLocal(DeviceClock::UtcNow());
  char buf[80];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d.png", t.tm_year + 1900, t.tm_mon + 1,
                t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  return buf;
}

std::string NativeShareManager::GetSavePath(std::string_view directoryName,
                                            std::string_view fileName) {
  fs::path dir =
      fs::path(platform::DeviceServices::Current().Settings().TemporaryCacheDirectory()) /
      std::string(directoryName);
  std::error_code ec;
  // An error is not reported here; without the directory the file cannot be opened, and RunShare
  // ends the share there.
  fs::create_directories(dir, ec);
  return (dir / std::string(fileName)).string();
}

void NativeShareManager::Share(engine::render::TexturePtr texture, const std::string& hashTag,
                               bool isSaveGaralley, std::function<void()> onComplete) {
  // A request made during a running share is dropped and its onComplete never runs; the same holds
  // for a null texture below.
  if (_isSharing) return;
  if (!texture) {
    engine::Log::Error("NativeShareManager: no picture to share");
    return;
  }
  _isSharing = true;
  ++_serial;
  _startedAt = world().RealtimeSinceStartup();
  _onComplete = std::move(onComplete);
  // The picture may be drawn later in this frame: take it at the frame's end.
  _pending = Pending{std::move(texture), hashTag, isSaveGaralley};
  // The connection is made once and kept; on frames without a pending request the handler returns
  // at once.
  if (!_endOfFrame.Connected())
    _endOfFrame = world().OnEndOfFrame().Connect([this] {
      if (!_pending) return;
      // The request is moved out and cleared before it runs, so the next frame's end does not
      // repeat it, and Update may start to apply the timeout.
      Pending p = std::move(*_pending);
      _pending.reset();
      RunShare(std::move(p.texture), std::move(p.hashTag), p.isSaveGaralley);
    });
}

void NativeShareManager::RunShare(engine::render::TexturePtr texture, std::string hashTag,
                                  bool isSaveGaralley) {
  // The callback below keeps this number, because _serial may have moved on by the time the sheet
  // reports.
  const uint64_t serial = _serial;
  const std::string fileName = GetFileName();
  const std::string path = GetSavePath(DirectoryName, fileName);
  std::vector<uint8_t> png = texture->EncodePNG();
  {
    // The inner scope closes the file, and so flushes it, before the share sheet receives its
    // path.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out)
      out.write(reinterpret_cast<const char*>(png.data()),
                static_cast<std::streamsize>(png.size()));
    // A failed save also goes through Finish, so that onComplete runs and the next share is
    // possible.
    if (png.empty() || !out) {
      Finish(serial, "share image could not be saved: " + path);
      return;
    }
  }
  engine::Log::Info("share image save path:" + path);

  auto& device = platform::DeviceServices::Of(world());
  if (isSaveGaralley) {
    // The permission is only logged; the share sheet opens whatever the gallery answered.
    platform::GalleryPermission permission =
        device.GetGallery().SaveImage(png, std::string(DirectoryName), fileName);
    engine::Log::Info("Permision result:" + std::string(platform::ToString(permission)));
  }
  // The report can come after this component is destroyed, so the callback holds a Ref and checks
  // it instead of capturing this.
  engine::Ref<NativeShareManager> self(this);
  device.GetShareSheet().Share(
      {path, "", hashTag}, [self, serial](const platform::ShareResult& result) {
        if (NativeShareManager* m = self.Get())
          m->Finish(serial, "Share result: " + std::string(platform::ToString(result.outcome)) +
                                ", selected app: " + result.target);
      });
}

void NativeShareManager::Finish(uint64_t serial, const std::string& logLine) {
  // Only the first report of the current share counts. If share 4 times out and share 5 has begun,
  // a late report for 4 is ignored and 5 goes on.
  if (!_isSharing || serial != _serial) return;
  _isSharing = false;
  engine::Log::Info(logLine);
  // The callback is moved out and _isSharing already cleared, so onComplete may itself call Share
  // without its new callback being lost.
  auto onComplete = std::move(_onComplete);
  _onComplete = nullptr;
  if (onComplete) onComplete();
}

void NativeShareManager::Update() {
  // A request still waiting for the frame's end cannot time out, as RunShare would then run for a
  // share already finished.
  if (_isSharing && !_pending &&
      world().RealtimeSinceStartup() - _startedAt >= ShareTimeoutSeconds) {
    engine::Log::Warning(
        "NativeShareManager: the share sheet did not report back; sharing is free again");
    Finish(_serial, "Share result: no report");
  }
}
