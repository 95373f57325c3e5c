// Test runs alone: it reads labels from the screen and moves the pointer with SendInput.
// Labels on the screen: types that Windows paints look as the system control
// does, disabling repaints at once, the real pointer shows the shared tip,
// and a picture of the text styles and the five image modes.
#include <gtest/gtest.h>

#include "ExtLabel.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuTipWnd.h"
#include "ExtPopupMenuWnd.h"
#include "WindowTestSupport.h"

#include <memory>
#include <vector>

using namespace controlstest;

namespace {

// Fixture for labels on the real screen. SetUp makes one visible, topmost parent and a font,
// AddLabel and AddStatic hang new controls on that parent and note them in m_windows, and TearDown
// destroys and deletes what was noted. A test therefore adds controls freely and frees none
// itself.
class LabelScreen : public testing::Test {
protected:
    void SetUp() override
    {
        // Being topmost keeps other windows from covering the pixels that are read back.
        // WS_CLIPCHILDREN stops the white background from being painted over the labels. With no
        // border the client area is the full 600 x 360.
        ASSERT_TRUE(m_parent.CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, AfxRegisterWndClass(0, NULL,
                                      (HBRUSH)::GetStockObject(WHITE_BRUSH)),
                                      L"Labels", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CRect(40, 40, 640, 400),
                                      NULL, 0));
        // Without antialiasing the glyph pixels have exactly the text colour, so counting one
        // colour finds the text.
        m_hFont = ::CreateFontW(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0,
                                L"Tahoma");
    }
    void TearDown() override
    {
        // The children go before their parent, and the font goes last because the labels still
        // refer to it until then.
        for (CWnd* pWnd : m_windows) {
            pWnd->DestroyWindow();
            delete pWnd;
        }
        m_parent.DestroyWindow();
        ::DeleteObject(m_hFont);
    }
    CExtLabel* AddLabel(LPCTSTR lpszText, DWORD dwStyle, const CRect& rc)
    {
        CExtLabel* pLabel = new CExtLabel;
        // Noted before Create, so the object is deleted in TearDown even when creating its window
        // fails.
        m_windows.push_back(pLabel);
        EXPECT_TRUE(pLabel->Create(lpszText, WS_CHILD | WS_VISIBLE | dwStyle, rc, &m_parent, 100));
        pLabel->SetFont(CFont::FromHandle(m_hFont), FALSE);
        return pLabel;
    }
    // Sets no font, which is enough for a control that shows no text.
    CStatic* AddStatic(LPCTSTR lpszText, DWORD dwStyle, const CRect& rc)
    {
        CStatic* pStatic = new CStatic;
        m_windows.push_back(pStatic);
        EXPECT_TRUE(pStatic->Create(lpszText, WS_CHILD | WS_VISIBLE | dwStyle, rc, &m_parent, 101));
        return pStatic;
    }
    CWnd m_parent;
    HFONT m_hFont = NULL;
    std::vector<CWnd*> m_windows;
};

TEST_F(LabelScreen, TypesThatWindowsPaintsLookAsTheSystemControl)
{
    // For each type a label and a plain static of the same 100 x 20 size stand one above the other
    // and are compared pixel by pixel.
    for (DWORD dwStyle : {(DWORD)SS_ETCHEDHORZ, (DWORD)SS_BLACKFRAME, (DWORD)SS_GRAYRECT}) {
        CExtLabel* pLabel = AddLabel(L"", dwStyle, CRect(10, 10, 110, 30));
        CStatic* pStatic = AddStatic(L"", dwStyle, CRect(10, 50, 110, 70));
        UpdateNow(m_parent.GetSafeHwnd());
        WindowPixels label(pLabel->GetSafeHwnd()), system(pStatic->GetSafeHwnd());
        CRect rcLabel, rcSystem;
        pLabel->GetClientRect(&rcLabel);
        pStatic->GetClientRect(&rcSystem);
        // The loops below use the label's size for both pictures, so unequal sizes must end the
        // test here.
        ASSERT_EQ(rcSystem, rcLabel) << dwStyle;
        int nDifferent = 0;
        for (int y = 0; y < rcLabel.Height(); y++)
            for (int x = 0; x < rcLabel.Width(); x++)
                nDifferent += label.Pixel(x, y) != system.Pixel(x, y);
        EXPECT_EQ(0, nDifferent) << dwStyle;
        // The next type uses the same two rectangles, and these windows live on until TearDown, so
        // they must be out of the way.
        pLabel->ShowWindow(SW_HIDE);
        pStatic->ShowWindow(SW_HIDE);
    }
}

TEST_F(LabelScreen, DisablingRepaintsAtOnce)
{
    CExtLabel* pLabel = AddLabel(L"Label WWWW", SS_LEFT, CRect(10, 10, 210, 40));
    UpdateNow(m_parent.GetSafeHwnd());
    CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    const COLORREF clrNormal = pPM->GetColor(18, pLabel), clrDisabled = pPM->GetColor(1017, pLabel);
    // Each call takes a new reading of the label's pixels, so it shows the state at that moment.
    auto count = [&](COLORREF clr) {
        WindowPixels pixels(pLabel->GetSafeHwnd());
        return pixels.Canvas().Count(clr);
    };
    EXPECT_GT(count(clrNormal), 30);
    // No message is pumped between the change and the reading.
    pLabel->EnableWindow(FALSE);
    EXPECT_GT(count(clrDisabled), 30);
    // Old text left beneath the new would still show the normal colour, so this has to drop to
    // zero.
    EXPECT_EQ(0, count(clrNormal));
    pLabel->EnableWindow(TRUE);
    EXPECT_GT(count(clrNormal), 30);
}

