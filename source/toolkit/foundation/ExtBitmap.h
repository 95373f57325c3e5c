// CExtBitmap: the toolkit's device-independent image. One pixel block holds
// the colour masks and flag word, then a packed DIB (info header, palette,
// bottom-up rows); the object points at the info header so GDI reads the
// block as it is.
#pragma once
#include <afxwin.h>
#include <afxtempl.h>

class CExtBitmap {
public:
    // Flag word bits.
    enum : DWORD {
        flagPremultiplied = 0x1,
        flagAlphaBlendOnRtl = 0x2,
    };

    // Largest image we make or read: a side and a whole block.
    static const int kMaxSide = 32767;
    static const size_t kMaxBlockBytes = 256u * 1024u * 1024u;

    // Draws straight-alpha images premultiplied in place (once) rather than
    // through a copy per drawing.
    static bool g_bPremultiplyInPlace;

    // The resampling kernel of Scale.
    class Filter {
    public:
        enum : int {
            box = 0, linear, bilinear, hermite, sinc, catmullRom, bSpline, blackman,
            lanczos, quadratic, gaussian, hamming, bicubic
        };
        static const int kParamCount = 10;

        Filter(int type, const double* params = NULL, int paramCount = 0);
        virtual ~Filter() {}
        virtual double Evaluate(double x) const;
        virtual int GetType() const { return m_type; }
        virtual void SetType(int type) { m_type = type; }
        virtual double GetWidth() const { return m_width; }
        virtual void SetWidth(double width) { m_width = width; }
        virtual void ResetWidth() { SetWidth(DefaultWidth(m_type)); }
        virtual bool IsWidthAdjustable() const;
        virtual int GetParamCount() const { return kParamCount; }
        virtual double GetParam(int index) const;
        virtual void SetParam(int index, double value);
        virtual CString GetName() const;

        static double DefaultWidth(int type);
        static bool IsKnownType(int type) { return type >= box && type <= bicubic; }

    private:
        int m_type;
        double m_width;
        double m_params[kParamCount];
    };

    CExtBitmap() : m_pHeader(NULL) {}
    CExtBitmap(const CExtBitmap& other);
    CExtBitmap& operator=(const CExtBitmap& other);
    virtual ~CExtBitmap();

    // Virtual operations, in table order.
    virtual bool AssignFromIcon(HICON hIcon, bool bSkipImageList = false);
    virtual bool AssignFromBitmap(const CExtBitmap& source, bool bThrow = false);
    virtual void Empty();
    virtual bool IsEmpty() const;
    virtual void Serialize(CArchive& ar);
    virtual bool CopyToClipboard(HWND hWndOwner = NULL, bool bAsDib = true, bool bAsPrivate = true) const;
    virtual bool PasteFromClipboard(HWND hWndOwner = NULL, bool bFromDib = true, bool bFromPrivate = true);
    virtual bool CanCopyToClipboard(bool bAsDib = true, bool bAsPrivate = true) const;
    virtual bool CanPasteFromClipboard(HWND hWndOwner = NULL, bool bFromDib = true, bool bFromPrivate = true) const;
    virtual UINT GetClipboardFormat() const;
    virtual CString GetClipboardFormatName() const;
    virtual bool Flip(bool bHorizontal, bool bVertical, const RECT* pRect = NULL);
    virtual bool Scale(int nWidth, int nHeight, const Filter& filter);
    virtual bool CreateKeyedDibSection(HBITMAP& hBitmap, COLORREF& clrKey,
                                       CArray<COLORREF, COLORREF>* pColors = NULL,
                                       void** ppBits = NULL) const;
    virtual HICON CreateIconHandle(bool bMapSystemColors = false, COLORREF clrKey = COLORREF(-1)) const;
    virtual bool IsPremultiplyInPlaceEnabled() const;
    virtual void ConvertAlphaForm(bool bToPremultiplied);
    virtual bool IsPremultiplied() const;
    virtual void SetPremultipliedFlag(bool bPremultiplied);
    virtual int StretchDib(HDC hDC, int nDstX, int nDstY, int nDstWidth, int nDstHeight,
                           int nSrcX, int nSrcY, int nSrcWidth, int nSrcHeight, DWORD dwRop = SRCCOPY) const;
    virtual int DrawOpaque(HDC hDC, int nDstX, int nDstY, int nDstWidth, int nDstHeight,
                           int nSrcX, int nSrcY, int nSrcWidth, int nSrcHeight, DWORD dwRop = SRCCOPY) const;
    virtual bool DrawPadded(HDC hDC, const RECT& rcDst, const RECT& rcSrc, const RECT& rcPadding,
                            int nExtDstTop = 0, int nExtSrcTop = 0, bool bDrawCenter = true,
                            bool bHalftone = true, DWORD dwRop = SRCCOPY) const;
    virtual bool DrawSkin(HDC hDC, const RECT& rcDst, const RECT& rcSrc, const RECT& rcPadding,
                          int nMode, bool bDrawCenter = true, bool bHalftone = true,
                          DWORD dwRop = SRCCOPY) const;
    virtual int AlphaBlendStretch(HDC hDC, int nDstX, int nDstY, int nDstWidth, int nDstHeight,
                                  int nSrcX, int nSrcY, int nSrcWidth, int nSrcHeight, BYTE nAlpha = 255);
    virtual bool AlphaBlendSkin(HDC hDC, const RECT& rcDst, const RECT& rcSrc, const RECT& rcPadding,
                                int nMode, bool bDrawCenter = true, bool bHalftone = true, BYTE nAlpha = 255);
    virtual bool GetPixel(int x, int y, BYTE* pixel) const;
    virtual bool SetPixel(int x, int y, const BYTE* pixel, bool bRed = true, bool bGreen = true,
                          bool bBlue = true, bool bAlpha = true);
    virtual void OnContentLoaded();
    virtual void OnContentChanged();

