#include "editor/formkit/property_form.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPalette>
#include <QPixmapCache>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QtMath>
#include <algorithm>
#include <memory>
#include <unordered_map>

#include "editor/core/document.h"
#include "editor/core/editor_context.h"
#include "editor/core/field_checks.h"
#include "editor/core/pickers.h"
#include "editor/core/zone_groups.h"
#include "editor/formkit/form_driver.h"
#include "editor/formkit/member_grid_binding.h"
#include "editor/mainwin/member_grid_table.h"
#include "editor/model/nocase.h"
#include "editor/model/node_class_info.h"
#include "platform/ui/combo_popup.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/language.h"
#include "platform/ui/window_frame.h"

namespace plenarium::forms {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Grid columns of one column of rows: label, control, unit, star.
constexpr int kColumnSpan = 4;
// The widest caption on a form of several columns of rows; longer ones wrap.
constexpr int kWrappedLabelWidth = 300;

// A caption pair as the form's caption setter picks it; a legacy form (or a
// row with no English text) keeps its Chinese design text.
const std::string& Pick(bool legacy, const std::string& en, const std::string& cn) {
    if (legacy || en.empty() || platform::ui::UseChinese()) return cn;
    return en;
}

bool NoCaseLess(const std::string& a, const std::string& b) {
    return QString::compare(Q(a), Q(b), Qt::CaseInsensitive) < 0;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            lines.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return lines;
}

// A plain one-line text shaped for a font: its glyphs, kept for painting,
// and its size.
struct ShapedText {
    QTextLayout layout;
    QSize size;
};

// The shaped text of `text` in `font`, shared by every row label that shows
// it: units and stars repeat down a form, and a form opened again shows the
// same captions. Shaping is most of what a row label costs.
std::shared_ptr<const ShapedText> Shaped(const QString& text, const QFont& font,
                                         Qt::LayoutDirection direction) {
    struct Key {
        QString text;
        QFont font;
        Qt::LayoutDirection direction;
        bool operator==(const Key& o) const {
            return text == o.text && direction == o.direction && font == o.font;
        }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return qHash(k.text, qHash(k.font)) ^ static_cast<size_t>(k.direction);
        }
    };
    using Cache = std::unordered_map<Key, std::shared_ptr<const ShapedText>, KeyHash>;
    // Emptied with the application: fonts must not outlive it.
    static Cache& cache = *[] {
        auto* c = new Cache;
        QObject::connect(qApp, &QObject::destroyed, [c] { c->clear(); });
        return c;
    }();
    Key key{text, font, direction};
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    if (cache.size() >= 4096) cache.clear();  // the texts of many forms: start over
    auto shaped = std::make_shared<ShapedText>();
    QTextLayout& l = shaped->layout;
    l.setText(text);
    l.setFont(font);
    l.setCacheEnabled(true);  // the glyphs stay for painting
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(direction);
    l.setTextOption(option);
    l.beginLayout();
    QTextLine line = l.createLine();
    line.setLineWidth(QWIDGETSIZE_MAX);
    l.endLayout();
    shaped->size = QSize(qCeil(line.naturalTextWidth()), qCeil(line.height()));
    return cache.emplace(std::move(key), std::move(shaped)).first->second;
}

// A row's caption, unit or star: plain text on one line, shaped once for its
// size and its painting. A QLabel shapes its text for each size it is asked
// and again at every paint, which costs a form of many rows much of its
// opening time. Other texts (rich, wrapped, framed) paint as a QLabel.
class TRowLabel : public QLabel {
public:
    using QLabel::QLabel;

    QSize sizeHint() const override {
        if (!Plain()) return QLabel::sizeHint();
        const QMargins m = contentsMargins();
        return Laid().size.grownBy(m).expandedTo(minimumSize());
    }
    QSize minimumSizeHint() const override {
        return Plain() ? sizeHint() : QLabel::minimumSizeHint();
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        if (!Plain()) {
            QLabel::paintEvent(e);
            return;
        }
        const ShapedText& l = Laid();
        const QRect r = contentsRect();
        const Qt::Alignment a = QStyle::visualAlignment(layoutDirection(), alignment());
        const qreal w = l.layout.lineAt(0).naturalTextWidth();
        qreal x = r.left();
        if (a & Qt::AlignRight)
            x = r.left() + r.width() - w;
        else if (a & Qt::AlignHCenter)
            x = r.left() + (r.width() - w) / 2;
        qreal y = r.top();
        if (a & Qt::AlignBottom)
            y = r.bottom() + 1 - l.size.height();
        else if (a & Qt::AlignVCenter)
            y = r.top() + (r.height() - l.size.height()) / 2;
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        l.layout.draw(&painter, QPointF(x, y));
    }

private:
    bool Plain() const {
        return textFormat() != Qt::RichText && !wordWrap() && margin() == 0 && indent() <= 0 &&
               frameWidth() == 0 && !Qt::mightBeRichText(text());
    }
    const ShapedText& Laid() const {
        const QString t = text();
        if (!laid_ || laidText_ != t || laidFont_ != font() ||
            laidDirection_ != layoutDirection()) {
            laidText_ = t;
            laidFont_ = font();
            laidDirection_ = layoutDirection();
            laid_ = Shaped(t, laidFont_, laidDirection_);
        }
        return *laid_;
    }

    mutable std::shared_ptr<const ShapedText> laid_;
    mutable QString laidText_;
    mutable QFont laidFont_;
    mutable Qt::LayoutDirection laidDirection_ = Qt::LeftToRight;
};

// The application's style, with the frame of a line edit drawn once per
// size, state and palette and then copied: the style strokes a rounded
// outline with antialiasing, which made the frames of a large form a tenth
// of its opening time. Everything else is the style's own. Null when the
// application's style cannot be made again by its name.
class TFrameCachingStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p,
                       const QWidget* w) const override {
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(opt);
        if (pe != PE_FrameLineEdit || !frame || !Cacheable(*p) || opt->rect.isEmpty()) {
            QProxyStyle::drawPrimitive(pe, opt, p, w);
            return;
        }
        const qreal dpr = p->device()->devicePixelRatio();
        const QString key = QStringLiteral("plenarium-edit-frame-%1x%2-%3-%4-%5-%6-%7")
                                .arg(opt->rect.width())
                                .arg(opt->rect.height())
                                .arg(uint(opt->state))
                                .arg(int(opt->direction))
                                .arg(opt->palette.cacheKey())
                                .arg(frame->lineWidth)
                                .arg(dpr);
        QPixmap pixmap;
        if (!QPixmapCache::find(key, &pixmap)) {
            pixmap = QPixmap(opt->rect.size() * dpr);
            pixmap.setDevicePixelRatio(dpr);
            pixmap.fill(Qt::transparent);
            QStyleOptionFrame at = *frame;
            at.rect = QRect(QPoint(), opt->rect.size());
            QPainter painter(&pixmap);
            QProxyStyle::drawPrimitive(pe, &at, &painter, w);
            painter.end();
            QPixmapCache::insert(key, pixmap);
        }
        p->drawPixmap(opt->rect.topLeft(), pixmap);
    }

