// The client registrations of the cloud location kinds as the sync engine's
// connection set-up uses them; the values live in ProviderConfig.h.
#pragma once
#include "ProviderConfig.h"

struct SCloudClient {
    const char* Id;
    const char* Secret;
    const wchar_t* RootUrl;  // scheme prefix and API host
};

inline const SCloudClient& GoogleDriveClient()
{
    static const SCloudClient client = {QLM_GDRIVE_CLIENT_ID, QLM_GDRIVE_CLIENT_SECRET, QLM_GDRIVE_ROOT_URL};
    return client;
}

inline const SCloudClient& DropboxClient()
{
    static const SCloudClient client = {QLM_DROPBOX_APP_KEY, QLM_DROPBOX_APP_SECRET, QLM_DROPBOX_ROOT_URL};
    return client;
}

inline const SCloudClient& OneDriveClient()
{
    static const SCloudClient client = {QLM_ONEDRIVE_CLIENT_ID, QLM_ONEDRIVE_CLIENT_SECRET, QLM_ONEDRIVE_ROOT_URL};
    return client;
}

// The OAuth redirect listener's port on 127.0.0.1.
const unsigned kRedirectPort = 5491;
