// The skin gallery: one shown frame, on the toolkit's skinned non-client
// frame, with every control kind the toolkit paints, so that a skin can be
// installed through the holder and the whole window looked at or repainted.
// A menu bar over the frame's menu, rows of toolbars (one button hovered,
// one checked), docked panes with captions, a client panel with a tab strip
// (one tab selected, one hovered), push buttons, a check box, a radio
// button, an edit with a spin, a combo box and a progress bar, a status bar
// of three panes, and on request an open popup menu with a selected, a
// checked, a separator and a disabled item. Used by the skin tests and the
// skin-switch benchmark, so it needs nothing of the test framework.
#pragma once
#include <afxwin.h>
#include <afxpriv.h>

#include "ExtBarButton.h"
#include "ExtButton.h"
#include "ExtCheckBox.h"
#include "ExtCmdIcon.h"
#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtControlBar.h"
#include "ExtComboBox.h"
#include "ExtEdit.h"
#include "ExtMenuControlBar.h"
#include "ExtNCW.h"
#include "ExtPaintManager.h"
#include "ExtPopupMenuWnd.h"
#include "ExtProgressWnd.h"
#include "ExtSpinWnd.h"
#include "ExtStatusControlBar.h"
#include "ExtTabWnd.h"
#include "ExtToolControlBar.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace skingallery {

// How much of each kind the frame holds (the benchmark asks for more).
struct GalleryLayout {
    int nToolBars = 1;
    int nButtonsPerToolBar = 8;
    int nPanes = 1;
    int nTabs = 6;
    CSize sizeFrame = CSize(820, 560);
};

enum : UINT {
    kFirstCmd = 0x9400,   // toolbar buttons: kFirstCmd + bar * 32 + button
    kFirstMenuCmd = 0x9600,
    kCmdOpen = 0x9680,
    kCmdWordWrap,
    kCmdPrint,
    kCmdExit,
    kFirstBarId = AFX_IDW_CONTROLBAR_FIRST + 32,
    kMenuBarId = AFX_IDW_CONTROLBAR_FIRST + 31,
    kStatusBarId = AFX_IDW_STATUS_BAR,
};
// Which toolbar buttons show a state on every toolbar.
const int kHoveredButton = 1;
const int kCheckedButton = 3;
const int kSelectedTab = 1;
const int kHoveredTab = 3;
const wchar_t kProfileName[] = L"SkinGallery";

inline void PumpPending()
{
    MSG msg;
    while (::PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// A 16 x 16 icon: a coloured square with a darker frame on magenta.
inline void MakeCommandIcon(int nIndex, CExtCmdIcon& icon)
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
        return;
    const COLORREF clr = RGB((nIndex * 71 + 40) % 200, (nIndex * 113 + 90) % 200, (nIndex * 157 + 140) % 220);
    DWORD* p = static_cast<DWORD*>(pBits);
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++) {
            COLORREF v = RGB(255, 0, 255);
            if (x >= 2 && x < 14 && y >= 2 && y < 14) {
                const bool bEdge = x == 2 || x == 13 || y == 2 || y == 13;
                v = bEdge ? RGB(GetRValue(clr) / 2, GetGValue(clr) / 2, GetBValue(clr) / 2) : clr;
            }
            p[y * 16 + x] = 0xFF000000u | ((DWORD)GetRValue(v) << 16) | ((DWORD)GetGValue(v) << 8) | GetBValue(v);
        }
    icon.AssignFromBitmapHandle(hBitmap, RGB(255, 0, 255), NULL, true);
}

// A tab strip whose hovered tab is set without the pointer.
class CGalleryTabs : public CExtTabWnd {
public:
    void SetHoverIndex(int nIndex) { m_nShownHover = nIndex; }
    int GetHoverIndex() const override { return m_nShownHover; }

private:
    int m_nShownHover = -1;
};

// A toolbar that shows its hovered button also while the popup menu is open.
class CGalleryToolBar : public CExtToolControlBar {
public:
    bool OnQueryHoverWhileMenuTracking() const override { return true; }
};

// The frame's client: the skin's window background under the controls.
class CGalleryPanel : public CWnd {
public:
    CGalleryTabs m_wndTabs;
    CExtButton m_btnDefault, m_btnPlain, m_btnDisabled;
    CExtCheckBox m_wndCheck;
    CExtRadioButton m_wndRadio;
    CExtEdit m_wndEdit;
    CExtSpinWnd m_wndSpin;
    CExtComboBox m_wndCombo;
    CExtProgressWnd m_wndProgress;

