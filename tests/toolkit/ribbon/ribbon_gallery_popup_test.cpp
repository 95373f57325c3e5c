// Test runs alone: it tracks a gallery popup, which takes the capture and the
// keyboard, and types on the real keyboard (only SendInput reaches the
// thread's hooks).
//
// The gallery popup's keyboard: the gallery has it first; Down past the
// gallery's last row hands it to the menu items, Up from the first item
// back to the gallery's last item; Enter chooses the selected gallery item
// only when one is selected and its value is not 0.
#include <gtest/gtest.h>

#include "ExtRibbonButton.h"
#include "ExtRibbonGalleryPopupMenuWnd.h"
#include "ExtRibbonNodes.h"
#include "menus/MenuTestSupport.h"
#include "controls/WindowTestSupport.h"

#include <vector>

using namespace popupmenutest;
using namespace controlstest;

namespace {

typedef CExtToolBoxWnd::TOOLBOX_ITEM_DATA Item;
const int kItems = 6;

// A gallery button that fills the popup's gallery (item i carries the value
// i, so the first carries 0) and records the values chosen.
class CRecordingGalleryButton : public CExtRibbonButtonGallery {
public:
    std::vector<LPARAM> invoked;
    std::vector<Item*> items;
    void OnGalleryInitContent(CExtRibbonGalleryWnd& wndGallery, CExtRibbonGalleryPopupMenuWnd*) override
    {
        Item* pGroup = wndGallery.InsertItem(NULL, L"Colours", NULL, -1, false);
        pGroup->ModifyState(0, CExtToolBoxWnd::itemListView);
        items.clear();
        for (int i = 0; i < kItems; ++i) {
            Item* pItem = wndGallery.InsertItem(pGroup, (L"Colour " + std::to_wstring(i)).c_str(), NULL, -1, false);
            pItem->SetLParam(i);
            items.push_back(pItem);
        }
        wndGallery.UpdateToolBox(true, false);
    }
    void OnGalleryItemInvoke(CExtRibbonGalleryWnd&, CExtRibbonGalleryPopupMenuWnd*, GalleryItem* pItem) override
    {
        invoked.push_back(pItem != NULL ? pItem->GetLParam() : -1);
    }
};

class RibbonGalleryPopup : public ::testing::Test {
protected:
    CCommandRecorderWnd m_receiver;
    CExtRibbonNodeGallery m_node{500};
    CRecordingGalleryButton m_button;
    CExtRibbonGalleryPopupMenuWnd* m_pPopup = NULL;

    void SetUp() override
    {
        ASSERT_TRUE(m_receiver.CreateEx(0, AfxRegisterWndClass(0), L"receiver", WS_POPUP | WS_VISIBLE, 40, 40, 500,
                                        400, NULL, NULL));
        ::SetForegroundWindow(m_receiver.m_hWnd);
        for (UINT i = 0; i < 3; ++i)
            m_node.InsertNode(NULL, new CExtCustomizeCmdTreeNode(601 + i, 601 + i, NULL, 0, NULL,
                                                                 (L"Command " + std::to_wstring(i)).c_str()));
        QuietMenuOpening quiet;
        m_pPopup = new CExtRibbonGalleryPopupMenuWnd(m_receiver.m_hWnd, &m_button);
        m_pPopup->m_sizeChildControl = CSize(200, 80);
        ASSERT_TRUE(m_pPopup->CreatePopupMenu(m_receiver.m_hWnd));
        ASSERT_TRUE(m_pPopup->LoadFromCmdTreeNode(NULL, &m_node));
        if (!m_pPopup->TrackPopupMenu(0x400, 80, 80)) {
            delete m_pPopup;
            m_pPopup = NULL;
            FAIL() << "the popup did not open";
        }
        PumpFor(50);
    }
    void TearDown() override
    {
        CExtPopupMenuWnd::CloseTrackedMenus();
        PumpFor(20);
        m_receiver.DestroyWindow();
    }
    CExtRibbonGalleryWnd& Gallery() { return m_pPopup->m_wndGallery; }
    Item* Selected()
    {
        for (Item* p : m_button.items)
            if ((p->GetState() & CExtToolBoxWnd::itemSelected) != 0)
                return p;
        return NULL;
    }
};

TEST_F(RibbonGalleryPopup, TheGalleryStandsAboveTheItemsAndHasTheKeyboardFirst)
{
    ASSERT_NE(nullptr, Gallery().GetSafeHwnd());
    EXPECT_TRUE(m_pPopup->GalleryHasKeyboard());
    EXPECT_EQ(3, m_pPopup->GetItemCount());
    ASSERT_EQ((size_t)kItems, m_button.items.size());
    CRect rcGallery;
    Gallery().GetWindowRect(&rcGallery);
    CRect rcFirstItem = m_pPopup->GetItemRect(0);
    m_pPopup->ClientToScreen(&rcFirstItem);
    EXPECT_LE(rcGallery.bottom, rcFirstItem.top);
    EXPECT_GE(rcGallery.Width(), 200);
}

TEST_F(RibbonGalleryPopup, DownPastTheLastRowGoesToTheItemsAndUpFromTheFirstItemToTheLastGalleryItem)
{
    ASSERT_NE(nullptr, Gallery().GetSafeHwnd());
    for (int i = 0; i < kItems + 3 && m_pPopup->GalleryHasKeyboard(); ++i)
        KeyPress(VK_DOWN);
    ASSERT_FALSE(m_pPopup->GalleryHasKeyboard());
    EXPECT_EQ(0, m_pPopup->GetCurrentItemIndex());
    EXPECT_EQ(nullptr, Selected());
    KeyPress(VK_UP);
    EXPECT_TRUE(m_pPopup->GalleryHasKeyboard());
    EXPECT_EQ(-1, m_pPopup->GetCurrentItemIndex());
    EXPECT_EQ(m_button.items.back(), Selected());
    KeyPress(VK_RETURN);
    EXPECT_EQ((std::vector<LPARAM>{kItems - 1}), m_button.invoked);
}

TEST_F(RibbonGalleryPopup, EnterWithoutASelectionOrOnTheValueZeroChoosesNothing)
{
    ASSERT_NE(nullptr, Gallery().GetSafeHwnd());
    ASSERT_EQ(nullptr, Selected());
    KeyPress(VK_RETURN);
    EXPECT_TRUE(m_button.invoked.empty());
    ASSERT_TRUE(Gallery().SelectItem(m_button.items[0], true, true));
    KeyPress(VK_RETURN);
    EXPECT_TRUE(m_button.invoked.empty());
    ASSERT_TRUE(Gallery().SelectItem(m_button.items[2], true, true));
    KeyPress(VK_RETURN);
    EXPECT_EQ((std::vector<LPARAM>{2}), m_button.invoked);
}

}  // namespace
