/*
 * Tests GxSingleInstanceLock, which allows one holder per title through a lock file in
 * XDG_RUNTIME_DIR, or, with that variable unset, in a per-user folder under TMPDIR. Each test
 * first points XDG_RUNTIME_DIR at its own temporary folder. A second acquire of a held title is
 * refused, the descriptor is close-on-exec, folders that cannot be used give Failed with the
 * folder in the text, and the fallback folder must have mode 0700.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/gx_process.h"
#include "platform/gx_single_instance.h"
#include "support/temp_dir.h"

namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    // Overwrite 1 replaces any value from the environment, keeping tests away from the real
    // runtime folder.
    void SetUp() override { setenv("XDG_RUNTIME_DIR", m_Runtime.Str().c_str(), 1); }
    void TearDown() override { unsetenv("TMPDIR"); }
    gxtest::TempDir m_Runtime;
};

TEST_F(SingleInstanceTest, SecondHolderOfTheSameTitleIsRefused) {
    GxSingleInstanceLock first;
    GxSingleInstanceLock second;
    ASSERT_EQ(first.Acquire(u"ゲーム/Title"), GxLockOutcome::Acquired);
    // The slash in the title becomes an underscore and the name gets the gxadv- prefix; the
    // non-ASCII part is kept.
    EXPECT_EQ(first.LockPath(), m_Runtime.Str() + "/gxadv-ゲーム_Title.lock");
    EXPECT_EQ(second.Acquire(u"ゲーム/Title"), GxLockOutcome::HeldByAnother);
    // A refusal is not a failure, so there is no failure text.
    EXPECT_EQ(second.FailureText(), "");
    // A different title gets its own lock file, even on an object that was refused.
    EXPECT_EQ(second.Acquire(u"Another"), GxLockOutcome::Acquired);
    first.Release();
    EXPECT_EQ(GxSingleInstanceLock().Acquire(u"ゲーム/Title"), GxLockOutcome::Acquired);
}

TEST_F(SingleInstanceTest, StartedProgramsDoNotInheritTheLock) {
    GxSingleInstanceLock lock;
    ASSERT_EQ(lock.Acquire(u"Inherit"), GxLockOutcome::Acquired);
    // FD_CLOEXEC is set, so the descriptor is closed in any program this process executes.
    EXPECT_NE(fcntl(lock.FileDescriptor(), F_GETFD) & FD_CLOEXEC, 0);

    gx::GxProcessId child = 0;
    ASSERT_TRUE(gx::StartProcess({u"sleep", u"30"}, child));
    lock.Release();
    // With an inherited descriptor the child would keep the lock after we let go.
    GxSingleInstanceLock again;
    EXPECT_EQ(again.Acquire(u"Inherit"), GxLockOutcome::Acquired);
    kill(static_cast<pid_t>(child), SIGKILL);
    // The child killed by SIGKILL is expected to report -1.
    EXPECT_EQ(gx::WaitProcess(child), -1);
}

TEST_F(SingleInstanceTest, AnUnusableRuntimeFolderIsAFailureNotARunningInstance) {
    const std::string missing = m_Runtime.Str() + "/missing";
    const std::string file = m_Runtime.Str() + "/plain-file";
    m_Runtime.Write("plain-file", "");
    // A missing folder, a plain file and a path that does not exist must each give Failed, never
    // HeldByAnother.
    for (const std::string& folder : {missing, file, std::string("/nonexistent")}) {
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
        GxSingleInstanceLock lock;
        EXPECT_EQ(lock.Acquire(u"Title"), GxLockOutcome::Failed) << folder;
        EXPECT_NE(lock.FailureText().find(folder), std::string::npos) << lock.FailureText();
        EXPECT_FALSE(lock.IsHeld());
    }
}

TEST_F(SingleInstanceTest, WithoutARuntimeFolderTheLockLivesInAPrivateFolderOfTheUser) {
    gxtest::TempDir temporary;
    unsetenv("XDG_RUNTIME_DIR");
    setenv("TMPDIR", temporary.Str().c_str(), 1);
    // The fallback folder's name carries the user's numeric id.
    const std::string own = temporary.Str() + "/gxadv-" + std::to_string(getuid());
    GxSingleInstanceLock first;
    ASSERT_EQ(first.Acquire(u"Title"), GxLockOutcome::Acquired) << first.FailureText();
    EXPECT_EQ(first.LockPath(), own + "/gxadv-Title.lock");
    struct stat info {};
    ASSERT_EQ(stat(own.c_str(), &info), 0);
    // Only the owner may read, write or enter the folder.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(GxSingleInstanceLock().Acquire(u"Title"), GxLockOutcome::HeldByAnother);
    first.Release();

    // A folder of that name that others may write to is not trusted.
    ASSERT_EQ(chmod(own.c_str(), 0777), 0);
    GxSingleInstanceLock shared;
    // With mode 0777 the lock refuses the folder and names it in the failure text.
    EXPECT_EQ(shared.Acquire(u"Title"), GxLockOutcome::Failed);
    EXPECT_NE(shared.FailureText().find(own), std::string::npos) << shared.FailureText();
}

}  // namespace
