// The constant answers of the base and XP looks: operations whose whole body
// is a fixed value or a plain forward. Skins override many of them.
#include "ExtPaintManager.h"

namespace {

// Lets a method return a rectangle in one expression. Where the result stands for margins, the
// four values are widths in the order left, top, right, bottom, not coordinates.
RECT MakeRect(int l, int t, int r, int b)
{
    RECT rc = {l, t, r, b};
    return rc;
}

}  // namespace

int CExtPaintManager::GetSkinStyleId() { return SKIN_STYLE_BASE; }
// The XP look answers 1 instead.
int CExtPaintManager::GetMenuSeparatorExtent() { return 6; }
void CExtPaintManager::OnBeforePaint(CObject*, LPARAM) {}

// The frame methods that follow agree with this answer by giving no region, zero metrics and empty
// rectangles. A skin that returns true needs its own versions of them.
bool CExtPaintManager::NcFrameIsSupported(const CWnd*, LPARAM) { return false; }
// No region is created, so there is no GDI object to delete.
HRGN CExtPaintManager::NcFrameGetRegion(const RECT&, const CWnd*, LPARAM) { return NULL; }
int CExtPaintManager::NcFrameGetCaptionMetric(bool, const CWnd*, LPARAM) { return 0; }
// Both rectangles are written even though there are no borders, so no stale values are left in
// them.
void CExtPaintManager::GetNcFrameBorderRects(RECT& rcBorders, RECT& rcBordersMaximized, const CWnd*, LPARAM)
{
    ::SetRectEmpty(&rcBorders);
    ::SetRectEmpty(&rcBordersMaximized);
}
void CExtPaintManager::NcFramePaint(CDC&, const CExtCmdIcon*, LPCTSTR, UINT, const RECT&, const RECT&, const RECT&,
                                    const RECT&, const RECT&, const RECT&, const RECT&, const RECT&, bool, bool, bool,
                                    int, int, int, int, const CWnd*, LPARAM)
{
}
// An empty rectangle contains no point, so a hit test against it fails for each area asked about.
RECT CExtPaintManager::GetNcFrameHitAreaRect(UINT, bool, bool, bool, const CExtCmdIcon*, const CWnd*,
                                             const MINMAXINFO*, LPARAM)
{
    return MakeRect(0, 0, 0, 0);
}
// All six outputs are reset, whatever they held before, so none of the parts takes up space.
void CExtPaintManager::GetNcFrameButtonRects(const CExtCmdIcon*, LPCTSTR, UINT, RECT& rcIcon, RECT& rcText,
                                             RECT& rcHelp, RECT& rcMinimize, RECT& rcMaximize, RECT& rcClose,
                                             const CWnd*, const MINMAXINFO*, LPARAM)
{
    for (RECT* pRect : {&rcIcon, &rcText, &rcHelp, &rcMinimize, &rcMaximize, &rcClose})
        ::SetRectEmpty(pRect);
}
// The rectangle is left exactly as passed in; the false result is the only answer.
bool CExtPaintManager::CalcFloatingFrameClientRect(RECT&, CObject*, const CWnd*, LPARAM) { return false; }

void CExtPaintManager::PaintControlBarNcExtras(CDC&, const RECT&, bool, CObject*, LPARAM) {}
// Does not write the rectangle, so its content means nothing new after a false result.
bool CExtPaintManager::GetControlBarNcButtonRect(RECT&, CObject*, LPARAM) { return false; }
RECT CExtPaintManager::GetControlBarNcExtraRect(CObject*, LPARAM) { return MakeRect(0, 0, 0, 0); }
// -1 cannot be a real width, which keeps it distinct from a true answer of 0. The three metrics
// after it use the same value.
int CExtPaintManager::GetBarSeparatorWidth(CObject*, LPARAM) { return -1; }
int CExtPaintManager::GetBarSeparatorHeight(CObject*, LPARAM) { return -1; }
int CExtPaintManager::GetBarCaptionHeight(CObject*, LPARAM) { return -1; }
int CExtPaintManager::GetBarCaptionWidth(CObject*, LPARAM) { return -1; }
// Gives 0 for each query number, without looking at the number.
LRESULT CExtPaintManager::ControlBarQueryHook(UINT, CObject*, LPARAM) { return 0; }
CSize CExtPaintManager::GetToolbarButtonExtraSpace(CObject*, LPARAM) { return CSize(0, 0); }
void CExtPaintManager::AdjustToolbarButtonSize(CSize&, CObject*, LPARAM) {}
// NULL means no special font is offered, and nothing passes into the caller's ownership.
HFONT CExtPaintManager::GetToolbarFont(CObject*, LPARAM) { return NULL; }
bool CExtPaintManager::AdjustToolbarLayout(CObject*, LPARAM) { return false; }
// The size is not written, so it must not be read as an answer.
bool CExtPaintManager::GetToolbarDropDownSize(CSize&, bool, CObject*, LPARAM) { return false; }

