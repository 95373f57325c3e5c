// CFile over a handle, CMemFile, CSharedFile and the IStream file.
#include "ArchiveTestSupport.h"
#include "ExceptionTestSupport.h"
#include "TestSupport.h"
#include <gtest/gtest.h>
#include <shlwapi.h>
#include <string.h>

using namespace mfctest;

namespace {
}  // namespace

TEST(MemFile, GrowsInSteps)
{
    CMemFile file;
    EXPECT_EQ(0u, file.GetBufferSize());
    file.Write("x", 1);
    // A single byte already takes a whole default step of 1024.
    EXPECT_EQ(1024u, file.GetBufferSize());
    std::vector<BYTE> block(1500, 0xAB);
    file.Write(block.data(), (UINT)block.size());
    // 1 + 1500 = 1501 bytes need two steps, so 2048.
    EXPECT_EQ(2048u, file.GetBufferSize());
    EXPECT_EQ(1501u, file.GetLength());
    EXPECT_EQ(1501u, file.GetPosition());

    CMemFile coarse(100);
    coarse.Write(block.data(), 250);
    // Steps of 100: 250 bytes round up to 300.
    EXPECT_EQ(300u, coarse.GetBufferSize());
}

TEST(MemFile, SeeksReadsAndSetsLength)
{
    CMemFile file;
    file.Write("abcdef", 6);
    EXPECT_EQ(2u, file.Seek(2, CFile::begin));
    char buffer[8] = {};
    EXPECT_EQ(3u, file.Read(buffer, 3));
    EXPECT_STREQ("cde", buffer);
    // The read went from 2 to 5, and one back from there is 4.
    EXPECT_EQ(4u, file.Seek(-1, CFile::current));
    EXPECT_EQ(6u, file.SeekToEnd());
    EXPECT_EQ(0u, file.Read(buffer, 3));

    // Writing past the end leaves zeros in the gap.
    file.Seek(8, CFile::begin);
    file.Write("z", 1);
    // Six letters, zeros at offsets 6 and 7, then the z at offset 8.
    EXPECT_EQ("6162636465660000" "7a", FileHex(file));

    file.SetLength(3);
    EXPECT_EQ(3u, file.GetLength());
    // Cutting the file also leaves the position no further than the new end.
    EXPECT_EQ(3u, file.GetPosition());
    file.SetLength(5);
    // Growing again gives zeros at offsets 3 and 4, not the old "de" that stood there before the
    // cut.
    EXPECT_EQ("6162630000", FileHex(file));

    CRuntimeClass* kind = ThrownKind([&] { file.Seek(-10, CFile::begin); });
    EXPECT_EQ(RUNTIME_CLASS(CFileException), kind);
}

TEST(MemFile, AttachedBytesAreReadOnlyAndNotOwned)
{
    BYTE bytes[4] = {1, 2, 3, 4};
    CMemFile file;
    file.Attach(bytes, sizeof(bytes));
    EXPECT_EQ(4u, file.GetLength());
    BYTE read[4] = {};
    EXPECT_EQ(4u, file.Read(read, 4));
    EXPECT_EQ(0, memcmp(read, bytes, 4));
    // The read left the position at 4, so four more bytes would need room for 8. Without a growth
    // step the file may not enlarge the attached array, and the write throws.
    EXPECT_EQ(RUNTIME_CLASS(CMemoryException), ThrownKind([&] { file.Write("more", 4); }));
    // Detach gives back the very array that was attached. It lives on the stack, so it must not be
    // freed, unlike the block detached at the end of this test.
    EXPECT_EQ(bytes, file.Detach());
    EXPECT_EQ(0u, file.GetLength());

    // With a growth step the caller's buffer starts empty and is left behind
    // (not reallocated) when the file outgrows it.
    BYTE small[2] = {9, 9};
    CMemFile growing(small, sizeof(small), 16);
    EXPECT_EQ(0u, growing.GetLength());
    growing.Write("abc", 3);
    EXPECT_EQ(9, small[0]);
    EXPECT_EQ("616263", FileHex(growing));
    BYTE* owned = growing.Detach();
    EXPECT_NE(small, owned);
    // The file allocated this block itself when three bytes did not fit into two. After Detach it
    // belongs to the caller, who releases it with free.
    free(owned);
}

