/*
 * Keeps an owner-drawn list box and an array of node pointers in step, one entry per row.
 * Insertion stores the node and then the string; measuring and painting use the row index to find
 * the node again and rebuild its text and icon. Measuring also records the icon column width,
 * which painting reads to lay out the row. A press on a row starts tracking with the mouse
 * captured, and moving far enough cancels that tracking and hands the selected row to the site as
 * a drag. Every end of tracking goes through WM_CANCELMODE, so the flag and the capture are
 * dropped in one place.
 */
#include "ExtCustomizeCommandListBox.h"

#include "ExtCmdIcon.h"
#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtCustomizeCmdTreeNode.h"
#include "ExtMemoryDC.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerRecords.h"
#include "ExtResourceManager.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNCREATE(CExtCustomizeCommandListBox, CListBox)

BEGIN_MESSAGE_MAP(CExtCustomizeCommandListBox, CListBox)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_CANCELMODE()
ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

namespace {

// Every row is at least this high, and a row's icon column at least this
// wide; rows are this much wider than their text and icon column.
const int kMinRowHeight = 22;
const int kMinIconExtent = 16;
const int kRowWidthExtra = 37;

// The text's extent in one line with the paint manager's normal font,
// measured in a DC of the window.
CSize MeasureRowText(CWnd* pWnd, CExtPaintManager* pPM, const CString& strText)
{
    CWindowDC dc(pWnd);
    // Without a paint manager the text is measured in the font the DC already has. The old font
    // goes back before the DC is released, since the selected one belongs to the paint manager.
    CFont* pOldFont = pPM != NULL ? dc.SelectObject(&pPM->m_FontNormal) : NULL;
    CRect rcText(0, 0, 0, 0);
    dc.DrawText(strText, &rcText, DT_CALCRECT | DT_SINGLELINE);
    if (pOldFont != NULL)
        dc.SelectObject(pOldFont);
    return rcText.Size();
}

} // namespace

CExtCustomizeCommandListBox::CExtCustomizeCommandListBox()
    : m_nOptions(optionDragCommands), m_cxIcon(16), m_cyIcon(16), m_nIconColumnWidth(kMinIconExtent),
      m_bTracking(false), m_ptPress(0, 0)
{
    // Paired with DetachFromPaintManager in the destructor.
    AttachToPaintManager();
}

CExtCustomizeCommandListBox::~CExtCustomizeCommandListBox() { DetachFromPaintManager(); }

CString CExtCustomizeCommandListBox::LoadSeparatorText()
{
    CString strText;
    // A failed load and an empty string both fall back to the built-in text, so a separator row is
    // never blank.
    if (!g_ResourceManager->LoadString(strText, kStringSeparator) || strText.IsEmpty())
        strText = _T("  <Separator>  ");
    return strText;
}

CExtCustomizeCmdTreeNode* CExtCustomizeCommandListBox::GetNodeAt(int nRow) const
{
    if (nRow < 0 || nRow >= m_arrNodes.GetSize())
        return NULL;
    return m_arrNodes[nRow];
}

// The command is looked up anew for inserting, measuring and painting instead of being kept with
// the row. If it has left the profile, PaintRow stops after the background.
CExtCmdItem* CExtCustomizeCommandListBox::GetRowCommand(CExtCustomizeCmdTreeNode* pNode) const
{
    if (pNode == NULL)
        return NULL;
    const UINT nCmdID = pNode->GetCmdID(false);
    if (nCmdID == 0 || (nCmdID & 0x80000000) != 0)
        return NULL;
    return g_CmdManager->GetCommand(GetProfileName(), nCmdID);
}

CExtCustomizeSite* CExtCustomizeCommandListBox::GetListSite() const
{
    return m_hWnd != NULL ? CExtCustomizeSite::FindSiteForWindow(m_hWnd) : NULL;
}

