/*
 * Carries the basic life cycle of a toolkit control bar and answers questions about where it sits
 * and which frame it belongs to. The constructor registers the shared window class and enters the
 * bar in the global list. Create then builds the window, during which PreCreateWindow sets the
 * class and PreSubclassWindow adapts the options to the parent. The destructor takes the bar out
 * of the shared state again. With a dock site, the place queries go by the dock bar's control id;
 * without one, they go by the bar's own style bits. Static helpers walk child windows, parent
 * frames or a frame's bar list.
 */
#include "ExtControlBar.h"

#include "AfxDocView.h"
#include "AfxFrameWnd.h"
#include "AfxMDI.h"
#include "AfxMap.h"
#include "AfxMiniFrame.h"
#include "AfxWndClass.h"

#include "ExtCmdManager.h"
#include "ExtControlBarGlobals.h"
#include "ExtDockBar.h"
#include "ExtDockDynBar.h"
#include "ExtDynTabControlBar.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtCustomize.h"
#include "ExtCustomizeToolbarsListBox.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuTipWnd.h"
#include "ExtPopupMenuWnd.h"
#include "ExtResourceManager.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CExtControlBar, CControlBar)

static const wchar_t kControlBarClassName[] = L"DaraVUD-ControlBar";

bool CExtControlBar::g_bControlBarClassRegistered = false;
// While this is set, IsBarOperationAllowed answers false, so the base permission queries for
// dragging, closing, auto-hiding and the menu button all refuse, and bars stay out of the panels
// menu.
bool CExtControlBar::g_bLockAllBars = false;
bool CExtControlBar::g_bCustomNcAreaQuery = false;
bool CExtControlBar::g_bHideExtraFlag = false;
bool CExtControlBar::g_bUseTipWindow = true;
bool CExtControlBar::g_bUseCmdManagerForSetMessageString = true;
INT CExtControlBar::g_nDragOverTabSelectDelay = 500;
// A plain pointer that owns nothing; the destructor clears it when the bar it names goes away.
CExtControlBar* CExtControlBar::g_pBarBeingFloated = NULL;

static INT SmallCaptionHeight() { return ::GetSystemMetrics(SM_CYSMCAPTION); }

// System metrics are read once here, so the default sizes do not follow a later metric change by
// themselves. Separators are capped at 4 pixels: a frame width of 8 gives 4, a frame width of 3
// gives 3.
CExtControlBar::CExtControlBar()
    : CExtAnimationSite(true), m_nOptions(optionCaptionAtTop | optionSizeOnSizeParent | optionInPanelsMenu),
      m_nCaptionHeight(SmallCaptionHeight() + 1), m_nCaptionWidth(SmallCaptionHeight() + 1),
      m_nSeparatorHeight(std::min(4, ::GetSystemMetrics(SM_CYFRAME))),
      m_nSeparatorWidth(std::min(4, ::GetSystemMetrics(SM_CXFRAME))), m_nMinHW(0), m_nMinVH(0), m_nTrackerOffset(0),
      m_nMetricOffset(0), m_nAutoHideWidth(-1), m_nAutoHideHeight(-1), m_sizeDockedH(200, 150),
      m_sizeDockedV(150, 200), m_sizeFloated(200, 200), m_rcCaption(0, 0, 0, 0), m_rcRowResizer(0, 0, 0, 0),
      m_rcFarBarResizer(0, 0, 0, 0), m_rcNearBarResizer(0, 0, 0, 0), m_nStateFlagsExt(stateRepositionChild),
      m_bTipsOff(0), m_nRowLengthToRestore(0), m_ptFloatPos(0, 0), m_ptGrabOffsetFloating(0, 0),
      m_ptGrabOffsetDockedH(0, 0), m_ptGrabOffsetDockedV(0, 0), m_nCaptionState(0), m_ptLastDrag(-1, -1),
      m_nKeepObject(0), m_nFlashStepsLeft(0), m_nFlashPeriod(0), m_nFlashTimerId(99),
      m_clrFlashText(COLORREF(-1)), m_clrFlashBk(COLORREF(-1)), m_nFlashFlags(0), m_nRepositionReason(0),
      m_nVisibilityRecord(0), m_nBarTag(0), m_pCustomizeSiteCache(NULL), m_nJustShown(0)
{
    // The result can be ignored here because Create and PreCreateWindow call it again and stop
    // when it fails.
    RegisterControlBarClass();
    // The minimum extents build on the separator sizes set in the initializer list. With a small
    // caption of 23 and a separator of 4, each extent is 23 + 4 + 1 = 28.
    m_nMinHW = SmallCaptionHeight() + m_nSeparatorWidth + 1;
    m_nMinVH = SmallCaptionHeight() + m_nSeparatorHeight + 1;
    // The list stores a bare pointer, so the destructor has to remove it or walks over the list
    // would reach a dead bar.
    g_arrExtControlBars.Add(this);
}

