// The caption of a push-like button: horizontal, or turned downward for
// vertical buttons with its mnemonic drawn as a line beside the letter.
#include "ExtPaintManagerButtonParts.h"

#include <string>

namespace {

// Drops the prefix marks of a caption: the first "&" marks the mnemonic
// letter, "&&" is a literal "&", any other "&" is dropped. nMnemonic gets
// the index of the marked letter in the result, or -1.
std::wstring StripMnemonic(LPCTSTR pszText, int& nMnemonic)
{
    // The string is built straight from pszText, which must not be null here and must be wide
    // text; PaintText returns earlier when there is no caption.
    std::wstring text(pszText);
    nMnemonic = -1;
    size_t first = text.find(L'&');
    if (first != std::wstring::npos) {
        // No "&" stands before the first one, so the loop below copies that part unchanged and
        // this index also holds in the result: "Save &As" becomes "Save As" with index 5.
        text.erase(first, 1);
        nMnemonic = (int)first;
    }
    std::wstring result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'&') {
            result += text[i];
            continue;
        }
        // Both marks of a pair are consumed at once: "&Cut && Paste" reaches the loop as "Cut &&
        // Paste" and leaves it as "Cut & Paste".
        if (i + 1 < text.size() && text[i + 1] == L'&') {
            result += L'&';
            ++i;
        }
    }
    // A mark at the very end has no letter after it: "Save&" gives "Save" with index 4, which
    // equals the length and becomes -1.
    if (nMnemonic >= (int)result.size())
        nMnemonic = -1;
    return result;
}

// A font selected for the call and put back after it; a font made for the
// call is deleted then.
class SelectedFont {
public:
    SelectedFont(HDC hDC, HFONT hFont, bool bOwned)
        : m_hDC(hDC), m_hFont(hFont), m_bOwned(bOwned), m_hOld((HFONT)::SelectObject(hDC, hFont))
    {
    }
    // The old font goes back first, because GDI does not delete a font that is still selected into
    // a device context.
    ~SelectedFont()
    {
        ::SelectObject(m_hDC, m_hOld);
        if (m_bOwned)
            ::DeleteObject(m_hFont);
    }
    // A copy would restore the old font and delete the owned one a second time.
    SelectedFont(const SelectedFont&) = delete;
    SelectedFont& operator=(const SelectedFont&) = delete;

private:
    HDC m_hDC;
    HFONT m_hFont;
    bool m_bOwned;
    HFONT m_hOld;
};

// lf is a result too: for a font without escapement the answer is false, yet lf then holds the
// description that PaintVerticalText alters to make the turned copy.
bool HasEscapement(HFONT hFont, LOGFONT& lf)
{
    return ::GetObject(hFont, sizeof(lf), &lf) == sizeof(lf) && lf.lfEscapement != 0;
}

// How the two looks differ.
struct TextLook {
    bool bXp;
};

// Disabled beats pressed and pressed beats hover. An unset colour falls through to the next test,
// so a pressed and hovered button with only m_clrTextHover set takes the hover colour.
COLORREF TextColor(CExtPaintManager& pm, const CExtPaintManager::PushButtonPaintData& data, const TextLook& look)
{
    if (!data.m_bEnabled) {
        if (IsColorSet(data.m_clrTextDisabled))
            return data.m_clrTextDisabled;
        // The classic look's plain disabled text takes the shadow colour:
        // the face colour would vanish on the face.
        return pm.GetColor(look.bXp ? 1017 : COLOR_3DSHADOW, data.m_pHelper, data.m_lParam);
    }
    if (data.m_bPressed && IsColorSet(data.m_clrTextPressed))
        return data.m_clrTextPressed;
    if (data.m_bHover && IsColorSet(data.m_clrTextHover))
        return data.m_clrTextHover;
    if (IsColorSet(data.m_clrTextNormal))
        return data.m_clrTextNormal;
    return pm.GetColor(COLOR_BTNTEXT, data.m_pHelper, data.m_lParam);
}

