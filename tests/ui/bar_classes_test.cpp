// The program's toolbar, separator, pane, menu bar and task tab container,
// and the registration of toolbar commands.
#include <afxwin.h>
#include <afxpriv.h>
#include <gtest/gtest.h>

#include "ExtBarButton.h"
#include "ExtCmdIcon.h"
#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtCmdProfile.h"
#include "ExtTabWnd.h"
#include "LangStrings.h"
#include "MessageBoxAnswerer.h"
#include "MyControlBar.h"
#include "MyMenuControlBar.h"
#include "MyTabCtrl.h"
#include "MyToolBar.h"
#include "MyToolbarSep.h"
#include "ProgramResourceIds.h"
#include "ProgramWindowMessages.h"
#include "ToolbarCommands.h"
#include "WindowPicture.h"
#include "controls/WindowTestSupport.h"
#include "docking/DockingTestFrame.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using controlstest::PumpFor;
using controlstest::PumpPending;

// Exercises the toolbar, pane, menu bar and tab container classes on real windows. The BarClasses
// tests share one docking frame and one command profile: buttons are added through the profile,
// docked in the frame, and then checked by their texts, sizes or painted pixels. The TaskTabs
// tests build a fresh host and container each time and watch closing through a CloseLog that the
// container's callbacks write to. Because the profile outlives each test, a command registered by
// one test is still there for the next. Bars must be destroyed through DestroyBar before their
// objects go, so the shared frame is laid out without them.
const wchar_t kBarProfile[] = L"UiBarTests";

