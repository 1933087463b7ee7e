/*
 * Keeps a client window filling the frame's client area. SetClientWindow adopts it, SetupWindow
 * can first size the frame to it, and PlaceClient refits it after set-up and after size changes
 * other than minimising.
 */
#include "platform/owl/frame_window.h"

using namespace win;

DEFINE_RESPONSE_TABLE(TFrameWindow, TWindow, ev::Message(WM_SIZE, &TFrameWindow::EvSize));

TFrameWindow::TFrameWindow(TWindow* parent, const char* title, TWindow* clientWnd,
                           bool shrinkToClient, TModule* module)
    : TWindow(parent, title, module), ShrinkToClient(shrinkToClient) {
  Attr.Style = WS_OVERLAPPEDWINDOW;
  Attr.X = Attr.Y = Attr.W = Attr.H = CW_USEDEFAULT;
  SetClientWindow(clientWnd);
}

TWindow* TFrameWindow::SetClientWindow(TWindow* client) {
  TWindow* previous = ClientWnd;
  ClientWnd = client;
  if (client && client->Parent != this) {
    // The client becomes our child: created and deleted with the frame.
    AdoptChild(client);
    // A window built as a top-level one becomes a visible child by losing its popup and overlapped
    // bits.
    client->Attr.Style = (client->Attr.Style & ~(WS_POPUP | WS_OVERLAPPEDWINDOW)) |
                         WS_CHILD | WS_VISIBLE;
  }
  if (client && HWindow) {
    if (!client->HWindow) client->Create();
    PlaceClient();
  }
  return previous;
}

void TFrameWindow::SetupWindow() {
  if (ClientWnd && ShrinkToClient && HWindow) {
    // Grow or shrink the frame so that its client area is the client window's size.
    TRect client = GetClientRect();
    TRect outer = GetWindowRect();
    // Outer minus client size is what the frame itself takes up: an outer width of 208, a client
    // width of 200 and a client window 300 wide give 308.
    const int w = outer.Width() - client.Width() + ClientWnd->Attr.W;
    const int h = outer.Height() - client.Height() + ClientWnd->Attr.H;
    win::MoveWindow(HWindow, Attr.X, Attr.Y, w, h, TRUE);
  }
  TWindow::SetupWindow();
  PlaceClient();
}

void TFrameWindow::PlaceClient() {
  // Does nothing until both windows exist, so it may be called at any stage of creation.
  if (!ClientWnd || !ClientWnd->HWindow || !HWindow) return;
  TRect r = GetClientRect();
  win::MoveWindow(ClientWnd->HWindow, 0, 0, r.Width(), r.Height(), TRUE);
}

LRESULT TFrameWindow::EvSize(WPARAM w, LPARAM l) {
  LRESULT r = TWindow::EvSize(w, l);
  if (w != SIZE_MINIMIZED) PlaceClient();
  return r;
}
