// Scroll bars: the layout of the five parts as a pure function, the record
// built from a real scroll-bar window and its hit test, the visual-style and
// classic looks checked against the platform's own drawing of the mapped
// parts, the zoom bar's round buttons, skin data with its state fallback and
// its loaders, painting from skin data, header items and separator lines.
#include "ButtonPaintTestSupport.h"

#include "ExtScrollBar.h"
#include "ExtStatusControlBar.h"
#include "GdiObjectCount.h"
#include "PngWriter.h"
#include "WindowTestSupport.h"

#include <uxtheme.h>
#include <vssym32.h>

namespace {

using namespace buttontest;
typedef CExtPaintManager::PAINTSCROLLBARDATA ScrollData;
typedef CExtPaintManager::SCROLLBARSKINDATA SkinData;

// Stands for a part that is not laid out. The checks compare exact coordinates, so a part that is
// empty at some other place, such as (30,0,30,10), does not match it.
const RECT kNone = {0, 0, 0, 0};

bool SameRect(const RECT& a, const RECT& b) { return ::EqualRect(&a, &b) != FALSE; }
// A reversed rectangle counts as empty too, so the tests that use this do not depend on where an
// absent part lies.
bool IsEmptyRect(const RECT& rc) { return rc.right <= rc.left || rc.bottom <= rc.top; }
// Turning rectangles into text lets EXPECT_EQ compare them as strings and print both sets of
// coordinates on a failure.
std::string Describe(const RECT& rc)
{
    return "(" + std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + "," +
           std::to_string(rc.bottom) + ")";
}
// A macro rather than a function, so that a failure is reported at the line of the calling test.
#define EXPECT_RECT(expected, actual) EXPECT_EQ(Describe(expected), Describe(actual))

// Only nTrackPos carries the wanted position, while nPos stays at nMin. A layout that read nPos
// would put the thumb at the start and fail the cases with a position in the middle. BarWindow
// copies nTrackPos into nPos when it fills a real control.
SCROLLINFO Info(int nMin, int nMax, UINT nPage, int nTrackPos)
{
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    si.nMin = nMin;
    si.nMax = nMax;
    si.nPage = nPage;
    si.nPos = nMin;
    si.nTrackPos = nTrackPos;
    return si;
}

// ---------------------------------------------------------------- geometry

struct GeometryCase {
    const char* pszName;
    RECT rcBar;
    bool bHorizontal, bEnabled;
    // All three are lengths along the bar in pixels. A fixed thumb of -1 leaves the length to the
    // page size and the minimum; the slider case gives 10 and gets exactly 10.
    int nArrow, nThumbMin, nFixedThumb;
    SCROLLINFO si;
    // The expected result. These rectangles are compared exactly, coordinates of empty parts
    // included.
    RECT rcArrowStart, rcArrowEnd, rcThumb, rcPageBefore, rcPageAfter, rcTrack;
};

// Worked for "dragging": the track is 100 - 2 * 10 = 80, the thumb MulDiv(80, 10, 99) = 8, and 72
// pixels are left to move in. The last position is 99 - 10 + 1 = 90, so position 45 gives
// MulDiv(72, 45, 90) = 36 and the thumb starts at 10 + 36 = 46. The range from 100 to 199 yields
// the same rectangles, because only the distance from nMin counts.
TEST(ScrollBarGeometry, Table)
{
    // Edges worth knowing: a bar of 15 cannot hold two arrows of 10, so it is split at 15 / 2 = 7
    // and the end arrow gets the odd pixel. A track of 5 has no thumb while a track of 6 has one,
    // MulDiv(6, 50, 99) = 3 long. A minimum thumb of 30 is cut to the track of 20. For the slider,
    // half of the 70 free pixels is 35, so its thumb starts at 20 + 35 = 55.
    const GeometryCase cases[] = {
        {"disabled: no thumb, no pages", {0, 0, 100, 10}, true, false, 10, 8, -1, Info(0, 99, 10, 50),
         {0, 0, 10, 10}, {90, 0, 100, 10}, kNone, kNone, kNone, {10, 0, 90, 10}},
        {"all visible: minimum thumb at the start, no pages", {0, 0, 100, 10}, true, true, 10, 8, -1,
         Info(0, 99, 100, 0), {0, 0, 10, 10}, {90, 0, 100, 10}, {10, 0, 18, 10}, kNone, kNone, {10, 0, 90, 10}},
        {"page 0: thumb as long as an arrow", {0, 0, 100, 10}, true, true, 10, 8, -1, Info(0, 99, 0, 0),
         {0, 0, 10, 10}, {90, 0, 100, 10}, {10, 0, 20, 10}, kNone, {20, 0, 90, 10}, {10, 0, 90, 10}},
        {"page 0 without arrows: thumb of 6", {0, 0, 100, 10}, true, true, 0, 0, -1, Info(0, 99, 0, 0),
         {0, 0, 0, 10}, {100, 0, 100, 10}, {0, 0, 6, 10}, kNone, {6, 0, 100, 10}, {0, 0, 100, 10}},
        {"too short: two half arrows", {0, 0, 15, 10}, true, true, 10, 8, -1, Info(0, 99, 10, 50),
         {0, 0, 7, 10}, {7, 0, 15, 10}, kNone, kNone, kNone, {7, 0, 7, 10}},
        {"track of 5: no thumb", {0, 0, 25, 10}, true, true, 10, 1, -1, Info(0, 99, 10, 50), {0, 0, 10, 10},
         {15, 0, 25, 10}, kNone, kNone, kNone, {10, 0, 15, 10}},
        {"track of 6: a thumb", {0, 0, 26, 10}, true, true, 10, 1, -1, Info(0, 99, 50, 0), {0, 0, 10, 10},
         {16, 0, 26, 10}, {10, 0, 13, 10}, kNone, {13, 0, 16, 10}, {10, 0, 16, 10}},
        {"dragging: the thumb follows the track position", {0, 0, 100, 10}, true, true, 10, 8, -1,
         Info(0, 99, 10, 45), {0, 0, 10, 10}, {90, 0, 100, 10}, {46, 0, 54, 10}, {10, 0, 46, 10},
         {54, 0, 90, 10}, {10, 0, 90, 10}},
        {"range starting at 100", {0, 0, 100, 10}, true, true, 10, 8, -1, Info(100, 199, 10, 145),
         {0, 0, 10, 10}, {90, 0, 100, 10}, {46, 0, 54, 10}, {10, 0, 46, 10}, {54, 0, 90, 10}, {10, 0, 90, 10}},
        {"thumb at the end", {0, 0, 100, 10}, true, true, 10, 8, -1, Info(0, 99, 10, 90), {0, 0, 10, 10},
         {90, 0, 100, 10}, {82, 0, 90, 10}, {10, 0, 82, 10}, kNone, {10, 0, 90, 10}},
        {"proportional thumb", {0, 0, 200, 17}, true, true, 17, 8, -1, Info(0, 99, 20, 30), {0, 0, 17, 17},
         {183, 0, 200, 17}, {67, 0, 101, 17}, {17, 0, 67, 17}, {101, 0, 183, 17}, {17, 0, 183, 17}},
        {"vertical", {0, 0, 10, 100}, false, true, 10, 8, -1, Info(0, 99, 0, 0), {0, 0, 10, 10},
         {0, 90, 10, 100}, {0, 10, 10, 20}, kNone, {0, 20, 10, 90}, {0, 10, 10, 90}},
        {"slider: fixed thumb", {0, 0, 120, 20}, true, true, 20, 10, 10, Info(0, 100, 0, 50), {0, 0, 20, 20},
         {100, 0, 120, 20}, {55, 0, 65, 20}, {20, 0, 55, 20}, {65, 0, 100, 20}, {20, 0, 100, 20}},
        {"minimum longer than the track", {0, 0, 40, 10}, true, true, 10, 30, -1, Info(0, 99, 10, 0),
         {0, 0, 10, 10}, {30, 0, 40, 10}, {10, 0, 30, 10}, kNone, {30, 0, 30, 10}, {10, 0, 30, 10}},
    };
    // The layout needs no window: each case copies its numbers into the input record and reads
    // back six rectangles.
    for (const GeometryCase& c : cases) {
        // The name is the only thing that tells which row of the table failed, as all rows share
        // the same six checks.
        SCOPED_TRACE(c.pszName);
        ScrollBarGeometryInput input;
        input.rcBar = c.rcBar;
        input.bHorizontal = c.bHorizontal;
        input.bEnabled = c.bEnabled;
        input.nArrowExtent = c.nArrow;
        input.nThumbMin = c.nThumbMin;
        input.nFixedThumb = c.nFixedThumb;
        input.scrollInfo = c.si;
        const ScrollBarGeometry g = ComputeScrollBarGeometry(input);
        EXPECT_RECT(c.rcArrowStart, g.rcArrowStart);
        EXPECT_RECT(c.rcArrowEnd, g.rcArrowEnd);
        EXPECT_RECT(c.rcThumb, g.rcThumb);
        EXPECT_RECT(c.rcPageBefore, g.rcPageBefore);
        EXPECT_RECT(c.rcPageAfter, g.rcPageAfter);
        EXPECT_RECT(c.rcTrack, g.rcTrack);
    }
}

// Gives the two positions different values, which the table never does in a telling way: had nPos
// = 80 been used, the thumb would start at 10 + MulDiv(72, 80, 90) = 74 instead of 10.
TEST(ScrollBarGeometry, ThumbMovesWithTrackPositionNotPosition)
{
    // The direction and the fixed thumb are not set here, so the test also relies on the input's
    // defaults giving a horizontal bar with a proportional thumb.
    ScrollBarGeometryInput input;
    input.rcBar = {0, 0, 100, 10};
    input.bEnabled = true;
    input.nArrowExtent = 10;
    input.nThumbMin = 8;
    input.scrollInfo = Info(0, 99, 10, 0);
    input.scrollInfo.nPos = 80;
    const RECT rcAtStart = ComputeScrollBarGeometry(input).rcThumb;
    EXPECT_EQ(10, rcAtStart.left);
    // nPos is still 80, so the move to 46 can come only from the track position.
    input.scrollInfo.nTrackPos = 45;
    EXPECT_EQ(46, ComputeScrollBarGeometry(input).rcThumb.left);
}

// ---------------------------------------------------------------- the window and the record

// A scroll-bar control in a hidden host window.
template <class TBar = CExtScrollBar>
struct BarWindow {
    // The host is declared first because the bar is its child; the members are therefore also
    // destroyed in the order bar, host.
    CWnd host;
    TBar bar;
    BarWindow(DWORD dwStyle, const RECT& rc, const SCROLLINFO& si, int nArrow, int nThumbMin)
    {
        // Fatal ASSERT checks return from the function and cannot be used in a constructor, so a
        // window that fails to be created is reported here and the test goes on.
        EXPECT_TRUE(mfctest::CreateHost(host));
        // WS_VISIBLE is left out, so nothing appears on the screen; the painting tests draw into
        // their own canvases and need no visible window.
        EXPECT_TRUE(bar.Create(WS_CHILD | dwStyle, rc, &host, 1));
        SCROLLINFO copy = si;
        // SetScrollInfo cannot set a track position, so that flag is left out and the wanted
        // position goes in as the ordinary one. While nobody drags, the control reports its
        // position as the track position as well.
        copy.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        copy.nPos = si.nTrackPos;
        bar.SetScrollInfo(&copy, FALSE);
        // Both directions get the same sizes, so one helper serves horizontal and vertical bars,
        // and the expected rectangles do not hang on the system's own scroll-bar metrics.
        bar.m_nHorzArrowWidth = bar.m_nVertArrowHeight = nArrow;
        bar.m_nHorzThumbMin = bar.m_nVertThumbMin = nThumbMin;
    }
    // The child goes first. Destroying the host would take the bar's window down with it, before
    // the bar's own DestroyWindow call.
    ~BarWindow()
    {
        bar.DestroyWindow();
        host.DestroyWindow();
    }
};

// SBS_TOPALIGN and SBS_LEFTALIGN are the same bit, as are SBS_BOTTOMALIGN and SBS_RIGHTALIGN, so
// the code has to look at SBS_VERT first. Without an alignment bit the answers are those of bottom
// (1) and right (3).
TEST(ScrollBarOrientation, FromStyleOrSetCode)
{
    const struct {
        DWORD dwStyle;
        int nCode;
    } styles[] = {
        {SBS_HORZ, 1},
        {SBS_HORZ | SBS_TOPALIGN, 0},
        {SBS_HORZ | SBS_BOTTOMALIGN, 1},
        {SBS_VERT, 3},
        {SBS_VERT | SBS_LEFTALIGN, 2},
        {SBS_VERT | SBS_RIGHTALIGN, 3},
    };
    for (const auto& s : styles)
        EXPECT_EQ(s.nCode, CExtScrollBar::OrientationCodeFromStyle(s.dwStyle)) << s.dwStyle;
    // This bar has no window and so no style to read; the answer can come only from the code that
    // was set.
    CExtScrollBar bar;
    bar.m_nOrientationCode = 2;
    EXPECT_EQ(2, bar.GetOrientationCode());
}

// The constructor takes the bar, the button state, the hit part and the caller's value in that
// order. Without a bar there is nothing to lay out, but the other three arguments are still kept,
// and the hit part is not checked against the rectangles.
TEST(ScrollBarRecord, NullBarKeepsHitPartAndEmptyRectangles)
{
    ScrollData data(NULL, true, 3, 7);
    EXPECT_EQ(3, data.m_nHitPart);
    EXPECT_TRUE(data.m_bButtonDown);
    EXPECT_TRUE(data.m_bAlternateSkin);
    EXPECT_EQ(7, data.m_lParam);
    for (const RECT* p : {&data.m_rcBar, &data.m_rcArrowStart, &data.m_rcArrowEnd, &data.m_rcThumb,
                          &data.m_rcPageBefore, &data.m_rcPageAfter, &data.m_rcTrack})
        EXPECT_TRUE(IsEmptyRect(*p));
    // Empty rectangles contain no point, not even their own corner, so the test misses at (0, 0).
    EXPECT_EQ(-1, data.HitTest(CPoint(0, 0)));
}

// The window is real and has a size, so the empty record here is due to the orientation code
// alone.
TEST(ScrollBarRecord, UnknownOrientationGivesNothing)
{
    BarWindow<> w(SBS_HORZ, {0, 0, 200, 17}, Info(0, 99, 20, 30), 17, 8);
    // Must be changed before the record is built: the constructor reads the bar once and lays out
    // from what it finds.
    w.bar.m_nOrientationCode = 7;
    ScrollData data(&w.bar);
    EXPECT_TRUE(IsEmptyRect(data.m_rcBar));
    EXPECT_EQ(-1, data.HitTest(CPoint(5, 5)));
}

// The range starts at 100, so this also covers the offset: position 130 counts as 30 from the
// start.
TEST(ScrollBarRecord, LaysOutTheWindowAndHitTestsInOrder)
{
    BarWindow<> w(SBS_HORZ, {0, 0, 200, 17}, Info(100, 199, 20, 130), 17, 8);
    ScrollData data(&w.bar, false, -1, 0);
    EXPECT_TRUE(data.m_bHorizontal);
    EXPECT_TRUE(data.m_bEnabled);
    EXPECT_EQ(100, data.m_scrollInfo.nMin);
    EXPECT_EQ(199, data.m_scrollInfo.nMax);
    EXPECT_EQ(130, data.m_scrollInfo.nPos);
    EXPECT_RECT(RECT({0, 0, 200, 17}), data.m_rcBar);
    // Thumb of MulDiv(166, 20, 99) = 34 at MulDiv(166 - 34, 30, 80) = 50.
    EXPECT_RECT(RECT({67, 0, 101, 17}), data.m_rcThumb);
    // Part numbers used throughout these tests: 1 start arrow, 2 end arrow, 3 thumb, 4 page
    // before, 5 page after, -1 none. The points sit on both sides of each border. The left edge
    // belongs to a part and the right edge does not, so x = 16 is still the arrow, 17 is the page,
    // and 200 is outside the bar.
    const struct {
        POINT pt;
        int nPart;
    } hits[] = {{{0, 0}, 1},   {{16, 16}, 1}, {{17, 5}, 4},  {{66, 5}, 4},   {{67, 5}, 3},
                {{100, 5}, 3}, {{101, 5}, 5}, {{182, 5}, 5}, {{183, 5}, 2}, {{199, 16}, 2},
                {{200, 5}, -1}, {{5, 17}, -1}, {{-1, 5}, -1}};
    for (const auto& h : hits) {
        // HitTest only answers, while UpdateHitTest also stores the answer in m_nHitPart, from
        // which GetHitPartRect then takes its rectangle. For a miss, both sides of the last check
        // are the rectangle of part -1.
        EXPECT_EQ(h.nPart, data.HitTest(h.pt)) << h.pt.x << "," << h.pt.y;
        EXPECT_EQ(h.nPart, data.UpdateHitTest(h.pt));
        EXPECT_EQ(h.nPart, data.m_nHitPart);
        EXPECT_RECT(data.GetPartRect(h.nPart), data.GetHitPartRect());
    }
    // The record has rectangles for parts 1 to 5 only. Numbers 6 to 8 do exist in the skin table,
    // but have no rectangle of their own here.
    for (int nPart : {-1, 0, 6, 7, 8, 100})
        EXPECT_TRUE(IsEmptyRect(data.GetPartRect(nPart))) << nPart;
}

// The control was given the range 0 to 99, yet the record of a disabled window reports a maximum
// of 0. The track is still laid out between the arrows, from 17 to 200 - 17 = 183.
TEST(ScrollBarRecord, DisabledWindowHasNoThumbAndNoRange)
{
    BarWindow<> w(SBS_VERT, {0, 0, 17, 200}, Info(0, 99, 20, 30), 17, 8);
    // Comes before the record is built, since the enabled state is read in its constructor.
    w.bar.EnableWindow(FALSE);
    ScrollData data(&w.bar);
    EXPECT_FALSE(data.m_bHorizontal);
    EXPECT_FALSE(data.m_bEnabled);
    EXPECT_EQ(0, data.m_scrollInfo.nMax);
    EXPECT_TRUE(IsEmptyRect(data.m_rcThumb));
    EXPECT_TRUE(IsEmptyRect(data.m_rcPageBefore));
    EXPECT_TRUE(IsEmptyRect(data.m_rcPageAfter));
    EXPECT_RECT(RECT({0, 17, 17, 183}), data.m_rcTrack);
}

// ---------------------------------------------------------------- themed and classic looks

struct PaintCase {
    const char* pszName;
    bool bHorizontal, bEnabled;
    int nHitPart;
    bool bButtonDown;
    // Expected visual-style states: arrows, then page before, page after and
    // thumb (0: not drawn). Hover states only where the system has them: a
    // second pair of arrow states is used without them.
    int nStartState, nEndState, nStartNoHover, nEndNoHover, nPageBeforeState, nPageAfterState, nThumbState;
};

// Other tests pick rows by index: 0 is the idle bar and 3 the pressed thumb, so new rows belong at
// the end. In "start arrow pressed" the start arrow is 11 and the end arrow 20, the state for a
// hovered bar; without hover states the end arrow stays at its idle 13. "vertical disabled" has a
// pressed thumb on purpose: being disabled overrides the hit part and the button.
const PaintCase kPaintCases[] = {
    {"idle", true, true, -1, false, 9, 13, 9, 13, 1, 1, 1},
    {"start arrow pressed", true, true, 1, true, 11, 20, 11, 13, 1, 1, 1},
    {"end arrow hot", true, true, 2, false, 19, 14, 9, 14, 1, 1, 1},
    {"thumb pressed", true, true, 3, true, 19, 20, 9, 13, 1, 1, 3},
    {"page before hot", true, true, 4, false, 19, 20, 9, 13, 2, 1, 1},
    {"page after pressed", true, true, 5, true, 19, 20, 9, 13, 1, 3, 1},
    {"disabled", true, false, -1, false, 12, 16, 12, 16, 0, 0, 0},
    {"vertical start arrow hot", false, true, 1, false, 2, 18, 2, 5, 1, 1, 1},
    {"vertical disabled", false, false, 3, true, 4, 8, 4, 8, 0, 0, 0},
};

class ScrollBarPaint : public ModeTest {
protected:
    // The bar of every paint case: thumb at 67-101 along a 200 x 17 bar.
    std::unique_ptr<BarWindow<>> MakeBar(const PaintCase& c)
    {
        // The vertical bar is the horizontal one with its axes swapped, so both have the same
        // lengths along the bar.
        const RECT rc = c.bHorizontal ? RECT{0, 0, 200, 17} : RECT{0, 0, 17, 200};
        auto w = std::make_unique<BarWindow<>>(c.bHorizontal ? SBS_HORZ : SBS_VERT, rc, Info(0, 99, 20, 30), 17, 8);
        if (!c.bEnabled)
            w->bar.EnableWindow(FALSE);
        return w;
    }
    // Builds the expected picture with platform calls only, but takes the rectangles from the
    // record. It therefore checks which part and state is drawn where, not the layout, which the
    // geometry tests cover. The background goes first, because themed parts may leave pixels
    // uncovered.
    void PaintReference(HDC hDC, const ScrollData& data, const PaintCase& c)
    {
        ::FillRect(hDC, &data.m_rcBar, (HBRUSH)pm().m_brushBlend[1].GetSafeHandle());
        if (GetParam().bBindings) {
            CExtUxTheme& theme = g_PaintManagerHolder.m_UxTheme;
            // The theme is opened through the same table of functions and for the same window
            // class as the control, with the bar's window if there is one.
            HTHEME hTheme = theme.m_pfnOpenThemeData(data.m_pBar ? ((CWnd*)data.m_pBar)->GetSafeHwnd() : NULL,
                                                     L"SCROLLBAR");
            // A failure leaves only this function; the caller still compares the pictures and
            // reports them as different.
            ASSERT_NE(hTheme, nullptr);
            // Before Vista the visual styles have no hover states for the arrows, so the expected
            // numbers come from the second pair of columns.
            const bool bHover = g_PaintManagerHolder.IsWinVistaOrLater();
            // An empty part is skipped, as with the page rectangles when the thumb stands at one
            // end.
            auto draw = [&](const RECT& rc, int nPart, int nState) {
                if (!IsEmptyRect(rc))
                    theme.m_pfnDrawThemeBackground(hTheme, hDC, nPart, nState, &rc, &rc);
            };
            draw(data.m_rcArrowStart, SBP_ARROWBTN, bHover ? c.nStartState : c.nStartNoHover);
            draw(data.m_rcArrowEnd, SBP_ARROWBTN, bHover ? c.nEndState : c.nEndNoHover);
            if (c.nPageAfterState != 0)
                draw(data.m_rcPageAfter, c.bHorizontal ? SBP_LOWERTRACKHORZ : SBP_LOWERTRACKVERT, c.nPageAfterState);
            if (c.nPageBeforeState != 0)
                draw(data.m_rcPageBefore, c.bHorizontal ? SBP_UPPERTRACKHORZ : SBP_UPPERTRACKVERT,
                     c.nPageBeforeState);
            // The gripper is drawn over the thumb in the same rectangle, so it has to come second.
            if (c.nThumbState != 0) {
                draw(data.m_rcThumb, c.bHorizontal ? SBP_THUMBBTNHORZ : SBP_THUMBBTNVERT, c.nThumbState);
                draw(data.m_rcThumb, c.bHorizontal ? SBP_GRIPPERHORZ : SBP_GRIPPERVERT, 0);
            }
            theme.m_pfnCloseThemeData(hTheme);
            return;
        }
        // Classic look. A disabled bar has both arrows inactive and never pushed, even if the
        // record carries a pressed part.
        const UINT nInactive = c.bEnabled ? 0 : DFCS_INACTIVE;
        // Works on a copy, because DrawFrameControl takes a pointer it may write through, while
        // the record is const.
        RECT rc = data.m_rcArrowStart;
        ::DrawFrameControl(hDC, &rc, DFC_SCROLL,
                           (c.bHorizontal ? DFCS_SCROLLLEFT : DFCS_SCROLLUP) | nInactive |
                               (c.bEnabled && c.bButtonDown && c.nHitPart == 1 ? DFCS_FLAT | DFCS_PUSHED : 0));
        rc = data.m_rcArrowEnd;
        ::DrawFrameControl(hDC, &rc, DFC_SCROLL,
                           (c.bHorizontal ? DFCS_SCROLLRIGHT : DFCS_SCROLLDOWN) | nInactive |
                               (c.bEnabled && c.bButtonDown && c.nHitPart == 2 ? DFCS_FLAT | DFCS_PUSHED : 0));
        if (!c.bEnabled)
            return;
        // Only a pressed page is marked in the plain classic look. A hovered one keeps the
        // background, which is what "page before hot" shows.
        if (c.bButtonDown && (c.nHitPart == 4 || c.nHitPart == 5))
            ::FillRect(hDC, c.nHitPart == 4 ? &data.m_rcPageBefore : &data.m_rcPageAfter,
                       (HBRUSH)pm().m_brushBlend[11].GetSafeHandle());
        // The thumb is a raised button even while it is pressed; the flat pushed form appears only
        // with the option tested in HoverSensitiveClassicBars.
        rc = data.m_rcThumb;
        ::DrawFrameControl(hDC, &rc, DFC_BUTTON, DFCS_BUTTONPUSH);
    }
};
INSTANTIATE_TEST_SUITE_P(Modes, ScrollBarPaint, testing::ValuesIn(kAllModes), ModeName);

// Runs the whole table in each mode. Our painting and the reference get the same record, so a
// difference means a wrong part, state, brush or order.
TEST_P(ScrollBarPaint, PartsAndStatesEqualThePlatformsDrawing)
{
    for (const PaintCase& c : kPaintCases) {
        SCOPED_TRACE(c.pszName);
        auto w = MakeBar(c);
        ScrollData data(&w->bar, c.bButtonDown, c.nHitPart);
        // Both canvases are larger than the bar in each direction, so that painting beyond its
        // edge becomes visible.
        mfctest::Canvas ours(220, 220, kPaper), platform(220, 220, kPaper);
        pm().PaintScrollBar(ours.DC(), data);
        PaintReference(platform.Handle(), data, c);
        EXPECT_RECT(kNone, DifferenceBox(ours, platform, 220, 220));
        // Something was drawn over the whole bar, and nothing outside it.
        EXPECT_EQ(0, CountOther(ours, kPaper, RECT{0, 200, 220, 220}));
        // The canvas has 48400 pixels and the bar 3400, so exactly 45000 must still be paper. The
        // product 200 * 17 holds for the vertical bar as well.
        EXPECT_EQ(0, ours.Count(kPaper) - (220 * 220 - 200 * 17));
    }
}

// With bit 0x01 of the style options the classic bar reacts to the mouse: it lies flat until some
// part is hit. The reference is drawn by hand here, because PaintReference describes the look
// without this option.
TEST_P(ScrollBarPaint, HoverSensitiveClassicBars)
{
    if (GetParam().bBindings)
        GTEST_SKIP() << "the option changes only the classic look";
    // Set before the first painting; the bar and its records do not change with it.
    pm().m_nStyleOptions |= 0x01;
    auto w = MakeBar(kPaintCases[0]);
    // One case for each branch of the reference below: no hit, a hovered page, a pressed page and
    // a pressed thumb.
    struct Case {
        int nHit;
        bool bDown;
    } cases[] = {{-1, false}, {4, false}, {5, true}, {3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nHit);
        ScrollData data(&w->bar, c.bDown, c.nHit);
        mfctest::Canvas ours(200, 17, kPaper), platform(200, 17, kPaper);
        pm().PaintScrollBar(ours.DC(), data);
        HDC hDC = platform.Handle();
        ::FillRect(hDC, &data.m_rcBar, (HBRUSH)pm().m_brushBlend[1].GetSafeHandle());
        // No part hit: flat frames; a hovered page: blend brush 3; a pressed
        // thumb: flat and pushed.
        const UINT nBase = c.nHit == -1 ? DFCS_FLAT : 0;
        // In this test the arrows are never the hit part, so their frames depend only on whether
        // the bar is hit at all.
        RECT rc = data.m_rcArrowStart;
        ::DrawFrameControl(hDC, &rc, DFC_SCROLL, DFCS_SCROLLLEFT | nBase);
        rc = data.m_rcArrowEnd;
        ::DrawFrameControl(hDC, &rc, DFC_SCROLL, DFCS_SCROLLRIGHT | nBase);
        if (c.nHit == 4 || c.nHit == 5)
            ::FillRect(hDC, c.nHit == 4 ? &data.m_rcPageBefore : &data.m_rcPageAfter,
                       (HBRUSH)pm().m_brushBlend[c.bDown ? 11 : 3].GetSafeHandle());
        rc = data.m_rcThumb;
        ::DrawFrameControl(hDC, &rc, DFC_BUTTON,
                           c.nHit == 3 && c.bDown ? DFCS_FLAT | DFCS_PUSHED | DFCS_BUTTONPUSH : DFCS_BUTTONPUSH | nBase);
        EXPECT_RECT(kNone, DifferenceBox(ours, platform, 200, 17));
    }
}

TEST_P(ScrollBarPaint, StatesLookDifferent)
{
    // The mapping is not trivially met: a pressed thumb and a disabled bar
    // do not look like an idle bar.
    const PaintCase& idle = kPaintCases[0];
    auto w = MakeBar(idle);
    ScrollData data(&w->bar);
    mfctest::Canvas a(200, 17, kPaper), b(200, 17, kPaper);
    pm().PaintScrollBar(a.DC(), data);
    // Part 2 is the end arrow, painted here as held down. The box around the differing pixels only
    // has to be non-empty, so the check holds in each mode without naming colours.
    ScrollData pressed(&w->bar, true, 2);
    pm().PaintScrollBar(b.DC(), pressed);
    EXPECT_FALSE(DifferenceBox(a, b, 200, 17).IsRectEmpty());
}

// Two guarantees for callers: a record without a bar is accepted and leaves the canvas untouched,
// and a painted bar leaves the device context as it was found.
TEST_P(ScrollBarPaint, EmptyOrInvisibleBarPaintsNothingAndDcStateIsKept)
{
    mfctest::Canvas canvas(220, 220, kPaper);
    ScrollData none(NULL);
    pm().PaintScrollBar(canvas.DC(), none);
    EXPECT_EQ(220 * 220, canvas.Count(kPaper));

    auto w = MakeBar(kPaintCases[3]);
    ScrollData data(&w->bar, true, 3);
    // Unusual settings are selected first, since a painter that merely put back the defaults would
    // pass with a fresh device context. The snapshot has to be taken after this and before
    // painting.
    SetOddDcState(canvas.Handle());
    const DcState before(canvas.Handle());
    pm().PaintScrollBar(canvas.DC(), data);
    EXPECT_TRUE(before == DcState(canvas.Handle()));
}

// Compares the number of GDI objects before and after twenty rounds. Windows and canvas are
// created outside the counted stretch, so they do not disturb the figure.
TEST_P(ScrollBarPaint, NothingLeaks)
{
    auto w = MakeBar(kPaintCases[3]);
    mfctest::Canvas canvas(220, 220, kPaper);
    BarWindow<CExtZoomScrollBar> zoom(SBS_HORZ, {0, 0, 120, 20}, Info(0, 100, 0, 50), 20, 10);
    // Warm-up: objects that are made once on first use and then kept must exist before the count
    // is taken, or they would look like leaks.
    for (int i = 0; i < 2; ++i) {
        ScrollData data(&w->bar, true, 3);
        pm().PaintScrollBar(canvas.DC(), data);
        ScrollData zdata(&zoom.bar, false, 1);
        pm().PaintScrollBar(canvas.DC(), zdata);
    }
    const int nBefore = qlmtest::CountGdiObjects();
    // i % 6 runs through no part and parts 1 to 5, i % 4 through the zoom bar's parts up to the
    // thumb. As i % 2 follows the same counter, even numbers are painted pressed and odd ones
    // hovered.
    for (int i = 0; i < 20; ++i) {
        ScrollData data(&w->bar, i % 2 == 0, i % 6);
        pm().PaintScrollBar(canvas.DC(), data);
        ScrollData zdata(&zoom.bar, i % 2 == 0, i % 4);
        pm().PaintScrollBar(canvas.DC(), zdata);
    }
    EXPECT_EQ(nBefore, qlmtest::CountGdiObjects());
}

// ---------------------------------------------------------------- the zoom bar

class ZoomBarPaint : public ModeTest {};
INSTANTIATE_TEST_SUITE_P(Modes, ZoomBarPaint, testing::ValuesIn(kAllModes), ModeName);

// A 120 x 20 slider: minus button 0-20, plus button 100-120, thumb 55-65.
TEST_P(ZoomBarPaint, RoundButtonsWithSignsAndSliderLine)
{
    BarWindow<CExtZoomScrollBar> w(SBS_HORZ, {0, 0, 120, 20}, Info(0, 100, 0, 50), 20, 10);
    ScrollData data(&w.bar);
    // The thumb is as long as the 10 given as minimum. The track runs from 20 to 100, half of the
    // 70 free pixels is 35, and 20 + 35 = 55.
    EXPECT_RECT(RECT({55, 0, 65, 20}), data.m_rcThumb);
    mfctest::Canvas canvas(120, 20, kPaper);
    pm().PaintScrollBar(canvas.DC(), data);
    const COLORREF clrSign = Color(COLOR_BTNTEXT), clrFace = Color(COLOR_3DFACE);
    // Plus: centre (110, 10), arms of 4.
    EXPECT_EQ(clrSign, canvas.Pixel(110, 10));
    // Arms of 4 reach from 106 to 114 with both ends included, so the pixels checked here are the
    // tips. One pixel further, at (110, 5), the button's face shows again.
    EXPECT_EQ(clrSign, canvas.Pixel(106, 10));
    EXPECT_EQ(clrSign, canvas.Pixel(114, 10));
    EXPECT_EQ(clrSign, canvas.Pixel(110, 6));
    EXPECT_EQ(clrSign, canvas.Pixel(110, 14));
    EXPECT_EQ(clrFace, canvas.Pixel(110, 5));
    // Lies between two arms but well inside the round button: 3 right and 3 down of the centre.
    EXPECT_EQ(clrFace, canvas.Pixel(113, 13));
    // Minus: centre (10, 10), no vertical arm.
    EXPECT_EQ(clrSign, canvas.Pixel(6, 10));
    EXPECT_EQ(clrSign, canvas.Pixel(14, 10));
    // These two pixels would be sign-coloured if the minus were drawn as a plus, as its vertical
    // arm would run from 6 to 14.
    EXPECT_EQ(clrFace, canvas.Pixel(10, 7));
    EXPECT_EQ(clrFace, canvas.Pixel(10, 13));
    // Thumb: a plain circle.
    EXPECT_EQ(clrFace, canvas.Pixel(60, 10));
    // Slider line at y 10 in the shadow colour, its light copy below.
    EXPECT_EQ(Color(COLOR_3DSHADOW), canvas.Pixel(30, 10));
    EXPECT_EQ(Color(COLOR_3DHIGHLIGHT), canvas.Pixel(30, 11));
    EXPECT_EQ(Color(1000), canvas.Pixel(30, 5));
}

TEST_P(ZoomBarPaint, HotPressedAndDisabled)
{
    BarWindow<CExtZoomScrollBar> w(SBS_HORZ, {0, 0, 120, 20}, Info(0, 100, 0, 50), 20, 10);
    // The fills are compared with a canvas painted by the same brush, at the same coordinates.
    // This holds even for a brush whose colour changes from pixel to pixel.
    mfctest::Canvas brush4(120, 20), brush6(120, 20);
    RECT all = {0, 0, 120, 20};
    ::FillRect(brush4.Handle(), &all, (HBRUSH)pm().m_brushBlend[4].GetSafeHandle());
    ::FillRect(brush6.Handle(), &all, (HBRUSH)pm().m_brushBlend[6].GetSafeHandle());
    {
        ScrollData hot(&w.bar, false, 2);
        mfctest::Canvas canvas(120, 20, kPaper);
        pm().PaintScrollBar(canvas.DC(), hot);
        // (113, 13) and (13, 13) are the same spot in the plus and the minus button, clear of the
        // signs. Hovering one button must leave the other in the plain face colour.
        EXPECT_EQ(brush4.Pixel(113, 13), canvas.Pixel(113, 13));
        EXPECT_EQ(Color(COLOR_3DFACE), canvas.Pixel(13, 13));
    }
    {
        ScrollData pressed(&w.bar, true, 1);
        mfctest::Canvas canvas(120, 20, kPaper);
        pm().PaintScrollBar(canvas.DC(), pressed);
        EXPECT_EQ(brush6.Pixel(13, 13), canvas.Pixel(13, 13));
    }
    {
        // The window is shared by the three blocks, so it is disabled in the last one. Part 1 is
        // passed as pressed to show that a disabled button gets neither the pressed fill nor the
        // normal sign colour.
        w.bar.EnableWindow(FALSE);
        ScrollData disabled(&w.bar, true, 1);
        mfctest::Canvas canvas(120, 20, kPaper);
        pm().PaintScrollBar(canvas.DC(), disabled);
        EXPECT_EQ(Color(1017), canvas.Pixel(110, 6));
        EXPECT_EQ(Color(1017), canvas.Pixel(6, 10));
        EXPECT_EQ(Color(COLOR_3DFACE), canvas.Pixel(13, 13));
        EXPECT_TRUE(IsEmptyRect(disabled.m_rcThumb));
    }
}

// A manager that paints status-bar panes in one colour and remembers what
// it was asked.
class CStatusPaneManager : public CReadyXP {
public:
    static constexpr COLORREF kPane = RGB(10, 120, 30);
    // Returned to the zoom bar's painter. With false this class paints nothing, and the painter is
    // expected to fill the background itself.
    bool m_bAnswer = true;
    // -2 means that the method was not called; pane indexes start at 0, so no real call leaves it
    // there.
    int m_nPane = -2, m_nSeparatorPane = -2;
    CRect m_rcPane;
    bool PaintStatusBarPaneBackground(CDC& dc, int nPane, const RECT& rc, CObject*, LPARAM) override
    {
        // Recorded before the answer is given, so a refused request can be checked as well.
        m_nPane = nPane;
        m_rcPane = rc;
        if (m_bAnswer) {
            HBRUSH hBrush = ::CreateSolidBrush(kPane);
            ::FillRect(dc, &rc, hBrush);
            ::DeleteObject(hBrush);
        }
        return m_bAnswer;
    }
    // Draws nothing and only notes the pane, so no separator pixels mix with the colours checked
    // in the test.
    bool PaintStatusBarSeparator(CDC&, int nPane, const RECT&, CObject*, LPARAM) override
    {
        m_nSeparatorPane = nPane;
        return true;
    }
};

// Three rounds: 0, the status bar's flag is set and the manager paints the pane; 1, the flag is
// off and the manager must not be asked; 2, it is asked but declines. In rounds 1 and 2 the
// ordinary background colour 1000 must show.
TEST(ZoomBarOnStatusBar, PaneBackgroundWhenTheStatusBarPaintsChildPanes)
{
    painttest::ScopedBindings bindings(painttest::AbsentBindings());
    CWnd host;
    ASSERT_TRUE(mfctest::CreateHost(host));
    CExtStatusControlBar status;
    ASSERT_TRUE(status.Create(&host));
    // The bar is created with the same id 1234 as the second indicator, and the test expects it to
    // be matched with that pane's index, 1.
    const UINT ids[] = {ID_SEPARATOR, 1234};
    ASSERT_TRUE(status.SetIndicators(ids, 2));
    status.MoveWindow(0, 0, 300, 20);
    CExtZoomScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | SBS_HORZ, CRect(50, 0, 170, 20), &status, 1234));
    bar.m_nHorzArrowWidth = 20;
    bar.m_nHorzThumbMin = 10;
    for (int nCase = 0; nCase < 3; ++nCase) {
        SCOPED_TRACE(nCase);
        // A new manager each round starts again with both panes at -2, so calls from an earlier
        // round cannot satisfy a check.
        CStatusPaneManager pm;
        pm.m_bAnswer = nCase != 2;
        status.m_dwStatusFlags = nCase == 1 ? 0u : DWORD(CExtStatusControlBar::statusPaintsChildPanes);
        ScrollData data(&bar);
        mfctest::Canvas canvas(120, 20, kPaper);
        pm.PaintScrollBar(canvas.DC(), data);
        if (nCase == 1) {
            EXPECT_EQ(-2, pm.m_nPane);
            EXPECT_EQ(pm.GetColor(1000), canvas.Pixel(30, 5));
            continue;
        }
        // The status bar's window rectangle in the bar's coordinates, moved
        // along the bar to the status bar's own origin.
        CRect rcExpected;
        // The bar stands at x = 50 in the status bar, so in its own coordinates the status bar
        // starts at -50. After the shift by 50 the rectangle passed to the manager starts at 0.
        status.GetWindowRect(&rcExpected);
        bar.ScreenToClient(&rcExpected);
        EXPECT_EQ(-50, rcExpected.left);
        rcExpected.OffsetRect(50, 0);
        EXPECT_EQ(1, pm.m_nPane);
        EXPECT_EQ(1, pm.m_nSeparatorPane);
        EXPECT_RECT(rcExpected, pm.m_rcPane);
        // (30, 5) is background above the slider line, and (0, 0) is the corner outside the round
        // minus button, so the pane has to lie under the buttons too.
        EXPECT_EQ(nCase == 0 ? CStatusPaneManager::kPane : pm.GetColor(1000), canvas.Pixel(30, 5));
        EXPECT_EQ(nCase == 0 ? CStatusPaneManager::kPane : pm.GetColor(1000), canvas.Pixel(0, 0));
    }
    bar.DestroyWindow();
    status.DestroyWindow();
    host.DestroyWindow();
}

