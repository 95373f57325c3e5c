// Command categories filled from id lists, menus and nodes: which commands
// are taken (separators, system, zero, recent-file ids and commands the
// profile lacks are not), duplicates removed keeping the first, counts that
// are the appended nodes, enumeration, lookup by exact name, removal, and
// the sorted insertion place of the "All commands" list.
#include <gtest/gtest.h>
#include "ExtCmdItem.h"
#include "CmdTreeIds.h"
#include "ExtCmdManager.h"
#include "ExtCustomizeCategory.h"
#include "ExtCustomizeCmdTreeNode.h"
#include "WindowTestSupport.h"

#include <string>
#include <vector>

namespace {

// A site whose customized window is a plain window bound to a profile of
// its own (the ids the test registers).
class CCategorySite : public CExtCustomizeSite {
public:
    CWnd m_wnd;
    CString m_strProfile;
    // Answers NULL while m_wnd has no handle, so the site has a customized window only between
    // CreateHost in SetUp and DestroyWindow in TearDown.
    CWnd* GetCustomizedWindow() override { return m_wnd.GetSafeHwnd() != NULL ? &m_wnd : NULL; }
};

// Gives each test a new host window, a profile tied to that window and a site without categories.
// Register has to run before the calls that take ids, since ids unknown to the profile are not
// listed.
class Categories : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mfctest::CreateHost(m_site.m_wnd));
        // Process id and test name keep the profiles of parallel runs and of different tests
        // apart, as in CategoryTest-1234-RemovingANamedCategory for process 1234.
        m_site.m_strProfile.Format(_T("CategoryTest-%lu-%s"), ::GetCurrentProcessId(),
                                   (LPCTSTR)CString(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        ASSERT_TRUE(g_CmdManager->AddProfile(m_site.m_strProfile, m_site.m_wnd.m_hWnd));
    }
    void TearDown() override
    {
        // Goes in the reverse order of the building: categories, then the profile, then the window
        // the profile is tied to. It also runs when an assertion in SetUp has failed.
        m_site.RemoveAllCategories();
        g_CmdManager->RemoveProfile(m_site.m_strProfile, true);
        m_site.m_wnd.DestroyWindow();
    }
    // Puts each id into the profile with a text made from its number, so 101 reads "Command 101".
    // That text differs from the menu captions, which lets a test tell where a node got its text.
    void Register(std::initializer_list<UINT> ids)
    {
        for (UINT nId : ids) {
            CExtCmdItem* pCmdItem = g_CmdManager->AllocateCommand(m_site.m_strProfile, nId);
            // An id that gets no command is passed over without a failure here; it can only show
            // later, as a node missing from a category.
            if (pCmdItem != NULL)
                pCmdItem->m_sMenuText.Format(_T("Command %u"), nId);
        }
    }

    CCategorySite m_site;
};

} // namespace

