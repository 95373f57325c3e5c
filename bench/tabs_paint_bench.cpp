// How fast the task tab strip lays itself out and paints: the toolkit's
// notebook strip against the system's tab control, both with the same 80
// items ("Task 1" ... "Task 80", no icons, "Task 40" selected), 1000 pixels
// wide, each at its own height, in the same font, in one program.
//   - Ours: a CExtTabOneNoteWnd set up as the task area sets it: items on
//     top, the selected item in bold, the Close button shown.
//   - Peer: SysTabControl32 of the common controls 6, single line.
// One round resizes the window between two widths (each side lays out again
// through WM_SIZE), then prints its client area with WM_PRINTCLIENT into
// the same 32-bit DIB memory DC. Each side runs rounds for at least the
// given time, the sides alternating; the best per-round time counts.
//   bench_tabs_paint SECONDS ROUNDS
// Run by bench/tabs_paint.sh.
#include <afxwin.h>
#include <commctrl.h>

#include <ExtPaintManager.h>
#include <ExtTabOneNoteWnd.h>

#include "BenchSupport.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

const int kItems = 80;
const int kSelected = 39; // "Task 40"
const int kWidth = 1000;
const int kNarrower = 990;

// A 32-bit top-down DIB section selected into a memory DC.
struct Canvas {
    HDC hDC = NULL;
    HBITMAP hBitmap = NULL;
    HGDIOBJ hOld = NULL;
    Canvas(int cx, int cy)
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = cx;
        info.bmiHeader.biHeight = -cy;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* pBits = NULL;
        hDC = ::CreateCompatibleDC(NULL);
        hBitmap = ::CreateDIBSection(NULL, &info, DIB_RGB_COLORS, &pBits, NULL, 0);
        hOld = ::SelectObject(hDC, hBitmap);
    }
    ~Canvas()
    {
        ::SelectObject(hDC, hOld);
        ::DeleteObject(hBitmap);
        ::DeleteDC(hDC);
    }
};

std::wstring TaskText(int i) { return L"Task " + std::to_wstring(i + 1); }

// The strip's own height: the band it takes in a parent's layout.
int OurHeight(CExtTabWnd& strip)
{
    AFX_SIZEPARENTPARAMS layout = {};
    layout.rect = CRect(0, 0, kWidth, 400);
    strip.SendMessage(WM_SIZEPARENT, 0, (LPARAM)&layout);
    return layout.rect.top;
}

// The tab control's own height: its row of items and its border.
int PeerHeight(HWND hWndTab)
{
    RECT rcItem = {};
    TabCtrl_GetItemRect(hWndTab, 0, &rcItem);
    return rcItem.bottom + 4;
}

