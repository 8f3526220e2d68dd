/*
 * Prints returns over as many numbered sheets as their item rows need, from a table of positions.
 * ImprimeNotaDevolucaoPexaron supplies the table and Imprime turns it into the settings of the
 * common run, whose callback builds a Folha for each return. Folha counts the rows of
 * ConsultaItens, prints them through impressao::FolhasContinuas, which calls back to close a full
 * sheet and to start the next, and then fills the boxes of the last sheet. Header, stub and sheet
 * number are repeated by those callbacks, so their methods read the return and the form and keep
 * no state.
 */
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Pexaron.h"

#include "framework/Rotinas.h"
#include "framework/U_MERIX.h"

namespace devolucao::pexaron {

// Three selects share one shape of 23 columns, so a column added to one must be added to the
// others at the same place. The two extra selects give NULL as CODIGO_PRODUTO, and Item recognises
// their rows by it. UNION ALL keeps two equal discounts as two rows, while the DISTINCT of the
// first select folds identical product rows that the joins multiply.
std::string ConsultaItens() {
    // Column 11 of the final order is the product code, and ascending order in Oracle puts NULL
    // last, so products come before discounts and the Suframa line. Folha::Imprime relies on this
    // when it takes the sold invoice from the first row. The total multiplies by weight for KG:
    // 12.5 at 4.00 gives 50.00 whatever the quantity. A whole reverse nature such as 1202 prints
    // without a decimal, 1202.1 with one. A discount label of type SF at 8% has 47 characters,
    // within the 50 that Item prints.
    return
        // The returned products: the sold item is the order item's billing product (or its
        // product), which also gives the billing unit and description.
        "SELECT DISTINCT DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_ITEM, DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_NOTA,\n"
        "       DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO, DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE,\n"
        "       DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO, DEVOLUCAO_CLIENTE_ITEM.CODIGO_ALMOXARIFADO,\n"
        "       DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_CONTA_CORRENTE, DEVOLUCAO_CLIENTE_ITEM.PESO,\n"
        "       DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_CONTA_CORRENTE_CANC,\n"
        "       DECODE(NVL(ITEM_PEDIDO.UNIDADE_MEDIDA_FATURAMENTO, PRODUTO.CODIGO_UNIDADE_MEDIDA), 'KG',\n"
        "              DEVOLUCAO_CLIENTE_ITEM.PESO * DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO,\n"
        "              DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE * DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO) VALOR_TOTAL_PRODUTO,\n"
        "       PRODUTO.CODIGO_PRODUTO,\n"
        "       NVL(ITEM_PEDIDO.DESCRICAO_FATURAMENTO, PRODUTO.DESCRICAO_FATURAMENTO) DESCRICAO_PRODUTO,\n"
        "       NVL(ITEM_SAIDA_PRODUTO.CODIGO_UNIDADE_MEDIDA_FATURAM, PRODUTO.CODIGO_UNIDADE_MEDIDA) CODIGO_UNIDADE_MEDIDA,\n"
        "       DECODE(TRUNC(NA.CODIGO_NATUREZA_REVERSA), NA.CODIGO_NATUREZA_REVERSA,\n"
        "              TO_CHAR(NA.CODIGO_NATUREZA_REVERSA,'9999'), TO_CHAR(NA.CODIGO_NATUREZA_REVERSA,'9999.9'))\n"
        "         CODIGO_NATUREZA_OPERACAO,\n"
        "       CF.CODIGO_CLASSIFICACAO CLASSIFICACAO_FISCAL, DEVOLUCAO_CLIENTE_NOTA.SEQUENCIAL_NOTA_SAIDA,\n"
        "       ITEM_GRUPO_ICMS.CODIGO_SITUACAO_TRIBUTARIA, ITEM_GRUPO_ICMS.OBSERVACAO, PRODUTO.EMBALAGEM,\n"
        "       ITEM_SAIDA_PRODUTO.DESCONTO, ITEM_GRUPO_ICMS.ALIQUOTA ALIQUOTA_ICMS, NOTA_SAIDA.NOTA_SAIDA,\n"
        "       0 VALOR_DESCONTO\n"
        "  FROM MERIX_VEN.DEVOLUCAO_CLIENTE_ITEM, MERIX_VEN.DEVOLUCAO_CLIENTE_NOTA, MERIX_VEN.ITEM_SAIDA_PRODUTO,\n"
        "       MERIX_VEN.PRODUTO, MERIX_FIN.CLIENTE, MERIX_VEN.ITEM_GRUPO_ICMS, MERIX_VEN.GRUPO_ICMS,\n"
        "       MERIX_MAT.ESTADO, MERIX_MAT.NOTA_SAIDA, MERIX_VEN.ITEM_PEDIDO, MERIX_MAT.NATUREZA_OPERACAO NA,\n"
        "       MERIX_FIS.CLASSIFICACAO_FISCAL CF\n" +
        CondicoesItens() +
        "   AND ITEM_PEDIDO.SEQUENCIAL_PEDIDO                    = NOTA_SAIDA.SEQUENCIAL_PEDIDO\n"
        "   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO            =\n"
        "       NVL(ITEM_PEDIDO.SEQUENCIAL_PRODUTO_FATURAMENTO, ITEM_PEDIDO.SEQUENCIAL_PRODUTO)\n"
        "   AND NA.CODIGO_NATUREZA_OPERACAO                      = ITEM_GRUPO_ICMS.CODIGO_NATUREZA_OPERACAO\n"
        "   AND CF.ID_CLASSIFICACAO_FISCAL (+)                   = PRODUTO.ID_CLASSIFICACAO_FISCAL\n"
        "UNION ALL\n"
        // The sold invoices' discounts.
        "SELECT 0, 0, 0, 0, 0, 0, 0, 0, 0, NSD.VALOR, NULL,\n"
        "       DECODE(NSD.TIPO,'PR', 'DESCONTO PROMOCIONAL.....:  ','CO', 'DESCONTO CONCEDIDO.......:  ',\n"
        "              'SF', 'DESCONTO DE ')||\n"
        "       TRIM(TO_CHAR(NSD.PERCENTUAL,'990.00')||'% '||DECODE(NSD.TIPO,'SF','(Art. 84 do anexo I do RICMS)')),\n"
        "       NULL, NULL, NULL, 0, NULL, NULL, NULL, 0, 0, 0, 0\n"
        "  FROM MERIX_MAT.NOTA_SAIDA_DESCONTO NSD,\n"
        "       MERIX_VEN.DEVOLUCAO_CLIENTE_NOTA DCN\n"
        " WHERE NSD.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA\n"
        "   AND NSD.TIPO                  <> 'ES'\n"
        "   AND DCN.ID_DEVOLUCAO_CLIENTE  = :ID_DEVOLUCAO_CLIENTE\n"
        "UNION ALL\n"
        // The free-trade-zone code of a sold invoice whose order category checks it, while the
        // client's code was valid on the invoice's date.
        "SELECT 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, 'Cod. Suframa: '||C.SUFRAMA,\n"
        "       NULL, NULL, NULL, 0, NULL, NULL, NULL, 0, 0, 0, 0\n"
        "  FROM MERIX_MAT.NOTA_SAIDA NS, MERIX_VEN.PEDIDO P, MERIX_FIN.CLIENTE C, MERIX_VEN.CATEGORIA_PEDIDO CP,\n"
        "       MERIX_VEN.DEVOLUCAO_CLIENTE_NOTA DCN\n"
        " WHERE NS.SEQUENCIAL_NOTA_SAIDA        = DCN.SEQUENCIAL_NOTA_SAIDA\n"
        "   AND DCN.ID_DEVOLUCAO_CLIENTE        = :ID_DEVOLUCAO_CLIENTE\n"
        "   AND P.SEQUENCIAL_PEDIDO             = NS.SEQUENCIAL_PEDIDO\n"
        "   AND CP.SEQUENCIAL_CATEGORIA_PEDIDO  = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        "   AND CP.VALIDA_SUFRAMA               = 1\n"
        "   AND C.CODIGO_CLIENTE                = NS.CODIGO_CLIENTE\n"
        "   AND C.SUFRAMA IS NOT NULL\n"
        "   AND C.DATA_VALIDADE_SUFRAMA        >= NS.DATA_EMISSAO\n"
        " ORDER BY 11, 1";
}

// Looks up the ICMS rule of every product on the sold invoice, returned or not, by order category,
// ICMS group and the region of the client's state. DISTINCT works on the text already shortened
// and freed of carriage returns, so products under the same rule give one observation. Oracle
// treats an empty string as NULL, which is why the RTRIM test also drops observations made only of
// blanks.
std::string ConsultaObservacoesIcms() {
    return " SELECT DISTINCT REPLACE(SUBSTR(ITEM_GRUPO_ICMS.OBSERVACAO,1,450),CHR(13),'') OBSERVACAO\n"
           "   FROM MERIX_VEN.ITEM_GRUPO_ICMS, MERIX_MAT.ESTADO, MERIX_VEN.ITEM_SAIDA_PRODUTO, MERIX_MAT.NOTA_SAIDA,\n"
           "        MERIX_VEN.PEDIDO, MERIX_FIN.CLIENTE, MERIX_VEN.PRODUTO\n"
           "  WHERE ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
           "    AND PRODUTO.SEQUENCIAL_PRODUTO = ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO\n"
           "    AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA\n"
           "    AND ESTADO.UF = CLIENTE.UF\n"
           "    AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO = PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO\n"
           "    AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = PRODUTO.SEQUENCIAL_GRUPO_ICMS\n"
           "    AND ITEM_GRUPO_ICMS.DESTINO = ESTADO.CODIGO_REGIAO_UF\n"
           "    AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE\n"
           "    AND NOTA_SAIDA.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO\n"
           "    AND RTRIM(ITEM_GRUPO_ICMS.OBSERVACAO) IS NOT NULL";
}

namespace {

using impressao::Formata;
using Rotinas::PreencheEsquerda;

// The 0 before the decimal point keeps a digit there for amounts below one.
constexpr const char* kValor = "###,###,##0.00";

// Joins one form to one return for the length of a print. Both members are references, so the form
// and the return must outlive it.
struct Folha {
    const FormaPexaron& f;
    Devolucao& d;

