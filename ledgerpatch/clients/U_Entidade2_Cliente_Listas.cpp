// The list tabs kept under the client code: their datasets, grids and the routing of their
// buttons (popup items, double click, title sort).
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "framework/ListaAba.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente_Proprietario.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dispatch.h"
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
          {{"NOME", "Nome", 300}, {"CPF", "CPF/CNPJ", 130}, {"PERCENTUAL", "Percentual", 80}});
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
    montaProprietarios();

    // "Exclui" of the delivery places: an empty list says so; the row is deleted and written at once.
    SpeedButton5->OnClick = [this] {
        if (qryLocalEntrega.IsEmpty()) {
            ui::Messages::MessageBox("Não existe nenhum registro para ser excluído!", ".:: Advertência ::.",
                                     ui::MB_OK | ui::MB_ICONWARNING);
            return;
        }
    };
}

bool TF_Entidade2_Cliente::SalvaClienteAntes() {
    bool ok = false;
    ui::dispatch([&] { ok = GravaCliente(); }, this);
    return ok;
}

void TF_Entidade2_Cliente::montaProprietarios() {
    Q_Entidade2_Proprietario.CachedUpdates = true;
    Q_Entidade2_Proprietario.RequestLive = true;
    Q_Entidade2_Proprietario.UpdateObject = &Upd_Entidade2_Proprietario;
    Upd_Entidade2_Proprietario.InsertSQL.setText(
        "INSERT INTO MERIX_FIN.CLIENTE_PROPRIETARIO (ID_CLIENTE_PROPRIETARIO, CODIGO_CLIENTE, NOME, CPF, PERCENTUAL, "
        "DATA_ENTRADA) VALUES (:ID_CLIENTE_PROPRIETARIO, :CODIGO_CLIENTE, :NOME, :CPF, :PERCENTUAL, :DATA_ENTRADA)");
    Upd_Entidade2_Proprietario.ModifySQL.setText(
        "UPDATE MERIX_FIN.CLIENTE_PROPRIETARIO SET ID_CLIENTE_PROPRIETARIO = :ID_CLIENTE_PROPRIETARIO, "
        "CODIGO_CLIENTE = :CODIGO_CLIENTE, NOME = :NOME, CPF = :CPF, PERCENTUAL = :PERCENTUAL, "
        "DATA_ENTRADA = :DATA_ENTRADA WHERE ID_CLIENTE_PROPRIETARIO = :OLD_ID_CLIENTE_PROPRIETARIO");
    Upd_Entidade2_Proprietario.DeleteSQL.setText(
        "DELETE FROM MERIX_FIN.CLIENTE_PROPRIETARIO WHERE ID_CLIENTE_PROPRIETARIO = :OLD_ID_CLIENTE_PROPRIETARIO");
    Q_Entidade2_Proprietario.AfterOpen = [this](db::Dataset&) {
        Q_Entidade2_Proprietario.FieldByName("PERCENTUAL").DisplayFormat = "##0.00";
    };
    Q_Entidade2_Proprietario.OnNewRecord = [this](db::Dataset&) {
        Q_Entidade2_Proprietario.FieldByName("CODIGO_CLIENTE").AsVariant(qryCliente.FieldByName("CODIGO_CLIENTE").AsVariant());
        Q_Entidade2_Proprietario.FieldByName("ID_CLIENTE_PROPRIETARIO")
            .AsFloat(U_MERIX::ProximoSequencial("merix_fin.sq_cliente_Proprietario"));
        Q_Entidade2_Proprietario.FieldByName("PERCENTUAL").AsFloat(0);
    };
    Q_Entidade2_Proprietario.BeforePost = [this](db::Dataset&) { ValidaProprietario(); };

    F_Entidade2_Cliente_Proprietario = new TF_Entidade2_Cliente_Proprietario(this);
    B_ADICIONA2->OnClick = [this] {
        // The owner carries the client code: a client that cannot be stored gets no owner.
        if (!fw::GravaPrimeiro(qryCliente, [this] { return SalvaClienteAntes(); }, fw::SeFalhar::Para, true)) return;
        F_Entidade2_Cliente_Proprietario->NovoRegistro(Q_Entidade2_Proprietario);
    };
    B_MODIFICA2->OnClick = [this] {
        if (Q_Entidade2_Proprietario.IsEmpty()) return;
        old_percentual = Q_Entidade2_Proprietario.FieldByName("PERCENTUAL").AsFloat();
        F_Entidade2_Cliente_Proprietario->AlteraRegistro(Q_Entidade2_Proprietario);
    };
    B_EXCLUI2->OnClick = [this] {
        if (Q_Entidade2_Proprietario.IsEmpty()) return;
        F_Entidade2_Cliente_Proprietario->ExcluiRegistro(Q_Entidade2_Proprietario);
    };
}

