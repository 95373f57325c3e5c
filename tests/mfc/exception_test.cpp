// Framework exceptions: kinds, causes, deletion and the classic macros.
#include <afx.h>
#include <gtest/gtest.h>

namespace {
// Runs f and hands the framework exception it raised back as a pointer, or NULL when f returns
// normally. Nothing is deleted here, so the caller owes the result a Delete call. An exception of
// another type passes straight through.
template <class F>
CException* Catch(F f)
{
    try {
        f();
    } catch (CException* e) {
        return e;
    }
    return NULL;
}
}  // namespace

TEST(Exception, ThrowersRaiseTheirKinds)
{
    // The throwers run while this array is being filled, so all seven exceptions are alive at once
    // before the loop looks at the first.
    struct Case {
        const char* name;
        CException* caught;
        CRuntimeClass* kind;
    } cases[] = {
        {"memory", Catch([] { AfxThrowMemoryException(); }), RUNTIME_CLASS(CMemoryException)},
        {"not supported", Catch([] { AfxThrowNotSupportedException(); }), RUNTIME_CLASS(CNotSupportedException)},
        {"resource", Catch([] { AfxThrowResourceException(); }), RUNTIME_CLASS(CResourceException)},
        {"invalid arg", Catch([] { AfxThrowInvalidArgException(); }), RUNTIME_CLASS(CInvalidArgException)},
        {"user", Catch([] { AfxThrowUserException(); }), RUNTIME_CLASS(CUserException)},
        {"archive", Catch([] { AfxThrowArchiveException(CArchiveException::endOfFile); }),
         RUNTIME_CLASS(CArchiveException)},
        {"file", Catch([] { AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL); }),
         RUNTIME_CLASS(CFileException)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(nullptr, c.caught);
        // This compares the exact class, while IsKindOf below also accepts a base class.
        EXPECT_EQ(c.kind, c.caught->GetRuntimeClass());
        EXPECT_TRUE(c.caught->IsKindOf(RUNTIME_CLASS(CException)));
        // Delete, not the delete operator: it frees the object only if m_bAutoDelete is set, and
        // some of these exceptions are shared objects.
        c.caught->Delete();
    }
}

TEST(Exception, CausesHaveTheirNumbers)
{
    EXPECT_EQ(0, CArchiveException::none);
    EXPECT_EQ(1, CArchiveException::genericException);
    EXPECT_EQ(2, CArchiveException::readOnly);
    EXPECT_EQ(3, CArchiveException::endOfFile);
    EXPECT_EQ(4, CArchiveException::writeOnly);
    EXPECT_EQ(5, CArchiveException::badIndex);
    EXPECT_EQ(6, CArchiveException::badClass);
    EXPECT_EQ(7, CArchiveException::badSchema);
    EXPECT_EQ(8, CArchiveException::bufferFull);

    CException* e = Catch([] { AfxThrowArchiveException(CArchiveException::endOfFile, L"state"); });
    // The downcast gives NULL for another kind, so the assertion has to come before m_cause is
    // read.
    CArchiveException* archive = DYNAMIC_DOWNCAST(CArchiveException, e);
    ASSERT_NE(nullptr, archive);
    EXPECT_EQ(3, archive->m_cause);
    EXPECT_STREQ(L"state", archive->m_strFileName);
    e->Delete();

    // The system error goes in twice: mapped to a cause, and raw for m_lOsError.
    e = Catch([] { AfxThrowFileException(CFileException::OsErrorToException(ERROR_FILE_NOT_FOUND), ERROR_FILE_NOT_FOUND); });
    CFileException* file = DYNAMIC_DOWNCAST(CFileException, e);
    ASSERT_NE(nullptr, file);
    EXPECT_EQ(CFileException::fileNotFound, file->m_cause);
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, file->m_lOsError);
    e->Delete();
}

TEST(Exception, MemoryExceptionIsPreallocated)
{
    CException* first = Catch([] { AfxThrowMemoryException(); });
    first->Delete();
    CException* second = Catch([] { AfxThrowMemoryException(); });
    // Only the addresses are compared. They match because Delete on the first left the shared
    // object in place for the second throw.
    EXPECT_EQ(first, second);
    EXPECT_FALSE(second->m_bAutoDelete);
    second->Delete();
    // Reading the object after Delete is valid only because m_bAutoDelete is FALSE.
    EXPECT_TRUE(second->IsKindOf(RUNTIME_CLASS(CMemoryException)));
}

namespace {
int g_destroyed = 0;
// Declares no runtime class of its own, so the macros see it as a CUserException.
struct CCountedException : CUserException {
    ~CCountedException() override { ++g_destroyed; }
};
}  // namespace

TEST(Exception, ClassicMacrosDeleteWhatTheyCatch)
{
    g_destroyed = 0;
    int branch = 0;
    TRY {
        THROW(new CCountedException);
    }
    // The kind does not match here, so control goes on to the next branch and branch ends as 2.
    CATCH(CMemoryException, e) {
        branch = 1;
    }
    AND_CATCH(CUserException, e) {
        branch = 2;
        EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CUserException)));
    }
    END_CATCH
    EXPECT_EQ(2, branch);
    EXPECT_EQ(1, g_destroyed);

    // THROW_LAST passes the same object on without deleting it.
    CException* outer = NULL;
    try {
        TRY {
            THROW(new CCountedException);
        }
        CATCH_ALL(e) {
            THROW_LAST();
        }
        END_CATCH_ALL
    } catch (CException* e) {
        outer = e;
    }
    ASSERT_NE(nullptr, outer);
    // Still the one from the first half; the explicit Delete below makes it two.
    EXPECT_EQ(1, g_destroyed);
    outer->Delete();
    EXPECT_EQ(2, g_destroyed);
}
