// The client's preferences page: the billing and shipping references with their look-ups, the
// commercial and fiscal switches, and the sub-pages of fixed due days and freight. Every field is
// a column of the client row, written by the client's save.
#include <QGridLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "framework/PaginasSobDemanda.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "ledgerpatch/entities/U_Tipo_Tabela.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "ui_U_Entidade2_Cliente_Preferencias.h"

namespace {

// The refusal of a look-up field: an error box, the focus back on the edit, the operation ends.
[[noreturn]] void recusaCampo(const std::string& texto, QWidget* edit) {
    // Callers clear the fields they reject before coming here, because control does not return to
    // them.
    ui::Messages::MessageBox(texto, ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONERROR);
    // A hidden or disabled edit cannot take the focus, so it is tested first.
    if (edit->isVisible() && edit->isEnabled()) edit->setFocus(Qt::OtherFocusReason);
    ui::Abort();
}

// The edit's text as a whole number; Null when it is none.
db::Value inteiro(const QString& texto) {
    // The flag tells a typed zero from a failed conversion: " 12 " gives 12, "0" gives 0, "12a"
    // and an empty text give Null.
    bool ok = false;
    const long long n = texto.trimmed().toLongLong(&ok);
    return ok ? db::Value(n) : db::Value();
}

// Binds a control to a client column by its actual type. A control of another type is passed over
// silently, so the combos and the weekday check group are bound directly where they are made.
void liga(QWidget* c, ui::TDataSource* ds, const char* campo) {
    if (auto* e = qobject_cast<ui::TDBEdit*>(c)) {
        e->setDataSource(ds);
        e->setDataField(campo);
    } else if (auto* t = qobject_cast<ui::TDBText*>(c)) {
        t->setDataSource(ds);
        t->setDataField(campo);
    } else if (auto* k = qobject_cast<ui::TDBCheckBox*>(c)) {
        // The values first: a switch bound to an open row shows the row's value as it binds.
        k->ValueChecked = "1";
        k->ValueUnchecked = "0";
        k->setDataSource(ds);
        k->setDataField(campo);
    } else if (auto* r = qobject_cast<ui::TDBRadioGroup*>(c)) {
        r->setDataSource(ds);
        r->setDataField(campo);
    }
}

}  // namespace

// Prepares the two list queries without opening them; SeguePreferencias does that. It must run
// before criaFrete, which hands DS_ModalidadeFrete to the freight combo.
void TF_Entidade2_Cliente::montaPreferencias() {
    Q_ModalidadeFrete.Name = "Q_ModalidadeFrete";
    // TO_NUMBER sorts code 2 before 10, where text order would put "10" first; it also requires
    // each code to be numeric. DESCRICAO_MODALIDADE, the code and description cut to 100
    // characters, is the column the freight combo shows.
    Q_ModalidadeFrete.SQL.Add(
        "SELECT M.*, DECODE(M.TIPO_TRANSPORTE, 'P', 'Próprio', 'T', 'Terceiro', 'X', '-') TIPO_TRANSPORTE_DESC, "
        "SUBSTR(M.CODIGO_MODALIDADE_FRETE || ' - ' || DESCRICAO, 1, 100) DESCRICAO_MODALIDADE FROM "
        "MERIX_FIS.MODALIDADE_FRETE_NFE M ORDER BY TO_NUMBER(M.CODIGO_MODALIDADE_FRETE) ASC");
    DS_ModalidadeFrete = new ui::TDataSource("DS_ModalidadeFrete", this);
    DS_ModalidadeFrete->setDataSet(&Q_ModalidadeFrete);
    Q_HorarioRecebimento.Name = "Q_HorarioRecebimento";
    // Grouping gives each distinct hour once, however many clients share it.
    Q_HorarioRecebimento.SQL.Add(
        "select horario_recebimento from merix_fin.cliente where horario_recebimento is not null group by "
        "horario_recebimento order by horario_recebimento asc");
}

