#include "report/grid/picture_files.h"

#include <algorithm>
#include <filesystem>

#include "platform/com/variant.h"
#include "report/grid/tabulon.h"
#include "report/grid/tabulon_error.h"

namespace tabulon {

std::shared_ptr<QImage> LoadPicture(TTabulon& r, const std::u16string& fileName) {
    const std::string utf8 = platform::com::Utf16ToUtf8(fileName);
    const std::filesystem::path path(utf8);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return nullptr;
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    if (ext != ".bmp" && ext != ".ico" && ext != ".jpg" && ext != ".jpeg" && ext != ".wmf" &&
        ext != ".emf")
        throw TabulonError(platform::com::E_FAIL, "不支持的图片格式：" + utf8);
    auto picture = std::make_shared<QImage>(r.Services.Pictures().Load(fileName));
    if (picture->isNull()) throw TabulonError(platform::com::E_FAIL, "无法读取图片：" + utf8);
    return picture;
}

}  // namespace tabulon
