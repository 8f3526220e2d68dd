/*
 * Keeps one live set of controls and moves it between panels: paint() reparents the window's
 * container to the panel of the current record and fills the others with QLabel copies. Keys,
 * panel clicks and the scroll bar go through move(), which changes the dataset's current record;
 * the dataset's events then bring the view in line through paint(). Changes of size or panel count
 * go through relayout(), which drops the copies so that paint() builds them anew. top_, the record
 * in the first panel, ties panel numbers to record numbers, and pintando_ keeps paint() from being
 * entered again.
 */
#include "platform/ui/DBCtrlGrid.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QScrollBar>

#include "platform/ui/DBControls.h"

namespace ui {

namespace {

// The field a bound control shows; empty for any other widget.
std::string campoDe(QWidget* w) {
    // Only these three kinds, once given a field name, get copies; another control, such as a
    // check box, appears on the current record's panel alone.
    if (auto* e = qobject_cast<TDBEdit*>(w)) return e->DataField();
    if (auto* t = qobject_cast<TDBText*>(w)) return t->DataField();
    if (auto* i = qobject_cast<TDBImage*>(w)) return i->DataField();
    return {};
}

}  // namespace

TDBCtrlGrid::TDBCtrlGrid(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::StyledPanel);
    setFocusPolicy(Qt::StrongFocus);
    modelo_ = new QWidget(this);
    modelo_->setObjectName(QStringLiteral("Panel"));
    barra_ = new QScrollBar(Qt::Vertical, this);
    connect(barra_, &QScrollBar::valueChanged, this, [this](int v) {
        // paint() sets the bar's range and value itself; without this test those changes would
        // come back as moves of the dataset.
        if (pintando_) return;
        db::Dataset* ds = link_.DataSet();
        if (ds && ds->Active()) move(v - ds->currentRow());
    });
    link_.setOwner(this);
    link_.onEvent = [this](const db::DataEvent& e) {
        if (e.kind == db::DataEventKind::UpdateData || e.kind == db::DataEventKind::Destroyed) return;
        paint();
    };
    // Comes last because it lays out and paints, which needs the container and the bar to exist.
    // It also makes the first panel.
    setRowCount(1);
}

void TDBCtrlGrid::setDataSource(db::DataSource* ds) {
    link_.setDataSource(ds);
    paint();
}

void TDBCtrlGrid::setRowCount(int n) {
    // At least one row and one column, as paint() always needs a panel to put the controls on.
    rows_ = std::max(1, n);
    ajustaPaineis();
}

void TDBCtrlGrid::setColCount(int n) {
    cols_ = std::max(1, n);
    ajustaPaineis();
}

void TDBCtrlGrid::ajustaPaineis() {
    const int n = rows_ * cols_;
    while (int(panels_.size()) < n) {
        auto* p = new QFrame(this);
        p->setFrameShape(QFrame::Panel);
        p->setFrameShadow(QFrame::Raised);
        p->installEventFilter(this);
        p->show();
        panels_.push_back(p);
        copias_.emplace_back();
    }
    while (int(panels_.size()) > n) {
        // A Qt parent deletes its children, so the container is taken off a panel about to go, or
        // the window's own controls would be lost with it. The copies are children of the panel
        // and go with it.
        if (modelo_->parentWidget() == panels_.back()) modelo_->setParent(this);
        delete panels_.back();
        panels_.pop_back();
        copias_.pop_back();
    }
    relayout();
}

void TDBCtrlGrid::setPanelSize(int width, int height) {
    panelWidth_ = width;
    panelHeight_ = height;
    relayout();
}

void TDBCtrlGrid::relayout() {
    const int barra = barra_->sizeHint().width();
    for (size_t i = 0; i < panels_.size(); ++i)
        panels_[i]->setGeometry(int(i) % cols_ * panelWidth_, int(i) / cols_ * panelHeight_, panelWidth_, panelHeight_);
    barra_->setGeometry(panelWidth_ * cols_, 0, barra, panelHeight_ * rows_);
    setFixedSize(panelWidth_ * cols_ + barra + 2 * frameWidth(), panelHeight_ * rows_ + 2 * frameWidth());
    modelo_->resize(panelWidth_, panelHeight_);
    // The copies follow the controls' places: made again on the next paint.
    for (auto& c : copias_) {
        for (Copia& k : c) delete k.rotulo;
        c.clear();
    }
    paint();
}

void TDBCtrlGrid::Refresh() { relayout(); }

int TDBCtrlGrid::PanelIndex() const {
    const db::Dataset* ds = link_.DataSet();
    if (!ds || !ds->Active() || ds->currentRow() < 0) return -1;
    return ds->currentRow() - top_;
}

int TDBCtrlGrid::PanelRecord(int i) const {
    db::Dataset* ds = link_.DataSet();
    if (!ds || !ds->Active() || i < 0 || i >= int(panels_.size())) return -1;
    const int r = top_ + i;
    return r < ds->RecordCount() ? r : -1;
}

QString TDBCtrlGrid::PanelText(int i, const std::string& campo) const {
    // The current record's panel is read from the live controls, so text typed but not yet written
    // to the field is included.
    if (i == PanelIndex()) {
        for (QWidget* w : modelo_->findChildren<QWidget*>())
            if (campoDe(w) == campo) {
                if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
                if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
            }
        return {};
    }
    if (i < 0 || i >= int(panels_.size())) return {};
    // Copies are hidden on panels without a record. isHidden() tells this even while the window
    // itself is not shown, when isVisible() would be false for every copy.
    for (const Copia& k : copias_[size_t(i)])
        if (k.campo == campo) return k.rotulo->isHidden() ? QString() : k.rotulo->text();
    return {};
}

