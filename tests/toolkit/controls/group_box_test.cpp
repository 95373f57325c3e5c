// The group box: where its frame and caption go (empty caption, the three
// alignments, by style and by member), the five frame styles and their
// colours, backgrounds, the siblings it keeps out of its painting, its
// messages, and group boxes coming and going without leaving objects behind.
// Pixels come from canvases the group box prints into.
#include <gtest/gtest.h>

#include "ControlsTestSkin.h"
#include "ExtGroupBox.h"
#include "GdiObjectCount.h"
#include "PaintingParent.h"
#include "UserObjectCount.h"
#include "WindowTestSupport.h"

#include <memory>

using namespace controlstest;

namespace {

// Background, frame and text have colours of their own, so a pixel or a colour count tells which
// part of the painting reached a place.
const COLORREF kBack = RGB(250, 250, 240);
const COLORREF kFrame = RGB(200, 0, 0);
const COLORREF kText = RGB(0, 0, 200);
// Marks canvas pixels that nobody painted. The box uses no such colour, so finding it means that
// the place was left out.
const COLORREF kCanvasFill = RGB(1, 2, 3);
const int kWidth = 200, kHeight = 120;

class GroupBox : public testing::Test {
protected:
    void SetUp() override
    {
        // The parent is never shown. These tests print the box into canvases and so do not depend
        // on what is visible on the screen.
        ASSERT_TRUE(m_parent.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"Parent",
                                      WS_POPUP | WS_CLIPCHILDREN, CRect(0, 0, 300, 200), NULL, 0));
        m_hFont = ::CreateFontW(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0,
                                L"Tahoma");
    }
    void TearDown() override
    {
        // The sibling test destroys its windows itself and empties the list, so nothing is deleted
        // twice here.
        for (CWnd* pWnd : m_siblings) {
            pWnd->DestroyWindow();
            delete pWnd;
        }
        if (m_box.GetSafeHwnd() != NULL)
            m_box.DestroyWindow();
        m_parent.DestroyWindow();
        ::DeleteObject(m_hFont);
    }
    // A group box with known colours (frame, text, background).
    void CreateBox(LPCTSTR lpszText, DWORD dwStyle = 0, bool bOwnColours = true)
    {
        // The box starts at (10, 10) in the parent, so a sibling's position in the box is its
        // rectangle less 10 in both directions.
        ASSERT_TRUE(m_box.Create(lpszText, WS_CHILD | WS_VISIBLE | BS_GROUPBOX | dwStyle,
                                 CRect(10, 10, 10 + kWidth, 10 + kHeight), &m_parent, 100));
        m_box.SetFont(CFont::FromHandle(m_hFont), FALSE);
        // Without own colours the members keep their starting value of COLORREF(-1), which leaves
        // the choice to the paint manager.
        if (bOwnColours) {
            m_box.m_clrBackground = kBack;
            m_box.m_clrFrameNormal = kFrame;
            m_box.m_clrTextNormal = kText;
        }
    }
    // Unlike the box, a sibling gets no particular place in the stacking order here. A test that
    // depends on the order must set it with SetWindowPos.
    CWnd* AddSibling(const CRect& rc, LPCTSTR lpszClass = L"Static", bool bVisible = true)
    {
        CWnd* pWnd = new CWnd;
        m_siblings.push_back(pWnd);
        EXPECT_TRUE(pWnd->CreateEx(0, lpszClass, L"", WS_CHILD | (bVisible ? WS_VISIBLE : 0), rc, &m_parent, 200));
        return pWnd;
    }
    // Each call prints into a new canvas, so a changed member shows in the next print without
    // invalidating the window.
    std::unique_ptr<mfctest::Canvas> Print() { return PrintClientCanvas(m_box.GetSafeHwnd()); }
    CExtPaintManager* PM() { return g_PaintManagerHolder.GetPaintManager(); }
    // Measures without drawing. DT_EXPANDTABS makes a tab count with its full width, and the font
    // has to be the one that the box draws with, or the expected positions would be off. NULL
    // stands for the fixture's font.
    CSize TextSize(LPCTSTR lpszText, HFONT hFont = NULL)
    {
        HDC hDC = ::GetDC(NULL);
        HGDIOBJ hOld = ::SelectObject(hDC, hFont != NULL ? hFont : m_hFont);
        CRect rc(0, 0, 0, 0);
        ::DrawTextW(hDC, lpszText, -1, &rc, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS);
        ::SelectObject(hDC, hOld);
        ::ReleaseDC(NULL, hDC);
        return rc.Size();
    }
    // The first x from the left of a row whose pixel is not the colour.
    static int FirstOtherX(const mfctest::Canvas& canvas, int y, COLORREF clr, int xFrom = 0)
    {
        // The result is -1 when the rest of the row has the colour, which no expected position
        // equals.
        for (int x = xFrom; x < kWidth; x++)
            if (canvas.Pixel(x, y) != clr)
                return x;
        return -1;
    }
    // The first x from the given one of a row whose pixel is the colour.
    static int FirstX(const mfctest::Canvas& canvas, int y, COLORREF clr, int xFrom = 0)
    {
        for (int x = xFrom; x < kWidth; x++)
            if (canvas.Pixel(x, y) == clr)
                return x;
        return -1;
    }
    // The horizontal extent [left, right) of the pixels of a colour.
    static CRect Extent(const mfctest::Canvas& canvas, COLORREF clr)
    {
        // Starts inside out, so that the first match sets all four sides. Right and bottom are
        // exclusive: a single pixel at (5, 7) gives (5, 7, 6, 8). If the colour is missing, the
        // width is -1 - 200 = -201, which the callers' checks for more than 10 reject.
        CRect rc(kWidth, kHeight, -1, -1);
        for (int y = 0; y < kHeight; y++)
            for (int x = 0; x < kWidth; x++)
                if (canvas.Pixel(x, y) == clr) {
                    rc.left = std::min<LONG>(rc.left, x);
                    rc.top = std::min<LONG>(rc.top, y);
                    rc.right = std::max<LONG>(rc.right, x + 1);
                    rc.bottom = std::max<LONG>(rc.bottom, y + 1);
                }
        return rc;
    }

