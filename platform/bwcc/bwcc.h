// The custom-controls stand-in: window classes "BorBtn", "BorCheck", "BorShade",
// "BorDlg" and the message box drawn in their style.
#pragma once

#include "platform/win_types.h"

namespace win {

int BWCCMessageBox(HWND owner, const char* text, const char* caption, UINT flags);

}  // namespace win

namespace bwcc {
// Registers the four classes; the personality does this before WinMain runs.
void RegisterClasses();
}  // namespace bwcc