TEST(SharedFile, DetachHandsOverWholeSteps)
{
    CSharedFile file;
    file.Write("hello", 5);
    // From here on the test owns the block and has to free it; the file is left empty.
    HGLOBAL h = file.Detach();
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(4096u, GlobalSize(h));
    EXPECT_EQ(2, GMEM_MOVEABLE);
    char* p = (char*)GlobalLock(h);
    // Moveable by default: a fixed block's handle would be its address.
    EXPECT_NE((void*)h, (void*)p);
    EXPECT_EQ(0, memcmp(p, "hello", 5));
    GlobalUnlock(h);
    EXPECT_EQ(0u, file.GetLength());

    CSharedFile big(GMEM_MOVEABLE, 4096);
    std::vector<BYTE> block(5000, 1);
    big.Write(block.data(), (UINT)block.size());
    HGLOBAL h2 = big.Detach();
    // 5000 bytes need two steps of 4096, so 8192.
    EXPECT_EQ(8192u, GlobalSize(h2));
    GlobalFree(h2);
    GlobalFree(h);
}

TEST(SharedFile, SetHandleReadsForeignMemoryWithoutFreeingIt)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 6);
    memcpy(GlobalLock(h), "abcdef", 6);
    GlobalUnlock(h);
    {
        // The inner scope ends the file's life before the handle is checked, so the checks also
        // cover what its destructor does.
        CSharedFile file;
        file.SetHandle(h);
        // Compared with GlobalSize and not with 6, because the system may allocate more than was
        // asked for.
        EXPECT_EQ(GlobalSize(h), file.GetLength());
        file.SeekToBegin();
        char buffer[7] = {};
        EXPECT_EQ(6u, file.Read(buffer, 6));
        EXPECT_STREQ("abcdef", buffer);
        file.SeekToEnd();
        // At the end of the block a single byte already needs growth, which SetHandle does not
        // permit without its second argument.
        EXPECT_EQ(RUNTIME_CLASS(CMemoryException), ThrownKind([&] { file.Write("x", 1); }));
    }
    // Still ours, still intact and unlocked.
    EXPECT_EQ(0u, GlobalFlags(h) & GMEM_LOCKCOUNT);
    EXPECT_EQ(0, memcmp(GlobalLock(h), "abcdef", 6));
    GlobalUnlock(h);

    {
        CSharedFile file;
        // TRUE lets the file grow beyond the block. The checks after this scope expect h itself to
        // be still valid and to hold its first six bytes.
        file.SetHandle(h, TRUE);
        file.SeekToEnd();
        file.Write("ghij", 4);
        // Twenty hex digits are the first ten bytes.
        EXPECT_EQ("6162636465666768696a", FileHex(file).substr(0, 20));
    }
    EXPECT_EQ(0, memcmp(GlobalLock(h), "abcdef", 6));
    GlobalUnlock(h);
    // GlobalFree returns NULL on success, so this also shows that the file had not freed the
    // handle.
    EXPECT_EQ(nullptr, GlobalFree(h));
}

TEST(SharedFile, CarriesAnArchive)
{
    CSharedFile file;
    {
        // The archive buffers what it is given. Its destructor at the end of the scope flushes it
        // into the file, which must happen before Detach.
        CArchive ar(&file, CArchive::store);
        ar << (DWORD)0x01020304 << CString(L"x");
    }
    HGLOBAL h = file.Detach();
    CSharedFile reader;
    reader.SetHandle(h);
    reader.SeekToBegin();
    CArchive ar(&reader, CArchive::load);
    DWORD dw;
    CString s;
    ar >> dw >> s;
    EXPECT_EQ(0x01020304u, dw);
    EXPECT_STREQ(L"x", (LPCWSTR)s);
    ar.Close();
    reader.Close();
    // The reader only borrowed the handle, so the order is archive, file, then memory.
    GlobalFree(h);
}

