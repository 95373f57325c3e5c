/*
 * Maps a location kind to a newly allocated connector that the caller owns, and places the
 * known-hosts file in the settings file's folder.
 */
#include "CloudFactory.h"

#include "DropBox.h"
#include "GoogleDrive.h"
#include "MyCurl.h"
#include "OneDrive.h"
#include "TaskRecords.h"
#include "TaskStore.h"

CCloud* CreateCloudConnector(uint8_t kind, const std::wstring& knownHostsFile)
{
    switch (kind) {
    case LOCATION_SFTP:
    case LOCATION_FTP:
        return new CMyCURL(knownHostsFile);
    case LOCATION_GDRIVE:
        return new CGoogleDrive();
    case LOCATION_DROPBOX:
        return new CDropBox();
    case LOCATION_ONEDRIVE:
        return new COneDrive();
    default:
        return nullptr;
    }
}

std::wstring DefaultKnownHostsPath()
{
    const std::wstring settings = CTaskStore::DefaultSettingsPath();
    const size_t slash = settings.find_last_of(L"\\/");
    // The cut keeps the separator: "C:\a\s.ini" gives "C:\a\known_hosts". Without a separator the
    // bare name remains, relative to the current folder.
    return (slash == std::wstring::npos ? std::wstring() : settings.substr(0, slash + 1)) + L"known_hosts";
}
