#pragma once
// A painted window's widgets made again as plain Qt widgets and painted: the floor of a window's
// opening that only Qt's own widget cost makes. `le` reads the window's widget tree as it stands
// painted (the visible widgets, each as its nearest Qt class, with its geometry, captions, tabs
// and grid column captions); `piso` makes that tree again under a new top-level window of the
// same size, with no data (grids without rows, edits empty, data-bound labels blank), shows it,
// runs its events and paints it, and returns the time of that.
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "BenchCommon.h"

namespace bench::widgets {

// One widget of a painted window, as much as its plain Qt copy needs.
struct No {
    enum Tipo {
        Widget, Frame, Label, LineEdit, TextEdit, PlainTextEdit, Push, Tool, Check, Radio, Combo, Group, Tabs, Table,
        Tree, List, Scroll, Spin, DoubleSpin, DateEdit, Splitter, TabBar, Progress
    } tipo = Widget;
    QRect geo;
    QString texto;
    QIcon icone;
    int moldura = 0;  // QFrame's shape and shadow
    Qt::Orientation orientacao = Qt::Horizontal;
    std::vector<QString> abas;  // tab captions, and the page shown
    int atual = -1;
    std::vector<QString> cabecalhos;  // a grid's column captions
    std::vector<No> filhos;
};

inline bool ehDeDados(const QObject* o) { return std::strstr(o->metaObject()->className(), "DB") != nullptr; }

inline No::Tipo tipoDe(QWidget* w) {
    if (qobject_cast<QTabWidget*>(w)) return No::Tabs;
    if (qobject_cast<QTreeView*>(w)) return No::Tree;
    if (qobject_cast<QListView*>(w)) return No::List;
    if (qobject_cast<QAbstractItemView*>(w)) return No::Table;
    if (qobject_cast<QComboBox*>(w)) return No::Combo;
    if (qobject_cast<QDateTimeEdit*>(w)) return No::DateEdit;
    if (qobject_cast<QDoubleSpinBox*>(w)) return No::DoubleSpin;
    if (qobject_cast<QAbstractSpinBox*>(w)) return No::Spin;
    if (qobject_cast<QTextEdit*>(w)) return No::TextEdit;
    if (qobject_cast<QPlainTextEdit*>(w)) return No::PlainTextEdit;
    if (qobject_cast<QScrollArea*>(w)) return No::Scroll;
    if (qobject_cast<QLineEdit*>(w)) return No::LineEdit;
    if (qobject_cast<QPushButton*>(w)) return No::Push;
    if (qobject_cast<QToolButton*>(w)) return No::Tool;
    if (qobject_cast<QCheckBox*>(w)) return No::Check;
    if (qobject_cast<QRadioButton*>(w)) return No::Radio;
    if (qobject_cast<QGroupBox*>(w)) return No::Group;
    if (qobject_cast<QLabel*>(w)) return No::Label;
    if (qobject_cast<QSplitter*>(w)) return No::Splitter;
    if (qobject_cast<QTabBar*>(w)) return No::TabBar;
    if (qobject_cast<QProgressBar*>(w)) return No::Progress;
    if (qobject_cast<QFrame*>(w)) return No::Frame;
    return No::Widget;
}

inline void filhosDe(QWidget* w, No& n);

inline No le(QWidget* w) {
    No n;
    n.tipo = tipoDe(w);
    n.geo = w->geometry();
    if (auto* f = qobject_cast<QFrame*>(w)) n.moldura = f->frameStyle();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        n.texto = b->text();
        n.icone = b->icon();
    }
    if (auto* g = qobject_cast<QGroupBox*>(w)) n.texto = g->title();
    if (auto* l = qobject_cast<QLabel*>(w); l && !ehDeDados(w)) n.texto = l->text();
    switch (n.tipo) {
    case No::Tabs: {
        auto* t = static_cast<QTabWidget*>(w);
        for (int i = 0; i < t->count(); ++i) n.abas.push_back(t->isTabVisible(i) ? t->tabText(i) : QString());
        n.atual = t->currentIndex();
        if (QWidget* pagina = t->currentWidget()) {
            No p = le(pagina);
            p.tipo = No::Widget;
            n.filhos.push_back(std::move(p));
        }
        break;
    }
    case No::TabBar: {
        auto* t = static_cast<QTabBar*>(w);
        for (int i = 0; i < t->count(); ++i) n.abas.push_back(t->tabText(i));
        n.atual = t->currentIndex();
        break;
    }
    case No::Table:
    case No::Tree:
    case No::List:
        if (auto* m = static_cast<QAbstractItemView*>(w)->model())
            for (int c = 0; c < m->columnCount(); ++c)
                n.cabecalhos.push_back(m->headerData(c, Qt::Horizontal).toString());
        break;
    case No::Scroll:
        if (QWidget* dentro = static_cast<QScrollArea*>(w)->widget()) n.filhos.push_back(le(dentro));
        break;
    case No::Splitter:
        n.orientacao = static_cast<QSplitter*>(w)->orientation();
        filhosDe(w, n);
        break;
    case No::Widget:
    case No::Frame:
    case No::Group:
        filhosDe(w, n);
        break;
    default:  // a control of its own: its inner widgets come with it
        break;
    }
    return n;
}

