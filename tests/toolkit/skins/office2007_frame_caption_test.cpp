// The caption band of a frame a ribbon integrates into, under the Office
// 2007 and 2010 skins: the left and right caption pieces around the quick
// access toolbar (active, inactive and composed pieces, where each edition
// places them), the title on a composed caption drawn by the visual style
// (glowing, or white on Vista's maximised glass, cut to fit), what the ribbon
// bar's own state hands the painter (also through the caption's short form
// in any look), the frame's icon on glass (first release
// and Office 2010, with Office 2010's separator), and ribbon tabs on a
// composed caption.
#include <gtest/gtest.h>

#include "ExtBarButton.h"
#include "ExtNcFrameImpl.h"
#include "ExtRibbonBar.h"
#include "ExtTextMeasure.h"
#include "GdiObjectCount.h"
#include "NativeThemeRecorder.h"
#include "Office2007PaintTest.h"

#include <string>
#include <vector>

using skintest::ScopedComposition;

namespace {

using mfctest::Canvas;
using Holder = CExtPaintManager::CExtPaintManagerAutoPtr;

class Office2007FrameCaption : public skintest::Office2007PaintTest {};

// ---- a recording visual style for theme texts ----

struct ThemeText {
    // A copy of the text, since the painter's buffer need not outlive the call.
    std::wstring strText;
    DWORD dwFormat;
    DWORD dwOptions;
    // COLORREF(-1) when the call came without options, a value that no RGB colour has.
    COLORREF clrText;
    // -1 when the call came without options, which keeps that case apart from a glow of 0, the
    // size expected on Vista's maximised glass.
    int nGlow;
    CRect rc;
};
// Global because the fakes are plain functions without an object to record into. RecordingTexts
// empties it when it starts, and a test that paints twice under one recorder clears it in between.
std::vector<ThemeText> g_captionTexts;
// Pixels per character the fake style measures.
const int kCharWidth = 8;

// Records the call and draws nothing. The pixels under a title are thus the ground that the skin
// laid down, which the tests can check without knowing the shape of a letter.
HRESULT WINAPI FakeDrawThemeTextEx(HTHEME, HDC, int, int, LPCWSTR pszText, int nLength, DWORD dwFormat, LPRECT prc,
                                   const DTTOPTS* pOptions)
{
    // A negative length means that the text runs to its terminating null; otherwise exactly
    // nLength characters count, and the text need not end there.
    const std::wstring str = nLength < 0 ? std::wstring(pszText) : std::wstring(pszText, nLength);
    g_captionTexts.push_back({str, dwFormat, pOptions != NULL ? pOptions->dwFlags : 0,
                       pOptions != NULL ? pOptions->crText : COLORREF(-1), pOptions != NULL ? pOptions->iGlowSize : -1,
                       CRect(*prc)});
    return S_OK;
}
// Makes text widths predictable: 8 pixels for each character and a height of 16, whatever the
// font. An 18-character title measures 144, which is what the cutting cases are worked out from.
HRESULT WINAPI FakeGetThemeTextExtent(HTHEME, HDC, int, int, LPCWSTR pszText, int nLength, DWORD, LPCRECT,
                                      LPRECT pExtent)
{
    const int n = nLength < 0 ? lstrlenW(pszText) : nLength;
    ::SetRect(pExtent, 0, 0, n * kCharWidth, 16);
    return S_OK;
}
// Passes the call on to the recorder's other open function and drops the flags, so theme handles
// are logged in the same place whichever way the skin opens them.
HTHEME WINAPI FakeOpenThemeDataEx(HWND hWnd, LPCWSTR pszClass, DWORD)
{
    return nativetest::FakeOpenThemeData(hWnd, pszClass);
}

// Puts the text functions of this file on top of nativetest's recording theme for the length of a
// scope. m_theme is a member and is therefore constructed before the constructor's body runs, so
// the three pointers set there are the ones that remain.
class RecordingTexts {
public:
    RecordingTexts()
    {
        // Texts of an earlier row or test must not count in this scope.
        g_captionTexts.clear();
        CExtUxTheme& theme = g_PaintManagerHolder.m_UxTheme;
        theme.m_pfnDrawThemeTextEx = &FakeDrawThemeTextEx;
        theme.m_pfnGetThemeTextExtent = &FakeGetThemeTextExtent;
        theme.m_pfnOpenThemeDataEx = &FakeOpenThemeDataEx;
    }

private:
    nativetest::RecordingTheme m_theme;
};

// ---- the system the painters see ----

// The holder's version flags for the test's length.
class ScopedVersion {
public:
    // The old flags are read in the initialiser list, before the body overwrites them.
    explicit ScopedVersion(BYTE nFlags) : m_nOld(g_PaintManagerHolder.m_nVersionFlags)
    {
        g_PaintManagerHolder.m_nVersionFlags = nFlags;
    }
    // Runs on each way out of the scope, also when a failed ASSERT leaves the test early, so later
    // tests find the real flags.
    ~ScopedVersion() { g_PaintManagerHolder.m_nVersionFlags = m_nOld; }

private:
    BYTE m_nOld;
};
// Has versionVista next to versionVistaOrLater. The Windows 7 set below has the second flag
// without the first, which is how a painter can tell Vista itself from what came after it.
const BYTE kVista = Holder::version2000OrLater | Holder::versionXPOrLater | Holder::versionVista |
                    Holder::versionVistaOrLater;
const BYTE kWindows7 = Holder::version2000OrLater | Holder::versionXPOrLater | Holder::versionVistaOrLater |
                       Holder::versionWin7 | Holder::versionAboveVista;

// A skinned frame whose caption the window manager composes when asked.
class TestFrame : public CExtNcFrameImpl {
public:
    HWND GetHostHwnd() const override { return m_hWndHost; }
    bool IsDwmCaptionBridged() override { return m_bBridged; }
    // Knows a single place, the system menu, where the frame's icon belongs. For other hit codes
    // it answers with an empty rectangle.
    RECT GetHitAreaRect(UINT nHitTest, bool, bool, bool, const MINMAXINFO* = NULL, const RECT* = NULL) override
    {
        return nHitTest == HTSYSMENU ? m_rcSysMenu : CRect(0, 0, 0, 0);
    }
    HWND m_hWndHost = NULL;
    // Composed by default; tests turn it off to get a caption that the toolkit paints itself.
    bool m_bBridged = true;
    CRect m_rcSysMenu = CRect(2, 0, 30, 30);
};

// A ribbon bar that lies in its frame's caption when told.
class TestRibbonBar : public CExtRibbonBar {
public:
    bool IsInFrameCaption() override { return m_bInCaption; }
    bool m_bInCaption = false;
};

// A top-level window with a title and a ribbon bar in it, joined to a frame.
class CaptionHost {
public:
    // Builds the least a caption painter needs: a titled top-level window, a child window that
    // stands in for the ribbon bar, and the pointers between bar, frame and host. The windows are
    // plain STATIC ones and are not shown.
    explicit CaptionHost(LPCWSTR pszTitle, DWORD dwExtraStyle = 0)
    {
        m_hWndTop = ::CreateWindowExW(0, L"STATIC", pszTitle, WS_POPUP | dwExtraStyle, 0, 0, 400, 120, NULL, NULL,
                                      NULL, NULL);
        m_hWndBar = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 400, 60, m_hWndTop, NULL, NULL, NULL);
        // Binds the bar object to the existing window, so the ribbon's own creation code does not
        // run.
        m_bar.Attach(m_hWndBar);
        // The frame reports this window as its host. Title, icon and maximised state are all set
        // on it.
        m_frame.m_hWndHost = m_hWndTop;
        m_bar.m_pNcFrameImpl = &m_frame;
    }
    ~CaptionHost()
    {
        // m_frame is declared after m_bar and so is destroyed before it; without this line the bar
        // would for a moment hold a pointer to a dead frame. Detach follows before the windows go,
        // so that the bar is not left with a handle to a destroyed window. Destroying the top
        // window takes the child with it.
        m_bar.m_pNcFrameImpl = NULL;
        m_bar.Detach();
        ::DestroyWindow(m_hWndTop);
    }
    // A copy would destroy the same windows a second time.
    CaptionHost(const CaptionHost&) = delete;
    CaptionHost& operator=(const CaptionHost&) = delete;

