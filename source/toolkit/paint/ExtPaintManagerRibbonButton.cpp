// Ribbon buttons: a tool-group member, a small or a large button painted
// over a push-button face, with the icon, up to two text lines and the
// drop-down arrow.
#include "ExtBarButton.h"
#include "ExtCmdIcon.h"
#include "ExtIsRibbonToolGroup.h"
#include "ExtPaintGlyph.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerButtonParts.h"
#include "ExtPaintManagerRibbonText.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonNodes.h"

namespace {

// How a ribbon button is painted.
enum RibbonButtonKind { kindToolGroupMember = 0, kindSmall = 1, kindLarge = 2 };

// The caller must pass a button, as it is used without a test. Size level 2 gives the large kind
// only to a CExtRibbonButton inside a parent that is no tool group; a button of another class at
// level 2 is still painted as small.
RibbonButtonKind KindOf(CExtBarButton* pButton)
{
    CExtBarButton* pParent = pButton->GetParentButtonImpl();
    if (pButton->IsKindOf(RUNTIME_CLASS(CExtRibbonButton))) {
        if (pParent != NULL) {
            if (IsRibbonToolGroup(pParent))
                return kindToolGroupMember;
            return pButton->GetRibbonSizeLevel() == 2 ? kindLarge : kindSmall;
        }
        CExtRibbonNode* pNode = pButton->GetRibbonNodeImpl();
        // A ribbon button without a parent is small only when its node says it stands in the quick
        // access or right buttons. Without a node it counts as a tool-group member and so has a
        // face even at rest.
        return pNode != NULL && pNode->IsInQuickAccessOrRightButtons() ? kindSmall : kindToolGroupMember;
    }
    if (pParent != NULL)
        return IsRibbonToolGroup(pParent) ? kindToolGroupMember : kindSmall;
    return kindSmall;
}

// Cuts trailing blanks, carriage returns and tabs.
CString TrimLineEnd(const CString& strText)
{
    // Line feeds are not in the set, so the breaks that SplitIntoTwoLines looks for survive the
    // first trim.
    CString strTrimmed = strText;
    strTrimmed.TrimRight(_T(" \r\t"));
    return strTrimmed;
}

// The first two lines of a text; empty lines are dropped and a third line
// is not shown.
CStringArray* SplitIntoTwoLines(LPCTSTR lpszText, CStringArray& arrLines)
{
    // The lines are added to arrLines, which is not emptied here, so the caller passes an empty
    // array. "Paste\r\nSpecial\nMore" gives "Paste" and "Special": the carriage return goes when
    // the first line is trimmed, and "More" is cut off at the second break. "\nPaste" gives one
    // line, since the empty first one is not added.
    const CString strText = TrimLineEnd(lpszText != NULL ? lpszText : _T(""));
    const int nFirstBreak = strText.Find(_T('\n'));
    CString strFirst = nFirstBreak < 0 ? strText : strText.Left(nFirstBreak);
    CString strSecond;
    if (nFirstBreak >= 0) {
        const int nSecondBreak = strText.Find(_T('\n'), nFirstBreak + 1);
        strSecond = nSecondBreak < 0 ? strText.Mid(nFirstBreak + 1)
                                     : strText.Mid(nFirstBreak + 1, nSecondBreak - nFirstBreak - 1);
    }
    strFirst = TrimLineEnd(strFirst);
    strSecond = TrimLineEnd(strSecond);
    if (!strFirst.IsEmpty())
        arrLines.Add(strFirst);
    if (!strSecond.IsEmpty())
        arrLines.Add(strSecond);
    return &arrLines;
}

int IconState(const CExtPaintManager::PushButtonPaintData& data)
{
    // The order of the tests is the rule: disabled wins over pressed, and pressed over hover.
    if (!data.m_bEnabled)
        return CExtCmdIcon::stateDisabled;
    if (data.m_bPressed)
        return CExtCmdIcon::statePressed;
    if (data.m_bHover)
        return CExtCmdIcon::stateHover;
    return CExtCmdIcon::stateNormal;
}

}  // namespace

