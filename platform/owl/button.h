// TButton: a push button control, created under the class GetClassName() gives.
#pragma once

#include "platform/owl/window.h"

class TButton : public TWindow {
 public:
  // Style WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP and BS_PUSHBUTTON, or
  // BS_DEFPUSHBUTTON when isDefault. Attr.Id is id; the parent gets WM_COMMAND with it.
  TButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h,
          bool isDefault = false, TModule* module = nullptr);

  // "BUTTON"; a derived class may name another control class ("BorBtn").
  const char* GetClassName() override;

  bool IsDefault() const { return IsDefPB; }

 private:
  bool IsDefPB;
};
