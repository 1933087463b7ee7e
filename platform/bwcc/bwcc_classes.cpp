/*
 * Pairs each BWCC class name with its window procedure and registers it, after the standard
 * control classes, and supplies the font for the button texts.
 */
#include "platform/bwcc/bwcc.h"

#include "platform/bwcc/bwcc_internal.h"
#include "platform/gdi/gdi.h"
#include "platform/user/dialog.h"
#include "platform/user/paint/dialog_font.h"
#include "platform/user/user.h"

namespace bwcc {

win::HFONT CreateButtonFont() { return user::CreateSystemUiFont(); }

// Runs again on every BWCCMessageBox call, so it has to tolerate classes that are registered
// already.
void RegisterClasses() {
  user::RegisterControlClasses();
  user::RegisterSystemClass("BorBtn", BorBtnProc, win::CS_DBLCLKS, 0);
  user::RegisterSystemClass("BorCheck", BorCheckProc, 0, 0);
  user::RegisterSystemClass("BorShade", BorShadeProc, 0, 0);
  // A dialog like the standard one, on BWCC's light grey.
  user::RegisterSystemClass("BorDlg", user::DialogWndProc, 0,
                           static_cast<win::HBRUSH>(win::GetStockObject(win::LTGRAY_BRUSH)));
}

}  // namespace bwcc
