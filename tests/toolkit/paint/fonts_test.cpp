// The paint manager's 22 fonts, DPI scaling, the visual-style queries and the
// rebuild after system changes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "BindingsTestSupport.h"
#include "ExtPaintManager.h"
#include "ExtResourceManager.h"
#include "ExtSystemColors.h"
#include "GdiObjectCount.h"

namespace {

// The holder's class also declares the platform, version, display and theme constants, so the
// tests spell them through this alias and write them into the global g_PaintManagerHolder.
typedef CExtPaintManager::CExtPaintManagerAutoPtr Holder;

// Positions of the fonts, as drawing code selects them.
enum FontPosition : int {
    // The three auxiliary fonts are built alike. In the rotated groups below, the 270 degree font
    // comes before the 90 degree one.
    fontAux0 = 0,
    fontAux1 = 1,
    fontAux2 = 2,
    fontNormal = 3,
    fontNormal270 = 4,
    fontNormal90 = 5,
    fontBold = 6,
    fontBold270 = 7,
    fontBold90 = 8,
    fontCaption = 9,
    fontCaption270 = 10,
    fontCaption90 = 11,
    fontCaptionBold = 12,
    fontCaptionBold270 = 13,
    fontCaptionBold90 = 14,
    // Positions 15 to 20 get no names here because they copy 9 to 14, each six places on: 15
    // repeats 9 and 20 repeats 14. Tests that need them use the bare numbers.
    fontMarlett = 21,
};

// Reads back what GDI holds for the font, not what the manager asked for. The null check is an
// EXPECT because the ASSERT macros cannot be used in a function that returns a value, so a failing
// test goes on with whatever is in lf.
LOGFONTW LogFontOf(CExtPaintManager& pm, int nPosition)
{
    LOGFONTW lf = {};
    EXPECT_NE(pm.FontAt(nPosition).GetSafeHandle(), nullptr) << "font " << nPosition;
    pm.FontAt(nPosition).GetLogFont(&lf);
    return lf;
}

std::wstring Face(const LOGFONTW& lf) { return lf.lfFaceName; }

// Compares the fields one by one, so a failure names the field that differs. Underline, strikeout
// and the two precision fields are not compared. Orientation is, which means a font turned through
// its escapement must still have the orientation of its source.
void ExpectSameLogFont(const LOGFONTW& actual, const LOGFONTW& expected)
{
    EXPECT_EQ(actual.lfHeight, expected.lfHeight);
    EXPECT_EQ(actual.lfWidth, expected.lfWidth);
    EXPECT_EQ(actual.lfEscapement, expected.lfEscapement);
    EXPECT_EQ(actual.lfOrientation, expected.lfOrientation);
    EXPECT_EQ(actual.lfWeight, expected.lfWeight);
    EXPECT_EQ(actual.lfItalic, expected.lfItalic);
    EXPECT_EQ(actual.lfCharSet, expected.lfCharSet);
    EXPECT_EQ(actual.lfQuality, expected.lfQuality);
    EXPECT_EQ(actual.lfPitchAndFamily, expected.lfPitchAndFamily);
    EXPECT_EQ(Face(actual), Face(expected));
}

NONCLIENTMETRICSW SystemMetrics()
{
    NONCLIENTMETRICSW metrics = {};
    // The size must be given both here and as the second argument of the call. 500 bytes are ten
    // 4-byte fields plus five LOGFONTW of 92 bytes each, which is the structure without its
    // trailing iPaddedBorderWidth.
    metrics.cbSize = 500;
    EXPECT_TRUE(::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 500, &metrics, 0));
    return metrics;
}

// The fonts under test carry the charset of the screen DC instead of the one in the metrics, so
// expected values taken from the metrics must have lfCharSet replaced by this result.
BYTE ScreenCharset()
{
    HDC hDC = ::GetDC(NULL);
    BYTE charset = (BYTE)::GetTextCharset(hDC);
    ::ReleaseDC(NULL, hDC);
    return charset;
}

// Font-family answers for the tests: the listed faces exist, no other.
std::set<std::wstring> g_installedFaces;
// The seam is a bare function pointer and cannot carry state, which is why the list of faces is a
// global. The argument must not be null, since a std::wstring is built from it for the lookup. The
// lookup is exact, including case.
bool TestFontFamilyExists(LPCWSTR lpszFace) { return g_installedFaces.count(lpszFace) != 0; }

