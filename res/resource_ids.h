#pragma once

// Numbers of the application's resources, controls and commands.

inline constexpr int IDD_SOLVER_DIALOG = 102;
inline constexpr int IDR_MAINFRAME = 128; // icon

inline constexpr int IDB_OWN_POSITION = 129;
inline constexpr int IDB_TARGET = 130;
inline constexpr int IDB_INTERCEPT = 131;           // no lead
inline constexpr int IDB_TARGET_AT_INTERCEPT = 132; // with a lead
inline constexpr int IDB_INTERCEPT_WITH_LEAD = 133;
inline constexpr int IDB_ABOUT = 134;
inline constexpr int IDB_BACKGROUND = 135;

inline constexpr int IDS_METERS = 1000;
inline constexpr int IDS_YARDS = 1001;

inline constexpr int IDC_CALCULATE = 1000;
inline constexpr int IDC_EXIT = 2;
inline constexpr int IDC_BEARING = 1001;
inline constexpr int IDC_DISTANCE = 1002;
inline constexpr int IDC_HEADING = 1003;
inline constexpr int IDC_TARGET_SPEED = 1004;
inline constexpr int IDC_WEAPON_SPEED = 1005;
inline constexpr int IDC_INTERCEPT_ANGLE = 1006;
inline constexpr int IDC_TIME = 1007;
inline constexpr int IDC_PLOT_FRAME = 1008;
inline constexpr int IDC_ENABLE_RANGE = 1009;
inline constexpr int IDC_DISTANCE_UNIT = 1010;
inline constexpr int IDC_METERS = 1012;
inline constexpr int IDC_YARDS = 1013;
inline constexpr int IDC_RUN_UNIT = 1014;
inline constexpr int IDC_RUN_TO_ENABLE = 1015;
inline constexpr int IDC_LEAD_DISTANCE = 1017;
inline constexpr int IDC_LEAD_UNIT = 1018;

inline constexpr unsigned IDM_ABOUTBOX = 32772; // system-menu command
