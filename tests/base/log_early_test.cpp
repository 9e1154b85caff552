// Runs in a process of its own: what is logged before the log files are first
// set can only be seen in a process that has not set them yet.
#include <gtest/gtest.h>

#include <string>

#include "base/gx_log.h"
#include "support/temp_dir.h"

namespace {

std::u16string ReadUtf16Log(const std::string& bytes) {
    std::u16string text;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                             (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    }
    return text;
}

TEST(EarlyLog, ErrorsBeforeTheLogsReachStderrAndThenTheErrorLog) {
    testing::internal::CaptureStderr();
    gx::LogError(u"Error/Early: the archive is damaged\n");
    gx::LogError(u"Error/Early: no line break");
    gx::LogDebug(u"early debug\n");
    const std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_EQ(shown, "Error/Early: the archive is damaged\nError/Early: no line break\n");

    // The start-up resets the count before it sets the logs; these errors stay.
    gx::ResetErrorCount();
    EXPECT_EQ(gx::GetErrorCount(), 2);

    gxtest::TempDir dir;
    gx::SetLogPaths(dir.U16() + u"/error.log", dir.U16() + u"/debug.log",
                    dir.U16() + u"/device.log");
    gx::LogError(u"Error/Later\n");
    EXPECT_EQ(ReadUtf16Log(dir.Read("error.log")),
              u"Error/Early: the archive is damaged\r\nError/Early: no line break"
              u"Error/Later\r\n");
    EXPECT_EQ(dir.Read("debug.log"), "");  // debug lines of that time are not kept
    EXPECT_EQ(gx::GetErrorCount(), 3);

    // Once the logs are set, an empty path drops messages again (tests rely on it)
    // and nothing more is shown on stderr.
    gx::SetLogPaths(u"", u"", u"");
    testing::internal::CaptureStderr();
    gx::LogError(u"Error/Dropped\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    gx::ResetErrorCount();
    EXPECT_EQ(gx::GetErrorCount(), 0);
}

}  // namespace