// ---------------------------------------------------------------- skin data

CExtBitmap Solid(COLORREF clr, int cx, int cy, BYTE nAlpha = 255)
{
    CExtBitmap bmp;
    EXPECT_TRUE(bmp.CreateFilled(clr, CSize(cx, cy), nAlpha));
    return bmp;
}

// A strip of rows of one colour each.
CExtBitmap Strip(std::initializer_list<COLORREF> rows, int cx, int nRowHeight)
{
    // The list must not be empty: its first colour fills the whole bitmap, and the loop then
    // paints each row over it. Three colours with a width of 6 and a row height of 4 give a 6 x 12
    // bitmap, whose second colour covers rows 4 to 7.
    CExtBitmap bmp = Solid(*rows.begin(), cx, nRowHeight * (int)rows.size());
    int nRow = 0;
    for (COLORREF clr : rows) {
        for (int y = nRow * nRowHeight; y < (nRow + 1) * nRowHeight; ++y)
            for (int x = 0; x < cx; ++x)
                bmp.SetPixelColorAndAlpha(x, y, clr, 255);
        ++nRow;
    }
    return bmp;
}

// States: 0 disabled, 1 normal, 2 bar hovered, 3 hot, 4 pressed. Parts: 0 track, 1 and 2 arrows, 3
// thumb, 4 and 5 pages, 6 and 7 arrow glyphs, 8 gripper. One pixel is enough to identify an image,
// as the test images have one colour each. This reads the entry itself, without the fallback of
// GetPartImage.
COLORREF At(SkinData& skin, int nState, int nPart) { return skin.m_images[SkinData::EntryIndex(nState, nPart)].GetPixelColor(0, 0); }
CSize SizeOf(SkinData& skin, int nState, int nPart) { return skin.m_images[SkinData::EntryIndex(nState, nPart)].GetSize(); }
bool Empty(SkinData& skin, int nState, int nPart) { return skin.m_images[SkinData::EntryIndex(nState, nPart)].IsEmpty(); }

