// The application framework: application object, windows, frames, dialogs, controls,
// the scroller and response tables.
#pragma once

#include "platform/owl/application.h"
#include "platform/owl/button.h"
#include "platform/owl/check_box.h"
#include "platform/owl/dialog.h"
#include "platform/owl/frame_window.h"
#include "platform/owl/geometry.h"
#include "platform/owl/module.h"
#include "platform/owl/response_table.h"
#include "platform/owl/scroller.h"
#include "platform/owl/window.h"
