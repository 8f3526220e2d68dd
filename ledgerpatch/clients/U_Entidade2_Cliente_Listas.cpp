// The list tabs kept under the client code: their datasets, grids and the routing of their
// buttons (popup items, double click, title sort).
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <type_traits>

#include <QBoxLayout>
#include <QGroupBox>

#include "framework/ListaAba.h"
#include "framework/U_MERIX.h"
#include "framework/C_Global_Form5.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente_Detalhe_Especie_Cobranca.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente_Dependente.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente_Informacao.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente_Local_Entrega.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente_Proprietario.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dispatch.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente.h"
#include "platform/ui/Messages.h"
#include "ui_U_Entidade2_Cliente_Dependentes.h"
#include "ui_U_Entidade2_Cliente_EspecieCobranca.h"
#include "ui_U_Entidade2_Cliente_Informacoes.h"
#include "ui_U_Entidade2_Cliente_InstrucaoCobranca.h"

namespace {

// A list kept in cached updates, written through its three statements.
void ligaEscrita(db::Query& q, db::UpdateSQL& u, const char* insere, const char* muda, const char* exclui) {
    // Posts and deletes stay in the dataset's cache until ApplyUpdates sends them through these
    // statements. The query keeps the address of the update object, so that object must live as
    // long as the query. Parameters starting with OLD_ carry the value the column had before the
    // change, which is how an update or delete finds its row.
    q.CachedUpdates = true;
    q.RequestLive = true;
    q.UpdateObject = &u;
    u.InsertSQL.setText(insere);
    u.ModifySQL.setText(muda);
    u.DeleteSQL.setText(exclui);
}

// A list's "Adiciona", "Modifica" and "Exclui" buttons as its popup items, with their shortcuts.
std::vector<fw::ItemLista> tres(ui::TSpeedButton* a, ui::TSpeedButton* m, ui::TSpeedButton* e, bool amp) {
    using fw::AtalhoAdiciona, fw::AtalhoExclui, fw::AtalhoModifica;
    // The arguments must come in the order add, change, delete, because each button is tied to its
    // caption and shortcut by position. With amp the captions carry "&", which marks the access
    // key in the menu: "&Adiciona" answers to A.
    return {{"Adiciona1", amp ? "&Adiciona" : "Adiciona", AtalhoAdiciona(), a},
            {"Modifica1", amp ? "&Modifica" : "Modifica", AtalhoModifica(), m},
            {"Exclui1", amp ? "&Exclui" : "Exclui", AtalhoExclui(), e}};
}

}  // namespace

// Prepares the lists without opening them: first the query texts, then the data sources, then the
// menus, and last each list's write statements and events. The pages built later by the cria
// methods open their own query if it is not active yet and take the menu made here.
void TF_Entidade2_Cliente::montaListas() {
    qryLocalEntrega.Name = "qryLocalEntrega";
    qryLocalEntrega.SQL.Add(
        "SELECT /*PRG#4366*/ LE.SEQUENCIAL_LOCAL_ENTREGA, LE.CODIGO_CLIENTE, LE.CODIGO_LOCAL, LE.CODIGO_CIDADE, LE.UF, "
        "LE.ENDERECO, LE.NUMERO, LE.BAIRRO, LE.CIDADE, LE.CEP, LE.TELEFONE, LE.CNPJ_COBRANCA, LE.INSCRICAO_ESTADUAL, "
        "LE.NUMERO_MATRICULA, LE.ITINERARIO, LE.RAZAO_SOCIAL, LE.LATITUDE, LE.LONGITUDE, LE.PONTO_REFERENCIA "
        "FROM MERIX_FIN.LOCAL_ENTREGA LE WHERE LE.CODIGO_CLIENTE = :CODIGO_CLIENTE");
    Q_Instrucao_Cliente.Name = "Q_Instrucao_Cliente";
    Q_Instrucao_Cliente.SQL.Add(
        "select cliente.codigo_cliente, cliente.razao_social, instrucao_cobranca.codigo_instrucao_cobranca, "
        "instrucao_cobranca.descricao, instrucao_cliente.complemento, instrucao_cliente.id_instrucao_cliente "
        "from merix_fin.instrucao_cliente, merix_fin.cliente, merix_fin.instrucao_cobranca "
        "where instrucao_cliente.codigo_cliente = cliente.codigo_cliente "
        "and instrucao_cliente.codigo_instrucao_cobranca = instrucao_cobranca.codigo_instrucao_cobranca "
        "and instrucao_cliente.codigo_cliente = :CODIGO_CLIENTE");
    Q_Especie_Cobranca.Name = "Q_Especie_Cobranca";
    // The descriptions of kind, type and default are computed by this select and have no place in
    // the insert and update statements. DESCRICAO_PADRAO is therefore also set by the row's
    // events, because DECODE runs only when the list is read.
    Q_Especie_Cobranca.SQL.Add(
        "SELECT EC.*, E.DESCRICAO DESCRICAO_ESPECIE_COBRANCA, "
        "DECODE(E.TIPO, 'CO', 'Cobrança', 'CA', 'Carteira', 'CH', 'Cheque-Pré', 'À Vista') TIPO_COBRANCA, "
        "DECODE(EC.PADRAO, 1, 'Sim', 'Não') DESCRICAO_PADRAO "
        "FROM MERIX_FIN.especie_cobranca_cliente EC, MERIX_FIN.especie_cobranca E "
        "WHERE E.id_especie_cobranca = EC.id_especie_cobranca AND EC.codigo_cliente = :CODIGO_CLIENTE "
        "ORDER BY E.descricao");
    Q_Dependentes.Name = "Q_Dependentes";
    // Sex and kinship are stored as codes and read here as text as well. A changed code shows its
    // new text only after the list is read again, which the add and change buttons do.
    Q_Dependentes.SQL.Add(
        "SELECT sequencial_dependentes, codigo_cliente, nome, data_nascimento, grau_parentesco, sexo, "
        "DECODE(sexo, 'M', 'Masculino', 'F', 'Feminino', NULL) sexo_dependente, "
        "DECODE(grau_parentesco, 1, 'Filho(a)', 2, 'Pais', 3, 'Irmão(a)', 4, 'Avós', 5, 'Neto(a)', 6, 'Sobrinho(a)', "
        "7, 'Conjuge', 8, 'Outros', NULL) parentesco, RG, CPF, inativo "
        "FROM merix_fin.dependentes WHERE codigo_cliente = :codigo_cliente");
    Q_Entidade2_Proprietario.Name = "Q_Entidade2_Proprietario";
    Q_Entidade2_Proprietario.SQL.Add(
        "SELECT ID_CLIENTE_PROPRIETARIO, CODIGO_CLIENTE, NOME, CPF, PERCENTUAL, DATA_ENTRADA "
        "FROM MERIX_FIN.CLIENTE_PROPRIETARIO WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE");
    Q_Entidade2_Fornecedor.Name = "Q_Entidade2_Fornecedor";
    // The table holds one row per supplier and information type. Without DISTINCT a supplier with
    // three types would stand three times in the left-hand list.
    Q_Entidade2_Fornecedor.SQL.Add(
        "SELECT DISTINCT CF.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL FROM MERIX_FIN.CLIENTE_FORNECEDOR CF, "
        "MERIX_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = CF.CODIGO_FORNECEDOR AND CF.CODIGO_CLIENTE = :CODIGO_CLIENTE");
    Q_Bloqueio.Name = "Q_Bloqueio";
    Q_Bloqueio.SQL.Add(
        "SELECT /*PRG#4358*/ ID_HISTORICO_BLOQUEIO, DATA, MOTIVO, TIPO, DECODE(TIPO, 'B', 'Bloqueado', 'Desbloqueado') "
        "DESCRICAO_TIPO, USUARIO FROM MERIX_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE "
        "ORDER BY DATA");

    dsLocalEntrega->setDataSet(&qryLocalEntrega);
    DS_Entidade2_Proprietario->setDataSet(&Q_Entidade2_Proprietario);
    DS_Especie_Cobranca->setDataSet(&Q_Especie_Cobranca);
    DS_Instrucao_Cliente->setDataSet(&Q_Instrucao_Cliente);
    DS_Dependentes->setDataSet(&Q_Dependentes);
    DS_Entidade2_Fornecedor->setDataSet(&Q_Entidade2_Fornecedor);

    // Called below through a plain pointer, without a window object, which works only while the
    // method is static.
    auto grade = &TF_Entidade2_Cliente::GradeSomenteLeitura;
    grade(DBGrid10, DS_Entidade2_Proprietario,
          {{"NOME", "Nome", 300}, {"CPF", "CPF/CNPJ", 130}, {"PERCENTUAL", "Percentual", 80}});

    auto menu = [this](const char* nome) { return ui::component<ui::TPopupMenu>(this, nome); };
    // The menus exist before any page is built, since the cria methods pass them on to
    // LigaListaAba.
    PopupMenu13 = menu("PopupMenu13");
    PopupMenu6 = menu("PopupMenu6");
    PopupMenu5 = menu("PopupMenu5");
    PopupMenu4 = menu("PopupMenu4");
    PopupMenu9 = menu("PopupMenu9");
    PopupMenu10 = menu("PopupMenu10");
    fw::LigaListaAba({.grade = DBGrid10, .menu = PopupMenu13, .itens = tres(B_ADICIONA2, B_MODIFICA2, B_EXCLUI2, false),
                      .duploClique = B_MODIFICA2, .ordena = true});
    montaProprietarios();
    montaCobranca();
    montaLocaisEntrega();
    montaDependentes();
    montaInformacoes();
    montaAgentes();
}

