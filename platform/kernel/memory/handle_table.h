// The table behind one kind of handle: records keyed by small numbers that
// wear the handle's type. The numbers count up from the kind's first value
// in fixed steps and each kind has numbers of its own, so a stale handle
// (its record gone) or a foreign one (of another kind) finds nothing. A kind
// whose handles must fit a 16-bit word names its last number: past it the
// count starts again at the first and skips the numbers still in use.
#pragma once

#include <cstdint>
#include <limits>
#include <unordered_map>
#include <utility>

namespace lum::platform {

template <class Handle, class Record>
class HandleTable {
 public:
  HandleTable(std::uintptr_t first, std::uintptr_t step,
              std::uintptr_t last = std::numeric_limits<std::uintptr_t>::max())
      : first_(first), step_(step), last_(last), next_(first) {}

  Handle add(Record record) {
    std::uintptr_t key = next_;
    while (key == 0 || records_.contains(key)) key = after(key);
    next_ = after(key);
    records_.emplace(key, std::move(record));
    return reinterpret_cast<Handle>(key);
  }

  Record* find(Handle handle) {
    auto it = records_.find(key_of(handle));
    return it == records_.end() ? nullptr : &it->second;
  }

  bool remove(Handle handle) { return records_.erase(key_of(handle)) != 0; }

  // Forgets every record and starts the count again.
  void clear() {
    records_.clear();
    next_ = first_;
  }

  std::size_t size() const { return records_.size(); }
  // (number, record) pairs, in no particular order.
  auto begin() const { return records_.begin(); }
  auto end() const { return records_.end(); }

 private:
  static std::uintptr_t key_of(Handle handle) { return reinterpret_cast<std::uintptr_t>(handle); }

  std::uintptr_t after(std::uintptr_t key) const { return last_ - key < step_ ? first_ : key + step_; }

  std::uintptr_t first_, step_, last_, next_;
  std::unordered_map<std::uintptr_t, Record> records_;
};

}  // namespace lum::platform
