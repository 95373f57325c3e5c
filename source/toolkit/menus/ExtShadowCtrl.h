// The layered shadow window of a popup: a click-through window with
// per-pixel alpha placed right behind the popup, showing a built-in shadow
// picture stretched to the popup's size. Used where layered windows exist
// and the screen has more than 14 bits per pixel.
#pragma once
#include <afxwin.h>
#include "AfxGdi.h"
#include "ExtBitmap.h"

class CExtShadowCtrl : public CWnd {
    DECLARE_DYNCREATE(CExtShadowCtrl)
public:
    CExtShadowCtrl();
    ~CExtShadowCtrl() override;

    // Windows 2000 or later, both layered-window functions present, more
    // than 14 bits per pixel, and the screen blends per-pixel alpha.
    virtual bool IsAvailable() const;
    // Creates and shows the shadow window of the popup; the kind is the
    // shadow size (0 makes nothing, values outside 0 to 5 mean 6). False,
    // leaving no window, when it cannot be made or shown.
    virtual bool CreateShadow(CWnd* pWndPopup, int nShadowKind);
    // Hands the bitmap to the layered window with the constant alpha.
    virtual bool UpdateLayeredImage(HBITMAP hBitmap, BYTE nAlpha);
    // The same with the control's own layered image.
    bool UpdateAlpha(BYTE nAlpha);

    static const wchar_t* const g_sClassName;
    // The kind a size stands for: 0 stays 0, 1 to 5 stay, the rest is 6.
    static int NormalizeKind(int nShadowKind);
    // How far the window reaches beyond the popup at right and bottom, and
    // the nine-part margins of the picture, by kind (1 to 6).
    static int GetExtension(int nKind);
    static int GetMargin(int nKind);
    // The alpha of band pixel i (0 next to the popup) of the right or the
    // bottom band, by kind.
    static BYTE GetBandAlpha(int nKind, bool bRightBand, int i);
    // The built-in 32 x 32 picture of the kind, straight alpha.
    static bool BuildPicture(CExtBitmap& bmp, int nKind);
    HWND GetPopupHwnd() const { return m_hWndPopup; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool RegisterShadowClass();
    // The image for the shadow rectangle; a popup menu drawn together with
    // its area gets a shadow around both.
    bool MakeLayeredImage(const CRect& rcShadow, HWND hWndPopup);

public:
    CExtBitmap m_bmpShadow;
    CBitmap m_bmpLayered;
    CRect m_rcExtension;
    CRect m_rcMargins;
    HWND m_hWndPopup = NULL;
};
