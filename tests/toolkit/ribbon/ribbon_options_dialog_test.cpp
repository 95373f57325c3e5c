// The ribbon options dialog: the bar hands it the first page, itself and
// the quick access page class; it opens on the quick access page, cannot be
// made smaller than 5/6 x 7/8 of its first size, keeps its placement in the
// toolkit's state, shows "Empty" without pages, and ends at once when it
// cannot start. The Marlett arrow buttons size their glyph to the button.
// Each dialog runs modally; the test's script runs inside its loop and
// ends it with a posted click on OK or Cancel.
#include <gtest/gtest.h>

#include "ExtLabel.h"
#include "ExtRibbonBar.h"
#include "ExtRibbonOptionsDialog.h"
#include "ExtRibbonOptionsPageCustomizeQATB.h"
#include "PngWriter.h"
#include "RibbonOptionsTestSupport.h"
#include "RibbonTestFrame.h"
#include "controls/ProfileTestApp.h"
#include "controls/WindowTestSupport.h"

#include <memory>

using namespace ribbonharness;
using namespace ribbonoptionstest;
using controlstest::PumpFor;

namespace {

const wchar_t kStateSection[] = L"ResizableDialogs";
const wchar_t kStateEntry[] = L"RibbonOptionsDialog";

int CountThreadWindows()
{
    int nCount = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(),
                        [](HWND, LPARAM lParam) -> BOOL {
                            ++*reinterpret_cast<int*>(lParam);
                            return TRUE;
                        },
                        reinterpret_cast<LPARAM>(&nCount));
    return nCount;
}

// A frame with the harness ribbon, ended when the object goes.
struct Harness {
    CRibbonTestFrame* pFrame = new CRibbonTestFrame;
    bool Create() { return pFrame->CreateHost(); }
    CRibbonTestBar& Bar() { return pFrame->m_wndRibbon; }
    ~Harness()
    {
        if (pFrame->GetSafeHwnd() != NULL)
            pFrame->DestroyWindow();
        else
            delete pFrame;
    }
};

// A ribbon bar that lists the page classes it is given.
class CPagesBar : public CExtRibbonBar {
public:
    std::vector<CRuntimeClass*> classes;
    void RegisterOptionsPages(CExtRibbonOptionsDialog* pDialog) override
    {
        for (CRuntimeClass* pClass : classes)
            pDialog->m_arrPageClasses.Add(pClass);
    }
};

TEST(RibbonOptionsDialog, TakesThePageTheBarAndTheParent)
{
    CExtRibbonBar bar;
    CExtRibbonOptionsDialog dlg(30525, &bar, &bar);
    EXPECT_EQ(30525u, dlg.m_nInitialPageID);
    EXPECT_EQ(&bar, dlg.m_pRibbonBar);
    EXPECT_EQ(0, dlg.m_arrPageClasses.GetSize());
    EXPECT_STREQ(kStateSection, dlg.m_strStateSection);
    EXPECT_STREQ(kStateEntry, dlg.m_strStateEntry);
    EXPECT_TRUE(dlg.IsKindOf(RUNTIME_CLASS(CExtResizableDialog)));
    // The ribbon bar registers its quick access page.
    bar.RegisterOptionsPages(&dlg);
    ASSERT_EQ(1, dlg.m_arrPageClasses.GetSize());
    EXPECT_EQ(RUNTIME_CLASS(CExtRibbonOptionsPageCustomizeQATB), dlg.m_arrPageClasses[0]);
    std::unique_ptr<CObject> pMade(RUNTIME_CLASS(CExtRibbonOptionsDialog)->CreateObject());
    ASSERT_NE(nullptr, pMade.get());
    EXPECT_TRUE(pMade->IsKindOf(RUNTIME_CLASS(CExtRibbonOptionsDialog)));
    std::unique_ptr<CObject> pPage(RUNTIME_CLASS(CExtRibbonOptionsPageCustomizeQATB)->CreateObject());
    ASSERT_NE(nullptr, pPage.get());
    EXPECT_EQ(30525u, static_cast<CExtRibbonOptionsPage*>(pPage.get())->GetPageTemplateId());
}

