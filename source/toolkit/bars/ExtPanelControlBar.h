// A dockable, floatable bar that carries one child window instead of rows
// of buttons: its size follows the child's plus fixed margins, and it keeps
// the child at the top-left corner of its client area. It is a toolbar in
// panel mode (no chevron, no wrapping, no customization, never vertical).
#pragma once
#include "ExtToolControlBar.h"

class CExtPanelControlBar : public CExtToolControlBar {
    DECLARE_DYNCREATE(CExtPanelControlBar)
public:
    // Kinds of GetPanelSize.
    enum : int { dockKindFloating = 0, dockKindHorizontal = 1, dockKindVertical = 2 };

    CExtPanelControlBar();
    ~CExtPanelControlBar() override {}

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnCustomizeModeEnter() override {}
    virtual int CalcHorzDockedWidth();
    virtual int CalcVertDockedHeight();
    virtual CSize CalcFloatingSize();
    CSize CalcMinimalSize(bool bHorz) override;
    bool IsAlignedToRowThickness() const override { return false; }
    INT HitTestItem(CPoint point) const override { return CExtControlBar::HitTestItem(point); }
    CSize CalcLayout(DWORD dwMode, int nLength = -1) override;
    bool IsWrapToDockBarEnabled() override { return false; }
    CExtCustomizeSite* GetCustomizeSite() override { return NULL; }
    bool SetCustomizeSite(CExtCustomizeSite* pSite) override
    {
        (void)pSite;
        return false;
    }

    // The child's window size plus the margins (the kind is not used).
    virtual void CalcChildSizeWithMargins(CSize& size, int nDockKind);
    virtual CRect GetMargins() const { return CRect(m_nMarginLeft, m_nMarginTop, m_nMarginRight, m_nMarginBottom); }
    virtual void GetPanelSize(CSize& size, int nDockKind);
    // Moves the first child window to the inner top-left corner.
    virtual void RepositionChild(bool bRedraw = true);
    // Window size of the first child window, 0 x 0 without one.
    virtual CSize GetChildSize() const;

    int m_nMarginLeft;
    int m_nMarginTop;
    int m_nMarginRight;
    int m_nMarginBottom;

protected:
    void OnSize(UINT nType, int cx, int cy);
    void OnWindowPosChanged(WINDOWPOS* lpWndPos);
    void OnSetFocus(CWnd* pOldWnd);
    void OnPaint();
    DECLARE_MESSAGE_MAP()
};
