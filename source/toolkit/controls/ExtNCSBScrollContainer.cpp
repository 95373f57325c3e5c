/*
 * Wraps or accompanies a host window whose scroll bars are drawn by a separate control. Create
 * builds the container window, then either moves the host inside it or fills it with a bar. From
 * then on WindowProc keeps the inner window at the container's size, and passes the bar's scroll
 * messages to the host. The host is held as a bare handle and looked up again through
 * GetHostWindow at each use, because it can be destroyed first. PostNcDestroy ends the life of
 * both bar and container, so a container must be allocated with new.
 */
#include "ExtNCSBScrollContainer.h"

#include "ExtMemoryDC.h"
#include "ExtPaintManager.h"
#include "ExtScrollBar.h"

#include <new>

IMPLEMENT_DYNAMIC(CExtNCSB_ScrollContainer, CWnd)

namespace {

// Places the container right after the host in z-order, touching nothing
// else.
const UINT kZOrderOnlyFlags =
    SWP_NOSIZE | SWP_NOMOVE | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_NOSENDCHANGING;

bool IsChildOfWindow(HWND hWnd)
{
    // The style is tested first because GetParent returns the owner, not a parent, for a popup
    // window.
    if ((::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) == 0)
        return false;
    HWND hWndParent = ::GetParent(hWnd);
    return hWndParent != NULL && hWndParent != ::GetDesktopWindow();
}

}  // namespace

CExtNCSB_ScrollContainer::CExtNCSB_ScrollContainer(HWND hWndHost, int nKind) : m_hWndHost(hWndHost), m_nKind(nKind)
{
}

CExtNCSB_ScrollContainer::~CExtNCSB_ScrollContainer()
{
    delete m_pScrollBar;
    m_pScrollBar = NULL;
}

HWND CExtNCSB_ScrollContainer::GetHostWindow() const
{
    return (m_hWndHost != NULL && ::IsWindow(m_hWndHost)) ? m_hWndHost : NULL;
}

// A class that is already registered counts as success, so each Create can call this.
bool CExtNCSB_ScrollContainer::RegisterContainerClass()
{
    HINSTANCE hInstance = AfxGetInstanceHandle();
    WNDCLASSW wc;
    if (::GetClassInfoW(hInstance, ClassName(), &wc))
        return true;
    ::memset(&wc, 0, sizeof(wc));
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_GLOBALCLASS;
    // MFC hooks the window while CreateEx runs, so messages still reach WindowProc before this
    // default procedure.
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = hInstance;
    wc.hCursor = ::LoadCursorW(NULL, IDC_ARROW);
    wc.lpszClassName = ClassName();
    return AfxRegisterClass(&wc) != FALSE;
}

bool CExtNCSB_ScrollContainer::Create(CWnd* pWndParent)
{
    HWND hWndHost = GetHostWindow();
    if (hWndHost == NULL || GetSafeHwnd() != NULL)
        return false;
    if (!RegisterContainerClass())
        return false;
    // For a popup container this handle becomes the owner instead of the parent.
    HWND hWndParent = pWndParent != NULL ? pWndParent->GetSafeHwnd() : NULL;

    DWORD dwStyle = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    DWORD dwExStyle = WS_EX_NOINHERITLAYOUT;
    UINT nId = 0;
    CRect rc(0, 0, 0, 0);
    const bool bChild = IsChildOfWindow(hWndHost);
    if (bChild) {
        dwStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
        nId = kChildId;
        // The wrapper takes over the host's place: same rectangle, same control id and same
        // visibility, so the parent's lookup by id finds the wrapper. A bar or corner container
        // starts empty and hidden.
        if (m_nKind == kindOuter) {
            ::GetWindowRect(hWndHost, &rc);
            // Child windows are positioned in the parent's client coordinates, so the screen
            // rectangle is converted as two points.
            if (hWndParent != NULL)
                ::MapWindowPoints(NULL, hWndParent, (POINT*)&rc, 2);
            nId = (UINT)::GetDlgCtrlID(hWndHost);
            dwExStyle |= WS_EX_CONTROLPARENT;
            if (::IsWindowVisible(hWndHost))
                dwStyle |= WS_VISIBLE;
        }
    }
    if (!CreateEx(dwExStyle, ClassName(), ClassName(), dwStyle, rc.left, rc.top, rc.Width(), rc.Height(),
                  hWndParent, (HMENU)(UINT_PTR)nId))
        return false;

    // The z-order step must precede SetParent, because the container can be inserted after the
    // host only while the two are siblings. Once inside, the host fills the client area from 0,0.
    if (m_nKind == kindOuter) {
        ::SetWindowPos(m_hWnd, hWndHost, 0, 0, 0, 0, kZOrderOnlyFlags);
        ::SetParent(hWndHost, m_hWnd);
        CRect rcClient;
        GetClientRect(&rcClient);
        ::MoveWindow(hWndHost, 0, 0, rcClient.Width(), rcClient.Height(), TRUE);
        EnableWindow(::IsWindowEnabled(hWndHost));
        return true;
    }
    if (m_nKind == kindHorzBar || m_nKind == kindVertBar) {
        m_pScrollBar = CreateScrollBar(bChild);
        if (m_pScrollBar == NULL) {
            // The object stays with the caller, who deletes it.
            m_bDeleteAfterDestroy = false;
            DestroyWindow();
            // PostNcDestroy has already run inside DestroyWindow, so self-deletion can be turned
            // on again for a later Create.
            m_bDeleteAfterDestroy = true;
            return false;
        }
    }
    return true;
}

