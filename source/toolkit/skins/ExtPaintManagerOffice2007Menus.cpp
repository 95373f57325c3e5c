// Popup menus and separators of the Office 2007 skins: the skinned menu
// frame, margins, caption band and resize gripper, the icon column's edge
// lines, the split highlight of items and the skinned check mark, and the
// grooved separators of toolbars and status bars. A skinned menu is one
// opened from a menu bar (it or a menu it was opened from carries the bar
// menu flag). Every image left empty draws as the Office 2003 skin does.
#include "ExtPaintManagerOffice2007.h"

#include "ExtBarButton.h"
#include "ExtBarNcAreaButton.h"
#include "ExtCmdIcon.h"
#include "ExtMiniDockFrameWnd.h"
#include "ExtOffice2007SkinDraw.h"
#include "ExtPaintManagerMenuParts.h"
#include "ExtPopupMenuWnd.h"
#include "ExtStatusControlBar.h"
#include "ExtToolControlBar.h"

namespace {

CExtPopupMenuWnd* AsPopupMenu(CObject* pHelper) { return DYNAMIC_DOWNCAST(CExtPopupMenuWnd, pHelper); }

// The menu, when it is drawn with the skin's menu images.
CExtPopupMenuWnd* AsSkinnedMenu(CObject* pHelper)
{
    CExtPopupMenuWnd* pMenu = AsPopupMenu(pHelper);
    return pMenu != NULL && pMenu->IsRibbonMode() ? pMenu : NULL;
}

bool IsRibbonFileMenu(const CExtPopupMenuWnd* pMenu)
{
    return (pMenu->GetTrackFlags() & CExtPopupMenuWnd::trackRibbonFileMenu) != 0;
}

// The width of the arrow part of a split item.
const int kSplitArrowPartWidth = 16;
// The constant alpha of the check mark of an item drawn faint.
const BYTE kFaintCheckAlpha = 64;

}  // namespace

RECT& CExtPaintManagerOffice2007_Impl::GetMenuMargins(RECT& rcMargins, CObject* pHelperSrc, LPARAM lParam)
{
    CExtPopupMenuWnd* pMenu = IsHighContrastFace() ? NULL : AsSkinnedMenu(pHelperSrc);
    if (pMenu == NULL)
        return CExtPaintManagerOffice2003::GetMenuMargins(rcMargins, pHelperSrc, lParam);
    rcMargins = IsRibbonFileMenu(pMenu) ? m_rcMenuMarginsFile : m_rcMenuMargins;
    return rcMargins;
}

void CExtPaintManagerOffice2007_Impl::GetMenuResizingGripperSize(int& nWidth, int& nHeight, CObject* pHelperSrc)
{
    CExtPaintManagerOffice2003::GetMenuResizingGripperSize(nWidth, nHeight, pHelperSrc);
    CExtPopupMenuWnd* pMenu = AsPopupMenu(pHelperSrc);
    if (IsHighContrastFace() || pMenu == NULL || (pMenu->GetTrackFlags() & CExtPopupMenuWnd::trackResizable) == 0)
        return;
    // Each value comes from its image, else from the grip dots; with
    // neither loaded the Office 2003 size stays.
    auto sizeOf = [&](const CExtBitmap& bmp) { return (bmp.IsEmpty() ? m_bmpMenuGripperDots : bmp).GetSize(); };
    if ((pMenu->GetTrackFlags() & CExtPopupMenuWnd::trackResizableOneWay) != 0) {
        const CSize size = sizeOf(m_bmpMenuGripperBarV);
        if (size.cy > 0)
            nHeight = size.cy;
        return;
    }
    const CSize sizeBar = sizeOf(m_bmpMenuGripperBar), sizeCorner = sizeOf(m_bmpMenuGripperCorner);
    if (sizeBar.cy > 0)
        nHeight = sizeBar.cy;
    if (sizeCorner.cx > 0)
        nWidth = sizeCorner.cx;
}

