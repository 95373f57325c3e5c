/*
 * Swaps the check box of the base button for a radio circle by overriding the box's state, size
 * and painting; both glyph calls take a record prepared by FillBoxRecord.
 */
#include "ExtBarRadioBoxButton.h"

IMPLEMENT_DYNCREATE(CExtBarRadioBoxButton, CExtBarCheckBoxButton)

int CExtBarRadioBoxButton::GetBoxState()
{
    bool bChecked = (GetStyle() & styleChecked) != 0 || (IsIndeterminate() && !IsBarCustomizeMode());
    return (bChecked ? CExtPaintManager::CheckRadioPaintData::stateChecked
                     : CExtPaintManager::CheckRadioPaintData::stateUnchecked) +
           GetBoxStateColumn();
}

CSize CExtBarRadioBoxButton::MeasureBox(CDC& dc)
{
    CExtPaintManager::CheckRadioPaintData data;
    // Only the size is wanted, so the record gets an empty rectangle.
    FillBoxRecord(data, CRect(0, 0, 0, 0));
    CSize size(0, 0);
    return g_PaintManagerHolder->GetRadioButtonGlyphSize(size, dc, data);
}

void CExtBarRadioBoxButton::PaintBox(CDC& dc, const RECT& rcBox)
{
    CExtPaintManager::CheckRadioPaintData data;
    FillBoxRecord(data, rcBox);
    g_PaintManagerHolder->PaintRadioButtonGlyph(dc, data);
}