// Restores everything of the holder, the seam and the resource manager that
// these tests change.
class FontsTest : public ::testing::Test {
protected:
    // Saves the global state before a test touches it. It also leaves the face list empty, so in a
    // test that adds nothing neither the resource face, Tahoma nor Segoe UI is found and the fonts
    // keep the faces of the system metrics.
    void SetUp() override
    {
        m_savedPlatform = g_PaintManagerHolder.m_nPlatformFlags;
        m_savedVersion = g_PaintManagerHolder.m_nVersionFlags;
        m_savedDisplay = g_PaintManagerHolder.GetDisplayFlags();
        m_savedDpiX = g_PaintManagerHolder.GetDpiX();
        m_savedDpiY = g_PaintManagerHolder.GetDpiY();
        m_savedSeam = CExtPaintManager::g_pfnFontFamilyExists;
        LPCTSTR face = g_ResourceManager->GetFontFaceName();
        // A std::wstring cannot be built from a null pointer, so a null face is kept as an empty
        // string.
        m_savedFace = face != NULL ? face : L"";
        g_installedFaces.clear();
        CExtPaintManager::g_pfnFontFamilyExists = &TestFontFamilyExists;
    }
    // GoogleTest runs this after a failed ASSERT too, so a test may leave early without passing
    // its flags, DPI or faces on to the next one. The holder's m_nThemeKind is not among the saved
    // values; tests that set it put it back themselves.
    void TearDown() override
    {
        g_PaintManagerHolder.m_nPlatformFlags = m_savedPlatform;
        g_PaintManagerHolder.m_nVersionFlags = m_savedVersion;
        g_PaintManagerHolder.SetDisplayFlags(m_savedDisplay);
        g_PaintManagerHolder.SetDpi(m_savedDpiX, m_savedDpiY);
        CExtPaintManager::g_pfnFontFamilyExists = m_savedSeam;
        g_ResourceManager->SetDialogFontFaceName(m_savedFace.c_str());
        // Drops the colours set through SetTestColor, so that later tests read the real ones.
        CExtSystemColors::ResetTestValues();
    }

    // Windows 7 as Wine reports it: NT, XP or later, Vista or later.
    void AsWindows7()
    {
        // Both fields are assigned whole, not combined with the host's flags, so the result does
        // not depend on the system running the tests. Call this before building the fonts, because
        // the build reads the flags.
        g_PaintManagerHolder.m_nPlatformFlags = Holder::platformNT;
        g_PaintManagerHolder.m_nVersionFlags = Holder::versionNT4OrLater | Holder::version2000OrLater |
                                               Holder::versionXPOrLater | Holder::versionVistaOrLater |
                                               Holder::versionWin7 | Holder::versionAboveVista;
    }

    // GoogleTest makes a new fixture object for each test, so each starts with its own manager.
    // The tests that look at font contents call InitFontsAndSysColors themselves, after setting
    // the flags, DPI and faces they need.
    CExtPaintManagerXP m_pm;

private:
    BYTE m_savedPlatform = 0, m_savedVersion = 0, m_savedDisplay = 0;
    int m_savedDpiX = 96, m_savedDpiY = 96;
    bool (*m_savedSeam)(LPCWSTR) = nullptr;
    std::wstring m_savedFace;
};

TEST_F(FontsTest, TwentyTwoDistinctFontsExistAfterTheBuild)
{
    AsWindows7();
    m_pm.InitFontsAndSysColors();
    // A set drops duplicates, so a handle shared by two positions would leave fewer than 22
    // entries.
    std::set<HGDIOBJ> handles;
    for (int k = 0; k < CExtPaintManager::kFontCount; ++k) {
        HGDIOBJ handle = m_pm.FontAt(k).GetSafeHandle();
        EXPECT_NE(handle, nullptr) << "font " << k;
        EXPECT_EQ(::GetObjectType(handle), (DWORD)OBJ_FONT) << "font " << k;
        handles.insert(handle);
    }
    EXPECT_EQ(handles.size(), 22u);
}

TEST_F(FontsTest, DefaultAndCaptionFontsComeFromTheNonClientMetrics)
{
    AsWindows7();
    m_pm.InitFontsAndSysColors();
    NONCLIENTMETRICSW metrics = SystemMetrics();

    // The face list is empty here, so the menu font's own face is expected; only the charset
    // differs from the metrics.
    LOGFONTW menu = metrics.lfMenuFont;
    menu.lfCharSet = ScreenCharset();
    ExpectSameLogFont(LogFontOf(m_pm, fontNormal), menu);

    // The caption font: the small-caption face, a 15-pixel cell of weight 400.
    LOGFONTW caption = metrics.lfSmCaptionFont;
    caption.lfCharSet = ScreenCharset();
    caption.lfHeight = 15;
    caption.lfWeight = 400;
    ExpectSameLogFont(LogFontOf(m_pm, fontCaption), caption);
}