// The status bar methods from here to PaintStatusBarPane all return false and draw nothing. An
// override that paints has to return true to be told apart from them.
bool CExtPaintManager::PaintStatusBarSkin(CDC&, const RECT&, CObject*, LPARAM) { return false; }
bool CExtPaintManager::PaintStatusBarPaneBackground(CDC&, int, const RECT&, CObject*, LPARAM) { return false; }
bool CExtPaintManager::PaintStatusBarSeparator(CDC&, int, const RECT&, CObject*, LPARAM) { return false; }
bool CExtPaintManager::PaintStatusBarPaneText(CDC&, int, const RECT&, LPCTSTR, CObject*, LPARAM) { return false; }
bool CExtPaintManager::PaintStatusBarPane(CDC&, int, const RECT&, CObject*, LPARAM) { return false; }

// The font pointer keeps the value it had before the call.
bool CExtPaintManager::GetButtonFont(CFont*&, CObject*, LPARAM) { return false; }
// COLORREF(-1) has its high byte set, so it cannot be mistaken for any colour made with RGB, black
// included.
COLORREF CExtPaintManager::GetShadowColor(CObject*, LPARAM) { return COLORREF(-1); }
bool CExtPaintManager::QueryBarStyleFlag(UINT, CObject*, LPARAM) { return false; }
// One pixel to the right and down; the XP look answers with no offset.
CSize CExtPaintManager::GetPushButtonTextOffset(CObject*, LPARAM) { return CSize(1, 1); }

void CExtPaintManager::PaintToolbarRowBackground(CDC&, const RECT&, CObject*, LPARAM) {}
// Read from the system on each call rather than cached, so a changed metric is picked up.
int CExtPaintManager::GetMenuCheckHeight(CObject*, LPARAM) { return ::GetSystemMetrics(SM_CYMENUCHECK); }

bool CExtPaintManager::QueryTabStripSkin(CObject*, LPARAM) { return false; }
void CExtPaintManager::PaintTabStripExtras(CDC&, const RECT&, CObject*, LPARAM) {}
// The integer output stays untouched for each metric number.
bool CExtPaintManager::QueryTabStripMetric(int, int&, CObject*, LPARAM) { return false; }
void CExtPaintManager::AdjustTabItemRect(RECT&, CObject*, LPARAM) {}

// Matches the widest end of the marker drawn by PaintDragInsertMarker, which is 6 pixels across.
CSize CExtPaintManager::GetDragInsertMarkerSize() { return CSize(6, 6); }
int CExtPaintManager::GetMenuSpacing() { return 8; }
void CExtPaintManager::PaintMenuBackgroundExtras(CDC&, const RECT&, CObject*, LPARAM) {}

