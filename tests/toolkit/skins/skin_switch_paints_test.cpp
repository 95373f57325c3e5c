// Test runs alone: it counts the paint messages of a shown frame; another
// test's window passing over it would add paints of its own.
//
// A skin switch costs one layout and one paint of each window: once the
// holder's change notice is heard and the frame updated, the frame has
// laid itself out once and each kind of window in it got one WM_PAINT;
// the same when the frame hears of a change outside an install.
#include <gtest/gtest.h>

#include "GalleryFrame.h"
#include "PointerPosition.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace skingallery;

// The paint messages each window of the thread gets, sent or taken from
// the queue, while the counter lives.
class PaintMessageCounter {
public:
    struct Counts {
        int nPaint = 0, nNcPaint = 0, nErase = 0;
    };

    PaintMessageCounter()
    {
        s_pActive = this;
        m_hSent = ::SetWindowsHookExW(WH_CALLWNDPROC, SentHook, NULL, ::GetCurrentThreadId());
        m_hQueued = ::SetWindowsHookExW(WH_GETMESSAGE, QueuedHook, NULL, ::GetCurrentThreadId());
    }
    ~PaintMessageCounter()
    {
        ::UnhookWindowsHookEx(m_hSent);
        ::UnhookWindowsHookEx(m_hQueued);
        s_pActive = nullptr;
    }
    PaintMessageCounter(const PaintMessageCounter&) = delete;
    PaintMessageCounter& operator=(const PaintMessageCounter&) = delete;

    bool Hooked() const { return m_hSent != NULL && m_hQueued != NULL; }
    Counts Of(HWND hWnd) const
    {
        auto it = m_counts.find(hWnd);
        return it != m_counts.end() ? it->second : Counts();
    }

private:
    static PaintMessageCounter* s_pActive;
    HHOOK m_hSent = NULL, m_hQueued = NULL;
    std::map<HWND, Counts> m_counts;

    void Count(HWND hWnd, UINT nMessage)
    {
        if (nMessage == WM_PAINT)
            m_counts[hWnd].nPaint++;
        else if (nMessage == WM_NCPAINT)
            m_counts[hWnd].nNcPaint++;
        else if (nMessage == WM_ERASEBKGND)
            m_counts[hWnd].nErase++;
    }
    static LRESULT CALLBACK SentHook(int nCode, WPARAM wParam, LPARAM lParam)
    {
        if (nCode == HC_ACTION && s_pActive != nullptr) {
            const CWPSTRUCT* p = reinterpret_cast<const CWPSTRUCT*>(lParam);
            s_pActive->Count(p->hwnd, p->message);
        }
        return ::CallNextHookEx(NULL, nCode, wParam, lParam);
    }
    static LRESULT CALLBACK QueuedHook(int nCode, WPARAM wParam, LPARAM lParam)
    {
        if (nCode == HC_ACTION && wParam == PM_REMOVE && s_pActive != nullptr) {
            const MSG* p = reinterpret_cast<const MSG*>(lParam);
            s_pActive->Count(p->hwnd, p->message);
        }
        return ::CallNextHookEx(NULL, nCode, wParam, lParam);
    }
};

PaintMessageCounter* PaintMessageCounter::s_pActive = nullptr;

// The gallery frame that counts its layout passes (a pass made inside
// another counts with it).
class CLayoutCountingFrame : public CGalleryFrame {
public:
    int m_nLayouts = 0;
    void RecalcLayout(BOOL bNotify = TRUE) override
    {
        if (m_nLayoutDepth++ == 0)
            m_nLayouts++;
        CGalleryFrame::RecalcLayout(bNotify);
        m_nLayoutDepth--;
    }

private:
    int m_nLayoutDepth = 0;
};

// A window of the frame by kind.
struct WindowKind {
    const char* sKind;
    std::function<CWnd*(CGalleryFrame&)> window;
};

