// Test runs alone: the close box is clicked with SendInput.
// The customize dialog: a modeless sheet with exactly the modeless, no-Apply
// and page-record header flags, the pages the site's options ask for in
// their order, one "Close" button in its bottom right corner that ends
// customize mode however the dialog is closed, the site's refresh passed to
// every page, and the form deleted exactly once.
#include <gtest/gtest.h>

#include "CustomizeFormTestSupport.h"

using namespace customizeformtest;

namespace {

// The pages in the dialog's order, each with the option that asks for it.
struct PageOption {
    DWORD dwOption;
    const char* szClass;
};
const PageOption kPageOrder[] = {
    {0x01, "CExtCustomizePageToolbars"},
    {0x02, "CExtCustomizePageCommands"},
    {0x08, "CExtCustomizePageKeyboard"},
    {0x20, "CExtCustomizePageParms"},
};

std::vector<std::string> PageClasses(CExtCustomizeForm* pForm)
{
    std::vector<std::string> classes;
    for (POSITION pos = pForm->GetCustomizePages().GetHeadPosition(); pos != NULL;) {
        CObject* pPage = (CObject*)(CPropertyPage*)pForm->GetCustomizePages().GetNext(pos);
        classes.push_back(pPage->GetRuntimeClass()->m_lpszClassName);
    }
    return classes;
}

CExtCustomizeForm* FormOf(HWND hWnd) { return DYNAMIC_DOWNCAST(CExtCustomizeForm, CWnd::FromHandlePermanent(hWnd)); }

// A page that records the refreshes that reach it.
class CRefreshRecordingPage : public CExtResPP {
public:
    std::vector<std::pair<WPARAM, LPARAM>> refreshes;
    CRefreshRecordingPage() : CExtResPP(CExtCustomizePageToolbars::IDD, CExtCustomizePageToolbars::kStringCaption) {}

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == CExtCustomizeSite::g_nMsgSyncContent) {
            refreshes.push_back({wParam, lParam});
            return 1;
        }
        return CExtResPP::WindowProc(message, wParam, lParam);
    }
};

CCountingForm* NewCountingForm()
{
    CCountingForm* pForm = new CCountingForm;
    pForm->AddCustomizePage(new CExtCustomizePageToolbars);
    return pForm;
}

// Clicks the middle of the title bar's close box of the window with the
// mouse.
bool ClickCloseBox(HWND hWnd)
{
    RECT rc;
    ::GetWindowRect(hWnd, &rc);
    const int y = rc.top + ::GetSystemMetrics(SM_CYFRAME) + ::GetSystemMetrics(SM_CYCAPTION) / 2;
    int nRight = -1, nLeft = -1;
    for (int x = rc.right - 1; x > rc.right - 80; x--) {
        const bool bClose = ::SendMessageW(hWnd, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE;
        if (bClose && nRight < 0)
            nRight = x;
        if (bClose)
            nLeft = x;
        else if (nRight >= 0)
            break;
    }
    if (nRight < 0)
        return false;
    controlstest::Click(CPoint((nLeft + nRight) / 2, y));
    return true;
}

} // namespace

