// CWnd members with exact rules: style changes, mirrored coordinates, the
// scroll limit, messages to descendants, the pre-translation walk,
// centring, descendants by id and the window rectangle for a client area.
// Test runs alone: it checks the foreground window, the focus or the capture.
#include <gtest/gtest.h>
#include "WindowTestSupport.h"
#include <vector>

namespace {

// The cases share one window and run in order, each starting from the style the one before left:
// adding WS_BORDER answers TRUE the first time and FALSE the second. Moving a case changes the
// expected answers.
TEST(WndStyle, ModifyStyleAnswersWhetherTheStyleChanged)
{
    CWnd wnd;
    ASSERT_TRUE(mfctest::CreateHost(wnd));
    struct Case {
        DWORD remove, add;
        BOOL changed;
    };
    const Case cases[] = {
        {0, WS_BORDER, TRUE},
        {0, WS_BORDER, FALSE}, // already there
        {WS_BORDER, 0, TRUE},
        {WS_BORDER, 0, FALSE},
        {WS_CLIPCHILDREN, WS_CLIPSIBLINGS, TRUE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.changed, wnd.ModifyStyle(c.remove, c.add, SWP_FRAMECHANGED)) << c.remove << " " << c.add;
        EXPECT_EQ(0u, wnd.GetStyle() & c.remove & ~c.add);
        EXPECT_EQ(c.add, wnd.GetStyle() & c.add);
    }
    EXPECT_TRUE(wnd.ModifyStyleEx(0, WS_EX_TOOLWINDOW));
    EXPECT_FALSE(wnd.ModifyStyleEx(0, WS_EX_TOOLWINDOW));
    EXPECT_TRUE(wnd.GetExStyle() & WS_EX_TOOLWINDOW);
    wnd.DestroyWindow();
}

// A window with WS_EX_LAYOUTRTL counts client x from its right edge, so converting the two corners
// one by one would put left beyond right. Both conversions have to swap them back, or the width
// would come out as -50.
TEST(WndGeometry, RectanglesOfMirroredWindowsStayNormal)
{
    for (DWORD exStyle : {DWORD(0), DWORD(WS_EX_LAYOUTRTL)}) {
        CWnd wnd;
        ASSERT_TRUE(wnd.CreateEx(exStyle, NULL, L"rtl", WS_POPUP, 100, 50, 300, 200, NULL, NULL));
        CRect rect(10, 20, 60, 40);
        wnd.ClientToScreen(&rect);
        EXPECT_LT(rect.left, rect.right) << exStyle;
        EXPECT_EQ(50, rect.Width()) << exStyle;
        EXPECT_EQ(70, rect.top) << exStyle;
        wnd.ScreenToClient(&rect);
        EXPECT_EQ(CRect(10, 20, 60, 40), rect) << exStyle;
        wnd.DestroyWindow();
    }
}

TEST(WndGeometry, CalcWindowRectAddsTheFrame)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(WS_EX_CLIENTEDGE, NULL, L"frame", WS_POPUP | WS_BORDER, 0, 0, 100, 100, NULL, NULL));
    // Both rectangles start as the same 50 by 50 client area, so a difference in width can come
    // only from the adjust type; WS_BORDER alone already makes the second wider than 50.
    CRect outside(0, 0, 50, 50), border(0, 0, 50, 50);
    wnd.CalcWindowRect(&outside, CWnd::adjustOutside);
    wnd.CalcWindowRect(&border, CWnd::adjustBorder);
    EXPECT_GT(outside.Width(), border.Width()) << "only adjustOutside counts the client edge";
    EXPECT_GT(border.Width(), 50);
    wnd.DestroyWindow();
}