private:
    static bool Cacheable(const QPainter& p) {
        return p.transform().type() <= QTransform::TxTranslate && p.opacity() == 1.0 &&
               p.compositionMode() == QPainter::CompositionMode_SourceOver;
    }
};

// A combo box in simple style: an edit box without the drop-down button;
// the arrow keys step through its items.
class TSimpleComboStyle : public TFrameCachingStyle {
public:
    using TFrameCachingStyle::TFrameCachingStyle;

    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                            const QWidget* w) const override {
        if (cc != CC_ComboBox) {
            TFrameCachingStyle::drawComplexControl(cc, opt, p, w);
            return;
        }
        QStyleOptionFrame frame;
        frame.QStyleOption::operator=(*opt);
        frame.lineWidth = proxy()->pixelMetric(PM_DefaultFrameWidth, opt, w);
        frame.midLineWidth = 0;
        frame.state |= State_Sunken;
        proxy()->drawPrimitive(PE_PanelLineEdit, &frame, p, w);
    }
    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex* opt, SubControl sc,
                         const QWidget* w) const override {
        if (cc == CC_ComboBox && sc == SC_ComboBoxArrow) return {};
        if (cc == CC_ComboBox && sc == SC_ComboBoxEditField) {
            const int f = proxy()->pixelMetric(PM_DefaultFrameWidth, opt, w);
            return opt->rect.adjusted(f, f, -f, -f);
        }
        return TFrameCachingStyle::subControlRect(cc, opt, sc, w);
    }
    SubControl hitTestComplexControl(ComplexControl cc, const QStyleOptionComplex* opt,
                                     const QPoint& pt, const QWidget* w) const override {
        if (cc == CC_ComboBox) return opt->rect.contains(pt) ? SC_ComboBoxEditField : SC_None;
        return TFrameCachingStyle::hitTestComplexControl(cc, opt, pt, w);
    }
};

// The one instance of style S over the current application style; null when
// the application's style cannot be made again by its name.
template <class S>
QStyle* StyleOver() {
    static QPointer<S> style;
    static QString base;
    QStyle* app = QApplication::style();
    if (!app) return nullptr;
    const QString name = app->name();
    if (style && base == name) return style;
    if (!QStyleFactory::keys().contains(name, Qt::CaseInsensitive)) return nullptr;
    // The previous instance stays for the forms that use it; the application
    // deletes it.
    style = new S(name);
    style->setParent(qApp);
    base = name;
    return style;
}

// The red star of a required field.
QLabel* Star(QWidget* parent, const std::string& name) {
    auto* star = new TRowLabel("*", parent);
    star->setObjectName(Q(name));
    // A palette: a style sheet per label would cost the form its opening time.
    QPalette red = star->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    star->setPalette(red);
    return star;
}

}  // namespace

std::vector<std::string> GridListItems(const FormDescription& desc, const TGraphDocument& doc,
                                       const IMemberGrid& grid, int col, int row) {
    if (row < 1 || row > static_cast<int>(desc.gridLists.size())) return {};
    const GridList& l = desc.gridLists[row - 1];
    auto& d = const_cast<TGraphDocument&>(doc);
    std::string text;
    ComboItems items;
    auto list = [&d](const std::string& group) {
        return d.ListOfGroup(group == "Objects" ? "Components" : group);
    };
    auto portNodes = [&](bool inlets) {
        const TGraphNode* node = doc.FindNodeByName(grid.GetCellValue(col, 2));
        if (!node) return;
        for (const TNode& p : inlets ? node->Inlets : node->Outlets)
            items.push_back(node->PortNodeName(p));
        for (const TNode& p : node->Internals) items.push_back(node->PortNodeName(p));
    };
    switch (l.kind) {
        case GridList::None:
            break;
        case GridList::Fixed:
            items = l.items;
            break;
        case GridList::ComponentTypes:
            ListComponentTypes(doc, text);
            break;
        case GridList::DiagramTypes: {
            // Each drawn device's object type once, last to first, case ignored.
            for (int i = doc.Objects.Count() - 1; i >= 0; --i) {
                const auto* node = dynamic_cast<const TGraphNode*>(doc.Objects.Items(i));
                if (!node || node->IsConnector()) continue;
                const std::string type = doc.Names.IdfTypeOfClass(node->ClassName());
                if (type.empty()) continue;
                bool seen = false;
                for (const std::string& s : items) seen = seen || SameTextAscii(s, type);
                if (!seen) items.push_back(type);
            }
            break;
        }
        case GridList::Objects:
            if (ListRef r = list(l.group)) ListObjectNames(doc, r, text, {});
            break;
        case GridList::ObjectsOfRow1Type:
            if (ListRef r = list(l.group)) ListObjectNames(doc, r, text, grid.GetCellValue(col, 1));
            break;
        case GridList::ZoneEquipmentOfRow1Type: {
            const std::string type = grid.GetCellValue(col, 1);
            if (type.empty()) break;
            if (type == "ZoneHVAC:AirDistributionUnit") {
                for (int i = doc.Objects.Count() - 1; i >= 0; --i) {
                    const auto* node = dynamic_cast<const TGraphNode*>(doc.Objects.Items(i));
                    if (!node || node->IsConnector() || !IsAirTerminal(*node) || !node->Data())
                        continue;
                    const std::string* unit = node->Data()->FindProp("AirDistributionUnitName");
                    items.push_back(unit ? *unit : std::string());
                }
                break;
            }
            if (ListRef r = list(l.group)) ListObjectNames(doc, r, text, type);
            break;
        }
        case GridList::Nodes:
            ListNodeNames(doc, text);
            break;
        case GridList::Zones:
            ListZoneNames(doc, text);
            break;
        case GridList::Surfaces:
            FillSurfaceNames(doc, items);
            break;
        case GridList::GroupTypes:
            IdfTypesOfGroup(l.group, text);
            break;
        case GridList::InletNodesOfRow2:
            portNodes(true);
            break;
        case GridList::OutletNodesOfRow2:
            portNodes(false);
            break;
        case GridList::DrawnOfRow1Type: {
            const std::string type = grid.GetCellValue(col, 1);
            for (size_t t = 0; t < l.items.size() && t < l.classes.size(); ++t) {
                if (l.items[t] != type) continue;
                for (int i = 0; i < doc.Objects.Count(); ++i) {
                    const TGraphObject* o = doc.Objects.Items(i);
                    if (o->ClassName() == l.classes[t]) items.push_back(o->Text);
                }
                break;
            }
            break;
        }
    }
    for (std::string& s : SplitLines(text)) items.push_back(std::move(s));
    return items;
}

// ---------------------------------------------------------------- TFormCombo

namespace {

// A key that edits a field's text: a printable character or an editing key;
// the list keys (arrows up and down, Enter, Escape, Tab) are not.
bool IsTypingKey(const QKeyEvent& k) {
    switch (k.key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
            return true;
        default:
            break;
    }
    const QString text = k.text();
    return !text.isEmpty() && text.at(0).isPrint();
}

// Stands in for a combo's completer until the combo takes the focus or a key:
// the combo then makes its own. Building a completer per combo would cost a
// form with many combos much of its opening time.
QCompleter* PendingCompleter() {
    static QPointer<QCompleter> pending;
    if (!pending) pending = new QCompleter(qApp);
    return pending;
}

}  // namespace

