#include "ledgerpatch/entities/U_Historico_Entidade.h"

#include <QHBoxLayout>
#include <QLabel>

#include "framework/U_MERIX.h"
#include "platform/db/DisplayFormat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dispatch.h"

TF_Historico_Entidade* F_Historico_Entidade = nullptr;

namespace {

const char* const kTodas = "<<TODAS>>";

// How a log row's key names its entity: the entity's own id, the client code (the client
// tables), or the key of the kind table that holds the entity. Each table is joined by its own
// key, so a supplier change is never read as the client whose code happens to be equal.
std::string entidadeDaChave() {
    std::string clientes;
    for (const char* t : {"MERIX_FIN.CLIENTE", "MERIX_FIN.INSTRUCAO_CLIENTE", "MERIX_FIN.ESPECIE_COBRANCA_CLIENTE",
                          "MERIX_VEN.LINHA_CLIENTE", "MERIX_FIN.CLIENTE_ETIQUETA", "MERIX_VEN.CATEGORIA_PEDIDO_CLIENTE",
                          "MERIX_FIN.CLIENTE_TABELA_PRECO", "MERIX_VEN.CNAE_CLIENTE"})
        clientes += std::string(clientes.empty() ? "'" : ", '") + t + "'";
    return "CASE\n"
           "  WHEN L.NOME_TABELA IN (" + clientes + ") THEN\n"
           "    (SELECT C.ID_ENTIDADE FROM MERIX_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = L.CHAVE_TABELA)\n"
           "  WHEN L.NOME_TABELA = 'MERIX_MAT.FORNECEDOR' THEN\n"
           "    (SELECT K.ID_ENTIDADE FROM MERIX_MAT.FORNECEDOR K WHERE K.CODIGO_FORNECEDOR = L.CHAVE_TABELA)\n"
           "  WHEN L.NOME_TABELA = 'MERIX_FIN.REPRESENTANTE' THEN\n"
           "    (SELECT K.ID_ENTIDADE FROM MERIX_FIN.REPRESENTANTE K WHERE K.CODIGO_REPRESENTANTE = L.CHAVE_TABELA)\n"
           "  WHEN L.NOME_TABELA = 'MERIX_VEN.TRANSPORTADORA' THEN\n"
           "    (SELECT K.ID_ENTIDADE FROM MERIX_VEN.TRANSPORTADORA K WHERE K.SEQUENCIAL_TRANSPORTADORA = L.CHAVE_TABELA)\n"
           "  WHEN L.NOME_TABELA = 'MERIX_RH.FUNCIONARIO' THEN\n"
           "    (SELECT K.ID_ENTIDADE FROM MERIX_RH.FUNCIONARIO K WHERE K.CODIGO_FUNCIONARIO = L.CHAVE_TABELA)\n"
           // the entity itself and the kind tables keyed by the entity
           "  ELSE (SELECT K.ID_ENTIDADE FROM MERIX_VEN.ENTIDADE K WHERE K.ID_ENTIDADE = L.CHAVE_TABELA)\n"
           "END";
}

}  // namespace

const std::vector<std::string>& TF_Historico_Entidade::Tabelas() {
    static const std::vector<std::string> t = {
        "MERIX_PEC.PECUARISTA",          "MERIX_PEC.ASSESSOR_PECUARIO",         "MERIX_FIN.REPRESENTANTE",
        "MERIX_COOP.COOPERADO",          "MERIX_VEN.TRANSPORTADORA",            "MERIX_VEN.ENTIDADE",
        "MERIX_RH.FUNCIONARIO",          "MERIX_FIN.CLIENTE",                   "MERIX_MAT.FORNECEDOR",
        "MERIX_VEN.TRANSPORTADORA_SEGURO", "MERIX_FIN.INSTRUCAO_CLIENTE",       "MERIX_FIN.ESPECIE_COBRANCA_CLIENTE",
        "MERIX_VEN.LINHA_CLIENTE",       "MERIX_FIN.CLIENTE_ETIQUETA",          "MERIX_VEN.CATEGORIA_PEDIDO_CLIENTE",
        "MERIX_FIN.CLIENTE_TABELA_PRECO", "MERIX_VEN.CNAE_CLIENTE"};
    return t;
}

