// The tab strip's geometry: item fonts and measuring, the layout of the
// items in one row or several, the buttons at the far end, scrolling
// bounds, the strip's band in its parent's layout and hit testing.
#include "ExtTabWnd.h"
#include <algorithm>
#include <memory>

using std::max;
using std::min;

#include "ExtPaintManager.h"
#include "ExtTextMeasure.h"

#include <cstring>

namespace {

// Floors that Measure applies to an item before OnMeasureItem sees it: 24 along the strip and 20
// across it. RecalcLayout also uses the thickness floor for the item area, so a strip without
// items still has a band.
const int kMinLength = 24;
const int kMinThickness = 20;
// Added before a group's first item. RecalcLayout counts it in the total length and
// PlaceItemsSingleRow adds it to the offsets, so both must use the same value or the scroll range
// will not match the placed items.
const int kGroupGap = 20;
const int kButtonGap = 2;
// EnsureVisible lets an item stick out this far at the far end before it scrolls, and scrolls this
// much further than needed at the near end.
const int kScrollMargin = 6;

// Length along the strip and thickness across it.
int Along(const CSize& size, bool bHorizontal) { return bHorizontal ? size.cx : size.cy; }
// The counterpart of Along: for a horizontal strip the length is cx and the thickness cy, and for
// a vertical one they swap.
int Across(const CSize& size, bool bHorizontal) { return bHorizontal ? size.cy : size.cx; }
int AlongRect(const CRect& rc, bool bHorizontal) { return bHorizontal ? rc.Width() : rc.Height(); }

// The hit code of each button slot, in the order of the slots.
const int kButtonHitCodes[] = {CExtTabWnd::hitPrevious, CExtTabWnd::hitNext,  CExtTabWnd::hitHome,
                               CExtTabWnd::hitEnd,      CExtTabWnd::hitHelp,  CExtTabWnd::hitClose,
                               CExtTabWnd::hitTabList};

} // namespace

// The item fonts of one layout pass: made once, described once, and left
// on the strip only while the pass runs.
class CLayoutPassFonts {
public:
    // Slot 0 holds the normal font and slot 1 the bold one, the same indexing Measure uses for
    // unselected and selected items. A font that could not be made leaves its description zeroed.
    explicit CLayoutPassFonts(CExtTabWnd& wnd) : m_wnd(wnd)
    {
        for (int i = 0; i < 2; ++i) {
            wnd.CreateItemFont(m_fonts[i], i == 1, -1);
            if (m_fonts[i].GetSafeHandle() != NULL)
                ::GetObjectW(m_fonts[i].GetSafeHandle(), sizeof m_descs[i], &m_descs[i]);
        }
        // The previous pointers are kept so that a pass started inside another one hands the outer
        // pass its fonts back.
        m_pOldFonts = wnd.m_pPassFonts;
        m_pOldDescs = wnd.m_pPassFontDescs;
        wnd.m_pPassFonts = m_fonts;
        wnd.m_pPassFontDescs = m_descs;
    }
    // The destructor body runs before the members are destroyed, so the strip stops pointing at
    // these fonts before they are deleted.
    ~CLayoutPassFonts()
    {
        m_wnd.m_pPassFonts = m_pOldFonts;
        m_wnd.m_pPassFontDescs = m_pOldDescs;
    }
    // The strip holds pointers into this object's arrays, and a copy would restore the old
    // pointers a second time.
    CLayoutPassFonts(const CLayoutPassFonts&) = delete;
    CLayoutPassFonts& operator=(const CLayoutPassFonts&) = delete;

private:
    CExtTabWnd& m_wnd;
    CFont m_fonts[2];
    LOGFONTW m_descs[2] = {};
    CFont* m_pOldFonts;
    LOGFONTW* m_pOldDescs;
};

// Fills font with a new font made from a description, so the caller owns it whatever the source. A
// font from OnQueryFont wins; otherwise the paint manager's font for the weight and orientation is
// copied. A negative nOrientation stands for the strip's current one. Returns false when the font
// cannot be created.
bool CExtTabWnd::CreateItemFont(CFont& font, bool bBold, int nOrientation)
{
    if (HFONT hFont = OnQueryFont(font, bBold, nOrientation)) {
        // The description is read before font is emptied, because OnQueryFont was given font and
        // the handle it returns could be the one held there.
        LOGFONTW lf = {};
        ::GetObjectW(hFont, sizeof lf, &lf);
        font.DeleteObject();
        return font.CreateFontIndirect(&lf) != FALSE;
    }
    if (nOrientation < 0)
        nOrientation = GetOrientation();
    // Bold is dropped here when bold selection is off, so both weights then give the same font.
    // OnQueryFont above was passed the weight as requested.
    bBold = bBold && IsBoldSelectionActive();
    CExtPaintManager* pPM = GetPaintManager();
    CFont* pSource;
    // Orientations 0 and 1 are the horizontal ones and take the upright fonts; 2 and 3 need
    // rotated fonts, and the inverted style picks the 90 degree set over the 270 degree one.
    if (nOrientation < 2)
        pSource = bBold ? &pPM->m_FontBold : &pPM->m_FontNormal;
    else if ((GetTabStyle() & tabInvertedVerticalText) != 0)
        pSource = bBold ? &pPM->m_FontBoldVert90 : &pPM->m_FontNormalVert90;
    else
        pSource = bBold ? &pPM->m_FontBoldVert270 : &pPM->m_FontNormalVert270;
    LOGFONTW lf = {};
    // When the paint manager has no usable font, the description comes from the stock GUI font, so
    // measuring still has a real font to work with.
    if (pSource->GetSafeHandle() == NULL || ::GetObjectW(pSource->GetSafeHandle(), sizeof lf, &lf) == 0)
        ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
    font.DeleteObject();
    return font.CreateFontIndirect(&lf) != FALSE;
}

