/*
 * Keeps a command's main image with its optional state images, and builds, converts, scales and
 * draws them. The assign and create methods first empty the icon and then fill the main image; the
 * bits in m_dwFlags tell which state images came with the icon. Painting picks an image through
 * GetStateBitmap, which has a missing one generated and otherwise falls back to the main image. An
 * image whose bit is clear counts as generated: it is neither copied nor stored, and notifications
 * discard it.
 */
#include "ExtCmdIcon.h"
#include "ExtColor.h"
#include "ExtPaintManager.h"
#include "ExtToolkitStartupAnchor.h"

CExtCmdIcon::CExtCmdIcon(const CExtCmdIcon& other) { AssignFromCmdIcon(other); }

CExtCmdIcon& CExtCmdIcon::operator=(const CExtCmdIcon& other)
{
    if (this != &other)
        AssignFromCmdIcon(other);
    return *this;
}

// Virtual calls made from a destructor stop at this class, so an OnChange override in a derived
// class is not reached from here.
CExtCmdIcon::~CExtCmdIcon() { Empty(); }

CExtBitmap* CExtCmdIcon::StateImage(DWORD flag)
{
    switch (flag) {
    case flagDisabledSupplied: return &m_bmpDisabled;
    case flagHoverSupplied: return &m_bmpHover;
    default: return &m_bmpPressed;
    }
}

// Copies the main image and only those state images whose flag bit is set. Generated images stay
// behind, and the copy makes its own when GetStateBitmap asks for them.
void CExtCmdIcon::AssignFromCmdIcon(const CExtCmdIcon& other)
{
    if (this == &other)
        return;
    // Empty clears the flag word, so the flags can be copied only after it. It also calls
    // OnChange, so an override sees the emptied icon before it sees the filled one.
    Empty();
    m_dwFlags = other.m_dwFlags;
    m_bmpNormal = other.m_bmpNormal;
    const CExtBitmap* sources[3] = {&other.m_bmpDisabled, &other.m_bmpHover, &other.m_bmpPressed};
    for (int i = 0; i < 3; ++i) {
        // The order of sources must follow the flag bits: i = 0 gives bit 1 (disabled), i = 1
        // gives bit 2 (hover) and i = 2 gives bit 4 (pressed).
        DWORD flag = 1u << i;
        if (m_dwFlags & flag)
            *StateImage(flag) = *sources[i];
    }
    OnChange();
}

// The old images are gone even when hIcon is NULL, which leaves an empty icon. With bKeepHandle
// false the handle is destroyed, but only after its image has been read.
void CExtCmdIcon::AssignFromIconHandle(HICON hIcon, bool bKeepHandle, bool bSkipImageList)
{
    Empty();
    if (hIcon == NULL)
        return;
    m_bmpNormal.AssignFromIcon(hIcon, bSkipImageList);
    if (!bKeepHandle)
        ::DestroyIcon(hIcon);
    OnChange();
}

// On failure the icon is left empty and the method returns before the delete, so hBitmap still
// exists even with bKeepHandle false.
bool CExtCmdIcon::AssignFromBitmapHandle(HBITMAP hBitmap, COLORREF clrTransparent, const RECT* pPart,
                                         bool bKeepHandle)
{
    Empty();
    if (hBitmap == NULL || !m_bmpNormal.AssignFromBitmapHandle(hBitmap, pPart, false, false))
        return false;
    // COLORREF(-1) means that no colour is transparent. Otherwise the image is brought to 32 bits
    // first, since the alpha written by the next call needs a channel to go into.
    if (clrTransparent != COLORREF(-1)) {
        m_bmpNormal.ConvertTo32Bit();
        m_bmpNormal.SetAlphaByColorRange(clrTransparent, 0, 0);
    }
    if (!bKeepHandle)
        ::DeleteObject(hBitmap);
    OnChange();
    return true;
}

bool CExtCmdIcon::IsEmpty() const { return m_bmpNormal.IsEmpty(); }

void CExtCmdIcon::Empty()
{
    m_dwFlags = 0;
    m_bmpNormal.Empty();
    m_bmpDisabled.Empty();
    m_bmpHover.Empty();
    m_bmpPressed.Empty();
    // An empty flat copy is enough to make PaintFlat rebuild it, so its remembered colour and
    // stamp need no reset.
    m_bmpFlat.Empty();
    OnChange();
}