TEST_F(Categories, AMenuGivesOneCategoryPerTopLevelPopupWithEveryCommandBelowIt)
{
    CMenu menu, file, recent, edit;
    ASSERT_TRUE(menu.CreateMenu() && file.CreatePopupMenu() && recent.CreatePopupMenu() && edit.CreatePopupMenu());
    file.AppendMenuW(MF_STRING, 101, L"&New");
    file.AppendMenuW(MF_STRING, 102, L"&Open");
    file.AppendMenuW(MF_SEPARATOR, 0, (LPCTSTR)NULL);
    recent.AppendMenuW(MF_STRING, 103, L"&Recent list");
    recent.AppendMenuW(MF_STRING, 0xE110, L"1 file.txt");
    // Detach hands the popup's handle to the parent menu. Without it the CMenu destructor would
    // destroy a popup that the parent already owns and destroys with itself.
    file.AppendMenuW(MF_POPUP, (UINT_PTR)recent.Detach(), L"&Recent");
    file.AppendMenuW(MF_STRING, 0xF060, L"&Close window");
    edit.AppendMenuW(MF_STRING, 201, L"Cu&t");
    edit.AppendMenuW(MF_STRING, 0, L"Nothing");
    edit.AppendMenuW(MF_STRING, 202, L"&Copy");
    edit.AppendMenuW(MF_STRING, 203, L"Not in the profile");
    menu.AppendMenuW(MF_POPUP, (UINT_PTR)file.Detach(), L"&File");
    menu.AppendMenuW(MF_POPUP, (UINT_PTR)edit.Detach(), L"&Edit");
    menu.AppendMenuW(MF_STRING, 301, L"&Top-level command");
    // 0xE110, 0xF060 and 301 are in the profile too, so their absence from the categories comes
    // from the id's range or its place in the menu. 203 is left out, so that one is missing for
    // want of a command.
    Register({101, 102, 103, 0xE110, 0xF060, 201, 202, 301});

    // Three nodes from File (101, 102 and 103) and two from Edit (201 and 202). 301 sits directly
    // in the menu, outside any popup, and counts for nothing.
    EXPECT_EQ(5, m_site.CategoriesFromMenu(&menu));
    ASSERT_EQ(2, m_site.GetCategoryCount());
    // 103 comes from the nested Recent popup: deeper levels are flattened into the top-level
    // popup's category, in menu order.
    EXPECT_EQ((std::vector<UINT>{101, 102, 103}), ChildCmdIds(m_site.GetCategoryTreeByName(_T("File"))));
    EXPECT_EQ((std::vector<UINT>{201, 202}), ChildCmdIds(m_site.GetCategoryTreeByName(_T("Edit"))));
    EXPECT_STREQ(L"File", (LPCTSTR)m_site.GetCategoryTree(0)->GetThirdText());
    // The nodes take the command's data.
    EXPECT_STREQ(L"Command 101", (LPCTSTR)m_site.GetCategoryTree(0)->ElementAt(0)->GetMenuText(NULL));
    // Names are exact.
    EXPECT_EQ(nullptr, m_site.GetCategoryTreeByName(_T("file")));
    EXPECT_EQ(nullptr, m_site.GetCategoryTreeByName(_T("&File")));
    menu.DestroyMenu();
}

TEST_F(Categories, TheFirstSubMenuCanStandForTheMenu)
{
    CMenu menu, outer, tools;
    ASSERT_TRUE(menu.CreateMenu() && outer.CreatePopupMenu() && tools.CreatePopupMenu());
    tools.AppendMenuW(MF_STRING, 401, L"&Options");
    outer.AppendMenuW(MF_POPUP, (UINT_PTR)tools.Detach(), L"&Tools");
    menu.AppendMenuW(MF_POPUP, (UINT_PTR)outer.Detach(), L"Outer");
    Register({401});
    // With true, the first popup takes the place of the menu itself, so the categories come from
    // one level further down: Tools, and not Outer.
    EXPECT_EQ(1, m_site.CategoriesFromMenu(&menu, true));
    EXPECT_EQ((std::vector<UINT>{401}), ChildCmdIds(m_site.GetCategoryTreeByName(_T("Tools"))));
    EXPECT_EQ(nullptr, m_site.GetCategoryTreeByName(_T("Outer")));
    EXPECT_EQ(0, m_site.CategoriesFromMenu(NULL));
    menu.DestroyMenu();
}

TEST_F(Categories, IdListsSkipWhatIsNeverListedAndAnswerTheAppendedCount)
{
    struct Case_t {
        const char* pszName;
        std::vector<UINT> ids;
        bool bForce;
        int nAppended;
    };
    // The ids of the reserved ranges are registered as well, so the second case shows that the
    // range alone keeps them out, even when forced. 13 is missing here for the third case.
    Register({11, 12, 0xE110, 0xE215, 0xF000, 0xF1EF, 0xFF05, 30189});
    const Case_t cases[] = {
        {"plain commands", {11, 12}, false, 2},
        {"zero, negative and reserved ranges", {0, UINT(-5), 0xE110, 0xE215, 0xF000, 0xF1EF, 0xFF05}, true, 0},
        {"a command the profile lacks", {13}, true, 0},
        {"a toolkit command, not forced", {30189}, false, 0},
        {"a toolkit command, forced", {30189}, true, 1},
    };
    int nTotal = 0;
    for (const Case_t& c : cases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(c.nAppended, m_site.AddCategoryCommands(_T("Mixed"), c.ids.data(), (int)c.ids.size(), c.bForce));
        nTotal += c.nAppended;
        // All cases fill the same category, so the node count runs 2, 2, 2, 2, 3. A refused id
        // that still left a node would show here even if the answer were right.
        EXPECT_EQ(nTotal, m_site.GetCategoryTreeByName(_T("Mixed"))->GetNodeCount());
    }
    // Invalid names and lists change nothing.
    const UINT nId = 11;
    EXPECT_EQ(0, m_site.CategoryAppendCommands(NULL, &nId, 1));
    EXPECT_EQ(0, m_site.CategoryAppendCommands(_T(""), &nId, 1));
    EXPECT_EQ(0, m_site.CategoryAppendCommands(_T("Mixed"), NULL, 1));
    EXPECT_EQ(0, m_site.CategoryAppendCommands(_T("Mixed"), &nId, -1));
    EXPECT_EQ(1, m_site.GetCategoryCount());
    // No list still makes the category.
    EXPECT_EQ(0, m_site.CategoryAppendCommands(_T("Empty"), NULL, 0));
    // The answer 0 is the same for a refused call and for a new empty category; the lookup tells
    // them apart.
    ASSERT_NE(nullptr, m_site.GetCategoryTreeByName(_T("Empty")));
    EXPECT_EQ(0, m_site.GetCategoryTreeByName(_T("Empty"))->GetNodeCount());
}

