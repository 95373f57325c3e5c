// The duration window's model and look: its window class, the fields and
// labels it builds, the value split with the half-second bias, the changing
// and changed notifications (a negative reply refuses), the setters, the
// layout (alignment, hidden fields, size) and painting read back through
// WM_PRINTCLIENT, a picture, and rounds that leave no handles behind.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "ExtDurationWnd.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "controls/WindowTestSupport.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using controlstest::PrintClientCanvas;
using controlstest::PumpPending;

// A parent that records the duration window's notifications and answers
// with a chosen reply.
class CNotifiedParent : public CWnd {
public:
    // Spans are kept as day counts, so an entry can be read after the notification structure it
    // came from is gone.
    struct Heard {
        int nChanged;
        LPARAM lCookie;
        double dOld;
        double dNew;
    };
    std::vector<Heard> m_heard;
    // With 0 the change goes through; a test sets -1 to refuse it.
    LRESULT m_lReply = 0;

protected:
    // The wParam is the address of the notification structure and the lParam repeats the cookie
    // stored in it, which each call verifies. The same handler hears both phases, told apart by
    // m_bChanged: 0 while the change is still a question, 1 once it has been made.
    LRESULT OnChanging(WPARAM wParam, LPARAM lParam)
    {
        auto* p = reinterpret_cast<CExtDurationWnd::CHANGING_NOTIFICATION*>(wParam);
        m_heard.push_back({p->m_bChanged, lParam, p->m_spanOld.GetTotalDays(), p->m_spanNew.GetTotalDays()});
        EXPECT_EQ(p->m_lParamCookie, lParam);
        return m_lReply;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNotifiedParent, CWnd)
    ON_REGISTERED_MESSAGE(CExtDurationWnd::g_nMsgChangingNotification, OnChanging)
END_MESSAGE_MAP()

class DurationWndModel : public ::testing::Test {
protected:
    // One host window serves the whole suite. Being static, it can also be used from the lambda
    // without captures in the handle test at the end.
    static CNotifiedParent* s_pParent;
    std::unique_ptr<CExtDurationWnd> m_pWnd;

