// Turning a window's plain controls into toolkit controls: one control of
// each class, what is left alone, the group boxes' place in the z-order, and
// the objects deleting themselves with their windows.
#include <gtest/gtest.h>

#include <vector>

#include "ExtButton.h"
#include "ExtCheckBox.h"
#include "ExtComboBox.h"
#include "ExtEdit.h"
#include "ExtGroupBox.h"
#include "ExtLabel.h"
#include "ExtProgressWnd.h"
#include "ExtScrollBar.h"
#include "ExtSpinWnd.h"
#include "ExtSubclassChildControls.h"
#include "WindowTestSupport.h"

#include <commctrl.h>

using namespace controlstest;

namespace {

// One row of the table below: the window class and the style bits to create a child with, and the
// runtime class its permanent object must have after the pass. The style is part of the key
// because one "Button" class stands for push buttons, check boxes, radio buttons and group boxes.
struct SChild {
    const wchar_t* pszClass;
    DWORD dwStyle;
    CRuntimeClass* pExpected;  // null: stays a plain window
};

class SubclassChildControlsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ::InitCommonControls();
        // The popup has no WS_VISIBLE, so the tests run without showing it. A failed ASSERT here
        // skips the test body but not TearDown.
        ASSERT_TRUE(m_parent.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"Parent", WS_POPUP | WS_CLIPCHILDREN,
                                      CRect(0, 0, 400, 300), NULL, 0));
    }
    void TearDown() override
    {
        // The check covers a SetUp that failed before the window existed. Destroying the parent
        // also destroys the children a test left in it.
        if (m_parent.GetSafeHwnd() != NULL)
            m_parent.DestroyWindow();
    }
    // Stacks the children without overlap: index 3 gets control id 103 and top 70, and a height of
    // 18 in steps of 20 leaves a gap of 2. A failed creation is reported but does not stop the
    // test, so the handle returned can be NULL.
    HWND AddChild(const wchar_t* pszClass, DWORD dwStyle, int nIndex)
    {
        HWND hWnd = ::CreateWindowExW(0, pszClass, L"Text", WS_CHILD | WS_VISIBLE | dwStyle, 10, 10 + nIndex * 20, 120,
                                      18, m_parent.m_hWnd, (HMENU)(INT_PTR)(100 + nIndex), NULL, NULL);
        EXPECT_NE((HWND)NULL, hWnd) << pszClass;
        return hWnd;
    }
    CWnd m_parent;
};

// The order matters: the first test reads the combo box as children[2], so a row added above it
// must move that index too. The list box at the end is the class that has to stay a plain window.
const SChild kChildren[] = {
    {L"Static", SS_LEFT, RUNTIME_CLASS(CExtLabel)},
    {L"Edit", WS_BORDER, RUNTIME_CLASS(CExtEdit)},
    {L"ComboBox", CBS_DROPDOWN, RUNTIME_CLASS(CExtComboBox)},
    {L"ScrollBar", SBS_HORZ, RUNTIME_CLASS(CExtScrollBar)},
    {L"msctls_updown32", 0, RUNTIME_CLASS(CExtSpinWnd)},
    {L"Button", BS_PUSHBUTTON, RUNTIME_CLASS(CExtButton)},
    {L"Button", BS_DEFPUSHBUTTON, RUNTIME_CLASS(CExtButton)},
    {L"Button", BS_AUTOCHECKBOX, RUNTIME_CLASS(CExtCheckBox)},
    {L"Button", BS_AUTO3STATE, RUNTIME_CLASS(CExtCheckBox)},
    {L"Button", BS_AUTORADIOBUTTON, RUNTIME_CLASS(CExtRadioButton)},
    {L"Button", BS_GROUPBOX, RUNTIME_CLASS(CExtGroupBox)},
    {L"msctls_progress32", 0, RUNTIME_CLASS(CExtProgressWnd)},
    {L"ListBox", 0, NULL},
};

