// Showing a menu window: the prepare messages, the system-command items,
// the origin from the alignment, placing the window against the monitor,
// creating it and showing it without activation.
#include <algorithm>
#include "AfxFrameWnd.h"
#include "AfxMDI.h"
#include "AfxWndClass.h"
#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtDWM.h"
#include "ExtMonitorArea.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtPopupMenuCustomize.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuWnd.h"
#include "ExtToolControlBar.h"

namespace {

// Matches the signature of g_pfnGetMonitorBounds, so it serves as the default until another
// function is assigned there.
void DefaultMonitorBounds(const RECT& rcNear, RECT& rcMonitor, RECT& rcWorkArea)
{
    const MonitorArea area = MonitorArea::GetForRect(rcNear);
    rcMonitor = area.m_rcMonitor;
    rcWorkArea = area.m_rcWorkArea;
}

// Needs both the setting and the resolved function pointer; with either one missing, menus take
// the non-layered path and paint without alpha.
bool LayeredWindowsAvailable()
{
    return g_PaintManagerHolder.m_bLayeredWindows && g_PaintManagerHolder.m_pfnSetLayeredWindowAttributes != NULL;
}

void SetAlpha(HWND hWnd, BYTE nAlpha)
{
    // The function is called through a pointer that may be NULL, in which case the window's alpha
    // is left as it is.
    if (g_PaintManagerHolder.m_pfnSetLayeredWindowAttributes != NULL)
        g_PaintManagerHolder.m_pfnSetLayeredWindowAttributes(hWnd, 0, nAlpha, LWA_ALPHA);
}

CString Trimmed(const CString& s)
{
    CString t = s;
    t.Trim();
    return t;
}

} // namespace

CExtPopupMenuWnd::GetMonitorBoundsFunction CExtPopupMenuWnd::g_pfnGetMonitorBounds = &DefaultMonitorBounds;

// Finds the frame in two tries: first from the window itself, then from its owner, since a popup
// window may have no MFC frame above it. If neither leads to a frame, nothing is sent.
void CExtPopupMenuWnd::SetStatusPromptIdle(HWND hWnd)
{
    if (hWnd == NULL || !::IsWindow(hWnd))
        return;
    // FromHandlePermanent yields NULL for a window with no lasting MFC object instead of making a
    // temporary wrapper, so the frame test below works on real classes only.
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    CFrameWnd* pFrame = NULL;
    if (pWnd != NULL)
        pFrame = pWnd->IsFrameWnd() ? static_cast<CFrameWnd*>(pWnd) : pWnd->GetTopLevelFrame();
    if (pFrame == NULL) {
        HWND hOwner = ::GetWindow(hWnd, GW_OWNER);
        if (hOwner == NULL)
            return;
        CWnd* pOwner = CWnd::FromHandlePermanent(hOwner);
        if (pOwner == NULL)
            return;
        pFrame = pOwner->IsFrameWnd() ? static_cast<CFrameWnd*>(pOwner) : pOwner->GetTopLevelFrame();
    }
    if (pFrame != NULL && pFrame->GetSafeHwnd() != NULL)
        ::SendMessageW(pFrame->GetSafeHwnd(), 0x0362 /* WM_SETMESSAGESTRING */, 0xE001 /* idle prompt */, 0);
}

// Returns false when the menu must not be shown: the receiver cancelled it, or the menu died
// during the message. Without a receiver there is nobody to ask, so the result is true. bOneLevel
// picks the message for a single menu level instead of the one for the whole menu.
bool CExtPopupMenuWnd::SendPrepareMenu(bool bOneLevel)
{
    if (m_hWndCmdReceiver == NULL || !::IsWindow(m_hWndCmdReceiver))
        return true;
    // The data lives on the stack, so the receiver may use it only while it handles the message;
    // its answer comes back in m_nFlags.
    MsgPrepareMenuData data;
    data.m_pPopup = this;
    data.m_nFlags = bOneLevel ? MsgPrepareMenuData::prepOneLevel : 0;
    ::SendMessageW(m_hWndCmdReceiver, bOneLevel ? g_nMsgPrepareOneMenuLevel : g_nMsgPrepareMenu, (WPARAM)&data,
                   (LPARAM)this);
    // The handler can destroy this menu. The check must come before any member is touched, and
    // callers must stop at once on false.
    if (!IsMenuAlive(this))
        return false;
    if ((data.m_nFlags & MsgPrepareMenuData::prepCancel) != 0)
        return false;
    // The receiver sets this flag after changing items, so the displayed list is rebuilt before
    // the item states are refreshed.
    if ((data.m_nFlags & MsgPrepareMenuData::prepSynchronize) != 0) {
        UpdateDisplayedItems();
        UpdateItemStates();
    }
    return true;
}

