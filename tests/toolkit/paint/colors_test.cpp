// The colour table, the translation of logical colour ids in the classic and
// the flat look, the blend brushes and the notebook-tab colours. System
// colours and the screen depth are set through CExtSystemColors, never on
// the test display.
#include <CanvasTestSupport.h>
#include <ExtColor.h>
#include <ExtPaintManager.h>
#include <ExtSystemColors.h>
#include <GdiObjectCount.h>

#include <map>
#include <set>

namespace {

// Exposes the tables to the tests.
template <class Manager>
class Inspected : public Manager {
public:
    using Manager::m_brushBlend;
    using Manager::m_colors;
    using Manager::m_mapColorTranslate;
    using Manager::m_nMenuTextFormat;

    // What an install does to the colours, without the fonts.
    void BuildColors()
    {
        // The order matters: the translated ids refer to entries of the system table, and the
        // brushes take some of their colours from the finished table. The calls need this->
        // because the base class depends on the template parameter; the members named in the using
        // declarations do not.
        this->InitSystemColorTables();
        this->InitTranslatedColors();
        this->InitBlendBrushes();
    }
    int TableSize() const { return (int)m_colors.GetSize(); }
    int IndexOf(int nId)
    {
        // An id without a mapping gives -1, which is never a valid table index.
        int nIndex = -1;
        return m_mapColorTranslate.Lookup(nId, nIndex) ? nIndex : -1;
    }
};
using BaseManager = Inspected<CExtPaintManager>;
using XPManager = Inspected<CExtPaintManagerXP>;

// Channels in one argument so that a failing expectation names them.
std::string Text(COLORREF c)
{
    char text[32];
    snprintf(text, sizeof(text), "(%d,%d,%d)", GetRValue(c), GetGValue(c), GetBValue(c));
    return text;
}

// Per channel (w*a + (N-w)*b + N/2) / N, N = 100 below 100, else 1000.
COLORREF Mix(COLORREF a, COLORREF b, int w)
{
    // A weight below 100 is a percentage, any other is per mille, and n / 2 rounds to nearest. Mix
    // of 49 and 250 at 30 is (1470 + 17500 + 50) / 100 = 190; of 201 and 250 at 143 it is (28743 +
    // 214250 + 500) / 1000 = 243.
    const int n = w < 100 ? 100 : 1000;
    auto c = [&](int x, int y) { return (w * x + (n - w) * y + n / 2) / n; };
    return RGB(c(GetRValue(a), GetRValue(b)), c(GetGValue(a), GetGValue(b)), c(GetBValue(a), GetBValue(b)));
}

// System colours chosen so that the mixes, halvings and roundings differ
// from their near misses.
struct SystemColors {
    // The eleven colours are all different, even the two text colours, so an id that reads the
    // wrong system colour gives a wrong value instead of passing by chance.
    COLORREF window = RGB(250, 247, 236), face = RGB(201, 100, 51), shadow = RGB(128, 121, 17),
             darkShadow = RGB(61, 33, 2), highlight = RGB(49, 106, 197), highlightText = RGB(255, 254, 3),
             btnText = RGB(7, 8, 9), btnHighlight = RGB(100, 255, 58), light = RGB(227, 223, 219),
             grayText = RGB(109, 109, 110), windowText = RGB(1, 2, 3);
    void Apply() const
    {
        // The substitutes are static and stay in force until ResetTestValues. Managers that are
        // already built have to build again before their tables show them.
        CExtSystemColors::SetTestColor(COLOR_WINDOW, window);
        CExtSystemColors::SetTestColor(COLOR_BTNFACE, face);
        CExtSystemColors::SetTestColor(COLOR_BTNSHADOW, shadow);
        CExtSystemColors::SetTestColor(COLOR_3DDKSHADOW, darkShadow);
        CExtSystemColors::SetTestColor(COLOR_HIGHLIGHT, highlight);
        CExtSystemColors::SetTestColor(COLOR_HIGHLIGHTTEXT, highlightText);
        CExtSystemColors::SetTestColor(COLOR_BTNTEXT, btnText);
        CExtSystemColors::SetTestColor(COLOR_BTNHIGHLIGHT, btnHighlight);
        CExtSystemColors::SetTestColor(COLOR_3DLIGHT, light);
        CExtSystemColors::SetTestColor(COLOR_GRAYTEXT, grayText);
        CExtSystemColors::SetTestColor(COLOR_WINDOWTEXT, windowText);
    }
};

// Resetting on both sides keeps substitutes from passing between tests in either direction.
// TearDown also runs after a fatal assertion, so the tests need no cleanup of their own for the
// substitutes.
class Colors : public ::testing::Test {
protected:
    void SetUp() override { CExtSystemColors::ResetTestValues(); }
    void TearDown() override { CExtSystemColors::ResetTestValues(); }
};

// Covers the ids 1000 to 1033 and 2000 to 2013. In the classic look each of them is a plain system
// colour, which is why that manager adds no entries of its own to the table.
std::map<int, COLORREF> ExpectedBase(const SystemColors& s)
{
    std::map<int, COLORREF> e;
    for (int id = 1000; id <= 1002; ++id)
        e[id] = s.face;
    for (int id = 1003; id <= 1005; ++id)
        e[id] = s.light;
    for (int id = 1006; id <= 1008; ++id)
        e[id] = s.btnHighlight;
    for (int id = 1009; id <= 1011; ++id)
        e[id] = s.shadow;
    for (int id = 1012; id <= 1014; ++id)
        e[id] = s.darkShadow;
    e[1015] = e[1016] = e[1018] = e[1023] = e[1024] = s.windowText;
    e[1017] = e[1020] = s.grayText;
    e[1019] = e[1025] = e[1026] = s.highlightText;
    e[1021] = e[1022] = e[1031] = s.window;
    e[1027] = e[1029] = s.face;
    e[1028] = e[1030] = s.highlight;
    e[1032] = e[1033] = s.shadow;
    // The classic look has none of the flat look's ids.
    for (int id = 2000; id <= 2013; ++id)
        e[id] = s.face;
    return e;
}

// bDeep stands for more than 8 bits per pixel. There the flat look mixes system colours; at 8 bits
// and below most of the mixes give way to a plain system colour.
std::map<int, COLORREF> ExpectedXP(const SystemColors& s, bool bDeep)
{
    auto pick = [&](COLORREF deep, COLORREF shallow) { return bDeep ? deep : shallow; };
    // 143 parts of face to 857 of window: the red channels 201 and 250 give 243.
    const COLORREF Wt = pick(Mix(s.face, s.window, 143), s.window);
    // 165 parts of window to 835 of face, rounded: red is (41250 + 167835 + 500) / 1000 = 209.
    const COLORREF Fc = pick(RGB((165 * GetRValue(s.window) + 835 * GetRValue(s.face) + 500) / 1000,
                                 (165 * GetGValue(s.window) + 835 * GetGValue(s.face) + 500) / 1000,
                                 (165 * GetBValue(s.window) + 835 * GetBValue(s.face) + 500) / 1000),
                             s.face);
    const COLORREF Hl = pick(Mix(s.highlight, s.window, 30), s.face);
    // Half highlight, half window: red is (2450 + 12500 + 50) / 100 = 150.
    const COLORREF Hm = pick(Mix(s.highlight, s.window, 50), s.shadow);
    const COLORREF Hi = pick(s.highlight, s.btnText);
    const COLORREF Sd = pick(Mix(s.shadow, s.window, 70), s.shadow);
    const COLORREF Sl = pick(Mix(s.shadow, s.window, 50), s.shadow);
    // Nine parts of face to one of shadow: red is (18090 + 1280 + 50) / 100 = 194.
    const COLORREF Fs = pick(Mix(s.face, s.shadow, 90), s.shadow);
    // Three parts of shadow to one of dark shadow, cut off instead of rounded: red is (3 * 128 +
    // 61) * 250 / 1000 = 111.
    auto bd = [](int sh, int dk) { return (3 * sh + dk) * 250 / 1000; };
    const COLORREF Bd = pick(RGB(bd(GetRValue(s.shadow), GetRValue(s.darkShadow)),
                                 bd(GetGValue(s.shadow), GetGValue(s.darkShadow)),
                                 bd(GetBValue(s.shadow), GetBValue(s.darkShadow))),
                             s.shadow);
    // Starts from the classic values and replaces what the flat look changes. The ids 1002, 1015,
    // 1017, 1018, 1020, 1023, 1024 and 1027 to 1033 keep their classic colour.
    std::map<int, COLORREF> e = ExpectedBase(s);
    e[1000] = Fc;
    e[1001] = Hl;
    for (int id = 1003; id <= 1014; ++id)
        e[id] = Bd;
    e[1016] = e[1019] = pick(RGB(0, 0, 0), s.btnHighlight);
    e[1021] = e[1022] = Wt;
    e[1025] = e[1026] = s.windowText;
    e[2000] = Fc;
    e[2001] = Wt;
    e[2002] = Sd;
    e[2003] = Hm;
    e[2004] = e[2005] = Hi;
    e[2006] = Fs;
    e[2007] = s.highlightText;
    // Mixed at every depth, unlike the other mixes: red is (140 + 10240 + 50) / 100 = 104.
    e[2008] = Mix(s.btnText, s.shadow, 20);
    e[2009] = Wt;
    e[2010] = Fc;
    // The unmixed face, whatever the depth.
    e[2011] = s.face;
    e[2012] = Sd;
    e[2013] = Sl;
    return e;
}

template <class Manager>
void ExpectColors(Manager& pm, const std::map<int, COLORREF>& expected, const char* what)
{
    // The checks are not fatal, so one run lists all the ids that differ.
    for (const auto& [id, color] : expected)
        EXPECT_EQ(Text(color), Text(pm.GetColor(id))) << what << ", id " << id;
}

// Depths 32, 24 and 16 take the mixed colours, 8 and 4 the plain ones. Each pass builds new
// managers, so the table sizes count a single build.
TEST_F(Colors, LogicalIdsInBothLooksAtEveryDepth)
{
    const SystemColors s;
    s.Apply();
    for (int nDepth : {32, 24, 16, 8, 4}) {
        SCOPED_TRACE(nDepth);
        CExtSystemColors::SetTestScreenColorDepth(nDepth);
        BaseManager base;
        base.BuildColors();
        ExpectColors(base, ExpectedBase(s), "classic");
        EXPECT_EQ(50, base.TableSize());
        XPManager xp;
        xp.BuildColors();
        ExpectColors(xp, ExpectedXP(s, nDepth > 8), "flat");
        // The flat look appends 18 entries of its own behind the 50 system ones, at shallow depths
        // too.
        EXPECT_EQ(50 + 18, xp.TableSize());
        // The mixes go into new entries, so asking for a system index still gives the unmixed
        // system colour.
        EXPECT_EQ(Text(s.face), Text(xp.GetColor(COLOR_BTNFACE)));
        EXPECT_EQ(Text(s.darkShadow), Text(xp.GetColor(COLOR_3DDKSHADOW)));
        // This colour has no substitute, so the table must hold the live system value.
        EXPECT_EQ(::GetSysColor(COLOR_INFOBK), xp.GetColor(COLOR_INFOBK));
    }
}

TEST_F(Colors, SubstitutedSystemValuesStayUntilReset)
{
    CExtSystemColors::SetTestColor(COLOR_BTNFACE, RGB(1, 2, 3));
    // -1 and 50 are the nearest values outside the valid indexes 0 to 49.
    CExtSystemColors::SetTestColor(-1, RGB(4, 5, 6));  // ignored
    CExtSystemColors::SetTestColor(50, RGB(4, 5, 6));  // ignored
    CExtSystemColors::SetTestScreenColorDepth(8);
    EXPECT_EQ(RGB(1, 2, 3), CExtSystemColors::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), CExtSystemColors::GetSysColor(COLOR_WINDOW));
    // The manager's depth follows the substitute, not the display.
    EXPECT_EQ(8, CExtPaintManager::GetScreenColorDepth());
    CExtSystemColors::ResetTestValues();
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), CExtSystemColors::GetSysColor(COLOR_BTNFACE));
    // Needs a display with more than 8 bits per pixel.
    EXPECT_LT(8, CExtPaintManager::GetScreenColorDepth());
}

