// Pictures for a person to look at (never compared): plain strips in the
// four orientations with all buttons, the notebook strip with twelve tabs,
// and the task-area container with five pages.
#include <gtest/gtest.h>

#include "ExtPaintInheritedBackground.h"
#include "ExtTabPageContainerWnd.h"
#include "../controls/WindowTestSupport.h"
#include "PngWriter.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// A strip that shows one item as hovered.
class CHoveredStrip : public CExtTabWnd {
public:
    // No item has the index -1, so nothing counts as hovered until a test sets this field.
    int nHover = -1;
    // Answering from the field keeps the hovered item the same in each run, wherever the real
    // pointer happens to be.
    int GetHoverIndex() const override { return nHover; }
};
class CHoveredNotebook : public CExtTabOneNoteWnd {
public:
    int nHover = -1;
    int GetHoverIndex() const override { return nHover; }
};

bool WriteCanvas(const wchar_t* pszName, mfctest::Canvas& canvas, int cx, int cy)
{
    return qlmtest::WritePngFromDC(qlmtest::PicturePath(L"tabs", pszName), canvas.Handle(), cx, cy, 2);
}

TEST(TabPictures, PlainStripsInTheFourOrientations)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"P", WS_POPUP, CRect(0, 0, 700, 520),
                                NULL, 0));
    mfctest::Canvas canvas(700, 520, RGB(255, 255, 255));
    // The index into this array is also the orientation: 0 and 1 get strips 460 wide and 30 high,
    // 2 and 3 get strips 30 wide and 460 high. The rectangles must not overlap, because all the
    // strips are copied into one canvas.
    const CRect rects[4] = {CRect(0, 0, 460, 30), CRect(0, 40, 460, 70), CRect(480, 0, 510, 460),
                            CRect(530, 0, 560, 460)};
    for (int o = 0; o < 4; ++o) {
        CHoveredStrip strip;
        // The orientation fills the two low bits and the flags start at 0x8, so they cannot clash:
        // orientation 2 makes the lowest hex digit 0xA. Bit 0x4 stays out here; the strip that
        // shortens its items uses it further down.
        const DWORD dwStyle = DWORD(o) | 0x8 | 0x10 | 0x100 | 0x200 | 0x80000 | 0x100000 | 0x200000 | 0x400000;
        ASSERT_TRUE(strip.Create(&parent, rects[o], 10 + o, WS_CHILD | WS_VISIBLE, dwStyle));
        // The tab calls take the bits to clear first and the bits to set second, so 0 here means
        // that nothing is cleared.
        strip.ModifyTabStyleEx(0, CExtTabWnd::tabExItemCloseButtons);
        for (int i = 0; i < 8; ++i)
            strip.InsertItem((L"Tab number " + std::to_wstring(i + 1)).c_str());
        // Items 1, 2 and 3 become selected, disabled and hovered, so the three looks stand side by
        // side and none covers another.
        strip.GetItem(2)->ModifyStyle(0, CExtTabWnd::TAB_ITEM_INFO::styleDisabled);
        strip.SetCurSel(1);
        strip.nHover = 3;
        std::unique_ptr<mfctest::Canvas> c = controlstest::PrintClientCanvas(strip.m_hWnd);
        ASSERT_TRUE(c != nullptr);
        ::BitBlt(canvas.Handle(), rects[o].left, rects[o].top, rects[o].Width(), rects[o].Height(), c->Handle(), 0,
                 0, SRCCOPY);
        // The strip object ends with this round, so its window is destroyed while the derived
        // object still exists.
        strip.DestroyWindow();
    }
    // A strip that shortens its items to fit.
    CHoveredStrip fit;
    // Eight items in 300 pixels leave about 37 pixels for each, which is what forces the
    // shortening.
    ASSERT_TRUE(fit.Create(&parent, CRect(0, 90, 300, 120), 20, WS_CHILD | WS_VISIBLE, 0x4));
    for (int i = 0; i < 8; ++i)
        fit.InsertItem((L"Shortened " + std::to_wstring(i + 1)).c_str());
    fit.SetCurSel(0);
    std::unique_ptr<mfctest::Canvas> c = controlstest::PrintClientCanvas(fit.m_hWnd);
    ::BitBlt(canvas.Handle(), 0, 90, 300, 30, c->Handle(), 0, 0, SRCCOPY);
    fit.DestroyWindow();
    EXPECT_TRUE(WriteCanvas(L"tab-strip.png", canvas, 700, 520));
    parent.DestroyWindow();
}

