// The paint manager's 22 fonts, DPI scaling, the visual-style queries and the
// reaction to system changes; and the dialog-template hook of the toolkit's
// dialog bases.
#include "ExtPaintManager.h"

#include "ExtResourceManager.h"
#include "ExtSystemColors.h"

namespace {

// Escapements of the vertical fonts, in tenths of a degree.
constexpr int kEscapementDown = 2700;
constexpr int kEscapementUp = 900;
constexpr LONG kBoldWeight = 900;
// The caption font is a 15-pixel cell, not scaled with the DPI.
constexpr LONG kCaptionCellHeight = 15;
constexpr LONG kCaptionWeight = 400;
// Heights of the auxiliary Segoe fonts at 96 DPI and above.
constexpr LONG kSegoeHeightNormal = -11;
// A negative height asks for the character height, a positive one such as kCaptionCellHeight for
// the whole cell, so changing a sign changes the size.
constexpr LONG kSegoeHeightLarge = -13;
// The size NONCLIENTMETRICSW has without the padded border width.
constexpr UINT kNonClientMetricsSize = 500;

// Asks GDI for the fonts of that face on the screen DC; the callback runs if at least one exists,
// and its call alone sets the flag.
bool EnumerateFontFamily(LPCWSTR lpszFace)
{
    HDC hDC = ::GetDC(NULL);
    LOGFONTW lf = {};
    lf.lfCharSet = DEFAULT_CHARSET;
    ::lstrcpynW(lf.lfFaceName, lpszFace, LF_FACESIZE);
    bool bFound = false;
    ::EnumFontFamiliesExW(
        hDC, &lf, [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM lParam) -> int {
            *(bool*)lParam = true;
            return 0;
        },
        (LPARAM)&bFound, 0);
    ::ReleaseDC(NULL, hDC);
    return bFound;
}

// A face that does not fit LOGFONT would be cut to the name of another
// family: such a name never counts as present.
bool FaceFitsAndExists(LPCWSTR lpszFace)
{
    // LF_FACESIZE is 32 with the terminator, so 31 characters still pass and 32 do not. The length
    // is tested before the lookup, because EnumerateFontFamily itself cuts the name to fit.
    return lpszFace != NULL && lpszFace[0] != L'\0' && ::lstrlenW(lpszFace) < LF_FACESIZE &&
           CExtPaintManager::g_pfnFontFamilyExists(lpszFace);
}

// A font of our own with the stock font's look, so that every font the
// manager holds can be deleted like the others.
HFONT CopyOfStockFont()
{
    for (int nStock : {DEFAULT_GUI_FONT, SYSTEM_FONT}) {
        LOGFONTW lf = {};
        if (::GetObjectW(::GetStockObject(nStock), sizeof(lf), &lf) == 0)
            continue;
        if (HFONT hFont = ::CreateFontIndirectW(&lf))
            return hFont;
    }
    return NULL;
}

// Replaces the font by one made from the LOGFONT; without a LOGFONT the font
// is left without a handle.
void Recreate(CFont& font, const LOGFONTW* pLogFont)
{
    // The old handle has to go first, since creating a font in a CFont that still holds one would
    // lose that handle.
    font.DeleteObject();
    if (pLogFont != NULL)
        font.CreateFontIndirect(pLogFont);
}

bool ReadLogFont(const CFont& font, LOGFONTW& lf)
{
    return font.GetSafeHandle() != NULL && font.GetLogFont(&lf) != 0;
}

}  // namespace

bool (*CExtPaintManager::g_pfnFontFamilyExists)(LPCWSTR lpszFace) = &EnumerateFontFamily;

CFont& CExtPaintManager::FontAt(int nPosition)
{
    // The order is a contract with callers that pass numbers: PaintTextFieldText asks for position
    // 3 and relies on getting m_FontNormal.
    CFont* fonts[kFontCount] = {
        &m_FontAuxiliary0,        &m_FontAuxiliary1,       &m_FontAuxiliary2,
        &m_FontNormal,            &m_FontNormalVert270,    &m_FontNormalVert90,
        &m_FontBold,              &m_FontBoldVert270,      &m_FontBoldVert90,
        &m_FontCaption,           &m_FontCaptionVert270,   &m_FontCaptionVert90,
        &m_FontCaptionBold,       &m_FontCaptionBoldVert270, &m_FontCaptionBoldVert90,
        &m_FontCaptionCopy,       &m_FontCaptionVert270Copy, &m_FontCaptionVert90Copy,
        &m_FontCaptionBoldCopy,   &m_FontCaptionBoldVert270Copy, &m_FontCaptionBoldVert90Copy,
        &m_FontMarlett,
    };
    ASSERT(nPosition >= 0 && nPosition < kFontCount);
    // A position outside the 22 gets the default font rather than memory
    // past the table.
    if (nPosition < 0 || nPosition >= kFontCount)
        return m_FontNormal;
    return *fonts[nPosition];
}

