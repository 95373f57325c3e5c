// Labels of a tree view that run past its right edge end in an ellipsis
// inside it; the tree view itself cuts them off at the edge, mid-letter.
// Works through the tree's custom draw: a label that does not fit is drawn
// by the tree in its own background colour, then written over, shortened.
#pragma once
#include <windows.h>
#include <commctrl.h>

class CTreeLabelEllipsis {
public:
    CTreeLabelEllipsis() = default;
    CTreeLabelEllipsis(const CTreeLabelEllipsis&) = delete;
    CTreeLabelEllipsis& operator=(const CTreeLabelEllipsis&) = delete;
    ~CTreeLabelEllipsis();

    // The answer to the tree's NM_CUSTOMDRAW.
    LRESULT OnCustomDraw(HWND hTree, NMTVCUSTOMDRAW* pDraw);

private:
    // The tree's font, or its bold form for a bold item.
    HFONT FontOf(HWND hTree, HTREEITEM hItem);

    // The colour the tree would have written the label in.
    COLORREF m_textColour = 0;
    HFONT m_hBold = NULL;
    HFONT m_hBoldBase = NULL;
};
