// The application's credentials at each cloud provider and the providers'
// addresses. No other file spells them; connectors copy them into fields
// that tests may point elsewhere.
#pragma once

// Dropbox: the app key and secret, and the API, content and web hosts.
#define QLM_DROPBOX_APP_KEY "w2rk0pmybe7nqsx"
#define QLM_DROPBOX_APP_SECRET "j3vafm6yqc1dxon"
#define QLM_DROPBOX_API_BASE L"https://api.dropboxapi.com"
#define QLM_DROPBOX_CONTENT_BASE L"https://content.dropboxapi.com"
#define QLM_DROPBOX_WEB_BASE L"https://www.dropbox.com"

// Google Drive: the OAuth client (id with the provider's client-id suffix),
// the accounts host (sign-in page, code exchange) and the API host (token
// refresh, Drive calls).
#define QLM_GDRIVE_CLIENT_ID "905328810257-pqxt4wnd8bv61cyrz0ujs5fek2mo9hal.apps.googleusercontent.com"
#define QLM_GDRIVE_CLIENT_SECRET "QvT-mabrKwhN7oPzEe2sLdXu"
#define QLM_GDRIVE_ACCOUNTS_BASE L"https://accounts.google.com"
#define QLM_GDRIVE_API_BASE L"https://www.googleapis.com"

// OneDrive: the application at the identity platform, its sign-in and token
// host, and the Microsoft Graph host.
#define QLM_ONEDRIVE_CLIENT_ID "3c1d9b74-e0a5-4f82-9d36-b71a4e05c9f3"
#define QLM_ONEDRIVE_CLIENT_SECRET "tmoW352uxerHQNPBB41(@:!"
#define QLM_ONEDRIVE_LOGIN_BASE L"https://login.microsoftonline.com"
#define QLM_ONEDRIVE_API_BASE L"https://graph.microsoft.com"
// Upload-session chunks: a multiple of 320 KiB, well below the service's
// 60 MiB per request.
#define QLM_ONEDRIVE_CHUNK_SIZE (10u * 1024u * 1024u)

// The root URLs of the cloud location kinds: a prefix and the API host.
#define QLM_GDRIVE_ROOT_URL L"gdrive://www.googleapis.com"
#define QLM_DROPBOX_ROOT_URL L"dropbox://api.dropboxapi.com"
#define QLM_ONEDRIVE_ROOT_URL L"onedrive://graph.microsoft.com"
