// The agent window's frame: datasets, opening, the agent record's defaults, checks and save, and
// the closing checks.
#include "ledgerpatch/agents/U_Entidade2_Representante.h"

#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "framework/Transacao.h"
#include "framework/U_DataModule_Library.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/agents/U_Entidade2_Representante_Detalhe_Especie_Cobranca.h"
#include "ledgerpatch/agents/U_Entidade2_Representante_Detalhe_Linha.h"
#include "ledgerpatch/agents/U_Entidade2_Representante_Detalhe_Regiao.h"
#include "ledgerpatch/entities/Registro.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "ledgerpatch/suppliers/U_Entidade2_Fornecedor_Comum.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

// Keeps one entity's agent record behind a window. The constructor builds the datasets and pages
// and opens the record by entity ID. FormShow then reads the lists under the agent's code and sets
// which controls are enabled. Changes collect in qryRepresentante as cached updates; a save copies
// the entity's data in, posts through the rules and writes the agent row with its relationship
// row. Closing passes two gates, first the question about unsaved changes and then the checks that
// can keep the window open. A refused save or rule leaves through an abort, so code after it does
// not run.
TF_Entidade2_Representante* F_Entidade2_Representante = nullptr;

namespace {

// Each lookup is outer-joined, so an agent with no commission type, closing type, account or cost
// object still comes back. TIPO_COMISSAO is joined twice, once for the agent's own type and once
// for the team type, whose COMPOSICAO the saving rules test. An empty result means that the entity
// has no agent yet.
const char* const kRepresentante =
    "SELECT /* PRG #4379 */ R.ID_ENTIDADE, R.CODIGO_REPRESENTANTE, R.RAZAO_SOCIAL, R.NOME_FANTASIA, R.ENDERECO,"
    " R.NUMERO, R.BAIRRO, R.CIDADE, R.CEP, R.UF, R.E_MAIL, R.FONE, R.FAX, R.CAIXA_POSTAL, R.TIPO_PESSOA, R.CGC_CPF,"
    " R.INSCRICAO_ESTADUAL_RG, R.FONE_CELULAR, R.TIPO_AGENTE, R.ID_TIPO_COMISSAO, R.ID_TIPO_FECHAMENTO_COMISSAO,"
    " R.RECEBE_COMISSAO_EQUIPE, R.ID_TIPO_COMISSAO_EQUIPE, NVL(R.BASE_COMISSAO_SUPERVISOR,'C') BASE_COMISSAO_SUPERVISOR,"
    " R.DATA_ALTERACAO_TIPO_COMISSAO, R.USUARIO_ALTERA_TIPO_COMISSAO, R.BLOQUEIO_AUTOMATICO, R.VERIFICA_LIMITE_CREDITO,"
    " R.VENDA_BALCAO, R.VENDA_TELEFONE, R.VENDA_VISITA, R.VENDA_PADRAO, R.DESCONTO_PROMOCIONAL, R.DESCONTO_CONCEDIDO,"
    " R.DESCONTO_ESPECIAL, R.ACESSAR_COBRANCA, R.ABATIMENTO_AUTOMATICO_TIT, R.PARTICIPA_CAMPANHA_VENDA, R.SENHA_POCKET,"
    " R.PERCENTUAL_LIMITE_PEDIDO, R.CODIGO_CONTA_CONTABIL, R.CODIGO_OBJETO_CUSTO, R.CODIGO_GERENTE, R.COMISSAO,"
    " R.PERCENTUAL_FATURAMENTO, R.PERCENTUAL_RECEBIMENTO, R.COMISSAO_AVISTA, R.COMISSAO_OUTROS, R.CODIGO_FUNCIONARIO,"
    " TC.DESCRICAO DESCRICAO_TIPO_COMISSAO, TCS.DESCRICAO DESCRICAO_TIPO_COMISSAO_EQUIPE, TCS.COMPOSICAO,"
    " TF.DESCRICAO DESC_TIPO_FECHAMENTO_COMISSAO, CO.CONTA NUMERO_CONTA, CO.DESCRICAO DESCRICAO_CONTA,"
    " OBJ.DESCRICAO DESCRICAO_OBJ_CUSTO"
    "  FROM MERIX_FIN.REPRESENTANTE R, MERIX_FIN.TIPO_COMISSAO TC, MERIX_FIN.TIPO_COMISSAO TCS,"
    "       MERIX_FIN.TIPO_FECHAMENTO_COMISSAO TF, MERIX_FIS.CONTA_CONTABIL CO, MERIX_GER.OBJETO_CUSTO OBJ"
    " WHERE TC.ID_TIPO_COMISSAO(+) = R.ID_TIPO_COMISSAO"
    "   AND TCS.ID_TIPO_COMISSAO(+) = R.ID_TIPO_COMISSAO_EQUIPE"
    "   AND TF.ID_TIPO_FECHAMENTO_COMISSAO(+) = R.ID_TIPO_FECHAMENTO_COMISSAO"
    "   AND CO.CODIGO_CONTA_CONTABIL(+) = R.CODIGO_CONTA_CONTABIL"
    "   AND OBJ.CODIGO_OBJETO_CUSTO(+) = R.CODIGO_OBJETO_CUSTO"
    "   AND R.ID_ENTIDADE = :ID_ENTIDADE";

// The agent row's stored columns, as its update object writes them.
const std::vector<std::string>& ColunasRepresentante() {
    // Only columns of REPRESENTANTE itself belong here; joined ones such as
    // DESCRICAO_TIPO_COMISSAO or NUMERO_CONTA would break the generated INSERT and UPDATE. A new
    // stored column has to be added both here and in the SELECT, because the statements'
    // parameters carry the field names.
    static const std::vector<std::string> c = {
        "ID_ENTIDADE", "CODIGO_REPRESENTANTE", "RAZAO_SOCIAL", "NOME_FANTASIA", "ENDERECO", "NUMERO", "BAIRRO", "CIDADE",
        "CEP", "UF", "E_MAIL", "FONE", "FAX", "CAIXA_POSTAL", "TIPO_PESSOA", "CGC_CPF", "INSCRICAO_ESTADUAL_RG",
        "FONE_CELULAR", "TIPO_AGENTE", "ID_TIPO_COMISSAO", "ID_TIPO_FECHAMENTO_COMISSAO", "RECEBE_COMISSAO_EQUIPE",
        "ID_TIPO_COMISSAO_EQUIPE", "BASE_COMISSAO_SUPERVISOR", "DATA_ALTERACAO_TIPO_COMISSAO",
        "USUARIO_ALTERA_TIPO_COMISSAO", "BLOQUEIO_AUTOMATICO", "VERIFICA_LIMITE_CREDITO", "VENDA_BALCAO", "VENDA_TELEFONE",
        "VENDA_VISITA", "VENDA_PADRAO", "DESCONTO_PROMOCIONAL", "DESCONTO_CONCEDIDO", "DESCONTO_ESPECIAL",
        "ACESSAR_COBRANCA", "ABATIMENTO_AUTOMATICO_TIT", "PARTICIPA_CAMPANHA_VENDA", "SENHA_POCKET",
        "PERCENTUAL_LIMITE_PEDIDO", "CODIGO_CONTA_CONTABIL", "CODIGO_OBJETO_CUSTO", "CODIGO_GERENTE", "COMISSAO",
        "PERCENTUAL_FATURAMENTO", "PERCENTUAL_RECEBIMENTO", "COMISSAO_AVISTA", "COMISSAO_OUTROS", "CODIGO_FUNCIONARIO"};
    return c;
}

bool editando(const db::Dataset& d) { return d.State() == db::dsEdit || d.State() == db::dsInsert; }

// Blanks count as empty: a field holding "  " is treated the same as a null one.
bool vazio(const db::Field& f) { return f.IsNull() || QString::fromStdString(f.AsString()).trimmed().isEmpty(); }

}  // namespace