// Adds the given columns to those the grid already has, so it is meant to run once per grid. The
// titles are converted from UTF-8 because they contain accents.
void TF_Entidade2_Cliente::GradeSomenteLeitura(ui::DBGrid* g, ui::TDataSource* ds, std::initializer_list<ColunaGrade> colunas) {
    g->ReadOnly = true;
    for (const ColunaGrade& c : colunas) g->addColumn(c.campo, QString::fromUtf8(c.titulo), c.largura);
    g->setDataSource(ds);
}

// The answer starts as false, so a GravaCliente that leaves by an exception counts as a failed
// save. It is read right after dispatch, which must therefore have run the function by the time it
// returns.
bool TF_Entidade2_Cliente::SalvaClienteAntes() {
    bool ok = false;
    ui::dispatch([&] { ok = GravaCliente(); }, this);
    return ok;
}

// Gives the owners' list its statements, its events and its buttons. The checks sit in BeforePost,
// so they apply to an added and to a changed row alike.
void TF_Entidade2_Cliente::montaProprietarios() {
    ligaEscrita(Q_Entidade2_Proprietario, Upd_Entidade2_Proprietario,
        "INSERT INTO MERIX_FIN.CLIENTE_PROPRIETARIO (ID_CLIENTE_PROPRIETARIO, CODIGO_CLIENTE, NOME, CPF, PERCENTUAL, "
        "DATA_ENTRADA) VALUES (:ID_CLIENTE_PROPRIETARIO, :CODIGO_CLIENTE, :NOME, :CPF, :PERCENTUAL, :DATA_ENTRADA)",
        "UPDATE MERIX_FIN.CLIENTE_PROPRIETARIO SET ID_CLIENTE_PROPRIETARIO = :ID_CLIENTE_PROPRIETARIO, "
        "CODIGO_CLIENTE = :CODIGO_CLIENTE, NOME = :NOME, CPF = :CPF, PERCENTUAL = :PERCENTUAL, "
        "DATA_ENTRADA = :DATA_ENTRADA WHERE ID_CLIENTE_PROPRIETARIO = :OLD_ID_CLIENTE_PROPRIETARIO",
        "DELETE FROM MERIX_FIN.CLIENTE_PROPRIETARIO WHERE ID_CLIENTE_PROPRIETARIO = :OLD_ID_CLIENTE_PROPRIETARIO");
    // Set after each opening, when the dataset's fields are there to receive it; the format
    // changes only how the share is shown.
    Q_Entidade2_Proprietario.AfterOpen = [this](db::Dataset&) {
        Q_Entidade2_Proprietario.FieldByName("PERCENTUAL").DisplayFormat = "##0.00";
    };
    Q_Entidade2_Proprietario.OnNewRecord = [this](db::Dataset&) {
        // Client code and key are filled in as soon as the row is started. The row thus has its
        // key while it is still in the cache, and a later change or delete can find it by that
        // key.
        Q_Entidade2_Proprietario.FieldByName("CODIGO_CLIENTE").AsVariant(qryCliente.FieldByName("CODIGO_CLIENTE").AsVariant());
        Q_Entidade2_Proprietario.FieldByName("ID_CLIENTE_PROPRIETARIO")
            .AsFloat(U_MERIX::ProximoSequencial("merix_fin.sq_cliente_Proprietario"));
        Q_Entidade2_Proprietario.FieldByName("PERCENTUAL").AsFloat(0);
    };
    Q_Entidade2_Proprietario.BeforePost = [this](db::Dataset&) { ValidaProprietario(); };

    B_ADICIONA2->OnClick = [this] {
        // The owner carries the client code: a client that cannot be stored gets no owner.
        if (!fw::GravaPrimeiro(qryCliente, [this] { return SalvaClienteAntes(); }, fw::SeFalhar::Para, true)) return;
        JanelaProprietario().NovoRegistro(Q_Entidade2_Proprietario);
        // Owners count in the credit analysis of a client with a registration type.
        if (!qryCliente.FieldByName("ID_TIPO_CADASTRO").IsNull()) {
            ReabreLista(Q_Limite, "CLIENTE");
            ReabreLista(Q_Documentacao, "CLIENTE");
        }
    };
    B_MODIFICA2->OnClick = [this] {
        if (Q_Entidade2_Proprietario.IsEmpty()) return;
        // Kept before the dialog opens, because ValidaProprietario needs the share as stored and
        // the field will by then hold the typed one.
        old_percentual = Q_Entidade2_Proprietario.FieldByName("PERCENTUAL").AsFloat();
        JanelaProprietario().AlteraRegistro(Q_Entidade2_Proprietario);
    };
    B_EXCLUI2->OnClick = [this] {
        if (Q_Entidade2_Proprietario.IsEmpty()) return;
        JanelaProprietario().ExcluiRegistro(Q_Entidade2_Proprietario);
    };
}

