/*
 * Prints the stand-alone service invoices of three paper layouts with one engine, where a Desenho
 * of positions and a few tests on Forma make the difference. Imprime fills a FormularioAvulso with
 * the statement, numbering and write rules and hands it to ImprimeNotasAvulsas, which calls back
 * for an invoice at a time. The callback builds a new Impressao, so totals, batch flag and service
 * row start afresh with the invoice. Impressao reads the items twice: first to count their lines
 * for FolhasOrcadas, then to print them while FolhasOrcadas decides where a sheet breaks. The
 * boxes come after the item loop because some of them print sums gathered in it.
 */
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Brivonel.h"

#include <QTime>
#include <algorithm>
#include <array>
#include <vector>

#include "framework/Rotinas.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Comum.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Ludrica.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Prendix.h"
#include "platform/settings/Settings.h"

namespace avulsa::brivonel {

namespace {

using impressao::Formata;
using Rotinas::Copia;
using Rotinas::PreencheEsquerda;
using Rotinas::RemoveAcentosSimbolos;

// An SQL comment spliced into the statements of the Brivonel form; it changes no result.
constexpr const char* kComentario = "/*PRG #6418*/";

// Positions of one layout. The areas lie close under one another: the Ludrica sheet has items in
// rows 21 to 28 (8 from 21), body text in 29 to 32, services from 33 to 37, totals in 41 and 43,
// transport in 46, 48 and 50. A larger capacidade or a moved first row needs the areas below it
// checked too.
struct Desenho {
    int capacidade, primeiraLinha;   // item lines of a sheet and its first item row
    int colunaDeTransporte;
    const char* deTransporte;
    int colunaDescricao, larguraDescricao, colunaObservacao;
    bool semAcentos;                 // the client's and the carrier's texts and the observations
    int linhaTitulos;                // 0: no receivables
    int linhaCorpo, colunaCorpo;
    int linhaTotais;                 // Brivonel and Ludrica: its boxes and the row two below
    int linhaTransporte;             // and the rows two and four below
    std::array<int, 12> colunasTransporte;
};

// The layouts are statics because Impressao keeps the result as a reference. Their initialisers
// are positional, so a field added in the middle of Desenho shifts the numbers after it.
const Desenho& DesenhoDe(Forma f) {
    // Item rows run from 22 to 34 (13 rows), which leaves row 35 free before the body text at 36.
    static const Desenho kBrivonel{13, 22, 1, "DE TRANSPORTE ..... ", 7, 36, 7, false, 17, 36, 7, 42, 47,
                                   {4, 58, 60, 75, 4, 48, 71, 75, 10, 20, 72, 85}};
    static const Desenho kLudrica{8, 21, 1, "DE TRANSPORTE ..... ", 7, 36, 7, true, 16, 29, 7, 41, 46,
                                  {4, 58, 60, 75, 4, 48, 71, 75, 10, 20, 72, 85}};
    // The two zeros switch areas off: Titulos returns at once on linhaTitulos 0, and linhaTotais
    // is not read because Anula and Caixas have their own branch for this form.
    static const Desenho kPrendix{19, 18, 28, "DE TRANSPORTE ..... ", 14, 40, 5, true, 0, 38, 5, 0, 46,
                                  {2, 56, 59, 77, 2, 50, 73, 77, 6, 15, 71, 86}};
    return f == Forma::Brivonel ? kBrivonel : f == Forma::Ludrica ? kLudrica : kPrendix;
}

// The outer joins run from the item through the product to its material and line, so an item
// without a product row is still listed, with a null OBSERVACAO. Only the Ludrica form selects
// TIPO, and it sorts by it first, so the 'P' items come before the 'S' ones.
std::string Itens(Forma f) {
    // An item of unit '0' gets quantity 0 and unit price 0 but keeps its VALOR_TOTAL, so it still
    // counts in the sums.
    return std::string("SELECT ") + (f == Forma::Brivonel ? std::string(kComentario) + " " : "") +
           "NS.CODIGO_PRODUTO, NS.DESCRICAO,\n"
           "    DECODE(NS.CODIGO_UNIDADE_MEDIDA,'0',0,NS.QUANTIDADE) QUANTIDADE, NS.PESO,\n"
           "    (CASE WHEN (NS.CODIGO_UNIDADE_MEDIDA <> '0') THEN NS.VALOR_UNITARIO ELSE 0 END) VALOR_UNITARIO,\n"
           "    NS.VALOR_TOTAL, NS.INSS, NS.IRRF, NS.IPI, NS.ICMS, NS.CODIGO_SITUACAO_TRIBUTARIA,\n"
           "    NS.CODIGO_UNIDADE_MEDIDA, P.OBSERVACAO, M.UTILIZA_LOTE_VALIDADE," +
           (f == Forma::Ludrica ? " NS.TIPO," : "") +
           "\n    L.DESCRICAO NOME_LINHA \n"
           " FROM MERIX_MAT.ITEM_NOTA_SERVICO NS, MERIX_VEN.PRODUTO P, MERIX_MAT.V_MATERIAL M, MERIX_VEN.LINHA L\n"
           "WHERE SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
           "  AND P.Codigo_Produto(+)      = NS.Codigo_Produto\n"
           "  AND P.Codigo_Material     = M.Codigo_Material (+)\n"
           "  AND P.SEQUENCIAL_LINHA    = L.SEQUENCIAL_LINHA (+)\n" +
           (f == Forma::Ludrica ? "ORDER BY TIPO, SEQUENCIAL_ITEM_NOTA_SERVICO" : "ORDER BY SEQUENCIAL_ITEM_NOTA_SERVICO");
}

// The standard statement with the entity's bare name, the property's address and registration
// for a rural property, the farming schema's properties and the entity joined to the client.
std::string Notas(Forma f) {
    // The extra column text starts with a comma because ConsultaNotas appends it straight after
    // its last column. VALOR_ISS adds up the items: 200.00 at an ISS of 5 contributes 10.00.
    // Caixas reads it for the Ludrica form alone.
    std::string sql = ConsultaNotas({.nomeSemCodigo = true,
                                     .comentario = f == Forma::Brivonel ? kComentario : "",
                                     .colunas = f == Forma::Ludrica
                                                    ? ",\n       (SELECT SUM(VALOR_TOTAL * (ISS/100)) FROM MERIX_MAT.ITEM_NOTA_SERVICO "
                                                      "WHERE SEQUENCIAL_NOTA_SAIDA = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) VALOR_ISS"
                                                    : ""});
    using U_MERIX::SubstituiTexto;
    // These replacements look for text exactly as ConsultaNotas writes it, spaces and column alias
    // included. A change of wording there has to be repeated here.
    sql = SubstituiTexto(sql, "PROPRIEDADE_RURAL.ENDERECO ||' '|| PROPRIEDADE_RURAL.NUMERO) ENDERECO_CLIENTE",
                         f == Forma::Brivonel ? "PROPRIEDADE_RURAL.NOME||'-'||PROPRIEDADE_RURAL.ENDERECO) ENDERECO_CLIENTE"
                                              : "PROPRIEDADE_RURAL.ENDERECO) ENDERECO_CLIENTE");
    sql = SubstituiTexto(sql, "PROPRIEDADE_RURAL.INSCRICAO_PRODUTOR) INSCRICAO_ESTADUAL_CLIENTE",
                         "PROPRIEDADE_RURAL.INSCRICAO_ESTADUAL) INSCRICAO_ESTADUAL_CLIENTE");
    // This renames the schema in the FROM list; the other mentions of the table carry no schema
    // and stay as they are.
    sql = SubstituiTexto(sql, "MERIX_PEC.PROPRIEDADE_RURAL", "MERIX_AGR.PROPRIEDADE_RURAL");
    // Moving the (+) to the other side keeps an invoice whose client has no ENTIDADE row.
    return SubstituiTexto(sql, "CLIENTE.ID_ENTIDADE(+) = ENTIDADE.ID_ENTIDADE", "CLIENTE.ID_ENTIDADE = ENTIDADE.ID_ENTIDADE (+)");
}

// The number through its decimal text, its last six characters when longer.
std::string SeisUltimos(double numero) {
    const std::string t = impressao::TextoNumero(numero);
    // 1234567 is cut to 234567, while 512 stays 512.
    return t.size() > 6 ? t.substr(t.size() - 6) : t;
}

// State of one printed invoice. It is built with forma, d and n in that order, and rd is then
// taken from n, so n has to stay declared before rd.
struct Impressao {
    Forma forma;
    const Desenho& d;
    NotaAvulsa& n;
    print::TRDprint& rd = n.rd;
    int linhaServico = 33;  // Ludrica's next service row
    double totalProdutos = 0, totalServicos = 0;
    bool lote = false;      // an item with an observation is batch-controlled

