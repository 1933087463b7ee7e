// Laying out control and message-box text: hard line breaks at "\r", "\n" or "\r\n",
// tab stops, optional word wrap, and the "&" access-key prefix of menus and controls.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win_types.h"

namespace user {

// Width in pixels of a piece of text without tabs or line breaks.
using MeasureText = std::function<int(std::string_view)>;

struct TextRun {
  int x = 0;  // from the start of the line
  std::string text;
};

struct TextLine {
  std::vector<TextRun> runs;
  int width = 0;
};

struct TextLayout {
  std::vector<TextLine> lines;
  int width = 0;  // of the widest line
};

struct TextLayoutOptions {
  int tabStop = 0;    // pixels between tab stops; 0 shows a tab as nothing
  int wrapWidth = 0;  // wrap at blanks to fit this width; 0 never wraps
};

TextLayout LayoutText(std::string_view text, const MeasureText& measure,
                      const TextLayoutOptions& options);

// "&File" shows "File" with the F underlined; "&&" shows one "&".
struct AccelText {
  std::string shown;
  int underline = -1;  // index into shown, -1 for none
  char key = 0;        // the access letter, upper-cased; 0 for none
};
AccelText ParseAccel(std::string_view text);

// A measure function on a device context's selected font.
MeasureText MeasureWith(win::HDC hdc);

// Draws text with an access prefix at (x, y) and underlines the access letter.
void DrawAccelText(win::HDC hdc, int x, int y, const AccelText& text);
// Only the underline of the access letter, for text drawn at (x, y) already.
void DrawAccelUnderline(win::HDC hdc, int x, int y, const AccelText& text);

}  // namespace user