// Runs before an owner row is posted and refuses by aborting. The form of the document is checked
// only when validar_cnpj_cpf is 1; the owner's identity, the sum of shares and the owner's other
// clients only when APROVACAO_LIMITE_CREDITO is 1. It reads the dialog's edits as well as the row,
// so it needs the owner dialog.
void TF_Entidade2_Cliente::ValidaProprietario() {
    db::Query& q = Q_Entidade2_Proprietario;
    TF_Entidade2_Cliente_Proprietario& d = JanelaProprietario();
    const QString documento = d.DBEdit2->text().trimmed();
    // A refusal is told in an error box and leaves the row in the dialog.
    auto recusa = [](const char* texto) {
        ui::Messages::MessageBox(texto, ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONERROR);
        ui::Abort();
    };
    // Reduces both documents to digits before they are compared: "123.456.789-09" and
    // "12345678909" become the same text.
    auto digitos = [](std::string t) {
        t.erase(std::remove_if(t.begin(), t.end(), [](char ch) { return ch < '0' || ch > '9'; }), t.end());
        return t;
    };
    // The length of the typed document chooses the check: 11 characters go to the CPF check and 14
    // to the CNPJ check. With 12 or 13 it is refused as an incomplete CNPJ, and with fewer than
    // 11, an empty document included, as a CPF.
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
        // The sum comes from the table, which still holds the old share of a row being changed and
        // nothing of a new one. With 60 stored, 20 of it from this row, a change to 30 gives 60 -
        // 20 + 30 = 70. For a new row nothing is taken off, so 60 stored and 30 typed give 90.
        const double anterior = q.State() == db::dsEdit ? old_percentual : 0;
        const double total = guardado - anterior + q.FieldByName("PERCENTUAL").AsFloat();
        // Shares are kept with two decimals: compare them so.
        const double centesimos = std::round(total * 100);
        // Above 100% the row is refused; below it the clerk is only warned and the row goes on,
        // since owners are entered one at a time. Exactly 10000 passes in silence.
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
    // Joins the other clients' codes for the question below: 12 and 15 become "12, 15". An empty
    // text means the owner appears under no other client, and nothing is asked.
    for (; !outros.Eof(); outros.Next()) lista += (lista.empty() ? "" : ", ") + outros.Fields(0).AsString();
    if (lista.empty()) return;
    const int r = ui::Messages::MessageBox("O sócio " + d.DBEdit1->text().toStdString() +
                                               " é também sócio do(s) seguinte(s) cliente(s): " + lista + "." +
                                               " Deseja continuar o Cadastramento do mesmo?",
                                           ui::Application::instance().Title, ui::MB_YESNO | ui::MB_ICONINFORMATION);
    // "No" leaves the row in the dialog, unsaved, without a further message.
    if (r != ui::IDYES) ui::Abort();
}

// Prepares two lists, the charging kinds and the charging instructions. The kinds carry the rule
// of a single default, which is checked in two steps: the kind's own permission before the post
// and the count of defaults after it.
void TF_Entidade2_Cliente::montaCobranca() {
    ligaEscrita(Q_Especie_Cobranca, Upd_Especie_Cobranca,
        "INSERT INTO MERIX_FIN.ESPECIE_COBRANCA_CLIENTE (ID_ESPECIE_COBRANCA_CLIENTE, CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, "
        "PADRAO) VALUES (:ID_ESPECIE_COBRANCA_CLIENTE, :CODIGO_CLIENTE, :ID_ESPECIE_COBRANCA, :PADRAO)",
        "UPDATE MERIX_FIN.ESPECIE_COBRANCA_CLIENTE SET ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA, PADRAO = :PADRAO "
        "WHERE ID_ESPECIE_COBRANCA_CLIENTE = :OLD_ID_ESPECIE_COBRANCA_CLIENTE",
        "DELETE FROM MERIX_FIN.ESPECIE_COBRANCA_CLIENTE WHERE ID_ESPECIE_COBRANCA_CLIENTE = :OLD_ID_ESPECIE_COBRANCA_CLIENTE");
    // With AutoEdit off, a control bound to this source does not put the row into edit by itself;
    // a change has to be started by code, here by the dialog that the buttons open.
    DS_Especie_Cobranca->AutoEdit = false;
    Q_Especie_Cobranca.OnNewRecord = [this](db::Dataset&) {
        db::Query& q = Q_Especie_Cobranca;
        q.FieldByName("ID_ESPECIE_COBRANCA_CLIENTE")
            .AsFloat(U_MERIX::ProximoSequencial("MERIX_FIN.sq_especie_cobranca_cliente"));
        q.FieldByName("CODIGO_CLIENTE").AsVariant(qryCliente.FieldByName("CODIGO_CLIENTE").AsVariant());
        // A new row starts as not being the default, with its text set by hand, because the select
        // that computes the text has not read this row.
        q.FieldByName("PADRAO").AsInteger(0);
        q.FieldByName("DESCRICAO_PADRAO").AsString("Não");
    };
    Q_Especie_Cobranca.BeforePost = [this](db::Dataset&) {
        db::Query& q = Q_Especie_Cobranca;
        // Only 1 means default; an empty or other value is stored as 0. The text is rewritten with
        // it, so the grid shows the right word without the list being read again.
        const bool padrao = q.FieldByName("PADRAO").AsFloat() == 1;
        if (!padrao) q.FieldByName("PADRAO").AsInteger(0);
        q.FieldByName("DESCRICAO_PADRAO").AsString(padrao ? "Sim" : "Não");
        db::Query k("Data_Base");
        k.SQL.Add("SELECT DESCRICAO, PERMITE_PADRAO FROM MERIX_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :ID");
        k.ParamByName("ID").AsVariant(q.FieldByName("ID_ESPECIE_COBRANCA").AsVariant());
        k.Open();
        // A kind whose PERMITE_PADRAO is 0 may still be used for the client, just not as the
        // default, so the refusal depends on both values.
        if (!k.Eof() && padrao && k.FieldByName("PERMITE_PADRAO").AsFloat() == 0) {
            ui::Messages::MessageBox("A Espécie de cobrança " + q.FieldByName("ID_ESPECIE_COBRANCA").AsString() + " - " +
                                         k.FieldByName("DESCRICAO").AsString() +
                                         ", não possui permissão para ser utilizada como padrão! Por favor, verifique!",
                                     ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONERROR);
            ui::Abort();
        }
    };
    // The count needs the posted row to be in the list, so it comes after the post. On a refusal
    // the row is put back into edit and the abort stops the caller, which leaves the row open for
    // correction. Edit reaches the right row because ValidaEspeciePadrao has moved the cursor back
    // to it.
    Q_Especie_Cobranca.AfterPost = [this](db::Dataset&) {
        if (ValidaEspeciePadrao()) return;
        Q_Especie_Cobranca.Edit();
        ui::Abort();
    };

    ligaEscrita(Q_Instrucao_Cliente, UPD_Instrucao_Cliente,
        "INSERT INTO merix_fin.instrucao_cliente (CODIGO_CLIENTE, CODIGO_INSTRUCAO_COBRANCA, COMPLEMENTO, "
        "ID_INSTRUCAO_CLIENTE) VALUES (:CODIGO_CLIENTE, :CODIGO_INSTRUCAO_COBRANCA, :COMPLEMENTO, :ID_INSTRUCAO_CLIENTE)",
        "UPDATE merix_fin.instrucao_cliente SET CODIGO_INSTRUCAO_COBRANCA = :CODIGO_INSTRUCAO_COBRANCA, "
        "COMPLEMENTO = :COMPLEMENTO WHERE ID_INSTRUCAO_CLIENTE = :OLD_ID_INSTRUCAO_CLIENTE",
        "DELETE FROM merix_fin.instrucao_cliente WHERE ID_INSTRUCAO_CLIENTE = :OLD_ID_INSTRUCAO_CLIENTE");
    // As with the kinds, a row is changed only when code starts the edit.
    DS_Instrucao_Cliente->AutoEdit = false;
    Q_Instrucao_Cliente.OnNewRecord = [this](db::Dataset&) {
        // The key is taken when the row starts, so the row can be found by it before the list is
        // read again.
        Q_Instrucao_Cliente.FieldByName("ID_INSTRUCAO_CLIENTE").AsFloat(U_MERIX::ProximoSequencial("MERIX_FIN.SQ_INSTRUCAO_CLIENTE"));
        Q_Instrucao_Cliente.FieldByName("CODIGO_CLIENTE").AsVariant(qryCliente.FieldByName("CODIGO_CLIENTE").AsVariant());
    };

}

