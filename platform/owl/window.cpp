/*
 * Ties a window object to a real window and turns that window's messages into calls on the object.
 * Create registers the class when needed and makes the window. StdWndProc finds the object for a
 * handle and passes the message through HandleWithCurrentEvent to ReceiveMessage, which searches
 * the response tables and falls back to DefWindowProcFor. A window of the framework's own
 * procedure is bound on its first message, a foreign control class only after creation. Bind sets
 * HWindow and Unbind clears it, and the other methods test it to learn whether a window exists.
 */
#include "platform/owl/window.h"

#include <algorithm>

#include "platform/owl/application.h"
#include "platform/owl/scroller.h"
#include "platform/owl/window_binding.h"
#include "platform/user/user_services.h"

using namespace win;

namespace {
constexpr const char* kDefaultClassName = "OwlWindow";
}  // namespace

DEFINE_RESPONSE_TABLE(TWindow, TEventHandler,
                      ev::Message(WM_PAINT, &TWindow::EvPaint),
                      ev::Message(WM_VSCROLL, &TWindow::EvVScroll),
                      ev::Message(WM_HSCROLL, &TWindow::EvHScroll),
                      ev::Message(WM_MOVE, &TWindow::EvMove),
                      ev::Message(WM_SIZE, &TWindow::EvSize),
                      ev::Message(WM_CLOSE, &TWindow::EvClose),
                      ev::Message(WM_DESTROY, &TWindow::EvDestroy),
                      ev::Message(WM_QUERYENDSESSION, &TWindow::EvQueryEndSession));

TWindow::TWindow(TWindow* parent, const char* title, TModule* module)
    : Parent(parent), Module(module) {
  if (title) {
    TitleStore = title;
    // Title points into TitleStore, so code that changes the string must set Title again.
    Title = TitleStore.c_str();
  }
  Attr.Style = parent ? (WS_CHILD | WS_VISIBLE) : WS_OVERLAPPEDWINDOW;
  if (parent) parent->Children.push_back(this);
}

TWindow::~TWindow() {
  // The window goes first, while the children and the scroller its last messages may use still
  // exist. The derived part is already gone, so virtual calls from here reach TWindow's own
  // versions.
  if (HWindow) Destroy();
  // Children remove themselves from the list as they go.
  while (!Children.empty()) delete Children.back();
  if (Parent) Parent->RemoveChild(this);
  delete Scroller;
  Scroller = nullptr;
}

// Changes only the object tree, not the parent of an existing window. The early return keeps a
// child from being listed twice; an adopted child goes to the end of the creation order.
void TWindow::AdoptChild(TWindow* child) {
  if (!child || child->Parent == this) return;
  if (child->Parent) child->Parent->RemoveChild(child);
  child->Parent = this;
  Children.push_back(child);
}

void TWindow::RemoveChild(TWindow* child) {
  auto it = std::find(Children.begin(), Children.end(), child);
  if (it != Children.end()) Children.erase(it);
}

// ---- Virtual operations ----

bool TWindow::CanClose() {
  for (TWindow* child : Children) {
    // Children without a window are not asked, and the first refusal ends the loop, so later
    // children may not hear of the attempt.
    if (child->HWindow && !child->CanClose()) return false;
  }
  return true;
}

void TWindow::Paint(HDC, bool, TRect&) {}

void TWindow::GetWindowClass(WNDCLASS& wc) {
  // The class name is left out: Create fills it in after this call, overwriting what an override
  // put there.
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = &TWindow::StdWndProc;
  wc.cbClsExtra = 0;
  wc.cbWndExtra = 0;
  wc.hInstance = GetInstance();
  wc.hIcon = 0;
  wc.hCursor = LoadCursor(0, MAKEINTRESOURCE(32512));  // the system's arrow
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszMenuName = nullptr;
}

const char* TWindow::GetClassName() { return kDefaultClassName; }

void TWindow::SetupWindow() { CreateChildren(); }

void TWindow::CreateChildren() {
  // Copy: a child's set-up may add children of its own parent.
  std::vector<TWindow*> children = Children;
  for (TWindow* child : children) {
    if (child->AutoCreate && !child->HWindow) child->Create();
  }
}

// ---- Module and application ----

TModule* TWindow::GetModule() const {
  // Own module first, then GlobalModule, then the program's. The result is never null, which
  // GetInstance relies on.
  if (Module) return Module;
  return GlobalModule ? GlobalModule : &ProgramModule();
}

TApplication* TWindow::GetApplication() const { return ApplicationModule(); }

