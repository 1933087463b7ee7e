// Files dropped from a file manager: the window that accepts files under the drop point
// gets WM_DROPFILES with a drop handle that carries the paths.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/shell/shell.h"
#include "platform/user/user.h"
#include "platform/user/user_services.h"

namespace shell {

namespace {

struct Drop {
  std::vector<std::string> paths;
};

struct DropTable {
  std::map<win::HDROP, Drop> drops;
  win::HDROP next = 1;
};

DropTable& T() {
  static DropTable t;
  return t;
}

win::HDROP NewDrop(Drop drop) {
  DropTable& t = T();
  for (int tries = 0; tries < 0xFFFF; ++tries) {
    win::HDROP h = t.next;
    t.next = h == 0xFFFF ? 1 : static_cast<win::HDROP>(h + 1);
    if (!t.drops.count(h)) {
      t.drops[h] = std::move(drop);
      return h;
    }
  }
  return 0;
}

bool AcceptsFiles(win::HWND hwnd) {
  return (win::GetWindowLong(hwnd, win::GWL_EXSTYLE) & win::WS_EX_ACCEPTFILES) != 0;
}

// The deepest visible window of topLevel under a screen point, or the nearest of its
// parents, that takes files; 0 when none does.
win::HWND DropTargetAt(win::HWND topLevel, win::POINT screen) {
  for (win::HWND h = win::WindowFromPoint(screen); h; h = win::GetParent(h)) {
    if (user::TopLevel(h) != topLevel) break;
    if (AcceptsFiles(h)) return h;
    if (h == topLevel) break;
  }
  return 0;
}

// The host asks this while a drag passes over one of our windows, so that the drag source
// hears "refused" wherever nothing would take the files.
bool TakesDropAt(host::WindowId window, int x, int y) {
  const win::HWND top = user::WindowFromHost(window);
  if (!top) return false;
  win::RECT r;
  win::GetWindowRect(top, &r);
  const win::POINT screen{static_cast<int16_t>(r.left + x), static_cast<int16_t>(r.top + y)};
  return DropTargetAt(top, screen) != 0;
}

}  // namespace

bool DeliverDrop(win::HWND topLevel, win::POINT clientPt, const char* const* paths, int count) {
  if (!win::IsWindow(topLevel) || !paths || count <= 0) return false;
  win::POINT screen = clientPt;
  win::ClientToScreen(topLevel, &screen);
  const win::HWND target = DropTargetAt(topLevel, screen);
  if (!target) return false;
  Drop drop;
  for (int i = 0; i < count; ++i)
    if (paths[i]) drop.paths.emplace_back(paths[i]);
  win::HDROP h = NewDrop(std::move(drop));
  if (!h) return false;
  if (!win::PostMessage(target, win::WM_DROPFILES, h, 0)) {
    T().drops.erase(h);
    return false;
  }
  return true;
}

}  // namespace shell

namespace win {

void DragAcceptFiles(HWND hwnd, BOOL accept) {
  user::SetDropHandler(&shell::DeliverDrop);
  host::Current().SetDropQuery(&shell::TakesDropAt);
  user::NoteAcceptsFiles(hwnd, accept != FALSE);
}

UINT DragQueryFile(HDROP drop, UINT index, char* buffer, UINT size) {
  auto it = shell::T().drops.find(drop);
  if (it == shell::T().drops.end()) return 0;
  const auto& paths = it->second.paths;
  if (index == 0xFFFF) return static_cast<UINT>(paths.size());
  if (index >= paths.size()) return 0;
  const std::string& path = paths[index];
  if (!buffer) return static_cast<UINT>(path.size());
  if (size == 0) return 0;
  UINT n = static_cast<UINT>(std::min<size_t>(path.size(), size - 1u));
  std::memcpy(buffer, path.data(), n);
  buffer[n] = '\0';
  return n;
}

void DragFinish(HDROP drop) { shell::T().drops.erase(drop); }

}  // namespace win
