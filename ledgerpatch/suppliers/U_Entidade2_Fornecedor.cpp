// The supplier window: its frame and datasets, opening and showing, the defaults of a new row, the
// save with its rules in order, the supplier relation, the save-before-open step and closing.
#include "ledgerpatch/suppliers/U_Entidade2_Fornecedor.h"

#include <QApplication>

#include <QAbstractButton>
#include <QVBoxLayout>

#include "framework/Rotinas.h"
#include "framework/Transacao.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe_Comum.h"
#include "platform/db/OraError.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

// Edits the supplier record belonging to the entity open in F_Entidade2_Detalhe, one row found by
// that entity's id. The constructor builds the datasets, then the tabs, then opens the row and the
// lists that depend on its supplier code. Tabs are built on demand, and AjustaAba sets their state
// once the window has been shown. Saving goes through GravaFornecedor: entity data is copied into
// the row, Post runs the rules of RegrasGravacao through BeforePost, and the cached change is
// applied in a transaction together with the supplier relation. A broken rule ends in an abort
// exception, which leaves the row in edit.
TF_Entidade2_Fornecedor* F_Entidade2_Fornecedor = nullptr;

namespace {

// The columns of MERIX_MAT.FORNECEDOR the window writes (CODIGO_EMPENHO is only read).
const std::vector<std::string>& ColunasFornecedor() {
    // This one list feeds the SELECT, the UPDATE and the INSERT built in CriaDatasets, and each
    // name serves as both column and bind parameter. An entry must therefore match a real column
    // of the table exactly. It is built once, on the first call.
    static const std::vector<std::string> c = {
        "TIPO_PESSOA", "CGC", "CBO", "INSCRICAO_ESTADUAL", "RAZAO_SOCIAL", "NOME_FANTASIA", "CEP", "ENDERECO", "NUMERO",
        "BAIRRO", "CIDADE", "UF", "CAIXA_POSTAL", "E_MAIL", "FONE", "FAX", "CGC_MATRIZ", "NOME_VENDEDOR", "CODIGO_BANCO",
        "CODIGO_AGENCIA", "CONTA_CORRENTE_FORNECEDOR", "TIPO_FORNECEDOR", "SITUACAO", "TIPO_CONTA", "PRECO_JUSTO",
        "QUALIDADE", "PONTUALIDADE", "ATENDIMENTO", "INDICE_DESEMPENHO", "CHEQUE_DEVOLVIDO", "CHEQUE_ROUBADO", "PROTESTO",
        "ACAO_JUDICIAL", "PONTUALIDADE_PAGTOS", "BALANCO_ATUAL", "BALANCO_ULTIMO", "BALANCO_PENULTIMO",
        "CODIGO_CONTA_CONTABIL", "DIGITO_CONTA_CORRENTE", "DIGITO_AGENCIA", "ID_HISTORICO", "ID_LAYOUT_ORDEM_COMPRA",
        "ID_TIPO_FORNECEDOR", "FORMA_ENVIO_COTACAO", "ORGAO_EMISSOR_RG", "NUMERO_INSCRICAO_INSS", "SUJEITO_RETENCAO_IVA",
        "SUJEITO_PRAZO_FIXO_VECTO", "PREVIDENCIA_SOBRE_RECEITA_BRU", "FORMA_LANCAMENTO", "SIF",
        "LIMINAR_EXCLUIR_ICMS_BASE_PIS", "ORGAO_SANITARIO", "TIPO_CHAVE", "CHAVE_PIX", "FORMA_CALCULO_DIFAL",
        "ID_LAYOUT_ARQUIVO_EXP_REC", "NATUREZA_ESTABELECIMENTO", "ID_LAYOUT_ETIQUETA_TERCEIROS", "FORMA_RECEPCAO_PROD_MAT"};
    return c;
}

const char* const CR = "\r";

// A refusal: the message, its tab shown (made when it was not yet) and the control named `nome`
// focused, then a silent end.
[[noreturn]] void recusa(TF_Entidade2_Fornecedor& j, const std::string& texto, ui::TTabSheet* aba, const char* nome,
                         unsigned icone = ui::MB_ICONERROR) {
    // The page has to exist before the findChild below can find the control by name, since a tab
    // never visited has no controls yet.
    if (aba) {
        j.PageControl1->setActivePage(aba);
        j.Paginas->Garante(aba);
    }
    ui::Messages::MessageBox(texto, ui::Application::instance().Title, ui::MB_OK | icone);
    // Looked up only under the given tab. Without a tab, or when the name is not found, the
    // refusal still shows its message and aborts, just without moving the focus.
    QWidget* foco = aba ? aba->findChild<QWidget*>(QString::fromLatin1(nome)) : nullptr;
    if (foco && foco->focusPolicy() == Qt::NoFocus) {  // a radio group: its chosen or first button
        const QList<QAbstractButton*> botoes = foco->findChildren<QAbstractButton*>();
        QWidget* alvo = botoes.isEmpty() ? foco : botoes.front();
        // Starts from the first button and moves to the checked one if there is one, so an
        // unanswered group still gets a place for the focus.
        for (QAbstractButton* b : botoes)
            if (b->isChecked()) alvo = b;
        foco = alvo;
    }
    if (foco && foco->isEnabled() && foco->isVisible()) foco->setFocus(Qt::OtherFocusReason);
    // Leaves by exception, which is what the noreturn promise and the rules rely on: nothing after
    // a refusal runs, and the Post that called the rule is stopped.
    ui::Abort();
}

// Spaces alone do not count as empty here. Rules that must ignore them test aparado instead.
bool vazio(const db::Field& f) { return f.IsNull() || f.AsString().empty(); }
std::string aparado(const db::Field& f) { return Rotinas::TiraEspacos(f.AsString()); }

}  // namespace