    HWND m_hWndTop = NULL, m_hWndBar = NULL;
    TestRibbonBar m_bar;
    TestFrame m_frame;
};

// The image stretched over rc with its padding, as the skin's pieces are.
void PaintPiece(HDC hDC, CExtBitmap& bmp, const CRect& rc, const RECT& rcPadding)
{
    ::SetStretchBltMode(hDC, HALFTONE);
    // HALFTONE is set first because the result is compared with the skin's output pixel by pixel,
    // and another stretch mode could blend a stretched piece differently.
    bmp.AlphaBlendSkinWhole(hDC, rc, rcPadding, 2, true, true, 255);
}

using mfctest::Differences;

// Wide enough for the longest toolbar of the piece table: an edge at 300 takes the right piece to
// 315 before its trailing space comes off.
const int kCaptionCx = 420, kCaptionCy = 40;

}  // namespace

TEST_F(Office2007FrameCaption, CaptionPiecesLieAroundTheQuickAccessToolbarWhereEachEditionPutsThem)
{
    // Each row: the pieces expected (active, inactive or composed), where
    // the pair moves, how far the tops and bottoms move, and the right
    // piece's left padding.
    enum Pieces { kActive, kInactive, kComposed };
    const struct {
        const char* sClass;
        bool bActive;
        bool bComposited;
        // Right edge of the quick access toolbar within the caption; 0 stands for no toolbar.
        int nQatbRight;
        Pieces pieces;
        CPoint ptMove;
        int nTop, nBottom;
        bool bRightPaddingLeftZero;
    } rows[] = {
        {"CExtPaintManagerOffice2007_R2_LunaBlue", true, false, 0, kActive, CPoint(0, 0), 0, 0, false},
        {"CExtPaintManagerOffice2007_R2_Silver", false, false, 300, kInactive, CPoint(0, 0), 0, 0, false},
        {"CExtPaintManagerOffice2007_R3_Obsidian", true, false, 200, kActive, CPoint(0, 0), 0, 0, false},
        // Composed: the third release takes its glass pieces 4 right, 2 up
        // and a pixel taller; the second, without glass pieces, its own 8
        // right with their tops 3 lower.
        {"CExtPaintManagerOffice2007_R3_LunaBlue", true, true, 200, kComposed, CPoint(4, -2), 0, 1, true},
        {"CExtPaintManagerOffice2007_Silver", false, true, 0, kComposed, CPoint(4, -2), 0, 1, true},
        {"CExtPaintManagerOffice2007_R2_Obsidian", true, true, 200, kActive, CPoint(8, -1), 4, 0, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.sClass);
        auto* pSkin = skintest::InstallOffice2007(row.sClass);
        ASSERT_NE(nullptr, pSkin);
        // The row names the pieces outright and they are not derived from bActive and bComposited,
        // because the two do not settle it: the composed second-release row expects the active
        // pieces.
        CExtBitmap& bmpLeft = row.pieces == kComposed  ? pSkin->m_bmpRibbonCaptionLeftComposed
                              : row.pieces == kActive ? pSkin->m_bmpRibbonCaptionLeftActive
                                                      : pSkin->m_bmpRibbonCaptionLeftInactive;
        CExtBitmap& bmpRight = row.pieces == kComposed  ? pSkin->m_bmpRibbonCaptionRightComposed
                               : row.pieces == kActive ? pSkin->m_bmpRibbonCaptionRightActive
                                                       : pSkin->m_bmpRibbonCaptionRightInactive;
        // If a piece were missing, both canvases could stay blank there and still match, so an
        // empty image ends the test.
        ASSERT_FALSE(bmpLeft.IsEmpty());
        ASSERT_FALSE(bmpRight.IsEmpty());
        const CSize sizeLeft = bmpLeft.GetSize(), sizeRight = bmpRight.GetSize();
        CRect rcLeft(0, 0, sizeLeft.cx, sizeLeft.cy);
        // The right piece starts where the left one ends. It reaches 15 pixels past the toolbar,
        // but is at least as wide as its bitmap: an edge at 200 asks for 215, and if the two
        // bitmaps are 230 wide together, 230 wins.
        CRect rcRight(sizeLeft.cx, 0, std::max<LONG>(row.nQatbRight + 15, sizeLeft.cx + sizeRight.cx),
                      sizeRight.cy);
        // Move first, then shift the edges. For a piece of height h, (4, -2) with a bottom of 1
        // gives top -2 and bottom h - 1, one pixel taller. (8, -1) with a top of 4 gives top 3 and
        // bottom h - 1, four pixels shorter.
        for (CRect* pRc : {&rcLeft, &rcRight}) {
            pRc->OffsetRect(row.ptMove);
            pRc->top += row.nTop;
            pRc->bottom += row.nBottom;
        }
        // Taken off after the larger width has been chosen, so the space is lost at the right end
        // in both cases.
        rcRight.right -= row.bComposited ? pSkin->m_nRibbonQatCaptionTrailingSpaceComposed
                                         : pSkin->m_nRibbonQatCaptionTrailingSpace;
        // A copy, because the left padding may be zeroed for the expected picture while the skin
        // keeps its own.
        CRect rcRightPadding(pSkin->m_rcRibbonCaptionRightBorders);
        if (row.bRightPaddingLeftZero)
            rcRightPadding.left = 0;

        Canvas ours(kCaptionCx, kCaptionCy), expected(kCaptionCx, kCaptionCy);
        pSkin->PaintNcFrameCaption(ours.DC(), row.bActive, row.nQatbRight, row.bComposited, NULL, NULL, NULL);
        PaintPiece(expected.Handle(), bmpLeft, rcLeft, pSkin->m_rcRibbonCaptionLeftBorders);
        PaintPiece(expected.Handle(), bmpRight, rcRight, rcRightPadding);
        EXPECT_EQ(0, Differences(ours, expected, kCaptionCx, kCaptionCy));
        // Guards against a match of two blank canvases. A canvas starts out white, so fewer white
        // pixels than its area means that something was painted.
        EXPECT_GT(kCaptionCx * kCaptionCy, ours.Count(RGB(255, 255, 255)));
    }
}

