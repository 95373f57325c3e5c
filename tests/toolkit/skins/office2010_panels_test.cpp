// Backgrounds and MDI buttons of the Office 2010 skins: item panels closed by
// a line at the bottom as at the top and never a grip, the client picture
// stretched over the whole client area (the core's fill without one, whatever
// plain colour the edition sets), and the buttons of a maximised MDI child on
// a ribbon bar with a background larger than the button and the edition's
// glyph.
#include <gtest/gtest.h>

#include "ExtBarMdiRightButton.h"
#include "ExtNcFrameImpl.h"
#include "ExtPaintManagerRecords.h"
#include "ExtRibbonBar.h"
#include "Office2007PaintTest.h"

namespace {

using mfctest::Canvas;
using skintest::DifferingPixels;
using skintest::Drawn;
using PushButtonPaintData = CExtPaintManager::PushButtonPaintData;

class Office2010Panels : public skintest::Office2007PaintTest {};

CExtPaintManagerOffice2010_Impl* Install2010(const char* sClass)
{
    return dynamic_cast<CExtPaintManagerOffice2010_Impl*>(skintest::InstallOffice2007(sClass));
}

class PanelsFrame : public CExtNcFrameImpl {
public:
    HWND GetHostHwnd() const override { return NULL; }
};

}  // namespace

TEST_F(Office2010Panels, ItemPanelsAreClosedAtTheBottomAndHaveNoGrip)
{
    auto* pSkin = Install2010("CExtPaintManagerOffice2010_R2_Blue");
    ASSERT_NE(nullptr, pSkin);
    const CRect rc(0, 0, 80, 24);
    const COLORREF clrLine = pSkin->GetColor(3027, pSkin);
    Canvas ours(80, 24);
    pSkin->PaintItemPanel(ours.DC(), rc, true);
    for (int x : {0, 40, 79}) {
        EXPECT_EQ(clrLine, ours.Pixel(x, 0));
        EXPECT_EQ(clrLine, ours.Pixel(x, 23));
    }
    // Apart from the bottom line, the Office 2007 panel without its grip.
    Canvas office2007(80, 24);
    pSkin->CExtPaintManagerOffice2007_Impl::PaintItemPanel(office2007.DC(), rc, false);
    int nDiffering = 0;
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 80; ++x)
            nDiffering += ours.Pixel(x, y) != office2007.Pixel(x, y);
    EXPECT_EQ(0, nDiffering);
    // The grip alone draws nothing.
    Canvas grip(80, 24);
    pSkin->PaintItemGrip(grip.DC(), rc, 0);
    EXPECT_EQ(80 * 24, grip.Count(RGB(255, 255, 255)));
}

TEST_F(Office2010Panels, TheClientPictureFillsTheClientAreaAndWithoutOneTheCoreFills)
{
    auto* pSkin = Install2010("CExtPaintManagerOffice2010_R2_Silver");
    ASSERT_NE(nullptr, pSkin);
    ASSERT_FALSE(pSkin->m_bmpClientBackground.IsEmpty());
    HWND hWnd = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 120, 80, NULL, NULL, NULL, NULL);
    CWnd wnd;
    wnd.Attach(hWnd);
    Canvas canvas(120, 80);
    EXPECT_TRUE(pSkin->PaintClientAreaBackground(canvas.DC(), &wnd));
    EXPECT_EQ(0, DifferingPixels(Drawn(120, 80, [&](CDC& dc) { pSkin->PaintClientAreaBackground(dc, &wnd); }),
                                 Drawn(120, 80, [&](CDC& dc) {
                                     ::SetStretchBltMode(dc.GetSafeHdc(), HALFTONE);
                                     pSkin->m_bmpClientBackground.DrawOpaqueWhole(dc.GetSafeHdc(),
                                                                                  CRect(0, 0, 120, 80), SRCCOPY);
                                 })));
    // The gradient and plain colours of the Office 2007 client take no part.
    pSkin->m_clrClientPlain = RGB(200, 0, 0);
    pSkin->m_bmpClientBackground.Empty();
    EXPECT_EQ(0, DifferingPixels(Drawn(120, 80, [&](CDC& dc) { pSkin->PaintClientAreaBackground(dc, &wnd); }),
                                 Drawn(120, 80, [&](CDC& dc) {
                                     pSkin->CExtPaintManager::PaintClientAreaBackground(dc, &wnd);
                                 })));
    wnd.Detach();
    ::DestroyWindow(hWnd);
}

