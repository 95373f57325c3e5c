// CStatusBar: panes over the native status control, their widths, styles
// and texts, the message pane's window text and the panes' command UI.
#include "AfxStatusBar.h"
#include "AfxFrameWnd.h"
#include "AfxDC.h"
#include "AfxGdi.h"
#include "AfxWndClass.h"
#include <algorithm>

// Keeps a private array of panes beside the native status control and pushes widths and texts from
// it into the control. SetIndicators fills the array and measures the texts, UpdateAllPanes turns
// the widths into right edges, and ShowPaneText sends one pane's text. Style and text changes,
// whether from callers or from the CStatusCmdUI passes, go through SetPaneStyle and SetPaneText,
// which skip panes that already match. A pane with ID 0 is the message pane, and it also stands in
// for the bar's window text. Calls made before the window exists change only the array.
IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_WM_SIZE()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_GETTEXT, OnGetText)
    ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLength)
END_MESSAGE_MAP()

namespace {
// Room the native control takes around each pane's text.
const int kPaneMargin = 6;

// The font the panes are measured and shown in.
HFONT StatusFont(HWND hWnd)
{
    HFONT hFont = hWnd != NULL ? (HFONT)::SendMessageW(hWnd, WM_GETFONT, 0, 0) : NULL;
    return hFont != NULL ? hFont : (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
}
}  // namespace

CStatusBar::CStatusBar()
{
    m_cxLeftBorder = m_cxRightBorder = 0;
    m_cyTopBorder = m_cyBottomBorder = 0;
}

// Frees the panes here, where their type is known.
CStatusBar::~CStatusBar() { AllocElements(0); }

BOOL CStatusBar::AllocElements(int nElements, int cbElement)
{
    // The cast gives delete[] the real element type, so each pane's CString is destroyed too. Old
    // panes are dropped even when the new count is zero or less, which still counts as success.
    AFX_STATUSPANE* pPanes = (AFX_STATUSPANE*)m_pData;
    delete[] pPanes;
    m_pData = NULL;
    m_nCount = 0;
    if (nElements <= 0)
        return TRUE;
    // The trailing parentheses value-initialise the panes, so SetIndicators can OR bits into the
    // flags and styles.
    m_pData = new AFX_STATUSPANE[nElements]();
    m_nCount = nElements;
    return TRUE;
}

// Returns NULL for an index outside 0 to m_nCount - 1; the public accessors rely on this as their
// range check.
AFX_STATUSPANE* CStatusBar::_GetPanePtr(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_nCount)
        return NULL;
    return ((AFX_STATUSPANE*)m_pData) + nIndex;
}

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (!AfxDeferRegisterClass(AFX_WNDCOMMCTLS_REG))
        return FALSE;
    // The CBRS bits stay in m_dwStyle and are stripped from the window style before the control's
    // own bits are added, so the mask cannot remove those.
    m_dwStyle = dwStyle & CBRS_ALL;
    dwStyle &= ~CBRS_ALL;
    // The control never sizes or moves itself: the frame's layout does.
    dwStyle |= CCS_NOPARENTALIGN | CCS_NOMOVEY | CCS_NODIVIDER | CCS_NORESIZE;
    // Only a parent with a sizing border gets a grip; UpdateAllPanes later reserves room for it.
    if (pParentWnd != NULL && (pParentWnd->GetStyle() & WS_THICKFRAME))
        dwStyle |= SBARS_SIZEGRIP;
    return CWnd::Create(STATUSCLASSNAMEW, NULL, dwStyle, CRect(0, 0, 0, 0), pParentWnd, nID);
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    if (!AllocElements(nIDCount))
        return FALSE;
    CClientDC dcScreen(NULL);
    // Measures in the font the control draws with, since cxText becomes the pane's width. The old
    // font goes back before dcScreen is destroyed.
    HGDIOBJ hOldFont = ::SelectObject(dcScreen.m_hDC, StatusFont(m_hWnd));
    for (int i = 0; i < nIDCount; i++) {
        AFX_STATUSPANE* pPane = _GetPanePtr(i);
        pPane->nID = lpIDArray != NULL ? lpIDArray[i] : 0;
        // Marks the text as pending, so the next SetPaneText goes through even if the text is
        // equal.
        pPane->nFlags |= SBPF_UPDATE;
        if (pPane->nID != 0) {
            // If the string does not load, the pane keeps its initial width and only the margin is
            // left of it.
            if (pPane->strText.LoadString(pPane->nID))
                pPane->cxText = dcScreen.GetTextExtent(pPane->strText).cx;
        } else {
            // A pane without an ID has no text to measure, so it starts at a quarter of the
            // screen: 480 on a screen 1920 wide.
            pPane->cxText = ::GetSystemMetrics(SM_CXSCREEN) / 4;
            // Only a message pane in front stretches.
            if (i == 0)
                pPane->nStyle |= SBPS_NOBORDERS | SBPS_STRETCH;
        }
    }
    ::SelectObject(dcScreen.m_hDC, hOldFont);
    UpdateAllPanes(TRUE, TRUE);
    return TRUE;
}

