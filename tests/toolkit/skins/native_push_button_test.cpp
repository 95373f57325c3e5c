// Push buttons of the native visual-styles skin: the theme parts and states
// by button kind, the pushed look of an indeterminate button, and the
// classic drawing where the theme refuses to draw.
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "ExtPaintManagerRecords.h"
#include "ExtPaintManagerSkins.h"
#include "ExtPopupMenuWnd.h"
#include "NativeThemeRecorder.h"

namespace {

using mfctest::Canvas;
using namespace nativetest;

// Field order matters: the case tables fill this by position, so {true, false, false, true, false}
// is a hovered, enabled button, and a reordered field would silently change every row.
struct ButtonState {
    bool bHover, bPressed, bChecked, bEnabled, bDefault;
};

// The helper object decides which theme class is expected: a popup menu leads to TOOLBAR parts,
// NULL to BUTTON. The checked flag is set after construction.
CExtPaintManager::PushButtonPaintData RecordButton(CObject* pHelper, const ButtonState& s, const CRect& rc)
{
    CExtPaintManager::PushButtonPaintData data(pHelper, true, rc, _T(""), NULL, true, s.bHover, s.bPressed, false,
                                               s.bEnabled, true, false, s.bDefault, DT_CENTER);
    data.m_bChecked = s.bChecked;
    return data;
}

class NativePushButton : public testing::Test {
protected:
    // Declared before the skin, so the recorder is constructed first and destroyed last, and
    // covers the skin's whole lifetime.
    RecordingTheme m_recording;
    CExtPaintManagerNativeXP m_skin;
    void SetUp() override
    {
        m_skin.InitSystemColorTables();
        m_skin.InitTranslatedColors();
    }
};

}  // namespace

TEST_F(NativePushButton, ToolbarLikeButtonStates)
{
    // A popup menu's scroll buttons take the toolbar parts.
    CExtPopupMenuWnd menu;
    Canvas canvas(40, 24);
    // Rows show which flag wins. Pressed beats hover (3), checked gives 5 and turns to 6 with
    // hover, even when pressed as well, and disabled overrides them all: the last row has hover,
    // pressed and checked set, yet expects 4.
    const struct {
        ButtonState state;
        int nState;
    } cases[] = {
        {{false, false, false, true, false}, 1}, {{true, false, false, true, false}, 2},
        {{true, true, false, true, false}, 3},   {{false, true, false, true, false}, 3},
        {{false, false, true, true, false}, 5},  {{true, false, true, true, false}, 6},
        {{true, true, true, true, false}, 6},    {{true, true, true, false, false}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nState);
        // The log is global, so without clearing it the count of one call below would include
        // earlier cases.
        g_log.calls.clear();
        auto data = RecordButton(&menu, c.state, CRect(0, 0, 40, 24));
        m_skin.PaintPushButton(canvas.DC(), data);
        // A fatal assertion, because the next lines index calls[0] and must not run on an empty
        // log.
        ASSERT_EQ(1u, g_log.calls.size());
        EXPECT_EQ(L"TOOLBAR", g_log.calls[0].strClass);
        EXPECT_EQ(1, g_log.calls[0].nPart);
        EXPECT_EQ(c.nState, g_log.calls[0].nState);
        EXPECT_EQ(CRect(0, 0, 40, 24), g_log.calls[0].rc);
    }
}

TEST_F(NativePushButton, PlainButtonStates)
{
    Canvas canvas(60, 24);
    // The default flag shows only on an otherwise idle button, as state 5. Pressed and default
    // gives 3, and disabling that button gives 4.
    const struct {
        ButtonState state;
        int nState;
    } cases[] = {
        {{false, false, false, true, false}, 1}, {{true, false, false, true, false}, 2},
        {{true, true, false, true, true}, 3},    {{false, false, false, true, true}, 5},
        {{true, true, false, false, true}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nState);
        g_log.calls.clear();
        auto data = RecordButton(NULL, c.state, CRect(0, 0, 60, 24));
        m_skin.PaintPushButton(canvas.DC(), data);
        ASSERT_EQ(1u, g_log.calls.size());
        EXPECT_EQ(L"BUTTON", g_log.calls[0].strClass);
        EXPECT_EQ(1, g_log.calls[0].nPart);
        EXPECT_EQ(c.nState, g_log.calls[0].nState);
    }
    // The loop clears only the calls, so the open and close counts span all five paints: each
    // theme handle opened must be closed again, with none left in the cache.
    EXPECT_TRUE(g_PaintManagerHolder.m_UxTheme.GetCachedTheme() == NULL);
    EXPECT_EQ(g_log.nOpens, g_log.nCloses);
}