// Each row names a font and its source. The expected value is the source as built, with at most
// the weight or the escapement replaced. Rows build on each other: font 13 is font 12 turned to
// 2700, and font 12 is font 9 with weight 900, so font 13 ends with height 15, weight 900 and
// escapement 2700.
TEST_F(FontsTest, DerivedFontsFollowTheirSources)
{
    AsWindows7();
    m_pm.InitFontsAndSysColors();
    struct Derived {
        int position;
        int source;
        LONG weight;      // -1: the source's
        // Escapement is in tenths of a degree, so 2700 is 270 degrees and 900 is 90 degrees.
        LONG escapement;  // -1: the source's
    };
    const Derived table[] = {
        {fontNormal270, fontNormal, -1, 2700},
        {fontBold, fontNormal, 900, -1},
        {fontBold270, fontBold, -1, 2700},
        {fontBold90, fontBold, -1, 900},
        {fontCaption270, fontCaption, -1, 2700},
        {fontCaption90, fontCaption, -1, 900},
        {fontCaptionBold, fontCaption, 900, -1},
        {fontCaptionBold270, fontCaptionBold, -1, 2700},
        {fontCaptionBold90, fontCaptionBold, -1, 900},
        // The default font turned up ends as the caption font turned up.
        {fontNormal90, fontCaption90, -1, -1},
        // Copies of fonts 9-14.
        {15, fontCaption, -1, -1},
        {16, fontCaption270, -1, -1},
        {17, fontCaption90, -1, -1},
        {18, fontCaptionBold, -1, -1},
        {19, fontCaptionBold270, -1, -1},
        {20, fontCaptionBold90, -1, -1},
    };
    for (const Derived& row : table) {
        SCOPED_TRACE(testing::Message() << "font " << row.position << " from " << row.source);
        LOGFONTW expected = LogFontOf(m_pm, row.source);
        // A negative value keeps the source's field, which leaves zero free as a real override.
        if (row.weight >= 0)
            expected.lfWeight = row.weight;
        if (row.escapement >= 0)
            expected.lfEscapement = row.escapement;
        ExpectSameLogFont(LogFontOf(m_pm, row.position), expected);
    }
    // Not the default font turned up: the caption font's face and height.
    EXPECT_EQ(LogFontOf(m_pm, fontNormal90).lfHeight, 15);
    // The weight of 400 also tells it from the bold caption font, which has the same face and
    // height but weighs 900.
    EXPECT_EQ(LogFontOf(m_pm, fontNormal90).lfWeight, 400);
}

TEST_F(FontsTest, BoldFontsWeighNineHundredAndTheCaptionFontFourHundred)
{
    AsWindows7();
    m_pm.InitFontsAndSysColors();
    EXPECT_EQ(LogFontOf(m_pm, fontBold).lfWeight, 900);
    EXPECT_EQ(LogFontOf(m_pm, fontCaptionBold).lfWeight, 900);
    EXPECT_EQ(LogFontOf(m_pm, fontCaption).lfHeight, 15);
    EXPECT_EQ(LogFontOf(m_pm, fontCaption).lfWeight, 400);
}

// The symbol font starts from the default font and changes four fields: charset, weight, height
// and face. The rest, such as quality and pitch, must still match the default font. With a menu
// check 13 pixels high, for example, the height would be 12.
TEST_F(FontsTest, SymbolFontIsMarlettSizedToTheMenuCheck)
{
    AsWindows7();
    m_pm.InitFontsAndSysColors();
    LOGFONTW expected = LogFontOf(m_pm, fontNormal);
    expected.lfCharSet = SYMBOL_CHARSET;
    expected.lfWeight = 0;
    expected.lfHeight = ::GetSystemMetrics(SM_CYMENUCHECK) - 1;
    ::lstrcpyW(expected.lfFaceName, L"Marlett");
    LOGFONTW symbol = LogFontOf(m_pm, fontMarlett);
    ExpectSameLogFont(symbol, expected);
    // Pins the number itself, as the comparison above uses the SYMBOL_CHARSET constant on the
    // expected side.
    EXPECT_EQ(symbol.lfCharSet, 2);
}

TEST_F(FontsTest, VerticalFontsTakeArialOnlyOnTheOldestSystems)
{
    // The turned fonts, including those among the copies 15 to 20. Together with the flat list
    // this covers 3 to 20; the auxiliary and symbol fonts are left out because other rules choose
    // their faces.
    const int vertical[] = {4, 5, 7, 8, 10, 11, 13, 14, 16, 17, 19, 20};
    const int flat[] = {3, 6, 9, 12, 15, 18};
    // The Arial rule is tried for the 95 family and for NT 4, the latter marked by two bits
    // together. The same manager is rebuilt for each, so a second build must replace the fonts of
    // the first.
    for (BYTE platform : {(BYTE)Holder::platform95Family, (BYTE)(Holder::platformNT | Holder::platformNT4)}) {
        SCOPED_TRACE(testing::Message() << "platform flags " << (int)platform);
        g_PaintManagerHolder.m_nPlatformFlags = platform;
        g_PaintManagerHolder.m_nVersionFlags = 0;
        m_pm.InitFontsAndSysColors();
        for (int k : vertical)
            EXPECT_EQ(Face(LogFontOf(m_pm, k)), L"Arial") << "font " << k;
        for (int k : flat)
            EXPECT_NE(Face(LogFontOf(m_pm, k)), L"Arial") << "font " << k;
    }
    // With newer flags the same manager must drop Arial again and give the turned fonts the faces
    // of their upright sources.
    AsWindows7();
    m_pm.InitFontsAndSysColors();
    EXPECT_EQ(Face(LogFontOf(m_pm, fontNormal270)), Face(LogFontOf(m_pm, fontNormal)));
    EXPECT_EQ(Face(LogFontOf(m_pm, fontCaption90)), Face(LogFontOf(m_pm, fontCaption)));
}

