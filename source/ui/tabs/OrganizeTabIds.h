// Toolbar commands of the organize tab, in button order.
#pragma once

#define ID_ORGANIZE_PATH_LABEL 150
#define ID_ORGANIZE_SOURCE 151
#define ID_ORGANIZE_BROWSE 152
#define ID_ORGANIZE_SETTINGS 153
#define ID_ORGANIZE_PROCESS 154
#define ID_ORGANIZE_ORGANIZE 155
