// The flat look's colours: tints computed from the live system colours and
// appended to the colour table, and its logical ids mapped onto them.
#include "ExtPaintManager.h"
#include "ExtColor.h"
#include "ExtSystemColors.h"

namespace {

// Per channel (3 * shadow + dark shadow) / 4, truncated.
COLORREF BorderColor(COLORREF shadow, COLORREF darkShadow)
{
    // The weighted sum stays in int and fits a BYTE after the division: 255 and 255 give 1020 *
    // 250 / 1000 = 255, while 160 and 105 give 585 * 250 / 1000 = 146.
    auto channel = [](int s, int d) { return (BYTE)((3 * s + d) * 250 / 1000); };
    return RGB(channel(GetRValue(shadow), GetRValue(darkShadow)), channel(GetGValue(shadow), GetGValue(darkShadow)),
               channel(GetBValue(shadow), GetBValue(darkShadow)));
}

}  // namespace

// Values stored in the map are either COLOR_ indices or the indices AddOrSetColor returns for
// computed colours. Both branches set every id from 2000 to 2013, so a new id in that range needs
// an entry in each.
void CExtPaintManagerXP::InitTranslatedColors()
{
    m_nMenuTextFormat = DT_TABSTOP;
    // The base class runs first because SetAt replaces an existing key: the entries made below win
    // over its own.
    CExtPaintManager::InitTranslatedColors();

    // Of the ids from 1000 to 1026 only 1001 is set in this branch; the others keep whatever the
    // base class gave them.
    if (IsHighContrastFace()) {
        // Plain system colours, with white and black where a tint would
        // vanish into a white or black face.
        m_mapColorTranslate.SetAt(1001, COLOR_HIGHLIGHT);
        for (int id : {2000, 2001, 2006, 2009, 2010, 2011})
            m_mapColorTranslate.SetAt(id, COLOR_BTNFACE);
        for (int id : {2002, 2012, 2013})
            m_mapColorTranslate.SetAt(id, COLOR_BTNSHADOW);
        m_mapColorTranslate.SetAt(2003, COLOR_HIGHLIGHT);
        m_mapColorTranslate.SetAt(2007, COLOR_HIGHLIGHTTEXT);
        // White and black are fixed colours with no COLOR_ index to rely on, so they need table
        // entries of their own.
        m_mapColorTranslate.SetAt(2004, AddOrSetColor(RGB(255, 255, 255)));
        m_mapColorTranslate.SetAt(2008, AddOrSetColor(RGB(255, 255, 255)));
        m_mapColorTranslate.SetAt(2005, AddOrSetColor(RGB(0, 0, 0)));
        return;
    }

    // The mixes below are computed from these values once, so they follow a change of the system
    // colours only when this method runs again.
    const COLORREF window = CExtSystemColors::GetSysColor(COLOR_WINDOW);
    const COLORREF face = CExtSystemColors::GetSysColor(COLOR_BTNFACE);
    const COLORREF shadow = CExtSystemColors::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF darkShadow = CExtSystemColors::GetSysColor(COLOR_3DDKSHADOW);
    const COLORREF highlight = CExtSystemColors::GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF btnText = CExtSystemColors::GetSysColor(COLOR_BTNTEXT);
    const COLORREF btnHighlight = CExtSystemColors::GetSysColor(COLOR_BTNHIGHLIGHT);

    // Up to 256 colours the tints would dither: plain system colours instead.
    const bool bDeep = GetScreenColorDepth() > 8;
    const COLORREF clrWt = bDeep ? ColorMixByWeight(face, window, 143) : window;
    const COLORREF clrFc = bDeep ? ColorMixByWeight(window, face, 165) : face;
    const COLORREF clrHl = bDeep ? ColorMixByWeight(highlight, window, 30) : face;
    const COLORREF clrHm = bDeep ? ColorMixByWeight(highlight, window, 50) : shadow;
    const COLORREF clrHi = bDeep ? highlight : btnText;
    const COLORREF clrSd = bDeep ? ColorMixByWeight(shadow, window, 70) : shadow;
    const COLORREF clrSl = bDeep ? ColorMixByWeight(shadow, window, 50) : shadow;
    const COLORREF clrFs = bDeep ? ColorMixByWeight(face, shadow, 90) : shadow;
    const COLORREF clrBd = bDeep ? BorderColor(shadow, darkShadow) : shadow;

    CMap<int, int, int, int>& map = m_mapColorTranslate;
    map.SetAt(1000, AddOrSetColor(clrFc));
    map.SetAt(1001, AddOrSetColor(clrHl));
    map.SetAt(1002, COLOR_BTNFACE);
    // One table entry serves the twelve ids from 1003 to 1014, so changing it recolours them all.
    const int nBorder = AddOrSetColor(clrBd);
    for (int id = 1003; id <= 1014; ++id)
        map.SetAt(id, nBorder);
    map.SetAt(1015, COLOR_WINDOWTEXT);
    // Ids 1016 and 1019 share this entry: black above 8 bits per pixel, the button highlight
    // colour otherwise.
    const int nPressedText = AddOrSetColor(bDeep ? RGB(0, 0, 0) : btnHighlight);
    map.SetAt(1016, nPressedText);
    map.SetAt(2011, COLOR_BTNFACE);
    map.SetAt(2012, AddOrSetColor(clrSd));
    map.SetAt(2007, COLOR_HIGHLIGHTTEXT);
    map.SetAt(2000, AddOrSetColor(clrFc));
    map.SetAt(2001, AddOrSetColor(clrWt));
    map.SetAt(2002, AddOrSetColor(clrSd));
    map.SetAt(2006, AddOrSetColor(clrFs));
    map.SetAt(1017, COLOR_GRAYTEXT);
    map.SetAt(1018, COLOR_WINDOWTEXT);
    map.SetAt(1019, nPressedText);
    map.SetAt(1020, COLOR_GRAYTEXT);
    map.SetAt(2003, AddOrSetColor(clrHm));
    map.SetAt(2004, AddOrSetColor(clrHi));
    map.SetAt(2005, AddOrSetColor(clrHi));
    map.SetAt(2008, AddOrSetColor(ColorMixByWeight(btnText, shadow, 20)));
    map.SetAt(2009, AddOrSetColor(clrWt));
    // The colour is looked up through id 1000, so the entry for 1000 has to be set before this
    // line.
    map.SetAt(2010, AddOrSetColor(GetColor(1000, this)));
    map.SetAt(2013, AddOrSetColor(clrSl));
    map.SetAt(1021, AddOrSetColor(clrWt));
    map.SetAt(1022, AddOrSetColor(clrWt));
    for (int id = 1023; id <= 1026; ++id)
        map.SetAt(id, COLOR_WINDOWTEXT);
}

COLORREF CExtPaintManagerXP::GetControlBackgroundColor(CObject* pHelperSrc, LPARAM lParam)
{
    // Shares id 2001 with the table: the button face in high contrast, the plain window colour up
    // to 8 bits per pixel, and the mix of face and window above that.
    return GetColor(2001, pHelperSrc, lParam);
}