    // The cut comes before printing, and 0 in primeiros leaves the text whole: natureza on the
    // Pexaron form is limited to 40 characters, documento is not. Without a font of its own the
    // field goes through the plain d.Imp.
    void Imp(const Campo& c, const std::string& texto) const {
        const std::string t = c.primeiros > 0 ? Rotinas::Copia(texto, 1, c.primeiros) : texto;
        if (c.fonte) d.ImpF(c.pos, t, *c.fonte);
        else d.Imp(c.pos, t);
    }
    // A column of 0 means the form has no such column, so Item can print every field without
    // testing the form. Pexaron's cPeso = 0 drops the separate weight this way.
    void Imp(int linha, int coluna, const std::string& texto) const {
        if (coluna > 0) Imp(Campo{{linha, coluna}, f.fonteItens}, texto);
    }
    std::string Valor(const char* nome) const { return PreencheEsquerda(d.Formata(kValor, nome), 10); }

    // Runs once for the first sheet and again from the callback that starts each further sheet, so
    // it must stay repeatable.
    void Cabecalho() const {
        Imp(f.xx, "XX");
        Imp(f.numero, d.NumeroFormulario());
        Imp(f.natureza, d.Texto("DESCRICAO_NATUREZA_OPERACAO"));
        // Blanks go first because the dot is placed by position: "1202" becomes "1.202", but a
        // leading blank would put the dot before the first digit.
        const std::string cfop = Rotinas::TiraEspacos(d.Texto("CODIGO_NATUREZA_OPERACAO"));
        Imp(f.cfop, Rotinas::Copia(cfop, 1, 1) + "." + Rotinas::Copia(cfop, 2, 15));
        const bool estrangeiro = d.Texto("TIPO_PESSOA") == "E";
        Imp(f.nome, d.Texto("RAZAO_SOCIAL_CLIENTE"));
        Imp(f.documento, impressao::DocumentoCliente(d.Texto("TIPO_PESSOA"), d.Texto("CGC_CLIENTE")));
        Imp(f.emissao, d.Texto("DATA_EMISSAO"));
        Imp(f.endereco, d.Texto("ENDERECO_CLIENTE"));
        Imp(f.bairro, d.Texto("BAIRRO_CLIENTE"));
        Imp(f.cep, d.Texto("CEP_CLIENTE"));
        Imp(f.entrada, d.Texto("DATA_ENTRADA"));
        Imp(f.cidade, d.Texto("CIDADE_CLIENTE"));
        Imp(f.fone, d.Texto("FONE_CLIENTE"));
        Imp(f.uf, d.Texto("UF_CLIENTE"));
        Imp(f.inscricao, estrangeiro ? std::string("ISENTO") : d.Texto("INSCRICAO_ESTADUAL_CLIENTE"));
    }

