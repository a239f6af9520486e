/*
 * Puts the report control behind the member grid interface, in a widget that hosts the control's
 * own. Calls go down through control_, with text converted on the way; events come back through
 * the sink, which hands them to the grid's handlers or refits a column. Column widths are set
 * here, by FitColumn, after a change of value or of size. RegisterReportGrid installs the factory
 * that builds these grids, so it has to run before the first one is wanted.
 */
#include "editor/mainwin/tabulon_member_grid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "editor/core/editor_config.h"
#include "platform/com/registry.h"
#include "platform/com/server.h"
#include "platform/com/variant.h"

namespace plenarium {

using platform::com::ComPtr;
using platform::com::Utf16ToUtf8;
using platform::com::Utf8ToUtf16;

TTabulonMemberGrid::TTabulonMemberGrid(ComPtr<tabulon::ITabulon> control, QWidget* parent)
    : QWidget(parent), control_(std::move(control)) {
    setObjectName("MembersList");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Without the host interface the grid keeps control_ but places no widget and connects no
    // sink.
    platform::com::QueryTo(control_.Get(), tabulon::IID_ITabulonHost, host_);
    if (host_) {
        controlWidget_ = host_->Widget();
        if (controlWidget_) {
            controlWidget_->setParent(this);
            layout->addWidget(controlWidget_);
            // Keys reach the control's window or the editor holding the focus.
            controlWidget_->installEventFilter(this);
            for (QWidget* child : controlWidget_->findChildren<QWidget*>())
                child->installEventFilter(this);
        }
        host_->ConnectEvents(&sink_);
    }
    // The last column's width is taken as that of a new column; the preset 80 stays when there is
    // no column or its width cannot be read.
    int32_t cols = 0, width = 0;
    control_->get_ColCount(cols);
    if (cols >= 1 && control_->GetColWidth(cols, width) == 0 && width > 0) newColWidth_ = width;
}

TTabulonMemberGrid::~TTabulonMemberGrid() {
    // The sink is disconnected first because sink_, declared last, is destroyed before host_ and
    // control_: a control still holding its address could fire into a dead object.
    if (host_) host_->ConnectEvents(nullptr);
    host_.Reset();
    // The control's last reference goes: it deletes its widget.
    control_.Reset();
}

QSize TTabulonMemberGrid::sizeHint() const {
    int32_t width = 0, height = 0, n = 0, right = 0, bottom = 0;
    control_->get_PoleWidth(width);
    control_->get_PoleHeight(height);
    control_->get_RightWidth(right);
    control_->get_BottomHeight(bottom);
    // With row titles of 120, ten columns, a new-column width of 80 and a right strip of 16, the
    // width is 120 + 6 * 80 + 16 + 4 = 620. A row whose height cannot be read adds nothing.
    const int cols = std::min(ColCount(), 6), rows = RowCount();
    width += cols * newColWidth_;
    for (int r = 1; r <= rows; ++r) height += control_->GetRowHeight(r, n) == 0 ? n : 0;
    // The control's own scroll-bar strips, and a few pixels more: a column
    // that ends on the edge of the view counts as cut and makes the bar scroll.
    constexpr int kSpare = 4;
    return {width + right + kSpare, height + bottom + kSpare};
}

int TTabulonMemberGrid::ColCount() const {
    int32_t n = 0;
    control_->get_ColCount(n);
    return n;
}

void TTabulonMemberGrid::SetColCount(int value) { control_->put_ColCount(value); }

int TTabulonMemberGrid::RowCount() const {
    int32_t n = 0;
    control_->get_RowCount(n);
    return n;
}

void TTabulonMemberGrid::SetRowCount(int value) { control_->put_RowCount(value); }

void TTabulonMemberGrid::SetCellFontSize(int col, int row, int size) {
    control_->SetCellFontSize(col, row, size);
}

void TTabulonMemberGrid::SetCellValue(int col, int row, const std::string& value) {
    control_->SetCellValue(col, row, Utf8ToUtf16(value));
    // Refitted at once, so a longer text widens the column and a shorter one lets it shrink again.
    FitColumn(col);
}

std::string TTabulonMemberGrid::GetCellValue(int col, int row) const {
    std::u16string value;
    // A failed read looks the same to the caller as an empty cell.
    if (platform::com::Failed(control_->GetCellValue(col, row, value))) return {};
    return Utf16ToUtf8(value);
}

void TTabulonMemberGrid::SetRowHeaderWidth(int width) { control_->put_PoleWidth(width); }

void TTabulonMemberGrid::SetPoleText(int orientation, int index, const std::string& text) {
    control_->SetPoleText(orientation, index, Utf8ToUtf16(text));
}

void TTabulonMemberGrid::SetDropCell(int col, int row, const std::string& listText) {
    control_->SetDropCell(col, row, Utf8ToUtf16(listText));
}

void TTabulonMemberGrid::InvalidatePaint() { control_->InvalidatePaint(); }
void TTabulonMemberGrid::ValidatePaint() { control_->ValidatePaint(); }

void TTabulonMemberGrid::GetSelectCell(int& col1, int& row1, int& col2, int& row2) const {
    int32_t c1 = 0, r1 = 0, c2 = 0, r2 = 0;
    // Columns and rows count from 1, so four zeros mean no selection; a half-filled answer is
    // never passed on.
    if (platform::com::Failed(control_->GetSelectCell(c1, r1, c2, r2))) c1 = r1 = c2 = r2 = 0;
    col1 = c1;
    row1 = r1;
    col2 = c2;
    row2 = r2;
}

void TTabulonMemberGrid::DeleteCol(int col, int count) { control_->DeleteCol(col, count); }

void TTabulonMemberGrid::EndEdit() { control_->EndEditCell(false); }

void TTabulonMemberGrid::FitColumn(int col) {
    int32_t best = 0, width = 0, pole = 0, right = 0;
    // A column outside 1 to ColCount is ignored, so callers may pass an event's column unchecked.
    if (col < 1 || col > ColCount() || control_->GetColBestWidth(col, best) != 0) return;
    control_->get_PoleWidth(pole);
    control_->get_RightWidth(right);
    // A few pixels short of the view's edge: a column ending on it counts as cut.
    constexpr int kSpare = 4;
    const int room = this->width() - pole - right - kSpare;
    // In a view 640 wide with row titles of 120 and a right strip of 16, room is 500: a best width
    // of 620 becomes 500, and one of 50 becomes 80 when that is the new-column width. The lower
    // bound wins over the room, so in a very narrow view a column may reach past the edge.
    const int fitted = std::max(newColWidth_, std::min(static_cast<int>(best), room));
    // Set only when it differs, which spares the control a needless change on each resize.
    if (control_->GetColWidth(col, width) == 0 && width != fitted)
        control_->SetColWidth(col, fitted);
}

void TTabulonMemberGrid::FitColumns() {
    for (int c = 1; c <= ColCount(); ++c) FitColumn(c);
}

// Returns true only when the key has been sent on to the new editor; in the other cases the event
// takes its normal way.
bool TTabulonMemberGrid::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    // Keys of the open drop-down list (a window of its own) stay with it.
    auto* target = qobject_cast<QWidget*>(watched);
    if (!target || target->window() != window()) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Arrows and function keys carry no text and stop here, as do Ctrl shortcuts.
    if (key->modifiers().testFlag(Qt::ControlModifier) || text.size() != 1)
        return QWidget::eventFilter(watched, event);
    // A typing key: a printable character or Backspace.
    const char16_t c = text.at(0).unicode();
    // Enter, Tab and Escape are below 0x20 and pass on unchanged; Backspace (0x08) is the one
    // control character that counts as typing.
    if ((c < 0x20 && c != 0x08) || c == 0x7F) return QWidget::eventFilter(watched, event);
    int32_t col = 0, row = 0, type = 0;
    control_->GetInputCell(col, row);
    // With no input cell col and row stay below 1, and the key passes on.
    if (col < 1 || row < 1 || control_->GetCellType(col, row, type) != 0 || type != 1)
        return QWidget::eventFilter(watched, event);
    // Read before the cell changes its type and written back after, so that the switch does not
    // cost the member its text.
    const std::string value = GetCellValue(col, row);
    control_->SetTextCell(col, row);
    control_->SetCellValue(col, row, Utf8ToUtf16(value));
    // The text cell's editor took the focus: the key goes there.
    QWidget* focus = QApplication::focusWidget();
    // If the focus did not move, the key goes on to the widget it was meant for, where it now
    // meets a text cell.
    if (!focus || focus == watched) return QWidget::eventFilter(watched, event);
    // A copy goes to the editor and the original is swallowed by returning true, so the character
    // is not typed twice. sendEvent delivers before it returns, so the copy can live on the stack.
    QKeyEvent again(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                    static_cast<quint16>(key->count()));
    QCoreApplication::sendEvent(focus, &again);
    return true;
}

void TTabulonMemberGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The room a column may take depends on this widget's width, so all are fitted anew.
    FitColumns();
}

void TTabulonMemberGrid::Sink::OnCellChanged(int32_t col, int32_t, const std::u16string&) {
    // An edit made in the control itself does not pass through SetCellValue; the fit follows from
    // this event.
    grid_.FitColumn(col);
}

void TTabulonMemberGrid::Sink::OnCellLDown(int32_t col, int32_t row) {
    if (grid_.IMemberGrid::OnCellLDown) grid_.IMemberGrid::OnCellLDown(col, row);
}

void TTabulonMemberGrid::Sink::OnDropDown(int32_t col, int32_t row, std::u16string& listText) {
    if (!grid_.IMemberGrid::OnDropDown) return;
    // The handler starts from the control's own list, so one that changes nothing leaves that list
    // in place.
    std::string text = Utf16ToUtf8(listText);
    grid_.IMemberGrid::OnDropDown(col, row, text);
    listText = Utf8ToUtf16(text);
}

namespace {

std::string HexResult(platform::com::HRESULT hr) {
    char text[16];
    // HRESULT is signed while %X takes an unsigned value, hence the cast. The text needs 11 bytes
    // with its end mark.
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(hr));
    return text;
}

// The control's class is registered with `library` as its server.
bool RegisteredAs(const std::string& library) {
    platform::com::ClassRecord record;
    if (platform::com::LookupClass(platform::com::FormatGuid(tabulon::CLSID_Tabulon), record) !=
        platform::com::S_OK)
        return false;
    std::error_code ec;
    // Links and relative parts are resolved for `library` only; the record's path is compared as
    // stored. A file that does not exist sets ec and gives false.
    const std::filesystem::path path = std::filesystem::canonical(library, ec);
    return !ec && path == std::filesystem::path(record.server);
}

}  // namespace