int CExtCustomizeCommandListBox::InsertCommand(CExtCustomizeCmdTreeNode* pNode, int nIndex)
{
    // Without a window there is no row to add, so the array stays untouched too.
    if (m_hWnd == NULL)
        return -1;
    const int nCount = (int)m_arrNodes.GetSize();
    if (nIndex < 0 || nIndex > nCount)
        nIndex = nCount;
    CString strText;
    if (pNode != NULL) {
        CExtCmdItem* pCmdItem = GetRowCommand(pNode);
        if (pCmdItem == NULL ||
            !pNode->BuildTooltipText(this, GetListSite(), pCmdItem, &strText, NULL, m_cxIcon, m_cyIcon))
            return -1;
        // Line breaks and tabs become spaces in the string given to the list box. MeasureItem and
        // PaintRow build their own text and do not see this replacement.
        strText.Replace(_T('\r'), _T(' '));
        strText.Replace(_T('\n'), _T(' '));
        strText.Replace(_T('\t'), _T(' '));
    } else {
        strText = LoadSeparatorText();
    }
    // The node goes in first: inserting the row measures it.
    m_arrNodes.InsertAt(nIndex, pNode);
    // LB_INSERTSTRING does not sort, unlike LB_ADDSTRING, so the row lands at the same index as
    // its node. Errors come back as negative values.
    const int nRow = (int)SendMessage(LB_INSERTSTRING, (WPARAM)nIndex, (LPARAM)(LPCTSTR)strText);
    if (nRow < 0) {
        // The array mirrors the rows: a row the list refused leaves no node.
        m_arrNodes.RemoveAt(nIndex);
        return -1;
    }
    return nIndex;
}

void CExtCustomizeCommandListBox::ClearCommands()
{
    if (m_hWnd != NULL)
        SendMessage(LB_RESETCONTENT);
    m_arrNodes.RemoveAll();
    // MeasureItem widens the column from its current value for separators, so a width left from
    // the old rows would carry over into the new ones.
    m_nIconColumnWidth = kMinIconExtent;
}

bool CExtCustomizeCommandListBox::DeleteCommand(int nRow)
{
    if (nRow < 0 || nRow >= (int)m_arrNodes.GetSize())
        return false;
    // The index is checked against the array, which also works before the window exists. The icon
    // column keeps its width after a deletion.
    m_arrNodes.RemoveAt(nRow);
    if (m_hWnd != NULL)
        SendMessage(LB_DELETESTRING, (WPARAM)nRow);
    return true;
}

void CExtCustomizeCommandListBox::PreSubclassWindow()
{
    CListBox::PreSubclassWindow();
    if (m_strProfileName.IsEmpty()) {
        LPCTSTR strProfile = g_CmdManager->GetProfileNameForWindow(m_hWnd);
        if (strProfile != NULL)
            m_strProfileName = strProfile;
    }
}

void CExtCustomizeCommandListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    const int nRow = (int)lpMeasureItemStruct->itemID;
    // An early return leaves the structure as it was passed in, so the row keeps the size already
    // filled in there.
    if (nRow < 0 || nRow >= m_arrNodes.GetSize())
        return;
    CExtPaintManager* pPM = GetPaintManager();
    CExtCustomizeCmdTreeNode* pNode = m_arrNodes[nRow];
    if (pNode == NULL) {
        const CString strText = LoadSeparatorText();
        const CSize sizeText = MeasureRowText(this, pPM, strText);
        const int nHeight = sizeText.cy + 4;
        // A separator can widen the column but not narrow it. Text 13 high gives a row of 17,
        // which raises a column of 16 to 17 and leaves one of 24 alone.
        m_nIconColumnWidth = std::max(m_nIconColumnWidth, nHeight);
        lpMeasureItemStruct->itemHeight = (UINT)nHeight;
        lpMeasureItemStruct->itemWidth = (UINT)(sizeText.cx + m_nIconColumnWidth + kRowWidthExtra);
        return;
    }
    CExtCmdItem* pCmdItem = GetRowCommand(pNode);
    if (pCmdItem == NULL)
        return;
    CString strText;
    CExtCmdIcon icon;
    if (!pNode->BuildTooltipText(this, GetListSite(), pCmdItem, &strText, &icon, m_cxIcon, m_cyIcon))
        return;
    const CSize sizeText = MeasureRowText(this, pPM, strText);
    int nIconPart = 0, cxIconUsed = 0;
    if (!icon.IsEmpty()) {
        const CSize sizeIcon = icon.GetSize();
        cxIconUsed = std::max((int)sizeIcon.cx, kMinIconExtent);
        int cyIconUsed = std::max((int)sizeIcon.cy, kMinIconExtent);
        // An icon up to 18 wide counts as at least as high as it is wide: 18 by 16 counts as 18
        // high and needs a row of 22, while 24 by 16 stays at 16 and needs 20.
        if (cxIconUsed <= 18)
            cyIconUsed = std::max(cyIconUsed, cxIconUsed);
        nIconPart = cyIconUsed + 4;
    }
    // A 32 by 32 icon beside text 100 wide and 13 high gives max(36, 17, 22) = 36 for the height.
    // The column is then 36 and the row width 100 + 36 + 37 = 173.
    const int nHeight = std::max({nIconPart, (int)sizeText.cy + 4, kMinRowHeight});
    m_nIconColumnWidth = std::max(nHeight, cxIconUsed);
    lpMeasureItemStruct->itemHeight = (UINT)nHeight;
    lpMeasureItemStruct->itemWidth = (UINT)(sizeText.cx + m_nIconColumnWidth + kRowWidthExtra);
}

void CExtCustomizeCommandListBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // The item index is -1 when an empty list box asks for its focus to be drawn, and there is no
    // row to paint.
    if ((int)lpDrawItemStruct->itemID < 0)
        return;
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    const CRect rcRow(lpDrawItemStruct->rcItem);
    CExtMemoryDC dc(pDC, &rcRow, CExtMemoryDC::MDCOPT_MEMORY | CExtMemoryDC::MDCOPT_FILL_SURFACE);
    PaintRow(dc, *lpDrawItemStruct);
}

void CExtCustomizeCommandListBox::PaintRow(CDC& dc, const DRAWITEMSTRUCT& dis)
{
    CExtPaintManager* pPM = GetPaintManager();
    if (pPM == NULL)
        return;
    const COLORREF clrBackground = pPM->GetControlBackgroundColor(this);
    // COLORREF(-1) stands for no colour of its own, and the fill is skipped.
    if (clrBackground != COLORREF(-1)) {
        CRect rcClient;
        GetClientRect(&rcClient);
        rcClient.InflateRect(20, 20);
        dc.FillSolidRect(&rcClient, clrBackground);
    }
    const bool bSelected = (m_nOptions & optionHighlightSelected) != 0 ? (dis.itemState & ODS_SELECTED) != 0
                                                                      : (dis.itemState & ODS_FOCUS) != 0;
    const int nRow = (int)dis.itemID;
    // The background is already filled here, so a row without a node or a usable command shows as
    // an empty one.
    if (nRow >= m_arrNodes.GetSize())
        return;
    CExtCustomizeCmdTreeNode* pNode = m_arrNodes[nRow];
    CString strText;
    CExtCmdIcon icon;
    UINT nCmdID = 0;
    if (pNode != NULL) {
        CExtCmdItem* pCmdItem = GetRowCommand(pNode);
        if (pCmdItem == NULL ||
            !pNode->BuildTooltipText(this, GetListSite(), pCmdItem, &strText, &icon, m_cxIcon, m_cyIcon))
            return;
        nCmdID = pNode->GetCmdID(false);
    } else {
        strText = LoadSeparatorText();
    }
    const CRect rcRow(dis.rcItem);
    CRect rcItem(rcRow);
    rcItem.DeflateRect(1, 0);
    const bool bPopup = pNode != NULL && pNode->IsPopupNode();
    CExtPaintManager::PAINTMENUITEMDATA data(this, rcItem, rcRow, m_nIconColumnWidth + 2, strText, _T(""),
                                             icon.IsEmpty() ? NULL : &icon, bPopup, bSelected, false, false, false,
                                             true, false, false, false, (int)nCmdID);
    data.m_bGlyphArrow = true;
    data.m_bSplitPopup =
        pNode != NULL && (pNode->GetFlags() & CExtCustomizeCmdTreeNode::nodeFlagSeparatedDropDown) != 0;
    // A text field row also shows an edit box, placed at the right end of the row.
    if (pNode != NULL && (pNode->GetFlags() & CExtCustomizeCmdTreeNode::nodeFlagTextField) != 0) {
        const CSize sizeText = MeasureRowText(this, pPM, strText);
        CRect rcInPlace(rcItem);
        rcInPlace.top += 2;
        rcInPlace.bottom -= 2;
        rcInPlace.right -= 1;
        // The box takes what text and icon column leave over, but at least 30. An item 200 wide
        // with text 60 and column 22 gives 200 - 2 - 60 - 22 - 15 = 101.
        rcInPlace.left =
            rcInPlace.right - std::max(30, rcItem.Width() - 2 - (int)sizeText.cx - m_nIconColumnWidth - 15);
        // The right edge moves after the left one was computed, so the box of a popup row gets
        // narrower instead of shifting.
        if (bPopup)
            rcInPlace.right -= ::GetSystemMetrics(SM_CXHTHUMB);
        data.m_rcInPlace = rcInPlace;
    }
    pPM->PaintMenuItem(dc, data);
}

