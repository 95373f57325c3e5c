// What the ribbon measures with under the Office 2007 and 2010 skins: a
// button's size (icon box, text, arrow and margins, never below the text
// line plus 6), the height of a page's group row, where the rows of a tool
// group start, whether popups show group captions, and the first release's
// departures (the core's measure, rows without spacing, no popup captions).
#include <algorithm>

#include "ExtBarButton.h"
#include "ExtBarColorButton.h"
#include "ExtCmdIcon.h"
#include "ExtIsRibbonToolGroup.h"
#include "ExtPaintManagerOffice2007.h"
#include "ExtPaintManagerOffice2010.h"
#include "ExtPaintManagerRibbonMeasure.h"
#include "ExtPaintManagerRibbonText.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonButtonGroup.h"
#include "ExtRibbonPage.h"
#include "ExtTextMeasure.h"

namespace {

bool IsRibbonOrColorButton(CExtBarButton* pButton)
{
    return pButton->IsKindOf(RUNTIME_CLASS(CExtRibbonButton)) || pButton->IsKindOf(RUNTIME_CLASS(CExtBarColorButton));
}

// The content margins of a separator or a group; false for other buttons.
// A top-level group takes rcTopGroup.
bool GroupMargins(CExtBarButton* pButton, const RECT& rcTopGroup, RECT& rcMargins)
{
    ::SetRectEmpty(&rcMargins);
    // The margins were zeroed first, so a false result also leaves all four at 0.
    // GetRibbonButtonMargins of the first release relies on that.
    if (pButton->IsSeparator()) {
        ::SetRect(&rcMargins, 1, 1, 1, 1);
        return true;
    }
    if (!pButton->IsKindOf(RUNTIME_CLASS(CExtRibbonButtonGroup)))
        return false;
    // A nested group that is not a tool group keeps margins of 0 but still counts as handled.
    if (pButton->GetParentButtonImpl() == NULL)
        rcMargins = rcTopGroup;
    else if (IsRibbonToolGroup(pButton))
        ::SetRect(&rcMargins, 1, 0, 1, 0);
    return true;
}

// The caption band a group row leaves out: on a page in a popup that shows
// no group captions; else 0.
int PopupCaptionBand(CExtPaintManager& pm, CExtBarButton* pButton)
{
    CExtRibbonPage* pPage = pButton != NULL ? DYNAMIC_DOWNCAST(CExtRibbonPage, pButton->GetBar()) : NULL;
    // The band is left out only when the page shows no captions and the paint manager does not
    // claim skinned collapsed groups. PaintRibbonGroupButton tests the same pair before it drops
    // the band from the image, so row height and picture agree.
    if (pPage == NULL || !pPage->IsCaptionLess() || pm.RibbonIsGroupCollapsedSkinned(pPage))
        return 0;
    return pm.GetRibbonGroupCaptionTextHeight(NULL);
}

// A single-line ribbon text also loses its leading blanks.
CString SingleLineText(LPCTSTR lpszText)
{
    CString strText = ExtRibbonSingleLineText(lpszText);
    strText.TrimLeft(_T(" "));
    return strText;
}

}  // namespace

SIZE* CExtPaintManagerOffice2007_Impl::MeasureRibbonButton(SIZE* pSize, CDC* pDC, int nSizeLevel,
                                                           CExtBarButton* pButton, LPARAM lParam)
{
    if (IsHighContrastFace())
        return CExtPaintManagerOffice2003::MeasureRibbonButton(pSize, pDC, nSizeLevel, pButton, lParam);
    return MeasureSkinnedRibbonButton(pSize, pDC, nSizeLevel, pButton, lParam, false, false);
}

