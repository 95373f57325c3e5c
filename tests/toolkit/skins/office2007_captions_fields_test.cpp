// Pane captions and toolbar text fields of the Office 2007 and 2010 skins:
// the caption gradient and colours by state, the floating caption of a
// toolbar's frame, the Office 2003 and XP fallbacks; ribbon combo fields
// with the drop-down button row and border colour of their state, the
// disabled field's half-transparent arrow, and fields off the ribbon in the
// XP look.
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "ExtBarTextFieldButton.h"
#include "ExtControlBar.h"
#include "ExtMiniDockFrameWnd.h"
#include "ExtPaintGradients.h"
#include "ExtPaintManagerSkins.h"
#include "ExtRibbonPage.h"
#include "GdiObjectCount.h"
#include "GreyFaceColors.h"
#include "Office2007PaintTest.h"

#include <cstdlib>
#include <utility>

namespace {

using mfctest::Canvas;

using skintest::Built;

// The default, not fixed, stands for a resizable bar. Setting m_bFixed makes it pass for a
// toolbar, and that is what decides whether its floating frame gets the floating caption.
class Pane : public CExtControlBar {
public:
    bool IsFixedMode() const override { return m_bFixed; }
    bool m_bFixed = false;
};

// A floating frame holding the test's bar.
class FloatingFrame : public CExtMiniDockFrameWnd {
public:
    // The skin finds the bar of a frame through this call, so no real docking is needed. The
    // pointer owns nothing.
    CExtControlBar* GetExtControlBar() override { return m_pBar; }
    CExtControlBar* m_pBar = NULL;
};

class Office2007CaptionsFields : public skintest::GreyFaceTest {};

// The limit of 8 per channel is inclusive. The outermost line of a gradient need not have the
// exact end colour: a channel that changes by 100 over 20 lines moves by about 5 per line. The
// channels are widened to int before subtracting, so a negative difference is handled by abs.
bool NearField(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= 8 && std::abs(GetGValue(a) - GetGValue(b)) <= 8 &&
           std::abs(GetBValue(a) - GetBValue(b)) <= 8;
}

using mfctest::Differences;

// Shared by the horizontal captions as the area to paint and to compare. The canvases used with it
// are 120 x 20 too.
const CRect kCaption(0, 0, 120, 20);

}  // namespace

TEST_F(Office2007CaptionsFields, ActiveCaptionsRunFromTheTopColourToTheBottomOne)
{
    Built<CExtPaintManagerOffice2007_R1> skin;
    Pane pane;
    for (bool bVertical : {false, true}) {
        SCOPED_TRACE(bVertical ? "vertical" : "horizontal");
        const CRect rc = bVertical ? CRect(0, 0, 20, 120) : kCaption;
        // The title is empty so that no letters cover the sampled pixels.
        CExtPaintManager::GripperPaintData data(&pane, rc, rc, true, false, bVertical, true, _T(""));
        Canvas canvas(rc.Width(), rc.Height());
        skin.PaintGripper(canvas.DC(), data);
        // 3026 at the top and 3025 at the bottom; a turned caption from 3025
        // at the left to 3026 at the right.
        COLORREF clrStart = skin.GetColor(3026), clrEnd = skin.GetColor(3025);
        // If the two ends were close to each other, a flat or reversed gradient would pass the
        // checks below, so the test insists on distinct ones first.
        ASSERT_FALSE(NearField(clrStart, clrEnd));
        if (bVertical)
            std::swap(clrStart, clrEnd);
        // Samples lie halfway along the caption, at 60 of 120, on its two opposite outer lines,
        // away from the corners.
        const COLORREF first = bVertical ? canvas.Pixel(0, 60) : canvas.Pixel(60, 0);
        const COLORREF last = bVertical ? canvas.Pixel(rc.right - 1, 60) : canvas.Pixel(60, rc.bottom - 1);
        EXPECT_TRUE(NearField(clrStart, first)) << std::hex << first;
        EXPECT_TRUE(NearField(clrEnd, last)) << std::hex << last;
    }
}

TEST_F(Office2007CaptionsFields, InactiveCaptionsShowTheBarGradient)
{
    Built<CExtPaintManagerOffice2007_R1> skin;
    Pane pane;
    CExtPaintManager::GripperPaintData data(&pane, kCaption, kCaption, false, false, false, true, _T(""));
    Canvas ours(120, 20), expected(120, 20);
    skin.PaintGripper(ours.DC(), data);
    // The expected picture comes from the skin's own toolbar gradient with the same rectangle and
    // pane, so an inactive caption has to match it pixel for pixel.
    skin.PaintToolbarGradient(expected.DC(), kCaption, true, &pane);
    EXPECT_EQ(0, Differences(ours, expected, kCaption));
}

