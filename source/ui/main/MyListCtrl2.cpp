#include "MyListCtrl2.h"

BEGIN_MESSAGE_MAP(CMyListCtrl2, CListCtrl)
ON_WM_MEASUREITEM_REFLECT()
ON_WM_DRAWITEM_REFLECT()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void CMyListCtrl2::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) { lpMeasureItemStruct->itemHeight = 20; }

void CMyListCtrl2::DrawItem(LPDRAWITEMSTRUCT) {}

void CMyListCtrl2::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (::GetCapture() != m_hWnd || !m_onPress) {
        CListCtrl::OnLButtonDown(nFlags, point);
        return;
    }
    // The system's own handling would take the focus (closing the popup
    // before the row is chosen) and wait for a drag.
    RECT client;
    GetClientRect(&client);
    const int row = ::PtInRect(&client, point) ? HitTest(point) : -1;
    m_onPress(row);
}
