/*
 * Two small dialogs over rows of the client's lists, one for charging kinds and one for charging
 * instructions. Each constructor binds its controls to DS and builds a code look-up; FormShow then
 * joins DS to MainTable. When the look-up's exit handler runs, it reads the code from the row and
 * writes the dependent texts back into the same row, so MainTable must be set by then.
 */
#include "ledgerpatch/clients/U_Entidade2_Cliente_Detalhe_Especie_Cobranca.h"

#include "framework/U_MERIX.h"
#include "ledgerpatch/entities/Pesquisas.h"

TF_Entidade2_Cliente_Detalhe_Especie_Cobranca* F_Entidade2_Cliente_Detalhe_Especie_Cobranca = nullptr;
TF_Entidade2_Cliente_Itens_Instrucao_Cobranca* F_Entidade2_Cliente_Itens_Instrucao_Cobranca = nullptr;

namespace {

// The kind text of a charging kind's TIPO.
std::string textoTipo(const std::string& tipo) {
    if (tipo == "CO") return "Cobrança";
    if (tipo == "CA") return "Carteira";
    if (tipo == "CH") return "Cheque-Pré";
    // Every other code ends here, an empty TIPO included. A charging kind that is not found does
    // not reach this function; the caller writes an empty text for it.
    return "À Vista";
}

}  // namespace

// CamposDetalhe works on the dialog's own TDetalheBase part. Bases are built in the order of the
// class's list, so TGravacaoPropria has to stay ahead of CamposDetalhe there for that part to
// exist by now.
TF_Entidade2_Cliente_Detalhe_Especie_Cobranca::TF_Entidade2_Cliente_Detalhe_Especie_Cobranca(QWidget* owner)
    : fw::TGravacaoPropria(owner, "F_Entidade2_Cliente_Detalhe_Especie_Cobranca",
                           QStringLiteral("Detalhes Espécie Cobrança ")),
      CamposDetalhe(static_cast<fw::TDetalheBase&>(*this)) {
    LigaFonte(DS);
    DBEdit1 = Campo<ui::TDBEdit>("DBEdit1", "ID_ESPECIE_COBRANCA", QStringLiteral("Espécie"));
    DBText1 = ui::component<ui::TDBText>(Campos, "DBText1");
    DBText1->setDataSource(DS);
    DBText1->setDataField("DESCRICAO_ESPECIE_COBRANCA");
    // The click handler is empty because the button is handed to the Especie look-up below,
    // together with the search.
    b_especie = BotaoPesquisa("b_especie", DBEdit1, DBText1, [] {});
    DBCheckBox1 = Campo<ui::TDBCheckBox>("DBCheckBox1", "PADRAO", QStringLiteral("Padrão"));
    DBCheckBox1->ValueChecked = "1";
    DBCheckBox1->ValueUnchecked = "0";
    Especie = std::make_unique<fw::CampoCodigo>(fw::CampoCodigo::Config{
        .edit = DBEdit1,
        .botao = b_especie,
        .saida =
            [this] {
                db::Query& q = *MainTable;
                db::Query k("Data_Base");
                k.SQL.Add("SELECT DESCRICAO, TIPO FROM MERIX_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :ID");
                k.ParamByName("ID").AsVariant(q.FieldByName("ID_ESPECIE_COBRANCA").AsVariant());
                k.Open();
                // A code without a row gives a null description and an empty kind, so the texts of
                // the former code do not remain. Eof is tested before each read; Fields(0) and
                // Fields(1) follow the order of the select list above.
                q.FieldByName("DESCRICAO_ESPECIE_COBRANCA").AsVariant(k.Eof() ? db::Value() : k.Fields(0).AsVariant());
                q.FieldByName("TIPO_COBRANCA").AsString(k.Eof() ? std::string() : textoTipo(k.Fields(1).AsString()));
            },
        .pesquisa =
            [] {
                return entidade::PesquisaGlobal(
                    "SELECT descricao \"Descrição\", id_especie_cobranca \"Código\" FROM MERIX_FIN.ESPECIE_COBRANCA", 2,
                    false);
            }});
    PrimeiroCampo = DBEdit1;
    setMinimumWidth(420);
}

// The controls were bound to DS in the constructor; joining the dataset here, at each show, makes
// them follow the MainTable set for this opening.
void TF_Entidade2_Cliente_Detalhe_Especie_Cobranca::FormShow() {
    DS->setDataSet(MainTable);
    // The code edit is the first field; the dialog does not move the focus on show.
    FirstTabField = DBEdit1;
}

TF_Entidade2_Cliente_Itens_Instrucao_Cobranca::TF_Entidade2_Cliente_Itens_Instrucao_Cobranca(QWidget* owner)
    : fw::TGravacaoPropria(owner, "F_Entidade2_Cliente_Itens_Instrucao_Cobranca",
                           QStringLiteral("Itens das Instruções de Cobrança")),
      CamposDetalhe(static_cast<fw::TDetalheBase&>(*this)) {
    LigaFonte(DS);
    DBEdit1 = Campo<ui::TDBEdit>("DBEdit1", "CODIGO_INSTRUCAO_COBRANCA", QStringLiteral("Instrução"));
    DBText1 = ui::component<ui::TDBText>(Campos, "DBText1");
    DBText1->setDataSource(DS);
    DBText1->setDataField("DESCRICAO");
    b_familia = BotaoPesquisa("b_familia", DBEdit1, DBText1, [] {});
    DBEdit2 = Campo<ui::TDBEdit>("DBEdit2", "COMPLEMENTO", QStringLiteral("Complemento"));
    Instrucao = std::make_unique<fw::CampoCodigo>(fw::CampoCodigo::Config{
        .edit = DBEdit1,
        .botao = b_familia,
        .saida =
            [this] {
                // MainTable is taken when the handler runs, not when it is built, for the
                // constructor ends before a dataset is joined.
                db::Query& q = *MainTable;
                const db::Value codigo = q.FieldByName("CODIGO_INSTRUCAO_COBRANCA").AsVariant();
                q.FieldByName("DESCRICAO").AsVariant(U_MERIX::BuscaCampo("MERIX_FIN.INSTRUCAO_COBRANCA", "DESCRICAO",
                                                                         "CODIGO_INSTRUCAO_COBRANCA", "", codigo));
                // A 'V' complement takes no text.
                const bool semTexto = U_MERIX::BuscaCampo("MERIX_FIN.INSTRUCAO_COBRANCA", "TIPO_COMPLEMENTO",
                                                          "CODIGO_INSTRUCAO_COBRANCA", "", codigo)
                                          .asString() == "V";
                // The lock is set both ways: going from a 'V' instruction to one of another type
                // opens the complement again.
                ui::setLocked(DBEdit2, semTexto);
            },
        .pesquisa =
            [] {
                return entidade::PesquisaGlobal(
                    "SELECT descricao \"Descrição\", codigo_instrucao_cobranca \"Código\" FROM MERIX_FIN.INSTRUCAO_COBRANCA",
                    2, false);
            }});
    PrimeiroCampo = DBEdit1;
    setMinimumWidth(420);
}

// Same order as in the charging-kind dialog: the dataset is joined first, then the code edit is
// named as the first field.
void TF_Entidade2_Cliente_Itens_Instrucao_Cobranca::FormShow() {
    DS->setDataSet(MainTable);
    FirstTabField = DBEdit1;
}