// The charging kinds' and instructions' buttons: a dialog for one use adds or changes the row,
// "Exclui" deletes it after the question and writes at once.
namespace {

enum class Operacao { Adiciona, Modifica, Exclui };

template <class D>
void opera(TF_Entidade2_Cliente* janela, D*& global, db::Query& q, Operacao op) {
    if (op == Operacao::Exclui) {
        if (q.IsEmpty()) return;
        if (ui::Messages::MessageDlg("Deseja excluir registro?", ui::MsgDlgType::mtConfirmation, ui::mbYesNo) != ui::mrYes)
            return;
        // The order matters: Delete only marks the row in the cache, ApplyUpdates sends the DELETE
        // statement, and CommitUpdates then drops the change from the cache so that it is not sent
        // again.
        q.Delete();
        q.ApplyUpdates();
        q.CommitUpdates();
        return;
    }
    if (op == Operacao::Modifica && q.IsEmpty()) return;
    // The guard takes the global pointer by reference, and the calls below go through that
    // pointer, so they rely on the guard having set it to the new dialog. As a local it ends with
    // this function, also when the dialog's call leaves by an exception.
    fw::JanelaTemporaria<D, fw::Liberacao::Free> temporaria(global, new D(janela));
    if (op == Operacao::Adiciona)
        global->NovoRegistro(q);
    else
        global->AlteraRegistro(q);
}

}  // namespace

// Builds the charging kinds' page: widgets, data, grid, menu and then the buttons, which share one
// function that differs only by the operation.
void TF_Entidade2_Cliente::criaEspecieCobranca() {
    Ui::TF_Entidade2_Cliente_EspecieCobranca tela;
    tela.setupUi(TsEspecieCobranca);
    DBGrid7 = tela.DBGrid7;
    SpeedButton11 = tela.SpeedButton11;
    SpeedButton12 = tela.SpeedButton12;
    SpeedButton13 = tela.SpeedButton13;
    // A list already open is not read again, so it keeps its position and any change still in its
    // cache.
    if (!Q_Especie_Cobranca.Active()) ReabreLista(Q_Especie_Cobranca);
    GradeSomenteLeitura(DBGrid7, DS_Especie_Cobranca,
                        {{"ID_ESPECIE_COBRANCA", "Espécie", 60}, {"DESCRICAO_ESPECIE_COBRANCA", "Descrição", 260},
                         {"TIPO_COBRANCA", "Tipo", 100}, {"DESCRICAO_PADRAO", "Padrão", 60}});
    fw::LigaListaAba({.grade = DBGrid7, .menu = PopupMenu5, .itens = tres(SpeedButton11, SpeedButton12, SpeedButton13, false),
                      .duploClique = SpeedButton12, .ordena = true});
    auto especie = [this](Operacao op) {
        // The handler gives up only when all three buttons are disabled; one enabled button is
        // enough for it to go on.
        if (!SpeedButton11->isEnabled() && !SpeedButton12->isEnabled() && !SpeedButton13->isEnabled()) return;
        // The dialog opens whatever the save answers, but never for a client the save could not store.
        const bool valido = !Editando() || (ValidaCEPCliente(qryCliente.FieldByName("CEP_COBRANCA").AsString()) &&
                                            ValidaCNPJMatriz());
        // Three cases follow. Valid data are saved first, and a false answer ends the click.
        // Invalid data on a new client also end it, since no client row exists yet to own the
        // kind. Invalid data on a stored client skip the save and go on to the dialog.
        if (valido && !fw::GravaPrimeiro(qryCliente, [this] { return SalvaClienteAntes(); }, fw::SeFalhar::Segue, true))
            return;
        if (!valido && qryCliente.State() == db::dsInsert) return;
        // If the client row is not in edit at this point, it is opened again, so the clerk can go
        // on changing the client after the dialog.
        if (!Editando() && !qryCliente.IsEmpty()) qryCliente.Edit();
        opera(this, F_Entidade2_Cliente_Detalhe_Especie_Cobranca, Q_Especie_Cobranca, op);
    };
    // Each button keeps its own copy of the function, which holds nothing but the window pointer,
    // so it stays usable after this method has returned.
    SpeedButton11->OnClick = [especie] { especie(Operacao::Adiciona); };
    SpeedButton12->OnClick = [especie] { especie(Operacao::Modifica); };
    SpeedButton13->OnClick = [especie] { especie(Operacao::Exclui); };
}

// Built like the charging kinds' page, but its buttons have no way around the save: when
// GravaPrimeiro answers false, no dialog opens and nothing is deleted.
void TF_Entidade2_Cliente::criaInstrucaoCobranca() {
    Ui::TF_Entidade2_Cliente_InstrucaoCobranca tela;
    tela.setupUi(TsInstrucaoCobranca);
    DBGrid6 = tela.DBGrid6;
    SpeedButton7 = tela.SpeedButton7;
    SpeedButton9 = tela.SpeedButton9;
    SpeedButton10 = tela.SpeedButton10;
    // Reads the list on the first build only; an open list is left as it is.
    if (!Q_Instrucao_Cliente.Active()) ReabreLista(Q_Instrucao_Cliente);
    GradeSomenteLeitura(DBGrid6, DS_Instrucao_Cliente,
                        {{"CODIGO_INSTRUCAO_COBRANCA", "Instrução", 70}, {"DESCRICAO", "Descrição", 260},
                         {"COMPLEMENTO", "Complemento", 260}});
    fw::LigaListaAba({.grade = DBGrid6, .menu = PopupMenu4, .itens = tres(SpeedButton7, SpeedButton9, SpeedButton10, true),
                      .duploClique = SpeedButton9, .ordena = true});
    auto instrucao = [this](Operacao op) {
        // As on the kinds' page, all three buttons must be disabled for the click to be ignored.
        if (!SpeedButton7->isEnabled() && !SpeedButton9->isEnabled() && !SpeedButton10->isEnabled()) return;
        if (!fw::GravaPrimeiro(qryCliente, [this] { return SalvaClienteAntes(); }, fw::SeFalhar::Para, true)) return;
        opera(this, F_Entidade2_Cliente_Itens_Instrucao_Cobranca, Q_Instrucao_Cliente, op);
    };
    SpeedButton7->OnClick = [instrucao] { instrucao(Operacao::Adiciona); };
    SpeedButton9->OnClick = [instrucao] { instrucao(Operacao::Modifica); };
    SpeedButton10->OnClick = [instrucao] { instrucao(Operacao::Exclui); };
}

