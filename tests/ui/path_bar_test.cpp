// Test runs alone: the bar's edit and list take and lose the keyboard focus.
// The path bar of a task tab: its painting (usage bar colours, the grey
// hint), in-place editing by Enter and Escape, the recent-path list opened
// by the arrow keys, and focus loss while the list is open.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CanvasTestSupport.h"
#include "DlgPathOv.h"
#include "PngWriter.h"
#include "PointerPosition.h"
#include "ProgramBrowseIds.h"
#include "TextConvert.h"
#include "../mfc/WindowTestSupport.h"

namespace {

// Every waiting message, seen first by the windows on the way.
void Pump() { mfctest::PumpPendingPreTranslated(); }

// The owner of the bar: a shown top-level window that counts the bar's
// notifications and keeps a button to move the focus to.
class CBarHost : public CWnd {
public:
    CBarHost()
    {
        CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1)),
                 L"Path bar", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40, 640, 360, nullptr, nullptr);
        m_other.Create(L"Other", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, CRect(10, 300, 110, 330),
                       this, 77);
        ::SetForegroundWindow(m_hWnd);
    }
    ~CBarHost() override { DestroyWindow(); }

    std::vector<WPARAM> m_notified;
    std::vector<std::wstring> m_pathsSeen;
    CDlgPathOv* m_pBar = nullptr;
    CButton m_other;

protected:
    LRESULT OnPathBarChanged(WPARAM wParam, LPARAM)
    {
        m_notified.push_back(wParam);
        m_pathsSeen.push_back(m_pBar != nullptr ? m_pBar->m_pathW : L"");
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBarHost, CWnd)
ON_MESSAGE(WM_PATH_BAR_CHANGED, OnPathBarChanged)
END_MESSAGE_MAP()

class PathBar : public ::testing::Test {
protected:
    // One shown host for all cases: hiding a shown top-level window is slow
    // without a window manager. The pointer is parked far from the bars
    // first: the desktop's pointer stays where an earlier program left it,
    // and a move the system sends over a shown bar's arrow turns the arrow
    // hot (its image has black pixels).
    static void SetUpTestSuite()
    {
        qlmtest::MovePointerTo(1000, 700);
        sharedHost = new CBarHost;
    }
    static void TearDownTestSuite()
    {
        delete sharedHost;
        sharedHost = nullptr;
    }
    void SetUp() override
    {
        m_host = sharedHost;
        m_host->m_notified.clear();
        m_host->m_pathsSeen.clear();
        ::SetForegroundWindow(m_host->m_hWnd);
        m_bar.reset(new CDlgPathOv);
        ASSERT_TRUE(m_bar->CreateBar(m_host));
        m_bar->SetWindowPos(nullptr, 10, 10, 480, 40, SWP_NOZORDER);
        m_bar->m_pRecent = &m_recent;
        m_bar->m_pOwnerWnd = m_host;
        m_bar->m_barId = 101;
        m_bar->SetDlgCtrlID(101);
        m_bar->m_hint = L"Left Folder";
        m_host->m_pBar = m_bar.get();
        Pump();
    }
    void TearDown() override
    {
        m_host->m_pBar = nullptr;
        m_bar->DestroyWindow();
        m_bar.reset();
        Pump();
    }

    // The bar painted into a canvas through its erase-background handler.
    std::unique_ptr<mfctest::Canvas> Painted()
    {
        CRect client;
        m_bar->GetClientRect(&client);
        std::unique_ptr<mfctest::Canvas> canvas(new mfctest::Canvas(client.Width(), client.Height(), RGB(1, 2, 3)));
        m_bar->SendMessage(WM_ERASEBKGND, (WPARAM)canvas->Handle(), 0);
        return canvas;
    }
    void ClickAt(CPoint point) { m_bar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y)); }
    void ClickArrow()
    {
        Painted();  // the arrow rectangle is placed by painting
        ClickAt(CPoint(m_bar->ArrowRect().left + 1, m_bar->ArrowRect().top + 1));
        Pump();
    }
    void KeyToEdit(WPARAM key)
    {
        ::PostMessageW(m_bar->m_edit.m_hWnd, WM_KEYDOWN, key, 1);
        Pump();
    }
    bool EditVisible() const { return m_bar->m_edit.m_hWnd != nullptr && m_bar->m_edit.IsWindowVisible(); }
    bool ListVisible() const { return m_bar->m_dropDown.m_hWnd != nullptr && m_bar->m_dropDown.IsWindowVisible(); }

    std::vector<std::wstring> m_recent;
    static CBarHost* sharedHost;
    CBarHost* m_host = nullptr;
    std::unique_ptr<CDlgPathOv> m_bar;
};