// Creates the page's controls, binds them to the client row and attaches the look-ups. The control
// members are set here, so whatever uses them has to wait for this method, which is why
// MostraPreferencias asks whether the page is built.
void TF_Entidade2_Cliente::criaPreferencias() {
    auto* campos = new QWidget(tsPreferencias);
    camposPreferencias_ = campos;
    Ui::TF_Entidade2_Cliente_Preferencias tela;
    tela.setupUi(campos);
    // The fields go in at position 0, above what the page's layout already holds.
    if (auto* l = qobject_cast<QVBoxLayout*>(tsPreferencias->layout())) l->insertWidget(0, campos);
    DBETIPOTAB = tela.DBETIPOTAB;
    dbeTipoFaturamento = tela.dbeTipoFaturamento;
    edtArquivoExportarFaturamento = tela.edtArquivoExportarFaturamento;
    DBE_LayoutEtiqueta = tela.DBE_LayoutEtiqueta;
    DBEdit_LayoutExpedicao = tela.DBEdit_LayoutExpedicao;
    DBEditFormaAnaliseCredito = tela.DBEditFormaAnaliseCredito;
    b_tipo_tabela = tela.b_tipo_tabela;
    b_cad_tipo_tabela = tela.b_cad_tipo_tabela;
    b_TipoFaturamento = tela.b_TipoFaturamento;
    btnArquivoExportarFaturamento = tela.btnArquivoExportarFaturamento;
    Btn_LayoutEtiqueta = tela.Btn_LayoutEtiqueta;
    btn_LayoutExpedicao = tela.btn_LayoutExpedicao;
    b_formaAnaliseCredito = tela.b_formaAnaliseCredito;
    DBText8 = tela.DBText8;
    DBText10 = tela.DBText10;
    txtArquivoExportarFaturamento = tela.txtArquivoExportarFaturamento;
    DBText3 = tela.DBText3;
    DBText9 = tela.DBText9;
    DBTxt_Layout = tela.DBTxt_Layout;
    cxDBCB_HorarioRecebimento = tela.cxDBCB_HorarioRecebimento;
    DBCHK_enviaemail = tela.DBCHK_enviaemail;
    DBCkB_Calcula_Icmsst_Antecipado = tela.DBCkB_Calcula_Icmsst_Antecipado;
    RdG_MotivoAntecipacaoICMSST = tela.RdG_MotivoAntecipacaoICMSST;
    DBRadioGroup1 = tela.DBRadioGroup1;
    b_cad_tipo_tabela->setToolTip(QStringLiteral("Cadastrar Tipo de Tabela"));

    // One entry for each control and its client column; a new field needs an entry here and a type
    // that liga knows. Controls named through tela have no member assigned here, so
    // SeguePreferencias finds DBCheckBox10 by its object name.
    const std::pair<QWidget*, const char*> colunas[] = {
        {DBETIPOTAB, "ID_TIPO_TABELA"},
        {DBText8, "DESCRICAO_TIPO_TABELA"},
        {dbeTipoFaturamento, "ID_TIPO_FATURAMENTO"},
        {DBText10, "DESCRICAO_TIPO_FATURAMENTO"},
        {edtArquivoExportarFaturamento, "ID_ARQUIVO_FATURAMENTO"},
        {txtArquivoExportarFaturamento, "DESCRICAO_ARQUIVO_FATURAMENTO"},
        {DBE_LayoutEtiqueta, "LAYOUT_ETQ_CLIENTE_EXPEDICAO"},
        {DBText3, "LAYOUT_ETQ_CLIENTE_DESCRICAO"},
        {DBEditFormaAnaliseCredito, "FORMA_ANALISE_CREDITO"},
        {DBText9, "DESC_FORMA_ANALISE_CREDITO"},
        {DBEdit_LayoutExpedicao, "ID_LAYOUT_ARQUIVO_EXP_REC"},
        {DBTxt_Layout, "DESCRICAO_LAYOUT"},
        {DBCHK_enviaemail, "ENVIAR_ARQUIVO_EXPEDICAO_EMAIL"},
        {DBCkB_Calcula_Icmsst_Antecipado, "CALCULA_ICMSST_ANTECIPADO"},
        {RdG_MotivoAntecipacaoICMSST, "MOTIVO_ICMSST_ANTECIPADO"},
        {tela.DBCheckBox4, "INCLUIR_TAXA_ADICIONAL"},
        {tela.DBCheckBox5, "PERMITIR_DESCONTO_ESPECIAL"},
        {tela.DBCheckBox6, "REGIME_RICMS_DECRETO_49113"},
        {tela.DBCheckBox3, "INCLUIR_TELEMARKETING"},
        {DBRadioGroup1, "UTILIZA_PARAMETRO_EXPORTACAO"},
        {tela.DBCheckBox9, "ISENTA_PEPS"},
        {tela.DBCheckBox10, "CONSUMIDOR_FINAL"},
        {tela.DBCheckBoxIsenscaoSubstituicao, "ISENTO_SUBSTITUICAO_TRIBUTARIA"},
        {tela.ckbExigeInfPedidoCompraXML, "EXIGE_INF_PEDIDO_COMPRA_XML"},
        {tela.ckbExpedirProdutosVencidos, "PERMITE_EXPEDIR_PROD_VENCIDO"},
        {tela.cbxImprimePesoPadrao, "IMPRIMIR_PESO_PADRAO_DANFE"},
        {tela.DBCHK_LiminarExcluirICMS, "LIMINAR_EXCLUIR_ICMS_BASE_PIS"},
    };
    RdG_MotivoAntecipacaoICMSST->setItems({QStringLiteral("Possui Liminar"), QStringLiteral("Envia Guia Paga")});
    // Values match items by position: "0" is "Possui Liminar", the motive that
    // DBCkB_Calcula_Icmsst_AntecipadoClick falls back to.
    RdG_MotivoAntecipacaoICMSST->setValues({"0", "1"});
    RdG_MotivoAntecipacaoICMSST->setColumns(2);
    DBRadioGroup1->setItems({QStringLiteral("Usar moeda do parâmetro exportação"), QStringLiteral("Gerar na moeda nacional")});
    // The order is reversed here: the first item stores "1" and the second "0".
    DBRadioGroup1->setValues({"1", "0"});
    DBRadioGroup1->setColumns(2);
    // Binding comes after the radio groups have their items and values, so a row's value already
    // has a list to be matched against.
    for (const auto& [controle, coluna] : colunas) liga(controle, dsCliente, coluna);
    cxDBCB_HorarioRecebimento->setDataSource(dsCliente);
    cxDBCB_HorarioRecebimento->setDataField("HORARIO_RECEBIMENTO");
    if (QLineEdit* e = cxDBCB_HorarioRecebimento->lineEdit()) {
        e->setMaxLength(50);
        // textEdited is emitted for the user's typing and not for setText, so the change made
        // inside does not call this handler again. setText moves the cursor to the end; putting it
        // back lets the user go on typing in the middle of the text.
        QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            if (t != t.toUpper()) {
                const int pos = e->cursorPosition();
                e->setText(t.toUpper());
                e->setCursorPosition(pos);
            }
        });
    }

    // Code fields are configured in two ways: this one and TipoFaturamento name the table, column
    // and key of the description, while the four after them supply their own saida handler.
    TipoTabela = std::make_unique<fw::CampoCodigo>(fw::CampoCodigo::Config{
        .edit = DBETIPOTAB, .botao = b_tipo_tabela, .descricao = "DESCRICAO_TIPO_TABELA", .tabela = "MERIX_VEN.Tipo_Tabela",
        .coluna = "Descricao", .chave = "ID_TIPO_TABELA",
        .pesquisa = [] {
            return entidade::PesquisaGlobal("SELECT /*PRG#4358*/ Descricao \"Descrição\", Id_Tipo_Tabela \"Código\" "
                                            "  FROM MERIX_VEN.Tipo_Tabela WHERE Descricao like :wordsearch ",
                                            2, true);
        }});
    TipoFaturamento = std::make_unique<fw::CampoCodigo>(fw::CampoCodigo::Config{
        .edit = dbeTipoFaturamento, .botao = b_TipoFaturamento, .descricao = "DESCRICAO_TIPO_FATURAMENTO",
        .tabela = "MERIX_VEN.Tipo_Faturamento", .coluna = "Descricao", .chave = "Id_Tipo_Faturamento",
        .pesquisa = [] {
            return entidade::PesquisaGlobal("SELECT /*PRG#4358*/ Descricao \"Descrição\", Id_Tipo_Faturamento \"Código\" "
                                            "  FROM MERIX_VEN.Tipo_Faturamento WHERE Descricao like :wordsearch ",
                                            2, true);
        }});
    // Look-ups whose empty code empties the description and whose unknown code leaves it empty.
    auto descricaoOuVazio = [this](ui::TDBEdit* edit, const char* descricao, const char* tabela, const char* coluna,
                                   const char* chave) {
        // The column and table names are captured as bare pointers. That holds because the callers
        // pass string literals, which outlive the handler; text from a temporary string would not.
        return [this, edit, descricao, tabela, coluna, chave] {
            db::Field& d = qryCliente.FieldByName(descricao);
            const db::Value codigo = inteiro(edit->text());
            // A text such as "7x" is treated like an empty one: the description is cleared and no
            // message appears, unlike the two layout fields, which refuse it.
            if (edit->text().trimmed().isEmpty() || codigo.isNull()) {
                d.Clear();
                return;
            }
            d.AsVariant(U_MERIX::BuscaCampo(tabela, coluna, chave, "", codigo));
        };
    };
    ArquivoFaturamento = std::make_unique<fw::CampoCodigo>(fw::CampoCodigo::Config{
        .edit = edtArquivoExportarFaturamento,
        .botao = btnArquivoExportarFaturamento,
        .saida = descricaoOuVazio(edtArquivoExportarFaturamento, "DESCRICAO_ARQUIVO_FATURAMENTO",
                                  "MERIX_VEN.ARQUIVO_FATURAMENTO", "DESCRICAO", "ID_ARQUIVO_FATURAMENTO"),
        .pesquisa = [] {
            return entidade::PesquisaGlobal5(
                "SELECT /*PRG#4358*/ AF.ID_ARQUIVO_FATURAMENTO \"Código\",                 AF.DESCRICAO \"Descrição\"   "
                "                                FROM MERIX_VEN.ARQUIVO_FATURAMENTO AF ORDER BY AF.DESCRICAO ASC ",
                1, 1, 2, "");
        }});
    FormaAnaliseCredito = std::make_unique<fw::CampoCodigo>(fw::CampoCodigo::Config{
        .edit = DBEditFormaAnaliseCredito,
        .botao = b_formaAnaliseCredito,
        .saida = descricaoOuVazio(DBEditFormaAnaliseCredito, "DESC_FORMA_ANALISE_CREDITO",
                                  "MERIX_FIN.TIPO_ANALISE_CREDITO", "DESCRICAO", "ID_TIPO_ANALISE_CREDITO"),
        .pesquisa = [] {
            return entidade::PesquisaGlobal5(
                "SELECT ID_TIPO_ANALISE_CREDITO \"Código\"       ,DESCRICAO \"Descrição\"   FROM "
                "MERIX_FIN.TIPO_ANALISE_CREDITO  ORDER BY ID_TIPO_ANALISE_CREDITO ",
                1, 1, 2, "");
        }});
    // The search offers active layouts, but a code can also be typed, so DBE_LayoutEtiquetaExit
    // tests existence and activity itself.
    LayoutEtiqueta = std::make_unique<fw::CampoCodigo>(fw::CampoCodigo::Config{
        .edit = DBE_LayoutEtiqueta,
        .botao = Btn_LayoutEtiqueta,
        .saida = [this] { DBE_LayoutEtiquetaExit(); },
        .pesquisa = [] {
            return entidade::PesquisaGlobal5(
                "SELECT /*PRG#4358*/ id_layout_exp \"Código\"  ,     descricao \"Descrição\"                FROM "
                "merix_ven.layout_exp                 WHERE ativo = 1                            ",
                1, 1, 2, "");
        }});
    // The search's two conditions, expedition type and active, are tested again in
    // DBEdit_LayoutExpedicaoExit for typed codes. A change to one place needs the same change in
    // the other.
    LayoutArquivo = std::make_unique<fw::CampoCodigo>(fw::CampoCodigo::Config{
        .edit = DBEdit_LayoutExpedicao,
        .botao = btn_LayoutExpedicao,
        .saida = [this] { DBEdit_LayoutExpedicaoExit(); },
        .pesquisa = [] {
            return entidade::PesquisaGlobal5(
                "SELECT id_layout_arquivo_exp_rec \"Código\"     ,     descricao                 \"Descrição\"  FROM "
                "merix_ven.layout_arquivo_exp_rec       WHERE expedicao = 1                            AND ativo     = 1 "
                "                         ",
                1, 1, 2, "");
        }});
    b_cad_tipo_tabela->OnClick = [this] { b_cad_tipo_tabelaClick(); };

    // clicked is not emitted when code sets the check state, so showing a row does not run these
    // handlers. SeguePreferencias therefore calls HabilitaLayoutArquivo itself, and the motive
    // handler, which can write to the row, stays tied to the user's click.
    QObject::connect(DBCHK_enviaemail, &QCheckBox::clicked, this, [this] { HabilitaLayoutArquivo(); });
    QObject::connect(DBCkB_Calcula_Icmsst_Antecipado, &QCheckBox::clicked, this,
                     [this] { ui::dispatch([this] { DBCkB_Calcula_Icmsst_AntecipadoClick(); }, this); });
    // Made with the fields: the preferences' sub-pages take the height of the tallest of them.
    criaDiasFixos();
    criaFrete();
}

