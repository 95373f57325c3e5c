// The MDI right button: the maximized child's minimize, restore (or
// maximize), help and close boxes at the far end of the menu bar, painted
// by the paint manager, each sending its system command to the child.
#include "ExtBarMdiRightButton.h"

#include "ExtMenuControlBar.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtPaintManagerRecords.h"
#include "ExtPopupMenuWnd.h"
#include "ExtResourceManager.h"

#include <algorithm>
#include <array>

// Run-time class information names CExtBarMdiDocButton as the base, so an IsKindOf test for that
// class also accepts this button. OnClick has to allow for this.
IMPLEMENT_DYNCREATE(CExtBarMdiRightButton, CExtBarMdiDocButton)

namespace {

typedef CExtMenuControlBar::MDI_RIGHT_BUTTONS_INFO Info_t;

// One box of the record: its rectangle and its system command.
struct SBox {
    const CRect* pRect;
    UINT nCmd;
};

// The record's boxes in the order they are hit-tested and painted.
std::array<SBox, 5> BoxesOf(const Info_t& info)
{
    // The array holds pointers into info, not copies, so info must outlive it. Boxes the record
    // leaves empty are still listed, and callers skip them with IsRectEmpty.
    return {{{&info.m_rcHelp, SC_CONTEXTHELP},
             {&info.m_rcRestore, SC_RESTORE},
             {&info.m_rcMinimize, SC_MINIMIZE},
             {&info.m_rcMaximize, SC_MAXIMIZE},
             {&info.m_rcClose, SC_CLOSE}}};
}

// The record of the button laid out in its current rectangle.
bool LocatedInfo(CExtBarMdiRightButton& button, Info_t& info)
{
    // Nothing is cached: the record is built again for each hit test and each paint, so it follows
    // the child's current styles and system menu.
    CExtToolControlBar* pBar = button.GetBar();
    if (pBar == NULL || !pBar->IsKindOf(RUNTIME_CLASS(CExtMenuControlBar)))
        return false;
    const bool bHorz = button.IsHorizontalLayout();
    if (!static_cast<CExtMenuControlBar*>(pBar)->GetMdiRightButtonsInfo(info, &button, bHorz) || !info.IsValid())
        return false;
    // GetMdiRightButtonsInfo fills in sizes and flags only. The box rectangles are placed here,
    // from the button's current rectangle.
    info.InitLocations(button.GetRect(), bHorz);
    return true;
}

} // namespace