// Returns the icon size scaled for the display, horizontally and vertically on its own axis. A
// zero size means that the item has no close button, which is what Measure and LayoutCloseButtons
// test for.
CSize CExtTabWnd::GetItemCloseButtonSize(const TAB_ITEM_INFO* pItem)
{
    CExtCmdIcon* pIcon = GetItemCloseButtonIcon(pItem);
    if (pIcon == NULL || pIcon->IsEmpty())
        return CSize(0, 0);
    const CSize size = pIcon->GetSize();
    CExtPaintManager* pPM = GetPaintManager();
    return CSize(pPM->ScaleDpi(size.cx, 0), pPM->ScaleDpi(size.cy, 1));
}

// Works out the item's text, icon and total size, and stores them in m_sizeText, m_sizeIcon and
// m_sizeItem for the layout to use. Only the text size is cached; the icon, close button and
// paddings are added afresh on each call. Without a DC it measures on the screen's.
CSize CExtTabWnd::TAB_ITEM_INFO::Measure(CDC* pDC)
{
    std::unique_ptr<CWindowDC> pScreen;
    if (pDC == NULL)
        pScreen.reset(new CWindowDC(NULL));
    CDC& dc = pDC != NULL ? *pDC : *pScreen;
    CExtTabWnd* pOwner = m_pOwner;
    const bool bHorizontal = pOwner->IsHorizontal();
    const CString sText = GetText();
    // With stable sizes the text is measured in both fonts and the larger extent kept, so
    // selecting an item does not change its size and shift its neighbours.
    const bool bStable = pOwner->IsStableItemSize();
    const int nFont = IsSelected() ? 1 : 0;
    // Inside a layout pass the strip holds both fonts; alone, make them here.
    CFont fontsOwn[2];
    LOGFONTW lfOwn[2] = {};
    CFont* pFonts = pOwner->m_pPassFonts;
    LOGFONTW* pDescs = pOwner->m_pPassFontDescs;
    if (pFonts == NULL) {
        for (int i = 0; i < 2; ++i) {
            // Without stable sizes the other font is never looked at, so it is not created and its
            // description stays zeroed.
            if (i != nFont && !bStable)
                continue;
            pOwner->CreateItemFont(fontsOwn[i], i == 1, -1);
            if (fontsOwn[i].GetSafeHandle() != NULL)
                ::GetObjectW(fontsOwn[i].GetSafeHandle(), sizeof lfOwn[i], &lfOwn[i]);
        }
        pFonts = fontsOwn;
        pDescs = lfOwn;
    }
    const LOGFONTW& lf = pDescs[nFont];
    const LOGFONTW& lfOther = pDescs[1 - nFont];
    // The cached size holds while the text, the stable mode and the font description are
    // unchanged. The second description counts only in stable mode, since otherwise that font had
    // no part in the result.
    const bool bReuse = m_bTextMeasureValid && m_bTextMeasureStable == bStable && m_sMeasuredText == sText &&
                        memcmp(&m_lfMeasured, &lf, sizeof lf) == 0 &&
                        (!bStable || memcmp(&m_lfMeasuredOther, &lfOther, sizeof lfOther) == 0);
    if (!bReuse) {
        // DT_CALCRECT makes this a pure measurement; nothing is drawn on the DC.
        CRect rcText = MeasureTextRect(dc.GetSafeHdc(), (HFONT)pFonts[nFont].GetSafeHandle(), sText,
                                       DT_CALCRECT | DT_SINGLELINE);
        CSize sizeText(rcText.Width(), rcText.Height());
        if (bStable) {
            CRect rcOther = MeasureTextRect(dc.GetSafeHdc(), (HFONT)pFonts[1 - nFont].GetSafeHandle(), sText,
                                            DT_CALCRECT | DT_SINGLELINE);
            sizeText.cx = max<LONG>(sizeText.cx, rcOther.Width());
            sizeText.cy = max<LONG>(sizeText.cy, rcOther.Height());
        }
        m_sizeMeasuredText = sizeText;
        m_sMeasuredText = sText;
        m_lfMeasured = lf;
        m_lfMeasuredOther = bStable ? lfOther : LOGFONTW{};
        m_bTextMeasureStable = bStable;
        m_bTextMeasureValid = true;
    }
    // The working size is copied from the cache because the vertical branch below enlarges it.
    // Enlarging the cached value itself would make the item grow with every reuse.
    m_sizeText = m_sizeMeasuredText;
    m_sizeIcon = GetIconSize();
    const CSize sizeClose = pOwner->GetItemCloseButtonSize(this);
    const bool bClose = sizeClose.cx > 0 && sizeClose.cy > 0;
    CSize size;
    if (bHorizontal) {
        // Text of 50 by 13 with a 16 by 16 icon gives 4 + 19 + 50 + 3 = 76 along and 4 + 16 = 20
        // across. A close button 12 wide adds 15, making 91.
        size.cx = 4 + (m_sizeIcon.cx > 0 ? m_sizeIcon.cx + 3 : 0) + m_sizeText.cx + 3;
        size.cy = 4 + max<LONG>(m_sizeText.cy, m_sizeIcon.cy);
        if (bClose) {
            size.cx += sizeClose.cx + 3;
            size.cy = max<LONG>(size.cy, sizeClose.cy);
        }
        size.cx = max<LONG>(size.cx, kMinLength);
        size.cy = max<LONG>(size.cy, kMinThickness);
    } else {
        // On a vertical strip the text runs down the item, so its cx counts towards the item's
        // height and its cy towards the width. The same 50 by 13 text becomes 60 by 15, and the
        // item 20 wide and 4 + 19 + 60 + 3 = 86 high.
        m_sizeText.cx += 10;
        m_sizeText.cy += 2;
        size.cx = 4 + max<LONG>(m_sizeText.cy, m_sizeIcon.cx);
        size.cy = 4 + (m_sizeIcon.cy > 0 ? m_sizeIcon.cy + 3 : 0) + m_sizeText.cx + 3;
        if (bClose) {
            size.cx = max<LONG>(size.cx, sizeClose.cx);
            size.cy += sizeClose.cy + 3;
        }
        size.cx = max<LONG>(size.cx, kMinThickness);
        size.cy = max<LONG>(size.cy, kMinLength);
    }
    // The hook comes after the minimums, so its result is final and is not raised to them again.
    pOwner->OnMeasureItem(this, dc, size);
    m_sizeItem = size;
    return size;
}

