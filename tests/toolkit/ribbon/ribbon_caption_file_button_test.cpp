// The file button of a ribbon bar in a skinned frame's caption: the skin
// places it (the plain look where it stands outside the caption), the quick
// access toolbar follows it into the caption band, and a skin without a
// caption place for it leaves the button to measure itself and the toolbar
// in the tab band.
#include <gtest/gtest.h>

#include "ExtRibbonButton.h"
#include "RibbonCaptionFrame.h"

using namespace ribbonharness;
using controlstest::PumpPending;

namespace {

const CRect kOwnPlace(3, 6, 43, 50);

enum class FileButtonPlace { plain, own, none };

class CFileButtonSkin : public CCaptionSkin {
public:
    FileButtonPlace m_place = FileButtonPlace::plain;
    bool LayoutRibbonFileButtonInCaption(CDC& dc, CExtNcFrameImpl* pFrameImpl, CExtRibbonButtonFile* pButton) override
    {
        switch (m_place) {
        case FileButtonPlace::own:
            pButton->SetSize(kOwnPlace.Size());
            pButton->SetRect(kOwnPlace);
            return true;
        case FileButtonPlace::none:
            return false;
        default:
            return CCaptionSkin::LayoutRibbonFileButtonInCaption(dc, pFrameImpl, pButton);
        }
    }
};

CExtBarButton* FirstShownQatbButton(CExtRibbonBar& bar)
{
    for (int i = 0; i < bar.GetQatbButtonCount(false); i++) {
        CExtBarButton* pButton = bar.GetQatbButton(i, false);
        if (pButton->IsVisible() && (pButton->GetStyle() & CExtBarButton::styleHidden) == 0)
            return pButton;
    }
    return NULL;
}

TEST(RibbonCaptionFileButton, TheSkinPlacesItAndTheToolbarFollowsIntoTheCaption)
{
    CRuntimeClass* pPrevious = g_PaintManagerHolder.GetPaintManager()->GetRuntimeClass();
    struct Case {
        const char* name;
        FileButtonPlace place;
        bool bInCaption;
    } const cases[] = {
        {"the plain look: the place it has outside the caption", FileButtonPlace::plain, true},
        {"a skin's own place", FileButtonPlace::own, true},
        {"a skin without a caption place", FileButtonPlace::none, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFileButtonSkin* pSkin = new CFileButtonSkin;
        pSkin->m_place = c.place;
        g_PaintManagerHolder.InstallPaintManager(pSkin);
        CSkinnedRibbonFrame* pFrame = new CSkinnedRibbonFrame;
        ASSERT_TRUE(pFrame->CreateHost());
        CExtRibbonBar& bar = pFrame->m_wndRibbon;
        ASSERT_TRUE(bar.IsInFrameCaption());
        CExtRibbonButtonFile* pFile = bar.GetFileButton();
        ASSERT_NE(nullptr, pFile);
        const CRect rcFile = pFile->GetRect();
        EXPECT_EQ(c.bInCaption, (pFile->m_nFileButtonFlags & CExtRibbonButtonFile::fileFlagInCaption) != 0);
        {
            CClientDC dc(&bar);
            EXPECT_EQ(c.bInCaption, bar.LayoutCaptionItems(dc));
        }
        // Outside the caption the button's text size, 5 pixels into the tab
        // band (below the frame's caption and border) and centred there.
        const int nTabTop = 2 * kCaptionMetric + kBorderTop, nTabHeight = bar.GetTabBandHeight();
        if (c.place == FileButtonPlace::own) {
            EXPECT_EQ(kOwnPlace, rcFile);
        } else {
            EXPECT_EQ(5, rcFile.left);
            EXPECT_EQ(nTabTop + (nTabHeight - rcFile.Height()) / 2, rcFile.top);
        }
        CExtBarButton* pQatb = FirstShownQatbButton(bar);
        ASSERT_NE(nullptr, pQatb);
        if (c.bInCaption) {
            ASSERT_FALSE(bar.m_rcCaptionQatb.IsRectEmpty());
            EXPECT_EQ(rcFile.right + 2, bar.m_rcCaptionQatb.left);
            EXPECT_EQ(kCaptionMetric + kBorderTop - 1, bar.m_rcCaptionQatb.top);
            EXPECT_EQ(bar.m_rcCaptionQatb.left, pQatb->GetRect().left);
        } else {
            // The toolbar keeps to the tab band beside the button; the
            // caption text and buttons keep their places.
            EXPECT_TRUE(bar.m_rcCaptionQatb.IsRectEmpty());
            EXPECT_EQ(rcFile.right + 5, pQatb->GetRect().left);
            EXPECT_GE(pQatb->GetRect().top, nTabTop);
            EXPECT_LE(pQatb->GetRect().bottom, nTabTop + nTabHeight);
            RECT rc = {0, 0, 0, 0};
            EXPECT_FALSE(bar.NcFrameImplBridge_OverrideCaptionButtonRect(SC_CLOSE, rc));
        }
        pFrame->DestroyWindow();
        PumpPending();
    }
    g_PaintManagerHolder.InstallPaintManager((CExtPaintManager*)pPrevious->CreateObject());
}

} // namespace
