// How the Office 2010 and first-release ribbons meet their frame and tab
// row: the Office 2010 answers (frame icon kept, glass and page background
// over the tab row, ribbon buttons without animation, quick access toolbar
// 20 or 24 pixels in, the style flag), the Office 2010 file button as the
// tab row's first item, the glass image under the tab row on a composed
// caption, and the first release's tab row (its top line and file area) and
// text-style file button.
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "PlainColors.h"
#include "ExtNcFrameImpl.h"
#include "ExtPaintManagerRecords.h"
#include "ExtRibbonBar.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonButtonFile.h"
#include "ExtRibbonButtonQuickAccess.h"
#include "ExtSystemColors.h"
#include "GdiObjectCount.h"
#include "Office2007PaintTest.h"
#include "paint/DpiScope.h"

#include <memory>
#include <vector>

namespace {

using mfctest::Canvas;
using skintest::Built;
using skintest::DifferingPixels;
using skintest::Drawn;
using skintest::ScopedComposition;
using PushButtonPaintData = CExtPaintManager::PushButtonPaintData;

class Office2010RibbonFrame : public skintest::Office2007PaintTest {};

using plaincolors::kWhite;

// A skinned frame whose caption is on glass with the ribbon when told.
class RibbonFrame2010 : public CExtNcFrameImpl {
public:
    HWND GetHostHwnd() const override { return NULL; }
    bool IsSkinningActive() override { return true; }
    bool IsDwmCaptionBridged() override { return m_bBridged; }
    bool IsActiveCaption() override { return m_bActive; }
    bool m_bBridged = false;
    bool m_bActive = true;
};

// A ribbon bar with a client area whose bands the test sets, recording the
// tab row it is handed.
class TestRibbonBar2010 : public CExtRibbonBar {
public:
    TestRibbonBar2010()
    {
        m_hWndParent = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 400, 200, NULL, NULL, NULL, NULL);
        HWND hWnd =
            ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 300, 120, m_hWndParent, NULL, NULL, NULL);
        Attach(hWnd);
    }
    ~TestRibbonBar2010() override
    {
        m_pNcFrameImpl = NULL;
        for (INT_PTR n = 0; n < m_arrTabButtons.GetSize(); ++n)
            delete m_arrTabButtons[n];
        m_arrTabButtons.RemoveAll();
        Detach();
        ::DestroyWindow(m_hWndParent);
    }
    bool IsInFrameCaption() override { return m_bInCaption; }
    bool IsFrameCaptionComposited() override { return m_bComposited; }
    int GetCaptionBandHeight() override { return m_nCaption; }
    int GetCaptionBandExtraHeight() override { return m_nCaptionExtra; }
    int GetTabBandHeight() override { return m_nTabRow; }
    void OnLayoutTopBand(CRect& rcTabBand) override { m_rcLaidTabRow = rcTabBand; }
    int GetExtendedLayoutExtraWidth() override { return m_nExtraWidth; }
    // A tab button of that height; hidden or invisible when told.
    void AddTab(int nHeight, bool bHidden = false, bool bVisible = true)
    {
        auto* pTab = new CExtRibbonButtonTabPage(this);
        pTab->SetRect(CRect(0, 0, 50, nHeight));
        if (bHidden)
            pTab->ModifyStyle(CExtBarButton::styleHidden);
        pTab->SetVisible(bVisible);
        m_arrTabButtons.Add(pTab);
    }

    HWND m_hWndParent = NULL;
    bool m_bInCaption = false, m_bComposited = false;
    int m_nCaption = 0, m_nCaptionExtra = 0, m_nTabRow = 24, m_nExtraWidth = 7;
    CRect m_rcLaidTabRow = CRect(0, 0, 0, 0);
};

// An image of the size with one colour per row of nRowHeight pixels.
void FillRows2010(CExtBitmap& bmp, int cx, int nRowHeight, std::initializer_list<COLORREF> rows)
{
    ASSERT_TRUE(bmp.CreateFilled(kWhite, CSize(cx, nRowHeight * (int)rows.size())));
    int nRow = 0;
    for (COLORREF clr : rows) {
        for (int y = nRow * nRowHeight; y < (nRow + 1) * nRowHeight; ++y)
            for (int x = 0; x < cx; ++x)
                bmp.SetPixelColorAndAlpha(x, y, clr, 255);
        ++nRow;
    }
}

