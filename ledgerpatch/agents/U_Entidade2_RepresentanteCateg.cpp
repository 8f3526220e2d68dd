/*
 * Builds the form in which one order category is linked to an agent, and checks that link before
 * it is posted. The constructor passes the agent's link table and columns to the shared
 * MontaCategoriaPedido, which creates the edit, search button and check box. Leaving the code edit
 * and choosing from the search both use the same exit callback, which refreshes the description in
 * the edited row. CategoriaAntesDeGravar works on the dataset itself and stops the post by
 * aborting.
 */
#include "ledgerpatch/agents/U_Entidade2_RepresentanteCateg.h"

#include "framework/CampoCodigo.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/agents/U_Entidade2_Representante.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

TF_Entidade2_RepresentanteCateg* F_Entidade2_RepresentanteCateg = nullptr;

TF_Entidade2_RepresentanteCateg::TF_Entidade2_RepresentanteCateg(QWidget* owner)
    : TDetalheRegistro5(owner, "F_Entidade2_RepresentanteCateg", QStringLiteral("Categorias do Representante")) {
    // `Agente` is read when the search runs, not here, so it may be assigned after construction.
    // While it is unset the lambda gives Null.
    const CamposCategoriaPedido campos = MontaCategoriaPedido(
        *this, {"MERIX_VEN.CATEGORIA_PEDIDO_REPRESENTANTE", "CR", "CODIGO_REPRESENTANTE", "PADRAO"},
        [this] { return Agente ? Agente() : db::Value(); }, [this] { dbSequencialCategExit(); });
    dbSequencialCateg = campos.codigo;
    psqCategoria = campos.pesquisa;
    ckDefault = campos.padrao;
    PrimeiroCampo = dbSequencialCateg;
}

void TF_Entidade2_RepresentanteCateg::dbSequencialCategExit() {
    db::Query* q = Dados();
    // Just leaving the edit must not write to a row that is not being edited.
    if (q && Editando()) DescricaoCategoriaPedido(*q);
}

void DescricaoCategoriaPedido(db::Dataset& ds) {
    db::Field& codigo = ds.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO");
    // The description is written on every call, so the text of a former code cannot stay beside a
    // new one. An empty code skips the lookup.
    ds.FieldByName("DESCRICAO").AsString(
        codigo.AsString().empty()
            ? std::string()
            : U_MERIX::BuscaCampo("MERIX_VEN.CATEGORIA_PEDIDO", "DESCRICAO", "SEQUENCIAL_CATEGORIA_PEDIDO", "ativa = 1",
                                  codigo.AsVariant())
                  .asString());
}

CamposCategoriaPedido MontaCategoriaPedido(entidade::TDetalheRegistro5& d, const CategoriaPedidoDoDono& dono,
                                           std::function<db::Value()> codigoDono, std::function<void()> saida) {
    CamposCategoriaPedido c{};
    c.codigo = d.Campo<ui::TDBEdit>("dbSequencialCateg", "SEQUENCIAL_CATEGORIA_PEDIDO", QStringLiteral("Código"));
    auto* descricao = ui::component<ui::TDBText>(d.Campos, "dbLbDescricao");
    descricao->setDataSource(d.DS);
    descricao->setDataField("DESCRICAO");
    // The table and column names are this code's own; the owner's code is bound.
    const std::string sql = std::string("SELECT /*PRG #7832*/ CP.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", CP.DESCRICAO"
                                        " \"Descrição\"  FROM MERIX_VEN.CATEGORIA_PEDIDO CP WHERE CP.ATIVA = 1 AND NOT"
                                        " EXISTS (SELECT 1 FROM ") +
                            dono.tabela + " " + dono.apelido + " WHERE " + dono.apelido +
                            ".SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO AND " + dono.apelido + "." +
                            dono.chave + " = :" + dono.chave + ")";
    // The lambda copies `c` as it stands here, with `codigo` set but `pesquisa` and `padrao` still
    // null, so it may use `c.codigo` alone. `d` is held by reference and must outlive the button's
    // handler.
    c.pesquisa = d.BotaoPesquisa("psqCategoria", c.codigo, descricao, [&d, c, sql, dono, codigoDono, saida] {
        c.codigo->setFocus(Qt::OtherFocusReason);
        const db::Value codigo = fw::ComoInteiro(codigoDono());
        // The bind takes the name of the owner's key column because the SQL above builds its
        // parameter from it, :CODIGO_REPRESENTANTE for the agent.
        const db::Value v =
            entidade::PesquisaGlobal5(sql, 1, 2, 3, "", {{dono.chave, codigo.isNull() ? db::Value(0) : codigo}});
        d.EscreveEscolha("SEQUENCIAL_CATEGORIA_PEDIDO", v, c.codigo, saida);
    });
    c.padrao = d.Campo<ui::TDBCheckBox>("ckDefault", dono.padrao, QString());
    c.padrao->setText(QStringLiteral("Categoria Padrão"));
    // CategoriaAntesDeGravar compares this stored value with 1, so the two must agree.
    c.padrao->ValueChecked = "1";
    c.padrao->ValueUnchecked = "0";
    c.codigo->OnExit = saida;
    return c;
}

void CategoriaAntesDeGravar(db::Dataset& ds, TF_Entidade2_RepresentanteCateg* dialogo) {
    db::Field& codigo = ds.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO");
    const bool nova = ds.State() == db::dsInsert;
    // For a new row the old value is not consulted. Changing code 12 to 15 runs the checks;
    // changing the default mark alone skips them, so the row is not refused as a duplicate of
    // itself.
    const bool mudou = nova || codigo.OldValue().asString() != codigo.AsString();
    // `dialogo` may be null, and the focus moves only to an edit that is enabled and visible.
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
    // Runs on every post, since the mark can change without the code: 1 gives "Sim", other values
    // an empty text.
    ds.FieldByName("DESCRICAO_DEFAULT").AsString(ds.FieldByName("PADRAO").AsFloat() == 1 ? "Sim" : "");
}
