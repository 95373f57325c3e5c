// The ribbon bar on a composited caption: the title's place between the
// quick access toolbar and the window manager's caption buttons, the quick
// access buttons keyed over the glass (opaque where they draw, glass where
// they do not), and the file button's animation keeping the glass.
#include <gtest/gtest.h>

#include "ExtRibbonButtonQuickAccess.h"
#include "RibbonCaptionFrame.h"
#include "RibbonGlassTestSupport.h"

#include <vector>

using namespace ribbonharness;
using controlstest::PumpPending;

namespace {

const COLORREF kExpandInk = RGB(0xC8, 0x1E, 0x1E);

// The caption skin on glass: it logs the caption rectangles it is given
// (and paints nothing there), and paints the quick access overflow button's
// left half in one colour, leaving its right half to the glass.
class CGlassCaptionSkin : public CCaptionSkin {
public:
    std::vector<CRect> m_captionRects;
    void PaintNcFrameCaption(CDC&, const RECT& rcCaption, bool, const CWnd*, LPARAM = 0) override
    {
        m_captionRects.push_back(rcCaption);
    }
    // Buttons animate in five steps when asked for.
    bool m_bAnimated = false;
    const CExtAnimationParameters* GetAnimationParameters(int eAPT, CObject* pHelperSrc,
                                                          const CExtAnimationClient* pClient, LPARAM lParam = 0) override
    {
        if (m_bAnimated)
            return &ExtAnimationParameterSet(1);
        return CCaptionSkin::GetAnimationParameters(eAPT, pHelperSrc, pClient, lParam);
    }
    bool PaintRibbonQatbExpandButton(CDC& dc, CExtBarButton* pButton, LPARAM = 0) override
    {
        CRect rc = pButton->GetRect();
        rc.right = rc.left + rc.Width() / 2;
        dc.FillSolidRect(&rc, kExpandInk);
        return true;
    }
};

DWORD Opaque(COLORREF clr) { return 0xFF000000u | (GetRValue(clr) << 16) | (GetGValue(clr) << 8) | GetBValue(clr); }
const DWORD kGlass = 0x00000000u;

bool NearKey(DWORD px)
{
    const auto close = [](int a, int b) { return a - b <= 10 && b - a <= 10; };
    return close((px >> 16) & 0xFF, 0xA4) && close((px >> 8) & 0xFF, 0xA4) && close(px & 0xFF, 0xA4);
}

class RibbonCaptionGlass : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pPrevious = g_PaintManagerHolder.GetPaintManager()->GetRuntimeClass();
        m_pSkin = new CGlassCaptionSkin;
        g_PaintManagerHolder.InstallPaintManager(m_pSkin);
        m_pFrame = new CSkinnedRibbonFrame;
        ASSERT_TRUE(m_pFrame->CreateHost());
        ASSERT_TRUE(Bar().IsFrameCaptionComposited());
    }
    void TearDown() override
    {
        if (m_pFrame != NULL && m_pFrame->GetSafeHwnd() != NULL)
            m_pFrame->DestroyWindow();
        PumpPending();
        g_PaintManagerHolder.InstallPaintManager((CExtPaintManager*)m_pPrevious->CreateObject());
    }
    CExtRibbonBar& Bar() { return m_pFrame->m_wndRibbon; }

    ScopedFakeWindowManager m_wm;
    CRuntimeClass* m_pPrevious = NULL;
    CGlassCaptionSkin* m_pSkin = NULL;
    CSkinnedRibbonFrame* m_pFrame = NULL;
};

