// The toolbar tests' host: a shown top-level frame with the toolkit's
// docking, a command profile bound to it with ten commands (texts, tips,
// prompts and 16 x 16 32-bit icons of one colour each), a spy that records
// every WM_COMMAND the frame receives and every ON_UPDATE_COMMAND_UI call,
// with a per-command rule for what the update handler does, and a toolbar
// docked at the top. Idle passes run through a CWinApp as its message loop
// runs them.
//
// One host per test suite is enough: derive the suite from SharedHostTest
// (hiding shown windows is slow without a window manager).
#pragma once
#include <afxwin.h>
#include <afxpriv.h>
#include <gtest/gtest.h>

#include "ExtBarButton.h"
#include "ExtCmdIcon.h"
#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtControlBar.h"
#include "ExtToolControlBar.h"
#include "controls/WindowTestSupport.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace bartest {

using controlstest::PumpFor;
using controlstest::PumpPending;
using controlstest::PumpUntil;

// ---- commands ----

enum : UINT {
    // Ten commands with texts, icons, a command handler and an update
    // handler in the frame.
    kCmdFirst = 0x8101,
    kCmdCount = 10,
    kCmdLast = kCmdFirst + kCmdCount - 1,
    // A command with a record and an icon but no handler of any kind.
    kCmdUnhandled = 0x8180,
    // The id of the host's toolbar.
    kToolBarId = AFX_IDW_TOOLBAR,
};

const wchar_t kToolbarProfile[] = L"ToolbarTestProfile";

// "New", "Open", ... for the ten commands; "Orphan" for the unhandled one.
inline const wchar_t* CommandName(UINT nCmdID)
{
    static const wchar_t* const names[kCmdCount] = {L"New",  L"Open", L"Save", L"Cut",   L"Copy",
                                                    L"Paste", L"Undo", L"Redo", L"Print", L"Help"};
    if (nCmdID >= kCmdFirst && nCmdID <= kCmdLast)
        return names[nCmdID - kCmdFirst];
    return L"Orphan";
}

// The colour of a command's icon square.
inline COLORREF CommandColor(UINT nCmdID)
{
    static const COLORREF colors[kCmdCount] = {RGB(200, 0, 0),   RGB(0, 160, 0),   RGB(0, 0, 200), RGB(200, 200, 0),
                                               RGB(0, 180, 180), RGB(180, 0, 180), RGB(90, 90, 90), RGB(240, 120, 0),
                                               RGB(0, 90, 160),  RGB(120, 60, 0)};
    if (nCmdID >= kCmdFirst && nCmdID <= kCmdLast)
        return colors[nCmdID - kCmdFirst];
    return RGB(40, 40, 40);
}

// The icon's transparent colour: the area around the square.
const COLORREF kIconTransparent = RGB(255, 0, 255);

// A 16 x 16 32-bit DIB section: a 12 x 12 square of the colour, 2 pixels of
// the transparent colour around it.
inline HBITMAP CreateIconBitmap(COLORREF clr)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = 16;
    bmi.bmiHeader.biHeight = -16;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* pBits = NULL;
    HBITMAP hBitmap = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
    if (hBitmap == NULL || pBits == NULL)
        return hBitmap;
    DWORD* pPixels = static_cast<DWORD*>(pBits);
    for (int y = 0; y < 16; y++) {
        for (int x = 0; x < 16; x++) {
            const bool bInside = x >= 2 && x < 14 && y >= 2 && y < 14;
            const COLORREF c = bInside ? clr : kIconTransparent;
            pPixels[y * 16 + x] = 0xFF000000u | ((DWORD)GetRValue(c) << 16) | ((DWORD)GetGValue(c) << 8) | GetBValue(c);
        }
    }
    return hBitmap;
}