// Passes the size to the paint manager, which can change it in place; an override can replace or
// extend this step.
void CExtTabWnd::OnMeasureItem(TAB_ITEM_INFO* pItem, CDC& dc, CSize& size)
{
    GetPaintManager()->AdjustTabItemSize(this, pItem, dc, size);
}

// nStart is kept free before the first item, nEnd after the buttons, and nEdge across the strip on
// the side where the item area is anchored. The defaults are set first, so a paint manager that
// changes nothing leaves them in force.
void CExtTabWnd::QueryItemSpacing(int& nStart, int& nEnd, int& nEdge)
{
    nStart = 4;
    nEnd = 2;
    nEdge = (GetTabStyle() & tabGroupMode) != 0 ? 0 : 2;
    GetPaintManager()->GetTabItemSpacing(this, nStart, nEnd, nEdge);
}

// Buttons are squares based on three quarters of the system's small caption button, plus one, and
// at least 12. With a system size of 17 by 17, MulDiv rounds 12.75 to 13 and the result is 14. The
// DC and thickness play no part here.
void CExtTabWnd::GetButtonSize(CSize& size, CDC* pDC, int nThickness)
{
    (void)pDC;
    (void)nThickness;
    const int cx = ::MulDiv(::GetSystemMetrics(SM_CXSMSIZE), 3, 4);
    const int cy = ::MulDiv(::GetSystemMetrics(SM_CYSMSIZE), 3, 4);
    const int n = max(12, min(cx, cy) + 1);
    size = CSize(n, n);
}

// Extra thickness that OnSizeParent adds to the item area when it cuts the strip's band from the
// parent. The paint manager's value wins; otherwise it is 6 for the four known orientations and 0
// for others.
int CExtTabWnd::GetStripMargin(int nOrientation)
{
    int nValue = 0;
    if (GetPaintManager()->QueryTabStripMetric(0, nValue, this, nOrientation))
        return nValue;
    return nOrientation >= 0 && nOrientation <= 3 ? 6 : 0;
}

// CalcLayoutInRect and OnSizeParent set the override around a layout pass to lay the strip out in
// a rectangle it does not occupy yet. An empty override means the client rectangle.
void CExtTabWnd::GetLayoutRect(CRect& rc) const
{
    if (!m_rcLayoutOverride.IsRectEmpty())
        rc = m_rcLayoutOverride;
    else
        GetClientRect(&rc);
}

// Length to reserve at the far end, with a gap around every button: four buttons of 14 with a gap
// of 2 take 4 * 16 + 2 = 66. No buttons reserve nothing.
int CExtTabWnd::CalcButtonsExtent(int nButtonLength, int nGap) const
{
    const DWORD dwStyle = GetTabStyle();
    int nButtons = 0;
    if ((dwStyle & tabShowClose) != 0)
        ++nButtons;
    if ((dwStyle & tabShowHelp) != 0)
        ++nButtons;
    if ((dwStyle & tabShowTabList) != 0)
        ++nButtons;
    if ((dwStyle & tabNoScrolling) == 0 && !const_cast<CExtTabWnd*>(this)->IsMultiRow()) {
        if ((dwStyle & tabShowHome) != 0)
            ++nButtons;
        // Previous and next are counted even if LayoutButtons later hides them because the items
        // fit. Whether they fit depends on the area left after this reservation, so it cannot be
        // known yet.
        nButtons += 2;
        if ((dwStyle & tabShowEnd) != 0)
            ++nButtons;
    }
    return nButtons > 0 ? nButtons * (nButtonLength + nGap) + nGap : 0;
}

// Places buttons from the far end inwards: rc arrives as the outermost slot and moves one step
// towards the near end after each button taken. The order of the take calls is therefore the order
// on screen. It also sets the enabled flags from the scroll position, so the scroll bounds must be
// settled first.
void CExtTabWnd::LayoutButtons(CRect& rc, int nButtonLength, int nGap)
{
    // Buttons skipped below keep an empty rectangle, which HitTest passes over.
    for (CRect& r : m_rcButtons)
        r.SetRectEmpty();
    const bool bHorizontal = IsHorizontal();
    const int nStep = nButtonLength + nGap;
    auto take = [&](int nButton) {
        m_rcButtons[nButton] = rc;
        // The paint manager adjusts the stored copy, not rc, so its change does not move the
        // buttons that follow.
        GetPaintManager()->AdjustTabButtonRect(m_rcButtons[nButton], this, kButtonHitCodes[nButton]);
        if (bHorizontal)
            rc.OffsetRect(-nStep, 0);
        else
            rc.OffsetRect(0, -nStep);
    };
    DWORD dwStyle = GetTabStyle();
    if ((dwStyle & tabShowClose) != 0)
        take(kButtonClose);
    if ((dwStyle & tabShowTabList) != 0)
        take(kButtonTabList);
    if ((dwStyle & tabShowHelp) != 0)
        take(kButtonHelp);
    // Cleared before the early returns, so that a strip without scroll buttons does not keep
    // enabled flags from an earlier layout.
    m_dwTabStyle &= ~(tabPrevEnabled | tabNextEnabled | tabHomeEnabled | tabEndEnabled);
    if ((dwStyle & tabNoScrolling) != 0)
        return;
    const bool bMultiRow = IsMultiRow();
    if (!IsScrollAvailable() && ((dwStyle & tabHideScrollButtonsWhenFit) != 0 || bMultiRow))
        return;
    if ((dwStyle & tabShowEnd) != 0 && !bMultiRow)
        take(kButtonEnd);
    take(kButtonNext);
    take(kButtonPrev);
    if ((dwStyle & tabShowHome) != 0 && !bMultiRow)
        take(kButtonHome);
    if (IsScrollAvailable()) {
        // At position 0 there is nothing before the first item, and at the maximum nothing after
        // the last, so the buttons for that direction stay disabled.
        if (m_nScrollPos > 0)
            m_dwTabStyle |= tabHomeEnabled | tabPrevEnabled;
        if (m_nScrollPos < m_nScrollMaxPos)
            m_dwTabStyle |= tabEndEnabled | tabNextEnabled;
    }
}

