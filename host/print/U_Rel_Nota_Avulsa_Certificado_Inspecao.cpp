/*
 * Prints a sanitary certificate or transit guide for one printed stand-alone invoice, and holds
 * the window where the clerk picks the invoice and types the print values. AbreNotas fills the
 * invoice list, NotaEscolhida reads the key back, and TipoDoCertificadoNotaAvulsa turns an export
 * name into its statement choice and page size. ImprimeCertificadoNotaAvulsa then has
 * PreparaCertificadoNotaAvulsa check the invoice, open its lines and reset the shared fields, and
 * runs the layout between opening and closing the print job. The window's public queries, edits
 * and plain fields carry the state between these steps, so preparation must come before the layout
 * runs.
 */
#include "host/print/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "host/print/ParametrosImpressao.h"

#include <QFont>
#include <QFontDatabase>

#include <stdexcept>

#include "platform/ui/Dispatch.h"
#include "ui_U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

namespace {

// The certificate lines of one printed invoice: one row per description, unit and product, with
// the sender's and the consignee's data, "DIVERSOS" where a group holds several consignees,
// destinations or addresses, the invoice numbers and the totals over every row. `CODIGO_SIF` is
// the Pintel statement's leading column, `EMISSAO` the issue date of the others.
std::string ComandoItens(bool pintel) {
    // Four fragments with matching outer and inner halves: the outer SELECT can name a column only
    // if the inner one delivers it, so codigoSif goes with codigoSifInterno and emissao with
    // emissaoInterna. Each fragment carries its own comma, so an empty one leaves the list well
    // formed.
    const std::string codigoSif = pintel ? "R.CODIGO_PRODUTO_SIF, " : "";
    // Product 120 of a company with SIF 45 gives '120/45'.
    const std::string codigoSifInterno =
        pintel ? "TO_CHAR(ITEM.CODIGO_PRODUTO) || '/' || TO_CHAR(EMPRESA.SIF) CODIGO_PRODUTO_SIF,\n               " : "";
    const std::string emissao = pintel ? "" : ", R.DATA_EMISSAO";
    const std::string emissaoInterna = pintel ? "" : " NOTA.DATA_EMISSAO,";
    // Both parts of this expression are already in the GROUP BY, so adding it does not split the
    // groups further.
    const std::string agrupaSif = pintel ? ", TO_CHAR(ITEM.CODIGO_PRODUTO) || '/' || TO_CHAR(EMPRESA.SIF)" : "";
    // The OVER () functions run after the grouping. QUANTIDADE_TOTAL is therefore the number of
    // certificate rows, not a sum of quantities: three groups weighing 10, 20 and 5 carry 3 and a
    // PESO_TOTAL of 35 on each row. The outer join keeps items whose product is not registered;
    // they show the item's own description, and an item with no product code takes its unit of
    // measure as NATUREZA_VOLUME.
    return "/* MERIX_VEN - Vendas: linhas do certificado sanitario da nota avulsa */\n"
           "SELECT " + codigoSif + "R.DESCRICAO, R.VOLUME1, R.VOLUME2,\n"
           "       DECODE(R.PRODUTO, NULL, R.VOLUME1, R.VOLUME2) NATUREZA_VOLUME,\n"
           "       R.PONTO_EMBARQUE, R.CIDADE, R.ENDERECO_ORIGEM, R.REMETENTE, R.EMBARCADOR, R.MARCA,\n"
           "       R.CONSIGNATARIO_INI, R.CONSIGNATARIO_FIM,\n"
           "       DECODE(R.CONSIGNATARIO_INI, R.CONSIGNATARIO_FIM, R.CONSIGNATARIO_INI, 'DIVERSOS') CONSIGNATARIO,\n"
           "       R.DESTINO_INI, R.DESTINO_FIM,\n"
           "       DECODE(R.DESTINO_INI, R.DESTINO_FIM, R.DESTINO_INI, 'DIVERSOS') DESTINO,\n"
           "       R.ENDERECO_DESTINO_INI, R.ENDERECO_DESTINO_FIM,\n"
           "       DECODE(R.ENDERECO_DESTINO_INI, R.ENDERECO_DESTINO_FIM, R.ENDERECO_DESTINO_INI, 'DIVERSOS') ENDERECO_DESTINO,\n"
           "       R.ESTABELECIMENTO_ORIGEM, R.NOTA_INI, R.NOTA_FIM,\n"
           "       DECODE(R.NOTA_INI, R.NOTA_FIM, TO_CHAR(R.NOTA_SAIDA),\n"
           "              TO_CHAR(R.NOTA_INI) || ' a ' || TO_CHAR(R.NOTA_FIM)) NOTAS,\n"
           "       R.QUANTIDADE, R.PESO, R.QUANTIDADE_TOTAL, R.PESO_TOTAL" + emissao + ", R.SIF, R.PRODUTO, R.NOTA_SAIDA\n"
           "  FROM (SELECT " + codigoSifInterno + "NVL(PRODUTO.DESCRICAO_CERTIFICADO, ITEM.DESCRICAO) DESCRICAO,\n"
           "               ITEM.CODIGO_UNIDADE_MEDIDA VOLUME1, PRODUTO.ESPECIE_VOLUME VOLUME2,\n"
           "               EMPRESA.CIDADE || ' - ' || EMPRESA.UF PONTO_EMBARQUE, EMPRESA.CIDADE,\n"
           "               EMPRESA.ENDERECO ENDERECO_ORIGEM, EMPRESA.RAZAO_SOCIAL REMETENTE,\n"
           "               EMPRESA.RAZAO_SOCIAL EMBARCADOR, NVL(NOTA.MARCA, ' ') MARCA,\n"
           "               MIN(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_INI, MAX(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_FIM,\n"
           "               MIN(CLIENTE.CIDADE || ' - ' || CLIENTE.UF) DESTINO_INI,\n"
           "               MAX(CLIENTE.CIDADE || ' - ' || CLIENTE.UF) DESTINO_FIM,\n"
           "               MIN(CLIENTE.ENDERECO || ' ' || CLIENTE.NUMERO) ENDERECO_DESTINO_INI,\n"
           "               MAX(CLIENTE.ENDERECO || ' ' || CLIENTE.NUMERO) ENDERECO_DESTINO_FIM,\n"
           "               EMPRESA.ESTABELECIMENTO_ORIGEM,\n"
           "               MIN(MIN(NOTA.NOTA_SAIDA)) OVER () NOTA_INI, MAX(MAX(NOTA.NOTA_SAIDA)) OVER () NOTA_FIM,\n"
           "               SUM(ITEM.QUANTIDADE) QUANTIDADE, SUM(ITEM.PESO) PESO,\n"
           "               COUNT(*) OVER () QUANTIDADE_TOTAL, SUM(SUM(ITEM.PESO)) OVER () PESO_TOTAL,\n"
           "              " + emissaoInterna + " EMPRESA.SIF, ITEM.CODIGO_PRODUTO PRODUTO, NOTA.NOTA_SAIDA\n"
           "          FROM MERIX_MAT.NOTA_SAIDA NOTA, MERIX_FIN.CLIENTE CLIENTE, MERIX_FIS.EMPRESA EMPRESA,\n"
           "               MERIX_MAT.ITEM_NOTA_SERVICO ITEM, MERIX_VEN.PRODUTO PRODUTO\n"
           "         WHERE CLIENTE.CODIGO_CLIENTE = NOTA.CODIGO_CLIENTE\n"
           "           AND EMPRESA.CODIGO_EMPRESA = NOTA.CODIGO_EMPRESA\n"
           "           AND ITEM.SEQUENCIAL_NOTA_SAIDA = NOTA.SEQUENCIAL_NOTA_SAIDA\n"
           "           AND PRODUTO.CODIGO_PRODUTO(+) = ITEM.CODIGO_PRODUTO\n"
           "           AND NOTA.SEQUENCIAL_NOTA_SAIDA = :NOTA_SAIDA\n"
           "           AND NOTA.SITUACAO = 'I'\n"
           "         GROUP BY ITEM.DESCRICAO, PRODUTO.DESCRICAO_CERTIFICADO, ITEM.CODIGO_UNIDADE_MEDIDA,\n"
           "                  EMPRESA.CIDADE, EMPRESA.UF, EMPRESA.ENDERECO, EMPRESA.RAZAO_SOCIAL,\n"
           "                  EMPRESA.ESTABELECIMENTO_ORIGEM, PRODUTO.ESPECIE_VOLUME, ITEM.CODIGO_PRODUTO,\n"
           "                  NOTA.NOTA_SAIDA, EMPRESA.SIF, NOTA.DATA_EMISSAO, NOTA.MARCA" + agrupaSif + ") R\n"
           " ORDER BY DESCRICAO";
}

}  // namespace