CExtControlBar::~CExtControlBar()
{
    RemoveAnimationClients(0, -1, false);
    // The constructor adds the bar once, so the search stops at the first match; stopping also
    // avoids stepping on through indexes that RemoveAt has just shifted.
    for (INT i = 0; i < (INT)g_arrExtControlBars.GetSize(); i++) {
        if (g_arrExtControlBars[i] == this) {
            g_arrExtControlBars.RemoveAt(i);
            break;
        }
    }
    // A bar going away must not stay the one being floated.
    if (g_pBarBeingFloated == this)
        g_pBarBeingFloated = NULL;
    // The caption buttons keep a pointer back to this bar and so must not outlive it.
    DeleteCaptionButtons();
}

// Answers true when the class was registered earlier, was found already registered, or is
// registered now. Only a failed registration gives false, and the next call then tries again.
bool CExtControlBar::RegisterControlBarClass()
{
    if (g_bControlBarClassRegistered)
        return true;
    WNDCLASSW wc = {};
    HINSTANCE hInst = AfxGetInstanceHandle();
    if (!::GetClassInfoW(hInst, kControlBarClassName, &wc)) {
        // The failed lookup may have written to the record, so it is cleared again and the fields
        // not set below stay zero.
        wc = {};
        // Without CS_DBLCLKS the window would get no double-click messages; CS_GLOBALCLASS lets
        // other modules of the process use the class too.
        wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_GLOBALCLASS;
        // The class itself only needs the default procedure, since the framework subclasses the
        // windows it creates and routes their messages to WindowProc.
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = hInst;
        wc.hCursor = ::LoadCursorW(NULL, IDC_ARROW);
        wc.lpszClassName = kControlBarClassName;
        if (!AfxRegisterClass(&wc))
            return false;
    }
    g_bControlBarClassRegistered = true;
    return true;
}

// The caption a bar gets from its id when Create is given no text: the
// command's menu text without ampersands, else the string resource.
static CString CaptionFromId(CWnd* pParentWnd, UINT nID)
{
    CString strText;
    // Both 0 and -1 stand for "no id", so neither is looked up and the caption stays empty.
    if (nID == 0 || nID == UINT(-1))
        return strText;
    CExtCmdItem* pCmd = NULL;
    // The command profile is found through the parent window, so without a live parent only the
    // string resource can supply the text.
    if (pParentWnd != NULL && pParentWnd->GetSafeHwnd() != NULL) {
        LPCTSTR lpszProfile = g_CmdManager->GetProfileNameForWindow(pParentWnd->GetSafeHwnd());
        if (lpszProfile != NULL)
            pCmd = g_CmdManager->GetCommand(lpszProfile, nID);
    }
    if (pCmd != NULL) {
        strText = pCmd->m_sMenuText;
        strText.Remove(L'&');
    } else if (!g_ResourceManager->LoadString(strText, nID)) {
        strText.Empty();
    }
    return strText;
}

