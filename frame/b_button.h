// TBButton: a push button drawn by the custom-controls library ("BorBtn"), whose faces
// are the program's bitmaps numbered id + 1000 (up) and id + 3000 (pressed).
#pragma once

#include "platform/owl/button.h"

class TBButton : public TButton {
 public:
  TBButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h,
           bool isDefault = false, TModule* module = nullptr)
      : TButton(parent, id, text, x, y, w, h, isDefault, module) {}
  ~TBButton() override = default;

  const char* GetClassName() override { return "BorBtn"; }
};