TEST_F(LabelScreen, PointerOverALabelShowsItsTip)
{
    CExtLabel* pLabel = AddLabel(L"Pointed at", SS_LEFT, CRect(10, 10, 210, 40));
    pLabel->SetTipText(L"A tip");
    UpdateNow(m_parent.GetSafeHwnd());
    CExtPopupMenuTipWnd* pTip = CExtPopupMenuWnd::GetSite().GetTipWnd();
    // The tip window is shared and could still be up from earlier use.
    pTip->Hide();
    // Starts outside the label, which ends at x = 210 and y = 40, so that the next move really
    // enters it.
    MoveTo(ScreenPoint(m_parent.GetSafeHwnd(), 300, 300));
    MoveTo(ScreenPoint(pLabel->GetSafeHwnd(), 20, 10));
    MoveTo(ScreenPoint(pLabel->GetSafeHwnd(), 22, 11));
    EXPECT_TRUE(PumpUntil([&] { return pTip->IsTipVisible(); }, 1000));
    EXPECT_EQ(CString(L"A tip"), pTip->GetText());
    EXPECT_EQ(pLabel->GetSafeHwnd(), pTip->GetOwnerHwnd());
    pTip->Hide();
}

// ---- picture ----

void MakePictureImage(CExtBitmap& bitmap)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = 40;
    // A negative height puts the top row first, so pixel (x, y) is pBits[y * 40 + x].
    info.bmiHeader.biHeight = -20;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    DWORD* pBits = NULL;
    HBITMAP hBitmap = ::CreateDIBSection(NULL, &info, DIB_RGB_COLORS, (void**)&pBits, NULL, 0);
    // Pixels are 0xRRGGBB: red in columns 0-3, blue in 36-39, and a chequerboard of 4 x 4 cells
    // between. At y = 0, x = 4 gives 1 + 0, odd, so green; x = 8 gives 2, so yellow.
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 40; x++)
            pBits[y * 40 + x] = x < 4 ? 0xDC0000 : x >= 36 ? 0x0000DC : (x / 4 + y / 4) % 2 ? 0x00A000 : 0xF0DC00;
    bitmap.AssignFromBitmapHandle(hBitmap);
    ::DeleteObject(hBitmap);
}

TEST_F(LabelScreen, PictureOfTextStylesAndImageModes)
{
    struct Text {
        const wchar_t* text;
        DWORD dwStyle;
    } texts[] = {
        {L"Left, wrapped over several lines of text", SS_LEFT},
        {L"Centred", SS_CENTER},
        {L"Right", SS_RIGHT},
        {L"Simple &mnemonic", SS_SIMPLE},
        {L"Centred vertically", SS_LEFT | SS_CENTERIMAGE},
        {L"End ellipsis on a long, long line", SS_LEFT | SS_ENDELLIPSIS},
        {L"C:\\Folder\\Sub folder\\file name.txt", SS_LEFT | SS_PATHELLIPSIS},
        {L"Tabs:\tone\ttwo", SS_LEFTNOWORDWRAP},
    };
    int y = 8;
    for (const Text& t : texts) {
        CExtLabel* pLabel = AddLabel(t.text, t.dwStyle | WS_BORDER, CRect(8, y, 200, y + 36));
        (void)pLabel;
        // Eight rows in steps of 42 start at 8 and end at 338, inside the parent's height of 360.
        y += 42;
    }
    CExtLabel* pBold = AddLabel(L"Bold italic, coloured", SS_LEFT, CRect(210, 8, 400, 30));
    pBold->SetFontFlags(CExtLabel::fontBold | CExtLabel::fontItalic);
    pBold->SetTextColor(true, RGB(160, 0, 60));
    CExtLabel* pDisabled = AddLabel(L"Disabled", SS_LEFT, CRect(210, 36, 400, 58));
    pDisabled->EnableWindow(FALSE);
    CExtLabel* pBack = AddLabel(L"Own background, margins", SS_LEFT, CRect(210, 64, 400, 90));
    pBack->SetBkColor(RGB(255, 240, 200));
    pBack->SetTextMargins(CRect(12, 4, 0, 0));

    CExtBitmap image;
    MakePictureImage(image);
    // The order must follow the mode numbers, because the index is passed to SetImageMode.
    const wchar_t* modes[] = {L"natural", L"tile", L"stretch", L"fit", L"fill"};
    for (int nMode = 0; nMode < 5; nMode++) {
        const int x = 210 + nMode * 76;
        CExtLabel* pImage = AddLabel(modes[nMode], SS_CENTER | WS_BORDER, CRect(x, 120, x + 70, 220));
        pImage->SetBitmap(&image);
        pImage->SetImageMode(nMode);
        // A label with an image draws no text, so the mode's name needs a second label below it.
        AddLabel(modes[nMode], SS_CENTER, CRect(x, 224, x + 70, 244));
    }
    UpdateNow(m_parent.GetSafeHwnd());
    // Only the writing of the file is checked; how the picture looks is left to the eye.
    EXPECT_TRUE(WriteWindowPicture(L"label.png", m_parent.GetSafeHwnd()));
}

} // namespace
