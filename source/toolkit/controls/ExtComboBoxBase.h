// The toolkit's combo box: what painting reads of it so far (its own
// background colour). The combo box issue completes it with its edit hook,
// popup lists and hover tracking.
#pragma once
#include <afxwin.h>

class CExtComboBoxBase : public CComboBox {
    DECLARE_DYNCREATE(CExtComboBoxBase)
public:
    CExtComboBoxBase() {}
    // -1: the paint manager chooses the background.
    COLORREF m_clrBackground = COLORREF(-1);
    virtual COLORREF GetBkColor() const { return m_clrBackground; }
};
