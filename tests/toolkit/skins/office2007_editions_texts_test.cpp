// The text colour of controls on the dark editions: Obsidian (and its
// third release and short name) light 0xFFFFFF, Office 2010 Black 0xDCDCDC,
// the control's own colours first, grey when disabled, and no answer for
// an enabled tab window, without an object or in high contrast.
#include <gtest/gtest.h>

#include "ExtButton.h"
#include "ExtGroupBox.h"
#include "ExtPaintManagerSkins.h"
#include "ExtSystemColors.h"
#include "ExtTabWnd.h"
#include "GreyFaceColors.h"

#include <memory>

namespace {

const COLORREF kNone = COLORREF(-1);
const COLORREF kGrey = 0x8D8D8D;

class DarkEditionTexts : public skintest::GreyFaceTest {
protected:
    void SetUp() override
    {
        skintest::GreyFaceTest::SetUp();
        ASSERT_TRUE(m_parent.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"Parent", WS_POPUP,
                                      CRect(0, 0, 200, 200), NULL, 0));
    }
    void TearDown() override
    {
        m_parent.DestroyWindow();
        skintest::GreyFaceTest::TearDown();
    }
    CWnd m_parent;
};

}  // namespace

TEST_F(DarkEditionTexts, ControlsGetLightTextUnlessTheyNameTheirOwn)
{
    struct Edition {
        const char* name;
        COLORREF clrLight;
    } editions[] = {
        {"CExtPaintManagerOffice2007_R2_Obsidian", 0xFFFFFF},
        {"CExtPaintManagerOffice2007_R3_Obsidian", 0xFFFFFF},
        {"CExtPaintManagerOffice2007_Black", 0xFFFFFF},
        {"CExtPaintManagerOffice2010_R2_Black", 0xDCDCDC},
    };
    // A button's state and colours of its own; -1 where it has none.
    struct ButtonRow {
        bool bEnabled;
        BYTE nState;
        COLORREF clrNormal, clrHover, clrPressed, clrDisabled;
        COLORREF clrExpected;  // kNone: the edition's light colour
    } buttonRows[] = {
        {true, 0, kNone, kNone, kNone, kNone, kNone},
        {true, CExtButton::statePressed, kNone, kNone, kNone, kNone, kNone},
        {true, CExtButton::statePressed, 0x0000FF, kNone, 0x00FF00, kNone, 0x00FF00},
        {true, CExtButton::statePressed, 0x0000FF, kNone, kNone, kNone, 0x0000FF},
        {true, CExtButton::stateHover, kNone, 0xFF0000, kNone, kNone, 0xFF0000},
        {true, CExtButton::stateHover | CExtButton::statePressed, kNone, 0xFF0000, kNone, kNone, kNone},
        {false, 0, 0x0000FF, kNone, kNone, kNone, kGrey},
        {false, 0, kNone, kNone, kNone, 0x123456, 0x123456},
    };
    for (const Edition& edition : editions) {
        SCOPED_TRACE(edition.name);
        std::unique_ptr<CObject> pObject(CRuntimeClass::CreateObject(edition.name));
        auto* pSkin = dynamic_cast<CExtPaintManager*>(pObject.get());
        ASSERT_NE(nullptr, pSkin);
        int nRow = 0;
        for (const ButtonRow& row : buttonRows) {
            SCOPED_TRACE(nRow++);
            CExtButton button;
            ASSERT_TRUE(button.Create(L"B", WS_CHILD | BS_PUSHBUTTON | (row.bEnabled ? 0 : WS_DISABLED),
                                      CRect(0, 0, 50, 20), &m_parent, 100));
            button.m_nStateFlags |= row.nState;
            button.SetNormalTextColor(row.clrNormal);
            button.SetHoverTextColor(row.clrHover);
            button.SetPressedTextColor(row.clrPressed);
            button.SetDisabledTextColor(row.clrDisabled);
            EXPECT_EQ(row.clrExpected == kNone ? edition.clrLight : row.clrExpected,
                      pSkin->GetControlTextColor(&button));
        }
        CExtGroupBox groupBox;
        ASSERT_TRUE(groupBox.Create(L"G", WS_CHILD | BS_GROUPBOX, CRect(0, 0, 50, 50), &m_parent, 101));
        EXPECT_EQ(edition.clrLight, pSkin->GetControlTextColor(&groupBox));
        groupBox.SetTextColor(true, 0x00AA00);
        EXPECT_EQ(COLORREF(0x00AA00), pSkin->GetControlTextColor(&groupBox));
        groupBox.EnableWindow(FALSE);
        EXPECT_EQ(kGrey, pSkin->GetControlTextColor(&groupBox));
        // A tab window keeps its own colours while enabled.
        CExtTabWnd tabs;
        EXPECT_EQ(kNone, pSkin->GetControlTextColor(&tabs));
        ASSERT_TRUE(tabs.Create(&m_parent, CRect(0, 0, 100, 30), 102, WS_CHILD | WS_DISABLED));
        EXPECT_EQ(kGrey, pSkin->GetControlTextColor(&tabs));
        // Any other object, and none.
        CWnd other;
        EXPECT_EQ(edition.clrLight, pSkin->GetControlTextColor(&other));
        EXPECT_EQ(kNone, pSkin->GetControlTextColor(NULL));
        // High contrast: the controls' own defaults.
        CExtSystemColors::SetTestColor(COLOR_BTNFACE, RGB(255, 255, 255));
        CExtButton plain;
        EXPECT_EQ(kNone, pSkin->GetControlTextColor(&plain));
        skintest::UseGreyFaceAt32Bits();
    }
    // The light editions leave controls their own colours.
    std::unique_ptr<CObject> pBlue(CRuntimeClass::CreateObject("CExtPaintManagerOffice2007_R2_LunaBlue"));
    CExtButton plain;
    EXPECT_EQ(kNone, dynamic_cast<CExtPaintManager*>(pBlue.get())->GetControlTextColor(&plain));
}
