// How fast a toolbar and a menu bar lay themselves out and paint: the
// toolkit's menu bar and toolbar docked at the top of a frame against two
// system toolbar controls below them in the same frame.
//   - The toolbars: the same 30 buttons (16 x 16 32-bit icons, 10 with
//     short texts, 3 separators, one with a drop-down part, one separated
//     split button, one checked, one disabled) in the same font.
//   - The menu bars: ours a CExtMenuControlBar that takes the frame's menu
//     of 8 popups ("&File" ... "&Help"); the peer a second system toolbar
//     with 8 text-only buttons of the same texts and font.
//   - Ours: one layout is the frame's layout pass, which measures the
//     buttons of both bars again and places them.
//   - Peer: ToolbarWindow32 (TBSTYLE_FLAT | TBSTYLE_LIST); one layout is
//     TB_AUTOSIZE of both.
// One repaint is RedrawWindow(RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW)
// of each bar. Each side runs rounds for at least the given time, the sides
// alternating; the median of the per-round times counts. Figures: the
// toolbar's layout alone and repaint alone, the menu bar alone (its own
// measuring and placing, and its repaint), and, last, both bars together.
//   bench_toolbar_paint SECONDS ROUNDS
// Run by bench/toolbar_paint.sh.
#include <afxwin.h>
#include <commctrl.h>

#include <ExtBarButton.h>
#include <ExtCmdIcon.h>
#include <ExtCmdItem.h>
#include <ExtCmdManager.h>
#include <ExtControlBar.h>
#include <ExtMenuControlBar.h>
#include <ExtPaintManager.h>
#include <ExtToolControlBar.h>

#include "BenchSupport.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Builds one popup frame that holds our menu bar and toolbar at its top and two system toolbars
// further down, fills both sides from the same constants and helper functions, and times them
// against each other. Setup must finish before timing: commands and icons go into the command
// manager's profile, the bars are created and docked, and the peers then copy our bars' widths and
// font. The item counts are checked before a round runs. After that the lambdas in main wrap
// single layouts and repaints, Compare runs them in alternating batches through TimeSide, and the
// medians are printed as times and ratios.
const wchar_t kProfile[] = L"ToolbarPaintBench";
const UINT kFirstCmd = 0x9100;
const int kCommands = 27;
// The 27 commands plus the 3 separators. The count check in main relies on this sum, so change it
// together with kCommands and kSeparatorBefore.
const int kButtons = 30;
// Separators go before these command ordinals.
const int kSeparatorBefore[3] = {5, 12, 20};
const int kDropDown = 3;   // drop-down part, not separated
const int kSplit = 8;      // separated split button
const int kChecked = 14;
const int kDisabled = 16;
// Client y of the toolbar's peer. Its holder covers 120 to 180 and the menu peer's holder 190 to
// 230, which keeps both inside the 260 pixel high frame and clear of each other.
const int kPeerTop = 120;

// Ten buttons carry a text.
bool HasText(int i) { return i % 3 == 0 || i == 26; }
// Numbered from one: command 0 reads "Cmd1" and command 26 "Cmd27".
std::wstring ShortText(int i) { return L"Cmd" + std::to_wstring(i + 1); }

// The modulo keeps each channel within 0 to 255: i = 3 gives (159, 35, 197). No icon gets the
// magenta used as the mask colour, because green is 0 only for i = 0 here, and that colour is
// black.
COLORREF IconColor(int i) { return RGB((i * 53) % 256, (i * 97) % 256, (i * 151) % 256); }

// A 16 x 16 32-bit DIB with a coloured square on magenta.
HBITMAP IconBitmap(int i)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
    bmi.bmiHeader.biWidth = 16;
    // A negative height makes the rows run top-down, so p[y * 16 + x] below addresses row y from
    // the top.
    bmi.bmiHeader.biHeight = -16;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = NULL;
    HBITMAP hBitmap = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
    if (hBitmap == NULL || pBits == NULL)
        return hBitmap;
    DWORD* p = static_cast<DWORD*>(pBits);
    const COLORREF c = IconColor(i);
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++) {
            // Leaves a border of 2 pixels around a 12 x 12 square. The border is the part that the
            // mask colour turns transparent.
            const bool bIn = x >= 2 && x < 14 && y >= 2 && y < 14;
            const COLORREF v = bIn ? c : RGB(255, 0, 255);
            // COLORREF keeps red in its lowest byte while a 32-bit DIB pixel keeps blue there, so
            // the channels are reassembled one by one. Magenta becomes 0xFFFF00FF. Alpha is opaque
            // everywhere, which leaves transparency to the mask colour that the callers pass.
            p[y * 16 + x] = 0xFF000000u | ((DWORD)GetRValue(v) << 16) | ((DWORD)GetGValue(v) << 8) | GetBValue(v);
        }
    return hBitmap;
}

