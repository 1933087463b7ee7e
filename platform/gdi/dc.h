// A device context: where drawing goes (a window's surface, a memory bitmap or the
// screen), what may be drawn on, and the drawing state.
#pragma once

#include <vector>

#include "platform/gdi/handle_table.h"
#include "platform/gdi/raster.h"
#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"
#include "platform/win_types.h"

namespace gdi {

struct DcState {
  win::HPEN pen = 0;
  win::HBRUSH brush = 0;
  win::HFONT font = 0;
  win::HBITMAP bitmap = 0;  // memory DCs only
  win::COLORREF textColor = win::RGB(0, 0, 0);
  win::COLORREF bkColor = win::RGB(255, 255, 255);
  int bkMode = win::OPAQUE;
  win::UINT textAlign = win::TA_LEFT | win::TA_TOP;
  int mapMode = win::MM_TEXT;
  int stretchMode = win::BLACKONWHITE;
  win::POINT position;
  win::POINT windowOrg;
  win::POINT viewportOrg;
  win::POINT brushOrg;
};

enum class DcKind : uint8_t { Window, Memory, Screen };

struct Dc {
  DcKind kind = DcKind::Window;
  Surface* windowSurface = nullptr;  // window DCs
  win::POINT origin;                 // window DCs: client (0, 0) on the surface
  Region clip;                       // window DCs: surface coordinates
  bool clipMarkedDirty = false;      // window DCs: the clip was marked changed when made
  DcState state;
  std::vector<DcState> saved;

 private:
  mutable Canvas canvas_;
  mutable const Surface* canvasFor_ = nullptr;  // the surface, at its size, it was made for
  mutable int canvasWidth_ = 0, canvasHeight_ = 0;
 public:

  // The pixels drawn on: the window's surface or the selected bitmap; null for the screen.
  Surface* Target() const;
  // The same pixels for reading, as blits take their source: a loaded picture is not
  // copied for that.
  const Surface* Source() const;
  // Where drawing may go, in surface coordinates. Worked out once for a clip and a
  // surface and kept: every drawing call asks.
  const Canvas& MakeCanvas() const;
  // The clip changed: the kept canvas is worked out again.
  void ClipChanged() { canvasFor_ = nullptr; }

  // Logical coordinates to device (client) coordinates and to surface coordinates.
  int DeviceX(int x) const { return x - state.windowOrg.x + state.viewportOrg.x; }
  int DeviceY(int y) const { return y - state.windowOrg.y + state.viewportOrg.y; }
  int SurfaceX(int x) const { return DeviceX(x) + origin.x; }
  int SurfaceY(int y) const { return DeviceY(y) + origin.y; }

  // The ink of the selected pen and brush; kind None when they draw nothing.
  Ink PenInk() const;
  Ink BrushInk(win::HBRUSH brush) const;
  Ink BrushInk() const { return BrushInk(state.brush); }
};

Dc* FindDc(win::HDC hdc);

}  // namespace gdi
