// GDI objects made from an image: bitmaps, DIB sections, a DIB section over
// a key colour the image does not use, and icons.
#include "ExtBitmap.h"
#include "ExtPaintManager.h"
#include <string.h>
#include <unordered_set>

// Turns the image into GDI handles that the caller owns and must free. The handle methods without
// a DC borrow the screen's through WithScreenDC and pass it to their OnDC counterparts, which make
// a 32-bit section and copy, draw or blend the image into it. CreateKeyedDibSection picks a colour
// from outside GetColorList's result and blends over it, while CreateIconHandle goes from a plain
// section through a masked image list to an icon. A bitmap is selected out of its memory DC before
// it is handed on, since GDI restricts the use of a selected one.
BITMAPINFO CExtBitmap::Info32(int cx, int cy)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = cx;
    info.bmiHeader.biHeight = cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// The height is passed on as it is, and a positive one makes the section's rows run bottom-up, as
// the image's do. The memory behind ppBits belongs to the bitmap and goes with it.
HBITMAP CExtBitmap::CreateDibSection32(HDC hDC, int cx, int cy, void** ppBits)
{
    BITMAPINFO info = Info32(cx, cy);
    return ::CreateDIBSection(hDC, &info, DIB_RGB_COLORS, ppBits, NULL, 0);
}

namespace {

// Runs f with the screen DC.
template <class F>
auto WithScreenDC(F f) -> decltype(f(HDC()))
{
    HDC hScreen = ::GetDC(NULL);
    // The result is held in a variable so that the DC is released after f has finished with it.
    auto result = f(hScreen);
    ::ReleaseDC(NULL, hScreen);
    return result;
}

}  // namespace

HBITMAP CExtBitmap::CreateBitmapHandleOnDC(HDC hDC, bool bDeviceDependent) const
{
    if (IsEmpty() || hDC == NULL)
        return NULL;
    // The block serves as both header and colour information, so GDI converts the pixels to the
    // format of hDC.
    if (bDeviceDependent)
        return ::CreateDIBitmap(hDC, m_pHeader, CBM_INIT, BlockRows(m_pHeader), (const BITMAPINFO*)m_pHeader,
                                DIB_RGB_COLORS);
    CSize size = GetSize();
    void* bits = NULL;
    HBITMAP hSection = CreateDibSection32(hDC, size.cx, size.cy, &bits);
    if (hSection == NULL)
        return NULL;
    if (GetBitsPerPixel() == 32) {
        // Both are bottom-up 32-bit rows: copied as they are, alpha included.
        ::GdiFlush();
        // 32-bit rows need no padding, so width x height x 4 bytes cover the whole picture in one
        // copy.
        memcpy(bits, BlockRows(m_pHeader), (size_t)size.cx * size.cy * 4);
    } else {
        HDC hMem = ::CreateCompatibleDC(hDC);
        if (hMem == NULL) {
            ::DeleteObject(hSection);
            return NULL;
        }
        HGDIOBJ old = ::SelectObject(hMem, hSection);
        // Lower depths are converted by drawing them into the 32-bit section.
        DrawOpaqueAt(hMem, 0, 0, size.cx, size.cy, SRCCOPY);
        ::SelectObject(hMem, old);
        ::DeleteDC(hMem);
    }
    return hSection;
}

HBITMAP CExtBitmap::CreateBitmapHandle(bool bDeviceDependent) const
{
    return WithScreenDC([&](HDC hScreen) { return CreateBitmapHandleOnDC(hScreen, bDeviceDependent); });
}

// Blends the image over clrBackground, or over the new section as it is when that is COLORREF(-1).
// The caller's pointer is cleared first, so it is NULL after a failure.
HBITMAP CExtBitmap::CreateDibSectionOnDC(HDC hDC, void** ppBits, COLORREF clrBackground) const
{
    if (ppBits != NULL)
        *ppBits = NULL;
    if (IsEmpty() || hDC == NULL)
        return NULL;
    CSize size = GetSize();
    void* bits = NULL;
    HBITMAP hSection = CreateDibSection32(hDC, size.cx, size.cy, &bits);
    HDC hMem = hSection != NULL ? ::CreateCompatibleDC(hDC) : NULL;
    if (hMem == NULL) {
        // Either the section or the DC may have failed; a section without a DC must be freed here.
        if (hSection != NULL)
            ::DeleteObject(hSection);
        return NULL;
    }
    HGDIOBJ old = ::SelectObject(hMem, hSection);
    if (clrBackground != COLORREF(-1)) {
        // An opaque text call with zero characters fills the rectangle with the background colour,
        // with no brush to create and delete.
        COLORREF oldBk = ::SetBkColor(hMem, clrBackground);
        RECT all = {0, 0, size.cx, size.cy};
        ::ExtTextOutW(hMem, 0, 0, ETO_OPAQUE, &all, L"", 0, NULL);
        ::SetBkColor(hMem, oldBk);
    }
    const_cast<CExtBitmap*>(this)->AlphaBlendAt(hMem, 0, 0, size.cx, size.cy, 255);
    ::SelectObject(hMem, old);
    ::DeleteDC(hMem);
    if (ppBits != NULL)
        *ppBits = bits;
    return hSection;
}

HBITMAP CExtBitmap::CreateDibSectionHandle(void** ppBits, COLORREF clrBackground) const
{
    return WithScreenDC([&](HDC hScreen) { return CreateDibSectionOnDC(hScreen, ppBits, clrBackground); });
}

