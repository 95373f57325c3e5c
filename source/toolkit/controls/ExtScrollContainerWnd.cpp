/*
 * Hosts one child window and scrolls it by moving it under the visible area, with two scroll bar
 * controls and a corner label as its siblings. The content is never registered: GetContentWindow
 * finds it among the children on each use. CalcViewRect does the main work, measuring the content
 * into m_sizeContent when it is first seen, then placing the corner and the content around the
 * bars. ScrollBy moves the content again after the position has changed. Focus, enabling, commands
 * and message pre-translation are passed on to the content, each under its own flag.
 */
#include "ExtScrollContainerWnd.h"

#include "ExtPaintManager.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CExtScrollContainerWnd, CExtScrollWnd)

BEGIN_MESSAGE_MAP(CExtScrollContainerWnd, CExtScrollWnd)
    ON_WM_CREATE()
    ON_WM_SETFOCUS()
    ON_WM_ENABLE()
END_MESSAGE_MAP()

namespace {

const DWORD kContainerStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
const DWORD kScrollBarVStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SBS_VERT | SBS_RIGHTALIGN;
const DWORD kScrollBarHStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SBS_BOTTOMALIGN;
const DWORD kCornerStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
// Orientation codes of the bars: at the bottom, at the right.
const int kOrientationBottom = 1;
const int kOrientationRight = 3;
// The page of both directions and the line, in pixels.
const int kPageExtent = 100;
const int kLineExtent = 1;

}  // namespace

// A size of zero in both directions means that the content has not been measured yet.
CExtScrollContainerWnd::CExtScrollContainerWnd() : m_sizeContent(0, 0) {}

CExtScrollContainerWnd::~CExtScrollContainerWnd() {}

bool CExtScrollContainerWnd::Create(CWnd* pWndParent, const RECT& rc, UINT nID)
{
    if (GetSafeHwnd() != NULL)
        return false;
    // The class name can be null because PreCreateWindow registers and fills in the real one.
    return CWnd::Create(NULL, L"", kContainerStyle, rc, pWndParent, nID) != FALSE;
}

BOOL CExtScrollContainerWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // The base class goes first so that the styles it sets can still be corrected below.
    if (!CExtScrollWnd::PreCreateWindow(cs))
        return FALSE;
    cs.dwExStyle &= ~(WS_EX_CLIENTEDGE | WS_EX_STATICEDGE);
    // Lets dialog keyboard navigation step into the content's own controls.
    cs.dwExStyle |= WS_EX_CONTROLPARENT;
    cs.style &= ~WS_BORDER;
    cs.style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    cs.lpszClass = AfxRegisterWndClass(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS, ::LoadCursorW(NULL, IDC_ARROW));
    return TRUE;
}

int CExtScrollContainerWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (Default() == -1)
        return -1;
    // The codes must be set before the bars are linked, because the link derives the corner side
    // from them.
    m_wndScrollBarH.m_nOrientationCode = kOrientationBottom;
    m_wndScrollBarV.m_nOrientationCode = kOrientationRight;
    const CRect rcEmpty(0, 0, 0, 0);
    if (!m_wndScrollBarV.Create(kScrollBarVStyle, rcEmpty, this, kIdScrollBarV))
        return -1;
    if (!m_wndScrollBarH.Create(kScrollBarHStyle, rcEmpty, this, kIdScrollBarH))
        return -1;
    // Linking is done both ways because LinkPeerBar acts only for the bar that stands directly
    // before the other in the Z-order.
    m_wndScrollBarV.LinkPeerBar(&m_wndScrollBarH);
    m_wndScrollBarH.LinkPeerBar(&m_wndScrollBarV);
    if (!m_wndCorner.Create(L"", kCornerStyle, rcEmpty, this, kIdCorner))
        return -1;
    CRect rcView;
    CalcViewRect(rcView, true);
    return 0;
}

// Any value other than SB_HORZ or SB_VERT gives null, as does a bar that has not been created.
// MFC's own scroll calls on the window use this to reach the controls.
CScrollBar* CExtScrollContainerWnd::GetScrollBarCtrl(int nBar) const
{
    if (GetSafeHwnd() == NULL)
        return NULL;
    const CExtScrollBar* pBar = NULL;
    if (nBar == SB_HORZ)
        pBar = &m_wndScrollBarH;
    else if (nBar == SB_VERT)
        pBar = &m_wndScrollBarV;
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return NULL;
    return const_cast<CExtScrollBar*>(pBar);
}

