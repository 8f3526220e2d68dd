/*
 * Builds the detail window of an agent's charge kind and checks what is entered in it. The
 * constructor binds the fields, and FormShow attaches the data set on display. Leaving the code
 * edit looks the kind up and copies its description and type into the record. The check for a kind
 * already linked comes later, in the function called before the post.
 */
#include "ledgerpatch/agents/U_Entidade2_Representante_Detalhe_Especie_Cobranca.h"

#include "ledgerpatch/agents/U_Entidade2_Representante.h"
#include "ledgerpatch/agents/VinculoAgente.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

TF_Entidade2_Representante_Detalhe_Especie_Cobranca* F_Entidade2_Representante_Detalhe_Especie_Cobranca = nullptr;

TF_Entidade2_Representante_Detalhe_Especie_Cobranca::TF_Entidade2_Representante_Detalhe_Especie_Cobranca(QWidget* owner)
    : fw::TGravacaoPropria(owner, "F_Entidade2_Representante_Detalhe_Especie_Cobranca",
                           QStringLiteral("Detalhe Cobrança Entidade Representante")),
      CamposDetalhe(static_cast<fw::TDetalheBase&>(*this)) {
    LigaFonte(DS);
    // The search offers only kinds the agent does not have yet. A typed code does not pass through
    // this list, so EspecieCobrancaAntesDeGravar has to repeat the test.
    Especie = representante::CampoDoAgente(
        *this,
        {"ID_ESPECIE_COBRANCA", "DESCRICAO",
         "SELECT E.ID_ESPECIE_COBRANCA \"Código\", E.DESCRICAO \"Descrição\", E.TIPO \"Tipo\""
         " FROM MERIX_FIN.ESPECIE_COBRANCA E WHERE NOT EXISTS (SELECT 1 FROM MERIX_FIN.ESPECIE_COBRANCA_REPRES R"
         " WHERE R.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA AND R.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE)",
         1, 2},
        DBEdit1, SpeedButton1, [this] { DBEdit1Exit(); }, Agente);
    DBEdit2 = Campo<ui::TDBEdit>("DBEdit2", "PEDIDO_MINIMO", QStringLiteral("Pedido Mínimo"));
    DBEdit2->setMaximumWidth(120);
    PrimeiroCampo = DBEdit1;
    setMinimumWidth(420);
}

void TF_Entidade2_Representante_Detalhe_Especie_Cobranca::FormShow() {
    // The data set is attached before the base FormShow runs, so that step already finds the
    // fields connected.
    DS->setDataSet(MainTable);
    FirstTabField = DBEdit1;
    fw::TDetalheBase::FormShow();
}

void TF_Entidade2_Representante_Detalhe_Especie_Cobranca::DBEdit1Exit() {
    db::Query* q = Dados();
    if (!q || !Editando()) return;
    db::Query e("Data_Base");
    // The stored code becomes display text: CO gives COBRANÇA, and a code not listed gives A
    // VISTA.
    e.SQL.Add(
        "SELECT Descricao, DECODE(TIPO, 'CO', 'COBRANÇA', 'CA', 'CARTEIRA', 'CH', 'CHEQUE PRÉ', 'A VISTA') TIPO"
        "  FROM Merix_fin.Especie_Cobranca WHERE id_especie_cobranca = :id_especie_cobranca");
    e.ParamByName("id_especie_cobranca").AsVariant(q->FieldByName("ID_ESPECIE_COBRANCA").AsVariant());
    e.Open();
    // A null code matches no row, so leaving the edit empty during an edit is refused as well.
    if (e.IsEmpty()) {
        ui::Messages::MessageBox("Espécie Cobrança não Cadastrada !", "Atenção", ui::MB_OK | ui::MB_ICONERROR);
        DBEdit1->setFocus(Qt::OtherFocusReason);
        ui::Abort();
    }
    q->FieldByName("DESCRICAO").AsVariant(e.FieldByName("DESCRICAO").AsVariant());
    q->FieldByName("TIPO").AsVariant(e.FieldByName("TIPO").AsVariant());
}

// dialogo may be null when the post comes from elsewhere; the check still runs, just without an
// edit to pass along.
void EspecieCobrancaAntesDeGravar(db::Dataset& ds, TF_Entidade2_Representante_Detalhe_Especie_Cobranca* dialogo) {
    RecusaLigacaoRepetida(ds, "MERIX_FIN.ESPECIE_COBRANCA_REPRES", "ID_ESPECIE_COBRANCA", "Espécie pagamento já cadastrada!",
                          dialogo ? dialogo->DBEdit1 : nullptr);
}
