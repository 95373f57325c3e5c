#include "SshAlgorithms.h"

#include <libssh2.h>

#include <algorithm>
#include <cstring>

namespace {

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

std::string Joined(const std::vector<std::string>& names)
{
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : ",") + name;
    return list;
}

// libssh2's methods of one kind, in its order.
std::vector<std::string> SupportedMethods(LIBSSH2_SESSION* session, int kind)
{
    std::vector<std::string> names;
    const char** supported = nullptr;
    const int count = libssh2_session_supported_algs(session, kind, &supported);
    if (count <= 0)
        return names;
    for (int i = 0; i < count; ++i) names.emplace_back(supported[i]);
    libssh2_free(session, supported);
    return names;
}

// The key-exchange list's markers (extension negotiation, strict key
// exchange): libssh2 puts them in front of every list it is given.
bool IsKexExtension(const std::string& name)
{
    return name.compare(0, 9, "ext-info-") == 0 || name.compare(0, 11, "kex-strict-") == 0;
}

}  // namespace

bool IsOutdatedSshAlgorithm(const std::string& name)
{
    static const char* const kOutdated[] = {"3des", "blowfish", "cast128", "arcfour", "-cbc", "hmac-sha1",
                                            "hmac-md5", "ripemd160"};
    for (const char* part : kOutdated)
        if (Contains(name, part))
            return true;
    return name == "diffie-hellman-group1-sha1" || name == "ssh-dss" || name == "none";
}

std::vector<std::string> HostKeyMethodsOfType(const std::string& keyType)
{
    if (keyType == "ssh-rsa")
        return {"rsa-sha2-512", "rsa-sha2-256", "ssh-rsa"};
    return {keyType};
}

bool OfferCurrentSshAlgorithms(LIBSSH2_SESSION* session, const std::vector<std::string>& storedKeyTypes)
{
    static const int kKinds[] = {LIBSSH2_METHOD_KEX,     LIBSSH2_METHOD_HOSTKEY, LIBSSH2_METHOD_CRYPT_CS,
                                 LIBSSH2_METHOD_CRYPT_SC, LIBSSH2_METHOD_MAC_CS, LIBSSH2_METHOD_MAC_SC};
    std::vector<std::string> storedTypeMethods;
    for (const std::string& type : storedKeyTypes)
        for (const std::string& method : HostKeyMethodsOfType(type)) storedTypeMethods.push_back(method);
    for (const int kind : kKinds) {
        std::vector<std::string> offered;
        for (const std::string& name : SupportedMethods(session, kind))
            if (!IsOutdatedSshAlgorithm(name) && !IsKexExtension(name))
                offered.push_back(name);
        // Host-key methods of the stored types first: a server that has
        // added a key of another type shows the one on record (the first of
        // our methods the server has is agreed on), and one that has only
        // another type shows that one, refused as a changed key.
        if (kind == LIBSSH2_METHOD_HOSTKEY)
            std::stable_partition(offered.begin(), offered.end(), [&](const std::string& name) {
                return std::find(storedTypeMethods.begin(), storedTypeMethods.end(), name) != storedTypeMethods.end();
            });
        // AES-GCM first: both ends compute it with the processor's AES
        // instructions (our libssh2 hands OpenSSL whole runs of blocks,
        // scripts/deps-patches/libssh2), where ChaCha20-Poly1305 (libssh2's
        // first choice) runs as plain C at both ends; a large transfer went
        // at half the speed with it.
        if (kind == LIBSSH2_METHOD_CRYPT_CS || kind == LIBSSH2_METHOD_CRYPT_SC)
            std::stable_partition(offered.begin(), offered.end(),
                                  [](const std::string& name) { return Contains(name, "-gcm@"); });
        if (offered.empty() || libssh2_session_method_pref(session, kind, Joined(offered).c_str()) != 0)
            return false;
    }
    return true;
}