TEST_F(Office2007FrameCaption, SkinsWithoutCaptionPiecesLeaveTheBandToTheFrame)
{
    for (const char* name : {"CExtPaintManagerOffice2007_R1", "CExtPaintManagerOffice2010_R2_Blue"}) {
        SCOPED_TRACE(name);
        auto* pSkin = skintest::InstallOffice2007(name);
        ASSERT_NE(nullptr, pSkin);
        for (bool bComposited : {false, true}) {
            Canvas canvas(kCaptionCx, kCaptionCy);
            pSkin->PaintNcFrameCaption(canvas.DC(), true, 200, bComposited, NULL, NULL, NULL);
            // Each pixel is still white: nothing was painted, whether the caption is composed or
            // not.
            EXPECT_EQ(kCaptionCx * kCaptionCy, canvas.Count(RGB(255, 255, 255)));
        }
    }
    // A third-release caption belongs to a toolbar above the ribbon.
    auto* pSkin = skintest::InstallOffice2007("CExtPaintManagerOffice2007_R3_LunaBlue");
    ASSERT_NE(nullptr, pSkin);
    CaptionHost host(L"Report");
    // The operator ~ yields an int, and the cast brings the mask back to the byte width of the
    // flags.
    host.m_bar.m_nRibbonFlags &= BYTE(~CExtRibbonPage::ribbonFlagQatbAbove);
    Canvas below(kCaptionCx, kCaptionCy);
    pSkin->PaintNcFrameCaption(below.DC(), true, 200, false, NULL, NULL, &host.m_bar);
    EXPECT_EQ(kCaptionCx * kCaptionCy, below.Count(RGB(255, 255, 255)));
    host.m_bar.m_nRibbonFlags |= CExtRibbonPage::ribbonFlagQatbAbove;
    Canvas above(kCaptionCx, kCaptionCy);
    // The same skin, bar and arguments as for the blank canvas, so the flag alone decides whether
    // the pieces appear.
    pSkin->PaintNcFrameCaption(above.DC(), true, 200, false, NULL, NULL, &host.m_bar);
    EXPECT_GT(kCaptionCx * kCaptionCy, above.Count(RGB(255, 255, 255)));
}

