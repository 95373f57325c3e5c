// The label: its own copy of the window text, the DrawText flags its styles
// give, text colours and backgrounds, the five image modes, icons, the shared
// tip window, printing of its children, and labels coming and going without
// leaving objects behind. Pixels come from canvases the label prints into.
#include <gtest/gtest.h>

#include "ControlsTestSkin.h"
#include "ExtLabel.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuTipWnd.h"
#include "ExtPopupMenuWnd.h"
#include "ExtWindowFont.h"
#include "GdiObjectCount.h"
#include "PaintingParent.h"
#include "UserObjectCount.h"
#include "WindowTestSupport.h"

#include <memory>

using namespace controlstest;

namespace {

// The four colours differ from each other, so a single pixel tells which part of the image landed
// there.
const COLORREF kImageGreen = RGB(0, 160, 0);
const COLORREF kImageRed = RGB(220, 0, 0);
const COLORREF kImageBlue = RGB(0, 0, 220);
const COLORREF kImageYellow = RGB(240, 220, 0);

// The generated 40 x 20 image: green, with a red band in the first four
// columns, a blue band in the last four and a yellow top row.
void MakeTestImage(CExtBitmap& bitmap)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = 40;
    // Negative for a top-down image, so that y = 0 in the loop below is the top row.
    info.bmiHeader.biHeight = -20;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    BYTE* pBits = NULL;
    HBITMAP hBitmap = ::CreateDIBSection(NULL, &info, DIB_RGB_COLORS, (void**)&pBits, NULL, 0);
    // A failing ASSERT leaves only this function; the calling test goes on.
    ASSERT_NE((HBITMAP)NULL, hBitmap);
    // DIB rows are padded to a multiple of 4 bytes. Here 40 * 3 = 120 already is one, so (120 + 3)
    // & ~3 stays 120.
    const int stride = (40 * 3 + 3) & ~3;
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 40; x++) {
            // The bands are tested before the row, so the top corners are red and blue, and yellow
            // covers only columns 4 to 35.
            COLORREF clr = x < 4 ? kImageRed : x >= 36 ? kImageBlue : y == 0 ? kImageYellow : kImageGreen;
            BYTE* p = pBits + y * stride + x * 3;
            // A 24-bit DIB stores its bytes as blue, green, red.
            p[0] = GetBValue(clr);
            p[1] = GetGValue(clr);
            p[2] = GetRValue(clr);
        }
    ASSERT_TRUE(bitmap.AssignFromBitmapHandle(hBitmap));
    ::DeleteObject(hBitmap);
}

// Fixture for labels that are printed rather than shown. The parent is never made visible by
// SetUp, CreateLabel puts m_label on it, and Print returns a picture of the label's client area.
// The label is a member, so a test can set it up before it has a window.
class Label : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"Parent",
                                      WS_POPUP | WS_CLIPCHILDREN, CRect(0, 0, 300, 200), NULL, 0));
        m_hFont = ::CreateFontW(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0,
                                L"Tahoma");
    }
    void TearDown() override
    {
        // A test may have destroyed the label already, as the icon test does, or may not have
        // created it.
        if (m_label.GetSafeHwnd() != NULL)
            m_label.DestroyWindow();
        // After the label and before the font, so that no window is left using the font when it is
        // deleted.
        m_parent.DestroyWindow();
        ::DeleteObject(m_hFont);
    }
    // The default rectangle gives a borderless label a client area of 100 x 100. The pixel
    // positions in the tests, such as (99, 99) for the last corner, rely on that.
    void CreateLabel(LPCTSTR lpszText, DWORD dwStyle, const CRect& rc = CRect(10, 10, 110, 110))
    {
        ASSERT_TRUE(m_label.Create(lpszText, WS_CHILD | WS_VISIBLE | dwStyle, rc, &m_parent, 100));
        m_label.SetFont(CFont::FromHandle(m_hFont), FALSE);
    }
    // Each call gives a canvas of its own, so a test can keep an earlier picture and compare it
    // with a later one.
    std::unique_ptr<mfctest::Canvas> Print() { return PrintClientCanvas(m_label.GetSafeHwnd()); }
    CExtPaintManager* PM() { return g_PaintManagerHolder.GetPaintManager(); }

    CPaintingParent m_parent;
    CExtLabel m_label;
    HFONT m_hFont = NULL;
};

// ---- text cache ----

TEST_F(Label, SetTextKeepsTheWindowsOwnTextWhileGetWindowTextAnswersTheNewOne)
{
    // The text given at creation goes to the window itself; a later SetWindowText goes only to the
    // label's copy. The test reads both places to tell them apart.
    CreateLabel(L"First", SS_LEFT);
    m_label.SetWindowText(L"Second text");
    wchar_t own[64] = {};
    ::InternalGetWindowText(m_label.GetSafeHwnd(), own, 64);
    // InternalGetWindowText reads the window's stored text without sending WM_GETTEXT, so the
    // label can't answer for it.
    EXPECT_STREQ(L"First", own);
    CString strText;
    m_label.GetWindowText(strText);
    EXPECT_EQ(CString(L"Second text"), strText);
    // "Second text" has 6 + 1 + 4 = 11 characters; the terminating null isn't counted.
    EXPECT_EQ(11, m_label.SendMessage(WM_GETTEXTLENGTH));
    EXPECT_TRUE(m_label.m_bTextCached);
    // WM_SETTEXT has to report success although the system control never gets the new text.
    EXPECT_EQ(1, m_label.SendMessage(WM_SETTEXT, 0, (LPARAM)L"Third"));
}