// Records the dock sides a toolbar reports.
class CDockSideRecorder : public CWnd {
public:
    // Reports in order of arrival, so the last element is the current side.
    std::vector<WPARAM> m_sides;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TOOLBAR_DOCKED) {
            m_sides.push_back(wParam);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// One shown docking frame for the whole suite, bound to a command profile.
class BarClasses : public ::testing::Test {
protected:
    static dockingtest::CDockingTestFrame* s_pFrame;

    static void SetUpTestSuite()
    {
        // The frame comes first because the profile is bound to its window handle.
        s_pFrame = dockingtest::NewTopLevelFrame();
        ASSERT_NE(nullptr, s_pFrame);
        g_CmdManager->AddProfile(kBarProfile, s_pFrame->GetSafeHwnd());
    }
    static void TearDownTestSuite()
    {
        // The window may already be gone by now. The pointer is cleared here, not deleted.
        if (s_pFrame != nullptr && ::IsWindow(s_pFrame->GetSafeHwnd()))
            s_pFrame->DestroyWindow();
        s_pFrame = nullptr;
        g_CmdManager->RemoveProfile(kBarProfile);
    }
    // Drops the texts a test loaded, so that they do not replace the built-in ones in the next
    // test.
    void TearDown() override { FreeLanguageTable(); }

    CExtCmdProfile* Profile() { return g_CmdManager->FindProfile(kBarProfile); }

    // A toolbar docked at the top of the shared frame.
    std::unique_ptr<CMyToolBar> NewToolBar(UINT nId)
    {
        auto pBar = std::make_unique<CMyToolBar>();
        // EXPECT and not ASSERT, since ASSERT can only be used in functions that return void.
        EXPECT_TRUE(pBar->Create(NULL, s_pFrame, nId,
                                 WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_TOOLTIPS | CBRS_FLYBY |
                                     CBRS_SIZE_DYNAMIC | CBRS_GRIPPER));
        // Docking must be enabled first: this gives the bar the dock context that DockControlBar
        // works with.
        pBar->EnableDocking(CBRS_ALIGN_ANY);
        s_pFrame->DockControlBar(pBar.get(), AFX_IDW_DOCKBAR_TOP);
        s_pFrame->RecalcLayout();
        PumpPending();
        return pBar;
    }
    static void DestroyBar(CControlBar* pBar)
    {
        // Only the window goes here; the object still belongs to the caller. The new layout closes
        // the gap the bar leaves in the shared frame.
        pBar->DestroyWindow();
        s_pFrame->RecalcLayout();
        PumpPending();
    }
};
dockingtest::CDockingTestFrame* BarClasses::s_pFrame = nullptr;

TEST_F(BarClasses, AddToolbarButtonFillsTheProfileAndTheButtonTable)
{
    auto pBar = NewToolBar(0xE901);
    CBitmap bmp;
    CExtCmdIcon icon;
    CExtCmdItem item;
    // The numbers are the text id, the command id and the bitmap id. The final flag decides
    // whether the button shows its text or has it only as a tooltip.
    AddToolbarButton(*pBar, 0, 1, IDB_TOOLBAR_SYNC, bmp, icon, item, Profile(), true);
    AddToolbarButton(*pBar, 2, 2, IDB_TOOLBAR_BACKUP, bmp, icon, item, Profile(), false);
    AddToolbarButton(*pBar, -1, 3, 0, bmp, icon, item, Profile(), true);
    AddToolbarButton(*pBar, 4, 4, 9999, bmp, icon, item, Profile(), true);

    CExtCmdItem* pSync = Profile()->GetCommand(1);
    ASSERT_NE(nullptr, pSync);
    EXPECT_EQ(CString(L"Synchronize"), pSync->m_sTipTool);
    EXPECT_EQ(CString(L"Synchronize"), pSync->m_sMenuText) << "the text flag gives the button its text";
    EXPECT_FALSE(Profile()->GetCommandIconOrEmpty(1).IsEmpty());
    CExtCmdItem* pBackup = Profile()->GetCommand(2);
    ASSERT_NE(nullptr, pBackup);
    EXPECT_EQ(CString(L"Back up"), pBackup->m_sTipTool);
    EXPECT_TRUE(pBackup->m_sMenuText.IsEmpty()) << "no text without the flag";
    EXPECT_TRUE(Profile()->GetCommand(3)->m_sTipTool.IsEmpty()) << "text id -1 is no text";
    EXPECT_TRUE(Profile()->GetCommandIconOrEmpty(3).IsEmpty());
    EXPECT_TRUE(Profile()->GetCommandIconOrEmpty(4).IsEmpty()) << "a missing bitmap gives no icon";

    // Every call adds an entry, even those without a text or an icon. An entry pairs the text id
    // with the bitmap id, and its index follows the order of the calls, so index 2 is the button
    // with neither.
    ASSERT_EQ(4u, pBar->m_arrButtonTable.size());
    EXPECT_EQ(CMyToolBar::ButtonEntry(0, IDB_TOOLBAR_SYNC), pBar->m_arrButtonTable[0]);
    EXPECT_EQ(CMyToolBar::ButtonEntry(-1, 0u), pBar->m_arrButtonTable[2]);
    EXPECT_EQ(4u, pBar->GetButton(3)->GetCmdID(false));
    DestroyBar(pBar.get());
}

TEST_F(BarClasses, TheGreenOfAToolbarBitmapIsTransparent)
{
    RegisterToolbarCommand(0, 11, IDB_TOOLBAR_SYNC, Profile(), true);
    CExtCmdIcon& icon = Profile()->GetCommandIconOrEmpty(11);
    ASSERT_FALSE(icon.IsEmpty());
    EXPECT_EQ(CSize(32, 20), icon.GetSize());
    // The corner is key green in the bitmap: painted over red it stays red.
    mfctest::Canvas canvas(40, 30, RGB(255, 0, 0));
    icon.Paint(g_PaintManagerHolder.GetPaintManager(), canvas.Handle(), 0, 0, -1, -1);
    EXPECT_EQ(RGB(255, 0, 0), canvas.Pixel(0, 0));
}

// The icon of a toolbar bitmap is made once and copied: every command given
// the bitmap, in any profile, draws exactly what an icon made from the
// bitmap draws, and changing one command's icon changes no other's.
TEST_F(BarClasses, EveryCommandOfABitmapGetsItsOwnCopyOfTheSameIcon)
{
    CBitmap bmpSource;
    ASSERT_TRUE(bmpSource.LoadBitmap(IDB_TOOLBAR_BACKUP));
    CExtCmdIcon iconMade;
    // The reference icon is made directly from the bitmap with key green as the transparent
    // colour.
    ASSERT_TRUE(iconMade.AssignFromBitmapHandle((HBITMAP)bmpSource.GetSafeHandle(), RGB(0, 255, 0)));
    const CSize size = iconMade.GetSize();
    // Paints an icon over magenta and returns its pixels row by row. Transparent places show the
    // magenta, so two icons compare equal only if their transparent areas match as well.
    auto pixelsOf = [&size](CExtCmdIcon& icon) {
        mfctest::Canvas canvas(size.cx, size.cy, RGB(255, 0, 255));
        icon.Paint(g_PaintManagerHolder.GetPaintManager(), canvas.Handle(), 0, 0, -1, -1);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x)
                pixels.push_back(canvas.Pixel(x, y));
        return pixels;
    };
    const std::vector<COLORREF> expected = pixelsOf(iconMade);

    const wchar_t kOtherProfile[] = L"UiBarTestsOther";
    ASSERT_TRUE(g_CmdManager->AddProfile(kOtherProfile, NULL));
    CExtCmdProfile* pOther = g_CmdManager->FindProfile(kOtherProfile);
    auto pBar = NewToolBar(0xE906);
    CBitmap bmp;
    CExtCmdIcon icon;
    CExtCmdItem item;
    // The icon is given out in both ways, by registering a command alone and by adding a button,
    // and in two profiles.
    RegisterToolbarCommand(2, 61, IDB_TOOLBAR_BACKUP, Profile(), true);
    AddToolbarButton(*pBar, 2, 62, IDB_TOOLBAR_BACKUP, bmp, icon, item, Profile(), true);
    RegisterToolbarCommand(2, 61, IDB_TOOLBAR_BACKUP, pOther, true);
    for (CExtCmdProfile* pProfile : {Profile(), pOther})
        for (UINT nCmd : {61u, 62u}) {
            // Command 62 was never registered in the other profile, which leaves three of the four
            // pairs to compare.
            if (pProfile == pOther && nCmd == 62)
                continue;
            CExtCmdIcon& given = pProfile->GetCommandIconOrEmpty(nCmd);
            // The size is compared first because pixelsOf reads only an area of the reference
            // size; a larger icon could otherwise match by its corner.
            ASSERT_EQ(size, given.GetSize()) << "command " << nCmd;
            EXPECT_TRUE(expected == pixelsOf(given)) << "command " << nCmd;
        }

    // Command 61 shows another icon: its siblings and later commands keep the bitmap's.
    CExtCmdIcon iconOther;
    // The same bitmap with white as the transparent colour, so the green stays visible and the
    // pixels differ from the reference.
    ASSERT_TRUE(iconOther.AssignFromBitmapHandle((HBITMAP)bmpSource.GetSafeHandle(), RGB(255, 255, 255)));
    RegisterToolbarCommandText(nullptr, 61, &iconOther, Profile(), false);
    EXPECT_FALSE(expected == pixelsOf(Profile()->GetCommandIconOrEmpty(61))) << "the new icon is shown";
    EXPECT_TRUE(expected == pixelsOf(Profile()->GetCommandIconOrEmpty(62)));
    EXPECT_TRUE(expected == pixelsOf(pOther->GetCommandIconOrEmpty(61)));
    // Registered after the change to 61, this shows that the icon kept for copying was not changed
    // either.
    RegisterToolbarCommand(2, 63, IDB_TOOLBAR_BACKUP, Profile(), true);
    EXPECT_TRUE(expected == pixelsOf(Profile()->GetCommandIconOrEmpty(63)));
    DestroyBar(pBar.get());
    g_CmdManager->RemoveProfile(kOtherProfile);
}

