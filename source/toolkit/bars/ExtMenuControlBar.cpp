// The menu bar's life and its buttons: creation takes the frame's menu and
// hooks the frame and the MDI client, the rebuild turns the current menu's
// top-level items into buttons with temporary commands, the deferred
// requests (posted timers) give one rebuild per burst, the MDI buttons come
// and go with the maximized child, and destruction unhooks everything.
#include "ExtMenuControlBar.h"

#include "ExtBarButton.h"
#include "ExtBarContentExpandButton.h"
#include "ExtBarMdiRightButton.h"
#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtControlBarGlobals.h"
#include "ExtMenuItemText.h"
#include "ExtMiniDockFrameWnd.h"
#include "ExtPopupMenuWnd.h"
#include "ExtResourceManager.h"

#include <AfxMDI.h>

#include <vector>

IMPLEMENT_DYNCREATE(CExtMenuControlBar, CExtToolControlBar)

bool CExtMenuControlBar::g_bAltKeyState = false;
bool CExtMenuControlBar::g_bAltKeySpent = false;
// Shared by all menu bars. OnMenuBarMenuClosed reads it to decide whether the item whose menu was
// closed is to be highlighted again.
bool CExtMenuControlBar::g_bClosingMenuByEscape = false;

// TrackButtonMenu sends or posts the first registered message to this bar, and OnMenuBarMenuClosed
// posts it as well, so OnTrackButtonMenu is the one place where such requests are carried out.
BEGIN_MESSAGE_MAP(CExtMenuControlBar, CExtToolControlBar)
ON_WM_DESTROY()
ON_WM_TIMER()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_CREATE()
ON_REGISTERED_MESSAGE(CExtToolControlBar::g_nMsgTrackButtonMenu, OnTrackButtonMenu)
ON_REGISTERED_MESSAGE(CExtPopupMenuWnd::g_nMsgNotifyMenuClosed, OnMenuBarMenuClosed)
END_MESSAGE_MAP()

namespace {

// Cuts white space at both ends, removes every '&' and cuts again.
CString PreparedPopupName(LPCTSTR lpszText)
{
    // NULL counts as an empty name. The second trim is needed for a text such as "& Window", where
    // removing the ampersand leaves a space in front. The stored name and the menu text both pass
    // through here, so "&Window" matches "Window"; upper and lower case still differ.
    CString str = lpszText != NULL ? lpszText : L"";
    str.Trim();
    str.Remove(L'&');
    str.Trim();
    return str;
}

} // namespace

// ---- the right-button record ----

CExtMenuControlBar::MDI_RIGHT_BUTTONS_INFO::MDI_RIGHT_BUTTONS_INFO() { EmptyLocations(); }

void CExtMenuControlBar::MDI_RIGHT_BUTTONS_INFO::EmptyLocations()
{
    m_rcClose.SetRectEmpty();
    m_rcMaximize.SetRectEmpty();
    m_rcRestore.SetRectEmpty();
    m_rcMinimize.SetRectEmpty();
    m_rcHelp.SetRectEmpty();
}

void CExtMenuControlBar::MDI_RIGHT_BUTTONS_INFO::InitLocations(const CRect& rcButton, bool bHorz)
{
    // The old rectangles are cleared first, so an empty button or an invalid record leaves no box
    // behind that could still be hit.
    EmptyLocations();
    if (rcButton.IsRectEmpty() || !IsValid())
        return;
    CRect rcBox;
    if (bHorz) {
        // The boxes are centred across the bar and start two pixels in along it. Example: a button
        // from 100 to 160 and 22 high, with boxes of 16 by 14, puts the first box at x 102 and y
        // 4.
        const int y = rcButton.top + (rcButton.Height() - m_cyBox) / 2;
        rcBox.SetRect(rcButton.left + 2, y, rcButton.left + 2 + m_cxBox, y + m_cyBox);
    } else {
        const int x = rcButton.left + (rcButton.Width() - m_cxBox) / 2;
        rcBox.SetRect(x, rcButton.top + 2, x + m_cxBox, rcButton.top + 2 + m_cyBox);
    }
    // Gives out the current box and moves on by one box and a gap of two pixels, so with a width
    // of 16 the box after 102 starts at 120. A box that is not wanted takes no room.
    auto Next = [&](CRect& rcOut) {
        rcOut = rcBox;
        if (bHorz)
            rcBox.OffsetRect(m_cxBox + 2, 0);
        else
            rcBox.OffsetRect(0, m_cyBox + 2);
    };
    if (Has(flagHelp))
        Next(m_rcHelp);
    // The minimize flag brings the restore box with it. The maximize box is placed only when there
    // is no minimize flag, so restore and maximize never appear together.
    if (Has(flagMinimize)) {
        Next(m_rcMinimize);
        Next(m_rcRestore);
    } else if (Has(flagMaximize))
        Next(m_rcMaximize);
    if (Has(flagClose))
        Next(m_rcClose);
}

// ---- construction ----

CExtMenuControlBar::CExtMenuControlBar() {}

CExtMenuControlBar::~CExtMenuControlBar()
{
    // The buttons go first because they may hold popups of m_menuFrame, which is destroyed below.
    RemoveAllButtons();
    // The global list must not keep a pointer to a destroyed bar. The loop stops at the first
    // match, so the shifted indexes after RemoveAt do not matter.
    for (INT_PTR i = 0; i < g_arrExtControlBars.GetSize(); i++) {
        if (g_arrExtControlBars[i] == this) {
            g_arrExtControlBars.RemoveAt(i);
            break;
        }
    }
    m_menuFrame.DestroyMenu();
    // The document menu belongs to whoever announced it (the MDI child's
    // template): the bar only forgets it.
    m_menuDoc.Detach();
    RemoveAllWindowHooks();
}

