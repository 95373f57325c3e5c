#include "MyListCtrl2.h"

BEGIN_MESSAGE_MAP(CMyListCtrl2, CListCtrl)
ON_WM_MEASUREITEM_REFLECT()
ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

void CMyListCtrl2::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) { lpMeasureItemStruct->itemHeight = 20; }

void CMyListCtrl2::DrawItem(LPDRAWITEMSTRUCT) {}
