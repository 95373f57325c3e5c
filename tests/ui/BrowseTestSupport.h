// Helpers of the browse dialog tests: a pump that lets the dialog see its
// keys first, a wait for a condition, and the tree read back as texts.
#pragma once
#include <afxwin.h>

#include <functional>
#include <string>
#include <vector>

#include "DlgBrowse.h"
#include "ProgramBrowseIds.h"
#include "../mfc/WindowTestSupport.h"

namespace browsetest {

// Reads and drives a live browse dialog through window messages to its controls. The tree readers
// all walk the tree with Next, starting from Root or a known item, and see only the items inserted
// so far, since none of them expands a node. Where the dialog fills its tree later, PumpUntil has
// to come first.
inline void Pump() { mfctest::PumpPendingPreTranslated(); }

// Pumps before each test of the condition, so it is tested at least once even with a timeout of 0.
inline bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs = 10000)
{
    const DWORD start = ::GetTickCount();
    for (;;) {
        Pump();
        if (condition())
            return true;
        // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 gives 32
        // ms.
        if (::GetTickCount() - start > timeoutMs)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

inline HWND Tree(const CDlgBrowse& dialog) { return ::GetDlgItem(dialog.m_hWnd, IDC_BROWSE_TREE); }

inline HTREEITEM Next(HWND tree, HTREEITEM item, UINT code)
{
    return reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, code, (LPARAM)item));
}

inline std::wstring ItemText(HWND tree, HTREEITEM item)
{
    // Zeroed, so a failed request reads as empty; longer texts are cut to 511 characters.
    wchar_t text[512] = {};
    TVITEMW tv = {};
    tv.mask = TVIF_TEXT | TVIF_HANDLE;
    tv.hItem = item;
    tv.pszText = text;
    tv.cchTextMax = 512;
    ::SendMessageW(tree, TVM_GETITEMW, 0, (LPARAM)&tv);
    return text;
}

inline std::vector<std::wstring> ChildTexts(HWND tree, HTREEITEM parent)
{
    std::vector<std::wstring> texts;
    for (HTREEITEM child = Next(tree, parent, TVGN_CHILD); child != nullptr; child = Next(tree, child, TVGN_NEXT))
        texts.push_back(ItemText(tree, child));
    return texts;
}

// Compares exactly, case included; the first of equal names wins, and null means no match.
inline HTREEITEM ChildNamed(HWND tree, HTREEITEM parent, const std::wstring& name)
{
    for (HTREEITEM child = Next(tree, parent, TVGN_CHILD); child != nullptr; child = Next(tree, child, TVGN_NEXT))
        if (ItemText(tree, child) == name)
            return child;
    return nullptr;
}

inline HTREEITEM Root(HWND tree) { return Next(tree, nullptr, TVGN_ROOT); }

inline bool Enabled(const CDlgBrowse& dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog.m_hWnd, id)) != FALSE; }

inline std::wstring ControlText(const CDlgBrowse& dialog, int id)
{
    wchar_t text[1024] = {};
    ::GetDlgItemTextW(dialog.m_hWnd, id, text, 1024);
    return text;
}

// Sent straight to the dialog, so the handler has run on return, even if the button is disabled.
inline void Click(CDlgBrowse& dialog, int id)
{
    ::SendMessageW(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)::GetDlgItem(dialog.m_hWnd, id));
}

}  // namespace browsetest
