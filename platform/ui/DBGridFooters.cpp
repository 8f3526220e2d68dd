// The grid's footers: a count or a sum per column, in a strip under the rows.
#include "platform/ui/DBGridInternal.h"

namespace ui {

using namespace grid_internal;

db::Field* DBGrid::footerField(int i) const {
    const TColumn& c = column(i);
    db::Dataset* ds = DataSet();
    if (!ds) return nullptr;
    return c.FooterField.empty() ? columnField(i) : ds->FindField(c.FooterField);
}

QString DBGrid::footerText(int i) const {
    if (i < 0 || i >= columnCount()) return {};
    const TColumn& c = column(i);
    db::Dataset* ds = DataSet();
    if (c.Footer == FooterKind::None || !ds || !ds->Active()) return {};
    try {
        const std::optional<double> dado = c.FooterTotal ? c.FooterTotal() : std::nullopt;
        if (!dado) ds->fetchAll();
        if (c.Footer == FooterKind::Count) {
            const double n = dado ? *dado : double(ds->fetchedCount());
            if (c.FooterText) return c.FooterText(n);
            std::string fmt = c.FooterFormat.empty() ? "0" : c.FooterFormat;
            return q(db::formatFloat(fmt, n));
        }
        db::Field* f = footerField(i);
        if (!f) return {};
        double sum = 0;
        if (dado) sum = *dado;
        else
            for (int r = 0; r < ds->fetchedCount(); ++r) {
                const db::Value& v = ds->cellValue(r, f->Index());
                if (v.isNumber()) sum += v.asFloat();
            }
        if (c.FooterText) return c.FooterText(sum);
        std::string fmt = !c.FooterFormat.empty() ? c.FooterFormat
                          : !c.DisplayFormat.empty() ? c.DisplayFormat
                                                     : f->DisplayFormat;
        return fmt.empty() ? q(db::formatNumberLocale(sum)) : q(db::formatFloat(fmt, sum));
    } catch (...) {
        return {};
    }
}

bool DBGrid::footerFollows(int i, const db::Field* changed) const {
    if (!changed) return true;
    const TColumn& c = column(i);
    if (c.Footer == FooterKind::None || c.Footer == FooterKind::Count) return false;
    if (c.FooterTotal) return true;  // a total given apart may read anything
    return footerField(i) == changed;
}

void DBGrid::refreshFooters(const db::Field* changed) {
    bool any = false;
    for (int i = 0; i < columnCount(); ++i)
        if (column(i).Footer != FooterKind::None) any = true;
    if (!any) {
        if (footer_) {
            delete footer_;
            footer_ = nullptr;
            footerLabels_.clear();
            updateGeometries();
        }
        return;
    }
    const bool made = !footer_;
    if (made) {
        footer_ = new QWidget(this);
        footer_->setObjectName("footer");
        footer_->setAutoFillBackground(true);
        footer_->show();
    }
    // The labels are kept and only their texts set: footers are refreshed on every record and
    // field change, and making the labels anew each time cost more than the sums.
    const size_t n = size_t(columnCount());
    const size_t labelled = made ? 0 : footerLabels_.size();  // labels made below have no text yet
    while (footerLabels_.size() > n) {
        delete footerLabels_.back();
        footerLabels_.pop_back();
    }
    while (footerLabels_.size() < n) {
        auto* l = new QLabel(footer_);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->show();
        footerLabels_.push_back(l);
    }
    for (size_t i = 0; i < n; ++i) {
        if (i < labelled && !footerFollows(int(i), changed)) continue;
        const QString text = footerText(int(i));
        if (footerLabels_[i]->text() != text) footerLabels_[i]->setText(text);
    }
    // The view is laid out again when the strip comes or the rows or columns it was laid out for
    // changed (what scrolls to a row next needs the scroll bars' ranges); a record or field
    // change that moves nothing only sets the texts (laying the whole view out again at each one
    // cost more than the sums).
    if (made || horizontalHeader()->length() != laidWidth_ || verticalHeader()->length() != laidHeight_)
        updateGeometries();
    else
        layoutFooter();
}

int DBGrid::footerHeight() const { return footer_ ? fontMetrics().height() + 6 : 0; }

void DBGrid::updateGeometries() {
    // The table sets the margins for its headers (and none at the bottom); the footer takes a
    // strip under the rows. On a shown view the table's margins resize the viewport at once, and
    // that resize comes back here inside the table's pass, which sets the footer's margin again
    // before the pass measures the viewport for the scroll bars. That margin resizes the viewport
    // once more and would come back here a third time, for a pass the table blocks and a footer
    // that the call setting the margin lays out anyway: that one returns at once.
    if (marginInTablePass_) return;
    // Qt asks for the pass at each resize of the view, of its viewport and of either header, and
    // at each change of rows or columns: a show or a first paint sends them one after another
    // over a layout that the first of them settled (and each pass resizes the viewport twice,
    // the table taking the footer's margin away and the footer putting it back). A pass over
    // what the last one was laid out from, with no editor open, would only lay it out the same.
    const bool nested = inTablePass_;
    if (!nested && state() == NoState && laidGeometry() == laid_) return;
    inTablePass_ = true;
    QTableView::updateGeometries();
    inTablePass_ = nested;
    laidWidth_ = horizontalHeader()->length();
    laidHeight_ = verticalHeader()->length();
    QMargins m = viewportMargins();
    if (m.bottom() != footerHeight()) {
        m.setBottom(footerHeight());
        marginInTablePass_ = nested;
        setViewportMargins(m);
        marginInTablePass_ = false;
    }
    layoutFooter();
    laid_ = nested ? LaidGeometry{} : laidGeometry();
}

DBGrid::LaidGeometry DBGrid::laidGeometry() const {
    const QHeaderView* h = horizontalHeader();
    const QHeaderView* v = verticalHeader();
    LaidGeometry g;
    g.area = size();
    g.viewport = viewport()->geometry();
    g.headerHints = QSize(v->isHidden() ? -1 : v->sizeHint().width(), h->isHidden() ? -1 : h->sizeHint().height());
    g.widths = h->length();
    g.columns = h->count();
    g.hiddenColumns = h->hiddenSectionCount();
    g.rowsLength = v->length();
    g.rows = v->count();
    g.footer = footerHeight();
    g.frame = frameWidth();
    g.flags = int(layoutDirection()) | int(horizontalScrollMode()) << 2 | int(verticalScrollMode()) << 3 |
              int(horizontalScrollBarPolicy()) << 4 | int(verticalScrollBarPolicy()) << 6;
    // The columns' own widths: a view scrolled by column counts how many of the last fit.
    for (int i = 0; i < g.columns; ++i) g.sections = g.sections * 31 + size_t(h->sectionSize(i));
    return g;
}

void DBGrid::layoutFooter() {
    if (!footer_) return;
    // Laid out at every pass over the view's geometry (dozens at an open), mostly to where the
    // strip and its labels already are: only what moved is set. (A label never placed is placed
    // all the same: its show would size it to its text.)
    auto place = [](QWidget* w, const QRect& r) {
        if (w->geometry() != r || !w->testAttribute(Qt::WA_Resized)) w->setGeometry(r);
    };
    int h = footerHeight();
    QRect vp = viewport()->geometry();
    place(footer_, QRect(vp.left(), vp.bottom() + 1, vp.width(), h));
    for (int i = 0; i < int(footerLabels_.size()); ++i) {
        QLabel* l = footerLabels_[size_t(i)];
        if (isColumnHidden(i)) {
            l->hide();
            continue;
        }
        place(l, QRect(columnViewportPosition(i), 0, columnWidth(i) - 4, h));
        l->show();
    }
}

}  // namespace ui
