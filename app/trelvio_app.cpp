/*
 * Builds the dashboard as the parentless main window, titled with kMainTitle.
 */
#include "app/trelvio_app.h"

#include "app/trelvio_wnd.h"

void TTrelvioApp::InitMainWindow() { SetMainWindow(new TTrelvioWnd(nullptr, kMainTitle)); }
