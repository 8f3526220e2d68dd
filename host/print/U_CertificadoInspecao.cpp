/*
 * Prints sanitary certificates and transit guides for orders of one loading list. In the window,
 * company and period select the loading lists, a list selects the orders, and OnImprime passes the
 * print request on. ImprimeCertificadoInspecao runs one print as one transaction: it draws a
 * document number if none is given, has PreparaCertificadoInspecao fill the window's queries and
 * totals, sets up the printer from the layout's kTipos row and calls the export. The orders reach
 * the item statements as MERIX.CLAUSULA_IN rows of key 0, which must be written before those
 * statements open.
 */
#include "host/print/U_CertificadoInspecao.h"
#include "host/print/ListaChaves.h"
#include "host/print/ParametrosImpressao.h"

#include <QDate>
#include <QFont>
#include <QFontDatabase>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"
#include "ui_U_CertificadoInspecao.h"

namespace {

// The certificate's header columns, one row for all the selected orders: the invoice numbers,
// the consignee and destination ("DIVERSOS" when the invoices have several), the company and its
// loading list. H = the invoices of the selected orders in state 'G' or 'I'.
#define CABECALHO_CERTIFICADO                                                                              \
    "       DECODE(H.NOTA_INICIAL, H.NOTA_FINAL, TO_CHAR(H.NOTA_INICIAL), "                               \
    "TO_CHAR(H.NOTA_INICIAL) || ' a ' || TO_CHAR(H.NOTA_FINAL)) NOTAS,\n"                                   \
    "       DECODE(H.CLIENTES, 1, H.CLIENTE, 'DIVERSOS') CONSIGNATARIO,\n"                                   \
    "       DECODE(H.CIDADES, 1, H.CIDADE_CLIENTE, 'DIVERSOS') DESTINO,\n"                                   \
    "       E.CIDADE || ' - ' || E.UF PONTO_EMBARQUE, NVL(H.MARCA, ' ') MARCA,\n"                            \
    "       E.ESTABELECIMENTO_ORIGEM, E.CODIGO_EMPRESA, E.NOME_FANTASIA, TO_CHAR(E.SIF) SIF_EMPRESA,\n"      \
    "       R.PLACA_VEICULO, R.PLACA_VEICULO || DECODE(R.PLACA_REBOQUE1, NULL, NULL, '/' || R.PLACA_REBOQUE1)\n" \
    "         || DECODE(R.PLACA_REBOQUE2, NULL, NULL, '/' || R.PLACA_REBOQUE2) PLACAS,\n"                    \
    "       TO_CHAR(R.DATA_SAIDA, 'HH24:MI') HORA_LACRE, H.DATA_EMISSAO, H.OBSERVACAO_CERTIFICADO,\n"        \
    "       CAST(:NUMERO_LACRE AS VARCHAR2(20)) NUMERO_LACRE, E.RAZAO_SOCIAL REMETENTE, E.RAZAO_SOCIAL EMBARCADOR,\n" \
    "       'RODOVIARIO - ' || R.PLACA_VEICULO MEIO_TRANSPORTE, E.CIDADE\n"

// H is an aggregate without GROUP BY, so it gives exactly one row and the header repeats on each
// item row. Invoices 101 and 105 give NOTAS "101 a 105"; a single invoice gives just its number.
// When no invoice qualifies, H's company is null, the join on EMPRESA fails and the whole
// statement returns no rows.
#define ORIGEM_CERTIFICADO                                                                                \
    "  FROM (SELECT MIN(N.NOTA_SAIDA) NOTA_INICIAL, MAX(N.NOTA_SAIDA) NOTA_FINAL,\n"                       \
    "               COUNT(DISTINCT N.CODIGO_CLIENTE) CLIENTES, MAX(C.RAZAO_SOCIAL) CLIENTE,\n"              \
    "               COUNT(DISTINCT EN.CIDADE || ' - ' || EN.UF) CIDADES, MAX(EN.CIDADE || ' - ' || EN.UF) CIDADE_CLIENTE,\n" \
    "               MAX(N.MARCA) MARCA, MIN(N.DATA_EMISSAO) DATA_EMISSAO, MAX(PE.CODIGO_EMPRESA) CODIGO_EMPRESA,\n" \
    "               MAX(PE.SEQUENCIAL_ROMANEIO) SEQUENCIAL_ROMANEIO, MAX(PE.OBSERVACAO_CERTIFICADO) OBSERVACAO_CERTIFICADO\n" \
    "          FROM MERIX_MAT.NOTA_SAIDA N, MERIX_VEN.PEDIDO PE, MERIX_FIN.CLIENTE C, MERIX_VEN.ENTIDADE EN\n" \
    "         WHERE N.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM MERIX.CLAUSULA_IN WHERE CHAVE = 0)\n"         \
    "           AND N.SITUACAO IN ('G', 'I')\n"                                                              \
    "           AND PE.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO\n"                                            \
    "           AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE AND EN.ID_ENTIDADE = C.ID_ENTIDADE) H,\n"            \
    "       MERIX_FIS.EMPRESA E, MERIX_VEN.ROMANEIO R,\n"

// The lots of the selected orders' invoiced items, by product (and by order for the statements
// whose layouts stamp per order and product). DESCRICAO_ITEM is the line's text: the product's
// billing description in the window's own statement, its certificate text (else its name) in the
// two per-order statements.
#define LOTES_DOS_ITENS(CHAVE, DESCRICAO_ITEM, EXTRA)                                                     \
    "       (SELECT " CHAVE " PR.SEQUENCIAL_PRODUTO, " DESCRICAO_ITEM " DESCRICAO,\n"                        \
    "               PR.ESPECIE_VOLUME NATUREZA_VOLUME, PR.ESPECIE_VOLUME EMBALAGEM, PR.SIF,\n"              \
    "               SUM(LE.PESO) PESO, COUNT(LE.ID_LOTE_ENTRADA) QUANTIDADE, COUNT(LE.ID_LOTE_ENTRADA) NUMERO_VOLUMES\n" \
    EXTRA                                                                                                 \
    "          FROM MERIX_VEN.ITEM_PEDIDO IP, MERIX_VEN.ITEM_PEDIDO_LOTE IPL, MERIX_PCP.LOTE_ENTRADA LE,\n"   \
    "               MERIX_VEN.PRODUTO PR\n"                                                                  \
    "         WHERE IP.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM MERIX.CLAUSULA_IN WHERE CHAVE = 0)\n"       \
    "           AND EXISTS (SELECT 1 FROM MERIX_MAT.NOTA_SAIDA NF WHERE NF.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO\n" \
    "                          AND NF.SITUACAO IN ('G', 'I'))\n"                                         \
    "           AND IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO\n"                                \
    "           AND LE.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE\n"                                      \
    "           AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"                                         \
    "         GROUP BY " CHAVE " PR.SEQUENCIAL_PRODUTO, PR.DESCRICAO_CERTIFICADO, PR.DESCRICAO_FATURAMENTO, PR.DESCRICAO,\n" \
    "               PR.ESPECIE_VOLUME, PR.SIF) L\n"

// Whichever description is passed to LOTES_DOS_ITENS may use only the product columns in its GROUP
// BY (DESCRICAO_CERTIFICADO, DESCRICAO_FATURAMENTO, DESCRICAO); Oracle refuses the statement for
// another column outside an aggregate.
#define DESCRICAO_CERTIFICADO_ITEM "NVL(PR.DESCRICAO_CERTIFICADO, PR.DESCRICAO)"
#define DESCRICAO_FATURAMENTO_ITEM "PR.DESCRICAO_FATURAMENTO"

// H and L need no join condition because H is a single row. The outer join keeps the items when
// the orders have no loading list row; the plate and departure columns are then null.
#define FIM_CERTIFICADO                                                                                   \
    " WHERE E.CODIGO_EMPRESA = H.CODIGO_EMPRESA\n"                                                         \
    "   AND R.SEQUENCIAL_ROMANEIO(+) = H.SEQUENCIAL_ROMANEIO\n"                                            \
    " ORDER BY L.DESCRICAO"

// One row a product over all the selected orders, as the empty key leaves the order out of the
// grouping: 100 kg in one order and 50 kg in another print as one row of 150 kg.
const char* const kItensPadrao =
    "SELECT L.DESCRICAO, L.PESO, L.QUANTIDADE, L.NUMERO_VOLUMES, L.EMBALAGEM, L.NATUREZA_VOLUME, L.SIF,\n"
    CABECALHO_CERTIFICADO ORIGEM_CERTIFICADO LOTES_DOS_ITENS("", DESCRICAO_FATURAMENTO_ITEM, "") FIM_CERTIFICADO;

// One row an order and product: the same 100 kg and 50 kg stay two rows, each with its
// SEQUENCIAL_PEDIDO. The key argument carries its own trailing comma because the macro pastes it
// straight in front of the product column.
const char* const kItensFrig =
    "SELECT L.DESCRICAO, L.PESO, L.QUANTIDADE, L.NUMERO_VOLUMES, L.EMBALAGEM, L.NATUREZA_VOLUME, L.SIF,\n"
    "       L.SEQUENCIAL_PEDIDO, L.SEQUENCIAL_PRODUTO,\n"
    CABECALHO_CERTIFICADO ORIGEM_CERTIFICADO LOTES_DOS_ITENS("IP.SEQUENCIAL_PEDIDO,", DESCRICAO_CERTIFICADO_ITEM, "") FIM_CERTIFICADO;

// The per-order rows plus a text with the earliest production and the latest expiry date of the
// row's lots. The text is null only when both dates are missing; with one missing, its label
// stands with nothing after it. The extra column starts with a comma because it follows the last
// column of the macro's list.
const char* const kItensPintel =
    "SELECT L.DESCRICAO, L.PESO, L.QUANTIDADE, L.NUMERO_VOLUMES, L.EMBALAGEM, L.NATUREZA_VOLUME, L.SIF,\n"
    "       L.SEQUENCIAL_PEDIDO, L.SEQUENCIAL_PRODUTO, L.PRODUCAO_VALIDADE_PRODUTO,\n"
    CABECALHO_CERTIFICADO ORIGEM_CERTIFICADO
        LOTES_DOS_ITENS("IP.SEQUENCIAL_PEDIDO,", DESCRICAO_CERTIFICADO_ITEM,
                        "               , CASE WHEN MIN(LE.DATA_PRODUCAO) IS NULL AND MAX(LE.DATA_VALIDADE) IS NULL THEN NULL"
                        " ELSE 'PROD.: ' || TO_CHAR(MIN(LE.DATA_PRODUCAO), 'DD/MM/YYYY') || ' VAL.: '"
                        " || TO_CHAR(MAX(LE.DATA_VALIDADE), 'DD/MM/YYYY') END PRODUCAO_VALIDADE_PRODUTO\n")
            FIM_CERTIFICADO;

}  // namespace