int CExtMenuControlBar::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CExtToolControlBar::OnCreate(lpcs) == -1)
        return -1;
    CFrameWnd* pFrame = GetDockingFrame();
    // Without a docking frame, as in a dialog, the bar marks itself as outside a frame and hooks
    // its parent instead. The menu and MDI steps below are then left out. The test on
    // m_hWndFrameHooked keeps the parent from being hooked again if PreSubclassWindow has done it.
    if (pFrame == NULL) {
        m_nOptions |= optionOutsideFrame;
        CWnd* pParent = GetParent();
        if (m_hWndFrameHooked == NULL && pParent != NULL && HookWindow(pParent->GetSafeHwnd()))
            m_hWndFrameHooked = pParent->GetSafeHwnd();
        return 0;
    }
    const HWND hWndFrame = pFrame->GetSafeHwnd();
    // Only a frame that is not a child window can have a menu; for a child window the same slot
    // holds its control identifier.
    if ((::GetWindowLongPtrW(hWndFrame, GWL_STYLE) & WS_CHILD) == 0) {
        const HMENU hMenu = ::GetMenu(hWndFrame);
        if (hMenu != NULL && ::IsMenu(hMenu)) {
            m_menuFrame.DestroyMenu();
            // The bar takes over the frame's menu handle and builds its buttons from it before the
            // frame lets go of the menu. SetMenu(NULL) does not destroy the menu, so from now on
            // the bar has to, and does so in its destructor.
            m_menuFrame.Attach(hMenu);
            UpdateMenuBar(false);
            pFrame->SetMenu(NULL);
        }
    }
    // The top-level window and the docking frame may be the same window. It is then hooked only
    // once, by the test further down.
    const HWND hWndTop = FindTopLevelWindow(hWndFrame);
    if (hWndTop != NULL) {
        if (!HookWindow(hWndTop))
            return 0;
        m_hWndTopHooked = hWndTop;
    }
    if (hWndTop != hWndFrame) {
        if (!HookWindow(hWndFrame))
            return 0;
    }
    m_hWndFrameHooked = hWndFrame;
    // An MDI frame of MFC turns MDI support on by itself; any other frame needs the option set
    // beforehand.
    if (!pFrame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)) && !IsMdiSupportEnabled())
        return 0;
    m_nMenuBarOptions |= optionMdiSupport;
    // The client window may not exist yet while the bar is being created. In that case a short
    // timer looks for it once more, and OnTimer stops that timer at its first tick.
    const HWND hWndClient = FindMdiClient();
    if (hWndClient != NULL)
        AttachMdiClient(hWndClient);
    else
        SetTimer(timerFindMdiClient, 10, NULL);
    return 0;
}

void CExtMenuControlBar::PreSubclassWindow()
{
    CExtToolControlBar::PreSubclassWindow();
    m_nMenuBarOptions2 &= BYTE(~option2AltKeyUsed);
    // This also runs when the bar is attached to an existing window, where no WM_CREATE arrives
    // and OnCreate is not called. A parent that is already hooked is left alone.
    if (IsOutsideFrame() && m_hWndFrameHooked == NULL) {
        CWnd* pParent = GetParent();
        if (pParent != NULL && !IsHookedWindow(pParent->GetSafeHwnd()) && HookWindow(pParent->GetSafeHwnd()))
            m_hWndFrameHooked = pParent->GetSafeHwnd();
    }
}

BOOL CExtMenuControlBar::PreTranslateMessage(MSG* pMsg)
{
    // Outside a frame the bar looks at keyboard messages itself, before the base class does. TRUE
    // ends the handling of the message.
    if (IsOutsideFrame() && IsBarWindowAlive() && TranslateKeyboardMessage(pMsg))
        return TRUE;
    return CExtToolControlBar::PreTranslateMessage(pMsg);
}

void CExtMenuControlBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CExtToolControlBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
}

void CExtMenuControlBar::OnCustomizeModeEnter() { CExtToolControlBar::OnCustomizeModeEnter(); }

INT CExtMenuControlBar::HitTestItem(CPoint point) const { return CExtToolControlBar::HitTestItem(point); }

void CExtMenuControlBar::ShowKeyTips(HDWP* pHDWP) { CExtToolControlBar::ShowKeyTips(pHDWP); }

void CExtMenuControlBar::HideKeyTips() { CExtToolControlBar::HideKeyTips(); }

bool CExtMenuControlBar::IsRightToLeftLayout() const { return g_ResourceManager->IsRightToLeft(); }

bool CExtMenuControlBar::IsRightToLeft() const { return g_ResourceManager->IsRightToLeft(); }

CExtBarContentExpandButton* CExtMenuControlBar::OnCreateContentExpandButton()
{
    // NULL means a bar without a chevron. The same option makes IsWrapToDockBarEnabled allow
    // wrapping, so buttons that do not fit go to another row.
    if ((m_nMenuBarOptions & optionNoChevron) != 0)
        return NULL;
    return CExtToolControlBar::OnCreateContentExpandButton();
}

// ---- MDI client and children ----