// In this code the second argument of ScaleDpi is 0 for widths and 1 for heights.
int CExtPaintManager::GetDropDownButtonWidth(CObject*, LPARAM) { return ScaleDpi(15, 0); }
int CExtPaintManager::GetAltDropDownButtonWidth(CObject* pHelperSrc, LPARAM lParam)
{
    // The class name in the call rules out virtual dispatch, so this yields the base width even if
    // a skin overrides GetDropDownButtonWidth. A skin that wants both widths changed must override
    // both methods.
    return CExtPaintManager::GetDropDownButtonWidth(pHelperSrc, lParam);
}
// There is no inset at the left and 3 pixels on the other sides.
RECT& CExtPaintManager::GetControlFrameInset(RECT& rcInset)
{
    ::SetRect(&rcInset, 0, 3, 3, 3);
    // Returns the caller's own rectangle, so the call can be used inside an expression without any
    // static storage.
    return rcInset;
}
int CExtPaintManager::GetMenuShadowSize() { return 4; }
// A negative height sets no minimum of its own.
int CExtPaintManager::GetMenuItemMinHeight(CObject*, LPARAM) { return -1; }
// The font stays owned by the manager, so the handle must not be deleted by whoever receives it.
// It is NULL as long as m_FontNormal has no font attached.
HFONT CExtPaintManager::GetMenuCaptionFont(CObject*, LPARAM) { return (HFONT)m_FontNormal.GetSafeHandle(); }
void CExtPaintManager::PaintMenuItemExtras(CDC&, PAINTMENUITEMDATA&) {}
// The XP look turns this and the next answer to true.
bool CExtPaintManager::IsFlatMenuStyle(CObject*) { return false; }
bool CExtPaintManager::IsContentExpandButtonFlat() { return false; }
int CExtPaintManager::GetDockMarkerStyle() { return 0; }
int CExtPaintManager::GetAutoHideTabStyle() { return 0; }


CSize CExtPaintManager::GetToolbarBackgroundOffset(bool, CObject*, LPARAM) { return CSize(0, 0); }
bool CExtPaintManager::GetToolbarExpandButtonSize(CSize&, bool, CObject*, LPARAM) { return false; }
bool CExtPaintManager::GetBarCaptionButtonRect(RECT&, const RECT&, const RECT*, CObject*, LPARAM) { return false; }
bool CExtPaintManager::PaintSliderChannel(CDC&, const RECT&, bool, CObject*, LPARAM) { return false; }
// The state flags make no difference: nothing is drawn and false is returned for each combination.
bool CExtPaintManager::PaintSliderThumb(CDC&, const RECT&, bool, bool, bool, bool, bool, bool, bool, CObject*, LPARAM)
{
    return false;
}
// The same marker for no colour as in GetShadowColor.
COLORREF CExtPaintManager::GetIconTintColor(CObject*, LPARAM) { return COLORREF(-1); }
CExtPaintManager::DefaultPairValue CExtPaintManager::GetDefaultPairValue() { return DefaultPairValue(); }
CSize CExtPaintManager::GetToolbarButtonMargins(CObject*, LPARAM) { return CSize(0, 0); }
CSize CExtPaintManager::GetResizingGripSize(CObject*, LPARAM) { return CSize(16, 16); }

// Only the visibility test is made; the window paints itself.
bool CExtPaintManager::PaintDurationWindowHook(CDC& dc, const RECT& rc, LPARAM)
{
    dc.RectVisible(&rc);
    return false;
}
// A plain pixel count, as is the next one; neither passes through ScaleDpi.
int CExtPaintManager::GetDurationSpinWidth() { return 15; }
int CExtPaintManager::GetDurationDropDownWidth() { return 15; }
// Writes 1 pixel for each side and returns the same rectangle it was given, like
// GetControlFrameInset.
RECT& CExtPaintManager::GetDurationSpinMargins(RECT& rcMargins)
{
    ::SetRect(&rcMargins, 1, 1, 1, 1);
    return rcMargins;
}
RECT& CExtPaintManager::GetDurationDropDownMargins(RECT& rcMargins)
{
    ::SetRect(&rcMargins, 1, 1, 1, 1);
    return rcMargins;
}

// 255 is full opacity, whichever state the flag names.
BYTE CExtPaintManager::GetDockMarkerAlpha(bool) { return 255; }
void CExtPaintManager::PaintToolbarButtonExtras(CDC&, const RECT&, CObject*, LPARAM) {}

// None of the six pointers is followed, so null is acceptable for them here. An override that
// writes them has to settle that for itself.
bool CExtPaintManager::GetZoomScrollBarMetrics(int*, int*, int*, int*, int*, int*, CObject*, LPARAM) { return false; }
// NULL stands for no skin data, so there is nothing to release.
CExtPaintManager::SCROLLBARSKINDATA* CExtPaintManager::GetScrollBarSkinData(bool, CObject*, LPARAM, bool)
{
    return NULL;
}