// A new record and an emptied one must look the same. COLORREF(-1) is the mark for "no colour",
// since 0 is black and a colour of its own; that is why the zoom line can be set to 0 here as a
// change.
TEST(ScrollBarSkinData, EmptyResetsEverything)
{
    SkinData skin;
    for (int i = 0; i < SkinData::kEntryCount; ++i) {
        EXPECT_TRUE(skin.m_images[i].IsEmpty());
        EXPECT_EQ(COLORREF(-1), skin.m_colors[i]);
        EXPECT_TRUE(SameRect(kNone, skin.m_insets[i]));
    }
    EXPECT_EQ(COLORREF(-1), skin.m_clrZoomLine);
    EXPECT_EQ(COLORREF(-1), skin.m_clrZoomLineLightDisabled);
    skin.m_images[5].AssignFromBitmap(Solid(RGB(1, 1, 1), 2, 2));
    skin.m_colors[5] = RGB(1, 2, 3);
    skin.m_insets[5] = RECT{1, 1, 1, 1};
    skin.m_rcPartMargins = RECT{1, 2, 3, 4};
    skin.m_clrZoomLine = 0;
    skin.Empty();
    EXPECT_TRUE(skin.m_images[5].IsEmpty());
    EXPECT_EQ(COLORREF(-1), skin.m_colors[5]);
    EXPECT_TRUE(SameRect(kNone, skin.m_insets[5]));
    EXPECT_TRUE(SameRect(kNone, skin.m_rcPartMargins));
    EXPECT_EQ(COLORREF(-1), skin.m_clrZoomLine);
}

