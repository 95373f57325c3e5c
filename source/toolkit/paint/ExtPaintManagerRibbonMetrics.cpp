// The sizes of ribbon buttons and groups: margins, icon, arrow and gap, the
// measured button, the group area and caption heights, the large icon made
// from the small one, the text area of a large button and the text line.
#include <algorithm>

#include "ExtBarButton.h"
#include "ExtBarColorButton.h"
#include "ExtCmdIcon.h"
#include "ExtIsRibbonToolGroup.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerRibbonMeasure.h"
#include "ExtPaintManagerRibbonText.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonNodes.h"
#include "ExtRibbonPage.h"
#include "ExtToolControlBar.h"

namespace {

// The height ribbon metrics assume when a font cannot be measured.
const int kUnmeasuredTextHeight = 17;

// Whether the button sits on a ribbon page that shows no group captions
// while the skin does not paint collapsed groups itself.
bool IsOnCaptionLessPage(CExtPaintManager& pm, CExtBarButton* pButton, LPARAM lParam)
{
    if (pButton == NULL)
        return false;
    // A button that is on no bar, or on a bar that is no ribbon page, gives null here and so
    // counts as having captions.
    CExtRibbonPage* pPage = DYNAMIC_DOWNCAST(CExtRibbonPage, pButton->GetBar());
    return pPage != NULL && pPage->IsCaptionLess() && !pm.RibbonIsGroupCollapsedSkinned(pButton, lParam);
}

}  // namespace

// Measures in the DC given, or in a screen DC that is fetched and released here. The height is 17
// when there is no font, no DC or no usable metrics, so the callers never have to deal with zero.
int ExtRibbonFontTextHeight(HFONT hFont, HDC hDC)
{
    HDC hScreenDC = NULL;
    if (hDC == NULL)
        hDC = hScreenDC = ::GetDC(NULL);
    int nHeight = kUnmeasuredTextHeight;
    if (hDC != NULL && hFont != NULL) {
        HGDIOBJ hOldFont = ::SelectObject(hDC, hFont);
        TEXTMETRICW tm;
        if (hOldFont != NULL && ::GetTextMetricsW(hDC, &tm) && tm.tmHeight > 0)
            nHeight = tm.tmHeight;
        if (hOldFont != NULL)
            ::SelectObject(hDC, hOldFont);
    }
    if (hScreenDC != NULL)
        ::ReleaseDC(NULL, hScreenDC);
    return nHeight;
}

CString ExtRibbonSingleLineText(LPCTSTR lpszText)
{
    CString strText = lpszText != NULL ? lpszText : _T("");
    // Breaks and tabs become blanks before pairs of blanks are joined: "Paste\r\nSpecial" first
    // has two blanks in the middle, then one. Blanks are trimmed at the end only.
    strText.Replace(_T("\r"), _T(" "));
    strText.Replace(_T("\n"), _T(" "));
    strText.Replace(_T("\t"), _T(" "));
    strText.Replace(_T("  "), _T(" "));
    strText.TrimRight(_T(" "));
    return strText;
}

// Measuring and painting both come here, which keeps the bar's font first and the manager's
// auxiliary font second for both. The result may still be null, and the callers test it.
HFONT ExtRibbonButtonFont(CExtPaintManager& pm, CExtBarButton* pButton, bool bMeasure)
{
    CExtToolControlBar* pBar = pButton != NULL ? pButton->GetBar() : NULL;
    HFONT hFont = pBar != NULL ? pBar->GetBarFont(false, bMeasure) : NULL;
    return hFont != NULL ? hFont : (HFONT)pm.m_FontAuxiliary0.GetSafeHandle();
}

bool ExtRibbonFixedButtonSize(SIZE* pSize, CExtBarButton* pButton)
{
    // Cleared also when the result is false. A true result means the size is final and the caller
    // stops; the separator is tested before the node, so it needs none to get its 2 x 2.
    pSize->cx = pSize->cy = 0;
    if (pButton == NULL)
        return true;
    if (pButton->IsSeparator()) {
        pSize->cx = pSize->cy = 2;
        return true;
    }
    return pButton->GetRibbonNodeImpl() == NULL;
}

