// Creating and deleting pens, brushes, fonts, bitmaps, icons and cursors.
#include <algorithm>
#include <cstring>

#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/handle_table.h"

namespace win {

using gdi::BrushData;
using gdi::ObjKind;
using gdi::Object;

HPEN CreatePen(int style, int width, COLORREF color) {
  auto o = gdi::NewObject();
  o->kind = ObjKind::Pen;
  // Every style but PS_NULL draws solid one-pixel lines: the only ones the program uses.
  o->pen.style = style == PS_NULL ? PS_NULL : PS_SOLID;
  o->pen.pixel = gdi::ToPixel(color);
  return gdi::AddObject(std::move(o));
}

HBRUSH CreateSolidBrush(COLORREF color) {
  auto o = gdi::NewObject();
  o->kind = ObjKind::Brush;
  o->brush.style = BrushData::Style::Solid;
  o->brush.pixel = gdi::ToPixel(color);
  return gdi::AddObject(std::move(o));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
  const gdi::Surface* s = gdi::BitmapPixels(bitmap);
  if (!s || s->width <= 0 || s->height <= 0) return 0;
  auto o = gdi::NewObject();
  o->kind = ObjKind::Brush;
  o->brush.style = BrushData::Style::Pattern;
  o->brush.monochrome = s->monochrome;
  // The brush keeps its own copy: the bitmap may be deleted right after. A bitmap
  // smaller than 8 x 8 repeats.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) o->brush.pattern[y * 8 + x] = s->At(x % s->width, y % s->height);
  const auto& p = o->brush.pattern;
  o->brush.uniform = std::all_of(p.begin(), p.end(), [&p](uint32_t v) { return v == p[0]; });
  return gdi::AddObject(std::move(o));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight,
                 BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet,
                 BYTE outputPrecision, BYTE clipPrecision, BYTE quality,
                 BYTE pitchAndFamily, const char* face) {
  gdi::LogFont lf;
  lf.height = height;
  lf.width = width;
  lf.escapement = escapement;
  lf.orientation = orientation;
  lf.weight = weight;
  lf.italic = italic != 0;
  lf.underline = underline != 0;
  lf.strikeOut = strikeOut != 0;
  lf.charSet = charSet;
  lf.outPrecision = outputPrecision;
  lf.clipPrecision = clipPrecision;
  lf.quality = quality;
  lf.pitchAndFamily = pitchAndFamily;
  lf.face = face ? face : "";
  // Realised where it is first measured or drawn with: matching and loading a face is
  // most of a start-up's work, and a window need not wait for it to be shown.
  auto o = gdi::NewObject();
  o->kind = ObjKind::Font;
  o->fontRequest = std::move(lf);
  o->fontPending = true;
  return gdi::AddObject(std::move(o));
}

namespace {

HBITMAP NewBitmap(int width, int height, bool monochrome) {
  auto o = gdi::NewObject();
  o->kind = ObjKind::Bitmap;
  o->bitmap = std::make_unique<gdi::Surface>(width, height, 0x000000);
  o->bitmap->monochrome = monochrome;
  return gdi::AddObject(std::move(o));
}

}  // namespace

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
  gdi::Dc* dc = gdi::FindDc(hdc);
  if (!dc) return 0;
  // As Windows: an empty size gives a 1 x 1 monochrome bitmap, and a memory DC that
  // still holds its monochrome stock bitmap makes monochrome bitmaps.
  if (width <= 0 || height <= 0) return NewBitmap(1, 1, true);
  const gdi::Surface* target = dc->Source();
  bool mono = dc->kind == gdi::DcKind::Memory && target && target->monochrome;
  return NewBitmap(width, height, mono);
}

HGDIOBJ GetStockObject(int index) { return gdi::StockObject(index); }

BOOL DeleteObject(HGDIOBJ object) {
  Object* o = gdi::FindObject(object);
  if (!o) return FALSE;
  if (o->kind != ObjKind::Pen && o->kind != ObjKind::Brush && o->kind != ObjKind::Font &&
      o->kind != ObjKind::Bitmap)
    return FALSE;
  if (o->stock) return TRUE;  // harmless, as in Windows
  // An object still selected into a DC stays: the DC would draw with freed memory.
  if (o->uses > 0) return FALSE;
  gdi::RemoveObject(object);
  return TRUE;
}

int GetObject(HGDIOBJ object, int size, void* out) {
  const gdi::Surface* s = gdi::BitmapPixels(object);
  if (!s || !out || size < static_cast<int>(sizeof(BITMAP))) return 0;
  BITMAP bm;
  bm.bmType = 0;
  bm.bmWidth = static_cast<int16_t>(s->width);
  bm.bmHeight = static_cast<int16_t>(s->height);
  bm.bmPlanes = 1;
  bm.bmBitsPixel = s->monochrome ? 1 : 32;
  bm.bmWidthBytes = static_cast<int16_t>(s->monochrome ? (s->width + 15) / 16 * 2 : s->width * 4);
  bm.bmBits = nullptr;
  std::memcpy(out, &bm, sizeof bm);
  return sizeof bm;
}

namespace {

BOOL DestroyIconOrCursor(HANDLE handle, ObjKind kind) {
  Object* o = gdi::FindObject(handle, kind);
  if (!o) return FALSE;
  // A module's icon or cursor is shared by everyone who loaded it: it stays.
  if (!o->shared) gdi::RemoveObject(handle);
  return TRUE;
}

}  // namespace

BOOL DestroyIcon(HICON icon) { return DestroyIconOrCursor(icon, ObjKind::Icon); }
BOOL DestroyCursor(HCURSOR cursor) { return DestroyIconOrCursor(cursor, ObjKind::Cursor); }

}  // namespace win
