#include "platform/user/paint/dialog_font.h"

#include "platform/gdi/gdi.h"

namespace user {

win::HFONT CreatePointFont(const char* face, int points, bool bold) {
  win::HDC screen = win::GetDC(0);
  int dpi = win::GetDeviceCaps(screen, win::LOGPIXELSY);
  win::ReleaseDC(0, screen);
  if (dpi <= 0) dpi = 96;
  // A negative height asks for the character height without internal leading, which is
  // how a point size is meant.
  int height = -((points * dpi + 36) / 72);
  return win::CreateFont(height, 0, 0, 0, bold ? win::FW_BOLD : win::FW_NORMAL, 0, 0, 0,
                         win::ANSI_CHARSET, win::OUT_DEFAULT_PRECIS, win::CLIP_DEFAULT_PRECIS,
                         win::DEFAULT_QUALITY, win::DEFAULT_PITCH, face);
}

win::HFONT CreateSystemUiFont() { return CreatePointFont("Helv", 8, true); }

FontSize MeasureFont(win::HFONT font) {
  win::HDC screen = win::GetDC(0);
  win::HGDIOBJ old = font ? win::SelectObject(screen, font) : 0;
  win::TEXTMETRIC tm;
  win::GetTextMetrics(screen, &tm);
  if (old) win::SelectObject(screen, old);
  win::ReleaseDC(0, screen);
  return FontSize{tm.tmAveCharWidth, tm.tmHeight};
}

}  // namespace user
