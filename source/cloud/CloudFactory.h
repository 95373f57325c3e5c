// The connectors this build has, as the sync engine's connector factory uses
// them.
#pragma once
#include <cstdint>
#include <string>

class CCloud;

// A new connector of the location kind: SFTP and FTP (1, 2) and Dropbox (4);
// null for Google Drive and OneDrive (3, 5), whose connectors are not part
// of this build yet.
// knownHostsFile: where SSH host keys are kept.
CCloud* CreateCloudConnector(uint8_t kind, const std::wstring& knownHostsFile);

// "known_hosts" beside the settings file.
std::wstring DefaultKnownHostsPath();