    // Called when a sheet is closed and once more at the end of Imprime, which gives every sheet
    // one stub. The amount is the whole return's VALOR_TOTAL, not the sum of the sheet.
    void Canhoto() const {
        Imp(f.canhotoNome, d.Texto("RAZAO_SOCIAL_CLIENTE"));
        Imp(f.canhotoValor, PreencheEsquerda(d.Formata("#0.00", "VALOR_TOTAL"), 10));
        Imp(f.canhotoNumero, d.NumeroFormulario());
    }

    // Sheet 1 of 3 gives "Folha 01 / 03", or "01 / 03" on a form without palavraFolha.
    std::string TextoFolha(int folha, int folhas) const {
        return (f.palavraFolha ? "Folha " : "") + Formata("00", double(folha)) + " / " + Formata("00", double(folhas));
    }

    // Prints the query's current record on row l and neither advances the query nor adds to the
    // carried total; the loop in Imprime does both.
    void Item(db::Query& itens, int l) const {
        auto I = [&](const char* nome) -> const db::Field& { return itens.FieldByName(nome); };
        Imp(l, f.cNatureza, Rotinas::Copia(I("CODIGO_NATUREZA_OPERACAO").AsString(), 1, 25));
        Imp(l, f.cClassificacao, Rotinas::Copia(I("CLASSIFICACAO_FISCAL").AsString(), 1, 4));
        Imp(l, f.cSituacao, I("CODIGO_SITUACAO_TRIBUTARIA").AsString());
        Imp(l, f.cUnidade, Rotinas::Copia(I("CODIGO_UNIDADE_MEDIDA").AsString(), 1, 2));
        if (I("CODIGO_PRODUTO").IsNull()) {
            // A discount or the free-trade-zone code.
            Imp(l, f.cDescricao, Rotinas::Copia(I("DESCRICAO_PRODUTO").AsString(), 1, 50));
            // Discount rows have an amount here, while the Suframa row selects NULL and leaves the
            // column blank.
            if (!I("VALOR_TOTAL_PRODUTO").IsNull())
                Imp(l, f.cTotal, PreencheEsquerda(Formata(kValor, I("VALOR_TOTAL_PRODUTO")), 10));
            return;
        }
        // For a KG product the description is cut at 20 instead of 27 to make room for the
        // quantity after it. Three units weighing 12.5 then show the 3 beside the description and
        // 12.5 in the quantity column. On a form without regraKg the quantity column keeps the
        // quantity even for KG.
        const bool kg = f.regraKg && I("CODIGO_UNIDADE_MEDIDA").AsString() == "KG";
        Imp(l, f.cCodigo, PreencheEsquerda(Formata("#####", I("CODIGO_PRODUTO")), 5));
        Imp(l, f.cDescricao,
            kg ? Rotinas::Copia(I("DESCRICAO_PRODUTO").AsString(), 1, 20) + " - " + Formata("00#.###", I("QUANTIDADE"))
               : Rotinas::Copia(I("DESCRICAO_PRODUTO").AsString(), 1, 27));
        Imp(l, f.cPeso, PreencheEsquerda(Formata("##,###.000", I("PESO")), 12));
        Imp(l, f.cQuantidade, PreencheEsquerda(Formata("##,###.000", kg ? I("PESO") : I("QUANTIDADE")), 12));
        Imp(l, f.cUnitario, PreencheEsquerda(Formata(kValor, I("VALOR_UNITARIO")), 9));
        Imp(l, f.cTotal, PreencheEsquerda(Formata(kValor, I("VALOR_TOTAL_PRODUTO")), 10));
        // A free-trade-zone client's items carry no ICMS rate.
        if (d.Texto("SUFRAMA").empty()) Imp(l, f.cAliquota, Formata("#0", I("ALIQUOTA_ICMS")));
    }

