// Marker objects: loading, shaping and placing the dock-marker images, and
// building the marker sets (edge arrows, compass) from single markers.
#include "ExtPaintManagerDockMarkers.h"

#include "ExtDWM.h"
#include "ExtDynDockMarkerWnd.h"
#include "ExtPaintManagerHolder.h"

namespace {

int RectWidth(const RECT& rc) { return rc.right - rc.left; }
int RectHeight(const RECT& rc) { return rc.bottom - rc.top; }

// Also guards the four-entry tables below, which are indexed directly by marker type 0 to 3.
bool IsArrowType(int nMarkerType) { return nMarkerType >= dockMarkerTop && nMarkerType <= dockMarkerRight; }

}  // namespace

typedef CExtPaintManager::DockMarkerBase DockMarkerBase;

// The two steps chain: automatic without composition on a 16-bit screen becomes 2, then 1. Other
// styles pass unchanged, and normalizing a result again under the same conditions changes nothing,
// so CreateDockMarker and the constructor can both do it.
int DockMarkerBase::NormalizeStyle(int nStyle, bool bVistaOrLater, bool bComposition, bool b2000OrLater,
                                   int nBitsPerPixel)
{
    if (nStyle == dockMarkerStyleAuto)
        nStyle = (bVistaOrLater && bComposition) ? dockMarkerStyle2008Vista : dockMarkerStyle2008XP;
    if (nStyle == dockMarkerStyle2008XP && !(b2000OrLater && nBitsPerPixel >= 24))
        nStyle = dockMarkerStyleBySkin;
    return nStyle;
}

int DockMarkerBase::NormalizeStyleForSystem(int nStyle)
{
    return NormalizeStyle(nStyle, g_PaintManagerHolder.IsWinVistaOrLater(),
                          g_PaintManagerHolder.m_DWM.IsCompositionEnabled(), g_PaintManagerHolder.IsWin2000OrLater(),
                          CExtPaintManager::GetScreenColorDepth());
}

// Virtual calls made here reach only the base versions. Derived constructors therefore leave the
// type empty in this call and run Create themselves, once their own image ids and positioning are
// in force.
DockMarkerBase::DockMarkerBase(CExtPaintManager* pPM, int nStyle, int nMarkerType, const RECT& rcTarget)
    : m_pPM(pPM), m_nStyle(NormalizeStyleForSystem(nStyle))
{
    if (nMarkerType != dockMarkerEmpty)
        Create(false, nMarkerType, rcTarget);
}

DockMarkerBase::~DockMarkerBase() { Empty(); }

// A marker owns its children, and deleting a child empties it in turn, so a whole tree goes at
// once.
void DockMarkerBase::RemoveChildren()
{
    for (INT_PTR i = 0; i < m_arrChildren.GetSize(); ++i)
        delete m_arrChildren[i];
    m_arrChildren.RemoveAll();
}

// Gives up the region without deleting it, for use once a marker window has taken it over. Empty,
// by contrast, destroys the region.
void DockMarkerBase::DetachImages()
{
    m_bmpNormal.Empty();
    m_bmpHover.Empty();
    m_rgn.Detach();
}

bool DockMarkerBase::IsEmpty() const { return m_nMarkerType == dockMarkerEmpty; }

// Leaves m_bOuter alone on purpose: CreateGroup sets it before Create, and Create starts by
// calling this.
void DockMarkerBase::Empty()
{
    m_bmpNormal.Empty();
    m_bmpHover.Empty();
    m_rgn.DeleteObject();
    m_nMarkerType = dockMarkerEmpty;
    m_sizeImage = CSize(0, 0);
    ::SetRectEmpty(&m_rcMarker);
    RemoveChildren();
}

bool DockMarkerBase::LoadResourceImage(CExtBitmap& bmp, UINT nId, LPCWSTR lpszResourceType, HINSTANCE hModule)
{
    return bmp.LoadFromResource(MAKEINTRESOURCEW(nId), lpszResourceType, hModule);
}

