// Test runs alone: it moves the pointer with SendInput and reads links from the screen.
// Hyperlinks on the screen: the real pointer turns a link red and shows the
// hand cursor, and a picture of the link's looks.
#include <gtest/gtest.h>

#include "ExtHyperLinkButton.h"
#include "WindowTestSupport.h"

#include <vector>

using namespace controlstest;

namespace {

// Each link from AddLink belongs to m_windows and lives until TearDown, so the tests may keep its
// raw pointer.
class HyperLinkScreen : public testing::Test {
protected:
    void SetUp() override
    {
        // Topmost, so that ordinary windows do not cover the links while their pixels are read
        // back from the screen.
        ASSERT_TRUE(m_parent.CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST,
                                      AfxRegisterWndClass(0, NULL, (HBRUSH)::GetStockObject(WHITE_BRUSH)),
                                      L"Links", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CRect(40, 40, 440, 240), NULL,
                                      0));
        // Without antialiasing the glyphs keep the pure text colour; smoothed edges would blend it
        // with the white ground and spoil the colour counts.
        m_hFont = ::CreateFontW(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0,
                                L"Tahoma");
        // The parent covers 40 to 440 by 40 to 240, so a pointer at (600, 600) hovers no link when
        // a test begins.
        MoveTo(CPoint(600, 600));
    }
    void TearDown() override
    {
        for (CWnd* pWnd : m_windows) {
            pWnd->DestroyWindow();
            delete pWnd;
        }
        m_parent.DestroyWindow();
        ::DeleteObject(m_hFont);
    }
    CExtHyperLinkButton* AddLink(LPCTSTR lpszText, const CRect& rc, DWORD dwStyle = BS_LEFT)
    {
        CExtHyperLinkButton* pLink = new CExtHyperLinkButton;
        // Stored before Create, so that TearDown deletes the link even when its creation fails.
        m_windows.push_back(pLink);
        EXPECT_TRUE(pLink->Create(lpszText, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | dwStyle, rc, &m_parent,
                                  100));
        pLink->SetFont(CFont::FromHandle(m_hFont), FALSE);
        return pLink;
    }
    static int CountOnScreen(HWND hWnd, COLORREF clr)
    {
        WindowPixels pixels(hWnd);
        return pixels.Canvas().Count(clr);
    }
    CWnd m_parent;
    HFONT m_hFont = NULL;
    std::vector<CWnd*> m_windows;
};

TEST_F(HyperLinkScreen, PointerOverALinkTurnsItRedAndShowsTheHand)
{
    CExtHyperLinkButton* pLink = AddLink(L"Hover me WWW", CRect(10, 10, 200, 34));
    UpdateNow(m_parent.GetSafeHwnd());
    const HWND hWnd = pLink->GetSafeHwnd();
    // The number of glyph pixels depends on the font, so a lower bound stands for "drawn in blue",
    // while no red at all means not hovered.
    EXPECT_GT(CountOnScreen(hWnd, RGB(0, 0, 255)), 20);
    EXPECT_EQ(0, CountOnScreen(hWnd, RGB(255, 0, 0)));

    MoveTo(ScreenPoint(hWnd, 20, 12));
    // The link has to receive the mouse messages before the repaint, or the old colour would still
    // be read.
    PumpFor(100);
    UpdateNow(m_parent.GetSafeHwnd());
    EXPECT_GT(CountOnScreen(hWnd, RGB(255, 0, 0)), 20);
    EXPECT_EQ(0, CountOnScreen(hWnd, RGB(0, 0, 255)));
    EXPECT_EQ(pLink->m_hCursor, ::GetCursor());

    MoveTo(CPoint(600, 600));
    PumpFor(100);
    UpdateNow(m_parent.GetSafeHwnd());
    EXPECT_GT(CountOnScreen(hWnd, RGB(0, 0, 255)), 20);
}

TEST_F(HyperLinkScreen, PictureOfTheLooks)
{
    AddLink(L"Normal link", CRect(10, 10, 190, 34));
    CExtHyperLinkButton* pVisited = AddLink(L"Visited link", CRect(10, 40, 190, 64));
    // The bit is set directly, so the picture needs no opener to run.
    pVisited->m_nLinkFlags |= CExtHyperLinkButton::linkVisited;
    CExtHyperLinkButton* pUnderlined = AddLink(L"Underlined while hovered", CRect(10, 70, 190, 94));
    pUnderlined->m_bUnderlineHover = true;
    CExtHyperLinkButton* pDisabled = AddLink(L"Disabled link", CRect(10, 100, 190, 124));
    pDisabled->EnableWindow(FALSE);
    AddLink(L"A multi-line link whose text wraps inside the button", CRect(200, 10, 330, 64), BS_LEFT | BS_MULTILINE);
    AddLink(L"Right", CRect(200, 70, 390, 94), BS_RIGHT);
    UpdateNow(m_parent.GetSafeHwnd());
    // There is one pointer, so only one link can appear hovered: the one whose underline depends
    // on it.
    MoveTo(ScreenPoint(pUnderlined->GetSafeHwnd(), 20, 12));
    PumpFor(100);
    UpdateNow(m_parent.GetSafeHwnd());
    // Only the writing of the picture is checked; its looks are left to the viewer.
    EXPECT_TRUE(WriteWindowPicture(L"hyperlink.png", m_parent.GetSafeHwnd()));
    MoveTo(CPoint(600, 600));
}

} // namespace