    // Runs after the item loop, so these boxes are filled on the last sheet and hold the whole
    // return's figures.
    void Totais() const {
        d.rd.Imp(f.linhaTotais, f.cBase, Valor("BASE_ICMS"));
        d.rd.Imp(f.linhaTotais, f.cImposto, Valor("IMPOSTO_ICMS"));
        d.rd.Imp(f.linhaTotais, f.cProdutos, Valor("TOTAL_PRODUTOS"));
        // The freight box prints the entry invoice's freight.
        d.rd.Imp(f.linhaTotais2, f.cFrete, Valor("FRETE"));
        d.rd.Imp(f.linhaTotais2, f.cDespesas, Valor("DESPESAS_ACESSORIAS"));
        d.rd.Imp(f.linhaTotais2, f.cIpi, Valor("VALOR_TOTAL_IPI"));
        d.rd.Imp(f.linhaTotais2, f.cValorTotal, Valor("VALOR_TOTAL"));

        // Works on a copy because the form's table serves every return of the run, and the next
        // client may be a foreign one whose gross weight has to print.
        QuadroTransporte t = f.transporte;
        if (d.Texto("TIPO_PESSOA") != "E") t.bruto = {};
        ImprimeTransporte(d, t);
        Imp(f.placa, d.Texto("PLACA_VEICULO"));
        // A document without digits (such as ".") prints as stored.
        std::string cgc = d.Texto("CGC_TRANSPORTADORA");
        Imp(f.documentoTransportadora, Rotinas::SoNumeros(cgc).empty() ? cgc : U_MERIX::FormataCNPJ(cgc));
    }

