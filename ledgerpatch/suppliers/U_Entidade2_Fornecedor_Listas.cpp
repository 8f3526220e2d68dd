// The supplier window's lists: the purchase-block history with the block and unblock button, the
// occurrences, the warehouses and the bank accounts, each edited in its sub-window over the
// window's own query; and the reading of every list that hangs on the supplier.
#include <QDate>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/C_Global_Form5.h"
#include "framework/Transacao.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/suppliers/U_Entidade2_FornecedorArmazemDetalhe.h"
#include "ledgerpatch/suppliers/U_Entidade2_Fornecedor.h"
#include "ledgerpatch/suppliers/U_Entidade2_Fornecedor_ContasBancarias.h"
#include "ledgerpatch/suppliers/U_Entidade2_Fornecedor_Ocorrencia.h"
#include "platform/db/DisplayFormat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

// Sets up the list queries before any of them is opened: SQL text, write statements, data sources
// and event handlers. The parameters stay unbound here and are filled by the methods that open
// each list. CriaLista hands the data sources made here to its grids, so this has to run before a
// tab is built.
void TF_Entidade2_Fornecedor::LigaDatasetsListas() {
    qryBloqueio.Name = "qryBloqueio";
    // DECODE shows only 'B' as blocked. Every other type, null included, reads as "Desbloqueado",
    // which agrees with the test on Q_Verifica, where anything but "B" counts as not blocked.
    qryBloqueio.SQL.Add(
        "SELECT /*PRG # 4371*/ SEQUENCIAL_HISTORICO_BLOQUEIO, DATA, MOTIVO, "
        "DECODE(TIPO, 'B', 'Bloqueado', 'Desbloqueado') TIPO, USUARIO FROM MERIX_MAT.HISTORICO_BLOQUEIO_FORNECEDOR "
        "WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR ORDER BY SEQUENCIAL_HISTORICO_BLOQUEIO");
    dsBloqueio = new ui::TDataSource("dsBloqueio", this, &qryBloqueio);
    // The same history as above but newest first, so the first row alone tells the current state.
    // A supplier with no history gives no row and counts as not blocked.
    Q_Verifica.SQL.Add(
        "SELECT TIPO FROM MERIX_MAT.HISTORICO_BLOQUEIO_FORNECEDOR WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR "
        "ORDER BY SEQUENCIAL_HISTORICO_BLOQUEIO DESC");
    // The key, the date and the user come from the database, not from this machine. Only the
    // reason, the type and the supplier code are bound by b_bloquearClick. Rows are added and not
    // rewritten, so the history keeps each change of state.
    Q_Bloquear.SQL.Add(
        "INSERT INTO MERIX_MAT.HISTORICO_BLOQUEIO_FORNECEDOR (SEQUENCIAL_HISTORICO_BLOQUEIO, DATA, MOTIVO, TIPO, "
        "CODIGO_FORNECEDOR, USUARIO) VALUES (MERIX_MAT.SQ_HISTORICO_BLOQUEIO_FORNEC.NEXTVAL, SYSDATE, :MOTIVO, :TIPO, "
        ":CODIGO_FORNECEDOR, USER)");

    Q_Ocorrencia.Name = "Q_Ocorrencia";
    Q_Ocorrencia.SQL.Add(
        "SELECT /*PRG # 4371*/ * FROM MERIX_MAT.OCORRENCIA_FORNECEDOR WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR "
        "ORDER BY DATA_CRIACAO DESC, ID_OCORRENCIA_FORNECEDOR DESC");
    // With cached updates a posted row waits in memory until ApplyUpdates. This list gets no
    // AfterPost handler here, unlike the bank accounts further down, so posting an occurrence does
    // not by itself write it.
    Q_Ocorrencia.CachedUpdates = true;
    pd_Ocorrencia.InsertSQL.setText(
        "INSERT INTO MERIX_MAT.OCORRENCIA_FORNECEDOR (ID_OCORRENCIA_FORNECEDOR, CODIGO_FORNECEDOR, USUARIO, DATA_CRIACAO, "
        "USUARIO_LEITURA, DATA_LEITURA, HISTORICO) VALUES (:ID_OCORRENCIA_FORNECEDOR, :CODIGO_FORNECEDOR, :USUARIO, "
        ":DATA_CRIACAO, :USUARIO_LEITURA, :DATA_LEITURA, :HISTORICO)");
    // The supplier code is left out of the SET list, so an edit cannot move an occurrence to
    // another supplier. The OLD_ parameter finds the row by the key it had when it was read.
    pd_Ocorrencia.ModifySQL.setText(
        "UPDATE MERIX_MAT.OCORRENCIA_FORNECEDOR SET USUARIO = :USUARIO, DATA_CRIACAO = :DATA_CRIACAO, USUARIO_LEITURA = "
        ":USUARIO_LEITURA, DATA_LEITURA = :DATA_LEITURA, HISTORICO = :HISTORICO "
        "WHERE ID_OCORRENCIA_FORNECEDOR = :OLD_ID_OCORRENCIA_FORNECEDOR");
    pd_Ocorrencia.DeleteSQL.setText(
        "DELETE FROM MERIX_MAT.OCORRENCIA_FORNECEDOR WHERE ID_OCORRENCIA_FORNECEDOR = :OLD_ID_OCORRENCIA_FORNECEDOR");
    Q_Ocorrencia.UpdateObject = &pd_Ocorrencia;
    dsOcorrencia = new ui::TDataSource("dsOcorrencia", this, &Q_Ocorrencia);
    // The number is drawn from the sequence as soon as the row is inserted, so an insert that is
    // cancelled leaves a gap. The creation date is stored as whole days counted from 30 December
    // 1899: 1 January 1900 would be 2, and the missing fraction means midnight.
    Q_Ocorrencia.AfterInsert = [this](db::Dataset& ds) {
        ds.FieldByName("ID_OCORRENCIA_FORNECEDOR")
            .AsVariant(Valor("SELECT MERIX_MAT.SQ_OCORRENCIA_FORNECEDOR.NEXTVAL FROM DUAL", {}));
        ds.FieldByName("CODIGO_FORNECEDOR").AsFloat(CodigoFornecedorAtual());
        ds.FieldByName("USUARIO").AsString(U_MERIX::UsuarioAtual());
        // Today, without the time.
        ds.FieldByName("DATA_CRIACAO").AsDateTime(db::DateTime{double(QDate(1899, 12, 30).daysTo(QDate::currentDate()))});
    };

    qryArmazem.Name = "qryArmazem";
    // The join is there only to bring the supplier's name. RAZAO_SOCIAL belongs to FORNECEDOR,
    // which is why the statements below do not write it.
    qryArmazem.SQL.Add(
        "SELECT /*PRG # 4371*/ A.ID_ARMAZEM, A.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, A.NOME, A.ENDERECO, A.BAIRRO, A.CEP, "
        "A.CIDADE, A.ESTADO, A.FONE, A.OBSERVACAO, A.CAPACIDADE_ARMAZENAMENTO, A.UNIDADE_MEDIDA "
        "FROM MERIX_MAT.ARMAZEM A, MERIX_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = A.CODIGO_FORNECEDOR "
        "AND A.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR ORDER BY A.NOME");
    qryArmazem.CachedUpdates = true;
    {
        // These names feed the INSERT only. The placeholders after VALUES and the SET list of the
        // UPDATE are written out by hand, so a new column has to be added to the query and to all
        // three places.
        const std::string cols =
            "ID_ARMAZEM, CODIGO_FORNECEDOR, NOME, ENDERECO, BAIRRO, CEP, CIDADE, ESTADO, FONE, OBSERVACAO, "
            "CAPACIDADE_ARMAZENAMENTO, UNIDADE_MEDIDA";
        updtArmazem.InsertSQL.setText(
            "INSERT INTO MERIX_MAT.ARMAZEM (" + cols +
            ") VALUES (:ID_ARMAZEM, :CODIGO_FORNECEDOR, :NOME, :ENDERECO, :BAIRRO, :CEP, :CIDADE, :ESTADO, :FONE, "
            ":OBSERVACAO, :CAPACIDADE_ARMAZENAMENTO, :UNIDADE_MEDIDA)");
        updtArmazem.ModifySQL.setText(
            "UPDATE MERIX_MAT.ARMAZEM SET ID_ARMAZEM = :ID_ARMAZEM, CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR, NOME = :NOME, "
            "ENDERECO = :ENDERECO, BAIRRO = :BAIRRO, CEP = :CEP, CIDADE = :CIDADE, ESTADO = :ESTADO, FONE = :FONE, "
            "OBSERVACAO = :OBSERVACAO, CAPACIDADE_ARMAZENAMENTO = :CAPACIDADE_ARMAZENAMENTO, UNIDADE_MEDIDA = "
            ":UNIDADE_MEDIDA WHERE ID_ARMAZEM = :OLD_ID_ARMAZEM");
        updtArmazem.DeleteSQL.setText("DELETE FROM MERIX_MAT.ARMAZEM WHERE ID_ARMAZEM = :OLD_ID_ARMAZEM");
    }
    qryArmazem.UpdateObject = &updtArmazem;
    dsArmazem = new ui::TDataSource("dsArmazem", this, &qryArmazem);
    qryArmazem.AfterInsert = [this](db::Dataset& ds) {
        ds.FieldByName("ID_ARMAZEM").AsFloat(U_MERIX::ProximoSequencial("MERIX_MAT.SQ_ID_ARMAZEM"));
        ds.FieldByName("CODIGO_FORNECEDOR").AsFloat(CodigoFornecedorAtual());
        // A new row has not been through the join, so the name is copied from the open supplier;
        // otherwise it would stay blank until the list is read again.
        ds.FieldByName("RAZAO_SOCIAL").AsVariant(qryFornecedor.FieldByName("RAZAO_SOCIAL").AsVariant());
    };

    Q_ContaCorrenteEntidade.Name = "Q_ContaCorrenteEntidade";
    // The (+) joins keep accounts that have no favoured entity, or one that is not a supplier;
    // FF's columns are then null, and BeforePost tests this. The join to BANCO is a plain one, so
    // an account without a matching bank is not listed. In the order, 1 comes before 0 in ATIVA,
    // and the newest key comes first within each.
    Q_ContaCorrenteEntidade.SQL.Add(
        "SELECT /*PRG # 4371*/ CCE.*, B.NOME NOME_BANCO, DECODE(CCE.ATIVA, 1, 'Sim', 'Não') DESCRICAO_ATIVA, "
        "DECODE(CCE.TIPO_CONTA, 1, 'Corrente', 'Poupança') DESCRICAO_TIPO_CONTA, FF.CODIGO_FORNECEDOR, "
        "FF.RAZAO_SOCIAL RAZAO_FAVORECIDO_FORNECEDOR FROM MERIX_FIN.CONTA_CORRENTE_ENTIDADE CCE, MERIX_FIN.BANCO B, "
        "MERIX_VEN.ENTIDADE EF, MERIX_MAT.FORNECEDOR FF WHERE B.CODIGO_BANCO = CCE.CODIGO_BANCO "
        "AND EF.ID_ENTIDADE(+) = CCE.ID_ENTIDADE_FAVORECIDO AND FF.ID_ENTIDADE(+) = EF.ID_ENTIDADE "
        "AND CCE.ID_ENTIDADE = :ID_ENTIDADE ORDER BY CCE.ATIVA DESC, CCE.ID_CONTA_CORRENTE_ENTIDADE DESC");
    Q_ContaCorrenteEntidade.CachedUpdates = true;
    {
        const char* const cols[] = {"ID_CONTA_CORRENTE_ENTIDADE", "CODIGO_BANCO", "ID_ENTIDADE", "CONTA", "AGENCIA",
                                    "NOME", "ATIVA", "DIGITO_CONTA", "DIGITO_AGENCIA", "TIPO_CONTA",
                                    "CNPJ_CPF_FAVORECIDO", "TIPO_PESSOA_FAVORECIDO", "ID_ENTIDADE_FAVORECIDO",
                                    "BENEFICIARIO_TERCEIRO"};
        // One array of columns yields all three fragments, so INSERT and UPDATE cannot drift
        // apart. After two columns, lista is "ID_CONTA_CORRENTE_ENTIDADE, CODIGO_BANCO", valores
        // holds the same names with a colon before each, and sets ends in "CODIGO_BANCO =
        // :CODIGO_BANCO". The empty() tests keep a comma from leading. Joined and decoded columns
        // must stay out, as they are not in the table.
        std::string lista, valores, sets;
        for (const char* c : cols) {
            lista += std::string(lista.empty() ? "" : ", ") + c;
            valores += std::string(valores.empty() ? ":" : ", :") + c;
            sets += std::string(sets.empty() ? "" : ", ") + c + " = :" + c;
        }
        UPD_ContaCorrenteEntidade.InsertSQL.setText("INSERT INTO MERIX_FIN.CONTA_CORRENTE_ENTIDADE (" + lista +
                                                    ") VALUES (" + valores + ")");
        UPD_ContaCorrenteEntidade.ModifySQL.setText("UPDATE MERIX_FIN.CONTA_CORRENTE_ENTIDADE SET " + sets +
                                                    " WHERE ID_CONTA_CORRENTE_ENTIDADE = :OLD_ID_CONTA_CORRENTE_ENTIDADE");
        UPD_ContaCorrenteEntidade.DeleteSQL.setText(
            "DELETE FROM MERIX_FIN.CONTA_CORRENTE_ENTIDADE WHERE ID_CONTA_CORRENTE_ENTIDADE = "
            ":OLD_ID_CONTA_CORRENTE_ENTIDADE");
    }
    Q_ContaCorrenteEntidade.UpdateObject = &UPD_ContaCorrenteEntidade;
    dsContaCorrenteEntidade = new ui::TDataSource("dsContaCorrenteEntidade", this, &Q_ContaCorrenteEntidade);
    // A bank account is written when it is posted or deleted, without waiting for the supplier.
    Q_ContaCorrenteEntidade.AfterPost = [this](db::Dataset&) {
        fw::EmTransacao([this] { Q_ContaCorrenteEntidade.ApplyUpdates(); });
        // CommitUpdates clears the log of cached changes, so it has to come after ApplyUpdates;
        // called earlier, there would be nothing left to write.
        Q_ContaCorrenteEntidade.CommitUpdates();
    };
    // A new account starts as an active current account held by the supplier itself. The name
    // comes from the supplier, while the document and the person type come from the entity query.
    // ID_ENTIDADE_FAVORECIDO stays null, and the "0" in BENEFICIARIO_TERCEIRO means BeforePost
    // does not ask for a favoured supplier.
    Q_ContaCorrenteEntidade.AfterInsert = [this](db::Dataset& ds) {
        db::Query& e = Entidade().qryEntidade;
        ds.FieldByName("ID_CONTA_CORRENTE_ENTIDADE").AsFloat(U_MERIX::ProximoSequencial("MERIX_FIN.SQ_CONTA_CORRENTE_ENTIDADE"));
        ds.FieldByName("ID_ENTIDADE").AsVariant(qryFornecedor.FieldByName("ID_ENTIDADE").AsVariant());
        ds.FieldByName("NOME").AsVariant(qryFornecedor.FieldByName("RAZAO_SOCIAL").AsVariant());
        ds.FieldByName("ATIVA").AsInteger(1);
        ds.FieldByName("TIPO_CONTA").AsInteger(1);
        ds.FieldByName("CNPJ_CPF_FAVORECIDO").AsVariant(e.FieldByName("CPF_CNPJ").AsVariant());
        ds.FieldByName("TIPO_PESSOA_FAVORECIDO").AsVariant(e.FieldByName("TIPO_ENTIDADE").AsVariant());
        ds.FieldByName("BENEFICIARIO_TERCEIRO").AsString("0");
    };
    // Brings the display texts up to date and then checks the row before it is posted. The texts
    // are otherwise computed only by DECODE when the query is read, so without this the grid would
    // show the old ones after an edit.
    Q_ContaCorrenteEntidade.BeforePost = [this](db::Dataset& ds) {
        auto f = [&ds](const char* c) -> db::Field& { return ds.FieldByName(c); };
        f("DESCRICAO_ATIVA").AsString(f("ATIVA").AsFloat() == 1 ? "Sim" : "Não");
        // A null type is tested first and gives "Poupança", the same answer DECODE gives for
        // anything other than 1.
        f("DESCRICAO_TIPO_CONTA").AsString(f("TIPO_CONTA").IsNull() || f("TIPO_CONTA").AsFloat() != 1 ? "Poupança" : "Corrente");
        // The duplicate check runs for a new row or when the favoured entity differs from the
        // value read. Other edits, such as a new branch number, skip it, so an account that
        // already shares its favoured entity can still be changed.
        const bool mudou = ds.State() == db::dsInsert ||
                           f("ID_ENTIDADE_FAVORECIDO").OldValue().asString() != f("ID_ENTIDADE_FAVORECIDO").AsString();
        // The handler has no result to return, so refusing the post rests on ui::Abort, which must
        // leave the handler after the message. Without it the checks would only warn.
        auto aviso = [](const char* m) {
            ui::Messages::MessageBox(m, ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONWARNING);
            ui::Abort();
        };
        if (mudou) {
            // In SQL a comparison with null matches nothing, so a missing favoured entity is sent
            // as 0. Accounts that store null do not match 0 either, so several accounts without a
            // favoured entity can stand side by side.
            const db::Value favorecido = f("ID_ENTIDADE_FAVORECIDO").IsNull() ? db::Value(int64_t(0))
                                                                               : f("ID_ENTIDADE_FAVORECIDO").AsVariant();
            // Looks for another account of the same entity with the same favoured one. If entity
            // 10 has account 5 for favoured 77, a new account 6 for 77 is refused, while entity 11
            // may still use 77. The <> :ID term keeps a stored row from finding itself.
            const db::Value outra = Valor(
                "SELECT 1 FROM MERIX_FIN.CONTA_CORRENTE_ENTIDADE WHERE ID_ENTIDADE_FAVORECIDO = :FAVORECIDO "
                "AND ID_ENTIDADE = :ID_ENTIDADE AND ID_CONTA_CORRENTE_ENTIDADE <> :ID",
                {{"FAVORECIDO", favorecido}, {"ID_ENTIDADE", f("ID_ENTIDADE").AsVariant()},
                 {"ID", f("ID_CONTA_CORRENTE_ENTIDADE").AsVariant()}});
            if (!outra.isNull()) aviso("Atenção! Favorecido já cadastrado para essa Entidade.");
        }
        // This code is filled by the outer join, or set while editing, and is not written to the
        // table. For a third-party account, null, empty text and 0 all count as no favoured
        // supplier.
        const db::Field& fornecedor = f("CODIGO_FORNECEDOR");
        if (f("BENEFICIARIO_TERCEIRO").AsString() == "1" &&
            (fornecedor.IsNull() || fornecedor.AsString().empty() || fornecedor.AsFloat() == 0))
            aviso("Atenção! É Necessário informar o Favorecido!");
    };
}

