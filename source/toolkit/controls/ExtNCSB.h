// Skinned scroll bars for a standard scrolling control (list box, edit,
// tree) without touching the control's own painting. The control keeps its
// Windows scroll bars and scroll logic; small container windows lie exactly
// over the areas where Windows draws those bars, each with a skinned
// CExtScrollBar, and a third one covers the corner square. The template
// keeps the skinned bars and the control's scroll state in step.
//
// The whole mechanism follows the paint-manager holder's non-client scroll
// bar display flag: without it every message goes straight to the base
// class and the control shows its ordinary scroll bars.
#pragma once
#include <afxwin.h>
#include <string.h>

#include "ExtMemoryDC.h"
#include "ExtNCSBScrollContainer.h"
#include "ExtPaintManager.h"
#include "ExtScrollBar.h"

// Keeps two sets of scroll bars in step for a window of base class T. WindowProc is the entry
// point: it wraps the base class's handling and calls RepositionNcScrollBars, which creates the
// containers when needed, lays them over the bar areas and then copies the window's scroll state
// into the skinned bars. Containers are reached through GetNcWindow, which checks the stored
// pointer and handle pair at each use. Teardown has a fixed order: set the destroying flag,
// destroy the containers, then clear the members, since the destroying step finds the windows
// through those members.
template <class T>
class CExtNCSB_Impl : public T {
public:
    // Handles of the four containers: horizontal bar (kind 2), vertical bar
    // (kind 3), corner (kind 1), outer container (kind 0).
    HWND m_hWndNcH = NULL;
    HWND m_hWndNcV = NULL;
    HWND m_hWndNcCorner = NULL;
    HWND m_hWndNcOuter = NULL;
    // The same four windows as objects; they delete themselves.
    CExtNCSB_ScrollContainer* m_pWndNcH = NULL;
    CExtNCSB_ScrollContainer* m_pWndNcV = NULL;
    CExtNCSB_ScrollContainer* m_pWndNcCorner = NULL;
    CExtNCSB_ScrollContainer* m_pWndNcOuter = NULL;
    // The window is being destroyed: the operations do nothing.
    bool m_bNcDestroying = false;
    // A paint or erase has arrived; before that other messages pass untouched.
    bool m_bNcPaintedOnce = false;
    // The last WM_MOUSEMOVE position let through.
    POINT m_ptNcLastMouse = {-32767, -32767};
    // Wrap the window in an outer container that parents the other three.
    bool m_bNcOuterContainer;
    // PreSubclassWindow leaves the containers to the first repositioning.
    bool m_bNcLazyCreate;
    // The window's class is "LISTBOX" or "COMBOLBOX".
    bool m_bNcListBox = false;
    // Re-entry guard of CreateNcScrollBars.
    bool m_bNcCreating = false;
    // After WM_HSCROLL / WM_VSCROLL, the skinned bar's track position is
    // copied into the window's own bar.
    bool m_bNcTreePosFromBarH = false;
    bool m_bNcTreePosFromBarV = false;
    // Border widths of the non-client area when the template computes and
    // paints it itself; any negative value leaves both to the base class.
    RECT m_rcNcInsets = {-1, -1, -1, -1};
    // Background of the non-client area the template paints; -1: the paint
    // manager's.
    COLORREF m_clrNcBackground = (COLORREF)-1;

    // Stores the two options only; no window exists yet. PreSubclassWindow reads the lazy flag,
    // and CreateNcScrollBars asks for the other through UseNcOuterContainer.
    explicit CExtNCSB_Impl(bool bNcLazyCreate = false, bool bNcOuterContainer = false)
        : m_bNcOuterContainer(bNcOuterContainer), m_bNcLazyCreate(bNcLazyCreate)
    {
    }
    // Virtual calls made here resolve to this class's own versions, not to overrides. After
    // PostNcDestroy has cleared the members, GetNcWindow finds nothing and the call has no effect.
    ~CExtNCSB_Impl() override { DestroyNcScrollBars(); }

    virtual bool IsNcDestroying() const { return m_bNcDestroying; }
    virtual bool UseNcOuterContainer() const { return m_bNcOuterContainer; }

    // The window the containers are created under: the parent of a child
    // window (unless that is the desktop), else the window itself.
    virtual CWnd* GetNcHostWnd()
    {
        // The result may be a temporary MFC object from FromHandle, so callers use it at once and
        // must not store it. For a window without a usable parent the window is its own host, and
        // the containers are then created under it.
        HWND hWnd = this->GetSafeHwnd();
        if (hWnd == NULL)
            return NULL;
        if ((::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) != 0) {
            HWND hWndParent = ::GetParent(hWnd);
            if (hWndParent != NULL && hWndParent != ::GetDesktopWindow())
                return CWnd::FromHandle(hWndParent);
        }
        return this;
    }