TEST_F(Colors, SystemEntriesAndTheLiveDisplay)
{
    // Nothing substituted: the table's first 50 entries are the system's, and
    // the flat face follows the display's depth.
    XPManager xp;
    xp.BuildColors();
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(::GetSysColor(i), xp.GetColor(i)) << "entry " << i;
    HWND hDesktop = ::GetDesktopWindow();
    // The expected depth is taken from the desktop's window DC, independently of the function
    // under test.
    HDC hDC = ::GetWindowDC(hDesktop);
    const int nDepth = ::GetDeviceCaps(hDC, BITSPIXEL);
    ::ReleaseDC(hDesktop, hDC);
    EXPECT_EQ(nDepth, CExtPaintManager::GetScreenColorDepth());
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE), window = ::GetSysColor(COLOR_WINDOW);
    // The same 165 to 835 mix of window and face that ExpectedXP spells out channel by channel.
    EXPECT_EQ(Text(nDepth > 8 ? Mix(window, face, 165) : face), Text(xp.GetColor(1000)));
    EXPECT_EQ(Text(nDepth > 8 ? ::GetSysColor(COLOR_HIGHLIGHT) : ::GetSysColor(COLOR_BTNTEXT)),
              Text(xp.GetColor(2004)));
    // The control background is id 2001 in the flat look and the plain face in the classic one,
    // checked at the end.
    EXPECT_EQ(xp.GetColor(2001), xp.GetControlBackgroundColor(NULL, 0));
    BaseManager base;
    base.BuildColors();
    EXPECT_EQ(face, base.GetColor(1000));
    EXPECT_EQ(face, base.GetColor(2004));
    EXPECT_EQ(face, base.GetControlBackgroundColor(NULL, 0));
}

