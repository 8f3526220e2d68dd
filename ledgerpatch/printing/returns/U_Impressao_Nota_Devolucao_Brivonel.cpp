/*
 * Prints a customer return's form by supplying queries, box positions and options to the shared
 * run in ImprimeDevolucoes. The entry function at the end fills a FormularioDevolucao, and the run
 * builds a new FolhaBrivonel for each return. That sheet reads the sold invoices first, because
 * their numbers are bound into the item query and the first one's property decides the address in
 * the heading. ImprimeCorpo then receives the item rows with callbacks for heading, row height and
 * row, and Fecha fills the closing boxes. The lot stamp is handed over as SQL text for the shared
 * write-back block.
 */
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Brivonel.h"

#include "framework/Rotinas.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/printing/outgoing-second/U_Impressao_Nota_Saida_Brivonel.h"
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Seqantoe.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Brivonel.h"

namespace devolucao::brivonel {

namespace {

// ConsultaNotas and ConsultaPropriedadeAgricola carry this same text as a literal, so a change
// here has to be repeated in both.
constexpr const char* kComentario = "/*PRG #6470*/";

// The tables and conditions of the return's product rows. The classification and the ICMS group
// are the unit product's (same material, the material's unit, one per box), or the product's own
// when its material has none, so that no returned item drops out of the form.
constexpr const char* kProdutos =
    "  FROM MERIX_VEN.DEVOLUCAO_CLIENTE_ITEM DCI, MERIX_VEN.DEVOLUCAO_CLIENTE_NOTA DCN,\n"
    "       MERIX_VEN.ITEM_SAIDA_PRODUTO ISP, MERIX_VEN.PRODUTO P, MERIX_VEN.LINHA L, MERIX_VEN.PRODUTO U,\n"
    "       MERIX_FIS.CLASSIFICACAO_FISCAL CF, MERIX_FIN.CLIENTE C, MERIX_MAT.ESTADO E,\n"
    "       MERIX_VEN.ITEM_GRUPO_ICMS IGI, MERIX_MAT.NOTA_SAIDA NS\n"
    " WHERE DCI.ID_DEVOLUCAO_CLIENTE_NOTA = DCN.ID_DEVOLUCAO_CLIENTE_NOTA\n"
    "   AND DCN.ID_DEVOLUCAO_CLIENTE      = :ID_DEVOLUCAO_CLIENTE\n"
    "   AND DCI.SEQUENCIAL_PRODUTO        = P.SEQUENCIAL_PRODUTO\n"
    "   AND ISP.SEQUENCIAL_NOTA_SAIDA     = DCN.SEQUENCIAL_NOTA_SAIDA\n"
    "   AND ISP.SEQUENCIAL_PRODUTO        = DCI.SEQUENCIAL_PRODUTO\n"
    "   AND NS.SEQUENCIAL_NOTA_SAIDA      = DCN.SEQUENCIAL_NOTA_SAIDA\n"
    "   AND L.CODIGO_LINHA (+)            = P.CODIGO_LINHA\n"
    "   AND U.SEQUENCIAL_PRODUTO          = NVL((SELECT MIN(UP.SEQUENCIAL_PRODUTO)\n"
    "                                              FROM MERIX_VEN.PRODUTO UP, MERIX_MAT.MATERIAL M\n"
    "                                             WHERE M.CODIGO_MATERIAL        = P.CODIGO_MATERIAL\n"
    "                                               AND UP.CODIGO_MATERIAL       = M.CODIGO_MATERIAL\n"
    "                                               AND UP.CODIGO_UNIDADE_MEDIDA = M.CODIGO_UNIDADE_MEDIDA\n"
    "                                               AND UP.QUANTIDADE_CAIXA      = 1), P.SEQUENCIAL_PRODUTO)\n"
    "   AND CF.ID_CLASSIFICACAO_FISCAL (+) = U.ID_CLASSIFICACAO_FISCAL\n"
    "   AND C.CODIGO_CLIENTE              = NS.CODIGO_CLIENTE\n"
    "   AND E.UF                          = C.UF\n"
    "   AND IGI.SEQUENCIAL_GRUPO_ICMS     = U.SEQUENCIAL_GRUPO_ICMS\n"
    "   AND IGI.DESTINO                   = E.CODIGO_REGIAO_UF\n"
    "   AND IGI.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO\n";

}  // namespace

// Three SELECTs joined by UNION ALL, each with 13 columns in the same order, so a column added to
// one must be added to all three. OBSERVACAO tells the rows apart: it is null in a product row and
// filled in the other two kinds, and Linhas and Item choose by it. DISTINCT makes two products
// with the same ICMS remark give a single row.
std::string ConsultaItens() {
    return std::string("SELECT ") + kComentario +
           " DCI.QUANTIDADE, DCI.VALOR_UNITARIO, DCI.QUANTIDADE * DCI.VALOR_UNITARIO VALOR_TOTAL_PRODUTO,\n"
           "       P.CODIGO_PRODUTO,\n"
           "       SUBSTR(P.DESCRICAO_FATURAMENTO,1,25) || '/' || SUBSTR(L.DESCRICAO,1,20) DESCRICAO_PRODUTO,\n"
           "       P.CODIGO_UNIDADE_MEDIDA, P.ALIQUOTA_IPI,\n"
           "       SUBSTR(P.OBSERVACAO,1,85) ||\n"
           "       DECODE(merix_ven.pkg_devolucao_cliente_item.numero_lote(DCI.ID_DEVOLUCAO_CLIENTE_ITEM), NULL, NULL,\n"
           "              '     Lotes: ' || merix_ven.pkg_devolucao_cliente_item.numero_lote(DCI.ID_DEVOLUCAO_CLIENTE_ITEM))\n"
           "         OBSERVACAO_PRODUTO,\n"
           "       CF.CODIGO_CLASSIFICACAO, IGI.CODIGO_SITUACAO_TRIBUTARIA, IGI.ALIQUOTA ALIQUOTA_ICMS, NS.NOTA_SAIDA,\n"
           "       NULL OBSERVACAO\n" +
           kProdutos +
           "UNION ALL\n"
           "SELECT DISTINCT 0, 0, 0, NULL, NULL, NULL, 0, NULL, NULL, NULL, 0, 0, IGI.OBSERVACAO\n" + kProdutos +
           "   AND IGI.OBSERVACAO IS NOT NULL\n"
           "UNION ALL\n"
           // The sold invoices' list is bound, never written into the statement.
           "SELECT 0, 0, 0, NULL, NULL, NULL, 0, NULL, NULL, NULL, 0, 0, :REFERENCIA FROM DUAL\n"
           " WHERE :REFERENCIA IS NOT NULL";
}

// This text becomes the extra part of BlocoGravacao, so it must end in a semicolon and use only
// binds the run fills, here :nota and :ID_DEVOLUCAO_CLIENTE. Lots without a stock movement are
// left out by the IS NOT NULL test.
std::string CarimboLotes() {
    return "UPDATE MERIX_VEN.CONTA_CORRENTE_PRODUTO\n"
           "   SET DOCUMENTO = :nota\n"
           " WHERE SEQUENCIAL_CONTA_CORRENTE IN (SELECT L.SEQUENCIAL_CONTA_CORRENTE\n"
           "          FROM MERIX_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE L, MERIX_VEN.DEVOLUCAO_CLIENTE_ITEM I,\n"
           "               MERIX_VEN.DEVOLUCAO_CLIENTE_NOTA N\n"
           "         WHERE L.ID_DEVOLUCAO_CLIENTE_ITEM = I.ID_DEVOLUCAO_CLIENTE_ITEM\n"
           "           AND I.ID_DEVOLUCAO_CLIENTE_NOTA = N.ID_DEVOLUCAO_CLIENTE_NOTA\n"
           "           AND N.ID_DEVOLUCAO_CLIENTE      = :ID_DEVOLUCAO_CLIENTE\n"
           "           AND L.SEQUENCIAL_CONTA_CORRENTE IS NOT NULL);\n";
}

}  // namespace devolucao::brivonel