std::vector<const char*> Office2010Classes()
{
    return {"CExtPaintManagerOffice2010_R1", "CExtPaintManagerOffice2010_R2_Blue",
            "CExtPaintManagerOffice2010_R2_Silver", "CExtPaintManagerOffice2010_R2_Black"};
}

bool IsOffice2010(const char* sClass) { return std::string(sClass).find("Office2010") != std::string::npos; }

}  // namespace

TEST_F(Office2010RibbonFrame, TheQuickAccessToolbarStartsAt20Or24AtEveryDpi)
{
    TestRibbonBar2010 bar;
    RibbonFrame2010 frame;
    for (const char* sClass : Office2010Classes()) {
        SCOPED_TRACE(sClass);
        auto pSkin = skintest::CreateBuiltSkin<CExtPaintManagerOffice2010_Impl>(sClass);
        ASSERT_NE(nullptr, pSkin);
        for (int nDpi : {96, 144}) {
            SCOPED_TRACE(nDpi);
            painttest::DpiScope dpi(nDpi);
            const struct {
                const char* name;
                bool bBar, bFrame, bBridged;
                int nLeft;
            } cases[] = {
                {"no bar", false, false, false, 20},
                {"a bar outside a skinned frame", true, false, false, 20},
                {"a frame the toolkit paints", true, true, false, 20},
                {"a caption on glass with the ribbon", true, true, true, 24},
            };
            for (const auto& c : cases) {
                SCOPED_TRACE(c.name);
                frame.m_bBridged = c.bBridged;
                bar.m_pNcFrameImpl = c.bFrame ? &frame : NULL;
                EXPECT_EQ(c.nLeft, pSkin->GetRibbonCaptionQatbLeft(c.bBar ? &bar : NULL));
            }
        }
    }
    bar.m_pNcFrameImpl = NULL;
    // Installed, the bar asks the skin; the plain look and Office 2007 leave
    // the toolbar beside the file button (-1).
    ASSERT_NE(nullptr, skintest::InstallOffice2007("CExtPaintManagerOffice2010_R2_Blue"));
    EXPECT_EQ(20, bar.GetCaptionQatbLeft());
    ASSERT_NE(nullptr, skintest::InstallOffice2007("CExtPaintManagerOffice2007_R3_LunaBlue"));
    EXPECT_EQ(-1, bar.GetCaptionQatbLeft());
}

TEST_F(Office2010RibbonFrame, Office2010KeepsTheFrameIconAndReachesOverTheTabRowWhateverTheFace)
{
    TestRibbonBar2010 bar;
    std::vector<const char*> classes = skintest::Office2007Classes();
    for (bool bHighContrast : {false, true}) {
        SCOPED_TRACE(bHighContrast ? "high contrast" : "grey face");
        if (bHighContrast)
            CExtSystemColors::SetTestColor(COLOR_BTNFACE, RGB(255, 255, 255));
        for (const char* sClass : classes) {
            SCOPED_TRACE(sClass);
            auto pSkin = skintest::CreateBuiltSkin<CExtPaintManagerOffice2007_Impl>(sClass);
            ASSERT_NE(nullptr, pSkin);
            const bool b2010 = IsOffice2010(sClass);
            EXPECT_EQ(b2010, pSkin->IsNcFrameIconShownWithRibbon(&bar));
            EXPECT_EQ(b2010, pSkin->IsRibbonGlassOverTabBand(&bar));
            EXPECT_EQ(b2010, pSkin->IsRibbonTabAnimationOff(&bar));
            // The extended layout widens a ribbon rectangle by the bar's extra width.
            EXPECT_EQ(b2010, pSkin->RibbonIsExtendedLayout(&bar, NULL, 0));
            RECT rc = {10, 0, 100, 20};
            pSkin->RibbonAdjustExtent(&bar, &rc, 0);
            EXPECT_EQ(b2010 ? 107 : 100, rc.right);
            EXPECT_EQ(10, rc.left);
            // The glass margin grows by the tab row only where the glass
            // reaches over it.
            MARGINS margins = {1, 2, 3, 4};
            pSkin->AdjustRibbonGlassMargins(margins, &bar);
            EXPECT_EQ(b2010 ? 3 + bar.m_nTabRow : 3, margins.cyTopHeight);
            EXPECT_EQ(1, margins.cxLeftWidth);
            EXPECT_EQ(4, margins.cyBottomHeight);
        }
    }
}