// Without a detail window passed in, the global one is used. If that is null too, Entidade returns
// an empty value and GravaRepresentante refuses to save.
TF_Entidade2_Representante::TF_Entidade2_Representante(QWidget* owner, TF_Entidade2_Detalhe* detalhe)
    : TF_DetailGrid2(owner, "F_Entidade2_Representante"), detalhe_(detalhe ? detalhe : F_Entidade2_Detalhe) {
    setWindowTitle(QStringLiteral("Agente"));
    setFixedSize(897, 544);
    // Comes before the record is opened below, since the SQL, the update object and the handlers,
    // AfterOpen among them, are set here.
    CriaDatasets();
    PageControl1 = ui::component<ui::TPageControl>(ClientArea, "PageControl1");
    ClientLayout->addWidget(PageControl1, 1);
    tsComissoes = PageControl1->addSheet("tsComissoes", QStringLiteral("Comissões"));
    TbsCliente = PageControl1->addSheet("TbsCliente", QStringLiteral("Clientes"));
    TbsHistoricoBloqueio = PageControl1->addSheet("TbsHistoricoBloqueio", QStringLiteral("Histórico Bloqueio"));
    Preferencias = PageControl1->addSheet("Preferencias", QStringLiteral("Preferências"));
    TabSheet3 = PageControl1->addSheet("TabSheet3", QStringLiteral("Equipe Vendas"));
    TabSheet4 = PageControl1->addSheet("TabSheet4", QStringLiteral("Suplente"));
    // The pages behind the first one are made, and their lists read, when first shown; a page
    // made later takes the entity's state (the client tab's buttons then follow its list).
    Paginas = new fw::PaginasSobDemanda(PageControl1);
    Paginas->AoConstruir = [this](ui::TTabSheet* aba) {
        const bool ativa = Entidade("ATIVA").asFloat() != 0;
        U_MERIX::HabilitaControles(aba, ativa);
        if (aba == TbsCliente && ativa) AjustaBotoesClientes(true);  // the buttons follow the list shown
    };
    CriaComissoes();
    CriaPreferencias();
    CriaListas();
    CriaVinculos();
    CriaRegioes();
    PageControl1->OnChange = [this] { PageControl1Change(); };
    // The client page's builder runs when the tab is first shown, and its first list follows the
    // state of rbAtivo at that moment.
    Paginas->Registra(TbsCliente, [this] {
        CriaPaginaClientes();
        LegendaDocumento();
        ui::dispatch([this] { MostraClientes(rbAtivo->isChecked()); }, this);
    });

    // The toolbar's "Novo" has no use here: the window holds one agent.
    if (QAction* novo = entidade::AcaoDaBarra(ToolBar1, B_Novo)) novo->setVisible(false);
    B_Novo->setFixedWidth(0);
    PageControl1->setActivePage(tsComissoes);
    PageControl2->setActivePageIndex(0);

    // The record is looked up by the entity's ID and not by the agent's code, because the two
    // codes may differ and a new agent has none.
    qryRepresentante.Close();
    qryRepresentante.ParamByName("ID_ENTIDADE").AsVariant(Entidade("ID_ENTIDADE"));
    qryRepresentante.Open();
    OnCloseQuery = [this](bool& podeFechar) { FormCloseQuery(podeFechar); };
    // The second gate of closing: when VerificaFechamento returns false, caNone cancels the close
    // and the window stays open.
    OnClose = [this](ui::CloseAction& acao) {
        if (!VerificaFechamento()) acao = ui::CloseAction::caNone;
    };
}