// Makes a font from the menu or small caption entry of the system metrics. The caller owns the
// handle; NULL means that the metrics could not be read or the font could not be made, and
// GetMenuFont and GetSmallCaptionFont then turn to a stock copy.
HFONT CExtPaintManager::CreateSystemFont(bool bPreferTahoma, bool bSmallCaption)
{
    NONCLIENTMETRICSW metrics = {};
    // Windows before Vista rejects the longer structure, and later ones accept this shorter size
    // too.
    metrics.cbSize = kNonClientMetricsSize;
    if (!::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, kNonClientMetricsSize, &metrics, 0))
        return NULL;
    HDC hDC = ::GetDC(NULL);
    const BYTE nCharset = (BYTE)::GetTextCharset(hDC);
    ::ReleaseDC(NULL, hDC);
    metrics.lfMenuFont.lfCharSet = nCharset;
    metrics.lfSmCaptionFont.lfCharSet = nCharset;
    // The small caption font leaves here with the system's face; the resource manager's face and
    // Tahoma apply to the menu font alone.
    if (bSmallCaption)
        return ::CreateFontIndirectW(&metrics.lfSmCaptionFont);
    LOGFONTW& lf = metrics.lfMenuFont;
    LPCTSTR lpszFace = g_ResourceManager->GetFontFaceName();
    // The resource manager's face comes before Tahoma, and the system's own stays if neither is
    // taken.
    if (FaceFitsAndExists(lpszFace))
        ::lstrcpynW(lf.lfFaceName, lpszFace, LF_FACESIZE);
    else if (bPreferTahoma && FaceFitsAndExists(L"Tahoma"))
        ::lstrcpynW(lf.lfFaceName, L"Tahoma", LF_FACESIZE);
    return ::CreateFontIndirectW(&lf);
}

HFONT CExtPaintManager::GetMenuFont()
{
    if (HFONT hFont = CreateSystemFont(m_bPreferTahoma, false))
        return hFont;
    return CopyOfStockFont();
}

HFONT CExtPaintManager::GetSmallCaptionFont()
{
    HFONT hSystemFont = CreateSystemFont(false, true);
    if (hSystemFont == NULL)
        return CopyOfStockFont();
    LOGFONTW lf = {};
    HFONT hFont = NULL;
    if (::GetObjectW(hSystemFont, sizeof(lf), &lf) != 0) {
        lf.lfWeight = kCaptionWeight;
        lf.lfHeight = kCaptionCellHeight;
        hFont = ::CreateFontIndirectW(&lf);
    }
    ::DeleteObject(hSystemFont);
    return hFont != NULL ? hFont : CopyOfStockFont();
}

