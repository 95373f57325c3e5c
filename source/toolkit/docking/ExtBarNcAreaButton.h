// The small buttons in a control bar's caption: close ("Hide"), auto-hide
// and options. Each knows its bar, its rectangle (in window coordinates of
// the window that shows the caption) and its hover and pressed state, and
// decides by itself whether it shows, where it sits, how it paints, what it
// answers to hit tests, cursor and tip queries and what a click does. The
// bar may take over any step through its caption-button hooks.
#pragma once
#include <afxwin.h>

class CExtControlBar;
class CExtPopupMenuTipWnd;
class CExtPopupMenuWnd;

class CExtBarNcAreaButton : public CObject {
    DECLARE_DYNCREATE(CExtBarNcAreaButton)
public:
    enum : BYTE { stateHover = 0x01, statePressed = 0x02, stateDisabled = 0x04, stateCombinedArea = 0x08 };
    // The hit code every caption button of the toolkit answers for a hit.
    enum : UINT { kButtonHitCode = HTMINBUTTON };
    // Caption-button glyph kinds of the paint manager.
    enum : int { glyphClose = 1, glyphOptions = 3, glyphAutoHide = 10, glyphAutoHidden = 11 };

    explicit CExtBarNcAreaButton(CExtControlBar* pBar = NULL);
    ~CExtBarNcAreaButton() override {}

    // Deletes the button object.
    virtual void OnNcDestroy();
    // Whether the auto-hide slider slides the bar in before the click.
    virtual bool HidesSliderOnClick() const { return true; }
    virtual void OnNcAreaReposition(CExtBarNcAreaButton* pPrevVisibleButton);
    virtual bool OnQueryVisibility();
    virtual void OnNcAreaDraw(CDC& dc);
    virtual UINT OnNcAreaHitTest(CPoint ptWindow);
    virtual HCURSOR OnNcAreaQueryCursor(CPoint ptWindow);
    virtual bool OnNcAreaClicked(CPoint ptWindow);
    virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI);

    CExtControlBar* GetBar() const { return m_pBar; }
    const CRect& GetRect() const { return m_rc; }
    void SetRect(const RECT& rc) { m_rc = rc; }
    BYTE GetState() const { return m_nState; }
    bool IsHover() const { return (m_nState & stateHover) != 0; }
    bool IsPressed() const { return (m_nState & statePressed) != 0; }
    void ModifyState(BYTE nRemove, BYTE nAdd) { m_nState = BYTE((m_nState & ~nRemove) | nAdd); }
    void ClearHoverAndPressed() { m_nState &= BYTE(~(stateHover | statePressed)); }

    bool IsBarFixedMode() const;
    bool IsBarVisible() const;
    bool IsBarFloating() const;
    CFrameWnd* GetDockingFrame() const;
    bool IsBarAutoHidden(bool* pbShown = NULL, bool* pbSliderActive = NULL) const;
    bool IsBarWndActive() const;
    // The caption rectangle and the window rectangle (screen) of the window
    // that shows the bar's caption; false when the bar shows no caption.
    bool GetBarNcAreaInfo(RECT* pRcCaption = NULL, RECT* pRcWindow = NULL, bool* pbCaptionAtTop = NULL,
                          bool* pbTextOnCaption = NULL) const;
    // The window whose window coordinates the rectangle is in.
    CWnd* GetCaptionWindow() const;
    void NcDrawDefault(CDC& dc, int nGlyph);
    INT_PTR OnToolHitTestWithText(TOOLINFO* pTI, UINT nStringID, LPCTSTR lpszFallback);
    INT_PTR DoToolHitTest(TOOLINFO* pTI, LPCTSTR lpszText);
    // Shows the button's tip in the tip window, over the button in the
    // window that shows the caption; ptScreen is the pointer.
    void ShowTip(CExtPopupMenuTipWnd* pTipWnd, CPoint ptScreen);
    // The options menu's painter of the part of its frame that joins the
    // button: the button drawn over its place in the caption.
    static void DrawCombinedArea(LPVOID pCookie, CDC& dc, const CWnd& wndMenu, const RECT& rcExclude,
                                 int eCombineAlign);

protected:
    // The click's completion hook, run only while the bar's window exists.
    void ClickDone(CExtControlBar* pBar, CPoint point);
    // The common start of a click: false when the bar took it or it ended
    // outside the button (bAnswer is then the click's answer), true when the
    // button carries it out itself.
    bool ClickIsOurs(CPoint ptWindow, bool& bAnswer);
    // The close and auto-hide buttons' hit test: the base's, with every hit
    // answering the toolkit's button code.
    UINT ButtonHitTest(CPoint ptWindow);

    CExtControlBar* m_pBar;
    CRect m_rc;
    BYTE m_nState;
};

class CExtBarNcAreaButtonClose : public CExtBarNcAreaButton {
    DECLARE_DYNCREATE(CExtBarNcAreaButtonClose)
public:
    explicit CExtBarNcAreaButtonClose(CExtControlBar* pBar = NULL) : CExtBarNcAreaButton(pBar) {}
    bool OnQueryVisibility() override;
    void OnNcAreaDraw(CDC& dc) override;
    UINT OnNcAreaHitTest(CPoint ptWindow) override;
    bool OnNcAreaClicked(CPoint ptWindow) override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) override;
};

class CExtBarNcAreaButtonAutoHide : public CExtBarNcAreaButton {
    DECLARE_DYNCREATE(CExtBarNcAreaButtonAutoHide)
public:
    explicit CExtBarNcAreaButtonAutoHide(CExtControlBar* pBar = NULL) : CExtBarNcAreaButton(pBar) {}
    void OnNcAreaReposition(CExtBarNcAreaButton* pPrevVisibleButton) override;
    bool OnQueryVisibility() override;
    void OnNcAreaDraw(CDC& dc) override;
    UINT OnNcAreaHitTest(CPoint ptWindow) override;
    bool OnNcAreaClicked(CPoint ptWindow) override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) override;
};

class CExtBarNcAreaButtonMenu : public CExtBarNcAreaButton {
    DECLARE_DYNCREATE(CExtBarNcAreaButtonMenu)
public:
    explicit CExtBarNcAreaButtonMenu(CExtControlBar* pBar = NULL) : CExtBarNcAreaButton(pBar) {}
    bool OnQueryVisibility() override;
    void OnNcAreaDraw(CDC& dc) override;
    UINT OnNcAreaHitTest(CPoint ptWindow) override;
    bool OnNcAreaClicked(CPoint ptWindow) override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) override;
};