// textEdited fires for the user's typing and not for setText, so the text that setValor writes is
// not parsed again.
TCampoDataHora::TCampoDataHora(QWidget* parent) : ui::TEdit(parent) {
    // What the clerk types is the value once it reads as a date or a time.
    QObject::connect(this, &QLineEdit::textEdited, this, [this](const QString& t) { leTexto(t); });
}

// Parses without touching the text shown, so a half-typed date stays in the edit and merely counts
// as invalid with the value 0. An empty text is valid and also gives 0, which AtualizaRomaneios
// takes as an open end of the period.
void TCampoDataHora::leTexto(const QString& texto) {
    const QString t = texto.trimmed();
    valido_ = true;
    if (t.isEmpty()) {
        valor_ = 0;
        return;
    }
    if (tipo_ == Data) {
        const QDate d = QDate::fromString(t, "dd/MM/yyyy");
        valido_ = d.isValid();
        // Dates are whole days counted from 30/12/1899, so 31/12/1899 is 1. The window's other
        // dates use the same count, which lets them be compared and bound directly.
        valor_ = valido_ ? double(QDate(1899, 12, 30).daysTo(d)) : 0;
    } else {
        const QTime h = QTime::fromString(t, "HH:mm");
        valido_ = h.isValid();
        // A time is a fraction of a day: 18:00 is 1080 of 1440 minutes, or 0.75.
        valor_ = valido_ ? (h.hour() * 60 + h.minute()) / (24.0 * 60) : 0;
    }
}

// Sets value and text together and marks the field valid, replacing whatever was typed; zero or
// less empties the text.
void TCampoDataHora::setValor(double v) {
    valor_ = v;
    valido_ = true;
    if (v <= 0) {
        ui::TEdit::setText(std::string());
        return;
    }
    if (tipo_ == Data) {
        // The floor drops a time of day carried in the value: 45000.75 shows the date of day
        // 45000.
        QDate d = QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(v)));
        ui::TEdit::setText(d.toString("dd/MM/yyyy").toStdString());
    } else {
        // Rounding to the nearest minute absorbs the inexact fraction, where cutting could show
        // one minute too few. The remainder by 24 drops whole days and wraps a value rounded up to
        // a full day: 0.9999 gives 1440 minutes and shows 00:00, and 45000.75 shows 18:00.
        int minutos = static_cast<int>(std::lround(v * 24 * 60));
        ui::TEdit::setText(QTime(minutos / 60 % 24, minutos % 60).toString("HH:mm").toStdString());
    }
}

// All or nothing: a text that does not parse leaves the earlier value and the shown text in place
// and returns false. An accepted one goes back through setValor, so the edit shows it in the
// field's own format without surrounding blanks.
bool TCampoDataHora::setTexto(const std::string& texto) {
    const double antes = valor_;
    leTexto(QString::fromStdString(texto));
    if (!valido_) {
        valor_ = antes;
        valido_ = true;
        return false;
    }
    setValor(valor_);
    return true;
}