// Places the icon and text first, then paints the face, the icon and the text in that order, so
// that the face cannot cover the other two. The fields of data are only read; changes for the face
// are made on a copy.
void CExtPaintManager::PaintRibbonButton(CDC& dc, PushButtonPaintData& data)
{
    if (data.m_rcButton.IsRectEmpty() || !dc.RectVisible(&data.m_rcButton))
        return;
    // Only a bar button knows its kind, level and icon.
    CExtBarButton* pButton = DYNAMIC_DOWNCAST(CExtBarButton, data.m_pHelper);
    if (pButton == NULL)
        return;
    const RibbonButtonKind kind = KindOf(pButton);
    const bool bTracksMenu = pButton->IsAbleToTrackMenu();
    const bool bGroup = pButton->IsKindOf(RUNTIME_CLASS(CExtRibbonButtonGroup));

    CRect rcMargins(0, 0, 0, 0);
    GetRibbonButtonMargins(&rcMargins, pButton, data.m_lParam);
    CRect rcContent = data.m_rcButton;
    rcContent.DeflateRect(rcMargins.left, rcMargins.top, rcMargins.right, rcMargins.bottom);

    const CString strSingleLine = ExtRibbonSingleLineText(data.m_pszText);
    // Only a large button keeps its line breaks, which PaintRibbonButtonText needs to split the
    // text into two lines.
    const CString strText = kind == kindLarge ? CString(data.m_pszText != NULL ? data.m_pszText : _T(""))
                                              : strSingleLine;
    // Judged by the flattened text, so a text of nothing but blanks and breaks counts as none for
    // every kind.
    const bool bHasText = !strSingleLine.IsEmpty();

    CExtCmdIcon* pIcon = pButton->GetIconImpl();
    const bool bHasIcon = pIcon != NULL && !pIcon->IsEmpty();
    const int nLevel = pButton->GetRibbonSizeLevel();
    CSize sizeIcon(0, 0);
    CRect rcIcon(0, 0, 0, 0);
    CRect rcText = rcContent;
    if (bHasIcon) {
        GetRibbonIconSize(&sizeIcon, pButton, nLevel, data.m_lParam);
        const int nGap = GetRibbonIconTextGap(&dc, nLevel, pButton, data.m_lParam);
        if (kind == kindLarge) {
            rcIcon.left = rcContent.left + (rcContent.Width() - sizeIcon.cx) / 2;
            rcIcon.top = rcContent.top + 4;
            rcText.top = rcIcon.top + sizeIcon.cy + nGap;
        } else {
            if (bHasText) {
                rcIcon.left = rcContent.left;
            } else {
                // An icon alone is centred in the whole button, not in the content inside the
                // margins, after the drop-down part is taken off the right. With a button from 0
                // to 40, a drop-down part of 12 and an icon 16 wide, it starts at (28 - 16) / 2 +
                // 1 = 7.
                CRect rcCentre = data.m_rcButton;
                if (bTracksMenu && !bGroup)
                    rcCentre.right -= GetDropDownButtonWidth(pButton, data.m_lParam);
                rcIcon.left = rcCentre.left + (rcCentre.Width() - sizeIcon.cx) / 2 + 1;
            }
            rcIcon.top = rcContent.top + (rcContent.Height() - sizeIcon.cy) / 2;
            rcText.left = rcIcon.left + sizeIcon.cx + nGap;
        }
        rcIcon.right = rcIcon.left + sizeIcon.cx;
        rcIcon.bottom = rcIcon.top + sizeIcon.cy;
    }

    bool bArrow = data.m_bDropDown;
    const bool bActive = data.m_bHover || data.m_bPressed || data.m_bIndeterminate;
    if (kind == kindToolGroupMember) {
        // A tool-group member gets its face in every state, also at rest and disabled; at rest
        // only the background colour differs. The copy goes without helper, icon and text, because
        // the steps below draw the icon and text from data, which must still hold them.
        PushButtonPaintData face = data;
        face.m_pHelper = NULL;
        face.m_pIcon = NULL;
        face.m_pszText = _T("");
        face.m_bTransparent = false;
        face.m_bFlat = false;
        if (!bActive)
            face.m_clrBackground = GetColor(1000, data.m_pHelper, data.m_lParam);
        PaintPushButton(dc, face);
        // Moves the icon to 5 pixels from the button's left edge, wherever it was placed above.
        // The text rectangle was worked out before and stays where it is.
        if (data.m_bDropDown && bHasIcon)
            rcIcon.OffsetRect(data.m_rcButton.left + 5 - rcIcon.left, 0);
    } else {
        if (kind == kindLarge) {
            // The base rule writes the whole rectangle anew from the button's own one, so the text
            // of a large button starts at a fixed depth and does not follow the icon's height or
            // the margins.
            GetRibbonLargeButtonTextRect(&rcText, pButton);
            bArrow = bArrow && pButton->IsKindOf(RUNTIME_CLASS(CExtRibbonButton));
        }
        // Small and large buttons have no face at rest or when disabled; the background shows
        // through behind their icon and text.
        if (data.m_bEnabled && bActive) {
            PushButtonPaintData face = data;
            face.m_pHelper = NULL;
            face.m_pIcon = NULL;
            face.m_pszText = _T("");
            face.m_bTransparent = false;
            // The arrow is left to PaintRibbonButtonText, which sets it beside or below the text.
            face.m_bNoDropDownArrow = true;
            face.m_bFlat = true;
            if (kind == kindLarge) {
                face.m_bDropDown = false;
                face.m_bSeparatedDropDown = false;
                face.m_bDropDownPressed = false;
            }
            PaintPushButton(dc, face);
            if (kind == kindLarge && data.m_bSeparatedDropDown) {
                // A strip 3 pixels high along the top of the text area, where
                // GetRibbonLargeDropDownRect also begins in the base look. It belongs to the
                // active face and is not drawn at rest.
                const CRect rcSeparator(rcText.left + 3, rcText.top, rcText.right - 2, rcText.top + 3);
                PaintMenuSeparator(dc, rcSeparator, false, false, data.m_pHelper, data.m_lParam);
            }
        }
    }

    if (bHasIcon) {
        // Moved on a copy. Without text and arrow the icon of a large button is centred in the
        // full height: at a height of 66 an icon 32 high moves from 4 down to 17.
        CRect rcPlace = rcIcon;
        if (kind == kindLarge && !bHasText && !data.m_bDropDown)
            rcPlace.OffsetRect(0, data.m_rcButton.top + (data.m_rcButton.Height() - sizeIcon.cy) / 2 - rcPlace.top);
        // Drawn at its own size, centred on the place made for it.
        const CSize sizeReal = pIcon->GetSize();
        // A 24 pixel icon starts 4 pixels inside a 32 pixel place; a 48 pixel one starts 8 pixels
        // before it, as the difference may be negative.
        const int x = rcPlace.left + (rcPlace.Width() - sizeReal.cx) / 2;
        const int y = rcPlace.top + (rcPlace.Height() - sizeReal.cy) / 2;
        pIcon->Paint(this, dc.GetSafeHdc(), x, y, sizeReal.cx, sizeReal.cy, IconState(data), 255);
    }

    // A button without text goes on when it has a drop-down, since the arrow is drawn by the text
    // step.
    if (!bHasText && !data.m_bDropDown)
        return;
    const UINT nFormat = kind == kindLarge ? UINT(DT_CENTER) : UINT(DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    ExtDcTextStateKeeper keeper(dc.GetSafeHdc());
    // Asks for the painting font; MeasureRibbonButton passes true to ask for the measuring one.
    // Without any font the one already in the DC is used, and nothing is put back at the end.
    HFONT hFont = ExtRibbonButtonFont(*this, pButton, false);
    HGDIOBJ hOldFont = hFont != NULL ? ::SelectObject(dc.GetSafeHdc(), hFont) : NULL;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetColor(data.m_bEnabled ? 18 : 1017, data.m_pHelper, data.m_lParam));
    PaintRibbonButtonText(dc, strText, rcText, nFormat, bArrow, 0, NULL, data.m_pHelper, data.m_lParam);
    if (hOldFont != NULL)
        ::SelectObject(dc.GetSafeHdc(), hOldFont);
}