TEST(WndGeometry, CenterWindowCentresOverTheOwner)
{
    CWnd owner;
    // The owner has to be visible, since CenterWindow passes over a hidden one and centres on the
    // work area.
    ASSERT_TRUE(owner.CreateEx(0, NULL, L"owner", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, NULL, NULL));
    CWnd popup;
    ASSERT_TRUE(popup.CreateEx(0, NULL, L"popup", WS_POPUP, 0, 0, 100, 50, owner.m_hWnd, NULL));
    popup.CenterWindow();
    CRect rect;
    popup.GetWindowRect(&rect);
    // The owner spans 100 to 500 across and 100 to 400 down, centre (300, 250). Taking off half
    // the popup's 100 by 50 gives the corner (250, 225).
    EXPECT_EQ(CRect(250, 225, 350, 275), rect);
    popup.DestroyWindow();
    owner.DestroyWindow();
}

TEST(WndScroll, ScrollLimitIsTheRangeEndLessThePage)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, NULL, L"scroll", WS_POPUP | WS_VSCROLL, 0, 0, 100, 100, NULL, NULL));
    struct Case {
        int nMin, nMax;
        UINT nPage;
        int limit;
    };
    // The limit is nMax - (nPage - 1), where pages 0 and 1 both take nothing off. A page of 10
    // gives 100 - 9 = 91; a page of 46 covers every position from 5 to 50, so 50 - 45 = 5 leaves
    // only nMin.
    const Case cases[] = {{0, 100, 0, 100}, {0, 100, 1, 100}, {0, 100, 10, 91}, {5, 50, 46, 5}};
    for (const Case& c : cases) {
        SCROLLINFO info = {};
        info.fMask = SIF_RANGE | SIF_PAGE;
        info.nMin = c.nMin;
        info.nMax = c.nMax;
        info.nPage = c.nPage;
        wnd.SetScrollInfo(SB_VERT, &info);
        EXPECT_EQ(c.limit, wnd.GetScrollLimit(SB_VERT)) << c.nMax << " page " << c.nPage;
    }
    wnd.DestroyWindow();
}

// ---- messages to descendants and the pre-translation walk ----

class CCounting : public CWnd {
public:
    // Shared by all instances, so one list shows the order across windows. It keeps bare pointers
    // to objects local to a test and outlives them: clear it before each walk and only compare the
    // pointers.
    static std::vector<CCounting*> order;
    int idle = 0;
    BOOL eat = FALSE;
    LRESULT OnIdleUpdate(WPARAM, LPARAM)
    {
        ++idle;
        return 0;
    }
    // Doesn't call the base class: the visit is recorded and eat alone decides whether the walk
    // goes on.
    BOOL PreTranslateMessage(MSG*) override
    {
        order.push_back(this);
        return eat;
    }
    DECLARE_MESSAGE_MAP()
};
std::vector<CCounting*> CCounting::order;

BEGIN_MESSAGE_MAP(CCounting, CWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdate)
END_MESSAGE_MAP()

// Children without framework objects that count the private messages they get.
int g_plainIdle = 0;
int g_plainSizeParent = 0;
// Counts in globals, as a bare window has no object to hold a counter; a test zeroes the counter
// it reads before the step it measures.
LRESULT CALLBACK PlainProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == WM_IDLEUPDATECMDUI)
        ++g_plainIdle;
    if (nMsg == WM_SIZEPARENT)
        ++g_plainSizeParent;
    return ::DefWindowProcW(hWnd, nMsg, wParam, lParam);
}

// Goes straight to the Windows API, so no CWnd is attached to the window. The class is registered
// once, on the first call; a failed registration shows up as a null window, which the callers
// assert on.
HWND CreatePlainChild(HWND hParent, UINT nID)
{
    static const ATOM atom = [] {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = &PlainProc;
        wc.hInstance = ::GetModuleHandleW(NULL);
        wc.lpszClassName = L"QuillmerePlainTest";
        return ::RegisterClassW(&wc);
    }();
    (void)atom;
    return ::CreateWindowExW(0, L"QuillmerePlainTest", L"", WS_CHILD, 0, 0, 5, 5, hParent, (HMENU)(UINT_PTR)nID,
                             NULL, NULL);
}