void CExtPaintManagerOffice2007_Impl::PaintMenuResizingGripper(CDC& dc, const RECT& rcArg, CObject* pHelperSrc,
                                                               LPARAM lParam)
{
    CExtPopupMenuWnd* pMenu = AsPopupMenu(pHelperSrc);
    if (IsHighContrastFace() || pMenu == NULL) {
        CExtPaintManagerOffice2003::PaintMenuResizingGripper(dc, rcArg, pHelperSrc, lParam);
        return;
    }
    const CRect rc(rcArg);
    const DWORD dwFlags = pMenu->GetTrackFlags();
    if (rc.IsRectEmpty() || !dc.RectVisible(&rc) || (dwFlags & CExtPopupMenuWnd::trackResizable) == 0)
        return;
    const bool bOneWay = (dwFlags & CExtPopupMenuWnd::trackResizableOneWay) != 0;
    CExtBitmapCache& bmpBar = bOneWay ? m_bmpMenuGripperBarV : m_bmpMenuGripperBar;
    if (bmpBar.IsEmpty()) {
        // The grip dots in the bottom-right corner of the gripper's width.
        int nWidth = 0, nHeight = 0;
        GetMenuResizingGripperSize(nWidth, nHeight, pHelperSrc);
        CRect rcGrip = rc;
        rcGrip.left = rc.right - nWidth;
        if (!rcGrip.IsRectEmpty() && dc.RectVisible(&rcGrip))
            PaintResizingGrip(dc, rcGrip, pHelperSrc, lParam);
        return;
    }
    const HDC hDC = dc.GetSafeHdc();
    office2007::StretchModeScope stretch(hDC);
    bmpBar.AlphaBlendSkinWhole(hDC, rc, bOneWay ? m_rcMenuGripperPaddingV : m_rcMenuGripperPadding,
                               office2007::drawStretched);
    if (bOneWay) {
        if (!m_bmpMenuGripperDotsV.IsEmpty())
            m_bmpMenuGripperDotsV.AlphaBlendSkinWhole(hDC, rc, CRect(0, 0, 0, 0), office2007::drawCentered);
        return;
    }
    if (m_bmpMenuGripperCorner.IsEmpty())
        return;
    const CSize size = m_bmpMenuGripperCorner.GetSize();
    const CRect rcCorner(rc.right - size.cx, rc.bottom - size.cy, rc.right, rc.bottom);
    if (dc.RectVisible(&rcCorner))
        m_bmpMenuGripperCorner.AlphaBlendWhole(hDC, rcCorner);
}

void CExtPaintManagerOffice2007_Impl::PaintMenuCaption(CDC& dc, const RECT& rcArg, LPCTSTR lpszText,
                                                       CObject* pHelperSrc, LPARAM lParam)
{
    if (IsHighContrastFace() || m_bmpMenuCaption.IsEmpty()) {
        CExtPaintManagerOffice2003::PaintMenuCaption(dc, rcArg, lpszText, pHelperSrc, lParam);
        return;
    }
    const CRect rc(rcArg);
    if (rc.IsRectEmpty() || !dc.RectVisible(&rc))
        return;
    m_bmpMenuCaption.AlphaBlendSkinWhole(dc.GetSafeHdc(), rc, m_rcMenuCaptionPadding, office2007::drawStretched);
    if (lpszText == NULL || lpszText[0] == 0)
        return;
    CRect rcText = rc;
    rcText.DeflateRect(10, 0);
    CExtPopupMenuWnd* pMenu = AsPopupMenu(pHelperSrc);
    const bool bRightToLeft = pMenu != NULL && pMenu->IsRightToLeft();
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF clrOld = dc.SetTextColor(m_clrMenuCaptionText);
    HGDIOBJ hOldFont = ::SelectObject(dc.GetSafeHdc(), GetMenuCaptionFont(pHelperSrc, lParam));
    dc.DrawText(lpszText, -1, &rcText,
                DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOCLIP | (bRightToLeft ? DT_RIGHT : DT_LEFT));
    ::SelectObject(dc.GetSafeHdc(), hOldFont);
    dc.SetTextColor(clrOld);
    dc.SetBkMode(nOldMode);
}

void CExtPaintManagerOffice2007_Impl::PaintMenuFrame(CDC& dc, const RECT& rcArg, CObject* pHelperSrc, LPARAM lParam)
{
    const CRect rc(rcArg);
    CExtPopupMenuWnd* pMenu = rc.IsRectEmpty() || IsHighContrastFace() ? NULL : AsSkinnedMenu(pHelperSrc);
    const bool bFile = pMenu != NULL && IsRibbonFileMenu(pMenu);
    CExtBitmapCache& bmpFrame = bFile ? m_bmpMenuFrameFile : m_bmpMenuFrame;
    if (pMenu == NULL || bmpFrame.IsEmpty()) {
        CExtPaintManagerOffice2003::PaintMenuFrame(dc, rcArg, pHelperSrc, lParam);
        return;
    }
    if (!dc.RectVisible(&rc))
        return;
    office2007::StretchModeScope stretch(dc.GetSafeHdc());
    bmpFrame.AlphaBlendSkinWhole(dc.GetSafeHdc(), rc, bFile ? m_rcMenuMarginsFile : m_rcMenuFramePadding,
                                 office2007::drawStretched);
}

