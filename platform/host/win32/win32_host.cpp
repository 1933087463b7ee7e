#include "platform/host/win32/win32_host.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/host/desktop_host.h"
#include "platform/host/win32/win32_dpi.h"
#include "platform/host/win32/win32_drop_target.h"
#include "platform/kernel/win32_api.h"

#include <ole2.h>

namespace host {
namespace {

constexpr const char* kWindowClass = "TrelvioWindow";
constexpr UINT kWakeMessage = WM_APP + 1;

HWND H(void* p) { return static_cast<HWND>(p); }

// A window procedure gets no object pointer, so it finds the host here. While this is null,
// messages get the system's default handling.
Win32Host* g_host = nullptr;

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  bool done = false;
  if (g_host) {
    // The result counts when done is set. Otherwise the default handling follows, even if Handle
    // has queued an event for the message, as it does for focus changes.
    const intptr_t result = g_host->Handle(hwnd, message, wParam, lParam, &done);
    if (done) return result;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// The keys the personality handles, with the same codes on Windows as on Windows 3.1.
int VirtualKeyOf(WPARAM vk) {
  // Letters and digits have their ASCII capitals and digits as key codes. A key outside these
  // lists gives 0, which Handle takes as no key event.
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9') || (vk >= VK_F1 && vk <= VK_F12))
    return static_cast<int>(vk);
  switch (vk) {
    case VK_BACK: case VK_TAB: case VK_RETURN: case VK_ESCAPE: case VK_SPACE:
    case VK_PRIOR: case VK_NEXT: case VK_END: case VK_HOME:
    case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN:
    case VK_SHIFT: case VK_CONTROL: case VK_MENU:
      return static_cast<int>(vk);
    default:
      return 0;
  }
}

// GetKeyState tells the keys as they were at the message being handled, not as they are now. The
// high bit means held down; the low one is the toggle.
void Modifiers(Event& e) {
  e.shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  e.ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  e.alt = (GetKeyState(VK_MENU) & 0x8000) != 0;
}

// An icon or cursor of the system from ARGB pixels: the colour with its alpha, and a mask
// that is clear where the picture shows.
HICON MakeIcon(const Image& image, bool icon) {
  // The V5 header has a field for the alpha mask, which the plain header lacks. The negative
  // height makes the rows run top-down, as the image's do.
  BITMAPV5HEADER header{};
  header.bV5Size = sizeof header;
  header.bV5Width = image.width;
  header.bV5Height = -image.height;
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  header.bV5Compression = BI_BITFIELDS;
  header.bV5RedMask = 0x00FF0000;
  header.bV5GreenMask = 0x0000FF00;
  header.bV5BlueMask = 0x000000FF;
  header.bV5AlphaMask = 0xFF000000;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HBITMAP colour = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS,
                                    &bits, nullptr, 0);
  ReleaseDC(nullptr, screen);
  if (!colour) return nullptr;
  std::copy(image.argb.begin(), image.argb.end(), static_cast<uint32_t*>(bits));
  // One bit a pixel, rows of whole 16-bit words: 1 where the screen shows through.
  const int stride = ((image.width + 15) / 16) * 2;
  std::vector<uint8_t> maskBits(static_cast<size_t>(stride) * image.height, 0);
  // For a width of 33 the stride is 3 words, 6 bytes. Pixel 10 of a row is then in byte 1, at bit
  // 0x80 >> 2 = 0x20.
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if ((image.argb[static_cast<size_t>(y) * image.width + x] >> 24) == 0)
        maskBits[static_cast<size_t>(y) * stride + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
  HBITMAP mask = CreateBitmap(image.width, image.height, 1, 1, maskBits.data());
  ICONINFO info{};
  // FALSE makes a cursor, for which the hot spot counts; an icon's is its centre whatever is
  // given.
  info.fIcon = icon ? TRUE : FALSE;
  info.xHotspot = static_cast<DWORD>(image.hotX);
  info.yHotspot = static_cast<DWORD>(image.hotY);
  info.hbmMask = mask;
  info.hbmColor = colour;
  HICON made = CreateIconIndirect(&info);
  // CreateIconIndirect copies both bitmaps, so ours are deleted whether or not it succeeded. The
  // caller owns the icon.
  DeleteObject(mask);
  DeleteObject(colour);
  return made;
}

}  // namespace

const char* const kDesktopNeeded = "a Windows desktop";

std::unique_ptr<Host> OpenDesktopHost(int scale, std::string* error) {
  return Win32Host::Open(scale, error);
}

std::unique_ptr<Win32Host> Win32Host::Open(int scale, std::string* error) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.lpszClassName = kWindowClass;
  if (!RegisterClassExA(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    if (error) *error = "the window class cannot be registered";
    return nullptr;
  }
  // The program scales itself by whole pixels, as on Linux: the system must not stretch
  // its windows blurred. Without a scale given, the primary monitor's DPI over 96 gives
  // it, and a window that moves onto a monitor of another DPI takes that monitor's.
  DeclareDpiAwareness();
  const bool fixed = scale > 0;
  if (!fixed)
    scale = ScaleForDpi(DpiOfMonitor(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY)));
  std::unique_ptr<Win32Host> host(new Win32Host());
  host->fixedScale_ = fixed;
  // Drag and drop goes through OLE's drop targets, which want the thread's OLE.
  host->ole_ = SUCCEEDED(OleInitialize(nullptr));
  host->map_.scale = scale;
  host->wakeWindow_ = CreateWindowExA(0, kWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                      instance, nullptr);
  if (!host->wakeWindow_) {
    if (error) *error = "no window can be made";
    return nullptr;
  }
  host->cursor_ = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  g_host = host.get();
  return host;
}

Win32Host::~Win32Host() {
  while (!windows_.empty()) DestroyWindow(windows_.begin()->first);
  cursors_.Clear([](void* c) { DestroyCursor(static_cast<HCURSOR>(c)); });
  if (wakeWindow_) ::DestroyWindow(H(wakeWindow_));
  if (ole_) OleUninitialize();
  if (g_host == this) g_host = nullptr;
}

int Win32Host::ScreenWidth() const { return map_.FromHost(GetSystemMetrics(SM_CXSCREEN)); }

int Win32Host::ScreenHeight() const { return map_.FromHost(GetSystemMetrics(SM_CYSCREEN)); }

// Windows' own screen coordinates already put the primary monitor's corner at (0, 0).
std::vector<Monitor> Win32Host::Monitors() const {
  std::vector<Monitor> out;
  EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR monitor, HDC, LPRECT, LPARAM data) -> BOOL {
        MONITORINFO info{};
        info.cbSize = sizeof info;
        if (GetMonitorInfoA(monitor, &info)) {
          const RECT& r = info.rcMonitor;
          // The lambda captures nothing, so that it can serve as a C callback; the list comes in
          // through data.
          auto* list = reinterpret_cast<std::vector<Monitor>*>(data);
          Monitor m{r.left, r.top, r.right - r.left, r.bottom - r.top};
          // The primary one first, as the personality's screen is that one.
          if (info.dwFlags & MONITORINFOF_PRIMARY) {
            list->insert(list->begin(), m);
          } else {
            list->push_back(m);
          }
        }
        // TRUE goes on to the next monitor, also after one whose details could not be read.
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&out));
  for (Monitor& m : out)
    m = Monitor{map_.FromHostX(m.x), map_.FromHostY(m.y), map_.FromHost(m.width),
                map_.FromHost(m.height)};
  // The caller gets at least one monitor, even when the enumeration yields none.
  if (out.empty()) out.push_back({0, 0, ScreenWidth(), ScreenHeight()});
  return out;
}