// Builds the window in dependent steps. The queries get their names and database first, then
// setupUi creates the controls, whose pointers are copied into the members before data sources and
// handlers are attached to them. MontaComandos supplies the statements, and DoCreate comes last,
// when all of this is in place. No query is opened here; AbreRomaneios or
// PreparaCertificadoInspecao does that.
TF_CertificadoInspecao::TF_CertificadoInspecao(std::shared_ptr<db::Connection> conexao, QWidget* parent)
    : ui::TForm(parent, "F_CertificadoInspecao") {
    setCaption("Certificado de Inspeção");
    Data_Base.attach(std::move(conexao));
    struct Nome {
        db::Query* q;
        const char* nome;
    };
    for (auto [q, nome] : {Nome{&Q_Empresa, "Q_Empresa"}, Nome{&Q_Relatorio, "Q_Relatorio"},
                           Nome{&Q_RelatorioFrig, "Q_RelatorioFrig"}, Nome{&Q_RelatorioPintel, "Q_RelatorioPintel"},
                           Nome{&Q_Pedidos, "Q_Pedidos"}, Nome{&Q_Verifica_Imprime_Dados, "Q_Verifica_Imprime_Dados"},
                           Nome{&Q_SIF, "Q_SIF"}}) {
        q->Name = nome;
        q->DatabaseObject = &Data_Base;
    }
    for (auto* rd : Impressoras()) rd->setParent(this);
    // The design set-up of both printers. ImprimeCertificadoInspecao writes the same values back
    // before each print, so a change here has to be made there too.
    RDprint1.TamanhoQteLinhas = 44;
    RDprint1.TamanhoQteColunas = 136;
    RDprint1.TamanhoQteLPP = print::Seis;
    RDprint1.FonteTamanhoPadrao = print::S17cpp;
    RDprint2.TamanhoQteLinhas = 50;
    RDprint2.TamanhoQteColunas = 92;
    RDprint2.TamanhoQteLPP = print::Seis;
    RDprint2.FonteTamanhoPadrao = print::S10cpp;

    // The window is laid out in U_CertificadoInspecao.ui; bindings, defaults and behaviour follow here.
    Ui::TF_CertificadoInspecao_Tela tela;
    // tela is a local holder of pointers and ends with the constructor; the controls belong to the
    // window and live on, reached from then on through the members filled below.
    tela.setupUi(this);
    DBLookupComboBox1 = tela.DBLookupComboBox1;
    VuzuzeDateTimeEdit1 = tela.VuzuzeDateTimeEdit1;
    VuzuzeDateTimeEdit2 = tela.VuzuzeDateTimeEdit2;
    CB_Romaneio = tela.CB_Romaneio;
    DBGrid2 = tela.DBGrid2;
    VuzuzeRadioGroup1 = tela.VuzuzeRadioGroup1;
    PageControl1 = tela.PageControl1;
    edSerie = tela.edSerie;
    edGrau1 = tela.edGrau1;
    edGrau2 = tela.edGrau2;
    edVias = tela.edVias;
    edit_notas = tela.edit_notas;
    edit_consignatario = tela.edit_consignatario;
    edit_destino = tela.edit_destino;
    CheckBox1 = tela.CheckBox1;
    VuzuzeDateTimeEdit3 = tela.VuzuzeDateTimeEdit3;
    edtPontoEmbarque = tela.edtPontoEmbarque;
    edtMarca = tela.edtMarca;
    edtEstabelecimentoOrigem = tela.edtEstabelecimentoOrigem;
    edtRemetente = tela.edtRemetente;
    edtEmbarcador = tela.edtEmbarcador;
    CheckBox2 = tela.CheckBox2;
    EdtSIF = tela.EdtSIF;
    DBMemo1 = tela.DBMemo1;
    Memo1 = tela.Memo1;
    edObsGeral = tela.edObsGeral;
    edit_embarcador = tela.edit_embarcador;
    edit_remetente = tela.edit_remetente;
    edit_data_emissao = tela.edit_data_emissao;
    B_Visualiza = tela.B_Visualiza;
    B_Imprime = tela.B_Imprime;

    DS_Pedidos = new ui::TDataSource("DS_Pedidos", this, &Q_Pedidos);
    DBGrid2->setDataSource(DS_Pedidos);
    DBGrid2->setMultiSelect(true);
    DBGrid2->addColumn("NUMERO_PEDIDO", "Pedido");
    DBGrid2->addColumn("ORDEM_CARREGAMENTO", "Ordem");
    DBGrid2->addColumn("CLIENTE", "Cliente");
    DBGrid2->addColumn("REPRESENTANTE", "Representante");
    DBGrid2->addColumn("OBSERVACAO_CERTIFICADO", "Observação do certificado");
    DS_Empresa = new ui::TDataSource("DS_Empresa", this, &Q_Empresa);
    DBLookupComboBox1->KeyField = "CODIGO_EMPRESA";
    DBLookupComboBox1->ListField = "RAZAO_SOCIAL";
    DBLookupComboBox1->setListSource(DS_Empresa);
    VuzuzeDateTimeEdit1->setTipo(TCampoDataHora::Data);
    VuzuzeDateTimeEdit2->setTipo(TCampoDataHora::Data);
    // The order of the items matters: ImprimeCertificadoInspecao draws a number of type 'G' when
    // index 0 is chosen and of type 'C' for the other two.
    VuzuzeRadioGroup1->setItems({"Guia de Trânsito", "Certificado Sanitário", "Certificado Adicional"});
    VuzuzeRadioGroup1->setItemIndex(1);
    // Series, degrees and copies get a start value that AplicaParametrosImpressao replaces once a
    // company with parameters is chosen.
    edSerie->setText("0");
    edGrau2->setText("GRAUS");
    edVias->setDecimals(0);
    edGrau1->setText("0");
    CheckBox1->setChecked(true);
    VuzuzeDateTimeEdit3->setTipo(TCampoDataHora::Hora);
    DBMemo1->setDataSource(DS_Pedidos);
    DBMemo1->setDataField("OBSERVACAO_CERTIFICADO");
    // LinhasMemo1 breaks the text by a count of characters, so the memo shows it in a fixed font
    // and without wrapping of its own.
    QFont fixa = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    Memo1->setFont(fixa);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    edObsGeral->setCharCase(ui::TEditCharCase::ecUpperCase);
    edit_data_emissao->setTipo(TCampoDataHora::Data);
    Q_Paramentros_Impressao.Name = "Q_Paramentros_Impressao";
    Q_Paramentros_Impressao.DatabaseObject = &Data_Base;
    // Null columns fall back to series 1, 0 degrees and 3 copies. A company with no PARAMETROS row
    // yields no row at all, and then the edits keep what they show.
    Q_Paramentros_Impressao.SQL.setText(
        "SELECT NVL(SERIE_CERTIFICADO, 1) SERIE, NVL(GRAUS_CERTIFICADO, 0) GRAUS, NVL(VIAS_CERTIFICADO, 3) VIAS\n"
        "  FROM MERIX_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    Q_Romaneio.Name = "Q_Romaneio";
    Q_Romaneio.DatabaseObject = &Data_Base;
    // The company's loading lists with orders of the period; an order without an issue date is in
    // every period, so no list is hidden for want of one.
    Q_Romaneio.SQL.setText(
        "SELECT DISTINCT R.SEQUENCIAL_ROMANEIO\n"
        "  FROM MERIX_VEN.ROMANEIO R, MERIX_VEN.PEDIDO P\n"
        " WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND P.CODIGO_EMPRESA = :codigo_empresa\n"
        "   AND (P.DATA_EMISSAO IS NULL OR (P.DATA_EMISSAO >= :inicio AND P.DATA_EMISSAO < :fim))\n"
        " ORDER BY R.SEQUENCIAL_ROMANEIO DESC");
    // Choosing from the list is the only entry, so the text that OnChange converts to a number is
    // one AtualizaRomaneios put there.
    CB_Romaneio->setStyle(ui::TComboBox::csDropDownList);
    CB_Romaneio->OnChange = [this] {
        // The observation being edited has to be saved before Close, which discards the row it
        // belongs to.
        GravaObservacao();
        Q_Pedidos.Close();
        Q_Pedidos.ParamByName("sequencial_romaneio").AsVariant(db::Value(CB_Romaneio->currentText().toLongLong()));
        Q_Pedidos.Open();
    };
    // Another company or period: its loading lists.
    DBLookupComboBox1->OnClick = [this] { AtualizaRomaneios(); };
    for (TCampoDataHora* d : {VuzuzeDateTimeEdit1, VuzuzeDateTimeEdit2})
        QObject::connect(d, &QLineEdit::editingFinished, this, [this] {
            ui::dispatch([this] { AtualizaRomaneios(); }, this);
        });
    for (auto [b, visualiza] : {std::pair{B_Visualiza, true}, std::pair{B_Imprime, false}})
        QObject::connect(b, &QPushButton::clicked, this, [this, visualiza = visualiza] {
            ui::dispatch([this, visualiza] {
                // The window does not print by itself: with no OnImprime set, both buttons do
                // nothing.
                if (OnImprime) OnImprime(visualiza);
            }, this);
        });
    MontaComandos();
    // The current order's certificate observation, changed in DBMemo1, is written back to the
    // order when the row is left, another list is chosen or the window prints.
    Q_Pedidos.CachedUpdates = true;
    UpdateSqlPedidos.Name = "UpdateSqlPedidos";
    // The rows come from a view joined with client and representative, so the update is spelled
    // out: it writes the one column the clerk can change to the PEDIDO table, found by the order's
    // key.
    UpdateSqlPedidos.ModifySQL.setText(
        "UPDATE MERIX_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = :OBSERVACAO_CERTIFICADO\n"
        " WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO");
    Q_Pedidos.UpdateObject = &UpdateSqlPedidos;
    // Applies each posted row at once, so a change does not wait in the cache where the next Close
    // would lose it.
    Q_Pedidos.AfterPost = [this](db::Dataset&) {
        Q_Pedidos.ApplyUpdates();
        Q_Pedidos.CommitUpdates();
    };
    DoCreate();
}

// Callable at any time: it returns at once while the orders are closed. The memo's text is first
// moved into the record, which puts the query into an editing state; only then does Post have
// something to do, and its AfterPost handler writes the order.
void TF_CertificadoInspecao::GravaObservacao() {
    if (!Q_Pedidos.Active()) return;
    if (DBMemo1->Modified()) DBMemo1->UpdateRecord();
    if (Q_Pedidos.State() != db::dsBrowse) Q_Pedidos.Post();
}

// 0 stands for no company chosen, and AtualizaRomaneios stops on it.
long long TF_CertificadoInspecao::EmpresaEscolhida() const {
    const db::Value v = DBLookupComboBox1->KeyValue();
    return v.isNull() ? 0 : v.asInt();
}

// The company is remembered before the lookup, even if it has no parameters. A later change of
// period then finds the same company and leaves the clerk's series, degrees and copies alone.
void TF_CertificadoInspecao::AplicaParametrosImpressao(long long empresa) {
    empresaParametros_ = empresa;
    host::ParametrosImpressao p;
    if (!host::LeParametrosImpressao(Q_Paramentros_Impressao, empresa, p)) return;
    edSerie->setText(p.serie);
    edGrau1->setText(p.graus);
    edVias->setValue(p.vias);
}

// Opens the window on a company: reloads the permitted companies, selects this one, sets the
// period and lets AtualizaRomaneios fill the lists.
void TF_CertificadoInspecao::AbreRomaneios(long long empresa) {
    Q_Empresa.Close();
    Q_Empresa.Open();
    DBLookupComboBox1->setKeyValue(db::Value(empresa));
    // The period starts over every order of the company, so nothing is hidden until the clerk
    // narrows it.
    db::ParamList p;
    p.add("empresa", db::Value(empresa));
    auto cur = Data_Base.connection().execute(
        "SELECT MIN(DATA_EMISSAO), MAX(DATA_EMISSAO) FROM MERIX_VEN.PEDIDO WHERE CODIGO_EMPRESA = :empresa", &p);
    const double hoje = double(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
    double inicio = hoje, fim = hoje;
    // An aggregate returns a row even without orders, with nulls in it, so the null test is what
    // decides; the period is then today alone.
    if (cur->next() && !cur->value(0).isNull()) {
        inicio = std::floor(cur->value(0).asDate().days);
        // The period reaches today at least. With orders from day 100 to 120 and today at 150 it
        // runs from 100 to 150; an order dated on day 160 moves the end to 160.
        fim = std::max(hoje, std::floor(cur->value(1).asDate().days));
    }
    VuzuzeDateTimeEdit1->setValor(inicio);
    VuzuzeDateTimeEdit2->setValor(fim);
    // Needed because setValor does not raise editingFinished, the signal that reloads the lists
    // when the clerk changes a date.
    AtualizaRomaneios();
}

// Saves the pending observation, then empties the orders and the combo before anything can stop
// it. After an early return for a missing company or an invalid date, no order of the earlier
// choice is left on show to be printed.
void TF_CertificadoInspecao::AtualizaRomaneios() {
    GravaObservacao();
    Q_Pedidos.Close();
    CB_Romaneio->setItems({});
    const long long empresa = EmpresaEscolhida();
    if (!empresa) return;
    // Another company: its defaults replace the edits'; another period keeps what was typed.
    if (empresa != empresaParametros_) AplicaParametrosImpressao(empresa);
    for (TCampoDataHora* d : {VuzuzeDateTimeEdit1, VuzuzeDateTimeEdit2})
        if (!d->TextoValido()) {
            ui::Messages::MessageBox("Período inválido: informe as datas como dd/mm/aaaa.", "Certificado de Inspeção",
                                     ui::MB_OK | ui::MB_ICONWARNING);
            return;
        }
    Q_Romaneio.Close();
    Q_Romaneio.ParamByName("codigo_empresa").AsVariant(db::Value(empresa));
    const double inicio = VuzuzeDateTimeEdit1->Date(), fim = VuzuzeDateTimeEdit2->Date();
    Q_Romaneio.ParamByName("inicio").AsVariant(inicio > 0 ? db::Value::date(std::floor(inicio)) : db::Value::date(0));
    // The upper bound is the start of the following day, compared with "less than": an end on day
    // 120 binds 121, so orders issued at any hour of day 120 count. An empty edit binds the fixed
    // bounds 0 and 2958466 instead.
    Q_Romaneio.ParamByName("fim").AsVariant(fim > 0 ? db::Value::date(std::floor(fim) + 1) : db::Value::date(2958466));
    Q_Romaneio.Open();
    QStringList listas;
    for (Q_Romaneio.First(); !Q_Romaneio.Eof(); Q_Romaneio.Next())
        listas << QString::fromStdString(Q_Romaneio.FieldByName("SEQUENCIAL_ROMANEIO").AsString());
    Q_Romaneio.Close();
    CB_Romaneio->setItems(listas);
    if (!listas.isEmpty()) {
        CB_Romaneio->setItemIndex(0);
        // Opens the orders of the first list directly, without relying on the combo to report a
        // change made by code. The statement sorts in descending order, so this is the list with
        // the highest number.
        CB_Romaneio->OnChange();
    }
}

// Returns the keys of the selected rows, empty when the query is closed or nothing is selected.
// Reading them moves the query, which is left on the last selected row, so DBMemo1's current order
// changes too.
std::vector<long long> TF_CertificadoInspecao::PedidosSelecionados() {
    std::vector<long long> pedidos;
    if (!Q_Pedidos.Active()) return pedidos;
    for (db::Bookmark b : DBGrid2->SelectedRows()) {
        Q_Pedidos.GotoBookmark(b);
        pedidos.push_back(static_cast<long long>(Q_Pedidos.FieldByName("SEQUENCIAL_PEDIDO").AsFloat()));
    }
    return pedidos;
}

// Compares the keys through the grid's own rows, so the query is not stepped through. Keys that
// are not in the grid are passed over without notice, and rows already selected stay selected.
void TF_CertificadoInspecao::SelecionaPedidos(const std::vector<long long>& pedidos) {
    if (!Q_Pedidos.Active()) return;
    const std::set<long long> escolhidos(pedidos.begin(), pedidos.end());
    for (int linha = 0; linha < DBGrid2->rowCountShown(); ++linha)
        if (escolhidos.count(DBGrid2->rowValue(linha, "SEQUENCIAL_PEDIDO").asInt())) DBGrid2->selectRow(linha, true);
}

TF_CertificadoInspecao::~TF_CertificadoInspecao() {
    // Undoes the constructor's setParent: a Qt parent deletes the children it still holds, and
    // these printers are not its to delete.
    for (auto* rd : Impressoras()) rd->setParent(nullptr);
}

std::vector<std::string> TF_CertificadoInspecao::LinhasMemo1() const {
    // Word wrap at the fixed width: a word that does not fit goes to the next line, a word longer
    // than the width is cut at it; the memo's own line breaks stay.
    std::vector<std::string> linhas;
    const QString texto = Memo1->toPlainText();
    if (texto.isEmpty()) return linhas;  // an empty memo has no line
    for (const QString& paragrafo : texto.split('\n')) {
        QString linha;
        QString resto = paragrafo;
        resto.remove('\r');
        // A blank line in the memo stays a blank line in print.
        if (resto.isEmpty()) {
            linhas.push_back(std::string());
            continue;
        }
        while (!resto.isEmpty()) {
            if (resto.size() <= kLarguraMemo1) {
                linhas.push_back(resto.toStdString());
                break;
            }
            // The search runs backwards from the position just past the width, so a word that
            // fills the line exactly still fits. With a width of 10, "abcdefghij klm" has its
            // blank at index 10 and splits into "abcdefghij" and "klm".
            int corte = resto.lastIndexOf(' ', kLarguraMemo1);
            // No blank (-1), or only one at the very start (0), would give an empty piece and a
            // loop that never advances, so the text is cut at the full width.
            if (corte <= 0) corte = kLarguraMemo1;
            linhas.push_back(resto.left(corte).toStdString());
            resto = resto.mid(corte);
            while (resto.startsWith(' ')) resto.remove(0, 1);
        }
    }
    // A final line break ends the last line and does not start another: "a" plus a break splits
    // into "a" and an empty text, and the empty one is dropped. Of two final breaks one blank line
    // remains.
    if (!linhas.empty() && texto.endsWith('\n')) linhas.pop_back();
    return linhas;
}

// Sets the texts only and opens nothing. Company codes are padded to two digits, so 7 shows as
// (07) and 123 as (123).
void TF_CertificadoInspecao::MontaComandos() {
    // The company's code in two digits at least: a longer code is shown whole, never cut.
    Q_Empresa.SQL.setText(
        "SELECT E.CODIGO_EMPRESA, '(' || LPAD(TO_CHAR(E.CODIGO_EMPRESA), GREATEST(2, LENGTH(TO_CHAR(E.CODIGO_EMPRESA))), '0') || ') ' || E.RAZAO_SOCIAL RAZAO_SOCIAL,\n"
        "       E.UF, E.CIDADE || ' - ' || E.UF CIDADE, E.RAZAO_SOCIAL NOME_EMPRESA, E.RAMO_ATIVIDADE\n"
        "  FROM MERIX_FIS.EMPRESA E\n"
        " WHERE E.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM MERIX.EMPRESAS_PERMITIDAS P)\n"
        " ORDER BY E.RAZAO_SOCIAL");
    Q_Relatorio.SQL.setText(kItensPadrao);
    // Q_RelatorioFrig and Q_RelatorioPintel hold texts here: PreparaCertificadoInspecao copies the
    // one the layout needs into Q_Relatorio and opens that.
    Q_RelatorioFrig.SQL.setText(kItensFrig);
    Q_RelatorioPintel.SQL.setText(kItensPintel);
    // The outer join keeps orders without a representative in the grid. The order's key ends the
    // sort, so orders with the same loading position always come in the same sequence.
    Q_Pedidos.SQL.setText(
        "SELECT V.*, LPAD(TO_CHAR(C.CODIGO_CLIENTE), 6, '0') || ' - ' || C.RAZAO_SOCIAL CLIENTE,\n"
        "       LPAD(TO_CHAR(R.CODIGO_REPRESENTANTE), 6, '0') || ' - ' || R.NOME_FANTASIA REPRESENTANTE\n"
        "  FROM MERIX_VEN.V_PEDIDO V, MERIX_FIN.CLIENTE C, MERIX_FIN.REPRESENTANTE R\n"
        " WHERE V.SEQUENCIAL_ROMANEIO = :sequencial_romaneio\n"
        "   AND C.CODIGO_CLIENTE = V.CODIGO_CLIENTE\n"
        "   AND R.CODIGO_REPRESENTANTE(+) = V.CODIGO_REPRESENTANTE\n"
        " ORDER BY V.ORDEM_CARREGAMENTO, V.SEQUENCIAL_PEDIDO");
    Q_Verifica_Imprime_Dados.SQL.setText(
        "SELECT IMPRIME_DADOS_CERTIFICADO, CODIGO_EMPRESA, SOMA_FRETE_NOTA\n"
        "  FROM MERIX_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    // The plants' inspection numbers of the selected orders' lots, and the ordering company's for
    // items without lots.
    Q_SIF.SQL.setText(
        "SELECT DISTINCT LE.CODIGO_SIF SIF\n"
        "  FROM MERIX_VEN.ITEM_PEDIDO IP, MERIX_VEN.ITEM_PEDIDO_LOTE IPL, MERIX_PCP.LOTE_ENTRADA LE\n"
        " WHERE IP.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM MERIX.CLAUSULA_IN WHERE CHAVE = 0)\n"
        "   AND IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO\n"
        "   AND LE.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE\n"
        "UNION\n"
        "SELECT TO_CHAR(E.SIF)\n"
        "  FROM MERIX_VEN.ITEM_PEDIDO IP, MERIX_VEN.PEDIDO P, MERIX_FIS.EMPRESA E\n"
        " WHERE IP.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM MERIX.CLAUSULA_IN WHERE CHAVE = 0)\n"
        "   AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO AND E.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
        "   AND NOT EXISTS (SELECT 1 FROM MERIX_VEN.ITEM_PEDIDO_LOTE L WHERE L.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO)\n"
        " ORDER BY 1");
}

namespace host {

namespace {

using Itens = TF_CertificadoInspecao::Itens;

// One row for each supported layout: export name, item statement, printer 1 or 2, lines, columns,
// line pitch and font. The page has to reach the farthest cell the layout prints, hence 56 by 156
// for one that goes to row 51 and column 156. Transit guides add a final 0, which the certificates
// leave to the struct's default. A new layout needs a row here, or TipoDoCertificado will not find
// it.
const TipoCertificado kTipos[] = {
    {"ex_impressao_certificado_sanitario_zoltre", Itens::Padrao, 1, 44, 136, print::Seis, print::S17cpp},
    // Ambrel prints out to column 156 and down to row 51.
    {"ex_impressao_certificado_sanitario_ambrel", Itens::Pintel, 1, 56, 156, print::Seis, print::S17cpp},
    {"ex_impressao_certificado_sanitario_kelvasto", Itens::Padrao, 1, 44, 136, print::Seis, print::S17cpp},
    {"ex_impressao_certificado_sanitario_tuvrel_alimentos", Itens::Padrao, 1, 44, 136, print::Seis, print::S17cpp},
    // Transit guides: "Documentos" on the guide.
    {"ex_ImpressaoGuiaTransitoZoltre", Itens::Padrao, 1, 44, 136, print::Seis, print::S17cpp, 0},
    {"ex_impressao_guia_transito_pintel_merquoz", Itens::Padrao, 1, 44, 136, print::Seis, print::S17cpp, 0},
    // Ambrel prints down to row 51 and out to about column 160.
    {"ex_impressao_guia_transito_ambrel", Itens::Pintel, 1, 56, 160, print::Seis, print::S17cpp, 0},
    // Kelvasto's model A prints down to row 49.
    {"ex_impressao_guia_transito_kelvasto", Itens::Padrao, 1, 56, 140, print::Seis, print::S17cpp, 0},
    {"ex_impressao_guia_transito_tuvrel_alimentos", Itens::Padrao, 1, 44, 140, print::Seis, print::S17cpp, 0},
    // Stamped per order and product: the items by order. Glendor sets its own geometry; the
    // Quenvar plants print down to row 51 and out to column 153.
    {"ex_impressao_guia_transito_glendor", Itens::Frig, 1, 44, 136, print::Seis, print::S17cpp, 0},
    {"ex_impressao_guia_transito_quenvar", Itens::Frig, 1, 56, 156, print::Seis, print::S17cpp, 0},
    {"ex_impressao_guia_transito_quenvar_parvone", Itens::Frig, 1, 56, 156, print::Seis, print::S17cpp, 0},
    {"ex_ImpressaoGuiaTransitoQuenvarYorva", Itens::Frig, 1, 56, 156, print::Seis, print::S17cpp, 0},
    // On RDprint2 as the window holds it; the layouts set their pitch (Dulvero its lines too).
    {"ex_impressao_guia_transito_dulvero", Itens::Padrao, 2, 50, 92, print::Seis, print::S10cpp, 0},
    {"ex_impressao_guia_transito_laskiv", Itens::Padrao, 2, 50, 92, print::Seis, print::S10cpp, 0},
    {"ex_impressao_guia_transito_dastrel", Itens::Padrao, 2, 50, 92, print::Seis, print::S10cpp, 0},
    {"ex_impressao_guia_transito_dastrel_para", Itens::Padrao, 2, 50, 92, print::Seis, print::S10cpp, 0},
    // The window's data blocks print down to row 40 and out to about column 150.
    {"ex_ImpressaoGuiaTransitoPintel", Itens::Padrao, 1, 44, 156, print::Seis, print::S17cpp, 0},
    {"ex_impressao_guia_transito_yorva", Itens::Padrao, 1, 44, 156, print::Seis, print::S17cpp, 0},
    {"ex_impressao_guia_transito_ulmerat", Itens::Padrao, 1, 44, 156, print::Seis, print::S17cpp, 0},
    // Murlane and Crovane open their own item statement (the host sets its own before every print).
    {"ex_impressao_guia_transito_murlane", Itens::Padrao, 2, 50, 92, print::Seis, print::S10cpp, 0},
    {"ex_impressao_guia_transito_murlanenorte", Itens::Padrao, 2, 50, 92, print::Seis, print::S10cpp, 0},
    {"ex_impressao_guia_transito_crovanevane", Itens::Padrao, 2, 50, 92, print::Seis, print::S10cpp, 0},
    // Ulmerat prints its year out to column 153 under "METODO_C".
    {"ex_impressao_certificado_sanitario_ulmerat", Itens::Padrao, 1, 44, 156, print::Seis, print::S17cpp},
    {"ex_impressao_certificado_sanitario_dastrel", Itens::Padrao, 1, 44, 136, print::Seis, print::S17cpp},
    // Pará prints on RDprint2 (whose pitch the layout sets to 17 cpi) out to column 128.
    {"ex_impressao_certificado_sanitario_dastrel_para", Itens::Padrao, 2, 50, 136, print::Seis, print::S10cpp},
    // Pexaron sets its own page (44 x 94, 10 cpi).
    {"ex_impressao_certificado_sanitario_pexaron", Itens::Padrao, 1, 44, 136, print::Seis, print::S17cpp},
    // The fixed-block forms print on RDprint2 at 17 cpi out to column 133.
    {"ex_impressao_certificado_sanitario_murlane", Itens::Padrao, 2, 50, 136, print::Seis, print::S17cpp},
    {"ex_impressao_certificado_sanitario_murlanenorte", Itens::Padrao, 2, 50, 136, print::Seis, print::S17cpp},
    {"ex_impressao_certificado_sanitario_crovane", Itens::Padrao, 2, 50, 136, print::Seis, print::S17cpp},
    // The forms that stamp per item row read the order and product of each row; their cells reach
    // column 157 (Fenwik's inedible year) and row 53 (Calvimor).
    {"ex_impressao_certificado_sanitario_quenvar", Itens::Frig, 1, 56, 160, print::Seis, print::S17cpp},
    {"ex_impressao_certificado_sanitario_quenvar_parvone", Itens::Frig, 1, 56, 160, print::Seis, print::S17cpp},
    {"ex_ImpressaoCertificadoSanitarioQuenvarYorva", Itens::Frig, 1, 56, 160, print::Seis, print::S17cpp},
    {"ex_impressao_certificado_sanitario_quenvar_calvimor", Itens::Frig, 1, 56, 160, print::Seis, print::S17cpp},
    {"ex_impressao_certificado_sanitario_fenwik", Itens::Frig, 1, 56, 160, print::Seis, print::S17cpp},
    // Kalvoto sets its own page (57 x 155, 8 lpi, 20 cpi) once the check has passed.
    {"ex_impressao_certificado_sanitario_kalvoto", Itens::Frig, 1, 44, 136, print::Seis, print::S17cpp},
};

}  // namespace

// Matches the whole name, case included, since the exports' spelling varies. The pointer leads
// into the static table and stays valid; an unknown name gives nullptr, which the caller has to
// test.
const TipoCertificado* TipoDoCertificado(const std::string& exportacao) {
    for (const TipoCertificado& t : kTipos)
        if (exportacao == t.exportacao) return &t;
    return nullptr;
}

// Runs a whole print inside one transaction, so the key list, the order selection's data and
// whatever the export writes through this connection are kept or undone together. It returns the
// document number used, also when the print was rolled back, and passes exceptions on after
// cleaning up.
int ImprimeCertificadoInspecao(TF_CertificadoInspecao& janela, const TipoCertificado& tipo,
                               const std::vector<long long>& pedidos, int numeroDocumento,
                               const std::function<void(TF_CertificadoInspecao*&)>& exportacao) {
    db::Database& base = janela.Data_Base;
    print::TRDprint& rd = tipo.impressora == 2 ? janela.RDprint2 : janela.RDprint1;
    base.StartTransaction();
    try {
        // A positive number is used as given, for instance to print a document again under its
        // number; zero or less asks for a new one.
        if (numeroDocumento <= 0) {
            // Drawn under the lots' table lock, held until this print commits or rolls back: another
            // workstation's draw waits for it and takes the next number.
            base.connection().exec("LOCK TABLE MERIX_PCP.LOTE_ENTRADA IN EXCLUSIVE MODE");
            numeroDocumento = ProximoNumeroDocumento(base.connection(), janela.VuzuzeRadioGroup1->ItemIndex() == 0 ? 'G' : 'C');
        }
        // Comes before the printer is opened: it throws on unsuitable orders, and then no document
        // has been started that would have to be abandoned.
        PreparaCertificadoInspecao(janela, pedidos, numeroDocumento, tipo.itens);
        // Both printers get their window's design set-up back, then the layout's printer its own.
        janela.RDprint1.TamanhoQteLinhas = 44;
        // A layout may set its own page while it prints, and without this reset the next print
        // from the same window would inherit it.
        janela.RDprint1.TamanhoQteColunas = 136;
        janela.RDprint1.TamanhoQteLPP = print::Seis;
        janela.RDprint1.FonteTamanhoPadrao = print::S17cpp;
        janela.RDprint2.TamanhoQteLinhas = 50;
        janela.RDprint2.TamanhoQteColunas = 92;
        janela.RDprint2.TamanhoQteLPP = print::Seis;
        janela.RDprint2.FonteTamanhoPadrao = print::S10cpp;
        rd.TamanhoQteLinhas = tipo.linhas;
        rd.TamanhoQteColunas = tipo.colunas;
        rd.TamanhoQteLPP = tipo.lpp;
        rd.FonteTamanhoPadrao = tipo.fonte;
        rd.Abrir();
        // The export takes a reference to a window pointer, so it gets a local variable;
        // reassigning it there would not affect janela.
        TF_CertificadoInspecao* variavel = &janela;
        exportacao(variavel);
        rd.Fechar();
    } catch (...) {
        // The document is abandoned first, and only if it is still open. The rollback is
        // conditional as well, because the transaction may have ended before the exception
        // arrived, for instance inside the export.
        if (rd.Aberto()) rd.Abandona();
        if (base.InTransaction()) base.Rollback();
        throw;
    }
    // Impresso() decides and not the mere absence of an error: a document that was closed without
    // being printed leaves no trace in the database.
    if (rd.Impresso()) base.Commit();
    else base.Rollback();
    return numeroDocumento;
}

// The number is one above the highest on the lots of that type, so guides and certificates count
// separately: 41 gives 42, and no lot at all gives 1. It reserves nothing. Two callers could read
// the same maximum, so the lots' table lock has to be held from here until the commit, as
// ImprimeCertificadoInspecao does.
int ProximoNumeroDocumento(db::Connection& c, char tipo) {
    db::ParamList p;
    p.add("tipo", db::Value(std::string(1, tipo)));
    auto cur = c.execute(
        "SELECT NVL(MAX(NUMERO_DOCUMENTO), 0) + 1 FROM MERIX_PCP.LOTE_ENTRADA WHERE TIPO_DOCUMENTO = :tipo", &p);
    return cur->next() ? static_cast<int>(cur->value(0).asInt()) : 1;
}

// Returns the first problem as a text, or an empty string when all orders exist, belong to one
// company and share one loading list. The two output pointers may be null and are written only on
// success.
std::string ProblemaDosPedidos(db::Connection& c, const std::vector<long long>& pedidos, long long* empresa,
                               long long* romaneio) {
    if (pedidos.empty()) return "no order selected";
    std::set<long long> empresas, listas;
    std::string desconhecidos;
    for (long long pedido : pedidos) {
        db::ParamList p;
        p.add("seq", db::Value(pedido));
        auto cur = c.execute(
            "SELECT CODIGO_EMPRESA, NVL(SEQUENCIAL_ROMANEIO, 0) FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :seq", &p);
        if (!cur->next()) {
            // Unknown keys are gathered over the whole loop, so one message lists them all, as in
            // "12,15".
            desconhecidos += (desconhecidos.empty() ? "" : ",") + std::to_string(pedido);
            continue;
        }
        empresas.insert(cur->value(0).asInt());
        listas.insert(cur->value(1).asInt());
    }
    if (!desconhecidos.empty()) return "no order with the key " + desconhecidos + " (the orders' SEQUENCIAL_PEDIDO)";
    if (empresas.size() != 1) return "the orders are of more than one company";
    // A missing loading list counts as list 0. Orders on lists 0 and 5 therefore fail here as
    // being on more than one list, and the next test catches the case where none of them has a
    // list.
    if (listas.size() != 1) return "the orders are on more than one loading list";
    if (*listas.begin() == 0) return "the orders are on no loading list";
    if (empresa) *empresa = *empresas.begin();
    if (romaneio) *romaneio = *listas.begin();
    return std::string();
}

// Brings the window into the state a layout reads: current company, selected orders, parameters,
// item rows, references and totals. Everything is reopened, so it does not matter what the window
// showed before. Unsuitable orders or a company closed to the user raise std::invalid_argument.
void PreparaCertificadoInspecao(TF_CertificadoInspecao& janela, const std::vector<long long>& pedidos,
                                int numeroDocumento, TF_CertificadoInspecao::Itens itens) {
    db::Connection& c = janela.Data_Base.connection();
    long long empresa = 0, romaneio = 0;
    if (std::string problema = ProblemaDosPedidos(c, pedidos, &empresa, &romaneio); !problema.empty())
        throw std::invalid_argument(problema);

    // Replaces the list under key 0, which the item statement and Q_SIF read; opening Q_Relatorio
    // before this would bring the items of an earlier selection.
    host::GravaListaChaves(c, 0, pedidos);

    janela.Q_Empresa.Close();
    janela.Q_Empresa.Open();
    // Does two jobs: it refuses a company outside the user's permitted ones, as Q_Empresa lists no
    // others, and it leaves the query on the company's row for the print.
    if (!janela.Q_Empresa.Locate("CODIGO_EMPRESA", db::Value(empresa)))
        throw std::invalid_argument("the company " + std::to_string(empresa) + " is not allowed to this user");

    janela.Q_Pedidos.Close();
    janela.Q_Pedidos.ParamByName("sequencial_romaneio").AsVariant(db::Value(romaneio));
    janela.Q_Pedidos.Open();
    // The grid selects the chosen orders; the current order (DBMemo1) is the first chosen one.
    std::set<long long> escolhidos(pedidos.begin(), pedidos.end());
    // First means first in the grid's loading sequence and not in the order of the pedidos
    // argument.
    db::Bookmark primeiro = 0;
    int linha = 0;
    // linha advances with the query, also past rows that are not chosen, because selectRow expects
    // the position in the grid, which shows this same query.
    for (janela.Q_Pedidos.First(); !janela.Q_Pedidos.Eof(); janela.Q_Pedidos.Next(), ++linha) {
        const auto seq = static_cast<long long>(janela.Q_Pedidos.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
        if (!escolhidos.count(seq)) continue;
        janela.DBGrid2->selectRow(linha, true);
        if (!primeiro) primeiro = janela.Q_Pedidos.GetBookmark();
    }
    if (primeiro) janela.Q_Pedidos.GotoBookmark(primeiro);

    janela.Q_Verifica_Imprime_Dados.Close();
    janela.Q_Verifica_Imprime_Dados.ParamByName("CODIGO_EMPRESA").AsVariant(db::Value(empresa));
    janela.Q_Verifica_Imprime_Dados.Open();

    // Stays Null when the loading list has no row or no seal number, and the certificate's seal
    // column is then null too.
    db::Value lacre;
    {
        db::ParamList p;
        p.add("rom", db::Value(romaneio));
        auto cur = c.execute("SELECT NUMERO_LACRE FROM MERIX_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :rom", &p);
        if (cur->next()) lacre = cur->value(0);
    }
    janela.Q_Relatorio.Close();
    // The chosen text always goes into Q_Relatorio, so the code below works on one query for all
    // layouts. It is set on every call because the previous print may have left another statement
    // there. The parameter is bound after the text, as the text is what brings :NUMERO_LACRE.
    if (itens == TF_CertificadoInspecao::Itens::Frig) janela.Q_Relatorio.SQL.setText(janela.Q_RelatorioFrig.SQL.Text());
    else if (itens == TF_CertificadoInspecao::Itens::Pintel)
        janela.Q_Relatorio.SQL.setText(janela.Q_RelatorioPintel.SQL.Text());
    else janela.Q_Relatorio.SQL.setText(kItensPadrao);
    janela.Q_Relatorio.ParamByName("NUMERO_LACRE").AsVariant(lacre);
    janela.Q_Relatorio.Open();

    // Everything that accumulates or is remembered during a print starts afresh, so a second print
    // from the same window does not add to the first one's totals or reuse its references.
    janela.NumeroDocumento = numeroDocumento;
    janela.QuantidadeSelecionada = static_cast<int>(pedidos.size());
    janela.ImprimeDiversos = false;
    janela.DiversosVerificado = false;
    janela.DeslocamentoColuna = 0;
    janela.ConsignatarioReferencia.clear();
    janela.DestinoReferencia.clear();
    janela.QuantidadeTotalImpressao = 0;
    janela.PesoTotalImpressao = 0;
    // The references are the first item row's; the print totals are all the items'.
    janela.Q_Relatorio.First();
    // Without item rows the references stay empty and the totals 0; this is not treated as an
    // error here.
    if (!janela.Q_Relatorio.Eof()) {
        janela.ConsignatarioReferencia = janela.Q_Relatorio.FieldByName("CONSIGNATARIO").AsString();
        janela.DestinoReferencia = janela.Q_Relatorio.FieldByName("DESTINO").AsString();
    }
    // Adds up all item rows in advance, so the totals are known before the first line is printed:
    // rows of 100 kg and 50 kg give 150.
    for (; !janela.Q_Relatorio.Eof(); janela.Q_Relatorio.Next()) {
        janela.QuantidadeTotalImpressao += janela.Q_Relatorio.FieldByName("QUANTIDADE").AsFloat();
        janela.PesoTotalImpressao += janela.Q_Relatorio.FieldByName("PESO").AsFloat();
    }
    // The loop above ends past the last row; without going back, a layout reading from the current
    // row would find no items.
    janela.Q_Relatorio.First();
}

}  // namespace host