// A pure white or pure black face switches the flat look to plain system colours, with white and
// black for three ids. The depth is left alone, so the live display decides it.
TEST_F(Colors, WhiteOrBlackFaceGivesPlainColours)
{
    for (COLORREF face : {RGB(255, 255, 255), RGB(0, 0, 0)}) {
        SCOPED_TRACE(Text(face));
        SystemColors s;
        s.face = face;
        s.Apply();
        XPManager xp;
        xp.BuildColors();
        ASSERT_TRUE(xp.IsHighContrastFace());
        // The ids 1000 to 1033 keep their classic colours except 1001; the 2000 range is set anew
        // below.
        std::map<int, COLORREF> e = ExpectedBase(s);
        e[1001] = e[2003] = s.highlight;
        for (int id : {2000, 2001, 2006, 2009, 2010, 2011})
            e[id] = s.face;
        for (int id : {2002, 2012, 2013})
            e[id] = s.shadow;
        e[2007] = s.highlightText;
        e[2004] = e[2008] = RGB(255, 255, 255);
        e[2005] = RGB(0, 0, 0);
        ExpectColors(xp, e, "high contrast");
        // Only the entries for 2004, 2005 and 2008 are appended, instead of the usual 18.
        EXPECT_EQ(50 + 3, xp.TableSize());
        // Both are white, yet each has an entry of its own: equal colours are not shared.
        EXPECT_NE(xp.IndexOf(2004), xp.IndexOf(2008));
    }
}

