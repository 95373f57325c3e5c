#include "FtpCertificateCheck.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <mutex>
#include <set>

#include "SystemRootStore.h"

namespace {

// What this run of the program learned of FTP servers with TLS ("host:port"),
// whatever the known_hosts file could keep: servers met with TLS (their
// connections must use TLS until the program ends), servers whose key could
// not be stored (said once), servers that refused TLS 1.2.
struct STlsServers {
    std::mutex Lock;
    std::set<std::string> Met;
    std::set<std::string> KeyNotStored;
    std::set<std::string> RefusedTls12;
};

STlsServers& TlsServers()
{
    static STlsServers servers;
    return servers;
}

bool Holds(const std::set<std::string> STlsServers::*list, const std::string& server)
{
    STlsServers& servers = TlsServers();
    std::lock_guard<std::mutex> guard(servers.Lock);
    return (servers.*list).count(server) > 0;
}

// True when the server was not in the list yet.
bool Note(std::set<std::string> STlsServers::*list, const std::string& server)
{
    STlsServers& servers = TlsServers();
    std::lock_guard<std::mutex> guard(servers.Lock);
    try {
        return (servers.*list).insert(server).second;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// The index of the connection check in a TLS context's extra data.
int CheckIndex()
{
    static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return index;
}

// The TLS alert a server sends when it takes none of the versions offered.
const int kProtocolVersionAlert = 70;

}  // namespace

CFtpCertificateCheck::~CFtpCertificateCheck()
{
    if (m_fileRoots)
        X509_STORE_free(m_fileRoots);
}

bool CFtpCertificateCheck::SeenWithTls(const std::string& host, int port)
{
    const std::string server = HostAndPort(host, port);
    if (Holds(&STlsServers::Met, server))
        return true;
    if (server != m_seenServer) {
        m_seenServer = server;
        m_seen = HasTlsKey(m_knownHostsFile, host, port);
    }
    return m_seen;
}

bool CFtpCertificateCheck::KeyOnRecord(const std::string& host, int port) const
{
    return HasTlsKey(m_knownHostsFile, host, port);
}

void CFtpCertificateCheck::Apply(CURL* handle, const std::string& host, int port, const std::string& caFile)
{
    m_host = host;
    m_port = port;
    m_caFile = caFile;
    m_tlsStarted = false;
    m_versionRefused = false;
    m_refusal.clear();
    // libcurl checks nothing itself and reads no roots: VerifyChain does
    // both during the handshake (SetUpContext).
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 0L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 0L);
    // TLS 1.2, whatever the TLS library's configuration allows. Not 1.3:
    // there each resumed session hands out new tickets, and now and then a
    // data connection could not resume the control connection's session
    // (against vsftpd, which requires that by default, about one upload in
    // a hundred was refused with "session reuse required"; with 1.2 none).
    // A server that takes nothing but TLS 1.3 refuses 1.2 in the handshake,
    // before the user name is sent: it is offered 1.3 as well (OfferTls13),
    // and from then on while the program runs.
    m_tls13Offered = Holds(&STlsServers::RefusedTls12, HostAndPort(host, port));
    curl_easy_setopt(handle, CURLOPT_SSLVERSION,
                     static_cast<long>(CURL_SSLVERSION_TLSv1_2 | (m_tls13Offered ? CURL_SSLVERSION_MAX_TLSv1_3
                                                                                 : CURL_SSLVERSION_MAX_TLSv1_2)));
    curl_easy_setopt(handle, CURLOPT_SSL_CTX_FUNCTION, &CFtpCertificateCheck::SetUpContext);
    curl_easy_setopt(handle, CURLOPT_SSL_CTX_DATA, this);
}

bool CFtpCertificateCheck::OfferTls13(CURL* handle)
{
    if (!m_versionRefused || m_tls13Offered || !m_refusal.empty())
        return false;
    Note(&STlsServers::RefusedTls12, HostAndPort(m_host, m_port));
    m_tls13Offered = true;
    m_versionRefused = false;
    m_tlsStarted = false;
    curl_easy_setopt(handle, CURLOPT_SSLVERSION,
                     static_cast<long>(CURL_SSLVERSION_TLSv1_2 | CURL_SSLVERSION_MAX_TLSv1_3));
    return true;
}

std::string CFtpCertificateCheck::TakeNotice()
{
    std::string notice;
    notice.swap(m_notice);
    return notice;
}

CURLcode CFtpCertificateCheck::SetUpContext(CURL*, void* sslContext, void* self)
{
    // Each connection's handshake (the control connection's after AUTH TLS,
    // a data connection's unless it resumes the control connection's
    // session) gets a context of its own.
    static_cast<CFtpCertificateCheck*>(self)->m_tlsStarted = true;
    auto* context = static_cast<SSL_CTX*>(sslContext);
    // A certificate VerifyChain refuses ends the handshake.
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
    SSL_CTX_set_cert_verify_callback(context, &CFtpCertificateCheck::VerifyChain, self);
    if (CheckIndex() >= 0 && SSL_CTX_set_ex_data(context, CheckIndex(), self))
        SSL_CTX_set_info_callback(context, &CFtpCertificateCheck::WatchAlerts);
    return CURLE_OK;
}

void CFtpCertificateCheck::WatchAlerts(const SSL* connection, int where, int value)
{
    if (!(where & SSL_CB_READ_ALERT) || (value & 0xFF) != kProtocolVersionAlert)
        return;
    if (auto* check = static_cast<CFtpCertificateCheck*>(
            SSL_CTX_get_ex_data(SSL_get_SSL_CTX(connection), CheckIndex())))
        check->m_versionRefused = true;
}

int CFtpCertificateCheck::VerifyChain(X509_STORE_CTX* sent, void* self)
{
    auto* check = static_cast<CFtpCertificateCheck*>(self);
    X509* certificate = X509_STORE_CTX_get0_cert(sent);
    unsigned char* der = nullptr;
    const int length = certificate ? i2d_X509_PUBKEY(X509_get_X509_PUBKEY(certificate), &der) : -1;
    if (length <= 0) {
        check->m_refusal = "The FTP server " + HostAndPort(check->m_host, check->m_port) +
                           " sent a certificate without a readable key";
        return 0;
    }
    const std::string digest = Sha256(std::string(reinterpret_cast<const char*>(der), static_cast<size_t>(length)));
    OPENSSL_free(der);
    const bool verified = check->VerifiedForHost(sent);
    if (!check->Accept(digest, verified)) {
        X509_STORE_CTX_set_error(sent, X509_V_ERR_APPLICATION_VERIFICATION);
        return 0;
    }
    // The handshake goes on as verified.
    X509_STORE_CTX_set_error(sent, X509_V_OK);
    return 1;
}

X509_STORE* CFtpCertificateCheck::Roots()
{
    if (m_caFile.empty())
        return SystemRootStore();
    if (!m_fileRoots || m_fileRootsFrom != m_caFile) {
        if (m_fileRoots)
            X509_STORE_free(m_fileRoots);
        m_fileRoots = X509_STORE_new();
        m_fileRootsFrom = m_caFile;
        if (m_fileRoots)
            X509_STORE_load_file(m_fileRoots, m_caFile.c_str());
    }
    return m_fileRoots;
}

bool CFtpCertificateCheck::VerifiedForHost(X509_STORE_CTX* sent)
{
    X509_STORE* roots = Roots();
    X509_STORE_CTX* chain = roots ? X509_STORE_CTX_new() : nullptr;
    if (!chain)
        return false;
    bool verified = false;
    if (X509_STORE_CTX_init(chain, roots, X509_STORE_CTX_get0_cert(sent), X509_STORE_CTX_get0_untrusted(sent)) &&
        X509_STORE_CTX_set_default(chain, "ssl_server")) {
        std::string name = m_host;
        if (name.size() > 2 && name.front() == '[' && name.back() == ']')
            name = name.substr(1, name.size() - 2);
        X509_VERIFY_PARAM* param = X509_STORE_CTX_get0_param(chain);
        X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
        // An address is checked against the certificate's addresses, a name
        // against its names.
        if (X509_VERIFY_PARAM_set1_ip_asc(param, name.c_str()) ||
            X509_VERIFY_PARAM_set1_host(param, name.c_str(), name.size()))
            verified = X509_verify_cert(chain) == 1;
    }
    X509_STORE_CTX_free(chain);
    // A failed check leaves its reasons queued; they are not the transfer's.
    ERR_clear_error();
    return verified;
}

bool CFtpCertificateCheck::Accept(const std::string& publicKeyDigest, bool verified)
{
    const SHostKeyCheck check = CheckTlsKey(m_knownHostsFile, m_host, m_port, publicKeyDigest);
    const std::string server = HostAndPort(m_host, m_port);
    if (check.Result != HOSTKEY_FAILED) {
        // A key is on record now: the address counts as one met with TLS.
        m_seenServer = server;
        m_seen = true;
    }
    // The roots vouch for a verified certificate, whatever key it has now
    // (a renewal may bring a new one): nothing for the user to confirm.
    // Where its key could not be stored, the address still counts as one
    // met with TLS while the program runs, and that is said once.
    if (verified) {
        Note(&STlsServers::Met, server);
        if (check.Result == HOSTKEY_FAILED && !m_knownHostsFile.empty() && Note(&STlsServers::KeyNotStored, server))
            m_notice = TlsKeyNotStoredNotice(m_host, m_port, check);
        return true;
    }
    if (check.Result == HOSTKEY_KNOWN) {
        Note(&STlsServers::Met, server);
        return true;
    }
    if (check.Result == HOSTKEY_ADDED) {
        Note(&STlsServers::Met, server);
        m_notice = TlsKeyNotice(m_host, m_port, check);
        return true;
    }
    m_refusal = TlsKeyRefusal(m_host, m_port, check);
    return false;
}