TEST_F(Categories, AWindowWithoutAProfileGetsNoCategory)
{
    // Cuts the window's tie to the profile. Register works with the profile's name and not the
    // window, so it can still be called afterwards.
    g_CmdManager->RemoveProfileWindow(m_site.m_wnd.m_hWnd);
    Register({11});
    const UINT nId = 11;
    EXPECT_EQ(0, m_site.CategoryAppendCommands(_T("Nothing"), &nId, 1));
    EXPECT_EQ(0, m_site.GetCategoryCount());
}

TEST_F(Categories, DuplicatesGoAndTheFirstOfEachStays)
{
    Register({5, 7, 9});
    const UINT ids[] = {5, 7, 5, 5, 9};
    // Appending does not filter repeats: all five ids become nodes, and duplicates go only on
    // request.
    EXPECT_EQ(5, m_site.CategoryAppendCommands(_T("Twice"), ids, 5));
    const UINT more[] = {9, 9};
    EXPECT_EQ(2, m_site.CategoryAppendCommands(_T("Other"), more, 2));
    // Kept to compare addresses below: the node that stays must be the very first 5, not a later
    // one or a new one with the same id.
    const CExtCustomizeCmdTreeNode* pFirstFive = m_site.GetCategoryTreeByName(_T("Twice"))->ElementAt(0);
    // The answer is the number of nodes left, not of those removed: 5, 7, 5, 5, 9 loses two and
    // answers 3.
    EXPECT_EQ(3, m_site.RemoveDuplicateCategoryCommands(_T("Twice")));
    EXPECT_EQ((std::vector<UINT>{5, 7, 9}), ChildCmdIds(m_site.GetCategoryTreeByName(_T("Twice"))));
    EXPECT_EQ(pFirstFive, m_site.GetCategoryTreeByName(_T("Twice"))->ElementAt(0));
    EXPECT_EQ(0, m_site.RemoveDuplicateCategoryCommands(_T("Missing")));
    EXPECT_EQ(0, m_site.RemoveDuplicateCategoryCommands(NULL));
    // All categories: 3 + 1 stay.
    EXPECT_EQ(4, m_site.RemoveAllDuplicateCategoryCommands());
}

TEST_F(Categories, EnumerationStopsWhenTheReceiverSaysSo)
{
    Register({1});
    for (LPCTSTR strName : {_T("A"), _T("B"), _T("C")})
        m_site.CategoryAppendCommands(strName, NULL, 0);
    struct CReceiver : CExtCustomizeSite::ICustomizeCategoryEnumSite {
        int nAcceptUntil = 0;
        std::vector<std::wstring> seen;
        bool OnCustomizeCategoryEnum(int nIndex, CExtCustomizeCmdTreeNode* pRoot, bool bListed) override
        {
            seen.push_back((LPCTSTR)pRoot->GetThirdText());
            EXPECT_TRUE(bListed);
            // Returning false ends the enumeration at this category.
            return nIndex < nAcceptUntil;
        }
    };
    struct Case_t {
        int nAcceptUntil;
        int nAnswer;
        size_t nSeen;
    };
    // The category at which the receiver stops is seen but not counted. With nAcceptUntil 1, index
    // 0 is accepted and index 1 refused, which gives the answer 1 with two seen; with 9 nothing is
    // refused and both are 3.
    for (const Case_t& c : {Case_t{0, 0, 1}, Case_t{1, 1, 2}, Case_t{9, 3, 3}}) {
        CReceiver receiver;
        receiver.nAcceptUntil = c.nAcceptUntil;
        EXPECT_EQ(c.nAnswer, m_site.EnumCategories(&receiver));
        EXPECT_EQ(c.nSeen, receiver.seen.size());
    }
    EXPECT_EQ(0, m_site.EnumCategories(NULL));
    EXPECT_EQ(nullptr, m_site.GetCategoryTree(-1));
    EXPECT_EQ(nullptr, m_site.GetCategoryTree(3));
}

