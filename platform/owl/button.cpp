/*
 * Sets up a push button's creation attributes; the control itself comes later, when the window is
 * created.
 */
#include "platform/owl/button.h"

using namespace win;

TButton::TButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h,
                 bool isDefault, TModule* module)
    : TWindow(parent, text, module), IsDefPB(isDefault) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP |
               (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
  Attr.X = x;
  Attr.Y = y;
  Attr.W = w;
  Attr.H = h;
  Attr.Id = id;
  // The control class already exists, so the framework must not register it.
  MayRegisterClass = false;
}

const char* TButton::GetClassName() { return "BUTTON"; }
