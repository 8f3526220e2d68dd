/*
 * Prints an invoice with separate product and service areas on a fixed form, using the two-area
 * engine for the item lines. ImprimeNota opens one query per area, describes the areas' positions,
 * and supplies callbacks for rows, discounts and sheet breaks. After the engine has run, it fills
 * the service, total and carrier boxes and then the observations at the foot. Row counters are
 * passed by reference between the observation routines, so their order decides where each text
 * lands. The entry function at the end only describes the form and starts the shared printing
 * loop.
 */
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Varnoc.h"

#include <cmath>
#include <exception>
#include <vector>

#include "framework/Rotinas.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Comum.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Tavrex.h"

using namespace avulsa;
using impressao::Formata;
using Rotinas::Copia;
using Rotinas::PreencheEsquerda;

namespace {

constexpr const char* kValor = "###,###,##0.00";
constexpr const char* kUnitario = "###,##0.0000";
constexpr const char* kPercentual = "##0.00%";

// Blanks behind the text up to the width; a text of the width or longer comes back whole.
std::string Completa(const std::string& texto, int largura) {
    return texto + Rotinas::Espacos(largura - Rotinas::Comprimento(texto));
}

// The items of one kind ('P' products, 'S' services) as 'I' rows, then the invoice's discounts
// as 'D' rows when it has an item of that kind: the item key as text puts the discounts, which
// have none, last.
std::string Itens(const std::string& tipo) {
    // Products have leading blanks trimmed from the description and a zero unit price when the
    // unit is '0'; services keep both as stored. The quantity is zeroed for that unit in either
    // case.
    const bool produtos = tipo == "P";
    // The kind is joined into the statement text, not bound, and the callers pass only the
    // literals P and S. The discount half puts its percentage in the unit price column, which the
    // discount callback relies on. DISTINCT folds discounts of equal kind, percentage and value
    // into one row, and an invoice with both kinds of item gets its discounts in both queries.
    return std::string("SELECT TO_CHAR(NS.SEQUENCIAL_ITEM_NOTA_SERVICO) SEQUENCIAL_ITEM_NOTA_SERVICO, 'I' TIPO,\n"
                       "       NS.CODIGO_PRODUTO, ") +
           (produtos ? "LTRIM(NS.DESCRICAO)" : "NS.DESCRICAO") +
           " DESCRICAO,\n"
           "       DECODE(NS.CODIGO_UNIDADE_MEDIDA,'0',0,NS.QUANTIDADE) QUANTIDADE,\n"
           "       " +
           (produtos ? "DECODE(NS.CODIGO_UNIDADE_MEDIDA,'0',0,NS.VALOR_UNITARIO)" : "NS.VALOR_UNITARIO") +
           " VALOR_UNITARIO, NS.VALOR_TOTAL,\n"
           "       NS.ICMS, NS.CODIGO_SITUACAO_TRIBUTARIA, NS.CODIGO_UNIDADE_MEDIDA\n"
           "  FROM MERIX_MAT.ITEM_NOTA_SERVICO NS\n"
           " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
           "   AND NS.TIPO = '" +
           tipo +
           "'\n"
           "UNION ALL\n"
           "SELECT DISTINCT '' SEQUENCIAL_ITEM_NOTA_SERVICO, 'D' TIPO, NULL CODIGO_PRODUTO,\n"
           "       DECODE(D.TIPO, 'PR', 'DESCONTO PROMOCIONAL', 'ES', '(#) DESCONTO ESPECIAL',\n"
           "              'CO', 'DESCONTO CONCEDIDO', 'TR', 'DESCONTO PROMOCIONAL **', '') DESCRICAO,\n"
           "       0 QUANTIDADE, D.PERCENTUAL VALOR_UNITARIO, D.VALOR VALOR_TOTAL,\n"
           "       0 ICMS, '' CODIGO_SITUACAO_TRIBUTARIA, '' CODIGO_UNIDADE_MEDIDA\n"
           "  FROM MERIX_MAT.NOTA_SAIDA_DESCONTO D\n"
           " WHERE D.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
           "   AND EXISTS (SELECT 1 FROM MERIX_MAT.ITEM_NOTA_SERVICO X\n"
           "                WHERE X.SEQUENCIAL_NOTA_SAIDA = D.SEQUENCIAL_NOTA_SAIDA\n"
           "                  AND X.TIPO = '" +
           tipo +
           "')\n"
           " ORDER BY SEQUENCIAL_ITEM_NOTA_SERVICO";
}

// One value of the invoice's own statement, bound to its key.
db::Value Valor(const NotaAvulsa& n, const std::string& sql, const char* parametro) {
    // The first field is read without testing for an empty result, so the statement must return a
    // row. The callers here use a SUM without grouping, which returns one row holding null when
    // nothing matches.
    db::Query q("Data_Base");
    q.SQL.setText(sql);
    q.ParamByName(parametro).AsVariant(n.Chave());
    q.Open();
    return q.Fields(0).AsVariant();
}

// The coluna argument only names the result column. The total is null when the invoice has no item
// of the kind, so callers must handle that before using it as a number.
db::Value TotalItens(const NotaAvulsa& n, const char* tipo, const char* coluna) {
    return Valor(n,
                 std::string("SELECT SUM(VALOR_TOTAL) ") + coluna +
                     "\n  FROM MERIX_MAT.ITEM_NOTA_SERVICO\n"
                     " WHERE SEQUENCIAL_NOTA_SAIDA = :Sequencial\n"
                     "   AND TIPO = '" +
                     tipo + "'",
                 "Sequencial");
}

// A null value, such as the sum over no rows, prints as zero.
std::string Direita(const std::string& mascara, const db::Value& v, int largura) {
    return PreencheEsquerda(Formata(mascara, v.isNull() ? 0.0 : v.asFloat()), largura);
}
std::string Direita(const std::string& mascara, const db::Field& f, int largura) {
    return PreencheEsquerda(Formata(mascara, f), largura);
}

// The registration arrives already prepared because the header is printed again on every continued
// sheet, and ImprimeNota works it out once.
void Cabecalho(NotaAvulsa& n, const std::string& inscricao, bool continuacao) {
    print::TRDprint& rd = n.rd;
    rd.Imp(4, 63, "XX");
    rd.Imp(3, 86, n.NumeroFormulario());
    // Thirty characters from column 1 end at column 30, clear of the operation code printed at 33;
    // a continued sheet cuts the text at 25.
    rd.Imp(11, 1,
           Copia(n.Texto("CODIGO_NATUREZA_OPERACAO") + "-" + n.Texto("DESCRICAO_NATUREZA_OPERACAO"), 1,
                 continuacao ? 25 : 30));
    rd.Imp(11, 33, n.Texto("CODIGO_NATUREZA_OPERACAO"));
    rd.Imp(14, 2, n.Texto("NOME_CLIENTE"));
    rd.Imp(14, 63, n.documento);
    rd.Imp(14, 86, n.Texto("DATA_EMISSAO"));
    rd.Imp(16, 2, n.Texto("ENDERECO_CLIENTE"));
    rd.Imp(16, 49, n.Texto("BAIRRO_CLIENTE"));
    rd.Imp(16, 73, n.Texto("CEP_CLIENTE"));
    rd.Imp(16, 86, n.Texto("DATA_SAIDA"));
    rd.Imp(18, 2, n.Texto("CIDADE_CLIENTE"));
    rd.Imp(18, 45, n.Texto("FONE_CLIENTE"));
    rd.Imp(18, 59, n.Texto("UF_CLIENTE"));
    rd.Imp(18, 63, inscricao);
}

// The payment terms and the first six titles, two rows of three, top to bottom then left to right.
void Receber(NotaAvulsa& n) {
    db::Query q("Data_Base");
    q.SQL.setText(
        "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR\n"
        "  FROM MERIX_FIN.RELACIONAMENTO_TITULO_RECEBER R, MERIX_FIN.TITULO_RECEBER T\n"
        " WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
        "   AND R.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
        " ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO");
    q.ParamByName("SEQUENCIAL_NOTA_SAIDA").AsVariant(n.Chave());
    q.Open();
    // Without any title the payment terms are left out as well.
    if (q.Eof()) return;
    n.rd.Imp(21, 1, "Condicao.:" + n.Texto("DESCRICAO_PAGAMENTO"));
    for (int k = 0; k < 6 && !q.Eof(); ++k, q.Next()) {
        // The remainder picks the row and the quotient the column: titles 0 and 1 go to rows 21
        // and 22 at column 28, 2 and 3 to the same rows at 51, and 4 and 5 at 74.
        const int linha = 21 + k % 2, coluna = 28 + 23 * (k / 2);
        n.rd.Imp(linha, coluna, q.FieldByName("DATA_VENCIMENTO").AsString());
        // The amount starts 8 columns after the date and is padded to 13, so it ends at offset 20,
        // short of the next title at offset 23.
        n.rd.Imp(linha, coluna + 8, Direita(kValor, q.FieldByName("VALOR"), 13));
    }
}

// The body observation under the last line of its area: a text of up to 90 characters on the
// next row, a longer one in pieces of 90 from four rows down; the row stays on its last line.
void ObservacoesCorpo(NotaAvulsa& n, int& linha) {
    const std::string texto = U_MERIX::JuntaLinhas(n.Texto("OBSERVACOES_CORPO"));
    // An empty text leaves the caller's row untouched.
    if (texto.empty()) return;
    if (Rotinas::Comprimento(texto) <= 90) {
        n.rd.Imp(++linha, 7, texto);
        return;
    }
    linha += 4;
    n.rd.Imp(linha, 7, Pedaco(texto, 1, 90));
    // At most four pieces are printed, 360 characters in all, and the loop ends at the first empty
    // one. A text of 91 characters takes two rows, the second holding a single character.
    for (int k = 2; k <= 4 && !Pedaco(texto, k, 90).empty(); ++k) n.rd.Imp(++linha, 7, Pedaco(texto, k, 90));
}

// The boxes of a sheet that is continued.
void AnulaQuadrosFolha(print::TRDprint& rd) {
    // The rows and columns below repeat those of the total and carrier boxes in ImprimeNota, so a
    // box moved there must be moved here too.
    const std::string seis(6, '*');
    for (int linha : {58, 60})
        for (int coluna : {8, 24, 50, 70, 82}) rd.Imp(linha, coluna, seis);
    rd.Imp(63, 4, std::string(16, '*'));
    rd.Imp(63, 56, "*");
    rd.Imp(63, 60, std::string(8, '*'));
    rd.Imp(63, 75, std::string(8, '*'));
    rd.Imp(65, 4, std::string(16, '*'));
    rd.Imp(65, 48, std::string(16, '*'));
    rd.Imp(65, 70, "**");
    rd.Imp(65, 75, std::string(9, '*'));
    rd.Imp(67, 10, "***");
    rd.Imp(67, 20, "*****");
    rd.Imp(67, 72, std::string(7, '*'));
    rd.Imp(67, 85, std::string(7, '*'));
}

// A tax observation in pieces of 46 (the fifth of 25) at column 7, each on its own row.
void ImprimeObservacaoPartes(print::TRDprint& rd, const std::string& observacao, int& linha) {
    const std::string texto = U_MERIX::JuntaLinhas(observacao);
    // Each pair is a start position, counted from 1, and a length. The last piece ends at
    // character 209, and text beyond that is not printed. A text of 50 characters gives a row of
    // 46 and a row of 4.
    const int pedacos[][2] = {{1, 46}, {47, 46}, {93, 46}, {139, 46}, {185, 25}};
    for (const auto& p : pedacos) {
        const std::string t = Copia(texto, p[0], p[1]);
        // The row advances only when something was printed and ends on the next free one, so the
        // following observation continues directly below.
        if (!t.empty()) rd.Imp(linha++, 7, t);
    }
}

// The tax observations of the invoice's natures of operation and taxes; a failure to read them
// leaves them out and the invoice prints on.
std::vector<std::string> ObservacoesImposto(const NotaAvulsa& n) {
    std::vector<std::string> r;
    try {
        db::Query q("Data_Base");
        q.SQL.setText(
            "SELECT DISTINCT o.observacao\n"
            "  FROM merix_mat.observacao_imposto o, merix_fis.tributacao_saida t\n"
            " WHERE t.sequencial_nota_saida = :sequencial_nota_saida\n"
            "   AND o.codigo_natureza_operacao = t.codigo_natureza_operacao\n"
            "   AND o.codigo_tipo_imposto = t.codigo_tipo_imposto");
        q.ParamByName("sequencial_nota_saida").AsVariant(n.Chave());
        q.Open();
        for (; !q.Eof(); q.Next()) r.push_back(q.FieldByName("observacao").AsString());
    } catch (const std::exception&) {
        // Drops the rows read before the failure, so the invoice shows either the complete set of
        // observations or none.
        r.clear();
    }
    return r;
}

void ImprimeNota(NotaAvulsa& n) {
    print::TRDprint& rd = n.rd;
    // Both queries must outlive the area engine, which takes them and passes their rows to the
    // callbacks.
    db::Query produtos, servicos;
    AbrePorNota(produtos, Itens("P"), "SEQ_NOTA", n.Chave());
    AbrePorNota(servicos, Itens("S"), "SEQ_NOTA", n.Chave());
    const bool comServicos = !servicos.Eof();
    // Decides where the body observation goes: below the products if there are any, otherwise
    // below the services, and nowhere when both are empty. The discount rows cannot mislead this
    // test, since Itens returns them only when an item of that kind exists.
    const char primeiro = !produtos.Eof() ? 'P' : comServicos ? 'S' : ' ';
    const std::string inscricao = impressao::RegistroInscricao(n.Texto("INSCRICAO_ESTADUAL_CLIENTE"),
                                                               n.Texto("TIPO_PESSOA"), n.Texto("UF_CLIENTE"));
    Cabecalho(n, inscricao, false);
    Receber(n);

    duas_areas::Posicoes p;
    // Twelve lines counted from row 26 reach row 37, and twelve from row 42 reach row 53, so the
    // areas do not meet. Changing a first line or a number of lines per sheet means checking this
    // again, together with the boxes from row 58 on.
    p.linhaProdutos = p.linhaProdutosSeguinte = 26;
    p.linhaServicos = 42;
    p.produtosPorFolha = p.servicosPorFolha = 12;
    p.larguraProduto = p.larguraServico = 45;
    p.pedacosProduto = 4;  // a long description counts with at most four pieces
    p.pedacosImpressos = 5;
    p.colunaProduto = 8;
    p.colunaServico = 5;
    p.deTransporteProdutos.coluna = 2;
    p.contagemPorArea = true;

    // Used for the discount rows; item descriptions pass through the pedaco callback instead.
    auto texto = [](db::Query& i) { return Rotinas::RemoveAcentos(U_MERIX::JuntaLinhas(i.FieldByName("DESCRICAO").AsString())); };
    duas_areas::Chamadas c;
    c.produto = [&](db::Query& i, int l) {
        auto f = [&](const char* nome) -> const db::Field& { return i.FieldByName(nome); };
        // An item without a product code leaves the column blank.
        if (!f("CODIGO_PRODUTO").IsNull()) rd.Imp(l, 1, Direita("######", f("CODIGO_PRODUTO"), 6));
        rd.Imp(l, 57, f("CODIGO_SITUACAO_TRIBUTARIA").AsString());
        rd.Imp(l, 62, Copia(f("CODIGO_UNIDADE_MEDIDA").AsString(), 1, 3));
        rd.Imp(l, 65, Direita("00#.###", f("QUANTIDADE"), 7));
        rd.Imp(l, 74, Direita(kUnitario, f("VALOR_UNITARIO"), 10));
        rd.Imp(l, 84, Direita(kValor, f("VALOR_TOTAL"), 10));
        rd.Imp(l, 95, Direita("#0", f("ICMS"), 2));
    };
    // Prints only the figures of a service row; unlike the product row it has no code, tax
    // situation, unit or ICMS column.
    c.servico = [&](db::Query& i, int l) {
        rd.Imp(l, 50, Direita("00#.###", i.FieldByName("QUANTIDADE"), 7));
        rd.Imp(l, 65, Direita(kUnitario, i.FieldByName("VALOR_UNITARIO"), 10));
        rd.Imp(l, 74, Direita(kValor, i.FieldByName("VALOR_TOTAL"), 10));
    };
    // The percentage comes from VALOR_UNITARIO, where the discount half of Itens put it, and
    // prints in the unit price column of the area. Among the services the text is cut to 36
    // characters and padded to 38, so from column 8 it ends at 45, before the quantity column at
    // 50.
    c.desconto = [&](db::Query& i, int l, bool nosServicos) {
        if (nosServicos) {
            rd.Imp(l, 8, Completa(Copia(texto(i), 1, 36), 38));
            rd.Imp(l, 65, Direita(kPercentual, i.FieldByName("VALOR_UNITARIO"), 10));
            rd.Imp(l, 74, Direita(kValor, i.FieldByName("VALOR_TOTAL"), 10));
        } else {
            rd.Imp(l, 8, texto(i));
            rd.Imp(l, 74, Direita(kPercentual, i.FieldByName("VALOR_UNITARIO"), 10));
            rd.Imp(l, 84, Direita(kValor, i.FieldByName("VALOR_TOTAL"), 10));
        }
    };
    // Padding to 38 overwrites nothing by itself: a longer piece keeps its full length, as
    // Completa never cuts.
    c.pedaco = [](const std::string& s) { return Completa(Rotinas::RemoveAcentos(s), 38); };
    // Set only when there are no products. With products the same text is printed after the engine
    // has finished, so it appears once.
    if (primeiro == 'S') c.aposServicos = [&](int& linha) { ObservacoesCorpo(n, linha); };
    // Everything before Novapagina belongs to the sheet being left: the stars in its boxes and its
    // number. Only the header is printed on the new sheet.
    c.quebra = [&] {
        // The two service boxes are starred only when the invoice has services, matching the
        // condition under which they are filled at the end.
        if (comServicos) {
            rd.Imp(53, 86, "******");
            rd.Imp(48, 86, "******");
        }
        AnulaQuadrosFolha(rd);
        const std::string numero = std::to_string(std::llround(n.numero));
        // Keeps the last six digits of the number, so 1234567 prints as 234567 and 4321 prints
        // unchanged.
        rd.Imp(84, 87, numero.size() > 6 ? numero.substr(numero.size() - 6) : numero);
        rd.Novapagina();
        Cabecalho(n, inscricao, true);
    };
    duas_areas::DuasAreas areas(rd, produtos, servicos, p, c);
    areas.Imprime();
    // Must follow Imprime, because it goes on from the product row the engine ended on.
    if (primeiro == 'P') ObservacoesCorpo(n, areas.linhaProduto);

    if (comServicos) {
        // The sum covers all service items of the invoice, not just those on the last sheet.
        // Discount rows are not part of it, as they come from another table.
        rd.Imp(53, 84, Direita(kValor, TotalItens(n, "S", "VALOR_TOTAL_SERVICO"), 10));
        rd.Imp(48, 84,
               Direita(kValor,
                       Valor(n,
                             "SELECT SUM(NVL(IMPOSTO_DEBITADO,0)) Valor_ISS\n"
                             "  FROM MERIX_FIS.TRIBUTACAO_SAIDA\n"
                             " WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
                             "   AND CODIGO_TIPO_IMPOSTO = 11",
                             "SEQUENCIAL_NOTA_SAIDA"),
                       10));
    }

    // Null for an invoice with services only; the box then prints zero.
    const db::Value produtosTotal = TotalItens(n, "P", "VALOR_TOTAL_PRODUTO");
    rd.Imp(58, 8, n.Formata(kValor, "BASE_ICMS"));
    rd.Imp(58, 24, n.Formata(kValor, "IMPOSTO_ICMS"));
    rd.Imp(58, 50, "0,00");
    rd.Imp(58, 70, "0,00");
    rd.Imp(58, 82, Formata(kValor, produtosTotal.isNull() ? 0.0 : produtosTotal.asFloat()));
    rd.Imp(60, 8, n.Formata(kValor, "FRETE"));
    rd.Imp(60, 24, "0,00");
    rd.Imp(60, 50, n.Formata(kValor, "DESPESAS_ACESSORIAS"));
    rd.Imp(60, 70, n.Formata(kValor, "VALOR_TOTAL_IPI"));
    rd.Imp(60, 82, n.Formata(kValor, "VALOR_TOTAL"));
    rd.Imp(63, 4, n.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
    rd.Imp(63, 56, n.Texto("TIPO_FRETE"));
    rd.Imp(63, 60, n.Texto("PLACA_VEICULO"));
    rd.Imp(63, 75, n.Texto("CGC_TRANSPORTADORA"));
    rd.Imp(65, 4, n.Texto("ENDERECO_TRANSPORTADORA"));
    rd.Imp(65, 48, n.Texto("CIDADE_TRANSPORTADORA"));
    rd.Imp(65, 70, n.Texto("UF_TRANSPORTADORA"));
    rd.Imp(65, 75, n.Texto("INSCRICAO_ESTADUAL_TRANSP"));
    rd.Imp(67, 10, n.Texto("QUANTIDADE_VOLUMES"));
    rd.Imp(67, 20, n.Texto("ESPECIE_VOLUMES"));
    rd.Imp(67, 72, n.Formata("###.000", "PESO_BRUTO"));
    rd.Imp(67, 85, n.Formata("###.000", "PESO_LIQUIDO"));

    // The ICMS-group observations joined by "/", or else the additional observations; the tax
    // observations start on the row below the last line of these.
    int linha = 70;
    std::string observacoes;
    {
        db::Query q;
        AbrePorNota(q, ConsultaObservacoesGrupo(), "sequencial_nota", n.Chave());
        // The slash is added only when text is already there, so two observations A and B give A/B
        // with none at either end.
        for (; !q.Eof(); q.Next())
            observacoes += (observacoes.empty() ? "" : "/") + U_MERIX::JuntaLinhas(q.FieldByName("OBSERVACAO").AsString());
    }
    // The additional observations are a fallback only, and are not printed when the group query
    // yielded text.
    if (observacoes.empty() && !n.Campo("OBSERVACOES_ADICIONAIS").IsNull())
        observacoes = U_MERIX::JuntaLinhas(n.Texto("OBSERVACOES_ADICIONAIS"));
    if (!observacoes.empty()) {
        // Up to 48 characters fit on one row in the normal pitch; a longer text switches to the
        // compressed one.
        if (Rotinas::Comprimento(observacoes) <= 48) {
            rd.Imp(linha, 7, observacoes);
        } else {
            // Pairs of start and length, 177 characters in all. A text of 100 characters prints
            // 45, 45 and 10 on rows 70 to 72, and the fourth piece is skipped because 100 is below
            // its start at 136.
            const int pedacos[][2] = {{1, 45}, {46, 45}, {91, 45}, {136, 42}};
            rd.ImpF(linha, 7, Copia(observacoes, 1, 45), print::comp12);
            for (int k = 1; k < 4 && Rotinas::Comprimento(observacoes) >= pedacos[k][0]; ++k)
                rd.ImpF(++linha, 7, Copia(observacoes, pedacos[k][0], pedacos[k][1]), print::comp12);
        }
        // Moves from the last row printed to the next free one, which is what
        // ImprimeObservacaoPartes expects. When there was no text the row stays at 70 and the tax
        // observations begin there.
        ++linha;
    }
    for (const std::string& o : ObservacoesImposto(n)) ImprimeObservacaoPartes(rd, o, linha);

    rd.Imp(84, 87, n.NumeroFormulario());
}

}  // namespace

void ImprimeNotaAvulsaVarnoc(TF_Nota_Avulsa* janela, print::TRDprint* rd) {
    FormularioAvulso f;
    f.dialogo = Dialogo::Antes;
    // The page must be long enough for the form number, the lowest value printed, on row 84.
    f.linhas = 88;
    f.colunas = 166;
    f.lpp = print::Oito;
    f.fonte = print::S12cpp;
    f.preview = true;
    f.setup = false;
    // The payment description added here is what Receber prints as the terms. The outer joins keep
    // an invoice in the result when it has no payment condition or no collection kind.
    f.consulta = ConsultaNotas(
        {.nomeSemCodigo = true,
         .colunas = ", CP.DESCRICAO DESCRICAO_PAGAMENTO, EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA",
         .tabelas = ", MERIX_VEN.CONDICAO_PAGAMENTO CP, MERIX_FIN.ESPECIE_COBRANCA EC",
         .condicoes = "   AND CP.SEQUENCIAL_CONDICAO_PAGAMENTO(+)    = NOTA_SAIDA.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
                      "   AND EC.ID_ESPECIE_COBRANCA(+) = NOTA_SAIDA.ID_ESPECIE_COBRANCA\n"});
    // State, number and titles, committed; the company's counter is not this form's.
    f.gravacaoPropria = BlocoGravacao(true, false, false);
    f.zeraTag = true;
    f.imprime = ImprimeNota;
    ImprimeNotasAvulsas(*janela, *rd, f);
}