TF_Entidade2_Fornecedor::TF_Entidade2_Fornecedor(QWidget* owner) : TF_DetailGrid2(owner, "F_Entidade2_Fornecedor") {
    // Other windows reach this one through the global pointer. It is cleared again on destroy, and
    // only if it still points to this instance, so a newer window is not lost.
    F_Entidade2_Fornecedor = this;
    setCaption(QStringLiteral("Fornecedor"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // The datasets come first because the controls and the handlers set below work on queries and
    // data sources that must already exist.
    CriaDatasets();
    CriaControles();
    OnCloseQuery = [this](bool& podeFechar) { FormCloseQuery(podeFechar); };
    // Closing drops whatever was not saved: the open edit is cancelled first, then the cached
    // changes, and only then is the query closed. After a good save nothing is left to drop,
    // because GravaFornecedor has already committed the cache.
    OnClose = [this](ui::CloseAction&) {
        for (db::Query* q : {&qryBloqueio, &qryContaCategoria, &qryFornecimento, &qryGrupoFornecedor_}) q->Close();
        if (EditandoFornecedor()) qryFornecedor.Cancel();
        qryFornecedor.CancelUpdates();
        qryFornecedor.Close();
    };
    OnDestroy = [this] {
        if (F_Entidade2_Fornecedor == this) F_Entidade2_Fornecedor = nullptr;
    };

    // Create: B_Novo hidden, the first tab, the mask, the datasets.
    if (QAction* novo = entidade::AcaoDaBarra(ToolBar1, B_Novo)) novo->setVisible(false);
    B_Novo->setFixedWidth(0);
    PageControl1->setActivePage(tsInformacoes);
    const db::Value mascara = U_MERIX::BuscaConfig("MASCARA_CNPJ");
    // Must be read before the Open below, since AfterOpen puts this mask on CGC_MATRIZ. A missing
    // setting becomes an empty mask.
    MASK_CNPJ = mascara.isNull() ? std::string() : mascara.asString();
    // A null id, which IdEntidade gives when the entity query is closed, matches no row in SQL, so
    // the window then opens empty instead of on some other supplier.
    qryFornecedor.ParamByName("ID_ENTIDADE").AsVariant(IdEntidade());
    qryFornecedor.Open();
    // Comes after the Open because the lists are filtered by the code of the supplier just read.
    AbreListas();
    resize(790, 670);
    setFixedSize(790, 670);
}

TF_Entidade2_Fornecedor::~TF_Entidade2_Fornecedor() {
    // The dialog's own destructor hides the window once the members are gone: the application's
    // focus handlers must not see that hide.
    QObject::disconnect(qApp, nullptr, this, nullptr);
    if (F_Entidade2_Fornecedor == this) F_Entidade2_Fornecedor = nullptr;
    // The data sources outlive the queries: their handlers must not run on queries already gone.
    for (ui::TDataSource* ds : findChildren<ui::TDataSource*>()) {
        ds->OnDataChange = nullptr;
        ds->OnStateChange = nullptr;
    }
}

// The single access point to the entity window. This window cannot work without it, so its absence
// raises a runtime_error rather than a silent abort, and FormCloseQuery does not catch it.
TF_Entidade2_Detalhe& TF_Entidade2_Fornecedor::Entidade() {
    if (!F_Entidade2_Detalhe) throw std::runtime_error("A janela de entidade não está aberta.");
    return *F_Entidade2_Detalhe;
}

db::Value TF_Entidade2_Fornecedor::IdEntidade() {
    db::Query& e = Entidade().qryEntidade;
    return e.Active() ? e.FieldByName("ID_ENTIDADE").AsVariant() : db::Value();
}

db::Value TF_Entidade2_Fornecedor::Config(const char* coluna) { return U_MERIX::BuscaConfig(coluna); }

// Runs a query and returns the first column of its first row. A null result means either no row or
// a null column; the caller cannot tell the two apart. Each bind name must appear in the SQL as a
// parameter.
db::Value TF_Entidade2_Fornecedor::Valor(const std::string& sql,
                                         std::initializer_list<std::pair<const char*, db::Value>> binds) {
    db::Query q("Data_Base");
    q.SQL.Add(sql);
    for (const auto& [nome, v] : binds) q.ParamByName(nome).AsVariant(v);
    q.Open();
    return q.Eof() ? db::Value() : q.Fields(0).AsVariant();
}

// Gives 0 when the query is closed or has no row, so callers can read the code without checking
// the dataset first.
double TF_Entidade2_Fornecedor::CodigoFornecedorAtual() {
    if (!qryFornecedor.Active() || qryFornecedor.IsEmpty()) return 0;
    return qryFornecedor.FieldByName("CODIGO_FORNECEDOR").AsFloat();
}

bool TF_Entidade2_Fornecedor::EditandoFornecedor() const { return entidade::Editando(qryFornecedor); }

// Makes the row writable whatever its state: an edit under way is kept, an entity without a
// supplier gets a new row with its defaults, and an existing supplier goes into edit.
void TF_Entidade2_Fornecedor::PoeEmEdicao() {
    if (EditandoFornecedor()) return;
    if (qryFornecedor.IsEmpty())
        qryFornecedor.Append();
    else
        qryFornecedor.Edit();
}

// Builds the SQL and the handlers without opening anything. The main SELECT and the write
// statements come from the same column list, so they stay in step. The joined descriptions are for
// display and are not in the UPDATE or INSERT.
void TF_Entidade2_Fornecedor::CriaDatasets() {
    std::string sql = "SELECT /*PRG # 4371*/ F.CODIGO_FORNECEDOR, F.ID_ENTIDADE, F.CODIGO_EMPENHO";
    // ORGAO_SANITARIO is left out because the CASE below supplies it under the same name: a row of
    // type 'P' with a SIF number and no agency reads as 'SIF'. Selecting the plain column too
    // would give two fields of one name.
    for (const std::string& c : ColunasFornecedor())
        if (c != "ORGAO_SANITARIO") sql += ", F." + c;
    sql +=
        ",\n CASE WHEN F.ORGAO_SANITARIO IS NULL AND F.TIPO_FORNECEDOR = 'P' AND F.SIF IS NOT NULL THEN 'SIF'"
        " ELSE F.ORGAO_SANITARIO END ORGAO_SANITARIO,"
        "\n DECODE(F.FORMA_RECEPCAO_PROD_MAT, '0', '" + TextoFormaRecepcao("0") + "', '1', '" + TextoFormaRecepcao("1") +
        "', '2', '" + TextoFormaRecepcao("2") + "', '3', '" + TextoFormaRecepcao("3") + "', '4', '" +
        TextoFormaRecepcao("4") + "', '" + TextoFormaRecepcao("") +
        "') DESC_FORMA_RECEPCAO_PROD_MAT,"
        "\n C.CONTA, C.DESCRICAO DESCRICAO_CONTA, H.CODIGO_HISTORICO, H.DESCRICAO DESCRICAO_HISTORICO,"
        " EM.DESCRICAO DESCRICAO_EMPENHO, LOC.DESCRICAO LAYOUT_ORDEM_COMPRA, TF.CODIGO_TIPO_FORNECEDOR, TF.DESCRICAO,"
        " B.NOME DESCRICAO_BANCO, LA.DESCRICAO DESCRICAO_MODELO_ARQUIVO, LE.DESCRICAO DESCRICAO_MODELO_ETIQUETA"
        "\n FROM MERIX_MAT.FORNECEDOR F, MERIX_FIS.CONTA_CONTABIL C, MERIX_FIS.HISTORICO H, MERIX_GER.EMPENHO EM,"
        " MERIX_MAT.LAYOUT_ORDEM_COMPRA LOC, MERIX_MAT.TIPO_FORNECEDOR TF, MERIX_FIN.BANCO B,"
        " MERIX_VEN.LAYOUT_ARQUIVO_EXP_REC LA, MERIX_VEN.LAYOUT_ETIQUETA_TERCEIROS LE"
        "\n WHERE C.CODIGO_CONTA_CONTABIL(+) = F.CODIGO_CONTA_CONTABIL AND H.ID_HISTORICO(+) = F.ID_HISTORICO"
        " AND EM.CODIGO_EMPENHO(+) = F.CODIGO_EMPENHO AND LOC.ID_LAYOUT_ORDEM_COMPRA(+) = F.ID_LAYOUT_ORDEM_COMPRA"
        " AND TF.ID_TIPO_FORNECEDOR(+) = F.ID_TIPO_FORNECEDOR AND B.CODIGO_BANCO(+) = F.CODIGO_BANCO"
        " AND LA.ID_LAYOUT_ARQUIVO_EXP_REC(+) = F.ID_LAYOUT_ARQUIVO_EXP_REC"
        " AND LE.ID_LAYOUT_ETIQUETA_TERCEIROS(+) = F.ID_LAYOUT_ETIQUETA_TERCEIROS"
        "\n AND F.ID_ENTIDADE = :ID_ENTIDADE";
    qryFornecedor.Name = "qryFornecedor";
    qryFornecedor.SQL.Add(sql);
    // Post only keeps the change in memory. Nothing reaches the database until ApplyUpdates, which
    // lets GravaFornecedor write the row and its relation in one transaction.
    qryFornecedor.CachedUpdates = true;
    {
        // For the first two columns this gives sets = "TIPO_PESSOA = :TIPO_PESSOA, CGC = :CGC".
        // ID_ENTIDADE and CODIGO_FORNECEDOR appear only in the INSERT, so an update never changes
        // the keys of a supplier.
        std::string sets, cols = "ID_ENTIDADE, CODIGO_FORNECEDOR", vals = ":ID_ENTIDADE, :CODIGO_FORNECEDOR";
        for (const std::string& c : ColunasFornecedor()) {
            sets += std::string(sets.empty() ? "" : ", ") + c + " = :" + c;
            cols += ", " + c;
            // A null FORMA_CALCULO_DIFAL is stored as 'U' on insert only; the UPDATE writes the
            // value as it is.
            vals += c == "FORMA_CALCULO_DIFAL" ? std::string(", NVL(:FORMA_CALCULO_DIFAL, 'U')") : ", :" + c;
        }
        usqlFornecedor.ModifySQL.setText("UPDATE MERIX_MAT.FORNECEDOR SET " + sets + " WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE");
        usqlFornecedor.InsertSQL.setText("INSERT INTO MERIX_MAT.FORNECEDOR (" + cols + ") VALUES (" + vals + ")");
        usqlFornecedor.DeleteSQL.setText("DELETE FROM MERIX_MAT.FORNECEDOR WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE");
    }
    qryFornecedor.UpdateObject = &usqlFornecedor;
    dsFornecedor = new ui::TDataSource("dsFornecedor", this, &qryFornecedor);
    MainTable = &qryFornecedor;

    // The masks are set after each opening. CGC_MATRIZ uses the configured mask, which the
    // constructor must have read by then.
    qryFornecedor.AfterOpen = [this](db::Dataset& ds) {
        ds.FieldByName("CGC_MATRIZ").EditMask = MASK_CNPJ;
        ds.FieldByName("NUMERO_INSCRICAO_INSS").EditMask = "999.99999.99-9;0;_";
        ds.FieldByName("CBO").EditMask = "9999-99;0;_";
    };
    // A new row's defaults: first those of the new record, then those after the insert.
    qryFornecedor.OnNewRecord = [this](db::Dataset& ds) {
        ds.FieldByName("TIPO_FORNECEDOR").AsString("M");
        ds.FieldByName("SITUACAO").AsString("A");
        ds.FieldByName("TIPO_CONTA").AsInteger(1);
        for (const char* c : {"BALANCO_ATUAL", "BALANCO_ULTIMO", "BALANCO_PENULTIMO"}) ds.FieldByName(c).AsString("B");
        for (const char* c : {"PRECO_JUSTO", "QUALIDADE", "PONTUALIDADE", "ATENDIMENTO"}) ds.FieldByName(c).AsInteger(0);
        ds.FieldByName("FORMA_ENVIO_COTACAO").AsString("W");
        ds.FieldByName("FORMA_CALCULO_DIFAL").AsString("U");
        if (Config("CODIGO_PAIS_EMPRESA").asFloat() == 5860) ds.FieldByName("SUJEITO_RETENCAO_IVA").AsInteger(1);
        // Ties the new row to the entity. GravaFornecedor writes the id again from the entity's
        // data just before posting.
        ds.FieldByName("ID_ENTIDADE").AsVariant(IdEntidade());
    };
    qryFornecedor.AfterInsert = [this](db::Dataset& ds) {
        db::Query conta("Data_Base");
        conta.SQL.Add(
            "SELECT C.CODIGO_CONTA_CONTABIL, C.CONTA, C.DESCRICAO FROM MERIX_FIS.CONTA_CONTABIL C, MERIX.CONFIG_MERIX M "
            "WHERE C.CODIGO_CONTA_CONTABIL = M.CONTA_CONTABIL_DEFAULT_FORNEC");
        conta.Open();
        // Without a configured default account the three fields stay null, and the account rule
        // accepts that. CONTA has to be filled along with the code, because that rule clears
        // CODIGO_CONTA_CONTABIL when CONTA is null.
        if (!conta.Eof()) {
            ds.FieldByName("CONTA").AsVariant(conta.FieldByName("CONTA").AsVariant());
            ds.FieldByName("CODIGO_CONTA_CONTABIL").AsVariant(conta.FieldByName("CODIGO_CONTA_CONTABIL").AsVariant());
            ds.FieldByName("DESCRICAO_CONTA").AsVariant(conta.FieldByName("DESCRICAO").AsVariant());
        }
        // Written as 1 or 0 in both cases, so the field is not left null for other countries,
        // where OnNewRecord sets nothing.
        ds.FieldByName("SUJEITO_RETENCAO_IVA").AsInteger(Config("CODIGO_PAIS_EMPRESA").asFloat() == 5860 ? 1 : 0);
        for (const char* c : {"SUJEITO_PRAZO_FIXO_VECTO", "PREVIDENCIA_SOBRE_RECEITA_BRU", "LIMINAR_EXCLUIR_ICMS_BASE_PIS",
                              "NATUREZA_ESTABELECIMENTO"})
            ds.FieldByName(c).AsInteger(0);
        ds.FieldByName("FORMA_LANCAMENTO").AsString("B");
        ds.FieldByName("FORMA_CALCULO_DIFAL").AsString("U");
    };
    qryFornecedor.BeforePost = [this](db::Dataset&) {
        // The rules run in list order and the first refusal throws, so the later ones do not run
        // and the row is not posted. Some rules also fill fields, which is why they belong here,
        // before the values are taken by Post.
        for (const auto& [nome, regra] : RegrasGravacao()) {
            (void)nome;
            regra();
        }
    };
    // The database's own text is shown here, and uaAbort then ends the update, so the code that
    // called the save need not report it again.
    qryFornecedor.OnUpdateError = [](db::Dataset&, const db::OraError& e, db::UpdateKind, db::UpdateAction& action) {
        ui::Messages::MessageBox(std::string("Erro durante a gravação dos dados.") + CR + e.what(),
                                 ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONERROR);
        action = db::uaAbort;
    };
    dsFornecedor->OnStateChange = [this](db::DataSource&) {
        // The test for an empty entity comes before its ATIVA field is read. An inactive entity
        // keeps the save button off even while the row is being edited.
        B_Grava->setEnabled(EditandoFornecedor() && !Entidade().qryEntidade.IsEmpty() &&
                            Entidade().qryEntidade.FieldByName("ATIVA").AsFloat() != 0);
    };
    dsFornecedor->OnDataChange = [this](db::DataSource&, db::Field* campo) {
        HabilitaAgencia();
        // A null field means the whole row changed, as on opening or moving, so everything that
        // depends on a field is worked out again. Otherwise only a change in the field concerned
        // triggers it.
        if (!campo || campo->FieldName() == "TIPO_FORNECEDOR") HabilitaInspecaoSanitaria();
        // The key control belongs to a tab made on demand and may not exist yet when the data
        // changes, hence the null test. The length limit follows the key type, with an empty type
        // while the query is closed.
        if (dbmChavePix && (!campo || campo->FieldName() == "TIPO_CHAVE"))
            dbmChavePix->MaxLength = TamanhoChavePix(qryFornecedor.Active() ? qryFornecedor.FieldByName("TIPO_CHAVE").AsString()
                                                                            : std::string());
    };

    // These three queries serve Relacao: the first looks for an existing relation between the
    // entity and the supplier type, the others give the next id and insert one.
    qryRelacEntidade.SQL.Add(
        "SELECT /*PRG # 4371*/ ID_RELACIONAMENTO_ENTIDADE FROM MERIX_VEN.RELACIONAMENTO_ENTIDADE "
        "WHERE ID_ENTIDADE = :ID_ENTIDADE AND ID_TIPO_ENTIDADE = :ID_TIPO_ENTIDADE");
    qryProxIdRelacEntidade.SQL.Add(entidade::kProximaRelacao);
    qryInsRelacEntidade.SQL.Add(entidade::kInsereRelacao);

    Q_Orgao_Sanitario.Name = "Q_Orgao_Sanitario";
    Q_Orgao_Sanitario.SQL.Add("SELECT CODIGO FROM MERIX_MAT.V_ORGAO_SANITARIO ORDER BY CODIGO");
    dsOrgaoSanitario = new ui::TDataSource("dsOrgaoSanitario", this, &Q_Orgao_Sanitario);
    Qry_FormaRecepcao.Name = "Qry_FormaRecepcao";
    {
        // ORDEM is the length of the text built so far, so it starts at 0 and grows with each
        // SELECT added. Sorting by it keeps the order of the loop, with the null choice first,
        // without a separate counter.
        std::string s;
        for (const char* c : {"", "0", "1", "2", "3", "4"})
            s += std::string(s.empty() ? "" : " UNION ALL ") + "SELECT " + (*c ? std::string("'") + c + "'" : "NULL") +
                 " CODIGO, '" + TextoFormaRecepcao(c) + "' DESCRICAO, " + std::to_string(s.size()) + " ORDEM FROM MERIX.DUAL";
        Qry_FormaRecepcao.SQL.Add("SELECT CODIGO, DESCRICAO FROM (" + s + ") ORDER BY ORDEM");
    }
    dsFormaRecepcao = new ui::TDataSource("dsFormaRecepcao", this, &Qry_FormaRecepcao);
    Q_NaturezaEstabelecimento.Name = "Q_NaturezaEstabelecimento";
    // Choice 0 has a blank description and matches the 0 that a new row gets in
    // NATUREZA_ESTABELECIMENTO.
    Q_NaturezaEstabelecimento.SQL.Add(
        "SELECT 0 \"Código\", ' ' \"Descrição\" FROM DUAL UNION ALL SELECT 1, 'Distribuidor' FROM DUAL UNION ALL "
        "SELECT 2, 'Fabricante' FROM DUAL UNION ALL SELECT 3, 'Operador Logístico' FROM DUAL UNION ALL "
        "SELECT 4, 'Importador' FROM DUAL");
    dsNaturezaEstabelecimento = new ui::TDataSource("dsNaturezaEstabelecimento", this, &Q_NaturezaEstabelecimento);
    LigaDatasetsListas();
    DatasetsFornecimento();
    DatasetsContabilidade();
}

// Creates the empty tabs and registers how each is filled. Controls of a tab are members that stay
// unset until its builder runs, so code touching them must call Garante first or test the pointer.
void TF_Entidade2_Fornecedor::CriaControles() {
    PageControl1 = ui::component<ui::TPageControl>(ClientArea, "PageControl1");
    ClientLayout->addWidget(PageControl1, 1);
    tsInformacoes = PageControl1->addSheet("tsInformacoes", QStringLiteral("Informações"));
    tbsRecebimento = PageControl1->addSheet("tbsRecebimento", QStringLiteral("Recebimento"));
    TabFiscal = PageControl1->addSheet("TabFiscal", QStringLiteral("Fiscal"));
    tsDesenpenho = PageControl1->addSheet("tsDesenpenho", QStringLiteral("Índices de desempenho"));
    tsFornecimento = PageControl1->addSheet("tsFornecimento", QStringLiteral("Fornecimento"));
    tsContabilidade = PageControl1->addSheet("tsContabilidade", QStringLiteral("Contabilidade"));
    tsHistBloqueio = PageControl1->addSheet("tsHistBloqueio", QStringLiteral("Histórico de bloqueio"));
    tsOcorrencia = PageControl1->addSheet("tsOcorrencia", QStringLiteral("Ocorrência"));
    tsArmazem = PageControl1->addSheet("tsArmazem", QStringLiteral("Armazém"));
    TabSheet1 = PageControl1->addSheet("TabSheet1", QStringLiteral("Contas Bancárias"));
    b_bloquear = fw::BotaoBarra(ToolBar1, "b_bloquear", QStringLiteral("&Bloquear Compra"), QStringLiteral("Bloquear Compra"));
    b_bloquear->OnClick = [this] { b_bloquearClick(); };
    // Each tab is made when it is first shown, with the lists only it shows.
    Paginas = new fw::PaginasSobDemanda(PageControl1);
    const std::pair<ui::TTabSheet*, std::function<void()>> abas[] = {
        {tsInformacoes, [this] { CriaInformacoes(); }},
        {tbsRecebimento, [this] { CriaRecebimento(); }},
        {TabFiscal, [this] { CriaFiscal(); }},
        {tsDesenpenho, [this] { CriaDesempenho(); }},
        {tsFornecimento, [this] { CriaFornecimento(); }},
        {tsContabilidade, [this] { CriaContabilidade(); }},
        {tsHistBloqueio, [this] { CriaLista(tsHistBloqueio); }},
        {tsOcorrencia, [this] { CriaLista(tsOcorrencia); }},
        {tsArmazem, [this] { CriaLista(tsArmazem); }},
        {TabSheet1, [this] { CriaLista(TabSheet1); }},
    };
    // The tab and its builder are copied into the stored function because the array is local and
    // is gone when this method returns. The lists are opened after the controls that show them
    // have been made.
    for (const auto& [aba, cria] : abas)
        Paginas->Registra(aba, [this, aba = aba, cria = cria] {
            cria();
            AbreListasDaAba(aba);
        });
    Paginas->AoConstruir = [this](ui::TTabSheet* aba) { AjustaAba(aba); };
    PageControl1->OnChange = [this] {
        // Runs on every change of tab, before the work specific to the tab now active.
        LimpaModelosRecepcao();
        ui::TTabSheet* aba = PageControl1->ActivePage();
        if (aba == tsContabilidade) {
            // The panel used next is made by the tab's builder, so the tab has to be built before
            // its visibility is set.
            Paginas->Garante(tsContabilidade);
            Pnl_ContaAnaliticaAutomatica->setVisible(ContaAnaliticaAutomaticaAtiva(U_MERIX::EmpresaAtual()));
            if (Pnl_ContaAnaliticaAutomatica->isVisible()) AtualizaPainelContaAnalitica();
        } else if (aba == TabSheet1) {
            AbreContasBancarias();
        } else if (aba == tsFornecimento) {
            Paginas->Garante(tsFornecimento);
            try {
                edtPesquisaGrupo->setFocus(Qt::OtherFocusReason);
            } catch (...) {
            }
        }
    };
}

// Each query returned here must have a CODIGO_FORNECEDOR parameter, since AbreListasDaAba sets it
// on all of them. The bank accounts tab is absent because AbreContasBancarias opens it, and tabs
// without lists give an empty result.
std::vector<db::Query*> TF_Entidade2_Fornecedor::ListasDaAba(const ui::TTabSheet* aba) {
    if (aba == tsFornecimento) return {&qryGrupoFornecedor_};
    if (aba == tsContabilidade) return {&qryContaCategoria, &Q_ParametroConta};
    if (aba == tsHistBloqueio) return {&qryBloqueio};
    if (aba == tsOcorrencia) return {&Q_Ocorrencia};
    if (aba == tsArmazem) return {&qryArmazem};
    return {};
}

void TF_Entidade2_Fornecedor::AbreListasDaAba(ui::TTabSheet* aba) {
    for (db::Query* q : ListasDaAba(aba)) {
        // Closed first so that the query is run again with the current code; this makes the method
        // usable both for a first opening and for a refresh.
        q->Close();
        q->ParamByName("CODIGO_FORNECEDOR").AsVariant(codigoListas_);
        q->Open();
    }
    // The group list's opening opens the first group's materials (dsGrupoFornecedor).
    if (aba == TabSheet1) AbreContasBancarias();
}

// Applies the entity's state to one tab. The general enabling comes first and the tab's own
// restrictions after it, because HabilitaControles acts on the whole tab and would undo them in
// the other order.
void TF_Entidade2_Fornecedor::AjustaAba(ui::TTabSheet* aba) {
    // Before the window shows, its show applies the state to every tab made by then.
    if (!mostrada_) return;
    db::Query& e = Entidade().qryEntidade;
    const bool ativa = e.FieldByName("ATIVA").AsFloat() != 0;
    U_MERIX::HabilitaControles(aba, ativa);
    if (aba == tsInformacoes) {
        MostraDadosPessoa();
        HabilitaAgencia();
    } else if (aba == tbsRecebimento) {
        HabilitaInspecaoSanitaria();
    } else if (aba == tsFornecimento) {
        cbColunaGrupo->setItemIndex(0);
        cbColunaMaterial->setItemIndex(0);
        AtualizaBotoesFornecimento();
    } else if (aba == tsDesenpenho) {
        // The total is shown, never typed, whatever the entity's state.
        dbeIndiceDesempenho->setReadOnly(true);
        dbeIndiceDesempenho->setEnabled(false);
    } else if (aba == tsContabilidade) {
        // Calls the handler by hand with a null field, the same form a change of the whole row
        // takes.
        dsContaCategoria->OnDataChange(*dsContaCategoria, nullptr);  // its buttons by its rows
    }
}

void TF_Entidade2_Fornecedor::FormShow() {
    std::string ramo = Rotinas::TiraEspacos(U_MERIX::RamoAtividadeEmpresa(U_MERIX::EmpresaAtual()));
    // The cast matters: toupper is undefined for negative values, which accented letters can have
    // as plain char. With this "Agri" and "AGRI" both show the tab.
    for (char& c : ramo) c = char(std::toupper(static_cast<unsigned char>(c)));
    tsArmazem->setTabVisible(ramo == "AGRI");
    const bool ativa = Entidade().qryEntidade.FieldByName("ATIVA").AsFloat() != 0;
    U_MERIX::HabilitaControles(ToolBar1, ativa);
    // Follows the toolbar's general setting, so the window can still be left when the entity is
    // inactive.
    B_Sair->setEnabled(true);
    // For an active entity the line above the exit button has set the whole toolbar, so the save
    // button is put back to what the row's state allows.
    if (ativa) B_Grava->setEnabled(EditandoFornecedor());
    // Must be set before the loop, as AjustaAba returns at once while it is false. Tabs not built
    // yet are adjusted later, when they are made.
    mostrada_ = true;
    for (int i = 0; i < PageControl1->PageCount(); ++i)
        if (Paginas->Construida(PageControl1->Pages(i))) AjustaAba(PageControl1->Pages(i));
    TF_DetailGrid2::FormShow();
}

void TF_Entidade2_Fornecedor::MostraDadosPessoa() {
    // The panel is missing until the information tab has been built.
    if (!pnlPessoaFisica) return;
    pnlPessoaFisica->setVisible(Entidade().qryEntidade.FieldByName("TIPO_ENTIDADE").AsString() == "F");
    const bool folha = Config("UTILIZA_FOLHA_PAGAMENTO").asFloat() == 1;
    // The group needs payroll in use, a supplier row and TIPO_PESSOA 'F' in that row. That is the
    // supplier's own copy, filled when it is saved, while the panel above looks at the entity's
    // type.
    gbSEFIP->setVisible(folha && !qryFornecedor.IsEmpty() && qryFornecedor.FieldByName("TIPO_PESSOA").AsString() == "F");
}

// --- the save

std::vector<TF_Entidade2_Fornecedor::RegraGravacao> TF_Entidade2_Fornecedor::RegrasGravacao() {
    // Builds the ordered rules that BeforePost runs. Each is a name and a function; the functions
    // hold this window's pointer and read the row at the time they run, so a rule sees what the
    // ones before it wrote.
    auto f = [this](const char* c) -> db::Field& { return qryFornecedor.FieldByName(c); };
    auto forma = [f] { return f("FORMA_RECEPCAO_PROD_MAT").AsString(); };
    return {
        {"modelo arquivo",
         [=, this] {
             if (f("ID_LAYOUT_ARQUIVO_EXP_REC").IsNull() && forma() == "0")
                 recusa(*this,
                        std::string("Campo Modelo Arquivo é obrigatório preenchimento!") + CR +
                            "Foi selecionada a Forma Recepção Produtos/Materiais \"" + TextoFormaRecepcao("0") + "\"!",
                        tbsRecebimento, "dbeModeloArquivo");
         }},
        {"modelo etiqueta",
         [=, this] {
             if (f("ID_LAYOUT_ETIQUETA_TERCEIROS").IsNull() && forma() == "1")
                 recusa(*this,
                        std::string("Campo Modelo Etiqueta obrigatório preenchimento!") + CR +
                            "Foi selecionada a Forma Recepção Produtos/Materiais \"" + TextoFormaRecepcao("1") + "\"!",
                        tbsRecebimento, "dbeModeloEtiqueta");
         }},
        {"conta contábil",
         [=, this] {
             // The typed account is what counts and the stored code is derived from it. Emptying
             // CONTA is allowed and removes the code as well, so no old code stays behind.
             if (f("CONTA").IsNull()) {
                 f("CODIGO_CONTA_CONTABIL").Clear();
                 return;
             }
             db::Query q("Data_Base");
             q.SQL.Add(
                 "SELECT CODIGO_CONTA_CONTABIL, ATIVA, MERIX_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CODIGO_CONTA_CONTABIL) FILHOS "
                 "FROM MERIX_FIS.CONTA_CONTABIL WHERE CONTA = :CONTA "
                 "AND MERIX_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CODIGO_CONTA_CONTABIL) = 0 ORDER BY CODIGO_CONTA_CONTABIL");
             q.ParamByName("CONTA").AsString(f("CONTA").AsString());
             q.Open();
             // The query accepts only accounts without children, so a parent account that exists
             // is refused with this message too. When several match, the lowest code is used
             // because of the ORDER BY.
             if (q.Eof()) recusa(*this, "Conta Contábil não cadastrada!", tsContabilidade, "dbeContaContabil");
             if (q.FieldByName("ATIVA").AsFloat() == 0)
                 recusa(*this, "Conta Contábil informada está desativada!", tsContabilidade, "dbeContaContabil");
             f("CODIGO_CONTA_CONTABIL").AsVariant(q.FieldByName("CODIGO_CONTA_CONTABIL").AsVariant());
         }},
        {"histórico",
         [=] {
             // An empty code is looked up as "0". This rule refuses nothing; it writes whatever id
             // the lookup returns, including null.
             const std::string codigo = f("CODIGO_HISTORICO").AsString();
             f("ID_HISTORICO").AsVariant(U_MERIX::BuscaCampo("MERIX_FIS.HISTORICO", "ID_HISTORICO", "CODIGO_HISTORICO", "",
                                                             db::Value(codigo.empty() ? std::string("0") : codigo)));
         }},
        {"tipo fornecedor",
         [=, this] {
             const db::Value codigo = f("CODIGO_TIPO_FORNECEDOR").AsVariant();
             const db::Value id = U_MERIX::BuscaCampo("MERIX_MAT.TIPO_FORNECEDOR", "ID_TIPO_FORNECEDOR",
                                                      "CODIGO_TIPO_FORNECEDOR", "", codigo);
             // Refused only when a code was typed and not found. An empty code passes, and the id
             // is then written from the same lookup.
             if (!vazio(f("CODIGO_TIPO_FORNECEDOR")) && id.isNull())
                 recusa(*this, "Tipo Fornecedor Inválido !", tsInformacoes, "dbeTipo");
             f("ID_TIPO_FORNECEDOR").AsVariant(id);
         }},
        {"órgão sanitário",
         [=, this] {
             // Concerns type 'P' only: a SIF number requires an agency. Values are trimmed, so a
             // SIF of blanks counts as none.
             if (aparado(f("TIPO_FORNECEDOR")) == "P" && !aparado(f("SIF")).empty() && aparado(f("ORGAO_SANITARIO")).empty())
                 recusa(*this, "Atenção! Órgão Sanitário deve ser informado! Por favor, verifique!!", tbsRecebimento,
                        "cbOrgaoSanitario");
         }},
        {"órgão sem inspeção",
         [=] {
             // The opposite case, for suppliers of any type: an agency without a SIF number is
             // removed silently instead of being refused.
             if (aparado(f("SIF")).empty() && !vazio(f("ORGAO_SANITARIO"))) f("ORGAO_SANITARIO").Clear();
         }},
        {"forma de pagamento",
         [=, this] {
             const std::string forma = f("FORMA_LANCAMENTO").AsString();
             // Refuses when the field is empty and puts the focus on its control. Since a refusal
             // throws, the calls below report one missing field at a time, in their order.
             auto exige = [&](const char* campo, const char* texto, const char* foco) {
                 if (vazio(f(campo))) recusa(*this, texto, tsInformacoes, foco);
             };
             if (forma == "D") {
                 exige("CODIGO_BANCO", "Atenção! É obrigatório informar o Banco! Por favor, verifique!!", "dbeBanco");
                 exige("CODIGO_AGENCIA", "Atenção! É obrigatório informar a Agência! Por favor, verifique!!", "dbeAgencia");
                 exige("CONTA_CORRENTE_FORNECEDOR", "Atenção! É obrigatório informar a Conta! Por favor, verifique!!",
                       "dbeConta");
             } else if (forma == "P") {
                 exige("TIPO_CHAVE", "Atenção! É obrigatório informar o Tipo Chave Pix! Por favor, verifique!!",
                       "dbrgTipoChave");
                 exige("CHAVE_PIX", "Atenção! É obrigatório informar a Chave Pix! Por favor, verifique!!", "dbmChavePix");
                 const std::string tipo = f("TIPO_CHAVE").AsString();
                 const std::string chave = f("CHAVE_PIX").AsString();
                 // Counted in characters after TiraEspacos, not in bytes. Type "03" accepts
                 // exactly 11 or 14, so 12 is refused; type "01" needs at least 14, so 13 is
                 // refused. Type "02" looks only for an '@', and any other type just needs a key.
                 const qsizetype tamanho = QString::fromStdString(Rotinas::TiraEspacos(chave)).size();
                 if (tipo == "02" && chave.find('@') == std::string::npos)
                     recusa(*this, "Padrão tipo chave E-mail está incorreto! Por favor, verifique!", tsInformacoes,
                            "dbmChavePix");
                 if (tipo == "03" && tamanho != 11 && tamanho != 14)
                     recusa(*this, "Padrão tipo chave CPF/CNPJ está incorreto! Por favor, verifique!", tsInformacoes,
                            "dbmChavePix");
                 if (tipo == "01" && tamanho < 14)
                     recusa(*this, "Padrão tipo chave Telefone está incorreto! Por favor, verifique!", tsInformacoes,
                            "dbmChavePix");
             }
         }},
    };
}

// Called inside the save's transaction, after the row is applied, so a failure here also undoes
// the supplier's own write.
void TF_Entidade2_Fornecedor::Relacao() {
    entidade::GaranteRelacao(qryRelacEntidade, qryProxIdRelacEntidade, qryInsRelacEntidade,
                             qryFornecedor.FieldByName("ID_ENTIDADE").AsVariant(),
                             Entidade().IdTipo(TF_Entidade2_Detalhe::Fornecedor));
}

// Saves the row being edited. It returns true, also when there is nothing to save, or throws; a
// refused rule or a database error reaches the caller as an exception, with the row left open for
// correction.
bool TF_Entidade2_Fornecedor::GravaFornecedor() {
    if (!EditandoFornecedor()) return true;
    db::Query& e = Entidade().qryEntidade;
    // A new supplier takes its code from the entity. An existing one keeps the code it has.
    if (qryFornecedor.State() == db::dsInsert)
        qryFornecedor.FieldByName("CODIGO_FORNECEDOR").AsVariant(e.FieldByName("CODIGO_ENTIDADE").AsVariant());
    TEntidade d;
    Entidade().PegaDadosEntidade(d);
    auto f = [this](const char* c) -> db::Field& { return qryFornecedor.FieldByName(c); };
    f("ID_ENTIDADE").AsInteger(d.ID);
    // Entity data overwrites the supplier's copies on every save, so changes made to these columns
    // in the row itself do not last.
    const std::pair<const char*, const std::string*> copias[] = {
        {"TIPO_PESSOA", &d.TipoPessoa}, {"CGC", &d.CGC},        {"INSCRICAO_ESTADUAL", &d.IE}, {"RAZAO_SOCIAL", &d.Nome},
        {"NOME_FANTASIA", &d.Fantasia}, {"CEP", &d.CEP},        {"ENDERECO", &d.Endereco},     {"NUMERO", &d.Numero},
        {"BAIRRO", &d.Bairro},          {"CIDADE", &d.Cidade},  {"UF", &d.UF},                 {"CAIXA_POSTAL", &d.CaixaPostal},
        {"E_MAIL", &d.EMail},           {"FONE", &d.Fone},      {"FAX", &d.FAX}};
    for (auto [coluna, valor] : copias) {
        // What does not fit the supplier's column is cut there, as the entity's copies do.
        const int tamanho = f(coluna).Size;
        const QString v = QString::fromStdString(*valor);
        f(coluna).AsString(tamanho > 0 && v.size() > tamanho ? v.left(tamanho).toStdString() : *valor);
    }
    // Has to be read before Post, which takes the row out of the insert state.
    const bool novo = qryFornecedor.State() == db::dsInsert;
    try {
        qryFornecedor.Post();
        fw::EmTransacao([this] {
            qryFornecedor.ApplyUpdates();
            Relacao();
        });
    } catch (...) {
        // Browse state here means Post succeeded and the database step failed, so the row is put
        // back in edit and can be saved again. After a refused rule the row never left its editing
        // state and is not touched.
        if (qryFornecedor.Active() && qryFornecedor.State() == db::dsBrowse && !qryFornecedor.IsEmpty())
            qryFornecedor.Edit();
        throw;
    }
    // Only reached once the transaction has succeeded. It marks the cached change as done so that
    // the next ApplyUpdates does not send it again.
    qryFornecedor.CommitUpdates();
    // The lists took the supplier code when the window opened: a new supplier's code only now.
    if (novo) AbreListas();
    return true;
}

// For actions that need a stored supplier: an entity without one gets a new row with defaults,
// which is saved at once, a pending edit is saved, and an untouched row goes straight on. As with
// any save, a refused rule throws, so the action that called this does not continue.
bool TF_Entidade2_Fornecedor::GravaAntesDeAbrir() {
    // The second test keeps a row that is already being inserted from being appended over.
    if (qryFornecedor.IsEmpty() && !EditandoFornecedor()) qryFornecedor.Append();
    if (EditandoFornecedor()) return GravaFornecedor();
    return true;
}

void TF_Entidade2_Fornecedor::B_GravaClick() {
    ValidaCampoChavePix();
    // The window closes with mrOk only after a completed save; an exception skips this and leaves
    // it open.
    if (GravaFornecedor()) setModalResult(ui::mrOk);
}

void TF_Entidade2_Fornecedor::B_SairClick() { setModalResult(ui::mrCancel); }

// Asks only while the row is being edited; otherwise the close goes ahead. Yes closes after a good
// save, No closes and leaves OnClose to discard the edit, and anything else keeps the window open.
void TF_Entidade2_Fornecedor::FormCloseQuery(bool& podeFechar) {
    if (!EditandoFornecedor()) return;
    const int r = ui::Messages::MessageBox("Deseja gravar os dados?", "Mensagem", ui::MB_YESNOCANCEL | ui::MB_ICONQUESTION);
    if (r == ui::IDYES) {
        try {
            podeFechar = GravaFornecedor();
        } catch (const db::EAbort&) {
            // The refusal has already shown its message, so the abort is absorbed here and only
            // stops the closing. Both kinds are caught because one comes from the database layer
            // and the other from the window layer; other exceptions go on to the caller.
            podeFechar = false;
        } catch (const ui::EAbort&) {
            podeFechar = false;
        }
    } else if (r != ui::IDNO) {
        podeFechar = false;
    }
}
