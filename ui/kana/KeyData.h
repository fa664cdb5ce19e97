#pragma once
#include <string>

// One key of the on-screen keyboard: the form it writes and its voiced, semi-voiced and small
// forms (empty when the key has none). A disabled key is a blank that cannot be pressed.
struct KeyData {
  std::string _default;
  std::string _dakuten;
  std::string _handakuten;
  std::string _komoji;
  bool _disable = false;
};
