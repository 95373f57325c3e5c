// The resizable dialog's window level: themed background and control
// colours, the size gripper in the bottom-right corner, the toolkit-drawn
// system menu and saving and restoring the window placement in the
// application profile. The second parameter is the id of the timer that
// watches the system menu.
#pragma once
#include <afxwin.h>
#include <utility>

#include "ExtPopupMenuWnd.h"
#include "ExtSubclassChildControls.h"
#include "ExtWSGripper.h"
#include "ExtWSParts.h"
#include "ExtWindowPlacementProfile.h"

// WindowProc drives this class: initialisation creates the gripper, position changes move it,
// destruction saves the placement, and mouse messages on the caption or its icon open the menu.
// Each of these hands the message to T at a chosen point, before or after its own work, and that
// order matters. T may be a dialog, a property page or sheet, or another window class, and some
// messages are treated differently for these.
template <class T, UINT nTimerId>
class CExtWS : public T {
public:
    enum : UINT {
        wsAlive = 1,             // cleared after the window's last message
        wsSaveOnDestroy = 2,     // save the placement when the window is destroyed
        wsSystemMenuOpen = 4,    // the toolkit system menu is open (timer running)
        wsGripperShown = 8,      // the gripper is shown
        wsSubclassControls = 16, // turn plain controls into toolkit controls at initialisation
    };

    CExtWS() : m_nWsFlags(0), m_bGripperRTL(false) {}
    template <class... Args>
    explicit CExtWS(Args&&... args)
        : T(std::forward<Args>(args)...), m_nWsFlags(0), m_bGripperRTL(false)
    {
    }

    CString m_strPlacementSection;
    CString m_strPlacementEntry;
    // Five bits hold exactly the flags above (1 + 2 + 4 + 8 + 16 = 31). Another flag needs a wider
    // field, or its bit is lost on assignment.
    UINT m_nWsFlags : 5;
    // -1: the paint manager's background.
    COLORREF m_clrBackground = COLORREF(-1);
    // The layout direction the gripper was last created for. OnWindowPosChanged compares it with
    // the window's current style to notice a change.
    UINT m_bGripperRTL : 1;
    CExtWSGripper m_wndGripper;

    virtual COLORREF GetBkColor() const { return m_clrBackground; }