TEST(TabPictures, NotebookStrip)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"P", WS_POPUP, CRect(0, 0, 900, 60),
                                NULL, 0));
    CHoveredNotebook strip;
    ASSERT_TRUE(strip.Create(&parent, CRect(0, 0, 900, 40), 10, WS_CHILD | WS_VISIBLE,
                             CExtTabWnd::tabBoldSelection | CExtTabWnd::tabShowClose | CExtTabWnd::tabCloseEnabled));
    for (int i = 0; i < 12; ++i)
        strip.InsertItem((L"Task " + std::to_wstring(i + 1)).c_str());
    strip.SetCurSel(4);
    strip.nHover = 7;
    strip.GetItem(9)->ModifyStyle(0, CExtTabWnd::TAB_ITEM_INFO::styleDisabled);
    std::unique_ptr<mfctest::Canvas> c = controlstest::PrintClientCanvas(strip.m_hWnd);
    ASSERT_TRUE(c != nullptr);
    EXPECT_TRUE(WriteCanvas(L"notebook-strip.png", *c, 900, 40));
    strip.DestroyWindow();
    parent.DestroyWindow();
}

TEST(TabPictures, TaskAreaContainer)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"P", WS_POPUP, CRect(0, 0, 520, 300),
                                NULL, 0));
    CExtTabPageContainerOneNoteWnd area;
    ASSERT_TRUE(area.Create(&parent, CRect(0, 0, 520, 300), 0xE900));
    area.SetOrientation(0);
    area.EnableBoldSelection(true);
    area.EnableCloseButtonShown(true);
    area.m_nPageBackgroundMode = CExtTabPageContainerOneNoteWnd::bkPageColors;
    // The vector owns the page objects and the container gets plain pointers. Both DestroyWindow
    // calls at the end run before the vector frees the objects, so no window outlives its CWnd.
    std::vector<std::unique_ptr<CWnd>> pages;
    for (int i = 0; i < 5; ++i) {
        pages.push_back(std::make_unique<CWnd>());
        // The 10 by 10 size is only a start; the page's real rectangle is read back from its
        // window before the background is painted.
        pages.back()->CreateEx(0, AfxRegisterWndClass(0, NULL, (HBRUSH)(COLOR_WINDOW + 1)), L"", WS_CHILD,
                               CRect(0, 0, 10, 10), &parent, 0);
        ASSERT_TRUE(area.InsertPageWindow(pages.back().get(), (L"Sync task " + std::to_wstring(i + 1)).c_str(), NULL,
                                          true, -1, false));
    }
    area.EnableCloseButton(true);
    area.SetCurPage(2);
    std::unique_ptr<mfctest::Canvas> c = controlstest::PrintWindowCanvas(area.m_hWnd);
    ASSERT_TRUE(c != nullptr);
    // The selected page asks for its background in the tab's colour.
    CRect rcPage;
    ::GetWindowRect(area.GetPageHwnd(2), &rcPage);
    // The rectangle goes from screen to container coordinates, so that it can serve as the
    // position of the copy in the picture.
    area.ScreenToClient(&rcPage);
    mfctest::Canvas pageCanvas(rcPage.Width(), rcPage.Height());
    // The request carries a memory DC of the page's size, so the background is painted into the
    // canvas and not onto the screen.
    InheritedBackgroundRequest request(true, &pageCanvas.DC(), area.GetPageWnd(2));
    request.Notify();
    ::BitBlt(c->Handle(), rcPage.left, rcPage.top, rcPage.Width(), rcPage.Height(), pageCanvas.Handle(), 0, 0,
             SRCCOPY);
    // The strip, a child window, printed into its place.
    CRect rcStrip;
    area.GetTabWindow()->GetWindowRect(&rcStrip);
    area.ScreenToClient(&rcStrip);
    std::unique_ptr<mfctest::Canvas> strip = controlstest::PrintClientCanvas(area.GetTabWindow()->m_hWnd);
    ASSERT_TRUE(strip != nullptr);
    ::BitBlt(c->Handle(), rcStrip.left, rcStrip.top, rcStrip.Width(), rcStrip.Height(), strip->Handle(), 0, 0,
             SRCCOPY);
    EXPECT_TRUE(WriteCanvas(L"tab-container.png", *c, 520, 300));
    area.DestroyWindow();
    parent.DestroyWindow();
}

} // namespace
