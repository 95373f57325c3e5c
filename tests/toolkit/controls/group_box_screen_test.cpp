// Test runs alone: it reads group boxes and their siblings from the screen.
// Group boxes on the screen: siblings above keep their pixels through the
// box's repaint while a size gripper above is painted over, enabling and new
// texts show at once, and a picture of the five frame styles.
#include <gtest/gtest.h>

#include "ExtGroupBox.h"
#include "WindowTestSupport.h"

#include <vector>

using namespace controlstest;

namespace {

// The three colours differ from each other and from the parent's white, so one pixel tells who
// painted there last.
const COLORREF kScreenBack = RGB(250, 250, 240);
const COLORREF kScreenFrame = RGB(200, 0, 0);
const COLORREF kSibling = RGB(255, 0, 255);

// A window class painted in one colour, and the gripper's class name with
// the same look.
class SolidClasses {
public:
    SolidClasses()
    {
        m_hBrush = ::CreateSolidBrush(kSibling);
        // Both classes look and behave alike, so a box that treats their windows differently can
        // do so only by the class name.
        for (const wchar_t* pszName : {L"QlmSolidSibling", CExtGroupBox::kSizeGripperClass}) {
            WNDCLASSW wc = {};
            wc.lpfnWndProc = ::DefWindowProcW;
            wc.hInstance = ::GetModuleHandleW(NULL);
            // DefWindowProc erases with the class brush, which makes the window solid without any
            // paint handler.
            wc.hbrBackground = m_hBrush;
            wc.lpszClassName = pszName;
            if (::RegisterClassW(&wc) != 0)
                m_registered.push_back(pszName);
        }
    }
    ~SolidClasses()
    {
        for (const wchar_t* pszName : m_registered)
            ::UnregisterClassW(pszName, ::GetModuleHandleW(NULL));
        ::DeleteObject(m_hBrush);
    }

private:
    HBRUSH m_hBrush = NULL;
    std::vector<const wchar_t*> m_registered;
};

class GroupBoxScreen : public testing::Test {
protected:
    void SetUp() override
    {
        // Topmost keeps ordinary windows from covering the pixels that are read, and
        // WS_CLIPCHILDREN keeps the parent's white out of the boxes. The popup has no border or
        // caption, so its client area is the full 600 by 360 pixels.
        ASSERT_TRUE(m_parent.CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST,
                                      AfxRegisterWndClass(0, NULL, (HBRUSH)::GetStockObject(WHITE_BRUSH)),
                                      L"Group boxes", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CRect(40, 40, 640, 400),
                                      NULL, 0));
        m_hFont = ::CreateFontW(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0,
                                L"Tahoma");
    }
    void TearDown() override
    {
        // The objects come from new, so each needs its window destroyed and then the object
        // deleted, all before the parent takes its child windows down with it.
        for (CWnd* pWnd : m_windows) {
            pWnd->DestroyWindow();
            delete pWnd;
        }
        m_parent.DestroyWindow();
        ::DeleteObject(m_hFont);
    }
    CExtGroupBox* AddBox(LPCTSTR lpszText, const CRect& rc, int nFrameStyle, bool bOwnColours = true)
    {
        CExtGroupBox* pBox = new CExtGroupBox;
        // Entered before the window is created, so that TearDown deletes the object even if the
        // creation fails.
        m_windows.push_back(pBox);
        // Style and colours are set before Create, so the first painting already uses them.
        pBox->m_nFrameStyle = nFrameStyle;
        if (bOwnColours) {
            pBox->m_clrBackground = kScreenBack;
            pBox->m_clrFrameNormal = kScreenFrame;
        }
        EXPECT_TRUE(pBox->Create(lpszText, WS_CHILD | WS_VISIBLE | BS_GROUPBOX, rc, &m_parent, 100));
        pBox->SetFont(CFont::FromHandle(m_hFont), FALSE);
        // The stacking order is set explicitly, so that it follows the order of the calls:
        // whatever is added later lies above.
        pBox->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return pBox;
    }
    // A sibling above everything made so far.
    CWnd* AddSibling(LPCTSTR lpszClass, const CRect& rc)
    {
        // The rectangle is in the parent's coordinates. A sibling overlaps the box but is not its
        // child, so the parent's child clipping does nothing to keep the box off it.
        CWnd* pWnd = new CWnd;
        m_windows.push_back(pWnd);
        EXPECT_TRUE(pWnd->CreateEx(0, lpszClass, L"", WS_CHILD | WS_VISIBLE, rc, &m_parent, 200));
        pWnd->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return pWnd;
    }
    // Repaints the box alone, at once, with the system's sibling clipping
    // off so that only the box's own exclusion protects its siblings.
    static void RepaintWithoutSystemClipping(CExtGroupBox& box)
    {
        box.ModifyStyle(WS_CLIPSIBLINGS, 0);
        // Only the box is invalidated. A sibling that it paints over does not repaint itself, so
        // the damage stays on the screen for the test to read.
        box.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    }

    CWnd m_parent;
    HFONT m_hFont = NULL;
    std::vector<CWnd*> m_windows;
};