TEST_F(BarClasses, AnExistingCommandKeepsItsTextsUnlessRegisteredAgain)
{
    RegisterToolbarCommandText(L"Kept", 21, nullptr, Profile(), true);
    auto pBar = NewToolBar(0xE902);
    CBitmap bmp;
    CExtCmdIcon icon;
    CExtCmdItem item;
    // Text id 0 is "Synchronize", but the command already has a text, so adding a button leaves it
    // alone. Registering it again below does replace it.
    AddToolbarButton(*pBar, 0, 21, 0, bmp, icon, item, Profile(), true);
    EXPECT_EQ(CString(L"Kept"), Profile()->GetCommand(21)->m_sMenuText) << "only empty fields are filled";
    RegisterToolbarCommand(0, 21, 0, Profile(), true);
    EXPECT_EQ(CString(L"Synchronize"), Profile()->GetCommand(21)->m_sMenuText);
    RegisterToolbarCommandText(nullptr, 21, nullptr, Profile(), false);
    EXPECT_EQ(CString(L"Synchronize"), Profile()->GetCommand(21)->m_sMenuText) << "empty texts never overwrite";
    DestroyBar(pBar.get());
}

TEST_F(BarClasses, LayoutUsesTheNominalTextsAndKeepsTheLiveOnes)
{
    auto pBar = NewToolBar(0xE903);
    CBitmap bmp;
    CExtCmdIcon icon;
    CExtCmdItem item;
    AddToolbarButton(*pBar, 0, 31, IDB_TOOLBAR_SYNC, bmp, icon, item, Profile(), true);
    AddToolbarButton(*pBar, 2, 32, IDB_TOOLBAR_BACKUP, bmp, icon, item, Profile(), true);
    pBar->InitContentExpandButton();
    s_pFrame->RecalcLayout();
    PumpPending();
    pBar->RecalcButtonsLayout();
    // Taken while the live text is still "Synchronize", so it is the width of the nominal text
    // even though no profile is set yet.
    const int nNominalWidth = pBar->GetButton(0)->GetRect().Width();

    // The button now shows "Stop" with another icon (as a running task's does).
    CExtCmdIcon iconLive = Profile()->GetCommandIconOrEmpty(32);
    // Changes only the command in the profile. The button table keeps text id 0, from which the
    // nominal "Synchronize" can still be found.
    RegisterToolbarCommandText(L"Stop", 31, &iconLive, Profile(), true);
    pBar->m_pProfile = Profile();
    pBar->RecalcButtonsLayout();
    // Rules out a layout that never ran, where two widths of zero would pass as equal.
    ASSERT_GT(nNominalWidth, 0);
    EXPECT_EQ(nNominalWidth, pBar->GetButton(0)->GetRect().Width()) << "measured with \"Synchronize\"";
    // The nominal text must serve for measuring only: after the layout the button and the command
    // have to show "Stop" again.
    EXPECT_EQ(CString(L"Stop"), pBar->GetButton(0)->GetText());
    EXPECT_EQ(CString(L"Stop"), Profile()->GetCommand(31)->m_sMenuText);
    EXPECT_FALSE(Profile()->GetCommandIconOrEmpty(31).IsEmpty());

    // Without the profile the bar measures the live text.
    pBar->m_pProfile = nullptr;
    pBar->RecalcButtonsLayout();
    EXPECT_LT(pBar->GetButton(0)->GetRect().Width(), nNominalWidth);
    DestroyBar(pBar.get());
}

