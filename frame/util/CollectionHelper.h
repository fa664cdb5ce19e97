#pragma once
#include <algorithm>
#include <iterator>

template <class T>
class CollectionHelper {
 public:
  // True for a missing collection or one without elements.
  template <class C>
  static bool IsNullOrEmpty(const C* collection) {
    return !collection || std::begin(*collection) == std::end(*collection);
  }
  // True when every element of lookup occurs in containing (order and repeats do not matter).
  template <class C, class L>
  static bool ContainsAll(const C& containing, const L& lookup) {
    for (const T& item : lookup)
      if (std::find(std::begin(containing), std::end(containing), item) == std::end(containing))
        return false;
    return true;
  }
};
