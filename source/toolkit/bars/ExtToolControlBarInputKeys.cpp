// The toolbar's keyboard side: mnemonic lookup for Alt+letter access, the
// arrow and Tab navigation among visible leaf buttons that derived ribbon
// bars switch on, and showing, filtering and hiding the buttons' key tips.
#include "ExtToolControlBar.h"

#include "ExtBarButton.h"
#include "ExtBarMdiRightButton.h"
#include "ExtDWM.h"
#include "ExtPopupMenuTipWnd.h"
#include "ExtPopupMenuWnd.h"

#include <climits>

// Returns the index of the first button in bar order whose letter matches, or -1. Only the
// button's letter is upper-cased here, so the caller has to pass chrUpper already upper-cased.
int CExtToolControlBar::FindButtonByMnemonic(wchar_t chrUpper) const
{
    const int nCount = GetButtonsCount();
    for (int i = 0; i < nCount; i++) {
        CExtBarButton* pButton = GetButton(i);
        if (pButton == NULL || pButton->IsSeparator() || !pButton->IsVisible() ||
            (pButton->GetStyle() & CExtBarButton::styleHidden) != 0 || IsContentExpandButtonAt(i) ||
            pButton->IsKindOf(RUNTIME_CLASS(CExtBarMdiRightButton)))
            continue;
        // The cast makes command IDs with the top bit set negative, so these buttons are passed
        // over together with those whose ID is zero. Both the plain and the effective ID have to
        // qualify.
        if (int(pButton->GetCmdID(false)) <= 0 || int(pButton->GetCmdID(true)) <= 0)
            continue;
        const CString strText = pButton->GetText();
        const int nAmp = strText.Find(L'&');
        if (nAmp < 0 || nAmp + 1 >= strText.GetLength())
            continue;
        WCHAR chr = strText[nAmp + 1];
        ::CharUpperBuffW(&chr, 1);
        if (chr == chrUpper)
            return i;
    }
    return -1;
}

// ---- navigation ----

