/*
 * Builds the client category window on the shared order-category fields and refreshes the
 * category's description when the code field is left.
 */
#include "ledgerpatch/clients/U_Entidade2_ClienteCateg.h"

#include "ledgerpatch/agents/U_Entidade2_RepresentanteCateg.h"

TF_Entidade2_ClienteCateg* F_Entidade2_ClienteCateg = nullptr;

TF_Entidade2_ClienteCateg::TF_Entidade2_ClienteCateg(QWidget* owner)
    : TDetalheRegistro5(owner, "F_Entidade2_ClienteCateg", QStringLiteral("Categorias do Cliente")) {
    const CamposCategoriaPedido campos = MontaCategoriaPedido(
        *this, {"MERIX_VEN.CATEGORIA_PEDIDO_CLIENTE", "CC", "CODIGO_CLIENTE", "DEFAULT"},
        [this] { return Cliente ? Cliente() : db::Value(); }, [this] { dbSequencialCategExit(); });
    dbSequencialCateg = campos.codigo;
    psqCategoria = campos.pesquisa;
    ckDefault = campos.padrao;
    PrimeiroCampo = dbSequencialCateg;
}

void TF_Entidade2_ClienteCateg::dbSequencialCategExit() {
    db::Query* q = Dados();
    if (q && Editando()) DescricaoCategoriaPedido(*q);
}
