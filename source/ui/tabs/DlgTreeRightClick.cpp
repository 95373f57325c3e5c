#include "DlgTreeRightClick.h"

HTREEITEM SelectTreeItemAtMessagePos(HWND hTree)
{
    if (hTree == NULL)
        return NULL;
    const DWORD dwPos = ::GetMessagePos();
    TVHITTESTINFO hit = {};
    hit.pt.x = (short)LOWORD(dwPos);
    hit.pt.y = (short)HIWORD(dwPos);
    ::ScreenToClient(hTree, &hit.pt);
    HTREEITEM hItem = (HTREEITEM)::SendMessageW(hTree, TVM_HITTEST, 0, (LPARAM)&hit);
    if (hItem != NULL)
        ::SendMessageW(hTree, TVM_SELECTITEM, TVGN_CARET, (LPARAM)hItem);
    return hItem;
}

void SendToTreeOwner(CWnd* pOwner, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (pOwner == nullptr || pOwner->GetSafeHwnd() == NULL)
        return;
    ::SendMessageW(pOwner->GetSafeHwnd(), message, wParam, lParam);
}