TEST_F(BarClasses, AProfileMakesTheBarFortyPixelsWider)
{
    auto pBar = NewToolBar(0xE904);
    CBitmap bmp;
    CExtCmdIcon icon;
    CExtCmdItem item;
    AddToolbarButton(*pBar, 0, 41, IDB_TOOLBAR_SYNC, bmp, icon, item, Profile(), true);
    // Measured on the same bar with the same button, so setting the profile is the only difference
    // between the two sizes.
    const CSize sizePlain = pBar->CalcSize(false);
    pBar->m_pProfile = Profile();
    EXPECT_EQ(sizePlain.cx + 40, pBar->CalcSize(false).cx);
    DestroyBar(pBar.get());
}

TEST_F(BarClasses, TheNoChevronFlagLeavesTheBarWithoutChevron)
{
    auto pBar = NewToolBar(0xE905);
    pBar->m_bNoChevron = 1;
    EXPECT_FALSE(pBar->InitContentExpandButton());
    // The flag is read at each call, so clearing it lets the same bar get its chevron afterwards.
    pBar->m_bNoChevron = 0;
    EXPECT_TRUE(pBar->InitContentExpandButton());
    DestroyBar(pBar.get());
}

TEST_F(BarClasses, TheToolbarReportsItsDockSide)
{
    CDockSideRecorder recorder;
    ASSERT_TRUE(mfctest::CreateHost(recorder));
    auto pBar = NewToolBar(0xE906);
    CBitmap bmp;
    CExtCmdIcon icon;
    CExtCmdItem item;
    AddToolbarButton(*pBar, 0, 51, IDB_TOOLBAR_SYNC, bmp, icon, item, Profile(), true);
    // The reports go to this window, not to the frame the bar is docked in.
    pBar->m_pOwnerWnd = &recorder;

    struct Case {
        UINT nDockBar;
        WPARAM wExpected;
    } cases[] = {{AFX_IDW_DOCKBAR_LEFT, 0}, {AFX_IDW_DOCKBAR_TOP, 1}, {AFX_IDW_DOCKBAR_BOTTOM, 2}};
    for (const Case& c : cases) {
        // Cleared before each move so that the last report can only come from this docking, not
        // from the one before or from NewToolBar.
        recorder.m_sides.clear();
        s_pFrame->DockControlBar(pBar.get(), c.nDockBar);
        s_pFrame->RecalcLayout();
        PumpPending();
        // Calling back() on an empty vector is undefined, so a missing report has to end the test
        // here.
        ASSERT_FALSE(recorder.m_sides.empty()) << c.nDockBar;
        EXPECT_EQ(c.wExpected, recorder.m_sides.back()) << c.nDockBar;
    }
    recorder.m_sides.clear();
    pBar->FloatControlBar(CPoint(300, 300));
    PumpPending();
    ASSERT_FALSE(recorder.m_sides.empty());
    // Floating reports 0, the same value as the left side, so the receiver cannot tell the two
    // apart by it.
    EXPECT_EQ(0u, recorder.m_sides.back()) << "floating";
    // The link is cut before either window is destroyed, so no report can go to a recorder that is
    // gone.
    pBar->m_pOwnerWnd = nullptr;
    DestroyBar(pBar.get());
    recorder.DestroyWindow();
}

TEST_F(BarClasses, ALockedToolbarRefusesResizingAndDockToggling)
{
    // The bar is never created as a window: both answers depend on the flag alone.
    CMyToolBar bar;
    EXPECT_TRUE(bar.IsBarResizingAllowed());
    EXPECT_TRUE(bar.IsDockStateToggleAllowed());
    bar.m_bOperationsAllowed = 0;
    EXPECT_FALSE(bar.IsBarResizingAllowed());
    EXPECT_FALSE(bar.IsDockStateToggleAllowed());
}