// Measures a button into pSize and returns pSize. Level 2 stacks the icon above the text; other
// levels put them in a row, and level 0 leaves the text out if there is an icon. bScaledMargins
// scales the button's margins to the DPI, and bFixedMinimum keeps the smallest size of row buttons
// unscaled.
SIZE* CExtPaintManagerOffice2007_Impl::MeasureSkinnedRibbonButton(SIZE* pSize, CDC* pDC, int nSizeLevel,
                                                                  CExtBarButton* pButton, LPARAM lParam,
                                                                  bool bScaledMargins, bool bFixedMinimum)
{
    // A button with a fixed size skips all measuring, including the minimum sizes below.
    if (ExtRibbonFixedButtonSize(pSize, pButton))
        return pSize;

    // A negative level stands for the button's current one; any other value measures the button as
    // it would be at that level.
    if (nSizeLevel < 0)
        nSizeLevel = pButton->GetRibbonSizeLevel();
    CSize sizeIcon(0, 0);
    GetRibbonIconSize(&sizeIcon, pButton, nSizeLevel, lParam);
    // A null icon and an empty one differ: the null icon loses its box except at level 2, where
    // the box stays and keeps the text in place.
    CExtCmdIcon* pIcon = pButton->GetIconImpl();
    const bool bHasIcon = pIcon != NULL && !pIcon->IsEmpty();
    // An empty icon keeps its box; only a button without any icon has none.
    if (pIcon == NULL && nSizeLevel != 2)
        sizeIcon = CSize(0, 0);

    HDC hDC = pDC != NULL ? pDC->GetSafeHdc() : NULL;
    HDC hScreenDC = NULL;
    // A screen DC is borrowed only when the caller passed none. It must stay until the line height
    // has been measured and is then released; a DC from the caller is left alone.
    if (hDC == NULL)
        hDC = hScreenDC = ::GetDC(NULL);

    CSize sizeText(0, 0);
    // A button without an icon gets its text measured even at level 0, since it would otherwise
    // have no content.
    if (nSizeLevel != 0 || !bHasIcon) {
        CString strText = pButton->GetText();
        UINT nFormat = DT_CALCRECT;
        // Level 2 keeps the line breaks of its text, while the row levels reduce it to one line.
        if (nSizeLevel != 2) {
            strText = SingleLineText(strText);
            nFormat |= DT_SINGLELINE;
        }
        if (!strText.IsEmpty() && hDC != NULL) {
            const RECT rc = MeasureTextRect(hDC, ExtRibbonButtonFont(*this, pButton, true), strText, nFormat);
            sizeText = CSize(rc.right - rc.left, rc.bottom - rc.top);
            // The 4 extra pixels are added only to real text, so a width of 0 still means that
            // there is none in the test that follows.
            if (sizeText.cx > 0)
                sizeText.cx += 4;
        }
    }
    const bool bHasText = sizeText.cx > 0;
    const int nLine = ExtRibbonFontTextHeight((HFONT)m_FontAuxiliary0.GetSafeHandle(), hDC);
    if (hScreenDC != NULL)
        ::ReleaseDC(NULL, hScreenDC);

    const bool bTracksMenu = pButton->IsAbleToTrackMenu();
    CSize sizeArrow(0, 0);
    // The arrow keeps its size of 0 for a button that cannot open a menu, which lets the sums
    // below include it without a test.
    if (bTracksMenu)
        GetRibbonArrowSize(&sizeArrow);
    CRect rcMargins = pButton->GetRibbonMargins();
    if (bScaledMargins)
        rcMargins.SetRect(ScaleDpi(rcMargins.left, 0), ScaleDpi(rcMargins.top, 1), ScaleDpi(rcMargins.right, 0),
                          ScaleDpi(rcMargins.bottom, 1));
    const int nGap = GetRibbonIconTextGap(pDC, nSizeLevel, pButton, lParam);

    if (nSizeLevel == 2) {
        // Text and arrow share a line under the icon. With an icon 32 wide, text 50, arrow 5 and
        // side margins of 3, the width is max(32, 55) + 6 = 61.
        const int cx = std::max<int>(sizeIcon.cx, sizeText.cx + sizeArrow.cx) + rcMargins.left + rcMargins.right;
        // The gap counts only when there is text below the icon.
        const int cy = sizeIcon.cy + (bHasText ? std::max<int>(sizeText.cy, sizeArrow.cy) + nGap : sizeText.cy) +
                       rcMargins.top + rcMargins.bottom;
        pSize->cx = std::max<int>(cx, ScaleDpi(42, 0));
        // The smallest height leaves room for two text lines, so large buttons with one and two
        // lines of text can come out equally high. Only the 40 is scaled; the line height is added
        // as measured.
        pSize->cy = std::max<int>(cy, ScaleDpi(40, 1) + 2 * nLine);
        return pSize;
    }

    const int cx = ExtRibbonRowButtonWidth(*this, pButton, sizeIcon, bHasIcon, sizeText, sizeArrow, nGap, lParam) +
                   rcMargins.left + rcMargins.right;
    // The arrow affects the height only next to text. With an icon of 16, text of 13 and an arrow
    // of 4 the height is 16 plus the margins.
    const int cy = (bHasText ? std::max<int>(sizeIcon.cy, std::max<int>(sizeText.cy, sizeArrow.cy))
                             : std::max<int>(sizeIcon.cy, sizeText.cy)) +
                   rcMargins.top + rcMargins.bottom;
    if (bFixedMinimum) {
        // A line of 13 gives 19, which is raised to 22; a line of 20 gives 26. The value limits
        // width and height alike, so even a button with little content is at least square.
        const int nMinimum = std::max<int>(nLine + 6, 22);
        pSize->cx = std::max<int>(cx, nMinimum);
        pSize->cy = std::max<int>(cy, nMinimum);
    } else {
        // Small buttons from Windows Vista on keep the system's 22 pixels
        // at the standard DPI.
        int nMinimum = nLine + 6;
        // At 96 DPI or less a line of 13 gives 22 in place of 19. Above that the line height alone
        // decides, and the result is scaled per axis.
        if (g_PaintManagerHolder.IsWinVistaOrLater() && g_PaintManagerHolder.GetDpiY() <= 96)
            nMinimum = std::max<int>(nMinimum, 22);
        pSize->cx = std::max<int>(cx, ScaleDpi(nMinimum, 0));
        pSize->cy = std::max<int>(cy, ScaleDpi(nMinimum, 1));
    }
    return pSize;
}

