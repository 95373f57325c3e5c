/*
 * Copies the system's small icons into one wide 32-bit bitmap and alpha-blends them from there; an
 * icon whose copy holds no alpha is drawn by the system list instead. Draw calls Adopt, which
 * grows the strip through Reserve, draws the icon into it and records the outcome in two flag
 * vectors that Draw and IsBlended read. The strip is a single static that grows without locking,
 * so its callers stay on the window thread.
 */
#include "ResultIconList.h"

#include <shellapi.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Asked once: the call reads the file system.
HIMAGELIST SystemSmallIcons()
{
    static HIMAGELIST s_list = [] {
        SHFILEINFOW sfi = {};
        return (HIMAGELIST)::SHGetFileInfoW(L"C:\\", 0, &sfi, sizeof(sfi), SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
    }();
    return s_list;
}

// A row of premultiplied 32-bit copies, icon i at x = i * width, each drawn
// by the system list onto transparent black: blending it back gives what the
// list itself draws.
struct SIconStrip {
    int cx = 16, cy = 16;
    HDC hdc = NULL;
    HBITMAP hBitmap = NULL;
    DWORD* pBits = nullptr;
    int nCapacity = 0;
    std::vector<bool> adopted;
    // Icons without an alpha channel leave no alpha in the strip: those are
    // drawn by the system list itself.
    std::vector<bool> viaSystemList;

    // Reads the pixels directly, so index must be below nCapacity and pending GDI drawing must be
    // flushed first.
    bool HasAlpha(int index) const
    {
        for (int y = 0; y < cy; ++y)
            for (int x = index * cx; x < (index + 1) * cx; ++x)
                if ((pBits[y * nCapacity * cx + x] & 0xFF000000u) != 0)
                    return true;
        return false;
    }

    bool Reserve(int nIcons)
    {
        if (nIcons <= nCapacity)
            return true;
        // Growing at least twofold keeps copying rare: index 32 with room for 32 gives max(33, 64)
        // = 64 icons.
        const int nNew = std::max(nIcons, std::max(32, nCapacity * 2));
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
        bmi.bmiHeader.biWidth = nNew * cx;
        // A negative height stores the rows top-down, so row y starts at y * nCapacity * cx.
        bmi.bmiHeader.biHeight = -cy;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        void* pNewBits = nullptr;
        if (hdc == NULL)
            hdc = ::CreateCompatibleDC(NULL);
        HBITMAP hNew = hdc != NULL ? ::CreateDIBSection(hdc, &bmi, DIB_RGB_COLORS, &pNewBits, NULL, 0) : NULL;
        if (hNew == NULL)
            return false;
        std::memset(pNewBits, 0, sizeof(DWORD) * nNew * cx * cy);
        ::GdiFlush();
        // Copied row by row because a wider strip moves the start of every row after the first.
        for (int y = 0; y < cy && pBits != nullptr; ++y)
            std::memcpy(static_cast<DWORD*>(pNewBits) + y * nNew * cx, pBits + y * nCapacity * cx,
                        sizeof(DWORD) * nCapacity * cx);
        ::SelectObject(hdc, hNew);
        // The old bitmap can go only now that the new one has taken its place in the DC.
        if (hBitmap != NULL)
            ::DeleteObject(hBitmap);
        hBitmap = hNew;
        pBits = static_cast<DWORD*>(pNewBits);
        nCapacity = nNew;
        return true;
    }
};

SIconStrip& Strip()
{
    static SIconStrip s_strip = [] {
        SIconStrip strip;
        if (HIMAGELIST hSystem = SystemSmallIcons())
            ::ImageList_GetIconSize(hSystem, &strip.cx, &strip.cy);
        return strip;
    }();
    return s_strip;
}

} // namespace

namespace ResultIconList {

HIMAGELIST RoomList()
{
    static HIMAGELIST s_list = ::ImageList_Create(Strip().cx, Strip().cy, ILC_COLOR32 | ILC_MASK, 0, 1);
    return s_list;
}

int Adopt(int systemIndex)
{
    SIconStrip& strip = Strip();
    if (systemIndex >= 0 && systemIndex < (int)strip.adopted.size() && strip.adopted[systemIndex])
        return systemIndex;
    HIMAGELIST hSystem = SystemSmallIcons();
    if (hSystem == NULL || systemIndex < 0 || systemIndex >= ::ImageList_GetImageCount(hSystem))
        return systemIndex;
    if (!strip.Reserve(systemIndex + 1))
        return systemIndex;
    // If drawing fails the flags stay unset, so a later call tries again.
    if (::ImageList_Draw(hSystem, systemIndex, strip.hdc, systemIndex * strip.cx, 0, ILD_NORMAL)) {
        ::GdiFlush();
        if ((int)strip.adopted.size() <= systemIndex) {
            strip.adopted.resize(systemIndex + 1, false);
            strip.viaSystemList.resize(systemIndex + 1, false);
        }
        strip.adopted[systemIndex] = true;
        strip.viaSystemList[systemIndex] = !strip.HasAlpha(systemIndex);
    }
    return systemIndex;
}

bool IsBlended(int index)
{
    const SIconStrip& strip = Strip();
    return index >= 0 && index < (int)strip.adopted.size() && strip.adopted[index] && !strip.viaSystemList[index];
}

bool Draw(HDC hdc, int index, int x, int y)
{
    const SIconStrip& strip = Strip();
    Adopt(index);
    // Adopt returns the index even when it copied nothing, so success is read from the flags.
    if (index < 0 || index >= (int)strip.adopted.size() || !strip.adopted[index])
        return false;
    if (strip.viaSystemList[index])
        return ::ImageList_Draw(SystemSmallIcons(), index, hdc, x, y, ILD_NORMAL) != FALSE;
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    return ::GdiAlphaBlend(hdc, x, y, strip.cx, strip.cy, strip.hdc, index * strip.cx, 0, strip.cx, strip.cy, blend) !=
           FALSE;
}

} // namespace ResultIconList
