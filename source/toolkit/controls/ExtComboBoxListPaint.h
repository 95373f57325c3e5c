// Painting the combo box's list boxes off screen: the window colour, then
// one WM_DRAWITEM per visible item in the combo box's item font.
#pragma once
#include <windows.h>

class CExtComboBoxBase;

// Paints the list box hList into hDC. nCount items are drawn; the draw
// requests go to hReceiver, carrying the combo box's item data when
// bComboItemData is set.
void PaintComboListItems(HWND hList, HDC hDC, CExtComboBoxBase* pCombo, int nCount, HWND hReceiver,
                         bool bComboItemData);
