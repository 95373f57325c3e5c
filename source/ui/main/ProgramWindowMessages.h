// Messages the program's own windows exchange (all sent unless said
// otherwise); the engine's thread messages are in ProgramMessages.h.
#pragma once
#include <windows.h>

enum : UINT {
    // Results pane's Skip button to its task tab: skip the file being copied.
    WM_TAB_CANCEL = WM_USER + 512,
    // Path bar to its task tab: a path was committed or the recent-path list
    // closed; wParam the bar's id.
    WM_PATH_BAR_CHANGED = WM_USER + 348,
    // Tree dialog to its owner: the selection changed.
    WM_TREE_SELCHANGED = WM_APP + 66,
    // Results tree dialog to its task tab: an item expands; wParam the
    // action, lParam the item.
    WM_TREE_ITEMEXPAND = WM_APP + 67,
    // Tree dialog to its owner: right click; lParam the item or 0.
    WM_TREE_RCLICK = WM_APP + 68,
    // A program toolbar to its owner: wParam 2 docked at the bottom, 1 at the
    // top, 0 anywhere else or floating.
    WM_TOOLBAR_DOCKED = WM_APP + 71,
    // To a task tab: its task has a new name (the page, the banner and the
    // task tree show it then).
    WM_TAB_TASK_RENAMED = WM_APP + 72,
    // Task tab to the main frame: the task tree's node of the tab (wParam
    // its window) shows the task's new name.
    WM_TASK_NODE_RENAMED = WM_APP + 73,
    // Browse dialog to its loader thread, posted: list a folder; wParam the
    // request key (0 for the root), lParam the dialog.
    WM_LOADER_LIST_FOLDER = WM_USER + 9,
    // Browse dialog to its loader thread, posted: create the folder being
    // named; lParam the dialog.
    WM_LOADER_CREATE_FOLDER = WM_USER + 10,
};
