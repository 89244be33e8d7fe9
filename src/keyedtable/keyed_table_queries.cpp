// The keyed table's secondary operations: searches by value, arithmetic in place, positions of an
// ordered table, whole-table copies and the search for keys inside a text. Nothing on the hot path
// of applying the hotkey list uses them; they favour simplicity over speed (most walk the table).
#include <algorithm>
#include <cstring>
#include <limits>

#include "keyedtable/keyed_table.h"

namespace quintrel {
namespace {

// Applies one of the four operations to a and b; Divide breaks out of the switch and falls through
// to the division at the end, as does any value outside the enumeration.
template <class Number>
Number applied(Number a, Number b, NumberOperation operation) {
  switch (operation) {
    case NumberOperation::Add:
      return a + b;
    case NumberOperation::Subtract:
      return a - b;
    case NumberOperation::Multiply:
      return a * b;
    case NumberOperation::Divide:
      break;
  }
  return a / b;
}

}  // namespace

bool KeyedTable::containsValue(const Value& value) const {
  if (!created_) return false;
  bool found = false;
  // Walks every node even after a match; once found is true, the || stops further valueEquals
  // calls.
  forEachNode([&](const Node* node) { found = found || valueEquals(node, value); });
  return found;
}

std::vector<KeyCopy> KeyedTable::keysOfValue(const Value& value) const {
  std::vector<KeyCopy> keys;
  if (!created_) return keys;
  forEachNode([&](const Node* node) {
    // emplace_back adds an empty KeyCopy and copyKey fills it in place, so keys come back in
    // iteration order.
    if (valueEquals(node, value)) copyKey(node, keys.emplace_back());
  });
  return keys;
}

bool KeyedTable::getObject(const Key& key, void*& object) const {
  if (valueKind_ != ValueKind::Object) return false;
  const Node* node = find(key);
  if (node == nullptr) return false;
  ValueCopy copy;
  // Passing true makes copyValue clone the stored object rather than hand out the table's own,
  // unlike get.
  copyValue(node, copy, true);
  object = copy.object;
  return true;
}

bool KeyedTable::updateNumber(const Key& key, const Value& operand, NumberOperation operation,
                              ValueCopy* result) {
  // Bool is refused even though isNumberKind counts it as a number kind.
  if (!isNumberKind(valueKind_) || valueKind_ == ValueKind::Bool) return false;
  Node* node = find(key);
  if (node == nullptr) return false;
  ValueCopy current;
  copyValue(node, current, false);
  const bool divides = operation == NumberOperation::Divide;
  Value updated;
  switch (valueKind_) {
    case ValueKind::Float: {
      // A Float operand is read from the low 32 bits of operand.bits; b == 0 matches both +0.0 and
      // -0.0.
      const auto b = Value::bitsOf<float>(static_cast<std::uint32_t>(operand.bits));
      if (divides && b == 0) return false;
      updated = Value::ofFloat(applied(current.asFloat(), b, operation));
      break;
    }
    case ValueKind::Double:
    // DateTime is stored as a double, so it takes the same arithmetic as Double.
    case ValueKind::DateTime: {
      const auto b = Value::bitsOf<double>(operand.bits);
      if (divides && b == 0) return false;
      updated = Value::ofDouble(applied(current.asDouble(), b, operation));
      break;
    }
    case ValueKind::Int64: {
      const auto b = static_cast<std::int64_t>(operand.bits);
      if (divides && b == 0) return false;
      if (divides) {
        // The one quotient that does not fit wraps, as the other operations do.
        const std::int64_t a = current.asInt64();
        // INT64_MIN / -1 would be 2^63, which does not fit, so the dividend is kept unchanged.
        updated =
            Value::ofInt64(a == std::numeric_limits<std::int64_t>::min() && b == -1 ? a : a / b);
      } else {
        // Add, subtract and multiply run on the raw bits as unsigned 64-bit values, so overflow
        // wraps: INT64_MAX + 1 gives INT64_MIN.
        updated.bits = applied<std::uint64_t>(current.bits, operand.bits, operation);
      }
      break;
    }
    default: {  // Int and Short: exact in 64 bits, then wrapped to the kind's width
      const bool isShort = valueKind_ == ValueKind::Short;
      const std::int64_t a = isShort ? current.asShort() : current.asInt();
      const auto operand32 = static_cast<std::int32_t>(static_cast<std::uint32_t>(operand.bits));
      // For Short, only the low 16 bits of the operand count, sign-extended.
      const std::int64_t b = isShort ? static_cast<std::int16_t>(operand32) : operand32;
      if (divides && b == 0) return false;
      // Truncation wraps the exact 64-bit result: Short 32767 + 1 = 32768, low 16 bits 0x8000,
      // stored as -32768; Int INT32_MIN / -1 = 2147483648 wraps back to INT32_MIN.
      const auto wrapped = static_cast<std::uint32_t>(applied(a, b, operation));
      updated = isShort ? Value::ofShort(static_cast<std::int16_t>(wrapped & 0xFFFFU))
                        : Value::ofInt(static_cast<std::int32_t>(wrapped));
      break;
    }
  }
  storeValue(node, updated);
  // The result is read back from the node, so it shows the stored value.
  if (result != nullptr) copyValue(node, *result, false);
  return true;
}

SetResult KeyedTable::insertAt(const Key& key, const Value& value, std::int32_t position,
                               bool onlyIfAbsent) {
  if (!created_ || !ordered_) return SetResult::Refused;
  const SetResult result = set(key, value, onlyIfAbsent);
  // Refused and KeptExisting leave the order untouched.
  if (result != SetResult::Added && result != SetResult::Replaced) return result;
  // set does not return its node, so the entry is looked up again to get its sequence.
  Node* moved = find(key);
  const std::int32_t from = sequence(moved);
  // Positions are clamped: with count 5, position 9 becomes index 4 and position 0 or less becomes
  // index 0.
  const std::int32_t to = std::clamp(position - 1, 0, count_ - 1);
  if (from == to) return result;
  // Closes the gap and opens the target: moving from 1 to 3 moves entries at 2 and 3 down to 1 and
  // 2, keeping the numbering dense from 0 to count-1.
  forEachNode([&](Node* node) {
    std::int32_t& s = sequence(node);
    if (from < to && s > from && s <= to) --s;
    if (to < from && s >= to && s < from) ++s;
  });
  sequence(moved) = to;
  return result;
}

std::int32_t KeyedTable::indexOf(const Key& key) const {
  if (!ordered_) return 0;
  const Node* node = find(key);
  // Returns 0 both for a missing key and for an unordered table; found entries are 1-based.
  return node == nullptr ? 0 : sequence(node) + 1;
}

bool KeyedTable::getAt(std::int32_t position, KeyCopy* key, ValueCopy* value) const {
  if (!created_ || !ordered_ || position < 1 || position > count_) return false;
  const Node* at = nullptr;
  // A linear scan over all nodes, since positions are not indexed.
  forEachNode([&](const Node* node) {
    if (sequence(node) == position - 1) at = node;
  });
  if (at == nullptr) return false;
  if (key != nullptr) copyKey(at, *key);
  if (value != nullptr) copyValue(at, *value, true);
  return true;
}

std::vector<KeyCopy> KeyedTable::keys() const {
  std::vector<KeyCopy> keys;
  keys.reserve(static_cast<std::size_t>(count_));
  forEachNode([&](const Node* node) { copyKey(node, keys.emplace_back()); });
  return keys;
}

std::vector<ValueCopy> KeyedTable::values() const {
  std::vector<ValueCopy> values;
  values.reserve(static_cast<std::size_t>(count_));
  // Object values are cloned here, unlike get, which returns the stored object.
  forEachNode([&](const Node* node) { copyValue(node, values.emplace_back(), true); });
  return values;
}

std::int32_t KeyedTable::findKeyInTextFrom(const char* text, KeyCopy* key, std::int32_t start,
                                           std::int32_t* matchLength) const {
  if (!created_ || keyKind_ != KeyKind::Text || text == nullptr || count_ == 0) return -1;
  const std::size_t length = std::strlen(text);
  // The result is an int32 byte position, so a longer text is refused.
  if (length > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return -1;
  // A negative start counts as 0; a start past the end finds nothing. The returned position counts
  // from the start of text, not from start.
  for (std::size_t position = start < 0 ? 0 : static_cast<std::size_t>(start); position < length;
       ++position) {
    // Longest first, so that "Ctrl + F1" wins over "Ctrl" at the same place.
    for (std::size_t size = std::min<std::size_t>(longestTextKey_, length - position); size > 0;
         --size) {
      // Tries every length from longestTextKey_ down to 1 at each position, so the cost grows with
      // text length times the longest key.
      if (const Node* node = find(Key::ofRun(text + position, size))) {
        if (key != nullptr) copyKey(node, *key);
        if (matchLength != nullptr) *matchLength = static_cast<std::int32_t>(size);
        return static_cast<std::int32_t>(position);
      }
    }
  }
  return -1;
}

}  // namespace quintrel