    virtual void ShowSizeGripper(bool bShow = true)
    {
        // The flag is kept even while no gripper window exists, but CreateSizeGripper later sets
        // it anew from its own result.
        if (((m_nWsFlags & wsGripperShown) != 0) == bShow)
            return;
        if (bShow)
            m_nWsFlags |= wsGripperShown;
        else
            m_nWsFlags &= ~wsGripperShown;
        const HWND hWndGripper = m_wndGripper.GetSafeHwnd();
        if (hWndGripper == NULL || !::IsWindow(hWndGripper))
            return;
        ::ShowWindow(hWndGripper, bShow ? SW_SHOW : SW_HIDE);
        if (!bShow) {
            // The area the gripper leaves belongs to this window, so it is converted from screen
            // to client coordinates and marked for erasing and repainting.
            RECT rc;
            ::GetWindowRect(hWndGripper, &rc);
            ::MapWindowPoints(NULL, this->m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
            ::InvalidateRect(this->m_hWnd, &rc, TRUE);
        }
    }
    virtual bool SaveWindowPlacement()
    {
        return SavePlacementToProfile(this->m_hWnd, m_strPlacementSection, m_strPlacementEntry);
    }
    virtual bool LoadWindowPlacement(bool bHidden = false)
    {
        return LoadPlacementFromProfile(this->m_hWnd, m_strPlacementSection, m_strPlacementEntry, bHidden);
    }
    virtual bool EnableSaveRestore(LPCTSTR lpszSection, LPCTSTR lpszEntry, bool bHidden = false)
    {
        m_strPlacementSection = lpszSection != NULL ? lpszSection : L"";
        m_strPlacementEntry = lpszEntry != NULL ? lpszEntry : L"";
        // Saving is switched on before the load is tried, so it stays on when the load fails. The
        // return value speaks only for the load.
        m_nWsFlags |= wsSaveOnDestroy;
        return LoadWindowPlacement(bHidden);
    }
    // Section and entry are kept, so SaveWindowPlacement can still be called directly.
    virtual void DisableSaveRestore() { m_nWsFlags &= ~wsSaveOnDestroy; }
    // bKeyboard: opened by Alt+Space (the mouse-driven calls pass false).
    virtual bool ShowSystemMenu(const POINT* pt = NULL, bool bKeyboard = false)
    {
        // A window without WS_POPUP gets no toolkit menu, and menus already being tracked are left
        // alone.
        if ((this->GetStyle() & WS_POPUP) == 0)
            return false;
        // A menu that is still open is closed first and its flag cleared, so a failed attempt
        // below leaves the flag off. A timer still running from the earlier menu stops itself at
        // its next tick without tracking.
        CExtPopupMenuWnd::CloseTrackedMenus();
        m_nWsFlags &= ~wsSystemMenuOpen;
        if (!ExtWsTrackSystemMenu(this, pt, bKeyboard))
            return false;
        m_nWsFlags |= wsSystemMenuOpen;
        // Polls every 20 ms for the end of menu tracking. Setting the same id again replaces the
        // running timer, so there is never more than one.
        this->SetTimer(nTimerId, 20, NULL);
        return true;
    }
    virtual bool CreateSizeGripper()
    {
        // The results arrive in plain locals, because neither a bit-field nor a single flag bit
        // can be bound to a reference.
        bool bRTL = false, bShown = false;
        const bool bCreated = ExtWsCreateSizeGripper(m_wndGripper, this->m_hWnd, bRTL, bShown);
        m_bGripperRTL = bRTL;
        if (bShown)
            m_nWsFlags |= wsGripperShown;
        else
            m_nWsFlags &= ~wsGripperShown;
        return bCreated;
    }

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        // Bit 29 of lParam is the context code, set while Alt is held down, so a plain space typed
        // into a control passes through.
        if ((pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN || pMsg->message == WM_SYSKEYUP) &&
            pMsg->wParam == VK_SPACE && (pMsg->lParam & (1 << 29)) != 0 && this->m_hWnd != NULL &&
            ::IsWindow(this->m_hWnd)) {
            const DWORD dwStyle = this->GetStyle();
            const bool bPopup = (dwStyle & WS_POPUP) != 0;
            if (pMsg->message != WM_SYSKEYUP && bPopup && (dwStyle & WS_SYSMENU) != 0) {
                const HWND hWndActive = ::GetActiveWindow();
                // The menu opens when this window is active or the active one is not a popup. With
                // another popup active, Alt+Space does not open this window's menu.
                if (hWndActive == this->m_hWnd || (::GetWindowLongW(hWndActive, GWL_STYLE) & WS_POPUP) == 0)
                    ShowSystemMenu(NULL, true);
            }
            // A popup window swallows the key, its release included, even if no menu opened.
            // Otherwise the default processing would bring up the standard system menu.
            if (bPopup)
                return TRUE;
        }
        return T::PreTranslateMessage(pMsg);
    }

protected:
    void PostNcDestroy() override
    {
        // Cleared before the base call, since the base's PostNcDestroy may delete this object. No
        // member may be touched after it.
        m_nWsFlags &= ~wsAlive;
        T::PostNcDestroy();
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_CREATE:
            // A dialog's template controls do not exist yet at WM_CREATE, so dialogs, pages and
            // sheets are initialised at WM_INITDIALOG instead.
            if (this->IsKindOf(RUNTIME_CLASS(CDialog)) || this->IsKindOf(RUNTIME_CLASS(CPropertyPage)) ||
                this->IsKindOf(RUNTIME_CLASS(CPropertySheet)))
                return T::WindowProc(message, wParam, lParam);
            return OnInitialise(message, wParam, lParam);
        case WM_INITDIALOG:
            return OnInitialise(message, wParam, lParam);
        case WM_WINDOWPOSCHANGED: {
            LRESULT lResult = T::WindowProc(message, wParam, lParam);
            OnWindowPosChanged(reinterpret_cast<const WINDOWPOS*>(lParam));
            return lResult;
        }
        case WM_PRINT:
        case WM_PRINTCLIENT: {
            LRESULT lResult = T::WindowProc(message, wParam, lParam);
            ExtWsPrintBackground(this, message, reinterpret_cast<HDC>(wParam), (DWORD)lParam, m_clrBackground);
            return lResult;
        }
        case WM_PAINT:
            return OnPaintMessage(wParam, lParam);
        case WM_ERASEBKGND: {
            // A handler found in the message map takes precedence and its answer is final. Without
            // one, ExtWsPrepareErase may answer, and only if it declines does the base erase.
            if (const AFX_MSGMAP_ENTRY* pEntry = AfxFindOwnMessageEntry(this->GetMessageMap(), WM_ERASEBKGND, 0, 0))
                return AfxInvokeOnEraseBkgnd(this, pEntry, CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
            LRESULT lResult = 0;
            if (ExtWsPrepareErase(this, reinterpret_cast<HDC>(wParam), &lResult))
                return lResult;
            return T::WindowProc(message, wParam, lParam);
        }
        case WM_TIMER:
            if (wParam != nTimerId)
                return T::WindowProc(message, wParam, lParam);
            // While a menu is tracked the tick does nothing. The first tick after tracking ends
            // clears the flag and stops the timer.
            if (!CExtPopupMenuWnd::IsTrackingActive()) {
                m_nWsFlags &= ~wsSystemMenuOpen;
                this->KillTimer(nTimerId);
            }
            return 0;
        case WM_DESTROY:
            // Done before the base handles the message, while the window and its handle still
            // exist to be read.
            if ((m_nWsFlags & wsSaveOnDestroy) != 0)
                SaveWindowPlacement();
            return T::WindowProc(message, wParam, lParam);
        case WM_NCLBUTTONDOWN:
            if (wParam == HTSYSMENU) {
                ShowSystemMenu(NULL, false);
                return 0;
            }
            return T::WindowProc(message, wParam, lParam);
        case WM_NCRBUTTONUP:
        case WM_NCRBUTTONDOWN:
            if (wParam == HTCAPTION) {
                // Screen coordinates are signed: on a monitor left of the primary one, the low
                // word 0xFFF6 means -10, and without the cast it would read as 65526.
                const POINT pt = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
                ShowSystemMenu(&pt, false);
                return 0;
            }
            if (wParam == HTSYSMENU) {
                // On the icon the right button opens the menu on release; the press is only
                // swallowed.
                if (message == WM_NCRBUTTONUP)
                    ShowSystemMenu(NULL, false);
                return 0;
            }
            return T::WindowProc(message, wParam, lParam);
        case WM_NCLBUTTONDBLCLK:
            // The first click of the pair has already opened the menu through WM_NCLBUTTONDOWN, so
            // it is closed before the base acts on the double-click.
            if (wParam == HTSYSMENU)
                CExtPopupMenuWnd::CloseTrackedMenus();
            return T::WindowProc(message, wParam, lParam);
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSTATIC: {
            const LRESULT lDefault = T::WindowProc(message, wParam, lParam);
            return ExtWsCtlColor(this, message, wParam, lParam, lDefault);
        }
        default:
            return T::WindowProc(message, wParam, lParam);
        }
    }

private:
    // WM_INITDIALOG of a dialog, WM_CREATE of another window.
    LRESULT OnInitialise(UINT message, WPARAM wParam, LPARAM lParam)
    {
        // The base goes first, so that its own initialisation is complete. SubclassChildControls
        // skips windows that already have a permanent framework object, so controls attached there
        // keep their classes.
        LRESULT lResult = T::WindowProc(message, wParam, lParam);
        CreateSizeGripper();
        if ((m_nWsFlags & wsSubclassControls) != 0 && this->m_hWnd != NULL && ::IsWindow(this->m_hWnd))
            SubclassChildControls(this->m_hWnd);
        return lResult;
    }

