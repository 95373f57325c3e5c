// Windows shared by the scroll-container tests: a content window that
// fills itself with one colour and a grid, and a scroll window with two
// skinned bars painting a grid shifted by its position.
#pragma once

#include "ExtScrollBar.h"
#include "ExtScrollWnd.h"

namespace scrollcontainertest {

const UINT kContentId = 201;

// A plain content window that fills itself with one colour.
class CContentWnd : public CWnd {
public:
    COLORREF m_clrFill = RGB(250, 240, 200);
    bool Create(CWnd* pParent, const CSize& size, DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS)
    {
        return CreateEx(0, AfxRegisterWndClass(0, ::LoadCursorW(NULL, IDC_ARROW)), L"", dwStyle, 0, 0, size.cx,
                        size.cy, pParent->GetSafeHwnd(), (HMENU)(UINT_PTR)kContentId) != FALSE;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_ERASEBKGND)
            return 1;
        if (message == WM_PAINT) {
            PAINTSTRUCT ps;
            HDC hDC = ::BeginPaint(m_hWnd, &ps);
            CRect rc;
            GetClientRect(&rc);
            HBRUSH hBrush = ::CreateSolidBrush(m_clrFill);
            ::FillRect(hDC, &rc, hBrush);
            ::DeleteObject(hBrush);
            // A grid every 50 pixels shows where the content is.
            HPEN hPen = ::CreatePen(PS_SOLID, 1, RGB(120, 120, 200));
            HGDIOBJ hOld = ::SelectObject(hDC, hPen);
            for (int x = 0; x < rc.right; x += 50) {
                ::MoveToEx(hDC, x, 0, NULL);
                ::LineTo(hDC, x, rc.bottom);
            }
            for (int y = 0; y < rc.bottom; y += 50) {
                ::MoveToEx(hDC, 0, y, NULL);
                ::LineTo(hDC, rc.right, y);
            }
            ::SelectObject(hDC, hOld);
            ::DeleteObject(hPen);
            ::EndPaint(m_hWnd, &ps);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A scroll window of 1000 x 1000 with two skinned bars, painting a grid
// shifted by the position, for the picture.
class CGridScrollWnd : public CExtScrollWnd {
public:
    CExtScrollBar m_wndH, m_wndV;
    bool Create(CWnd* pParent, const CRect& rc)
    {
        if (!CreateEx(0, AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursorW(NULL, IDC_ARROW)), L"",
                      WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rc, pParent, 300))
            return false;
        m_wndH.m_nOrientationCode = 1;
        m_wndV.m_nOrientationCode = 3;
        if (!m_wndV.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, 1) ||
            !m_wndH.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, 2))
            return false;
        UpdateScrollBars();
        return true;
    }
    CSize& GetTotalExtent(CSize& size) override { return size = CSize(1000, 1000); }
    CSize& GetPageExtent(CSize& size, int) override { return size = CSize(100, 100); }
    CSize& GetLineExtent(CSize& size, int) override { return size = CSize(10, 10); }
    CScrollBar* GetScrollBarCtrl(int nBar) const override
    {
        const CScrollBar* p = nBar == SB_HORZ ? &m_wndH : nBar == SB_VERT ? &m_wndV : NULL;
        return (p != NULL && p->GetSafeHwnd() != NULL) ? const_cast<CScrollBar*>(p) : NULL;
    }
    void PaintContent(CDC& dc) override
    {
        dc.FillSolidRect(0, 0, 1000, 1000, RGB(255, 255, 255));
        for (int i = 0; i <= 1000; i += 50) {
            dc.FillSolidRect(i, 0, 1, 1000, RGB(200, 120, 120));
            dc.FillSolidRect(0, i, 1000, 1, RGB(200, 120, 120));
        }
    }
};

} // namespace scrollcontainertest