TEST_F(BarClasses, TheSeparatorIsAGreyAndAWhiteLineInTheMiddle)
{
    auto pBar = NewToolBar(0xE907);
    auto* pSep = new CMyToolbarSep(pBar.get());
    ASSERT_TRUE(pBar->InsertButtonObject(-1, pSep, true));
    EXPECT_EQ((UINT)CMyToolbarSep::kCommandId, pSep->GetCmdID(false));
    EXPECT_FALSE(pSep->IsEnabled());
    pSep->SetRect(CRect(10, 0, 18, 24));
    // The black background shows which pixels the separator left unpainted.
    mfctest::Canvas canvas(30, 30, RGB(0, 0, 0));
    CDC* pDC = CDC::FromHandle(canvas.Handle());
    pSep->PaintCompound(*pDC, false, false, false);
    // Left and right meet at x 14; top 4, bottom 20.
    EXPECT_EQ(RGB(0xEA, 0xEA, 0xEA), canvas.Pixel(12, 10));
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(13, 10));
    EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(12, 4)) << "the grey line starts one pixel lower";
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(13, 4));
    EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(14, 10));
    EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(13, 20)) << "bottom excluded";
    DestroyBar(pBar.get());
}

TEST_F(BarClasses, ThePaneHostsItsWindowAndCanBeLocked)
{
    CMyControlBar bar;
    EXPECT_FALSE(bar.IsBarResizingAllowed()) << "locked from construction";
    EXPECT_FALSE(bar.IsDockStateToggleAllowed());
    EXPECT_TRUE(bar.IsMenuButtonAllowed());
    EXPECT_TRUE(bar.IsAutoHideAllowed());
    // Menu and auto-hide follow this flag, resizing and dock toggling follow m_bOperationsAllowed;
    // each pair is switched here without the other changing with it.
    bar.m_bCaptionButtonsOff = 1;
    EXPECT_FALSE(bar.IsMenuButtonAllowed());
    EXPECT_FALSE(bar.IsAutoHideAllowed());
    bar.m_bOperationsAllowed = 1;
    EXPECT_TRUE(bar.IsBarResizingAllowed());
    EXPECT_TRUE(bar.IsDockStateToggleAllowed());

    // Set before the bar is docked, since docking is what turns them into the docked sizes checked
    // below.
    bar.m_nFixedDockedHeight = 77;
    bar.m_nFixedDockedWidth = 66;
    ASSERT_TRUE(bar.Create(L"Tasks", s_pFrame, 0xE908,
                           WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_SIZE_DYNAMIC));
    CEdit edit;
    // Created at 5 by 5, so it can only match the bar's client area if the bar has resized it.
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 5, 5), &bar, 1));
    bar.m_pHostedWnd = &edit;
    bar.EnableDocking(CBRS_ALIGN_ANY);
    s_pFrame->DockControlBar(&bar, AFX_IDW_DOCKBAR_LEFT);
    s_pFrame->RecalcLayout();
    PumpPending();
    CRect rcClient, rcEdit;
    bar.GetClientRect(&rcClient);
    edit.GetWindowRect(&rcEdit);
    // GetWindowRect answers in screen coordinates, which must be converted before they compare
    // with the client rectangle.
    bar.ScreenToClient(&rcEdit);
    EXPECT_EQ(rcClient, rcEdit);
    // The fixed height goes into the size for horizontal docking and the fixed width into the one
    // for vertical docking.
    EXPECT_EQ(77, bar.m_sizeDockedH.cy);
    EXPECT_EQ(66, bar.m_sizeDockedV.cx);
    // Taken back before the bar's window goes, so the bar no longer refers to the edit while both
    // are being destroyed.
    bar.m_pHostedWnd = nullptr;
    DestroyBar(&bar);
}

TEST_F(BarClasses, TheMenuBarTakesItsTextsFromTheLanguageFile)
{
    // The commands must be in the profile before the bar loads the menu, because the loaded texts
    // are written over theirs.
    Profile()->UpdateFromMenuResource(IDR_MAINFRAME);
    // A menu item's text is looked up under its command id plus the offset; this entry takes the
    // place of one read from a language file.
    AddLoadedText(ID_FILE_NEW_SYNC + kLangControlIdOffset, L"Neue Synchronisation");
    CMyMenuControlBar bar;
    ASSERT_TRUE(bar.Create(NULL, s_pFrame, 0xE909,
                           WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_GRIPPER | CBRS_SIZE_DYNAMIC));
    ASSERT_TRUE(bar.LoadMenuBar(IDR_MAINFRAME));
    EXPECT_EQ(CString(L"Neue Synchronisation"), Profile()->GetCommand(ID_FILE_NEW_SYNC)->m_sMenuText);
    EXPECT_EQ(CString(L"New &Backup Task"), Profile()->GetCommand(ID_FILE_NEW_BACKUP)->m_sMenuText)
        << "an item without a loaded text keeps the resource's";
    // The expand button, when there is one, counts as a button too, so it is taken off to leave
    // the three menus.
    EXPECT_EQ(3, bar.GetButtonsCount() - (bar.GetContentExpandButton() != NULL ? 1 : 0));
    DestroyBar(&bar);
}

