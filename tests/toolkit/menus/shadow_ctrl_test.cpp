// The layered shadow window, checked through a stand-in of the layered
// update that keeps a copy of the image it is given (a screen grab under
// Xvfb shows no alpha): which kinds make a window, where it goes, its
// styles and z-order, its premultiplied image, and a failed update.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "AfxWndClass.h"
#include "ExtPopupMenuWnd.h"
#include "ExtScreenFacilities.h"
#include "ExtShadowCtrl.h"
#include "ExtSystemColors.h"
#include "controls/WindowTestSupport.h"

namespace {

struct LayeredUpdate {
    HWND hWnd = NULL;
    POINT ptDst = {};
    SIZE size = {};
    BYTE nAlpha = 0;
    BYTE nAlphaFormat = 0;
    DWORD dwFlags = 0;
    std::vector<DWORD> pixels; // top-down copy of the image
};
std::vector<LayeredUpdate> g_updates;
BOOL g_bUpdateResult = TRUE;

BOOL WINAPI RecordingUpdateLayeredWindow(HWND hWnd, HDC, POINT* pptDst, SIZE* psize, HDC hdcSrc, POINT*, COLORREF,
                                         BLENDFUNCTION* pBlend, DWORD dwFlags)
{
    LayeredUpdate update;
    update.hWnd = hWnd;
    update.ptDst = *pptDst;
    update.size = *psize;
    update.nAlpha = pBlend->SourceConstantAlpha;
    update.nAlphaFormat = pBlend->AlphaFormat;
    update.dwFlags = dwFlags;
    HBITMAP hBitmap = HBITMAP(::GetCurrentObject(hdcSrc, OBJ_BITMAP));
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = psize->cx;
    bmi.bmiHeader.biHeight = -psize->cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    update.pixels.resize(size_t(psize->cx) * size_t(psize->cy));
    ::GetDIBits(hdcSrc, hBitmap, 0, UINT(psize->cy), update.pixels.data(), &bmi, DIB_RGB_COLORS);
    g_updates.push_back(update);
    return g_bUpdateResult;
}

BOOL WINAPI AcceptingSetLayeredWindowAttributes(HWND, COLORREF, BYTE, DWORD) { return TRUE; }

class ShadowCtrl : public testing::Test {
protected:
    void SetUp() override
    {
        m_pfnOldUpdate = g_PaintManagerHolder.m_pfnUpdateLayeredWindow;
        m_pfnOldAttributes = g_PaintManagerHolder.m_pfnSetLayeredWindowAttributes;
        g_PaintManagerHolder.m_pfnUpdateLayeredWindow = RecordingUpdateLayeredWindow;
        if (g_PaintManagerHolder.m_pfnSetLayeredWindowAttributes == NULL)
            g_PaintManagerHolder.m_pfnSetLayeredWindowAttributes = AcceptingSetLayeredWindowAttributes;
        g_updates.clear();
        g_bUpdateResult = TRUE;
        // The window's own logic is checked through the recorded updates,
        // whatever this screen does with translucent pixels.
        CExtScreenFacilities::SetTestAnswers(true, true);
        m_hPopup = ::CreateWindowExW(WS_EX_TOPMOST, L"Static", L"", WS_POPUP, 100, 120, 100, 80, NULL,
                                     NULL, ::GetModuleHandleW(NULL), NULL);
        m_popup.Attach(m_hPopup);
    }
    void TearDown() override
    {
        m_shadow.reset();
        m_popup.Detach();
        ::DestroyWindow(m_hPopup);
        g_PaintManagerHolder.m_pfnUpdateLayeredWindow = m_pfnOldUpdate;
        g_PaintManagerHolder.m_pfnSetLayeredWindowAttributes = m_pfnOldAttributes;
        CExtSystemColors::ResetTestValues();
        CExtScreenFacilities::ResetTestAnswers();
    }
    CExtShadowCtrl& Shadow()
    {
        if (!m_shadow)
            m_shadow.reset(new CExtShadowCtrl);
        return *m_shadow;
    }
    HWND m_hPopup = NULL;
    CWnd m_popup;
    std::unique_ptr<CExtShadowCtrl> m_shadow;
    CExtPaintManager::CExtPaintManagerAutoPtr::UpdateLayeredWindowFn m_pfnOldUpdate = NULL;
    CExtPaintManager::CExtPaintManagerAutoPtr::SetLayeredWindowAttributesFn m_pfnOldAttributes = NULL;
};

TEST_F(ShadowCtrl, KindsOutsideOneToFiveMeanSix)
{
    EXPECT_EQ(CExtShadowCtrl::NormalizeKind(0), 0);
    EXPECT_EQ(CExtShadowCtrl::NormalizeKind(3), 3);
    EXPECT_EQ(CExtShadowCtrl::NormalizeKind(7), 6);
    EXPECT_EQ(CExtShadowCtrl::NormalizeKind(-1), 6);
    EXPECT_EQ(CExtShadowCtrl::GetExtension(-1), 6);
    EXPECT_EQ(CExtShadowCtrl::GetMargin(4), 8);
    EXPECT_EQ(CExtShadowCtrl::GetBandAlpha(6, false, 0), 75);
    EXPECT_EQ(CExtShadowCtrl::GetBandAlpha(2, true, 1), 19);
}

TEST_F(ShadowCtrl, PictureHasAClearInteriorAndBlackBandsWithTheTableAlphas)
{
    CExtBitmap bmp;
    ASSERT_TRUE(CExtShadowCtrl::BuildPicture(bmp, 4));
    EXPECT_EQ(bmp.GetSize(), CSize(32, 32));
    BYTE nAlpha = 99;
    bmp.GetPixelColor(10, 10, &nAlpha);
    EXPECT_EQ(nAlpha, 0);
    EXPECT_EQ(bmp.GetPixelColor(28, 16, &nAlpha), RGB(0, 0, 0));
    EXPECT_EQ(nAlpha, 68);
    bmp.GetPixelColor(31, 16, &nAlpha);
    EXPECT_EQ(nAlpha, 31);
    bmp.GetPixelColor(16, 28, &nAlpha);
    EXPECT_EQ(nAlpha, 74);
    bmp.GetPixelColor(28, 0, &nAlpha); // the fade-in at the top end
    EXPECT_EQ(nAlpha, 0);
    EXPECT_FALSE(CExtShadowCtrl::BuildPicture(bmp, 0));
}

TEST_F(ShadowCtrl, KindZeroMakesNoWindow)
{
    EXPECT_FALSE(Shadow().CreateShadow(&m_popup, 0));
    EXPECT_EQ(Shadow().GetSafeHwnd(), (HWND)NULL);
    EXPECT_TRUE(g_updates.empty());
}

TEST_F(ShadowCtrl, NeverForAChildWindowOrAScreenOfFourteenBits)
{
    HWND hChild = ::CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, m_hPopup, NULL,
                                    ::GetModuleHandleW(NULL), NULL);
    CWnd child;
    child.Attach(hChild);
    EXPECT_FALSE(Shadow().CreateShadow(&child, 4));
    child.Detach();
    EXPECT_EQ(Shadow().GetSafeHwnd(), (HWND)NULL);
    CExtSystemColors::SetTestScreenColorDepth(14);
    EXPECT_FALSE(Shadow().IsAvailable());
    EXPECT_FALSE(Shadow().CreateShadow(&m_popup, 4));
    EXPECT_EQ(Shadow().GetSafeHwnd(), (HWND)NULL);
    EXPECT_FALSE(Shadow().CreateShadow(NULL, 4));
}

