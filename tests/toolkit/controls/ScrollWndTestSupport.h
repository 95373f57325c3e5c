// Scroll windows for the tests: a scroll window whose sizes, wheel lines and
// bar controls a test sets, that paints a known pattern shifted by the
// scroll position, and records what it was asked.
#pragma once
#include <afxwin.h>

#include "ExtScrollBar.h"
#include "ExtScrollWnd.h"

#include <vector>

namespace scrollwndtest {

// Content colours: the background and a marker square at a fixed content
// position.
const COLORREF kContentBack = RGB(250, 245, 220);
const COLORREF kMarker = RGB(200, 20, 40);
const CRect kMarkerRect(100, 100, 110, 110);

class CTestScrollWnd : public CExtScrollWnd {
public:
    CSize m_sizeTotal = CSize(0, 0);
    CSize m_sizePage = CSize(0, 0);
    CSize m_sizeLine = CSize(0, 0);
    // Fixed full client size, or (-1, -1) for the computed one.
    CSize m_sizeFullClient = CSize(-1, -1);
    // Fixed system bar sizes, or (-1, -1) for the system's.
    CSize m_sizeSystemBars = CSize(-1, -1);
    int m_nWheelLines = 3;
    bool m_bLiveTracking = true;
    // Child bar controls given through GetScrollBarCtrl (may be null).
    CScrollBar* m_pBarH = NULL;
    CScrollBar* m_pBarV = NULL;
    int m_nPaintContentCalls = 0;

    bool Create(CWnd* pParent, const RECT& rc, DWORD dwStyle = WS_CHILD | WS_VISIBLE, UINT nId = 100)
    {
        return CWnd::Create(AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(NULL, IDC_ARROW)), L"", dwStyle, rc,
                            pParent, nId) != FALSE;
    }

    CSize& GetTotalExtent(CSize& size) override { return size = m_sizeTotal; }
    CSize& GetPageExtent(CSize& size, int) override { return size = m_sizePage; }
    CSize& GetLineExtent(CSize& size, int) override { return size = m_sizeLine; }
    int GetWheelLines() override { return m_nWheelLines; }
    bool IsThumbTrackingLive(bool) override { return m_bLiveTracking; }
    bool CalcFullClientSize(CSize& size, CSize& sizeBars) override
    {
        const bool bResult = CExtScrollWnd::CalcFullClientSize(size, sizeBars);
        if (m_sizeFullClient.cx >= 0)
            size = m_sizeFullClient;
        return bResult;
    }
    CSize& GetSystemBarSizes(CSize& sizeBars) override
    {
        CExtScrollWnd::GetSystemBarSizes(sizeBars);
        if (m_sizeSystemBars.cx >= 0)
            sizeBars = m_sizeSystemBars;
        return sizeBars;
    }
    CScrollBar* GetScrollBarCtrl(int nBar) const override { return nBar == SB_HORZ ? m_pBarH : (nBar == SB_VERT ? m_pBarV : NULL); }

    // The content: its background over the total size and the marker.
    void PaintContent(CDC& dc) override
    {
        m_nPaintContentCalls++;
        CRect rcAll(0, 0, std::max(m_sizeTotal.cx, 2000L), std::max(m_sizeTotal.cy, 2000L));
        dc.FillSolidRect(&rcAll, kContentBack);
        dc.FillSolidRect(&kMarkerRect, kMarker);
    }

    int VertPos() { return GetBarScrollPos(SB_VERT); }
    int HorzPos() { return GetBarScrollPos(SB_HORZ); }
    SCROLLINFO BarInfo(int nBar)
    {
        SCROLLINFO si = {};
        si.cbSize = sizeof(si);
        si.fMask = SIF_ALL;
        GetScrollInfo(nBar, &si, SIF_ALL);
        return si;
    }
};

// A scroll bar control that counts its WM_PAINT messages.
class CCountingScrollBar : public CScrollBar {
public:
    int m_nPaints = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PAINT)
            m_nPaints++;
        return CScrollBar::WindowProc(message, wParam, lParam);
    }
};

} // namespace scrollwndtest