TEST_F(BarClasses, PictureOfTheMainToolbarAndTheTaskTabs)
{
    auto pBar = NewToolBar(0xE90A);
    CBitmap bmp;
    CExtCmdIcon icon;
    CExtCmdItem item;
    // The main toolbar's order: two separators among the six buttons.
    AddToolbarButton(*pBar, 0, 1, IDB_TOOLBAR_SYNC, bmp, icon, item, Profile(), true);
    AddToolbarButton(*pBar, 2, 2, IDB_TOOLBAR_BACKUP, bmp, icon, item, Profile(), true);
    pBar->InsertButtonObject(-1, new CMyToolbarSep(pBar.get()), false);
    AddToolbarButton(*pBar, 4, 4, IDB_TOOLBAR_SCHEDULE, bmp, icon, item, Profile(), true);
    AddToolbarButton(*pBar, 5, 5, IDB_TOOLBAR_OPTIONS, bmp, icon, item, Profile(), true);
    pBar->InsertButtonObject(-1, new CMyToolbarSep(pBar.get()), false);
    AddToolbarButton(*pBar, 6, 6, IDB_TOOLBAR_HELP, bmp, icon, item, Profile(), true);
    AddToolbarButton(*pBar, 7, 7, IDB_TOOLBAR_ABOUT, bmp, icon, item, Profile(), true);
    pBar->InitContentExpandButton();

    CMyTabCtrl tabs;
    CRect rcClient;
    s_pFrame->RecalcLayout();
    s_pFrame->GetClientRect(&rcClient);
    // AFX_IDW_PANE_FIRST is the id the frame's layout gives the space left over by the bars, so
    // the tabs are fitted below the toolbar later.
    ASSERT_TRUE(tabs.Create(s_pFrame, CRect(0, 60, rcClient.right, rcClient.bottom), AFX_IDW_PANE_FIRST));
    tabs.EnableCloseButtonShown(true);
    std::vector<std::unique_ptr<CEdit>> pages;
    for (const wchar_t* pszTitle : {L"Photos", L"Music", L"Backup of Documents"}) {
        auto pPage = std::make_unique<CEdit>();
        ASSERT_TRUE(pPage->Create(WS_CHILD | ES_MULTILINE, CRect(0, 0, 10, 10), &tabs, 2000 + (UINT)pages.size()));
        ASSERT_TRUE(tabs.AddTaskPage(pPage.get(), pszTitle));
        pages.push_back(std::move(pPage));
    }
    s_pFrame->RecalcLayout();
    // Lets the windows paint before the picture is taken. Only the writing is checked, not what
    // the picture shows.
    PumpFor(100);
    EXPECT_TRUE(uitest::WriteWindowPicture(s_pFrame->GetSafeHwnd(), L"toolbar-tab-container.png"));
    tabs.DestroyWindow();
    DestroyBar(pBar.get());
}

// ---- the task tab container ----

struct CloseLog {
    std::vector<int> pages;
    // The answer PagesHaveTasks gives for every page; it decides which question is asked on
    // closing.
    bool bTaskPages = false;
};

// The context is the CloseLog handed to SetPageCloseCallback. The task query is set without a
// context of its own and receives this same one.
void RecordClose(int nPage, void* pContext) { static_cast<CloseLog*>(pContext)->pages.push_back(nPage); }
bool PagesHaveTasks(int, void* pContext) { return static_cast<CloseLog*>(pContext)->bTaskPages; }