TEST(WndMessages, DescendantsGetTheMessageDeepAndPermanentOnly)
{
    struct Case {
        BOOL deep, onlyPerm;
        int child, grandChild, plain;
    };
    const Case cases[] = {
        {TRUE, TRUE, 1, 1, 0},
        {TRUE, FALSE, 1, 1, 1},
        {FALSE, FALSE, 1, 0, 1},
        {FALSE, TRUE, 1, 0, 0},
    };
    // Each case builds a new tree: top holds child and a plain window, child holds grandChild. The
    // plain window is a direct child of top, so onlyPerm alone decides its count; grandChild has
    // an object, so for it only deep matters.
    for (const Case& c : cases) {
        CCounting top, child, grandChild;
        ASSERT_TRUE(mfctest::CreateHost(top));
        ASSERT_TRUE(child.Create(NULL, L"", WS_VISIBLE, CRect(0, 0, 50, 50), &top, 1));
        ASSERT_TRUE(grandChild.Create(NULL, L"", WS_VISIBLE, CRect(0, 0, 20, 20), &child, 2));
        ASSERT_NE(nullptr, CreatePlainChild(top.m_hWnd, 3));
        g_plainIdle = 0;
        top.SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, c.deep, c.onlyPerm);
        EXPECT_EQ(0, top.idle);
        EXPECT_EQ(c.child, child.idle) << c.deep << c.onlyPerm;
        EXPECT_EQ(c.grandChild, grandChild.idle) << c.deep << c.onlyPerm;
        EXPECT_EQ(c.plain, g_plainIdle) << c.deep << c.onlyPerm;
        top.DestroyWindow();
    }
}

TEST(WndMessages, PreTranslateWalkGoesUpToTheStopWindowAndEndsAtTheFirstTaker)
{
    CCounting top, child, grandChild;
    ASSERT_TRUE(mfctest::CreateHost(top));
    ASSERT_TRUE(child.Create(NULL, L"", WS_VISIBLE, CRect(0, 0, 50, 50), &top, 1));
    ASSERT_TRUE(grandChild.Create(NULL, L"", WS_VISIBLE, CRect(0, 0, 20, 20), &child, 2));
    MSG msg = {};
    msg.hwnd = grandChild.m_hWnd;
    msg.message = WM_KEYDOWN;

    CCounting::order.clear();
    EXPECT_FALSE(CWnd::WalkPreTranslateTree(top.m_hWnd, &msg));
    EXPECT_EQ((std::vector<CCounting*>{&grandChild, &child, &top}), CCounting::order);

    CCounting::order.clear();
    // The stop window is still asked before the walk ends, so child is in the list and top isn't.
    EXPECT_FALSE(CWnd::WalkPreTranslateTree(child.m_hWnd, &msg));
    EXPECT_EQ((std::vector<CCounting*>{&grandChild, &child}), CCounting::order);

    CCounting::order.clear();
    child.eat = TRUE;
    // With no stop window the walk could reach top; it is child's TRUE that ends it and becomes
    // the answer.
    EXPECT_TRUE(CWnd::WalkPreTranslateTree(NULL, &msg));
    EXPECT_EQ((std::vector<CCounting*>{&grandChild, &child}), CCounting::order);
    top.DestroyWindow();
}

TEST(WndHierarchy, DescendantsByIdAndTheTopLevelParent)
{
    CWnd top, child, grandChild;
    ASSERT_TRUE(mfctest::CreateHost(top));
    ASSERT_TRUE(child.Create(NULL, L"", WS_VISIBLE, CRect(0, 0, 50, 50), &top, 1));
    ASSERT_TRUE(grandChild.Create(NULL, L"", WS_VISIBLE, CRect(0, 0, 20, 20), &child, 7));
    // Made through the API, so MFC has no permanent object for it and only a lookup with onlyPerm
    // FALSE can return one.
    HWND hPlain = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 5, 5, top.m_hWnd, (HMENU)9, NULL, NULL);

    EXPECT_EQ(&grandChild, top.GetDescendantWindow(7, TRUE));
    EXPECT_EQ(nullptr, top.GetDescendantWindow(9, TRUE)) << "no permanent object";
    // This is a temporary object that MFC deletes in idle processing: use it at once and don't
    // keep the pointer.
    CWnd* pPlain = top.GetDescendantWindow(9, FALSE);
    ASSERT_NE(nullptr, pPlain);
    EXPECT_EQ(hPlain, pPlain->m_hWnd);
    EXPECT_EQ(&top, grandChild.GetTopLevelParent());
    EXPECT_EQ(&child, grandChild.GetParent());
    EXPECT_EQ(nullptr, grandChild.GetParentFrame()) << "no frames here";
    EXPECT_EQ(7, grandChild.GetDlgCtrlID());

    CWnd owner;
    ASSERT_TRUE(mfctest::CreateHost(owner));
    // The Windows parent remains child; only the owner MFC stores changes, and GetTopLevelParent
    // climbs through that owner, out of top's tree.
    grandChild.SetOwner(&owner);
    EXPECT_EQ(&owner, grandChild.GetOwner());
    EXPECT_EQ(&owner, grandChild.GetTopLevelParent()) << "the framework's owner counts as the window above";
    top.DestroyWindow();
    owner.DestroyWindow();
}

