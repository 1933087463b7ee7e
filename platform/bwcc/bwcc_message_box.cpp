#include "platform/bwcc/bwcc.h"
#include "platform/user/dialogs/message_box.h"

namespace win {

int BWCCMessageBox(HWND owner, const char* text, const char* caption, UINT flags) {
  bwcc::RegisterClasses();
  // BWCC's OK button is bigger than the standard one: it carries the tick beside "OK".
  return user::RunMessageBox(owner, text, caption, flags,
                             user::MessageBoxLook{"BorDlg", "BorBtn", 64, 26});
}

}  // namespace win
