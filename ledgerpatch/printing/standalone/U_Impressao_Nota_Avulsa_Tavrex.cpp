/*
 * Prints invoices that have a products' area and a services' area on the same sheet, and the
 * Tavrex form built on them. DuasAreas walks the two queries side by side, keeps a row and a
 * running total for each area, and closes a sheet through Transporta when either has more than
 * fits. What differs between forms comes in from outside: positions in Posicoes, and the printing
 * of columns, discounts, withheld tax and page breaks in Chamadas. The helpers around it supply
 * the statements, the starred boxes, the product columns and the totals. Tavrex's ImprimeNota
 * prints the heading and titles, runs the areas, and then adds observations, totals, carrier and
 * tax tables on the last sheet.
 */
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Tavrex.h"

#include <algorithm>

#include "framework/Rotinas.h"
#include "framework/U_MERIX.h"
#include "platform/db/DisplayFormat.h"

namespace avulsa::duas_areas {

namespace {

std::string Descricao(db::Query& item) {
    return U_MERIX::JuntaLinhas(Rotinas::RemoveAcentosSimbolos(item.FieldByName("DESCRICAO").AsString()));
}

// Integer division rounded up: Teto(60, 27) is 86 / 27 = 3 and Teto(54, 27) is 80 / 27 = 2. b must
// be above zero.
int Teto(int a, int b) { return (a + b - 1) / b; }

}  // namespace

// Reads both queries to the end before anything prints, then puts them back on their first row,
// where Imprime starts. temServicos_ is taken after that rewind; taken at the end of the loop, it
// would say that there are no services.
DuasAreas::DuasAreas(print::TRDprint& rd, db::Query& produtos, db::Query& servicos, Posicoes p, Chamadas c)
    : linhaProduto(p.linhaProdutos), linhaServico(p.linhaServicos), rd_(rd), produtos_(produtos),
      servicos_(servicos), p_(std::move(p)), c_(std::move(c)) {
    // The hold-back budget: the products, their further description lines (up to the pieces a
    // product prints) and the services' description lines.
    for (produtos_.First(); !produtos_.Eof(); produtos_.Next()) {
        const int n = Rotinas::Comprimento(produtos_.FieldByName("DESCRICAO").AsString());
        orcamento_ += 1 + (n > p_.larguraProduto ? std::min(p_.pedacosProduto, Teto(n, p_.larguraProduto)) : 0);
    }
    produtos_.First();
    for (servicos_.First(); !servicos_.Eof(); servicos_.Next()) {
        const int n = Rotinas::Comprimento(servicos_.FieldByName("DESCRICAO").AsString());
        // The surcharge is the number of pieces of a description longer than the product width,
        // and 0 for one that fits: 60 characters at width 27 add 3. contagemPorArea decides
        // whether it weighs on the service passes or on the products' budget.
        const int mais = n > p_.larguraProduto ? Teto(n, p_.larguraProduto) : 0;
        if (p_.contagemPorArea) passes_ += mais;
        else orcamento_ += mais;
        ++passes_;
    }
    servicos_.First();
    temServicos_ = !servicos_.Eof();
}

// Without a desconto callback no row counts as a discount, and TIPO is not even read. This test
// also protects the places that call c_.desconto, which do so only after it has returned true.
bool DuasAreas::Desconto(db::Query& q) const { return c_.desconto && q.FieldByName("TIPO").AsString() == "D"; }


// Each round offers one product and then lets the services move. Suppose one product is left with
// 15 passes to go: it is held, and if the products' area is not full the services cannot print
// either. The round made no progress, so retida releases the product in the next one; without that
// flag the loop would never end.
void DuasAreas::Imprime() {
    bool retida = false;  // the last round printed nothing: the held product goes now
    while (!produtos_.Eof() || !servicos_.Eof()) {
        bool progresso = false;
        // The last product waits while many service passes are left, so the products' area and
        // the services' end on the same sheet; when the services cannot move either, it prints.
        if (!produtos_.Eof() && (orcamento_ > 1 || (orcamento_ == 1 && passes_ <= 12) || retida)) {
            ImprimeProduto();
            progresso = true;
        }
        if (ImprimeServicosTransporte()) progresso = true;
        retida = !progresso;
    }
}

// Prints the current product, moves its query on and leaves linhaProduto on the next free row. Its
// value enters totalProdutos before any printing, so a sheet closed in the middle of the
// description carries a sum that includes it.
void DuasAreas::ImprimeProduto() {
    if (Desconto(produtos_)) {
        // The invoice's discounts print once: among its services when it has any, and this row
        // stays blank.
        if (!temServicos_) {
            totalProdutos += produtos_.FieldByName("VALOR_TOTAL").AsFloat();
            c_.desconto(produtos_, linhaProduto, false);
        }
        produtos_.Next();
        --orcamento_;
        ++linhaProduto;
        return;
    }
    totalProdutos += produtos_.FieldByName("VALOR_TOTAL").AsFloat();
    // A true result means the callback dealt with the row itself. The value stays in the total and
    // a row is used, but the columns and description are skipped and linhasProdutos_, which
    // decides when the area is full, does not move.
    if (c_.semProduto && c_.semProduto(produtos_)) {
        produtos_.Next();
        --orcamento_;
        ++linhaProduto;
        return;
    }
    if (c_.produto) c_.produto(produtos_, linhaProduto);
    const std::string descricao = Descricao(produtos_);
    // Zero means not set: further pieces then take the width of the first, and the pieces printed
    // are as many as the budget counts.
    const int seguinte = p_.larguraProdutoSeguinte ? p_.larguraProdutoSeguinte : p_.larguraProduto;
    const int pedacos = p_.pedacosImpressos ? p_.pedacosImpressos : p_.pedacosProduto;
    ImprimeDescricao(linhaProduto, Rotinas::Copia(descricao, 1, p_.larguraProduto));
    ++linhasProdutos_;
    for (int k = 2; k <= pedacos; ++k) {
        // With widths 27 and 32, piece 2 starts after 27 characters and piece 3 after 59, so a
        // description of 60 prints as 27, 32 and 1. The loop stops at the first piece that would
        // have nothing to show.
        const int antes = p_.larguraProduto + (k - 2) * seguinte;  // the characters of the earlier pieces
        if (Rotinas::Comprimento(descricao) <= antes) break;
        ++linhaProduto;
        ++linhasProdutos_;
        // The line just counted may fill the products' area. This call then prints the services,
        // closes the sheet and sets linhaProduto to the new one, so the piece must be printed
        // after it and must read linhaProduto again. The query still stands on this product, so
        // the services know that the products have not ended.
        ImprimeServicosTransporte();
        ImprimeDescricao(linhaProduto, Rotinas::Copia(descricao, antes + 1, seguinte));
    }
    produtos_.Next();
    --orcamento_;
    ++linhaProduto;
}

void DuasAreas::ImprimeDescricao(int linha, const std::string& texto) {
    const std::string t = c_.pedaco ? c_.pedaco(texto) : texto;
    if (p_.fonteProduto.empty()) rd_.Imp(linha, p_.colunaProduto, t);
    else rd_.ImpF(linha, p_.colunaProduto, t, p_.fonteProduto);
}

// Does nothing until the products have ended or filled their area. Then it prints what services
// fit and, if anything is left in either query, closes the sheet. Returns true when it printed a
// service or changed sheets, which Imprime takes as progress.
bool DuasAreas::ImprimeServicosTransporte() {
    bool imprimiu = false;
    if (produtos_.Eof() || linhasProdutos_ >= p_.produtosPorFolha) {
        linhasServicos_ = 0;
        while (!servicos_.Eof() && linhasServicos_ < p_.servicosPorFolha) {
            // The last service pass waits for the products to end.
            if (!produtos_.Eof() && passes_ == 1) break;
            ++linhasServicos_;
            imprimiu = true;
            if (Desconto(servicos_)) {
                totalServicos += servicos_.FieldByName("VALOR_TOTAL").AsFloat();
                c_.desconto(servicos_, linhaServico + 1, true);
                ultimaLinhaServicos = linhaServico + 1;
                servicos_.Next();
                ++linhaServico;
                --passes_;
                continue;
            }
            // pendente_ holds the part of the description still to print. When it is not empty,
            // this pass goes on with a service begun earlier, perhaps on the previous sheet, so
            // its value is not added again and its columns are not repeated.
            const bool novo = pendente_.empty();
            if (novo) {
                totalServicos += servicos_.FieldByName("VALOR_TOTAL").AsFloat();
                if (c_.servico) c_.servico(servicos_, linhaServico);
                pendente_ = Descricao(servicos_);
            }
            // A pass prints up to two pieces. At width 27, a description of 70 characters prints
            // 27 and 27 in the first pass and keeps 16 for the next; the query advances only when
            // nothing is left, so the same service comes round again.
            ImprimeServico(linhaServico, Rotinas::Copia(pendente_, 1, p_.larguraServico));
            pendente_ = Rotinas::Copia(pendente_, p_.larguraServico + 1, Rotinas::Comprimento(pendente_));
            if (Rotinas::Comprimento(pendente_) > 1) {
                // No room for the second piece. Leaving here keeps pendente_, the query's position
                // and passes_ as they are, which lets the next sheet resume in the same service.
                if (linhasServicos_ == p_.servicosPorFolha) {
                    // The rest goes to the next sheet; the carry line goes below this line, not
                    // over it.
                    ++linhaServico;
                    break;
                }
                ++linhaServico;
                ++linhasServicos_;
                ImprimeServico(linhaServico, Rotinas::Copia(pendente_, 1, p_.larguraServico));
                pendente_ = Rotinas::Copia(pendente_, p_.larguraServico + 1, Rotinas::Comprimento(pendente_));
            }
            // The tax is withheld once per service and its line follows the service's last piece:
            // a description over several passes would otherwise add it and print it per pass.
            const double irrf = c_.retencao ? servicos_.FieldByName("IRRF").AsFloat() : 0;
            // IRRF is a percentage: 1.5 on a value of 2,000.00 adds 30.00.
            if (irrf > 0 && novo) retido += irrf / 100 * servicos_.FieldByName("VALOR_TOTAL").AsFloat();
            if (irrf > 0 && pendente_.empty()) {
                ++linhaServico;
                // The callback receives the running sum, not this service's share: after 30.00 for
                // one service and 15.00 for the next, the second line shows 45.00.
                if (c_.retencao) c_.retencao(servicos_, linhaServico, retido);
                ultimaLinhaServicos = linhaServico;
            }
            if (pendente_.empty()) servicos_.Next();
            ++linhaServico;
            --passes_;
        }
        // The callback may move linhaServico. A changed row is taken as a sign that it printed
        // something, and the area's last row follows, so that the carry line and the stars keep
        // clear of it.
        if (c_.aposServicos) {
            const int antes = linhaServico;
            c_.aposServicos(linhaServico);
            if (linhaServico != antes) ultimaLinhaServicos = linhaServico;
        }
        // Reached with the products' area full or the products ended. Another sheet is needed
        // unless both queries are at their end and no description is pending; a full area with
        // nothing left closes no sheet.
        transporte_ = !(produtos_.Eof() && servicos_.Eof() && pendente_.empty());
    }
    if (!transporte_) return imprimiu;
    Transporta();
    return true;
}

void DuasAreas::ImprimeServico(int linha, const std::string& texto) {
    const std::string t = c_.pedaco ? c_.pedaco(texto) : texto;
    if (p_.fonteServico.empty()) rd_.Imp(linha, p_.colunaServico, t);
    else rd_.ImpF(linha, p_.colunaServico, t, p_.fonteServico);
    // Rows start at 1 on paper, so 0 serves as the mark for a sheet without service lines yet. The
    // first and last rows kept here are what AnulaQuadros later spares from the stars.
    if (primeiraLinhaServicos == 0) primeiraLinhaServicos = linha;
    ultimaLinhaServicos = linha;
}

// Closes the sheet and opens the next: carry lines with the totals so far, the form's own page
// break, then fresh rows and counts and the totals brought forward. An area whose total is still
// zero gets neither line.
void DuasAreas::Transporta() {
    auto linha = [&](int l, const LinhaTransporte& t, double total) {
        rd_.Imp(l, t.coluna, std::string(t.texto) + impressao::Formata(t.mascara, total));
    };
    if (totalProdutos > 0) linha(linhaProduto, p_.aTransportarProdutos, totalProdutos);
    if (totalServicos > 0) {
        // Below whatever the area printed last (a discount or an observation sits on the row).
        linhaServico = std::max(linhaServico, ultimaLinhaServicos + 1);
        linha(linhaServico, p_.aTransportarServicos, totalServicos);
        if (primeiraLinhaServicos == 0) primeiraLinhaServicos = linhaServico;
        ultimaLinhaServicos = linhaServico;
    }
    // Has to run before the service rows are cleared: the form's break reads primeiraLinhaServicos
    // and ultimaLinhaServicos of the closing sheet to keep its stars off them.
    if (c_.quebra) c_.quebra();
    primeiraLinhaServicos = ultimaLinhaServicos = 0;
    ++folhas;
    linhaProduto = p_.linhaProdutosSeguinte;
    linhaServico = p_.linhaServicos;
    transporte_ = false;
    // Every sheet starts its areas' counts afresh (a sheet without a carried product line too:
    // otherwise each further product line would close a sheet of its own).
    linhasProdutos_ = 0;
    linhasServicos_ = 0;
    if (totalProdutos > 0) {
        linha(linhaProduto, p_.deTransporteProdutos, totalProdutos);
        // The brought-forward line occupies a row of the area, so it counts as one of
        // produtosPorFolha and the products start one row lower.
        linhasProdutos_ = 1;
        ++linhaProduto;
    }
    if (totalServicos > 0) {
        linha(linhaServico, p_.deTransporteServicos, totalServicos);
        primeiraLinhaServicos = ultimaLinhaServicos = linhaServico;
        linhasServicos_ = 1;
        ++linhaServico;
    }
}

namespace {

// The item's nature of operation as text: "5101", or "5101.5" when it has a decimal.
constexpr const char* kNaturezaDoItem =
    "DECODE(TRUNC(NS.CODIGO_NATUREZA_OPERACAO), NS.CODIGO_NATUREZA_OPERACAO,\n"
    "              TO_CHAR(NS.CODIGO_NATUREZA_OPERACAO,'9999'), TO_CHAR(NS.CODIGO_NATUREZA_OPERACAO,'9999.9'))\n"
    "         CODIGO_NATUREZA_OPERACAO";

}  // namespace

std::string ConsultaProdutos(const std::string& colunas, bool semOrdem) {
    // colunas is appended right after the operation's code, so when not empty it must begin with
    // its own comma.
    return ConsultaItens({.unidadeDoItem = true,
                          .tipo = "P",
                          .colunas = std::string(",\n       ") + kNaturezaDoItem + colunas,
                          .semOrdem = semOrdem});
}

std::string ConsultaTotalTipo(const char* tipo, const char* nome) {
    // tipo and nome become part of the SQL text as they stand, so callers pass literals such as
    // "P" and "valor_total_produto"; the invoice key alone is bound. A SUM without GROUP BY
    // returns one row even when no item matches, with a null value.
    return std::string("SELECT SUM(I.valor_total) ") + nome +
           "\n  FROM MERIX_MAT.ITEM_NOTA_SERVICO I\n WHERE I.sequencial_nota_saida = :Sequencial\n   AND tipo = '" + tipo +
           "'";
}

std::string ConsultaIss() {
    // NVL turns null taxes into 0, but an invoice with no matching rows still gives a null sum,
    // which the caller has to be able to format.
    return "SELECT SUM(NVL(IMPOSTO_DEBITADO,0)) Valor_ISS\n"
           "  FROM MERIX_FIS.TRIBUTACAO_SAIDA\n"
           " WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
           "   AND CODIGO_TIPO_IMPOSTO = 11";
}

std::string ConsultaServicos() {
    // TIPO is the constant 'I' here, so DuasAreas never sees these rows as discounts. Unit '0'
    // turns quantity and unit price into 0 while VALOR_TOTAL stays, so the service still counts in
    // the totals. Ordering by the item's key gives the services a fixed sequence across sheets.
    return "SELECT TO_CHAR(NS.SEQUENCIAL_ITEM_NOTA_SERVICO) SEQUENCIAL_ITEM_NOTA_SERVICO, 'I' TIPO, NS.CODIGO_PRODUTO,\n"
           "       NS.DESCRICAO, DECODE(NS.CODIGO_UNIDADE_MEDIDA,'0',0,NS.QUANTIDADE) QUANTIDADE,\n"
           "       " + std::string(kNaturezaDoItem) + ",\n"
           "       NS.PESO, DECODE(NS.CODIGO_UNIDADE_MEDIDA,'0',0,NS.VALOR_UNITARIO) VALOR_UNITARIO, NS.VALOR_TOTAL,\n"
           "       NS.INSS, NS.IRRF, NS.IPI, NS.IPI_VALOR, NS.ICMS, NS.CODIGO_SITUACAO_TRIBUTARIA,\n"
           "       NS.CODIGO_UNIDADE_MEDIDA, 0 Codigo_Classificacao, '' Classificacao_Fiscal\n"
           "  FROM MERIX_MAT.ITEM_NOTA_SERVICO NS\n"
           " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
           "   AND NS.TIPO = 'S'\n"
           " ORDER BY NS.SEQUENCIAL_ITEM_NOTA_SERVICO";
}

namespace {

// The stars of the boxes a continued sheet leaves empty. Those on the rows the sheet's service
// lines took, [de, ate], are left out: they would print over the services.
void AnulaQuadros(print::TRDprint& rd, int de, int ate) {
    const std::string dez(10, '*'), vinte(20, '*');
    auto imp = [&](int linha, int coluna, const std::string& t) {
        // With service lines on rows 46 to 49, the boxes on rows 47 and 49 are left out and those
        // from 52 on are starred. A sheet without services passes 0 and 0, a range no box falls
        // in, so all are starred.
        if (linha < de || linha > ate) rd.Imp(linha, coluna, t);
    };
    for (int linha : {47, 49})
        for (int coluna : {2, 20, 36, 50, 67}) imp(linha, coluna, dez);
    imp(52, 2, vinte);
    imp(52, 53, dez);
    imp(52, 63, "**");
    imp(52, 67, dez);
    imp(54, 2, vinte);
    imp(54, 44, vinte);
    imp(54, 63, "**");
    imp(54, 67, dez);
    imp(56, 2, "**");
    for (int coluna : {15, 33, 44, 57, 71}) imp(56, coluna, dez);
}

}  // namespace

// To be called before the page changes, while areas still holds the closing sheet's service rows.
// comServicos concerns the whole invoice, not this sheet: it adds the stars of the two service
// boxes.
void AnulaFolha(NotaAvulsa& n, const DuasAreas& areas, bool comServicos) {
    if (comServicos) {
        n.rd.Imp(42, 70, "******");
        n.rd.Imp(44, 70, "******");
    }
    AnulaQuadros(n.rd, areas.primeiraLinhaServicos, areas.ultimaLinhaServicos);
    n.rd.ImpF(69, 71, n.NumeroFormulario(), print::expandido);
}

// An empty number and a lone "." come back unchanged instead of being formatted, so a carrier
// without a number does not stop the invoice.
std::string CnpjTransportadora(const NotaAvulsa& n) {
    std::string cgc = n.Texto("CGC_TRANSPORTADORA");
    if (cgc.empty() || cgc == ".") return cgc;
    // A number without digits stops the invoice with the frame's message.
    if (Rotinas::SoNumeros(cgc).empty()) return n.DocumentoTransportadora("J");
    return U_MERIX::FormataCNPJ(cgc);
}

void ImprimeColunasProduto(print::TRDprint& rd, db::Query& item, int linha, const ColunasProduto& c) {
    // Only the columns the form has are read: the product statements differ in theirs.
    auto imp = [&](int coluna, auto texto) {
        if (coluna == 0) return;
        if (c.fonte.empty()) rd.Imp(linha, coluna, texto());
        else rd.ImpF(linha, coluna, texto(), c.fonte);
    };
    auto f = [&](const char* nome) -> const db::Field& { return item.FieldByName(nome); };
    auto valor = [&](const char* nome, int largura) {
        return [&f, nome, largura] {
            return Rotinas::PreencheEsquerda(impressao::Formata("###,###,##0.00", f(nome)), largura);
        };
    };
    // A null code leaves its column blank instead of going through the number mask. The row's
    // other columns still print.
    if (!f("CODIGO_PRODUTO").IsNull())
        imp(c.codigo, [&] {
            return Rotinas::PreencheEsquerda(impressao::Formata("#####", f("CODIGO_PRODUTO")), c.larguraCodigo);
        });
    imp(c.natureza, [&] { return Rotinas::Copia(f("CODIGO_NATUREZA_OPERACAO").AsString(), 1, 25); });
    imp(c.quantidade, [&] { return Rotinas::PreencheEsquerda(impressao::Formata("00#.###", f("QUANTIDADE")), 7); });
    imp(c.classificacao, [&] { return Rotinas::Copia(f("CODIGO_CLASSIFICACAO").AsString(), 1, 4); });
    imp(c.situacao, [&] { return f("CODIGO_SITUACAO_TRIBUTARIA").AsString(); });
    imp(c.unidade, [&] { return Rotinas::Copia(f("CODIGO_UNIDADE_MEDIDA").AsString(), 1, 3); });
    imp(c.peso, [&] { return Rotinas::PreencheEsquerda(impressao::Formata(c.mascaraPeso, f("PESO")), c.larguraPeso); });
    imp(c.unitario, valor("VALOR_UNITARIO", 9));
    imp(c.total, valor("VALOR_TOTAL", 10));
    imp(c.icms, [&] { return impressao::Formata("#0", f("ICMS")); });
    imp(c.ipi, [&] { return impressao::Formata("#0.0", f("IPI")); });
}

void ImprimeTitulos(NotaAvulsa& n, int linha, const std::vector<LugarTitulo>& lugares) {
    db::Query q;
    AbrePorNota(q, ConsultaReceber(), "SEQUENCIAL_NOTA_SAIDA", n.Chave());
    // Titles fill the places from left to right and then go down a row: with three places, the
    // fifth title (k = 4) lands on row linha + 1, second place. lugares must hold at least one
    // place, since its size is the divisor.
    const int porLinha = int(lugares.size());
    for (int k = 0; !q.Eof(); ++k, q.Next()) {
        const LugarTitulo& l = lugares[std::size_t(k % porLinha)];
        n.rd.Imp(linha + k / porLinha, l.vencimento, q.FieldByName("data_vencimento").AsString());
        n.rd.Imp(linha + k / porLinha, l.valor,
                 Rotinas::AlinhaDireita(impressao::Formata("###,###,##0.00", q.FieldByName("valor")), 10));
    }
}

// Fields not set here keep the defaults of Posicoes. The first product piece has 27 characters and
// the next ones 32, so seven pieces show at most 27 + 6 * 32 = 219 characters of a description.
Posicoes PosicoesServicos(int linhaProdutos, int linhaServicos, int colunaProduto, print::TFonte fonteProduto) {
    Posicoes p;
    p.linhaProdutos = p.linhaProdutosSeguinte = linhaProdutos;
    p.linhaServicos = linhaServicos;
    p.larguraProduto = 27;
    p.colunaProduto = colunaProduto;
    p.larguraProdutoSeguinte = 32;
    p.pedacosImpressos = 7;
    p.larguraServico = 27;
    p.colunaServico = 8;
    p.fonteProduto = fonteProduto;
    p.fonteServico = print::comp12;
    return p;
}

// Common path for forms with services: opens both queries, prints heading and titles, runs the
// areas and returns the next free product row, below which the caller can go on printing. The
// form's functions cabecalho, receber and anula must be set, as they are called without a test.
AreasImpressas ImprimeAreas(NotaAvulsa& n, const FormaServicos& f) {
    print::TRDprint& rd = n.rd;
    db::Query produtos, servicos;
    AbrePorNota(produtos, f.produtos, "SEQ_NOTA", n.Chave());
    AbrePorNota(servicos, ConsultaServicos(), "SEQ_NOTA", n.Chave());
    const bool comServicos = !servicos.Eof();
    f.cabecalho(n, false);
    f.receber(n);

    Chamadas chamadas;
    chamadas.produto = [&](db::Query& i, int l) { ImprimeColunasProduto(rd, i, l, f.colunas); };
    chamadas.semProduto = f.semProduto;
    chamadas.retencao = [&](db::Query&, int l, double retido) {
        rd.ImpF(l, 8, "Imposto de Renda Retido na Fonte " + impressao::Formata("###,###,##0.00", retido),
                print::comp12);
    };
    // quebra needs the areas object, which can only be built once the callbacks exist. The pointer
    // closes that circle: it is set right after construction and before Imprime, which is where a
    // break can first happen.
    DuasAreas* folhas = nullptr;
    chamadas.quebra = [&] {
        f.anula(n, *folhas, comServicos);
        rd.Novapagina();
        f.cabecalho(n, true);
    };
    DuasAreas areas(rd, produtos, servicos, f.posicoes, chamadas);
    folhas = &areas;
    areas.Imprime();
    return {areas.linhaProduto, comServicos};
}

void ImprimeTotaisServicos(NotaAvulsa& n, int linha1, std::array<int, 3> colunas1, int linha2,
                           std::array<int, 4> colunas2) {
    // The products box is summed from the items of type P, not read from the invoice record, so
    // services stay out of it. The remaining boxes come from the invoice itself.
    db::Query produtos;
    AbrePorNota(produtos, ConsultaTotalTipo("P", "valor_total_produto"), "Sequencial", n.Chave());
    auto caixa = [&](int linha, int coluna, const db::Field& valor) {
        n.rd.Imp(linha, coluna, Rotinas::PreencheEsquerda(impressao::Formata("###,###,##0.00", valor), 10));
    };
    caixa(linha1, colunas1[0], n.Campo("BASE_ICMS"));
    caixa(linha1, colunas1[1], n.Campo("IMPOSTO_ICMS"));
    caixa(linha1, colunas1[2], produtos.FieldByName("valor_total_produto"));
    caixa(linha2, colunas2[0], n.Campo("FRETE"));
    caixa(linha2, colunas2[1], n.Campo("DESPESAS_ACESSORIAS"));
    caixa(linha2, colunas2[2], n.Campo("VALOR_TOTAL_IPI"));
    caixa(linha2, colunas2[3], n.Campo("VALOR_TOTAL"));
}

}  // namespace avulsa::duas_areas