// The check box governs the whole group box, and the radio group inside it chooses between the
// month-day edit and the weekday checks. Both levels are applied by chkDiasFixosClick.
void TF_Entidade2_Cliente::criaDiasFixos() {
    auto* dias = new QVBoxLayout(tbDiasFixos);
    chkDiasFixos = new ui::TDBCheckBox(tbDiasFixos);
    chkDiasFixos->setObjectName("chkDiasFixos");
    chkDiasFixos->setText(QStringLiteral("Utiliza Dias Fixos de Vencimento"));
    liga(chkDiasFixos, dsCliente, "UTILIZA_DIAS_FIXOS_VENCIMENTO");
    grbDiasFixos = new QGroupBox(tbDiasFixos);
    grbDiasFixos->setObjectName("grbDiasFixos");
    auto* grade = new QGridLayout(grbDiasFixos);
    rdgTipoMes = new ui::TDBRadioGroup(grbDiasFixos);
    rdgTipoMes->setObjectName("rdgTipoMes");
    rdgTipoMes->setItems({QStringLiteral("Dias do Mês Permitidos"), QStringLiteral("Dias Semana Permitidos")});
    // rdgTipoMesClick compares against these same letters, so they have to change together.
    rdgTipoMes->setValues({"M", "S"});
    liga(rdgTipoMes, dsCliente, "TIPO_DIAS_PERMITIDOS");
    edtDiasPermitidos = new ui::TDBEdit(grbDiasFixos);
    edtDiasPermitidos->setObjectName("edtDiasPermitidos");
    liga(edtDiasPermitidos, dsCliente, "DIAS_VENCIMENTO_PERMITIDOS");
    // The filter sees one key at a time and cannot judge a number: "45" can be typed. The range
    // from 1 to 31 is tested by DiasDoMesValidos.
    edtDiasPermitidos->OnKeyPress = [](QChar& ch) { FiltraTeclaDias(ch); };
    auto* dica = new QLabel(QStringLiteral("(Informe valores entre 1 e 31, separados por vírgula)"), grbDiasFixos);
    rdgDiasSemana = new ui::TDBCheckGroup(grbDiasFixos);
    rdgDiasSemana->setObjectName("rdgDiasSemana");
    rdgDiasSemana->setItems({QStringLiteral("Dom"), QStringLiteral("Seg"), QStringLiteral("Ter"), QStringLiteral("Qua"),
                             QStringLiteral("Qui"), QStringLiteral("Sex"), QStringLiteral("Sab")});
    // Numbers follow the item order from Sunday, so "Qua" is stored as 4.
    rdgDiasSemana->setValues({"1", "2", "3", "4", "5", "6", "7"});
    rdgDiasSemana->setColumns(7);
    rdgDiasSemana->setDataSource(dsCliente);
    rdgDiasSemana->setDataField("DIAS_SEMANA_PERMITIDOS");
    // The radio group spans both rows: the month days stand in the first and the weekdays in the
    // second, in the order of its two options.
    grade->addWidget(rdgTipoMes, 0, 0, 2, 1);
    grade->addWidget(edtDiasPermitidos, 0, 1);
    grade->addWidget(dica, 0, 2);
    grade->addWidget(rdgDiasSemana, 1, 1, 1, 2);
    grade->setColumnStretch(2, 1);
    dias->addWidget(chkDiasFixos);
    dias->addWidget(grbDiasFixos);
    dias->addStretch(1);
    QObject::connect(chkDiasFixos, &QCheckBox::clicked, this, [this] { chkDiasFixosClick(); });
    rdgTipoMes->OnClick = [this] { rdgTipoMesClick(); };
}