TEST_F(ShadowCtrl, WindowLiesBehindThePopupAndReachesKPixelsFurther)
{
    if (!Shadow().IsAvailable())
        GTEST_SKIP() << "no layered windows here";
    ASSERT_TRUE(Shadow().CreateShadow(&m_popup, 4));
    HWND hShadow = Shadow().GetSafeHwnd();
    ASSERT_NE(hShadow, (HWND)NULL);
    CRect rc;
    ::GetWindowRect(hShadow, &rc);
    EXPECT_EQ(rc, CRect(100, 120, 204, 204));
    WCHAR sClass[64] = {};
    ::GetClassNameW(hShadow, sClass, 64);
    EXPECT_STREQ(sClass, L"Professional Shadow");
    const DWORD dwExStyle = DWORD(::GetWindowLongW(hShadow, GWL_EXSTYLE));
    EXPECT_EQ(dwExStyle & 0x80028u, 0x80028u);
    EXPECT_EQ(::GetWindow(hShadow, GW_OWNER), m_hPopup);
    EXPECT_TRUE(::IsWindowVisible(hShadow));
    // The system keeps an owned window above its owner, so the shadow is the
    // popup's neighbour on top; its clear interior leaves the popup visible.
    EXPECT_EQ(::GetWindow(m_hPopup, GW_HWNDPREV), hShadow);
    EXPECT_EQ(Shadow().GetPopupHwnd(), m_hPopup);

    ASSERT_EQ(g_updates.size(), 1u);
    const LayeredUpdate& update = g_updates[0];
    EXPECT_EQ(update.hWnd, hShadow);
    EXPECT_EQ(update.nAlpha, 255);
    EXPECT_EQ(update.nAlphaFormat, AC_SRC_ALPHA);
    EXPECT_EQ(update.dwFlags, DWORD(ULW_ALPHA));
    EXPECT_EQ(update.size.cx, 104);
    EXPECT_EQ(update.size.cy, 84);
    auto pixel = [&](int x, int y) { return update.pixels[size_t(y) * 104 + size_t(x)]; };
    EXPECT_EQ(pixel(50, 40), 0u); // the popup's own area is clear
    const DWORD dwBand = pixel(101, 40);
    EXPECT_GT(dwBand >> 24, 0u);
    EXPECT_LE(dwBand & 0xFF, dwBand >> 24); // premultiplied: channels at most alpha

    // Fading uses the same image with another constant alpha.
    EXPECT_TRUE(Shadow().UpdateAlpha(100));
    EXPECT_EQ(g_updates.back().nAlpha, 100);
    // Destroying forgets the popup and the image.
    Shadow().DestroyWindow();
    EXPECT_EQ(Shadow().GetPopupHwnd(), (HWND)NULL);
    EXPECT_EQ(Shadow().m_bmpLayered.GetSafeHandle(), (HGDIOBJ)NULL);
    EXPECT_FALSE(Shadow().UpdateAlpha(100));
}

