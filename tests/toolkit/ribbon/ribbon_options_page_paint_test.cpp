// How an options page paints: white with the banner at its top left, the
// caption text in black inside its static (a long one too), and labels
// showing the page's own background under them.
#include <gtest/gtest.h>

#include "ExtRibbonOptionsPageCustomizeQATB.h"
#include "controls/WindowTestSupport.h"

namespace {

typedef CExtRibbonOptionsPageCustomizeQATB Page;

// A quick access page made as a child of a plain window (no dialog, no
// ribbon: only its painting is asked for). The page deletes itself with
// its window.
struct PageHost {
    CWnd parent;
    Page* pPage = NULL;
    bool Create()
    {
        if (!parent.CreateEx(0, L"STATIC", L"host", WS_POPUP, 0, 0, 700, 400, NULL, NULL))
            return false;
        pPage = new Page;
        if (!pPage->Create(Page::IDD, &parent)) {
            delete pPage;
            pPage = NULL;
            return false;
        }
        return true;
    }
    ~PageHost()
    {
        if (parent.GetSafeHwnd() != NULL)
            parent.DestroyWindow();
    }
    CRect ChildRect(UINT nID)
    {
        CRect rc;
        pPage->GetDlgItem(nID)->GetWindowRect(&rc);
        pPage->ScreenToClient(&rc);
        return rc;
    }
};

// The page painted into a memory bitmap of its client size.
struct Painted {
    HDC hDC = NULL;
    HBITMAP hBitmap = NULL;
    HGDIOBJ hOld = NULL;
    Painted(Page& page, const CRect& rcClient)
    {
        HDC hScreen = ::GetDC(NULL);
        hDC = ::CreateCompatibleDC(hScreen);
        hBitmap = ::CreateCompatibleBitmap(hScreen, rcClient.Width(), rcClient.Height());
        ::ReleaseDC(NULL, hScreen);
        hOld = ::SelectObject(hDC, hBitmap);
        page.PaintBackground(*CDC::FromHandle(hDC), rcClient);
    }
    ~Painted()
    {
        ::SelectObject(hDC, hOld);
        ::DeleteObject(hBitmap);
        ::DeleteDC(hDC);
    }
    COLORREF At(int x, int y) const { return ::GetPixel(hDC, x, y); }
};

TEST(RibbonOptionsPagePaint, WhiteWithTheBannerAndTheCaption)
{
    PageHost host;
    ASSERT_TRUE(host.Create());
    Page& page = *host.pPage;
    ASSERT_FALSE(page.m_bmpBanner.IsEmpty());
    EXPECT_EQ(CSize(664, 89), page.m_bmpBanner.GetSize());
    EXPECT_EQ(L"Customize", std::wstring((LPCWSTR)page.m_strTitle));
    EXPECT_NE(nullptr, page.m_fontCaption.GetSafeHandle());
    EXPECT_EQ(0u, page.GetStyle() & WS_THICKFRAME);
    EXPECT_NE(0u, page.GetStyle() & WS_BORDER);

    CRect rcClient;
    page.GetClientRect(&rcClient);
    ASSERT_GT(rcClient.Height(), 89);
    Painted painted(page, rcClient);
    // Below the banner: white; in the banner: its own pixels.
    EXPECT_EQ(RGB(255, 255, 255), painted.At(rcClient.Width() / 2, rcClient.Height() - 2));
    const CRect rcCaption = host.ChildRect(CExtRibbonOptionsPage::kCaptionId);
    const int xBanner = rcClient.Width() - 3, yBanner = rcCaption.bottom + 3;
    ASSERT_LT(yBanner, 89);
    EXPECT_EQ(page.m_bmpBanner.GetPixelColor(xBanner, yBanner), painted.At(xBanner, yBanner));
    // The caption text is drawn in black inside its static.
    int nBlack = 0;
    for (int y = rcCaption.top; y < rcCaption.bottom; ++y)
        for (int x = rcCaption.left; x < rcCaption.right; ++x)
            nBlack += painted.At(x, y) == RGB(0, 0, 0) ? 1 : 0;
    EXPECT_GT(nBlack, 20);
}

TEST(RibbonOptionsPagePaint, ALongCaptionStaysInsideItsStatic)
{
    PageHost host;
    ASSERT_TRUE(host.Create());
    Page& page = *host.pPage;
    CRect rcClient;
    page.GetClientRect(&rcClient);
    // The caption static ends before the page does: the strip right of it
    // must keep the banner.
    CWnd* pCaption = page.GetDlgItem(CExtRibbonOptionsPage::kCaptionId);
    CRect rcCaption = host.ChildRect(CExtRibbonOptionsPage::kCaptionId);
    pCaption->SetWindowPos(NULL, rcCaption.left, rcCaption.top, rcCaption.Width() / 2, rcCaption.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE);
    rcCaption = host.ChildRect(CExtRibbonOptionsPage::kCaptionId);
    page.m_strCaptionText = CString(L"Customize the Quick Access Toolbar ") + CString(L'W', 80);
    Painted painted(page, rcClient);
    int nBlackOutside = 0, nBlackInside = 0;
    for (int y = rcCaption.top; y < rcCaption.bottom; ++y) {
        for (int x = rcCaption.left; x < rcClient.right; ++x) {
            if (painted.At(x, y) != RGB(0, 0, 0))
                continue;
            (x < rcCaption.right ? nBlackInside : nBlackOutside)++;
        }
    }
    EXPECT_GT(nBlackInside, 20);
    EXPECT_EQ(0, nBlackOutside);
}

TEST(RibbonOptionsPagePaint, ALabelShowsThePageUnderIt)
{
    PageHost host;
    ASSERT_TRUE(host.Create());
    Page& page = *host.pPage;
    CRect rcClient;
    page.GetClientRect(&rcClient);
    Painted painted(page, rcClient);
    // The label over the banner: where it has no text (its right end) it
    // shows the banner exactly.
    const CRect rcLabel = host.ChildRect(Page::idChooseLabel);
    ASSERT_LT(rcLabel.top, 89);
    CDC dcLabel;
    HDC hScreen = ::GetDC(NULL);
    dcLabel.Attach(::CreateCompatibleDC(hScreen));
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, rcLabel.Width(), rcLabel.Height());
    ::ReleaseDC(NULL, hScreen);
    HGDIOBJ hOld = ::SelectObject(dcLabel.m_hDC, hBitmap);
    page.m_wndChooseLabel.PaintBackground(dcLabel, CRect(0, 0, rcLabel.Width(), rcLabel.Height()));
    for (const CPoint& pt : {CPoint(rcLabel.Width() - 1, 0), CPoint(rcLabel.Width() - 2, rcLabel.Height() - 1),
                             CPoint(0, 0)})
        EXPECT_EQ(painted.At(rcLabel.left + pt.x, rcLabel.top + pt.y), ::GetPixel(dcLabel.m_hDC, pt.x, pt.y))
            << pt.x << "," << pt.y;
    ::SelectObject(dcLabel.m_hDC, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(dcLabel.Detach());
}

} // namespace
