// The connectors the sync engine's factory makes for each location kind.
#include "MyCurl.h"

#include <gtest/gtest.h>

#include <memory>

#include "CloudFactory.h"
#include "DropBox.h"
#include "GoogleDrive.h"
#include "OneDrive.h"
#include "TaskRecords.h"

// Asks the factory for a connector by location kind and checks the concrete class behind the
// returned CCloud pointer with dynamic_cast, which gives null for a wrong class as well as for no
// connector.
TEST(CloudFactory, MakesTheConnectorOfEachKindThatThisBuildHas)
{
    // Both kinds must yield the same class; int(kind) makes a failure print a number, not a
    // character.
    for (uint8_t kind : {LOCATION_SFTP, LOCATION_FTP}) {
        std::unique_ptr<CCloud> connector(CreateCloudConnector(kind, L"C:\\known_hosts"));
        EXPECT_NE(nullptr, dynamic_cast<CMyCURL*>(connector.get())) << int(kind);
    }
    std::unique_ptr<CCloud> dropbox(CreateCloudConnector(LOCATION_DROPBOX, L""));
    EXPECT_NE(nullptr, dynamic_cast<CDropBox*>(dropbox.get()));
    std::unique_ptr<CCloud> drive(CreateCloudConnector(LOCATION_GDRIVE, L""));
    EXPECT_NE(nullptr, dynamic_cast<CGoogleDrive*>(drive.get()));
    std::unique_ptr<CCloud> onedrive(CreateCloudConnector(LOCATION_ONEDRIVE, L""));
    EXPECT_NE(nullptr, dynamic_cast<COneDrive*>(onedrive.get()));
    // Kinds without a connector yield null, so no unique_ptr is needed to own the result.
    for (uint8_t kind : {uint8_t(LOCATION_LOCAL), uint8_t(9)})
        EXPECT_EQ(nullptr, CreateCloudConnector(kind, L"")) << int(kind);
    const std::wstring path = DefaultKnownHostsPath();
    // 12 is the backslash plus the 11 characters of the name; on a shorter path the subtraction
    // would wrap and substr throw.
    EXPECT_EQ(L"\\known_hosts", path.substr(path.size() - 12));
}