TEST_F(Colors, IndexesOutsideTheTableGiveTheFace)
{
    const SystemColors s;
    s.Apply();
    for (bool bXP : {false, true}) {
        SCOPED_TRACE(bXP);
        BaseManager base;
        XPManager xp;
        // The casts give both branches of the conditional one type, so it yields a reference to
        // the existing manager.
        CExtPaintManager& pm = bXP ? (CExtPaintManager&)xp : (CExtPaintManager&)base;
        // Never installed: no table yet, still the face and its brush.
        EXPECT_EQ(Text(s.face), Text(pm.GetColor(3)));
        EXPECT_EQ(Text(s.face), Text(pm.GetColor(1000)));
        // GetSysColorBrush returns handles that the system owns, so comparing handles is enough
        // and nobody deletes them.
        EXPECT_EQ(::GetSysColorBrush(COLOR_BTNFACE), pm.GetBrush(5));
        if (bXP)
            xp.BuildColors();
        else
            base.BuildColors();
        const int nSize = bXP ? xp.TableSize() : base.TableSize();
        // The list sits on the edges: nSize is one past the last entry, 50 or 68, while 1034, 1999
        // and 2014 border the two id ranges. The extreme integers must not upset the range test.
        for (int index : {-5, -1, nSize, 999, 1034, 1999, 2014, 9999, INT_MAX, INT_MIN})
            EXPECT_EQ(Text(s.face), Text(pm.GetColor(index))) << "index " << index;
        EXPECT_EQ(Text(s.window), Text(pm.GetColor(COLOR_WINDOW)));
        // Unlike GetColor, GetBrush does not translate logical ids: 1000 and 2004 fall outside the
        // 50 system indexes and get the face brush.
        for (int index : {1000, 2004, -1, 50, 9999})
            EXPECT_EQ(::GetSysColorBrush(COLOR_BTNFACE), pm.GetBrush(index)) << "brush " << index;
        // 0 and 49 are the two ends of the system range.
        for (int index : {0, 5, 16, 49})
            EXPECT_EQ(::GetSysColorBrush(index), pm.GetBrush(index)) << "brush " << index;
    }
}

// The return value is the index really used. 7 lies inside the table and is overwritten, while -1
// and 400 lie outside and are appended as 50 and 51, so a caller must use the returned index and
// not the one it asked for.
TEST_F(Colors, AddOrSetColorSetsInsideAndAppendsOutside)
{
    BaseManager pm;
    pm.BuildColors();
    EXPECT_EQ(7, pm.AddOrSetColor(RGB(1, 2, 3), 7));
    EXPECT_EQ(RGB(1, 2, 3), pm.GetColor(7));
    EXPECT_EQ(50, pm.AddOrSetColor(RGB(4, 5, 6), -1));
    EXPECT_EQ(51, pm.AddOrSetColor(RGB(7, 8, 9), 400));
    EXPECT_EQ(52, pm.TableSize());
    EXPECT_EQ(RGB(7, 8, 9), pm.GetColor(51));
    // Rebuilding the system part keeps the appended entries.
    pm.InitSystemColorTables();
    // The rebuild writes the live system colour over the earlier change in entry 7, but leaves
    // entry 50 alone.
    EXPECT_EQ(::GetSysColor(7), pm.GetColor(7));
    EXPECT_EQ(RGB(4, 5, 6), pm.GetColor(50));
}

// The table grows by 18 with each build, from 68 to 86 to 104 entries, and old entries are not
// reused. An index obtained before a rebuild therefore still holds the old colour, while a lookup
// by id gives the new one.
TEST_F(Colors, EveryRunAppendsAndTheIdsMoveToTheNewestEntries)
{
    SystemColors s;
    s.Apply();
    XPManager xp;
    xp.BuildColors();
    for (int run = 2; run <= 3; ++run) {
        // A changed system colour reaches the new entries only.
        s.face = RGB(190 + run, 80, 40);
        s.Apply();
        xp.BuildColors();
        EXPECT_EQ(50 + run * 18, xp.TableSize());
        ExpectColors(xp, ExpectedXP(s, true), "after a change");
    }
    // Two earlier builds lie before the newest entries, which therefore run from 86 to 103.
    const int nNewest = 50 + 2 * 18;
    std::set<int> used;
    for (int id = 1000; id <= 2013; ++id) {
        // No logical ids exist between the two ranges.
        if (id > 1033 && id < 2000)
            continue;
        const int index = xp.IndexOf(id);
        // An id must lead either to a system entry, which is rewritten in place, or to the last
        // build, not to entries 50 to 85.
        EXPECT_TRUE(index >= 0 && (index < 50 || index >= nNewest)) << "id " << id << " -> " << index;
        if (index >= nNewest)
            used.insert(index);
    }
    // Every one of the newest 18 belongs to some id.
    EXPECT_EQ(18u, used.size());
}

