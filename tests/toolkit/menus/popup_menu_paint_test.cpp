// A popup menu paints its items as the paint manager paints them.
#include <gtest/gtest.h>

#include "AfxWndClass.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtPaintManagerRecords.h"
#include "ExtPopupMenuWnd.h"

namespace {

// Owns a memory DC and its bitmap and frees both in the destructor, so pass it by reference: a
// copy would free the same handles twice.
struct Canvas {
    HDC hDC = NULL;
    HBITMAP hBmp = NULL;
    HGDIOBJ hOld = NULL;
    Canvas(int w, int h)
    {
        HDC hScreen = ::GetDC(NULL);
        hDC = ::CreateCompatibleDC(hScreen);
        // The bitmap is made to match the screen DC. A new memory DC holds a monochrome bitmap,
        // and one matched to that would lose the colours.
        hBmp = ::CreateCompatibleBitmap(hScreen, w, h);
        ::ReleaseDC(NULL, hScreen);
        hOld = ::SelectObject(hDC, hBmp);
        RECT rc = {0, 0, w, h};
        ::FillRect(hDC, &rc, (HBRUSH)::GetStockObject(BLACK_BRUSH));
    }
    ~Canvas()
    {
        ::SelectObject(hDC, hOld);
        ::DeleteObject(hBmp);
        ::DeleteDC(hDC);
    }
};

// Prints the menu once, then lets the paint manager paint each command item again over a copy of
// that print. Both pictures thus have the same pixels beneath the item, and a difference points to
// the item's own painting.
TEST(MenuPaint, ItemsEqualThePaintManagersMenuItems)
{
    CExtPopupMenuWnd popup;
    ASSERT_TRUE(popup.CreateRootMenu(NULL));
    popup.InsertItemEx(1, -1, L"&Open", L"Ctrl+O");
    popup.InsertItem(0);
    popup.InsertItemEx(2, -1, L"Disabled");
    // The separator has index 1, so index 2 and command id 2 both mean the Disabled item.
    popup.SetItemEnabled(2, false);
    popup.InsertItemEx(3, -1, L"Checked", NULL, NULL, true, 1);
    const CSize size = popup.CalcMenuSize();
    ASSERT_TRUE(popup.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, size.cx, size.cy,
                               NULL, 0));
    popup.RecalcLayout();
    Canvas menu(size.cx, size.cy);
    ::SendMessageW(popup.m_hWnd, WM_PRINT, (WPARAM)menu.hDC, PRF_CLIENT);
    CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    for (int i : {0, 2, 3}) {
        SCOPED_TRACE(i);
        const CExtPopupMenuWnd::MENUITEMDATA& item = popup.GetItemData(i);
        const CRect rcItem = popup.GetItemRect(i, true);
        const CRect rcRow = popup.GetItemRect(i, false);
        Canvas expected(size.cx, size.cy);
        ::BitBlt(expected.hDC, 0, 0, size.cx, size.cy, menu.hDC, 0, 0, SRCCOPY);
        CDC dc;
        dc.Attach(expected.hDC);
        ::SelectObject(expected.hDC, pPM->m_FontNormal.GetSafeHandle());
        CExtPaintManager::PAINTMENUITEMDATA data(&popup, rcItem, rcRow, item.m_nIconAreaWidth, item.m_sItemText,
                                                 item.m_sAccelText, NULL, false, false, i == 3, false, false,
                                                 i != 2, false, false, false, (int)item.m_nCmdID);
        pPM->PaintMenuItem(dc, data);
        // The canvas deletes this DC itself; without the detach, the CDC destructor would delete
        // it first.
        dc.Detach();
        int nDiffer = 0;
        for (int y = rcRow.top; y < rcRow.bottom; ++y)
            for (int x = rcRow.left; x < rcRow.right; ++x)
                nDiffer += ::GetPixel(menu.hDC, x, y) != ::GetPixel(expected.hDC, x, y);
        EXPECT_EQ(nDiffer, 0);
    }
    // The background inside the frame is the control background.
    const CRect rcRow = popup.GetItemRect(0, false);
    // The canvas starts out black, so another colour here shows that the menu painted this spot.
    EXPECT_NE(::GetPixel(menu.hDC, rcRow.right - 2, rcRow.top + 2), RGB(0, 0, 0));
    popup.DestroyWindow();
}

} // namespace
