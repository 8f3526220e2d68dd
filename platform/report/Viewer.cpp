/*
 * Shows a report's pages on screen one at a time, in a scroll area that a dialog wraps with
 * buttons, a page box, a zoom list and a status line. Page changes meet in showPage, which has the
 * report generate up to the wanted page, repaints and calls the callbacks the dialog uses to
 * refresh its own controls. Zoom changes meet in applyZoom, which sizes the inner widget that
 * paints the current page. The viewer keeps a plain pointer to the report and reads it at every
 * paint, so the report must stay alive while it is set.
 */
#include "platform/report/Viewer.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace report {

TPageWidget::TPageWidget(TViewer* viewer) : QWidget(viewer), viewer_(viewer) {
    // Qt no longer clears the background with this set, so paintEvent has to cover the whole
    // widget itself, which its first fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPageWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x80, 0x80, 0x80));
    TReport* r = viewer_->Report();
    if (!r) return;
    const QSize page = viewer_->pagePixels();
    const int dead = viewer_->DeadSpace;
    // The shadow goes first, 3 pixels down and right; the white page then covers all of it but the
    // right and bottom edges.
    p.fillRect(QRect(dead + 3, dead + 3, page.width(), page.height()), QColor(0x40, 0x40, 0x40));
    p.fillRect(QRect(dead, dead, page.width(), page.height()), Qt::white);
    p.translate(dead, dead);
    try {
        r->paintPage(p, viewer_->currentPageIndex(), logicalDpiX(), logicalDpiY(), viewer_->zoom());
    } catch (...) {
        // A page that can no longer be generated stays blank; painting never raises.
    }
}

TViewer::TViewer(QWidget* parent) : QScrollArea(parent), pageWidget_(new TPageWidget(this)) {
    setWidget(pageWidget_);
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
    // While generation is unfinished the count only covers the pages made so far, so it is left
    // out: "Página 1" becomes "Página 1 de 12" once the report has ended.
    StatusText = [](int page, int count, bool complete) {
        return complete ? QStringLiteral("Página %1 de %2").arg(page).arg(count) : QStringLiteral("Página %1").arg(page);
    };
    applyZoom();
}

void TViewer::setReport(TReport* report) {
    report_ = report;
    page_ = 0;
    if (report_) {
        report_->Reset();
        // Only the first page is laid out here, so a long report opens quickly; the others follow
        // as showPage asks for them.
        report_->ensurePages(1);
    }
    applyZoom();
    showPage(0);
}

// Counts the pages generated so far and starts no layout, unlike TReport::PageCount.
int TViewer::PageCount() const { return report_ ? report_->GeneratedPages() : 0; }

bool TViewer::AllPagesGenerated() const { return report_ && report_->Complete(); }

void TViewer::showPage(int index) {
    if (report_) {
        // Generation comes before the clamp, which needs to know how many pages exist. Page 13 of
        // a 12-page report ends on index 11, and -1 from PriorPage on the first page becomes 0.
        report_->ensurePages(index + 1);
        index = std::clamp(index, 0, std::max(0, report_->GeneratedPages() - 1));
    } else {
        index = 0;
    }
    page_ = index;
    pageWidget_->update();
    // Called even when the page stays the same, which puts the real number back in the page box
    // after one past the end was typed.
    if (OnPageChange) OnPageChange();
    updateStatus();
}

void TViewer::FirstPage() {
    showPage(0);
    ScrollToTop();
}
void TViewer::PriorPage() { showPage(page_ - 1); }
void TViewer::NextPage() { showPage(page_ + 1); }
void TViewer::LastPage() {
    if (report_) report_->generateAll();
    showPage(std::max(0, PageCount() - 1));
}
void TViewer::GotoPage(int page) { showPage(std::max(1, page) - 1); }

void TViewer::GenerateAllPages() {
    if (!report_) return;
    // Reset starts a new generation, so BeforePrint runs again and the page count may change;
    // showPage clamps the kept index if the report got shorter.
    const int keep = page_;
    report_->Reset();
    report_->generateAll();
    showPage(keep);
}

void TViewer::Print() {
    if (report_) report_->PrintToPrinter();
}

void TViewer::updateStatus() {
    QString s = report_ && StatusText ? StatusText(AbsolutePageNo(), PageCount(), AllPagesGenerated()) : QString();
    if (s == status_) return;
    status_ = s;
    if (OnStatusChange) OnStatusChange();
}

QSize TViewer::pagePixels() const {
    if (!report_) return {0, 0};
    QSizeF mm = report_->paperSizeMm();
    // Millimetres to pixels through inches: A4 at 96 dpi and zoom 1 gives 210 / 25.4 * 96 = 794 by
    // 1123.
    return {int(std::lround(mm.width() / 25.4 * logicalDpiX() * zoom_)),
            int(std::lround(mm.height() / 25.4 * logicalDpiY() * zoom_))};
}

void TViewer::applyZoom() {
    double z = percent_ / 100.0;
    if (report_ && zoomSetting_ != ZoomSetting::zsPercentage) {
        QSizeF mm = report_->paperSizeMm();
        const double w = mm.width() / 25.4 * logicalDpiX(), h = mm.height() / 25.4 * logicalDpiY();
        const QSize vp = viewport()->size();
        // Room for the vertical scroll bar is set aside, because a page fitted to the width is
        // often taller than the viewport.
        const double zw = (vp.width() - 2.0 * DeadSpace - verticalScrollBar()->sizeHint().width()) / w;
        const double zh = (vp.height() - 2.0 * DeadSpace) / h;
        z = zoomSetting_ == ZoomSetting::zsPageWidth ? zw : std::min(zw, zh);
    }
    // A viewport smaller than its margins gives a zero or negative factor, hence the floor. zoom_
    // must be set before pagePixels, which reads it.
    zoom_ = std::max(0.01, z);
    QSize page = pagePixels();
    pageWidget_->resize(page.width() + 2 * DeadSpace, page.height() + 2 * DeadSpace);
    pageWidget_->update();
}

