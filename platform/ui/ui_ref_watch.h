// Guards a plain pointer field to a component the UI does not own (a canvas's camera): it
// remembers the life token of what the field points at, so a field left pointing at a destroyed
// object reads as null instead of dangling. The field must be checked (each frame) while its
// target is still alive; the first check reads the target's token.
#pragma once

#include "platform/core/handle.h"

namespace kh {

class RefWatch {
 public:
  template <class T>
  T* Check(T*& field) {
    if (static_cast<const void*>(field) != seen_) {
      seen_ = field;
      token_ = field ? field->lifeToken() : LifeToken{};
    }
    if (seen_ && !*token_) {
      field = nullptr;
      seen_ = nullptr;
      token_.reset();
    }
    return field;
  }

 private:
  const void* seen_ = nullptr;
  LifeToken token_;
};

}  // namespace kh