    CPaintingParent m_parent;
    CExtGroupBox m_box;
    HFONT m_hFont = NULL;
    std::vector<CWnd*> m_siblings;
};

// ---- members and messages ----

TEST_F(GroupBox, StartsWithThePaintManagersLookAndIsCreatableByName)
{
    // No window is created, so these are the values that construction alone leaves behind.
    CExtGroupBox box;
    EXPECT_EQ(0, box.m_nCaptionAlign);
    EXPECT_EQ(0, box.m_nFrameStyle);
    EXPECT_EQ(18, box.m_nHeaderHeight);
    EXPECT_EQ(COLORREF(-1), box.m_clrBackground);
    EXPECT_EQ(COLORREF(-1), box.GetBkColor());
    EXPECT_EQ(COLORREF(-1), box.GetTextColor(true));
    EXPECT_EQ(COLORREF(-1), box.GetTextColor(false));
    EXPECT_EQ(COLORREF(-1), box.GetFrameColor(true));
    EXPECT_EQ(COLORREF(-1), box.GetFrameColor(false));
    // Creation by name works only for a class with MFC's dynamic creation support that is known in
    // the list of runtime classes.
    CObject* pObject = CRuntimeClass::CreateObject("CExtGroupBox");
    ASSERT_NE(nullptr, pObject);
    EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CButton)));
    delete pObject;
}

TEST_F(GroupBox, ListsItsBridgeWhileItLives)
{
    // Comparing with a count taken first makes the test independent of bridges that other objects
    // hold. The box has no window here, so its entry follows the life of the object.
    const size_t nBridges = CountPaintBridges();
    {
        CExtGroupBox box;
        EXPECT_EQ(nBridges + 1, CountPaintBridges());
    }
    EXPECT_EQ(nBridges, CountPaintBridges());
}

TEST_F(GroupBox, SubclassingClipsChildrenAndSiblings)
{
    CButton plain;
    ASSERT_TRUE(plain.Create(L"Plain", WS_CHILD | BS_GROUPBOX, CRect(0, 0, 50, 50), &m_parent, 300));
    // Shows that the clipping styles are missing beforehand, so that finding them later is the
    // work of the subclassing.
    EXPECT_EQ(0u, plain.GetStyle() & (WS_CLIPCHILDREN | WS_CLIPSIBLINGS));
    CExtGroupBox box;
    // Detach releases the handle from the first object. MFC allows only one permanent CWnd for a
    // window, so SubclassWindow could not take it otherwise.
    ASSERT_TRUE(box.SubclassWindow(plain.Detach()));
    EXPECT_EQ((DWORD)(WS_CLIPCHILDREN | WS_CLIPSIBLINGS), box.GetStyle() & (WS_CLIPCHILDREN | WS_CLIPSIBLINGS));
    // The low four bits of a button's style hold its type, which subclassing must leave as it was.
    EXPECT_EQ((DWORD)BS_GROUPBOX, box.GetStyle() & 0x0F);
    box.DestroyWindow();
}

