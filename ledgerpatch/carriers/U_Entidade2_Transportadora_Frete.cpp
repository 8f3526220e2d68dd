// The carrier's freight: purchase-freight method and transport receipt, the apportionment of
// purchase freight, sale-freight methods per company, the monitoring fee, the e-mail template,
// and subcontracting with its payable company, title species and account.
#include <QItemSelectionModel>

#include "framework/Transacao.h"
#include "framework/U_DataModule_Library.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe_Comum.h"
#include "ledgerpatch/carriers/U_Entidade2_Transportadora.h"
#include "platform/ui/Application.h"
#include "ui_U_Entidade2_Transportadora_FreteCompra.h"
#include "ui_U_Entidade2_Transportadora_FreteVenda.h"

using namespace entidade;

namespace {

// Works for any control that has setDataSource and setDataField, which spares an overload for each
// kind of edit, text, radio group and check box.
template <class C>
void liga(C* c, db::DataSource* ds, const char* campo) {
    c->setDataSource(ds);
    c->setDataField(campo);
}

// The handlers compare these columns with 1, so the ticked value has to be "1". Both values are
// set before the binding, so the box knows them by the time it is tied to the row.
void ligaMarca(ui::TDBCheckBox* c, db::DataSource* ds, const char* campo) {
    c->ValueChecked = "1";
    c->ValueUnchecked = "0";
    liga(c, ds, campo);
}

void aviso(const std::string& texto, unsigned icone = ui::MB_ICONWARNING) {
    ui::Messages::MessageBox(texto, ui::Application::instance().Title, ui::MB_OK | icone);
}

// The subcontracting type's place among "Conta Corrente", "Carta Frete", "CIOT Manual" and
// "CIOT Automático" (what its radio group shows); -1 for none.
int indiceSubcontratacao(const std::string& tipo) {
    // The order is shared with the values of rdgTipoSubcontrato and the table in
    // ValidaTipoSubcontratacao, and other methods compare the result with plain numbers. "CF"
    // gives 1 and "CA" gives 3; an empty or unknown type gives -1. A new type must be added in all
    // three places.
    static const char* const tipos[] = {"CC", "CF", "CI", "CA"};
    for (int i = 0; i < 4; ++i)
        if (tipo == tipos[i]) return i;
    return -1;
}

// Writable with a tab stop and the window colour, or read-only without either.
void liberaEdit(ui::TDBEdit* e, bool livre) {
    // Read-only instead of disabled: the tab key skips the edit, but a click can still enter it,
    // for instance to copy the text.
    e->ReadOnly = !livre;
    e->setFocusPolicy(livre ? Qt::StrongFocus : Qt::ClickFocus);
    ui::setLocked(e, !livre);
}

}  // namespace