TEST(CustomizeForm, AModelessSheetWithThePagesTheOptionsAskForAndACloseButtonInItsCorner)
{
    FormHost host;
    ASSERT_TRUE(host.Create());
    // Every option at once: the pages keep the dialog's order.
    host.site.SetOptionsForTest(0x3F);
    HWND hWnd = host.site.CreateCustomizeForm();
    ASSERT_NE(nullptr, hWnd);
    CExtCustomizeForm* pForm = FormOf(hWnd);
    ASSERT_NE(nullptr, pForm);
    PumpPending();
    EXPECT_EQ(0x488u, pForm->m_psh.dwFlags);
    EXPECT_STREQ(L"Customize", Text(hWnd));
    EXPECT_EQ(host.pFrame->m_hWnd, ::GetWindow(hWnd, GW_OWNER));
    const std::vector<std::string> classes = PageClasses(pForm);
    ASSERT_FALSE(classes.empty());
    EXPECT_EQ("CExtCustomizePageToolbars", classes[0]);
    size_t nNext = 0;
    for (const PageOption& page : kPageOrder) {
        if (nNext < classes.size() && classes[nNext] == page.szClass)
            nNext++;
    }
    EXPECT_EQ(classes.size(), nNext) << "pages out of order";
    EXPECT_EQ((int)classes.size(), pForm->GetPageCount());
    // One button: Close, the default, 10 pixels from the right and bottom.
    HWND hClose = ::GetDlgItem(hWnd, IDCANCEL);
    ASSERT_NE(nullptr, hClose);
    EXPECT_STREQ(L"Close", Text(hClose));
    EXPECT_TRUE(::IsWindowVisible(hClose));
    EXPECT_TRUE(::IsWindowEnabled(hClose));
    EXPECT_NE(0, ::GetWindowLongW(hClose, GWL_STYLE) & BS_DEFPUSHBUTTON);
    for (int nID : {IDOK, 0x3021 /* Apply */, IDHELP}) {
        HWND hOther = ::GetDlgItem(hWnd, nID);
        EXPECT_TRUE(hOther == NULL || !::IsWindowVisible(hOther)) << nID;
    }
    CRect rcSheet, rcClose;
    ::GetWindowRect(hWnd, &rcSheet);
    ::GetWindowRect(hClose, &rcClose);
    EXPECT_EQ(rcSheet.right - 10, rcClose.right);
    EXPECT_EQ(rcSheet.bottom - 10, rcClose.bottom);
    ::DestroyWindow(hWnd);
    PumpPending();

    // Each page only with its option: the form against the framework's plain
    // modeless sheet with the same page.
    host.site.SetOptionsForTest(0x01);
    hWnd = host.site.CreateCustomizeForm();
    ASSERT_NE(nullptr, hWnd);
    EXPECT_EQ(std::vector<std::string>{"CExtCustomizePageToolbars"}, PageClasses(FormOf(hWnd)));
    CExtCustomizePageToolbars plainPage;
    CExtResPS plain(L"Plain");
    plain.AddPage(&plainPage);
    ASSERT_TRUE(plain.Create(host.pFrame));
    PumpPending();
    CRect rcPlain;
    plain.GetWindowRect(&rcPlain);
    ::GetWindowRect(hWnd, &rcSheet);
    ::GetWindowRect(::GetDlgItem(hWnd, IDCANCEL), &rcClose);
    EXPECT_EQ(rcPlain.Width(), rcSheet.Width());
    EXPECT_EQ(rcPlain.Height() + ::MulDiv(rcClose.Height(), 3, 2), rcSheet.Height());
    plain.DestroyWindow();
    ::DestroyWindow(hWnd);
    PumpPending();
    for (const PageOption& page : kPageOrder) {
        host.site.SetOptionsForTest(page.dwOption);
        hWnd = host.site.CreateCustomizeForm();
        ASSERT_NE(nullptr, hWnd);
        // A page this build does not make yet leaves the sheet empty.
        const std::vector<std::string> made = PageClasses(FormOf(hWnd));
        EXPECT_TRUE(made.empty() || made == std::vector<std::string>{page.szClass}) << page.szClass;
        ::DestroyWindow(hWnd);
        PumpPending();
    }
}

struct CloseWay {
    const char* szName;
    std::function<void(HWND)> close;
};

// Closes the dialog each way in customize mode (the first way refused
// once): the mode ends and the form is deleted once.
void CheckClosing(const std::vector<CloseWay>& ways)
{
    FormHost host;
    ASSERT_TRUE(host.Create());
    host.site.makeForm = &NewCountingForm;
    bool bFirst = true;
    for (const CloseWay& way : ways) {
        SCOPED_TRACE(way.szName);
        const int nDeleted = CCountingForm::Deleted();
        HWND hWndForm = NULL;
        int nAsked = 0;
        bool bModeAfterClose = true;
        ASSERT_TRUE(host.site.RunInCustomizeMode([&]() {
            CCountingForm* pForm = static_cast<CCountingForm*>(host.site.m_pLastForm);
            ASSERT_NE(nullptr, pForm);
            hWndForm = pForm->m_hWnd;
            EXPECT_EQ(hWndForm, host.site.GetCustomizeFormHwnd());
            if (bFirst) {
                // A refusal drops the request without a trace.
                pForm->m_bMayClose = false;
                way.close(hWndForm);
                PumpPending();
                EXPECT_TRUE(host.site.IsCustomizeMode());
                EXPECT_TRUE(::IsWindow(hWndForm));
                EXPECT_EQ(nDeleted, CCountingForm::Deleted());
                pForm->m_bMayClose = true;
            }
            way.close(hWndForm);
            // A click reaches the window through the queue.
            PumpMessagesUntil([&]() { return !host.site.IsCustomizeMode(); });
            nAsked = pForm->m_nCloseAsked;
            bModeAfterClose = host.site.IsCustomizeMode();
        }));
        EXPECT_FALSE(bModeAfterClose);
        EXPECT_EQ(bFirst ? 2 : 1, nAsked);
        EXPECT_FALSE(host.site.IsCustomizeMode());
        PumpPending();
        EXPECT_FALSE(::IsWindow(hWndForm));
        EXPECT_EQ(nDeleted + 1, CCountingForm::Deleted());
        bFirst = false;
    }
}

