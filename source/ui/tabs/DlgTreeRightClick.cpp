/*
 * Turns a right click or a menu key in a tree into a row and a point for its context menu. A click
 * is hit-tested and selects the row under it; a key takes the row already selected and tells the
 * owner at once. Either way the item may be null. The same by-click or by-key value that goes out
 * with WM_TREE_RCLICK decides in TreeMenuPoint whether the menu opens at the pointer or at the
 * row.
 */
#include "DlgTreeRightClick.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>

#include "ProgramWindowMessages.h"

HTREEITEM SelectTreeItemAtMessagePos(HWND hTree)
{
    if (hTree == NULL)
        return NULL;
    const DWORD dwPos = ::GetMessagePos();
    TVHITTESTINFO hit = {};
    // The casts keep the sign: left of or above the primary monitor a coordinate is negative, and
    // 0xFFF6 has to become -10, not 65526.
    hit.pt.x = (short)LOWORD(dwPos);
    hit.pt.y = (short)HIWORD(dwPos);
    ::ScreenToClient(hTree, &hit.pt);
    HTREEITEM hItem = (HTREEITEM)::SendMessageW(hTree, TVM_HITTEST, 0, (LPARAM)&hit);
    if (hItem != NULL)
        ::SendMessageW(hTree, TVM_SELECTITEM, TVGN_CARET, (LPARAM)hItem);
    return hItem;
}

namespace {

bool KeyHeld(int key) { return ::GetKeyState(key) < 0; }

// The keys that ask for a context menu: the menu key alone, Shift+F10.
bool IsMenuKey(const MSG* pMsg)
{
    if (KeyHeld(VK_CONTROL) || KeyHeld(VK_MENU))
        return false;
    if (pMsg->wParam == VK_APPS)
        return !KeyHeld(VK_SHIFT);
    return pMsg->wParam == VK_F10 && KeyHeld(VK_SHIFT);
}

}  // namespace

bool TranslateTreeMenuKey(HWND hTree, const MSG* pMsg, CWnd* pOwner)
{
    if (hTree == NULL || pMsg->hwnd != hTree)
        return false;
    // F10 arrives as a system key message and the menu key as a plain one, so both forms count.
    const bool bDown = pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN;
    const bool bUp = pMsg->message == WM_KEYUP || pMsg->message == WM_SYSKEYUP;
    if ((!bDown && !bUp) || !IsMenuKey(pMsg))
        return false;
    if (bDown) {
        const HTREEITEM hItem = (HTREEITEM)::SendMessageW(hTree, TVM_GETNEXTITEM, TVGN_CARET, 0);
        if (hItem != NULL)
            ::SendMessageW(hTree, TVM_ENSUREVISIBLE, 0, (LPARAM)hItem);
        SendToTreeOwner(pOwner, WM_TREE_RCLICK, kTreeMenuByKey, (LPARAM)hItem);
    }
    return true;
}

POINT TreeMenuPoint(HWND hTree, HTREEITEM hItem, WPARAM how)
{
    POINT pt = {};
    // TVM_GETITEMRECT takes the item in the rectangle's place.
    RECT rcItem = {};
    std::memcpy(&rcItem, &hItem, sizeof hItem);
    if (how != kTreeMenuByKey || hTree == NULL || hItem == NULL ||
        !::SendMessageW(hTree, TVM_GETITEMRECT, TRUE, (LPARAM)&rcItem)) {
        ::GetCursorPos(&pt);
        return pt;
    }
    // Under the row, where the menu leaves the row itself in sight; kept
    // inside the tree.
    RECT rcTree = {};
    ::GetClientRect(hTree, &rcTree);
    // In a client area 300 wide a text start of -40 gives 0, and one of 350 gives 299.
    pt.x = std::max(rcTree.left, std::min(rcItem.left, rcTree.right - 1));
    pt.y = std::max(rcTree.top, std::min(rcItem.bottom, rcTree.bottom - 1));
    ::ClientToScreen(hTree, &pt);
    return pt;
}

void SendToTreeOwner(CWnd* pOwner, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (pOwner == nullptr || pOwner->GetSafeHwnd() == NULL)
        return;
    ::SendMessageW(pOwner->GetSafeHwnd(), message, wParam, lParam);
}