bool TWindow::IsMainWindow() const {
  TApplication* app = ApplicationModule();
  return app && app->GetMainWindow() == this;
}

// ---- Creation ----

TWindow*& TWindow::CreatingWindow() {
  // One slot shared by all windows, so nested creation has to save and restore it, as Create does.
  static TWindow* creating = nullptr;
  return creating;
}

void TWindow::Bind(HWND hwnd) {
  HWindow = hwnd;
  owl::BindWindow(hwnd, this);
}

void TWindow::Unbind() {
  // The binding is looked up by handle, so it must go before HWindow is cleared.
  if (HWindow) owl::UnbindWindow(HWindow, this);
  HWindow = 0;
}

bool TWindow::Create() {
  if (HWindow) return true;
  HWND parent = 0;
  if (Parent) {
    if (!Parent->HWindow) return false;
    parent = Parent->HWindow;
  }
  const char* className = GetClassName();
  HINSTANCE instance = GetInstance();
  WNDCLASS existing;
  // Looks among the module's classes first, then with instance 0 for the system's.
  bool known = GetClassInfo(instance, className, &existing) ||
               GetClassInfo(0, className, &existing);
  if (!known) {
    if (!MayRegisterClass) return false;
    WNDCLASS wc;
    GetWindowClass(wc);
    wc.lpszClassName = className;
    if (!RegisterClass(&wc)) return false;
    // Lets the test below read the procedure just registered. An override of GetWindowClass that
    // installs another procedure therefore makes the class count as foreign.
    existing = wc;
  }
  // A class whose procedure is not ours: the control's own procedure does the default
  // processing and the framework sees its messages once the window is subclassed.
  const bool foreign = existing.lpfnWndProc != &TWindow::StdWndProc;
  // Set before CreateWindowEx, because messages arrive during that call and DefWindowProcFor reads
  // it.
  ClassProc = foreign ? existing.lpfnWndProc : nullptr;

  TWindow* outer = CreatingWindow();
  // Cleared for a foreign class, so that a framework window made while the control is being
  // created cannot be bound to this object by mistake.
  CreatingWindow() = foreign ? nullptr : this;
  // The same argument carries the control id for a child window and a menu for others, which get
  // none here.
  HMENU menuOrId = (Attr.Style & WS_CHILD) ? static_cast<HMENU>(Attr.Id) : HMENU(0);
  HWND hwnd = CreateWindowEx(Attr.ExStyle, className, Title ? Title : "", Attr.Style, Attr.X,
                             Attr.Y, Attr.W, Attr.H, parent, menuOrId, instance, Attr.Param);
  CreatingWindow() = outer;
  if (!hwnd) {
    // The first message may have bound the object before creation failed, for instance when
    // WM_CREATE gave -1.
    if (HWindow) Unbind();
    return false;
  }
  // WM_CREATE passed before the framework could see it, so its set-up steps are done here in the
  // same order as in ReceiveMessage. Bind comes before Subclass so that StdWndProc finds the
  // object from the first message on.
  if (foreign) {
    Bind(hwnd);
    owl::Subclass(hwnd, &TWindow::StdWndProc);
    if (Scroller) Scroller->SetSBarRange();
    SetupWindow();
  }
  // Tests HWindow rather than hwnd, since set-up code may already have destroyed the window.
  return HWindow != 0;
}

TWindow* TWindow::MakeWindow(TWindow* child) {
  if (!child) return nullptr;
  if (!child->Create()) {
    delete child;
    return nullptr;
  }
  return child;
}

void TWindow::Destroy() {
  if (!HWindow) return;
  // Only a window still bound to this object: a handle can be reused by another window.
  if (owl::WindowOf(HWindow) == this) DestroyWindow(HWindow);
  // A control whose class never told us of its end, or a handle already gone.
  if (HWindow) Unbind();
}

// ---- Messages ----

LRESULT TWindow::HandleMessage(UINT msg, WPARAM w, LPARAM l) {
  return HWindow ? SendMessage(HWindow, msg, w, l) : 0;
}

LRESULT TWindow::DefaultProcessing() {
  // Uses the message as it was received; a handler that alters its own w or l does not change what
  // is passed on.
  return DefWindowProcFor(CurrentEvent.Message, CurrentEvent.WParam, CurrentEvent.LParam);
}

LRESULT TWindow::DefWindowProcFor(UINT msg, WPARAM w, LPARAM l) {
  // The event's handle comes first because HWindow may already be cleared while a message is still
  // being handled.
  HWND hwnd = CurrentEvent.Win ? CurrentEvent.Win : HWindow;
  if (ClassProc) return CallWindowProc(ClassProc, hwnd, msg, w, l);
  return DefWindowProc(hwnd, msg, w, l);
}