TFormCombo::TFormCombo(QWidget* parent) : QComboBox(parent) {
    // Editable through its own line edit: setEditable would also build the
    // popup's container now, which forms with many combos cannot afford.
    auto* edit = new QLineEdit(this);
    edit->setCompleter(PendingCompleter());  // no completer made for it now
    setLineEdit(edit);
    setInsertPolicy(QComboBox::NoInsert);
    edit->installEventFilter(this);
    platform::ui::WheelOnlyWhenFocused(*this);
}

QSize TFormCombo::minimumSizeHint() const {
    // Squeezed, a combo is no narrower than an edit box needs, whatever the
    // length of its items: its list opens as wide as they are.
    QSize least = QComboBox::minimumSizeHint();
    const int room = fontMetrics().horizontalAdvance(QLatin1Char('x')) * 12 +
                     style()->pixelMetric(QStyle::PM_ScrollBarExtent) * 2;
    least.setWidth(std::min(least.width(), room));
    return least;
}

void TFormCombo::MakeCompleter() {
    if (lineEdit()->completer() != PendingCompleter()) return;
    // As the combo would have made it: inline, letter case ignored.
    auto* completer = new QCompleter(model(), lineEdit());
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setCompletionMode(QCompleter::InlineCompletion);
    completer->setCompletionColumn(modelColumn());
    setCompleter(completer);
}

void TFormCombo::focusInEvent(QFocusEvent* e) {
    MakeCompleter();
    QComboBox::focusInEvent(e);
}

void TFormCombo::SetItems(const std::vector<std::string>& items) {
    const QString text = currentText();
    std::vector<std::string> sorted = items;
    if (Sorted) std::stable_sort(sorted.begin(), sorted.end(), NoCaseLess);
    blockSignals(true);
    clear();
    for (const std::string& s : sorted) addItem(Q(s));
    setCurrentIndex(-1);
    setEditText(text);
    blockSignals(false);
}

std::vector<std::string> TFormCombo::Items() const {
    std::vector<std::string> items;
    for (int i = 0; i < count(); ++i) items.push_back(itemText(i).toStdString());
    return items;
}

void TFormCombo::DropDown() {
    if (OnDropDown) OnDropDown();
}

void TFormCombo::showPopup() {
    DropDown();
    platform::ui::WidenPopupToItems(*this);
    // The open list takes the keys; a combo that drops down on a key hands
    // the typing ones on to its field, so typing goes on with the list shown.
    if (Keys == KeyMode::DropOnKey || Keys == KeyMode::DropOnKeyNoSort)
        view()->installEventFilter(this);
    QComboBox::showPopup();
    // A list typing opened is not what a click beside it was aimed at: the
    // click reaches another field or a button, not only closes the list.
    platform::ui::PassPressesBesideThePopup(*this, droppedByTyping_);
}

void TFormCombo::keyPressEvent(QKeyEvent* e) {
    MakeCompleter();
    // An arrow key steps from the item the field shows, not from the list's start.
    const bool step = e->key() == Qt::Key_Up || e->key() == Qt::Key_Down ||
                      e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown;
    if (step && !(e->modifiers() & Qt::AltModifier)) {
        const int shown = findText(currentText(), Qt::MatchFixedString);
        if (shown >= 0 && shown != currentIndex()) {
            blockSignals(true);
            setCurrentIndex(shown);
            blockSignals(false);
        }
    }
    if (!e->text().isEmpty()) DropForTyping();
    QComboBox::keyPressEvent(e);
}

void TFormCombo::DropForTyping() {
    if (Keys != KeyMode::DropOnKey && Keys != KeyMode::DropOnKeyNoSort) return;
    if (!view()->isVisible()) {
        droppedByTyping_ = true;
        showPopup();
        droppedByTyping_ = false;
    }
    if (Keys == KeyMode::DropOnKey && !Sorted) {
        Sorted = true;
        SetItems(Items());
    }
    view()->setCurrentIndex(QModelIndex());  // the text types; no item is picked
}

bool TFormCombo::RefusesTyping() const { return lineEdit() && lineEdit()->isReadOnly(); }

// A read-only combo takes no input-method text either, whether the platform
// sends it to the combo or to its line edit; committed text drops the list
// as a typed key does.
void TFormCombo::inputMethodEvent(QInputMethodEvent* e) {
    if (RefusesTyping()) {
        e->ignore();
        return;
    }
    if (!e->commitString().isEmpty()) DropForTyping();
    QComboBox::inputMethodEvent(e);
}

QVariant TFormCombo::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (query == Qt::ImEnabled && RefusesTyping()) return false;
    return QComboBox::inputMethodQuery(query);
}

bool TFormCombo::eventFilter(QObject* watched, QEvent* e) {
    if (watched == lineEdit() && (e->type() == QEvent::KeyPress || e->type() == QEvent::FocusIn))
        MakeCompleter();
    if (watched == lineEdit() && e->type() == QEvent::InputMethod) {
        if (RefusesTyping()) {
            e->ignore();
            return true;
        }
        if (!static_cast<QInputMethodEvent*>(e)->commitString().isEmpty()) DropForTyping();
    }
    if (watched == view() && e->type() == QEvent::InputMethod) {
        QApplication::sendEvent(lineEdit(), e);  // the open list hands text on to its field
        view()->setCurrentIndex(QModelIndex());
        return true;
    }
    if (watched == view() && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (IsTypingKey(*k)) {
            // Typed text is the field's value until an arrow key picks an item.
            QApplication::sendEvent(lineEdit(), e);
            view()->setCurrentIndex(QModelIndex());
            return true;
        }
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            !view()->currentIndex().isValid()) {
            hidePopup();
            return true;
        }
    }
    return QComboBox::eventFilter(watched, e);
}

// ------------------------------------------------------------- TPropertyForm

