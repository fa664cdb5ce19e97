/*
 * Carries an operation from running to ended: bytes feed the percentage, then Succeed or Fail
 * fills in the result and Finish announces it through the completed event.
 */
#include "platform/content/ContentOperation.h"

#include <algorithm>

namespace platform {

const char* ContentStatusName(ContentStatus status) {
  switch (status) {
    case ContentStatus::None:
      return "None";
    case ContentStatus::Succeeded:
      return "Succeeded";
    case ContentStatus::Failed:
      return "Failed";
  }
  return "None";
}

void ContentOperation::AddDownloadedBytes(int64_t bytes) {
  _downloadedBytes += bytes;
  // With no total the percentage stays as it was; 50 of 200 bytes gives 0.25, and any excess is
  // capped at 1.
  if (_totalBytes > 0)
    _percent = std::min(1.0f, static_cast<float>(static_cast<double>(_downloadedBytes) /
                                                 static_cast<double>(_totalBytes)));
}

void ContentOperation::Succeed() {
  _percent = 1;
  Finish(ContentStatus::Succeeded);
}

void ContentOperation::Fail(std::string error) {
  _error = std::move(error);
  Finish(ContentStatus::Failed);
}

void ContentOperation::Finish(ContentStatus status) {
  // Later endings neither change the status nor fire the event again.
  if (_done) return;
  _done = true;
  _status = status;
  _completed.Invoke();
  // Released only after the event, so handlers can still read the assets.
  if (_autoRelease) Release();
}

void ContentOperation::Release() {
  _released = true;
  // clear() alone would keep the vector's capacity.
  _assets.clear();
  _assets.shrink_to_fit();
}

}  // namespace platform
