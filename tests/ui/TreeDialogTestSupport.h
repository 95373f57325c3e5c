// Helpers of the tree dialog, column tree and results pane tests: an owner
// window that records the tree and tab messages it is sent, a shown host
// window, a results tree dialog with columns, and counting the "ink" of
// painted text in a canvas.
#pragma once
#include <afxwin.h>

#include <string>
#include <vector>

#include "DlgTreeCtrl.h"
#include "PngWriter.h"
#include "ProgramWindowMessages.h"
#include "WindowPicture.h"
#include "controls/WindowTestSupport.h"

namespace treetest {

using controlstest::PumpPending;

struct SOwnerMessage {
    UINT Message = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
};

// A hidden top-level window that records WM_TREE_* and WM_TAB_CANCEL.
class COwnerRecorder : public CWnd {
public:
    COwnerRecorder() { CreateEx(0, AfxRegisterWndClass(0), L"Owner", WS_POPUP, 0, 0, 10, 10, NULL, NULL); }
    ~COwnerRecorder() override
    {
        if (m_hWnd != NULL)
            DestroyWindow();
    }

    std::vector<SOwnerMessage> Messages;

    size_t Count(UINT message) const
    {
        size_t n = 0;
        for (const SOwnerMessage& m : Messages)
            n += m.Message == message;
        return n;
    }
    const SOwnerMessage* Last(UINT message) const
    {
        for (auto it = Messages.rbegin(); it != Messages.rend(); ++it)
            if (it->Message == message)
                return &*it;
        return nullptr;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TREE_SELCHANGED || message == WM_TREE_ITEMEXPAND || message == WM_TREE_RCLICK ||
            message == WM_TAB_CANCEL) {
            Messages.push_back(SOwnerMessage{message, wParam, lParam});
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A shown top-level window at the screen's top-left corner.
class CHostWindow : public CWnd {
public:
    CHostWindow(int cx, int cy, LPCWSTR pszTitle = L"Trees")
    {
        CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1)), pszTitle,
                 WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, cx, cy, NULL, NULL);
    }
    ~CHostWindow() override
    {
        if (m_hWnd != NULL)
            DestroyWindow();
    }
};

// A results tree dialog filling the host, its columns inserted with the
// given widths and the owner set.
inline bool OpenResultsTree(CDlgTreeCtrl& dlg, CWnd& host, CWnd* pOwner, const std::vector<int>& widths)
{
    if (!dlg.Create(&host))
        return false;
    dlg.m_pOwnerWnd = pOwner;
    CRect rc;
    host.GetClientRect(&rc);
    dlg.SetWindowPos(NULL, 0, 0, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_SHOWWINDOW);
    CHeaderCtrl& header = dlg.m_ctrlTree.GetHeaderCtrl();
    for (size_t i = 0; i < widths.size(); i++) {
        std::wstring caption = L"Column " + std::to_wstring(i);
        HDITEMW hdi = {};
        hdi.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
        hdi.fmt = HDF_LEFT | HDF_STRING;
        hdi.cxy = widths[i];
        hdi.pszText = &caption[0];
        header.InsertItem((int)i, &hdi);
    }
    dlg.m_ctrlTree.UpdateColumns();
    PumpPending();
    return true;
}

// Pixels of painted text inside a rectangle of a canvas: anything clearly
// darker than the light backgrounds the rows use.
inline int InkIn(const mfctest::Canvas& canvas, int left, int top, int right, int bottom)
{
    int n = 0;
    for (int y = top; y < bottom; y++)
        for (int x = left; x < right; x++) {
            const COLORREF c = canvas.Pixel(x, y);
            n += GetRValue(c) < 180 && GetGValue(c) < 180 && GetBValue(c) < 180;
        }
    return n;
}

// Writes the window with its children, each printing itself, to
// build/pictures/tasktabs/<name>.
inline bool WriteTaskTabsPicture(HWND hWnd, const std::wstring& name)
{
    RECT rc;
    if (!::GetWindowRect(hWnd, &rc) || rc.right <= rc.left || rc.bottom <= rc.top)
        return false;
    mfctest::Canvas canvas(rc.right - rc.left, rc.bottom - rc.top);
    uitest::PrintWithChildren(hWnd, canvas.Handle(), POINT{0, 0});
    return qlmtest::WritePngFromDC(qlmtest::PicturePath(L"tasktabs", name), canvas.Handle(), rc.right - rc.left,
                                   rc.bottom - rc.top);
}

// Writes what the screen shows of the window to
// build/pictures/tasktabs/<name>; the window must be uncovered.
inline bool WriteTaskTabsScreenPicture(HWND hWnd, const std::wstring& name)
{
    RECT rc;
    if (!::GetWindowRect(hWnd, &rc) || rc.right <= rc.left || rc.bottom <= rc.top)
        return false;
    mfctest::Canvas canvas(rc.right - rc.left, rc.bottom - rc.top);
    HDC hScreen = ::GetDC(NULL);
    ::BitBlt(canvas.Handle(), 0, 0, rc.right - rc.left, rc.bottom - rc.top, hScreen, rc.left, rc.top, SRCCOPY);
    ::ReleaseDC(NULL, hScreen);
    return qlmtest::WritePngFromDC(qlmtest::PicturePath(L"tasktabs", name), canvas.Handle(), rc.right - rc.left,
                                   rc.bottom - rc.top);
}

}  // namespace treetest
