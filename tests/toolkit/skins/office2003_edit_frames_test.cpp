// The Office 2003 skin's edit frames and combo-box buttons, for a window
// and a button of a real toolbar docked at the top of a frame: the window's
// background (the toolbar's band) continued around an edit frame, the combo
// button's rings, field clearing, hot frame and arrow colours, the popup
// menu's variant, and the XP drawing for disabled buttons, custom colours,
// other requesters, a white face, 8-bit screens and a combo box whose
// background nothing paints.
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "UnpaintedColor.h"
#include "ColorText.h"
#include "ExtComboBoxBase.h"
#include "ExtEdit.h"
#include "ExtPaintManagerControlRecords.h"
#include "ExtPaintManagerEditParts.h"
#include "ExtPopupMenuWnd.h"
#include "ExtSystemColors.h"
#include "Office2003TestSkin.h"
#include "Office2003HostTest.h"
#include "controls/DialogTemplateTestSupport.h"

namespace {

using mfctest::Canvas;
using skintest::ColorText;
using skintest::KindProbe;

using skintest::kUnpainted;
const int kEditCx = 130, kEditCy = 50;
const CRect kControl(10, 10, 110, 32);

class Office2003EditFrames : public skintest::Office2003HostTest {
protected:
    static CExtBarButton* Button() { return Bar()->GetButton(0); }
    static int Differences(const Canvas& a, const Canvas& b)
    {
        int n = 0;
        for (int y = 0; y < kEditCy; ++y)
            for (int x = 0; x < kEditCx; ++x)
                n += a.Pixel(x, y) != b.Pixel(x, y);
        return n;
    }
};

}  // namespace

TEST_F(Office2003EditFrames, WindowBackgroundContinuesAroundTheFrame)
{
    // A child of the toolbar, within its client area, stands on the
    // toolbar's band.
    CRect rcBar;
    Bar()->GetClientRect(&rcBar);
    const int cy = rcBar.Height();
    ASSERT_GE(cy, 16);
    CWnd child;
    ASSERT_TRUE(child.Create(L"STATIC", L"", WS_CHILD, CRect(40, 0, 40 + kEditCx, cy), Bar(), 0x4321));
    const CRect rcControl(10, 3, 110, cy - 3);
    KindProbe<CExtPaintManagerOffice2003> skin(1);
    skin.BuildColors();
    Canvas canvas(kEditCx, cy, kUnpainted), background(kEditCx, cy, kUnpainted), xp(kEditCx, cy, kUnpainted);
    ASSERT_TRUE(skin.PaintWindowBackground(true, background.DC(), &child));
    CExtPaintManager::ControlFramePaintData data(&child, rcControl, true, false, true, false, false);
    skin.PaintControlFrame(canvas.DC(), data);
    skin.CExtPaintManagerXP::PaintControlFrame(xp.DC(), data);
    child.DestroyWindow();
    const int yMiddle = cy / 2;
    // Outside the record's rectangle (its outer ring too, as no parent
    // background is known) the band shows; the rings inside are XP's.
    for (CPoint pt : {CPoint(0, 0), CPoint(rcControl.left - 1, yMiddle), CPoint(60, rcControl.bottom),
                      CPoint(60, rcControl.top - 1), CPoint(kEditCx - 1, cy - 1)}) {
        EXPECT_NE(ColorText(kUnpainted), ColorText(background.Pixel(pt.x, pt.y)));
        EXPECT_EQ(ColorText(background.Pixel(pt.x, pt.y)), ColorText(canvas.Pixel(pt.x, pt.y))) << pt.x << "," << pt.y;
    }
    for (CPoint pt : {CPoint(rcControl.left, yMiddle), CPoint(rcControl.left + 1, yMiddle), CPoint(60, rcControl.top),
                      CPoint(60, rcControl.bottom - 1)})
        EXPECT_EQ(ColorText(xp.Pixel(pt.x, pt.y)), ColorText(canvas.Pixel(pt.x, pt.y))) << pt.x << "," << pt.y;
    EXPECT_EQ(ColorText(kUnpainted), ColorText(canvas.Pixel(60, yMiddle))) << "the field's inside is the control's";
    HRGN hClip = ::CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(0, ::GetClipRgn(canvas.Handle(), hClip));
    ::DeleteObject(hClip);
}

