// Window device contexts, the window's GDI and menu members, the colour
// handler's arguments, and popup menus tracked for a window.
// Test runs alone: it checks the foreground window, the focus or the capture.
#include "WindowTestSupport.h"
#include <gtest/gtest.h>

namespace {

// Copies what the test needs while WM_PAINT is handled, because the paint DC exists only inside
// the handler.
class CPaintedWnd : public CWnd {
public:
    int painted = 0;
    HDC paintDC = NULL;
    bool permanentDuringPaint = false;
    CRect paintRect;
    void OnPaint()
    {
        CPaintDC dc(this);
        ++painted;
        paintDC = dc.m_hDC;
        // FromHandle returns the object registered for a handle and makes a temporary one only if
        // there is none. Getting the address of dc back proves that it is registered.
        permanentDuringPaint = CDC::FromHandle(dc.m_hDC) == &dc;
        paintRect = dc.m_ps.rcPaint;
        dc.FillSolidRect(&dc.m_ps.rcPaint, RGB(255, 0, 0));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintedWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

class CWrappedArgs : public CWnd {
public:
    CMenu* popup = nullptr;
    int popups = 0;
    CDC* colourDC = nullptr;
    CWnd* colourWnd = nullptr;
    UINT colourType = 0;
    CBrush brush{RGB(0, 0, 255)};
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
    {
        popup = pPopupMenu;
        ++popups;
    }
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
    {
        colourDC = pDC;
        colourWnd = pWnd;
        colourType = nCtlColor;
        // The window keeps ownership of the brush. As a member it outlives the handler, so the
        // handle stays valid for whoever receives it.
        return (HBRUSH)brush.m_hObject;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CWrappedArgs, CWnd)
    ON_WM_INITMENUPOPUP()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

void CALLBACK CloseMenu(HWND, UINT, UINT_PTR, DWORD) { ::EndMenu(); }

} // namespace

TEST(WindowDC, PaintDCWrapsBeginAndEndPaint)
{
    CPaintedWnd wnd;
    ASSERT_TRUE(mfctest::CreateHost(wnd));
    wnd.ShowWindow(SW_SHOWNA);
    wnd.Invalidate(FALSE);
    // Sends WM_PAINT directly, before returning, so the results can be checked without a message
    // loop.
    wnd.UpdateWindow();
    // Showing the window may already have painted it once, so the exact number is left open.
    EXPECT_GE(wnd.painted, 1);
    EXPECT_NE(nullptr, wnd.paintDC);
    EXPECT_TRUE(wnd.permanentDuringPaint);
    EXPECT_EQ(CRect(0, 0, 300, 200), wnd.paintRect);
    CRect update;
    EXPECT_FALSE(::GetUpdateRect(wnd.m_hWnd, &update, FALSE)) << "EndPaint validated the window";
    // After painting the DC is no longer a permanent wrapper.
    EXPECT_EQ(nullptr, AfxLookupPermanentHandle(afxHandleDC, wnd.paintDC));

    CRgn part;
    part.CreateRectRgn(10, 10, 20, 30);
    // The update region is empty at this point, so it becomes exactly this part, (10, 10) to (20,
    // 30).
    wnd.InvalidateRgn(&part, FALSE);
    EXPECT_TRUE(::GetUpdateRect(wnd.m_hWnd, &update, FALSE));
    EXPECT_EQ(CRect(10, 10, 20, 30), update);
    // Two NULLs mean the whole client area. RDW_UPDATENOW paints before the call returns, which
    // empties the update region again.
    EXPECT_TRUE(wnd.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW));
    EXPECT_FALSE(::GetUpdateRect(wnd.m_hWnd, &update, FALSE));
    wnd.DestroyWindow();
}

TEST(WindowDC, ClientAndWindowDCsOfAWindowAndTheScreen)
{
    CWnd wnd;
    ASSERT_TRUE(mfctest::CreateHost(wnd));
    {
        CClientDC client(&wnd);
        EXPECT_EQ(wnd.m_hWnd, client.m_hWnd);
        EXPECT_NE(nullptr, client.m_hDC);
        EXPECT_EQ(&client, CDC::FromHandle(client.m_hDC));
        EXPECT_GT(client.GetDeviceCaps(BITSPIXEL), 0);
    }
    {
        CWindowDC whole(&wnd);
        EXPECT_NE(nullptr, whole.m_hDC);
        EXPECT_TRUE(whole.IsKindOf(RUNTIME_CLASS(CDC)));
    }
    {
        // Without a window the DC covers the screen, so its width must match the system's screen
        // width.
        CClientDC screen(NULL);
        EXPECT_EQ(nullptr, screen.m_hWnd);
        EXPECT_EQ(::GetSystemMetrics(SM_CXSCREEN), screen.GetDeviceCaps(HORZRES));
    }

    CDC* temporary = wnd.GetDC();
    ASSERT_NE(nullptr, temporary);
    EXPECT_EQ(nullptr, AfxLookupPermanentHandle(afxHandleDC, temporary->m_hDC));
    // Release needs the wrapper, so it comes before the temporary maps are emptied. After that,
    // both pointers dangle.
    EXPECT_EQ(1, wnd.ReleaseDC(temporary));
    CDC* windowDC = wnd.GetWindowDC();
    ASSERT_NE(nullptr, windowDC);
    EXPECT_EQ(1, wnd.ReleaseDC(windowDC));
    AfxDeleteTempMaps();
    EXPECT_EQ(0, AfxGetTempMapCount(afxHandleDC));
    wnd.DestroyWindow();
}

TEST(WindowDC, BeginPaintMembersGiveATemporaryDC)
{
    CWnd wnd;
    ASSERT_TRUE(mfctest::CreateHost(wnd));
    wnd.Invalidate();
    PAINTSTRUCT ps;
    CDC* dc = wnd.BeginPaint(&ps);
    ASSERT_NE(nullptr, dc);
    EXPECT_EQ(ps.hdc, dc->m_hDC);
    // Painting ends through the PAINTSTRUCT, not the wrapper, so ps must be kept unchanged from
    // BeginPaint.
    wnd.EndPaint(&ps);
    CRect update;
    EXPECT_FALSE(::GetUpdateRect(wnd.m_hWnd, &update, FALSE));
    AfxDeleteTempMaps();
    wnd.DestroyWindow();
}

TEST(WindowGdi, FontsAndMenusOfAWindow)
{
    CWnd host;
    ASSERT_TRUE(mfctest::CreateHost(host));
    CWnd label;
    // For a child window the menu argument carries the control id, hence the cast.
    ASSERT_TRUE(label.CreateEx(0, L"STATIC", L"text", WS_CHILD, 0, 0, 50, 20, host.m_hWnd, (HMENU)100));
    CFont font;
    font.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
    label.SetFont(&font, FALSE);
    // The control stores only a font handle. The same CFont comes back because the handle is
    // looked up among the permanent objects; the raw font below has no such object and gets a
    // temporary wrapper.
    EXPECT_EQ(&font, label.GetFont());
    HFONT raw = ::CreateFontW(-20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, L"Tahoma");
    ::SendMessageW(label.m_hWnd, WM_SETFONT, (WPARAM)raw, FALSE);
    CFont* temporary = label.GetFont();
    ASSERT_NE(nullptr, temporary);
    EXPECT_EQ(raw, temporary->m_hObject);
    EXPECT_TRUE(temporary->IsKindOf(RUNTIME_CLASS(CFont)));
    AfxDeleteTempMaps();
    // The label is switched back to the first font so that the raw one is no longer in use when it
    // is deleted.
    label.SetFont(&font);
    ::DeleteObject(raw);

    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, NULL, L"frame", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 0, 0, 300, 200, NULL,
                               NULL));
    EXPECT_EQ(nullptr, frame.GetMenu());
    CMenu bar;
    bar.CreateMenu();
    bar.AppendMenu(MF_STRING, 10, L"&File");
    EXPECT_TRUE(frame.SetMenu(&bar));
    frame.DrawMenuBar();
    EXPECT_EQ(&bar, frame.GetMenu());
    CMenu* system = frame.GetSystemMenu(FALSE);
    ASSERT_NE(nullptr, system);
    EXPECT_GT(system->GetMenuItemCount(), 0);
    // A menu still attached is destroyed along with its window. Detaching it first leaves bar as
    // the sole owner, so the menu is not destroyed twice.
    EXPECT_TRUE(frame.SetMenu(NULL));
    EXPECT_EQ(nullptr, frame.GetMenu());
    AfxDeleteTempMaps();
    frame.DestroyWindow();
    host.DestroyWindow();
}