TEST_F(NativePushButton, IndeterminateButtonsAreLeftPushed)
{
    Canvas canvas(60, 24);
    for (bool bEnabled : {true, false}) {
        SCOPED_TRACE(bEnabled);
        g_log.calls.clear();
        auto data = RecordButton(NULL, {false, false, false, bEnabled, false}, CRect(0, 0, 60, 24));
        data.m_bIndeterminate = true;
        m_skin.PaintPushButton(canvas.DC(), data);
        // The painter writes to the caller's record: it came in unpressed and leaves pressed, even
        // when disabled, where the drawn state is still 4.
        EXPECT_TRUE(data.m_bPressed);
        ASSERT_EQ(1u, g_log.calls.size());
        EXPECT_EQ(bEnabled ? 3 : 4, g_log.calls[0].nState);
    }
}

TEST_F(NativePushButton, SplitToolbarButtonDrawsItsTwoParts)
{
    CExtPopupMenuWnd menu;
    Canvas canvas(40, 24);
    // In the last row, pressing the drop-down without hover still lights the main part: 2 for
    // main, 3 for the drop-down.
    const struct {
        bool bHover, bDropDownPressed;
        int nMain, nDrop;
    } cases[] = {{false, false, 1, 1}, {true, false, 2, 2}, {false, true, 2, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nMain << "/" << c.nDrop);
        g_log.calls.clear();
        auto data = RecordButton(&menu, {c.bHover, false, false, true, false}, CRect(0, 0, 40, 24));
        data.m_bDropDown = data.m_bSeparatedDropDown = true;
        data.m_bDropDownPressed = c.bDropDownPressed;
        m_skin.PaintPushButton(canvas.DC(), data);
        ASSERT_EQ(1u, CallsOf(3).size());
        ASSERT_EQ(1u, CallsOf(4).size());
        EXPECT_EQ(c.nMain, CallsOf(3)[0].nState);
        EXPECT_EQ(c.nDrop, CallsOf(4)[0].nState);
        // The drop-down part is the arrow's 5 pixels plus 6 at the right.
        EXPECT_EQ(CRect(29, 0, 40, 24), CallsOf(4)[0].rc);
        // The main part ends where the drop-down begins, at 40 - (5 + 6) = 29. Right edges are
        // exclusive, so the two neither overlap nor leave a gap.
        EXPECT_EQ(CRect(0, 0, 29, 24), CallsOf(3)[0].rc);
    }
    // Without the arrow there is no background at all.
    g_log.calls.clear();
    // Hover is on, which drew state 2 in both parts above, so an empty log cannot be put down to
    // an idle button.
    auto data = RecordButton(&menu, {true, false, false, true, false}, CRect(0, 0, 40, 24));
    data.m_bDropDown = data.m_bNoDropDownArrow = true;
    m_skin.PaintPushButton(canvas.DC(), data);
    EXPECT_TRUE(g_log.calls.empty());
}

TEST_F(NativePushButton, ARefusedThemeLeavesTheClassicButton)
{
    g_log.hrDraw = E_FAIL;
    // The themed skin's content does not shift when pressed.
    struct UnshiftedBase : CExtPaintManager {
        // Matters for the pressed case, where a shifted caption would count as differing pixels.
        CSize GetPushButtonTextOffset(CObject*, LPARAM) override { return CSize(0, 0); }
    } base;
    base.InitSystemColorTables();
    base.InitTranslatedColors();
    for (const ButtonState& state : {ButtonState{true, false, false, true, false},
                                     ButtonState{false, true, false, true, true},
                                     ButtonState{false, false, false, false, false}}) {
        Canvas ours(60, 24, RGB(1, 2, 3)), theirs(60, 24, RGB(1, 2, 3));
        auto dataOurs = RecordButton(NULL, state, CRect(0, 0, 60, 24));
        dataOurs.m_pszText = _T("Go");
        // Copied before painting, since a paint can change its record and both painters must start
        // from the same input.
        auto dataTheirs = dataOurs;
        m_skin.PaintPushButton(ours.DC(), dataOurs);
        base.PaintPushButton(theirs.DC(), dataTheirs);
        // Mismatches are summed, so a bad state reports one failure instead of up to 60 * 24 =
        // 1440.
        int nDiffer = 0;
        for (int y = 0; y < 24; y++)
            for (int x = 0; x < 60; x++)
                nDiffer += ours.Pixel(x, y) != theirs.Pixel(x, y);
        EXPECT_EQ(0, nDiffer);
    }
}
