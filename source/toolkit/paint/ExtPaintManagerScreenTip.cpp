// Screen tips: the rich tooltips of commands (a bold caption, a text with an
// image, and a second part under a separator), and the simple answers for
// the tooltip windows.
#include "ExtPaintManager.h"
#include "ExtCustomize.h"
#include "ExtTextMeasure.h"

#include <algorithm>

namespace {

// Null and empty texts are treated alike, so a part without text takes no room and is not painted.
bool HasText(LPCTSTR lpszText) { return lpszText != NULL && lpszText[0] != L'\0'; }

HFONT FontHandle(CFont* pFont) { return pFont != NULL ? (HFONT)pFont->GetSafeHandle() : NULL; }

// One text in its box less its margins, in the tip's font and colour; the
// DC's font, text colour and background mode are put back.
void PaintScreenTipText(CExtPaintManager& pm, CDC& dc, const RECT& rcBox, const RECT& rcMargins, LPCTSTR lpszText,
                        bool bCaption, bool bFirst, CExtCustomizeCmdScreenTip& tip,
                        CObject* pHelperSrc, LPARAM lParam)
{
    if (!HasText(lpszText))
        return;
    // The inverse of the measuring: the box is the text's size plus its margins, so taking the
    // margins off leaves the measured size.
    CRect rcText(rcBox.left + rcMargins.left, rcBox.top + rcMargins.top, rcBox.right - rcMargins.right,
                 rcBox.bottom - rcMargins.bottom);
    CFont* pFont = pm.GetScreenTipFont(bCaption, bFirst, tip, pHelperSrc, lParam);
    // Without a font the DC keeps its own, and the null old handle then skips the restoring below.
    HGDIOBJ hOldFont = pFont != NULL ? ::SelectObject(dc.GetSafeHdc(), pFont->GetSafeHandle()) : NULL;
    COLORREF clrOld = dc.SetTextColor(pm.GetScreenTipTextColor(bCaption, bFirst, tip, pHelperSrc, lParam));
    // Transparent mode keeps the tip's background visible behind the letters.
    int nOldMode = dc.SetBkMode(TRANSPARENT);
    // A caption stays on one line, while a text breaks at its own line breaks and is not wrapped,
    // as no word-break flag is set. Tabs are expanded when the string holds one.
    UINT nFormat = (bCaption ? DT_SINGLELINE : 0) | (::wcschr(lpszText, L'\t') != NULL ? DT_EXPANDTABS : 0);
    dc.DrawText(lpszText, -1, &rcText, nFormat);
    dc.SetBkMode(nOldMode);
    dc.SetTextColor(clrOld);
    if (hOldFont != NULL)
        ::SelectObject(dc.GetSafeHdc(), hOldFont);
}

// The boxes of a tip's parts: each text's measured rectangle and each
// image's size, grown by their margins; empty parts have empty boxes.
struct ScreenTipLayout {
    // In these arrays index 0 is the main part and index 1 the secondary one. The sizes already
    // include the margins kept beside them.
    CSize sizeImage[2];
    CRect rcImageMargins[2];
    CSize sizeCaption[2];
    CSize sizeText[2];
    CRect rcCaptionMargins[2];
    CRect rcTextMargins[2];
    CRect rcContentMargins;
    bool bSection[2] = {false, false};
    CSize sizeSection[2];
    // Stays 0 unless both sections have content and the manager gives a height.
    int nSeparator = 0;
    CSize sizeTotal;
};

// Measuring and painting both go through this function, so the boxes painted are the boxes
// measured, provided the tip, the DC and the helper are the same.
void CalcScreenTipLayout(CExtPaintManager& pm, ScreenTipLayout& layout, CDC& dc, CExtCustomizeCmdScreenTip& tip,
                         CObject* pHelperSrc, LPARAM lParam)
{
    // Clears whatever the record held, so an empty tip leaves a total size of zero and no
    // sections.
    layout = ScreenTipLayout();
    if (tip.IsEmpty())
        return;
    for (int n = 0; n < 2; ++n) {
        bool bFirst = n == 0;
        const CExtBitmap& image = bFirst ? tip.GetMainImage() : tip.GetSecondaryImage();
        CSize sizeImage = image.IsEmpty() ? CSize(0, 0) : image.GetSize();
        pm.GetScreenTipMargins(layout.rcImageMargins[n], bFirst, tip, pHelperSrc, lParam);
        // The margins are added to an image that exists; a missing one keeps a size of zero. An
        // image of 32 by 32 with margins of 2 takes 36 by 36.
        if (sizeImage.cx > 0 && sizeImage.cy > 0) {
            const CRect& m = layout.rcImageMargins[n];
            layout.sizeImage[n] = CSize(sizeImage.cx + m.left + m.right, sizeImage.cy + m.top + m.bottom);
        }
        LPCTSTR lpszCaption = bFirst ? tip.GetMainCaption() : tip.GetSecondaryCaption();
        LPCTSTR lpszText = bFirst ? tip.GetMainText() : tip.GetSecondaryText();
        pm.GetScreenTipPartMargins(layout.rcCaptionMargins[n], true, bFirst, tip, pHelperSrc, lParam);
        pm.GetScreenTipPartMargins(layout.rcTextMargins[n], false, bFirst, tip, pHelperSrc, lParam);
        if (HasText(lpszCaption)) {
            // Asks for the same font as PaintScreenTipText will, since another one would make the
            // text miss its box.
            CRect rc = MeasureTextRect(dc.GetSafeHdc(), FontHandle(pm.GetScreenTipFont(true, bFirst, tip, pHelperSrc, lParam)),
                                       lpszCaption, DT_SINGLELINE);
            const CRect& m = layout.rcCaptionMargins[n];
            layout.sizeCaption[n] = CSize(rc.Width() + m.left + m.right, rc.Height() + m.top + m.bottom);
        }
        if (HasText(lpszText)) {
            CRect rc = MeasureTextRect(dc.GetSafeHdc(), FontHandle(pm.GetScreenTipFont(false, bFirst, tip, pHelperSrc, lParam)),
                                       lpszText, 0);
            const CRect& m = layout.rcTextMargins[n];
            layout.sizeText[n] = CSize(rc.Width() + m.left + m.right, rc.Height() + m.top + m.bottom);
        }
        layout.bSection[n] = (sizeImage.cx > 0 && sizeImage.cy > 0) || HasText(lpszCaption) || HasText(lpszText);
    }
    const CSize* img = layout.sizeImage;
    const CSize* cap = layout.sizeCaption;
    const CSize* txt = layout.sizeText;
    // The main caption lies over the image and the text side by side. With a caption of 100 by 19,
    // a text of 80 by 10 and an image of 36 by 36, the width is max(80 + 36, 100) = 116 and the
    // height 19 + max(10, 36) = 55.
    if (layout.bSection[0])
        layout.sizeSection[0] = CSize(std::max(txt[0].cx + img[0].cx, cap[0].cx), cap[0].cy + std::max(txt[0].cy, img[0].cy));
    // The secondary image stands beside the caption and the text, which lie one over the other.
    // The same three sizes give max(80, 100) + 36 = 136 by max(10 + 19, 36) = 36.
    if (layout.bSection[1])
        layout.sizeSection[1] = CSize(std::max(txt[1].cx, cap[1].cx) + img[1].cx, std::max(txt[1].cy + cap[1].cy, img[1].cy));
    if (!layout.bSection[0] && !layout.bSection[1])
        return;
    pm.GetScreenTipContentMargins(layout.rcContentMargins, tip, pHelperSrc, lParam);
    if (layout.bSection[0] && layout.bSection[1])
        layout.nSeparator = pm.GetScreenTipSeparatorHeight(tip, pHelperSrc, lParam);
    const CRect& m = layout.rcContentMargins;
    // The sections are stacked, so the wider one sets the width and the heights add up. Sections
    // of 116 by 55 and 136 by 36, margins of 5 and a separator of 11 give 146 by 112.
    layout.sizeTotal.cx = m.left + m.right + std::max(layout.sizeSection[0].cx, layout.sizeSection[1].cx);
    layout.sizeTotal.cy =
        m.top + m.bottom + layout.nSeparator + layout.sizeSection[0].cy + layout.sizeSection[1].cy;
}

}  // namespace