// Brings system-command items in line with the window they act on: the enabled state comes mostly
// from its styles and placement, the text and the default mark from its system menu. The result is
// also written to the command manager, so that the command and the item agree.
void CExtPopupMenuWnd::PrepareSystemCommandItems()
{
    for (int i = 0; i < GetItemCount(); ++i) {
        MENUITEMDATA& item = m_arrItems[i];
        const UINT nId = item.GetCommandId();
        // Only plain items with an id from 0xF000 to 0xF1EF count as system commands; separators
        // and sub-menus are left alone.
        if (item.IsSeparator() || item.IsPopup() || nId < 0xF000 || nId > 0xF1EF)
            continue;
        // The window examined is the item's own receiver, which may differ from the menu's
        // receiver used for the command profile below.
        HWND hWnd = item.GetCmdReceiver();
        if (hWnd == NULL || !::IsWindow(hWnd))
            continue;
        WINDOWPLACEMENT wp = {};
        // GetWindowPlacement requires the length to be filled in beforehand.
        wp.length = sizeof(wp);
        ::GetWindowPlacement(hWnd, &wp);
        const DWORD dwStyle = (DWORD)::GetWindowLongW(hWnd, GWL_STYLE);
        const DWORD dwExStyle = (DWORD)::GetWindowLongW(hWnd, GWL_EXSTYLE);
        const bool bMin = wp.showCmd == SW_SHOWMINIMIZED || ::IsIconic(hWnd);
        const bool bMax = wp.showCmd == SW_SHOWMAXIMIZED || ::IsZoomed(hWnd);
        HMENU hSysMenu = ::GetSystemMenu(hWnd, FALSE);
        bool bEnabled = item.IsEnabled();
        switch (nId) {
        case SC_SIZE:
        case SC_MOVE:
            bEnabled = !bMin && !bMax;
            break;
        case SC_MINIMIZE:
            bEnabled = (dwStyle & WS_MINIMIZEBOX) != 0 && !bMin;
            break;
        case SC_MAXIMIZE:
            bEnabled = (dwStyle & WS_MAXIMIZEBOX) != 0 && !bMax;
            break;
        // Whether closing is allowed can't be told from the styles read above, so the grayed state
        // in the system menu decides. If it can't be read, the item stays enabled.
        case SC_CLOSE: {
            bEnabled = true;
            MENUITEMINFOW mii = {};
            mii.cbSize = sizeof(mii);
            mii.fMask = MIIM_STATE;
            if (hSysMenu != NULL && ::GetMenuItemInfoW(hSysMenu, SC_CLOSE, FALSE, &mii))
                bEnabled = (mii.fState & (MFS_GRAYED | MFS_DISABLED)) == 0;
            break;
        }
        // Restore needs at least one of the two box styles and a window that is minimized or
        // maximized now.
        case SC_RESTORE:
            bEnabled = (dwStyle & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) != 0 && (bMin || bMax);
            break;
        case SC_CONTEXTHELP:
            bEnabled = (dwExStyle & WS_EX_CONTEXTHELP) != 0;
            break;
        // Other ids in the range keep the enabled state the item already had.
        default:
            break;
        }
        item.SetFlag2(MENUITEMDATA::f2Enabled, bEnabled);
        CExtCmdItem* pCmd = NULL;
        if (LPCTSTR sProfile = g_CmdManager->GetProfileNameForWindow(m_hWndCmdReceiver)) {
            pCmd = g_CmdManager->GetCommand(sProfile, nId);
            // A command not yet known to the profile is added here, so its state and texts have
            // somewhere to go.
            if (pCmd == NULL)
                pCmd = g_CmdManager->AllocateCommand(sProfile, nId);
            if (pCmd != NULL)
                pCmd->Enable(bEnabled);
        }
        // From here on only texts and the default mark are taken, and they need the system menu.
        // The enabled state has already been applied.
        if (hSysMenu == NULL)
            continue;
        wchar_t buf[1025] = {};
        MENUITEMINFOW mii = {};
        mii.cbSize = sizeof(mii);
        mii.fMask = MIIM_STRING | MIIM_STATE;
        mii.dwTypeData = buf;
        // The buffer has one element more than this count and starts zeroed, so the text stays
        // terminated.
        mii.cch = 1024;
        if (!::GetMenuItemInfoW(hSysMenu, nId, FALSE, &mii))
            continue;
        CString sEntry(buf);
        sEntry.Remove(L'\n');
        sEntry.Remove(L'\r');
        sEntry.Trim();
        CString sText = sEntry, sAccel;
        // The last tab splits text from shortcut: "&Close\tAlt+F4" gives "&Close" and "Alt+F4".
        // Without a tab the whole entry is the text and the shortcut is empty.
        const int nTab = sEntry.ReverseFind(L'\t');
        if (nTab >= 0) {
            sText = Trimmed(sEntry.Left(nTab));
            sAccel = Trimmed(sEntry.Mid(nTab + 1));
        }
        // An MDI child closes with Ctrl+F4, whatever its system menu shows.
        if (nId == SC_CLOSE) {
            CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
            if (pWnd != NULL && pWnd->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)))
                sAccel = L"Ctrl+F4";
        }
        if (pCmd != NULL) {
            pCmd->m_sMenuText = sText;
            pCmd->m_sAccelText = sAccel;
        }
        // An empty entry leaves the item's own text in place. After a change the access key and
        // the measured size depend on the new text, so both are renewed.
        if (!sText.IsEmpty()) {
            item.m_sItemText = sText;
            item.m_sAccelText = sAccel;
            item.UpdateAccessKey();
            item.MeasureItem();
        }
        if ((mii.fState & MFS_DEFAULT) != 0)
            item.SetFlag3(MENUITEMDATA::f3Default, true);
    }
}