TEST_F(GroupBoxScreen, SiblingAboveKeepsItsPixelsAndTheGripperIsPaintedOver)
{
    SolidClasses classes;
    CExtGroupBox* pBox = AddBox(L"Box", CRect(10, 10, 210, 130), CExtGroupBox::frameFlat);
    AddSibling(L"QlmSolidSibling", CRect(40, 40, 80, 70));
    AddSibling(CExtGroupBox::kSizeGripperClass, CRect(150, 90, 166, 106));
    UpdateNow(m_parent.GetSafeHwnd());
    // Both points are the centres of their windows: (40 + 80) / 2 = 60 and (40 + 70) / 2 = 55 for
    // the sibling. They must show the sibling colour first, or the later checks would say nothing
    // about the repaint.
    EXPECT_EQ(kSibling, ScreenPixel(m_parent.GetSafeHwnd(), 60, 55));
    EXPECT_EQ(kSibling, ScreenPixel(m_parent.GetSafeHwnd(), 158, 98));

    RepaintWithoutSystemClipping(*pBox);
    EXPECT_EQ(kSibling, ScreenPixel(m_parent.GetSafeHwnd(), 60, 55));
    // The sibling starts at x = 40, so pixel 40 is still its own and pixel 39 belongs to the box.
    // The pair shows that the excluded area is neither too large nor too small.
    EXPECT_EQ(kSibling, ScreenPixel(m_parent.GetSafeHwnd(), 40, 40));
    EXPECT_EQ(kScreenBack, ScreenPixel(m_parent.GetSafeHwnd(), 39, 55));
    EXPECT_EQ(kScreenBack, ScreenPixel(m_parent.GetSafeHwnd(), 158, 98)); // the gripper is painted over
}

TEST_F(GroupBoxScreen, SiblingBelowIsPaintedOver)
{
    SolidClasses classes;
    // The order of the two calls is what matters: the box is added second and so lies above the
    // sibling.
    CWnd* pBelow = AddSibling(L"QlmSolidSibling", CRect(40, 40, 80, 70));
    CExtGroupBox* pBox = AddBox(L"Box", CRect(10, 10, 210, 130), CExtGroupBox::frameFlat);
    UpdateNow(m_parent.GetSafeHwnd());
    // Puts the sibling's colour back on the screen first. Without this step the final check could
    // be met by what the box painted during the earlier update.
    pBelow->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ERASENOW);
    RepaintWithoutSystemClipping(*pBox);
    EXPECT_EQ(kScreenBack, ScreenPixel(m_parent.GetSafeHwnd(), 60, 55));
}

TEST_F(GroupBoxScreen, EnablingAndNewTextsShowAtOnce)
{
    CExtGroupBox* pBox = AddBox(L"Caption", CRect(10, 10, 210, 130), CExtGroupBox::frameFlat);
    const COLORREF clrDisabled = RGB(0, 120, 0);
    pBox->m_clrFrameDisabled = clrDisabled;
    UpdateNow(m_parent.GetSafeHwnd());
    const HWND hWnd = pBox->GetSafeHwnd();
    // Column 0 lies on the left frame line. Row 6 is still background, because with a caption the
    // top edge runs half the text height down, which is lower than that.
    EXPECT_EQ(kScreenFrame, ScreenPixel(hWnd, 0, 60));
    EXPECT_EQ(kScreenBack, ScreenPixel(hWnd, 100, 6));

    // No messages are pumped between the change and the reading.
    pBox->EnableWindow(FALSE);
    EXPECT_EQ(clrDisabled, ScreenPixel(hWnd, 0, 60));
    pBox->EnableWindow(TRUE);
    EXPECT_EQ(kScreenFrame, ScreenPixel(hWnd, 0, 60));
    // Without a caption the top edge moves up to row 6, so the same pixel changes from background
    // to frame colour while row 5 above it stays background.
    pBox->SetWindowText(L"");
    EXPECT_EQ(kScreenFrame, ScreenPixel(hWnd, 100, 6));
    EXPECT_EQ(kScreenBack, ScreenPixel(hWnd, 100, 5));
}

TEST_F(GroupBoxScreen, PictureOfTheFiveFrameStyles)
{
    // The index of a caption is the number of the frame style that it names.
    const wchar_t* const captions[] = {L"Paint manager", L"Etched", L"Rounded", L"Flat", L"Header band"};
    for (int nStyle = 0; nStyle <= 4; nStyle++) {
        // Three columns and two rows: style 4 gives column 4 % 3 = 1 and row 4 / 3 = 1, so its box
        // starts at (205, 180).
        const int x = 10 + (nStyle % 3) * 195, y = 10 + (nStyle / 3) * 170;
        CExtGroupBox* pBox = AddBox(captions[nStyle], CRect(x, y, x + 185, y + 160), nStyle, false);
        CWnd* pChild = new CWnd;
        m_windows.push_back(pChild);
        // The check box is a sibling raised above the group box, not its child, so the picture
        // also shows whether the box leaves it alone.
        pChild->CreateEx(0, L"Button", L"Inside", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX,
                         CRect(x + 12, y + 40, x + 150, y + 60), &m_parent, 300);
        pChild->SetFont(CFont::FromHandle(m_hFont), FALSE);
        pChild->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (nStyle == 4)
            pBox->ModifyStyle(0, BS_CENTER);
    }
    // A disabled, right-aligned one in the last place.
    CExtGroupBox* pDisabled = AddBox(L"Disabled, right", CRect(400, 180, 585, 340), 0, false);
    pDisabled->ModifyStyle(0, BS_RIGHT);
    pDisabled->EnableWindow(FALSE);
    UpdateNow(m_parent.GetSafeHwnd());
    PumpFor(50);
    // Only the writing of the picture is checked. How the styles look is left to whoever opens it.
    EXPECT_TRUE(WriteWindowPicture(L"group-box.png", m_parent.GetSafeHwnd()));
}

} // namespace
