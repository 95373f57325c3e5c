// Test runs alone: moves the pointer over a menu to read the cursor it sets, and moves the focus into an edit.
// Menu items made from field nodes of a command tree: the item is bound to
// the node's value string with the node's callbacks, list-box and date
// combos get their drop-downs, every event reaches the customize site that
// serves the window, a commit stores the text even without a site, and the
// pointer is an I-beam over the edit part.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AfxWndClass.h"
#include "ExtCustomize.h"
#include "ExtPopupMenuEditCursor.h"
#include "ExtPopupMenuFieldNode.h"
#include "ExtPopupMenuInplaceEdit.h"
#include "ExtPopupMenuWnd.h"
#include "MenuTestSupport.h"
#include "controls/WindowTestSupport.h"

using namespace controlstest;
using namespace popupmenutest;

namespace {

using Item = CExtPopupMenuWnd::MENUITEMDATA;
using Node = CExtCustomizeCmdTreeNode;

const DWORD kField = Node::nodeFlagTextField;
const DWORD kReadOnly = Node::nodeFlagTextFieldReadOnly;
const DWORD kListBox = Node::nodeFlagTextFieldListBox;
const DWORD kDate = Node::nodeFlagDateField;
const UINT kMsgHooked = WM_USER + 77;

// Turns NULL into an empty string, because building a std::wstring from a null pointer is
// undefined. A call that brings no text is therefore still recorded, as "set " with nothing after
// it.
std::wstring W(LPCTSTR s) { return s != NULL ? std::wstring(s) : std::wstring(); }

// A site that records every text-field call with its node and answers as
// the test sets.
class CFieldSite : public CExtCustomizeSite {
public:
    // Entry i here and entry i of m_nodes describe the same call, because Record appends to both.
    // A test that clears only this vector can still compare the calls but can no longer pair them
    // with nodes by index.
    std::vector<std::wstring> m_calls;
    std::vector<Node*> m_nodes;
    // Changes only the answer of OnTextFieldVerify; the refused attempt is still recorded.
    bool m_bRefuse = false;
    // The answer of the message hook and of the list-box and date operations. Getting and setting
    // the text have no answer to give.
    bool m_bHandle = false;
    // While this is empty, OnTextFieldInplaceTextGet leaves the value as it finds it.
    CString m_sRefreshed;

    // Records old and new text in one string, so a test can follow how the text grew: typing c
    // after ab gives "verify ab|abc".
    bool OnTextFieldVerify(CExtBarTextFieldButton*, Node* pNode, LPCTSTR sOld, LPCTSTR sNew) override
    {
        Record(pNode, L"verify " + W(sOld) + L"|" + W(sNew));
        return !m_bRefuse;
    }
    void OnTextFieldInplaceTextGet(CExtBarTextFieldButton*, Node* pNode, CString& sValue) override
    {
        Record(pNode, L"text get");
        if (!m_sRefreshed.IsEmpty())
            sValue = m_sRefreshed;
    }
    // Stores the text as well as recording it, so that a test can read the result from the node's
    // value string.
    void SetTextFieldText(CExtBarTextFieldButton*, Node* pNode, CString& sValue, LPCTSTR sNew) override
    {
        Record(pNode, L"set " + W(sNew));
        sValue = sNew;
    }
    bool OnTextFieldWndProcHook(LRESULT& lResult, UINT message, WPARAM, LPARAM, CEdit&, CExtBarTextFieldButton*,
                                Node* pNode) override
    {
        // An edit receives many messages of its own, which would swamp the record, so just two are
        // noted. The site query is one of them so that a test can prove it does not arrive here.
        if (message != kMsgHooked && message != CExtCustomizeSite::g_nMsgQueryCustomizeSite)
            return false;
        Record(pNode, L"hook");
        // Set whatever the answer is, so only the returned bool tells the caller whether 77
        // counts.
        lResult = 77;
        return m_bHandle;
    }
    bool OnTextFieldListBoxSelChange(CExtBarTextFieldButton*, Node* pNode, CListBox&) override
    {
        return Answer(pNode, L"changed");
    }
    bool OnTextFieldListBoxSelEndOK(CExtBarTextFieldButton*, Node* pNode, CListBox&) override
    {
        return Answer(pNode, L"accepted");
    }
    bool OnTextFieldListBoxSelEndCancel(CExtBarTextFieldButton*, Node* pNode, CListBox&) override
    {
        return Answer(pNode, L"cancelled");
    }
    bool OnTextFieldListBoxClose(CExtBarTextFieldButton*, Node* pNode, CListBox&) override
    {
        return Answer(pNode, L"closed");
    }
    bool OnTextFieldListBoxInit(CExtBarTextFieldButton*, Node* pNode, CListBox&) override
    {
        return Answer(pNode, L"list init");
    }
    bool OnDateFieldInit(CExtBarTextFieldButton*, Node* pNode, CWnd&) override { return Answer(pNode, L"date init"); }
    bool OnDateFieldNotify(CExtBarTextFieldButton*, Node* pNode, LPVOID) override
    {
        return Answer(pNode, L"date notify");
    }

private:
    void Record(Node* pNode, const std::wstring& sCall)
    {
        m_calls.push_back(sCall);
        m_nodes.push_back(pNode);
    }
    // Records first and answers second, so a declined call shows up in m_calls just like a handled
    // one.
    bool Answer(Node* pNode, const std::wstring& sCall)
    {
        Record(pNode, sCall);
        return m_bHandle;
    }
};

class FieldNodeItems : public ::testing::Test {
protected:
    // One receiver for all: closing a shown window costs seconds under the
    // test display.
    static CWnd* s_pReceiver;
    // Bound when the fixture object is built. That works because googletest runs SetUpTestSuite
    // before it constructs the first fixture of the suite.
    CWnd& m_receiver = *s_pReceiver;
    CFieldSite m_site;
    Node m_root;