HWND CExtMenuControlBar::FindMdiClient()
{
    if (IsOutsideFrame())
        return NULL;
    CFrameWnd* pFrame = GetDockingFrame();
    if (pFrame == NULL || pFrame->GetSafeHwnd() == NULL)
        return NULL;
    // An MFC MDI frame knows its client window, so no search is needed and a handle that is not a
    // window counts as none.
    if (pFrame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) {
        const HWND hWndClient = static_cast<CMDIFrameWnd*>(pFrame)->m_hWndMDIClient;
        return (hWndClient != NULL && ::IsWindow(hWndClient)) ? hWndClient : NULL;
    }
    // Other frames are searched among their direct children for a class name that contains
    // "mdiclient" in any case, so "MDIClient" is found as well as a longer name built around it.
    for (HWND hWnd = ::GetWindow(pFrame->GetSafeHwnd(), GW_CHILD); hWnd != NULL; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
        wchar_t szClass[256] = {};
        if (::GetClassNameW(hWnd, szClass, 255) <= 0)
            continue;
        CString strClass = szClass;
        strClass.MakeLower();
        if (strClass.Find(L"mdiclient") >= 0)
            return hWnd;
    }
    return NULL;
}

bool CExtMenuControlBar::AttachMdiClient(HWND hWndMdiClient)
{
    // The client is remembered only once it has been hooked, so a failure leaves m_hWndMdiClient
    // as it was.
    if (hWndMdiClient == NULL || !::IsWindow(hWndMdiClient) || !HookWindow(hWndMdiClient))
        return false;
    m_hWndMdiClient = hWndMdiClient;
    CFrameWnd* pFrame = GetDockingFrame();
    if (pFrame != NULL && pFrame->GetSafeHwnd() != NULL)
        ::SetWindowPos(pFrame->GetSafeHwnd(), NULL, 0, 0, 0, 0, 0x337);
    // A child may already be active when the client is found, so it is picked up now instead of at
    // the next change.
    OnActiveMdiChildChanged();
    return true;
}

HWND CExtMenuControlBar::GetActiveMdiChild(int& nMaximized)
{
    // Set before the first exit, so each NULL result also reports not maximized.
    nMaximized = 0;
    if (!IsMdiSupportEnabled())
        return NULL;
    // The remembered client is used while its window exists; otherwise the frame is searched
    // again.
    const HWND hWndClient = m_hWndMdiClient != NULL && ::IsWindow(m_hWndMdiClient) ? m_hWndMdiClient : FindMdiClient();
    if (hWndClient == NULL)
        return NULL;
    BOOL bMaximized = FALSE;
    const HWND hWndChild = (HWND)::SendMessageW(hWndClient, WM_MDIGETACTIVE, 0, (LPARAM)&bMaximized);
    if (hWndChild == NULL || !::IsWindow(hWndChild))
        return NULL;
    const bool bVisible = (::GetWindowLongPtrW(hWndChild, GWL_STYLE) & WS_VISIBLE) != 0;
    CFrameWnd* pFrame = GetDockingFrame();
    if (pFrame != NULL && pFrame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) {
        CWnd* pChild = CWnd::FromHandlePermanent(hWndChild);
        // MFC can keep a hidden child active in name only. Such a child does not count, while
        // other hidden children of an MFC frame do.
        if (pChild != NULL && pChild->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)) && !bVisible &&
            static_cast<CMDIChildWnd*>(pChild)->m_bPseudoInactive)
            return NULL;
        nMaximized = bMaximized ? 1 : 0;
        // The window style is checked too, so a child that carries the maximized style counts as
        // maximized even when the client did not report it.
        if (pChild != NULL && nMaximized == 0 && (::GetWindowLongPtrW(hWndChild, GWL_STYLE) & WS_MAXIMIZE) != 0)
            nMaximized = 1;
        return hWndChild;
    }
    // In a frame that is not an MFC MDI frame, any hidden child counts as none.
    if (!bVisible)
        return NULL;
    nMaximized = bMaximized ? 1 : 0;
    return hWndChild;
}

bool CExtMenuControlBar::OnActiveMdiChildChanged()
{
    // While a bar is being dragged nothing is changed; OnDragEnd brings the MDI buttons up to date
    // afterwards.
    if (IsOutsideFrame() || GetDraggedBar() != NULL)
        return true;
    int nMaximized = 0;
    const HWND hWndChild = GetActiveMdiChild(nMaximized);
    // Only one child is hooked at a time, and the old one is released before the new one is taken.
    // If hooking fails, the field stays NULL and the next call tries again.
    if (hWndChild != m_hWndHooked) {
        if (m_hWndHooked != NULL) {
            // A child closed while hooked has lost its chain already.
            if (::IsWindow(m_hWndHooked))
                HookWindow(m_hWndHooked, true);
            m_hWndHooked = NULL;
        }
        if (hWndChild != NULL && HookWindow(hWndChild))
            m_hWndHooked = hWndChild;
    }
    // The layout is redone even when the child is the same, because it may have been maximized or
    // restored in the meantime.
    RecalcFrameLayout();
    return true;
}

CExtBarMdiDocButton* CExtMenuControlBar::FindMdiDocButton() const
{
    // The document button can only stand at index 0. The right button's class is ruled out first,
    // so a right button that happens to be first is not mistaken for it.
    CExtBarButton* pButton = GetButton(0);
    if (pButton == NULL || pButton->IsKindOf(RUNTIME_CLASS(CExtBarMdiRightButton)) ||
        !pButton->IsKindOf(RUNTIME_CLASS(CExtBarMdiDocButton)))
        return NULL;
    return static_cast<CExtBarMdiDocButton*>(pButton);
}