// Segoe UI is taken only if the Vista flag is set and the face is installed. Otherwise the
// auxiliary fonts equal the default font except for quality.
TEST_F(FontsTest, AuxiliaryFontsFollowTheSegoeRule)
{
    struct Case {
        const char* name;
        bool vista;
        bool segoeInstalled;
        int dpiY;
        bool scaleVertical;
        const wchar_t* face;  // null: the default font's
        LONG height;          // 0: the default font's
    };
    // The negative heights are character heights, not cell heights. They do not grow in proportion
    // to the DPI: 11 * 144 / 96 would give 16.5, yet 13 is expected at both 120 and 144. With
    // vertical scaling off, 120 DPI gives the same height as 96.
    const Case cases[] = {
        {"96 DPI", true, true, 96, true, L"Segoe UI", -11},
        {"120 DPI", true, true, 120, true, L"Segoe UI", -13},
        {"144 DPI", true, true, 144, true, L"Segoe UI", -13},
        {"120 DPI, vertical scaling off", true, true, 120, false, L"Segoe UI", -11},
        {"no Segoe UI", true, false, 120, true, nullptr, 0},
        {"before Vista", false, true, 120, true, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AsWindows7();
        // The flags for XP and earlier stay set, so the case before Vista still expects ClearType.
        if (!c.vista)
            g_PaintManagerHolder.m_nVersionFlags &= (BYTE) ~(Holder::versionVistaOrLater | Holder::versionVista |
                                                             Holder::versionWin7 | Holder::versionAboveVista);
        g_installedFaces.clear();
        if (c.segoeInstalled)
            g_installedFaces.insert(L"Segoe UI");
        // Horizontal DPI stays at 96, so a change of height can come only from the vertical DPI.
        // DPI and display flags have to be set before the build, which works out the heights.
        g_PaintManagerHolder.SetDpi(96, c.dpiY);
        g_PaintManagerHolder.SetDisplayFlags(c.scaleVertical ? Holder::displayAll
                                                             : Holder::displayAll & ~Holder::displayScaleVert);
        m_pm.InitFontsAndSysColors();

        LOGFONTW expected = LogFontOf(m_pm, fontNormal);
        // ClearType is expected in each case here, with or without Segoe UI, because the XP flag
        // is set throughout.
        expected.lfQuality = CLEARTYPE_QUALITY;
        if (c.face != nullptr) {
            ::lstrcpyW(expected.lfFaceName, c.face);
            // Width zero lets GDI choose the width that suits the height, instead of keeping one
            // made for the default face.
            expected.lfWidth = 0;
            expected.lfHeight = c.height;
        }
        for (int k : {fontAux0, fontAux1, fontAux2})
            ExpectSameLogFont(LogFontOf(m_pm, k), expected);
    }
}

// Without the XP flag the quality is not raised to ClearType, so with no Segoe UI listed the
// auxiliary font equals the default font in all compared fields.
TEST_F(FontsTest, AuxiliaryFontsKeepTheDefaultQualityBeforeXP)
{
    g_PaintManagerHolder.m_nPlatformFlags = Holder::platformNT | Holder::platformWin2000;
    g_PaintManagerHolder.m_nVersionFlags = Holder::versionNT4OrLater | Holder::version2000OrLater;
    m_pm.InitFontsAndSysColors();
    ExpectSameLogFont(LogFontOf(m_pm, fontAux0), LogFontOf(m_pm, fontNormal));
}

TEST_F(FontsTest, InitSegoeFontsReplacesOnlyTheAuxiliaryFonts)
{
    AsWindows7();
    m_pm.InitFontsAndSysColors();
    std::vector<HGDIOBJ> before;
    for (int k = 0; k < CExtPaintManager::kFontCount; ++k)
        before.push_back(m_pm.FontAt(k).GetSafeHandle());
    const int objects = qlmtest::CountGdiObjects();
    // Added only after the first build, so the auxiliary fonts start with the default face and the
    // later change of face must come from InitSegoeFonts.
    g_installedFaces.insert(L"Segoe UI");
    m_pm.InitSegoeFonts();
    EXPECT_EQ(Face(LogFontOf(m_pm, fontAux1)), L"Segoe UI");
    // Starts at 3, after the three auxiliary fonts. The other handles must be the very same ones,
    // not merely equal fonts.
    for (int k = 3; k < CExtPaintManager::kFontCount; ++k)
        EXPECT_EQ(m_pm.FontAt(k).GetSafeHandle(), before[k]) << "font " << k;
    // Three new fonts are made, so the count stays level only if the three old ones are deleted.
    EXPECT_EQ(qlmtest::CountGdiObjects(), objects);
}

// Tries the faces in order: the resource face if installed, then Tahoma if preferred and
// installed, then the menu face of the metrics. With Courier set but missing and Tahoma installed,
// the preference flag alone decides between Tahoma and the menu face.
TEST_F(FontsTest, MenuFontTakesTheResourceFaceThenTahomaWhenInstalled)
{
    struct Case {
        const char* name;
        const wchar_t* resourceFace;
        bool preferTahoma;
        std::set<std::wstring> installed;
        const wchar_t* face;  // null: the metrics' menu face
    };
    // LF_FACESIZE counts the terminating null, so a name of exactly that many characters is one
    // too long. Its case lists the name as installed, so only the length can rule it out. The
    // string must outlive the table, which keeps a pointer into it.
    const std::wstring tooLong(LF_FACESIZE, L'x');
    const Case cases[] = {
        {"resource face installed", L"Courier", false, {L"Courier"}, L"Courier"},
        {"resource face wins over Tahoma", L"Courier", true, {L"Courier", L"Tahoma"}, L"Courier"},
        {"resource face missing, Tahoma preferred", L"Courier", true, {L"Tahoma"}, L"Tahoma"},
        {"resource face missing", L"Courier", false, {L"Tahoma"}, nullptr},
        {"Tahoma preferred but missing", L"", true, {}, nullptr},
        {"no resource face", L"", false, {L"Courier"}, nullptr},
        {"face too long for a font", tooLong.c_str(), false, {tooLong}, nullptr},
    };
    const std::wstring metricsFace = SystemMetrics().lfMenuFont.lfFaceName;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_ResourceManager->SetDialogFontFaceName(c.resourceFace);
        g_installedFaces = c.installed;
        // The second argument is false for the menu font and true for the small-caption font. The
        // returned font belongs to the caller, so it is deleted as soon as its fields are read.
        HFONT hFont = CExtPaintManager::CreateSystemFont(c.preferTahoma, false);
        ASSERT_NE(hFont, nullptr);
        LOGFONTW lf = {};
        ::GetObjectW(hFont, sizeof(lf), &lf);
        ::DeleteObject(hFont);
        EXPECT_EQ(Face(lf), c.face != nullptr ? std::wstring(c.face) : metricsFace);
        EXPECT_EQ(lf.lfCharSet, ScreenCharset());
    }
}

