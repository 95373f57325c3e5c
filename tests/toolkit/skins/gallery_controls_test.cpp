// Test runs alone: it shows a frame and a popup menu, paints over them on the
// screen and reads the screen back.
//
// The skin gallery under every skin: each skin installed through the holder
// repaints every window of the frame without an exception or a failed
// assertion, and every control kind paints its whole rectangle with
// something of its own; with the visual styles unbound too. Writes one
// picture per skin for a person to look at.
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "ExtPaintManagerSkins.h"
#include "GalleryFaultRecorder.h"
#include "GalleryFrame.h"
#include "PngWriter.h"
#include "PointerPosition.h"
#include "menus/MenuTestSupport.h"
#include "../../ui/WindowPicture.h"

#include <set>
#include <string>

namespace {

using namespace skingallery;

// Painted on the screen over a window before it repaints: no painter of
// this toolkit draws it, so any pixel left of it was never painted.
const COLORREF kSentinel = RGB(255, 0, 254);

// The screen's pixels inside a rectangle (screen coordinates).
class ScreenArea {
public:
    explicit ScreenArea(const CRect& rc) : m_rc(rc), m_canvas(rc.Width(), rc.Height())
    {
        HDC hScreen = ::GetDC(NULL);
        ::BitBlt(m_canvas.Handle(), 0, 0, rc.Width(), rc.Height(), hScreen, rc.left, rc.top, SRCCOPY);
        ::ReleaseDC(NULL, hScreen);
    }
    int Count(COLORREF clr) const { return m_canvas.Count(clr); }
    // How many colours the area shows, up to nLimit.
    int Colours(size_t nLimit = 8) const
    {
        std::set<COLORREF> seen;
        for (int y = 0; y < m_rc.Height() && seen.size() < nLimit; y++)
            for (int x = 0; x < m_rc.Width() && seen.size() < nLimit; x++)
                seen.insert(m_canvas.Pixel(x, y));
        return (int)seen.size();
    }
    const mfctest::Canvas& Canvas() const { return m_canvas; }

private:
    CRect m_rc;
    mfctest::Canvas m_canvas;
};

void FillScreen(const CRect& rc, COLORREF clr)
{
    HDC hScreen = ::GetDC(NULL);
    HBRUSH hBrush = ::CreateSolidBrush(clr);
    ::FillRect(hScreen, &rc, hBrush);
    ::DeleteObject(hBrush);
    ::ReleaseDC(NULL, hScreen);
}

// The part's visible rectangle on the screen, clipped to the frame.
CRect VisibleRect(CWnd* pWnd, CWnd* pFrame)
{
    CRect rc, rcFrame;
    pWnd->GetWindowRect(&rc);
    pFrame->GetWindowRect(&rcFrame);
    rc.IntersectRect(rc, rcFrame);
    return rc;
}

// A skin that draws frames: it takes every window's non-client frame and
// counts its paints (drawing nothing).
class CFrameDrawingSkin : public CExtPaintManagerXP {
public:
    bool NcFrameIsSupported(const CWnd* pWnd, LPARAM) override { return pWnd != NULL; }
    void NcFramePaint(CDC&, const CExtCmdIcon*, LPCTSTR, UINT, const RECT&, const RECT&, const RECT&, const RECT&,
                      const RECT&, const RECT&, const RECT&, const RECT&, bool, bool, bool, int, int, int, int,
                      const CWnd*, LPARAM) override
    {
        ++s_nPaints;
    }
    static inline int s_nPaints = 0;
};

class GalleryControls : public ::testing::Test {
protected:
    // One frame for the whole program: closing a shown window costs
    // seconds under the test display.
    static CGalleryFrame* s_pFrame;
    popupmenutest::QuietMenuOpening m_quiet;

    static void SetUpTestSuite()
    {
        s_pFrame = new CGalleryFrame;
        if (!s_pFrame->CreateGallery())
            s_pFrame = nullptr;
        qlmtest::MovePointerTo(1200, 780);
    }
    void SetUp() override { ASSERT_NE(nullptr, s_pFrame) << "the gallery frame was not made"; }
    void TearDown() override
    {
        s_pFrame->CloseMenus();
        InstallSkin("CExtPaintManagerXP");
        g_PaintManagerHolder.RebindSystemLibraries(CExtSystemLibrarySource::SystemFolder());
    }