// Image and colour are searched separately: the colour is the first one met on the way down, while
// the insets belong to the entry that supplies the image. The 4-pixel insets of the pressed state
// are therefore ignored, as that state has no image.
TEST(ScrollBarSkinData, PartImageFallsBackToLowerStates)
{
    SkinData skin;
    const int nPart = 3;
    const COLORREF clrHot = RGB(30, 0, 0), clrBarHovered = RGB(20, 0, 0);
    skin.m_colors[SkinData::EntryIndex(3, nPart)] = clrHot;
    skin.m_colors[SkinData::EntryIndex(2, nPart)] = clrBarHovered;
    skin.m_insets[SkinData::EntryIndex(4, nPart)] = RECT{4, 4, 4, 4};
    skin.m_insets[SkinData::EntryIndex(1, nPart)] = RECT{1, 1, 1, 1};
    skin.m_images[SkinData::EntryIndex(1, nPart)].AssignFromBitmap(Solid(RGB(0, 0, 200), 3, 3));
    skin.m_images[SkinData::EntryIndex(0, nPart)].AssignFromBitmap(Solid(RGB(0, 0, 100), 3, 3));

    // Pressed -> hot -> bar hovered -> normal: the image of normal, its
    // insets, the first colour on the way.
    RECT rcInsets = kNone;
    COLORREF clr = 0;
    CExtBitmapCache& image = skin.GetPartImage(4, nPart, &rcInsets, &clr);
    // Compares addresses, which shows that the entry itself is returned and not a copy with equal
    // pixels.
    EXPECT_EQ(&skin.m_images[SkinData::EntryIndex(1, nPart)], &image);
    EXPECT_EQ(clrHot, clr);
    EXPECT_TRUE(SameRect(RECT({1, 1, 1, 1}), rcInsets));
    // The same search with the arguments the other way round: part first, then state.
    EXPECT_EQ(&image, &skin.GetImageOfPart(nPart, 4));

    // From bar hovered the colour is its own.
    skin.GetPartImage(2, nPart, NULL, &clr);
    EXPECT_EQ(clrBarHovered, clr);
    // Without an image above, disabled is the last resort.
    skin.m_images[SkinData::EntryIndex(1, nPart)].Empty();
    // The disabled entry had an image all along, yet was not chosen above: the normal state comes
    // before it.
    EXPECT_EQ(&skin.m_images[SkinData::EntryIndex(0, nPart)], &skin.GetPartImage(4, nPart));
    skin.m_images[SkinData::EntryIndex(0, nPart)].Empty();
    // Cleared so that the check two lines on proves that the colour is delivered even when no
    // image is found. Painting needs this for parts that have a colour only.
    clr = 0;
    EXPECT_TRUE(skin.GetPartImage(4, nPart, &rcInsets, &clr).IsEmpty());
    EXPECT_EQ(clrHot, clr);
    // Outside the table: nothing.
    EXPECT_TRUE(skin.GetPartImage(5, 0).IsEmpty());
    EXPECT_TRUE(skin.GetPartImage(1, 9).IsEmpty());
    EXPECT_TRUE(skin.GetPartImage(-1, 0).IsEmpty());
}