TEST_F(RibbonCaptionGlass, TheTitleLiesBetweenTheToolbarAndTheWindowManagersButtons)
{
    CExtRibbonBar& bar = Bar();
    ASSERT_FALSE(bar.m_rcCaptionQatb.IsRectEmpty());
    CRect rcFrameClient;
    m_pFrame->GetClientRect(&rcFrameClient);
    const int nCaption = ::GetSystemMetrics(SM_CYFRAME) + ::GetSystemMetrics(SM_CYCAPTION);
    const CRect rcWhole(bar.m_rcCaptionQatb.right, 0, rcFrameClient.right, nCaption);
    struct Case {
        const char* name;
        LPCTSTR lpszTitle;
        bool bButtonBounds;
        int nButtonsLeft;
        CRect rcExpected;
    } const cases[] = {
        {"the buttons begin inside the caption", L"Caption", true, 600, CRect(rcWhole.left, 0, 600, nCaption)},
        {"the buttons begin right of the caption", L"Caption", true, rcWhole.right + 40, rcWhole},
        {"the window manager gives no bounds", L"Caption", false, 0, rcWhole},
        {"no title: no text rectangle", L"", true, 600, CRect(0, 0, 0, 0)},
    };
    CRect rcClient;
    bar.GetClientRect(&rcClient);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_pFrame->SetWindowText(c.lpszTitle);
        PumpPending();
        FakeWindowManager& wm = FakeWindowManager::Get();
        wm.bButtonBounds = c.bButtonBounds;
        wm.rcButtonBounds = CRect(c.nButtonsLeft, 0, c.nButtonsLeft + 100, nCaption);
        m_pSkin->m_captionRects.clear();
        mfctest::Canvas canvas(rcClient.Width(), rcClient.Height(), RGB(0, 0, 0));
        bar.PaintGlassClient(canvas.DC());
        ASSERT_EQ(1u, m_pSkin->m_captionRects.size());
        EXPECT_EQ(c.rcExpected, m_pSkin->m_captionRects[0]);
    }
}

TEST_F(RibbonCaptionGlass, TheQuickAccessButtonsAreOpaqueWhereTheyDrawAndGlassElsewhere)
{
    CExtRibbonBar& bar = Bar();
    CExtBarButton* pExpand = bar.GetQatbExpandButton();
    ASSERT_NE(nullptr, pExpand);
    const CRect rcExpand = pExpand->GetRect();
    ASSERT_GE(rcExpand.Width(), 4);
    const int nBand = bar.GetCaptionBandHeight();
    ASSERT_LE(rcExpand.bottom, nBand);

    CRect rcClient;
    bar.GetClientRect(&rcClient);
    mfctest::Canvas canvas(rcClient.Width(), rcClient.Height(), RGB(0, 0, 0));
    bar.PaintGlassClient(canvas.DC());

    const int xHalf = rcExpand.left + rcExpand.Width() / 2;
    // The band starts a pixel above the bar's window.
    for (int y = std::max(rcExpand.top, 0L); y < rcExpand.bottom; y++) {
        for (int x = rcExpand.left; x < rcExpand.right; x++) {
            const DWORD nExpected = x < xHalf ? Opaque(kExpandInk) : kGlass;
            ASSERT_EQ(nExpected, canvas.Argb(x, y)) << x << ", " << y;
        }
    }
    // In the whole toolbar's share of the band every pixel is either glass
    // or opaque, and the key colour shows nowhere.
    CRect rcUnion(0, 0, 0, 0);
    for (int i = 0; i < bar.GetQatbButtonCount(false); i++) {
        CExtBarButton* pButton = bar.GetQatbButton(i, false);
        if (pButton->IsVisible() && (pButton->GetStyle() & CExtBarButton::styleHidden) == 0)
        {
            const CRect rc = pButton->GetRect();
            rcUnion.UnionRect(&rcUnion, &rc);
        }
    }
    ASSERT_FALSE(rcUnion.IsRectEmpty());
    rcUnion.top = std::max(rcUnion.top, 0L);
    rcUnion.bottom = nBand;
    int nOpaque = 0, nGlass = 0;
    for (int y = rcUnion.top; y < rcUnion.bottom; y++) {
        for (int x = rcUnion.left; x < rcUnion.right; x++) {
            const DWORD px = canvas.Argb(x, y);
            ASSERT_FALSE(NearKey(px)) << x << ", " << y;
            ASSERT_TRUE(px == kGlass || (px >> 24) == 0xFF) << std::hex << px << std::dec << " at " << x << ", " << y;
            (px == kGlass ? nGlass : nOpaque)++;
        }
    }
    EXPECT_GT(nOpaque, 0);
    EXPECT_GT(nGlass, 0);
}