std::optional<std::string> RegisterReportGrid(const std::string& programFolder) {
    using namespace platform::com;
    const std::string library = WithTrailingSlash(programFolder) + kReportGridLibrary;
    const std::string failure = "The member grid control cannot be registered: ";
    std::string error;
    auto registerServer =
        reinterpret_cast<DllRegisterServerFn>(ComponentExport(library, "DllRegisterServer", &error));
    if (!registerServer) return failure + error;
    // A registration that cannot be written (a read-only or full settings
    // folder) does not matter while the record in place names this library.
    if (HRESULT hr = registerServer(); Failed(hr) && !RegisteredAs(library))
        return failure + library + ": its registration failed (" + HexResult(hr) + ")";
    // The lambda outlives this call, so it holds its own copy of the path for the error text.
    return RegisterMemberGrid([library](QWidget* parent) -> std::unique_ptr<IMemberGrid> {
        ComPtr<tabulon::ITabulon> control;
        std::string why;
        const HRESULT hr =
            CreateInstance(FormatGuid(tabulon::CLSID_Tabulon), tabulon::IID_ITabulon, control, &why);
        // Success with a null control counts as a failure too; the reason given by CreateInstance
        // is preferred to the bare code.
        if (Failed(hr) || !control)
            throw std::runtime_error(library + ": the control cannot be created (" +
                                     (why.empty() ? HexResult(hr) : why) + ")");
        return std::make_unique<TTabulonMemberGrid>(std::move(control), parent);
    });
}

}  // namespace plenarium
