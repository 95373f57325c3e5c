/*
 * Feeds a stream through a CNG MD5 hash in 64 KiB pieces and changes hex only after every hashing
 * step has succeeded.
 */
#include "StreamMd5.h"

#include <windows.h>
#include <bcrypt.h>

#include <vector>

bool StreamMd5(FILE* source, std::string& hex)
{
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    if (BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_MD5_ALGORITHM, nullptr, 0) < 0)
        return false;
    BCRYPT_HASH_HANDLE hash = nullptr;
    bool hashed = BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0) >= 0;
    std::vector<unsigned char> buffer(1 << 16);
    while (hashed) {
        const size_t read = fread(buffer.data(), 1, buffer.size(), source);
        if (read > 0 && BCryptHashData(hash, buffer.data(), static_cast<ULONG>(read), 0) < 0)
            hashed = false;
        // A short read means the end or an error, and ferror tells which. An empty stream ends
        // here at once and still gets a digest, that of no bytes.
        if (read < buffer.size()) {
            hashed = hashed && !ferror(source);
            break;
        }
    }
    unsigned char digest[16];
    hashed = hashed && BCryptFinishHash(hash, digest, sizeof digest, 0) >= 0;
    if (hash)
        BCryptDestroyHash(hash);
    BCryptCloseAlgorithmProvider(algorithm, 0);
    if (!hashed)
        return false;
    hex.clear();
    for (unsigned char byte : digest) {
        // High half first: 0xAF gives "a", then "f".
        hex += "0123456789abcdef"[byte >> 4];
        hex += "0123456789abcdef"[byte & 15];
    }
    return true;
}
