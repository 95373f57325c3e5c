// The anchoring window template: registered child windows keep their corners
// at fixed pixel offsets from points given in percent of the client size, so
// they move and stretch with the window. The template also answers
// WM_GETMINMAXINFO from the tracking sizes it keeps; the first WM_SIZE fixes
// the minimum tracking size at the window's size then.
#pragma once
#include <afxwin.h>
#include <ole2.h>

#include "AfxMap.h"

// Tells a hosted ActiveX control its new extent and rectangles after its
// window was moved; the parent's client rectangle clips it. Interfaces
// obtained are released.
void ExtWaUpdateActiveXControl(IUnknown* pControl, HWND hWndChild, HWND hWndParent);

// The control object behind a framework window that hosts an ActiveX
// control, or null. The framework's control sites carry no control object
// yet, so this finds none.
IUnknown* ExtWaControlOfSite(CWnd* pWnd);

template <class T>
class CExtWA : public T {
public:
    // The layout of one anchored child.
    struct RDI_t {
        CSize m_sizeAnchorTL; // percent of the client width and height
        CSize m_sizeOffsetTL; // pixels from that point at registration
        CSize m_sizeAnchorBR;
        CSize m_sizeOffsetBR;
    };

    enum : UINT {
        waLayoutInitialised = 1,
        waMaxTrackSet = 2,
        waMinTrackSet = 4,
        waMaxPositionSet = 8,
    };

    CExtWA() : m_nWaFlags(0), m_mapAnchors(10) { m_mapAnchors.InitHashTable(17); }
    // The base's own constructors (a dialog's template and parent).
    template <class... Args>
    explicit CExtWA(Args&&... args) : T(static_cast<Args&&>(args)...), m_nWaFlags(0), m_mapAnchors(10)
    {
        m_mapAnchors.InitHashTable(17);
    }

    UINT m_nWaFlags : 4;
    CSize m_sizeMinTrack = CSize(0, 0);
    CSize m_sizeMaxTrack = CSize(0, 0);
    CPoint m_ptMaxPosition = CPoint(0, 0);
    CSize m_sizeMaxSize = CSize(0, 0);
    CMap<HWND, HWND, RDI_t, RDI_t> m_mapAnchors;

    // Registers the child, replacing an earlier record. A bottom-right anchor
    // of (-1, -1) stands for the top-left one (the child moves but keeps its
    // size). False for a top-left anchor of (-1, -1), a window without a live
    // handle, or a handle that is not a child window of this one.
    virtual bool AddAnchor(HWND hChild, SIZE anchorTopLeft, SIZE anchorBottomRight)
    {
        if (anchorTopLeft.cx == -1 && anchorTopLeft.cy == -1)
            return false;
        HWND hWnd = this->GetSafeHwnd();
        if (hWnd == NULL || !::IsWindow(hWnd) || hChild == NULL || !::IsWindow(hChild) ||
            (::GetWindowLongW(hChild, GWL_STYLE) & WS_CHILD) == 0 || ::GetParent(hChild) != hWnd)
            return false;
        if (anchorBottomRight.cx == -1 && anchorBottomRight.cy == -1)
            anchorBottomRight = anchorTopLeft;
        RECT rcClient;
        ::GetClientRect(hWnd, &rcClient);
        const int w = rcClient.right - rcClient.left, h = rcClient.bottom - rcClient.top;
        RECT rc = ChildRectInClient(hChild);
        RDI_t rdi;
        rdi.m_sizeAnchorTL = anchorTopLeft;
        rdi.m_sizeOffsetTL = CSize(rc.left - anchorTopLeft.cx * w / 100, rc.top - anchorTopLeft.cy * h / 100);
        rdi.m_sizeAnchorBR = anchorBottomRight;
        rdi.m_sizeOffsetBR =
            CSize(rc.right - w * anchorBottomRight.cx / 100, rc.bottom - h * anchorBottomRight.cy / 100);
        m_mapAnchors.SetAt(hChild, rdi);
        return true;
    }

