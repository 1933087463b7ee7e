#include "monitor/gauge.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

constexpr int kDialCentreX = 52;
constexpr int kDialCentreY = 72;
constexpr int kNeedleRadius = 27;
constexpr float kFullScale = 100.0f;
constexpr double kHalfTurn = 3.14159;

int64_t Kilobytes(int64_t bytes) { return bytes / 1000; }

// The figures are put together by hand: they are made every second, and printf's
// formatting is the largest code the idle tick would otherwise wake for them.
void Append(FigureText& f, std::string_view s) {
  const size_t room = sizeof f.text - 1 - static_cast<size_t>(f.length);
  const size_t n = std::min(room, s.size());
  std::memcpy(f.text + f.length, s.data(), n);
  f.length += static_cast<int>(n);
  f.text[f.length] = '\0';
}

void AppendDecimal(FigureText& f, int64_t value) {
  char digits[24];
  char* end = digits + sizeof digits;
  char* p = end;
  // In unsigned arithmetic, so that the most negative value has a magnitude too.
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  do {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude);
  if (value < 0) *--p = '-';
  Append(f, std::string_view(p, static_cast<size_t>(end - p)));
}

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
  Append(f, "Free Mem: ");
  AppendDecimal(f, Kilobytes(freeMem));
  Append(f, " Kb");
  return f;
}

FigureText ResourcesFigure(int32_t freeRes) {
  FigureText f;
  Append(f, "Free Res: ");
  AppendDecimal(f, freeRes);
  Append(f, "%");
  return f;
}

std::string MinimizedTitle(int64_t freeMem, int32_t freeRes) {
  char text[64];
  std::snprintf(text, sizeof text, "%" PRId64 " Kb - %" PRId32 "%%", Kilobytes(freeMem),
                freeRes);
  return text;
}