TEST(WindowGdi, ColourHandlerGetsTheControlAndItsType)
{
    CWrappedArgs wnd;
    ASSERT_TRUE(mfctest::CreateHost(wnd));
    HDC memory = ::CreateCompatibleDC(NULL);
    CWnd child;
    ASSERT_TRUE(child.CreateEx(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, wnd.m_hWnd, (HMENU)5));
    // The message is sent by hand, so nothing has to be painted and a memory DC serves as well as
    // the control's own.
    LRESULT brush = wnd.SendMessage(WM_CTLCOLORSTATIC, (WPARAM)memory, (LPARAM)child.m_hWnd);
    EXPECT_EQ((LRESULT)wnd.brush.m_hObject, brush);
    EXPECT_EQ(&child, wnd.colourWnd);
    ASSERT_NE(nullptr, wnd.colourDC);
    // The wrapper is dereferenced here, so this must happen before the temporary maps are emptied.
    EXPECT_EQ(memory, wnd.colourDC->m_hDC);
    EXPECT_EQ((UINT)CTLCOLOR_STATIC, wnd.colourType);
    child.DestroyWindow();
    ::DeleteDC(memory);
    AfxDeleteTempMaps();
    wnd.DestroyWindow();
}

TEST(WindowGdi, TrackedPopupMenuInitialisesThroughItsOwner)
{
    CWrappedArgs owner;
    ASSERT_TRUE(owner.CreateEx(0, NULL, L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, NULL, NULL));
    owner.SetForegroundWindow();
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 41, L"&One");
    menu.AppendMenu(MF_STRING, 42, L"&Two");
    // TrackPopupMenu blocks in its own message loop. That loop dispatches this timer after about
    // 50 milliseconds, and its callback closes the menu; without it the test would wait for a
    // user.
    UINT_PTR timer = ::SetTimer(NULL, 0, 50, &CloseMenu);
    // With TPM_RETURNCMD the result is the chosen command id, 41 or 42 here, or 0 when the menu
    // closes without a choice.
    BOOL chosen = menu.TrackPopupMenu(TPM_RIGHTBUTTON | TPM_RETURNCMD, 10, 10, &owner);
    ::KillTimer(NULL, timer);
    EXPECT_EQ(0, chosen);
    EXPECT_EQ(1, owner.popups);
    EXPECT_EQ(&menu, owner.popup);
    AfxDeleteTempMaps();
    owner.DestroyWindow();
}
