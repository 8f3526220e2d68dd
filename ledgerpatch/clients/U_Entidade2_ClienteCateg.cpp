#include "ledgerpatch/clients/U_Entidade2_ClienteCateg.h"

#include "framework/CampoCodigo.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/clients/U_Entidade2_RepresentanteCateg.h"
#include "ledgerpatch/entities/Pesquisas.h"

TF_Entidade2_ClienteCateg* F_Entidade2_ClienteCateg = nullptr;

TF_Entidade2_ClienteCateg::TF_Entidade2_ClienteCateg(QWidget* owner)
    : TDetalheRegistro5(owner, "F_Entidade2_ClienteCateg", QStringLiteral("Categorias do Cliente")) {
    dbSequencialCateg = Campo<ui::TDBEdit>("dbSequencialCateg", "SEQUENCIAL_CATEGORIA_PEDIDO", QStringLiteral("Código"));
    auto* descricao = ui::component<ui::TDBText>(Campos, "dbLbDescricao");
    descricao->setDataSource(DS);
    descricao->setDataField("DESCRICAO");
    psqCategoria = BotaoPesquisa("psqCategoria", dbSequencialCateg, descricao, [this] {
        dbSequencialCateg->setFocus(Qt::OtherFocusReason);
        // The client code as a whole number, 0 when it is none.
        const db::Value cliente = Cliente ? Cliente() : db::Value();
        const db::Value v = entidade::PesquisaGlobal5(
            "SELECT /*PRG #7832*/ CP.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", CP.DESCRICAO \"Descrição\""
            "  FROM MERIX_VEN.CATEGORIA_PEDIDO CP WHERE CP.ATIVA = 1 AND NOT EXISTS (SELECT 1 FROM"
            " MERIX_VEN.CATEGORIA_PEDIDO_CLIENTE CC WHERE CC.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO"
            " AND CC.CODIGO_CLIENTE = :CODIGO_CLIENTE)",
            1, 2, 3, "", {{"CODIGO_CLIENTE", fw::ComoInteiro(cliente).isNull() ? db::Value(0) : fw::ComoInteiro(cliente)}});
        EscreveEscolha("SEQUENCIAL_CATEGORIA_PEDIDO", v, dbSequencialCateg, [this] { dbSequencialCategExit(); });
    });
    ckDefault = Campo<ui::TDBCheckBox>("ckDefault", "DEFAULT", QString());
    ckDefault->setText(QStringLiteral("Categoria Padrão"));
    ckDefault->ValueChecked = "1";
    ckDefault->ValueUnchecked = "0";
    dbSequencialCateg->OnExit = [this] { dbSequencialCategExit(); };
    PrimeiroCampo = dbSequencialCateg;
}

void TF_Entidade2_ClienteCateg::dbSequencialCategExit() {
    db::Query* q = Dados();
    if (q && Editando()) DescricaoCategoriaPedido(*q);
}
