// The addresses the remote browse dialog builds from tree item texts, the
// connector paths it lists, and the entry names it refuses to show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BrowsePaths.h"

namespace {

// Picks the builder a table row runs through. The switch in the test body has no default, so an
// enumerator added without a case leaves built empty and fails any row that expects text.
enum EBuilder { kServer, kDropbox, kOneDrive };

struct SPathCase {
    const char* Name;
    EBuilder Builder;
    std::vector<std::wstring> TextsToRoot;  // from the item up to the root
    std::wstring Expected;
};

// gtest prints a failing row through this operator; without it the parameter would show as raw
// bytes.
std::ostream& operator<<(std::ostream& out, const SPathCase& c) { return out << c.Name; }

class BrowsePathBuilders : public ::testing::TestWithParam<SPathCase> {};

TEST_P(BrowsePathBuilders, BuildTheAddress)
{
    const SPathCase& c = GetParam();
    std::wstring built;
    switch (c.Builder) {
    case kServer:
        built = BuildServerPath(c.TextsToRoot);
        break;
    case kDropbox:
        built = BuildDropboxPath(c.TextsToRoot);
        break;
    case kOneDrive:
        built = BuildOneDrivePath(c.TextsToRoot);
        break;
    }
    EXPECT_EQ(c.Expected, built);
}

const std::wstring kDropboxApiRoot = L"dropbox://api.dropboxapi.com";
const std::wstring kOneDriveRoot = L"onedrive://graph.microsoft.com/root";

INSTANTIATE_TEST_SUITE_P(
    Table, BrowsePathBuilders,
    ::testing::Values(
        SPathCase{"ServerRoot", kServer, {L"sftp://h/x"}, L"sftp://h/x/"},
        SPathCase{"ServerRootWithSlashes", kServer, {L"sftp://h/x//"}, L"sftp://h/x/"},
        SPathCase{"ServerFolder", kServer, {L"b", L"a", L"sftp://h/x"}, L"sftp://h/x/a/b/"},
        SPathCase{"ServerTextWithLeadingSlash", kServer, {L"/b", L"ftp://h"}, L"ftp://h/b/"},
        SPathCase{"DropboxRoot", kDropbox, {kDropboxApiRoot}, kDropboxApiRoot},
        SPathCase{"DropboxNested", kDropbox, {L"B", L"A", kDropboxApiRoot}, kDropboxApiRoot + L"/A/B"},
        SPathCase{"DropboxSlashRoot", kDropbox, {L"A", L"/"}, L"/A"},
        SPathCase{"OneDriveRoot", kOneDrive, {kOneDriveRoot}, kOneDriveRoot + L":"},
        SPathCase{"OneDriveFolder", kOneDrive, {L"A", kOneDriveRoot}, kOneDriveRoot + L":/A"},
        SPathCase{"OneDriveNested", kOneDrive, {L"B", L"A", kOneDriveRoot}, kOneDriveRoot + L":/A/B"},
        SPathCase{"OneDriveRootCaseless", kOneDrive, {L"A", L"OneDrive://Graph.Microsoft.com/Root"},
                  L"OneDrive://Graph.Microsoft.com/Root:/A"}),
    [](const ::testing::TestParamInfo<SPathCase>& info) { return std::string(info.param.Name); });

struct SListingCase {
    const char* Name;
    std::wstring Address;
    std::wstring Expected;
    bool OneDrive;
};

// Covers the opposite direction to the builders: a full address goes in and the path handed to a
// listing comes out.
class BrowseListingPaths : public ::testing::TestWithParam<SListingCase> {};

TEST_P(BrowseListingPaths, CutTheRootAddress)
{
    const SListingCase& c = GetParam();
    EXPECT_EQ(c.Expected, c.OneDrive ? OneDriveListingPath(c.Address) : DropboxListingPath(c.Address));
}

// Dropbox names its root by an empty path and keeps the leading slash of deeper ones, so ".../A/B"
// gives "/A/B". OneDrive keeps the word root: both the bare host and ".../root" give "root", and a
// folder gives "root:/A".
INSTANTIATE_TEST_SUITE_P(
    Table, BrowseListingPaths,
    ::testing::Values(SListingCase{"DropboxRoot", kDropboxApiRoot, L"", false},
                      SListingCase{"DropboxRootSlash", kDropboxApiRoot + L"/", L"", false},
                      SListingCase{"DropboxFolder", kDropboxApiRoot + L"/A/B", L"/A/B", false},
                      SListingCase{"DropboxCaseless", L"DROPBOX://api.dropboxapi.com/A", L"/A", false},
                      SListingCase{"OneDriveRoot", kOneDriveRoot, L"root", true},
                      SListingCase{"OneDriveBare", L"onedrive://graph.microsoft.com", L"root", true},
                      SListingCase{"OneDriveFolder", kOneDriveRoot + L":/A", L"root:/A", true}),
    [](const ::testing::TestParamInfo<SListingCase>& info) { return std::string(info.param.Name); });

// The order matters for "root:/": the slash goes first, which brings the colon to the end, where
// it can go too. Taking colons first would find a slash there and leave "root:".
TEST(BrowseAddresses, RootItemTextLosesTrailingSlashesThenColons)
{
    EXPECT_EQ(L"sftp://h/x", RootItemText(L"sftp://h/x//"));
    EXPECT_EQ(kOneDriveRoot, RootItemText(kOneDriveRoot + L":/"));
    EXPECT_EQ(L"ftp://h", RootItemText(L"ftp://h/"));
}

// The two slashes of the scheme must not count as the start of the path, and a port belongs to the
// host, so ":2121" stays while "/a/b/" goes.
TEST(BrowseAddresses, ServerRootKeepsSchemeHostAndOneSlash)
{
    EXPECT_EQ(L"ftp://127.0.0.1:2121/", ServerRootAddress(L"ftp://127.0.0.1:2121/a/b/"));
    EXPECT_EQ(L"sftp://h/", ServerRootAddress(L"sftp://h"));
    EXPECT_EQ(L"sftp://h/", ServerRootAddress(L"sftp://h//"));
}

// SFTP has no fixed root, as its host is typed by the user, hence the empty text. The OneDrive
// prefix is the root address without "/root".
TEST(BrowseAddresses, RootAddressesOfTheKinds)
{
    EXPECT_EQ(L"gdrive://www.googleapis.com", RootAddressOf(kBrowseGoogleDrive));
    EXPECT_EQ(kDropboxApiRoot, RootAddressOf(kBrowseDropbox));
    EXPECT_EQ(kOneDriveRoot, RootAddressOf(kBrowseOneDrive));
    EXPECT_EQ(L"", RootAddressOf(kBrowseSftp));
    EXPECT_EQ(L"onedrive://graph.microsoft.com", OneDrivePrefix());
}

TEST(BrowseAddresses, AServerAddressNeedsItsKindsSchemeAndAHost)
{
    const struct {
        const wchar_t* Address;
        bool Sftp;
        bool Ftp;
    } cases[] = {
        {L"sftp://host/folder", true, false}, {L"SFTP://user@host", true, false},
        {L"ftp://127.0.0.1:2121/", false, true}, {L"ftp://user:pw@host/a", false, true},
        {L"", false, false}, {L"sftp://", false, false}, {L"ftp:///folder", false, false},
        {L"sftp://user@/folder", false, false}, {L"host/folder", false, false}, {L"https://host/", false, false},
        {L"dropbox://api.dropboxapi.com", false, false},
    };
    for (const auto& c : cases) {
        // Only for the failure message; copying character by character suffices because the
        // addresses are plain ASCII.
        const std::string address(c.Address, c.Address + wcslen(c.Address));
        EXPECT_EQ(c.Sftp, IsServerAddress(kBrowseSftp, c.Address)) << address;
        EXPECT_EQ(c.Ftp, IsServerAddress(kBrowseFtp, c.Address)) << address;
        // The Dropbox kind is no server kind and refuses even its own address in the last row.
        EXPECT_FALSE(IsServerAddress(kBrowseDropbox, c.Address)) << address;
    }
    EXPECT_EQ(L"Not an SFTP location. Type the address as sftp://host/folder.", ServerAddressExpected(kBrowseSftp));
    EXPECT_EQ(L"Not an FTP location. Type the address as ftp://host/folder.", ServerAddressExpected(kBrowseFtp));
}

// An entry name becomes one part of a path, so an empty name, a dot name or one with a slash would
// lead elsewhere. Three dots are an ordinary name.
TEST(BrowseAddresses, NamesThatWouldChangeThePathAreNotShown)
{
    for (bool server : {false, true}) {
        EXPECT_FALSE(IsShowableEntryName(L"", server));
        EXPECT_FALSE(IsShowableEntryName(L".", server));
        EXPECT_FALSE(IsShowableEntryName(L"..", server));
        EXPECT_FALSE(IsShowableEntryName(L"a/b", server));
        EXPECT_TRUE(IsShowableEntryName(L"...", server));
        EXPECT_TRUE(IsShowableEntryName(L"Photos 2026", server));
    }
    // The backslash is the one rule that depends on the flag: refused for server entries, allowed
    // for the others.
    EXPECT_FALSE(IsShowableEntryName(L"a\\b", true));
    EXPECT_TRUE(IsShowableEntryName(L"a\\b", false));
}

}  // namespace