// Describes the child's boxes by side length, total size and flags, without placing them.
// flagValid is set as the last step, so a record abandoned for want of a button or child window
// never gets it.
bool CExtMenuControlBar::GetMdiRightButtonsInfo(MDI_RIGHT_BUTTONS_INFO& info, CExtBarMdiRightButton* pButton,
                                                bool bHorz)
{
    info = MDI_RIGHT_BUTTONS_INFO();
    info.m_pBar = this;
    OSVERSIONINFOW osvi = {};
    osvi.dwOSVersionInfoSize = sizeof(osvi);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    ::GetVersionExW(&osvi);
#pragma GCC diagnostic pop
    // From version 5.1 on the boxes are square; below it they take the caption button's width and
    // height, each less 2.
    const bool bXP = osvi.dwMajorVersion > 5 || (osvi.dwMajorVersion == 5 && osvi.dwMinorVersion >= 1);
    if (bXP) {
        // The larger small-caption size plus 1, at least 18, then less 2: a metric of 17 or below
        // gives 16, a metric of 22 gives 21.
        const int nSide =
            std::max(std::max(::GetSystemMetrics(SM_CYSMSIZE), ::GetSystemMetrics(SM_CXSMSIZE)) + 1, 18) - 2;
        info.m_cxBox = info.m_cyBox = nSide;
    } else {
        info.m_cxBox = ::GetSystemMetrics(SM_CXSIZE) - 2;
        info.m_cyBox = ::GetSystemMetrics(SM_CYSIZE) - 2;
    }
    CWnd* pChild = pButton != NULL ? pButton->GetCmdTargetWnd() : NULL;
    if (pChild == NULL || pChild->GetSafeHwnd() == NULL)
        return false;
    info.m_pWndMdiChild = pChild;
    const HWND hWndChild = pChild->GetSafeHwnd();
    const LONG_PTR dwStyle = ::GetWindowLongPtrW(hWndChild, GWL_STYLE);
    const LONG_PTR dwExStyle = ::GetWindowLongPtrW(hWndChild, GWL_EXSTYLE);
    const HMENU hSysMenu = ::GetSystemMenu(hWndChild, FALSE);
    if (hSysMenu != NULL && ::IsMenu(hSysMenu)) {
        // GetMenuState answers -1 when the menu has no SC_CLOSE item. A missing, grayed or
        // disabled item means no close box.
        const UINT nState = ::GetMenuState(hSysMenu, SC_CLOSE, MF_BYCOMMAND);
        if (nState != UINT(-1) && (nState & (MF_GRAYED | MF_DISABLED)) == 0)
            info.m_nFlags |= Info_t::flagClose;
    }
    if ((dwStyle & WS_MAXIMIZEBOX) != 0)
        info.m_nFlags |= Info_t::flagMaximize;
    if ((dwStyle & WS_MINIMIZEBOX) != 0)
        info.m_nFlags |= Info_t::flagMinimize;
    // The help box needs the maximize style as well as the extended help style.
    if ((dwStyle & WS_MAXIMIZEBOX) != 0 && (dwExStyle & WS_EX_CONTEXTHELP) != 0)
        info.m_nFlags |= Info_t::flagHelp;
    const int nAlong = bHorz ? info.m_cxBox : info.m_cyBox;
    const int nAcross = bHorz ? info.m_cyBox : info.m_cxBox;
    // Each box takes its extent plus 2, on top of a base of 2. The minimize style brings two boxes
    // at once, so 2 * nAlong + 6 already holds the base and the maximize style then adds nothing.
    // With 16-pixel boxes, minimize and close give 38 + 18 = 56; maximize and close without
    // minimize give 2 + 18 + 18 = 38.
    int nLength = 2;
    if (info.Has(Info_t::flagMinimize))
        nLength = 2 * nAlong + 6;
    if (info.Has(Info_t::flagMaximize) && !info.Has(Info_t::flagMinimize))
        nLength += nAlong + 2;
    if (info.Has(Info_t::flagHelp))
        nLength += nAlong + 2;
    if (info.Has(Info_t::flagClose))
        nLength += nAlong + 2;
    if (bHorz) {
        info.m_cxTotal = nLength;
        info.m_cyTotal = nAcross + 2;
    } else {
        info.m_cxTotal = nAcross + 2;
        info.m_cyTotal = nLength;
    }
    info.m_nFlags |= Info_t::flagValid;
    return true;
}

// The size stays 1 x 1 while the button is hidden or no valid record can be had. Otherwise it is
// the record's total, stretched across the bar to sizePreCalc: a horizontal total height of 18
// with a sizePreCalc.cy of 22 gives 22.
CSize CExtBarMdiRightButton::CalculateLayout(CDC& dc, CSize sizePreCalc, bool bHorz)
{
    (void)dc;
    CSize size(1, 1);
    if (IsVisible() && (GetStyle() & styleHidden) == 0) {
        Info_t info;
        CExtToolControlBar* pBar = GetBar();
        if (pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(CExtMenuControlBar)) &&
            static_cast<CExtMenuControlBar*>(pBar)->GetMdiRightButtonsInfo(info, this, bHorz) && info.IsValid()) {
            size = CSize(info.m_cxTotal, info.m_cyTotal);
            if (bHorz)
                size.cy = std::max<int>(size.cy, sizePreCalc.cy);
            else
                size.cx = std::max<int>(size.cx, sizePreCalc.cx);
        }
    }
    SetSize(size);
    return size;
}

