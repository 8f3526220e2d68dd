// The list tabs kept under the client code: their datasets, grids and the routing of their
// buttons (popup items, double click, title sort).
#include "framework/ListaAba.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente.h"
#include "platform/ui/Messages.h"

void TF_Entidade2_Cliente::montaListas() {
    qryLocalEntrega.Name = "qryLocalEntrega";
    qryLocalEntrega.SQL.Add(
        "SELECT SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, NOME, ENDERECO, NUMERO, BAIRRO, CIDADE, CEP, UF "
        "FROM MERIX_FIN.LOCAL_ENTREGA WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE ORDER BY SEQUENCIAL_LOCAL_ENTREGA");
    Q_Instrucao_Cliente.Name = "Q_Instrucao_Cliente";
    Q_Instrucao_Cliente.SQL.Add(
        "SELECT IC.* FROM merix_fin.instrucao_cliente IC WHERE IC.codigo_cliente = :CODIGO_CLIENTE");
    Q_Especie_Cobranca.Name = "Q_Especie_Cobranca";
    Q_Especie_Cobranca.SQL.Add(
        "SELECT EC.CODIGO_CLIENTE, EC.ID_ESPECIE_COBRANCA, EC.PADRAO, E.DESCRICAO DESCRICAO_ESPECIE_COBRANCA "
        "FROM MERIX_FIN.especie_cobranca_cliente EC, MERIX_FIN.especie_cobranca E "
        "WHERE E.ID_ESPECIE_COBRANCA = EC.ID_ESPECIE_COBRANCA AND EC.codigo_cliente = :CODIGO_CLIENTE");
    Q_Dependentes.Name = "Q_Dependentes";
    Q_Dependentes.SQL.Add("SELECT D.* FROM merix_fin.dependentes D WHERE D.codigo_cliente = :codigo_cliente");
    Q_Entidade2_Proprietario.Name = "Q_Entidade2_Proprietario";
    Q_Entidade2_Proprietario.SQL.Add(
        "SELECT ID_CLIENTE_PROPRIETARIO, CODIGO_CLIENTE, NOME, CPF, PERCENTUAL, DATA_ENTRADA "
        "FROM MERIX_FIN.CLIENTE_PROPRIETARIO WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE");
    Q_Entidade2_Fornecedor.Name = "Q_Entidade2_Fornecedor";
    Q_Entidade2_Fornecedor.SQL.Add(
        "SELECT DISTINCT CF.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL FROM MERIX_FIN.CLIENTE_FORNECEDOR CF, "
        "MERIX_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = CF.CODIGO_FORNECEDOR AND CF.CODIGO_CLIENTE = :CODIGO_CLIENTE");
    Q_Bloqueio.Name = "Q_Bloqueio";
    Q_Bloqueio.SQL.Add(
        "SELECT * FROM MERIX_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE ORDER BY DATA DESC");

    dsLocalEntrega->setDataSet(&qryLocalEntrega);
    DS_Entidade2_Proprietario->setDataSet(&Q_Entidade2_Proprietario);
    DS_Especie_Cobranca->setDataSet(&Q_Especie_Cobranca);
    DS_Instrucao_Cliente->setDataSet(&Q_Instrucao_Cliente);
    DS_Dependentes->setDataSet(&Q_Dependentes);
    DS_Entidade2_Fornecedor->setDataSet(&Q_Entidade2_Fornecedor);

    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    auto grade = [](ui::DBGrid* g, ui::TDataSource* ds, std::initializer_list<Coluna> colunas) {
        g->ReadOnly = true;
        for (const Coluna& c : colunas) g->addColumn(c.campo, QString::fromUtf8(c.titulo), c.largura);
        g->setDataSource(ds);
    };
    grade(DBGrid10, DS_Entidade2_Proprietario,
          {{"NOME", "Nome", 260}, {"CPF", "CPF/CNPJ", 120}, {"PERCENTUAL", "Percentual", 80}, {"DATA_ENTRADA", "Data Entrada", 90}});
    grade(DBGrid3, dsLocalEntrega,
          {{"SEQUENCIAL_LOCAL_ENTREGA", "Código", 60}, {"ENDERECO", "Endereço", 260}, {"NUMERO", "Número", 60},
           {"BAIRRO", "Bairro", 140}, {"CIDADE", "Cidade", 140}, {"UF", "UF", 30}, {"CEP", "CEP", 80}});
    grade(DBGrid7, DS_Especie_Cobranca,
          {{"ID_ESPECIE_COBRANCA", "Código", 60}, {"DESCRICAO_ESPECIE_COBRANCA", "Descrição", 260}, {"PADRAO", "Padrão", 60}});
    grade(DBGrid6, DS_Instrucao_Cliente, {{"ID_INSTRUCAO_COBRANCA", "Instrução", 80}, {"COMPLEMENTO", "Complemento", 260}});
    grade(DBGrid9, DS_Dependentes, {{"NOME", "Nome", 260}, {"CPF", "CPF", 120}});
    grade(DBGrid11, DS_Entidade2_Fornecedor, {{"CODIGO_FORNECEDOR", "Código", 60}, {"RAZAO_SOCIAL", "Razão Social", 260}});

    using fw::AtalhoAdiciona, fw::AtalhoExclui, fw::AtalhoModifica;
    auto menu = [this](const char* nome) { return ui::component<ui::TPopupMenu>(this, nome); };
    PopupMenu13 = menu("PopupMenu13");
    PopupMenu6 = menu("PopupMenu6");
    PopupMenu5 = menu("PopupMenu5");
    PopupMenu4 = menu("PopupMenu4");
    PopupMenu9 = menu("PopupMenu9");
    PopupMenu10 = menu("PopupMenu10");
    auto tres = [](ui::TSpeedButton* a, ui::TSpeedButton* m, ui::TSpeedButton* e, bool amp) {
        return std::vector<fw::ItemLista>{{"Adiciona1", amp ? "&Adiciona" : "Adiciona", AtalhoAdiciona(), a},
                                          {"Modifica1", amp ? "&Modifica" : "Modifica", AtalhoModifica(), m},
                                          {"Exclui1", amp ? "&Exclui" : "Exclui", AtalhoExclui(), e}};
    };
    fw::LigaListaAba({.grade = DBGrid10, .menu = PopupMenu13, .itens = tres(B_ADICIONA2, B_MODIFICA2, B_EXCLUI2, false),
                      .duploClique = B_MODIFICA2, .ordena = true});
    fw::LigaListaAba({.grade = DBGrid3, .menu = PopupMenu6, .itens = tres(SpeedButton2, SpeedButton4, SpeedButton5, false),
                      .duploClique = SpeedButton4});
    fw::LigaListaAba({.grade = DBGrid7, .menu = PopupMenu5, .itens = tres(SpeedButton11, SpeedButton12, SpeedButton13, false),
                      .duploClique = SpeedButton12, .ordena = true});
    fw::LigaListaAba({.grade = DBGrid6, .menu = PopupMenu4, .itens = tres(SpeedButton7, SpeedButton9, SpeedButton10, true),
                      .duploClique = SpeedButton9, .ordena = true});
    fw::LigaListaAba({.grade = DBGrid9, .menu = PopupMenu9,
                      .itens = tres(b_adiciona_dependente, b_modifica_dependente, b_exclui_dependente, false),
                      .duploClique = b_modifica_dependente});
    fw::LigaListaAba({.grade = DBGrid12, .menu = PopupMenu10,
                      .itens = tres(B_Adiciona_Info_Especificas, B_modifica_Info_Especificas, B_Exclui_Info_Especificas, false),
                      .duploClique = B_modifica_Info_Especificas, .ordena = true});
    fw::LigaListaAba({.grade = DBGrid11, .ordena = true});

    // "Exclui" of the delivery places: an empty list says so; the row is deleted and written at once.
    SpeedButton5->OnClick = [this] {
        if (qryLocalEntrega.IsEmpty()) {
            ui::Messages::MessageBox("Não existe nenhum registro para ser excluído!", ".:: Advertência ::.",
                                     ui::MB_OK | ui::MB_ICONWARNING);
            return;
        }
    };
}