CExtBarMdiRightButton* CExtMenuControlBar::FindMdiRightButton() const
{
    // The right button is the last one, or the last but one when a chevron follows. With six
    // buttons and a chevron at 5, index 4 is tried; without a chevron the search ends after index
    // 5.
    const int nCount = GetButtonsCount();
    for (int i = nCount - 1; i >= 0 && i >= nCount - 2; i--) {
        CExtBarButton* pButton = GetButton(i);
        if (pButton != NULL && pButton->IsKindOf(RUNTIME_CLASS(CExtBarMdiRightButton)))
            return static_cast<CExtBarMdiRightButton*>(pButton);
        if (i == nCount - 1 && !IsContentExpandButtonAt(i))
            break;
    }
    return NULL;
}

// Adds or removes the two MDI buttons to fit the active child. The result tells the caller that a
// layout is still due, so it is false when the layout has been redone here, even if buttons
// changed.
bool CExtMenuControlBar::SyncMdiButtons(bool bRecalcLayout)
{
    if (GetDraggedBar() != NULL)
        return false;
    int nMaximized = 0;
    const HWND hWndChild = GetActiveMdiChild(nMaximized);
    if (GetButtonsCount() == 0 && hWndChild == NULL)
        return false;
    CExtBarMdiDocButton* pDoc = FindMdiDocButton();
    CExtBarMdiRightButton* pRight = FindMdiRightButton();
    bool bChanged = false;
    if (hWndChild != NULL && nMaximized != 0) {
        LPCTSTR lpszProfile = g_CmdManager->GetProfileNameForWindow(m_hWnd);
        // Both MDI buttons share one command. It is allocated the first time a child is maximized,
        // kept in m_nMdiButtonCmdID for later ones and removed in OnDestroy.
        if (m_nMdiButtonCmdID == 0 && lpszProfile != NULL) {
            CExtCmdItem* pCmd = g_CmdManager->AllocateCommand(lpszProfile);
            if (pCmd != NULL) {
                pCmd->SetAlwaysBasic(true);
                m_nMdiButtonCmdID = pCmd->m_nCmdID;
            }
        }
        if (pRight == NULL) {
            pRight = new CExtBarMdiRightButton(this, m_nMdiButtonCmdID);
            // The chevron must stay last. With five buttons and the chevron at 4, the new button
            // goes in at 4 and the chevron moves to 5.
            int nPos = GetButtonsCount();
            if (m_pRightBtn != NULL && IsContentExpandButtonAt(nPos - 1))
                nPos--;
            m_buttons.InsertAt(nPos, pRight);
            bChanged = true;
        }
        HMENU hSysMenu = ::GetSystemMenu(hWndChild, FALSE);
        if (pDoc == NULL && hSysMenu != NULL && ::IsMenu(hSysMenu)) {
            pDoc = new CExtBarMdiDocButton(this, m_nMdiButtonCmdID);
            pDoc->SetDblClickCloses((m_nMenuBarOptions2 & option2DocButtonDblClickCloses) != 0);
            pDoc->SetMenu(hSysMenu, true, false);
            // Going in at the front moves every other button up by one, so indexes taken before
            // this call no longer fit.
            m_buttons.InsertAt(0, pDoc);
            bChanged = true;
        }
    } else {
        // The pointers are set to NULL after removal, so the SetMdiChildWnd calls below do not
        // reach a removed button.
        if (pRight != NULL) {
            RemoveButton(GetButtonIndex(pRight), false);
            pRight = NULL;
            bChanged = true;
        }
        if (pDoc != NULL) {
            RemoveButton(GetButtonIndex(pDoc), false);
            pDoc = NULL;
            bChanged = true;
        }
    }
    // Existing buttons are given the child as well: the active child can change while both the old
    // and the new one are maximized.
    if (pDoc != NULL)
        pDoc->SetMdiChildWnd(hWndChild);
    if (pRight != NULL)
        pRight->SetMdiChildWnd(hWndChild);
    if (bRecalcLayout) {
        RecalcFrameLayout();
        return false;
    }
    return bChanged;
}

// ---- deferred work ----

void CExtMenuControlBar::ScheduleMdiChildSync()
{
    // A pending rebuild makes a separate sync needless, since with MDI support on it ends in
    // OnActiveMdiChildChanged itself. The flag lets only the first request of a burst post a
    // message.
    if ((m_nMenuBarOptions & (optionMdiSyncPending | optionRebuildPending)) != 0 || !IsBarWindowAlive())
        return;
    m_nMenuBarOptions |= optionMdiSyncPending;
    PostMessage(WM_TIMER, timerMdiChildSync, 0);
}

void CExtMenuControlBar::ScheduleMenuBarUpdate()
{
    if ((m_nMenuBarOptions & optionRebuildPending) != 0 || !IsBarWindowAlive())
        return;
    // The rebuild takes over a waiting sync. The sync's message may still be in the queue, but
    // OnTimer finds its flag cleared and does nothing.
    m_nMenuBarOptions &= BYTE(~optionMdiSyncPending);
    m_nMenuBarOptions |= optionRebuildPending;
    PostMessage(WM_TIMER, timerMenuBarUpdate, 0);
}

void CExtMenuControlBar::OnTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent) {
    case timerMdiChildSync:
        KillTimer(nIDEvent);
        // The flag is cleared before the work starts, so a request made during the work is posted
        // anew and not lost. The rebuild below keeps the same order.
        if ((m_nMenuBarOptions & optionMdiSyncPending) != 0) {
            m_nMenuBarOptions &= BYTE(~optionMdiSyncPending);
            OnActiveMdiChildChanged();
        }
        return;
    case timerMenuBarUpdate:
        KillTimer(nIDEvent);
        if ((m_nMenuBarOptions & optionRebuildPending) != 0) {
            m_nMenuBarOptions &= BYTE(~optionRebuildPending);
            UpdateMenuBar(true);
        }
        return;
    case timerFindMdiClient: {
        KillTimer(nIDEvent);
        const HWND hWndClient = FindMdiClient();
        if (hWndClient != NULL)
            AttachMdiClient(hWndClient);
        return;
    }
    case timerRemoveNativeMenu:
        KillTimer(nIDEvent);
        RemoveFrameNativeMenu();
        return;
    default:
        CExtToolControlBar::OnTimer(nIDEvent);
    }
}

