// How much the ribbon's level stepping and collapsing cost over the
// toolkit's plainest bar layout: the ribbon test harness tree grown to 8
// groups and 60 buttons on its "Home" page, in a ribbon bar under the real
// XP paint manager, against a CExtToolControlBar with the same 60 buttons
// (same command ids, texts and icons, same paint manager and DC) that wraps.
// One round lays each bar out at 20 widths from 1600 down to 220 pixels and
// back: a real resize of the bar window, then its RecalcButtonsLayout (the
// toolbar wraps to the width first), so the ribbon's caches never answer.
// After a warm-up round the best of the rounds counts for each side.
//   bench_ribbon_layout ROUNDS
// Run by bench/ribbon_layout.sh; the last line is the ratio.
#include <afxwin.h>

#include <ExtCmdIcon.h>
#include <ExtCmdItem.h>
#include <ExtCmdManager.h>
#include <ExtPaintManager.h>
#include <ExtPaintManagerHolder.h>
#include <ExtRibbonBar.h>
#include <ExtToolControlBar.h>

#include "BenchSupport.h"
#include "RibbonTestTree.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace ribbonharness;

namespace {

const wchar_t kProfile[] = L"RibbonLayoutBench";
const int kButtons = 60;
const int kWidths = 20;
const UINT kFirstExtraCmd = 41400;

// A 16 x 16 32-bit icon with a coloured square on magenta.
HBITMAP IconBitmap(UINT nId)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
    bmi.bmiHeader.biWidth = 16;
    bmi.bmiHeader.biHeight = -16;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = NULL;
    HBITMAP hBitmap = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
    if (hBitmap == NULL || pBits == NULL)
        return hBitmap;
    DWORD* p = static_cast<DWORD*>(pBits);
    const DWORD c = 0xFF000000u | ((nId * 53) % 256) << 16 | ((nId * 97) % 256) << 8 | ((nId * 151) % 256);
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++)
            p[y * 16 + x] = (x >= 2 && x < 14 && y >= 2 && y < 14) ? c : 0xFFFF00FFu;
    return hBitmap;
}

// The leaf command nodes under the node, in tree order.
void CollectLeaves(CExtCustomizeCmdTreeNode* pNode, std::vector<CExtCustomizeCmdTreeNode*>& leaves)
{
    for (int i = 0; i < pNode->GetNodeCount(); i++) {
        CExtCustomizeCmdTreeNode* pChild = pNode->ElementAt(i);
        if (pChild->GetNodeCount() == 0)
            leaves.push_back(pChild);
        else
            CollectLeaves(pChild, leaves);
    }
}

// The harness tree with small buttons added to the plain groups of "Home"
// (Clipboard, Paragraph, Editing, in turn) until it holds 60 buttons.
std::vector<CExtCustomizeCmdTreeNode*> GrowHomeTo60(RibbonTestTree& tree)
{
    std::vector<CExtCustomizeCmdTreeNode*> leaves;
    CollectLeaves(tree.pPages[0], leaves);
    CExtRibbonNode* groups[3] = {tree.pHomeGroups[0], tree.pHomeGroups[3], tree.pHomeGroups[7]};
    for (UINT n = 0; (int)leaves.size() < kButtons; n++) {
        wchar_t text[16];
        swprintf(text, 16, L"Extra %u", n + 1);
        CExtRibbonNode* pNode = AddCommand(groups[n % 3], kFirstExtraCmd + n, text);
        SetSmallRules(*pNode);
        leaves.push_back(pNode);
    }
    return leaves;
}

double BestOf(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()); }

