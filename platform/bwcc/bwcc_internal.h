// What the custom-controls classes share inside the stand-in.
#pragma once

#include "platform/win_types.h"

namespace bwcc {

// BWCC's light grey, the face of its buttons, dialogs and panels.
constexpr win::COLORREF kFace = win::RGB(192, 192, 192);
constexpr win::COLORREF kShadow = win::RGB(128, 128, 128);
constexpr win::COLORREF kHighlight = win::RGB(255, 255, 255);
constexpr win::COLORREF kBlack = win::RGB(0, 0, 0);

win::LRESULT BorBtnProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);
win::LRESULT BorCheckProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);
win::LRESULT BorShadeProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);

// The bold face BWCC writes its button texts in. The caller deletes it.
win::HFONT CreateButtonFont();

}  // namespace bwcc