TEST_F(Office2007FrameCaption, ComposedTitleGlowsExceptOnVistasMaximisedGlassAndIsCutToFit)
{
    auto* pSkin = skintest::InstallOffice2007("CExtPaintManagerOffice2007_R2_LunaBlue");
    ASSERT_NE(nullptr, pSkin);
    // The options of a title on glass. The Vista maximised row expects DTT_TEXTCOLOR alone, hence
    // neither composition nor a glow.
    const DWORD dwGlow = DTT_TEXTCOLOR | DTT_COMPOSITED | DTT_GLOWSIZE;
    const struct {
        const char* sCase;
        BYTE nVersion;
        bool bZoomed;
        bool bActive;
        DWORD dwOptions;
        COLORREF clrText;
        int nGlow;
    } rows[] = {
        {"7, active", kWindows7, false, true, dwGlow, RGB(0, 0, 0), 10},
        {"7, inactive", kWindows7, false, false, dwGlow, RGB(0x60, 0x60, 0x60), 10},
        {"7, maximised", kWindows7, true, true, dwGlow, RGB(0, 0, 0), 10},
        {"Vista", kVista, false, true, dwGlow, RGB(0, 0, 0), 10},
        {"Vista, maximised", kVista, true, true, DTT_TEXTCOLOR, RGB(255, 255, 255), 0},
    };
    const CRect rcText(60, 4, 360, 28);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.sCase);
        RecordingTexts texts;
        ScopedVersion version(row.nVersion);
        // WS_MAXIMIZE at creation makes the window count as zoomed, although it is not shown.
        CaptionHost host(L"Report - Quillmere", row.bZoomed ? WS_MAXIMIZE : 0);
        Canvas canvas(kCaptionCx, kCaptionCy);
        pSkin->PaintNcFrameCaption(canvas.DC(), row.bActive, 0, true, &rcText, L"Report - Quillmere",
                                       &host.m_bar);
        // Exactly one text call; this also makes the access to element 0 below valid.
        ASSERT_EQ(1u, g_captionTexts.size());
        const ThemeText& text = g_captionTexts[0];
        EXPECT_EQ(L"Report - Quillmere", text.strText);
        EXPECT_EQ(DWORD(DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX), text.dwFormat);
        // Compared as a whole and not bit by bit, so an extra flag fails as well.
        EXPECT_EQ(row.dwOptions, text.dwOptions);
        EXPECT_EQ(row.clrText, text.clrText);
        EXPECT_EQ(row.nGlow, text.nGlow);
        EXPECT_EQ(rcText, text.rc);
        // The title lies on black, which the window manager shows as glass.
        EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(rcText.right - 2, rcText.bottom - 1));
        // Two rows below the rectangle the canvas is untouched, so the black ground is confined to
        // the area of the title.
        EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(rcText.right - 2, rcText.bottom + 2));
        // Each theme handle that was opened has been closed again.
        EXPECT_EQ(nativetest::g_log.nOpens, nativetest::g_log.nCloses);
        EXPECT_EQ(L"WINDOW", nativetest::g_log.strOpenClass);
    }

    // Too long: characters go from the end until the rest and "..." fit 20
    // pixels short of the rectangle; not one character: no title.
    const struct {
        // Width of the title rectangle. At 100 there is room for (100 - 20) / 8 = 10 characters,
        // so 7 of the title and 3 dots remain: "Report ...". At 52 there is room for 4, which
        // gives "R...". At 51 not even that fits. The full title of 18 characters needs 164.
        int nWidth;
        const wchar_t* pszDrawn;
    } cuts[] = {{20 + 18 * kCharWidth, L"Report - Quillmere"},
                {20 + 10 * kCharWidth, L"Report ..."},
                {20 + 4 * kCharWidth, L"R..."},
                {20 + 4 * kCharWidth - 1, NULL}};
    for (const auto& cut : cuts) {
        SCOPED_TRACE(cut.nWidth);
        RecordingTexts texts;
        ScopedVersion version(kWindows7);
        CaptionHost host(L"Report - Quillmere");
        Canvas canvas(kCaptionCx, kCaptionCy);
        const CRect rc(10, 4, 10 + cut.nWidth, 28);
        pSkin->PaintNcFrameCaption(canvas.DC(), true, 0, true, &rc, L"Report - Quillmere", &host.m_bar);
        // Where no title may appear, the painter must not make the call at all, not even with the
        // dots alone.
        if (cut.pszDrawn == NULL) {
            EXPECT_TRUE(g_captionTexts.empty());
            continue;
        }
        ASSERT_EQ(1u, g_captionTexts.size());
        EXPECT_EQ(cut.pszDrawn, g_captionTexts[0].strText);
    }

    // Not composed, or no text: no title.
    RecordingTexts texts;
    ScopedVersion version(kWindows7);
    CaptionHost host(L"Report - Quillmere");
    Canvas canvas(kCaptionCx, kCaptionCy);
    pSkin->PaintNcFrameCaption(canvas.DC(), true, 0, false, &rcText, L"Report - Quillmere", &host.m_bar);
    pSkin->PaintNcFrameCaption(canvas.DC(), true, 0, true, &rcText, L"", &host.m_bar);
    // The three calls leave out one condition each: composition, text, rectangle. One check after
    // them is enough, since a title from any of them would be in the list.
    pSkin->PaintNcFrameCaption(canvas.DC(), true, 0, true, NULL, L"Report - Quillmere", &host.m_bar);
    EXPECT_TRUE(g_captionTexts.empty());
}