LRESULT TWindow::HandleWithCurrentEvent(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  // A handler can cause further messages to this same object, so each level restores the event of
  // the one outside it. The object must outlive the call, as CurrentEvent is written after the
  // handler returns.
  TCurrentEvent saved = CurrentEvent;
  CurrentEvent = TCurrentEvent{hwnd, msg, w, l};
  LRESULT result = ReceiveMessage(msg, w, l);
  CurrentEvent = saved;
  return result;
}

LRESULT TWindow::DispatchCommand(WPARAM w, LPARAM l, bool* handled) {
  const UINT id = w;
  // The low word is the control and the high word its code: 0x03000042 means control 0x42 with
  // code 0x300. Menu commands have no control and go straight to the command lookup.
  const HWND control = LOWORD(static_cast<DWORD>(l));
  const UINT code = HIWORD(static_cast<DWORD>(l));
  TEventInfo info;
  if (control) {
    info = TEventInfo::ForChildNotify(id, code);
    if (Find(info)) {
      *handled = true;
      return Dispatch(info, w, l);
    }
    // A plain click of a control that no notification entry takes acts as its command.
    if (code != BN_CLICKED) return 0;
  }
  info = TEventInfo::ForCommand(id);
  if (Find(info)) {
    *handled = true;
    return Dispatch(info, w, l);
  }
  return 0;
}

LRESULT TWindow::ReceiveMessage(UINT msg, WPARAM w, LPARAM l) {
  switch (msg) {
    case WM_CREATE: {
      // Default processing runs first, then a table entry, then SetupWindow, so a WM_CREATE
      // handler runs before the base creates the children. A -1 from either of the first two skips
      // the set-up and makes creation fail.
      LRESULT r = DefWindowProcFor(msg, w, l);
      if (r == -1) return -1;
      TEventInfo info = TEventInfo::ForMessage(msg);
      if (Find(info)) {
        r = Dispatch(info, w, l);
        if (r == -1) return -1;
      }
      if (Scroller) Scroller->SetSBarRange();
      SetupWindow();
      return 0;
    }
    case WM_COMMAND: {
      // A separate flag is needed because a handler may well return 0. When none took the command,
      // the break leads to the lookup of WM_COMMAND itself and then to default processing.
      bool handled = false;
      LRESULT r = DispatchCommand(w, l, &handled);
      if (handled) return r;
      break;
    }
    case WM_NCDESTROY: {
      // The children's windows went first; forget any a control class did not report.
      for (TWindow* child : Children) {
        if (child->HWindow && !IsWindow(child->HWindow)) child->Unbind();
      }
      // Unbind clears HWindow, so the handle is copied for the final call. This case returns
      // before the table lookup, so an entry for WM_NCDESTROY is not reached.
      HWND hwnd = HWindow;
      Unbind();
      return ClassProc ? CallWindowProc(ClassProc, hwnd, msg, w, l)
                       : DefWindowProc(hwnd, msg, w, l);
    }
    default:
      break;
  }
  TEventInfo info = TEventInfo::ForMessage(msg);
  if (Find(info)) return Dispatch(info, w, l);
  return DefWindowProcFor(msg, w, l);
}

LRESULT TWindow::StdWndProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  TWindow* self = owl::WindowOf(hwnd);
  if (!self) {
    TWindow* creating = CreatingWindow();
    // CreateWindowEx sends messages before it returns the handle, so the first one binds the
    // object. Once HWindow is set, another unknown window cannot take the slot.
    if (creating && !creating->HWindow) {
      creating->Bind(hwnd);
      self = creating;
    }
  }
  if (!self) {
    WNDPROC proc = owl::SubclassedProc(hwnd);
    return proc ? CallWindowProc(proc, hwnd, msg, w, l) : DefWindowProc(hwnd, msg, w, l);
  }
  return self->HandleWithCurrentEvent(hwnd, msg, w, l);
}

// ---- The framework's own handlers ----