    // Strips accents and symbols only where the layout asks for it; the Brivonel form prints these
    // texts unchanged.
    std::string Limpo(const std::string& t) const { return d.semAcentos ? RemoveAcentosSimbolos(t) : t; }

    // Prints the client block at the top of a sheet. On a continuation sheet the first two forms
    // add the form number, put the operation's code before its description and leave out the state
    // registration. The Prendix branch does not look at continuacao and repeats its full header.
    void Cabecalho(bool continuacao) {
        const int l0 = forma == Forma::Ludrica ? 1 : forma == Forma::Brivonel ? 2 : 0;
        if (forma != Forma::Prendix) {
            // Brivonel and Ludrica: rows 2/7/10/12/14 and 1/6/9/11/13.
            const int r = l0;
            // The later rows are offsets from r, so the two forms share one block that lies a row
            // higher on the Ludrica sheet.
            rd.Imp(r, 63, "XX");
            if (continuacao) rd.Imp(r, 86, n.NumeroFormulario());
            const std::string natureza =
                continuacao ? Copia(n.Texto("CODIGO_NATUREZA_OPERACAO") + "-" + n.Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 25)
                            : Limpo(Copia(n.Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 25));
            rd.Imp(r + 5, 1, natureza);
            rd.Imp(r + 5, 33, n.Texto("CODIGO_NATUREZA_OPERACAO"));
            rd.Imp(r + 8, 2, Limpo(n.Texto("NOME_CLIENTE")));
            rd.Imp(r + 8, 63, n.documento);
            rd.Imp(r + 8, forma == Forma::Ludrica ? 85 : 86, n.Texto("DATA_EMISSAO"));
            rd.Imp(r + 10, 2, Limpo(n.Texto("ENDERECO_CLIENTE")));
            rd.Imp(r + 10, 48, Limpo(n.Texto("BAIRRO_CLIENTE")));
            rd.Imp(r + 10, 73, n.Texto("CEP_CLIENTE"));
            rd.Imp(r + 10, forma == Forma::Ludrica ? 85 : 86, n.Texto("DATA_SAIDA"));
            rd.Imp(r + 12, 2, Limpo(n.Texto("CIDADE_CLIENTE")));
            rd.Imp(r + 12, 45, n.Texto("FONE_CLIENTE"));
            rd.Imp(r + 12, 59, n.Texto("UF_CLIENTE"));
            if (!continuacao) {
                rd.Imp(r + 12, 63, Inscricao());
                if (forma == Forma::Ludrica) rd.Imp(r + 12, 85, Hora());
            }
            return;
        }
        rd.Imp(8, 2, Limpo(Copia(n.Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 25)));
        rd.Imp(8, 30, n.Texto("CODIGO_NATUREZA_OPERACAO"));
        rd.Imp(11, 2, Limpo(n.Texto("NOME_CLIENTE")));
        rd.Imp(11, 62, n.documento);
        rd.Imp(11, 85, n.Texto("DATA_EMISSAO"));
        rd.Imp(13, 2, Limpo(n.Texto("ENDERECO_CLIENTE")));
        rd.Imp(13, 53, Limpo(n.Texto("BAIRRO_CLIENTE")));
        rd.Imp(13, 71, n.Texto("CEP_CLIENTE"));
        rd.Imp(13, 85, n.Texto("DATA_SAIDA"));
        rd.Imp(15, 2, Limpo(n.Texto("CIDADE_CLIENTE")));
        rd.Imp(15, 39, n.Texto("FONE_CLIENTE"));
        rd.Imp(15, 58, n.Texto("UF_CLIENTE"));
        rd.Imp(15, 63, Inscricao());
        rd.Imp(15, 86, Hora());
    }
    std::string Inscricao() const {
        return impressao::RegistroInscricao(n.Campo("INSCRICAO_ESTADUAL_CLIENTE").AsVariant(),
                                            n.Campo("TIPO_PESSOA").AsVariant(), n.Campo("UF_CLIENTE").AsVariant());
    }
    // Taken at the moment of printing, so two sheets of one invoice can show different times.
    static std::string Hora() { return QTime::currentTime().toString("hh:mm:ss").toStdString(); }

