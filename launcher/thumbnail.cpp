#include "launcher/thumbnail.h"

namespace {
constexpr int kIconSize = 32;
constexpr int kThumbnailSize = 16;
}  // namespace

win::HBITMAP MakeThumbnail(win::HWND window, win::HBRUSH background, win::HICON icon) {
  const win::HDC screen = win::GetDC(window);
  const win::HDC small = win::CreateCompatibleDC(screen);
  const win::HDC large = win::CreateCompatibleDC(screen);

  const win::HBITMAP thumbnail = win::CreateCompatibleBitmap(screen, kThumbnailSize,
                                                             kThumbnailSize);
  const win::HGDIOBJ oldSmall = win::SelectObject(small, thumbnail);
  const win::HBITMAP full = win::CreateCompatibleBitmap(screen, kIconSize, kIconSize);
  const win::HGDIOBJ oldLarge = win::SelectObject(large, full);

  // The outline falls outside the bitmap, so the brush alone fills all 32 x 32 pixels.
  win::SetMapMode(large, win::MM_TEXT);
  const win::HGDIOBJ oldBrush = win::SelectObject(large, background);
  win::Rectangle(large, -1, -1, kIconSize + 1, kIconSize + 1);
  win::DrawIcon(large, 0, 0, icon);

  // The default stretch mode ANDs the dropped pixels into the kept ones: dark lines survive.
  win::StretchBlt(small, 0, 0, kThumbnailSize, kThumbnailSize, large, 0, 0, kIconSize,
                  kIconSize, win::SRCCOPY);

  win::SelectObject(large, oldBrush);
  win::SelectObject(large, oldLarge);
  win::SelectObject(small, oldSmall);
  win::DeleteObject(full);
  win::DeleteDC(large);
  win::DeleteDC(small);
  win::ReleaseDC(window, screen);
  return thumbnail;
}