bool DockMarkerBase::LoadImages(const RECT& rcTarget, int nMarkerType, COLORREF clrKey, UINT nNormalId,
                                UINT nHoverId, LPCWSTR lpszResourceType, HINSTANCE hModule)
{
    if (nHoverId == 0)
        nHoverId = nNormalId;
    // Both images are loaded into locals first, so a failed load leaves the marker's members
    // untouched.
    CExtBitmap bmpNormal, bmpHover;
    if (!LoadResourceImage(bmpNormal, nNormalId, lpszResourceType, hModule) ||
        !LoadResourceImage(bmpHover, nHoverId, lpszResourceType, hModule))
        return false;
    return SetImages(rcTarget, nMarkerType, clrKey, bmpNormal, bmpHover);
}

// Everything that can fail is checked before a member changes. The two images must match in size
// because they share one region, cut from the normal image, and one marker rectangle.
bool DockMarkerBase::SetImages(const RECT& rcTarget, int nMarkerType, COLORREF clrKey, const CExtBitmap& bmpNormal,
                               const CExtBitmap& bmpHover)
{
    if (bmpNormal.IsEmpty() || bmpNormal.GetSize() != bmpHover.GetSize())
        return false;
    HRGN hRgn = bmpNormal.CreateRegion(false, clrKey);
    if (hRgn == NULL)
        return false;
    m_sizeImage = bmpNormal.GetSize();
    m_bmpNormal.AssignFromBitmap(bmpNormal);
    m_bmpHover.AssignFromBitmap(bmpHover);
    // The old region has to go before Attach, which takes ownership of the new handle.
    m_rgn.DeleteObject();
    m_rgn.Attach(hRgn);
    m_nMarkerType = nMarkerType;
    // Position needs the size, region and normal image set above, and may replace size and region
    // with those of a frame. Tinting comes last, so the region is cut, and any frame copied from
    // the normal image, before colours change.
    Position(nMarkerType, rcTarget, NULL);
    m_pPM->TintDockMarkerBitmap(nMarkerType, m_bmpNormal, clrKey, m_bmpHover, clrKey);
    return true;
}

bool DockMarkerBase::GetImageIds(int nMarkerType, UINT& nNormalId, UINT& nHoverId) const
{
    // Indexed by marker type, so the order must follow top, bottom, left, right, centre. The hover
    // id of 0 makes LoadImages use the same picture twice; only tinting can then tell them apart.
    static const UINT kIds[] = {30347, 30343, 30344, 30345, 30348};
    nHoverId = 0;
    if (nMarkerType >= dockMarkerTop && nMarkerType <= dockMarkerCentre)
        nNormalId = kIds[nMarkerType];
    else if (nMarkerType == dockMarkerTabCentre)
        nNormalId = 30346;
    else
        return false;
    return true;
}