TEST_F(Label, FirstTextQueryFillsTheCacheFromTheWindow)
{
    CreateLabel(L"From the window", SS_LEFT);
    // Creating the label doesn't fill the cache; the first query does.
    EXPECT_FALSE(m_label.m_bTextCached);
    wchar_t buffer[64] = {};
    // The answer counts the characters copied without the null: 4 + 1 + 3 + 1 + 6 = 15.
    EXPECT_EQ(15, m_label.SendMessage(WM_GETTEXT, 64, (LPARAM)buffer));
    EXPECT_STREQ(L"From the window", buffer);
    EXPECT_TRUE(m_label.m_bTextCached);
    EXPECT_EQ(CString(L"From the window"), m_label.m_strCachedText);
}

TEST_F(Label, TextQueriesWithSmallOrNoBuffersWriteWithinThem)
{
    CreateLabel(L"", SS_LEFT);
    m_label.SetWindowText(L"Cached");
    // Filled with x so that a write past the allowed size shows up.
    wchar_t buffer[8] = {L'x', L'x', L'x', L'x', L'x', L'x', L'x', 0};
    // The size includes the terminating null, so a size of 1 has room for the null alone, and 0
    // characters are reported.
    EXPECT_EQ(0, m_label.SendMessage(WM_GETTEXT, 1, (LPARAM)buffer));
    EXPECT_EQ(L'\0', buffer[0]);
    EXPECT_EQ(L'x', buffer[1]);

    buffer[0] = L'y';
    // With a size of 0 not even the null may be written, so the y stays. A null buffer must also
    // be answered with 0.
    EXPECT_EQ(0, m_label.SendMessage(WM_GETTEXT, 0, (LPARAM)buffer));
    EXPECT_EQ(L'y', buffer[0]);
    EXPECT_EQ(0, m_label.SendMessage(WM_GETTEXT, 10, 0));

    // A size of 4 holds three characters and the null, so "Cached" is cut to "Cac".
    EXPECT_EQ(3, m_label.SendMessage(WM_GETTEXT, 4, (LPARAM)buffer));
    EXPECT_STREQ(L"Cac", buffer);
}

struct SystemTypeCase {
    DWORD dwStyle;
    const char* name;
};
// Joins the parent and label of the fixture with one table entry per test.
class LabelSystemType : public Label, public testing::WithParamInterface<SystemTypeCase> {};

TEST_P(LabelSystemType, LeavesItsTextToTheSystemControl)
{
    CreateLabel(L"Old", GetParam().dwStyle);
    CStatic plain;
    // A plain static of the same type serves as the reference. The expected texts are what the
    // system control makes of the same calls, so nothing is assumed about how each type treats its
    // text.
    ASSERT_TRUE(plain.Create(L"Old", WS_CHILD | GetParam().dwStyle, CRect(0, 0, 50, 50), &m_parent, 101));
    m_label.SetWindowText(L"New");
    plain.SetWindowText(L"New");
    wchar_t own[16] = {}, plainOwn[16] = {};
    ::InternalGetWindowText(m_label.GetSafeHwnd(), own, 16);
    ::InternalGetWindowText(plain.GetSafeHwnd(), plainOwn, 16);
    EXPECT_STREQ(plainOwn, own);
    CString strText, strPlain;
    m_label.GetWindowText(strText);
    plain.GetWindowText(strPlain);
    EXPECT_EQ(strPlain, strText);
    // For these types even a query must leave the cache unfilled, otherwise the label would begin
    // to answer in the control's place.
    EXPECT_FALSE(m_label.m_bTextCached);
}

const SystemTypeCase kSystemTypes[] = {
    {SS_BLACKFRAME, "BlackFrame"}, {SS_ETCHEDHORZ, "EtchedHorz"}, {SS_BITMAP, "Bitmap"}, {SS_ICON, "Icon"}};
// The entry's name becomes the end of the test's name, as in
// LeavesItsTextToTheSystemControl/BlackFrame, so names must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Table, LabelSystemType, testing::ValuesIn(kSystemTypes),
                         [](const testing::TestParamInfo<SystemTypeCase>& info) { return info.param.name; });

// ---- DrawText flags ----

struct FlagsCase {
    // One row of the table: a style and a text, and the exact set of DrawText flags they must
    // give.
    DWORD dwStyle;
    const wchar_t* text;
    UINT nFlags;
};
// Needs no window, because the flags come from a static function of the style and the text alone.
class LabelDrawTextFlags : public testing::TestWithParam<FlagsCase> {};

TEST_P(LabelDrawTextFlags, FollowTheStyle)
{
    EXPECT_EQ(GetParam().nFlags, CExtLabel::DrawTextFlagsFromStyle(GetParam().dwStyle, GetParam().text));
}

