// The toolkit's own tooltip: a one-text tip in one of six shapes (two
// balloons with a tail, four rectangles), optionally with a 16 x 16 icon,
// shown after a delay beside an item and hidden when the cursor leaves it.
// Every tip object is listed in a process-wide list while it lives.
#pragma once
#include "AfxTypedPtr.h"
#include "ExtCmdIcon.h"
#include "ExtPopupMenuWnd.h"
#include "ExtShadowCtrl.h"
#include "ExtWndShadow.h"

class CExtPopupMenuTipWnd : public CExtPopupBaseWnd {
    DECLARE_DYNCREATE(CExtPopupMenuTipWnd)
public:
    CExtPopupMenuTipWnd();
    ~CExtPopupMenuTipWnd() override;

    // Tip styles: 1, 2 balloons (1 with the icon), 3 to 6 rectangles (3 and
    // 5 with the icon; 3 and 4 below the cursor or the item, 5 and 6 above
    // the item). Any other style has no shape.
    enum : int { styleNone = 0, styleBalloon = 1, styleBalloonNoIcon = 2, styleRectBelow = 3,
                 styleRectBelowNoIcon = 4, styleRectAbove = 5, styleRectAboveNoIcon = 6 };
    // Timers: show, hide when the cursor left the item, hide on buttons/keys.
    enum : UINT_PTR { timerShow = 669, timerCursorCheck = 671, timerInputCheck = 673, timerAnimation = 666 };

    virtual CString GetText() const { return m_sText; }
    // Null gives an empty text; blanks at both ends are trimmed.
    virtual void SetText(LPCTSTR sText);
    virtual int GetTipStyle() const { return m_nTipStyle; }
    virtual void SetTipStyle(int nTipStyle) { m_nTipStyle = nTipStyle; }
    // -1: the paint manager's tip shadow size. A changed size forgets the
    // painted shadow.
    virtual int GetTipShadowSize() const { return m_nTipShadowSize; }
    virtual void SetTipShadowSize(int nSize);
    // Shows the tip for the owner beside the item rectangle (screen
    // coordinates): positioned at once, shown after the quick delay when
    // another item's tip was visible, else after the normal delay, or at
    // once with bShowNow. Style 0 hides. False when the window cannot be
    // made or the style has no shape.
    virtual bool ShowTip(CWnd* pWndOwner, const RECT& rcItem, bool bShowNow = false, HDWP* pHDWP = NULL);
    // Stops the timers, hides the window and forgets owner and item.
    virtual void HideTip();
    // 0 when the layered shadow window does the shadow, else the stored
    // size or the paint manager's.
    virtual int GetEffectiveShadowSize() const;
    // The window region and size of the tip; null for a style without shape.
    virtual HRGN CalcLayout(CDC& dc, CSize& size);
    // Paints the tip on its client rectangle.
    virtual void PaintPopup(CDC& dc, bool bFinal);
    // Makes the layered shadow window of a rectangular tip.
    virtual void OnAnimationFinished();

    // The names the toolkit windows use.
    bool Show(CWnd* pWndOwner, const RECT& rcItem, bool bShowNow = false, HDWP* pHDWP = NULL)
    {
        return ShowTip(pWndOwner, rcItem, bShowNow, pHDWP);
    }
    void Hide() { HideTip(); }
    // Shown, or waiting for its show delay, for an owner.
    bool IsTipVisible() const { return m_hWndOwner != NULL; }
    HWND GetOwnerHwnd() const { return m_hWndOwner; }
    const RECT& GetItemRect() const { return m_rcItem; }
    BYTE GetPlacementFlags() const { return m_nPlacementFlags; }
    CPoint GetTipPosition() const { return m_ptTip; }

    // Every live tip object.
    static CTypedPtrList<CPtrList, CExtPopupMenuTipWnd*>& g_listAllTips;
    // Sets the tip's alpha again when it applies one and has a window.
    void ReapplyLayeredAlpha();

    // Balloon and rectangle metrics.
    enum : int { kBalloonMarginX = 12, kBalloonMarginY = 10, kTailWidth = 25, kTailHeight = 25, kIconGap = 5,
                 kAnchorOffset = 12, kDistanceBelowItem = 13, kIconSize = 16 };
    enum : BYTE { flagKeepOutsideItem = 0x01 };
    enum : BYTE { layeredTip = 0x01, layeredApplyAlpha = 0x02 };
    enum : BYTE { placeTailLeft = 0x01, placeTailTop = 0x02, placeRightEdge = 0x01, placeBottomEdge = 0x02 };
    enum : int { kNoCentre = -0x7fff };

    RECT m_rcOneShotPlacement = {0, 0, 0, 0};
    UINT m_nQuickShowDelay = 20;
    UINT m_nNormalShowDelay = 500;
    BYTE m_nFlags = 0;
    CFont m_font;
    CExtCmdIcon m_icon;
    CSize m_sizeTextMargins = CSize(3, 2);
    int m_nTipShadowSize = -1;
    CString m_sText;
    BYTE m_nPlacementFlags = 0;
    int m_nTipStyle = styleBalloon;
    BYTE m_nLayeredFlags = 0;
    CPoint m_ptCentre = CPoint(kNoCentre, kNoCentre);
    BYTE m_nAlpha = 255;
    HWND m_hWndOwner = NULL;

    RECT m_rcItem = {0, 0, 0, 0}; // the item, screen coordinates
    CPoint m_ptTip = CPoint(0, 0); // the tip position of the last showing

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override {}
    bool CreateTipWindow(CWnd* pWndOwner);
    // The font of the text: the tip's own, the skin's tip font or the
    // default GUI font.
    HFONT GetTextFont();
    // The region and window size of the tip's shape around content of the
    // given size (its text's, or a subclass's own content); null for a
    // style without shape.
    HRGN CalcShapeAround(CSize sizeContent, CSize& size);
    // Paints the shape (a balloon's body and frames, a rectangle's shadow
    // and, when asked, its background) with the icon, and answers where
    // the content goes.
    CRect PaintShape(CDC& dc, bool bFillRectangle);
    bool IsCreatedLayered() const;
    void SetLayeredAlpha(BYTE nAlpha);
    void OnShowTimer();
    void OnInputCheckTimer();
    void CreateLayeredShadow();
    // The monitor bounds for a point: its work area or its whole rectangle.
    static CRect GetBounds(const POINT& pt);
    static bool LoadBuiltInIcon(CExtCmdIcon& icon);
    HWND m_hWndCreatedFor = NULL;
};