// ---- bar layout ----

class CTopBar : public CWnd {
public:
    int asked = 0;
    // Cuts 20 pixels off the top of the space left. lParam points to the caller's layout data, so
    // the left-over pane gets the shrunken rect: (0, 0, 300, 200) becomes (0, 20, 300, 200). It
    // must shrink in a query too, where AfxRepositionWindow moves nothing.
    LRESULT OnSizeParent(WPARAM, LPARAM lParam)
    {
        ++asked;
        AFX_SIZEPARENTPARAMS* pLayout = (AFX_SIZEPARENTPARAMS*)lParam;
        CRect strip(pLayout->rect);
        strip.bottom = strip.top + 20;
        AfxRepositionWindow(pLayout, m_hWnd, &strip);
        pLayout->rect.top += 20;
        pLayout->sizeTotal.cy += 20;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTopBar, CWnd)
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
END_MESSAGE_MAP()

TEST(WndLayout, BarsTakeTheirStripsAndTheLeftOverPaneGetsTheRest)
{
    CWnd frame, pane;
    CTopBar bar;
    ASSERT_TRUE(frame.CreateEx(0, NULL, L"frame", WS_POPUP, 0, 0, 300, 200, NULL, NULL));
    // The ids pick the roles: 0xE800 to 0xE8FF are asked as bars, 0xE900 gets what is left. The
    // plain child's id lies in the bar range, so only its lack of an object can keep it out.
    ASSERT_TRUE(bar.Create(NULL, L"", WS_VISIBLE, CRect(0, 0, 1, 1), &frame, 0xE800));
    ASSERT_TRUE(pane.Create(NULL, L"", WS_VISIBLE, CRect(0, 0, 1, 1), &frame, 0xE900));
    ASSERT_NE(nullptr, CreatePlainChild(frame.m_hWnd, 0xE801));
    g_plainSizeParent = 0;

    CRect free;
    frame.RepositionBars(0xE800, 0xE8FF, 0xE900, CWnd::reposQuery, &free);
    EXPECT_EQ(CRect(0, 20, 300, 200), free);
    CRect pane0;
    pane.GetWindowRect(&pane0);
    EXPECT_EQ(1, pane0.Width()) << "a query moves nothing";

    frame.RepositionBars(0xE800, 0xE8FF, 0xE900);
    CRect rect;
    bar.GetWindowRect(&rect);
    frame.ScreenToClient(&rect);
    EXPECT_EQ(CRect(0, 0, 300, 20), rect);
    pane.GetWindowRect(&rect);
    frame.ScreenToClient(&rect);
    EXPECT_EQ(CRect(0, 20, 300, 200), rect);
    // One call came from the query and one from the real layout.
    EXPECT_EQ(2, bar.asked);
    EXPECT_EQ(0, g_plainSizeParent) << "a child without a permanent object takes no part";
    frame.DestroyWindow();
}

TEST(WndHierarchy, SafeOwnerIsTheTopLevelWindowAndCanBeDisabled)
{
    CWnd top, child, popup;
    ASSERT_TRUE(mfctest::CreateHost(top));
    ASSERT_TRUE(child.Create(NULL, L"", WS_VISIBLE, CRect(0, 0, 20, 20), &top, 1));
    ASSERT_TRUE(popup.CreateEx(0, NULL, L"popup", WS_POPUP, 0, 0, 20, 20, top.m_hWnd, NULL));

    HWND hTop = NULL;
    EXPECT_EQ(&top, CWnd::GetSafeOwner(&child, &hTop)) << "a child cannot own a popup";
    EXPECT_EQ(nullptr, hTop) << "the owner is the top level itself: nothing else to disable";

    // The popup owns nothing of its own; its top level is disabled for it.
    EXPECT_EQ(&popup, CWnd::GetSafeOwner(&popup, &hTop));
    // Here the top level differs from the owner returned, so GetSafeOwner disables it and hands it
    // back through hTop. Enabling it again is the caller's job, as done below.
    EXPECT_EQ(top.m_hWnd, hTop);
    EXPECT_FALSE(top.IsWindowEnabled());
    top.EnableWindow(TRUE);
    top.DestroyWindow();
}

TEST(WndMembers, TextAndDialogItemHelpers)
{
    CWnd wnd;
    ASSERT_TRUE(mfctest::CreateHost(wnd));
    wnd.SetWindowText(L"Quillmere Portable");
    CString text;
    wnd.GetWindowText(text);
    EXPECT_STREQ(L"Quillmere Portable", (LPCTSTR)text);
    EXPECT_EQ(18, wnd.GetWindowTextLength());

    for (int id = 10; id <= 12; ++id)
        ASSERT_NE(nullptr, ::CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | BS_AUTORADIOBUTTON, 0, 0, 5, 5, wnd.m_hWnd,
                                             (HMENU)(UINT_PTR)id, NULL, NULL));
    EXPECT_EQ(0, wnd.GetCheckedRadioButton(10, 12));
    wnd.CheckRadioButton(10, 12, 11);
    EXPECT_EQ(11, wnd.GetCheckedRadioButton(10, 12));