// Answers whether the client has at most one default kind, counting the rows in the list and one
// stored elsewhere in the table. It walks through the whole list, so it notes the current kind
// first and returns to it at the end.
bool TF_Entidade2_Cliente::ValidaEspeciePadrao() {
    db::Query& q = Q_Especie_Cobranca;
    vIdEspecieCobranca = q.FieldByName("ID_ESPECIE_COBRANCA").AsFloat();
    // A default stored by another workstation since the list was read counts as well: the row
    // posted is the only one not yet stored.
    bool outroGuardado = false;
    // The table is asked only when the posted row is itself a default; a row that is not cannot
    // add a second one. The row's own key is left out, so changing the stored default does not
    // make it clash with itself.
    if (q.FieldByName("PADRAO").AsFloat() == 1) {
        db::Query s("Data_Base");
        s.SQL.Add("SELECT 1 FROM MERIX_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE "
                  "AND PADRAO = 1 AND ID_ESPECIE_COBRANCA_CLIENTE <> :ID_ESPECIE_COBRANCA_CLIENTE");
        s.ParamByName("CODIGO_CLIENTE").AsVariant(q.FieldByName("CODIGO_CLIENTE").AsVariant());
        s.ParamByName("ID_ESPECIE_COBRANCA_CLIENTE").AsVariant(q.FieldByName("ID_ESPECIE_COBRANCA_CLIENTE").AsVariant());
        s.Open();
        outroGuardado = !s.Eof();
    }
    // The loop moves the list's cursor. The pause keeps the bound grid from following it row by
    // row and ends with the scope, on any way out.
    db::DisableControlsScope pausa(q);
    int padroes = outroGuardado ? 1 : 0;
    // Two defaults already decide the answer, so the walk stops there. If the posted row is the
    // only default, the count goes from 0 to 1 and is valid. If another is stored, it starts at 1
    // and the posted row makes it 2, which is refused.
    for (q.First(); !q.Eof() && padroes < 2; q.Next())
        if (q.FieldByName("PADRAO").AsFloat() == 1) ++padroes;
    const bool valido = padroes < 2;
    if (!valido)
        ui::Messages::MessageBox(
            "ATENÇÃO: É permitido informar apenas 1 (uma) Espécie de Cobrança como padrão! Por favor verifique.",
            ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONWARNING);
    // Brings the cursor back to the posted kind for valid and refused rows alike; the AfterPost
    // event then calls Edit on the current row.
    q.Locate("ID_ESPECIE_COBRANCA", db::Value(vIdEspecieCobranca));
    return valido;
}

// Sets the statements and events of the delivery places. The list is shown without the NOME
// column: the insert fills it, and the update does not touch it.
void TF_Entidade2_Cliente::montaLocaisEntrega() {
    // The insert passes the key the new row took, so the list, the change and the delete find it.
    // The place's name is its legal name, else the client's.
    ligaEscrita(qryLocalEntrega, Upd_LocalEntrega,
        "INSERT INTO /*PRG#4366*/ MERIX_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, NOME, CODIGO_CLIENTE, CODIGO_LOCAL, "
        "CODIGO_CIDADE, UF, ENDERECO, NUMERO, BAIRRO, CIDADE, CEP, TELEFONE, CNPJ_COBRANCA, INSCRICAO_ESTADUAL, "
        "NUMERO_MATRICULA, ITINERARIO, RAZAO_SOCIAL, LATITUDE, LONGITUDE, PONTO_REFERENCIA) VALUES "
        "(:SEQUENCIAL_LOCAL_ENTREGA, NVL(:RAZAO_SOCIAL, (SELECT C.RAZAO_SOCIAL FROM MERIX_FIN.CLIENTE C WHERE "
        "C.CODIGO_CLIENTE = :CODIGO_CLIENTE)), :CODIGO_CLIENTE, :CODIGO_LOCAL, :CODIGO_CIDADE, :UF, :ENDERECO, :NUMERO, "
        ":BAIRRO, :CIDADE, :CEP, :TELEFONE, :CNPJ_COBRANCA, :INSCRICAO_ESTADUAL, :NUMERO_MATRICULA, :ITINERARIO, "
        ":RAZAO_SOCIAL, :LATITUDE, :LONGITUDE, :PONTO_REFERENCIA)",
        "UPDATE /*PRG#4366*/ MERIX_FIN.LOCAL_ENTREGA SET CODIGO_CLIENTE = :CODIGO_CLIENTE, CODIGO_LOCAL = :CODIGO_LOCAL, "
        "CODIGO_CIDADE = :CODIGO_CIDADE, UF = :UF, ENDERECO = :ENDERECO, NUMERO = :NUMERO, BAIRRO = :BAIRRO, "
        "CIDADE = :CIDADE, CEP = :CEP, TELEFONE = :TELEFONE, CNPJ_COBRANCA = :CNPJ_COBRANCA, "
        "INSCRICAO_ESTADUAL = :INSCRICAO_ESTADUAL, NUMERO_MATRICULA = :NUMERO_MATRICULA, ITINERARIO = :ITINERARIO, "
        "RAZAO_SOCIAL = :RAZAO_SOCIAL, LATITUDE = :LATITUDE, LONGITUDE = :LONGITUDE, PONTO_REFERENCIA = :PONTO_REFERENCIA "
        "WHERE SEQUENCIAL_LOCAL_ENTREGA = :OLD_SEQUENCIAL_LOCAL_ENTREGA",
        "DELETE /*PRG#4366*/ FROM MERIX_FIN.LOCAL_ENTREGA WHERE SEQUENCIAL_LOCAL_ENTREGA = :OLD_SEQUENCIAL_LOCAL_ENTREGA");
    qryLocalEntrega.AfterOpen = [this](db::Dataset&) {
        // In the mask, ">" turns the state's letters into capitals. The postal code takes five
        // digits, a hyphen and three digits; the "1" keeps the hyphen in the stored text, as in
        // 12345-678, and "_" marks the places still to be typed.
        qryLocalEntrega.FieldByName("UF").EditMask = ">ll";
        qryLocalEntrega.FieldByName("CEP").EditMask = "00000\\-000;1;_";
    };
    // The orders keep the place's key without a foreign key: a place an order uses stays. The
    // look-up runs in the delete's own transaction, so an order stored meanwhile is seen.
    qryLocalEntrega.BeforeDelete = [this](db::Dataset&) {
        db::Query q("Data_Base");
        // MIN returns one row even when no order matches, with a null value, so the null test
        // below is what tells that the place is free. It also picks one order to name: with orders
        // 95 and 120 the message shows 95.
        q.SQL.Add("SELECT /*PRG#4366*/ MIN(P.NUMERO_PEDIDO) FROM MERIX_VEN.PEDIDO P "
                  "WHERE P.SEQUENCIAL_LOCAL_ENTREGA = :SEQUENCIAL_LOCAL_ENTREGA");
        q.ParamByName("SEQUENCIAL_LOCAL_ENTREGA")
            .AsVariant(qryLocalEntrega.FieldByName("SEQUENCIAL_LOCAL_ENTREGA").AsVariant());
        q.Open();
        if (q.Eof() || q.Fields(0).IsNull()) return;
        ui::Messages::MessageBox("Este local de entrega não pode ser excluído: o pedido " + q.Fields(0).AsString() +
                                     " o utiliza.",
                                 ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONWARNING);
        ui::Abort();
    };
    qryLocalEntrega.OnNewRecord = [this](db::Dataset&) {
        qryLocalEntrega.FieldByName("CODIGO_CLIENTE").AsVariant(qryCliente.FieldByName("CODIGO_CLIENTE").AsVariant());
        // One number serves as key and as place code, so a new place does not need a code typed.
        // For 57 the key is 57 and the code "57"; the conversion to an integer keeps
        // std::to_string from writing decimals.
        const double seq = U_MERIX::ProximoSequencial("MERIX_FIN.SQ_LOCAL_ENTREGA");
        qryLocalEntrega.FieldByName("SEQUENCIAL_LOCAL_ENTREGA").AsFloat(seq);
        qryLocalEntrega.FieldByName("CODIGO_LOCAL").AsString(std::to_string(int64_t(seq)));
    };
}

