// One header-control item as the paint manager is given it, and the flat
// item of the XP look, which skins that draw the faces themselves (the
// native skin's theme parts) reuse for what lies on them.
#pragma once
#include <afxwin.h>

#include <functional>

class CExtCmdIcon;
class CExtPaintManager;

struct ExtHeaderCtrlItem {
    RECT rcItem, rcIcon, rcText, rcSortArrow, rcDropPart, rcDropPartIcon;
    bool bShowSortArrow, bSortAscending;
    CExtCmdIcon *pIcon, *pDropPartIcon;
    bool bHover, bPressed, bDropPartState;
    LPCTSTR lpszText;
    CObject* pHelper;
    LPARAM lParam;
};

// Paints one face (the item's, or its drop part's) in its state; false
// leaves that face to the flat look.
using ExtHeaderFacePainter = std::function<bool(CDC& dc, const RECT& rc, bool bHover, bool bPressed)>;

// The XP look's flat item: faces, icons, sort arrow and text.
void ExtPaintFlatHeaderCtrlItem(CExtPaintManager* pPM, CDC& dc, const ExtHeaderCtrlItem& item,
                                const ExtHeaderFacePainter& paintFace = nullptr);
