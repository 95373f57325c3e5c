/*
 * Sends each modal dialog through a file-wide function pointer that starts at DoModal and that its
 * setter can swap, while message boxes go straight to Windows.
 */
#include "FrameSyncSeams.h"

#include "DlgBrowse.h"
#include "DlgTaskSettings.h"

namespace {

// A plain function pointer cannot hold a member function such as DoModal, so this wraps it.
INT_PTR DoModalBrowse(CDlgBrowse& dialog) { return dialog.DoModal(); }
INT_PTR DoModalSettings(CDlgTaskSettings& dialog) { return dialog.DoModal(); }

BrowseDialogRunner g_browseRunner = &DoModalBrowse;
SettingsDialogRunner g_settingsRunner = &DoModalSettings;

}  // namespace

INT_PTR RunBrowseDialog(CDlgBrowse& dialog) { return g_browseRunner(dialog); }

BrowseDialogRunner SetBrowseDialogRunner(BrowseDialogRunner runner)
{
    BrowseDialogRunner previous = g_browseRunner;
    // Null puts DoModal back, so the pointer is never null and RunBrowseDialog calls it unchecked.
    g_browseRunner = runner ? runner : &DoModalBrowse;
    return previous;
}

INT_PTR RunSettingsDialog(CDlgTaskSettings& dialog) { return g_settingsRunner(dialog); }

SettingsDialogRunner SetSettingsDialogRunner(SettingsDialogRunner runner)
{
    SettingsDialogRunner previous = g_settingsRunner;
    g_settingsRunner = runner ? runner : &DoModalSettings;
    return previous;
}

int ShowTabMessageBox(CWnd* pOwner, const wchar_t* text, UINT flags)
{
    // With a null owner the box still shows, but disables no window.
    const HWND owner = pOwner != nullptr ? pOwner->GetSafeHwnd() : NULL;
    CWinApp* app = AfxGetApp();
    const wchar_t* caption = app != nullptr && app->m_pszAppName != nullptr ? app->m_pszAppName : L"Quillmere";
    return ::MessageBoxW(owner, text, caption, flags);
}