TEST_F(GroupBox, AnswersEraseAndUiStateWithZeroAndPrintsWithOne)
{
    CreateBox(L"Box");
    mfctest::Canvas canvas(kWidth, kHeight, kCanvasFill);
    EXPECT_EQ(0, m_box.SendMessage(WM_ERASEBKGND, (WPARAM)canvas.Handle()));
    EXPECT_EQ(kCanvasFill, canvas.Pixel(100, 100)); // nothing erased
    EXPECT_EQ(0, m_box.SendMessage(WM_UPDATEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS)));
    // The same canvas that the erase request left untouched is now filled, so the background comes
    // with the printing.
    EXPECT_EQ(1, m_box.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.Handle(), PRF_CLIENT));
    EXPECT_EQ(kBack, canvas.Pixel(100, 100));
    // The first canvas already holds the background by now, so WM_PRINT needs a fresh one to prove
    // that it paints.
    mfctest::Canvas whole(kWidth, kHeight, kCanvasFill);
    EXPECT_EQ(1, m_box.SendMessage(WM_PRINT, (WPARAM)whole.Handle(), PRF_CLIENT | PRF_NONCLIENT));
    EXPECT_EQ(kBack, whole.Pixel(100, 100));
}

// ---- frame and caption placement ----

TEST_F(GroupBox, EmptyCaptionPutsTheFrameSixPixelsDownAndDrawsNoText)
{
    CreateBox(L"");
    m_box.m_nFrameStyle = CExtGroupBox::frameFlat;
    std::unique_ptr<mfctest::Canvas> canvas = Print();
    EXPECT_EQ(kBack, canvas->Pixel(50, 5));
    EXPECT_EQ(kFrame, canvas->Pixel(50, 6));
    EXPECT_EQ(kFrame, canvas->Pixel(0, 6));
    EXPECT_EQ(kBack, canvas->Pixel(0, 5));
    // The right and bottom edges lie on the last column and row of the client area; only the top
    // edge is moved down.
    EXPECT_EQ(kFrame, canvas->Pixel(kWidth - 1, 60));
    EXPECT_EQ(kFrame, canvas->Pixel(100, kHeight - 1));
    EXPECT_EQ(0, canvas->Count(kText));
}

// The two numberings differ. In nAlign 0 follows the style, 1 is left, 2 right and 3 centre, while
// nExpected counts from 0 for left, so one cannot stand in for the other.
struct AlignCase {
    const char* name;
    DWORD dwStyle;
    int nAlign;
    int nExpected; // 0 left, 1 right, 2 centre
};
class GroupBoxAlign : public GroupBox, public testing::WithParamInterface<AlignCase> {};

TEST_P(GroupBoxAlign, CaptionInterruptsTheTopEdgeWhereItsAlignmentPutsIt)
{
    const AlignCase& c = GetParam();
    const wchar_t* pszText = L"Caption WWW";
    CreateBox(pszText, c.dwStyle);
    m_box.m_nFrameStyle = CExtGroupBox::frameFlat;
    m_box.m_nCaptionAlign = c.nAlign;
    const CSize sizeText = TextSize(pszText);
    int nLeft = 9;
    // For a text 70 pixels wide the caption starts at 9 on the left, at 200 - 9 - 70 = 121 on the
    // right and at (200 - 18 - 70) / 2 = 56 in the centre. The centred value is not moved by the
    // left margin of 9, so it is not 65.
    if (c.nExpected == 1)
        nLeft = kWidth - 9 - sizeText.cx;
    else if (c.nExpected == 2)
        nLeft = (kWidth - 18 - sizeText.cx) / 2; // half the band's free width, from the client edge
    std::unique_ptr<mfctest::Canvas> canvas = Print();
    const int yTop = sizeText.cy / 2;
    // The frame's top edge runs half the text height down, broken by the
    // caption widened by two pixels on each side.
    EXPECT_EQ(kBack, canvas->Pixel(0, yTop - 1)) << c.name;
    // The row begins with frame pixels, so the first other pixel is the start of the gap.
    EXPECT_EQ(nLeft - 2, FirstOtherX(*canvas, yTop, kFrame)) << c.name;
    // The search starts inside the gap. Text pixels have another colour than the frame, so they
    // cannot end the gap too early.
    EXPECT_EQ(nLeft + sizeText.cx + 2, FirstX(*canvas, yTop, kFrame, nLeft - 2)) << c.name;
    EXPECT_EQ(kFrame, canvas->Pixel(kWidth - 1, yTop)) << c.name;
    // The text lies inside the caption rectangle.
    const CRect rcText = Extent(*canvas, kText);
    // Also catches a caption that was not drawn at all, for which the extent would be inside out
    // and some of the limits below would hold by accident.
    ASSERT_GT(rcText.Width(), 10) << c.name;
    EXPECT_GE(rcText.left, nLeft) << c.name;
    EXPECT_LE(rcText.right, nLeft + sizeText.cx) << c.name;
    EXPECT_GE(rcText.top, 0) << c.name;
    EXPECT_LE(rcText.bottom, sizeText.cy) << c.name;
}

