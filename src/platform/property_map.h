// Named pointers kept in memory: the properties of a hotkey window whose system keeps none for it.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace quintrel {

class PropertyMap {
 public:
  // The pointer stored under name, or null when there is none.
  void* find(std::string_view name) const {
    const auto found = values_.find(name);
    return found == values_.end() ? nullptr : found->second;
  }
  void set(std::string_view name, void* value) {
    values_.insert_or_assign(std::string(name), value);
  }
  void remove(std::string_view name) {
    const auto found = values_.find(name);
    if (found != values_.end()) values_.erase(found);
  }
  std::size_t size() const { return values_.size(); }

 private:
  std::map<std::string, void*, std::less<>> values_;
};

}  // namespace quintrel
