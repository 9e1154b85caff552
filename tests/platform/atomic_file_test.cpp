/*
 * Tests gx::WriteFileAtomically, gx::GxAtomicFileWriter and gx::RemoveStaleTemporaryFiles. Data
 * goes to a .gxtmp file beside the target, which takes the target's place only when the write is
 * finished. Failures leave the old file and no temporary; a process killed before that point
 * leaves the old content plus a temporary that the cleanup call removes.
 */
#include "platform/gx_atomic_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace {

// Widens each byte to one char16_t, which gives the right text only for ASCII paths.
std::u16string U16(const std::string& ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

bool Exists(const std::filesystem::path& path) {
    // The error_code overload returns false on errors instead of throwing.
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

TEST(AtomicFile, WritesAndReplacesWholeFiles) {
    gxtest::TempDir dir;
    const std::string target = dir.Str() + "/save.dat";
    ASSERT_TRUE(gx::WriteFileAtomically(U16(target), "first", 5));
    EXPECT_EQ(dir.Read("save.dat"), "first");

    // Mode 0600 is set before the replace, so the next check can see whether the new file kept it.
    chmod(target.c_str(), 0600);
    ASSERT_TRUE(gx::WriteFileAtomically(U16(target), "second!", 7));
    EXPECT_EQ(dir.Read("save.dat"), "second!");
    struct stat info {};
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "a replaced file keeps its permissions";
    EXPECT_FALSE(Exists(target + ".gxtmp"));

    // A zero-length write still replaces the file, leaving it empty.
    ASSERT_TRUE(gx::WriteFileAtomically(U16(target), "", 0));
    EXPECT_EQ(dir.Read("save.dat"), "");
}

TEST(AtomicFile, FailuresLeaveTheOldFileAndNoTemporary) {
    gxtest::TempDir dir;
    dir.Write("keep.dat", "old");
    std::string error;

    // The parent folder does not exist; the error text names the path.
    EXPECT_FALSE(gx::WriteFileAtomically(U16(dir.Str() + "/missing/keep.dat"), "x", 1, &error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;

    // A folder standing where the file should go: the rename fails, nothing is left behind.
    std::filesystem::create_directory(dir.Path() / "folder");
    error.clear();
    EXPECT_FALSE(gx::WriteFileAtomically(U16(dir.Str() + "/folder"), "x", 1, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "folder"));
    EXPECT_FALSE(Exists(dir.Path() / "folder.gxtmp"));

    {
        // Scoped so the writer is destroyed here without Commit.
        gx::GxAtomicFileWriter writer(U16(dir.Str() + "/keep.dat"));
        ASSERT_TRUE(writer.Open());
        ASSERT_TRUE(writer.Write("new", 3));
        EXPECT_TRUE(Exists(writer.GetTemporaryPath()));
    }  // destroyed without Commit
    EXPECT_EQ(dir.Read("keep.dat"), "old");
    EXPECT_FALSE(Exists(dir.Path() / "keep.dat.gxtmp"));
}

// A writer killed at each step of its work: the old file is intact, and the next start finds
// and removes what the killed writer left.
TEST(AtomicFile, KilledWriterLeavesOldFileAndNextStartCleansUp) {
    enum class KillAt { AfterOpen, MidWrite, BeforeFlush, BeforeRename };
    for (KillAt step :
         {KillAt::AfterOpen, KillAt::MidWrite, KillAt::BeforeFlush, KillAt::BeforeRename}) {
        SCOPED_TRACE(static_cast<int>(step));
        gxtest::TempDir dir;
        dir.Write("userconf.dat", "old content");
        const std::u16string target = U16(dir.Str() + "/userconf.dat");

        // The child alone is killed; every branch of its code ends in raise(SIGKILL), so it never
        // returns into gtest.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            gx::GxAtomicFileWriter writer(target);
            const std::string content(100000, 'n');
            writer.Open();
            if (step == KillAt::AfterOpen)
                raise(SIGKILL);
            writer.Write(content.data(), content.size() / 2);
            if (step == KillAt::MidWrite)
                raise(SIGKILL);
            writer.Write(content.data() + content.size() / 2, content.size() / 2);
            if (step == KillAt::BeforeFlush)
                raise(SIGKILL);
            writer.Flush();
            // Killed after Flush with no Commit, so the temporary is complete but was never moved
            // into place.
            raise(SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // WIFSIGNALED confirms the child died by signal rather than by exiting.
        ASSERT_TRUE(WIFSIGNALED(status));

        EXPECT_EQ(dir.Read("userconf.dat"), "old content");
        EXPECT_TRUE(Exists(dir.Path() / "userconf.dat.gxtmp"));
        // Exactly one stale temporary is found and removed.
        EXPECT_EQ(gx::RemoveStaleTemporaryFiles(dir.U16()), 1);
        EXPECT_FALSE(Exists(dir.Path() / "userconf.dat.gxtmp"));
        EXPECT_EQ(dir.Read("userconf.dat"), "old content");

        // A normal write works afterwards.
        ASSERT_TRUE(gx::WriteFileAtomically(target, "new", 3));
        EXPECT_EQ(dir.Read("userconf.dat"), "new");
    }
}

}  // namespace
