// The application object: makes sure one instance runs, sets the toolkit's
// process-wide popup-menu options, creates the main window and shows it
// unless the program was started hidden. After the message loop it starts
// the program again when the main window asked for that (a new language).
#pragma once
#include <afxwin.h>

#include <memory>

class CXEvent;

class CKMRViewerApp : public CWinApp {
public:
    CKMRViewerApp();
    ~CKMRViewerApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    // The main window's menu bar sees every key first (MainFrame.h).
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The About box, for the whole program.
    void OnAppAbout();

    // Called by the main window before it ends itself for a restart: the new
    // process starts after the loop, once the settings file is closed.
    void RequestRestart() { m_bRestart = true; }

    // True when the whole command line asks for a hidden start: "h" in
    // either letter case and nothing else.
    static bool IsHiddenStart(LPCWSTR pszCommandLine);

    // The single-instance event's name, and the titles a second instance
    // looks for.
    static const wchar_t kInstanceEventName[];
    static const wchar_t kFirstTitle[];
    static const wchar_t kMainTitle[];

private:
    std::unique_ptr<CXEvent> m_pInstanceEvent;
    bool m_bRestart = false;

    DECLARE_MESSAGE_MAP()
};
