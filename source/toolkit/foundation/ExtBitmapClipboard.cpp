// The clipboard: the private format carrying the archive stream, CF_DIB out
// and CF_BITMAP in.
#include "ExtBitmap.h"
#include <string.h>

namespace {

// Shared by all images of the process; 0 means not registered yet.
UINT g_nClipboardFormat = 0;

// Opens the clipboard for the owner, or for the desktop window.
bool OpenFor(HWND hWndOwner) { return ::OpenClipboard(hWndOwner != NULL ? hWndOwner : ::GetDesktopWindow()) != FALSE; }

// Hands memory to the clipboard; frees it when the clipboard refuses it.
bool GiveToClipboard(UINT format, HGLOBAL hMem)
{
    // A null handle must not reach SetClipboardData, which would take it as a promise to render
    // the format later. PackedDibOf returns null when it fails, so this is a real case.
    if (hMem == NULL)
        return false;
    // From here on the system owns the memory, and the caller must neither free nor change it.
    if (::SetClipboardData(format, hMem) != NULL)
        return true;
    ::GlobalFree(hMem);
    return false;
}

// A packed DIB of a section in fixed global memory.
HGLOBAL PackedDibOf(HBITMAP hSection)
{
    BITMAP bm = {};
    if (::GetObjectW(hSection, sizeof(bm), &bm) == 0)
        return NULL;
    BITMAPINFOHEADER ih = {};
    ih.biSize = sizeof(ih);
    ih.biWidth = bm.bmWidth;
    // A positive height makes GetDIBits write the rows bottom-up.
    ih.biHeight = bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;
    ih.biPlanes = 1;
    ih.biBitCount = (WORD)(bm.bmBitsPixel * bm.bmPlanes);
    ih.biCompression = BI_RGB;
    // Up to 8 bits per pixel a full colour table sits between the header and the pixels: 256
    // entries, or 1024 bytes, at 8 bits. Deeper formats have none.
    DWORD colors = ih.biBitCount <= 8 ? (1u << ih.biBitCount) : 0;
    // Each row is padded to a multiple of 4 bytes. A row of 5 pixels at 24 bits is 120 bits; (120
    // + 31) / 32 gives 4 words, so 16 bytes.
    ih.biSizeImage = ((DWORD)ih.biWidth * ih.biBitCount + 31) / 32 * 4 * ih.biHeight;
    SIZE_T bytes = sizeof(ih) + colors * sizeof(RGBQUAD) + ih.biSizeImage;
    HGLOBAL hMem = ::GlobalAlloc(GMEM_FIXED, bytes);
    if (hMem == NULL)
        return NULL;
    BYTE* p = (BYTE*)hMem;
    // The header must be in place before GetDIBits runs, since the call reads the wanted format
    // from it and writes any colour table right behind it.
    memcpy(p, &ih, sizeof(ih));
    HDC hScreen = ::GetDC(NULL);
    HPALETTE hOldPal = ::SelectPalette(hScreen, (HPALETTE)::GetStockObject(DEFAULT_PALETTE), FALSE);
    int lines = ::GetDIBits(hScreen, hSection, 0, ih.biHeight, p + sizeof(ih) + colors * sizeof(RGBQUAD),
                            (BITMAPINFO*)p, DIB_RGB_COLORS);
    ::SelectPalette(hScreen, hOldPal, FALSE);
    ::ReleaseDC(NULL, hScreen);
    BITMAPINFOHEADER* out = (BITMAPINFOHEADER*)p;
    if (out->biSizeImage == 0)
        out->biSizeImage = ((DWORD)out->biWidth * out->biBitCount + 31) / 32 * 4 * out->biHeight;
    // A partial copy counts as a failure, so no half-filled image reaches the clipboard.
    if (lines != ih.biHeight) {
        ::GlobalFree(hMem);
        return NULL;
    }
    return hMem;
}

}  // namespace

CString CExtBitmap::GetClipboardFormatName() const { return CString(L"DaraVUD-ExtBitmap"); }

// The first successful registration is kept and the name is not asked for again. A failed one
// leaves 0, so the next call tries once more. Windows gives the same number to every program that
// registers the same name, which lets them exchange the format.
UINT CExtBitmap::GetClipboardFormat() const
{
    if (g_nClipboardFormat != 0)
        return g_nClipboardFormat;
    CString name = GetClipboardFormatName();
    if (name.IsEmpty())
        return 0;
    g_nClipboardFormat = ::RegisterClipboardFormatW(name);
    return g_nClipboardFormat;
}

