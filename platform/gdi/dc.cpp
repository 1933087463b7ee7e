// Device contexts: creation, the drawing state and selecting objects.
#include "platform/gdi/dc.h"

#include <algorithm>
#include <utility>

#include "platform/gdi/font.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_services.h"

namespace gdi {
namespace {

// What GetDeviceCaps reports as HORZRES and VERTRES until SetScreenSize replaces it.
int screenWidth = 640;
int screenHeight = 480;

// Takes over the record and counts its default selections as used, which balances the releases in
// RemoveDc. Outside memory DCs the bitmap stays 0 and is passed to Use and Release all the same.
win::HDC NewDc(std::unique_ptr<Dc> dc) {
  dc->state.pen = StockObject(win::BLACK_PEN);
  dc->state.brush = StockObject(win::WHITE_BRUSH);
  dc->state.font = StockObject(win::SYSTEM_FONT);
  if (dc->kind == DcKind::Memory) dc->state.bitmap = StockBitmap();
  Use(dc->state.pen);
  Use(dc->state.brush);
  Use(dc->state.font);
  Use(dc->state.bitmap);
  auto o = gdi::NewObject();
  o->kind = ObjKind::Dc;
  o->dc = std::move(dc);
  return AddObject(std::move(o));
}

// Gives back one use for each selection of one state. DeleteObject refuses an object while its
// count is above zero, so every copy of a state needs exactly one UseState or its equivalent and
// one ReleaseState.
void ReleaseState(const DcState& s) {
  Release(s.pen);
  Release(s.brush);
  Release(s.font);
  Release(s.bitmap);
}

void UseState(const DcState& s) {
  Use(s.pen);
  Use(s.brush);
  Use(s.font);
  Use(s.bitmap);
}

// Saved states hold counts of their own, so they are released too, and before RemoveObject, which
// ends the Dc they live in.
void RemoveDc(win::HDC hdc) {
  Dc* dc = FindDc(hdc);
  if (!dc) return;
  ReleaseState(dc->state);
  for (const auto& s : dc->saved) ReleaseState(s);
  RemoveObject(hdc);
}

// x goes into the low word and y into the high one: (3, 5) becomes 0x00050003.
win::DWORD Pack(win::POINT p) { return static_cast<win::DWORD>(win::MAKELONG(p.x, p.y)); }
win::POINT Point(int x, int y) {
  return win::POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)};
}

}  // namespace

// Null for an unknown handle or one of another kind. The object keeps ownership, so the pointer
// must not be used after RemoveDc.
Dc* FindDc(win::HDC hdc) {
  Object* o = FindObject(hdc, ObjKind::Dc);
  return o ? o->dc.get() : nullptr;
}

Surface* Dc::Target() const {
  switch (kind) {
    case DcKind::Window: return windowSurface;
    case DcKind::Memory: return BitmapSurface(state.bitmap);
    default: return nullptr;
  }
}

const Surface* Dc::Source() const {
  switch (kind) {
    case DcKind::Window: return windowSurface;
    case DcKind::Memory: return BitmapPixels(state.bitmap);
    default: return nullptr;
  }
}

const Canvas& Dc::MakeCanvas() const {
  Surface* target = Target();
  // The surface and its size are the key, so selecting another bitmap or resizing the surface is
  // noticed here. The clip and clipMarkedDirty are not compared: whoever changes them must call
  // ClipChanged, or drawing goes on with the old canvas.
  if (target && target == canvasFor_ && target->width == canvasWidth_ &&
      target->height == canvasHeight_)
    return canvas_;
  canvas_ = Canvas{};
  canvasFor_ = target;
  canvasWidth_ = target ? target->width : 0;
  canvasHeight_ = target ? target->height : 0;
  Canvas& c = canvas_;
  c.surface = target;
  if (!c.surface) return c;
  win::RECT whole{0, 0, static_cast<int16_t>(c.surface->width),
                  static_cast<int16_t>(c.surface->height)};
  // A memory DC ignores the clip member: its whole bitmap may be drawn on.
  if (kind == DcKind::Memory) {
    c.clip.push_back(whole);
    c.trackDirty = false;
    return c;
  }
  // CreatePaintDC has already added the clip to the surface's dirty region; then drawing need not
  // report its changes again.
  c.trackDirty = !clipMarkedDirty;
  for (const auto& r : clip.Rects()) {
    // Cuts each rectangle to the surface. On one 100 pixels wide, 90 to 120 becomes 90 to 100,
    // while 120 to 130 becomes 120 to 100, which is empty and dropped.
    win::RECT i{std::max(r.left, whole.left), std::max(r.top, whole.top),
                std::min(r.right, whole.right), std::min(r.bottom, whole.bottom)};
    if (i.left < i.right && i.top < i.bottom) c.clip.push_back(i);
  }
  return c;
}