bool CExtPaintManager::RibbonQueryHook(UINT, CObject*, LPARAM) { return false; }
bool CExtPaintManager::RibbonIsExtendedLayout(CObject*, RECT*, int) { return false; }
// Each metric number yields 0, known or not.
int CExtPaintManager::RibbonGetMetric(int, CObject*, LPARAM) { return 0; }
void CExtPaintManager::PaintRibbonBarBackground(CDC&, const RECT&, CObject*, LPARAM) {}
int CExtPaintManager::RibbonGetToolGroupSpacing(CObject*, LPARAM) { return -1; }
int CExtPaintManager::RibbonGetToolGroupPadding(CObject*, LPARAM) { return 1; }
int CExtPaintManager::RibbonGetToolGroupGap(CObject*, LPARAM) { return 1; }
bool CExtPaintManager::IsRibbonToolGroupSeparatorVisible() { return false; }
// The pointer is written without a test, so it must not be null. The same pointer comes back for
// use in an expression.
SIZE* CExtPaintManager::GetResizingGripperSize(SIZE* pSize)
{
    pSize->cx = pSize->cy = 6;
    return pSize;
}

// Width and height are scaled separately, since the horizontal and vertical DPI may differ. The
// pointer must not be null.
SIZE* CExtPaintManager::GetRibbonArrowSize(SIZE* pSize)
{
    pSize->cx = ScaleDpi(10, 0);
    pSize->cy = ScaleDpi(6, 1);
    return pSize;
}
bool CExtPaintManager::RibbonIsGroupCaptionAtTop(CExtBarButton*, LPARAM) { return true; }
bool CExtPaintManager::PaintRibbonGroupBackground(CDC&, const RECT&, CExtBarButton*, LPARAM) { return false; }
// Also needs a valid pointer; each side gets 3 pixels.
void CExtPaintManager::GetRibbonGroupMargins(RECT* pMargins) { ::SetRect(pMargins, 3, 3, 3, 3); }
bool CExtPaintManager::RibbonIsQuickAccessSkinned(CObject*, LPARAM) { return false; }
// The XP look narrows this to 1 pixel on each side.
RECT CExtPaintManager::GetRibbonPopupMenuMargins(CObject*, LPARAM) { return MakeRect(2, 2, 2, 2); }
bool CExtPaintManager::RibbonIsGroupCollapsedSkinned(CObject*, LPARAM) { return false; }
int CExtPaintManager::RibbonGetCaptionInset(CObject*, LPARAM) { return -1; }
// A height, hence the 1 as the second argument.
int CExtPaintManager::RibbonGetTabHeight() { return ScaleDpi(24, 1); }
int CExtPaintManager::RibbonGetTabMetric(int, CObject*, LPARAM) { return 0; }
void CExtPaintManager::PaintRibbonBackgroundExtra(CDC&, const RECT&, CObject*, LPARAM) {}
void CExtPaintManager::RibbonAdjustCaptionRect(RECT&, CObject*, LPARAM) {}
// Zero width fits the empty PaintRibbonFileButton and the zero height further down: this look has
// no file button. A skin that adds one has to override these together.
int CExtPaintManager::RibbonGetFileButtonWidth(CObject*, LPARAM) { return 0; }
int CExtPaintManager::RibbonGetFileButtonMetric(int, CObject*, LPARAM) { return 0; }
void CExtPaintManager::PaintRibbonFileButton(CDC&, const RECT&, CObject*, LPARAM) {}

// As in NcFrameGetRegion, no region object is made.
HRGN CExtPaintManager::CreateNcFrameRegion(const RECT&, const CWnd*, LPARAM) { return NULL; }
HICON CExtPaintManager::NcFrameGetIcon(const CWnd*, LPARAM) { return NULL; }
void CExtPaintManager::PaintNcFrameCaptionText(CDC&, const RECT&, LPCTSTR, bool, const CWnd*, LPARAM) {}
// A real height is given although IsNcFrameSkinned answers false, so a positive value here does
// not show that the frame is skinned.
int CExtPaintManager::GetNcFrameCaptionHeight(const CWnd*, LPARAM) { return 37; }
void CExtPaintManager::AdjustNcFrameRect(RECT&, const CWnd*, LPARAM) {}
bool CExtPaintManager::IsNcFrameSkinned(const CWnd*, LPARAM) { return false; }
bool CExtPaintManager::NcFrameIsRibbonCaption(const CWnd*, LPARAM) { return false; }