// Registers the profile for the window with the ten commands and the
// unhandled one: menu text "&New", toolbar text "New", tip "New", status
// prompt "Prompt of New", accelerator "Ctrl+1" ... and an icon each.
inline bool RegisterTestProfile(HWND hWnd)
{
    CExtCmdManager* pManager = g_CmdManager.GetCmdManager();
    if (pManager == NULL || !pManager->AddProfile(kToolbarProfile, hWnd))
        return false;
    auto Register = [&](UINT nCmdID, int nOrdinal) {
        CExtCmdItem item(nCmdID);
        const CString strName = CommandName(nCmdID);
        item.m_sMenuText = L"&" + strName;
        item.m_sToolbarText = strName;
        item.m_sTipTool = strName;
        item.m_sTipStatus = L"Prompt of " + strName;
        item.m_sAccelText.Format(L"Ctrl+%d", nOrdinal);
        pManager->SetCommand(kToolbarProfile, item);
        CExtCmdIcon icon;
        HBITMAP hBitmap = CreateIconBitmap(CommandColor(nCmdID));
        if (hBitmap != NULL && icon.AssignFromBitmapHandle(hBitmap, kIconTransparent, NULL, false))
            pManager->SetCommandIcon(kToolbarProfile, nCmdID, icon);
    };
    for (UINT i = 0; i < kCmdCount; i++)
        Register(kCmdFirst + i, (int)i + 1);
    Register(kCmdUnhandled, 0);
    return true;
}

// ---- the spy frame ----

// What the frame's update handler does for a command: Enable when nEnable
// is 0 or 1, SetCheck when nCheck is 0, 1 or 2; with bContinue the handler
// passes the update on (as if it had none).
struct UpdateRule {
    int nEnable = 1;
    int nCheck = -1;
    bool bContinue = false;
};

class CToolbarTestFrame : public CFrameWnd {
public:
    CExtToolControlBar m_wndToolBar;
    // The docked toolbar: m_wndToolBar unless the test gave its own.
    CExtToolControlBar* m_pToolBar = NULL;

    // Every command id the frame received through WM_COMMAND, in order.
    std::vector<UINT> m_commands;
    // Every command id an update handler was called for, in order.
    std::vector<UINT> m_updates;
    std::map<UINT, UpdateRule> m_rules;
    // Called after a command was recorded (may destroy windows).
    std::function<void(UINT)> m_onCommand;

    // A shown popup frame (no caption) at the screen rectangle, docking
    // enabled, the profile bound to it, and the toolbar (pBar, or the
    // frame's own) docked at the top with the given buttons (all ten
    // commands when pIDs is null).
    bool CreateHost(const CRect& rcScreen = CRect(100, 80, 740, 400), CExtToolControlBar* pBar = NULL,
                    const UINT* pIDs = NULL, int nIDs = 0)
    {
        if (!Create(NULL, L"Toolbar Test", WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, rcScreen))
            return false;
        if (!RegisterTestProfile(m_hWnd))
            return false;
        m_hWndProfile = m_hWnd;
        if (!CExtControlBar::FrameEnableDocking(this, CBRS_ALIGN_ANY, true))
            return false;
        m_pToolBar = pBar != NULL ? pBar : &m_wndToolBar;
        if (!m_pToolBar->Create(L"Test Toolbar", this, kToolBarId,
                                WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY |
                                    CBRS_SIZE_DYNAMIC))
            return false;
        UINT ids[kCmdCount];
        if (pIDs == NULL) {
            for (UINT i = 0; i < kCmdCount; i++)
                ids[i] = kCmdFirst + i;
            pIDs = ids;
            nIDs = kCmdCount;
        }
        if (!m_pToolBar->SetButtons(pIDs, nIDs))
            return false;
        m_pToolBar->EnableDocking(CBRS_ALIGN_ANY);
        DockControlBar(m_pToolBar, AFX_IDW_DOCKBAR_TOP);
        ShowWindow(SW_SHOWNA);
        RecalcLayout();
        UpdateWindow();
        PumpPending();
        return true;
    }

    // One idle pass of the application's message loop (command updates of
    // the bars, delayed layouts), then the messages it left.
    void RunIdle()
    {
        PumpPending();
        CWinApp* pApp = AfxGetApp();
        std::unique_ptr<CWinApp> pOwnApp;
        if (pApp == NULL) {
            pOwnApp.reset(new CWinApp(L"ToolbarTest"));
            pApp = pOwnApp.get();
        }
        CWnd* pOldMain = pApp->m_pMainWnd;
        pApp->m_pMainWnd = this;
        for (LONG lCount = 0; lCount < 2; lCount++)
            pApp->OnIdle(lCount);
        pApp->m_pMainWnd = pOldMain;
        PumpPending();
    }

    // Lays the frame out now and paints it.
    void LayoutNow()
    {
        RecalcLayout();
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        PumpPending();
    }

