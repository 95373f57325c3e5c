// The loopback SFTP and FTP servers as tests reach them: each way in (URL
// prefix, credentials) with the same folder on the server's own file system.
#pragma once
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "LinuxShell.h"
#include "TestSupport.h"
#include "TextConvert.h"

namespace qlmtest {
namespace peers {

// One way of reaching a server: the URL prefix of the test's folder and the
// same folder on the server's file system.
struct SServer {
    std::string Name;
    bool Sftp = false;
    std::string Port;
    std::string User;
    std::string Password;
    std::string UnixRoot;  // the folder the URL path "/" of UrlRoot names
    std::string UrlRoot;   // "sftp://127.0.0.1:port/home/..." or "ftp://127.0.0.1:port"
    bool ExactTimes = true;  // false: LIST, times to the minute
    bool ShowsLinks = true;
    bool UserOwnsFiles = false;  // the server writes as the test user: its folders are the user's
};

inline std::vector<SServer> Servers(bool withRsa = true)
{
    std::vector<SServer> servers;
    const std::string sftpRoot = qlmtest::PeerValue("sftp", "ROOT");
    const std::string ftpRoot = qlmtest::PeerValue("ftp", "ROOT");
    SServer sftp;
    sftp.Name = "sftp";
    sftp.Sftp = true;
    sftp.Port = qlmtest::PeerValue("sftp", "PORT");
    sftp.User = qlmtest::PeerValue("sftp", "USER");
    sftp.Password = qlmtest::PeerValue("sftp", "PASSWORD");
    sftp.UnixRoot = sftpRoot;
    sftp.UrlRoot = "sftp://127.0.0.1:" + sftp.Port + sftpRoot;
    sftp.UserOwnsFiles = true;
    servers.push_back(sftp);
    // The same folder named from the home folder, as "/~/..." URLs do.
    SServer home = sftp;
    home.Name = "sftp-home-relative";
    home.UrlRoot = "sftp://127.0.0.1:" + sftp.Port + "/~" + sftpRoot.substr(sftpRoot.rfind('/'));
    servers.push_back(home);
    if (withRsa) {
        SServer rsa = sftp;
        rsa.Name = "sftp-rsa-host-key";
        rsa.Port = qlmtest::PeerValue("sftp", "PORT_RSA");
        rsa.UrlRoot = "sftp://127.0.0.1:" + rsa.Port + sftpRoot;
        servers.push_back(rsa);
    }
    SServer ftp;
    ftp.Name = "ftp";
    ftp.Port = qlmtest::PeerValue("ftp", "PORT");
    ftp.User = qlmtest::PeerValue("ftp", "USER");
    ftp.Password = qlmtest::PeerValue("ftp", "PASSWORD");
    ftp.UnixRoot = ftpRoot;
    ftp.UrlRoot = "ftp://127.0.0.1:" + ftp.Port;
    ftp.ShowsLinks = false;  // pyftpdlib's MLSD describes a link's target
    servers.push_back(ftp);
    SServer listOnly = ftp;
    listOnly.Name = "ftp-list-only";
    listOnly.Port = qlmtest::PeerValue("ftp", "PORT_LIST");
    listOnly.UrlRoot = "ftp://127.0.0.1:" + listOnly.Port;
    listOnly.ExactTimes = false;
    listOnly.ShowsLinks = true;
    servers.push_back(listOnly);
    SServer sub = ftp;
    sub.Name = "ftp-sub-folder-login";
    sub.User = qlmtest::PeerValue("ftp", "USER_SUB");
    sub.UnixRoot = ftpRoot + qlmtest::PeerValue("ftp", "SUB_DIR");
    servers.push_back(sub);
    return servers;
}

// The pyftpdlib server whose MLSD gives no "unique" fact (the same folder as
// "ftp"): a link to a folder looks like the folder, with nothing to tell.
inline SServer FtpWithoutUnique()
{
    for (SServer server : Servers(false))
        if (server.Name == "ftp") {
            server.Name = "ftp-no-unique";
            server.Port = qlmtest::PeerValue("ftp", "PORT_NO_UNIQUE");
            server.UrlRoot = "ftp://127.0.0.1:" + server.Port;
            return server;
        }
    return SServer();
}

// The vsftpd servers (no MLSD; LIST to the minute or the day): with its
// defaults (UTC), with use_localtime=YES in this machine's zone, with
// use_localtime=YES an hour ahead of UTC, and one that cannot set times.
inline std::vector<SServer> VsftpdServers()
{
    SServer utc;
    utc.User = qlmtest::PeerValue("vsftpd", "USER");
    utc.Password = qlmtest::PeerValue("vsftpd", "PASSWORD");
    utc.UnixRoot = qlmtest::PeerValue("vsftpd", "ROOT");
    utc.ExactTimes = false;
    utc.UserOwnsFiles = true;
    // The same folder through the server on the port of that name.
    auto on = [&utc](const std::string& name, const std::string& portKey) {
        SServer server = utc;
        server.Name = name;
        server.Port = qlmtest::PeerValue("vsftpd", portKey);
        server.UrlRoot = "ftp://127.0.0.1:" + server.Port;
        return server;
    };
    return {on("vsftpd", "PORT"), on("vsftpd-localtime", "PORT_LOCALTIME"), on("vsftpd-hour-ahead", "PORT_AHEAD"),
            on("vsftpd-no-times", "PORT_NO_TIMES")};
}

// The vsftpd servers that take file times, each as one test case's side.
inline std::vector<SServer> VsftpdServersWithTimes()
{
    std::vector<SServer> servers = VsftpdServers();
    servers.pop_back();
    return servers;
}

// The vsftpd server that takes no file times (mdtm_write=NO, and no MFMT).
inline SServer VsftpdWithoutTimes() { return VsftpdServers().back(); }

// The vsftpd server an hour ahead of UTC (use_localtime=YES, in LIST and
// MDTM alike) on which the account may not write.
inline SServer VsftpdReadOnly()
{
    SServer server = VsftpdServers().front();
    server.Name = "vsftpd-read-only";
    server.Port = qlmtest::PeerValue("vsftpd", "PORT_READ_ONLY");
    server.UrlRoot = "ftp://127.0.0.1:" + server.Port;
    return server;
}

inline bool PeersRunning() { return !qlmtest::PeerValue("sftp", "PORT").empty() && !qlmtest::PeerValue("ftp", "PORT").empty(); }

// A fresh folder for one test on one server, owned by the server's user.
inline std::string MakeFolder(const SServer& server, const std::string& test)
{
    const std::string name = test + "-" + server.Name + "-" + qlmtest::ProcessTag();
    const std::string unix = server.UnixRoot + "/" + name;
    EXPECT_TRUE(qlmtest::RunLinuxShell("rm -rf " + qlmtest::ShellQuote(unix) + " && mkdir -p " + qlmtest::ShellQuote(unix) +
                              (server.UserOwnsFiles ? " && chown qlmtest: " + qlmtest::ShellQuote(unix) : std::string())));
    return name;
}

inline std::wstring Url(const SServer& server, const std::string& relative)
{
    return Utf8ToWide(server.UrlRoot + "/" + relative);
}

// The lines of a program's output that are not empty.
inline std::vector<std::string> NonEmptyLines(const std::string& output)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        if (end == std::string::npos)
            end = output.size();
        if (end > start)
            lines.push_back(output.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

inline std::set<std::string> LineSet(const std::string& output)
{
    const std::vector<std::string> lines = NonEmptyLines(output);
    return std::set<std::string>(lines.begin(), lines.end());
}

// The names in a server folder, seen from the server's file system.
inline std::set<std::string> UnixNames(const std::string& folder)
{
    std::string listing;
    qlmtest::RunLinuxShell("ls -A " + qlmtest::ShellQuote(folder), &listing);
    return LineSet(listing);
}

}  // namespace peers
}  // namespace qlmtest