namespace {

using namespace devolucao;
using namespace devolucao::seqantoe;
using Rotinas::AlinhaDireita;
using Rotinas::Copia;

// The order matters twice: it is the order of the printed list, and its first row supplies the
// property whose address goes into the heading.
std::string ConsultaNotas() {
    return "SELECT /*PRG #6470*/ NS.NOTA_SAIDA, NS.DATA_EMISSAO, NS.ID_PROPRIEDADE_RURAL\n"
           "  FROM MERIX_MAT.NOTA_SAIDA NS, MERIX_VEN.DEVOLUCAO_CLIENTE_NOTA DCN\n"
           " WHERE NS.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA\n"
           "   AND DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE\n"
           " ORDER BY NS.NOTA_SAIDA";
}

// The aliases are the names Endereco asks for. A null :propriedade matches no row, because a
// comparison with NULL is never true in SQL, and that sends the heading to the client's own
// address.
std::string ConsultaPropriedadeAgricola() {
    return "SELECT /*PRG #6470*/ nome || '-' || nvl(endereco,'0') endereco, ' ' bairro, nvl(cidade,'0') cidade,\n"
           "       nvl(cep,'0') cep, nvl(uf,'0') uf, nvl(inscricao_estadual,'0') inscricao_produtor\n"
           "  FROM MERIX_AGR.PROPRIEDADE_RURAL\n"
           " WHERE id_propriedade_rural = :propriedade";
}

// Characters 1-55 of a joined text, and 56-155 on a second line when it is longer.
std::vector<std::string> Pedacos(const std::string& texto) {
    // Gives one or two pieces, one even for an empty text. Linhas counts these pieces and Item
    // prints them, so both must go on using this function. A joined text of 120 characters gives
    // pieces of 55 and 65.
    const std::string t = U_MERIX::JuntaLinhas(texto);
    if (Rotinas::Comprimento(t) <= 55) return {t};
    return {Copia(t, 1, 55), Copia(t, 56, 100)};
}

const std::vector<impressao::GrupoEstrelas>& Estrelas() {
    static const std::vector<impressao::GrupoEstrelas> estrelas{
        {42, 8, "******"}, {42, 24, "******"}, {42, 50, "******"}, {42, 70, "******"}, {42, 82, "******"},
        {44, 8, "******"}, {44, 24, "******"}, {44, 50, "******"}, {44, 70, "******"}, {44, 82, "******"},
        {47, 4, "****************"}, {47, 58, "***"}, {47, 60, "********"}, {47, 75, "***"},
        {49, 4, "****************"}, {49, 48, "****************"}, {49, 71, "***"}, {49, 75, "*********"},
        {51, 10, "***"}, {51, 20, "*****"}, {51, 72, "*******"}, {51, 85, "*******"}};
    return estrelas;
}

// Lives for one return and holds references to the run's Devolucao and to the registration text,
// so it must not outlive either. Imprime is the entry point; the other methods rely on what
// NotasVendidas has loaded.
struct FolhaBrivonel {
    Devolucao& d;
    const std::string& registro;
    mutable db::Query propriedade;  // the first sold invoice's property (no row: the client's address)
    db::Value referencia;        // "DEVOLUCAO REFERENTE NF(s): " and the sold invoices' numbers
    // Item sets this after printing a row, while Linhas and Item read it to decide on the empty
    // line. The height of a row must therefore be asked before that row is printed.
    bool depoisDeProduto = false;  // the row before was a product's

