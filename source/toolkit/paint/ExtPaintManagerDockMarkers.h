// Dock-marker objects: they load and place the arrow images the docking code
// shows while a pane is dragged, and hand them to marker windows.
#pragma once
#include "ExtPaintManager.h"
#include "ExtBitmapCache.h"

// The marker looks (style numbers) a skin or a bar may ask for.
enum {
    dockMarkerStyleNone = 0,
    dockMarkerStyleBySkin = 1,
    dockMarkerStyle2008XP = 2,
    dockMarkerStyle2008Vista = 3,
    dockMarkerStyleAuto = 4,
};

// Marker types: single markers 0-4 and 8, groups 5-7, -1 empty.
enum {
    dockMarkerEmpty = -1,
    dockMarkerTop = 0,
    dockMarkerBottom = 1,
    dockMarkerLeft = 2,
    dockMarkerRight = 3,
    dockMarkerCentre = 4,
    dockMarkerEdgeArrows = 5,
    dockMarkerCompass = 6,
    dockMarkerCompassWithTabs = 7,
    dockMarkerTabCentre = 8,
};

// Green pixels of a marker image are transparent and cut its window shape.
const COLORREF kDockMarkerKeyColor = RGB(0, 255, 0);

class CExtPaintManager::DockMarkerBase {
public:
    DockMarkerBase(CExtPaintManager* pPM, int nStyle, int nMarkerType = dockMarkerEmpty,
                   const RECT& rcTarget = RECT{0, 0, 0, 0});
    DockMarkerBase(const DockMarkerBase&) = delete;
    DockMarkerBase& operator=(const DockMarkerBase&) = delete;

    virtual void RemoveChildren();
    virtual void DetachImages();
    virtual ~DockMarkerBase();
    virtual bool IsEmpty() const;
    virtual void Empty();
    // A hover id of 0 uses the normal image for both.
    virtual bool LoadImages(const RECT& rcTarget, int nMarkerType, COLORREF clrKey, UINT nNormalId,
                            UINT nHoverId = 0, LPCWSTR lpszResourceType = RT_BITMAP, HINSTANCE hModule = NULL);
    virtual bool SetImages(const RECT& rcTarget, int nMarkerType, COLORREF clrKey, const CExtBitmap& bmpNormal,
                           const CExtBitmap& bmpHover);
    // bInner: the child arrows of a group keep the compass (inner) images.
    virtual bool Create(bool bInner, int nMarkerType, const RECT& rcTarget);
    // Moves each image into a marker window (kept in the array when it has
    // a handle) and empties the marker; false when a window failed.
    virtual bool CreateWindows(bool bOuterSet, CTypedPtrArray<CPtrArray, CExtDynDockMarkerWnd*>& arrMarkerWnds,
                               CWnd* pWndOwner);
    virtual void Position(int nMarkerType, const RECT& rcReference, DockMarkerBase* pCentre = NULL);

    // Style 4 (automatic) becomes 3 on Vista or later with composition, else
    // 2; then 2 becomes 1 below Windows 2000 or below 24 bits per pixel.
    static int NormalizeStyle(int nStyle, bool bVistaOrLater, bool bComposition, bool b2000OrLater,
                              int nBitsPerPixel);
    // The same from the running system's facts.
    static int NormalizeStyleForSystem(int nStyle);

    int m_nMarkerType = dockMarkerEmpty;
    CExtBitmapCache m_bmpNormal, m_bmpHover, m_bmpFrame;
    CPoint m_ptFrameOffset = CPoint(0, 0);
    CRgn m_rgn;
    CSize m_sizeImage = CSize(0, 0);
    CTypedPtrArray<CPtrArray, DockMarkerBase*> m_arrChildren;
    RECT m_rcMarker = {0, 0, 0, 0};
    bool m_bOuter = false;
    CExtPaintManager* m_pPM = NULL;
    int m_nStyle = 0;

protected:
    // Where every image comes from; a test supplies images of its own.
    virtual bool LoadResourceImage(CExtBitmap& bmp, UINT nId, LPCWSTR lpszResourceType, HINSTANCE hModule);
    // The image ids of one single marker type; false for a group type.
    virtual bool GetImageIds(int nMarkerType, UINT& nNormalId, UINT& nHoverId) const;
    // Sets m_rcMarker from the reference rectangle and m_sizeImage.
    void PlaceOnReference(int nMarkerType, const RECT& rcReference);
    // Makes the frame image the marker's shape and size, moved inward by the
    // skin's offsets.
    bool TakeFrameImage(int nMarkerType, const RECT& rcReference, const CExtBitmap& bmpFrame);
    bool CreateGroup(bool bInner, int nMarkerType, const RECT& rcTarget);
};