// One round: a resize to the other width, then a print of the client area.
void Round(HWND hWnd, int nHeight, bool bNarrow, HDC hDC)
{
    ::SetWindowPos(hWnd, NULL, 0, 0, bNarrow ? kNarrower : kWidth, nHeight,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::SendMessageW(hWnd, WM_PRINTCLIENT, (WPARAM)hDC, PRF_CLIENT);
}

// Per-round seconds of one side running rounds for at least the given time.
double TimeSide(HWND hWnd, int nHeight, HDC hDC, double dSeconds)
{
    int nRounds = 0;
    const double dStart = BenchNow();
    double dNow = dStart;
    while (nRounds < 4 || dNow - dStart < dSeconds) {
        Round(hWnd, nHeight, nRounds % 2 == 0, hDC);
        ++nRounds;
        dNow = BenchNow();
    }
    return (dNow - dStart) / nRounds;
}

void Pump()
{
    MSG msg;
    while (::PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

} // namespace

int main()
{
    std::vector<std::wstring> args = BenchArguments();
    const double dSeconds = args.size() >= 1 ? _wtof(args[0].c_str()) : 1.0;
    const int nRounds = args.size() >= 2 ? _wtoi(args[1].c_str()) : 5;
    if (dSeconds <= 0 || nRounds <= 0) {
        std::printf("usage: bench_tabs_paint SECONDS ROUNDS\n");
        return 2;
    }
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_TAB_CLASSES};
    ::InitCommonControlsEx(&icc);

    CWnd host;
    if (!host.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"tabs-paint", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1100, 300),
                       NULL, 0)) {
        std::printf("tabs-paint: no host window\n");
        return 1;
    }
    // Ours, as the task area sets it up.
    CExtTabOneNoteWnd ours;
    if (!ours.Create(&host, CRect(0, 0, kWidth, 60), 1, WS_CHILD | WS_VISIBLE,
                     CExtTabWnd::tabShowClose | CExtTabWnd::tabBoldSelection)) {
        std::printf("tabs-paint: our strip was not created\n");
        return 1;
    }
    for (int i = 0; i < kItems; ++i)
        ours.InsertItem(TaskText(i).c_str());
    ours.SetCurSel(kSelected, true, false);
    const int nOurHeight = OurHeight(ours);

    // The peer, in the paint manager's normal font.
    HWND hWndPeer = ::CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TCS_SINGLELINE,
                                      0, 100, kWidth, 60, host.m_hWnd, (HMENU)2, ::GetModuleHandleW(NULL), NULL);
    if (hWndPeer == NULL) {
        std::printf("tabs-paint: no system tab control\n");
        return 1;
    }
    CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    ::SendMessageW(hWndPeer, WM_SETFONT, (WPARAM)pPM->m_FontNormal.GetSafeHandle(), FALSE);
    for (int i = 0; i < kItems; ++i) {
        std::wstring sText = TaskText(i);
        TCITEMW item = {};
        item.mask = TCIF_TEXT;
        item.pszText = &sText[0];
        ::SendMessageW(hWndPeer, TCM_INSERTITEMW, i, (LPARAM)&item);
    }
    ::SendMessageW(hWndPeer, TCM_SETCURSEL, kSelected, 0);
    const int nPeerHeight = PeerHeight(hWndPeer);
    Pump();

    Canvas canvas(kWidth, std::max(nOurHeight, nPeerHeight));
    // Warm-up: fonts, brushes and the first layouts of each side.
    for (int i = 0; i < 4; ++i) {
        Round(ours.m_hWnd, nOurHeight, i % 2 == 0, canvas.hDC);
        Round(hWndPeer, nPeerHeight, i % 2 == 0, canvas.hDC);
    }
    if (ours.GetItemCount() != kItems || ours.GetCurSel() != kSelected ||
        ::SendMessageW(hWndPeer, TCM_GETITEMCOUNT, 0, 0) != kItems) {
        std::printf("tabs-paint: the strips do not hold their items\n");
        return 1;
    }
    double dOurs = 1e9, dPeer = 1e9;
    for (int r = 0; r < nRounds; ++r) {
        if (r % 2 == 0) {
            dOurs = std::min(dOurs, TimeSide(ours.m_hWnd, nOurHeight, canvas.hDC, dSeconds));
            dPeer = std::min(dPeer, TimeSide(hWndPeer, nPeerHeight, canvas.hDC, dSeconds));
        } else {
            dPeer = std::min(dPeer, TimeSide(hWndPeer, nPeerHeight, canvas.hDC, dSeconds));
            dOurs = std::min(dOurs, TimeSide(ours.m_hWnd, nOurHeight, canvas.hDC, dSeconds));
        }
        Pump();
    }
    std::printf("ours (notebook strip, 80 tabs, %d px high): %.3f ms per round (best of %d, >= %g s each)\n",
                nOurHeight, dOurs * 1e3, nRounds, dSeconds);
    std::printf("peer (SysTabControl32, 80 tabs, %d px high): %.3f ms per round\n", nPeerHeight, dPeer * 1e3);
    std::printf("tabs-paint: %.2f (ours vs comctl32 tab control)\n", dOurs / dPeer);
    ::DestroyWindow(hWndPeer);
    ours.DestroyWindow();
    host.DestroyWindow();
    return 0;
}