void TF_Entidade2_Cliente::criaFrete() {
    auto* frete = new QGridLayout(TabSheet5);
    chkCobrarFreteVenda = new ui::TDBCheckBox(TabSheet5);
    chkCobrarFreteVenda->setObjectName("chkCobrarFreteVenda");
    chkCobrarFreteVenda->setText(QStringLiteral("Cobrar Frete Venda"));
    liga(chkCobrarFreteVenda, dsCliente, "COBRAR_FRETE_VENDA");
    cmdCombobox = new ui::TDBLookupComboBox(TabSheet5);
    cmdCombobox->setObjectName("cmdCombobox");
    cmdCombobox->KeyField = "CODIGO_MODALIDADE_FRETE";
    // This is an alias computed in the SQL of Q_ModalidadeFrete, not a table column; renaming it
    // there would leave the combo without its text. The code in KeyField is what goes to the
    // client row.
    cmdCombobox->ListField = "DESCRICAO_MODALIDADE";
    cmdCombobox->setListSource(DS_ModalidadeFrete);
    cmdCombobox->setDataSource(dsCliente);
    cmdCombobox->setDataField("CODIGO_MODALIDADE_FRETE");
    cmdCombobox->setMinimumWidth(320);
    auto* rotuloModalidade = new QLabel(QStringLiteral("Modalidade Frete"), TabSheet5);
    rotuloModalidade->setBuddy(cmdCombobox);
    frete->addWidget(chkCobrarFreteVenda, 0, 0, 1, 2);
    frete->addWidget(rotuloModalidade, 1, 0);
    frete->addWidget(cmdCombobox, 1, 1);
    // Column 2 and row 2 hold no control; they take the spare space and keep the fields at the top
    // left.
    frete->setColumnStretch(2, 1);
    frete->setRowStretch(2, 1);
}