void Pump()
{
    MSG msg;
    while (::PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// One round: the bar resized and laid out at each width; seconds.
double TimeRound(CWnd& bar, int nHeight, const std::vector<int>& widths, const std::function<void(int)>& layout)
{
    const double dStart = BenchNow();
    for (int cx : widths) {
        bar.SetWindowPos(NULL, 0, 0, cx, nHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        layout(cx);
    }
    return BenchNow() - dStart;
}

class CBenchFrame : public CFrameWnd {
public:
    CExtRibbonBar m_wndRibbon;
    CExtToolControlBar m_wndToolBar;
};

} // namespace

int main()
{
    std::vector<std::wstring> args = BenchArguments();
    const int nRounds = args.size() >= 1 ? _wtoi(args[0].c_str()) : 5;
    if (nRounds <= 0) {
        std::printf("usage: bench_ribbon_layout ROUNDS\n");
        return 2;
    }
    g_PaintManagerHolder.InstallPaintManager(new CExtPaintManagerXP);
    CBenchFrame* pFrame = new CBenchFrame;
    if (!pFrame->Create(NULL, L"ribbon-layout", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 1700, 400))) {
        std::printf("ribbon-layout: no frame\n");
        return 1;
    }
    CExtCmdManager* pManager = g_CmdManager.GetCmdManager();
    pManager->AddProfile(kProfile, pFrame->m_hWnd);

    RibbonTestTree tree = BuildRibbonTestTree();
    const std::vector<CExtCustomizeCmdTreeNode*> leaves = GrowHomeTo60(tree);
    std::vector<UINT> ids;
    for (CExtCustomizeCmdTreeNode* pLeaf : leaves) {
        const UINT nId = pLeaf->GetCmdID(false);
        ids.push_back(nId);
        CExtCmdItem item(nId);
        item.m_sMenuText = pLeaf->GetMenuText(NULL);
        item.m_sToolbarText = pLeaf->GetMenuText(NULL);
        pManager->SetCommand(kProfile, item);
        HBITMAP hBitmap = IconBitmap(nId);
        CExtCmdIcon icon;
        icon.AssignFromBitmapHandle(hBitmap, RGB(255, 0, 255), NULL, true);
        pManager->SetCommandIcon(kProfile, nId, icon);
    }

    CExtRibbonBar& ribbon = pFrame->m_wndRibbon;
    if (!ribbon.Create(L"Ribbon", pFrame, AFX_IDW_CONTROLBAR_FIRST + 60, WS_CHILD | WS_VISIBLE | CBRS_TOP) ||
        !ribbon.SetButtonsFromNode(tree.pRoot.get())) {
        std::printf("ribbon-layout: no ribbon bar\n");
        return 1;
    }
    CExtToolControlBar& toolbar = pFrame->m_wndToolBar;
    if (!toolbar.Create(L"Toolbar", pFrame, AFX_IDW_TOOLBAR, WS_CHILD | WS_VISIBLE | CBRS_TOP) ||
        !toolbar.SetButtons(ids.data(), (int)ids.size())) {
        std::printf("ribbon-layout: no toolbar\n");
        return 1;
    }
    pFrame->RecalcLayout();
    Pump();

    std::vector<int> widths;
    for (int i = 0; i < kWidths; i++)
        widths.push_back(1600 - MulDiv(1600 - 220, i, kWidths - 1));
    for (int i = kWidths - 1; i >= 0; i--)
        widths.push_back(widths[i]);
    CRect rcRibbon, rcToolBar;
    ribbon.GetWindowRect(&rcRibbon);
    toolbar.GetWindowRect(&rcToolBar);
    const auto ribbonRound = [&] {
        return TimeRound(ribbon, rcRibbon.Height(), widths, [&](int) { ribbon.RecalcButtonsLayout(); });
    };
    const auto toolbarRound = [&] {
        return TimeRound(toolbar, rcToolBar.Height(), widths, [&](int cx) {
            toolbar.WrapToolBar(cx);
            toolbar.RecalcButtonsLayout();
        });
    };
    ribbonRound();
    toolbarRound();
    Pump();
    std::vector<double> ours, theirs;
    for (int r = 0; r < nRounds; r++) {
        if (r % 2 == 0) {
            ours.push_back(ribbonRound());
            theirs.push_back(toolbarRound());
        } else {
            theirs.push_back(toolbarRound());
            ours.push_back(ribbonRound());
        }
        Pump();
    }
    const double dOurs = BestOf(ours);
    const double dTheirs = BestOf(theirs);
    const int nLayouts = (int)widths.size();
    std::printf("ribbon bar: %.3f ms per layout (best of %d rounds of %d widths)\n", 1000.0 * dOurs / nLayouts,
                nRounds, nLayouts);
    std::printf("toolbar: %.3f ms per layout\n", 1000.0 * dTheirs / nLayouts);
    pFrame->DestroyWindow();
    std::printf("ribbon-layout: %.2f (ours vs toolbar layout of the same 60 buttons)\n",
                dTheirs > 0 ? dOurs / dTheirs : 0.0);
    return 0;
}
