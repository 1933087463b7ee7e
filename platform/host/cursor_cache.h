// The display's cursors made so far, found by their picture. The pictures come from
// short-lived copies, so their addresses say nothing: two cursors can be handed over in
// the same freed and reused buffer, and one cursor in a new buffer each time.
#pragma once

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "platform/host/host.h"

namespace host {

template <typename Handle>
class CursorCache {
 public:
  // The cursor made for this picture, or null.
  Handle Find(const Image& picture) const {
    auto it = cursors_.find(KeyOf(picture));
    return it == cursors_.end() ? Handle{} : it->second;
  }
  void Add(const Image& picture, Handle cursor) { cursors_[KeyOf(picture)] = cursor; }
  // Every cursor made, for the caller to free.
  template <typename Free>
  void Clear(Free free) {
    for (auto& [key, c] : cursors_) free(c);
    cursors_.clear();
  }
  size_t size() const { return cursors_.size(); }

 private:
  using Key = std::tuple<int, int, int, int, std::vector<uint32_t>>;
  static Key KeyOf(const Image& p) { return Key{p.width, p.height, p.hotX, p.hotY, p.argb}; }
  std::map<Key, Handle> cursors_;
};

}  // namespace host