int CExtToolControlBar::HandleKeyboardNavigation(int nVirtualKey, int nCurrentIndex)
{
    if ((m_nInputFlags & (inputNavigateLeftRight | inputNavigateUpDown)) == 0)
        return -1;
    if (nVirtualKey != VK_TAB && nVirtualKey != VK_LEFT && nVirtualKey != VK_UP && nVirtualKey != VK_RIGHT &&
        nVirtualKey != VK_DOWN)
        return -1;
    CArray<CExtBarButton*, CExtBarButton*> arrLeaves;
    const bool bShift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    CExtBarButton* pCurrent = GetButton(nCurrentIndex);
    // Tab follows the order of CollectVisibleLeafButtons and wraps at both ends: with 5 leaves,
    // Shift+Tab on leaf 0 gives (0 + 5 - 1) % 5 = 4. If no leaves can be collected, Tab acts as
    // the left or right arrow. If the current button is not in a filled list, the key stays VK_TAB
    // and is settled by the checks below.
    if (nVirtualKey == VK_TAB) {
        if (CollectVisibleLeafButtons(arrLeaves) && arrLeaves.GetSize() > 0) {
            const int nLeaves = (int)arrLeaves.GetSize();
            for (int i = 0; i < nLeaves; i++) {
                if (arrLeaves[i] != pCurrent)
                    continue;
                const int nNext = bShift ? (i + nLeaves - 1) % nLeaves : (i + 1) % nLeaves;
                return GetButtonIndex(arrLeaves[nNext]);
            }
        } else {
            nVirtualKey = bShift ? VK_LEFT : VK_RIGHT;
        }
    }
    // Without a usable current button there is no position to measure from, so whichever key
    // arrived enters the bar at its first leaf.
    if (pCurrent == NULL || !pCurrent->IsVisibleLeaf()) {
        // The first leaf: leftmost, then topmost.
        int nBest = -1;
        CRect rcBest;
        for (int i = 0; i < GetButtonsCount(); i++) {
            CExtBarButton* pButton = GetButton(i);
            if (pButton == NULL || !pButton->IsVisibleLeaf())
                continue;
            const CRect rc = pButton->GetRect();
            if (nBest < 0 || rc.left < rcBest.left || (rc.left == rcBest.left && rc.top < rcBest.top)) {
                nBest = i;
                rcBest = rc;
            }
        }
        return nBest;
    }
    if (nVirtualKey == VK_TAB)
        return -1;
    const bool bHorzKey = nVirtualKey == VK_LEFT || nVirtualKey == VK_RIGHT;
    // Each arrow axis is switched on separately. A Tab turned into an arrow above also needs the
    // left/right flag.
    if ((bHorzKey && (m_nInputFlags & inputNavigateLeftRight) == 0) ||
        (!bHorzKey && (m_nInputFlags & inputNavigateUpDown) == 0))
        return -1;
    const CRect rcCur = pCurrent->GetRect();
    const CPoint ptCur = rcCur.CenterPoint();
    int nBest = -1;
    CExtBarButton* pBest = NULL;
    // This is a squared distance in pixels, so it also limits the reach: centres 181 apart give
    // 32761 and pass, 182 apart give 33124 and do not.
    LONGLONG nBestDistance = 32767;
    int nBestEdge = 0;
    auto nearEdge = [&](const CRect& rc) {
        switch (nVirtualKey) {
        case VK_LEFT:
            return rc.right;
        case VK_RIGHT:
            return rc.left;
        case VK_UP:
            return rc.bottom;
        default:
            return rc.top;
        }
    };
    // Pass 1 accepts buttons of the current button's own class that are in line with it, pass 2
    // in-line buttons of whatever class, pass 3 also those out of line. The best match is carried
    // over, so a later pass replaces it only with a strictly nearer button.
    for (int nPass = 1; nPass <= 3; nPass++) {
        CExtBarButton* pBestBefore = pBest;
        for (int i = 0; i < GetButtonsCount(); i++) {
            CExtBarButton* pButton = GetButton(i);
            if (pButton == NULL || pButton == pCurrent || !pButton->IsVisibleLeaf())
                continue;
            const CRect rc = pButton->GetRect();
            const CPoint pt = rc.CenterPoint();
            if (nPass == 1 && pButton->GetRuntimeClass() != pCurrent->GetRuntimeClass())
                continue;
            if (nPass <= 2) {
                if (!IsKeyNavigationInLine(pButton, nVirtualKey))
                    continue;
                // Each centre must lie strictly inside the other button's span. A button spanning
                // 0 to 22 and a tall one spanning 0 to 66 overlap, but the tall centre at 33 is
                // outside the small one, so only pass 3 can join them.
                const bool bInLine = bHorzKey ? (pt.y > rcCur.top && pt.y < rcCur.bottom && ptCur.y > rc.top &&
                                                 ptCur.y < rc.bottom)
                                              : (pt.x > rcCur.left && pt.x < rcCur.right && ptCur.x > rc.left &&
                                                 ptCur.x < rc.right);
                if (!bInLine)
                    continue;
            }
            bool bBeyond = false;
            switch (nVirtualKey) {
            case VK_LEFT:
                bBeyond = rc.right <= rcCur.left;
                break;
            case VK_RIGHT:
                bBeyond = rc.left >= rcCur.right;
                break;
            case VK_UP:
                bBeyond = rc.bottom <= rcCur.top;
                break;
            default:
                bBeyond = rc.top >= rcCur.bottom;
                break;
            }
            if (!bBeyond)
                continue;
            const int nEdge = nearEdge(rc);
            if (pBest != NULL) {
                // A candidate whose facing edge is farther away than the best one's is dropped,
                // unless both have the same parent button. For Left and Up, a larger edge
                // coordinate is the nearer one.
                const bool bCloser = (nVirtualKey == VK_LEFT || nVirtualKey == VK_UP) ? nEdge >= nBestEdge
                                                                                      : nEdge <= nBestEdge;
                if (!bCloser && pButton->GetParentButton() != pBest->GetParentButton())
                    continue;
            }
            const LONGLONG dx = pt.x - ptCur.x, dy = pt.y - ptCur.y;
            const LONGLONG nDistance = dx * dx + dy * dy;
            if (nDistance >= nBestDistance)
                continue;
            // With equal facing edges, alignment beats distance. If the best centre is 40 along
            // and 0 across, a narrower button at 20 along and 10 across is nearer but still loses.
            if (pBest != NULL && nEdge == nBestEdge) {
                const CPoint ptBest = pBest->GetRect().CenterPoint();
                const LONGLONG nAcross = bHorzKey ? std::abs(pt.y - ptCur.y) : std::abs(pt.x - ptCur.x);
                const LONGLONG nBestAcross = bHorzKey ? std::abs(ptBest.y - ptCur.y) : std::abs(ptBest.x - ptCur.x);
                if (nAcross > nBestAcross)
                    continue;
            }
            pBest = pButton;
            nBest = i;
            nBestDistance = nDistance;
            nBestEdge = nEdge;
        }
        // The hook is asked once after each pass that changed the choice. A refusal cancels the
        // whole move rather than falling back to the earlier choice.
        if (pBest != pBestBefore && pBest != NULL && !OnQueryKeyNavigationStep(nVirtualKey, nPass, pCurrent, pBest))
            return -1;
    }
    return nBest;
}

