// Test runs alone: it types keys with SendInput and reads its pictures from the screen.
// The customize dialog's Keyboard and Options pages in one sheet beside a
// customized frame, driven from the keyboard: a key typed into the
// Keyboard page's field and assigned reaches the frame as the command when
// typed there; pictures of both pages.
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "CustomizePageTestSupport.h"
#include "InputTestSupport.h"
#include "PngWriter.h"

#include <initializer_list>
#include <vector>

using namespace customizepagetest;
using KeyInfo = CExtCustomizeSite::CCmdKeyInfo;

namespace {

// The frame records the commands that reach it.
class CKeyboardCommandFrame : public customizetest::CSiteTestFrame {
public:
    std::vector<UINT> m_commands;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (lParam == 0)
            m_commands.push_back(LOWORD(wParam));
        return customizetest::CSiteTestFrame::OnCommand(wParam, lParam);
    }
};

void PumpInput(int nMilliseconds) { mfctest::PumpWithPreTranslate(nMilliseconds); }
void TypeInput(std::initializer_list<WORD> keys) { mfctest::TypeKeys(keys, 200); }

bool WriteScreenPicture(CWnd& wnd, const wchar_t* lpszName)
{
    CRect rc;
    wnd.GetWindowRect(&rc);
    mfctest::Canvas canvas(rc.Width(), rc.Height());
    HDC hScreen = ::GetDC(NULL);
    ::BitBlt(canvas.Handle(), 0, 0, rc.Width(), rc.Height(), hScreen, rc.left, rc.top, SRCCOPY);
    ::ReleaseDC(NULL, hScreen);
    return qlmtest::WritePngFromDC(qlmtest::PicturePath(L"customize", lpszName), canvas.Handle(), rc.Width(),
                                   rc.Height());
}

class PageInputTest : public ::testing::Test {
protected:
    CTestKeyboardPage m_pageKeyboard;
    CTestOptionsPage m_pageOptions;
    PageHost m_host;
    CKeyboardCommandFrame* m_pFrame = NULL;

    void SetUp() override
    {
        m_pFrame = new CKeyboardCommandFrame;
        ASSERT_TRUE(m_host.Create({&m_pageKeyboard, &m_pageOptions}, customizetest::kSiteOptions, m_pFrame));
        ASSERT_TRUE(AddTestCategories(m_host));
        CExtCustomizeSite::CommandSet_t* pSet = m_host.site.CommandSetAt(0);
        CExtCustomizeSite::CMapKey2Cmd& initial = pSet->GetKey2CmdMap(true);
        initial.SetCommandForKey(KeyInfo(true, true, false, false, 'K'), kCmdFirst);
        initial.SetCommandForKey(KeyInfo(true, true, false, true, 'K'), kCmdFirst);
        initial.SetCommandForKey(KeyInfo(true, false, true, false, VK_F5), kCmdFirst + 1);
        pSet->ResetKeys();
        SyncPage(m_pageKeyboard);
    }
    void TearDown() override
    {
        m_host.Destroy();
        PumpInput(50);
    }
    void ChooseCommandRow(int nRow)
    {
        ChooseComboItem(m_pageKeyboard, CExtCustomizePageKeyboard::idCategories, 0);
        ChooseListRow(m_pageKeyboard, CExtCustomizePageKeyboard::idCommandList, nRow);
    }
};

} // namespace

TEST_F(PageInputTest, AKeyTypedInTheFieldIsAssignedAndTheFrameGetsItsCommand)
{
    ChooseCommandRow(3);
    ASSERT_EQ(kCmdFirst + 3, m_pageKeyboard.GetChosenCommand());
    m_host.sheet.SetForegroundWindow();
    ::SetFocus(Control(m_pageKeyboard, CExtCustomizePageKeyboard::idHotKey));
    PumpInput(100);
    // 'J' alone gets Ctrl: the site allows no plain keys.
    TypeInput({'J'});
    EXPECT_EQ(FVIRTKEY | FCONTROL, m_pageKeyboard.FieldAccel().fVirt);
    EXPECT_EQ('J', m_pageKeyboard.FieldAccel().key);
    ASSERT_TRUE(IsEnabled(m_pageKeyboard, CExtCustomizePageKeyboard::idAssign));
    Click(m_pageKeyboard, CExtCustomizePageKeyboard::idAssign);
    const KeyInfo keyCtrlJ(true, true, false, false, 'J');
    EXPECT_EQ(kCmdFirst + 3, m_host.site.CommandSetAt(0)->GetCommandForKey(keyCtrlJ));

    // The site gives the frame the set's table; Ctrl+J typed there is the
    // command.
    m_host.site.UpdateAccelerators(false);
    m_pFrame->SetForegroundWindow();
    m_pFrame->SetFocus();
    PumpInput(100);
    m_pFrame->m_commands.clear();
    TypeInput({VK_CONTROL, 'J'});
    EXPECT_EQ(std::vector<UINT>{kCmdFirst + 3}, m_pFrame->m_commands);
}

TEST_F(PageInputTest, PicturesOfTheKeyboardAndOptionsPages)
{
    // A command with two keys, and a combination typed that another
    // command uses.
    ChooseCommandRow(0);
    m_pageKeyboard.TypeCombination(KeyInfo(true, false, true, false, VK_F5));
    m_host.sheet.SetForegroundWindow();
    m_host.sheet.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE | RDW_FRAME);
    PumpInput(300);
    EXPECT_TRUE(WriteScreenPicture(m_host.sheet, L"customize-keyboard.png"));

    ASSERT_TRUE(m_host.sheet.SetActivePage(&m_pageOptions));
    PumpInput(100);
    ASSERT_NE(nullptr, m_pageOptions.GetSafeHwnd());
    SetCheckAndClick(m_pageOptions, CExtCustomizePageParms::idToolbarScreenTips, false);
    m_host.sheet.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE | RDW_FRAME);
    PumpInput(300);
    EXPECT_TRUE(WriteScreenPicture(m_host.sheet, L"customize-options.png"));
    SetCheckAndClick(m_pageOptions, CExtCustomizePageParms::idToolbarScreenTips, true);
}