    ASSERT_NE(nullptr, ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD, 0, 0, 5, 5, wnd.m_hWnd, (HMENU)20, NULL, NULL));
    // The last argument makes the value signed: the bits of -42 are written with a minus sign, not
    // as a large unsigned number. Reading back needs the same flag.
    wnd.SetDlgItemInt(20, (UINT)-42, TRUE);
    BOOL ok = FALSE;
    EXPECT_EQ(-42, (int)wnd.GetDlgItemInt(20, &ok, TRUE));
    EXPECT_TRUE(ok);
    CString item;
    EXPECT_EQ(3, wnd.GetDlgItemText(20, item));
    EXPECT_STREQ(L"-42", (LPCTSTR)item);
    wnd.DestroyWindow();
}

TEST(WndHierarchy, ActivateTopParentBringsTheTopLevelWindowForward)
{
    CWnd first, child, second;
    ASSERT_TRUE(first.CreateEx(0, NULL, L"first", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, NULL, NULL));
    ASSERT_TRUE(child.Create(NULL, L"", WS_VISIBLE, CRect(0, 0, 20, 20), &first, 1));
    ASSERT_TRUE(second.CreateEx(0, NULL, L"second", WS_POPUP | WS_VISIBLE, 200, 0, 100, 100, NULL, NULL));
    // second has to hold the foreground first, or the check after ActivateTopParent could pass
    // without the call doing anything.
    second.SetForegroundWindow();
    ASSERT_EQ(second.m_hWnd, ::GetForegroundWindow());
    child.ActivateTopParent();
    EXPECT_EQ(first.m_hWnd, ::GetForegroundWindow());
    second.DestroyWindow();
    first.DestroyWindow();
}

TEST(WndMembers, NullPointersAnswerNullHandles)
{
    CWnd* pNone = nullptr;
    EXPECT_EQ(nullptr, pNone->GetSafeHwnd());
    EXPECT_EQ(nullptr, (HWND)*pNone);
    EXPECT_EQ(2, afxData.cxBorder2);
    EXPECT_EQ(2, afxData.cyBorder2);
    EXPECT_EQ(0x100, WF_OLECTLCONTAINER);
}

} // namespace