// The order matters: the normal and caption fonts are made first, then the bold ones from them,
// the turned ones from these four, and the copies last. A source without a handle leaves what is
// made from it without one too.
void CExtPaintManager::InitFontsAndSysColors()
{
    g_PaintManagerHolder.DetectThemeName();

    m_FontNormal.DeleteObject();
    m_FontNormal.Attach(GetMenuFont());
    m_FontCaption.DeleteObject();
    m_FontCaption.Attach(GetSmallCaptionFont());

    LOGFONTW lf = {};
    const bool bNormal = ReadLogFont(m_FontNormal, lf);
    LOGFONTW lfBold = lf;
    lfBold.lfWeight = kBoldWeight;
    Recreate(m_FontBold, bNormal ? &lfBold : NULL);

    LOGFONTW lfCaption = {};
    const bool bCaption = ReadLogFont(m_FontCaption, lfCaption);
    LOGFONTW lfCaptionBold = lfCaption;
    lfCaptionBold.lfWeight = kBoldWeight;
    Recreate(m_FontCaptionBold, bCaption ? &lfCaptionBold : NULL);

    LOGFONTW lfSymbol = lf;
    lfSymbol.lfCharSet = SYMBOL_CHARSET;
    lfSymbol.lfWeight = 0;
    // Ties the glyphs to the menu check mark: a system height of 15 gives a cell of 14.
    lfSymbol.lfHeight = ::GetSystemMetrics(SM_CYMENUCHECK) - 1;
    ::lstrcpynW(lfSymbol.lfFaceName, L"Marlett", LF_FACESIZE);
    Recreate(m_FontMarlett, bNormal ? &lfSymbol : NULL);

    // The Windows 95 family and NT 4 turn only Arial reliably.
    const bool bArial = g_PaintManagerHolder.Is95Family() || g_PaintManagerHolder.IsNT4();
    // Copies the source with the new escapement; a source without a handle also takes away the
    // target's old font, so no outdated one stays.
    auto turned = [bArial](CFont& target, const CFont& source, int nEscapement) {
        LOGFONTW lfTurned = {};
        if (!ReadLogFont(source, lfTurned)) {
            target.DeleteObject();
            return;
        }
        lfTurned.lfEscapement = nEscapement;
        if (bArial)
            ::lstrcpynW(lfTurned.lfFaceName, L"Arial", LF_FACESIZE);
        Recreate(target, &lfTurned);
    };
    turned(m_FontNormalVert270, m_FontNormal, kEscapementDown);
    turned(m_FontNormalVert90, m_FontNormal, kEscapementUp);
    turned(m_FontCaptionVert270, m_FontCaption, kEscapementDown);
    turned(m_FontCaptionVert90, m_FontCaption, kEscapementUp);
    turned(m_FontBoldVert270, m_FontBold, kEscapementDown);
    turned(m_FontBoldVert90, m_FontBold, kEscapementUp);
    turned(m_FontCaptionBoldVert270, m_FontCaptionBold, kEscapementDown);
    turned(m_FontCaptionBoldVert90, m_FontCaptionBold, kEscapementUp);

    // The copies, in this order; the default font turned up becomes the
    // caption font turned up.
    auto copy = [](CFont& target, const CFont& source) {
        LOGFONTW lfSource = {};
        Recreate(target, ReadLogFont(source, lfSource) ? &lfSource : NULL);
    };
    copy(m_FontCaptionCopy, m_FontCaption);
    copy(m_FontCaptionVert270Copy, m_FontCaptionVert270);
    copy(m_FontNormalVert90, m_FontCaptionVert90);
    copy(m_FontCaptionVert90Copy, m_FontCaptionVert90);
    copy(m_FontCaptionBoldCopy, m_FontCaptionBold);
    copy(m_FontCaptionBoldVert270Copy, m_FontCaptionBoldVert270);
    copy(m_FontCaptionBoldVert90Copy, m_FontCaptionBoldVert90);

    InitSystemColorTables();
    // Must come after m_FontNormal is attached, because InitSegoeFonts starts from its LOGFONT.
    InitSegoeFonts();
}

// Deletes the three fonts before reading the normal one, so an early return leaves them without
// handles. Otherwise they are made alike: Segoe UI where Vista or later has it, else the normal
// font's face and size.
void CExtPaintManager::InitSegoeFonts()
{
    m_FontAuxiliary0.DeleteObject();
    m_FontAuxiliary1.DeleteObject();
    m_FontAuxiliary2.DeleteObject();
    LOGFONTW lf = {};
    if (!ReadLogFont(m_FontNormal, lf))
        return;
    if (g_PaintManagerHolder.IsWinXPOrLater())
        lf.lfQuality = CLEARTYPE_QUALITY;
    if (g_PaintManagerHolder.IsWinVistaOrLater() && g_pfnFontFamilyExists(L"Segoe UI")) {
        ::lstrcpynW(lf.lfFaceName, L"Segoe UI", LF_FACESIZE);
        // Zero lets GDI choose the width that suits the new face and height.
        lf.lfWidth = 0;
        // At 120 DPI the height is -13 with scaling on for axis 1, but -11 with it off.
        const bool bLarge = IsDpiScalingEnabled(1) && g_PaintManagerHolder.GetDpiY() > 96;
        lf.lfHeight = bLarge ? kSegoeHeightLarge : kSegoeHeightNormal;
    }
    m_FontAuxiliary0.CreateFontIndirect(&lf);
    m_FontAuxiliary1.CreateFontIndirect(&lf);
    m_FontAuxiliary2.CreateFontIndirect(&lf);
}

