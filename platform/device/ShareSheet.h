#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class ShareOutcome { Unknown = 0, Shared = 1, NotShared = 2 };
std::string_view ToString(ShareOutcome outcome);

struct ShareRequest {
  std::string filePath;  // the picture to share
  std::string subject;
  std::string text;
};

struct ShareResult {
  ShareOutcome outcome = ShareOutcome::Unknown;
  std::string target;  // the app the user chose, when the platform tells
};

// The system's share sheet. It reports once, when the user has finished with it (on the main
// thread); a sheet may also never report.
class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  virtual void Share(const ShareRequest& request,
                     std::function<void(const ShareResult&)> onResult) = 0;
  // Where the last share put the picture when the sheet keeps it in a folder (the desktop);
  // empty elsewhere.
  virtual std::string LastSavedPath() const { return {}; }
};

}  // namespace platform