TEST_F(Office2007CaptionsFields, AToolbarsFloatingFrameHasTheFloatingCaption)
{
    // The skin is installed as the program's paint manager here, not just built, so the test has
    // to uninstall it at the end.
    auto* pSkin = skintest::InstallOffice2007("CExtPaintManagerOffice2007_R1");
    ASSERT_NE(nullptr, pSkin);
    CExtPaintManagerOffice2007_Impl& skin = *pSkin;
    // An unfilled base has COLORREF(-1) in this member. The assertion makes sure that the edition
    // supplied a real colour before pixels are compared with it.
    ASSERT_EQ(COLORREF(0x7D6053), skin.m_clrGripper[0]);
    Pane toolbar, resizable;
    toolbar.m_bFixed = true;
    FloatingFrame frame;
    const struct {
        const char* sCase;
        CExtControlBar* pBar;
        bool bFloatingCaption;
    } rows[] = {{"fixed-mode bar", &toolbar, true}, {"resizable bar", &resizable, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.sCase);
        frame.m_pBar = row.pBar;
        // The second rectangle, which ends at x = 40, bounds the title, and the title is far too
        // long for it. The data is made anew for each row because painting changes it.
        CExtPaintManager::GripperPaintData data(&frame, kCaption, CRect(2, 0, 40, 20), true, false, false, true,
                                                _T("A floating toolbar's long title"));
        Canvas canvas(120, 20);
        skin.PaintGripper(canvas.DC(), data);
        // PaintGripper rewrites the flags it was given. For a fixed-mode bar it sets m_bFloating
        // and clears m_bActive and m_bCaption; for a resizable bar they stay as passed in. They
        // are therefore read after painting.
        EXPECT_EQ(row.bFloatingCaption, data.m_bFloating);
        EXPECT_EQ(!row.bFloatingCaption, data.m_bActive);
        EXPECT_EQ(!row.bFloatingCaption, data.m_bCaption);
        if (row.bFloatingCaption) {
            // The floating-caption colour; the title cut to its rectangle
            // in the gripper text colour.
            EXPECT_EQ(skin.m_clrGripper[0], canvas.Pixel(100, 10));
            EXPECT_LT(0, canvas.Count(skin.m_clrGripper[3]));
            // Counts title-coloured pixels to the right of the title's rectangle. The check above
            // has shown that the title was drawn at all, without which a count of zero would prove
            // nothing.
            int nBeyond = 0;
            for (int y = 0; y < 20; ++y)
                for (int x = 41; x < 120; ++x)
                    nBeyond += canvas.Pixel(x, y) == skin.m_clrGripper[3];
            EXPECT_EQ(0, nBeyond);
        } else {
            EXPECT_NE(skin.m_clrGripper[0], canvas.Pixel(100, 10));
        }
    }
    // The frame lets go of the bar, and the installed skin is removed from the global holder so
    // that later tests do not paint with it.
    frame.m_pBar = NULL;
    g_PaintManagerHolder.InstallPaintManager(NULL);
}

TEST_F(Office2007CaptionsFields, WhatTheSkinDoesNotDrawFallsBack)
{
    Built<CExtPaintManagerOffice2007_R1> skin;
    Pane pane;
    CWnd wnd;
    // Each row departs from a normal active caption in one respect: it is no caption, its helper
    // is no control bar, or the screen has too few colours. One such departure is enough for the
    // fallback.
    const struct {
        const char* sCase;
        CObject* pHelper;
        bool bCaption;
        int nDepth;
        bool bOffice2003;
    } rows[] = {{"toolbar gripper", &pane, false, 32, true},
                {"other window", &wnd, true, 32, true},
                {"8-bit screen", &pane, true, 8, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.sCase);
        CExtSystemColors::SetTestScreenColorDepth(row.nDepth);
        // The second set of data is copied before either call, because PaintGripper may change
        // what it is given.
        CExtPaintManager::GripperPaintData ours(row.pHelper, kCaption, kCaption, true, false, false, row.bCaption,
                                                _T("")),
            theirs = ours;
        Canvas a(120, 20), b(120, 20);
        skin.PaintGripper(a.DC(), ours);
        // The qualified name bypasses the override and runs the Office 2003 code on the same
        // object, so both pictures use the same colours and differ just in the code that draws
        // them.
        skin.CExtPaintManagerOffice2003::PaintGripper(b.DC(), theirs);
        EXPECT_EQ(0, Differences(a, b, kCaption));
    }
    // The depth goes back to 32 first, so that the white face alone causes the next fallback. That
    // one leads to the XP skin and not to the Office 2003 skin. The face is set before the second
    // skin is built.
    CExtSystemColors::SetTestScreenColorDepth(32);
    CExtSystemColors::SetTestColor(COLOR_BTNFACE, RGB(255, 255, 255));
    Built<CExtPaintManagerOffice2007_R1> white;
    CExtPaintManager::GripperPaintData ours(&pane, kCaption, kCaption, true, false, false, true, _T("")),
        theirs = ours;
    Canvas a(120, 20), b(120, 20);
    white.PaintGripper(a.DC(), ours);
    white.CExtPaintManagerXP::PaintGripper(b.DC(), theirs);
    EXPECT_EQ(0, Differences(a, b, kCaption));
}