void CExtMenuControlBar::RemoveFrameNativeMenu()
{
    if (IsOutsideFrame())
        return;
    CFrameWnd* pFrame = GetDockingFrame();
    // During OLE in-place activation the menu in the frame belongs to that session and is left
    // alone.
    if (pFrame == NULL || pFrame->GetSafeHwnd() == NULL || IsOleInPlaceActive(pFrame))
        return;
    if (::GetMenu(pFrame->GetSafeHwnd()) == NULL)
        return;
    pFrame->SetMenu(NULL);
    // The rebuild is only requested here, so several menu changes in a row still end in a single
    // rebuild.
    ScheduleMenuBarUpdate();
}

// ---- menus ----

HMENU CExtMenuControlBar::GetCurrentMenuImpl()
{
    // A document menu takes the place of the frame's menu for as long as one is attached.
    if (m_menuDoc.GetSafeHmenu() != NULL)
        return m_menuDoc.GetSafeHmenu();
    return m_menuFrame.GetSafeHmenu();
}

void CExtMenuControlBar::SetMdiWindowPopupName(LPCTSTR lpszName) { m_sMdiWindowPopupName = PreparedPopupName(lpszName); }

bool CExtMenuControlBar::LoadMenuBar(UINT nResourceID)
{
    m_menuFrame.DestroyMenu();
    // Once the document menu is forgotten, GetCurrentMenuImpl returns the frame menu loaded below.
    m_menuDoc.Detach();
    if (!IsOutsideFrame() && !IsBarWindowAlive())
        return false;
    if (!g_ResourceManager->LoadMenu(m_menuFrame, nResourceID))
        return false;
    LPCTSTR lpszProfile = g_CmdManager->GetProfileNameForWindow(GetSafeHwnd());
    // The commands are registered before the rebuild, so UpdateMenuBarImpl finds a record for the
    // plain items and need not make temporary ones.
    if (lpszProfile != NULL)
        g_CmdManager->UpdateFromMenuHandle(lpszProfile, m_menuFrame.GetSafeHmenu(), true, true, true);
    return UpdateMenuBar(true);
}

void* CExtMenuControlBar::DetachCustomizeMenuInfo()
{
    // Only the pointer is handed over, and nothing is freed. After the next rebuild the bar shows
    // its menu again, unless the customize site supplies a command set.
    void* pInfo = m_pCustomizeMenuInfo;
    m_pCustomizeMenuInfo = NULL;
    return pInfo;
}

void* CExtMenuControlBar::SetCustomizeMenuInfo(void* pInfo)
{
    void* pOld = m_pCustomizeMenuInfo;
    m_pCustomizeMenuInfo = pInfo;
    return pOld;
}

void CExtMenuControlBar::SyncCustomizeMenuInfo()
{
    // The bar's customize site keeps the command set whose tree the bar
    // shows instead of the frame's menu.
    CExtCustomizeSite* pSite = GetCustomizeSite();
    if (pSite == NULL)
        return;
    void* pInfo = pSite->GetCommandSet(this);
    if (pInfo != m_pCustomizeMenuInfo)
        m_pCustomizeMenuInfo = pInfo;
}

const ACCEL* CExtMenuControlBar::GetHelpAccelerator(bool bDummy)
{
    (void)bDummy;
    return NULL;
}

