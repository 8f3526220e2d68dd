#include "ledgerpatch/entities/U_Tipo_Tabela.h"

#include "framework/U_MERIX.h"
#include "ledgerpatch/entities/Registro.h"
#include "ledgerpatch/entities/U_Tipo_Tabela_Detalhe.h"

TF_Tipo_Tabela* F_Tipo_Tabela = nullptr;

namespace {
// The grid's "Sim"/"Não" columns and the flag each shows.
const std::pair<const char*, const char*> kColunasSimNao[] = {{"CONFIRMAR", "NECESSITA_APROVACAO"},
                                                              {"PERMISSAO", "NECESSITA_PERMISSAO"},
                                                              {"ALTERACAO", "PERMITIR_ALTERAR_PRECO"},
                                                              {"CUSTO", "TABELA_CUSTO"},
                                                              {"VENDA", "TABELA_VENDA"}};
}  // namespace

TF_Tipo_Tabela::TF_Tipo_Tabela(QWidget* parent) : TF_EntryGrid2(parent, "F_Tipo_Tabela") {
    setCaption(QStringLiteral("Tipos Tabela"));
    Q_Tipo_Tabela.Name = "Q_Tipo_Tabela";
    Q_Tipo_Tabela.CachedUpdates = true;
    std::string sql = "SELECT * FROM (SELECT T.ID_TIPO_TABELA, T.DESCRICAO, T.NECESSITA_APROVACAO, T.NECESSITA_PERMISSAO, "
                      "T.PERMITIR_ALTERAR_PRECO, T.TABELA_CUSTO, T.TABELA_VENDA, T.CAMPANHA_VENDA, T.ID_TIPO_ALCADA, "
                      "A.DESCRICAO DESCRICAO_TIPO_ALCADA";
    for (auto [coluna, flag] : kColunasSimNao)
        sql += std::string(", DECODE(T.") + flag + ", 0, 'Não', 'Sim') " + coluna;
    sql += " FROM MERIX_VEN.TIPO_TABELA T, MERIX_GER.TIPO_ALCADA A WHERE T.ID_TIPO_ALCADA = A.ID_TIPO_ALCADA(+))";
    Q_Tipo_Tabela.SQL.Add(sql);
    const char* const cols = "DESCRICAO = :DESCRICAO, NECESSITA_APROVACAO = :NECESSITA_APROVACAO, "
                             "NECESSITA_PERMISSAO = :NECESSITA_PERMISSAO, ID_TIPO_ALCADA = :ID_TIPO_ALCADA, "
                             "PERMITIR_ALTERAR_PRECO = :PERMITIR_ALTERAR_PRECO, TABELA_CUSTO = :TABELA_CUSTO, "
                             "TABELA_VENDA = :TABELA_VENDA, CAMPANHA_VENDA = :CAMPANHA_VENDA";
    Upd_Tipo_Tabela.ModifySQL.setText(std::string("UPDATE /*PRG #4751*/ MERIX_VEN.TIPO_TABELA SET ") + cols +
                                      " WHERE ID_TIPO_TABELA = :OLD_ID_TIPO_TABELA");
    Upd_Tipo_Tabela.InsertSQL.setText(
        "INSERT /*PRG #4751*/ INTO MERIX_VEN.TIPO_TABELA (ID_TIPO_TABELA, DESCRICAO, NECESSITA_APROVACAO, "
        "NECESSITA_PERMISSAO, ID_TIPO_ALCADA, PERMITIR_ALTERAR_PRECO, TABELA_CUSTO, TABELA_VENDA, CAMPANHA_VENDA) "
        "VALUES (:ID_TIPO_TABELA, :DESCRICAO, :NECESSITA_APROVACAO, :NECESSITA_PERMISSAO, :ID_TIPO_ALCADA, "
        ":PERMITIR_ALTERAR_PRECO, :TABELA_CUSTO, :TABELA_VENDA, :CAMPANHA_VENDA)");
    Upd_Tipo_Tabela.DeleteSQL.setText(
        "DELETE /*PRG #4751*/ FROM MERIX_VEN.TIPO_TABELA WHERE ID_TIPO_TABELA = :OLD_ID_TIPO_TABELA");
    Q_Tipo_Tabela.UpdateObject = &Upd_Tipo_Tabela;
    Q_Tipo_Tabela.AfterInsert = [](db::Dataset& ds) {
        ds.FieldByName("ID_TIPO_TABELA").AsFloat(U_MERIX::ProximoSequencial("merix_ven.sq_tipo_tabela"));
        for (auto [campo, valor] : {std::pair{"NECESSITA_APROVACAO", 0}, std::pair{"NECESSITA_PERMISSAO", 0},
                                    std::pair{"TABELA_CUSTO", 0}, std::pair{"PERMITIR_ALTERAR_PRECO", 1},
                                    std::pair{"TABELA_VENDA", 1}, std::pair{"CAMPANHA_VENDA", 0}})
            ds.FieldByName(campo).AsInteger(valor);
    };
    Q_Tipo_Tabela.BeforePost = [](db::Dataset& ds) {
        for (auto [coluna, flag] : kColunasSimNao) {
            db::Field& f = ds.FieldByName(flag);
            ds.FieldByName(coluna).AsString(!f.IsNull() && f.AsFloat() == 0 ? "Não" : "Sim");
        }
    };
    DS_Tipo_Tabela = new ui::TDataSource("DS_Tipo_Tabela", this, &Q_Tipo_Tabela);
    DBGrid1 = entidade::GradeRegistro(*this, DS_Tipo_Tabela,
                                      {{"ID_TIPO_TABELA", QStringLiteral("Código"), 60},
                                       {"DESCRICAO", QStringLiteral("Descrição"), 240},
                                       {"CONFIRMAR", QStringLiteral("Necessita Aprovação"), 120},
                                       {"PERMISSAO", QStringLiteral("Necessita Permissão"), 120},
                                       {"ALTERACAO", QStringLiteral("Permite Alterar Preço"), 120},
                                       {"CUSTO", QStringLiteral("Tabela Custo"), 90},
                                       {"VENDA", QStringLiteral("Tabela Venda"), 90}},
                                      [this] { Acao(DBGrid1); });
    DBGrid1->Columns()[3].Visible = false;
    MainTable = &Q_Tipo_Tabela;
    B_Print->setEnabled(true);
    resize(780, 400);
}

TF_Tipo_Tabela::~TF_Tipo_Tabela() {
    if (F_Tipo_Tabela == this) F_Tipo_Tabela = nullptr;
}

void TF_Tipo_Tabela::Acao(QObject* sender) {
    if (sender != B_Novo && Q_Tipo_Tabela.IsEmpty()) return;
    fw::JanelaTemporaria<TF_Tipo_Tabela_Detalhe, fw::Liberacao::Free> janela(F_Tipo_Tabela_Detalhe,
                                                                           new TF_Tipo_Tabela_Detalhe(this));
    if (sender == B_Novo)
        F_Tipo_Tabela_Detalhe->NovoRegistro(Q_Tipo_Tabela);
    else if (sender == B_Altera || sender == DBGrid1)
        F_Tipo_Tabela_Detalhe->AlteraRegistro(Q_Tipo_Tabela);
    else
        F_Tipo_Tabela_Detalhe->ExcluiRegistro(Q_Tipo_Tabela);
}