// The wrapping types give DT_WORDBREAK until an ellipsis or SS_CENTERIMAGE turns them into a
// single line: SS_RIGHT with SS_ENDELLIPSIS gives 0x2 | 0x20 | 0x8000 = 0x8022. SS_LEFTNOWORDWRAP
// gets neither DT_WORDBREAK nor DT_SINGLELINE, even when centred vertically. The text matters only
// for its tab, which adds DT_EXPANDTABS. DT_LEFT is 0 and is written out just for reading.
const FlagsCase kFlagsCases[] = {
    {SS_LEFT, L"a", DT_LEFT | DT_WORDBREAK},
    {SS_CENTER, L"a", DT_CENTER | DT_WORDBREAK},
    {SS_RIGHT, L"a", DT_RIGHT | DT_WORDBREAK},
    {SS_LEFT, L"a\tb", DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS},
    {SS_SIMPLE, L"a", DT_LEFT | DT_SINGLELINE},
    {SS_LEFT | SS_CENTERIMAGE, L"a", DT_LEFT | DT_SINGLELINE | DT_VCENTER},
    {SS_RIGHT | SS_ENDELLIPSIS, L"a", DT_RIGHT | DT_SINGLELINE | DT_END_ELLIPSIS},
    {SS_LEFT | SS_PATHELLIPSIS, L"a", DT_LEFT | DT_SINGLELINE | DT_PATH_ELLIPSIS},
    {SS_LEFT | SS_WORDELLIPSIS, L"a", DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS | DT_PATH_ELLIPSIS},
    {SS_LEFTNOWORDWRAP, L"a", DT_LEFT},
    {SS_LEFTNOWORDWRAP | SS_CENTERIMAGE, L"a", DT_LEFT | DT_VCENTER},
    {SS_CENTER | SS_NOPREFIX, L"&a", DT_CENTER | DT_WORDBREAK | DT_NOPREFIX},
    {SS_SIMPLE | SS_NOPREFIX, L"a\t", DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS},
};
// Without a name function the tests are numbered from 0 by their place in the table, so a new row
// in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Table, LabelDrawTextFlags, testing::ValuesIn(kFlagsCases));

// ---- colours and backgrounds ----

TEST_F(Label, TextIsPaintedInColour18AndInColour1017WhenDisabled)
{
    CreateLabel(L"Label text WWW", SS_LEFT);
    const COLORREF clrNormal = PM()->GetColor(18, &m_label);
    const COLORREF clrDisabled = PM()->GetColor(1017, &m_label);
    // Equal colours would make the counts below meaningless, so the test stops here in that case.
    ASSERT_NE(clrNormal, clrDisabled);
    std::unique_ptr<mfctest::Canvas> enabled = Print();
    EXPECT_GT(enabled->Count(clrNormal), 30);
    EXPECT_EQ(0, enabled->Count(clrDisabled));
    // The last corner lies clear of the one line of text and so shows the background, colour 1000.
    EXPECT_EQ(PM()->GetColor(1000, &m_label), enabled->Pixel(99, 99));

    m_label.EnableWindow(FALSE);
    std::unique_ptr<mfctest::Canvas> disabled = Print();
    EXPECT_GT(disabled->Count(clrDisabled), 30);
    // None of the enabled colour may remain, which shows that the text changed colour and wasn't
    // drawn twice.
    EXPECT_EQ(0, disabled->Count(clrNormal));
}

TEST_F(Label, OwnColoursWinOverThePaintManagers)
{
    CreateLabel(L"Label text WWW", SS_LEFT);
    const COLORREF clrText = RGB(200, 10, 30), clrDisabled = RGB(30, 10, 200), clrBack = RGB(250, 240, 10);
    // The first argument picks the state the colour is for: true for enabled, false for disabled.
    m_label.SetTextColor(true, clrText);
    m_label.SetTextColor(false, clrDisabled);
    m_label.SetBkColor(clrBack);
    EXPECT_EQ(clrText, m_label.GetTextColor(true));
    EXPECT_EQ(clrBack, m_label.GetBkColor());
    std::unique_ptr<mfctest::Canvas> canvas = Print();
    EXPECT_GT(canvas->Count(clrText), 30);
    EXPECT_EQ(clrBack, canvas->Pixel(99, 99));
    m_label.EnableWindow(FALSE);
    // Disabling alone must bring in the second colour, with no further call to set it.
    EXPECT_GT(Print()->Count(clrDisabled), 30);
}

TEST_F(Label, TextMarginsAndFontFlagsShapeTheText)
{
    CreateLabel(L"WWWW", SS_LEFT);
    const COLORREF clrText = PM()->GetColor(18, &m_label);
    std::unique_ptr<mfctest::Canvas> plain = Print();
    // 100 stands for "not found yet", as the columns run from 0 to 99.
    int nPlainLeft = 100;
    // Going column by column makes the first hit the leftmost text pixel. The break ends only the
    // inner loop; the changed nPlainLeft ends the outer one.
    for (int x = 0; x < 100 && nPlainLeft == 100; x++)
        for (int y = 0; y < 30; y++)
            if (plain->Pixel(x, y) == clrText) {
                nPlainLeft = x;
                break;
            }
    // A left margin of 20 must move the text by at least 20. If it began at column 1, columns 0 to
    // 20 must now be free of the text colour.
    m_label.SetTextMargins(CRect(20, 0, 0, 0));
    std::unique_ptr<mfctest::Canvas> moved = Print();
    for (int y = 0; y < 30; y++)
        for (int x = 0; x < nPlainLeft + 20; x++)
            ASSERT_NE(clrText, moved->Pixel(x, y)) << x << ", " << y;
    // Back to no margins, so that the pictures below differ from the plain one only by the font
    // flags.
    m_label.SetTextMargins(CRect(0, 0, 0, 0));
    m_label.SetFontFlags(CExtLabel::fontUnderline);
    // The line under four wide letters adds well over 20 pixels in the text colour.
    EXPECT_GT(Print()->Count(clrText), plain->Count(clrText) + 20);
    m_label.SetFontFlags(CExtLabel::fontItalic);
    std::unique_ptr<mfctest::Canvas> italic = Print();
    // Slanting moves the pixels of a glyph sideways by a different amount from row to row, so rows
    // are compared one by one instead of counting pixels in total.
    int nDifferentRows = 0;
    for (int y = 0; y < 30; y++)
        nDifferentRows += italic->Row(y, clrText) != plain->Row(y, clrText);
    EXPECT_GT(nDifferentRows, 3);
    // Setting italic replaced the underline flag; the flags aren't added to the earlier ones.
    EXPECT_EQ(CExtLabel::fontItalic, m_label.GetFontFlags());
}