// Courier and Tahoma are both installed and both asked for, which would replace the menu face, yet
// the small-caption face has to stay.
TEST_F(FontsTest, SmallCaptionFontNeverTakesAnotherFace)
{
    g_ResourceManager->SetDialogFontFaceName(L"Courier");
    g_installedFaces = {L"Courier", L"Tahoma"};
    HFONT hFont = CExtPaintManager::CreateSystemFont(true, true);
    ASSERT_NE(hFont, nullptr);
    LOGFONTW lf = {};
    ::GetObjectW(hFont, sizeof(lf), &lf);
    ::DeleteObject(hFont);
    NONCLIENTMETRICSW metrics = SystemMetrics();
    EXPECT_EQ(Face(lf), std::wstring(metrics.lfSmCaptionFont.lfFaceName));
    // The height is still that of the metrics at this point. The 15 pixels and weight 400 of the
    // manager's caption font are not applied by CreateSystemFont.
    EXPECT_EQ(lf.lfHeight, metrics.lfSmCaptionFont.lfHeight);
    EXPECT_EQ(lf.lfCharSet, ScreenCharset());
}

TEST_F(FontsTest, PreferTahomaFlagIsClearInBaseAndXP)
{
    CExtPaintManager base;
    EXPECT_FALSE(base.m_bPreferTahoma);
    EXPECT_FALSE(m_pm.m_bPreferTahoma);
}