    bool CreatePanel(CWnd* pParent, int nTabs)
    {
        if (!CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW)), L"Panel",
                      WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 100, 100), pParent, AFX_IDW_PANE_FIRST))
            return false;
        if (!m_wndTabs.Create(this, CRect(8, 8, 508, 36), 1, WS_CHILD | WS_VISIBLE,
                              CExtTabWnd::tabShowClose | CExtTabWnd::tabBoldSelection))
            return false;
        for (int i = 0; i < nTabs; i++)
            m_wndTabs.InsertItem((L"Page " + std::to_wstring(i + 1)).c_str());
        m_wndTabs.SetCurSel(kSelectedTab, false, false);
        m_wndTabs.SetHoverIndex(kHoveredTab);
        const DWORD dwChild = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
        return m_btnDefault.Create(L"&OK", dwChild | BS_DEFPUSHBUTTON, CRect(8, 50, 98, 76), this, 11) &&
               m_btnPlain.Create(L"&Apply", dwChild | BS_PUSHBUTTON, CRect(106, 50, 196, 76), this, 12) &&
               m_btnDisabled.Create(L"&Help", dwChild | BS_PUSHBUTTON | WS_DISABLED, CRect(204, 50, 294, 76), this,
                                    13) &&
               m_wndCheck.Create(L"&Check box", dwChild | BS_AUTOCHECKBOX, CRect(8, 88, 148, 108), this, 14) &&
               m_wndRadio.Create(L"&Radio button", dwChild | BS_AUTORADIOBUTTON, CRect(156, 88, 296, 108), this,
                                 15) &&
               m_wndEdit.Create(dwChild | WS_BORDER | ES_AUTOHSCROLL, CRect(8, 120, 278, 142), this, 16) &&
               m_wndSpin.Create(WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS, CRect(280, 120, 296, 142), this, 18) &&
               m_wndProgress.Create(WS_CHILD | WS_VISIBLE, CRect(8, 154, 296, 170), this, 17) &&
               m_wndCombo.Create(dwChild | CBS_DROPDOWNLIST | WS_VSCROLL, CRect(8, 180, 296, 300), this, 19) &&
               FinishControls();
    }

protected:
    bool FinishControls()
    {
        m_wndCheck.SetCheck(BST_CHECKED);
        m_wndRadio.SetCheck(BST_CHECKED);
        m_wndEdit.SetWindowTextW(L"Edit text");
        m_wndSpin.SetRange(0, 10);
        m_wndSpin.SetPos(4);
        m_wndCombo.AddString(L"Combo item");
        m_wndCombo.AddString(L"Second item");
        m_wndCombo.SetCurSel(0);
        m_wndProgress.SetRange(0, 100);
        m_wndProgress.SetPos(60);
        CFont* pFont = &g_PaintManagerHolder->m_FontNormal;
        for (CWnd* pWnd : std::vector<CWnd*>{&m_btnDefault, &m_btnPlain, &m_btnDisabled, &m_wndCheck, &m_wndRadio,
                                             &m_wndEdit, &m_wndCombo})
            pWnd->SetFont(pFont, FALSE);
        return true;
    }
    BOOL OnEraseBkgnd(CDC* pDC)
    {
        CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
        CRect rc;
        GetClientRect(&rc);
        if (!pPM->PaintWindowBackground(true, *pDC, this))
            pPM->PaintDefaultBackground(false, *pDC, rc);
        return TRUE;
    }
    void OnSize(UINT nType, int cx, int cy)
    {
        CWnd::OnSize(nType, cx, cy);
        if (m_wndTabs.GetSafeHwnd() != NULL)
            m_wndTabs.MoveWindow(8, 8, std::max(100, cx - 16), 28);
    }
    DECLARE_MESSAGE_MAP()
};


// A frame on the toolkit's skinned non-client frame: a skin that draws
// frames gives it its caption and borders, others leave it the system's.
class CGalleryFrame : public CExtNCW<CFrameWnd> {
public:
    CExtMenuControlBar m_wndMenuBar;
    std::vector<std::unique_ptr<CGalleryToolBar>> m_toolBars;
    std::vector<std::unique_ptr<CExtControlBar>> m_panes;
    CGalleryPanel m_wndPanel;
    CExtStatusControlBar m_wndStatusBar;
    // The open popup menu, null when none (the menu deletes itself).
    CExtPopupMenuWnd* m_pMenu = NULL;

