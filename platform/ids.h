// Identifiers and limits that several parts of the program share: menu commands, controls,
// caption buttons, the dashboard's timer and the launcher's capacity.
#pragma once

// Menu commands of the dashboard.
constexpr int CM_SIZETOGGLE = 121;
constexpr int CM_MINIMIZE = 122;
constexpr int CM_ADDAPP = 123;
constexpr int CM_DELETEAPP = 124;
constexpr int CM_LAUNCHAPP = 125;
constexpr int CM_CLOSE = 138;
constexpr int CM_ABOUT = 139;

// The dashboard's check boxes.
constexpr int IDC_ALWAYSONTOP = 201;
constexpr int IDC_LOADWITHWINDOWS = 202;

// Caption buttons.
constexpr int IDB_MINIMIZE = 951;
constexpr int IDB_MAXIMIZE = 952;
constexpr int IDB_SYSBOX = 953;

// The dashboard's sampling timer: id 1, every second.
constexpr int TIMER_SAMPLE = 1;
constexpr int TIMER_SAMPLE_MS = 1000;

// The launcher holds at most MAX_APPS programs, each path at most APP_PATH_SIZE - 1 chars.
constexpr int MAX_APPS = 8;
constexpr int APP_PATH_SIZE = 140;
