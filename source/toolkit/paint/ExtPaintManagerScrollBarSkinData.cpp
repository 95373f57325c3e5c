// Scroll-bar skin data: 45 images (five states of nine parts) with their
// insets and colours, the state fallback, and the loaders that cut a skin's
// bitmap strips into them.
#include "ExtPaintManager.h"

namespace {

typedef CExtPaintManager::SCROLLBARSKINDATA SkinData;

// Column numbers of the image table. The scroll bar record passes its own part numbers for the
// arrows and the thumb to GetPartImage, so the two numberings must agree.
enum : int {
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

// Ids of the frame's dock bars at the left, right and bottom.
enum : UINT { dockBarLeft = 59420, dockBarRight = 59421, dockBarBottom = 59422 };

const RECT kZero = {0, 0, 0, 0};

// Copies one full-width row out of a vertical strip. With a strip 51 high and rows of 17, row 2
// covers 34 to 51, while row 3 would need a height of 68 and fails. On that failure the result is
// emptied, so no earlier image stays behind in it.
bool CutRow(const CExtBitmap& source, int nRow, int nRowHeight, CExtBitmap& result)
{
    const CSize size = source.GetSize();
    if (source.IsEmpty() || nRowHeight <= 0 || (nRow + 1) * nRowHeight > size.cy) {
        result.Empty();
        return false;
    }
    const RECT rc = {0, nRow * nRowHeight, size.cx, (nRow + 1) * nRowHeight};
    return result.AssignFromRect(source, &rc);
}

// A disabled-looking copy: grey and a quarter more transparent.
void Faded(const CExtBitmap& source, CExtBitmap& result)
{
    result.AssignFromBitmap(source);
    if (result.IsEmpty())
        return;
    result.ConvertToGrayscale();
    result.AdjustAlpha(-0.25);
}

// Turns the image by the given angle, or simply copies it for angle 0. A failed rotation leaves
// the result empty rather than unturned.
void Rotated(const CExtBitmap& source, int nAngle, CExtBitmap& result)
{
    if (source.IsEmpty() || nAngle == 0) {
        result.AssignFromBitmap(source);
        return;
    }
    const CSize size = source.GetSize();
    if (!result.AssignRotated(source, nAngle, 1, size.cx, size.cy, true, true))
        result.Empty();
}

// The angle by which the thumb image is turned for the dock bar that holds the zoom bar. Other
// ids, 0 among them, use the image as it was loaded.
int ThumbAngle(UINT nDockBarId)
{
    switch (nDockBarId) {
    case dockBarLeft:
        return 270;
    case dockBarRight:
        return 90;
    case dockBarBottom:
        return 180;
    default:
        return 0;
    }
}

// Id 0 means that no image is wanted: it counts as success and leaves the bitmap empty. Callers
// that need the image must therefore check for an empty bitmap or a zero id themselves.
bool LoadImage(CExtBitmap& bmp, UINT nId, HINSTANCE hModule)
{
    bmp.Empty();
    if (nId == 0)
        return true;
    return bmp.LoadFromResource(MAKEINTRESOURCEW(nId), RT_BITMAP, hModule);
}

} // namespace

CExtPaintManager::SCROLLBARSKINDATA::SCROLLBARSKINDATA() { Empty(); }

CExtPaintManager::SCROLLBARSKINDATA::~SCROLLBARSKINDATA() { Empty(); }

// Puts every entry back to no image, zero insets and COLORREF(-1), the mark for "no colour" that
// GetPartImage tests. Both Assign methods start here, so nothing of a previous skin can mix with
// the new one.
void CExtPaintManager::SCROLLBARSKINDATA::Empty()
{
    m_clrZoomLineLight = m_clrZoomLine = m_clrZoomLineLightDisabled = m_clrZoomLineDisabled = COLORREF(-1);
    m_bmpBackground.Empty();
    m_rcBackgroundInsets = kZero;
    m_rcPartMargins = kZero;
    for (int i = 0; i < kEntryCount; ++i) {
        m_insets[i] = kZero;
        m_images[i].Empty();
        m_colors[i] = COLORREF(-1);
    }
}

// Finds the image for a state, stepping down through the lower state numbers until an entry has
// one; the entry of state 0 is returned even when empty. Insets come from the entry whose image is
// returned, but the colour comes from the first entry on the way that has one. Asked for state 3
// with an image only in state 0 and a colour only in state 1, it returns image and insets of state
// 0 and the colour of state 1.
CExtBitmapCache& CExtPaintManager::SCROLLBARSKINDATA::GetPartImage(int nState, int nPart, RECT* pInsets,
                                                                   COLORREF* pColor)
{
    // Outside the table there is no image at all.
    static CExtBitmapCache s_none;
    if (nPart < 0 || nPart >= kPartCount || nState < 0 || nState >= kStateCount) {
        // The shared object goes out by non-const reference, so it is emptied again on each use in
        // case a caller has put something in it.
        s_none.Empty();
        if (pInsets != NULL)
            *pInsets = kZero;
        return s_none;
    }
    for (;;) {
        const int i = EntryIndex(nState, nPart);
        if (pColor != NULL)
            *pColor = m_colors[i];
        if (pInsets != NULL)
            *pInsets = m_insets[i];
        if (!m_images[i].IsEmpty() || nState == 0)
            return m_images[i];
        // Look further down with the colour only while none is found.
        if (pColor != NULL && *pColor != COLORREF(-1))
            pColor = NULL;
        --nState;
    }
}

// Cuts the arrow and thumb strips into images for all five states. The strips give the resting,
// hot and pressed pictures; the normal and disabled ones are derived from the resting one.
bool CExtPaintManager::SCROLLBARSKINDATA::AssignZoomSkin(ZoomLayout layout, const CExtBitmap& bmpEndArrow,
                                                         const CExtBitmap& bmpStartArrow, const CExtBitmap& bmpThumb,
                                                         const ZoomLineColors& colors, UINT nDockBarId,
                                                         bool bPremultiplied)
{
    Empty();
    // The line colours are stored before the strips are checked, so they stay set when a missing
    // strip makes this return false.
    m_clrZoomLineLight = colors.clrLight;
    m_clrZoomLine = colors.clrLine;
    m_clrZoomLineLightDisabled = colors.clrLightDisabled;
    m_clrZoomLineDisabled = colors.clrLineDisabled;
    if (bmpEndArrow.IsEmpty() || bmpStartArrow.IsEmpty() || bmpThumb.IsEmpty())
        return false;

    struct Strip {
        int nPart;
        const CExtBitmap* pSource;
    };
    const Strip strips[] = {{partArrowEnd, &bmpEndArrow}, {partArrowStart, &bmpStartArrow}, {partThumb, &bmpThumb}};
    for (const Strip& strip : strips) {
        CExtBitmap source;
        // The premultiplied flag has to be set on a copy, since the source strips are const.
        source.AssignFromBitmap(*strip.pSource);
        source.SetPremultipliedFlag(bPremultiplied);
        const bool bThumb = strip.nPart == partThumb;
        // The resting picture is cut into the stateBarHovered entry first and copied to
        // stateNormal further down.
        CExtBitmap& normal = m_images[EntryIndex(stateBarHovered, strip.nPart)];
        CExtBitmap& hot = m_images[EntryIndex(stateHot, strip.nPart)];
        CExtBitmap& pressed = m_images[EntryIndex(statePressed, strip.nPart)];
        if (layout == ZoomLayout::grayed && bThumb) {
            // Two rows: the first, in grey, rests; in colour it is hot.
            const int nRow = source.GetSize().cy / 2;
            // With a thumb strip 40 high the rows are 20 each: 0 to 20 gives both the grey resting
            // and the coloured hot image, 20 to 40 the pressed one.
            CutRow(source, 0, nRow, normal);
            normal.ConvertToGrayscale();
            CutRow(source, 0, nRow, hot);
            CutRow(source, 1, nRow, pressed);
        } else {
            // Three equal rows; a remainder is ignored, so a strip 50 high gives rows of 16 and
            // leaves out the last 2 lines. A strip under 3 high gives a row height of 0, and
            // CutRow then leaves the entries empty.
            const int nRow = source.GetSize().cy / 3;
            const bool bReordered = layout == ZoomLayout::reordered && !bThumb;
            // The usual order is resting, hot, pressed. Reordered arrow strips hold hot, pressed,
            // resting: in a strip 51 high the resting image starts at 34, the hot one at 0 and the
            // pressed one at 17. The thumb keeps the usual order in that layout.
            CutRow(source, bReordered ? 2 : 0, nRow, normal);
            CutRow(source, bReordered ? 0 : 1, nRow, hot);
            CutRow(source, bReordered ? 1 : 2, nRow, pressed);
        }
        // Needs the resting image, so it comes after the rows are cut.
        m_images[EntryIndex(stateNormal, strip.nPart)].AssignFromBitmap(normal);
        Faded(normal, m_images[EntryIndex(stateDisabled, strip.nPart)]);
    }
    const int nAngle = ThumbAngle(nDockBarId);
    // Runs once all five states are filled, so the derived images are turned as well and each one
    // exactly once. The arrows are never turned.
    if (nAngle != 0) {
        for (int nState = 0; nState < kStateCount; ++nState) {
            CExtBitmapCache& image = m_images[EntryIndex(nState, partThumb)];
            // Turned into a separate bitmap, because the image is the source of its own
            // replacement.
            CExtBitmap turned;
            Rotated(image, nAngle, turned);
            image.AssignFromBitmap(turned);
        }
    }
    return true;
}

// Fills the table for an ordinary bar. Only the button strip and a positive row height are
// required; other images may be NULL or empty and then leave their entries empty. Rows missing
// from the strip do not make it fail either.
bool CExtPaintManager::SCROLLBARSKINDATA::AssignBarSkin(const BarImages& images)
{
    Empty();
    if (images.pButtons == NULL || images.pButtons->IsEmpty() || images.nRowHeight <= 0)
        return false;
    // In the layout without strips the button images start at the second row. With a row height of
    // 20, resting is cut from 20 to 40, hot from 40 to 60 and pressed from 60 to 80; the strip
    // layout starts at 0.
    const int nFirstRow = images.bStrips ? 0 : 1;
    const RECT rcButtonInsets = images.pButtonInsets != NULL ? *images.pButtonInsets : kZero;
    CExtBitmap buttons;
    buttons.AssignFromBitmap(*images.pButtons);
    buttons.SetPremultipliedFlag(true);
    // Image and insets are set together, since GetPartImage takes both from the same entry.
    auto setButton = [&](int nState, int nPart, const CExtBitmap& image) {
        m_images[EntryIndex(nState, nPart)].AssignFromBitmap(image);
        m_insets[EntryIndex(nState, nPart)] = rcButtonInsets;
    };
    CExtBitmap row;
    if (CutRow(buttons, nFirstRow, images.nRowHeight, row)) {
        // The resting row goes to the thumb under stateNormal but to the arrows under
        // stateBarHovered; the arrows' stateNormal entry stays empty.
        setButton(stateNormal, partThumb, row);
        setButton(stateBarHovered, partArrowStart, row);
        setButton(stateBarHovered, partArrowEnd, row);
    }
    const int nRowStates[2] = {stateHot, statePressed};
    for (int i = 0; i < 2; ++i) {
        // A missing row leaves its entries empty, and GetPartImage then looks in the lower states.
        if (!CutRow(buttons, nFirstRow + 1 + i, images.nRowHeight, row))
            continue;
        for (int nPart : {partArrowStart, partArrowEnd, partThumb})
            setButton(nRowStates[i], nPart, row);
    }

    const int nGripperStates[3] = {stateNormal, stateHot, statePressed};
    if (images.pGripper != NULL && !images.pGripper->IsEmpty()) {
        CExtBitmap gripper;
        gripper.AssignFromBitmap(*images.pGripper);
        if (images.bStrips)
            gripper.SetPremultipliedFlag(true);
        for (int i = 0; i < 3; ++i) {
            CExtBitmap& entry = m_images[EntryIndex(nGripperStates[i], partGripper)];
            // With a row height the gripper has a row for each of the three states; without one
            // the whole image serves all three.
            if (images.nGripperRowHeight > 0)
                CutRow(gripper, i, images.nGripperRowHeight, entry);
            else
                entry.AssignFromBitmap(gripper);
        }
    }

    // Each entry gets the common colour first, and the pressed page areas then replace it, so the
    // order matters. Unless clrPart is COLORREF(-1), GetPartImage finds a colour in the requested
    // state at once, even when the image comes from a lower one.
    for (int i = 0; i < kEntryCount; ++i)
        m_colors[i] = images.clrPart;
    m_colors[EntryIndex(statePressed, partPageBefore)] = images.clrPagePressed;
    m_colors[EntryIndex(statePressed, partPageAfter)] = images.clrPagePressed;

    const int nAngle = images.bRotate ? 270 : 0;
    // Copies an optional image into its entry, turned by 270 degrees when bRotate is set. A
    // missing source leaves the target as Empty() left it.
    auto assignTurned = [&](const CExtBitmap* pSource, CExtBitmap& target, bool bPremultiplied) {
        if (pSource == NULL || pSource->IsEmpty())
            return;
        CExtBitmap turned;
        Rotated(*pSource, nAngle, turned);
        if (bPremultiplied)
            turned.SetPremultipliedFlag(true);
        target.AssignFromBitmap(turned);
    };
    // Glyphs are stored for the normal and disabled states only; requests for other states depend
    // on the step down in GetPartImage.
    assignTurned(images.pGlyphStart, m_images[EntryIndex(stateNormal, partGlyphStart)], images.bStrips);
    assignTurned(images.pGlyphStartDisabled, m_images[EntryIndex(stateDisabled, partGlyphStart)], images.bStrips);
    assignTurned(images.pGlyphEnd, m_images[EntryIndex(stateNormal, partGlyphEnd)], images.bStrips);
    assignTurned(images.pGlyphEndDisabled, m_images[EntryIndex(stateDisabled, partGlyphEnd)], images.bStrips);
    // Background and pressed page images are marked premultiplied in both layouts, unlike the
    // glyphs, which are marked only for strips.
    assignTurned(images.pBackground, m_bmpBackground, true);
    assignTurned(images.pPagePressed, m_images[EntryIndex(statePressed, partPageAfter)], true);
    // Both page areas share one pressed image. Copying the finished entry keeps the turn and has
    // to follow the line that fills it.
    m_images[EntryIndex(statePressed, partPageBefore)].AssignFromBitmap(
        m_images[EntryIndex(statePressed, partPageAfter)]);

    // A NULL pointer keeps the zero rectangle set by Empty().
    if (images.pBackgroundInsets != NULL)
        m_rcBackgroundInsets = *images.pBackgroundInsets;
    if (images.pPartMargins != NULL)
        m_rcPartMargins = *images.pPartMargins;
    return true;
}

namespace {

// Loads the three strips and hands them to AssignZoomSkin. If one fails to load, the skin is
// emptied, so the previous one is lost as well. An id of 0 passes the loading step but is turned
// down later as an empty strip.
bool LoadZoomStrips(SkinData& skin, SkinData::ZoomLayout layout, UINT nIdEndArrow, UINT nIdStartArrow,
                    UINT nIdThumb, const SkinData::ZoomLineColors& colors, UINT nDockBarId, bool bPremultiplied,
                    HINSTANCE hModule)
{
    CExtBitmap end, start, thumb;
    const bool bLoaded = LoadImage(end, nIdEndArrow, hModule) && LoadImage(start, nIdStartArrow, hModule) &&
                         LoadImage(thumb, nIdThumb, hModule);
    if (!bLoaded) {
        skin.Empty();
        return false;
    }
    return skin.AssignZoomSkin(layout, end, start, thumb, colors, nDockBarId, bPremultiplied);
}

// Both bar loaders fill this by position, so a change in the field order must be repeated in their
// initialisers. An id of 0 means no image, which only nButtons may not be.
struct BarResourceIds {
    UINT nButtons, nGripper, nGlyphStart, nGlyphStartDisabled, nGlyphEnd, nGlyphEndDisabled, nBackground,
        nPagePressed;
};

// Takes the images record by value and points it at bitmaps local to this call. Those pointers end
// with the call, so AssignBarSkin must copy what it needs and keep none of them.
bool LoadBarImages(SkinData& skin, SkinData::BarImages images, const BarResourceIds& ids, HINSTANCE hModule)
{
    CExtBitmap buttons, gripper, glyphStart, glyphStartDisabled, glyphEnd, glyphEndDisabled, background,
        pagePressed;
    // Id 0 is tested separately because LoadImage reports it as a success.
    if (ids.nButtons == 0 || !LoadImage(buttons, ids.nButtons, hModule)) {
        skin.Empty();
        return false;
    }
    // The optional images are left out when they do not load.
    LoadImage(gripper, ids.nGripper, hModule);
    LoadImage(glyphStart, ids.nGlyphStart, hModule);
    LoadImage(glyphStartDisabled, ids.nGlyphStartDisabled, hModule);
    LoadImage(glyphEnd, ids.nGlyphEnd, hModule);
    LoadImage(glyphEndDisabled, ids.nGlyphEndDisabled, hModule);
    LoadImage(background, ids.nBackground, hModule);
    LoadImage(pagePressed, ids.nPagePressed, hModule);
    // The pointers are set even for images without an id; AssignBarSkin skips the empty ones.
    images.pButtons = &buttons;
    images.pGripper = &gripper;
    images.pGlyphStart = &glyphStart;
    images.pGlyphStartDisabled = &glyphStartDisabled;
    images.pGlyphEnd = &glyphEnd;
    images.pGlyphEndDisabled = &glyphEndDisabled;
    images.pBackground = &background;
    images.pPagePressed = &pagePressed;
    return skin.AssignBarSkin(images);
}

} // namespace

// For strips whose three rows are resting, hot and pressed.
bool CExtPaintManager::SCROLLBARSKINDATA::LoadZoomSkin(UINT nIdEndArrow, UINT nIdStartArrow, UINT nIdThumb,
                                                       COLORREF clrZoomLineLight, COLORREF clrZoomLine,
                                                       COLORREF clrZoomLineLightDisabled,
                                                       COLORREF clrZoomLineDisabled, UINT nDockBarId,
                                                       bool bPremultiplied, HINSTANCE hModule)
{
    const ZoomLineColors colors = {clrZoomLineLight, clrZoomLine, clrZoomLineLightDisabled, clrZoomLineDisabled};
    return LoadZoomStrips(*this, ZoomLayout::plain, nIdEndArrow, nIdStartArrow, nIdThumb, colors, nDockBarId,
                          bPremultiplied, hModule);
}

// Like LoadZoomSkin, but the thumb strip has two rows and its resting image is a grey copy of the
// hot one. The arrow strips keep their three rows.
bool CExtPaintManager::SCROLLBARSKINDATA::LoadZoomSkinGrayed(UINT nIdEndArrow, UINT nIdStartArrow, UINT nIdThumb,
                                                             COLORREF clrZoomLineLight, COLORREF clrZoomLine,
                                                             COLORREF clrZoomLineLightDisabled,
                                                             COLORREF clrZoomLineDisabled, UINT nDockBarId,
                                                             bool bPremultiplied, HINSTANCE hModule)
{
    const ZoomLineColors colors = {clrZoomLineLight, clrZoomLine, clrZoomLineLightDisabled, clrZoomLineDisabled};
    return LoadZoomStrips(*this, ZoomLayout::grayed, nIdEndArrow, nIdStartArrow, nIdThumb, colors, nDockBarId,
                          bPremultiplied, hModule);
}

// Like LoadZoomSkin, but the rows of the arrow strips are hot, pressed, resting.
bool CExtPaintManager::SCROLLBARSKINDATA::LoadZoomSkinReordered(UINT nIdEndArrow, UINT nIdStartArrow,
                                                                UINT nIdThumb, COLORREF clrZoomLineLight,
                                                                COLORREF clrZoomLine,
                                                                COLORREF clrZoomLineLightDisabled,
                                                                COLORREF clrZoomLineDisabled, UINT nDockBarId,
                                                                bool bPremultiplied, HINSTANCE hModule)
{
    const ZoomLineColors colors = {clrZoomLineLight, clrZoomLine, clrZoomLineLightDisabled, clrZoomLineDisabled};
    return LoadZoomStrips(*this, ZoomLayout::reordered, nIdEndArrow, nIdStartArrow, nIdThumb, colors, nDockBarId,
                          bPremultiplied, hModule);
}

bool CExtPaintManager::SCROLLBARSKINDATA::LoadBarSkin(UINT nIdButtons, int nRowHeight, UINT nIdGripper,
                                                      const RECT* pButtonInsets, COLORREF clrPart,
                                                      COLORREF clrPagePressed, UINT nIdGlyphStart,
                                                      UINT nIdGlyphStartDisabled, UINT nIdGlyphEnd,
                                                      UINT nIdGlyphEndDisabled, bool bRotate, UINT nIdBackground,
                                                      UINT nIdPagePressed, const RECT* pBackgroundInsets,
                                                      const RECT* pPartMargins, HINSTANCE hModule)
{
    // bStrips and nGripperRowHeight are not set here and keep the defaults of BarImages.
    BarImages images;
    images.nRowHeight = nRowHeight;
    images.pButtonInsets = pButtonInsets;
    images.clrPart = clrPart;
    images.clrPagePressed = clrPagePressed;
    images.bRotate = bRotate;
    images.pBackgroundInsets = pBackgroundInsets;
    images.pPartMargins = pPartMargins;
    const BarResourceIds ids = {nIdButtons, nIdGripper, nIdGlyphStart, nIdGlyphStartDisabled,
                                nIdGlyphEnd, nIdGlyphEndDisabled, nIdBackground, nIdPagePressed};
    return LoadBarImages(*this, images, ids, hModule);
}

bool CExtPaintManager::SCROLLBARSKINDATA::LoadBarSkinStrips(UINT nIdButtons, int nRowHeight, UINT nIdGripper,
                                                            int nGripperRowHeight, const RECT* pButtonInsets,
                                                            COLORREF clrPart, COLORREF clrPagePressed,
                                                            UINT nIdGlyphStart, UINT nIdGlyphStartDisabled,
                                                            UINT nIdGlyphEnd, UINT nIdGlyphEndDisabled, bool bRotate,
                                                            UINT nIdBackground, UINT nIdPagePressed,
                                                            const RECT* pBackgroundInsets, const RECT* pPartMargins,
                                                            HINSTANCE hModule)
{
    BarImages images;
    images.nRowHeight = nRowHeight;
    // Makes AssignBarSkin cut the buttons from the first row on and treat gripper and glyphs as
    // premultiplied.
    images.bStrips = true;
    images.nGripperRowHeight = nGripperRowHeight;
    images.pButtonInsets = pButtonInsets;
    images.clrPart = clrPart;
    images.clrPagePressed = clrPagePressed;
    images.bRotate = bRotate;
    images.pBackgroundInsets = pBackgroundInsets;
    images.pPartMargins = pPartMargins;
    const BarResourceIds ids = {nIdButtons, nIdGripper, nIdGlyphStart, nIdGlyphStartDisabled,
                                nIdGlyphEnd, nIdGlyphEndDisabled, nIdBackground, nIdPagePressed};
    return LoadBarImages(*this, images, ids, hModule);
}
