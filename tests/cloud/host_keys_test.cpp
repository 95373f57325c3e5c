// The known_hosts file that keeps SSH host keys and FTP servers' certificate
// keys side by side.
#include "HostKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"

namespace {

// An Ed25519 key in the SSH wire form (type and key, each with its length).
std::string Ed25519Blob(char fill)
{
    const std::string type = "ssh-ed25519";
    return std::string("\0\0\0\x0b", 4) + type + std::string("\0\0\0\x20", 4) + std::string(32, fill);
}

}  // namespace

TEST(KnownHosts, CertificateKeysAndSshHostKeysOfOneAddressNeverCountAsEachOther)
{
    qlmtest::TempDir dir;
    const std::wstring file = dir / L"known_hosts";
    const std::string blob = Ed25519Blob('k');
    const std::string sshLine = "[ftp.example]:2121 ssh-ed25519 " + Base64Encode(blob) + "\n";
    ASSERT_TRUE(qlmtest::WriteFileBytes(file, sshLine));
    const std::string key = Sha256("a certificate's public key");
    const std::string otherKey = Sha256("another certificate's public key");

    EXPECT_FALSE(HasTlsKey(file, "ftp.example", 2121));
    const SHostKeyCheck first = CheckTlsKey(file, "ftp.example", 2121, key);
    EXPECT_EQ(HOSTKEY_ADDED, first.Result);
    EXPECT_EQ(TlsKeyFingerprint(key), first.Fingerprint);
    EXPECT_TRUE(HasTlsKey(file, "FTP.Example", 2121));
    EXPECT_FALSE(HasTlsKey(file, "ftp.example", 21));
    std::string text;
    ASSERT_TRUE(qlmtest::ReadFileBytes(file, text));
    EXPECT_EQ(sshLine + "[ftp.example]:2121 tls-key-sha256 " + Base64Encode(key) + "\n", text);

    // Each kind finds its own key, whatever the other kind holds.
    EXPECT_EQ(HOSTKEY_KNOWN, CheckHostKey(file, "ftp.example", 2121, blob).Result);
    EXPECT_EQ(std::vector<std::string>{"ssh-ed25519"}, KnownHostKeyTypes(file, "ftp.example", 2121));
    EXPECT_EQ(HOSTKEY_KNOWN, CheckTlsKey(file, "FTP.example", 2121, key).Result);

    const SHostKeyCheck changed = CheckTlsKey(file, "ftp.example", 2121, otherKey);
    EXPECT_EQ(HOSTKEY_CHANGED, changed.Result);
    EXPECT_EQ(TlsKeyFingerprint(key), changed.KnownFingerprint);
    EXPECT_EQ(TlsKeyFingerprint(otherKey), changed.Fingerprint);
    const SHostKeyCheck otherSsh = CheckHostKey(file, "ftp.example", 2121, Ed25519Blob('o'));
    EXPECT_EQ(HOSTKEY_CHANGED, otherSsh.Result);
    EXPECT_EQ(HostKeyFingerprint(blob), otherSsh.KnownFingerprint);
    std::string after;
    ASSERT_TRUE(qlmtest::ReadFileBytes(file, after));
    EXPECT_EQ(text, after);
}
