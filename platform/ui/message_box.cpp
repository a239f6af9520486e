#include "platform/ui/message_box.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QSpacerItem>
#include <QStyle>
#include <QWindow>
#include <algorithm>

#include "platform/ui/window_frame.h"

namespace platform::ui {

namespace {

// What a window frame's title bar takes beside the title's text: the
// window's icon and its buttons.
constexpr int kTitleBarRoom = 150;
// A list wider than this wraps its lines rather than widen the box further.
constexpr int kWidestList = 1000;
// The scrolling area shows at least this many lines, whatever the screen.
constexpr int kFewestLines = 3;

// A box as wide as its frame needs to show the title whole: a short
// message makes the box as narrow as its text, and the frame cut the title
// ("Lo…ght"). At most half the screen.
void MakeRoomForTitle(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    auto* buttons = box.findChild<QDialogButtonBox*>();
    const int index = grid && buttons ? grid->indexOf(buttons) : -1;
    if (index < 0) return;
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    int width = QFontMetrics(font).horizontalAdvance(box.windowTitle()) + kTitleBarRoom;
    if (const QScreen* screen = box.screen())
        width = std::min(width, screen->availableGeometry().width() / 2);
    // Beside the buttons' row, so the box grows no taller.
    int row = 0, col = 0, rowSpan = 0, colSpan = 0;
    grid->getItemPosition(index, &row, &col, &rowSpan, &colSpan);
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), row, 0,
                  rowSpan, grid->columnCount());
}

// A message box that keeps to the free area of its screen. Qt's box sizes
// itself to its whole text whenever it is shown or laid out; once that size
// does not fit, the text after its first line goes into a scrolling area,
// and each time the box is sized again that area takes what the screen
// leaves free.
class FittingBox final : public QMessageBox {
public:
    FittingBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons,
               QWidget* parent)
        : QMessageBox(icon, title, text, buttons, parent), whole_(text) {
        // Messages quote file names and file contents: never read as markup.
        setTextFormat(Qt::PlainText);
        MakeRoomForTitle(*this);
    }

protected:
    bool event(QEvent* e) override {
        const bool done = QMessageBox::event(e);
        if (e->type() == QEvent::LayoutRequest) Fit();
        return done;
    }
    void showEvent(QShowEvent* e) override {
        QMessageBox::showEvent(e);
        if (!Fit() || e->spontaneous()) return;
        // Placed at Qt's size: placed again at this one, its frame too on the screen.
        PlaceOnScreen();
        setAttribute(Qt::WA_Moved, false);
    }

private:
    // True when the box was given a size of its own.
    bool Fit() {
        const QScreen* screen = this->screen();
        if (!isVisible() || !screen) return false;
        const QSize room = screen->availableGeometry().size() - kWindowFrameRoom;
        if (!list_) {
            if (width() <= room.width() && height() <= room.height()) return false;
            wholeWidth_ = width();
            MakeList();
        }
        const int frame = 2 * list_->frameWidth();
        const int bar = list_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list_);
        const QMargins margins = listText_->contentsMargins();
        const int lines = QFontMetrics(listText_->font()).size(0, listText_->text()).width() +
                          margins.left() + margins.right();
        const int wanted = std::min(lines + frame + bar, kWidestList) + besideList_;
        const int w = std::min(room.width(), std::max(wholeWidth_, wanted));
        list_->setMinimumWidth(w - besideList_);
        const int textHeight = listText_->heightForWidth(w - besideList_ - frame - bar) + frame;
        // The list at a fixed height: the layout then gives the rest.
        if (list_->minimumHeight() != list_->maximumHeight()) list_->setFixedHeight(0);
        QLayout* grid = layout();
        const int all = grid->hasHeightForWidth() ? grid->totalHeightForWidth(w)
                                                  : grid->totalMinimumSize().height();
        const int rest = all - list_->minimumHeight();
        const int fewest = kFewestLines * listText_->fontMetrics().lineSpacing() + frame;
        const int h = std::max(fewest, std::min(textHeight, room.height() - rest));
        list_->setFixedHeight(h);
        setFixedSize(w, rest + h);
        return true;
    }

    // Centred on its owner's window (or the screen), moved so far as its
    // frame, title bar included, needs to lie on the free area of its screen.
    void PlaceOnScreen() {
        const QScreen* screen = this->screen();
        if (!screen) return;
        const QRect free = screen->availableGeometry();
        // The frame as the window system knows it, no smaller than the room a
        // frame is given (it is not known before a window manager frames it).
        const QMargins known = windowHandle() ? windowHandle()->frameMargins() : QMargins();
        const int side = kWindowFrameRoom.width() / 2;
        const QMargins frame(
            std::max(known.left(), side), std::max(known.top(), kWindowTitleRoom),
            std::max(known.right(), side),
            std::max(known.bottom(), kWindowFrameRoom.height() - kWindowTitleRoom));
        QRect inner(QPoint(), size());
        const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
        inner.moveCenter(owner && owner->isVisible() ? owner->frameGeometry().center()
                                                     : free.center());
        auto within = [](int at, int low, int high) { return std::max(low, std::min(at, high)); };
        inner.moveLeft(within(inner.left(), free.left() + frame.left(),
                              free.right() + 1 - frame.right() - inner.width()));
        inner.moveTop(within(inner.top(), free.top() + frame.top(),
                             free.bottom() + 1 - frame.bottom() - inner.height()));
        setGeometry(inner);
    }

    // The first line stays the box's text; the rest scrolls below it.
    void MakeList() {
        const qsizetype cut = whole_.indexOf('\n');
        QString first = cut < 0 ? QString() : whole_.left(cut);
        QString rest = cut < 0 ? whole_ : whole_.mid(cut + 1);
        while (rest.startsWith('\n')) rest.remove(0, 1);

        listText_ = new QLabel(rest);
        listText_->setObjectName("MessageList");
        listText_->setTextFormat(Qt::PlainText);
        listText_->setWordWrap(true);
        listText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        listText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
        listText_->setContentsMargins(4, 2, 4, 2);
        list_ = new QScrollArea;
        list_->setObjectName("MessageListArea");
        list_->setWidgetResizable(true);
        list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list_->setWidget(listText_);

        // Below the text, in its column: the icon spans both rows.
        auto* grid = static_cast<QGridLayout*>(layout());
        int row = 0, col = 0, rowSpan = 0, colSpan = 0;
        grid->getItemPosition(grid->indexOf(findChild<QLabel*>("qt_msgbox_label")), &row, &col,
                              &rowSpan, &colSpan);
        grid->addWidget(list_, row + 1, col);
        list_->show();  // now: a hidden widget takes no room in the layout
        // What the box takes beside the list: margins, icon, spacing.
        constexpr int probe = 10000;
        list_->setMinimumWidth(probe);
        besideList_ = grid->totalMinimumSize().width() - probe;
        setText(first);
    }

    QString whole_;
    QScrollArea* list_ = nullptr;
    QLabel* listText_ = nullptr;
    int besideList_ = 0;
    int wholeWidth_ = 0;  // Qt's width for the whole text
};

}  // namespace

QMessageBox::StandardButton RunMessageBox(QMessageBox::Icon icon, const QString& title,
                                          const QString& text, QMessageBox::StandardButtons buttons,
                                          QMessageBox::StandardButton defaultButton,
                                          QWidget* parent) {
    FittingBox box(icon, title, text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace platform::ui
