/*
 * A static control that holds a header, a tree view and a horizontal scroll bar of its own, and
 * shows the tab-separated text of each tree item as a row of columns. RepositionControls does the
 * layout: it fits the column widths, clamps m_xOffset and shifts header and tree by it. Painting
 * starts in the inner tree's off-screen OnPaint; the tree's custom-draw notices then reach the
 * host's OnNotify and end in DrawItem, which relies on the widths in m_arrColWidths. Notices not
 * used up here go on to the parent as if this control had sent them.
 */
#include "ColumnTreeCtrl.h"

#include <algorithm>

#include "ExplorerTheme.h"
#include "ResultIconList.h"

IMPLEMENT_DYNCREATE(CColumnTreeCtrl, CStatic)

namespace {

const COLORREF kLabelText = RGB(20, 20, 20);
const COLORREF kColumnText = RGB(90, 90, 90);
const COLORREF kColumn5Back = RGB(253, 251, 251);
// Pixels between a row's icon and its label in the tree view.
const int kIconGap = 0;
// DT_NOPREFIX keeps an ampersand in a text as a plain character instead of an underline mark.
const UINT kTextFlags = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;

// Fills through an opaque, empty text output, which paints the rectangle in the background colour
// without a brush to create and delete. The DC's old background colour is put back.
void FillSolid(HDC hdc, const RECT& rc, COLORREF clr)
{
    COLORREF clrOld = ::SetBkColor(hdc, clr);
    ::ExtTextOutW(hdc, 0, 0, ETO_OPAQUE, &rc, NULL, 0, NULL);
    ::SetBkColor(hdc, clrOld);
}

// A one-pixel line from (x0, y0) to (x1, y1), the end excluded.
void Line(HDC hdc, int x0, int y0, int x1, int y1, COLORREF clr)
{
    RECT rc = {x0, y0, x1, y1};
    if (x0 == x1)
        rc.right = x0 + 1;
    else
        rc.bottom = y0 + 1;
    if (rc.right > rc.left && rc.bottom > rc.top)
        FillSolid(hdc, rc, clr);
}

void DrawTextIn(HDC hdc, const std::wstring& strText, int left, int top, int right, int bottom, UINT nAlign)
{
    if (strText.empty() || right <= left)
        return;
    RECT rc = {left, top, right, bottom};
    ::DrawTextW(hdc, strText.c_str(), (int)strText.size(), &rc, kTextFlags | nAlign);
}

// The item's whole text, with the fields of item.mask besides (one message:
// the tree view looks every item handle up among all its items). Long texts
// are read again with a larger buffer.
std::wstring ReadItem(HWND hTree, HTREEITEM hItem, TVITEMW& item)
{
    // Both masks are kept aside because the structure is handed to the control on each pass and
    // has to ask for the same fields again.
    const UINT nMask = item.mask | TVIF_TEXT | TVIF_HANDLE;
    const UINT nStateMask = item.stateMask;
    std::wstring strText;
    // The buffer grows from 512 to 2048, 8192 and so on up to 524288 characters; the next step
    // would pass the limit. A text that fills even the largest buffer comes back cut.
    for (int cch = 512; cch <= (1 << 20); cch *= 4) {
        strText.assign(cch, L'\0');
        item.mask = nMask;
        item.stateMask = nStateMask;
        item.hItem = hItem;
        item.pszText = &strText[0];
        item.cchTextMax = cch;
        // On failure the text is empty and the caller has to rely on the values it put into the
        // item beforehand.
        if (!::SendMessageW(hTree, TVM_GETITEMW, 0, (LPARAM)&item))
            return std::wstring();
        if (item.pszText != &strText[0]) // the control answered with its own buffer
            return std::wstring(item.pszText != NULL ? item.pszText : L"");
        const size_t nLen = wcsnlen(strText.c_str(), cch);
        // A text that fills the buffer may have been cut, so it counts as whole only with room to
        // spare: 510 characters are accepted from the 512 buffer, 511 are read again with 2048.
        if ((int)nLen < cch - 1) {
            strText.resize(nLen);
            return strText;
        }
    }
    return strText;
}

// The item's whole text.
std::wstring ReadItemText(HWND hTree, HTREEITEM hItem)
{
    TVITEMW item = {};
    return ReadItem(hTree, hItem, item);
}

}  // namespace

// ---------------------------------------------------------------------------
// Inner tree

BEGIN_MESSAGE_MAP(CCustomTreeChildCtrl, CTreeCtrl)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_VSCROLL()
ON_WM_MOUSEWHEEL()
ON_WM_TIMER()
ON_WM_KEYDOWN()
ON_WM_SIZE()
END_MESSAGE_MAP()

