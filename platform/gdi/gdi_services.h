// What the rest of the personality needs of the raster beyond the Windows calls: DCs on
// window surfaces, the pixels behind bitmaps and icons, and live-object counts.
#pragma once

#include <memory>

#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"
#include "platform/win_types.h"

namespace gdi {

// A DC that draws on a top-level window's surface. origin is where the window's client
// (0, 0) lies on the surface; clip, in surface coordinates, is what may be drawn on.
win::HDC CreateSurfaceDC(Surface* surface, win::POINT origin, const Region& clip);
// The same for a paint that has marked the whole of its clip as changed already (its
// erase and drawing cover it): drawing on it marks nothing more.
win::HDC CreatePaintDC(Surface* surface, win::POINT origin, const Region& clip);
// Changes the clip of such a DC (a window that moved, or a new update region).
void SetSurfaceDCClip(win::HDC hdc, win::POINT origin, const Region& clip);
// Also releases a screen DC.
void DestroySurfaceDC(win::HDC hdc);

// A DC on the whole screen (GetDC(0)): GetDeviceCaps gives the size set by
// SetScreenSize, and CreateCompatibleDC accepts it. The desktop's own pixels are not
// ours, so drawing on it changes nothing.
win::HDC CreateScreenDC();

// The pixels of a bitmap (memory bitmaps, loaded resources); null for no bitmap.
Surface* BitmapSurface(win::HBITMAP bitmap);

// An icon or cursor: its colour image and its transparency. mask is 1 where the
// screen shows through (AND mask); image is XORed where the mask is 1.
struct IconImage {
  Surface image;
  Surface mask;  // 0x000000 opaque, 0xFFFFFF transparent
  int hotX = 0;
  int hotY = 0;
};
const IconImage* GetIconImage(win::HANDLE iconOrCursor);
// A new icon handle owning the picture (ExtractIcon's result); DestroyIcon frees it.
win::HICON CreateIconFromImage(IconImage image);

// Live objects by kind, so tests can prove that paints delete what they made. Stock
// objects and a module's shared icons and cursors are not counted.
struct ObjectCounts {
  int pens = 0;
  int brushes = 0;
  int fonts = 0;
  int bitmaps = 0;
  int dcs = 0;
  int icons = 0;
  int cursors = 0;
  friend bool operator==(const ObjectCounts&, const ObjectCounts&) = default;
};
ObjectCounts LiveObjects();

// The host screen's size, as GetDeviceCaps(HORZRES/VERTRES) on the screen DC reports it.
void SetScreenSize(int width, int height);

}  // namespace gdi