void CExtCustomizeCommandListBox::StartCommandDrag()
{
    // The selection names the dragged row, because the base class has already handled the press. A
    // separator row passes a null node on to the site.
    const int nRow = GetCurSel();
    if (nRow < 0 || nRow >= m_arrNodes.GetSize())
        return;
    CExtCustomizeCmdTreeNode* pNode = m_arrNodes[nRow];
    CExtCustomizeSite* pSite = GetListSite();
    if (pSite == NULL)
        return;
    CRect rcRow;
    GetItemRect(nRow, &rcRow);
    ClientToScreen(&rcRow);
    pSite->DoDragCommand(this, NULL, pNode, &rcRow);
}

void CExtCustomizeCommandListBox::OnLButtonDown(UINT nFlags, CPoint point)
{
    CListBox::OnLButtonDown(nFlags, point);
    // The base class runs first and notifies the parent, which may destroy the window, hence the
    // handle test.
    if ((m_nOptions & optionDragCommands) == 0 || m_hWnd == NULL)
        return;
    BOOL bOutside = TRUE;
    const UINT nRow = ItemFromPoint(point, bOutside);
    // ItemFromPoint gives the nearest row even for a point below the last one, so bOutside has to
    // be tested as well.
    if (bOutside || (int)nRow >= m_arrNodes.GetSize())
        return;
    m_bTracking = true;
    m_ptPress = point;
    SetCapture();
}

void CExtCustomizeCommandListBox::OnMouseMove(UINT nFlags, CPoint point)
{
    CListBox::OnMouseMove(nFlags, point);
    if (!m_bTracking)
        return;
    // Either axis is enough: a move of 2 by 2 is still a click, while 3 by 0 starts the drag.
    if (std::abs(point.x - m_ptPress.x) < kDragStartDistance && std::abs(point.y - m_ptPress.y) < kDragStartDistance)
        return;
    // Tracking and capture end before the drag begins, so later moves cannot start a second one
    // and the site finds the mouse free.
    SendMessage(WM_CANCELMODE);
    StartCommandDrag();
}

void CExtCustomizeCommandListBox::OnLButtonUp(UINT nFlags, CPoint point)
{
    CListBox::OnLButtonUp(nFlags, point);
    if (m_hWnd == NULL)
        return;
    // The owner hears the selection again, so that it follows even a click
    // on the row already selected.
    if (GetCount() > 0) {
        CWnd* pParent = GetParent();
        if (pParent != NULL)
            pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), LBN_SELCHANGE), (LPARAM)m_hWnd);
    }
    if (m_bTracking)
        SendMessage(WM_CANCELMODE);
}

void CExtCustomizeCommandListBox::OnCancelMode()
{
    CListBox::OnCancelMode();
    // The base handling can release the capture and come back here through OnCaptureChanged. The
    // flag is therefore tested after it, and a nested call may have done the work.
    if (!m_bTracking)
        return;
    // Cleared before the release, because ReleaseCapture sends WM_CAPTURECHANGED at once and
    // OnCaptureChanged would send WM_CANCELMODE again.
    m_bTracking = false;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

void CExtCustomizeCommandListBox::OnCaptureChanged(CWnd* pWnd)
{
    CListBox::OnCaptureChanged(pWnd);
    // Capture taken again by this same window does not count as a loss. When it goes elsewhere or
    // to no window, tracking ends.
    if (m_bTracking && (pWnd == NULL || pWnd->GetSafeHwnd() != m_hWnd))
        SendMessage(WM_CANCELMODE);
}
