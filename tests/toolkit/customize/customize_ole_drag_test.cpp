// Command drags through real OLE between two windows of this program: a
// command dragged onto a window that takes it arrives with the drag's own
// nodes and the effect the window answered; Escape cancels; a payload with
// forged values, one offered while no drag runs, and a window that throws
// all end with no effect and nothing followed.
// Test runs alone: the drags move the cursor and press mouse buttons.
#include <gtest/gtest.h>
#include "CustomizeDragTestSupport.h"
#include "InputTestSupport.h"
#include "WindowTestSupport.h"

using namespace customizetest;

namespace {

// How a case drives the drag.
struct Case_t {
    const char* pszName;
    int nTargetAnswer;
    CRecordingTarget::Throw throwIn;
    bool bEscape;
    bool bSiteDragRunning;
    bool bForgedPayload;
    DROPEFFECT expectedEffect;
    bool bExpectDrop;
};

class OleCommandDrag : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(AfxOleInit());
        ASSERT_TRUE(m_source.CreateEx(0, NULL, L"Source", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, NULL, NULL));
        ASSERT_TRUE(m_target.CreateEx(0, NULL, L"Target", WS_POPUP | WS_VISIBLE, 400, 0, 200, 200, NULL, NULL));
        mfctest::PumpPending();
        m_site.UseFormatOf(m_target.m_hWnd);
        m_pDropTarget.reset(new CExtCustomizeSite::CCmdDropTarget(&m_target, &m_site));
        ASSERT_TRUE(m_pDropTarget->Register(&m_target));
    }
    void TearDown() override
    {
        m_pDropTarget.reset();
        m_target.DestroyWindow();
        m_source.DestroyWindow();
    }
    // What the site's drag does around OLE's loop: the running drag is
    // known to the site, the payload is offered under the site's format,
    // and the source hears the last feedback and whether Escape ended it.
    DROPEFFECT Drag(const Case_t& c, CExtCustomizeSite::CCmdDropSource& dropSource)
    {
        if (c.bSiteDragRunning)
            m_site.BeginDrag(&m_source, &m_nodeInitial, &m_nodeDragged);
        COleDataSource dataSource;
        if (c.bForgedPayload)
            dataSource.CacheGlobalData(m_site.GetFormat(), MakeRawPayload(0x1, 0xDEADBEEF0ull, 16));
        else
            EXPECT_TRUE(ExtCustomizeCacheDragData(dataSource, m_site.GetFormat(), {&m_nodeInitial, &m_nodeDragged}));
        const CPoint ptFrom(100, 100), ptTo(500, 100);
        ::SetCursorPos(ptFrom.x, ptFrom.y);
        mfctest::SendMouse(MOUSEEVENTF_LEFTDOWN);
        mfctest::PumpPending();
        m_source.SetCapture();
        std::thread hand = c.bEscape ? mfctest::Hand(ptFrom, ptTo,
                                                     [] {
                                                         mfctest::SendKey(VK_ESCAPE, false);
                                                         ::Sleep(200);
                                                         mfctest::SendKey(VK_ESCAPE, true);
                                                         ::Sleep(100);
                                                     })
                                     : mfctest::Hand(ptFrom, ptTo);
        const DROPEFFECT dropEffect = dataSource.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, NULL, &dropSource);
        hand.join();
        bool bKeepActiveButton = false;
        m_source.OnCmdDragComplete((int)dropSource.GetLastFeedbackEffect(), dropSource.IsCanceledByEscape(),
                                   &bKeepActiveButton);
        m_site.EndDrag();
        mfctest::PumpPending();
        return dropEffect;
    }

    CDragSite m_site;
    CRecordingSource m_source;
    CRecordingTarget m_target;
    std::unique_ptr<CExtCustomizeSite::CCmdDropTarget> m_pDropTarget;
    CExtCustomizeCmdTreeNode m_nodeInitial{201, 201}, m_nodeDragged{202, 202};
};

} // namespace

TEST_F(OleCommandDrag, EachDragEndsAsTheWindowAndTheUserDecide)
{
    using Throw = CRecordingTarget::Throw;
    const Case_t cases[] = {
        {"a move", 2, Throw::nothing, false, true, false, DROPEFFECT_MOVE, true},
        {"a copy", 1, Throw::nothing, false, true, false, DROPEFFECT_COPY, true},
        {"a window taking nothing", 0, Throw::nothing, false, true, false, DROPEFFECT_NONE, false},
        {"Escape", 2, Throw::nothing, true, true, false, DROPEFFECT_NONE, false},
        {"forged values", 2, Throw::nothing, false, true, true, DROPEFFECT_NONE, false},
        {"no drag running", 2, Throw::nothing, false, false, false, DROPEFFECT_NONE, false},
        {"a throwing window", 2, Throw::standard, false, true, false, DROPEFFECT_NONE, false},
    };
    for (const Case_t& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_target.events.clear();
        m_target.dataLast = CExtCustomizeSite::DragData_t();
        m_target.nAnswer = c.nTargetAnswer;
        m_target.throwIn = c.throwIn;
        m_source.completions.clear();
        CExtCustomizeSite::CCmdDropSource dropSource(&m_source, &m_site);
        EXPECT_EQ(c.expectedEffect, Drag(c, dropSource));
        const bool bDropped = std::find(m_target.events.begin(), m_target.events.end(), "drop") !=
                              m_target.events.end();
        EXPECT_EQ(c.bExpectDrop, bDropped);
        if (c.bExpectDrop) {
            EXPECT_EQ(&m_nodeInitial, m_target.dataLast.m_pNodeInitial);
            EXPECT_EQ(&m_nodeDragged, m_target.dataLast.m_pNodeDragged);
        }
        // A payload that names no running drag never reaches the window
        // (it only hears that the drag left).
        if (c.bForgedPayload || !c.bSiteDragRunning) {
            for (const std::string& strEvent : m_target.events)
                EXPECT_EQ("leave", strEvent);
        }
        EXPECT_EQ(c.bEscape, dropSource.IsCanceledByEscape());
        // The source hears the last feedback, not what OLE answered.
        ASSERT_EQ(1u, m_source.completions.size());
        EXPECT_EQ(std::to_string(dropSource.GetLastFeedbackEffect()) + (c.bEscape ? " escape" : ""),
                  m_source.completions[0]);
        if (!c.bEscape)
            EXPECT_EQ(c.expectedEffect, dropSource.GetLastFeedbackEffect() & ~(DROPEFFECT)DROPEFFECT_SCROLL);
        else
            EXPECT_EQ((DROPEFFECT)DROPEFFECT_MOVE, dropSource.GetLastFeedbackEffect());
    }
}