    static void SetUpTestSuite()
    {
        s_pReceiver = new CWnd;
        s_pReceiver->CreateEx(0, AfxRegisterWndClass(0), L"field receiver", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, NULL,
                              NULL);
    }
    static void TearDownTestSuite()
    {
        s_pReceiver->DestroyWindow();
        // A plain CWnd does not delete itself when its window is destroyed, so the object has to
        // be freed here, after DestroyWindow.
        delete s_pReceiver;
        s_pReceiver = NULL;
    }
    void SetUp() override
    {
        // The window is shared by the whole suite, so a test that destroyed it would spoil the
        // later ones; this stops them at once with a clear failure.
        ASSERT_TRUE(::IsWindow(m_receiver.m_hWnd));
        ::SetForegroundWindow(m_receiver.m_hWnd);
        ::SetActiveWindow(m_receiver.m_hWnd);
        // Lets the messages caused by the activation run now, before a test opens a menu or clears
        // the record.
        PumpPending();
    }
    void TearDown() override
    {
        // The order matters: the menus are closed and their messages pumped while the site can
        // still be reached, and only then is the site taken out of the map. m_site dies with the
        // fixture, so an entry left behind would lead the next test to a dead object.
        CExtPopupMenuWnd::CloseTrackedMenus();
        PumpFor(20);
        g_mapExtCustomizeSites.RemoveKey(m_receiver.m_hWnd);
    }
    // The site is found by the receiver's window handle. Call this before Load when a test wants
    // the calls made during loading, such as "text get".
    void ServeBySite() { g_mapExtCustomizeSites.SetAt(m_receiver.m_hWnd, &m_site); }
    // Adds a node under m_root; Load turns the nodes into items in the order they were added, so
    // the first is item 0. The value is written straight into the node's string and no site is
    // involved. The drop-down size of 120 by 200 and the default field width of 90 are numbers
    // that later tests compare with.
    Node* AddField(UINT nId, DWORD dwFlags, LPCTSTR sValue = L"value", int nWidth = 90)
    {
        Node* pNode = new Node(nId, nId, NULL, dwFlags, NULL, L"&Name");
        pNode->TextFieldWidthSet(nWidth);
        pNode->DropDownWidthSet(120);
        pNode->DropDownHeightMaxSet(200);
        pNode->GetValueString() = sValue;
        m_root.InsertNode(NULL, pNode);
        return pNode;
    }
    // Builds a menu without opening it, so the caller must delete it. The checks are EXPECT
    // because the fatal ASSERT macros can be used only in functions that return void.
    CExtPopupMenuWnd* Load()
    {
        CExtPopupMenuWnd* pMenu = new CExtPopupMenuWnd;
        EXPECT_TRUE(pMenu->CreateRootMenu(m_receiver.m_hWnd));
        EXPECT_TRUE(pMenu->LoadFromCmdTreeNode(NULL, &m_root));
        return pMenu;
    }
    // Opens a loaded menu and waits until it has settled. When tracking fails the menu is deleted
    // here and the caller gets NULL; when it succeeds the caller must not delete it, as TearDown
    // closes the tracked menus.
    CExtPopupMenuWnd* Track()
    {
        CExtPopupMenuWnd* pMenu = Load();
        if (!pMenu->TrackPopupMenu(0, 200, 150)) {
            delete pMenu;
            return NULL;
        }
        // Tracking is tested first, so pMenu is not touched once tracking has ended during the
        // wait.
        PumpUntil([&] { return !CExtPopupMenuWnd::IsTrackingActive() || pMenu->IsAnimationFinished(); });
        PumpFor(10);
        return pMenu;
    }

