// The scroll-bar paint record and the scroll-bar skin data. A scroll bar
// builds the record whenever it paints or tests the mouse, hands it to the
// paint manager and throws it away; a skin keeps one skin-data object per
// look and orientation it offers.
#pragma once
#include "ExtBitmapCache.h"
#include "ExtScrollBarGeometry.h"

class CExtScrollBar;

struct CExtPaintManager::PAINTSCROLLBARDATA {
    // Part numbers; the skin data adds the track and three glyph layers.
    enum : int {
        partNone = -1,
        partTrack = 0,
        partArrowStart = 1,
        partArrowEnd = 2,
        partThumb = 3,
        partPageBefore = 4,
        partPageAfter = 5,
        partGlyphStart = 6,
        partGlyphEnd = 7,
        partGripper = 8,
    };

    bool m_bHorizontal : 1;
    bool m_bEnabled : 1;
    // The mouse button is held on the hit part.
    bool m_bButtonDown : 1;
    // Selects the second image set of a skin.
    bool m_bAlternateSkin : 1;
    // The part under the mouse or being tracked (-1 none).
    int m_nHitPart;
    RECT m_rcBar;
    RECT m_rcPageBefore;
    RECT m_rcPageAfter;
    RECT m_rcArrowStart;
    RECT m_rcArrowEnd;
    RECT m_rcThumb;
    RECT m_rcTrack;
    // The scroll bar, not owned.
    CObject* m_pBar;
    LPARAM m_lParam;
    // As the window reported it.
    SCROLLINFO m_scrollInfo;

    // Lays the bar out; a null bar, or one whose orientation is unknown,
    // gives empty rectangles.
    PAINTSCROLLBARDATA(CExtScrollBar* pBar, bool bButtonDown = false, int nHitPart = -1, LPARAM lParam = 0);
    virtual ~PAINTSCROLLBARDATA() {}

    virtual void Paint(CDC& dc, CExtPaintManager* pPM);
    // Paints from skin data; whether the last image drew.
    virtual bool PaintSkinned(CDC& dc, CExtPaintManager* pPM, SCROLLBARSKINDATA* pSkin, BYTE nAlpha = 255);
    // The first of the arrows, the thumb and the pages that holds the point.
    virtual int HitTest(const POINT& pt) const;
    virtual int UpdateHitTest(const POINT& pt);
    // Parts 1-5; an empty rectangle for any other number.
    virtual RECT GetPartRect(int nPart) const;
    virtual RECT GetHitPartRect() const;

    // The zoom bar's look without skin data: background, slider line and
    // round buttons.
    void PaintZoomBar(CDC& dc, CExtPaintManager* pPM);
    // The zoom bar's background: its parent's when inherited, else the face.
    void PaintZoomBackground(CDC& dc, CExtPaintManager* pPM);
    // The slider line across the track with its middle tick, moved along the
    // bar by nTickShift: in clrLine, then one pixel down-right in clrLight
    // (-1: not drawn).
    void PaintZoomSlider(CDC& dc, int nTickShift, COLORREF clrLine, COLORREF clrLight);
    // Whether the scroll bar is a zoom bar.
    bool IsZoomBar() const;
};

struct CExtPaintManager::SCROLLBARSKINDATA {
    enum : int { kStateCount = 5, kPartCount = 9, kEntryCount = kStateCount * kPartCount };
    // Skin states.
    enum : int { stateDisabled = 0, stateNormal = 1, stateBarHovered = 2, stateHot = 3, statePressed = 4 };

    // Index = state * 9 + part.
    CExtBitmapCache m_images[kEntryCount];
    // Nine-part insets of each image.
    RECT m_insets[kEntryCount];
    // Filled under each part before its image (-1 none).
    COLORREF m_colors[kEntryCount];
    // The zoom bar's slider line (-1 not drawn).
    COLORREF m_clrZoomLineLight;
    COLORREF m_clrZoomLine;
    COLORREF m_clrZoomLineLightDisabled;
    COLORREF m_clrZoomLineDisabled;
    // Painted over the whole bar.
    CExtBitmapCache m_bmpBackground;
    RECT m_rcBackgroundInsets;
    // Insets of the arrow buttons and the thumb inside the bar.
    RECT m_rcPartMargins;

    SCROLLBARSKINDATA();
    virtual ~SCROLLBARSKINDATA();
    SCROLLBARSKINDATA(const SCROLLBARSKINDATA&) = delete;
    SCROLLBARSKINDATA& operator=(const SCROLLBARSKINDATA&) = delete;

    virtual void Empty();
    // The image of the state and part, falling back to lower states while
    // it is empty; the insets come from the entry returned, the colour is the
    // first one set on the way down.
    virtual CExtBitmapCache& GetPartImage(int nState, int nPart, RECT* pInsets = NULL, COLORREF* pColor = NULL);