TEST_F(Office2010RibbonFrame, Office2010RibbonTabsDoNotAnimate)
{
    TestRibbonBar2010 bar;
    CExtRibbonButtonTabPage tab(&bar);
    for (int eAPT : {0, 1}) {
        SCOPED_TRACE(eAPT);
        CExtPaintManagerOffice2007_Impl* pSkin = skintest::InstallOffice2007("CExtPaintManagerOffice2010_R2_Blue");
        ASSERT_NE(nullptr, pSkin);
        EXPECT_EQ(0, tab.GetAnimationParameters(eAPT)->m_nAcStepCount);
        // An Office 2007 edition answers for its tabs as for other buttons.
        pSkin = skintest::InstallOffice2007("CExtPaintManagerOffice2007_R3_LunaBlue");
        ASSERT_NE(nullptr, pSkin);
        EXPECT_EQ(pSkin->GetAnimationParameters(eAPT, &bar, &tab, 0), tab.GetAnimationParameters(eAPT));
    }
    EXPECT_EQ(7, tab.GetAnimationParameters(1)->m_nAcStepCount);
}

// Every kind of button the ribbon shows: under the Office 2010 skins it
// takes the toolkit's default parameters (no steps) for every event the
// skin's own table would animate; under the Office 2007 skins it gets the
// skin's answer.
TEST_F(Office2010RibbonFrame, Office2010RibbonButtonsTakeTheDefaultParametersNotTheSkins)
{
    TestRibbonBar2010 bar;
    CExtRibbonButton button(&bar);
    CExtRibbonButtonGroup group(&bar);
    CExtRibbonButtonTabPage tab(&bar);
    CExtRibbonButtonDialogLauncher launcher(&bar);
    CExtRibbonButtonQuickAccessContentExpand expand(&bar);
    CExtBarButton plain(&bar);
    const struct {
        const char* sKind;
        CExtBarButton* pButton;
    } kinds[] = {{"ribbon button", &button},      {"group", &group},   {"tab", &tab},
                 {"dialog launcher", &launcher}, {"qat expand", &expand}, {"plain button on the ribbon", &plain}};
    const CExtAnimationParameters* pDefault = CExtPaintManager().GetAnimationParameters(0, NULL, NULL, 0);
    for (const char* sClass : skintest::Office2007Classes()) {
        SCOPED_TRACE(sClass);
        CExtPaintManagerOffice2007_Impl* pSkin = skintest::InstallOffice2007(sClass);
        ASSERT_NE(nullptr, pSkin);
        for (const auto& kind : kinds) {
            SCOPED_TRACE(kind.sKind);
            int nAnimatedBySkin = 0;
            for (int eAPT = 0; eAPT < 4; eAPT++) {
                SCOPED_TRACE(eAPT);
                const CExtAnimationParameters* pSkins = pSkin->GetAnimationParameters(eAPT, &bar, kind.pButton, 0);
                if (pSkins->m_nAcStepCount > 0)
                    nAnimatedBySkin++;
                if (IsOffice2010(sClass))
                    EXPECT_EQ(pDefault, kind.pButton->GetAnimationParameters(eAPT));
                else
                    EXPECT_EQ(pSkins, kind.pButton->GetAnimationParameters(eAPT));
            }
            // The skin's table would animate each of them: the default is
            // not the skin's answer by chance.
            EXPECT_GT(nAnimatedBySkin, 0);
        }
    }
    EXPECT_EQ(0, pDefault->m_nAcStepCount);
}

TEST_F(Office2010RibbonFrame, TheStyleFlagIsFalseOnlyInTheFirstReleaseAndOffice2010)
{
    CExtPaintManager plain;
    EXPECT_TRUE(plain.QueryRibbonStyleFlag());
    for (const char* sClass : skintest::Office2007Classes()) {
        SCOPED_TRACE(sClass);
        auto pSkin = skintest::CreateBuiltSkin<CExtPaintManagerOffice2007_Impl>(sClass);
        ASSERT_NE(nullptr, pSkin);
        const bool bFalse = IsOffice2010(sClass) || std::string(sClass) == "CExtPaintManagerOffice2007_R1";
        for (bool bFlag : {false, true})
            EXPECT_EQ(!bFalse, pSkin->QueryRibbonStyleFlag(NULL, NULL, bFlag));
    }
}