// A member other than 0 wins over the style. Two rows therefore pair the member with a BS_RIGHT
// style that it has to override.
const AlignCase kAlignCases[] = {
    {"left by style", 0, 0, 0},
    {"right by style", BS_RIGHT, 0, 1},
    {"centre by style", BS_CENTER, 0, 2},
    {"left member over right style", BS_RIGHT, 1, 0},
    {"right member", 0, 2, 1},
    {"centre member", BS_RIGHT, 3, 2},
};
INSTANTIATE_TEST_SUITE_P(Table, GroupBoxAlign, testing::ValuesIn(kAlignCases));

TEST_F(GroupBox, AlignmentFlagsFollowMemberThenStyle)
{
    EXPECT_EQ((UINT)DT_LEFT, CExtGroupBox::AlignmentFlag(0, 0));
    EXPECT_EQ((UINT)DT_LEFT, CExtGroupBox::AlignmentFlag(0, BS_LEFT));
    EXPECT_EQ((UINT)DT_RIGHT, CExtGroupBox::AlignmentFlag(0, BS_RIGHT));
    // BS_CENTER consists of the bits of BS_LEFT and BS_RIGHT together, so code that tests for only
    // one of these bits would take centred for left or right.
    EXPECT_EQ((UINT)DT_CENTER, CExtGroupBox::AlignmentFlag(0, BS_CENTER));
    EXPECT_EQ((UINT)DT_LEFT, CExtGroupBox::AlignmentFlag(1, BS_CENTER));
    EXPECT_EQ((UINT)DT_RIGHT, CExtGroupBox::AlignmentFlag(2, 0));
    EXPECT_EQ((UINT)DT_CENTER, CExtGroupBox::AlignmentFlag(3, BS_RIGHT));
}

TEST_F(GroupBox, TabsInTheCaptionAreExpanded)
{
    CreateBox(L"A\tB");
    m_box.m_nFrameStyle = CExtGroupBox::frameFlat;
    const CSize sizeText = TextSize(L"A\tB");
    std::unique_ptr<mfctest::Canvas> canvas = Print();
    // The search starts at 7, where the gap begins, to step over the frame to the left of it. The
    // text starts at 9 and the gap ends two pixels after it.
    EXPECT_EQ(9 + sizeText.cx + 2, FirstX(*canvas, sizeText.cy / 2, kFrame, 7));
    // Makes sure that the measured width really contains an expanded tab, or the check above would
    // hold for an ignored one as well.
    EXPECT_GT(sizeText.cx, TextSize(L"AB").cx + 20);
}

TEST_F(GroupBox, CaptionLongerThanTheBandEndsInsideIt)
{
    CreateBox(L"A very long caption that is much wider than the group box itself is");
    m_box.m_nFrameStyle = CExtGroupBox::frameFlat;
    std::unique_ptr<mfctest::Canvas> canvas = Print();
    // The height of a single line does not depend on its text, so one letter is enough to find the
    // row of the top edge.
    const int yTop = TextSize(L"A").cy / 2;
    EXPECT_EQ(7, FirstOtherX(*canvas, yTop, kFrame));
    // The caption is cut at 200 - 9 = 191, and the gap reaches two pixels further, so the frame
    // resumes at 193.
    EXPECT_EQ(kFrame, canvas->Pixel(kWidth - 7, yTop));
    EXPECT_LE(Extent(*canvas, kText).right, kWidth - 9);
}

// ---- frame styles ----

TEST_F(GroupBox, PaintManagerFrameEqualsItsFramePaintingBelowTheCaptionLine)
{
    CreateBox(L"");
    // Removes the colour set by CreateBox, so that the paint manager chooses the frame colour in
    // both pictures.
    m_box.m_clrFrameNormal = COLORREF(-1);
    std::unique_ptr<mfctest::Canvas> canvas = Print();
    // Filled with the box's background colour, since only the frame is painted into it and all
    // pixels are compared.
    mfctest::Canvas expected(kWidth, kHeight, kBack);
    // With an empty caption the frame rectangle starts at row 6 and otherwise covers the client
    // area.
    PM()->PaintGroupBoxFrame(expected.DC(), CRect(0, 6, kWidth, kHeight), COLORREF(-1), &m_box);
    int nDifferent = 0;
    for (int y = 0; y < kHeight; y++)
        for (int x = 0; x < kWidth; x++)
            nDifferent += canvas->Pixel(x, y) != expected.Pixel(x, y);
    EXPECT_EQ(0, nDifferent);
    EXPECT_NE(kBack, canvas->Pixel(0, 60)); // something was drawn
}