TF_Historico_Entidade::TF_Historico_Entidade(QWidget* parent) : TF_EntryGrid5(parent, "F_Historico_Entidade") {
    setCaption(QStringLiteral("Histórico de alterações Efetuadas..."));
    for (QWidget* b : std::initializer_list<QWidget*>{B_Novo, B_Altera, B_Exclui, B_Localiza, B_Filtro, B_Print})
        b->setVisible(false);
    for (QAction* a : std::initializer_list<QAction*>{Novo1, Altera1, Exclui1, Filtro1, Imprime1}) a->setVisible(false);

    auto* linha = new QWidget(ClientArea);
    auto* l = new QHBoxLayout(linha);
    l->setContentsMargins(0, 0, 0, 0);
    cboTabela = ui::component<ui::TComboBox>(linha, "cboTabela");
    cboTabela->setStyle(ui::TComboBox::csDropDownList);
    QStringList itens{QString::fromLatin1(kTodas)};
    for (const std::string& t : Tabelas()) itens << QString::fromStdString(t);
    cboTabela->setItems(itens);
    dtAlteracaoInicial = ui::component<ui::TEdit>(linha, "dtAlteracaoInicial");
    dtAlteracaoFinal = ui::component<ui::TEdit>(linha, "dtAlteracaoFinal");
    for (ui::TEdit* e : {dtAlteracaoInicial, dtAlteracaoFinal}) e->setInputMask(QStringLiteral("99/99/9999"));
    b_executa = ui::component<ui::TSpeedButton>(linha, "b_executa");
    b_executa->setCaption(QStringLiteral("..."));
    b_executa->setToolTip(QStringLiteral("Pesquisar"));
    l->addWidget(new QLabel(QStringLiteral("Tabela"), linha));
    l->addWidget(cboTabela, 1);
    l->addWidget(new QLabel(QStringLiteral("Data Inicial"), linha));
    l->addWidget(dtAlteracaoInicial);
    l->addWidget(new QLabel(QStringLiteral("Data Final"), linha));
    l->addWidget(dtAlteracaoFinal);
    l->addWidget(b_executa);
    ClientLayout->addWidget(linha);

    std::string in;
    for (const std::string& t : Tabelas()) in += std::string(in.empty() ? "'" : ", '") + t + "'";
    MainTable.SQL.Add(
        "SELECT * FROM (SELECT /*PRG# 8419*/ L.DATA_ALTERACAO, L.USUARIO, L.NOME_TABELA, L.CHAVE_TABELA, L.NOME_CAMPO,\n"
        "       L.VALOR_ANTERIOR, L.VALOR_ATUAL, E.CODIGO_ENTIDADE\n"
        "  FROM MERIX.PARAMETRO_LOG L, MERIX_VEN.ENTIDADE E\n"
        " WHERE L.NOME_TABELA IN (" + in + ")\n"
        "   AND TRUNC(L.DATA_ALTERACAO) BETWEEN :DATA_ALTERACAO_INICIAL AND :DATA_ALTERACAO_FINAL\n"
        "   AND (:NOME_TABELA = '<<TODAS>>' OR L.NOME_TABELA = :NOME_TABELA)\n"
        "   AND E.ID_ENTIDADE = " + entidadeDaChave() + ")\n"
        " ORDER BY DATA_ALTERACAO DESC");
    cxGrid1 = ui::component<ui::DBGrid>(ClientArea, "cxGrid1");
    cxGrid1->ReadOnly = true;
    cxGrid1->addColumn("DATA_ALTERACAO", QStringLiteral("Data"), 120);
    cxGrid1->addColumn("USUARIO", QStringLiteral("Usuário"), 80);
    cxGrid1->addColumn("CODIGO_ENTIDADE", QStringLiteral("Código Entidade"), 90);
    cxGrid1->addColumn("NOME_TABELA", QStringLiteral("Tabela"), 180);
    cxGrid1->addColumn("NOME_CAMPO", QStringLiteral("Campo"), 120);
    cxGrid1->addColumn("VALOR_ANTERIOR", QStringLiteral("Valor Anterior"), 160);
    cxGrid1->addColumn("VALOR_ATUAL", QStringLiteral("Valor Novo"), 160);
    cxGrid1->setDataSource(DS_MainTable);
    ClientLayout->addWidget(cxGrid1, 1);
    Grid = cxGrid1;

    const std::string hoje = db::formatDateTime("dd/mm/yyyy", U_MERIX::DataHoraServidor());
    dtAlteracaoInicial->setText(hoje);
    dtAlteracaoFinal->setText(hoje);
    cboTabela->setItemIndex(0);
    b_executa->OnClick = [this] { b_executaClick(); };
    dtAlteracaoFinal->OnExit = [this] { b_executaClick(); };
    resize(900, 480);
}

void TF_Historico_Entidade::FormShow() {
    // Neither the rights nor the list: the grid stays empty until the first search.
    dtAlteracaoInicial->setFocus(Qt::OtherFocusReason);
}

void TF_Historico_Entidade::b_executaClick() {
    const std::string titulo = ui::Application::instance().Title;
    auto data = [](ui::TEdit* e) { return ui::TDBDateEdit::parseDate(e->text()); };
    std::optional<double> inicial, final_;
    try {
        inicial = data(dtAlteracaoInicial);
        final_ = data(dtAlteracaoFinal);
    } catch (const std::exception&) {
        inicial.reset();
    }
    if (!inicial || !final_) {
        ui::Messages::MessageBox("Informe uma data inicial e final.", titulo, ui::MB_OK | ui::MB_ICONINFORMATION);
        ui::Abort();
    }
    if (*final_ < *inicial) {
        ui::Messages::MessageBox("A data inicial não pode ser maior que a data final.", titulo,
                                 ui::MB_OK | ui::MB_ICONINFORMATION);
        ui::Abort();
    }
    MainTable.Close();
    MainTable.ParamByName("DATA_ALTERACAO_INICIAL").AsDateTime(db::DateTime{*inicial});
    MainTable.ParamByName("DATA_ALTERACAO_FINAL").AsDateTime(db::DateTime{*final_});
    MainTable.ParamByName("NOME_TABELA").AsString(cboTabela->Text());
    MainTable.Open();
}