// Text and arrow are laid out in one of two ways: side by side for at most one line on a button
// below size level 2, else stacked from the top. A helper that is no bar button always gets the
// stacked way. The caller selects the font, text colour and background mode beforehand, as they
// are taken from the DC.
void CExtPaintManager::PaintRibbonButtonText(CDC& dc, LPCTSTR lpszText, const RECT& rcText, UINT nDrawTextFlags,
                                             bool bDropDownArrow, int, CExtBitmap* pArrowImage,
                                             CObject* pHelperSrc, LPARAM lParam)
{
    CStringArray arrLines;
    SplitIntoTwoLines(lpszText, arrLines);
    const int nLines = (int)arrLines.GetSize();

    const bool bImage = pArrowImage != NULL && !pArrowImage->IsEmpty();
    const PaintGlyph& glyph = ExtPaintManagerGlyph(0);
    // Stays zero without an arrow, so the sums below take no room for it and need no case of their
    // own.
    CSize sizeArrow(0, 0);
    if (bDropDownArrow)
        sizeArrow = bImage ? pArrowImage->GetSize() : CSize(glyph.GetSize());
    const COLORREF clrArrow = GetColor(18, pHelperSrc, lParam);
    const HDC hDC = dc.GetSafeHdc();

    CExtBarButton* pButton = DYNAMIC_DOWNCAST(CExtBarButton, pHelperSrc);
    CRect rc = rcText;
    if (nLines <= 1 && pButton != NULL && pButton->GetRibbonSizeLevel() < 2) {
        CRect rcArrow = rc;
        // The arrow's strip is cut from the right end and the text keeps the rest: from 0 to 60
        // with an arrow 5 wide, the text has 0 to 55.
        rcArrow.left = rc.right - sizeArrow.cx;
        rc.right = rcArrow.left;
        if (bDropDownArrow) {
            if (bImage) {
                int x = rcArrow.left + (rcArrow.Width() - sizeArrow.cx) / 2;
                int y = rcArrow.top + (rcArrow.Height() - sizeArrow.cy) / 2;
                if (nLines == 0)
                    ++y;
                pArrowImage->AlphaBlendAt(hDC, x, y, sizeArrow.cx, sizeArrow.cy, 255);
            } else {
                const COLORREF colors[2] = {COLORREF(-1), clrArrow};
                PaintGlyphCentered(dc, rcArrow, glyph, colors);
            }
        }
        if (nLines == 1) {
            CString strLine = arrLines[0];
            dc.DrawText(strLine, &rc, nDrawTextFlags);
        }
        return;
    }

    // The lines are placed by their own bands from here on. DrawText heeds DT_VCENTER only
    // together with DT_SINGLELINE, so without it each line starts at the top of its band.
    const UINT nFormat = nDrawTextFlags & ~UINT(DT_SINGLELINE);
    int nBandTop = rc.top;
    // The horizontal place holds for an arrow below the text. Its height is set later: in the loop
    // when there is a second line, after the loop otherwise.
    POINT ptArrow = {rc.left + (rc.Width() - sizeArrow.cx) / 2, 0};
    for (int i = 0; i < nLines; ++i) {
        CString strLine = arrLines[i];
        CRect rcMeasure(0, 0, rc.Width(), 0);
        dc.DrawText(strLine, &rcMeasure, DT_CALCRECT | DT_SINGLELINE);
        const int nBandHeight = rcMeasure.Height();
        CRect rcBand(rc.left, nBandTop, rc.right, nBandTop + nBandHeight);
        if (i == 1 && bDropDownArrow) {
            // The second line and the arrow share the band.
            const int nLineWidth = rcMeasure.Width();
            int x = rc.left;
            // Line, arrow and the 2 pixels between them are centred as one piece. In a width of
            // 60, a line of 30 and an arrow of 5 start at (60 - 30 - 5 - 2) / 2 = 11, which puts
            // the arrow at 43.
            if ((nFormat & DT_CENTER) != 0)
                x = rc.left + (rc.Width() - nLineWidth - sizeArrow.cx - 2) / 2;
            CRect rcLine(x, rcBand.top, x + nLineWidth, rcBand.bottom);
            // The rectangle already has the line's exact width and place, so the alignment flags
            // give way to DT_LEFT.
            dc.DrawText(strLine, &rcLine, (nFormat & ~UINT(DT_CENTER | DT_RIGHT)) | DT_LEFT);
            ptArrow.x = rcLine.right + 2;
            ptArrow.y = rcBand.top + (nBandHeight - sizeArrow.cy) / 2;
        } else {
            dc.DrawText(strLine, &rcBand, nFormat);
        }
        nBandTop += nBandHeight;
    }
    if (!bDropDownArrow)
        return;
    // With no lines at all nBandTop is still the top of the rectangle, and the arrow hangs from
    // there.
    if (nLines < 2)
        ptArrow.y = nBandTop + 4;
    if (bImage) {
        pArrowImage->AlphaBlendAt(hDC, ptArrow.x, ptArrow.y, sizeArrow.cx, sizeArrow.cy, 255);
    } else {
        const COLORREF shadow[2] = {COLORREF(-1), GetColor(20, pHelperSrc, lParam)};
        const COLORREF face[2] = {COLORREF(-1), clrArrow};
        // The shadow goes first and the face one pixel above it, over the shadow. After one line
        // ending at 52, ptArrow.y is 56, the shadow is drawn at 53 and the face at 52; an arrow
        // image would be drawn at 56 itself.
        PaintGlyphPixels(dc, CPoint(ptArrow.x, ptArrow.y - 3), glyph, shadow);
        PaintGlyphPixels(dc, CPoint(ptArrow.x, ptArrow.y - 4), glyph, face);
    }
}
