// A test's own SFTP or FTP server beside the shared loopback peers, on the
// same users and folders, that the test switches off (the server and every
// connection it serves gone at once) and on again, on the same port with the
// same host key, or replaces with a vsftpd server with or without TLS
// (tests/support/peers/own_server.py does the work).
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "LinuxShell.h"
#include "RemotePeers.h"
#include "TestSupport.h"

class COwnServer {
public:
    // Takes user, password and folders of the shared server; not started yet.
    explicit COwnServer(const qlmtest::peers::SServer& shared)
        : m_server(shared),
          m_state("/tmp/qlm-own-server-" + qlmtest::ProcessTag() + "-" + std::to_string(NextNumber()))
    {
        std::string port;
        EXPECT_TRUE(qlmtest::RunLinuxShell("/usr/bin/python3 -c 'import socket; s=socket.socket(); "
                                           "s.bind((\"127.0.0.1\", 0)); print(s.getsockname()[1])'",
                                           &port));
        while (!port.empty() && (port.back() == '\n' || port.back() == '\r')) port.pop_back();
        m_server.Name += "-own";
        m_server.Port = port;
        const std::string root = m_server.Sftp ? m_server.UnixRoot : std::string();
        m_server.UrlRoot = std::string(m_server.Sftp ? "sftp" : "ftp") + "://127.0.0.1:" + port + root;
    }
    ~COwnServer()
    {
        Stop();
        qlmtest::RunLinuxShell("rm -rf " + qlmtest::ShellQuote(m_state));
    }
    COwnServer(const COwnServer&) = delete;
    COwnServer& operator=(const COwnServer&) = delete;

    // Returns once the server listens.
    bool Start()
    {
        std::string command = Script() + " start " + (m_server.Sftp ? "sftp " : "ftp ") + qlmtest::ShellQuote(m_state) +
                              " " + m_server.Port;
        if (!m_server.Sftp)
            command += " " + qlmtest::ShellQuote(m_server.UnixRoot) + " " + qlmtest::ShellQuote(m_server.Password);
        return Run(command);
    }
    // Puts the vsftpd peer's server in the place of whatever runs on the
    // port (on the vsftpd peer's user and folder): with TLS and the peer's
    // certificate of that name, or without TLS when it is empty. Log() then
    // tells what this server was sent. Returns once it listens. tls13Only:
    // the server refuses every TLS version before 1.3.
    bool StartVsftpd(const std::string& certificate, bool tls13Only = false)
    {
        m_vsftpd = true;
        return Run(Script() + " start vsftpd " + qlmtest::ShellQuote(m_state) + " " + m_server.Port + " " +
                   qlmtest::ShellQuote(qlmtest::GetEnv("QLM_PEERS_DIR")) +
                   (certificate.empty() ? std::string() : " " + qlmtest::ShellQuote(certificate)) +
                   (tls13Only ? " tls1.3" : ""));
    }
    // Returns once the server and all its connections are gone.
    bool Stop() { return Run(Script() + " stop " + qlmtest::ShellQuote(m_state)); }
    // A connection lost with the server still there: every connection
    // ends, the server listens again at once.
    bool DropConnections() { return Stop() && Start(); }
    // From now on the server sends at most this many more bytes of a
    // download and then waits until it is stopped: the download is caught in
    // its middle however fast it would run (the transfer library reads as
    // long as data is there, up to some hundred megabytes, between two
    // progress reports).
    bool HoldDownloadAfter(size_t bytes)
    {
        return Run(Script() + " hold " + qlmtest::ShellQuote(m_state) + " " + std::to_string(bytes));
    }

    // From now on an FTP download comes in pieces of at most this many
    // bytes with a pause after each: the client finds the data connection
    // empty between them.
    bool PaceDownloads(size_t bytes)
    {
        return Run(Script() + " pace " + qlmtest::ShellQuote(m_state) + " " + std::to_string(bytes));
    }

    // From now on the FTP server sends at most this many bytes of a file it
    // is asked for and reports the transfer complete: a download cut short
    // that only its size gives away.
    bool ShortenDownloads(size_t bytes)
    {
        return Run(Script() + " short " + qlmtest::ShellQuote(m_state) + " " + std::to_string(bytes));
    }

    // From now on the FTP server answers SIZE as a command it does not know.
    bool RefuseSize() { return Switch("nosize", "1"); }
    // From now on the FTP server lists as Unix servers without MLSD do: MLSD
    // and MLST unknown, LIST with ls's options, dot-files only with "-a".
    bool ListAsUnix() { return Switch("unix-list", "1"); }
    // From now on (listing as Unix) "LIST -a" of folders of that name is
    // refused with a 550, while plain LIST lists them.
    bool RefuseListAllOf(const std::string& folderName) { return Switch("refuse-list-a", folderName); }
    // From now on (listing as Unix) LIST shows times that many hours ahead
    // of UTC, as a server listing its own zone; MDTM stays UTC.
    bool ListHoursAhead(int hours) { return Switch("list-ahead", std::to_string(hours)); }
    // From now on the FTP account may not write anything.
    bool MakeReadOnly() { return Switch("readonly", "1"); }
    // From the next SFTP session on, the server holds a client's requests
    // once it has renamed a file to a set-aside name: a replace is caught
    // between its two renames. HeldAfterSetAside tells when it is.
    bool HoldAfterSetAside() { return Run(Script() + " hold-after-aside " + qlmtest::ShellQuote(m_state)); }
    bool HeldAfterSetAside() const
    {
        return GetFileAttributesW(qlmtest::UnixToWindowsPath(m_state + "/relay/held-after-aside").c_str()) !=
               INVALID_FILE_ATTRIBUTES;
    }

    // What the server wrote to its log so far (sshd's for SFTP, vsftpd's
    // own since its start).
    std::string Log() const
    {
        const char* log = m_server.Sftp ? "/sshd.log" : m_vsftpd ? "/vsftpd.log" : "/ftp.log";
        std::string text;
        qlmtest::RunLinuxShell("cat " + qlmtest::ShellQuote(m_state + log), &text);
        return text;
    }

    // The server reached through this one.
    const qlmtest::peers::SServer& Server() const { return m_server; }

private:
    // Sets one of the server's switches (own_server.py's command of the name).
    bool Switch(const std::string& name, const std::string& value)
    {
        return Run(Script() + " " + name + " " + qlmtest::ShellQuote(m_state) + " " + qlmtest::ShellQuote(value));
    }
    // Runs the command; a failure is a test failure with what it wrote.
    static bool Run(const std::string& command)
    {
        std::string output;
        const bool ran = qlmtest::RunLinuxShell(command, &output);
        if (!ran)
            ADD_FAILURE() << command << ":\n" << output;
        return ran;
    }
    static std::string Script()
    {
        return "/usr/bin/python3 " +
               qlmtest::ShellQuote(qlmtest::GetEnv("QLM_SOURCE_DIR") + "/tests/support/peers/own_server.py");
    }
    static unsigned NextNumber()
    {
        static volatile LONG counter = 0;
        return static_cast<unsigned>(InterlockedIncrement(&counter));
    }

    qlmtest::peers::SServer m_server;
    std::string m_state;
    bool m_vsftpd = false;  // the server last started is vsftpd
};
