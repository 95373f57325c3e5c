// CControlBar: list membership, layout in WM_SIZEPARENT, delayed showing,
// idle command UI, borders and the messages it passes to its owner.
#include "AfxControlBar.h"
#include "AfxDockBar.h"
#include "AfxFrameWnd.h"
#include "AfxDC.h"
#include "AfxWndClass.h"
#include <algorithm>

// Base behaviour of a bar in a frame window. The frame sends WM_SIZEPARENT to each bar in turn,
// and OnSizeParent cuts the bar's strip from the shared rectangle, so the order of the bars
// decides who gets the outer edge. Showing and hiding are recorded as flags by DelayShow and
// carried out by the next layout or idle pass, whichever comes first. m_dwStyle drives
// orientation, borders and gripper in both layout and painting, so the two must agree. Control
// messages the bar does not handle go on to its owner.
IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_NCPAINT()
    ON_WM_NCCALCSIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdate)
    ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
END_MESSAGE_MAP()

namespace {
// Band a docked bar with CBRS_GRIPPER keeps free for its gripper.
const int kGripperBand = 7;
const UINT kNoChange = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
}  // namespace

namespace {
// The non-client edges a bar's CBRS_BORDER_ bits ask for, taken off rect.
void RemoveBorderEdges(CRect& rect, DWORD dwStyle)
{
    // Shared by CalcInsideRect and OnNcCalcSize, so both reserve the same edges.
    if (dwStyle & CBRS_BORDER_LEFT)
        rect.left += afxData.cxBorder2;
    if (dwStyle & CBRS_BORDER_TOP)
        rect.top += afxData.cyBorder2;
    if (dwStyle & CBRS_BORDER_RIGHT)
        rect.right -= afxData.cxBorder2;
    if (dwStyle & CBRS_BORDER_BOTTOM)
        rect.bottom -= afxData.cyBorder2;
}
}  // namespace

// A floating bar of dynamic size is laid out horizontally at its last used width, whatever its
// orientation bits say. Otherwise a bar with a horizontal orientation bit gets LM_HORZ and
// LM_HORZDOCK, and the rest get LM_VERTDOCK.
DWORD AFXAPI AfxBarLayoutMode(DWORD dwBarStyle, BOOL bStretch)
{
    DWORD dwMode = bStretch ? LM_STRETCH : 0;
    if ((dwBarStyle & CBRS_SIZE_DYNAMIC) && (dwBarStyle & CBRS_FLOATING))
        dwMode |= LM_HORZ | LM_MRUWIDTH;
    else if (dwBarStyle & CBRS_ORIENT_HORZ)
        dwMode |= LM_HORZ | LM_HORZDOCK;
    else
        dwMode |= LM_VERTDOCK;
    return dwMode;
}

CControlBar::CControlBar()
    : m_cxLeftBorder(6), m_cxRightBorder(6), m_cyTopBorder(2), m_cyBottomBorder(2), m_cxDefaultGap(2),
      m_nMRUWidth(32767), m_nCount(0), m_pData(NULL), m_nStateFlags(0), m_dwStyle(0), m_dwDockStyle(0),
      m_pDockSite(NULL), m_pDockBar(NULL), m_pDockContext(NULL), m_bAutoDelete(FALSE)
{
}

CControlBar::~CControlBar()
{
    // A bar that dies while docked leaves its row: no dock bar keeps a
    // dead pointer.
    LeaveDockBar();
    // Deleted directly: the window that may still live must not delete the
    // object a second time.
    m_bAutoDelete = FALSE;
    if (m_pDockSite != NULL)
        m_pDockSite->RemoveControlBar(this);
    // Owned by the bar: EnableDocking creates it and nothing else here deletes it.
    delete m_pDockContext;
    m_pDockContext = NULL;
}

