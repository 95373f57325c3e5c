// The window that shows the new width of a field button while the user
// drags one of its edges in customize mode: a hollow, topmost frame over
// the field that follows the pointer until the button is released (accept)
// or anything else happens (cancel). It exists only while one resize runs.
#pragma once
#include "ExtCustomizeSite.h"

class CExtCustomizeSite::CResizerWnd : public CWnd {
public:
    static constexpr LPCWSTR kClassName = L"DaraVUD-CustomizeSite-ResizerWindow";

    CResizerWnd(CExtCustomizeSite* pSite, bool bHorizontal);
    ~CResizerWnd() override;

    // Tracks the rectangle (client coordinates of the target) with its left
    // or top edge (direction <= 0) or its right or bottom edge moving, its
    // extent kept within nMin..nMax. True, with the new rectangle written
    // back, when accepted; false when cancelled, when the target went away
    // or the window could not be made.
    virtual bool DoResize(HWND hWndTarget, RECT& rcItem, int nDirection, int nMin, int nMax);

    // The frame's thickness for a gripper cell: half of each side minus 1,
    // at least 2.
    static CSize CalcFrameThickness(CSize sizeGripper);
    CSize GetFrameThickness() const { return m_sizeFrame; }
    // The tracked rectangle after ClampRect (screen coordinates).
    static void ClampRect(CRect& rc, bool bHorizontal, int nDirection, int nMin, int nMax);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override {}
    bool IsHorizontal() const { return (m_nFlags & flagHorizontal) != 0; }
    void UpdateWindowPos(bool bReadRect);
    void BuildFrameRegion();
    void RedrawTarget();
    // Ends the window on every way out of the loop.
    void DestroyResizer();

    enum : BYTE { flagHorizontal = 0x01 };

    CExtCustomizeSite* m_pSite;
    HWND m_hWndTarget = NULL;
    COLORREF m_clrFrame;
    CSize m_sizeFrame;
    CRect m_rcTrack;
    int m_nDirection = 0;
    int m_nMin = 0;
    int m_nMax = 0;
    BYTE m_nFlags = 0;
    HCURSOR m_hCursor = NULL;
    bool m_bOwnCursor = false;
    CRgn m_rgn;
    // Set when the window lost the capture or was told to cancel modes.
    bool m_bCancelled = false;
};