// Builds the grid and buttons of one tab. The tab is told apart by comparing pointers, and
// whatever is not one of the three tested tabs is treated as the bank accounts on TabSheet1.
void TF_Entidade2_Fornecedor::CriaLista(ui::TTabSheet* tab) {
    // Puts the grid above a row for buttons and returns that row. The stretch factor of 1 gives
    // the grid the spare height. The layouts belong to the tab through Qt's parent rules, so
    // nothing here deletes them.
    auto aba = [](ui::TTabSheet* tab, ui::DBGrid* grade) {
        auto* raiz = new QVBoxLayout(tab);
        raiz->addWidget(grade, 1);
        auto* botoes = new QHBoxLayout;
        raiz->addLayout(botoes);
        return botoes;
    };
    // The block history gets no editing buttons, as its rows come from the block button, so the
    // method leaves before the shared part.
    if (tab == tsHistBloqueio) {
        grdBloqueio = Grade(tsHistBloqueio, "grdBloqueio", dsBloqueio,
                            {{"DATA", QStringLiteral("Data"), 120},
                             {"MOTIVO", QStringLiteral("Motivo"), 380},
                             {"TIPO", QStringLiteral("Tipo"), 100},
                             {"USUARIO", QStringLiteral("Usuário"), 100}});
        aba(tsHistBloqueio, grdBloqueio);
        return;
    }

    // What differs between the three editable lists. The buttons are held as addresses of the
    // window's members, because the buttons do not exist yet when this is filled. abre takes the
    // operation: 0 new, 1 change, 2 delete.
    struct Lista {
        ui::TTabSheet* tab;
        ui::DBGrid* grade;
        ui::TButton **adiciona, **modifica, **exclui;
        const char* prefixo;
        std::function<void(int)> abre;
    };
    Lista l;
    if (tab == tsOcorrencia) {
        grdOcorrencia = Grade(tsOcorrencia, "grdOcorrencia", dsOcorrencia,
                              {{"ID_OCORRENCIA_FORNECEDOR", QStringLiteral("Número"), 70},
                               {"USUARIO", QStringLiteral("Criação"), 110},
                               {"DATA_CRIACAO", QStringLiteral("Data"), 90},
                               {"USUARIO_LEITURA", QStringLiteral("Baixado"), 110},
                               {"DATA_LEITURA", QStringLiteral("Data"), 90}});
        l = {tsOcorrencia, grdOcorrencia, &btnAdicionaOcorrencia, &btnModificaOcorrencia, &btnExcluiOcorrencia,
             "Ocorrencia", [this](int o) { AbreOcorrencia(o); }};
    } else if (tab == tsArmazem) {
        grdArmazem = Grade(tsArmazem, "grdArmazem", dsArmazem,
                           {{"NOME", QStringLiteral("Nome"), 150},
                            {"ENDERECO", QStringLiteral("Endereço"), 150},
                            {"BAIRRO", QStringLiteral("Bairro"), 90},
                            {"CIDADE", QStringLiteral("Cidade"), 90},
                            {"ESTADO", QStringLiteral("UF"), 30},
                            {"CEP", QStringLiteral("CEP"), 70},
                            {"UNIDADE_MEDIDA", QStringLiteral("Unidade Medida"), 60},
                            {"CAPACIDADE_ARMAZENAMENTO", QStringLiteral("Capacidade"), 70},
                            {"OBSERVACAO", QStringLiteral("Observação"), 150}});
        l = {tsArmazem, grdArmazem, &btnAdicionaArmazem, &btnModificaArmazem, &btnExcluiArmazem, "Armazem",
             [this](int o) { AbreArmazem(o); }};
    } else {
        grdContasBancarias = Grade(TabSheet1, "grdContasBancarias", dsContaCorrenteEntidade,
                                   {{"CODIGO_BANCO", QStringLiteral("Banco"), 45},
                                    {"NOME_BANCO", QStringLiteral("Descrição"), 130},
                                    {"AGENCIA", QStringLiteral("Agência"), 60},
                                    {"DIGITO_AGENCIA", QStringLiteral("DV"), 30},
                                    {"CONTA", QStringLiteral("Conta"), 90},
                                    {"DIGITO_CONTA", QStringLiteral("DV"), 30},
                                    {"DESCRICAO_TIPO_CONTA", QStringLiteral("Tipo"), 70},
                                    {"DESCRICAO_ATIVA", QStringLiteral("Ativa"), 45},
                                    {"NOME", QStringLiteral("Favorecido"), 200}});
        grdContasBancarias->setMultiSelect(true);
        l = {TabSheet1, grdContasBancarias, &btnAdicionaConta, &btnModificaConta, &btnExcluiConta, "Conta",
             [this](int o) { AbreContaBancaria(o); }};
    }
    QHBoxLayout* botoes = aba(l.tab, l.grade);
    // The prefix completes the component names: "btnAdiciona" and "Conta" give "btnAdicionaConta".
    // Each button's handler keeps its own copy of abre, because l is gone once this method
    // returns, long before a click.
    const std::string p = l.prefixo;
    *l.adiciona = Botao(l.tab, botoes, ("btnAdiciona" + p).c_str(), QStringLiteral("Adiciona"), [a = l.abre] { a(0); });
    *l.modifica = Botao(l.tab, botoes, ("btnModifica" + p).c_str(), QStringLiteral("Modifica"), [a = l.abre] { a(1); });
    *l.exclui = Botao(l.tab, botoes, ("btnExclui" + p).c_str(), QStringLiteral("Exclui"), [a = l.abre] { a(2); });
    botoes->addStretch();
    // The menu is given the button pointers, so it has to come after the three assignments above.
    MenuGrade(l.grade, {{*l.adiciona, QKeySequence(Qt::Key_Insert)},
                        {*l.modifica, QKeySequence(Qt::Key_Return)},
                        {*l.exclui, QKeySequence(Qt::CTRL | Qt::Key_Delete)}});
    // Double-click to change and the marking of inactive rows are set up here for the bank
    // accounts alone.
    if (tab != TabSheet1) return;
    grdContasBancarias->OnDblClick = [this] { btnModificaConta->Click(); };
    // Inactive accounts in italics on the shadow colour, in the menu bar's text colour.
    grdContasBancarias->OnRowFont = [this](int row, QFont& fonte) {
        fonte.setItalic(grdContasBancarias->rowValue(row, "ATIVA").asFloat() != 1);
    };
    grdContasBancarias->OnRowColor = [this](int row, QColor& fundo, QColor& texto) {
        if (grdContasBancarias->rowValue(row, "ATIVA").asFloat() == 1) {
            fundo = Qt::white;
            texto = Qt::black;
        } else {
            fundo = palette().color(QPalette::Dark);
            texto = palette().color(QPalette::ButtonText);
        }
    };
}

