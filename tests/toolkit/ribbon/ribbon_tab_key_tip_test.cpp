// A tab's key tip: on an expanded ribbon (or one that shows no page
// popups) it selects the tab and shows the page's key tips; on a minimized
// ribbon with page popups it opens the tab's page as a popup from the
// keyboard, shows its key tips and leaves the bar's key-tip mode. The typed
// key-tip characters are gone either way; off a ribbon bar a tab's key tip
// does nothing.
#include <gtest/gtest.h>

#include "ExtCustomizeCmdKeyTip.h"
#include "ExtRibbonBar.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonPage.h"
#include "controls/WindowTestSupport.h"

#include <string>
#include <vector>

using controlstest::PumpFor;

namespace {

// A bar that notes what a key tip makes it do.
class KeyTipBar : public CExtRibbonBar {
public:
    std::vector<std::string> m_log;
    bool OnDeliverButtonCmd(CExtBarButton* pButton) override
    {
        m_log.push_back("deliver " + std::to_string(pButton->GetCmdID(false)));
        return true;
    }
    void ShowKeyTipLevels(bool bTopLevel, bool bPageLevel) override
    {
        m_log.push_back(std::string("key tips ") + (bTopLevel ? "top" : "-") + (bPageLevel ? " page" : " -"));
    }
    bool ShowPagePopup(CExtBarButton* pTabButton, bool bFromKeyboard) override
    {
        m_log.push_back("page popup " + std::to_string(pTabButton->GetCmdID(false)) +
                        (bFromKeyboard ? " keyboard" : " mouse"));
        return true;
    }
};

enum : UINT { idTab = 0x7C0 };

TEST(RibbonTabKeyTip, SelectsTheTabOrOpensItsPagePopup)
{
    struct Case {
        const char* name;
        bool bExpanded;
        bool bPagePopups;
        std::vector<std::string> log;
        bool bMenuOpened;
        bool bKeyTipsModeAfter;
        bool bTopLevelKeyTipsAfter;
    };
    const Case cases[] = {
        {"expanded", true, true, {"deliver 1984", "key tips - page"}, false, true, false},
        {"minimized without page popups", false, false, {"deliver 1984", "key tips - page"}, false, true, false},
        {"minimized with page popups", false, true, {"page popup 1984 keyboard", "key tips - page"}, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyTipBar bar;
        ASSERT_TRUE(bar.CWnd::CreateEx(0, NULL, L"ribbon", WS_POPUP, 0, 0, 400, 120, NULL, NULL));
        CExtRibbonButtonTabPage* pTab = new CExtRibbonButtonTabPage(&bar, idTab);
        ASSERT_TRUE(bar.InsertButtonObject(-1, pTab, false));
        bar.SetRibbonExpanded(c.bExpanded, false);
        bar.SetPagePopupOnMinimized(c.bPagePopups);
        bar.m_nToolbarOptions |= CExtToolControlBar::optionKeyTipsEnabled;
        bar.SetKeyTipsMode(true);
        CExtCustomizeCmdKeyTip typed;
        typed.SetText(_T("H"));
        bar.SetKeyTipRecord(typed);
        bool bMenuOpened = !c.bMenuOpened;
        EXPECT_TRUE(pTab->OnKeyTipInvoke(bMenuOpened));
        EXPECT_EQ(c.log, bar.m_log);
        EXPECT_EQ(c.bMenuOpened, bMenuOpened);
        EXPECT_TRUE(bar.GetKeyTipRecord().IsEmpty());
        EXPECT_EQ(c.bKeyTipsModeAfter, bar.IsKeyTipsModeOn());
        EXPECT_EQ(c.bTopLevelKeyTipsAfter, bar.m_bTopLevelKeyTips);
        bar.DestroyWindow();
    }
}

TEST(RibbonTabKeyTip, OffARibbonBarItIsNotHandled)
{
    CExtRibbonPage page;
    CExtRibbonButtonTabPage tab(&page, idTab);
    bool bMenuOpened = true;
    EXPECT_FALSE(tab.OnKeyTipInvoke(bMenuOpened));
    CExtRibbonButtonTabPage loose(NULL, idTab);
    EXPECT_FALSE(loose.OnKeyTipInvoke(bMenuOpened));
}

}  // namespace
