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
// of the rounds counts, for the whole rotation and for each skin. Printed:
// each skin's switch (with the install alone: construction and the holder)
// and repaint, each side's time per switch or repaint, then, last, the
// ratio.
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

// Seconds per skin of the rotation: a mean over one round, or each skin's
// best mean over the rounds.
class CSkinTimes {
public:
    explicit CSkinTimes(size_t nSkins) : m_sums(nSkins, 0.0), m_counts(nSkins, 0) {}
    void Add(size_t nSkin, double d)
    {
        m_sums[nSkin] += d;
        m_counts[nSkin]++;
    }
    double Mean(size_t nSkin) const { return m_counts[nSkin] > 0 ? m_sums[nSkin] / m_counts[nSkin] : 0; }
    void KeepBest(const CSkinTimes& round)
    {
        for (size_t i = 0; i < m_sums.size(); i++) {
            if (round.m_counts[i] == 0 || (m_counts[i] > 0 && Mean(i) <= round.Mean(i)))
                continue;
            m_sums[i] = round.Mean(i);
            m_counts[i] = 1;
        }
    }

private:
    std::vector<double> m_sums;
    std::vector<int> m_counts;
};

// Runs whole rotations until the timed steps add up to the given seconds;
// seconds per step, and each skin's in times. step(i) times itself (a step
// about skin i) and answers its own seconds.
double TimeRotations(const std::function<double(int)>& step, double dSeconds, bool& bFailed, CSkinTimes& times)
{
    const int nSkins = (int)SkinRotation().size();
    double dTimed = 0;
    int nSteps = 0;
    while (!bFailed && (nSteps < nSkins || dTimed < dSeconds)) {
        for (int i = 0; i < nSkins && !bFailed; i++, nSteps++) {
            const double d = step(i);
            bFailed = d < 0;
            dTimed += d;
            if (!bFailed)
                times.Add(i, d);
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
    const size_t nSkins = rotation.size();
    // Ours: switching to skin i from the one before it in the rotation.
    CSkinTimes installs(nSkins);
    const auto ours = [&](int i) {
        const double dStart = BenchNow();
        if (!InstallSkin(rotation[i]))
            return -1.0;
        installs.Add(i, BenchNow() - dStart);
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
    CSkinTimes warmUp(nSkins);
    TimeRotations(peer, 0, bFailed, warmUp);
    double dOurs = 1e9, dPeer = 1e9;
    CSkinTimes bestOurs(nSkins), bestInstalls(nSkins), bestPeer(nSkins);
    for (int r = 0; r < nRounds && !bFailed; r++) {
        CSkinTimes roundOurs(nSkins), roundPeer(nSkins);
        installs = CSkinTimes(nSkins);
        const auto timeOurs = [&] { dOurs = std::min(dOurs, TimeRotations(ours, dSeconds, bFailed, roundOurs)); };
        const auto timePeer = [&] { dPeer = std::min(dPeer, TimeRotations(peer, dSeconds, bFailed, roundPeer)); };
        if (r % 2 == 0) {
            timeOurs();
            timePeer();
        } else {
            timePeer();
            timeOurs();
        }
        bestOurs.KeepBest(roundOurs);
        bestInstalls.KeepBest(installs);
        bestPeer.KeepBest(roundPeer);
    }
    if (bFailed) {
        std::printf("skin-switch: a skin could not be installed\n");
        return 1;
    }
    pFrame->DestroyWindow();
    PumpPending();
    for (size_t i = 0; i < nSkins; i++)
        std::printf("%s: switch %.2f ms (install %.2f ms), repaint %.2f ms, %.2f\n", rotation[i],
                    bestOurs.Mean(i) * 1000, bestInstalls.Mean(i) * 1000, bestPeer.Mean(i) * 1000,
                    bestPeer.Mean(i) > 0 ? bestOurs.Mean(i) / bestPeer.Mean(i) : 0.0);
    std::printf("ours: %.2f ms per skin switch with its repaint (%d skins in the rotation)\n", dOurs * 1000,
                (int)rotation.size());
    std::printf("peer: %.2f ms per repaint of the whole frame under the same skin\n", dPeer * 1000);
    std::printf("skin-switch: %.2f (ours vs repaint under the same skin)\n", dOurs / dPeer);
    return 0;
}
