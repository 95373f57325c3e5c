// Test runs alone: arrow keys move the focus between radio buttons.
// Check boxes and radio buttons: the glyph state index the paint manager is
// given, clicks of every check type, the radio group's tab stops and arrow
// keys, push-like painting, and controls coming and going without leaking.
#include <gtest/gtest.h>

#include "ControlsTestSkin.h"
#include "ExtCheckBox.h"
#include "ExtPaintManagerRecords.h"
#include "GdiObjectCount.h"
#include "UserObjectCount.h"
#include "WindowTestSupport.h"

#include <vector>

using namespace controlstest;

namespace {

// The test skin, recording the state index of every box and circle painted.
class CRecordingCheckSkin : public CControlsTestSkin {
public:
    // Boxes and circles share this list in paint order, so a value alone does not tell which
    // painter was called.
    std::vector<int> m_states;
    // Not reset by PrintedState, so it counts every radio paint since the skin was created for the
    // test.
    int m_nRadioPaints = 0;
    void PaintCheckBox(CDC& dc, CheckRadioPaintData& data) override
    {
        // Taken before the base class gets the record, which it receives by non-const reference
        // and could change.
        m_states.push_back(data.m_nState);
        CControlsTestSkin::PaintCheckBox(dc, data);
    }
    void PaintRadioButton(CDC& dc, CheckRadioPaintData& data) override
    {
        m_states.push_back(data.m_nState);
        ++m_nRadioPaints;
        CControlsTestSkin::PaintRadioButton(dc, data);
    }
};

// Collects the control ID of each WM_COMMAND the controls send, so tests can count notifications
// and see their order.
class CCommandParent : public CWnd {
public:
    std::vector<UINT> m_ids;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND) {
            // The notification code in the high word is ignored, so a command with any code counts
            // as one entry. Returning 0 here keeps the message out of MFC's command routing.
            m_ids.push_back(LOWORD(wParam));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class CheckRadio : public testing::Test {
protected:
    void SetUp() override
    {
        // The fixture never deletes the skin. Installing NULL in TearDown ends its use, so m_pSkin
        // must not be touched after that.
        m_pSkin = new CRecordingCheckSkin;
        g_PaintManagerHolder.InstallPaintManager(m_pSkin);
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), L"Parent", WS_POPUP | WS_CLIPCHILDREN,
                                      CRect(0, 0, 300, 300), NULL, 0));
        m_parent.ShowWindow(SW_SHOW);
        PumpPending();
    }
    void TearDown() override
    {
        // Controls go before their parent, whose destruction would take the child windows with it.
        // The handle check lets a test destroy a control itself and still have the object deleted
        // here.
        for (CExtButton* p : m_controls) {
            if (p->GetSafeHwnd() != NULL)
                p->DestroyWindow();
            delete p;
        }
        m_parent.DestroyWindow();
        g_PaintManagerHolder.InstallPaintManager(NULL);
        PumpPending();
    }
    // Creates a control below the earlier ones and keeps it for TearDown to delete, even if Create
    // fails. EXPECT is used because gtest's ASSERT macros cannot return from a function with a
    // result. The third control, for instance, gets y = 10 + 30 * 2 = 70 and ends at 94.
    template <class T>
    T* Add(DWORD dwType, UINT nId, DWORD dwExtra = 0)
    {
        T* p = new T;
        const int y = 10 + 30 * (int)m_controls.size();
        EXPECT_TRUE(p->Create(L"Option", WS_CHILD | WS_VISIBLE | dwType | dwExtra, CRect(10, y, 150, y + 24),
                              &m_parent, nId));
        m_controls.push_back(p);
        return p;
    }
    // Prints the client area and returns the last state index the skin was given. Clearing first
    // makes -1 mean that this print drew no box or circle.
    int PrintedState(CExtButton* p)
    {
        m_pSkin->m_states.clear();
        PrintClientCanvas(p->GetSafeHwnd());
        return m_pSkin->m_states.empty() ? -1 : m_pSkin->m_states.back();
    }

    CRecordingCheckSkin* m_pSkin = NULL;
    CCommandParent m_parent;
    std::vector<CExtButton*> m_controls;
};