LRESULT TWindow::EvPaint(WPARAM, LPARAM) {
  // A control of a class that is not ours paints itself.
  if (ClassProc) return DefaultProcessing();
  PAINTSTRUCT ps;
  // BeginPaint also validates the update region; without it WM_PAINT would keep coming, even
  // though the base Paint draws nothing.
  HDC dc = BeginPaint(HWindow, &ps);
  TRect rect(ps.rcPaint);
  if (Scroller && Scroller->AutoOrg) {
    const int dx = static_cast<int>(Scroller->XScrollPixels());
    const int dy = static_cast<int>(Scroller->YScrollPixels());
    // Scrolled down 5 units of 16 pixels, dy is 80: the origin moves to -80, and an update area
    // from 0 to 100 reaches Paint as 80 to 180.
    SetViewportOrg(dc, -dx, -dy);
    rect = rect.OffsetBy(dx, dy);
  }
  Paint(dc, ps.fErase != 0, rect);
  EndPaint(HWindow, &ps);
  return 0;
}

LRESULT TWindow::EvVScroll(WPARAM w, LPARAM l) {
  // lParam: the thumb position in its low word, a scroll-bar control in its high word.
  if (Scroller && HIWORD(static_cast<DWORD>(l)) == 0) {
    // The thumb is read as a signed word, so 0xFFFF becomes -1, which ScrollTo then clamps to 0.
    Scroller->VScroll(w, static_cast<int16_t>(LOWORD(static_cast<DWORD>(l))));
    return 0;
  }
  return DefaultProcessing();
}

LRESULT TWindow::EvHScroll(WPARAM w, LPARAM l) {
  if (Scroller && HIWORD(static_cast<DWORD>(l)) == 0) {
    Scroller->HScroll(w, static_cast<int16_t>(LOWORD(static_cast<DWORD>(l))));
    return 0;
  }
  return DefaultProcessing();
}

void TWindow::UpdateAttrFromWindow() {
  // Skipping these states keeps the restored place in Attr.
  if (!HWindow || win::IsIconic(HWindow) || IsZoomed(HWindow)) return;
  RECT r;
  win::GetWindowRect(HWindow, &r);
  POINT topLeft{r.left, r.top};
  // With the parent's client area starting at screen (100, 50), a child at (130, 90) is stored as
  // (30, 40). Width and height need no conversion.
  if ((Attr.Style & WS_CHILD) && Parent && Parent->HWindow) {
    ScreenToClient(Parent->HWindow, &topLeft);
  }
  Attr.X = topLeft.x;
  Attr.Y = topLeft.y;
  Attr.W = r.right - r.left;
  Attr.H = r.bottom - r.top;
}

LRESULT TWindow::EvMove(WPARAM, LPARAM) {
  UpdateAttrFromWindow();
  return DefaultProcessing();
}

LRESULT TWindow::EvSize(WPARAM w, LPARAM) {
  if (w != SIZE_MINIMIZED && w != SIZE_MAXIMIZED) UpdateAttrFromWindow();
  return DefaultProcessing();
}

LRESULT TWindow::EvClose(WPARAM, LPARAM) {
  TApplication* app = GetApplication();
  // IsMainWindow is true only when an application exists, so app needs no null test of its own.
  const bool mayClose = IsMainWindow() ? app->CanClose() : CanClose();
  if (mayClose) Destroy();
  // Default processing is skipped in both cases, because for WM_CLOSE it would destroy the window
  // even after a refusal.
  return 0;
}

LRESULT TWindow::EvDestroy(WPARAM, LPARAM) {
  // Posted here rather than in EvClose, so that destroying the main window by another route also
  // ends the message loop.
  if (IsMainWindow()) PostQuitMessage(0);
  return DefaultProcessing();
}

LRESULT TWindow::EvQueryEndSession(WPARAM, LPARAM) {
  // Only answers the question; no window is closed here.
  if (IsMainWindow()) return GetApplication()->CanClose() ? TRUE : FALSE;
  return CanClose() ? TRUE : FALSE;
}

// ---- Conveniences ----

bool TWindow::ShowWindow(int cmd) { return HWindow && win::ShowWindow(HWindow, cmd); }

TRect TWindow::GetClientRect() const {
  RECT r;
  if (HWindow) win::GetClientRect(HWindow, &r);
  return r;
}

TRect TWindow::GetWindowRect() const {
  RECT r;
  if (HWindow) win::GetWindowRect(HWindow, &r);
  return r;
}

// The win:: prefix is needed because the member of the same name hides the API function.
bool TWindow::IsIconic() const { return HWindow && win::IsIconic(HWindow); }

namespace ev {
WINDOWPOS CrackWindowPos(LPARAM l) {
  const WINDOWPOS* pos = user::ParamAs<WINDOWPOS>(l);
  // Gives a copy, zeroed when there is no record, so changes to it do not reach the sender's
  // structure.
  return pos ? *pos : WINDOWPOS{};
}
}  // namespace ev
