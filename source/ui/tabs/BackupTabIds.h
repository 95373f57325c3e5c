// Ids of the backup tab: its toolbar commands (201 and 204 are also the ids
// of its two path bars). The toolbar's bitmaps are the task tabs' shared ones
// (SyncTabIds.h).
#pragma once

#define ID_BACKUP_SOURCE_LABEL 200
#define ID_BACKUP_SOURCE_PATH 201
#define ID_BACKUP_SOURCE_BROWSE 202
#define ID_BACKUP_DEST_LABEL 203
#define ID_BACKUP_DEST_PATH 204
#define ID_BACKUP_DEST_BROWSE 205
#define ID_BACKUP_SETTINGS 206
#define ID_BACKUP_PROCESS 207
#define ID_BACKUP_RUN 208
