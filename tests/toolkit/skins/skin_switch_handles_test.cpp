// Test runs alone: it opens popup menus, whose hooks and capture serve the
// whole thread, over a shown frame.
// Test cases need a fresh process: each skin's painting rounds take tens of
// seconds under the test display, and run side by side as separate tests.
//
// Skins give back every GDI object they make: switching the gallery frame
// through the skins a hundred times, and painting each control kind two
// hundred times under each skin with the visual styles bound and unbound,
// leave the process's GDI count where a warm-up round left it.
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "ExtPaintManagerSkins.h"
#include "GalleryFrame.h"
#include "GdiObjectCount.h"
#include "PointerPosition.h"
#include "menus/MenuTestSupport.h"

#include <functional>
#include <ostream>
#include <string>

namespace {

using namespace skingallery;

class SkinSwitchHandles : public ::testing::Test {
protected:
    static CGalleryFrame* s_pFrame;
    popupmenutest::QuietMenuOpening m_quiet;

    static void SetUpTestSuite()
    {
        if (s_pFrame != nullptr)
            return;
        s_pFrame = new CGalleryFrame;
        if (!s_pFrame->CreateGallery())
            s_pFrame = nullptr;
        qlmtest::MovePointerTo(1200, 780);
    }
    void SetUp() override { ASSERT_NE(nullptr, s_pFrame) << "the gallery frame was not made"; }
    void TearDown() override
    {
        s_pFrame->CloseMenus();
        g_PaintManagerHolder.RebindSystemLibraries(CExtSystemLibrarySource::SystemFolder());
        InstallSkin("CExtPaintManagerXP");
    }

    static void Switch(const char* sSkin)
    {
        ASSERT_TRUE(InstallSkin(sSkin)) << sSkin;
        PumpPending();
        s_pFrame->SetShownStates();
        s_pFrame->RepaintAll();
        PumpPending();
    }

    // Every part of the frame repainted on the screen once, and the open
    // menu printed.
    static void PaintEachKindOnce(mfctest::Canvas& canvas)
    {
        for (const CGalleryFrame::Part& part : s_pFrame->Parts())
            part.pWnd->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
        if (s_pFrame->m_pMenu != NULL)
            s_pFrame->m_pMenu->SendMessage(WM_PRINT, (WPARAM)canvas.Handle(),
                                           PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
    }

    // Under the skin: a warm-up round, then nRounds paintings of every
    // control kind, and the GDI count stays.
    static void ExpectPaintingLeavesCountFlat(const char* sSkin, int nRounds)
    {
        mfctest::Canvas canvas(400, 300);
        ASSERT_NO_FATAL_FAILURE(Switch(sSkin));
        ASSERT_TRUE(s_pFrame->OpenPopupMenu());
        PaintEachKindOnce(canvas);
        PumpPending();
        const int nBefore = qlmtest::CountGdiObjects();
        for (int i = 0; i < nRounds; i++)
            PaintEachKindOnce(canvas);
        PumpPending();
        // A leak shows as growth; a cache the warm-up filled may be let go
        // during the rounds (seen on a loaded machine: two objects fewer).
        EXPECT_LE(qlmtest::CountGdiObjects(), nBefore);
        s_pFrame->CloseMenus();
    }
};

CGalleryFrame* SkinSwitchHandles::s_pFrame = nullptr;

TEST_F(SkinSwitchHandles, AHundredSwitchesLeaveTheGdiCountFlat)
{
    ASSERT_LE(0, qlmtest::CountGdiObjects());
    const std::vector<const char*>& rotation = SkinRotation();
    // The warm-up makes every switch the counted rounds make, the last skin
    // to the first among them, so what a switch makes once is made before.
    for (int nRound = 0; nRound < 2; nRound++)
        for (const char* sSkin : rotation)
            ASSERT_NO_FATAL_FAILURE(Switch(sSkin));
    const int nBefore = qlmtest::CountGdiObjects();
    for (int i = 0; i < 100; i++)
        ASSERT_NO_FATAL_FAILURE(Switch(rotation[i % rotation.size()]));
    // The round ends on the skin the warm-up ended on.
    while (g_PaintManagerHolder.GetPaintManager()->GetRuntimeClass()->m_lpszClassName != std::string(rotation.back()))
        ASSERT_NO_FATAL_FAILURE(Switch(rotation.back()));
    EXPECT_EQ(nBefore, qlmtest::CountGdiObjects());
}

// One skin of the rotation, with the visual styles bound or not.
struct PaintCase {
    const char* sSkin;
    bool bVisualStyles;
};

void PrintTo(const PaintCase& c, std::ostream* os)
{
    *os << c.sSkin << (c.bVisualStyles ? "" : " without visual styles");
}

class SkinPaintHandles : public SkinSwitchHandles, public ::testing::WithParamInterface<PaintCase> {};

TEST_P(SkinPaintHandles, PaintingEachKindTwoHundredTimesLeavesTheGdiCountFlat)
{
    if (!GetParam().bVisualStyles)
        g_PaintManagerHolder.RebindSystemLibraries(CExtSystemLibrarySource::Nothing());
    ExpectPaintingLeavesCountFlat(GetParam().sSkin, 200);
}

std::vector<PaintCase> AllPaintCases()
{
    std::vector<PaintCase> cases;
    for (bool bVisualStyles : {true, false})
        for (const char* sSkin : SkinRotation())
            cases.push_back({sSkin, bVisualStyles});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Skins, SkinPaintHandles, ::testing::ValuesIn(AllPaintCases()),
                         [](const ::testing::TestParamInfo<PaintCase>& info) {
                             return std::string(info.param.sSkin) + (info.param.bVisualStyles ? "" : "_Unbound");
                         });

} // namespace
