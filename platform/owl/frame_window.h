// TFrameWindow: a top-level (or child) frame, optionally holding a client window that
// fills its client area.
#pragma once

#include "platform/owl/window.h"

class TFrameWindow : public TWindow {
 public:
  // Default style WS_OVERLAPPEDWINDOW at the system's default place and size. A client
  // window, when given, becomes this frame's child and is kept filling the client area;
  // with shrinkToClient the frame is sized at creation so that its client area is the
  // client window's W × H.
  TFrameWindow(TWindow* parent, const char* title, TWindow* clientWnd = nullptr,
               bool shrinkToClient = false, TModule* module = nullptr);

  TWindow* GetClientWindow() const { return ClientWnd; }
  // Replaces the client window (the old one stays a child); gives the old one.
  TWindow* SetClientWindow(TWindow* client);

  // TWindow's set-up (children created), then the client window placed.
  void SetupWindow() override;

  DECLARE_RESPONSE_TABLE(TFrameWindow);

 protected:
  win::LRESULT EvSize(win::WPARAM w, win::LPARAM l);
  void PlaceClient();

 private:
  TWindow* ClientWnd = nullptr;
  bool ShrinkToClient = false;
};