    void Imp(int linha, int coluna, const std::string& texto) const { d.rd.Imp(linha, coluna, texto); }
    void ImpF(int linha, int coluna, const std::string& texto) const { d.rd.ImpF(linha, coluna, texto, print::comp17); }

    // Must run before the item query is opened and before the first heading, as it fills
    // referencia and opens propriedade for them.
    void NotasVendidas() {
        db::Query notas;
        AbrePorDevolucao(notas, ConsultaNotas(), "ID_DEVOLUCAO_CLIENTE", d.Chave());
        std::string lista;
        for (; !notas.Eof(); notas.Next())
            lista += (lista.empty() ? "" : "/") + notas.FieldByName("NOTA_SAIDA").AsString();
        // With invoices 120 and 135 the value ends in "120/135". Without invoices it stays Null,
        // and the third branch of ConsultaItens then returns no row.
        if (!lista.empty()) referencia = db::Value("DEVOLUCAO REFERENTE NF(s): " + lista);
        // The loop has left the query past its end, so it goes back to the first invoice to read
        // the property from it.
        notas.First();
        propriedade.DatabaseName = "Data_Base";
        propriedade.SQL.setText(ConsultaPropriedadeAgricola());
        propriedade.ParamByName("propriedade").AsVariant(notas.Eof() ? db::Value()
                                                                     : notas.FieldByName("ID_PROPRIEDADE_RURAL").AsVariant());
        propriedade.Open();
    }