TEST_F(FontsTest, MenuFontHeightsAreTextHeightsPlusTwo)
{
    AsWindows7();
    m_pm.InitFontsAndSysColors();
    // Measures on a screen DC. The old font is selected back before the DC is released, so the
    // manager's font does not stay selected in it.
    auto textHeight = [](CFont& font) {
        HDC hDC = ::GetDC(NULL);
        HGDIOBJ hOld = ::SelectObject(hDC, font.GetSafeHandle());
        TEXTMETRICW tm = {};
        ::GetTextMetricsW(hDC, &tm);
        ::SelectObject(hDC, hOld);
        ::ReleaseDC(NULL, hDC);
        return (int)tm.tmHeight;
    };
    const int normal = textHeight(m_pm.FontAt(fontNormal)) + 2;
    const int bold = textHeight(m_pm.FontAt(fontBold)) + 2;
    // The CSize serves as a pair of heights, not as a width and height. With true, cx holds the
    // bold height and cy the normal one; with false both hold the normal one. Text 16 pixels high,
    // for example, is reported as 18.
    EXPECT_EQ(m_pm.MeasureMenuFontHeights(true), CSize(bold, normal));
    EXPECT_EQ(m_pm.MeasureMenuFontHeights(false), CSize(normal, normal));
    // Unlike the pair above, this result is the normal height whichever flag is passed.
    EXPECT_EQ(m_pm.GetMenuFontHeight(true), normal);
    EXPECT_EQ(m_pm.GetMenuFontHeight(false), normal);
}

// Axis 0 scales by the horizontal DPI, axis 1 by the vertical and axis 2 by their mean, all
// relative to 96. Halves round up: 15 * 120 / 96 = 18.75 gives 19, and 15 * 144 / 96 = 22.5 gives
// 23. The display flags are not set here, so the holder must come with scaling on for all three
// axes.
TEST_F(FontsTest, ScaleDpiFollowsTheAxisDpi)
{
    struct Case {
        int dpiX, dpiY, axis, expected;
    };
    const Case cases[] = {
        {96, 96, 0, 15},    {96, 96, 1, 15},    {96, 96, 2, 15},    {120, 120, 0, 19},
        {120, 120, 1, 19},  {120, 120, 2, 19},  {144, 144, 0, 23},  {144, 144, 1, 23},
        {144, 144, 2, 23},  {120, 144, 0, 19},  {120, 144, 1, 23},
        // The mean of 120 and 144 is 132: 15 * 132 / 96 = 20.6, rounded.
        {120, 144, 2, 21},
        // No such axis: unchanged.
        {144, 144, 3, 15},  {144, 144, -1, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpiX << "x" << c.dpiY << " axis " << c.axis);
        g_PaintManagerHolder.SetDpi(c.dpiX, c.dpiY);
        EXPECT_EQ(m_pm.ScaleDpi(15, c.axis), c.expected);
    }
}

TEST_F(FontsTest, ScaleDpiLeavesTheValueWhenTheAxisBitIsOff)
{
    g_PaintManagerHolder.SetDpi(144, 144);
    // The order matters: the index into this array is the axis number passed to ScaleDpi.
    const BYTE bits[] = {Holder::displayScaleHorz, Holder::displayScaleVert, Holder::displayScaleMean};
    for (int axis = 0; axis < 3; ++axis) {
        SCOPED_TRACE(testing::Message() << "axis " << axis);
        // Starts from displayAll in each round, so exactly one axis is off at a time. The check of
        // the next axis wraps round, so with axis 2 off it is axis 0 that must still give 23.
        g_PaintManagerHolder.SetDisplayFlags(Holder::displayAll & ~bits[axis]);
        EXPECT_FALSE(m_pm.IsDpiScalingEnabled(axis));
        EXPECT_EQ(m_pm.ScaleDpi(15, axis), 15);
        // The other axes still scale.
        EXPECT_EQ(m_pm.ScaleDpi(15, (axis + 1) % 3), 23);
    }
    g_PaintManagerHolder.SetDisplayFlags(Holder::displayAll);
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_TRUE(m_pm.IsDpiScalingEnabled(axis));
    EXPECT_FALSE(m_pm.IsDpiScalingEnabled(3));
    EXPECT_FALSE(m_pm.IsDpiScalingEnabled(-1));
}

TEST_F(FontsTest, HighContrastFaceIsPureWhiteOrPureBlack)
{
    struct Case {
        COLORREF face;
        bool highContrast;
    };
    // The last two colours miss pure white and pure black by a single step in one channel, so the
    // match has to be exact, not a brightness threshold.
    const Case cases[] = {{RGB(255, 255, 255), true}, {RGB(0, 0, 0), true}, {RGB(192, 192, 192), false},
                          {RGB(255, 255, 254), false}, {RGB(1, 0, 0), false}};
    for (const Case& c : cases) {
        CExtSystemColors::SetTestColor(COLOR_BTNFACE, c.face);
        // A COLORREF keeps red in its lowest byte, so RGB(255, 255, 254) shows up in a failure
        // message as feffff.
        EXPECT_EQ(m_pm.IsHighContrastFace(), c.highContrast) << std::hex << c.face;
    }
}