// Returns the first match, so with several panes of ID 0 the leftmost one is the message pane.
int CStatusBar::CommandToIndex(UINT nIDFind) const
{
    for (int i = 0; i < m_nCount; i++)
        if (_GetPanePtr(i)->nID == nIDFind)
            return i;
    return -1;
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    AFX_STATUSPANE* pPane = _GetPanePtr(nIndex);
    // Zero means either a message pane or a bad index; callers that care must check the index
    // themselves.
    return pPane != NULL ? pPane->nID : 0;
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    ::SetRectEmpty(lpRect);
    // The rectangle is already empty here, and ShowPaneText takes an empty one to mean there is
    // nothing to repaint.
    if (m_hWnd == NULL || _GetPanePtr(nIndex) == NULL)
        return;
    ::SendMessageW(m_hWnd, SB_GETRECT, nIndex, (LPARAM)lpRect);
    // The control lays its parts out again only when their edges change: the
    // bar's panes have fixed widths, so it keeps the heights of the time the
    // bar had none. The panes span the client height inside the borders.
    RECT rectClient;
    ::GetClientRect(m_hWnd, &rectClient);
    // The control fills in the horizontal border, the vertical border and the gap between parts.
    // With a client height of 20 and a vertical border of 2, the pane runs from 2 to 18.
    int borders[3] = {0, 0, 0};
    ::SendMessageW(m_hWnd, SB_GETBORDERS, 0, (LPARAM)borders);
    lpRect->top = rectClient.top + borders[1];
    lpRect->bottom = rectClient.bottom - borders[1];
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    AFX_STATUSPANE* pPane = _GetPanePtr(nIndex);
    return pPane != NULL ? pPane->strText : CString();
}

void CStatusBar::ShowPaneText(int nIndex)
{
    AFX_STATUSPANE* pPane = _GetPanePtr(nIndex);
    if (pPane == NULL || m_hWnd == NULL)
        return;
    // Cleared only once a window is there to take the text; without one the update stays pending.
    pPane->nFlags &= ~SBPF_UPDATE;
    // A disabled pane (an indicator whose key is off) shows nothing.
    LPCTSTR lpszText = (pPane->nStyle & SBPS_DISABLED) ? L"" : (LPCTSTR)pPane->strText;
    // SB_SETTEXTW takes the part number in the low byte and the drawing style above it. Stretch
    // and disabled are the bar's own bits and are masked out.
    const WPARAM wParam = nIndex | (pPane->nStyle & (SBPS_NOBORDERS | SBPS_POPOUT));
    ::SendMessageW(m_hWnd, SB_SETTEXTW, wParam, (LPARAM)lpszText);
    // The control repaints a part only for a change of its own text, and
    // only inside the part heights it keeps (see GetItemRect): a bar that
    // draws its panes from their texts and styles would show the old state
    // until it was resized.
    RECT rectPane;
    GetItemRect(nIndex, &rectPane);
    if (!::IsRectEmpty(&rectPane))
        ::InvalidateRect(m_hWnd, &rectPane, TRUE);
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate)
{
    AFX_STATUSPANE* pPane = _GetPanePtr(nIndex);
    if (pPane == NULL)
        return FALSE;
    const CString strNew = lpszNewText != NULL ? lpszNewText : L"";
    // Command UI handlers may set the same text over and over; an equal text with nothing pending
    // is not sent again, which avoids needless repainting. A NULL text counts as empty.
    if (!(pPane->nFlags & SBPF_UPDATE) && pPane->strText == strNew)
        return TRUE;
    pPane->strText = strNew;
    pPane->nFlags |= SBPF_UPDATE;
    // Without bUpdate the text is only stored and its flag stays set until ShowPaneText runs for
    // the pane.
    if (bUpdate)
        ShowPaneText(nIndex);
    return TRUE;
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    AFX_STATUSPANE* pPane = _GetPanePtr(nIndex);
    nID = pPane != NULL ? pPane->nID : 0;
    nStyle = pPane != NULL ? pPane->nStyle : 0;
    cxWidth = pPane != NULL ? pPane->cxText : 0;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    AFX_STATUSPANE* pPane = _GetPanePtr(nIndex);
    if (pPane == NULL)
        return;
    // A new ID alone changes nothing on screen. A new width moves the edges of the panes to its
    // right as well, so the whole bar is laid out again. cxWidth excludes kPaneMargin.
    const BOOL bChanged = pPane->nStyle != nStyle || pPane->cxText != cxWidth;
    pPane->nID = nID;
    pPane->nStyle = nStyle;
    pPane->cxText = cxWidth;
    if (bChanged)
        UpdateAllPanes(TRUE, TRUE);
}