Ink Dc::PenInk() const {
  Object* o = FindObject(state.pen, ObjKind::Pen);
  if (!o || o->pen.style == win::PS_NULL) return Ink::None();
  return Ink::Solid(o->pen.pixel);
}

Ink Dc::BrushInk(win::HBRUSH brush) const {
  Object* o = FindObject(brush, ObjKind::Brush);
  if (!o) return Ink::None();
  const BrushData& b = o->brush;
  switch (b.style) {
    case BrushData::Style::Null: return Ink::None();
    case BrushData::Style::Solid: return Ink::Solid(b.pixel);
    case BrushData::Style::Pattern: break;
  }
  // A pattern of one value fills like a solid brush and needs no alignment. In a monochrome one,
  // nonzero takes the background colour and zero the text colour.
  if (b.uniform) {
    if (!b.monochrome) return Ink::Solid(b.pattern[0]);
    return Ink::Solid(ToPixel(b.pattern[0] ? state.bkColor : state.textColor));
  }
  Ink ink;
  ink.kind = Ink::Kind::Pattern;
  ink.pattern = b.pattern;
  // Colours are looked up at each call, so a later SetTextColor changes what the same brush draws.
  // Only the ink's copy of the pattern is recoloured.
  if (b.monochrome) {
    const uint32_t fg = ToPixel(state.textColor), bg = ToPixel(state.bkColor);
    for (auto& p : ink.pattern) p = p ? bg : fg;
  }
  // The brush origin is in device coordinates: pattern pixel (0, 0) lies there.
  ink.alignX = state.brushOrg.x + origin.x;
  ink.alignY = state.brushOrg.y + origin.y;
  return ink;
}

// The DC borrows the surface, which must outlive it, but keeps its own copy of the clip.
win::HDC CreateSurfaceDC(Surface* surface, win::POINT origin, const Region& clip) {
  auto dc = gdi::NewDcRecord();
  dc->kind = DcKind::Window;
  dc->windowSurface = surface;
  dc->origin = origin;
  dc->clip = clip;
  dc->ClipChanged();
  return NewDc(std::move(dc));
}

// Marks the whole visible clip as dirty up front instead of at each drawing call. Without a
// surface there is nothing to mark, and the plain DC is returned.
win::HDC CreatePaintDC(Surface* surface, win::POINT origin, const Region& clip) {
  const win::HDC hdc = CreateSurfaceDC(surface, origin, clip);
  Dc* dc = FindDc(hdc);
  if (!dc || !surface) return hdc;
  const win::RECT whole{0, 0, static_cast<int16_t>(surface->width),
                        static_cast<int16_t>(surface->height)};
  for (win::RECT r : clip.Rects()) {
    r = {std::max(r.left, whole.left), std::max(r.top, whole.top), std::min(r.right, whole.right),
         std::min(r.bottom, whole.bottom)};
    if (r.left < r.right && r.top < r.bottom) surface->dirty.Add(r);
  }
  dc->clipMarkedDirty = true;
  // trackDirty is derived from the flag just set, so the canvas must be made anew.
  dc->ClipChanged();
  return hdc;
}

// Points an existing window DC at a new origin and clip, leaving its surface, selections and
// colours alone. The new clip has not been marked dirty, so the flag is reset and drawing tracks
// its changes again.
void SetSurfaceDCClip(win::HDC hdc, win::POINT origin, const Region& clip) {
  Dc* dc = FindDc(hdc);
  if (!dc || dc->kind != DcKind::Window) return;
  dc->origin = origin;
  dc->clip = clip;
  dc->clipMarkedDirty = false;
  dc->ClipChanged();
}

void DestroySurfaceDC(win::HDC hdc) {
  Dc* dc = FindDc(hdc);
  if (dc && dc->kind != DcKind::Memory) RemoveDc(hdc);
}

// Has no surface, so its canvas stays empty; it still answers GetDeviceCaps and holds selections.
win::HDC CreateScreenDC() {
  auto dc = gdi::NewDcRecord();
  dc->kind = DcKind::Screen;
  return NewDc(std::move(dc));
}

void SetScreenSize(int width, int height) {
  screenWidth = width;
  screenHeight = height;
}

}  // namespace gdi

