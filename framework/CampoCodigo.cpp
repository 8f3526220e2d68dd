/*
 * Wires an edit, its search button and a description column together through handlers set at
 * construction. Leaving the edit and choosing from the search both end in Saida, so a typed code
 * and a chosen one are handled alike. The row is changed only through the dataset behind the
 * edit's field, which is looked up afresh at each event.
 */
#include "framework/CampoCodigo.h"

#include <cmath>

#include "framework/U_MERIX.h"
#include "platform/db/Query.h"

namespace fw {

namespace {

bool editando(const db::Dataset* ds) {
    return ds && (ds->State() == db::dsEdit || ds->State() == db::dsInsert);
}

}  // namespace

db::Value ComoInteiro(const db::Value& v) {
    if (v.isNull()) return v;
    // Truncates toward zero, so 2.9 gives 2 and -2.9 gives -2.
    return db::Value(static_cast<long long>(std::trunc(v.asFloat())));
}

CampoCodigo::CampoCodigo(Config c) : c_(std::move(c)) {
    // The handlers hold `this`, so the object must outlive any event of these controls.
    if (c_.edit) c_.edit->OnExit = [this] { Saida(); };
    if (c_.botao) c_.botao->OnClick = [this] { Pesquisa(); };
    if (!c_.edit) return;
    if (c_.f3 == F3::SeHabilitado && c_.botao) {
        ui::setSearchButton(c_.edit, c_.botao);
    } else if (c_.f3 == F3::Sempre) {
        c_.edit->OnKeyDown = [this](int& key, Qt::KeyboardModifiers mods) {
            if (key != Qt::Key_F3 || mods != Qt::NoModifier) return;
            key = 0;
            // A read-only edit (its own flag or the window's locking) searches nothing.
            if (!c_.edit->ReadOnly && !c_.edit->isReadOnly()) Pesquisa();
        };
    }
}

void CampoCodigo::Saida() {
    if (!c_.edit) return;
    db::Field* f = c_.edit->Field();
    if (!f) return;
    db::Dataset& ds = f->DataSet();
    if (!editando(&ds)) return;
    if (c_.saida) {
        c_.saida();
        return;
    }
    if (f->IsNull() || !c_.descricao) return;
    ds.FieldByName(c_.descricao).AsVariant(U_MERIX::BuscaCampo(c_.tabela, c_.coluna, c_.chave, c_.condicao, f->AsVariant()));
}

void CampoCodigo::Pesquisa() {
    if (!c_.pesquisa || !c_.edit) return;
    c_.edit->setFocus(Qt::OtherFocusReason);
    db::Value v = c_.pesquisa();
    if (v.isNull()) return;
    db::Field* f = c_.edit->Field();
    if (!f) return;
    db::Dataset& ds = f->DataSet();
    if (!editando(&ds)) {
        ds.Edit();
        if (c_.aoEditar) c_.aoEditar();
    }
    f->AsVariant(c_.converte ? c_.converte(v) : v);
    // Must follow the write: Saida reads the new code back from the field.
    Saida();
}

}  // namespace fw