CBarHost* PathBar::sharedHost = nullptr;

struct SUsageCase {
    int Percent;
    COLORREF Expected;  // of the bottom rows left of the usage end
};

class PathBarUsage : public PathBar, public ::testing::WithParamInterface<SUsageCase> {};

TEST_P(PathBarUsage, DrawsTheUsageBarInItsColour)
{
    m_bar->SetPath(L"C:\\Data");
    m_bar->m_usedPercent = GetParam().Percent;
    std::unique_ptr<mfctest::Canvas> canvas = Painted();
    CRect client;
    m_bar->GetClientRect(&client);
    for (int y : {client.bottom - 1, client.bottom - 2}) {
        EXPECT_EQ(GetParam().Expected, canvas->Pixel(0, y)) << "row " << y;
        EXPECT_EQ(GetParam().Expected, canvas->Pixel(client.Width() * GetParam().Percent / 100 / 2, y));
    }
    // Right of the usage end the grey base line stays.
    if (GetParam().Percent < 95) {
        EXPECT_EQ(RGB(214, 214, 214), canvas->Pixel(client.Width() - 3, client.bottom - 1));
    }
    EXPECT_EQ(RGB(239, 250, 207), canvas->Pixel(5, 5));
}

INSTANTIATE_TEST_SUITE_P(Percentages, PathBarUsage,
                         ::testing::Values(SUsageCase{90, RGB(150, 150, 254)}, SUsageCase{91, RGB(224, 100, 100)},
                                           SUsageCase{0, RGB(214, 214, 214)}, SUsageCase{50, RGB(150, 150, 254)}));

TEST_F(PathBar, EmptyPathAndHintShowGreyNotAvailable)
{
    m_bar->m_hint = L"";
    ASSERT_EQ(CDlgPathOv::kArrowNormal, m_bar->m_arrowState) << "the pointer is over the arrow";
    std::unique_ptr<mfctest::Canvas> canvas = Painted();
    EXPECT_STREQ(L"N/A", m_bar->m_hint.GetString());
    EXPECT_GT(canvas->Count(RGB(150, 150, 150)), 5) << "no grey text";
    EXPECT_EQ(0, canvas->Count(RGB(0, 0, 0))) << "the hint is not grey";
}

TEST_F(PathBar, APathIsDrawnInBlackAndADisabledBarOnGrey)
{
    m_bar->SetPath(L"C:\\Data");
    EXPECT_GT(Painted()->Count(RGB(0, 0, 0)), 5);
    m_bar->EnableWindow(FALSE);
    EXPECT_EQ(RGB(243, 243, 243), Painted()->Pixel(5, 5));
}

TEST_F(PathBar, ClickOpensTheEditWithThePathSelected)
{
    m_bar->SetPath(L"C:\\Data");
    ClickAt(CPoint(40, 10));
    Pump();
    ASSERT_TRUE(EditVisible());
    CString text;
    m_bar->m_edit.GetWindowText(text);
    EXPECT_STREQ(L"C:\\Data", text.GetString());
    int start = -1, end = -1;
    m_bar->m_edit.GetSel(start, end);
    EXPECT_EQ(0, start);
    EXPECT_EQ(7, end);
    EXPECT_EQ(m_bar->m_edit.m_hWnd, ::GetFocus());
}

TEST_F(PathBar, EscapeKeepsThePathAndSendsNothing)
{
    m_bar->SetPath(L"C:\\Data");
    m_bar->BeginEdit();
    m_bar->m_edit.SetWindowText(L"D:\\Other");
    KeyToEdit(VK_ESCAPE);
    EXPECT_FALSE(EditVisible());
    EXPECT_EQ(L"C:\\Data", m_bar->m_pathW);
    EXPECT_TRUE(m_host->m_notified.empty());
}