int CExtPaintManager::GetTipWindowShadowSize() { return 3; }

void CExtPaintManager::AdjustTipWindowRegion(CWnd*, HRGN, LPARAM) {}

// Paints nothing in the base look and reports that with false.
bool CExtPaintManager::PaintTipBackground(CDC&, const RECT&, CObject*, LPARAM) { return false; }

HFONT CExtPaintManager::GetTipFont(CObject*, LPARAM) { return NULL; }

COLORREF CExtPaintManager::GetTipTextColor(CObject*, LPARAM) { return COLORREF(-1); }

bool CExtPaintManager::PaintProgressBar(CDC&, const RECT&, CObject*, LPARAM) { return false; }

// The fonts are members of the manager, so callers must not delete them. The main and the
// secondary part share them.
CFont* CExtPaintManager::GetScreenTipFont(bool bCaption, bool, CExtCustomizeCmdScreenTip&, CObject*, LPARAM)
{
    return bCaption ? &m_FontBold : &m_FontNormal;
}

RECT& CExtPaintManager::GetScreenTipContentMargins(RECT& rcMargins, CExtCustomizeCmdScreenTip& tip, CObject*,
                                                    LPARAM)
{
    // A tip is plain when the main text is its one text. Images are not looked at, so a main text
    // with an image counts as plain too. Such a tip has no outer margins and keeps just those of
    // its parts.
    bool bPlain = HasText(tip.GetMainText()) && !HasText(tip.GetMainCaption()) &&
                  !HasText(tip.GetSecondaryCaption()) && !HasText(tip.GetSecondaryText());
    int n = bPlain ? 0 : 5;
    ::SetRect(&rcMargins, ScaleDpi(n, 0), ScaleDpi(n, 1), ScaleDpi(n, 0), ScaleDpi(n, 1));
    return rcMargins;
}