TEST_F(Label, TestSkinsInheritedBackgroundShowsTheParentsFill)
{
    // A local object, so the test skin lasts until the end of this test only.
    ScopedTestSkin skin;
    CreateLabel(L"On the parent", SS_LEFT);
    std::unique_ptr<mfctest::Canvas> canvas = Print();
    // The parent counts the requests it gets, which shows that the fill came from asking it and
    // not from a colour that happens to match.
    EXPECT_GT(m_parent.m_nRequests, 0);
    EXPECT_EQ(kParentFill, canvas->Pixel(99, 99));
    EXPECT_EQ(kParentFill, canvas->Pixel(0, 99));

    // An own background colour keeps the parent out.
    m_label.SetBkColor(RGB(1, 100, 1));
    EXPECT_EQ(RGB(1, 100, 1), Print()->Pixel(99, 99));
}

// ---- images and icons ----

struct ImageCase {
    const char* name;
    // The mode's number as SetImageMode takes it: 0 natural, 1 tile, 2 stretch, 3 fit, 4 fill.
    int nMode;
    DWORD dwStyle;
    // The point to look at, in client coordinates of the 100 x 100 label.
    POINT pt;
    COLORREF clr;  // -1: the background
};
// Runs the label fixture once for each image case.
class LabelImage : public Label, public testing::WithParamInterface<ImageCase> {};

TEST_P(LabelImage, PlacesTheImageByMode)
{
    const ImageCase& c = GetParam();
    CreateLabel(L"Hidden text", c.dwStyle);
    // A colour that isn't in the image, so a single pixel of it would give away drawn text.
    m_label.SetTextColor(true, RGB(250, 0, 250));
    CExtBitmap image;
    MakeTestImage(image);
    EXPECT_TRUE(m_label.SetBitmap(&image));
    // The answer is 0 whichever mode is passed, so it is not the new mode; GetImageMode tells
    // that.
    EXPECT_EQ(0, m_label.SetImageMode(c.nMode));
    EXPECT_EQ(c.nMode, m_label.GetImageMode());
    std::unique_ptr<mfctest::Canvas> canvas = Print();
    // The background colour belongs to the paint manager and is known only at run time.
    // COLORREF(-1) can mark it in the table because RGB never sets the top byte.
    const COLORREF clrExpected = c.clr == COLORREF(-1) ? PM()->GetColor(1000, &m_label) : c.clr;
    EXPECT_EQ(clrExpected, canvas->Pixel(c.pt.x, c.pt.y));
    // With an image no text is drawn.
    EXPECT_EQ(0, canvas->Count(RGB(250, 0, 250)));
}

// The points follow from a 40 x 20 image in a 100 x 100 label. Centred it starts at (100 - 40) / 2
// = 30, so x = 31 is red and 28 is background; right-aligned it starts at 60. A tiled x = 77 is
// column 37, blue. Stretching takes 2.5 across and 5 down, so red covers columns 0-9. Fit uses the
// smaller factor, 2.5, and fill the larger, 5; fill then shows source columns 10 to 29 and neither
// band.
const ImageCase kImageCases[] = {
    // Natural size: at the top-left corner, centred, right-aligned, centred vertically.
    {"NaturalTopLeft", 0, SS_LEFT, {2, 10}, kImageRed},
    {"NaturalTopLeftEnd", 0, SS_LEFT, {38, 10}, kImageBlue},
    {"NaturalBelow", 0, SS_LEFT, {10, 25}, COLORREF(-1)},
    {"NaturalCentre", 0, SS_CENTER, {31, 10}, kImageRed},
    {"NaturalCentreLeftOf", 0, SS_CENTER, {28, 10}, COLORREF(-1)},
    {"NaturalRight", 0, SS_RIGHT, {99, 10}, kImageBlue},
    {"NaturalRightStart", 0, SS_RIGHT, {61, 10}, kImageRed},
    {"NaturalCentreImage", 0, SS_LEFT | SS_CENTERIMAGE, {10, 40}, kImageYellow},
    {"NaturalCentreImageAbove", 0, SS_LEFT | SS_CENTERIMAGE, {10, 38}, COLORREF(-1)},
    // Tile: repeated both ways.
    {"TileSecondColumn", 1, SS_LEFT, {41, 10}, kImageRed},
    {"TileSecondRow", 1, SS_LEFT, {10, 20}, kImageYellow},
    {"TileLastRow", 1, SS_LEFT, {77, 99}, kImageBlue},
    // Stretch: over the whole label.
    {"StretchLeft", 2, SS_LEFT, {2, 60}, kImageRed},
    {"StretchRight", 2, SS_LEFT, {98, 60}, kImageBlue},
    {"StretchMiddle", 2, SS_LEFT, {50, 60}, kImageGreen},
    // Fit: scaled by 2.5 to 100 x 50 at the top, a band below.
    {"FitTop", 3, SS_LEFT, {50, 40}, kImageGreen},
    {"FitRightEdge", 3, SS_LEFT, {97, 40}, kImageBlue},
    {"FitBand", 3, SS_LEFT, {50, 75}, COLORREF(-1)},
    // Fill: scaled by 5 to 200 x 100, 50 cut off on each side.
    {"FillLeftEdge", 4, SS_LEFT, {0, 50}, kImageGreen},
    {"FillRightEdge", 4, SS_LEFT, {99, 50}, kImageGreen},
    {"FillTop", 4, SS_LEFT, {50, 0}, kImageYellow},
};
INSTANTIATE_TEST_SUITE_P(Table, LabelImage, testing::ValuesIn(kImageCases),
                         [](const testing::TestParamInfo<ImageCase>& info) { return info.param.name; });

