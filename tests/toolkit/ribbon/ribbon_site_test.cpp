// The ribbon page's customize-site part: a page inside a ribbon popup asks
// its root page's site for field and colour services and closes its popup
// chain once a field's value is chosen or its list ends without a choice;
// without a root it answers as a
// plain site. Command updates count the page's shown buttons of a command;
// the site query is answered only for a send from the page's own thread.
#include <gtest/gtest.h>

#include "ExtOwnThreadMessage.h"
#include "ExtRibbonNodes.h"
#include "ExtRibbonPage.h"
#include "RibbonPageTestWindows.h"
#include "RibbonTestTree.h"
#include "controls/WindowTestSupport.h"

#include <functional>
#include <thread>
#include <vector>

using namespace ribbonharness;
using namespace ribbonpagetest;
using namespace controlstest;

namespace {

// A root page whose site answers with values of its own and counts the
// calls it gets.
class AnsweringPage : public CExtRibbonPage {
public:
    int m_nCalls = 0;
    CSize QueryTextFieldSpacing(CExtBarTextFieldButton*, CExtCustomizeCmdTreeNode*) override
    {
        m_nCalls++;
        return CSize(77, 5);
    }
    bool OnTextFieldVerify(CExtBarTextFieldButton*, CExtCustomizeCmdTreeNode*, LPCTSTR, LPCTSTR) override
    {
        m_nCalls++;
        return false;
    }
    CSize MeasureFieldListBoxMenu(CExtBarTextFieldButton*, CExtCustomizeCmdTreeNode*) override
    {
        m_nCalls++;
        return CSize(120, 90);
    }
    bool OnColorButtonGetDefaultText(CExtBarColorButton*, CExtCustomizeCmdTreeNode*, CString& strText) override
    {
        m_nCalls++;
        strText = _T("Automatic");
        return true;
    }
    bool OnTextFieldListBoxSelEndOK(CExtBarTextFieldButton*, CExtCustomizeCmdTreeNode*, CListBox&) override
    {
        m_nCalls++;
        return true;
    }
    bool OnTextFieldListBoxSelEndCancel(CExtBarTextFieldButton*, CExtCustomizeCmdTreeNode*, CListBox&) override
    {
        m_nCalls++;
        return true;
    }
    bool OnTextFieldListBoxSelChange(CExtBarTextFieldButton*, CExtCustomizeCmdTreeNode*, CListBox&) override
    {
        m_nCalls++;
        return true;
    }
    bool OnTextFieldListBoxClose(CExtBarTextFieldButton*, CExtCustomizeCmdTreeNode*, CListBox&) override
    {
        m_nCalls++;
        return true;
    }
    void SetTextFieldText(CExtBarTextFieldButton*, CExtCustomizeCmdTreeNode*, CString&, LPCTSTR) override
    {
        m_nCalls++;
    }
};

class RibbonSite : public ::testing::Test {
protected:
    // The tree outlives the pages' buttons, which refer to its nodes.
    RibbonTestTree m_tree = BuildRibbonTestTree();
    MessageLogWnd m_host;
    MessageLogWnd m_popupHost;
    AnsweringPage m_root;
    CExtRibbonPage m_hosted;

