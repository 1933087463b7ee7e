// TBCheckBox: a check box drawn by the custom-controls library ("BorCheck"); it toggles
// itself when clicked and then notifies its parent.
#pragma once

#include "platform/owl/check_box.h"

class TBCheckBox : public TCheckBox {
 public:
  TBCheckBox(TWindow* parent, int id, const char* title, int x, int y, int w, int h,
             TWindow* group = nullptr, TModule* module = nullptr)
      : TCheckBox(parent, id, title, x, y, w, h, group, module) {}
  ~TBCheckBox() override = default;

  const char* GetClassName() override { return "BorCheck"; }
};