void PaintHorizontalText(CExtPaintManager& pm, CDC& dc, const RECT& rcText,
                         const CExtPaintManager::PushButtonPaintData& data, const TextLook& look, COLORREF clrText,
                         bool bRelief)
{
    HFONT hFont = data.m_hFont;
    if (hFont == NULL)
        hFont = (HFONT)pm.FontAt(data.m_bDefault ? 6 : 3);
    SelectedFont font(dc, hFont, false);

    UINT nReading = (data.IsRightToLeft() || data.m_bRtlReading) ? DT_RTLREADING : 0;
    UINT nLines = data.m_bWordBreak ? DT_WORDBREAK : DT_SINGLELINE;
    // DT_CALCRECT needs a width to wrap against, so word-broken text gets that of rcText. Only the
    // measured height is used afterwards.
    CRect rcBlock(0, 0, data.m_bWordBreak ? rcText.right - rcText.left : 0, 0);
    ::DrawText(dc, data.m_pszText, -1, &rcBlock, DT_CALCRECT | nReading | nLines);

    UINT nAlong = data.m_nTextAlign & ExtAlign::AlongMask;
    UINT nAcross = data.m_nTextAlign & ExtAlign::AcrossMask;
    UINT nFormat = nReading | nLines;
    nFormat |= nAlong == ExtAlign::End ? DT_RIGHT : (nAlong == ExtAlign::Center ? DT_CENTER : DT_LEFT);
    // DrawText honours DT_VCENTER and DT_BOTTOM for single lines only, so the top is worked out
    // here to place wrapped text as well. With rcText from 4 to 24 and a block 13 high, centring
    // gives 4 + (20 - 13) / 2 = 7.
    int nHeight = rcBlock.Height(), nTop;
    if (nAcross == ExtAlign::Bottom) {
        nFormat |= DT_BOTTOM;
        nTop = rcText.bottom - nHeight;
    } else if (nAcross == ExtAlign::Top) {
        nFormat |= DT_TOP;
        nTop = rcText.top;
    } else {
        nFormat |= DT_VCENTER;
        nTop = rcText.top + (rcText.bottom - rcText.top - nHeight) / 2;
    }
    CRect rcDraw(rcText.left, nTop, rcText.right, nTop + nHeight);
    // PaintText has already moved rcText for the XP look, so the bXp test keeps the offset from
    // being added twice. Only the local rectangle moves here.
    if (!look.bXp && data.m_bPressed)
        rcDraw.OffsetRect(pm.GetPushButtonTextOffset(data.m_pHelper, data.m_lParam));

    // The highlight copy must be drawn first, because the shadow-coloured text has to lie over it.
    // The colour passed in clrText is replaced.
    if (bRelief) {
        CRect rcShade = rcDraw;
        rcShade.OffsetRect(1, 1);
        ::SetTextColor(dc, pm.GetColor(COLOR_3DHILIGHT, data.m_pHelper, data.m_lParam));
        ::DrawText(dc, data.m_pszText, -1, &rcShade, nFormat);
        clrText = pm.GetColor(COLOR_3DSHADOW, data.m_pHelper, data.m_lParam);
    }
    ::SetTextColor(dc, clrText);
    ::DrawText(dc, data.m_pszText, -1, &rcDraw, nFormat);
}