    void Titulos() {
        if (!d.linhaTitulos) return;
        db::Query q("Data_Base");
        AbrePorNota(q,
                    std::string(" SELECT ") + (forma == Forma::Brivonel ? std::string(kComentario) + " " : "") +
                        "T.SEQUENCIAL_TITULO_RECEBER,  T.NUMERO_TITULO,   T.DATA_VENCIMENTO,  T.VALOR"
                        " FROM MERIX_FIN.RELACIONAMENTO_TITULO_RECEBER R, MERIX_FIN.TITULO_RECEBER T "
                        " WHERE T.SEQUENCIAL_TITULO_RECEBER  =  R.SEQUENCIAL_TITULO_RECEBER "
                        " AND   R.SEQUENCIAL_NOTA_SAIDA      = :SEQUENCIAL_NOTA_SAIDA "
                        " ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO",
                    "SEQUENCIAL_NOTA_SAIDA", n.Chave());
        // At most four titles are printed, filled by column: with linhaTitulos 17 the first two go
        // to rows 17 and 18 on the left, the third and fourth to the same rows on the right. A
        // fifth is not printed.
        for (int k = 0; k < 4 && !q.Eof(); ++k, q.Next()) {
            const int linha = d.linhaTitulos + k % 2;
            const bool direita = k >= 2;
            // The due date is the title's current one, whatever the form's statement names.
            rd.Imp(linha, direita ? 50 : 2, q.FieldByName("NUMERO_TITULO").AsString());
            rd.Imp(linha, direita ? 65 : 17, q.FieldByName("DATA_VENCIMENTO").AsString());
            rd.Imp(linha, direita ? 78 : 31, PreencheEsquerda(Formata("###,###,##0.00", q.FieldByName("VALOR")), 15));
        }
    }

