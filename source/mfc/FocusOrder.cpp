/*
 * Keeps an ordered list of focus stops and moves the keyboard focus round it as a ring.
 * TranslateTabKey filters messages for one root window and passes a Tab on to the walk; MoveFocus
 * finds the stop holding the focus and tries the others in turn. A window stop separates the
 * window that receives the focus from the area that counts as holding it.
 */
#include "AfxFocusOrder.h"

CWindowFocusStop::CWindowFocusStop(HWND hWnd, HWND hWndArea) : m_hWnd(hWnd), m_hWndArea(hWndArea != NULL ? hWndArea : hWnd)
{
}

bool CWindowFocusStop::IsWindowUsable(HWND hWnd)
{
    if (hWnd == NULL || !::IsWindow(hWnd) || !::IsWindowVisible(hWnd))
        return false;
    // A disabled parent disables what it holds, whatever their own style.
    for (HWND h = hWnd; h != NULL && (::GetWindowLongW(h, GWL_STYLE) & WS_CHILD) != 0; h = ::GetParent(h))
        if (!::IsWindowEnabled(h))
            return false;
    return true;
}

bool CWindowFocusStop::CanTakeFocus() const { return IsWindowUsable(m_hWnd); }

bool CWindowFocusStop::HoldsFocus(HWND hWndFocus) const { return IsWithin(m_hWndArea, hWndFocus); }

bool CWindowFocusStop::IsWithin(HWND hWndArea, HWND hWnd)
{
    // IsChild covers descendants at any depth, so focus in a nested control still counts.
    return hWnd != NULL && hWndArea != NULL && (hWnd == hWndArea || ::IsChild(hWndArea, hWnd));
}

void CWindowFocusStop::TakeFocus() { ::SetFocus(m_hWnd); }

void CFocusOrder::Add(std::unique_ptr<CFocusStop> pStop)
{
    if (pStop != nullptr)
        m_stops.push_back(std::move(pStop));
}

void CFocusOrder::AddWindow(HWND hWnd, HWND hWndArea)
{
    if (hWnd != NULL)
        Add(std::unique_ptr<CFocusStop>(new CWindowFocusStop(hWnd, hWndArea)));
}

int CFocusOrder::FocusedStop() const
{
    const HWND hWndFocus = ::GetFocus();
    // Where areas overlap, the stop added first wins.
    for (size_t i = 0; i < m_stops.size(); i++)
        if (m_stops[i]->HoldsFocus(hWndFocus))
            return int(i);
    return -1;
}

bool CFocusOrder::MoveFocus(bool bForward)
{
    const int nCount = int(m_stops.size());
    if (nCount == 0)
        return false;
    const int nFrom = FocusedStop();
    // From outside every stop the walk starts just before the first (after
    // the last, backwards).
    int nIndex = nFrom >= 0 ? nFrom : (bForward ? nCount - 1 : 0);
    for (int nStep = 0; nStep < nCount; nStep++) {
        // Adding nCount - 1 steps back without a negative remainder: with 3 stops, going back from
        // 0 gives (0 + 2) % 3 = 2.
        nIndex = (nIndex + (bForward ? 1 : nCount - 1)) % nCount;
        // Back at the start, all other stops have refused. From outside, nFrom is -1 and never
        // matches, so every stop is tried.
        if (nIndex == nFrom)
            break;
        CFocusStop& stop = *m_stops[size_t(nIndex)];
        if (stop.CanTakeFocus()) {
            stop.TakeFocus();
            return true;
        }
    }
    return false;
}

bool CFocusOrder::IsTabKey(const MSG* pMsg)
{
    // GetKeyState is negative while a key is down, so Tab with Ctrl or Alt is not taken.
    return pMsg != NULL && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_TAB && ::GetKeyState(VK_CONTROL) >= 0 &&
           ::GetKeyState(VK_MENU) >= 0;
}

bool CFocusOrder::TranslateTabKey(HWND hWndRoot, const MSG* pMsg)
{
    if (!IsTabKey(pMsg) || hWndRoot == NULL || IsEmpty())
        return false;
    if (pMsg->hwnd != hWndRoot && !::IsChild(hWndRoot, pMsg->hwnd))
        return false;
    MoveFocusForTabKey();
    // Taken even when no other stop can have the focus: a Tab never reaches
    // a control as a character to type.
    return true;
}