void TDBCtrlGrid::paint() {
    if (pintando_) return;
    pintando_ = true;
    db::Dataset* ds = link_.DataSet();
    const bool ativo = ds && ds->Active();
    const int n = ativo ? ds->RecordCount() : 0;
    const int cur = ativo ? ds->currentRow() : -1;
    const int linhas = int(panels_.size());
    // The first shown record starts a row of panels: the view scrolls by whole rows.
    if (cur >= 0 && cur < top_) top_ = cur - cur % cols_;
    // With 2 rows of 3 panels and top_ 0, record 7 is past the six shown: (7 / 3 - 2 + 1) * 3
    // gives 3, so records 3 to 8 are in view.
    if (cur >= top_ + linhas) top_ = (cur / cols_ - rows_ + 1) * cols_;
    // Keeps the view from running past the last row of records, also after records went away: 5
    // records in 2 rows of 2 make 3 rows, so top_ is at most 2.
    top_ = std::max(0, std::min(top_, std::max(0, ((n + cols_ - 1) / cols_ - rows_) * cols_)));
    // Without a current record the controls stand on the first panel.
    const int ativa = cur >= 0 ? cur - top_ : 0;
    for (int i = 0; i < linhas; ++i) {
        QFrame* p = panels_[size_t(i)];
        std::vector<Copia>& copias = copias_[size_t(i)];
        if (copias.empty()) {
            for (QWidget* w : modelo_->findChildren<QWidget*>()) {
                const std::string campo = campoDe(w);
                if (campo.empty()) continue;
                auto* l = new QLabel(p);
                // A control may sit inside another container, so its place is mapped to the
                // panel's own coordinates.
                l->setGeometry(QRect(w->mapTo(modelo_, QPoint(0, 0)), w->size()));
                l->setFrameShape(qobject_cast<TDBEdit*>(w) ? QFrame::StyledPanel : QFrame::NoFrame);
                if (qobject_cast<TDBImage*>(w)) l->setAlignment(Qt::AlignCenter);
                copias.push_back({campo, l, qobject_cast<TDBImage*>(w) != nullptr});
            }
        }
        const int r = top_ + i;
        const bool comDados = ativo && r < n && i != ativa;
        for (Copia& k : copias) {
            db::Field* f = comDados ? ds->FindField(k.campo) : nullptr;
            if (k.imagem) {
                QPixmap pm;
                if (f) {
                    const db::Value& v = ds->cellValue(r, f->Index());
                    if (!v.isNull()) {
                        const db::Blob b = v.asBlob();
                        pm.loadFromData(b.data(), uint(b.size()));
                    }
                }
                // A null field or unreadable bytes leave a null pixmap, which clears the picture
                // of the record shown there before.
                k.rotulo->setPixmap(pm.isNull() ? pm : pm.scaled(k.rotulo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
            } else {
                k.rotulo->setText(f ? QString::fromStdString(ds->cellText(r, f->Index())) : QString());
            }
            k.rotulo->setVisible(comDados);
        }
    }
    QFrame* alvo = panels_[size_t(std::min(ativa, linhas - 1))];
    if (modelo_->parentWidget() != alvo) {
        modelo_->setParent(alvo);
        modelo_->move(0, 0);
    }
    // setParent() hides a widget, so it has to be shown again after a change of panel.
    modelo_->show();
    barra_->setRange(0, std::max(0, n - 1));
    barra_->setValue(std::max(0, cur));
    pintando_ = false;
}

void TDBCtrlGrid::move(int delta) {
    db::Dataset* ds = link_.DataSet();
    if (!ds || !ds->Active() || delta == 0) return;
    // Held within the records: Down from record 6 of 8, with 3 columns, asks for 9 and lands on 7.
    const int alvo = std::max(0, std::min(ds->currentRow() + delta, ds->RecordCount() - 1));
    if (alvo == ds->currentRow()) return;
    // Leaving a record writes it, as leaving a grid row does.
    if (ds->State() == db::dsEdit || ds->State() == db::dsInsert) ds->Post();
    // Rows count from 0 here, record numbers from 1.
    ds->setRecNo(alvo + 1);
}

void TDBCtrlGrid::clickedPanel(int i) {
    const int r = PanelRecord(i);
    db::Dataset* ds = link_.DataSet();
    if (r < 0 || !ds) return;
    move(r - ds->currentRow());
}

bool TDBCtrlGrid::eventFilter(QObject* o, QEvent* e) {
    // A press on a copy reaches its panel too, as a plain QLabel ignores it and Qt passes it to
    // the parent. The event is not consumed.
    if (e->type() == QEvent::MouseButtonPress)
        for (size_t i = 0; i < panels_.size(); ++i)
            if (o == panels_[i]) clickedPanel(int(i));
    return QFrame::eventFilter(o, e);
}

void TDBCtrlGrid::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Down) return move(cols_);
    if (e->key() == Qt::Key_Up) {
        // In the first row of records there is no row above to go to.
        const db::Dataset* ds = link_.DataSet();
        // move() would otherwise stop at record 0, so Up from record 2 of a 3-column row would
        // jump sideways to the first panel.
        if (ds && ds->currentRow() >= cols_) move(-cols_);
        return;
    }
    if (cols_ > 1 && e->key() == Qt::Key_Right) return move(1);
    if (cols_ > 1 && e->key() == Qt::Key_Left) return move(-1);
    QFrame::keyPressEvent(e);
}

}  // namespace ui