// Larger groups are built on this same object by calling Create for the next smaller one, then
// adding a marker: compass with tabs, compass, edge arrows. The nested Create must come first,
// because it empties the marker and would delete children added earlier.
bool DockMarkerBase::CreateGroup(bool bInner, int nMarkerType, const RECT& rcTarget)
{
    if (nMarkerType == dockMarkerEdgeArrows) {
        // The slots start as null, so after a failure all four can be deleted even if some were
        // never filled.
        DockMarkerBase* arrArrows[4] = {};
        bool bOk = true;
        for (int i = 0; i < 4 && bOk; ++i) {
            arrArrows[i] = m_pPM->CreateDockMarker(m_nStyle);
            // Must precede Create, which reads the flag while choosing image ids and positioning
            // the arrow.
            if (!bInner)
                arrArrows[i]->m_bOuter = true;
            bOk = arrArrows[i]->Create(true, dockMarkerTop + i, rcTarget);
        }
        if (!bOk) {
            for (DockMarkerBase* pArrow : arrArrows)
                delete pArrow;
            return false;
        }
        for (DockMarkerBase* pArrow : arrArrows)
            m_arrChildren.Add(pArrow);
        m_nMarkerType = dockMarkerEdgeArrows;
        return true;
    }
    if (nMarkerType == dockMarkerCompass) {
        // The arrows are created as inner ones, whatever the caller passed, so they get no edge
        // frames.
        if (!Create(true, dockMarkerEdgeArrows, rcTarget))
            return false;
        DockMarkerBase* pCentre = m_pPM->CreateDockMarker(m_nStyle);
        if (!pCentre->Create(true, dockMarkerCentre, rcTarget)) {
            delete pCentre;
            // Also deletes the four arrows that the nested Create has already added.
            Empty();
            return false;
        }
        // The box leaves 6 pixels around the centre image. A 40x40 image in an 800x600 target at
        // the origin gets a 52x52 box from (374, 274) to (426, 326), and the arrows are aligned to
        // its sides.
        CSize sizeBox = pCentre->m_sizeImage + CSize(12, 12);
        RECT rcBox;
        rcBox.left = rcTarget.left + (RectWidth(rcTarget) - sizeBox.cx) / 2;
        rcBox.top = rcTarget.top + (RectHeight(rcTarget) - sizeBox.cy) / 2;
        rcBox.right = rcBox.left + sizeBox.cx;
        rcBox.bottom = rcBox.top + sizeBox.cy;
        pCentre->Position(dockMarkerCentre, rcBox, NULL);
        for (INT_PTR i = 0; i < m_arrChildren.GetSize(); ++i) {
            DockMarkerBase* pArrow = m_arrChildren[i];
            pArrow->m_bOuter = false;
            // Passing the centre marker selects the compass shift in the derived looks instead of
            // the edge frame.
            pArrow->Position(pArrow->m_nMarkerType, rcBox, pCentre);
        }
        // The centre must stay child 0: the tabbed compass reads its rectangle there, and
        // CreateWindows makes windows in child order.
        m_arrChildren.InsertAt(0, pCentre);
        m_nMarkerType = dockMarkerCompass;
        return true;
    }
    if (nMarkerType == dockMarkerCompassWithTabs) {
        if (!Create(true, dockMarkerCompass, rcTarget))
            return false;
        DockMarkerBase* pTabs = m_pPM->CreateDockMarker(m_nStyle);
        RECT rcCentre = m_arrChildren[0]->m_rcMarker;
        if (!pTabs->Create(true, dockMarkerTabCentre, rcTarget)) {
            delete pTabs;
            Empty();
            return false;
        }
        // Create placed the tab marker in the middle of the target; this moves it onto the compass
        // centre.
        pTabs->Position(dockMarkerTabCentre, rcCentre, m_arrChildren[0]);
        m_arrChildren.InsertAt(1, pTabs);
        m_nMarkerType = dockMarkerCompassWithTabs;
        return true;
    }
    return false;
}

bool DockMarkerBase::Create(bool bInner, int nMarkerType, const RECT& rcTarget)
{
    Empty();
    if (nMarkerType == dockMarkerEmpty)
        return true;
    UINT nNormalId = 0, nHoverId = 0;
    // GetImageIds decides what is a single marker, so bInner matters only for groups; single
    // arrows go by m_bOuter.
    if (GetImageIds(nMarkerType, nNormalId, nHoverId))
        return LoadImages(rcTarget, nMarkerType, kDockMarkerKeyColor, nNormalId, nHoverId);
    if (nMarkerType >= dockMarkerEdgeArrows && nMarkerType <= dockMarkerCompassWithTabs)
        return CreateGroup(bInner, nMarkerType, rcTarget);
    Empty();
    return false;
}