void CCustomTreeChildCtrl::OnPaint()
{
    // Constructed before the empty-client test because its BeginPaint validates the window;
    // without that, WM_PAINT would keep coming.
    CPaintDC dcPaint(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    if (rcClient.IsRectEmpty())
        return;
    HDC hdcMem = ::CreateCompatibleDC(dcPaint.GetSafeHdc());
    HBITMAP hBitmap = ::CreateCompatibleBitmap(dcPaint.GetSafeHdc(), rcClient.Width(), rcClient.Height());
    // Without the off-screen bitmap the tree paints straight to the window: it may flicker, but
    // the rows still appear.
    if (hdcMem == NULL || hBitmap == NULL) {
        if (hBitmap != NULL)
            ::DeleteObject(hBitmap);
        if (hdcMem != NULL)
            ::DeleteDC(hdcMem);
        DefWindowProc(WM_PAINT, (WPARAM)dcPaint.GetSafeHdc(), 0);
        return;
    }
    HGDIOBJ hOld = ::SelectObject(hdcMem, hBitmap);
    // OnEraseBkgnd erases nothing, so the background has to be laid down here before the tree
    // draws. DrawItem clears labels with the same choice of colour.
    FillSolid(hdcMem, rcClient, ::GetSysColor(IsWindowEnabled() ? COLOR_WINDOW : COLOR_BTNFACE));
    // Only the part to repaint is drawn and copied.
    const RECT& rcPaint = dcPaint.m_ps.rcPaint;
    ::IntersectClipRect(hdcMem, rcPaint.left, rcPaint.top, rcPaint.right, rcPaint.bottom);
    // The tree view's own procedure takes the DC in wParam as its target. The custom-draw notices
    // it sends meanwhile carry the DC it draws with, so the host's columns land in the bitmap too.
    DefWindowProc(WM_PAINT, (WPARAM)hdcMem, 0);
    ::BitBlt(dcPaint.GetSafeHdc(), rcPaint.left, rcPaint.top, rcPaint.right - rcPaint.left,
             rcPaint.bottom - rcPaint.top, hdcMem, rcPaint.left, rcPaint.top, SRCCOPY);
    ::SelectObject(hdcMem, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hdcMem);
}

BOOL CCustomTreeChildCtrl::OnEraseBkgnd(CDC*)
{
    return TRUE; // the off-screen paint covers everything
}

void CCustomTreeChildCtrl::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }

BOOL CCustomTreeChildCtrl::OnMouseWheel(UINT, short, CPoint) { return (BOOL)Default(); }

// Default() is not called, so timer messages do not reach the tree view's own procedure.
void CCustomTreeChildCtrl::OnTimer(UINT_PTR) {}

void CCustomTreeChildCtrl::OnSize(UINT, int, int)
{
    Default();
    // The tree's vertical bar may come or go some time after an expansion
    // was announced: its client size tells.
    if (CColumnTreeCtrl* pHost = DYNAMIC_DOWNCAST(CColumnTreeCtrl, GetParent()))
        pHost->CheckTreeScrollBar();
}

void CCustomTreeChildCtrl::OnKeyDown(UINT, UINT, UINT)
{
    // The custom-drawn rows outside the tree's own item rectangles change
    // with the selection.
    Invalidate(TRUE);
    Default();
}

// ---------------------------------------------------------------------------
// Host

BEGIN_MESSAGE_MAP(CColumnTreeCtrl, CStatic)
ON_WM_SIZE()
ON_WM_HSCROLL()
ON_WM_SETTINGCHANGE()
ON_WM_ENABLE()
END_MESSAGE_MAP()

CColumnTreeCtrl::CColumnTreeCtrl() = default;

CColumnTreeCtrl::~CColumnTreeCtrl()
{
    if (m_hBoldFont != NULL)
        ::DeleteObject(m_hBoldFont);
}

// MFC calls this both for a window it creates and for an existing one being subclassed, such as a
// dialog's static control, which gets no further WM_CREATE.
void CColumnTreeCtrl::PreSubclassWindow()
{
    CStatic::PreSubclassWindow();
    Initialize();
}

void CColumnTreeCtrl::Initialize()
{
    // An existing tree means the children are already there; a second call changes nothing.
    if (m_Tree.GetSafeHwnd() != NULL)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    // Created with an empty rectangle: UpdateColumns at the end of this method places it through
    // RepositionControls, once the header height is known.
    m_Tree.Create(WS_CHILD | WS_VISIBLE | TVS_NOHSCROLL | TVS_NOTOOLTIPS, CRect(0, 0, 0, 0), this, kTreeId);
    m_Header.Create(WS_CHILD | WS_VISIBLE | HDS_BUTTONS | HDS_FULLDRAG, rcClient, this, kHeaderId);
    ApplyExplorerTheme(m_Tree.GetSafeHwnd());
    m_horScroll.Create(WS_CHILD | SBS_HORZ | SBS_BOTTOMALIGN, rcClient, this, kScrollBarId);
    m_Header.SetFont(m_Tree.GetFont(), TRUE);
    ReadHeaderHeight();
    m_xIndent = 9;
    m_xOffset = 0;
    UpdateColumns();
}

// Asks the header which height it wants for the current client area. Only wp.cy is used; the
// position and width come from RepositionControls. Has to run again after a change of the header's
// font.
void CColumnTreeCtrl::ReadHeaderHeight()
{
    CRect rcClient;
    GetClientRect(&rcClient);
    WINDOWPOS wp = {};
    HDLAYOUT layout = {&rcClient, &wp};
    m_Header.Layout(&layout);
    m_cyHeader = wp.cy;
}