// Sets up the database and the queries first, then the widgets, then the printer and the defaults.
// The widget pointers have no value until setupUi has run, so nothing that touches an edit may
// move above it.
TF_Rel_Nota_Avulsa_Certificado_Inspecao::TF_Rel_Nota_Avulsa_Certificado_Inspecao(
    std::shared_ptr<db::Connection> conexao, QWidget* parent)
    : ui::TForm(parent, "F_Rel_Nota_Avulsa_Certificado_Inspecao") {
    setCaption("Parâmetros de Impressão do Certificado / Guia");
    Data_Base.attach(std::move(conexao));
    // Every query gets the window's one database object, so they all work over the connection
    // attached just above.
    for (auto [q, nome] : {std::pair{&Q_Relatorio, "Q_Relatorio"}, std::pair{&Q_RelatorioPintel, "Q_RelatorioPintel"},
                           std::pair{&Q_Notas, "Q_Notas"},
                           std::pair{&Q_Verifica_Imprime_Dados, "Q_Verifica_Imprime_Dados"},
                           std::pair{&Q_Parametro_Impressao, "Q_Parametro_Impressao"}}) {
        q->Name = nome;
        q->DatabaseObject = &Data_Base;
    }
    // A starting text: PreparaCertificadoNotaAvulsa replaces it with the statement the chosen
    // export needs. Q_RelatorioPintel keeps the variant with the SIF column.
    Q_Relatorio.SQL.setText(ComandoItens(false));
    Q_RelatorioPintel.SQL.setText(ComandoItens(true));
    Q_Verifica_Imprime_Dados.SQL.setText(
        "SELECT IMPRIME_DADOS_CERTIFICADO, CODIGO_EMPRESA\n"
        "  FROM MERIX_VEN.PARAMETROS\n"
        " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    // The NVL defaults 1, 0 and 3 are the same values the constructor puts in edSerie, edGrau1 and
    // edVias, so a company with empty parameters sees no change. Keep the two places in step.
    Q_Parametro_Impressao.SQL.setText(
        "SELECT NVL(SERIE_CERTIFICADO, 1) SERIE, NVL(GRAUS_CERTIFICADO, 0) GRAUS, NVL(VIAS_CERTIFICADO, 3) VIAS,\n"
        "       INFORMAR_NUMERO_SIF\n"
        "  FROM MERIX_VEN.PARAMETROS\n"
        " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");

    // The highest invoice number comes first, which makes it the one AbreNotas preselects. The
    // conditions 'M' and 'I' are those ProblemaDaNotaAvulsa tests, so the list offers invoices
    // that pass its check.
    Q_Notas.SQL.setText(
        "SELECT SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA\n"
        "  FROM MERIX_MAT.NOTA_SAIDA\n"
        " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND ORIGEM = 'M' AND SITUACAO = 'I'\n"
        " ORDER BY NOTA_SAIDA DESC, SEQUENCIAL_NOTA_SAIDA DESC");
    // The window is laid out in U_Rel_Nota_Avulsa_Certificado_Inspecao.ui; defaults and behaviour
    // follow here.
    Ui::TF_Rel_Nota_Avulsa_Certificado_Inspecao_Tela tela;
    // The form object is local, but the widgets it creates are children of the window. The
    // pointers copied below stay valid after it goes out of scope, for as long as the window
    // lives.
    tela.setupUi(this);
    CB_Nota = tela.CB_Nota;
    edSerie = tela.edSerie;
    edGrau1 = tela.edGrau1;
    edGrau2 = tela.edGrau2;
    edVias = tela.edVias;
    VuzuzeDateTimeEdit3 = tela.VuzuzeDateTimeEdit3;
    edNumeroLacre = tela.edNumeroLacre;
    edtEstabelecimentoOrigem = tela.edtEstabelecimentoOrigem;
    edMeioTransporte = tela.edMeioTransporte;
    edPlaca = tela.edPlaca;
    Memo1 = tela.Memo1;
    EdtSif = tela.EdtSif;
    rgTipoDocumento = tela.rgTipoDocumento;
    B_Visualiza = tela.B_Visualiza;
    B_Imprime = tela.B_Imprime;
    // With a pure drop-down list the text can only be one of the items, which NotaEscolhida
    // depends on when it parses the key from it.
    CB_Nota->setStyle(ui::TComboBox::csDropDownList);

    RDprint1.setParent(this);
    RDprint1.UsaGerenciadorImpr = true;
    RDprint1.PortaComunicacao = "LPT1";
    // The 44 by 142 design page. It holds until PreparaCertificadoNotaAvulsa sets the page of the
    // export's row in kTipos.
    RDprint1.TamanhoQteLinhas = 44;
    RDprint1.TamanhoQteColunas = 142;
    RDprint1.TamanhoQteLPP = print::Seis;
    RDprint1.FonteTamanhoPadrao = print::S17cpp;
    RDprint1.Acentuacao = print::SemAcento;

    edSerie->setText("1");
    edGrau1->setText("0");
    edGrau2->setText("GRAUS");
    edVias->setDecimals(0);
    edVias->setValue(3);
    VuzuzeDateTimeEdit3->setTipo(TCampoDataHora::Hora);
    for (ui::TEdit* e : {edtEstabelecimentoOrigem, edMeioTransporte, edPlaca}) e->setCharCase(ui::TEditCharCase::ecUpperCase);
    Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    EdtSif->setText("EdtSif");
    rgTipoDocumento->setColumns(2);
    rgTipoDocumento->setItems({"Guia Trânsito", "Certificado Sanitário"});
    // Items count from 0, so 1 preselects "Certificado Sanitário".
    rgTipoDocumento->setItemIndex(1);
    // The init capture copies the flag into a variable of its own, because a C++17 lambda cannot
    // capture a structured binding directly.
    for (auto [b, visualiza] : {std::pair{B_Visualiza, true}, std::pair{B_Imprime, false}})
        QObject::connect(b, &QPushButton::clicked, this, [this, visualiza = visualiza] {
            // OnImprime is looked up at the click, so the host may assign it after construction;
            // while it is empty the buttons do nothing.
            ui::dispatch([this, visualiza] {
                if (OnImprime) OnImprime(visualiza);
            }, this);
        });
}

// The printer is a member of the window as well as its child. It is detached here, while both are
// still whole, so that its life ends as a member alone.
TF_Rel_Nota_Avulsa_Certificado_Inspecao::~TF_Rel_Nota_Avulsa_Certificado_Inspecao() { RDprint1.setParent(nullptr); }

// Reads the company's invoices into the list and closes the query again, so the combo box holds
// plain text and no open cursor. Closing first lets a second call run with another company.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::AbreNotas(long long empresa) {
    Q_Notas.Close();
    Q_Notas.ParamByName("CODIGO_EMPRESA").AsVariant(db::Value(empresa));
    Q_Notas.Open();
    QStringList notas;
    for (Q_Notas.First(); !Q_Notas.Eof(); Q_Notas.Next())
        notas << QString::fromStdString(Q_Notas.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsString() + " - NF " +
                                        Q_Notas.FieldByName("NOTA_SAIDA").AsString());
    Q_Notas.Close();
    CB_Nota->setItems(notas);
    // A company without invoices leaves the list empty and OnChange uncalled. Otherwise the
    // handler is called by hand, so the host learns of the preselected invoice.
    if (!notas.isEmpty()) {
        CB_Nota->setItemIndex(0);
        if (CB_Nota->OnChange) CB_Nota->OnChange();
    }
}