RECT& CExtPaintManager::GetScreenTipMargins(RECT& rcMargins, bool, CExtCustomizeCmdScreenTip&, CObject*, LPARAM)
{
    ::SetRect(&rcMargins, ScaleDpi(2, 0), ScaleDpi(2, 1), ScaleDpi(2, 0), ScaleDpi(2, 1));
    return rcMargins;
}

// The text starts further in than the caption, 13 against 3 before scaling, so it reads as
// indented under it. The other three sides are alike.
RECT& CExtPaintManager::GetScreenTipPartMargins(RECT& rcMargins, bool bCaption, bool, CExtCustomizeCmdScreenTip&,
                                                 CObject*, LPARAM)
{
    ::SetRect(&rcMargins, ScaleDpi(bCaption ? 3 : 13, 0), ScaleDpi(3, 1), ScaleDpi(3, 0), ScaleDpi(3, 1));
    return rcMargins;
}

// Without the flag the height is 0: no line is drawn and the second section follows the first
// directly.
int CExtPaintManager::GetScreenTipSeparatorHeight(CExtCustomizeCmdScreenTip& tip, CObject*, LPARAM)
{
    return (tip.GetFlags() & CExtCustomizeCmdScreenTip::flagSeparator) ? ScaleDpi(11, 1) : 0;
}

COLORREF CExtPaintManager::GetScreenTipTextColor(bool, bool, CExtCustomizeCmdScreenTip&, CObject* pHelperSrc,
                                                 LPARAM lParam)
{
    return GetColor(COLOR_INFOTEXT, pHelperSrc, lParam);
}

CSize CExtPaintManager::MeasureScreenTip(CSize& size, CDC& dc, CExtCustomizeCmdScreenTip& tip, CObject* pHelperSrc,
                                          LPARAM lParam)
{
    ScreenTipLayout layout;
    CalcScreenTipLayout(*this, layout, dc, tip, pHelperSrc, lParam);
    size = layout.sizeTotal;
    return size;
}

void CExtPaintManager::PaintScreenTipBackground(CDC& dc, const RECT& rcItem, CExtCustomizeCmdScreenTip&,
                                                CObject* pHelperSrc, LPARAM lParam)
{
    if (!dc.RectVisible(&rcItem))
        return;
    // The text colour is read before the fill and the frame and put back after them. The frame
    // comes second because the fill covers the whole rectangle.
    COLORREF clrOldText = dc.GetTextColor();
    dc.FillSolidRect(&rcItem, GetColor(COLOR_INFOBK, pHelperSrc, lParam));
    dc.Draw3dRect(&rcItem, GetColor(COLOR_3DFACE, pHelperSrc, lParam), GetColor(COLOR_3DSHADOW, pHelperSrc, lParam));
    dc.SetTextColor(clrOldText);
}

