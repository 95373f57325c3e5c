/*
 * Seals and opens byte strings with the Windows data protection API. Both public functions go
 * through Transform and differ only in the system call it makes. Prompts are forbidden, so a call
 * that would need one fails instead.
 */
#include "CredentialProtection.h"

#include <windows.h>
#include <wincrypt.h>

namespace {

bool Transform(const std::string& in, std::string& out, bool protect)
{
    // Cleared before the input is read, so in and out must be different strings; a failure leaves
    // out empty.
    out.clear();
    DATA_BLOB input{static_cast<DWORD>(in.size()), reinterpret_cast<BYTE*>(const_cast<char*>(in.data()))};
    DATA_BLOB output{0, nullptr};
    BOOL ok = protect
        ? CryptProtectData(&input, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &output)
        : CryptUnprotectData(&input, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &output);
    if (!ok) return false;
    out.assign(reinterpret_cast<const char*>(output.pbData), output.cbData);
    // The clear side must not linger in freed memory.
    SecureZeroMemory(output.pbData, output.cbData);
    LocalFree(output.pbData);
    return true;
}

}  // namespace

bool ProtectForCurrentUser(const std::string& clear, std::string& sealed) { return Transform(clear, sealed, true); }

bool UnprotectForCurrentUser(const std::string& sealed, std::string& clear) { return Transform(sealed, clear, false); }
