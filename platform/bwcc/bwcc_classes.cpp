#include "platform/bwcc/bwcc.h"

#include "platform/bwcc/bwcc_internal.h"
#include "platform/gdi/gdi.h"
#include "platform/user/dialog.h"
#include "platform/user/dialog_font.h"
#include "platform/user/user.h"

namespace bwcc {

namespace {

void Register(const char* name, win::WNDPROC proc, win::UINT style, win::HBRUSH background) {
  win::WNDCLASS wc;
  if (win::GetClassInfo(0, name, &wc)) return;
  wc = win::WNDCLASS{};
  wc.style = style;
  wc.lpfnWndProc = proc;
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  // Instance 0: the personality's own classes, which outlive the program's.
  win::RegisterClass(&wc);
}

}  // namespace

win::HFONT CreateButtonFont() { return user::CreateSystemUiFont(); }

void RegisterClasses() {
  user::RegisterControlClasses();
  Register("BorBtn", BorBtnProc, win::CS_DBLCLKS, 0);
  Register("BorCheck", BorCheckProc, 0, 0);
  Register("BorShade", BorShadeProc, 0, 0);
  // A dialog like the standard one, on BWCC's light grey.
  Register("BorDlg", user::DialogWndProc, 0,
           static_cast<win::HBRUSH>(win::GetStockObject(win::LTGRAY_BRUSH)));
}

}  // namespace bwcc