    // The order of steps matters: the rows are counted first, the item loop may then close and
    // open sheets, and totals, references and observations come last so that they land on the
    // final sheet.
    void Imprime() const {
        Cabecalho();
        db::Query itens;
        AbrePorDevolucao(itens, ConsultaItens(), "ID_DEVOLUCAO_CLIENTE", d.Chave());
        // Counts discounts and the Suframa line as well as products, since each takes a printed
        // line. The count is needed in advance because the first sheet to close already prints the
        // number of sheets: 12 rows do not fit in Pexaron's 11 lines, so that sheet must read "01
        // / 02". First() then rewinds the query for printing.
        int linhas = 0;
        for (; !itens.Eof(); itens.Next()) ++linhas;
        itens.First();
        // Read while the query stands on its first row, as the item loop leaves it at the end. The
        // ICMS observations are looked up for this one invoice; a return without rows uses 0.
        const db::Value notaSaida =
            itens.Eof() ? db::Value(0) : itens.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsVariant();
        // A continued sheet's carried line is one of its lines, so every sheet's rows end on the
        // same row and the sheet count is the one printed.
        const int folhas = impressao::FolhasContinuas::Folhas(linhas, f.capacidade);

        int folha = 0;
        // Gives the new-sheet callback a way to reach paginas, which is still being constructed
        // where the lambda is written. It must be set before the first ProximaLinha, or the
        // callback would follow a null pointer.
        impressao::FolhasContinuas* corpo = nullptr;
        impressao::FolhasContinuas paginas(d.rd, f.capacidade, 8, f.estrelas, [&] {
            Cabecalho();
            // Row and line count go back to their starting values together; otherwise the new
            // sheet would go on from the foot of the full one.
            corpo->linha = f.linhaItens;
            corpo->contagem = 0;
        });
        corpo = &paginas;
        // Both labels have 13 characters, so one run of 43 dots makes the two carried lines
        // equally long, 56 characters.
        const std::string pontos = Rotinas::RepeteCaracter(".", 43);
        paginas.saida = {"A TRANSPORTAR" + pontos, 8, "##,###,##0.00", 66, 9};
        paginas.entrada = {"DE TRANSPORTE" + pontos, 8, kValor, 65, 10};
        paginas.fechaFolha = [&] {
            // Incremented before use, so the first closed sheet is 01. The last sheet is not
            // numbered here but after the totals, from folhas.
            ++folha;
            Imp(f.autorizacao, "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");
            Imp(f.folha, TextoFolha(folha, folhas) + (f.palavraFolha ? " - Continua..." : ""));
            Canhoto();
        };
        // This is the row above the first item. On Pexaron, 24 plus 11 lines ends at row 35, above
        // the authorisation text on row 37.
        paginas.linha = f.linhaItens;
        for (; !itens.Eof(); itens.Next()) {
            // ProximaLinha comes before the row's value joins the total because it may close the
            // sheet and print the amount carried. With 100.00 printed so far and a 50.00 row
            // moving to the next sheet, the carried amount must be 100.00, not 150.00.
            paginas.ProximaLinha();
            Item(itens, paginas.linha);
            // The amount carried is the products'; a discount or a code adds nothing to it.
            if (!itens.FieldByName("CODIGO_PRODUTO").IsNull())
                paginas.total += itens.FieldByName("VALOR_TOTAL_PRODUTO").AsFloat();
        }

        Totais();
        // A return that fits on one sheet carries no sheet number.
        if (folhas > 1) Imp(f.folha, TextoFolha(folhas, folhas));
        int linha = ImprimeReferencias(d, f.primeiraReferencia, f.ultimaReferencia, 2);
        // The observations print when the ICMS base differs from the products' total, say 800.00
        // against 1000.00. When the two are equal the query is not even opened.
        if (f.observacoesIcms && d.Valor("BASE_ICMS") != d.Valor("TOTAL_PRODUTOS")) {
            db::Query observacoes;
            AbrePorDevolucao(observacoes, ConsultaObservacoesIcms(), "SEQUENCIAL_NOTA_SAIDA", notaSaida);
            ++linha;
            static const impressao::PecaObservacao pecas[3] = {{70, 2}, {70, 2}, {70, 2}};
            int contagem = 0;
            for (; !observacoes.Eof(); observacoes.Next())
                impressao::ImprimeObservacaoPartes(d.rd, observacoes.FieldByName("OBSERVACAO").AsString(), linha,
                                                   contagem, pecas, &print::comp17);
        }
        Canhoto();
    }
};

}  // namespace

// Dialog and preview exclude each other, since preview is the negation of dialogo.
void Imprime(TF_Devolucao_Nota_Saida* janela, print::TRDprint* rd, const FormaPexaron& forma) {
    FormularioDevolucao f;
    f.dialogo = forma.dialogo;
    f.preview = !forma.dialogo;
    f.linhas = forma.linhas;
    f.colunas = forma.colunas;
    f.lpp = forma.lpp;
    f.fonte = forma.pitch;
    f.setup = true;
    f.cabecalho = {.horaEntrada = false,
                   .tipoNota = false,
                   .substituicao = false,
                   .observacaoDevolucao = true,
                   .validadeSuframa = true};
    // A return whose entry invoice is printed or cancelled is printed again and not written back.
    f.entradaSemGravacao = "IC";
    // The form is captured by reference and must live as long as the callback can run; Pexaron's
    // table is static. A new Folha for each return starts its sheet count and carried total from
    // zero.
    f.imprime = [&forma](Devolucao& d) { Folha{forma, d}.Imprime(); };
    ImprimeDevolucoes(*janela, *rd, f);
}

}  // namespace devolucao::pexaron