// Runs one layout pass if the layout is marked dirty: measures the items, sets the item area and
// frame, settles the scroll bounds, then places buttons, items and close buttons. Later steps read
// members set by earlier ones, so the order matters. Returns true when there was nothing to do or
// when every visible item was placed.
bool CExtTabWnd::RecalcLayout()
{
    if (m_hWnd == NULL || !::IsWindow(m_hWnd) || (m_nStateFlags & stateLayoutDirty) == 0)
        return true;
    m_nStateFlags &= ~(stateLayoutDirty | stateShortened);
    m_rcItemArea.SetRectEmpty();
    m_rcFrame.SetRectEmpty();
    m_nFirstInView = m_nLastInView = -1;
    CRect R;
    GetLayoutRect(R);
    m_rcLastLayout = R;
    // With no room the buttons are emptied and the pass ends. The scroll position is left alone,
    // so it survives a strip that is briefly sized to nothing.
    if (R.IsRectEmpty() || R.right < R.left || R.bottom < R.top) {
        for (CRect& r : m_rcButtons)
            r.SetRectEmpty();
        return true;
    }
    const int nOrientation = GetOrientation();
    const bool bHorizontal = nOrientation < 2;
    const bool bMultiRow = IsMultiRow();
    const int nCount = GetItemCount();
    const DWORD dwStyle = GetTabStyle();
    const bool bGroupMode = (dwStyle & tabGroupMode) != 0;
    const bool bFullGroup = (dwStyle & tabGroupFullLength) != 0;
    // Such a strip cannot scroll, so its items are shortened to fit instead.
    const bool bFit = (dwStyle & tabNoScrolling) != 0 && !bGroupMode;

    CWindowDC dc(this);
    // Must live until measuring is over: Measure finds these fonts through the strip and so does
    // not create its own for each item.
    CLayoutPassFonts passFonts(*this);
    CSize sizeButton;
    int nRowLengthMax = 0;
    int nMultiThickness = 0;
    m_nTotalLength = m_nScrollMaxPos = 0;
    if (bMultiRow) {
        // Rows are broken while measuring, so the button reserve has to be known before the
        // thickness is; hence the 0.
        GetButtonSize(sizeButton, &dc, 0);
        nRowLengthMax = AlongRect(R, bHorizontal) - CalcButtonsExtent(Along(sizeButton, bHorizontal), kButtonGap);
    } else if (bGroupMode) {
        m_nTotalLength = m_nScrollMaxPos = 10;
    }
    const int nRowGap = GetRowGap();

    // Measuring.
    int nThickness = 0;
    int nRowLength = 0, nRowThickness = 0;
    TAB_ITEM_INFO* pLastVisible = NULL;
    bool bFirstVisible = true;
    for (int i = 0; i < nCount; ++i) {
        TAB_ITEM_INFO* pItem = m_arrItems[i];
        // Both marks belong to the previous pass and are set again where needed.
        pItem->SetRowEnd(false);
        pItem->SetTextShortened(false);
        if (!pItem->IsVisible()) {
            pItem->m_sizeItem = CSize(0, 0);
            continue;
        }
        if (bMultiRow) {
            const CSize size = pItem->Measure(&dc);
            const int nLen = Along(size, bHorizontal);
            // With a limit of 200 and items of 90, 80 and 70, the first two make 170; the third
            // would make 240, so the second is marked as row end and the third opens a new row. An
            // item longer than the limit gets a row of its own, because a break needs an earlier
            // visible item.
            if (pLastVisible != NULL && nRowLength + nLen > nRowLengthMax) {
                pLastVisible->SetRowEnd(true);
                nMultiThickness += nRowThickness + nRowGap;
                nRowLength = 0;
                nRowThickness = 0;
                // The next item's measure may depend on the row break.
                pItem->Measure(&dc);
            }
            nRowLength += Along(pItem->m_sizeItem, bHorizontal);
            nRowThickness = max(nRowThickness, Across(pItem->m_sizeItem, bHorizontal));
            nThickness = max(nThickness, nRowThickness);
            pLastVisible = pItem;
            continue;
        }
        if (!bGroupMode) {
            const CSize size = pItem->Measure(&dc);
            m_nTotalLength += Along(size, bHorizontal);
            nThickness = max(nThickness, Across(size, bHorizontal));
            continue;
        }
        if (bFullGroup) {
            const CSize size = pItem->Measure(&dc);
            if (pItem->IsGroupStart() && i > 0)
                m_nTotalLength += kGroupGap;
            m_nTotalLength += Along(size, bHorizontal);
            nThickness = max(nThickness, Across(size, bHorizontal));
            continue;
        }
        // A whole group at once: its active item full, the others collapsed.
        int nLast = i;
        // A group runs up to the item before the next group start, or to the last item.
        while (nLast + 1 < nCount && !m_arrItems[nLast + 1]->IsGroupStart())
            ++nLast;
        int nFullMax = 0, nCollapsedMax = 0;
        for (int j = i; j <= nLast; ++j) {
            TAB_ITEM_INFO* p = m_arrItems[j];
            const CSize size = p->Measure(&dc);
            const int nFull = Along(size, bHorizontal);
            // A collapsed item loses its text and the gap of 3 after the icon. On a horizontal
            // strip the item of 76 with text of 50 shrinks to 76 - 50 - 3 = 23.
            int nCollapsed = nFull - Along(p->m_sizeText, bHorizontal);
            if (p->m_sizeIcon.cx > 0)
                nCollapsed -= 3;
            nFullMax = max(nFullMax, nFull);
            nCollapsedMax = max(nCollapsedMax, nCollapsed);
            nThickness = max(nThickness, Across(size, bHorizontal));
        }
        if (!bFirstVisible || i > 0)
            m_nTotalLength += i > 0 ? kGroupGap : 0;
        // One item at full length and the rest collapsed, using the group's largest values so that
        // its length does not depend on which item is active. Three items with 76 and 23 take 76 +
        // 2 * 23 = 122.
        m_nTotalLength += nFullMax + (nLast - i) * nCollapsedMax;
        for (int j = i; j <= nLast; ++j) {
            TAB_ITEM_INFO* p = m_arrItems[j];
            const int nLen = p->IsGroupActive() ? nFullMax : nCollapsedMax;
            if (bHorizontal)
                p->m_sizeItem.cx = nLen;
            else
                p->m_sizeItem.cy = nLen;
        }
        bFirstVisible = false;
        // The whole group is done; the loop's own increment moves on to the next group's first
        // item.
        i = nLast;
    }
    // The last row has no break after it, so its thickness is added here, without a gap.
    if (bMultiRow && pLastVisible != NULL)
        nMultiThickness += nRowThickness;

    // Spacing and buttons.
    int nStart = 0, nEnd = 0, nEdge = 0;
    // The buttons are sized again now that the real thickness is known, and the reserve includes
    // the end spacing.
    QueryItemSpacing(nStart, nEnd, nEdge);
    GetButtonSize(sizeButton, &dc, nThickness);
    const int nButtonLength = Along(sizeButton, bHorizontal);
    const int E = CalcButtonsExtent(nButtonLength, kButtonGap) + nEnd;
    const int h = max(nThickness, kMinThickness);

    CRect& A = m_rcItemArea;
    A = R;
    if (!bMultiRow) {
        // A single row is anchored to one edge: top, bottom, left or right for orientations 0 to
        // 3. What remains beyond it becomes the frame that HitTest reports. With a height of 30,
        // an edge of 2 and a thickness of 22, the items take 2 to 24 and the frame 24 to 30.
        switch (nOrientation) {
        case 0:
            A.top = R.top + nEdge;
            A.bottom = min(A.top + h, R.bottom);
            if (A.bottom < R.bottom)
                m_rcFrame.SetRect(R.left, A.bottom, R.right, R.bottom);
            break;
        case 1:
            A.bottom = R.bottom - nEdge;
            A.top = max(R.top, A.bottom - h);
            if (A.top > R.top)
                m_rcFrame.SetRect(R.left, R.top, R.right, A.top);
            break;
        case 2:
            A.left = R.left + nEdge;
            A.right = min(A.left + h, R.right);
            if (A.right < R.right)
                m_rcFrame.SetRect(A.right, R.top, R.right, R.bottom);
            break;
        default:
            A.right = R.right - nEdge;
            A.left = max(R.left, A.right - h);
            if (A.left > R.left)
                m_rcFrame.SetRect(R.left, R.top, A.left, R.bottom);
            break;
        }
    } else {
        // The sum of all row thicknesses with the gaps between them, cut below if the rectangle is
        // smaller.
        const int T = max(nMultiThickness, kMinThickness);
        if (bHorizontal) {
            A.top = R.top + nEdge;
            A.bottom = min(R.bottom, A.top + T);
            if (nOrientation == 0 || nOrientation == 1)
                m_rcFrame.SetRect(R.left, R.top, R.right, A.top);
        } else {
            A.left = R.left + nEdge;
            A.right = min(R.right, A.left + T);
            if (nOrientation == 2)
                m_rcFrame.SetRect(A.right, R.top, R.right, R.bottom);
            else
                m_rcFrame.SetRect(R.left, R.top, A.left, R.bottom);
        }
    }
    // The ends are trimmed after the frame was derived, so the frame spans the full length of the
    // strip.
    if (bHorizontal) {
        A.left += nStart;
        A.right -= E;
    } else {
        A.top += nStart;
        A.bottom -= E;
    }
    // A strip shorter than its reserves gets an item area of zero length rather than an inverted
    // one, whose negative length would upset the scroll bounds.
    if (A.right < A.left)
        A.right = A.left;
    if (A.bottom < A.top)
        A.bottom = A.top;
    const int nAreaLength = AlongRect(A, bHorizontal);
    if (!bMultiRow) {
        // A total of 500 in an area of 300 allows scrolling up to 200. A position of 250 left from
        // a narrower strip is pulled back to 200, while one within range is kept.
        m_nScrollMaxPos = max(0, m_nTotalLength - nAreaLength);
        m_nScrollPos = min(m_nScrollPos, m_nScrollMaxPos);
    } else {
        m_nScrollPos = m_nScrollMaxPos = 0;
    }
    // Items are resized when they overflow, or regardless of that when equal lengths are asked
    // for. This needs the final item area and must come before the items are placed.
    if (bFit && m_nVisibleCount > 0 && (m_nScrollMaxPos > 0 || (dwStyle & tabEqualLengths) != 0))
        EqualizeLengths();
    if (bFit) {
        m_nScrollPos = m_nScrollMaxPos = 0;
    }

    // Buttons at the far end, centred across the item area.
    CRect rcButton;
    if (bHorizontal) {
        // The outermost slot; the end spacing and gap used here are part of the reserve E, so the
        // buttons do not run into the item area.
        rcButton.right = R.right - nEnd - kButtonGap;
        rcButton.left = rcButton.right - sizeButton.cx;
        rcButton.top = A.top + (A.Height() - sizeButton.cy) / 2;
        rcButton.bottom = rcButton.top + sizeButton.cy;
    } else {
        rcButton.bottom = R.bottom - nEnd - kButtonGap;
        rcButton.top = rcButton.bottom - sizeButton.cy;
        rcButton.left = A.left + (A.Width() - sizeButton.cx) / 2;
        rcButton.right = rcButton.left + sizeButton.cx;
    }
    LayoutButtons(rcButton, nButtonLength, kButtonGap);

    const int nPlaced = bMultiRow ? PlaceItemsMultiRow() : PlaceItemsSingleRow(bGroupMode);
    // Needs the item rectangles just placed and the final scroll position.
    LayoutCloseButtons();
    // Keeps the range either wholly unset or in order, as HitTest relies on it to bound its
    // search.
    if (m_nLastInView < 0)
        m_nFirstInView = m_nLastInView = -1;
    else if (m_nLastInView < m_nFirstInView)
        m_nLastInView = m_nFirstInView;
    return nPlaced == m_nVisibleCount;
}