    // The choice is made by row, not by field: once a property is found, a value missing there
    // prints as its '0' or blank and is not filled from the client.
    std::string Endereco(const char* daPropriedade, const char* doCliente) const {
        return propriedade.Eof() ? d.Texto(doCliente) : propriedade.FieldByName(daPropriedade).AsString();
    }

    void Cabecalho() const {
        Imp(2, 75, "XX");
        Imp(7, 2, Copia(d.Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 25));
        Imp(7, 34, d.Texto("CODIGO_NATUREZA_OPERACAO"));
        Imp(10, 2, d.Texto("RAZAO_SOCIAL_CLIENTE"));
        Imp(10, 64, d.documento);
        Imp(10, 87, d.Texto("DATA_EMISSAO"));
        Imp(12, 2, Endereco("endereco", "ENDERECO_CLIENTE"));
        Imp(12, 48, Endereco("bairro", "BAIRRO_CLIENTE"));
        Imp(12, 73, Endereco("cep", "CEP_CLIENTE"));
        // Ten characters hold a date such as 01/02/2003, so a time after it is cut off.
        Imp(12, 87, Copia(d.Texto("DATA_ENTRADA"), 1, 10));
        Imp(14, 2, Endereco("cidade", "CIDADE_CLIENTE"));
        Imp(14, 60, Endereco("uf", "UF_CLIENTE"));
        Imp(14, 64, Endereco("inscricao_produtor", "INSCRICAO_ESTADUAL_CLIENTE"));
    }

    // A product row takes its line and its note's; an observation row its pieces, after one
    // empty line below the products.
    int Linhas(db::Query& itens) const {
        // The result must equal the lines Item uses for the same row. An observation in two pieces
        // right after a product needs 2 + 1 = 3 lines; a product with a one-piece note needs 1 + 1
        // = 2.
        const db::Field& observacao = itens.FieldByName("OBSERVACAO");
        if (!observacao.IsNull()) return int(Pedacos(observacao.AsString()).size()) + (depoisDeProduto ? 1 : 0);
        const db::Field& nota = itens.FieldByName("OBSERVACAO_PRODUTO");
        return 1 + (nota.IsNull() ? 0 : int(Pedacos(nota.AsString()).size()));
    }

    // Prints the current row from the given line down. The parameter is a copy, so the lines used
    // here reach the caller only through the count from Linhas.
    void Item(db::Query& itens, int linha) {
        auto campo = [&](const char* nome) -> const db::Field& { return itens.FieldByName(nome); };
        if (!campo("OBSERVACAO").IsNull()) {
            if (depoisDeProduto) ++linha;
            for (const std::string& p : Pedacos(campo("OBSERVACAO").AsString())) ImpF(linha++, 2, p);
            // Cleared so that a following observation row continues directly below, without a
            // second empty line.
            depoisDeProduto = false;
            return;
        }
        Imp(linha, 2, campo("CODIGO_PRODUTO").AsString());
        Imp(linha, 8, Copia(campo("DESCRICAO_PRODUTO").AsString(), 1, 39));
        Imp(linha, 48, campo("CODIGO_SITUACAO_TRIBUTARIA").AsString());
        Imp(linha, 53, campo("CODIGO_UNIDADE_MEDIDA").AsString());
        // Unit and quantity share a field that starts in column 53. Aligned right over 10 columns,
        // a quantity of 12.5 has six characters and takes columns 57 to 62, to the right of the
        // unit.
        Imp(linha, 53, AlinhaDireita(impressao::Formata("##0.000#", campo("QUANTIDADE")), 10));
        Imp(linha, 65, Valor(campo("VALOR_UNITARIO").AsFloat(), 10));
        Imp(linha, 79, Valor(campo("VALOR_TOTAL_PRODUTO").AsFloat(), 11));
        Imp(linha, 94, Aliquota(campo("ALIQUOTA_ICMS")));
        if (!campo("OBSERVACAO_PRODUTO").IsNull())
            for (const std::string& p : Pedacos(campo("OBSERVACAO_PRODUTO").AsString())) ImpF(++linha, 8, p);
        depoisDeProduto = true;
    }

    // Prints only the registration and the number; the totals and carrier boxes are left to Fecha.
    void Continua() const {
        Imp(40, 78, registro);
        Imp(63, 5, NumeroTexto(d.numero));
    }