long long TF_Rel_Nota_Avulsa_Certificado_Inspecao::NotaEscolhida() const {
    // Takes the text before the first space: "1234 - NF 567" gives 1234. An empty text does not
    // convert and gives 0. The item format built in AbreNotas must keep the key first, followed by
    // a space.
    return CB_Nota->currentText().section(' ', 0, 0).toLongLong();
}

bool TF_Rel_Nota_Avulsa_Certificado_Inspecao::Memo1TemLinhas() const { return !Memo1->Text().empty(); }

const std::vector<std::string>& TF_Rel_Nota_Avulsa_Certificado_Inspecao::Campos() {
    // Built at the first call and kept for the life of the process, so the returned reference
    // stays valid.
    static const std::vector<std::string> campos = {
        "edSerie", "edGrau1", "edGrau2", "edVias", "VuzuzeDateTimeEdit3", "edNumeroLacre", "edtEstabelecimentoOrigem",
        "edMeioTransporte", "edPlaca", "Memo1", "EdtSif", "ModeloFormulario", "DeslocamentoColuna",
    };
    return campos;
}

// Covers the plain text edits among the names in Campos. edVias, the time field, Memo1 and the two
// integer fields give nullptr here, so a caller has to handle those itself. The match is on the Qt
// object name, which must equal the member's name.
ui::TEdit* TF_Rel_Nota_Avulsa_Certificado_Inspecao::Edit(const std::string& nome) {
    for (ui::TEdit* e : {edSerie, edGrau1, edGrau2, edNumeroLacre, edtEstabelecimentoOrigem, edMeioTransporte, edPlaca,
                         EdtSif})
        if (e->objectName().toStdString() == nome) return e;
    return nullptr;
}