// Makes its own sheet and everything on it: the bound fields, the four code searches and, unlike
// the sale freight with its CriaListasFreteVenda, also the query behind its grid. The widget
// pointers are kept in members because the Ui object ends with this method.
void TF_Entidade2_Transportadora::CriaFreteCompra() {
    TabSheet1 = PageControl1->addSheet("TabSheet1", QStringLiteral("Frete Compra"));
    Ui::TF_Entidade2_Transportadora_FreteCompra c;
    c.setupUi(TabSheet1);
    DBEdit2 = c.DBEdit2;
    DBEdit3 = c.DBEdit3;
    DBEdit4 = c.DBEdit4;
    DBEdit5 = c.DBEdit5;
    DBEdit6 = c.DBEdit6;
    DBEdit7 = c.DBEdit7;
    b_calculo_frete1 = c.b_calculo_frete1;
    b_categoria = c.b_categoria;
    b_natureza_de = c.b_natureza_de;
    b_natureza_fe = c.b_natureza_fe;
    dbtCalculoFreteCompra = c.dbtCalculoFreteCompra;
    dbtCategoria = c.dbtCategoria;
    dbtNaturezaDE = c.dbtNaturezaDE;
    dbtNaturezaFE = c.dbtNaturezaFE;
    DBCheckBox1 = c.DBCheckBox1;
    DBGrid1 = c.DBGrid1;
    b_adiciona_rateio = c.b_adiciona_rateio;
    b_exclui_rateio = c.b_exclui_rateio;

    db::DataSource* ds = dsTransportadora;
    const std::pair<ui::TDBEdit*, const char*> edits[] = {
        {DBEdit2, "ID_CALCULO_FRETE_COMPRA"}, {DBEdit3, "ESPECIE"}, {DBEdit4, "SERIE"},
        {DBEdit5, "SEQUENCIAL_CATEGORIA_ENTRADA"}, {DBEdit6, "NATUREZA_OPERACAO_DE"}, {DBEdit7, "NATUREZA_OPERACAO_FE"}};
    for (auto [e, campo] : edits) liga(e, ds, campo);
    for (ui::TDBEdit* e : {DBEdit3, DBEdit4}) e->setCharCase(ui::TEditCharCase::ecUpperCase);
    const std::pair<ui::TDBText*, const char*> textos[] = {
        {dbtCalculoFreteCompra, "DESCRICAO_CALCULO_FRETE_COMPRA"}, {dbtCategoria, "DESCRICAO_CATEGORIA"},
        {dbtNaturezaDE, "NOME_NATUREZA_DE"}, {dbtNaturezaFE, "NOME_NATUREZA_FE"}};
    for (auto [t, campo] : textos) liga(t, ds, campo);
    ligaMarca(DBCheckBox1, ds, "GERA_CTRC");

    // --- searches
    struct Pesquisa {
        // Describes one code with a search: the edit and button, the row's code field, the search
        // list, and then where the name is found (table, name column, key column) and which row
        // field shows it.
        ui::TDBEdit* edit;
        ui::TSpeedButton* botao;
        const char* campo;
        std::string sql;
        const char* tabela;
        const char* coluna;
        const char* chave;
        const char* descricao;
    };
    const Pesquisa compras[] = {
        {DBEdit2, b_calculo_frete1, "ID_CALCULO_FRETE_COMPRA",
         "select /*PRG # 6003*/ descricao \"Descrição\", id_calculo_frete \"Código\" from merix_ven.calculo_frete "
         "WHERE descricao like :wordsearch",
         "merix_ven.calculo_frete", "descricao", "id_calculo_frete", "DESCRICAO_CALCULO_FRETE_COMPRA"},
        {DBEdit5, b_categoria, "SEQUENCIAL_CATEGORIA_ENTRADA",
         "select /*PRG # 6003*/ descricao \"Descrição\", sequencial_categoria_entrada \"Código\" from "
         "merix_mat.categoria_nota_entrada WHERE descricao like :wordsearch",
         "merix_mat.categoria_nota_entrada", "descricao", "sequencial_categoria_entrada", "DESCRICAO_CATEGORIA"},
        {DBEdit6, b_natureza_de, "NATUREZA_OPERACAO_DE",
         "select /*PRG # 6003*/ nome \"Descrição\", codigo_natureza_operacao \"Código\" from merix_mat.natureza_operacao "
         "WHERE nome like :wordsearch",
         "merix_mat.natureza_operacao", "nome", "codigo_natureza_operacao", "NOME_NATUREZA_DE"},
        {DBEdit7, b_natureza_fe, "NATUREZA_OPERACAO_FE",
         "select /*PRG # 6003*/ nome \"Descrição\", codigo_natureza_operacao \"Código\" from merix_mat.natureza_operacao "
         "WHERE nome like :wordsearch",
         "merix_mat.natureza_operacao", "nome", "codigo_natureza_operacao", "NOME_NATUREZA_FE"},
    };
    // The table is a local, so the handlers capture their entry by value; a reference would be
    // dangling by the time a button is clicked.
    for (const Pesquisa& p : compras) {
        ui::setSearchButton(p.edit, p.botao);
        // Shows the name that belongs to the code. With an empty code the value stays null and the
        // old name is cleared. Outside an edit nothing is looked up or written.
        auto saida = [this, p] {
            if (!Editando(QryTransportadora)) return;
            p.edit->UpdateRecord();
            db::Value v;
            if (!F(p.campo).IsNull()) v = U_MERIX::BuscaCampo(p.tabela, p.coluna, p.chave, "", F(p.campo).AsVariant());
            F(p.descricao).AsVariant(v);
        };
        p.edit->OnExit = saida;
        p.botao->OnClick = [this, p, saida] {
            p.edit->setFocus(Qt::OtherFocusReason);
            // The 2 is the result column: these searches list the description first and the code
            // second. The chosen code is then completed by the same function that runs when the
            // edit is left.
            PesquisaCodigoFrete(p.edit, p.campo, p.sql, 2, saida);
        };
    }
    DBCheckBox1->OnClick = [this] { DBCheckBox1Click(); };


    // --- apportionment of purchase freight
    Q_Rateio_Frete_Compra.Name = "Q_Rateio_Frete_Compra";
    Q_Rateio_Frete_Compra.CachedUpdates = true;
    // The table stores the two title species by their internal number, while the user works with
    // their codes. The species table is therefore joined twice, and the outer joins keep a row
    // that has one species or none.
    Q_Rateio_Frete_Compra.SQL.Add(
        "SELECT R.*, E1.CODIGO_ESPECIE CODIGO_ESPECIE1, E2.CODIGO_ESPECIE CODIGO_ESPECIE2 "
        "FROM MERIX_VEN.RATEIO_VALOR_FRETE_COMPRA R, MERIX_FIN.ESPECIE_TITULO E1, MERIX_FIN.ESPECIE_TITULO E2 "
        "WHERE E1.SEQUENCIAL_ESPECIE_TITULO(+) = R.ESPECIE1 AND E2.SEQUENCIAL_ESPECIE_TITULO(+) = R.ESPECIE2 "
        "AND R.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA ORDER BY R.ID_RATEIO_VALOR_FRETE_COMPRA");
    // CODIGO_ESPECIE1 and CODIGO_ESPECIE2 are missing from this list because they belong to the
    // join. Only ESPECIE1 and ESPECIE2 are saved, so a typed code must be turned into its number
    // before the row is written.
    MontaAtualizacao(Upd_Rateio_Frete_Compra, "MERIX_VEN.RATEIO_VALOR_FRETE_COMPRA", "ID_RATEIO_VALOR_FRETE_COMPRA",
                     {"ID_RATEIO_VALOR_FRETE_COMPRA", "SEQUENCIAL_TRANSPORTADORA", "CODIGO_EMPRESA", "PERCENTUAL1",
                      "ESPECIE1", "PERCENTUAL2", "ESPECIE2"});
    Q_Rateio_Frete_Compra.UpdateObject = &Upd_Rateio_Frete_Compra;
    dsRateio = new ui::TDataSource("dsRateio", this, &Q_Rateio_Frete_Compra);
    // The format shows up to three decimals and no trailing zeros: 100 appears as 100 and 33.5
    // keeps its one decimal. The change event turns a typed code into its number; it writes
    // another field than the two it listens to, so it does not set itself off again.
    Q_Rateio_Frete_Compra.AfterOpen = [this](db::Dataset& ds) {
        for (const char* c : {"PERCENTUAL1", "PERCENTUAL2"}) ds.FieldByName(c).DisplayFormat = "0.###";
        for (const char* c : {"CODIGO_ESPECIE1", "CODIGO_ESPECIE2"})
            ds.FieldByName(c).OnChange = [this, c](db::Field&) { RateioSaidaColuna(c); };
    };
    // A new row starts with the whole freight on the first species, 100 and 0, which already
    // passes the percentage checks.
    Q_Rateio_Frete_Compra.AfterInsert = [this](db::Dataset& ds) {
        ds.FieldByName("ID_RATEIO_VALOR_FRETE_COMPRA").AsFloat(U_MERIX::ProximoSequencial("MERIX_VEN.SQ_RATEIO_VALOR_FRETE_COMPRA"));
        ds.FieldByName("SEQUENCIAL_TRANSPORTADORA").AsFloat(Sequencial());
        ds.FieldByName("PERCENTUAL1").AsFloat(100);
        ds.FieldByName("PERCENTUAL2").AsFloat(0);
    };
    Q_Rateio_Frete_Compra.BeforePost = [this](db::Dataset& ds) {
        auto f = [&ds](const char* c) -> db::Field& { return ds.FieldByName(c); };
        // Each share is a part of the freight: neither below nothing nor both above the whole.
        if (f("PERCENTUAL1").AsFloat() < 0 || f("PERCENTUAL2").AsFloat() < 0) {
            aviso("Atenção! O percentual não pode ser negativo", ui::MB_ICONINFORMATION);
            ui::Abort();
        }
        // The sum may stay below the whole but not exceed it: 60 and 40 pass, 30 and 20 pass, 60
        // and 41 are refused.
        if (f("PERCENTUAL1").AsFloat() + f("PERCENTUAL2").AsFloat() > 100) {
            aviso("Atenção! O percentual não pode ultrapassar 100%", ui::MB_ICONINFORMATION);
            ui::Abort();
        }
        if (f("CODIGO_EMPRESA").IsNull()) {
            aviso("É necessário informar a empresa !");
            // Puts the cursor on the company column, so that the user lands where the value is
            // missing.
            DBGrid1->setCurrentColumn(0);
            ui::Abort();
        }
        for (auto [codigo, especie] : {std::pair{"CODIGO_ESPECIE1", "ESPECIE1"}, std::pair{"CODIGO_ESPECIE2", "ESPECIE2"}}) {
            // A species without a code is optional, and one whose number is already known needs no
            // lookup. What remains is a code that RateioSaidaColuna could not resolve; it gets one
            // more lookup before the row is refused.
            if (Vazio(f(codigo)) || !f(especie).IsNull()) continue;
            db::Value id = U_MERIX::BuscaCampo("MERIX_FIN.ESPECIE_TITULO", "SEQUENCIAL_ESPECIE_TITULO", "CODIGO_ESPECIE",
                                               "", f(codigo).AsVariant());
            if (id.isNull()) {
                aviso("Espécie não encontrada !");
                // Columns count from 0: company, first share, first species, second share, second
                // species. The species are therefore at 2 and 4, and reordering the addColumn
                // calls below means changing these numbers.
                DBGrid1->setCurrentColumn(std::string(codigo) == "CODIGO_ESPECIE1" ? 2 : 4);
                ui::Abort();
            }
            f(especie).AsVariant(id);
        }
    };
    Q_Rateio_Frete_Compra.AfterPost = [this](db::Dataset&) { AplicaLista(Q_Rateio_Frete_Compra); };
    DBGrid1->setDataSource(dsRateio);
    DBGrid1->ReadOnly = false;
    DBGrid1->addColumn("CODIGO_EMPRESA", QStringLiteral("Empresa"), 70);
    DBGrid1->addColumn("PERCENTUAL1", QStringLiteral("% "), 60);
    DBGrid1->addColumn("CODIGO_ESPECIE1", QStringLiteral("Espécie"), 70);
    DBGrid1->addColumn("PERCENTUAL2", QStringLiteral("%"), 60);
    DBGrid1->addColumn("CODIGO_ESPECIE2", QStringLiteral("Espécie"), 70);
    b_adiciona_rateio->OnClick = [this] { b_adiciona_rateioClick(); };
    b_exclui_rateio->OnClick = [this] { b_exclui_rateioClick(); };

    DBGrid1->OnColExit = [this](const ui::TColumn& c) { DBGrid1ColExit(c.FieldName); };
    DBGrid1->OnKeyUp = [this](int key) {
        db::Query& r = Q_Rateio_Frete_Compra;
        const int col = DBGrid1->currentIndex().column();
        // The search needs a row being edited, as its result goes straight into that row. With no
        // current cell the column is -1, which is caught here before it is used as an index.
        if (key != Qt::Key_F3 || !Editando(r) || col < 0 || col >= DBGrid1->columnCount()) return;
        const std::string campo = DBGrid1->column(col).FieldName;
        if (campo != "CODIGO_ESPECIE1" && campo != "CODIGO_ESPECIE2") return;
        const db::Value v = PesquisaGlobal(
            " SELECT /*PRG # 6003*/ SEQUENCIAL_ESPECIE_TITULO \"Código\", CODIGO_ESPECIE \"Sigla\", DESCRICAO \"Descrição\" "
            "FROM MERIX_FIN.ESPECIE_TITULO",
            1, false);
        if (v.isNull()) return;
        // The search returns the species' number, which goes to the stored field. DBGrid1ColExit
        // then fetches the code for display and, for the second species, posts the row.
        r.FieldByName(campo == "CODIGO_ESPECIE1" ? "ESPECIE1" : "ESPECIE2").AsVariant(v);
        DBGrid1ColExit(campo);
    };
}