    void SetUp() override
    {
        ASSERT_TRUE(m_host.Create(40));
        ASSERT_TRUE(m_popupHost.Create(240));
        ASSERT_TRUE(CreatePage(m_root, m_host));
        ASSERT_TRUE(CreatePage(m_hosted, m_popupHost, CExtRibbonPage::hostPopup, m_root.m_hWnd));
    }
    void TearDown() override
    {
        m_hosted.DestroyWindow();
        m_root.DestroyWindow();
        m_popupHost.DestroyWindow();
        m_host.DestroyWindow();
        PumpFor(10);
    }
};

// One service asked of the popup-hosted page: what the root's site answers
// and what a site without a root answers.
struct ForwardCase {
    const char* name;
    std::function<CString(CExtRibbonPage&)> ask;
    CString fromRoot;
    CString withoutRoot;
};

CString SizeText(CSize size)
{
    CString s;
    s.Format(_T("%d,%d"), size.cx, size.cy);
    return s;
}

TEST_F(RibbonSite, APopupHostedPageAsksItsRootPagesSiteAndAPlainSiteWithoutOne)
{
    const ForwardCase cases[] = {
        {"spacing", [](CExtRibbonPage& p) { return SizeText(p.QueryTextFieldSpacing(NULL, NULL)); }, _T("77,5"),
         _T("2,1")},
        {"verify",
         [](CExtRibbonPage& p) { return CString(p.OnTextFieldVerify(NULL, NULL, _T("a"), _T("b")) ? "1" : "0"); },
         _T("0"), _T("1")},
        {"list size", [](CExtRibbonPage& p) { return SizeText(p.MeasureFieldListBoxMenu(NULL, NULL)); },
         _T("120,90"), _T("0,0")},
        {"colour text",
         [](CExtRibbonPage& p) {
             CString s;
             return p.QueryMenuItemText(NULL, NULL, s, false) ? s : CString(_T("-"));
         },
         _T("Automatic"), _T("-")},
    };
    for (const ForwardCase& c : cases) {
        const int nBefore = m_root.m_nCalls;
        EXPECT_EQ(c.fromRoot, c.ask(m_hosted)) << c.name;
        EXPECT_EQ(nBefore + 1, m_root.m_nCalls) << c.name;
    }
    // The root page itself has no root to pass to: it answers itself.
    EXPECT_EQ(CString(_T("77,5")), SizeText(m_root.QueryTextFieldSpacing(NULL, NULL)));
    m_root.DestroyWindow();
    for (const ForwardCase& c : cases)
        EXPECT_EQ(c.withoutRoot, c.ask(m_hosted)) << c.name;
}

// A field's list service asked of the popup-hosted page, and whether the
// page closes its popup chain after the root's site answered.
struct ListServiceCase {
    const char* name;
    std::function<void(CExtRibbonPage&, CListBox&)> call;
    bool bClosesChain;
};

TEST_F(RibbonSite, AListThatEndsOrAChosenValueClosesThePopupChainAfterTheRootAnswered)
{
    const ListServiceCase cases[] = {
        {"selection change", [](CExtRibbonPage& p, CListBox& l) { p.OnTextFieldListBoxSelChange(NULL, NULL, l); },
         false},
        {"selection accepted", [](CExtRibbonPage& p, CListBox& l) { p.OnTextFieldListBoxSelEndOK(NULL, NULL, l); },
         true},
        {"selection cancelled",
         [](CExtRibbonPage& p, CListBox& l) { p.OnTextFieldListBoxSelEndCancel(NULL, NULL, l); }, true},
        {"list closed", [](CExtRibbonPage& p, CListBox& l) { p.OnTextFieldListBoxClose(NULL, NULL, l); }, false},
        {"text set",
         [](CExtRibbonPage& p, CListBox&) {
             CString strValue;
             p.SetTextFieldText(NULL, NULL, strValue, _T("Title"));
         },
         true},
    };
    CListBox list;
    for (const ListServiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_popupHost.m_closes.clear();
        const int nBefore = m_root.m_nCalls;
        c.call(m_hosted, list);
        EXPECT_EQ(nBefore + 1, m_root.m_nCalls);
        PumpFor(20);
        EXPECT_EQ(c.bClosesChain ? 1u : 0u, m_popupHost.m_closes.size());
        EXPECT_TRUE(m_host.m_closes.empty());
        // The root page is in no popup: nothing to close there.
        c.call(m_root, list);
        PumpFor(20);
        EXPECT_TRUE(m_host.m_closes.empty());
    }
}

TEST_F(RibbonSite, CommandUpdatesCountTheShownButtonsOfTheCommandOnAVisiblePageOnly)
{
    AddCommand(m_tree.pQuickAccess, idBold, _T("Bold"));
    ASSERT_TRUE(m_root.SetButtonsFromNode(m_tree.pRoot.get()));
    EXPECT_EQ(2, m_root.UpdateCommandButtons(idBold, true));
    EXPECT_EQ(1, m_root.UpdateCommandButtons(idPaste, false));
    EXPECT_EQ(0, m_root.UpdateCommandButtons(99999, false));
    EXPECT_EQ(1, m_root.UpdateAllBars());
    m_root.ShowWindow(SW_HIDE);
    EXPECT_EQ(0, m_root.UpdateCommandButtons(idBold, true));
    EXPECT_EQ(0, m_root.UpdateAllBars());
}

TEST_F(RibbonSite, TheSiteQueryIsAnsweredForItsOwnThreadOnly)
{
    CExtCustomizeSite* pSite = NULL;
    EXPECT_EQ(1, ExtSendOwnThreadMessage(m_root.m_hWnd, CExtCustomizeSite::g_nMsgQueryCustomizeSite,
                                         (WPARAM)&pSite, 0));
    EXPECT_EQ(static_cast<CExtCustomizeSite*>(&m_root), pSite);
    EXPECT_EQ(static_cast<CExtCustomizeSite*>(&m_root), CExtCustomizeSite::FindSiteForWindow(m_root.m_hWnd));

    CExtCustomizeSite* pOther = NULL;
    LRESULT lResult = -1;
    bool bDone = false;
    const HWND hWndPage = m_root.m_hWnd;
    std::thread other([&] {
        DWORD_PTR dwResult = 0;
        ::SendMessageTimeout(hWndPage, CExtCustomizeSite::g_nMsgQueryCustomizeSite, (WPARAM)&pOther, 0,
                             SMTO_NORMAL, 3000, &dwResult);
        lResult = (LRESULT)dwResult;
        bDone = true;
    });
    PumpUntil([&] { return bDone; }, 4000);
    other.join();
    EXPECT_EQ(0, lResult);
    EXPECT_EQ(nullptr, pOther);
}

TEST_F(RibbonSite, APopupHostedPageIsNeitherHookedNorCustomizedOnItsOwn)
{
    EXPECT_FALSE(m_hosted.HookWindow(m_hosted.m_hWnd));
    EXPECT_FALSE(m_hosted.IsCustomizeEnabled());
    EXPECT_TRUE(m_root.IsCustomizeEnabled());
    CExtCustomizeSite* pSite = NULL;
    ExtSendOwnThreadMessage(m_hosted.m_hWnd, CExtCustomizeSite::g_nMsgQueryCustomizeSite, (WPARAM)&pSite, 0);
    EXPECT_EQ(nullptr, pSite);
}

}  // namespace