struct StateCase {
    // Becomes the suffix of the gtest name, so it must be unique and made of characters gtest
    // accepts there.
    const char* name;
    int nCheck;
    BYTE nFlags;
    bool bDisabled;
    bool bRadio;
    // The index is the check value plus 3 times the look: 0 normal, 1 pressed, 2 hot, 3 disabled.
    // Checked and disabled gives 1 + 3 * 3 = 10. A check value the control type does not know
    // gives 0 whatever the look.
    int nExpected;
};

class CheckRadioStateIndex : public CheckRadio, public testing::WithParamInterface<StateCase> {};

TEST_P(CheckRadioStateIndex, ThePaintManagerGetsTheStateIndexOfTheTable)
{
    const StateCase& c = GetParam();
    // The casts give both branches the common base type the conditional operator needs.
    CExtButton* p = c.bRadio ? (CExtButton*)Add<CExtRadioButton>(BS_AUTORADIOBUTTON, 10)
                             : (CExtButton*)Add<CExtCheckBox>(BS_AUTO3STATE, 10);
    // Written straight to the field so that values such as 3, or 2 for a radio button, reach the
    // painting code.
    p->m_nCheck = c.nCheck;
    if (c.bDisabled)
        p->EnableWindow(FALSE);
    // Set after EnableWindow, so nothing that call does to the flags can alter the case.
    p->m_nStateFlags |= c.nFlags;
    EXPECT_EQ(c.nExpected, PrintedState(p)) << c.name;
    // The index is the same for both kinds, so this is what proves that the right painter was
    // used.
    EXPECT_EQ(c.bRadio ? 1 : 0, m_pSkin->m_nRadioPaints > 0 ? 1 : 0);
}

// These must stay compile-time constants: combining two gives an int, and a braced StateCase
// narrows that to BYTE only for a constant that fits.
const BYTE kHover = CExtButton::stateHover;
const BYTE kCaptured = CExtButton::stateCaptured;
const BYTE kKey = CExtButton::stateKeyPress;