CExtScrollBar* CExtNCSB_ScrollContainer::CreateScrollBar(bool bChild)
{
    if (GetSafeHwnd() == NULL || (m_nKind != kindHorzBar && m_nKind != kindVertBar))
        return NULL;
    // The bar is not stored in m_pScrollBar until this method returns, so size messages arriving
    // meanwhile find a null bar and skip it.
    CExtScrollBar* pBar = new (std::nothrow) CExtScrollBar;
    if (pBar == NULL)
        return NULL;
    try {
        pBar->m_bAlwaysNotify = true;
        pBar->m_bSendLineAndPageCodes = false;
        if (!bChild) {
            pBar->m_bPopupMode = true;
            pBar->m_bHookSpyMode = true;
            pBar->m_nMouseActivateResult = MA_NOACTIVATE;
        }
        CRect rcClient;
        GetClientRect(&rcClient);
        DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
        // Horizontal needs no flag of its own, since SBS_HORZ is zero.
        if (m_nKind == kindVertBar)
            dwStyle |= SBS_VERT;
        // Being the bar's parent is what brings its WM_HSCROLL and WM_VSCROLL messages to
        // WindowProc.
        if (!pBar->Create(dwStyle, rcClient, this, kChildId)) {
            delete pBar;
            return NULL;
        }
    } catch (...) {
        if (pBar->GetSafeHwnd() != NULL)
            pBar->DestroyWindow();
        delete pBar;
        return NULL;
    }
    return pBar;
}

void CExtNCSB_ScrollContainer::PaintBackground()
{
    // CPaintDC is needed even if nothing gets drawn: it validates the update region, without which
    // WM_PAINT would keep coming.
    CPaintDC dcPaint(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    // A memory DC pre-filled with the target's background.
    CExtMemoryDC dc(&dcPaint, &rcClient, 0x3);
    CDC& dcTarget = dc.GetSafeHdc() != NULL ? (CDC&)dc : (CDC&)dcPaint;
    CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    if (pPM != NULL)
        pPM->PaintWindowBackground(true, dcTarget, this);
}

LRESULT CExtNCSB_ScrollContainer::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        if (m_nKind == kindOuter) {
            HWND hWndHost = GetHostWindow();
            // WM_SIZE already arrives during CreateEx, when the host still belongs to its old
            // parent and must not be moved.
            if (hWndHost != NULL && ::GetParent(hWndHost) == m_hWnd) {
                CRect rcClient;
                GetClientRect(&rcClient);
                ::MoveWindow(hWndHost, 0, 0, rcClient.Width(), rcClient.Height(), TRUE);
            }
        } else if (m_pScrollBar != NULL && m_pScrollBar->GetSafeHwnd() != NULL) {
            m_pScrollBar->MoveWindow(0, 0, (short)LOWORD(lParam), (short)HIWORD(lParam), TRUE);
        }
        break;
    case WM_PAINT:
        PaintBackground();
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL: {
        HWND hWndHost = GetHostWindow();
        // Scroll messages stop here for the outer and corner kinds, or when the host is gone.
        if ((m_nKind != kindHorzBar && m_nKind != kindVertBar) || hWndHost == NULL)
            return 0;
        const UINT nCode = LOWORD(wParam);
        if (nCode == SB_THUMBTRACK || nCode == SB_THUMBPOSITION) {
            // Some controls (list boxes under Wine, trees since Vista) read
            // a thumb position from their own bar's track position, not
            // from wParam: their own bar is set there first, as a drag of
            // that bar would have done.
            int nPos = HIWORD(wParam);
            // The message carries only 16 bits of position. With a track position of 70000 wParam
            // holds 4464; the low words match, so the full 70000 is used. Without a match the
            // 16-bit value stays.
            if (m_pScrollBar != NULL && m_pScrollBar->m_nTrackPos >= 0 && (m_pScrollBar->m_nTrackPos & 0xFFFF) == nPos)
                nPos = m_pScrollBar->m_nTrackPos;
            ::SetScrollPos(hWndHost, message == WM_HSCROLL ? SB_HORZ : SB_VERT, nPos, FALSE);
        }
        // A zero lParam marks the message as coming from a window's own scroll bar, not from a
        // control.
        return ::SendMessageW(hWndHost, message, wParam, 0);
    }
    // Leaves the proposed rectangle unchanged, so the client area covers the whole window.
    case WM_NCCALCSIZE:
        return 0;
    default:
        break;
    }
    const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
    if (m_nKind == kindOuter && m_hWnd != NULL) {
        HWND hWndHost = GetHostWindow();
        if (hWndHost != NULL) {
            switch (message) {
            // The wrapper never keeps the focus while its host is alive.
            case WM_SETFOCUS:
                ::SetFocus(hWndHost);
                break;
            case WM_ENABLE:
            case WM_SHOWWINDOW:
                ::EnableWindow(hWndHost, IsWindowEnabled());
                break;
            default:
                break;
            }
        }
    }
    return lResult;
}

// Clearing the bar pointer before deleting the object keeps the destructor from deleting the bar
// twice.
void CExtNCSB_ScrollContainer::PostNcDestroy()
{
    if (m_pScrollBar != NULL) {
        if (m_pScrollBar->GetSafeHwnd() != NULL)
            m_pScrollBar->DestroyWindow();
        delete m_pScrollBar;
        m_pScrollBar = NULL;
    }
    if (m_bDeleteAfterDestroy)
        delete this;
}