// Fills a sheet that already exists. CriaListasFreteVenda must have run before, since the grid is
// bound to dsFreteVenda, and CriaCartao comes last, when the members it may need have been set.
void TF_Entidade2_Transportadora::CriaFreteVenda() {
    Ui::TF_Entidade2_Transportadora_FreteVenda v;
    v.setupUi(TabSheet2);
    PageControl2 = v.PageControl2;
    tsFrete = v.tsFrete;
    tsSubcontratacao = v.tsSubcontratacao;
    DBGrid2 = v.DBGrid2;
    b_adiciona = v.b_adiciona;
    b_modifica = v.b_modifica;
    b_exclui = v.b_exclui;
    Lbl_StatusGrid2 = v.Lbl_StatusGrid2;
    DBCheckBox2 = v.DBCheckBox2;
    CbDescontarTaxaMonitoramento = v.CbDescontarTaxaMonitoramento;
    EdTaxaMonitoramento = v.EdTaxaMonitoramento;
    RgFormaDesconto = v.RgFormaDesconto;
    CbComestiveis = v.CbComestiveis;
    CbNaoComestiveis = v.CbNaoComestiveis;
    ckbEnviarEmailTransp = v.ckbEnviarEmailTransp;
    edtAutoTextoTransp = v.edtAutoTextoTransp;
    btnAutoTextoTransp = v.btnAutoTextoTransp;
    txtAutoTextoTransp = v.txtAutoTextoTransp;
    cbxSubcontratado = v.cbxSubcontratado;
    rdgTipoSubcontrato = v.rdgTipoSubcontrato;
    dbeEmpresaLocalPag = v.dbeEmpresaLocalPag;
    dbeEspecieTituloPag = v.dbeEspecieTituloPag;
    dbeContaContabilPag = v.dbeContaContabilPag;
    btnPesquisaEmpresaLocalPag = v.btnPesquisaEmpresaLocalPag;
    btnPesquisaEspecieTituloPag = v.btnPesquisaEspecieTituloPag;
    btnPesquisaContaContabilPag = v.btnPesquisaContaContabilPag;
    dbtEmpresaLocalPag = v.dbtEmpresaLocalPag;
    dbtEspecieTituloPag = v.dbtEspecieTituloPag;
    dbtContaContabilPag = v.dbtContaContabilPag;
    gbCartao = v.gbCartao;
    PageControl3 = v.PageControl3;
    dbeBanco = v.dbeBanco;
    DBEdit10 = v.DBEdit10;
    DBEdit12 = v.DBEdit12;
    EDTPortador_Nome = v.EDTPortador_Nome;
    EDTPortador_RG = v.EDTPortador_RG;
    EDTPortador_CPF = v.EDTPortador_CPF;
    btnPesquisaBanco = v.btnPesquisaBanco;
    SpeedButton2 = v.SpeedButton2;
    SpeedButton3 = v.SpeedButton3;
    dbtBanco = v.dbtBanco;
    DBText4 = v.DBText4;
    DBLookupComboBox1 = v.DBLookupComboBox1;
    DBLookupComboBox2 = v.DBLookupComboBox2;
    DBLookupComboBox3 = v.DBLookupComboBox3;
    edtResideDesde = v.edtResideDesde;
    edtPortadorNascimento = v.edtPortadorNascimento;

    // --- the carrier row's fields
    db::DataSource* ds = dsTransportadora;
    const std::pair<ui::TDBEdit*, const char*> edits[] = {
        {edtAutoTextoTransp, "ID_AUTO_TEXTO"}, {dbeEmpresaLocalPag, "EMPRESA_LOCAL_PAGAR"},
        {dbeEspecieTituloPag, "CODIGO_ESPECIE"}, {dbeContaContabilPag, "CODIGO_EMPENHO_PAGAR"}};
    for (auto [e, campo] : edits) liga(e, ds, campo);
    for (ui::TDBEdit* e : {dbeEmpresaLocalPag, dbeEspecieTituloPag, dbeContaContabilPag})
        e->setCharCase(ui::TEditCharCase::ecUpperCase);
    const std::pair<ui::TDBText*, const char*> textos[] = {
        {txtAutoTextoTransp, "DESCRICAO_AUTO_TEXTO"}, {dbtEmpresaLocalPag, "DESCRICAO_LOCAL_PAGAR"},
        {dbtEspecieTituloPag, "DESCRICAO_ESPECIE_TITULO"}, {dbtContaContabilPag, "DESCRICAO_EMPENHO"}};
    for (auto [t, campo] : textos) liga(t, ds, campo);
    const std::pair<ui::TDBCheckBox*, const char*> marcas[] = {
        {DBCheckBox2, "ACEITA_OBS_SUBCONTRATO"}, {CbDescontarTaxaMonitoramento, "DESCONTAR_TAXA_MONITORAMENTO"},
        {CbComestiveis, "TIPO_COMESTIVEL"}, {CbNaoComestiveis, "TIPO_NAO_COMESTIVEL"},
        {ckbEnviarEmailTransp, "ENVIAR_EMAIL_TRANSPORTADORA"}, {cbxSubcontratado, "SUBCONTRATADO"}};
    for (auto [m, campo] : marcas) ligaMarca(m, ds, campo);
    liga(EdTaxaMonitoramento, ds, "TAXA_MONITORAMENTO");
    EdTaxaMonitoramento->setDecimals(2);
    // Captions and values are matched by position: "Romaneio" stores R and "Pedido" stores P.
    RgFormaDesconto->setItems({QStringLiteral("Romaneio"), QStringLiteral("Pedido")});
    RgFormaDesconto->setValues({"R", "P"});
    RgFormaDesconto->setColumns(2);
    liga(RgFormaDesconto, ds, "FORMA_DESCONTO");
    rdgTipoSubcontrato->setItems({QStringLiteral("Conta Corrente"), QStringLiteral("Carta Frete"),
                                  QStringLiteral("CIOT Manual"), QStringLiteral("CIOT Automático")});
    // These positions are the ones indiceSubcontratacao returns. Index 3, "CIOT Automático", is
    // the one that brings up gbCartao.
    rdgTipoSubcontrato->setValues({"CC", "CF", "CI", "CA"});
    rdgTipoSubcontrato->setColumns(4);
    liga(rdgTipoSubcontrato, ds, "TIPO_SUBCONTRATACAO");

    // --- subcontracting
    for (auto [e, b] : {std::pair{dbeEmpresaLocalPag, btnPesquisaEmpresaLocalPag},
                        std::pair{dbeEspecieTituloPag, btnPesquisaEspecieTituloPag},
                        std::pair{dbeContaContabilPag, btnPesquisaContaContabilPag}, std::pair{edtAutoTextoTransp, btnAutoTextoTransp}})
        ui::setSearchButton(e, b);
    dbeEmpresaLocalPag->OnExit = [this] { dbeEmpresaLocalPagExit(); };
    dbeEspecieTituloPag->OnExit = [this] { dbeEspecieTituloPagExit(); };
    dbeContaContabilPag->OnExit = [this] { dbeContaContabilPagExit(); };
    btnPesquisaEmpresaLocalPag->OnClick = [this] {
        // The state is tested again inside the handler, so a search cannot write to the row while
        // the fields are read-only, whichever way the handler is reached.
        if (!btnPesquisaEmpresaLocalPag->isEnabled()) return;
        // The -1 makes PesquisaCodigoFrete use PesquisaGlobal5; the purchase searches pass a real
        // result column and a query with :wordsearch instead.
        PesquisaCodigoFrete(dbeEmpresaLocalPag, "EMPRESA_LOCAL_PAGAR",
                            "SELECT EM.CODIGO_EMPRESA \"Código\", EM.RAZAO_SOCIAL \"Descrição\" FROM MERIX_FIS.EMPRESA EM "
                            "ORDER BY EM.RAZAO_SOCIAL",
                            -1, [this] { dbeEmpresaLocalPagExit(); });
    };
    btnPesquisaEspecieTituloPag->OnClick = [this] {
        if (!btnPesquisaEspecieTituloPag->isEnabled()) return;
        PesquisaCodigoFrete(dbeEspecieTituloPag, "CODIGO_ESPECIE",
                            "SELECT ET.CODIGO_ESPECIE \"Código\", ET.DESCRICAO \"Descrição\" FROM MERIX_FIN.ESPECIE_TITULO ET "
                            "ORDER BY ET.DESCRICAO",
                            -1, [this] { dbeEspecieTituloPagExit(); });
    };
    btnPesquisaContaContabilPag->OnClick = [this] {
        if (!btnPesquisaContaContabilPag->isEnabled()) return;
        // The filters are the same as in DescricaoEmpenhoPagar. If one changes without the other,
        // an account offered here could be reported as not found as soon as it is chosen.
        PesquisaCodigoFrete(dbeContaContabilPag, "CODIGO_EMPENHO_PAGAR",
                            "SELECT E.CODIGO_EMPENHO \"Código\", E.DESCRICAO \"Descrição\" FROM MERIX_GER.EMPENHO E, "
                            "MERIX_GER.GRUPO_EMPENHO G, MERIX_FIS.CONTA_CONTABIL CC WHERE G.CODIGO_GRUPO_EMPENHO = "
                            "E.CODIGO_GRUPO_EMPENHO AND E.CODIGO_EMPENHO = CC.CONTA AND G.TIPO IN ('R', 'I') AND "
                            "E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND "
                            "MERIX_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0 ORDER BY E.CODIGO_EMPENHO",
                            -1, [this] { dbeContaContabilPagExit(); });
    };
    btnAutoTextoTransp->OnClick = [this] { btnAutoTextoTranspClick(); };
    edtAutoTextoTransp->OnExit = [this] { edtAutoTextoTranspExit(); };
    CbDescontarTaxaMonitoramento->OnClick = [this] { CbDescontarTaxaMonitoramentoClick(); };
    ckbEnviarEmailTransp->OnClick = [this] { controlaCheckEnvEmail(); };
    cbxSubcontratado->OnClick = [this] { cbxSubcontratadoClick(); };
    rdgTipoSubcontrato->OnClick = [this] { rdgTipoSubcontratoClick(); };
    // Runs on each change of the inner tab: the card box follows the chosen type again, and the
    // freight tab starts with the focus in its grid.
    PageControl2->OnChange = [this] {
        gbCartao->setVisible(rdgTipoSubcontrato->ItemIndex() == 3);
        if (PageControl2->ActivePage() == tsFrete) DBGrid2->setFocus(Qt::OtherFocusReason);
    };

    // --- sale freight per company
    DBGrid2->setDataSource(dsFreteVenda);
    // The codes can be typed or searched for, while the names beside them are read-only:
    // FreteVendaSaidaColuna fills them from the codes.
    DBGrid2->ReadOnly = false;
    DBGrid2->addColumn("CODIGO_EMPRESA", QStringLiteral("Empresa"), 60).EditButton = true;
    DBGrid2->addColumn("NOME_EMPRESA", QStringLiteral("Nome"), 180).ReadOnly = true;
    DBGrid2->addColumn("ID_CALCULO_FRETE", QStringLiteral("Método Cálculo"), 90).EditButton = true;
    DBGrid2->addColumn("DESCRICAO_CALCULO_FRETE", QStringLiteral("Descrição"), 150).ReadOnly = true;
    DBGrid2->addColumn("ID_CALCULO_TRANSBORDO", QStringLiteral("Método Transbordo"), 100).EditButton = true;
    DBGrid2->addColumn("DESCRICAO_CALCULO_TRANSBORDO", QStringLiteral("Descrição Cálculo Transbordo"), 160).ReadOnly = true;
    DBGrid2->OnEditButtonClick = [this](const ui::TColumn& c) { FreteVendaPesquisa(c.FieldName); };
    DBGrid2->OnColExit = [this](const ui::TColumn& c) { DBGrid2ColExit(c.FieldName); };
    DBGrid2->OnKeyUp = [this](int key) {
        if (key != Qt::Key_F3) return;
        const int col = DBGrid2->currentIndex().column();
        if (col >= 0 && col < DBGrid2->columnCount()) FreteVendaPesquisa(DBGrid2->column(col).FieldName);
    };
    // The status line names the search of the column the cursor is in.
    QObject::connect(DBGrid2->selectionModel(), &QItemSelectionModel::currentChanged, this,
                     [this](const QModelIndex& atual, const QModelIndex&) {
                         // With no current cell the index has column -1; the empty name passed on
                         // then blanks the status line.
                         const int col = atual.column();
                         FreteVendaEntradaColuna(col >= 0 && col < DBGrid2->columnCount() ? DBGrid2->column(col).FieldName
                                                                                          : std::string());
                     });
    // True adds a row, false edits the current one; the menu below uses the same pair of calls.
    b_adiciona->OnClick = [this] { b_adicionaClick(true); };
    b_modifica->OnClick = [this] { b_adicionaClick(false); };
    b_exclui->OnClick = [this] { b_excluiClick(); };
    MenuLista(DBGrid2, [this] { b_adicionaClick(true); }, [this] { b_adicionaClick(false); }, [this] { b_excluiClick(); });
    Lbl_StatusGrid2->setText(QStringLiteral(" "));
    CriaCartao();
}