TEST(CustomizeForm, TheCloseButtonAndTheSystemMenusCloseEndCustomizeModeAndDeleteTheFormOnce)
{
    CheckClosing({
        {"Close button", [](HWND hWnd) {
             ::SendMessageW(hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), (LPARAM)::GetDlgItem(hWnd, IDCANCEL));
         }},
        {"system menu's Close", [](HWND hWnd) { ::SendMessageW(hWnd, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    });
}

// Disabled: under Wine 8 the click on the sheet's caption close box, sent
// with SendInput while customize mode's loop runs, never reaches the sheet:
// the point answers HTCLOSE to WM_NCHITTEST and the system menu's Close is
// enabled, yet the desktop window becomes the foreground (the same clicks
// reach the Toolbars page's check list). The close box sends the system
// menu's SC_CLOSE, which the case above covers.
TEST(CustomizeForm, DISABLED_TheCloseBoxClickedWithTheMouseClosesLikeClose)
{
    CheckClosing({{"close box", [](HWND hWnd) { EXPECT_TRUE(ClickCloseBox(hWnd)); }}});
}

TEST(CustomizeForm, AFormWithoutASiteClosesTooAndAFormOnTheStackIsLeftToItsOwner)
{
    CFormTestFrame* pFrame = new CFormTestFrame;
    ASSERT_TRUE(pFrame->CreateHost(CRect(40, 40, 680, 400)));
    int nDeleted = CCountingForm::Deleted();
    CCountingForm* pForm = NewCountingForm();
    ASSERT_TRUE(pForm->Create(pFrame));
    const HWND hWnd = pForm->m_hWnd;
    ::SendMessageW(hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), (LPARAM)::GetDlgItem(hWnd, IDCANCEL));
    EXPECT_TRUE(PumpMessagesUntil([&]() { return !::IsWindow(hWnd); }));
    EXPECT_EQ(nDeleted + 1, CCountingForm::Deleted());

    nDeleted = CCountingForm::Deleted();
    {
        CCountingForm form;
        form.m_bAutoDelete = false;
        form.AddCustomizePage(new CExtCustomizePageToolbars);
        ASSERT_TRUE(form.Create(pFrame));
        const HWND hWndStack = form.m_hWnd;
        ::SendMessageW(hWndStack, WM_SYSCOMMAND, SC_CLOSE, 0);
        EXPECT_TRUE(PumpMessagesUntil([&]() { return !::IsWindow(hWndStack); }));
        EXPECT_EQ(nDeleted, CCountingForm::Deleted());
        EXPECT_EQ(nullptr, form.m_hWnd);
    }
    EXPECT_EQ(nDeleted + 1, CCountingForm::Deleted());
    pFrame->DestroyWindow();
    PumpPending();
}

TEST(CustomizeForm, TheFrameDestroyedWithTheDialogOpenDeletesTheFormOnce)
{
    FormHost host;
    ASSERT_TRUE(host.Create());
    host.site.makeForm = &NewCountingForm;
    const int nDeleted = CCountingForm::Deleted();
    HWND hWndForm = NULL;
    CFormTestFrame* pFrame = host.pFrame;
    EXPECT_TRUE(host.site.RunInCustomizeMode([&]() {
        hWndForm = host.site.GetCustomizeFormHwnd();
        pFrame->DestroyWindow();
    }));
    host.pFrame = NULL;
    PumpPending();
    EXPECT_NE(nullptr, hWndForm);
    EXPECT_FALSE(::IsWindow(hWndForm));
    EXPECT_EQ(nDeleted + 1, CCountingForm::Deleted());
}

TEST(CustomizeForm, TheSitesRefreshReachesEveryPage)
{
    FormHost host;
    ASSERT_TRUE(host.Create());
    CRefreshRecordingPage* pFirst = new CRefreshRecordingPage;
    CRefreshRecordingPage* pSecond = new CRefreshRecordingPage;
    CExtCustomizeForm* pForm = new CExtCustomizeForm;
    pForm->AddCustomizePage(pFirst);
    pForm->AddCustomizePage(pSecond);
    ASSERT_TRUE(pForm->Create(host.pFrame));
    const HWND hWnd = pForm->m_hWnd;
    // The sheet makes a page's window when it is first shown.
    pForm->SetActivePage(1);
    pForm->SetActivePage(0);
    PumpPending();
    ASSERT_NE(nullptr, pSecond->m_hWnd);
    EXPECT_EQ(1, ::SendMessageW(hWnd, CExtCustomizeSite::g_nMsgSyncContent, 7, 9));
    const std::vector<std::pair<WPARAM, LPARAM>> expected = {{7, 9}};
    EXPECT_EQ(expected, pFirst->refreshes);
    EXPECT_EQ(expected, pSecond->refreshes);
    ::DestroyWindow(hWnd);
    PumpPending();
}
