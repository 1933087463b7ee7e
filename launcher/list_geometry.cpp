/*
 * Integer division turns pixel positions and heights into rows.
 */
#include "launcher/list_geometry.h"

int16_t RowFromY(int listY, int16_t rowHeight) {
  // Division truncates toward zero, so without this test -5 / 20 would give row 0.
  if (listY < 0) return -1;
  return static_cast<int16_t>(listY / rowHeight);
}

int32_t ScrollRange(int16_t count, int16_t rowHeight, int16_t clientHeight) {
  const auto height = static_cast<int16_t>(count * rowHeight);
  const auto hidden = static_cast<int16_t>(height - clientHeight);
  return static_cast<int32_t>(hidden) / rowHeight;
}