bool CExtControlBar::Create(LPCTSTR lpszWindowName, CWnd* pParentWnd, UINT nID, DWORD dwStyle)
{
    if (!RegisterControlBarClass())
        return false;
    // Must be set before the window is created: PreSubclassWindow runs during creation and reads
    // CBRS_TOOLTIPS from m_dwStyle.
    m_dwStyle = dwStyle & CBRS_ALL;
    CString strCaption = lpszWindowName != NULL ? CString(lpszWindowName) : CaptionFromId(pParentWnd, nID);
    // Command strings may carry a second part after a line feed, so "Output\nShow the output"
    // gives the caption "Output".
    int nLineFeed = strCaption.Find(L'\n');
    if (nLineFeed >= 0)
        strCaption = strCaption.Left(nLineFeed);
    CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    HBRUSH hBrush = pPM != NULL ? pPM->GetBrush(COLOR_3DFACE) : NULL;
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(NULL, IDC_ARROW), hBrush, NULL);
    // The mask clears the bits of CBRS_ALL, which are control bar styles kept in m_dwStyle. Left
    // in, CBRS_GRIPPER (0x00400000) would be taken by the window as WS_DLGFRAME. WS_CLIPCHILDREN
    // keeps the bar from painting over its children.
    DWORD dwWndStyle = (dwStyle & 0xFFBF0000) | WS_CLIPCHILDREN;
    if (!CWnd::Create(lpszClass, strCaption, dwWndStyle, CRect(0, 0, 0, 0), pParentWnd, nID))
        return false;
    // A child window inherits right-to-left layout from a mirrored parent. Both bits are taken off
    // again, and SWP_FRAMECHANGED makes the window recalculate its non-client area without them.
    const DWORD dwMirrorBits = WS_EX_LAYOUTRTL | WS_EX_LEFTSCROLLBAR;
    if ((GetExStyle() & dwMirrorBits) != 0)
        ModifyStyleEx(dwMirrorBits, 0, SWP_FRAMECHANGED);
    return true;
}

BOOL CExtControlBar::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!RegisterControlBarClass() || !CControlBar::PreCreateWindow(cs))
        return FALSE;
    // Set after the base call so that it has the last word, replacing whatever class name the
    // caller passed to the creation call.
    cs.lpszClass = kControlBarClassName;
    return TRUE;
}

void CExtControlBar::PreSubclassWindow()
{
    CControlBar::PreSubclassWindow();
    m_nOptions &= ~optionNoCmdUpdates;
    // A bar whose parent is neither a control bar nor a frame, such as one placed in a dialog, is
    // marked as standing outside a frame. FromHandlePermanent finds only parents that have a
    // lasting framework object; with any other parent the option stays as it was.
    if ((m_nOptions & optionOutsideFrame) == 0) {
        CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
        if (pParent != NULL && !pParent->IsKindOf(RUNTIME_CLASS(CControlBar)) &&
            !pParent->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
            m_nOptions |= optionOutsideFrame;
            m_dwStyle = GetStyle() & CBRS_ALL;
        }
    }
    if ((m_dwStyle & CBRS_TOOLTIPS) != 0)
        EnableToolTips(TRUE);
    // Done here as well as in Create because a bar attached to an existing window passes through
    // this function but not through Create.
    const DWORD dwMirrorBits = WS_EX_LAYOUTRTL | WS_EX_LEFTSCROLLBAR;
    if ((GetExStyle() & dwMirrorBits) != 0)
        ModifyStyleEx(dwMirrorBits, 0, SWP_FRAMECHANGED);
    // The bar is its own animation site; its window is not hooked.
    m_sink.SetSite(this, false);
}

BOOL CExtControlBar::DestroyWindow()
{
    // The hook is released first, while the window handle still exists. A second call finds no
    // window and reports success.
    UnhookAnimationWindow();
    if (GetSafeHwnd() == NULL)
        return TRUE;
    return CControlBar::DestroyWindow();
}

void CExtControlBar::PostNcDestroy()
{
    // Bit 0x01 of m_nKeepObject skips the base cleanup, which deletes an auto-delete bar. After
    // the base call the object may be gone, so nothing may touch a member there.
    if ((m_nKeepObject & 0x01) != 0)
        return;
    CControlBar::PostNcDestroy();
}

void CExtControlBar::OnPaintManagerChanged(CExtPaintManager* pGlobalPM)
{
    if (GetSafeHwnd() != NULL) {
        // With no DC, the query asks for metrics only. It runs before the animation site is told
        // of the change, and only for a bar that has a window.
        CUSTOM_NC_AREA_QUERY_DATA data(this, NULL);
        data.Notify();
    }
    CExtAnimationSite::OnPaintManagerChanged(pGlobalPM);
}

int CExtControlBar::g_nDockMarkerStyleOverride = -1;

int CExtControlBar::GetDockMarkerStyle()
{
    // Only -1 means "no override"; an override of 0 also wins and turns the markers off.
    if (g_nDockMarkerStyleOverride != -1)
        return g_nDockMarkerStyleOverride;
    CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    return pPM != NULL ? pPM->GetDockMarkerStyle() : 0;
}

