/*
 * Records server keys in a known_hosts text file and decides whether an offered key is already
 * recorded, new, or different from the record. CheckHostKey for SSH and CheckTlsKey for FTP over
 * TLS both wrap the key in an SOfferedKey and pass it to CheckKey, which reads the lines for that
 * host, compares, and appends a line on first use. The public functions that touch the file hold
 * one mutex while they do, so a read and the append that follows form one step. The remaining
 * functions turn the outcome into fingerprints and message texts, using the base64 and SHA-256
 * routines here.
 */
#include "HostKeys.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <sstream>
#include <vector>

#include "TextConvert.h"

namespace {

// A character's position is its 6-bit value: the encoder indexes this table and the decoder
// searches it, so the order must not change.
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// ReadStoredKeys and AppendLine do not lock, so their callers must hold this mutex. It is not
// recursive: code holding it must not call a public function that takes it again. It covers
// threads of this process only.
std::mutex& KnownHostsLock()
{
    static std::mutex lock;
    return lock;
}

// bits must be 1 to 31, because a shift by 32 is undefined; the calls here use 2 to 25.
uint32_t RotateRight(uint32_t value, int bits) { return (value >> bits) | (value << (32 - bits)); }

// The key type named at the start of the wire form ("ssh-ed25519", ...).
std::string KeyType(const std::string& blob)
{
    // The wire form opens with a four-byte big-endian length, then the type name. An empty result
    // makes CheckKey return before it touches the file.
    if (blob.size() < 4)
        return "";
    // The bytes 00 00 00 0B give 11, the length of "ssh-ed25519". The casts keep bytes from 0x80
    // up from being sign-extended into the other positions.
    const uint32_t length = (static_cast<uint8_t>(blob[0]) << 24) | (static_cast<uint8_t>(blob[1]) << 16) |
                            (static_cast<uint8_t>(blob[2]) << 8) | static_cast<uint8_t>(blob[3]);
    // Subtracting from the size, known to be at least 4 here, avoids the wraparound that length +
    // 4 could have with a huge length.
    if (length > blob.size() - 4)
        return "";
    return blob.substr(4, length);
}

// Builds the first field of a line: port 22 gives "server", port 2222 gives "[server]:2222". Keys
// of one host on different ports are therefore separate records. Reading and appending must both
// use this form, or stored keys would not be found again.
std::string HostField(const std::string& host, int port)
{
    if (port == 22 || port <= 0)
        return host;
    return "[" + host + "]:" + std::to_string(port);
}

// Appends to text without clearing it. missing separates a file that does not exist from one that
// cannot be opened or read, which ReadStoredKeys treats differently.
bool ReadWholeFile(const std::wstring& path, std::string& text, bool& missing)
{
    missing = false;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        // The error code must be fetched before another API call can overwrite it.
        const DWORD error = GetLastError();
        missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        return false;
    }
    char buffer[8192];
    DWORD read = 0;
    bool ok = true;
    // A successful read of zero bytes is the end of the file; a failed read ends the loop too, but
    // leaves ok false.
    while ((ok = ReadFile(file, buffer, sizeof buffer, &read, nullptr) != FALSE) && read > 0)
        text.append(buffer, read);
    CloseHandle(file);
    return ok;
}

// Host names are compared without regard to case, as the name system does:
// "Server.example" and "server.example" are one host with one key.
bool NamesHost(const std::string& patterns, const std::string& field)
{
    size_t start = 0;
    // For "a,bb" start goes 0, 2, 5, and 5 is past the size of 4, which ends the loop.
    while (start <= patterns.size()) {
        size_t comma = patterns.find(',', start);
        if (comma == std::string::npos)
            comma = patterns.size();
        // Comparing lengths first keeps "server" from matching "server2". Names match literally,
        // so a wildcard in the file matches only itself.
        if (comma - start == field.size() && _strnicmp(patterns.c_str() + start, field.c_str(), field.size()) == 0)
            return true;
        start = comma + 1;
    }
    return false;
}

// One key on record: its type and its base64 text.
struct SStoredKey {
    std::string Type;
    std::string Key;
};

