// Which host windows take dropped files: those whose top-level window holds at least one
// window with WS_EX_ACCEPTFILES.
#include "platform/user/user.h"
#include "platform/user/windows/wm.h"

namespace user {

void NoteAcceptsFiles(win::HWND hwnd, bool accept) {
  Window* w = Find(hwnd);
  if (!w) return;
  const bool had = (w->exStyle & win::WS_EX_ACCEPTFILES) != 0;
  if (had == accept) return;
  if (accept) {
    w->exStyle |= win::WS_EX_ACCEPTFILES;
  } else {
    w->exStyle &= ~win::WS_EX_ACCEPTFILES;
  }
  Window* top = Find(TopLevel(hwnd));
  if (!top) return;
  const int before = top->hostAcceptCount;
  top->hostAcceptCount += accept ? 1 : -1;
  if ((before > 0) != (top->hostAcceptCount > 0))
    host::Current().AcceptDrops(top->hostId, top->hostAcceptCount > 0);
}

}  // namespace user
