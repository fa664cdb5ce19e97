#pragma once
#include <functional>
#include <utility>

#include "engine/Event.h"

// A value that tells its subscribers of every change. A new subscriber first hears the current
// value; a set to an equal value tells nobody.
template <class T>
class ReactiveProperty {
 public:
  ReactiveProperty() = default;
  explicit ReactiveProperty(T initial) : _value(std::move(initial)) {}

  const T& Value() const { return _value; }
  void SetValue(T value) {
    if (value == _value) return;
    _value = std::move(value);
    _changed(_value);
  }

  [[nodiscard]] engine::Connection Subscribe(std::function<void(const T&)> listener) {
    listener(_value);
    return _changed.Connect(std::move(listener));
  }

 private:
  T _value{};
  engine::Event<const T&> _changed;
};