TEST_F(Office2007FrameCaption, TheFirstReleaseAndOffice2010ShowTheFrameIconOnGlass)
{
    // The frame width depends on the system's settings, so the positions are computed from it.
    // With a width of 4, the first release's icon spans 64 to 80 and its title starts at 84.
    const int cxFrame = ::GetSystemMetrics(SM_CXFRAME);
    const CRect rcText(60, 4, 360, 28);
    // The icon box by skin; the first release starts the title after it.
    const struct {
        const char* sClass;
        // An empty rectangle stands for a skin that shows no icon; for that row only the left edge
        // of the title is checked.
        CRect rcIcon;
        int nTitleLeft;
    } rows[] = {
        {"CExtPaintManagerOffice2007_R1", CRect(60 + cxFrame, 8, 76 + cxFrame, 24), 76 + 2 * cxFrame},
        {"CExtPaintManagerOffice2010_R2_Blue", CRect(2 + cxFrame, 9, 18 + cxFrame, 25), 60},
        {"CExtPaintManagerOffice2007_R2_LunaBlue", CRect(0, 0, 0, 0), 60},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.sClass);
        auto* pSkin = skintest::InstallOffice2007(row.sClass);
        ASSERT_NE(nullptr, pSkin);
        RecordingTexts texts;
        ScopedVersion version(kWindows7);
        CaptionHost host(L"Report - Quillmere");
        ::SendMessageW(host.m_hWndTop, WM_SETICON, ICON_SMALL, (LPARAM)::LoadIconW(NULL, IDI_APPLICATION));
        Canvas canvas(kCaptionCx, kCaptionCy);
        pSkin->PaintNcFrameCaption(canvas.DC(), true, 0, true, &rcText, L"Report - Quillmere", &host.m_bar);
        ASSERT_EQ(1u, g_captionTexts.size());
        // Starting the title after the icon is the first release's way alone. Office 2010 puts its
        // icon left of the title rectangle, so the title keeps its left edge of 60.
        EXPECT_EQ(row.nTitleLeft, g_captionTexts[0].rc.left);
        if (row.rcIcon.IsRectEmpty())
            continue;
        // Counts what is neither the white of the canvas nor the black laid under the title, which
        // leaves the icon's own colours.
        int nIconPixels = 0;
        for (int y = row.rcIcon.top; y < row.rcIcon.bottom; ++y)
            for (int x = row.rcIcon.left; x < row.rcIcon.right; ++x)
                nIconPixels += canvas.Pixel(x, y) != RGB(255, 255, 255) && canvas.Pixel(x, y) != RGB(0, 0, 0);
        // More than 20 of the 16 x 16 = 256 pixels: enough to prove that an icon is there without
        // tying the test to how the system's icon looks.
        EXPECT_LT(20, nIconPixels);
    }

    // Office 2010 keeps the icon beside a ribbon in the caption: a dark and
    // a light line 2 pixels right of it on glass.
    auto* pSkin = skintest::InstallOffice2007("CExtPaintManagerOffice2010_R2_Blue");
    ASSERT_NE(nullptr, pSkin);
    RecordingTexts texts;
    ScopedVersion version(kWindows7);
    for (bool bInCaption : {false, true}) {
        SCOPED_TRACE(bInCaption);
        CaptionHost host(L"Report - Quillmere");
        host.m_bar.m_bInCaption = bInCaption;
        ::SendMessageW(host.m_hWndTop, WM_SETICON, ICON_SMALL, (LPARAM)::LoadIconW(NULL, IDI_APPLICATION));
        Canvas canvas(kCaptionCx, kCaptionCy);
        pSkin->PaintNcFrameCaption(canvas.DC(), true, 0, true, &rcText, L"Report - Quillmere", &host.m_bar);
        // 18 + cxFrame is the right edge of Office 2010's icon box in the table above. The dark
        // line stands 2 pixels past it, the light one right beside the dark.
        const int x = 18 + cxFrame + 2;
        // First, middle and last row of the icon box, whose bottom of 25 is exclusive, so the
        // lines have to run its whole height. With the ribbon outside the caption the same points
        // must stay white.
        for (int y : {9, 16, 24}) {
            EXPECT_EQ(bInCaption ? RGB(0x40, 0x40, 0x40) : RGB(255, 255, 255), canvas.Pixel(x, y));
            EXPECT_EQ(bInCaption ? RGB(0x80, 0x80, 0x80) : RGB(255, 255, 255), canvas.Pixel(x + 1, y));
        }
    }
}