// Returns the first child in the Z-order that is neither the corner nor a scroll bar, so with
// several other children the topmost one counts as the content.
CWnd* CExtScrollContainerWnd::GetContentWindow()
{
    if (GetSafeHwnd() == NULL)
        return NULL;
    for (HWND hWnd = ::GetWindow(m_hWnd, GW_CHILD); hWnd != NULL; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
        if (hWnd == m_wndScrollBarH.GetSafeHwnd() || hWnd == m_wndScrollBarV.GetSafeHwnd() ||
            hWnd == m_wndCorner.GetSafeHwnd())
            continue;
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd != NULL && pWnd->IsKindOf(RUNTIME_CLASS(CExtScrollBar)))
            continue;
        // A child without a permanent object gets MFC's temporary wrapper, which callers must not
        // store.
        return pWnd != NULL ? pWnd : CWnd::FromHandle(hWnd);
    }
    return NULL;
}

CSize& CExtScrollContainerWnd::GetTotalExtent(CSize& size)
{
    size = m_sizeContent;
    return size;
}

CSize& CExtScrollContainerWnd::GetPageExtent(CSize& size, int)
{
    // TrackPress asks for this through GetParentStep, so one press on a page area moves the
    // content 100 pixels and one on an arrow a single pixel.
    size = CSize(kPageExtent, kPageExtent);
    return size;
}

CSize& CExtScrollContainerWnd::GetLineExtent(CSize& size, int)
{
    size = CSize(kLineExtent, kLineExtent);
    return size;
}

