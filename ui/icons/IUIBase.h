#pragma once
#include <functional>

namespace common {

// A view that can be reset, shown and hidden; Show and Hide call back when done.
class IUIBase {
 public:
  virtual ~IUIBase() = default;
  virtual void Init() = 0;
  virtual void Show(std::function<void()> onComplete = {}) = 0;
  virtual void Hide(std::function<void()> onComplete = {}) = 0;
};

}  // namespace common
