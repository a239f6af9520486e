#pragma once
// The member grid on the report control: IMemberGrid over ITabulon, the
// control's widget filling this one. UTF-8 here, UTF-16 at the interface.
// The control's OnCellLDown and OnDropDown events reach the grid's handlers.
#include <QWidget>
#include <optional>
#include <string>

#include "editor/mainwin/member_grid_table.h"
#include "editor/core/member_grid.h"
#include "platform/com/unknown.h"
#include "tabulon/itabulon.h"
#include "tabulon/itabulon_events.h"
#include "tabulon/tabulon_host.h"

namespace plenarium {

class TTabulonMemberGrid : public QWidget, public IMemberGrid {
public:
    // Holds `control` (one reference of its own) and places its widget.
    explicit TTabulonMemberGrid(platform::com::ComPtr<tabulon::ITabulon> control,
                                QWidget* parent = nullptr);
    ~TTabulonMemberGrid() override;

    QWidget* GridWidget() override { return this; }
    // Room for the row titles, up to six columns of a new column's width
    // and every row: the form's size does not follow the members' names.
    QSize sizeHint() const override;
    int ColCount() const override;
    void SetColCount(int value) override;
    int RowCount() const override;
    void SetRowCount(int value) override;
    void SetCellFontSize(int col, int row, int size) override;
    void SetCellValue(int col, int row, const std::string& value) override;
    std::string GetCellValue(int col, int row) const override;
    void SetRowHeaderWidth(int width) override;
    void SetPoleText(int orientation, int index, const std::string& text) override;
    void SetDropCell(int col, int row, const std::string& listText) override;
    void InvalidatePaint() override;
    void ValidatePaint() override;
    void GetSelectCell(int& col1, int& row1, int& col2, int& row2) const override;
    void DeleteCol(int col, int count) override;
    void EndEdit() override;

    // Member columns as wide as their widest text, never narrower than a
    // new column nor wider than the room right of the row titles.
    void FitColumn(int col);
    void FitColumns();

    tabulon::ITabulon& Control() const { return *control_; }
    // The control's widget; null when it has none.
    QWidget* ControlWidget() const { return controlWidget_; }
    // The sink the control fires its events into.
    tabulon::ITabulonEvents& Events() { return sink_; }

protected:
    // A typing key on a member's drop-down cell first makes it a text cell
    // again, keeping its value, so that the key opens its editor as it does
    // on any text cell: a member can be typed as well as picked.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class Sink : public tabulon::ITabulonEvents {
    public:
        explicit Sink(TTabulonMemberGrid& grid) : grid_(grid) {}
        void OnCellLDown(int32_t col, int32_t row) override;
        void OnDropDown(int32_t col, int32_t row, std::u16string& listText) override;
        void OnCellChanged(int32_t col, int32_t row, const std::u16string& value) override;

    private:
        TTabulonMemberGrid& grid_;
    };

    platform::com::ComPtr<tabulon::ITabulon> control_;
    platform::com::ComPtr<tabulon::ITabulonHost> host_;
    QWidget* controlWidget_ = nullptr;
    int newColWidth_ = 80;  // the width the control gives a new column
    Sink sink_{*this};
};

// The control's library in the program folder.
inline constexpr const char* kReportGridLibrary = "libtabulon.so";

// The start-up's step for the report control: loads the library from
// `programFolder`, runs its registration and
// registers a member-grid factory that creates the control by its class
// identifier. The failure's text, naming the library and the reason, when
// any of these fails.
std::optional<std::string> RegisterReportGrid(const std::string& programFolder);

}  // namespace plenarium