bool CExtPaintManagerOffice2007_Impl::IsFlatMenuStyle(CObject* pHelperSrc)
{
    if (IsHighContrastFace())
        return true;
    return pHelperSrc != NULL && (pHelperSrc->IsKindOf(RUNTIME_CLASS(CExtToolControlBar)) ||
                                  pHelperSrc->IsKindOf(RUNTIME_CLASS(CExtBarNcAreaButton)) ||
                                  pHelperSrc->IsKindOf(RUNTIME_CLASS(CExtBarButton)) ||
                                  pHelperSrc->IsKindOf(RUNTIME_CLASS(CExtMiniDockFrameWnd)) ||
                                  pHelperSrc->IsKindOf(RUNTIME_CLASS(CExtPopupMenuWnd)));
}

void CExtPaintManagerOffice2007_Impl::PaintMenuSeparator(CDC& dc, const RECT& rcArg, bool bVertical, bool bNoFill,
                                                         CObject* pHelperSrc, LPARAM lParam)
{
    // The Office 2003 groove, one pixel longer at each end.
    PaintBarSeparatorGroove(dc, rcArg, bVertical, bNoFill, pHelperSrc, lParam, 1, 2);
}

void CExtPaintManagerOffice2007_Impl::PaintMenuItemAfterBackground(CDC& dc, PAINTMENUITEMDATA& data)
{
    if (IsHighContrastFace() || data.m_nIconAreaWidth <= 0) {
        CExtPaintManagerOffice2003::PaintMenuItemAfterBackground(dc, data);
        return;
    }
    // The inner line on the column's last pixel, the outer one just past it.
    const bool bRightToLeft = ExtIsMenuRightToLeft(data);
    const CRect& rcBackground = data.m_rcBackground;
    const int nRight = rcBackground.left + data.m_nIconAreaWidth;
    for (int i = 0; i < 2; ++i) {
        if (m_clrMenuIconColumnLine[i] == COLORREF(-1))
            continue;
        const CRect rcLine(nRight - 1 + i, rcBackground.top, nRight + i, rcBackground.bottom);
        dc.FillSolidRect(ExtMirrorIn(rcLine, rcBackground, bRightToLeft), m_clrMenuIconColumnLine[i]);
    }
}

bool CExtPaintManagerOffice2007_Impl::IsR1() const
{
    return IsKindOf(RUNTIME_CLASS(CExtPaintManagerOffice2007_R1)) != FALSE;
}

bool CExtPaintManagerOffice2007_Impl::ClaimMenuItemSelection(CDC& dc, PAINTMENUITEMDATA& data)
{
    if (IsHighContrastFace())
        return CExtPaintManagerOffice2003::ClaimMenuItemSelection(dc, data);
    if (!m_bSplitMenuItemsEverywhere && AsSkinnedMenu(data.m_pHelper) == NULL)
        return false;
    const bool bLarge = data.m_pIcon != NULL && !data.m_pIcon->IsEmpty() && data.m_pIcon->GetSize().cy >= 32;
    CExtBitmapCache& bmpLeft = bLarge ? m_bmpMenuSplitLargeLeft : m_bmpMenuSplitLeft;
    CExtBitmapCache& bmpRight = bLarge ? m_bmpMenuSplitLargeRight : m_bmpMenuSplitRight;
    if (m_bmpMenuSplitLargeLeft.IsEmpty() || m_bmpMenuSplitLargeRight.IsEmpty() || m_bmpMenuSplitLeft.IsEmpty() ||
        m_bmpMenuSplitRight.IsEmpty() || m_bmpMenuSplitArrow.IsEmpty())
        return false;
    // Row 0 of the images is a highlight too: an item that is not hot keeps
    // the plain menu background.
    if (!data.m_bSelected)
        return false;
    const int nRowHeight = bLarge ? m_nMenuSplitLargeRowHeight : m_nMenuSplitRowHeight;
    CRect rcPadLeft = m_rcMenuSplitPadding[bLarge ? 0 : 2], rcPadRight = m_rcMenuSplitPadding[bLarge ? 1 : 3];

    // The command part, then the arrow part (mirrored right to left).
    const bool bRightToLeft = ExtIsMenuRightToLeft(data);
    const CRect& rcItem = data.m_rcItem;
    CRect rcCommand = rcItem, rcArrow = rcItem;
    rcCommand.right = rcArrow.left = rcItem.right - kSplitArrowPartWidth;
    rcCommand = ExtMirrorIn(rcCommand, rcItem, bRightToLeft);
    rcArrow = ExtMirrorIn(rcArrow, rcItem, bRightToLeft);

    // Rows: 1 hot, 2 hot and under the pointer. The pointer is over the
    // arrow part while the item's sub-menu is open.
    int nRowCommand = IsR1() ? 2 : 1, nRowArrow = nRowCommand;
    if (data.m_bSplitPopup) {
        const bool bOverCommand = !data.m_bPopupOpen;
        if (IsR1()) {
            nRowCommand = 2;
            nRowArrow = bOverCommand ? 1 : 2;
        } else {
            nRowCommand = bOverCommand ? 2 : 1;
            nRowArrow = bOverCommand ? 1 : 2;
        }
    }
    CRect rcSrcLeft, rcSrcRight;
    if (!office2007::RowSource(bmpLeft, nRowCommand, nRowHeight, rcSrcLeft) ||
        !office2007::RowSource(bmpRight, nRowArrow, nRowHeight, rcSrcRight))
        return false;
    if (!data.m_bSplitPopup) {
        // One highlight: the inner edges of both parts are left out.
        rcSrcLeft.right -= rcPadLeft.right;
        rcPadLeft.right = 0;
        rcSrcRight.left += rcPadRight.left;
        rcPadRight.left = 0;
    }
    const HDC hDC = dc.GetSafeHdc();
    bmpLeft.AlphaBlendSkin(hDC, rcCommand, rcSrcLeft, rcPadLeft, office2007::drawStretched);
    bmpRight.AlphaBlendSkin(hDC, rcArrow, rcSrcRight, rcPadRight, office2007::drawStretched);
    if (data.m_bPopup) {
        if (!bRightToLeft)
            m_bmpMenuSplitArrow.AlphaBlendSkinWhole(hDC, rcArrow, CRect(0, 0, 0, 0), office2007::drawCentered);
        else {
            CExtBitmapCache bmpMirrored(m_bmpMenuSplitArrow);
            bmpMirrored.FlipHorizontal();
            bmpMirrored.AlphaBlendSkinWhole(hDC, rcArrow, CRect(0, 0, 0, 0), office2007::drawCentered);
        }
    }
    return true;
}