// The framed look: frame-edge arrows drawn in front of larger frame images,
// compass arrows nudged toward the compass centre.
class CExtPaintManager::DockMarkerBeta2 : public CExtPaintManager::DockMarkerBase {
public:
    DockMarkerBeta2(CExtPaintManager* pPM, int nStyle, int nMarkerType = dockMarkerEmpty,
                    const RECT& rcTarget = RECT{0, 0, 0, 0});
    bool Create(bool bInner, int nMarkerType, const RECT& rcTarget) override;
    void Position(int nMarkerType, const RECT& rcReference, DockMarkerBase* pCentre = NULL) override;

protected:
    bool GetImageIds(int nMarkerType, UINT& nNormalId, UINT& nHoverId) const override;
};

// The flat markers with hover images; XP and Vista differ in images and in
// how far compass arrows stand from the centre.
class CExtPaintManager::DockMarker2008XP : public CExtPaintManager::DockMarkerBase {
public:
    DockMarker2008XP(CExtPaintManager* pPM, int nStyle, int nMarkerType = dockMarkerEmpty,
                     const RECT& rcTarget = RECT{0, 0, 0, 0});
    bool Create(bool bInner, int nMarkerType, const RECT& rcTarget) override;
    void Position(int nMarkerType, const RECT& rcReference, DockMarkerBase* pCentre = NULL) override;

protected:
    bool GetImageIds(int nMarkerType, UINT& nNormalId, UINT& nHoverId) const override;
    virtual int GetCompassSpread() const { return 18; }
    virtual UINT GetFirstImageId() const { return 30630; }
};

class CExtPaintManager::DockMarker2008Vista : public CExtPaintManager::DockMarker2008XP {
public:
    DockMarker2008Vista(CExtPaintManager* pPM, int nStyle, int nMarkerType = dockMarkerEmpty,
                        const RECT& rcTarget = RECT{0, 0, 0, 0});

protected:
    int GetCompassSpread() const override { return 9; }
    UINT GetFirstImageId() const override { return 30650; }
};

// The docking highlight's pixels, shared by the layered bitmap and the
// fallback buffer. Buffers are 32-bit DIB pixels (blue in the low byte),
// stored bottom-up: row k holds the shape's line height - 1 - k.
enum { dockHighlightOutside = 0, dockHighlightFill = 1, dockHighlightBorder = 2 };
// Classifies one point (top-down coordinates) of the highlight shape: the
// whole area, or the union of body and tab; the border runs along the
// shape's outer edges only, never along the seam between body and tab.
int ClassifyDockHighlightPoint(int x, int y, int nWidth, int nHeight, bool bTabShape, const RECT* prcBody,
                               const RECT* prcTab, int nBorderWidth);
// The layered highlight: shape pixels premultiplied at alpha 128, others 0.
void FillDockHighlightPremultiplied(DWORD* pBottomUp, int nWidth, int nHeight, bool bTabShape,
                                    const RECT* prcBody, const RECT* prcTab, COLORREF clrFill,
                                    COLORREF clrBorder, int nBorderWidth);
// The fill colour: COLOR_HIGHLIGHT for -1, and the flat markers' own blue
// when the skin's marker look is 2 or 3.
COLORREF ResolveDockHighlightFill(COLORREF clr, int nMarkerLook);
COLORREF ResolveDockHighlightBorder(COLORREF clrBorder, int nBorderWidth);