// Puts the image flush against the marker's own side of the reference and centres it along the
// other axis. A right marker 30 wide in a reference ending at 800 spans 770 to 800. Other types
// keep the whole reference rectangle.
void DockMarkerBase::PlaceOnReference(int nMarkerType, const RECT& rcReference)
{
    m_rcMarker = rcReference;
    const int cx = m_sizeImage.cx, cy = m_sizeImage.cy;
    const int nCentreX = rcReference.left + (RectWidth(rcReference) - cx) / 2;
    const int nCentreY = rcReference.top + (RectHeight(rcReference) - cy) / 2;
    switch (nMarkerType) {
    case dockMarkerTop:
        ::SetRect(&m_rcMarker, nCentreX, rcReference.top, nCentreX + cx, rcReference.top + cy);
        break;
    case dockMarkerBottom:
        ::SetRect(&m_rcMarker, nCentreX, rcReference.bottom - cy, nCentreX + cx, rcReference.bottom);
        break;
    case dockMarkerLeft:
        ::SetRect(&m_rcMarker, rcReference.left, nCentreY, rcReference.left + cx, nCentreY + cy);
        break;
    case dockMarkerRight:
        ::SetRect(&m_rcMarker, rcReference.right - cx, nCentreY, rcReference.right, nCentreY + cy);
        break;
    case dockMarkerCentre:
    case dockMarkerTabCentre:
        ::SetRect(&m_rcMarker, nCentreX, nCentreY, nCentreX + cx, nCentreY + cy);
        break;
    default:
        break;
    }
}

void DockMarkerBase::Position(int nMarkerType, const RECT& rcReference, DockMarkerBase*)
{
    PlaceOnReference(nMarkerType, rcReference);
}

bool DockMarkerBase::TakeFrameImage(int nMarkerType, const RECT& rcReference, const CExtBitmap& bmpFrame)
{
    // The region is made first, so on failure the marker keeps its old shape, size and place.
    HRGN hRgn = bmpFrame.CreateRegion(false, kDockMarkerKeyColor);
    if (hRgn == NULL)
        return false;
    m_bmpFrame.AssignFromBitmap(bmpFrame);
    m_rgn.DeleteObject();
    m_rgn.Attach(hRgn);
    // Must be set before PlaceOnReference, which now has to place the frame rather than the arrow.
    m_sizeImage = bmpFrame.GetSize();
    PlaceOnReference(nMarkerType, rcReference);
    // Offsets point away from the marker's edge: with an inset of 5, a right marker at 770 to 800
    // moves to 765 to 795.
    const RECT rcInset = m_pPM->GetDockMarkerOffsets();
    int dx = 0, dy = 0;
    switch (nMarkerType) {
    case dockMarkerTop: dy = rcInset.top; break;
    case dockMarkerBottom: dy = -rcInset.bottom; break;
    case dockMarkerLeft: dx = rcInset.left; break;
    case dockMarkerRight: dx = -rcInset.right; break;
    }
    ::OffsetRect(&m_rcMarker, dx, dy);
    return true;
}

bool DockMarkerBase::CreateWindows(bool bOuterSet, CTypedPtrArray<CPtrArray, CExtDynDockMarkerWnd*>& arrMarkerWnds,
                                   CWnd* pWndOwner)
{
    bool bOk = true;
    bool bHasWindow = false;
    if (!m_bmpNormal.IsEmpty()) {
        CExtDynDockMarkerWnd* pWnd = new CExtDynDockMarkerWnd(
            pWndOwner, bOuterSet, m_nMarkerType, m_bmpNormal, m_bmpHover, (HRGN)m_rgn.GetSafeHandle(), m_rcMarker,
            m_bmpFrame, m_ptFrameOffset.x, m_ptFrameOffset.y, m_bOuter);
        // The window took the region whether or not it came to exist.
        DetachImages();
        // Only after DetachImages, since Empty would otherwise delete the region the window now
        // holds.
        Empty();
        if (pWnd->GetSafeHwnd() != NULL) {
            arrMarkerWnds.Add(pWnd);
            bHasWindow = true;
        } else {
            // Nothing else would ever delete an object without a window.
            delete pWnd;
            bOk = false;
        }
    }
    // Only groups have children, and a group has no image of its own.
    for (INT_PTR i = 0; i < m_arrChildren.GetSize(); ++i) {
        CWnd* pChildOwner = pWndOwner;
        // A group passes the newest window in the array as the next child's owner, so its windows
        // form a chain, each one handed the window before it.
        if (!bHasWindow && arrMarkerWnds.GetSize() > 0)
            pChildOwner = arrMarkerWnds[arrMarkerWnds.GetSize() - 1];
        // A failed child does not stop the loop; windows already made stay in the array although
        // the result is false.
        if (!m_arrChildren[i]->CreateWindows(bOuterSet, arrMarkerWnds, pChildOwner))
            bOk = false;
    }
    return bOk;
}