const std::vector<WindowKind>& WindowKinds()
{
    static const std::vector<WindowKind> kinds = {
        {"frame", [](CGalleryFrame& f) -> CWnd* { return &f; }},
        {"client panel", [](CGalleryFrame& f) -> CWnd* { return &f.m_wndPanel; }},
        {"docked pane", [](CGalleryFrame& f) -> CWnd* { return f.m_panes[0].get(); }},
        {"tab strip", [](CGalleryFrame& f) -> CWnd* { return &f.m_wndPanel.m_wndTabs; }},
        {"push button", [](CGalleryFrame& f) -> CWnd* { return &f.m_wndPanel.m_btnDefault; }},
        {"check box", [](CGalleryFrame& f) -> CWnd* { return &f.m_wndPanel.m_wndCheck; }},
        {"edit", [](CGalleryFrame& f) -> CWnd* { return &f.m_wndPanel.m_wndEdit; }},
        {"status bar", [](CGalleryFrame& f) -> CWnd* { return &f.m_wndStatusBar; }},
    };
    return kinds;
}

class SkinSwitchPaints : public ::testing::TestWithParam<const char*> {
protected:
    static CLayoutCountingFrame* s_pFrame;

    static void SetUpTestSuite()
    {
        if (s_pFrame != nullptr)
            return;
        GalleryLayout layout;
        layout.nToolBars = 2;
        layout.nPanes = 3;
        s_pFrame = new CLayoutCountingFrame;
        if (!s_pFrame->CreateGallery(layout))
            s_pFrame = nullptr;
        qlmtest::MovePointerTo(1200, 780);
    }
    void SetUp() override
    {
        ASSERT_NE(nullptr, s_pFrame) << "the gallery frame was not made";
        // The switch starts from a frame with nothing left to paint.
        ASSERT_TRUE(InstallSkin("CExtPaintManagerXP"));
        PumpPending();
        s_pFrame->RedrawWindow(NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN);
        s_pFrame->m_nLayouts = 0;
    }

    // Every window kind was painted once, and the frame laid out once.
    static void ExpectOnePaintAndLayoutEach(const PaintMessageCounter& counter)
    {
        for (const WindowKind& kind : WindowKinds())
            EXPECT_EQ(1, counter.Of(kind.window(*s_pFrame)->GetSafeHwnd()).nPaint) << kind.sKind;
        EXPECT_EQ(1, s_pFrame->m_nLayouts);
    }
};

CLayoutCountingFrame* SkinSwitchPaints::s_pFrame = nullptr;

// The switch as a program makes it: the install, the notices heard, then
// the whole frame updated.
TEST_P(SkinSwitchPaints, AnInstallPaintsEachWindowOnce)
{
    PaintMessageCounter counter;
    ASSERT_TRUE(counter.Hooked());
    ASSERT_TRUE(InstallSkin(GetParam()));
    PumpPending();
    s_pFrame->RedrawWindow(NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN);
    ExpectOnePaintAndLayoutEach(counter);
}

// The frame hears of a change outside an install (as after a composition
// change): its own refresh and its re-applied frame paint together.
TEST_P(SkinSwitchPaints, AChangeHeardAtOncePaintsEachWindowOnce)
{
    ASSERT_TRUE(InstallSkin(GetParam()));
    PumpPending();
    s_pFrame->RedrawWindow(NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN);
    s_pFrame->m_nLayouts = 0;
    PaintMessageCounter counter;
    ASSERT_TRUE(counter.Hooked());
    s_pFrame->SendMessage(g_PaintManagerHolder.m_nMsgPaintManagerChanged);
    PumpPending();
    s_pFrame->RedrawWindow(NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN);
    ExpectOnePaintAndLayoutEach(counter);
}

// Skins that leave the frame's caption and borders to the system.
INSTANTIATE_TEST_SUITE_P(Skins, SkinSwitchPaints,
                         ::testing::Values("CExtPaintManagerNativeXP", "CExtPaintManagerOffice2003",
                                           "CExtPaintManagerStudio2005", "CExtPaintManagerStudio2008"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param).substr(std::string("CExtPaintManager").size());
                         });

} // namespace
