// Pieces shared by the push-button painting of the base and XP looks: the
// split into main and drop-down part, the common start, the arrow, the
// content with its focus rectangle, and small GDI helpers that leave the
// DC as they found it.
#pragma once
#include "ExtPaintManager.h"

inline bool IsColorSet(COLORREF clr) { return clr != COLORREF(-1); }

// Puts the DC's text colour, background colour and background mode back
// when it goes out of scope.
class ExtDcTextStateKeeper {
public:
    explicit ExtDcTextStateKeeper(HDC hDC);
    ~ExtDcTextStateKeeper();
    ExtDcTextStateKeeper(const ExtDcTextStateKeeper&) = delete;
    ExtDcTextStateKeeper& operator=(const ExtDcTextStateKeeper&) = delete;

private:
    HDC m_hDC;
    COLORREF m_clrText;
    COLORREF m_clrBk;
    int m_nBkMode;
};

// A solid fill and a two-colour frame that keep the DC's background colour.
void ExtFillSolid(HDC hDC, const RECT& rc, COLORREF clr);
void ExtFrame3d(HDC hDC, const RECT& rc, COLORREF clrTopLeft, COLORREF clrBottomRight);

// Main part and drop-down part of a button.
struct ExtPushButtonLayout {
    CRect rcMain; // the content goes here
    CRect rcDropDown; // empty without a drop-down part
    CRect rcMainPaint; // background and frames of the main part
    bool bDropDownLooksPressed = false;
};
ExtPushButtonLayout ExtLayoutPushButton(const CExtPaintManager::PushButtonPaintData& data, bool bRightToLeft);

// False when nothing is to be painted: an empty or invisible button, or a
// ribbon button handed to the ribbon painting. Clears the hover, focus and
// indeterminate flags of a disabled button.
bool ExtBeginPushButton(CExtPaintManager& pm, CDC& dc, CExtPaintManager::PushButtonPaintData& data);

// The drop-down arrow; right to left, a part whose width is odd (or even,
// with bWidenOddPart false) is widened by one pixel at its right.
void ExtPaintPushButtonArrow(CExtPaintManager& pm, CDC& dc, const CExtPaintManager::PushButtonPaintData& data,
                             const ExtPushButtonLayout& layout, bool bRightToLeft, bool bWidenOddPart,
                             COLORREF clrArrow);

// Icon, text and focus rectangle inside the main part.
void ExtPaintPushButtonContent(CExtPaintManager& pm, CDC& dc, CExtPaintManager::PushButtonPaintData& data,
                               const ExtPushButtonLayout& layout, COLORREF clrBackground);