// Returns the command of the first box that holds the point. The rectangle is written on a hit
// only, so a caller must look at the result before using it.
UINT CExtBarMdiRightButton::HitTestBox(CPoint point, CRect* pRectBox)
{
    Info_t info;
    if (!LocatedInfo(*this, info))
        return 0;
    for (const SBox& box : BoxesOf(info)) {
        if (!box.pRect->IsRectEmpty() && box.pRect->PtInRect(point)) {
            if (pRectBox != NULL)
                *pRectBox = *box.pRect;
            return box.nCmd;
        }
    }
    return 0;
}

void CExtBarMdiRightButton::Paint(CDC& dc)
{
    if (!IsPaintAble(dc) || PaintAnimationFrame(dc))
        return;
    Info_t info;
    if (!LocatedInfo(*this, info))
        return;
    CExtToolControlBar* pBar = GetBar();
    // This start value lies far outside the bar, so no box counts as under the cursor if
    // GetCursorPos fails.
    CPoint ptCursor(-32767, -32767);
    if (::GetCursorPos(&ptCursor) && pBar != NULL)
        pBar->ScreenToClient(&ptCursor);
    const bool bHoverButton = pBar != NULL && pBar->m_nHoverButtonIndex >= 0 &&
                              pBar->GetButton(pBar->m_nHoverButtonIndex) == this;
    const bool bHorz = IsHorizontalLayout();
    for (const SBox& box : BoxesOf(info)) {
        if (box.pRect->IsRectEmpty())
            continue;
        // Hover and pressed are states of the whole button. Combining them with the cursor's
        // position narrows them to one box, and the pressed look moves along when the cursor does.
        const bool bIn = box.pRect->PtInRect(ptCursor) != FALSE;
        const bool bHover = bHoverButton && bIn;
        const bool bPressed = IsPressed() && bIn;
        CExtPaintManager::PushButtonPaintData data(this, bHorz, *box.pRect, L"", NULL, !bHover && !bPressed, bHover,
                                                   bPressed, false, !IsDisabled(), !bHover && !bPressed, false,
                                                   false, 0, NULL, false, box.nCmd, false);
        data.m_bChecked = (GetStyle() & styleChecked) != 0;
        g_PaintManagerHolder->PaintMdiRightButton(dc, data);
    }
}

void CExtBarMdiRightButton::OnClick(CPoint point, bool bDown)
{
    CExtToolControlBar* pBar = GetBar();
    // The command is given on release. The box is looked up at the release point; the one first
    // pressed is not remembered.
    if (pBar == NULL || pBar->IsCustomizeMode() || bDown)
        return;
    const UINT nCmd = HitTestBox(point);
    if (nCmd == 0)
        return;
    CWnd* pChild = GetCmdTargetWnd();
    if (pChild == NULL || pChild->GetSafeHwnd() == NULL)
        return;
    const HWND hWndChild = pChild->GetSafeHwnd();
    // SC_CLOSE is not among these commands: a child can refuse to close, and the buttons would
    // then still be needed.
    if (nCmd == SC_RESTORE || nCmd == SC_MINIMIZE) {
        // Hidden at once; the rebuild removes them.
        SetVisible(false);
        // The first button serves the same child, so it goes too. This class derives from the one
        // tested, hence the separate check against this.
        CExtBarButton* pFirst = pBar->GetButton(0);
        if (pFirst != NULL && pFirst != this && pFirst->IsKindOf(RUNTIME_CLASS(CExtBarMdiDocButton)) &&
            pFirst->IsVisible())
            pFirst->SetVisible(false);
        pBar->Invalidate();
    }
    // This box does not send WM_SYSCOMMAND: it posts WM_MDIRESTORE to the child's parent, which
    // handles it after this method has returned.
    if (nCmd == SC_MAXIMIZE) {
        ::PostMessageW(::GetParent(hWndChild), WM_MDIRESTORE, (WPARAM)hWndChild, 0);
        return;
    }
    // The update is scheduled before the send, because SendMessage comes back only when the child
    // has dealt with the command. No member is touched after it.
    if (pBar->IsKindOf(RUNTIME_CLASS(CExtMenuControlBar)))
        static_cast<CExtMenuControlBar*>(pBar)->ScheduleMenuBarUpdate();
    // WM_SYSCOMMAND carries its point in screen coordinates, while the click arrives in the bar's
    // client coordinates.
    CPoint ptScreen = point;
    pBar->ClientToScreen(&ptScreen);
    ::SendMessageW(hWndChild, WM_SYSCOMMAND, nCmd, MAKELPARAM(ptScreen.x, ptScreen.y));
}

