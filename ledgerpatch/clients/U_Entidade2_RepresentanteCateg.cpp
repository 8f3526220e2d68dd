/*
 * Edits the link between a representative and an order category, and holds the rules applied
 * before that link is posted. A code that is typed or picked ends in dbSequencialCategExit, which
 * refreshes the description through DescricaoCategoriaPedido. The two free functions work on the
 * dataset they are given, so they do not need the dialog to be open.
 */
#include "ledgerpatch/clients/U_Entidade2_RepresentanteCateg.h"

#include "framework/U_MERIX.h"
#include "ledgerpatch/clients/U_Entidade2_Representante.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

TF_Entidade2_RepresentanteCateg* F_Entidade2_RepresentanteCateg = nullptr;

TF_Entidade2_RepresentanteCateg::TF_Entidade2_RepresentanteCateg(QWidget* owner)
    : TDetalheRegistro5(owner, "F_Entidade2_RepresentanteCateg", QStringLiteral("Categorias do Representante")) {
    dbSequencialCateg = Campo<ui::TDBEdit>("dbSequencialCateg", "SEQUENCIAL_CATEGORIA_PEDIDO", QStringLiteral("Código"));
    auto* descricao = ui::component<ui::TDBText>(Campos, "dbLbDescricao");
    descricao->setDataSource(DS);
    descricao->setDataField("DESCRICAO");
    psqCategoria = BotaoPesquisa("psqCategoria", dbSequencialCateg, descricao, [this] {
        dbSequencialCateg->setFocus(Qt::OtherFocusReason);
        // Offers active categories that the representative does not have yet. When Agente is not
        // set the parameter is 0.
        const db::Value v = entidade::PesquisaGlobal5(
            "SELECT /*PRG #7832*/ CP.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", CP.DESCRICAO \"Descrição\""
            "  FROM MERIX_VEN.CATEGORIA_PEDIDO CP WHERE CP.ATIVA = 1 AND NOT EXISTS (SELECT 1 FROM"
            " MERIX_VEN.CATEGORIA_PEDIDO_REPRESENTANTE CR WHERE CR.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO"
            " AND CR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE)",
            1, 2, 3, "", {{"CODIGO_REPRESENTANTE", Agente ? Agente() : db::Value(0.0)}});
        EscreveEscolha("SEQUENCIAL_CATEGORIA_PEDIDO", v, dbSequencialCateg, [this] { dbSequencialCategExit(); });
    });
    ckDefault = Campo<ui::TDBCheckBox>("ckDefault", "PADRAO", QString());
    ckDefault->setText(QStringLiteral("Categoria Padrão"));
    ckDefault->ValueChecked = "1";
    ckDefault->ValueUnchecked = "0";
    dbSequencialCateg->OnExit = [this] { dbSequencialCategExit(); };
    PrimeiroCampo = dbSequencialCateg;
}

// Refreshes the description only while the row is being edited, since writing the field needs an
// editable dataset.
void TF_Entidade2_RepresentanteCateg::dbSequencialCategExit() {
    db::Query* q = Dados();
    if (q && Editando()) DescricaoCategoriaPedido(*q);
}

void DescricaoCategoriaPedido(db::Dataset& ds) {
    db::Field& codigo = ds.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO");
    // An empty code clears the description without a lookup; otherwise the search is limited to
    // active categories.
    ds.FieldByName("DESCRICAO").AsString(
        codigo.AsString().empty()
            ? std::string()
            : U_MERIX::BuscaCampo("MERIX_VEN.CATEGORIA_PEDIDO", "DESCRICAO", "SEQUENCIAL_CATEGORIA_PEDIDO", "ativa = 1",
                                  codigo.AsVariant())
                  .asString());
}

// Checks the category and stops the post with Abort when it is refused. The dialog may be null; it
// serves only to put the focus back on the code.
void CategoriaAntesDeGravar(db::Dataset& ds, TF_Entidade2_RepresentanteCateg* dialogo) {
    db::Field& codigo = ds.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO");
    const bool nova = ds.State() == db::dsInsert;
    // A stored row whose code is unchanged skips both checks. Changing just PADRAO therefore still
    // works after the category has become inactive, and the row is not reported as a duplicate of
    // itself.
    const bool mudou = nova || codigo.OldValue().asString() != codigo.AsString();
    auto focaCodigo = [dialogo] {
        if (dialogo && dialogo->dbSequencialCateg->isEnabled() && dialogo->dbSequencialCateg->isVisible())
            dialogo->dbSequencialCateg->setFocus(Qt::OtherFocusReason);
    };
    if (mudou) {
        if (!U_MERIX::CategoriaPedidoAtiva(codigo.AsFloat())) {
            focaCodigo();
            ui::Abort();
        }
        // A category the agent already has would be a second link to the same category.
        if (LigacaoExiste("MERIX_VEN.CATEGORIA_PEDIDO_REPRESENTANTE", "SEQUENCIAL_CATEGORIA_PEDIDO", ds)) {
            ui::Messages::MessageBox("Categoria já cadastrada para o agente!", "Atenção", ui::MB_OK | ui::MB_ICONINFORMATION);
            focaCodigo();
            ui::Abort();
        }
    }
    // Keeps the displayed text in step with the flag: PADRAO 1 gives "Sim", 0 gives an empty text.
    ds.FieldByName("DESCRICAO_DEFAULT").AsString(ds.FieldByName("PADRAO").AsFloat() == 1 ? "Sim" : "");
}
