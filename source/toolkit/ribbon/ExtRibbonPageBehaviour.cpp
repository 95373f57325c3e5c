// The ribbon page's painting, tips, messages and mouse: the page paints its
// groups, tabs (the selected one on top), right and quick access buttons
// through one off-screen image; a page inside a ribbon popup closes the
// chain of popups when a command or a menu ends it.
#include "ExtRibbonPage.h"

#include <algorithm>

#include "ExtChildClip.h"
#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtCustomizeCmdScreenTip.h"
#include "ExtCustomizeCmdTreeNode.h"
#include "ExtMemoryDC.h"
#include "ExtOwnThreadMessage.h"
#include "ExtPaintManager.h"
#include "ExtPopupScreenTipWnd.h"
#include "ExtRibbonBar.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonButtonFile.h"
#include "ExtRibbonButtonQuickAccess.h"
#include "ExtRibbonGuardedCall.h"
#include "ExtRibbonNodes.h"
#include "ExtRibbonPopupMenuWnd.h"

namespace {

// The paint manager's colour of ribbon texts on a page.
const int kColorRibbonText = 1015;

// Both conditions must hold: a button can be visible and still carry the hidden style.
bool IsShownButton(CExtBarButton* pButton)
{
    return pButton != NULL && pButton->IsVisible() && (pButton->GetStyle() & CExtBarButton::styleHidden) == 0;
}

// The page shown in a ribbon popup, null without one.
CExtRibbonPage* PageOfPopup(CExtRibbonPopupMenuWnd* pPopup)
{
    // The popup object can exist before its window is created or after it is destroyed, so both
    // the popup's and the page's handles are tested, not just the pointer.
    if (pPopup == NULL || pPopup->GetSafeHwnd() == NULL || pPopup->m_wndPage.GetSafeHwnd() == NULL)
        return NULL;
    return &pPopup->m_wndPage;
}

}  // namespace

// ---- painting ----

void CExtRibbonPage::DoPaint(CDC* pDC)
{
    if (pDC != NULL)
        DrawPage(*pDC);
}

