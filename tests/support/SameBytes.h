// Compares file contents of any size: a failure says the sizes and where the
// two first differ, instead of printing both (a sync test's 50 MB file
// printed twice, escaped, made a 300 MB log).
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace qlmtest {

inline ::testing::AssertionResult SameBytes(const std::string& expected, const std::string& actual)
{
    if (expected == actual)
        return ::testing::AssertionSuccess();
    const auto differ = std::mismatch(expected.begin(), expected.begin() + std::min(expected.size(), actual.size()),
                                      actual.begin());
    return ::testing::AssertionFailure() << "expected " << expected.size() << " bytes, got " << actual.size()
                                         << "; they first differ at byte " << (differ.first - expected.begin());
}

}  // namespace qlmtest