    static void SetUpTestSuite()
    {
        s_pParent = new CNotifiedParent;
        ASSERT_TRUE(s_pParent->CreateEx(0, AfxRegisterWndClass(0, NULL, (HBRUSH)(COLOR_WINDOW + 1)), L"Host",
                                        WS_POPUP | WS_CLIPCHILDREN, CRect(20, 20, 420, 220), NULL, 0));
        // Shown without being activated, so that the tests do not depend on taking the focus from
        // another window.
        s_pParent->ShowWindow(SW_SHOWNOACTIVATE);
        PumpPending();
    }
    static void TearDownTestSuite()
    {
        s_pParent->DestroyWindow();
        delete s_pParent;
        s_pParent = nullptr;
    }
    void SetUp() override
    {
        // The parent outlives each test, so its record and reply are reset here. A reply of -1
        // left over from an earlier test would refuse the next test's changes.
        s_pParent->m_heard.clear();
        s_pParent->m_lReply = 0;
        m_pWnd.reset(new CExtDurationWnd);
        ASSERT_TRUE(m_pWnd->Create(s_pParent, CRect(10, 10, 250, 34), 300));
        PumpPending();
    }
    void TearDown() override
    {
        // The window is destroyed before the object is deleted, and the handle is checked first
        // because the window may already be gone.
        if (m_pWnd != nullptr && m_pWnd->m_hWnd != NULL)
            m_pWnd->DestroyWindow();
        m_pWnd.reset();
    }
    // Joins the texts of the visible items in row order, labels included, by asking the window for
    // each one just as a display would. Items whose visible flag is off add nothing.
    CString Texts()
    {
        CString str;
        for (INT_PTR i = 0; i < m_pWnd->GetItemCount(); i++) {
            const CExtDurationWnd::ITEM_INFO* pItem = m_pWnd->GetItem(i);
            if (!pItem->IsVisible())
                continue;
            CString strItem;
            m_pWnd->OnQueryFieldText(strItem, pItem);
            str += strItem;
        }
        return str;
    }
    // The kinds used here are 3 for days, 4 for hours, 5 for minutes and 6 for seconds. The result
    // of the lookup is dereferenced unchecked, so only a kind that exists in the window may be
    // passed.
    int Value(int nKind) { return m_pWnd->FindFieldByKind(nKind)->m_nValue; }
    // Asks the window for its separator, so that the expected text holds whichever character it
    // uses.
    CString TimeSeparator()
    {
        CString str;
        m_pWnd->OnQueryTimeSeparator(str);
        return str;
    }
};

CNotifiedParent* DurationWndModel::s_pParent = nullptr;

TEST_F(DurationWndModel, TheWindowClassIsRegisteredOnceWithDoubleClicks)
{
    WNDCLASSW wc = {};
    ASSERT_TRUE(::GetClassInfoW(AfxGetInstanceHandle(), L"DaraVUD-DurationWnd", &wc));
    EXPECT_EQ((UINT)(CS_GLOBALCLASS | CS_DBLCLKS), wc.style);
    // Without a class brush the system erases nothing by itself, so the background is left to the
    // window's own painting.
    EXPECT_EQ(nullptr, wc.hbrBackground);
    wchar_t szClass[64] = L"";
    ::GetClassNameW(m_pWnd->m_hWnd, szClass, 64);
    EXPECT_STREQ(L"DaraVUD-DurationWnd", szClass);
    // The window draws its own frame.
    CExtDurationWnd bordered;
    // WS_BORDER is requested on purpose: the style has to be gone from the created window, or the
    // system would add a second frame.
    ASSERT_TRUE(bordered.Create(s_pParent, CRect(0, 0, 100, 24), 301, WS_CHILD | WS_BORDER));
    EXPECT_EQ(0u, bordered.GetStyle() & WS_BORDER);
    bordered.DestroyWindow();
}

TEST_F(DurationWndModel, ANewWindowShowsZeroDaysAndThreeTwoDigitFields)
{
    const CString sep = TimeSeparator();
    EXPECT_EQ(CString(L"0 Days 00") + sep + L"00" + sep + L"00", Texts());
    ASSERT_EQ(7, m_pWnd->GetItemCount());
    // Kind 0 marks a label. Labels sit at the odd indexes between the four value fields, which is
    // why other tests reach the hours as item 2 and the seconds as item 6.
    const int kinds[] = {3, 0, 4, 0, 5, 0, 6};
    for (int i = 0; i < 7; i++)
        EXPECT_EQ(kinds[i], m_pWnd->GetItem(i)->m_nKind) << i;
    // Every label is shown, the row starts 2 pixels inside the border.
    for (int i = 0; i < 7; i++)
        EXPECT_TRUE(m_pWnd->GetItem(i)->IsVisible()) << i;
    EXPECT_EQ(4, m_pWnd->GetItem(0)->m_rcItem.left);
    // Both spin halves at the right edge, inside the border and margins.
    CRect rcClient;
    m_pWnd->GetClientRect(&rcClient);
    // In a client area 240 pixels wide the upper half would span x from 222 to 237, leaving 3
    // pixels free at the right.
    EXPECT_EQ(rcClient.right - 3, m_pWnd->GetSpinUpRect().right);
    EXPECT_EQ(15, m_pWnd->GetSpinUpRect().Width());
    EXPECT_EQ(m_pWnd->GetSpinUpRect().left, m_pWnd->GetSpinDownRect().left);
    EXPECT_LT(m_pWnd->GetSpinUpRect().top, m_pWnd->GetSpinDownRect().top);
    // No field is highlighted.
    EXPECT_EQ(nullptr, m_pWnd->GetFocusedField());
    // COLORREF(-1) is the answer for a field without a background of its own.
    for (int i = 0; i < 7; i++)
        EXPECT_EQ(COLORREF(-1), m_pWnd->OnQueryFieldBkColor(m_pWnd->GetItem(i))) << i;
}

TEST_F(DurationWndModel, TheTextStartsTwoPixelsInsideTheBorderOnScreen)
{
    LOGFONTW lf = {};
    lf.lfHeight = -13;
    // Smoothing is turned off so that glyph pixels have exactly the text colour. Blended edge
    // pixels would fail the comparison below and shift the measured start.
    lf.lfQuality = NONANTIALIASED_QUALITY;
    ::lstrcpyW(lf.lfFaceName, L"Tahoma");
    HFONT hFont = ::CreateFontIndirectW(&lf);
    m_pWnd->SendMessage(WM_SETFONT, (WPARAM)hFont, TRUE);
    auto canvas = PrintClientCanvas(m_pWnd->m_hWnd);
    const COLORREF clrText = g_PaintManagerHolder->GetColor(COLOR_BTNTEXT, m_pWnd.get());
    const CRect rcDays = m_pWnd->GetItem(0)->m_rcItem;
    int xFirst = -1;
    // The scan goes column by column, so the first hit is the leftmost ink. The inner break leaves
    // only the row loop; the test on xFirst then ends the outer one.
    for (int x = 0; x < rcDays.right && xFirst < 0; x++)
        for (int y = rcDays.top; y < rcDays.bottom; y++)
            if (canvas->Pixel(x, y) == clrText) {
                xFirst = x;
                break;
            }
    // The digit's ink starts after the field's 1-pixel margin.
    EXPECT_GE(xFirst, 5);
    // The upper limit leaves two pixels for the blank space that a glyph may have on its left
    // side.
    EXPECT_LE(xFirst, 7);
    // The window is put back on its default font before the font is deleted, so it does not keep a
    // dead handle.
    m_pWnd->SendMessage(WM_SETFONT, 0, FALSE);
    ::DeleteObject(hFont);
}

TEST_F(DurationWndModel, TheHalfSecondBiasCarriesUpToTheNextMinute)
{
    // The value is 1 day, 12:00:59.6. Half a second more gives 12:01:00.1, so the seconds show 0
    // and the minute goes up to 1, where plain truncation would show 12:00:59. In whole seconds,
    // 129659.6 becomes 129660.
    m_pWnd->SetDuration(COleDateTimeSpan(1.5 + 59.6 / 86400.0));
    EXPECT_EQ(1, Value(3));
    EXPECT_EQ(12, Value(4));
    EXPECT_EQ(1, Value(5));
    EXPECT_EQ(0, Value(6));
    EXPECT_EQ(129660, CExtDurationWnd::GetSpanSeconds(m_pWnd->GetDuration()));
    // Rounding to whole seconds: halves away from zero.
    EXPECT_EQ(2, CExtDurationWnd::GetSpanSeconds(COleDateTimeSpan(1.5 / 86400.0)));
    EXPECT_EQ(1, CExtDurationWnd::GetSpanSeconds(COleDateTimeSpan(1.49 / 86400.0)));
    EXPECT_EQ(-2, CExtDurationWnd::GetSpanSeconds(COleDateTimeSpan(-1.5 / 86400.0)));
    // 273906 seconds in all, with a different number for each field so that a mixed-up pair would
    // be noticed.
    m_pWnd->SetDurationSeconds(3 * 86400 + 4 * 3600 + 5 * 60 + 6);
    EXPECT_EQ(3, Value(3));
    EXPECT_EQ(4, Value(4));
    EXPECT_EQ(5, Value(5));
    EXPECT_EQ(6, Value(6));
    EXPECT_EQ(COleDateTimeSpan::valid, m_pWnd->GetDuration().GetStatus());
}

TEST_F(DurationWndModel, HiddenFieldsCarryTheirShareIntoTheNextVisibleField)
{
    // Clearing the flag directly recalculates nothing. The new split appears with the next
    // SetDurationSeconds or UpdateDurationWnd call.
    m_pWnd->FindFieldByKind(3)->m_nFlags &= ~CExtDurationWnd::ITEM_INFO::flagVisible;
    m_pWnd->SetDurationSeconds(2 * 86400 + 3 * 3600 + 7);
    EXPECT_EQ(0, Value(3));
    // With the days hidden, the hours take over their share: 2 * 24 + 3 = 51. The hours field is
    // therefore not limited to 23.
    EXPECT_EQ(51, Value(4));
    EXPECT_EQ(7, Value(6));
    // The hidden field's label goes with it.
    EXPECT_FALSE(m_pWnd->GetItem(1)->IsVisible());
    m_pWnd->FindFieldByKind(4)->m_nFlags &= ~CExtDurationWnd::ITEM_INFO::flagVisible;
    // The duration itself has not changed this time, so the fields have to be refreshed explicitly
    // after the flag was cleared.
    m_pWnd->UpdateDurationWnd(true, false);
    // The 51 hours move on into the minutes as 3060, while the 7 seconds stay in their own field.
    EXPECT_EQ(51 * 60, Value(5));
    EXPECT_EQ(7, Value(6));
    EXPECT_FALSE(m_pWnd->GetItem(3)->IsVisible());
    EXPECT_TRUE(m_pWnd->GetItem(5)->IsVisible());
    // The minutes become the last visible field: their trailing separator
    // would dangle, so it is hidden.
    m_pWnd->FindFieldByKind(6)->m_nFlags &= ~CExtDurationWnd::ITEM_INFO::flagVisible;
    m_pWnd->UpdateDurationWnd(true, false);
    // Nothing follows to take the 7 seconds, so the minutes stay at 3060 and are not rounded up.
    EXPECT_EQ(51 * 60, Value(5));
    EXPECT_FALSE(m_pWnd->GetItem(5)->IsVisible());
}

TEST_F(DurationWndModel, NegativeDurationsAreIgnoredWithoutNotification)
{
    // The negative value is dropped before the parent is asked: no message arrives and the
    // duration stays at zero.
    m_pWnd->SetDurationSeconds(-1);
    EXPECT_TRUE(s_pParent->m_heard.empty());
    EXPECT_EQ(0.0, m_pWnd->GetDuration().GetTotalDays());
}

TEST_F(DurationWndModel, ANegativeReplyRefusesOtherRepliesLetTheChangeThrough)
{
    m_pWnd->SetNotificationValue(0x1234);
    // A refusal ends the change after the question. Only the message with m_bChanged 0 is heard,
    // and both the stored duration and the minutes field stay at 0.
    s_pParent->m_lReply = -1;
    m_pWnd->SetDurationSeconds(60);
    ASSERT_EQ(1u, s_pParent->m_heard.size());
    EXPECT_EQ(0, s_pParent->m_heard[0].nChanged);
    EXPECT_EQ(0x1234, s_pParent->m_heard[0].lCookie);
    EXPECT_EQ(0.0, m_pWnd->GetDuration().GetTotalDays());
    EXPECT_EQ(0, Value(5));
    for (LRESULT lReply : {0, 1}) {
        s_pParent->m_heard.clear();
        s_pParent->m_lReply = lReply;
        // Reply 0 sets 120 seconds and reply 1 sets 180, so each round is a real change from the
        // value before it.
        const int nSeconds = 60 * (int)(lReply + 2);
        m_pWnd->SetDurationSeconds(nSeconds);
        // An accepted change is told twice: first the question, then the report that it has been
        // made.
        ASSERT_EQ(2u, s_pParent->m_heard.size()) << lReply;
        EXPECT_EQ(0, s_pParent->m_heard[0].nChanged);
        EXPECT_EQ(1, s_pParent->m_heard[1].nChanged);
        EXPECT_DOUBLE_EQ(nSeconds / 86400.0, s_pParent->m_heard[1].dNew);
        EXPECT_EQ(nSeconds, CExtDurationWnd::GetSpanSeconds(m_pWnd->GetDuration()));
        EXPECT_EQ(nSeconds / 60, Value(5));
    }
    // Another target than the parent.
    CNotifiedParent other;
    ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
    // An explicit target replaces the parent; it does not hear the messages in addition to it.
    // That is why the parent's record must stay empty below.
    m_pWnd->SetNotificationTarget(other.m_hWnd);
    s_pParent->m_heard.clear();
    m_pWnd->SetDurationSeconds(5);
    EXPECT_TRUE(s_pParent->m_heard.empty());
    EXPECT_EQ(2u, other.m_heard.size());
    EXPECT_EQ(other.m_hWnd, m_pWnd->GetNotificationTarget());
    other.DestroyWindow();
    // A target that is gone: the parent again.
    EXPECT_EQ(s_pParent->m_hWnd, m_pWnd->GetNotificationTarget());
    // Without a window and target the change is simply accepted.
    CExtDurationWnd loose;
    // This object was never created as a window, so there is nobody to ask and the value is stored
    // directly.
    loose.SetDurationSeconds(90);
    EXPECT_EQ(90, CExtDurationWnd::GetSpanSeconds(loose.GetDuration()));
}

// A parent whose handler destroys the window it hears from.
class CDestroyingParent : public CWnd {
public:
    CWnd* m_pVictim = nullptr;

protected:
    // Destroys the window while its SetDurationSeconds call is still waiting for the reply. With
    // auto-delete on, the object goes too, so m_pVictim is not touched after DestroyWindow.
    LRESULT OnChanging(WPARAM, LPARAM)
    {
        if (m_pVictim != nullptr && m_pVictim->m_hWnd != NULL)
            m_pVictim->DestroyWindow();
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDestroyingParent, CWnd)
    ON_REGISTERED_MESSAGE(CExtDurationWnd::g_nMsgChangingNotification, OnChanging)
END_MESSAGE_MAP()

TEST_F(DurationWndModel, AHandlerThatDestroysTheWindowEndsTheChange)
{
    CDestroyingParent parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 100, 30), NULL, 0));
    // Allocated with new because the object deletes itself once its window is destroyed; an object
    // on the stack must not do that.
    CExtDurationWnd* pWnd = new CExtDurationWnd;
    pWnd->SetAutoDelete(true);
    ASSERT_TRUE(pWnd->Create(&parent, CRect(0, 0, 100, 24), 302));
    parent.m_pVictim = pWnd;
    pWnd->SetDurationSeconds(10); // destroys and deletes the window object
    // Both pointers are stale now. The check that follows therefore looks for the control by its
    // identifier, 302, instead of using the object.
    parent.m_pVictim = nullptr;
    EXPECT_EQ(nullptr, ::GetDlgItem(parent.m_hWnd, 302));
    parent.DestroyWindow();
}

