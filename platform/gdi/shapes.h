// The geometry of lines and filled shapes, as spans in surface coordinates.
#pragma once

#include <functional>
#include <vector>

#include "platform/gdi/raster.h"

namespace gdi {

// Extends the last span when (x, y) continues it, else starts a new one.
void AddPixel(std::vector<Span>& spans, int x, int y);

// The pixels of a line from (x0, y0) to (x1, y1), the end point left out.
std::vector<Span> LineSpans(int x0, int y0, int x1, int y1);

struct ShapeSpans {
  std::vector<Span> pen;    // the outline
  std::vector<Span> brush;  // the inside
};
// The pixels inside() accepts within the box; with outline, those that touch an outside
// pixel (left, right, above or below) form the pen's part.
ShapeSpans RegionSpans(int left, int top, int right, int bottom,
                       const std::function<bool(int, int)>& inside, bool outline);

// Pixel tests for the ellipse inscribed in a box, and for the sector of it that runs
// counter-clockwise on the screen from the ray through (x1, y1) to the ray through
// (x2, y2). A pixel counts by its centre.
std::function<bool(int, int)> EllipseTest(int left, int top, int right, int bottom);
std::function<bool(int, int)> SectorTest(int left, int top, int right, int bottom, int x1,
                                         int y1, int x2, int y2);

}  // namespace gdi
