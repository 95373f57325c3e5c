// The duration window's layout (buttons at the right, items placed right to
// left, then aligned), its size, hit test and painting.
#include "ExtDurationWnd.h"

#include "ExtMemoryDC.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerControlRecords.h"

#include <algorithm>

namespace {
// The paint manager's logical colour of disabled text.
const int kDisabledTextColor = 1017;
}  // namespace

// RecalcLayout, CalcSize and OnPaintBorder all take the border from here, so an override changes
// layout and painting together. With 0 by 0 no frame is painted.
CSize CExtDurationWnd::OnQueryBorderSize() const { return CSize(2, 2); }

// Serves the spin rectangles and CalcSize alike. GetPaintManager is not const, hence the cast;
// without a paint manager the width is 15.
int CExtDurationWnd::GetSpinButtonWidth() const
{
    CExtPaintManager* pPM = const_cast<CExtDurationWnd*>(this)->GetPaintManager();
    return pPM != NULL ? pPM->GetDurationSpinWidth() : 15;
}

int CExtDurationWnd::GetDropDownButtonWidth() const
{
    CExtPaintManager* pPM = const_cast<CExtDurationWnd*>(this)->GetPaintManager();
    return pPM != NULL ? pPM->GetDurationDropDownWidth() : 15;
}