TEST_F(DurationWndModel, HiddenFieldsDrawNothingButTheSpinButtonsStay)
{
    m_pWnd->SetFieldsHidden(true);
    EXPECT_TRUE(m_pWnd->GetFieldsHidden());
    // Hiding the fields empties their rectangles, which is also why hit testing finds no item
    // where the row used to start.
    for (int i = 0; i < 7; i++)
        EXPECT_TRUE(m_pWnd->GetItem(i)->m_rcItem.IsRectEmpty()) << i;
    EXPECT_FALSE(m_pWnd->GetSpinUpRect().IsRectEmpty());
    EXPECT_EQ(nullptr, m_pWnd->ItemFromPoint(CPoint(8, 12)));
    auto canvas = PrintClientCanvas(m_pWnd->m_hWnd);
    const COLORREF clrText = g_PaintManagerHolder->GetColor(COLOR_BTNTEXT, m_pWnd.get());
    int nText = 0;
    // The scan stays inside the frame and stops before the button area, so that the spin buttons'
    // own ink is not counted as field text.
    for (int x = 3; x < m_pWnd->GetButtonAreaRect().left - 1; x++)
        for (int y = 3; y < 21; y++)
            nText += canvas->Pixel(x, y) == clrText ? 1 : 0;
    EXPECT_EQ(0, nText);
    m_pWnd->SetFieldsHidden(false);
    EXPECT_FALSE(m_pWnd->GetItem(0)->m_rcItem.IsRectEmpty());
}

