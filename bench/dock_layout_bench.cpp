// How fast the toolkit lays out docked bars: a shown 1024 x 768 frame with
// 12 docked bars in 4 rows (two rows of 3 toolbars at the top, a row of 2
// resizable panes on the left, a row of 2 panes and 2 toolbars at the
// bottom).
//   - Ours: the toolkit's docking (FrameEnableDocking, toolkit bars):
//     (1) 500 frame layouts, the frame's width alternating by 1 pixel so that
//     every pass really moves bars; (2) the first toolbar of the top row
//     moved live across its row and back in 200 drag steps (the fixed-bar
//     step of a drag, which docks it along its row and lays it out).
//   - Reference: the framework's own dock bars (plain EnableDocking) with 12
//     plain framework control bars of the same sizes in the same rows:
//     (1) the same 500 layouts; (2) the same toolbar moved per step with the
//     framework dock bar's DockControlBar at the new place and a frame layout.
// Printed beside: the floor, one deferred-positioning batch moving the 12
// windows to their rectangles. Each part runs the given rounds, best counts.
//   bench_dock_layout ROUNDS [LAYOUTS DRAGSTEPS]
// Run by bench/dock_layout.sh.
#include <afxwin.h>
#include <afxpriv.h>

#include <ExtControlBar.h>
#include <ExtControlBarDraggingState.h>
#include <ExtDockBar.h>

#include "BenchSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const CRect kFrameRect(0, 0, 1024, 768);
// The counts of the fixture; a quick run asks for fewer.
int g_nLayouts = 500;
int g_nDragSteps = 200;
const int kToolBarLength = 180, kToolBarDepth = 27;
const int kPaneLength = 200, kPaneDepth = 150;

// ---- the toolkit's bars ----

class CBenchToolBar : public CExtControlBar {
public:
    bool CreateBar(CWnd* pParent, UINT nID)
    {
        if (!Create(L"Toolbar", pParent, nID, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_SIZE_FIXED))
            return false;
        m_nOptions |= optionFixedMode;
        EnableDocking(CBRS_ALIGN_ANY);
        return true;
    }
    bool IsShowContentWhenDragging() const override { return true; }
    CSize CalcFixedLayout(BOOL, BOOL bHorz) override
    {
        return bHorz ? CSize(kToolBarLength, kToolBarDepth) : CSize(kToolBarDepth, kToolBarLength);
    }
    CSize CalcDynamicLayout(int, DWORD dwMode) override { return CalcFixedLayout(FALSE, (dwMode & LM_HORZ) != 0); }
    INT GetMinWidth() const override { return 40; }
    INT GetMinHeight() const override { return 40; }
};

class CBenchPane : public CExtControlBar {
public:
    bool CreateBar(CWnd* pParent, UINT nID)
    {
        if (!Create(L"Pane", pParent, nID, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_SIZE_DYNAMIC))
            return false;
        EnableDocking(CBRS_ALIGN_ANY);
        return true;
    }
};

// ---- the framework's bars ----

class CPlainBar : public CControlBar {
public:
    CSize m_size;
    bool CreateBar(CWnd* pParent, UINT nID, CSize size)
    {
        m_size = size;
        m_dwStyle = CBRS_TOP;
        if (!CWnd::CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), L"Bar", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0),
                            pParent, nID))
            return false;
        EnableDocking(CBRS_ALIGN_ANY);
        return true;
    }
    CSize CalcFixedLayout(BOOL, BOOL bHorz) override { return bHorz ? m_size : CSize(m_size.cy, m_size.cx); }
    CSize CalcDynamicLayout(int, DWORD dwMode) override { return CalcFixedLayout(FALSE, (dwMode & LM_HORZ) != 0); }
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
};