// Tries the window's own font, then the parent's, then two stock fonts. RecalcLayout measures and
// OnPaintEntire draws with this font, and both must keep doing so or the texts no longer fit their
// rectangles. The caller does not own the handle.
HFONT CExtDurationWnd::OnQueryFont() const
{
    HFONT hFont = IsLive() ? (HFONT)::SendMessageW(m_hWnd, WM_GETFONT, 0, 0) : m_hFont;
    if (hFont == NULL && IsLive()) {
        HWND hParent = ::GetParent(m_hWnd);
        if (hParent != NULL)
            hFont = (HFONT)::SendMessageW(hParent, WM_GETFONT, 0, 0);
    }
    if (hFont == NULL)
        hFont = (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
    if (hFont == NULL)
        hFont = (HFONT)::GetStockObject(SYSTEM_FONT);
    return hFont;
}

bool CExtDurationWnd::OnQueryFocusedState() const
{
    if (!IsLive())
        return false;
    const HWND hFocus = ::GetFocus();
    return hFocus != NULL && (hFocus == m_hWnd || ::IsChild(m_hWnd, hFocus));
}

void CExtDurationWnd::RecalcLayout()
{
    if (!IsLive() || (m_nOptions & optionInLayout) != 0)
        return;
    // Turns away calls that come back in while the layout runs. A return added before the flag is
    // cleared at the end would block later layouts.
    m_nOptions |= optionInLayout;
    // A button that is not shown keeps its empty rectangle, in which HitTest finds no point.
    m_rcDropDown.SetRectEmpty();
    m_rcSpinUp.SetRectEmpty();
    m_rcSpinDown.SetRectEmpty();
    m_rcButtonArea.SetRectEmpty();
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++) {
        m_arrItems[i]->m_rcItem.SetRectEmpty();
        OnUpdateLabelVisibility(m_arrItems[i]);
    }

    CRect rcClient;
    GetClientRect(&rcClient);
    CRect r = rcClient;
    const CSize sizeBorder = OnQueryBorderSize();
    const bool bBorder = sizeBorder.cx > 0 || sizeBorder.cy > 0;
    if (bBorder)
        r.DeflateRect(sizeBorder.cx, sizeBorder.cy);
    const CRect rcInner = r;
    // Gets its left edge once the buttons are placed. Without buttons left equals right and the
    // area is empty.
    m_rcButtonArea = r;

    CRect m(1, 1, 1, 1);
    if (CExtPaintManager* pPM = GetPaintManager())
        pPM->GetDurationSpinMargins(m);

    bool bButton = false;
    if (IsDropDownButtonVisible()) {
        // In a client of 200 by 24, with margins of 1 and a width of 15, the button spans 182 to
        // 197 and leaves 181 as the right edge for what follows.
        r.right -= m.right;
        m_rcDropDown.SetRect(r.right - GetDropDownButtonWidth(), r.top + m.top, r.right, r.bottom - m.bottom);
        r.right = m_rcDropDown.left - m.left;
        bButton = true;
    }
    if (IsSpinButtonVisible()) {
        const int xRight = r.right - m.right;
        const int xLeft = xRight - GetSpinButtonWidth();
        // With margins of 1, an inner height of 20 (from 2 to 22) gives the halves 3 to 12 and 12
        // to 21. With 21 rows they are 3 to 13 and 12 to 22 and share one row.
        const int nHalf = (r.bottom - r.top) / 2;
        m_rcSpinUp.SetRect(xLeft, r.top + m.top, xRight, r.bottom - m.bottom - nHalf + 1);
        m_rcSpinDown.SetRect(xLeft, r.top + m.top + nHalf - 1, xRight, r.bottom - m.bottom);
        r.right = xLeft - m.left;
        bButton = true;
    }
    m_rcButtonArea.left = r.right;
    r.right -= bButton ? 1 : 2;

    // Hidden fields keep empty rectangles, so they are not painted and add no width in CalcSize.
    if (!m_bFieldsHidden) {
        HDC hScreen = ::GetDC(NULL);
        HGDIOBJ hOldFont = ::SelectObject(hScreen, OnQueryFont());
        for (INT_PTR i = m_arrItems.GetSize() - 1; i >= 0; i--) {
            ITEM_INFO* pItem = m_arrItems[i];
            if (!pItem->IsVisible())
                continue;
            CString strText;
            OnQueryFieldText(strText, pItem);
            if (strText.IsEmpty()) {
                // An item without text becomes a point at half height: it takes no room, but still
                // counts in the alignment below.
                pItem->m_rcItem.SetRect(r.right, r.top + r.Height() / 2, r.right, r.top + r.Height() / 2);
                continue;
            }
            CRect rcText(0, 0, 0, 0);
            ::DrawTextW(hScreen, strText, strText.GetLength(), &rcText, DT_CALCRECT | DT_SINGLELINE);
            CRect rcMargins;
            OnQueryFieldMargins(rcMargins, pItem);
            const int cx = rcText.Width() + rcMargins.left + rcMargins.right;
            const int cy = rcText.Height() + rcMargins.top + rcMargins.bottom;
            // A text of 13 rows in 20 gives dy 3 and a rectangle of 14 rows. A text taller than
            // the room makes dy negative, and the rectangle reaches past both edges.
            const int dy = (r.Height() - cy) / 2;
            pItem->m_rcItem.SetRect(r.right - cx, r.top + dy, r.right, r.bottom - dy);
            r.right = pItem->m_rcItem.left;
        }
        ::SelectObject(hScreen, hOldFont);
        ::ReleaseDC(NULL, hScreen);

        if (m_nFieldAlignment != alignRight) {
            bool bAny = false;
            int xLeftmost = 0;
            for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++) {
                const ITEM_INFO* pItem = m_arrItems[i];
                if (!pItem->IsVisible())
                    continue;
                xLeftmost = bAny ? std::min(xLeftmost, (int)pItem->m_rcItem.left) : pItem->m_rcItem.left;
                bAny = true;
            }
            if (bAny) {
                // With the leftmost item at 63 and the inner edge at 2 the shift is 59. Left
                // alignment puts that item at 4; centre alignment halves the shift, rounded to 30,
                // and puts it at 33.
                int nShift = xLeftmost - rcInner.left - (bBorder ? 2 : 0);
                if (m_nFieldAlignment == alignCenter)
                    nShift = ::MulDiv(nShift, 1, 2);
                for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++)
                    if (m_arrItems[i]->IsVisible())
                        m_arrItems[i]->m_rcItem.OffsetRect(-nShift, 0);
            }
        }
    }
    m_nOptions &= ~optionInLayout;
}

// Adds up the rectangles of the last RecalcLayout, which must have run with the current texts.
// Fields of 60 by 15 and two buttons of 15 give 60 + 30 + 2 + 8 = 100 by 20, the least height.
void CExtDurationWnd::CalcSize(CSize& size) const
{
    int cx = 0, cy = 0;
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++) {
        const ITEM_INFO* pItem = m_arrItems[i];
        if (!pItem->IsVisible())
            continue;
        cx += pItem->m_rcItem.Width();
        cy = std::max(cy, (int)pItem->m_rcItem.Height());
    }
    if (IsSpinButtonVisible())
        cx += GetSpinButtonWidth();
    if (IsDropDownButtonVisible())
        cx += GetDropDownButtonWidth();
    const CSize sizeBorder = OnQueryBorderSize();
    cx += sizeBorder.cx + 8;
    cy = std::max(cy + (int)sizeBorder.cy, 20);
    size = CSize(cx, cy);
}

