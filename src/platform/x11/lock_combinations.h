// The lock modifiers a hotkey grab covers. X matches a passive grab's modifiers exactly, CapsLock,
// NumLock and ScrollLock included, so a hotkey is grabbed once for each combination of the locks
// under which it is to fire.
#pragma once

#include <vector>

#include "platform/keysyms/virtual_key_keysyms.h"

namespace quintrel::x11 {

using keysyms::NumLockRule;

// The modifier bits the lock keys set; 0 for a lock the keyboard lacks.
struct LockMasks {
  unsigned capsLock = 0;
  unsigned numLock = 0;
  unsigned scrollLock = 0;
};

// Every combination of the locks under which a key that follows rule is grabbed: all of them for
// NumLockRule::Either, those with NumLock for On, those without it for Off. Without a NumLock
// modifier NumLock cannot be told apart, so every rule gets all of them.
std::vector<unsigned> lockCombinations(const LockMasks& masks, NumLockRule rule);

}  // namespace quintrel::x11