    // Queries.
    CSize GetSize() const;
    int GetBitsPerPixel() const;
    DWORD GetAlphaMask() const;
    DWORD GetBitmapFlags() const;
    void SetBitmapFlags(DWORD dwFlags);
    // The four masks in red, green, blue, alpha order (zeros when empty).
    void GetMasks(DWORD masks[4]) const;
    // The packed DIB (info header, palette, rows); null when empty.
    const BITMAPINFOHEADER* GetBitmapInfoHeader() const { return m_pHeader; }
    const BYTE* GetRows() const;
    // Writable rows: handing them out counts as a change (the kept drawing
    // section is dropped); whoever writes into them after a later drawing
    // calls OnContentChanged.
    BYTE* GetRows();
    size_t GetRowBytes() const;

    bool ConvertTo32Bit(bool bThrow = false);
    COLORREF GetPixelColor(int x, int y, BYTE* pAlpha = NULL) const;
    bool SetPixelColorAndAlpha(int x, int y, COLORREF color, int nAlpha);

    // Loading and capture.
    bool LoadFromResource(LPCWSTR lpszName, LPCWSTR lpszType = RT_BITMAP, HINSTANCE hModule = NULL,
                          bool bTo32Bit = false, bool bThrow = false);
    bool LoadFromResourceHandle(HINSTANCE hModule, HRSRC hResource, bool bTo32Bit = false, bool bThrow = false);
    bool LoadFromFile(CFile* pFile, bool bTo32Bit = false, bool bThrow = false, bool bNoFileHeader = false);
    bool LoadFromBuffer(const void* pData, UINT nSize, bool bTo32Bit = false, bool bThrow = false,
                        bool bNoFileHeader = false);
    bool LoadFromArchive(CArchive& ar, bool bTo32Bit = false, bool bThrow = false, bool bNoFileHeader = false);
    bool AssignFromBitmapHandle(HBITMAP hBitmap, const RECT* pPart, bool bThrow = false, bool bKeepAlpha = false);
    bool AssignFromBitmapHandle(HBITMAP hBitmap, bool bThrow = false, bool bKeepAlpha = false)
    {
        return AssignFromBitmapHandle(hBitmap, NULL, bThrow, bKeepAlpha);
    }
    bool AssignFromRect(const CExtBitmap& source, const RECT* pPart, bool bThrow = false);
    bool CaptureFromDC(HDC hDC, const RECT& rcArea, bool bThrow = false);
    bool CreateFilled(COLORREF color, const SIZE& size, BYTE nAlpha = 255, bool bThrow = false);