TEST_F(FontsTest, VisualStyleKindPrefersTheThemeKind)
{
    painttest::ScopedBindings bindings(painttest::PresentBindings());
    AsWindows7();
    for (int kind : {Holder::themeLunaBlue, Holder::themeLunaOlive, Holder::themeLunaSilver, Holder::themeRoyale}) {
        // When a theme kind is set it is returned unchanged, even though the Windows 7 flags would
        // also allow the fallback tested below.
        g_PaintManagerHolder.m_nThemeKind = kind;
        EXPECT_EQ(m_pm.GetVisualStyleKind(), kind);
    }
    // The fixture does not restore the theme kind, so it is cleared here for the tests that
    // follow.
    g_PaintManagerHolder.m_nThemeKind = Holder::themeNone;
}

TEST_F(FontsTest, VisualStyleKindOfAThemedSystemWithoutComposition)
{
    painttest::ScopedBindings bindings(painttest::PresentBindings());
    AsWindows7();
    // With no theme kind set, the answer has to come from the version flags and the theme and
    // composition queries.
    g_PaintManagerHolder.m_nThemeKind = Holder::themeNone;
    // Wine's light theme is on, composition is off.
    ASSERT_TRUE(g_PaintManagerHolder.m_UxTheme.IsAppThemed());
    // These two ASSERTs check what the host reports. On a host with other settings the test stops
    // here, as the kind expected below holds only for a themed system without composition.
    ASSERT_FALSE(g_PaintManagerHolder.m_DWM.IsCompositionEnabled());
    EXPECT_EQ(m_pm.GetVisualStyleKind(), 5);
    EXPECT_TRUE(m_pm.IsVisualStyleActive());
    // The base manager sees the same holder state and still reports no active style; the answer
    // above belongs to the XP manager.
    CExtPaintManager base;
    EXPECT_FALSE(base.IsVisualStyleActive());

    // Before Vista only a theme kind counts.
    g_PaintManagerHolder.m_nVersionFlags &=
        (BYTE) ~(Holder::versionVistaOrLater | Holder::versionVista | Holder::versionWin7 | Holder::versionAboveVista);
    EXPECT_EQ(m_pm.GetVisualStyleKind(), 0);
    EXPECT_FALSE(m_pm.IsVisualStyleActive());
}

TEST_F(FontsTest, VisualStyleKindWithoutTheBindings)
{
    painttest::ScopedBindings bindings(painttest::AbsentBindings());
    AsWindows7();
    g_PaintManagerHolder.m_nThemeKind = Holder::themeNone;
    EXPECT_EQ(m_pm.GetVisualStyleKind(), 0);
    EXPECT_FALSE(m_pm.IsVisualStyleActive());
    // A theme kind alone does not make the style active without a theme.
    g_PaintManagerHolder.m_nThemeKind = Holder::themeLunaBlue;
    // The kind is read from the holder and needs no theme library, while the active state also
    // needs a theme to be present. Callers therefore cannot take a nonzero kind as proof of an
    // active style.
    EXPECT_EQ(m_pm.GetVisualStyleKind(), 1);
    EXPECT_FALSE(m_pm.IsVisualStyleActive());
    g_PaintManagerHolder.m_nThemeKind = Holder::themeNone;
}

// Records the order of the rebuild steps.
class RecordingManager : public CExtPaintManagerXP {
public:
    std::vector<std::string> calls;
    CObject* beforePaintHelper = nullptr;
    // Starts at -1 because the expected value is 0; a call that never came would otherwise look
    // right.
    LPARAM beforePaintLParam = -1;

    // Keeps the arguments for the test and does not call the base class, unlike the three
    // overrides below.
    void OnBeforePaint(CObject* pHelperSrc, LPARAM lParam) override
    {
        calls.push_back("OnBeforePaint");
        beforePaintHelper = pHelperSrc;
        beforePaintLParam = lParam;
    }
    // Records the name before calling the base class, so if a step calls another one the list
    // still shows the order in which they were entered. The base call keeps the rebuild real, so
    // later steps work on fonts and colours that exist.
    void InitFontsAndSysColors() override
    {
        calls.push_back("InitFontsAndSysColors");
        CExtPaintManagerXP::InitFontsAndSysColors();
    }
    void InitTranslatedColors() override
    {
        calls.push_back("InitTranslatedColors");
        CExtPaintManagerXP::InitTranslatedColors();
    }
    void InitBlendBrushes() override
    {
        calls.push_back("InitBlendBrushes");
        CExtPaintManagerXP::InitBlendBrushes();
    }
};