// Reads the header's widths back into m_arrColWidths and m_cxTotal, then lays out again.
// m_arrOwnWidths keeps the width a column had when first seen, so repeated fitting starts from
// that and not from an earlier fitted result. Columns from kMaxColumns on are ignored.
void CColumnTreeCtrl::UpdateColumns()
{
    m_cxTotal = 0;
    const int nCount = std::min<int>(m_Header.GetSafeHwnd() != NULL ? m_Header.GetItemCount() : 0, kMaxColumns);
    for (int i = 0; i < nCount; i++) {
        HDITEMW hdi = {};
        hdi.mask = HDI_WIDTH;
        if (m_Header.GetItem(i, &hdi)) {
            m_arrColWidths[i] = hdi.cxy;
            m_cxTotal += hdi.cxy;
            // A column the owner added since: its width is its own.
            if (i >= m_nOwnWidths)
                m_arrOwnWidths[i] = hdi.cxy;
        }
    }
    // Recorded after the loop, which needs the old count to tell new columns from known ones.
    if (!m_bFitting)
        m_nOwnWidths = nCount;
    RepositionControls();
}

void CColumnTreeCtrl::SetColumnFit(const SColumnFit& fit)
{
    m_fit = fit;
    m_bFit = true;
    RepositionControls();
}

// Distributes the client width over the columns, starting from their own widths. With widths 200,
// 100, 100 and a client of 500, 100 are spare: a grow column of 100 that wants 150 takes 50 and
// the stretch column gets the other 50. With a client of 350, 50 are lacking: a shrink entry for a
// 100 wide column with floor 70 gives 30, and the next entry is asked for 20. What the entries
// cannot give stays as overflow for the scroll bar.
void CColumnTreeCtrl::FitColumns(int nClientWidth)
{
    const int nCount = std::min(m_nOwnWidths, (int)kMaxColumns);
    // Once the user has dragged or double-clicked a divider, m_bUserSized ends the fitting for
    // good in this code. m_bFitting keeps a nested call out.
    if (!m_bFit || m_bUserSized || m_bFitting || nCount == 0 || nClientWidth <= 0)
        return;
    int widths[kMaxColumns];
    int nTotal = 0;
    for (int i = 0; i < nCount; i++) {
        widths[i] = m_arrOwnWidths[i];
        nTotal += widths[i];
    }
    int nSpare = nClientWidth - nTotal;
    if (nSpare > 0) {
        if (m_fit.GrowColumn >= 0 && m_fit.GrowColumn < nCount) {
            const int nGrow = std::min(nSpare, std::max(0, m_fit.GrowWant - widths[m_fit.GrowColumn]));
            widths[m_fit.GrowColumn] += nGrow;
            nSpare -= nGrow;
        }
        if (m_fit.StretchColumn >= 0 && m_fit.StretchColumn < nCount)
            widths[m_fit.StretchColumn] += nSpare;
    } else {
        // The entries are used in their order, each down to its floor in shrink.second, until
        // nothing is lacking.
        for (const auto& shrink : m_fit.Shrink) {
            if (nSpare >= 0 || shrink.first < 0 || shrink.first >= nCount)
                continue;
            const int nGive = std::min(-nSpare, std::max(0, widths[shrink.first] - shrink.second));
            widths[shrink.first] -= nGive;
            nSpare += nGive;
        }
    }
    // SetItem makes the header send a change notice at once. With the flag set OnNotify drops it;
    // otherwise it would run UpdateColumns and lay out again with half of the widths set.
    m_bFitting = true;
    for (int i = 0; i < nCount; i++) {
        if (widths[i] == m_arrColWidths[i])
            continue;
        HDITEMW hdi = {};
        hdi.mask = HDI_WIDTH;
        hdi.cxy = widths[i];
        m_Header.SetItem(i, &hdi);
    }
    m_cxTotal = 0;
    for (int i = 0; i < nCount; i++) {
        m_arrColWidths[i] = widths[i];
        m_cxTotal += widths[i];
    }
    m_bFitting = false;
}

// Width that the tree's vertical bar takes now, 0 when it is hidden or its range is empty.
// RepositionControls adds it to the scroll range so that the last column can be scrolled clear of
// the bar.
int CColumnTreeCtrl::TreeScrollBarWidth() const
{
    if (m_Tree.GetSafeHwnd() == NULL)
        return 0;
    // A hidden bar takes no room even when the tree left a range in it.
    if ((m_Tree.GetStyle() & WS_VSCROLL) == 0)
        return 0;
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE;
    if (!::GetScrollInfo(m_Tree.GetSafeHwnd(), SB_VERT, &si) || si.nMax <= si.nMin)
        return 0;
    return ::GetSystemMetrics(SM_CXVSCROLL);
}

// Lays out again only when the bar's width differs from the one used last, which makes it cheap to
// call after each size change or expansion.
void CColumnTreeCtrl::CheckTreeScrollBar()
{
    if (TreeScrollBarWidth() != m_cxLaidOutTreeBar)
        RepositionControls();
}

