// A toolbar button that carries a slider beside its icon and text: a
// channel with a thumb, optionally flanked by two arrow buttons. The user
// drags the thumb, clicks the page areas or holds the arrows; the owner
// reads the position (the slider sends nothing and delivers no command).
#pragma once
#include "ExtBarButton.h"

class CExtBarSliderButton : public CExtBarButton {
    DECLARE_DYNCREATE(CExtBarSliderButton)
public:
    // Part indexes of the slider's rectangles.
    enum : int {
        partLabel = 0,
        partSlider = 1,
        partChannel = 2,
        partPageBefore = 3,
        partPageAfter = 4,
        partArrowBefore = 5,
        partArrowAfter = 6,
        partThumb = 7,
        partCount = 8,
    };
    // The timer that repeats a held arrow or page area, on the bar.
    enum : UINT { timerStepRepeat = 401, timerStepPeriod = 50 };

    CExtBarSliderButton(CExtToolControlBar* pBar = NULL, UINT nCmdID = 0, UINT nStyle = 0, ULONG nScrollTotal = 0,
                        ULONG nScrollPos = 0, ULONG nScrollPageSize = 0, int nArrowExtentH = 0,
                        int nArrowExtentV = 0, int nSliderExtentH = 50, int nSliderExtentV = 50);

    // The slider takes no menu, control, split part or id change.
    bool IsSeparatedDropDown() override { return false; }
    void SetSeparatedDropDown(bool bOn = true) override { (void)bOn; }
    bool IsAutoChangeID() override { return false; }
    void SetAutoChangeID(bool bOn = true) override { (void)bOn; }
    void SetCtrl(CWnd* pCtrl, bool bCtrlDeletesItself = false) override
    {
        (void)pCtrl;
        (void)bCtrlDeletesItself;
    }
    void SetRectImpl(const RECT& rc) override;
    void SetMenu(HMENU hMenu, bool bPopupStyle = true, bool bOwned = true) override
    {
        (void)hMenu;
        (void)bPopupStyle;
        (void)bOwned;
    }
    HMENU GetMenu() override { return NULL; }
    bool IsAbleToTrackMenuWhenDisabled() override { return false; }
    bool IsAbleToTrackMenu(bool bForCustomize = false) const override
    {
        (void)bForCustomize;
        return false;
    }
    bool IsMenuPopupStyle() const override { return false; }
    CSize CalculateLayout(CDC& dc, CSize sizePreCalc, bool bHorz) override;
    void PaintCompound(CDC& dc, bool bPaintParents, bool bPaintChildren, bool bChildrenOneLevel) override;
    UINT OnTrackPopup(CPoint point, bool bSelectAny, bool bForKeyTip) override;
    void OnHover(CPoint point, bool bOn, bool& bHandled) override;
    void OnClick(CPoint point, bool bDown) override;
    void OnDeliverCmd() override;

    virtual ULONG GetScrollTotal() const { return m_nScrollTotal; }
    // Moves the position down to the new total first when it lies above.
    virtual ULONG SetScrollTotal(ULONG nScrollTotal);
    virtual ULONG GetScrollPos() const { return m_nScrollPos; }
    virtual ULONG SetScrollPos(ULONG nScrollPos);
    virtual ULONG GetScrollPageSize() const { return m_nScrollPageSize; }
    virtual ULONG SetScrollPageSize(ULONG nScrollPageSize);
    virtual int GetArrowExtentH() const { return m_nArrowExtentH; }
    virtual int SetArrowExtentH(int nExtent);
    virtual int GetArrowExtentV() const { return m_nArrowExtentV; }
    virtual int SetArrowExtentV(int nExtent);
    virtual int GetSliderExtentH() const { return m_nSliderExtentH; }
    virtual int SetSliderExtentH(int nExtent);
    virtual int GetSliderExtentV() const { return m_nSliderExtentV; }
    virtual int SetSliderExtentV(int nExtent);
    // Places the label, slider, channel, arrows, page areas and thumb.
    virtual void RecalcSliderLayout();
    virtual void PaintSliderPart(CDC& dc, int nPart, bool bHorz);

    // 0 when the page size is not below the total; else the total without
    // arrow buttons and total - page size with them.
    ULONG GetScrollRange();
    CRect GetPartRect(int nPart) const;
    int GetHotPart() const { return m_nHotPart; }
    int GetPressedPart() const { return m_nPressedPart; }

protected:
    // Horizontal unless the bar is docked vertically and the button turns.
    bool IsSliderHorizontal();
    // The modal loop of a press on a part; bThumb drags, else steps.
    void TrackSlider(CPoint ptStart, int nPart);
    // One step of a page area or arrow; true when the position changed.
    bool StepPart(int nPart);

    ULONG m_nScrollTotal;
    ULONG m_nScrollPos;
    ULONG m_nScrollPageSize;
    int m_nArrowExtentH;
    int m_nArrowExtentV;
    int m_nSliderExtentH;
    int m_nSliderExtentV;
    RECT m_arrPartRects[partCount];
    int m_nPressedPart;
    int m_nHotPart;
};
