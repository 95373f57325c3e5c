// The SSH host keys this program has seen, kept in an OpenSSH-format
// "known_hosts" file: a key is trusted on first use and a changed key is
// refused. Lines are "host key-type base64" (port 22) or
// "[host]:port key-type base64". Host names match without regard to case.
// The same file keeps the keys of FTP servers' TLS certificates, as lines of
// the type kTlsKeyType whose base64 is the SHA-256 of the certificate's
// public key (its DER SubjectPublicKeyInfo); an SSH client skips them as a
// key type it does not know, and neither kind counts as a key of the other.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

enum EHostKeyCheck {
    HOSTKEY_KNOWN,     // the file holds this key for the host and port
    HOSTKEY_ADDED,     // first use: the key was appended to the file
    HOSTKEY_CHANGED,   // the file holds another key for the host and port
    HOSTKEY_FAILED,    // the file could not be read or written
};

struct SHostKeyCheck {
    EHostKeyCheck Result = HOSTKEY_FAILED;
    std::string Fingerprint;        // "SHA256:..." of the offered key
    std::string KnownFingerprint;   // of the stored key, when it changed
};

// Checks the offered key (the SSH wire form of the public key) for host and
// port, appending it on first use. One process-wide lock covers reading,
// checking and appending, so two connections at once write one line.
SHostKeyCheck CheckHostKey(const std::wstring& knownHostsFile, const std::string& host, int port,
                           const std::string& keyBlob);

// The key types the file holds for host and port ("ssh-ed25519", "ssh-rsa",
// ...), each once, in file order; none when the host is new or the file
// cannot be read.
std::vector<std::string> KnownHostKeyTypes(const std::wstring& knownHostsFile, const std::string& host, int port);

// The texts of a first use and of a refused key; where is "host:port".
std::string HostKeyNotice(const std::string& where, const SHostKeyCheck& check);
std::string HostKeyRefusal(const std::string& where, const SHostKeyCheck& check);

// "SHA256:" and the unpadded base64 of the key's SHA-256, as OpenSSH shows it.
std::string HostKeyFingerprint(const std::string& keyBlob);

// The key type of a TLS certificate key's line.
extern const char kTlsKeyType[];

// Checks the SHA-256 of a certificate's public key for host and port, as
// CheckHostKey does an SSH key.
SHostKeyCheck CheckTlsKey(const std::wstring& knownHostsFile, const std::string& host, int port,
                          const std::string& publicKeyDigest);
// Whether the file holds a certificate key for host and port: the server
// there was met with TLS.
bool HasTlsKey(const std::wstring& knownHostsFile, const std::string& host, int port);
// "SHA256:" and the unpadded base64 of the digest.
std::string TlsKeyFingerprint(const std::string& publicKeyDigest);
// The texts of a first use, of a refused key, and of a server met with TLS
// that no longer offers it; each refusal says how to accept the change.
// "host:port", as the TLS texts and the program's own lists name a server.
std::string HostAndPort(const std::string& host, int port);
std::string TlsKeyNotice(const std::string& host, int port, const SHostKeyCheck& check);
std::string TlsKeyRefusal(const std::string& host, int port, const SHostKeyCheck& check);
// onRecord: whether the known_hosts file holds the server's key (else it
// was met with TLS earlier while the program runs, its key not stored).
std::string TlsDroppedRefusal(const std::string& host, int port, bool onRecord = true);
// A verified certificate whose key the known_hosts file could not take.
std::string TlsKeyNotStoredNotice(const std::string& host, int port, const SHostKeyCheck& check);

std::string Base64Encode(const std::string& bytes);
// False on a character outside the alphabet.
bool Base64Decode(const std::string& text, std::string& bytes);
// The 32-byte SHA-256 digest.
std::string Sha256(const std::string& bytes);
