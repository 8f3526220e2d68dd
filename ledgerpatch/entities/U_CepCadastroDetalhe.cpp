/*
 * Builds the edit form for one postal code. The row keeps the city's code, and its name is only
 * displayed: leaving the code box and picking a city in the search both end in DBEdit3Exit, which
 * looks the name up.
 */
#include "ledgerpatch/entities/U_CepCadastroDetalhe.h"

#include "framework/U_MERIX.h"
#include "ledgerpatch/entities/Pesquisas.h"

TF_CepCadastroDetalhe* F_CepCadastroDetalhe = nullptr;

TF_CepCadastroDetalhe::TF_CepCadastroDetalhe(QWidget* parent)
    : TDetalheRegistro(parent, "F_CepCadastroDetalhe", QStringLiteral("Detalhes Cep")) {
    DBEdit1 = Campo<ui::TDBEdit>("DBEdit1", "CEP", QStringLiteral("Cep"));
    DBEdit2 = Campo<ui::TDBEdit>("DBEdit2", "LOGRADOURO", QStringLiteral("Logradouro"));
    DBEdit3 = Campo<ui::TDBEdit>("DBEdit3", "CODIGO_CIDADE", QStringLiteral("Cidade"));
    DBText1 = ui::component<ui::TDBText>(Campos, "DBText1");
    DBText1->setDataSource(DS);
    DBText1->setDataField("CIDADE");
    b_cep = BotaoPesquisa("b_cep", DBEdit3, DBText1, [this] { b_cepClick(); });
    DBEdit3->OnExit = [this] { DBEdit3Exit(); };
    PrimeiroCampo = DBEdit1;
}

void TF_CepCadastroDetalhe::b_cepClick() {
    DBEdit3->setFocus(Qt::OtherFocusReason);
    EscreveEscolha("CODIGO_CIDADE",
                   entidade::PesquisaGlobal2(
                       "SELECT id_cidade \"Código\", descricao \"Descrição\", uf \"UF\" FROM MERIX_FIN.CIDADE", 1, 2, 1),
                   DBEdit3, [this] { DBEdit3Exit(); });
}

void TF_CepCadastroDetalhe::DBEdit3Exit() {
    // The name is written through the query, so a user who merely tabs across the box must not
    // touch a row that is not being edited.
    if (!Editando()) return;
    db::Field& codigo = MainTable->FieldByName("CODIGO_CIDADE");
    db::Value cidade;
    // A null code skips the lookup, and a null result is written as an empty text, so the previous
    // city's name never stays beside a changed code.
    if (!codigo.IsNull()) cidade = U_MERIX::BuscaCampo("MERIX_FIN.CIDADE", "DESCRICAO", "ID_CIDADE", "", codigo.AsVariant());
    MainTable->FieldByName("CIDADE").AsString(cidade.isNull() ? std::string() : cidade.asString());
}
