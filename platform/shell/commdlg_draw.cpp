#include "platform/shell/commdlg_draw.h"

#include "platform/user/paint/button_draw.h"

namespace shell {

namespace {

// One row of a picture: '#' outline, 'y' folder, '.' left as it is.
void Row(win::HDC hdc, int x, int y, const char* pattern) {
  const win::COLORREF black = 0x000000, yellow = 0x00FFFF;  // 0x00BBGGRR
  for (int i = 0; pattern[i]; ++i) {
    if (pattern[i] == '.') continue;
    user::FillSolid(hdc, x + i, y, x + i + 1, y + 1, pattern[i] == '#' ? black : yellow);
  }
}

// Row reads each string up to its terminator, so every one of the kFolderIconHeight entries must
// be present: an omitted one would be a null pointer.
const char* const kClosed[kFolderIconHeight] = {
    ".#####..........",
    "#yyyyy#.........",
    "###############.",
    "#yyyyyyyyyyyyy#.",
    "#yyyyyyyyyyyyy#.",
    "#yyyyyyyyyyyyy#.",
    "#yyyyyyyyyyyyy#.",
    "#yyyyyyyyyyyyy#.",
    "#yyyyyyyyyyyyy#.",
    "#yyyyyyyyyyyyy#.",
    "###############.",
};

const char* const kOpen[kFolderIconHeight] = {
    ".#####..........",
    "#yyyyy#.........",
    "#yyyyyy#######..",
    "#yyyyyyyyyyyy#..",
    "#yy############.",
    "#y#yyyyyyyyyyy#.",
    "#y#yyyyyyyyyy#..",
    "##yyyyyyyyyyy#..",
    "##yyyyyyyyyy#...",
    "#yyyyyyyyyyy#...",
    "#############...",
};

}  // namespace

void DrawFolderIcon(win::HDC hdc, int x, int y, bool open) {
  const char* const* rows = open ? kOpen : kClosed;
  for (int r = 0; r < kFolderIconHeight; ++r) Row(hdc, x, y + r, rows[r]);
}

}  // namespace shell