    // Spreads the twelve columns over three rows two apart, four boxes a row. Anula relies on
    // entries 1 and 3 being tipoFrete and cgc.
    QuadrosTransporte Transporte() const {
        const auto& c = d.colunasTransporte;
        const int l = d.linhaTransporte;
        return {{l, c[0]}, {l, c[1]}, {l, c[2]}, {l, c[3]},        {l + 2, c[4]}, {l + 2, c[5]},
                {l + 2, c[6]}, {l + 2, c[7]}, {l + 4, c[8]}, {l + 4, c[9]}, {l + 4, c[10]}, {l + 4, c[11]}};
    }

    // Fills the boxes of a sheet that is not the invoice's last with asterisks. It has to run
    // before the page is turned, since it prints on the sheet being left.
    void Anula() {
        if (forma == Forma::Prendix) {
            const struct {
                int linha, coluna, n;
            } q[] = {{43, 2, 10},  {43, 19, 10}, {43, 72, 19}, {46, 2, 40}, {46, 56, 1}, {46, 59, 10}, {46, 76, 12},
                     {48, 2, 40},  {48, 50, 21}, {48, 73, 2},  {48, 76, 13}, {50, 2, 7},  {50, 12, 7},  {50, 70, 10},
                     {50, 85, 10}};
            for (const auto& x : q) rd.Imp(x.linha, x.coluna, std::string(std::size_t(x.n), '*'));
            return;
        }
        if (forma == Forma::Ludrica)
            for (int linha : {35, 37}) rd.Imp(linha, 82, "*****");
        for (int k : {0, 2})
            for (int coluna : {8, 24, 50, 70, 82}) rd.Imp(d.linhaTotais + k, coluna, "******");
        // tipoFrete and cgc are emptied so that AnulaTransporte passes over them; the two calls
        // after it give them three asterisks instead of its usual 2 and 8.
        QuadrosTransporte t = Transporte();
        t.tipoFrete = t.cgc = {};
        AnulaTransporte(rd, t);
        rd.Imp(d.linhaTransporte, d.colunasTransporte[1], "***");
        rd.Imp(d.linhaTransporte, d.colunasTransporte[3], "***");
        rd.Imp(forma == Forma::Ludrica ? 62 : 63, 5, SeisUltimos(n.numero));
    }

    // The counting pass and the printing pass both take the text from here, so they cut it into
    // the same number of pieces.
    static std::string Descricao(db::Query& itens) {
        return U_MERIX::JuntaLinhas(RemoveAcentosSimbolos(itens.FieldByName("DESCRICAO").AsString()));
    }
    // forma is tested before TIPO is read because the statements of the other forms do not select
    // that column.
    bool Servico(db::Query& itens) const { return forma == Forma::Ludrica && itens.FieldByName("TIPO").AsString() == "S"; }
    // On the other forms every item is a product. On the Ludrica form an item whose TIPO is
    // neither 'P' nor 'S' is neither a product nor a service.
    bool Produto(db::Query& itens) const {
        return forma != Forma::Ludrica || itens.FieldByName("TIPO").AsString() == "P";
    }
    // Gives the rows the product's observation will take: none when null, one up to 55 characters,
    // otherwise two. A text of 120 characters gives rows of 55 and 65; what lies beyond character
    // 155 is left out.
    std::vector<std::string> Observacao(db::Query& itens) const {
        const db::Field& o = itens.FieldByName("OBSERVACAO");
        if (o.IsNull()) return {};
        const std::string t = Limpo(o.AsString());
        if (Rotinas::Comprimento(t) <= 55) return {t};
        return {Copia(t, 1, 55), Copia(t, 56, 100)};
    }
    // Rounds the division up and keeps it between 1 and 5. With a width of 36, 80 characters give
    // (80 + 35) / 36 = 3 rows, and an empty description still gives 1 because the item's figures
    // need a row.
    int Pedacos(const std::string& descricao) const {
        return std::clamp((Rotinas::Comprimento(descricao) + d.larguraDescricao - 1) / d.larguraDescricao, 1, 5);
    }