// The stored order is the flag word, the main image, then the flagged state images by rising bit
// (1, 2, 4). Loading relies on the flags to know which images follow, so both branches must keep
// the same order.
void CExtCmdIcon::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_dwFlags;
        m_bmpNormal.Serialize(ar);
        for (DWORD flag = 1; flag <= 4; flag <<= 1)
            if (m_dwFlags & flag)
                StateImage(flag)->Serialize(ar);
        return;
    }
    Empty();
    DWORD flags = 0;
    ar >> flags;
    // Set after Empty, which would otherwise reset the flags to zero and make the loaded state
    // images look generated.
    m_dwFlags = flags;
    m_bmpNormal.Serialize(ar);
    for (DWORD flag = 1; flag <= 4; flag <<= 1)
        if (flags & flag)
            StateImage(flag)->Serialize(ar);
    OnChange();
}

CSize CExtCmdIcon::GetSize() const { return m_bmpNormal.GetSize(); }

void CExtCmdIcon::OnPaintManagerChanged(CExtPaintManager*) { DropGeneratedImages(); }

// Code that fills a public state image directly must also set its flag bit, or the image is thrown
// away here.
void CExtCmdIcon::DropGeneratedImages()
{
    for (DWORD flag = 1; flag <= 4; flag <<= 1)
        if (!(m_dwFlags & flag))
            StateImage(flag)->Empty();
}

void CExtCmdIcon::OnChange() {}

// With a paint manager the work is left wholly to MakeDisabledIcon, and the grey version below is
// used only when pPM is NULL. That version never replaces a supplied disabled image, and it makes
// no hover or pressed image.
void CExtCmdIcon::GenerateStateImages(CExtPaintManager* pPM)
{
    if (IsEmpty())
        return;
    if (pPM != NULL) {
        if (pPM->MakeDisabledIcon(this))
            OnChange();
        return;
    }
    if (m_dwFlags & flagDisabledSupplied)
        return;
    // The icon's own disabled look.
    m_bmpDisabled = m_bmpNormal;
    // Done on the copy before its alpha is changed, so that there is an alpha channel to adjust.
    m_bmpDisabled.ConvertTo32Bit();
    m_bmpDisabled.ConvertToGrayscale(::GetSysColor(COLOR_BTNFACE));
    m_bmpDisabled.AdjustAlpha(-0.5);
    OnChange();
}

void CExtCmdIcon::RegenerateStateImages(CExtPaintManager* pPM, WPARAM, LPARAM)
{
    // Dropping has to come first: a newly generated image has no flag bit either, so dropping
    // afterwards would discard it again.
    DropGeneratedImages();
    GenerateStateImages(pPM);
}

void CExtCmdIcon::OnSystemNotify(CExtPaintManager* pPM, WPARAM w, LPARAM l) { RegenerateStateImages(pPM, w, l); }
void CExtCmdIcon::OnSystemNotifyEx(CExtPaintManager* pPM, WPARAM w, LPARAM l) { RegenerateStateImages(pPM, w, l); }
void CExtCmdIcon::OnDisplayChange(CExtPaintManager* pPM, WPARAM w, LPARAM l) { RegenerateStateImages(pPM, w, l); }

bool CExtCmdIcon::Scale(const SIZE& size)
{
    if (IsEmpty() || size.cx < 1 || size.cy < 1)
        return false;
    // Only the main image is measured. State images of another size stay as they are, and Paint
    // stretches them from their own size.
    if (GetSize() == CSize(size))
        return true;
    // All images or none: scaled copies replace the images only when every
    // one of them could be scaled.
    CExtBitmap scaled[4] = {m_bmpNormal, m_bmpDisabled, m_bmpHover, m_bmpPressed};
    for (CExtBitmap& image : scaled)
        if (!image.IsEmpty() && !image.ScaleBox(size.cx, size.cy))
            return false;
    m_bmpNormal = scaled[0];
    m_bmpDisabled = scaled[1];
    m_bmpHover = scaled[2];
    m_bmpPressed = scaled[3];
    OnChange();
    return true;
}

// Arguments are checked before Empty, so a bad size or an empty source leaves the current images
// in place.
bool CExtCmdIcon::AssignScaled(const CExtCmdIcon& other, const SIZE& size)
{
    if (other.IsEmpty() || size.cx < 1 || size.cy < 1)
        return false;
    Empty();
    AssignFromCmdIcon(other);
    return Scale(size);
}