bool CExtPaintManager::CreateDockMarkerWindows(bool bOuterSet, int nMarkerType, const RECT& rcTarget,
                                               CTypedPtrArray<CPtrArray, CExtDynDockMarkerWnd*>& arrMarkerWnds,
                                               int nStyle, CWnd* pWndOwner)
{
    CExtDynDockMarkerWnd::DestroyAllMarkers(arrMarkerWnds, bOuterSet);
    // A plain base object is enough for a group, whose children come from CreateDockMarker in the
    // class of the chosen look. It can die on return because the windows have taken the images by
    // then.
    DockMarkerBase marker(this, nStyle);
    if (!marker.Create(false, nMarkerType, rcTarget))
        return false;
    return marker.CreateWindows(bOuterSet, arrMarkerWnds, pWndOwner);
}

// ---------------------------------------------------------------- framed (classic) look

typedef CExtPaintManager::DockMarkerBeta2 DockMarkerBeta2;

DockMarkerBeta2::DockMarkerBeta2(CExtPaintManager* pPM, int nStyle, int nMarkerType, const RECT& rcTarget)
    : DockMarkerBase(pPM, nStyle)
{
    if (nMarkerType != dockMarkerEmpty)
        Create(false, nMarkerType, rcTarget);
}

bool DockMarkerBeta2::Create(bool bInner, int nMarkerType, const RECT& rcTarget)
{
    return DockMarkerBase::Create(bInner, nMarkerType, rcTarget);
}

bool DockMarkerBeta2::GetImageIds(int nMarkerType, UINT& nNormalId, UINT& nHoverId) const
{
    static const UINT kIds[] = {30392, 30393, 30390, 30391, 30394};
    nHoverId = 0;
    if (nMarkerType >= dockMarkerTop && nMarkerType <= dockMarkerCentre)
        nNormalId = kIds[nMarkerType];
    else if (nMarkerType == dockMarkerTabCentre)
        nNormalId = 30395;
    else
        return false;
    return true;
}

void DockMarkerBeta2::Position(int nMarkerType, const RECT& rcReference, DockMarkerBase* pCentre)
{
    DockMarkerBase::Position(nMarkerType, rcReference, pCentre);
    if (pCentre != NULL) {
        // Each shift points toward the centre: the top arrow moves down 10 pixels, the bottom
        // arrow up 8.
        static const POINT kShift[] = {{1, 10}, {1, -8}, {10, 1}, {-8, 1}};
        if (IsArrowType(nMarkerType))
            ::OffsetRect(&m_rcMarker, kShift[nMarkerType].x, kShift[nMarkerType].y);
        else if (nMarkerType == dockMarkerTabCentre)
            ::OffsetRect(&m_rcMarker, 1, 1);
        return;
    }
    // Only an outer arrow without a frame goes on; a later call just places it again.
    if (!m_bOuter || !m_bmpFrame.IsEmpty() || !IsArrowType(nMarkerType))
        return;
    static const UINT kFrameIds[] = {30398, 30399, 30396, 30397};
    CExtBitmap bmpFrame;
    // Saved because TakeFrameImage overwrites m_sizeImage with the frame's size. If loading or
    // taking the frame fails, the bare arrow stays where the base class put it.
    const CSize sizeArrow = m_sizeImage;
    if (!LoadResourceImage(bmpFrame, kFrameIds[nMarkerType], RT_BITMAP, NULL) ||
        !TakeFrameImage(nMarkerType, rcReference, bmpFrame))
        return;
    switch (nMarkerType) {
    case dockMarkerTop:
    case dockMarkerBottom:
        // Centres the arrow along the frame and adds one pixel: an arrow 29 wide in a frame 41
        // wide starts at 7.
        m_ptFrameOffset.x = (m_sizeImage.cx - sizeArrow.cx) / 2 + 1;
        m_ptFrameOffset.y = nMarkerType == dockMarkerTop ? 4 : 3;
        break;
    default:
        m_ptFrameOffset.x = nMarkerType == dockMarkerLeft ? 4 : 3;
        m_ptFrameOffset.y = (m_sizeImage.cy - sizeArrow.cy) / 2 + 1;
        break;
    }
}