// Places the three children. With a client of 300, columns of 400 and a vertical bar of 17, the
// range is 417 and the offset can reach 117. At offset 100 header and tree start at -100 and are
// 400 wide, so their right edge stays at 300, the client's edge.
void CColumnTreeCtrl::RepositionControls()
{
    if (m_Tree.GetSafeHwnd() == NULL)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    const int W = rcClient.Width(), H = rcClient.Height();
    const int h = ::GetSystemMetrics(SM_CYHSCROLL);
    const int v = TreeScrollBarWidth();
    // Stored before the tree is moved: MoveWindow sends the tree WM_SIZE, whose handler calls
    // CheckTreeScrollBar. An unchanged bar then compares equal and the layout does not start over.
    m_cxLaidOutTreeBar = v;
    FitColumns(W - v);
    const int nRange = m_cxTotal + v;
    // A wider client or narrower columns can leave the old offset out of range. When all fits, the
    // upper bound is not positive and the offset returns to 0.
    m_xOffset = std::max(0, std::min(m_xOffset, nRange - W));

    SCROLLINFO si = {sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, nRange, (UINT)std::max(W, 0),
                     m_xOffset, 0};
    m_horScroll.SetScrollInfo(&si, TRUE);

    int s = 0, cx = W;
    if (W < nRange) {
        s = m_horScroll.GetScrollPos();
        cx = W + s;
    }
    // A client too low for both header and bar goes without the bar.
    const bool bShowBar = nRange > W && H >= h + m_cyHeader;
    m_horScroll.ShowWindow(bShowBar ? SW_SHOW : SW_HIDE);
    m_Header.MoveWindow(-s, 0, cx, m_cyHeader, TRUE);
    m_Tree.MoveWindow(-s, m_cyHeader, cx, std::max(0, H - m_cyHeader - (bShowBar ? h : 0)), TRUE);
    m_horScroll.MoveWindow(0, H - h, std::max(0, W - v), h, TRUE);
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CColumnTreeCtrl::OnSize(UINT nType, int cx, int cy)
{
    CStatic::OnSize(nType, cx, cy);
    RepositionControls();
}

// Turns the scroll code into a new m_xOffset; RepositionControls then moves the thumb, header and
// tree from it. Messages that do not come from the host's own bar get the default handling.
void CColumnTreeCtrl::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar == NULL || pScrollBar->GetSafeHwnd() != m_horScroll.GetSafeHwnd()) {
        Default();
        return;
    }
    CRect rcClient;
    GetClientRect(&rcClient);
    const int W = rcClient.Width();
    // The same upper bound as in RepositionControls. It is negative when all columns fit, and the
    // clamp below then gives 0.
    const int nMax = m_cxTotal + TreeScrollBarWidth() - W;
    int nOffset = m_xOffset;
    switch (nSBCode) {
    case SB_LINELEFT:
        nOffset -= kScrollLineStep;
        break;
    case SB_LINERIGHT:
        nOffset += kScrollLineStep;
        break;
    case SB_PAGELEFT:
        nOffset -= W;
        break;
    case SB_PAGERIGHT:
        nOffset += W;
        break;
    case SB_THUMBTRACK: {
        // The message carries 16 bits only; the bar knows the whole value
        // while its thumb is dragged.
        SCROLLINFO si = {};
        si.cbSize = sizeof(si);
        nOffset = (int)nPos;
        // The tracked value is taken only if its low 16 bits match the message: position 70000
        // arrives as 4464, and 70000 & 0xFFFF is 4464 too, so 70000 is used.
        if (m_horScroll.GetScrollInfo(&si, SIF_TRACKPOS) && (si.nTrackPos & 0xFFFF) == (int)(nPos & 0xFFFF))
            nOffset = si.nTrackPos;
        break;
    }
    case SB_LEFT:
        nOffset = 0;
        break;
    case SB_RIGHT:
        nOffset = nMax;
        break;
    default: // SB_THUMBPOSITION, SB_ENDSCROLL
        return;
    }
    nOffset = std::max(0, std::min(nOffset, nMax));
    if (nOffset == m_xOffset)
        return;
    m_xOffset = nOffset;
    Default();
    RepositionControls();
}

void CColumnTreeCtrl::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    const MSG* pMsg = GetCurrentMessage();
    if (m_Tree.GetSafeHwnd() == NULL)
        return;
    m_Tree.SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
    m_horScroll.SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
    m_Header.SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
    // The header's font is replaced, so its height has to be measured again before the layout.
    m_Header.SendMessage(WM_SETFONT, (WPARAM)::GetStockObject(DEFAULT_GUI_FONT), TRUE);
    ReadHeaderHeight();
    RepositionControls();
}

void CColumnTreeCtrl::OnEnable(BOOL bEnable)
{
    if (m_Tree.GetSafeHwnd() == NULL)
        return;
    m_Header.EnableWindow(bEnable);
    m_Tree.EnableWindow(bEnable);
    m_horScroll.EnableWindow(bEnable);
}

// Recognises the tree's notice that an item is being deleted, in both character forms.
bool CColumnTreeCtrl::IsItemDeletion(UINT message, LPARAM lParam) const
{
    if (message != WM_NOTIFY || lParam == 0 || m_Tree.m_hWnd == NULL)
        return false;
    const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
    return pHdr->hwndFrom == m_Tree.m_hWnd && (pHdr->code == TVN_DELETEITEMW || pHdr->code == TVN_DELETEITEMA);
}

LRESULT CColumnTreeCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The header and the inner tree send their notifications in Unicode.
    if (message == WM_NOTIFYFORMAT && lParam == NF_QUERY)
        return NFR_UNICODE;
    // Answered ahead of MFC's message routing, so clearing a large tree does not send a notice per
    // item through it. The parent therefore never hears of deletions through this control and
    // cannot free item data on that notice.
    if (IsItemDeletion(message, lParam))
        return 0;
    return CStatic::WindowProc(message, wParam, lParam);
}

