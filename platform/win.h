// The Windows 3.1 personality: everything the program may call, in namespace win.
#pragma once

#include "platform/bwcc/bwcc.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/kernel.h"
#include "platform/shell/commdlg.h"
#include "platform/shell/shell.h"
#include "platform/user/user.h"
#include "platform/win_types.h"