// Checks a typed label layout and fills its description. An empty code is accepted and clears the
// description, while an unknown or inactive one is refused with the focus back on the edit.
// Outside an edit nothing is tested.
void TF_Entidade2_Cliente::DBE_LayoutEtiquetaExit() {
    if (!Editando()) return;
    db::Field& descricao = qryCliente.FieldByName("LAYOUT_ETQ_CLIENTE_DESCRICAO");
    const QString texto = DBE_LayoutEtiqueta->text().trimmed();
    if (texto.isEmpty()) {
        descricao.Clear();
        return;
    }
    // A text that is no number names no layout either.
    const db::Value codigo = inteiro(texto);
    const db::Value d =
        codigo.isNull() ? db::Value() : U_MERIX::BuscaCampo("MERIX_VEN.LAYOUT_EXP", "DESCRICAO", "ID_LAYOUT_EXP", "", codigo);
    // An unknown 45 ends here with "Layout (45) inexistente!" and an empty description; the code
    // column itself is not cleared, unlike in DBEdit_LayoutExpedicaoExit.
    if (d.isNull() || d.asString().empty()) {
        descricao.Clear();
        recusaCampo("Layout (" + texto.toStdString() + ") inexistente! Por favor, verifique!", DBE_LayoutEtiqueta);
    }
    // The code is a number by now, since a Null one gave a Null description and was refused above.
    if (U_MERIX::LayoutExportacaoAtivo(codigo.asFloat()) == 0) {
        descricao.Clear();
        recusaCampo("O Layout (" + texto.toStdString() + ") encontra-se inativo! Por favor, verifique! ", DBE_LayoutEtiqueta);
    }
    // Written last, so a description stands in the row just for a layout that passed both tests.
    descricao.AsVariant(d);
}