// Gives visible items the same share of the item area, row by row in a multi-row strip. Four items
// in 300 get 75 each; twenty would get 15 and are held at 24, so they overrun the area. Any
// remainder of the division stays unused at the far end.
void CExtTabWnd::EqualizeLengths()
{
    const bool bHorizontal = IsHorizontal();
    const bool bMultiRow = IsMultiRow();
    const int nAreaLength = AlongRect(m_rcItemArea, bHorizontal);
    auto apply = [&](int nFirst, int nLast, int nVisible) {
        // A row without visible items would otherwise divide by zero.
        if (nVisible <= 0)
            return;
        const int nLen = max(kMinLength, nAreaLength / nVisible);
        for (int j = nFirst; j <= nLast; ++j) {
            TAB_ITEM_INFO* p = m_arrItems[j];
            if (!p->IsVisible())
                continue;
            // Compared before the measured length is overwritten. Items that grow or keep their
            // length are not marked as shortened.
            if (nLen < Along(p->m_sizeItem, bHorizontal)) {
                p->SetTextShortened(true);
                m_nStateFlags |= stateShortened;
            }
            if (bHorizontal)
                p->m_sizeItem.cx = nLen;
            else
                p->m_sizeItem.cy = nLen;
        }
    };
    const int nCount = GetItemCount();
    if (!bMultiRow) {
        apply(0, nCount - 1, m_nVisibleCount);
        // The lengths have changed, so the total from measuring no longer holds.
        m_nTotalLength = 0;
        for (int j = 0; j < nCount; ++j)
            if (m_arrItems[j]->IsVisible())
                m_nTotalLength += Along(m_arrItems[j]->m_sizeItem, bHorizontal);
        return;
    }
    int nRowFirst = 0, nVisible = 0;
    for (int j = 0; j < nCount; ++j) {
        if (m_arrItems[j]->IsVisible())
            ++nVisible;
        // The last row carries no end mark, so the last index closes it.
        if (m_arrItems[j]->IsRowEnd() || j == nCount - 1) {
            apply(nRowFirst, j, nVisible);
            nRowFirst = j + 1;
            nVisible = 0;
        }
    }
}