TEST_F(ShadowCtrl, KindSevenBehavesAsSix)
{
    if (!Shadow().IsAvailable())
        GTEST_SKIP() << "no layered windows here";
    ASSERT_TRUE(Shadow().CreateShadow(&m_popup, 7));
    CRect rc;
    ::GetWindowRect(Shadow().GetSafeHwnd(), &rc);
    EXPECT_EQ(rc, CRect(100, 120, 206, 206));
}

// Shadow windows of this process: test programs running beside this one
// make their own.
int ShadowWindowsOfThisProcess()
{
    struct SCount {
        int n = 0;
    } count;
    ::EnumWindows(
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            DWORD dwProcess = 0;
            ::GetWindowThreadProcessId(hWnd, &dwProcess);
            wchar_t szClass[64] = {};
            ::GetClassNameW(hWnd, szClass, 64);
            if (dwProcess == ::GetCurrentProcessId() && wcscmp(szClass, L"Professional Shadow") == 0)
                ((SCount*)lParam)->n++;
            return TRUE;
        },
        (LPARAM)&count);
    return count.n;
}

TEST_F(ShadowCtrl, FailedLayeredUpdateAnswersFalseAndLeavesNoWindow)
{
    if (!Shadow().IsAvailable())
        GTEST_SKIP() << "no layered windows here";
    g_bUpdateResult = FALSE;
    EXPECT_FALSE(Shadow().CreateShadow(&m_popup, 4));
    EXPECT_EQ(Shadow().GetSafeHwnd(), (HWND)NULL);
    EXPECT_EQ(0, ShadowWindowsOfThisProcess());
    // It works again once the update does.
    g_bUpdateResult = TRUE;
    EXPECT_TRUE(Shadow().CreateShadow(&m_popup, 4));
}

} // namespace

namespace {

TEST_F(ShadowCtrl, MakingAndDestroyingShadowWindowsLeavesNothingBehind)
{
    if (!Shadow().IsAvailable())
        GTEST_SKIP() << "no layered windows here";
    controlstest::ExpectRoundsLeaveNothingBehind([&] {
        CExtShadowCtrl shadow;
        ASSERT_TRUE(shadow.CreateShadow(&m_popup, 4));
        shadow.UpdateAlpha(128);
        shadow.DestroyWindow();
        g_updates.clear();
    });
}

// A menu whose own rectangle lies below the area it is drawn together with.
class CombinedMenu : public CExtPopupMenuWnd {
public:
    CRect GetAnimationRect() const override { return CRect(0, 20, 100, 100); }
};

TEST_F(ShadowCtrl, AMenuDrawnWithItsAreaGetsAShadowAroundBoth)
{
    if (!Shadow().IsAvailable())
        GTEST_SKIP() << "no layered windows here";
    CombinedMenu menu;
    ASSERT_TRUE(menu.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"", WS_POPUP, 300, 200, 100, 100, NULL, 0));
    menu.m_rcExcludeArea.SetRect(300, 200, 340, 220);
    menu.m_nCombineFlags |= CExtPopupBaseWnd::combineHasArea;
    {
        CExtShadowCtrl shadow;
        ASSERT_TRUE(shadow.CreateShadow(&menu, 4));
        ASSERT_FALSE(g_updates.empty());
        const LayeredUpdate& update = g_updates.back();
        ASSERT_EQ(update.size.cx, 104);
        ASSERT_EQ(update.size.cy, 104);
        auto alpha = [&](int x, int y) { return update.pixels[size_t(y) * 104 + size_t(x)] >> 24; };
        EXPECT_EQ(alpha(10, 10), 0u);  // inside the area
        EXPECT_EQ(alpha(50, 60), 0u);  // inside the menu
        EXPECT_GT(alpha(41, 10), 0u);  // the area's own band at its right
        EXPECT_EQ(alpha(70, 8), 0u);   // beside the area, above the menu
        EXPECT_GT(alpha(101, 60), 0u); // the menu's band
        shadow.DestroyWindow();
    }
    // Without the combined area the whole window rectangle has one shadow.
    menu.m_nCombineFlags = 0;
    CExtShadowCtrl plain;
    ASSERT_TRUE(plain.CreateShadow(&menu, 4));
    const LayeredUpdate& update = g_updates.back();
    EXPECT_EQ(update.pixels[size_t(10) * 104 + 41] >> 24, 0u);
    plain.DestroyWindow();
    menu.DestroyWindow();
}

} // namespace
