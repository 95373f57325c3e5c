// The colour menu's grid, buttons, notifications, input and painting.
#include "ExtPopupColorMenuWnd.h"

#include <algorithm>

#include "ExtCustomize.h"
#include "ExtMemoryDC.h"
#include "ExtMenuCommandSound.h"
#include "ExtMenuPaintManager.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtPaintManagerRecords.h"
#include "ExtPopupMenuLife.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuTipWnd.h"
#include "ExtResourceManager.h"

namespace {

using popup_menu_life::HasWindow;
using popup_menu_life::MenuLife;
using popup_menu_life::ReceiverTookOrMenuDied;

// A string that cannot be loaded and one that loads empty are treated alike: both give sFallback.
CString LoadTextOr(UINT nId, LPCTSTR sFallback)
{
    CString s;
    if (!g_ResourceManager->LoadString(s, nId) || s.IsEmpty())
        s = sFallback;
    return s;
}

// The size of a button text with every '&' removed, in the default font.
CSize MeasureButtonText(const CString& sText)
{
    CString s = sText;
    s.Remove(L'&');
    HDC hDC = ::GetDC(NULL);
    // The old font goes back into the screen DC before the DC is released, since the font belongs
    // to the paint manager.
    HGDIOBJ hOld = ::SelectObject(hDC, PM()->m_FontNormal.GetSafeHandle());
    RECT rc = {0, 0, 0, 0};
    ::DrawTextW(hDC, s, s.GetLength(), &rc, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(NULL, hDC);
    return CSize(rc.right - rc.left, rc.bottom - rc.top);
}

} // namespace

CExtPopupColorMenuWnd::CExtPopupColorMenuWnd()
{
    m_sBtnTextColorDefault = LoadTextOr(30011, L"Default Color");
    m_sBtnTextColorCustom = LoadTextOr(30010, L"Custom Color ...");
    m_rcDefaultButton.SetRectEmpty();
    m_rcCustomButton.SetRectEmpty();
    LoadDefaultColors();
}

// The array holds plain pointers to heap entries, so the entries have to be deleted here; the
// array itself would drop just the pointers.
CExtPopupColorMenuWnd::~CExtPopupColorMenuWnd() { RemoveAllColors(); }

// Puts heap copies of the g_colors table into the array, so that RemoveAllColors can delete each
// entry. Colours that were there before are freed first.
void CExtPopupColorMenuWnd::LoadDefaultColors()
{
    m_nColumns = 8;
    RemoveAllColors();
    for (const COLORREF_TABLE_ENTRY& entry : g_colors)
        m_arrColors.Add(new COLORREF_TABLE_ENTRY(entry));
}

void CExtPopupColorMenuWnd::RemoveAllColors()
{
    for (int i = 0; i < m_arrColors.GetSize(); ++i)
        delete m_arrColors[i];
    m_arrColors.RemoveAll();
}

// Rows are rounded up: 40 colours in 8 columns give 5 rows, 41 give 6. A single row is as wide as
// its colours, so 5 colours in 8 columns give 5 x 1. No colours give 0 rows but keep the column
// count as the width. The column count is raised to at least 1 to keep the division valid.
CSize CExtPopupColorMenuWnd::GetGridSize() const
{
    const int n = GetColorCount();
    const int nCols = std::max(1, GetColumnCount());
    const int nRows = (n + nCols - 1) / nCols;
    return CSize(nRows == 1 ? n : nCols, nRows);
}

// The range check of the grid: callers may pass -1 or another index outside the array and get
// NULL.
const CExtPopupColorMenuWnd::COLORREF_TABLE_ENTRY* CExtPopupColorMenuWnd::GetColorEntry(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetColorCount() ? m_arrColors[nIndex] : NULL;
}

// An index outside the grid gives black, which the caller cannot tell from a black cell.
COLORREF CExtPopupColorMenuWnd::GetColorAt(int nIndex) const
{
    const COLORREF_TABLE_ENTRY* p = GetColorEntry(nIndex);
    return p != NULL ? p->m_clrValue : RGB(0, 0, 0);
}

CString CExtPopupColorMenuWnd::GetColorNameAt(int nIndex) const
{
    const COLORREF_TABLE_ENTRY* p = GetColorEntry(nIndex);
    return p != NULL ? p->GetName() : CString();
}

// Moves by arrow key, wrapping inside the row or column. Take 10 colours in 8 columns, rows of 8
// and 2: Left from 8 goes to 8 + 2 - 1 = 9, Right from 9 goes back to 8, and Up from 1 wraps to 9.
// A result equal to nCurrent means the key moved nothing, which TranslateKeyboardEvent tests for.
int CExtPopupColorMenuWnd::GetNextCellIndex(int nCurrent, UINT nVirtKey) const
{
    const int n = GetColorCount();
    if (n == 0)
        return -1;
    // With no cell current, as after opening without a matching colour, the first arrow key goes
    // to cell 0 whatever its direction.
    if (nCurrent < 0 || nCurrent >= n)
        return 0;
    const int nCols = std::max(1, GetColumnCount());
    const int q = n / nCols, rem = n % nCols;
    const int nRows = q + (rem > 0 ? 1 : 0);
    const int nRowLength = nRows == 1 ? n : nCols;
    const int nRow = nCurrent / nCols, nCol = nCurrent % nCols;
    // The last row alone can be short. With 5 colours in 8 columns it is also the first one: rem
    // and nRowLength are then both 5.
    auto cellsInRow = [&](int r) { return r == nRows - 1 && rem > 0 ? rem : nRowLength; };
    switch (nVirtKey) {
    case VK_LEFT:
        if (nRowLength == 1)
            return nCurrent;
        return nCol > 0 ? nCurrent - 1 : nRow * nCols + cellsInRow(nRow) - 1;
    case VK_RIGHT:
        if (nRowLength == 1)
            return nCurrent;
        return nCol < cellsInRow(nRow) - 1 ? nCurrent + 1 : nRow * nCols;
    case VK_UP:
        if (nRows == 1)
            return nCurrent;
        if (nRow > 0)
            return nCurrent - nCols;
        if (nCol < cellsInRow(nRows - 1))
            return (nRows - 1) * nCols + nCol;
        // The short last row has no cell in this column, so the wrap ends one row higher. With 18
        // colours in 8 columns, Up from 5 gives (3 - 2) * 8 + 5 = 13.
        return (nRows - 2) * nCols + nCol;
    case VK_DOWN:
        if (nRows == 1)
            return nCurrent;
        if (nRow + 1 < nRows && nCol < cellsInRow(nRow + 1))
            return nCurrent + nCols;
        // Past the last cell of the column the move wraps to the top row, where the index equals
        // the column: with 18 colours in 8 columns, Down from 13 gives 5.
        return nCol;
    default: return nCurrent;
    }
}

// Returns the column in cx and the row in cy: index 10 in 8 columns is (2, 1).
CSize CExtPopupColorMenuWnd::GetCellPosition(int nIndex) const
{
    const int nCols = std::max(1, (int)GetGridSize().cx);
    return CSize(nIndex % nCols, nIndex / nCols);
}

// Besides the size, this lays out both buttons and stores their rectangles, which CalcCellRect and
// the painting read later; it has to run again after a change of texts, colours or enabled
// buttons. The stored rectangles already contain the tear-off caption height, but neither the
// content origin nor the left area, which ShiftedToContent adds.
CSize CExtPopupColorMenuWnd::CalcMenuSize() const
{
    CExtPaintManager* pPM = PM();
    const CRect M = GetBorderMargins();
    const int S = GetShadowSize();
    const CSize Q = GetCellSize(), P = GetCellSpacing();
    const CSize grid = GetGridSize();
    const int E = pPM->GetMenuSeparatorExtent();
    const int T = HasTearOffCaption() ? GetTearOffCaptionHeight() : 0;
    int nWidth = grid.cx * (Q.cx + 2 * P.cx) + M.left + M.right + S;
    int nHeight = grid.cy * (Q.cy + 2 * P.cy) + M.top + M.bottom + S;
    // A button that is not enabled keeps an empty rectangle, which the other methods take as not
    // laid out.
    m_rcDefaultButton.SetRectEmpty();
    m_rcCustomButton.SetRectEmpty();
    if (m_bEnableBtnColorDefault) {
        const CSize sizeText = MeasureButtonText(DefaultButtonText());
        const int H = std::max((int)sizeText.cy, pPM->ScaleDpi(22, 1));
        // The button takes 3 pixels above and 3 below its height H, plus the separator extent E.
        // CalcCellRect moves the cells down by the same sum, so the two must change together.
        nHeight += E + 6 + H;
        nWidth = std::max(nWidth, (int)sizeText.cx + pPM->ScaleDpi(6, 0));
        m_rcDefaultButton.SetRect(M.left + 3, M.top + 3, nWidth - M.right - S - 3, M.top + 3 + H);
        m_rcDefaultButton.OffsetRect(0, T);
    }
    if (m_bEnableBtnColorCustom) {
        const CSize sizeText = MeasureButtonText(CustomButtonText());
        const int H = std::max((int)sizeText.cy, pPM->ScaleDpi(22, 1));
        nHeight += E + 7 + H;
        nWidth = std::max(nWidth, (int)sizeText.cx + 6);
        m_rcCustomButton.SetRect(M.left + 3, M.top + 3, nWidth - M.right - S - 3, M.top + 3 + H);
        // Below a default button the custom one starts lower by that button's block, H + E + 6;
        // the next shift takes it past the grid.
        if (m_bEnableBtnColorDefault)
            m_rcCustomButton.OffsetRect(0, H + E + 6);
        m_rcCustomButton.OffsetRect(0, grid.cy * (Q.cy + 2 * P.cy) + M.top + P.cy);
        m_rcCustomButton.OffsetRect(0, T);
    }
    // Added last, so that the button rectangles above stay free of the left area.
    nWidth += GetLeftAreaWidth();
    return CSize(nWidth, nHeight);
}

// Each cell has the spacing on both sides, so the step from cell to cell is the cell size plus
// twice the spacing. With a left margin of 3, cells 18 wide and a spacing of 2, column 2 begins at
// 3 + 2 + 2 * 22 = 49, before the content origin and left area are added. The result is in client
// coordinates.
CRect CExtPopupColorMenuWnd::CalcCellRect(int nIndex) const
{
    const CRect M = GetBorderMargins();
    const CSize Q = GetCellSize(), P = GetCellSpacing();
    const CSize pos = GetCellPosition(nIndex);
    CRect rc(CPoint(M.left + P.cx + pos.cx * (Q.cx + 2 * P.cx), M.top + P.cy + pos.cy * (Q.cy + 2 * P.cy)), Q);
    // Depends on CalcMenuSize having stored the button rectangle; while that is empty, the cells
    // are placed as if there were no default button.
    if (m_bEnableBtnColorDefault && !m_rcDefaultButton.IsRectEmpty())
        rc.OffsetRect(0, m_rcDefaultButton.Height() + PM()->GetMenuSeparatorExtent() + 6);
    const CRect rcContent = GetAnimationRect();
    rc.OffsetRect(rcContent.left + GetLeftAreaWidth(), rcContent.top);
    // The caption is added here because the position was built from the margins alone; just the
    // height of the button rectangle was used, and that does not include the caption.
    if (HasTearOffCaption())
        rc.OffsetRect(0, GetTearOffCaptionHeight());
    return rc;
}

// When a colour occurs twice the first cell wins; -1 means that the grid does not have it.
int CExtPopupColorMenuWnd::FindColorIndex(COLORREF clr) const
{
    for (int i = 0; i < GetColorCount(); ++i)
        if (m_arrColors[i]->m_clrValue == clr)
            return i;
    return -1;
}

// Tries the cells first and then the enabled buttons. The spacing between cells belongs to no
// cell, so a point there gives -1.
int CExtPopupColorMenuWnd::HitTestColor(const POINT& ptClient) const
{
    for (int i = 0; i < GetColorCount(); ++i)
        if (CalcCellRect(i).PtInRect(ptClient))
            return i;
    if (m_bEnableBtnColorDefault && GetDefaultButtonRect().PtInRect(ptClient))
        return itemDefaultButton;
    if (m_bEnableBtnColorCustom && GetCustomButtonRect().PtInRect(ptClient))
        return itemCustomButton;
    return -1;
}

bool CExtPopupColorMenuWnd::CreateMenuWindow(HWND hWndParent)
{
    if (!CExtPopupMenuWnd::CreateMenuWindow(hWndParent))
        return false;
    // Looked up after the base has made the window, which Invalidate needs. m_nInitialCell keeps
    // the opening colour marked while m_nCurColorItem moves on. If the colour is not in the grid,
    // both keep their values.
    const int nFound = FindColorIndex(m_clrInitial);
    if (nFound >= 0) {
        m_nCurColorItem = m_nInitialCell = nFound;
        Invalidate();
    }
    return true;
}

// Moves a rectangle stored by CalcMenuSize into client coordinates. An empty one stands for a
// button that is not laid out and is returned as it is.
CRect CExtPopupColorMenuWnd::ShiftedToContent(const CRect& rc) const
{
    if (rc.IsRectEmpty())
        return rc;
    const CRect rcContent = GetAnimationRect();
    CRect rcShifted = rc;
    rcShifted.OffsetRect(rcContent.left + GetLeftAreaWidth(), rcContent.top);
    return rcShifted;
}

// The constructor has already put in a fallback; this one serves a text that was emptied
// afterwards, so the button is not drawn or measured blank.
CString CExtPopupColorMenuWnd::DefaultButtonText() const
{
    return m_sBtnTextColorDefault.IsEmpty() ? CString(L"Default Color") : m_sBtnTextColorDefault;
}

CString CExtPopupColorMenuWnd::CustomButtonText() const
{
    return m_sBtnTextColorCustom.IsEmpty() ? CString(L"Custom Color ...") : m_sBtnTextColorCustom;
}

// True means that the customize site took the colour and NotifyColor must not post it. The node
// set on the menu goes before the one from GetCmdTreeNode. The custom button has no colour to
// forward, so bCustom gives false and the message is posted to the target instead.
bool CExtPopupColorMenuWnd::OfferToCustomizeSite(bool bCustom, bool bFinal, COLORREF clr)
{
    CExtCustomizeCmdTreeNode* pNode = m_pNode != NULL ? m_pNode : GetCmdTreeNode();
    if (pNode == NULL || bCustom)
        return false;
    CExtCustomizeSite* pSite = GetCustomizeSite();
    return pSite != NULL && pSite->ForwardVariadicQuery(NULL, pNode, bFinal, clr, m_lParamCookie);
}

void CExtPopupColorMenuWnd::NotifyColor(bool bFinal)
{
    // The site is called directly from here and could cause another notification; a nested call is
    // dropped. The guard clears the flag on each return path.
    if (m_bNotifying)
        return;
    struct Guard {
        bool& m_b;
        explicit Guard(bool& b) : m_b(b) { m_b = true; }
        ~Guard() { m_b = false; }
    } guard(m_bNotifying);
    const HWND hWndTarget = GetCommandTargetHwnd();
    if (m_nCurColorItem == itemCustomButton) {
        if (OfferToCustomizeSite(true, bFinal, 0))
            return;
        // Posted, not sent, so the target handles it after this input has been dealt with. bFinal
        // makes no difference to this message, which is why TranslateMouseMoveEvent does not
        // notify for the custom button.
        if (hWndTarget != NULL && ::IsWindow(hWndTarget))
            ::PostMessageW(hWndTarget, g_nMsgNotifyCustColor, 0, m_lParamCookie);
        return;
    }
    COLORREF clr;
    // The default button must be tested before the check for a negative item, which stands for no
    // choice. That case reports the initial colour, so a target that previews colours goes back to
    // it when the pointer leaves the cells.
    if (m_nCurColorItem == itemDefaultButton)
        clr = m_clrDefault;
    else if (m_nCurColorItem < 0)
        clr = m_clrInitial;
    else
        clr = GetColorAt(m_nCurColorItem);
    if (OfferToCustomizeSite(false, bFinal, clr))
        return;
    if (hWndTarget != NULL && ::IsWindow(hWndTarget))
        ::PostMessageW(hWndTarget, bFinal ? g_nMsgNotifyColorChangedFinally : g_nMsgNotifyColorChanged,
                       (WPARAM)clr, m_lParamCookie);
}

// Ends the tracking with the choice as the command: a special result for either button, otherwise
// the COLORREF of the cell itself.
void CExtPopupColorMenuWnd::EndWithCurrentChoice()
{
    UINT nResult;
    if (m_nCurColorItem == itemCustomButton)
        nResult = resultCustomColor;
    else if (m_nCurColorItem == itemDefaultButton)
        nResult = resultDefaultColor;
    else
        nResult = (UINT)GetColorAt(m_nCurColorItem);
    EndTrackingWithCommand(nResult, NULL);
}

void CExtPopupColorMenuWnd::ShowCellTip(int nIndex)
{
    // A tip appears just for the menu that has the input, and not during the open animation, while
    // the cells are not yet at rest on the screen.
    if (!g_bMenuScreenTips || AreTipsSuppressed() || GetInputMenu() != this || GetSite().IsAnimating())
        return;
    const CString sName = GetColorNameAt(nIndex);
    if (sName.IsEmpty())
        return;
    CRect rc = CalcCellRect(nIndex);
    ::ClientToScreen(m_hWnd, (POINT*)&rc.left);
    ::ClientToScreen(m_hWnd, (POINT*)&rc.right);
    CExtPopupMenuTipWnd* pTip = GetSite().GetTipWnd();
    if (pTip == NULL)
        return;
    // A tip that already shows this name at this place is left alone instead of being shown again.
    if (pTip->IsTipVisible() && ::EqualRect(&pTip->GetItemRect(), &rc) && pTip->GetText() == sName)
        return;
    pTip->SetText(sName);
    pTip->ShowTip(this, rc);
}

// ---- input ----

bool CExtPopupColorMenuWnd::TranslateKeyboardEvent(UINT nChar, UINT nRepCnt, UINT nFlags, bool& bNoEat)
{
    // Keys are swallowed when the window is gone and also while the popup is still opening, so
    // that they cannot change the choice before the menu is fully shown.
    if (!HasWindow(this))
        return true;
    if (GetSite().IsAnimating())
        return true;
    // The receiver, the tips and the notifications run foreign code that may end this menu. After
    // such calls life.Died() has to be asked before a member is used.
    MenuLife life(this);
    {
        TranslateKeyboardEventData data(this, bNoEat, nChar, nRepCnt, nFlags);
        if (ReceiverTookOrMenuDied(data, bNoEat, life))
            return true;
    }
    const bool bCtrl = (::GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0;
    const bool bAlt = (::GetAsyncKeyState(VK_MENU) & 0x8000) != 0;
    if (nChar == VK_TAB) {
        // Ctrl+Tab and Alt+Tab are not the menu's keys. Plain Tab becomes Right and Shift+Tab
        // Left, so Tab also wraps within the row.
        if (bCtrl || bAlt)
            return false;
        nChar = (::GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0 ? VK_LEFT : VK_RIGHT;
    }
    switch (nChar) {
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
        const int nNext = GetNextCellIndex(m_nCurColorItem, nChar);
        // Nothing moved, for instance in a grid of one cell, so the key is reported as not handled
        // and no colour is sent.
        if (nNext == m_nCurColorItem)
            return false;
        m_nCurColorItem = nNext;
        HideTips(true);
        if (life.Died())
            return true;
        NotifyColor(false);
        Invalidate();
        return true;
    }
    case VK_RETURN:
        // In customize mode Enter sends no final colour and plays no sound, but still ends the
        // menu below.
        if ((m_nCurColorItem >= 0 || m_nCurColorItem == itemDefaultButton || m_nCurColorItem == itemCustomButton) &&
            !IsCustomizeMode()) {
            NotifyColor(true);
            PlayCommandSound();
        }
        if (!life.Died())
            EndWithCurrentChoice();
        return true;
    case VK_ESCAPE:
        if (CExtPopupMenuWnd* pParent = m_pWndParentMenu) {
            // The item that opened this menu is looked up before the parent deselects, because
            // afterwards this menu may be gone. Escape in a submenu thus goes back one level with
            // that item selected again; without a parent it ends the tracking with 0.
            const int nItem = pParent->FindSubMenuItemIndex(this);
            MenuLife parentLife(pParent);
            pParent->TakeInput();
            pParent->DeselectCurrentItem(true, true, false);
            // From here on either menu may have died, so each step asks again before touching
            // them.
            if (!parentLife.Died() && nItem >= 0)
                pParent->SelectItem(nItem, false, true, false);
            if (!life.Died() && !parentLife.Died())
                pParent->TakeInput();
            return true;
        }
        EndTrackingWithCommand(0, NULL);
        return true;
    case VK_MENU: EndTrackingWithCommand(0, NULL); return true;
    default: return false;
    }
}

bool CExtPopupColorMenuWnd::TranslateMouseMoveEvent(UINT nFlags, CPoint point, bool& bNoEat)
{
    if (!HasWindow(this))
        return false;
    if (GetSite().IsAnimating())
        return true;
    MenuLife life(this);
    {
        TranslateMouseEventData data(this, bNoEat, WM_MOUSEMOVE, point);
        if (ReceiverTookOrMenuDied(data, bNoEat, life, true))
            return true;
    }
    POINT ptScreen = point;
    ::ClientToScreen(m_hWnd, &ptScreen);
    // A point over a direct child window of the menu is left to that child.
    HWND hWndUnder = ::WindowFromPoint(ptScreen);
    if (hWndUnder != NULL && (::GetWindowLongW(hWndUnder, GWL_STYLE) & WS_CHILD) != 0 &&
        ::GetParent(hWndUnder) == m_hWnd)
        return false;
    // Outside this menu the move goes to the parent, in the parent's client coordinates, so the
    // user can slide back to its items. It counts as handled here just when the parent took it and
    // did not ask for the message to go on.
    if (!IsPointInMenu(point)) {
        CExtPopupMenuWnd* pParent = m_pWndParentMenu;
        if (pParent == NULL || !HasWindow(pParent))
            return false;
        POINT ptParent = ptScreen;
        ::ScreenToClient(pParent->m_hWnd, &ptParent);
        bool bParentNoEat = false;
        if (pParent->TranslateMouseMoveEvent(nFlags, ptParent, bParentNoEat) && !bParentNoEat)
            return true;
        return false;
    }
    if (HasTearOffCaption()) {
        // The caption is known to the base's HitTest and not to HitTestColor, so it is tested
        // first. Over the caption no colour stays current.
        if (CExtPopupMenuWnd::HitTest(point) == areaTearOff) {
            if (m_nCurColorItem != -1) {
                m_nCurColorItem = -1;
                Invalidate();
            }
            TakeInput();
            ::SetCursor(::LoadCursorW(NULL, IDC_SIZEALL));
            if (g_bMenuScreenTips && GetInputMenu() == this && !AreTipsSuppressed()) {
                CRect rc = GetItemRect(areaTearOff);
                ::ClientToScreen(m_hWnd, (POINT*)&rc.left);
                ::ClientToScreen(m_hWnd, (POINT*)&rc.right);
                CExtPopupMenuTipWnd* pTip = GetSite().GetTipWnd();
                // The tip is rebuilt only if it is hidden or stands at another place; otherwise
                // each small move over the caption would show it again.
                if (pTip != NULL && !(pTip->IsTipVisible() && ::EqualRect(&pTip->GetItemRect(), &rc))) {
                    pTip->SetText(LoadTextOr(30402, L"Drag to make this menu float"));
                    pTip->SetTipStyle(CExtPopupMenuTipWnd::styleRectAboveNoIcon);
                    pTip->ShowTip(this, rc);
                }
            }
            return true;
        }
        ::SetCursor(::LoadCursorW(NULL, IDC_ARROW));
    }
    const int nHit = HitTestColor(point);
    const bool bChanged = nHit != m_nCurColorItem;
    if (bChanged) {
        m_nCurColorItem = nHit;
        // NotifyColor would post the custom colour message even for a mere move, so passing over
        // that button must stay silent. Leaving all items does notify, with the initial colour.
        if (nHit != itemCustomButton)
            NotifyColor(false);
        Invalidate();
    }
    // The tip is asked for on entering a cell, not on each move within it; without a current cell
    // it is hidden.
    if (m_nCurColorItem < 0)
        HideTips();
    else if (bChanged)
        ShowCellTip(m_nCurColorItem);
    return true;
}

bool CExtPopupColorMenuWnd::TranslateMouseClickEvent(UINT nMessage, CPoint point, bool& bNoEat)
{
    if (!HasWindow(this))
        return false;
    if (GetSite().IsAnimating())
        return true;
    MenuLife life(this);
    {
        TranslateMouseEventData data(this, bNoEat, nMessage, point);
        if (ReceiverTookOrMenuDied(data, bNoEat, life, false))
            return true;
    }
    // Choices are made on release and tearing off on press; the cases below depend on this.
    const bool bRelease = nMessage == WM_LBUTTONUP || nMessage == WM_NCLBUTTONUP;
    POINT ptScreen = point;
    ::ClientToScreen(m_hWnd, &ptScreen);
    // Just for a menu without a parent: a press on the excluded area closes the menu, while a
    // release there is passed on and leaves it open.
    if (m_pWndParentMenu == NULL && m_bHasExclude && m_rcExclude.PtInRect(ptScreen)) {
        if (bRelease)
            return false;
        EndTrackingWithCommand(0, NULL);
        return true;
    }
    if (HasTearOffCaption() && CExtPopupMenuWnd::HitTest(point) == areaTearOff) {
        if (!bRelease)
            TearOffNow();
        return true;
    }
    if (!bRelease)
        return false;
    const int nHit = HitTestColor(point);
    bool bChosen = false;
    if (nHit >= 0 || nHit == itemDefaultButton || nHit == itemCustomButton) {
        m_nCurColorItem = nHit;
        bChosen = true;
        // In customize mode the click still ends the menu, without a final colour or a sound.
        if (!IsCustomizeMode()) {
            NotifyColor(true);
            PlayCommandSound();
        }
    }
    // The notification and the sound may have ended the menu; the click is then used up.
    if (life.Died())
        return true;
    if (CExtPopupMenuWnd* pParent = m_pWndParentMenu; pParent != NULL && HasWindow(pParent)) {
        HWND hWndUnder = ::WindowFromPoint(ptScreen);
        // When the window at the point is the parent's, the release is its business, so the parent
        // decides on the result and on bNoEat.
        if (hWndUnder == pParent->m_hWnd) {
            POINT ptParent = ptScreen;
            ::ScreenToClient(pParent->m_hWnd, &ptParent);
            return pParent->TranslateMouseClickEvent(nMessage, ptParent, bNoEat);
        }
    }
    if (bChosen)
        EndWithCurrentChoice();
    // A release that hit no item is used up too, and the menu stays open.
    return true;
}

// The wheel changes nothing in the grid. The receiver may look at it, and the message counts as
// handled either way; bNoEat changes just when the receiver took it.
bool CExtPopupColorMenuWnd::TranslateMouseWheelEvent(WPARAM wParam, LPARAM lParam, bool& bNoEat)
{
    TranslateMouseWheelEventData data(this, bNoEat, wParam, lParam);
    if (data.Notify())
        bNoEat = data.IsNoEat();
    return true;
}

LRESULT CExtPopupColorMenuWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_QUERYNEWPALETTE) {
        Invalidate();
        return CExtPopupMenuWnd::WindowProc(message, wParam, lParam);
    }
    if (message == WM_PALETTECHANGED) {
        const LRESULT lResult = CExtPopupMenuWnd::WindowProc(message, wParam, lParam);
        // wParam names the window that realized its palette. Repainting for our own change would
        // realize it again and could go on without end. The base runs first and may destroy the
        // window, hence the check.
        if ((HWND)wParam != m_hWnd && ::IsWindow(m_hWnd))
            Invalidate();
        return lResult;
    }
    return CExtPopupMenuWnd::WindowProc(message, wParam, lParam);
}