TEST_F(GroupBox, EtchedFrameIsTwoThreeDimensionalRectangles)
{
    CreateBox(L"");
    m_box.m_nFrameStyle = CExtGroupBox::frameEtched;
    const COLORREF clrLight = PM()->GetColor(5, &m_box);
    std::unique_ptr<mfctest::Canvas> canvas = Print();
    // The outer rectangle has the frame colour at the left and top and the light colour at the
    // right and bottom. The inner one lies one pixel further in with the two colours exchanged.
    // Together they are two pixels wide, so column 2 is background again.
    EXPECT_EQ(kFrame, canvas->Pixel(0, 60));
    EXPECT_EQ(kFrame, canvas->Pixel(100, 6));
    EXPECT_EQ(clrLight, canvas->Pixel(kWidth - 1, 60));
    EXPECT_EQ(clrLight, canvas->Pixel(100, kHeight - 1));
    EXPECT_EQ(clrLight, canvas->Pixel(1, 60));
    EXPECT_EQ(clrLight, canvas->Pixel(100, 7));
    EXPECT_EQ(kFrame, canvas->Pixel(kWidth - 2, 60));
    EXPECT_EQ(kFrame, canvas->Pixel(100, kHeight - 2));
    EXPECT_EQ(kBack, canvas->Pixel(2, 60));
}

TEST_F(GroupBox, RoundedFrameLeavesItsCornersOut)
{
    CreateBox(L"");
    m_box.m_nFrameStyle = CExtGroupBox::frameRounded;
    std::unique_ptr<mfctest::Canvas> canvas = Print();
    EXPECT_EQ(kFrame, canvas->Pixel(0, 60));
    EXPECT_EQ(kFrame, canvas->Pixel(100, 6));
    EXPECT_EQ(kFrame, canvas->Pixel(kWidth - 1, 60));
    EXPECT_EQ(kFrame, canvas->Pixel(100, kHeight - 1));
    // The frame's rectangle runs from (0, 6) to (199, 119). These two corners would have the frame
    // colour if it were drawn with square corners.
    EXPECT_EQ(kBack, canvas->Pixel(0, 6));
    EXPECT_EQ(kBack, canvas->Pixel(kWidth - 1, kHeight - 1));
    EXPECT_EQ(kBack, canvas->Pixel(1, 60)); // hollow inside
}

TEST_F(GroupBox, FrameStylesWithoutAColourUseColour1032)
{
    CreateBox(L"");
    // CreateBox has set a frame colour, which would hide the fallback.
    m_box.m_clrFrameNormal = COLORREF(-1);
    const COLORREF clrFrame = PM()->GetColor(1032, &m_box);
    for (int nStyle : {1, 2, 3}) {
        m_box.m_nFrameStyle = nStyle;
        // Column 0 is on the left edge in each of these styles. In the etched one that is the side
        // drawn in the frame colour and not in the light one.
        EXPECT_EQ(clrFrame, Print()->Pixel(0, 60)) << nStyle;
    }
    m_box.m_nFrameStyle = CExtGroupBox::frameHeaderBand;
    EXPECT_EQ(clrFrame, Print()->Pixel(0, 60));
    // An unknown style draws no frame.
    m_box.m_nFrameStyle = 9;
    // The background is still painted for an unknown style, so the pixel is not left with the
    // canvas fill.
    EXPECT_EQ(kBack, Print()->Pixel(0, 60));
}