// Passes a child's notice to the parent under this control's window and id, so that the parent
// sees one control. The structure belongs to the sender, hence the old values are put back. The
// parent's answer is dropped: it cannot, for example, forbid an expansion.
void CColumnTreeCtrl::ForwardNotify(WPARAM wParam, NMHDR* pHdr)
{
    CWnd* pParent = GetParent();
    if (pParent == NULL)
        return;
    const HWND hFrom = pHdr->hwndFrom;
    const UINT_PTR idFrom = pHdr->idFrom;
    pHdr->hwndFrom = m_hWnd;
    pHdr->idFrom = (UINT_PTR)GetDlgCtrlID();
    pParent->SendMessage(WM_NOTIFY, wParam, (LPARAM)pHdr);
    pHdr->hwndFrom = hFrom;
    pHdr->idFrom = idFrom;
}

// Sorts the children's notices: custom drawing, column widths and divider actions are dealt with
// here, the rest is forwarded to the parent. *pResult is what the child gets as answer, and TRUE
// as return value ends the routing.
BOOL CColumnTreeCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pHdr = reinterpret_cast<NMHDR*>(lParam);
    if (pHdr == NULL)
        return FALSE;
    *pResult = 0;
    const bool bFromTree = pHdr->hwndFrom == m_Tree.GetSafeHwnd() && m_Tree.GetSafeHwnd() != NULL;
    const bool bFromHeader = pHdr->hwndFrom == m_Header.GetSafeHwnd() && m_Header.GetSafeHwnd() != NULL;
    if (!bFromTree && !bFromHeader)
        return CStatic::OnNotify(wParam, lParam, pResult);
    if (bFromTree && pHdr->code == NM_CUSTOMDRAW) {
        *pResult = DrawItem(reinterpret_cast<NMTVCUSTOMDRAW*>(lParam));
        return TRUE;
    }
    if (bFromHeader && (pHdr->code == HDN_ITEMCHANGINGW || pHdr->code == HDN_ITEMCHANGINGA)) {
        // The first column keeps room for its label: narrowing it below the
        // minimum is refused.
        const NMHEADERW* pHeader = reinterpret_cast<const NMHEADERW*>(lParam);
        // The comparison with the present width lets a column that is already too narrow grow step
        // by step. With a minimum of 80 and a present width of 50, a change to 60 passes and one
        // to 40 is refused.
        if (pHeader->iItem == 0 && pHeader->pitem != NULL && (pHeader->pitem->mask & HDI_WIDTH) != 0 &&
            pHeader->pitem->cxy < kMinFirstColumnWidth && pHeader->pitem->cxy < m_arrColWidths[0])
            *pResult = TRUE;
        return TRUE;
    }
    if (bFromHeader && (pHdr->code == HDN_BEGINTRACKW || pHdr->code == HDN_BEGINTRACKA ||
                        pHdr->code == HDN_DIVIDERDBLCLICKW || pHdr->code == HDN_DIVIDERDBLCLICKA)) {
        m_bUserSized = true;  // the user's widths from now on
        return TRUE;
    }
    if (bFromHeader && (pHdr->code == HDN_ITEMCHANGEDW || pHdr->code == HDN_ITEMCHANGEDA)) {
        // FitColumns is setting the widths itself and stores them when it is done.
        if (m_bFitting)
            return TRUE;
        UpdateColumns();
        m_Tree.Invalidate(TRUE);
        return TRUE;
    }
    // The layout depends on the tree's vertical bar only: laid out again (and
    // repainted) when the expansion made it come or go.
    if (bFromTree && (pHdr->code == TVN_ITEMEXPANDEDW || pHdr->code == TVN_ITEMEXPANDEDA))
        CheckTreeScrollBar();
    if (bFromTree && (pHdr->code == TVN_ITEMEXPANDINGW || pHdr->code == TVN_ITEMEXPANDINGA))
        ForwardExpanding(wParam, reinterpret_cast<NMTREEVIEWW*>(lParam));
    else
        ForwardNotify(wParam, pHdr);
    *pResult = 0;
    return TRUE;
}

// False for an item scrolled out of the client area, and also for one under a closed folder, for
// which the tree has no rectangle.
bool CColumnTreeCtrl::IsRowInSight(HTREEITEM hItem) const
{
    CRect rcRow, rcClient;
    m_Tree.GetClientRect(&rcClient);
    // TVM_GETITEMRECT expects the item handle in the first bytes of the rectangle it is about to
    // fill.
    RECT rc = {};
    *(HTREEITEM*)&rc = hItem;
    if (!::SendMessageW(m_Tree.GetSafeHwnd(), TVM_GETITEMRECT, FALSE, (LPARAM)&rc))
        return false;
    return rcRow.IntersectRect(&rc, &rcClient) != FALSE;
}