// A label wider than the image's shape: fit leaves the band at the right,
// fill crops the top and the bottom by the same amount.
TEST_F(Label, AWideLabelFitsWithABandAtTheRightAndFillsCroppingTopAndBottom)
{
    // A client area of 200 x 50 is four times as wide as high, while the image is only twice as
    // wide.
    CreateLabel(L"", SS_LEFT, CRect(10, 10, 210, 60));
    CExtBitmap image;
    MakeTestImage(image);
    ASSERT_TRUE(m_label.SetBitmap(&image));
    const COLORREF clrBack = PM()->GetColor(1000, &m_label);

    // Fit: scaled by 2.5 to 100 x 50 at the left.
    m_label.SetImageMode(3);
    std::unique_ptr<mfctest::Canvas> fit = Print();
    // Divided by 2.5, x = 3 falls in source column 1, red, and x = 96 in column 38, blue. The
    // image ends at x = 100, so 103 is background.
    EXPECT_EQ(kImageRed, fit->Pixel(3, 25));
    EXPECT_EQ(kImageGreen, fit->Pixel(50, 25));
    EXPECT_EQ(kImageBlue, fit->Pixel(96, 25));
    EXPECT_EQ(clrBack, fit->Pixel(103, 25));
    EXPECT_EQ(clrBack, fit->Pixel(199, 49));

    // Fill: scaled by 5 to 200 x 100, 25 rows cut off above and below, so
    // the yellow top row (rows 0-4 once scaled) is gone.
    m_label.SetImageMode(4);
    std::unique_ptr<mfctest::Canvas> fill = Print();
    // Divided by 5, x = 8 falls in source column 1 and x = 192 in column 38, so both bands are
    // kept whole. Row 0 shows source row 25 / 5 = 5, below the yellow one.
    EXPECT_EQ(kImageRed, fill->Pixel(8, 0));
    EXPECT_EQ(kImageGreen, fill->Pixel(100, 0));
    EXPECT_EQ(kImageGreen, fill->Pixel(100, 49));
    EXPECT_EQ(kImageBlue, fill->Pixel(192, 49));
    EXPECT_EQ(0, fill->Count(kImageYellow));
    // Fill must leave no gap at all, so not one pixel of background is allowed.
    EXPECT_EQ(0, fill->Count(clrBack));
}

TEST_F(Label, NullOrEmptyImageRemovesTheImage)
{
    CreateLabel(L"Text", SS_LEFT);
    CExtBitmap image, empty;
    MakeTestImage(image);
    EXPECT_TRUE(m_label.SetBitmap(&image));
    EXPECT_FALSE(m_label.m_bitmap.IsEmpty());
    // An empty bitmap is a valid way to remove the image and is answered with TRUE, just like
    // NULL.
    EXPECT_TRUE(m_label.SetBitmap(&empty));
    EXPECT_TRUE(m_label.m_bitmap.IsEmpty());
    // Puts an image back, so that the NULL below has something to remove.
    m_label.SetBitmap(&image);
    EXPECT_TRUE(m_label.SetBitmap(NULL));
    EXPECT_TRUE(m_label.m_bitmap.IsEmpty());
}

// Makes an opaque 16 x 16 icon of one colour. The caller owns it and has to call DestroyIcon.
HICON MakeSolidIcon(COLORREF clr)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = 16;
    info.bmiHeader.biHeight = 16;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    DWORD* pBits = NULL;
    HBITMAP hColor = ::CreateDIBSection(NULL, &info, DIB_RGB_COLORS, (void**)&pBits, NULL, 0);
    // Each pixel is 0xAARRGGBB with full alpha: RGB(200, 100, 0) becomes 0xFFC86400. The 256
    // pixels are 16 * 16 and all equal, so the bottom-up row order makes no difference.
    for (int i = 0; i < 256; i++)
        pBits[i] = 0xFF000000 | (GetRValue(clr) << 16) | (GetGValue(clr) << 8) | GetBValue(clr);
    HBITMAP hMask = ::CreateBitmap(16, 16, 1, 1, NULL);
    ICONINFO ii = {TRUE, 0, 0, hMask, hColor};
    // CreateIconIndirect copies both bitmaps, so they can be deleted straight after it.
    HICON hIcon = ::CreateIconIndirect(&ii);
    ::DeleteObject(hColor);
    ::DeleteObject(hMask);
    return hIcon;
}