const int kMenus = 8;
const wchar_t* const kMenuTexts[kMenus] = {L"&File", L"&Edit", L"&View", L"&Insert",
                                           L"F&ormat", L"&Tools", L"&Window", L"&Help"};
// Popup i uses the two ids from 0x9200 + 2 * i, so "&Help" (i = 7) has 0x920E and 0x920F. The
// range stays clear of the toolbar's commands, which end at 0x911A.
const UINT kFirstMenuCmd = 0x9200;

// Must be created with new: CFrameWnd deletes itself once its window is destroyed. The two bars
// are members and so go with it.
class CBenchFrame : public CFrameWnd {
public:
    CExtMenuControlBar m_wndMenuBar;
    CExtToolControlBar m_wndBar;
};

// The frame's menu: 8 popups of two items each.
HMENU CreateBenchMenu()
{
    // Each popup belongs to the menu once appended, so destroying the menu would destroy the
    // popups too.
    HMENU hMenu = ::CreateMenu();
    for (int i = 0; i < kMenus; i++) {
        HMENU hPopup = ::CreatePopupMenu();
        ::AppendMenuW(hPopup, MF_STRING, kFirstMenuCmd + 2 * i, L"&First");
        ::AppendMenuW(hPopup, MF_STRING, kFirstMenuCmd + 2 * i + 1, L"&Second");
        ::AppendMenuW(hMenu, MF_POPUP, (UINT_PTR)hPopup, kMenuTexts[i]);
    }
    return hMenu;
}

// Takes a copy because it sorts. Five values give v[2], four give the mean of v[1] and v[2], and
// an empty vector gives 0.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0.0 : (n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2);
}

// Returns the mean seconds per round of one batch. The clock is read after each round, so a batch
// overruns dSeconds by no more than its last round, and at least 4 rounds run even when a single
// one takes longer than dSeconds.
double TimeSide(const std::function<void()>& round, double dSeconds)
{
    int nRounds = 0;
    const double dStart = BenchNow();
    double dNow = dStart;
    while (nRounds < 4 || dNow - dStart < dSeconds) {
        round();
        ++nRounds;
        dNow = BenchNow();
    }
    return (dNow - dStart) / nRounds;
}