// Each colour has unequal channels, so none can be mistaken for the grey of a faded or grayed
// image.
const COLORREF kRow0 = RGB(200, 0, 0), kRow1 = RGB(0, 200, 0), kRow2 = RGB(0, 0, 200), kRow3 = RGB(200, 200, 0);

// A disabled image made by the loaders is recognised by three equal colour channels and an alpha
// below 255. The exact grey is left open.
bool IsFadedOf(SkinData& skin, int nPart)
{
    CExtBitmapCache& image = skin.m_images[SkinData::EntryIndex(0, nPart)];
    BYTE nAlpha = 255;
    const COLORREF clr = image.GetPixelColor(0, 0, &nAlpha);
    return !image.IsEmpty() && GetRValue(clr) == GetGValue(clr) && GetGValue(clr) == GetBValue(clr) && nAlpha < 255;
}

// The loaders differ in which row serves which state. All strips are 6 wide with rows of 4, so
// each image must come out as 6 x 4 unless it is turned.
TEST(ScrollBarSkinData, ZoomLoadersCutRowsAsTheirLayoutSays)
{
    const CExtBitmap arrows = Strip({kRow0, kRow1, kRow2}, 6, 4);
    const CExtBitmap thumb = Strip({kRow0, kRow1, kRow2}, 6, 4);
    const CExtBitmap thumb2 = Strip({kRow0, kRow1}, 6, 4);
    const SkinData::ZoomLineColors colors = {RGB(1, 1, 1), RGB(2, 2, 2), RGB(3, 3, 3), RGB(4, 4, 4)};
    {
        SkinData skin;
        // Plain: row 0 is used for normal and bar hovered, row 1 for hot, row 2 for pressed, and
        // the disabled image is made by fading. The colours are given in the order light line,
        // line, light line disabled, line disabled.
        ASSERT_TRUE(skin.AssignZoomSkin(SkinData::ZoomLayout::plain, arrows, arrows, thumb, colors, 0, false));
        for (int nPart : {1, 2, 3}) {
            SCOPED_TRACE(nPart);
            EXPECT_EQ(kRow0, At(skin, 2, nPart));
            EXPECT_EQ(kRow0, At(skin, 1, nPart));
            EXPECT_TRUE(IsFadedOf(skin, nPart));
            EXPECT_EQ(kRow1, At(skin, 3, nPart));
            EXPECT_EQ(kRow2, At(skin, 4, nPart));
            EXPECT_EQ(CSize(6, 4), SizeOf(skin, 4, nPart));
        }
        EXPECT_EQ(RGB(1, 1, 1), skin.m_clrZoomLineLight);
        EXPECT_EQ(RGB(2, 2, 2), skin.m_clrZoomLine);
        EXPECT_EQ(RGB(3, 3, 3), skin.m_clrZoomLineLightDisabled);
        EXPECT_EQ(RGB(4, 4, 4), skin.m_clrZoomLineDisabled);
        // A zoom skin brings images for the buttons and the thumb only; the track stays empty and
        // the line is drawn in the colours above.
        EXPECT_TRUE(Empty(skin, 1, 0));
    }
    {
        SkinData skin;
        // Reordered: the arrows rest on row 2, with hot in row 0 and pressed in row 1. The thumb
        // strip keeps the plain order.
        ASSERT_TRUE(skin.AssignZoomSkin(SkinData::ZoomLayout::reordered, arrows, arrows, thumb, colors, 0, false));
        for (int nPart : {1, 2}) {
            EXPECT_EQ(kRow2, At(skin, 2, nPart));
            EXPECT_EQ(kRow2, At(skin, 1, nPart));
            EXPECT_EQ(kRow0, At(skin, 3, nPart));
            EXPECT_EQ(kRow1, At(skin, 4, nPart));
        }
        EXPECT_EQ(kRow0, At(skin, 2, 3));
        EXPECT_EQ(kRow1, At(skin, 3, 3));
        EXPECT_EQ(kRow2, At(skin, 4, 3));
    }
    {
        SkinData skin;
        // Grayed: the thumb strip has just two rows, hot and pressed. The resting image is a grey
        // version of row 0, and the disabled one is faded as well.
        ASSERT_TRUE(skin.AssignZoomSkin(SkinData::ZoomLayout::grayed, arrows, arrows, thumb2, colors, 0, false));
        EXPECT_EQ(kRow0, At(skin, 2, 1));
        const COLORREF clrGrey = At(skin, 2, 3);
        EXPECT_TRUE(GetRValue(clrGrey) == GetGValue(clrGrey) && GetGValue(clrGrey) == GetBValue(clrGrey));
        EXPECT_NE(kRow0, clrGrey);
        EXPECT_EQ(clrGrey, At(skin, 1, 3));
        EXPECT_TRUE(IsFadedOf(skin, 3));
        EXPECT_EQ(kRow0, At(skin, 3, 3));
        EXPECT_EQ(kRow1, At(skin, 4, 3));
        EXPECT_EQ(CSize(6, 4), SizeOf(skin, 4, 3));
    }
    // The dock bar turns the thumb images only.
    for (UINT nDockBar : {59420u, 59421u, 59422u, 59419u}) {
        SkinData skin;
        // With true as last argument the images come out premultiplied. Of the four ids only 59420
        // and 59421 turn the thumb, from 6 x 4 to 4 x 6, in all five states.
        ASSERT_TRUE(skin.AssignZoomSkin(SkinData::ZoomLayout::plain, arrows, arrows, thumb, colors, nDockBar, true));
        const bool bTurned = nDockBar == 59420u || nDockBar == 59421u;
        for (int nState = 0; nState < 5; ++nState)
            EXPECT_EQ(bTurned ? CSize(4, 6) : CSize(6, 4), SizeOf(skin, nState, 3)) << nDockBar;
        EXPECT_EQ(CSize(6, 4), SizeOf(skin, 2, 1));
        EXPECT_TRUE(skin.m_images[SkinData::EntryIndex(2, 1)].IsPremultiplied());
    }
    SkinData skin;
    // None of these ids has a bitmap, so each loader has to report the failure through its return
    // value.
    EXPECT_FALSE(skin.LoadZoomSkin(65001, 65002, 65003, 0, 0, 0, 0, 0, false));
    EXPECT_FALSE(skin.LoadZoomSkinGrayed(65001, 65002, 65003, 0, 0, 0, 0, 0, false));
    EXPECT_FALSE(skin.LoadZoomSkinReordered(65001, 65002, 65003, 0, 0, 0, 0, 0, false));
}