void ImprimeNotaDevolucaoPexaron(TF_Devolucao_Nota_Saida* janela, print::TRDprint* rd) {
    using namespace devolucao::pexaron;
    static const print::TFonte* c12 = &print::comp12;
    static const print::TFonte* c17 = &print::comp17;
    static const print::TFonte* c20 = &print::comp20;
    static const print::TFonte* exp = &print::expandido;
    static const char* const k10 = "**********";
    static const char* const k20 = "********************";
    // Designated initialisers must follow the order in which FormaPexaron declares its members.
    // The stars lie on the rows of the totals and carrier boxes (47, 49, 52, 54 and 56), so moving
    // a box means moving its stars. placa and cgc stay empty inside transporte because Totais
    // prints the plate and the carrier's document from fields of their own.
    static const FormaPexaron kPexaron{
        .dialogo = true, .linhas = 72, .colunas = 83, .lpp = print::Seis, .pitch = print::S10cpp,
        .capacidade = 11, .linhaItens = 24,
        .xx = {{6, 61}}, .numero = {{6, 70}, exp}, .natureza = {{11, 2}, c17, 40}, .cfop = {{11, 28}, c20},
        .nome = {{14, 2}, c17, 94}, .documento = {{14, 53}}, .emissao = {{14, 73}}, .endereco = {{16, 2}, c17, 77},
        .bairro = {{16, 49}, c17, 23}, .cep = {{16, 62}}, .entrada = {{16, 73}}, .cidade = {{18, 2}},
        .fone = {{18, 38}, c17}, .uf = {{18, 49}}, .inscricao = {{18, 53}},
        .fonteItens = c12, .cCodigo = 2, .cDescricao = 8, .cNatureza = 31, .cClassificacao = 36, .cSituacao = 40,
        .cUnidade = 44, .cPeso = 0, .cQuantidade = 45, .cUnitario = 55, .cTotal = 65, .cAliquota = 76, .regraKg = true,
        .linhaTotais = 47, .cBase = 3, .cImposto = 20, .cProdutos = 70,
        .linhaTotais2 = 49, .cFrete = 3, .cDespesas = 36, .cIpi = 50, .cValorTotal = 70,
        .transporte = {.transportadora = {52, 2}, .tipoFrete = {52, 50}, .placa = {}, .cgc = {}, .endereco = {54, 2},
                       .cidade = {54, 44}, .uf = {54, 63}, .inscricao = {54, 66}, .volumes = {56, 6},
                       .especie = {56, 19}, .bruto = {56, 56}, .liquido = {56, 70}, .mascaraPeso = "###.00",
                       .larguraPeso = 10},
        .placa = {{52, 53}, c12}, .documentoTransportadora = {{52, 65}},
        .autorizacao = {{37, 8}}, .folha = {{65, 13}}, .palavraFolha = true,
        .primeiraReferencia = 59, .ultimaReferencia = 62, .observacoesIcms = true,
        .canhotoNome = {{69, 24}, c17, 60}, .canhotoValor = {{69, 57}}, .canhotoNumero = {{69, 71}, exp},
        .estrelas = {{47, 2, k10}, {47, 20, k10}, {47, 36, k10}, {47, 50, k10}, {47, 67, k10},
                     {49, 2, k10}, {49, 20, k10}, {49, 36, k10}, {49, 50, k10}, {49, 67, k10},
                     {52, 2, k20}, {52, 53, k10}, {52, 63, "**"}, {52, 67, k10},
                     {54, 2, k20}, {54, 44, k20}, {54, 63, "**"}, {54, 67, k10},
                     {56, 2, "**"}, {56, 15, k10}, {56, 33, k10}, {56, 44, k10}, {56, 57, k10}, {56, 71, k10}}};
    Imprime(janela, rd, kPexaron);
}