    // Prints the figures of one item on row r; the description is left to Imprime, which may need
    // more rows for it.
    void ItemBrivonel(db::Query& itens, int r) {
        auto campo = [&](const char* nome) -> const db::Field& { return itens.FieldByName(nome); };
        if (forma == Forma::Prendix) {
            rd.Imp(r, 57, PreencheEsquerda(Formata("00#.###", campo("QUANTIDADE")), 7));
            rd.Imp(r, 69, PreencheEsquerda(Formata("###,##0.0000", campo("VALOR_UNITARIO")), 8));
            rd.Imp(r, 81, PreencheEsquerda(Formata("###,###,##0.00", campo("VALOR_TOTAL")), 10));
            return;
        }
        if (!campo("CODIGO_PRODUTO").IsNull()) rd.Imp(r, 1, PreencheEsquerda(Formata("#####", campo("CODIGO_PRODUTO")), 5));
        rd.Imp(r, 48, campo("CODIGO_SITUACAO_TRIBUTARIA").AsString());
        rd.Imp(r, 52, Copia(campo("CODIGO_UNIDADE_MEDIDA").AsString(), 1, 3));
        rd.Imp(r, 53, PreencheEsquerda(Formata("00#.###", campo("QUANTIDADE")), 7));
        rd.Imp(r, 65, PreencheEsquerda(Formata("###,##0.0000", campo("VALOR_UNITARIO")), 8));
        rd.Imp(r, 79, PreencheEsquerda(Formata("###,###,##0.00", campo("VALOR_TOTAL")), 10));
        rd.Imp(r, 94, Formata("#0", campo("ICMS")));
    }

    // Prints one service in its own area. linhaServico is left on the last row written, and
    // Imprime moves it on after the item, so the two must be changed together.
    void Servicos(db::Query& itens, FolhasOrcadas& folhas) {
        // Five service rows a sheet: a sixth breaks the sheet first.
        folhas.QuebraSeOutraAreaCheia();
        const std::string texto = U_MERIX::JuntaLinhas(itens.FieldByName("DESCRICAO").AsString());
        if (Rotinas::Comprimento(texto) <= 68) {
            rd.Imp(linhaServico, 2, texto);
        } else {
            const std::string limpo = RemoveAcentosSimbolos(texto);
            // A text over 68 characters takes three rows even when it ends in the second: one of
            // 100 fills 68 and 32 and leaves the third blank.
            rd.Imp(linhaServico, 2, Copia(limpo, 1, 68));
            rd.Imp(++linhaServico, 2, Copia(limpo, 69, 68));
            rd.Imp(++linhaServico, 2, Copia(limpo, 137, 200));
        }
        totalServicos += itens.FieldByName("VALOR_TOTAL").AsFloat();
    }

    void Corpo() {
        const std::string corpo = U_MERIX::JuntaLinhas(n.Texto("OBSERVACOES_CORPO"));
        // The loop stops once the text is used up: 200 characters give rows of 90, 90 and 20, and
        // an empty text prints nothing. Four rows hold 360 characters. The text is cut first and
        // cleaned afterwards, so the cuts fall on the original characters.
        for (int k = 1; k <= 4 && Rotinas::Comprimento(corpo) > (k - 1) * 90; ++k)
            rd.Imp(d.linhaCorpo + k - 1, d.colunaCorpo, Limpo(Pedaco(corpo, k, 90)));
    }

