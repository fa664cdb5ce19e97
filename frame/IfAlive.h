#pragma once
// Callbacks that must not run once their object is gone. Wrap the callback with the object
// it belongs to; the call is skipped when the object has been destroyed meanwhile:
//
//   net->BuzzerQuizGetInfo(common::IfAlive(this, &BQStateGameSync::OnReply));
//   net->BuzzerQuizReady(common::IfAlive(this, [](BQStateTitleLoading& self,
//                                                 const std::string& text) { ... }));
//   _retry = engine::rx::Timer(2, common::IfAlive(this, &BQStateTitleLoading::RequestMaster));
//
// A member or callable that takes fewer arguments than the caller passes gets none (a timer's
// tick count, say). A callback that returns a value returns its default once the object is gone.
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/Object.h"

namespace common {

template <class T, class F>
auto IfAlive(T* object, F f) {
  return [self = engine::Ref<T>(object), f = std::move(f)](auto&&... args) mutable {
    if constexpr (std::is_invocable_v<F&, T&, decltype(args)...>) {
      using R = std::invoke_result_t<F&, T&, decltype(args)...>;
      if (!self) return R();
      return std::invoke(f, *self.Get(), std::forward<decltype(args)>(args)...);
    } else {
      using R = std::invoke_result_t<F&, T&>;
      if (!self) return R();
      return std::invoke(f, *self.Get());
    }
  };
}

}  // namespace common
