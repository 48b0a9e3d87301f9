#include "ui/session.h"

#include <system_error>

#include "data/records.h"

namespace gui {

QImage loadGlyph(const std::filesystem::path& dir, const char* file)
{
    const std::filesystem::path path = dir / file;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) throw trig::FileError(path, "файл не найден");
    QImage image(QString::fromStdString(path.string()), "BMP");
    if (image.isNull()) throw trig::FileError(path, "не удалось прочитать рисунок BMP");
    return image;
}

}  // namespace gui