int CExtPaintManager::GetRibbonFileButtonHeight(CObject*, LPARAM) { return 0; }
bool CExtPaintManager::PaintRibbonFileButtonImage(CDC&, const RECT&, CObject*, LPARAM) { return false; }
bool CExtPaintManager::PaintRibbonQuickAccessBackground(CDC&, const RECT&, CObject*, LPARAM) { return false; }
CSize CExtPaintManager::RibbonGetQuickAccessOffset(CObject*, LPARAM) { return CSize(0, 0); }
// The base size is 17 x 15 before scaling. The button and helper have no influence on it, and
// pSize must not be null.
SIZE* CExtPaintManager::GetRibbonDialogLauncherSize(SIZE* pSize, CExtBarButton*, LPARAM)
{
    pSize->cx = ScaleDpi(17, 0);
    pSize->cy = ScaleDpi(15, 1);
    return pSize;
}
HFONT CExtPaintManager::GetRibbonGalleryItemFont(CObject*, LPARAM) { return NULL; }
// Negative on both axes, so it cannot be taken for the size of an empty item.
CSize CExtPaintManager::MeasureRibbonGalleryItem(CDC&, CObject*, LPARAM) { return CSize(-1, -1); }
bool CExtPaintManager::PaintRibbonGalleryItem(CDC&, const RECT&, CObject*, LPARAM) { return false; }


void CExtPaintManager::PaintPageContainerExtra(CDC&, const RECT&, CObject*, LPARAM) {}

// These are margins: 3 pixels left and right, 2 at the top and bottom.
RECT CExtPaintManager::GetHeaderCtrlItemMargins() { return MakeRect(3, 2, 3, 2); }
// Either pointer may be null when only one of the spacings is wanted, unlike the size methods
// above that write without a test.
void CExtPaintManager::GetHeaderCtrlGlyphSpacing(int* pnBefore, int* pnAfter)
{
    if (pnBefore != NULL)
        *pnBefore = 3;
    if (pnAfter != NULL)
        *pnAfter = 3;
}
int CExtPaintManager::GetHeaderCtrlMetricA() { return 3; }
int CExtPaintManager::GetHeaderCtrlMetricB() { return 3; }
int CExtPaintManager::GetHeaderCtrlMetricC() { return 3; }
int CExtPaintManager::GetHeaderCtrlButtonWidth() { return 15; }

// ---- The XP look ----

int CExtPaintManagerXP::GetSkinStyleId() { return SKIN_STYLE_XP; }
// Takes 1 pixel against 6 in the base, so menu heights differ between the two looks.
int CExtPaintManagerXP::GetMenuSeparatorExtent() { return 1; }
CSize CExtPaintManagerXP::GetPushButtonTextOffset(CObject*, LPARAM) { return CSize(0, 0); }
// Gives the same system metric as the base. Naming the base class in the call keeps it from
// calling itself without end.
int CExtPaintManagerXP::GetMenuCheckHeight(CObject* pHelperSrc, LPARAM lParam)
{
    return CExtPaintManager::GetMenuCheckHeight(pHelperSrc, lParam);
}
bool CExtPaintManagerXP::IsFlatMenuStyle(CObject*) { return true; }
bool CExtPaintManagerXP::IsContentExpandButtonFlat() { return true; }
// One pixel less on each side than in the base look.
RECT CExtPaintManagerXP::GetRibbonPopupMenuMargins(CObject*, LPARAM) { return MakeRect(1, 1, 1, 1); }

// An empty step for derived skins; the item data passes through unchanged.
void CExtPaintManagerXP::PaintMenuItemAfterBackground(CDC&, PAINTMENUITEMDATA&) {}
// The false answers here and in the two methods below come without any drawing, so an override
// that paints must return true to report it.
bool CExtPaintManagerXP::ClaimMenuItemSelection(CDC&, PAINTMENUITEMDATA&) { return false; }
bool CExtPaintManagerXP::PaintMenuItemSelection(CDC&, PAINTMENUITEMDATA&, const RECT&) { return false; }
bool CExtPaintManagerXP::PaintMenuCheckBackground(CDC&, PAINTMENUITEMDATA&, const RECT&) { return false; }
