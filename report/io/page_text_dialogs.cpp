#include "report/io/page_text_dialogs.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "report/content/dialog_icon.h"
#include "report/grid/gbk_text.h"
#include "report/grid/grid_painter.h"
#include "report/grid/tabulon.h"
#include "report/io/dialog_parts.h"

namespace tabulon {

namespace {

const QStringList kStyles{QStringLiteral("常规"), QStringLiteral("粗体"), QStringLiteral("斜体"),
                          QStringLiteral("粗斜体")};
const QStringList kSizes{
    QStringLiteral("8"),  QStringLiteral("9"),  QStringLiteral("10"), QStringLiteral("11"),
    QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18"),
    QStringLiteral("20"), QStringLiteral("22"), QStringLiteral("24"), QStringLiteral("26"),
    QStringLiteral("28"), QStringLiteral("36"), QStringLiteral("48"), QStringLiteral("72")};

struct TNamedColor {
    const char* name;
    TColor color;
};
const TNamedColor kColors[] = {
    {"黑色", RGB(0, 0, 0)},       {"深红色", RGB(128, 0, 0)},   {"绿色", RGB(0, 128, 0)},
    {"橄榄色", RGB(128, 128, 0)}, {"藏青色", RGB(0, 0, 128)},   {"紫色", RGB(128, 0, 128)},
    {"青色", RGB(0, 128, 128)},   {"灰色", RGB(128, 128, 128)}, {"银色", RGB(192, 192, 192)},
    {"红色", RGB(255, 0, 0)},     {"浅绿色", RGB(0, 255, 0)},   {"黄色", RGB(255, 255, 0)},
    {"蓝色", RGB(0, 0, 255)},     {"浅红色", RGB(255, 0, 255)}, {"浅蓝色", RGB(0, 255, 255)},
    {"白色", RGB(255, 255, 255)},
};

constexpr char kSample[] = "中文字体ABCabc";

// A box and the list under it, kept on the same item: a click in the list
// puts its item into the box, a text in the box selects its item.
void Pair(TSimpleBox* box, QListWidget* list, QDialog* dialog, std::function<void()> changed) {
    QObject::connect(list, &QListWidget::currentRowChanged, dialog, [box, changed](int row) {
        if (row >= 0 && box->currentIndex() != row) box->setCurrentIndex(row);
        changed();
    });
    QObject::connect(box, &QLineEdit::textChanged, dialog, [box, list, changed] {
        const int index = box->currentIndex();
        if (list->currentRow() != index) {
            const QSignalBlocker quiet(list);
            list->setCurrentRow(index);
        }
        changed();
    });
}

QImage Swatch(TColor c) {
    QImage image(12, 12, QImage::Format_RGB32);
    image.fill(QColorOf(c));
    return image;
}

}  // namespace

// ---- The font dialog ----

TFontSetupFrm::TFontSetupFrm(TTabulon& report, QWidget* parent) : QDialog(parent), report_(report) {
    setWindowTitle(QStringLiteral("字体"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    UseDialogFont(report, *this);
    lbl_fontname = Named(new QLabel(QStringLiteral("字体："), this), "lbl_fontname");
    cbb_fontname = Named(new TSimpleBox(this), "cbb_fontname");
    lbx_fontname = Named(new QListWidget(this), "lbx_fontname");
    lbl_fontstyle = Named(new QLabel(QStringLiteral("字型："), this), "lbl_fontstyle");
    cbb_fontstyle = Named(new TSimpleBox(this), "cbb_fontstyle");
    lbx_fontstyle = Named(new QListWidget(this), "lbx_fontstyle");
    lbl_fontsize = Named(new QLabel(QStringLiteral("大小："), this), "lbl_fontsize");
    cbb_fontsize = Named(new TSimpleBox(this), "cbb_fontsize");
    lbx_fontsize = Named(new QListWidget(this), "lbx_fontsize");
    grb_fontstyle = Named(new QGroupBox(QStringLiteral("效果"), this), "grb_fontstyle");
    cbx_underline = Named(new QCheckBox(QStringLiteral("下滑线"), grb_fontstyle), "cbx_underline");
    cbx_strikeout = Named(new QCheckBox(QStringLiteral("删除线"), grb_fontstyle), "cbx_strikeout");
    clb_fontcolor = Named(new QComboBox(grb_fontstyle), "clb_fontcolor");
    grb_example = Named(new QGroupBox(QStringLiteral("示例"), this), "grb_example");
    img_example = Named(new QLabel(grb_example), "img_example");
    img_example->setFixedSize(173, 57);
    btn_ok = Named(new QPushButton(QStringLiteral("确定"), this), "btn_ok");
    btn_cancel = Named(new QPushButton(QStringLiteral("取消"), this), "btn_cancel");
    btn_ok->setDefault(true);

    setFixedSize(378, 280);
    // FormCreate: the installed fonts, styles, sizes and the colours.
    for (QListWidget* list : {lbx_fontname, lbx_fontstyle, lbx_fontsize})
        list->setFocusPolicy(Qt::NoFocus);
    const QStringList families = QFontDatabase::families();
    cbb_fontname->addItems(families);
    lbx_fontname->addItems(families);
    cbb_fontstyle->addItems(kStyles);
    lbx_fontstyle->addItems(kStyles);
    cbb_fontsize->addItems(kSizes);
    lbx_fontsize->addItems(kSizes);
    clb_fontcolor->addItem(QPixmap::fromImage(Swatch(0)), QStringLiteral("自定义"),
                           QVariant::fromValue<uint>(0));
    for (const TNamedColor& c : kColors)
        clb_fontcolor->addItem(QPixmap::fromImage(Swatch(c.color)), QString::fromUtf8(c.name),
                               QVariant::fromValue<uint>(c.color));
    clb_fontcolor->setCurrentIndex(-1);

    auto* grid = new QGridLayout;
    grid->addWidget(lbl_fontname, 0, 0);
    grid->addWidget(lbl_fontstyle, 0, 1);
    grid->addWidget(lbl_fontsize, 0, 2);
    grid->addWidget(cbb_fontname, 1, 0);
    grid->addWidget(cbb_fontstyle, 1, 1);
    grid->addWidget(cbb_fontsize, 1, 2);
    grid->addWidget(lbx_fontname, 2, 0);
    grid->addWidget(lbx_fontstyle, 2, 1);
    grid->addWidget(lbx_fontsize, 2, 2);
    auto* effects = new QVBoxLayout(grb_fontstyle);
    effects->addWidget(cbx_underline);
    effects->addWidget(cbx_strikeout);
    effects->addWidget(clb_fontcolor);
    auto* example = new QVBoxLayout(grb_example);
    example->addWidget(img_example);
    auto* lower = new QHBoxLayout;
    lower->addWidget(grb_fontstyle);
    lower->addWidget(grb_example);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn_ok);
    buttons->addWidget(btn_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(lower);
    layout->addLayout(buttons);

    auto sample = Handler(report, [this] { DrawFontSample(); });
    Pair(cbb_fontname, lbx_fontname, this, sample);
    Pair(cbb_fontstyle, lbx_fontstyle, this, sample);
    Pair(cbb_fontsize, lbx_fontsize, this, sample);
    connect(cbx_underline, &QCheckBox::clicked, this, sample);
    connect(cbx_strikeout, &QCheckBox::clicked, this, sample);
    connect(clb_fontcolor, &QComboBox::currentIndexChanged, this, sample);
    // Choosing the custom item asks for its colour.
    connect(clb_fontcolor, &QComboBox::activated, this, Handler(report, [this] {
                if (clb_fontcolor->currentIndex() != 0) return;
                QColorDialog picker(this);
                picker.setCurrentColor(QColorOf(clb_fontcolor->itemData(0).toUInt()));
                if (RunControlDialog(picker) != QDialog::Accepted) return;
                const QColor c = picker.selectedColor();
                SetCustomColor(RGB(c.red(), c.green(), c.blue()));
            }));
    connect(btn_ok, &QPushButton::clicked, this, Handler(report, [this] { btn_okClick(); }));
    connect(btn_cancel, &QPushButton::clicked, this, [this] { reject(); });
    DrawFontSample();
}

void TFontSetupFrm::SetCustomColor(TColor color) {
    clb_fontcolor->setItemData(0, QVariant::fromValue<uint>(color));
    clb_fontcolor->setItemIcon(0, QPixmap::fromImage(Swatch(color)));
    clb_fontcolor->setCurrentIndex(0);
    DrawFontSample();
}

void TFontSetupFrm::Preset(const TCellFont& font) {
    charset_ = font.Charset();
    cbb_fontname->setText(GbkToQString(font.Name()));
    cbb_fontstyle->setCurrentIndex((font.Bold() ? 1 : 0) + (font.Italic() ? 2 : 0));
    // A size that is none of the list's leaves the box empty.
    cbb_fontsize->setCurrentIndex(cbb_fontsize->findText(QString::number(font.Size())));
    cbx_underline->setChecked(font.Underline());
    cbx_strikeout->setChecked(font.StrikeOut());
    int colour = -1;
    for (int i = 1; i < clb_fontcolor->count() && colour < 0; ++i)
        if (clb_fontcolor->itemData(i).toUInt() == font.Color()) colour = i;
    if (colour >= 0)
        clb_fontcolor->setCurrentIndex(colour);
    else
        SetCustomColor(font.Color());
    DrawFontSample();
}

std::optional<TCellFont> TFontSetupFrm::Chosen() const {
    const std::optional<int64_t> size = WholeNumberText(cbb_fontsize->currentText());
    if (!size || *size < 1 || *size > 1638) return std::nullopt;
    const std::u16string name = cbb_fontname->currentText().toStdU16String();
    if (!FitsGbk(name, kMaxShortTextBytes)) return std::nullopt;
    const int style = cbb_fontstyle->currentIndex();
    uint8_t bits = 0;
    if (style == 1 || style == 3) bits |= fsBold;
    if (style == 2 || style == 3) bits |= fsItalic;
    if (cbx_underline->isChecked()) bits |= fsUnderline;
    if (cbx_strikeout->isChecked()) bits |= fsStrikeOut;
    const int colour = clb_fontcolor->currentIndex();
    return TCellFont(WideToGbk(name), static_cast<int>(*size),
                     colour >= 0 ? clb_fontcolor->itemData(colour).toUInt() : 0, bits, charset_);
}

void TFontSetupFrm::DrawFontSample() {
    QImage image(img_example->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    if (const std::optional<TCellFont> f = Chosen()) {
        const QFont font =
            report_.Services.Fonts().Font(GbkToWide(f->Name()), f->Size(), f->Bold(), f->Italic(),
                                          f->Underline(), f->StrikeOut());
        const QString text = QString::fromUtf8(kSample);
        const QFontMetrics m(font);
        QPainter p(&image);
        p.setFont(font);
        p.setPen(QColorOf(f->Color()));
        p.drawText((image.width() - m.horizontalAdvance(text)) / 2,
                   (image.height() - m.height()) / 2 + m.ascent(), text);
    }
    img_example->setPixmap(QPixmap::fromImage(image));
}

void TFontSetupFrm::btn_okClick() {
    if (!Chosen()) {
        Warn(report_, kBadData);
        return;
    }
    accept();
}

// ---- The header/footer editor ----

TPageSetupFrm::TPageSetupFrm(TTabulon& report, QWidget* parent) : QDialog(parent), report_(report) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    UseDialogFont(report, *this);
    lbl_text =
        Named(new QLabel(QStringLiteral("请将光标移至适当的编辑框内，在选择相应按钮。"), this),
              "lbl_text");
    btn_font = Named(new QPushButton(QStringLiteral("字体"), this), "btn_font");
    Button1 = Named(new QPushButton(QStringLiteral("页号"), this), "Button1");
    Button2 = Named(new QPushButton(QStringLiteral("页数"), this), "Button2");
    Button3 = Named(new QPushButton(QStringLiteral("日期"), this), "Button3");
    Button4 = Named(new QPushButton(QStringLiteral("时间"), this), "Button4");
    lbl_lefttext = Named(new QLabel(QStringLiteral("左："), this), "lbl_lefttext");
    mem_lefttext = Named(new QPlainTextEdit(this), "mem_lefttext");
    lbl_centertext = Named(new QLabel(QStringLiteral("中："), this), "lbl_centertext");
    mem_centertext = Named(new QPlainTextEdit(this), "mem_centertext");
    lbl_righttext = Named(new QLabel(QStringLiteral("右："), this), "lbl_righttext");
    mem_righttext = Named(new QPlainTextEdit(this), "mem_righttext");
    btn_ok = Named(new QPushButton(QStringLiteral("确定"), this), "btn_ok");
    btn_cancel = Named(new QPushButton(QStringLiteral("取消"), this), "btn_cancel");
    btn_ok->setDefault(true);
    resize(588, 240);

    auto* tools = new QHBoxLayout;
    for (QPushButton* b : {btn_font, Button1, Button2, Button3, Button4}) tools->addWidget(b);
    tools->addStretch();
    auto* memos = new QGridLayout;
    int column = 0;
    for (auto [label, memo] :
         {std::pair{lbl_lefttext, mem_lefttext}, std::pair{lbl_centertext, mem_centertext},
          std::pair{lbl_righttext, mem_righttext}}) {
        memos->addWidget(label, 0, column);
        memos->addWidget(memo, 1, column++);
        // Only the left memo has a vertical scroll bar.
        memo->setVerticalScrollBarPolicy(memo == mem_lefttext ? Qt::ScrollBarAlwaysOn
                                                              : Qt::ScrollBarAlwaysOff);
        memo->installEventFilter(this);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn_ok);
    buttons->addWidget(btn_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbl_text);
    layout->addLayout(tools);
    layout->addLayout(memos);
    layout->addLayout(buttons);
    setTabOrder(mem_lefttext, mem_centertext);
    setTabOrder(mem_centertext, mem_righttext);

    connect(Button1, &QPushButton::clicked, this,
            [this] { InsertMacro(QStringLiteral("@NUMBER")); });
    connect(Button2, &QPushButton::clicked, this,
            [this] { InsertMacro(QStringLiteral("@COUNT")); });
    connect(Button3, &QPushButton::clicked, this, [this] { InsertMacro(QStringLiteral("@DATE")); });
    connect(Button4, &QPushButton::clicked, this, [this] { InsertMacro(QStringLiteral("@TIME")); });
    connect(btn_font, &QPushButton::clicked, this, Handler(report, [this] { btn_fontClick(); }));
    connect(btn_ok, &QPushButton::clicked, this, Handler(report, [this] {
                for (int m = 0; m < 3; ++m)
                    if (!FitsGbk(Memo(m)->toPlainText().toStdU16String())) {
                        Warn(report_, kBadData);
                        return;
                    }
                accept();
            }));
    connect(btn_cancel, &QPushButton::clicked, this, [this] { reject(); });
}

QPlainTextEdit* TPageSetupFrm::Memo(int memo) const {
    return memo == 0 ? mem_lefttext : memo == 1 ? mem_centertext : mem_righttext;
}

void TPageSetupFrm::SetMemo(int memo, const std::string& gbkText, const TCellFont& font) {
    QString text = GbkToQString(gbkText);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Memo(memo)->setPlainText(text);
    SetMemoFont(memo, font);
}

void TPageSetupFrm::SetMemoFont(int memo, const TCellFont& font) {
    fonts_[static_cast<size_t>(memo)] = font;
    Memo(memo)->setFont(report_.Services.Fonts().Font(GbkToWide(font.Name()), font.Size(),
                                                      font.Bold(), font.Italic(), font.Underline(),
                                                      font.StrikeOut()));
}

std::string TPageSetupFrm::MemoText(int memo) const {
    QString text = Memo(memo)->toPlainText();
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return WideToGbk(text.toStdU16String());
}

bool TPageSetupFrm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn)
        for (QPlainTextEdit* memo : {mem_lefttext, mem_centertext, mem_righttext})
            if (watched == memo) ActiveMemo = memo;
    return QDialog::eventFilter(watched, event);
}

void TPageSetupFrm::FormShow() {
    mem_lefttext->setFocus();
    ActiveMemo = mem_lefttext;
}

void TPageSetupFrm::InsertMacro(const QString& macro) {
    if (!ActiveMemo) return;
    QTextCursor cursor = ActiveMemo->textCursor();
    cursor.insertText(macro);  // in place of the selection, the caret after it
    ActiveMemo->setTextCursor(cursor);
    ActiveMemo->setFocus();
}

void TPageSetupFrm::btn_fontClick() {
    if (!ActiveMemo) return;
    const int memo = ActiveMemo == mem_lefttext ? 0 : ActiveMemo == mem_centertext ? 1 : 2;
    TFontSetupFrm dialog(report_, this);
    dialog.Preset(fonts_[static_cast<size_t>(memo)]);
    if (ExecControlDialog(report_, dialog) != QDialog::Accepted) return;
    if (const std::optional<TCellFont> font = dialog.Chosen()) SetMemoFont(memo, *font);
}

}  // namespace tabulon