// Draws a mark on a solid background and then makes the background colour transparent. A NULL
// painter leaves just the background, which gives a blank image of the wanted size.
bool CExtCmdIcon::CreateMarked(CExtPaintManager* pPM, COLORREF clrMark, COLORREF clrBackground, const SIZE& size,
                               MarkPainter painter)
{
    if (size.cx < 1 || size.cy < 1 || size.cx > CExtBitmap::kMaxSide || size.cy > CExtBitmap::kMaxSide)
        return false;
    Empty();
    if (painter != NULL && clrMark == COLORREF(-1))
        clrMark = (pPM != NULL ? pPM : g_PaintManagerHolder.GetPaintManager())->GetColor(CExtPaintManager::CLR_TEXT_IN);
    // The background must differ from the mark, or the mark would turn transparent with it.
    // Magenta is the default, and a mark that is itself RGB(255, 0, 255) gets light green instead.
    if (clrBackground == COLORREF(-1))
        clrBackground = (painter != NULL && clrMark == RGB(255, 0, 255)) ? RGB(128, 255, 128) : RGB(255, 0, 255);
    HDC hScreen = ::GetDC(NULL);
    HDC hMem = ::CreateCompatibleDC(hScreen);
    ::ReleaseDC(NULL, hScreen);
    if (hMem == NULL)
        return false;
    void* bits = NULL;
    HBITMAP hSection = CExtBitmap::CreateDibSection32(hMem, size.cx, size.cy, &bits);
    if (hSection == NULL) {
        ::DeleteDC(hMem);
        return false;
    }
    HGDIOBJ old = ::SelectObject(hMem, hSection);
    RECT all = {0, 0, size.cx, size.cy};
    HBRUSH brush = ::CreateSolidBrush(clrBackground);
    ::FillRect(hMem, &all, brush);
    ::DeleteObject(brush);
    // The painter receives a top left corner near the middle: for a 16 x 16 image both coordinates
    // are 16 / 2 - 3 = 5.
    if (painter != NULL)
        painter(hMem, size.cx / 2 - 3, size.cy / 2 - 3, clrMark);
    ::SelectObject(hMem, old);
    ::DeleteDC(hMem);
    // The section was taken out of the memory DC above because GDI does not delete a bitmap that
    // is still selected into one. Passing false for bKeepHandle has it deleted once its pixels are
    // taken over.
    return AssignFromBitmapHandle(hSection, clrBackground, NULL, false);
}

bool CExtCmdIcon::CreateCheckMark(CExtPaintManager* pPM, COLORREF clrMark, COLORREF clrBackground, const SIZE& size)
{
    return CreateMarked(pPM, clrMark, clrBackground, size, DrawCheckMarkPixels);
}

bool CExtCmdIcon::CreateSquareMark(CExtPaintManager* pPM, COLORREF clrMark, COLORREF clrBackground, const SIZE& size)
{
    return CreateMarked(pPM, clrMark, clrBackground, size, DrawSquareMark);
}

bool CExtCmdIcon::CreateRadioDot(CExtPaintManager* pPM, COLORREF clrMark, COLORREF clrBackground, const SIZE& size)
{
    return CreateMarked(pPM, clrMark, clrBackground, size, DrawRadioDot);
}

bool CExtCmdIcon::CreateBlank(CExtPaintManager* pPM, COLORREF clrBackground, const SIZE& size)
{
    return CreateMarked(pPM, COLORREF(-1), clrBackground, size, NULL);
}

HICON CExtCmdIcon::CreateIconHandle(bool bMapSystemColors, COLORREF clrKey) const
{
    return IsEmpty() ? NULL : m_bmpNormal.CreateIconHandle(bMapSystemColors, clrKey);
}

// Returns a reference to a member, not a copy, so changes made through it change the icon. States
// outside disabled to pressed, hidden included, get the main image.
CExtBitmap& CExtCmdIcon::GetStateBitmap(int nState, CExtPaintManager* pPM)
{
    if (nState < stateDisabled || nState > statePressed)
        return m_bmpNormal;
    // Turns a state into its flag bit: disabled 1 gives 1, hover 2 gives 2, pressed 3 gives 1 << 2
    // = 4.
    CExtBitmap& image = *StateImage(1u << (nState - 1));
    if (image.IsEmpty() && !m_bmpNormal.IsEmpty())
        GenerateStateImages(pPM);
    // Still empty when nothing was generated for this state, as for a hover image that nobody
    // supplied; the main image then stands in.
    return image.IsEmpty() ? m_bmpNormal : image;
}