void CExtScrollContainerWnd::PlaceContent(CWnd* pContent, int cx, int cy)
{
    CPoint ptPos;
    GetScrollPosition(ptPos);
    // Scrolling is a negative offset: position 30, 120 puts the content at -30, -120. It goes to
    // the bottom of the Z-order so that the bars and the corner stay above it.
    pContent->SetWindowPos(&CWnd::wndBottom, -ptPos.x, -ptPos.y, cx, cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void CExtScrollContainerWnd::SyncContentEnable(CWnd* pContent)
{
    if (!m_bSyncContentEnable || pContent == NULL || pContent->GetSafeHwnd() == NULL)
        return;
    const BOOL bEnabled = IsWindowEnabled();
    if (pContent->IsWindowEnabled() != bEnabled)
        pContent->EnableWindow(bEnabled);
}

CRect& CExtScrollContainerWnd::CalcViewRect(CRect& rcView, bool bMove, const RECT* pRectIn)
{
    CWnd* pContent = GetContentWindow();
    if (pContent == NULL) {
        // Forgetting the size when the content is gone makes the next content window be measured
        // afresh.
        m_sizeContent = CSize(0, 0);
    } else if (m_sizeContent.cx == 0 && m_sizeContent.cy == 0) {
        CRect rcContent;
        pContent->GetWindowRect(&rcContent);
        // Measured just once, since PlaceContent may stretch the window later and a second
        // measurement would take the stretched size for the real one.
        m_sizeContent = rcContent.Size();
    }
    CExtScrollWnd::CalcViewRect(rcView, bMove, pRectIn);
    // Without bMove the caller wants only the rectangle, so no window is touched.
    if (!bMove || GetSafeHwnd() == NULL)
        return rcView;

    // The corner label covers the square while both bars show.
    int nHBarHeight = 0, nVBarWidth = 0;
    if (m_wndCorner.GetSafeHwnd() != NULL && m_wndScrollBarH.GetSafeHwnd() != NULL &&
        m_wndScrollBarV.GetSafeHwnd() != NULL) {
        CRect rcH, rcV;
        // The style bit is read because IsWindowVisible would also report false while the
        // container or one of its parents is hidden.
        const bool bHVisible = (m_wndScrollBarH.GetStyle() & WS_VISIBLE) != 0;
        const bool bVVisible = (m_wndScrollBarV.GetStyle() & WS_VISIBLE) != 0;
        m_wndScrollBarH.GetWindowRect(&rcH);
        m_wndScrollBarV.GetWindowRect(&rcV);
        ScreenToClient(&rcH);
        ScreenToClient(&rcV);
        if (bHVisible)
            nHBarHeight = rcH.Height();
        if (bVVisible)
            nVBarWidth = rcV.Width();
        if (bHVisible && bVVisible) {
            m_wndCorner.SetWindowPos(&CWnd::wndTop, rcV.left, rcH.top, rcV.Width(), rcH.Height(),
                                     SWP_SHOWWINDOW | SWP_NOACTIVATE);
        } else if ((m_wndCorner.GetStyle() & WS_VISIBLE) != 0) {
            m_wndCorner.ShowWindow(SW_HIDE);
        }
        if (m_wndCorner.m_clrBackground != m_clrBackground) {
            m_wndCorner.m_clrBackground = m_clrBackground;
            m_wndCorner.Invalidate();
        }
    }
    SyncContentEnable(pContent);

    if (pContent == NULL || m_sizeContent.cx == 0 || m_sizeContent.cy == 0)
        return rcView;
    // Content narrower (or lower) than the view is stretched to the view
    // less the other bar.
    const int cxView = rcView.Width(), cyView = rcView.Height();
    // With a view 300 wide and a visible bar of 17, content of 200 is stretched to 283, content of
    // 290 keeps its width, and content of 400 stays 400 and scrolls.
    const int cx = cxView < m_sizeContent.cx ? m_sizeContent.cx : std::max<int>(m_sizeContent.cx, cxView - nVBarWidth);
    const int cy = cyView < m_sizeContent.cy ? m_sizeContent.cy : std::max<int>(m_sizeContent.cy, cyView - nHBarHeight);
    PlaceContent(pContent, cx, cy);
    UpdateScrollBars();
    return rcView;
}

bool CExtScrollContainerWnd::ScrollBy(CSize sizeDelta, bool bDoScroll)
{
    // The base class has to update the position first, because PlaceContent reads it back.
    CExtScrollWnd::ScrollBy(sizeDelta, bDoScroll);
    if (m_sizeContent.cx != 0 && m_sizeContent.cy != 0) {
        CWnd* pContent = GetContentWindow();
        if (pContent != NULL) {
            CRect rcView;
            GetViewRect(rcView);
            PlaceContent(pContent, std::max<int>(m_sizeContent.cx, rcView.Width()),
                         std::max<int>(m_sizeContent.cy, rcView.Height()));
        }
    }
    if (m_nScrollRedrawFlags != 0 && GetSafeHwnd() != NULL)
        RedrawWindow(NULL, NULL, m_nScrollRedrawFlags);
    return true;
}

void CExtScrollContainerWnd::PaintContent(CDC& dc)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    CExtPaintManager* pPM = GetPaintManager();
    // A colour of -1 means that none was set: the paint manager may then draw the background, and
    // the button face colour is the fallback.
    if (m_clrBackground == (COLORREF)-1) {
        if (pPM != NULL && pPM->PaintWindowBackground(true, dc, this))
            return;
        dc.FillSolidRect(&rcClient, pPM != NULL ? pPM->GetColor(COLOR_BTNFACE, this) : ::GetSysColor(COLOR_BTNFACE));
        return;
    }
    dc.FillSolidRect(&rcClient, m_clrBackground);
}

void CExtScrollContainerWnd::PaintCorner(CDC& dc, const CRect& rcCorner)
{
    CExtPaintManager* pPM = GetPaintManager();
    dc.FillSolidRect(&rcCorner, pPM != NULL ? pPM->GetColor(COLOR_BTNFACE, this) : ::GetSysColor(COLOR_BTNFACE));
}

void CExtScrollContainerWnd::OnSetFocus(CWnd* pOldWnd)
{
    Default();
    if (!m_bFocusToContent)
        return;
    CWnd* pContent = GetContentWindow();
    if (pContent != NULL)
        pContent->SetFocus();
}

void CExtScrollContainerWnd::OnEnable(BOOL bEnable)
{
    CExtScrollWnd::OnEnable(bEnable);
    // Windows has already changed the enabled state when this message arrives, so
    // SyncContentEnable reads the new value.
    SyncContentEnable(GetContentWindow());
}

BOOL CExtScrollContainerWnd::PreTranslateMessage(MSG* pMsg)
{
    if (m_bContentPreTranslate) {
        CWnd* pContent = GetContentWindow();
        // The content sees the message first, and the container handles only what it declines.
        if (pContent != NULL && pContent->PreTranslateMessage(pMsg))
            return TRUE;
    }
    return CExtScrollWnd::PreTranslateMessage(pMsg);
}

BOOL CExtScrollContainerWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (m_bRouteCommands) {
        CWnd* pContent = GetContentWindow();
        if (pContent != NULL && pContent->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    }
    return CExtScrollWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CExtScrollContainerWnd::PostNcDestroy()
{
    CExtScrollWnd::PostNcDestroy();
    // With this flag set the object must have been created with new, and nothing may use it after
    // this point.
    if (m_bAutoDelete)
        delete this;
}