    // Creates, fills and shows the frame at the screen's top-left corner.
    // Made with new: the frame deletes itself when its window goes.
    bool CreateGallery(const GalleryLayout& layout = GalleryLayout())
    {
        if (!Create(NULL, L"Skin gallery",
                    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX |
                        WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                    CRect(CPoint(0, 0), layout.sizeFrame)))
            return false;
        CExtCmdManager* pManager = g_CmdManager.GetCmdManager();
        if (pManager == NULL || !pManager->AddProfile(kProfileName, m_hWnd))
            return false;
        m_hWndProfile = m_hWnd;
        RegisterCommands(layout);
        if (!::SetMenu(m_hWnd, CreateGalleryMenu()) || !CExtControlBar::FrameEnableDocking(this, CBRS_ALIGN_ANY, true))
            return false;
        if (!m_wndMenuBar.Create(L"Menu Bar", this, kMenuBarId,
                                 WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_SIZE_DYNAMIC))
            return false;
        m_wndMenuBar.EnableDocking(CBRS_ALIGN_ANY);
        DockControlBar(&m_wndMenuBar, AFX_IDW_DOCKBAR_TOP);
        if (!CreateToolBars(layout) || !CreatePanes(layout) || !m_wndPanel.CreatePanel(this, layout.nTabs) ||
            !CreateStatusBar())
            return false;
        ShowWindow(SW_SHOWNA);
        RecalcLayout();
        SetShownStates();
        UpdateWindow();
        PumpPending();
        return true;
    }

    // The hovered and checked toolbar buttons and the hovered tab, set
    // again after anything (a layout, an idle update) may have reset them.
    void SetShownStates()
    {
        SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        for (auto& pBar : m_toolBars) {
            if (pBar->GetButtonsCount() <= kCheckedButton)
                continue;
            pBar->GetButton(kCheckedButton)->ModifyStyle(CExtBarButton::styleChecked);
            pBar->GetButton(kHoveredButton)->SetHover(true);
            pBar->m_nHoverButtonIndex = kHoveredButton;
        }
        m_wndPanel.m_wndTabs.SetHoverIndex(kHoveredTab);
    }

    // The part of the frame a picture shows, in screen coordinates: the
    // whole window when the skin draws its frame, else the client area
    // (without a window manager, as on the test display, nothing shows the
    // system's caption and borders).
    CRect ShownRect()
    {
        CRect rc;
        if (IsSkinningActive()) {
            GetWindowRect(&rc);
        } else {
            GetClientRect(&rc);
            ClientToScreen(&rc);
        }
        return rc;
    }

