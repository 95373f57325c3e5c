// Resource ids of the window-layer test programs (shared with their .rc).
#pragma once

#define IDD_TEST_DATA 100
#define IDD_TEST_SMALL 101
#define IDD_TEST_NOIDLE 102
#define IDD_TEST_PAGE_FIRST 103
#define IDD_TEST_PAGE_SECOND 104
#define IDS_TEST_PAGE_FIRST 200
#define IDS_TEST_SHEET 201

#define IDC_TEST_TEXT 1000
#define IDC_TEST_NUMBER 1001
#define IDC_TEST_CHECK 1002
#define IDC_TEST_RADIO_ONE 1003
#define IDC_TEST_RADIO_TWO 1004
#define IDC_TEST_RADIO_THREE 1005
#define IDC_TEST_COMBO 1006
#define IDC_TEST_COMBOEX 1007
#define IDC_TEST_PAGE_EDIT 1100
#define IDC_TEST_PAGE_CHECK 1101

// Frames: the resources LoadFrame reads, commands and their prompts.
#define IDR_TEST_FRAME 300
#define IDR_TEST_FRAME_ALT 301
#define ID_TEST_COMMAND 310
#define ID_TEST_OPEN 311
#define ID_TEST_NOHANDLER 312
#define ID_TEST_TEXT 313
#define ID_TEST_OTHER 314
#define ID_TEST_PANE_FIRST 101
#define ID_TEST_PANE_SECOND 107
