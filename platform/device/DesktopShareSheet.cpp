/*
 * Copies the shared picture into a folder and calls back before Share returns. The result starts
 * as NotShared and changes only once the copy has worked, so an earlier failure falls through to
 * the same warning and callback.
 */
#include "platform/device/DesktopShareSheet.h"

#include <filesystem>
#include <fstream>

#include "engine/Log.h"

namespace platform {

namespace fs = std::filesystem;

void DesktopShareSheet::Share(const ShareRequest& request,
                              std::function<void(const ShareResult&)> onResult) {
  ShareResult result{ShareOutcome::NotShared, "share folder"};
  // Cleared first, so a failed share does not leave the previous path behind.
  _lastSavedPath.clear();
  std::error_code ec;
  fs::path source(request.filePath);
  fs::path folder(_settings.ShareDirectory());
  fs::create_directories(folder, ec);
  fs::path target = folder / source.filename();
  // With an error code, a missing source gives false instead of throwing.
  if (!ec && fs::is_regular_file(source, ec)) {
    fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec);
    if (!ec) {
      // "cat.png" gets "cat.txt" beside it.
      std::ofstream text(fs::path(target).replace_extension(".txt"),
                         std::ios::binary | std::ios::trunc);
      text << request.text;
      result.outcome = ShareOutcome::Shared;
      _lastSavedPath = target.string();
      engine::Log::Info("share sheet: saved " + target.string());
    }
  }
  if (result.outcome != ShareOutcome::Shared)
    engine::Log::Warning("share sheet: could not copy " + request.filePath + " to " +
                         folder.string());
  if (onResult) onResult(result);
}

}  // namespace platform
