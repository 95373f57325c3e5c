// A paint-manager change under a ribbon bar in a skinned frame's caption: a
// disabled cover window hides the frame while the change runs, a frame whose
// caption is not composited loses its glass, and during an install the bar
// reacts only when its posted change arrives.
#include <gtest/gtest.h>

#include "RibbonCaptionFrame.h"
#include "RibbonGlassTestSupport.h"

#include <algorithm>
#include <vector>

using namespace ribbonharness;
using controlstest::PumpPending;

namespace {

// The windows of class "Static" made while the log runs, as a thread hook
// sees them.
struct CoverLog {
    struct Cover {
        HWND hWnd;
        // For a window with WS_POPUP and no WS_CHILD, the parent given at creation is its owner,
        // so hwndParent is stored here.
        HWND hWndOwner;
        LONG nStyle;
        CRect rc;
        // Read when the window is destroyed, because at HCBT_CREATEWND it is not yet shown and
        // afterwards its handle is gone.
        bool bVisibleAtEnd = false;
        bool bDestroyed = false;
        bool bActivated = false;
    };
    std::vector<Cover> covers;
    // The pointer leads into the vector, so it holds only until the next cover is added; the hook
    // uses it at once. NULL means a window that was not logged, such as one of another class.
    Cover* Find(HWND hWnd)
    {
        for (Cover& c : covers)
            if (c.hWnd == hWnd)
                return &c;
        return NULL;
    }
    bool IsAnyAlive() const
    {
        for (const Cover& c : covers)
            if (!c.bDestroyed)
                return true;
        return false;
    }
};
// A hook procedure gets no context argument, so the log reaches it through this pointer; NULL
// switches logging off.
CoverLog* g_pCoverLog = NULL;

// Creation adds an entry, and destruction and activation mark the entry found by handle. The hook
// only watches: a nonzero result of its own would make Windows refuse the creation, destruction or
// activation.
LRESULT CALLBACK CoverHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (g_pCoverLog != NULL && nCode == HCBT_CREATEWND) {
        const HWND hWnd = (HWND)wParam;
        wchar_t szClass[32] = L"";
        ::GetClassNameW(hWnd, szClass, 32);
        // Window class names ignore case, hence the comparison without case.
        if (::lstrcmpiW(szClass, L"Static") == 0) {
            const CREATESTRUCTW* pcs = ((CBT_CREATEWNDW*)lParam)->lpcs;
            // CREATESTRUCT gives a position and a size, CRect wants edges: x 10 and cx 200 become
            // left 10 and right 210.
            g_pCoverLog->covers.push_back(
                {hWnd, pcs->hwndParent, pcs->style, CRect(pcs->x, pcs->y, pcs->x + pcs->cx, pcs->y + pcs->cy)});
        }
    } else if (g_pCoverLog != NULL && nCode == HCBT_DESTROYWND) {
        if (CoverLog::Cover* p = g_pCoverLog->Find((HWND)wParam)) {
            p->bVisibleAtEnd = ::IsWindowVisible(p->hWnd) != FALSE;
            p->bDestroyed = true;
        }
    } else if (g_pCoverLog != NULL && nCode == HCBT_ACTIVATE) {
        if (CoverLog::Cover* p = g_pCoverLog->Find((HWND)wParam))
            p->bActivated = true;
    }
    return ::CallNextHookEx(NULL, nCode, wParam, lParam);
}

class ScopedCoverLog {
public:
    // One log at a time: the pointer is shared and the destructor resets it to NULL, so a nested
    // scope would silence the outer one. The log has to outlive this object. The hook covers the
    // calling thread only, so no module handle is needed.
    explicit ScopedCoverLog(CoverLog& log)
    {
        g_pCoverLog = &log;
        m_hHook = ::SetWindowsHookExW(WH_CBT, CoverHook, NULL, ::GetCurrentThreadId());
    }
    ~ScopedCoverLog()
    {
        ::UnhookWindowsHookEx(m_hHook);
        g_pCoverLog = NULL;
    }

private:
    HHOOK m_hHook;
};

