// A dock-marker window: a topmost popup shaped like its marker image that the
// docking code shows while a pane is dragged. It owns copies of the images
// and the region it was given, and deletes itself after its last message.
#pragma once
#include <afxwin.h>
#include "AfxTypedPtr.h"
#include "ExtBitmapCache.h"
#include "ExtPmBridge.h"

class CExtDynDockMarkerWnd : public CWnd, public CExtPmBridge {
    DECLARE_DYNAMIC(CExtDynDockMarkerWnd)
public:
    // Creates the window at rcScreen (screen coordinates), owned by
    // pWndOwner, shaped by hRgn (which the window takes in every case).
    // The images are copied. The object has no window when creation failed;
    // the caller then deletes it.
    CExtDynDockMarkerWnd(CWnd* pWndOwner, bool bOuterSet, int nMarkerType, const CExtBitmap& bmpNormal,
                         const CExtBitmap& bmpHover, HRGN hRgn, const RECT& rcScreen, const CExtBitmap& bmpFrame,
                         int nFrameOffsetX, int nFrameOffsetY, bool bOuter);
    ~CExtDynDockMarkerWnd() override;

    // Hides and destroys every marker window of the array and empties it.
    // bOuterSet names which registry the docking code clears; the windows
    // go the same way for both.
    static void DestroyAllMarkers(CTypedPtrArray<CPtrArray, CExtDynDockMarkerWnd*>& arrMarkerWnds,
                                  bool bOuterSet);

    // Hot state 1 shows the hover image. For a compass centre the hot part
    // names the hovered arm (marker types 0-3) or its centre (8); -1 none.
    void SetHotState(int nHotState, int nHotPart = -1);
    int GetHotState() const { return m_nHotState; }
    int GetHotPart() const { return m_nHotPart; }
    int GetMarkerType() const { return m_nMarkerType; }
    bool IsOuterSet() const { return m_bOuterSet; }
    bool IsOuter() const { return m_bOuter; }
    // The marker draws a frame image behind its arrow.
    bool HasFrameImage() const { return !m_bmpFrame.IsEmpty(); }
    const CRect& GetMarkerRect() const { return m_rcScreen; }

    // Frame image, normal or hover image at the frame offset, then the paint
    // manager's marker outline.
    void PaintMarker(CDC& dc);

    HWND GetBridgeWindow() const override { return m_hWnd; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

private:
    // The key-coloured pixels of an image become fully transparent, so that
    // an arrow drawn over its frame leaves the frame showing around it.
    static void CopyKeyed(CExtBitmapCache& bmpTo, const CExtBitmap& bmpFrom);
    static void DrawKeyed(CExtBitmapCache& bmp, HDC hDC, int x, int y);

    bool m_bOuterSet;
    int m_nMarkerType;
    CExtBitmapCache m_bmpNormal, m_bmpHover, m_bmpFrame;
    CPoint m_ptFrameOffset;
    CRect m_rcScreen;
    bool m_bOuter;
    int m_nHotState = 0;
    int m_nHotPart = -1;
    // Set once the window exists: only then does the window delete the
    // object after its last message.
    bool m_bAutoDelete = false;
};
