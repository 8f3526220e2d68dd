#include "ledgerpatch/entities/U_Tipo_Tabela_Detalhe.h"

TF_Tipo_Tabela_Detalhe* F_Tipo_Tabela_Detalhe = nullptr;

TF_Tipo_Tabela_Detalhe::TF_Tipo_Tabela_Detalhe(QWidget* parent)
    : TDetalheRegistro(parent, "F_Tipo_Tabela_Detalhe", QStringLiteral("Detalhes Tipo Tabela")) {
    DBText1 = Campo<ui::TDBText>("DBText1", "ID_TIPO_TABELA", QStringLiteral("Código"));
    DBEdit1 = Campo<ui::TDBEdit>("DBEdit1", "DESCRICAO", QStringLiteral("Descrição"));
    auto caixa = [&](const char* nome, const char* titulo, const char* campo) {
        auto* c = Campo<ui::TDBCheckBox>(nome, campo, {});
        c->setText(QString::fromUtf8(titulo));
        c->ValueChecked = "1";
        c->ValueUnchecked = "0";
        return c;
    };
    DBCheckBox1 = caixa("DBCheckBox1", "Necessita Aprovação", "NECESSITA_APROVACAO");
    DBCheckBox3 = caixa("DBCheckBox3", "Desabilitar Visualização do Preço de Tabela na Digitação do Pedido",
                        "PERMITIR_ALTERAR_PRECO");
    chk_tabelaCusto = caixa("chk_tabelaCusto", "Tabela de Custo", "TABELA_CUSTO");
    ckbCampanhaVenda = caixa("ckbCampanhaVenda", "Campanha Venda", "CAMPANHA_VENDA");
    ckbTabelaVenda = caixa("ckbTabelaVenda", "Tabela de Venda", "TABELA_VENDA");
    PrimeiroCampo = DBEdit1;
}