// Checks the expedition file layout in two steps, first that it exists and then that it is active
// and of the expedition type. Each refusal clears both code and description before the message.
void TF_Entidade2_Cliente::DBEdit_LayoutExpedicaoExit() {
    if (!Editando()) return;
    db::Field& codigo = qryCliente.FieldByName("ID_LAYOUT_ARQUIVO_EXP_REC");
    db::Field& descricao = qryCliente.FieldByName("DESCRICAO_LAYOUT");
    const QString texto = DBEdit_LayoutExpedicao->text().trimmed();
    if (texto.isEmpty()) {
        descricao.Clear();
        return;
    }
    const db::Value numero = inteiro(texto);
    const db::Value d = numero.isNull() ? db::Value()
                                        : U_MERIX::BuscaCampo("merix_ven.layout_arquivo_exp_rec", "descricao",
                                                              "id_layout_arquivo_exp_rec", "", numero);
    // Stored ahead of the checks: an accepted layout needs no further write, and the refusals
    // below clear it again.
    descricao.AsVariant(d);
    if (d.isNull() || d.asString().empty()) {
        codigo.Clear();
        descricao.Clear();
        recusaCampo("O Layout Arquivo escolhido não existe ou ainda não foi cadastrado!", DBEdit_LayoutExpedicao);
    }
    // The query looks for a reason to refuse: 'A' for an inactive layout, 'B' for an active one
    // that is not for expedition. A layout with ativo 0 and expedicao 0 matches the first half
    // alone, so it is reported as inactive.
    db::Query q("Data_Base");
    q.SQL.Add(" select 'A' query                         from merix_ven.layout_arquivo_exp_rec   where "
              "id_layout_arquivo_exp_rec = :id_layout_parameto     and ativo                     = 0                   ");
    q.SQL.Add(" union all                               ");
    q.SQL.Add(" select 'B' query                         from merix_ven.layout_arquivo_exp_rec   where "
              "id_layout_arquivo_exp_rec = :id_layout_parameto     and ativo                     = 1                       "
              "and expedicao                 = 0                   ");
    q.ParamByName("id_layout_parameto").AsVariant(numero);
    q.Open();
    // No row means no objection, and the code and description stay as they are.
    if (q.Eof()) return;
    // The reason is copied out before the query closes, because the message below still needs it.
    const std::string motivo = q.Fields(0).AsString();
    q.Close();
    codigo.Clear();
    descricao.Clear();
    recusaCampo(motivo == "A" ? "O Layout Arquivo escolhido não está Ativo!  Por favor, verifique o Cadastro de Layout "
                                "Arquivo Expedição/Recepção!"
                              : "O Layout Arquivo escolhido não é do Tipo \"Expedição\"!  Por favor, verifique o "
                                "Cadastro de Layout Arquivo Expedição/Recepção!",
                DBEdit_LayoutExpedicao);
}

