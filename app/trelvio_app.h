// TTrelvioApp: the application object; its main window is the dashboard.
#pragma once

#include "platform/owl/application.h"

class TTrelvioApp : public TApplication {
 public:
  TTrelvioApp(const char* name, win::HINSTANCE instance, win::HINSTANCE prevInstance,
              const char* cmdLine, int cmdShow)
      : TApplication(name, instance, prevInstance, cmdLine, cmdShow, GlobalModule) {}
  ~TTrelvioApp() override = default;

  void InitMainWindow() override;
};

// The dashboard's title, also what a second copy looks for.
inline constexpr const char* kMainTitle = "Trelvio 3.10";