int CExtPaintManagerOffice2007_Impl::GetRibbonGroupAreaHeight(CExtBarButton* pButton)
{
    if (IsHighContrastFace())
        return CExtPaintManagerOffice2003::GetRibbonGroupAreaHeight(pButton);
    const int nLine = ExtRibbonFontTextHeight((HFONT)m_FontAuxiliary0.GetSafeHandle(), NULL);
    // The row holds three text lines plus a fixed part. With lines of 15 and the 54 unscaled that
    // is 45 + 54 = 99. Exactly 120 DPI still uses 54. A popup page without captions gives up the
    // caption band.
    return 3 * nLine + ScaleDpi(g_PaintManagerHolder.GetDpiY() > 120 ? 60 : 54, 1) - PopupCaptionBand(*this, pButton);
}

int CExtPaintManagerOffice2007_Impl::RibbonGetToolGroupSpacing(CObject* pHelperSrc, LPARAM lParam)
{
    if (IsHighContrastFace())
        return CExtPaintManagerOffice2003::RibbonGetToolGroupSpacing(pHelperSrc, lParam);
    return 0;
}

// Returning true also makes PopupCaptionBand return 0, so popups under this skin keep their group
// captions and the full row height.
bool CExtPaintManagerOffice2007_Impl::RibbonIsGroupCollapsedSkinned(CObject* pHelperSrc, LPARAM lParam)
{
    if (IsHighContrastFace())
        return CExtPaintManagerOffice2003::RibbonIsGroupCollapsedSkinned(pHelperSrc, lParam);
    return true;
}