namespace win {

using gdi::Dc;
using gdi::DcKind;
using gdi::FindDc;
using gdi::ObjKind;

// The given DC is only checked, and none of its state is copied: the new one starts with the
// defaults of NewDc.
HDC CreateCompatibleDC(HDC hdc) {
  // 0 means the screen, as in Windows.
  if (hdc != 0 && !FindDc(hdc)) return 0;
  auto dc = gdi::NewDcRecord();
  dc->kind = DcKind::Memory;
  return gdi::NewDc(std::move(dc));
}

BOOL DeleteDC(HDC hdc) {
  Dc* dc = FindDc(hdc);
  // Window and screen DCs go back through ReleaseDC.
  if (!dc || dc->kind != DcKind::Memory) return FALSE;
  gdi::RemoveDc(hdc);
  return TRUE;
}

int GetDeviceCaps(HDC hdc, int index) {
  if (!FindDc(hdc)) return 0;
  switch (index) {
    case HORZRES: return gdi::screenWidth;
    case VERTRES: return gdi::screenHeight;
    case BITSPIXEL: return 32;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    default: return 0;
  }
}

int SaveDC(HDC hdc) {
  Dc* dc = FindDc(hdc);
  if (!dc) return 0;
  dc->saved.push_back(dc->state);
  // The saved copy counts its selections separately, so an object replaced in the live state still
  // cannot be deleted before RestoreDC brings it back.
  gdi::UseState(dc->state);
  return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int saved) {
  Dc* dc = FindDc(hdc);
  if (!dc) return FALSE;
  const int depth = static_cast<int>(dc->saved.size());
  // With three saved states, -1 gives level 3 and -3 gives level 1; 0, 4 and -4 fall outside the
  // range and fail.
  int level = saved < 0 ? depth + 1 + saved : saved;  // -1: the latest
  if (level < 1 || level > depth) return FALSE;
  gdi::ReleaseState(dc->state);
  // Levels above the restored one are discarded. Restoring level 1 of 3 releases saved[2] and
  // saved[1], while the count of saved[0] passes to the live state.
  for (int i = depth - 1; i >= level; --i) gdi::ReleaseState(dc->saved[i]);
  dc->state = dc->saved[level - 1];  // its selections are counted already
  dc->saved.resize(level - 1);
  return TRUE;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
  Dc* dc = FindDc(hdc);
  gdi::Object* o = gdi::FindObject(object);
  if (!dc || !o) return 0;
  HGDIOBJ* slot = nullptr;
  switch (o->kind) {
    case ObjKind::Pen: slot = &dc->state.pen; break;
    case ObjKind::Brush: slot = &dc->state.brush; break;
    case ObjKind::Font: slot = &dc->state.font; break;
    case ObjKind::Bitmap:
      // A bitmap goes into one memory DC at a time.
      if (dc->kind != DcKind::Memory) return 0;
      // Any use elsewhere blocks the selection, except for stock bitmaps, which several DCs may
      // hold at once.
      if (object != dc->state.bitmap && o->uses > 0 && !o->stock) return 0;
      slot = &dc->state.bitmap;
      break;
    default: return 0;
  }
  HGDIOBJ previous = *slot;
  if (previous == object) return previous;
  // From here the new object is protected from DeleteObject, and the previous one loses the
  // protection this selection gave it.
  gdi::Use(object);
  gdi::Release(previous);
  *slot = object;
  return previous;
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
  Dc* dc = FindDc(hdc);
  if (!dc) return 0;
  // Keeps the 24 colour bits and drops the top byte.
  return std::exchange(dc->state.textColor, color & 0xFFFFFF);
}
COLORREF GetTextColor(HDC hdc) {
  Dc* dc = FindDc(hdc);
  return dc ? dc->state.textColor : 0;
}
int SetBkMode(HDC hdc, int mode) {
  Dc* dc = FindDc(hdc);
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  // Returns the previous mode; 0 is left to mean failure.
  return std::exchange(dc->state.bkMode, mode);
}
UINT SetTextAlign(HDC hdc, UINT align) {
  Dc* dc = FindDc(hdc);
  if (!dc) return 0;
  return std::exchange(dc->state.textAlign, align);
}
int SetMapMode(HDC hdc, int mode) {
  Dc* dc = FindDc(hdc);
  // Only MM_TEXT, one logical unit a pixel, is supported.
  if (!dc || mode != MM_TEXT) return 0;
  return std::exchange(dc->state.mapMode, mode);
}
DWORD SetViewportOrg(HDC hdc, int x, int y) {
  Dc* dc = FindDc(hdc);
  if (!dc) return 0;
  // The kept canvas stays valid, since the clip is in surface coordinates and SurfaceX and
  // SurfaceY read the origin at each call.
  return gdi::Pack(std::exchange(dc->state.viewportOrg, gdi::Point(x, y)));
}
DWORD GetViewportOrg(HDC hdc) {
  Dc* dc = FindDc(hdc);
  return dc ? gdi::Pack(dc->state.viewportOrg) : 0;
}
DWORD MoveTo(HDC hdc, int x, int y) {
  Dc* dc = FindDc(hdc);
  if (!dc) return 0;
  // Draws nothing: it only records the position, narrowed to 16 bits, and returns the old one
  // packed.
  return gdi::Pack(std::exchange(dc->state.position, gdi::Point(x, y)));
}

}  // namespace win