    virtual bool IsNcLeftScrollBar() const
    {
        // RepositionNcScrollBars and CalcNcClientRect both ask this, so the vertical band is
        // reserved and covered on the same side.
        HWND hWnd = this->GetSafeHwnd();
        return hWnd != NULL && (::GetWindowLongW(hWnd, GWL_EXSTYLE) & WS_EX_LEFTSCROLLBAR) != 0;
    }

    // The container of the kind, only while its window is alive and still
    // belongs to the stored object.
    virtual CExtNCSB_ScrollContainer* GetNcWindow(int nKind)
    {
        CExtNCSB_ScrollContainer* pWnd = NULL;
        HWND hWnd = NULL;
        switch (nKind) {
        case CExtNCSB_ScrollContainer::kindOuter:
            pWnd = m_pWndNcOuter, hWnd = m_hWndNcOuter;
            break;
        case CExtNCSB_ScrollContainer::kindCorner:
            pWnd = m_pWndNcCorner, hWnd = m_hWndNcCorner;
            break;
        case CExtNCSB_ScrollContainer::kindHorzBar:
            pWnd = m_pWndNcH, hWnd = m_hWndNcH;
            break;
        case CExtNCSB_ScrollContainer::kindVertBar:
            pWnd = m_pWndNcV, hWnd = m_hWndNcV;
            break;
        default:
            return NULL;
        }
        // IsWindow alone is not enough, because Windows can give the value of a destroyed handle
        // to a new window.
        if (pWnd == NULL || hWnd == NULL || !::IsWindow(hWnd))
            return NULL;
        // The permanent handle map tells which object owns the handle now. The stored pointer is
        // only compared, not dereferenced, so the test works even if that object has already
        // deleted itself.
        if (CWnd::FromHandlePermanent(hWnd) != pWnd)
            return NULL;
        return pWnd;
    }

    virtual CExtNCSB_ScrollContainer* CreateNcContainer(int nKind, CWnd* pWndHost)
    {
        if (IsNcDestroying() || this->GetSafeHwnd() == NULL || pWndHost == NULL || pWndHost->GetSafeHwnd() == NULL)
            return NULL;
        CExtNCSB_ScrollContainer* pWnd = new CExtNCSB_ScrollContainer(this->m_hWnd, nKind);
        // Until Create succeeds the object belongs to this method, which deletes it on failure.
        // Afterwards its life is tied to its window, and callers must destroy the window instead
        // of deleting the object.
        if (!pWnd->Create(pWndHost)) {
            delete pWnd;
            return NULL;
        }
        return pWnd;
    }

    virtual bool CreateNcScrollBars()
    {
        if (!g_PaintManagerHolder.IsNcScrollBarsOn() || IsNcDestroying() || this->GetSafeHwnd() == NULL)
            return false;
        // One pointer is enough to tell that the set exists, because the loop below keeps all
        // three or none. A nested call made while the second or third container is being created
        // also returns here with true, so its caller must cope with containers that are still
        // NULL.
        if (m_pWndNcH != NULL || m_pWndNcV != NULL || m_pWndNcCorner != NULL)
            return true;
        CWnd* pWndHost = GetNcHostWnd();
        // Stops a nested call that arrives before the first pointer is stored, which would
        // otherwise create a second set.
        if (pWndHost == NULL || m_bNcCreating)
            return false;
        m_bNcCreating = true;
        if (UseNcOuterContainer()) {
            // An outer container that already exists is reused. It takes over as the host for the
            // three containers created below.
            if (m_pWndNcOuter == NULL) {
                m_pWndNcOuter = CreateNcContainer(CExtNCSB_ScrollContainer::kindOuter, pWndHost);
                if (m_pWndNcOuter == NULL) {
                    m_bNcCreating = false;
                    return false;
                }
                m_hWndNcOuter = m_pWndNcOuter->m_hWnd;
            }
            pWndHost = m_pWndNcOuter;
        }
        const int arrKinds[3] = {CExtNCSB_ScrollContainer::kindHorzBar, CExtNCSB_ScrollContainer::kindVertBar,
                                 CExtNCSB_ScrollContainer::kindCorner};
        CExtNCSB_ScrollContainer** arrObjects[3] = {&m_pWndNcH, &m_pWndNcV, &m_pWndNcCorner};
        HWND* arrHandles[3] = {&m_hWndNcH, &m_hWndNcV, &m_hWndNcCorner};
        for (int i = 0; i < 3; ++i) {
            CExtNCSB_ScrollContainer* pWnd = CreateNcContainer(arrKinds[i], pWndHost);
            // A partial set is rolled back: if the corner fails, both bars are destroyed as well.
            // Destroying comes before clearing because it needs the members. With everything NULL
            // again, the next repositioning starts afresh.
            if (pWnd == NULL) {
                DestroyNcScrollBars();
                ClearNcMembers();
                m_bNcCreating = false;
                return false;
            }
            *arrObjects[i] = pWnd;
            *arrHandles[i] = pWnd->m_hWnd;
        }
        m_bNcCreating = false;
        return true;
    }