// Creates no widgets: the grid and its three buttons must already exist when this runs. It opens
// the list if needed, adds the columns and connects the buttons.
void TF_Entidade2_Cliente::criaLocaisEntrega() {
    if (!qryLocalEntrega.Active()) ReabreLista(qryLocalEntrega);
    GradeSomenteLeitura(DBGrid3, dsLocalEntrega,
                        {{"CODIGO_LOCAL", "Local", 50}, {"CEP", "CEP", 75}, {"ENDERECO", "Endereço", 200},
                         {"NUMERO", "Número", 55}, {"BAIRRO", "Bairro", 110}, {"CIDADE", "Cidade", 110}, {"UF", "UF", 30},
                         {"TELEFONE", "Telefone", 90}, {"CNPJ_COBRANCA", "CNPJ Cobrança", 120},
                         {"LATITUDE", "Latitude", 70}, {"LONGITUDE", "Longitude", 70}});
    fw::LigaListaAba({.grade = DBGrid3, .menu = PopupMenu6, .itens = tres(SpeedButton2, SpeedButton4, SpeedButton5, false),
                      .duploClique = SpeedButton4});
    auto abre = [this](bool novo) {
        // A new client is stored first: its places carry its code.
        if (!fw::GravaPrimeiro(qryCliente, [this] { return SalvaClienteAntes(); }, fw::SeFalhar::Segue, true)) return;
        // Tested after the client has been saved. A change needs a row to work on, while an
        // addition is allowed on an empty list.
        if (!novo && qryLocalEntrega.IsEmpty()) return;
        // The dialog lives for one click. The guard is declared outside the try block, so the
        // dialog is still there while the exception is handled and is released when the click
        // ends.
        fw::JanelaTemporaria<TF_Entidade2_Cliente_Local_Entrega, fw::Liberacao::Free> janela(
            F_Entidade2_Cliente_Local_Entrega, new TF_Entidade2_Cliente_Local_Entrega());
        try {
            if (novo)
                F_Entidade2_Cliente_Local_Entrega->NovoRegistro(qryLocalEntrega);
            else
                F_Entidade2_Cliente_Local_Entrega->AlteraRegistro(qryLocalEntrega);
        } catch (const std::exception&) {
            // The window told the clerk already.
        }
    };
    SpeedButton2->OnClick = [abre] { abre(true); };
    SpeedButton4->OnClick = [abre] { abre(false); };
    // The delete passes through the dialog's ExcluiRegistro and not through the list directly; the
    // query's BeforeDelete then still refuses a place that an order uses.
    SpeedButton5->OnClick = [this] {
        if (qryLocalEntrega.IsEmpty()) {
            ui::Messages::MessageBox("Não existe nenhum registro para ser excluído!", ".:: Advertência ::.",
                                     ui::MB_OK | ui::MB_ICONWARNING);
            return;
        }
        fw::JanelaTemporaria<TF_Entidade2_Cliente_Local_Entrega, fw::Liberacao::Free> janela(
            F_Entidade2_Cliente_Local_Entrega, new TF_Entidade2_Cliente_Local_Entrega());
        try {
            F_Entidade2_Cliente_Local_Entrega->ExcluiRegistro(qryLocalEntrega);
        } catch (const std::exception&) {
        }
    };
}

// Statements, starting values and the CPF check of the dependants' list. The texts for sex and
// kinship are left out of the statements, because the table stores only their codes.
void TF_Entidade2_Cliente::montaDependentes() {
    // TRUNC removes the time of day from the birth date in the insert and in the update, so only
    // the day is stored.
    ligaEscrita(Q_Dependentes, Upd_Dependentes,
        "INSERT INTO merix_fin.dependentes (SEQUENCIAL_DEPENDENTES, CODIGO_CLIENTE, NOME, DATA_NASCIMENTO, "
        "GRAU_PARENTESCO, SEXO, RG, CPF, INATIVO) VALUES (:SEQUENCIAL_DEPENDENTES, :CODIGO_CLIENTE, :NOME, "
        "TRUNC(:DATA_NASCIMENTO), :GRAU_PARENTESCO, :SEXO, :RG, :CPF, :INATIVO)",
        "UPDATE merix_fin.dependentes SET SEQUENCIAL_DEPENDENTES = :SEQUENCIAL_DEPENDENTES, CODIGO_CLIENTE = "
        ":CODIGO_CLIENTE, NOME = :NOME, DATA_NASCIMENTO = TRUNC(:DATA_NASCIMENTO), GRAU_PARENTESCO = :GRAU_PARENTESCO, "
        "SEXO = :SEXO, RG = :RG, CPF = :CPF, INATIVO = :INATIVO WHERE SEQUENCIAL_DEPENDENTES = :OLD_SEQUENCIAL_DEPENDENTES",
        "DELETE FROM merix_fin.dependentes WHERE SEQUENCIAL_DEPENDENTES = :OLD_SEQUENCIAL_DEPENDENTES");
    Q_Dependentes.OnNewRecord = [this](db::Dataset&) {
        db::Query& q = Q_Dependentes;
        q.FieldByName("sequencial_dependentes").AsFloat(U_MERIX::ProximoSequencial("MERIX_FIN.SQ_DEPENDENTES"));
        q.FieldByName("codigo_cliente").AsVariant(qryCliente.FieldByName("CODIGO_CLIENTE").AsVariant());
        // Starting values, to be changed in the dialog: "M", kinship 1, which the list reads as
        // "Filho(a)", and active.
        q.FieldByName("Sexo").AsString("M");
        q.FieldByName("Grau_Parentesco").AsInteger(1);
        q.FieldByName("Inativo").AsInteger(0);
    };
    // The CPF told on leaving its field is refused on saving too.
    Q_Dependentes.BeforePost = [this](db::Dataset&) {
        // Uses the dialog's own static rule, so the field and the save cannot disagree about a
        // CPF. The abort leaves the row unposted.
        if (TF_Entidade2_Cliente_Dependente::CPFAceito(Q_Dependentes.FieldByName("CPF").AsString())) return;
        ui::Messages::MessageBox("CPF inválido !", ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONERROR);
        ui::Abort();
    };
}

