// Ids of the tree dialog (the results tree of a task tab and the main
// window's task tree), of its tree control and of the results pane's
// progress toolbar, shared by the resource script and the code.
#pragma once

// The dialog both trees live in, and its one control: a tree-view window
// that is the task tree itself or the host of the results column tree.
#define IDD_TREE_DIALOG 107
#define IDC_TREE_DIALOG_TREE 1007

// The Skip button's icon (16 x 16, pure green transparent).
#define IDB_SKIP_FILE 150

// Commands of the progress toolbar's buttons.
#define ID_PROGRESS_STEP 50
#define ID_PROGRESS_FILE 51
#define ID_PROGRESS_SKIP 52
#define ID_PROGRESS_MARQUEE 53
#define ID_PROGRESS_TOTAL_CAPTION 54
#define ID_PROGRESS_BAR 55
#define ID_PROGRESS_TOTAL 56
#define ID_PROGRESS_ETA_CAPTION 57
#define ID_PROGRESS_TIME_LEFT 58
#define ID_PROGRESS_BAR_LABEL 59
#define ID_PROGRESS_ELAPSED 60

// The progress toolbar's window id (AFX_IDW_TOOLBAR + 5).
#define IDW_PROGRESS_TOOLBAR 59397