int ExtRibbonRowButtonWidth(CExtPaintManager& pm, CExtBarButton* pButton, SIZE sizeIcon, bool bHasIcon, SIZE sizeText,
                            SIZE sizeArrow, int nGap, LPARAM lParam)
{
    const bool bTracksMenu = pButton->IsAbleToTrackMenu();
    const bool bInToolGroup = IsRibbonToolGroup(pButton->GetParentButtonImpl());
    int nWidth;
    // Text decides first, whatever the parent. With an icon of 16, an arrow of 5, a text of 40 and
    // a gap of 2 the width is 16 + 4 + 5 + 40 + 2 = 67, before any drop-down part.
    if (sizeText.cx > 0) {
        nWidth = sizeIcon.cx + 4 + sizeArrow.cx + sizeText.cx;
        if (bHasIcon)
            nWidth += nGap;
    } else if (bInToolGroup) {
        nWidth = sizeIcon.cx + 8;
    } else if (!bTracksMenu || pButton->IsKindOf(RUNTIME_CLASS(CExtRibbonButton))) {
        nWidth = sizeIcon.cx;
    } else {
        nWidth = sizeIcon.cx + 7;
    }
    // A group button that tracks a menu gets no drop-down part unless it sits in a tool group.
    if (bTracksMenu && (bInToolGroup || !pButton->IsKindOf(RUNTIME_CLASS(CExtRibbonButtonGroup))))
        nWidth += pm.GetDropDownButtonWidth(pButton, lParam);
    return nWidth;
}

CExtCmdIcon* ExtRibbonNodeIcon(CExtPaintManager& pm, CExtBarButton* pButton, bool bLarge, LPARAM lParam)
{
    CExtRibbonNode* pNode = pButton != NULL ? pButton->GetRibbonNodeImpl() : NULL;
    if (pNode == NULL)
        return NULL;
    // The result points into the node, so it lives no longer than the node and the caller must not
    // delete it.
    CExtCmdIcon& icon = bLarge ? pNode->m_iconBig : pNode->m_iconSmall;
    const CExtCmdIcon& other = bLarge ? pNode->m_iconSmall : pNode->m_iconBig;
    // An icon the node already has is returned as it is, at its own size; only an empty one is
    // filled from its counterpart. Even a call made while painting may thus change the node.
    if (icon.IsEmpty() && !other.IsEmpty()) {
        CSize sizeBox(0, 0);
        pm.GetRibbonIconSize(&sizeBox, pButton, bLarge ? 2 : 0, lParam);
        icon.AssignScaled(other, sizeBox);
    }
    return icon.IsEmpty() ? NULL : &icon;
}

void CExtPaintManager::RibbonAdjustExtent(CObject* pRibbonBar, RECT* pRect, int nValue)
{
    if (pRect == NULL || !RibbonIsExtendedLayout(pRibbonBar, pRect, nValue))
        return;
    CExtRibbonBar* pBar = DYNAMIC_DOWNCAST(CExtRibbonBar, pRibbonBar);
    if (pBar != NULL)
        pRect->right += pBar->GetExtendedLayoutExtraWidth();
}

int CExtPaintManager::GetRibbonGroupAreaHeight(CExtBarButton* pButton)
{
    const int nRibbonText = ExtRibbonFontTextHeight((HFONT)m_FontAuxiliary0.GetSafeHandle(), NULL);
    // Three text rows plus a fixed part, of which only the latter goes through ScaleDpi here. With
    // a text height of 13 the sum is 39 + 56 = 95 before scaling; the larger part applies above
    // 120 DPI, not at 120 itself.
    const int nExtra = g_PaintManagerHolder.GetDpiY() > 120 ? 62 : 56;
    int nHeight = 3 * nRibbonText + ScaleDpi(nExtra, 1);
    // A caption-less page takes off the band its groups would show; asked
    // without the button, since for it the caption height is already 0.
    if (IsOnCaptionLessPage(*this, pButton, 0))
        nHeight -= GetRibbonGroupCaptionTextHeight(NULL);
    return nHeight;
}

RECT* CExtPaintManager::GetRibbonButtonMargins(RECT* pMargins, CExtBarButton* pButton, LPARAM)
{
    ::SetRectEmpty(pMargins);
    if (pButton == NULL)
        return pMargins;
    // The margins depend on how deep the button is nested. A top-level group has 2 on every side,
    // a tool group inside a parent 1 at left and right, and another nested group none.
    CExtBarButton* pParent = pButton->GetParentButtonImpl();
    if (pButton->IsSeparator()) {
        ::SetRect(pMargins, 1, 1, 1, 1);
    } else if (pButton->IsKindOf(RUNTIME_CLASS(CExtRibbonButtonGroup))) {
        if (pParent == NULL)
            ::SetRect(pMargins, 2, 2, 2, 2);
        else if (pButton->IsKindOf(RUNTIME_CLASS(CExtRibbonButtonToolGroup)))
            ::SetRect(pMargins, 1, 0, 1, 0);
    } else if (pButton->IsKindOf(RUNTIME_CLASS(CExtRibbonButton)) ||
               pButton->IsKindOf(RUNTIME_CLASS(CExtBarColorButton))) {
        // A direct child of a top-level group keeps 2. The tool group must be tested before the
        // grandparent: a member of a tool group that is itself nested would otherwise get 3
        // instead of 0.
        int nSide = 2;
        if (pParent == NULL)
            nSide = 3;
        else if (IsRibbonToolGroup(pParent))
            nSide = 0;
        else if (pParent->GetParentButtonImpl() != NULL)
            nSide = 3;
        ::SetRect(pMargins, nSide, 0, nSide, 0);
    }
    return pMargins;
}