    // Fills the boxes of the last sheet. It depends on totalProdutos and totalServicos, which are
    // complete only after the item loop.
    void Caixas() {
        const char* m = "###,###,##0.00";
        if (forma == Forma::Prendix) {
            db::Query q;
            AbrePorNota(q,
                        "SELECT ts.base_calculo, ts.imposto_debitado FROM merix_fis.tributacao_saida ts "
                        "WHERE ts.sequencial_nota_saida = :sequencial_nota_saida AND ts.codigo_tipo_imposto = 11",
                        "sequencial_nota_saida", n.Chave());
            // An invoice without a tax row of kind 11 prints 0,00 in both boxes.
            rd.Imp(43, 6, q.Eof() ? "0,00" : Formata(m, q.FieldByName("base_calculo")));
            rd.Imp(43, 21, q.Eof() ? "0,00" : Formata(m, q.FieldByName("imposto_debitado")));
            rd.Imp(43, 75, n.Formata(m, "VALOR_TOTAL"));
        } else {
            const bool ludrica = forma == Forma::Ludrica;
            if (ludrica) {
                rd.Imp(36, 82, n.Formata(m, "VALOR_ISS"));
                rd.Imp(38, 82, Formata(m, totalServicos));
            }
            const int l = d.linhaTotais;
            rd.Imp(l, 8, n.Formata(m, "BASE_ICMS"));
            rd.Imp(l, 24, n.Formata(m, "IMPOSTO_ICMS"));
            rd.Imp(l, 50, "0,00");
            rd.Imp(l, 70, "0,00");
            rd.Imp(l, 82, ludrica ? Formata(m, totalProdutos) : n.Formata(m, "TOTAL_PRODUTOS"));
            rd.Imp(l + 2, 8, n.Formata(m, "FRETE"));
            rd.Imp(l + 2, 24, "0,00");
            rd.Imp(l + 2, 50, n.Formata(m, "DESPESAS_ACESSORIAS"));
            rd.Imp(l + 2, 70, n.Formata(m, "VALOR_TOTAL_IPI"));
            rd.Imp(l + 2, 82, n.Formata(m, ludrica ? "TOTAL_PRODUTOS" : "VALOR_TOTAL"));
        }
        // ImprimeTransporte is not used here because names, addresses and cities go through Limpo
        // and the plate keeps the standard font.
        const QuadrosTransporte t = Transporte();
        auto imp = [&](const Posicao& p, const std::string& texto) { rd.Imp(p.linha, p.coluna, texto); };
        imp(t.transportadora, Limpo(n.Texto("RAZAO_SOCIAL_TRANSPORTADORA")));
        imp(t.tipoFrete, n.Texto("TIPO_FRETE"));
        imp(t.placa, n.Texto("PLACA_VEICULO"));
        imp(t.cgc, n.Texto("CGC_TRANSPORTADORA"));
        imp(t.endereco, Limpo(n.Texto("ENDERECO_TRANSPORTADORA")));
        imp(t.cidade, Limpo(n.Texto("CIDADE_TRANSPORTADORA")));
        imp(t.uf, n.Texto("UF_TRANSPORTADORA"));
        imp(t.inscricao, n.Texto("INSCRICAO_ESTADUAL_TRANSP"));
        imp(t.volumes, n.Texto("QUANTIDADE_VOLUMES"));
        imp(t.especie, n.Texto("ESPECIE_VOLUMES"));
        imp(t.bruto, n.Formata("###.000", "PESO_BRUTO"));
        imp(t.liquido, n.Formata("###.000", "PESO_LIQUIDO"));
    }

    // The additional observations (not under a batch-controlled item's observation): a short
    // text whole, a longer one in comp12 rows of 42.
    void Adicionais(int linha, int coluna, int inteira) {
        // inteira is the longest text printed in one piece, 42 or 41 depending on the form.
        if (n.Campo("OBSERVACOES_ADICIONAIS").IsNull()) return;
        const std::string texto = U_MERIX::JuntaLinhas(n.Texto("OBSERVACOES_ADICIONAIS"));
        if (Rotinas::Comprimento(texto) <= inteira) {
            rd.Imp(linha, coluna, Limpo(texto));
            return;
        }
        // 100 characters give rows of 42, 42 and 16, and the empty fourth piece is skipped. Text
        // after character 168 is not printed.
        for (int k = 1; k <= 4; ++k)
            if (const std::string p = Pedaco(texto, k, 42); !p.empty()) rd.ImpF(linha + k - 1, coluna, Limpo(p), print::comp12);
    }