// The keys the file holds for the host field, in file order, of one kind:
// the TLS certificate keys of FTP servers or the SSH host keys (each never
// counts as the other's); false when the file exists but cannot be read.
bool ReadStoredKeys(const std::wstring& knownHostsFile, const std::string& field, bool tls,
                    std::vector<SStoredKey>& keys)
{
    std::string text;
    bool missing = false;
    // A missing file counts as an empty record, so that a first use can go on to create it.
    if (!ReadWholeFile(knownHostsFile, text, missing) && !missing)
        return false;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#' || line[0] == '@' || line[0] == '|')
            continue;  // comments, markers and hashed names are not ours to match
        std::istringstream fields(line);
        std::string names;
        SStoredKey key;
        // Lines with fewer than three fields are skipped, and anything after the third, such as a
        // trailing comment, is ignored. The type field alone decides whether a line is a TLS or an
        // SSH key.
        if ((fields >> names >> key.Type >> key.Key) && (key.Type == kTlsKeyType) == tls && NamesHost(names, field))
            keys.push_back(key);
    }
    return true;
}

bool AppendLine(const std::wstring& path, const std::string& line)
{
    // OPEN_ALWAYS creates the file when it is absent, and append access puts the data at the end.
    // This handle cannot read, which is why the last byte is fetched through a second one.
    HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    // A last line without its line feed gets one first.
    std::string text;
    LARGE_INTEGER size = {};
    GetFileSizeEx(file, &size);
    if (size.QuadPart > 0) {
        // Write sharing is needed here because the append handle is still open.
        HANDLE reader = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (reader != INVALID_HANDLE_VALUE) {
            LARGE_INTEGER last;
            last.QuadPart = size.QuadPart - 1;
            // Starting as a line feed means that a failed read adds no extra one.
            char c = '\n';
            DWORD read = 0;
            SetFilePointerEx(reader, last, nullptr, FILE_BEGIN);
            if (ReadFile(reader, &c, 1, &read, nullptr) && read == 1 && c != '\n')
                text = "\n";
            CloseHandle(reader);
        }
    }
    // The optional line feed and the new line go out in one write; a short write counts as
    // failure.
    text += line + "\n";
    DWORD written = 0;
    const bool ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
                    written == text.size();
    CloseHandle(file);
    return ok;
}

}  // namespace

// Turns three bytes into four characters, padding the last group with '='.
std::string Base64Encode(const std::string& bytes)
{
    std::string out;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t v = (static_cast<uint8_t>(bytes[i]) << 16) | (static_cast<uint8_t>(bytes[i + 1]) << 8) |
                           static_cast<uint8_t>(bytes[i + 2]);
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    if (i < bytes.size()) {
        // One byte left gives two characters and "==", two give three and "=". The single byte 'M'
        // (0x4D) yields the values 19 and 16, so "TQ==".
        uint32_t v = static_cast<uint8_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            v |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Accepts text with or without padding, since decoding stops at the first '=' or at the end. On
// false, bytes keeps what was decoded so far.
bool Base64Decode(const std::string& text, std::string& bytes)
{
    bytes.clear();
    uint32_t value = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '=')
            break;
        const char* at = strchr(kAlphabet, c);
        // strchr also finds the terminating zero of the table, so a zero character needs its own
        // test.
        if (!at || c == '\0')
            return false;
        // Only the low bits still count; older ones shift out of the top harmlessly. For "TQ", 19
        // * 64 + 16 = 1232 with 12 bits, and 1232 >> 4 = 77, which is 'M'.
        value = (value << 6) | static_cast<uint32_t>(at - kAlphabet);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>((value >> bits) & 0xFF);
        }
    }
    return true;
}