SIZE* CExtPaintManager::GetRibbonIconSize(SIZE* pSize, CExtBarButton*, int nSizeLevel, LPARAM)
{
    // A negative level counts as large here, whereas MeasureRibbonButton replaces it with the
    // button's own level before asking.
    const int nSide = (nSizeLevel == 2 || nSizeLevel < 0) ? 32 : 16;
    pSize->cx = ScaleDpi(nSide, 0);
    pSize->cy = ScaleDpi(nSide, 1);
    return pSize;
}

int CExtPaintManager::GetRibbonIconTextGap(CDC*, int nSizeLevel, CExtBarButton*, LPARAM)
{
    // At level 2 the text is below the icon, so the gap is a height and scales with the vertical
    // DPI; in a row it is a width.
    return nSizeLevel == 2 ? ScaleDpi(1, 1) : ScaleDpi(2, 0);
}

// Measures icon, text and arrow first and then combines them in one of two ways: stacked at level
// 2, side by side at levels 0 and 1. In both a minimum size applies, so short or missing text does
// not shrink the button below it.
SIZE* CExtPaintManager::MeasureRibbonButton(SIZE* pSize, CDC* pDC, int nSizeLevel, CExtBarButton* pButton,
                                            LPARAM lParam)
{
    if (ExtRibbonFixedButtonSize(pSize, pButton))
        return pSize;

    if (nSizeLevel < 0)
        nSizeLevel = pButton->GetRibbonSizeLevel();
    CSize sizeIcon(0, 0);
    GetRibbonIconSize(&sizeIcon, pButton, nSizeLevel, lParam);
    CExtCmdIcon* pIcon = pButton->GetIconImpl();
    const bool bHasIcon = pIcon != NULL && !pIcon->IsEmpty();
    // A large button keeps the room of its icon even without one; in a row the missing icon takes
    // no room.
    if (!bHasIcon && nSizeLevel != 2)
        sizeIcon = CSize(0, 0);

    HDC hDC = pDC != NULL ? pDC->GetSafeHdc() : NULL;
    HDC hScreenDC = NULL;
    if (hDC == NULL)
        hDC = hScreenDC = ::GetDC(NULL);

    // The text counts unless an icon-only button has its icon.
    CSize sizeText(0, 0);
    if (nSizeLevel != 0 || !bHasIcon) {
        CString strText = pButton->GetText();
        // Without DT_SINGLELINE the line breaks of a large button count, so the width is that of
        // the widest line and the height that of all lines.
        UINT nFormat = DT_CALCRECT | DT_LEFT | DT_TOP;
        if (nSizeLevel != 2) {
            strText = ExtRibbonSingleLineText(strText);
            nFormat |= DT_SINGLELINE;
        }
        if (!strText.IsEmpty() && hDC != NULL) {
            HFONT hFont = ExtRibbonButtonFont(*this, pButton, true);
            HGDIOBJ hOldFont = hFont != NULL ? ::SelectObject(hDC, hFont) : NULL;
            CRect rcText(0, 0, 0, 0);
            ::DrawText(hDC, strText, strText.GetLength(), &rcText, nFormat);
            if (hOldFont != NULL)
                ::SelectObject(hDC, hOldFont);
            sizeText = rcText.Size();
            // Room beside the text. An empty text must stay at 0, because the width above 0 is
            // what tells ExtRibbonRowButtonWidth and the sums below that there is text.
            if (sizeText.cx > 0)
                sizeText.cx += 4;
        }
    }
    const bool bHasText = sizeText.cx > 0;

    const bool bTracksMenu = pButton->IsAbleToTrackMenu();
    CSize sizeArrow(0, 0);
    if (bTracksMenu)
        GetRibbonArrowSize(&sizeArrow);

    const CRect rcMargins = pButton->GetRibbonMargins();
    const int nLeft = ScaleDpi(rcMargins.left, 0);
    const int nRight = ScaleDpi(rcMargins.right, 0);
    const int nTop = ScaleDpi(rcMargins.top, 1);
    const int nBottom = ScaleDpi(rcMargins.bottom, 1);
    const int nGap = GetRibbonIconTextGap(pDC, nSizeLevel, pButton, lParam);
    // Must come before the release, as it still measures in this DC. Only a DC fetched here is
    // released; the caller's own stays with the caller.
    const int nLineHeight = ExtRibbonFontTextHeight((HFONT)m_FontAuxiliary0.GetSafeHandle(), hDC);
    if (hScreenDC != NULL)
        ::ReleaseDC(NULL, hScreenDC);

    if (nSizeLevel == 2) {
        int nContent = sizeIcon.cy + nTop + nBottom;
        if (bHasText)
            nContent += std::max<int>(sizeText.cy, sizeArrow.cy) + nGap;
        // With a line height of 13 the minimum is 2 * 13 + 40 = 66 before scaling. An icon of 32,
        // text of 26 and a gap of 1 need only 59, so the minimum holds.
        pSize->cy = std::max<int>(ScaleDpi(2 * nLineHeight + 40, 1), nContent);
        pSize->cx = std::max<int>(ScaleDpi(42, 0), nLeft + std::max<int>(sizeIcon.cx, sizeArrow.cx + sizeText.cx) + nRight);
        return pSize;
    }

    const int nWidth =
        ExtRibbonRowButtonWidth(*this, pButton, sizeIcon, bHasIcon, sizeText, sizeArrow, nGap, lParam) + nLeft + nRight;
    // The floor for both width and height. A line height of 13 gives max(19, 22) = 22, so an icon
    // of 16 with margins of 2 and 2 is widened from 20 to 22, before scaling.
    const int nMinimum = std::max<int>(nLineHeight + 6, 22);
    int nContentHeight = sizeIcon.cy;
    if (bHasText)
        nContentHeight = std::max<int>(nContentHeight, std::max<int>(sizeText.cy, sizeArrow.cy));
    pSize->cx = std::max<int>(ScaleDpi(nMinimum, 0), nWidth);
    pSize->cy = std::max<int>(ScaleDpi(nMinimum, 1), nContentHeight + nTop + nBottom);
    return pSize;
}

