// Helpers of the task settings dialog tests: the dialog opened without being
// shown (modeless, with its modal flag set so that ending it is seen), page
// controls reached by id, and the settings file read from outside Wine with
// Python's sqlite3 module.
#pragma once
#include <afxwin.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "DlgTaskSettings.h"
#include "LangStrings.h"
#include "LinuxShell.h"
#include "TaskRecords.h"
#include "TaskSettingsIds.h"
#include "TestSupport.h"
#include "TimeOfDayPicker.h"

namespace settingstest {

// The settings dialog of a task, created hidden; destroyed with the object.
class OpenedSettings {
public:
    explicit OpenedSettings(STask* pTask, bool bOpenAtTimes = false, bool bTwentyFourHour = false) : dlg(pTask)
    {
        dlg.m_bOpenAtTimes = bOpenAtTimes;
        dlg.m_dlgTimes.m_b24Hour = bTwentyFourHour;
        bCreated = dlg.Create(IDD_TASK_SETTINGS, nullptr) != FALSE;
        // Lets EndDialog be seen: it clears the flag as for a modal run.
        dlg.m_nFlags |= WF_CONTINUEMODAL;
    }
    ~OpenedSettings()
    {
        if (dlg.m_hWnd != nullptr)
            dlg.DestroyWindow();
    }
    bool Ended() const { return (dlg.m_nFlags & WF_CONTINUEMODAL) == 0; }
    int Result() const { return dlg.m_nModalResult; }
    void PressOK() { dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }
    void PressCancel() { dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); }

    CDlgTaskSettings dlg;
    bool bCreated = false;
};

inline HWND Item(CWnd& page, int nId)
{
    return ::GetDlgItem(page.m_hWnd, nId);
}

inline std::wstring TextOf(HWND hWnd)
{
    wchar_t sz[4096] = {};
    ::GetWindowTextW(hWnd, sz, 4096);
    return sz;
}

inline void SetText(CWnd& page, int nId, const wchar_t* pszText)
{
    ::SetWindowTextW(Item(page, nId), pszText);
}

// Clicks a button the way the user's click reaches the page.
inline void Click(CWnd& page, int nId)
{
    HWND hButton = Item(page, nId);
    ::SendMessageW(hButton, BM_CLICK, 0, 0);
}

inline void SetCheck(CWnd& page, int nId, bool bOn)
{
    if ((::SendMessageW(Item(page, nId), BM_GETCHECK, 0, 0) == BST_CHECKED) != bOn)
        Click(page, nId);
}

// Selects a combo item and tells the page as a user's choice does.
inline void ChooseComboItem(CWnd& page, int nId, int nIndex)
{
    HWND hCombo = Item(page, nId);
    ::SendMessageW(hCombo, CB_SETCURSEL, nIndex, 0);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(nId, CBN_SELCHANGE), (LPARAM)hCombo);
}

inline int ComboIndex(CWnd& page, int nId)
{
    return (int)::SendMessageW(Item(page, nId), CB_GETCURSEL, 0, 0);
}

// Sets a picker's time of day and tells the page as the control does.
inline void SetPicker(CWnd& page, int nId, int nHour, int nMinute, int nSecond)
{
    SetPickerTimeOfDay(Item(page, nId), nHour, nMinute, nSecond);
}

inline int ListRows(CWnd& page, int nId)
{
    return (int)::SendMessageW(Item(page, nId), LVM_GETITEMCOUNT, 0, 0);
}

inline std::wstring ListText(CWnd& page, int nId, int nRow, int nColumn)
{
    wchar_t sz[512] = {};
    LVITEMW item = {};
    item.iSubItem = nColumn;
    item.pszText = sz;
    item.cchTextMax = 512;
    ::SendMessageW(Item(page, nId), LVM_GETITEMTEXTW, nRow, (LPARAM)&item);
    return sz;
}

inline void SelectRows(CWnd& page, int nId, std::initializer_list<int> rows)
{
    LVITEMW item = {};
    item.stateMask = LVIS_SELECTED;
    item.state = 0;
    ::SendMessageW(Item(page, nId), LVM_SETITEMSTATE, (WPARAM)-1, (LPARAM)&item);
    for (int nRow : rows) {
        item.state = LVIS_SELECTED;
        ::SendMessageW(Item(page, nId), LVM_SETITEMSTATE, nRow, (LPARAM)&item);
    }
}

// A fresh folder on the Linux side, seen by Wine through drive Z:.
class LinuxFolder {
public:
    LinuxFolder()
    {
        std::string out;
        if (qlmtest::RunLinuxShell("mktemp -d /tmp/qlm-settings-XXXXXX", &out)) {
            while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
                out.pop_back();
            unixPath = out;
        }
    }
    ~LinuxFolder()
    {
        if (!unixPath.empty())
            qlmtest::RunLinuxShell("rm -rf " + qlmtest::ShellQuote(unixPath));
    }
    std::wstring WindowsPath(const std::string& name) const { return qlmtest::UnixToWindowsPath(unixPath + "/" + name); }
    std::string unixPath;
};

// Rows of a query on the settings file, as Python's sqlite3 module prints
// them (a list of tuples); texts stored as blobs are decoded from UTF-16.
inline std::string QueryFromOutside(const std::string& unixFile, const std::string& sql)
{
    const char* script =
        "import sqlite3, sys\n"
        "db = sqlite3.connect(sys.argv[1])\n"
        "rows = [tuple(bytes(v).decode('utf-16-le') if isinstance(v, bytes) else v for v in r)"
        " for r in db.execute(sys.argv[2]).fetchall()]\n"
        "print(rows)\n";
    std::string out;
    if (!qlmtest::RunLinuxShell("/usr/bin/python3 -c " + qlmtest::ShellQuote(script) + " " +
                                    qlmtest::ShellQuote(unixFile) + " " + qlmtest::ShellQuote(sql),
                                &out))
        return "<python failed>";
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

}  // namespace settingstest