TEST_F(GroupBox, HeaderBandDrawsTheBoldCaptionInItsBand)
{
    const wchar_t* pszText = L"Header WWW";
    CreateBox(pszText);
    m_box.m_nFrameStyle = CExtGroupBox::frameHeaderBand;
    std::unique_ptr<mfctest::Canvas> canvas = Print();
    // The whole client rectangle is framed, the band filled.
    EXPECT_EQ(kFrame, canvas->Pixel(0, 0));
    EXPECT_EQ(kFrame, canvas->Pixel(0, 60));
    EXPECT_EQ(kFrame, canvas->Pixel(kWidth - 1, kHeight - 1));
    // The band is 18 pixels high by default, so row 17 is its last and row 18 the first of the
    // background. Column 198 is used because the frame line occupies column 199.
    EXPECT_EQ(kFrame, canvas->Pixel(kWidth - 2, 17));
    EXPECT_EQ(kBack, canvas->Pixel(kWidth - 2, 18));
    // The caption lies in the band from x = 5, within the bold text's width.
    const CRect rcText = Extent(*canvas, kText);
    ASSERT_GT(rcText.Width(), 10);
    EXPECT_GE(rcText.left, 5);
    EXPECT_LE(rcText.bottom, 18);
    LOGFONTW lf = {};
    ::GetObjectW(m_hFont, sizeof lf, &lf);
    // Only the weight is changed, so the copy has the size and face of the box's font.
    lf.lfWeight = FW_BOLD;
    HFONT hBold = ::CreateFontIndirectW(&lf);
    const CSize sizeBold = TextSize(pszText, hBold);
    ::DeleteObject(hBold);
    EXPECT_GT(sizeBold.cx, TextSize(pszText).cx);
    EXPECT_LE(rcText.right, 5 + sizeBold.cx);
    // In a larger font and band, the same text drawn in the bold copy of the
    // font where the band puts it gives the same pixels; in the plain font
    // it would not (Wine draws Tahoma at 13 pixels alike in both weights).
    HFONT hLarge = ::CreateFontW(-24, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0,
                                 L"Tahoma");
    m_box.SetFont(CFont::FromHandle(hLarge), FALSE);
    m_box.m_nHeaderHeight = 30;
    canvas = Print();
    ::GetObjectW(hLarge, sizeof lf, &lf);
    lf.lfWeight = FW_BOLD;
    // Repeats the expected drawing on a canvas filled with the band's colour. The text is centred
    // by its measured height: with cy = 28 in a band of 30 it runs from row 1 to row 29. It starts
    // at column 5 and ends 4 before the right edge.
    auto drawn = [&](HFONT hFont) {
        std::unique_ptr<mfctest::Canvas> c(new mfctest::Canvas(kWidth, kHeight, kFrame));
        const int cy = TextSize(pszText, hFont).cy;
        CRect rc(5, (30 - cy) / 2, kWidth - 4, (30 - cy) / 2 + cy);
        HGDIOBJ hOld = ::SelectObject(c->Handle(), hFont);
        ::SetTextColor(c->Handle(), kText);
        ::SetBkMode(c->Handle(), TRANSPARENT);
        ::DrawTextW(c->Handle(), pszText, -1, &rc, DT_LEFT | DT_END_ELLIPSIS | DT_VCENTER);
        ::SelectObject(c->Handle(), hOld);
        return c;
    };
    HFONT hBoldAgain = ::CreateFontIndirectW(&lf);
    std::unique_ptr<mfctest::Canvas> bold = drawn(hBoldAgain), plain = drawn(hLarge);
    ::DeleteObject(hBoldAgain);
    int nDifferentBold = 0, nDifferentPlain = 0;
    for (int y = 0; y < 30; y++) {
        // These count differing rows, not pixels. The last four columns are cut off because the
        // text area ends before them.
        nDifferentBold += canvas->Row(y, kText).substr(0, kWidth - 4) != bold->Row(y, kText).substr(0, kWidth - 4);
        nDifferentPlain += canvas->Row(y, kText).substr(0, kWidth - 4) != plain->Row(y, kText).substr(0, kWidth - 4);
    }
    EXPECT_EQ(0, nDifferentBold);
    // Shows that the comparison can tell the two weights apart. If both gave the same rows, a
    // match with the bold font would prove nothing.
    EXPECT_GT(nDifferentPlain, 0);
    // SetFont does not hand over ownership, so the box must get its first font back before the
    // large one is deleted. The bold width measured for that first font is also used again below.
    m_box.SetFont(CFont::FromHandle(m_hFont), FALSE);
    ::DeleteObject(hLarge);
    m_box.m_nHeaderHeight = 18;

    // Right-aligned by the style; no text colour gives colour 5.
    m_box.ModifyStyle(0, BS_RIGHT);
    m_box.m_clrTextNormal = COLORREF(-1);
    const COLORREF clrLight = PM()->GetColor(5, &m_box);
    std::unique_ptr<mfctest::Canvas> right = Print();
    EXPECT_EQ(0, right->Count(kText));
    const CRect rcLight = Extent(*right, clrLight);
    // The text area ends at 200 - 4 = 196, and a right-aligned caption cannot start further left
    // than its bold width before that.
    EXPECT_LE(rcLight.right, kWidth - 4);
    EXPECT_GE(rcLight.left, kWidth - 4 - sizeBold.cx);
}