// The skinned frame, logging each WM_NCPAINT it gets and whether a cover
// was up then.
class CNcPaintLoggingFrame : public CSkinnedRibbonFrame {
public:
    // One entry for each WM_NCPAINT, in order of arrival; true when a logged window was alive at
    // that moment.
    std::vector<bool> m_ncPaintsCovered;

protected:
    LRESULT WindowProc(UINT nMessage, WPARAM wParam, LPARAM lParam) override
    {
        if (nMessage == WM_NCPAINT)
            m_ncPaintsCovered.push_back(g_pCoverLog != NULL && g_pCoverLog->IsAnyAlive());
        return CSkinnedRibbonFrame::WindowProc(nMessage, wParam, lParam);
    }
};

class RibbonCaptionPaintManagerChange : public ::testing::Test {
protected:
    // Only the runtime class of the earlier paint manager is kept; TearDown installs a new object
    // made from it.
    void SetUp() override
    {
        m_pPrevious = g_PaintManagerHolder.GetPaintManager()->GetRuntimeClass();
        m_pSkin = new CCaptionSkin;
        g_PaintManagerHolder.InstallPaintManager(m_pSkin);
    }
    // The frame goes first, while the skin it was made under is still installed.
    void TearDown() override
    {
        DestroyFrame();
        g_PaintManagerHolder.InstallPaintManager((CExtPaintManager*)m_pPrevious->CreateObject());
    }
    // Destroys the frame of an earlier call, so a reference from that call must not be used again.
    // A failed creation is reported with EXPECT_TRUE, since ASSERT_TRUE needs a function that
    // returns void.
    CNcPaintLoggingFrame& MakeFrame()
    {
        DestroyFrame();
        m_pFrame = new CNcPaintLoggingFrame;
        EXPECT_TRUE(m_pFrame->CreateHost());
        return *m_pFrame;
    }
    void DestroyFrame()
    {
        if (m_pFrame != NULL && m_pFrame->GetSafeHwnd() != NULL)
            m_pFrame->DestroyWindow();
        m_pFrame = NULL;
        PumpPending();
    }

    CRuntimeClass* m_pPrevious = NULL;
    CCaptionSkin* m_pSkin = NULL;
    CNcPaintLoggingFrame* m_pFrame = NULL;
};

TEST_F(RibbonCaptionPaintManagerChange, ADisabledWindowCoversAShownFrameWhileTheChangeRuns)
{
    CNcPaintLoggingFrame& frame = MakeFrame();
    CExtRibbonBar& bar = frame.m_wndRibbon;
    ASSERT_TRUE(bar.IsInFrameCaption());
    const HWND hWndActive = ::GetActiveWindow();
    CRect rcFrame;
    frame.GetWindowRect(&rcFrame);
    {
        CoverLog log;
        ScopedCoverLog hook(log);
        // Drops the paints from the frame's creation, so that entry 0 is the first one of the
        // change.
        frame.m_ncPaintsCovered.clear();
        bar.OnPaintManagerChanged(m_pSkin);
        ASSERT_EQ(1u, log.covers.size());
        const CoverLog::Cover& cover = log.covers[0];
        EXPECT_EQ(frame.GetSafeHwnd(), cover.hWndOwner);
        // WS_CHILD is in the mask but not in the expected value, so the comparison also demands
        // that it is absent.
        EXPECT_EQ(WS_POPUP | WS_DISABLED, cover.nStyle & (WS_POPUP | WS_DISABLED | WS_CHILD));
        EXPECT_EQ(rcFrame, cover.rc);
        EXPECT_TRUE(cover.bVisibleAtEnd);
        EXPECT_TRUE(cover.bDestroyed);
        EXPECT_FALSE(cover.bActivated);
        // The frame repainted its non-client area under the cover.
        ASSERT_FALSE(frame.m_ncPaintsCovered.empty());
        EXPECT_TRUE(frame.m_ncPaintsCovered[0]);
    }
    EXPECT_EQ(hWndActive, ::GetActiveWindow());

    // A hidden frame needs no cover.
    frame.ShowWindow(SW_HIDE);
    // The first log's scope has ended by now, which leaves the shared pointer free for this one.
    CoverLog log;
    ScopedCoverLog hook(log);
    bar.OnPaintManagerChanged(m_pSkin);
    EXPECT_TRUE(log.covers.empty());
}