// An edit in a dialog knows its parent's background: the outer ring keeps
// it, and only beyond that ring the dialog's gradient shows.
TEST_F(Office2003EditFrames, OuterRingOfAnEditInADialogStays)
{
    dlgtest::DialogTemplate tpl(WS_POPUP, 200, 100);
    CDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(tpl.Get(), s_pHost));
    CExtEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 10 + kEditCx, 10 + kEditCy), &dialog, 0x4325));
    KindProbe<CExtPaintManagerOffice2003> skin(1);
    skin.BuildColors();
    Canvas canvas(kEditCx, kEditCy, kUnpainted), background(kEditCx, kEditCy, kUnpainted);
    ASSERT_TRUE(skin.PaintWindowBackground(true, background.DC(), &edit));
    CExtPaintManager::ControlFramePaintData data(&edit, kControl, true, false, true, false, false);
    skin.PaintControlFrame(canvas.DC(), data);
    edit.DestroyWindow();
    dialog.DestroyWindow();
    const COLORREF clrDialog = ::GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(ColorText(clrDialog), ColorText(canvas.Pixel(kControl.left - 1, 20)));
    EXPECT_EQ(ColorText(clrDialog), ColorText(canvas.Pixel(60, kControl.bottom)));
    for (CPoint pt : {CPoint(kControl.left - 2, 20), CPoint(60, kControl.bottom + 1), CPoint(0, 0)}) {
        EXPECT_NE(ColorText(kUnpainted), ColorText(background.Pixel(pt.x, pt.y)));
        EXPECT_EQ(ColorText(background.Pixel(pt.x, pt.y)), ColorText(canvas.Pixel(pt.x, pt.y))) << pt.x << "," << pt.y;
    }
}