TPropertyForm::TPropertyForm(const FormDescription& desc, TGraphDocument* doc, QWidget* parent)
    : QDialog(parent), desc_(desc), doc_(doc) {
    setObjectName(Q(desc.formClass.empty() ? std::string("TFrm") : desc.formClass.substr(1)));
    setWindowTitle(Q(Pick(desc.legacy, desc.captionEn, desc.captionCn)));
    if (!desc.sizeable) setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    if (desc.minimizeBox || desc.maximizeBox) {
        setWindowFlag(Qt::CustomizeWindowHint);
        setWindowFlag(Qt::WindowTitleHint);
        setWindowFlag(Qt::WindowSystemMenuHint);
        setWindowFlag(Qt::WindowCloseButtonHint);
        setWindowFlag(Qt::WindowMinimizeButtonHint, desc.minimizeBox);
        setWindowFlag(Qt::WindowMaximizeButtonHint, desc.maximizeBox);
    }

    auto* outer = new QVBoxLayout(this);
    std::vector<QWidget*> areas;
    if (desc.pages.empty()) {
        auto* panel = new QFrame(this);
        panel->setObjectName("Panel1");
        outer->addWidget(panel);
        areas.push_back(panel);
    } else {
        pages_ = new QTabWidget(this);
        pages_->setObjectName("PageControl1");
        for (size_t i = 0; i < desc.pages.size(); ++i) {
            auto* sheet = new QWidget;
            sheet->setObjectName(QString("TabSheet%1").arg(i + 1));
            pages_->addTab(sheet, Q(Pick(desc.legacy, desc.pages[i].en, desc.pages[i].cn)));
            areas.push_back(sheet);
        }
        outer->addWidget(pages_);
        // A click on a tab takes the focus to the tab bar, as a click on a
        // button takes it to the button: the field left is checked on its
        // own page, and no field of the new page is entered.
        pages_->tabBar()->setFocusPolicy(Qt::StrongFocus);
        pages_->tabBar()->installEventFilter(this);
        pages_->installEventFilter(this);  // page turns by Ctrl+Tab
    }
    int columns = 1;
    for (const FieldSpec& f : desc.fields) columns = std::max(columns, f.column + 1);
    auto areaOf = [&areas](const FieldSpec& f) {
        return std::min<size_t>(f.page < 0 ? 0 : f.page, areas.size() - 1);
    };
    // Areas with more than one column of rows.
    std::vector<bool> wide(areas.size(), false);
    for (const FieldSpec& f : desc.fields)
        if (f.column > 0) wide[areaOf(f)] = true;
    for (QWidget* area : areas) {
        auto* grid = new QGridLayout(area);
        for (int c = 0; c < columns; ++c) grid->setColumnStretch(kColumnSpan * c + 1, 1);
    }
    // Rows of each area, and the next row of each of its columns.
    std::vector<int> rows(areas.size(), 0);
    std::vector<std::vector<int>> columnRows(areas.size(), std::vector<int>(columns, 0));
    for (size_t i = 0; i < desc.fields.size(); ++i) {
        if (!desc.zoneList.name.empty() && desc.zoneList.row == i) {
            BuildZoneList(areas[0], rows[0]++);
            columnRows[0][0] = rows[0];
        }
        const FieldSpec& f = desc.fields[i];
        const size_t a = areaOf(f);
        const int c = std::max(f.column, 0);
        const int row = columnRows[a][c]++;
        // A caption above its field takes a grid row of its own.
        const int gridRow = desc.labelsAbove ? 2 * row : row;
        BuildField(f, areas[a], gridRow, kColumnSpan * c, wide[a]);
        rows[a] = std::max(rows[a], gridRow + (desc.labelsAbove ? 2 : 1));
    }
    if (!desc.zoneList.name.empty() && desc.zoneList.row >= desc.fields.size())
        BuildZoneList(areas[0], rows[0]++);
    if (!desc.gridRows.empty()) BuildMembersGrid(areas[0], rows[0]++);
    if (!desc.portList.empty()) BuildPortList(areas[0], rows[0]++);
    for (size_t a = 0; a < areas.size(); ++a)
        static_cast<QGridLayout*>(areas[a]->layout())->setRowStretch(rows[a], 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ok_ = new QPushButton(Q(Pick(desc.legacy, desc.okCaption.en, desc.okCaption.cn)), this);
    ok_->setObjectName(Q(desc.okName));
    cancel_ =
        new QPushButton(Q(Pick(desc.legacy, desc.cancelCaption.en, desc.cancelCaption.cn)), this);
    cancel_->setObjectName(Q(desc.cancelName));
    if (desc.keysClose) {
        ok_->setDefault(true);
    } else {
        // No button becomes the default when it takes the focus or the form opens.
        ok_->setAutoDefault(false);
        cancel_->setAutoDefault(false);
    }
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    outer->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    // Mirrors: every change of the text reaches the targets.
    for (const FieldSpec& f : desc.fields) {
        if (f.mirrors.empty()) continue;
        QWidget* src = Control(f.prop);
        std::vector<QWidget*> targets;
        for (const std::string& m : f.mirrors) {
            if (QWidget* t = Control(m)) {
                targets.push_back(t);
                mirrorSource_.emplace(t, src);
            }
        }
        auto copy = [src, targets] {
            for (QWidget* t : targets) SetTextOf(t, TextOf(src));
        };
        if (auto* e = qobject_cast<QLineEdit*>(src))
            connect(e, &QLineEdit::textChanged, this, copy);
        if (auto* c = qobject_cast<QComboBox*>(src))
            connect(c, &QComboBox::editTextChanged, this, copy);
    }
    // Set buttons: the zone-node picker fills their field, the surface-group
    // picker edits its list.
    for (const FieldSpec& f : desc.fields) {
        if (f.setButton.empty()) continue;
        auto* set = new QPushButton(Q(Pick(desc.legacy, f.setCaption.en, f.setCaption.cn)), this);
        set->setObjectName(Q(f.setButton));
        PlaceBeside(f.prop, set);
        QWidget* target = Control(f.prop);
        if (f.setPicker == SetPicker::SurfaceGroups) {
            connect(set, &QPushButton::clicked, this, [this, target] {
                if (std::optional<std::string> names = PickSurfaceGroupNames(doc_, TextOf(target)))
                    SetTextOf(target, *names);
            });
        } else {
            connect(set, &QPushButton::clicked, this, [target] {
                if (std::optional<std::string> name = PickZoneNodeName()) SetTextOf(target, *name);
            });
        }
    }
    if (pages_) pages_->setCurrentIndex(std::clamp(desc.openPage, 0, pages_->count() - 1));
    if (desc.special) desc.special(*this);
    // Every button of the form that a click focuses, OK and Cancel as Set,
    // New or the member grid's "+" and "x", loses a press past a failing
    // field; the grid's own buttons take no focus and keep theirs.
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->focusPolicy() & Qt::ClickFocus) b->installEventFilter(this);
    // So does a press on the member grid: no cell is chosen, no list opened.
    if (grid_)
        for (QWidget* w : grid_->GridWidget()->findChildren<QWidget*>())
            w->installEventFilter(this);
    FitToScreen();

    // The focus leaving the panel for another control of this window runs
    // the panel's name check; a move to a message box or popup does not.
    if (!desc.panelNameCheck.empty() && desc.pages.empty()) {
        QWidget* panel = areas.front();
        panelExit_ = connect(qApp, &QApplication::focusChanged, this,
                             [this, panel](QWidget* old, QWidget* now) {
                                 if (!old || !now || inExitCheck_ || !panel->isAncestorOf(old) ||
                                     panel->isAncestorOf(now) || !isAncestorOf(now) ||
                                     QApplication::focusWidget() != now)
                                     return;
                                 RunPanelExitHandler();
                             });
    }
}

namespace {

// What a page control takes beside its tab bar.
constexpr int kTabBarRoom = 4;

}  // namespace

