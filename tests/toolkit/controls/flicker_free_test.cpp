// Test runs alone: it reads its tree's pixels from the screen, and label editing takes the focus.
// The flicker-free template over a tree control: the tree's own procedure
// erases and paints only into the off-screen copy, what reaches the screen
// is what the tree paints, a label being edited is never painted over, and
// trees come and go without leaving objects behind.
#include <gtest/gtest.h>

#include "ExtWFF.h"
#include "GdiObjectCount.h"
#include "UserObjectCount.h"
#include "WindowTestSupport.h"

#include <commctrl.h>
#include <vector>

using namespace controlstest;

namespace {

// What reached the tree control's own procedure.
struct PaintMessage {
    UINT nMessage;
    // This is the message's wParam. An ordinary WM_PAINT from the system carries 0 there, so a
    // handle here shows that somebody passed a DC to paint into.
    HDC hDC;
    DWORD dwDCType;  // OBJ_MEMDC for a memory DC, OBJ_DC for a window's
};
std::vector<PaintMessage> g_paintMessages;
// It also serves as the flag that the class is registered, and it must be set before the first
// window of the class is created, because the recording procedure forwards through it.
WNDPROC g_pfnTreeProc = NULL;
const wchar_t kRecordingTreeClass[] = L"QlmRecordingTree";

LRESULT CALLBACK RecordingTreeProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    // For a wParam of 0 GetObjectType returns 0, so such a message is still recorded, with a type
    // that matches neither kind of DC.
    if (nMessage == WM_PAINT || nMessage == WM_ERASEBKGND)
        g_paintMessages.push_back({nMessage, (HDC)wParam, ::GetObjectType((HGDIOBJ)wParam)});
    return ::CallWindowProcW(g_pfnTreeProc, hWnd, nMessage, wParam, lParam);
}

// The system tree class with a recording procedure in front.
void RegisterRecordingTree()
{
    // SetUp runs for each test, but the class stays registered for the whole process and a second
    // registration under the same name would fail.
    if (g_pfnTreeProc != NULL)
        return;
    INITCOMMONCONTROLSEX icc = {};
    icc.dwSize = sizeof icc;
    icc.dwICC = ICC_TREEVIEW_CLASSES;
    ::InitCommonControlsEx(&icc);
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    ASSERT_TRUE(::GetClassInfoExW(NULL, WC_TREEVIEWW, &wc));
    // The original procedure has to be saved before the next line replaces it in the copied class
    // data.
    g_pfnTreeProc = wc.lpfnWndProc;
    wc.lpfnWndProc = &RecordingTreeProc;
    wc.hInstance = ::GetModuleHandleW(NULL);
    wc.lpszClassName = kRecordingTreeClass;
    ASSERT_NE(0, ::RegisterClassExW(&wc));
}

typedef CExtWFF<CTreeCtrl, 1, 1, 1> CFlickerFreeTree;

class FlickerFreeTree : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterRecordingTree();
        ASSERT_TRUE(m_host.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0, NULL, (HBRUSH)::GetStockObject(WHITE_BRUSH)),
                                    L"Host", WS_POPUP | WS_VISIBLE, CRect(60, 60, 360, 360), NULL, 0));
    }
    void TearDown() override
    {
        // One test destroys its tree itself, so the handle can already be gone here. The tree goes
        // before its parent.
        if (m_tree.GetSafeHwnd() != NULL)
            m_tree.DestroyWindow();
        m_host.DestroyWindow();
    }
    // A visible tree of 30 folders with 9 items each (300 items).
    void CreateTree(DWORD dwExtraStyle = 0, int nFolders = 30, int nChildren = 9)
    {
        ASSERT_TRUE(m_tree.CreateEx(0, kRecordingTreeClass, NULL,
                                    WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES |
                                        TVS_LINESATROOT | TVS_SHOWSELALWAYS | dwExtraStyle,
                                    CRect(0, 0, 300, 300), &m_host, 1));
        for (int i = 0; i < nFolders; i++) {
            CString strFolder;
            strFolder.Format(L"Folder %d", i);
            HTREEITEM hFolder = m_tree.InsertItem(strFolder);
            for (int j = 0; j < nChildren; j++) {
                CString strItem;
                strItem.Format(L"Item %d.%d", i, j);
                m_tree.InsertItem(strItem, hFolder);
            }
            // Folders 0, 3, 6 and so on to 27 are opened. With the default counts that makes 30
            // folder rows and 10 * 9 item rows, 120 in all, far more than 300 pixels can hold, so
            // the scrolling tests have somewhere to go.
            if (i % 3 == 0)
                m_tree.Expand(hFolder, TVE_EXPAND);
        }
        // Finishes the painting caused by the creation, so that a test can clear the record and
        // see only its own messages.
        UpdateNow(m_host.GetSafeHwnd());
    }
    CWnd m_host;
    CFlickerFreeTree m_tree;
};

