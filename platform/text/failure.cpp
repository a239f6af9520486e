/*
 * Turns errno values and failed file actions into paired English and Chinese texts, and reads
 * those texts back out of caught exceptions. SystemReason makes the reason, and FileError sets it
 * into a full sentence per language while also keeping it alone. Code holding a std::exception
 * gets its text through a dynamic_cast to Failure, with what() standing in for other types.
 */
#include "platform/text/failure.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace platform::text {

namespace {

// The Chinese of the system's reasons a user of the suite can meet.
// clang-format off
constexpr std::pair<int, const char*> kChineseReasons[] = {
    {EPERM, "不允许的操作"},
    {ENOENT, "没有那个文件或目录"},
    {EINTR, "系统调用被中断"},
    {EIO, "输入/输出错误"},
    {ENXIO, "没有那个设备或地址"},
    {E2BIG, "参数列表过长"},
    {ENOEXEC, "可执行文件格式错误"},
    {EBADF, "错误的文件描述符"},
    {ECHILD, "没有子进程"},
    {EAGAIN, "资源暂时不可用"},
    {ENOMEM, "内存不足"},
    {EACCES, "权限不够"},
    {EFAULT, "错误的地址"},
    {EBUSY, "设备或资源忙"},
    {EEXIST, "文件已存在"},
    {EXDEV, "无效的跨设备链接"},
    {ENODEV, "没有那个设备"},
    {ENOTDIR, "不是目录"},
    {EISDIR, "是一个目录"},
    {EINVAL, "无效的参数"},
    {ENFILE, "系统中打开的文件过多"},
    {EMFILE, "打开的文件过多"},
    {ETXTBSY, "文本文件忙"},
    {EFBIG, "文件过大"},
    {ENOSPC, "设备上没有空间"},
    {ESPIPE, "非法的定位操作"},
    {EROFS, "只读文件系统"},
    {EMLINK, "链接过多"},
    {EPIPE, "管道已断开"},
    {ERANGE, "数值超出范围"},
    {ENAMETOOLONG, "文件名过长"},
    {ENOSYS, "功能未实现"},
    {ENOTEMPTY, "目录非空"},
    {ELOOP, "符号链接的层数过多"},
    {EOVERFLOW, "数值对于所定义的数据类型过大"},
    {EILSEQ, "无效或不完整的多字节字符或宽字符"},
    {EOPNOTSUPP, "不支持的操作"},
    {ETIMEDOUT, "连接超时"},
    {ECONNREFUSED, "拒绝连接"},
    {ESTALE, "过期的文件句柄"},
    {EDQUOT, "超出磁盘限额"},
    {ECANCELED, "操作已取消"},
};
// clang-format on

const char* ChineseReason(int err) {
    // The first match wins; nullptr makes SystemReason build its numbered fallback.
    for (const auto& [number, text] : kChineseReasons)
        if (number == err) return text;
    return nullptr;
}

const char* ActionText(FileAction action, bool chinese) {
    switch (action) {
        case FileAction::Open:
            return chinese ? "无法打开" : "Cannot open";
        case FileAction::Read:
            return chinese ? "无法读取" : "Cannot read";
        case FileAction::Write:
            return chinese ? "无法写入" : "Cannot write";
        case FileAction::Create:
            return chinese ? "无法创建" : "Cannot create";
        case FileAction::Replace:
            return chinese ? "无法替换" : "Cannot replace";
    }
    // Reached only for a value outside the enumerators.
    return "";
}

Bilingual FileErrorText(FileAction action, const std::string& file, const Bilingual& reason) {
    return {std::string(ActionText(action, false)) + " \"" + file + "\": " + reason.english,
            std::string(ActionText(action, true)) + "“" + file + "”：" + reason.chinese};
}

}  // namespace

Bilingual SystemReason(int err) {
    // Copied at once, since strerror may reuse its buffer on a later call.
    const std::string english = std::strerror(err);
    if (const char* chinese = ChineseReason(err)) return {english, chinese};
    // ENOTTY, 25 on Linux, has no table entry, so its Chinese text is "系统错误25" with the strerror
    // text in brackets.
    return {english, "系统错误" + std::to_string(err) + "（" + english + "）"};
}

Bilingual SystemReason(const std::error_code& ec) {
    // Both categories carry errno values on POSIX systems, so the number can go through the same
    // table.
    if (ec.category() == std::generic_category() || ec.category() == std::system_category())
        return SystemReason(ec.value());
    return Both(ec.message());
}

// The base is built before file_, so file.string() still sees the path that std::move then takes.
FileError::FileError(FileAction action, std::filesystem::path file, const Bilingual& reason)
    : Failure(FileErrorText(action, file.string(), reason), reason), file_(std::move(file)) {}

Failure AsFailure(const std::exception& e) {
    // Returning by value slices a FileError to a Failure: both texts and the reason survive, the
    // path does not.
    if (const auto* f = dynamic_cast<const Failure*>(&e)) return *f;
    return Failure(Both(e.what()));
}

std::string FailureText(const std::exception& e, bool useChinese) {
    if (const auto* f = dynamic_cast<const Failure*>(&e)) return f->Text(useChinese);
    return e.what();
}

std::string FailureReason(const std::exception& e, bool useChinese) {
    if (const auto* f = dynamic_cast<const Failure*>(&e)) return f->Reason().In(useChinese);
    return e.what();
}

}  // namespace platform::text