TEST_F(Office2010RibbonFrame, TheFileButtonStandsInTheTabRowNeverLowerThanTheFirstShownTab)
{
    for (int nDpi : {96, 144}) {
        SCOPED_TRACE(nDpi);
        painttest::DpiScope dpi(nDpi);
        Built<CExtPaintManagerOffice2010_R2_Blue> skin;
        ASSERT_FALSE(skin.m_bmpRibbonFileButton.IsEmpty());
        const int cx = skin.ScaleDpi(skin.m_bmpRibbonFileButton.GetSize().cx, 0);
        const int cyImage = skin.ScaleDpi(skin.m_nRibbonFileButtonRowHeight - 1, 1);
        const int nLeft = skin.ScaleDpi(2, 0);
        struct Case {
            const char* name;
            std::vector<int> tabs;  // heights; negative: hidden; 0: a tab not shown
            bool bInCaption, bComposited;
            int nCaption, nExtra;
            int cy, nBottom;
        };
        const int kTall = cyImage + 7, kShort = cyImage - 5;
        const Case cases[] = {
            {"no tabs", {}, false, false, 0, 0, cyImage, 24},
            {"a taller first tab", {kTall, kShort}, false, false, 0, 0, kTall, 24},
            {"a shorter first tab", {kShort, kTall}, false, false, 0, 0, cyImage, 24},
            {"a hidden and an invisible tab before a taller one", {-kShort, 0, kTall}, false, false, 0, 0, kTall, 24},
            {"a caption the toolkit paints", {}, true, false, 30, 4, cyImage, 30 + 24 + 30 + 4},
            {"a caption on glass", {}, true, true, 30, 4, cyImage, 30 + 24},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            TestRibbonBar2010 bar;
            for (int nHeight : c.tabs)
                bar.AddTab(nHeight < 0 ? -nHeight : (nHeight == 0 ? kTall + 20 : nHeight), nHeight < 0,
                           nHeight != 0);
            bar.m_bInCaption = c.bInCaption;
            bar.m_bComposited = c.bComposited;
            bar.m_nCaption = c.nCaption;
            bar.m_nCaptionExtra = c.nExtra;
            CExtRibbonButtonFile button;
            button.SetBar(&bar);
            Canvas canvas(10, 10);
            ASSERT_TRUE(skin.LayoutRibbonFileButtonInCaption(canvas.DC(), NULL, &button));
            EXPECT_EQ(CSize(cx, c.cy), button.GetSize());
            EXPECT_EQ(CRect(nLeft, c.nBottom - c.cy, nLeft + cx, c.nBottom), button.GetRect());
            // The tab row hook sees the row the button stands in.
            EXPECT_EQ(CRect(0, c.nBottom - 24, 300, c.nBottom), bar.m_rcLaidTabRow);
            button.SetBar(NULL);
        }
    }
    // No image or a bar that is no ribbon bar: no place of the skin's.
    Built<CExtPaintManagerOffice2010_R2_Blue> skin;
    Canvas canvas(10, 10);
    CExtRibbonButtonFile alone;
    EXPECT_FALSE(skin.LayoutRibbonFileButtonInCaption(canvas.DC(), NULL, &alone));
    TestRibbonBar2010 bar;
    CExtRibbonButtonFile button, plainButton;
    button.SetBar(&bar);
    plainButton.SetBar(&bar);
    // High contrast: the plain look's answer and place.
    CExtSystemColors::SetTestColor(COLOR_BTNFACE, RGB(0, 0, 0));
    CExtPaintManager plain;
    const bool bPlain = plain.LayoutRibbonFileButtonInCaption(canvas.DC(), NULL, &plainButton);
    EXPECT_EQ(bPlain, skin.LayoutRibbonFileButtonInCaption(canvas.DC(), NULL, &button));
    EXPECT_EQ(plainButton.GetRect(), button.GetRect());
    skintest::UseGreyFaceAt32Bits();
    skin.m_bmpRibbonFileButton.Empty();
    EXPECT_FALSE(skin.LayoutRibbonFileButtonInCaption(canvas.DC(), NULL, &button));
    button.SetBar(NULL);
    plainButton.SetBar(NULL);
}

