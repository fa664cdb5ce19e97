/*
 * Reads, writes and deletes files, taking file-system errors as codes that end in return values or
 * log lines. The text and binary forms all funnel into the path-taking ReadFile and WriteFile,
 * which use AtomicFile. Only the writers that take a folder create it first; with a full path the
 * folder must already exist.
 */
#include "frame/data/FileManager.h"

#include <filesystem>
#include <system_error>

#include "engine/Log.h"
#include "platform/content/AtomicFile.h"
#include "platform/device/DeviceServices.h"

namespace common {

namespace fs = std::filesystem;

std::string FileManager::GetSecureDataPath() {
  std::string dir = platform::DeviceServices::Current().Settings().FilesDirectory();
  std::error_code ec;
  // The weak form accepts a path whose last parts do not exist yet. On an error the settings'
  // folder is returned as given.
  fs::path canonical = fs::weakly_canonical(fs::absolute(dir, ec), ec);
  return ec ? dir : canonical.string();
}

bool FileManager::FileExists(const std::string& dir, const std::string& fileName) {
  std::error_code ec;
  return fs::is_regular_file(dir + "/" + fileName, ec);
}

std::string FileManager::ReadFile(const std::string& dir, const std::string& fileName) {
  std::string path = dir + "/" + fileName;
  engine::Log::Info("ReadFile:" + path);
  return ReadFile(path);
}

std::string FileManager::ReadFile(const std::string& path) {
  std::string error;
  auto text = platform::AtomicFile::Read(path, &error);
  if (!text) {
    engine::Log::Info("ReadFileError " + error);
    // Callers, LoadBin included, cannot tell an unreadable file from an empty one.
    return "";
  }
  return *text;
}

bool FileManager::WriteFile(const std::string& text, const std::string& dir,
                            const std::string& fileName) {
  SafeCreateDirectory(dir);
  return WriteFile(text, dir + "/" + fileName);
}

bool FileManager::WriteFile(const std::string& text, const std::string& path) {
  std::string error;
  if (platform::AtomicFile::Write(path, text, &error)) return true;
  engine::Log::Error("WriteFileError " + error);
  return false;
}

bool FileManager::WriteCSV(const std::string& text, const std::string& dir,
                           const std::string& fileName) {
  SafeCreateDirectory(dir);
  std::error_code ec;
  fs::remove(dir + "/" + fileName, ec);
  return WriteFile(text + "\n", dir + "/" + fileName);
}

bool FileManager::WriteBin(const std::string& text, const std::string& path) {
  std::string out;
  uint64_t length = text.size();
  // Seven bits per byte, lowest first, with the top bit set while more follow: length 300 gives
  // 0xAC, 0x02. Testing at the end makes length 0 still write one zero byte.
  do {
    uint8_t byte = length & 0x7f;
    length >>= 7;
    if (length) byte |= 0x80;
    out += static_cast<char>(byte);
  } while (length);
  out += text;
  return WriteFile(out, path);
}

bool FileManager::WriteBin(const std::vector<uint8_t>& bytes, const std::string& path) {
  return WriteFile(std::string(bytes.begin(), bytes.end()), path);
}

std::vector<uint8_t> FileManager::LoadBin(const std::string& path) {
  std::string text = ReadFile(path);
  return std::vector<uint8_t>(text.begin(), text.end());
}

void FileManager::SafeCreateDirectory(const std::string& path) {
  std::error_code ec;
  // Missing parents are created too. A failure is only logged here; the caller goes on to its
  // write.
  if (!fs::exists(path, ec)) fs::create_directories(path, ec);
  if (ec) engine::Log::Error("CreateDirectoryError " + ec.message());
}

void FileManager::Delete(const std::string& dir) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return;
  // Read-only entries are made writable first, as the files' attributes are cleared elsewhere.
  std::error_code ignored;
  // The folder itself comes first, because listing it needs these rights.
  fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
  // Links are skipped since changing permissions follows them to targets that may lie outside the
  // folder. An error ends the walk, but the removal is still tried.
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it);
       it.increment(ec))
    if (!it->is_symlink(ignored))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(dir, ec);
  if (ec) engine::Log::Error("DeleteError " + ec.message());
}

}  // namespace common