    QuietMenuOpening m_quiet;
};
CWnd* FieldNodeItems::s_pReceiver = NULL;

// How each kind of field node becomes an item.
struct FieldKind {
    const char* name;
    DWORD dwFlags;
    bool bCombo;
    // NULL means that the item must have no sub-menu at all.
    CRuntimeClass* pDropDownClass;
    // False in both read-only rows of the table and true in the other three.
    bool bShowOnActivate;
};
const FieldKind kFieldKinds[] = {
    {"text", kField, false, NULL, true},
    {"read-only text", kField | kReadOnly, false, NULL, false},
    {"list box", kField | kListBox, true, RUNTIME_CLASS(CExtPopupListBoxMenuWnd), true},
    {"read-only list box", kField | kListBox | kReadOnly, true, RUNTIME_CLASS(CExtPopupListBoxMenuWnd), false},
    {"date", kField | kDate, true, RUNTIME_CLASS(CExtPopupDatePickerMenuWnd), true},
};

class FieldNodeKinds : public FieldNodeItems, public ::testing::WithParamInterface<FieldKind> {};

TEST_P(FieldNodeKinds, TheItemIsBoundToTheNodesValueWithTheNodesCallbacks)
{
    const FieldKind& kind = GetParam();
    // Must come before Load, since the value is refreshed while the menu is being loaded.
    ServeBySite();
    m_site.m_sRefreshed = L"fresh";
    Node* pNode = AddField(301, kind.dwFlags);
    CExtPopupMenuWnd* pMenu = Load();
    ASSERT_EQ(1, pMenu->GetItemCount());
    const Item& item = pMenu->GetItemData(0);
    EXPECT_TRUE(item.IsInplaceEdit());
    // Compares addresses, not text: the item works on the node's own string rather than on a copy.
    // The node must therefore outlive the menu's items.
    EXPECT_EQ(&pNode->GetValueString(), item.m_pInplaceEditStr);
    // The site refreshed the value before the item was bound to it.
    EXPECT_STREQ(L"fresh", (LPCWSTR)pNode->GetValueString());
    ASSERT_FALSE(m_site.m_calls.empty());
    EXPECT_EQ(L"text get", m_site.m_calls[0]);
    EXPECT_EQ(pNode, m_site.m_nodes[0]);
    EXPECT_EQ(&NodeFieldVerify, item.m_pCbVerifyTextInput);
    EXPECT_EQ(&NodeFieldChange, item.m_pCbPutTextInputResult);
    EXPECT_EQ(&NodeFieldMessage, item.m_pCbInplaceEditWndProc);
    EXPECT_EQ(pNode, item.m_pInplaceEditCbCookie);
    EXPECT_EQ(pNode, item.m_pCmdNode);
    EXPECT_EQ(90, item.m_nInplaceEditWidth);
    EXPECT_EQ(kind.bShowOnActivate, (item.m_nInplaceEditFlags & Item::editShowOnActivate) != 0);
    EXPECT_TRUE(item.IsDisplayed());
    EXPECT_STREQ(L"&Name", (LPCWSTR)item.GetText());
    EXPECT_STREQ(L"", (LPCWSTR)item.GetAccelText());
    EXPECT_EQ(L'N', item.m_cAccessKey);
    EXPECT_EQ(kind.bCombo, item.IsPopup());
    // An item with a drop-down is a pop-up and carries command 0, while a plain text field keeps
    // the node's 301.
    EXPECT_EQ(kind.bCombo ? 0u : 301u, item.GetCommandId());
    CExtPopupMenuWnd* pSub = pMenu->GetItemSubMenu(0);
    if (kind.pDropDownClass == NULL) {
        EXPECT_EQ(nullptr, pSub);
    } else {
        ASSERT_NE(nullptr, pSub);
        EXPECT_TRUE(pSub->IsKindOf(kind.pDropDownClass));
        EXPECT_EQ(m_receiver.m_hWnd, pSub->GetCommandTargetHwnd());
        EXPECT_EQ(pMenu, pSub->m_pWndParentMenu);
    }
    // A commit-less load leaves the bound value as it was.
    EXPECT_STREQ(L"fresh", (LPCWSTR)item.GetInplaceEditText());
    // This menu was loaded but never tracked, so closing tracked menus would not free it.
    delete pMenu;
}

INSTANTIATE_TEST_SUITE_P(Table, FieldNodeKinds, ::testing::ValuesIn(kFieldKinds),
                         [](const ::testing::TestParamInfo<FieldKind>& info) {
                             // googletest accepts only letters, digits and underscores in these
                             // names, so "read-only list box" becomes "read_only_list_box".
                             std::string s = info.param.name;
                             for (char& c : s)
                                 if (c == ' ' || c == '-')
                                     c = '_';
                             return s;
                         });

// The list-box field is item 0 and the date field item 1. Each callback is checked together with
// its cookie, because the cookie is how the shared Node functions learn which node they serve.
TEST_F(FieldNodeItems, ADropDownTakesTheNodesCallbacksAndSize)
{
    Node* pList = AddField(301, kField | kListBox);
    Node* pDate = AddField(302, kField | kDate);
    CExtPopupMenuWnd* pMenu = Load();
    auto* pListMenu = DYNAMIC_DOWNCAST(CExtPopupListBoxMenuWnd, pMenu->GetItemSubMenu(0));
    ASSERT_NE(nullptr, pListMenu);
    EXPECT_EQ(&NodeListBoxEvent, pListMenu->m_pCbListBoxSelection);
    EXPECT_EQ(pList, pListMenu->m_pSelectionCookie);
    EXPECT_EQ(&NodeListBoxInit, pListMenu->m_pCbInitListBoxContent);
    EXPECT_EQ(pList, pListMenu->m_pInitListBoxCookie);
    EXPECT_EQ(&NodeListBoxDrawItem, pListMenu->m_pCbListBoxItemDraw);
    EXPECT_EQ(&NodeListBoxMeasureItem, pListMenu->m_pCbListBoxItemMeasure);
    EXPECT_EQ(pList, pListMenu->m_pListBoxItemCookie);
    // The drop-down width and maximum height that AddField gave the node.
    EXPECT_EQ(CSize(120, 200), pListMenu->m_sizeChildControl);
    auto* pDateMenu = DYNAMIC_DOWNCAST(CExtPopupDatePickerMenuWnd, pMenu->GetItemSubMenu(1));
    ASSERT_NE(nullptr, pDateMenu);
    EXPECT_EQ(&NodeDateNotify, pDateMenu->m_pCbDatePickerSelection);
    EXPECT_EQ(pDate, pDateMenu->m_pDatePickerSelectionCookie);
    EXPECT_EQ(&NodeDateInit, pDateMenu->m_pCbDatePickerInit);
    EXPECT_EQ(pDate, pDateMenu->m_pDatePickerInitCookie);
    EXPECT_EQ(DWORD(0x52000000), pDateMenu->m_dwDatePickerWindowStyle);
    EXPECT_EQ(DWORD(7703), pDateMenu->m_dwDatePickerStyle);
    delete pMenu;
}

TEST_F(FieldNodeItems, ANodeWidthCodeGivesTheListTheFieldsWidth)
{
    Node* pList = AddField(301, kField | kListBox);
    // With -2 the list takes the width of the field instead of a width of its own: AddField's 120
    // is replaced and the result is 90, the field width. The height of 200 is not affected.
    pList->DropDownWidthSet(-2);
    CExtPopupMenuWnd* pMenu = Load();
    auto* pListMenu = DYNAMIC_DOWNCAST(CExtPopupListBoxMenuWnd, pMenu->GetItemSubMenu(0));
    ASSERT_NE(nullptr, pListMenu);
    EXPECT_EQ(CSize(90, 200), pListMenu->m_sizeChildControl);
    delete pMenu;
}

// Which sub-menus a node makes and whether they show the node's caption.
struct CaptionCase {
    const char* name;
    DWORD dwFlags;
    bool bChild; // the node has a child node
    LPCTSTR sCaption;
};
const CaptionCase kCaptionCases[] = {
    {"list box", kField | kListBox, false, L"Pick a name"},
    {"date", kField | kDate, false, L"Pick a day"},
    {"sub-menu of children", 0, true, L"More commands"},
    {"pop-up node", Node::nodeFlagMenuTracks, false, L"Tracked"},
    {"list box without caption", kField | kListBox, false, L""},
    {"sub-menu without caption", 0, true, L""},
};

// Runs each case with a single node in the tree, so the sub-menu under test is that of item 0. An
// empty caption must come back as empty, not as the item's text "&Name".
TEST_F(FieldNodeItems, SubMenusMadeFromANodeShowItsCaption)
{
    for (const CaptionCase& c : kCaptionCases) {
        Node* pNode = AddField(310, c.dwFlags);
        pNode->SetPopupText(c.sCaption);
        // These rows have no flags, so it is the child node that gives the item a sub-menu.
        // Passing pNode as the parent links the child to it.
        if (c.bChild)
            new Node(311, 311, pNode, 0, NULL, L"Inner");
        CExtPopupMenuWnd* pMenu = Load();
        CExtPopupMenuWnd* pSub = pMenu->GetItemSubMenu(0);
        ASSERT_NE(nullptr, pSub) << c.name;
        EXPECT_STREQ(c.sCaption, (LPCWSTR)pSub->GetMenuCaption()) << c.name;
        // The menu goes before the node, since its items point at the node and at its value
        // string. Removing the node then leaves the tree empty, so the next case is item 0 again.
        delete pMenu;
        pNode->RemoveSelf((CExtCustomizeSite*)NULL);
    }
}

TEST_F(FieldNodeItems, ASubMenuTakesTheGivenParentMenuElseTheItemsMenu)
{
    // Neither menu is given a window; they serve only as two different addresses to tell apart in
    // the result.
    CExtPopupMenuWnd parent, owner;
    // The cast gives all three values the type DWORD, without which the braced list would have no
    // single element type.
    for (DWORD dwFlags : {kField | kListBox, kField | kDate, DWORD(Node::nodeFlagMenuTracks)}) {
        Node* pNode = AddField(320, dwFlags);
        // With &parent given, the sub-menu's parent must be parent although the item belongs to
        // owner; with NULL it must fall back to owner.
        for (CExtPopupMenuWnd* pGiven : {&parent, (CExtPopupMenuWnd*)NULL}) {
            Item item;
            item.m_pOwner = &owner;
            ASSERT_TRUE(item.InitFromCmdTreeNode(m_receiver.m_hWnd, pNode, 0, pGiven)) << dwFlags;
            ASSERT_NE(nullptr, item.m_pWndChild) << dwFlags;
            EXPECT_EQ(pGiven != NULL ? pGiven : &owner, item.m_pWndChild->m_pWndParentMenu) << dwFlags;
            // The sub-menu made for this item is ended here, before the item leaves scope and
            // before its node is removed.
            item.DestroyPopup();
        }
        pNode->RemoveSelf((CExtCustomizeSite*)NULL);
    }
}

// An edit and a list box inside the receiver, as the callbacks get them.
class FieldNodeCallbacks : public FieldNodeItems {
protected:
    CExtPopupMenuWnd::CInPlaceEditWnd* m_pEdit = NULL;
    CExtPopupInplaceListBox m_list;
    // Stands alone and is not put into m_root, because the callbacks get the node as their cookie
    // and no menu is loaded.
    Node m_node{301, 301, NULL, kField};