TEST_F(PathBar, EnterWithAnUnchangedPathStillNotifies)
{
    m_bar->SetPath(L"C:\\Data");
    m_bar->BeginEdit();
    KeyToEdit(VK_RETURN);
    EXPECT_FALSE(EditVisible());
    ASSERT_EQ(1u, m_host->m_notified.size());
    EXPECT_EQ(101u, m_host->m_notified[0]);
    EXPECT_EQ(L"C:\\Data", m_host->m_pathsSeen[0]);
}

TEST_F(PathBar, EnterTakesTheTypedText)
{
    m_bar->BeginEdit();
    m_bar->m_edit.SetWindowText(L"E:\\Typed");
    KeyToEdit(VK_RETURN);
    ASSERT_EQ(1u, m_host->m_notified.size());
    EXPECT_EQ(L"E:\\Typed", m_host->m_pathsSeen[0]);
    EXPECT_STREQ(L"E:\\Typed", m_bar->m_path.GetString());
}

TEST_F(PathBar, UpOpensTheListWithTheLastEntryOnTopAndEnterTakesTheSelectedRow)
{
    m_recent = {L"C:\\First", L"C:\\Second", L"C:\\Third"};
    m_bar->SetPath(L"C:\\Data");
    Painted();
    m_bar->BeginEdit();
    KeyToEdit(VK_UP);
    ASSERT_TRUE(ListVisible());
    EXPECT_EQ(CDlgPathOv::kArrowPressed, m_bar->m_arrowState);
    CMyListCtrl2& list = m_bar->m_dropDown.m_list;
    ASSERT_EQ(3, list.GetItemCount());
    EXPECT_STREQ(L"C:\\Third", list.GetItemText(0, 0).GetString());
    EXPECT_STREQ(L"C:\\First", list.GetItemText(2, 0).GetString());
    EXPECT_EQ(list.m_hWnd, ::GetCapture()) << "the list does not hold the mouse";
    // Down moves the list's selection while the edit keeps the focus.
    KeyToEdit(VK_DOWN);
    KeyToEdit(VK_DOWN);
    const int chosen = list.GetSelectionMark();
    ASSERT_GE(chosen, 0) << "the arrow keys did not reach the list";
    const CString expected = list.GetItemText(chosen, 0);
    KeyToEdit(VK_RETURN);
    EXPECT_FALSE(ListVisible());
    EXPECT_FALSE(EditVisible());
    EXPECT_EQ(std::wstring(expected.GetString()), m_bar->m_pathW);
    ASSERT_EQ(1u, m_host->m_notified.size());
    EXPECT_EQ(std::wstring(expected.GetString()), m_host->m_pathsSeen[0]);
    EXPECT_EQ(CDlgPathOv::kArrowNormal, m_bar->m_arrowState);
    EXPECT_EQ(nullptr, ::GetCapture());
}

// The list shortens a long path in its middle as the bar does; choosing its
// row takes the whole path.
TEST_F(PathBar, TheListShortensALongPathAndItsRowGivesThePathWhole)
{
    const std::wstring longPath = L"D:\\Work\\Projects\\Reports\\Quarterly\\Figures\\2026\\left";
    m_bar->SetWindowPos(nullptr, 10, 10, 240, 40, SWP_NOZORDER);
    m_recent = {longPath, L"C:\\Short"};
    m_bar->SetPath(L"C:\\Data");
    ClickArrow();
    ASSERT_TRUE(ListVisible());
    CMyListCtrl2& list = m_bar->m_dropDown.m_list;
    ASSERT_EQ(2, list.GetItemCount());
    EXPECT_STREQ(L"C:\\Short", list.GetItemText(0, 0).GetString());
    const std::wstring shown = list.GetItemText(1, 0).GetString();
    EXPECT_EQ(0u, shown.find(L"D:\\")) << WideToUtf8(shown);
    EXPECT_NE(std::wstring::npos, shown.find(L"\x2026")) << WideToUtf8(shown);
    EXPECT_EQ(shown.size() - 5, shown.rfind(L"\\left")) << WideToUtf8(shown);
    list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetSelectionMark(1);
    KeyToEdit(VK_RETURN);
    EXPECT_FALSE(ListVisible());
    EXPECT_EQ(longPath, m_bar->m_pathW);
}

