// TWindow: the framework's window object. It owns a window of the personality (HWindow,
// 0 until created), the attributes it is created with, its child objects and an optional
// scroller, and receives the window's messages through its response table.
#pragma once

#include <string>
#include <vector>

#include "platform/owl/geometry.h"
#include "platform/owl/module.h"
#include "platform/owl/response_table.h"
#include "platform/win.h"

class TApplication;
class TScroller;

// What CreateWindow is given. X, Y, W, H are the outer rectangle; a child's position is
// relative to its parent's client area. While the window is neither minimised nor
// maximised the framework keeps them equal to its real place on WM_MOVE and WM_SIZE.
struct TWindowAttr {
  win::LONG Style = 0;
  win::LONG ExStyle = 0;
  int X = 0;
  int Y = 0;
  int W = 0;
  int H = 0;
  int Id = 0;              // a child's control id
  void* Param = nullptr;   // handed to CreateWindow
};

// The message being handled, as the window procedure received it.
struct TCurrentEvent {
  win::HWND Win = 0;
  win::UINT Message = 0;
  win::WPARAM WParam = 0;
  win::LPARAM LParam = 0;
};

class TWindow : public TEventHandler {
 public:
  // A window with a parent joins the parent's children: the parent deletes it with
  // itself, and its base SetupWindow creates it if it is not created by then. The title
  // is copied. With no module, the application's (or the program's) module is used.
  TWindow(TWindow* parent, const char* title = nullptr, TModule* module = nullptr);
  // Destroys the window if it still exists, then deletes the children and the scroller.
  ~TWindow() override;
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;

  // ---- Virtual operations, in slot order ----
  // May the window close? The base asks every child and says yes when all do.
  virtual bool CanClose();
  // Draws the client area on WM_PAINT between BeginPaint and EndPaint. With a scroller
  // whose AutoOrg is set, dc's origin is already shifted by the scroll position and rect
  // is in those unscrolled coordinates. The base draws nothing.
  virtual void Paint(win::HDC dc, bool erase, TRect& rect);
  // Fills the class record when the framework registers GetClassName()'s class (only the
  // first window of a class). The base sets CS_DBLCLKS, the module's instance, the
  // framework's window procedure, the arrow cursor and a white background; overrides call
  // it first.
  virtual void GetWindowClass(win::WNDCLASS& wc);
  // The window class to create under. The base gives "OwlWindow". A class that already
  // exists and is not the framework's (a control class such as "BUTTON" or "BorBtn") is
  // used as it is and its own window procedure does the default processing. A class
  // that does not exist yet is registered (GetWindowClass), except for controls, whose
  // creation then fails.
  virtual const char* GetClassName();
  // Runs once the window exists (from WM_CREATE, or right after creation for a control
  // class), before CreateWindow returns. The base creates the children that have no
  // window yet (AutoCreate ones), in the order they were constructed.
  virtual void SetupWindow();

  // ---- Creation and destruction ----
  // Registers the class if needed and creates the window (the parent's must exist).
  // True when it exists afterwards; a window already created gives true.
  virtual bool Create();
  // Destroys the window (and with it the children's windows); the objects stay.
  void Destroy();
  // Creates child's window now. On failure deletes child and gives null; else child.
  TWindow* MakeWindow(TWindow* child);

  // ---- Messages ----
  // SendMessage to HWindow; 0 when there is no window.
  win::LRESULT HandleMessage(win::UINT msg, win::WPARAM w = 0, win::LPARAM l = 0);
  // The default processing of the message being handled: DefWindowProc, or the control
  // class's own window procedure.
  win::LRESULT DefaultProcessing();
  const TCurrentEvent& GetCurrentEvent() const { return CurrentEvent; }

  // ---- Module and application ----
  TModule* GetModule() const;
  win::HINSTANCE GetInstance() const { return GetModule()->GetInstance(); }
  TApplication* GetApplication() const;

  // ---- Children ----
  const std::vector<TWindow*>& GetChildren() const { return Children; }
  // Creates every AutoCreate child that has no window yet (the base SetupWindow's work).
  void CreateChildren();

  // ---- Conveniences on HWindow ----
  bool ShowWindow(int cmd);
  TRect GetClientRect() const;
  TRect GetWindowRect() const;  // outer, screen coordinates
  bool IsIconic() const;
  win::HWND GetHandle() const { return HWindow; }

  // The framework's window procedure, shared by every class it registers.
  static win::LRESULT StdWndProc(win::HWND hwnd, win::UINT msg, win::WPARAM w, win::LPARAM l);

  // ---- State ----
  win::HWND HWindow = 0;
  TWindowAttr Attr;
  TWindow* Parent = nullptr;
  const char* Title = nullptr;     // the object's own copy; null for none
  TScroller* Scroller = nullptr;   // owned: deleted with the window object
  bool AutoCreate = true;          // the parent's base SetupWindow creates this child
  bool MayRegisterClass = true;    // false for controls: their class must already exist

  DECLARE_RESPONSE_TABLE(TWindow);

 protected:
  // The framework's own handling, in TWindow's table; a derived table that lists one of
  // these messages takes it over.
  win::LRESULT EvPaint(win::WPARAM, win::LPARAM);
  win::LRESULT EvVScroll(win::WPARAM, win::LPARAM);
  win::LRESULT EvHScroll(win::WPARAM, win::LPARAM);
  win::LRESULT EvMove(win::WPARAM, win::LPARAM);
  win::LRESULT EvSize(win::WPARAM, win::LPARAM);
  win::LRESULT EvClose(win::WPARAM, win::LPARAM);
  win::LRESULT EvDestroy(win::WPARAM, win::LPARAM);
  win::LRESULT EvQueryEndSession(win::WPARAM, win::LPARAM);

  // Dispatches one message to this object: response tables, then default processing.
  // Dialogs change what "default" means.
  virtual win::LRESULT ReceiveMessage(win::UINT msg, win::WPARAM w, win::LPARAM l);
  // What default processing gives when no handler took the message.
  virtual win::LRESULT DefWindowProcFor(win::UINT msg, win::WPARAM w, win::LPARAM l);
  // Copies the real outer rectangle into Attr unless minimised or maximised.
  void UpdateAttrFromWindow();
  // Binds hwnd to this object (and the object to hwnd).
  void Bind(win::HWND hwnd);
  void Unbind();
  // The window being created by Create (bound on its first message).
  static TWindow*& CreatingWindow();
  // Dispatches msg with the object's current event set to it (restored afterwards).
  win::LRESULT HandleWithCurrentEvent(win::HWND hwnd, win::UINT msg, win::WPARAM w,
                                      win::LPARAM l);
  // Makes child (now another window's child, or none's) a child of this window.
  void AdoptChild(TWindow* child);
  // The class's window procedure of a control class, called for default processing.
  win::WNDPROC ClassProc = nullptr;

 private:
  friend class TDialog;
  bool IsMainWindow() const;
  win::LRESULT DispatchCommand(win::WPARAM w, win::LPARAM l, bool* handled);
  void RemoveChild(TWindow* child);

  TModule* Module = nullptr;
  std::string TitleStore;
  std::vector<TWindow*> Children;
  TCurrentEvent CurrentEvent;
};
