// What the engine reads of an open file: attributes, times and size.
#pragma once
#include <windows.h>

// Fills the attributes, the three times and the size of info from an open
// handle (the volume serial number, link count and file index stay 0). Unlike
// GetFileInformationByHandle it does not ask for the volume's information,
// which under Wine costs a walk up to the mount point and more calls into its
// server for every file (copies of small files took a third of the time
// without it).
bool ReadOpenFileInfo(HANDLE file, BY_HANDLE_FILE_INFORMATION& info);