// ---- painting ----

void CExtPopupColorMenuWnd::PaintPopup(CDC& dcTarget, bool bFinal)
{
    CExtPaintManager* pPM = PM();
    const CRect Rc = GetAnimationRect();
    const CRect M = GetBorderMargins();
    const int S = GetShadowSize();
    const CSize P = GetCellSpacing();
    const int E = pPM->GetMenuSeparatorExtent();
    CRect K(0, 0, 0, 0);
    if (m_hWnd != NULL)
        ::GetClientRect(m_hWnd, &K);
    // Kept in a local because the left area's receiver may destroy the menu during painting, when
    // m_hWnd can no longer be read.
    const HWND hWndSelf = m_hWnd;
    HPALETTE hOldPalette = NULL;
    const bool bPalette = (dcTarget.GetDeviceCaps(RASTERCAPS) & RC_PALETTE) != 0 &&
                          pPM->m_PaletteWide.GetSafeHandle() != NULL;
    if (bPalette) {
        hOldPalette = ::SelectPalette(dcTarget.GetSafeHdc(), (HPALETTE)pPM->m_PaletteWide.GetSafeHandle(), FALSE);
        ::RealizePalette(dcTarget.GetSafeHdc());
    }
    {
        // The final painting goes through a buffer; an animation image is drawn straight into
        // dcTarget, as it is when no buffer could be made. The block ends the buffer before the
        // old palette is put back and the shadow is drawn on dcTarget.
        CExtMemoryDC dcBuffer(bFinal ? &dcTarget : NULL, &Rc,
                              CExtMemoryDC::MDCOPT_MEMORY | CExtMemoryDC::MDCOPT_FILL_SURFACE);
        CDC& dc = bFinal && dcBuffer.GetSafeHdc() != NULL ? static_cast<CDC&>(dcBuffer) : dcTarget;
        const HDC hDC = dc.GetSafeHdc();
        const int nSaved = ::SaveDC(hDC);
        ::SelectObject(hDC, pPM->m_FontNormal.GetSafeHandle());
        const COLORREF clrBack = pPM->GetControlBackgroundColor(this);
        // The value -1 means that there is no control colour to fill with.
        if (clrBack != COLORREF(-1)) {
            const HBRUSH hBrush = ::CreateSolidBrush(clrBack);
            ::FillRect(hDC, &Rc, hBrush);
            ::DeleteObject(hBrush);
        }
        pPM->PaintMenuFrame(dc, Rc, this);
        CRect rcClientShifted = K;
        rcClientShifted.OffsetRect(S, 0);
        // Once the frame is painted, its top and bottom bands are cut out of the clip region, so
        // that buttons and cells cannot paint over them.
        if (Rc.top >= K.top)
            ::ExcludeClipRect(hDC, rcClientShifted.left, rcClientShifted.top, rcClientShifted.right,
                              Rc.top + M.top);
        if (Rc.bottom <= K.bottom)
            ::ExcludeClipRect(hDC, rcClientShifted.left, Rc.bottom - M.bottom, rcClientShifted.right,
                              rcClientShifted.bottom);
        auto paintButton = [&](const CRect& rc, const CString& sText, bool bCurrent) {
            CExtPaintManager::PushButtonPaintData pb(this, true, rc, sText, NULL, true, bCurrent, false, false, true,
                                                     bCurrent, false, false, 9, NULL, false, 0, !bCurrent);
            pPM->PaintPushButton(dc, pb);
        };
        const CRect rcDefault = GetDefaultButtonRect(), rcCustom = GetCustomButtonRect();
        if (m_bEnableBtnColorDefault && !rcDefault.IsRectEmpty()) {
            paintButton(rcDefault, DefaultButtonText(), m_nCurColorItem == itemDefaultButton);
            // Lies in the E + 6 pixels that CalcMenuSize left under the button: with E = 3 the
            // line is at bottom + 3 + 1.
            const int y = rcDefault.bottom + 3 + E / 2;
            pPM->PaintMenuSeparator(dc, CRect(rcDefault.left, y, rcDefault.right, y + 1), false, true, this);
        }
        if (m_bEnableBtnColorCustom && !rcCustom.IsRectEmpty()) {
            paintButton(rcCustom, CustomButtonText(), m_nCurColorItem == itemCustomButton);
            // The middle of the separator strip above the button: with a spacing of 2 and E = 3
            // the line is at top - 2 - 3 + 1 = top - 4.
            const int y = rcCustom.top - P.cy - E + E / 2;
            pPM->PaintMenuSeparator(dc, CRect(rcCustom.left, y, rcCustom.right, y + 1), false, true, this);
        }
        const COLORREF clrFrame = pPM->GetColor(COLOR_3DDKSHADOW, this);
        for (int i = 0; i < GetColorCount(); ++i) {
            CRect rc = CalcCellRect(i);
            // Both the cell under the pointer or keys and the one the menu opened with are marked,
            // so the original colour stays visible while another is tried.
            const bool bMarked = i == m_nCurColorItem || i == m_nInitialCell;
            CExtPaintManager::PushButtonPaintData pb(this, true, rc, L"", NULL, true, bMarked, bMarked, false, true,
                                                     bMarked, false, false, 9, NULL, false, 0, !bMarked);
            pPM->PaintPushButton(dc, pb);
            // The colour is inset by the spacing, which leaves the button's marked border visible
            // around it.
            rc.DeflateRect(P.cx, P.cy);
            const HBRUSH hCell = ::CreateSolidBrush(GetColorAt(i));
            ::FillRect(hDC, &rc, hCell);
            ::DeleteObject(hCell);
            const HBRUSH hFrame = ::CreateSolidBrush(clrFrame);
            ::FrameRect(hDC, &rc, hFrame);
            ::DeleteObject(hFrame);
        }
        if (GetLeftAreaWidth() > 0) {
            DrawLeftAreaData left;
            left.m_pDC = &dc;
            left.m_rc = CRect(Rc.left + M.left, Rc.top + M.top, Rc.left + M.left + GetLeftAreaWidth(),
                              Rc.bottom - M.bottom);
            left.m_pPopup = this;
            const HWND hWndRecv = GetCommandTargetHwnd();
            if (hWndRecv != NULL && ::IsWindow(hWndRecv))
                ::SendMessageW(hWndRecv, g_nMsgPopupDrawLeftArea, 0, (LPARAM)&left);
            // The message was sent, so the receiver has already run and may have ended the menu.
            // The test uses this as a mere address and the saved handle; if either fails, painting
            // stops without reading a member.
            if (!IsMenuAlive(this) || !::IsWindow(hWndSelf)) {
                ::RestoreDC(hDC, nSaved);
                return;
            }
        }
        if (HasTearOffCaption()) {
            ::SelectClipRgn(hDC, NULL);
            POINT ptCursor = {0, 0};
            ::GetCursorPos(&ptCursor);
            if (m_hWnd != NULL)
                ::ScreenToClient(m_hWnd, &ptCursor);
            const CRect rcTearOff = GetItemRect(areaTearOff);
            // Taken from the cursor at the time of painting, as no hover state is stored. The bar
            // is not highlighted in customize mode or while a menu is being torn off.
            const bool bHover = !IsCustomizeMode() && g_pTearOffNotification == NULL && rcTearOff.PtInRect(ptCursor);
            pPM->PaintMenuTearOffBar(dc, rcTearOff, bHover, bHover, this);
        }
        if ((m_nCombineFlags & combineHasArea) != 0 && m_hWnd != NULL) {
            ::SelectClipRgn(hDC, NULL);
            // The combined area is kept in screen coordinates. The frame needs it in client
            // coordinates, while the callback gets the screen rectangle. The clip region is lifted
            // first, since this drawing may reach beyond the cells' clip.
            CRect rcArea = m_rcExcludeArea;
            ::MapWindowPoints(NULL, m_hWnd, (POINT*)&rcArea, 2);
            pPM->PaintMenuFrameAttached(dc, rcArea, Rc, m_nCombineSide, this);
            if (m_pCbPaintCombinedContent != NULL)
                m_pCbPaintCombinedContent(m_pCbPaintCombinedCookie, dc, *this, m_rcExcludeArea, m_nCombineSide);
        }
        ::RestoreDC(hDC, nSaved);
    }
    if (bPalette)
        ::SelectPalette(dcTarget.GetSafeHdc(), hOldPalette, FALSE);
    // The shadow waits for the end of the animation and is left out of the images an animation
    // shows, so it is drawn once the popup stands in its final form.
    if (bFinal && UsePaintedShadow() && IsAnimationFinished() && m_hWnd != NULL && S > 0) {
        const HDC hDC = dcTarget.GetSafeHdc();
        const int nSaved = ::SaveDC(hDC);
        ::SelectClipRgn(hDC, NULL);
        // The owner and its partner are both passed in screen coordinates, while Rc stays in
        // client ones. Without a combined area the partner is empty.
        CRect rcOwner = Rc;
        ::MapWindowPoints(m_hWnd, NULL, (POINT*)&rcOwner, 2);
        CRect rcPartner(0, 0, 0, 0);
        if ((m_nCombineFlags & combineHasArea) != 0)
            rcPartner = m_rcExcludeArea;
        // While a menu is torn off, the shadow falls on its floating bar.
        const RECT* prcBehind = NULL;
        const HWND hWndBehind = TEAROFFNOTIFICATON::GetShadowBehind(prcBehind);
        m_ShadowMain.DrawShadow(pPM, dcTarget, Rc, rcOwner, rcPartner, (UINT)S, 75, 100, true, false, m_hWnd,
                                hWndBehind, prcBehind);
        ::RestoreDC(hDC, nSaved);
    }
}

