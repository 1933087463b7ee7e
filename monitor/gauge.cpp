#include "monitor/gauge.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kDialCentreX = 52;
constexpr int kDialCentreY = 72;
constexpr int kNeedleRadius = 27;
constexpr float kFullScale = 100.0f;
constexpr double kHalfTurn = 3.14159;

int64_t Kilobytes(int64_t bytes) { return bytes / 1000; }

}  // namespace

win::POINT NeedlePoint(int16_t percent) {
  // The used share: single-precision arithmetic, kept as a double afterwards.
  const double used = (kFullScale - percent) / kFullScale;
  const double theta = kHalfTurn * used;
  const double x = kDialCentreX + kNeedleRadius * std::cos(theta);
  const double y = kDialCentreY - kNeedleRadius * std::sin(theta);
  return win::POINT{static_cast<int16_t>(static_cast<int>(x)),
                    static_cast<int16_t>(static_cast<int>(y))};
}

FigureText MemoryFigure(int64_t freeMem) {
  FigureText f;
  f.length = std::snprintf(f.text, sizeof f.text, "Free Mem: %" PRId64 " Kb", Kilobytes(freeMem));
  return f;
}

FigureText ResourcesFigure(int32_t freeRes) {
  FigureText f;
  f.length = std::snprintf(f.text, sizeof f.text, "Free Res: %" PRId32 "%%", freeRes);
  return f;
}

std::string MemoryText(int64_t freeMem) { return MemoryFigure(freeMem).text; }

std::string ResourcesText(int32_t freeRes) { return ResourcesFigure(freeRes).text; }

std::string MinimizedTitle(int64_t freeMem, int32_t freeRes) {
  char text[64];
  std::snprintf(text, sizeof text, "%" PRId64 " Kb - %" PRId32 "%%", Kilobytes(freeMem),
                freeRes);
  return text;
}
