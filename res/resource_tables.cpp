// The program's dialog templates, string table and translation catalogues.

#include "res/resource_tables.h"

#include "res/resource_ids.h"

#include "version.h"

namespace {

constexpr ControlClass Static = ControlClass::Static;
constexpr ControlClass Edit = ControlClass::Edit;
constexpr ControlClass Button = ControlClass::Button;

constexpr DWORD kLabel = SS_LEFT | WS_GROUP;
constexpr DWORD kNumberField = WS_BORDER | WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL;
constexpr DWORD kTextField = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kResultField = WS_BORDER | ES_READONLY | ES_NUMBER | ES_AUTOHSCROLL;

// The calculator form, in template order: stacking, Tab and mnemonic order.
// Texts are English, looked up in the catalogue where they enter the window.
constexpr ControlTemplate kSolverControls[] = {
    {-1, Static, QT_TRANSLATE_NOOP("wakefin", "Target &bearing:"), 7, 10, 49, 8, kLabel},
    {IDC_BEARING, Edit, "", 69, 7, 40, 14, kNumberField},
    {-1, Static, QT_TRANSLATE_NOOP("wakefin", "Target &distance:"), 7, 29, 52, 8, kLabel},
    {IDC_DISTANCE, Edit, "", 69, 26, 40, 14, kNumberField},
    {-1, Static, QT_TRANSLATE_NOOP("wakefin", "Target &heading:"), 7, 48, 51, 8, kLabel},
    {IDC_HEADING, Edit, "", 69, 45, 40, 14, kNumberField},
    {-1, Static, QT_TRANSLATE_NOOP("wakefin", "Target &speed:"), 7, 67, 45, 8, kLabel},
    {IDC_TARGET_SPEED, Edit, "", 69, 64, 40, 14, kNumberField},
    {-1, Static, QT_TRANSLATE_NOOP("wakefin", "&Weapon speed:"), 7, 86, 52, 8, kLabel},
    {IDC_WEAPON_SPEED, Edit, "", 69, 83, 40, 14, kNumberField},
    {-1, Static, QT_TRANSLATE_NOOP("wakefin", "&Lead distance:"), 7, 105, 48, 8, kLabel},
    {IDC_LEAD_DISTANCE, Edit, "", 69, 102, 40, 14, kTextField},
    {-1, Static, QT_TRANSLATE_NOOP("wakefin", "&Enable range:"), 7, 124, 45, 8, kLabel},
    {IDC_ENABLE_RANGE, Edit, "", 69, 121, 40, 14, kTextField},
    {IDC_METERS, Button, QT_TRANSLATE_NOOP("wakefin", "&Meters"), 43, 151, 37, 10,
     BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {IDC_YARDS, Button, QT_TRANSLATE_NOOP("wakefin", "&Yards"), 43, 163, 34, 10,
     BS_AUTORADIOBUTTON},
    {IDC_CALCULATE, Button, QT_TRANSLATE_NOOP("wakefin", "&Calculate"), 88, 185, 50, 14,
     BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP},
    {IDC_EXIT, Button, QT_TRANSLATE_NOOP("wakefin", "E&xit"), 142, 185, 50, 14,
     BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP},
    {-1, Static, QT_TRANSLATE_NOOP("wakefin", "Intercept angle:"), 138, 128, 50, 8, kLabel},
    {IDC_INTERCEPT_ANGLE, Edit, "", 199, 125, 40, 14, kResultField},
    {-1, Static, QT_TRANSLATE_NOOP("wakefin", "Time to intercept:"), 138, 147, 56, 8, kLabel},
    {IDC_TIME, Edit, "", 199, 144, 40, 14, WS_BORDER | ES_READONLY | ES_AUTOHSCROLL},
    {-1, Static, QT_TRANSLATE_NOOP("wakefin", "degrees"), 112, 10, 26, 8, kLabel},
    {IDC_DISTANCE_UNIT, Static, QT_TRANSLATE_NOOP("wakefin", "meters"), 113, 29, 30, 8, kLabel},
    {-1, Static, QT_TRANSLATE_NOOP("wakefin", "degrees"), 112, 48, 26, 8, kLabel},
    {-1, Static, QT_TRANSLATE_NOOP("wakefin", "kts"), 113, 67, 25, 8, kLabel},
    {-1, Static, QT_TRANSLATE_NOOP("wakefin", "kts"), 113, 86, 25, 8, kLabel},
    {-1, Static, QT_TRANSLATE_NOOP("wakefin", "degrees"), 244, 128, 26, 8, kLabel},
    {-1, Static, QT_TRANSLATE_NOOP("wakefin", "min:sec"), 244, 147, 25, 8, kLabel},
    {IDC_PLOT_FRAME, Static, "", 146, 9, 126, 110, SS_BLACKFRAME},
    {-1, Static, QT_TRANSLATE_NOOP("wakefin", "pct"), 113, 124, 11, 8, kLabel},
    {-1, Static, QT_TRANSLATE_NOOP("wakefin", "Run to enable:"), 138, 166, 48, 8, kLabel},
    {IDC_RUN_UNIT, Static, QT_TRANSLATE_NOOP("wakefin", "meters"), 244, 166, 28, 8, kLabel},
    {IDC_RUN_TO_ENABLE, Edit, "", 199, 163, 40, 14, kResultField},
    {IDC_LEAD_UNIT, Static, QT_TRANSLATE_NOOP("wakefin", "meters"), 112, 105, 29, 8, kLabel},
    {-1, Button, QT_TRANSLATE_NOOP("wakefin", "Units for range input and output"), 7, 140, 119, 39,
     BS_GROUPBOX},
};

constexpr DialogTemplate kDialogs[] = {
    {IDD_SOLVER_DIALOG, "Wakefin " WAKEFIN_VERSION " by Brisemont", 0, 0, 279, 206,
     WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME | DS_SETFONT,
     WS_EX_APPWINDOW | WS_EX_CLIENTEDGE, kSolverControls},
};

constexpr StringResource kStrings[] = {
    {IDS_METERS, QT_TRANSLATE_NOOP("wakefin", "meters")},
    {IDS_YARDS, QT_TRANSLATE_NOOP("wakefin", "yards")},
};

#include "catalogues.inc"

constexpr ResourceTable kResources{kDialogs, kStrings, kCatalogues};

} // namespace

const ResourceTable& WakefinResources() {
    return kResources;
}