    // Repaints the frame and every window in it now.
    void RepaintAll()
    {
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        if (m_pMenu != NULL && ::IsWindow(m_pMenu->GetSafeHwnd()))
            m_pMenu->RedrawWindow(NULL, NULL,
                                  RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }

    // Opens the popup menu over the panel, its first item selected; false
    // when it does not show.
    bool OpenPopupMenu()
    {
        CExtPopupMenuWnd* pMenu = new CExtPopupMenuWnd;
        if (!pMenu->CreatePopupMenu(m_hWnd) ||
            !pMenu->InsertItemEx(kCmdOpen, -1, L"&Open...", L"Ctrl+O", NULL, true, 0, m_hWnd) ||
            !pMenu->InsertItemEx(kCmdWordWrap, -1, L"&Word wrap", NULL, NULL, true, 1, m_hWnd) ||
            !pMenu->InsertItemEx(CExtPopupMenuWnd::idSeparator, -1, NULL) ||
            !pMenu->InsertItemEx(kCmdPrint, -1, L"&Print", L"Ctrl+P", NULL, true, 0, m_hWnd) ||
            !pMenu->InsertItemEx(kCmdExit, -1, L"E&xit", NULL, NULL, true, 0, m_hWnd)) {
            delete pMenu;
            return false;
        }
        pMenu->SetItemEnabled(3, false);
        CRect rcPanel;
        m_wndPanel.GetWindowRect(&rcPanel);
        if (!pMenu->TrackPopupMenu(0, rcPanel.left + 330, rcPanel.top + 50)) {
            delete pMenu;
            return false;
        }
        m_pMenu = pMenu;
        for (int i = 0; i < 100 && !::IsWindowVisible(pMenu->GetSafeHwnd()); i++) {
            PumpPending();
            ::Sleep(10);
        }
        // Open means its opening has ended: until then a menu that paints
        // its own shadow leaves that band to the animation.
        for (int i = 0; i < 200 && ::IsWindowVisible(pMenu->GetSafeHwnd()) && !pMenu->IsAnimationFinished(); i++) {
            PumpPending();
            ::Sleep(10);
        }
        if (!::IsWindowVisible(pMenu->GetSafeHwnd()) || !pMenu->IsAnimationFinished())
            return false;
        pMenu->SelectItem(0, false, false);
        pMenu->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return true;
    }

    void CloseMenus()
    {
        CExtPopupMenuWnd::CloseTrackedMenus();
        for (int i = 0; i < 5; i++) {
            PumpPending();
            ::Sleep(5);
        }
        m_pMenu = NULL;
    }

    // Every window of the gallery by kind, for probing.
    struct Part {
        const char* kind;
        CWnd* pWnd;
    };
    std::vector<Part> Parts()
    {
        std::vector<Part> parts = {{"menu bar", &m_wndMenuBar},
                                   {"tab strip", &m_wndPanel.m_wndTabs},
                                   {"default push button", &m_wndPanel.m_btnDefault},
                                   {"push button", &m_wndPanel.m_btnPlain},
                                   {"disabled push button", &m_wndPanel.m_btnDisabled},
                                   {"check box", &m_wndPanel.m_wndCheck},
                                   {"radio button", &m_wndPanel.m_wndRadio},
                                   {"edit", &m_wndPanel.m_wndEdit},
                                   {"spin", &m_wndPanel.m_wndSpin},
                                   {"combo box", &m_wndPanel.m_wndCombo},
                                   {"progress bar", &m_wndPanel.m_wndProgress},
                                   {"status bar", &m_wndStatusBar}};
        for (auto& p : m_toolBars)
            parts.push_back({"toolbar", p.get()});
        for (auto& p : m_panes)
            parts.push_back({"docked pane", p.get()});
        return parts;
    }

protected:
    HWND m_hWndProfile = NULL;

    void RegisterCommands(const GalleryLayout& layout)
    {
        CExtCmdManager* pManager = g_CmdManager.GetCmdManager();
        for (int nBar = 0; nBar < layout.nToolBars; nBar++)
            for (int i = 0; i < layout.nButtonsPerToolBar; i++) {
                const UINT nCmd = kFirstCmd + nBar * 32 + i;
                CExtCmdItem item(nCmd);
                item.m_sMenuText.Format(L"Command %d", i + 1);
                item.m_sTipTool = item.m_sMenuText;
                if (i == 0)
                    item.m_sToolbarText = L"Run";
                pManager->SetCommand(kProfileName, item);
                CExtCmdIcon icon;
                MakeCommandIcon(i, icon);
                pManager->SetCommandIcon(kProfileName, nCmd, icon);
            }
    }

    static HMENU CreateGalleryMenu()
    {
        HMENU hMenu = ::CreateMenu();
        const wchar_t* const texts[] = {L"&File", L"&Edit", L"&View", L"&Tools", L"&Help"};
        UINT nCmd = kFirstMenuCmd;
        for (const wchar_t* sText : texts) {
            HMENU hPopup = ::CreatePopupMenu();
            ::AppendMenuW(hPopup, MF_STRING, nCmd++, L"&First");
            ::AppendMenuW(hPopup, MF_STRING, nCmd++, L"&Second");
            ::AppendMenuW(hMenu, MF_POPUP, (UINT_PTR)hPopup, sText);
        }
        return hMenu;
    }

    bool CreateToolBars(const GalleryLayout& layout)
    {
        CControlBar* pPrev = NULL;
        for (int nBar = 0; nBar < layout.nToolBars; nBar++) {
            m_toolBars.emplace_back(new CGalleryToolBar);
            CGalleryToolBar* pBar = m_toolBars.back().get();
            const std::wstring sName = L"Toolbar " + std::to_wstring(nBar + 1);
            if (!pBar->Create(sName.c_str(), this, kFirstBarId + nBar,
                              WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_SIZE_DYNAMIC))
                return false;
            std::vector<UINT> ids;
            for (int i = 0; i < layout.nButtonsPerToolBar; i++) {
                if (i == 5)
                    ids.push_back(ID_SEPARATOR);
                ids.push_back(kFirstCmd + nBar * 32 + i);
            }
            if (!pBar->SetButtons(ids.data(), (int)ids.size()))
                return false;
            pBar->EnableDocking(CBRS_ALIGN_ANY);
            // Two toolbars share a row: the next one goes right of the last.
            if (nBar % 2 == 1 && pPrev != NULL) {
                RecalcLayout();
                CRect rc;
                pPrev->GetWindowRect(&rc);
                rc.OffsetRect(rc.Width(), 0);
                DockControlBar(pBar, AFX_IDW_DOCKBAR_TOP, &rc);
            } else {
                DockControlBar(pBar, AFX_IDW_DOCKBAR_TOP);
            }
            pPrev = pBar;
        }
        return true;
    }

    bool CreatePanes(const GalleryLayout& layout)
    {
        const UINT sides[] = {AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT, AFX_IDW_DOCKBAR_BOTTOM};
        const wchar_t* const names[] = {L"Solution", L"Properties", L"Output"};
        for (int i = 0; i < layout.nPanes; i++) {
            m_panes.emplace_back(new CExtControlBar);
            CExtControlBar* pPane = m_panes.back().get();
            if (!pPane->Create(names[i % 3], this, kFirstBarId + 16 + i,
                               WS_CHILD | WS_VISIBLE | CBRS_LEFT | CBRS_GRIPPER | CBRS_SIZE_DYNAMIC))
                return false;
            pPane->EnableDocking(CBRS_ALIGN_ANY);
            DockControlBar(pPane, sides[i % 3]);
        }
        return true;
    }

    bool CreateStatusBar()
    {
        if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, kStatusBarId) ||
            !m_wndStatusBar.SetIndicators(NULL, 3))
            return false;
        m_wndStatusBar.SetPaneInfo(0, 0, SBPS_STRETCH | SBPS_NOBORDERS, 100);
        m_wndStatusBar.SetPaneInfo(1, 0, SBPS_NORMAL, 90);
        m_wndStatusBar.SetPaneInfo(2, 0, SBPS_NORMAL, 60);
        m_wndStatusBar.SetPaneText(0, L"Ready");
        m_wndStatusBar.SetPaneText(1, L"Line 12");
        m_wndStatusBar.SetPaneText(2, L"INS");
        return true;
    }

    void OnCommandRange(UINT) {}
    void OnUpdateRange(CCmdUI* pCmdUI)
    {
        pCmdUI->Enable(TRUE);
        const UINT nButton = pCmdUI->m_nID >= kFirstCmd && pCmdUI->m_nID < kFirstMenuCmd
                                 ? (pCmdUI->m_nID - kFirstCmd) % 32
                                 : UINT(-1);
        pCmdUI->SetCheck(nButton == UINT(kCheckedButton) ? 1 : 0);
    }
    void PostNcDestroy() override
    {
        CExtCmdManager* pManager = g_CmdManager.GetCmdManager();
        if (pManager != NULL && m_hWndProfile != NULL)
            pManager->RemoveProfileWindow(m_hWndProfile, true);
        CExtNCW<CFrameWnd>::PostNcDestroy();
    }
    DECLARE_MESSAGE_MAP()
};


