/*
 * Routes menu items, double clicks and title clicks of a tab's list to its buttons, and saves the
 * master row before list actions write under its key. LigaListaAba wires the controls once, and
 * item and double clicks on a button then pass through AcionaBotao. GravaPrimeiro stands apart
 * from that wiring: it uses LinhaAlterada and the row's stored state to decide whether to save.
 */
#include "framework/ListaAba.h"

#include <algorithm>
#include <cctype>

#include "framework/C_PesquisaGlobal.h"
#include "platform/db/UpdateSQL.h"

namespace fw {

QKeySequence AtalhoAdiciona() { return QKeySequence(Qt::Key_Insert); }
QKeySequence AtalhoModifica() { return QKeySequence(Qt::Key_Return); }
QKeySequence AtalhoModificaAlt() { return QKeySequence(Qt::ALT | Qt::Key_Return); }
QKeySequence AtalhoExclui() { return QKeySequence(Qt::CTRL | Qt::Key_Delete); }

void AcionaBotao(ui::TSpeedButton* botao, bool semTeste) {
    if (!botao) return;
    if (semTeste || botao->isEnabled()) botao->Click();
}

std::vector<ui::TMenuItem*> LigaListaAba(const ListaAba& lista) {
    std::vector<ui::TMenuItem*> feitos;
    if (lista.menu) {
        for (const ItemLista& i : lista.itens) {
            std::function<void()> clique = i.acao;
            if (!clique) {
                // The button and flag are copied into the handler, which runs long after `lista`
                // may be gone; the button itself must outlive the menu item.
                ui::TSpeedButton* b = i.botao;
                bool semTeste = i.semTeste;
                clique = [b, semTeste] { AcionaBotao(b, semTeste); };
            }
            feitos.push_back(lista.menu->add(i.nome, i.titulo, i.atalho, std::move(clique)));
        }
        if (lista.grade) ui::setPopupMenu(lista.grade, lista.menu);
    }
    if (!lista.grade) return feitos;
    if (lista.duploClique) {
        ui::TSpeedButton* b = lista.duploClique;
        bool semTeste = lista.duploSemTeste;
        lista.grade->OnDblClick = [b, semTeste] { AcionaBotao(b, semTeste); };
    }
    if (lista.ordena) {
        ui::DBGrid* g = lista.grade;
        g->OnTitleClick = [g](const ui::TColumn& c) { OrdenaPorColuna(*g, c); };
    }
    return feitos;
}

bool LinhaAlterada(const db::Dataset& mestre) {
    if (mestre.State() == db::dsInsert) return true;
    if (mestre.State() != db::dsEdit) return false;
    auto& ds = const_cast<db::Dataset&>(mestre);
    // Only what the save writes is the clerk's change: a column the window fills for show (a
    // credit state text) is not.
    std::vector<std::string> gravados = ds.UpdateObject ? ds.UpdateObject->writtenFields() : std::vector<std::string>{};
    // Names are compared in upper case: a field "Nome" matches a written "NOME". An empty list
    // lets every data field count.
    auto gravado = [&](const db::Field& f) {
        if (gravados.empty()) return true;
        std::string nome = f.FieldName();
        for (char& c : nome) c = char(std::toupper(static_cast<unsigned char>(c)));
        return std::find(gravados.begin(), gravados.end(), nome) != gravados.end();
    };
    for (int i = 0; i < ds.FieldCount(); ++i) {
        db::Field& f = ds.Fields(i);
        if (f.Kind() == db::FieldKind::Data && f.AsVariant() != f.OldValue() && gravado(f)) return true;
    }
    return false;
}

bool GravaPrimeiro(db::Dataset& mestre, const std::function<bool()>& grava, SeFalhar seFalhar, bool voltaAEditar) {
    bool segue = true;
    // A new row the database refused is back in edit but still not stored: it is saved first too.
    if (LinhaAlterada(mestre) || (mestre.Active() && !mestre.IsEmpty() && !mestre.RowStored())) {
        bool gravou = grava();
        if (!gravou && seFalhar == SeFalhar::Para) segue = false;
    }
    // Checked whatever `grava` answered: with Segue and a false answer `segue` is still true, yet
    // a row left in insert returns false here.
    if (mestre.State() == db::dsInsert || (mestre.Active() && !mestre.IsEmpty() && !mestre.RowStored())) return false;
    // Also reached when no save was needed, so an unchanged stored row in browse enters edit too.
    // An empty dataset is left alone, as it has no row to edit.
    if (voltaAEditar && mestre.Active() && mestre.State() == db::dsBrowse && !mestre.IsEmpty()) mestre.Edit();
    return segue;
}

}  // namespace fw