TF_Entidade2_Representante::~TF_Entidade2_Representante() {
    // The dialogs go with the window; the globals forget the ones that were this window's.
    auto solta = [](auto*& global, auto*& proprio) {
        // A global is cleared only if it points to this window's dialog, so a dialog belonging to
        // another open agent window stays reachable.
        if (global == proprio) global = nullptr;
        // Freed here and not left to the parent widget's destructor, which runs after this class's
        // members are gone; the dialogs' Agente callback reads qryRepresentante.
        if (proprio) proprio->Free();
        proprio = nullptr;
    };
    solta(F_Entidade2_Representante_Detalhe_Regiao, dialogoRegiao_);
    solta(F_Entidade2_Representante_Detalhe_Linha, dialogoLinha_);
    solta(F_Entidade2_Representante_Detalhe_Especie_Cobranca, dialogoEspecie_);
    if (F_Entidade2_Representante == this) F_Entidade2_Representante = nullptr;
}

// The region, line and charge-kind dialogs are made the first time a list asks for one (most
// openings use none) and live as long as the window.
template <class D>
D& TF_Entidade2_Representante::Dialogo(D*& global, D*& proprio) {
    if (!proprio) {
        proprio = new D(this);
        // The code is read at each call and not stored at creation, so a dialog sees the code that
        // a later first save gives to a new agent.
        proprio->Agente = [this] { return CodigoRepresentante(); };
    }
    // Set on every request, not just on creation, because another agent window may have pointed
    // the global at its own dialog in the meantime.
    global = proprio;  // this window's dialog
    return *proprio;
}

TF_Entidade2_Representante_Detalhe_Regiao& TF_Entidade2_Representante::DialogoRegiao() {
    return Dialogo(F_Entidade2_Representante_Detalhe_Regiao, dialogoRegiao_);
}

TF_Entidade2_Representante_Detalhe_Linha& TF_Entidade2_Representante::DialogoLinha() {
    return Dialogo(F_Entidade2_Representante_Detalhe_Linha, dialogoLinha_);
}

TF_Entidade2_Representante_Detalhe_Especie_Cobranca& TF_Entidade2_Representante::DialogoEspecie() {
    return Dialogo(F_Entidade2_Representante_Detalhe_Especie_Cobranca, dialogoEspecie_);
}

db::Value TF_Entidade2_Representante::Entidade(const char* campo) const {
    // A missing detail window, a closed query and an empty one all give an empty value, so callers
    // need no check of their own before asking for a field.
    if (!detalhe_ || !detalhe_->qryEntidade.Active() || detalhe_->qryEntidade.IsEmpty()) return db::Value();
    return detalhe_->qryEntidade.FieldByName(campo).AsVariant();
}

db::Value TF_Entidade2_Representante::CodigoRepresentante() const {
    // A record being inserted can still belong to an empty dataset, so IsEmpty alone does not mean
    // that there is no code to read; the edit state decides. Outside an edit, an empty dataset
    // gives an empty value.
    if (!qryRepresentante.Active() || (qryRepresentante.IsEmpty() && !editando(qryRepresentante))) return db::Value();
    return const_cast<db::Query&>(qryRepresentante).FieldByName("CODIGO_REPRESENTANTE").AsVariant();
}

bool TF_Entidade2_Representante::Editando() const { return editando(qryRepresentante); }

void TF_Entidade2_Representante::EditaRegistro() {
    // Calling this repeatedly is harmless: an edit or insert already under way goes on with its
    // changes kept.
    if (Editando()) return;
    // An entity without an agent row gets a new one, and the insert brings the defaults set in
    // CriaDatasets; otherwise the existing row is edited.
    if (qryRepresentante.IsEmpty())
        qryRepresentante.Insert();
    else
        qryRepresentante.Edit();
}

void TF_Entidade2_Representante::EscreveEscolha(ui::TDBEdit* edit, const char* campo, const db::Value& v,
                                                const std::function<void()>& saida) {
    // A null choice leaves the record untouched and does not even start an edit.
    if (v.isNull()) return;
    EditaRegistro();
    qryRepresentante.FieldByName(campo).AsVariant(v);
    // The exit handler is run by hand right after the value is written, so its work is done at
    // once and does not wait for the user to leave the edit.
    edit->setFocus(Qt::OtherFocusReason);
    saida();
}

ui::TSpeedButton* TF_Entidade2_Representante::BotaoLista(QWidget* pai, const std::string& nome, const char* texto,
                                                          int largura, std::function<void()> clique, QBoxLayout* coluna) {
    auto* b = ui::component<ui::TSpeedButton>(pai, nome.c_str());
    b->setCaption(QString::fromUtf8(texto));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumWidth(largura);
    b->OnClick = std::move(clique);
    coluna->addWidget(b);
    return b;
}

ui::DBGrid* TF_Entidade2_Representante::Grade(QWidget* pagina, const char* nome, ui::TDataSource* ds,
                                              std::initializer_list<Coluna> colunas) {
    auto* g = ui::component<ui::DBGrid>(pagina, nome);
    g->setDataSource(ds);
    for (const Coluna& c : colunas) g->addColumn(c.campo, QString::fromUtf8(c.titulo), c.largura);
    // The layout is made for the first grid of a page only; a second grid on the same page goes
    // below it in the same layout.
    if (!pagina->layout()) new QVBoxLayout(pagina);
    pagina->layout()->addWidget(g);
    return g;
}