bool CExtMenuControlBar::UpdateMenuBarImpl(bool bRecalcLayout)
{
    // The old buttons go before the commands they were built on are removed below.
    SetButtons(NULL, 0);
    LPCTSTR lpszProfile = IsBarWindowAlive() ? g_CmdManager->GetProfileNameForWindow(m_hWnd) : NULL;
    // A missing profile becomes an empty string, which the steps below test before they use the
    // command manager.
    const CString strProfile = lpszProfile != NULL ? lpszProfile : L"";
    if (!strProfile.IsEmpty())
        g_CmdManager->RemoveCommandsByFlags(strProfile, CExtCmdItem::STATE_NO_USAGE_SAVE, 0);
    SyncCustomizeMenuInfo();
    bool bResult = true;
    CExtCustomizeSite::CommandSet_t* pMenuSet = (CExtCustomizeSite::CommandSet_t*)m_pCustomizeMenuInfo;
    // A command set from customizing comes first, and the menu is then not even asked for.
    const HMENU hMenu = pMenuSet == NULL ? GetCurrentMenu() : NULL;
    if (pMenuSet != NULL) {
        SetButtonsFromNode(pMenuSet->GetCommandTree(false), false);
    } else if (hMenu != NULL && ::IsMenu(hMenu)) {
        const bool bRTL = IsRightToLeft();
        const int nCount = ::GetMenuItemCount(hMenu);
        for (int nPos = 0; nPos < nCount; nPos++) {
            MENUITEMINFOW mii;
            CString strText;
            if (!ExtReadMenuItemWithText(hMenu, nPos,
                                         MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_CHECKMARKS | MIIM_DATA, mii,
                                         strText)) {
                // An item that cannot be read ends the loop and makes the result false, but the
                // buttons made so far stay.
                bResult = false;
                break;
            }
            // Right to left, each item goes in at the front, so File, Edit, Help become Help,
            // Edit, File. Left to right, the position matches the index because each pass adds
            // exactly one button or ends the loop.
            const int nInsert = bRTL ? 0 : nPos;
            // An item with neither a popup nor an identifier is a separator and becomes a button
            // with command 0.
            if (mii.hSubMenu == NULL && mii.wID == 0) {
                if (!InsertButton(nInsert, 0, false))
                    break;
                continue;
            }
            CExtCmdItem* pCmd = NULL;
            bool bWindowList = false;
            if (mii.hSubMenu == NULL) {
                // A plain item uses its registered command when there is one, so the button shows
                // the state and texts known to the command manager.
                pCmd = strProfile.IsEmpty() ? NULL : g_CmdManager->GetCommand(strProfile, mii.wID);
                if (pCmd == NULL && !strProfile.IsEmpty()) {
                    // An unregistered plain item gets a temporary command of
                    // its own id and text (whether or not the option asks
                    // for it): the button never reads a missing record.
                    pCmd = g_CmdManager->AllocateCommand(strProfile, mii.wID);
                    if (pCmd != NULL) {
                        pCmd->SetStateBit(CExtCmdItem::STATE_NO_USAGE_SAVE | CExtCmdItem::STATE_BASICCMDPROP);
                        pCmd->Enable(true);
                    }
                }
            } else {
                if (!strProfile.IsEmpty()) {
                    // A popup has no command identifier of its own, so the manager hands out a
                    // free one. The state bits set below mark the command for removal at the next
                    // rebuild.
                    pCmd = g_CmdManager->AllocateCommand(strProfile);
                    if (pCmd == NULL)
                        break;
                    pCmd->SetStateBit(CExtCmdItem::STATE_NO_USAGE_SAVE | CExtCmdItem::STATE_BASICCMDPROP);
                }
                // The popup with the set name gets the list of MDI windows. With no name set, no
                // popup gets it.
                if (IsMdiSupportEnabled() && !m_sMdiWindowPopupName.IsEmpty())
                    bWindowList = PreparedPopupName(strText) == m_sMdiWindowPopupName;
            }
            if (pCmd != NULL) {
                // Only empty texts are filled in, so a registered command keeps the wording it
                // already has.
                if (pCmd->m_sMenuText.IsEmpty())
                    pCmd->m_sMenuText = strText;
                if (pCmd->m_sToolbarText.IsEmpty())
                    pCmd->m_sToolbarText = strText;
            }
            // Without a profile there is no command record, and the button takes the identifier
            // from the menu itself.
            const UINT nCmdID = pCmd != NULL ? pCmd->m_nCmdID : mii.wID;
            if (!InsertButton(nInsert, nCmdID, false))
                break;
            if (mii.hSubMenu != NULL) {
                SetButtonMenu(nInsert, mii.hSubMenu, false, false, false);
                if (bWindowList)
                    SetButtonMdiWindowsMenu(nInsert, true);
            }
        }
        InitContentExpandButton();
    }
    if (IsMdiSupportEnabled()) {
        CFrameWnd* pFrame = GetDockingFrame();
        // While an OLE object is active in place, the MDI buttons are not added or removed. The
        // child is still hooked by the call after this block.
        if (pFrame == NULL || !IsOleInPlaceActive(pFrame)) {
            // Clearing the bar also removed the MDI buttons, so they are put back here. A change
            // makes a layout necessary even if the caller asked for none.
            if (SyncMdiButtons(false))
                bRecalcLayout = true;
        }
        OnActiveMdiChildChanged();
    }
    // A bar without a dock site has no frame to lay out, so it skips this block.
    if (bRecalcLayout && m_pDockSite != NULL && IsBarWindowAlive()) {
        CFrameWnd* pParentFrame = GetParentFrame();
        if (pParentFrame != NULL) {
            pParentFrame->RecalcLayout();
            if (pParentFrame->IsKindOf(RUNTIME_CLASS(CExtMiniDockFrameWnd)))
                pParentFrame->SetWindowPos(NULL, 0, 0, 0, 0, 0x237);
        }
        Invalidate(TRUE);
        RecalcFrameLayout();
        UpdateWindow();
    }
    return bResult;
}

// ---- layout ----

CSize CExtMenuControlBar::GetDefaultButtonSize() const
{
    return IsDockedHorizontally() ? CSize(22, 19) : CSize(19, 22);
}

bool CExtMenuControlBar::IsWrapToDockBarEnabled()
{
    if (IsOutsideFrame())
        return false;
    // A floating bar does not wrap and a docked one does while customizing. In other cases
    // wrapping is allowed only when there is no chevron to take the buttons that do not fit.
    if (m_pDockBar != NULL) {
        if (IsFloating())
            return false;
        if (IsCustomizeMode())
            return true;
    }
    return (m_nMenuBarOptions & optionNoChevron) != 0;
}

void CExtMenuControlBar::RecalcFrameLayout()
{
    CExtToolControlBar::RecalcFrameLayout();
    if (!IsBarWindowAlive() || !IsFloating() || m_pDockSite == NULL)
        return;
    const HWND hWndSite = m_pDockSite->GetSafeHwnd();
    // A floating bar also needs its site laid out, but a hidden or minimized site is left alone.
    if (hWndSite != NULL && ::IsWindowVisible(hWndSite) && !::IsIconic(hWndSite))
        m_pDockSite->RecalcLayout(TRUE);
}

