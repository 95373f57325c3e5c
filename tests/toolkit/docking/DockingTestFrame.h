// The docking tests' frames and bars: a shown top-level frame with the
// toolkit's docking, the same frame as a WS_CHILD window inside a plain
// parent window, resizable test panes (a toolkit control bar holding an
// edit), fixed test toolbars (buttons of one size that wrap to the length
// they are offered; optionally a full-row bar like the menu bar), and
// helpers for exact rectangles in the frame's client coordinates and the
// dock bars' arrays.
#pragma once
#include <afxwin.h>
#include <afxpriv.h>

#include "ExtControlBar.h"
#include "ExtControlBarRowPosition.h"
#include "ExtDockBar.h"
#include "FrameTestSupport.h"
#include "controls/WindowTestSupport.h"

#include <algorithm>
#include <vector>

namespace dockingtest {

using controlstest::PumpFor;
using controlstest::PumpPending;
using controlstest::PumpUntil;

// ---- bars ----

// A resizable pane: a toolkit control bar with an edit filling its client area.
class CDockingTestPane : public CExtControlBar {
public:
    CEdit m_wndEdit;

    bool CreatePane(CWnd* pParent, UINT nID, LPCTSTR lpszText = L"Pane")
    {
        if (!Create(lpszText, pParent, nID,
                    WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY |
                        CBRS_SIZE_DYNAMIC | CBRS_HIDE_INPLACE))
            return false;
        if (!m_wndEdit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL, CRect(0, 0, 10, 10), this, 1))
            return false;
        EnableDocking(CBRS_ALIGN_ANY);
        return true;
    }
};

// A fixed toolbar stand-in: nButtons buttons of kButton pixels square in
// lines; docked horizontally one line is as long as the length offered (all
// buttons when none is), vertically the same turned. Borders of kBorder
// pixels surround the buttons.
class CDockingTestToolBar : public CExtControlBar {
public:
    enum { kButton = 23, kBorder = 2 };
    int m_nButtons = 4;
    // A different button depth (height in a horizontal row), 0 for square.
    int m_nButtonDepth = 0;
    bool m_bFullRow = false;

    bool CreateToolBar(CWnd* pParent, UINT nID, int nButtons, LPCTSTR lpszText = L"Toolbar")
    {
        m_nButtons = nButtons;
        if (!Create(lpszText, pParent, nID,
                    WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_FIXED))
            return false;
        m_nOptions |= optionFixedMode;
        EnableDocking(CBRS_ALIGN_ANY);
        return true;
    }
    bool IsFullRowBar() const override { return m_bFullRow; }
    // With row tracking the bar keeps its place in its row and shares the
    // row's depth with the other tracked bars.
    bool m_bTracked = false;
    ROW_POSITION_DATA m_rowData;
    ROW_POSITION_DATA* GetRowPositionData() override { return m_bTracked ? &m_rowData : NULL; }
    void SetRowPositionData(const ROW_POSITION_DATA* pData) override
    {
        if (pData != NULL)
            m_rowData = *pData;
    }
    bool IsRowPositionTracked() const override { return m_bTracked; }
    // The shortest a toolbar gets: m_nMinButtons buttons.
    int m_nMinButtons = 1;
    INT GetMinWidth() const override { return m_nMinButtons * kButton + 2 * kBorder; }
    INT GetMinHeight() const override { return m_nMinButtons * kButton + 2 * kBorder; }

    int ButtonDepth() const { return m_nButtonDepth > 0 ? m_nButtonDepth : (int)kButton; }
    // The bar's window size for nPerLine buttons in a line.
    CSize SizeForLine(int nPerLine, bool bHorz) const
    {
        nPerLine = std::max(1, std::min(nPerLine, m_nButtons));
        const int nLines = (m_nButtons + nPerLine - 1) / nPerLine;
        const int nLength = nPerLine * kButton + 2 * kBorder;
        const int nDepth = nLines * ButtonDepth() + 2 * kBorder;
        return bHorz ? CSize(nLength, nDepth) : CSize(nDepth, nLength);
    }
    CSize CalcFixedLayout(BOOL, BOOL bHorz) override { return SizeForLine(m_nButtons, bHorz != FALSE); }
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override
    {
        const bool bHorz = (dwMode & LM_HORZ) != 0;
        if (nLength <= 0)
            return SizeForLine(m_nButtons, bHorz);
        return SizeForLine((nLength - 2 * kBorder) / kButton, bHorz);
    }
};

// ---- frames ----