TEST_F(Office2010RibbonFrame, OnlyACaptionOnGlassMovesTheRoundFileButtonAndTheQuickAccessButtons)
{
    // A frame the toolkit skins either way; only on glass with the ribbon
    // do the Office 2007 editions move their caption items.
    RibbonFrame2010 frame;
    Canvas canvas(10, 10);
    const struct {
        const char* name;
        bool bBridged;
        CPoint ptSecond, ptThird;
    } cases[] = {
        {"caption the toolkit paints", false, CPoint(0, 0), CPoint(0, 0)},
        {"caption on glass", true, CPoint(3, 6), CPoint(0, 3)},
    };
    Built<CExtPaintManagerOffice2007_R2_LunaBlue> second;
    Built<CExtPaintManagerOffice2007_R3_LunaBlue> third;
    for (CExtPaintManagerOffice2007_Impl* pSkin : {static_cast<CExtPaintManagerOffice2007_Impl*>(&second),
                                                   static_cast<CExtPaintManagerOffice2007_Impl*>(&third)}) {
        FillRows2010(pSkin->m_bmpRibbonFileButton, 30, 26, {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200)});
        pSkin->m_nRibbonFileButtonRowHeight = 26;
    }
    const CSize size(second.ScaleDpi(30, 0), second.ScaleDpi(26, 1));
    ScopedComposition composition;
    TestRibbonBar2010 bar;
    bar.m_pNcFrameImpl = &frame;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frame.m_bBridged = c.bBridged;
        CExtRibbonButtonFile button;
        ASSERT_TRUE(second.LayoutRibbonFileButtonInCaption(canvas.DC(), &frame, &button));
        EXPECT_EQ(CRect(c.ptSecond, size), button.GetRect());
        ASSERT_TRUE(third.LayoutRibbonFileButtonInCaption(canvas.DC(), &frame, &button));
        EXPECT_EQ(CRect(c.ptThird, size), button.GetRect());
        // A quick access button in the caption: 2 lower on glass.
        CExtBarButton qatb;
        RECT rc = {10, 4, 30, 26};
        second.AdjustRibbonCaptionQatbButtonRect(&qatb, rc, &bar);
        EXPECT_EQ(CRect(10, 4, 30, 26) + CPoint(0, c.bBridged ? 2 : 0), CRect(rc));
    }
    bar.m_pNcFrameImpl = NULL;
}

TEST_F(Office2010RibbonFrame, OnAComposedCaptionTheTabRowShowsTheGlassImage)
{
    Built<CExtPaintManagerOffice2010_R1> skin;
    ASSERT_FALSE(skin.m_bmpRibbonTabRowGlass.IsEmpty());
    TestRibbonBar2010 bar;
    RibbonFrame2010 frame;
    bar.m_pNcFrameImpl = &frame;
    const CRect rcClient(0, 0, 200, 80), rcTabBand(0, 10, 200, 40), rcExtended(0, 20, 200, 44);
    const CRect rcGlass(0, 10, 200, 44);
    const auto glass = Drawn(200, 60, [&](CDC& dc) {
        ::SetStretchBltMode(dc.GetSafeHdc(), HALFTONE);
        skin.m_bmpRibbonTabRowGlass.AlphaBlendSkinWhole(dc.GetSafeHdc(), rcGlass, skin.m_rcRibbonTabRowGlassBorders, 2,
                                                        true, true, 255);
    });
    auto paint = [&](CDC& dc) { skin.PaintRibbonTabArea(dc, rcClient, rcTabBand, rcExtended, &bar); };
    const auto active = Drawn(200, 60, [&](CDC& dc) { dc.FillSolidRect(&rcExtended, skin.m_clrRibbonTabRowActive); });
    {
        ScopedComposition composition;
        frame.m_bBridged = true;
        EXPECT_EQ(0, DifferingPixels(glass, Drawn(200, 60, paint)));
        // A right-to-left DC gets the same picture and its layout back.
        Canvas rtl(200, 60, kWhite);
        ::SetLayout(rtl.Handle(), LAYOUT_RTL);
        paint(rtl.DC());
        EXPECT_EQ(DWORD(LAYOUT_RTL), ::GetLayout(rtl.Handle()));
        ::SetLayout(rtl.Handle(), 0);
        int nDiffering = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 200; ++x)
                nDiffering += rtl.Pixel(x, y) != glass[y * 200 + x];
        EXPECT_EQ(0, nDiffering);
        // The frame not on glass with the ribbon: the active colour.
        frame.m_bBridged = false;
        EXPECT_EQ(0, DifferingPixels(active, Drawn(200, 60, paint)));
        // An Office 2007 edition with such an image keeps its colours: its
        // glass never reaches over the tab row.
        Built<CExtPaintManagerOffice2007_R3_LunaBlue> office2007;
        office2007.m_bmpRibbonTabRowGlass.AssignFromBitmap(skin.m_bmpRibbonTabRowGlass);
        frame.m_bBridged = true;
        EXPECT_LT(0, DifferingPixels(glass, Drawn(200, 60, [&](CDC& dc) {
                                         office2007.PaintRibbonTabArea(dc, rcClient, rcTabBand, rcExtended, &bar);
                                     })));
    }
    // Without composition the colours stay, also for a bridged frame.
    EXPECT_EQ(0, DifferingPixels(active, Drawn(200, 60, paint)));
    bar.m_pNcFrameImpl = NULL;
}