TEST_F(RibbonCaptionPaintManagerChange, AFrameWhoseCaptionIsNotCompositedLosesItsGlass)
{
    ScopedFakeWindowManager wm;
    typedef FakeWindowManager::Attribute Attribute;
    struct Case {
        const char* name;
        bool bComposition;
        bool bFrameUsesGlass;
        bool bGlassRemoved;
        bool bAttributesReset;
    } const cases[] = {
        {"a composited caption keeps its glass", true, true, false, false},
        {"composition on, the frame without glass", true, false, true, true},
        {"composition off", false, true, true, false},
    };
    // In the second row composition is on but optionUseDwm is cleared, so the change is expected
    // to set all margins to zero, forbid non-client painting and still enable the rendering
    // policy. In the third row the margins become zero and neither attribute is set.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the frame is made, so that its creation already runs under this composition
        // state.
        FakeWindowManager::Get().bComposition = c.bComposition;
        CNcPaintLoggingFrame& frame = MakeFrame();
        if (!c.bFrameUsesGlass)
            frame.m_nOptions &= BYTE(~CExtNcFrameImpl::optionUseDwm);
        CExtRibbonBar& bar = frame.m_wndRibbon;
        ASSERT_EQ(c.bComposition && c.bFrameUsesGlass, bar.IsFrameCaptionComposited());
        // Forgets the calls made during creation; the checks below see those of the change alone.
        FakeWindowManager::Get().attributes.clear();
        FakeWindowManager::Get().extensions.clear();
        frame.m_ncPaintsCovered.clear();
        bar.OnPaintManagerChanged(m_pSkin);

        const HWND hWnd = frame.GetSafeHwnd();
        bool bNoGlass = false;
        for (const auto& extension : FakeWindowManager::Get().extensions) {
            const MARGINS& m = extension.margins;
            // One extension of this frame with four zero margins is enough, whatever other
            // extensions were recorded.
            bNoGlass |= extension.hWnd == hWnd && m.cxLeftWidth == 0 && m.cxRightWidth == 0 && m.cyTopHeight == 0 &&
                        m.cyBottomHeight == 0;
        }
        EXPECT_EQ(c.bGlassRemoved, bNoGlass);
        if (c.bGlassRemoved) {
            EXPECT_FALSE(frame.m_ncPaintsCovered.empty());
        }
        const std::vector<Attribute>& attributes = FakeWindowManager::Get().attributes;
        const Attribute policy = {hWnd, DWMWA_NCRENDERING_POLICY, DWMNCRP_ENABLED};
        const Attribute noNcPaint = {hWnd, DWMWA_ALLOW_NCPAINT, FALSE};
        const bool bPolicy = std::find(attributes.begin(), attributes.end(), policy) != attributes.end();
        const bool bNoNcPaint = std::find(attributes.begin(), attributes.end(), noNcPaint) != attributes.end();
        EXPECT_EQ(c.bAttributesReset, bNoNcPaint);
        // A composited caption has the window manager paint its frame too.
        EXPECT_EQ(c.bComposition, bPolicy);
    }
}

TEST_F(RibbonCaptionPaintManagerChange, DuringAnInstallTheBarReactsWhenItsPostedChangeArrives)
{
    CNcPaintLoggingFrame& frame = MakeFrame();
    CExtRibbonBar& bar = frame.m_wndRibbon;
    ASSERT_EQ(kCaptionMetric, bar.GetCaptionBandHeight());
    CCaptionSkin* pTaller = new CCaptionSkin;
    pTaller->m_nCaption = 44;
    // The log spans both the install and the pumping, so the count can be checked before and after
    // the posted change.
    CoverLog log;
    ScopedCoverLog hook(log);
    ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(pTaller));
    // Keeps the fixture's pointer on the installed skin instead of the one just replaced.
    m_pSkin = pTaller;
    EXPECT_TRUE(log.covers.empty());
    EXPECT_EQ(kCaptionMetric, bar.GetCaptionBandHeight());
    PumpPending();
    EXPECT_EQ(44, bar.GetCaptionBandHeight());
    // Still empty before PumpPending, the log now holds one cover, so the change ran once for this
    // bar.
    EXPECT_EQ(1u, log.covers.size());
}

} // namespace
