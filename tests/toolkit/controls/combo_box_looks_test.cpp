// Test runs alone: it moves the real pointer over combo boxes and reads their pixels from the screen.
// The combo box's looks against the paint manager: the real pointer over a
// combo box gives the paint manager's hovered drop-down button on the screen
// and leaving gives the normal one back; a simple combo box (CBS_SIMPLE) has
// no button, and its edit gets the paint manager's control frame, focused
// while the edit has the focus.
#include "ComboBoxTestSupport.h"
#include "ControlsTestSkin.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerControlRecords.h"
#include "ExtPaintManagerHolder.h"

using namespace combotest;

namespace {

class ComboLooks : public ComboFixture {
protected:
    static void SetUpTestSuite()
    {
        g_PaintManagerHolder.InstallPaintManager(new CControlsTestSkin);
        ComboFixture::SetUpTestSuite();
    }
    static void TearDownTestSuite()
    {
        ComboFixture::TearDownTestSuite();
        g_PaintManagerHolder.InstallPaintManager(NULL);
    }
    void SetUp() override
    {
        ComboFixture::SetUp();
        MoveTo(CPoint(700, 700));
        PumpFor(50);
    }

    // The drop-down button strip of a combo box's client area.
    static CRect ButtonStrip(CExtComboBox* p)
    {
        CRect rc;
        p->GetClientRect(&rc);
        rc.left = rc.right - (::GetSystemMetrics(SM_CXHTHUMB) + 2);
        return rc;
    }
    // What the paint manager draws for the combo box in a state, over the
    // background the combo box puts under its button.
    static std::unique_ptr<mfctest::Canvas> ExpectedButton(CExtComboBox* p, bool bHover)
    {
        CRect rcClient;
        p->GetClientRect(&rcClient);
        std::unique_ptr<mfctest::Canvas> canvas(new mfctest::Canvas(rcClient.Width(), rcClient.Height()));
        CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
        const CRect rcStrip = ButtonStrip(p);
        canvas->DC().FillSolidRect(&rcStrip, pPM->GetColor(COLOR_WINDOW, p));
        CExtPaintManager::ComboBoxButtonPaintData data(p, rcClient, bHover, false, true, false);
        pPM->PaintComboBoxButton(canvas->DC(), data);
        return canvas;
    }
    // Pixels of the strip that differ between the screen and a canvas.
    static int Differences(HWND hWnd, mfctest::Canvas& expected, const CRect& rc)
    {
        WindowPixels screen(hWnd);
        int n = 0;
        for (int y = rc.top; y < rc.bottom; y++)
            for (int x = rc.left; x < rc.right; x++)
                n += screen.Pixel(x, y) != expected.Pixel(x, y) ? 1 : 0;
        return n;
    }
    static int Differences(mfctest::Canvas& a, mfctest::Canvas& b, const CRect& rc)
    {
        int n = 0;
        for (int y = rc.top; y < rc.bottom; y++)
            for (int x = rc.left; x < rc.right; x++)
                n += a.Pixel(x, y) != b.Pixel(x, y) ? 1 : 0;
        return n;
    }
};

} // namespace

TEST_F(ComboLooks, PointerOverTheComboBoxShowsThePaintManagersHoveredButton)
{
    CExtComboBox* p = AddCombo<CExtComboBox>({L"one", L"two"}, CBS_DROPDOWNLIST, CRect(20, 20, 220, 200));
    p->SetCurSel(0);
    UpdateNow(p->m_hWnd);
    const CRect rcStrip = ButtonStrip(p);
    auto normal = ExpectedButton(p, false);
    auto hovered = ExpectedButton(p, true);
    // The skin draws the two states differently, so the check means something.
    ASSERT_GT(Differences(*normal, *hovered, rcStrip), 10);

    EXPECT_EQ(0, Differences(p->m_hWnd, *normal, rcStrip));

    CRect rcClient;
    p->GetClientRect(&rcClient);
    MoveTo(ScreenPoint(p->m_hWnd, rcClient.Width() / 2, rcClient.Height() / 2));
    PumpUntil([&] { return (p->m_nFlags & CExtComboBox::flagHotShown) != 0; }, 1000);
    PumpFor(50);
    EXPECT_NE(0, p->m_nFlags & CExtComboBox::flagHotShown);
    EXPECT_EQ(0, Differences(p->m_hWnd, *hovered, rcStrip));

    MoveTo(CPoint(700, 700));
    PumpUntil([&] { return (p->m_nFlags & CExtComboBox::flagHotShown) == 0; }, 1000);
    PumpFor(50);
    EXPECT_EQ(0, Differences(p->m_hWnd, *normal, rcStrip));
}

