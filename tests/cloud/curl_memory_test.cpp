// The memory functions libcurl is given: a size whose block would not fit
// the address space with its header is refused, never wrapped round to a
// small block that later writes run past.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "CurlGlobal.h"

namespace {

// Sizes at and just below the largest a size_t can hold: with the block's
// 16-byte header each would wrap round to a few bytes.
const size_t kHugeSizes[] = {SIZE_MAX, SIZE_MAX - 1, SIZE_MAX - 8, SIZE_MAX - 15};

TEST(CurlMemory, HugeSizesAreRefusedByEveryFunction)
{
    for (size_t size : kHugeSizes) {
        SCOPED_TRACE(size);
        EXPECT_EQ(nullptr, curlmemory::Allocate(size));
        EXPECT_EQ(nullptr, curlmemory::AllocateZeroed(1, size));
        EXPECT_EQ(nullptr, curlmemory::Resize(nullptr, size));
        // A small block and a kept-size one: the refused resize leaves each whole.
        for (size_t start : {size_t(64), size_t(300 * 1024)}) {
            char* block = static_cast<char*>(curlmemory::Allocate(start));
            ASSERT_NE(nullptr, block);
            memset(block, 'q', start);
            EXPECT_EQ(nullptr, curlmemory::Resize(block, size));
            EXPECT_EQ('q', block[0]);
            EXPECT_EQ('q', block[start - 1]);
            curlmemory::Release(block);
        }
    }
    EXPECT_EQ(nullptr, curlmemory::AllocateZeroed(SIZE_MAX / 2, 4));
}

TEST(CurlMemory, OrdinarySizesStillWork)
{
    char* block = static_cast<char*>(curlmemory::AllocateZeroed(100, 3));
    ASSERT_NE(nullptr, block);
    EXPECT_EQ(0, block[299]);
    memset(block, 'a', 300);
    block = static_cast<char*>(curlmemory::Resize(block, 512 * 1024));
    ASSERT_NE(nullptr, block);
    EXPECT_EQ('a', block[299]);
    block = static_cast<char*>(curlmemory::Resize(block, 10));
    ASSERT_NE(nullptr, block);
    EXPECT_EQ('a', block[9]);
    curlmemory::Release(block);
    char* text = curlmemory::Duplicate("libcurl");
    ASSERT_NE(nullptr, text);
    EXPECT_STREQ("libcurl", text);
    curlmemory::Release(text);
}

}  // namespace