UINT CStatusBar::GetPaneStyle(int nIndex) const
{
    AFX_STATUSPANE* pPane = _GetPanePtr(nIndex);
    return pPane != NULL ? pPane->nStyle : 0;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    AFX_STATUSPANE* pPane = _GetPanePtr(nIndex);
    if (pPane == NULL || pPane->nStyle == nStyle)
        return;
    // The XOR leaves the bits that differ. Only the stretch bit affects the edges; other changes
    // need just this pane sent again.
    const BOOL bRects = (pPane->nStyle ^ nStyle) & SBPS_STRETCH;
    pPane->nStyle = nStyle;
    if (bRects)
        UpdateAllPanes(TRUE, FALSE);
    ShowPaneText(nIndex);
}

void CStatusBar::UpdateAllPanes(BOOL bUpdateRects, BOOL bUpdateText)
{
    if (m_hWnd == NULL)
        return;
    if (bUpdateRects && m_nCount > 0) {
        CRect rectClient;
        GetClientRect(&rectClient);
        int cxUsed = 0;
        for (int i = 0; i < m_nCount; i++)
            cxUsed += _GetPanePtr(i)->cxText + kPaneMargin;
        // Example: a client width of 800 and panes of 480, 40 and 40 use 486 + 46 + 46 = 578. With
        // a grip of 17, 205 is left over. If the first pane stretches, the right edges are 691,
        // 737 and 783.
        int cxExtra = rectClient.Width() - cxUsed;
        if (GetStyle() & SBARS_SIZEGRIP)
            cxExtra -= ::GetSystemMetrics(SM_CXVSCROLL);
        int* pRights = new int[m_nCount];
        int x = 0;
        for (int i = 0; i < m_nCount; i++) {
            AFX_STATUSPANE* pPane = _GetPanePtr(i);
            x += pPane->cxText + kPaneMargin;
            // The first stretching pane takes all the spare room, and zeroing it leaves none for
            // later ones. When the panes are too wide, none shrinks and the last ones run past the
            // edge.
            if ((pPane->nStyle & SBPS_STRETCH) && cxExtra > 0) {
                x += cxExtra;
                cxExtra = 0;
            }
            pRights[i] = x;
        }
        ::SendMessageW(m_hWnd, SB_SETPARTS, m_nCount, (LPARAM)pRights);
        // SendMessageW returns after the control has handled the edges, so the array can go.
        delete[] pRights;
    }
    if (bUpdateText) {
        for (int i = 0; i < m_nCount; i++)
            ShowPaneText(i);
    }
}