void CExtMenuControlBar::RecalcButtonsLayout()
{
    CExtToolControlBar::RecalcButtonsLayout();
    // The base class has placed the buttons one after another. What follows only moves the right
    // button to the far end, which needs a second button and a bar that is not floating.
    if ((IsFloating() && m_pDockBar != NULL) || GetButtonsCount() < 2)
        return;
    CExtBarMdiRightButton* pRight = FindMdiRightButton();
    if (pRight == NULL || !pRight->IsVisible() || (pRight->GetStyle() & CExtBarButton::styleHidden) != 0)
        return;
    const bool bHorz = m_pDockBar != NULL ? !IsDockedVertically() : IsHorizontalBar();
    CRect rcClient;
    GetClientRect(&rcClient);
    CRect rcRight = pRight->GetRect();
    // Example without a chevron: in a client area 400 wide the far end is 399, so a right button
    // from 200 to 260 moves by 139 to lie from 339 to 399.
    int nFarEnd = (bHorz ? rcClient.right : rcClient.bottom) - 1;
    const int nRight = GetButtonIndex(pRight);
    CExtBarButton* pChevron = GetButton(nRight + 1);
    const bool bChevronAfter = pChevron != NULL && IsContentExpandButtonAt(nRight + 1) && pChevron->IsVisible() &&
                               (pChevron->GetStyle() & CExtBarButton::styleHidden) == 0;
    CRect rcChevron = bChevronAfter ? pChevron->GetRect() : CRect(0, 0, 0, 0);
    if (bChevronAfter)
        nFarEnd = (bHorz ? rcChevron.left : rcChevron.top) - 1;
    const int nEnd = bHorz ? rcRight.right : rcRight.bottom;
    // The button already reaches the far end, or the buttons fill the bar, so there is no free
    // room to move it into.
    if (nEnd >= nFarEnd)
        return;
    if (bChevronAfter) {
        // The chevron takes the place where the right buttons began, and
        // the right buttons end at the chevron's old far edge.
        const int nChevronFar = bHorz ? rcChevron.right : rcChevron.bottom;
        // Example: the right button lies from 200 to 260 and the chevron from 388 to 400. The
        // chevron moves to 200 to 212 and the right button to 340 to 400. Both starting values are
        // read before either rectangle is moved.
        const int nStart = bHorz ? rcRight.left : rcRight.top;
        if (bHorz) {
            rcChevron.OffsetRect(nStart - rcChevron.left, 0);
            rcRight.OffsetRect(nChevronFar - rcRight.right, 0);
        } else {
            rcChevron.OffsetRect(0, nStart - rcChevron.top);
            rcRight.OffsetRect(0, nChevronFar - rcRight.bottom);
        }
        pChevron->SetRect(rcChevron);
    } else if (bHorz)
        rcRight.OffsetRect(nFarEnd - rcRight.right, 0);
    else
        rcRight.OffsetRect(0, nFarEnd - rcRight.bottom);
    pRight->SetRect(rcRight);
}

int CExtMenuControlBar::GetNextVisibleButtonIndex(int nStart, bool bForward, bool bSkipDisabled)
{
    const int nCount = GetButtonsCount();
    if (nCount == 0)
        return -1;
    // A single button is returned without looking at whether it is visible or enabled.
    if (nCount == 1)
        return 0;
    int nIndex = nStart;
    for (int nStep = 0; nStep < nCount; nStep++) {
        nIndex += bForward ? 1 : -1;
        // The search wraps at both ends: with four buttons, going forward from 3 leads to 0. A
        // start of -1 works too, giving 0 forwards and 3 backwards as the first index tried.
        if (nIndex < 0)
            nIndex = nCount - 1;
        else if (nIndex >= nCount)
            nIndex = 0;
        if (nIndex == nStart)
            break;
        CExtBarButton* pButton = GetButton(nIndex);
        if (pButton == NULL || !pButton->IsVisibleLeaf())
            continue;
        if (bSkipDisabled && pButton->IsDisabled())
            continue;
        return nIndex;
    }
    // Nothing suitable was found, so the caller gets its own start index back, even if that was
    // -1.
    return nStart;
}

// ---- dragging ----

void CExtMenuControlBar::OnDragStart()
{
    // Highlighting and open menus are ended before the drag begins, as both rely on the bar
    // staying where it is.
    LeaveHotItemMode(true);
    if (g_bMenuTracking)
        CancelAllTracking();
    CExtToolControlBar::OnDragStart();
}

void CExtMenuControlBar::OnDragEnd(InternalDraggingState_t& stateShown, InternalDraggingState_t& stateNew,
                                   bool bCancelled)
{
    CExtToolControlBar::OnDragEnd(stateShown, stateNew, bCancelled);
    if (IsMdiSupportEnabled() && IsBarWindowAlive()) {
        // SyncMdiButtons does nothing while a bar is dragged, so changes of the child during the
        // drag are caught up here, after the base class has ended it.
        SyncMdiButtons(true);
        RecalcButtonsLayout();
    }
}

// ---- menu tracking and the mouse ----

bool CExtMenuControlBar::TrackButtonMenu(int nIndex, bool bSelectAny, bool bDelayedTracking, bool bNoAnimation)
{
    (void)bSelectAny, (void)bDelayedTracking;
    if (g_bMenuTracking && nIndex == m_nTrackingButtonIndex)
        return true;
    if (!MakeVisible())
        return false;
    LeaveHotItemMode(true);
    // Leaving hot item mode may have ended the window, so it is tested again before a message goes
    // to it.
    if (!IsBarWindowAlive())
        return false;
    // The option decides whether the request runs at once or after the current message. In both
    // cases true means only that the request was made, not that a menu is open.
    if ((m_nMenuBarOptions & optionPostTrackRequest) != 0)
        PostMessage(g_nMsgTrackButtonMenu, WPARAM(nIndex), LPARAM(bNoAnimation ? 1 : 0));
    else
        SendMessage(g_nMsgTrackButtonMenu, WPARAM(nIndex), LPARAM(bNoAnimation ? 1 : 0));
    return true;
}

