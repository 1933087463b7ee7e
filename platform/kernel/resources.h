// The program module's resources: pictures (bitmaps, icons, cursors) and dialog
// templates, compiled into the executable from the text sources under resources/.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win_types.h"

namespace res {

enum class Kind { Bitmap, Icon, Cursor, Dialog };

// A picture, one entry a pixel, row by row from the top.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> rgb;  // 0x00RRGGBB
  std::vector<uint8_t> mask;  // icons and cursors: 1 where the screen shows through; else empty
  int hotX = 0;               // cursors
  int hotY = 0;
};

struct DialogItem {
  std::string className;  // "BorBtn", "BorShade", "STATIC", "BUTTON", ...
  std::string text;       // for SS_ICON statics: the icon's name
  int id = -1;
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  win::LONG style = 0;
};

struct DialogTemplate {
  std::string className;  // "BorDlg", or empty for the system's dialog class
  std::string caption;
  std::string fontFace;
  int fontPoints = 0;
  win::LONG style = 0;
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  std::vector<DialogItem> items;
};

// Looks a resource up by name (case-insensitive) or by number (MAKEINTRESOURCE);
// null when the module has none of that kind and name.
const Picture* FindPicture(Kind kind, const char* name);
const DialogTemplate* FindDialog(const char* name);

// The compiled-in directory registers itself through this at start-up.
struct Entry {
  Kind kind;
  const char* name;  // null for a numbered resource
  int number;        // -1 for a named resource
  const Picture* picture;
  const DialogTemplate* dialog;
};
void RegisterModule(const Entry* entries, int count);

}  // namespace res