void CControlBar::LeaveDockBar()
{
    if (m_pDockBar == NULL)
        return;
    int nPos = m_pDockBar->FindBar(this);
    if (nPos > 0) {
        m_pDockBar->m_arrBars.RemoveAt(nPos);
        // NULL entries separate the rows. Removing A from [NULL, A, NULL, B, NULL] leaves two
        // NULLs side by side, an empty row, so one of them goes too and [NULL, B, NULL] remains.
        // If A shared its row with another bar, no separator is removed.
        if (nPos < m_pDockBar->m_arrBars.GetSize() && m_pDockBar->m_arrBars[nPos - 1] == NULL &&
            m_pDockBar->m_arrBars[nPos] == NULL)
            m_pDockBar->m_arrBars.RemoveAt(nPos);
    }
    m_pDockBar = NULL;
}

void CControlBar::SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom)
{
    m_cxLeftBorder = cxLeft;
    m_cyTopBorder = cyTop;
    m_cxRightBorder = cxRight;
    m_cyBottomBorder = cyBottom;
}

BOOL CControlBar::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CWnd::PreCreateWindow(cs))
        return FALSE;
    // Bars size and move themselves only through the frame's layout.
    cs.style |= WS_CLIPSIBLINGS;
    return TRUE;
}

void CControlBar::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    // A style set before the window was attached wins; otherwise the bar bits are taken from the
    // window's own style.
    if (m_dwStyle == 0)
        m_dwStyle = GetStyle() & CBRS_ALL;
}

// The last message of the window's life, so the object can go here. Nothing may touch the bar
// after this call when m_bAutoDelete is set.
void CControlBar::PostNcDestroy()
{
    if (m_bAutoDelete)
        delete this;
}

int CControlBar::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    if (m_dwStyle & CBRS_TOOLTIPS)
        EnableToolTips();
    // A bar in a frame joins its list; in a dialog it has no dock site.
    if (m_pDockSite == NULL) {
        // Looks up existing window objects only, so a parent without one leaves the bar without a
        // dock site.
        CWnd* pParent = FromHandlePermanent(::GetParent(m_hWnd));
        if (pParent != NULL && pParent->IsFrameWnd())
            m_pDockSite = (CFrameWnd*)pParent;
    }
    // Runs for a dock site set before creation as well, not just for one found through the parent.
    if (m_pDockSite != NULL)
        m_pDockSite->AddControlBar(this);
    return 0;
}

// May be called again to change the allowed sides; the existing dock context is kept.
void CControlBar::EnableDocking(DWORD dwDockStyle)
{
    m_dwDockStyle = dwDockStyle;
    if (m_pDockContext == NULL)
        m_pDockContext = new CDockContext(this);
    // Remembers the present parent as owner, so the bar's messages still reach it after docking or
    // floating gives the bar another parent.
    if (m_hWndOwner == NULL && m_hWnd != NULL)
        m_hWndOwner = ::GetParent(m_hWnd);
}

BOOL CControlBar::IsFloating() const { return m_pDockBar != NULL && m_pDockBar->m_bFloating; }

// Tries the frame that actually holds the bar first. For a floating bar that is the frame around
// its dock bar, not m_pDockSite, which is used just for bars that do not float.
CFrameWnd* CControlBar::GetDockingFrame() const
{
    if (IsFloating())
        return m_pDockBar->GetParentFrame();
    if (IsDockBar() && ((const CDockBar*)this)->m_bFloating)
        return GetParentFrame();
    if (m_pDockSite != NULL)
        return m_pDockSite;
    return GetParentFrame();
}

// ---- sizes ----

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // 32767 stands for as long as possible; OnSizeParent cuts it to the space available. The other
    // direction is 0, so a derived bar has to supply its own thickness.
    return CSize(bStretch && bHorz ? 32767 : 0, bStretch && !bHorz ? 32767 : 0);
}

CSize CControlBar::CalcDynamicLayout(int, DWORD dwMode)
{
    return CalcFixedLayout((dwMode & LM_STRETCH) != 0, (dwMode & LM_HORZ) != 0);
}