// Both layouts fill the same entries. The bar skin's button strip has four rows, of which the
// first is not used for arrows or thumb; the strips layout has three rows that start with the
// resting image. RGB(9, 9, 9) marks the unused row and must not turn up below.
TEST(ScrollBarSkinData, BarLoadersCutRowsAsTheirLayoutSays)
{
    const CExtBitmap buttons = Strip({RGB(9, 9, 9), kRow1, kRow2, kRow3}, 8, 5);
    const CExtBitmap strips = Strip({kRow1, kRow2, kRow3}, 8, 5);
    const CExtBitmap gripper = Solid(RGB(50, 50, 50), 4, 3);
    const CExtBitmap gripperStrip = Strip({kRow1, kRow2, kRow3}, 4, 3);
    const CExtBitmap glyph = Solid(RGB(60, 0, 0), 3, 5), glyphDisabled = Solid(RGB(70, 0, 0), 3, 5);
    const CExtBitmap background = Solid(RGB(80, 0, 0), 2, 7), pagePressed = Solid(RGB(90, 0, 0), 2, 7);
    const RECT rcInsets = {1, 2, 1, 2}, rcBackgroundInsets = {3, 3, 3, 3}, rcMargins = {1, 0, 1, 0};
    for (bool bStrips : {false, true}) {
        SCOPED_TRACE(bStrips ? "strips" : "bar skin");
        SkinData::BarImages images;
        images.pButtons = bStrips ? &strips : &buttons;
        images.nRowHeight = 5;
        images.bStrips = bStrips;
        images.pGripper = bStrips ? &gripperStrip : &gripper;
        // A row height of 0 makes the one gripper image serve all its states; 3 cuts the 4 x 9
        // strip into three rows.
        images.nGripperRowHeight = bStrips ? 3 : 0;
        images.pButtonInsets = &rcInsets;
        images.clrPart = RGB(11, 11, 11);
        images.clrPagePressed = RGB(22, 22, 22);
        images.pGlyphStart = images.pGlyphEnd = &glyph;
        images.pGlyphStartDisabled = images.pGlyphEndDisabled = &glyphDisabled;
        images.bRotate = true;
        images.pBackground = &background;
        images.pPagePressed = &pagePressed;
        images.pBackgroundInsets = &rcBackgroundInsets;
        images.pPartMargins = &rcMargins;
        SkinData skin;
        ASSERT_TRUE(skin.AssignBarSkin(images));
        EXPECT_EQ(kRow1, At(skin, 1, 3));
        EXPECT_EQ(kRow1, At(skin, 2, 1));
        EXPECT_EQ(kRow1, At(skin, 2, 2));
        // The resting row goes to the thumb's normal state but to the arrows' bar-hovered state.
        // Arrows therefore have no face while the mouse is away, and the thumb of a hovered bar
        // falls back to its normal image.
        EXPECT_TRUE(Empty(skin, 1, 1));
        EXPECT_TRUE(Empty(skin, 2, 3));
        for (int nPart : {1, 2, 3}) {
            EXPECT_EQ(kRow2, At(skin, 3, nPart));
            EXPECT_EQ(kRow3, At(skin, 4, nPart));
            EXPECT_TRUE(SameRect(rcInsets, skin.m_insets[SkinData::EntryIndex(4, nPart)]));
        }
        // Insets are set only along with a button image; this entry has none.
        EXPECT_TRUE(SameRect(kNone, skin.m_insets[SkinData::EntryIndex(1, 1)]));
        if (bStrips) {
            EXPECT_EQ(kRow1, At(skin, 1, 8));
            EXPECT_EQ(kRow2, At(skin, 3, 8));
            EXPECT_EQ(kRow3, At(skin, 4, 8));
        } else {
            for (int nState : {1, 3, 4})
                EXPECT_EQ(RGB(50, 50, 50), At(skin, nState, 8));
        }
        EXPECT_TRUE(Empty(skin, 2, 8));
        // The part colour is set for every entry, with or without an image. Only the two pressed
        // pages differ.
        for (int i = 0; i < SkinData::kEntryCount; ++i) {
            const bool bPressedPage = i == SkinData::EntryIndex(4, 4) || i == SkinData::EntryIndex(4, 5);
            EXPECT_EQ(bPressedPage ? RGB(22, 22, 22) : RGB(11, 11, 11), skin.m_colors[i]) << i;
        }
        // Glyphs, background and pressed page are turned.
        EXPECT_EQ(RGB(60, 0, 0), At(skin, 1, 6));
        EXPECT_EQ(RGB(70, 0, 0), At(skin, 0, 6));
        EXPECT_EQ(RGB(60, 0, 0), At(skin, 1, 7));
        EXPECT_EQ(RGB(70, 0, 0), At(skin, 0, 7));
        // Turning swaps the sides: the 3 x 5 glyph becomes 5 x 3 and the 2 x 7 background 7 x 2.
        EXPECT_EQ(CSize(5, 3), SizeOf(skin, 1, 6));
        EXPECT_EQ(CSize(7, 2), skin.m_bmpBackground.GetSize());
        EXPECT_EQ(RGB(90, 0, 0), At(skin, 4, 5));
        EXPECT_EQ(RGB(90, 0, 0), At(skin, 4, 4));
        EXPECT_EQ(CSize(7, 2), SizeOf(skin, 4, 4));
        EXPECT_TRUE(SameRect(rcBackgroundInsets, skin.m_rcBackgroundInsets));
        EXPECT_TRUE(SameRect(rcMargins, skin.m_rcPartMargins));
        EXPECT_TRUE(skin.m_images[SkinData::EntryIndex(3, 3)].IsPremultiplied());
        EXPECT_TRUE(skin.m_bmpBackground.IsPremultiplied());
    }
    SkinData skin;
    EXPECT_FALSE(skin.LoadBarSkin(65001, 5, 0, NULL, 0, 0, 0, 0, 0, 0, false, 0, 0, NULL, NULL));
    EXPECT_FALSE(skin.LoadBarSkinStrips(65001, 5, 0, 3, NULL, 0, 0, 0, 0, 0, 0, false, 0, 0, NULL, NULL));
}

// Each load goes into the same record, so this also shows that a new skin replaces the old one.
TEST(ScrollBarSkinData, LoadersReadBitmapResources)
{
    // The program's two 16 x 16 images stand in for a skin's strips.
    const UINT nImage1 = CExtPaintManager::IDB_PAINT_MANAGER_IMAGE_1, nImage2 = CExtPaintManager::IDB_PAINT_MANAGER_IMAGE_2;
    SkinData skin;
    ASSERT_TRUE(skin.LoadZoomSkin(nImage1, nImage1, nImage2, 1, 2, 3, 4, 59422, true));
    for (int nState = 0; nState < 5; ++nState)
        for (int nPart : {1, 2, 3})
            EXPECT_EQ(CSize(16, 5), SizeOf(skin, nState, nPart)) << nState << " " << nPart;
    EXPECT_EQ(2u, skin.m_clrZoomLine);
    ASSERT_TRUE(skin.LoadZoomSkinGrayed(nImage1, nImage1, nImage2, 1, 2, 3, 4, 0, false));
    // The grayed layout has two thumb rows, so each is 16 / 2 = 8 high.
    EXPECT_EQ(CSize(16, 8), SizeOf(skin, 4, 3));
    ASSERT_TRUE(skin.LoadZoomSkinReordered(nImage1, nImage1, nImage2, 1, 2, 3, 4, 59420, false));
    EXPECT_EQ(CSize(5, 16), SizeOf(skin, 3, 3));

    const RECT rcInsets = {1, 1, 1, 1};
    ASSERT_TRUE(skin.LoadBarSkin(nImage1, 4, nImage2, &rcInsets, RGB(1, 1, 1), RGB(2, 2, 2), nImage2, 0, nImage2, 0,
                                 false, nImage1, 0, NULL, NULL));
    EXPECT_EQ(CSize(16, 4), SizeOf(skin, 1, 3));
    EXPECT_EQ(CSize(16, 4), SizeOf(skin, 4, 2));
    EXPECT_EQ(CSize(16, 16), SizeOf(skin, 3, 8));
    EXPECT_EQ(CSize(16, 16), SizeOf(skin, 1, 6));
    EXPECT_TRUE(Empty(skin, 0, 6));
    EXPECT_FALSE(skin.m_bmpBackground.IsEmpty());
    EXPECT_TRUE(Empty(skin, 4, 5));
    ASSERT_TRUE(skin.LoadBarSkinStrips(nImage1, 5, nImage2, 5, &rcInsets, RGB(1, 1, 1), RGB(2, 2, 2), 0, 0, 0, 0,
                                       false, 0, nImage2, NULL, NULL));
    EXPECT_EQ(CSize(16, 5), SizeOf(skin, 4, 3));
    EXPECT_EQ(CSize(16, 5), SizeOf(skin, 4, 8));
    EXPECT_FALSE(Empty(skin, 4, 4));
    // The load before had filled the background. This one passes 0 for it, so the old image must
    // be gone.
    EXPECT_TRUE(skin.m_bmpBackground.IsEmpty());
}

// ---------------------------------------------------------------- painting from skin data

