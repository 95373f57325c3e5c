// Test program of its own: its application object exists before main, for the whole process.
// A customize site on an MDI frame: the frame's accelerators replace the
// tables of the active child and of the multi-document templates (each
// destroyed once), the MDI client's child changes post an accelerator
// update, and the client is disabled for customize mode.
#include <gtest/gtest.h>

#include "ExtCustomize.h"
#include "bars/MenuBarTestFrame.h"

using namespace menubartest;

namespace {

typedef CExtCustomizeSite::CCmdKeyInfo KeyInfo;

const DWORD kKeyboardOption = 0x08;
const KeyInfo kCtrlN(true, true, false, false, 'N');

// The document templates' owner.
CWinApp theApp(L"Customize MDI Site Tests");

bool IsLiveAccelTable(HACCEL hAccel) { return hAccel != NULL && ::CopyAcceleratorTableW(hAccel, NULL, 0) > 0; }

HACCEL MakeTable(WORD nKey)
{
    ACCEL accel = {FVIRTKEY, nKey, 1};
    return ::CreateAcceleratorTableW(&accel, 1);
}

// A site that counts the accelerator updates it is asked to post.
class CCountingSite : public CExtCustomizeSite {
public:
    int m_nPosted = 0;
    void UpdateAccelerators(bool bPost) override
    {
        m_nPosted += bPost ? 1 : 0;
        CExtCustomizeSite::UpdateAccelerators(bPost);
    }
    // Whether updates were asked for since the last call.
    bool TakePosted()
    {
        const bool bAny = m_nPosted > 0;
        m_nPosted = 0;
        return bAny;
    }
};

class MdiSite : public ::testing::Test {
protected:
    CMdiTestFrame* m_pFrame = NULL;
    CExtCustomizeSite m_site;

