// The toolkit's edit: what painting reads of it so far (its own background
// colour). The edit control issue completes it with hover, tooltips and its
// own painting.
#pragma once
#include <afxwin.h>

class CExtEditBase : public CEdit {
    DECLARE_DYNCREATE(CExtEditBase)
public:
    CExtEditBase() {}
    // -1: the paint manager chooses the background.
    COLORREF m_clrBackground = COLORREF(-1);
    virtual COLORREF GetBkColor() const { return m_clrBackground; }
};

class CExtEdit : public CExtEditBase {
    DECLARE_DYNCREATE(CExtEdit)
public:
    CExtEdit() {}
};