// The toolkit control bars among the direct children of the window.
template <class F>
static void ForEachChildBar(CWnd* pWnd, F&& f)
{
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return;
    // The next sibling is read after the callback has run, so the callback must not destroy the
    // child it is given.
    for (HWND hChild = ::GetWindow(pWnd->m_hWnd, GW_CHILD); hChild != NULL;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        CWnd* pChild = CWnd::FromHandlePermanent(hChild);
        // A callback that returns true ends the walk; one that returns false goes on to the next
        // bar.
        if (pChild != NULL && pChild->IsKindOf(RUNTIME_CLASS(CExtControlBar)) &&
            f(static_cast<CExtControlBar*>(pChild)))
            return;
    }
}

bool CExtControlBar::PreTranslateMessageOfChildBars(CWnd* pWnd, MSG* pMsg)
{
    if (pMsg == NULL)
        return false;
    bool bHandled = false;
    // The assignment records the result and also returns it, so the walk ends at the first bar
    // that takes the message and later bars never see it.
    ForEachChildBar(pWnd, [&](CExtControlBar* pBar) { return bHandled = pBar->PreTranslateMessage(pMsg) != FALSE; });
    return bHandled;
}

void CExtControlBar::UpdateCmdUIOfChildBars(CWnd* pWnd, bool bDisableIfNoHandler)
{
    ForEachChildBar(pWnd, [&](CExtControlBar* pBar) {
        // The bar's commands go to its owner frame, else its parent frame.
        CWnd* pOwner = pBar->GetOwner();
        CFrameWnd* pTarget = pOwner != NULL && pOwner->IsFrameWnd() ? static_cast<CFrameWnd*>(pOwner)
                                                                    : pBar->GetParentFrame();
        if (pTarget != NULL)
            pBar->OnUpdateCmdUI(pTarget, bDisableIfNoHandler ? TRUE : FALSE);
        // Returning false keeps the walk going, so a bar without a target frame is skipped without
        // stopping the others.
        return false;
    });
}

HWND CExtControlBar::FindMdiClientWindow(HWND hWndFrame)
{
    if (hWndFrame == NULL || !::IsWindow(hWndFrame))
        return NULL;
    for (HWND hChild = ::GetWindow(hWndFrame, GW_CHILD); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        // The buffer starts empty, so a failed name query simply finds no match. Lower-casing
        // makes the system's "MDIClient" match, and searching for a part of the name also accepts
        // longer class names that contain it.
        WCHAR szClass[256] = L"";
        ::GetClassNameW(hChild, szClass, 256);
        ::CharLowerW(szClass);
        if (::wcsstr(szClass, L"mdiclient") != NULL)
            return hChild;
    }
    return NULL;
}

bool CExtControlBar::IsOleInPlaceActive(CFrameWnd* pFrame)
{
    if (pFrame == NULL || pFrame->GetSafeHwnd() == NULL)
        return false;
    CView* pView = pFrame->GetActiveView();
    if (pView == NULL || pView->IsKindOf(RUNTIME_CLASS(CPreviewView)))
        return false;
    CDocument* pDoc = pView->GetDocument();
    return pDoc != NULL && pDoc->IsKindOf(RUNTIME_CLASS(COleDocument)) && pDoc->GetInPlaceActiveItem(pView) != NULL;
}

bool CExtControlBar::LookupFrameFlag(HWND hWndFrame, bool& bFlag)
{
    static CMap<HWND, HWND, bool, bool> s_mapFrameFlags;
    return s_mapFrameFlags.Lookup(hWndFrame, bFlag) != FALSE;
}

bool CExtControlBar::SafeGetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* pWP)
{
    if (pWP == NULL || hWnd == NULL || !::IsWindow(hWnd))
        return false;
    // GetWindowPlacement fails unless the record's length is filled in first.
    pWP->length = sizeof(WINDOWPLACEMENT);
    return ::GetWindowPlacement(hWnd, pWP) != FALSE;
}

bool CExtControlBar::SafeSetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* pWP)
{
    if (pWP == NULL || hWnd == NULL || !::IsWindow(hWnd))
        return false;
    // The length is not set here, so the caller's record must already carry it; one filled by
    // SafeGetWindowPlacement does.
    return ::SetWindowPlacement(hWnd, pWP) != FALSE;
}

// ---- the bar's own operations ----