TEST_F(Office2010RibbonFrame, TheFirstReleasesTabRowHasATopLineAndTheFileArea)
{
    Built<CExtPaintManagerOffice2007_R1> skin;
    ASSERT_FALSE(skin.m_bmpRibbonTabRowFileArea.IsEmpty());
    TestRibbonBar2010 bar;
    const CRect rcClient(0, 0, 200, 80), rcTabBand(0, 10, 200, 34), rcExtended(0, 10, 200, 36);
    auto paint = [&](CExtPaintManager& pm, CExtRibbonPage* pPage) {
        return Drawn(200, 60, [&](CDC& dc) { pm.PaintRibbonTabArea(dc, rcClient, rcTabBand, rcExtended, pPage); });
    };
    const auto line = Drawn(200, 60, [&](CDC& dc) { dc.FillSolidRect(0, 10, 200, 1, RGB(0xD8, 0xD6, 0xD6)); });
    // No file button: the line alone.
    EXPECT_EQ(0, DifferingPixels(line, paint(skin, &bar)));
    // With one: the file area from the client's left to 6 pixels past the
    // button, over the tab row, its 10-pixel right part unstretched.
    ASSERT_TRUE(bar.CreateFileButton());
    bar.GetFileButton()->SetRect(CRect(5, 12, 45, 32));
    const auto area = Drawn(200, 60, [&](CDC& dc) {
        dc.FillSolidRect(0, 10, 200, 1, RGB(0xD8, 0xD6, 0xD6));
        ::SetStretchBltMode(dc.GetSafeHdc(), HALFTONE);
        skin.m_bmpRibbonTabRowFileArea.AlphaBlendSkinWhole(dc.GetSafeHdc(), CRect(0, 10, 51, 34), CRect(0, 0, 10, 0),
                                                           2, true, true, 255);
    });
    EXPECT_EQ(0, DifferingPixels(area, paint(skin, &bar)));
    // A page that is no ribbon bar, and high contrast: nothing.
    CExtRibbonPage page;
    const auto blank = Drawn(200, 60, [](CDC&) {});
    EXPECT_EQ(0, DifferingPixels(blank, paint(skin, &page)));
    CExtSystemColors::SetTestColor(COLOR_BTNFACE, RGB(255, 255, 255));
    EXPECT_EQ(0, DifferingPixels(blank, paint(skin, &bar)));
    skintest::UseGreyFaceAt32Bits();
}