    // Installs the skin, lets the windows react and repaints the frame;
    // no exception and no failed assertion meanwhile.
    void InstallAndRepaint(const char* sSkin)
    {
        FaultRecorder faults;
        ASSERT_TRUE(InstallSkin(sSkin));
        PumpPending();
        s_pFrame->RecalcLayout();
        s_pFrame->SetShownStates();
        s_pFrame->RepaintAll();
        PumpPending();
        EXPECT_EQ(0, faults.Exceptions());
        EXPECT_EQ("", faults.FailedAssertions());
        ASSERT_STREQ(sSkin, g_PaintManagerHolder.GetPaintManager()->GetRuntimeClass()->m_lpszClassName);
    }

    // Every part, covered with the sentinel on the screen before the frame
    // repaints, shows no sentinel pixel, more than one colour and something
    // else than the panel's background at the probe point.
    void ExpectEveryPartPaints()
    {
        CPoint ptProbe(400, 130);
        s_pFrame->m_wndPanel.ClientToScreen(&ptProbe);
        const COLORREF clrBackground = ScreenArea(CRect(ptProbe, CSize(1, 1))).Canvas().Pixel(0, 0);
        const std::vector<CGalleryFrame::Part> parts = s_pFrame->Parts();
        for (const CGalleryFrame::Part& part : parts)
            FillScreen(VisibleRect(part.pWnd, s_pFrame), kSentinel);
        s_pFrame->RepaintAll();
        for (const CGalleryFrame::Part& part : parts) {
            SCOPED_TRACE(part.kind);
            const CRect rc = VisibleRect(part.pWnd, s_pFrame);
            ASSERT_FALSE(rc.IsRectEmpty());
            const ScreenArea area(rc);
            EXPECT_EQ(0, area.Count(kSentinel));
            EXPECT_GE(area.Colours(), 2);
            EXPECT_LT(area.Count(clrBackground), rc.Width() * rc.Height());
        }
    }