// The upper spin half is tested first and so owns a row shared with the lower one. What no button
// claims, the border included, counts as fields.
int CExtDurationWnd::HitTest(const POINT& ptClient) const
{
    if (!IsLive())
        return hitNowhere;
    CRect rcClient;
    GetClientRect(&rcClient);
    if (rcClient.IsRectEmpty() || !rcClient.PtInRect(ptClient))
        return hitNowhere;
    if (m_rcDropDown.PtInRect(ptClient))
        return hitDropDown;
    if (m_rcSpinUp.PtInRect(ptClient))
        return hitSpinUp;
    if (m_rcSpinDown.PtInRect(ptClient))
        return hitSpinDown;
    // Catches the margins and gaps around the buttons, so that a click there is not taken for one
    // on a field.
    if (!m_rcButtonArea.IsRectEmpty() && m_rcButtonArea.PtInRect(ptClient))
        return hitButtonArea;
    return hitFields;
}

// ---- painting ----

BOOL CExtDurationWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void CExtDurationWnd::OnPaint()
{
    // Constructed before the empty check because it validates the update region; without it
    // WM_PAINT would keep coming.
    CPaintDC dcPaint(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    if (rcClient.IsRectEmpty())
        return;
    // Declared after dcPaint and therefore destroyed first, while the DC it was built on still
    // exists.
    CExtMemoryDC dc(&dcPaint, &rcClient, CExtMemoryDC::MDCOPT_MEMORY | CExtMemoryDC::MDCOPT_FILL_SURFACE);
    OnPaintEntire(dc, rcClient);
}

// Draws the present state into the DC before the base class receives it. Without a usable DC or
// window the drawing is skipped, but the base class is still called.
bool CExtDurationWnd::StartAnimation(CDC* pDC, const RECT* pRect, bool bRun, INT eAPT)
{
    if (pDC != NULL && pDC->GetSafeHdc() != NULL && IsLive()) {
        CRect rcClient;
        GetClientRect(&rcClient);
        OnPaintEntire(*pDC, rcClient);
    }
    return CExtAnimationSingleton::StartAnimation(pDC, pRect, bRun, eAPT);
}

void CExtDurationWnd::OnPaintBackground(CDC& dc, const CRect& rcClient)
{
    COLORREF clr = GetBkColor();
    if (clr == COLORREF(-1)) {
        CExtPaintManager* pPM = GetPaintManager();
        const bool bEnabled = IsLive() && IsWindowEnabled();
        clr = pPM != NULL ? pPM->GetColor(bEnabled ? COLOR_WINDOW : COLOR_BTNFACE, this)
                          : ::GetSysColor(bEnabled ? COLOR_WINDOW : COLOR_BTNFACE);
    }
    dc.FillSolidRect(&rcClient, clr);
}

void CExtDurationWnd::OnPaintBorder(CDC& dc, const CRect& rcClient)
{
    CExtPaintManager* pPM = GetPaintManager();
    if (pPM == NULL)
        return;
    const CSize sizeBorder = OnQueryBorderSize();
    CRect rcInner = rcClient;
    rcInner.DeflateRect(sizeBorder.cx, sizeBorder.cy);
    const int nSaved = dc.SaveDC();
    // Cuts out the inner area, so that the frame painter cannot cover the background drawn before
    // it.
    dc.ExcludeClipRect(&rcInner);
    CExtPaintManager::ControlFramePaintData data(this, rcClient, true, (m_nOptions & optionHover) != 0,
                                                 IsLive() && IsWindowEnabled(), OnQueryFocusedState(), m_bReadOnly);
    pPM->PaintControlFrame(dc, data);
    dc.RestoreDC(nSaved);
    dc.SelectClipRgn(NULL);
}

// COLORREF(-1) tells OnPaintEntire to fill nothing. The focused field is highlighted while the
// window has the focus, and takes the button face colour when the selection stays visible without
// it.
COLORREF CExtDurationWnd::OnQueryFieldBkColor(const ITEM_INFO* pItem) const
{
    if (pItem == NULL || pItem != m_pFocusedField)
        return COLORREF(-1);
    const bool bFocused = OnQueryFocusedState();
    if (!bFocused && !IsSelectionAlwaysVisible())
        return COLORREF(-1);
    CExtPaintManager* pPM = const_cast<CExtDurationWnd*>(this)->GetPaintManager();
    const int nColor = bFocused ? COLOR_HIGHLIGHT : COLOR_BTNFACE;
    return pPM != NULL ? pPM->GetColor(nColor, const_cast<CExtDurationWnd*>(this)) : ::GetSysColor(nColor);
}

COLORREF CExtDurationWnd::OnQueryFieldTextColor(const ITEM_INFO* pItem) const
{
    // An explicit text colour wins over the disabled and the highlighted state.
    if (m_clrText != COLORREF(-1))
        return m_clrText;
    CExtPaintManager* pPM = const_cast<CExtDurationWnd*>(this)->GetPaintManager();
    CObject* pHelper = const_cast<CExtDurationWnd*>(this);
    if (IsLive() && !IsWindowEnabled())
        return pPM != NULL ? pPM->GetColor(kDisabledTextColor, pHelper) : ::GetSysColor(COLOR_GRAYTEXT);
    // Pairs with OnQueryFieldBkColor: highlighted text belongs on the highlight colour, ordinary
    // button text on the button face of a selection without focus.
    const int nColor = (pItem != NULL && pItem == m_pFocusedField && OnQueryFocusedState()) ? COLOR_HIGHLIGHTTEXT
                                                                                              : COLOR_BTNTEXT;
    return pPM != NULL ? pPM->GetColor(nColor, pHelper) : ::GetSysColor(nColor);
}

void CExtDurationWnd::OnPaintEntire(CDC& dc, const CRect& rcClient)
{
    if (!dc.RectVisible(&rcClient))
        return;
    // A painted animation frame replaces the normal painting as a whole.
    if (!AreAnimationImagesEmpty() && PaintAnimationFrame(dc))
        return;
    HFONT hFont = OnQueryFont();
    HGDIOBJ hOldFont = hFont != NULL ? ::SelectObject(dc.GetSafeHdc(), hFont) : NULL;
    const int nOldMode = dc.SetBkMode(TRANSPARENT);

    OnPaintBackground(dc, rcClient);
    const CSize sizeBorder = OnQueryBorderSize();
    if (sizeBorder.cx > 0 || sizeBorder.cy > 0)
        OnPaintBorder(dc, rcClient);

    bool bFieldFocused = false;
    for (INT_PTR i = m_arrItems.GetSize() - 1; i >= 0; i--) {
        ITEM_INFO* pItem = m_arrItems[i];
        if (!pItem->IsVisible())
            continue;
        // Noted before the empty test, so that a focused field without text still enables the spin
        // buttons.
        if (pItem == m_pFocusedField)
            bFieldFocused = true;
        if (pItem->m_rcItem.IsRectEmpty())
            continue;
        const COLORREF clrBk = OnQueryFieldBkColor(pItem);
        if (clrBk != COLORREF(-1))
            dc.FillSolidRect(&pItem->m_rcItem, clrBk);
        const COLORREF clrOld = dc.SetTextColor(OnQueryFieldTextColor(pItem));
        CString strText;
        OnQueryFieldText(strText, pItem);
        CRect rcText = pItem->m_rcItem;
        dc.DrawText(strText, &rcText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        dc.SetTextColor(clrOld);
    }

    CExtPaintManager* pPM = GetPaintManager();
    const bool bEnabled = IsLive() && IsWindowEnabled();
    if (pPM != NULL && IsSpinButtonVisible()) {
        const bool bSpinEnabled = bEnabled && !m_bReadOnly && bFieldFocused;
        // States 4 and 5 are pressed and hot on the upper half, 6 and 7 the same on the lower; the
        // drop-down button uses 2 and 3.
        const bool bUpLast = m_nMouseState == 4 || m_nMouseState == 5;
        auto paintHalf = [&](bool bUp) {
            const CRect& rc = bUp ? m_rcSpinUp : m_rcSpinDown;
            const bool bPressed = m_nMouseState == (bUp ? 4 : 6);
            const bool bHot = m_nMouseState == (bUp ? 5 : 7);
            pPM->PaintDurationSpinButton(dc, rc, bUp, bSpinEnabled, bPressed, bHot, this);
        };
        // The half under the mouse is painted last, so that it wins the row both halves may share.
        paintHalf(!bUpLast);
        paintHalf(bUpLast);
    }
    if (pPM != NULL && IsDropDownButtonVisible())
        pPM->PaintDurationDropDownButton(dc, m_rcDropDown, bEnabled && !m_bReadOnly, m_nMouseState == 2,
                                         m_nMouseState == 3, this);

    dc.SetBkMode(nOldMode);
    if (hOldFont != NULL)
        ::SelectObject(dc.GetSafeHdc(), hOldFont);
}