TEST_F(Office2007FrameCaption, TheRibbonBarHandsItsToolbarEdgeCompositionAndTitle)
{
    auto* pSkin = skintest::InstallOffice2007("CExtPaintManagerOffice2007_R3_Obsidian");
    ASSERT_NE(nullptr, pSkin);
    ScopedVersion version(kWindows7);
    const CRect rcText(150, 4, 400, 28);
    for (bool bBridged : {true, false}) {
        SCOPED_TRACE(bBridged);
        CaptionHost host(L"Report - Quillmere");
        host.m_frame.m_bBridged = bBridged;
        // Only the right edge, 250, is expected to reach the painter; the full call below passes
        // it as a number.
        host.m_bar.m_rcCaptionQatb.SetRect(40, 0, 250, 20);
        Canvas ours(kCaptionCx, kCaptionCy), expected(kCaptionCx, kCaptionCy);
        RecordingTexts texts;
        pSkin->PaintNcFrameCaption(ours.DC(), rcText, true, &host.m_bar);
        // Copied before the list is cleared, as the second painting records into the same global.
        const std::vector<ThemeText> oursTexts = g_captionTexts;
        g_captionTexts.clear();
        // The same caption with each argument written out. A frame that does not compose its
        // caption must come out as no text and no rectangle, although the short form was given
        // rcText in both rounds.
        pSkin->PaintNcFrameCaption(expected.DC(), true, 250, bBridged, bBridged ? &rcText : NULL,
                                       bBridged ? L"Report - Quillmere" : NULL, &host.m_bar);
        EXPECT_EQ(0, Differences(ours, expected, kCaptionCx, kCaptionCy));
        ASSERT_EQ(g_captionTexts.size(), oursTexts.size());
        EXPECT_EQ(bBridged ? 1u : 0u, oursTexts.size());
        // The toolbar's edge counts: the right piece reaches 15 past it.
        Canvas shortToolbar(kCaptionCx, kCaptionCy);
        // An empty toolbar rectangle leaves an edge of 0, which makes the right piece shorter. If
        // the bar's rectangle were ignored, the two pictures would be equal.
        host.m_bar.m_rcCaptionQatb.SetRectEmpty();
        pSkin->PaintNcFrameCaption(shortToolbar.DC(), rcText, true, &host.m_bar);
        EXPECT_LT(0, Differences(ours, shortToolbar, kCaptionCx, kCaptionCy));
    }
}

