// A dock-marker window: a topmost popup shaped like its marker image that the
// docking code shows while a pane is dragged in marker style. It owns copies
// of the images and the region it was given, and deletes itself after its
// last message. Markers poll the cursor (timer 77) to switch between their
// normal and hot images, fade in and out through their layered alpha (timer
// 88), and own the translucent highlight that shows where a pane will go.
// The static part keeps the two process-wide marker sets of a drag: the
// frame-edge set and the set of the target under the cursor.
#pragma once
#include <afxwin.h>
#include "AfxTypedPtr.h"
#include "ExtBitmapCache.h"
#include "ExtPmBridge.h"

class CExtDynDockHighlightWnd;
class CExtPaintManager;

class CExtDynDockMarkerWnd : public CWnd, public CExtPmBridge {
    DECLARE_DYNAMIC(CExtDynDockMarkerWnd)
public:
    typedef CTypedPtrArray<CPtrArray, CExtDynDockMarkerWnd*> MarkerSet;

    enum : UINT_PTR { kHoverTimerId = 77, kFadeTimerId = 88 };
    enum : UINT { kHoverTimerPeriod = 50, kFadeTimerPeriod = 1 };

    // Creates the window hidden at rcScreen (screen coordinates), owned by
    // pWndOwner, shaped by hRgn (which the window takes in every case).
    // The images are copied. The object has no window when creation failed;
    // the caller then deletes it.
    CExtDynDockMarkerWnd(CWnd* pWndOwner, bool bOuterSet, int nMarkerType, const CExtBitmap& bmpNormal,
                         const CExtBitmap& bmpHover, HRGN hRgn, const RECT& rcScreen, const CExtBitmap& bmpFrame,
                         int nFrameOffsetX, int nFrameOffsetY, bool bOuter);
    ~CExtDynDockMarkerWnd() override;

    BOOL DestroyWindow() override;

    // ---- one marker ----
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

    // The window the marker belongs to; null for a frame-edge marker.
    HWND GetTargetHwnd() const { return m_hWndTarget; }
    void SetTargetHwnd(HWND hWndTarget) { m_hWndTarget = hWndTarget; }
    // Arrows and the tab centre can be dropped on; the centre plate cannot.
    bool IsHitTestable() const;
    // The dragging-state kind a drop on this marker means (0: none).
    int GetDraggingKind() const;
    bool IsFading() const { return (m_nFlags & flagFading) != 0; }
    bool IsDestroyPending() const { return (m_nFlags & flagDestroyPending) != 0; }
    int GetFadePercent() const { return m_nFadePercent; }
    // The window of the marker of the same target under the cursor; kept on
    // a target set's centre plate.
    HWND GetHotSideMarker() const { return m_hWndHotSide; }
    CExtDynDockHighlightWnd* GetHighlight() const { return m_pHighlight; }

    // Frame image, normal or hover image at the frame offset, then the paint
    // manager's marker outline.
    virtual void PaintMarker(CDC& dc);

    // Shows or hides the marker, fading when asked and possible. True.
    bool ShowMarker(bool bShow, bool bAnimate);
    void StartFade(bool bShow);
    void FinishFade();
    // Highlights the marker (makes its highlight window) or removes it;
    // false when the highlight could not be made.
    bool SetHovered(bool bOn);

    // One hover poll (timer 77) and one fade step (timer 88).
    void OnHoverTick();
    void OnFadeTick();

    HWND GetBridgeWindow() const override { return m_hWnd; }

    // ---- the sets of a drag ----
    static MarkerSet& FrameEdgeSet();
    static MarkerSet& TargetSet();
    // The target window of the target set; null when there is none.
    static HWND GetCurrentTarget();
    static void SetCurrentTarget(HWND hWndTarget);
    // The hidden topmost popup owning every marker and highlight window;
    // made when needed, null when that failed.
    static CWnd* GetSharedOwner(bool bCreate);

    static void CreateFrameEdgeMarkers(CFrameWnd* pFrame, bool bShow, CExtPaintManager* pPM = NULL);
    static void UpdateTargetMarkers(CFrameWnd* pFrame, bool bShow, CExtPaintManager* pPM = NULL);
    static void ShowMarkers(MarkerSet& arrMarkers, bool bShow, bool bAnimate);
    static void ShowAllMarkers(bool bShow);
    // Hides and destroys every marker window of the set and empties it; a
    // marker fading out goes when its fade ends.
    static void DestroyAllMarkers(MarkerSet& arrMarkers, bool bAnimate);
    // Both sets, the shared owner window and the current target.
    static void DestroyDragMarkers();
    static void UnhoverOthers(MarkerSet& arrMarkers, CExtDynDockMarkerWnd* pExcept, bool bDispatch);
    static void UnhoverAllExcept(CExtDynDockMarkerWnd* pExcept, bool bDispatch);
    static void UnhoverAll(bool bDispatch);
    static CExtDynDockMarkerWnd* FindMarker(HWND hWndTarget, int nMarkerType, bool bOuter);
    // The live marker whose window is hWnd, or null.
    static CExtDynDockMarkerWnd* FromHandleIfMarker(HWND hWnd);

    // Layered windows (WS_EX_LAYERED) can be made; alpha can be changed.
    static bool CanUseLayered();
    static bool CanChangeAlpha();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

private:
    enum : BYTE { flagDestroyPending = 0x01, flagFading = 0x02, flagFadeShown = 0x04 };

    // The key-coloured pixels of an image become fully transparent, so that
    // an arrow drawn over its frame leaves the frame showing around it.
    static void CopyKeyed(CExtBitmapCache& bmpTo, const CExtBitmap& bmpFrom);
    static void DrawKeyed(CExtBitmapCache& bmp, HDC hDC, int x, int y);
    static bool RegisterDockMarkerClass();
    void SetAlpha(BYTE nAlpha);

    bool m_bOuterSet;
    int m_nMarkerType;
    CExtBitmapCache m_bmpNormal, m_bmpHover, m_bmpFrame;
    CPoint m_ptFrameOffset;
    CRect m_rcScreen;
    bool m_bOuter;
    int m_nHotState = 0;
    int m_nHotPart = -1;
    HWND m_hWndTarget = NULL;
    HWND m_hWndHotSide = NULL;
    CExtDynDockHighlightWnd* m_pHighlight = NULL;
    BYTE m_nFlags = 0;
    int m_nFadePercent = 100;
    // Set once the window exists: only then does the window delete the
    // object after its last message.
    bool m_bAutoDelete = false;
};