TEST_F(Office2010Panels, MdiButtonsOnARibbonBarGetALargerRibbonBackgroundAndTheEditionsGlyph)
{
    auto* pSkin = Install2010("CExtPaintManagerOffice2010_R2_Black");
    ASSERT_NE(nullptr, pSkin);
    ASSERT_FALSE(pSkin->m_iconMdiClose.IsEmpty());
    CExtRibbonBar ribbon;
    PanelsFrame frame;
    ribbon.m_pNcFrameImpl = &frame;
    CExtToolControlBar toolbar;
    CExtBarMdiRightButton onRibbon(&ribbon), onToolbar(&toolbar);
    const CRect rcButton(10, 10, 30, 30);
    auto record = [&](CExtBarButton* pButton, int nSysCmd) {
        // Flat, hovered, enabled, with a border.
        PushButtonPaintData data(pButton, true, rcButton, L"", NULL, true, true, false, false, true, true, false,
                                 false, 0, NULL, false, nSysCmd);
        return data;
    };
    for (int nSysCmd : {SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE, SC_CLOSE}) {
        SCOPED_TRACE(nSysCmd);
        CExtCmdIcon* pGlyph = nSysCmd == SC_MINIMIZE ? &pSkin->m_iconMdiMinimize
                              : nSysCmd == SC_CLOSE  ? &pSkin->m_iconMdiClose
                                                     : &pSkin->m_iconMdiRestore;
        EXPECT_EQ(pGlyph, pSkin->MdiButtonGlyph(record(&onRibbon, nSysCmd)));
        Canvas ours(40, 40), background(40, 40);
        PushButtonPaintData data = record(&onRibbon, nSysCmd);
        pSkin->PaintMdiRightButton(ours.DC(), data);
        EXPECT_EQ(nullptr, data.m_pIcon);
        EXPECT_EQ(rcButton, data.m_rcButton);
        // The background as a ribbon button 3 larger at the left and top,
        // 1 at the right and bottom; the glyph inside the button.
        PushButtonPaintData wide = record(&onRibbon, nSysCmd);
        wide.m_rcButton.InflateRect(3, 3, 1, 1);
        pSkin->PaintRibbonButton(background.DC(), wide);
        for (const CPoint& pt : {CPoint(7, 7), CPoint(30, 30), CPoint(7, 20), CPoint(20, 7)})
            EXPECT_EQ(background.Pixel(pt.x, pt.y), ours.Pixel(pt.x, pt.y)) << pt.x << "," << pt.y;
        // The background reaches the widened left column and bottom row.
        int nLeftColumn = 0, nBottomRow = 0;
        for (int i = 10; i < 28; ++i) {
            nLeftColumn += background.Pixel(7, i) != RGB(255, 255, 255);
            nBottomRow += background.Pixel(i, 30) != RGB(255, 255, 255);
        }
        EXPECT_LT(0, nLeftColumn);
        EXPECT_LT(0, nBottomRow);
        int nInside = 0;
        for (int y = rcButton.top; y < rcButton.bottom; ++y)
            for (int x = rcButton.left; x < rcButton.right; ++x)
                nInside += ours.Pixel(x, y) != background.Pixel(x, y);
        EXPECT_LT(0, nInside);
    }
    // Another command, a bar that is no ribbon bar, or a ribbon outside a
    // skinned frame: the skin's push button.
    const struct {
        CExtBarButton* pButton;
        int nSysCmd;
        bool bFrame;
    } others[] = {{&onRibbon, SC_CONTEXTHELP, true}, {&onToolbar, SC_CLOSE, true}, {&onRibbon, SC_CLOSE, false}};
    for (const auto& other : others) {
        ribbon.m_pNcFrameImpl = other.bFrame ? &frame : NULL;
        EXPECT_EQ(nullptr, pSkin->MdiButtonGlyph(record(other.pButton, other.nSysCmd)));
        PushButtonPaintData a = record(other.pButton, other.nSysCmd), b = record(other.pButton, other.nSysCmd);
        EXPECT_EQ(0, DifferingPixels(Drawn(40, 40, [&](CDC& dc) { pSkin->PaintMdiRightButton(dc, a); }),
                                     Drawn(40, 40, [&](CDC& dc) { pSkin->PaintPushButton(dc, b); })));
    }
    ribbon.m_pNcFrameImpl = NULL;
}
