// Row arithmetic of the launcher panel, kept apart from the window so it can be checked
// against a table.
#pragma once

#include <cstdint>

// The row under a point of the list (list coordinates: client y plus the scrolled-away
// rows). Rows are rowHeight tall from y 0; anything above the first row is -1.
int16_t RowFromY(int listY, int16_t rowHeight);

// The vertical scroll range, in rows, for count rows in a client area clientHeight tall.
// The product and the difference wrap as 16-bit signed values and the quotient truncates
// toward zero, so a list shorter than the view gives zero or a negative range.
int32_t ScrollRange(int16_t count, int16_t rowHeight, int16_t clientHeight);