void CExtCmdIcon::Paint(CExtPaintManager* pPM, HDC hDC, int x, int y, int cx, int cy, int nState, BYTE nAlpha)
{
    if (nState == stateHidden || !ResolvePaintSize(hDC, cx, cy))
        return;
    CExtBitmap& image = GetStateBitmap(nState, pPM);
    if (image.IsEmpty())
        return;
    // The source rectangle is the drawn image's own.
    CSize src = image.GetSize();
    image.AlphaBlendStretch(hDC, x, y, cx, cy, 0, 0, src.cx, src.cy, nAlpha);
}

// Zero and negative sizes differ: a zero width or height paints nothing, while a negative one,
// such as the default -1, takes that side from the main image. The sides are resolved separately.
bool CExtCmdIcon::ResolvePaintSize(HDC hDC, int& cx, int& cy) const
{
    if (IsEmpty() || hDC == NULL || cx == 0 || cy == 0)
        return false;
    CSize size = GetSize();
    if (cx < 0) cx = size.cx;
    if (cy < 0) cy = size.cy;
    return true;
}

COLORREF CExtCmdIcon::HlsRoundTrip(COLORREF color)
{
    double h, s, l;
    ColorRGBtoHLS(color, &h, &s, &l);
    return ColorHLStoRGB(h, l, s);
}

void CExtCmdIcon::PaintCopy(HDC hDC, CExtBitmap& image, int x, int y, int cx, int cy, BYTE nAlpha)
{
    CSize src = image.GetSize();
    image.AlphaBlendStretch(hDC, x, y, cx, cy, 0, 0, src.cx, src.cy, nAlpha);
}

// Works on copies, so the main image keeps its colours. The second copy goes down first, one pixel
// right and below, and the first is drawn over it so that only the shifted edge shows.
void CExtCmdIcon::PaintEmbossed(CExtPaintManager*, HDC hDC, COLORREF color, int x, int y, int cx, int cy,
                                BYTE nAlpha)
{
    if (!ResolvePaintSize(hDC, cx, cy))
        return;
    CExtBitmap first(m_bmpNormal);
    first.AdjustHLS(COLORREF(-1), 0, 0, -0.75, 0);
    first.AdjustHLS(COLORREF(-1), 0, 0, 0.75, 0);
    first.ConvertToGrayscale(::GetNearestColor(hDC, color));
    CExtBitmap second(first);
    second.AdjustHLS(COLORREF(-1), 0, 0, 0.75, 0);
    PaintCopy(hDC, second, x + 1, y + 1, cx, cy, nAlpha);
    PaintCopy(hDC, first, x, y, cx, cy, nAlpha);
}

void CExtCmdIcon::PaintFlat(CExtPaintManager*, HDC hDC, COLORREF color, int x, int y, int cx, int cy, BYTE nAlpha)
{
    if (!ResolvePaintSize(hDC, cx, cy))
        return;
    // The cached copy is reused only while the colour and the main image's stamp both match. Code
    // that alters m_bmpNormal therefore depends on the stamp changing, or the old look would still
    // be painted.
    if (m_bmpFlat.IsEmpty() || m_clrFlat != color || m_nFlatStamp != m_bmpNormal.GetChangeStamp()) {
        m_bmpFlat = m_bmpNormal;
        m_bmpFlat.ConvertTo32Bit();
        m_bmpFlat.AdjustHLS(COLORREF(-1), 0, 0, -1.0, -1.0);
        m_bmpFlat.ConvertToGrayscale(HlsRoundTrip(color));
        m_bmpFlat.AdjustHLS(COLORREF(-1), 0, 0, 0.5, 0);
        m_clrFlat = color;
        m_nFlatStamp = m_bmpNormal.GetChangeStamp();
    }
    PaintCopy(hDC, m_bmpFlat, x, y, cx, cy, nAlpha);
}

// Builds its tinted copy anew on each call, unlike PaintFlat, which keeps one.
void CExtCmdIcon::PaintTinted(CExtPaintManager*, HDC hDC, COLORREF color, int x, int y, int cx, int cy,
                              BYTE nAlpha)
{
    if (!ResolvePaintSize(hDC, cx, cy))
        return;
    CExtBitmap copy(m_bmpNormal);
    copy.ConvertTo32Bit();
    copy.ConvertToGrayscale(HlsRoundTrip(color));
    PaintCopy(hDC, copy, x, y, cx, cy, nAlpha);
}

// For an empty icon it returns false without touching the output arguments.
bool CExtCmdIcon::CreateKeyedDibSection(HBITMAP& hBitmap, COLORREF& clrKey, CArray<COLORREF, COLORREF>* pColors,
                                        void** ppBits) const
{
    return !IsEmpty() && m_bmpNormal.CreateKeyedDibSection(hBitmap, clrKey, pColors, ppBits);
}
