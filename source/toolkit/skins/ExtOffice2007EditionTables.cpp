// Tables the Office 2007 and 2010 editions fill their skins from.
#include "ExtOffice2007EditionTables.h"

#include "ExtOffice2007SkinImage.h"

namespace office2007 {

void LoadEditionImage(CExtPaintManagerOffice2007_Impl& skin, SkinImageMember pfnMember, UINT nId, unsigned nPrep)
{
    // 0: the edition has no image there; the member keeps the base's.
    if (nId != 0)
        LoadSkinImage(*pfnMember(skin), nId, nPrep);
}

void MapSharedColor(CExtPaintManager& pm, std::initializer_list<int> ids, COLORREF color)
{
    // The colour is stored once and all the ids point to its index; SetAt replaces whatever an id
    // was mapped to before.
    const int nIndex = pm.AddOrSetColor(color);
    for (int nId : ids)
        pm.m_mapColorTranslate.SetAt(nId, nIndex);
}

void MapComboFrameColors(CExtPaintManagerOffice2007_Impl& skin)
{
    int nIndex2004 = -1;
    // 2005 takes over the index of 2004 only if that one is mapped; otherwise its own entry stays
    // untouched.
    if (skin.m_mapColorTranslate.Lookup(2004, nIndex2004))
        skin.m_mapColorTranslate.SetAt(2005, nIndex2004);
    MapSharedColor(skin, {2011}, skin.m_clrComboButtonFrame[0]);
    MapSharedColor(skin, {2012}, skin.m_clrComboButtonFrame[3]);
}

void MakeTabOrientations(CExtBitmapCache (&images)[CExtPaintManagerOffice2007_Impl::kOrientationCount], int nRows,
                         SIZE sizeRow)
{
    // The three turned sets are made from images[0], which must therefore be loaded before this
    // call.
    MakeTurnedRows(images[CExtPaintManagerOffice2007_Impl::kBottom], images[0], 180, nRows, sizeRow);
    MakeTurnedRows(images[CExtPaintManagerOffice2007_Impl::kLeft], images[0], 270, nRows, sizeRow);
    MakeTurnedRows(images[CExtPaintManagerOffice2007_Impl::kRight], images[0], 90, nRows, sizeRow);
}

void MakeTurnedPushButtons(CExtPaintManagerOffice2007_Impl& skin)
{
    // Even entries are the sources and the odd ones after them the results: 0 to 1, 2 to 3, 4 to
    // 5. Each pair has its own row height, so the row size is worked out anew.
    for (int i = 0; i < 6; i += 2) {
        const SIZE sizeRow = {skin.m_bmpPushButton[i].GetSize().cx, skin.m_nPushButtonRowHeight[i]};
        MakeTurnedRows(skin.m_bmpPushButton[i + 1], skin.m_bmpPushButton[i], 90, 6, sizeRow);
    }
}

}  // namespace office2007