bool CExtControlBar::AddToShowHidePanelsMenu(CExtPopupMenuWnd* pPopup)
{
    if (pPopup == NULL || (m_nOptions & optionInPanelsMenu) == 0 || g_bLockAllBars)
        return false;
    // The item is identified by the bar's control id, the same id by which DoFrameBarCheck finds a
    // bar in its frame.
    return pPopup->InsertItemWithIconHandle(GetDlgCtrlID());
}

bool CExtControlBar::IsDockSiteInPrintPreview()
{
    if (m_pDockSite == NULL || (m_nOptions & optionOutsideFrame) != 0)
        return false;
    return IsInPrintPreview(m_pDockSite);
}

// The window whose enabled state stands for the bar's content: the bar's
// first child. A bar without one has no content window here (an auto-hide
// slider would hold it, and there is none).
static HWND ContentWindowOf(CExtControlBar* pBar)
{
    if (pBar->GetSafeHwnd() == NULL)
        return NULL;
    return ::GetWindow(pBar->m_hWnd, GW_CHILD);
}

void CExtControlBar::DisableContentWindow()
{
    HWND hWnd = ContentWindowOf(this);
    if (hWnd != NULL)
        ::EnableWindow(hWnd, FALSE);
}

void CExtControlBar::EnableContentWindow()
{
    HWND hWnd = ContentWindowOf(this);
    if (hWnd != NULL)
        ::EnableWindow(hWnd, TRUE);
}

void CExtControlBar::AddToCustomizeToolbarsList(CListBox* pListBox)
{
    // Only a bar that takes part in customization is listed, and only by the
    // customize dialog's toolbar list.
    if ((m_nFlashFlags & flashCustomizable) == 0)
        return;
    CExtCustomizeToolbarsListBox* pToolbarsList = dynamic_cast<CExtCustomizeToolbarsListBox*>(pListBox);
    if (pToolbarsList != NULL)
        pToolbarsList->AddToolbar(this, NULL);
}

void CExtControlBar::ShowBar(bool bShow, bool bDelay, bool bExtra)
{
    (void)bExtra;
    // Showing and hiding go through the docking frame rather than the bar's own window, so that
    // the frame can renew its layout. Without a live docking frame the call does nothing.
    CFrameWnd* pFrame = GetDockingFrame();
    if (pFrame != NULL && pFrame->GetSafeHwnd() != NULL)
        pFrame->ShowControlBar(this, bShow ? TRUE : FALSE, bDelay ? TRUE : FALSE);
}

CExtPopupMenuTipWnd* CExtControlBar::GetTipWindow() const
{
    // Tips need the class-wide switch on, the bar's own m_bTipsOff at 0 and the CBRS_TOOLTIPS
    // style; if one of these is lacking, the null result tells the caller to show none.
    if (!g_bUseTipWindow || m_bTipsOff != 0 || (m_dwStyle & CBRS_TOOLTIPS) == 0)
        return NULL;
    return CExtPopupMenuWnd::GetSite().GetTipWnd();
}

void CExtControlBar::SetupPopupMenuTracking(CExtPopupMenuTipWnd* pTipWnd, const RECT& rcScreen, LPCTSTR lpszText)
{
    if (pTipWnd == NULL)
        return;
    bool bAtBottom = false;
    // Only a fixed-mode bar at the bottom gets its tip above the item; resizable and floating bars
    // get it below. Without a dock site, the alignment bit in m_dwStyle decides.
    if (IsFixedMode() && IsFixedDockStyle()) {
        if (m_pDockSite != NULL)
            bAtBottom = GetDockBarCtrlID() == AFX_IDW_DOCKBAR_BOTTOM;
        else
            bAtBottom = (m_dwStyle & CBRS_ALIGN_BOTTOM) != 0;
    }
    pTipWnd->SetTipStyle(bAtBottom ? CExtPopupMenuTipWnd::styleRectAboveNoIcon
                                   : CExtPopupMenuTipWnd::styleRectBelowNoIcon);
    pTipWnd->SetText(lpszText);
    pTipWnd->ShowTip(this, rcScreen);
}