TEST_F(Categories, RemovingANamedCategory)
{
    Register({1});
    m_site.CategoryAppendCommands(_T("Keep"), NULL, 0);
    m_site.CategoryAppendCommands(_T("Drop"), NULL, 0);
    EXPECT_FALSE(m_site.RemoveCategory(NULL));
    EXPECT_FALSE(m_site.RemoveCategory(_T("")));
    EXPECT_FALSE(m_site.RemoveCategory(_T("drop")));
    EXPECT_TRUE(m_site.RemoveCategory(_T("Drop")));
    EXPECT_EQ(1, m_site.GetCategoryCount());
    EXPECT_EQ(nullptr, m_site.GetCategoryTreeByName(_T("Drop")));
    m_site.RemoveAllCategories();
    EXPECT_EQ(0, m_site.GetCategoryCount());
}

TEST_F(Categories, ANodeTreeBecomesACategoryOfItsChildren)
{
    Register({1});
    CExtCustomizeCmdTreeNode tools(0, 0);
    tools.SetThirdText(_T("Tools"));
    // 61 and 62 are not registered, yet both are taken below: unlike id lists, a node tree needs
    // no matching commands in the profile.
    tools.AddNode(NULL, new CExtCustomizeCmdTreeNode(61, 61), -1);
    tools.AddNode(NULL, new CExtCustomizeCmdTreeNode(62, 62), -1);
    // Without a name argument the root's third text, Tools, names the category.
    EXPECT_EQ(2, m_site.CategoryFromNode(&tools));
    // Again: the category is replaced, not added to.
    EXPECT_EQ(2, m_site.CategoryFromNode(&tools));
    EXPECT_EQ((std::vector<UINT>{61, 62}), ChildCmdIds(m_site.GetCategoryTreeByName(_T("Tools"))));
    // The category holds nodes of its own, not those of the source tree.
    EXPECT_NE(tools.ElementAt(0), m_site.GetCategoryTreeByName(_T("Tools"))->ElementAt(0));
    // A given name goes before the root's third text, so this makes a second category beside
    // Tools.
    EXPECT_EQ(2, m_site.CategoryFromNode(&tools, _T("Other name")));
    EXPECT_EQ(2, m_site.GetCategoryCount());
}

TEST(CategorySortedText, TheInsertionPlaceKeepsCodeUnitOrder)
{
    struct Case_t {
        std::vector<const wchar_t*> sorted;
        const wchar_t* pszText;
        int nIndex;
    };
    // Capitals sort before small letters by code unit, so "C" goes to 1, between "B" and "a". A
    // text equal to an entry gets the place after it in the one-entry list, but the entry's own
    // index in the three-entry list, as "a" gives 1.
    const Case_t cases[] = {
        {{}, L"x", 0},
        {{L"b"}, L"a", 0},
        {{L"b"}, L"b", 1},
        {{L"b"}, L"c", 1},
        {{L"B", L"a", L"c"}, L"A", 0},
        {{L"B", L"a", L"c"}, L"B", 0},
        {{L"B", L"a", L"c"}, L"C", 1},
        {{L"B", L"a", L"c"}, L"a", 1},
        {{L"B", L"a", L"c"}, L"b", 2},
        {{L"B", L"a", L"c"}, L"c", 2},
        {{L"B", L"a", L"c"}, L"d", 3},
        {{L"a", L"b", L"c", L"d", L"e", L"f"}, L"cc", 3},
        {{L"a", L"b", L"c", L"d", L"e", L"f"}, L"0", 0},
    };
    for (const Case_t& c : cases) {
        SCOPED_TRACE(c.pszText);
        CStringArray arr;
        for (const wchar_t* psz : c.sorted)
            arr.Add(psz);
        EXPECT_EQ(c.nIndex, CExtCustomizeSite::FindSortedStringIndex(arr, c.pszText));
    }
}