TEST_F(PathBar, FocusLostWithTheListOpenAndNothingSelectedKeepsThePathAndNotifies)
{
    m_recent = {L"C:\\First", L"C:\\Second"};
    m_bar->SetPath(L"C:\\Data");
    ClickArrow();
    ASSERT_TRUE(ListVisible());
    ASSERT_TRUE(EditVisible());
    m_bar->m_dropDown.m_list.SetSelectionMark(-1);
    m_host->m_other.SetFocus();
    Pump();
    EXPECT_FALSE(ListVisible());
    EXPECT_FALSE(EditVisible());
    EXPECT_EQ(L"C:\\Data", m_bar->m_pathW);
    ASSERT_EQ(1u, m_host->m_notified.size());
    EXPECT_EQ(101u, m_host->m_notified[0]);
}

// The list shows its rows; a click anywhere else while it holds the mouse
// closes it and lets the mouse go (clicks elsewhere reached nothing after).
TEST_F(PathBar, TheListShowsAndAClickOutsideClosesItAndFreesTheMouse)
{
    m_recent = {L"C:\\First", L"C:\\Second"};
    m_bar->SetPath(L"C:\\Data");
    ClickArrow();
    ASSERT_TRUE(ListVisible());
    const HWND hList = m_bar->m_dropDown.m_list.m_hWnd;
    EXPECT_TRUE(::IsWindowVisible(hList)) << "the list itself is hidden";
    ASSERT_EQ(hList, ::GetCapture());
    RECT rcList;
    ::GetClientRect(hList, &rcList);
    const LPARAM outside = MAKELPARAM(rcList.right + 40, rcList.bottom + 40);
    ::SendMessageW(hList, WM_LBUTTONDOWN, MK_LBUTTON, outside);
    ::SendMessageW(hList, WM_LBUTTONUP, 0, outside);
    Pump();
    EXPECT_FALSE(ListVisible());
    EXPECT_FALSE(EditVisible());
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_EQ(L"C:\\Data", m_bar->m_pathW);
}

// A press and a release at a point given in the bar's coordinates, as the
// system hands them on: to the window holding the mouse, else to the window
// under the point.
void PressAndRelease(CDlgPathOv& bar, CPoint point)
{
    for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP}) {
        POINT onScreen = point;
        ::ClientToScreen(bar.m_hWnd, &onScreen);
        const HWND target = ::GetCapture() != nullptr ? ::GetCapture() : ::WindowFromPoint(onScreen);
        POINT at = point;
        ::MapWindowPoints(bar.m_hWnd, target, &at, 1);
        ::SendMessageW(target, message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(at.x, at.y));
        Pump();
    }
}

CPoint ArrowPoint(const CDlgPathOv& bar)
{
    const RECT arrow = bar.ArrowRect();
    return CPoint(arrow.left + 4, arrow.top + 6);
}