TEST_F(DurationWndModel, CalcSizeAddsSpinBorderAndEightToTheItems)
{
    int cxItems = 0, cyMax = 0;
    for (int i = 0; i < 7; i++) {
        cxItems += m_pWnd->GetItem(i)->m_rcItem.Width();
        cyMax = std::max(cyMax, (int)m_pWnd->GetItem(i)->m_rcItem.Height());
    }
    CSize size;
    m_pWnd->CalcSize(size);
    // The width is the sum of all items plus 15 for the spin buttons, 2 for the border and 8
    // extra. Items 100 pixels wide in total would give 125.
    EXPECT_EQ(cxItems + 15 + 2 + 8, size.cx);
    // The height follows the tallest item plus the border, but never drops below 20: an item 16
    // high gives 20, one of 22 gives 24.
    EXPECT_EQ(std::max(cyMax + 2, 20), size.cy);
    EXPECT_GE(size.cy, 20);
    m_pWnd->ShowSpinButton(false);
    EXPECT_FALSE(m_pWnd->IsSpinButtonVisible());
    EXPECT_TRUE(m_pWnd->GetSpinUpRect().IsRectEmpty());
    CSize sizeNoSpin;
    m_pWnd->CalcSize(sizeNoSpin);
    // Only the 15 pixels of the spin buttons go; the border and the extra 8 remain.
    EXPECT_EQ(size.cx - 15, sizeNoSpin.cx);
}