TEST_F(Office2010RibbonFrame, TheFirstReleasesFileButtonIsATextButtonWithABackgroundOnlyWhenTouched)
{
    Built<CExtPaintManagerOffice2007_R1> skin;
    // Rows: hot (or menu open) red, pressed green.
    FillRows2010(skin.m_bmpRibbonFileTextButton, 35, 22, {RGB(200, 0, 0), RGB(0, 200, 0)});
    TestRibbonBar2010 bar;
    ASSERT_TRUE(bar.CreateFileButton());
    CExtRibbonButtonFile& button = *bar.GetFileButton();
    const CRect rc(10, 6, 60, 30);
    button.SetRect(rc);
    const CRect rcWide(rc.left - 2, rc.top, rc.right + 1, rc.bottom);
    // The background row (or none), then the text with its arrow.
    auto expected = [&](int nRow) {
        return Drawn(80, 40, [&](CDC& dc) {
            if (nRow >= 0) {
                ::SetStretchBltMode(dc.GetSafeHdc(), HALFTONE);
                skin.m_bmpRibbonFileTextButton.AlphaBlendSkin(dc.GetSafeHdc(), rcWide,
                                                              CRect(0, nRow * 22, 35, (nRow + 1) * 22),
                                                              CRect(3, 3, 3, 3), 2, true, true, 255);
            }
            HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), bar.GetBarFont(false, true));
            dc.SetBkMode(TRANSPARENT);
            dc.SetTextColor(skin.m_clrRibbonGroupCollapsedText);
            CRect rcText = rcWide;
            rcText.right -= 3;
            skin.PaintRibbonButtonText(dc, button.GetText(), rcText, DT_CENTER | DT_VCENTER | DT_SINGLELINE, true, 0,
                                       &skin.m_bmpRibbonDropDownArrow, &button);
            ::SelectObject(dc.GetSafeHdc(), hOld);
        });
    };
    const struct {
        const char* name;
        bool bHover, bPressed, bDisabled, bMenuOpen;
        int nRow;
    } cases[] = {
        {"idle", false, false, false, false, -1},
        {"hovered", true, false, false, false, 0},
        {"pressed", true, true, false, false, 1},
        {"disabled and hovered", true, false, true, false, -1},
        {"menu open, pressed and disabled", false, true, true, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bar.m_nTrackingButtonIndex = c.bMenuOpen ? bar.GetButtonIndex(&button) : -1;
        ASSERT_EQ(c.bMenuOpen, CExtPaintManagerOffice2007_Impl::IsRibbonButtonMenuOpen(&button));
        button.SetHover(c.bHover);
        const UINT nPressed = CExtBarButton::stylePressed, nDisabled = CExtBarButton::styleDisabled;
        button.ModifyStyle(c.bPressed ? nPressed : 0, c.bPressed ? 0 : nPressed);
        button.ModifyStyle(c.bDisabled ? nDisabled : 0, c.bDisabled ? 0 : nDisabled);
        const auto ours = Drawn(80, 40, [&](CDC& dc) { EXPECT_TRUE(skin.PaintRibbonFileButtonInCaption(dc, &button)); });
        EXPECT_EQ(0, DifferingPixels(expected(c.nRow), ours));
        // The widened left column is the row's colour or untouched.
        const COLORREF clrEdge = c.nRow == 0 ? RGB(200, 0, 0) : c.nRow == 1 ? RGB(0, 200, 0) : kWhite;
        EXPECT_EQ(clrEdge, ours[(rc.top + 10) * 80 + rc.left - 2]);
        // The file button reaches the ribbon look as a push button: the same
        // picture; another edition draws it otherwise.
        PushButtonPaintData data(&button, true, rc, button.GetText(), NULL, true, c.bHover, c.bPressed, false,
                                 !c.bDisabled, true, false, false, 0);
        EXPECT_EQ(0, DifferingPixels(ours, Drawn(80, 40, [&](CDC& dc) { skin.PaintRibbonButton(dc, data); })));
        PushButtonPaintData pushed(&button, true, rc, button.GetText(), NULL, true, c.bHover, c.bPressed, false,
                                   !c.bDisabled, true, false, false, 0);
        EXPECT_EQ(0, DifferingPixels(ours, Drawn(80, 40, [&](CDC& dc) { skin.PaintPushButton(dc, pushed); })));
    }
    bar.m_nTrackingButtonIndex = -1;
    button.SetHover(false);
    button.ModifyStyle(0, CExtBarButton::stylePressed | CExtBarButton::styleDisabled);
    Built<CExtPaintManagerOffice2007_R2_LunaBlue> other;
    PushButtonPaintData data(&button, true, rc, button.GetText(), NULL, true, false, false, false, true, true, false,
                             false, 0);
    EXPECT_LT(0, DifferingPixels(expected(-1), Drawn(80, 40, [&](CDC& dc) { other.PaintRibbonButton(dc, data); })));
    // The ribbon's own layout, even with a round file-button image.
    Canvas canvas(10, 10);
    FillRows2010(skin.m_bmpRibbonFileButton, 30, 20, {RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9)});
    skin.m_nRibbonFileButtonRowHeight = 20;
    EXPECT_FALSE(skin.LayoutRibbonFileButtonInCaption(canvas.DC(), NULL, &button));
    // Many paints leave no GDI object behind.
    Canvas target(80, 40);
    button.SetHover(true);
    skin.PaintRibbonFileButtonInCaption(target.DC(), &button);
    const int nBefore = qlmtest::CountGdiObjects();
    for (int i = 0; i < 50; ++i)
        skin.PaintRibbonFileButtonInCaption(target.DC(), &button);
    EXPECT_EQ(nBefore, qlmtest::CountGdiObjects());
}
