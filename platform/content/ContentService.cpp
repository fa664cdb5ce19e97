/*
 * Answers size queries, downloads and loads by posting a step to the io_context and handing back
 * the operation at once. The step looks the key, address or label up in the catalog; downloads and
 * loads then gather the files the cache lacks into a Job. FetchMissing works through that Job one
 * file at a time, and its done callback ends the operation, for loads by reading the files in
 * FinishLoad. Without a content URL nothing counts as missing, so the same path goes straight to
 * the package folder.
 */
#include "platform/content/ContentService.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <cctype>

#include "platform/content/AtomicFile.h"

namespace platform {

namespace {

// Catalog paths may hold spaces ("fonts/NotoSansJP-Regular SDF.json"): encode them for the URL.
std::string EncodePath(std::string_view path) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // The unsigned type matters for bytes above 127: a negative char would be invalid for isalnum
  // and would index outside the hex table.
  for (unsigned char c : path) {
    // The slash stays as it is so that the path keeps its folders; a space (0x20) becomes "%20".
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace

// The state of one fetch, kept alive between files by the HTTP callback that holds it. The entries
// are borrowed from the catalog, which is set only in the constructor, and next is the index of
// the file to request.
struct ContentService::Job {
  ContentOperationPtr op;
  std::vector<const ContentEntry*> missing;
  size_t next = 0;
  std::function<void()> done;
};

ContentService::ContentService(boost::asio::io_context& io, ContentServiceSettings settings,
                               std::shared_ptr<HttpClient> http)
    : _io(io),
      _settings(std::move(settings)),
      _http(std::move(http)),
      _cache(_settings.cacheDir),
      _alive(std::make_shared<bool>(true)) {
  // A catalog that fails to load does not stop construction: the error text is kept, and each
  // operation started later fails with it.
  _catalog = ContentCatalog::Load(_settings.packageDir + "/catalog.json", &_catalogError);
  // FetchMissing adds its own slash, so "content//" is cut to "content". A URL made only of
  // slashes ends up empty and selects the package folder.
  while (!_settings.contentUrl.empty() && _settings.contentUrl.back() == '/')
    _settings.contentUrl.pop_back();
}

ContentService::~ContentService() { *_alive = false; }

void ContentService::Post(std::function<void()> step) {
  // The step holds only a weak reference to the flag, so it is skipped when the service has been
  // destroyed before the io_context reaches it.
  std::weak_ptr<bool> alive = _alive;
  // post() never runs the step inside this call, which gives the caller time to connect to
  // Completed() first.
  boost::asio::post(_io, [alive, step = std::move(step)] {
    if (auto a = alive.lock(); a && *a) step();
  });
}

void ContentService::Fail(const ContentOperationPtr& op, const std::string& text) {
  // The hook runs before the operation ends, so its handlers still see IsDone() as false and an
  // auto-released operation as valid.
  ReportException(*op, text);
  op->Fail(text);
}

std::string ContentService::SourcePath(const ContentEntry& entry) const {
  return Remote() ? _cache.PathOf(entry) : _settings.packageDir + "/" + entry.file;
}

ContentOperationPtr ContentService::GetDownloadSize(const std::string& key) {
  auto op = std::make_shared<ContentOperation>(ContentOperation::Kind::DownloadSize, key);
  Post([this, op] {
    if (!_catalog) return Fail(op, _catalogError);
    auto deps = _catalog->KeyDependencies(op->Key());
    if (!deps) return Fail(op, "unknown content key " + op->Key());
    // With dependencies of 100 and 40 bytes and only the first in the cache, the answer is 40.
    int64_t size = 0;
    if (Remote())
      for (const ContentEntry* e : *deps)
        if (!_cache.Has(*e)) size += e->size;
    op->SetSize(size);
    op->Succeed();
  });
  return op;
}

ContentOperationPtr ContentService::DownloadDependencies(const std::string& key,
                                                         bool autoReleaseHandle) {
  auto op = std::make_shared<ContentOperation>(ContentOperation::Kind::Download, key);
  op->SetAutoRelease(autoReleaseHandle);
  Post([this, op] {
    if (!_catalog) return Fail(op, _catalogError);
    auto deps = _catalog->KeyDependencies(op->Key());
    if (!deps) return Fail(op, "unknown content key " + op->Key());
    auto job = std::make_shared<Job>();
    job->op = op;
    if (Remote())
      for (const ContentEntry* e : *deps)
        if (!_cache.Has(*e)) job->missing.push_back(e);
    job->done = [op] { op->Succeed(); };
    // When nothing is missing this calls done at once, so a fully cached key succeeds without a
    // request.
    FetchMissing(job);
  });
  return op;
}

ContentOperationPtr ContentService::LoadAsset(const std::string& address) {
  auto op = std::make_shared<ContentOperation>(ContentOperation::Kind::LoadAsset, address);
  Post([this, op] {
    if (!_catalog) return Fail(op, _catalogError);
    const ContentEntry* e = _catalog->FindAsset(op->Key());
    if (!e) return Fail(op, "unknown content address " + op->Key());
    std::vector<const ContentEntry*> entries{e};
    auto job = std::make_shared<Job>();
    job->op = op;
    // A cached entry leaves the list empty, and the load goes straight to reading the file.
    if (Remote() && !_cache.Has(*e)) job->missing.push_back(e);
    job->done = [this, op, entries] { FinishLoad(op, entries); };
    FetchMissing(job);
  });
  return op;
}

ContentOperationPtr ContentService::LoadAssets(const std::string& label) {
  auto op = std::make_shared<ContentOperation>(ContentOperation::Kind::LoadAssets, label);
  Post([this, op] {
    if (!_catalog) return Fail(op, _catalogError);
    auto entries = _catalog->LabelAssets(op->Key());
    if (!entries) return Fail(op, "unknown content label " + op->Key());
    auto job = std::make_shared<Job>();
    job->op = op;
    if (Remote())
      for (const ContentEntry* e : *entries)
        if (!_cache.Has(*e)) job->missing.push_back(e);
    // The load covers all the label's entries, not just the fetched ones. The list is copied
    // because the local one ends with this step, while the fetch may go on.
    job->done = [this, op, entries = *entries] { FinishLoad(op, entries); };
    FetchMissing(job);
  });
  return op;
}

void ContentService::FetchMissing(std::shared_ptr<Job> job) {
  // True only on the first pass, as next grows before each further call. The total covers just the
  // missing files: with 300 and 100 bytes to fetch, progress reads 0.75 after the first.
  if (job->next == 0) {
    int64_t total = 0;
    for (const ContentEntry* e : job->missing) total += e->size;
    job->op->SetTotalBytes(total);
  }
  if (job->next >= job->missing.size()) return job->done();
  // Asked before each request, so a release during one file keeps the next from being requested.
  if (!job->op->IsValid()) return Fail(job->op, "released before it finished");
  if (!_http) return Fail(job->op, "no HTTP client for " + _settings.contentUrl);
  const ContentEntry* entry = job->missing[job->next];
  HttpRequest request;
  request.url = _settings.contentUrl + "/" + EncodePath(entry->file);
  std::weak_ptr<bool> alive = _alive;
  _http->Send(request, [this, alive, job, entry, url = request.url](HttpResult r) {
    // Must come first: once the service is gone, neither this nor the catalog entry may be
    // touched.
    if (auto a = alive.lock(); !a || !*a) return;
    // Any 2xx status is accepted. A finished 404 is reported as "HTTP 404", an unfinished request
    // with the client's own error text.
    if (!r.Finished() || r.Status() < 200 || r.Status() > 299)
      return Fail(job->op, "GET " + url + " failed: " +
                               (r.Finished() ? "HTTP " + std::to_string(r.Status()) : r.error));
    std::string why;
    if (!_cache.Store(*entry, r.response->body, &why)) return Fail(job->op, why);
    // Counts the catalog's size, the same figure the total was summed from, so the last file
    // brings progress to exactly 1.
    job->op->AddDownloadedBytes(entry->size);
    ++job->next;
    // The next request starts only after this file is stored, so a job has one request running at
    // a time.
    FetchMissing(job);
  });
}

void ContentService::FinishLoad(const ContentOperationPtr& op,
                                const std::vector<const ContentEntry*>& entries) {
  for (const ContentEntry* e : entries) {
    std::string why;
    auto bytes = AtomicFile::Read(SourcePath(*e), &why);
    // One unreadable file fails the whole operation; assets added before it stay there until the
    // release.
    if (!bytes) return Fail(op, why);
    op->AddAsset(ContentAsset{*e, std::move(*bytes)});
  }
  op->Succeed();
}

}  // namespace platform