TEST(StreamFile, MapsToTheStream)
{
    IStream* stream = NULL;
    ASSERT_EQ(S_OK, CreateStreamOnHGlobal(NULL, TRUE, &stream));
    COleStreamFile file(stream);
    {
        CArchive ar(&file, CArchive::store);
        ar << (WORD)0xBEEF << CString(L"state");
    }
    // The WORD takes 2 bytes, the Unicode string's marker and length 4, and its five UTF-16
    // characters 10: 16 in all.
    EXPECT_EQ(2u + 4u + 10u, file.GetLength());
    EXPECT_EQ(16u, file.GetPosition());
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        WORD w;
        CString s;
        ar >> w >> s;
        EXPECT_EQ(0xBEEF, w);
        EXPECT_STREQ(L"state", (LPCWSTR)s);
    }
    file.SetLength(2);
    EXPECT_EQ(2u, file.GetLength());
    EXPECT_EQ(stream, file.Detach());
    // Without a stream even asking for the length throws.
    EXPECT_EQ(RUNTIME_CLASS(CFileException), ThrownKind([&] { file.GetLength(); }));
    stream->Release();
}

TEST(StreamFile, StreamFailuresThrowFileExceptions)
{
    qlmtest::TempDir dir;
    std::wstring path = dir / L"state.bin";
    ASSERT_TRUE(qlmtest::WriteFileBytes(path, "abc"));
    IStream* stream = NULL;
    ASSERT_EQ(S_OK, SHCreateStreamOnFileW(path.c_str(), STGM_READ, &stream));
    COleStreamFile file(stream);
    char buffer[4] = {};
    // Four bytes are asked for and three exist: a short read is no error. The untouched fourth
    // byte stays zero and ends the string.
    EXPECT_EQ(3u, file.Read(buffer, 4));
    EXPECT_STREQ("abc", buffer);
    // A read-only stream refuses writes; the archive over it passes that on.
    EXPECT_EQ(RUNTIME_CLASS(CFileException), ThrownKind([&] { file.Write("x", 1); }));
    EXPECT_EQ(RUNTIME_CLASS(CFileException), ThrownKind([&] {
                  // Without bNoFlushOnDelete the archive's destructor would try to flush the same
                  // bytes again while the exception is unwinding.
                  CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
                  ar << (DWORD)1;
                  // The DWORD only sits in the archive's buffer until this call, so it is here
                  // that the stream's refusal shows.
                  ar.Flush();
              }));
    // Detached before the release, so that the file's destructor has no stream left to use.
    file.Detach();
    stream->Release();
}

TEST(File, WorksOnAHandle)
{
    qlmtest::TempDir dir;
    std::wstring path = dir / L"data.bin";
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    CFile file(h);
    file.Write("0123456789", 10);
    EXPECT_EQ(10u, file.GetLength());
    EXPECT_EQ(4u, file.Seek(4, CFile::begin));
    char buffer[4] = {};
    EXPECT_EQ(3u, file.Read(buffer, 3));
    EXPECT_STREQ("456", buffer);
    file.SetLength(5);
    EXPECT_EQ(5u, file.GetLength());
    file.Close();
    // Close also forgets the handle, so the destructor does not close it a second time.
    EXPECT_EQ(CFile::hFileNull, file.m_hFile);

    CFile closed;
    // A default-constructed file has no handle, and writing to it throws instead of failing
    // quietly.
    CRuntimeClass* kind = ThrownKind([&] { closed.Write("x", 1); });
    EXPECT_EQ(RUNTIME_CLASS(CFileException), kind);
}
