// The Office 2007 skin base: its members' defaults, the built-in tip and
// progress images, its colours and its small answers.
#include "ExtPaintManagerOffice2007.h"

#include "ExtBarButton.h"
#include "ExtBarTextFieldButton.h"
#include "ExtOffice2007SkinImage.h"
#include "ExtPaintManagerSkins.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonPage.h"
#include "ExtToolControlBar.h"

namespace office2007 {
namespace {

// The drop-down widths of buttons on a ribbon page: a text field's (not
// scaled), a tool group member's and any other's (scaled).
const int kRibbonTextFieldDropDown = 14, kRibbonToolGroupDropDown = 10, kRibbonDropDown = 13;

// A copy of the image turned by 270 degrees, its size swapped.
void MakeTurned270(CExtBitmap& bmp, const CExtBitmap& source)
{
    const CSize size = source.GetSize();
    // The whole image goes in as a single row of its own size, so it is turned in one piece and
    // not cut into states. The left end of a horizontal strip lands at the bottom, which is why
    // m_rcProgressBarSrc starts at x = 0 but m_rcProgressBarSrcV covers y = 92 to 182.
    MakeTurnedRows(bmp, source, 270, 1, size);
}

}  // namespace
}  // namespace office2007

// Runs after the member defaults and before the edition's constructor, so an edition can still
// replace anything set here.
CExtPaintManagerOffice2007_Impl::CExtPaintManagerOffice2007_Impl()
{
    // Replaces the member's empty default, which would leave item texts in the system's face.
    m_strItemFontFace = L"Arial";
    office2007::LoadSkinImage(m_bmpTipFrame, kTipFrameImageId, office2007::prepKeyed | office2007::prepPremultiplied);
    office2007::LoadSkinImage(m_bmpProgressBar, kProgressStripImageId,
                              office2007::prep32Bit | office2007::prepPremultiplied);
    // Needs the horizontal strip loaded first. The copy is taken from pixels that are already
    // premultiplied, so it gets no preparation of its own.
    office2007::MakeTurned270(m_bmpProgressBarV, m_bmpProgressBar);
    office2007::LoadSkinImage(m_bmpProgressFrame, kProgressFrameImageId,
                              office2007::prep32Bit | office2007::prepPremultiplied);
    office2007::MakeTurned270(m_bmpProgressFrameV, m_bmpProgressFrame);
}

// The members free their images, regions and scroll bar skins themselves,
// in reverse declaration order.
CExtPaintManagerOffice2007_Impl::~CExtPaintManagerOffice2007_Impl() {}

// IsKindOf also accepts derived classes, so a skin derived from one of these four counts without
// being listed.
bool CExtPaintManagerOffice2007_Impl::IsR3OrOffice2010() const
{
    return IsKindOf(RUNTIME_CLASS(CExtPaintManagerOffice2007_R3_LunaBlue)) ||
           IsKindOf(RUNTIME_CLASS(CExtPaintManagerOffice2007_R3_Silver)) ||
           IsKindOf(RUNTIME_CLASS(CExtPaintManagerOffice2007_R3_Obsidian)) ||
           IsKindOf(RUNTIME_CLASS(CExtPaintManagerOffice2010_Impl));
}

bool CExtPaintManagerOffice2007_Impl::IsVisualStyleActive() const
{
    // High contrast hands the question back to the parent look. An override that returns skin
    // values needs the same test, or skin colours and sizes mix into high-contrast drawing.
    if (IsHighContrastFace())
        return CExtPaintManagerXP::IsVisualStyleActive();
    return true;
}

COLORREF CExtPaintManagerOffice2007_Impl::GetShadowColor(CObject* pHelperSrc, LPARAM lParam)
{
    if (IsHighContrastFace())
        return CExtPaintManagerOffice2003::GetShadowColor(pHelperSrc, lParam);
    // Not a real colour but the "none" value, so a caller has to test for it before painting with
    // it.
    return COLORREF(-1);
}

void CExtPaintManagerOffice2007_Impl::InitTranslatedColors()
{
    // The parent's table is built first. In high contrast it stays as it is, otherwise the entries
    // below are added to it.
    CExtPaintManagerOffice2003::InitTranslatedColors();
    if (IsHighContrastFace())
        return;
    // COLORREF holds blue, green, red from the high byte down: 0xD6FBFF is red 255, green 251,
    // blue 214, a pale yellow.
    MapNew(3006, 0xD6FBFF);
    MapNew(3007, 0x73C3FF);
    MapNew(3008, 0x94DBFF);
    MapNew(3009, 0x5296FF);
}

bool CExtPaintManagerOffice2007_Impl::QueryTabStripSkin(CObject* pHelperSrc, LPARAM lParam)
{
    if (IsHighContrastFace())
        return CExtPaintManagerOffice2003::QueryTabStripSkin(pHelperSrc, lParam);
    return true;
}

