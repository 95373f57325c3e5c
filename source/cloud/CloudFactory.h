// The connectors this build has, as the sync engine's connector factory uses
// them.
#pragma once
#include <cstdint>
#include <string>

class CCloud;

// A new connector of the location kind (1 to 5); null for any other kind.
// knownHostsFile: where SSH host keys are kept.
CCloud* CreateCloudConnector(uint8_t kind, const std::wstring& knownHostsFile);

// "known_hosts" beside the settings file.
std::wstring DefaultKnownHostsPath();