    // Resizes the frame (its top-left corner stays) and lays it out.
    void ResizeTo(int cx, int cy)
    {
        SetWindowPos(NULL, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        LayoutNow();
    }

    void ResetSpy()
    {
        m_commands.clear();
        m_updates.clear();
    }
    int CountUpdates(UINT nCmdID) const
    {
        int n = 0;
        for (UINT id : m_updates)
            n += id == nCmdID ? 1 : 0;
        return n;
    }
    int CountCommands(UINT nCmdID) const
    {
        int n = 0;
        for (UINT id : m_commands)
            n += id == nCmdID ? 1 : 0;
        return n;
    }

    // The toolbar's button rectangle in screen coordinates.
    CRect ButtonScreenRect(int nIndex) const
    {
        CRect rc = m_pToolBar->GetButtonRect(nIndex);
        m_pToolBar->ClientToScreen(&rc);
        return rc;
    }

protected:
    void OnCommandRange(UINT nCmdID)
    {
        m_commands.push_back(nCmdID);
        if (m_onCommand)
            m_onCommand(nCmdID);
    }
    void OnUpdateRange(CCmdUI* pCmdUI)
    {
        m_updates.push_back(pCmdUI->m_nID);
        const auto it = m_rules.find(pCmdUI->m_nID);
        const UpdateRule rule = it != m_rules.end() ? it->second : UpdateRule();
        if (rule.bContinue) {
            pCmdUI->ContinueRouting();
            return;
        }
        if (rule.nEnable == 0 || rule.nEnable == 1)
            pCmdUI->Enable(rule.nEnable == 1);
        if (rule.nCheck >= 0)
            pCmdUI->SetCheck(rule.nCheck);
    }
    void PostNcDestroy() override
    {
        CExtCmdManager* pManager = g_CmdManager.GetCmdManager();
        if (pManager != NULL && m_hWndProfile != NULL)
            pManager->RemoveProfileWindow(m_hWndProfile, true);
        CFrameWnd::PostNcDestroy();
    }
    HWND m_hWndProfile = NULL;
    DECLARE_MESSAGE_MAP()
};


// A new shown host (deleted with its window); null when it cannot be made.
inline CToolbarTestFrame* NewToolbarHost(const CRect& rcScreen = CRect(100, 80, 740, 400),
                                         CExtToolControlBar* pBar = NULL, const UINT* pIDs = NULL, int nIDs = 0)
{
    CToolbarTestFrame* pFrame = new CToolbarTestFrame;
    if (!pFrame->CreateHost(rcScreen, pBar, pIDs, nIDs)) {
        if (::IsWindow(pFrame->GetSafeHwnd()))
            pFrame->DestroyWindow();
        else
            delete pFrame;
        return NULL;
    }
    return pFrame;
}

// Destroys a host at the end of a scope.
struct HostHolder {
    CToolbarTestFrame* pFrame = NULL;
    explicit HostHolder(CToolbarTestFrame* p = NULL) : pFrame(p) {}
    ~HostHolder() { Reset(); }
    void Reset(CToolbarTestFrame* p = NULL)
    {
        if (pFrame != NULL && ::IsWindow(pFrame->GetSafeHwnd()))
            pFrame->DestroyWindow();
        pFrame = p;
    }
    CToolbarTestFrame* operator->() const { return pFrame; }
};

// A test suite whose tests share one host: the default one, unless the
// suite's own SetUpTestSuite makes it with NewToolbarHost(...). Every test
// starts with an empty spy, no update rules and no command callback;
// fixtures with more to prepare call ASSERT_NO_FATAL_FAILURE(
// SharedHostTest::SetUp()) first.
class SharedHostTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_pHost = NewToolbarHost(); }
    static void TearDownTestSuite()
    {
        HostHolder holder(s_pHost);
        s_pHost = NULL;
        holder.Reset();
        PumpPending();
    }
    void SetUp() override
    {
        ASSERT_NE(s_pHost, nullptr);
        s_pHost->ResetSpy();
        s_pHost->m_rules.clear();
        s_pHost->m_onCommand = nullptr;
    }
    static CExtToolControlBar* Bar() { return s_pHost->m_pToolBar; }
    inline static CToolbarTestFrame* s_pHost = NULL;
};

} // namespace bartest
