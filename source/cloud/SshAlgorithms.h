// What an SSH session offers the server: current algorithms only, and for a
// host already on record the host-key types kept for it first.
#pragma once
#include <string>
#include <vector>

typedef struct _LIBSSH2_SESSION LIBSSH2_SESSION;

// True for a method name nobody should agree to any more: 3DES, Blowfish,
// CAST, arcfour, the CBC modes, SHA-1, MD5 and RIPEMD MACs, DH group 1,
// ssh-dss.
bool IsOutdatedSshAlgorithm(const std::string& name);

// The host-key methods that prove a key of the stored type ("ssh-rsa" is
// proved by rsa-sha2-512, rsa-sha2-256 and ssh-rsa).
std::vector<std::string> HostKeyMethodsOfType(const std::string& keyType);

// Sets the session's method lists before its handshake: libssh2's own
// methods without the outdated ones, AES-GCM ciphers first, and host-key
// methods of the stored key types before all others, so that a server that
// has added a key of another type still shows the one on record. False
// when libssh2 refuses a list.
bool OfferCurrentSshAlgorithms(LIBSSH2_SESSION* session, const std::vector<std::string>& storedKeyTypes);
