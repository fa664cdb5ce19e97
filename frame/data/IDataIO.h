#pragma once
#include <string>

namespace common {

// A text store for the master records that games keep between runs.
class IDataIO {
 public:
  virtual ~IDataIO() = default;
  virtual std::string Read(const std::string& fileName, const std::string& extension) = 0;
  virtual void Write(const std::string& fileName, const std::string& data,
                     const std::string& extension) = 0;
};

}  // namespace common