TEST_F(Colors, InstallAndTwoSystemChanges)
{
    auto* pm = new XPManager;
    ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(pm));
    ASSERT_EQ(pm, g_PaintManagerHolder.GetPaintManager());
    // Installing builds the colours once. No colours are substituted here, so this needs a system
    // face other than pure white or black, which would append 3 entries instead of 18.
    EXPECT_EQ(50 + 18, pm->TableSize());
    pm->OnSysColorChange(NULL);
    pm->OnSettingChange(NULL, 0, NULL);
    // Each of the two notifications rebuilds once: 50 + 3 * 18 = 104.
    EXPECT_EQ(50 + 3 * 18, pm->TableSize());
    // These ids have appended colours in the flat look, so after three builds they must point into
    // 86 to 103. Id 1015, checked below, stays on a system entry.
    for (int id : {1000, 1001, 1003, 1016, 1021, 2000, 2004, 2013}) {
        EXPECT_GE(pm->IndexOf(id), 50 + 2 * 18) << "id " << id;
        EXPECT_LT(pm->IndexOf(id), 50 + 3 * 18) << "id " << id;
    }
    EXPECT_EQ(::GetSysColor(COLOR_WINDOWTEXT), pm->GetColor(1015));
    // Takes the test's manager out of the global holder for the tests that follow. The test does
    // not delete pm itself and must not use it after this call.
    EXPECT_TRUE(g_PaintManagerHolder.InstallPaintManager(NULL));
}

TEST_F(Colors, MenuTextFormatAndControlColours)
{
    const SystemColors s;
    s.Apply();
    BaseManager base;
    base.BuildColors();
    EXPECT_EQ(32u, (UINT)base.m_nMenuTextFormat);
    XPManager xp;
    xp.BuildColors();
    EXPECT_EQ(128u, (UINT)xp.m_nMenuTextFormat);

    for (bool bXP : {false, true}) {
        CExtPaintManager& pm = bXP ? (CExtPaintManager&)xp : (CExtPaintManager&)base;
        // The start value 1 matches none of the expected colours, so an output that is not written
        // shows up.
        COLORREF text = 1, back = 1, light = 1, dark = 1;
        pm.GetControlColors(&text, &back, &light, &dark, NULL, 0);
        EXPECT_EQ(Text(s.btnText), Text(text));
        EXPECT_EQ(Text(pm.GetColor(1000)), Text(back));
        EXPECT_EQ(Text(s.btnHighlight), Text(light));
        EXPECT_EQ(Text(s.darkShadow), Text(dark));
        pm.GetControlColors(NULL, &back, NULL, NULL, NULL, 0);  // null outputs are skipped
        // -1 means that the manager names no text colour of its own for the control.
        EXPECT_EQ(COLORREF(-1), pm.GetControlTextColor(NULL, 0));
        // The flat look gives two different backgrounds: GetControlColors reports id 1000,
        // GetControlBackgroundColor id 2001. In the classic look both are the face.
        EXPECT_EQ(Text(pm.GetColor(bXP ? 2001 : 1000)), Text(pm.GetControlBackgroundColor(NULL, 0)));
    }
    const COLORREF c = RGB(40, 120, 200);
    EXPECT_EQ(ColorAdjustHLS(c, 0, 0, 0), CExtPaintManager::AdjustColorHLS(c, 0, 0, 0));
    // Adjustments of both signs, after the case above that changes nothing.
    EXPECT_EQ(ColorAdjustHLS(c, 0.1, -0.3, 0.5), CExtPaintManager::AdjustColorHLS(c, 0.1, -0.3, 0.5));
}

// The pixel a brush paints at (x, y) of a canvas.
COLORREF BrushPixel(HBRUSH hBrush, int x, int y)
{
    mfctest::Canvas canvas(32, 32, RGB(1, 1, 1));
    RECT all = {0, 0, 32, 32};
    ::FillRect(canvas.Handle(), &all, hBrush);
    // The canvas is 32 pixels wide and high, so a point such as (20, 30) lies beyond the first 16
    // x 16 tile of a pattern.
    return canvas.Pixel(x, y);
}