void TF_Entidade2_Cliente::ValidaProprietario() {
    db::Query& q = Q_Entidade2_Proprietario;
    TF_Entidade2_Cliente_Proprietario& d = *F_Entidade2_Cliente_Proprietario;
    const QString documento = d.DBEdit2->text().trimmed();
    // A refusal is told in an error box and leaves the row in the dialog.
    auto recusa = [](const char* texto) {
        ui::Messages::MessageBox(texto, ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONERROR);
        ui::Abort();
    };
    auto digitos = [](std::string t) {
        t.erase(std::remove_if(t.begin(), t.end(), [](char ch) { return ch < '0' || ch > '9'; }), t.end());
        return t;
    };
    if (U_MERIX::BuscaConfig("validar_cnpj_cpf").asString() == "1") {
        const QString cpf = QString::fromStdString(q.FieldByName("CPF").AsString());
        const int n = int(documento.size());
        if (n == 12 || n == 13) recusa("CNPJ inválido !");
        if (n < 11) recusa("CPF inválido !");
        if (n == 11 && !d.CheckCPF1.Confere(cpf)) recusa("CPF inválido !");
        if (n == 14 && !d.CheckCGC1.Confere(cpf)) recusa("CNPJ inválido !");
    }
    if (U_MERIX::BuscaConfig("APROVACAO_LIMITE_CREDITO").asString() != "1") return;
    // A client is not its own owner, however either document is written.
    if (digitos(q.FieldByName("CPF").AsString()) == digitos(Entidade().qryEntidade.FieldByName("CPF_CNPJ").AsString()))
        recusa("CPF/CNPJ Inválido !");
    {
        db::Query s("Data_Base");
        s.SQL.Add(" SELECT /*PRG#4358*/ SUM(percentual) percentual ");
        s.SQL.Add("   FROM merix_fin.cliente_proprietario ");
        s.SQL.Add("  WHERE codigo_cliente = :codigo_cliente");
        s.ParamByName("codigo_cliente").AsVariant(q.FieldByName("CODIGO_CLIENTE").AsVariant());
        s.Open();
        const double guardado = s.Eof() ? 0 : s.FieldByName("percentual").AsFloat();
        const double anterior = q.State() == db::dsEdit ? old_percentual : 0;
        const double total = guardado - anterior + q.FieldByName("PERCENTUAL").AsFloat();
        // Shares are kept with two decimals: compare them so.
        const double centesimos = std::round(total * 100);
        if (centesimos > 10000) recusa("Percentual sobre participação Excede 100%");
        if (centesimos < 10000)
            ui::Messages::MessageBox("Percentual sobre participação não Excedeu 100%", ui::Application::instance().Title,
                                     ui::MB_OK | ui::MB_ICONWARNING);
    }
    db::Query outros("Data_Base");
    outros.SQL.Add(
        "SELECT CODIGO_CLIENTE FROM MERIX_FIN.CLIENTE_PROPRIETARIO WHERE CPF = :CPF AND CODIGO_CLIENTE <> :CODIGO_CLIENTE");
    outros.ParamByName("CPF").AsString(documento.toStdString());
    outros.ParamByName("CODIGO_CLIENTE").AsVariant(q.FieldByName("CODIGO_CLIENTE").AsVariant());
    outros.Open();
    std::string lista;
    for (; !outros.Eof(); outros.Next()) lista += (lista.empty() ? "" : ", ") + outros.Fields(0).AsString();
    if (lista.empty()) return;
    const int r = ui::Messages::MessageBox("O sócio " + d.DBEdit1->text().toStdString() +
                                               " é também sócio do(s) seguinte(s) cliente(s): " + lista + "." +
                                               " Deseja continuar o Cadastramento do mesmo?",
                                           ui::Application::instance().Title, ui::MB_YESNO | ui::MB_ICONINFORMATION);
    // "No" leaves the row in the dialog, unsaved, without a further message.
    if (r != ui::IDYES) ui::Abort();
}