bool CExtBitmap::CanCopyToClipboard(bool bAsDib, bool bAsPrivate) const
{
    if ((!bAsDib && !bAsPrivate) || IsEmpty())
        return false;
    // If the private format cannot be registered, the answer depends on the DIB alone.
    if (bAsPrivate && GetClipboardFormat() != 0)
        return true;
    return bAsDib;
}

bool CExtBitmap::CanPasteFromClipboard(HWND hWndOwner, bool bFromDib, bool bFromPrivate) const
{
    if (!bFromDib && !bFromPrivate)
        return false;
    // Opening fails while another window holds the clipboard, so false can also mean that it is
    // busy.
    if (!OpenFor(hWndOwner))
        return false;
    UINT format = bFromPrivate ? GetClipboardFormat() : 0;
    bool ok = (format != 0 && ::IsClipboardFormatAvailable(format)) ||
              (bFromDib && (::IsClipboardFormatAvailable(CF_BITMAP) || ::IsClipboardFormatAvailable(CF_DIB)));
    ::CloseClipboard();
    return ok;
}

bool CExtBitmap::CopyToClipboard(HWND hWndOwner, bool bAsDib, bool bAsPrivate) const
{
    if ((!bAsDib && !bAsPrivate) || IsEmpty())
        return false;
    // Both formats are written from straight colours. This happens before the clipboard is opened,
    // because the nested call opens it itself. The recursion ends there as long as MakeStraight
    // clears the premultiplied state.
    if (IsPremultiplied()) {
        CExtBitmap straight(*this);
        straight.MakeStraight();
        return straight.CopyToClipboard(hWndOwner, bAsDib, bAsPrivate);
    }
    if (!OpenFor(hWndOwner))
        return false;
    // The previous contents are gone from here on, even if neither format can be stored
    // afterwards.
    if (!::EmptyClipboard()) {
        ::CloseClipboard();
        return false;
    }
    bool any = false;
    UINT format = bAsPrivate ? GetClipboardFormat() : 0;
    if (format != 0) {
        try {
            CSharedFile file(GMEM_MOVEABLE, 4096);
            {
                CArchive ar(&file, CArchive::store, 4096);
                const_cast<CExtBitmap*>(this)->Serialize(ar);
                // Closing flushes the archive's buffer into the file; it has to come before Detach
                // takes the memory away.
                ar.Close();
            }
            any = GiveToClipboard(format, file.Detach()) || any;
        } catch (CException* e) {
            // A failed stream does not end the copy: the DIB is still tried.
            e->Delete();
        }
    }
    if (bAsDib) {
        HBITMAP hSection = NULL;
        COLORREF key = 0;
        if (CreateKeyedDibSection(hSection, key)) {
            // The call stands left of the || so that it runs even when the private format has
            // already succeeded. PackedDibOf copies the pixels, so the section can be deleted
            // right after.
            any = GiveToClipboard(CF_DIB, PackedDibOf(hSection)) || any;
            ::DeleteObject(hSection);
        }
    }
    ::CloseClipboard();
    return any;
}

bool CExtBitmap::PasteFromClipboard(HWND hWndOwner, bool bFromDib, bool bFromPrivate)
{
    // The old image is given up first, so a refused or failed opening leaves this one empty.
    Empty();
    if (!bFromDib && !bFromPrivate)
        return false;
    if (!OpenFor(hWndOwner))
        return false;
    bool ok = false;
    UINT format = bFromPrivate ? GetClipboardFormat() : 0;
    if (format != 0 && ::IsClipboardFormatAvailable(format)) {
        HGLOBAL hMem = ::GetClipboardData(format);
        if (hMem != NULL) {
            // The memory stays the clipboard's.
            CSharedFile file(GMEM_MOVEABLE, 4096);
            try {
                file.SetHandle(hMem, FALSE);
                file.SeekToBegin();
                CArchive ar(&file, CArchive::load, 4096);
                Serialize(ar);
                ok = !IsEmpty();
            } catch (CException* e) {
                e->Delete();
                // Drops whatever was loaded before the stream failed, so that the bitmap below
                // starts from an empty image.
                Empty();
            }
            file.Close();
        }
    }
    // Tried only when the private format was absent or unusable. Windows converts between the two
    // formats, so a CF_BITMAP can be fetched even when a program stored only CF_DIB. The handle
    // stays the clipboard's and is not deleted here.
    if (!ok && bFromDib && (::IsClipboardFormatAvailable(CF_BITMAP) || ::IsClipboardFormatAvailable(CF_DIB))) {
        HBITMAP hBitmap = (HBITMAP)::GetClipboardData(CF_BITMAP);
        ok = hBitmap != NULL && AssignFromBitmapHandle(hBitmap, NULL, false, false) && !IsEmpty();
    }
    ::CloseClipboard();
    return ok;
}