// Goes past the skin's own measuring in high contrast and outside it, so none of the minimum sizes
// of MeasureSkinnedRibbonButton apply to the first release.
SIZE* CExtPaintManagerOffice2007_R1::MeasureRibbonButton(SIZE* pSize, CDC* pDC, int nSizeLevel,
                                                         CExtBarButton* pButton, LPARAM lParam)
{
    return CExtPaintManagerOffice2003::MeasureRibbonButton(pSize, pDC, nSizeLevel, pButton, lParam);
}

int CExtPaintManagerOffice2007_R1::RibbonGetToolGroupGap(CObject* pHelperSrc, LPARAM lParam)
{
    if (IsHighContrastFace())
        return CExtPaintManagerOffice2003::RibbonGetToolGroupGap(pHelperSrc, lParam);
    return 0;
}

// Undoes the skin's fixed answer. When the base class says false, pages without captions lose the
// band both in the row height and in the painted group image.
bool CExtPaintManagerOffice2007_R1::RibbonIsGroupCollapsedSkinned(CObject* pHelperSrc, LPARAM lParam)
{
    return CExtPaintManagerOffice2003::RibbonIsGroupCollapsedSkinned(pHelperSrc, lParam);
}

// Differs from the 2007 measure by the two flags: margins follow the DPI, while the minimum of row
// buttons does not.
SIZE* CExtPaintManagerOffice2010_Impl::MeasureRibbonButton(SIZE* pSize, CDC* pDC, int nSizeLevel,
                                                           CExtBarButton* pButton, LPARAM lParam)
{
    // The same in high contrast.
    return MeasureSkinnedRibbonButton(pSize, pDC, nSizeLevel, pButton, lParam, true, true);
}

RECT* CExtPaintManagerOffice2007_R1::GetRibbonButtonMargins(RECT* pMargins, CExtBarButton* pButton, LPARAM lParam)
{
    if (IsHighContrastFace() || pButton == NULL)
        return CExtPaintManagerOffice2003::GetRibbonButtonMargins(pMargins, pButton, lParam);
    const RECT rcTopGroup = {4, 2, 4, 2};
    // Separators and groups are finished here. Buttons that are neither ribbon nor colour buttons
    // leave with the zero margins that GroupMargins has set.
    if (GroupMargins(pButton, rcTopGroup, *pMargins) || !IsRibbonOrColorButton(pButton))
        return pMargins;
    // Buttons inside a tool group keep margins of 0, so they stand edge to edge; the others get 3
    // at the left and right.
    if (!IsRibbonToolGroup(pButton->GetParentButtonImpl()))
        ::SetRect(pMargins, 3, 0, 3, 0);
    return pMargins;
}

int CExtPaintManagerOffice2010_Impl::GetRibbonGroupAreaHeight(CExtBarButton* pButton)
{
    if (IsHighContrastFace())
        return CExtPaintManagerOffice2003::GetRibbonGroupAreaHeight(pButton);
    const int nLine = ExtRibbonFontTextHeight((HFONT)m_FontAuxiliary0.GetSafeHandle(), NULL);
    // Up to 120 DPI the 8 is added after scaling and stays 8 pixels; above that the whole 48 is
    // scaled. With lines of 15 and the 40 unscaled the row is 45 + 40 + 8 = 93.
    return 3 * nLine + (g_PaintManagerHolder.GetDpiY() > 120 ? ScaleDpi(48, 1) : ScaleDpi(40, 1) + 8) -
           PopupCaptionBand(*this, pButton);
}

RECT* CExtPaintManagerOffice2010_Impl::GetRibbonButtonMargins(RECT* pMargins, CExtBarButton* pButton,
                                                              LPARAM lParam)
{
    // The same in high contrast; only top-level groups differ from the core.
    const RECT rcTopGroup = {2, 2, 2, 0};
    // A null button goes straight to the core, because GroupMargins calls the button without
    // testing it.
    if (pButton != NULL && GroupMargins(pButton, rcTopGroup, *pMargins))
        return pMargins;
    return CExtPaintManagerOffice2003::GetRibbonButtonMargins(pMargins, pButton, lParam);
}
