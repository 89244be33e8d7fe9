// The value slot and key part of a keyed-table node: storing, replacing, releasing, copying out
// and comparing.
#include <cstring>

#include "keyedtable/keyed_table.h"

namespace quintrel {
namespace {

// memcpy reads the raw pointer without relying on the slot's alignment or type.
void* loadReference(const char* slot) {
  void* reference;
  std::memcpy(&reference, slot, sizeof reference);
  return reference;
}

void storeReference(char* slot, const void* reference) {
  std::memcpy(slot, &reference, sizeof reference);
}

}  // namespace

// Hands out the stored pointer itself, not a clone.
void* KeyedTable::storedObject(const Node* node) const { return loadReference(valueSlot(node)); }

// Numbers are kept in native order in slots of their width, so reading them back is a plain load
// whatever the machine's byte order.
bool KeyedTable::storeValue(Node* node, const Value& value) {
  char* slot = valueSlot(node);
  switch (valueKind_) {
    case ValueKind::Text:
    case ValueKind::Bytes: {
      // A null data pointer counts as empty whatever length says. The slot becomes the all-zero
      // word, which release and compare recognise without touching memory.
      if (value.data == nullptr || value.length == 0) {
        table::TextSlot{0}.store(slot);
        return true;
      }
      // A 5-byte value becomes one word: 1 in bit 0, 5 in bits 1 to 3 (low byte 11), and the bytes
      // in bits 8 to 47, with no block allocated.
      if (value.length <= table::kLongestInPlace) {
        table::TextSlot::inPlaceOf(value.data, value.length).store(slot);
        return true;
      }
      // Lengths past 2^31 - 1 are refused before the uint32 cast, so the block's length header
      // always holds the full length.
      if (value.length > 0x7FFFFFFFU) return false;
      const auto length = static_cast<std::uint32_t>(value.length);
      // The block is the 4-byte length followed by the bytes with no terminator. releaseText later
      // rebuilds the same header-plus-length size, which the pool needs in order to find the
      // block's class.
      void* block = allocateBlock(table::kValueBlockHeader + length);
      if (block == nullptr) return false;
      std::memcpy(block, &length, sizeof length);
      std::memcpy(static_cast<char*>(block) + table::kValueBlockHeader, value.data, length);
      table::TextSlot::ofBlock(block).store(slot);
      return true;
    }
    case ValueKind::Object:
      // The slot holds the handler's clone, never the caller's pointer; a null object stores null.
      storeReference(slot,
                     value.object != nullptr ? valueHandler_->cloneValue(value.object) : nullptr);
      return true;
    default:
      // A 4-byte number kind keeps only the low 32 bits of value.bits.
      if (valueSize_ == 8) {
        std::memcpy(slot, &value.bits, 8);
      } else {
        const auto bits = static_cast<std::uint32_t>(value.bits);
        std::memcpy(slot, &bits, 4);
      }
      return true;
  }
}

// The new value is stored before the old one goes: the caller's value may be the stored object
// itself (get hands it out), which must not be released before it is cloned.
bool KeyedTable::replaceValue(Node* node, const Value& value) {
  // Numbers own nothing, so overwriting them in place is enough.
  if (isNumberKind(valueKind_)) return storeValue(node, value);
  char* slot = valueSlot(node);
  if (valueKind_ == ValueKind::Object) {
    // On failure the old reference is written back, so the node keeps its previous value and the
    // caller sees false.
    void* old = loadReference(slot);
    if (!storeValue(node, value)) {
      storeReference(slot, old);
      return false;
    }
    if (old != nullptr) valueHandler_->releaseValue(old);
    return true;
  }
  // The whole old word is saved, and it is written back if storing fails (too long, or no memory
  // for the block), so the old block stays referenced and is not freed.
  const table::TextSlot old = table::TextSlot::load(slot);
  if (!storeValue(node, value)) {
    old.store(slot);
    return false;
  }
  // Only after the new value is in place is the old block freed; an empty or in-place old value
  // frees nothing.
  releaseText(old);
  return true;
}

// Only a block-backed value owns memory. Its size comes back from the stored length: a 20-byte
// value frees 24 bytes, the size it was allocated with.
void KeyedTable::releaseText(table::TextSlot text) {
  if (!text.empty() && !text.inPlace()) {
    freeBlock(text.block(), table::kValueBlockHeader + text.blockLength());
  }
}

// Releases what the slot owns: nothing for numbers, the block for long texts, and the object
// through the handler. The slot itself is not cleared.
void KeyedTable::releaseValue(Node* node) {
  if (isNumberKind(valueKind_)) return;
  if (valueKind_ != ValueKind::Object) {
    releaseText(table::TextSlot::load(valueSlot(node)));
    return;
  }
  if (void* stored = loadReference(valueSlot(node))) valueHandler_->releaseValue(stored);
}

// With cloneObjects the copy gets its own object, and a null stored object becomes a fresh
// newValue instead of null. Without it, the copy borrows the stored pointer.
void KeyedTable::copyValue(const Node* node, ValueCopy& copy, bool cloneObjects) const {
  const char* slot = valueSlot(node);
  copy.kind = valueKind_;
  switch (valueKind_) {
    case ValueKind::Text:
    case ValueKind::Bytes:
      copyText(table::TextSlot::load(slot), copy);
      return;
    case ValueKind::Object: {
      void* stored = loadReference(slot);
      copy.object = !cloneObjects       ? stored
                    : stored != nullptr ? valueHandler_->cloneValue(stored)
                                        : valueHandler_->newValue();
      return;
    }
    default:
      if (valueSize_ == 8) {
        std::memcpy(&copy.bits, slot, 8);
      } else {
        std::uint32_t bits;
        std::memcpy(&bits, slot, 4);
        copy.bits = bits;
      }
      return;
  }
}

void KeyedTable::copyKey(const Node* node, KeyCopy& copy) const {
  switch (keyKind_) {
    case KeyKind::Int:
      // Int keys live only in the hash, and the cast back to int32 recovers negative keys.
      copy.number = static_cast<std::int32_t>(node->hash);
      copy.bytes.clear();
      return;
    case KeyKind::Int64:
      // memcpy reads the Int64 key without relying on the key part's alignment.
      std::memcpy(&copy.number, keyPart(node), sizeof copy.number);
      copy.bytes.clear();
      return;
    case KeyKind::Text:
    case KeyKind::Bytes:
      copy.number = 0;
      // The copy takes keyLength bytes, so a Text key's trailing zero is left out.
      copy.bytes.assign(keyPart(node), node->keyLength);
      return;
  }
}

bool KeyedTable::valueEquals(const Node* node, const Value& value) const {
  ValueCopy stored;
  switch (valueKind_) {
    case ValueKind::Text:
    case ValueKind::Bytes: {
      const table::TextSlot text = table::TextSlot::load(valueSlot(node));
      // As in storeValue, a null data pointer counts as length 0, so both null and empty values
      // match the empty slot.
      const std::size_t length = value.data == nullptr ? 0 : value.length;
      if (text.empty()) return length == 0;
      // The length test comes before memcmp, so memcmp never reads past the stored bytes,
      // including the 7-byte buffer of an in-place value.
      char buffer[table::kLongestInPlace];
      const bool inPlace = text.inPlace();
      const std::size_t storedLength = inPlace ? text.inPlaceLength() : text.blockLength();
      const char* bytes = inPlace ? text.inPlaceBytes(buffer) : text.blockBytes();
      return storedLength == length && std::memcmp(bytes, value.data, length) == 0;
    }
    case ValueKind::Object:
      // Objects compare by identity, so a clone of the stored object does not match.
      return loadReference(valueSlot(node)) == value.object;
    // Floats compare as numbers: 0.0 equals -0.0, and a NaN never matches, even one with the same
    // bits.
    case ValueKind::Float:
      copyValue(node, stored, false);
      return stored.asFloat() == Value::bitsOf<float>(static_cast<std::uint32_t>(value.bits));
    case ValueKind::Double:
    case ValueKind::DateTime:
      copyValue(node, stored, false);
      return stored.asDouble() == Value::bitsOf<double>(value.bits);
    // Other number kinds compare bits, and a 4-byte kind ignores the high half of value.bits.
    default:
      copyValue(node, stored, false);
      return valueSize_ == 8 ? stored.bits == value.bits
                             : stored.bits == static_cast<std::uint32_t>(value.bits);
  }
}

}  // namespace quintrel