// Transparent areas show the key afterwards, which is why it must be a colour the image does not
// contain. On failure hBitmap is NULL, and clrKey and pColors are left as they were.
bool CExtBitmap::CreateKeyedDibSection(HBITMAP& hBitmap, COLORREF& clrKey, CArray<COLORREF, COLORREF>* pColors,
                                       void** ppBits) const
{
    hBitmap = NULL;
    if (IsEmpty())
        return false;
    CArray<COLORREF, COLORREF> colors;
    GetColorList(colors);
    // Candidates are looked up in a set of the used colours.
    std::unordered_set<COLORREF> used;
    used.reserve((size_t)colors.GetSize() * 2);
    for (INT_PTR i = 0; i < colors.GetSize(); ++i)
        used.insert(colors[i]);
    COLORREF key = COLORREF(-1);
    for (COLORREF c : {RGB(255, 0, 255), RGB(0, 255, 0), RGB(192, 192, 192)})
        if (used.count(c) == 0) {
            key = c;
            break;
        }
    // Reached with no key only when the image uses all three favourites. The search starts at 1,
    // so black is never chosen; if 1 is free, the key is RGB(1, 0, 0). The loop ends as soon as a
    // key is set.
    for (COLORREF c = 1; key == COLORREF(-1) && c < 0xFFFFFE; ++c)
        if (used.count(c) == 0)
            key = c;
    if (key == COLORREF(-1))
        return false;
    HBITMAP h = CreateDibSectionHandle(ppBits, key);
    if (h == NULL)
        return false;
    hBitmap = h;
    clrKey = key;
    if (pColors != NULL) {
        pColors->RemoveAll();
        // The key comes first, followed by the image's own colours.
        pColors->Add(key);
        pColors->Append(colors);
    }
    return true;
}

// Pixels of colour clrKey become the transparent part of the icon; COLORREF(-1) stands for
// magenta. With bMapSystemColors three standard greys are replaced by the current system colours.
HICON CExtBitmap::CreateIconHandle(bool bMapSystemColors, COLORREF clrKey) const
{
    if (IsEmpty())
        return NULL;
    if (clrKey == COLORREF(-1))
        clrKey = RGB(255, 0, 255);
    CSize size = GetSize();
    HBITMAP hFirst = CreateBitmapHandle(false);
    if (hFirst == NULL)
        return NULL;
    HICON hIcon = NULL;
    HDC hScreen = ::GetDC(NULL);
    HDC hSrc = ::CreateCompatibleDC(hScreen), hDst = ::CreateCompatibleDC(hScreen);
    DWORD* bits = NULL;
    // A second section is made because its pixels can be reached through bits, which the handle in
    // hFirst does not offer.
    HBITMAP hColor = CreateDibSection32(hScreen, size.cx, size.cy, (void**)&bits);
    ::ReleaseDC(NULL, hScreen);
    if (hSrc != NULL && hDst != NULL && hColor != NULL) {
        HGDIOBJ oldSrc = ::SelectObject(hSrc, hFirst), oldDst = ::SelectObject(hDst, hColor);
        ::BitBlt(hDst, 0, 0, size.cx, size.cy, hSrc, 0, 0, SRCCOPY);
        ::SelectObject(hSrc, oldSrc);
        ::SelectObject(hDst, oldDst);
        ::GdiFlush();
        // The icon's transparency comes from the key alone: the fourth byte
        // is cleared, else an image list takes it for alpha and ignores the
        // mask.
        for (size_t i = 0, count = (size_t)size.cx * size.cy; i < count; ++i)
            bits[i] &= 0x00FFFFFF;
        // A COLORREF holds red in its lowest byte, a 32-bit DIB pixel blue. RGB(255, 128, 0) is
        // 0x000080FF as a COLORREF and becomes 0x00FF8000.
        auto bgr = [](COLORREF c) -> DWORD { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); };
        if (bMapSystemColors) {
            struct Entry { COLORREF from; int sys; } table[3] = {
                {RGB(128, 128, 128), COLOR_BTNSHADOW}, {RGB(192, 192, 192), COLOR_BTNFACE},
                {RGB(223, 223, 223), COLOR_3DLIGHT}};
            DWORD from[3], to[3];
            int n = 0;
            for (const Entry& e : table) {
                COLORREF sys = ::GetSysColor(e.sys);
                // A grey that is the key must not be mapped, or the transparent area would turn
                // solid. Greys that already equal the system colour are left out, and with none
                // left the pass over the pixels is skipped.
                if (e.from != clrKey && sys != e.from) {
                    from[n] = bgr(e.from);
                    to[n++] = bgr(sys);
                }
            }
            DWORD key = bgr(clrKey);
            for (size_t i = 0, count = (size_t)size.cx * size.cy; n > 0 && i < count; ++i) {
                DWORD v = bits[i];
                if (v == key)
                    continue;
                // The comparison uses the value read before the change, and the first match ends
                // it, so a pixel turned into another grey of the table is not mapped again.
                for (int j = 0; j < n; ++j)
                    if (v == from[j]) {
                        bits[i] = to[j];
                        break;
                    }
            }
        }
        HIMAGELIST hList = ::ImageList_Create(size.cx, size.cy, ILC_COLOR32 | ILC_MASK, 0, 1);
        if (hList != NULL) {
            // The mask is built from the pixels equal to clrKey. The icon is a separate object, so
            // it outlives the list.
            if (::ImageList_AddMasked(hList, hColor, clrKey) >= 0)
                hIcon = ::ImageList_GetIcon(hList, 0, ILD_NORMAL);
            ::ImageList_Destroy(hList);
        }
    }
    if (hColor != NULL)
        ::DeleteObject(hColor);
    // The cleanup is shared by success and failure, hence the tests: any of these handles may be
    // NULL.
    if (hSrc != NULL)
        ::DeleteDC(hSrc);
    if (hDst != NULL)
        ::DeleteDC(hDst);
    ::DeleteObject(hFirst);
    return hIcon;
}
