// The bit pattern of a floating-point value, and a value of a bit pattern: what std::bit_cast
// does, for the libraries that do not have it yet (the web build's). Touches nothing.
#pragma once

#include <cstring>
#include <type_traits>

namespace kravo {

// REQUIRES: To and From are trivially copyable and of the same size.
template <typename To, typename From>
To bitPattern(const From& from) {
  static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
                std::is_trivially_copyable_v<From>);
  To to;
  std::memcpy(&to, &from, sizeof to);  // one move once compiled
  return to;
}

}  // namespace kravo