namespace {

// A combo field on a ribbon page, laid out by hand.
struct RibbonField {
    // The page must stay declared before the field, since members are constructed in that order
    // and the field receives the page's address.
    CExtRibbonPage page;
    CExtBarTextFieldButton field{true, 100, &page};
    const CRect rcButton{2, 2, 130, 26};
    const CRect rcField{6, 6, 110, 22};
    // The field as the skin widens it, and its drop-down part of 14.
    CRect Widened() const { return CRect(rcField.left - 3, rcField.top - 2, rcField.right + 2 + 14, rcField.bottom + 3); }
    CRect DropDown() const
    {
        const CRect rc = Widened();
        return CRect(rc.right - 14, rc.top, rc.right, rc.bottom);
    }
};

// The field as the Part draws it: fill, frame, button row, arrow.
void DrawExpectedField(CExtPaintManagerOffice2007_Impl& skin, const RibbonField& f, Canvas& canvas, COLORREF clrBack,
                       COLORREF clrBorder, int nRow, BYTE nArrowAlpha)
{
    // The order of the steps matters: the button row is blended over the right end of the fill and
    // the border, and the arrow goes on top of it.
    const CRect rc = f.Widened();
    canvas.DC().FillSolidRect(rc, clrBack);
    canvas.DC().Draw3dRect(rc, clrBorder, clrBorder);
    const CRect rcDrop = f.DropDown();
    const int nHeight = skin.m_sizeTextFieldButton.cy;
    if (nRow >= 0)
        skin.m_bmpTextFieldButton.AlphaBlendSkin(canvas.Handle(), rcDrop,
                                                 CRect(0, nRow * nHeight, skin.m_bmpTextFieldButton.GetSize().cx,
                                                       (nRow + 1) * nHeight),
                                                 skin.m_rcTextFieldButtonPadding, 2, true, false, 255);
    const CSize size = skin.m_bmpRibbonDropDownArrow.GetSize();
    // The arrow is centred with whole-number division, so an odd pixel left over goes to the right
    // or the bottom. An arrow 5 wide in a part 14 wide starts 4 pixels in.
    const CRect rcArrow(CPoint(rcDrop.left + (rcDrop.Width() - size.cx) / 2, rcDrop.top + (rcDrop.Height() - size.cy) / 2),
                        size);
    skin.m_bmpRibbonDropDownArrow.AlphaBlendWhole(canvas.Handle(), rcArrow, nArrowAlpha);
}

}  // namespace