// The painting order decides what ends up on top: background, groups, unselected tabs, the
// selected tab, right buttons, then quick access buttons.
void CExtRibbonPage::DrawPage(CDC& dc)
{
    if (GetSafeHwnd() == NULL)
        return;
    // Child windows paint themselves. Taking them out of the clip region first keeps the page's
    // image from being drawn over them.
    ExcludeChildWindowsFromClip(dc.GetSafeHdc(), m_hWnd);
    CRect rcClient;
    GetClientRect(&rcClient);
    const bool bTransparent = (m_nTransparentPainting & 0x01) != 0;
    CExtMemoryDC dcImage(&dc, &rcClient,
                         bTransparent ? (CExtMemoryDC::MDCOPT_MEMORY | CExtMemoryDC::MDCOPT_DIB_SECTION)
                                      : (CExtMemoryDC::MDCOPT_MEMORY | CExtMemoryDC::MDCOPT_FILL_SURFACE));
    // If the off-screen image could not be created, everything below draws straight to the target,
    // which may flicker but still shows the page.
    CDC& dcDraw = dcImage.GetSafeHdc() != NULL ? static_cast<CDC&>(dcImage) : dc;
    if (bTransparent)
        dcDraw.FillSolidRect(&rcClient, RGB(0, 0, 0));
    DoPaintBackground(&dcDraw);
    CExtPaintManager* pPM = CExtControlBar::GetPaintManager();
    dcDraw.SetTextColor(pPM != NULL ? pPM->GetColor(kColorRibbonText, this) : ::GetSysColor(COLOR_BTNTEXT));
    dcDraw.SetBkMode(TRANSPARENT);
    // The stock font is the fallback when the bar has none. Stock objects belong to the system, so
    // it is never deleted here.
    HFONT hFont = GetBarFont(false, true);
    if (hFont == NULL)
        hFont = (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
    HGDIOBJ hOldFont = ::SelectObject(dcDraw.GetSafeHdc(), hFont);
    // A collapsed ribbon skips its groups, while its tabs and buttons are still painted.
    if (IsRibbonExpanded()) {
        for (INT_PTR i = 0; i < m_arrGroupButtons.GetSize(); i++) {
            CExtBarButton* pGroup = reinterpret_cast<CExtBarButton*>(m_arrGroupButtons[i]);
            // A group paints its frame, then its buttons.
            if (IsShownButton(pGroup))
                pGroup->PaintCompound(dcDraw, false, true, false);
        }
    }
    // The selected tab paints over its neighbours.
    const int nSelected = GetSelectedTabIndex();
    // With three tabs and index 1 selected, the loop paints 0 and 2, and tab 1 follows. With a
    // selected index of -1, the loop paints them all and the step after it is skipped.
    for (INT_PTR i = 0; i < m_arrTabButtons.GetSize(); i++) {
        if (i != nSelected)
            reinterpret_cast<CExtBarButton*>(m_arrTabButtons[i])->Paint(dcDraw);
    }
    if (nSelected >= 0 && nSelected < m_arrTabButtons.GetSize())
        reinterpret_cast<CExtBarButton*>(m_arrTabButtons[nSelected])->Paint(dcDraw);
    for (INT_PTR i = 0; i < m_arrRightButtons.GetSize(); i++)
        m_arrRightButtons[i]->Paint(dcDraw);
    // When the page sits in the frame caption, its quick access buttons are not painted here.
    if (!IsInFrameCaption()) {
        for (INT_PTR i = 0; i < m_arrQatbButtons.GetSize(); i++) {
            if (IsShownButton(m_arrQatbButtons[i]))
                m_arrQatbButtons[i]->Paint(dcDraw);
        }
    }
    ::SelectObject(dcDraw.GetSafeHdc(), hOldFont);
    if (pPM != NULL)
        pPM->OnBeforePaint(this);
}

// The bar's general background goes first, and the paint manager then draws the group area, the
// tab band and the bottom band over it. Without a paint manager only the general background
// appears.
void CExtRibbonPage::DoPaintBackground(CDC* pDC)
{
    if (pDC == NULL || GetSafeHwnd() == NULL)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    const int nCaption = GetCaptionBandHeight();
    const int nTabs = GetTabBandHeight();
    CExtPaintManager* pPM = CExtControlBar::GetPaintManager();
    // In transparent mode the general background stays out of the caption band, which keeps what
    // the image already holds. With a caption of 30 and tabs of 24, painting starts at 30, or at
    // 54 when tab animation is off.
    if ((m_nTransparentPainting & 0x01) != 0) {
        CRect rcBelow = rcClient;
        rcBelow.top += nCaption;
        // A skin without tab animation leaves the tab band to the page too.
        if (pPM != NULL && pPM->IsRibbonTabAnimationOff(this))
            rcBelow.top += nTabs;
        // This inner image lives only inside this block, so it is finished before the paint
        // manager draws on pDC below.
        CExtMemoryDC dcBelow(pDC, &rcBelow, CExtMemoryDC::MDCOPT_MEMORY | CExtMemoryDC::MDCOPT_DIB_SECTION);
        CExtControlBar::DoPaintBackground(dcBelow.GetSafeHdc() != NULL ? static_cast<CDC*>(&dcBelow) : pDC);
    } else {
        CExtControlBar::DoPaintBackground(pDC);
    }
    if (pPM == NULL)
        return;
    // The group area is what remains between the upper bands and the bottom band. In a client area
    // 150 high with a caption of 30, tabs of 24 and a bottom band of 26, it runs from 54 to 124.
    // In a very low window bottom can fall to top or above it, which the next test rules out.
    CRect rcGroups = rcClient;
    rcGroups.top += nCaption + nTabs;
    rcGroups.bottom -= GetBottomBandHeight();
    if (IsRibbonExpanded() && rcGroups.bottom > rcGroups.top && pDC->RectVisible(&rcGroups))
        pPM->PaintRibbonPage(*pDC, rcGroups, this);
    CRect rcTabBand(rcClient.left, rcClient.top + nCaption, rcClient.right, rcClient.top + nCaption + nTabs);
    OnLayoutTopBand(rcTabBand);
    // The copy is taken after OnLayoutTopBand, so both rectangles start from the same band and
    // differ only in the extra height at the bottom.
    CRect rcTabBandExtended = rcTabBand;
    rcTabBandExtended.bottom += GetTabBandExtraHeight();
    if (nTabs > 0 && pDC->RectVisible(&rcTabBandExtended))
        pPM->PaintRibbonTabArea(*pDC, rcClient, rcTabBand, rcTabBandExtended, this);
    const int nBottom = GetBottomBandHeight();
    // The bottom band belongs to the quick access buttons, so it is drawn only when they are
    // placed below the ribbon.
    if (!IsQatbAboveRibbon() && nBottom > 0) {
        CRect rcBottom = rcClient;
        rcBottom.top = rcBottom.bottom - nBottom;
        if (pDC->RectVisible(&rcBottom))
            pPM->PaintRibbonBackgroundExtra(*pDC, rcBottom, this);
    }
}

// ---- tips ----

CExtPopupMenuTipWnd* CExtRibbonPage::GetTipWindow() const
{
    // The base class decides whether there is a tip window at all. Only when it has one is the
    // page's own screen tip window returned in its place.
    if (CExtControlBar::GetTipWindow() == NULL)
        return NULL;
    return const_cast<CExtPopupScreenTipWnd*>(&m_wndScreenTip);
}

// The shortcut goes to the caption if there is one, otherwise to the main text: "Paste" with
// "Ctrl+V" becomes "Paste (Ctrl+V)". With both empty it is dropped, so a shortcut never stands
// alone as a tip.
void CExtRibbonPage::AppendShortcutToTip(CString& strCaption, CString& strMainText, LPCTSTR strShortcut)
{
    if (strShortcut == NULL || strShortcut[0] == 0)
        return;
    const CString strSuffix = CString(_T(" (")) + strShortcut + _T(")");
    if (!strCaption.IsEmpty())
        strCaption += strSuffix;
    else if (!strMainText.IsEmpty())
        strMainText += strSuffix;
}

// The cast to int turns away zero and also ids with the top bit set, which become negative. A
// window without a command profile, or a command not in it, gives an empty string.
CString CExtRibbonPage::GetCommandShortcutText(UINT nCmdID)
{
    if ((int)nCmdID <= 0 || GetSafeHwnd() == NULL)
        return CString();
    LPCTSTR lpszProfile = g_CmdManager->GetProfileNameForWindow(m_hWnd);
    CExtCmdItem* pCmdItem = lpszProfile != NULL ? g_CmdManager->GetCommand(lpszProfile, nCmdID) : NULL;
    return pCmdItem != NULL ? pCmdItem->m_sAccelText : CString();
}

void CExtRibbonPage::SetupPopupMenuTracking(CExtPopupMenuTipWnd* pTipWnd, const RECT& rcScreen, LPCTSTR lpszText)
{
    // The tip follows the hovered button. When no button is found for the hover index, the base
    // class shows the text it was given.
    CExtBarButton* pButton = GetButton(m_nHoverButtonIndex);
    if (pButton == NULL) {
        CExtMenuControlBar::SetupPopupMenuTracking(pTipWnd, rcScreen, lpszText);
        return;
    }
    ShowBarTip(pTipWnd, rcScreen, KeyboardMenuTracking(), pButton);
}

void CExtRibbonPage::ShowBarTip(CExtPopupMenuTipWnd* pTipWnd, const RECT& rcScreen, bool bKeyboard,
                                CExtBarButton* pButton)
{
    if (pTipWnd == NULL || pButton == NULL)
        return;
    CExtPopupScreenTipWnd* pScreenTip = DYNAMIC_DOWNCAST(CExtPopupScreenTipWnd, pTipWnd);
    // The same tip window serves one button after another, so the area kept clear for the previous
    // one is reset before the new one is worked out.
    if (pScreenTip != NULL)
        pScreenTip->SetExcludeRect(CRect(0, 0, 0, 0));
    CExtCustomizeCmdScreenTip tip;
    CExtCustomizeCmdTreeNode* pNode = pButton->GetCmdNode();
    if (pNode != NULL) {
        // The keyboard gets the compact tip (the second), the mouse the
        // full one, which falls back to the compact one.
        if (CExtCustomizeCmdScreenTip* pNodeTip = pNode->ResolveScreenTip(!bKeyboard))
            tip.Assign(*pNodeTip);
        if (pScreenTip != NULL)
            pScreenTip->SetExcludeRect(CalcTipExcludeRect(rcScreen, pButton));
    }
    // This has to be decided before the caption and text are written back into the tip. After that
    // even a button without a screen tip of its own would look as if it had content.
    const bool bContent = !tip.IsEmpty() && pScreenTip != NULL;
    CString strCaption = tip.GetMainCaption();
    CString strMainText = tip.GetMainText();
    // The button's own text steps in only when the node gave no caption, no text and no other
    // content. A tip with content but no words stays without words.
    if (strCaption.IsEmpty() && strMainText.IsEmpty() && !bContent)
        strCaption = pButton->GetText();
    AppendShortcutToTip(strCaption, strMainText, GetCommandShortcutText(pButton->GetCmdID(false)));
    tip.SetMainCaption(strCaption);
    tip.SetMainText(strMainText);
    if (pScreenTip != NULL) {
        // Without a screen tip of its node the button's text shows plain.
        if (!bContent)
            tip.Empty();
        // An emptied tip is handed over as well, so that the window is not left with the previous
        // button's content.
        pScreenTip->SetScreenTip(tip);
    }
    // The plain form of the tip: its caption over its text.
    CString strText = strCaption;
    // For example, the caption "Paste (Ctrl+V)" and the text "Inserts the clipboard" become two
    // lines. With only one of them present there is no line break.
    if (!strMainText.IsEmpty())
        strText += strText.IsEmpty() ? strMainText : (_T("\n") + strMainText);
    // An empty plain text ends the call unless the screen tip has content, which can be shown
    // without any words.
    if (strText.IsEmpty() && !bContent)
        return;
    CExtMenuControlBar::SetupPopupMenuTracking(pTipWnd, rcScreen, strText);
}

CRect CExtRibbonPage::CalcTipExcludeRect(const RECT& rcScreen, CExtBarButton* pButton)
{
    // The buttons of the tab band's row keep only themselves clear.
    if (::IsRectEmpty(&rcScreen) || GetSafeHwnd() == NULL || pButton->IsKindOf(RUNTIME_CLASS(CExtRibbonButtonFile)) ||
        pButton->IsKindOf(RUNTIME_CLASS(CExtRibbonButtonQuickAccessContentExpand)) || FindQatbButton(pButton) >= 0 ||
        FindRightButton(pButton) >= 0)
        return CRect(0, 0, 0, 0);
    // The kept-clear area takes its left and right from the button and at least the page's full
    // height, so the tip lands above or below the ribbon instead of over its groups. A button from
    // 300 to 322 on a page from 250 to 400 gives 250 to 400.
    CRect rcPage;
    GetClientRect(&rcPage);
    ClientToScreen(&rcPage);
    CRect rcExclude(rcScreen);
    rcExclude.top = std::min(rcExclude.top, rcPage.top);
    rcExclude.bottom = std::max(rcExclude.bottom, rcPage.bottom);
    return rcExclude;
}

// ---- paint-manager changes ----

void CExtRibbonPage::OnPaintManagerChanged(CExtPaintManager* pGlobalPM)
{
    // The base class reacts first, then the command nodes. The reset is only marked as pending
    // here, not carried out.
    CExtMenuControlBar::OnPaintManagerChanged(pGlobalPM);
    if (m_pRootNode != NULL)
        m_pRootNode->OnSysColorChange(pGlobalPM);
    SetResetPending(true);
}

// ---- closing popup chains ----

void CExtRibbonPage::ClosePopupChain()
{
    // Starting with this page, the walk goes outward over the owner pages and stops at the first
    // one not hosted in a popup, whose window is left open. The closes are posted rather than
    // sent, so the windows still exist while the walk reads them and while the caller finishes.
    // The limit of 64 ends a chain that loops.
    CExtRibbonPage* pPage = this;
    for (int nGuard = 0; pPage != NULL && pPage->IsPopupHosted() && nGuard < 64; nGuard++) {
        if (pPage->GetSafeHwnd() != NULL) {
            const HWND hWndParent = ::GetParent(pPage->m_hWnd);
            if (hWndParent != NULL)
                ::PostMessage(hWndParent, WM_CLOSE, 0, 0);
        }
        pPage = pPage->GetOwnerPage();
    }
}

// The hover is cleared with a point outside the page. A nonzero wParam then closes the popups this
// page is hosted in, and the news travels inward to the popups this page has opened.
void CExtRibbonPage::HandleMenuClosed(WPARAM wParam, LPARAM lParam)
{
    UpdateHoverButton(CPoint(-1, -1), false);
    if (wParam != 0 && IsPopupHosted())
        ClosePopupChain();
    if (CExtRibbonPage* pTabPage = PageOfPopup(m_pTabPopup)) {
        // If the tab popup has a group popup open, the innermost page is told directly and the tab
        // page is passed over.
        if (CExtRibbonPage* pInner = PageOfPopup(pTabPage->m_pGroupPopup))
            pInner->HandleMenuClosed(wParam, lParam);
        else
            pTabPage->HandleMenuClosed(wParam, lParam);
    }
    if (CExtRibbonPage* pGroupPage = PageOfPopup(m_pGroupPopup))
        pGroupPage->HandleMenuClosed(wParam, lParam);
}

// A page hosted in a popup for a single group does nothing here. The root page and a page that
// shows a whole tab go on to close the popups they opened.
void CExtRibbonPage::OnMenuClosed()
{
    if (IsPopupHosted() && (m_dwHostFlags & hostWholeTab) == 0)
        return;
    if (m_pGroupPopup != NULL && m_pGroupPopup->GetSafeHwnd() != NULL)
        m_pGroupPopup->DestroyWindow();
    if (m_pTabPopup != NULL && m_pTabPopup->GetSafeHwnd() != NULL &&
        PageOfPopup(PageOfPopup(m_pTabPopup)->m_pGroupPopup) == NULL)
        m_pTabPopup->DestroyWindow();
}

bool CExtRibbonPage::OnDeliverButtonCmd(CExtBarButton* pButton)
{
    (void)pButton;
    // The closes are only posted, so the button and its page still have their windows when this
    // returns.
    if (IsPopupHosted())
        ClosePopupChain();
    return false;
}

// ---- file menu ----

void CExtRibbonPage::OnFileMenuButtonInvocation(FileMenuButtonRecord* pRecord)
{
    if (pRecord == NULL)
        return;
    // Only the options and exit buttons are handled here; other ids are ignored.
    if (pRecord->m_dwButton == fileMenuOptions)
        OnFileMenuOptions(0);
    else if (pRecord->m_dwButton == fileMenuExit)
        OnFileMenuExit(pRecord);
}

void CExtRibbonPage::OnFileMenuExit(FileMenuButtonRecord* pRecord)
{
    (void)pRecord;
    // The close goes only to a parent that is not itself a child window. It takes the route of the
    // system menu's Close, so the frame's usual close handling runs and can still refuse.
    CWnd* pParent = GetSafeHwnd() != NULL ? GetParent() : NULL;
    if (pParent != NULL && (pParent->GetStyle() & WS_CHILD) == 0)
        pParent->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
}

// ---- input ----

void CExtRibbonPage::HandlePopupRightButtonDown(UINT nFlags, CPoint point)
{
    // Context menus belong to the ribbon bar at the root of the popup chain, so a right click
    // inside a popup is passed there. Without a live ribbon bar at the root the click has no
    // effect.
    if (!IsPopupHosted() || GetSafeHwnd() == NULL)
        return;
    CExtRibbonBar* pBar = DYNAMIC_DOWNCAST(CExtRibbonBar, FindRootPage());
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return;
    // The hit test needs the point in this page's coordinates, while the bar's menus need it in
    // the bar's. That is why the original point is kept and a copy is mapped.
    CExtBarButton* pButton = GetButton(HitTestButton(point));
    CPoint ptBar = point;
    ::MapWindowPoints(m_hWnd, pBar->m_hWnd, &ptBar, 1);
    if (pButton == NULL) {
        pBar->OnBarContextMenu(nFlags, ptBar);
        return;
    }
    // The popup's button and the bar's are different objects, so the bar's counterpart is found
    // through the command id. If there is none, no menu is shown.
    CExtBarButton* pBarButton = pBar->GetButton(pBar->CommandToIndex(pButton->GetCmdID(false)));
    if (pBarButton == NULL)
        return;
    // The button's own menu comes first, and the bar's general menu is used only when that call
    // returns false.
    if (!pBar->OnButtonContextMenu(pBarButton, nFlags, ptBar))
        pBar->OnBarContextMenu(nFlags, ptBar);
}

void CExtRibbonPage::ActivateHostFrame()
{
    // A popup page must not bring the frame forward, in line with its MA_NOACTIVATE answer to
    // WM_MOUSEACTIVATE.
    if (IsPopupHosted() || GetSafeHwnd() == NULL)
        return;
    CExtMenuControlBar::ActivateHostFrame();
}

bool CExtRibbonPage::HandleMouseMove(UINT nFlags, CPoint point)
{
    // The keyboard's highlight stays where the keys put it.
    if (IsHotItemMode())
        return true;
    return CExtMenuControlBar::HandleMouseMove(nFlags, point);
}

bool CExtRibbonPage::UpdateHoverButton(CPoint point, bool bEnableUpdateWindow)
{
    (void)bEnableUpdateWindow;
    // The base class is given false whatever the caller asked for.
    return CExtMenuControlBar::UpdateHoverButton(point, false);
}

int CExtRibbonPage::HandleKeyboardNavigation(int nVirtualKey, int nCurrentIndex)
{
    // Only in keyboard mode (the menu bar's hot-item mode, keyboard
    // tracking or key tips).
    if (!IsHotItemMode() && (m_nMenuBarOptions & optionKeyboardTracking) == 0 && !IsKeyTipsModeOn())
        return -1;
    // The four arrow keys have consecutive codes, VK_LEFT, VK_UP, VK_RIGHT and VK_DOWN, so the
    // range test covers exactly those. Any key other than these and Tab returns -1.
    if (nVirtualKey != VK_TAB && (nVirtualKey < VK_LEFT || nVirtualKey > VK_DOWN))
        return -1;
    return CExtMenuControlBar::HandleKeyboardNavigation(nVirtualKey, nCurrentIndex);
}

// The point (0x7FFF, 0x7FFF) stands for no point on the page. A point over the file button is
// changed to it when the page or its top-level window does not report that spot as client area,
// such as a sizing border of the frame.
void CExtRibbonPage::ResolveClientPoint(CPoint& point) const
{
    CExtMenuControlBar::ResolveClientPoint(point);
    if (point.x == 0x7FFF && point.y == 0x7FFF)
        return;
    CExtBarButton* pButton = GetButton(HitTestButton(point));
    if (pButton == NULL || !pButton->IsKindOf(RUNTIME_CLASS(CExtRibbonButtonFile)))
        return;
    CExtRibbonPage* pThis = const_cast<CExtRibbonPage*>(this);
    const CExtRibbonBar* pBar = DYNAMIC_DOWNCAST(CExtRibbonBar, pThis);
    if (pBar != NULL && const_cast<CExtRibbonBar*>(pBar)->IsDrawnInFrameCaption())
        return;
    CPoint ptScreen = point;
    ::ClientToScreen(m_hWnd, &ptScreen);
    HWND hWndTop = m_hWnd;
    // The climb ends at the first window without WS_CHILD, so a page nested in several child
    // windows still finds its frame.
    while (hWndTop != NULL && (::GetWindowLongW(hWndTop, GWL_STYLE) & WS_CHILD) != 0)
        hWndTop = ::GetParent(hWndTop);
    // WM_NCHITTEST carries screen coordinates as two 16-bit halves, hence the conversion from
    // client coordinates above.
    const LPARAM lParam = MAKELPARAM(ptScreen.x, ptScreen.y);
    if (::SendMessage(m_hWnd, WM_NCHITTEST, 0, lParam) == HTCLIENT && hWndTop != NULL &&
        ::SendMessage(hWndTop, WM_NCHITTEST, 0, lParam) == HTCLIENT)
        return;
    point = CPoint(0x7FFF, 0x7FFF);
}

BOOL CExtRibbonPage::PreTranslateMessage(MSG* pMsg)
{
    // The range runs from WM_KEYDOWN at 0x100 to 0x108, which takes in the character and system
    // key messages as well. On a whole-tab page with a group popup open, that popup's page gets
    // the keys and its answer is final.
    if ((m_dwHostFlags & hostWholeTab) != 0 && pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_SYSKEYUP + 3) {
        if (CExtRibbonPage* pGroupPage = PageOfPopup(m_pGroupPopup))
            return pGroupPage->TranslateKeyboardMessage(pMsg) ? TRUE : FALSE;
    }
    return CExtMenuControlBar::PreTranslateMessage(pMsg);
}

bool CExtRibbonPage::TranslateKeyboardMessage(MSG* pMsg)
{
    // The wheel is taken only when the message is addressed to this page or its direct parent, and
    // only in the active window.
    if (pMsg->message == WM_MOUSEWHEEL && GetSafeHwnd() != NULL && IsInActiveWindow() &&
        (pMsg->hwnd == m_hWnd || pMsg->hwnd == ::GetParent(m_hWnd)))
        return HandleMouseWheel(pMsg->wParam, pMsg->lParam);
    return CExtMenuControlBar::TranslateKeyboardMessage(pMsg);
}

LRESULT CExtRibbonPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DESTROY:
        // The window to repaint may already be gone, so its handle is checked before use.
        if (m_hWndRepaint != NULL && ::IsWindow(m_hWndRepaint))
            ::InvalidateRect(m_hWndRepaint, NULL, TRUE);
        if ((m_dwHostFlags & hostWholeTab) != 0)
            CancelAllTracking();
        break;
    case WM_WINDOWPOSCHANGED:
        // The reset is marked before the base class handles the message further down.
        SetResetPending(true);
        break;
    case WM_NCCALCSIZE:
        // Returning 0 without touching the rectangle makes the client area as large as the window.
        return 0;
    case WM_RBUTTONDOWN:
        RibbonGuardedCall([&] {
            // The halves are cast to short because client coordinates can be negative: -5 arrives
            // as 65531 and would otherwise land far to the right.
            HandlePopupRightButtonDown((UINT)wParam, CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
        });
        return 0;
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
        return 0;
    case WM_MOUSEACTIVATE:
        // A click inside a popup still reaches its buttons but does not activate the popup.
        if (IsPopupHosted())
            return MA_NOACTIVATE;
        break;
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
    case WM_DISPLAYCHANGE:
    case WM_THEMECHANGED: {
        // The base class goes first so that the nodes refresh afterwards, and its result is the
        // one returned.
        const LRESULT lResult = CExtMenuControlBar::WindowProc(message, wParam, lParam);
        CExtPaintManager* pPM = CExtControlBar::GetPaintManager();
        if (m_pRootNode != NULL) {
            if (message == WM_SYSCOLORCHANGE)
                m_pRootNode->OnSysColorChange(pPM);
            else if (message == WM_SETTINGCHANGE)
                m_pRootNode->OnSettingChange(pPM, (UINT)wParam, (LPCTSTR)lParam);
            else if (message == WM_DISPLAYCHANGE)
                m_pRootNode->OnDisplayChange(pPM, (INT)wParam, CPoint((DWORD)lParam));
            else
                m_pRootNode->OnThemeChanged(pPM, wParam, lParam);
        }
        return lResult;
    }
    default:
        break;
    }
    // These message ids are variables and cannot be case labels. The test against 0 keeps an id
    // that is not set yet from matching WM_NULL.
    if (message == g_PaintManagerHolder.m_nMsgPaintManagerChanged && message != 0) {
        // One reaction for a burst of posted changes.
        MSG msg;
        while (::PeekMessageW(&msg, m_hWnd, message, message, PM_REMOVE)) {
        }
        OnPaintManagerChanged(g_PaintManagerHolder.GetPaintManager());
        return 0;
    }
    if (message == CExtCustomizeSite::g_nMsgSyncAccelTable && message != 0) {
        // The accelerators are refreshed by the page outside any popup, so hosted pages swallow
        // the message.
        if (!IsPopupHosted())
            UpdateAccelerators(false);
        return 0;
    }
    if (message == CExtPopupMenuWnd::g_nMsgNotifyMenuClosed && message != 0) {
        // The popups are dealt with first, and the base class still receives the message
        // afterwards.
        HandleMenuClosed(wParam, lParam);
        return CExtMenuControlBar::WindowProc(message, wParam, lParam);
    }
    // Both carry the address of a record on the sender's stack.
    if (message == CExtPopupMenuWnd::g_nMsgRibbonFileMenuButtonQuery && message != 0) {
        // A message that fails this check is still answered with 0 and does not reach the base
        // class.
        if (ExtIsSentFromOwnThread() && wParam != 0) {
            CExtCmdIcon icon;
            CString strText;
            OnFileMenuButtonQuery(reinterpret_cast<FileMenuButtonQuery*>(wParam), icon, strText);
        }
        return 0;
    }
    if (message == CExtPopupMenuWnd::g_nMsgRibbonFileMenuButtonInvocation && message != 0) {
        if (ExtIsSentFromOwnThread() && wParam != 0)
            OnFileMenuButtonInvocation(reinterpret_cast<FileMenuButtonRecord*>(wParam));
        return 0;
    }
    return CExtMenuControlBar::WindowProc(message, wParam, lParam);
}