void CExtControlBar::RefreshFrame()
{
    if (GetSafeHwnd() != NULL && IsVisible())
        SetWindowPos(NULL, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

bool CExtControlBar::IsCustomizeMode()
{
    CExtCustomizeSite* pSite = GetCustomizeSite();
    return pSite != NULL && pSite->IsCustomizeMode();
}

CExtControlBar* CExtControlBar::GetTabbedContainer() const
{
    // A page lives in its tabbed container's inner dock bar.
    if (GetSafeHwnd() == NULL)
        return NULL;
    CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
    if (pParent == NULL || !pParent->IsKindOf(RUNTIME_CLASS(CExtDockDynTabBar)))
        return NULL;
    // The container is two levels up: the bar's parent is the inner dock bar, and that window's
    // parent is the container. The result is null when the grandparent is not a toolkit bar.
    return DYNAMIC_DOWNCAST(CExtControlBar, CWnd::FromHandlePermanent(::GetParent(pParent->m_hWnd)));
}

CExtControlBar* CExtControlBar::GetContainerBar() const
{
    // A pane in a container lives in the container's inner dock bar.
    if (GetSafeHwnd() == NULL)
        return NULL;
    CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
    if (pParent == NULL || !pParent->IsKindOf(RUNTIME_CLASS(CExtDockDynBar)))
        return NULL;
    return DYNAMIC_DOWNCAST(CExtControlBar, CWnd::FromHandlePermanent(::GetParent(pParent->m_hWnd)));
}

void CExtControlBar::UpdateBarCheckUI(CCmdUI* pCmdUI, bool bAlwaysCheck)
{
    if (pCmdUI == NULL)
        return;
    pCmdUI->Enable(IsClosingAllowed() ? TRUE : FALSE);
    // A bar without a fixed dock style is enabled but gets no check mark unless the caller
    // insists. The check follows the window's own WS_VISIBLE bit, so a bar inside a hidden parent
    // still counts as shown.
    if (bAlwaysCheck || IsFixedDockStyle())
        pCmdUI->SetCheck(GetSafeHwnd() != NULL && (GetStyle() & WS_VISIBLE) != 0 ? 1 : 0);
}

bool CExtControlBar::IsInActiveWindow() const
{
    if (GetSafeHwnd() == NULL)
        return false;
    return CExtPopupMenuWnd::CanTrackHover(m_hWnd, ::GetActiveWindow());
}

CExtCustomizeSite* CExtControlBar::GetCustomizeSite()
{
    if (GetSafeHwnd() == NULL)
        return NULL;
    // The search runs once per cached value, and "none found" is cached too, as the marker. A site
    // registered later is not noticed until the cache is set back to null.
    if (m_pCustomizeSiteCache == NULL) {
        CExtCustomizeSite* pSite = NULL;
        // Starts at the bar itself and takes the nearest site. For a popup window GetParent
        // returns the owner, so the walk also leads from a floating frame to the frame that owns
        // it.
        for (HWND hWnd = m_hWnd; hWnd != NULL && pSite == NULL; hWnd = ::GetParent(hWnd))
            g_mapExtCustomizeSites.Lookup(hWnd, pSite);
        m_pCustomizeSiteCache = pSite != NULL ? pSite : EXT_CUSTOMIZE_SITE_NONE;
    }
    // The marker is not a real address and must be turned into null before it leaves this
    // function.
    return m_pCustomizeSiteCache == EXT_CUSTOMIZE_SITE_NONE ? NULL : m_pCustomizeSiteCache;
}

// The bars come from the dock site's list, which also holds bars docked elsewhere, so candidates
// are narrowed to resizable ones with the same mini frame. A visible one among them makes the
// answer false; hidden ones do not count.
bool CExtControlBar::IsSingleBarInFloatingFrame() const
{
    if (m_pDockSite == NULL || GetSafeHwnd() == NULL || !IsVisible() || IsFixedMode())
        return false;
    CFrameWnd* pParentFrame = GetParentFrame();
    if (pParentFrame == NULL || !pParentFrame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)))
        return false;
    for (POSITION pos = m_pDockSite->m_listControlBars.GetHeadPosition(); pos != NULL;) {
        CControlBar* pBar = static_cast<CControlBar*>(m_pDockSite->m_listControlBars.GetNext(pos));
        if (pBar == this || pBar == NULL || !pBar->IsKindOf(RUNTIME_CLASS(CExtControlBar)))
            continue;
        CExtControlBar* pExtBar = static_cast<CExtControlBar*>(pBar);
        if (pExtBar->m_pDockSite == NULL || pExtBar->IsFixedMode() || pExtBar->GetSafeHwnd() == NULL ||
            pExtBar->GetParentFrame() != pParentFrame)
            continue;
        CExtDockBar* pDockBar = DYNAMIC_DOWNCAST(CExtDockBar, pExtBar->m_pDockBar);
        if (pDockBar == NULL || pDockBar->GetSafeHwnd() == NULL)
            continue;
        if (pExtBar->IsVisible())
            return false;
    }
    return true;
}