// Notes which supplier the lists belong to and reads the tabs already built; a tab not yet built
// has no grid to show, so its query is not run here. The bank accounts are absent because they
// hang on the entity, not on the supplier code, and are read by AbreContasBancarias.
void TF_Entidade2_Fornecedor::AbreListas() {
    const db::Value codigo = qryFornecedor.Active() && !qryFornecedor.IsEmpty()
                                 ? qryFornecedor.FieldByName("CODIGO_FORNECEDOR").AsVariant()
                                 : db::Value();
    // Null when there is no supplier row. It has to be set before MostraBloqueio, which binds it,
    // and the methods that open a sub-window test it to see whether the lists have been read.
    codigoListas_ = codigo;
    for (ui::TTabSheet* aba : {tsFornecimento, tsContabilidade, tsHistBloqueio, tsOcorrencia, tsArmazem})
        if (Paginas->Construida(aba)) AbreListasDaAba(aba);
    MostraBloqueio();
}

// Accounts hang on the entity, so they can be listed even when it has no supplier row yet; the
// entity's own id is then used. The query is closed first so that it runs again with the new
// parameter.
void TF_Entidade2_Fornecedor::AbreContasBancarias() {
    Q_ContaCorrenteEntidade.Close();
    Q_ContaCorrenteEntidade.ParamByName("ID_ENTIDADE")
        .AsVariant(qryFornecedor.IsEmpty() ? IdEntidade() : qryFornecedor.FieldByName("ID_ENTIDADE").AsVariant());
    Q_ContaCorrenteEntidade.Open();
}