void TF_Entidade2_Transportadora::CriaListasFreteVenda() {
    Q_Transportadora_Frete_Venda.Name = "Q_Transportadora_Frete_Venda";
    Q_Transportadora_Frete_Venda.CachedUpdates = true;
    // The calculation table is joined twice, once for the freight method and once for the
    // transshipment method. The outer joins keep rows without a transshipment method and rows
    // whose company or method cannot be found.
    Q_Transportadora_Frete_Venda.SQL.Add(
        "SELECT FV.*, E.RAZAO_SOCIAL NOME_EMPRESA, C.DESCRICAO DESCRICAO_CALCULO_FRETE, "
        "CT.DESCRICAO DESCRICAO_CALCULO_TRANSBORDO FROM MERIX_VEN.TRANSPORTADORA_FRETE_VENDA FV, MERIX_FIS.EMPRESA E, "
        "MERIX_VEN.CALCULO_FRETE C, MERIX_VEN.CALCULO_FRETE CT WHERE E.CODIGO_EMPRESA(+) = FV.CODIGO_EMPRESA "
        "AND C.ID_CALCULO_FRETE(+) = FV.ID_CALCULO_FRETE AND CT.ID_CALCULO_FRETE(+) = FV.ID_CALCULO_TRANSBORDO "
        "AND FV.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA ORDER BY FV.CODIGO_EMPRESA");
    MontaAtualizacao(Upd_Transportadora_Frete_Venda, "MERIX_VEN.TRANSPORTADORA_FRETE_VENDA", "ID_TRANSPORTADORA_FRETE_VENDA",
                     {"ID_TRANSPORTADORA_FRETE_VENDA", "SEQUENCIAL_TRANSPORTADORA", "CODIGO_EMPRESA", "ID_CALCULO_FRETE",
                      "ID_CALCULO_TRANSBORDO"});
    Q_Transportadora_Frete_Venda.UpdateObject = &Upd_Transportadora_Frete_Venda;
    dsFreteVenda = new ui::TDataSource("dsFreteVenda", this, &Q_Transportadora_Frete_Venda);
    // A code typed in a cell shows its name at once (the column's exit).
    Q_Transportadora_Frete_Venda.AfterOpen = [this](db::Dataset& ds) {
        // The names are written to other fields than these three, so filling them in does not set
        // off the event again. The events are set after opening, when the query's fields are there
        // to be found.
        for (const char* c : {"CODIGO_EMPRESA", "ID_CALCULO_FRETE", "ID_CALCULO_TRANSBORDO"})
            ds.FieldByName(c).OnChange = [this, c](db::Field&) { FreteVendaSaidaColuna(c); };
    };
    Q_Transportadora_Frete_Venda.AfterInsert = [this](db::Dataset& ds) {
        ds.FieldByName("ID_TRANSPORTADORA_FRETE_VENDA").AsFloat(U_MERIX::ProximoSequencial("MERIX_VEN.SQ_TRANSPORTADORA_FRETE_VENDA"));
        ds.FieldByName("SEQUENCIAL_TRANSPORTADORA").AsFloat(Sequencial());
    };
    Q_Transportadora_Frete_Venda.BeforePost = [this](db::Dataset& ds) {
        auto f = [&ds](const char* c) -> db::Field& { return ds.FieldByName(c); };
        // A row without company or method is dropped without a message, so one that was added and
        // left blank simply disappears. The checks further down keep the row and tell the user
        // what is wrong.
        if (f("CODIGO_EMPRESA").IsNull() || f("ID_CALCULO_FRETE").IsNull()) {
            ds.Cancel();
            ui::Abort();
        }
        // Refreshes the three names before they are used as evidence: below, an empty name beside
        // a code is taken as a code that does not exist.
        for (const char* c : {"CODIGO_EMPRESA", "ID_CALCULO_FRETE", "ID_CALCULO_TRANSBORDO"}) FreteVendaSaidaColuna(c);
        const std::string metodo = U_MERIX::BuscaCampo("merix_ven.calculo_frete", "descricao", "id_calculo_frete", "",
                                                       f("ID_CALCULO_FRETE").AsVariant()).asString();
        if (metodo.empty()) {
            ui::Messages::MessageBox("Método Calculo Informado não cadastrado!", "Atenção", ui::MB_OK | ui::MB_ICONWARNING);
            ui::Abort();
        }
        // A transshipment method is optional, but one that does not exist is refused too.
        if (!f("ID_CALCULO_TRANSBORDO").IsNull() && Vazio(f("DESCRICAO_CALCULO_TRANSBORDO"))) {
            ui::Messages::MessageBox("Método Calculo Informado não cadastrado!", "Atenção", ui::MB_OK | ui::MB_ICONWARNING);
            ui::Abort();
        }
        // The company is known to be filled in at this point, so an empty name means that the
        // lookup gave none.
        if (Vazio(f("NOME_EMPRESA"))) {
            ui::Messages::MessageBox("Empresa Informada não cadastrada!", "Atenção", ui::MB_OK | ui::MB_ICONWARNING);
            ui::Abort();
        }
    };
    Q_Transportadora_Frete_Venda.AfterPost = [this](db::Dataset&) { AplicaLista(Q_Transportadora_Frete_Venda); };
    // Deletions are applied here, so b_excluiClick has nothing to do after its Delete.
    Q_Transportadora_Frete_Venda.AfterDelete = [this](db::Dataset&) { AplicaLista(Q_Transportadora_Frete_Venda, true); };
}