void TPropertyForm::FitToScreen() {
    const QScreen* screen =
        parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QSize room = screen->availableGeometry().size() - platform::ui::kWindowFrameRoom;
    const QSize least = minimumSizeHint();
    const bool given = desc_.width > 0 && desc_.height > 0;
    QSize want = (given ? QSize(desc_.width, desc_.height) : sizeHint()).expandedTo(least);
    // Wide enough for every page's tab, where the screen has room, so no
    // page hides behind the tab bar's scroll buttons.
    if (pages_) {
        const QMargins m = layout()->contentsMargins();
        const int tabs = pages_->tabBar()->sizeHint().width() + m.left() + m.right() + kTabBarRoom;
        want.setWidth(std::max(want.width(), tabs));
    }
    if (least.width() > room.width() || least.height() > room.height()) {
        // Room for the vertical scroll bar beside the fields.
        if (least.height() > room.height())
            want.rwidth() += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        // The pages (or the panel) scroll inside the window; the buttons stay below them.
        if (pages_) {
            const int current = pages_->currentIndex();
            for (int i = 0; i < pages_->count(); ++i) {
                QWidget* sheet = pages_->widget(i);
                const QString caption = pages_->tabText(i);
                pages_->removeTab(i);
                auto* scroll = new QScrollArea(pages_);
                Scroll(sheet, scroll);
                pages_->insertTab(i, scroll, caption);
            }
            pages_->setCurrentIndex(current);
            pages_->updateGeometry();
        } else if (QWidget* panel = findChild<QWidget*>("Panel1", Qt::FindDirectChildrenOnly)) {
            auto* scroll = new QScrollArea(this);
            delete layout()->replaceWidget(panel, scroll);
            Scroll(panel, scroll);
        }
        layout()->invalidate();
    }
    // Sized here also where the rows fit: left unsized, a window opens at
    // most two thirds of its screen wide and high, its fields squeezed.
    resize(want.boundedTo(room));
}

void TPropertyForm::Scroll(QWidget* area, QScrollArea* scroll) {
    scroll->setObjectName(area->objectName() + "Scroll");
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(area);
    // The page's own background shows through, as on a page that fits.
    scroll->viewport()->setAutoFillBackground(false);
}

QWidget* TPropertyForm::Area(QWidget* page) {
    auto* scroll = qobject_cast<QScrollArea*>(page);
    return scroll && scroll->widget() ? scroll->widget() : page;
}

TPropertyForm::~TPropertyForm() {
    if (panelExit_) disconnect(panelExit_);
}

void TPropertyForm::BuildMembersGrid(QWidget* area, int row) {
    IMemberGrid* grid = MakeMemberGrid(area);
    grid->SetColCount(6);
    grid->SetRowCount(static_cast<int>(desc_.gridRows.size()));
    for (int c = 1; c <= grid->ColCount(); ++c)
        for (int r = 1; r <= grid->RowCount(); ++r) grid->SetCellFontSize(c, r, 10);
    grid->SetRowHeaderWidth(desc_.gridPoleWidth);
    for (size_t r = 0; r < desc_.gridRows.size(); ++r) {
        const PageSpec& title = desc_.gridRows[r];
        grid->SetPoleText(1, static_cast<int>(r) + 1, Pick(desc_.legacy, title.en, title.cn));
    }
    auto* layout = static_cast<QGridLayout*>(area->layout());
    layout->addWidget(grid->GridWidget(), row, 0, 1, 3);
    auto* add = new QPushButton("+", area);
    add->setObjectName("BTNAdd");
    auto* del = new QPushButton("x", area);
    del->setObjectName("BTNDelete");
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(del);
    if (desc_.gridStar) buttons->addWidget(Star(area, "Star_MembersList"));
    buttons->addStretch(1);
    layout->addLayout(buttons, row, 3);
    connect(add, &QPushButton::clicked, this, [grid] { AppendGridColumn(*grid); });
    connect(del, &QPushButton::clicked, this, [grid] { DeleteGridColumn(*grid); });
    grid->OnCellLDown = [this](int col, int row) { MembersListCellLDown(col, row); };
    grid->OnDropDown = [this](int col, int row, std::string& list) {
        MembersListDropDown(col, row, list);
    };
    grid_ = grid;
}

