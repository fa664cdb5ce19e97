#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/net/HttpRequest.h"

// A request's headers in insertion order; setting a name again replaces its value in place.
class NetworkHeaders {
 public:
  using Entry = std::pair<std::string, std::string>;
  void Add(std::string name, std::string value) {
    for (auto& e : _entries)
      if (e.first == name) {
        e.second = std::move(value);
        return;
      }
    _entries.emplace_back(std::move(name), std::move(value));
  }
  const std::vector<Entry>& Entries() const { return _entries; }
  size_t Count() const { return _entries.size(); }
  bool Empty() const { return _entries.empty(); }
  const std::string* Find(std::string_view name) const {
    for (auto& e : _entries)
      if (e.first == name) return &e.second;
    return nullptr;
  }
  auto begin() const { return _entries.begin(); }
  auto end() const { return _entries.end(); }

 private:
  std::vector<Entry> _entries;
};

// One request's description, made per request and kept by its Network for resends.
struct NetworkParam {
  using HTTPMethods = platform::HttpMethod;
  static constexpr int32_t DefaultRetryIntervalMS = 1000;
  static constexpr int32_t DefaultRetryMax = 3;

  std::string url;
  HTTPMethods httpMethods = HTTPMethods::Get;
  std::string data;  // JSON body; empty sends none
  NetworkHeaders header;
  int32_t retryIntervalMS = DefaultRetryIntervalMS;
  int32_t retryMax = DefaultRetryMax;
};