    // Lists the taxes other than kinds 1, 2 and 11. Rows of the same description and rate are
    // added up into one line, and without any such tax the heading is left out as well.
    void Retencoes() {
        db::Query q;
        AbrePorNota(q,
                    "SELECT I.DESCRICAO, T.ALIQUOTA, SUM(T.IMPOSTO_DEBITADO) IMPOSTO_DEBITADO\n"
                    "  FROM MERIX_FIS.TRIBUTACAO_SAIDA T, MERIX_FIS.TIPO_IMPOSTO I\n"
                    " WHERE T.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA\n"
                    "   AND T.CODIGO_TIPO_IMPOSTO   = I.CODIGO_TIPO_IMPOSTO\n"
                    "   AND I.CODIGO_TIPO_IMPOSTO NOT IN (1,2,11)\n"
                    " GROUP BY I.DESCRICAO, T.ALIQUOTA",
                    "SEQUENCIAL_NOTA", n.Chave());
        if (q.Eof()) return;
        rd.Imp(53, 2, "RETENCAO CONFORME LEI 10833/2003");
        for (int linha = 54; !q.Eof(); ++linha, q.Next()) {
            rd.Imp(linha, 2, q.FieldByName("DESCRICAO").AsString());
            rd.Imp(linha, 14, Formata("##0.00%", q.FieldByName("ALIQUOTA")));
            rd.Imp(linha, 22, PreencheEsquerda(Formata("###,###,##0.00", q.FieldByName("IMPOSTO_DEBITADO")), 10));
        }
    }