// A bar without a quick access collection cannot fill the page: the file
// menu's Options opens the dialog, which ends at once and leaves no window.
TEST(RibbonOptionsDialog, TheFileMenusOptionsButtonRunsItAndComesBack)
{
    CExtRibbonBar bar;
    ASSERT_TRUE(bar.CWnd::CreateEx(0, NULL, L"ribbon", WS_POPUP, 0, 0, 400, 120, NULL, NULL));
    PumpFor(20);
    const int nWindowsBefore = CountThreadWindows();
    CExtPopupMenuWnd::RibbonFileMenuButtonData record;
    record.m_dwButton = CExtRibbonPage::fileMenuOptions;
    EXPECT_EQ(0, ::SendMessage(bar.m_hWnd, CExtPopupMenuWnd::g_nMsgRibbonFileMenuButtonInvocation,
                               reinterpret_cast<WPARAM>(&record), 0));
    PumpFor(20);
    EXPECT_EQ(nWindowsBefore, CountThreadWindows());
    EXPECT_TRUE(::IsWindow(bar.m_hWnd));
    EXPECT_TRUE(bar.IsWindowEnabled());
    bar.DestroyWindow();
}

// A dialog that cannot start ends itself with Cancel (a false answer from
// its initialisation alone would leave a modal dialog open).
TEST(RibbonOptionsDialog, EndsAtOnceWhenItCannotStart)
{
    struct Case {
        const char* pszName;
        bool bBar, bBarWindow;
        std::vector<CRuntimeClass*> classes;
    };
    const Case cases[] = {
        {"no bar", false, false, {}},
        {"bar without window", true, false, {}},
        {"a class that is no page", true, true, {RUNTIME_CLASS(CExtLabel)}},
        {"a page without its ribbon", true, true, {RUNTIME_CLASS(CExtRibbonOptionsPageCustomizeQATB)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CPagesBar bar;
        bar.classes = c.classes;
        if (c.bBarWindow) {
            ASSERT_TRUE(bar.CWnd::CreateEx(0, NULL, L"ribbon", WS_POPUP, 0, 0, 400, 120, NULL, NULL));
        }
        const int nWindowsBefore = CountThreadWindows();
        CScriptedOptionsDialog dlg(0, c.bBar ? &bar : NULL, NULL);
        EXPECT_EQ(IDCANCEL, dlg.DoModal());
        EXPECT_FALSE(dlg.bScriptRan);
        PumpFor(20);
        EXPECT_EQ(nWindowsBefore, CountThreadWindows());
        if (bar.GetSafeHwnd() != NULL)
            bar.DestroyWindow();
    }
}

// Without pages the placeholder stays and both buttons end the dialog with
// their own answer.
TEST(RibbonOptionsDialog, WithoutPagesShowsEmptyAndOkAndCancelWork)
{
    controlstest::CProfileTestApp app(L"RibbonOptionsEmpty");
    for (int nButton : {IDOK, IDCANCEL}) {
        CPagesBar bar;
        ASSERT_TRUE(bar.CWnd::CreateEx(0, NULL, L"ribbon", WS_POPUP, 0, 0, 400, 120, NULL, NULL));
        CScriptedOptionsDialog dlg(0, &bar, NULL);
        bool bEmptyShown = false;
        std::wstring strEmpty;
        dlg.script = [&](CScriptedOptionsDialog& d) {
            bEmptyShown = d.m_wndPlaceholder.IsWindowVisible() != FALSE;
            CString str;
            d.m_wndPlaceholder.GetWindowText(str);
            strEmpty = (LPCWSTR)str;
            d.PostClick(nButton);
        };
        EXPECT_EQ(nButton, dlg.DoModal());
        EXPECT_TRUE(dlg.bScriptRan);
        EXPECT_TRUE(bEmptyShown);
        EXPECT_EQ(L"Empty", strEmpty);
        bar.DestroyWindow();
    }
}

TEST(RibbonOptionsDialog, OpensOnTheQuickAccessPage)
{
    controlstest::CProfileTestApp app(L"RibbonOptionsOpen");
    Harness harness;
    ASSERT_TRUE(harness.Create());
    // The dialog shows the frame's icon.
    const HICON hFrameIcon = ::LoadIconW(NULL, MAKEINTRESOURCEW(32516));
    harness.pFrame->SendMessage(WM_SETICON, ICON_BIG, (LPARAM)hFrameIcon);
    CScriptedOptionsDialog dlg(0, &harness.Bar(), &harness.Bar());
    dlg.script = [&](CScriptedOptionsDialog& d) {
        EXPECT_EQ((LRESULT)hFrameIcon, d.SendMessage(WM_GETICON, ICON_BIG, 0));
        EXPECT_EQ((LRESULT)hFrameIcon, d.SendMessage(WM_GETICON, ICON_SMALL, 0));
        CExtRibbonOptionsPageCustomizeQATB* pPage = d.QuickAccessPage();
        ASSERT_NE(nullptr, pPage);
        EXPECT_EQ(30525u, d.m_nInitialPageID);
        EXPECT_TRUE(pPage->IsWindowVisible());
        EXPECT_FALSE(d.m_wndPlaceholder.IsWindowVisible());
        EXPECT_EQ(d.m_hWnd, ::GetParent(pPage->m_hWnd));
        // The page fills the placeholder's place, which is the page area.
        CRect rcPage, rcArea;
        pPage->GetWindowRect(&rcPage);
        d.m_wndPlaceholder.GetWindowRect(&rcArea);
        EXPECT_EQ(rcArea, rcPage);
        // The page list holds the page under its title, selected; it
        // takes no page twice and knows no other.
        EXPECT_EQ(0, d.m_wndPageList.FindPage(pPage));
        EXPECT_FALSE(d.m_wndPageList.AddPage(pPage));
        EXPECT_FALSE(d.m_wndPageList.AddPage(NULL));
        EXPECT_EQ(-1, d.m_wndPageList.FindPage(NULL));
        EXPECT_FALSE(d.m_wndPageList.SelectPage(NULL));
        EXPECT_TRUE(d.m_wndPageList.SelectPage(pPage));
        CExtToolBoxWnd::TOOLBOX_ITEM_DATA* pGroup = d.m_wndPageList.GetPageGroup();
        ASSERT_NE(nullptr, pGroup);
        EXPECT_STREQ(L"Gallery group", pGroup->GetText());
        ASSERT_NE(nullptr, pGroup->m_pFirstChild);
        EXPECT_STREQ(L"Customize", pGroup->m_pFirstChild->GetText());
        EXPECT_NE(0u, pGroup->m_pFirstChild->GetState() & CExtToolBoxWnd::itemSelected);
        EXPECT_EQ(L"Customize the Quick Access Toolbar and keyboard shortcuts",
                  std::wstring((LPCWSTR)pPage->m_strCaptionText));
        // Bound to the ribbon's profile while it exists; an icon of its own.
        EXPECT_STREQ(kRibbonProfileName, g_CmdManager->GetProfileNameForWindow(d.m_hWnd));
        EXPECT_NE(0, d.SendMessage(WM_GETICON, ICON_BIG, 0));
        // OK sits centred between the page area and the client's bottom.
        CRect rcClient, rcOK;
        d.GetClientRect(&rcClient);
        d.m_wndOK.GetWindowRect(&rcOK);
        d.ScreenToClient(&rcArea);
        d.ScreenToClient(&rcOK);
        EXPECT_LE(std::abs((rcOK.top - rcArea.bottom) - (rcClient.bottom - rcOK.bottom)), 1);
        // The smallest tracking size: 5/6 of the first width, 7/8 of the
        // first height.
        CRect rcWindow;
        d.GetWindowRect(&rcWindow);
        MINMAXINFO mmi = {};
        d.SendMessage(WM_GETMINMAXINFO, 0, (LPARAM)&mmi);
        EXPECT_EQ(::MulDiv(rcWindow.Width(), 5, 6), mmi.ptMinTrackSize.x);
        EXPECT_EQ(::MulDiv(rcWindow.Height(), 7, 8), mmi.ptMinTrackSize.y);

        // Grown by (100, 60): the page list keeps its width and takes the
        // height, the page takes both, OK and Cancel follow the corner; on
        // the page the arrows follow its right edge and the lists share the
        // width.
        auto rectOf = [](CWnd& wnd) {
            CRect rc;
            wnd.GetWindowRect(&rc);
            return rc;
        };
        const CRect rcList0 = rectOf(d.m_wndPageList), rcPage0 = rectOf(*pPage), rcCancel0 = rectOf(d.m_wndCancel);
        const CRect rcUp0 = rectOf(pPage->m_wndUp), rcCommands0 = rectOf(pPage->m_wndCommandList);
        d.SetWindowPos(NULL, 0, 0, rcWindow.Width() + 100, rcWindow.Height() + 60,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        const CRect rcList1 = rectOf(d.m_wndPageList), rcPage1 = rectOf(*pPage), rcCancel1 = rectOf(d.m_wndCancel);
        const CRect rcUp1 = rectOf(pPage->m_wndUp), rcCommands1 = rectOf(pPage->m_wndCommandList);
        EXPECT_EQ(rcList0.Width(), rcList1.Width());
        EXPECT_EQ(rcList0.Height() + 60, rcList1.Height());
        EXPECT_EQ(rcPage0.Size() + CSize(100, 60), rcPage1.Size());
        EXPECT_EQ(rcCancel0.TopLeft() + CSize(100, 60), rcCancel1.TopLeft());
        EXPECT_EQ(rcCancel0.Size(), rcCancel1.Size());
        EXPECT_EQ(rcUp0.left + 100, rcUp1.left);
        EXPECT_EQ(rcUp0.Size(), rcUp1.Size());
        // Half the growth, rounded at either end.
        EXPECT_NEAR(rcCommands0.Width() + 50, rcCommands1.Width(), 1);
        EXPECT_EQ(rcCommands0.Height() + 60, rcCommands1.Height());
        d.PostClick(IDCANCEL);
    };
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_TRUE(dlg.bScriptRan);
    EXPECT_TRUE(harness.Bar().IsWindowEnabled() || harness.pFrame->IsWindowEnabled());
    // The binding went with the window.
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(dlg.m_hWnd));
}

// What a thread timer saw of the options dialog the bar opened itself.
struct OpenedDialog {
    bool bFound = false;
    UINT nInitialPageID = 0;
    bool bPageShown = false;
};
OpenedDialog* g_pOpened = NULL;

void CALLBACK CancelOpenedDialog(HWND, UINT, UINT_PTR nTimer, DWORD)
{
    ::EnumThreadWindows(::GetCurrentThreadId(),
                        [](HWND hWnd, LPARAM) -> BOOL {
                            CExtRibbonOptionsDialog* pDlg =
                                DYNAMIC_DOWNCAST(CExtRibbonOptionsDialog, CWnd::FromHandlePermanent(hWnd));
                            if (pDlg == NULL || !pDlg->IsWindowVisible() || g_pOpened == NULL || g_pOpened->bFound)
                                return TRUE;
                            g_pOpened->bFound = true;
                            g_pOpened->nInitialPageID = pDlg->m_nInitialPageID;
                            CWnd* pPage = pDlg->GetDlgItem(30525);
                            g_pOpened->bPageShown = pPage != NULL && pPage->IsWindowVisible();
                            ::PostMessageW(hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                                           (LPARAM)::GetDlgItem(hWnd, IDCANCEL));
                            return FALSE;
                        },
                        0);
    if (g_pOpened != NULL && g_pOpened->bFound)
        ::KillTimer(NULL, nTimer);
}

// The quick access menu's "Customize Quick Access Toolbar" runs the dialog
// on the quick access page.
TEST(RibbonOptionsDialog, TheQuickAccessMenusCustomizeOpensItOnItsPage)
{
    controlstest::CProfileTestApp app(L"RibbonOptionsCommand");
    Harness harness;
    ASSERT_TRUE(harness.Create());
    OpenedDialog opened;
    g_pOpened = &opened;
    const UINT_PTR nTimer = ::SetTimer(NULL, 0, 100, &CancelOpenedDialog);
    harness.Bar().SendMessage(WM_COMMAND, MAKEWPARAM(30513, 0), 0);
    ::KillTimer(NULL, nTimer);
    g_pOpened = NULL;
    EXPECT_TRUE(opened.bFound);
    EXPECT_EQ(30525u, opened.nInitialPageID);
    EXPECT_TRUE(opened.bPageShown);
    EXPECT_TRUE(harness.pFrame->IsWindowEnabled());
}

TEST(RibbonOptionsDialog, ItsPlacementComesBackNextTime)
{
    controlstest::CProfileTestApp app(L"RibbonOptionsPlacement");
    Harness harness;
    ASSERT_TRUE(harness.Create());
    CRect rcMoved;
    {
        CScriptedOptionsDialog dlg(0, &harness.Bar(), &harness.Bar());
        dlg.script = [&](CScriptedOptionsDialog& d) {
            CRect rc;
            d.GetWindowRect(&rc);
            rcMoved = CRect(CPoint(40, 30), CSize(rc.Width() + 60, rc.Height() + 40));
            d.SetWindowPos(NULL, rcMoved.left, rcMoved.top, rcMoved.Width(), rcMoved.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE);
            d.GetWindowRect(&rcMoved);
            d.PostClick(IDOK);
        };
        EXPECT_EQ(IDOK, dlg.DoModal());
    }
    EXPECT_FALSE(app.GetProfileString(kStateSection, kStateEntry).IsEmpty());
    CScriptedOptionsDialog dlg(30525, &harness.Bar(), &harness.Bar());
    CRect rcAgain;
    dlg.script = [&](CScriptedOptionsDialog& d) {
        d.GetWindowRect(&rcAgain);
        d.PostClick(IDCANCEL);
    };
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ(rcMoved, rcAgain);
}

TEST(RibbonOptionsPageMarlettButton, TheGlyphFollowsTwoThirdsOfTheSmallerSide)
{
    struct Case {
        CSize size;
        int nPoints;
    };
    const Case cases[] = {
        {CSize(30, 21), 14}, {CSize(21, 30), 14}, {CSize(9, 40), 6},
        {CSize(8, 8), 6},    {CSize(0, 0), 6},    {CSize(90, 60), 40},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.nPoints, CExtRibbonOptionsPage::CSimpleMarlettButton::GlyphPointSize(c.size))
            << c.size.cx << " x " << c.size.cy;

    // A real button gets a Marlett font of that size and keeps it.
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, L"STATIC", L"parent", WS_POPUP, 0, 0, 200, 100, NULL, NULL));
    for (const CSize& size : {CSize(30, 21), CSize(60, 90)}) {
        CExtRibbonOptionsPage::CSimpleMarlettButton button;
        ASSERT_TRUE(button.Create(L"5", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(CPoint(0, 0), size), &parent, 100));
        HFONT hFont = (HFONT)button.SendMessage(WM_GETFONT);
        ASSERT_NE(nullptr, hFont);
        EXPECT_EQ(hFont, (HFONT)button.m_fontGlyph.GetSafeHandle());
        LOGFONTW lf = {};
        ASSERT_NE(0, ::GetObjectW(hFont, sizeof(lf), &lf));
        EXPECT_STREQ(L"Marlett", lf.lfFaceName);
        HDC hDC = ::GetDC(NULL);
        const int nDpiX = ::GetDeviceCaps(hDC, LOGPIXELSX), nDpiY = ::GetDeviceCaps(hDC, LOGPIXELSY);
        ::ReleaseDC(NULL, hDC);
        const int nTenths = ::MulDiv(CExtRibbonOptionsPage::CSimpleMarlettButton::GlyphPointSize(size) * 10, 96, nDpiX);
        EXPECT_EQ(-::MulDiv(nTenths, nDpiY, 720), lf.lfHeight);
        // Resized, the glyph follows the new size.
        const CSize sizeNew(size.cx * 2, size.cy * 2);
        button.SetWindowPos(NULL, 0, 0, sizeNew.cx, sizeNew.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        ASSERT_NE(0, ::GetObjectW((HFONT)button.SendMessage(WM_GETFONT), sizeof(lf), &lf));
        const int nNewTenths =
            ::MulDiv(CExtRibbonOptionsPage::CSimpleMarlettButton::GlyphPointSize(sizeNew) * 10, 96, nDpiX);
        EXPECT_EQ(-::MulDiv(nNewTenths, nDpiY, 720), lf.lfHeight);
        button.DestroyWindow();
    }
    parent.DestroyWindow();
}

TEST(RibbonOptionsDialog, OpeningAndClosingLeavesNoHandles)
{
    controlstest::CProfileTestApp app(L"RibbonOptionsHandles");
    Harness harness;
    ASSERT_TRUE(harness.Create());
    bool bWritten = false;
    controlstest::ExpectRoundsLeaveNothingBehind(
        [&]() {
            CScriptedOptionsDialog dlg(0, &harness.Bar(), &harness.Bar());
            dlg.script = [&](CScriptedOptionsDialog& d) {
                if (!bWritten) {
                    d.UpdateWindow();
                    controlstest::PumpFor(50);
                    CRect rc;
                    d.GetWindowRect(&rc);
                    HDC hScreen = ::GetDC(NULL);
                    HDC hMem = ::CreateCompatibleDC(hScreen);
                    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, rc.Width(), rc.Height());
                    HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
                    ::BitBlt(hMem, 0, 0, rc.Width(), rc.Height(), hScreen, rc.left, rc.top, SRCCOPY);
                    bWritten = qlmtest::WritePngFromDC(qlmtest::PicturePath(L"ribbon", L"options.png"), hMem,
                                                       rc.Width(), rc.Height());
                    ::SelectObject(hMem, hOld);
                    ::DeleteObject(hBitmap);
                    ::DeleteDC(hMem);
                    ::ReleaseDC(NULL, hScreen);
                }
                d.PostClick(IDCANCEL);
            };
            EXPECT_EQ(IDCANCEL, dlg.DoModal());
        },
        3, 20);
    EXPECT_TRUE(bWritten);
}

} // namespace