    void OnWindowPosChanged(const WINDOWPOS* pWndPos)
    {
        const HWND hWnd = this->m_hWnd;
        if (hWnd == NULL || !::IsWindow(hWnd))
            return;
        const HWND hWndGripper = m_wndGripper.GetSafeHwnd();
        if (hWndGripper != NULL && ::IsWindow(hWndGripper)) {
            // A switch between left-to-right and mirrored layout moves the gripper to the other
            // corner, so it is created again before being placed.
            const bool bRTL = (::GetWindowLongW(hWnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
            if (bRTL != (m_bGripperRTL != 0))
                CreateSizeGripper();
            ExtWsPlaceSizeGripper(m_wndGripper, hWnd);
        }
        // SWP_NOSIZE marks a change that kept the size, such as a plain move, which needs no
        // redraw.
        if (pWndPos != NULL && (pWndPos->flags & SWP_NOSIZE) == 0)
            ExtWsRedrawAfterSizing(hWnd);
    }

    LRESULT OnPaintMessage(WPARAM wParam, LPARAM lParam)
    {
        const AFX_MSGMAP_ENTRY* pEntry = AfxFindOwnMessageEntry(this->GetMessageMap(), WM_PAINT, 0, 0);
        // The handler paints alone only for a window that is neither a CDialog nor of a class with
        // '#' in its name. A property sheet is no CDialog, but its window class is the system's
        // dialog class "#32770", so it takes the path below: background first, then the handler if
        // there is one.
        if (pEntry != NULL && !this->IsKindOf(RUNTIME_CLASS(CDialog)) && !IsClassNameWithHash()) {
            AfxInvokeOnPaint(this, pEntry);
            return 0;
        }
        ExtWsPaintOnPaintDC(this, m_clrBackground);
        if (pEntry != NULL)
            AfxInvokeOnPaint(this, pEntry);
        (void)wParam;
        (void)lParam;
        return 0;
    }

    bool IsClassNameWithHash() const
    {
        // Starts out empty, so a failed GetClassNameW gives false.
        wchar_t szClass[256] = L"";
        ::GetClassNameW(this->m_hWnd, szClass, 255);
        return ::wcschr(szClass, L'#') != NULL;
    }
};
