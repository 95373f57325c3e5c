// Every window-message macro calls its handler with the arguments its
// signature promises (cracked from wParam and lParam) and hands the
// handler's result back as the message's result.
#include <gtest/gtest.h>
#include "WindowTestSupport.h"
#include <string>

namespace {

std::wstring Num(long long n) { return std::to_wstring(n); }

class CAllHandlers : public CWnd {
public:
    std::wstring log;

    std::wstring Who(CWnd* pWnd) const
    {
        if (pWnd == NULL)
            return L"null";
        return pWnd->m_hWnd == m_hWnd ? L"self" : L"other";
    }
    std::wstring At(CPoint pt) const { return Num(pt.x) + L"," + Num(pt.y); }
    void Log(const std::wstring& text) { log = text; }

    void OnClose() { Log(L"close"); }
    void OnDestroy() { Log(L"destroy"); }
    void OnShowWindow(BOOL bShow, UINT nStatus) { Log(L"show " + Num(bShow) + L" " + Num(nStatus)); }
    void OnEnable(BOOL bEnable) { Log(L"enable " + Num(bEnable)); }
    void OnActivate(UINT nState, CWnd* pOther, BOOL bMinimized)
    {
        Log(L"activate " + Num(nState) + L" " + Who(pOther) + L" " + Num(bMinimized));
    }
    void OnActivateApp(BOOL bActive, DWORD dwThreadID) { Log(L"activateapp " + Num(bActive) + L" " + Num(dwThreadID)); }
    int OnMouseActivate(CWnd* pDesktop, UINT nHitTest, UINT message)
    {
        Log(L"mouseactivate " + Who(pDesktop) + L" " + Num(nHitTest) + L" " + Num(message));
        return MA_NOACTIVATE;
    }
    void OnWindowPosChanging(WINDOWPOS* p) { Log(L"poschanging " + Num(p->x)); }
    void OnWindowPosChanged(WINDOWPOS* p) { Log(L"poschanged " + Num(p->x)); }
    void OnGetMinMaxInfo(MINMAXINFO* p) { Log(L"minmax " + Num(p->ptMaxSize.x)); }
    void OnPaint() { Log(L"paint"); }
    void OnNcPaint() { Log(L"ncpaint"); }
    void OnNcCalcSize(BOOL bCalc, NCCALCSIZE_PARAMS* p) { Log(L"nccalcsize " + Num(bCalc) + L" " + Num(p->rgrc[0].left)); }
    BOOL OnNcActivate(BOOL bActive)
    {
        Log(L"ncactivate " + Num(bActive));
        return TRUE;
    }
    void OnNcMouseMove(UINT nHit, CPoint pt) { Log(L"ncmousemove " + Num(nHit) + L" " + At(pt)); }
    void OnNcLButtonDown(UINT nHit, CPoint pt) { Log(L"nclbuttondown " + Num(nHit) + L" " + At(pt)); }
    void OnNcLButtonUp(UINT nHit, CPoint pt) { Log(L"nclbuttonup " + Num(nHit) + L" " + At(pt)); }
    void OnNcLButtonDblClk(UINT nHit, CPoint pt) { Log(L"nclbuttondblclk " + Num(nHit) + L" " + At(pt)); }
    void OnNcRButtonDown(UINT nHit, CPoint pt) { Log(L"ncrbuttondown " + Num(nHit) + L" " + At(pt)); }
    void OnNcRButtonUp(UINT nHit, CPoint pt) { Log(L"ncrbuttonup " + Num(nHit) + L" " + At(pt)); }
    void OnMouseMove(UINT nFlags, CPoint pt) { Log(L"mousemove " + Num(nFlags) + L" " + At(pt)); }
    void OnLButtonUp(UINT nFlags, CPoint pt) { Log(L"lbuttonup " + Num(nFlags) + L" " + At(pt)); }
    void OnLButtonDblClk(UINT nFlags, CPoint pt) { Log(L"lbuttondblclk " + Num(nFlags) + L" " + At(pt)); }
    void OnRButtonDown(UINT nFlags, CPoint pt) { Log(L"rbuttondown " + Num(nFlags) + L" " + At(pt)); }
    void OnRButtonUp(UINT nFlags, CPoint pt) { Log(L"rbuttonup " + Num(nFlags) + L" " + At(pt)); }
    void OnRButtonDblClk(UINT nFlags, CPoint pt) { Log(L"rbuttondblclk " + Num(nFlags) + L" " + At(pt)); }
    void OnMButtonDown(UINT nFlags, CPoint pt) { Log(L"mbuttondown " + Num(nFlags) + L" " + At(pt)); }
    void OnMButtonUp(UINT nFlags, CPoint pt) { Log(L"mbuttonup " + Num(nFlags) + L" " + At(pt)); }
    void OnMButtonDblClk(UINT nFlags, CPoint pt) { Log(L"mbuttondblclk " + Num(nFlags) + L" " + At(pt)); }
    void OnKeyUp(UINT nChar, UINT nRep, UINT nFlags) { Log(L"keyup " + Num(nChar) + L" " + Num(nRep) + L" " + Num(nFlags)); }
    void OnChar(UINT nChar, UINT nRep, UINT nFlags) { Log(L"char " + Num(nChar) + L" " + Num(nRep) + L" " + Num(nFlags)); }
    void OnSysKeyDown(UINT nChar, UINT nRep, UINT nFlags)
    {
        Log(L"syskeydown " + Num(nChar) + L" " + Num(nRep) + L" " + Num(nFlags));
    }
    void OnSetFocus(CWnd* pOld) { Log(L"setfocus " + Who(pOld)); }
    void OnKillFocus(CWnd* pNew) { Log(L"killfocus " + Who(pNew)); }
    void OnTimer(UINT_PTR nIDEvent) { Log(L"timer " + Num((long long)nIDEvent)); }
    BOOL OnSetCursor(CWnd* pWnd, UINT nHit, UINT message)
    {
        Log(L"setcursor " + Who(pWnd) + L" " + Num(nHit) + L" " + Num(message));
        return TRUE;
    }
    void OnCancelMode() { Log(L"cancelmode"); }
    void OnCaptureChanged(CWnd* pWnd) { Log(L"capturechanged " + Who(pWnd)); }
    void OnContextMenu(CWnd* pWnd, CPoint pt) { Log(L"contextmenu " + Who(pWnd) + L" " + At(pt)); }
    void OnSettingChange(UINT uFlags, LPCTSTR lpszSection) { Log(L"settingchange " + Num(uFlags) + L" " + lpszSection); }
    void OnSysColorChange() { Log(L"syscolorchange"); }
    void OnDisplayChange(UINT nDepth, int cx, int cy) { Log(L"displaychange " + Num(nDepth) + L" " + Num(cx) + L"x" + Num(cy)); }
    BOOL OnQueryNewPalette()
    {
        Log(L"querynewpalette");
        return TRUE;
    }
    void OnPaletteChanged(CWnd* pFocus) { Log(L"palettechanged " + Who(pFocus)); }
    void OnVScroll(UINT nCode, UINT nPos, CScrollBar* pBar)
    {
        Log(L"vscroll " + Num(nCode) + L" " + Num(nPos) + L" " + (pBar == NULL ? L"null" : L"bar"));
    }
    void OnSysCommand(UINT nID, LPARAM lParam) { Log(L"syscommand " + Num(nID) + L" " + Num(lParam)); }
    BOOL OnDeviceChange(UINT nEvent, DWORD_PTR dwData)
    {
        Log(L"devicechange " + Num(nEvent) + L" " + Num((long long)dwData));
        return TRUE;
    }
    void OnParentNotify(UINT message, LPARAM lParam) { Log(L"parentnotify " + Num(message) + L" " + Num(lParam)); }
    void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hMenu)
    {
        Log(L"menuselect " + Num(nItemID) + L" " + Num(nFlags) + L" " + Num((long long)(UINT_PTR)hMenu));
    }
    void OnEnterIdle(UINT nWhy, CWnd* pWho) { Log(L"enteridle " + Num(nWhy) + L" " + Who(pWho)); }
    void OnDrawItem(int nID, LPDRAWITEMSTRUCT p) { Log(L"drawitem " + Num(nID) + L" " + Num(p->itemID)); }
    void OnMeasureItem(int nID, LPMEASUREITEMSTRUCT p) { Log(L"measureitem " + Num(nID) + L" " + Num(p->itemID)); }
    int OnCompareItem(int nID, LPCOMPAREITEMSTRUCT p)
    {
        Log(L"compareitem " + Num(nID) + L" " + Num(p->itemID1));
        return -1;
    }
    void OnDeleteItem(int nID, LPDELETEITEMSTRUCT p) { Log(L"deleteitem " + Num(nID) + L" " + Num(p->itemID)); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CAllHandlers, CWnd)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_SHOWWINDOW()
    ON_WM_ENABLE()
    ON_WM_ACTIVATE()
    ON_WM_ACTIVATEAPP()
    ON_WM_MOUSEACTIVATE()
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_GETMINMAXINFO()
    ON_WM_PAINT()
    ON_WM_NCPAINT()
    ON_WM_NCCALCSIZE()
    ON_WM_NCACTIVATE()
    ON_WM_NCMOUSEMOVE()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_NCLBUTTONUP()
    ON_WM_NCLBUTTONDBLCLK()
    ON_WM_NCRBUTTONDOWN()
    ON_WM_NCRBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_RBUTTONDBLCLK()
    ON_WM_MBUTTONDOWN()
    ON_WM_MBUTTONUP()
    ON_WM_MBUTTONDBLCLK()
    ON_WM_KEYUP()
    ON_WM_CHAR()
    ON_WM_SYSKEYDOWN()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_TIMER()
    ON_WM_SETCURSOR()
    ON_WM_CANCELMODE()
    ON_WM_CAPTURECHANGED()
    ON_WM_CONTEXTMENU()
    ON_WM_SETTINGCHANGE()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_DISPLAYCHANGE()
    ON_WM_QUERYNEWPALETTE()
    ON_WM_PALETTECHANGED()
    ON_WM_VSCROLL()
    ON_WM_SYSCOMMAND()
    ON_WM_DEVICECHANGE()
    ON_WM_PARENTNOTIFY()
    ON_WM_MENUSELECT()
    ON_WM_ENTERIDLE()
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_WM_COMPAREITEM()
    ON_WM_DELETEITEM()
END_MESSAGE_MAP()

LPARAM Pt(int x, int y) { return MAKELPARAM((WORD)(short)x, (WORD)(short)y); }

TEST(MessageCracking, EveryHandlerGetsItsArgumentsAndGivesItsResult)
{
    CAllHandlers wnd;
    ASSERT_TRUE(mfctest::CreateHost(wnd));
    const HWND self = wnd.m_hWnd;

    WINDOWPOS wp = {};
    wp.x = 7;
    MINMAXINFO mmi = {};
    mmi.ptMaxSize.x = 9;
    NCCALCSIZE_PARAMS ncp = {};
    ncp.rgrc[0].left = 11;
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_BUTTON;
    dis.itemID = 3;
    MEASUREITEMSTRUCT mis = {};
    mis.CtlType = ODT_LISTBOX;
    mis.itemID = 4;
    COMPAREITEMSTRUCT cis = {};
    cis.CtlType = ODT_LISTBOX;
    cis.itemID1 = 8;
    DELETEITEMSTRUCT deis = {};
    deis.CtlType = ODT_LISTBOX;
    deis.itemID = 6;
    const wchar_t* section = L"Policy";

    struct Case {
        UINT msg;
        WPARAM w;
        LPARAM l;
        const wchar_t* log;
        LRESULT result;
    };
    const Case cases[] = {
        {WM_CLOSE, 0, 0, L"close", 0},
        {WM_DESTROY, 0, 0, L"destroy", 0},
        {WM_SHOWWINDOW, TRUE, SW_PARENTOPENING, L"show 1 3", 0},
        {WM_ENABLE, FALSE, 0, L"enable 0", 0},
        {WM_ACTIVATE, MAKEWPARAM(WA_CLICKACTIVE, 1), (LPARAM)self, L"activate 2 self 1", 0},
        {WM_ACTIVATEAPP, TRUE, 1234, L"activateapp 1 1234", 0},
        {WM_MOUSEACTIVATE, (WPARAM)self, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN), L"mouseactivate self 1 513",
         MA_NOACTIVATE},
        {WM_WINDOWPOSCHANGING, 0, (LPARAM)&wp, L"poschanging 7", 0},
        {WM_WINDOWPOSCHANGED, 0, (LPARAM)&wp, L"poschanged 7", 0},
        {WM_GETMINMAXINFO, 0, (LPARAM)&mmi, L"minmax 9", 0},
        {WM_PAINT, 0, 0, L"paint", 0},
        {WM_NCPAINT, 1, 0, L"ncpaint", 0},
        {WM_NCCALCSIZE, TRUE, (LPARAM)&ncp, L"nccalcsize 1 11", 0},
        {WM_NCACTIVATE, TRUE, 0, L"ncactivate 1", TRUE},
        {WM_NCMOUSEMOVE, HTCAPTION, Pt(-5, 6), L"ncmousemove 2 -5,6", 0},
        {WM_NCLBUTTONDOWN, HTCAPTION, Pt(1, 2), L"nclbuttondown 2 1,2", 0},
        {WM_NCLBUTTONUP, HTCAPTION, Pt(1, 2), L"nclbuttonup 2 1,2", 0},
        {WM_NCLBUTTONDBLCLK, HTCAPTION, Pt(1, 2), L"nclbuttondblclk 2 1,2", 0},
        {WM_NCRBUTTONDOWN, HTSYSMENU, Pt(1, 2), L"ncrbuttondown 3 1,2", 0},
        {WM_NCRBUTTONUP, HTSYSMENU, Pt(1, 2), L"ncrbuttonup 3 1,2", 0},
        {WM_MOUSEMOVE, MK_SHIFT, Pt(-1, -2), L"mousemove 4 -1,-2", 0},
        {WM_LBUTTONUP, 0, Pt(3, 4), L"lbuttonup 0 3,4", 0},
        {WM_LBUTTONDBLCLK, MK_LBUTTON, Pt(3, 4), L"lbuttondblclk 1 3,4", 0},
        {WM_RBUTTONDOWN, MK_RBUTTON, Pt(3, 4), L"rbuttondown 2 3,4", 0},
        {WM_RBUTTONUP, 0, Pt(3, 4), L"rbuttonup 0 3,4", 0},
        {WM_RBUTTONDBLCLK, MK_RBUTTON, Pt(3, 4), L"rbuttondblclk 2 3,4", 0},
        {WM_MBUTTONDOWN, MK_MBUTTON, Pt(3, 4), L"mbuttondown 16 3,4", 0},
        {WM_MBUTTONUP, 0, Pt(3, 4), L"mbuttonup 0 3,4", 0},
        {WM_MBUTTONDBLCLK, MK_MBUTTON, Pt(3, 4), L"mbuttondblclk 16 3,4", 0},
        {WM_KEYUP, VK_ESCAPE, MAKELPARAM(1, 0xC001), L"keyup 27 1 49153", 0},
        {WM_CHAR, L'A', MAKELPARAM(3, 0x1E), L"char 65 3 30", 0},
        {WM_SYSKEYDOWN, VK_MENU, MAKELPARAM(1, 0x2038), L"syskeydown 18 1 8248", 0},
        {WM_SETFOCUS, 0, 0, L"setfocus null", 0},
        {WM_KILLFOCUS, (WPARAM)self, 0, L"killfocus self", 0},
        {WM_TIMER, 301, 0, L"timer 301", 0},
        {WM_SETCURSOR, (WPARAM)self, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE), L"setcursor self 1 512", TRUE},
        {WM_CANCELMODE, 0, 0, L"cancelmode", 0},
        {WM_CAPTURECHANGED, 0, (LPARAM)self, L"capturechanged self", 0},
        {WM_CONTEXTMENU, (WPARAM)self, Pt(-1, -1), L"contextmenu self -1,-1", 0},
        {WM_SETTINGCHANGE, 42, (LPARAM)section, L"settingchange 42 Policy", 0},
        {WM_SYSCOLORCHANGE, 0, 0, L"syscolorchange", 0},
        {WM_DISPLAYCHANGE, 32, MAKELPARAM(1280, 800), L"displaychange 32 1280x800", 0},
        {WM_QUERYNEWPALETTE, 0, 0, L"querynewpalette", TRUE},
        {WM_PALETTECHANGED, (WPARAM)self, 0, L"palettechanged self", 0},
        {WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 40), 0, L"vscroll 5 40 null", 0},
        {WM_SYSCOMMAND, SC_CLOSE, MAKELPARAM(1, 2), L"syscommand 61536 131073", 0},
        {WM_DEVICECHANGE, 0x8000, 77, L"devicechange 32768 77", TRUE},
        {WM_PARENTNOTIFY, WM_LBUTTONDOWN, MAKELPARAM(3, 4), L"parentnotify 513 262147", 0},
        {WM_MENUSELECT, MAKEWPARAM(100, MF_POPUP), 0x1234, L"menuselect 100 16 4660", 0},
        {WM_ENTERIDLE, MSGF_MENU, (LPARAM)self, L"enteridle 2 self", 0},
        {WM_DRAWITEM, 5, (LPARAM)&dis, L"drawitem 5 3", 0},
        {WM_MEASUREITEM, 5, (LPARAM)&mis, L"measureitem 5 4", 0},
        {WM_COMPAREITEM, 5, (LPARAM)&cis, L"compareitem 5 8", -1},
        {WM_DELETEITEM, 5, (LPARAM)&deis, L"deleteitem 5 6", 0},
    };
    for (const Case& c : cases) {
        wnd.log.clear();
        const LRESULT result = wnd.SendMessage(c.msg, c.w, c.l);
        EXPECT_EQ(std::wstring(c.log), wnd.log) << "message 0x" << std::hex << c.msg;
        EXPECT_EQ(c.result, result) << "message 0x" << std::hex << c.msg;
    }
    wnd.DestroyWindow();
}

TEST(MessageCracking, SubclassedDialogItemRunsThroughItsMap)
{
    CWnd parent;
    ASSERT_TRUE(mfctest::CreateHost(parent));
    HWND hItem = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, parent.m_hWnd, (HMENU)44, NULL, NULL);
    ASSERT_NE(nullptr, hItem);
    CAllHandlers item;
    EXPECT_FALSE(item.SubclassDlgItem(45, &parent)) << "no such item";
    ASSERT_TRUE(item.SubclassDlgItem(44, &parent));
    EXPECT_EQ(hItem, item.m_hWnd);
    item.SendMessage(WM_TIMER, 7);
    EXPECT_EQ(L"timer 7", item.log);
    parent.DestroyWindow();
    EXPECT_EQ(nullptr, item.m_hWnd);
}

} // namespace
