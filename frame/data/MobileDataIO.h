#pragma once
#include <string>

#include "frame/data/IDataIO.h"

namespace common {

// Master records in the folder "Data" of the files directory, one JSON text per file. A stored
// file that is not JSON (damaged on the disk, or left by a broken write) reads as empty, so the
// game fetches its master again as if none were stored.
class MobileDataIO : public IDataIO {
 public:
  static constexpr const char* kDataFolder = "Data";
  static std::string DataDirectory();

  std::string Read(const std::string& fileName, const std::string& extension) override;
  void Write(const std::string& fileName, const std::string& data,
             const std::string& extension) override;
};

// Reads master records from the text assets "Master/" + fileName inside the package; writes
// nothing. A test double.
class TestDataIO : public IDataIO {
 public:
  std::string Read(const std::string& fileName, const std::string& extension) override;
  void Write(const std::string&, const std::string&, const std::string&) override {}
};

}  // namespace common