    // The open menu, printed through the window printing onto a canvas of
    // the sentinel (a menu may be a layered window, which screen painting
    // does not reach), covers it all and shows its items.
    void ExpectOpenMenuPaints()
    {
        FaultRecorder faults;
        ASSERT_TRUE(s_pFrame->OpenPopupMenu());
        CRect rc;
        s_pFrame->m_pMenu->GetWindowRect(&rc);
        mfctest::Canvas canvas(rc.Width(), rc.Height(), kSentinel);
        s_pFrame->m_pMenu->SendMessage(WM_PRINT, (WPARAM)canvas.Handle(),
                                       PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
        EXPECT_EQ(0, canvas.Count(kSentinel));
        std::set<COLORREF> colours;
        for (int y = 0; y < rc.Height(); y += 2)
            for (int x = 0; x < rc.Width(); x += 2)
                colours.insert(canvas.Pixel(x, y));
        EXPECT_GE(colours.size(), 3u);
        EXPECT_EQ(0, faults.Exceptions());
        EXPECT_EQ("", faults.FailedAssertions());
        s_pFrame->CloseMenus();
    }
};

CGalleryFrame* GalleryControls::s_pFrame = nullptr;

TEST_F(GalleryControls, EveryControlKindPaintsUnderEverySkin)
{
    for (const char* sSkin : SkinRotation()) {
        SCOPED_TRACE(sSkin);
        ASSERT_NO_FATAL_FAILURE(InstallAndRepaint(sSkin));
        ExpectEveryPartPaints();
        ExpectOpenMenuPaints();
    }
}

TEST_F(GalleryControls, EveryControlKindPaintsWithoutVisualStyles)
{
    g_PaintManagerHolder.RebindSystemLibraries(CExtSystemLibrarySource::Nothing());
    for (const char* sSkin : SkinRotation()) {
        SCOPED_TRACE(sSkin);
        ASSERT_NO_FATAL_FAILURE(InstallAndRepaint(sSkin));
        ExpectEveryPartPaints();
        ExpectOpenMenuPaints();
    }
}

// An install alone makes every window of the frame repaint all of itself:
// what was on the screen before (the sentinel) is gone once the change
// notices are delivered, without any repaint asked for.
TEST_F(GalleryControls, EveryWindowRepaintsAfterAnInstall)
{
    const std::vector<const char*>& rotation = SkinRotation();
    for (size_t i = 0; i <= rotation.size(); i++) {
        const char* sSkin = rotation[(i + 1) % rotation.size()];
        SCOPED_TRACE(sSkin);
        const std::vector<CGalleryFrame::Part> parts = s_pFrame->Parts();
        for (const CGalleryFrame::Part& part : parts)
            FillScreen(VisibleRect(part.pWnd, s_pFrame), kSentinel);
        ASSERT_TRUE(InstallSkin(sSkin));
        for (int n = 0; n < 5; n++) {
            PumpPending();
            ::Sleep(10);
        }
        for (const CGalleryFrame::Part& part : parts) {
            SCOPED_TRACE(part.kind);
            EXPECT_EQ(0, ScreenArea(VisibleRect(part.pWnd, s_pFrame)).Count(kSentinel));
        }
    }
}

// The frame is on the toolkit's skinned non-client frame: each skin of the
// rotation skins it exactly when it draws frames for it (the Office 2007
// first release does; the others leave the caption and borders to the
// system), and a skin that draws frames gets them to paint.
TEST_F(GalleryControls, TheFrameIsPaintedByASkinThatDrawsFrames)
{
    int nSkinning = 0;
    for (const char* sSkin : SkinRotation()) {
        SCOPED_TRACE(sSkin);
        ASSERT_NO_FATAL_FAILURE(InstallAndRepaint(sSkin));
        const bool bDraws = g_PaintManagerHolder->NcFrameIsSupported(s_pFrame);
        EXPECT_EQ(bDraws, s_pFrame->IsSkinningActive());
        nSkinning += bDraws ? 1 : 0;
    }
    EXPECT_LE(1, nSkinning) << "no skin of the rotation draws frames";
    ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(new CFrameDrawingSkin));
    PumpPending();
    EXPECT_TRUE(s_pFrame->IsSkinningActive());
    CFrameDrawingSkin::s_nPaints = 0;
    s_pFrame->RepaintAll();
    PumpPending();
    EXPECT_GT(CFrameDrawingSkin::s_nPaints, 0);
}

// build/pictures/skins/<class name>.png, for a person to look at (never
// compared): the frame as the screen shows it (a docked pane prints no
// caption through the window printing), with its caption and borders when
// the skin draws them, and its open popup menu printed through the window
// printing over it where it shows.
TEST_F(GalleryControls, PictureOfEachSkin)
{
    for (const char* sSkin : SkinRotation()) {
        SCOPED_TRACE(sSkin);
        ASSERT_NO_FATAL_FAILURE(InstallAndRepaint(sSkin));
        ASSERT_TRUE(s_pFrame->OpenPopupMenu());
        s_pFrame->RepaintAll();
        PumpPending();
        CRect rcMenu;
        const CRect rcFrame = s_pFrame->ShownRect();
        s_pFrame->m_pMenu->GetWindowRect(&rcMenu);
        mfctest::Canvas canvas(rcFrame.Width(), rcFrame.Height());
        HDC hScreen = ::GetDC(NULL);
        ::BitBlt(canvas.Handle(), 0, 0, rcFrame.Width(), rcFrame.Height(), hScreen, rcFrame.left, rcFrame.top,
                 SRCCOPY);
        ::ReleaseDC(NULL, hScreen);
        uitest::PrintWithChildren(s_pFrame->m_pMenu->GetSafeHwnd(), canvas.Handle(),
                                  POINT{rcMenu.left - rcFrame.left, rcMenu.top - rcFrame.top});
        const std::string sName = std::string(sSkin) + ".png";
        EXPECT_TRUE(qlmtest::WritePngFromDC(qlmtest::PicturePath(L"skins", std::wstring(sName.begin(), sName.end())),
                                            canvas.Handle(), rcFrame.Width(), rcFrame.Height()));
        s_pFrame->CloseMenus();
    }
}

} // namespace
