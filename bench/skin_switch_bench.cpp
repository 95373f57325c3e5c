// How long users wait when the skin changes: the skin gallery frame with a
// menu bar, 6 toolbars of 20 buttons, 3 docked panes, a 40-item tab strip
// and a status bar, shown at 1024 x 768.
//   - Ours: the next skin of the rotation (XP, native, Office 2003, Office
//     2003 without themes, Studio 2005, Studio 2008, the Office 2007
//     editions and the Office 2010 editions) installed through the holder;
//     the windows hear of it, remeasure, and what they invalidated is
//     painted at once (the change notices delivered, then the whole tree
//     updated).
//   - Peer: the whole frame with its children invalidated and repainted
//     under the skin already installed, once under each skin of the rotation
//     (the installs between are not timed).
// Each side runs whole rotations for at least the given seconds; the best
// of the rounds counts. Printed: each side's time per switch or repaint,
// then, last, the ratio.
//   bench_skin_switch SECONDS ROUNDS
// Run by bench/skin_switch.sh.
#include <afxwin.h>
#include <commctrl.h>

#include "BenchSupport.h"
#include "GalleryFrame.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

using namespace skingallery;

void UpdateTree(CWnd* pFrame) { pFrame->RedrawWindow(NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN); }

void RepaintTree(CWnd* pFrame)
{
    pFrame->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// Runs whole rotations until the timed steps add up to the given seconds;
// seconds per step. step(i) times itself and answers its own seconds.
double TimeRotations(const std::function<double(int)>& step, double dSeconds, bool& bFailed)
{
    const int nSkins = (int)SkinRotation().size();
    double dTimed = 0;
    int nSteps = 0;
    while (!bFailed && (nSteps < nSkins || dTimed < dSeconds)) {
        for (int i = 0; i < nSkins && !bFailed; i++, nSteps++) {
            const double d = step(i);
            bFailed = d < 0;
            dTimed += d;
        }
    }
    return nSteps > 0 ? dTimed / nSteps : 0;
}

} // namespace

int main()
{
    std::vector<std::wstring> args = BenchArguments();
    const double dSeconds = args.size() >= 1 ? _wtof(args[0].c_str()) : 1.0;
    const int nRounds = args.size() >= 2 ? _wtoi(args[1].c_str()) : 5;
    if (dSeconds <= 0 || nRounds <= 0) {
        std::printf("usage: bench_skin_switch SECONDS ROUNDS\n");
        return 2;
    }
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_BAR_CLASSES | ICC_TAB_CLASSES | ICC_PROGRESS_CLASS};
    ::InitCommonControlsEx(&icc);
    CExtPopupBaseWnd::g_nDefaultAnimation = 0;

    GalleryLayout layout;
    layout.nToolBars = 6;
    layout.nButtonsPerToolBar = 20;
    layout.nPanes = 3;
    layout.nTabs = 40;
    layout.sizeFrame = CSize(1024, 768);
    CGalleryFrame* pFrame = new CGalleryFrame;
    if (!pFrame->CreateGallery(layout)) {
        std::printf("skin-switch: the gallery frame was not made\n");
        return 1;
    }

    bool bFailed = false;
    const std::vector<const char*>& rotation = SkinRotation();
    const auto ours = [&](int i) {
        const double dStart = BenchNow();
        if (!InstallSkin(rotation[(i + 1) % rotation.size()]))
            return -1.0;
        PumpPending();
        UpdateTree(pFrame);
        return BenchNow() - dStart;
    };
    const auto peer = [&](int i) {
        if (!InstallSkin(rotation[i]))
            return -1.0;
        PumpPending();
        UpdateTree(pFrame);
        const double dStart = BenchNow();
        RepaintTree(pFrame);
        return BenchNow() - dStart;
    };
    // Warm-up: every skin's first install and paint.
    TimeRotations(peer, 0, bFailed);
    double dOurs = 1e9, dPeer = 1e9;
    for (int r = 0; r < nRounds && !bFailed; r++) {
        if (r % 2 == 0) {
            dOurs = std::min(dOurs, TimeRotations(ours, dSeconds, bFailed));
            dPeer = std::min(dPeer, TimeRotations(peer, dSeconds, bFailed));
        } else {
            dPeer = std::min(dPeer, TimeRotations(peer, dSeconds, bFailed));
            dOurs = std::min(dOurs, TimeRotations(ours, dSeconds, bFailed));
        }
    }
    if (bFailed) {
        std::printf("skin-switch: a skin could not be installed\n");
        return 1;
    }
    pFrame->DestroyWindow();
    PumpPending();
    std::printf("ours: %.2f ms per skin switch with its repaint (%d skins in the rotation)\n", dOurs * 1000,
                (int)rotation.size());
    std::printf("peer: %.2f ms per repaint of the whole frame under the same skin\n", dPeer * 1000);
    std::printf("skin-switch: %.2f (ours vs repaint under the same skin)\n", dOurs / dPeer);
    return 0;
}