// Sets the button's caption from the newest history row, and does nothing while the button has not
// been created.
void TF_Entidade2_Fornecedor::MostraBloqueio() {
    if (!b_bloquear) return;
    Q_Verifica.Close();
    Q_Verifica.ParamByName("CODIGO_FORNECEDOR").AsVariant(codigoListas_);
    Q_Verifica.Open();
    // Rows come newest first: a history of B, D, B reads "B" and the caption offers to unblock,
    // while B, D reads "D" and offers to block. No row also offers to block.
    const bool bloqueado = !Q_Verifica.Eof() && Q_Verifica.FieldByName("TIPO").AsString() == "B";
    Q_Verifica.Close();
    b_bloquear->setText(bloqueado ? QStringLiteral("Des&bloquear Compra") : QStringLiteral("&Bloquear Compra"));
}

// Asks for the reason before anything is saved, so cancelling the question leaves a new supplier
// unsaved. After that it writes the state opposite to the current one.
void TF_Entidade2_Fornecedor::b_bloquearClick() {
    if (qryFornecedor.IsEmpty()) return;
    std::string motivo;
    if (!ui::Messages::InputQuery("Motivo", "Motivo: ", motivo)) return;
    // A history row hangs on the supplier code, which a supplier not yet stored gets at its save.
    if (qryFornecedor.State() == db::dsInsert && !GravaFornecedor()) return;
    // The state is read from the database again rather than taken from the caption, which may be
    // out of date if another user has changed it in the meantime.
    Q_Verifica.Close();
    Q_Verifica.ParamByName("CODIGO_FORNECEDOR").AsVariant(qryFornecedor.FieldByName("CODIGO_FORNECEDOR").AsVariant());
    Q_Verifica.Open();
    const bool bloqueado = !Q_Verifica.Eof() && Q_Verifica.FieldByName("TIPO").AsString() == "B";
    Q_Verifica.Close();
    Q_Bloquear.ParamByName("MOTIVO").AsString(motivo);
    Q_Bloquear.ParamByName("TIPO").AsString(bloqueado ? "D" : "B");
    Q_Bloquear.ParamByName("CODIGO_FORNECEDOR").AsVariant(qryFornecedor.FieldByName("CODIGO_FORNECEDOR").AsVariant());
    fw::EmTransacao([this] { Q_Bloquear.ExecSQL(); });
    MostraBloqueio();
    // An open query does not see the row just inserted, so it is closed and run again.
    qryBloqueio.Close();
    qryBloqueio.Open();
}

