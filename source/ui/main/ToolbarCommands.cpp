#include "ToolbarCommands.h"

#include "ExtCmdIcon.h"
#include "ExtCmdItem.h"
#include "ExtCmdProfile.h"
#include "LangStrings.h"
#include "MyToolBar.h"

namespace {

const COLORREF kIconTransparent = RGB(0, 255, 0);

// Fills the item: id, tooltip and, when the text is shown, the texts a bar
// button and a menu show.
void FillItem(CExtCmdItem& item, UINT nCmdId, LPCWSTR pszText, bool bShowText)
{
    item.m_nCmdID = nCmdId;
    item.m_sTipTool = pszText != nullptr ? pszText : L"";
    item.m_sMenuText = bShowText ? item.m_sTipTool : CString();
    item.m_sToolbarText = item.m_sMenuText;
}

LPCWSTR TextOf(int32_t nTextId) { return nTextId == -1 ? L"" : GetLangString(nTextId); }

// Loads the bitmap into the icon with green transparent; false when there is
// no bitmap (the icon is then empty).
bool LoadIcon(UINT nBitmapId, CBitmap& bmp, CExtCmdIcon& icon)
{
    icon.Empty();
    if (nBitmapId == 0)
        return false;
    bmp.DeleteObject();
    if (!bmp.LoadBitmap(nBitmapId))
        return true;  // a missing bitmap gives a command without icon
    icon.AssignFromBitmapHandle((HBITMAP)bmp.GetSafeHandle(), kIconTransparent);
    bmp.DeleteObject();
    return true;
}

void Register(int32_t nTextId, UINT nCmdId, UINT nBitmapId, CBitmap& bmp, CExtCmdIcon& icon, CExtCmdItem& item,
              CExtCmdProfile* pProfile, bool bShowText, bool bReplace)
{
    if (pProfile == nullptr)
        return;
    bool bHasBitmap = LoadIcon(nBitmapId, bmp, icon);
    FillItem(item, nCmdId, TextOf(nTextId), bShowText);
    pProfile->SetCommand(item, bReplace);
    if (bHasBitmap)
        pProfile->AssignCommandIcon(nCmdId, icon);
}

}  // namespace

void AddToolbarButton(CMyToolBar& bar, int32_t nTextId, UINT nCmdId, UINT nBitmapId, CBitmap& bmpScratch,
                      CExtCmdIcon& iconScratch, CExtCmdItem& itemScratch, CExtCmdProfile* pProfile,
                      bool bShowText)
{
    Register(nTextId, nCmdId, nBitmapId, bmpScratch, iconScratch, itemScratch, pProfile, bShowText, false);
    bar.InsertButton(-1, nCmdId, false);
    bar.m_arrButtonTable.push_back(CMyToolBar::ButtonEntry(nTextId, nBitmapId));
}

void RegisterToolbarCommand(int32_t nTextId, UINT nCmdId, UINT nBitmapId, CExtCmdProfile* pProfile, bool bShowText)
{
    CBitmap bmp;
    CExtCmdIcon icon;
    CExtCmdItem item;
    Register(nTextId, nCmdId, nBitmapId, bmp, icon, item, pProfile, bShowText, true);
}

void RegisterToolbarCommandText(LPCWSTR pszText, UINT nCmdId, const CExtCmdIcon* pIcon, CExtCmdProfile* pProfile,
                                bool bShowText)
{
    if (pProfile == nullptr)
        return;
    CExtCmdItem item;
    FillItem(item, nCmdId, pszText, bShowText);
    pProfile->SetCommand(item, true);
    if (pIcon != nullptr)
        pProfile->AssignCommandIcon(nCmdId, *pIcon);
}
