/*
 * Prints the invoices selected in the window, one previewed job after another, at the positions a
 * Formulario gives. ImprimeNotas sets up the printer, walks Q_Imprime_Nota and calls ImprimeNota
 * for the current row; that lays out the header, receivables, body, fiscal line, totals,
 * classifications and stub, then hands the job the update to write. FolhasContinuas breaks the
 * body into sheets and calls back for the header and foot of continued ones. The window is shared
 * state throughout: its queries are reopened for each invoice, and ProximaNota holds the number
 * that headers and stubs print.
 */
#include "ledgerpatch/printing/outgoing-second/U_Impressao_Nota_Saida_Pexaron_Comum.h"

#include <stdexcept>
#include <string>

#include "framework/Rotinas.h"
#include "framework/U_MERIX.h"
#include "platform/db/DisplayFormat.h"
#include "platform/ui/Dispatch.h"

namespace impressao::previa {

namespace {

using print::clNone;
using Rotinas::PreencheEsquerda;

constexpr const char* kValor = "###,###,##0.00";
constexpr const char* kAutorizacao = "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32";

// Reads the row Q_Imprime_Nota stands on, so whatever an invoice needs must be taken before
// ImprimeNotas moves the query on.
db::Field& C(TF_Nota_Faturada& w, const char* nome) { return w.Q_Imprime_Nota.FieldByName(nome); }

void Imp(print::TRDprint& rd, int linha, int coluna, const print::TFonte* fonte, const std::string& texto) {
    // A form leaves a field out by keeping its row or column at 0. Calls made straight to rd.Imp
    // or rd.ImpF skip this test and need a real position.
    if (linha <= 0 || coluna <= 0) return;
    if (fonte) rd.ImpF(linha, coluna, texto, *fonte, clNone);
    else rd.Imp(linha, coluna, texto, clNone);
}

void Imp(print::TRDprint& rd, const Campo& c, const std::string& texto) {
    // The cut is made before printing: with primeiros = 23, a district of 30 characters loses its
    // last 7.
    Imp(rd, c.linha, c.coluna, c.fonte, c.primeiros > 0 ? Copia(texto, 1, c.primeiros) : texto);
}

// Takes a date-time counted in days, whose fraction is the time of day: 0.75 gives 64800 seconds,
// printed as 18:00:00.
std::string Hora(double momento) {
    double fracao = momento - std::floor(momento);
    // Rounding can reach 86400 in the last half second of the day; the remainder turns that into
    // 00:00:00 instead of 24:00:00.
    long segundos = std::lround(fracao * 86400) % 86400;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02ld:%02ld:%02ld", segundos / 3600, segundos / 60 % 60, segundos % 60);
    return buf;
}

// Called by ImprimeNota for the first sheet and by the new-sheet callback for the others. The flag
// holds back the seal stamp on later sheets, and the time too unless horaTodas is set.
void Cabecalho(TF_Nota_Faturada& w, print::TRDprint& rd, const Formulario& f, bool primeiraFolha) {
    Imp(rd, f.xx, "XX");
    Imp(rd, f.numero, NumeroFormulario(w.ProximaNota));
    Imp(rd, f.natureza, C(w, "DESCRICAO_NATUREZA_OPERACAO").AsString());
    const std::string cfop = Rotinas::TiraEspacos(C(w, "CODIGO_NATUREZA_OPERACAO").AsString());
    // Puts a point after the first digit: 5102 prints as 5.102.
    Imp(rd, f.cfop, Copia(cfop, 1, 1) + "." + Copia(cfop, 2, 15));
    const std::string tipoPessoa = C(w, "tipo_pessoa").AsString();
    Imp(rd, f.nome, C(w, "NOME_CLIENTE").AsString());
    Imp(rd, f.documento, DocumentoCliente(tipoPessoa, C(w, "CGC_CLIENTE").AsString()));
    Imp(rd, f.emissao, C(w, "DATA_EMISSAO").AsString());
    Imp(rd, f.endereco, C(w, "ENDERECO_CLIENTE").AsString());
    Imp(rd, f.bairro, C(w, "BAIRRO_CLIENTE").AsString());
    Imp(rd, f.cep, C(w, "CEP_CLIENTE").AsString());
    Imp(rd, f.saida, C(w, "DATA_SAIDA").AsString());
    Imp(rd, f.cidade, C(w, "CIDADE_CLIENTE").AsString());
    Imp(rd, f.fone, C(w, "FONE_CLIENTE").AsString());
    Imp(rd, f.uf, C(w, "UF_CLIENTE").AsString());
    // Person type E prints the fixed word in place of the registration, whatever the client's
    // record holds.
    Imp(rd, f.inscricao, tipoPessoa == "E" ? std::string("ISENTO") : C(w, "INSCRICAO_ESTADUAL_CLIENTE").AsString());
    if (primeiraFolha || f.horaTodas) Imp(rd, f.hora, Hora(U_MERIX::DataHoraServidor()));
    // The seal stamp reads the company parameters as the window holds them at this moment.
    db::Query& parametros = w.Q_Parametros;
    // The order of the tests matters: the parameter field is read only once the form is known to
    // have a stamp and the query to be open and on a row.
    if (primeiraFolha && f.selo.linha > 0 && parametros.Active() && !parametros.Eof() &&
        parametros.FieldByName("utiliza_selo_fiscal").AsFloat() == 1)
        Imp(rd, f.selo, "ESTA NF ACOMPANHA SELO FISCAL N. " + C(w, "SELO_FISCAL").AsString());
}

// Runs once per sheet: from fechaFolha on continued sheets and at the end of ImprimeNota on the
// last. The amount is the invoice's total, not the sheet's.
void Canhoto(TF_Nota_Faturada& w, print::TRDprint& rd, const Formulario& f) {
    Imp(rd, f.canhotoNome, C(w, "NOME_CLIENTE").AsString());
    Imp(rd, f.canhotoValor, PreencheEsquerda(Formata(f.mascaraCanhoto, C(w, "valor_total")), 10));
    Imp(rd, f.canhotoFantasia, C(w, "nome_fantazia").AsString());
    Imp(rd, f.canhotoPlaca, C(w, "PLACA_VEICULO").AsString());
    Imp(rd, f.canhotoNumero, NumeroFormulario(w.ProximaNota));
}

// Closes and reopens Q_Fatura with this invoice's key, so rows of the previous invoice cannot
// linger in it.
void Parcelas(TF_Nota_Faturada& w, print::TRDprint& rd, const Formulario& f) {
    db::Query& fatura = w.Q_Fatura;
    fatura.Close();
    fatura.ParamByName("Sequencial_Nota_Saida").AsVariant(C(w, "SEQUENCIAL_NOTA_SAIDA").AsVariant());
    fatura.Open();
    // The slot count divides below, so a form must list at least one slot in parcelas.
    const int porLinha = int(f.parcelas.size());
    int k = 0;
    for (; !fatura.Eof(); fatura.Next(), ++k) {
        const Parcela& p = f.parcelas[k % porLinha];
        const int linha = f.linhaParcelas + k / porLinha;
        rd.Imp(linha, p.cData, fatura.FieldByName("data_vencimento").AsString(), clNone);
        rd.Imp(linha, p.cValor, Rotinas::AlinhaDireita(Formata(kValor, fatura.FieldByName("valor")), 10), clNone);
    }
    fatura.Close();
}

// Prints one product on row l, which the caller has already obtained from ProximaLinha; it neither
// moves the row nor adds to the carried total.
void ItemProduto(print::TRDprint& rd, const Formulario& f, db::Query& item, int l, bool suframa) {
    auto I = [&](const char* nome) -> db::Field& { return item.FieldByName(nome); };
    const print::TFonte* fonte = f.fonteItem;
    // For a KG item the two measures change places: with QUANTIDADE 12 and PESO_LIQUIDO 350.5, the
    // 12 follows the description and 350.5 goes in the quantity column. The description is then
    // cut to 20 characters rather than 27, making room for the count.
    const bool kg = f.regraKg && I("CODIGO_UNIDADE_MEDIDA").AsString() == "KG";
    Imp(rd, l, f.cCodigo, fonte, PreencheEsquerda(Formata("#####", I("CODIGO_PRODUTO")), 5));
    Imp(rd, l, f.cDescricao, fonte,
        kg ? Copia(I("DESCRICAO").AsString(), 1, 20) + " - " + Formata("00#.###", I("QUANTIDADE"))
           : Copia(I("DESCRICAO").AsString(), 1, 27));
    // Tested here although Imp would drop column 0 anyway: arguments are evaluated before the
    // call, so without the test the field would be asked of an item query that may not carry it.
    if (f.cNatureza) Imp(rd, l, f.cNatureza, fonte, Copia(I("CODIGO_NATUREZA_OPERACAO").AsString(), 1, 25));
    Imp(rd, l, f.cClassificacao, fonte, Copia(I("CODIGO_CLASSIFICACAO").AsString(), 1, 4));
    Imp(rd, l, f.cCst, fonte, I("CODIGO_SITUACAO_TRIBUTARIA").AsString());
    Imp(rd, l, f.cUnidade, fonte, Copia(I("CODIGO_UNIDADE_MEDIDA").AsString(), 1, 3));
    // As with the fiscal operation, the test also spares reading the field on a form without the
    // column.
    if (f.cPeso) Imp(rd, l, f.cPeso, fonte, PreencheEsquerda(Formata("##,###.000", I("PESO_LIQUIDO")), 12));
    Imp(rd, l, f.cQuantidade, fonte,
        PreencheEsquerda(Formata("##,###.000", kg ? I("PESO_LIQUIDO") : I("QUANTIDADE")), 12));
    Imp(rd, l, f.cUnitario, fonte, PreencheEsquerda(Formata(kValor, I("VALOR_UNITARIO")), 9));
    Imp(rd, l, f.cTotal, fonte, PreencheEsquerda(Formata(kValor, I("TOTAL_ITEM")), 10));
    // A SUFRAMA client's items carry no ICMS rate.
    if (!suframa) Imp(rd, l, f.cIcms, fonte, PreencheEsquerda(Formata("#0", I("ALIQUOTA_ICMS")), 2));
}

// The carrier's tax number laid out by its person type; a company's or a person's number without
// any digit is refused naming the invoice.
std::string DocumentoTransportadora(TF_Nota_Faturada& w) {
    std::string cgc = C(w, "cgc_transportadora").AsString();
    const std::string tipo = C(w, "tipo_pessoa_transp").AsString();
    // A lone point, or a person type other than J or F, is printed as stored, with no layout
    // applied.
    if (cgc == "." || (tipo != "J" && tipo != "F")) return cgc;
    try {
        return tipo == "J" ? U_MERIX::FormataCNPJ(cgc) : U_MERIX::FormataCPF(cgc);
    } catch (const std::exception&) {
        // The formatter's error is replaced by one that tells the user which invoice and which
        // number to correct. It leaves through Totais, before NotaConcluida, so no update has been
        // handed over for this invoice.
        throw std::runtime_error("A nota " + C(w, "nota_saida").AsString() + " tem o documento da transportadora \"" +
                                 cgc + "\" sem nenhum dígito: corrija o cadastro da transportadora.");
    }
}

void Totais(TF_Nota_Faturada& w, print::TRDprint& rd, const Formulario& f) {
    auto Valor = [&](int linha, int coluna, const char* nome) {
        // Column 0 skips the amount; otherwise it is padded to 10 characters so that the decimals
        // line up at the right.
        if (coluna) rd.Imp(linha, coluna, PreencheEsquerda(Formata(kValor, C(w, nome)), 10), clNone);
    };
    Valor(f.linhaTotais, f.cBase, "BASE_ICMS");
    Valor(f.linhaTotais, f.cImposto, "IMPOSTO_ICMS");
    Valor(f.linhaTotais, f.cProdutos, "total_produtos");
    rd.Imp(f.linhaTotais2, f.cFrete, PreencheEsquerda(FreteNosTotais(w), 10), clNone);
    Valor(f.linhaTotais2, f.cDespesas, "despesas_acessorias");
    Valor(f.linhaTotais2, f.cIpi, "VALOR_TOTAL_IPI");
    Valor(f.linhaTotais2, f.cValorTotal, "valor_total");
    // From here most positions go straight to rd.Imp, so a form using this engine has to fill in
    // the carrier and volume rows and columns.
    rd.Imp(f.linhaTransp, f.cRazao, C(w, "razao_social_transportadora").AsString(), clNone);
    rd.Imp(f.linhaTransp, f.cTipoFrete, C(w, "tipo_frete").AsString(), clNone);
    Imp(rd, f.linhaTransp, f.cPlaca, f.fontePlaca, C(w, "PLACA_VEICULO").AsString());
    rd.Imp(f.linhaTransp, f.cDocumentoTransp, DocumentoTransportadora(w), clNone);
    rd.Imp(f.linhaTransp2, f.cEndereco, C(w, "endereco_transportadora").AsString(), clNone);
    rd.Imp(f.linhaTransp2, f.cCidade, C(w, "cidade_transportadora").AsString(), clNone);
    rd.Imp(f.linhaTransp2, f.cUfTransp, C(w, "uf_transportadora").AsString(), clNone);
    const db::Field& inscricao = C(w, "inscricao_estadual_transp");
    // A missing registration, or one stored as 0, leaves its box blank.
    if (!inscricao.IsNull() && inscricao.AsString() != "0")
        rd.Imp(f.linhaTransp2, f.cInscricaoTransp, inscricao.AsString(), clNone);
    rd.Imp(f.linhaVolumes, f.cVolumes, C(w, "quantidade_volumes").AsString(), clNone);
    rd.Imp(f.linhaVolumes, f.cEspecie, C(w, "especie_volumes").AsString(), clNone);
    rd.Imp(f.linhaVolumes, f.cMarca, C(w, "marca").AsString(), clNone);
    // The gross weight is printed for clients of person type E alone; the net weight below has no
    // such condition.
    if (C(w, "tipo_pessoa").AsString() == "E")
        rd.Imp(f.linhaVolumes, f.cPesoBruto, PreencheEsquerda(Formata("###.00", C(w, "peso_bruto")), 10), clNone);
    rd.Imp(f.linhaVolumes, f.cPesoLiquido, PreencheEsquerda(Formata("###.00", C(w, "peso_liquido")), 10), clNone);
    if (f.vendedor) {
        // These rows are fixed at 57 and 58 rather than taken from the table. They fit between the
        // volumes on row 56 and the fiscal line on row 59 of the form that sets vendedor, so
        // moving either of those affects them.
        rd.ImpF(57, 13,
                "Vendedor: " + Copia(C(w, "NOME_FANTASIA_REPRESENTANTE").AsString(), 1, 30) +
                    C(w, "FONE_REPRESENTANTE").AsString(),
                print::comp17, clNone);
        rd.ImpF(58, 7, C(w, "Numero_Pedido").AsString(), print::comp17, clNone);
        rd.ImpF(58, 28, C(w, "codigo_representante").AsString(), print::comp17, clNone);
        rd.Imp(58, 35, "Seq." + Formata("000", C(w, "ORDEM_CARREGAMENTO")), clNone);
    }
}

// Pexaron's fiscal line: the ICMS discounted on a sale to a public body, or the reduced ICMS
// bases, each 25 columns right of the one before.
void LinhaFiscal(TF_Nota_Faturada& w, print::TRDprint& rd, const Formulario& f) {
    const db::Value nota = C(w, "SEQUENCIAL_NOTA_SAIDA").AsVariant();
    // The two kinds of fiscal line exclude each other: a sale to a public body returns before the
    // reduced bases are looked up, even when it has no discount to print.
    if (C(w, "VENDA_ORGAO_PUBLICO").AsFloat() != 0) {
        db::Query q("Data_Base");
        // Each item's base is cut by the group's reduction and then taxed, rounding to cents at
        // both steps: a total of 1000 with reduction 10 and rate 18 gives 1000 - 100 = 900, then
        // 162.00. Rounding comes before the sum, so the result can differ by cents from taxing the
        // invoice as a whole. A null reduction counts as none.
        for (const char* l :
             {" SELECT SUM(V.VALOR_ICMS) VALOR_ICMS", "   FROM (",
              // The item's ICMS base is its total.
              "          SELECT ROUND(((IP.TOTAL_ITEM - ROUND((IP.TOTAL_ITEM * (NVL(IG.REDUCAO, 0)/100)),2)) * "
              "(IG.ALIQUOTA / 100 )),2) VALOR_ICMS",
              "            FROM MERIX_VEN.ITEM_GRUPO_ICMS IG, MERIX_MAT.ESTADO ES, MERIX_VEN.ITEM_SAIDA_PRODUTO IP,",
              "                 MERIX_MAT.NOTA_SAIDA NS, MERIX_VEN.PEDIDO PE, MERIX_FIN.CLIENTE CL, MERIX_VEN.PRODUTO PR",
              "           WHERE IP.SEQUENCIAL_NOTA_SAIDA       = :sequencial_nota_saida",
              "             AND PR.SEQUENCIAL_PRODUTO          = IP.SEQUENCIAL_PRODUTO",
              "             AND NS.SEQUENCIAL_NOTA_SAIDA       = IP.SEQUENCIAL_NOTA_SAIDA",
              "             AND ES.UF                          = CL.UF",
              "             AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = PE.SEQUENCIAL_CATEGORIA_PEDIDO",
              "             AND IG.SEQUENCIAL_GRUPO_ICMS       = PR.SEQUENCIAL_GRUPO_ICMS",
              "             AND CL.CODIGO_CLIENTE              = NS.CODIGO_CLIENTE",
              "             AND IG.DESTINO                     = ES.CODIGO_REGIAO_UF",
              "             AND NS.SEQUENCIAL_PEDIDO           = PE.SEQUENCIAL_PEDIDO",
              "             AND IG.ALIQUOTA                     > 0 ", "        )V"})
            q.SQL.Add(l);
        q.ParamByName("sequencial_nota_saida").AsVariant(nota);
        q.Open();
        // A SUM without GROUP BY returns a row even when no item matches, with a null amount, so
        // the Eof test alone would not keep an empty discount off the form.
        if (!q.Eof() && q.FieldByName("VALOR_ICMS").AsFloat() > 0)
            rd.ImpF(f.linhaFiscal, 2, "Valor do ICMS descontado R$ " + Formata("#,###,##0.00", q.FieldByName("VALOR_ICMS")),
                    print::comp12, clNone);
        return;
    }
    db::Query q("Data_Base");
    // The join to the items repeats each tax row once per matching item. The inner DISTINCT folds
    // those copies before the SUM: with three reduced items, a base of 500 at 18% still counts as
    // 500, not 1500. Rates of zero, groups without a reduction and tax rows with blank
    // observations are left out.
    for (const char* l :
         {" SELECT V.ALIQUOTA,", "        'Base C.Reduz.' || V.aliquota || '%.R$' OBSERVACAO, ",
          "        SUM(V.BASE_CALCULO) BASE_CALCULO", "   FROM (",
          "          SELECT DISTINCT TRIBUTACAO_SAIDA.ALIQUOTA,TRIBUTACAO_SAIDA.BASE_CALCULO",
          "            FROM MERIX_VEN.ITEM_GRUPO_ICMS, MERIX_MAT.ESTADO, MERIX_VEN.ITEM_SAIDA_PRODUTO,",
          "                 MERIX_MAT.NOTA_SAIDA, MERIX_VEN.PEDIDO, MERIX_FIN.CLIENTE, MERIX_VEN.PRODUTO,",
          "                 MERIX_FIS.TRIBUTACAO_SAIDA ",
          "           WHERE ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida",
          "             AND PRODUTO.SEQUENCIAL_PRODUTO = ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO ",
          "             AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA ",
          "             AND ESTADO.UF = CLIENTE.UF ",
          "             AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO = PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO ",
          "             AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = PRODUTO.SEQUENCIAL_GRUPO_ICMS ",
          "             AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE ",
          "             AND ITEM_GRUPO_ICMS.DESTINO = ESTADO.CODIGO_REGIAO_UF ",
          "             AND NOTA_SAIDA.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO ",
          "             AND RTRIM(TRIBUTACAO_SAIDA.OBSERVACOES) IS NOT NULL ",
          "             AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = TRIBUTACAO_SAIDA.SEQUENCIAL_NOTA_SAIDA ",
          "             AND TRIBUTACAO_SAIDA.ALIQUOTA > 0 ", "             AND ITEM_GRUPO_ICMS.REDUCAO   > 0 ",
          "        )V GROUP BY ALIQUOTA ORDER BY ALIQUOTA "})
        q.SQL.Add(l);
    q.ParamByName("sequencial_nota_saida").AsVariant(nota);
    q.Open();
    // The first rate takes columns 2 and 15, the second 27 and 40, the third 52 and 65, in rising
    // order of rate.
    for (int c = 0; !q.Eof(); q.Next(), c += 25) {
        rd.ImpF(f.linhaFiscal, c + 2, q.FieldByName("OBSERVACAO").AsString(), print::comp17, clNone);
        rd.ImpF(f.linhaFiscal, c + 15, PreencheEsquerda(Formata(kValor, q.FieldByName("BASE_CALCULO")), 10),
                print::comp17, clNone);
    }
}

// linha is the grid's first row: where the observations ended for a four-column grid, or the
// form's own row for a single column.
void Classificacoes(TF_Nota_Faturada& w, print::TRDprint& rd, const Formulario& f, int linha, int folhas) {
    db::Query q("Data_Base");
    for (const char* l : {" SELECT /*PRG#6197*/ DISTINCT CF.Codigo_Classificacao Codigo_Classificacao, ",
                          "        CF.CODIGO_NCM Classificacao_Fiscal ", "   FROM Merix_Fis.Classificacao_Fiscal CF, ",
                          "        MERIX_VEN.PRODUTO P, ", "        MERIX_VEN.ITEM_SAIDA_PRODUTO NS ",
                          "  WHERE CF.Id_Classificacao_Fiscal          = P.Id_Classificacao_Fiscal ",
                          "    AND P.Sequencial_Produto                = NS.Sequencial_Produto ",
                          "    AND NS.SEQUENCIAL_NOTA_SAIDA            = :SEQ_NOTA ", "  ORDER BY 1, 2 "})
        q.SQL.Add(l);
    q.ParamByName("SEQ_NOTA").AsVariant(C(w, "SEQUENCIAL_NOTA_SAIDA").AsVariant());
    q.Open();
    // An invoice of several sheets starts the grid one row lower.
    if (folhas > 1) ++linha;
    static const int colunas[4] = {2, 18, 34, 50};
    // At most eight pairs are printed, in code order; further ones are left out. In the
    // four-column grid k = 5 falls on the second row at column 18.
    for (int k = 0; k < 8 && !q.Eof(); ++k, q.Next()) {
        const std::string par =
            q.FieldByName("Codigo_Classificacao").AsString() + "-" + q.FieldByName("Classificacao_Fiscal").AsString();
        if (f.gradeQuatro) Imp(rd, linha + k / 4, colunas[k % 4], f.fonteGrade, par);
        else Imp(rd, linha + k, 2, f.fonteGrade, par);
    }
}

std::string Folha(int folha, int folhas, bool comPalavra) {
    return (comPalavra ? "Folha " : "") + Formata("00", folha) + " / " + Formata("00", folhas);
}

void ImprimeNota(TF_Nota_Faturada& w, print::TRDprint& rd, const Formulario& f, TrabalhoNotas& trabalho) {
    // Must come before the header, since Cabecalho and Canhoto take the printed number from
    // ProximaNota and not from the query.
    w.ProximaNota = C(w, "nota_saida").AsFloat();
    Cabecalho(w, rd, f, true);
    const bool suframa = IsencaoSuframa(w);
    Parcelas(w, rd, f);

    db::Query& item = w.Q_Item_Nota;
    item.Close();
    item.SQL.Clear();
    // Q_Item_Nota borrows its statement from one of two template queries, so both must return the
    // columns the body loop reads and take the same parameter.
    item.SQL.setText((f.itensPexaron ? w.Q_Item_Nota_Pexaron : w.Q_Item_Nota_Geral).SQL.Text());
    item.ParamByName("sequencial_nota_saida").AsVariant(C(w, "SEQUENCIAL_NOTA_SAIDA").AsVariant());
    item.Open();
    int linhas = 0;
    // The rows are counted by walking them, because the total number of sheets is printed on the
    // first one. The query has to be rewound afterwards or the body would be empty.
    for (item.First(); !item.Eof(); item.Next()) ++linhas;
    item.First();
    // The sheets are announced as they will print, and a full sheet breaks only when a row follows.
    const int folhas = FolhasContinuas::Folhas(linhas, f.capacidade, f.capacidadeContinua);
    const bool primeiraDaCarga = C(w, "ORDEM_CARREGAMENTO").AsFloat() == C(w, "MENOR_ORDEM_CARREGAMENTO").AsFloat();

    int folha = 0;
    // Lets the new-sheet callback reach the object it is passed to. It is null until construction
    // ends, so it must be set before ProximaLinha can break a sheet.
    FolhasContinuas* corpo = nullptr;
    FolhasContinuas paginas(rd, f.capacidade, 8, f.estrelas, [&] {
        Cabecalho(w, rd, f, false);
        // A new sheet starts its rows and its row count afresh; the running total is left alone,
        // since it is carried over.
        corpo->linha = f.linhaCorpo;
        corpo->contagem = 0;
    });
    corpo = &paginas;
    // With a continued capacity of 10 the limit is 11, the eleventh row being the one that holds
    // the carried amount.
    paginas.limiteContinuacao = f.capacidadeContinua + 1;  // and the carried amount
    const std::string pontos = Rotinas::RepeteCaracter(".", 43);
    paginas.saida = {"A TRANSPORTAR" + pontos, 8, "##,###,##0.00", 66, 9, &print::comp12};
    paginas.entrada = {"DE TRANSPORTE" + pontos, 8, "###,###,##0.00", 65, 10, &print::comp12};
    // Finishes a continued sheet. The last sheet does not pass through here: ImprimeNota prints
    // its sheet line, authorisation and stub itself after the totals.
    paginas.fechaFolha = [&] {
        // Counts the sheets closed so far, so the first closed sheet is announced as 01.
        ++folha;
        if (f.autorizacao.linha) rd.ImpF(f.autorizacao.linha, f.autorizacao.coluna, kAutorizacao, print::comp12, clNone);
        Imp(rd, f.folha, Folha(folha, folhas, f.continua != nullptr) + (f.continua ? f.continua : ""));
        Canhoto(w, rd, f);
    };
    paginas.linha = f.linhaCorpo;

    db::Value tipoFrete;
    for (; !item.Eof(); item.Next()) {
        auto I = [&](const char* nome) -> db::Field& { return item.FieldByName(nome); };
        // Overwritten by each row, so the value of the last item is what reaches
        // AbreParametrosEFrete; with no items it stays empty.
        tipoFrete = I("tipo_frete").AsVariant();
        // Asked for before anything is printed, as it may break the sheet and change the row. Even
        // a row that ends up printing nothing takes a line, which keeps the body in step with the
        // row count behind folhas.
        paginas.ProximaLinha();
        const int l = paginas.linha;
        // The row's kind is decided by which field is filled: a product code first, then a body
        // observation, and otherwise a plain text line.
        if (!I("codigo_produto").IsNull()) {
            ItemProduto(rd, f, item, l, suframa);
        } else if (!I("observacao_corpo").IsNull()) {
            Imp(rd, l, f.cObservacaoCorpo, f.fonteObservacaoCorpo, U_MERIX::JuntaLinhas(I("observacao_corpo").AsString()));
            if (I("DESCONTO_SUFRAMA").AsFloat() != 0)
                Imp(rd, l, f.cTextoTotal, f.fonteItem, PreencheEsquerda(Formata(kValor, I("DESCONTO_SUFRAMA")), 10));
        } else if (I("TIPO").AsFloat() != 3 || primeiraDaCarga) {
            // The load's seal line belongs on the invoice of the load's first order only.
            const int coluna = I("TIPO").AsFloat() == 3 ? f.cLacreDescricao : f.cTextoDescricao;
            Imp(rd, l, coluna, f.fonteItem, Copia(I("DESCRICAO").AsString(), 1, 40));
            if (I("TOTAL_ITEM").AsFloat() > 0)
                Imp(rd, l, f.cTextoTotal, f.fonteItem, PreencheEsquerda(Formata(kValor, I("TOTAL_ITEM")), 10));
        }
        // Added after the row is printed, so when the next ProximaLinha breaks the sheet the
        // carried amount covers exactly the rows already passed.
        paginas.total += I("TOTAL_ITEM").AsFloat();
    }

    // Starts at the first observation row and is handed to ImprimeObservacaoPartes and then to
    // Classificacoes, so the grid's place depends on how far the observations moved it.
    int linha = f.linhaObservacoes;
    if (f.linhaFiscal) LinhaFiscal(w, rd, f);
    if (f.linhaObservacoes) {
        db::Query& obs = w.Q_Observacao;
        obs.Close();
        obs.SQL.Clear();
        obs.SQL.setText(w.Q_Observacao_MetodoC.SQL.Text());
        obs.ParamByName("sequencial_nota_saida").AsVariant(C(w, "sequencial_nota_saida").AsVariant());
        obs.Open();
        int contagem = 0;
        // When the ICMS base equals the products total, no observation is printed and the
        // classification grid starts on the first observation row.
        if (C(w, "total_produtos").AsFloat() != C(w, "BASE_ICMS").AsFloat())
            for (; !obs.Eof(); obs.Next())
                ImprimeObservacaoPartes(rd, obs.FieldByName("OBSERVACAO").AsString(), linha, contagem, f.pecas,
                                        f.fonteObservacoes);
    }
    // Continued sheets got this line from fechaFolha; the last one gets it here, and a
    // single-sheet invoice has none.
    if (folhas > 1 && f.autorizacao.linha) rd.Imp(f.autorizacao.linha, f.autorizacao.coluna, kAutorizacao, clNone);

    AbreParametrosEFrete(w, tipoFrete);
    Totais(w, rd, f);
    if (folhas > 1) Imp(rd, f.folha, Folha(folhas, folhas, f.continua != nullptr));
    Classificacoes(w, rd, f, f.gradeQuatro ? linha : f.linhaClassificacao, folhas);
    Canhoto(w, rd, f);

    // A printed invoice keeps its state and series; one not printed yet is written back when its
    // pages reach the printer.
    trabalho.NotaConcluida(C(w, "situacao").AsString() == "I" ? Gravacao{} : GravacaoNumeroProprio(w));
}

}  // namespace

// Prints from the first selected invoice until the query ends, ContinuaLote answers no or the
// set-up is cancelled. The page size, pitch and preview options are set once, ahead of the loop,
// and serve all its jobs.
void ImprimeNotas(TF_Nota_Faturada*& Janela, const Formulario& f) {
    TF_Nota_Faturada& w = *Janela;
    U_MERIX::BuscaConfig("calculo_faturamento");
    print::TRDprint& rd = w.RDprint;
    rd.OpcoesPreview.Preview = true;
    rd.TamanhoQteLinhas = f.linhas;
    rd.TamanhoQteColunas = f.colunas;
    rd.TamanhoQteLPP = f.lpp;
    rd.FonteTamanhoPadrao = f.pitch;
    rd.UsaGerenciadorImpr = true;
    ReabreImpressaoPorChaves(w);
    db::Query& n = w.Q_Imprime_Nota;
    while (!n.Eof()) {
        // Chosen again for each invoice and before the job is opened, since the next invoice may
        // be of another billing kind.
        if (f.porta) DefinePortaImpressora(w, rd);
        // Scoped to one turn of the loop, so an invoice's job and pending update never mix with
        // the next one's.
        TrabalhoNotas trabalho(rd);
        rd.Abrir();
        // A cancelled set-up prints and writes nothing, for this invoice or the rest.
        if (!rd.Setup()) {
            rd.Abandona();
            ui::Abort();
        }
        ImprimeNota(w, rd, f, trabalho);
        // The query moves on before the job is closed. What the update needs must therefore have
        // been taken inside ImprimeNota, while the row was still current.
        n.Next();
        trabalho.Fecha();
        if (!ContinuaLote(w)) break;
    }
    n.Close();
}

}  // namespace impressao::previa