// Builds the dependants' page. Only the addition saves the client first: a change or a delete
// works on a row that already carries the client's code.
void TF_Entidade2_Cliente::criaDependentes() {
    Ui::TF_Entidade2_Cliente_Dependentes tela;
    tela.setupUi(TsDependentes);
    DBGrid9 = tela.DBGrid9;
    b_adiciona_dependente = tela.b_adiciona_dependente;
    b_modifica_dependente = tela.b_modifica_dependente;
    b_exclui_dependente = tela.b_exclui_dependente;
    // The parameter's name is passed because this query writes it in small letters, unlike the
    // other lists opened here with the default.
    if (!Q_Dependentes.Active()) ReabreLista(Q_Dependentes, "codigo_cliente");
    GradeSomenteLeitura(DBGrid9, DS_Dependentes,
                        {{"NOME", "Nome", 240}, {"DATA_NASCIMENTO", "Data Nascimento", 100}, {"SEXO_DEPENDENTE", "Sexo", 80},
                         {"PARENTESCO", "Grau Parentesco", 110}, {"CPF", "CPF", 110}, {"RG", "RG", 100}});
    fw::LigaListaAba({.grade = DBGrid9, .menu = PopupMenu9,
                      .itens = tres(b_adiciona_dependente, b_modifica_dependente, b_exclui_dependente, false),
                      .duploClique = b_modifica_dependente});
    // An inactive dependant reads in red in every column; a selected row keeps the selection's colours.
    DBGrid9->OnRowColor = [this](int row, QColor&, QColor& texto) {
        // Reads the value by the number of the row being painted. The dataset's own field would
        // give the current record and colour every row alike.
        if (DBGrid9->rowValue(row, "INATIVO").asFloat() == 1) texto = Qt::red;
    };
    // Reading the list again lets the select compute the texts for sex and kinship from the codes
    // just saved. The buttons copy this function, since the local one ends with the method.
    auto depois = [this] { ReabreLista(Q_Dependentes, "codigo_cliente"); };
    b_adiciona_dependente->OnClick = [this, depois] {
        // A dependant carries the client's code: a new client is stored first.
        if (!fw::GravaPrimeiro(qryCliente, [this] { return SalvaClienteAntes(); }, fw::SeFalhar::Segue, true)) return;
        JanelaDependente().NovoRegistro(Q_Dependentes);
        depois();
    };
    b_modifica_dependente->OnClick = [this, depois] {
        if (Q_Dependentes.IsEmpty()) return;
        JanelaDependente().AlteraRegistro(Q_Dependentes);
        depois();
    };
    b_exclui_dependente->OnClick = [this] {
        if (!Q_Dependentes.IsEmpty()) JanelaDependente().ExcluiRegistro(Q_Dependentes);
    };
}

// Sets up the right-hand list of information, which follows the supplier list on the left through
// that list's AfterScroll event. Each row is unique by client, supplier and type, a rule kept in
// BeforePost.
void TF_Entidade2_Cliente::montaInformacoes() {
    db::Query& q = Q_Entidade2_Informacao;
    q.Name = "Q_Entidade2_Informacao";
    // The (+) marks are outer joins: a row without a known type, or with a value that has no
    // description, still appears with those texts empty. The supplier is a plain join and must
    // exist. A null :FORNECEDOR lifts the supplier filter and shows the client's rows for all
    // suppliers.
    q.SQL.Add(
        "SELECT CF.*, TI.DESCRICAO, F.RAZAO_SOCIAL, TV.DESCRICAO DESCRICAO_VALOR "
        "FROM MERIX_FIN.CLIENTE_FORNECEDOR CF, MERIX_FIN.TIPO_INFORMACAO TI, MERIX_MAT.FORNECEDOR F, "
        "MERIX_FIN.TIPO_INFORMACAO_VALOR TV "
        "WHERE TI.ID_TIPO_INFORMACAO (+) = CF.ID_TIPO_INFORMACAO AND F.CODIGO_FORNECEDOR = CF.CODIGO_FORNECEDOR "
        "AND TV.ID_TIPO_INFORMACAO (+) = CF.ID_TIPO_INFORMACAO AND TV.VALOR (+) = CF.VALOR "
        "AND CF.CODIGO_CLIENTE = :CODIGO_CLIENTE AND (:FORNECEDOR IS NULL OR F.CODIGO_FORNECEDOR = :FORNECEDOR)");
    // The update writes VALOR alone. A supplier or type altered on a stored row would not reach
    // the table, which is why the dialog closes those fields for a change.
    ligaEscrita(q, Upd_Entidade2_Informacao,
        "INSERT INTO MERIX_FIN.CLIENTE_FORNECEDOR (ID_CLIENTE_FORNECEDOR, CODIGO_CLIENTE, CODIGO_FORNECEDOR, "
        "ID_TIPO_INFORMACAO, VALOR) VALUES (:ID_CLIENTE_FORNECEDOR, :CODIGO_CLIENTE, :CODIGO_FORNECEDOR, "
        ":ID_TIPO_INFORMACAO, :VALOR)",
        "UPDATE MERIX_FIN.CLIENTE_FORNECEDOR SET VALOR = :VALOR WHERE ID_CLIENTE_FORNECEDOR = :OLD_ID_CLIENTE_FORNECEDOR",
        "DELETE FROM MERIX_FIN.CLIENTE_FORNECEDOR WHERE ID_CLIENTE_FORNECEDOR = :OLD_ID_CLIENTE_FORNECEDOR");
    DS_Entidade2_Informacao->setDataSet(&q);
    DS_Entidade2_Informacao->AutoEdit = false;
    // The information follows the supplier chosen on the left; with no supplier the list opens
    // empty for the client alone, so a first row can be added.
    Q_Entidade2_Fornecedor.AfterScroll = [this](db::Dataset&) {
        // Closed first, because new parameters take effect only on the next opening. The event
        // also fires when the supplier list is opened, which is how AbreInformacoes fills both
        // lists with a single call.
        Q_Entidade2_Informacao.Close();
        // Without an open client the code is null, and a comparison with null is true for no row,
        // so the list opens empty instead of failing.
        Q_Entidade2_Informacao.ParamByName("CODIGO_CLIENTE").AsVariant(
            qryCliente.Active() ? qryCliente.FieldByName("CODIGO_CLIENTE").AsVariant() : db::Value());
        Q_Entidade2_Informacao.ParamByName("FORNECEDOR").AsVariant(
            Q_Entidade2_Fornecedor.IsEmpty() ? db::Value()
                                             : Q_Entidade2_Fornecedor.FieldByName("CODIGO_FORNECEDOR").AsVariant());
        Q_Entidade2_Informacao.Open();
    };
    q.OnNewRecord = [this](db::Dataset&) {
        Q_Entidade2_Informacao.FieldByName("CODIGO_CLIENTE").AsVariant(qryCliente.FieldByName("CODIGO_CLIENTE").AsVariant());
        // Supplier and type are left for the clerk; only the client and the row's key are known
        // when the row starts.
        Q_Entidade2_Informacao.FieldByName("ID_Cliente_Fornecedor")
            .AsFloat(U_MERIX::ProximoSequencial("merix_fin.sq_cliente_Fornecedor"));
    };
    q.BeforePost = [this](db::Dataset&) {
        // The value is judged on each post, also when only the value of a stored row has changed.
        // The search for a duplicate follows just for new rows, because supplier and type of a
        // stored row do not change and it would find itself.
        db::Query& i = Q_Entidade2_Informacao;
        TF_Entidade2_Cliente_Informacao::ExigeValorAceito(i.FieldByName("ID_TIPO_INFORMACAO").AsVariant(),
                                                          i.FieldByName("VALOR").AsVariant());
        // One row per supplier and type: a type the supplier already has for the client, also
        // one another workstation stored since the list was read, is changed in its own row.
        if (i.State() != db::dsInsert) return;
        db::Query outra("Data_Base");
        outra.SQL.Add("SELECT 1 FROM MERIX_FIN.CLIENTE_FORNECEDOR WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE AND "
                      "CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR AND ID_TIPO_INFORMACAO = :ID_TIPO_INFORMACAO");
        for (const char* c : {"CODIGO_CLIENTE", "CODIGO_FORNECEDOR", "ID_TIPO_INFORMACAO"})
            outra.ParamByName(c).AsVariant(i.FieldByName(c).AsVariant());
        outra.Open();
        if (outra.Eof()) return;
        ui::Messages::MessageBox("Informação já cadastrada para este fornecedor!", ui::Application::instance().Title,
                                 ui::MB_OK | ui::MB_ICONERROR);
        ui::Abort();
    };
}