// Whatever the user did before, a click on the arrow opens a closed list and
// closes an open one, and the mouse is free once it is closed.
TEST_F(PathBar, TheArrowOpensAClosedListAndClosesAnOpenOneWhateverCameBefore)
{
    m_recent = {L"C:\\First", L"C:\\Second"};
    m_bar->SetPath(L"C:\\Data");
    // A second bar that may hold the focus, on a tab of its own that can be
    // hidden, as the other tab's bars are when the user switches tabs.
    CWnd tab;
    ASSERT_TRUE(tab.Create(AfxRegisterWndClass(0), L"tab", WS_CHILD | WS_VISIBLE, CRect(0, 60, 600, 200), m_host, 90));
    CDlgPathOv other;
    ASSERT_TRUE(other.CreateBar(&tab));
    other.SetWindowPos(nullptr, 10, 10, 480, 40, SWP_NOZORDER);
    m_bar->SetParent(&tab);
    m_bar->SetWindowPos(nullptr, 10, 60, 480, 40, SWP_NOZORDER);
    Pump();
    const struct {
        const char* What;
        std::function<void()> Before;
    } cases[] = {
        {"nothing", [] {}},
        {"the list opened and closed by the arrow", [&] {
             PressAndRelease(*m_bar, ArrowPoint(*m_bar));
             PressAndRelease(*m_bar, ArrowPoint(*m_bar));
         }},
        {"the list closed by Escape", [&] {
             PressAndRelease(*m_bar, ArrowPoint(*m_bar));
             KeyToEdit(VK_ESCAPE);
         }},
        {"a row taken with the keyboard", [&] {
             PressAndRelease(*m_bar, ArrowPoint(*m_bar));
             KeyToEdit(VK_DOWN);
             KeyToEdit(VK_RETURN);
         }},
        {"the path typed", [&] {
             PressAndRelease(*m_bar, CPoint(40, 10));
             KeyToEdit(VK_RETURN);
         }},
        {"the other bar being edited", [&] { other.BeginEdit(); }},
        {"the tab hidden with the list open", [&] {
             PressAndRelease(*m_bar, ArrowPoint(*m_bar));
             tab.ShowWindow(SW_HIDE);
             m_host->m_other.SetFocus();
             Pump();
             EXPECT_FALSE(ListVisible()) << "the list stayed over the tab shown instead";
             tab.ShowWindow(SW_SHOW);
             Pump();
         }},
        {"the bar made narrower with the list open", [&] {
             PressAndRelease(*m_bar, ArrowPoint(*m_bar));
             m_host->m_other.SetFocus();
             m_bar->SetWindowPos(nullptr, 0, 0, 300, 40, SWP_NOMOVE | SWP_NOZORDER);
             Pump();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        c.Before();
        Pump();
        ASSERT_FALSE(ListVisible()) << "the list is open before the click";
        PressAndRelease(*m_bar, ArrowPoint(*m_bar));
        EXPECT_TRUE(ListVisible()) << "the arrow opened no list";
        EXPECT_EQ(CDlgPathOv::kArrowPressed, m_bar->m_arrowState);
        EXPECT_EQ(m_bar->m_dropDown.m_list.m_hWnd, ::GetCapture()) << "the open list does not hold the mouse";
        EXPECT_EQ(m_bar->m_edit.m_hWnd, ::GetFocus());
        PressAndRelease(*m_bar, ArrowPoint(*m_bar));
        EXPECT_FALSE(ListVisible()) << "the arrow did not close the list";
        EXPECT_EQ(CDlgPathOv::kArrowNormal, m_bar->m_arrowState);
        EXPECT_EQ(nullptr, ::GetCapture());
    }
    m_bar->SetParent(m_host);
    other.DestroyWindow();
}

// A press on a row takes that row's path, however the list's selection
// stood; a press outside the rows keeps the path.
TEST_F(PathBar, APressOnARowTakesItsPath)
{
    m_recent = {L"C:\\First", L"C:\\Second", L"C:\\Third"};
    m_bar->SetPath(L"C:\\Data");
    for (int row : {1, 0, 2}) {
        SCOPED_TRACE(row);
        PressAndRelease(*m_bar, ArrowPoint(*m_bar));
        ASSERT_TRUE(ListVisible());
        CMyListCtrl2& list = m_bar->m_dropDown.m_list;
        const CString expected = list.GetItemText(row, 0);
        RECT rowRect;
        ASSERT_TRUE(list.GetItemRect(row, &rowRect, LVIR_BOUNDS));
        POINT at = {rowRect.left + 5, (rowRect.top + rowRect.bottom) / 2};
        ::MapWindowPoints(list.m_hWnd, m_bar->m_hWnd, &at, 1);
        PressAndRelease(*m_bar, CPoint(at));
        EXPECT_FALSE(ListVisible());
        EXPECT_FALSE(EditVisible());
        EXPECT_EQ(std::wstring(expected.GetString()), m_bar->m_pathW);
        ASSERT_FALSE(m_host->m_pathsSeen.empty());
        EXPECT_EQ(std::wstring(expected.GetString()), m_host->m_pathsSeen.back());
        EXPECT_EQ(nullptr, ::GetCapture());
    }
}

// The recent paths stand one under another down to the list's bottom edge,
// however many there are: none beside another, and no band left unpainted
// below the rows.
TEST_F(PathBar, TheRowsStandInOneColumnAndReachTheBottom)
{
    for (int i = 0; i < 20; ++i)
        m_recent.push_back(L"C:\\Folder " + std::to_wstring(i));
    ClickArrow();
    ASSERT_TRUE(ListVisible());
    CMyListCtrl2& list = m_bar->m_dropDown.m_list;
    ASSERT_EQ(20, list.GetItemCount());
    RECT first;
    ASSERT_TRUE(list.GetItemRect(0, &first, LVIR_BOUNDS));
    for (int row = 1; row < 20; ++row) {
        RECT rect;
        ASSERT_TRUE(list.GetItemRect(row, &rect, LVIR_BOUNDS));
        EXPECT_EQ(first.left, rect.left) << "row " << row << " stands beside another";
        EXPECT_GT(rect.top, first.top) << "row " << row;
    }
    RECT client;
    list.GetClientRect(&client);
    mfctest::Canvas canvas(client.right, client.bottom, RGB(1, 2, 3));
    list.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.Handle(), PRF_CLIENT | PRF_ERASEBKGND);
    const COLORREF background = (COLORREF)list.SendMessage(LVM_GETBKCOLOR);
    for (int y = client.bottom - 20; y < client.bottom; ++y)
        EXPECT_EQ(background, canvas.Pixel(client.right - 3, y)) << "row of pixels " << y;
    m_bar->EndEdit(true);
}

TEST_F(PathBar, EscapeWithTheListOpenClosesItAndSendsNothing)
{
    m_recent = {L"C:\\First"};
    m_bar->SetPath(L"C:\\Data");
    ClickArrow();
    ASSERT_TRUE(ListVisible());
    m_bar->m_dropDown.m_list.SetSelectionMark(0);
    KeyToEdit(VK_ESCAPE);
    EXPECT_FALSE(ListVisible());
    EXPECT_EQ(L"C:\\Data", m_bar->m_pathW);
    EXPECT_TRUE(m_host->m_notified.empty());
}

// The arrow images are made with the bar's window, not with the object (a
// task tab holds its bars from its start but makes their windows when first
// shown), and each state paints its own image from the resources.
TEST_F(PathBar, TheArrowImagesComeWithTheWindowAndEachStatePaintsItsImage)
{
    CDlgPathOv unmade;
    EXPECT_EQ(nullptr, unmade.m_arrows.m_hImageList) << "images loaded before the bar has a window";
    ASSERT_NE(nullptr, m_bar->m_arrows.m_hImageList);
    EXPECT_EQ(3, m_bar->m_arrows.GetImageCount());

    CImageList expected;
    expected.Create(16, 16, ILC_COLOR24 | ILC_MASK, 3, 3);
    for (UINT id : {IDB_PATH_ARROW_NORMAL, IDB_PATH_ARROW_HOT, IDB_PATH_ARROW_PRESSED}) {
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.LoadBitmap(id));
        expected.Add(&bitmap, RGB(0, 255, 0));
    }
    const struct {
        BYTE State;
        const char* Name;
    } states[] = {{CDlgPathOv::kArrowNormal, "normal"}, {CDlgPathOv::kArrowHot, "hot"},
                  {CDlgPathOv::kArrowPressed, "pressed"}};
    std::vector<std::vector<COLORREF>> seen;
    for (const auto& state : states) {
        SCOPED_TRACE(state.Name);
        m_bar->m_arrowState = state.State;
        std::unique_ptr<mfctest::Canvas> canvas = Painted();
        const CPoint at(m_bar->ArrowRect().left, m_bar->ArrowRect().top + 2);
        mfctest::Canvas reference(16, 16, canvas->Pixel(5, 5));
        ImageList_Draw(expected.m_hImageList, state.State, reference.Handle(), 0, 0, ILD_NORMAL);
        std::vector<COLORREF> pixels;
        int differing = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                pixels.push_back(canvas->Pixel(at.x + x, at.y + y));
                differing += pixels.back() != reference.Pixel(x, y) ? 1 : 0;
            }
        EXPECT_EQ(0, differing) << "pixels of the arrow differ from the image";
        seen.push_back(pixels);
    }
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_NE(seen[1], seen[2]);

    // A bar whose window is made again keeps its one image list.
    const HIMAGELIST images = m_bar->m_arrows.m_hImageList;
    m_bar->DestroyWindow();
    ASSERT_TRUE(m_bar->CreateBar(m_host));
    EXPECT_EQ(images, m_bar->m_arrows.m_hImageList);
    EXPECT_EQ(3, m_bar->m_arrows.GetImageCount());
}