// Follows the e-mail switch, on the user's click and again whenever SeguePreferencias runs.
// Turning the switch off disables the layout edit but leaves its stored code in the row.
void TF_Entidade2_Cliente::HabilitaLayoutArquivo() {
    const bool marcado = DBCHK_enviaemail->isChecked();
    DBEdit_LayoutExpedicao->setEnabled(marcado);
    QPalette p = DBEdit_LayoutExpedicao->palette();
    // The background is set by hand so that a closed edit also looks closed.
    p.setColor(QPalette::Base, marcado ? ui::clWindow : ui::clMenu);
    DBEdit_LayoutExpedicao->setPalette(p);
    // Asks the edit rather than the switch: in Qt isEnabled is also false while a parent is
    // disabled, so the button follows that too.
    btn_LayoutExpedicao->setEnabled(DBEdit_LayoutExpedicao->isEnabled());
}

// Opens the motive choice with the switch and resets a stored motive when it is turned off: motive
// 1 becomes 0, while a Null motive stays Null.
void TF_Entidade2_Cliente::DBCkB_Calcula_Icmsst_AntecipadoClick() {
    const bool marcado = DBCkB_Calcula_Icmsst_Antecipado->isChecked();
    RdG_MotivoAntecipacaoICMSST->setEnabled(marcado);
    db::Field& motivo = qryCliente.FieldByName("MOTIVO_ICMSST_ANTECIPADO");
    // Leaving here keeps a row with nothing to reset from being put into edit state.
    if (marcado || motivo.IsNull()) return;
    if (!Editando()) qryCliente.Edit();
    // Back to the first motive ("Possui Liminar"), not to none.
    motivo.AsInteger(0);
}

// Serves the click and also SeguePreferencias, which calls it to set the group's state for the row
// shown. It ends in rdgTipoMesClick so that one call settles both levels.
void TF_Entidade2_Cliente::chkDiasFixosClick() {
    grbDiasFixos->setEnabled(chkDiasFixos->isChecked());
    rdgTipoMesClick();
}

// Enables the input that matches the chosen kind of day. With neither "M" nor "S" chosen both stay
// disabled. While the group box is disabled its children remain so too, whatever is set here.
void TF_Entidade2_Cliente::rdgTipoMesClick() {
    const std::string tipo = rdgTipoMes->Value();
    edtDiasPermitidos->setEnabled(tipo == "M");
    rdgDiasSemana->setEnabled(tipo == "S");
}

void TF_Entidade2_Cliente::FiltraTeclaDias(QChar& ch) {
    // isDigit also accepts digits of other scripts, so the test below 128 narrows it to 0 to 9.
    // Backspace and Enter pass so that editing still works; a refused key, a space among them,
    // becomes the null character.
    if (!(ch.isDigit() && ch.unicode() < 128) && ch != QChar(',') && ch != QChar('\b') && ch != QChar('\r'))
        ch = QChar();
}