// A picture of the size: its left half opaque red, its right half black
// of the given alpha.
void FillHalfRedHalfBlack(CExtBitmap& bmp, const CSize& size, int nBlackAlpha)
{
    ASSERT_TRUE(bmp.CreateFilled(RGB(255, 0, 0), size, 255));
    for (int y = 0; y < size.cy; y++)
        for (int x = size.cx / 2; x < size.cx; x++)
            bmp.SetPixelColorAndAlpha(x, y, RGB(0, 0, 0), nBlackAlpha);
}

TEST_F(RibbonCaptionGlass, TheFileButtonsAnimationKeepsTheGlass)
{
    CExtRibbonBar& bar = Bar();
    CExtRibbonButtonFile* pFile = bar.GetFileButton();
    ASSERT_NE(nullptr, pFile);
    CRect rcFile = pFile->GetRect();
    rcFile.OffsetRect(0, -std::min(rcFile.top, 0L));
    ASSERT_GE(rcFile.Width(), 4);
    const CSize size = rcFile.Size();
    CRect rcClient;
    bar.GetClientRect(&rcClient);
    m_pSkin->m_bAnimated = true;
    struct Case {
        const char* name;
        bool bGlass;
    } const cases[] = {{"a composited caption", true}, {"a toolkit-painted caption", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.bGlass)
            m_pFrame->m_nOptions |= CExtNcFrameImpl::optionUseDwm;
        else
            m_pFrame->m_nOptions &= BYTE(~CExtNcFrameImpl::optionUseDwm);
        ASSERT_EQ(c.bGlass, bar.IsFrameCaptionComposited());
        // A captured look: black becomes transparent on glass only.
        for (const bool bTarget : {false, true}) {
            CExtBitmap& bmp = pFile->GetAnimationImage(bTarget);
            FillHalfRedHalfBlack(bmp, size, 255);
            pFile->OnAnimationTargetCaptured(&bmp);
            BYTE nAlpha = 0;
            EXPECT_EQ(RGB(255, 0, 0), bmp.GetPixelColor(0, 0, &nAlpha));
            EXPECT_EQ(255, nAlpha);
            bmp.GetPixelColor(size.cx - 1, 0, &nAlpha);
            EXPECT_EQ(c.bGlass ? 0 : 255, nAlpha);
        }
        // A running frame of keyed looks over a white picture: on glass the
        // keyed half shows black (glass), else the picture's own white.
        for (const bool bTarget : {false, true})
            FillHalfRedHalfBlack(pFile->GetAnimationImage(bTarget), size, 0);
        pFile->SetAnimationSite(&bar);
        pFile->EnableAnimation(true);
        pFile->SetAnimationRect(rcFile);
        pFile->SetAnimationStep(0);
        ASSERT_TRUE(pFile->IsAnimationRunning(pFile->GetAnimationEvent()));
        mfctest::Canvas canvas(rcClient.Width(), rcClient.Height(), RGB(0, 0, 0));
        canvas.DC().FillSolidRect(&rcClient, RGB(255, 255, 255));
        EXPECT_TRUE(pFile->PaintAnimationFrame(canvas.DC()));
        const int y = rcFile.top + size.cy / 2;
        EXPECT_EQ(0x00FF0000u, canvas.Argb(rcFile.left + 1, y) & 0x00FFFFFFu);
        EXPECT_EQ(c.bGlass ? 0x00000000u : 0x00FFFFFFu, canvas.Argb(rcFile.right - 2, y) & 0x00FFFFFFu);
        pFile->ResetAnimationImages();
    }
}

} // namespace