void TPropertyForm::BuildPortList(QWidget* area, int row) {
    auto* grid = static_cast<QGridLayout*>(area->layout());
    auto* label =
        new TRowLabel(Q(Pick(desc_.legacy, desc_.portLabel.en, desc_.portLabel.cn)), area);
    label->setObjectName(Q("Label_" + desc_.portList));
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(label, row, 0);
    labels_[desc_.portList] = label;
    ports_ = new QTableWidget(desc_.portRows, 2, area);
    ports_->setObjectName(Q(desc_.portList));
    ports_->horizontalHeader()->hide();
    ports_->verticalHeader()->hide();
    ports_->horizontalHeader()->setDefaultSectionSize(desc_.portColumnWidth);
    ports_->verticalHeader()->setDefaultSectionSize(21);
    // The fixed title column: shaded as a header and not editable.
    const QBrush fixed = ports_->palette().button();
    for (int r = 0; r < desc_.portRows; ++r) {
        auto* title = new QTableWidgetItem;
        title->setFlags(Qt::ItemIsEnabled);
        title->setBackground(fixed);
        ports_->setItem(r, 0, title);
    }
    // Both columns in view beside the vertical scroll bar.
    ports_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ports_->setMinimumWidth(2 * desc_.portColumnWidth + 2 * ports_->frameWidth() +
                            style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    grid->addWidget(ports_, row, 1, 1, 2);
}

bool TPropertyForm::IsGridListRow(int row) const {
    return row >= 1 && row <= static_cast<int>(desc_.gridLists.size()) &&
           desc_.gridLists[row - 1].kind != GridList::None;
}

void TPropertyForm::MembersListCellLDown(int col, int row) {
    if (col < 1 || !grid_) return;
    const std::string value = grid_->GetCellValue(col, row);
    if (IsGridListRow(row)) grid_->SetDropCell(col, row, {});
    grid_->SetCellValue(col, row, value);
}

void TPropertyForm::MembersListDropDown(int col, int row, std::string& listText) {
    listText.clear();
    if (col < 1 || !grid_ || !doc_) return;
    for (const std::string& item : GridListItems(desc_, *doc_, *grid_, col, row))
        listText += item + '\r';
}

void TPropertyForm::BuildField(const FieldSpec& f, QWidget* area, int row, int col,
                               bool wrapLabel) {
    auto* grid = static_cast<QGridLayout*>(area->layout());
    auto* label = new TRowLabel(Q(Pick(desc_.legacy, f.labelEn, f.labelCn)), area);
    label->setObjectName(Q("Label_" + f.prop));
    label->setAlignment((desc_.labelsLeft ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    // Beside another column of rows a long caption takes two lines, not the
    // width of the screen.
    if (wrapLabel && label->sizeHint().width() > kWrappedLabelWidth) {
        label->setWordWrap(true);
        label->setFixedSize(kWrappedLabelWidth, label->heightForWidth(kWrappedLabelWidth));
    }
    if (desc_.labelsAbove) {
        label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        grid->addWidget(label, row++, col + 1);
    } else {
        grid->addWidget(label, row, col);
    }
    labels_[f.prop] = label;

    QWidget* control = nullptr;
    // A simple combo without items or list is the text box it shows.
    const bool listless = f.choices.empty() && f.list.kind == ListSource::None;
    if (f.control == ControlKind::Combo || (f.control == ControlKind::SimpleCombo && !listless)) {
        auto* combo = new TFormCombo(area);
        // The building's zones keep the building model's order, as the
        // zone-group picker offers them, whatever the field's sorting.
        const bool zones = f.list.kind == ListSource::Zones;
        combo->Sorted = f.sorted && !zones;
        combo->Keys = zones && f.key == KeyMode::DropOnKey ? KeyMode::DropOnKeyNoSort : f.key;
        // Keys reach the combo, which hands them to its line edit directly:
        // only a read-only line edit refuses typing, pasting and dropping,
        // while the arrow keys and the list still choose.
        if (f.key == KeyMode::Block) combo->lineEdit()->setReadOnly(true);
        std::vector<std::string> fixed = f.choices;
        combo->SetItems(fixed);
        if (f.list.kind != ListSource::None) {
            const ListSource src = f.list;
            combo->OnDropDown = [this, combo, src] { FillList(*combo, src); };
            if (f.fillOnOpen) combo->DropDown();
        }
        control = combo;
        if (f.control == ControlKind::SimpleCombo) {
            combo->installEventFilter(this);
            if (QStyle* style = StyleOver<TSimpleComboStyle>()) combo->setStyle(style);
        }
    } else {
        auto* edit = new QLineEdit(area);
        if (QStyle* style = StyleOver<TFrameCachingStyle>()) edit->setStyle(style);
        if (f.control == ControlKind::Disabled) edit->setEnabled(false);
        // Typing, pasting and dropping are refused; the program still sets the text.
        if (f.key == KeyMode::Block) edit->setReadOnly(true);
        control = edit;
    }
    control->setObjectName(Q(f.prop));
    if (f.disabled) control->setEnabled(false);
    grid->addWidget(control, row, col + 1);
    if (f.control == ControlKind::Hidden) {
        control->setVisible(false);
        label->setVisible(false);
    }
    if (!f.unit.empty()) {
        auto* unit = new TRowLabel(Q(f.unit), area);
        unit->setObjectName(Q("Unit_" + f.prop));
        grid->addWidget(unit, row, col + 2);
    }
    if (f.star) grid->addWidget(Star(area, "Star_" + f.prop), row, col + 3);
    controls_[f.prop] = control;
    fieldOf_[control] = &f;
    if (f.check.kind != CheckKind::None || dynamic_cast<TFormCombo*>(control))
        control->installEventFilter(this);
}

void TPropertyForm::BuildZoneList(QWidget* area, int row) {
    const ZoneListSpec& z = desc_.zoneList;
    auto* grid = static_cast<QGridLayout*>(area->layout());
    auto* label = new QLabel(Q(Pick(desc_.legacy, z.labelEn, z.labelCn)), area);
    label->setObjectName(Q("Label_" + z.name));
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(label, row, 0);
    auto* list = new QListWidget(area);
    list->setObjectName(Q(z.name));
    grid->addWidget(list, row, 1);
    labels_[z.name] = label;
    controls_[z.name] = list;
}

void TPropertyForm::PlaceBeside(const std::string& prop, QWidget* widget) {
    QWidget* control = Control(prop);
    if (!control) return;
    QWidget* area = control->parentWidget();
    auto* grid = qobject_cast<QGridLayout*>(area->layout());
    const int index = grid ? grid->indexOf(control) : -1;
    if (index < 0) return;
    int row = 0, col = 0, rowSpan = 0, colSpan = 0;
    grid->getItemPosition(index, &row, &col, &rowSpan, &colSpan);
    widget->setParent(area);
    grid->addWidget(widget, row, col + 1, Qt::AlignTop);
}

QWidget* TPropertyForm::Control(const std::string& prop) const {
    auto it = controls_.find(prop);
    if (it != controls_.end()) return it->second;
    // A control may spell its property in another letter case, as binding allows.
    for (const auto& [name, control] : controls_)
        if (SameTextAscii(name, prop)) return control;
    return nullptr;
}

QLabel* TPropertyForm::Label(const std::string& prop) const {
    auto it = labels_.find(prop);
    return it == labels_.end() ? nullptr : it->second;
}

std::string TPropertyForm::TextOf(const QWidget* control) {
    if (auto* e = qobject_cast<const QLineEdit*>(control)) return e->text().toStdString();
    if (auto* c = qobject_cast<const QComboBox*>(control)) return c->currentText().toStdString();
    return {};
}

void TPropertyForm::SetTextOf(QWidget* control, const std::string& text) {
    QLineEdit* edit = nullptr;
    bool fixed = false;  // the user cannot edit it
    if (auto* e = qobject_cast<QLineEdit*>(control)) {
        e->setText(Q(text));
        edit = e;
        fixed = !e->isEnabled() || e->isReadOnly();
    }
    if (auto* c = qobject_cast<QComboBox*>(control)) {
        c->setEditText(Q(text));
        edit = c->lineEdit();
        fixed = !c->isEnabled();
    }
    // A value set by the program shows from its start (setting a text puts
    // the cursor at its end), unless the user is in the field; one the user
    // cannot edit shows whole in the tooltip.
    if (edit && (fixed || !edit->hasFocus())) edit->setCursorPosition(0);
    if (edit && fixed) control->setToolTip(Q(text));
}

bool TPropertyForm::CarriesValue(const QWidget* control) {
    return qobject_cast<const QLineEdit*>(control) || qobject_cast<const QComboBox*>(control);
}

const FieldSpec* TPropertyForm::FieldOf(const QWidget* control) const {
    auto it = fieldOf_.find(control);
    return it == fieldOf_.end() ? nullptr : it->second;
}

bool TPropertyForm::HasExitHandler(const QWidget* control) const {
    const FieldSpec* f = FieldOf(control);
    return f && f->check.kind != CheckKind::None;
}

void TPropertyForm::FillList(TFormCombo& combo, const ListSource& src) {
    ComboItems items;
    if (doc_) {
        TGraphDocument& doc = *doc_;
        switch (src.kind) {
            case ListSource::None:
                return;
            case ListSource::List: {
                ListRef list = doc.ListOfGroup(src.group == "Objects" ? "Components" : src.group);
                if (!list) break;
                if (src.classes.empty() || !list.data) {
                    FillObjectNames(doc, list, items, {});
                } else {
                    // Only members of the class, last to first.
                    const TSystemDataList& l = *list.data;
                    for (int i = l.Count() - 1; i >= 0; --i)
                        if (l.GetItem(i)->ClassName() == src.classes.front())
                            items.push_back(l.GetItem(i)->Name());
                }
                break;
            }
            case ListSource::Curves: {
                const TSystemDataList& curves = doc.List(Group::Curves);
                if (src.classes.empty()) {
                    for (const auto& c : curves) items.push_back(c->Name());
                } else {
                    for (const std::string& cls : src.classes)
                        for (const auto& c : curves)
                            if (c->ClassName() == cls) items.push_back(c->Name());
                }
                break;
            }
            case ListSource::Nodes:
                FillNodeNames(doc, items);
                break;
            case ListSource::NodeOrNodeList:
                FillNodeOrNodeListNames(doc, items);
                break;
            case ListSource::Zones:
                FillZoneNames(doc, items);
                break;
            case ListSource::WaterTanks: {
                FillWaterTankNames(doc, items);
                // A component's tank field takes storage tanks only (the
                // engine fails on a water heater there); a list naming its
                // classes keeps the names of those.
                const std::vector<std::string> kept =
                    src.classes.empty() ? std::vector<std::string>{"TWaterStorageTank"}
                                        : src.classes;
                std::erase_if(items, [&](const std::string& name) {
                    for (int i = 0; i < doc.Objects.Count(); ++i) {
                        const TGraphObject* o = doc.Objects.Items(i);
                        if (o->IsLink()) continue;
                        const auto* n = static_cast<const TGraphNode*>(o);
                        if (std::find(kept.begin(), kept.end(), n->ClassName()) != kept.end() &&
                            n->DataName() == name)
                            return false;
                    }
                    return true;
                });
                break;
            }
            case ListSource::WaterUseEquipment:
                FillWaterUseEquipmentNames(doc, items);
                break;
            case ListSource::Constructions:
                FillConstructionNames(doc, items);
                break;
            case ListSource::Surfaces:
                FillSurfaceNames(doc, items);
                break;
            case ListSource::Materials:
                FillMaterialNames(doc, items);
                break;
            case ListSource::Drawn:
                for (int i = doc.Objects.Count() - 1; i >= 0; --i) {
                    const TGraphObject* o = doc.Objects.Items(i);
                    if (!src.classes.empty() && o->ClassName() == src.classes.front())
                        items.push_back(o->Text);
                }
                break;
        }
    }
    combo.SetItems(items);
}

void TPropertyForm::Refocus(QWidget* control, bool switchPage) {
    const FieldSpec* f = FieldOf(control);
    // A hidden control cannot take the focus, nor show its page: the message is all.
    if (!f || f->control == ControlKind::Hidden) return;
    // A greyed control cannot take the focus: the control whose mirror feeds
    // it takes it, on its own page; with none, the page turns and the focus stays.
    QWidget* focus = control;
    for (int hops = 0; focus && !focus->isEnabled() && hops < 8; ++hops) {
        auto it = mirrorSource_.find(focus);
        focus = it == mirrorSource_.end() ? nullptr : it->second;
    }
    if (focus && !focus->isEnabled()) focus = nullptr;
    const FieldSpec* shown = focus ? FieldOf(focus) : f;
    if (!shown) shown = f;
    if (switchPage && pages_ && shown->page >= 0 && shown->page < pages_->count())
        pages_->setCurrentIndex(shown->page);
    if (!focus) return;
    focus->setFocus(Qt::OtherFocusReason);
    // On a page that scrolls, the field comes into view.
    for (QWidget* w = focus->parentWidget(); w && w != this; w = w->parentWidget()) {
        if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
            scroll->ensureWidgetVisible(focus);
            break;
        }
    }
}

void TPropertyForm::RunExitHandler(QWidget* control, bool validating) {
    RunExit(control, validating, false);
}

bool TPropertyForm::RunExit(QWidget* control, bool validating, bool leftForPage) {
    const FieldSpec* f = FieldOf(control);
    if (!f || f->check.kind == CheckKind::None || inExitCheck_) return true;
    const FieldCheck& c = f->check;
    if (c.kind == CheckKind::Custom) {
        inExitCheck_ = true;
        if (c.custom) c.custom(*this, *control);
        inExitCheck_ = false;
        return true;
    }
    const bool cancelTest =
        c.kind == CheckKind::Name ||
        (c.kind == CheckKind::Field &&
         (c.variant == CheckVariant::Normal || c.variant == CheckVariant::NoPage ||
          c.variant == CheckVariant::FixedCaption));
    if (cancelTest && QApplication::focusWidget() == cancel_) return true;
    inExitCheck_ = true;
    QLabel* label = Label(c.captionFrom.empty() ? f->prop : c.captionFrom);
    const std::string caption = label ? label->text().toStdString() : f->prop;
    FieldCheck bounded = c;
    if (c.minIsLinkedPorts) {
        bounded.checkMin = true;
        bounded.min = static_cast<float>(ConnectedPortCount);
    }
    // A check may read another field than the one it is bound to.
    QWidget* checked = c.target.empty() ? control : Control(c.target);
    if (!checked) checked = control;
    // A name of the building model is taken as the checked field's list offers it.
    const FieldSpec* listed = FieldOf(checked) ? FieldOf(checked) : f;
    bool ok = RunFieldCheck(bounded, TextOf(checked), caption, doc_, listed->list);
    const bool asName = c.kind == CheckKind::Name || c.nameInUse;
    if (ok && c.nameInUse && !TrimBlank(TextOf(checked)).empty())
        ok = RunFieldCheck(NameCheck(), TextOf(checked), caption, doc_, listed->list);
    // A name the unit's other sub-component of the same type carries in the
    // form, where the drawing does not see it yet.
    for (const std::string& other : c.unlike) {
        QWidget* w = ok && asName ? Control(other) : nullptr;
        if (!w || !SameTextTrimmed(TextOf(w), TextOf(checked))) continue;
        platform::ui::CurrentDialogs().ShowMessage(Editor().MsgNameExists, {},
                                                   platform::ui::MessageKind::Warning);
        ok = false;
    }
    // A value that names the object to the engine: one object per value.
    if (ok && c.onePerValue && doc_ && !TrimBlank(TextOf(checked)).empty()) {
        const TGraphObject* edited = doc_->Selection.First();
        for (int i = 0; ok && i < doc_->Objects.Count(); ++i) {
            const TGraphObject* o = doc_->Objects.Items(i);
            if (o->IsLink() || o == edited) continue;
            const auto* n = static_cast<const TGraphNode*>(o);
            if (!n->Data() || n->Data()->ClassName() != desc_.dataClass ||
                !SameTextTrimmed(n->Data()->GetProp(f->prop), TextOf(checked)))
                continue;
            platform::ui::CurrentDialogs().ShowMessage(Editor().MsgNameExists, {},
                                                       platform::ui::MessageKind::Warning);
            ok = false;
        }
    }
    // Legacy checks keep the page when a field is left; on OK they turn to
    // their field's page, which may lie behind, so that it can take the focus.
    const bool legacy = c.kind == CheckKind::LegacyName || c.variant == CheckVariant::Legacy;
    const bool switchPage =
        leftForPage || (legacy ? validating : c.variant == CheckVariant::Normal);
    if (!ok && !(c.kind == CheckKind::Field && c.variant == CheckVariant::NoRefocus)) {
        Refocus(checked, switchPage);
        focusRefused_ = !validating;
    }
    inExitCheck_ = false;
    return ok || (c.kind == CheckKind::Field && c.variant == CheckVariant::NoRefocus);
}

bool TPropertyForm::CheckFieldLeftByEnter() {
    for (QWidget* w = QApplication::focusWidget(); w && w != this; w = w->parentWidget())
        if (FieldOf(w)) {
            if (!RunExit(w, false, false)) return false;
            break;
        }
    return RunPanelExitHandler();
}

bool TPropertyForm::RunPanelExitHandler() {
    QWidget* control = Control(desc_.panelNameCheck);
    if (!control || inExitCheck_ || QApplication::focusWidget() == cancel_) return true;
    const std::string name = TextOf(control);
    const std::string* message = nullptr;
    if (TrimBlank(name).empty()) {
        message = &Editor().MsgNameBlank;
    } else if (doc_ && IsNameInUse(*doc_, name, doc_->Objects)) {
        message = &Editor().MsgNameExists;
    }
    if (!message) return true;
    inExitCheck_ = true;
    platform::ui::CurrentDialogs().ShowMessage(*message, {}, platform::ui::MessageKind::Warning);
    if (control->isEnabled()) control->setFocus(Qt::OtherFocusReason);
    focusRefused_ = true;
    inExitCheck_ = false;
    return false;
}

void TPropertyForm::accept() {
    // Enter with the focus in a field: the checks a move to OK would run.
    if (FocusInField() && !CheckFieldLeftByEnter()) return;
    if (BeforeAccept && !BeforeAccept()) return;
    QDialog::accept();
}

bool TPropertyForm::FocusInField() const {
    for (QWidget* w = QApplication::focusWidget(); w && w != this; w = w->parentWidget())
        if (FieldOf(w)) return true;
    return false;
}

void TPropertyForm::keyPressEvent(QKeyEvent* e) {
    // Without a cancel button Escape does not close the form.
    if (!desc_.keysClose && e->matches(QKeySequence::Cancel)) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

// A press inside the member grid that took the focus from a field: the
// pressed widget or one of its parents in the grid takes click focus, and
// the focus is outside the grid (the field took it back).
bool TPropertyForm::PressInGridPastField(QWidget& pressed) const {
    QWidget* top = grid_->GridWidget();
    const QWidget* focus = QApplication::focusWidget();
    if (!top->isAncestorOf(&pressed) || (focus && (focus == top || top->isAncestorOf(focus))))
        return false;
    for (QWidget* w = &pressed; w; w = w->parentWidget()) {
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus)) return true;
        if (w == top) break;
    }
    return false;
}

bool TPropertyForm::eventFilter(QObject* watched, QEvent* e) {
    auto* w = qobject_cast<QWidget*>(watched);
    // A press on a button or combo whose focus a failing field took back is
    // lost, as under the message box: OK leaves the form open, a Set button
    // opens no picker, a combo no list, and the button is not left down.
    // So is a press in the member grid: no cell is chosen, no list opened;
    // and a press on a tab: the page stays.
    if (w && e->type() == QEvent::MouseButtonPress && focusRefused_ &&
        (((qobject_cast<QPushButton*>(w) || dynamic_cast<TFormCombo*>(w) ||
           (pages_ && w == pages_->tabBar())) &&
          QApplication::focusWidget() != w) ||
         (grid_ && PressInGridPastField(*w)))) {
        focusRefused_ = false;
        return true;
    }
    // Ctrl+Tab in a field turns the page as a click on the tab would: the
    // focus moves to the tab bar first, and a field that fails keeps it.
    if (pages_ && watched == pages_ && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
            (k->modifiers() & Qt::ControlModifier) && FocusInField()) {
            pages_->tabBar()->setFocus(Qt::TabFocusReason);
            if (QApplication::focusWidget() != pages_->tabBar()) {
                focusRefused_ = false;
                return true;
            }
        }
    }
    if (w && e->type() == QEvent::FocusOut) {
        // Focus lost to a message box, a popup or another window is no exit.
        // A combo's own list takes the focus as it opens: no exit either.
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        const QWidget* to = QApplication::focusWidget();
        const bool intoPopup = to && to->window()->windowType() == Qt::Popup;
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && !intoPopup &&
            isActiveWindow() && HasExitHandler(w) && !inExitCheck_) {
            focusRefused_ = false;
            if (pages_ && !w->isVisible()) {
                // Its page is being turned away: the check runs once the
                // turn is done, so that it speaks once and a failure turns
                // back to the field's page.
                QMetaObject::invokeMethod(
                    this,
                    [this, left = QPointer<QWidget>(w)] {
                        if (left && isVisible()) RunExit(left, false, true);
                    },
                    Qt::QueuedConnection);
            } else {
                RunExitHandler(w);
            }
        }
    }
    if (w && e->type() == QEvent::FocusIn) {
        // A simple combo has no button: its list fills when it takes the focus.
        if (auto* c = dynamic_cast<TFormCombo*>(w);
            c && FieldOf(c) && FieldOf(c)->control == ControlKind::SimpleCombo)
            c->DropDown();
    }
    return QDialog::eventFilter(watched, e);
}