TEST_F(Colors, BlendBrushesOnDeepScreens)
{
    SystemColors s;
    s.Apply();
    XPManager pm;
    pm.BuildColors();
    // The manager's own face, shadow and highlight come from its table; the
    // odd brushes read the system's colours when the brushes are made.
    SystemColors later = s;
    // From here the table still holds the colours of s while the system reports those of later.
    // Only the brushes are made again, so each brush shows which of the two sources it reads.
    later.face = RGB(31, 62, 93);
    later.btnHighlight = RGB(250, 5, 128);
    later.shadow = RGB(70, 190, 11);
    later.darkShadow = RGB(3, 4, 250);
    later.Apply();
    pm.InitBlendBrushes();

    auto halve = [](COLORREF a, COLORREF b) {
        // Red from 201 to 100 is 201 + (-101) / 2 = 201 - 50 = 151; rounding down would give 150.
        auto c = [](int x, int y) { return x + (y - x) / 2; };  // truncates towards zero
        return RGB(c(GetRValue(a), GetRValue(b)), c(GetGValue(a), GetGValue(b)), c(GetBValue(a), GetBValue(b)));
    };
    auto part = [](COLORREF a, COLORREF b, int n) {
        // Goes n fifths of the way from x to y, with MulDiv rounding to nearest. Blue from 17 to
        // 51 with n = 2 is 17 + 13.6, so 31, where truncating would give 30.
        auto c = [n](int x, int y) { return x + ::MulDiv(y - x, n, 5); };
        return RGB(c(GetRValue(a), GetRValue(b)), c(GetGValue(a), GetGValue(b)), c(GetBValue(a), GetBValue(b)));
    };
    // The position is the brush number. Even brushes use the table's colours, odd ones the same
    // formula on the system's current colours.
    const COLORREF expected[12] = {
        halve(s.face, s.btnHighlight),        halve(later.face, later.btnHighlight),
        halve(s.shadow, s.face),              halve(later.shadow, later.face),
        part(s.face, s.btnHighlight, 3),      part(later.face, later.btnHighlight, 3),
        part(s.shadow, s.face, 2),            part(later.shadow, later.face, 2),
        part(s.face, s.btnHighlight, 4),      part(later.face, later.btnHighlight, 4),
        part(s.shadow, s.face, 1),            part(later.shadow, later.face, 1),
    };
    // Brush 0: face (201,100,51) to highlight (100,255,58) is (151,177,54),
    // halves truncated towards zero.
    EXPECT_EQ(Text(RGB(151, 177, 54)), Text(expected[0]));
    // Brush 6: shadow (128,121,17) + MulDiv(face - shadow, 2, 5), rounded.
    EXPECT_EQ(Text(RGB(157, 113, 31)), Text(expected[6]));
    for (int k = 0; k < 12; ++k) {
        ASSERT_NE((HGDIOBJ)NULL, pm.m_brushBlend[k].GetSafeHandle()) << "brush " << k;
        // Two distant pixels are read because on deep screens the brush is one solid mixed colour.
        // A pattern of the two source colours would not give that mix at either point.
        EXPECT_EQ(Text(expected[k]), Text(BrushPixel((HBRUSH)pm.m_brushBlend[k].GetSafeHandle(), 3, 5)))
            << "brush " << k;
        EXPECT_EQ(Text(expected[k]), Text(BrushPixel((HBRUSH)pm.m_brushBlend[k].GetSafeHandle(), 20, 30)))
            << "brush " << k;
    }
}

// One character per pixel of the first 16 x 16 pixels a brush paints: 'a' or
// 'b' for the two colours, '?' for anything else.
std::vector<std::string> BrushPattern(HBRUSH hBrush, COLORREF a, COLORREF b)
{
    mfctest::Canvas canvas(16, 16, RGB(1, 1, 1));
    RECT all = {0, 0, 16, 16};
    ::FillRect(canvas.Handle(), &all, hBrush);
    std::vector<std::string> rows;
    for (int y = 0; y < 16; ++y) {
        std::string row;
        for (int x = 0; x < 16; ++x) {
            COLORREF p = canvas.Pixel(x, y);
            // A question mark never occurs in the expected rows, so a stray colour makes the row
            // comparison fail.
            row += p == a ? 'a' : (p == b ? 'b' : '?');
        }
        rows.push_back(row);
    }
    return rows;
}

TEST_F(Colors, BlendBrushesArePatternsUpTo256Colours)
{
    const SystemColors s;
    s.Apply();
    // Set before BuildColors, since the depth decides whether the brushes become patterns or solid
    // colours.
    CExtSystemColors::SetTestScreenColorDepth(8);
    XPManager pm;
    pm.BuildColors();
    auto brush = [&](int k) { return (HBRUSH)pm.m_brushBlend[k].GetSafeHandle(); };
    // rule(x, y) tells where the first colour belongs. Comparing whole rows as text shows the
    // wrong pattern in the failure message.
    auto expect = [&](int k, COLORREF a, COLORREF b, auto rule) {
        std::vector<std::string> rows = BrushPattern(brush(k), a, b);
        for (int y = 0; y < 16; ++y) {
            std::string want;
            for (int x = 0; x < 16; ++x)
                want += rule(x, y) ? 'a' : 'b';
            EXPECT_EQ(want, rows[y]) << "brush " << k << ", row " << y;
        }
    };
    // Half of the pixels: (0, 0) and (1, 1) take the first colour, (1, 0) and (0, 1) the second.
    auto checker = [](int x, int y) { return (x & 1) == (y & 1); };
    // One pixel in four takes the first colour.
    auto bothEven = [](int x, int y) { return (x & 1) == 0 && (y & 1) == 0; };
    // a on the checker only where x and y are both in the lower half of
    // every 4-pixel step; b elsewhere.
    auto sparse = [](int x, int y) { return (x & 2) == 0 && (y & 2) == 0 && (x & 1) == (y & 1); };
    for (int k : {0, 1})
        expect(k, s.face, s.btnHighlight, checker);
    for (int k : {2, 3})
        expect(k, s.shadow, s.face, checker);
    for (int k : {4, 5})
        expect(k, s.face, s.btnHighlight, bothEven);
    // sparse leaves the face only at (0, 0) and (1, 1) of each 4 x 4 step, so 2 pixels of 16.
    for (int k : {8, 9})
        expect(k, s.face, s.btnHighlight, sparse);
    // These two use dark shadow and shadow here, whereas on deep screens they are mixed from
    // shadow and face.
    for (int k : {10, 11})
        expect(k, s.darkShadow, s.shadow, checker);
    // Brushes 6 and 7 are plain shadow.
    for (int k : {6, 7})
        expect(k, s.shadow, s.face, [](int, int) { return true; });
    // On a checker (9, 4) would be a pixel of the second colour, so this point tells a plain brush
    // from a pattern.
    EXPECT_EQ(pm.GetColor(COLOR_BTNSHADOW), BrushPixel(brush(6), 9, 4));
}