// Asks the window whether the focus may move into hWndNewFocus; true when
// nobody answers.
bool CExtControlBar::QueryFocusChangingEnabled(CWnd* pWndNotify, CWnd* pWndAsking, HWND hWndNewFocus)
{
    if (pWndNotify == NULL || pWndNotify->GetSafeHwnd() == NULL)
        return true;
    // The record starts with permission granted, and a receiver refuses by clearing
    // m_bCanChangeFocus. SendMessage returns only after the message is handled, so the record may
    // live on the stack.
    QUERY_FOCUS_CHANGING_DATA data(pWndAsking, hWndNewFocus);
    pWndNotify->SendMessage(g_nMsgQueryFocusChangingEnabled, (WPARAM)&data, 0);
    return data.m_bCanChangeFocus;
}

// ---- place queries ----

UINT CExtControlBar::GetDockBarCtrlID() const
{
    // A bar that has not been given a dock bar yet is judged by its parent window.
    CWnd* pDockBar = m_pDockBar != NULL ? static_cast<CWnd*>(m_pDockBar)
                                        : (GetSafeHwnd() != NULL ? GetParent() : NULL);
    if (pDockBar != NULL && pDockBar->GetSafeHwnd() != NULL && pDockBar->IsKindOf(RUNTIME_CLASS(CDockBar)))
        return (UINT)pDockBar->GetDlgCtrlID();
    // The fallback: whatever does not sit in a dock bar reports the floating id.
    return AFX_IDW_DOCKBAR_FLOAT;
}

bool CExtControlBar::IsDockedAtTop() const
{
    // The same pattern serves all four side queries. Without a dock site, one bit of the mask set
    // in m_dwStyle is enough for a yes.
    return m_pDockSite != NULL ? GetDockBarCtrlID() == AFX_IDW_DOCKBAR_TOP : (m_dwStyle & 0x2800) != 0;
}

bool CExtControlBar::IsDockedAtBottom() const
{
    return m_pDockSite != NULL ? GetDockBarCtrlID() == AFX_IDW_DOCKBAR_BOTTOM : (m_dwStyle & 0x8200) != 0;
}

bool CExtControlBar::IsDockedAtLeft() const
{
    return m_pDockSite != NULL ? GetDockBarCtrlID() == AFX_IDW_DOCKBAR_LEFT : (m_dwStyle & 0x1400) != 0;
}

bool CExtControlBar::IsDockedAtRight() const
{
    return m_pDockSite != NULL ? GetDockBarCtrlID() == AFX_IDW_DOCKBAR_RIGHT : (m_dwStyle & 0x4100) != 0;
}

bool CExtControlBar::IsDockedHorizontally() const
{
    if (m_pDockSite == NULL)
        return (m_dwStyle & 0xAA00) != 0;
    const UINT nID = GetDockBarCtrlID();
    return nID == AFX_IDW_DOCKBAR_TOP || nID == AFX_IDW_DOCKBAR_BOTTOM;
}

bool CExtControlBar::IsDockedVertically() const
{
    if (m_pDockSite == NULL)
        return (m_dwStyle & 0x5500) != 0;
    const UINT nID = GetDockBarCtrlID();
    return nID == AFX_IDW_DOCKBAR_LEFT || nID == AFX_IDW_DOCKBAR_RIGHT;
}

bool CExtControlBar::IsDocked() const
{
    // A bar without a dock site, such as one in a dialog, counts as docked, and therefore
    // IsFloating is false for it.
    if (m_pDockSite == NULL)
        return true;
    const UINT nID = GetDockBarCtrlID();
    // The range test works because the framework numbers the four side dock bars consecutively,
    // with the floating id just after the bottom one.
    return nID >= AFX_IDW_DOCKBAR_TOP && nID <= AFX_IDW_DOCKBAR_BOTTOM;
}

bool CExtControlBar::IsFloating() const { return !IsDocked() && GetSafeHwnd() != NULL && GetParentFrame() != NULL; }

