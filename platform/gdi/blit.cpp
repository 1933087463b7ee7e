// Block transfers between DCs, stretching, and icons.
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi.h"

namespace gdi {
namespace {

win::RECT DestRect(const Dc& dc, int x, int y, int w, int h) {
  auto c = [](int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); };
  return win::RECT{c(dc.SurfaceX(x)), c(dc.SurfaceY(y)), c(dc.SurfaceX(x) + w),
                   c(dc.SurfaceY(y) + h)};
}

// How source pixels turn into the destination's: monochrome bitmaps take the text and
// background colours on a colour DC, and colour reaches a monochrome one as white where
// it equals the source's background colour.
SourceMap MapBetween(const Dc& src, const Surface& srcPixels, const Dc& dst,
                     const Surface& dstPixels) {
  SourceMap m;
  if (srcPixels.monochrome && !dstPixels.monochrome) {
    m.kind = SourceMap::Kind::MonoToColor;
    m.black = ToPixel(dst.state.textColor);
    m.white = ToPixel(dst.state.bkColor);
  } else if (!srcPixels.monochrome && dstPixels.monochrome) {
    m.kind = SourceMap::Kind::ColorToMono;
    m.white = ToPixel(src.state.bkColor);
  }
  return m;
}

// Resamples srcW x srcH pixels of src from (sx, sy) to |w| x |h|; negative sizes mirror.
// Shrinking combines the pixels it drops with the kept ones: AND in BLACKONWHITE (dark
// wins), OR in WHITEONBLACK; COLORONCOLOR just drops them.
Surface Stretch(const Surface& src, int sx, int sy, int srcW, int srcH, int w, int h,
                int mode) {
  const bool flipX = (w < 0) != (srcW < 0), flipY = (h < 0) != (srcH < 0);
  const int dw = std::abs(w), dh = std::abs(h), sw = std::abs(srcW), sh = std::abs(srcH);
  if (srcW < 0) sx -= sw;
  if (srcH < 0) sy -= sh;
  Surface out(dw, dh);
  out.monochrome = src.monochrome;
  auto at = [&](int x, int y) {
    x = std::clamp(sx + x, 0, src.width - 1);
    y = std::clamp(sy + y, 0, src.height - 1);
    return src.At(x, y);
  };
  // Source cells [first, last) of each destination column and row.
  auto cells = [](int i, int n, int d, bool combine) {
    int first = static_cast<int>(static_cast<long>(i) * n / d);
    int last = static_cast<int>(static_cast<long>(i + 1) * n / d);
    if (!combine || last <= first) last = first + 1;
    return std::pair{first, last};
  };
  const bool combine = mode != win::COLORONCOLOR;
  for (int y = 0; y < dh; ++y) {
    auto [y0, y1] = cells(flipY ? dh - 1 - y : y, sh, dh, combine && sh > dh);
    for (int x = 0; x < dw; ++x) {
      auto [x0, x1] = cells(flipX ? dw - 1 - x : x, sw, dw, combine && sw > dw);
      uint32_t v = at(x0, y0);
      for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx)
          v = mode == win::WHITEONBLACK ? (v | at(xx, yy)) : (v & at(xx, yy));
      out.At(x, y) = v;
    }
  }
  return out;
}

}  // namespace
}  // namespace gdi

namespace win {

using gdi::Dc;
using gdi::FindDc;

namespace {

// What every blit needs once its arguments are checked.
struct Blit {
  Dc* dst = nullptr;
  Dc* src = nullptr;
  const gdi::Canvas* canvas = nullptr;
  const gdi::Surface* from = nullptr;
  gdi::Ink pattern = gdi::Ink::None();  // read only by operations that use a pattern
  uint8_t code = 0;
};

// Empty: go on with the blit. Otherwise the blit's result: FALSE for a bad DC, TRUE
// when there is nothing to draw or an operation without a source was done.
std::optional<BOOL> PrepareBlit(HDC dest, int x, int y, int width, int height, HDC src,
                                DWORD rop, Blit* b) {
  b->dst = FindDc(dest);
  if (!b->dst) return FALSE;
  b->code = gdi::RopIndex(rop);
  if (!gdi::RopUsesSource(b->code)) return PatBlt(dest, x, y, width, height, rop);
  b->src = FindDc(src);
  if (!b->src) return FALSE;
  b->canvas = &b->dst->MakeCanvas();
  b->from = b->src->Source();
  if (!b->canvas->surface || !b->from || b->from->width == 0 || b->from->height == 0)
    return TRUE;
  if (gdi::RopUsesPattern(b->code)) {
    b->pattern = b->dst->BrushInk();
    if (!b->pattern.Draws()) b->pattern = gdi::Ink::Solid(0);
  }
  return std::nullopt;
}

}  // namespace

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY,
            DWORD rop) {
  Blit b;
  if (auto done = PrepareBlit(dest, x, y, width, height, src, rop, &b)) return *done;
  if (width <= 0 || height <= 0) return TRUE;
  gdi::CopyRect(*b.canvas, gdi::DestRect(*b.dst, x, y, width, height), *b.from,
                b.src->SurfaceX(srcX), b.src->SurfaceY(srcY),
                gdi::MapBetween(*b.src, *b.from, *b.dst, *b.canvas->surface), b.pattern, b.code);
  return TRUE;
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                int srcWidth, int srcHeight, DWORD rop) {
  if (width == srcWidth && height == srcHeight && width > 0 && height > 0)
    return BitBlt(dest, x, y, width, height, src, srcX, srcY, rop);
  Blit b;
  if (auto done = PrepareBlit(dest, x, y, width, height, src, rop, &b)) return *done;
  if (width == 0 || height == 0 || srcWidth == 0 || srcHeight == 0) return TRUE;
  gdi::Surface stretched =
      gdi::Stretch(*b.from, b.src->SurfaceX(srcX), b.src->SurfaceY(srcY), srcWidth, srcHeight,
                   width, height, b.dst->state.stretchMode);
  // A negative destination size runs from (x, y) to the left or upwards.
  const int left = width < 0 ? x + width : x, top = height < 0 ? y + height : y;
  gdi::CopyRect(*b.canvas, gdi::DestRect(*b.dst, left, top, stretched.width, stretched.height),
                stretched, 0, 0, gdi::MapBetween(*b.src, stretched, *b.dst, *b.canvas->surface),
                b.pattern, b.code);
  return TRUE;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) {
  Dc* d = FindDc(hdc);
  const gdi::IconImage* image = gdi::GetIconImage(icon);
  if (!d || !image) return FALSE;
  const gdi::Canvas& canvas = d->MakeCanvas();
  if (!canvas.surface) return TRUE;
  const gdi::Ink none = gdi::Ink::None();
  // The AND mask clears the opaque pixels, then the image is XORed in.
  gdi::CopyRect(canvas, gdi::DestRect(*d, x, y, image->mask.width, image->mask.height),
                image->mask, 0, 0, {}, none, 0x88);
  gdi::CopyRect(canvas, gdi::DestRect(*d, x, y, image->image.width, image->image.height),
                image->image, 0, 0, {}, none, 0x66);
  return TRUE;
}

}  // namespace win
