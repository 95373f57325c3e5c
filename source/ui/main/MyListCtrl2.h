// The list of the recent-path popup: rows 20 pixels high, drawn by the
// system.
#pragma once
#include <afxwin.h>

class CMyListCtrl2 : public CListCtrl {
public:
    CMyListCtrl2() = default;
    ~CMyListCtrl2() override = default;

    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    // Rows are drawn by the system in list mode: nothing to draw here.
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

    CFont m_font;

protected:
    DECLARE_MESSAGE_MAP()
};
