// How fast a popup menu opens: the toolkit's menu against the system's, for
// one 30-item menu (16 x 16 32-bit icons on 20 items, accelerator texts,
// 3 separators, 2 sub-menu items, 2 checked items, 2 disabled).
//   - Ours: InstantiatePopupMenu, UpdateFromMenu of the HMENU and
//     TrackPopupMenu at a point, with shadows on and no open animation; the
//     time runs from the first call until the menu window's first WM_PAINT
//     has returned. The menu is then closed (not timed).
//   - Native: the same HMENU, icons as hbmpItem, through TrackPopupMenuEx;
//     the first WM_ENTERIDLE of the menu loop marks "shown and painted", and
//     the owner then ends the menu.
// Each side opens menus for at least the given time per round, the sides
// alternating; the best per-open time of the rounds counts. The time to
// full opacity of a Fade opening is printed beside, not in the ratio.
//   bench_menu_open SECONDS ROUNDS
// Run by bench/menu_open.sh.
#include <afxwin.h>

#include <ExtCmdIcon.h>
#include <ExtCmdManager.h>
#include <ExtPaintManager.h>
#include <ExtPopupMenuSite.h>
#include <ExtPopupMenuWnd.h>

#include "BenchSupport.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const int kIcon = 16;
const UINT kFirstId = 1000;
const wchar_t kProfile[] = L"menu-open-bench";

// A menu that notes when its first paint has returned.
class CTimedMenuWnd : public CExtPopupMenuWnd {
    DECLARE_DYNCREATE(CTimedMenuWnd)
public:
    static double g_dFirstPaintEnd;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const LRESULT lResult = CExtPopupMenuWnd::WindowProc(message, wParam, lParam);
        if (message == WM_PAINT && g_dFirstPaintEnd == 0)
            g_dFirstPaintEnd = BenchNow();
        return lResult;
    }
};
IMPLEMENT_DYNCREATE(CTimedMenuWnd, CExtPopupMenuWnd)
double CTimedMenuWnd::g_dFirstPaintEnd = 0;

// The owner of the native menu: ends it at its first idle moment.
double g_dNativeIdle = 0;
LRESULT CALLBACK OwnerProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ENTERIDLE && wParam == MSGF_MENU && g_dNativeIdle == 0) {
        g_dNativeIdle = BenchNow();
        ::EndMenu();
        return 0;
    }
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

// A 16 x 16 32-bit top-down DIB with premultiplied alpha: a disc of the
// hue of n.
HBITMAP MakeIconBitmap(int n)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kIcon;
    info.bmiHeader.biHeight = -kIcon;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    DWORD* pBits = NULL;
    HBITMAP hBitmap = ::CreateDIBSection(NULL, &info, DIB_RGB_COLORS, (void**)&pBits, NULL, 0);
    if (hBitmap == NULL)
        return NULL;
    const BYTE r = (BYTE)(60 + n * 37 % 190), g = (BYTE)(40 + n * 71 % 200), b = (BYTE)(80 + n * 53 % 170);
    for (int y = 0; y < kIcon; ++y)
        for (int x = 0; x < kIcon; ++x) {
            const int dx = 2 * x - 15, dy = 2 * y - 15;
            const bool bIn = dx * dx + dy * dy <= 15 * 15;
            pBits[y * kIcon + x] = bIn ? (0xFF000000u | (r << 16) | (g << 8) | b) : 0;
        }
    return hBitmap;
}

struct Menu {
    HMENU hMenu = NULL;
    std::vector<HBITMAP> icons;
};

