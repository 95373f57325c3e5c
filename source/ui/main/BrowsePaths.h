// The addresses the remote browse dialog builds from a tree item's texts,
// given from the item up to the root item (whose text is the location's
// address), and the cleaning of addresses for listing.
#pragma once
#include <string>
#include <vector>

// Location kinds of the task record.
enum EBrowseKind : unsigned char {
    kBrowseSftp = 1,
    kBrowseFtp = 2,
    kBrowseGoogleDrive = 3,
    kBrowseDropbox = 4,
    kBrowseOneDrive = 5,
};

inline bool IsServerKind(unsigned char kind) { return kind == kBrowseSftp || kind == kBrowseFtp; }

// The root addresses of the cloud kinds, and the OneDrive address prefix
// (its root address without "/root").
std::wstring GoogleDriveRootAddress();
std::wstring DropboxRootAddress();
std::wstring OneDriveRootAddress();
std::wstring OneDrivePrefix();
// The kind's root address; empty for the servers.
std::wstring RootAddressOf(unsigned char kind);

// "sftp://host/a/b/": the texts joined by '/', ending in exactly one '/'.
std::wstring BuildServerPath(const std::vector<std::wstring>& textsToRoot);
// "dropbox://host/A/B": the texts joined by '/', a root text of "/" left out.
std::wstring BuildDropboxPath(const std::vector<std::wstring>& textsToRoot);
// "onedrive://host/root:/A/B": the root address followed by ':' and the path.
std::wstring BuildOneDrivePath(const std::vector<std::wstring>& textsToRoot);

// The connector's path of a Dropbox address: the root address cut off
// (whatever its case), "/" becomes empty.
std::wstring DropboxListingPath(const std::wstring& address);
// The connector's path of a OneDrive address: the prefix and the '/' after
// it cut off (whatever its case); empty becomes "root".
std::wstring OneDriveListingPath(const std::wstring& address);
// The root item's text of a typed address: trailing '/' then trailing ':'
// removed.
std::wstring RootItemText(const std::wstring& address);
// A server address cut after its host, with one '/' appended.
std::wstring ServerRootAddress(const std::wstring& address);

// True for an address of the server kind with a host ("sftp://host/folder"
// for SFTP, "ftp://user@host" for FTP), whatever the scheme's case.
bool IsServerAddress(unsigned char kind, const std::wstring& address);
// What the browse dialog of the server kind says of an address that is not
// one: the kind's form, the user name having a field of its own.
std::wstring ServerAddressExpected(unsigned char kind);

// False for a remote entry name that would change the path it is joined
// into: "", ".", "..", anything with '/', and for servers also '\'.
bool IsShowableEntryName(const std::wstring& name, bool server);