// Runs in a fixed order: ask the receiver, reset the tracking state, settle flags and origin,
// create the hidden window, animate, then show it. Several steps send messages that can destroy
// the menu, so each is followed by a liveness check, and false means that the menu was not shown
// or is already gone.
bool CExtPopupMenuWnd::ShowMenuWindow(UINT nTrackFlags, int x, int y, LPCRECT pRectExclude,
                                      LPVOID pCbPaintCombinedCookie,
                                      pCbPaintCombinedContent pCbPaintCombinedContent, bool bCookieIsObject)
{
    m_bClosing = false;
    DispatchPendingPaintMessages();
    POINT ptCursor = {0, 0};
    const bool bCursorKnown = ::GetCursorPos(&ptCursor) != FALSE;
    m_ptCursorAtOpen = m_ptLastCursor = ptCursor;
    m_bOpenedWithButtonDown = false;
    // Records that a top-level menu was opened with a mouse button still held, and where the
    // cursor was at that time.
    if (m_bTopLevel && ((::GetKeyState(VK_LBUTTON) & 0x8000) != 0 || (::GetKeyState(VK_RBUTTON) & 0x8000) != 0)) {
        m_bOpenedWithButtonDown = true;
        m_ptButtonDown = ptCursor;
    }
    const bool bShowAll = !g_bMenuHideRarelyUsed || (nTrackFlags & trackShowAll) != 0;
    if (m_hWnd != NULL) {
        // A window left from an earlier showing is destroyed with the fade-out steps set to -1 for
        // the moment; the configured value is put back afterwards.
        const int nSteps = m_nFadeOutSteps;
        m_nFadeOutSteps = -1;
        DestroyWindow();
        m_nFadeOutSteps = nSteps;
    }
    const bool bCustomize = (nTrackFlags & trackCustomizeMode) != 0 || IsCustomizeMode();
    // The whole-menu message goes out once, from the top menu or a menu without a parent, and not
    // while customizing. The one-level message below goes out for each menu shown.
    if (!bCustomize && (GetSite().IsTopMenu(this) || m_pWndParentMenu == NULL) && !SendPrepareMenu(false))
        return false;
    if (!SendPrepareMenu(true))
        return false;
    if (!bCustomize)
        PrepareSystemCommandItems();
    // These two values must outlive ResetTrackingState, so they are saved here and written back
    // after it.
    const bool bTopLevel = m_bTopLevel;
    const bool bHidden = m_bHasHiddenItems;
    const DWORD dwOld = GetTrackFlags();
    ResetTrackingState();
    m_bTopLevel = bTopLevel;
    m_bHasHiddenItems = bHidden;
    // Of the previous flags only the two button-layout ones survive; everything else comes from
    // the caller.
    SetTrackFlags(nTrackFlags | (dwOld & (trackButtonLayout | trackButtonLayoutWindowBackground)));
    m_pCbPaintCombinedCookie = pCbPaintCombinedCookie;
    m_pCbPaintCombinedContent = pCbPaintCombinedContent;
    m_bCookieIsObject = bCookieIsObject;
    const bool bParentExpanded = m_pWndParentMenu != NULL && m_pWndParentMenu->IsExpanded();
    // A sub-menu of an expanded menu opens expanded too, so rarely used items don't vanish again
    // one level down.
    if ((m_bTopLevel && bShowAll) || bParentExpanded) {
        m_bExpanded = true;
        UpdateDisplayedItems();
    } else if (m_bTopLevel) {
        UpdateDisplayedItems();
    }
    // A coordinate below -32000 means "at the cursor", except for bar menus. If the cursor
    // position could not be read, there is no origin and the showing fails.
    if ((x < -32000 || y < -32000) && (nTrackFlags & trackBarMenu) == 0) {
        if (!bCursorKnown)
            return false;
        x = ptCursor.x;
        y = ptCursor.y;
    }
    m_ptTrack = CPoint(x, y);
    if (pRectExclude != NULL) {
        m_rcExclude = *pRectExclude;
        m_bHasExclude = true;
    } else {
        // Without an exclude rectangle a small one is put around the point: (100, 200) gives (97,
        // 197) to (103, 203). m_bHasExclude stays false, so placement does not try to keep clear
        // of it.
        m_rcExclude.SetRect(x - 3, y - 3, x + 3, y + 3);
        m_bHasExclude = false;
    }
    m_bAttachedFrame = false;
    if (pRectExclude != NULL) {
        // The flat variant attaches only if the paint manager reports a flat menu style. With both
        // flags set, neither comparison matches and the menu is not attached.
        const DWORD dwAttach = nTrackFlags & (trackAttachFrame | trackAttachFrameFlat);
        if (dwAttach == trackAttachFrame)
            m_bAttachedFrame = true;
        else if (dwAttach == trackAttachFrameFlat)
            m_bAttachedFrame = g_PaintManagerHolder->IsFlatMenuStyle(GetCombineCookieObject());
    }
    const CSize size = CalcMenuSize();
    if (pRectExclude != NULL) {
        // In a right-to-left layout, sub-menus below a root aligned 4 or 6 open to the left, which
        // is alignment 3.
        if (m_pWndParentMenu != NULL && IsRightToLeft()) {
            if (CExtPopupMenuWnd* pRoot = GetTrackingRoot()) {
                const DWORD dwAlign = pRoot->GetTrackFlags() & trackAlignMask;
                if (dwAlign == 4 || dwAlign == 6)
                    SetTrackFlags((GetTrackFlags() & ~trackAlignMask) | 3);
            }
        }
        const CRect& R = m_rcExclude;
        // The alignment turns into a top-left corner. With an exclude rectangle (10, 20) to (90,
        // 40) and a 150 x 200 menu: 1 gives (90, 20), 3 gives (-140, 20), 4 gives (10, 40) and 6
        // gives (10, -180). Values off the monitor are fine here, as CalcWindowRect corrects them.
        // 2 and 5 centre the menu on the given point along one axis.
        switch (GetTrackFlags() & trackAlignMask) {
        case 1: m_ptTrack = CPoint(R.right, R.top); break;
        case 2: m_ptTrack.x -= size.cx / 2; break;
        case 3: m_ptTrack = CPoint(R.left - size.cx, R.top); break;
        case 4: m_ptTrack = CPoint(R.left, R.bottom); break;
        case 5: m_ptTrack.y -= size.cy / 2; break;
        case 6: m_ptTrack = CPoint(R.left, R.top - size.cy); break;
        default: break;
        }
    }
    const HWND hWndParent = m_hWndCmdReceiver;
    if (!CreateMenuWindow(hWndParent))
        return false;
    // The handle is kept in a local so that it can be tested even after this object has died.
    const HWND hWnd = m_hWnd;
    // A menu opened from the keyboard starts with its first reachable item highlighted.
    if ((nTrackFlags & trackFromKeyboard) != 0) {
        const int nFirst = GetNextItem(navReset);
        if (nFirst >= 0) {
            m_nCurIndex = nFirst;
            m_arrItems[nFirst].SetFlag1(MENUITEMDATA::f1Hot, true);
        }
        if (!::IsWindow(hWnd))
            return false;
    }
    int nKind = 0;
    if ((nTrackFlags & trackReplacing) == 0 && !bCustomize) {
        nKind = CExtToolControlBar::g_bMenuTracking ? 0 : g_nDefaultAnimation;
        SetAnimationKind(nKind);
        m_nOpenSound = 2;
        if (nKind != animNone)
            BeginOpenAnimation();
        if (!IsMenuAlive(this) || !::IsWindow(hWnd))
            return false;
        // The kind is read again because BeginOpenAnimation may have changed it.
        nKind = GetAnimationKind();
    }
    // A menu without animation still goes through the animation code, as a single frame.
    if (nKind == animNone) {
        SetAnimationKind(animOneFrame);
        m_nOpenSound = 2;
        BeginOpenAnimation();
        if (!IsMenuAlive(this) || !::IsWindow(hWnd))
            return false;
    }
    if (m_hRgnWindow != NULL) {
        // SetWindowRgn hands the region over to the system, so a copy is passed; m_hRgnWindow
        // stays owned by the menu and is deleted in CalcWindowRect.
        HRGN hCopy = ::CreateRectRgn(0, 0, 0, 0);
        ::CombineRgn(hCopy, m_hRgnWindow, NULL, RGN_COPY);
        ::SetWindowRgn(hWnd, hCopy, FALSE);
    }
    const bool bLayered = LayeredWindowsAvailable();
    if (!bLayered)
        DispatchPendingPaintMessages();
    const int nKindNow = GetAnimationKind();
    // The window is shown almost invisible at alpha 1, its pending paint messages are run, and
    // only then is it made opaque. Otherwise it could flash up unpainted.
    const bool bTransparentFirst =
        (::GetWindowLongW(hWnd, GWL_EXSTYLE) & WS_EX_LAYERED) != 0 &&
        (IsFadeOutEnabled() || (bLayered && (nKindNow == animNone || nKindNow == animOneFrame)));
    if (bTransparentFirst)
        SetAlpha(hWnd, 1);
    ::SetWindowPos(hWnd, NULL, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // Showing the window sends messages, and so does the paint dispatch further down; both are
    // followed by this check.
    if (!IsMenuAlive(this) || !::IsWindow(hWnd))
        return false;
    if (bTransparentFirst) {
        DispatchPendingPaintMessages();
        if (::IsWindow(hWnd))
            SetAlpha(hWnd, 255);
    } else if (!bLayered) {
        DispatchPendingPaintMessages();
    }
    if (!IsMenuAlive(this) || !::IsWindow(hWnd))
        return false;
    if (!bCustomize)
        TakeInput();
    else
        CExtPopupMenuCustomizeEditor::AttachToMenu(this);
    // Timer 675 is started only for a collapsed top-level menu that really hides items, and only
    // with a positive delay.
    if (m_bTopLevel && m_bHasHiddenItems && !m_bExpanded && g_nAutoExpandDelay > 0)
        ::SetTimer(hWnd, 675, (UINT)g_nAutoExpandDelay, NULL);
    return true;
}

namespace {

// Whether the menu is a ribbon gallery's popup (told by its class name, so
// that menus need not link the ribbon).
bool IsRibbonGalleryPopup(const CExtPopupMenuWnd* pMenu)
{
    // Walks up the base classes, so popups derived from the gallery class match as well.
    for (const CRuntimeClass* pClass = pMenu->GetRuntimeClass(); pClass != NULL; pClass = pClass->m_pBaseClass)
        if (lstrcmpA(pClass->m_lpszClassName, "CExtRibbonGalleryPopupMenuWnd") == 0)
            return true;
    return false;
}

} // namespace

// Computes the window rectangle in screen coordinates and, along with it, sets m_rcWindowClient,
// the window region, the attached side and the combine flags. It may also change the alignment,
// the track point and the exclude state, so a later call starts from what this one left behind. An
// empty result means no placement was found.
CRect CExtPopupMenuWnd::CalcWindowRect()
{
    m_nAttachedSide = 0;
    RECT rcNear;
    // The monitor is chosen by the exclude rectangle, else by the parent menu's window, else by a
    // single pixel at the track point.
    if (m_bHasExclude)
        rcNear = m_rcExclude;
    else if (m_pWndParentMenu != NULL && m_pWndParentMenu->GetSafeHwnd() != NULL)
        ::GetWindowRect(m_pWndParentMenu->GetSafeHwnd(), &rcNear);
    else
        rcNear = CRect(m_ptTrack, CSize(1, 1));
    RECT rcMonitor = {}, rcWork = {};
    g_pfnGetMonitorBounds(rcNear, rcMonitor, rcWork);
    const CRect B = g_bMenuInWorkArea ? CRect(rcWork) : CRect(rcMonitor);
    // A sub-menu continues the cascade of its parent.
    if (m_pWndParentMenu != NULL && (GetTrackFlags() & trackAlignMask) == 0 && !m_bAttachedFrame &&
        m_pWndParentMenu->GetSafeHwnd() != NULL) {
        const DWORD dwParentFlags = m_pWndParentMenu->GetTrackFlags();
        CExtPopupMenuWnd* pGrandParent = m_pWndParentMenu->m_pWndParentMenu;
        if ((dwParentFlags & trackAlignMask) != 0) {
            // The mask leaves out the low four bits, so an alignment of 1 to 6 in the parent is
            // not copied along with its other flags.
            SetTrackFlags(GetTrackFlags() | (dwParentFlags & 0xF3FCFFF0u));
        } else if (pGrandParent != NULL && pGrandParent->GetSafeHwnd() != NULL) {
            // The cascade goes on in the direction it took so far.
            CRect rcParent, rcGrandParent;
            ::GetWindowRect(m_pWndParentMenu->GetSafeHwnd(), &rcParent);
            ::GetWindowRect(pGrandParent->GetSafeHwnd(), &rcGrandParent);
            // With the parent's centre at x 500 and the grandparent's at 300 the cascade runs to
            // the right, giving 1; with the parent at 250 it gives 3, to the left.
            const DWORD dwAlign = rcParent.CenterPoint().x >= rcGrandParent.CenterPoint().x ? 1 : 3;
            SetTrackFlags((GetTrackFlags() & ~trackAlignMask) | dwAlign);
        }
    }
    // A sub-menu of a gallery popup in a ribbon file menu covers the
    // gallery: its corner and at least its size.
    if (m_pWndParentMenu != NULL && m_pWndParentMenu->GetSafeHwnd() != NULL && IsRibbonGalleryPopup(m_pWndParentMenu)) {
        CExtPopupMenuWnd* pRoot = m_pWndParentMenu;
        while (pRoot->m_pWndParentMenu != NULL)
            pRoot = pRoot->m_pWndParentMenu;
        if (pRoot->IsRibbonFileMenu()) {
            CRect rcGallery;
            ::GetWindowRect(m_pWndParentMenu->GetSafeHwnd(), &rcGallery);
            const CSize size = CalcMenuSize();
            const int s = GetShadowSize();
            CRect rc(rcGallery.TopLeft(),
                     CSize(std::max<int>(size.cx, rcGallery.Width()), std::max<int>(size.cy, rcGallery.Height())));
            // The covering menu is a plain rectangle, so the joined state and any region from an
            // earlier calculation are dropped.
            m_bAttachedFrame = false;
            m_nCombineFlags &= ~combineHasArea;
            if (m_hRgnWindow != NULL) {
                ::DeleteObject(m_hRgnWindow);
                m_hRgnWindow = NULL;
            }
            m_rcWindowClient.SetRect(0, 0, rc.Width() - s, rc.Height() - s);
            return rc;
        }
    }
    // A pass starts over when the menu flips from below to above or when joining it to the exclude
    // rectangle fails. Each pass measures again, and the limit of four guarantees an end.
    for (int nPass = 0; nPass < 4; ++nPass) {
        CSize size = CalcMenuSize();
        if (HasTearOffCaption())
            size.cy += GetTearOffCaptionHeight();
        const int s = GetShadowSize();
        const CRect M = GetBorderMargins();
        const int nLift = m_bAttachedFrame ? 0 : s + M.top;
        const DWORD dwAlign = GetTrackFlags() & trackAlignMask;
        CRect rc(m_ptTrack, size);
        // h is the overlap with the exclude rectangle that joins the two frames. Below or to the
        // right it is 1 pixel. Above or to the left the shadow strip s must overlap too: with s =
        // 4 and R.top = 100, h is -5 and the window's bottom lies at 105, so the menu body ends at
        // 101.
        int h = 0;
        if (m_bAttachedFrame) {
            if (dwAlign == 4) {
                rc.OffsetRect(0, -1);
                h = 1;
            } else if (dwAlign == 1) {
                rc.OffsetRect(-1, 0);
                h = 1;
            } else if (dwAlign == 6) {
                rc.OffsetRect(0, s + 1);
                h = -(s + 1);
            } else if (dwAlign == 3) {
                h = -(s + 1);
                if (!(IsRightToLeft() && m_pWndParentMenu != NULL))
                    rc.OffsetRect(s + 1, 0);
            }
        }
        // Lines up the right edges. For an exclude rectangle from 100 to 160 and a 204-wide window
        // with s = 4, the shift is 60 - 204 + 4 = -140, so the window ends at 164 and its body at
        // 160.
        if (IsRightToLeft() && (dwAlign == 4 || dwAlign == 6))
            rc.OffsetRect(m_rcExclude.Width() - rc.Width() + s, 0);
        if (rc.bottom > B.bottom) {
            if (m_bHasExclude)
                rc.OffsetRect(0, m_rcExclude.bottom + nLift + (m_bAttachedFrame ? s : 0) - rc.bottom);
            if (rc.bottom > B.bottom) {
                if (m_bHasExclude)
                    rc.OffsetRect(0, B.bottom - rc.bottom);
                else
                    rc.OffsetRect(0, m_ptTrack.y - rc.Height() - rc.top);
            }
        }
        if (rc.top < B.top)
            rc.OffsetRect(0, B.top - rc.top);
        if (rc.right > B.right) {
            // A sub-menu that doesn't fit on the right moves to the left of its item. If it then
            // crosses the left bound, the block below moves it back to the right before clamping.
            if (m_pWndParentMenu != NULL && m_bHasExclude)
                rc.OffsetRect(m_rcExclude.left - rc.Width() - rc.left, 0);
            if (rc.right > B.right) {
                if (m_bHasExclude)
                    rc.OffsetRect(B.right - rc.right, 0);
                else
                    rc.OffsetRect(m_ptTrack.x - rc.Width() - rc.left, 0);
            }
        }
        if (rc.left < B.left) {
            if (m_pWndParentMenu != NULL && m_bHasExclude)
                rc.OffsetRect(m_rcExclude.right - rc.left, 0);
            if (rc.left < B.left)
                rc.OffsetRect(B.left - rc.left, 0);
        }
        CRect rcMeet;
        // The corrections above may have pushed the menu over the exclude rectangle. It is set
        // back against the side its alignment names if there is room there.
        if (m_bHasExclude && (rcMeet.IntersectRect(rc, m_rcExclude) || m_bAttachedFrame)) {
            const CRect& R = m_rcExclude;
            bool bRestart = false;
            switch (dwAlign) {
            case 1:
                if (B.right - R.right > rc.Width())
                    rc.OffsetRect(R.right - h - rc.left, 0);
                break;
            case 3:
                if (R.left - B.left > rc.Width())
                    rc.OffsetRect(R.left - h - rc.right, 0);
                break;
            case 4:
                if (B.bottom - R.bottom > rc.Height()) {
                    rc.OffsetRect(0, R.bottom - h - rc.top);
                } else {
                    // No room below, for example 80 pixels for a 300-pixel menu: the alignment
                    // becomes 6 and a new pass places the menu above. Case 6 never switches back,
                    // so the two cannot alternate.
                    if (m_hWnd != NULL)
                        ::ShowWindow(m_hWnd, SW_HIDE);
                    ReleaseAnimationResources();
                    SetTrackFlags((GetTrackFlags() & ~trackAlignMask) | 6);
                    m_ptTrack = CPoint(R.left, R.top - size.cy);
                    bRestart = true;
                }
                break;
            case 6:
                if (R.top - B.top > rc.Height())
                    rc.OffsetRect(0, R.top - h - rc.bottom);
                break;
            default:
                break;
            }
            if (bRestart)
                continue;
        }
        // Once a top-level menu is pushed away from its place it no longer touches the exclude
        // rectangle, so it is neither joined to it nor kept clear of it.
        auto moved = [&]() {
            if (m_bTopLevel) {
                m_bAttachedFrame = false;
                m_bHasExclude = false;
            }
        };
        if (rc.right > B.right) {
            rc.OffsetRect(B.right - rc.right, 0);
            moved();
        }
        // Left is tested after right, and top after bottom, so an oversized menu keeps its left
        // and top edges within the bounds.
        if (rc.left < B.left) {
            rc.OffsetRect(B.left - rc.left, 0);
            moved();
        }
        if (rc.bottom > B.bottom) {
            rc.OffsetRect(0, B.bottom - rc.bottom);
            moved();
        }
        if (rc.top < B.top) {
            rc.OffsetRect(0, B.top - rc.top);
            moved();
        }
        // The top already sits at the upper bound here; cutting the bottom leaves items out of
        // view, so the menu has to scroll.
        if (rc.Height() > B.Height()) {
            rc.bottom = B.bottom;
            m_bScrollable = true;
        }
        if (m_hRgnWindow != NULL) {
            ::DeleteObject(m_hRgnWindow);
            m_hRgnWindow = NULL;
        }
        if (!m_bAttachedFrame) {
            m_rcWindowClient.SetRect(0, 0, rc.Width() - s, rc.Height() - s);
            m_nCombineFlags &= ~combineHasArea;
            return rc;
        }
        const CRect& R = m_rcExclude;
        // Tells from the final edges which side really touches: 1 is a menu below the exclude
        // rectangle, 2 above, 3 to its left, 4 to its right. For example, R.bottom = 120 and h = 1
        // need rc.top = 119. A later match replaces an earlier one.
        int nSide = 0;
        if (rc.bottom - s == R.top - h + 1 || rc.bottom == R.top - h)
            nSide = 2;
        if (rc.top == R.bottom - h)
            nSide = 1;
        if (rc.left == R.right - h)
            nSide = 4;
        if (rc.right == R.left - h)
            nSide = 3;
        // Nothing touches after the corrections, so the next pass places the menu as a free one.
        if (nSide == 0) {
            m_bAttachedFrame = false;
            continue;
        }
        m_nAttachedSide = nSide;
        CRect rcExcl = R;
        // Room for the shadow is added on the right and bottom, as the menu's own rectangle
        // already includes it.
        rcExcl.right += s;
        rcExcl.bottom += s;
        CRect rcWindow;
        rcWindow.UnionRect(rc, rcExcl);
        CRect rcMenuW = rc, rcExclW = rcExcl;
        // Window regions are relative to the window's corner, so both rectangles are moved out of
        // screen coordinates.
        rcMenuW.OffsetRect(-rcWindow.left, -rcWindow.top);
        rcExclW.OffsetRect(-rcWindow.left, -rcWindow.top);
        HRGN hMenu = ::CreateRectRgnIndirect(&rcMenuW);
        HRGN hExcl = ::CreateRectRgnIndirect(&rcExclW);
        bool bRegion = hMenu != NULL && hExcl != NULL && ::CombineRgn(hMenu, hMenu, hExcl, RGN_OR) != ERROR;
        if (hExcl != NULL)
            ::DeleteObject(hExcl);
        if (!bRegion) {
            if (hMenu != NULL)
                ::DeleteObject(hMenu);
            m_bAttachedFrame = false;
            continue;
        }
        // The menu owns this region from here on; the next calculation deletes it.
        m_hRgnWindow = hMenu;
        m_rcWindowClient = rcMenuW;
        m_rcWindowClient.right -= s;
        m_rcWindowClient.bottom -= s;
        // Kept in screen coordinates, because CalcWindowPosition derives the track point from it
        // again.
        m_rcExcludeArea = R;
        m_nCombineSide = nSide;
        m_nCombineFlags |= combineHasArea;
        // A sub-menu joined to its item's left or right side sits over the
        // parent's frame line.
        if (m_pWndParentMenu != NULL) {
            if (nSide == 3)
                rcWindow.OffsetRect(s + 1, 0);
            else if (nSide == 4)
                rcWindow.OffsetRect(-2, 0);
        }
        return rcWindow;
    }
    m_rcWindowClient.SetRectEmpty();
    return CRect(0, 0, 0, 0);
}

// Works out the track point anew from the stored exclude area when the menu is joined to one,
// using the current menu size. Only with bMove set, and a window present, is the window itself
// moved and repainted.
void CExtPopupMenuWnd::CalcWindowPosition(bool bMove)
{
    const CSize size = CalcMenuSize();
    m_nCombineSide = combineSideNone;
    if ((m_nCombineFlags & combineHasArea) != 0) {
        if (m_pWndParentMenu != NULL && IsRightToLeft()) {
            if (CExtPopupMenuWnd* pRoot = GetTrackingRoot()) {
                const DWORD dwAlign = pRoot->GetTrackFlags() & trackAlignMask;
                if (dwAlign == 4 || dwAlign == 6)
                    pRoot->SetTrackFlags((pRoot->GetTrackFlags() & ~trackAlignMask) | 3);
            }
        }
        const CRect& A = m_rcExcludeArea;
        switch (GetTrackFlags() & trackAlignMask) {
        case 1: m_ptTrack = CPoint(A.right, A.top); break;
        case 3: m_ptTrack = CPoint(A.left - size.cx, A.top); break;
        case 4: m_ptTrack = CPoint(A.left, A.bottom); break;
        case 6: m_ptTrack = CPoint(A.left, A.top - size.cy); break;
        case 2: m_ptTrack.x -= size.cx / 2; break;
        case 5: m_ptTrack.y -= size.cy / 2; break;
        default: break;
        }
    }
    if (bMove && m_hWnd != NULL) {
        const CRect rc = CalcWindowRect();
        ::SetWindowPos(m_hWnd, NULL, rc.left, rc.top, rc.Width(), rc.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
        ::InvalidateRect(m_hWnd, NULL, FALSE);
    }
}

// Leaves the window created but not shown; ShowMenuWindow makes it visible. Returns false if no
// placement was found or the window could not be created.
bool CExtPopupMenuWnd::CreateMenuWindow(HWND hWndParent)
{
    const bool bHasEditItems = HasInplaceEditItems();
    if (bHasEditItems || IsButtonLayout())
        UpdateDisplayedItems();
    const CRect rc = CalcWindowRect();
    if (rc.IsRectEmpty())
        return false;
    LPCTSTR sClass = AfxRegisterWndClass(0x4803, ::LoadCursorW(NULL, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1), NULL);
    if (hWndParent != NULL && ::IsWindow(hWndParent))
        ::SendMessageW(hWndParent, g_nMsgPrepareDesktopBk, (WPARAM)this, 0);
    // The screen behind the menu has to be captured before the menu's window covers it, and after
    // the receiver has handled the message above.
    CaptureScreenBehind(rc);
    const int nKind = GetAnimationKind();
    const bool bLayered = IsFadeOutEnabled() ||
                          (LayeredWindowsAvailable() && (nKind == animNone || nKind == animOneFrame));
    DWORD dwExStyle = 0;
    // While customizing, the menu is neither topmost nor layered.
    if (!IsCustomizeMode()) {
        dwExStyle = WS_EX_TOPMOST | 0x100000 /* WS_EX_NOINHERITLAYOUT */;
        if (bLayered)
            dwExStyle |= WS_EX_LAYERED;
    }
    CWnd* pParent = hWndParent != NULL ? CWnd::FromHandle(hWndParent) : NULL;
    if (!CreateEx(dwExStyle, sClass, L"", WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rc.left, rc.top, rc.Width(),
                  rc.Height(), pParent != NULL ? pParent->GetSafeHwnd() : NULL, NULL))
        return false;
    // A layered window starts fully transparent and stays so until ShowMenuWindow raises its
    // alpha.
    if (bLayered)
        SetAlpha(m_hWnd, 0);
    if (IsResizableMenu())
        UpdateDisplayedItems();
    RecalcLayout();
    if (!IsHelpMode(NULL, 0, 0))
        ::SetCursor(::LoadCursorW(NULL, IDC_ARROW));
    // The edits come last, when the window exists and the layout has been calculated.
    if (bHasEditItems)
        CreateInplaceEdits();
    return true;
}