// Lays the items end to end and returns how many were placed. Along the strip the rectangles start
// at 0 and ignore scrolling, while across it they are already client coordinates;
// GetItemClientRect converts them. It also records which items are in view.
int CExtTabWnd::PlaceItemsSingleRow(bool bGroupMode)
{
    const bool bHorizontal = IsHorizontal();
    const CRect& A = m_rcItemArea;
    const int nAreaLength = AlongRect(A, bHorizontal);
    int nOffset = 0, nPlaced = 0;
    for (int i = 0; i < GetItemCount(); ++i) {
        TAB_ITEM_INFO* pItem = m_arrItems[i];
        if (!pItem->IsVisible())
            continue;
        if (bGroupMode && nPlaced > 0 && pItem->IsGroupStart())
            nOffset += kGroupGap;
        const CSize& size = pItem->m_sizeItem;
        CRect rc;
        if (bHorizontal)
            rc.SetRect(nOffset, A.top, nOffset + size.cx, A.top + size.cy);
        else
            rc.SetRect(A.left, nOffset, A.left + size.cx, nOffset + size.cy);
        pItem->SetRect(rc);
        // Edges as seen on screen, relative to the item area. With items of 80, a position of 100
        // and an area of 300, item 0 ends at -20 and is out, item 1 is the first in view, and item
        // 5, starting at 300, is the last thanks to the slack of 8.
        const int nNear = nOffset - m_nScrollPos;
        const int nFar = nNear + Along(size, bHorizontal);
        if (m_nFirstInView < 0 && nFar >= 0)
            m_nFirstInView = i;
        if (nNear <= nAreaLength + 8)
            m_nLastInView = i;
        nOffset += Along(size, bHorizontal);
        ++nPlaced;
    }
    return nPlaced;
}

// Rebuilds the rows from the end marks set while measuring, then stacks them so that the selected
// item's row comes last or first, depending on the orientation. Rectangles use the same mixed
// coordinates as in a single row.
int CExtTabWnd::PlaceItemsMultiRow()
{
    const bool bHorizontal = IsHorizontal();
    const int nOrientation = GetOrientation();
    const CRect& A = m_rcItemArea;
    const int nCount = GetItemCount();
    // Rows as index ranges.
    CArray<CPoint, CPoint> rows;
    int nRowFirst = -1, nSelRow = -1;
    for (int i = 0; i < nCount; ++i) {
        TAB_ITEM_INFO* p = m_arrItems[i];
        if (nRowFirst < 0)
            nRowFirst = i;
        // The row being gathered has not been added yet, so its index is the current row count.
        if (i == m_nSelIndex && p->IsVisible())
            nSelRow = (int)rows.GetSize();
        if (p->IsVisible() && p->IsRowEnd()) {
            rows.Add(CPoint(nRowFirst, i));
            nRowFirst = -1;
        }
    }
    // The last row has no end mark and is still open here.
    if (nRowFirst >= 0)
        rows.Add(CPoint(nRowFirst, nCount - 1));
    const int nRows = (int)rows.GetSize();
    CArray<int, int> order;
    if (nSelRow < 0) {
        for (int r = 0; r < nRows; ++r)
            order.Add(r);
    } else if (nOrientation == 0 || nOrientation == 2) {
        for (int r = nSelRow + 1; r < nRows; ++r)
            order.Add(r);
        for (int r = 0; r <= nSelRow; ++r)
            order.Add(r);
    } else {
        for (int r = nSelRow; r < nRows; ++r)
            order.Add(r);
        for (int r = 0; r < nSelRow; ++r)
            order.Add(r);
    }
    const int nRowGap = GetRowGap();
    int nCross = bHorizontal ? A.top : A.left;
    int nPlaced = 0;
    for (int k = 0; k < order.GetSize(); ++k) {
        const CPoint row = rows[order[k]];
        int nOffset = 0, nRowThickness = 0;
        for (int i = row.x; i <= row.y; ++i) {
            TAB_ITEM_INFO* p = m_arrItems[i];
            if (!p->IsVisible())
                continue;
            const CSize& size = p->m_sizeItem;
            CRect rc;
            if (bHorizontal)
                rc.SetRect(nOffset, nCross, nOffset + size.cx, nCross + size.cy);
            else
                rc.SetRect(nCross, nOffset, nCross + size.cx, nOffset + size.cy);
            p->SetRect(rc);
            nOffset += Along(size, bHorizontal);
            nRowThickness = max(nRowThickness, Across(size, bHorizontal));
            // Rows may be stacked out of index order, so the range is widened to the lowest and
            // highest index.
            if (m_nFirstInView < 0 || i < m_nFirstInView)
                m_nFirstInView = i;
            m_nLastInView = max(m_nLastInView, i);
            ++nPlaced;
        }
        nCross += nRowThickness + nRowGap;
    }
    return nPlaced;
}