    // Prints one invoice from the first header to the closing notes. The items are walked twice
    // because FolhasOrcadas needs the line count before the first line is placed.
    void Imprime() {
        Cabecalho(false);
        Titulos();
        db::Query itens;
        AbrePorNota(itens, Itens(forma), "SEQ_NOTA", n.Chave());
        // linhaInicial is one less than the first item row because ProximaLinha moves on before it
        // returns: 21 gives 22. The callback uses folhas itself, which works because it runs only
        // at a break, after folhas has been built.
        FolhasOrcadas folhas(rd, {.capacidade = d.capacidade,
                                  .linhaInicial = d.primeiraLinha - 1,
                                  .aTransportar = {28, "A TRANSPORTAR....    ", "##,###,##0.00"},
                                  .deTransporte = {d.colunaDeTransporte, d.deTransporte, "###,###,##0.00"},
                                  .quebra =
                                      [&] {
                                          // The order matters: the boxes belong to the old sheet,
                                          // the header to the new one. linhaServico has to be
                                          // reset as well, or outraAreaCheia would stay true and
                                          // force another break at the next line.
                                          Anula();
                                          rd.Novapagina();
                                          Cabecalho(forma != Forma::Prendix);
                                          // The services go on below the carried-over line.
                                          linhaServico = folhas.total > 0 ? 35 : 34;
                                      },
                                  .testeDepois = true,
                                  .outraAreaCheia = [&] { return forma == Forma::Ludrica && linhaServico > 37; }});
        // Every line the invoice prints counts: items, description chunks, observation lines.
        folhas.contagem = 0;
        for (itens.First(); !itens.Eof(); itens.Next()) {
            const auto observacao = Observacao(itens);
            // Only an item that has an observation to print sets the flag; it is settled in this
            // pass and decides the notes at the foot.
            if (!observacao.empty() && itens.FieldByName("UTILIZA_LOTE_VALIDADE").AsString() == "S") lote = true;
            // Two products of three description rows, one of them with two observation rows, count
            // 3 + 3 + 2 = 8. A service's own text is left out because it lies in another area, but
            // its observation counts since it uses item rows.
            folhas.contagem += int(observacao.size()) + (Produto(itens) ? Pedacos(Descricao(itens)) : 0);
        }
        // The value joins the carried amount once the row has its place (a sheet that breaks
        // before it carries the rows before it).
        for (itens.First(); !itens.Eof(); itens.Next()) {
            const double valor = itens.FieldByName("VALOR_TOTAL").AsFloat();
            if (Servico(itens)) {
                Servicos(itens, folhas);
                folhas.total += valor;
            } else if (Produto(itens)) {
                // The figures stand on the row of the first description piece; further pieces ask
                // for a row of their own, so a long description may continue on the next sheet.
                const int r = folhas.ProximaLinha();
                folhas.total += valor;
                ItemBrivonel(itens, r);
                totalProdutos += itens.FieldByName("VALOR_TOTAL").AsFloat();
                const std::string descricao = Descricao(itens);
                rd.Imp(r, d.colunaDescricao, Pedaco(descricao, 1, d.larguraDescricao));
                for (int k = 2; k <= Pedacos(descricao); ++k)
                    rd.Imp(folhas.ProximaLinha(), d.colunaDescricao, Pedaco(descricao, k, d.larguraDescricao));
            }
            for (const std::string& linha : Observacao(itens))
                rd.ImpF(folhas.ProximaLinha(), d.colunaObservacao, linha, print::comp17);
            // Moves the service area on only now, after the item's observation lines have been
            // placed.
            if (!Produto(itens)) ++linhaServico;
            // An item that is neither product nor service prints no line of its own, yet its value
            // still joins the carried amount.
            if (!Produto(itens) && !Servico(itens)) folhas.total += valor;
        }
        // This must come before the body text and boxes, because it may still open a new sheet and
        // they belong on the last one.
        folhas.Conclui();

        Corpo();
        Caixas();
        // The foot holds one kind of note: withheld taxes on the Ludrica form, the declaration on
        // a batch-controlled Brivonel invoice, and the additional observations on either of the
        // other two forms without such an item. A batch-controlled Prendix invoice prints none of
        // them.
        if (forma == Forma::Ludrica) Retencoes();
        else if (lote && forma == Forma::Brivonel) rd.ImpF(54, 2, Declaracao(), print::comp17);
        else if (!lote) Adicionais(forma == Forma::Brivonel ? 54 : 52, forma == Forma::Brivonel ? 1 : 2,
                                   forma == Forma::Brivonel ? 42 : 41);
    }
};

}  // namespace

std::string Declaracao() {
    const std::string texto =
        std::string("Declaramos que o(s) produto(s) está(ao) adequadamente embalado(s) e acondicionado(s) para suportar ") +
        "os riscos de carregamento, transporte, descarga e transbordo conf. Legislação em vigor." +
        "Siga as instruções contidas no rotulo e bula. LOCAL DE DEVOLUCAO DE EMBALAGEM VAZIA:" +
        settings::value("notas/brivonel_ponto_devolucao",
                        "ROD. SP-310 KM 152, DISTRITO INDUSTRIAL, SAO CARLOS/SP - AGENDAR A DEVOLUCAO PELO FONE (16) "
                        "3361-4400");
    std::string r;
    // Six rows of 60 cover characters 1 to 360 and the last takes 361 to 400, so a long return
    // point from the settings is cut there. The space after the line break indents the rows that
    // follow.
    for (int k = 1; k <= 6; ++k) r += Pedaco(texto, k, 60) + "\r\n ";
    return r + Rotinas::Copia(texto, 361, 40) + "\r\n";
}

void Imprime(TF_Nota_Avulsa* janela, print::TRDprint* rd, Forma forma) {
    FormularioAvulso f;
    // Only this form hands invoices over, sending companies 3 and 7 to their layouts. For the
    // other two entregas stays empty and ImprimeNotasAvulsas prints them itself.
    if (forma == Forma::Brivonel)
        f.entregas = {{3, ImprimeNotaAvulsaLudrica}, {7, ImprimeNotaAvulsaPrendix}};
    f.linhas = 66;
    f.colunas = 166;
    f.fonte = print::S12cpp;
    f.setupRecusadoAborta = true;
    f.consulta = Notas(forma);
    // The company's next number, drawn under the numbering table's lock and written (state, UF,
    // number, titles, counter) with the printed invoice. Brivonel numbers only when the
    // installation does not control the forms: then its invoice keeps its number and only its
    // state is written.
    const db::Value controla = U_MERIX::BuscaConfig("controla_formulario");
    // For the Brivonel form the setting must be present and 0 to draw a number; a null setting
    // keeps the invoice's own number. The other forms draw one whatever the setting says.
    const bool numera = forma != Forma::Brivonel || (!controla.isNull() && controla.asFloat() == 0);
    if (numera) {
        f.numeracao = Numeracao::Alocada;
        f.gravaNumero = true;
        f.gravaUf = true;
    } else {
        // This block has no :nota parameter, which ImprimeNotasAvulsas checks for before binding
        // one.
        f.gravacaoPropria = std::string(" BEGIN  UPDATE ") + kComentario +
                            " MERIX_MAT.NOTA_SAIDA SET SITUACAO = 'I' "
                            " WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida;  COMMIT; END; ";
    }
    f.comentario = forma == Forma::Brivonel ? kComentario : "";
    // forma is captured by value because the callback is kept in f, and building Impressao inside
    // it gives the invoice zeroed totals.
    f.imprime = [forma](NotaAvulsa& n) { Impressao{forma, DesenhoDe(forma), n}.Imprime(); };
    ImprimeNotasAvulsas(*janela, *rd, f);
}

}  // namespace avulsa::brivonel

void ImprimeNotaAvulsaBrivonel(TF_Nota_Avulsa* janela, print::TRDprint* rd) {
    avulsa::brivonel::Imprime(janela, rd, avulsa::brivonel::Forma::Brivonel);
}