TEST_F(Label, IconIsPaintedAtTheCornerOrCentredAndNotUnderAnImage)
{
    HICON hIcon = MakeSolidIcon(RGB(200, 100, 0));
    CreateLabel(L"", SS_ICON | SS_REALSIZEIMAGE);
    m_label.SetIcon(hIcon);
    // Sets the size again after the icon is in place, because the positions below need 100 x 100
    // whatever size the control took with its icon.
    m_label.MoveWindow(10, 10, 100, 100);
    std::unique_ptr<mfctest::Canvas> corner = Print();
    EXPECT_EQ(RGB(200, 100, 0), corner->Pixel(2, 2));
    // The icon covers 0 to 15 in both directions, so 15 is its last pixel and 16 the first outside
    // it.
    EXPECT_EQ(RGB(200, 100, 0), corner->Pixel(15, 15));
    EXPECT_NE(RGB(200, 100, 0), corner->Pixel(16, 16));

    // Centred, the icon starts at (100 - 16) / 2 = 42 and ends at 57, so (50, 50) is inside and
    // (2, 2) is not.
    m_label.ModifyStyle(0, SS_CENTERIMAGE);
    std::unique_ptr<mfctest::Canvas> centred = Print();
    EXPECT_EQ(RGB(200, 100, 0), centred->Pixel(50, 50));
    EXPECT_NE(RGB(200, 100, 0), centred->Pixel(2, 2));

    CExtBitmap image;
    MakeTestImage(image);
    m_label.SetBitmap(&image);
    // The icon is still set at this point; the image takes its place in the painting.
    EXPECT_EQ(0, Print()->Count(RGB(200, 100, 0)));
    // The label goes before the icon it refers to. TearDown then finds no window and skips it.
    m_label.DestroyWindow();
    ::DestroyIcon(hIcon);
}

// ---- printing ----

// A child that prints its client area black in its own coordinates.
LRESULT CALLBACK BlackChildProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    // Both messages carry the device context in wParam. The fill starts at (0, 0), so the black
    // lands in the right place only if the label has moved the origin to the child first.
    if (nMessage == WM_PRINTCLIENT || nMessage == WM_PRINT) {
        RECT rc;
        ::GetClientRect(hWnd, &rc);
        ::FillRect((HDC)wParam, &rc, (HBRUSH)::GetStockObject(BLACK_BRUSH));
        return 0;
    }
    return ::DefWindowProcW(hWnd, nMessage, wParam, lParam);
}

// Registers the class on each call; once it exists, another registration merely fails and the
// window is still created. The child is destroyed together with its parent.
HWND CreateBlackChild(HWND hWndParent, const RECT& rc, DWORD dwStyle)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &BlackChildProc;
    wc.hInstance = ::GetModuleHandleW(NULL);
    wc.lpszClassName = L"QlmBlackChild";
    ::RegisterClassW(&wc);
    return ::CreateWindowExW(0, wc.lpszClassName, L"", WS_CHILD | dwStyle, rc.left, rc.top, rc.right - rc.left,
                             rc.bottom - rc.top, hWndParent, NULL, wc.hInstance, NULL);
}

TEST_F(Label, PrintingPaintsTheVisibleChildrenAtTheirPlaces)
{
    CreateLabel(L"", SS_LEFT);
    CreateBlackChild(m_label.GetSafeHwnd(), CRect(30, 40, 50, 50), WS_VISIBLE);
    // Without WS_VISIBLE this child must leave no mark, which the point (65, 65) checks.
    CreateBlackChild(m_label.GetSafeHwnd(), CRect(60, 60, 70, 70), 0);
    // A bordered child: its client area starts inside its border.
    CreateBlackChild(m_label.GetSafeHwnd(), CRect(10, 70, 30, 90), WS_VISIBLE | WS_BORDER);
    std::unique_ptr<mfctest::Canvas> canvas = PrintClientCanvas(m_label.GetSafeHwnd(), PRF_CLIENT | PRF_CHILDREN);
    const COLORREF black = RGB(0, 0, 0);
    EXPECT_EQ(black, canvas->Pixel(30, 40));
    // Right and bottom edges are exclusive: a child from 30 to 50 ends at 49, and 50 is outside
    // it.
    EXPECT_EQ(black, canvas->Pixel(49, 49));
    EXPECT_NE(black, canvas->Pixel(29, 40));
    EXPECT_NE(black, canvas->Pixel(50, 49));
    EXPECT_NE(black, canvas->Pixel(65, 65));
    // The window starts at (10, 70) with a border one pixel wide, so the client area that is
    // printed starts at (11, 71).
    EXPECT_NE(black, canvas->Pixel(10, 70));
    EXPECT_EQ(black, canvas->Pixel(11, 71));
    EXPECT_EQ(1, m_label.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas->Handle(), PRF_CLIENT));

    // With the non-client flag a child is placed by its window rectangle.
    std::unique_ptr<mfctest::Canvas> whole(new mfctest::Canvas(100, 100, RGB(1, 2, 3)));
    // The child now prints from (10, 70). It still fills only its client area of 20 - 2 = 18
    // pixels each way, to (27, 87), so (29, 89) stays free of black.
    EXPECT_EQ(1, m_label.SendMessage(WM_PRINT, (WPARAM)whole->Handle(), PRF_CLIENT | PRF_NONCLIENT | PRF_CHILDREN));
    EXPECT_EQ(black, whole->Pixel(10, 70));
    EXPECT_NE(black, whole->Pixel(29, 89));
}

