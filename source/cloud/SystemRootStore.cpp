/*
 * Copies the usable certificates of the Windows root store into an OpenSSL store. The first call
 * of SystemRootStore runs ReadSystemRoots, which passes each certificate through
 * SignsServerCertificates and converts those that remain. Later calls return the same pointer, so
 * roots added to Windows meanwhile are not seen.
 */
#include "SystemRootStore.h"

#include <windows.h>
#include <wincrypt.h>

#include <openssl/err.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <vector>

namespace {

const char kServerAuthentication[] = "1.3.6.1.5.5.7.3.1";

// Whether the certificate may sign the certificates of servers.
bool SignsServerCertificates(PCCERT_CONTEXT certificate)
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    if (CompareFileTime(&certificate->pCertInfo->NotBefore, &now) > 0 ||
        CompareFileTime(&now, &certificate->pCertInfo->NotAfter) > 0)
        return false;
    BYTE keyUsage[2] = {};
    // The call also returns false when the certificate states no key usage; the last error is then
    // zero, and the certificate passes as unrestricted.
    if (CertGetIntendedKeyUsage(certificate->dwCertEncodingType, certificate->pCertInfo, keyUsage, sizeof keyUsage)) {
        if (!(keyUsage[0] & CERT_KEY_CERT_SIGN_KEY_USAGE))
            return false;
    } else if (GetLastError()) {
        return false;
    }
    DWORD size = 0;
    // The first call only asks for the size, the second fills the buffer.
    if (!CertGetEnhancedKeyUsage(certificate, 0, nullptr, &size))
        return false;
    std::vector<BYTE> buffer(size ? size : sizeof(CERT_ENHKEY_USAGE));
    auto* usage = reinterpret_cast<CERT_ENHKEY_USAGE*>(buffer.data());
    if (!CertGetEnhancedKeyUsage(certificate, 0, usage, &size))
        return false;
    // None listed: good for every use when the certificate names none at
    // all, for none when its uses exclude each other.
    if (usage->cUsageIdentifier == 0)
        return static_cast<HRESULT>(GetLastError()) == CRYPT_E_NOT_FOUND;
    for (DWORD i = 0; i < usage->cUsageIdentifier; ++i)
        if (strcmp(usage->rgpszUsageIdentifier[i], kServerAuthentication) == 0)
            return true;
    return false;
}

X509_STORE* ReadSystemRoots()
{
    X509_STORE* store = X509_STORE_new();
    HCERTSTORE roots = CertOpenSystemStoreW(0, L"ROOT");
    if (!roots)
        return store;
    PCCERT_CONTEXT certificate = nullptr;
    // Each call frees the context passed in, so continue leaks nothing as long as the loop runs
    // until null.
    while ((certificate = CertEnumCertificatesInStore(roots, certificate)) != nullptr) {
        if (!certificate->pbCertEncoded || !SignsServerCertificates(certificate))
            continue;
        // d2i_X509 moves the pointer it is given, so it gets a copy.
        const unsigned char* encoded = certificate->pbCertEncoded;
        X509* x509 = d2i_X509(nullptr, &encoded, static_cast<long>(certificate->cbCertEncoded));
        if (!x509)
            continue;
        // A certificate the store holds twice is refused the second time.
        X509_STORE_add_cert(store, x509);
        // The store keeps its own reference.
        X509_free(x509);
    }
    CertCloseStore(roots, 0);
    // Failed conversions leave entries in this thread's OpenSSL error queue, which a later TLS
    // call could take for its own.
    ERR_clear_error();
    return store;
}

}  // namespace

X509_STORE* SystemRootStore()
{
    static X509_STORE* const store = ReadSystemRoots();
    return store;
}
