#pragma once
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Object;
void Destroy(Object* object);
void DestroyImmediate(Object* object);

// Shared between an object and its handles; cleared when the object is destroyed.
struct AliveToken {
  bool alive = true;
};

// Base of game objects and components: anything that can be destroyed and referred to by Ref.
class Object {
 public:
  Object() : _token(std::make_shared<AliveToken>()) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { _token->alive = false; }

  const std::shared_ptr<AliveToken>& Token() const { return _token; }
  // True once Destroy() was requested; the object itself goes at the end of the frame.
  bool IsDestroying() const { return _destroying; }

 protected:
  friend class GameObject;
  friend class World;
  friend void Destroy(Object*);
  friend void DestroyImmediate(Object*);
  std::shared_ptr<AliveToken> _token;
  bool _destroying = false;
};

// A checked handle: reads as none once its target has been destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : _ptr(p) {
    if (p) _token = static_cast<const Object*>(p)->Token();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : Ref(o.Get()) {}

  T* Get() const { return (_token && _token->alive) ? _ptr : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() {
    _ptr = nullptr;
    _token.reset();
  }

 private:
  T* _ptr = nullptr;
  std::shared_ptr<AliveToken> _token;
};

// True when the handle's target lives and has not been asked to be destroyed.
template <class T>
bool IsAlive(const Ref<T>& r) {
  T* p = r.Get();
  return p && !static_cast<const Object*>(p)->IsDestroying();
}

}  // namespace engine
