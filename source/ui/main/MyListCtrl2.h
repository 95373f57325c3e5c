// The list of the recent-path popup: rows 20 pixels high, drawn by the
// system. While it holds the mouse, a press anywhere goes to its owner: the
// row under it, or -1 outside the rows.
#pragma once
#include <afxwin.h>

#include <functional>

class CMyListCtrl2 : public CListCtrl {
public:
    CMyListCtrl2() = default;
    ~CMyListCtrl2() override = default;

    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    // Rows are drawn by the system in list mode: nothing to draw here.
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

    CFont m_font;
    std::function<void(int row)> m_onPress;

protected:
    void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