    // Pixel operations and effects.
    bool FlipHorizontal(const RECT* pRect = NULL) { return Flip(true, false, pRect); }
    bool AssignRotated(const CExtBitmap& source, int nAngle, int nFrameCount, int nFrameWidth,
                       int nFrameHeight, bool bSourceFramesInRow, bool bResultFramesInRow);
    void ConvertToGrayscale(COLORREF clrTint = COLORREF(-1), const RECT* pRect = NULL);
    void SetAlphaByColorRange(COLORREF color, COLORREF clrTolerance, BYTE nAlpha, const RECT* pRect = NULL);
    void SetAlphaByColorKeys(const RECT& rect, BYTE nAlpha, COLORREF clrKey1 = COLORREF(-1),
                             COLORREF clrKey2 = COLORREF(-1));
    bool ColorizeHue(COLORREF clrExcluded, COLORREF color, const RECT* pRect = NULL);
    bool AdjustAlpha(double dFactor, const RECT* pRect = NULL);
    bool AdjustHLS(COLORREF clrExcluded, COLORREF clrTolerance, double dHue, double dLightness,
                   double dSaturation, const RECT* pRect = NULL);
    int CountColors(CMap<COLORREF, COLORREF, DWORD, DWORD>& map) const;
    int GetColorList(CArray<COLORREF, COLORREF>& list) const;
    HRGN CreateRegion(bool bMirror, COLORREF clrKey = RGB(255, 0, 255), COLORREF clrTolerance = 0) const;
    HRGN CreateCornerRegion(bool bMirror, const RECT& rcDst, const RECT& rcSrc, const RECT& rcCorners,
                            bool bLeft, bool bTop, BYTE nAlphaMin, BYTE nAlphaMax) const;
    HRGN CreateSkinCornerRegion(bool bMirror, const RECT& rcDst, const RECT& rcSrc, const RECT& rcCorners,
                                BYTE nAlphaMin, BYTE nAlphaMax) const;
    HRGN CreateSkinCornerRegionWhole(bool bMirror, const RECT& rcDst, const RECT& rcCorners,
                                     BYTE nAlphaMin, BYTE nAlphaMax) const;

    // Resampling.
    bool ScaleBox(int nWidth, int nHeight);

    // Drawing.
    int DrawOpaqueRect(HDC hDC, const RECT& rcDst, const RECT& rcSrc, DWORD dwRop = SRCCOPY) const;
    int DrawOpaqueWhole(HDC hDC, const RECT& rcDst, DWORD dwRop = SRCCOPY) const;
    int DrawOpaqueAt(HDC hDC, int x, int y, int cx, int cy, DWORD dwRop = SRCCOPY) const;
    bool DrawPaddedWhole(HDC hDC, const RECT& rcDst, const RECT& rcPadding, int nExtDstTop = 0,
                         int nExtSrcTop = 0, bool bDrawCenter = true, bool bHalftone = true,
                         DWORD dwRop = SRCCOPY) const;
    bool DrawSkinWhole(HDC hDC, const RECT& rcDst, const RECT& rcPadding, int nMode, bool bDrawCenter = true,
                       bool bHalftone = true, DWORD dwRop = SRCCOPY) const;
    int AlphaBlendRect(HDC hDC, const RECT& rcDst, const RECT& rcSrc, BYTE nAlpha = 255);
    int AlphaBlendWhole(HDC hDC, const RECT& rcDst, BYTE nAlpha = 255);
    int AlphaBlendAt(HDC hDC, int x, int y, int cx, int cy, BYTE nAlpha = 255);
    bool AlphaBlendSkinWhole(HDC hDC, const RECT& rcDst, const RECT& rcPadding, int nMode,
                             bool bDrawCenter = true, bool bHalftone = true, BYTE nAlpha = 255);

    // GDI objects.
    HBITMAP CreateBitmapHandleOnDC(HDC hDC, bool bDeviceDependent = false) const;
    HBITMAP CreateBitmapHandle(bool bDeviceDependent = false) const;
    HBITMAP CreateDibSectionOnDC(HDC hDC, void** ppBits = NULL, COLORREF clrBackground = COLORREF(-1)) const;
    HBITMAP CreateDibSectionHandle(void** ppBits = NULL, COLORREF clrBackground = COLORREF(-1)) const;

    // A number that changes with every change of the image's block, pixels
    // or flags and never repeats in the process, so that a result made from
    // the image can tell whether it is still up to date. 0 before the first.
    ULONGLONG GetChangeStamp() const { return m_nChangeStamp; }

    // A 32-bit bottom-up DIB section (null when it cannot be made).
    static HBITMAP CreateDibSection32(HDC hDC, int cx, int cy, void** ppBits);
    // The description of such a section's rows.
    static BITMAPINFO Info32(int cx, int cy);
    // How many HALFTONE stretches are kept now (for tests).
    static size_t KeptHalftoneStretches();

