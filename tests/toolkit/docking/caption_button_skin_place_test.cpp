// A skin may place a docked pane's caption buttons itself: each button is
// then where the skin says, the skin is told the caption and the button
// placed before; a skin that does not place them leaves the pane's own
// squares.
#include <gtest/gtest.h>

#include "DockingTestFrame.h"
#include "ExtBarNcAreaButton.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"

#include <memory>
#include <vector>

using namespace dockingtest;

namespace {

// Rows of 10 x 8 buttons from the caption's left end, 4 pixels apart.
class CButtonPlacingSkin : public CExtPaintManagerXP {
public:
    // When false the skin still records each request but declines to place the button.
    bool m_bPlaces = true;
    std::vector<CRect> m_captions;
    std::vector<CRect> m_previous;  // empty: none given
    bool GetBarCaptionButtonRect(RECT& rcButton, const RECT& rcCaption, const RECT* prcPrevious,
                                 CObject* pHelperSrc, LPARAM) override
    {
        // A failed expectation here is reported but does not stop the layout.
        EXPECT_TRUE(pHelperSrc != NULL && pHelperSrc->IsKindOf(RUNTIME_CLASS(CExtBarNcAreaButton)));
        // Recorded before the decision below, so a skin that declines leaves the same trace as one
        // that places.
        m_captions.push_back(rcCaption);
        m_previous.push_back(prcPrevious != NULL ? CRect(*prcPrevious) : CRect());
        if (!m_bPlaces)
            return false;
        // The first button starts 20 pixels into the caption, each later one 4 pixels after the
        // previous. With the width of 10 this gives 20 to 30, then 34 to 44.
        const int nLeft = prcPrevious != NULL ? prcPrevious->right + 4 : rcCaption.left + 20;
        rcButton = CRect(nLeft, rcCaption.top + 1, nLeft + 10, rcCaption.top + 9);
        return true;
    }
};

class CAutoHidePane : public CDockingTestPane {
public:
    // Answers for the auto-hide button alone and forces it visible, so that the caption has a
    // second button to place. False leaves the other buttons to their usual rule.
    bool OnNcAreaButtonQueryVisibility(bool& bVisible, CExtBarNcAreaButton* pButton) override
    {
        if (!pButton->IsKindOf(RUNTIME_CLASS(CExtBarNcAreaButtonAutoHide)))
            return false;
        bVisible = true;
        return true;
    }
    // The first button of the class or of one derived from it, or NULL; the pane keeps the button.
    CExtBarNcAreaButton* Button(CRuntimeClass* pClass)
    {
        for (INT i = 0; i < NcButtonsGetCount(); i++)
            if (NcButtonsGetAt(i)->IsKindOf(pClass))
                return NcButtonsGetAt(i);
        return NULL;
    }
};

TEST(CaptionButtonSkinPlace, TheSkinPlacesEachButtonAfterThePreviousOneOrLeavesThePanesSquares)
{
    // The deleter closes the window and does not delete the object itself. It also runs when a
    // fatal assertion leaves the test early, and pumps what the closing has posted.
    std::unique_ptr<CDockingTestFrame, void (*)(CDockingTestFrame*)> frame(NewTopLevelFrame(),
                                                                          [](CDockingTestFrame* p) {
                                                                              if (p != NULL && p->GetSafeHwnd())
                                                                                  p->DestroyWindow();
                                                                              PumpPending();
                                                                          });
    ASSERT_NE(nullptr, frame.get());
    CAutoHidePane pane;
    ASSERT_TRUE(pane.CreatePane(frame.get(), 0x1501, L"Tasks"));
    OuterDockBar(frame.get(), AFX_IDW_DOCKBAR_TOP)->DockControlBar(&pane, NULL, true, false);
    frame->LayoutNow();
    CExtBarNcAreaButton* pClose = pane.Button(RUNTIME_CLASS(CExtBarNcAreaButtonClose));
    CExtBarNcAreaButton* pAutoHide = pane.Button(RUNTIME_CLASS(CExtBarNcAreaButtonAutoHide));
    ASSERT_TRUE(pClose != NULL && pAutoHide != NULL);
    // Both buttons must be visible, because the checks below read the entry of a second one.
    ASSERT_TRUE(pClose->OnQueryVisibility() && pAutoHide->OnQueryVisibility());
    pane.LayoutCaptionButtons();
    // Copies of the pane's own squares, taken before a skin is installed; the declining skin has
    // to lead back to them.
    const CRect rcOwnClose = pClose->GetRect(), rcOwnAutoHide = pAutoHide->GetRect();
    const CRect K(pane.GetCaptionRect());

    // The placing skin goes first, so in the second round the buttons have been moved and their
    // own squares must really be restored.
    for (bool bPlaces : {true, false}) {
        SCOPED_TRACE(bPlaces);
        // A new skin for each round starts with empty records. The test never deletes it and does
        // not touch it after the holder is given NULL.
        CButtonPlacingSkin* pSkin = new CButtonPlacingSkin;
        pSkin->m_bPlaces = bPlaces;
        ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(pSkin));
        pane.LayoutCaptionButtons();
        // Asked for each button: the close button first, with no button
        // before it, then the auto-hide button after the close button.
        ASSERT_LE(2u, pSkin->m_captions.size());
        for (const CRect& rc : pSkin->m_captions)
            EXPECT_EQ(K, rc);
        EXPECT_TRUE(pSkin->m_previous[0].IsRectEmpty());
        // Holds in both rounds: the previous rectangle is where the close button ended up, whether
        // the skin or the pane chose the place.
        EXPECT_EQ(pClose->GetRect(), pSkin->m_previous[1]);
        if (bPlaces) {
            EXPECT_EQ(CRect(K.left + 20, K.top + 1, K.left + 30, K.top + 9), pClose->GetRect());
            // The close button ends at 30, and 30 + 4 = 34 is where this one starts.
            EXPECT_EQ(CRect(K.left + 34, K.top + 1, K.left + 44, K.top + 9), pAutoHide->GetRect());
        } else {
            EXPECT_EQ(rcOwnClose, pClose->GetRect());
            EXPECT_EQ(rcOwnAutoHide, pAutoHide->GetRect());
        }
        g_PaintManagerHolder.InstallPaintManager(NULL);
    }
    // With the skin removed, one more layout must give the pane's own squares again.
    pane.LayoutCaptionButtons();
    EXPECT_EQ(rcOwnClose, pClose->GetRect());
    // The pane is taken out of its dock bar before its window goes, so the bar keeps no entry for
    // it. The cast gives NULL for a dock bar of another class.
    CExtDockBar* pDockBar = DYNAMIC_DOWNCAST(CExtDockBar, pane.m_pDockBar);
    if (pDockBar != NULL)
        pDockBar->RemoveControlBar(&pane, -1, 0, false);
    pane.DestroyWindow();
}

} // namespace