TEST_F(SubclassChildControlsTest, EachClassBecomesItsToolkitControl)
{
    std::vector<HWND> children;
    for (int i = 0; i < (int)(sizeof(kChildren) / sizeof(kChildren[0])); i++)
        children.push_back(AddChild(kChildren[i].pszClass, kChildren[i].dwStyle, i));
    SubclassChildControls(m_parent.m_hWnd);
    for (size_t i = 0; i < children.size(); i++) {
        SCOPED_TRACE(i);
        // FromHandlePermanent does not make a temporary object, as FromHandle would, so NULL
        // really means that no object is attached to the window.
        CWnd* pWnd = CWnd::FromHandlePermanent(children[i]);
        if (kChildren[i].pExpected == NULL) {
            EXPECT_EQ(nullptr, pWnd);
            continue;
        }
        ASSERT_NE(nullptr, pWnd);
        EXPECT_TRUE(pWnd->IsKindOf(kChildren[i].pExpected)) << pWnd->GetRuntimeClass()->m_lpszClassName;
    }
    // The combo box's own edit is the combo box's business, not a control
    // of the window: it does not become a toolkit edit.
    HWND hComboEdit = ::GetWindow(children[2], GW_CHILD);
    ASSERT_NE(nullptr, hComboEdit);
    CWnd* pComboEdit = CWnd::FromHandlePermanent(hComboEdit);
    // Both outcomes are accepted: no object at all, or an object of some class that is not a
    // CExtEdit.
    EXPECT_TRUE(pComboEdit == NULL || !pComboEdit->IsKindOf(RUNTIME_CLASS(CExtEdit)));
    // A second pass finds them taken and changes nothing.
    std::vector<CWnd*> objects;
    for (HWND hWnd : children)
        objects.push_back(CWnd::FromHandlePermanent(hWnd));
    SubclassChildControls(m_parent.m_hWnd);
    // Comparing pointers also catches an object replaced by another of the same class. For the
    // list box both sides are NULL.
    for (size_t i = 0; i < children.size(); i++)
        EXPECT_EQ(objects[i], CWnd::FromHandlePermanent(children[i]));
}

TEST_F(SubclassChildControlsTest, AControlAlreadyOwnedIsKept)
{
    // This object lives on the stack and is attached before the pass, so the handle must still
    // lead to this very address afterwards.
    CExtLabel label;
    HWND hLabel = AddChild(L"Static", SS_LEFT, 0);
    ASSERT_TRUE(label.SubclassWindow(hLabel));
    SubclassChildControls(m_parent.m_hWnd);
    EXPECT_EQ(&label, CWnd::FromHandlePermanent(hLabel));
    // The parent outlives this function, so the label's window is destroyed here while its object
    // still exists.
    label.DestroyWindow();
}

TEST_F(SubclassChildControlsTest, GroupBoxesEndAtTheBottomInTheirOrder)
{
    HWND hFirstBox = AddChild(L"Button", BS_GROUPBOX, 0);
    HWND hCheck = AddChild(L"Button", BS_AUTOCHECKBOX, 1);
    HWND hSecondBox = AddChild(L"Button", BS_GROUPBOX, 2);
    HWND hEdit = AddChild(L"Edit", 0, 3);
    SubclassChildControls(m_parent.m_hWnd);
    std::vector<HWND> order;
    // Walks the siblings from the top of the z-order to the bottom. Created as box, check, box,
    // edit, they must end as check, edit, box, box, with the relative order kept within both
    // groups.
    for (HWND h = ::GetWindow(m_parent.m_hWnd, GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT))
        order.push_back(h);
    EXPECT_EQ((std::vector<HWND>{hCheck, hEdit, hFirstBox, hSecondBox}), order);
}

TEST_F(SubclassChildControlsTest, ObjectsGoWithTheirWindowsAndLeaveNothingBehind)
{
    const size_t nBridges = CountPaintBridges();
    ExpectRoundsLeaveNothingBehind(
        [&] {
            for (int i = 0; i < (int)(sizeof(kChildren) / sizeof(kChildren[0])); i++)
                AddChild(kChildren[i].pszClass, kChildren[i].dwStyle, i);
            SubclassChildControls(m_parent.m_hWnd);
            // Asks for the first child anew each time, since the one just destroyed can no longer
            // lead to its sibling. The parent stays alive for the next round.
            while (HWND hChild = ::GetWindow(m_parent.m_hWnd, GW_CHILD))
                ::DestroyWindow(hChild);
        },
        1, 200);
    EXPECT_EQ(nBridges, CountPaintBridges());
}

TEST(SubclassChildControls, NoWindowIsNoHarm)
{
    // There is nothing to compare: the test passes when both calls return, first for NULL and then
    // for a made-up handle value.
    SubclassChildControls(NULL);
    SubclassChildControls((HWND)(INT_PTR)0x12345678);
}

} // namespace
