#include "platform/gdi/region.h"

#include <algorithm>

namespace gdi {
namespace {

bool IsEmpty(const win::RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

win::RECT Intersection(const win::RECT& a, const win::RECT& b) {
  return win::RECT{std::max(a.left, b.left), std::max(a.top, b.top),
                   std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// The parts of r outside cut, as up to four rectangles.
void Cut(const win::RECT& r, const win::RECT& cut, std::vector<win::RECT>& out) {
  win::RECT i = Intersection(r, cut);
  if (IsEmpty(i)) {
    out.push_back(r);
    return;
  }
  if (r.top < i.top) out.push_back({r.left, r.top, r.right, i.top});
  if (i.bottom < r.bottom) out.push_back({r.left, i.bottom, r.right, r.bottom});
  if (r.left < i.left) out.push_back({r.left, i.top, i.left, i.bottom});
  if (i.right < r.right) out.push_back({i.right, i.top, r.right, i.bottom});
}

// Working lists kept from one region operation to the next: clipping and invalidating run
// every paint, and buffers handed back and forth this way are never allocated anew.
std::vector<win::RECT>& Scratch(int which) {
  static thread_local std::vector<win::RECT> lists[2];
  return lists[which];
}

}  // namespace

win::RECT Region::Bounds() const {
  if (rects_.empty()) return {};
  win::RECT b = rects_.front();
  for (const auto& r : rects_) {
    b.left = std::min(b.left, r.left);
    b.top = std::min(b.top, r.top);
    b.right = std::max(b.right, r.right);
    b.bottom = std::max(b.bottom, r.bottom);
  }
  return b;
}

bool Region::Contains(int x, int y) const {
  for (const auto& r : rects_)
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
  return false;
}

void Region::Add(const win::RECT& r) {
  if (IsEmpty(r)) return;
  // Most additions lie inside one rectangle already there or touch none: those need no
  // cutting (drawing marks the same places dirty again and again).
  bool meets = false;
  for (const auto& have : rects_) {
    if (r.left >= have.left && r.top >= have.top && r.right <= have.right &&
        r.bottom <= have.bottom)
      return;
    meets = meets || !IsEmpty(Intersection(r, have));
  }
  if (!meets) {
    rects_.push_back(r);
    return;
  }
  // Keep the rectangles disjoint: add only the parts of r not yet covered.
  std::vector<win::RECT>& pieces = Scratch(0);
  std::vector<win::RECT>& next = Scratch(1);
  pieces.assign(1, r);
  for (const auto& have : rects_) {
    next.clear();
    for (const auto& p : pieces) Cut(p, have, next);
    pieces.swap(next);
    if (pieces.empty()) return;
  }
  rects_.insert(rects_.end(), pieces.begin(), pieces.end());
}

void Region::Add(const Region& other) {
  for (const auto& r : other.rects_) Add(r);
}

void Region::Subtract(const win::RECT& r) {
  if (IsEmpty(r)) return;
  // Clipping out children and siblings mostly subtracts what the region doesn't reach:
  // then nothing changes and nothing is allocated.
  bool meets = false;
  for (const auto& have : rects_) meets = meets || !IsEmpty(Intersection(have, r));
  if (!meets) return;
  std::vector<win::RECT>& next = Scratch(0);
  next.clear();
  for (const auto& have : rects_) Cut(have, r, next);
  rects_.swap(next);
}

void Region::Intersect(const win::RECT& r) {
  // In place: each rectangle only shrinks or goes.
  size_t kept = 0;
  for (const auto& have : rects_) {
    win::RECT i = Intersection(have, r);
    if (!IsEmpty(i)) rects_[kept++] = i;
  }
  rects_.resize(kept);
}

void Region::Intersect(const Region& other) {
  if (other.rects_.size() == 1) {
    Intersect(other.rects_.front());
    return;
  }
  std::vector<win::RECT>& next = Scratch(0);
  next.clear();
  for (const auto& have : rects_)
    for (const auto& o : other.rects_) {
      win::RECT i = Intersection(have, o);
      if (!IsEmpty(i)) next.push_back(i);
    }
  rects_.swap(next);
}

void Region::Offset(int dx, int dy) {
  for (auto& r : rects_) {
    r.left = static_cast<int16_t>(r.left + dx);
    r.right = static_cast<int16_t>(r.right + dx);
    r.top = static_cast<int16_t>(r.top + dy);
    r.bottom = static_cast<int16_t>(r.bottom + dy);
  }
}

bool operator==(const Region& a, const Region& b) {
  // Rectangles are never empty, so no rectangles is no pixels; the same list is the same set.
  if (a.rects_.empty() || b.rects_.empty()) return a.rects_.empty() == b.rects_.empty();
  if (a.rects_.size() == b.rects_.size() &&
      std::equal(a.rects_.begin(), a.rects_.end(), b.rects_.begin(),
                 [](const win::RECT& x, const win::RECT& y) {
                   return x.left == y.left && x.top == y.top && x.right == y.right &&
                          x.bottom == y.bottom;
                 }))
    return true;
  // Same pixel set: each covers the other.
  auto covers = [](const Region& big, const Region& small) {
    for (const auto& r : small.rects_) {
      Region rest(r);
      for (const auto& have : big.rects_) rest.Subtract(have);
      if (!rest.Empty()) return false;
    }
    return true;
  };
  return covers(a, b) && covers(b, a);
}

}  // namespace gdi
