// Test runs alone: tracks a menu so that its colour sub-menu reaches the customize site.
// Menu items built from command tree nodes ask their nodes and the customize
// site serving the menu's receiver: a node class may build its item itself
// or add to a command item once it is made; a colour node's item opens a
// colour menu whose buttons, texts and current colour come from the node and
// the site, and whose colours the site may take; field nodes' drop-downs are
// sized by the site, announced to it once made, and a date field's picker
// reaches it when its window is made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AfxWndClass.h"
#include "ExtCustomize.h"
#include "ExtPopupMenuWnd.h"
#include "controls/WindowTestSupport.h"
#include "menus/MenuTestSupport.h"

using namespace controlstest;
using namespace popupmenutest;

namespace {

using Item = CExtPopupMenuWnd::MENUITEMDATA;
using Node = CExtCustomizeCmdTreeNode;

const DWORD kField = Node::nodeFlagTextField;
const DWORD kListBox = Node::nodeFlagTextFieldListBox;
const DWORD kDate = Node::nodeFlagDateField;
const DWORD kColor = Node::nodeFlagColorPopup;
const DWORD kShowDefault = Node::nodeFlagColorOption1;
const DWORD kShowCustom = Node::nodeFlagColorOption2;
const LPARAM kCookie = 0x5A17;

// A node that counts the menu's questions and, when asked to, builds its
// item itself or adds a second text to the command item made for it.
class CHookNode : public Node {
public:
    CHookNode(UINT nId, DWORD dwFlags) : Node(nId, nId, NULL, dwFlags, NULL, L"&Hooked") {}
    bool m_bBuildItself = false;
    int m_nHookCalls = 0;
    int m_nInitializedCalls = 0;
    HWND m_hWndSeen = NULL;
    int m_nIndexSeen = -1;
    CString m_sTextSeen;
    UINT m_nIdSeen = 0;

    bool InitMenuItemHook(Item& item, HWND hWndCmdRecv, int nIndex, CExtPopupMenuWnd* pWndParentMenu) override
    {
        (void)pWndParentMenu;
        m_nHookCalls++;
        m_hWndSeen = hWndCmdRecv;
        m_nIndexSeen = nIndex;
        if (!m_bBuildItself)
            return false;
        item.m_nCmdID = 999;
        item.m_sItemText = L"Built by the node";
        return true;
    }
    void OnMenuItemInitialized(Item& item, HWND hWndCmdRecv, int nIndex, CExtPopupMenuWnd* pWndParentMenu) override
    {
        (void)hWndCmdRecv, (void)nIndex, (void)pWndParentMenu;
        m_nInitializedCalls++;
        m_sTextSeen = item.m_sItemText;
        m_nIdSeen = item.m_nCmdID;
        item.m_sSecondText = L"added by the node";
    }
};

// A site that records the field and colour services by their names and
// answers as the test sets.
class CServiceSite : public CExtCustomizeSite {
public:
    std::vector<std::wstring> m_calls;
    std::vector<Node*> m_nodes;
    std::vector<CExtPopupMenuWnd*> m_popups;
    bool m_bOverrideTexts = false;
    bool m_bOverrideOldDefaultText = false;
    bool m_bAnswerColor = false;
    bool m_bTakeFinalColor = false;
    bool m_bAnswerDateEvent = false;
    CSize m_sizeNew = CSize(0, 0);
    CSize m_sizeOld = CSize(0, 0);
    COLORREF m_clrTaken = 0;
    LPARAM m_lParamTaken = 0;