TEST_F(Office2003EditFrames, ComboButtonOnAToolbar)
{
    const struct {
        const char* what;
        bool bHover, bPressed;
    } rows[] = {{"idle", false, false}, {"hovered", true, false}, {"pressed", false, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        KindProbe<CExtPaintManagerOffice2003> skin(1);
        skin.BuildColors();
        Canvas canvas(kEditCx, kEditCy, kUnpainted);
        CExtPaintManager::ComboBoxButtonPaintData data(Button(), kControl, row.bHover, row.bPressed, true, false);
        skin.PaintComboBoxButton(canvas.DC(), data);
        const int nButton = skin.GetDropDownButtonWidth(Button());
        CRect rcControl(kControl);
        rcControl.DeflateRect(1, 1);
        const int xButton = rcControl.right - nButton;
        const COLORREF clrField = skin.GetColor(COLOR_WINDOW);
        const bool bHot = row.bHover || row.bPressed;
        // The field's inside is left to the control; the strip beside the
        // button is cleared to the field colour.
        EXPECT_EQ(ColorText(kUnpainted), ColorText(canvas.Pixel(40, 20)));
        EXPECT_EQ(ColorText(clrField), ColorText(canvas.Pixel(xButton - 1, 20)));
        EXPECT_EQ(ColorText(clrField), ColorText(canvas.Pixel(xButton - 2, 20)));
        // The hot frame on the control's rectangle, else the darkened face
        // one pixel further out.
        const COLORREF clrDark = ExtDarkenedColor(canvas.DC(), skin.GetColor(1000));
        EXPECT_EQ(ColorText(bHot ? skin.GetColor(2004) : clrField), ColorText(canvas.Pixel(rcControl.left, 20)));
        EXPECT_EQ(ColorText(bHot ? clrField : clrDark), ColorText(canvas.Pixel(kControl.left, 20)));
        // The arrow's colour.
        const COLORREF clrArrow = row.bPressed ? skin.GetColor(2007) : skin.GetColor(COLOR_BTNTEXT);
        int nArrow = 0;
        for (int y = rcControl.top + 1; y < rcControl.bottom - 1; ++y)
            for (int x = xButton + 1; x < rcControl.right - 1; ++x)
                nArrow += canvas.Pixel(x, y) == clrArrow;
        EXPECT_GE(nArrow, 6);
    }
}

TEST_F(Office2003EditFrames, ComboButtonInAPopupMenu)
{
    CExtPopupMenuWnd popup;
    KindProbe<CExtPaintManagerOffice2003> skin(1);
    skin.BuildColors();
    Canvas canvas(kEditCx, kEditCy, kUnpainted);
    CExtPaintManager::ComboBoxButtonPaintData data(&popup, kControl, false, false, true, false);
    skin.PaintComboBoxButton(canvas.DC(), data);
    // No rings are cleared in menus and the field stays as it was.
    EXPECT_EQ(ColorText(kUnpainted), ColorText(canvas.Pixel(kControl.left, 20)));
    EXPECT_EQ(ColorText(kUnpainted), ColorText(canvas.Pixel(40, 20)));
    EXPECT_EQ(ColorText(kUnpainted), ColorText(canvas.Pixel(kControl.left + 1, 20)));
    EXPECT_GT(kEditCx * kEditCy, canvas.Count(kUnpainted));
}

TEST_F(Office2003EditFrames, ComboButtonKeepsTheXPLookElsewhere)
{
    const struct {
        const char* what;
        bool bEnabled;
        COLORREF clrFace;
        bool bOwnRequester;
        int nDepth;
        COLORREF face;
    } rows[] = {
        {"disabled", false, COLORREF(-1), true, 32, RGB(212, 208, 200)},
        {"custom face", true, RGB(200, 100, 50), true, 32, RGB(212, 208, 200)},
        {"no requester", true, COLORREF(-1), false, 32, RGB(212, 208, 200)},
        {"8 bits", true, COLORREF(-1), true, 8, RGB(212, 208, 200)},
        {"white face", true, COLORREF(-1), true, 32, RGB(255, 255, 255)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        CExtSystemColors::SetTestColor(COLOR_BTNFACE, row.face);
        CExtSystemColors::SetTestScreenColorDepth(row.nDepth);
        KindProbe<CExtPaintManagerOffice2003> skin(1);
        skin.BuildColors();
        for (bool bHover : {false, true}) {
            Canvas ours(kEditCx, kEditCy, kUnpainted), theirs(kEditCx, kEditCy, kUnpainted);
            CExtPaintManager::ComboBoxButtonPaintData data(row.bOwnRequester ? Button() : NULL, kControl, bHover,
                                                           false, row.bEnabled, false);
            data.m_clrButtonFace = row.clrFace;
            skin.PaintComboBoxButton(ours.DC(), data);
            skin.CExtPaintManagerXP::PaintComboBoxButton(theirs.DC(), data);
            EXPECT_EQ(0, Differences(ours, theirs)) << "hover " << bHover;
        }
    }
}

// A disabled combo box keeps the XP button, with what it stands on (the
// toolbar's band) shown around its frame; an enabled one keeps the
// field's inside for the control.
TEST_F(Office2003EditFrames, ComboBoxOnAToolbarShowsTheBandAroundIt)
{
    CRect rcBar;
    Bar()->GetClientRect(&rcBar);
    const int cy = rcBar.Height();
    CExtComboBoxBase combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(40, 0, 40 + kEditCx, 200), Bar(), 0x4326));
    combo.MoveWindow(40, 0, kEditCx, cy, FALSE);
    const CRect rcControl(10, 2, 110, cy - 2);
    KindProbe<CExtPaintManagerOffice2003> skin(1);
    skin.BuildColors();
    Canvas background(kEditCx, cy, kUnpainted);
    ASSERT_TRUE(skin.PaintWindowBackground(true, background.DC(), &combo));
    for (bool bEnabled : {false, true}) {
        SCOPED_TRACE(bEnabled ? "enabled" : "disabled");
        Canvas canvas(kEditCx, cy, kUnpainted), xp(kEditCx, cy, kUnpainted);
        CExtPaintManager::ComboBoxButtonPaintData data(&combo, rcControl, false, false, bEnabled, false);
        skin.PaintComboBoxButton(canvas.DC(), data);
        skin.CExtPaintManagerXP::PaintComboBoxButton(xp.DC(), data);
        const int yMiddle = cy / 2;
        if (!bEnabled) {
            // The outermost ring shows the band; inside it the XP drawing.
            for (CPoint pt : {CPoint(rcControl.left, yMiddle), CPoint(60, rcControl.top), CPoint(0, 0)})
                EXPECT_EQ(ColorText(background.Pixel(pt.x, pt.y)), ColorText(canvas.Pixel(pt.x, pt.y)))
                    << pt.x << "," << pt.y;
            for (CPoint pt : {CPoint(rcControl.left + 1, yMiddle), CPoint(rcControl.right - 5, yMiddle)})
                EXPECT_EQ(ColorText(xp.Pixel(pt.x, pt.y)), ColorText(canvas.Pixel(pt.x, pt.y))) << pt.x << "," << pt.y;
        } else {
            // Nothing outside the control nor inside the field.
            EXPECT_EQ(ColorText(kUnpainted), ColorText(canvas.Pixel(0, 0)));
            EXPECT_EQ(ColorText(kUnpainted), ColorText(canvas.Pixel(40, yMiddle)));
            EXPECT_EQ(ColorText(ExtDarkenedColor(canvas.DC(), skin.GetColor(1000))),
                      ColorText(canvas.Pixel(rcControl.left, yMiddle)));
        }
    }
    combo.DestroyWindow();
}