template <class TBase>
class CSkinnedManager : public TBase {
public:
    SkinData m_skin;
    // Hands the same skin to any bar, whatever the arguments say. The pointer refers to a member,
    // so it is good only as long as the manager lives.
    CExtPaintManager::SCROLLBARSKINDATA* GetScrollBarSkinData(bool, CObject*, LPARAM, bool) override
    {
        return &m_skin;
    }
};

const COLORREF kTrack = RGB(200, 0, 0), kThumb = RGB(0, 160, 0), kThumbHot = RGB(0, 0, 160),
               kThumbPressed = RGB(160, 160, 0), kArrowHovered = RGB(0, 160, 160), kGlyph = RGB(160, 0, 160),
               kPageColor = RGB(40, 40, 40);

// Leaves gaps on purpose: arrows have an image only for a hovered bar, the track only for the
// normal state, and nothing has a disabled image. The tests can thus tell a fallback from a direct
// hit.
void FillSkin(SkinData& skin)
{
    skin.m_images[SkinData::EntryIndex(1, 0)].AssignFromBitmap(Solid(kTrack, 4, 4));
    skin.m_images[SkinData::EntryIndex(1, 3)].AssignFromBitmap(Solid(kThumb, 4, 4));
    skin.m_images[SkinData::EntryIndex(3, 3)].AssignFromBitmap(Solid(kThumbHot, 4, 4));
    skin.m_images[SkinData::EntryIndex(4, 3)].AssignFromBitmap(Solid(kThumbPressed, 4, 4));
    skin.m_images[SkinData::EntryIndex(2, 1)].AssignFromBitmap(Solid(kArrowHovered, 4, 4));
    skin.m_images[SkinData::EntryIndex(2, 2)].AssignFromBitmap(Solid(kArrowHovered, 4, 4));
    skin.m_images[SkinData::EntryIndex(1, 6)].AssignFromBitmap(Solid(kGlyph, 5, 5));
    // Too big for the end arrow: not drawn.
    skin.m_images[SkinData::EntryIndex(1, 7)].AssignFromBitmap(Solid(kGlyph, 17, 17));
    // A colour without an image: the pressed page after the thumb is filled with it instead of
    // showing the track.
    skin.m_colors[SkinData::EntryIndex(4, 5)] = kPageColor;
    skin.m_rcPartMargins = RECT{0, 3, 0, 3};
}

class ScrollBarSkinned : public BindingsTest {};
INSTANTIATE_TEST_SUITE_P(Bindings, ScrollBarSkinned, testing::Bool(), BindingsName);

TEST_P(ScrollBarSkinned, PartsShowTheImageOfTheirState)
{
    CSkinnedManager<CReadyXP> pm;
    FillSkin(pm.m_skin);
    BarWindow<> w(SBS_HORZ, {0, 0, 200, 17}, Info(0, 99, 20, 30), 17, 8);
    struct Case {
        int nHit;
        bool bDown;
        COLORREF clrThumb, clrArrow, clrPageAfter;
    } cases[] = {
        {-1, false, kThumb, kPaper, kTrack},
        {3, false, kThumbHot, kArrowHovered, kTrack},
        {3, true, kThumbPressed, kArrowHovered, kTrack},
        {5, true, kThumb, kArrowHovered, kPageColor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nHit * 10 + c.bDown);
        ScrollData data(&w.bar, c.bDown, c.nHit);
        mfctest::Canvas canvas(200, 17, kPaper);
        pm.PaintScrollBar(canvas.DC(), data);
        EXPECT_EQ(c.clrThumb, canvas.Pixel(80, 8));
        // Inset by the part margins across the bar: the track shows above.
        EXPECT_EQ(kTrack, canvas.Pixel(80, 1));
        // Row 3 is the first one below the margin of 3, and row 1 lies inside the margin.
        EXPECT_EQ(c.clrThumb, canvas.Pixel(80, 3));
        EXPECT_EQ(kTrack, canvas.Pixel(30, 8));
        EXPECT_EQ(c.clrPageAfter, canvas.Pixel(150, 8));
        // The start glyph sits centred in the start arrow; the end glyph is
        // too big to show.
        EXPECT_EQ(kGlyph, canvas.Pixel(8, 8));
        // Beside the 5 x 5 glyph, which covers 6 to 10 in both directions. x = 191 is the middle
        // of the end arrow, where its glyph would be if it were drawn.
        EXPECT_EQ(c.clrArrow, canvas.Pixel(1, 4));
        EXPECT_EQ(c.clrArrow, canvas.Pixel(191, 8));
    }
    w.bar.EnableWindow(FALSE);
    ScrollData disabled(&w.bar, true, 3);
    mfctest::Canvas canvas(200, 17, kPaper);
    pm.PaintScrollBar(canvas.DC(), disabled);
    // Disabled: the track and the glyphs have no disabled images, and there
    // is no thumb.
    EXPECT_EQ(kPaper, canvas.Pixel(80, 8));
    EXPECT_EQ(kPaper, canvas.Pixel(8, 8));
}

TEST_P(ScrollBarSkinned, ZoomBarTakesItsLayoutAndButtonsFromTheSkin)
{
    // The checks below use the images' sizes in pixels as they are, which holds only at 96 DPI.
    if (g_PaintManagerHolder.GetDpiX() != 96 || g_PaintManagerHolder.GetDpiY() != 96)
        GTEST_SKIP() << "images are scaled at this DPI";
    // The installed manager answers the skin: the bar asks it while it lays
    // itself out.
    auto* pPM = new CSkinnedManager<CExtPaintManagerXP>;
    // From here the manager is in the holder's hands; the test never deletes it and only borrows
    // the pointer.
    ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(pPM));
    const CExtBitmap arrows = Strip({kRow0, kRow1, kRow2}, 16, 16);
    const CExtBitmap thumb = Strip({kRow0, kRow1, kRow2}, 8, 12);
    const SkinData::ZoomLineColors colors = {RGB(1, 100, 1), RGB(2, 200, 2), RGB(3, 100, 3), RGB(4, 200, 4)};
    // The skin has to be filled before the first record is built, because the layout takes its
    // lengths from these images.
    ASSERT_TRUE(pPM->m_skin.AssignZoomSkin(SkinData::ZoomLayout::plain, arrows, arrows, thumb, colors, 0, false));

    // Arrows of 20 and a minimum thumb of 10 are set here, and the skin's image sizes win over
    // both.
    BarWindow<CExtZoomScrollBar> w(SBS_HORZ, {0, 0, 120, 20}, Info(0, 100, 0, 50), 20, 10);
    {
        ScrollData data(&w.bar);
        // Arrows of the image's 16, a thumb of the image's 8.
        EXPECT_RECT(RECT({0, 0, 16, 20}), data.m_rcArrowStart);
        EXPECT_RECT(RECT({104, 0, 120, 20}), data.m_rcArrowEnd);
        // The track runs from 16 to 104, which leaves 88 - 8 = 80 pixels to move in; half of that
        // is 40, and 16 + 40 = 56.
        EXPECT_RECT(RECT({56, 0, 64, 20}), data.m_rcThumb);
        mfctest::Canvas canvas(120, 20, kPaper);
        pPM->PaintScrollBar(canvas.DC(), data);
        EXPECT_EQ(kRow0, canvas.Pixel(112, 10));
        EXPECT_EQ(kRow0, canvas.Pixel(8, 10));
        EXPECT_EQ(kRow0, canvas.Pixel(60, 10));
        // Centred: the 12-high thumb leaves 4 rows above it.
        EXPECT_EQ(pPM->GetColor(1000), canvas.Pixel(60, 3));
        EXPECT_EQ(RGB(2, 200, 2), canvas.Pixel(30, 10));
        EXPECT_EQ(RGB(1, 100, 1), canvas.Pixel(30, 11));
    }
    {
        ScrollData hot(&w.bar, false, 2);
        mfctest::Canvas canvas(120, 20, kPaper);
        pPM->PaintScrollBar(canvas.DC(), hot);
        EXPECT_EQ(kRow1, canvas.Pixel(112, 10));
        EXPECT_EQ(kRow0, canvas.Pixel(8, 10));
        // Painted over the hovered picture on the same canvas; only the thumb is checked
        // afterwards.
        ScrollData pressed(&w.bar, true, 3);
        pPM->PaintScrollBar(canvas.DC(), pressed);
        EXPECT_EQ(kRow2, canvas.Pixel(60, 10));
    }
    {
        w.bar.EnableWindow(FALSE);
        ScrollData disabled(&w.bar, true, 2);
        mfctest::Canvas canvas(120, 20, kPaper);
        pPM->PaintScrollBar(canvas.DC(), disabled);
        EXPECT_EQ(RGB(4, 200, 4), canvas.Pixel(30, 10));
        // One pixel further right than in the enabled case, still on the second row of the line.
        EXPECT_EQ(RGB(3, 100, 3), canvas.Pixel(31, 11));
        // The faded images: grey, blended over the background.
        const COLORREF clr = canvas.Pixel(112, 10);
        EXPECT_NE(kRow0, clr);
        EXPECT_NE(kRow1, clr);
    }
    // Puts the default manager back so that later tests do not run with this skin. pPM must not be
    // used after this call.
    EXPECT_TRUE(g_PaintManagerHolder.InstallPaintManager(NULL));
}

// No other image is set, so the 6 x 6 background has to fill the arrows and the thumb's place as
// well. Its border of 2 is kept by the insets and the rest is stretched; with one colour only the
// coverage is checked.
TEST_P(ScrollBarSkinned, BackgroundImageCoversTheBar)
{
    CSkinnedManager<CReadyXP> pm;
    pm.m_skin.m_bmpBackground.AssignFromBitmap(Solid(RGB(70, 80, 90), 6, 6));
    pm.m_skin.m_rcBackgroundInsets = RECT{2, 2, 2, 2};
    BarWindow<> w(SBS_HORZ, {0, 0, 200, 17}, Info(0, 99, 20, 30), 17, 8);
    ScrollData data(&w.bar);
    mfctest::Canvas canvas(210, 20, kPaper);
    pm.PaintScrollBar(canvas.DC(), data);
    EXPECT_EQ(0, CountOther(canvas, RGB(70, 80, 90), RECT{0, 0, 200, 17}));
    EXPECT_EQ(kPaper, canvas.Pixel(205, 5));
    EXPECT_EQ(kPaper, canvas.Pixel(5, 18));
}

// ---------------------------------------------------------------- header controls

class HeaderPaint : public ModeTest {};
INSTANTIATE_TEST_SUITE_P(Modes, HeaderPaint, testing::ValuesIn(kAllModes), ModeName);