    bool QueryMenuItemText(CExtBarColorButton* pButton, Node* pNode, CString& strText, bool bCustomButton) override
    {
        if (!m_bOverrideTexts)
            return CExtCustomizeSite::QueryMenuItemText(pButton, pNode, strText, bCustomButton);
        strText = bCustomButton ? L"More Colours..." : L"Automatic";
        return true;
    }
    bool OnColorButtonGetDefaultText(CExtBarColorButton*, Node*, CString& strText) override
    {
        if (!m_bOverrideOldDefaultText)
            return false;
        strText = L"Older hook";
        return true;
    }
    bool OnColorButtonGetColor(CExtBarColorButton*, Node* pNode, bool bSelected, COLORREF& clr) override
    {
        Record(pNode, bSelected ? L"colour selected" : L"colour default");
        if (m_bAnswerColor)
            clr = RGB(10, 20, 30);
        return m_bAnswerColor;
    }
    bool OnCustomizeQuery(CExtBarColorButton*, Node* pNode, COLORREF clr, LPARAM lParam, bool bForwarded) override
    {
        Record(pNode, bForwarded ? L"final colour forwarded" : L"final colour");
        m_clrTaken = clr;
        m_lParamTaken = lParam;
        return m_bTakeFinalColor;
    }
    CSize MeasureFieldListBoxMenu(CExtBarTextFieldButton* pButton, Node* pNode) override
    {
        if (m_sizeNew.cx > 0)
            return m_sizeNew;
        return CExtCustomizeSite::MeasureFieldListBoxMenu(pButton, pNode);
    }
    CSize OnTextFieldCalcDropDownSize(CExtBarTextFieldButton*, Node*) override { return m_sizeOld; }
    void OnFieldPopupCreated(CExtBarTextFieldButton*, Node* pNode, CExtPopupMenuWnd* pPopup) override
    {
        Record(pNode, L"popup created");
        m_popups.push_back(pPopup);
    }
    bool OnDateFieldEvent(CExtBarTextFieldButton* pButton, Node* pNode, CWnd& wndPicker) override
    {
        Record(pNode, L"date event");
        if (m_bAnswerDateEvent)
            return true;
        return CExtCustomizeSite::OnDateFieldEvent(pButton, pNode, wndPicker);
    }
    bool OnDateFieldInit(CExtBarTextFieldButton*, Node* pNode, CWnd&) override
    {
        Record(pNode, L"date init");
        return false;
    }

    void Record(Node* pNode, const wchar_t* sCall)
    {
        m_calls.push_back(sCall);
        m_nodes.push_back(pNode);
    }
    int Count(const wchar_t* sCall) const
    {
        int n = 0;
        for (const std::wstring& s : m_calls)
            n += s == sCall ? 1 : 0;
        return n;
    }
};

class MenuItemServices : public ::testing::Test {
protected:
    // One receiver for all: closing a shown window costs seconds under the
    // test display.
    static CWnd* s_pReceiver;
    CWnd& m_receiver = *s_pReceiver;
    CServiceSite m_site;
    Node m_root;

    static void SetUpTestSuite()
    {
        s_pReceiver = new CWnd;
        s_pReceiver->CreateEx(0, AfxRegisterWndClass(0), L"node menu receiver", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10,
                              NULL, NULL);
    }
    static void TearDownTestSuite()
    {
        s_pReceiver->DestroyWindow();
        delete s_pReceiver;
        s_pReceiver = NULL;
    }
    void SetUp() override
    {
        ASSERT_TRUE(::IsWindow(m_receiver.m_hWnd));
        PumpPending();
    }
    void TearDown() override
    {
        CExtPopupMenuWnd::CloseTrackedMenus();
        PumpFor(20);
        g_mapExtCustomizeSites.RemoveKey(m_receiver.m_hWnd);
    }
    void ServeBySite() { g_mapExtCustomizeSites.SetAt(m_receiver.m_hWnd, &m_site); }
    Node* Add(Node* pNode)
    {
        m_root.InsertNode(NULL, pNode);
        return pNode;
    }
    Node* AddNode(UINT nId, DWORD dwFlags, LPARAM lParam = 0)
    {
        Node* pNode = new Node(nId, nId, NULL, dwFlags, NULL, L"&Node", NULL, lParam);
        pNode->SetPopupText(L"Node caption");
        pNode->DropDownWidthSet(120);
        pNode->DropDownHeightMaxSet(200);
        return Add(pNode);
    }
    CExtPopupMenuWnd* Load()
    {
        CExtPopupMenuWnd* pMenu = new CExtPopupMenuWnd;
        EXPECT_TRUE(pMenu->CreateRootMenu(m_receiver.m_hWnd));
        EXPECT_TRUE(pMenu->LoadFromCmdTreeNode(NULL, &m_root));
        return pMenu;
    }
    // Posted colour notifications of the receiver, taken off its queue.
    std::vector<MSG> TakeColorNotifications()
    {
        std::vector<MSG> msgs;
        for (UINT nMsg : {CExtPopupColorMenuWnd::g_nMsgNotifyColorChanged,
                          CExtPopupColorMenuWnd::g_nMsgNotifyColorChangedFinally}) {
            MSG msg;
            while (::PeekMessageW(&msg, m_receiver.m_hWnd, nMsg, nMsg, PM_REMOVE))
                msgs.push_back(msg);
        }
        return msgs;
    }