    // Loaders of the looks: bitmap resources (RT_BITMAP of the module, the
    // program's when null) cut into rows. False when a required image does
    // not load. The three zoom loaders take the end-arrow, start-arrow and
    // thumb strips; the dock-bar id turns the thumb images for bars docked
    // left, right or at the bottom.
    virtual bool LoadZoomSkin(UINT nIdEndArrow, UINT nIdStartArrow, UINT nIdThumb, COLORREF clrZoomLineLight,
                              COLORREF clrZoomLine, COLORREF clrZoomLineLightDisabled,
                              COLORREF clrZoomLineDisabled, UINT nDockBarId, bool bPremultiplied,
                              HINSTANCE hModule = NULL);
    virtual bool LoadZoomSkinGrayed(UINT nIdEndArrow, UINT nIdStartArrow, UINT nIdThumb, COLORREF clrZoomLineLight,
                                    COLORREF clrZoomLine, COLORREF clrZoomLineLightDisabled,
                                    COLORREF clrZoomLineDisabled, UINT nDockBarId, bool bPremultiplied,
                                    HINSTANCE hModule = NULL);
    virtual bool LoadZoomSkinReordered(UINT nIdEndArrow, UINT nIdStartArrow, UINT nIdThumb,
                                       COLORREF clrZoomLineLight, COLORREF clrZoomLine,
                                       COLORREF clrZoomLineLightDisabled, COLORREF clrZoomLineDisabled,
                                       UINT nDockBarId, bool bPremultiplied, HINSTANCE hModule = NULL);
    // Button strip rows of nRowHeight, row 0 unused; ids of 0 are images the
    // look does without.
    virtual bool LoadBarSkin(UINT nIdButtons, int nRowHeight, UINT nIdGripper, const RECT* pButtonInsets,
                             COLORREF clrPart, COLORREF clrPagePressed, UINT nIdGlyphStart,
                             UINT nIdGlyphStartDisabled, UINT nIdGlyphEnd, UINT nIdGlyphEndDisabled, bool bRotate,
                             UINT nIdBackground, UINT nIdPagePressed, const RECT* pBackgroundInsets,
                             const RECT* pPartMargins, HINSTANCE hModule = NULL);
    // Rows from row 0, and a gripper strip of three rows of nGripperRowHeight.
    virtual bool LoadBarSkinStrips(UINT nIdButtons, int nRowHeight, UINT nIdGripper, int nGripperRowHeight,
                                   const RECT* pButtonInsets, COLORREF clrPart, COLORREF clrPagePressed,
                                   UINT nIdGlyphStart, UINT nIdGlyphStartDisabled, UINT nIdGlyphEnd,
                                   UINT nIdGlyphEndDisabled, bool bRotate, UINT nIdBackground,
                                   UINT nIdPagePressed, const RECT* pBackgroundInsets, const RECT* pPartMargins,
                                   HINSTANCE hModule = NULL);

    // The same cuts from images in memory (the loaders read the resources
    // and hand them on). Empty images stand for the ones a look does
    // without.
    enum class ZoomLayout { plain, grayed, reordered };
    struct ZoomLineColors {
        COLORREF clrLight, clrLine, clrLightDisabled, clrLineDisabled;
    };
    bool AssignZoomSkin(ZoomLayout layout, const CExtBitmap& bmpEndArrow, const CExtBitmap& bmpStartArrow,
                        const CExtBitmap& bmpThumb, const ZoomLineColors& colors, UINT nDockBarId,
                        bool bPremultiplied);
    struct BarImages {
        const CExtBitmap* pButtons = NULL;
        int nRowHeight = 0;
        // Row 0 of the strip holds the first state (else row 1).
        bool bStrips = false;
        const CExtBitmap* pGripper = NULL;
        // 0: the whole gripper image serves every state.
        int nGripperRowHeight = 0;
        const RECT* pButtonInsets = NULL;
        COLORREF clrPart = COLORREF(-1);
        COLORREF clrPagePressed = COLORREF(-1);
        const CExtBitmap* pGlyphStart = NULL;
        const CExtBitmap* pGlyphStartDisabled = NULL;
        const CExtBitmap* pGlyphEnd = NULL;
        const CExtBitmap* pGlyphEndDisabled = NULL;
        bool bRotate = false;
        const CExtBitmap* pBackground = NULL;
        const CExtBitmap* pPagePressed = NULL;
        const RECT* pBackgroundInsets = NULL;
        const RECT* pPartMargins = NULL;
    };
    bool AssignBarSkin(const BarImages& images);

    // The entry of a part and state, as GetPartImage gives it.
    CExtBitmapCache& GetImageOfPart(int nPart, int nState, RECT* pInsets = NULL, COLORREF* pColor = NULL)
    {
        return GetPartImage(nState, nPart, pInsets, pColor);
    }
    static int EntryIndex(int nState, int nPart) { return nState * kPartCount + nPart; }
};