// Narrows rect from the bar's outer edge to the area for its contents. With the default margins, a
// docked horizontal bar with a gripper loses 6 + 7 = 13 on the left and 2 at the top, besides any
// border edges. A vertical one loses 13 at the top and 2 on the left.
void CControlBar::CalcInsideRect(CRect& rect, BOOL bHorz) const
{
    const DWORD dwStyle = m_dwStyle;
    RemoveBorderEdges(rect, dwStyle);
    const BOOL bGripper = (dwStyle & CBRS_GRIPPER) && !(dwStyle & CBRS_FLOATING);
    if (bHorz) {
        rect.left += m_cxLeftBorder + (bGripper ? kGripperBand : 0);
        rect.top += m_cyTopBorder;
        rect.right -= m_cxRightBorder;
        rect.bottom -= m_cyBottomBorder;
    } else {
        // A vertical bar turns its margins with it.
        rect.left += m_cyTopBorder;
        rect.top += m_cxLeftBorder + (bGripper ? kGripperBand : 0);
        rect.right -= m_cyBottomBorder;
        rect.bottom -= m_cxRightBorder;
    }
}

// ---- delayed showing ----

void CControlBar::DelayShow(BOOL bShow)
{
    // The latest request replaces an earlier one. Show followed by hide on a hidden bar leaves no
    // flag, since the window is already as wanted.
    m_nStateFlags &= ~(delayHide | delayShow);
    const BOOL bVisible = (GetStyle() & WS_VISIBLE) != 0;
    if (bShow && !bVisible)
        m_nStateFlags |= delayShow;
    else if (!bShow && bVisible)
        m_nStateFlags |= delayHide;
}

// Answers for the state the bar is about to have: a pending hide counts as hidden and a pending
// show as visible, although the window has not changed yet.
BOOL CControlBar::IsVisible() const
{
    if (m_nStateFlags & delayHide)
        return FALSE;
    return (GetStyle() & WS_VISIBLE) != 0 || (m_nStateFlags & delayShow) != 0;
}

// Returns the alignment and border bits together with the visibility the bar will have, so the
// layout already makes or frees its room.
DWORD CControlBar::RecalcDelayShow(AFX_SIZEPARENTPARAMS* lpLayout)
{
    DWORD dwStyle = (m_dwStyle & (CBRS_ALIGN_ANY | CBRS_BORDER_ANY)) | (GetStyle() & WS_VISIBLE);
    if (!(m_nStateFlags & (delayHide | delayShow)))
        return dwStyle;
    const BOOL bVisible = (dwStyle & WS_VISIBLE) != 0;
    const BOOL bChange = ((m_nStateFlags & delayHide) && bVisible) || ((m_nStateFlags & delayShow) && !bVisible);
    if (!bChange) {
        // The pending state already holds.
        m_nStateFlags &= ~(delayHide | delayShow);
        return dwStyle;
    }
    // bChange holds here, so flipping the bit gives the pending state.
    dwStyle ^= WS_VISIBLE;
    // Without a deferred-position handle the pass only measures; the flags then stay set for a
    // later layout or idle pass to carry out.
    if (lpLayout != NULL && lpLayout->hDWP != NULL) {
        lpLayout->hDWP = ::DeferWindowPos(lpLayout->hDWP, m_hWnd, NULL, 0, 0, 0, 0,
                                          kNoChange | (bVisible ? SWP_HIDEWINDOW : SWP_SHOWWINDOW));
        m_nStateFlags &= ~(delayHide | delayShow);
    }
    return dwStyle;
}

