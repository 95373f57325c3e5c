// Message maps without and with windows: command routing and handler
// probing, own-map inspection, typed window messages, notifications and
// reflection to the control's own object.
#include <gtest/gtest.h>
#include "WindowTestSupport.h"
#include <vector>

namespace {

// ---- commands on a plain command target ----

class CCommands : public CCmdTarget {
public:
    std::vector<UINT> calls;
    CCmdUI* updated = nullptr;
    BOOL exAnswer = TRUE;

    void OnOpen() { calls.push_back(1); }
    void OnRange(UINT nID) { calls.push_back(nID); }
    BOOL OnEx(UINT nID)
    {
        calls.push_back(nID);
        return exAnswer;
    }
    BOOL passOn = FALSE;
    void OnUpdateOpen(CCmdUI* pCmdUI)
    {
        updated = pCmdUI;
        if (passOn)
            pCmdUI->ContinueRouting();
    }
    void OnDerivedOnly() { calls.push_back(2); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCommands, CCmdTarget)
    ON_COMMAND(100, OnOpen)
    ON_COMMAND_RANGE(32808, 32819, OnRange)
    ON_COMMAND_EX(300, OnEx)
    ON_UPDATE_COMMAND_UI(100, OnUpdateOpen)
END_MESSAGE_MAP()

class CMoreCommands : public CCommands {
public:
    void OnOpenAgain() { calls.push_back(3); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMoreCommands, CCommands)
    ON_COMMAND(101, OnDerivedOnly)
    ON_COMMAND(32810, OnOpenAgain)
END_MESSAGE_MAP()

TEST(CommandRouting, CommandsReachTheirHandlersThroughDerivedAndBaseMaps)
{
    struct Case {
        UINT nID;
        BOOL handled;
        std::vector<UINT> calls;
    };
    const Case cases[] = {
        {100, TRUE, {1}},       // base entry
        {101, TRUE, {2}},       // derived entry
        {32808, TRUE, {32808}}, // first id of the base's range
        {32819, TRUE, {32819}}, // last id of the range
        {32810, TRUE, {3}},     // the derived map wins over the base's range
        {32820, FALSE, {}},     // just outside the range
        {300, TRUE, {300}},     // ON_COMMAND_EX answers for itself
        {999, FALSE, {}},
    };
    for (const Case& c : cases) {
        CMoreCommands target;
        EXPECT_EQ(c.handled, target.OnCmdMsg(c.nID, CN_COMMAND, NULL, NULL)) << c.nID;
        EXPECT_EQ(c.calls, target.calls) << c.nID;
    }
}

TEST(CommandRouting, ExtendedHandlerThatDeclinesLeavesTheCommandUnhandled)
{
    CCommands target;
    target.exAnswer = FALSE;
    EXPECT_FALSE(target.OnCmdMsg(300, CN_COMMAND, NULL, NULL));
    EXPECT_EQ(std::vector<UINT>{300}, target.calls);
}

TEST(CommandRouting, HandlerProbeReportsWithoutCalling)
{
    CMoreCommands target;
    AFX_CMDHANDLERINFO info = {};
    EXPECT_TRUE(target.OnCmdMsg(100, CN_COMMAND, NULL, &info));
    EXPECT_TRUE(target.calls.empty()) << "the probe must not run the handler";
    EXPECT_EQ(&target, info.pTarget);
    EXPECT_TRUE(info.pmf != nullptr);

    AFX_CMDHANDLERINFO none = {};
    EXPECT_FALSE(target.OnCmdMsg(555, CN_COMMAND, NULL, &none));
    EXPECT_EQ(nullptr, none.pTarget);
}

TEST(CommandRouting, UpdateRequestReachesTheUpdateHandlerOnly)
{
    CCommands target;
    CCmdUI cmdUI;
    cmdUI.m_nID = 100;
    EXPECT_TRUE(target.OnCmdMsg(100, CN_UPDATE_COMMAND_UI, &cmdUI, NULL));
    EXPECT_EQ(&cmdUI, target.updated);
    EXPECT_TRUE(target.calls.empty());
    EXPECT_FALSE(target.OnCmdMsg(32808, CN_UPDATE_COMMAND_UI, &cmdUI, NULL)) << "no update handler for the range";
}

TEST(CommandRouting, UpdateHandlerThatContinuesRoutingLeavesTheRequestUnhandled)
{
    CCommands target;
    target.passOn = TRUE;
    CCmdUI cmdUI;
    cmdUI.m_nID = 100;
    EXPECT_FALSE(target.OnCmdMsg(100, CN_UPDATE_COMMAND_UI, &cmdUI, NULL));
    EXPECT_EQ(&cmdUI, target.updated);
    EXPECT_FALSE(cmdUI.m_bContinueRouting) << "the flag is reset for the next target";
}

class CNotifications : public CCmdTarget {
public:
    std::vector<UINT> calls;
    BOOL answer = TRUE;
    BOOL OnClickEx(UINT nID, NMHDR*, LRESULT* pResult)
    {
        calls.push_back(nID);
        *pResult = 3;
        return answer;
    }
    void OnEditChanged(UINT nID) { calls.push_back(nID); }
    BOOL OnExRange(UINT nID)
    {
        calls.push_back(nID);
        return answer;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNotifications, CCmdTarget)
    ON_NOTIFY_EX(NM_CLICK, 5, OnClickEx)
    ON_CONTROL_RANGE(EN_CHANGE, 10, 12, OnEditChanged)
    ON_COMMAND_EX_RANGE(20, 22, OnExRange)
END_MESSAGE_MAP()

TEST(CommandRouting, NotificationAndRangeEntriesOfACommandTarget)
{
    struct Case {
        UINT nID;
        int nCode;
        BOOL answer;
        BOOL handled;
        std::vector<UINT> calls;
    };
    const int notifyClick = MAKELONG((WORD)NM_CLICK, WM_NOTIFY);
    const Case cases[] = {
        {5, notifyClick, TRUE, TRUE, {5}},
        {5, notifyClick, FALSE, FALSE, {5}}, // the extended handler declines
        {6, notifyClick, TRUE, FALSE, {}},
        {11, EN_CHANGE, TRUE, TRUE, {11}},
        {11, EN_KILLFOCUS, TRUE, FALSE, {}}, // another notification code
        {22, CN_COMMAND, FALSE, FALSE, {22}},
        {21, CN_COMMAND, TRUE, TRUE, {21}},
    };
    for (const Case& c : cases) {
        CNotifications target;
        target.answer = c.answer;
        NMHDR hdr = {NULL, c.nID, (UINT)NM_CLICK};
        LRESULT result = 0;
        AFX_NOTIFY notify = {&result, &hdr};
        EXPECT_EQ(c.handled, target.OnCmdMsg(c.nID, c.nCode, &notify, NULL)) << c.nID << " " << c.nCode;
        EXPECT_EQ(c.calls, target.calls) << c.nID << " " << c.nCode;
    }
}

// ---- own-map inspection ----

class CPainted : public CWnd {
public:
    int painted = 0;
    void OnPaint() { ++painted; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPainted, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

class CErasing : public CPainted {
public:
    CDC* erasedWith = nullptr;
    BOOL OnEraseBkgnd(CDC* pDC)
    {
        erasedWith = pDC;
        return 7;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CErasing, CPainted)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

// A template over a window class that adds no entries of its own.
template <class TBase>
class CMapMixin : public TBase {
    DECLARE_MESSAGE_MAP_T(TBase)
};

TEST(OwnMessageMap, FindsOnlyTheClassesOwnEntries)
{
    EXPECT_NE(nullptr, AfxFindOwnMessageEntry(CPainted::GetThisMessageMap(), WM_PAINT, 0, 0));
    EXPECT_EQ(nullptr, AfxFindOwnMessageEntry(CErasing::GetThisMessageMap(), WM_PAINT, 0, 0))
        << "the base's WM_PAINT entry must not count as the class's own";
    EXPECT_NE(nullptr, AfxFindOwnMessageEntry(CErasing::GetThisMessageMap(), WM_ERASEBKGND, 0, 0));
    EXPECT_EQ(nullptr, AfxFindOwnMessageEntry(CWnd::GetThisMessageMap(), WM_PAINT, 0, 0));
}

TEST(OwnMessageMap, TemplateMapIsEmptyAndChainsToItsArgument)
{
    const AFX_MSGMAP* pMap = CMapMixin<CErasing>::GetThisMessageMap();
    EXPECT_EQ(nullptr, AfxFindOwnMessageEntry(pMap, WM_ERASEBKGND, 0, 0));
    EXPECT_EQ(AfxSig_end, pMap->lpEntries[0].nSig);
    ASSERT_NE(nullptr, pMap->pfnGetBaseMap);
    EXPECT_EQ(CErasing::GetThisMessageMap(), pMap->pfnGetBaseMap());
    CMapMixin<CErasing> object;
    EXPECT_EQ(pMap, object.GetMessageMap());
}

TEST(OwnMessageMap, TypedInvokersCallTheEntries)
{
    CErasing wnd;
    const AFX_MSGMAP_ENTRY* pPaint = AfxFindOwnMessageEntry(CPainted::GetThisMessageMap(), WM_PAINT, 0, 0);
    ASSERT_NE(nullptr, pPaint);
    AfxInvokeOnPaint(&wnd, pPaint);
    EXPECT_EQ(1, wnd.painted);

    const AFX_MSGMAP_ENTRY* pErase =
        AfxFindOwnMessageEntry(CErasing::GetThisMessageMap(), WM_ERASEBKGND, 0, 0);
    ASSERT_NE(nullptr, pErase);
    CDC* const marker = reinterpret_cast<CDC*>(&wnd);
    EXPECT_EQ(7, AfxInvokeOnEraseBkgnd(&wnd, pErase, marker));
    EXPECT_EQ(marker, wnd.erasedWith);
}

// A template over a window class with entries of its own.
template <class T>
class CTimed : public T {
public:
    int timers = 0;
    void OnTimer(UINT_PTR) { ++timers; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_TEMPLATE_MESSAGE_MAP(CTimed, T, T)
    ON_WM_TIMER()
END_MESSAGE_MAP()

TEST(OwnMessageMap, TemplateWithEntriesChainsToItsArgument)
{
    const AFX_MSGMAP* pMap = CTimed<CPainted>::GetThisMessageMap();
    EXPECT_NE(nullptr, AfxFindOwnMessageEntry(pMap, WM_TIMER, 0, 0));
    EXPECT_EQ(nullptr, AfxFindOwnMessageEntry(pMap, WM_PAINT, 0, 0));
    CTimed<CPainted> wnd;
    ASSERT_TRUE(mfctest::CreateHost(wnd));
    wnd.SendMessage(WM_TIMER, 1);
    wnd.SendMessage(WM_PAINT);
    EXPECT_EQ(1, wnd.timers);
    EXPECT_EQ(1, wnd.painted) << "the argument's own entry is reached through the chain";
    wnd.DestroyWindow();
}

// ---- window messages through a real window ----

UINT g_registeredMessage = 0; // filled when the test runs, after the map was built

class CTyped : public CWnd {
public:
    std::vector<std::wstring> log;
    LRESULT OnPrivate(WPARAM w, LPARAM l)
    {
        log.push_back(L"private " + std::to_wstring(w) + L" " + std::to_wstring(l));
        return 42;
    }
    LRESULT OnRegistered(WPARAM w, LPARAM)
    {
        log.push_back(L"registered " + std::to_wstring(w));
        return 43;
    }
    int OnCreate(LPCREATESTRUCT lpcs)
    {
        log.push_back(std::wstring(L"create ") + lpcs->lpszName);
        return CWnd::OnCreate(lpcs);
    }
    void OnSize(UINT nType, int cx, int cy)
    {
        log.push_back(L"size " + std::to_wstring(nType) + L" " + std::to_wstring(cx) + L"x" + std::to_wstring(cy));
    }
    void OnMove(int x, int y) { log.push_back(L"move " + std::to_wstring(x) + L"," + std::to_wstring(y)); }
    void OnLButtonDown(UINT nFlags, CPoint point)
    {
        log.push_back(L"lbutton " + std::to_wstring(nFlags) + L" " + std::to_wstring(point.x) + L"," +
                      std::to_wstring(point.y));
    }
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        log.push_back(L"key " + std::to_wstring(nChar) + L" " + std::to_wstring(nRepCnt) + L" " +
                      std::to_wstring(nFlags));
    }
    UINT OnGetDlgCode() { return DLGC_WANTALLKEYS; }
    LRESULT OnNcHitTest(CPoint) { return HTCAPTION; }
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
    {
        log.push_back(L"wheel " + std::to_wstring(nFlags) + L" " + std::to_wstring(zDelta) + L" " +
                      std::to_wstring(pt.x));
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTyped, CWnd)
    ON_MESSAGE(WM_APP + 5, OnPrivate)
    ON_REGISTERED_MESSAGE(g_registeredMessage, OnRegistered)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_MOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_NCHITTEST()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

TEST(WindowMessages, HandlersGetCrackedArgumentsAndTheirResultsGoBack)
{
    g_registeredMessage = ::RegisterWindowMessageW(L"QuillmereTestRegistered");
    CTyped wnd;
    ASSERT_TRUE(wnd.CreateEx(0, NULL, L"typed", WS_POPUP, 0, 0, 50, 40, NULL, NULL));
    wnd.log.clear();

    EXPECT_EQ(42, wnd.SendMessage(WM_APP + 5, 3, 4));
    EXPECT_EQ(43, wnd.SendMessage(g_registeredMessage, 9, 0));
    wnd.SendMessage(WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(120, 80));
    wnd.SendMessage(WM_MOVE, 0, MAKELPARAM((WORD)(short)-20, 15));
    wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM((WORD)(short)-3, 7));
    wnd.SendMessage(WM_KEYDOWN, VK_F5, MAKELPARAM(2, 0x3F));
    EXPECT_EQ(DLGC_WANTALLKEYS, wnd.SendMessage(WM_GETDLGCODE));
    EXPECT_EQ(HTCAPTION, wnd.SendMessage(WM_NCHITTEST, 0, 0));
    EXPECT_EQ(TRUE, wnd.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, (WORD)(short)-120), MAKELPARAM(33, 44)));

    const std::vector<std::wstring> expected = {
        L"private 3 4", L"registered 9", L"size 2 120x80", L"move -20,15", L"lbutton 1 -3,7",
        L"key 116 2 63", L"wheel 4 -120 33",
    };
    EXPECT_EQ(expected, wnd.log);
    wnd.DestroyWindow();
}

// ---- control notifications, WM_NOTIFY and reflection ----

const int kChildId = 1021;

class CReflectingChild : public CWnd {
public:
    BOOL takeClick = TRUE;
    int reflectedClicks = 0;
    int reflectedNotifies = 0;
    int hscrolls = 0;
    int measured = 0;
    BOOL OnReflectedClick()
    {
        ++reflectedClicks;
        return takeClick;
    }
    void OnReflectedNotify(NMHDR*, LRESULT* pResult)
    {
        ++reflectedNotifies;
        *pResult = 11;
    }
    void HScroll(UINT nSBCode, UINT) { hscrolls += (int)nSBCode + 1; }
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
    {
        ++measured;
        lpMIS->itemHeight = 31;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingChild, CWnd)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, OnReflectedClick)
    ON_NOTIFY_REFLECT(NM_RCLICK, OnReflectedNotify)
    ON_WM_HSCROLL_REFLECT()
    ON_WM_MEASUREITEM_REFLECT()
END_MESSAGE_MAP()

class CParent : public CWnd {
public:
    int clicks = 0;
    int notifies = 0;
    int rangeNotifies = 0;
    int hscrolls = 0;
    int measured = 0;
    void OnChildClicked() { ++clicks; }
    void OnClickNotify(NMHDR* pNMHDR, LRESULT* pResult)
    {
        ++notifies;
        *pResult = (LRESULT)pNMHDR->code == NM_CLICK ? 5 : 6;
    }
    void OnNotifyRange(UINT nID, NMHDR*, LRESULT* pResult)
    {
        rangeNotifies += (int)nID;
        *pResult = 8;
    }
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
    {
        ++hscrolls;
        CWnd::OnHScroll(nSBCode, nPos, pScrollBar);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CParent, CWnd)
    ON_BN_CLICKED(kChildId, OnChildClicked)
    ON_NOTIFY(NM_CLICK, kChildId, OnClickNotify)
    ON_NOTIFY(NM_RCLICK, kChildId, OnClickNotify)
    ON_NOTIFY_RANGE(NM_DBLCLK, 2000, 2010, OnNotifyRange)
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

LRESULT SendNotify(CWnd& parent, HWND hFrom, UINT_PTR idFrom, UINT code)
{
    NMHDR hdr = {hFrom, idFrom, code};
    return parent.SendMessage(WM_NOTIFY, idFrom, (LPARAM)&hdr);
}

TEST(Reflection, ControlNotificationGoesToTheChildFirst)
{
    struct Case {
        BOOL childTakes;
        int childCalls;
        int parentCalls;
    };
    const Case cases[] = {{TRUE, 1, 0}, {FALSE, 1, 1}};
    for (const Case& c : cases) {
        CParent parent;
        ASSERT_TRUE(mfctest::CreateHost(parent));
        CReflectingChild child;
        child.takeClick = c.childTakes;
        ASSERT_TRUE(child.Create(L"BUTTON", L"OK", WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 40, 20), &parent, kChildId));
        parent.SendMessage(WM_COMMAND, MAKEWPARAM(kChildId, BN_CLICKED), (LPARAM)child.m_hWnd);
        EXPECT_EQ(c.childCalls, child.reflectedClicks) << c.childTakes;
        EXPECT_EQ(c.parentCalls, parent.clicks) << c.childTakes;
        parent.DestroyWindow();
    }
}

TEST(Reflection, NotifyRoutesToReflectedChildOrParentMap)
{
    CParent parent;
    ASSERT_TRUE(mfctest::CreateHost(parent));
    CReflectingChild child;
    ASSERT_TRUE(child.Create(L"STATIC", L"", WS_VISIBLE, CRect(0, 0, 40, 20), &parent, kChildId));
    HWND hPlain = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 5, 5, parent.m_hWnd, (HMENU)2004, NULL, NULL);
    ASSERT_NE(nullptr, hPlain);

    EXPECT_EQ(5, SendNotify(parent, child.m_hWnd, kChildId, NM_CLICK)) << "no reflection entry: the parent's";
    EXPECT_EQ(1, parent.notifies);
    EXPECT_EQ(11, SendNotify(parent, child.m_hWnd, kChildId, NM_RCLICK)) << "reflected: the child's";
    EXPECT_EQ(1, child.reflectedNotifies);
    EXPECT_EQ(1, parent.notifies) << "the parent must not see what the child handled";
    EXPECT_EQ(8, SendNotify(parent, hPlain, 2004, NM_DBLCLK)) << "a control without an object, by range";
    EXPECT_EQ(2004, parent.rangeNotifies);
    EXPECT_EQ(0, SendNotify(parent, hPlain, 2004, NM_RETURN));
    parent.DestroyWindow();
}

TEST(Reflection, ScrollFromAControlIsReflectedThroughTheParentsDefault)
{
    CParent parent;
    ASSERT_TRUE(mfctest::CreateHost(parent));
    CReflectingChild bar;
    ASSERT_TRUE(bar.Create(L"SCROLLBAR", L"", WS_VISIBLE | SBS_HORZ, CRect(0, 0, 100, 15), &parent, 77));
    parent.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), (LPARAM)bar.m_hWnd);
    EXPECT_EQ(1, parent.hscrolls);
    EXPECT_EQ(SB_LINERIGHT + 1, bar.hscrolls);
    parent.DestroyWindow();
}

TEST(Reflection, MeasureItemDuringCreationReachesTheNewControl)
{
    CParent parent;
    ASSERT_TRUE(mfctest::CreateHost(parent));
    CReflectingChild list;
    ASSERT_TRUE(list.Create(L"LISTBOX", L"", WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
                            CRect(0, 0, 100, 100), &parent, 1088));
    EXPECT_GE(list.measured, 1) << "the list box asks its parent while it is being created";
    EXPECT_EQ(31, list.SendMessage(LB_GETITEMHEIGHT, 0, 0));
    parent.DestroyWindow();
}

// ---- handlers with device contexts, brushes and menus ----

class CColoredChild : public CWnd {
public:
    HBRUSH brush = NULL;
    UINT lastType = 99;
    HBRUSH CtlColor(CDC*, UINT nCtlColor)
    {
        lastType = nCtlColor;
        return brush;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColoredChild, CWnd)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

class CDrawingParent : public CWnd {
public:
    HDC erasedDC = NULL;
    HMENU popupMenu = NULL;
    UINT popupIndex = 0;
    BOOL popupSystem = FALSE;
    BOOL OnEraseBkgnd(CDC* pDC)
    {
        erasedDC = pDC->m_hDC;
        return TRUE;
    }
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
    {
        // The base offers the message to the control first, then answers
        // the default brush.
        return CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
    }
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
    {
        popupMenu = pPopupMenu->m_hMenu;
        popupIndex = nIndex;
        popupSystem = bSysMenu;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDrawingParent, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_WM_INITMENUPOPUP()
END_MESSAGE_MAP()

TEST(DrawingMessages, EraseAndMenuHandlersGetWrappersOfTheMessagesHandles)
{
    CDrawingParent parent;
    ASSERT_TRUE(mfctest::CreateHost(parent));
    HDC hdc = ::GetDC(parent.m_hWnd);
    EXPECT_EQ(TRUE, parent.SendMessage(WM_ERASEBKGND, (WPARAM)hdc));
    EXPECT_EQ(hdc, parent.erasedDC);
    ::ReleaseDC(parent.m_hWnd, hdc);

    HMENU hPopup = ::CreatePopupMenu();
    parent.SendMessage(WM_INITMENUPOPUP, (WPARAM)hPopup, MAKELPARAM(3, TRUE));
    EXPECT_EQ(hPopup, parent.popupMenu);
    EXPECT_EQ(3u, parent.popupIndex);
    EXPECT_TRUE(parent.popupSystem);
    ::DestroyMenu(hPopup);
    parent.DestroyWindow();
}

TEST(DrawingMessages, ControlColourReflectedBrushWinsOverTheParents)
{
    const HBRUSH childBrush = (HBRUSH)::GetStockObject(GRAY_BRUSH);
    for (HBRUSH fromChild : {childBrush, HBRUSH(NULL)}) {
        CDrawingParent parent;
        ASSERT_TRUE(mfctest::CreateHost(parent));
        CColoredChild child;
        child.brush = fromChild;
        ASSERT_TRUE(child.Create(L"STATIC", L"", WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 12));
        HDC hdc = ::GetDC(child.m_hWnd);
        // A control without a brush leaves the parent's default answer.
        const LRESULT expected = fromChild != NULL
                                     ? (LRESULT)fromChild
                                     : ::DefWindowProcW(parent.m_hWnd, WM_CTLCOLORSTATIC, (WPARAM)hdc,
                                                        (LPARAM)child.m_hWnd);
        EXPECT_EQ(expected, parent.SendMessage(WM_CTLCOLORSTATIC, (WPARAM)hdc, (LPARAM)child.m_hWnd));
        EXPECT_EQ((UINT)CTLCOLOR_STATIC, child.lastType);
        ::ReleaseDC(child.m_hWnd, hdc);
        parent.DestroyWindow();
    }
}

class CListColours : public CDrawingParent {
public:
    LRESULT OnListColour(WPARAM, LPARAM) { return (LRESULT)::GetStockObject(WHITE_BRUSH); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CListColours, CDrawingParent)
    ON_MESSAGE(WM_CTLCOLORLISTBOX, OnListColour)
END_MESSAGE_MAP()

TEST(DrawingMessages, EntryForTheExactColourMessageIsReached)
{
    CListColours parent;
    ASSERT_TRUE(mfctest::CreateHost(parent));
    CColoredChild child;
    child.brush = (HBRUSH)::GetStockObject(GRAY_BRUSH);
    ASSERT_TRUE(child.Create(L"STATIC", L"", WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 14));
    HDC hdc = ::GetDC(child.m_hWnd);
    EXPECT_EQ((LRESULT)::GetStockObject(WHITE_BRUSH),
              parent.SendMessage(WM_CTLCOLORLISTBOX, (WPARAM)hdc, (LPARAM)child.m_hWnd));
    EXPECT_EQ((LRESULT)child.brush, parent.SendMessage(WM_CTLCOLORSTATIC, (WPARAM)hdc, (LPARAM)child.m_hWnd))
        << "other colour messages still go through WM_CTLCOLOR";
    ::ReleaseDC(child.m_hWnd, hdc);
    parent.DestroyWindow();
}

TEST(DrawingMessages, ParentWithoutColourHandlerStillReflects)
{
    CWnd parent;
    ASSERT_TRUE(mfctest::CreateHost(parent));
    CColoredChild child;
    child.brush = (HBRUSH)::GetStockObject(GRAY_BRUSH);
    ASSERT_TRUE(child.Create(L"EDIT", L"", WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 13));
    HDC hdc = ::GetDC(child.m_hWnd);
    EXPECT_EQ((LRESULT)child.brush, parent.SendMessage(WM_CTLCOLOREDIT, (WPARAM)hdc, (LPARAM)child.m_hWnd));
    EXPECT_EQ((UINT)CTLCOLOR_EDIT, child.lastType);
    ::ReleaseDC(child.m_hWnd, hdc);
    parent.DestroyWindow();
}

} // namespace