TEST_F(PathBar, ArrowTurnsHotUnderThePointerAndBackElsewhere)
{
    Painted();
    const RECT arrow = m_bar->ArrowRect();
    m_bar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(arrow.left + 2, arrow.top + 4));
    EXPECT_EQ(CDlgPathOv::kArrowHot, m_bar->m_arrowState);
    m_bar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(20, 10));
    EXPECT_EQ(CDlgPathOv::kArrowNormal, m_bar->m_arrowState);
}

TEST_F(PathBar, TheTooltipIsMadeWhenThePointerFirstComesAndHoldsTheWholePath)
{
    const std::wstring longPath(L"C:\\" + std::wstring(200, L'x'));
    // The bar's first pointer message as the program's loop hands it on.
    auto pointerArrives = [&] {
        MSG msg = {m_bar->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(20, 10), 0, {}};
        m_bar->PreTranslateMessage(&msg);
    };
    auto tipText = [&] {
        wchar_t text[400] = {};
        TOOLINFOW info;
        m_bar->m_toolTip.FillInToolInfo(info, m_bar.get(), 0);
        info.lpszText = text;
        m_bar->m_toolTip.SendMessage(TTM_GETTEXTW, 400, (LPARAM)&info);
        return std::wstring(text);
    };
    // The path set before the tooltip exists, and after.
    for (bool pathFirst : {true, false}) {
        SCOPED_TRACE(pathFirst ? "path set before the pointer came" : "path set after");
        if (m_bar->m_toolTip.m_hWnd != nullptr)
            m_bar->m_toolTip.DestroyWindow();
        m_bar->SetPath(L"");
        EXPECT_EQ(nullptr, m_bar->m_toolTip.m_hWnd) << "no tip window before the pointer comes";
        if (pathFirst)
            m_bar->SetPath(longPath.c_str());
        pointerArrives();
        ASSERT_NE(nullptr, m_bar->m_toolTip.m_hWnd);
        if (!pathFirst)
            m_bar->SetPath(longPath.c_str());
        EXPECT_EQ(longPath, tipText());
        const HWND tip = m_bar->m_toolTip.m_hWnd;
        pointerArrives();
        EXPECT_EQ(tip, m_bar->m_toolTip.m_hWnd) << "one tooltip for the bar's life";
    }
}

