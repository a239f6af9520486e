#include "platform/text/failure.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace {

using namespace platform::text;

// The reasons a user meets most, in the two languages of the messages; a
// number without a Chinese text keeps the system's words.
TEST(SystemReason, GivesTheSystemsWordsAndTheirChinese) {
    const std::pair<int, Bilingual> cases[] = {
        {ENOSPC, {"No space left on device", "设备上没有空间"}},
        {ENOENT, {"No such file or directory", "没有那个文件或目录"}},
        {EACCES, {"Permission denied", "权限不够"}},
        {EROFS, {"Read-only file system", "只读文件系统"}},
        {EFBIG, {"File too large", "文件过大"}},
        {EISDIR, {"Is a directory", "是一个目录"}},
        {EDQUOT, {"Disk quota exceeded", "超出磁盘限额"}},
        {4000, {"Unknown error 4000", "系统错误4000（Unknown error 4000）"}},
    };
    for (const auto& [err, reason] : cases) {
        EXPECT_EQ(SystemReason(err), reason) << err;
        EXPECT_EQ(SystemReason(std::error_code(err, std::generic_category())), reason) << err;
    }
    const std::error_code other = std::make_error_code(std::io_errc::stream);
    EXPECT_EQ(SystemReason(other), Both(other.message()));
}

// A failure's text and reason in the language asked for; any other
// exception says what() in both.
TEST(SystemReason, FailuresSayTheirTextAndReasonInTheLanguageAskedFor) {
    const FileError read(FileAction::Read, "/a/b.txt", SystemReason(EIO));
    const std::runtime_error plain("plain words");
    EXPECT_EQ(std::string(read.what()), "Cannot read \"/a/b.txt\": Input/output error");
    EXPECT_EQ(FailureText(read, false), read.what());
    EXPECT_EQ(FailureText(read, true), "无法读取“/a/b.txt”：输入/输出错误");
    EXPECT_EQ(FailureReason(read, false), "Input/output error");
    EXPECT_EQ(FailureReason(read, true), "输入/输出错误");
    EXPECT_EQ(read.File(), "/a/b.txt");
    for (bool chinese : {false, true}) {
        EXPECT_EQ(FailureText(plain, chinese), "plain words");
        EXPECT_EQ(FailureReason(plain, chinese), "plain words");
        EXPECT_EQ(AsFailure(read).Text(chinese), read.Text(chinese));
        EXPECT_EQ(AsFailure(plain).Text(chinese), "plain words");
    }
}

}  // namespace