// The 30 items: 20 with icons, 3 separators, 2 sub-menus (each with two
// commands), 2 checked and 2 disabled, accelerator texts on the commands.
Menu BuildMenu()
{
    Menu m;
    m.hMenu = ::CreatePopupMenu();
    int nCommand = 0, nIcons = 0;
    for (int i = 0; i < 30; ++i) {
        if (i == 7 || i == 15 || i == 23) {
            ::AppendMenuW(m.hMenu, MF_SEPARATOR, 0, NULL);
            continue;
        }
        if (i == 11 || i == 26) {
            HMENU hSub = ::CreatePopupMenu();
            ::AppendMenuW(hSub, MF_STRING, kFirstId + 500 + i, L"Sub command &A");
            ::AppendMenuW(hSub, MF_STRING, kFirstId + 600 + i, L"Sub command &B");
            ::AppendMenuW(m.hMenu, MF_POPUP, (UINT_PTR)hSub, i == 11 ? L"&Recent places" : L"&More tools");
            continue;
        }
        const UINT nId = kFirstId + nCommand++;
        wchar_t sText[64];
        swprintf(sText, 64, L"Command &%c number %d\tCtrl+Shift+%c", L'A' + i % 26, i, L'A' + i % 26);
        UINT nFlags = MF_STRING;
        if (i == 3 || i == 18)
            nFlags |= MF_CHECKED;
        if (i == 9 || i == 21)
            nFlags |= MF_GRAYED;
        ::AppendMenuW(m.hMenu, nFlags, nId, sText);
        if (nIcons < 20) {
            MENUITEMINFOW mii = {};
            mii.cbSize = sizeof mii;
            mii.fMask = MIIM_BITMAP;
            mii.hbmpItem = MakeIconBitmap(nIcons++);
            m.icons.push_back(mii.hbmpItem);
            ::SetMenuItemInfoW(m.hMenu, nId, FALSE, &mii);
        }
    }
    return m;
}

// The toolkit's commands of the menu get the same icons.
void RegisterIcons(HWND hWndOwner, const Menu& m)
{
    g_CmdManager->AddProfile(kProfile, hWndOwner);
    g_CmdManager->UpdateFromMenuHandle(kProfile, m.hMenu);
    const int nItems = ::GetMenuItemCount(m.hMenu);
    size_t nIcon = 0;
    for (int i = 0; i < nItems && nIcon < m.icons.size(); ++i) {
        const UINT nId = ::GetMenuItemID(m.hMenu, i);
        if (nId == 0 || nId == (UINT)-1)
            continue;
        CExtCmdIcon icon;
        icon.AssignFromBitmapHandle(MakeIconBitmap((int)nIcon++), COLORREF(-1), NULL, true);
        g_CmdManager->SetCommandIcon(kProfile, nId, icon);
    }
}