// The clock the system stamps its messages with.
uint32_t Win32Host::NowMs() const { return GetTickCount(); }

Win32Host::Window* Win32Host::Find(WindowId id) {
  auto it = windows_.find(id);
  return it == windows_.end() ? nullptr : &it->second;
}

void* Win32Host::SystemWindow(WindowId id) const {
  auto it = windows_.find(id);
  return it == windows_.end() ? nullptr : it->second.hwnd;
}

// A search by handle, as the map is keyed by id; 0 stands for a window that isn't ours.
WindowId Win32Host::IdOf(void* hwnd) const {
  for (const auto& [id, w] : windows_)
    if (w.hwnd == hwnd) return id;
  return 0;
}

WindowId Win32Host::CreateWindow(const WindowParams& p) {
  // A popup: the personality draws its own caption and frame. The minimise box lets the
  // taskbar minimise and restore it.
  DWORD style = WS_POPUP | WS_CLIPCHILDREN;
  DWORD exStyle = 0;
  if (p.popupMenu) {
    exStyle |= WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
  } else {
    style |= WS_SYSMENU | WS_MINIMIZEBOX;
  }
  if (p.topmost) exStyle |= WS_EX_TOPMOST;
  HWND owner = nullptr;
  if (Window* o = Find(p.owner)) owner = H(o->hwnd);
  const WindowId id = nextId_++;
  Window& w = windows_[id];
  w.x = p.x;
  w.y = p.y;
  w.width = p.width;
  w.height = p.height;
  w.popupMenu = p.popupMenu;
  w.owned = owner != nullptr;
  HWND hwnd = CreateWindowExA(exStyle, kWindowClass, p.title.c_str(), style,
                              map_.ToHostX(p.x), map_.ToHostY(p.y),
                              map_.ToHost(std::max(1, p.width)), map_.ToHost(std::max(1, p.height)),
                              owner, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!hwnd) {
    windows_.erase(id);
    return 0;
  }
  w.hwnd = hwnd;
  // Made on a monitor of another DPI than the program's pixels have now: at its scale.
  const int scale = ScaleAt(w, DpiOfMonitor(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST)));
  if (scale != map_.scale) {
    RECT r;
    if (GetWindowRect(hwnd, &r)) FollowDpi(id, scale, r.left, r.top);
  }
  return id;
}