// ---- class-wide operations ----

CFrameWnd* CExtControlBar::GetDockingFrameImpl(CControlBar* pBar)
{
    if (pBar == NULL)
        return NULL;
    if (pBar->m_pDockSite != NULL)
        return pBar->m_pDockSite;
    if (pBar->GetSafeHwnd() == NULL)
        return NULL;
    CFrameWnd* pFrame = pBar->GetParentFrame();
    // For a floating bar the first parent frame is the mini frame, so one more step leads to the
    // frame it belongs to. The result can still be null.
    if (pFrame != NULL && pFrame->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)))
        pFrame = pFrame->GetParentFrame();
    return pFrame;
}

HWND CExtControlBar::FindTopLevelWindow(HWND hWnd)
{
    // Stops at the first window without WS_CHILD, so the walk does not go on from a popup to its
    // owner.
    while (hWnd != NULL && (::GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_CHILD) != 0)
        hWnd = ::GetParent(hWnd);
    return hWnd;
}

bool CExtControlBar::IsInHelpMode(CWnd* pWnd)
{
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return false;
    CFrameWnd* pFrame = pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(pWnd)
                                                                  : pWnd->GetParentFrame();
    // Help mode in a frame further up counts as well. Mini frames are passed over, and the walk
    // goes on to their parent.
    for (; pFrame != NULL; pFrame = pFrame->GetParentFrame()) {
        if (!pFrame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)) && pFrame->m_bHelpMode)
            return true;
    }
    return false;
}

bool CExtControlBar::IsInPrintPreview(CFrameWnd* pFrame)
{
    if (pFrame == NULL || pFrame->GetSafeHwnd() == NULL)
        return false;
    CView* pView = pFrame->GetActiveView();
    return pView != NULL && pView->IsKindOf(RUNTIME_CLASS(CPreviewView));
}

bool CExtControlBar::IsOleInPlaceActiveForBar(CControlBar* pBar)
{
    return IsOleInPlaceActive(GetDockingFrameImpl(pBar));
}

CExtControlBar* CExtControlBar::FindFrameBarByTag(CFrameWnd* pFrame, INT nTag)
{
    // New bars start with tag 0, so searching for 0 would match a bar that was never tagged.
    if (pFrame == NULL || pFrame->GetSafeHwnd() == NULL || nTag == 0)
        return NULL;
    for (POSITION pos = pFrame->m_listControlBars.GetHeadPosition(); pos != NULL;) {
        CControlBar* pBar = static_cast<CControlBar*>(pFrame->m_listControlBars.GetNext(pos));
        if (pBar == NULL || pBar->IsDockBar() || !pBar->IsKindOf(RUNTIME_CLASS(CExtControlBar)))
            continue;
        if (static_cast<CExtControlBar*>(pBar)->GetBarTag() == nTag)
            return static_cast<CExtControlBar*>(pBar);
    }
    return NULL;
}

void CExtControlBar::CollectFrameBars(CExtControlBar* pBar, bool bRelative,
                                      CArray<CExtControlBar*, CExtControlBar*>& arr, DWORD dwFilter,
                                      CPoint ptScreen)
{
    // Cleared before the null check, so the caller never keeps results from an earlier call.
    arr.RemoveAll();
    if (pBar == NULL)
        return;
    CollectFrameBarsImpl(bRelative ? pBar : NULL, pBar->GetDockingFrame(), arr, dwFilter, ptScreen);
}

bool CExtControlBar::DoFrameBarCheck(CFrameWnd* pFrame, UINT nBarID, bool bToggle)
{
    if (pFrame == NULL || pFrame->GetSafeHwnd() == NULL)
        return false;
    CControlBar* pBar = pFrame->GetControlBar(nBarID);
    if (pBar == NULL)
        return false;
    if (pBar->IsKindOf(RUNTIME_CLASS(CExtControlBar))) {
        // Toolkit bars decide for themselves what showing means, and bToggle is passed on to them.
        // The true result says only that the bar was found.
        static_cast<CExtControlBar*>(pBar)->ShowAndActivate(bToggle);
        return true;
    }
    // Other bars are always switched to the opposite of their WS_VISIBLE bit, whatever bToggle
    // says.
    pFrame->ShowControlBar(pBar, (pBar->GetStyle() & WS_VISIBLE) == 0 ? TRUE : FALSE, FALSE);
    return true;
}