// The bar's full-path tip never shows over the open recent list, also when
// the pointer asked for it over the arrow just before the click; once the
// list closes the bar has its tip again, with the path chosen.
TEST_F(PathBar, TheTipRestsWhileTheListIsOpen)
{
    m_recent = {L"C:\\First", L"C:\\Second"};
    m_bar->SetPath(L"C:\\Users\\Public\\Documents\\Reports");
    Painted();  // places the arrow
    const RECT arrow = m_bar->ArrowRect();
    CPoint over((arrow.left + arrow.right) / 2, (arrow.top + arrow.bottom) / 2);
    m_bar->ClientToScreen(&over);
    qlmtest::MovePointerTo(over.x, over.y);
    MSG move = {m_bar->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(arrow.left + 2, arrow.top + 4), 0, {}};
    m_bar->PreTranslateMessage(&move);
    ASSERT_NE(nullptr, m_bar->m_toolTip.m_hWnd);
    ClickArrow();
    ASSERT_TRUE(ListVisible());
    const DWORD until = ::GetTickCount() + 1500;  // beyond the tip's delay
    while (::GetTickCount() < until) {
        Pump();
        ::Sleep(20);
    }
    CRect list, tip;
    m_bar->m_dropDown.GetWindowRect(&list);
    m_bar->m_toolTip.GetWindowRect(&tip);
    EXPECT_FALSE(m_bar->m_toolTip.IsWindowVisible() && CRect().IntersectRect(&list, &tip)) << "over the list";
    EXPECT_EQ(0, (int)m_bar->m_toolTip.SendMessage(TTM_GETTOOLCOUNT));
    // The second row from the top: the first entry.
    m_bar->m_dropDown.m_list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_bar->m_dropDown.m_list.SetSelectionMark(1);
    m_bar->EndEdit(false);
    Pump();
    EXPECT_FALSE(ListVisible());
    ASSERT_EQ(1, (int)m_bar->m_toolTip.SendMessage(TTM_GETTOOLCOUNT));
    wchar_t text[100] = {};
    TOOLINFOW info;
    m_bar->m_toolTip.FillInToolInfo(info, m_bar.get(), 0);
    info.lpszText = text;
    m_bar->m_toolTip.SendMessage(TTM_GETTEXTW, 100, (LPARAM)&info);
    EXPECT_EQ(std::wstring(L"C:\\First"), text);
    qlmtest::MovePointerTo(1000, 700);
}

