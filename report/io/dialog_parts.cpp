#include "report/io/dialog_parts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

#include "platform/com/variant.h"
#include "report/grid/gbk_text.h"
#include "report/grid/tabulon.h"
#include "report/io/print_settings.h"

namespace tabulon {

TUpDown::TUpDown(int min, int max, int position, int increment, QWidget* parent)
    : QWidget(parent), Min(min), Max(max), Position(position), Increment(increment) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up_ = new QToolButton(this);
    down_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up_, down_}) {
        b->setFixedSize(16, 10);
        b->setAutoRepeat(true);
        layout->addWidget(b);
    }
    QObject::connect(up_, &QToolButton::clicked, this, [this] { Click(true); });
    QObject::connect(down_, &QToolButton::clicked, this, [this] { Click(false); });
}

void TUpDown::Click(bool up) {
    const int next = std::clamp(Position + (up ? Increment : -Increment), Min, Max);
    if (next == Position) return;
    if (OnChangingEx) OnChangingEx(next);
    Position = next;
}

void TUpDown::Move(int position) {
    if (position == Position) return;
    if (OnChangingEx) OnChangingEx(position);
    Position = std::clamp(position, Min, Max);
}

bool FitsGbk(std::u16string_view text, size_t maxBytes) {
    try {
        return WideToGbk(text).size() <= maxBytes;
    } catch (const std::exception&) {
        return false;
    }
}

std::optional<int64_t> WholeNumberText(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok);
    if (!ok || t.isEmpty() || t.contains(QLatin1Char('.'))) return std::nullopt;
    return v;
}

void StepEdit(QLineEdit& edit, const TUpDown& upDown, int newPosition, bool tenths) {
    const int64_t delta = int64_t(newPosition) - upDown.Position;
    if (tenths) {
        const std::optional<int64_t> mm = MmTextTenths(edit.text().toStdString());
        if (!mm) return;
        const int64_t v = *mm + delta;
        if (v >= upDown.Min && v <= upDown.Max) edit.setText(QString::fromStdString(TenthsText(v)));
        return;
    }
    const std::optional<int64_t> n = WholeNumberText(edit.text());
    if (!n) return;
    const int64_t v = *n + delta;
    if (v >= upDown.Min && v <= upDown.Max) edit.setText(QString::number(v));
}

void UseDialogFont(TTabulon& r, QWidget& dialog) {
    QFont font = r.Services.Fonts().Font(u"宋体", 9, false, false, false, false);
    font.setPixelSize(12);
    dialog.setFont(font);
}

void Warn(TTabulon& r, const char* text) {
    r.Services.Messages().ShowMessage(ITabulonMessages::Kind::Information, u"警告",
                                      platform::com::Utf8ToUtf16(text));
}

}  // namespace tabulon
