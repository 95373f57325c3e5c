// How the sync tab runs its modal dialogs and message boxes: through
// replaceable functions, so that tests can answer them without a person.
#pragma once
#include <afxwin.h>

class CDlgBrowse;
class CDlgTaskSettings;

using BrowseDialogRunner = INT_PTR (*)(CDlgBrowse& dialog);
using SettingsDialogRunner = INT_PTR (*)(CDlgTaskSettings& dialog);

// DoModal unless replaced; each setter returns the runner it replaces.
INT_PTR RunBrowseDialog(CDlgBrowse& dialog);
BrowseDialogRunner SetBrowseDialogRunner(BrowseDialogRunner runner);
INT_PTR RunSettingsDialog(CDlgTaskSettings& dialog);
SettingsDialogRunner SetSettingsDialogRunner(SettingsDialogRunner runner);

// A message box with the application's name as its caption.
int ShowTabMessageBox(CWnd* pOwner, const wchar_t* text, UINT flags);