// Each box answers with its own ID, so the tooltip changes as the cursor passes from one box to
// the next inside the same button. Outside the boxes the result is -1 and pTI stays untouched.
int CExtBarMdiRightButton::OnToolHitTest(CPoint point, TOOLINFO* pTI)
{
    CRect rcBox;
    const UINT nCmd = HitTestBox(point, &rcBox);
    UINT nID = 0;
    switch (nCmd) {
    case SC_CONTEXTHELP: nID = 0xE145; break;
    case SC_RESTORE: nID = 0xEF12; break;
    case SC_MINIMIZE: nID = 0xEF02; break;
    case SC_MAXIMIZE: nID = 0xEF03; break;
    case SC_CLOSE: nID = 0xEF06; break;
    default: return -1;
    }
    if (pTI != NULL) {
        CExtToolControlBar* pBar = GetBar();
        pTI->rect = rcBox;
        pTI->uId = (UINT_PTR)nID;
        pTI->hwnd = pBar != NULL ? pBar->GetSafeHwnd() : NULL;
        // strText ends with this block, so the tip text comes from AllocTipText and not from its
        // buffer. When the string is missing or empty, the text is left to the tooltip callback.
        CString strText;
        pTI->lpszText = g_ResourceManager->LoadString(strText, nID) && !strText.IsEmpty() ? AllocTipText(strText)
                                                                                          : LPSTR_TEXTCALLBACK;
    }
    return int(nID);
}

// Help uses the same IDs as the tooltips; NULL skips filling in the tip.
int CExtBarMdiRightButton::OnHelpHitTest(CPoint point) { return OnToolHitTest(point, NULL); }

bool CExtBarMdiRightButton::PutToPopupMenu(CExtPopupMenuWnd* pPopup)
{
    if (pPopup == NULL)
        return false;
    // Only the flags and the child are used here, so the horizontal layout is asked for whatever
    // the bar's direction, and no boxes are placed.
    Info_t info;
    CExtToolControlBar* pBar = GetBar();
    if (pBar == NULL || !pBar->IsKindOf(RUNTIME_CLASS(CExtMenuControlBar)) ||
        !static_cast<CExtMenuControlBar*>(pBar)->GetMdiRightButtonsInfo(info, this, true) || !info.IsValid())
        return false;
    const HWND hWndChild = info.m_pWndMdiChild->GetSafeHwnd();
    const int nCount = pPopup->GetItemCount();
    // A separator goes in only after a real item, so the menu neither starts with one nor gets two
    // in a row here.
    if (nCount > 0 && !pPopup->GetItemData(nCount - 1).IsSeparator())
        pPopup->InsertItem(CExtPopupMenuWnd::idSeparator);
    if (info.Has(Info_t::flagHelp))
        pPopup->InsertItem(SC_CONTEXTHELP, -1, NULL, NULL, hWndChild);
    if (info.Has(Info_t::flagMinimize)) {
        pPopup->InsertItem(SC_MINIMIZE, -1, NULL, NULL, hWndChild);
        pPopup->InsertItem(SC_RESTORE, -1, NULL, NULL, hWndChild);
    }
    // The minimize branch has already added restore, so maximize follows it; without that branch
    // this item is restore itself. Either way SC_RESTORE is added at most once.
    if (info.Has(Info_t::flagMaximize))
        pPopup->InsertItem(info.Has(Info_t::flagMinimize) ? SC_MAXIMIZE : SC_RESTORE, -1, NULL, NULL, hWndChild);
    if (info.Has(Info_t::flagClose))
        pPopup->InsertItem(SC_CLOSE, -1, NULL, NULL, hWndChild);
    return true;
}
