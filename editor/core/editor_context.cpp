/*
 * Supplies the one shared editor context, its message texts and checked access to the installed
 * document.
 */
#include "editor/core/editor_context.h"

#include <stdexcept>

namespace plenarium {

// Tr's choice is stored as plain text, so a language change shows up only after another call.
void EditorContext::SetSharedMessages() {
    using platform::ui::Tr;
    MsgInvalidLink = Tr("Invalid Link", "这样的连接不合法");
    MsgInvalidFile = Tr("This is not a valid E+ File", "这不是一个合法的E+文件");
    MsgNew = Tr("New", "新建");
    MsgDelete = Tr("Delete", "删除");
    MsgImportScheduleLibrary = Tr("Import Schedule Library", "导入Schedule库");
    MsgFileChanged = Tr("File has been changed,Would you like to save?", "文件已经修改，是否保存?");
    MsgReallyDelete = Tr("Really Delete?", "确实要删除吗?");
    MsgDataIncomplete = Tr("Required Data is Not Completed,Save?", "数据不完整，是否保存?");
    MsgNameExists = Tr("The Name Has Already Existed", "此名称已存在");
    MsgNameBlank = Tr("The Name Can Not be Blank", "名称不能为空");
}

// Built on the first call, whose language the constructor's texts then take.
EditorContext& Editor() {
    static EditorContext context;
    return context;
}

TGraphDocument& MainDocument() {
    if (!Editor().Document) throw std::logic_error("No document is installed");
    return *Editor().Document;
}

}  // namespace plenarium
