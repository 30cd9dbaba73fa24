// Fast component lookups for the UI's hot paths (layout and hit tests run every frame). The UI's
// own leaf types are matched by exact dynamic type, which costs a pointer comparison per
// component instead of a dynamic_cast; a class derived from one of them is not found here.
// type_info objects are compared by address: the engine links into one executable, where each
// type has a single one (comparing them with == would compare their names as strings).
#pragma once

#include <typeinfo>

#include "platform/core/game_object.h"

namespace kh::ui_lookup {

template <class T>
bool IsExactly(const Component* p) {
  return &typeid(*p) == &typeid(T);
}

template <class T>
T* Exact(const GameObject* o) {
  if (!o) return nullptr;
  for (const auto& c : o->components()) {
    Component* p = c.get();
    if (IsExactly<T>(p) && *p->lifeToken()) return static_cast<T*>(p);
  }
  return nullptr;
}

// On the object or the nearest ancestor that has one.
template <class T>
T* InParent(const GameObject* o) {
  for (const Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
    if (T* c = Exact<T>(t->gameObject())) return c;
  return nullptr;
}

}  // namespace kh::ui_lookup