TEST_F(DurationWndModel, AlignmentMovesTheRow)
{
    const int xLeft = m_pWnd->GetItem(0)->m_rcItem.left;
    const int xRightOfRow = m_pWnd->GetItem(6)->m_rcItem.right;
    m_pWnd->SetFieldAlignment(CExtDurationWnd::alignRight);
    EXPECT_EQ(CExtDurationWnd::alignRight, m_pWnd->GetFieldAlignment());
    const int xRightAligned = m_pWnd->GetItem(6)->m_rcItem.right;
    // Right-aligned rows end 1 pixel before the spin buttons' left margin.
    EXPECT_EQ(m_pWnd->GetButtonAreaRect().left - 1, xRightAligned);
    // The row keeps its width, so the distance its right edge moved is also the distance its left
    // edge moved.
    const int nShift = xRightAligned - xRightOfRow;
    m_pWnd->SetFieldAlignment(CExtDurationWnd::alignCenter);
    // MulDiv rounds halves up, so an odd leftover pixel stays on the right: with a shift of 7 it
    // returns 4, and the centred row starts 3 pixels right of the left-aligned one.
    EXPECT_EQ(xLeft + nShift - ::MulDiv(nShift, 1, 2), m_pWnd->GetItem(0)->m_rcItem.left);
}