TEST_F(Office2007FrameCaption, TheShortFormHandsTheBarsStateToTheFullFormOfAnyLook)
{
    // A look that paints only from the full argument list and records it.
    struct Call {
        bool bActive;
        int nQatbRight;
        bool bComposited;
        // Tells a null rectangle from an empty one; rcText is empty in both cases.
        bool bTextRect;
        CRect rcText;
        std::wstring strText;
        CWnd* pHelper;
    };
    // Paints nothing and derives from the XP skin, so a correct record shows that the step from
    // the short form to the full one does not depend on the Office skins.
    class RecordingLook : public CExtPaintManagerXP {
    public:
        using CExtPaintManagerXP::PaintNcFrameCaption;
        void PaintNcFrameCaption(CDC&, bool bActive, int nQatbRight, bool bComposited, const RECT* pRectText,
                                 LPCTSTR lpszText, CWnd* pHelper, LPARAM) override
        {
            m_calls.push_back({bActive, nQatbRight, bComposited, pRectText != NULL,
                               pRectText != NULL ? CRect(*pRectText) : CRect(), lpszText != NULL ? lpszText : L"",
                               pHelper});
        }
        std::vector<Call> m_calls;
    };
    CaptionHost host(L"Report - Quillmere");
    CWnd plain;
    ASSERT_TRUE(plain.CreateEx(0, AfxRegisterWndClass(0), L"plain", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
    const CRect rcCaption(150, 4, 400, 28), rcNone(0, 0, 0, 0);
    const struct {
        const char* strName;
        bool bRibbonBar, bBridged, bToolbar;
        CRect rcCaption;
        // What the full form gets.
        int nQatbRight;
        bool bComposited;
        const wchar_t* pszText;  // null: no text and no rectangle
    } cases[] = {
        {"composed caption with the toolbar in it", true, true, true, rcCaption, 250, true, L"Report - Quillmere"},
        {"composed caption, no toolbar in it", true, true, false, rcCaption, 0, true, L"Report - Quillmere"},
        {"composed caption without room for a title", true, true, true, rcNone, 250, true, NULL},
        {"caption the toolkit paints", true, false, true, rcCaption, 250, false, NULL},
        {"no ribbon bar", false, true, true, rcCaption, 0, false, NULL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.strName);
        // A new look for each case, so its list starts empty. The host is shared, and for that
        // reason each case sets both the bridge and the toolbar rectangle anew.
        RecordingLook look;
        host.m_frame.m_bBridged = c.bBridged;
        if (c.bToolbar)
            host.m_bar.m_rcCaptionQatb.SetRect(40, 0, 250, 20);
        else
            host.m_bar.m_rcCaptionQatb.SetRectEmpty();
        // The plain window has neither a frame nor a toolbar. Its case therefore expects 0 and
        // false, although the ribbon bar beside it is bridged and has a toolbar.
        CWnd* pWnd = c.bRibbonBar ? static_cast<CWnd*>(&host.m_bar) : &plain;
        Canvas canvas(kCaptionCx, kCaptionCy);
        // Called through the base class, as code that does not know the look would do; the
        // recorded call then shows that it arrived in the look's override.
        CExtPaintManager& pm = look;
        // Passes an inactive caption, which the record must show unchanged.
        pm.PaintNcFrameCaption(canvas.DC(), c.rcCaption, false, pWnd);
        ASSERT_EQ(1u, look.m_calls.size());
        const Call& call = look.m_calls[0];
        EXPECT_FALSE(call.bActive);
        EXPECT_EQ(c.nQatbRight, call.nQatbRight);
        EXPECT_EQ(c.bComposited, call.bComposited);
        EXPECT_EQ(c.pszText != NULL, call.bTextRect);
        if (c.pszText != NULL) {
            EXPECT_EQ(c.rcCaption, call.rcText);
            EXPECT_EQ(std::wstring(c.pszText), call.strText);
        } else {
            EXPECT_EQ(L"", call.strText);
        }
        EXPECT_EQ(pWnd, call.pHelper);
    }
    plain.DestroyWindow();
}

TEST_F(Office2007FrameCaption, RibbonTabsOnAComposedCaptionDrawTheirTextThroughTheVisualStyle)
{
    auto* pSkin = skintest::InstallOffice2007("CExtPaintManagerOffice2007_R2_LunaBlue");
    ASSERT_NE(nullptr, pSkin);
    const HFONT hFont = (HFONT)pSkin->m_FontNormal.GetSafeHandle();
    const CRect rcBand(0, 0, 200, 30), rcTab(10, 4, 80, 30);
    // The cast is needed because joining the flags yields an int, while both items of the list
    // must have the type of kVista.
    for (BYTE nVersion : {kVista, BYTE(Holder::version2000OrLater | Holder::versionXPOrLater)}) {
        SCOPED_TRACE(nVersion);
        RecordingTexts texts;
        // Stays in force for the old system as well, so what keeps the glass path away there is
        // the version flags.
        ScopedComposition composition;
        ScopedVersion version(nVersion);
        CaptionHost host(L"Report");
        CExtBarButton button(&host.m_bar, 100);
        Canvas ours(200, 32), plain(200, 32);
        pSkin->PaintRibbonTabPage(ours.DC(), rcBand, true, rcTab, hFont, _T("Home"), NULL, &button);
        // Measured with the same font and format as the tab text, because the expected tab below
        // needs the text size as an argument.
        const RECT rcText = MeasureTextRect(plain.Handle(), hFont, _T("Home"), DT_SINGLELINE);
        const bool bComposed = nVersion == kVista;
        if (bComposed) {
            ASSERT_EQ(1u, g_captionTexts.size());
            EXPECT_EQ(L"Home", g_captionTexts[0].strText);
            EXPECT_NE(0u, g_captionTexts[0].dwOptions & DTT_COMPOSITED);
            EXPECT_EQ(nativetest::g_log.nOpens, nativetest::g_log.nCloses);
            // Without this, equal counts of opens and closes could also mean that no theme was
            // used at all.
            EXPECT_LT(0, nativetest::g_log.nOpens);
        } else {
            // Before Vista there is no glass: the tab as anywhere else.
            EXPECT_TRUE(g_captionTexts.empty());
            pSkin->PaintTabItem(plain.DC(), rcBand, true, true, true, true, false, false, false, rcTab,
                                CSize(rcText.right - rcText.left, rcText.bottom - rcText.top),
                                CFont::FromHandle(hFont), _T("Home"), NULL, &button, 0);
            EXPECT_EQ(0, Differences(ours, plain, 200, 32));
        }
        // A frame that does not compose its caption keeps the plain tab.
        g_captionTexts.clear();
        // Only the frame's answer changes; composition and version stay as they were. On Vista
        // this shows that glass text needs the frame's consent too.
        host.m_frame.m_bBridged = false;
        Canvas notBridged(200, 32);
        pSkin->PaintRibbonTabPage(notBridged.DC(), rcBand, true, rcTab, hFont, _T("Home"), NULL, &button);
        EXPECT_TRUE(g_captionTexts.empty());
    }
}

TEST_F(Office2007FrameCaption, ManyComposedCaptionsKeepTheGdiCountFlat)
{
    auto* pSkin = skintest::InstallOffice2007("CExtPaintManagerOffice2007_R3_LunaBlue");
    ASSERT_NE(nullptr, pSkin);
    RecordingTexts texts;
    ScopedVersion version(kWindows7);
    CaptionHost host(L"Report - Quillmere");
    const CRect rcText(60, 4, 360, 28);
    // One composed caption with a title and one that is not composed, so both paths run. The
    // canvas belongs to the lambda and is released before objects are counted.
    auto paintAll = [&] {
        Canvas canvas(kCaptionCx, kCaptionCy);
        pSkin->PaintNcFrameCaption(canvas.DC(), true, 200, true, &rcText, L"Report - Quillmere", &host.m_bar);
        pSkin->PaintNcFrameCaption(canvas.DC(), false, 200, false, NULL, NULL, &host.m_bar);
    };
    // One round before the count, so that objects made once on first use and then kept do not look
    // like growth.
    paintAll();
    const int nBefore = qlmtest::CountGdiObjects();
    const int nPaints = 200;
    for (int i = 0; i < nPaints; ++i)
        paintAll();
    // A single object lost per round would add 200. Growth below 200 / 10 = 20 passes, which
    // leaves room for a few objects that have nothing to do with the painting.
    EXPECT_LT(qlmtest::CountGdiObjects() - nBefore, nPaints / 10);
}