// Builds the page with two linked grids: suppliers on the left and the chosen supplier's
// information, with its buttons, on the right. Each button reads both lists again when it is done.
void TF_Entidade2_Cliente::criaInformacoes() {
    Ui::TF_Entidade2_Cliente_Informacoes tela;
    tela.setupUi(TsInformacoes);
    DBGrid11 = tela.DBGrid11;
    DBGrid12 = tela.DBGrid12;
    B_Adiciona_Info_Especificas = tela.B_Adiciona_Info_Especificas;
    B_modifica_Info_Especificas = tela.B_modifica_Info_Especificas;
    B_Exclui_Info_Especificas = tela.B_Exclui_Info_Especificas;
    // Opening the supplier list is enough, since its scroll event opens the information. An active
    // list is left where it stands.
    if (!Q_Entidade2_Fornecedor.Active()) AbreInformacoes();
    GradeSomenteLeitura(DBGrid11, DS_Entidade2_Fornecedor,
                        {{"CODIGO_FORNECEDOR", "Fornec.", 60}, {"RAZAO_SOCIAL", "Razão Social", 230}});
    DBGrid12->ReadOnly = true;
    // The three columns fit the page's right-hand list, beside its buttons, without a scroll bar.
    DBGrid12->addColumn("DESCRICAO", QStringLiteral("Informação"), 140);
    DBGrid12->addColumn("VALOR", QStringLiteral("Valor"), 90);
    DBGrid12->addColumn("DESCRICAO_VALOR", QStringLiteral("Descrição"), 140);
    DBGrid12->setDataSource(DS_Entidade2_Informacao);
    // The suppliers' list takes less of the page than the information with its buttons.
    if (auto* l = qobject_cast<QBoxLayout*>(TsInformacoes->layout())) {
        // The extra width is shared 2 to 3, so about 500 pixels would give 200 to the suppliers
        // and 300 to the information. If the page's layout is not a box layout the cast gives null
        // and the page stays as designed.
        l->setStretch(0, 2);
        l->setStretch(1, 3);
        // Ignoring the boxes' own width hints lets the proportion above decide; with the hints a
        // wide grid could claim more. Only the direct children change, so boxes nested deeper keep
        // their policy.
        for (QGroupBox* g : TsInformacoes->findChildren<QGroupBox*>(QString(), Qt::FindDirectChildrenOnly))
            g->setSizePolicy(QSizePolicy::Ignored, g->sizePolicy().verticalPolicy());
    }

    fw::LigaListaAba({.grade = DBGrid12, .menu = PopupMenu10,
                      .itens = tres(B_Adiciona_Info_Especificas, B_modifica_Info_Especificas, B_Exclui_Info_Especificas, false),
                      .duploClique = B_modifica_Info_Especificas, .ordena = true});
    // The supplier grid gets sorting but no menu or buttons. A supplier enters or leaves it only
    // through the information rows.
    fw::LigaListaAba({.grade = DBGrid11, .ordena = true});
    B_Adiciona_Info_Especificas->OnClick = [this] {
        // The row carries the client's code: a new client is stored first.
        if (!fw::GravaPrimeiro(qryCliente, [this] { return SalvaClienteAntes(); }, fw::SeFalhar::Segue, true)) return;
        // The dialog needs an open list to insert into, and after the client's first save the list
        // may not have been opened yet.
        if (!Q_Entidade2_Informacao.Active()) AbreInformacoes();
        // Opened before the row is started; FormShow sets it again from the row's state, to the
        // same result for an insertion.
        JanelaInformacao().HabilitaChave(true);
        JanelaInformacao().NovoRegistro(Q_Entidade2_Informacao);
        // The left list is read again too, so a supplier given its first information appears
        // there.
        AbreInformacoes();
    };
    B_modifica_Info_Especificas->OnClick = [this] {
        if (!Q_Entidade2_Informacao.Active() || Q_Entidade2_Informacao.IsEmpty()) return;
        // Supplier and type identify the row and are closed to change; another pair has to be
        // added as a new row.
        JanelaInformacao().HabilitaChave(false);
        JanelaInformacao().AlteraRegistro(Q_Entidade2_Informacao);
        AbreInformacoes();
    };
    B_Exclui_Info_Especificas->OnClick = [this] {
        if (!Q_Entidade2_Informacao.Active() || Q_Entidade2_Informacao.IsEmpty()) return;
        JanelaInformacao().ExcluiRegistro(Q_Entidade2_Informacao);
        // If the deleted row was the supplier's last, reading again also takes the supplier off
        // the left-hand list.
        AbreInformacoes();
    };
}

// The one way in to both lists. Opening the supplier list anew moves to its first row, so the
// supplier chosen before an addition, change or delete does not stay chosen.
void TF_Entidade2_Cliente::AbreInformacoes() {
    ReabreLista(Q_Entidade2_Fornecedor);  // its scroll opens the first supplier's information
}
