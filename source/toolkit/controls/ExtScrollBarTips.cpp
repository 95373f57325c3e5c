// Part tips of the scroll bar: the shared tip window of the popup menus
// shows the text of the part under the pointer, or of the pressed part.
#include "ExtScrollBar.h"
#include "ExtDWM.h"
#include "ExtPaintManager.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuTipWnd.h"

// Null while tips are switched off; ShowPartTip and UpdatePartTip accept that and do nothing.
CExtPopupMenuTipWnd* CExtScrollBar::GetTipWnd()
{
    if (!m_bShowTips)
        return NULL;
    return CExtPopupMenuWnd::GetSite().GetTipWnd();
}

bool CExtScrollBar::GetPartTip(int nPart, bool bPressed, RECT& rcScreen, CString& strText)
{
    // Parts run from 1 to 5, so the -1 used for no hot part fails here and UpdatePartTip then
    // hides the tip. The output arguments stay untouched on failure.
    if (!m_bShowTips || (bPressed && !m_bTipsWhilePressed) || nPart < 1 || nPart > 5 || m_hWnd == NULL)
        return false;
    CExtPaintManager::PAINTSCROLLBARDATA data(this, bPressed, nPart);
    rcScreen = data.GetPartRect(nPart);
    ::MapWindowPoints(m_hWnd, NULL, reinterpret_cast<POINT*>(&rcScreen), 2);
    switch (nPart) {
    case 1:
        strText = m_strTipArrowStart;
        break;
    case 2:
        strText = m_strTipArrowEnd;
        break;
    case 3:
        strText = m_strTipThumb;
        break;
    case 4:
        strText = m_strTipPageBefore;
        break;
    default:
        strText = m_strTipPageAfter;
        break;
    }
    return true;
}

void CExtScrollBar::ShowPartTip(CExtPopupMenuTipWnd* pTipWnd, const RECT& rcScreen, const CString& strText,
                                bool bPressed)
{
    if (pTipWnd == NULL)
        return;
    if (!m_bShowTips || (bPressed && !m_bTipsWhilePressed)) {
        pTipWnd->Hide();
        return;
    }
    // An identical tip already on screen is left alone, so repeated calls during a press do not
    // show it again at each step.
    if (pTipWnd->IsTipVisible() && ::EqualRect(&pTipWnd->GetItemRect(), &rcScreen)
        && pTipWnd->GetText() == strText)
        return;
    // A bar at the bottom gets its tip above it.
    pTipWnd->SetTipStyle(m_nOrientationCode == 1 ? 6 : 4);
    pTipWnd->SetText(strText);
    pTipWnd->Show(this, rcScreen);
    // While a button is held, pending paint messages are dispatched here so that the tip does not
    // wait for the tracking loop to reach them.
    if (bPressed)
        DispatchPendingPaintMessages();
}

void CExtScrollBar::UpdatePartTip(CExtPopupMenuTipWnd* pTipWnd, int nPart, bool bPressed)
{
    if (pTipWnd == NULL)
        return;
    RECT rcScreen = {0, 0, 0, 0};
    CString strText;
    // A part with an empty text hides the tip left over from another part.
    if (!GetPartTip(nPart, bPressed, rcScreen, strText) || strText.IsEmpty()) {
        pTipWnd->Hide();
        return;
    }
    ShowPartTip(pTipWnd, rcScreen, strText, bPressed);
}