// Shared by the searches of this file that write a code into the carrier's row. It writes only
// after a choice, so closing the search leaves the row as it was, and it ends with the caller's
// exit function, which fills in the matching name.
void TF_Entidade2_Transportadora::PesquisaCodigoFrete(QWidget* edit, const char* campo, const std::string& sql,
                                                      int resultado, const std::function<void()>& saida) {
    if (edit->isEnabled()) edit->setFocus(Qt::OtherFocusReason);
    // A negative column number is not a column but the sign to use PesquisaGlobal5, with its own
    // fixed arguments.
    const db::Value v = resultado < 0 ? PesquisaGlobal5(sql, 1, 2, 3, "") : PesquisaGlobal(sql, resultado, true);
    if (v.isNull()) return;
    EditaTransportadora();
    F(campo).AsVariant(v);
    // The search has taken the focus away; it returns to the edit before the exit function runs,
    // which may show a warning of its own.
    if (edit->isEnabled()) edit->setFocus(Qt::OtherFocusReason);
    saida();
}

// DBEdit2 and its button are not included: the calculation method must be open to entry before
// GERA_CTRC can be accepted, and a refusal sends the focus there.
void TF_Entidade2_Transportadora::HabilitaCamposCTRC(bool habilita) {
    for (ui::TDBEdit* e : {DBEdit3, DBEdit4, DBEdit5, DBEdit6, DBEdit7}) {
        e->setEnabled(habilita);
        ui::setLocked(e, !habilita);
    }
    for (ui::TSpeedButton* b : {b_categoria, b_natureza_de, b_natureza_fe}) b->setEnabled(habilita);
}

// Accepts the switch only with a suitable calculation method. Switching it off just locks the
// fields; their values stay in the row.
void TF_Entidade2_Transportadora::DBCheckBox1Click() {
    if (!DBCheckBox1->isChecked()) return HabilitaCamposCTRC(false);
    // Relies on Abort not returning: after the first refusal neither the query nor the unlocking
    // below is reached. The 0 is written to the row, so the bound box does not stay ticked after a
    // refusal.
    auto recusa = [this](const std::string& texto) {
        aviso(texto);
        F("GERA_CTRC").AsInteger(0);
        DBEdit2->setFocus(Qt::OtherFocusReason);
        ui::Abort();
    };
    if (F("ID_CALCULO_FRETE_COMPRA").IsNull()) recusa("Defina um método de cálculo!");
    db::Query q("Data_Base");
    // One matching row is enough. The chosen method must have a commission species whose operation
    // is 'D' and which generates a title; otherwise the query is empty and the switch is refused.
    q.SQL.Add(
        "Select /*PRG # 6003*/ e.sequencial_especie_comissao from merix_fin.especie_comissao e, merix_ven.calculo_frete c "
        "where c.sequencial_especie_comissao = e.sequencial_especie_comissao and c.id_calculo_frete = :id_calculo_frete "
        "and e.operacao = 'D' and e.gerar_titulo = 1");
    q.ParamByName("id_calculo_frete").AsVariant(F("ID_CALCULO_FRETE_COMPRA").AsVariant());
    q.Open();
    if (q.Eof())
        recusa("O método de cálculo tem que estar configurado para espécie de comissão de operação \"Débito\" e "
               "\"Gerar Título\"!");
    HabilitaCamposCTRC(true);
}

void TF_Entidade2_Transportadora::RateioSaidaColuna(const std::string& campo) {
    // A species code typed by hand names its species; an unknown one is left for the row's checks.
    db::Query& r = Q_Rateio_Frete_Compra;
    if (!Editando(r)) return;
    const std::string especie = campo == "CODIGO_ESPECIE1" ? "ESPECIE1" : "ESPECIE2";
    // Stays null for an empty code, so removing the code also removes the species stored earlier.
    // Without that, the row would keep a species the user no longer sees.
    db::Value id;
    if (!Vazio(r.FieldByName(campo)))
        id = U_MERIX::BuscaCampo("MERIX_FIN.ESPECIE_TITULO", "SEQUENCIAL_ESPECIE_TITULO", "CODIGO_ESPECIE", "",
                                 r.FieldByName(campo).AsVariant());
    r.FieldByName(especie).AsVariant(id);
}

// Works in the other direction from RateioSaidaColuna: it takes the stored number and writes the
// code for it. F3 depends on this, because its search delivers the number.
void TF_Entidade2_Transportadora::DBGrid1ColExit(const std::string& campo) {
    db::Query& r = Q_Rateio_Frete_Compra;
    if (!Editando(r) || (campo != "CODIGO_ESPECIE1" && campo != "CODIGO_ESPECIE2")) return;
    const bool primeira = campo == "CODIGO_ESPECIE1";
    const db::Field& especie = r.FieldByName(primeira ? "ESPECIE1" : "ESPECIE2");
    if (!especie.IsNull()) {
        r.FieldByName(campo).AsVariant(U_MERIX::BuscaCampo("MERIX_FIN.ESPECIE_TITULO", "CODIGO_ESPECIE",
                                                           "SEQUENCIAL_ESPECIE_TITULO", "", especie.AsVariant()));
        // After the first species the cursor goes to column 3, the second share. After the second
        // it stays at column 4, and the row is then posted, whose checks may still refuse it.
        DBGrid1->setCurrentColumn(primeira ? 3 : 4);
    }
    // The second species closes the row.
    if (!primeira) r.Post();
}

