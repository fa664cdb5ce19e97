#pragma once
#include <string>

// A settings asset with the content version per platform; the Android one is the one in use.
class BundleInfoSO {
 public:
  std::string iOSVersion = "3.0";
  std::string androidVersion = "3.0";
  const std::string& GetVersrion() const { return androidVersion; }
  void SetVersrion(std::string version) { androidVersion = std::move(version); }
};