// ---------------------------------------------------------------- flat looks

typedef CExtPaintManager::DockMarker2008XP DockMarker2008XP;

DockMarker2008XP::DockMarker2008XP(CExtPaintManager* pPM, int nStyle, int nMarkerType, const RECT& rcTarget)
    : DockMarkerBase(pPM, nStyle)
{
    if (nMarkerType != dockMarkerEmpty)
        Create(false, nMarkerType, rcTarget);
}

bool DockMarker2008XP::Create(bool bInner, int nMarkerType, const RECT& rcTarget)
{
    return DockMarkerBase::Create(bInner, nMarkerType, rcTarget);
}

// Ids from the look's first id: hover arrows bottom, left, right, top (outer
// 0-3, inner 8-11), normal arrows (outer 4-7, inner 12-15), tab centre 16
// (hover 17), centre 18 (hover 19).
bool DockMarker2008XP::GetImageIds(int nMarkerType, UINT& nNormalId, UINT& nHoverId) const
{
    const UINT nFirst = GetFirstImageId();
    if (IsArrowType(nMarkerType)) {
        // Maps marker types to the image order above. The inner left arrow of the XP look has
        // hover id 30630 + 8 + 1 = 30639 and normal id 30643.
        static const UINT kOrder[] = {3, 0, 1, 2};
        const UINT nRow = m_bOuter ? 0 : 8;
        nHoverId = nFirst + nRow + kOrder[nMarkerType];
        nNormalId = nHoverId + 4;
        return true;
    }
    if (nMarkerType == dockMarkerTabCentre) {
        nNormalId = nFirst + 16;
        nHoverId = nFirst + 17;
        return true;
    }
    if (nMarkerType == dockMarkerCentre) {
        nNormalId = nFirst + 18;
        nHoverId = nFirst + 19;
        return true;
    }
    return false;
}

void DockMarker2008XP::Position(int nMarkerType, const RECT& rcReference, DockMarkerBase* pCentre)
{
    DockMarkerBase::Position(nMarkerType, rcReference, pCentre);
    if (pCentre != NULL) {
        // Here the arrows move away from the centre, by 18 pixels for XP and 9 for Vista; the tab
        // centre is not shifted.
        const int d = GetCompassSpread();
        const POINT kShift[] = {{0, -d}, {0, d}, {-d, 0}, {d, 0}};
        if (IsArrowType(nMarkerType))
            ::OffsetRect(&m_rcMarker, kShift[nMarkerType].x, kShift[nMarkerType].y);
        return;
    }
    if (!m_bOuter || !m_bmpFrame.IsEmpty() || !IsArrowType(nMarkerType))
        return;
    CExtBitmap bmpFrame;
    // The arrow serves as its own frame, so size and shape stay the same and the frame offset
    // stays zero; the gain is the skin's inward offset.
    bmpFrame.AssignFromBitmap(m_bmpNormal);
    TakeFrameImage(nMarkerType, rcReference, bmpFrame);
}

typedef CExtPaintManager::DockMarker2008Vista DockMarker2008Vista;

// Creates its images here rather than through the XP constructor, where the Vista image ids and
// spread would not yet apply.
DockMarker2008Vista::DockMarker2008Vista(CExtPaintManager* pPM, int nStyle, int nMarkerType, const RECT& rcTarget)
    : DockMarker2008XP(pPM, nStyle)
{
    if (nMarkerType != dockMarkerEmpty)
        Create(false, nMarkerType, rcTarget);
}