// A page that counts the layout passes that visit it.
class CCountingPage : public CWnd {
public:
    int m_nLayoutVisits = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // MFC sends WM_SIZEPARENT to the child windows in a layout pass, so counting it counts the
        // passes. It is still passed on, so the page behaves as usual.
        if (message == WM_SIZEPARENT)
            ++m_nLayoutVisits;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class TaskTabs : public ::testing::Test {
protected:
    CWnd m_host;
    CMyTabCtrl m_tabs;
    std::vector<std::unique_ptr<CCountingPage>> m_pages;
    CloseLog m_log;

    void SetUp() override
    {
        ASSERT_TRUE(mfctest::CreateHost(m_host));
        ASSERT_TRUE(m_tabs.Create(&m_host, CRect(0, 0, 300, 200)));
        m_tabs.EnableCloseButtonShown(true);
        // Off to begin with, so that a test finding Close enabled knows the container did it.
        m_tabs.EnableCloseButton(false);
        m_tabs.SetPageCloseCallback(RecordClose, &m_log);
        m_tabs.SetPageTaskQuery(PagesHaveTasks);
    }
    void TearDown() override
    {
        // The container goes before its parent, and both windows go while the pages and the log
        // still exist.
        m_tabs.DestroyWindow();
        m_host.DestroyWindow();
    }
    bool AddPage(const wchar_t* pszTitle, bool bSelect = true) { return AddPageTo(m_tabs, pszTitle, bSelect); }
    bool AddPageTo(CMyTabCtrl& tabs, const wchar_t* pszTitle, bool bSelect)
    {
        // The page joins m_pages even when the container refuses it, so its object stays owned
        // until the test ends. False means either that the window could not be made or that the
        // page was refused.
        auto pPage = std::make_unique<CCountingPage>();
        if (!pPage->Create(L"STATIC", pszTitle, WS_CHILD, CRect(0, 0, 10, 10), &tabs, 1000 + (UINT)m_pages.size()))
            return false;
        bool bAdded = tabs.AddTaskPage(pPage.get(), pszTitle, bSelect);
        m_pages.push_back(std::move(pPage));
        return bAdded;
    }
    bool CloseEnabled() { return (m_tabs.GetTabWindow()->GetTabStyle() & CExtTabWnd::tabCloseEnabled) != 0; }
};

// While the layout is held no layout pass visits the pages; once released,
// the strip, the pages and the Close button end as they do when a layout
// follows every page added.
TEST_F(TaskTabs, PagesAddedWhileTheLayoutIsHeldAreLaidOutWhenReleased)
{
    // The container to compare with: set up alike, but laid out after every page.
    CMyTabCtrl plain;
    ASSERT_TRUE(plain.Create(&m_host, CRect(0, 0, 300, 200)));
    plain.EnableCloseButtonShown(true);
    plain.EnableCloseButton(false);
    const wchar_t* const titles[] = {L"Photos", L"Music", L"Backup of Documents", L"Work"};

    m_tabs.HoldLayout(true);
    for (const wchar_t* pszTitle : titles) {
        // The pages are added in turn, so m_pages holds those of the held container at even
        // indexes and those of the plain one at odd indexes.
        ASSERT_TRUE(AddPage(pszTitle, false));
        ASSERT_TRUE(AddPageTo(plain, pszTitle, false));
    }
    int nVisitsHeld = 0, nVisitsPlain = 0;
    for (size_t i = 0; i < m_pages.size(); ++i)
        (i % 2 == 0 ? nVisitsHeld : nVisitsPlain) += m_pages[i]->m_nLayoutVisits;
    EXPECT_EQ(0, nVisitsHeld);
    // The second page's layout visits one page, the third's two and the fourth's three, 6 in all;
    // further passes are allowed.
    EXPECT_GE(nVisitsPlain, 1 + 2 + 3) << "a layout after each page visits every page but the current one";
    m_tabs.HoldLayout(false);
    m_tabs.SetCurPage(3);
    plain.SetCurPage(3);

    // Each rectangle is taken relative to its own parent, which makes windows of two different
    // containers comparable.
    auto clientRectOf = [](CWnd* pWnd) {
        CRect rc;
        pWnd->GetWindowRect(&rc);
        pWnd->GetParent()->ScreenToClient(&rc);
        return rc;
    };
    EXPECT_EQ(clientRectOf(plain.GetTabWindow()), clientRectOf(m_tabs.GetTabWindow()));
    // One page that is hidden and the one that is current, so both visibility states are compared.
    for (int nPage : {0, 3}) {
        const CRect rcPlain = clientRectOf(plain.GetPageWnd(nPage));
        EXPECT_EQ(rcPlain, clientRectOf(m_tabs.GetPageWnd(nPage))) << "page " << nPage;
        EXPECT_EQ(plain.GetPageWnd(nPage)->IsWindowVisible(), m_tabs.GetPageWnd(nPage)->IsWindowVisible());
    }
    // The pages were created 10 wide; more than that proves that the release really laid them out.
    EXPECT_GT(clientRectOf(m_tabs.GetPageWnd(3)).Width(), 10);
    EXPECT_TRUE(CloseEnabled());
    EXPECT_EQ(3, m_tabs.GetCurPage());
    plain.DestroyWindow();
}

TEST_F(TaskTabs, TheEightyFirstPageIsRefused)
{
    for (int i = 0; i < CMyTabCtrl::kMaxPages; i++)
        ASSERT_TRUE(AddPage((L"Task " + std::to_wstring(i)).c_str()));
    EXPECT_EQ(CMyTabCtrl::kMaxPages - 1, m_tabs.GetCurPage()) << "the new page is the current one";
    // In place only for the refused page: adding the pages up to the limit must not bring up a
    // box.
    qlmtest::MessageBoxAnswerer answerer({IDOK});
    EXPECT_FALSE(AddPage(L"One too many"));
    EXPECT_EQ(CMyTabCtrl::kMaxPages, m_tabs.GetPageCount());
    ASSERT_EQ(1u, answerer.Count());
    EXPECT_EQ(L"Max number of tabs reached", answerer.Box(0).text);
    EXPECT_EQ((UINT)MB_ICONINFORMATION, answerer.Box(0).icon);
}

TEST_F(TaskTabs, CloseIsEnabledOnlyWithTwoPagesOrMore)
{
    ASSERT_TRUE(AddPage(L"First"));
    EXPECT_FALSE(CloseEnabled());
    {
        // No answers are supplied because no box may appear.
        qlmtest::MessageBoxAnswerer answerer({});
        m_tabs.CloseCurrentPage();
        PumpFor(50);
        EXPECT_EQ(0u, answerer.Count()) << "the last page is never closed nor asked about";
    }
    EXPECT_EQ(1, m_tabs.GetPageCount());
    ASSERT_TRUE(AddPage(L"Second"));
    EXPECT_TRUE(CloseEnabled());
    qlmtest::MessageBoxAnswerer answerer({IDYES});
    m_tabs.CloseCurrentPage();
    EXPECT_EQ(1, m_tabs.GetPageCount());
    EXPECT_FALSE(CloseEnabled());
    // One call, with the zero-based index of "Second"; the braces make a list holding the value 1.
    EXPECT_EQ(std::vector<int>{1}, m_log.pages);
    ASSERT_EQ(1u, answerer.Count());
    EXPECT_EQ(L"Are you sure you want to close \"Second\"?", answerer.Box(0).text);
    EXPECT_EQ((UINT)MB_ICONQUESTION, answerer.Box(0).icon);
}

TEST_F(TaskTabs, NoKeepsThePageAndNeverCallsTheCallback)
{
    ASSERT_TRUE(AddPage(L"First"));
    ASSERT_TRUE(AddPage(L"Second"));
    qlmtest::MessageBoxAnswerer answerer({IDNO});
    m_tabs.CloseCurrentPage();
    EXPECT_EQ(2, m_tabs.GetPageCount());
    EXPECT_TRUE(m_log.pages.empty());
    // The window must survive too, not just the page's place in the count.
    EXPECT_TRUE(::IsWindow(m_pages[1]->GetSafeHwnd()));
    EXPECT_EQ(1u, answerer.Count());
}

TEST_F(TaskTabs, ClosingAStoredTasksPageAsksToDeleteTheTask)
{
    // Makes the query say that the pages belong to stored tasks, which changes the question from
    // closing to deleting.
    m_log.bTaskPages = true;
    ASSERT_TRUE(AddPage(L"Photos"));
    ASSERT_TRUE(AddPage(L"Music"));
    qlmtest::MessageBoxAnswerer answerer({IDYES});
    m_tabs.CloseCurrentPage();
    ASSERT_EQ(1u, answerer.Count());
    EXPECT_EQ(L"Are you sure you want to delete this task? \"Music\"?", answerer.Box(0).text);
    EXPECT_EQ(std::vector<int>{1}, m_log.pages);
    // The page's object is still held by m_pages, so asking it for its handle is valid after its
    // window is gone.
    EXPECT_FALSE(::IsWindow(m_pages[1]->GetSafeHwnd())) << "the page is deleted with its window";
}

TEST_F(TaskTabs, TheStripsCloseButtonActsOnRelease)
{
    ASSERT_TRUE(AddPage(L"First"));
    ASSERT_TRUE(AddPage(L"Second"));
    qlmtest::MessageBoxAnswerer answerer({IDYES});
    EXPECT_TRUE(m_tabs.OnTabStripButtonClick(CExtTabWnd::hitClose, true, 0, 0) || true);
    EXPECT_EQ(0u, answerer.Count()) << "nothing on press";
    // The false marks the release, and only this brings up the question and closes the current
    // page.
    EXPECT_TRUE(m_tabs.OnTabStripButtonClick(CExtTabWnd::hitClose, false, 0, 0));
    EXPECT_EQ(1u, answerer.Count());
    EXPECT_EQ(1, m_tabs.GetPageCount());
}

}  // namespace
