// Stand-ins for the ribbon's buttons and nodes, whose answers the tests
// set, and a row of the ribbon button kinds for the ribbon picture.
#pragma once
#include <afxwin.h>

#include <algorithm>

#include "ExtBarButton.h"
#include "ExtBarColorButton.h"
#include "ExtCmdIcon.h"
#include "ExtPaintManager.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonNodes.h"
#include "ExtRibbonPage.h"

namespace ribbontest {

// A bar button of any ribbon class whose state, text, place, icon, node and
// parent the test sets. A size level of -1 keeps the class's own rule.
template <class TBase>
class Stub : public TBase {
public:
    Stub() {}
    explicit Stub(LPCTSTR lpszText, CExtRibbonNode* pNode = NULL) : m_strText(lpszText), m_pNode(pNode) {}

    CExtToolControlBar* GetBar() override { return m_pBar; }
    bool IsEnabled() const override { return m_bEnabled; }
    bool IsDisabled() const override { return !m_bEnabled; }
    bool IsSeparator() const override { return m_bSeparator; }
    bool IsPressed() const override { return m_bPressed; }
    CString GetText() const override { return m_strText; }
    CRect Rect() const override { return m_rc; }
    bool IsAbleToTrackMenu(bool) const override { return m_bTracksMenu; }
    CExtCmdIcon* GetIconImpl() override { return m_pIcon; }
    CExtBarButton* GetParentButtonImpl() override { return m_pParent; }
    CExtRibbonNode* GetRibbonNodeImpl() override { return m_pNode; }
    int GetRibbonSizeLevel() override { return m_nLevel >= 0 ? m_nLevel : TBase::GetRibbonSizeLevel(); }

    CString m_strText;
    CExtRibbonNode* m_pNode = NULL;
    CExtToolControlBar* m_pBar = NULL;
    CExtBarButton* m_pParent = NULL;
    CExtCmdIcon* m_pIcon = NULL;
    CRect m_rc = CRect(0, 0, 0, 0);
    int m_nLevel = -1;
    bool m_bEnabled = true;
    bool m_bSeparator = false;
    bool m_bPressed = false;
    bool m_bTracksMenu = false;
};

typedef Stub<CExtBarButton> StubBarButton;
typedef Stub<CExtBarColorButton> StubColorButton;
typedef Stub<CExtRibbonButton> StubRibbonButton;
typedef Stub<CExtRibbonButtonGroup> StubGroup;
typedef Stub<CExtRibbonButtonToolGroup> StubToolGroup;

// The size DrawText gives a text in the manager's ribbon font on hDC.
inline CSize RibbonFontTextSize(CExtPaintManager& pm, HDC hDC, LPCTSTR lpszText, UINT nFormat)
{
    const HGDIOBJ hOld = ::SelectObject(hDC, pm.m_FontAuxiliary0.GetSafeHandle());
    CRect rc(0, 0, 0, 0);
    ::DrawText(hDC, lpszText, -1, &rc, DT_CALCRECT | nFormat);
    ::SelectObject(hDC, hOld);
    return rc.Size();
}

// A manager whose ribbon icon boxes are 40 x 16, wider than the smallest
// button, so the width rules of buttons without text show above it.
template <class TManager>
class WideRibbonIcons : public TManager {
public:
    SIZE* GetRibbonIconSize(SIZE* pSize, CExtBarButton*, int, LPARAM) override
    {
        pSize->cx = 40;
        pSize->cy = 16;
        return pSize;
    }
};

// An icon of one colour.
inline CExtCmdIcon SolidIcon(COLORREF clr, int nSide)
{
    CExtCmdIcon icon;
    icon.m_bmpNormal.CreateFilled(clr, CSize(nSide, nSide));
    return icon;
}

// The push-button record a bar button fills for a ribbon button.
inline CExtPaintManager::PushButtonPaintData RibbonRecord(CExtBarButton& button, const RECT& rc, LPCTSTR lpszText,
                                                          bool bHover = false, bool bPressed = false,
                                                          bool bEnabled = true, bool bDropDown = false)
{
    CExtPaintManager::PushButtonPaintData data(&button, true, rc, lpszText, button.GetIconImpl(), true, bHover,
                                               bPressed, false, bEnabled, true, false, false, 0, NULL, bDropDown,
                                               0, true);
    return data;
}

// Paints the three kinds of ribbon button (a tool-group member, small and
// large) in their normal, hovered and pressed states, with and without a
// drop-down arrow, from (x, y); returns the size it used.
inline CSize PaintRibbonButtonKinds(CExtPaintManager& pm, CDC& dc, int x, int y)
{
    CExtRibbonNode node;
    CExtCmdIcon small = SolidIcon(RGB(40, 120, 220), pm.ScaleDpi(16));
    CExtCmdIcon large = SolidIcon(RGB(220, 120, 40), pm.ScaleDpi(32));
    StubToolGroup toolGroup;
    StubGroup group;
    StubRibbonButton member(_T(""), &node), smallButton(_T("Paste"), &node), largeButton(_T("Large\nbutton"), &node);
    member.m_pParent = &toolGroup;
    member.m_nLevel = 0;
    member.m_pIcon = &small;
    smallButton.m_pParent = &group;
    smallButton.m_nLevel = 1;
    smallButton.m_pIcon = &small;
    largeButton.m_pParent = &group;
    largeButton.m_nLevel = 2;
    largeButton.m_pIcon = &large;

    struct State {
        bool bHover, bPressed, bDropDown;
    };
    const State states[] = {{false, false, false}, {true, false, false}, {false, true, false}, {true, false, true}};
    const int nCell = 8;
    int nRowTop = y;
    int nWidth = 0;
    struct Kind {
        StubRibbonButton* pButton;
        int cx, cy;
    };
    const Kind kinds[] = {{&member, 36, 24}, {&smallButton, 90, 24}, {&largeButton, 64, 72}};
    for (const Kind& kind : kinds) {
        int nLeft = x;
        for (const State& state : states) {
            kind.pButton->m_bTracksMenu = state.bDropDown;
            const CRect rc(nLeft, nRowTop, nLeft + kind.cx, nRowTop + kind.cy);
            kind.pButton->m_rc = rc;
            CString strText = kind.pButton->GetText();
            CExtPaintManager::PushButtonPaintData data =
                RibbonRecord(*kind.pButton, rc, strText, state.bHover, state.bPressed, true, state.bDropDown);
            pm.PaintRibbonButton(dc, data);
            nLeft += kind.cx + nCell;
        }
        nWidth = std::max<int>(nWidth, nLeft - x);
        nRowTop += kind.cy + nCell;
    }
    return CSize(nWidth, nRowTop - y);
}

}  // namespace ribbontest