void PaintVerticalText(CExtPaintManager& pm, CDC& dc, const RECT& rcText,
                       const CExtPaintManager::PushButtonPaintData& data, COLORREF clrText, bool bRelief)
{
    // The block is measured in the horizontal font and then turned.
    HFONT hFontFlat = NULL, hFontTurned = NULL;
    bool bOwnTurned = false;
    LOGFONT lf;
    // A custom font that is already turned is drawn with as it is, and the manager's font does the
    // measuring. Any other custom font does the measuring itself and serves as the model for a
    // turned copy.
    if (data.m_hFont != NULL) {
        if (HasEscapement(data.m_hFont, lf))
            hFontTurned = data.m_hFont;
        else {
            hFontFlat = data.m_hFont;
            // Escapement counts tenths of a degree counterclockwise, so 2700 makes the text run
            // downward.
            lf.lfEscapement = lf.lfOrientation = 2700;
            hFontTurned = ::CreateFontIndirect(&lf);
            // Only a font created here may be deleted after use. If creation fails, the manager's
            // turned font steps in below.
            bOwnTurned = hFontTurned != NULL;
        }
    }
    if (hFontFlat == NULL)
        hFontFlat = (HFONT)pm.FontAt(data.m_bDefault ? 6 : 3);
    if (hFontTurned == NULL)
        hFontTurned = (HFONT)pm.FontAt(data.m_bDefault ? 7 : 4);

    int nMnemonic = -1;
    std::wstring text = StripMnemonic(data.m_pszText, nMnemonic);
    CSize sizeText(0, 0);
    int nMnemonicTop = 0, nMnemonicBottom = 0;
    {
        SelectedFont font(dc, hFontFlat, false);
        CRect rcCalc(0, 0, 0, 0);
        ::DrawText(dc, text.c_str(), (int)text.size(), &rcCalc, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        sizeText = rcCalc.Size();
        // The widths before and through the marked letter become its vertical span once the text
        // is turned: with letters 6 wide and index 2, the line runs from 12 to 18 below the
        // block's top.
        if (nMnemonic >= 0) {
            SIZE before = {0, 0}, through = {0, 0};
            ::GetTextExtentPoint32(dc, text.c_str(), nMnemonic, &before);
            ::GetTextExtentPoint32(dc, text.c_str(), nMnemonic + 1, &through);
            nMnemonicTop = before.cx;
            nMnemonicBottom = through.cx;
        }
    }
    int nWidth = sizeText.cy, nHeight = sizeText.cx;
    UINT nAlong = data.m_nTextAlign & ExtAlign::AlongMask;
    UINT nAcross = data.m_nTextAlign & ExtAlign::AcrossMask;
    CRect rcBlock;
    if (nAlong == ExtAlign::End)
        rcBlock.top = rcText.bottom - nHeight;
    else if (nAlong == ExtAlign::Center)
        rcBlock.top = rcText.top + (rcText.bottom - rcText.top - nHeight) / 2;
    else
        rcBlock.top = rcText.top;
    // After the turn the tops of the letters face right, so Top aligns with the right edge and
    // Bottom with the left one.
    if (nAcross == ExtAlign::Top)
        rcBlock.left = rcText.right - nWidth;
    else if (nAcross == ExtAlign::Middle)
        rcBlock.left = rcText.left + (rcText.right - rcText.left - nWidth) / 2;
    else
        rcBlock.left = rcText.left;
    // With rcText.left at 10, nWidth 13 and bottom alignment, the block starts at 11: the mnemonic
    // line fills column 11 and the text hangs leftward from 11 + 13 + 1 = 25.
    rcBlock.left += 1;
    rcBlock.right = rcBlock.left + nWidth;
    rcBlock.bottom = rcBlock.top + nHeight;

    SelectedFont font(dc, hFontTurned, bOwnTurned);
    // The text lies outside the rectangle given to DrawText, so DT_NOCLIP is needed for it to
    // show. DT_NOPREFIX keeps a literal "&" left by StripMnemonic from being read as a mark again.
    auto paint = [&](int dx, int dy, COLORREF clr) {
        if (nMnemonic >= 0) {
            RECT rcLine = {rcBlock.left + dx, rcBlock.top + nMnemonicTop + dy, rcBlock.left + dx + 1,
                           rcBlock.top + nMnemonicBottom + dy};
            ExtFillSolid(dc, rcLine, clr);
        }
        // The turned text hangs to the left of its starting point.
        RECT rcDraw = {rcBlock.left + nWidth + 1 + dx, rcBlock.top + dy, rcBlock.right + nWidth + 1 + dx,
                       rcBlock.bottom + dy};
        ::SetTextColor(dc, clr);
        ::DrawText(dc, text.c_str(), (int)text.size(), &rcDraw, DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
    };
    if (bRelief) {
        paint(1, 1, pm.GetColor(COLOR_3DHILIGHT, data.m_pHelper, data.m_lParam));
        paint(0, 0, pm.GetColor(COLOR_3DSHADOW, data.m_pHelper, data.m_lParam));
    } else
        paint(0, 0, clrText);
}

void PaintText(CExtPaintManager& pm, CDC& dc, RECT& rcText, CExtPaintManager::PushButtonPaintData& data,
               const TextLook& look)
{
    if (data.m_rcButton.IsRectEmpty() || ::IsRectEmpty(&rcText) || data.m_pszText == NULL ||
        data.m_pszText[0] == _T('\0'))
        return;
    // rcText is the caller's rectangle, so in the XP look the caller finds it moved after the
    // call.
    if (look.bXp && (data.m_bPressed || data.m_bDropDownPressed))
        ::OffsetRect(&rcText, pm.GetPushButtonTextOffset(data.m_pHelper, data.m_lParam).cx,
                     pm.GetPushButtonTextOffset(data.m_pHelper, data.m_lParam).cy);
    // The transparent background mode lets the second relief pass leave the highlight of the first
    // one visible.
    ExtDcTextStateKeeper keep(dc);
    ::SetBkMode(dc, TRANSPARENT);
    COLORREF clrText = TextColor(pm, data, look);
    // Relief is for the classic look without a disabled colour of its own; a set m_clrTextDisabled
    // gives flat text in that colour.
    bool bDisabledDefault = !data.m_bEnabled && !IsColorSet(data.m_clrTextDisabled) && !look.bXp;
    if (data.m_bHorizontal)
        PaintHorizontalText(pm, dc, rcText, data, look, clrText, bDisabledDefault && !data.m_bPlainDisabledText);
    else
        PaintVerticalText(pm, dc, rcText, data, clrText, bDisabledDefault);
}

}  // namespace

void CExtPaintManager::PaintPushButtonText(CDC& dc, RECT& rcText, PushButtonPaintData& data)
{
    PaintText(*this, dc, rcText, data, TextLook{false});
}

void CExtPaintManagerXP::PaintPushButtonText(CDC& dc, RECT& rcText, PushButtonPaintData& data)
{
    PaintText(*this, dc, rcText, data, TextLook{true});
}