TEST_F(DurationWndModel, SettersReachTheDisplayAndTheOptions)
{
    m_pWnd->SetBkColor(RGB(250, 240, 200));
    EXPECT_EQ(RGB(250, 240, 200), m_pWnd->GetBkColor());
    m_pWnd->SetTextColor(RGB(200, 0, 0));
    EXPECT_EQ(RGB(200, 0, 0), m_pWnd->OnQueryFieldTextColor(m_pWnd->GetItem(0)));
    auto canvas = PrintClientCanvas(m_pWnd->m_hWnd);
    // The pixel at the field's left edge lies in the margin before the digit, so it shows the
    // plain background.
    EXPECT_EQ(RGB(250, 240, 200), canvas->Pixel(m_pWnd->GetItem(0)->m_rcItem.left, 4));
    int nRed = 0;
    const CRect rc = m_pWnd->GetItem(0)->m_rcItem;
    for (int x = rc.left; x < rc.right; x++)
        for (int y = rc.top; y < rc.bottom; y++)
            nRed += canvas->Pixel(x, y) == RGB(200, 0, 0) ? 1 : 0;
    EXPECT_GT(nRed, 0);
    m_pWnd->SetReadOnly(true);
    EXPECT_TRUE(m_pWnd->IsReadOnly());
    m_pWnd->SetWholeDurationStepping(true);
    EXPECT_TRUE(m_pWnd->IsWholeDurationStepping());
    m_pWnd->SetMaxDuration(3600);
    EXPECT_EQ(3600, m_pWnd->GetMaxDuration());
    // The default limit is one below the largest 32-bit signed integer.
    EXPECT_EQ(2147483646, CExtDurationWnd().GetMaxDuration());
    // The call returns the style as it was before the change. It is still 0 here, although
    // read-only and whole-duration stepping were switched on above, so those two are not kept in
    // this style.
    EXPECT_EQ(0u, m_pWnd->ModifyDurationStyle(CExtDurationWnd::styleSelectionAlwaysVisible, 0, true));
    EXPECT_TRUE(m_pWnd->IsSelectionAlwaysVisible());
    // Removing and adding nothing makes the call a plain read of the current style.
    EXPECT_EQ(1u, m_pWnd->ModifyDurationStyle(0, 0));
    // The selected field keeps a button-face background without the focus.
    m_pWnd->SelectField(m_pWnd->FindFieldByKind(5));
    EXPECT_EQ(g_PaintManagerHolder->GetColor(COLOR_BTNFACE, m_pWnd.get()),
              m_pWnd->OnQueryFieldBkColor(m_pWnd->FindFieldByKind(5)));
}

TEST_F(DurationWndModel, HitCodesOfTheFieldsButtonsAndOutside)
{
    CRect rcClient;
    m_pWnd->GetClientRect(&rcClient);
    EXPECT_EQ(CExtDurationWnd::hitFields, m_pWnd->HitTest(m_pWnd->GetItem(0)->m_rcItem.CenterPoint()));
    EXPECT_EQ(CExtDurationWnd::hitSpinUp, m_pWnd->HitTest(m_pWnd->GetSpinUpRect().TopLeft()));
    // A rectangle's bottom edge is exclusive, so the last row that belongs to the lower button is
    // bottom - 1.
    EXPECT_EQ(CExtDurationWnd::hitSpinDown,
              m_pWnd->HitTest(CPoint(m_pWnd->GetSpinDownRect().left, m_pWnd->GetSpinDownRect().bottom - 1)));
    EXPECT_EQ(CExtDurationWnd::hitNowhere, m_pWnd->HitTest(CPoint(rcClient.right + 3, 2)));
    EXPECT_EQ(m_pWnd->GetItem(2), m_pWnd->ItemFromPoint(m_pWnd->GetItem(2)->m_rcItem.CenterPoint()));
}