// Turns a stored rectangle into client coordinates by moving it along the strip only. An item at
// 80 in an area starting at 4, scrolled by 100, begins at -16. An unknown index gives an empty
// rectangle.
CRect CExtTabWnd::GetItemClientRect(int nIndex) const
{
    TAB_ITEM_INFO* pItem = GetItem(nIndex);
    if (pItem == NULL)
        return CRect(0, 0, 0, 0);
    CRect rc(pItem->GetRect());
    if (IsHorizontal())
        rc.OffsetRect(m_rcItemArea.left - m_nScrollPos, 0);
    else
        rc.OffsetRect(0, m_rcItemArea.top - m_nScrollPos);
    return rc;
}

// Centres each close button across its item near the far end. The rectangles are stored in client
// coordinates, unlike the items' own, so they go stale when the strip scrolls and need a new
// layout.
void CExtTabWnd::LayoutCloseButtons()
{
    const bool bHorizontal = IsHorizontal();
    for (int i = 0; i < GetItemCount(); ++i) {
        TAB_ITEM_INFO* pItem = m_arrItems[i];
        CRect rcClose(0, 0, 0, 0);
        const CSize size = pItem->IsVisible() ? GetItemCloseButtonSize(pItem) : CSize(0, 0);
        if (size.cx > 0 && size.cy > 0) {
            const CRect rc = GetItemClientRect(i);
            if (bHorizontal) {
                rcClose.right = rc.right - 3;
                rcClose.left = rcClose.right - size.cx;
                rcClose.top = rc.top + (rc.Height() - size.cy) / 2;
                rcClose.bottom = rcClose.top + size.cy;
            } else {
                rcClose.bottom = rc.bottom - 5;
                rcClose.top = rcClose.bottom - size.cy;
                rcClose.left = rc.left + (rc.Width() - size.cx) / 2;
                rcClose.right = rcClose.left + size.cx;
            }
            GetPaintManager()->AdjustTabItemCloseButtonRect(rcClose, this);
        }
        // Stored for hidden items and those without a button too, so that an old rectangle is
        // cleared.
        pItem->SetCloseButtonRect(rcClose);
    }
}

// Scrolls just far enough to show the item, judging by the rectangles of the last layout, and
// invalidates the layout in every case. Returns false only when scrolling is available but the
// index is unknown or the item hidden.
bool CExtTabWnd::EnsureVisible(int nIndex, bool bUpdate)
{
    if (!IsScrollAvailable()) {
        InvalidateLayout(bUpdate);
        return true;
    }
    TAB_ITEM_INFO* pItem = GetItem(nIndex);
    if (pItem == NULL || !pItem->IsVisible()) {
        InvalidateLayout(bUpdate);
        return false;
    }
    const bool bHorizontal = IsHorizontal();
    const CRect rc(pItem->GetRect());
    const int nNear = (bHorizontal ? rc.left : rc.top) - m_nScrollPos;
    const int nFar = (bHorizontal ? rc.right : rc.bottom) - m_nScrollPos;
    const int L = AlongRect(m_rcItemArea, bHorizontal);
    // With an area of 300 at position 0, an item from 320 to 400 moves the position to 100, which
    // puts its far edge exactly at the area's end.
    if (nFar > L + kScrollMargin)
        m_nScrollPos = min(m_nScrollMaxPos, m_nScrollPos + nFar - L);
    // An item starting 20 before the area at position 100 moves the position to 100 - 20 - 6 = 74,
    // so a little of the previous item shows.
    if (nNear < 0)
        m_nScrollPos = max(0, m_nScrollPos + nNear - kScrollMargin);
    m_nScrollPos = min(m_nScrollPos, m_nScrollMaxPos);
    InvalidateLayout(bUpdate);
    return true;
}

void CExtTabWnd::CalcLayoutInRect(CRect& rcOut, const CRect& rc)
{
    m_rcLayoutOverride = rc;
    RecalcLayout();
    m_rcLayoutOverride.SetRectEmpty();
    if (!m_rcItemArea.IsRectEmpty())
        rcOut = m_rcItemArea;
    else
        GetWindowRect(&rcOut);
    // The items now sit where the trial rectangle put them, so the next pass must lay them out
    // again for the real one.
    m_nStateFlags |= stateLayoutDirty;
}

// The reference points into the strip's own array and changes with the next layout. Codes that
// name no button get a shared empty rectangle.
const RECT& CExtTabWnd::GetButtonRect(int nHitCode) const
{
    static const RECT rcEmpty = {0, 0, 0, 0};
    switch (nHitCode) {
    case hitPrevious: return m_rcButtons[kButtonPrev];
    case hitNext: return m_rcButtons[kButtonNext];
    case hitHome: return m_rcButtons[kButtonHome];
    case hitEnd: return m_rcButtons[kButtonEnd];
    case hitHelp: return m_rcButtons[kButtonHelp];
    case hitClose: return m_rcButtons[kButtonClose];
    case hitTabList: return m_rcButtons[kButtonTabList];
    default: return rcEmpty;
    }
}