void TViewer::setZoomSetting(ZoomSetting z) {
    zoomSetting_ = z;
    applyZoom();
}

// Gives the zoom in effect, also for the fitted settings: a factor of 0.874 reads as 87.
int TViewer::ZoomPercentage() const { return int(std::lround(zoom_ * 100)); }

void TViewer::setZoomPercentage(int percent) {
    percent_ = std::clamp(percent, 1, 1000);
    zoomSetting_ = ZoomSetting::zsPercentage;
    applyZoom();
}

void TViewer::resizeEvent(QResizeEvent* e) {
    QScrollArea::resizeEvent(e);
    // Only the fitted settings depend on the viewport size; a fixed percentage stays as it is.
    if (zoomSetting_ != ZoomSetting::zsPercentage) applyZoom();
}

int TViewer::ScrollStep() const { return verticalScrollBar()->singleStep(); }

void TViewer::ScrollBy(int dxSteps, int dySteps) {
    // Steps are the 20 pixels set in the constructor, so a dySteps of 3 moves 60 pixels down; the
    // scroll bar itself stops at its ends.
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + dxSteps * horizontalScrollBar()->singleStep());
    verticalScrollBar()->setValue(verticalScrollBar()->value() + dySteps * verticalScrollBar()->singleStep());
}

void TViewer::ScrollToTop() { verticalScrollBar()->setValue(verticalScrollBar()->minimum()); }
void TViewer::ScrollToBottom() { verticalScrollBar()->setValue(verticalScrollBar()->maximum()); }
bool TViewer::AtTop() const { return verticalScrollBar()->value() <= verticalScrollBar()->minimum(); }
// When the whole page fits, minimum and maximum are equal and both AtTop and AtBottom hold.
bool TViewer::AtBottom() const { return verticalScrollBar()->value() >= verticalScrollBar()->maximum(); }

// ---------------------------------------------------------------------------------------------

TPreviewWindow::TPreviewWindow(TReport* report, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(report && !report->DocumentTitle.isEmpty() ? report->DocumentTitle : QStringLiteral("Visualização"));
    resize(900, 700);
    auto* top = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    top->addLayout(bar);
    auto button = [&](const char* name, const QString& text, const std::function<void()>& f) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        // Otherwise Enter in the page box would also click one of the dialog's buttons.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, f] {
            // Layout can raise ReportError, and exceptions must not pass through Qt's event loop,
            // so they end in a message box.
            try {
                f();
            } catch (const std::exception& e) {
                QMessageBox::warning(this, windowTitle(), QString::fromUtf8(e.what()));
            }
        });
        bar->addWidget(b);
        return b;
    };
    viewer_ = new TViewer(this);
    viewer_->setObjectName(QStringLiteral("Viewer"));
    button("Print", QStringLiteral("Imprimir"), [this] { viewer_->Print(); });
    button("First", QStringLiteral("|<"), [this] { viewer_->FirstPage(); });
    button("Prior", QStringLiteral("<"), [this] { viewer_->PriorPage(); });
    pageBox_ = new QLineEdit(this);
    pageBox_->setObjectName(QStringLiteral("PageBox"));
    pageBox_->setValidator(new QIntValidator(1, 1000000, pageBox_));
    pageBox_->setMaximumWidth(60);
    pageBox_->setAlignment(Qt::AlignCenter);
    bar->addWidget(pageBox_);
    connect(pageBox_, &QLineEdit::editingFinished, this, [this] { pageBoxDone(); });
    button("Next", QStringLiteral(">"), [this] { viewer_->NextPage(); });
    button("Last", QStringLiteral(">|"), [this] { viewer_->LastPage(); });
    zoomBox_ = new QComboBox(this);
    zoomBox_->setObjectName(QStringLiteral("ZoomBox"));
    zoomBox_->addItems({QStringLiteral("Largura da Página"), QStringLiteral("Página Inteira"), QStringLiteral("100%"),
                        QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("150%")});
    bar->addWidget(zoomBox_);
    // Connected after the items are added, since adding the first one already changes the index
    // and would override the viewer's initial zoom.
    connect(zoomBox_, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Follows the order of the list above, so index 4 is 75; the two zeros stand for the
        // fitted settings and are not used.
        static const int percents[] = {0, 0, 100, 50, 75, 150};
        if (i == 0) viewer_->setZoomSetting(ZoomSetting::zsPageWidth);
        else if (i == 1) viewer_->setZoomSetting(ZoomSetting::zsWholePage);
        else if (i > 1 && i < 6) viewer_->setZoomPercentage(percents[i]);
    });
    button("Close", QStringLiteral("Fechar"), [this] { reject(); });
    bar->addStretch();
    top->addWidget(viewer_, 1);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("Status"));
    top->addWidget(status_);
    viewer_->OnPageChange = [this] { pageBox_->setText(QString::number(viewer_->AbsolutePageNo())); };
    viewer_->OnStatusChange = [this] { status_->setText(viewer_->Status()); };
    // Comes last: it shows the first page, and the callbacks must be in place to fill the page box
    // and status line.
    viewer_->setReport(report);
}

void TPreviewWindow::pageBoxDone() {
    bool ok = false;
    int n = pageBox_->text().toInt(&ok);
    if (!ok) return;
    try {
        viewer_->GotoPage(n);
    } catch (const std::exception& e) {
        QMessageBox::warning(this, windowTitle(), QString::fromUtf8(e.what()));
    }
}

}  // namespace report
