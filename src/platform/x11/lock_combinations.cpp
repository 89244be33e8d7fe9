#include "platform/x11/lock_combinations.h"

namespace quintrel::x11 {

std::vector<unsigned> lockCombinations(const LockMasks& masks, NumLockRule rule) {
  std::vector<unsigned> combinations{0};
  const auto addEither = [&](unsigned lock) {
    if (lock == 0) return;
    const std::size_t count = combinations.size();
    for (std::size_t i = 0; i < count; ++i) combinations.push_back(combinations[i] | lock);
  };
  addEither(masks.capsLock);
  addEither(masks.scrollLock);
  if (masks.numLock == 0 || rule == NumLockRule::Either) {
    addEither(masks.numLock);
  } else if (rule == NumLockRule::On) {
    for (unsigned& combination : combinations) combination |= masks.numLock;
  }
  return combinations;
}

}  // namespace quintrel::x11