inline void filhosDe(QWidget* w, No& n) {
    for (QObject* o : w->children()) {
        auto* c = qobject_cast<QWidget*>(o);
        if (!c || c->isWindow() || !c->isVisibleTo(w)) continue;
        n.filhos.push_back(le(c));
    }
}

// Makes the plain copy of `n` under `pai`.
inline QWidget* faz(const No& n, QWidget* pai) {
    QWidget* w = nullptr;
    switch (n.tipo) {
    case No::Widget: w = new QWidget(pai); break;
    case No::Frame: {
        auto* f = new QFrame(pai);
        f->setFrameStyle(n.moldura);
        w = f;
        break;
    }
    case No::Label: w = new QLabel(n.texto, pai); break;
    case No::LineEdit: w = new QLineEdit(pai); break;
    case No::TextEdit: w = new QTextEdit(pai); break;
    case No::PlainTextEdit: w = new QPlainTextEdit(pai); break;
    case No::Push: w = new QPushButton(n.icone, n.texto, pai); break;
    case No::Tool: {
        auto* b = new QToolButton(pai);
        b->setText(n.texto);
        b->setIcon(n.icone);
        w = b;
        break;
    }
    case No::Check: w = new QCheckBox(n.texto, pai); break;
    case No::Radio: w = new QRadioButton(n.texto, pai); break;
    case No::Combo: w = new QComboBox(pai); break;
    case No::Group: w = new QGroupBox(n.texto, pai); break;
    case No::Spin: w = new QSpinBox(pai); break;
    case No::DoubleSpin: w = new QDoubleSpinBox(pai); break;
    case No::DateEdit: w = new QDateEdit(pai); break;
    case No::Progress: w = new QProgressBar(pai); break;
    case No::Splitter: w = new QSplitter(n.orientacao, pai); break;
    case No::Scroll: w = new QScrollArea(pai); break;
    case No::TabBar: {
        auto* t = new QTabBar(pai);
        for (const QString& a : n.abas) t->addTab(a);
        t->setCurrentIndex(n.atual);
        w = t;
        break;
    }
    case No::Tabs: {
        auto* t = new QTabWidget(pai);
        for (int i = 0; i < int(n.abas.size()); ++i) {
            auto* pagina = new QWidget;
            if (i == n.atual && !n.filhos.empty())
                for (const No& f : n.filhos.front().filhos) faz(f, pagina);
            t->addTab(pagina, n.abas[size_t(i)]);
            if (n.abas[size_t(i)].isEmpty()) t->setTabVisible(i, false);
        }
        t->setCurrentIndex(n.atual);
        w = t;
        break;
    }
    case No::Table:
    case No::Tree:
    case No::List: {
        QAbstractItemView* v = n.tipo == No::Tree ? static_cast<QAbstractItemView*>(new QTreeView(pai))
                               : n.tipo == No::List ? static_cast<QAbstractItemView*>(new QListView(pai))
                                                    : static_cast<QAbstractItemView*>(new QTableView(pai));
        auto* m = new QStandardItemModel(0, int(n.cabecalhos.size()), v);
        for (int c = 0; c < int(n.cabecalhos.size()); ++c) m->setHeaderData(c, Qt::Horizontal, n.cabecalhos[size_t(c)]);
        v->setModel(m);
        w = v;
        break;
    }
    }
    w->setGeometry(n.geo);
    if (n.tipo == No::Scroll && !n.filhos.empty()) static_cast<QScrollArea*>(w)->setWidget(faz(n.filhos.front(), nullptr));
    else if (n.tipo == No::Splitter)
        for (const No& f : n.filhos) static_cast<QSplitter*>(w)->addWidget(faz(f, nullptr));
    else if (n.tipo != No::Tabs)
        for (const No& f : n.filhos) faz(f, w);
    return w;
}

inline int conta(const No& n) {
    int c = 1;
    for (const No& f : n.filhos) c += conta(f);
    return c;
}

// What the side before left queued (a closed window's deferred deletion, its timers) runs
// before a timing starts, not inside it.
inline void assenta() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

// The floor: the copy made, shown and painted (its removal not counted).
inline double piso(const No& janela, QSize tamanho) {
    assenta();
    static const bool passos = std::getenv("BENCH_JANELAS_VERBOSE") != nullptr;
    const double t0 = bench::nowNs(false);
    auto* topo = new QWidget(nullptr, Qt::Window);
    for (const No& f : janela.filhos) faz(f, topo);
    topo->resize(tamanho);
    const double t1 = bench::nowNs(false);
    topo->show();
    const double t2 = bench::nowNs(false);
    QApplication::processEvents();
    const double t3 = bench::nowNs(false);
    (void)topo->grab();
    const double t = bench::nowNs(false) - t0;
    if (passos)
        std::fprintf(stderr, "floor: made %.2f, shown %.2f, events %.2f, painted %.2f ms\n", (t1 - t0) / 1e6,
                     (t2 - t1) / 1e6, (t3 - t2) / 1e6, (t0 + t - t3) / 1e6);
    delete topo;
    return t;
}

}  // namespace bench::widgets