// Disabled wins over every flag. Hover with capture, or a key press, gives the pressed look, while
// hover or capture alone gives the hot one: captured and checked is 1 + 3 * 2 = 7.
INSTANTIATE_TEST_SUITE_P(
    Table, CheckRadioStateIndex,
    testing::Values(StateCase{"unchecked", 0, 0, false, false, 0}, StateCase{"checked", 1, 0, false, false, 1},
                    StateCase{"indeterminate", 2, 0, false, false, 2},
                    StateCase{"disabledChecked", 1, kHover | kCaptured, true, false, 10},
                    StateCase{"hoverCaptured", 1, kHover | kCaptured, false, false, 4},
                    StateCase{"hoverOnly", 0, kHover, false, false, 6},
                    StateCase{"keyPress", 2, kKey, false, false, 5},
                    StateCase{"capturedOutside", 1, kCaptured, false, false, 7},
                    StateCase{"checkAboveTwo", 3, kHover, false, false, 0},
                    StateCase{"radioChecked", 1, 0, false, true, 1},
                    StateCase{"radioHover", 0, kHover, false, true, 6},
                    StateCase{"radioTwoIsUnknown", 2, kHover, false, true, 0}),
    [](const testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

TEST_F(CheckRadio, ANonAutoCheckBoxKeepsItsStateButNotifies)
{
    CExtCheckBox* p = Add<CExtCheckBox>(BS_CHECKBOX, 11);
    p->OnClick(false, false);
    EXPECT_EQ(0, (int)p->SendMessage(BM_GETCHECK));
    ASSERT_EQ(1u, m_parent.m_ids.size());
    EXPECT_EQ(11u, m_parent.m_ids[0]);
}

TEST_F(CheckRadio, AnAutoThreeStateBoxCyclesAndAnAutoBoxToggles)
{
    CExtCheckBox* p3 = Add<CExtCheckBox>(BS_AUTO3STATE, 12);
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        p3->OnClick(false, false);
        seen.push_back((int)p3->SendMessage(BM_GETCHECK));
    }
    EXPECT_EQ((std::vector<int>{1, 2, 0}), seen);
    CExtCheckBox* p2 = Add<CExtCheckBox>(BS_AUTOCHECKBOX, 13);
    p2->OnClick(false, false);
    EXPECT_EQ(1, (int)p2->SendMessage(BM_GETCHECK));
    p2->OnClick(false, false);
    EXPECT_EQ(0, (int)p2->SendMessage(BM_GETCHECK));
    // Three clicks on the first box and two on the second, each notifying the shared parent once.
    EXPECT_EQ(5u, m_parent.m_ids.size());
}

TEST_F(CheckRadio, ACheckedAutoRadioStaysCheckedAndNotifiesAndAClickUnchecksItsGroup)
{
    // WS_GROUP on the first button only, so the second belongs to the same group.
    CExtRadioButton* pA = Add<CExtRadioButton>(BS_AUTORADIOBUTTON, 20, WS_GROUP);
    CExtRadioButton* pB = Add<CExtRadioButton>(BS_AUTORADIOBUTTON, 21);
    pA->SendMessage(BM_SETCHECK, 1);
    pA->OnClick(false, false);
    EXPECT_EQ(1, (int)pA->SendMessage(BM_GETCHECK));
    // Only the click counts here; BM_SETCHECK did not notify.
    EXPECT_EQ(1u, m_parent.m_ids.size());
    pB->OnClick(false, false);
    EXPECT_EQ(0, (int)pA->SendMessage(BM_GETCHECK));
    EXPECT_EQ(1, (int)pB->SendMessage(BM_GETCHECK));
    EXPECT_EQ((LRESULT)(DLGC_BUTTON | DLGC_RADIOBUTTON), pB->SendMessage(WM_GETDLGCODE));
}

TEST_F(CheckRadio, AfterSetCheckOneARadioIsTheOnlyTabStopAmongItsUncheckedSiblings)
{
    // All three start with WS_TABSTOP, so its absence below is the work of BM_SETCHECK.
    CExtRadioButton* pA = Add<CExtRadioButton>(BS_AUTORADIOBUTTON, 20, WS_GROUP | WS_TABSTOP);
    CExtRadioButton* pB = Add<CExtRadioButton>(BS_AUTORADIOBUTTON, 21, WS_TABSTOP);
    CExtRadioButton* pC = Add<CExtRadioButton>(BS_AUTORADIOBUTTON, 22, WS_TABSTOP);
    pB->SendMessage(BM_SETCHECK, 1);
    EXPECT_EQ(0u, pA->GetStyle() & WS_TABSTOP);
    EXPECT_NE(0u, pB->GetStyle() & WS_TABSTOP);
    EXPECT_EQ(0u, pC->GetStyle() & WS_TABSTOP);
    // Unchecking takes the tab stop away too and hands it to no sibling.
    pB->SendMessage(BM_SETCHECK, 0);
    EXPECT_EQ(0u, pB->GetStyle() & WS_TABSTOP);
}

TEST_F(CheckRadio, ArrowKeysMoveCheckAndFocusToTheNextEnabledVisibleRadio)
{
    CExtRadioButton* pA = Add<CExtRadioButton>(BS_AUTORADIOBUTTON, 20, WS_GROUP | WS_TABSTOP);
    CExtRadioButton* pB = Add<CExtRadioButton>(BS_AUTORADIOBUTTON, 21);
    CExtRadioButton* pC = Add<CExtRadioButton>(BS_AUTORADIOBUTTON, 22);
    CExtRadioButton* pD = Add<CExtRadioButton>(BS_AUTORADIOBUTTON, 23);
    pB->EnableWindow(FALSE);
    pC->ShowWindow(SW_HIDE);
    pA->SendMessage(BM_SETCHECK, 1);
    m_parent.SetForegroundWindow();
    pA->SetFocus();
    PumpPending();
    // The key message is built by hand and given to PreTranslateMessage, where a TRUE result means
    // it was consumed. From 20, Down passes the disabled 21 and the hidden 22 and lands on 23.
    MSG msg = {pA->GetSafeHwnd(), WM_KEYDOWN, VK_DOWN, 0, 0, {0, 0}};
    EXPECT_TRUE(pA->PreTranslateMessage(&msg));
    EXPECT_EQ(0, (int)pA->SendMessage(BM_GETCHECK));
    EXPECT_EQ(0, (int)pB->SendMessage(BM_GETCHECK));
    EXPECT_EQ(1, (int)pD->SendMessage(BM_GETCHECK));
    EXPECT_EQ(pD->GetSafeHwnd(), ::GetFocus());
    // Fatal, because back() on an empty vector is undefined.
    ASSERT_FALSE(m_parent.m_ids.empty());
    EXPECT_EQ(23u, m_parent.m_ids.back());
    // Up from the last one comes back to the first.
    MSG up = {pD->GetSafeHwnd(), WM_KEYDOWN, VK_UP, 0, 0, {0, 0}};
    EXPECT_TRUE(pD->PreTranslateMessage(&up));
    EXPECT_EQ(1, (int)pA->SendMessage(BM_GETCHECK));
    EXPECT_EQ(pA->GetSafeHwnd(), ::GetFocus());
}

TEST_F(CheckRadio, ABoxHeldAndDraggedOutsideShowsTheHotLookAndKeepsItsState)
{
    CExtCheckBox* p = Add<CExtCheckBox>(BS_AUTOCHECKBOX, 30);
    // Held (pressed part and capture), cursor outside: hover and pressed off.
    p->m_nPressedPart = CExtButton::partMain;
    p->m_nStateFlags |= CExtButton::stateCaptured;
    // Unchecked with the hot look, the same index as for hover alone.
    EXPECT_EQ(0 + 3 * 2, PrintedState(p));
    // Cancelling the hold must not count as a click: no check change and no notification.
    p->SendMessage(WM_CANCELMODE);
    EXPECT_EQ(0, (int)p->SendMessage(BM_GETCHECK));
    EXPECT_TRUE(m_parent.m_ids.empty());
}

TEST_F(CheckRadio, APushLikeCheckBoxPaintsAsAPressedPushButton)
{
    CExtCheckBox* p = Add<CExtCheckBox>(BS_AUTOCHECKBOX, 40, BS_PUSHLIKE);
    p->SendMessage(BM_SETCHECK, 1);
    // Drops whatever was painted earlier, so an empty list after the print shows that neither the
    // box nor the circle painter ran.
    m_pSkin->m_states.clear();
    auto printed = PrintClientCanvas(p->GetSafeHwnd());
    EXPECT_TRUE(m_pSkin->m_states.empty());
    CRect rc;
    p->GetClientRect(&rc);
    mfctest::Canvas expected(rc.Width(), rc.Height(), m_pSkin->GetColor(1000, p));
    // This record and the margins set after it must match what the control passes for a checked
    // push-like box; a change to those defaults in the control has to be repeated here.
    CExtPaintManager::PushButtonPaintData data(p, true, rc, L"Option", &p->m_icon, false, false, true, false, true,
                                               true, false, false, 1 | 8, p->GetButtonFont(), false, 0, false);
    data.m_nIconAlign = 8;
    data.m_rcContentPadding = CRect(1, 1, 1, 1);
    data.m_rcIconMargins = CRect(3, 3, 3, 3);
    data.m_rcTextMargins = CRect(1, 1, 1, 1);
    data.m_bChecked = true;
    m_pSkin->PaintPushButton(expected.DC(), data);
    // Counts every differing pixel instead of stopping at the first, so a failure shows how large
    // the difference is.
    int nDifferent = 0;
    for (int y = 0; y < rc.Height(); ++y)
        for (int x = 0; x < rc.Width(); ++x)
            nDifferent += printed->Pixel(x, y) != expected.Pixel(x, y);
    EXPECT_EQ(0, nDifferent);
}

TEST_F(CheckRadio, TwoHundredCheckBoxesAndRadiosComeAndGoWithoutLeaking)
{
    // The round deletes its controls itself, so they must not go into m_controls, or TearDown
    // would delete them again.
    auto round = [this]() {
        CExtCheckBox* pBox = new CExtCheckBox;
        CExtRadioButton* pRadio = new CExtRadioButton;
        ASSERT_TRUE(pBox->Create(L"&Box", WS_CHILD | WS_VISIBLE | BS_AUTO3STATE, CRect(0, 0, 100, 20), &m_parent, 1));
        ASSERT_TRUE(
            pRadio->Create(L"&Radio", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, CRect(0, 30, 100, 50), &m_parent, 2));
        pBox->m_nTipStyle = 0;
        pBox->SetTipText(L"Tip", true);
        pRadio->SendMessage(BM_SETCHECK, 1);
        // Forces the painting now. Messages are pumped only after both windows are destroyed, so
        // without this the round could end with nothing painted.
        pBox->UpdateWindow();
        pRadio->UpdateWindow();
        pBox->DestroyWindow();
        pRadio->DestroyWindow();
        delete pBox;
        delete pRadio;
        PumpPending();
    };
    ExpectRoundsLeaveNothingBehind(round);
}

} // namespace