// ---- key tips ----

void CExtToolControlBar::SetKeyTipsMode(bool bOn)
{
    // Switching on works only while key tips are enabled; otherwise the request clears the shown
    // flag.
    if (bOn && (m_nToolbarOptions & optionKeyTipsEnabled) != 0)
        m_nToolbarOptions |= optionKeyTipsShown;
    else
        m_nToolbarOptions &= BYTE(~optionKeyTipsShown);
}

void CExtToolControlBar::SetKeyTipRecord(const CExtCustomizeCmdKeyTip& record)
{
    m_keyTipRecord = record;
}

// Offers the character to the buttons in bar order and stops at the first that takes it. The
// buttons compare against the stored record, so SetKeyTipRecord has to come first.
int CExtToolControlBar::FindKeyTipButton(wchar_t chr, bool bInvoke, bool& bInvoked, bool& bMenuOpened)
{
    bInvoked = false;
    bMenuOpened = false;
    for (int i = 0; i < GetButtonsCount(); i++) {
        CExtBarButton* pButton = GetButton(i);
        if (pButton != NULL && pButton->OnKeyTipTranslateChar(chr, &m_keyTipRecord, bInvoke, bInvoked, bMenuOpened))
            return i;
    }
    return -1;
}

void CExtToolControlBar::FilterKeyTips()
{
    for (int i = 0; i < GetButtonsCount(); i++) {
        CExtBarButton* pButton = GetButton(i);
        if (pButton != NULL)
            pButton->OnKeyTipFilter(&m_keyTipRecord);
    }
}

void CExtToolControlBar::ShowKeyTips(HDWP* pHDWP)
{
    if (GetSafeHwnd() == NULL)
        return;
    MSG msg;
    // A queued WM_ACTIVATEAPP with a zero wParam means the application is losing activation, so no
    // tips are put up. The message stays in the queue for its normal handling.
    if (::PeekMessageW(&msg, NULL, WM_ACTIVATEAPP, WM_ACTIVATEAPP, PM_NOREMOVE) && msg.wParam == 0)
        return;
    if (!CExtPopupMenuWnd::CanTrackHover(m_hWnd, ::GetActiveWindow(), false, false, false))
        return;
    SetKeyTipsMode(true);
    // Deferring a window move can return a different handle, so buttons get the handle's address
    // and the final value goes back to the caller. A caller that passes a batch must end it
    // itself; only a batch begun here is ended here.
    HDWP hDWP = pHDWP != NULL ? *pHDWP : ::BeginDeferWindowPos(64);
    for (int i = 0; i < GetButtonsCount(); i++) {
        CExtBarButton* pButton = GetButton(i);
        if (pButton != NULL)
            pButton->ShowKeyTip(hDWP != NULL ? &hDWP : NULL);
    }
    if (pHDWP != NULL) {
        *pHDWP = hDWP;
    } else {
        if (hDWP != NULL)
            ::EndDeferWindowPos(hDWP);
        DispatchPendingPaintMessages(true, true, true);
    }
    CExtPopupBaseWnd::ReapplyLayeredAlphaToAll(NULL);
}

void CExtToolControlBar::HideKeyTips()
{
    for (int i = 0; i < GetButtonsCount(); i++) {
        CExtBarButton* pButton = GetButton(i);
        if (pButton != NULL)
            pButton->HideKeyTip();
    }
    m_nToolbarOptions &= BYTE(~optionKeyTipsShown);
}