    void Fecha() const {
        const std::string observacao = U_MERIX::JuntaLinhas(d.Texto("OBSERVACOES"));
        for (int i = 0; i < 3; ++i) ImpF(36 + i, 2, Copia(observacao, 1 + 60 * i, 60));
        Imp(40, 78, registro);
        Imp(42, 8, Valor(d.Valor("BASE_ICMS")));
        Imp(42, 24, Valor(d.Valor("IMPOSTO_ICMS")));
        Imp(42, 50, "0,00");
        Imp(42, 70, "0,00");
        Imp(42, 82, Valor(d.Valor("TOTAL_PRODUTOS")));
        // The freight box prints the entry invoice's freight.
        Imp(44, 8, Valor(d.Valor("FRETE")));
        Imp(44, 24, "0,00");
        Imp(44, 50, "0,00");
        Imp(44, 70, Valor(d.Valor("VALOR_TOTAL_IPI")));
        Imp(44, 82, Valor(d.Valor("VALOR_TOTAL")));
        Imp(47, 60, d.Texto("PLACA_VEICULO"));
        // The plate and the volumes have empty positions here because this method prints them
        // itself, the plate in the normal font instead of the condensed one ImprimeTransporte
        // uses.
        ImprimeTransporte(d, {.transportadora = {47, 4}, .tipoFrete = {47, 58}, .placa = {}, .cgc = {47, 75},
                              .endereco = {49, 4}, .cidade = {49, 48}, .uf = {49, 71}, .inscricao = {49, 75},
                              .volumes = {}, .especie = {51, 20}, .bruto = {51, 72}, .liquido = {51, 85}});
        Imp(51, 10, Volumes(d));
        ImpF(53, 2, avulsa::brivonel::Declaracao());
        Imp(61, 5, d.NumeroFormulario());
    }

    // The order is fixed: the invoices give the query its :REFERENCIA, the body uses the property
    // in its heading, and Fecha writes its boxes after the last row.
    void Imprime() {
        NotasVendidas();
        db::Query itens;
        itens.DatabaseName = "Data_Base";
        itens.SQL.setText(devolucao::brivonel::ConsultaItens());
        itens.ParamByName("ID_DEVOLUCAO_CLIENTE").AsVariant(d.Chave());
        itens.ParamByName("REFERENCIA").AsVariant(referencia);
        itens.Open();
        static const FormaFolhas kForma{21, 15, 1, &Estrelas()};
        ImprimeCorpo(d.rd, itens, kForma,
                     {[this](bool) { Cabecalho(); }, [this] { Continua(); },
                      [this](db::Query& q) { return Linhas(q); }, [this](db::Query& q, int linha) { Item(q, linha); }});
        Fecha();
    }
};

}  // namespace

// Sets the options and leaves the printing, numbering and recording to ImprimeDevolucoes.
void ImprimeNotaDevolucaoBrivonel(TF_Devolucao_Nota_Saida* janela, print::TRDprint* rd) {
    FormularioDevolucao f = Formulario();
    f.setup = true;
    f.setupEncerra = true;
    f.propriedade = false;  // each return shows the property of its own first sold invoice
    f.cabecalho.comentario = devolucao::brivonel::kComentario;
    // The company's next number for a return printed for the first time; a reprint, a return of
    // kind 'T' and one whose entry invoice is printed or cancelled print the stored number. The
    // number is recorded with the return's state and stamped on its lots in one block.
    f.numeracao = Numeracao::Alocada;
    f.regraSeisDigitos = true;
    // Under the installation's form control the entry invoice's number is recorded and stamped;
    // the company's counter is not raised to it.
    const db::Value controla = U_MERIX::BuscaConfig("controla_formulario");
    // A missing setting counts as zero, so the counter is raised unless the setting holds another
    // number.
    f.contador = controla.isNull() || controla.asFloat() == 0;
    // Each letter is a state of the entry invoice in which nothing is recorded and no number is
    // drawn.
    f.entradaSemGravacao = "IC";
    f.tiposSemSorteio = {"T"};
    f.gravacaoExtra = devolucao::brivonel::CarimboLotes();
    f.nomeiaFalha = true;
    const std::string registro = RegistroMinisterioBrivonel();
    // The registration is captured by reference, which holds because it lives until
    // ImprimeDevolucoes returns. A new sheet for each call keeps one return's list and row flag
    // out of the next.
    f.imprime = [&registro](Devolucao& d) { FolhaBrivonel{d, registro, {}, {}}.Imprime(); };
    ImprimeDevolucoes(*janela, *rd, f);
}