void Pump()
{
    MSG msg;
    while (::PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// One toolkit opening: seconds from the first call to the end of the first
// paint; negative on failure.
double OpenOurs(HWND hWndOwner, HMENU hMenu, int nAnimation, bool bUntilOpaque)
{
    CExtPopupBaseWnd::g_nDefaultAnimation = nAnimation;
    CTimedMenuWnd::g_dFirstPaintEnd = 0;
    const double dStart = BenchNow();
    CExtPopupMenuWnd* pMenu = CExtPopupMenuWnd::InstantiatePopupMenu(hWndOwner, RUNTIME_CLASS(CTimedMenuWnd));
    if (pMenu == NULL)
        return -1;
    CMenu menu;
    menu.Attach(hMenu);
    const bool bBuilt = pMenu->UpdateFromMenu(hWndOwner, &menu, false);
    menu.Detach();
    if (!bBuilt || !pMenu->TrackPopupMenu(0, 200, 100)) {
        delete pMenu;
        return -1;
    }
    double dEnd = 0;
    const double dLimit = dStart + 5;
    while (BenchNow() < dLimit) {
        if (bUntilOpaque ? CExtPopupMenuWnd::GetTrackedMenu() == pMenu && pMenu->IsAnimationFinished()
                         : CTimedMenuWnd::g_dFirstPaintEnd != 0) {
            dEnd = bUntilOpaque ? BenchNow() : CTimedMenuWnd::g_dFirstPaintEnd;
            break;
        }
        Pump();
        if (bUntilOpaque)
            ::MsgWaitForMultipleObjects(0, NULL, FALSE, 1, QS_ALLINPUT);
    }
    const HWND hWndMenu = pMenu->GetSafeHwnd();
    CExtPopupMenuWnd::CloseTrackedMenus();
    while (hWndMenu != NULL && ::IsWindow(hWndMenu) && BenchNow() < dLimit + 1)
        Pump();
    Pump();
    return dEnd > 0 ? dEnd - dStart : -1;
}

double OpenNative(HWND hWndOwner, HMENU hMenu)
{
    g_dNativeIdle = 0;
    const double dStart = BenchNow();
    ::TrackPopupMenuEx(hMenu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, 200, 100, hWndOwner, NULL);
    Pump();
    return g_dNativeIdle > 0 ? g_dNativeIdle - dStart : -1;
}

// Per-open seconds of one side opening menus for at least the given time.
template <class Open> double TimeSide(Open open, double dSeconds)
{
    double dSum = 0;
    int nOpens = 0;
    const double dStart = BenchNow();
    while (nOpens < 3 || BenchNow() - dStart < dSeconds) {
        const double d = open();
        if (d < 0)
            return -1;
        dSum += d;
        ++nOpens;
    }
    return dSum / nOpens;
}

} // namespace

int main()
{
    std::vector<std::wstring> args = BenchArguments();
    const double dSeconds = args.size() >= 1 ? _wtof(args[0].c_str()) : 1.0;
    const int nRounds = args.size() >= 2 ? _wtoi(args[1].c_str()) : 5;
    if (dSeconds <= 0 || nRounds <= 0) {
        std::printf("usage: bench_menu_open SECONDS ROUNDS\n");
        return 2;
    }
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &OwnerProc;
    wc.hInstance = ::GetModuleHandleW(NULL);
    wc.hbrBackground = (HBRUSH)::GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = L"MenuOpenBenchOwner";
    ::RegisterClassW(&wc);
    HWND hWndOwner = ::CreateWindowExW(0, wc.lpszClassName, L"menu-open", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, NULL,
                                       NULL, wc.hInstance, NULL);
    if (hWndOwner == NULL) {
        std::printf("menu-open: no owner window\n");
        return 1;
    }
    // The pointer stays away from where the menus open.
    ::SetCursorPos(630, 470);
    Pump();
    Menu m = BuildMenu();
    RegisterIcons(hWndOwner, m);
    CExtPopupMenuWnd::g_bMenuShadows = true;
    CExtPopupBaseWnd::g_pfnPlayOpenSound = NULL;

    auto ours = [&] { return OpenOurs(hWndOwner, m.hMenu, CExtPopupBaseWnd::animNone, false); };
    auto native = [&] { return OpenNative(hWndOwner, m.hMenu); };
    // Warm-up: fonts, brushes, classes and the first windows of each side.
    for (int i = 0; i < 3; ++i) {
        if (ours() < 0) {
            std::printf("menu-open: the toolkit's menu did not open and paint\n");
            return 1;
        }
        if (native() < 0) {
            std::printf("menu-open: the system's menu never went idle\n");
            return 1;
        }
    }
    double dOurs = 1e9, dNative = 1e9;
    for (int r = 0; r < nRounds; ++r) {
        const double a = r % 2 == 0 ? TimeSide(ours, dSeconds) : TimeSide(native, dSeconds);
        const double b = r % 2 == 0 ? TimeSide(native, dSeconds) : TimeSide(ours, dSeconds);
        const double dO = r % 2 == 0 ? a : b, dN = r % 2 == 0 ? b : a;
        if (dO < 0 || dN < 0) {
            std::printf("menu-open: an opening failed in round %d\n", r + 1);
            return 1;
        }
        dOurs = std::min(dOurs, dO);
        dNative = std::min(dNative, dN);
    }
    // Fade, to full opacity (not in the ratio).
    double dFade = 1e9;
    for (int i = 0; i < 3; ++i) {
        const double d = OpenOurs(hWndOwner, m.hMenu, CExtPopupBaseWnd::animFade, true);
        if (d > 0)
            dFade = std::min(dFade, d);
    }
    std::printf("ours (30 items, shadows, no animation): %.3f ms per open (best of %d, >= %g s each)\n", dOurs * 1e3,
                nRounds, dSeconds);
    std::printf("native TrackPopupMenuEx (same HMENU): %.3f ms per open\n", dNative * 1e3);
    std::printf("ours with Fade, to full opacity: %.1f ms\n", dFade * 1e3);
    std::printf("menu-open: %.2f (ours vs native menu)\n", dOurs / dNative);
    ::DestroyWindow(hWndOwner);
    ::DestroyMenu(m.hMenu);
    for (HBITMAP h : m.icons)
        ::DeleteObject(h);
    return 0;
}