// The first match decides: a text field on a ribbon page gets 14 even inside a tool group, a tool
// group's direct child 10, another ribbon button 13, and the rest m_nComboButtonWidth (15 by
// default). All but the text field's width are scaled.
int CExtPaintManagerOffice2007_Impl::GetDropDownButtonWidth(CObject* pHelperSrc, LPARAM lParam)
{
    if (IsHighContrastFace())
        return CExtPaintManagerOffice2003::GetDropDownButtonWidth(pHelperSrc, lParam);
    // Gives null for a null helper or one of another class, which then falls through to the combo
    // button width.
    CExtBarButton* pButton = DYNAMIC_DOWNCAST(CExtBarButton, pHelperSrc);
    if (pButton != NULL && pButton->IsOnRibbonPage()) {
        if (pButton->IsKindOf(RUNTIME_CLASS(CExtBarTextFieldButton)))
            return office2007::kRibbonTextFieldDropDown;
        CExtBarButton* pParent = pButton->GetParentButton();
        if (pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CExtRibbonButtonToolGroup)))
            return ScaleDpi(office2007::kRibbonToolGroupDropDown, 0);
        return ScaleDpi(office2007::kRibbonDropDown, 0);
    }
    return ScaleDpi(m_nComboButtonWidth, 0);
}

int CExtPaintManagerOffice2007_Impl::GetAltDropDownButtonWidth(CObject* pHelperSrc, LPARAM lParam)
{
    // A virtual call, so an edition that overrides the normal width changes this one too.
    return GetDropDownButtonWidth(pHelperSrc, lParam);
}

int CExtPaintManagerOffice2007_Impl::GetDockMarkerStyle()
{
    return IsHighContrastFace() ? 0 : 1;
}

int CExtPaintManagerOffice2007_Impl::GetAutoHideTabStyle()
{
    return IsHighContrastFace() ? 0 : 1;
}

COLORREF CExtPaintManagerOffice2007_Impl::GetDisabledIconTintColor()
{
    if (IsHighContrastFace())
        return CExtPaintManagerOffice2003::GetDisabledIconTintColor();
    return m_clrDisabledIconTint;
}

double CExtPaintManagerOffice2007_Impl::GetDisabledIconAlphaFactor()
{
    if (IsHighContrastFace())
        return CExtPaintManagerOffice2003::GetDisabledIconAlphaFactor();
    // The field's name is general, but here it serves as the alpha factor of disabled icons, -0.5
    // by default.
    return m_dblSkinFactor;
}

int CExtPaintManagerOffice2007_Impl::GetScaledGapSmall()
{
    return IsHighContrastFace() ? CExtPaintManagerOffice2003::GetScaledGapSmall() : ScaleDpi(8, 1);
}

int CExtPaintManagerOffice2007_Impl::GetScaledGapLarge()
{
    return IsHighContrastFace() ? CExtPaintManagerOffice2003::GetScaledGapLarge() : ScaleDpi(27, 1);
}

int CExtPaintManagerOffice2007_Impl::GetScaledGapMedium()
{
    return IsHighContrastFace() ? CExtPaintManagerOffice2003::GetScaledGapMedium() : ScaleDpi(20, 1);
}

// Either pointer may be null when the caller wants just one of the colours.
bool CExtPaintManagerOffice2007_Impl::GetThemeBaseColors(COLORREF* pclrBar, COLORREF* pclrHighlight) const
{
    // The skin's own pair, also in high contrast.
    if (pclrBar != NULL)
        *pclrBar = m_clrThemeBase[0];
    if (pclrHighlight != NULL)
        *pclrHighlight = m_clrThemeBase[1];
    return true;
}

RECT CExtPaintManagerOffice2007_Impl::GetRibbonPopupMenuMargins(CObject* pHelperSrc, LPARAM lParam)
{
    if (IsHighContrastFace())
        return CExtPaintManagerOffice2003::GetRibbonPopupMenuMargins(pHelperSrc, lParam);
    // Left, top, right, bottom, added to the border widths: borders of 3 all round become 2, 3, 2
    // and 1.
    return {-1, 0, -1, -2};
}

int CExtPaintManagerOffice2007_Impl::GetNcFrameCaptionHeight(const CWnd* pWnd, LPARAM lParam)
{
    if (IsHighContrastFace())
        return CExtPaintManagerOffice2003::GetNcFrameCaptionHeight(pWnd, lParam);
    // Returned in plain pixels, 37 by default, with no DPI scaling, unlike the file button's
    // height below.
    return m_nNcFrameCaptionHeight;
}

bool CExtPaintManagerOffice2007_Impl::IsNcFrameSkinned(const CWnd* pWnd, LPARAM lParam)
{
    if (IsHighContrastFace())
        return CExtPaintManagerOffice2003::IsNcFrameSkinned(pWnd, lParam);
    return m_bNcFrameSkinned;
}

int CExtPaintManagerOffice2007_Impl::GetRibbonFileButtonHeight(CObject* pHelperSrc, LPARAM lParam)
{
    if (IsHighContrastFace())
        return CExtPaintManagerOffice2003::GetRibbonFileButtonHeight(pHelperSrc, lParam);
    // Asks the virtual IsNcFrameSkinned without a window, so an edition that turns frame skinning
    // off also gets a height of 0. The member itself defaults to 0, so an edition has to set it to
    // get a file button height here.
    return IsNcFrameSkinned() ? ScaleDpi(m_nRibbonFileButtonHeight, 1) : 0;
}
