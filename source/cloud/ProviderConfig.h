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
