// Test runs alone: it types keys with SendInput into a frame in the foreground.
// A command set's accelerator table in a frame: keys typed on the keyboard
// reach the frame as the commands the set's key map gives them, and follow
// the map when keys are assigned again.
#include <gtest/gtest.h>

#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtCustomize.h"
#include "InputTestSupport.h"

#include <initializer_list>
#include <vector>

namespace {

typedef CExtCustomizeSite::CCmdKeyInfo KeyInfo;
typedef CExtCustomizeSite::CommandSet_t CommandSet;

const UINT kCmdSave = 0xE103;
const UINT kCmdNew = 0xE100;
const UINT kCmdOther = 40123;

// A frame that records the commands reaching it.
class CCommandFrame : public CFrameWnd {
public:
    std::vector<UINT> m_commands;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (lParam == 0)
            m_commands.push_back(LOWORD(wParam));
        return TRUE;
    }
};

void Pump(int nMilliseconds) { mfctest::PumpWithPreTranslate(nMilliseconds); }
void Type(std::initializer_list<WORD> keys) { mfctest::TypeKeys(keys, 150); }

class AccelKeystroke : public ::testing::Test {
protected:
    CCommandFrame* m_pFrame = NULL;
    CommandSet m_set{NULL, L"Default"};

    void SetUp() override
    {
        m_pFrame = new CCommandFrame;
        ASSERT_TRUE(m_pFrame->Create(NULL, L"Keys", WS_POPUP | WS_VISIBLE, CRect(50, 50, 350, 250)));
        m_pFrame->SetForegroundWindow();
        m_pFrame->SetFocus();
        Pump(100);
    }
    void TearDown() override
    {
        if (m_pFrame != NULL)
            m_pFrame->DestroyWindow(); // deletes itself and its table
    }
    // The frame gets a copy of the set's table, as a frame that does not
    // take the set's own table does.
    void InstallCopy()
    {
        if (m_pFrame->m_hAccelTable != NULL)
            ::DestroyAcceleratorTable(m_pFrame->m_hAccelTable);
        m_pFrame->m_hAccelTable = m_set.GetAccelTable(true);
    }
};

TEST_F(AccelKeystroke, TypedCombinationsRunTheirMappedCommands)
{
    ASSERT_EQ(m_pFrame->GetSafeHwnd(), ::GetForegroundWindow());
    m_set.AssignKey(kCmdSave, KeyInfo(true, true, false, true, 'S'));
    m_set.AssignKey(kCmdNew, KeyInfo(true, true, false, false, 'N'));
    m_set.AssignKey(kCmdOther, KeyInfo(true, false, true, false, VK_F7));
    InstallCopy();
    ASSERT_NE(nullptr, m_pFrame->m_hAccelTable);

    Type({VK_CONTROL, VK_SHIFT, 'S'});
    EXPECT_EQ(std::vector<UINT>{kCmdSave}, m_pFrame->m_commands);
    Type({VK_CONTROL, 'N'});
    Type({VK_MENU, VK_F7});
    // Unmapped: Ctrl+S without Shift, and N alone.
    Type({VK_CONTROL, 'S'});
    Type({'N'});
    EXPECT_EQ((std::vector<UINT>{kCmdSave, kCmdNew, kCmdOther}), m_pFrame->m_commands);

    // Ctrl+N moves to another command; Ctrl+Shift+S is freed.
    m_set.AssignKey(kCmdOther, KeyInfo(true, true, false, false, 'N'));
    EXPECT_EQ(kCmdSave, m_set.RemoveKey(KeyInfo(true, true, false, true, 'S')));
    InstallCopy();
    m_pFrame->m_commands.clear();
    Type({VK_CONTROL, 'N'});
    Type({VK_CONTROL, VK_SHIFT, 'S'});
    EXPECT_EQ(std::vector<UINT>{kCmdOther}, m_pFrame->m_commands);
}

TEST_F(AccelKeystroke, KeysOfTheSiteReachTheFrameAfterUpdateAccelerators)
{
    ASSERT_EQ(m_pFrame->GetSafeHwnd(), ::GetForegroundWindow());
    const CString strProfile = L"AccelKeystrokeSite";
    ASSERT_TRUE(g_CmdManager->AddProfile(strProfile, m_pFrame->m_hWnd));
    for (UINT nCmdID : {kCmdSave, kCmdNew, kCmdOther})
        g_CmdManager->SetCommand(strProfile, CExtCmdItem(nCmdID));
    {
        CExtCustomizeSite site;
        ASSERT_TRUE(site.AddCommandSet(m_pFrame, L"Default", true));
        // Keyboard page only: the site manages the frame's accelerators.
        ASSERT_TRUE(site.EnableCustomization(m_pFrame, 0x08));
        CommandSet* pSet = site.CommandSetAt(0);
        pSet->AssignKey(kCmdSave, KeyInfo(true, true, false, true, 'S'));
        site.UpdateAccelerators(false);
        ASSERT_NE(nullptr, m_pFrame->m_hAccelTable);
        Type({VK_CONTROL, VK_SHIFT, 'S'});
        EXPECT_EQ(std::vector<UINT>{kCmdSave}, m_pFrame->m_commands);

        // A key given later arrives once the posted update has run.
        pSet->AssignKey(kCmdNew, KeyInfo(true, true, false, false, 'N'));
        site.UpdateAccelerators(true);
        Pump(100);
        m_pFrame->m_commands.clear();
        Type({VK_CONTROL, 'N'});
        EXPECT_EQ(std::vector<UINT>{kCmdNew}, m_pFrame->m_commands);
    }
    g_CmdManager->RemoveProfile(strProfile, true);
}

} // namespace