TEST_F(FlickerFreeTree, TreeProcedureErasesAndPaintsOnlyIntoTheMemoryDC)
{
    CreateTree();
    g_paintMessages.clear();
    // Repaints, scrolls, expanding and collapsing.
    m_tree.Invalidate(TRUE);
    UpdateNow(m_tree.GetSafeHwnd());
    // Each change is followed by its own update. Without that, the invalid areas would merge and
    // several changes would share one paint, which would lower the count checked below.
    m_tree.SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    UpdateNow(m_tree.GetSafeHwnd());
    m_tree.SendMessage(WM_VSCROLL, SB_LINEUP);
    UpdateNow(m_tree.GetSafeHwnd());
    // The first folder is number 0, which CreateTree has expanded, so collapsing it really changes
    // the picture.
    HTREEITEM hFirst = m_tree.GetRootItem();
    m_tree.Expand(hFirst, TVE_COLLAPSE);
    UpdateNow(m_tree.GetSafeHwnd());
    m_tree.Expand(hFirst, TVE_EXPAND);
    m_tree.SelectItem(m_tree.GetChildItem(hFirst));
    UpdateNow(m_tree.GetSafeHwnd());

    int nPaints = 0, nErases = 0;
    for (const PaintMessage& m : g_paintMessages) {
        (m.nMessage == WM_PAINT ? nPaints : nErases)++;
        // A null DC would mean that the tree got a plain WM_PAINT and fetched a window DC by
        // itself.
        ASSERT_NE((HDC)NULL, m.hDC) << m.nMessage;
        EXPECT_EQ((DWORD)OBJ_MEMDC, m.dwDCType) << m.nMessage;
    }
    // Five updates were asked for above, and the limit leaves room for one of them to paint
    // nothing.
    EXPECT_GE(nPaints, 4);
    EXPECT_EQ(nPaints, nErases);
    // Paints alternate: an erase, then the paint, into the same DC.
    for (size_t i = 0; i + 1 < g_paintMessages.size(); i += 2) {
        // The loop steps over pairs and stops when no partner is left, so an odd number of records
        // is not read past its end. The equal counts above do not prove the order, which is
        // checked here.
        EXPECT_EQ((UINT)WM_ERASEBKGND, g_paintMessages[i].nMessage);
        EXPECT_EQ((UINT)WM_PAINT, g_paintMessages[i + 1].nMessage);
        EXPECT_EQ(g_paintMessages[i].hDC, g_paintMessages[i + 1].hDC);
    }
}

TEST_F(FlickerFreeTree, ScreenShowsExactlyWhatTheTreePaints)
{
    CreateTree();
    m_tree.Invalidate(TRUE);
    UpdateNow(m_tree.GetSafeHwnd());
    WindowPixels screen(m_tree.GetSafeHwnd());
    std::unique_ptr<mfctest::Canvas> printed = PrintClientCanvas(m_tree.GetSafeHwnd());
    CRect rcClient;
    m_tree.GetClientRect(&rcClient);
    int nDifferent = 0, nNotBackground = 0;
    // The point two pixels inside the bottom right corner is taken as background, since the short
    // item texts do not reach that far. It only feeds the count of painted pixels, not the
    // comparison of the two pictures.
    const COLORREF clrBack = printed->Pixel(rcClient.right - 2, rcClient.bottom - 2);
    for (int y = 0; y < rcClient.Height(); y++)
        for (int x = 0; x < rcClient.Width(); x++) {
            nDifferent += screen.Pixel(x, y) != printed->Pixel(x, y);
            nNotBackground += screen.Pixel(x, y) != clrBack;
        }
    // Two blank pictures would also be equal, which is why the second check asks for more than 500
    // pixels that differ from the background.
    EXPECT_EQ(0, nDifferent);
    EXPECT_GT(nNotBackground, 500);  // lines, buttons and texts were painted
}