LRESULT CExtMenuControlBar::OnTrackButtonMenu(WPARAM wParam, LPARAM lParam)
{
    CWnd* pOwner = m_pDockSite;
    if (pOwner == NULL) {
        pOwner = GetOwner();
        if (pOwner == NULL)
            pOwner = GetParent();
    }
    // A disabled owner, as under a modal dialog, must not have its menu opened.
    if (pOwner == NULL || !pOwner->IsWindowEnabled() || GetButtonsCount() == 0)
        return 0;
    const int nIndex = int(wParam);
    CExtBarButton* pButton = GetButton(nIndex);
    if (pButton == NULL) {
        LeaveHotItemMode(true);
        CancelAllTracking();
        return 0;
    }
    // When a menu is already being tracked, the base class switches to this button's menu.
    // Otherwise the code below only makes the item hot.
    if (pButton->IsAbleToTrackMenu() && CExtPopupMenuWnd::IsTrackingActive()) {
        CExtToolControlBar::TrackButtonMenu(nIndex, true, false, lParam != 0);
        return 0;
    }
    // The handle is kept because ending the tracking can run code that destroys the bar. It is
    // checked again after each such step before members are used.
    const HWND hWndBar = m_hWnd;
    CancelAllTracking();
    if (!::IsWindow(hWndBar))
        return 0;
    if (CExtMouseCaptureSink::GetCapture() == hWndBar)
        CExtMouseCaptureSink::ReleaseCapture();
    // The focused window is told to end its own mode first, but only on entering hot item mode,
    // not when moving on inside it.
    if (!IsHotItemMode())
        CancelModeOfFocus();
    if (!::IsWindow(hWndBar))
        return 0;
    m_nHotItemIndex = nIndex;
    if (!IsHotItemMode()) {
        SetHotItemMode(true);
        ShowKeyTips();
    }
    UpdateHotItem(true);
    return 0;
}

LRESULT CExtMenuControlBar::OnMenuBarMenuClosed(WPARAM wParam, LPARAM lParam)
{
    // The index is read before the base class handles the closing, as that may reset it.
    const int nTracked = g_bMenuTracking ? m_nTrackingButtonIndex : -1;
    const HWND hWndBar = m_hWnd;
    const LRESULT lResult = CExtToolControlBar::OnMenuClosedNotify(wParam, lParam);
    // Escape closed the top-level menu of an item: like a window menu, the
    // bar goes back to that item highlighted. The request is posted, so it
    // runs once the closing menu has ended every bar's tracking.
    if (g_bClosingMenuByEscape && nTracked >= 0 && ::IsWindow(hWndBar) && GetButton(nTracked) != NULL)
        ::PostMessageW(hWndBar, g_nMsgTrackButtonMenu, WPARAM(nTracked), 1);
    return lResult;
}

void CExtMenuControlBar::CancelModeOfFocus()
{
    if (CExtPopupMenuWnd::IsTrackingActive())
        return;
    const HWND hWndFocus = ::GetFocus();
    // WM_CANCELMODE makes the focused window drop a capture or similar state; the in-place edit of
    // a text field, for one, cancels its editing on it. The focus itself is not moved.
    if (hWndFocus != NULL)
        ::SendMessageW(hWndFocus, WM_CANCELMODE, 0, 0);
}

void CExtMenuControlBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A press on the item whose menu is already open is ignored, so it does not start that menu a
    // second time.
    if (!IsHotItemMode() && g_bMenuTracking && m_nTrackingButtonIndex >= 0 &&
        HitTestButton(point) == m_nTrackingButtonIndex)
        return;
    CExtToolControlBar::OnLButtonDown(nFlags, point);
}

void CExtMenuControlBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    const HWND hWndBar = m_hWnd;
    CExtToolControlBar::OnLButtonUp(nFlags, point);
    // Handling the release may have run a command that deleted the bar. Asking for the object
    // behind the handle also rules out a new window that was given the same handle.
    if (!::IsWindow(hWndBar) || CWnd::FromHandlePermanent(hWndBar) != this)
        return;
    // A release of the mouse button ends hot item mode, together with its key tips and highlight.
    if (IsHotItemMode()) {
        m_nMenuBarMode &= BYTE(~modeHotItem);
        HideKeyTips();
        UpdateHotItem(false);
    }
    Invalidate();
}

// ---- destruction ----

void CExtMenuControlBar::OnDestroy()
{
    // The profile is looked up by window handle, so the command has to be removed while the window
    // still exists. Clearing the identifier keeps it from being removed or used again.
    if (m_nMdiButtonCmdID != 0) {
        LPCTSTR lpszProfile = g_CmdManager->GetProfileNameForWindow(m_hWnd);
        if (lpszProfile != NULL)
            g_CmdManager->RemoveCommand(lpszProfile, m_nMdiButtonCmdID);
        m_nMdiButtonCmdID = 0;
    }
    // The hooks are taken off before the base class finishes, and the handles are cleared so that
    // later code does not treat those windows as hooked.
    RemoveAllWindowHooks();
    m_hWndHooked = NULL;
    m_hWndMdiClient = NULL;
    m_hWndFrameHooked = NULL;
    m_hWndTopHooked = NULL;
    CExtToolControlBar::OnDestroy();
}
