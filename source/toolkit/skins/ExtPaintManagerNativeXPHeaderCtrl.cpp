// The native skin's header controls: the background and the item faces are
// the "HEADER" theme's parts; what lies on an item (icons, sort arrow,
// text) is the XP look's. Where the theme cannot draw, the background is
// the classic one and a face the XP look's flat face.
#include "ExtHeaderCtrlItem.h"
#include "ExtNativeThemeParts.h"
#include "ExtNativeThemeScope.h"
#include "ExtPaintManagerNativeXP.h"

void CExtPaintManagerNativeXP::PaintHeaderCtrlBackground(CDC& dc, RECT rc, CObject* pHelperSrc, LPARAM lParam)
{
    if (dc.GetSafeHdc() != NULL && IsControlsThemed()) {
        ExtNativeThemeScope theme(ExtNativeWindowOf(pHelperSrc), L"HEADER");
        if (theme.Draw(dc, headerPartItemRight, headerStateNormal, rc))
            return;
    }
    CExtPaintManager::PaintHeaderCtrlBackground(dc, rc, pHelperSrc, lParam);
}

void CExtPaintManagerNativeXP::PaintHeaderCtrlItem(CDC& dc, RECT rcItem, RECT, RECT rcIcon, RECT rcText,
                                                   RECT rcSortArrow, RECT rcDropPart, RECT rcDropPartIcon,
                                                   bool bShowSortArrow, bool bSortAscending, int, int,
                                                   CExtCmdIcon* pIcon, CExtCmdIcon* pDropPartIcon, bool bHover,
                                                   bool bPressed, bool bDropPartState, LPCTSTR lpszText,
                                                   CObject* pHelperSrc, LPARAM lParam)
{
    const ExtHeaderCtrlItem item = {rcItem,         rcIcon, rcText, rcSortArrow, rcDropPart, rcDropPartIcon,
                                    bShowSortArrow, bSortAscending, pIcon, pDropPartIcon, bHover, bPressed,
                                    bDropPartState, lpszText, pHelperSrc, lParam};
    if (!IsControlsThemed()) {
        ExtPaintFlatHeaderCtrlItem(this, dc, item);
        return;
    }
    // One opened theme for both faces, closed when the item is done.
    ExtNativeThemeScope theme(ExtNativeWindowOf(pHelperSrc), L"HEADER");
    ExtPaintFlatHeaderCtrlItem(this, dc, item, [&theme](CDC& dcFace, const RECT& rc, bool bFaceHover,
                                                       bool bFacePressed) {
        const int nState = bFacePressed ? headerStatePressed : bFaceHover ? headerStateHot : headerStateNormal;
        return theme.Draw(dcFace, headerPartItem, nState, rc);
    });
}
