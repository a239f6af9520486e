/*
 * Turns error numbers into the Chinese texts that a script's user reads. ErrorText looks a number
 * up in one constant table, and ErrorDescription builds the full message on top of it, adding a
 * fallback text and the name at fault. Nothing here keeps state, so both can be called at any
 * time.
 */
#include "report/content/vbscript/errors.h"

namespace tabulon::vbscript {

namespace {

struct ErrorRow {
    int32_t number;
    std::u16string_view text;
};

// Scanned in order from the top, so a number listed twice would read with its first text. The
// texts are literals, which is why ErrorText can hand out a view without copying.
constexpr ErrorRow kErrors[] = {
    // Run-time errors.
    {5, u"无效的过程调用或参数"},
    {6, u"溢出"},
    {7, u"内存不足"},
    {9, u"下标越界"},
    {10, u"数组为定长的或暂时被锁定"},
    {11, u"被零除"},
    {13, u"类型不匹配"},
    {28, u"堆栈溢出"},
    {35, u"未定义子程序或函数"},
    {91, u"对象变量未设置"},
    {92, u"For 循环未初始化"},
    {94, u"无效使用 Null"},
    {424, u"缺少对象"},
    {429, u"不能创建对象"},
    {438, u"对象不支持此属性或方法"},
    {440, u"自动化错误"},
    {450, u"错误的参数个数或无效的属性赋值"},
    {451, u"对象不是一个集合"},
    {500, u"变量未定义"},
    {501, u"赋值无效"},
    {505, u"无效或不合格的引用"},
    // Syntax errors.
    {1001, u"内存不足"},
    {1002, u"语法错误"},
    {1003, u"缺少 ':'"},
    {1005, u"缺少 '('"},
    {1006, u"缺少 ')'"},
    {1010, u"缺少标识符"},
    {1011, u"缺少 '='"},
    {1012, u"缺少 'If'"},
    {1013, u"缺少 'To'"},
    {1014, u"缺少 'End'"},
    {1015, u"缺少 'Function'"},
    {1016, u"缺少 'Sub'"},
    {1017, u"缺少 'Then'"},
    {1018, u"缺少 'Wend'"},
    {1019, u"缺少 'Loop'"},
    {1020, u"缺少 'Next'"},
    {1021, u"缺少 'Case'"},
    {1022, u"缺少 'Select'"},
    {1023, u"缺少表达式"},
    {1024, u"缺少语句"},
    {1025, u"语句未结束"},
    {1026, u"缺少整型常数"},
    {1027, u"缺少 'While' 或 'Until'"},
    {1028, u"缺少 'While'、'Until' 或语句未结束"},
    {1029, u"缺少 'With'"},
    {1030, u"标识符太长"},
    {1031, u"无效数字"},
    {1032, u"无效字符"},
    {1033, u"未结束的字符串常量"},
    {1038, u"'Loop' 缺少 'Do'"},
    {1039, u"无效的 'Exit' 语句"},
    {1040, u"无效的 'For' 循环控制变量"},
    {1041, u"名称重定义"},
    {1042, u"必须是行中的第一条语句"},
    {1044, u"调用子程序时不能使用括号"},
    {1045, u"缺少文字常数"},
    {1046, u"缺少 'In'"},
    {1055, u"意外的 'Next'"},
};

}  // namespace

std::u16string_view ErrorText(int32_t number) {
    for (const ErrorRow& row : kErrors)
        if (row.number == number) return row.text;
    return {};
}

std::u16string ErrorDescription(int32_t number, std::u16string_view name,
                                std::u16string_view description) {
    // A description of the fault's own wins over the table; number 500 with the name x and no
    // description reads 变量未定义: 'x'.
    std::u16string out(description.empty() ? ErrorText(number) : description);
    if (out.empty()) out = u"未知的运行时错误";
    if (!name.empty()) {
        out += u": '";
        out += name;
        out += u"'";
    }
    return out;
}

}  // namespace tabulon::vbscript
