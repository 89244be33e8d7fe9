// Sizes of arrays whose element count comes from a caller: the product must not wrap. On a 32-bit
// build 2^30 bucket heads of 4 bytes make 2^32 bytes, which wraps to 0 and would hand out a tiny
// array for a huge table.
#pragma once

#include <concepts>
#include <limits>
#include <optional>

namespace quintrel {

// count x elementSize, or nothing when it does not fit in Size.
template <std::unsigned_integral Size>
constexpr std::optional<Size> checkedArrayBytes(Size count, Size elementSize) {
  if (elementSize != 0 && count > std::numeric_limits<Size>::max() / elementSize) {
    return std::nullopt;
  }
  return count * elementSize;
}

}  // namespace quintrel
