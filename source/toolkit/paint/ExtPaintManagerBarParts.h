// Small pieces shared by the painting of control bars, their captions and
// caption buttons, and toolbars.
#pragma once
#include "ExtPaintManager.h"

class PaintGlyph;

// Puts the DC's clip region back as it was when it goes out of scope.
class ExtClipKeeper {
public:
    explicit ExtClipKeeper(HDC hDC);
    ~ExtClipKeeper();
    ExtClipKeeper(const ExtClipKeeper&) = delete;
    ExtClipKeeper& operator=(const ExtClipKeeper&) = delete;

private:
    HDC m_hDC;
    HRGN m_hRgn;
    bool m_bHadClip;
};

// The rectangle with left <= right and top <= bottom.
CRect ExtNormalizedRect(const RECT& rc);

// The caption-button glyph of a number, or null for a number outside the
// table.
const PaintGlyph* ExtFindCaptionGlyph(int nGlyph);

// Paints every coloured pixel of a glyph in one colour, at a point or
// centred in a rectangle.
void ExtPaintGlyphInColor(CExtPaintManager& pm, CDC& dc, POINT ptTopLeft, const PaintGlyph& glyph, COLORREF clr);
void ExtPaintGlyphCenteredInColor(CExtPaintManager& pm, CDC& dc, const RECT& rc, const PaintGlyph& glyph,
                                  COLORREF clr);

// A toolbar whose parents paint its background while it has a dock site.
bool ExtIsToolbarOnInheritedBackground(CObject* pHelper);

// The text of a caption or gripper record in one colour and font (a font
// position of the paint manager): turned and read upward for vertical
// records; a floating frame of a fixed-size bar cuts its text, any other
// caption ends it with an ellipsis.
void ExtPaintCaptionText(CExtPaintManager& pm, CDC& dc, const CExtPaintManager::GripperPaintData& data, int nFont,
                         COLORREF clrText);