    // Destroys the container windows (they delete themselves); the callers
    // clear the members.
    virtual void DestroyNcScrollBars()
    {
        const int arrKinds[3] = {CExtNCSB_ScrollContainer::kindHorzBar, CExtNCSB_ScrollContainer::kindVertBar,
                                 CExtNCSB_ScrollContainer::kindCorner};
        for (int i = 0; i < 3; ++i) {
            // Goes through GetNcWindow, so containers that were not created or are already gone
            // are skipped and repeated calls do no harm.
            CExtNCSB_ScrollContainer* pWnd = GetNcWindow(arrKinds[i]);
            if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL)
                pWnd->DestroyWindow();
        }
        // The three inner containers go at once, but the outer one only gets a posted message,
        // which is handled after the current message has returned to the message loop.
        CExtNCSB_ScrollContainer* pWndOuter = GetNcWindow(CExtNCSB_ScrollContainer::kindOuter);
        if (pWndOuter != NULL)
            pWndOuter->PostMessage(WM_CLOSE);
    }

    virtual int GetNcBarThickness(bool bHorz) const
    {
        // RepositionNcScrollBars adds this to the client area and CalcNcClientRect takes it away
        // from the window area. An override therefore moves both together, provided the insets are
        // in use; otherwise the base class decides how wide the band is.
        return ::GetSystemMetrics(bHorz ? SM_CYHSCROLL : SM_CXVSCROLL);
    }

    // The window's own bar's scroll information; a cleared record when
    // destroying or without window.
    virtual void GetNcOwnScrollInfo(bool bHorz, SCROLLINFO& si)
    {
        ::memset(&si, 0, sizeof(si));
        // The size is set even when nothing is read, so two records left empty compare as equal in
        // the synchronizing methods.
        si.cbSize = sizeof(SCROLLINFO);
        HWND hWnd = this->GetSafeHwnd();
        if (IsNcDestroying() || hWnd == NULL)
            return;
        ReadScrollInfo(hWnd, bHorz ? SB_HORZ : SB_VERT, si);
    }

    virtual void SetNcOwnScrollInfo(bool bHorz, const SCROLLINFO& si)
    {
        HWND hWnd = this->GetSafeHwnd();
        if (IsNcDestroying() || hWnd == NULL)
            return;
        const int nBar = bHorz ? SB_HORZ : SB_VERT;
        SCROLLINFO siCopy = si;
        ::SetLastError(0);
        // SetScrollInfo returns the scroll position, so 0 is also a valid result. The last error,
        // cleared just before, tells a failure from position zero.
        if (::SetScrollInfo(hWnd, nBar, &siCopy, TRUE) == 0 && ::GetLastError() != 0) {
            // The fallback passes on only the parts named in the mask, and it has no way to carry
            // the page size.
            if ((si.fMask & SIF_RANGE) != 0)
                ::SetScrollRange(hWnd, nBar, si.nMin, si.nMax, TRUE);
            if ((si.fMask & SIF_POS) != 0)
                ::SetScrollPos(hWnd, nBar, si.nPos, TRUE);
        }
    }

    virtual void GetNcBarScrollInfo(CExtScrollBar* pBar, SCROLLINFO& si)
    {
        ::memset(&si, 0, sizeof(si));
        si.cbSize = sizeof(SCROLLINFO);
        if (IsNcDestroying() || this->GetSafeHwnd() == NULL || pBar == NULL || pBar->GetSafeHwnd() == NULL)
            return;
        // The skinned bar is a control of its own, so it is addressed with SB_CTL, unlike the
        // window's built-in bars.
        ReadScrollInfo(pBar->m_hWnd, SB_CTL, si);
    }

    virtual void SetNcOwnPosFromBar(bool bHorz, bool bTrackPos)
    {
        HWND hWnd = this->GetSafeHwnd();
        if (IsNcDestroying() || hWnd == NULL)
            return;
        // Only the position is transferred; range and page of the window's bar stay as they are.
        // bTrackPos selects the position that the bar reports.
        CExtScrollBar* pBar = GetNcBar(bHorz);
        if (pBar == NULL)
            return;
        ::SetScrollPos(hWnd, bHorz ? SB_HORZ : SB_VERT, pBar->GetPosition(bTrackPos), TRUE);
    }

    virtual void SyncNcWindowFromBar(bool bHorz)
    {
        HWND hWnd = this->GetSafeHwnd();
        if (IsNcDestroying() || hWnd == NULL)
            return;
        CExtNCSB_ScrollContainer* pWnd = GetNcWindow(bHorz ? CExtNCSB_ScrollContainer::kindHorzBar
                                                           : CExtNCSB_ScrollContainer::kindVertBar);
        if (pWnd == NULL)
            return;
        const bool bEnabled = ::IsWindowEnabled(hWnd) != FALSE;
        // Even in this direction the enabled state goes from the window to the container; only the
        // scroll numbers go from the bar to the window. For a disabled window nothing but the
        // container's state is updated.
        pWnd->EnableWindow(bEnabled);
        if (!bEnabled)
            return;
        CExtScrollBar* pBar = GetNcBar(bHorz);
        if (pBar == NULL)
            return;
        SCROLLINFO siOwn, siBar;
        GetNcOwnScrollInfo(bHorz, siOwn);
        GetNcBarScrollInfo(pBar, siBar);
        // Both records were zeroed before reading, so a byte comparison is meaningful. It covers
        // every field, so a different track position alone is enough to cause a write.
        if (::memcmp(&siOwn, &siBar, sizeof(SCROLLINFO)) != 0)
            SetNcOwnScrollInfo(bHorz, siBar);
    }

    virtual void SyncNcBarFromWindow(bool bHorz)
    {
        HWND hWnd = this->GetSafeHwnd();
        if (IsNcDestroying() || hWnd == NULL)
            return;
        CExtNCSB_ScrollContainer* pWnd = GetNcWindow(bHorz ? CExtNCSB_ScrollContainer::kindHorzBar
                                                           : CExtNCSB_ScrollContainer::kindVertBar);
        CExtScrollBar* pBar = GetNcBar(bHorz);
        if (pWnd == NULL || pBar == NULL)
            return;
        const bool bEnabled = ::IsWindowEnabled(hWnd) != FALSE;
        pWnd->EnableWindow(bEnabled);
        SCROLLINFO siOwn, siBar;
        ::memset(&siOwn, 0, sizeof(siOwn));
        ::memset(&siBar, 0, sizeof(siBar));
        siOwn.cbSize = siBar.cbSize = sizeof(SCROLLINFO);
        // For a disabled window both records stay empty and equal, so the bar keeps its last
        // numbers and is only disabled below.
        if (bEnabled) {
            GetNcOwnScrollInfo(bHorz, siOwn);
            GetNcBarScrollInfo(pBar, siBar);
        }
        if (::memcmp(&siOwn, &siBar, sizeof(SCROLLINFO)) != 0) {
            // The record still carries SIF_ALL from reading, so range, page and position are all
            // set. Redrawing is switched off here because the bar is invalidated and updated below
            // in any case.
            SCROLLINFO siSet = siOwn;
            ::SetScrollInfo(pBar->m_hWnd, SB_CTL, &siSet, FALSE);
        }
        // The bar is usable only if there is something to scroll. With range 0 to 99 and page 20,
        // 100 > 20 enables it; with page 100 the test 100 > 100 fails and disables it. A page of 0
        // counts as unknown, so any range with nMin below nMax is enough.
        const bool bBarEnabled = bEnabled && siOwn.nMin < siOwn.nMax &&
                                 (siOwn.nPage == 0 || (UINT)(siOwn.nMax - siOwn.nMin + 1) > siOwn.nPage);
        pBar->EnableWindow(bBarEnabled);
        pBar->Invalidate(TRUE);
        pBar->UpdateWindow();
    }

    virtual void SyncNcScrollBars()
    {
        if (IsNcDestroying() || this->GetSafeHwnd() == NULL)
            return;
        SyncNcBarFromWindow(true);
        SyncNcBarFromWindow(false);
        // The corner has no scroll state, so repainting it is all that is needed.
        CExtNCSB_ScrollContainer* pCorner = GetNcWindow(CExtNCSB_ScrollContainer::kindCorner);
        if (pCorner != NULL) {
            pCorner->Invalidate(TRUE);
            pCorner->UpdateWindow();
        }
    }

    // Moves, shows or hides the containers over the window's scroll-bar
    // areas; true when any of them changed.
    virtual bool RepositionNcScrollBars(bool bSync)
    {
        HWND hWnd = this->GetSafeHwnd();
        if (IsNcDestroying() || hWnd == NULL)
            return false;
        // The host lookup is virtual, so an override can return NULL; existing containers are then
        // removed rather than left over the window.
        if (GetNcHostWnd() == NULL) {
            DestroyNcScrollBars();
            ClearNcMembers();
            return false;
        }
        // Under lazy creation this is where the containers first come into being. It also ends the
        // call when the display flag is off.
        if (!CreateNcScrollBars())
            return false;
        // The bars lie outside the client area, so their rectangles are built outwards from its
        // edges.
        CRect rc;
        ::GetClientRect(hWnd, &rc);
        const DWORD dwStyle = (DWORD)::GetWindowLongW(hWnd, GWL_STYLE);
        const bool bVisible = (dwStyle & WS_VISIBLE) != 0;
        const bool bLeft = IsNcLeftScrollBar();

        bool bShowH = false, bShowV = false;
        int hb = rc.bottom, vl = rc.left, vr = rc.right;
        // Windows sets and clears this style as the bar appears and disappears, so it tells
        // whether the band exists now.
        if ((dwStyle & WS_HSCROLL) != 0) {
            bShowH = bVisible;
            hb = rc.bottom + GetNcBarThickness(true);
        }
        if ((dwStyle & WS_VSCROLL) != 0) {
            bShowV = bVisible;
            if (bLeft)
                vl = rc.left - GetNcBarThickness(false);
            else
                vr = rc.right + GetNcBarThickness(false);
        }
        const bool bShowCorner = bShowH && bShowV;

        // Take a client area of 200 by 100 and bars 17 thick. The horizontal bar gets
        // (0,100)-(200,117), the vertical one (200,0)-(217,100) and the corner
        // (200,100)-(217,117). With a left bar the last two run from x = -17 to 0. A missing bar
        // leaves its rectangle with no height or width.
        CRect arrRects[3] = {
            CRect(rc.left, rc.bottom, rc.right, hb),
            CRect(bLeft ? vl : rc.right, rc.top, bLeft ? rc.left : vr, rc.bottom),
            CRect(bLeft ? vl : rc.right, rc.bottom, bLeft ? rc.left : vr, hb),
        };
        const bool arrShow[3] = {bShowH, bShowV, bShowCorner};
        for (int i = 0; i < 3; ++i)
            ::MapWindowPoints(hWnd, NULL, (POINT*)&arrRects[i], 2);

        // A window without a usable parent gets topmost containers placed in screen coordinates,
        // and SWP_NOACTIVATE keeps them from taking the activation. For a child window they go to
        // the top of their siblings and need coordinates of the parent.
        HWND hWndInsertAfter = HWND_TOPMOST;
        UINT nFlags = SWP_NOCOPYBITS | SWP_NOOWNERZORDER | SWP_NOACTIVATE;
        HWND hWndContainersParent = NULL;
        if ((dwStyle & WS_CHILD) != 0 && ::GetParent(hWnd) != NULL && ::GetParent(hWnd) != ::GetDesktopWindow()) {
            hWndInsertAfter = HWND_TOP;
            nFlags = SWP_NOCOPYBITS | SWP_NOOWNERZORDER;
            CWnd* pWndHost = GetNcHostWnd();
            hWndContainersParent = pWndHost != NULL ? pWndHost->m_hWnd : NULL;
        }

        const int arrKinds[3] = {CExtNCSB_ScrollContainer::kindHorzBar, CExtNCSB_ScrollContainer::kindVertBar,
                                 CExtNCSB_ScrollContainer::kindCorner};
        bool bChanged = false;
        for (int i = 0; i < 3; ++i) {
            CExtNCSB_ScrollContainer* pWnd = GetNcWindow(arrKinds[i]);
            if (pWnd == NULL)
                continue;
            CRect rcNow;
            ::GetWindowRect(pWnd->m_hWnd, &rcNow);
            // Reads the container's own style bit. IsWindowVisible would also be false under a
            // hidden parent, and the container would then seem changed on each call.
            const bool bNowVisible = (::GetWindowLongW(pWnd->m_hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
            // Compared in screen coordinates, as GetWindowRect returns them. Skipping unchanged
            // containers avoids needless moves and keeps the return value false, on which
            // WindowProc relies to avoid invalidating the window for each key or click.
            if (bNowVisible == arrShow[i] && rcNow == arrRects[i])
                continue;
            CRect rcPlace = arrRects[i];
            if (hWndContainersParent != NULL)
                ::MapWindowPoints(NULL, hWndContainersParent, (POINT*)&rcPlace, 2);
            ::SetWindowPos(pWnd->m_hWnd, hWndInsertAfter, rcPlace.left, rcPlace.top, rcPlace.Width(),
                           rcPlace.Height(), nFlags | (arrShow[i] ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
            bChanged = true;
        }
        // Runs even if nothing moved, because the scroll numbers can change while the geometry
        // stays the same.
        if (bSync)
            SyncNcScrollBars();
        return bChanged;
    }

    virtual bool IsNcScrollStateMessage(UINT message, bool bUnused = false) const
    {
        (void)bUnused;
        // Keyboard and mouse input can scroll a control without a scroll message. WM_MOUSEWHEEL,
        // 0x20A, lies just above the second range and has its own case in WindowProc, as does
        // WM_MOUSEMOVE inside it.
        return (message >= WM_KEYFIRST && message <= 0x108) || (message >= WM_MOUSEFIRST && message <= 0x209);
    }

protected:
    void PreSubclassWindow() override
    {
        // The object can be attached to another window after an earlier one was destroyed, which
        // left this flag set.
        m_bNcDestroying = false;
        T::PreSubclassWindow();
        HWND hWnd = this->m_hWnd;
        WCHAR szClass[513] = {0};
        ::GetClassNameW(hWnd, szClass, 512);
        // Only ever set here, so a value given beforehand by a derived class survives for windows
        // of another class name.
        if (!m_bNcListBox)
            m_bNcListBox = ::lstrcmpiW(szClass, L"LISTBOX") == 0 || ::lstrcmpiW(szClass, L"COMBOLBOX") == 0;
        if (g_PaintManagerHolder.IsWinVistaOrLater() && ::lstrcmpiW(szClass, L"SysTreeView32") == 0)
            m_bNcTreePosFromBarH = m_bNcTreePosFromBarV = true;
        // Sibling clipping keeps the control from drawing over containers that share its parent;
        // child clipping does the same for containers created under the window itself.
        const DWORD dwClip = WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
        const DWORD dwStyle = (DWORD)::GetWindowLongW(hWnd, GWL_STYLE);
        if ((dwStyle & dwClip) != dwClip)
            ::SetWindowLongW(hWnd, GWL_STYLE, (LONG)(dwStyle | dwClip));
        if (!m_bNcLazyCreate)
            RepositionNcScrollBars(true);
    }

    void PostNcDestroy() override
    {
        m_bNcDestroying = true;
        m_bNcPaintedOnce = true;
        // Restores the impossible position, so that the first mouse move in a later window is not
        // taken for a repeat.
        m_ptNcLastMouse.x = m_ptNcLastMouse.y = -32767;
        ClearNcMembers();
        // Comes last because a base class may delete the object here; no member may be touched
        // afterwards.
        T::PostNcDestroy();
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (!g_PaintManagerHolder.IsNcScrollBarsOn())
            return T::WindowProc(message, wParam, lParam);
        if (message == WM_DESTROY) {
            // Also before the first paint: the containers made at
            // subclassing must not outlive the window.
            m_bNcDestroying = true;
            // The flag set above keeps messages sent during this destruction from creating the
            // containers again.
            DestroyNcScrollBars();
            ClearNcMembers();
            return T::WindowProc(message, wParam, lParam);
        }
        if (!m_bNcPaintedOnce && message != WM_PAINT && message != WM_ERASEBKGND && message != WM_NCPAINT)
            return T::WindowProc(message, wParam, lParam);
        switch (message) {
        case WM_PAINT: {
            m_bNcPaintedOnce = true;
            const LRESULT lResult = T::WindowProc(message, wParam, lParam);
            // Follows the base class's painting, so the skinned bars take the scroll state that
            // the control has after drawing itself.
            SyncNcScrollBars();
            return lResult;
        }
        case WM_ERASEBKGND:
            m_bNcPaintedOnce = true;
            return T::WindowProc(message, wParam, lParam);
        case WM_SIZE:
        case WM_ENABLE:
        case WM_SHOWWINDOW:
        case WM_WINDOWPOSCHANGED:
            RepositionNcScrollBars(true);
            return T::WindowProc(message, wParam, lParam);
        case WM_NCCALCSIZE:
            if (HasNegativeInset())
                return T::WindowProc(message, wParam, lParam);
            // lParam points to a RECT or to an NCCALCSIZE_PARAMS, depending on wParam. The latter
            // begins with the proposed window rectangle, so the cast fits both.
            CalcNcClientRect((RECT*)lParam);
            return 0;
        case WM_NCPAINT:
            m_bNcPaintedOnce = true;
            if (HasNegativeInset()) {
                RepositionNcScrollBars(true);
                return T::WindowProc(message, wParam, lParam);
            }
            // With own insets the base class does not see this message, so Windows draws neither
            // its border nor its scroll bars here.
            PaintNcArea();
            RepositionNcScrollBars(true);
            return 0;
        case WM_MOUSEMOVE: {
            // The casts to short keep negative coordinates, which occur while the mouse is
            // captured: a low word of 0xFFFB becomes -5, not 65531.
            const POINT pt = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
            // Windows also sends this message when the cursor has not moved, for instance after
            // windows change beneath it. Such repeats are dropped, even if the button or key state
            // in wParam differs.
            if (pt.x == m_ptNcLastMouse.x && pt.y == m_ptNcLastMouse.y)
                return 0;
            m_ptNcLastMouse = pt;
            return T::WindowProc(message, wParam, lParam);
        }
        case WM_HSCROLL:
        case WM_VSCROLL: {
            const LRESULT lResult = T::WindowProc(message, wParam, lParam);
            const bool bHorz = message == WM_HSCROLL;
            // The base class scrolls first, so the new position is what gets copied to the skinned
            // bars.
            SyncNcScrollBars();
            if (bHorz ? m_bNcTreePosFromBarH : m_bNcTreePosFromBarV)
                SetNcOwnPosFromBar(bHorz, true);
            return lResult;
        }
        case WM_MOUSEWHEEL: {
            const LRESULT lResult = T::WindowProc(message, wParam, lParam);
            // The handle is tested again because the base class's handler may have destroyed the
            // window. The forced update sends WM_PAINT, and that case also synchronizes the
            // skinned bars.
            if (m_bNcListBox && this->GetSafeHwnd() != NULL) {
                this->Invalidate(TRUE);
                this->UpdateWindow();
            }
            return lResult;
        }
        default:
            break;
        }
        // This happens before the base class acts on the input, so it picks up the state left by
        // earlier messages; what the input itself scrolls is picked up by a later message, such as
        // the next paint.
        if (IsNcScrollStateMessage(message) && RepositionNcScrollBars(true) && this->GetSafeHwnd() != NULL)
            this->Invalidate(TRUE);
        return T::WindowProc(message, wParam, lParam);
    }

private:
    void ClearNcMembers()
    {
        // Only forgets the containers. Call it after DestroyNcScrollBars, or windows that are
        // still alive can no longer be found.
        m_hWndNcH = m_hWndNcV = m_hWndNcCorner = m_hWndNcOuter = NULL;
        m_pWndNcH = m_pWndNcV = m_pWndNcCorner = m_pWndNcOuter = NULL;
    }

    bool HasNegativeInset() const
    {
        return m_rcNcInsets.left < 0 || m_rcNcInsets.top < 0 || m_rcNcInsets.right < 0 || m_rcNcInsets.bottom < 0;
    }

    CExtScrollBar* GetNcBar(bool bHorz)
    {
        CExtNCSB_ScrollContainer* pWnd = GetNcWindow(bHorz ? CExtNCSB_ScrollContainer::kindHorzBar
                                                           : CExtNCSB_ScrollContainer::kindVertBar);
        if (pWnd == NULL)
            return NULL;
        // The bar is fetched anew each time and not stored, so callers only need to test for NULL
        // and must not keep the pointer.
        CExtScrollBar* pBar = pWnd->GetScrollBar();
        return (pBar != NULL && pBar->GetSafeHwnd() != NULL) ? pBar : NULL;
    }

    // GetScrollInfo with everything, else the 16-bit range and position.
    static void ReadScrollInfo(HWND hWnd, int nBar, SCROLLINFO& si)
    {
        // The mask is input for the call and stays in the record, which lets the record be passed
        // to SetScrollInfo afterwards.
        si.fMask = SIF_ALL;
        if (::GetScrollInfo(hWnd, nBar, &si))
            return;
        // This path leaves nPage at the 0 the callers cleared it to, which SyncNcBarFromWindow
        // treats as no page size.
        int nMin = 0, nMax = 0;
        ::GetScrollRange(hWnd, nBar, &nMin, &nMax);
        si.nMin = nMin;
        si.nMax = nMax;
        si.nPos = si.nTrackPos = ::GetScrollPos(hWnd, nBar);
    }

    // The client rectangle of WM_NCCALCSIZE: the window less the insets
    // and the bands of the scroll styles.
    void CalcNcClientRect(RECT* pRect)
    {
        if (pRect == NULL)
            return;
        RECT rc = *pRect;
        rc.left += m_rcNcInsets.left;
        rc.top += m_rcNcInsets.top;
        rc.right -= m_rcNcInsets.right;
        rc.bottom -= m_rcNcInsets.bottom;
        // For a window at (0,0)-(300,200) with insets of 1 and both bars 17 thick, the client area
        // becomes (1,1)-(282,182). With the vertical bar on the left it is (18,1)-(299,182).
        const DWORD dwStyle = (DWORD)::GetWindowLongW(this->m_hWnd, GWL_STYLE);
        if ((dwStyle & WS_HSCROLL) != 0)
            rc.bottom -= GetNcBarThickness(true);
        if ((dwStyle & WS_VSCROLL) != 0) {
            if (IsNcLeftScrollBar())
                rc.left += GetNcBarThickness(false);
            else
                rc.right -= GetNcBarThickness(false);
        }
        *pRect = rc;
    }

    // Paints the non-client area through one off-screen image: the paint
    // manager's background of the whole window area, or the own colour.
    void PaintNcArea()
    {
        HWND hWnd = this->m_hWnd;
        CRect rcWindow, rcClient;
        ::GetWindowRect(hWnd, &rcWindow);
        ::GetClientRect(hWnd, &rcClient);
        ::MapWindowPoints(hWnd, NULL, (POINT*)&rcClient, 2);
        // Both rectangles are in screen coordinates here; if they are equal there is no non-client
        // area to paint.
        if (rcWindow == rcClient)
            return;
        // A window DC has its origin at the window's top left corner. The client rectangle must be
        // shifted first, because the next line sets the window's own origin to zero.
        rcClient.OffsetRect(-rcWindow.left, -rcWindow.top);
        rcWindow.OffsetRect(-rcWindow.left, -rcWindow.top);
        HDC hDC = ::GetWindowDC(hWnd);
        if (hDC == NULL)
            return;
        ::ExcludeClipRect(hDC, rcClient.left, rcClient.top, rcClient.right, rcClient.bottom);
        {
            CDC dcWindow;
            dcWindow.Attach(hDC);
            {
                // A memory DC pre-filled with the target's background.
                CExtMemoryDC dc(&dcWindow, &rcWindow, 0x3);
                // If no memory DC could be made, painting goes straight to the window DC.
                CDC& dcTarget = dc.GetSafeHdc() != NULL ? (CDC&)dc : (CDC&)dcWindow;
                CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
                if (m_clrNcBackground == (COLORREF)-1) {
                    // The whole window area: the memory DC is in window
                    // coordinates, so the client-area flag stays clear.
                    if (pPM == NULL || !pPM->PaintWindowBackground(false, dcTarget, this))
                        dcTarget.FillSolidRect(&rcWindow, pPM != NULL ? pPM->GetColor(COLOR_3DDKSHADOW, this)
                                                                      : ::GetSysColor(COLOR_3DDKSHADOW));
                } else {
                    dcTarget.FillSolidRect(&rcWindow, m_clrNcBackground);
                }
            }
            // The inner scope has ended, so the memory DC is gone while its target was still
            // attached. Detaching keeps the CDC destructor from deleting a handle that came from
            // GetWindowDC and must go back through ReleaseDC.
            dcWindow.Detach();
        }
        ::ReleaseDC(hWnd, hDC);
    }
};

// The template as the toolkit's windows use it: the two creation options
// are passed through.
template <class T>
class CExtNCSB : public CExtNCSB_Impl<T> {
public:
    // With the defaults the containers are made as soon as the window is subclassed, directly
    // under the host window.
    explicit CExtNCSB(bool bNcLazyCreate = false, bool bNcOuterContainer = false)
        : CExtNCSB_Impl<T>(bNcLazyCreate, bNcOuterContainer)
    {
    }
};