    // Blocks come from these two functions, which tests may replace.
    typedef void* (*BlockAllocFn)(size_t nBytes);
    typedef void (*BlockFreeFn)(void* pBlock);
    static void SetBlockAllocator(BlockAllocFn pfnAlloc, BlockFreeFn pfnFree);

protected:
    // Block management, shared by every file of the image.
    struct Format {
        int cx = 0, cy = 0, bpp = 0;
        DWORD masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha
        DWORD flags = 0;
    };
    static const DWORD kStdMasks[4];
    // 32 bits with the standard masks and alpha mask.
    static Format Standard32(int cx, int cy);
    // A zeroed block, or null when a size is out of range or memory is short.
    static BITMAPINFOHEADER* AllocBlock(const Format& format);
    static void FreeBlock(BITMAPINFOHEADER* pHeader);
    static DWORD* BlockPrefix(const BITMAPINFOHEADER* pHeader);
    static BYTE* BlockRows(const BITMAPINFOHEADER* pHeader);
    static RGBQUAD* BlockPalette(const BITMAPINFOHEADER* pHeader);
    static size_t RowBytes(int cx, int bpp);
    static Format BlockFormat(const BITMAPINFOHEADER* pHeader);
    // Takes a block in place of the current one (which is freed).
    void TakeBlock(BITMAPINFOHEADER* pHeader);
    BITMAPINFOHEADER* ReleaseBlock();
    void Fail(bool bThrow) const;
    // A rectangle clipped to the image; false when empty.
    bool ClipRect(const RECT* pRect, RECT& rc) const;
    // Turns a premultiplied image straight (for the colour operations).
    void MakeStraight();
    // Every change of the block, its pixels or its flags passes here: the
    // kept drawing section is dropped and the change stamp moves on. Called
    // whatever a derived class does in its OnContentChanged.
    void PixelsChanged();
    void NotifyContentChanged()
    {
        PixelsChanged();
        OnContentChanged();
    }
    void NotifyContentLoaded()
    {
        PixelsChanged();
        OnContentLoaded();
    }
    // Draws through the system AlphaBlend from the kept premultiplied section,
    // making it first when there is none: 0 drawn, 1 when the own blending
    // must draw instead, -1 when no premultiplied copy could be made.
    int AlphaBlendKept(HDC hDC, int nDstX, int nDstY, int nDstWidth, int nDstHeight, int nSrcX, int nSrcY,
                       int nSrcWidth, int nSrcHeight, BYTE nAlpha);
    void DropDrawSection();
    // A HALFTONE stretch of the image drawn from the pixels the same stretch
    // made before (made and kept now when there are none): false, with
    // nothing drawn, when the target would not get exactly the pixels the
    // stretch itself gives; else nResult is what the stretch returned.
    bool StretchHalftoneKept(HDC hDC, int nDstX, int nDstY, int nDstWidth, int nDstHeight, int nSrcX, int nSrcY,
                             int nSrcWidth, int nSrcHeight, DWORD dwRop, int& nResult) const;
    // The own blending path of AlphaBlendStretch.
    int AlphaBlendOwn(HDC hDC, int nDstX, int nDstY, int nDstWidth, int nDstHeight,
                      int nSrcX, int nSrcY, int nSrcWidth, int nSrcHeight, BYTE nAlpha) const;
    // Nine-part painter shared by DrawSkin and AlphaBlendSkin.
    bool PaintSkin(HDC hDC, const RECT& rcDst, const RECT& rcSrc, const RECT& rcPadding, int nMode,
                   bool bDrawCenter, bool bHalftone, bool bAlpha, DWORD dwRop, BYTE nAlpha);
    // Reads BMP data; throws a CException on bad or missing data.
    static BITMAPINFOHEADER* ReadBmp(CArchive& ar, bool bNoFileHeader);
    // Writes the BMP data of the stream (RLE8 for 8-bit images).
    void WriteBmp(CArchive& ar) const;

    BITMAPINFOHEADER* m_pHeader;

private:
    // The premultiplied 32-bit DIB section the system AlphaBlend draws from,
    // made on the first alpha drawing and kept until the image changes; one
    // GDI object per drawn image, freed with it. Never copied.
    HBITMAP m_hDrawSection = NULL;
    ULONGLONG m_nChangeStamp = 0;

    friend class CExtBitmapCache;
};