TEST_F(FlickerFreeTree, BackgroundEraseRequestsEraseNothing)
{
    CreateTree(0, 2, 2);
    mfctest::Canvas canvas(20, 20, RGB(1, 2, 3));
    // Creating the tree has already recorded messages, which would spoil the check for an empty
    // record.
    g_paintMessages.clear();
    // The empty record afterwards shows that the request was answered without reaching the tree's
    // own procedure.
    EXPECT_EQ(0, m_tree.SendMessage(WM_ERASEBKGND, (WPARAM)canvas.Handle()));
    // The canvas has 20 * 20 = 400 pixels and each must still have its fill colour.
    EXPECT_EQ(400, canvas.Count(RGB(1, 2, 3)));
    EXPECT_TRUE(g_paintMessages.empty());
}

TEST_F(FlickerFreeTree, EditedLabelSurvivesARepaintOfTheTree)
{
    CreateTree(TVS_EDITLABELS);
    // An edit control normally shows its selection only while it has the focus, and the highlight
    // pixels counted below depend on that.
    m_host.SetForegroundWindow();
    m_tree.SetFocus();
    // This is the second item of folder 0, which is expanded, so its row exists on the screen
    // without opening anything.
    HTREEITEM hItem = m_tree.GetNextSiblingItem(m_tree.GetChildItem(m_tree.GetRootItem()));
    m_tree.SelectItem(hItem);
    m_tree.SendMessage(WM_VSCROLL, SB_TOP);
    CEdit* pEdit = m_tree.EditLabel(hItem);
    ASSERT_NE(nullptr, pEdit);
    pEdit->SetWindowText(L"A label being edited");
    pEdit->SetSel(0, -1);
    UpdateNow(m_host.GetSafeHwnd());
    PumpFor(50);

    CRect rcEdit;
    // The rectangle is read after the new text was set and messages were pumped, so it is the one
    // that the edit finally has.
    pEdit->GetWindowRect(&rcEdit);
    m_tree.ScreenToClient(&rcEdit);
    CRect rcTreeClient;
    m_tree.GetClientRect(&rcTreeClient);
    // The edit may reach beyond the tree, and the loops below must read only pixels within the
    // client area.
    rcEdit.IntersectRect(&rcEdit, &rcTreeClient);
    ASSERT_FALSE(rcEdit.IsRectEmpty());
    // Each call reads the screen again, row by row, so two results can be compared element by
    // element.
    auto editPixels = [&] {
        WindowPixels tree(m_tree.GetSafeHwnd());
        std::vector<COLORREF> pixels;
        for (int y = rcEdit.top; y < rcEdit.bottom; y++)
            for (int x = rcEdit.left; x < rcEdit.right; x++)
                pixels.push_back(tree.Pixel(x, y));
        return pixels;
    };
    const std::vector<COLORREF> before = editPixels();
    // The edit's selection is painted in the highlight colour.
    int nHighlight = 0;
    for (COLORREF clr : before)
        nHighlight += clr == ::GetSysColor(COLOR_HIGHLIGHT);
    // Proves that the edit and its selection were visible to begin with. Otherwise two pictures
    // without any edit would compare as equal.
    EXPECT_GT(nHighlight, 20);

    g_paintMessages.clear();
    m_tree.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    PumpPending();
    // Without a recorded message the tree would not have repainted, and unchanged edit pixels
    // would prove nothing.
    EXPECT_FALSE(g_paintMessages.empty());
    EXPECT_EQ(before, editPixels());

    CRect rcPicture;
    m_tree.GetWindowRect(&rcPicture);
    EXPECT_TRUE(WriteScreenPicture(L"flicker-free-tree.png", rcPicture));
    // TRUE cancels the editing, so the item keeps its old text.
    m_tree.SendMessage(TVM_ENDEDITLABELNOW, TRUE);
}

TEST_F(FlickerFreeTree, ManyTreesLeaveNoObjectBehind)
{
    auto round = [&] {
        CreateTree(TVS_EDITLABELS, 5, 3);
        m_tree.Invalidate(TRUE);
        UpdateNow(m_tree.GetSafeHwnd());
        // The same m_tree object is used in each round, so its window must be gone before
        // CreateTree can create the next one.
        m_tree.DestroyWindow();
    };
    ExpectRoundsLeaveNothingBehind(round, 2);
}

} // namespace