    void SetUp() override
    {
        m_pFrame = new CMdiTestFrame;
        ASSERT_TRUE(m_pFrame->CreateHost(CRect(40, 40, 640, 420), false));
        ASSERT_TRUE(m_site.AddCommandSet(m_pFrame, L"Default", true));
    }
    void TearDown() override
    {
        if (m_pFrame != NULL && ::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();
        PumpPending();
        if (theApp.m_pDocManager != NULL) {
            delete theApp.m_pDocManager;
            theApp.m_pDocManager = NULL;
        }
    }
    bool Enable(DWORD dwOptions)
    {
        if (!m_site.EnableCustomization(m_pFrame, dwOptions))
            return false;
        PumpPending();
        return true;
    }
    HWND Client() const { return m_pFrame->m_hWndMDIClient; }
};

TEST_F(MdiSite, TheActiveChildsAndTheTemplatesTablesGiveWayToTheSets)
{
    ASSERT_TRUE(Enable(kKeyboardOption));
    CTestMdiChild* pFirst = m_pFrame->AddChild(L"First");
    CTestMdiChild* pSecond = m_pFrame->AddChild(L"Second");
    ASSERT_NE(nullptr, pFirst);
    ASSERT_NE(nullptr, pSecond);
    ::SendMessageW(Client(), WM_MDIACTIVATE, (WPARAM)pSecond->m_hWnd, 0);
    PumpPending();
    ASSERT_EQ(pSecond, m_pFrame->GetActiveFrame());
    theApp.m_pDocManager = new CDocManager;
    CMultiDocTemplate* pMulti = new CMultiDocTemplate;
    CDocTemplate* pPlain = new CDocTemplate;
    theApp.m_pDocManager->AddDocTemplate(pMulti);
    theApp.m_pDocManager->AddDocTemplate(pPlain);
    // The active child shares its table with the multi-document template.
    const HACCEL hShared = MakeTable(VK_F9);
    const HACCEL hInactive = MakeTable(VK_F10);
    const HACCEL hPlain = MakeTable(VK_F11);
    pSecond->m_hAccelTable = hShared;
    pMulti->m_hAccelTable = hShared;
    pFirst->m_hAccelTable = hInactive;
    pPlain->m_hAccelTable = hPlain;
    m_site.CommandSetAt(0)->AssignKey(kCmdNew, kCtrlN);

    m_site.UpdateAccelerators(false);
    EXPECT_FALSE(IsLiveAccelTable(hShared));
    EXPECT_EQ(nullptr, pSecond->m_hAccelTable);
    EXPECT_EQ(nullptr, pMulti->m_hAccelTable);
    // Inactive children and other templates keep theirs.
    EXPECT_EQ(hInactive, pFirst->m_hAccelTable);
    EXPECT_TRUE(IsLiveAccelTable(hInactive));
    EXPECT_EQ(hPlain, pPlain->m_hAccelTable);
    EXPECT_TRUE(IsLiveAccelTable(hPlain));
    // The frame holds a copy of the set's table.
    const HACCEL hSet = m_site.CommandSetAt(0)->GetAccelTable(false);
    ASSERT_TRUE(IsLiveAccelTable(m_pFrame->m_hAccelTable));
    EXPECT_NE(hSet, m_pFrame->m_hAccelTable);
    ACCEL accel = {};
    ASSERT_EQ(1, ::CopyAcceleratorTableW(m_pFrame->m_hAccelTable, &accel, 1));
    EXPECT_EQ('N', accel.key);
    EXPECT_EQ((WORD)kCmdNew, accel.cmd);
    ::DestroyAcceleratorTable(hInactive);
    pFirst->m_hAccelTable = NULL;
    pPlain->m_hAccelTable = NULL;
    ::DestroyAcceleratorTable(hPlain);
}

TEST_F(MdiSite, ChildChangesInTheClientPostAnUpdateOnlyWithTheKeyboardOption)
{
    for (DWORD dwOptions : {DWORD(kKeyboardOption | 0x01), DWORD(0x01)}) {
        SCOPED_TRACE(dwOptions);
        const bool bExpected = (dwOptions & kKeyboardOption) != 0;
        // A site of its own for each round: it leaves the frame when it goes.
        CCountingSite site;
        ASSERT_TRUE(site.AddCommandSet(m_pFrame, L"Default", true));
        ASSERT_TRUE(site.EnableCustomization(m_pFrame, dwOptions));
        PumpPending();
        site.TakePosted();
        CTestMdiChild* pFirst = m_pFrame->AddChild(L"First");
        ASSERT_NE(nullptr, pFirst);
        EXPECT_EQ(bExpected, site.TakePosted()) << "create";
        CTestMdiChild* pSecond = m_pFrame->AddChild(L"Second");
        ASSERT_NE(nullptr, pSecond);
        site.TakePosted();
        ::SendMessageW(Client(), WM_MDIACTIVATE, (WPARAM)pFirst->m_hWnd, 0);
        EXPECT_EQ(bExpected, site.TakePosted()) << "activate";
        ::SendMessageW(Client(), WM_MDINEXT, 0, 0);
        EXPECT_EQ(bExpected, site.TakePosted()) << "next";
        ::SendMessageW(Client(), WM_MDIDESTROY, (WPARAM)pSecond->m_hWnd, 0);
        EXPECT_EQ(bExpected, site.TakePosted()) << "destroy";
        // Other client messages post nothing.
        ::SendMessageW(Client(), WM_MDIGETACTIVE, 0, 0);
        EXPECT_FALSE(site.TakePosted()) << "get active";
        ::SendMessageW(Client(), WM_MDIDESTROY, (WPARAM)pFirst->m_hWnd, 0);
        PumpPending();
    }
}

TEST_F(MdiSite, TheClientIsDisabledForCustomizeMode)
{
    ASSERT_TRUE(Enable(0x01));
    ASSERT_TRUE(::IsWindowEnabled(Client()));
    m_site.OnCustomizeModeEnter();
    EXPECT_FALSE(::IsWindowEnabled(Client()));
    m_site.OnCustomizeModeLeave();
    EXPECT_TRUE(::IsWindowEnabled(Client()));
}

} // namespace