// Empties the message queue without waiting. The program has no message loop of its own, so posted
// messages and pending paints are handled only where this is called, outside the timed batches.
void Pump()
{
    MSG msg;
    while (::PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Median per-round times of two sides, alternating which goes first.
void Compare(const std::function<void()>& ours, const std::function<void()>& peer, double dSeconds, int nRounds,
             double& dOurs, double& dPeer)
{
    std::vector<double> ours_, peer_;
    for (int r = 0; r < nRounds; ++r) {
        // Swapping the order spreads a drift in machine speed over both sides. With 5 rounds ours
        // goes first in rounds 0, 2 and 4, the peer in 1 and 3.
        if (r % 2 == 0) {
            ours_.push_back(TimeSide(ours, dSeconds));
            peer_.push_back(TimeSide(peer, dSeconds));
        } else {
            peer_.push_back(TimeSide(peer, dSeconds));
            ours_.push_back(TimeSide(ours, dSeconds));
        }
        Pump();
    }
    dOurs = Median(ours_);
    dPeer = Median(peer_);
}

} // namespace

// Exit codes: 2 for bad arguments, 1 when a window cannot be created or a bar does not hold its
// items, 0 after a full run.
int main()
{
    std::vector<std::wstring> args = BenchArguments();
    // Text that is not a number converts to 0 and is caught by the check below. The timed part
    // lasts at least 4 comparisons x 2 sides x nRounds x dSeconds, which is 40 s with the
    // defaults.
    const double dSeconds = args.size() >= 1 ? _wtof(args[0].c_str()) : 1.0;
    const int nRounds = args.size() >= 2 ? _wtoi(args[1].c_str()) : 5;
    if (dSeconds <= 0 || nRounds <= 0) {
        std::printf("usage: bench_toolbar_paint SECONDS ROUNDS\n");
        return 2;
    }
    // Registers the system toolbar class, so it has to come before the peers are created.
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&icc);

    CBenchFrame* pFrame = new CBenchFrame;
    if (!pFrame->Create(NULL, L"toolbar-paint", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 1100, 260))) {
        std::printf("toolbar-paint: no frame\n");
        return 1;
    }
    CExtCmdManager* pManager = g_CmdManager.GetCmdManager();
    pManager->AddProfile(kProfile, pFrame->m_hWnd);
    // The mask plane is what ImageList_AddMasked fills from the magenta pixels. Images are added
    // in command order, so an image's index equals the command's ordinal, and the peer's iBitmap =
    // i depends on that.
    HIMAGELIST hImages = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, kCommands, 0);
    for (int i = 0; i < kCommands; i++) {
        CExtCmdItem item(kFirstCmd + i);
        item.m_sMenuText = ShortText(i).c_str();
        // Only these commands get a toolbar text; the same HasText test later decides which peer
        // buttons show theirs, so both sides carry equal texts.
        if (HasText(i))
            item.m_sToolbarText = ShortText(i).c_str();
        item.m_sTipTool = ShortText(i).c_str();
        pManager->SetCommand(kProfile, item);
        HBITMAP hBitmap = IconBitmap(i);
        CExtCmdIcon icon;
        icon.AssignFromBitmapHandle(hBitmap, RGB(255, 0, 255), NULL, true);
        pManager->SetCommandIcon(kProfile, kFirstCmd + i, icon);
        // The peer gets a bitmap of its own. The image list copies the pixels, so this one can be
        // deleted straight after the call.
        HBITMAP hPeerBitmap = IconBitmap(i);
        ImageList_AddMasked(hImages, hPeerBitmap, RGB(255, 0, 255));
        ::DeleteObject(hPeerBitmap);
    }
    std::vector<UINT> ids;
    for (int i = 0, s = 0; i < kCommands; i++) {
        // An id of 0 stands for a separator. They land at positions 5, 13 and 22 of the 30 ids,
        // since each one shifts the commands after it. The test on s comes first, which stops the
        // read of kSeparatorBefore past its end.
        if (s < 3 && kSeparatorBefore[s] == i) {
            ids.push_back(0);
            s++;
        }
        ids.push_back(kFirstCmd + i);
    }
    ::SetMenu(pFrame->m_hWnd, CreateBenchMenu());
    CExtControlBar::FrameEnableDocking(pFrame, CBRS_ALIGN_ANY, true);
    CExtMenuControlBar& menuBar = pFrame->m_wndMenuBar;
    // The frame's menu is set before this so that the bar can take it over; the GetMenu check
    // further down confirms that it did. The offset of 40 keeps the id apart from AFX_IDW_TOOLBAR,
    // which equals AFX_IDW_CONTROLBAR_FIRST.
    if (!menuBar.Create(L"Menu", pFrame, AFX_IDW_CONTROLBAR_FIRST + 40,
                        WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_SIZE_DYNAMIC)) {
        std::printf("toolbar-paint: our menu bar was not created\n");
        return 1;
    }
    menuBar.EnableDocking(CBRS_ALIGN_ANY);
    pFrame->DockControlBar(&menuBar, AFX_IDW_DOCKBAR_TOP);
    CExtToolControlBar& bar = pFrame->m_wndBar;
    if (!bar.Create(L"Bench", pFrame, AFX_IDW_TOOLBAR, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER |
                                                            CBRS_TOOLTIPS | CBRS_SIZE_DYNAMIC) ||
        !bar.SetButtons(ids.data(), (int)ids.size())) {
        std::printf("toolbar-paint: our toolbar was not created\n");
        return 1;
    }
    HMENU hMenuDrop = ::CreatePopupMenu();
    ::AppendMenuW(hMenuDrop, MF_STRING, kFirstCmd, L"One");
    HMENU hMenuSplit = ::CreatePopupMenu();
    ::AppendMenuW(hMenuSplit, MF_STRING, kFirstCmd + 1, L"Two");
    // Buttons are looked up by command because separators shift the positions: command ordinal 8
    // sits at index 9, ordinal 14 at index 16.
    bar.SetButtonMenu(bar.CommandToIndex(kFirstCmd + kDropDown), hMenuDrop, true, true, false);
    bar.SetButtonMenu(bar.CommandToIndex(kFirstCmd + kSplit), hMenuSplit, true, true, false);
    bar.GetButton(bar.CommandToIndex(kFirstCmd + kSplit))->SetSeparatedDropDown(true);
    const int nChecked = bar.CommandToIndex(kFirstCmd + kChecked);
    // The flag is added to the current style so that the button's other style bits survive.
    bar.SetButtonStyle(nChecked, bar.GetButtonStyle(nChecked) | CExtBarButton::styleChecked);
    const int nDisabled = bar.CommandToIndex(kFirstCmd + kDisabled);
    bar.SetButtonStyle(nDisabled, bar.GetButtonStyle(nDisabled) | CExtBarButton::styleDisabled);
    bar.EnableDocking(CBRS_ALIGN_ANY);
    pFrame->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
    // Places the docked bars now, because the peers below are sized from their window rectangles.
    pFrame->RecalcLayout();

    // The peer, in the toolbar font of the paint manager, in a holder as
    // wide as our bar so that TB_AUTOSIZE fits it to the same width.
    CRect rcOurs;
    bar.GetWindowRect(&rcOurs);
    HWND hWndHolder = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, kPeerTop,
                                        rcOurs.Width(), 60, pFrame->m_hWnd, (HMENU)101, ::GetModuleHandleW(NULL),
                                        NULL);
    HWND hWndPeer = ::CreateWindowExW(0, TOOLBARCLASSNAMEW, L"",
                                      WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_LIST | TBSTYLE_TOOLTIPS |
                                          CCS_NODIVIDER | CCS_NOPARENTALIGN,
                                      0, 0, rcOurs.Width(), 30, hWndHolder, (HMENU)100, ::GetModuleHandleW(NULL), NULL);
    if (hWndHolder == NULL || hWndPeer == NULL) {
        std::printf("toolbar-paint: no system toolbar\n");
        return 1;
    }
    ::SendMessageW(hWndPeer, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    ::SendMessageW(hWndPeer, TB_SETEXTENDEDSTYLE, 0,
                   TBSTYLE_EX_DRAWDDARROWS | TBSTYLE_EX_MIXEDBUTTONS);
    ::SendMessageW(hWndPeer, TB_SETIMAGELIST, 0, (LPARAM)hImages);
    // Both peers use this font. WM_SETFONT does not hand over ownership, so it must not be deleted
    // here.
    HFONT hFont = g_PaintManagerHolder->GetToolbarFont(&bar);
    ::SendMessageW(hWndPeer, WM_SETFONT, (WPARAM)hFont, FALSE);
    // Sized in full up front because the buttons keep raw pointers into these strings until
    // TB_ADDBUTTONSW has read them. A vector that grew could move short strings and leave the
    // earlier pointers dangling.
    std::vector<std::wstring> texts(kCommands);
    std::vector<TBBUTTON> buttons;
    for (int i = 0, s = 0; i < kCommands; i++) {
        if (s < 3 && kSeparatorBefore[s] == i) {
            TBBUTTON sep = {};
            // For a separator this field is its width in pixels, not an image index.
            sep.iBitmap = 6;
            sep.fsStyle = BTNS_SEP;
            buttons.push_back(sep);
            s++;
        }
        TBBUTTON b = {};
        b.iBitmap = i;
        b.idCommand = (int)(kFirstCmd + i);
        b.fsState = TBSTATE_ENABLED;
        b.fsStyle = BTNS_BUTTON | BTNS_AUTOSIZE;
        if (HasText(i)) {
            texts[i] = ShortText(i);
            b.iString = (INT_PTR)texts[i].c_str();
            // With TBSTYLE_EX_MIXEDBUTTONS a button shows its text beside the icon only if it has
            // this style.
            b.fsStyle |= BTNS_SHOWTEXT;
        } else {
            b.iString = -1;
        }
        // The whole button opens the drop-down here, whereas BTNS_DROPDOWN below gives the split
        // button an arrow section of its own.
        if (i == kDropDown)
            b.fsStyle |= BTNS_WHOLEDROPDOWN;
        if (i == kSplit)
            b.fsStyle |= BTNS_DROPDOWN;
        if (i == kChecked) {
            b.fsStyle |= BTNS_CHECK;
            b.fsState |= TBSTATE_CHECKED;
        }
        // Dropping TBSTATE_ENABLED is what disables a system toolbar button.
        if (i == kDisabled)
            b.fsState = 0;
        buttons.push_back(b);
    }
    ::SendMessageW(hWndPeer, TB_ADDBUTTONSW, buttons.size(), (LPARAM)buttons.data());
    ::SendMessageW(hWndPeer, TB_AUTOSIZE, 0, 0);

    // The peer of the menu bar: a second system toolbar of 8 text buttons,
    // in a holder as wide as our menu bar.
    CRect rcOursMenu;
    menuBar.GetWindowRect(&rcOursMenu);
    HWND hWndMenuHolder = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0,
                                            kPeerTop + 70, rcOursMenu.Width(), 40, pFrame->m_hWnd, (HMENU)103,
                                            ::GetModuleHandleW(NULL), NULL);
    HWND hWndPeerMenu = ::CreateWindowExW(0, TOOLBARCLASSNAMEW, L"",
                                          WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_LIST | CCS_NODIVIDER |
                                              CCS_NOPARENTALIGN,
                                          0, 0, rcOursMenu.Width(), 30, hWndMenuHolder, (HMENU)102,
                                          ::GetModuleHandleW(NULL), NULL);
    if (hWndMenuHolder == NULL || hWndPeerMenu == NULL) {
        std::printf("toolbar-paint: no second system toolbar\n");
        return 1;
    }
    ::SendMessageW(hWndPeerMenu, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    ::SendMessageW(hWndPeerMenu, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_MIXEDBUTTONS);
    ::SendMessageW(hWndPeerMenu, TB_SETIMAGELIST, 0, 0);
    ::SendMessageW(hWndPeerMenu, WM_SETFONT, (WPARAM)hFont, FALSE);
    std::vector<TBBUTTON> menuButtons;
    for (int i = 0; i < kMenus; i++) {
        TBBUTTON b = {};
        b.iBitmap = I_IMAGENONE;
        b.idCommand = (int)(kFirstMenuCmd + 2 * i);
        b.fsState = TBSTATE_ENABLED;
        b.fsStyle = BTNS_BUTTON | BTNS_AUTOSIZE | BTNS_SHOWTEXT;
        // Points straight at the constant texts, which live as long as the program.
        b.iString = (INT_PTR)kMenuTexts[i];
        menuButtons.push_back(b);
    }
    ::SendMessageW(hWndPeerMenu, TB_ADDBUTTONSW, menuButtons.size(), (LPARAM)menuButtons.data());
    ::SendMessageW(hWndPeerMenu, TB_AUTOSIZE, 0, 0);
    Pump();
    // A menu still on the frame would mean our bar had not taken it. Our count is tested with
    // "less than" so that the bar may hold more than the 8 popups, while the peer must hold
    // exactly 8.
    if (::GetMenu(pFrame->m_hWnd) != NULL || menuBar.GetButtonsCount() < kMenus ||
        ::SendMessageW(hWndPeerMenu, TB_BUTTONCOUNT, 0, 0) != kMenus) {
        std::printf("toolbar-paint: the menu bars do not hold their %d items (%d, %d)\n", kMenus,
                    menuBar.GetButtonsCount(), (int)::SendMessageW(hWndPeerMenu, TB_BUTTONCOUNT, 0, 0));
        return 1;
    }
    // Our bar is expected to count one button more than the 30 ids it was given, hence the + 1
    // here and the - 1 in the message.
    if (bar.GetButtonsCount() != kButtons + 1 || ::SendMessageW(hWndPeer, TB_BUTTONCOUNT, 0, 0) != kButtons) {
        std::printf("toolbar-paint: the bars do not hold their %d buttons (%d, %d)\n", kButtons,
                    bar.GetButtonsCount() - 1, (int)::SendMessageW(hWndPeer, TB_BUTTONCOUNT, 0, 0));
        return 1;
    }
    // RDW_UPDATENOW makes the paint happen inside the RedrawWindow call. Without it the call would
    // only mark the area and the timing would miss the drawing.
    const UINT nRedraw = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;
    // One pass lays out all bars docked in the frame, so oursBoth calls it once where peerBoth
    // sends TB_AUTOSIZE to each toolbar.
    auto oursLayout = [&] { pFrame->RecalcLayout(); };
    auto peerLayout = [&] { ::SendMessageW(hWndPeer, TB_AUTOSIZE, 0, 0); };
    auto oursRepaint = [&] { ::RedrawWindow(bar.m_hWnd, NULL, NULL, nRedraw); };
    auto peerRepaint = [&] { ::RedrawWindow(hWndPeer, NULL, NULL, nRedraw); };
    // The menu bar alone: its own measuring and placing, then its repaint.
    auto oursMenu = [&] {
        menuBar.CalcFixedLayout(FALSE, TRUE);
        menuBar.RecalcButtonsLayout();
        ::RedrawWindow(menuBar.m_hWnd, NULL, NULL, nRedraw);
    };
    auto peerMenu = [&] {
        ::SendMessageW(hWndPeerMenu, TB_AUTOSIZE, 0, 0);
        ::RedrawWindow(hWndPeerMenu, NULL, NULL, nRedraw);
    };
    // Both bars on each side: one layout of both, then both repaints.
    auto oursBoth = [&] {
        oursLayout();
        ::RedrawWindow(menuBar.m_hWnd, NULL, NULL, nRedraw);
        oursRepaint();
    };
    auto peerBoth = [&] {
        ::SendMessageW(hWndPeerMenu, TB_AUTOSIZE, 0, 0);
        peerLayout();
        ::RedrawWindow(hWndPeerMenu, NULL, NULL, nRedraw);
        peerRepaint();
    };
    // Untimed warm-up, so that costs of the first layouts and paints do not fall into the first
    // batch.
    for (int i = 0; i < 4; ++i) {
        oursBoth();
        peerBoth();
    }
    double dOursLayout, dPeerLayout, dOursRepaint, dPeerRepaint, dOursMenu, dPeerMenu, dOurs, dPeer;
    Compare(oursLayout, peerLayout, dSeconds, nRounds, dOursLayout, dPeerLayout);
    Compare(oursRepaint, peerRepaint, dSeconds, nRounds, dOursRepaint, dPeerRepaint);
    Compare(oursMenu, peerMenu, dSeconds, nRounds, dOursMenu, dPeerMenu);
    Compare(oursBoth, peerBoth, dSeconds, nRounds, dOurs, dPeer);
    CRect rcPeer;
    // Read again after the runs, so the printed sizes are those the bars ended up with.
    bar.GetWindowRect(&rcOurs);
    ::GetWindowRect(hWndPeer, &rcPeer);
    CRect rcPeerMenu;
    menuBar.GetWindowRect(&rcOursMenu);
    ::GetWindowRect(hWndPeerMenu, &rcPeerMenu);
    std::printf("ours (CExtToolControlBar, %d buttons, %d x %d): layout %.3f ms, repaint %.3f ms "
                "(median of %d, >= %g s each)\n",
                kButtons, rcOurs.Width(), rcOurs.Height(), dOursLayout * 1e3, dOursRepaint * 1e3, nRounds,
                dSeconds);
    std::printf("peer (ToolbarWindow32, %d buttons, %d x %d): layout %.3f ms, repaint %.3f ms\n", kButtons,
                rcPeer.Width(), rcPeer.Height(), dPeerLayout * 1e3, dPeerRepaint * 1e3);
    std::printf("ours (CExtMenuControlBar, %d items, %d x %d): layout and repaint %.3f ms; with the toolbar %.3f ms\n",
                menuBar.GetButtonsCount(), rcOursMenu.Width(), rcOursMenu.Height(), dOursMenu * 1e3, dOurs * 1e3);
    std::printf("peer (ToolbarWindow32, %d text buttons, %d x %d): layout and repaint %.3f ms; with the toolbar "
                "%.3f ms\n",
                kMenus, rcPeerMenu.Width(), rcPeerMenu.Height(), dPeerMenu * 1e3, dPeer * 1e3);
    // Ratios of our time to the peer's, so below 1 means ours is faster: 0.30 ms against 0.20 ms
    // prints 1.50.
    std::printf("toolbar-layout: %.2f\n", dOursLayout / dPeerLayout);
    std::printf("toolbar-repaint: %.2f\n", dOursRepaint / dPeerRepaint);
    std::printf("menubar-paint: %.2f\n", dOursMenu / dPeerMenu);
    std::printf("toolbar-paint: %.2f (ours vs comctl32 toolbar)\n", dOurs / dPeer);
    ::DestroyWindow(hWndPeerMenu);
    ::DestroyWindow(hWndPeer);
    // A toolbar does not free its image list, so it is destroyed here, once the peer that drew
    // from it is gone.
    ImageList_Destroy(hImages);
    // Deletes the frame object as well, so pFrame, bar and menuBar must not be used after this.
    // The two holders are its child windows and are destroyed with it.
    pFrame->DestroyWindow();
    return 0;
}