TEST_F(Office2007CaptionsFields, RibbonComboFieldsTakeTheRowAndBorderOfTheirState)
{
    Built<CExtPaintManagerOffice2007_R1> skin;
    // The cases reach up to row 3, so the strip must hold at least four rows. A shorter one would
    // make the expected picture read past its end.
    ASSERT_GE(skin.m_bmpTextFieldButton.GetSize().cy, 4 * skin.m_sizeTextFieldButton.cy);
    ASSERT_FALSE(skin.m_bmpRibbonDropDownArrow.IsEmpty());
    RibbonField f;
    ASSERT_EQ(14, skin.GetDropDownButtonWidth(&f.field));
    const COLORREF clrWindow = ::GetSysColor(COLOR_WINDOW);
    const COLORREF clrNormalBack = skin.m_clrTextFieldFrame[0];
    const struct {
        const char* sCase;
        bool bHover, bPushed, bEnabled;
        COLORREF clrBack;
        // nBorder is an index into m_clrComboButtonFrame and nRow one into the strip, and they do
        // not run in parallel: hovered and pushed fields share border 2 but use rows 1 and 3.
        int nBorder, nRow;
        BYTE nArrowAlpha;
    } rows[] = {{"normal", false, false, true, clrNormalBack, 0, 0, 255},
                {"hovered, the mouse elsewhere", true, false, true, clrWindow, 2, 1, 255},
                {"pushed", false, true, true, clrWindow, 2, 3, 255},
                {"disabled: no button, arrow half transparent", false, false, false,
                 ::GetSysColor(COLOR_BTNFACE), 3, -1, 128}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.sCase);
        CExtPaintManager::TextFieldPaintData data(&f.field, _T(""), f.rcButton, f.rcField, true, row.bHover,
                                                  row.bPushed, row.bEnabled);
        Canvas ours(140, 32), expected(140, 32);
        skin.PaintTextField(ours.DC(), data);
        DrawExpectedField(skin, f, expected, row.clrBack, skin.m_clrComboButtonFrame[row.nBorder], row.nRow,
                          row.nArrowAlpha);
        // The whole canvas is compared, so paint outside the widened field counts as a difference
        // as well.
        EXPECT_EQ(0, Differences(ours, expected, CRect(0, 0, 140, 32)));
    }
    // A field being edited shows the hot row and border.
    CExtBarTextFieldButton::g_pEditingButton = &f.field;
    CExtPaintManager::TextFieldPaintData data(&f.field, _T(""), f.rcButton, f.rcField, true, false, false, true);
    Canvas ours(140, 32), expected(140, 32);
    skin.PaintTextField(ours.DC(), data);
    CExtBarTextFieldButton::g_pEditingButton = NULL;
    DrawExpectedField(skin, f, expected, clrWindow, skin.m_clrComboButtonFrame[1], 2, 255);
    EXPECT_EQ(0, Differences(ours, expected, CRect(0, 0, 140, 32)));
}

TEST_F(Office2007CaptionsFields, FieldsOffTheRibbonAreTheXpSkins)
{
    Built<CExtPaintManagerOffice2007_R1> skin;
    // Without a page behind it the field is not a ribbon field, even though this is the same skin
    // and the same kind of field as above.
    CExtBarTextFieldButton field(true, 100, NULL);
    for (bool bHover : {false, true}) {
        CExtPaintManager::TextFieldPaintData data(&field, _T(""), CRect(2, 2, 130, 26), CRect(6, 6, 110, 22), true,
                                                  bHover, false, true),
            xpData = data;
        Canvas ours(140, 32), xp(140, 32);
        skin.PaintTextField(ours.DC(), data);
        skin.CExtPaintManagerXP::PaintTextField(xp.DC(), xpData);
        EXPECT_EQ(0, Differences(ours, xp, CRect(0, 0, 140, 32)));
    }
}

TEST_F(Office2007CaptionsFields, ManyPaintsKeepTheGdiCountFlat)
{
    auto* pSkin = skintest::InstallOffice2007("CExtPaintManagerOffice2007_R1");
    ASSERT_NE(nullptr, pSkin);
    Pane pane;
    RibbonField f;
    // One round paints a caption and a hovered field, both with text, so fonts, brushes and image
    // blending are all exercised. The canvas is made and released inside, which includes its own
    // objects in the balance.
    auto paintAll = [&] {
        Canvas canvas(140, 32);
        CExtPaintManager::GripperPaintData caption(&pane, kCaption, kCaption, true, false, false, true,
                                                   _T("Caption text"));
        pSkin->PaintGripper(canvas.DC(), caption);
        CExtPaintManager::TextFieldPaintData data(&f.field, _T("Text"), f.rcButton, f.rcField, true, true, false,
                                                  true);
        pSkin->PaintTextField(canvas.DC(), data);
    };
    // The first round lets the skin create what it keeps for later. Counted afterwards, those
    // lasting objects belong to the starting number and not to the growth.
    paintAll();
    const int nBefore = qlmtest::CountGdiObjects();
    const int nPaints = 200;
    for (int i = 0; i < nPaints; ++i)
        paintAll();
    // Fewer than 20 new objects are tolerated after 200 rounds, to allow for unrelated changes in
    // the process. A single object lost per round would add 200.
    EXPECT_LT(qlmtest::CountGdiObjects() - nBefore, nPaints / 10);
    g_PaintManagerHolder.InstallPaintManager(NULL);
}