// Returns an item index or one of the hit codes. The frame is tested first, then the buttons, then
// the items, and hitItemArea means the free space between or after items.
int CExtTabWnd::HitTest(const POINT& pt) const
{
    if (m_hWnd == NULL || !::IsWindow(m_hWnd))
        return hitNowhere;
    CRect rcClient;
    GetClientRect(&rcClient);
    if (!rcClient.PtInRect(pt))
        return hitNowhere;
    if (!m_rcFrame.IsRectEmpty() && m_rcFrame.PtInRect(pt))
        return hitFrame;
    static const int kOrder[] = {hitPrevious, hitNext, hitHome, hitEnd, hitHelp, hitClose, hitTabList};
    for (int nCode : kOrder) {
        const CRect rc(GetButtonRect(nCode));
        if (!rc.IsRectEmpty() && rc.PtInRect(pt))
            return nCode;
    }
    if (m_rcItemArea.IsRectEmpty() || !m_rcItemArea.PtInRect(pt))
        return hitNowhere;
    const int nCount = GetItemCount();
    // The range dates from the last layout, so it is checked against the current item count before
    // it is used as an index.
    if (m_nVisibleCount <= 0 || nCount == 0 || m_nFirstInView < 0 || m_nLastInView < m_nFirstInView ||
        m_nFirstInView >= nCount || m_nLastInView >= nCount)
        return hitItemArea;
    // The reverse of GetItemClientRect: the point is moved into the items' unscrolled coordinates
    // once, rather than converting each item.
    CPoint ptStrip = pt;
    if (IsHorizontal())
        ptStrip.x += m_nScrollPos - m_rcItemArea.left;
    else
        ptStrip.y += m_nScrollPos - m_rcItemArea.top;
    for (int i = m_nFirstInView; i <= m_nLastInView; ++i)
        if (m_arrItems[i]->HitTest(ptStrip))
            return i;
    return hitItemArea;
}

// Answers the MFC layout message by which a parent lets its bars claim space: the strip cuts its
// band from the rectangle and adds it to the total. Without a deferred position handle the parent
// is only asking for sizes, so no window is moved. Returning 0 lets the other children have their
// turn.
LRESULT CExtTabWnd::OnSizeParent(WPARAM, LPARAM lParam)
{
    if (!m_bReflectParentSizing)
        return 0;
    AFX_SIZEPARENTPARAMS* pLayout = (AFX_SIZEPARENTPARAMS*)lParam;
    if (pLayout == NULL)
        return 0;
    CRect rcRest(pLayout->rect);
    // The bars before this one have used up the space, so the strip is hidden, but not during a
    // mere size query.
    if ((rcRest.IsRectEmpty() || rcRest.right < rcRest.left || rcRest.bottom < rcRest.top)) {
        if (pLayout->hDWP != NULL)
            ::SetWindowPos(m_hWnd, NULL, 0, 0, 0, 0,
                           SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER);
        return 0;
    }
    // Called before the visibility test, so a change of visibility made there counts in this
    // layout.
    OnSyncBeforeLayout();
    if ((GetStyle() & WS_VISIBLE) == 0)
        return 0;
    CRect rcOverride = rcRest;
    // The strip's own coordinates start at 0, so the trial layout uses the size of the free
    // rectangle but not its position.
    rcOverride.OffsetRect(-rcRest.left, -rcRest.top);
    m_rcLayoutOverride = rcOverride;
    // Without this mark RecalcLayout would return at once and the band would be cut from an older
    // layout.
    m_nStateFlags |= stateLayoutDirty;
    RecalcLayout();
    m_rcLayoutOverride.SetRectEmpty();
    if (m_rcItemArea.IsRectEmpty())
        return 0;
    int nOrientation = GetOrientation();
    HWND hParent = ::GetParent(m_hWnd);
    // A mirrored parent counts x from the right, so left and right are exchanged for the band. The
    // strip's own layout above used the orientation unchanged.
    if (hParent != NULL && (::GetWindowLongW(hParent, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0) {
        if (nOrientation == 2)
            nOrientation = 3;
        else if (nOrientation == 3)
            nOrientation = 2;
    }
    CRect rcBand = rcRest;
    switch (nOrientation) {
    case 0: {
        // An item area 22 high with a margin of 6 claims 28 from the top. The bottom and right
        // cases add 2 more, so there the same strip would claim 30.
        const int n = m_rcItemArea.Height() + GetStripMargin(0);
        rcBand.bottom = rcBand.top + n;
        pLayout->rect.top += n;
        pLayout->sizeTotal.cy += n;
        break;
    }
    case 1: {
        const int n = m_rcItemArea.Height() + GetStripMargin(1) + 2;
        rcBand.top = rcBand.bottom - n;
        pLayout->rect.bottom -= n;
        pLayout->sizeTotal.cy += n;
        break;
    }
    case 2: {
        const int n = m_rcItemArea.Width() + GetStripMargin(2);
        rcBand.right = rcBand.left + n;
        pLayout->rect.left += n;
        pLayout->sizeTotal.cx += n;
        break;
    }
    default: {
        const int n = m_rcItemArea.Width() + GetStripMargin(3) + 2;
        rcBand.left = rcBand.right - n;
        pLayout->rect.right -= n;
        pLayout->sizeTotal.cx += n;
        break;
    }
    }
    if (pLayout->hDWP != NULL) {
        // The move joins the parent's batch of deferred moves, so the bars change place together.
        AfxRepositionWindow(pLayout, m_hWnd, &rcBand);
        ::SetWindowPos(m_hWnd, NULL, 0, 0, 0, 0,
                       SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // The pass above worked in the parent's rectangle; the strip's own
        // client rectangle needs its own pass, unless the frame change
        // already made it.
        RelayoutIfStale();
    }
    return 0;
}
