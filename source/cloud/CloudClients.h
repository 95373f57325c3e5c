// The program's own client registrations at the cloud providers, and the API
// hosts that make the root URLs of the cloud location kinds. No other file
// spells these values.
#pragma once

struct SCloudClient {
    const char* Id;
    const char* Secret;
    const wchar_t* RootUrl;  // scheme prefix and API host
};

inline const SCloudClient& GoogleDriveClient()
{
    static const SCloudClient client = {"905328810257-pqxt4wnd8bv61cyrz0ujs5fek2mo9hal.apps.googleusercontent.com",
                                        "QvT-mabrKwhN7oPzEe2sLdXu", L"gdrive://www.googleapis.com"};
    return client;
}

inline const SCloudClient& DropboxClient()
{
    static const SCloudClient client = {"w2rk0pmybe7nqsx", "j3vafm6yqc1dxon", L"dropbox://api.dropboxapi.com"};
    return client;
}

inline const SCloudClient& OneDriveClient()
{
    static const SCloudClient client = {"3c1d9b74-e0a5-4f82-9d36-b71a4e05c9f3", "tmoW352uxerHQNPBB41(@:!",
                                        L"onedrive://graph.microsoft.com"};
    return client;
}

// The OAuth redirect listener's port on 127.0.0.1.
const unsigned kRedirectPort = 5491;
