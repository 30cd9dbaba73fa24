// Base of a scene component with one lazily found or created instance per type T (T derives from
// GenericSingletonClass<T>). Instance() looks for a T in the scene and makes one, on a new object
// named after T, when there is none. A second T arriving later stays alive but is ignored.
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace kh {

// "kh::HomepageManager" -> "HomepageManager".
template <class T>
std::string SingletonTypeName() {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> raw(
      abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
  std::string name = (status == 0 && raw) ? raw.get() : typeid(T).name();
  auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

template <class T>
class GenericSingletonClass : public Component {
 public:
  static inline T* instance = nullptr;

  // Set before the component wakes: when true its scene object survives scene reloads.
  bool isDontDestryOnLoad = false;

  static T* Instance() {
    if (instance) return instance;
    Scene* scene = Scene::Active();
    if (!scene) return nullptr;
    T* found = scene->FindObjectOfType<T>(true);
    if (!found) {
      // Adding the component wakes it, which makes it the instance.
      found = scene->CreateObject(SingletonTypeName<T>())->template AddComponent<T>();
    }
    instance = found;
    return instance;
  }

 protected:
  // Deriving classes that override these call them first.
  void Awake() override {
    if (instance) return;
    instance = static_cast<T*>(this);
    if (isDontDestryOnLoad) scene().DontDestroyOnLoad(gameObject());
  }
  void OnDestroy() override {
    if (instance == static_cast<T*>(this)) instance = nullptr;
  }
};

}  // namespace kh
