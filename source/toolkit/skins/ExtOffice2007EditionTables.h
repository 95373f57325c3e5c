// Tables the Office 2007 and 2010 editions fill their skins from: one row
// per image member with its bitmap id and preparation in each edition, and
// one row per logical colour (or ids sharing one colour-table entry) with
// the colour of each edition. Editions of one family share a table and
// differ by the column they read.
#pragma once
#include "ExtPaintManagerOffice2007.h"

#include <initializer_list>
#include <stddef.h>

namespace office2007 {

// The image member a row fills.
typedef CExtBitmapCache* (*SkinImageMember)(CExtPaintManagerOffice2007_Impl& skin);

// Names a member (array entries included) for a table row.
#define QLM_SKIN_IMAGE(member) [](CExtPaintManagerOffice2007_Impl& s) -> CExtBitmapCache* { return &s.member; }

template <int nEditions>
struct EditionImageRow {
    SkinImageMember pfnMember;
    UINT nIds[nEditions];
    // The preparation flags of ExtOffice2007SkinImage.h.
    unsigned nPreps[nEditions];
};

// Loads every row's image of the edition; a missing bitmap leaves its
// member empty and the others load.
template <int nEditions, size_t nRows>
void LoadEditionImages(CExtPaintManagerOffice2007_Impl& skin, const EditionImageRow<nEditions> (&rows)[nRows],
                       int nEdition);

void LoadEditionImage(CExtPaintManagerOffice2007_Impl& skin, SkinImageMember pfnMember, UINT nId, unsigned nPrep);

template <int nEditions, size_t nRows>
void LoadEditionImages(CExtPaintManagerOffice2007_Impl& skin, const EditionImageRow<nEditions> (&rows)[nRows],
                       int nEdition)
{
    for (const EditionImageRow<nEditions>& row : rows)
        LoadEditionImage(skin, row.pfnMember, row.nIds[nEdition], row.nPreps[nEdition]);
}

template <int nEditions>
struct EditionColorRow {
    // The ids share one new entry of the colour table.
    std::initializer_list<int> ids;
    COLORREF colors[nEditions];
};

// Maps the ids of one row to a new colour-table entry holding colour.
void MapSharedColor(CExtPaintManager& pm, std::initializer_list<int> ids, COLORREF color);

template <int nEditions, size_t nRows>
void MapEditionColors(CExtPaintManager& pm, const EditionColorRow<nEditions> (&rows)[nRows], int nEdition)
{
    for (const EditionColorRow<nEditions>& row : rows)
        MapSharedColor(pm, row.ids, row.colors[nEdition]);
}

// What every edition's colour translation ends with: id 2005 on the entry
// of 2004, and 2011, 2012 on new entries of the combo button's normal and
// disabled frame colours.
void MapComboFrameColors(CExtPaintManagerOffice2007_Impl& skin);

// The tab images of entry [0] turned for the bottom (180 degrees), left
// (270) and right (90) entries, nRows rows of sizeRow each.
void MakeTabOrientations(CExtBitmapCache (&images)[CExtPaintManagerOffice2007_Impl::kOrientationCount], int nRows,
                         SIZE sizeRow);

// Push-button images 1, 3 and 5: images 0, 2 and 4 turned by 90 degrees,
// six rows each of the source's width and its row height.
void MakeTurnedPushButtons(CExtPaintManagerOffice2007_Impl& skin);

}  // namespace office2007