// ---- layout ----

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    AFX_SIZEPARENTPARAMS* lpLayout = (AFX_SIZEPARENTPARAMS*)lParam;
    // Called before the early return, because a bar being hidden must still have its hide queued
    // even though it takes no room.
    const DWORD dwStyle = RecalcDelayShow(lpLayout);
    if (!(dwStyle & WS_VISIBLE) || !(dwStyle & CBRS_ALIGN_ANY))
        return 0;
    CRect rect(lpLayout->rect);
    const CSize sizeAvail = rect.Size();
    CSize size = CalcDynamicLayout(-1, AfxBarLayoutMode(m_dwStyle | (dwStyle & CBRS_ALIGN_ANY), lpLayout->bStretch));
    size.cx = std::min(size.cx, sizeAvail.cx);
    size.cy = std::min(size.cy, sizeAvail.cy);
    // In a free area of 800 by 600, a top bar 30 high moves the area's top to 30. A bottom bar 20
    // high then takes 580 to 600 and moves the bottom to 580, so the next bar sees 800 by 550.
    // sizeTotal adds up the heights and keeps the largest width.
    if (dwStyle & CBRS_ORIENT_HORZ) {
        lpLayout->sizeTotal.cy += size.cy;
        lpLayout->sizeTotal.cx = std::max(lpLayout->sizeTotal.cx, size.cx);
        if (dwStyle & CBRS_ALIGN_TOP) {
            lpLayout->rect.top += size.cy;
        } else {
            rect.top = rect.bottom - size.cy;
            lpLayout->rect.bottom -= size.cy;
        }
    } else {
        lpLayout->sizeTotal.cx += size.cx;
        lpLayout->sizeTotal.cy = std::max(lpLayout->sizeTotal.cy, size.cy);
        if (dwStyle & CBRS_ALIGN_LEFT) {
            lpLayout->rect.left += size.cx;
        } else {
            rect.left = rect.right - size.cx;
            lpLayout->rect.right -= size.cx;
        }
    }
    // The bar gets its own length and not the whole side; a stretched bar fills the side because
    // its size was cut to it above.
    rect.right = rect.left + size.cx;
    rect.bottom = rect.top + size.cy;
    // With no handle the call is for measuring: the rectangle and total are updated but no window
    // moves.
    if (lpLayout->hDWP != NULL)
        AfxRepositionWindow(lpLayout, m_hWnd, &rect);
    return 0;
}

// ---- idle ----

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    if (m_nStateFlags & (delayHide | delayShow)) {
        const UINT nFlags = (m_nStateFlags & delayHide) ? SWP_HIDEWINDOW : SWP_SHOWWINDOW;
        // Cleared before SetWindowPos, which sends messages at once, so code reached from them
        // does not see the request as still pending.
        m_nStateFlags &= ~(delayHide | delayShow);
        SetWindowPos(NULL, 0, 0, 0, 0, nFlags | kNoChange);
    }
    if (m_hWnd == NULL || !IsWindowVisible())
        return 0;
    if (m_pDockBar != NULL && !m_pDockBar->IsWindowVisible())
        return 0;
    CWnd* pOwner = GetOwner();
    // Updates go to the owner if it is a frame, otherwise to the frame around the bar.
    CFrameWnd* pTarget = pOwner != NULL && pOwner->IsFrameWnd() ? (CFrameWnd*)pOwner : GetParentFrame();
    if (pTarget != NULL)
        OnUpdateCmdUI(pTarget, (BOOL)wParam);
    return 0;
}

// Passes TRUE as the disable flag, so commands without a handler can already be greyed at the
// first update.
LRESULT CControlBar::OnInitialUpdate(WPARAM, LPARAM) { return OnIdleUpdateCmdUI(TRUE, 0); }

LRESULT CControlBar::OnHelpHitTest(WPARAM, LPARAM lParam)
{
    // The short casts keep negative coordinates negative: a word of 0xFFFF becomes -1, not 65535.
    CPoint point((short)LOWORD(lParam), (short)HIWORD(lParam));
    INT_PTR nHit = OnToolHitTest(point, NULL);
    // The two bases keep the answers apart: tool hit 5 gives 0x10005, while a miss on a bar with
    // ID 5 gives 0x50005. A bar with ID 0 returns 0.
    if (nHit != -1)
        return 0x10000 + nHit;
    const int nID = GetDlgCtrlID();
    return nID != 0 ? 0x50000 + nID : 0;
}

// ---- mouse ----

void CControlBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A drag starts just from a docked bar with a dock context, and from a spot where no tool
    // lies, so clicks on tools keep their normal meaning.
    if (m_pDockBar != NULL && !IsFloating() && m_pDockContext != NULL && OnToolHitTest(point, NULL) == -1) {
        // The point arrives in client coordinates, and StartDrag is given screen coordinates.
        ClientToScreen(&point);
        m_pDockContext->StartDrag(point);
        return;
    }
    Default();
}

void CControlBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // The same conditions as for dragging, so a double click on a tool does not change the
    // docking.
    if (m_pDockBar != NULL && !IsFloating() && m_pDockContext != NULL && OnToolHitTest(point, NULL) == -1) {
        m_pDockContext->ToggleDocking();
        return;
    }
    Default();
}

