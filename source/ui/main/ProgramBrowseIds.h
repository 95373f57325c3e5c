// Resource and control ids of the path bar, its recent-path list and the
// remote browse dialog; shared by their templates and their classes.
#pragma once

#define IDD_PATH_BAR 171
#define IDD_PATH_DROP_DOWN 174
#define IDD_BROWSE 155

#define IDB_PATH_ARROW_NORMAL 172
#define IDB_PATH_ARROW_HOT 173
#define IDB_PATH_ARROW_PRESSED 174
#define IDI_BROWSE_ROOT 170

#define IDC_PATH_BAR_EDIT 4435
#define IDC_PATH_DROP_DOWN_LIST 1119

#define IDC_BROWSE_URL_LABEL 1114
#define IDC_BROWSE_URL 1102
#define IDC_BROWSE_ROOT 1117
#define IDC_BROWSE_GO 1110
#define IDC_BROWSE_USER_LABEL 1115
#define IDC_BROWSE_USER 1113
#define IDC_BROWSE_PASSWORD_LABEL 1116
#define IDC_BROWSE_PASSWORD 1112
#define IDC_BROWSE_TREE 1111
#define IDC_BROWSE_CREATE_FOLDER 3
#define IDC_BROWSE_LOG_OUT 4