    QuietMenuOpening m_quiet;
};
CWnd* MenuItemServices::s_pReceiver = NULL;

// Which node kinds a node's two menu-item hooks hear about.
struct HookRow {
    const char* name;
    UINT nId;
    DWORD dwFlags;
    bool bChild;            // the node gets a child (a pop-up)
    bool bInitialized;      // the menu made a command item and told the node
};
const HookRow kHookRows[] = {
    {"command", 401, 0, false, true},
    {"bold_command", 402, Node::nodeFlagMenuItemOption1, false, true},
    {"separator", 0, 0, false, false},
    {"popup", 403, Node::nodeFlagMenuTracks, true, false},
    {"text_field", 404, kField, false, false},
    {"list_box_field", 405, kField | kListBox, false, false},
    {"colour", 406, kColor, false, false},
};

class NodeMenuItemHooks : public MenuItemServices, public ::testing::WithParamInterface<HookRow> {};

TEST_P(NodeMenuItemHooks, TheMenuAsksTheNodeFirstAndTellsItAboutCommandItems)
{
    const HookRow& row = GetParam();
    Add(new Node(300, 300, NULL, 0, NULL, L"Before"));
    auto* pNode = static_cast<CHookNode*>(Add(new CHookNode(row.nId, row.dwFlags)));
    if (row.bChild)
        pNode->InsertNode(NULL, new Node(500, 500, NULL, 0, NULL, L"Child"));
    CExtPopupMenuWnd* pMenu = Load();
    ASSERT_EQ(2, pMenu->GetItemCount());
    EXPECT_EQ(1, pNode->m_nHookCalls);
    EXPECT_EQ(m_receiver.m_hWnd, pNode->m_hWndSeen);
    EXPECT_EQ(1, pNode->m_nIndexSeen);
    EXPECT_EQ(row.bInitialized ? 1 : 0, pNode->m_nInitializedCalls);
    const Item& item = pMenu->GetItemData(1);
    if (row.bInitialized) {
        // Told once the item carries the node's command and text, and what
        // it added stays in the menu's item.
        EXPECT_EQ(row.nId, pNode->m_nIdSeen);
        EXPECT_STREQ(L"&Hooked", (LPCWSTR)pNode->m_sTextSeen);
        EXPECT_STREQ(L"added by the node", (LPCWSTR)item.m_sSecondText);
        EXPECT_EQ(row.nId, item.GetCommandId());
    } else {
        EXPECT_STREQ(L"", (LPCWSTR)item.m_sSecondText);
    }
    delete pMenu;
}

TEST_P(NodeMenuItemHooks, ANodeThatBuildsItsItemGetsNothingElseFromTheMenu)
{
    const HookRow& row = GetParam();
    auto* pNode = static_cast<CHookNode*>(Add(new CHookNode(row.nId, row.dwFlags | Node::nodeFlagMenuItemOption1)));
    if (row.bChild)
        pNode->InsertNode(NULL, new Node(500, 500, NULL, 0, NULL, L"Child"));
    pNode->m_bBuildItself = true;
    CExtPopupMenuWnd* pMenu = Load();
    ASSERT_EQ(1, pMenu->GetItemCount());
    const Item& item = pMenu->GetItemData(0);
    EXPECT_EQ(999u, item.GetCommandId());
    EXPECT_STREQ(L"Built by the node", (LPCWSTR)item.GetText());
    // Nothing of the menu's own building: no bold mark, no sub-menu, no
    // edit, no node notification.
    EXPECT_EQ(0, item.m_nFlags1 & Item::f1Bold);
    EXPECT_FALSE(item.IsPopup());
    EXPECT_FALSE(item.IsInplaceEdit());
    EXPECT_EQ(nullptr, pMenu->GetItemSubMenu(0));
    EXPECT_EQ(0, pNode->m_nInitializedCalls);
    delete pMenu;
}

INSTANTIATE_TEST_SUITE_P(Table, NodeMenuItemHooks, ::testing::ValuesIn(kHookRows),
                         [](const ::testing::TestParamInfo<HookRow>& info) { return std::string(info.param.name); });

TEST_F(MenuItemServices, TheBaseNodeLeavesItsItemToTheMenu)
{
    Node node(401, 401, NULL, 0, NULL, L"Plain");
    Item item;
    EXPECT_FALSE(node.InitMenuItemHook(item, m_receiver.m_hWnd, 0, NULL));
    node.OnMenuItemInitialized(item, m_receiver.m_hWnd, 0, NULL);
    EXPECT_STREQ(L"", (LPCWSTR)item.m_sItemText);
    EXPECT_TRUE(item.IsSeparator());
}

// A colour node's item: its colour menu's buttons follow the node's two
// option flags.
struct ColorButtonsRow {
    DWORD dwFlags;
    bool bDefault;
    bool bCustom;
};
const ColorButtonsRow kColorButtonRows[] = {
    {0, false, false},
    {kShowDefault, true, false},
    {kShowCustom, false, true},
    {kShowDefault | kShowCustom, true, true},
};

TEST_F(MenuItemServices, AColourNodeOpensAColourMenuForTheNode)
{
    for (const ColorButtonsRow& row : kColorButtonRows) {
        SCOPED_TRACE(row.dwFlags);
        m_root.RemoveNodes(0, -1);
        Node* pNode = AddNode(406, kColor | row.dwFlags, kCookie);
        CExtPopupMenuWnd* pMenu = Load();
        ASSERT_EQ(1, pMenu->GetItemCount());
        const Item& item = pMenu->GetItemData(0);
        EXPECT_TRUE(item.IsPopup());
        EXPECT_STREQ(L"&Node", (LPCWSTR)item.GetText());
        EXPECT_EQ(L'N', item.m_cAccessKey);
        auto* pColors = DYNAMIC_DOWNCAST(CExtPopupColorMenuWnd, pMenu->GetItemSubMenu(0));
        ASSERT_NE(nullptr, pColors);
        EXPECT_EQ(pNode, pColors->m_pNode);
        EXPECT_EQ(kCookie, pColors->m_lParamCookie);
        EXPECT_EQ(row.bDefault, pColors->m_bEnableBtnColorDefault);
        EXPECT_EQ(row.bCustom, pColors->m_bEnableBtnColorCustom);
        EXPECT_EQ(m_receiver.m_hWnd, pColors->GetCommandTargetHwnd());
        EXPECT_EQ(pMenu, pColors->m_pWndParentMenu);
        EXPECT_STREQ(L"Node caption", (LPCWSTR)pColors->GetMenuCaption());
        delete pMenu;
    }
}

// What the site gives a colour node's menu, by the site's answers.
struct ColorSiteRow {
    const char* name;
    bool bSite;
    bool bOverrideTexts;
    bool bOverrideOldDefaultText;
    bool bAnswerColor;
    const wchar_t* sDefaultText;  // null: the menu's own
    const wchar_t* sCustomText;   // null: the menu's own
    COLORREF clrInitial;
};
const ColorSiteRow kColorSiteRows[] = {
    {"no site", false, false, false, false, NULL, NULL, COLORREF(-1)},
    {"base answers", true, false, false, false, NULL, NULL, COLORREF(-1)},
    {"site texts", true, true, false, false, L"Automatic", L"More Colours...", COLORREF(-1)},
    {"older text hook", true, false, true, false, L"Older hook", NULL, COLORREF(-1)},
    {"site colour", true, false, false, true, NULL, NULL, RGB(10, 20, 30)},
};

TEST_F(MenuItemServices, TheSiteGivesAColourMenuItsButtonTextsAndColour)
{
    CExtPopupColorMenuWnd plain;
    for (const ColorSiteRow& row : kColorSiteRows) {
        SCOPED_TRACE(row.name);
        g_mapExtCustomizeSites.RemoveKey(m_receiver.m_hWnd);
        if (row.bSite)
            ServeBySite();
        m_site.m_bOverrideTexts = row.bOverrideTexts;
        m_site.m_bOverrideOldDefaultText = row.bOverrideOldDefaultText;
        m_site.m_bAnswerColor = row.bAnswerColor;
        m_site.m_calls.clear();
        m_site.m_nodes.clear();
        m_root.RemoveNodes(0, -1);
        Node* pNode = AddNode(406, kColor | kShowDefault | kShowCustom, kCookie);
        CExtPopupMenuWnd* pMenu = Load();
        auto* pColors = DYNAMIC_DOWNCAST(CExtPopupColorMenuWnd, pMenu->GetItemSubMenu(0));
        ASSERT_NE(nullptr, pColors);
        EXPECT_STREQ(row.sDefaultText != NULL ? row.sDefaultText : (LPCWSTR)plain.m_sBtnTextColorDefault,
                     (LPCWSTR)pColors->m_sBtnTextColorDefault);
        EXPECT_STREQ(row.sCustomText != NULL ? row.sCustomText : (LPCWSTR)plain.m_sBtnTextColorCustom,
                     (LPCWSTR)pColors->m_sBtnTextColorCustom);
        EXPECT_EQ(row.clrInitial, pColors->m_clrInitial);
        // The site is asked for the current (selected) colour only.
        EXPECT_EQ(row.bSite ? 1 : 0, m_site.Count(L"colour selected"));
        EXPECT_EQ(0, m_site.Count(L"colour default"));
        if (row.bSite) {
            EXPECT_EQ(pNode, m_site.m_nodes[0]);
        }
        delete pMenu;
    }
}

// A colour shown or chosen in a colour node's menu: the site takes a passing
// colour by default, and a final one when OnCustomizeQuery takes it.
struct ColorNotifyRow {
    const char* name;
    bool bSite;
    bool bTakeFinal;
    bool bFinal;
    int nCustomizeQueries;
    UINT* pPosted;  // the notification the receiver gets, null for none
};
const ColorNotifyRow kColorNotifyRows[] = {
    {"passing_without_site", false, false, false, 0, &CExtPopupColorMenuWnd::g_nMsgNotifyColorChanged},
    {"final_without_site", false, false, true, 0, &CExtPopupColorMenuWnd::g_nMsgNotifyColorChangedFinally},
    {"passing_taken_by_the_site", true, false, false, 0, NULL},
    {"final_left_by_the_site", true, false, true, 1, &CExtPopupColorMenuWnd::g_nMsgNotifyColorChangedFinally},
    {"final_taken_by_the_site", true, true, true, 1, NULL},
};

class ColorNodeNotifications : public MenuItemServices, public ::testing::WithParamInterface<ColorNotifyRow> {};

TEST_P(ColorNodeNotifications, ReachTheSiteBeforeTheReceiver)
{
    const ColorNotifyRow& row = GetParam();
    if (row.bSite)
        ServeBySite();
    m_site.m_bTakeFinalColor = row.bTakeFinal;
    Add(new Node(300, 300, NULL, 0, NULL, L"First"));
    Node* pNode = AddNode(406, kColor, kCookie);
    CExtPopupMenuWnd* pMenu = Load();
    auto* pColors = DYNAMIC_DOWNCAST(CExtPopupColorMenuWnd, pMenu->GetItemSubMenu(1));
    ASSERT_NE(nullptr, pColors);
    // The site is the tracked tree's.
    ASSERT_TRUE(pMenu->TrackPopupMenu(0, 200, 150));
    PumpUntil([&] { return pMenu->IsAnimationFinished(); });
    TakeColorNotifications();
    m_site.m_calls.clear();
    pColors->SetCurrentColorItem(3);
    const COLORREF clr = pColors->GetColorAt(3);
    pColors->NotifyColor(row.bFinal);
    const std::vector<MSG> posted = TakeColorNotifications();
    EXPECT_EQ(row.nCustomizeQueries, m_site.Count(L"final colour forwarded"));
    if (row.nCustomizeQueries > 0) {
        EXPECT_EQ(pNode, m_site.m_nodes.back());
        EXPECT_EQ(clr, m_site.m_clrTaken);
        EXPECT_EQ(kCookie, m_site.m_lParamTaken);
    }
    if (row.pPosted == NULL) {
        EXPECT_TRUE(posted.empty());
    } else {
        ASSERT_EQ(1u, posted.size());
        EXPECT_EQ(*row.pPosted, posted[0].message);
        EXPECT_EQ((WPARAM)clr, posted[0].wParam);
        EXPECT_EQ(kCookie, posted[0].lParam);
    }
    CExtPopupMenuWnd::CloseTrackedMenus();
    PumpFor(20);
}

INSTANTIATE_TEST_SUITE_P(Table, ColorNodeNotifications, ::testing::ValuesIn(kColorNotifyRows),
                         [](const ::testing::TestParamInfo<ColorNotifyRow>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(MenuItemServices, AFieldsDropDownIsSizedByTheSiteAndAnnouncedToIt)
{
    ServeBySite();
    // The site's size counts when it gives one, by either name.
    struct SizeRow {
        CSize sizeNew, sizeOld, sizeExpected;
    } rows[] = {
        {CSize(0, 0), CSize(0, 0), CSize(120, 200)},
        {CSize(300, 90), CSize(0, 0), CSize(300, 90)},
        {CSize(0, 0), CSize(260, 70), CSize(260, 70)},
    };
    for (const SizeRow& row : rows) {
        SCOPED_TRACE(row.sizeExpected.cx);
        m_site.m_sizeNew = row.sizeNew;
        m_site.m_sizeOld = row.sizeOld;
        m_site.m_calls.clear();
        m_site.m_nodes.clear();
        m_site.m_popups.clear();
        m_root.RemoveNodes(0, -1);
        Node* pList = AddNode(405, kField | kListBox);
        Node* pDate = AddNode(407, kField | kDate);
        AddNode(404, kField);
        CExtPopupMenuWnd* pMenu = Load();
        auto* pListMenu = DYNAMIC_DOWNCAST(CExtPopupListBoxMenuWnd, pMenu->GetItemSubMenu(0));
        ASSERT_NE(nullptr, pListMenu);
        EXPECT_EQ(row.sizeExpected, pListMenu->m_sizeChildControl);
        // Each drop-down the menu made is announced once, the plain text
        // field has none.
        ASSERT_EQ(2, m_site.Count(L"popup created"));
        ASSERT_EQ(2u, m_site.m_popups.size());
        EXPECT_EQ(pMenu->GetItemSubMenu(0), m_site.m_popups[0]);
        EXPECT_EQ(pMenu->GetItemSubMenu(1), m_site.m_popups[1]);
        EXPECT_EQ(pList, m_site.m_nodes[0]);
        EXPECT_EQ(pDate, m_site.m_nodes[1]);
        delete pMenu;
    }
}

// A site that makes the drop-downs itself hears of no toolkit-made one.
class CDropDownSite : public CServiceSite {
public:
    CExtPopupMenuWnd* OnTextFieldCreateDropPopup(CExtBarTextFieldButton*, Node*, HWND hWndCmdRecv, bool) override
    {
        return CExtPopupMenuWnd::InstantiatePopupMenu(hWndCmdRecv, RUNTIME_CLASS(CExtPopupMenuWnd), NULL, 0);
    }
};

TEST_F(MenuItemServices, ADropDownTheSiteMadeIsNotAnnounced)
{
    CDropDownSite site;
    g_mapExtCustomizeSites.SetAt(m_receiver.m_hWnd, &site);
    AddNode(405, kField | kListBox);
    AddNode(407, kField | kDate);
    CExtPopupMenuWnd* pMenu = Load();
    ASSERT_EQ(2, pMenu->GetItemCount());
    EXPECT_EQ(RUNTIME_CLASS(CExtPopupMenuWnd), pMenu->GetItemSubMenu(0)->GetRuntimeClass());
    EXPECT_EQ(0, site.Count(L"popup created"));
    delete pMenu;
}

TEST_F(MenuItemServices, ADatePickerReachesTheSiteWhenItsWindowIsMade)
{
    ServeBySite();
    Node* pDate = AddNode(407, kField | kDate);
    CExtPopupMenuWnd* pMenu = Load();
    auto* pDateMenu = DYNAMIC_DOWNCAST(CExtPopupDatePickerMenuWnd, pMenu->GetItemSubMenu(0));
    ASSERT_NE(nullptr, pDateMenu);
    for (bool bAnswer : {false, true}) {
        SCOPED_TRACE(bAnswer);
        m_site.m_bAnswerDateEvent = bAnswer;
        m_site.m_calls.clear();
        m_site.m_nodes.clear();
        // The picker the menu would host, made with the menu's callback.
        auto* pPicker = new CExtPopupInplaceDatePicker(pDateMenu->m_pCbDatePickerInit,
                                                       pDateMenu->m_pDatePickerInitCookie);
        ASSERT_TRUE(pPicker->Create(&m_receiver, CRect(0, 0, 200, 160), 0x7FFD, CSize(1, 1), CSize(1, 1),
                                    WS_CHILD, 7703));
        pPicker->SetAutoDelete(true);
        // The service by its name first; its default answers the older one.
        const std::vector<std::wstring> expected =
            bAnswer ? std::vector<std::wstring>{L"date event"} : std::vector<std::wstring>{L"date event", L"date init"};
        EXPECT_EQ(expected, m_site.m_calls);
        for (Node* p : m_site.m_nodes)
            EXPECT_EQ(pDate, p);
        pPicker->DestroyWindow();
        PumpPending();
    }
    delete pMenu;
}

TEST_F(MenuItemServices, TheFreeSlotsAnswerNotHandled)
{
    CExtCustomizeSite site;
    Node node(405, 405, NULL, kField | kListBox);
    EXPECT_FALSE(site.OnFieldListBoxEvent(NULL, &node, NULL));
    EXPECT_FALSE(site.OnSiteQuery122());
    EXPECT_FALSE(site.OnCustomizeQuery(NULL, &node, RGB(1, 2, 3), kCookie, true));
    EXPECT_EQ(CSize(0, 0), site.MeasureFieldListBoxMenu(NULL, &node));
    CString sText = L"mine";
    EXPECT_FALSE(site.QueryMenuItemText(NULL, &node, sText, false));
    EXPECT_FALSE(site.QueryMenuItemText(NULL, &node, sText, true));
    EXPECT_STREQ(L"mine", (LPCWSTR)sText);
    // A passing colour counts as taken, a final one goes to the query.
    EXPECT_TRUE(site.ForwardVariadicQuery(NULL, &node, false, RGB(1, 2, 3), kCookie));
    EXPECT_FALSE(site.ForwardVariadicQuery(NULL, &node, true, RGB(1, 2, 3), kCookie));
}

} // namespace