// The pair holds the bold or normal height in cx and the normal height in cy, each with two pixels
// added: a tmHeight of 13 gives 15.
CSize CExtPaintManager::MeasureMenuFontHeights(bool bBold)
{
    HDC hDC = ::GetDC(NULL);
    auto textHeight = [hDC](const CFont& font) -> int {
        HGDIOBJ hOld = ::SelectObject(hDC, font.GetSafeHandle() != NULL ? font.GetSafeHandle()
                                                                       : ::GetStockObject(DEFAULT_GUI_FONT));
        TEXTMETRICW tm = {};
        ::GetTextMetricsW(hDC, &tm);
        ::SelectObject(hDC, hOld);
        return tm.tmHeight;
    };
    CSize heights(textHeight(bBold ? m_FontBold : m_FontNormal) + 2, textHeight(m_FontNormal) + 2);
    ::ReleaseDC(NULL, hDC);
    return heights;
}

int CExtPaintManager::GetMenuFontHeight(bool bFirst)
{
    CSize heights = MeasureMenuFontHeights(false);
    return bFirst ? heights.cx : heights.cy;
}

bool CExtPaintManager::IsDpiScalingEnabled(int nAxis) const
{
    // Axis 0 is horizontal, 1 vertical and 2 the mean of both. Another number counts as not
    // scaled, and ScaleDpi then returns its value unchanged.
    if (nAxis < 0 || nAxis > 2)
        return false;
    return g_PaintManagerHolder.IsDpiScalingOn(nAxis);
}

int CExtPaintManager::ScaleDpi(int nValue, int nAxis) const
{
    if (!IsDpiScalingEnabled(nAxis))
        return nValue;
    int nDpi = nAxis == 0 ? g_PaintManagerHolder.GetDpiX()
               : nAxis == 1 ? g_PaintManagerHolder.GetDpiY()
                            : g_PaintManagerHolder.GetDpiMean();
    // MulDiv rounds to the nearest: 11 at 144 DPI is 16.5 and becomes 17.
    return ::MulDiv(nValue, nDpi, 96);
}

bool CExtPaintManager::IsHighContrastFace() const
{
    COLORREF face = CExtSystemColors::GetSysColor(COLOR_BTNFACE);
    return face == RGB(255, 255, 255) || face == RGB(0, 0, 0);
}

int CExtPaintManager::GetVisualStyleKind() const
{
    // A kind already stored in the holder wins over detection. Failing that, Vista and later give
    // 6 with composition on and 5 with themes alone; the rest give 0.
    if (g_PaintManagerHolder.m_nThemeKind != 0)
        return g_PaintManagerHolder.m_nThemeKind;
    if (g_PaintManagerHolder.IsWinVistaOrLater()) {
        if (g_PaintManagerHolder.m_DWM.IsCompositionEnabled())
            return 6;
        if (g_PaintManagerHolder.m_UxTheme.IsAppThemed())
            return 5;
    }
    return 0;
}

bool CExtPaintManager::IsVisualStyleActive() const { return false; }

bool CExtPaintManagerXP::IsVisualStyleActive() const
{
    // Before Vista the kind is non-zero only through the holder's stored value, so a themed
    // application by itself does not suffice there.
    return g_PaintManagerHolder.m_UxTheme.IsAppThemed() && GetVisualStyleKind() != 0;
}

namespace {

// Every system change rebuilds fonts, colours and brushes the same way; what
// changed does not matter.
void RebuildAfterSystemChange(CExtPaintManager& manager)
{
    // InitFontsAndSysColors refills the system colour tables, so it stays ahead of the translated
    // colours and blend brushes.
    manager.OnBeforePaint(&manager, 0);
    manager.InitFontsAndSysColors();
    manager.InitTranslatedColors();
    manager.InitBlendBrushes();
}

}  // namespace

void CExtPaintManager::OnSysColorChange(CWnd*) { RebuildAfterSystemChange(*this); }
void CExtPaintManager::OnSettingChange(CWnd*, UINT, LPCTSTR) { RebuildAfterSystemChange(*this); }
void CExtPaintManager::OnDisplayChange(CWnd*, INT, CPoint) { RebuildAfterSystemChange(*this); }
void CExtPaintManager::OnThemeChanged(CWnd*, WPARAM, LPARAM) { RebuildAfterSystemChange(*this); }

// The base ignores its arguments and supplies no template.
HGLOBAL CExtPaintManager::AdjustDialogTemplate(LPCDLGTEMPLATE, CObject*, bool, LPVOID) { return NULL; }