// The skins the gallery turns through, by class name, XP first.
inline const std::vector<const char*>& SkinRotation()
{
    static const std::vector<const char*> names = {
        "CExtPaintManagerXP",           "CExtPaintManagerNativeXP",   "CExtPaintManagerOffice2003",
        "CExtPaintManagerOffice2003NoThemes", "CExtPaintManagerStudio2005", "CExtPaintManagerStudio2008",
        "CExtPaintManagerOffice2007_R1",      "CExtPaintManagerOffice2007_R2_LunaBlue",
        "CExtPaintManagerOffice2007_R2_Obsidian", "CExtPaintManagerOffice2007_R2_Silver",
        "CExtPaintManagerOffice2007_R3_LunaBlue", "CExtPaintManagerOffice2007_R3_Obsidian",
        "CExtPaintManagerOffice2007_R3_Silver", "CExtPaintManagerOffice2007_Blue",
        "CExtPaintManagerOffice2007_Black",   "CExtPaintManagerOffice2007_Silver",
        "CExtPaintManagerOffice2010_R1",      "CExtPaintManagerOffice2010_R2_Blue",
        "CExtPaintManagerOffice2010_R2_Silver", "CExtPaintManagerOffice2010_R2_Black"};
    return names;
}

// Installs the skin of that class through the holder; false when it cannot
// be made or the holder refuses it.
inline bool InstallSkin(const char* sClassName)
{
    CObject* pObject = CRuntimeClass::CreateObject(sClassName);
    CExtPaintManager* pSkin = dynamic_cast<CExtPaintManager*>(pObject);
    if (pSkin == NULL) {
        delete pObject;
        return false;
    }
    if (!g_PaintManagerHolder.InstallPaintManager(pSkin)) {
        delete pSkin;
        return false;
    }
    return true;
}

} // namespace skingallery