TEST_F(Colors, RebuildingTheBrushesFreesTheOldOnes)
{
    XPManager pm;
    pm.BuildColors();
    // 32 bits covers the solid brushes, 8 bits the pattern ones.
    for (int nDepth : {32, 8}) {
        SCOPED_TRACE(nDepth);
        CExtSystemColors::SetTestScreenColorDepth(nDepth);
        // The count is taken only after the brushes of this depth have replaced those of the
        // previous one, so the change of kind is not mistaken for a leak.
        pm.InitBlendBrushes();  // warm-up
        const int nBefore = qlmtest::CountGdiObjects();
        // A count of zero would mean the counter does not work, and the comparison below would
        // prove nothing.
        ASSERT_GT(nBefore, 0);
        // A rebuild that kept its old brushes would add 12 objects each time, 2400 in all. The
        // colour table does grow in this loop, but its entries are not GDI objects.
        for (int i = 0; i < 200; ++i) {
            pm.InitSystemColorTables();
            pm.InitTranslatedColors();
            pm.InitBlendBrushes();
        }
        EXPECT_EQ(nBefore, qlmtest::CountGdiObjects());
    }
}

TEST_F(Colors, HalftoneBitmapPixels)
{
    const SystemColors s;
    s.Apply();
    // Returns the 256 pixels row by row, so (x, y) is at y * 16 + x. It also deletes the bitmap,
    // so the handle must not be used after the call.
    auto pixels = [](HBITMAP hBitmap) {
        std::vector<COLORREF> out;
        HDC hDC = ::CreateCompatibleDC(NULL);
        HGDIOBJ old = ::SelectObject(hDC, hBitmap);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                out.push_back(::GetPixel(hDC, x, y));
        ::SelectObject(hDC, old);
        ::DeleteDC(hDC);
        ::DeleteObject(hBitmap);
        return out;
    };
    BITMAP info = {};
    HBITMAP hBitmap = CExtPaintManager::CreateHalftoneBitmap(RGB(10, 20, 30), RGB(40, 50, 60), 1, 1, 0, 0, -1);
    ASSERT_NE((HBITMAP)NULL, hBitmap);
    // The size has to be read before pixels() deletes the bitmap.
    ASSERT_TRUE(::GetObjectW(hBitmap, sizeof(info), &info));
    EXPECT_EQ(16, info.bmWidth);
    EXPECT_EQ(16, info.bmHeight);
    std::vector<COLORREF> p = pixels(hBitmap);
    // With both masks 1 the result is a checker: (0, 0) and (1, 1) take the first colour, (1, 0)
    // and (0, 1) the second.
    EXPECT_EQ(RGB(10, 20, 30), p[0]);
    EXPECT_EQ(RGB(40, 50, 60), p[1]);
    EXPECT_EQ(RGB(40, 50, 60), p[16]);
    EXPECT_EQ(RGB(10, 20, 30), p[17]);
    // -1 stands for the system's face and highlight.
    p = pixels(CExtPaintManager::CreateHalftoneBitmap(-1, -1, 1, 1, 0, 0, -1));
    EXPECT_EQ(Text(s.face), Text(p[0]));
    EXPECT_EQ(Text(s.btnHighlight), Text(p[1]));
    // The plain colour where the plain masks hit; a itself when it is -1.
    p = pixels(CExtPaintManager::CreateHalftoneBitmap(RGB(10, 20, 30), RGB(40, 50, 60), 1, 1, 1, 1, RGB(7, 7, 7)));
    // With plain masks of 1 the plain colour covers the odd columns and rows. (4, 2) is even both
    // ways and keeps the first colour; (5, 2) and (4, 3) do not.
    EXPECT_EQ(RGB(10, 20, 30), p[2 * 16 + 4]);
    EXPECT_EQ(RGB(7, 7, 7), p[2 * 16 + 5]);
    EXPECT_EQ(RGB(7, 7, 7), p[3 * 16 + 4]);
    // The same masks without a plain colour: its pixels take the first colour as well, and the
    // whole bitmap becomes uniform.
    p = pixels(CExtPaintManager::CreateHalftoneBitmap(RGB(10, 20, 30), RGB(40, 50, 60), 1, 1, 1, 1, -1));
    for (COLORREF c : p)
        ASSERT_EQ(RGB(10, 20, 30), c);
}