// When nothing paints what an enabled combo box stands on, its button is
// the XP one, exactly, and the DC keeps no clip region.
TEST_F(Office2003EditFrames, ComboBoxWhoseBackgroundCannotBePaintedGetsTheXPButton)
{
    // The skin with a window background that paints nothing.
    class CNoBackgroundSkin : public KindProbe<CExtPaintManagerOffice2003> {
    public:
        CNoBackgroundSkin() : KindProbe<CExtPaintManagerOffice2003>(1) {}
        bool PaintWindowBackground(bool, CDC&, CWnd*, LPARAM) override
        {
            ++m_nAsked;
            return false;
        }
        int m_nAsked = 0;
    };
    CRect rcBar;
    Bar()->GetClientRect(&rcBar);
    const int cy = rcBar.Height();
    CExtComboBoxBase combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(40, 0, 40 + kEditCx, 200), Bar(), 0x4327));
    combo.MoveWindow(40, 0, kEditCx, cy, FALSE);
    const CRect rcControl(10, 2, 110, cy - 2);
    CNoBackgroundSkin skin;
    skin.BuildColors();
    for (bool bHover : {false, true}) {
        SCOPED_TRACE(bHover ? "hovered" : "idle");
        Canvas canvas(kEditCx, cy, kUnpainted), xp(kEditCx, cy, kUnpainted);
        CExtPaintManager::ComboBoxButtonPaintData data(&combo, rcControl, bHover, false, true, false);
        skin.m_nAsked = 0;
        skin.PaintComboBoxButton(canvas.DC(), data);
        EXPECT_EQ(1, skin.m_nAsked);
        skin.CExtPaintManagerXP::PaintComboBoxButton(xp.DC(), data);
        int nDifferent = 0;
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < kEditCx; ++x)
                nDifferent += canvas.Pixel(x, y) != xp.Pixel(x, y);
        EXPECT_EQ(0, nDifferent);
        HRGN hClip = ::CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(0, ::GetClipRgn(canvas.Handle(), hClip));
        ::DeleteObject(hClip);
    }
    combo.DestroyWindow();
}
