// What the staff and livestock kind windows share.
#include "ledgerpatch/staff/Comum.h"

#include <QAction>
#include <QString>
#include <QToolBar>

#include "framework/C_DetailGrid2.h"
#include "framework/GravacaoPropria.h"
#include "framework/Transacao.h"
#include "framework/U_DataModule_Library.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "platform/ui/DBControls.h"
#include "platform/db/OraError.h"
#include "platform/db/Query.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

// Checking for the row first makes a repeated save harmless: a second call for the same entity and
// kind returns before it draws a sequence number. It opens no transaction of its own, so
// GravaComRelacaoTipo calls it inside one, and a refusal here also undoes the kind row.
void staff::GravaRelacaoTipo(const db::Value& entidade, double tipo) {
    db::Query r("Data_Base");
    r.SQL.Add("SELECT 1 FROM MERIX_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = :ID AND ID_TIPO_ENTIDADE = :T");
    r.ParamByName("ID").AsVariant(entidade);
    r.ParamByName("T").AsFloat(tipo);
    r.Open();
    if (!r.Eof()) return;
    db::Query ins("Data_Base");
    ins.SQL.Add("INSERT INTO MERIX_VEN.RELACIONAMENTO_ENTIDADE (ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE, ID_TIPO_ENTIDADE) "
                "VALUES (:R, :ID, :T)");
    ins.ParamByName("R").AsFloat(U_MERIX::ProximoSequencial("MERIX_VEN.SQ_RELACIONAMENTO_ENTIDADE"));
    ins.ParamByName("ID").AsVariant(entidade);
    ins.ParamByName("T").AsFloat(tipo);
    ins.ExecSQL();
}

void staff::GravaComRelacaoTipo(db::Query& q, const char* chave, const char* sequencia, double tipo) {
    try {
        fw::EmTransacao(DataModule_Library->Database1, [&] {
            // The key is drawn only for an inserted row that has none yet. A row that already
            // carries a number keeps it, so saving again after a refusal does not replace it.
            if (q.State() == db::dsInsert && q.FieldByName(chave).IsNull())
                q.FieldByName(chave).AsFloat(U_MERIX::ProximoSequencial(sequencia));
            q.Post();
            q.ApplyUpdates();
            GravaRelacaoTipo(q.FieldByName("ID_ENTIDADE").AsVariant(), tipo);
        });
    } catch (...) {
        // When Post itself raises, the query is still in insert or edit and nothing is needed.
        // When ApplyUpdates or a later step raises, Post has already moved it to browse, so it is
        // put back in editing.
        if (q.State() == db::dsBrowse) q.Edit();
        throw;
    }
    // The cache is cleared only once the transaction has ended well. Clearing it inside would lose
    // the pending row if the commit then failed.
    q.CommitUpdates();
}

void staff::PerguntaAoFechar(bool& podeFechar, fw::TDetalheBase& janela, const std::function<void()>& grava) {
    fw::PerguntaGravarAoFechar(podeFechar, janela, grava);
}

void staff::ValoresMostrados::Guarda(db::Dataset& ds) {
    valores_.clear();
    // With a closed dataset the flag stays false, which sends Alterado to RegistroAlterado instead
    // of comparing against an empty list.
    guardado_ = ds.Active();
    if (!guardado_) return;
    for (int i = 0; i < ds.FieldCount(); ++i) {
        db::Field& f = ds.Fields(i);
        // A large field is not compared by value: whether it was written is kept.
        valores_.push_back(f.isBlob() ? std::string(f.Modified() ? "*" : "") : f.AsVariant().asString());
    }
}

// Values are matched by field position, so a different field count also falls back to the stored
// values.
bool staff::ValoresMostrados::Alterado(db::Dataset& ds) const {
    // Nothing kept (the window never showed a record): the stored values are the measure.
    if (!guardado_ || !ds.Active() || size_t(ds.FieldCount()) != valores_.size()) return U_MERIX::RegistroAlterado(&ds);
    for (int i = 0; i < ds.FieldCount(); ++i) {
        db::Field& f = ds.Fields(i);
        // A large field counts as changed only if it is modified now and was not when kept: ""
        // then and Modified now gives true, while "*" then gives false.
        if (f.isBlob() ? f.Modified() && valores_[size_t(i)].empty() : f.AsVariant().asString() != valores_[size_t(i)])
            return true;
    }
    return false;
}

void staff::EscondeNovo(fw::TDetalheBase& janela) {
    // Qt shows a toolbar's widget through the action that wraps it, so the action is hidden rather
    // than the button.
    for (QAction* a : janela.ToolBar1->actions())
        if (janela.ToolBar1->widgetForAction(a) == janela.B_Novo) a->setVisible(false);
    janela.B_Novo->setFixedWidth(0);
    janela.Novo1->setVisible(false);
}

// The constraint's name is searched for anywhere in the error text, so it must be spelled as the
// database reports it.
void staff::MensagemRestricao(const db::OraError& e, const char* restricao, const char* texto, db::UpdateAction& acao) {
    const std::string msg = e.what();
    ui::Messages::MessageBox(msg.find(restricao) != std::string::npos ? std::string(texto) : msg, "Mensagem",
                             ui::MB_OK | ui::MB_ICONWARNING);
    acao = db::uaAbort;
}

void staff::ExcluiLinha(db::Query& lista, const char* nome, const char* sql, const char* chave) {
    if (!lista.Active() || lista.IsEmpty()) return;
    const QString texto = QString::fromStdString(lista.FieldByName(nome).AsString()).trimmed();
    if (ui::Messages::MessageBox("Deseja excluir esta linha (" + texto.toStdString() + ")?", "Mensagem",
                                 ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return;
    // Built after the question, so a declined deletion leaves the list as it stands. From here the
    // destructor re-reads the list on a normal return and also when ExecSQL raises, and by then
    // both parameters have been taken from the current row.
    struct Reabre {
        db::Query& q;
        ~Reabre() {
            q.Close();
            q.Open();
        }
    } reabre{lista};
    db::Query exc("Data_Base");
    exc.SQL.Add(sql);
    exc.ParamByName("CODIGO_FUNCIONARIO").AsVariant(lista.FieldByName("CODIGO_FUNCIONARIO").AsVariant());
    // The same name serves as column of the list and as parameter, so the statement must contain a
    // parameter called exactly `chave` beside CODIGO_FUNCIONARIO.
    exc.ParamByName(chave).AsVariant(lista.FieldByName(chave).AsVariant());
    exc.ExecSQL();
}

QWidget* staff::AreaDaTela(fw::TDetalheBase& janela, QWidget* campos) {
    // The form is hidden, not deleted, so pointers to its controls stay valid.
    campos->hide();
    auto* area = new QWidget(janela.ClientArea);
    janela.ClientLayout->addWidget(area, 1);
    return area;
}

void staff::CabecalhoEntidade(ui::TDBText* texto) {
    // The text is bound to the data source of the global entity window, which must exist before
    // this is called.
    texto->setDataSource(F_Entidade2_Detalhe->dsEntidade);
    texto->setDataField("DESCRICAO_ENTIDADE");
    texto->setStyleSheet(QStringLiteral("font-weight: bold; color: navy;"));
    texto->setWordWrap(false);
}