TEST_F(Label, KeyboardCueChangesAreAnsweredWithZero)
{
    CreateLabel(L"&Mnemonic", SS_LEFT);
    EXPECT_EQ(0, m_label.SendMessage(WM_UPDATEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEACCEL)));
    // The answer 1 tells Windows that the background needs no more erasing. The temporary canvas
    // lives until the whole expression ends, so its handle is valid during the call.
    EXPECT_EQ(1, m_label.SendMessage(WM_ERASEBKGND, (WPARAM)Print()->Handle()));
}

// ---- tips ----

class LabelTip : public Label {
protected:
    CExtPopupMenuTipWnd* Tip() { return CExtPopupMenuWnd::GetSite().GetTipWnd(); }
    void SetUp() override
    {
        Label::SetUp();
        Tip()->Hide();
    }
    void TearDown() override
    {
        // Hidden while the label still exists, because the tip holds the label's window as its
        // owner.
        Tip()->Hide();
        Label::TearDown();
    }
};

TEST_F(LabelTip, PointerOverTheLabelHandsTheSharedTipItsTextStyleAndRectangle)
{
    CreateLabel(L"Text", SS_LEFT);
    m_label.SetTipText(L"The tip");
    m_label.SetTipStyle(3);
    // Sent straight to the label, so no real pointer is needed and the tip can be checked as soon
    // as the call returns. The position is in client coordinates.
    m_label.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    ASSERT_TRUE(Tip()->IsTipVisible());
    EXPECT_EQ(CString(L"The tip"), Tip()->GetText());
    EXPECT_EQ(3, Tip()->GetTipStyle());
    EXPECT_EQ(m_label.GetSafeHwnd(), Tip()->GetOwnerHwnd());
    CRect rcWindow;
    m_label.GetWindowRect(&rcWindow);
    // The tip gets the label's rectangle in screen coordinates, not client ones.
    EXPECT_EQ(rcWindow, CRect(Tip()->GetItemRect()));
    EXPECT_EQ(Tip(), m_label.GetTipWnd());
}

TEST_F(LabelTip, StyleZeroOrAnEmptyTextShowsNoTip)
{
    CreateLabel(L"Text", SS_LEFT);
    m_label.SetTipText(L"The tip");
    m_label.SetTipStyle(0);
    // With style 0 the label gives no tip window at all, so there is nothing to show the text in.
    EXPECT_EQ(nullptr, m_label.GetTipWnd());
    m_label.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_FALSE(Tip()->IsTipVisible());

    // A style other than 0 again, so that only the empty text can be what holds the tip back.
    m_label.SetTipStyle(4);
    m_label.SetTipText(L"");
    m_label.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_FALSE(Tip()->IsTipVisible());
    // Calling ShowTip directly skips the mouse handling, and the empty text must still be refused.
    m_label.ShowTip(Tip(), CRect(0, 0, 5, 5));
    EXPECT_FALSE(Tip()->IsTipVisible());
}

TEST_F(LabelTip, TrackingMenuKeepsTheTipAway)
{
    CreateLabel(L"Text", SS_LEFT);
    m_label.SetTipText(L"The tip");
    CExtPopupMenuWnd menu;
    CExtPopupMenuSite& site = CExtPopupMenuWnd::GetSite();
    // Setting the site's top menu is enough to make tracking count as active; no menu has to be
    // opened. The next line makes sure of that before the pointer moves.
    site.m_pTopMenu = &menu;
    ASSERT_TRUE(CExtPopupMenuWnd::IsTrackingActive());
    m_label.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    // The site outlives this test while the menu is a local, so the pointer is taken back before
    // the menu goes.
    site.m_pTopMenu = NULL;
    EXPECT_FALSE(Tip()->IsTipVisible());
}

TEST_F(LabelTip, TipTextTogglesTheNotifyStyle)
{
    CreateLabel(L"Text", SS_LEFT);
    // A static without SS_NOTIFY is transparent to the mouse and gets no pointer messages, so a
    // label with a tip needs this style.
    EXPECT_EQ(0u, m_label.GetStyle() & SS_NOTIFY);
    m_label.SetTipText(L"The tip");
    EXPECT_EQ((DWORD)SS_NOTIFY, m_label.GetStyle() & SS_NOTIFY);
    // NULL clears the tip and takes the style away again, as the label no longer needs the
    // pointer.
    m_label.SetTipText(NULL);
    EXPECT_EQ(0u, m_label.GetStyle() & SS_NOTIFY);
    EXPECT_TRUE(m_label.GetTipText().IsEmpty());

    // With this switch off the label leaves its style alone, even when it is given a tip.
    m_label.m_bTipNotifyStyle = false;
    m_label.SetTipText(L"The tip");
    EXPECT_EQ(0u, m_label.GetStyle() & SS_NOTIFY);
}

