// Ids of the sync tab shared by its resource script and its code: menus,
// bitmaps, toolbar commands and the commands of its menus. The bitmaps of
// the run buttons and of the location menus serve the backup tab too.
#pragma once

// Menus.
#define IDR_SYNC_RESULTS_MENU 152
#define IDR_SYNC_VIEW_MENU 153
#define IDR_SYNC_LEFT_LOCATIONS 156
#define IDR_SYNC_RIGHT_LOCATIONS 157

// Bitmaps of the task tabs' toolbars (pure green is transparent).
#define IDB_TAB_BROWSE 132
#define IDB_TAB_PROCESS 133
#define IDB_TAB_APPLY 134
#define IDB_TAB_SETTINGS 135
#define IDB_TAB_STOP 136
#define IDB_TAB_VIEW 151
// Location menu icons (16 x 16).
#define IDB_LOCATION_GDRIVE 159
#define IDB_LOCATION_LOCAL 160
#define IDB_LOCATION_SFTP 161
#define IDB_LOCATION_FTP 162
#define IDB_LOCATION_ONEDRIVE 163
#define IDB_LOCATION_DROPBOX 164

// Toolbar commands; 101 and 104 are also the path bars' ids.
#define ID_SYNC_LEFT_LABEL 100
#define ID_SYNC_LEFT_PATH 101
#define ID_SYNC_LEFT_BROWSE 102
#define ID_SYNC_RIGHT_LABEL 103
#define ID_SYNC_RIGHT_PATH 104
#define ID_SYNC_RIGHT_BROWSE 105
#define ID_SYNC_SETTINGS 106
#define ID_SYNC_PROCESS 107
#define ID_SYNC_APPLY 108
#define ID_SYNC_VIEW 109

// Results menu.
#define ID_RESULT_OPEN_LEFT 32789
#define ID_RESULT_OPEN_RIGHT 32790
#define ID_RESULT_DELETE_LEFT 32791
#define ID_RESULT_DELETE_RIGHT 32792
#define ID_RESULT_DELETE_BOTH 32793
#define ID_RESULT_COPY_TO_LEFT 32794
#define ID_RESULT_COPY_TO_RIGHT 32795
#define ID_RESULT_USE_SETTINGS 32797
#define ID_RESULT_EXCLUDE 32798
#define ID_RESULT_EXCLUDE_ALL 32799
#define ID_RESULT_LAST_UPDATED 32801

// Location menus: left 32808 to 32813, right 32814 to 32819, in the order
// local, SFTP, FTP, Google Drive, OneDrive, Dropbox.
#define ID_LEFT_LOCAL 32808
#define ID_LEFT_SFTP 32809
#define ID_LEFT_FTP 32810
#define ID_LEFT_GDRIVE 32811
#define ID_LEFT_ONEDRIVE 32812
#define ID_LEFT_DROPBOX 32813
#define ID_RIGHT_LOCAL 32814
#define ID_RIGHT_SFTP 32815
#define ID_RIGHT_FTP 32816
#define ID_RIGHT_GDRIVE 32817
#define ID_RIGHT_ONEDRIVE 32818
#define ID_RIGHT_DROPBOX 32819

// View filter.
#define ID_VIEW_ALL 32821
#define ID_VIEW_DIFFERENCES 32822
#define ID_VIEW_COPY_TO_RIGHT 32823
#define ID_VIEW_COPY_TO_LEFT 32824
#define ID_VIEW_DELETE_LEFT 32825
#define ID_VIEW_DELETE_RIGHT 32826
#define ID_VIEW_DELETE_BOTH 32827
#define ID_VIEW_EXCEPTIONS 32828
