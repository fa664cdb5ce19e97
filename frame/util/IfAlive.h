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

namespace detail {
// Calls f with the object and the arguments it takes: all of them, or none.
template <class F, class T, class... Args>
decltype(auto) InvokeAlive(F& f, T& object, Args&&... args) {
  if constexpr (std::is_invocable_v<F&, T&, Args...>)
    return std::invoke(f, object, std::forward<Args>(args)...);
  else
    return std::invoke(f, object);
}
}  // namespace detail

template <class T, class F>
auto IfAlive(T* object, F f) {
  return [self = engine::Ref<T>(object), f = std::move(f)](auto&&... args) mutable {
    using R = decltype(detail::InvokeAlive(f, *self.Get(), std::forward<decltype(args)>(args)...));
    if (!self) {
      if constexpr (std::is_void_v<R>) return;
      else return std::remove_cvref_t<R>();
    }
    return detail::InvokeAlive(f, *self.Get(), std::forward<decltype(args)>(args)...);
  };
}

}  // namespace common
