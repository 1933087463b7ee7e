// The handle table behind every GDI object: pens, brushes, fonts, bitmaps, DCs, icons
// and cursors share one 16-bit number space, as in Win16, so DeleteObject and
// SelectObject can tell what a handle names.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/gdi/font.h"
#include "platform/gdi/gdi_services.h"
#include "platform/gdi/surface.h"
#include "platform/win_types.h"

namespace gdi {

enum class ObjKind : uint8_t { Pen, Brush, Font, Bitmap, Dc, Icon, Cursor };

struct PenData {
  int style = win::PS_SOLID;
  uint32_t pixel = 0;  // 0x00RRGGBB
};

struct BrushData {
  enum class Style : uint8_t { Solid, Null, Pattern } style = Style::Solid;
  uint32_t pixel = 0;
  // Pattern brushes: 8 x 8 pixels row by row. A monochrome pattern takes the DC's text
  // colour for its black pixels and the background colour for its white ones.
  std::array<uint32_t, 64> pattern{};
  bool monochrome = false;
  // Every pixel of the pattern alike (a plain window background): it fills as a solid
  // colour would, pixel for pixel, and is drawn as one.
  bool uniform = false;
};

struct Dc;    // see dc.h

struct Object {
  ObjKind kind = ObjKind::Pen;
  bool stock = false;   // never counted, never freed
  bool shared = false;  // a module's icon or cursor: shared by every LoadIcon of it
  int uses = 0;         // selections in DCs, current and saved states
  PenData pen;
  BrushData brush;
  std::shared_ptr<Font> font;
  LogFont fontRequest;       // a font object's request, until it is first used
  bool fontPending = false;  // realised at first use
  std::unique_ptr<Surface> bitmap;
  // A loaded resource's pixels, shared with every other load of it until this bitmap is
  // drawn on: BitmapSurface then gives it its own copy.
  std::shared_ptr<const Surface> picture;
  std::unique_ptr<Dc> dc;
  std::shared_ptr<IconImage> icon;

  Object();
  ~Object();
};

// An empty object to fill and add, and an empty DC record: from those deleted before where
// there are any, so the objects of a paint cost no allocation.
std::unique_ptr<Object> NewObject();
std::unique_ptr<Dc> NewDcRecord();

// Adds an object and returns its new handle, or 0 when all numbers are in use. Handles run
// from 2 to 0xFFFF: 0 names nothing and 1 is never handed out.
win::HANDLE AddObject(std::unique_ptr<Object> object);
// The object a handle names, or null; with a kind, null unless it is of that kind.
Object* FindObject(win::HANDLE handle);
Object* FindObject(win::HANDLE handle, ObjKind kind);
// Frees the handle's number and the object. Stock objects are never removed.
void RemoveObject(win::HANDLE handle);

// Stock objects, created on first use.
win::HGDIOBJ StockObject(int index);
// The 1 x 1 monochrome bitmap every memory DC starts with.
win::HBITMAP StockBitmap();

// A font object's realised font, realising it on first use; null for no font object or a
// request nothing on this system can realise.
const Font* FontOf(Object* o);

// A bitmap's pixels for reading; unlike BitmapSurface it never copies shared pixels.
const Surface* BitmapPixels(win::HBITMAP bitmap);

// Reference counting of selections, so a selected object is never deleted.
void Use(win::HGDIOBJ handle);
void Release(win::HGDIOBJ handle);

}  // namespace gdi