TEST_F(LabelTip, SubclassingAStaticWithATipAddsTheNotifyStyle)
{
    CStatic plain;
    ASSERT_TRUE(plain.Create(L"Plain", WS_CHILD | SS_LEFT, CRect(0, 0, 50, 20), &m_parent, 101));
    // Detach leaves the window alive but free of its C++ object, so that m_label can take it over.
    // From then on TearDown destroys it through m_label.
    HWND hWnd = plain.Detach();
    // Set while the label has no window, so the style can't be changed yet; it has to be added
    // when the label is attached.
    m_label.SetTipText(L"The tip");
    ASSERT_TRUE(m_label.SubclassWindow(hWnd));
    EXPECT_EQ((DWORD)SS_NOTIFY, m_label.GetStyle() & SS_NOTIFY);
    EXPECT_FALSE(m_label.m_bTextCached);
}

// ---- fonts ----

TEST_F(Label, FontQueryTakesTheOwnTheParentsOrTheDefaultFont)
{
    CreateLabel(L"Text", SS_LEFT);
    EXPECT_EQ(m_hFont, m_label.GetWindowFontOrDefault());
    // Takes the label's own font away. Its parent offers none either, so the default GUI font is
    // the answer.
    m_label.SendMessage(WM_SETFONT, 0, FALSE);
    EXPECT_EQ((HFONT)::GetStockObject(DEFAULT_GUI_FONT), m_label.GetWindowFontOrDefault());
    // A stock font that differs from the default, so the answer shows which of the two was taken.
    // Stock objects needn't be deleted.
    HFONT hParentFont = (HFONT)::GetStockObject(ANSI_VAR_FONT);
    CStatic parent;
    ASSERT_TRUE(parent.Create(L"", WS_CHILD, CRect(0, 0, 100, 100), &m_parent, 102));
    parent.SetFont(CFont::FromHandle(hParentFont), FALSE);
    CStatic child;
    ASSERT_TRUE(child.Create(L"", WS_CHILD, CRect(0, 0, 10, 10), &parent, 103));
    // Makes sure the child has no font of its own, so that the query has to go up to its parent.
    child.SendMessage(WM_SETFONT, 0, FALSE);
    EXPECT_EQ(hParentFont, GetWindowFontOrDefault(child.GetSafeHwnd()));
    // Even without a window the query gives a usable font.
    EXPECT_EQ((HFONT)::GetStockObject(DEFAULT_GUI_FONT), GetWindowFontOrDefault(NULL));
}

// ---- lifetime ----

TEST(LabelObjects, BridgeIsListedForTheLabelsLifetime)
{
    // Other objects may be listed already, so the checks work with the difference from this
    // number.
    const size_t nBridges = CountPaintBridges();
    {
        // The label is listed from its constructor to its destructor; no window is involved.
        CExtLabel label;
        EXPECT_EQ(nBridges + 1, CountPaintBridges());
        EXPECT_TRUE(g_PaintManagerHolder.IsBridgeListed(&label));
    }
    EXPECT_EQ(nBridges, CountPaintBridges());
    // Creating by runtime class works only for a class that is declared dynamic-create; the cast
    // confirms the type that came out.
    std::unique_ptr<CObject> pCreated(RUNTIME_CLASS(CExtLabel)->CreateObject());
    EXPECT_NE(nullptr, dynamic_cast<CExtLabel*>(pCreated.get()));
}

TEST_F(Label, ManyLabelsWithImageTipAndFontLeaveNothingBehind)
{
    CExtBitmap image;
    MakeTestImage(image);
    // Windows paints only what is visible, so the parent has to be shown for UpdateWindow and
    // RedrawWindow to paint the label. SW_SHOWNA shows it without activating it.
    m_parent.ShowWindow(SW_SHOWNA);
    // One whole life of a label, from new to delete. It passes through image, tip, font flags,
    // screen painting and printing, so that an object left behind by any of these shows in the
    // count.
    auto round = [&] {
        CExtLabel* pLabel = new CExtLabel;
        pLabel->Create(L"Label", WS_CHILD | WS_VISIBLE | SS_CENTER, CRect(0, 0, 80, 40), &m_parent, 110);
        pLabel->SetFont(CFont::FromHandle(m_hFont), FALSE);
        pLabel->SetBitmap(&image);
        pLabel->SetImageMode(CExtLabel::imageFill);
        pLabel->SetTipText(L"The tip");
        pLabel->SetFontFlags(CExtLabel::fontBold | CExtLabel::fontItalic);
        pLabel->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
        pLabel->UpdateWindow();
        PrintClientCanvas(pLabel->GetSafeHwnd());
        // With the image gone the next painting draws the text, which brings the bold italic font
        // into use; with the image no text would be drawn.
        pLabel->SetBitmap(NULL);
        pLabel->RedrawWindow();
        pLabel->DestroyWindow();
        delete pLabel;
        // The shared tip outlives the label, so it is hidden to let each round end in the same
        // state.
        CExtPopupMenuWnd::GetSite().GetTipWnd()->Hide();
    };
    // The image and the parent were made before the rounds and stay throughout, so what they hold
    // is not counted against the labels.
    ExpectRoundsLeaveNothingBehind(round, 2);
}

} // namespace