TEST_F(Colors, NotebookTabColours)
{
    const SystemColors s;
    s.Apply();
    for (bool bXP : {false, true}) {
        SCOPED_TRACE(bXP);
        BaseManager base;
        XPManager xp;
        CExtPaintManager& pm = bXP ? (CExtPaintManager&)xp : (CExtPaintManager&)base;
        if (bXP)
            xp.BuildColors();
        else
            base.BuildColors();
        // Both looks must give the same colours. Hover counts only for an enabled item and then
        // overrides the selection; a disabled item keeps its normal colours and changes just the
        // text to gray.
        struct ItemCase {
            bool bSelected, bHover, bEnabled;
            COLORREF c1, c2, c3, c4, text;
        };
        // Fixed colours of the hover state, not derived from the system colours.
        const COLORREF navy = RGB(0, 0, 128), pale = RGB(0xE9, 0xE9, 0xF4), mid = RGB(0xB3, 0xB3, 0xD9);
        const ItemCase items[] = {
            {false, true, true, navy, navy, pale, mid, navy},
            {true, true, true, navy, navy, pale, mid, navy},
            {true, false, true, s.window, s.shadow, s.face, s.face, s.btnText},
            {false, false, true, s.face, s.shadow, s.face, s.face, s.btnText},
            {true, true, false, s.window, s.shadow, s.face, s.face, s.grayText},
            {false, true, false, s.face, s.shadow, s.face, s.face, s.grayText},
        };
        for (const ItemCase& c : items) {
            COLORREF c1 = 1, c2 = 1, c3 = 1, c4 = 1, text = 1;
            pm.GetOneNoteTabItemColors(c.bSelected, c.bHover, c.bEnabled, c1, c2, c3, c4, text);
            // The five colours are joined into one text, so a failure shows them together.
            EXPECT_EQ(Text(c.c1) + Text(c.c2) + Text(c.c3) + Text(c.c4) + Text(c.text),
                      Text(c1) + Text(c2) + Text(c3) + Text(c4) + Text(text))
                << c.bSelected << c.bHover << c.bEnabled;
        }
        // The first colour is the shadow throughout. The middle two follow the selection, window
        // or light, and the last is a text colour that turns gray when the item is disabled.
        struct BorderCase {
            bool bSelected, bEnabled;
            COLORREF c1, c2, c3, c4;
        };
        const BorderCase borders[] = {
            {true, true, s.shadow, s.window, s.window, s.windowText},
            {false, true, s.shadow, s.light, s.light, s.btnText},
            {true, false, s.shadow, s.window, s.window, s.grayText},
            {false, false, s.shadow, s.light, s.light, s.grayText},
        };
        for (const BorderCase& c : borders) {
            // The second argument must not change the result, so each row is tried with both
            // values.
            for (bool bIgnored : {false, true}) {
                COLORREF c1 = 1, c2 = 1, c3 = 1, c4 = 1;
                pm.GetOneNoteTabBorderColors(c.bSelected, bIgnored, c.bEnabled, c1, c2, c3, c4);
                EXPECT_EQ(Text(c.c1) + Text(c.c2) + Text(c.c3) + Text(c.c4),
                          Text(c1) + Text(c2) + Text(c3) + Text(c4))
                    << c.bSelected << bIgnored << c.bEnabled;
            }
        }

        // The area behind the items: the face, and nothing outside the clip.
        mfctest::Canvas canvas(40, 20, RGB(1, 1, 1));
        RECT area = {5, 4, 30, 16};
        pm.PaintOneNoteTabAreaBackground(canvas.DC(), area, NULL, 0);
        // The plain face in the flat look too, not the mixed colour of id 1000.
        EXPECT_EQ(Text(s.face), Text(canvas.Pixel(5, 4)));
        // Right and bottom are exclusive: (29, 15) is the last pixel inside the area and (30, 15)
        // the first one beyond it.
        EXPECT_EQ(Text(s.face), Text(canvas.Pixel(29, 15)));
        EXPECT_EQ(RGB(1, 1, 1), canvas.Pixel(30, 15));
        EXPECT_EQ(RGB(1, 1, 1), canvas.Pixel(4, 4));
        mfctest::Canvas clipped(40, 20, RGB(1, 1, 1));
        // The clip starts at x = 32 and the area ends at 30, so they do not overlap and all 800
        // pixels must stay untouched. SelectClipRgn works on a copy, so the region can be deleted
        // right after it.
        HRGN hClip = ::CreateRectRgn(32, 0, 40, 20);
        ::SelectClipRgn(clipped.Handle(), hClip);
        ::DeleteObject(hClip);
        pm.PaintOneNoteTabAreaBackground(clipped.DC(), area, NULL, 0);
        EXPECT_EQ(40 * 20, clipped.Count(RGB(1, 1, 1)));
    }
}

}  // namespace