CSize CStatusBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // The base class supplies the width; the height is replaced below from the font.
    CSize size = CControlBar::CalcFixedLayout(bStretch, bHorz);
    CClientDC dcScreen(NULL);
    HGDIOBJ hOldFont = ::SelectObject(dcScreen.m_hDC, StatusFont(m_hWnd));
    TEXTMETRICW tm;
    ::GetTextMetricsW(dcScreen.m_hDC, &tm);
    ::SelectObject(dcScreen.m_hDC, hOldFont);
    int borders[3] = {0, 0, 0};
    if (m_hWnd != NULL)
        ::SendMessageW(m_hWnd, SB_GETBORDERS, 0, (LPARAM)borders);
    CRect rectInside(0, 0, 0, 0);
    CalcInsideRect(rectInside, bHorz);
    // CalcInsideRect shrinks an empty rectangle by the bar's borders, so subtracting its height
    // adds them. With a font height of 16, a control border of 2, a system border of 1 and no bar
    // borders, this gives 16 + 4 + 2 + 2 = 24.
    size.cy = tm.tmHeight + 2 * borders[1] + 2 * ::GetSystemMetrics(SM_CYBORDER) + 2 - rectInside.Height();
    return size;
}

void CStatusBar::OnSize(UINT nType, int cx, int cy)
{
    // The native control takes the new size first; then the edges are worked out from the new
    // client width. The texts have not changed and are not sent again.
    Default();
    UpdateAllPanes(TRUE, FALSE);
}

// ---- the message pane's text ----

LRESULT CStatusBar::OnSetText(WPARAM, LPARAM lParam)
{
    // Window text belongs to the message pane; a bar without one refuses it.
    const int nIndex = CommandToIndex(0);
    if (nIndex < 0)
        return FALSE;
    return SetPaneText(nIndex, (LPCTSTR)lParam);
}

LRESULT CStatusBar::OnGetText(WPARAM wParam, LPARAM lParam)
{
    const int nIndex = CommandToIndex(0);
    const CString strText = nIndex >= 0 ? GetPaneText(nIndex) : CString();
    const int nMax = (int)wParam;
    LPTSTR lpszDest = (LPTSTR)lParam;
    if (nMax <= 0 || lpszDest == NULL)
        return 0;
    // The buffer size counts the terminator, so a size of 5 and the text "Ready" give "Read" and a
    // return value of 4.
    const int nLength = std::min(strText.GetLength(), nMax - 1);
    memcpy(lpszDest, (LPCTSTR)strText, nLength * sizeof(WCHAR));
    lpszDest[nLength] = L'\0';
    return nLength;
}

LRESULT CStatusBar::OnGetTextLength(WPARAM, LPARAM)
{
    const int nIndex = CommandToIndex(0);
    return nIndex >= 0 ? GetPaneText(nIndex).GetLength() : 0;
}

// ---- command UI ----

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CStatusCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = (UINT)m_nCount;
    // The loop runs on the state's own m_nIndex, because Enable, SetCheck and SetText use it to
    // find their pane.
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
        state.m_nID = _GetPanePtr((int)state.m_nIndex)->nID;
        // Passes FALSE instead of bDisableIfNoHndler, so that a pane without a handler is not
        // blanked; the argument applies only to the dialog controls below.
        state.DoUpdate(pTarget, FALSE);
    }
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

// Changes only the disabled bit. The stored text survives, so ShowPaneText brings it back when the
// pane is enabled again.
void CStatusCmdUI::Enable(BOOL bOn)
{
    m_bEnableChanged = TRUE;
    CStatusBar* pBar = (CStatusBar*)m_pOther;
    UINT nStyle = pBar->GetPaneStyle((int)m_nIndex) & ~SBPS_DISABLED;
    if (!bOn)
        nStyle |= SBPS_DISABLED;
    pBar->SetPaneStyle((int)m_nIndex, nStyle);
}

// A checked pane is drawn popped out; any nonzero value counts as checked.
void CStatusCmdUI::SetCheck(int nCheck)
{
    CStatusBar* pBar = (CStatusBar*)m_pOther;
    UINT nStyle = pBar->GetPaneStyle((int)m_nIndex) & ~SBPS_POPOUT;
    if (nCheck != 0)
        nStyle |= SBPS_POPOUT;
    pBar->SetPaneStyle((int)m_nIndex, nStyle);
}

void CStatusCmdUI::SetText(LPCTSTR lpszText)
{
    ((CStatusBar*)m_pOther)->SetPaneText((int)m_nIndex, lpszText);
}
