// The check of an FTP server's TLS certificate. libcurl makes the handshake
// right after the server accepts AUTH TLS, before the user name and password
// are sent; the check runs inside it, so a refused server never sees them.
// A certificate the trusted roots verify for the host's name is accepted;
// any other is trusted on first use: its public key's SHA-256 is kept for
// the host and port in the known_hosts file, and a later certificate with
// another key is refused. A verified certificate's key is kept too (without
// a notice), so that the address counts as one met with TLS.
// The check replaces libcurl's own: libcurl would read the system's roots
// again for each connection, each data connection too, which under Wine
// took several times as long as the transfer of a small file.
#pragma once
#include <winsock2.h>  // before any windows.h
#include <curl/curl.h>

#include <string>
#include <utility>

#include "HostKeys.h"

typedef struct x509_store_ctx_st X509_STORE_CTX;
typedef struct x509_store_st X509_STORE;
typedef struct ssl_st SSL;

class CFtpCertificateCheck {
public:
    // Where keys are kept.
    explicit CFtpCertificateCheck(std::wstring knownHostsFile) : m_knownHostsFile(std::move(knownHostsFile)) {}
    ~CFtpCertificateCheck();
    CFtpCertificateCheck(const CFtpCertificateCheck&) = delete;
    CFtpCertificateCheck& operator=(const CFtpCertificateCheck&) = delete;

    // Whether the server at host and port was met with TLS: its connections
    // must then use TLS. What the known_hosts file says is remembered for
    // the last server asked about; a server met with TLS while the program
    // runs counts as such until it ends, also where its key could not be
    // stored.
    bool SeenWithTls(const std::string& host, int port);
    // Whether the known_hosts file holds a certificate key for host and port.
    bool KeyOnRecord(const std::string& host, int port) const;
    // Sets the TLS options of the handle for connections to host and port,
    // and forgets what the last perform's connections left. caFile, when not
    // empty, names the trusted roots instead of the system's root store.
    // TLS 1.2 is offered, or 1.2 and 1.3 to a server that refused 1.2 while
    // the program runs.
    void Apply(CURL* handle, const std::string& host, int port, const std::string& caFile);
    // After a perform that failed: when the server refused the TLS version
    // offered (1.2) in the handshake after AUTH TLS, before anything else
    // was sent, the handle is set to offer TLS 1.3 too (for this server from
    // now on), and true: the perform can be made again.
    bool OfferTls13(CURL* handle);

    // What the perform's connections left: whether a TLS handshake began,
    // the text of a refused certificate, and a notice of a key trusted on
    // first use (handed out once).
    bool TlsStarted() const { return m_tlsStarted; }
    const std::string& Refusal() const { return m_refusal; }
    std::string TakeNotice();

private:
    static CURLcode SetUpContext(CURL* handle, void* sslContext, void* self);
    // Notes an alert from the server that refuses the TLS version offered.
    static void WatchAlerts(const SSL* connection, int where, int value);
    static int VerifyChain(X509_STORE_CTX* sent, void* self);
    // The trusted roots: the CA file's, or the system's.
    X509_STORE* Roots();
    // Whether the chain the server sent verifies against the trusted roots
    // for the host's name.
    bool VerifiedForHost(X509_STORE_CTX* sent);
    // The verdict on the certificate whose public key has this SHA-256.
    bool Accept(const std::string& publicKeyDigest, bool verified);

    std::wstring m_knownHostsFile;
    std::string m_caFile;
    X509_STORE* m_fileRoots = nullptr;  // read from m_fileRootsFrom
    std::string m_fileRootsFrom;
    std::string m_host;
    int m_port = 0;
    std::string m_seenServer;  // "host:port" that m_seen answers for
    bool m_seen = false;
    bool m_tlsStarted = false;
    bool m_versionRefused = false;  // the server answered the offered version with protocol_version
    bool m_tls13Offered = false;    // the options of the running perform offer TLS 1.3
    std::string m_refusal;
    std::string m_notice;
};