TEST_F(GroupBox, HeaderBandWithoutTextDrawsTheBandAlone)
{
    CreateBox(L"");
    m_box.m_nFrameStyle = CExtGroupBox::frameHeaderBand;
    m_box.m_nHeaderHeight = 30;
    std::unique_ptr<mfctest::Canvas> canvas = Print();
    // The set height of 30 applies even with nothing to write: row 29 is the last of the band and
    // row 30 is background.
    EXPECT_EQ(kFrame, canvas->Pixel(100, 29));
    EXPECT_EQ(kBack, canvas->Pixel(100, 30));
}

// ---- colours and backgrounds ----

TEST_F(GroupBox, DisabledBoxUsesItsDisabledColours)
{
    CreateBox(L"Caption");
    m_box.m_nFrameStyle = CExtGroupBox::frameFlat;
    const COLORREF clrFrameOff = RGB(0, 120, 0), clrTextOff = RGB(120, 0, 120);
    // The first argument chooses the state, and false sets the colour for the disabled box. The
    // normal colours stay set from CreateBox, so the counts of zero below show that they are not
    // used.
    m_box.SetFrameColor(false, clrFrameOff);
    m_box.SetTextColor(false, clrTextOff);
    m_box.EnableWindow(FALSE);
    std::unique_ptr<mfctest::Canvas> canvas = Print();
    EXPECT_EQ(clrFrameOff, canvas->Pixel(0, 60));
    EXPECT_GT(canvas->Count(clrTextOff), 10);
    EXPECT_EQ(0, canvas->Count(kText));
    EXPECT_EQ(0, canvas->Count(kFrame));
}

TEST_F(GroupBox, CaptionWithoutColourIsThePaintManagersCaption)
{
    CreateBox(L"Caption WWW");
    m_box.m_clrTextNormal = COLORREF(-1);
    m_box.m_nFrameStyle = CExtGroupBox::frameFlat;
    const CSize sizeText = TextSize(L"Caption WWW");
    std::unique_ptr<mfctest::Canvas> canvas = Print();
    mfctest::Canvas expected(kWidth, kHeight, kBack);
    // The rectangle is the one a left-aligned caption gets: it starts at x = 9 and row 0 and is as
    // large as the measured text.
    PM()->PaintGroupBoxCaption(expected.DC(), L"Caption WWW", COLORREF(-1), m_hFont, DT_END_ELLIPSIS | DT_VCENTER,
                               true, CRect(9, 0, 9 + sizeText.cx, sizeText.cy), &m_box);
    int nDifferent = 0, nText = 0;
    // Only the caption's rectangle is compared, because the expected canvas has no frame.
    for (int y = 0; y < sizeText.cy; y++)
        for (int x = 9; x < 9 + sizeText.cx; x++) {
            nDifferent += canvas->Pixel(x, y) != expected.Pixel(x, y);
            nText += expected.Pixel(x, y) != kBack;
        }
    EXPECT_EQ(0, nDifferent);
    // Guards against two empty rectangles being equal.
    EXPECT_GT(nText, 20);
}

TEST_F(GroupBox, WithoutInheritedBackgroundsItFillsWithColour1000)
{
    CreateBox(L"", 0, false);
    // The fill with colour 1000 is expected only from a paint manager that does not show the
    // parent's background, so the test stops here if this one does.
    ASSERT_FALSE(PM()->UseInheritedBackground(&m_box));
    EXPECT_EQ(PM()->GetColor(1000, &m_box), Print()->Pixel(100, 60));
    // A colour of the box's own comes before the paint manager's.
    m_box.SetBkColor(RGB(3, 90, 200));
    EXPECT_EQ(RGB(3, 90, 200), Print()->Pixel(100, 60));
}

TEST_F(GroupBox, TestSkinsInheritedBackgroundShowsTheParentsFill)
{
    // It is declared before the box is created and lives to the end of the test, so both prints
    // are made under it.
    ScopedTestSkin skin;
    CreateBox(L"On the parent", 0, false);
    std::unique_ptr<mfctest::Canvas> canvas = Print();
    // The box must have asked its parent to paint. The colour alone would not show where it came
    // from.
    EXPECT_GT(m_parent.m_nRequests, 0);
    EXPECT_EQ(kParentFill, canvas->Pixel(100, 60));
    // An own background colour keeps the parent out.
    m_box.SetBkColor(RGB(1, 100, 1));
    EXPECT_EQ(RGB(1, 100, 1), Print()->Pixel(100, 60));
}

// ---- siblings ----