// Returns the digest as 32 raw bytes, not as hex text. The additions rely on unsigned arithmetic
// wrapping at 32 bits.
std::string Sha256(const std::string& bytes)
{
    static const uint32_t k[64] = {
        0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
        0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
        0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
        0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
        0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
        0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
        0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
        0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};
    uint32_t h[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::string message = bytes;
    // Taken from the original bytes, because message grows with the padding below.
    const uint64_t bitLength = static_cast<uint64_t>(bytes.size()) * 8;
    // Padding fills up to 56 bytes modulo 64, leaving eight for the length. A 3-byte message gets
    // 0x80 and 52 zeros, making one block; a 56-byte one needs a second block.
    message += static_cast<char>(0x80);
    while (message.size() % 64 != 56) message += '\0';
    for (int i = 7; i >= 0; --i) message += static_cast<char>((bitLength >> (i * 8)) & 0xFF);
    for (size_t block = 0; block < message.size(); block += 64) {
        uint32_t w[64];
        for (int i = 0; i < 16; ++i) {
            const auto* p = reinterpret_cast<const uint8_t*>(message.data() + block + i * 4);
            w[i] = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
        }
        // The 16 words of the block are stretched to 64, each computed from earlier ones, so they
        // must be filled in ascending order.
        for (int i = 16; i < 64; ++i) {
            const uint32_t s0 = RotateRight(w[i - 15], 7) ^ RotateRight(w[i - 15], 18) ^ (w[i - 15] >> 3);
            const uint32_t s1 = RotateRight(w[i - 2], 17) ^ RotateRight(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], hh = h[7];
        for (int i = 0; i < 64; ++i) {
            const uint32_t s1 = RotateRight(e, 6) ^ RotateRight(e, 11) ^ RotateRight(e, 25);
            const uint32_t choice = (e & f) ^ (~e & g);
            const uint32_t t1 = hh + s1 + choice + k[i] + w[i];
            const uint32_t s0 = RotateRight(a, 2) ^ RotateRight(a, 13) ^ RotateRight(a, 22);
            const uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
            const uint32_t t2 = s0 + majority;
            // The variables shift from the last to the first, so each is read before it is
            // overwritten; t1 and t2 were computed from the old values.
            hh = g;
            g = f;
            f = e;
            e = d + t1;
            d = c;
            c = b;
            b = a;
            a = t1 + t2;
        }
        h[0] += a;
        h[1] += b;
        h[2] += c;
        h[3] += d;
        h[4] += e;
        h[5] += f;
        h[6] += g;
        h[7] += hh;
    }
    std::string digest;
    for (uint32_t word : h)
        for (int i = 3; i >= 0; --i) digest += static_cast<char>((word >> (i * 8)) & 0xFF);
    return digest;
}

namespace {

// "SHA256:" and the unpadded base64 of a digest.
std::string DigestFingerprint(const std::string& digest)
{
    // A 32-byte digest encodes to 44 characters ending in one '=', so 43 remain.
    std::string text = Base64Encode(digest);
    while (!text.empty() && text.back() == '=') text.pop_back();
    return "SHA256:" + text;
}

// A key offered for a host and port: its type and the bytes the file keeps
// of it (an SSH key's wire form; a certificate key's SHA-256).
struct SOfferedKey {
    std::string Type;
    std::string Bytes;
    bool Tls = false;
};

// A TLS key arrives as a digest already; hashing it again would show a different fingerprint.
std::string FingerprintOf(const std::string& bytes, bool tls) { return DigestFingerprint(tls ? bytes : Sha256(bytes)); }

// Checks the offered key against the keys of its kind on record for host and
// port, appending it on first use.
SHostKeyCheck CheckKey(const std::wstring& knownHostsFile, const std::string& host, int port,
                       const SOfferedKey& offered)
{
    SHostKeyCheck check;
    // Set before the first return, so that every outcome carries the offered fingerprint for the
    // messages.
    check.Fingerprint = FingerprintOf(offered.Bytes, offered.Tls);
    if (offered.Type.empty() || knownHostsFile.empty())
        return check;
    const std::string field = HostField(host, port);

    // Held from the read to the append: otherwise two connections to a new host could both find no
    // record and both add a line.
    std::lock_guard<std::mutex> guard(KnownHostsLock());
    std::vector<SStoredKey> keys;
    if (!ReadStoredKeys(knownHostsFile, field, offered.Tls, keys))
        return check;
    for (const SStoredKey& key : keys) {
        std::string stored;
        const bool decoded = Base64Decode(key.Key, stored);
        // An exact match on any line wins, even after lines that differ. Decoded bytes are
        // compared, so a difference in padding does not matter.
        if (key.Type == offered.Type && decoded && stored == offered.Bytes) {
            check.Result = HOSTKEY_KNOWN;
            return check;
        }
        // Any other key on record for this host and port: never replaced silently.
        check.KnownFingerprint = decoded ? FingerprintOf(stored, offered.Tls) : key.Type + " " + key.Key;
    }
    // A key of another type counts as a change too: with only ssh-ed25519 on record, an offered
    // ssh-rsa key ends here and is not added. With several differing lines, the last one is
    // reported.
    if (!check.KnownFingerprint.empty()) {
        check.Result = HOSTKEY_CHANGED;
        return check;
    }
    check.Result = AppendLine(knownHostsFile, field + " " + offered.Type + " " + Base64Encode(offered.Bytes))
                       ? HOSTKEY_ADDED
                       : HOSTKEY_FAILED;
    return check;
}

// What a refusal says to do when the change is expected.
std::string HowToAcceptTlsKey(const std::string& host, int port)
{
    return "If the change is expected, remove the line \"" + HostField(host, port) + " " + kTlsKeyType +
           " ...\" from the known_hosts file.";
}

}  // namespace

// This word in the second field marks TLS lines in the file. With another value, existing lines
// would be read as SSH keys and the servers would look new.
const char kTlsKeyType[] = "tls-key-sha256";

std::string HostKeyFingerprint(const std::string& keyBlob) { return DigestFingerprint(Sha256(keyBlob)); }

SHostKeyCheck CheckHostKey(const std::wstring& knownHostsFile, const std::string& host, int port,
                           const std::string& keyBlob)
{
    return CheckKey(knownHostsFile, host, port, SOfferedKey{KeyType(keyBlob), keyBlob, false});
}

// Lists each recorded SSH key type once, in file order. A file that cannot be read gives an empty
// list, the same as a host without a record.
std::vector<std::string> KnownHostKeyTypes(const std::wstring& knownHostsFile, const std::string& host, int port)
{
    std::vector<std::string> types;
    if (knownHostsFile.empty())
        return types;
    std::lock_guard<std::mutex> guard(KnownHostsLock());
    std::vector<SStoredKey> keys;
    ReadStoredKeys(knownHostsFile, HostField(host, port), false, keys);
    for (const SStoredKey& key : keys)
        if (std::find(types.begin(), types.end(), key.Type) == types.end())
            types.push_back(key.Type);
    return types;
}

std::string HostKeyNotice(const std::string& where, const SHostKeyCheck& check)
{
    return "New host key of " + where + " accepted on first use: " + check.Fingerprint;
}

std::string HostKeyRefusal(const std::string& where, const SHostKeyCheck& check)
{
    if (check.Result == HOSTKEY_CHANGED)
        return "The host key of " + where + " has changed: known " + check.KnownFingerprint + ", offered " +
               check.Fingerprint + ". If the change is expected, remove the line of this host from the known_hosts file.";
    return "The known_hosts file could not be read or written for " + where;
}

// publicKeyDigest must be the raw SHA-256 bytes, since it is stored and shown without further
// hashing.
SHostKeyCheck CheckTlsKey(const std::wstring& knownHostsFile, const std::string& host, int port,
                          const std::string& publicKeyDigest)
{
    return CheckKey(knownHostsFile, host, port, SOfferedKey{kTlsKeyType, publicKeyDigest, true});
}

// Tells only whether a TLS key is recorded, without comparing it; an unreadable file gives false.
bool HasTlsKey(const std::wstring& knownHostsFile, const std::string& host, int port)
{
    if (knownHostsFile.empty())
        return false;
    std::lock_guard<std::mutex> guard(KnownHostsLock());
    std::vector<SStoredKey> keys;
    return ReadStoredKeys(knownHostsFile, HostField(host, port), true, keys) && !keys.empty();
}

std::string TlsKeyFingerprint(const std::string& publicKeyDigest) { return DigestFingerprint(publicKeyDigest); }

// For messages only: the port is always shown, unlike in HostField, whose form is the one to look
// for in the file.
std::string HostAndPort(const std::string& host, int port) { return host + ":" + std::to_string(port); }

std::string TlsKeyNotice(const std::string& host, int port, const SHostKeyCheck& check)
{
    return "New certificate key of the FTP server " + HostAndPort(host, port) +
           " accepted on first use: " + check.Fingerprint;
}

std::string TlsKeyRefusal(const std::string& host, int port, const SHostKeyCheck& check)
{
    const std::string where = HostAndPort(host, port);
    if (check.Result == HOSTKEY_CHANGED)
        return "The certificate key of the FTP server " + where + " has changed: known " + check.KnownFingerprint +
               ", offered " + check.Fingerprint + ". The user name and password were not sent. " +
               HowToAcceptTlsKey(host, port);
    return HostKeyRefusal(where, check);
}

// onRecord picks the advice: with a stored key the user can remove its line, without one there is
// no line to remove and a restart is suggested.
std::string TlsDroppedRefusal(const std::string& host, int port, bool onRecord)
{
    if (!onRecord)
        return "The FTP server " + HostAndPort(host, port) +
               " no longer offers TLS, as it did earlier while the program ran. The user name and password were "
               "not sent. Its certificate key could not be stored in the known_hosts file: if the change is "
               "expected, start the program again.";
    return "The FTP server " + HostAndPort(host, port) +
           " no longer offers TLS, as it did before. The user name and password were not sent. " +
           HowToAcceptTlsKey(host, port);
}

std::string TlsKeyNotStoredNotice(const std::string& host, int port, const SHostKeyCheck& check)
{
    return "The certificate key of the FTP server " + HostAndPort(host, port) + " (" + check.Fingerprint +
           ", verified by the trusted roots) could not be stored in the known_hosts file: the server must use TLS "
           "until the program ends, but after a restart a server on this address without TLS would not be noticed";
}
