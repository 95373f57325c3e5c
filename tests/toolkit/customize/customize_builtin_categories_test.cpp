// The site's own categories: "All commands" lists every listable command of
// the window's profile, those with a text in code-unit order of the text
// without '&' (upper case first), then those without a text in the
// profile's order; the "New Menu" category holds one unlisted pop-up node
// made like a sub-menu; both take their names again when asked.
#include <gtest/gtest.h>

#include "CustomizeSiteTestFrame.h"
#include "CmdTreeIds.h"
#include "ExtCmdProfile.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

using namespace customizeframetest;

namespace {

class CListedFlags : public CExtCustomizeSite::ICustomizeCategoryEnumSite {
public:
    std::vector<std::pair<std::wstring, bool>> seen;
    bool OnCustomizeCategoryEnum(int, CExtCustomizeCmdTreeNode* pRoot, bool bListed) override
    {
        seen.emplace_back(std::wstring(pRoot->GetThirdText()), bListed);
        return true;
    }
};

class BuiltInCategories : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pFrame = new CModeSiteFrame;
        ASSERT_TRUE(m_pFrame->CreateHost(CRect(40, 60, 760, 360)));
        // Texts that sort by code unit, '&' left out; two without a text.
        const std::pair<UINT, const wchar_t*> extra[] = {
            {0x8701, L"&beta"}, {0x8702, L"Alpha"}, {0x8703, L"alpha"}, {0x8704, L""}, {0x8705, L""},
            {0x8706, L"Z&ulu"}};
        for (const auto& e : extra) {
            CExtCmdItem cmd(e.first);
            cmd.m_sMenuText = e.second;
            g_CmdManager->SetCommand(m_pFrame->m_strProfile, cmd);
        }
        ASSERT_TRUE(m_site.EnableCustomization(m_pFrame, kFrameOptions));
    }
    void TearDown() override
    {
        if (m_pFrame != NULL)
            m_pFrame->TearDownHost();
    }

    CModeSite m_site;
    CModeSiteFrame* m_pFrame = NULL;
};

} // namespace

TEST_F(BuiltInCategories, AllCommandsAreSortedByTextThenTextlessInProfileOrder)
{
    m_site.BuildAllCommandsCategory();
    CExtCustomizeCmdTreeNode* pRoot = m_site.GetCategoryTreeByName(L"All commands");
    ASSERT_NE(nullptr, pRoot);
    // The expectation, built from the profile independently.
    std::vector<std::pair<std::wstring, UINT>> texted;
    std::vector<UINT> textless;
    CExtCmdProfile* pProfile = g_CmdManager->FindProfile(m_pFrame->m_strProfile);
    for (POSITION pos = pProfile->m_cmds.GetStartPosition(); pos != NULL;) {
        UINT nCmdID = 0;
        CExtCmdItem* pCmdItem = NULL;
        pProfile->m_cmds.GetNextAssoc(pos, nCmdID, pCmdItem);
        if (!m_site.IsCommandListable(pCmdItem))
            continue;
        std::wstring text(pCmdItem->GetDisplayText());
        text.erase(std::remove(text.begin(), text.end(), L'&'), text.end());
        if (text.empty())
            textless.push_back(pCmdItem->m_nCmdID);
        else
            texted.emplace_back(text, pCmdItem->m_nCmdID);
    }
    std::sort(texted.begin(), texted.end());
    std::vector<UINT> expected;
    for (const auto& t : texted)
        expected.push_back(t.second);
    expected.insert(expected.end(), textless.begin(), textless.end());
    EXPECT_EQ(expected, ChildCmdIds(pRoot));
    EXPECT_EQ(2u, textless.size());
    // Upper case first; '&' is not part of the order.
    const std::vector<UINT> ids = ChildCmdIds(pRoot);
    const auto at = [&ids](UINT nCmdID) { return std::find(ids.begin(), ids.end(), nCmdID) - ids.begin(); };
    EXPECT_LT(at(0x8702), at(0x8706)); // Alpha < Zulu
    EXPECT_LT(at(0x8706), at(0x8703)); // Zulu < alpha
    EXPECT_LT(at(0x8703), at(0x8701)); // alpha < beta
    EXPECT_EQ(ids.end(), std::find(ids.begin(), ids.end(), 30189u)) << "the toolkit's commands are not listed";
    // The nodes show the text without '&'.
    CExtCustomizeCmdTreeNode* pBeta = pRoot->FindNodeByCmdID(0x8701, -1, false, false);
    ASSERT_NE(nullptr, pBeta);
    EXPECT_EQ(CString(L"beta"), pBeta->GetTextInMenu(NULL, true));
    EXPECT_EQ(CString(L"beta"), pBeta->GetTextInToolbar(NULL, true));
}

TEST_F(BuiltInCategories, NewMenuIsAnUnlistedCategoryWithAnEmptyPopupNode)
{
    m_site.BuildAllCommandsCategory();
    m_site.BuildNewMenuCategory();
    CExtCustomizeCmdTreeNode* pRoot = m_site.GetCategoryTreeByName(L"New Menu");
    ASSERT_NE(nullptr, pRoot);
    ASSERT_EQ((std::vector<UINT>{30236}), ChildCmdIds(pRoot));
    const DWORD dwFlags = pRoot->ElementAt(0)->GetFlags();
    EXPECT_EQ(0xCu, dwFlags & 0xC) << "a pop-up made like a sub-menu";
    EXPECT_EQ(0, pRoot->ElementAt(0)->GetNodeCount());
    CListedFlags receiver;
    EXPECT_EQ(2, m_site.EnumCategories(&receiver));
    EXPECT_EQ((std::vector<std::pair<std::wstring, bool>>{{L"All commands", true}, {L"New Menu", false}}),
              receiver.seen);
    // Both names come back when the names are taken again.
    m_site.GetCategoryTree(0)->SetThirdText(L"x");
    m_site.GetCategoryTree(1)->SetThirdText(L"y");
    m_site.UpdateCategoryNames();
    EXPECT_EQ(CString(L"All commands"), m_site.GetCategoryTree(0)->GetThirdText());
    EXPECT_EQ(CString(L"New Menu"), m_site.GetCategoryTree(1)->GetThirdText());
}