bool CExtPaintManagerOffice2007_Impl::PaintMenuCheckMark(CDC& dc, const PAINTMENUITEMDATA& data, const RECT& rc,
                                                         int nPart)
{
    if (IsHighContrastFace() || m_bmpMenuCheckMark.IsEmpty() || m_bmpMenuCheckBackground.IsEmpty())
        return false;
    CExtBitmapCache& bmp = nPart == 0 ? m_bmpMenuCheckMark : m_bmpMenuCheckBackground;
    const SIZE size = nPart == 0 ? m_sizeMenuCheckMark : m_sizeMenuCheckBackground;
    const int nRow = data.m_bEnabled ? 0 : 1;
    RECT rcSrc;
    if (!office2007::RowSource(bmp, nRow, size.cy, rcSrc, size.cx))
        return true;
    // Drawn at its own size in the middle of the rectangle; an item in the
    // indeterminate state shows its mark faint.
    const CRect rcDst(rc);
    const int x = rcDst.left + (rcDst.Width() - size.cx) / 2, y = rcDst.top + (rcDst.Height() - size.cy) / 2;
    bmp.AlphaBlendStretch(dc.GetSafeHdc(), x, y, size.cx, size.cy, rcSrc.left, rcSrc.top, size.cx, size.cy,
                          data.m_bIndeterminate ? kFaintCheckAlpha : 255);
    return true;
}

bool CExtPaintManagerOffice2007_Impl::PaintMenuCheckBackground(CDC& dc, PAINTMENUITEMDATA& data, const RECT& rcCheck)
{
    if (data.m_bChecked && !data.m_bRadio && PaintMenuCheckMark(dc, data, rcCheck, 1))
        return true;
    return CExtPaintManagerOffice2003::PaintMenuCheckBackground(dc, data, rcCheck);
}

void CExtPaintManagerOffice2007_Impl::PaintMenuItemIcon(CDC& dc, PAINTMENUITEMDATA& data)
{
    // A checked item without an icon shows the skin's box and mark in the
    // middle of its icon column, with no frame around them.
    const bool bIcon = data.m_pIcon != NULL && !data.m_pIcon->IsEmpty();
    if (IsHighContrastFace() || !data.m_bChecked || data.m_bRadio || bIcon || data.m_bHasToggle ||
        m_bmpMenuCheckMark.IsEmpty() || m_bmpMenuCheckBackground.IsEmpty() || data.m_rcItem.IsRectEmpty() ||
        !dc.RectVisible(&data.m_rcItem)) {
        CExtPaintManagerOffice2003::PaintMenuItemIcon(dc, data);
        return;
    }
    const CRect& rcItem = data.m_rcItem;
    CRect rcColumn(rcItem.left, rcItem.top, rcItem.left + data.m_nIconAreaWidth, rcItem.bottom);
    rcColumn = ExtMirrorIn(rcColumn, rcItem, ExtIsMenuRightToLeft(data));
    PaintMenuCheckMark(dc, data, rcColumn, 1);
    PaintMenuCheckMark(dc, data, rcColumn, 0);
}