// ---- messages for the owner ----

LRESULT CControlBar::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_COMPAREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM: {
        // The bar's own map (and reflection to the control) first; what it
        // leaves is the owner's: controls hosted in a bar talk to its owner.
        LRESULT lResult = 0;
        if (OnWndMsg(nMsg, wParam, lParam, &lResult))
            return lResult;
        CWnd* pOwner = GetOwner();
        // The last test stops a bar that is its own owner from sending itself the message without
        // end.
        if (pOwner != NULL && pOwner->m_hWnd != NULL && pOwner->m_hWnd != m_hWnd)
            return pOwner->SendMessage(nMsg, wParam, lParam);
        return DefWindowProc(nMsg, wParam, lParam);
    }
    default:
        return CWnd::WindowProc(nMsg, wParam, lParam);
    }
}

// ---- painting ----

void CControlBar::OnPaint()
{
    // Constructed even though the default DoPaint draws nothing: it validates the update region,
    // and without that WM_PAINT would keep coming.
    CPaintDC dc(this);
    DoPaint(&dc);
}

void CControlBar::DoPaint(CDC*) {}

void CControlBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp)
{
    // The border edges are non-client; the margins stay inside.
    CRect rect(0, 0, 0, 0);
    RemoveBorderEdges(rect, m_dwStyle);
    lpncsp->rgrc[0].left += rect.left;
    lpncsp->rgrc[0].top += rect.top;
    lpncsp->rgrc[0].right += rect.right;
    lpncsp->rgrc[0].bottom += rect.bottom;
}

void CControlBar::OnNcPaint()
{
    CWindowDC dc(this);
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    CRect rectClient;
    GetClientRect(&rectClient);
    ClientToScreen(&rectClient);
    // A window DC has its origin at the window's corner, so screen positions are made relative to
    // it. With the window at (100, 50) and its client area at (102, 52), the client rectangle
    // moves to (2, 2). This must come before the next line, which sets the window's own corner to
    // zero.
    rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
    rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
    // DrawBorders fills the whole window rectangle, so the client area is clipped out first to
    // keep its contents.
    dc.ExcludeClipRect(&rectClient);
    DrawBorders(&dc, rectWindow);
    DrawGripper(&dc, rectWindow);
}

void CControlBar::DrawBorders(CDC* pDC, CRect& rect)
{
    const COLORREF clrFace = ::GetSysColor(COLOR_BTNFACE);
    // The fill comes first and the lines go over it. Bottom and right are drawn last, so the
    // shadow colour wins at the corners they share with the top and left lines.
    pDC->FillSolidRect(&rect, clrFace);
    const COLORREF clrHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT), clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
    if (m_dwStyle & CBRS_BORDER_TOP)
        pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, clrHilite);
    if (m_dwStyle & CBRS_BORDER_LEFT)
        pDC->FillSolidRect(rect.left, rect.top, 1, rect.Height(), clrHilite);
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
        pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, clrShadow);
    if (m_dwStyle & CBRS_BORDER_RIGHT)
        pDC->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), clrShadow);
}

void CControlBar::DrawGripper(CDC* pDC, const CRect& rect)
{
    // The same condition as in CalcInsideRect, so a gripper is drawn exactly when room was kept
    // for it.
    if (!(m_dwStyle & CBRS_GRIPPER) || (m_dwStyle & CBRS_FLOATING))
        return;
    const COLORREF clrHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT), clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
    // The grip is 3 wide and starts 2 past the border width, so behind a left border it ends
    // within the 7 units of kGripperBand. A vertical bar has it across the top instead.
    if (m_dwStyle & CBRS_ORIENT_HORZ)
        pDC->Draw3dRect(rect.left + afxData.cxBorder2 + 2, rect.top + 3, 3, rect.Height() - 6, clrHilite, clrShadow);
    else
        pDC->Draw3dRect(rect.left + 3, rect.top + afxData.cyBorder2 + 2, rect.Width() - 6, 3, clrHilite, clrShadow);
}