void TF_Entidade2_Transportadora::b_adiciona_rateioClick() {
    if (!b_adiciona_rateio->isEnabled()) return;
    // The apportionment row refers to the carrier by its key, so a new carrier is saved first.
    // Saving ends its insert state, hence the Edit, which lets the user carry on with the
    // carrier's fields.
    if (QryTransportadora.State() == db::dsInsert) {
        GravaTransportadora();
        QryTransportadora.Edit();
    }
    Q_Rateio_Frete_Compra.Append();
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TF_Entidade2_Transportadora::b_exclui_rateioClick() {
    if (!b_exclui_rateio->isEnabled() || Q_Rateio_Frete_Compra.IsEmpty()) return;
    Q_Rateio_Frete_Compra.Delete();
    // This query has no AfterDelete event, unlike the sale freight, so the deletion must be
    // applied here or it would remain in the cache.
    AplicaLista(Q_Rateio_Frete_Compra, true);
}

// Opens a row for typing and puts the focus in the grid; nothing is saved until the row is posted
// and has passed its BeforePost checks. A new carrier is saved first, as for the apportionment.
void TF_Entidade2_Transportadora::b_adicionaClick(bool novo) {
    if (!(novo ? b_adiciona : b_modifica)->isEnabled()) return;
    if (QryTransportadora.State() == db::dsInsert) {
        GravaTransportadora();
        QryTransportadora.Edit();
    }
    if (novo)
        Q_Transportadora_Frete_Venda.Insert();
    else
        Q_Transportadora_Frete_Venda.Edit();
    DBGrid2->setFocus(Qt::OtherFocusReason);
}

// Asks first and then just deletes: the query's AfterDelete applies the change.
void TF_Entidade2_Transportadora::b_excluiClick() {
    if (!b_exclui->isEnabled() || Q_Transportadora_Frete_Venda.IsEmpty()) return;
    if (ui::Messages::MessageBox("Deseja excluir o registro?", "Atenção", ui::MB_YESNO | ui::MB_ICONWARNING) != ui::IDYES)
        return;
    Q_Transportadora_Frete_Venda.Delete();
}

// Reached by F3 and by the cell's button, with the column deciding which list is shown. Columns
// without a search return unchanged, and so does a search closed without a choice, though the row
// is in edit by then.
void TF_Entidade2_Transportadora::FreteVendaPesquisa(const std::string& campo) {
    db::Query& q = Q_Transportadora_Frete_Venda;
    if (!q.Active()) return;
    if (!Editando(q)) q.Edit();
    db::Value v;
    if (campo == "CODIGO_EMPRESA")
        v = PesquisaGlobal5("SELECT codigo_empresa \"Código\", razao_social \"Nome\" FROM merix_fis.empresa ORDER BY CODIGO_EMPRESA",
                            1, 1, 1, "");
    else if (campo == "ID_CALCULO_FRETE" || campo == "ID_CALCULO_TRANSBORDO")
        v = PesquisaGlobal5("SELECT id_calculo_frete \"Código\", descricao \"Descrição\" FROM merix_ven.calculo_frete "
                            "ORDER BY id_calculo_frete",
                            1, 1, 1, "");
    else
        return;
    if (v.isNull()) return;
    q.FieldByName(campo).AsVariant(v);
    FreteVendaSaidaColuna(campo);
}

void TF_Entidade2_Transportadora::DBGrid2ColExit(const std::string& campo) {
    db::Query& q = Q_Transportadora_Frete_Venda;
    if (!q.Active()) return;
    // The column's exit writes a name into the row, which needs the edit state.
    if (!Editando(q)) q.Edit();
    FreteVendaSaidaColuna(campo);
}

void TF_Entidade2_Transportadora::FreteVendaSaidaColuna(const std::string& campo) {
    db::Query& q = Q_Transportadora_Frete_Venda;
    // Maps a code column to the field that shows its name and to the table, name column and key
    // used to find it. Both methods use the calculation table, so the two entries differ only in
    // their row fields.
    struct Descricao {
        const char* campo;
        const char* destino;
        const char* tabela;
        const char* coluna;
        const char* chave;
    };
    static const Descricao ds[] = {
        {"CODIGO_EMPRESA", "NOME_EMPRESA", "MERIX_FIS.EMPRESA", "Razao_Social", "CODIGO_EMPRESA"},
        {"ID_CALCULO_FRETE", "DESCRICAO_CALCULO_FRETE", "merix_ven.calculo_frete", "descricao", "id_calculo_frete"},
        {"ID_CALCULO_TRANSBORDO", "DESCRICAO_CALCULO_TRANSBORDO", "merix_ven.calculo_frete", "descricao", "id_calculo_frete"}};
    for (const Descricao& d : ds) {
        if (campo != d.campo) continue;
        if (!Editando(q)) q.Edit();
        // Null clears the name, both for an empty code and for one the lookup does not find.
        // BeforePost depends on this: a company code typed wrongly leaves NOME_EMPRESA empty, and
        // the row is refused.
        db::Value v;
        if (!q.FieldByName(d.campo).IsNull())
            v = U_MERIX::BuscaCampo(d.tabela, d.coluna, d.chave, "", q.FieldByName(d.campo).AsVariant());
        q.FieldByName(d.destino).AsVariant(v);
    }
}

// An empty or unlisted column blanks the line, so no hint is left over from the column before.
void TF_Entidade2_Transportadora::FreteVendaEntradaColuna(const std::string& campo) {
    if (campo == "CODIGO_EMPRESA")
        Lbl_StatusGrid2->setText(QStringLiteral("F3 - Pesquisa Empresa "));
    else if (campo == "ID_CALCULO_FRETE" || campo == "ID_CALCULO_TRANSBORDO")
        Lbl_StatusGrid2->setText(QStringLiteral("F3 - Pesquisa Método Cálculo "));
    else
        Lbl_StatusGrid2->setText(QStringLiteral(" "));
}

// Serves as click handler and, through MostraFrete, as part of the display. The controls follow
// the row in both cases, but the values are reset only during an edit, so showing a carrier does
// not alter it.
void TF_Entidade2_Transportadora::CbDescontarTaxaMonitoramentoClick() {
    const bool desconta = QryTransportadora.Active() && F("DESCONTAR_TAXA_MONITORAMENTO").AsFloat() == 1;
    if (Feita(TabSheet2))
        for (QWidget* w : {static_cast<QWidget*>(EdTaxaMonitoramento), static_cast<QWidget*>(RgFormaDesconto),
                           static_cast<QWidget*>(CbComestiveis), static_cast<QWidget*>(CbNaoComestiveis)})
            w->setEnabled(desconta);
    if (desconta || !Editando(QryTransportadora)) return;
    // The two product flags become 0, their unticked value, and the fee becomes null.
    // FORMA_DESCONTO is not touched and keeps its last choice.
    F("TIPO_COMESTIVEL").AsInteger(0);
    F("TIPO_NAO_COMESTIVEL").AsInteger(0);
    F("TAXA_MONITORAMENTO").Clear();
}

// Built like CbDescontarTaxaMonitoramentoClick: the control state always follows the row, while
// the template is cleared only during an edit. Code and name go together, so no name remains
// without its code.
void TF_Entidade2_Transportadora::controlaCheckEnvEmail() {
    const bool envia = QryTransportadora.Active() && F("ENVIAR_EMAIL_TRANSPORTADORA").AsFloat() == 1;
    if (Feita(TabSheet2)) {
        liberaEdit(edtAutoTextoTransp, envia);
        btnAutoTextoTransp->setEnabled(envia);
    }
    if (envia || !Editando(QryTransportadora)) return;
    F("ID_AUTO_TEXTO").Clear();
    F("DESCRICAO_AUTO_TEXTO").Clear();
}

void TF_Entidade2_Transportadora::btnAutoTextoTranspClick() {
    if (!btnAutoTextoTransp->isEnabled()) return;
    if (edtAutoTextoTransp->isEnabled()) edtAutoTextoTransp->setFocus(Qt::OtherFocusReason);
    // The ID_PROCESSO_NOTIFICACAO filter is repeated in edtAutoTextoTranspExit. Both must stay the
    // same for a template chosen here to be found there.
    const db::Value v = PesquisaGlobal5(
        "SELECT /*PRG #4087*/ ATXT.ID_AUTO_TEXTO \"Código\", ATXT.NOME \"Descrição\", ATXT.ASSUNTO \"Assunto\" "
        "FROM MERIX.AUTO_TEXTO ATXT WHERE ATXT.ID_PROCESSO_NOTIFICACAO = 3 ORDER BY ATXT.ID_AUTO_TEXTO",
        1, 2, 2, "");
    if (v.isNull()) return;
    EditaTransportadora();
    F("ID_AUTO_TEXTO").AsVariant(v);
    edtAutoTextoTranspExit();
}

void TF_Entidade2_Transportadora::edtAutoTextoTranspExit() {
    if (!QryTransportadora.Active()) return;
    edtAutoTextoTransp->UpdateRecord();
    if (F("ID_AUTO_TEXTO").IsNull()) {
        // Without a code there is no name to show, but an edit is not started just to clear it.
        if (Editando(QryTransportadora)) F("DESCRICAO_AUTO_TEXTO").Clear();
        return;
    }
    EditaTransportadora();
    const db::Value nome =
        U_MERIX::BuscaCampo("MERIX.AUTO_TEXTO", "NOME", "ID_AUTO_TEXTO", "ID_PROCESSO_NOTIFICACAO = 3", F("ID_AUTO_TEXTO").AsVariant());
    // Written before the test, so that an unknown code also removes the previous template's name.
    // The warning and the abort follow, with the code left in the edit for correction.
    F("DESCRICAO_AUTO_TEXTO").AsVariant(nome);
    if (!nome.isNull()) return;
    aviso("ATENÇÃO! Auto Texto não localizado. Por favor verifique.");
    edtAutoTextoTransp->setFocus(Qt::OtherFocusReason);
    ui::Abort();
}

// Switching subcontracting on may propose a type; switching it off empties the payment and card
// fields. Either way it ends in rdgTipoSubcontratoClick, which adjusts whatever depends on the
// type.
void TF_Entidade2_Transportadora::cbxSubcontratadoClick() {
    const bool sub = QryTransportadora.Active() && F("SUBCONTRATADO").AsFloat() == 1;
    if (Feita(TabSheet2)) rdgTipoSubcontrato->setEnabled(sub);
    if (Editando(QryTransportadora)) {
        // A type is proposed only where none is set and the configuration asks for validation. An
        // entity of type "J" gets "CF" and others get "CC", both of which ValidaTipoSubcontratacao
        // accepts for them.
        if (sub && Vazio(F("TIPO_SUBCONTRATACAO")) && Q_ConfigMerix.FieldByName("CTE_VALIDA_CAD_SUBCONTRATADO").AsFloat() == 1)
            F("TIPO_SUBCONTRATACAO").AsString(
                F_Entidade2_Detalhe->qryEntidade.FieldByName("TIPO_ENTIDADE").AsString() == "J" ? "CF" : "CC");
        if (!sub) {
            for (const char* c :
                 {"EMPRESA_LOCAL_PAGAR", "CODIGO_ESPECIE", "ESPECIE_TITULO_PAGAR", "CODIGO_EMPENHO_PAGAR",
                  "DESCRICAO_LOCAL_PAGAR", "DESCRICAO_ESPECIE_TITULO", "DESCRICAO_EMPENHO", "CODIGO_BANCO", "NUMERO_CARTAO",
                  "NUMERO_CONTROLE", "STATUS", "PORTADOR_CPF", "PORTADOR_RG", "PORTADOR_NOME", "PORTADOR_DATA_NASCIMENTO",
                  "RESIDE_DESDE", "TIPO_CARTAO", "OPERADORA_CELULAR", "TIPO_PROPRIEDADE", "TIPO_SUBCONTRATACAO"})
                F(c).Clear();
            // The lookups are also set to key 0 by hand, provided their tab has been made; before
            // that the pointers cannot be used.
            if (Feita(TabSheet2))
                for (ui::TDBLookupComboBox* l : {DBLookupComboBox1, DBLookupComboBox2, DBLookupComboBox3})
                    l->setKeyValue(db::Value(0.0));
        }
    }
    rdgTipoSubcontratoClick();
}

// Gives true when the type may stand and false when it had to be replaced. The rules apply only to
// an active, subcontracted carrier with the configuration switch at 1; in other cases everything
// passes.
bool TF_Entidade2_Transportadora::ValidaTipoSubcontratacao(int indice) {
    if (!QryTransportadora.Active() || F("SUBCONTRATADO").AsFloat() != 1 ||
        Q_ConfigMerix.FieldByName("CTE_VALIDA_CAD_SUBCONTRATADO").AsFloat() != 1)
        return true;
    static const char* const tipos[] = {"CC", "CF", "CI", "CA"};
    auto escolhe = [this](int i) {
        EditaTransportadora();
        F("TIPO_SUBCONTRATACAO").AsString(tipos[i]);
    };
    // Proposes the configured account, and only into an empty field during an edit, so an account
    // already chosen is not overwritten. The exit function then adds its description.
    auto contaPadrao = [this](const char* config) {
        if (!F("CODIGO_EMPENHO_PAGAR").IsNull() || !Editando(QryTransportadora)) return;
        const db::Value v = Q_ConfigMerix.FieldByName(config).AsVariant();
        if (v.isNull()) return;
        F("CODIGO_EMPENHO_PAGAR").AsVariant(v);
        dbeContaContabilPagExit();
    };
    const std::string pessoa = F_Entidade2_Detalhe->qryEntidade.FieldByName("TIPO_ENTIDADE").AsString();
    if (pessoa == "J") {
        // For type "J" only index 1 passes. Choosing "CIOT Manual", index 2, writes "CF" to the
        // row, shows the message and gives false.
        if (indice == 1) {
            contaPadrao("CTE_CODIGO_EMPENHO_CF");
            return true;
        }
        escolhe(1);
        aviso("Para Transportadora do tipo Juridica só é permitido selecionar o Tipo Subcontratação - Carta Frete.",
              ui::MB_ICONINFORMATION);
        return false;
    }
    if (pessoa == "F") {
        // For type "F", indexes 0 and 2 pass, and only 2 has a default account.
        if (indice == 0 || indice == 2) {
            if (indice == 2) contaPadrao("CTE_CODIGO_EMPENHO_CIOT");
            return true;
        }
        // The choice has been written already: what the row held before it decides.
        escolhe(F("TIPO_SUBCONTRATACAO").OldValue().asString() == "CI" ? 2 : 0);
        aviso("Para Transportadora do tipo Fisica só é permitido selecionar os Tipos Subcontratação - Conta Corrente e "
              "CIOT Manual.",
              ui::MB_ICONINFORMATION);
        return false;
    }
    // Entities that are neither "J" nor "F" have no restriction on the type.
    return true;
}

void TF_Entidade2_Transportadora::rdgTipoSubcontratoClick() {
    if (!QryTransportadora.Active()) return;
    // The group writes the choice into the row before its click: the row says what is chosen.
    const int indice = indiceSubcontratacao(F("TIPO_SUBCONTRATACAO").AsString());
    // On a refusal the row has already received an allowed type, and the steps for the refused one
    // are skipped.
    if (!ValidaTipoSubcontratacao(indice)) return;
    const bool contaCorrente = indice == 0;
    if (Feita(TabSheet2))
        for (auto [e, b] : {std::pair{dbeEmpresaLocalPag, btnPesquisaEmpresaLocalPag},
                            std::pair{dbeEspecieTituloPag, btnPesquisaEspecieTituloPag},
                            std::pair{dbeContaContabilPag, btnPesquisaContaContabilPag}}) {
            liberaEdit(e, !contaCorrente);
            b->setEnabled(!contaCorrente);
        }
    // "Conta Corrente" has no payable title, so company, species, account and their descriptions
    // are emptied, but only in an open edit. The other types may get the configured defaults
    // instead.
    if (contaCorrente && Editando(QryTransportadora)) {
        for (const char* c : {"EMPRESA_LOCAL_PAGAR", "CODIGO_ESPECIE", "ESPECIE_TITULO_PAGAR", "CODIGO_EMPENHO_PAGAR",
                              "DESCRICAO_LOCAL_PAGAR", "DESCRICAO_ESPECIE_TITULO", "DESCRICAO_EMPENHO"})
            F(c).Clear();
    } else if (!contaCorrente) {
        PreencheTituloSubcontratacao();
    }
    // The type is read from the row once more, so the card box reflects what the row holds after
    // the steps above.
    if (Feita(TabSheet2)) gbCartao->setVisible(indiceSubcontratacao(F("TIPO_SUBCONTRATACAO").AsString()) == 3);
}

// Proposes the configured company and title species. Only "CF" (1) and "CI" (2) have such
// settings; "CA" and an empty type return without touching the row.
void TF_Entidade2_Transportadora::PreencheTituloSubcontratacao() {
    const int indice = indiceSubcontratacao(F("TIPO_SUBCONTRATACAO").AsString());
    const char *empresa = nullptr, *especie = nullptr;
    if (indice == 1) {
        empresa = "CTE_EMPRESA_TITULO_CF";
        especie = "CTE_ESPECIE_TITULO_CF";
    } else if (indice == 2) {
        empresa = "CTE_EMPRESA_TITULO_CIOT";
        especie = "CTE_ESPECIE_TITULO_CIOT";
    } else {
        return;
    }
    const db::Value e = Q_ConfigMerix.FieldByName(empresa).AsVariant();
    const db::Value s = Q_ConfigMerix.FieldByName(especie).AsVariant();
    // Company and species are proposed as a pair: both settings must exist and both fields must be
    // empty. If the user has entered just one of them, neither is filled in.
    if (e.isNull() || s.isNull() || !F("EMPRESA_LOCAL_PAGAR").IsNull() || !F("CODIGO_ESPECIE").IsNull()) return;
    EditaTransportadora();
    F("EMPRESA_LOCAL_PAGAR").AsVariant(e);
    dbeEmpresaLocalPagExit();
    // The configuration holds the species' number, while the row's field holds its code, so it is
    // translated first. The exit function then finds the description by that code.
    F("CODIGO_ESPECIE").AsVariant(
        U_MERIX::BuscaCampo("MERIX_FIN.ESPECIE_TITULO", "CODIGO_ESPECIE", "SEQUENCIAL_ESPECIE_TITULO", "", s));
    dbeEspecieTituloPagExit();
}

// Gives the account's description only if the account meets the conditions of the search list;
// otherwise it gives null, which saidaPagar reports as not found. This covers typed accounts that
// the search would not have offered.
db::Value TF_Entidade2_Transportadora::DescricaoEmpenhoPagar(const std::string& codigo) {
    db::Query q("Data_Base");
    q.SQL.Add(
        "SELECT E.DESCRICAO FROM MERIX_GER.EMPENHO E, MERIX_GER.GRUPO_EMPENHO G, MERIX_FIS.CONTA_CONTABIL CC "
        "WHERE G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND E.CODIGO_EMPENHO = CC.CONTA AND G.TIPO IN ('R', 'I') "
        "AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 "
        "AND MERIX_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0 "
        "AND E.CODIGO_EMPENHO = :CodigoEmpenho ORDER BY E.DESCRICAO");
    q.ParamByName("CodigoEmpenho").AsString(codigo);
    q.Open();
    return q.Eof() ? db::Value() : q.Fields(0).AsVariant();
}

namespace {

// A payable lookup: the code's description, or a warning, the description cleared and the focus
// back in the edit. Also run by the subcontracting rules while its tab may not be made (no edit).
void saidaPagar(TF_Entidade2_Transportadora& t, ui::TDBEdit* edit, const char* campo, const char* descricao,
                const std::function<db::Value(const db::Value&)>& busca, const char* mensagem) {
    if (!t.QryTransportadora.Active()) return;
    if (edit) edit->UpdateRecord();
    db::Field& f = t.QryTransportadora.FieldByName(campo);
    if (!Editando(t.QryTransportadora)) t.QryTransportadora.Edit();
    db::Field& d = t.QryTransportadora.FieldByName(descricao);
    // An empty code is allowed: its description is cleared and no warning appears.
    if (Vazio(f)) return d.Clear();
    const db::Value v = busca(f.AsVariant());
    // The result is stored before it is tested, so an unknown code loses the old description as
    // well. The code itself stays in the row.
    d.AsVariant(v);
    if (!v.isNull()) return;
    aviso(mensagem);
    // There is no abort here, unlike the e-mail template: the user is warned and sent back to the
    // edit, but the calling method continues. PreencheTituloSubcontratacao needs this, as it fills
    // the species after the company's check.
    if (edit && edit->isEnabled()) edit->setFocus(Qt::OtherFocusReason);
}

}  // namespace

void TF_Entidade2_Transportadora::dbeEmpresaLocalPagExit() {
    saidaPagar(*this, dbeEmpresaLocalPag, "EMPRESA_LOCAL_PAGAR", "DESCRICAO_LOCAL_PAGAR",
               [](const db::Value& v) { return U_MERIX::BuscaCampo("MERIX_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", v); },
               "ATENÇÃO! Empresa Local não localizada, por favor verifique!");
}

void TF_Entidade2_Transportadora::dbeEspecieTituloPagExit() {
    saidaPagar(*this, dbeEspecieTituloPag, "CODIGO_ESPECIE", "DESCRICAO_ESPECIE_TITULO",
               [](const db::Value& v) { return U_MERIX::BuscaCampo("MERIX_FIN.ESPECIE_TITULO", "DESCRICAO", "CODIGO_ESPECIE", "", v); },
               "ATENÇÃO! Espécie do Título não localizada, por favor verifique!");
}

// Uses its own query because the rules for a valid account involve its group and the chart of
// accounts, which a lookup in a single table with BuscaCampo does not cover.
void TF_Entidade2_Transportadora::dbeContaContabilPagExit() {
    saidaPagar(*this, dbeContaContabilPag, "CODIGO_EMPENHO_PAGAR", "DESCRICAO_EMPENHO",
               [this](const db::Value& v) { return DescricaoEmpenhoPagar(v.asString()); },
               "ATENÇÃO! Conta Contábil não localizada, por favor verifique!");
}

// Sets up the freight controls for the carrier on display. The CTRC fields are set directly and
// not through DBCheckBox1Click, whose checks could warn and abort while a carrier is merely being
// shown. The purchase sheet must exist by now, since HabilitaCamposCTRC uses its edits without
// asking.
void TF_Entidade2_Transportadora::MostraFrete() {
    HabilitaCamposCTRC(F("GERA_CTRC").AsFloat() == 1);
    CbDescontarTaxaMonitoramentoClick();
    cbxSubcontratadoClick();
    controlaCheckEnvEmail();
}

// Repeats the enabling rules of the click handlers but writes nothing to the row, so it can follow
// the row without proposing defaults or clearing fields. A change to a rule in one of those
// handlers must be made here too.
void TF_Entidade2_Transportadora::SegueFreteVenda() {
    if (!QryTransportadora.Active() || !Feita(TabSheet2)) return;
    auto marcado = [this](const char* c) { return F(c).AsFloat() == 1; };
    for (QWidget* w : {static_cast<QWidget*>(EdTaxaMonitoramento), static_cast<QWidget*>(RgFormaDesconto),
                       static_cast<QWidget*>(CbComestiveis), static_cast<QWidget*>(CbNaoComestiveis)})
        w->setEnabled(marcado("DESCONTAR_TAXA_MONITORAMENTO"));
    liberaEdit(edtAutoTextoTransp, marcado("ENVIAR_EMAIL_TRANSPORTADORA"));
    btnAutoTextoTransp->setEnabled(marcado("ENVIAR_EMAIL_TRANSPORTADORA"));
    rdgTipoSubcontrato->setEnabled(marcado("SUBCONTRATADO"));
    const int indice = indiceSubcontratacao(F("TIPO_SUBCONTRATACAO").AsString());
    for (auto [e, b] : {std::pair{dbeEmpresaLocalPag, btnPesquisaEmpresaLocalPag},
                        std::pair{dbeEspecieTituloPag, btnPesquisaEspecieTituloPag},
                        std::pair{dbeContaContabilPag, btnPesquisaContaContabilPag}}) {
        // Only "Conta Corrente", index 0, locks the payable fields; with no type chosen the index
        // is -1 and they stay open.
        liberaEdit(e, indice != 0);
        b->setEnabled(indice != 0);
    }
    gbCartao->setVisible(indice == 3);
}