// Two long paths alike but for their last folder, in a bar too narrow for
// them, are drawn differently (cut at the end, both showed the same
// start); a path that fits is drawn as before.
TEST_F(PathBar, LongPathsAlikeButForTheirEndAreDrawnApart)
{
    m_bar->SetWindowPos(nullptr, 10, 10, 240, 40, SWP_NOZORDER);
    auto paintedPath = [&](const wchar_t* path) {
        m_bar->SetPath(path);
        return Painted();
    };
    const std::unique_ptr<mfctest::Canvas> left = paintedPath(L"D:\\Work\\Projects\\Reports\\2026\\left");
    const std::unique_ptr<mfctest::Canvas> right = paintedPath(L"D:\\Work\\Projects\\Reports\\2026\\right");
    CRect client;
    m_bar->GetClientRect(&client);
    int differing = 0;
    for (int y = 0; y < client.Height(); ++y)
        for (int x = 0; x < client.Width(); ++x)
            differing += left->Pixel(x, y) != right->Pixel(x, y) ? 1 : 0;
    EXPECT_GT(differing, 20) << "the last folders show";
    // Both start alike: the drive and the first folder stay in front.
    int differingInFront = 0;
    for (int y = 0; y < client.Height(); ++y)
        for (int x = 0; x < 30; ++x)
            differingInFront += left->Pixel(x, y) != right->Pixel(x, y) ? 1 : 0;
    EXPECT_EQ(0, differingInFront);
    // The tooltip keeps the whole path.
    EXPECT_EQ(std::wstring(L"D:\\Work\\Projects\\Reports\\2026\\right"), m_bar->m_pathW);
}

TEST_F(PathBar, Picture)
{
    // Four bars stacked: empty with its hint, a path at 50 %, one at 95 %
    // and one being edited with its list open.
    std::vector<std::unique_ptr<CDlgPathOv>> bars;
    const wchar_t* paths[] = {L"", L"C:\\Users\\Public\\Documents", L"D:\\Backup\\Photos\\2026"};
    const int percents[] = {0, 50, 95};
    m_bar->SetWindowPos(nullptr, 10, 130, 480, 40, SWP_NOZORDER);
    for (int i = 0; i < 3; ++i) {
        bars.emplace_back(new CDlgPathOv);
        ASSERT_TRUE(bars.back()->CreateBar(m_host));
        bars.back()->SetWindowPos(nullptr, 10, 10 + 40 * i, 480, 40, SWP_NOZORDER);
        bars.back()->m_hint = L"Left Folder";
        bars.back()->SetPath(paths[i]);
        bars.back()->m_usedPercent = percents[i];
    }
    m_recent = {L"C:\\First", L"C:\\Second", L"C:\\Third"};
    m_bar->SetPath(L"E:\\Projects\\Quillmere");
    m_bar->m_usedPercent = 30;
    ClickArrow();
    m_host->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
    HDC screen = ::GetDC(m_host->m_hWnd);
    mfctest::Canvas canvas(500, 300);
    ::BitBlt(canvas.Handle(), 0, 0, 500, 300, screen, 0, 0, SRCCOPY);
    ::ReleaseDC(m_host->m_hWnd, screen);
    EXPECT_TRUE(qlmtest::WritePngFromDC(qlmtest::PicturePath(L"ui", L"path-bar.png"), canvas.Handle(), 500, 300));
    m_bar->EndEdit(true);
    for (auto& bar : bars) bar->DestroyWindow();
}

}  // namespace