    void SetUp() override
    {
        FieldNodeItems::SetUp();
        m_node.GetValueString() = L"old";
        // The edit is bound to the node in the same way as a menu item is: the node's own string,
        // the three field callbacks, and the node as cookie.
        m_pEdit = new CExtPopupMenuWnd::CInPlaceEditWnd(&m_node.GetValueString(), &NodeFieldVerify, &NodeFieldChange,
                                                        &NodeFieldMessage, &m_node);
        // Created without WS_VISIBLE, so the edit starts hidden. Tests of the message callback
        // rely on this and show the edit themselves when they need it.
        ASSERT_TRUE(m_pEdit->CEdit::Create(WS_CHILD, CRect(0, 0, 8, 8), &m_receiver, 1));
        ASSERT_TRUE(m_list.Create(WS_CHILD | LBS_HASSTRINGS, CRect(0, 0, 8, 8), &m_receiver, 2));
        m_list.AddString(L"first");
        m_list.AddString(L"second");
        // The second entry is selected, so accepting the list must yield "second"; a callback that
        // took the first entry would be noticed.
        m_list.SetCurSel(1);
    }
    void TearDown() override
    {
        // Both child windows go before the base TearDown, while the pointers to them are still
        // good.
        m_list.DestroyWindow();
        // The edit deletes itself with its window.
        m_pEdit->DestroyWindow();
        FieldNodeItems::TearDown();
    }
};

// No site is registered here, so each callback has to manage alone: text is accepted and stored,
// and the rest answers false.
TEST_F(FieldNodeCallbacks, WithoutASiteTextIsAcceptedAndKept)
{
    EXPECT_TRUE(NodeFieldVerify(*m_pEdit, &m_node, L"old", L"new"));
    NodeFieldChange(*m_pEdit, &m_node, L"new");
    EXPECT_STREQ(L"new", (LPCWSTR)m_node.GetValueString());
    // A hidden edit would also give false, so the edit is shown to make the missing site the only
    // reason.
    m_pEdit->ShowWindow(SW_SHOWNA);
    LRESULT lResult = 0;
    EXPECT_FALSE(NodeFieldMessage(lResult, kMsgHooked, 0, 0, *m_pEdit, &m_node));
    // The chosen list item becomes the field's text.
    EXPECT_FALSE(NodeListBoxEvent(m_list, &m_node, CExtPopupInplaceListBox::selAccepted));
    // Entry 1 of the list, selected in SetUp, has replaced the "new" stored above. The answer was
    // false even so: storing the text does not count as handling the event.
    EXPECT_STREQ(L"second", (LPCWSTR)m_node.GetValueString());
    // None of these codes is the accepting one, so each of them is declined; 4 is not a list event
    // at all.
    for (int eSAT : {0, 2, 3, 4})
        EXPECT_FALSE(NodeListBoxEvent(m_list, &m_node, eSAT)) << eSAT;
    EXPECT_FALSE(NodeListBoxInit(m_list, &m_node));
    DRAWITEMSTRUCT dis = {};
    MEASUREITEMSTRUCT mis = {};
    EXPECT_FALSE(NodeListBoxDrawItem(m_list, &m_node, &dis));
    EXPECT_FALSE(NodeListBoxMeasureItem(m_list, &m_node, &mis));
    EXPECT_FALSE(NodeDateNotify(NULL, &m_node));
    EXPECT_FALSE(NodeDateInit(NULL, &m_node));
}

TEST_F(FieldNodeCallbacks, TheSiteVerifiesAndStoresTheText)
{
    ServeBySite();
    EXPECT_TRUE(NodeFieldVerify(*m_pEdit, &m_node, L"old", L"new"));
    // Set after the first check, so the same call is seen both accepted and refused.
    m_site.m_bRefuse = true;
    EXPECT_FALSE(NodeFieldVerify(*m_pEdit, &m_node, L"old", L"bad"));
    // Storing does not ask for verification again: the site still refuses, yet the text is kept
    // and the record shows no third verify.
    NodeFieldChange(*m_pEdit, &m_node, L"typed");
    EXPECT_STREQ(L"typed", (LPCWSTR)m_node.GetValueString());
    const std::vector<std::wstring> expected = {L"verify old|new", L"verify old|bad", L"set typed"};
    EXPECT_EQ(expected, m_site.m_calls);
    for (Node* p : m_site.m_nodes)
        EXPECT_EQ(&m_node, p);
}

// Walks through the conditions in turn. The site is willing to handle everything, so a false
// answer at first can come only from the callback: once because the edit is hidden, once because
// the message is the site query. After that the site's own answer decides.
TEST_F(FieldNodeCallbacks, TheSiteHooksOnlyAShownEditsMessagesButTheSiteQuery)
{
    ServeBySite();
    m_site.m_bHandle = true;
    LRESULT lResult = 0;
    EXPECT_FALSE(NodeFieldMessage(lResult, kMsgHooked, 0, 0, *m_pEdit, &m_node));
    EXPECT_TRUE(m_site.m_calls.empty());
    m_pEdit->ShowWindow(SW_SHOWNA);
    EXPECT_FALSE(NodeFieldMessage(lResult, CExtCustomizeSite::g_nMsgQueryCustomizeSite, 0, 0, *m_pEdit, &m_node));
    EXPECT_TRUE(m_site.m_calls.empty());
    EXPECT_TRUE(NodeFieldMessage(lResult, kMsgHooked, 0, 0, *m_pEdit, &m_node));
    // The site's result is passed back through lResult to the caller.
    EXPECT_EQ(77, lResult);
    m_site.m_bHandle = false;
    EXPECT_FALSE(NodeFieldMessage(lResult, kMsgHooked, 0, 0, *m_pEdit, &m_node));
    // Two hook calls, the handled one and the declined one; the hidden edit and the site query
    // added none.
    EXPECT_EQ(2u, m_site.m_calls.size());
}

// Each list event goes to its own site operation; the site's answer is the
// callback's.
struct ListEvent {
    int eSAT;
    // NULL marks a code that belongs to no site operation. The callback must then answer false and
    // call nothing, even when the site would handle it.
    const wchar_t* call;
};
const ListEvent kListEvents[] = {
    {CExtPopupInplaceListBox::selChanged, L"changed"},
    {CExtPopupInplaceListBox::selAccepted, L"accepted"},
    {CExtPopupInplaceListBox::selCancelled, L"cancelled"},
    {CExtPopupInplaceListBox::selCancelledByClosing, L"closed"},
    {4, NULL},
    {-1, NULL},
};

TEST_F(FieldNodeCallbacks, ListEventsGoToTheSitesOperations)
{
    ServeBySite();
    for (const ListEvent& e : kListEvents) {
        // Both answers are tried, so that a callback with a fixed result would fail in one of the
        // two rounds.
        for (bool bHandle : {false, true}) {
            m_site.m_calls.clear();
            m_site.m_nodes.clear();
            m_site.m_bHandle = bHandle;
            const bool bAnswer = NodeListBoxEvent(m_list, &m_node, e.eSAT);
            if (e.call == NULL) {
                EXPECT_FALSE(bAnswer) << e.eSAT;
                EXPECT_TRUE(m_site.m_calls.empty()) << e.eSAT;
                continue;
            }
            EXPECT_EQ(bHandle, bAnswer) << e.eSAT;
            // Fatal on purpose, because the next two lines index the first entry.
            ASSERT_EQ(1u, m_site.m_calls.size()) << e.eSAT;
            EXPECT_EQ(e.call, m_site.m_calls[0]);
            EXPECT_EQ(&m_node, m_site.m_nodes[0]);
        }
    }
    m_site.m_calls.clear();
    m_site.m_bHandle = true;
    EXPECT_TRUE(NodeListBoxInit(m_list, &m_node));
    EXPECT_EQ(std::vector<std::wstring>{L"list init"}, m_site.m_calls);
}

TEST_F(FieldNodeCallbacks, ListItemsArePaintedAndMeasuredByDefaultWhenTheSiteDeclines)
{
    ServeBySite();
    // CFieldSite does not override the measuring, so the base site answers. The height starts at 0
    // and must be above 0 afterwards, which shows that the callback measured the item itself
    // before answering true.
    MEASUREITEMSTRUCT mis = {};
    mis.CtlType = ODT_LISTBOX;
    mis.itemID = 0;
    EXPECT_TRUE(NodeListBoxMeasureItem(m_list, &m_node, &mis));
    EXPECT_GT(mis.itemHeight, 0u);
}

// Follows one edit from keystroke to node: Enter opens the edit, each character is verified before
// it is taken, and a second Enter verifies the whole text once more, stores it and ends the menu.
TEST_F(FieldNodeItems, TypingAndEnterInATrackedMenuReachTheSiteAndTheNode)
{
    ServeBySite();
    Node* pNode = AddField(301, kField, L"ab");
    CExtPopupMenuWnd* pMenu = Track();
    ASSERT_NE(nullptr, pMenu);
    CWnd* pEdit = pMenu->GetItemData(0).m_pWndInplaceEdit;
    ASSERT_NE(nullptr, pEdit);
    // Item 0 is made current first, so that the Enter below acts on it.
    pMenu->SelectItem(0, false, true);
    bool bNoEat = false;
    pMenu->TranslateKeyboardEvent(VK_RETURN, 1, ::MapVirtualKeyW(VK_RETURN, 0), bNoEat);
    PumpPending();
    // The edit window already exists but is not used until Enter has brought it into view.
    ASSERT_TRUE(PumpUntil([&] { return pEdit->IsWindowVisible() != FALSE; }));
    // Puts the caret behind "ab", so the typed c is appended and gives "abc".
    pEdit->SendMessage(EM_SETSEL, 2, 2);
    // Drops what loading and opening recorded, such as "text get", so that the list at the end
    // holds only the typing and the commit.
    m_site.m_calls.clear();
    pEdit->SendMessage(WM_CHAR, L'c', 1);
    // The site refuses from here, so the 9 is asked about as "abc|abc9" but never enters the text.
    m_site.m_bRefuse = true;
    pEdit->SendMessage(WM_CHAR, L'9', 1);
    CString sText;
    pEdit->GetWindowText(sText);
    EXPECT_STREQ(L"abc", (LPCWSTR)sText);
    // Must be lifted before Enter, since the commit is verified too and is meant to succeed here.
    m_site.m_bRefuse = false;
    pEdit->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
    ASSERT_TRUE(PumpUntil([] { return !CExtPopupMenuWnd::IsTrackingActive(); }));
    EXPECT_STREQ(L"abc", (LPCWSTR)pNode->GetValueString());
    // The third entry has equal old and new text: it is the check made by Enter, when nothing has
    // changed since the last accepted character.
    const std::vector<std::wstring> expected = {L"verify ab|abc", L"verify abc|abc9", L"verify abc|abc", L"set abc"};
    EXPECT_EQ(expected, m_site.m_calls);
}

// Where the pointer is and what it shows there.
struct CursorCase {
    const char* name;
    // Index in the menu: 0 is the editable field, 1 the read-only one, 2 the plain command.
    int nItem;
    bool bOverEdit;
    bool bIBeam;
};
const CursorCase kCursorCases[] = {
    {"edit part", 0, true, true},
    {"item text", 0, false, false},
    {"read-only edit part", 1, true, false},
    {"plain command", 2, true, false},
};

// Tests the function and the menu's own message handling over the same points. Only an edit that
// can be typed in gives the I-beam; a read-only edit, the item's text and a plain command do not.
TEST_F(FieldNodeItems, ThePointerIsAnIBeamOverAnEditPart)
{
    AddField(301, kField, L"abc", 60);
    AddField(302, kField | kReadOnly, L"abc", 60);
    m_root.InsertNode(NULL, new Node(303, 303, NULL, 0, NULL, L"&Plain command with a long text"));
    CExtPopupMenuWnd* pMenu = Track();
    ASSERT_NE(nullptr, pMenu);
    // For a predefined cursor the system returns a shared handle, so comparing handles is enough
    // to recognise it.
    const HCURSOR hIBeam = ::LoadCursorW(NULL, IDC_IBEAM);
    for (const CursorCase& c : kCursorCases) {
        const CRect rcItem = pMenu->GetItemRect(c.nItem, true);
        const Item& item = pMenu->GetItemData(c.nItem);
        CRect rcEdit = item.CalcInplaceEditRect(rcItem, false);
        // A plain command has no edit part, so a strip near its right end stands in for one. For
        // an item from 0 to 200 this is 170 to 190, and the pointer goes to 180.
        if (!item.IsInplaceEdit())
            rcEdit = CRect(rcItem.right - 30, rcItem.top, rcItem.right - 10, rcItem.bottom);
        // Off the edit, the point is 8 pixels in from the left edge at half the item's height.
        POINT pt = c.bOverEdit ? rcEdit.CenterPoint() : CPoint(rcItem.left + 8, rcItem.CenterPoint().y);
        ::ClientToScreen(pMenu->m_hWnd, &pt);
        ::SetCursorPos(pt.x, pt.y);
        POINT ptNow = {0, 0};
        // Waits until the system reports the pointer at the target, because the code under test
        // works from where the pointer is.
        PumpUntil([&] { return ::GetCursorPos(&ptNow) && ptNow.x == pt.x && ptNow.y == pt.y; });
        ::SetCursor(NULL);
        // The cursor was cleared just before, so an I-beam left over from an earlier case cannot
        // pass for a new one. The return value and the cursor really set are both checked.
        EXPECT_EQ(c.bIBeam, SetInplaceEditItemCursor(pMenu)) << c.name;
        EXPECT_EQ(c.bIBeam, ::GetCursor() == hIBeam) << c.name;
        // The menu's own cursor message answers the same way.
        ::SetCursor(NULL);
        // The low word says that the pointer is in the client area, the high word which mouse
        // message caused the query.
        pMenu->SendMessage(WM_SETCURSOR, (WPARAM)pMenu->m_hWnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(c.bIBeam, ::GetCursor() == hIBeam) << c.name;
    }
}

} // namespace