namespace host {

namespace {

// The pages the layouts' cells fit: the fixed-block forms stay on the window's design page; the
// forms with the window's data blocks and the Quenvar forms reach row 53 and column 156.
constexpr int kLinhasLargas = 56;
// Against the furthest cell, row 53 and column 156, the wide page leaves three rows and four
// columns to spare.
constexpr int kColunasLargas = 160;

// Columns: export name, whether the statement with CODIGO_PRODUTO_SIF is used, lines, columns. The
// Yorva transit guide is the one row with true. Names are compared letter for letter, so the
// mixed-case ones must stay as written.
const TipoCertificadoNotaAvulsa kTipos[] = {
    {"ex_impressao_certificado_sanitario_murlane", false, 44, 142},
    {"ex_impressao_certificado_sanitario_murlanenorte", false, 44, 142},
    {"ex_impressao_certificado_sanitario_crovane", false, 44, 142},
    {"ex_impressao_certificado_sanitario_dastrel", false, 44, 142},
    {"ex_impressao_certificado_sanitario_pexaron", false, 44, 142},
    {"ex_impressao_guia_transito_murlane", false, 44, 142},
    {"ex_impressao_certificado_sanitario_zoltre", false, kLinhasLargas, kColunasLargas},
    {"ex_impressao_certificado_sanitario_quenvar", false, kLinhasLargas, kColunasLargas},
    {"ex_impressao_certificado_sanitario_quenvar_parvone", false, kLinhasLargas, kColunasLargas},
    {"ex_impressao_certificado_sanitario_quenvar_calvimor", false, kLinhasLargas, kColunasLargas},
    {"ex_impressao_certificado_sanitario_fenwik", false, kLinhasLargas, kColunasLargas},
    {"ex_impressao_certificado_sanitario_ambrel", false, kLinhasLargas, kColunasLargas},
    {"ex_impressao_certificado_sanitario_ulmerat", false, kLinhasLargas, kColunasLargas},
    {"ex_impressao_certificado_sanitario_nuvanta", false, kLinhasLargas, kColunasLargas},
    {"ex_impressao_certificado_sanitario_avulso_kelvasto", false, kLinhasLargas, kColunasLargas},
    {"ex_impressao_certificado_sanitario_tuvrel_alimentos", false, kLinhasLargas, kColunasLargas},
    {"ex_ImpressaoCertificadoSanitarioQuenvarYorva", false, kLinhasLargas, kColunasLargas},
    {"ex_impressao_guia_transito_glendor", false, kLinhasLargas, kColunasLargas},
    {"ex_impressao_guia_transito_quenvar", false, kLinhasLargas, kColunasLargas},
    {"ex_impressao_guia_transito_quenvar_parvone", false, kLinhasLargas, kColunasLargas},
    {"ex_impressao_guia_transito_laskiv", false, kLinhasLargas, kColunasLargas},
    {"ex_impressao_guia_transito_pintel_merquoz", false, kLinhasLargas, kColunasLargas},
    {"ex_impressao_guia_transito_yorva", true, kLinhasLargas, kColunasLargas},
    {"ex_impressao_guia_transito_ambrel", false, kLinhasLargas, kColunasLargas},
    {"ex_impressao_guia_transito_nuvanta", false, kLinhasLargas, kColunasLargas},
    {"ex_impressao_guia_transito_avulso_kelvasto", false, kLinhasLargas, kColunasLargas},
    {"ex_impressao_guia_transito_tuvrel_alimentos", false, kLinhasLargas, kColunasLargas},
    {"ex_ImpressaoGuiaTransitoZoltre", false, kLinhasLargas, kColunasLargas},
    {"ex_ImpressaoGuiaTransitoQuenvarYorva", false, kLinhasLargas, kColunasLargas},
    {"ex_impressaoGuiaTransitoPintel", false, kLinhasLargas, kColunasLargas},
};

}  // namespace

// The pointer leads into the static table, so the caller must not free it and may keep it.
const TipoCertificadoNotaAvulsa* TipoDoCertificadoNotaAvulsa(const std::string& exportacao) {
    for (const auto& t : kTipos)
        if (exportacao == t.exportacao) return &t;
    return nullptr;
}

// Tests existence, then origin, then state, and reports the first that fails. A Null column counts
// as a failure: origin 'M' with state 'C' ends in "(state C)", and with a Null state in "(state
// none)".
std::string ProblemaDaNotaAvulsa(db::Connection& c, long long nota) {
    db::ParamList p;
    p.add("nota", db::Value(nota));
    auto cur = c.execute("SELECT ORIGEM, SITUACAO FROM MERIX_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :nota", &p);
    const std::string chave = std::to_string(nota);
    if (!cur->next()) return "invoice " + chave + " does not exist";
    if (cur->value(0).isNull() || cur->value(0).asString() != "M") return "invoice " + chave + " is no stand-alone invoice";
    if (cur->value(1).isNull() || cur->value(1).asString() != "I")
        return "stand-alone invoice " + chave + " is not printed (state " +
               (cur->value(1).isNull() ? std::string("none") : cur->value(1).asString()) + ")";
    return std::string();
}

void PreparaCertificadoNotaAvulsa(TF_Rel_Nota_Avulsa_Certificado_Inspecao& janela, long long nota, long long empresa,
                                  const TipoCertificadoNotaAvulsa& tipo, bool padroes) {
    db::Connection& c = janela.Data_Base.connection();
    // Checked before anything in the window changes, so a refused key leaves the previous values
    // in place.
    if (std::string problema = ProblemaDaNotaAvulsa(c, nota); !problema.empty()) throw std::invalid_argument(problema);
    db::ParamList p;
    p.add("nota", db::Value(nota));
    // The outer join keeps an invoice without items, which then gives one row with both totals 0.
    auto cur = c.execute(
        "SELECT N.CODIGO_EMPRESA, NVL(SUM(I.QUANTIDADE), 0), NVL(SUM(I.PESO), 0)\n"
        "  FROM MERIX_MAT.NOTA_SAIDA N, MERIX_MAT.ITEM_NOTA_SERVICO I\n"
        " WHERE N.SEQUENCIAL_NOTA_SAIDA = :nota AND I.SEQUENCIAL_NOTA_SAIDA(+) = N.SEQUENCIAL_NOTA_SAIDA\n"
        " GROUP BY N.CODIGO_EMPRESA",
        &p);
    cur->next();
    // The invoice's own company, which selects the print switch and the parameters below. The
    // `empresa` argument is the company the user works in and serves only EmpresaCorrente; the two
    // may differ.
    const double empresaNota = cur->value(0).asFloat();
    janela.QuantidadeTotalImpressao = cur->value(1).asFloat();
    janela.PesoTotalImpressao = cur->value(2).asFloat();

    // The layout's statement, opened for the invoice's key.
    janela.Q_Relatorio.Close();
    janela.Q_Relatorio.SQL.setText(ComandoItens(tipo.pintel));
    // Both variants of the statement use the same parameter name, so this binding works whichever
    // text was set.
    janela.Q_Relatorio.ParamByName("NOTA_SAIDA").AsFloat(double(nota));
    janela.Q_Relatorio.Open();
    janela.Q_Verifica_Imprime_Dados.Close();
    janela.Q_Verifica_Imprime_Dados.ParamByName("CODIGO_EMPRESA").AsFloat(empresaNota);
    janela.Q_Verifica_Imprime_Dados.Open();

    // Skipped when the clerk's values must survive, as in ImprimeCertificadoNotaAvulsa.
    if (padroes) {
        ParametrosImpressao parametros;
        // When the parameters cannot be read, series, degrees and copies keep what the edits
        // already hold.
        if (LeParametrosImpressao(janela.Q_Parametro_Impressao, static_cast<long long>(empresaNota), parametros, true)) {
            janela.edSerie->setText(parametros.serie);
            janela.edGrau1->setText(parametros.graus);
            janela.edVias->setValue(parametros.vias);
        }
        const bool informaSif = parametros.informaSif;
        // The inspection number is typed only for a company that asks for it.
        janela.EdtSif->setText(std::string());
        janela.EdtSif->setEnabled(informaSif);
        if (auto* rotulo = janela.findChild<QWidget*>("lblEdtSif")) rotulo->setEnabled(informaSif);
    }

    db::ParamList pe;
    pe.add("empresa", db::Value(empresa));
    auto e = c.execute("SELECT CIDADE || ' - ' || UF, RAZAO_SOCIAL FROM MERIX_FIS.EMPRESA WHERE CODIGO_EMPRESA = :empresa",
                       &pe);
    // Emptied first, so an unknown company prints blank town and name instead of those of the
    // preceding print.
    janela.EmpresaCorrente = TEmpresaCorrente{};
    if (e->next()) janela.EmpresaCorrente = TEmpresaCorrente{e->value(0).asString(), e->value(1).asString()};

    janela.DeslocamentoColuna = 0;
    janela.ModeloFormulario = 1;
    // The window serves many prints, so marks and sums left by the last one are cleared here
    // before the next layout reads them.
    janela.ImprimeDiversos = false;
    janela.DiversosVerificado = false;
    janela.QuantidadeTotal = 0;
    janela.PesoTotal = 0;
    janela.ConsignatarioReferencia.clear();
    janela.DestinoReferencia.clear();

    // The export's page, given before every call: a page a layout set for itself (Glendor's
    // eight lines per inch, Pexaron's page, Crovane's preview) never reaches the next print.
    print::TRDprint& rd = janela.RDprint1;
    rd.TamanhoQteLinhas = tipo.linhas;
    rd.TamanhoQteColunas = tipo.colunas;
    rd.TamanhoQteLPP = print::Seis;
    rd.FonteTamanhoPadrao = print::S17cpp;
}

void ImprimeCertificadoNotaAvulsa(TF_Rel_Nota_Avulsa_Certificado_Inspecao& janela,
                                  const TipoCertificadoNotaAvulsa& tipo, long long nota, long long empresa,
                                  const std::function<void(TF_Rel_Nota_Avulsa_Certificado_Inspecao*&)>& exportacao) {
    // What the clerk typed (and the shift and form a caller chose) stays as it is.
    const int deslocamento = janela.DeslocamentoColuna;
    const int modelo = janela.ModeloFormulario;
    const bool preview = janela.RDprint1.OpcoesPreview.Preview;
    // Runs before the job is opened, so a refused invoice throws with no job to abandon. Passing
    // false keeps the edits, but the call still resets the shift and the form to 0 and 1, hence
    // the copies saved above and put back below.
    PreparaCertificadoNotaAvulsa(janela, nota, empresa, tipo, false);
    janela.DeslocamentoColuna = deslocamento;
    janela.ModeloFormulario = modelo;
    janela.RDprint1.OpcoesPreview.Preview = preview;
    janela.RDprint1.Abrir();
    try {
        // The export takes a reference to a pointer; a local one is handed over, so a layout that
        // changes it does not affect the caller's window.
        TF_Rel_Nota_Avulsa_Certificado_Inspecao* variavel = &janela;
        exportacao(variavel);
    } catch (...) {
        // Catches everything, an abort included, because the opened job must be dropped whatever
        // stopped the layout. The bare throw passes on the original exception with its type
        // intact.
        janela.RDprint1.Abandona();
        throw;
    }
    // Reached only when the export returned normally, so an interrupted print is never closed as
    // if complete.
    janela.RDprint1.Fechar();
}

}  // namespace host
