/*
 * Lets the clerk pick a substitute for an agent and validates the choice, both on leaving the code
 * edit and again before the row is posted. Both checks go through leSuplente, so they accept the
 * same codes. DBEdit1Exit also copies the substitute's name and contact data into the row, and the
 * search button ends in that same handler. SuplenteAntesDeGravar adds the check of the period.
 */
#include "ledgerpatch/agents/U_Entidade2_Representante_Detalhe_Suplente.h"

#include "ledgerpatch/entities/Pesquisas.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

TF_Entidade2_Representante_Detalhe_Suplente* F_Entidade2_Representante_Detalhe_Suplente = nullptr;

namespace {

// The substitute's data, read only for an agent of type 'P'; Null when it is none.
std::unique_ptr<db::Query> leSuplente(const db::Value& codigo) {
    auto q = std::make_unique<db::Query>("Data_Base");
    // The outer join keeps agents that have no entity row. The caller gets an open query, without
    // rows when the code is unknown or of another type, so the test is IsEmpty and not the
    // pointer.
    q->SQL.Add(
        "SELECT R.CODIGO_REPRESENTANTE, R.RAZAO_SOCIAL, R.FONE, R.FONE_CELULAR, R.E_MAIL"
        "  FROM MERIX_FIN.REPRESENTANTE R, MERIX_VEN.ENTIDADE E"
        " WHERE E.ID_ENTIDADE(+) = R.ID_ENTIDADE AND R.CODIGO_REPRESENTANTE = :SUPLENTE AND R.TIPO_AGENTE = 'P'");
    q->ParamByName("SUPLENTE").AsVariant(codigo);
    q->Open();
    return q;
}

}  // namespace

TF_Entidade2_Representante_Detalhe_Suplente::TF_Entidade2_Representante_Detalhe_Suplente(QWidget* owner)
    : TDetalheRegistro(owner, "F_Entidade2_Representante_Detalhe_Suplente", QStringLiteral("Detalhes Suplente")) {
    resize(width(), 234);
    DBEdit1 = Campo<ui::TDBEdit>("DBEdit1", "CODIGO_SUPLENTE", QStringLiteral("Suplente"));
    auto* nome = ui::component<ui::TDBText>(Campos, "DBTextRazaoSocial");
    nome->setDataSource(DS);
    nome->setDataField("RAZAO_SOCIAL");
    SpeedButton3 = BotaoPesquisa("SpeedButton3", DBEdit1, nome, [this] {
        DBEdit1->setFocus(Qt::OtherFocusReason);
        // Substitutes already recorded for this agent are left out of the list. Agente is read on
        // the click, with 0 standing in while it is unset.
        const db::Value v = entidade::PesquisaGlobal(
            "SELECT R.CODIGO_REPRESENTANTE \"Código\", R.RAZAO_SOCIAL \"Descrição\" FROM MERIX_FIN.REPRESENTANTE R"
            " WHERE R.TIPO_AGENTE = 'P' AND R.CODIGO_REPRESENTANTE NOT IN (SELECT S.CODIGO_SUPLENTE FROM MERIX_FIN.SUPLENTE S"
            " WHERE S.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE)"
            "   AND R.Razao_Social Like :WordSearch",
            1, true, {{"CODIGO_REPRESENTANTE", Agente ? Agente() : db::Value(0.0)}});
        // The exit handler is passed along so that a code picked from the list fills the name and
        // contact fields just as a typed one does.
        EscreveEscolha("CODIGO_SUPLENTE", v, DBEdit1, [this] { DBEdit1Exit(); });
    });
    for (auto [campo, rotulo] : {std::pair{"FONE", "Telefone"}, std::pair{"FONE_CELULAR", "Celular"}, std::pair{"E_MAIL", "E-Mail"}}) {
        auto* t = ui::component<ui::TDBText>(Campos, (std::string("DBText") + campo).c_str());
        t->setDataSource(DS);
        t->setDataField(campo);
        Form->addRow(QString::fromUtf8(rotulo), t);
    }
    DataInicial = Campo<ui::TDBDateEdit>("DataInicial", "DATA_INICIAL", QStringLiteral("Período"));
    DataFinal = Campo<ui::TDBDateEdit>("DataFinal", "DATA_FINAL", QStringLiteral("até"));
    DBEdit1->OnExit = [this] { DBEdit1Exit(); };
    PrimeiroCampo = DBEdit1;
}

void TF_Entidade2_Representante_Detalhe_Suplente::DBEdit1Exit() {
    db::Query* q = Dados();
    // Passing through the edit while only browsing must neither validate nor change the row.
    if (!q || !Editando()) return;
    auto r = leSuplente(q->FieldByName("CODIGO_SUPLENTE").AsVariant());
    if (r->IsEmpty()) {
        ui::Messages::MessageBox("Suplente Inválido !", "Atenção", ui::MB_OK | ui::MB_ICONERROR);
        DBEdit1->setFocus(Qt::OtherFocusReason);
        ui::Abort();
    }
    // These four fields belong to the joined agent, not to the substitute's own table. They are
    // copied so that the row shows the new person without being read again.
    for (const char* c : {"RAZAO_SOCIAL", "FONE", "FONE_CELULAR", "E_MAIL"}) q->FieldByName(c).AsVariant(r->FieldByName(c).AsVariant());
}

void SuplenteAntesDeGravar(db::Dataset& ds) {
    // The code is checked again here because a post need not come after the edit's exit handler.
    if (leSuplente(ds.FieldByName("CODIGO_SUPLENTE").AsVariant())->IsEmpty()) {
        ui::Messages::MessageBox("Suplente Inválido !", "Atenção", ui::MB_OK | ui::MB_ICONERROR);
        ui::Abort();
    }
    const db::Field& inicio = ds.FieldByName("DATA_INICIAL");
    const db::Field& fim = ds.FieldByName("DATA_FINAL");
    // A missing date leaves that side of the period open and skips the check. Equal dates pass:
    // from the 10th to the 10th is accepted, from the 10th to the 9th is refused.
    if (!inicio.IsNull() && !fim.IsNull() && fim.AsFloat() < inicio.AsFloat()) {
        ui::Messages::MessageBox("A data final do período não pode ser anterior à data inicial!", "Atenção",
                                 ui::MB_OK | ui::MB_ICONWARNING);
        ui::Abort();
    }
}
