// A region: a set of pixels kept as non-overlapping rectangles. Update regions,
// clipping and dirty areas are all regions.
#pragma once

#include <vector>

#include "platform/win_types.h"

namespace gdi {

class Region {
 public:
  Region() = default;
  explicit Region(const win::RECT& r) { Add(r); }

  bool Empty() const { return rects_.empty(); }
  const std::vector<win::RECT>& Rects() const { return rects_; }
  win::RECT Bounds() const;
  bool Contains(int x, int y) const;

  void Clear() { rects_.clear(); }
  void Add(const win::RECT& r);            // union with a rectangle
  void Add(const Region& other);           // union with a region
  void Subtract(const win::RECT& r);       // remove a rectangle
  void Intersect(const win::RECT& r);      // keep only what lies in r
  void Intersect(const Region& other);
  void Offset(int dx, int dy);

  friend bool operator==(const Region& a, const Region& b);

 private:
  std::vector<win::RECT> rects_;
};

}  // namespace gdi
