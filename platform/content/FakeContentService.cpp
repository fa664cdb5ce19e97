/*
 * Plays scripted answers through ordinary operations. Each request is logged and gets a new
 * operation, and a posted step later checks its key against the scripted tables, so a failure set
 * between the call and the step still counts. A held download skips that step and waits in a
 * single slot until FinishHeldDownload ends it.
 */
#include "platform/content/FakeContentService.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>

namespace platform {

FakeContentService::FakeContentService(boost::asio::io_context& io)
    : _io(io), _alive(std::make_shared<bool>(true)) {}

FakeContentService::~FakeContentService() { *_alive = false; }

void FakeContentService::Post(std::function<void()> step) {
  // A step still queued when the service is destroyed finds the flag gone or false and does
  // nothing.
  std::weak_ptr<bool> alive = _alive;
  boost::asio::post(_io, [alive, step = std::move(step)] {
    if (auto a = alive.lock(); a && *a) step();
  });
}

void FakeContentService::Fail(const ContentOperationPtr& op, const std::string& text) {
  // Reported before the operation ends, so hook handlers run ahead of Completed() handlers.
  ReportException(*op, text);
  op->Fail(text);
}

ContentOperationPtr FakeContentService::GetDownloadSize(const std::string& key) {
  _calls.push_back("size:" + key);
  auto op = std::make_shared<ContentOperation>(ContentOperation::Kind::DownloadSize, key);
  Post([this, op] {
    auto it = _sizes.find(op->Key());
    // An unscripted key and one marked to fail give the same text; a key scripted with size 0
    // succeeds.
    if (it == _sizes.end() || _failSize.count(op->Key()))
      return Fail(op, "unknown content key " + op->Key());
    op->SetSize(it->second);
    op->Succeed();
  });
  return op;
}

ContentOperationPtr FakeContentService::DownloadDependencies(const std::string& key,
                                                             bool autoReleaseHandle) {
  _calls.push_back("download:" + key);
  auto op = std::make_shared<ContentOperation>(ContentOperation::Kind::Download, key);
  op->SetAutoRelease(autoReleaseHandle);
  auto it = _sizes.find(key);
  // Read during the call, so a size scripted afterwards is not seen. An unscripted key does not
  // fail here: its total is 0 and the download can still succeed.
  op->SetTotalBytes(it == _sizes.end() ? 0 : it->second);
  if (_hold) {
    // The slot keeps only the latest held download. The failure set is not consulted for it; the
    // argument of FinishHeldDownload decides.
    _held = op;
    return op;
  }
  Post([this, op] {
    if (_failDownload.count(op->Key())) return Fail(op, "download of " + op->Key() + " failed");
    // The whole total arrives in one step. With a total of 0 the percentage stays 0 until
    // Succeed() sets it to 1.
    op->AddDownloadedBytes(op->TotalBytes());
    op->Succeed();
  });
  return op;
}

void FakeContentService::FinishHeldDownload(bool succeeded) {
  if (!_held) return;
  // The slot is emptied before the operation ends, so a completion handler can start another held
  // download without losing it.
  auto op = std::exchange(_held, nullptr);
  if (succeeded)
    op->Succeed();
  else
    Fail(op, "download of " + op->Key() + " failed");
}

ContentOperationPtr FakeContentService::LoadAsset(const std::string& address) {
  _calls.push_back("load:" + address);
  auto op = std::make_shared<ContentOperation>(ContentOperation::Kind::LoadAsset, address);
  Post([this, op] {
    auto it = _addresses.find(op->Key());
    // Labels and addresses share one failure set, so a name used for both fails in both.
    if (it == _addresses.end() || _failLoad.count(op->Key()))
      return Fail(op, "unknown content address " + op->Key());
    op->AddAsset(it->second);
    op->Succeed();
  });
  return op;
}

ContentOperationPtr FakeContentService::LoadAssets(const std::string& label) {
  _calls.push_back("labels:" + label);
  auto op = std::make_shared<ContentOperation>(ContentOperation::Kind::LoadAssets, label);
  Post([this, op] {
    auto it = _labels.find(op->Key());
    if (it == _labels.end() || _failLoad.count(op->Key()))
      return Fail(op, "unknown content label " + op->Key());
    for (const auto& a : it->second) op->AddAsset(a);
    op->Succeed();
  });
  return op;
}

void FakeContentService::Release(const ContentOperationPtr& operation) {
  // A null operation is ignored and leaves no entry in the call list.
  if (!operation) return;
  _calls.push_back("release:" + operation->Key());
  operation->Release();
}

}  // namespace platform