void CColumnTreeCtrl::ForwardExpanding(WPARAM wParam, NMTREEVIEWW* pTree)
{
    // An owner that fills a folder as it opens puts its rows in under the
    // still closed folder and marks the rows from the folder down to
    // repaint: all shown rows when the folder lies above them. Yet a folder
    // out of sight shows nothing new, and the tree repaints itself what its
    // opening moves; so for such a folder what was marked meanwhile is given
    // back, and opening it paints nothing it need not.
    // The A and W forms agree in the fields read here.
    const HWND hTree = m_Tree.GetSafeHwnd();
    if (IsRowInSight(pTree->itemNew.hItem)) {
        ForwardNotify(wParam, &pTree->hdr);
        return;
    }
    // The area already waiting for repaint before the owner's handler runs; it is needed
    // regardless of that handler and has to survive.
    HRGN hBefore = ::CreateRectRgn(0, 0, 0, 0);
    const int nBefore = hBefore != NULL ? ::GetUpdateRgn(hTree, hBefore, FALSE) : ERROR;
    ForwardNotify(wParam, &pTree->hdr);
    // If the earlier area could not be read, all marks stay: some needless painting, but no row
    // left stale. NULLREGION means nothing was waiting, so there is nothing to mark again.
    if (nBefore != ERROR) {
        ::ValidateRect(hTree, NULL);
        if (nBefore != NULLREGION)
            ::InvalidateRgn(hTree, hBefore, FALSE);
    }
    if (hBefore != NULL)
        ::DeleteObject(hBefore);
}