namespace {

// A sub-window over one of the window's lists: new, change or delete of its current row.
template <class W, class E>
void operaLista(TF_Entidade2_Fornecedor& j, W*& global, db::Query& lista, int operacao, E exclui) {
    // The supplier is saved first, and a refusal ends the call before any window is made. Rows of
    // these lists refer to the supplier, so it has to be stored before them.
    if (!j.GravaAntesDeAbrir()) return;
    // Changing and deleting work on the current row and are dropped silently when there is none. A
    // new record needs no current row, so operation 0 passes.
    if (operacao != 0 && (!lista.Active() || lista.IsEmpty())) return;
    // The window lives as long as temporaria, that is until this function ends. It is used through
    // global, taken by reference, so the calls below see the pointer set here.
    fw::JanelaTemporaria<W, fw::Liberacao::Free> temporaria(global, new W(&j));
    if (operacao == 0)
        global->NovoRegistro(lista);
    else if (operacao == 1)
        global->AlteraRegistro(lista);
    else
        exclui(*global);
}

}  // namespace

// A null code while a supplier is present means the lists have not been read for it. They are read
// before operaLista, which would otherwise find the query closed and ignore a change or a delete.
void TF_Entidade2_Fornecedor::AbreOcorrencia(int operacao) {
    if (codigoListas_.isNull() && !qryFornecedor.IsEmpty()) AbreListas();
    operaLista(*this, F_Entidade2_Fornecedor_Ocorrencia, Q_Ocorrencia, operacao,
               [this](TF_Entidade2_Fornecedor_Ocorrencia& w) { w.ExcluiRegistro(Q_Ocorrencia); });
}

void TF_Entidade2_Fornecedor::AbreArmazem(int operacao) {
    if (codigoListas_.isNull() && !qryFornecedor.IsEmpty()) AbreListas();
    operaLista(*this, F_Entidade2_FornecedorArmazemDetalhe, qryArmazem, operacao,
               [this](TF_Entidade2_FornecedorArmazemDetalhe& w) { w.ExcluiRegistro(qryArmazem); });
}

// There is no test of codigoListas_ here, because this list is keyed by the entity and is not
// among those AbreListas reads.
void TF_Entidade2_Fornecedor::AbreContaBancaria(int operacao) {
    operaLista(*this, F_Entidade2_Fornecedor_ContasBancarias, Q_ContaCorrenteEntidade, operacao,
               [this](TF_Entidade2_Fornecedor_ContasBancarias& w) { w.ExcluiRegistro(Q_ContaCorrenteEntidade, true, 0); });
}