int CExtPaintManager::GetRibbonGroupCaptionTextHeight(CExtBarButton* pButton, LPARAM lParam)
{
    // GetRibbonGroupAreaHeight relies on a null button passing this test, to learn the height the
    // band would have had.
    if (IsOnCaptionLessPage(*this, pButton, lParam))
        return 0;
    int nHeight = ScaleDpi(ExtRibbonFontTextHeight((HFONT)m_FontAuxiliary1.GetSafeHandle(), NULL), 1);
    if (g_PaintManagerHolder.GetDpiY() <= 96)
        nHeight += 5;
    return nHeight;
}

CExtCmdIcon* CExtPaintManager::GetRibbonButtonLargeIcon(CExtBarButton* pButton, LPARAM lParam)
{
    return ExtRibbonNodeIcon(*this, pButton, true, lParam);
}

void CExtPaintManager::GetRibbonLargeButtonTextRect(RECT* pRect, CExtBarButton* pButton)
{
    CRect rc = pButton != NULL ? pButton->Rect() : CRect(0, 0, 0, 0);
    // Has to match the offset in GetRibbonLargeDropDownRect: the drop-down part of a large button
    // is the area its text is painted in. Without a button the rectangle is empty but for this
    // offset.
    rc.top += ScaleDpi(39, 1);
    *pRect = rc;
}

void CExtPaintManager::GetRibbonLargeDropDownRect(RECT* pRect, CExtBarButton* pButton)
{
    CRect rc = pButton != NULL ? pButton->Rect() : CRect(0, 0, 0, 0);
    rc.top += ScaleDpi(39, 1);
    *pRect = rc;
}

int CExtPaintManager::GetTextLineHeight()
{
    return ExtRibbonFontTextHeight((HFONT)m_FontAuxiliary0.GetSafeHandle(), NULL) + ScaleDpi(10, 1);
}

bool CExtPaintManager::IsRibbonDialogLauncherVisible(CExtBarButton* pButton, LPARAM)
{
    CExtRibbonPage* pPage = pButton != NULL ? DYNAMIC_DOWNCAST(CExtRibbonPage, pButton->GetBar()) : NULL;
    // Unlike IsOnCaptionLessPage, this does not ask whether the skin paints collapsed groups
    // itself; a button off a ribbon page has no launcher.
    return pPage != NULL && !pPage->IsCaptionLess();
}