void Pump()
{
    MSG msg;
    while (::PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

CFrameWnd* NewFrame()
{
    CFrameWnd* pFrame = new CFrameWnd;
    if (!pFrame->Create(NULL, L"Dock layout", WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, kFrameRect))
        return NULL;
    return pFrame;
}

// Rows of the fixture: (side, bars of the row as toolbar/pane).
struct RowSpec {
    UINT nSide;
    std::vector<bool> toolbars;
};
const RowSpec kRows[] = {
    {AFX_IDW_DOCKBAR_TOP, {true, true, true}},
    {AFX_IDW_DOCKBAR_TOP, {true, true, true}},
    {AFX_IDW_DOCKBAR_LEFT, {false, false}},
    {AFX_IDW_DOCKBAR_BOTTOM, {false, false, true, true}},
};

// Docks a bar at the end of the given row: after the previous bar of the
// row, or as a new row below the dock bar's last one.
void DockInRow(CFrameWnd* pFrame, CControlBar* pBar, UINT nSide, CControlBar* pPrevInRow, int nRowIndex)
{
    CRect rc(0, 0, 0, 0);
    if (pPrevInRow != NULL) {
        pPrevInRow->GetWindowRect(&rc);
        if (nSide == AFX_IDW_DOCKBAR_LEFT || nSide == AFX_IDW_DOCKBAR_RIGHT)
            rc.OffsetRect(0, rc.Height());
        else
            rc.OffsetRect(rc.Width(), 0);
        pFrame->DockControlBar(pBar, nSide, &rc);
    } else {
        (void)nRowIndex;
        pFrame->DockControlBar(pBar, nSide);
    }
    pFrame->RecalcLayout();
}

struct Fixture {
    CFrameWnd* pFrame = NULL;
    std::vector<CControlBar*> bars;
    CControlBar* pDragged = NULL;  // the top row's first toolbar
    ~Fixture()
    {
        if (pFrame != NULL && ::IsWindow(pFrame->GetSafeHwnd()))
            pFrame->DestroyWindow();
        Pump();
        for (CControlBar* p : bars)
            delete p;
    }
};

bool BuildOurs(Fixture& f)
{
    f.pFrame = NewFrame();
    if (f.pFrame == NULL || !CExtControlBar::FrameEnableDocking(f.pFrame, CBRS_ALIGN_ANY, true))
        return false;
    f.pFrame->ShowWindow(SW_SHOWNA);
    UINT nID = 0xE810;
    int nRow = 0;
    for (const RowSpec& row : kRows) {
        CControlBar* pPrev = NULL;
        for (bool bToolBar : row.toolbars) {
            CControlBar* pBar = NULL;
            if (bToolBar) {
                CBenchToolBar* p = new CBenchToolBar;
                f.bars.push_back(p);
                if (!p->CreateBar(f.pFrame, nID++))
                    return false;
                pBar = p;
            } else {
                CBenchPane* p = new CBenchPane;
                f.bars.push_back(p);
                if (!p->CreateBar(f.pFrame, nID++))
                    return false;
                pBar = p;
            }
            DockInRow(f.pFrame, pBar, row.nSide, pPrev, nRow);
            if (f.pDragged == NULL && bToolBar)
                f.pDragged = pBar;
            pPrev = pBar;
        }
        nRow++;
    }
    f.pFrame->RecalcLayout();
    Pump();
    return true;
}

bool BuildReference(Fixture& f)
{
    f.pFrame = NewFrame();
    if (f.pFrame == NULL)
        return false;
    f.pFrame->EnableDocking(CBRS_ALIGN_ANY);
    f.pFrame->ShowWindow(SW_SHOWNA);
    UINT nID = 0xE810;
    int nRow = 0;
    for (const RowSpec& row : kRows) {
        CControlBar* pPrev = NULL;
        for (bool bToolBar : row.toolbars) {
            CPlainBar* p = new CPlainBar;
            f.bars.push_back(p);
            const CSize size = bToolBar ? CSize(kToolBarLength, kToolBarDepth) : CSize(kPaneLength, kPaneDepth);
            if (!p->CreateBar(f.pFrame, nID++, size))
                return false;
            DockInRow(f.pFrame, p, row.nSide, pPrev, nRow);
            if (f.pDragged == NULL && bToolBar)
                f.pDragged = p;
            pPrev = p;
        }
        nRow++;
    }
    f.pFrame->RecalcLayout();
    Pump();
    return true;
}

double TimeLayouts(Fixture& f)
{
    const double dStart = BenchNow();
    for (int i = 0; i < g_nLayouts; i++) {
        f.pFrame->SetWindowPos(NULL, 0, 0, kFrameRect.Width() + (i & 1), kFrameRect.Height(),
                               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        f.pFrame->RecalcLayout();
    }
    const double d = BenchNow() - dStart;
    Pump();
    return d;
}

// The cursor positions of the drag: across the top row and back.
CPoint DragPoint(const CRect& rcStart, int nStep)
{
    const int nHalf = g_nDragSteps / 2;
    const int nTravel = 2 * kToolBarLength + 20;
    const int nOffset = nStep < nHalf ? nTravel * nStep / nHalf : nTravel * (g_nDragSteps - nStep) / nHalf;
    return CPoint(rcStart.left + 6 + nOffset, rcStart.CenterPoint().y);
}

double TimeOurDrag(Fixture& f)
{
    CExtControlBar* pBar = static_cast<CExtControlBar*>(f.pDragged);
    CRect rcStart;
    pBar->GetWindowRect(&rcStart);
    pBar->m_ptGrabOffsetDockedH = CPoint(6, rcStart.Height() / 2);
    pBar->m_ptGrabOffsetDockedV = pBar->m_ptGrabOffsetDockedH;
    CExtControlBar::InternalDraggingState_t& state = ExtDraggingNewState();
    state.m_pExtBarSrc = pBar;
    state.SetEmpty(false);
    const double dStart = BenchNow();
    for (int i = 1; i <= g_nDragSteps; i++)
        state.CalcFixedBarDraggingState(DragPoint(rcStart, i), false);
    const double d = BenchNow() - dStart;
    state.m_pExtBarSrc = NULL;
    state.SetEmpty(true);
    Pump();
    return d;
}

double TimeReferenceDrag(Fixture& f)
{
    CControlBar* pBar = f.pDragged;
    CRect rcStart;
    pBar->GetWindowRect(&rcStart);
    CDockBar* pDockBar = pBar->m_pDockBar;
    const double dStart = BenchNow();
    for (int i = 1; i <= g_nDragSteps; i++) {
        const CPoint pt = DragPoint(rcStart, i);
        CRect rc(CPoint(pt.x - 6, rcStart.top), rcStart.Size());
        pDockBar->DockControlBar(pBar, &rc);
        f.pFrame->RecalcLayout();
    }
    const double d = BenchNow() - dStart;
    Pump();
    return d;
}

// One deferred batch moving the 12 windows to their rectangles, as often as
// the layouts run.
double TimeFloor(Fixture& f)
{
    std::vector<CRect> rects;
    for (CControlBar* p : f.bars) {
        CRect rc;
        p->GetWindowRect(&rc);
        p->GetParent()->ScreenToClient(&rc);
        rects.push_back(rc);
    }
    const double dStart = BenchNow();
    for (int i = 0; i < g_nLayouts; i++) {
        HDWP hDWP = ::BeginDeferWindowPos((int)f.bars.size());
        for (size_t k = 0; k < f.bars.size() && hDWP != NULL; k++) {
            const CRect& rc = rects[k];
            hDWP = ::DeferWindowPos(hDWP, f.bars[k]->m_hWnd, NULL, rc.left + (i & 1), rc.top, rc.Width(), rc.Height(),
                                    SWP_NOZORDER | SWP_NOACTIVATE);
        }
        if (hDWP != NULL)
            ::EndDeferWindowPos(hDWP);
    }
    const double d = BenchNow() - dStart;
    Pump();
    return d;
}

} // namespace

int main()
{
    CWinApp app(L"dock_layout_bench");
    AfxWinInit(::GetModuleHandleW(NULL), NULL, ::GetCommandLineW(), SW_SHOW);
    std::vector<std::wstring> args = BenchArguments();
    const int nRounds = args.size() > 0 ? std::max(1, _wtoi(args[0].c_str())) : 3;
    if (args.size() > 2) {
        g_nLayouts = std::max(2, _wtoi(args[1].c_str()));
        g_nDragSteps = std::max(2, _wtoi(args[2].c_str()) & ~1);
    }
    double dOurLayout = 1e9, dOurDrag = 1e9, dRefLayout = 1e9, dRefDrag = 1e9, dFloor = 1e9;
    for (int r = 0; r < nRounds; r++) {
        {
            Fixture ours;
            if (!BuildOurs(ours)) {
                std::printf("dock-layout: failed to build the toolkit's fixture\n");
                return 1;
            }
            dOurLayout = std::min(dOurLayout, TimeLayouts(ours));
            dOurDrag = std::min(dOurDrag, TimeOurDrag(ours));
        }
        {
            Fixture reference;
            if (!BuildReference(reference)) {
                std::printf("dock-layout: failed to build the framework's fixture\n");
                return 1;
            }
            dRefLayout = std::min(dRefLayout, TimeLayouts(reference));
            dFloor = std::min(dFloor, TimeFloor(reference));
            dRefDrag = std::min(dRefDrag, TimeReferenceDrag(reference));
        }
    }
    std::printf("layouts (%d): ours %.2f ms, framework dock bars %.2f ms (%.2fx)\n", g_nLayouts, dOurLayout * 1e3,
                dRefLayout * 1e3, dOurLayout / dRefLayout);
    std::printf("live toolbar drag (%d steps): ours %.2f ms, framework dock bars %.2f ms (%.2fx)\n", g_nDragSteps,
                dOurDrag * 1e3, dRefDrag * 1e3, dOurDrag / dRefDrag);
    std::printf("floor: one deferred batch of the 12 windows x %d: %.2f ms\n", g_nLayouts, dFloor * 1e3);
    const double dRatio = (dOurLayout + dOurDrag) / (dRefLayout + dRefDrag);
    std::printf("dock-layout: %.2f (ours vs framework dock bars)\n", dRatio);
    return 0;
}
