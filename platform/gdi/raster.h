// The few per-pixel primitives every drawing operation ends in. Shapes reduce to
// rectangles and spans in surface coordinates first; these clip them once against the
// canvas, apply a raster operation and mark what changed as dirty.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/gdi/surface.h"
#include "platform/win_types.h"

namespace gdi {

// What the P operand of a raster operation is at each pixel.
struct Ink {
  enum class Kind : uint8_t { None, Solid, Pattern } kind = Kind::None;
  uint32_t pixel = 0;
  // 8 x 8, already in the DC's colours; only a pattern's is ever read (and filled), so an
  // ink made for every drawing call does not clear it.
  std::array<uint32_t, 64> pattern;
  int alignX = 0;  // surface coordinates of pattern pixel (0, 0)
  int alignY = 0;

  static Ink None() {
    Ink i;
    return i;
  }
  static Ink Solid(uint32_t pixel) {
    Ink i;
    i.kind = Kind::Solid;
    i.pixel = pixel;
    return i;
  }
  bool Draws() const { return kind != Kind::None; }
  uint32_t At(int x, int y) const {
    if (kind != Kind::Pattern) return pixel;
    return pattern[static_cast<size_t>(((y - alignY) & 7) * 8 + ((x - alignX) & 7))];
  }
};

// A horizontal run of pixels x0 <= x < x1 on row y.
struct Span {
  int y, x0, x1;
};

// A few rectangles kept in place, more on the heap: a canvas is made for every drawing
// call, and nearly always has one or two.
class RectList {
 public:
  RectList() = default;
  // Not explicit: a vector of rectangles may stand wherever a list is wanted.
  RectList(const std::vector<win::RECT>& rects) {
    for (const auto& r : rects) push_back(r);
  }
  RectList(std::initializer_list<win::RECT> rects) {
    for (const auto& r : rects) push_back(r);
  }

  void push_back(const win::RECT& r) {
    if (count_ < kInPlace) {
      inPlace_[count_++] = r;
      return;
    }
    if (count_ == kInPlace) more_.assign(inPlace_.begin(), inPlace_.end());
    more_.push_back(r);
    ++count_;
  }
  const win::RECT* begin() const { return count_ <= kInPlace ? inPlace_.data() : more_.data(); }
  const win::RECT* end() const { return begin() + count_; }
  size_t size() const { return static_cast<size_t>(count_); }
  bool empty() const { return count_ == 0; }
  const win::RECT& front() const { return *begin(); }

 private:
  static constexpr int kInPlace = 4;
  std::array<win::RECT, kInPlace> inPlace_{};
  int count_ = 0;
  std::vector<win::RECT> more_;  // all of them, once there are more than kInPlace
};

// A surface and the part of it that may be drawn on.
struct Canvas {
  Surface* surface = nullptr;
  RectList clip;  // disjoint, inside the surface
  // Window surfaces record what changed for the host; bitmaps are never presented.
  bool trackDirty = true;
};

// Whether the box (surface coordinates, right and bottom outside) meets the canvas's clip.
bool Meets(const Canvas& canvas, int left, int top, int right, int bottom);

// How the pixels of a source bitmap are read into the destination's format.
struct SourceMap {
  enum class Kind : uint8_t { Direct, MonoToColor, ColorToMono } kind = Kind::Direct;
  uint32_t black = 0;  // MonoToColor: colour of black source pixels (the text colour)
  uint32_t white = 0;  // MonoToColor: colour of white ones (the background colour)
                       // ColorToMono: the source pixel that becomes white
  uint32_t Map(uint32_t s) const {
    switch (kind) {
      case Kind::MonoToColor: return s ? white : black;
      case Kind::ColorToMono: return s == white ? 0xFFFFFF : 0x000000;
      default: return s;
    }
  }
};

// The ternary raster operation rop (the high byte of a Windows ROP code's low word
// pair: SRCCOPY is 0xCC) on pattern p, source s and destination d.
uint32_t Rop3(uint8_t rop, uint32_t p, uint32_t s, uint32_t d);
constexpr uint8_t RopIndex(win::DWORD rop) { return static_cast<uint8_t>(rop >> 16); }
// The pattern (a pen's or a brush's ink) put down as it is: how shapes and text fill.
constexpr uint8_t kPatCopy = RopIndex(win::PATCOPY);
constexpr uint8_t kBlackness = RopIndex(win::BLACKNESS);
constexpr uint8_t kWhiteness = RopIndex(win::WHITENESS);
// Whether a raster operation reads the source or the pattern at all.
inline bool RopUsesSource(uint8_t rop) { return ((rop >> 2) & 0x33) != (rop & 0x33); }
inline bool RopUsesPattern(uint8_t rop) { return ((rop >> 4) & 0x0F) != (rop & 0x0F); }

// Black or white, whichever is nearer: how colours land on a monochrome bitmap.
uint32_t ToMonochrome(uint32_t pixel);

void FillRect(const Canvas& canvas, win::RECT r, const Ink& ink, uint8_t rop);
void FillSpans(const Canvas& canvas, const std::vector<Span>& spans, const Ink& ink,
               uint8_t rop);
// Combines src's pixels from (srcX, srcY) onto dst (surface coordinates); pixels outside
// src are left alone.
void CopyRect(const Canvas& canvas, win::RECT dst, const Surface& src, int srcX, int srcY,
              const SourceMap& map, const Ink& pattern, uint8_t rop);

}  // namespace gdi