// ---------------------------------------------------------------------------------------------
// Tavrex.

using namespace avulsa;
using impressao::Formata;
using Rotinas::AlinhaDireita;
using Rotinas::Copia;
using Rotinas::PreencheEsquerda;

namespace {

constexpr const char* kValor = "###,###,##0.00";

void Cabecalho(NotaAvulsa& n, bool continuacao) {
    print::TRDprint& rd = n.rd;
    rd.Imp(7, 102, "XX");
    rd.ImpF(5, 100, n.NumeroFormulario(), print::expandido);
    rd.Imp(12, 12, Copia(n.Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 40));
    rd.Imp(12, 58, n.CodigoNatureza());
    rd.Imp(15, 12, n.Texto("NOME_CLIENTE"));
    rd.Imp(15, 110, n.DocumentoImpresso());
    rd.Imp(15, 144, n.Texto("DATA_EMISSAO"));
    rd.Imp(17, 12, n.Texto("ENDERECO_CLIENTE"));
    rd.Imp(17, 86, n.Texto("BAIRRO_CLIENTE"));
    rd.Imp(17, 120, n.Texto("CEP_CLIENTE"));
    rd.Imp(17, 144, n.Texto("DATA_SAIDA"));
    rd.Imp(19, 12, n.Texto("CIDADE_CLIENTE"));
    rd.Imp(19, 80, n.Texto("FONE_CLIENTE"));
    rd.Imp(19, 97, n.Texto("UF_CLIENTE"));
    rd.Imp(19, 104, n.InscricaoImpressa());
    // The time, taken from the database server's clock, goes on continued sheets alone; the first
    // sheet leaves it out.
    if (continuacao) rd.Imp(19, 114, db::formatDateTime("hh:nn:ss", U_MERIX::DataHoraServidor()));
}

void Receber(NotaAvulsa& n) {
    db::Query q;
    AbrePorNota(q, ConsultaReceber(), "SEQUENCIAL_NOTA_SAIDA", n.Chave());
    const int colunas[] = {59, 85, 113, 139};
    // The form has four title places side by side, each with number, due date and value on rows
    // 26, 28 and 29. Titles after the fourth are not printed.
    for (int k = 0; k < 4 && !q.Eof(); ++k, q.Next()) {
        n.rd.Imp(26, colunas[k], AlinhaDireita(q.FieldByName("numero_titulo").AsString(), 20));
        n.rd.Imp(28, colunas[k], AlinhaDireita(q.FieldByName("data_vencimento").AsString(), 20));
        n.rd.Imp(29, colunas[k], AlinhaDireita(Formata(kValor, q.FieldByName("valor")), 20));
    }
}

// A piece of a text joined into one line, printed on `linha` when not empty.
void Pedacos(NotaAvulsa& n, const std::string& texto, int pedacos, int largura, int coluna, int& linha,
             int& contagem) {
    // linha and contagem belong to the caller and advance with each printed piece, so successive
    // texts follow one another without gaps. An empty piece takes no row. At width 133 a text of
    // 300 characters needs three pieces; with pedacos at 2, the last 34 characters are left out.
    for (int k = 1; k <= pedacos; ++k) {
        const std::string p = Pedaco(texto, k, largura);
        if (p.empty()) continue;
        n.rd.Imp(linha++, coluna, p);
        ++contagem;
    }
}

// Prints one invoice from heading to tax tables. The areas have to run first, since the
// observations start from the product row they leave and the totals belong to the last sheet. No
// desconto callback is set, so no row is treated as a discount.
void ImprimeNota(NotaAvulsa& n) {
    print::TRDprint& rd = n.rd;
    db::Query produtos, servicos;
    AbrePorNota(produtos, ConsultaItens({.unidadeDoItem = true, .tipo = "P"}), "SEQ_NOTA", n.Chave());
    AbrePorNota(servicos, duas_areas::ConsultaServicos(), "SEQ_NOTA", n.Chave());
    const bool comServicos = !servicos.Eof();
    Cabecalho(n, false);
    Receber(n);

    duas_areas::Chamadas chamadas;
    const duas_areas::ColunasProduto colunas{.codigo = 7, .larguraCodigo = 7, .classificacao = 73, .situacao = 78,
                                             .unidade = 84, .peso = 91, .mascaraPeso = "#####.00", .larguraPeso = 6,
                                             .quantidade = 64, .unitario = 104, .total = 125, .icms = 139, .ipi = 144};
    chamadas.produto = [&](db::Query& i, int l) { duas_areas::ImprimeColunasProduto(rd, i, l, colunas); };
    chamadas.servico = [&](db::Query& i, int l) {
        rd.Imp(l, 8, PreencheEsquerda(Formata("00#.###", i.FieldByName("QUANTIDADE")), 7));
        rd.Imp(l, 108, PreencheEsquerda(Formata(kValor, i.FieldByName("VALOR_UNITARIO")), 9));
        rd.Imp(l, 125, PreencheEsquerda(Formata(kValor, i.FieldByName("VALOR_TOTAL")), 10));
    };
    chamadas.retencao = [&](db::Query& i, int l, double retido) {
        rd.ImpF(l, 8,
                "Imposto de Renda Retido na Fonte " + Formata("#0", i.FieldByName("IRRF")) + "% : " +
                    Formata(kValor, retido),
                print::comp12);
    };
    duas_areas::DuasAreas* folhas = nullptr;
    chamadas.quebra = [&] {
        duas_areas::AnulaFolha(n, *folhas, comServicos);
        rd.Novapagina();
        Cabecalho(n, true);
    };
    duas_areas::DuasAreas areas(rd, produtos, servicos, {}, chamadas);
    folhas = &areas;
    areas.Imprime();

    // The observations below the last product line, counted against the area's room.
    int linha = areas.linhaProduto + 1;
    int contagem = 0;
    Pedacos(n, U_MERIX::JuntaLinhas(n.Texto("OBSERVACOES_CORPO")), 2, 133, 16, linha, contagem);
    {
        db::Query observacoes;
        AbrePorNota(observacoes, ConsultaObservacoesGrupo(), "sequencial_nota", n.Chave());
        for (; !observacoes.Eof(); observacoes.Next())
            Pedacos(n, U_MERIX::JuntaLinhas(observacoes.FieldByName("OBSERVACAO").AsString()), 3, 133, 16, linha,
                    contagem);
    }
    impressao::VerificaLimiteItens(contagem, 20);

    // The service boxes are filled only when the invoice has services. Both statements are
    // aggregates and return one row in any case, so the fields can be read without testing for the
    // end.
    if (comServicos) {
        db::Query totais("Data_Base");
        totais.SQL.setText(
            "SELECT SUM(I.valor_total) valor_total_servico, MAX(I.iss) aliquota_iss\n"
            "  FROM MERIX_MAT.ITEM_NOTA_SERVICO I\n"
            " WHERE I.sequencial_nota_saida = :Sequencial\n"
            "   AND tipo = 'S'");
        totais.ParamByName("Sequencial").AsVariant(n.Chave());
        totais.Open();
        db::Query iss("Data_Base");
        iss.SQL.setText(duas_areas::ConsultaIss());
        iss.ParamByName("SEQUENCIAL_NOTA_SAIDA").AsVariant(n.Chave());
        iss.Open();
        rd.Imp(56, 144, PreencheEsquerda(Formata("#0.0", totais.FieldByName("ALIQUOTA_ISS")), 10));
        rd.Imp(62, 144, PreencheEsquerda(Formata(kValor, totais.FieldByName("VALOR_TOTAL_SERVICO")), 10));
        rd.Imp(59, 144, PreencheEsquerda(Formata(kValor, iss.FieldByName("VALOR_ISS")), 10));
    }

    rd.Imp(66, 23, n.Formata(kValor, "BASE_ICMS"));
    rd.Imp(66, 52, n.Formata(kValor, "IMPOSTO_ICMS"));
    rd.Imp(66, 83, "0,00");
    rd.Imp(66, 111, "0,00");
    rd.Imp(66, 141, n.Formata(kValor, "TOTAL_PRODUTOS"));
    // The freight shows its value when TIPO_FRETE is "2" and a literal zero otherwise.
    rd.Imp(68, 23, n.Texto("TIPO_FRETE") == "2" ? n.Formata(kValor, "FRETE") : std::string("0,00"));
    rd.Imp(68, 52, "0,00");
    rd.Imp(68, 83, n.Formata(kValor, "DESPESAS_ACESSORIAS"));
    rd.Imp(68, 111, n.Formata(kValor, "VALOR_TOTAL_IPI"));
    rd.Imp(68, 141, n.Formata(kValor, "VALOR_TOTAL"));

    rd.Imp(71, 12, n.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
    rd.Imp(71, 93, n.Texto("TIPO_FRETE"));
    rd.Imp(71, 98, n.Texto("PLACA_VEICULO"));
    rd.Imp(71, 130, n.Texto("CGC_TRANSPORTADORA"));
    rd.Imp(73, 12, n.Texto("ENDERECO_TRANSPORTADORA"));
    rd.Imp(73, 87, n.Texto("CIDADE_TRANSPORTADORA"));
    rd.Imp(73, 114, n.Texto("UF_TRANSPORTADORA"));
    rd.Imp(73, 133, n.Texto("INSCRICAO_ESTADUAL_TRANSP"));
    rd.Imp(75, 15, n.Texto("QUANTIDADE_VOLUMES"));
    rd.Imp(75, 30, n.Texto("ESPECIE_VOLUMES"));
    rd.Imp(75, 116, n.Formata("###.000", "PESO_BRUTO"));
    rd.Imp(75, 141, n.Formata("###.000", "PESO_LIQUIDO"));

    if (!n.Campo("OBSERVACOES_ADICIONAIS").IsNull()) {
        // Six pieces of 70 characters use rows 78 to 83 at most and show up to 420 characters.
        // Pedacos needs a counter, but these lines lie outside the items' area, so the count is
        // dropped.
        int l = 78, ignorada = 0;
        Pedacos(n, U_MERIX::JuntaLinhas(n.Texto("OBSERVACOES_ADICIONAIS")), 6, 70, 12, l, ignorada);
    }

    // The ICMS table: its heading is printed again with every row, at the same place; the first
    // row lands above it.
    {
        db::Query icms;
        AbrePorNota(icms, ConsultaDetalhamentoIcms(), "SEQUENCIAL_NOTA_SAIDA", n.Chave());
        for (int r = 1; !icms.Eof(); ++r, icms.Next()) {
            rd.Imp(80, 92, "Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota");
            auto f = [&](const char* nome) -> const db::Field& { return icms.FieldByName(nome); };
            rd.Imp(78 + r, 93, AlinhaDireita(f("CODIGO_NATUREZA_OPERACAO").AsString(), 7));
            rd.Imp(78 + r, 97, AlinhaDireita(Formata("#,###,##0.00", f("BASE_CALCULO")), 12));
            rd.Imp(78 + r, 111, Rotinas::AlinhaEsquerda(f("OBSERVACAO").AsString(), 22));
            rd.Imp(78 + r, 129, AlinhaDireita(Formata("#,###,##0.00", f("IMPOSTO_DEBITADO")), 12));
            rd.Imp(78 + r, 146, Formata("##0.00", f("ALIQUOTA")));
        }
    }
    // The classifications start on row 85, below the last row the additional notes can reach.
    ImprimeClassificacoes(n, 85, {91, 107, 123, 139});
}

}  // namespace

// Sets up the Tavrex page and statement and hands over to ImprimeNotasAvulsas, with ImprimeNota as
// the callback that prints an invoice. The sheet is declared as 100 lines by 165 columns, and the
// rows and columns used in the code above have to stay inside that. The extra column in the
// statement brings its own leading comma because it extends an existing list.
void ImprimeNotaAvulsaTavrex(TF_Nota_Avulsa* janela, print::TRDprint* rd) {
    FormularioAvulso f;
    f.dialogo = Dialogo::DepoisDaConsulta;
    f.linhas = 100;
    f.colunas = 165;
    f.lpp = print::Oito;
    f.fonte = print::S20cpp;
    f.preview = true;
    f.setup = false;
    f.consulta = ConsultaNotas({.colunas = ", CATEGORIA_PEDIDO.VENDA_ORGAO_PUBLICO"});
    f.imprime = ImprimeNota;
    ImprimeNotasAvulsas(*janela, *rd, f);
}
