#include "ToolbarCommands.h"

#include "ExtCmdIcon.h"
#include "ExtCmdItem.h"
#include "ExtCmdProfile.h"
#include "LangStrings.h"
#include "MyToolBar.h"

#include <map>
#include <mutex>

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

// The icon made from the bitmap with green transparent; empty when the
// bitmap is missing. Turning a bitmap into an icon costs far more than
// copying one, and every task tab registers the same few bitmaps: each is
// turned into an icon once per process and kept until the process ends.
const CExtCmdIcon& IconOfBitmap(UINT nBitmapId)
{
    static std::mutex s_lock;
    static std::map<UINT, CExtCmdIcon>* s_pIcons = new std::map<UINT, CExtCmdIcon>;
    std::lock_guard<std::mutex> hold(s_lock);
    auto it = s_pIcons->find(nBitmapId);
    if (it != s_pIcons->end())
        return it->second;
    CExtCmdIcon& icon = (*s_pIcons)[nBitmapId];
    CBitmap bmp;
    if (bmp.LoadBitmap(nBitmapId))
        icon.AssignFromBitmapHandle((HBITMAP)bmp.GetSafeHandle(), kIconTransparent);
    return icon;
}

void Register(int32_t nTextId, UINT nCmdId, UINT nBitmapId, CExtCmdItem& item, CExtCmdProfile* pProfile,
              bool bShowText, bool bReplace)
{
    if (pProfile == nullptr)
        return;
    FillItem(item, nCmdId, TextOf(nTextId), bShowText);
    pProfile->SetCommand(item, bReplace);
    // A missing bitmap gives a command without icon.
    if (nBitmapId != 0)
        pProfile->AssignCommandIcon(nCmdId, IconOfBitmap(nBitmapId));
}

}  // namespace

void AddToolbarButton(CMyToolBar& bar, int32_t nTextId, UINT nCmdId, UINT nBitmapId, CBitmap& /*bmpScratch*/,
                      CExtCmdIcon& /*iconScratch*/, CExtCmdItem& itemScratch, CExtCmdProfile* pProfile,
                      bool bShowText)
{
    Register(nTextId, nCmdId, nBitmapId, itemScratch, pProfile, bShowText, false);
    bar.InsertButton(-1, nCmdId, false);
    bar.m_arrButtonTable.push_back(CMyToolBar::ButtonEntry(nTextId, nBitmapId));
}

void RegisterToolbarCommand(int32_t nTextId, UINT nCmdId, UINT nBitmapId, CExtCmdProfile* pProfile, bool bShowText)
{
    CExtCmdItem item;
    Register(nTextId, nCmdId, nBitmapId, item, pProfile, bShowText, true);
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
