#pragma once

// The application object and the program-wide services: start, message boxes, help, texts in the
// user's language.

#include "platform/win_types.h"

#include <functional>

class CWnd;

// The application object. One exists for the whole run; main() hands control
// to AfxWinMain, which starts the window system and calls InitInstance.
class CWinApp {
public:
    CWinApp();
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance();
    // Sees every key and mouse-button press before its window does; TRUE
    // drops it. The default gives F1 to the help command, Alt+Space, Menu and
    // Shift+F10 to the main window's menu, and the rest to the main window's
    // own pre-translation (a dialog's mnemonics); Qt's key handling (Tab,
    // Enter, Escape, typing) follows for whatever is not dropped.
    virtual BOOL PreTranslateMessage(MSG* msg);
    virtual BOOL OnCommand(UINT id);
    // Shows the help file with the desktop's viewer, or says it cannot.
    void OnHelp();

    CWnd* m_pMainWnd = nullptr;
    // The help file F1 shows; empty: the program's path with the extension
    // ".HLP".
    CString m_helpFilePath;
    // The program's version, and the id the desktop knows it by (its
    // desktop entry's name).
    CString m_version;
    CString m_appId;
};

// Whether a key press asks for the window menu, as every desktop's keys for
// a context menu do: the Menu key alone, or Shift+F10. Read while the
// press is pre-translated (the held keys are its own).
bool IsWindowMenuKey(const MSG& msg);

// Whether a message is the press of a mouse button, in the client area or
// on the frame.
bool IsMouseButtonPress(UINT message);

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
// The program file's name without its extension: every message box's caption.
CString ApplicationTitle();
// The program file's whole path (UTF-8); empty where the system will not say.
CString ProgramFile();

// Starts the window system, sets the dialog font and runs InitInstance.
// Returns 0, or 1 after printing on stderr why the program could not start.
int AfxWinMain(int argc, char** argv);

// Records why the program cannot start (a missing template, say); AfxWinMain
// reports the first one when InitInstance returns.
void ReportStartupFailure(const CString& reason);
// The recorded reason, empty when there is none; `clear` forgets it.
CString StartupFailure(bool clear = false);

// For measuring start-up: the main window closes itself right after its
// first frame reached the screen. Set before AfxWinMain; each backend asks
// after a paint of the main window.
void SetQuitAfterFirstFrame(bool quit);
bool QuitAfterFirstFrame();

// Message boxes go through a service that tests can replace.
struct MessageBoxRequest {
    CWnd* owner;
    CString caption;
    CString text;
    UINT type;
};
using MessageService = std::function<int(const MessageBoxRequest&)>;
// Installs `service` (the standard boxes when empty); returns the one before.
MessageService SetMessageService(MessageService service);
int AfxMessageBox(const CString& text, UINT type = MB_OK | MB_ICONEXCLAMATION);
// The window system's own box, which AfxMessageBox shows when no service is
// installed. The focus goes back where it was when it closes.
int ShowStandardMessageBox(const MessageBoxRequest& request);

// The three-dimensional control look, switched on for the program's
// controls where the window system does not give it anyway.
BOOL Enable3dControlsStatic();

// The texts the window shows are English in the code, marked (see
// cstring.h) and looked up where they enter the window. The catalogue
// follows the desktop's language; English, and any language without a
// catalogue, leaves every text as written.
CString TranslateText(const char* text);
// A count with its noun, "%1 minute" or "%1 minutes", in the form the
// language gives that count: the singular for 1 in English and German, for
// 0 and 1 in French. The form chosen is translated, then %1 is the count.
CString TranslateCount(long long count, const char* singular, const char* plural);
// Sets the controls' font; fails when the family did not really resolve,
// and then says why in `whyNot`: the font missing, or no fonts at all.
bool InstallDialogFont(CString* whyNot = nullptr);