TEST_P(HeaderPaint, ConstantsAndBackground)
{
    EXPECT_TRUE(SameRect(RECT({3, 2, 3, 2}), pm().GetHeaderCtrlItemMargins()));
    int nBefore = 0, nAfter = 0;
    pm().GetHeaderCtrlGlyphSpacing(&nBefore, &nAfter);
    EXPECT_EQ(3, nBefore);
    EXPECT_EQ(3, nAfter);
    EXPECT_EQ(3, pm().GetHeaderCtrlMetricA());
    EXPECT_EQ(3, pm().GetHeaderCtrlMetricB());
    EXPECT_EQ(3, pm().GetHeaderCtrlMetricC());
    EXPECT_EQ(15, pm().GetHeaderCtrlButtonWidth());
    mfctest::Canvas canvas(40, 20, kPaper);
    pm().PaintHeaderCtrlBackground(canvas.DC(), RECT{0, 0, 30, 20});
    // The XP look has a header colour of its own but gives it up under high contrast, where it
    // uses the general background as the other look does.
    const COLORREF clrFill = IsXp() && !pm().IsHighContrastFace() ? Color(2000) : Color(1000);
    EXPECT_EQ(0, CountOther(canvas, clrFill, RECT{0, 0, 30, 20}));
    EXPECT_EQ(kPaper, canvas.Pixel(35, 5));
}

TEST_P(HeaderPaint, ItemFramesAndFills)
{
    const RECT rcItem = {0, 0, 60, 20};
    // Fixes everything about the item except the two flags: no icon, no sort arrow and an empty
    // text, so the pixels show just frame and fill.
    auto paint = [&](mfctest::Canvas& canvas, bool bHover, bool bPressed) {
        pm().PaintHeaderCtrlItem(canvas.DC(), rcItem, kNone, kNone, RECT{4, 2, 50, 18}, kNone, kNone, kNone, false,
                                 false, 0, 0, NULL, NULL, bHover, bPressed, false, L"");
    };
    // Reads the brush at the position that is compared, so a patterned brush matches too.
    auto brushColor = [&](int nBrush, int x, int y) {
        mfctest::Canvas c(60, 20);
        RECT all = {0, 0, 60, 20};
        ::FillRect(c.Handle(), &all, (HBRUSH)pm().m_brushBlend[nBrush].GetSafeHandle());
        return c.Pixel(x, y);
    };
    mfctest::Canvas idle(60, 20, kPaper), hover(60, 20, kPaper), pressed(60, 20, kPaper);
    paint(idle, false, false);
    paint(hover, true, false);
    paint(pressed, false, true);
    if (IsXp()) {
        // The XP frame is one pixel wide, light at the top left and dark at the bottom right. An
        // idle item is not filled, so the header's background stays visible inside it.
        EXPECT_EQ(Color(COLOR_3DHIGHLIGHT), idle.Pixel(0, 0));
        EXPECT_EQ(Color(COLOR_3DSHADOW), idle.Pixel(59, 19));
        EXPECT_EQ(kPaper, idle.Pixel(30, 10));
        EXPECT_EQ(brushColor(4, 30, 10), hover.Pixel(30, 10));
        EXPECT_EQ(Color(COLOR_3DSHADOW), hover.Pixel(59, 19));
        // Pressed: the fill without a frame.
        EXPECT_EQ(brushColor(2, 0, 0), pressed.Pixel(0, 0));
        EXPECT_EQ(brushColor(2, 59, 19), pressed.Pixel(59, 19));
    } else {
        // The other look has a raised edge two pixels wide, hence the checks at (0, 0) and (1, 1)
        // and at the opposite corner. When pressed, light and dark change places.
        EXPECT_EQ(Color(COLOR_3DHIGHLIGHT), idle.Pixel(0, 0));
        EXPECT_EQ(Color(COLOR_3DDKSHADOW), idle.Pixel(59, 19));
        EXPECT_EQ(Color(COLOR_3DFACE), idle.Pixel(1, 1));
        EXPECT_EQ(Color(1009), idle.Pixel(58, 18));
        EXPECT_EQ(brushColor(0, 30, 10), hover.Pixel(30, 10));
        EXPECT_EQ(Color(COLOR_3DDKSHADOW), pressed.Pixel(0, 0));
        EXPECT_EQ(Color(COLOR_3DHIGHLIGHT), pressed.Pixel(59, 19));
        EXPECT_EQ(Color(1009), pressed.Pixel(1, 1));
        EXPECT_EQ(brushColor(2, 30, 10), pressed.Pixel(30, 10));
    }
}

TEST_P(HeaderPaint, SortArrowAndTextKeepTheDc)
{
    mfctest::Canvas canvas(80, 20, kPaper);
    SetOddDcState(canvas.Handle());
    const DcState before(canvas.Handle());
    // The text goes into the rectangle 4 to 60 and the arrow into 60 to 76, so each can be looked
    // for without meeting the other.
    pm().PaintHeaderCtrlItem(canvas.DC(), RECT{0, 0, 80, 20}, kNone, kNone, RECT{4, 2, 60, 18}, RECT{60, 2, 76, 18},
                             kNone, kNone, true, true, 0, 0, NULL, NULL, false, false, false, L"Name");
    EXPECT_TRUE(before == DcState(canvas.Handle()));
    // The arrow is drawn in its own rectangle.
    const COLORREF clrArrow = Color(COLOR_3DSHADOW);
    EXPECT_FALSE(ColorBox(canvas, clrArrow, RECT{61, 3, 75, 17}).IsRectEmpty());
    // The text in colour 1015.
    EXPECT_FALSE(ColorBox(canvas, Color(1015), RECT{4, 2, 60, 18}).IsRectEmpty());
}

// ---------------------------------------------------------------- separator lines

class SeparatorLines : public BindingsTest {};
INSTANTIATE_TEST_SUITE_P(Bindings, SeparatorLines, testing::Bool(), BindingsName);

TEST_P(SeparatorLines, SidesAndInnerLines)
{
    CReadyBase pm;
    const COLORREF clrInner = RGB(0, 0, 250), clrOuter = RGB(250, 0, 0);
    // How far the left line keeps away from a top or bottom line. With the usual border of 1 this
    // is 2, so beside a top line the left one starts at y = 2.
    const int b = ::GetSystemMetrics(SM_CYBORDER) * 2;
    const RECT rc = {0, 0, 20, 30};
    struct Case {
        DWORD dwStyle;
        // x, y and the expected colour of single pixels. Paper entries mark where a line must have
        // stopped.
        std::vector<std::tuple<int, int, COLORREF>> pixels;
    } cases[] = {
        {0, {}},
        {CBRS_BORDER_3D, {}},
        {CBRS_BORDER_LEFT, {{0, 0, clrOuter}, {0, 29, clrOuter}, {1, 5, kPaper}}},
        {CBRS_BORDER_LEFT | CBRS_BORDER_TOP,
         {{0, b, clrOuter}, {0, b - 1, kPaper}, {5, 0, clrOuter}, {19, 0, clrOuter}, {5, 1, kPaper}}},
        {CBRS_BORDER_RIGHT, {{19, 5, clrOuter}, {18, 5, kPaper}}},
        {CBRS_BORDER_RIGHT | CBRS_BORDER_3D, {{18, 5, clrOuter}, {19, 5, clrInner}, {17, 5, kPaper}}},
        {CBRS_BORDER_BOTTOM | CBRS_BORDER_3D, {{5, 28, clrOuter}, {5, 29, clrInner}, {5, 27, kPaper}}},
        {CBRS_BORDER_LEFT | CBRS_BORDER_BOTTOM | CBRS_BORDER_3D,
         {{0, 5, clrOuter}, {1, 5, clrInner}, {0, 29 - b, clrOuter}, {2, 5, kPaper}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dwStyle);
        CExtPaintManager::ControlBarSeparatorPaintData data(NULL, 0, c.dwStyle, rc);
        mfctest::Canvas canvas(30, 40, kPaper);
        SetOddDcState(canvas.Handle());
        const DcState before(canvas.Handle());
        pm.PaintSeparatorLines(canvas.DC(), data, clrInner, clrOuter);
        EXPECT_TRUE(before == DcState(canvas.Handle()));
        // With an empty list the loop below checks nothing, so the cases without lines need this
        // check of the whole canvas.
        if (c.pixels.empty()) {
            EXPECT_EQ(30 * 40, canvas.Count(kPaper));
        }
        for (const auto& p : c.pixels)
            EXPECT_EQ(std::get<2>(p), canvas.Pixel(std::get<0>(p), std::get<1>(p)))
                << std::get<0>(p) << "," << std::get<1>(p);
        // Nothing outside the separator.
        EXPECT_EQ(0, CountOther(canvas, kPaper, RECT{20, 0, 30, 40}));
        EXPECT_EQ(0, CountOther(canvas, kPaper, RECT{0, 30, 30, 40}));
    }
}

// ---------------------------------------------------------------- picture

TEST(ScrollBarPicture, AllLooks)
{
    mfctest::Canvas canvas(420, 140, RGB(255, 255, 255));
    int y = 4;
    for (const Mode& mode : kAllModes) {
        painttest::ScopedBindings bindings(mode.bBindings ? painttest::PresentBindings()
                                                          : painttest::AbsentBindings());
        // Made after the bindings are in place, so that the manager works with the set its mode
        // asks for.
        auto pm = MakeManager(mode.bXp);
        BarWindow<> w(SBS_HORZ, {0, 0, 200, 17}, Info(0, 99, 20, 30), 17, 8);
        BarWindow<CExtZoomScrollBar> zoom(SBS_HORZ, {0, 0, 120, 20}, Info(0, 100, 0, 50), 20, 10);
        // Bars are painted from their own origin, so the viewport is moved to place each one.
        // RestoreDC undoes the shift before the next row.
        const int nSaved = ::SaveDC(canvas.Handle());
        ::SetViewportOrgEx(canvas.Handle(), 4, y, NULL);
        ScrollData idle(&w.bar);
        pm->PaintScrollBar(canvas.DC(), idle);
        ::SetViewportOrgEx(canvas.Handle(), 210, y, NULL);
        ScrollData pressed(&w.bar, true, 3);
        pm->PaintScrollBar(canvas.DC(), pressed);
        ::RestoreDC(canvas.Handle(), nSaved);
        y += 21;
        // The zoom bar gets a row only in the modes without visual-style bindings; the others go
        // on to the next mode here.
        if (mode.bBindings)
            continue;
        const int nSaved2 = ::SaveDC(canvas.Handle());
        ::SetViewportOrgEx(canvas.Handle(), 4, y, NULL);
        ScrollData zdata(&zoom.bar, false, 2);
        pm->PaintScrollBar(canvas.DC(), zdata);
        ::RestoreDC(canvas.Handle(), nSaved2);
        y += 24;
    }
    EXPECT_TRUE(qlmtest::WritePngFromDC(qlmtest::PicturePath(L"paint", L"scroll-bars.png"), canvas.Handle(), 420,
                                        140, 2));
}

} // namespace