void Win32Host::DestroyWindow(WindowId id) {
  Window* w = Find(id);
  if (!w) return;
  HWND hwnd = H(w->hwnd);
  AcceptDrops(id, false);
  HICON big = static_cast<HICON>(w->bigIcon), small = static_cast<HICON>(w->smallIcon);
  windows_.erase(id);
  ::DestroyWindow(hwnd);
  if (big) DestroyIcon(big);
  if (small) DestroyIcon(small);
}

void Win32Host::MoveWindow(WindowId id, int x, int y, int width, int height) {
  Window* w = Find(id);
  if (!w) return;
  const bool moved = w->x != x || w->y != y;
  const bool sized = w->width != width || w->height != height;
  w->x = x;
  w->y = y;
  w->width = width;
  w->height = height;
  if (!moved && !sized) return;
  SetWindowPos(H(w->hwnd), nullptr, map_.ToHostX(x), map_.ToHostY(y),
               map_.ToHost(std::max(1, width)), map_.ToHost(std::max(1, height)),
               SWP_NOZORDER | SWP_NOACTIVATE | (moved ? 0 : SWP_NOMOVE) | (sized ? 0 : SWP_NOSIZE));
}

ShowState Win32Host::SetShowState(WindowId id, ShowState state) {
  Window* w = Find(id);
  if (!w) return ShowState::Hidden;
  if (w->state == state) return state;
  const ShowState old = w->state;
  w->state = state;  // before the call, so the messages it sends are no news
  HWND hwnd = H(w->hwnd);
  switch (state) {
    case ShowState::Hidden:
      ShowWindow(hwnd, SW_HIDE);
      break;
    case ShowState::Normal:
      if (old == ShowState::Minimized) {
        ShowWindow(hwnd, SW_RESTORE);
      } else {
        ShowWindow(hwnd, w->popupMenu ? SW_SHOWNOACTIVATE : SW_SHOW);
      }
      // The system may have placed it elsewhere while it was minimised: put it back.
      SetWindowPos(hwnd, nullptr, map_.ToHostX(w->x), map_.ToHostY(w->y), 0, 0,
                   SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
      InvalidateRect(hwnd, nullptr, FALSE);
      break;
    case ShowState::Minimized:
      ShowWindow(hwnd, SW_MINIMIZE);
      break;
  }
  // The system minimises at once; the window is in the state asked for.
  return state;
}

void Win32Host::SetTitle(WindowId id, const std::string& title) {
  if (Window* w = Find(id)) SetWindowTextA(H(w->hwnd), title.c_str());
}

void Win32Host::SetTopmost(WindowId id, bool topmost) {
  if (Window* w = Find(id))
    SetWindowPos(H(w->hwnd), topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Win32Host::SetIcon(WindowId id, const Image& icon) {
  Window* w = Find(id);
  if (!w || icon.width <= 0 || icon.argb.size() < static_cast<size_t>(icon.width) * icon.height)
    return;
  HICON made = MakeIcon(map_.scale > 1 ? ScaledImage(icon, map_.scale) : icon, true);
  if (!made) return;
  // The same picture for the taskbar and the Alt+Tab list; the system scales it.
  HICON small = CopyIcon(made);
  // WM_SETICON returns the icon it replaces, null the first time. The old ones are destroyed after
  // the window has the new ones, and big and small are separate handles, so that none is destroyed
  // twice.
  HICON oldBig = reinterpret_cast<HICON>(
      SendMessageA(H(w->hwnd), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(made)));
  HICON oldSmall = reinterpret_cast<HICON>(
      SendMessageA(H(w->hwnd), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small)));
  if (oldBig) DestroyIcon(oldBig);
  if (oldSmall) DestroyIcon(oldSmall);
  w->bigIcon = made;
  w->smallIcon = small;
}

void Win32Host::Raise(WindowId id) {
  Window* w = Find(id);
  if (!w) return;
  HWND hwnd = H(w->hwnd);
  // State still says Minimized here, so the WM_SIZE this sends makes Handle set it to Normal and
  // queue a Restored event.
  if (IsIconic(hwnd)) ShowWindow(hwnd, SW_RESTORE);
  SetForegroundWindow(hwnd);
  SetFocus(hwnd);
}

void Win32Host::Blit(Window& w, const gdi::Surface& pixels, int left, int top, int right,
                     int bottom) {
  // Cut to both the surface and the window, whose sizes may differ, so that no pixel outside the
  // surface is read. Nothing is drawn if nothing is left.
  left = std::max(0, left);
  top = std::max(0, top);
  right = std::min({right, pixels.width, w.width});
  bottom = std::min({bottom, pixels.height, w.height});
  if (left >= right || top >= bottom) return;
  // The surface's 0x00RRGGBB words are a top-down 32-bit DIB as they lie in memory.
  // The DIB handed over is the band of rows to show (scaled when our pixels are shown
  // larger), so its rectangle covers it whole and the source's row order cannot shift it.
  const int s = map_.scale;
  const int rows = bottom - top;
  // The rows above are skipped by moving the pointer and the columns to the left by sourceX, so at
  // scale 1 the pixels go out without a copy.
  const uint32_t* bits = pixels.pixels.data() + static_cast<size_t>(top) * pixels.width;
  int dibWidth = pixels.width, sourceX = left;
  if (s > 1) {
    // At scale 2, columns 10 to 40 become a picture 60 wide. It holds the rectangle and nothing
    // else, so the source starts at 0, and it lands at display column 20.
    ScaleRect(pixels, PixelRect{left, top, right - left, rows}, s, &scaled_);
    bits = scaled_.data();
    dibWidth = (right - left) * s;
    sourceX = 0;
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = dibWidth;
  // Negative for top-down rows; a positive height would show the band upside down.
  info.bmiHeader.biHeight = -rows * s;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  // A context fetched for each band: one kept for good would keep the clipping of where
  // the window was when it was made.
  HDC dc = GetDC(H(w.hwnd));
  SetDIBitsToDevice(dc, left * s, top * s,
                    static_cast<DWORD>((right - left) * s), static_cast<DWORD>(rows * s), sourceX,
                    0, 0, static_cast<UINT>(rows * s), bits, &info, DIB_RGB_COLORS);
  ReleaseDC(H(w.hwnd), dc);
}

void Win32Host::Present(WindowId id, const gdi::Surface& pixels, const gdi::Region& dirty) {
  Window* w = Find(id);
  if (!w) return;
  // The address is kept, not the pixels: the surface has to stay alive and in place as long as
  // this window may get a WM_PAINT.
  w->lastPixels = &pixels;
  if (w->state != ShowState::Normal) return;  // WM_PAINT shows them when it is shown
  for (const auto& r : dirty.Rects()) Blit(*w, pixels, r.left, r.top, r.right, r.bottom);
}

// Not DragAcceptFiles: a window that takes WM_DROPFILES takes files anywhere over it,
// and the source hears that every drop there succeeded.
void Win32Host::AcceptDrops(WindowId id, bool accept) {
  Window* w = Find(id);
  if (!w || (w->dropTarget != nullptr) == accept) return;
  auto* target = static_cast<IDropTarget*>(w->dropTarget);
  if (!accept) {
    RevokeDragDrop(H(w->hwnd));
    target->Release();
    w->dropTarget = nullptr;
    return;
  }
  if (!ole_) return;
  target = MakeDropTarget(
      [this, id](int screenX, int screenY) { return TakesDrop(id, screenX, screenY); },
      [this, id](int screenX, int screenY, std::vector<std::string> paths) {
        Window* at = Find(id);
        RECT r;
        if (!at || !GetWindowRect(H(at->hwnd), &r)) return;
        Event e;
        e.type = EventType::Drop;
        e.window = id;
        e.x = map_.FromHost(screenX - r.left);
        e.y = map_.FromHost(screenY - r.top);
        e.screenX = map_.FromHostX(screenX);
        e.screenY = map_.FromHostY(screenY);
        e.paths = std::move(paths);
        Push(std::move(e));
      });
  if (RegisterDragDrop(H(w->hwnd), target) != S_OK) {
    target->Release();
    return;
  }
  w->dropTarget = target;
}

bool Win32Host::TakesDrop(WindowId id, int screenX, int screenY) {
  Window* w = Find(id);
  RECT r;
  if (!w || !dropQuery_ || w->state != ShowState::Normal || !GetWindowRect(H(w->hwnd), &r))
    return false;
  return dropQuery_(id, map_.FromHost(screenX - r.left), map_.FromHost(screenY - r.top));
}

void Win32Host::SetCursor(const Image* cursor) {
  HCURSOR shown = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  shownCursor_.reset();
  if (cursor && cursor->width > 0 &&
      cursor->argb.size() >= static_cast<size_t>(cursor->width) * cursor->height) {
    shownCursor_ = *cursor;  // made again at another scale
    void* made = cursors_.Find(*cursor);
    if (!made) {
      made = MakeIcon(map_.scale > 1 ? ScaledImage(*cursor, map_.scale) : *cursor, false);
      if (made) cursors_.Add(*cursor, made);
    }
    if (made) shown = static_cast<HCURSOR>(made);
  }
  cursor_ = shown;
  // The pointer takes it at once when it is over one of our windows.
  POINT p;
  if (GetCursorPos(&p) && IdOf(WindowFromPoint(p)) != 0) ::SetCursor(shown);
}

void Win32Host::GrabMouse(WindowId id, bool grab) {
  Window* w = Find(id);
  if (grab && w) {
    // With the capture, moves and releases outside the window still come to it, so a drag doesn't
    // lose its end.
    SetCapture(H(w->hwnd));
  } else if (!grab) {
    ReleaseCapture();
  }
}

void Win32Host::GetMouse(int* screenX, int* screenY, bool* leftDown) const {
  POINT p{};
  GetCursorPos(&p);
  if (screenX) *screenX = map_.FromHostX(p.x);
  if (screenY) *screenY = map_.FromHostY(p.y);
  // The primary button, wherever the user has put it.
  const int primary = GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
  // This call reports the physical buttons, before any swap: with the buttons swapped the primary
  // one is VK_RBUTTON here, though messages call it the left.
  if (leftDown) *leftDown = (GetAsyncKeyState(primary) & 0x8000) != 0;
}

void Win32Host::Beep() { MessageBeep(MB_OK); }

// The clipboard's CF_TEXT: the ANSI code page, as the personality's strings are.
void Win32Host::SetClipboardText(const std::string& text) {
  // Fails while another program has the clipboard open; the old contents then stay.
  if (!OpenClipboard(H(wakeWindow_))) return;
  // Makes wakeWindow_ the clipboard's owner, as putting data there requires.
  EmptyClipboard();
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
    if (void* p = GlobalLock(memory)) {
      std::memcpy(p, text.c_str(), text.size() + 1);
      GlobalUnlock(memory);
      // On success the memory belongs to the system and must not be freed here; on failure it is
      // still ours.
      if (!SetClipboardData(CF_TEXT, memory)) GlobalFree(memory);
    } else {
      GlobalFree(memory);
    }
  }
  CloseClipboard();
}

std::string Win32Host::GetClipboardText() {
  std::string text;
  if (!OpenClipboard(H(wakeWindow_))) return text;
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    if (const char* p = static_cast<const char*>(GlobalLock(data))) {
      // The block may be larger than its text or lack a final NUL, so the search stops at its
      // size. The handle stays the clipboard's: it is unlocked, not freed.
      text.assign(p, strnlen(p, GlobalSize(data)));
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

void Win32Host::SetDisplayLostHandler(void (*handler)()) { displayLost_ = handler; }

void Win32Host::Push(Event e) { events_.push_back(std::move(e)); }

intptr_t Win32Host::Handle(void* hwnd, unsigned message, uintptr_t wParam, intptr_t lParam,
                           bool* done) {
  if (hwnd == wakeWindow_) {
    if (message != kWakeMessage) return 0;
    Event e;
    e.type = EventType::Wake;
    Push(e);
    *done = true;
    return 0;
  }
  const WindowId id = IdOf(hwnd);
  Window* w = Find(id);
  if (!w) return 0;
  Event e;
  e.window = id;
  auto mouse = [&](EventType type, Button button) {
    e.type = type;
    e.button = button;
    POINT p{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
    e.x = map_.FromHost(p.x);
    e.y = map_.FromHost(p.y);
    ClientToScreen(H(hwnd), &p);
    e.screenX = map_.FromHostX(p.x);
    e.screenY = map_.FromHostY(p.y);
    e.time = static_cast<uint32_t>(GetMessageTime());
    if (e.time == 0) e.time = 1;  // 0 means "no time"
    Modifiers(e);
    Push(e);
    *done = true;
  };
  switch (message) {
    case WM_MOUSEMOVE: mouse(EventType::MouseMove, Button::Left); return 0;
    case WM_LBUTTONDOWN: mouse(EventType::MouseDown, Button::Left); return 0;
    case WM_LBUTTONUP: mouse(EventType::MouseUp, Button::Left); return 0;
    case WM_RBUTTONDOWN: mouse(EventType::MouseDown, Button::Right); return 0;
    case WM_RBUTTONUP: mouse(EventType::MouseUp, Button::Right); return 0;
    case WM_MBUTTONDOWN: mouse(EventType::MouseDown, Button::Middle); return 0;
    case WM_MBUTTONUP: mouse(EventType::MouseUp, Button::Middle); return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP: {
      e.type = message == WM_KEYDOWN || message == WM_SYSKEYDOWN ? EventType::KeyDown
                                                                 : EventType::KeyUp;
      e.key = VirtualKeyOf(wParam);
      Modifiers(e);
      if (e.key != 0) Push(e);
      // Alt+F4 and Alt+Space stay the system's; every other key is ours.
      if ((message == WM_SYSKEYDOWN || message == WM_SYSKEYUP) &&
          (wParam == VK_F4 || wParam == VK_SPACE))
        return 0;
      *done = true;
      return 0;
    }
    case WM_CHAR:
      if (wParam >= 0x20 && wParam < 0x100 && wParam != 0x7F) {
        e.type = EventType::Text;
        e.text = std::string(1, static_cast<char>(wParam));
        Push(e);
      }
      *done = true;
      return 0;
    case WM_SYSCHAR:
      *done = true;  // no beep for Alt+letter: the personality's menus take those keys
      return 0;
    case WM_SETFOCUS:
      e.type = EventType::FocusGained;
      Push(e);
      return 0;
    case WM_KILLFOCUS:
      e.type = EventType::FocusLost;
      // The window taking the focus is named: none, or another program's, is elsewhere.
      e.elsewhere = wParam == 0 || IdOf(reinterpret_cast<void*>(wParam)) == 0;
      Push(e);
      return 0;
    case WM_CANCELMODE:
      // The system ends what the mouse was doing (another program came to the front).
      e.type = EventType::InputTaken;
      Push(e);
      return 0;
    case WM_MOUSEACTIVATE:
      if (!w->popupMenu) return 0;
      *done = true;
      return MA_NOACTIVATE;
    case WM_CLOSE:
      e.type = EventType::CloseRequested;
      Push(e);
      *done = true;
      return 0;
    case WM_MOVE: {
      RECT r;
      if (IsIconic(H(hwnd)) || !GetWindowRect(H(hwnd), &r)) return 0;
      const int x = map_.FromHostX(r.left), y = map_.FromHostY(r.top);
      if (x == w->x && y == w->y) return 0;
      w->x = x;
      w->y = y;
      e.type = EventType::Moved;
      e.screenX = x;
      e.screenY = y;
      Push(e);
      return 0;
    }
    case WM_SIZE:
      if (wParam == SIZE_MINIMIZED && w->state != ShowState::Minimized) {
        w->state = ShowState::Minimized;
        e.type = EventType::Minimized;
        Push(e);
      } else if (wParam == SIZE_RESTORED && w->state == ShowState::Minimized) {
        w->state = ShowState::Normal;
        e.type = EventType::Restored;
        Push(e);
      }
      return 0;
    case WM_ERASEBKGND:
      *done = true;
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(H(hwnd), &ps);
      EndPaint(H(hwnd), &ps);
      // The display's rectangle in our pixels, rounded outwards.
      const int s = map_.scale;
      if (w->lastPixels)
        Blit(*w, *w->lastPixels, ps.rcPaint.left / s, ps.rcPaint.top / s,
             (ps.rcPaint.right + s - 1) / s, (ps.rcPaint.bottom + s - 1) / s);
      *done = true;
      return 0;
    }
    case WM_SETCURSOR:
      if (LOWORD(lParam) != HTCLIENT) return 0;
      ::SetCursor(static_cast<HCURSOR>(cursor_));
      *done = true;
      return TRUE;
    case WM_DISPLAYCHANGE:
      // Windows keeps the primary monitor's corner at (0, 0): no window's place moves.
      e.type = EventType::MonitorsChanged;
      Push(e);
      return 0;
    case WM_GETDPISCALEDSIZE: {
      // The size wanted on a monitor of that DPI, so that Windows suggests a rectangle of
      // it: our pixels at that monitor's whole-pixel scale.
      auto* size = reinterpret_cast<SIZE*>(lParam);
      const int s = ScaleAt(*w, LOWORD(wParam));
      size->cx = std::max(1, w->width) * s;
      size->cy = std::max(1, w->height) * s;
      *done = true;
      return TRUE;
    }
    case WM_DPICHANGED: {
      const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
      FollowDpi(id, ScaleAt(*w, LOWORD(wParam)), suggested->left, suggested->top);
      *done = true;
      return 0;
    }
    case WM_QUERYENDSESSION:
      *done = true;
      return TRUE;
    case WM_ENDSESSION:
      // The session ends when this returns: the settings are saved now.
      if (wParam && displayLost_) {
        void (*handler)() = displayLost_;
        displayLost_ = nullptr;
        handler();
      }
      *done = true;
      return 0;
    default:
      return 0;
  }
}

int Win32Host::ScaleAt(const Window& w, int dpi) const {
  // Menus and dialogs keep the scale of the window that owns them; a scale given on the
  // command line holds on every monitor.
  if (fixedScale_ || w.owned) return map_.scale;
  return ScaleForDpi(dpi);
}

// The window went onto a monitor of another DPI, its corner where Windows suggests. The
// program's pixels are the same size everywhere at one time: at a new scale, every window
// is shown at it, each other one where it was on the display, and the coordinates of
// every place (windows, monitors) are counted anew in the new pixels.
void Win32Host::FollowDpi(WindowId id, int scale, int left, int top) {
  if (!Find(id)) return;
  const bool rescaled = scale != map_.scale;
  if (rescaled) {
    map_.scale = scale;
    cursors_.Clear([](void* c) { DestroyCursor(static_cast<HCURSOR>(c)); });
  }
  std::vector<Event> moves;
  for (auto& [other, w] : windows_) {
    if (other != id && !rescaled) continue;
    RECT r;
    if (other != id && (IsIconic(H(w.hwnd)) || !GetWindowRect(H(w.hwnd), &r))) continue;
    const int hostX = other == id ? left : r.left, hostY = other == id ? top : r.top;
    const int x = map_.FromHostX(hostX), y = map_.FromHostY(hostY);
    if (x != w.x || y != w.y) {
      Event e;
      e.type = EventType::Moved;
      e.window = other;
      e.screenX = x;
      e.screenY = y;
      moves.push_back(e);
    }
    w.x = x;
    w.y = y;
    // The corner where it is on the display, not where our pixels would put it: a count
    // in the new pixels may have dropped a part of one.
    SetWindowPos(H(w.hwnd), nullptr, hostX, hostY, map_.ToHost(std::max(1, w.width)),
                 map_.ToHost(std::max(1, w.height)), SWP_NOZORDER | SWP_NOACTIVATE);
    if (rescaled) InvalidateRect(H(w.hwnd), nullptr, FALSE);
  }
  // Where the windows are now first, so that no window is taken for lost on the monitors
  // counted anew.
  for (Event& e : moves) Push(std::move(e));
  if (rescaled) {
    if (shownCursor_) {
      const Image picture = *shownCursor_;
      SetCursor(&picture);
    }
    Event e;
    e.type = EventType::MonitorsChanged;
    Push(e);
  }
}

bool Win32Host::Pump() {
  const size_t before = events_.size();
  MSG msg;
  for (;;) {
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      drained_ = true;
      break;
    }
    if (msg.message == WM_QUIT) {
      Event e;
      e.type = EventType::SessionEnd;
      Push(e);
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    if (events_.size() != before) break;  // more may wait: asked again next time
  }
  return events_.size() != before;
}

// The system's queue is asked only when it may hold something: after a wait that ended
// for input, or while an earlier look found messages. Whatever our own calls into the
// system leave in it ends the next wait at once (MWMO_INPUTAVAILABLE), so nothing waits
// for a look; and an idle tick, which only ends a wait by its timeout, asks nothing:
// each question is a round trip to the system (to Wine's server under Wine).
bool Win32Host::PollEvent(Event* out) {
  if (events_.empty() && (drained_ || !Pump())) return false;
  *out = std::move(events_.front());
  events_.pop_front();
  return true;
}

bool Win32Host::WaitEvent(Event* out, int timeoutMs) {
  const uint32_t start = NowMs();
  for (;;) {
    if (PollEvent(out)) return true;
    DWORD wait = INFINITE;
    if (timeoutMs >= 0) {
      const uint32_t spent = NowMs() - start;
      if (spent >= static_cast<uint32_t>(timeoutMs)) return false;
      wait = static_cast<DWORD>(timeoutMs) - spent;
    }
    // One wake-up per timer tick, none at all in between.
    const DWORD got = MsgWaitForMultipleObjectsEx(0, nullptr, wait, QS_ALLINPUT,
                                                  MWMO_INPUTAVAILABLE);
    if (got == WAIT_TIMEOUT) return false;
    drained_ = false;
  }
}

void Win32Host::Wake() {
  // Posted, not sent: it returns without waiting for the window procedure, and it ends a wait in
  // WaitEvent, where Handle turns it into a Wake event.
  if (wakeWindow_) PostMessageA(H(wakeWindow_), kWakeMessage, 0, 0);
}

}  // namespace host