// Keeps one bold copy, made for the base font last asked for, and makes it anew when that handle
// changes. The host owns the result and deletes it in its destructor, so callers must not delete
// it. NULL when no copy could be made; DrawItem then leaves the DC's font as it is.
HFONT CColumnTreeCtrl::BoldFontFor(HFONT hFont)
{
    if (hFont == NULL)
        hFont = (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
    if (m_hBoldFont != NULL && m_hBoldBase == hFont)
        return m_hBoldFont;
    LOGFONTW lf = {};
    if (::GetObjectW(hFont, sizeof(lf), &lf) == 0)
        return NULL;
    lf.lfWeight = FW_BOLD;
    if (m_hBoldFont != NULL)
        ::DeleteObject(m_hBoldFont);
    m_hBoldFont = ::CreateFontIndirectW(&lf);
    m_hBoldBase = hFont;
    return m_hBoldFont;
}

// Draws only when the tree's normal image list is ResultIconList's RoomList; with another list, or
// none, the tree view's own drawing stands.
void CColumnTreeCtrl::DrawItemIcon(HDC hdc, const TVITEMW& item, const RECT& rcRow, const RECT& rcLabel)
{
    const HWND hTree = m_Tree.GetSafeHwnd();
    HIMAGELIST hRoom = (HIMAGELIST)::SendMessageW(hTree, TVM_GETIMAGELIST, TVSIL_NORMAL, 0);
    if (hRoom == NULL || hRoom != ResultIconList::RoomList())
        return;
    int cx = 0, cy = 0;
    ::ImageList_GetIconSize(hRoom, &cx, &cy);
    // Where the tree view itself puts the icon: just left of the label,
    // centred on the row.
    const int index = (item.state & TVIS_SELECTED) ? item.iSelectedImage : item.iImage;
    // With a label starting at 40, an icon of 16 by 16 and a row from 20 to 40, the icon goes to
    // (24, 22).
    ResultIconList::Draw(hdc, index, rcLabel.left - cx - kIconGap, (rcRow.top + rcRow.bottom) / 2 - cy / 2);
}

// Asks for a notice after each item is painted and draws only then, over the tree view's own
// output. The label is cleared and fitted first, then comes the selection frame or background, and
// last the texts, because each step covers the one before. The DC's font, text colour and
// background mode are restored at the end.
LRESULT CColumnTreeCtrl::DrawItem(NMTVCUSTOMDRAW* pDraw)
{
    NMCUSTOMDRAW& nmcd = pDraw->nmcd;
    switch (nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
        return CDRF_NOTIFYPOSTPAINT;
    case CDDS_ITEMPOSTPAINT:
        break;
    default:
        return 0;
    }
    const RECT rcItem = nmcd.rc;
    if (::IsRectEmpty(&rcItem))
        return 0;
    const HTREEITEM hItem = (HTREEITEM)nmcd.dwItemSpec;
    const HWND hTree = m_Tree.GetSafeHwnd();
    const HDC hdc = nmcd.hdc;
    RECT rcLabel = {};
    *(HTREEITEM*)&rcLabel = hItem;
    if (!::SendMessageW(hTree, TVM_GETITEMRECT, TRUE, (LPARAM)&rcLabel))
        return 0;
    // Text, icon and boldness in one read; no icon when it fails.
    TVITEMW item = {};
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE;
    item.stateMask = TVIS_SELECTED | TVIS_BOLD;
    item.iImage = item.iSelectedImage = -1;
    const std::wstring strText = ReadItem(hTree, hItem, item);
    DrawItemIcon(hdc, item, rcItem, rcLabel);
    const COLORREF clrWindow = ::GetSysColor(IsWindowEnabled() ? COLOR_WINDOW : COLOR_BTNFACE);
    // Removes the label the tree view has just drawn, which is the raw text of all fields.
    FillSolid(hdc, rcLabel, clrWindow);

    const int nCount = std::min<int>(m_Header.GetItemCount(), kMaxColumns);
    // Starting at -1 ends the row one pixel inside the last column: widths of 200 and 100 give
    // 299.
    int nRightEnd = -1;
    for (int i = 0; i < nCount; i++)
        nRightEnd += m_arrColWidths[i];

    std::wstring strLabel = ItemField(strText.c_str(), 0);

    // Every text of the row in the inner tree's font (its bold copy for a
    // bold item): the tree view may hand over its DC with another font
    // selected after painting an item.
    HGDIOBJ hOldFont = NULL;
    const bool bBold = (item.state & TVIS_BOLD) != 0;
    HFONT hTreeFont = (HFONT)::SendMessageW(hTree, WM_GETFONT, 0, 0);
    HFONT hRowFont = bBold ? BoldFontFor(hTreeFont) : hTreeFont;
    if (hRowFont != NULL)
        hOldFont = ::SelectObject(hdc, hRowFont);

    // The text goes from 2 pixels inside the label to 2 inside its end,
    // which stops 4 short of the first column's edge; a row with no text
    // beside its label (the results' root, naming the places compared) has
    // the whole row, as far as it is in sight (the tree ends where the host
    // shows it).
    bool bLabelOnly = true;
    for (int i = 1; i < nCount && bLabelOnly; i++) {
        std::wstring strField;
        bLabelOnly = !FieldAt(strText, i, strField) || strField.empty();
    }
    // With a first column of 200 the label may reach 196. If it starts at 40, the fitter is
    // offered 152 pixels, just the room from 42 to 194 that the drawing below leaves. The row's
    // font is already selected, so text measured on hdc matches what is drawn.
    const int nLabelEnd = (bLabelOnly ? std::min<int>(nRightEnd, rcItem.right) : m_arrColWidths[0]) - 4;
    if (m_labelFitter)
        strLabel = m_labelFitter(hdc, hItem, strLabel, nLabelEnd - 4 - rcLabel.left);
    SIZE sizeLabel = {};
    ::GetTextExtentPoint32W(hdc, strLabel.c_str(), (int)strLabel.size(), &sizeLabel);
    rcLabel.right = std::min<int>(rcLabel.left + sizeLabel.cx + 4, nLabelEnd);
    RECT rcHighlight = {rcLabel.left, rcLabel.top, nRightEnd, rcLabel.bottom};
    // When the first column ends before the label starts, there is no label to back and the plain
    // window colour is used.
    const COLORREF clrBack = rcLabel.right < rcLabel.left ? clrWindow : pDraw->clrTextBk;

    const bool bSelected = (nmcd.uItemState & CDIS_SELECTED) != 0;
    if (bSelected) {
        // Some tree views mark the selected item focused even while the tree
        // itself has no keyboard focus: both must hold.
        const bool bFocused = (nmcd.uItemState & CDIS_FOCUS) != 0 && ::GetFocus() == hTree;
        const COLORREF clrSel = bFocused ? m_clrSelectedFocused : m_clrSelectedUnfocused;
        // The top and bottom lines and the outer right line run over the tree's whole visible
        // width, while the filled part covers only the label's start to the last column's end.
        Line(hdc, 0, rcHighlight.top, rcItem.right, rcHighlight.top, clrSel);
        Line(hdc, 0, rcHighlight.bottom - 1, rcItem.right, rcHighlight.bottom - 1, clrSel);
        Line(hdc, rcItem.right - 1, rcItem.top, rcItem.right - 1, rcItem.bottom - 1, clrSel);
        Line(hdc, rcHighlight.left, rcHighlight.top + 1, rcHighlight.left, rcHighlight.bottom - 1, clrSel);
        Line(hdc, rcHighlight.right - 1, rcHighlight.top + 1, rcHighlight.right - 1, rcHighlight.bottom - 1, clrSel);
        ::InflateRect(&rcHighlight, -1, -1);
        if (rcHighlight.right > rcHighlight.left && rcHighlight.bottom > rcHighlight.top)
            FillSolid(hdc, rcHighlight, clrSel);
    } else if (rcHighlight.right > rcHighlight.left) {
        FillSolid(hdc, rcHighlight, clrBack);
    }

    const int nOldMode = ::SetBkMode(hdc, TRANSPARENT);
    const COLORREF clrOldText = ::SetTextColor(hdc, kLabelText);
    DrawTextIn(hdc, strLabel, rcLabel.left + 2, rcLabel.top + 1, rcLabel.right - 2, rcLabel.bottom - 1, DT_LEFT);

    ::SetTextColor(hdc, kColumnText);
    // Left edge of the current column in the tree's own coordinates. The scroll offset is not
    // subtracted, as RepositionControls shifts the whole tree window. The loop header advances x,
    // so a skipped column still takes its room.
    int x = m_arrColWidths[0];
    for (int i = 1; i < nCount; x += m_arrColWidths[i], i++) {
        std::wstring strField;
        if (!FieldAt(strText, i, strField))
            continue;
        const int nWidth = m_arrColWidths[i];
        // These two only decide whether the column is wide enough to draw in: with the indent of 9
        // set in Initialize, a width of 13 or less shows nothing.
        const int left = x + 1 + m_xIndent, right = x + nWidth - 3;
        if (left < 0 || right < 0 || left >= right)
            continue;
        const int top = rcLabel.top + 1, bottom = rcLabel.bottom - 1;
        // Columns 1 and 5 show their field as one text; a '|' in it is not treated as a separator.
        if (i == 1 || i == 5) {
            if (i == 5 && !bSelected) {
                RECT rcBack = {x, rcLabel.top - 1, x + nWidth - 1, rcLabel.bottom - 1};
                FillSolid(hdc, rcBack, kColumn5Back);
            }
            const UINT nAlign = (i == 1 && !m_bLeftAlignColumn1) ? DT_CENTER : DT_LEFT;
            DrawTextIn(hdc, strField, x + 12, top, x + nWidth - 15, bottom, nAlign);
            continue;
        }
        // The room for a pair of values or a single one. For a column at 200 that is 120 wide, L
        // is 206, R 311 and M 254: the left value ends at 254, the separator starts at 256 and the
        // right value runs from 266 to 313. The fitter is told 48 and 47 pixels.
        const int L = x + 6, R = x + nWidth - 9;
        std::wstring strLeft, strRight;
        if (SplitTwoValues(strField, strLeft, strRight)) {
            const int M = L + (R - L) / 2 - 4;
            if (m_valuePairFitter)
                m_valuePairFitter(hdc, i, strLeft, strRight, M - L, x + nWidth - 7 - (M + 12));
            DrawTextIn(hdc, strLeft, L, top, M, bottom, DT_RIGHT);
            DrawTextIn(hdc, L" : ", M + 2, top, M + 14, bottom, DT_LEFT);
            DrawTextIn(hdc, strRight, M + 12, top, x + nWidth - 7, bottom, DT_LEFT);
        } else {
            // Without a pair, SplitTwoValues leaves the whole text to show in strRight.
            DrawTextIn(hdc, strRight, L, top, R, bottom, DT_LEFT);
        }
    }
    ::SetTextColor(hdc, clrOldText);
    ::SetBkMode(hdc, nOldMode);
    if (hOldFont != NULL)
        ::SelectObject(hdc, hOldFont);
    return 0;
}

// Finds a field by counting tabs from 0. In "a\tb\t" field 1 is "b", field 2 exists and is empty,
// and field 3 is missing. False means missing and leaves strField untouched.
bool CColumnTreeCtrl::FieldAt(const std::wstring& strText, int nField, std::wstring& strField)
{
    size_t nStart = 0;
    for (int i = 0; i < nField; i++) {
        const size_t nTab = strText.find(L'\t', nStart);
        if (nTab == std::wstring::npos)
            return false;
        nStart = nTab + 1;
    }
    const size_t nEnd = strText.find(L'\t', nStart);
    strField = strText.substr(nStart, nEnd == std::wstring::npos ? std::wstring::npos : nEnd - nStart);
    return true;
}

// For callers to whom a missing field and an empty one are the same; null text gives an empty
// field too.
std::wstring CColumnTreeCtrl::ItemField(LPCWSTR pszText, int nField)
{
    std::wstring strField;
    if (pszText == NULL || !FieldAt(pszText, nField, strField))
        return std::wstring();
    return strField;
}

// Splits at the first '|'; later ones stay in the right part. "12|7" gives "12" and "7" with true.
// "|7" and "7" both give an empty left part and "7" with false, so a leading bar marks a single
// value.
bool CColumnTreeCtrl::SplitTwoValues(const std::wstring& strText, std::wstring& strLeft, std::wstring& strRight)
{
    const size_t nBar = strText.find(L'|');
    if (nBar == std::wstring::npos || nBar == 0) {
        strLeft.clear();
        strRight = nBar == 0 ? strText.substr(1) : strText;
        return false;
    }
    strLeft = strText.substr(0, nBar);
    strRight = strText.substr(nBar + 1);
    return true;
}

// Marks the part of the tree from the item's row down to the bottom edge. A row above the client
// area marks all of it; a row below it, or one under a closed folder, marks nothing.
void CColumnTreeCtrl::InvalidateRowsFrom(HTREEITEM hItem)
{
    if (m_Tree.GetSafeHwnd() == NULL || hItem == NULL)
        return;
    CRect rcRow, rcClient;
    m_Tree.GetClientRect(&rcClient);
    if (!m_Tree.GetItemRect(hItem, &rcRow, FALSE))
        return;
    rcClient.top = std::max(rcClient.top, rcRow.top);
    if (!rcClient.IsRectEmpty())
        m_Tree.InvalidateRect(&rcClient, FALSE);
}

// Replaces one field by writing the item's whole text anew. With three columns, setting column 1
// of "a\tb\tc" to "x" stores "a\tx\tc\t". Fields beyond the header's column count are dropped, so
// the columns have to be in place first. A tab inside lpszText would push the later fields one
// column on.
void CColumnTreeCtrl::SetItemText(HTREEITEM hItem, int nColumn, LPCTSTR lpszText)
{
    if (m_Tree.GetSafeHwnd() == NULL || hItem == NULL)
        return;
    const std::wstring strOld = ReadItemText(m_Tree.GetSafeHwnd(), hItem);
    const int nCount = m_Header.GetItemCount();
    std::wstring strNew;
    for (int i = 0; i < nCount; i++) {
        if (i == nColumn)
            strNew += lpszText != NULL ? lpszText : L"";
        else
            strNew += ItemField(strOld.c_str(), i);
        strNew += L'\t';
    }
    m_Tree.SetItemText(hItem, strNew.c_str());
}