// True when every part between commas is a whole number from 1 to 31. "5, 10,31" passes, as does a
// repeated day such as "5,5"; "0", "32" and "5,,10" fail.
bool TF_Entidade2_Cliente::DiasDoMesValidos(const std::string& dias) {
    // The split keeps empty parts, so a trailing comma fails the conversion below, and an empty
    // string, which gives one empty part, does too.
    const QStringList partes = QString::fromStdString(dias).split(QChar(','));
    for (const QString& p : partes) {
        bool ok = false;
        const int dia = p.trimmed().toInt(&ok);
        if (!ok || dia < 1 || dia > 31) return false;
    }
    return !partes.isEmpty();
}

// Opens the table-type window as a modal dialog through its global pointer, which is set just for
// the time of the call.
void TF_Entidade2_Cliente::b_cad_tipo_tabelaClick() {
    F_Tipo_Tabela = new TF_Tipo_Tabela(nullptr);
    // The destructor runs when ShowModal returns and also when it throws, so the window is
    // released either way. The pointer is reset after Free, leaving no dangling global behind.
    struct Libera {
        ~Libera() {
            if (F_Tipo_Tabela) F_Tipo_Tabela->Free();
            F_Tipo_Tabela = nullptr;
        }
    } libera;
    F_Tipo_Tabela->ShowModal();
}

// Brings the built page into line with the current client, entity and configuration: which
// controls are open, what the lists hold. It uses controls made by criaPreferencias and must not
// run before it.
void TF_Entidade2_Cliente::SeguePreferencias() {
    TF_Entidade2_Detalhe& d = Entidade();
    db::Query& cfg = d.Q_ConfigMerix;
    // A configuration that is not open counts as no third-party analysis, which closes both the
    // edit and its search button.
    const bool terceiros = cfg.Active() && cfg.FieldByName("ANALISE_CREDITO_TERCEIROS").AsFloat() != 0;
    DBEditFormaAnaliseCredito->setEnabled(terceiros);
    b_formaAnaliseCredito->setEnabled(terceiros);
    // The consumer flag is the user's only where the CNAE codes do not keep it; never on an inactive entity.
    if (auto* consumidor = tsPreferencias->findChild<ui::TDBCheckBox*>(QStringLiteral("DBCheckBox10")))
        consumidor->setEnabled(d.qryEntidade.FieldByName("ATIVA").AsFloat() != 0 &&
                               U_MERIX::BuscaConfig("ATUALIZA_CONSUMIDOR_FINAL").asFloat() == 0);
    P_HorarioRecebimento();
    HabilitaLayoutArquivo();
    // Called without a click, to apply the row's fixed-day switch and day kind to the group.
    chkDiasFixosClick();
    // Closing first makes Open run the query again, so the combo gets the current freight modes.
    Q_ModalidadeFrete.Close();
    Q_ModalidadeFrete.Open();
}

// Reloads the hours on offer and then shows the client's own again. An hour missing from the list
// is still shown, because the text is set directly and not picked from the items.
void TF_Entidade2_Cliente::P_HorarioRecebimento() {
    Q_HorarioRecebimento.Close();
    Q_HorarioRecebimento.Open();
    // The receiving-hour combo lists the hours other clients have.
    QStringList horarios;
    for (Q_HorarioRecebimento.First(); !Q_HorarioRecebimento.Eof(); Q_HorarioRecebimento.Next())
        horarios << QString::fromStdString(Q_HorarioRecebimento.Fields(0).AsString());
    // With no hour stored for any client the list still gets one blank entry.
    if (horarios.isEmpty()) horarios << QString();
    // Filling the list changes no client.
    const QSignalBlocker quieto(cxDBCB_HorarioRecebimento);
    cxDBCB_HorarioRecebimento->setItems(horarios);
    // Replacing the items can change the text shown, so the row's hour is put back afterwards,
    // while the combo's signals are still blocked.
    cxDBCB_HorarioRecebimento->setEditText(QString::fromStdString(qryCliente.FieldByName("HORARIO_RECEBIMENTO").AsString()));
}

// The page is built on demand. Until then its controls do not exist, and the refresh is skipped.
void TF_Entidade2_Cliente::MostraPreferencias() {
    if (Paginas->Construida(tsPreferencias)) SeguePreferencias();
}
