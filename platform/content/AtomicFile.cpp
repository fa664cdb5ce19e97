/*
 * Replaces whole files through a temporary sibling and reads whole files into strings. Failures
 * are reported by the return value, with a text in the optional error argument. A write, flush or
 * rename that fails also tries to remove the temporary file.
 */
#include "platform/content/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

bool Fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

std::string Errno() { return std::strerror(errno); }

}  // namespace

bool AtomicFile::Write(const std::string& path, std::string_view bytes, std::string* error) {
  fs::path target(path);
  std::error_code ec;
  // A bare file name has an empty parent path, so there is no folder to create.
  if (target.has_parent_path()) {
    fs::create_directories(target.parent_path(), ec);
    if (ec)
      return Fail(error, "cannot create " + target.parent_path().string() + ": " + ec.message());
  }
  // Staying in the target's folder keeps both names on one file system, which rename needs.
  std::string temp = path + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(error, "cannot create " + temp + ": " + Errno());
  size_t written = 0;
  while (written < bytes.size()) {
    // write may take fewer bytes than asked. If 6 of 10 go out, the next round starts at offset 6
    // with 4 left; an interrupted call is simply repeated.
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Saved first, because close and remove can change errno.
      std::string why = Errno();
      ::close(fd);
      fs::remove(temp, ec);
      return Fail(error, "cannot write " + temp + ": " + why);
    }
    written += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    std::string why = Errno();
    fs::remove(temp, ec);
    return Fail(error, "cannot flush " + temp + ": " + why);
  }
  fs::rename(temp, target, ec);
  if (ec) {
    // A separate code, so that the removal does not overwrite the rename error reported below.
    std::error_code ignored;
    fs::remove(temp, ignored);
    return Fail(error, "cannot rename " + temp + ": " + ec.message());
  }
  return true;
}

std::optional<std::string> AtomicFile::Read(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Fail(error, "cannot open " + path);
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    Fail(error, "cannot read " + path);
    return std::nullopt;
  }
  // An empty file sets the fail bit on the string stream, not on in, so it yields an empty string
  // and no error.
  return text.str();
}

}  // namespace platform