void TF_Entidade2_Representante::CriaDatasets() {
    qryRepresentante.Name = "qryRepresentante";
    qryRepresentante.SQL.Add(kRepresentante);
    // Posting only stores the change in memory; nothing reaches the database until ApplyUpdates,
    // which goes through OnUpdateRecord below.
    qryRepresentante.CachedUpdates = true;
    {
        // Builds the three column lists in one pass. After ID_ENTIDADE and CODIGO_REPRESENTANTE,
        // cols is "ID_ENTIDADE, CODIGO_REPRESENTANTE", vals is ":ID_ENTIDADE,
        // :CODIGO_REPRESENTANTE" and sets is "ID_ENTIDADE = :ID_ENTIDADE, CODIGO_REPRESENTANTE =
        // :CODIGO_REPRESENTANTE". The empty test keeps the separator off the first item.
        std::string cols, vals, sets;
        for (const std::string& c : ColunasRepresentante()) {
            cols += std::string(cols.empty() ? "" : ", ") + c;
            vals += std::string(vals.empty() ? ":" : ", :") + c;
            sets += std::string(sets.empty() ? "" : ", ") + c + " = :" + c;
        }
        usqlRepresentante.Name = "usqlRepresentante";
        usqlRepresentante.InsertSQL.setText("INSERT INTO MERIX_FIN.REPRESENTANTE (" + cols + ") VALUES (" + vals + ")");
        // The OLD_ parameter carries the value as it was read, so the row is found by its original
        // key even though ID_ENTIDADE is itself among the columns being set.
        usqlRepresentante.ModifySQL.setText("UPDATE MERIX_FIN.REPRESENTANTE SET " + sets +
                                            " WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE");
        usqlRepresentante.DeleteSQL.setText("DELETE FROM MERIX_FIN.REPRESENTANTE WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE");
    }
    qryRepresentante.UpdateObject = &usqlRepresentante;
    dsRepresentante = new ui::TDataSource("dsRepresentante", this, &qryRepresentante);
    // "Grava" follows the edit state on both data and state changes. Other code that enables
    // controls in bulk can override this until the next such event, which is why FormShow sets the
    // button again.
    dsRepresentante->OnDataChange = [this](db::DataSource&, db::Field*) { B_Grava->setEnabled(Editando()); };
    dsRepresentante->OnStateChange = [this](db::DataSource&) { B_Grava->setEnabled(Editando()); };
    qryRepresentante.AfterOpen = [](db::Dataset& ds) {
        ds.FieldByName("PERCENTUAL_LIMITE_PEDIDO").DisplayFormat = "##0.00";
    };
    // Zero percentages are set here and the remaining defaults in AfterInsert, so both handlers
    // together make up a new agent's starting values.
    qryRepresentante.OnNewRecord = [](db::Dataset& ds) {
        ds.FieldByName("TIPO_AGENTE").AsString("R");
        for (const char* c : {"COMISSAO_AVISTA", "COMISSAO", "COMISSAO_OUTROS", "PERCENTUAL_FATURAMENTO", "PERCENTUAL_RECEBIMENTO"})
            ds.FieldByName(c).AsFloat(0);
    };
    // These values exist only once an insert has started. FormShow does not start one for a new
    // agent; it just shows matching radio buttons.
    qryRepresentante.AfterInsert = [](db::Dataset& ds) {
        ds.FieldByName("TIPO_PESSOA").AsString("F");
        ds.FieldByName("TIPO_AGENTE").AsString("R");
        for (const char* c : {"VENDA_BALCAO", "VENDA_TELEFONE", "VENDA_VISITA", "DESCONTO_PROMOCIONAL", "DESCONTO_CONCEDIDO",
                              "DESCONTO_ESPECIAL", "RECEBE_COMISSAO_EQUIPE", "ABATIMENTO_AUTOMATICO_TIT",
                              "PARTICIPA_CAMPANHA_VENDA"})
            ds.FieldByName(c).AsInteger(0);
        ds.FieldByName("VENDA_PADRAO").AsString("BA");
        ds.FieldByName("BLOQUEIO_AUTOMATICO").AsInteger(1);
        ds.FieldByName("VERIFICA_LIMITE_CREDITO").AsInteger(1);
        ds.FieldByName("PERCENTUAL_LIMITE_PEDIDO").AsFloat(20);
        ds.FieldByName("ACESSAR_COBRANCA").AsString("0");
        ds.FieldByName("BASE_COMISSAO_SUPERVISOR").AsString("C");
    };
    // The rules run in list order. One that refuses aborts the post, so the later ones are not
    // reached and the record stays in edit.
    qryRepresentante.BeforePost = [this](db::Dataset&) {
        for (const auto& [nome, regra] : RegrasGravacao()) {
            (void)nome;
            regra();
        }
    };
    qryRepresentante.OnUpdateRecord = [this](db::Dataset&, db::UpdateKind kind, db::UpdateAction& action) {
        EscreveRepresentante(kind);
        // uaApplied reports the row as already written, so the dataset does not try to write it
        // itself.
        action = db::uaApplied;
    };

    // Passed to GaranteRelacao when the agent row is written, to find an existing relationship of
    // the entity for the agent kind.
    qryRelacEntidade.Name = "qryRelacEntidade";
    qryRelacEntidade.SQL.Add(
        "SELECT /* PRG #4379 */ ID_RELACIONAMENTO_ENTIDADE FROM MERIX_VEN.RELACIONAMENTO_ENTIDADE"
        " WHERE ID_ENTIDADE = :ID_ENTIDADE AND ID_TIPO_ENTIDADE = :ID_TIPO_ENTIDADE");

    Q_Valida_Agente.Name = "Q_Valida_Agente";
    Q_Valida_Agente.SQL.Add(
        "SELECT /* PRG #4379 */ REGIAO_VENDA_AGENTE, AGRUPAMENTO_AGENTE FROM MERIX_VEN.PARAMETROS"
        " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    // The sectors of the agent's regions.
    Q_Setor.Name = "Q_Setor";
    // DISTINCT gives one row per sector: three regions in the same sector yield a single row. The
    // closing check only asks whether there is any row at all.
    Q_Setor.SQL.Add(
        "SELECT /* PRG #4379 */ DISTINCT S.NOME NOME_SETOR, S.SEQUENCIAL_SETOR_VENDA"
        "  FROM MERIX_FIN.REGIAO_REPRESENTANTE RR, MERIX_FIN.REGIAO_VENDA RV, MERIX_FIN.SETOR_VENDA S"
        " WHERE RR.SEQUENCIAL_REGIAO_REPRESENTANT > 0 AND RR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE"
        "   AND RV.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA"
        "   AND S.SEQUENCIAL_SETOR_VENDA = RV.SEQUENCIAL_SETOR_VENDA ORDER BY S.SEQUENCIAL_SETOR_VENDA");
    Q_Agrupamento_Agente.Name = "Q_Agrupamento_Agente";
    Q_Agrupamento_Agente.SQL.Add(
        "SELECT /* PRG #4379 */ CODIGO_REPRESENTANTE, TIPO_AGRUPAMENTO FROM MERIX_VEN.AGRUPAMENTO_AGENTE"
        " WHERE CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE");
}

void TF_Entidade2_Representante::ReabreComAgente(db::Query& lista, const char* parametro) {
    lista.Close();
    const db::Value codigo = CodigoRepresentante();
    // An agent without a code yet opens the list with 0, so the parameter is still bound to a
    // number and the dataset is active for the code that reads it afterwards.
    lista.ParamByName(parametro).AsVariant(codigo.isNull() ? db::Value(0.0) : codigo);
    lista.Open();
}

void TF_Entidade2_Representante::ReabreListas() {
    // These two are reopened on every show because code outside their grids needs them: the
    // closing checks walk the payment criteria, and FormShow tests whether the numbering is empty.
    for (db::Query* q : {&Q_PagamentoComissao, &Q_Numeracao_Pedidos}) ReabreComAgente(*q);
    // A page that has not been built yet is skipped; its list is read when the page is first
    // shown.
    if (Paginas->Construida(TbsHistoricoBloqueio)) ReabreComAgente(Q_Bloqueio);
    if (Paginas->Construida(TabSheet4)) ReabreComAgente(Q_Suplente);
}

void TF_Entidade2_Representante::FormShow() {
    ReabreListas();
    // The company's line of business, asked once for the show (each ask is two statements).
    const std::string ramo = U_MERIX::RamoAtividadeEmpresa(U_MERIX::EmpresaAtual());
    const bool outr = ramo == "OUTR";
    for (Vinculo& v : Vinculos)
        if (VinculoFeito(v) && (v.lista != &Q_Cota || outr)) ReabreVinculo(v);
    if (PaginasPreferencias->Construida(tsRegioesVenda)) AbreRegioes();
    // A first numbering row only; the entity's state below enables "Adiciona" again for an active one.
    btnAdicionaNumeracao->setEnabled(Q_Numeracao_Pedidos.IsEmpty());
    AbreTipoComissao();
    TabSheet3->setTabVisible(ramo == "AGRI");
    if (tsCotas) tsCotas->setTabVisible(outr);
    PageControl2->setActivePageIndex(0);
    CarregaAgrupamento();
    // Starts each show as false. While it is true, the closing check accepts an agent without any
    // sector.
    Excluiu_Regiao_Representante = false;
    AjustaAcrescimoPedido();
    dbdtCODIGO_GERENTEExit();
    PageControl3->setActivePageIndex(0);
    // Kept for the last saving rule, which stamps date and user when the type differs from this
    // one. An entity without an agent starts from 0.
    tipoComissaoAnterior = qryRepresentante.IsEmpty() ? 0 : qryRepresentante.FieldByName("ID_TIPO_COMISSAO").AsFloat();
    AplicaTipoAgente(false);
    LegendaDocumento();
    // Enables or disables the whole client area at once, so the finer settings below have to come
    // after it or they would be overwritten.
    AplicaEstadoEntidade();
    if (Entidade("ATIVA").asFloat() != 0) {
        // Nothing has been changed yet, so "Grava" goes off again after the bulk enabling and
        // comes back with the first edit.
        B_Grava->setEnabled(false);
        AjustaBotoesClientes(true);
    }
    HabilitaComissaoEquipe(qryRepresentante.IsEmpty()
                               ? 0
                               : int(qryRepresentante.FieldByName("RECEBE_COMISSAO_EQUIPE").AsFloat()));
    // A new agent shows its defaults; the record itself comes with the first change.
    if (qryRepresentante.IsEmpty()) {
        auto mostra = [](QRadioButton* b) {
            // Without the blocker, checking the button would signal a change and could start an
            // insert merely because the window was opened.
            const QSignalBlocker semGravar(b);
            b->setChecked(true);
        };
        mostra(dbrgTipoAgente->button(3));
        if (auto* padrao = findChild<ui::TDBRadioGroup*>(QStringLiteral("dbrgVendaPadrao"))) mostra(padrao->button(0));
    }
    TF_DetailGrid2::FormShow();
}

void TF_Entidade2_Representante::AplicaEstadoEntidade() {
    const bool ativa = Entidade("ATIVA").asFloat() != 0;
    U_MERIX::HabilitaControles(ClientArea, ativa);
    if (!ativa) {
        // An inactive entity's agent can be looked at but not saved, and "Sair" is enabled
        // explicitly so that the window can still be left.
        B_Grava->setEnabled(false);
        B_Sair->setEnabled(true);
    }
}

// A tab change enables the controls again by the entity's state; the client buttons then follow
// the list shown, also for an inactive entity (whose grid stays disabled).
// "Grava" is among what an active entity enables, so the closing checks run after a tab change.
void TF_Entidade2_Representante::PageControl1Change() {
    AplicaEstadoEntidade();
    if (Entidade("ATIVA").asFloat() != 0) B_Grava->setEnabled(true);
    AjustaBotoesClientes(true);
}

// The agent row and its relationship row of the agent kind: both or neither.
void TF_Entidade2_Representante::EscreveRepresentante(db::UpdateKind kind) {
    usqlRepresentante.Apply(qryRepresentante, kind);
    // A deleted agent row needs no relationship, and without the detail window the ID of the agent
    // kind cannot be found.
    if (kind == db::ukDelete || !detalhe_) return;
    const double tipo = detalhe_->IdTipo(TF_Entidade2_Detalhe::Representante);
    entidade::GaranteRelacao(qryRelacEntidade, qryRepresentante.FieldByName("ID_ENTIDADE").AsVariant(), tipo);
}

bool TF_Entidade2_Representante::GravaRepresentante() {
    if (!detalhe_) return false;
    const db::Value codigoEntidade = Entidade("CODIGO_ENTIDADE");
    const db::Value idEntidade = Entidade("ID_ENTIDADE");
    // Puts the record in edit even when the user changed nothing, because the entity's data is
    // copied into it below.
    EditaRegistro();
    // Orders, links and commissions key on the agent's code: a stored code is never changed; a
    // new record takes the entity's code unless another entity's agent already holds it.
    if (vazio(qryRepresentante.FieldByName("CODIGO_REPRESENTANTE"))) {
        db::Query q("Data_Base");
        q.SQL.Add(
            "SELECT /* PRG #4379 */ ID_ENTIDADE FROM MERIX_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :p_codigo_entidade");
        // For example, if the entity's code is 120 and no agent has it, the new agent becomes 120.
        // If another entity's agent holds 120, the save is refused and nothing is written.
        q.ParamByName("p_codigo_entidade").AsVariant(codigoEntidade);
        q.Open();
        if (q.IsEmpty()) {
            qryRepresentante.FieldByName("CODIGO_REPRESENTANTE").AsVariant(codigoEntidade);
        } else if (q.FieldByName("ID_ENTIDADE").AsFloat() != idEntidade.asFloat()) {
            Recusa("O código " + codigoEntidade.asString() +
                       " já pertence ao agente de outra entidade. O agente não pode ser gravado com este código.",
                   ui::MB_ICONWARNING, tsComissoes, nullptr);
        }
    }
    TEntidade e;
    // The agent row keeps its own copy of the entity's identity, address and contact data. It is
    // overwritten on every save, so the detail window is the place to change these fields.
    detalhe_->PegaDadosEntidade(e);
    auto texto = [&](const char* campo, const std::string& v) { qryRepresentante.FieldByName(campo).AsString(v); };
    qryRepresentante.FieldByName("ID_ENTIDADE").AsVariant(idEntidade);
    texto("TIPO_PESSOA", e.TipoPessoa);
    texto("CGC_CPF", e.CGC);
    texto("INSCRICAO_ESTADUAL_RG", e.IE);
    texto("RAZAO_SOCIAL", e.Nome);
    texto("NOME_FANTASIA", e.Fantasia);
    texto("CEP", e.CEP);
    texto("ENDERECO", e.Endereco);
    texto("NUMERO", e.Numero);
    texto("BAIRRO", e.Bairro);
    texto("CIDADE", e.Cidade);
    texto("UF", e.UF);
    texto("CAIXA_POSTAL", e.CaixaPostal);
    texto("E_MAIL", e.EMail);
    texto("FONE", e.Fone);
    texto("FAX", e.FAX);
    texto("FONE_CELULAR", e.Celular);
    try {
        // Post runs the saving rules and keeps the row in the cache; ApplyUpdates then writes it
        // through EscreveRepresentante. A refusal by a rule therefore comes before any write.
        qryRepresentante.Post();
        qryRepresentante.ApplyUpdates();
    } catch (...) {
        // If Post succeeded but the write failed, the row sits posted in the cache and out of
        // edit. Reopening the edit keeps the user's changes and makes the window still count as
        // unsaved. A refused Post is still in edit and needs nothing here.
        if (qryRepresentante.Active() && !Editando() && qryRepresentante.UpdatesPending()) qryRepresentante.Edit();
        throw;
    }
    // Reached only after a successful write; it clears the cache so the same change is not applied
    // again.
    qryRepresentante.CommitUpdates();
    return true;
}

bool TF_Entidade2_Representante::PreparaLista() {
    // Linked rows hang on the agent's code, so a new or changed agent is saved before a list is
    // edited. A refusal by the rules aborts here and the caller does not go on.
    if (Editando() || qryRepresentante.IsEmpty()) GravaRepresentante();
    if (vazio(qryRepresentante.FieldByName("CODIGO_REPRESENTANTE"))) return false;
    // Leaves the agent in edit again after the save, so closing the window afterwards asks the
    // saving question.
    qryRepresentante.Edit();
    return true;
}

void TF_Entidade2_Representante::Recusa(const std::string& texto, unsigned icone, ui::TTabSheet* aba, QWidget* foco) {
    ui::Messages::MessageBox(texto, "Atenção", ui::MB_OK | icone);
    // The page is switched before the focus is tested, since a control on a page that is behind
    // another is not visible and would be passed over. A null page leaves the current one showing.
    if (aba) PageControl1->setActivePage(aba);
    if (foco && foco->isEnabled() && foco->isVisible()) foco->setFocus(Qt::OtherFocusReason);
    // Raises, so this method does not return. The rules depend on that: they read a query's fields
    // right after refusing an empty result, with no else branch.
    ui::Abort();
}

// Pairs a name with each rule. The order matters: the first rule may clear the team type that the
// second would otherwise refuse, and the account rule fills in a stored column just before the
// post is completed.
std::vector<TF_Entidade2_Representante::RegraGravacao> TF_Entidade2_Representante::RegrasGravacao() {
    db::Dataset& r = qryRepresentante;
    // Each rule holds its own copy of this helper because the rules run after this method has
    // returned, when the local one no longer exists.
    auto f = [&r](const char* nome) -> db::Field& { return r.FieldByName(nome); };
    return {
        {"comissão por equipe",
         [&, f] {
             // isHidden is true only when the box itself was hidden, not when its page merely lies
             // behind another. A visibility test would wipe the team commission whenever the user
             // saved from a different tab.
             if (gbComissaoEquipe->isHidden()) {
                 f("RECEBE_COMISSAO_EQUIPE").AsInteger(0);
                 f("ID_TIPO_COMISSAO_EQUIPE").Clear();
                 return;
             }
             if (f("RECEBE_COMISSAO_EQUIPE").AsFloat() != 1) return;
             if (vazio(f("ID_TIPO_COMISSAO_EQUIPE")))
                 Recusa("É necessário informar o Tipo de Comissão referente a Comissão por Equipe!", ui::MB_ICONWARNING,
                        tsComissoes, DBEdit7);
             // COMPOSICAO comes from the team type's join and is not stored in the agent row.
             if (f("COMPOSICAO").AsString() != "S")
                 Recusa("O Tipo Comissão por Equipe informado não é do Tipo Método Apuração Padrão! Informe outro Tipo "
                        "Comissão que seja do Tipo Método Apuração Padrão.",
                        ui::MB_ICONWARNING, tsComissoes, DBEdit7);
         }},
        {"tipo de comissão por equipe sem a marca",
         [&, f] {
             // The reverse of the rule above: a team type without the mark is refused. With the
             // box hidden the type has already been cleared, so this passes.
             if (!vazio(f("ID_TIPO_COMISSAO_EQUIPE")) && f("RECEBE_COMISSAO_EQUIPE").AsFloat() != 1)
                 Recusa("É necessário marcar o parâmetro \"Recebe Comissão por Equipe\" quando o \"Tipo Comissão\" for "
                        "informado!",
                        ui::MB_ICONWARNING, tsComissoes, adrRecebe_comissao_equipe);
         }},
        {"tipos de comissão cadastrados",
         [&, f] {
             // A type typed by hand and refused on leaving the edit would otherwise be stored.
             for (auto [campo, edit] : {std::pair{"ID_TIPO_COMISSAO", DBEdit1}, std::pair{"ID_TIPO_COMISSAO_EQUIPE", DBEdit7}}) {
                 // Both types are optional, so a null one is skipped. A filled one must have a
                 // description in TIPO_COMISSAO, and the refusal puts the focus on the edit it was
                 // typed in.
                 if (f(campo).IsNull()) continue;
                 if (U_MERIX::BuscaCampo("MERIX_FIN.TIPO_COMISSAO", "DESCRICAO", "ID_TIPO_COMISSAO", "", f(campo).AsVariant())
                         .isNull())
                     Recusa("Tipo de Comissão não Cadastrado !", ui::MB_ICONERROR, tsComissoes, edit);
             }
         }},
        {"gerente",
         [&, f] {
             if (f("CODIGO_GERENTE").IsNull()) return;
             db::Query q("Data_Base");
             q.SQL.Add("SELECT /* PRG #4379 */ CODIGO_REPRESENTANTE FROM MERIX_FIN.REPRESENTANTE");
             q.SQL.Add(" WHERE CODIGO_REPRESENTANTE = :p_codigo_gerente");
             // The manager has to be an agent of type S or G; a code that exists under another
             // type finds no row and is refused just like an unknown one.
             q.SQL.Add("   AND TIPO_AGENTE IN ('S','G')");
             q.ParamByName("p_codigo_gerente").AsVariant(f("CODIGO_GERENTE").AsVariant());
             q.Open();
             // The team tab is shown only for some companies. When it is hidden, null is passed so
             // that the message appears without switching to a tab the user cannot see.
             if (q.IsEmpty())
                 Recusa("ATENÇÃO: O Gerente deve ser um Agente do Tipo \"Supervisor\" ou \"Gerente\"", ui::MB_ICONWARNING,
                        TabSheet3->TabVisible() ? TabSheet3 : nullptr, dbdtCODIGO_GERENTE);
         }},
        {"conta contábil",
         [&, f] {
             // The user works with the account number, while the row stores the account's internal
             // code. An empty number therefore clears the code, so that no earlier account stays
             // behind.
             if (f("NUMERO_CONTA").IsNull()) {
                 f("CODIGO_CONTA_CONTABIL").Clear();
                 return;
             }
             db::Query q("Data_Base");
             q.SQL.Add(
                 "SELECT /* PRG #4379 */ codigo_conta_contabil, ativa,"
                 " merix_fis.pkg_conta_contabil.possui_filhos(codigo_conta_contabil) possui_filhos"
                 "  FROM MERIX_FIS.CONTA_CONTABIL WHERE conta = :conta");
             q.ParamByName("conta").AsVariant(f("NUMERO_CONTA").AsVariant());
             q.Open();
             if (q.IsEmpty()) Recusa("Conta Contábil não cadastrada!", ui::MB_ICONERROR, Preferencias, DBEdit19);
             if (q.FieldByName("ativa").AsFloat() == 0)
                 Recusa("Conta Contábil informada está desativada!", ui::MB_ICONERROR, Preferencias, DBEdit19);
             // Only a last-level account is accepted; one with child accounts is refused.
             if (q.FieldByName("possui_filhos").AsFloat() > 0)
                 Recusa("A conta contábil não é do último nível !", ui::MB_ICONERROR, Preferencias, DBEdit19);
             f("CODIGO_CONTA_CONTABIL").AsVariant(q.FieldByName("codigo_conta_contabil").AsVariant());
         }},
        {"alteração do tipo de comissão",
         [&, f] {
             // Compared with the type FormShow read. If it was 3 and is now 5, the server's time
             // and the current user are stamped; if it is 3 again at saving, the existing stamp is
             // kept.
             if (f("ID_TIPO_COMISSAO").AsFloat() == tipoComissaoAnterior) return;
             f("DATA_ALTERACAO_TIPO_COMISSAO").AsDateTime(db::DateTime{U_MERIX::DataHoraServidor()});
             f("USUARIO_ALTERA_TIPO_COMISSAO").AsString(U_MERIX::UsuarioAtual());
         }},
    };
}

void TF_Entidade2_Representante::B_GravaClick() {
    // The window closes with mrOk only after a completed save. A refused one aborts before the
    // result is set and the window stays open for correction.
    if (B_Grava->isEnabled() && GravaRepresentante()) setModalResult(ui::mrOk);
}

// Saves and discards nothing by itself; what happens to pending changes is decided in
// FormCloseQuery.
void TF_Entidade2_Representante::B_SairClick() { setModalResult(ui::mrCancel); }

void TF_Entidade2_Representante::FormCloseQuery(bool& podeFechar) {
    // A numbering batch still being typed is written as leaving its grid writes it (the toolbar's
    // buttons take no focus, so the grid is never left); a refusal keeps the window open.
    if (!ui::dispatch([this] { Q_Numeracao_Pedidos.CheckBrowseMode(); }, this)) {
        podeFechar = false;
        return;
    }
    if (!Editando()) return;
    const int r = ui::Messages::MessageBox("Deseja gravar os dados?", "Mensagem", ui::MB_YESNOCANCEL | ui::MB_ICONQUESTION);
    if (r == ui::IDYES) {
        // A failed or refused save makes dispatch return false, which keeps the window open with
        // the record still in edit.
        if (!ui::dispatch([this] { GravaRepresentante(); }, this)) podeFechar = false;
    } else if (r == ui::IDNO) {
        // The closing checks below look at the record as it was written.
        gravando_ = true;
    } else {
        podeFechar = false;
    }
}

bool TF_Entidade2_Representante::VerificaFechamento() {
    // Despite its name, the flag carries the "No" answer from FormCloseQuery. It is read and reset
    // at once, so if a check below keeps the window open, the next attempt asks the question
    // afresh.
    const bool descartar = gravando_;
    gravando_ = false;
    // Every row has to carry a total of exactly 100. With totals of 100, 100 and 80, the loop
    // stops at the third row with the "menor" message and leaves the cursor there. An agent
    // without criteria passes.
    for (Q_PagamentoComissao.First(); Q_PagamentoComissao.Active() && !Q_PagamentoComissao.Eof(); Q_PagamentoComissao.Next()) {
        const double total = Q_PagamentoComissao.FieldByName("PERCENTUAL_TOTAL").AsFloat();
        if (total > 100 || total < 100) {
            ui::Messages::MessageBox(total > 100 ? "O Percentual Pagamento não pode ser maior que 100%"
                                                 : "O Percentual Pagamento não pode ser menor que 100%",
                                     "Atenção", ui::MB_OK | ui::MB_ICONINFORMATION);
            PageControl1->setActivePage(tsComissoes);
            PageControl3->setActivePageIndex(1);
            return false;
        }
    }
    if (B_Grava->isEnabled()) {
        Q_Valida_Agente.Close();
        Q_Valida_Agente.ParamByName("CODIGO_EMPRESA").AsInteger(U_MERIX::EmpresaAtual());
        Q_Valida_Agente.Open();
        // A company with no parameter row requires neither a region nor a grouping.
        const bool regiao = !Q_Valida_Agente.IsEmpty() && Q_Valida_Agente.FieldByName("REGIAO_VENDA_AGENTE").AsFloat() == 1;
        const bool agrupamento =
            !Q_Valida_Agente.IsEmpty() && Q_Valida_Agente.FieldByName("AGRUPAMENTO_AGENTE").AsFloat() == 1;
        Q_Valida_Agente.Close();
        if (regiao) {
            // The region links hold the agent's code, which need not be the entity's.
            AbreRegioes();
            if (Q_Setor.IsEmpty() && !Excluiu_Regiao_Representante) {
                ui::Messages::MessageBox("É necessário o Agente possuir um Setor/Região de Venda!!!", "", ui::MB_OK);
                return false;
            }
        }
        if (agrupamento) {
            // The grouping is stored under the agent's code, which need not be the entity's.
            Q_Agrupamento_Agente.Close();
            Q_Agrupamento_Agente.ParamByName("CODIGO_REPRESENTANTE").AsVariant(CodigoRepresentante());
            Q_Agrupamento_Agente.Open();
            const bool vazioAgrupamento = Q_Agrupamento_Agente.IsEmpty();
            Q_Agrupamento_Agente.Close();
            if (vazioAgrupamento) {
                ui::Messages::MessageBox("É necessário definir o Tipo do Agente (Atacado ou Varejo)!!!", "", ui::MB_OK);
                return false;
            }
        }
    }
    // A "No" to the saving question drops the record's changes with the window.
    if (descartar && Editando()) {
        // Done last, so a close refused by a check above loses none of the typed changes. Cancel
        // ends the edit under way and CancelUpdates then drops what was already posted to the
        // cache.
        qryRepresentante.Cancel();
        qryRepresentante.CancelUpdates();
    }
    return true;
}
