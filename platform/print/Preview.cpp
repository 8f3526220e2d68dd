/*
 * Shows a job's pages on screen and lets the user choose where a job goes. The preview dialog owns
 * the pages and hands its view a pointer to the current one; the view sizes itself and paints
 * through PaintPage, the routine the PDF uses. Navigation passes through showPage, which clamps
 * the number and refreshes the view, label and buttons. The set-up dialog copies a printer's
 * destination into its fields and builds a new one from them on request, leaving the printer
 * unchanged.
 */
#include "platform/print/Preview.h"

#include "platform/print/Output.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace print {

namespace {
constexpr double kScreenDpi = 96.0;
}

TPageView::TPageView(QWidget* parent) : QWidget(parent) { setObjectName("PageView"); }

// Keeps the pointer without copying, so the page must outlive its display here. The fixed size
// makes the surrounding scroll area offer scroll bars, and the explicit repaint is needed when the
// new page has the same size as the old.
void TPageView::setPage(const Page* page, double zoom) {
    page_ = page;
    zoom_ = zoom;
    setFixedSize(sizeHint());
    QWidget::update();
}

QSize TPageView::sizeHint() const {
    if (!page_) return {200, 200};
    // An 80-column, 66-row page at 10 cpi and 6 lines per inch is 8 by 11 inches, so 768 by 1056
    // pixels at zoom 1.
    return {int(PageWidthInches(*page_) * kScreenDpi * zoom_), int(PageHeightInches(*page_) * kScreenDpi * zoom_)};
}

void TPageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::lightGray);
    // Uses the same resolution as sizeHint, so the drawn page fills the widget.
    if (page_) PaintPage(painter, *page_, kScreenDpi * zoom_, kScreenDpi * zoom_);
}

TPreview::TPreview(std::vector<Page> pages, TBotaoImprimir botao, const QString& title, QWidget* parent)
    : QDialog(parent), pages_(std::move(pages)) {
    setObjectName("Preview");
    setWindowTitle(title.isEmpty() ? QStringLiteral("Visualização da impressão") : title);
    // At least one page must exist: showPage clamps to 1..pageCount() and update takes the address
    // of the current element. An empty job therefore shows one default page.
    if (pages_.empty()) pages_.emplace_back();

    auto* bar = new QHBoxLayout;
    // Adds to the bar as it creates, so the order of these calls is the order on screen.
    auto button = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        bar->addWidget(b);
        return b;
    };
    first_ = button("B_Primeira", "|<");
    prev_ = button("B_Anterior", "<");
    label_ = new QLabel(this);
    label_->setObjectName("L_Pagina");
    bar->addWidget(label_);
    next_ = button("B_Proxima", ">");
    last_ = button("B_Ultima", ">|");
    bar->addStretch();
    print_ = button("B_Imprimir", "&Imprimir");
    auto* close = button("B_Fechar", "&Fechar");

    print_->setVisible(botao != Invisivel);
    print_->setEnabled(botao == Ativo);

    // Created without a parent because setWidget hands it to the scroll area, which then owns it.
    view_ = new TPageView;
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(view_);
    scroll->setAlignment(Qt::AlignHCenter);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scroll, 1);
    resize(1000, 760);

    connect(first_, &QPushButton::clicked, this, [this] { showPage(1); });
    connect(prev_, &QPushButton::clicked, this, [this] { showPage(currentPage() - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { showPage(currentPage() + 1); });
    connect(last_, &QPushButton::clicked, this, [this] { showPage(pageCount()); });
    connect(print_, &QPushButton::clicked, this, [this] {
        // Looked up at click time, so onPrint may be assigned after construction; while it is
        // empty the click does nothing.
        if (onPrint) onPrint();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // This is TPreview's own update, which hides QWidget's. It uses the view, label and navigation
    // buttons, so it has to come after their creation.
    update();
}

void TPreview::showPage(int page) {
    // Turns the 1-based number into an index: with 3 pages, 0 becomes index 0 and 99 becomes index
    // 2. The previous and next buttons can thus pass their neighbour's number unchecked.
    current_ = std::clamp(page, 1, pageCount()) - 1;
    update();
}

void TPreview::update() {
    // The pointer stays valid because pages_ is not resized after the constructor.
    view_->setPage(&pages_[std::size_t(current_)], 1.0);
    label_->setText(QStringLiteral("Página %1 de %2").arg(currentPage()).arg(pageCount()));
    first_->setEnabled(current_ > 0);
    prev_->setEnabled(current_ > 0);
    next_->setEnabled(current_ + 1 < pageCount());
    last_->setEnabled(current_ + 1 < pageCount());
}

// ---- set-up -----------------------------------------------------------------------------------

namespace {
struct KindEntry {
    Destination::Kind kind;
    const char* text;
};
// The order here is the order in the list, and the first entry is the one selected when a
// printer's kind is not found.
constexpr KindEntry kKinds[] = {
    {Destination::Kind::Preview, "Visualizar na tela"},
    {Destination::Kind::EscpQueue, "Impressora matricial (fila do sistema)"},
    {Destination::Kind::Escp, "Arquivo de impressora matricial (ESC/P)"},
    {Destination::Kind::Text, "Arquivo texto"},
    {Destination::Kind::Pdf, "Arquivo PDF"},
};
}  // namespace

TSetupDialog::TSetupDialog(const TRDprint& printer, QWidget* parent) : QDialog(parent) {
    setObjectName("SetupImpressora");
    setWindowTitle(QStringLiteral("Configurar impressão"));
    kind_ = new QComboBox(this);
    kind_->setObjectName("CB_Destino");
    for (const KindEntry& k : kKinds) kind_->addItem(QString::fromUtf8(k.text), int(k.kind));
    // Matches on the kind stored as item data, so the list can be reordered without changing this;
    // findData gives -1 for a kind not listed.
    int at = kind_->findData(int(printer.Destino.kind));
    kind_->setCurrentIndex(at >= 0 ? at : 0);
    target_ = new QLineEdit(this);
    target_->setObjectName("E_Alvo");
    const Destination& d = printer.Destino;
    // One field serves both uses: the queue's name for EscpQueue, a file path for the other kinds.
    target_->setText(QString::fromStdString(d.kind == Destination::Kind::EscpQueue ? d.queue : d.path));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Destino:"), kind_);
    form->addRow(QStringLiteral("Arquivo ou fila:"), target_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

// Reads the widgets as they stand, so the caller asks after the dialog is accepted. The text goes
// to queue or path according to the kind, and the other keeps its default; surrounding blanks are
// dropped.
Destination TSetupDialog::destination() const {
    Destination d;
    d.kind = Destination::Kind(kind_->currentData().toInt());
    std::string t = target_->text().trimmed().toStdString();
    if (d.kind == Destination::Kind::EscpQueue) d.queue = t;
    else d.path = t;
    return d;
}

}  // namespace print