// A frame whose docking is the toolkit's: outer dock bars on all four
// sides and the toolkit's floating frame.
class CDockingTestFrame : public CFrameWnd {
public:
    // A shown popup frame at a screen rectangle (no caption: no window
    // manager needed to show or hide it quickly).
    bool CreateTopLevel(const CRect& rcScreen = CRect(100, 80, 740, 560))
    {
        if (!Create(NULL, L"Docking Test", WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, rcScreen))
            return false;
        if (!CExtControlBar::FrameEnableDocking(this, CBRS_ALIGN_ANY, true))
            return false;
        ShowWindow(SW_SHOWNA);
        UpdateWindow();
        return true;
    }
    // A WS_CHILD frame at a rectangle of the parent's client area.
    bool CreateChild(CWnd* pParent, const CRect& rcInParent)
    {
        if (!Create(NULL, L"Docking Child", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, rcInParent,
                    pParent))
            return false;
        return CExtControlBar::FrameEnableDocking(this, CBRS_ALIGN_ANY, true);
    }
    void LayoutNow()
    {
        RecalcLayout();
        PumpPending();
    }
};

// A plain shown top-level window holding a WS_CHILD docking frame.
struct ChildFrameHost {
    CWnd wndParent;
    CDockingTestFrame* pFrame = NULL;

    bool Create(const CRect& rcScreen = CRect(100, 80, 740, 560), const CRect& rcFrame = CRect(10, 10, 610, 450))
    {
        if (!wndParent.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW),
                                                       (HBRUSH)(COLOR_WINDOW + 1)),
                                L"Docking Host", WS_POPUP | WS_CLIPCHILDREN, rcScreen, NULL, 0))
            return false;
        wndParent.ShowWindow(SW_SHOWNA);
        pFrame = new CDockingTestFrame;
        return pFrame->CreateChild(&wndParent, rcFrame);
    }
    ~ChildFrameHost()
    {
        if (pFrame != NULL && ::IsWindow(pFrame->GetSafeHwnd()))
            pFrame->DestroyWindow();
        if (wndParent.GetSafeHwnd() != NULL)
            wndParent.DestroyWindow();
    }
};

// A frame window destroyed (and so deleted) at the end of a scope.
struct FrameHolder {
    CDockingTestFrame* pFrame = NULL;
    explicit FrameHolder(CDockingTestFrame* p = NULL) : pFrame(p) {}
    ~FrameHolder()
    {
        if (pFrame != NULL && ::IsWindow(pFrame->GetSafeHwnd()))
            pFrame->DestroyWindow();
    }
    CDockingTestFrame* operator->() const { return pFrame; }
};

inline CDockingTestFrame* NewTopLevelFrame(const CRect& rcScreen = CRect(100, 80, 740, 560))
{
    CDockingTestFrame* pFrame = new CDockingTestFrame;
    if (!pFrame->CreateTopLevel(rcScreen)) {
        if (::IsWindow(pFrame->GetSafeHwnd()))
            pFrame->DestroyWindow();
        return NULL;
    }
    return pFrame;
}

// ---- rectangles and arrays ----

// A window's rectangle in the frame's client coordinates.
inline CRect RectInFrame(CWnd* pWnd, CWnd* pFrame)
{
    CRect rect;
    pWnd->GetWindowRect(&rect);
    pFrame->ScreenToClient(&rect);
    return rect;
}

inline CRect FrameClient(CWnd* pFrame)
{
    CRect rect;
    pFrame->GetClientRect(&rect);
    return rect;
}

inline CExtDockBar* OuterDockBar(CFrameWnd* pFrame, UINT nID)
{
    return DYNAMIC_DOWNCAST(CExtDockBar, pFrame->GetControlBar(nID));
}

// A dock bar's array; bars as their pointers, placeholders as their ids.
inline std::vector<void*> Entries(const CDockBar* pDockBar)
{
    std::vector<void*> entries;
    for (INT_PTR i = 0; i < pDockBar->m_arrBars.GetSize(); i++)
        entries.push_back(pDockBar->m_arrBars[i]);
    return entries;
}

inline void* PlaceHolder(UINT nID) { return (void*)(UINT_PTR)nID; }

// The window's non-client size (window minus client).
inline CSize NonClientSize(CWnd* pWnd)
{
    CRect rcWnd, rcClient;
    pWnd->GetWindowRect(&rcWnd);
    pWnd->GetClientRect(&rcClient);
    return CSize(rcWnd.Width() - rcClient.Width(), rcWnd.Height() - rcClient.Height());
}

// Writes a screen rectangle to build/pictures/docking/<name>.
inline bool WriteDockingPicture(const std::wstring& name, const CRect& rc)
{
    mfctest::Canvas canvas(rc.Width(), rc.Height());
    HDC hScreen = ::GetDC(NULL);
    ::BitBlt(canvas.Handle(), 0, 0, rc.Width(), rc.Height(), hScreen, rc.left, rc.top, SRCCOPY);
    ::ReleaseDC(NULL, hScreen);
    return qlmtest::WritePngFromDC(qlmtest::PicturePath(L"docking", name), canvas.Handle(), rc.Width(), rc.Height());
}

// Writes the window's screen area to build/pictures/docking/<name>.
inline bool WriteDockingPicture(const std::wstring& name, CWnd* pWnd)
{
    CRect rc;
    pWnd->GetWindowRect(&rc);
    controlstest::UpdateNow(pWnd->m_hWnd);
    return WriteDockingPicture(name, rc);
}

} // namespace dockingtest