    // Moves and sizes the anchored children for a client of cx by cy (a
    // negative value: the current client size), in one deferred batch that
    // leaves out unchanged children. Dead children are dropped.
    virtual void ArrangeLayout(int cx, int cy)
    {
        if (m_mapAnchors.IsEmpty())
            return;
        HWND hWnd = this->GetSafeHwnd();
        if (cx < 0 || cy < 0) {
            RECT rcClient = {0, 0, 0, 0};
            ::GetClientRect(hWnd, &rcClient);
            cx = rcClient.right - rcClient.left;
            cy = rcClient.bottom - rcClient.top;
        }
        HDWP hDWP = ::BeginDeferWindowPos((int)m_mapAnchors.GetCount());
        CArray<HWND, HWND> arrDead;
        POSITION pos = m_mapAnchors.GetStartPosition();
        while (pos != NULL) {
            HWND hChild;
            RDI_t rdi;
            m_mapAnchors.GetNextAssoc(pos, hChild, rdi);
            if (!::IsWindow(hChild)) {
                arrDead.Add(hChild);
                continue;
            }
            RECT rcNew;
            rcNew.left = ::MulDiv(cx, rdi.m_sizeAnchorTL.cx, 100) + rdi.m_sizeOffsetTL.cx;
            rcNew.top = ::MulDiv(cy, rdi.m_sizeAnchorTL.cy, 100) + rdi.m_sizeOffsetTL.cy;
            rcNew.right = ::MulDiv(cx, rdi.m_sizeAnchorBR.cx, 100) + rdi.m_sizeOffsetBR.cx;
            rcNew.bottom = ::MulDiv(cy, rdi.m_sizeAnchorBR.cy, 100) + rdi.m_sizeOffsetBR.cy;
            RECT rcOld = ChildRectInClient(hChild);
            UINT nFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
            if (rcNew.left == rcOld.left && rcNew.top == rcOld.top)
                nFlags |= SWP_NOMOVE;
            if (rcNew.right - rcNew.left == rcOld.right - rcOld.left &&
                rcNew.bottom - rcNew.top == rcOld.bottom - rcOld.top)
                nFlags |= SWP_NOSIZE;
            if ((nFlags & (SWP_NOMOVE | SWP_NOSIZE)) == (SWP_NOMOVE | SWP_NOSIZE))
                continue;
            const int nWidth = rcNew.right - rcNew.left, nHeight = rcNew.bottom - rcNew.top;
            if (hDWP != NULL)
                hDWP = ::DeferWindowPos(hDWP, hChild, NULL, rcNew.left, rcNew.top, nWidth, nHeight, nFlags);
            else // no batch: each child moves at once
                ::SetWindowPos(hChild, NULL, rcNew.left, rcNew.top, nWidth, nHeight, nFlags);
        }
        if (hDWP != NULL)
            ::EndDeferWindowPos(hDWP);
        for (INT_PTR i = 0; i < arrDead.GetSize(); ++i)
            m_mapAnchors.RemoveKey(arrDead[i]);
        ArrangeActiveXControls(hWnd);
    }

    // Fills the tracking values that the flags mark as set.
    virtual bool GetMinMaxInfo(MINMAXINFO* pMMI)
    {
        if (pMMI == NULL)
            return false;
        if ((m_nWaFlags & waMinTrackSet) != 0)
            pMMI->ptMinTrackSize = CPoint(m_sizeMinTrack.cx, m_sizeMinTrack.cy);
        if ((m_nWaFlags & waMaxTrackSet) != 0)
            pMMI->ptMaxTrackSize = CPoint(m_sizeMaxTrack.cx, m_sizeMaxTrack.cy);
        if ((m_nWaFlags & waMaxPositionSet) != 0) {
            pMMI->ptMaxPosition = m_ptMaxPosition;
            pMMI->ptMaxSize = CPoint(m_sizeMaxSize.cx, m_sizeMaxSize.cy);
        }
        return true;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_GETMINMAXINFO:
            // Never passed on: the base would put its own sizes in.
            if ((m_nWaFlags & waLayoutInitialised) != 0)
                GetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
            return 0;
        case WM_SIZE: {
            LRESULT lResult = T::WindowProc(message, wParam, lParam);
            if (wParam == SIZE_MINIMIZED)
                return lResult;
            if ((m_nWaFlags & waLayoutInitialised) == 0) {
                RECT rcWnd;
                ::GetWindowRect(this->m_hWnd, &rcWnd);
                m_sizeMinTrack = CSize(rcWnd.right - rcWnd.left, rcWnd.bottom - rcWnd.top);
                m_nWaFlags |= waLayoutInitialised | waMinTrackSet;
                ArrangeLayout(-1, -1);
            } else if (wParam != SIZE_MAXSHOW && wParam != SIZE_MAXHIDE) {
                ArrangeLayout(LOWORD(lParam), HIWORD(lParam));
            }
            return lResult;
        }
        case WM_DESTROY: {
            HWND hWnd = this->m_hWnd;
            LRESULT lResult = T::WindowProc(message, wParam, lParam);
            if (::IsWindow(hWnd) && this->m_hWnd == hWnd)
                m_mapAnchors.RemoveAll();
            return lResult;
        }
        case WM_NCDESTROY:
            // Emptied first: the base's handling may delete this object.
            m_mapAnchors.RemoveAll();
            return T::WindowProc(message, wParam, lParam);
        default:
            return T::WindowProc(message, wParam, lParam);
        }
    }

private:
    RECT ChildRectInClient(HWND hChild) const
    {
        RECT rc;
        ::GetWindowRect(hChild, &rc);
        ::MapWindowPoints(NULL, this->m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    }

    // Hosted ActiveX controls among the anchored children learn their new
    // extent and rectangles.
    void ArrangeActiveXControls(HWND hWnd)
    {
        POSITION pos = m_mapAnchors.GetStartPosition();
        while (pos != NULL) {
            HWND hChild;
            RDI_t rdi;
            m_mapAnchors.GetNextAssoc(pos, hChild, rdi);
            CWnd* pChild = CWnd::FromHandlePermanent(hChild);
            if (pChild == NULL || pChild->m_pCtrlSite == NULL)
                continue;
            if (IUnknown* pControl = ExtWaControlOfSite(pChild)) {
                ExtWaUpdateActiveXControl(pControl, hChild, hWnd);
                pControl->Release();
            }
        }
    }
};