TEST_F(DurationWndModel, ASubclassedWindowBuildsItsFieldsOnce)
{
    // Created by class name alone, the window has no C++ object until SubclassWindow attaches one.
    // The fields must then be built at that point, since the object did not see the creation.
    HWND hWnd = ::CreateWindowExW(0, L"DaraVUD-DurationWnd", L"", WS_CHILD | WS_VISIBLE, 0, 40, 200, 24,
                                  s_pParent->m_hWnd, NULL, NULL, NULL);
    ASSERT_NE(nullptr, hWnd);
    CExtDurationWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(hWnd));
    EXPECT_EQ(7, wnd.GetItemCount());
    // A repeated initialization reports success and adds no items, so the count stays at 7 instead
    // of growing to 14.
    EXPECT_TRUE(wnd.OnInitialize());
    EXPECT_EQ(7, wnd.GetItemCount());
    EXPECT_FALSE(wnd.GetItem(0)->m_rcItem.IsRectEmpty());
    wnd.DestroyWindow();
}

TEST_F(DurationWndModel, AnAutoDeletingWindowDeletesItselfAfterDestruction)
{
    // The fixture's own window is alive too, so the count is compared with this starting value and
    // not with zero.
    const size_t nBridges = controlstest::CountPaintBridges();
    CExtDurationWnd* pWnd = new CExtDurationWnd;
    EXPECT_EQ(nBridges + 1, controlstest::CountPaintBridges());
    pWnd->SetAutoDelete(true);
    ASSERT_TRUE(pWnd->Create(s_pParent, CRect(0, 60, 100, 84), 303));
    // After this call pWnd points to a deleted object. The bridge count returning to its start
    // shows that the destructor ran.
    pWnd->DestroyWindow();
    EXPECT_EQ(nBridges, controlstest::CountPaintBridges());
}

TEST_F(DurationWndModel, PictureOfDefaultSelectedAndReadOnly)
{
    CRect rc;
    m_pWnd->GetClientRect(&rc);
    const int cx = rc.Width(), cy = rc.Height();
    // Three shots with two gaps of 4 pixels between them: at a height of 24 the rows start at 0,
    // 28 and 56, and the picture is 80 high.
    mfctest::Canvas picture(cx, cy * 3 + 8, RGB(255, 255, 255));
    auto shoot = [&](int nRow) {
        auto canvas = PrintClientCanvas(m_pWnd->m_hWnd);
        ::BitBlt(picture.Handle(), 0, nRow * (cy + 4), cx, cy, canvas->Handle(), 0, 0, SRCCOPY);
    };
    shoot(0);
    m_pWnd->SetDurationSeconds(86400 + 2 * 3600 + 3 * 60 + 4);
    // Set so that the selected field is highlighted although the window does not have the focus.
    m_pWnd->ModifyDurationStyle(CExtDurationWnd::styleSelectionAlwaysVisible);
    m_pWnd->SelectField(m_pWnd->FindFieldByKind(4));
    shoot(1);
    m_pWnd->SetReadOnly(true);
    m_pWnd->EnableWindow(FALSE);
    shoot(2);
    EXPECT_TRUE(qlmtest::WritePngFromDC(qlmtest::PicturePath(L"tabs", L"duration.png"), picture.Handle(), cx,
                                        cy * 3 + 8, 2));
}

TEST_F(DurationWndModel, DurationWindowsLeaveNoHandlesBehind)
{
    // Each round creates, fills, aligns, paints and destroys one window. Painting is part of it so
    // that handles made only while drawing are counted as well.
    controlstest::ExpectRoundsLeaveNothingBehind(
        [] {
            CExtDurationWnd wnd;
            ASSERT_TRUE(wnd.Create(s_pParent, CRect(0, 100, 200, 124), 304));
            wnd.SetDurationSeconds(12345);
            wnd.SetFieldAlignment(CExtDurationWnd::alignCenter);
            PrintClientCanvas(wnd.m_hWnd);
            wnd.DestroyWindow();
        },
        1, 100);
}

} // namespace