TEST_F(ComboLooks, SimpleComboBoxFramesItsEditAndHasNoButton)
{
    CExtComboBox* p = AddCombo<CExtComboBox>({L"one", L"two", L"three"}, CBS_SIMPLE, CRect(20, 20, 220, 160));
    ASSERT_NE(nullptr, p->GetEditHook());
    ASSERT_TRUE(p->m_hWndPopupListBox != NULL);
    UpdateNow(p->m_hWnd);
    CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();

    // The expected frame: the edit's client rectangle grown by 3, drawn by
    // the paint manager's control frame in the edit's focus state.
    CRect rcEdit;
    p->GetEditHook()->GetClientRect(&rcEdit);
    p->GetEditHook()->ClientToScreen(&rcEdit);
    p->ScreenToClient(&rcEdit);
    rcEdit.InflateRect(3, 3);
    CRect rcClient;
    p->GetClientRect(&rcClient);
    // The frame drawn on two differently filled canvases: pixels equal in
    // both are the ones the paint manager drew.
    auto frame = [&](bool bFocused, COLORREF clrFill) {
        std::unique_ptr<mfctest::Canvas> canvas(
            new mfctest::Canvas(rcClient.Width(), rcClient.Height(), clrFill));
        CExtPaintManager::ControlFramePaintData data(p->GetEditHook(), rcEdit, true, false, true, bFocused, false);
        pPM->PaintControlFrame(canvas->DC(), data);
        return canvas;
    };
    // The list below the edit covers part of the frame's bottom band.
    CRect rcList;
    ::GetWindowRect(p->m_hWndPopupListBox, &rcList);
    p->ScreenToClient(&rcList);
    // The edit shows itself inside the frame.
    CRect rcEditWindow;
    p->GetEditHook()->GetWindowRect(&rcEditWindow);
    p->ScreenToClient(&rcEditWindow);
    auto ringDifferences = [&](bool bFocused, int* pDrawn) {
        auto first = frame(bFocused, RGB(1, 2, 3));
        auto second = frame(bFocused, RGB(250, 251, 252));
        WindowPixels screen(p->m_hWnd);
        int n = 0;
        *pDrawn = 0;
        for (int y = rcEdit.top; y < rcEdit.bottom; y++)
            for (int x = rcEdit.left; x < rcEdit.right; x++) {
                if (rcList.PtInRect(CPoint(x, y)) || rcEditWindow.PtInRect(CPoint(x, y)) ||
                    first->Pixel(x, y) != second->Pixel(x, y))
                    continue;
                ++*pDrawn;
                n += screen.Pixel(x, y) != first->Pixel(x, y) ? 1 : 0;
            }
        return n;
    };
    int nDrawn = 0;
    EXPECT_EQ(0, ringDifferences(false, &nDrawn));
    EXPECT_GT(nDrawn, rcEdit.Width());

    // Focus entering the edit repaints the frame in its focused look, and
    // leaving it gives the normal look back.
    p->GetEditHook()->SetFocus();
    PumpFor(50);
    UpdateNow(p->m_hWnd);
    ASSERT_EQ(p->GetEditHook()->m_hWnd, ::GetFocus());
    EXPECT_EQ(0, ringDifferences(true, &nDrawn));
    EXPECT_GT(nDrawn, rcEdit.Width());
    m_parent.SetFocus();
    PumpFor(50);
    UpdateNow(p->m_hWnd);
    EXPECT_EQ(0, ringDifferences(false, &nDrawn));
    EXPECT_GT(nDrawn, rcEdit.Width());

    // The list stays shown below the edit, a child of the combo box.
    EXPECT_TRUE(::IsWindowVisible(p->m_hWndPopupListBox));
    EXPECT_EQ(::GetParent(p->m_hWndPopupListBox), p->m_hWnd);
}