TEST_F(FontsTest, EverySystemChangeRebuildsInOrder)
{
    AsWindows7();
    const std::vector<std::string> expected = {"OnBeforePaint", "InitFontsAndSysColors", "InitTranslatedColors",
                                               "InitBlendBrushes"};
    struct Change {
        const char* name;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*send)(CExtPaintManager&);
    };
    const Change changes[] = {
        {"colours", [](CExtPaintManager& pm) { pm.OnSysColorChange(NULL); }},
        {"settings", [](CExtPaintManager& pm) { pm.OnSettingChange(NULL, SPI_SETNONCLIENTMETRICS, L"x"); }},
        {"display", [](CExtPaintManager& pm) { pm.OnDisplayChange(NULL, 8, CPoint(640, 480)); }},
        {"theme", [](CExtPaintManager& pm) { pm.OnThemeChanged(NULL, 1, 2); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // A new manager for each change gives an empty list to start with. Virtual calls made
        // while the base classes are constructed do not reach these overrides, so the list holds
        // only what the change caused.
        RecordingManager pm;
        change.send(pm);
        // Comparing whole vectors also catches a step that runs twice or an extra one, not just a
        // wrong order.
        EXPECT_EQ(pm.calls, expected);
        // The manager passes itself as the source of the notification.
        EXPECT_EQ(pm.beforePaintHelper, &pm);
        EXPECT_EQ(pm.beforePaintLParam, 0);
    }
}

TEST_F(FontsTest, ASettingChangeGivesNewFontsAndLeaksNone)
{
    AsWindows7();
    m_pm.InitFontsAndSysColors();
    m_pm.InitTranslatedColors();
    m_pm.InitBlendBrushes();
    // One round first: the first change may make objects of the system's.
    m_pm.OnSettingChange(NULL, 0, NULL);
    std::vector<HGDIOBJ> before;
    for (int k = 0; k < CExtPaintManager::kFontCount; ++k)
        before.push_back(m_pm.FontAt(k).GetSafeHandle());
    // Counted after the warm-up round, so objects made only once do not look like a leak.
    const int objects = qlmtest::CountGdiObjects();

    m_pm.OnSettingChange(NULL, 0, NULL);
    for (int k = 0; k < CExtPaintManager::kFontCount; ++k) {
        EXPECT_NE(m_pm.FontAt(k).GetSafeHandle(), nullptr) << "font " << k;
        // Both this check and the next need the old handle values to stay out of use: if GDI gave
        // one to a new object, its type would no longer be 0.
        EXPECT_NE(m_pm.FontAt(k).GetSafeHandle(), before[k]) << "font " << k;
        // The old handle is gone.
        EXPECT_EQ(::GetObjectType(before[k]), 0u) << "font " << k;
    }
    EXPECT_EQ(qlmtest::CountGdiObjects(), objects);
}

TEST_F(FontsTest, PositionsNameTheFontsInDeclarationOrder)
{
    // The addresses are compared, so this holds without building any font: FontAt must return a
    // reference to the member itself, not to a copy. Swapping two members of the same look would
    // pass the other tests but fail here.
    CFont* members[] = {&m_pm.m_FontAuxiliary0,
                        &m_pm.m_FontAuxiliary1,
                        &m_pm.m_FontAuxiliary2,
                        &m_pm.m_FontNormal,
                        &m_pm.m_FontNormalVert270,
                        &m_pm.m_FontNormalVert90,
                        &m_pm.m_FontBold,
                        &m_pm.m_FontBoldVert270,
                        &m_pm.m_FontBoldVert90,
                        &m_pm.m_FontCaption,
                        &m_pm.m_FontCaptionVert270,
                        &m_pm.m_FontCaptionVert90,
                        &m_pm.m_FontCaptionBold,
                        &m_pm.m_FontCaptionBoldVert270,
                        &m_pm.m_FontCaptionBoldVert90,
                        &m_pm.m_FontCaptionCopy,
                        &m_pm.m_FontCaptionVert270Copy,
                        &m_pm.m_FontCaptionVert90Copy,
                        &m_pm.m_FontCaptionBoldCopy,
                        &m_pm.m_FontCaptionBoldVert270Copy,
                        &m_pm.m_FontCaptionBoldVert90Copy,
                        &m_pm.m_FontMarlett};
    // A font added to or taken from the manager without updating this list stops the compile,
    // before the loop could run past the array.
    static_assert(sizeof(members) / sizeof(members[0]) == CExtPaintManager::kFontCount, "22 fonts");
    for (int k = 0; k < CExtPaintManager::kFontCount; ++k)
        EXPECT_EQ(&m_pm.FontAt(k), members[k]) << "font " << k;
}

// Looks at the manager the holder has installed, not the fixture's own, and builds nothing first,
// so its fonts must already exist. The ASSERT stops the test before a null manager is used.
TEST_F(FontsTest, TheInstalledSkinHasAllTwentyTwoFonts)
{
    CExtPaintManager* pm = g_PaintManagerHolder.GetPaintManager();
    ASSERT_NE(pm, nullptr);
    for (int k = 0; k < CExtPaintManager::kFontCount; ++k)
        EXPECT_NE(pm->FontAt(k).GetSafeHandle(), nullptr) << "font " << k;
}

}  // namespace