void CExtPaintManager::PaintScreenTip(CDC& dc, const RECT& rcItem, CExtCustomizeCmdScreenTip& tip,
                                      CObject* pHelperSrc, LPARAM lParam)
{
    if (!dc.RectVisible(&rcItem))
        return;
    // The background comes before the test for content, so a tip with nothing to show still gets
    // its fill and frame.
    PaintScreenTipBackground(dc, rcItem, tip, pHelperSrc, lParam);
    ScreenTipLayout layout;
    CalcScreenTipLayout(*this, layout, dc, tip, pHelperSrc, lParam);
    if (!layout.bSection[0] && !layout.bSection[1])
        return;
    CRect rcContent(rcItem);
    const CRect& m = layout.rcContentMargins;
    // Takes off the margins that the total size includes, so an item of the size from
    // MeasureScreenTip fits exactly. In a larger item the parts stay at the top left and the
    // separator line alone grows wider.
    rcContent.DeflateRect(m.left, m.top, m.right, m.bottom);
    auto box = [](int x, int y, const CSize& size) { return CRect(x, y, x + size.cx, y + size.cy); };
    auto paintImage = [&](const CExtBitmap& image, const CRect& rcBox, const CRect& rcMargins) {
        // A missing image has a size of zero and so an empty box, which ends here.
        if (rcBox.IsRectEmpty())
            return;
        CRect rcImage(rcBox.left + rcMargins.left, rcBox.top + rcMargins.top, rcBox.right - rcMargins.right,
                      rcBox.bottom - rcMargins.bottom);
        // The image arrives as a const reference, so the cast is needed to make this call.
        const_cast<CExtBitmap&>(image).AlphaBlendWhole(dc.GetSafeHdc(), rcImage, 255);
    };
    int y = rcContent.top;
    if (layout.bSection[0]) {
        // The caption across the top; the image below it at the left, the
        // text to the image's right.
        PaintScreenTipText(*this, dc, box(rcContent.left, y, layout.sizeCaption[0]), layout.rcCaptionMargins[0],
                           tip.GetMainCaption(), true, true, tip, pHelperSrc, lParam);
        y += layout.sizeCaption[0].cy;
        paintImage(tip.GetMainImage(), box(rcContent.left, y, layout.sizeImage[0]), layout.rcImageMargins[0]);
        PaintScreenTipText(*this, dc, box(rcContent.left + layout.sizeImage[0].cx, y, layout.sizeText[0]),
                           layout.rcTextMargins[0], tip.GetMainText(), false, true, tip, pHelperSrc, lParam);
        // Counted from the section's height and not from the text's, because the image may be the
        // taller of the two.
        y = rcContent.top + layout.sizeSection[0].cy;
    }
    if (layout.nSeparator > 0) {
        // Centres the two-pixel line in the gap: a separator of 11 gives (11 - 2) / 2 = 4, so four
        // pixels stay free above the line and five below.
        int yLine = y + (layout.nSeparator - 2) / 2;
        // Fixed colours, not taken from GetColor. A COLORREF holds blue in its high byte, so
        // 0xA49991 is red 0x91, green 0x99, blue 0xA4.
        dc.Draw3dRect(rcContent.left, yLine, rcContent.Width(), 2, COLORREF(0xA49991), COLORREF(0xE0E0E0));
        y += layout.nSeparator;
    }
    if (layout.bSection[1]) {
        // The image at the left; the caption and the text below it to the
        // image's right, as they were measured.
        paintImage(tip.GetSecondaryImage(), box(rcContent.left, y, layout.sizeImage[1]), layout.rcImageMargins[1]);
        // Without an image the width added is 0, and the caption and the text start at the left
        // edge of the content.
        int x = rcContent.left + layout.sizeImage[1].cx;
        PaintScreenTipText(*this, dc, box(x, y, layout.sizeCaption[1]), layout.rcCaptionMargins[1],
                           tip.GetSecondaryCaption(), true, false, tip, pHelperSrc, lParam);
        PaintScreenTipText(*this, dc, box(x, y + layout.sizeCaption[1].cy, layout.sizeText[1]), layout.rcTextMargins[1],
                           tip.GetSecondaryText(), false, false, tip, pHelperSrc, lParam);
    }
}