// ------------------------------------------------------------ window-free

bool IsOfferedBuildingName(const TGraphDocument& doc, const ListSource& src,
                           const std::string& text) {
    switch (src.kind) {
        case ListSource::Zones:
            return IsBuildingName(doc, NameArea::Zones, text);
        case ListSource::Surfaces:
            return IsBuildingName(doc, NameArea::Surfaces, text);
        case ListSource::Materials:
            return IsBuildingName(doc, NameArea::Materials, text);
        case ListSource::Constructions:
            return IsBuildingName(doc, NameArea::Constructions, text);
        default:
            return false;
    }
}

bool RunFieldCheck(const FieldCheck& c, const std::string& text, const std::string& caption,
                   const TGraphDocument* doc, const ListSource& offers) {
    auto& dialogs = platform::ui::CurrentDialogs();
    const bool buildingName = doc && IsOfferedBuildingName(*doc, offers, text);
    // Typed Chinese in a zone field is a zone the building does not have.
    if ((c.kind == CheckKind::Name || c.kind == CheckKind::Field) &&
        offers.kind == ListSource::Zones && !buildingName && !CheckTypedZone(text))
        return false;
    switch (c.kind) {
        case CheckKind::None:
        case CheckKind::Custom:  // runs only with its form
            return true;
        case CheckKind::LegacyName:
            if (!text.empty()) return true;
            dialogs.ShowMessage(c.message, {}, platform::ui::MessageKind::Warning);
            return false;
        case CheckKind::Name: {
            if (!doc) return CheckNoChinese(text) && CheckNameDelimiters(text);
            auto& d = const_cast<TGraphDocument&>(*doc);
            ListRef list = d.ListOfGroup(c.list == "Objects" ? "Components" : c.list);
            if (!CheckNameField(*doc, text, list, c.testInUse && bool(list), buildingName))
                return false;
            // An object of the document checked against the drawing: the
            // engine still wants one name per object of its type.
            const TSystemData* edited = doc->EditedData;
            if (c.list != "Objects" || !c.testInUse || !edited) return true;
            const std::optional<Group> group = GroupOfClass(edited->ClassName());
            if (!group) return true;
            const TSystemDataList& peers = doc->List(*group);
            for (int i = 0; i < peers.Count(); ++i)
                if (const TSystemData* obj = peers.GetItem(i);
                    obj != edited && obj->ClassName() == edited->ClassName() &&
                    SameTextTrimmed(obj->Name(), text)) {
                    dialogs.ShowMessage(Editor().MsgNameExists, {},
                                        platform::ui::MessageKind::Warning);
                    return false;
                }
            return true;
        }
        case CheckKind::Field: {
            const bool fixed =
                c.variant == CheckVariant::FixedCaption || c.variant == CheckVariant::Legacy;
            return CheckFieldValue(text, c.type, c.required, c.checkMin, c.checkMax, c.min, c.max,
                                   fixed ? c.caption : caption, c.minExclusive, c.maxExclusive,
                                   buildingName);
        }
    }
    return true;
}

}  // namespace plenarium::forms