TEST_F(GroupBox, SiblingsAboveAreLeftOutExceptTheSizeGripper)
{
    // The box is put above the first sibling, the others above the box.
    AddSibling(CRect(20, 100, 60, 120)); // below the box: (10, 90) in the box
    CreateBox(L"");
    // Raises the box above the sibling just made. The others are raised afterwards, which gives
    // the order that the test needs.
    m_box.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    WNDCLASSW wc = {};
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = ::GetModuleHandleW(NULL);
    wc.lpszClassName = CExtGroupBox::kSizeGripperClass;
    // The name may already be taken, in which case the registration fails. The result is kept so
    // that the test removes the class only if it added it.
    const bool bRegistered = ::RegisterClassW(&wc) != 0;
    // Above the box: a static at (30, 20) in the box, a hidden one at
    // (100, 20), a gripper at (150, 80), one partly outside at the right.
    CWnd* pAbove = AddSibling(CRect(40, 30, 70, 50));
    CWnd* pHidden = AddSibling(CRect(110, 30, 130, 50), L"Static", false);
    CWnd* pGripper = AddSibling(CRect(160, 90, 176, 106), CExtGroupBox::kSizeGripperClass);
    // In the box this covers x from 190 to 230, while the client area ends at 200, so only a part
    // of the sibling can be left out.
    CWnd* pEdge = AddSibling(CRect(200, 60, 240, 80));
    for (CWnd* pWnd : {pAbove, pHidden, pGripper, pEdge})
        pWnd->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    std::unique_ptr<mfctest::Canvas> canvas = Print();
    // The sibling covers (30, 20) to (60, 40) in the box, right and bottom exclusive. Its first
    // and last pixels keep the canvas fill, and the pixels just outside, at 29 and at (60, 40),
    // are painted.
    EXPECT_EQ(kCanvasFill, canvas->Pixel(30, 20));
    EXPECT_EQ(kCanvasFill, canvas->Pixel(59, 39));
    EXPECT_EQ(kBack, canvas->Pixel(29, 20));
    EXPECT_EQ(kBack, canvas->Pixel(60, 40));
    EXPECT_EQ(kBack, canvas->Pixel(105, 25)); // hidden
    EXPECT_EQ(kBack, canvas->Pixel(155, 85)); // size gripper
    EXPECT_EQ(kCanvasFill, canvas->Pixel(195, 55));
    EXPECT_EQ(kBack, canvas->Pixel(15, 95)); // below
    // The caller's DC keeps the clip region it had.
    RECT rcClip = {};
    // The bounding box alone would not reveal holes left inside it. The region's type does, since
    // a rectangle with areas cut out is no longer a simple region.
    EXPECT_EQ(SIMPLEREGION, ::GetClipBox(canvas->Handle(), &rcClip));
    EXPECT_EQ(CRect(0, 0, kWidth, kHeight), CRect(rcClip));

    // The windows go here and not in TearDown, because a class cannot be unregistered while a
    // window of it exists. The list is then emptied so that TearDown does not delete them again.
    for (CWnd* pWnd : m_siblings) {
        pWnd->DestroyWindow();
        delete pWnd;
    }
    m_siblings.clear();
    if (bRegistered)
        ::UnregisterClassW(CExtGroupBox::kSizeGripperClass, ::GetModuleHandleW(NULL));
}

// ---- nothing leaks ----

TEST_F(GroupBox, TwoHundredRoundsLeaveNothingBehind)
{
    // One round takes a box through the five frame styles with a caption and then through the
    // empty and disabled state, so that objects made on these different drawing paths would show
    // up as leftovers.
    auto round = [&] {
        CExtGroupBox* pBox = new CExtGroupBox;
        pBox->Create(L"Round\tcaption", WS_CHILD | WS_VISIBLE | BS_GROUPBOX | BS_CENTER, CRect(0, 0, 150, 90),
                     &m_parent, 101);
        // The font belongs to the fixture and outlives the rounds, so it does not count as an
        // object of a round.
        pBox->SetFont(CFont::FromHandle(m_hFont), FALSE);
        for (int nStyle = 0; nStyle <= 4; nStyle++) {
            pBox->SetFrameStyle(nStyle);
            PrintClientCanvas(pBox->GetSafeHwnd());
        }
        pBox->SetWindowText(L"");
        pBox->EnableWindow(FALSE);
        PrintClientCanvas(pBox->GetSafeHwnd());
        // The window is destroyed while the object is still whole, and only then is the object
        // deleted.
        pBox->DestroyWindow();
        delete pBox;
    };
    ExpectRoundsLeaveNothingBehind(round, 2);
}

} // namespace
