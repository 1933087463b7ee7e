// What a class of the personality keeps for each of its live windows, found by handle.
#pragma once

#include <map>

#include "platform/win_types.h"

namespace user {

template <class State>
class PerWindow {
 public:
  // A fresh state for a window being made (WM_NCCREATE).
  State& Add(win::HWND hwnd) { return map_[hwnd] = State{}; }
  // The window's state, or null.
  State* Find(win::HWND hwnd) {
    auto it = map_.find(hwnd);
    return it == map_.end() ? nullptr : &it->second;
  }
  void Remove(win::HWND hwnd) { map_.erase(hwnd); }

 private:
  std::map<win::HWND, State> map_;
};

}  // namespace user
