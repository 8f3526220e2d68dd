/*
 * Prints invoices from a Formulario layout: ImprimeNotas sets the page and opens one job for each
 * row of Q_Imprime_Nota, and ImprimeNota lays out that invoice. An invoice runs from header to
 * body, over one or more sheets, then observations, totals, a domestic or foreign block, and the
 * receipt stub. The helpers share the window's queries and its ProximaNota, so the order of calls
 * matters and the main query must stay on the invoice until ImprimeNota returns. Domestic invoices
 * also walk the item query a second time for the reference prices.
 */
#include "ledgerpatch/printing/outgoing-second/U_Impressao_Nota_Saida_Dastrel_Comum.h"

#include <algorithm>
#include <string>

#include "framework/Rotinas.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/printing/U_Impressao_Nota_Saida_Quenvar_Comum.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dispatch.h"

namespace impressao::dastrel {

namespace {

using print::clNone;
using Rotinas::PreencheEsquerda;

constexpr const char* kValor = "###,###,##0.00";
constexpr const char* kAutorizacao = "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32";
// EhLacreVazio compares the whole description with this text, dots and spaces included, so it must
// change together with whatever writes the seal row.
constexpr const char* kLacreVazio = "NUMERO DO LACRE..........:  .";

// A statement of the form, its ticket comment on the first line.
struct Consulta {
    db::Query q{"Data_Base"};
    // Each Consulta owns its query, so statements can be open side by side without disturbing the
    // window's queries, and the query goes with the end of its scope.
    Consulta(const Formulario& f, std::initializer_list<const char*> linhas) { LinhasComentadas(q, f.comentario, linhas); }
};

// Reads the row on which Q_Imprime_Nota stands now; once that query moves, the same call answers
// for another invoice.
db::Field& Campo(TF_Nota_Faturada& w, const char* nome) { return w.Q_Imprime_Nota.FieldByName(nome); }

// Row zero means the form has no such field, and nothing is printed. Direct calls to rd.Imp and
// rd.ImpF have no such test, so the positions they use must be set in every layout.
void Imp(print::TRDprint& rd, Pos p, const std::string& texto) {
    if (p.linha > 0) rd.Imp(p.linha, p.coluna, texto, clNone);
}

bool EhLacreVazio(db::Query& item) {
    return item.FieldByName("codigo_produto").IsNull() && item.FieldByName("DESCRICAO").AsString() == kLacreVazio;
}

// Kinds NS and NA, and order categories 99 and 150 whatever the kind, leave the volume brand off
// the form; Totais asks this before printing it.
bool NotaOuNa(TF_Nota_Faturada& w) {
    const std::string especie = Campo(w, "ESPECIE").AsString();
    const std::string categoria = Campo(w, "CATEGORIA_PEDIDO_NOTA").AsString();
    return especie == "NS" || especie == "NA" || categoria == "99" || categoria == "150";
}

// Runs once for the first sheet and again from the page-turn callback for each further one. It
// takes the number from ProximaNota, which ImprimeNota must therefore set beforehand;
// primeiraFolha keeps the seal line off the later sheets.
void Cabecalho(TF_Nota_Faturada& w, print::TRDprint& rd, const Formulario& f, bool primeiraFolha) {
    auto C = [&](const char* nome) -> db::Field& { return Campo(w, nome); };
    Imp(rd, f.xx, "XX");
    rd.ImpF(f.numero.linha, f.numero.coluna, NumeroFormulario(w.ProximaNota), print::expandido, clNone);
    rd.ImpF(f.natureza.linha, f.natureza.coluna, Copia(C("DESCRICAO_NATUREZA_OPERACAO").AsString(), 1, 40),
            print::comp17, clNone);
    const std::string cfop = Rotinas::TiraEspacos(C("CODIGO_NATUREZA_OPERACAO").AsString());
    // Puts a point after the first digit: 5102 is printed as 5.102. Spaces are taken out first so
    // that the first character is a digit of the code.
    Imp(rd, f.cfop, Copia(cfop, 1, 1) + "." + Copia(cfop, 2, 15));
    const std::string tipoPessoa = C("tipo_pessoa").AsString();
    Imp(rd, f.nome, C("NOME_CLIENTE").AsString());
    Imp(rd, f.documento, DocumentoCliente(tipoPessoa, C("CGC_CLIENTE").AsString()));
    Imp(rd, f.emissao, C("DATA_EMISSAO").AsString());
    Imp(rd, f.endereco, C("ENDERECO_CLIENTE").AsString());
    Imp(rd, f.bairro, C("BAIRRO_CLIENTE").AsString());
    Imp(rd, f.cep, C("CEP_CLIENTE").AsString());
    Imp(rd, f.saida, C("DATA_SAIDA").AsString());
    Imp(rd, f.cidade, C("CIDADE_CLIENTE").AsString());
    Imp(rd, f.fone, C("FONE_CLIENTE").AsString());
    Imp(rd, f.uf, C("UF_CLIENTE").AsString());
    // Person type E is printed as ISENTO, whatever the client's record holds as state
    // registration.
    Imp(rd, f.inscricao, tipoPessoa == "E" ? std::string("ISENTO") : C("INSCRICAO_ESTADUAL_CLIENTE").AsString());
    // The seal-stamp line reads the company parameters as the window holds them at this moment.
    db::Query& parametros = w.Q_Parametros;
    // The tests run from left to right: the parameters may be closed or empty when the header is
    // printed, and the field must not be read then.
    if (primeiraFolha && f.selo.linha > 0 && parametros.Active() && !parametros.Eof() &&
        parametros.FieldByName("utiliza_selo_fiscal").AsFloat() == 1)
        Imp(rd, f.selo, "ESTA NF ACOMPANHA SELO FISCAL N. " + C("SELO_FISCAL").AsString());
}

// Prints the stub at the foot of a sheet, both when a sheet is closed to continue and at the end
// of the invoice. The cut of the client text counts its label: a width of 60 leaves 51 characters
// for the name, which ends before the total's column. The delivery place, when there is one, takes
// the next row and loses accents and symbols before it is cut to 70.
void Canhoto(TF_Nota_Faturada& w, print::TRDprint& rd, const Formulario& f, const char* textoValorTotal) {
    rd.Imp(f.linhaCanhoto, f.cCliente, Copia("Cliente: " + Campo(w, "NOME_CLIENTE").AsString(), 1, f.larguraCliente),
           clNone);
    rd.Imp(f.linhaCanhoto, f.cValorTotal, textoValorTotal + Formata(kValor, Campo(w, "valor_total")), clNone);
    rd.ImpF(f.numeroCanhoto.linha, f.numeroCanhoto.coluna, NumeroFormulario(w.ProximaNota), print::expandido, clNone);
    const db::Field& local = Campo(w, "FILIAL_LOCAL_ENTREGA");
    if (!local.IsNull())
        rd.Imp(f.linhaCanhoto + 1, f.cLocalEntrega,
               Copia(Rotinas::RemoveAcentosSimbolos("Local de Entrega: " + local.AsString()), 1, 70), clNone);
}

// Both numbers take two digits: sheet 2 of 3 reads "Folha 02 / 03".
std::string Folha(int folha, int folhas) { return "Folha " + Formata("00", folha) + " / " + Formata("00", folhas); }

// Prints one product on row l. Code, weight, quantity and amounts are padded on the left to a
// fixed width so that their right edges line up. Weight, IPI rate and IPI value are left out when
// their column is zero, and a quantity of zero leaves its box blank.
void ItemProduto(print::TRDprint& rd, const Formulario& f, db::Query& item, int l) {
    auto I = [&](const char* nome) -> db::Field& { return item.FieldByName(nome); };
    rd.Imp(l, f.cCodigo, PreencheEsquerda(Formata("#######", I("CODIGO_PRODUTO")), 7), clNone);
    rd.Imp(l, f.cDescricao, Copia(I("DESCRICAO").AsString(), 1, 40), clNone);
    if (f.cPeso) rd.Imp(l, f.cPeso, PreencheEsquerda(Formata("#####.00", I("PESO_LIQUIDO")), 7), clNone);
    rd.Imp(l, f.cClassificacao, Copia(I("CODIGO_CLASSIFICACAO").AsString(), 1, 4), clNone);
    rd.Imp(l, f.cCst, I("CODIGO_SITUACAO_TRIBUTARIA").AsString(), clNone);
    rd.Imp(l, f.cUnidade, Copia(I("CODIGO_UNIDADE_MEDIDA").AsString(), 1, 3), clNone);
    if (I("QUANTIDADE").AsFloat() != 0)
        rd.Imp(l, f.cQuantidade, PreencheEsquerda(Formata("00#.###", I("QUANTIDADE")), 7), clNone);
    rd.Imp(l, f.cUnitario, PreencheEsquerda(Formata(kValor, I("VALOR_UNITARIO")), 10), clNone);
    rd.Imp(l, f.cTotal, PreencheEsquerda(Formata(kValor, I("TOTAL_ITEM")), 10), clNone);
    rd.Imp(l, f.cIcms, Formata(f.mascaraIcms, I("ALIQUOTA_ICMS")), clNone);
    if (f.cIpi) rd.Imp(l, f.cIpi, Formata("#0", I("ALIQUOTA_IPI")), clNone);
    if (f.cValorIpi) rd.Imp(l, f.cValorIpi, Formata(kValor, I("VALOR_IPI")), clNone);
}

// Fills the totals, carrier and volume boxes on the last sheet. The five columns of the two totals
// rows are written here and not taken from the layout, and the layouts' asterisks repeat them.
// ImprimeNota calls AbreParametrosEFrete first, before FreteNosTotais is asked for the freight
// box.
void Totais(TF_Nota_Faturada& w, print::TRDprint& rd, const Formulario& f) {
    auto C = [&](const char* nome) -> db::Field& { return Campo(w, nome); };
    auto Valor = [&](int linha, int coluna, const char* nome) { rd.Imp(linha, coluna, Formata(kValor, C(nome)), clNone); };
    if (!C("observacoes").IsNull()) Imp(rd, f.observacoes, C("observacoes").AsString());
    Valor(f.linhaTotais, 12, "BASE_ICMS");
    Valor(f.linhaTotais, 44, "IMPOSTO_ICMS");
    rd.Imp(f.linhaTotais, 80, "0,00", clNone);
    rd.Imp(f.linhaTotais, 110, "0,00", clNone);
    Valor(f.linhaTotais, 138, "total_produtos");
    rd.Imp(f.linhaTotais2, 12, FreteNosTotais(w), clNone);
    rd.Imp(f.linhaTotais2, 44, "0,00", clNone);
    Valor(f.linhaTotais2, 80, "despesas_acessorias");
    Valor(f.linhaTotais2, 110, "VALOR_TOTAL_IPI");
    Valor(f.linhaTotais2, 138, "valor_total");
    rd.Imp(f.linhaTransp, f.cRazao, C("razao_social_transportadora").AsString(), clNone);
    rd.Imp(f.linhaTransp, f.cTipoFrete, C("tipo_frete").AsString(), clNone);
    rd.ImpF(f.linhaTransp, f.cPlaca, C("PLACA_VEICULO").AsString(), print::comp12, clNone);
    rd.Imp(f.linhaTransp, f.cCgc, C("cgc_transportadora").AsString(), clNone);
    rd.Imp(f.linhaTransp2, f.cEndereco, C("endereco_transportadora").AsString(), clNone);
    rd.Imp(f.linhaTransp2, f.cCidade, C("cidade_transportadora").AsString(), clNone);
    rd.Imp(f.linhaTransp2, f.cUfTransp, C("uf_transportadora").AsString(), clNone);
    rd.Imp(f.linhaTransp2, f.cInscricaoTransp, C("inscricao_estadual_transp").AsString(), clNone);
    // A volume count of zero leaves the box blank instead of printing a 0.
    if (C("quantidade_volumes").AsFloat() != 0) rd.Imp(f.linhaVolumes, f.cVolumes, C("quantidade_volumes").AsString(), clNone);
    rd.Imp(f.linhaVolumes, f.cEspecie, C("especie_volumes").AsString(), clNone);
    if (!NotaOuNa(w)) rd.Imp(f.linhaVolumes, f.cMarca, C("marca").AsString(), clNone);
    rd.Imp(f.linhaVolumes, f.cPesoBruto, Formata("###.00", C("peso_bruto")), clNone);
    rd.Imp(f.linhaVolumes, f.cPesoLiquido, Formata("###.00", C("peso_liquido")), clNone);
    Imp(rd, f.pedido, "Pedido No. - " + C("Numero_Pedido").AsString());
}

// The reference prices ("pauta") of the items priced above their sale, from row `linha` + 1 on,
// under their heading on row `linha`; never past row `ultima`.
void ImprimePauta(TF_Nota_Faturada& w, print::TRDprint& rd, const Formulario& f, db::Query& item, int linha,
                  int ultima) {
    // The price table's number is read once for the invoice; it stays zero when the configuration
    // has no row, and the item lookups then search table zero.
    double tabela = 0;
    {
        Consulta pauta(f, {"SELECT C.tabela_pauta  ", "  FROM merix.config_merix C"});
        pauta.q.Open();
        if (!pauta.q.Eof()) tabela = pauta.q.FieldByName("tabela_pauta").AsFloat();
    }
    const int inicio = linha;
    // The body loop left this query at its end, so the walk starts again from the first item.
    for (item.First(); !item.Eof(); item.Next()) {
        auto I = [&](const char* nome) -> db::Field& { return item.FieldByName(nome); };
        if (I("codigo_produto").IsNull()) continue;  // text rows have no product to price
        db::Query& reducao = w.Q_VerificaReducao;
        // Both window queries are reused for each item: closing them first makes the next Open run
        // with this item's keys.
        reducao.Close();
        reducao.ParamByName("Sequencial_Produto").AsVariant(I("Sequencial_Produto").AsVariant());
        reducao.ParamByName("Sequencial_Pedido").AsVariant(Campo(w, "sequencial_pedido").AsVariant());
        reducao.Open();
        db::Query& preco = w.Q_VerificaPauta;
        preco.Close();
        preco.ParamByName("Sequencial_Produto").AsVariant(I("Sequencial_Produto").AsVariant());
        preco.ParamByName("Sequencial_Tabela_Preco").AsFloat(tabela);
        preco.Open();
        // An item is passed over when it has no reference price, when that price is not above the
        // sale price, or when the next row would pass the limit. Eof is tested first so that the
        // price is not read from an empty result. With a limit of 56 and the last price on row 56,
        // the remaining items print nothing.
        if (preco.Eof() || preco.FieldByName("PRECO").AsFloat() <= I("VALOR_UNITARIO").AsFloat() || linha + 1 > ultima)
            continue;
        ++linha;
        // The base is what the reference price adds to the sale. For 100 kg at a reference of 12,
        // sold for 1000, the difference is 200; a reduction of 30 percent leaves a base of 140,
        // and a rate of 18 percent gives a tax of 25.20.
        const double diferenca = I("PESO_LIQUIDO").AsFloat() * preco.FieldByName("PRECO").AsFloat() - I("TOTAL_ITEM").AsFloat();
        double r = 0, a = 0;
        // Reduction and rate are used as a pair: if the row or either value is absent, both stay
        // zero, the base is the whole difference and the tax prints as zero.
        if (!reducao.Eof() && !reducao.FieldByName("reducao").IsNull() && !reducao.FieldByName("aliquota").IsNull()) {
            r = reducao.FieldByName("reducao").AsFloat() / 100;
            a = reducao.FieldByName("aliquota").AsFloat() / 100;
        }
        const double base = diferenca - diferenca * r;
        // The heading is printed with the first price that qualifies, so an invoice without one
        // gets no empty heading.
        if (linha == inicio + 1) rd.Imp(inicio, 2, "Pauta Fiscal:   Produto   Base Calculo   ICMS", clNone);
        rd.Imp(linha, 16, Rotinas::AlinhaDireita(I("CODIGO_PRODUTO").AsString(), 7), clNone);
        // Base and tax each in a box of their own: side by side they would print over each other.
        rd.Imp(linha, 28, Rotinas::AlinhaDireita(Formata("#,###,##0.00", base), 12), clNone);
        rd.Imp(linha, 41, Rotinas::AlinhaDireita(Formata("#,###,##0.00", base * a), 12), clNone);
    }
}

// The domestic block: ICMS summary, the fixed new-address lines or the reference prices, and the
// due dates.
void BlocoNacional(TF_Nota_Faturada& w, print::TRDprint& rd, const Formulario& f, db::Query& item, int folhas) {
    int linha = f.resumo.linha;
    // The ICMS summary is printed when there is no parameter row or its PERCENTUAL_BASE is zero.
    // Otherwise linha stays on the summary's own row, and what follows is placed from there.
    if (w.Q_Parametros.Eof() || w.Q_Parametros.FieldByName("PERCENTUAL_BASE").AsFloat() == 0) {
        rd.Imp(f.resumo.linha, f.resumo.coluna, "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota",
               clNone);
        static const int colunas[5] = {2, 11, 24, 49, 66};
        // The returned row is taken as the first one below the summary, so one less is its last
        // row. With the heading on row 50 and a return of 53, linha becomes 52.
        linha = quenvar::ImprimeResumoIcms(w, rd, f.resumo.linha + 1, colunas, 22) - 1;
    }
    if (f.novoEndereco && Campo(w, "ESPECIE").AsString() == "NS" && Campo(w, "CATEGORIA_PEDIDO_NOTA").AsString() == "99") {
        // The row is advanced before printing, so the first address line falls just under the
        // summary and never on it.
        for (const std::string& texto : LinhasNovoEndereco()) rd.Imp(++linha, 2, texto, clNone);
    } else {
        // The reference prices start below the summary's last row, never over it.
        const int inicio = std::max(f.linhaPauta, linha + 1);
        // With linhaPauta 52 and a summary ending on row 52, the heading goes to row 53. A limit
        // of 56 then leaves three prices, and a limit of 55 leaves two.
        ImprimePauta(w, rd, f, item, inicio, folhas <= 1 ? f.ultimaPauta : f.ultimaPautaFolhas);
    }
    // A layout whose due-date row is zero stops here and spares the query.
    if (f.vencimentos.linha == 0) return;
    // Every due date of the invoice's receivables, in date order.
    Consulta datas(f, {"SELECT DISTINCT tr.Data_Vencimento ",
                    "  FROM merix_fin.titulo_receber tr, ",
                    "       merix_fin.relacionamento_titulo_receber rtr, ",
                    "       MERIX_MAT.nota_saida ns ",
                    " WHERE ns.CODIGO_EMPRESA = :codigo_empresa ",
                    "   AND ns.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida ",
                    "   AND rtr.SEQUENCIAL_PEDIDO = ns.SEQUENCIAL_PEDIDO ",
                    "   AND (rtr.SEQUENCIAL_NOTA_SAIDA IS NULL OR rtr.SEQUENCIAL_NOTA_SAIDA = ns.SEQUENCIAL_NOTA_SAIDA) ",
                    "   AND tr.sequencial_titulo_receber = rtr.sequencial_titulo_receber ",
                    " ORDER BY tr.Data_Vencimento "});
    datas.q.ParamByName("codigo_empresa").AsVariant(Campo(w, "codigo_empresa").AsVariant());
    datas.q.ParamByName("sequencial_nota_saida").AsVariant(Campo(w, "SEQUENCIAL_NOTA_SAIDA").AsVariant());
    datas.q.Open();
    // The label counts towards the 60 characters to which the finished line is cut.
    std::string texto = "Data Vencimento: ";
    for (bool primeira = true; !datas.q.Eof(); datas.q.Next(), primeira = false)
        texto += (primeira ? "" : " / ") + datas.q.FieldByName("Data_Vencimento").AsString();
    Imp(rd, f.vencimentos, Copia(texto, 1, 60));
}

// The foreign block: the export contract, the order's observation and the exchange quotation.
void BlocoExterior(TF_Nota_Faturada& w, print::TRDprint& rd, const Formulario& f) {
    {
        Consulta contrato(f, {"SELECT MERIX_PCP.NUMERO_CONTRATO(N.SEQUENCIAL_NOTA_SAIDA) NUMERO_CONTRATO ",
                           "  FROM MERIX_MAT.NOTA_SAIDA N", " WHERE N.SEQUENCIAL_NOTA_SAIDA =:seq_nota_saida"});
        contrato.q.ParamByName("seq_nota_saida").AsVariant(Campo(w, "sequencial_nota_saida").AsVariant());
        contrato.q.Open();
        // Eof is tested before the field is read; without a row the contract box stays blank.
        if (!contrato.q.Eof()) Imp(rd, f.contrato, contrato.q.FieldByName("Numero_Contrato").AsString());
    }
    {
        Consulta obs(f, {" select REPLACE(observacao_nota,CHR(13),'') observacao from merix_ven.pedido ",
                      "  where sequencial_pedido = :sequencial "});
        obs.q.ParamByName("sequencial").AsVariant(Campo(w, "sequencial_pedido").AsVariant());
        obs.q.Open();
        if (!obs.q.Eof()) {
            const std::string texto = obs.q.FieldByName("observacao").AsString();
            // The text is laid out in pieces of 73 characters, one to a row, until it ends or the
            // form's pieces are used up. A text of 100 gives pieces of 73 and 27, and the empty
            // third ends the loop. In a layout starting at row 50 with three pieces, it can reach
            // row 52.
            for (int k = 0; k < f.pecasObsExportacao; ++k) {
                const std::string parte = Copia(texto, k * 73 + 1, 73);
                if (parte.empty()) break;
                rd.Imp(f.linhaObsExportacao + k, 2, parte, clNone);
            }
        }
    }
    Consulta cotacao(f, {"SELECT ",
                      "       'COTACAO ' || m.descricao || ' R$' desc_cotacao, ",
                      "       C.valor_taxa_cambio valor_cotacao ",
                      "  FROM merix_ven.container_produto CP, ",
                      "       merix_ven.invoice I, ",
                      "       merix_ven.container C, ",
                      "       merix_ven.ordem_venda O, ",
                      "       merix_fin.indice m ",
                      " WHERE CP.id_container       = C.id_container ",
                      "   AND I.id_invoice          = C.id_invoice ",
                      "   AND i.id_ordem_venda      = O.id_ordem_venda ",
                      "   AND o.codigo_moeda        = m.codigo_indice ",
                      "   AND C.sequencial_pedido   = :sequencial_pedido "});
    cotacao.q.ParamByName("sequencial_pedido").AsVariant(Campo(w, "sequencial_pedido").AsVariant());
    cotacao.q.Open();
    // An order without a container linked to an invoice and a currency gives no row, and the
    // quotation is left off.
    if (!cotacao.q.Eof())
        Imp(rd, f.cotacao,
            cotacao.q.FieldByName("desc_cotacao").AsString() +
                Formata("###,###,##0.000", cotacao.q.FieldByName("valor_cotacao")));
}

// The ICMS-group observations of the invoice's products for the client's state region and order
// category, those of the special regime only for a client under it; a shipment with dealers' or
// distributors' orders takes the order's client, any other the invoice's.
void AbreObservacaoPorRegime(TF_Nota_Faturada& w, const Formulario& f) {
    db::Query& q = w.Q_Observacao;
    q.Close();
    q.SQL.Clear();
    // A closed check query counts as zero, so the invoice's own client is taken unless one of the
    // two open queries reports a quantity above zero.
    const double marchant = w.Q_VerificaMarchant.Active() ? w.Q_VerificaMarchant.FieldByName("quantidade").AsFloat() : 0;
    const double distribuicao =
        w.Q_VerificaDistribuicao.Active() ? w.Q_VerificaDistribuicao.FieldByName("Quantidade").AsFloat() : 0;
    const bool doPedido = marchant > 0 || distribuicao > 0;
    // The statement is rebuilt on each call because the client join depends on doPedido: it goes
    // through the order's client or the invoice's. The other lines are fixed, and the result stays
    // open in Q_Observacao for ImprimeNota to print.
    LinhasComentadas(
        q, f.comentario,
        {"SELECT DISTINCT REPLACE(SUBSTR(ITEM_GRUPO_ICMS.OBSERVACAO,1,150),CHR(13),'') OBSERVACAO",
         "  FROM MERIX_MAT.ESTADO, MERIX_VEN.PRODUTO, MERIX_FIN.CLIENTE, MERIX_VEN.PEDIDO, MERIX_MAT.NOTA_SAIDA,",
         "       MERIX_VEN.ITEM_SAIDA_PRODUTO, MERIX_VEN.ITEM_GRUPO_ICMS",
         " WHERE ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA",
         "   AND PRODUTO.SEQUENCIAL_PRODUTO = ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO",
         "   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA",
         "   AND NOTA_SAIDA.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO",
         "   AND ESTADO.UF = CLIENTE.UF",
         "   AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO = PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO",
         "   AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = PRODUTO.SEQUENCIAL_GRUPO_ICMS",
         doPedido ? "   AND CLIENTE.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE"
                  : "   AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE",
         "   AND ITEM_GRUPO_ICMS.DESTINO = ESTADO.CODIGO_REGIAO_UF",
         "   AND RTRIM(ITEM_GRUPO_ICMS.OBSERVACAO) IS NOT NULL",
         "   AND (((ITEM_GRUPO_ICMS.REGIME_RICMS_DECRETO_49113 = 1) AND (CLIENTE.REGIME_RICMS_DECRETO_49113 = 1))",
         "        OR (ITEM_GRUPO_ICMS.REGIME_RICMS_DECRETO_49113 = 0))"});
    q.ParamByName("SEQUENCIAL_NOTA_SAIDA").AsVariant(Campo(w, "sequencial_nota_saida").AsVariant());
    q.Open();
}

// The invoice's items as the form counts them: every body line, a seal row without a seal left
// out where the form leaves it out.
int LinhasDasNotas(db::Query& item, const Formulario& f) {
    // The rows left out here must be the same ones the body loop skips, or the announced number of
    // sheets would differ from those printed. The query is put back on its first item because that
    // loop starts from the current row.
    int linhas = 0;
    for (item.First(); !item.Eof(); item.Next())
        if (!(f.omiteLacreVazio && EhLacreVazio(item))) linhas += LinhasDoItem(item);
    item.First();
    return linhas;
}

// Prints one whole invoice into the job already opened by the caller. The number of sheets has to
// be known before the body starts, since each closed sheet names the total; the boxes below the
// body are filled after the loop, on the last sheet.
void ImprimeNota(TF_Nota_Faturada& w, print::TRDprint& rd, const Formulario& f, TrabalhoNotas& trabalho,
                 const std::string& serie) {
    // The form number is the invoice's own. It is set before the first header because header and
    // stub both read it from the window.
    w.ProximaNota = Campo(w, "nota_saida").AsFloat();
    Cabecalho(w, rd, f, true);

    // The invoice's fiscal classifications, for the NCM line.
    Consulta classificacoes(f, {"SELECT DISTINCT CF.Codigo_Classificacao Codigo_Classificacao, ",
                             "        CF.CODIGO_NCM Classificacao_Fiscal ",
                             "   FROM Merix_Fis.Classificacao_Fiscal CF, ",
                             "        MERIX_VEN.PRODUTO P, ",
                             "        MERIX_VEN.ITEM_SAIDA_PRODUTO NS ",
                             "  WHERE CF.Id_Classificacao_Fiscal          = P.Id_Classificacao_Fiscal ",
                             "    AND P.Sequencial_Produto                = NS.Sequencial_Produto ",
                             "    AND NS.SEQUENCIAL_NOTA_SAIDA            = :SEQ_NOTA ",
                             "  ORDER BY 1, 2 "});
    classificacoes.q.ParamByName("SEQ_NOTA").AsVariant(Campo(w, "SEQUENCIAL_NOTA_SAIDA").AsVariant());
    classificacoes.q.Open();

    db::Query& item = AbreItensFrig(w);
    // The sheets are announced from the lines the items really take; a continued sheet holds one
    // item less for its carried amount, and a full sheet breaks only when a row follows.
    const int folhas = FolhasContinuas::Folhas(LinhasDasNotas(item, f), f.capacidade);
    int folha = 0;
    // The page-turn callback needs the object that is still being constructed, so it reaches it
    // through this pointer. The pointer is set right after construction and before the loop, where
    // ProximaLinha can first turn a page.
    FolhasContinuas* corpo = nullptr;
    FolhasContinuas paginas(rd, f.capacidade, 10, f.estrelas, [&] {
        // A new sheet gets its header first; then the body row and the item count go back to their
        // starting values.
        Cabecalho(w, rd, f, false);
        corpo->linha = f.linhaCorpo;
        corpo->contagem = 0;
    });
    corpo = &paginas;
    paginas.saida = {"A TRANSPORTAR....    ", 28, "##,###,##0.00"};
    paginas.entrada = {"DE TRANSPORTE .....  ", 10, "###,###,##0.00"};
    // Runs when a sheet is full and more rows follow. It raises folha, so the first closed sheet
    // of three reads 01 / 03, and prints the authorisation, the continuation mark and the stub.
    // The last sheet does not pass here; its number is printed after the totals.
    paginas.fechaFolha = [&] {
        ++folha;
        Imp(rd, f.autorizacaoContinua, kAutorizacao);
        rd.Imp(f.folhaContinua.linha, f.folhaContinua.coluna, Folha(folha, folhas) + " - Continua...", clNone);
        Canhoto(w, rd, f, "Valor Total: ");
    };
    paginas.linha = f.linhaCorpo;

    db::Value tipoFrete;
    for (; !item.Eof(); item.Next()) {
        auto I = [&](const char* nome) -> db::Field& { return item.FieldByName(nome); };
        // Read before the skip, so a seal row that is left out still counts. After the loop the
        // value of the last row remains, and it goes to AbreParametrosEFrete.
        tipoFrete = I("tipo_frete").AsVariant();
        if (f.omiteLacreVazio && EhLacreVazio(item)) continue;
        // This call may turn the page, so the row is read from paginas after it and not before.
        paginas.ProximaLinha();
        const int l = paginas.linha;
        // A row without a product code is either a free text, printed over as many lines as it
        // needs, or a described line that may carry an amount. Rows with a code go to ItemProduto.
        if (I("codigo_produto").IsNull() && !I("observacao_corpo").IsNull()) {
            paginas.ImprimeTextoLinhas(I("observacao_corpo").AsString(), f.cObservacaoCorpo);
        } else if (I("codigo_produto").IsNull()) {
            rd.Imp(l, f.cTextoDescricao, Copia(I("DESCRICAO").AsString(), 1, 40), clNone);
            if (I("TOTAL_ITEM").AsFloat() > 0)
                rd.Imp(l, f.cTextoTotal, PreencheEsquerda(Formata(kValor, I("TOTAL_ITEM")), 10), clNone);
        } else {
            ItemProduto(rd, f, item, l);
        }
        // Added after the row is printed, so a page turn at the next row carries just the amounts
        // already on paper: after rows of 100 and 50, the amount carried is 150.
        paginas.total += I("TOTAL_ITEM").AsFloat();
    }

    std::string ncm = "NCM: ";
    for (bool primeira = true; !classificacoes.q.Eof(); classificacoes.q.Next(), primeira = false)
        ncm += (primeira ? "" : " / ") + classificacoes.q.FieldByName("Classificacao_Fiscal").AsString();
    // The NCM line stands on the row below the one where the body stopped, so it moves with the
    // number of items.
    rd.Imp(paginas.linha + 1, 2, ncm, clNone);

    // ICMS-group observations, then the order's note, in the form's pieces.
    if (f.observacaoPorRegime) AbreObservacaoPorRegime(w, f);
    else AbreObservacao(w, Campo(w, "sequencial_nota_saida").AsVariant());
    // Row and count are shared by the observations and the order's note, so the second text goes
    // on from where the first ended.
    int linha = f.linhaObservacoes, contagem = 0;
    // A form with soForaDaBase set prints the group observations when the product total and the
    // ICMS base differ; the order's note below does not depend on this test.
    if (!f.soForaDaBase || Campo(w, "total_produtos").AsFloat() != Campo(w, "BASE_ICMS").AsFloat())
        for (db::Query& obs = w.Q_Observacao; !obs.Eof(); obs.Next())
            ImprimeObservacaoPartes(rd, obs.FieldByName("OBSERVACAO").AsString(), linha, contagem, f.pecas);
    {
        Consulta nota(f, {"SELECT SUBSTR(REPLACE(PEDIDO.OBSERVACAO_CORPO_NOTA,CHR(13),''),1,:largura) OBSERVACAO ",
                       "  FROM MERIX_VEN.PEDIDO, MERIX_MAT.NOTA_SAIDA ",
                       " WHERE NOTA_SAIDA.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO ",
                       "   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = :Sequencial_Nota_Saida ",
                       "   AND PEDIDO.OBSERVACAO_CORPO_NOTA IS NOT NULL "});
        nota.q.ParamByName("largura").AsInteger(f.larguraNotaPedido);
        nota.q.ParamByName("Sequencial_Nota_Saida").AsVariant(Campo(w, "SEQUENCIAL_NOTA_SAIDA").AsVariant());
        nota.q.Open();
        // The observations may have run into the note's rows: the note follows them.
        linha = std::max(linha, f.linhaNotaPedido);
        for (; !nota.q.Eof(); nota.q.Next())
            ImprimeObservacaoPartes(rd, nota.q.FieldByName("OBSERVACAO").AsString(), linha, contagem, f.pecas);
    }
    // The last sheet of an invoice with several repeats the authorisation that each continued
    // sheet already carries; a single sheet has none.
    if (folhas > 1) Imp(rd, f.autorizacao, kAutorizacao);

    // Must follow the item loop, which supplies tipoFrete, and come before Totais and the domestic
    // block, which read freight and parameters.
    AbreParametrosEFrete(w, tipoFrete);
    Totais(w, rd, f);

    // An empty state marks a foreign client and decides both the block printed and the position of
    // the sheet number.
    const bool exterior = Campo(w, "UF_CLIENTE").AsString().empty();
    if (exterior) BlocoExterior(w, rd, f);
    else BlocoNacional(w, rd, f, item, folhas);

    const Pos posFolha = exterior ? f.folhaExterior : f.folha;
    if (folhas > 1) Imp(rd, posFolha, Folha(folhas, folhas));
    // The layouts fill four grid columns; the check stops the build if the array's size changes
    // without this call being looked at.
    static_assert(sizeof(f.colunasGrade) / sizeof(int) == 4);
    // Without a grid row of its own, the form gets the classifications just below the sheet
    // number's row: with that on 56 they start at 57. The place is the same when a single sheet
    // prints no number.
    quenvar::ImprimeClassificacoes(w, rd, f.linhaGrade ? f.linhaGrade : posFolha.linha + 1, f.colunasGrade);
    Canhoto(w, rd, f, f.textoValorTotal);

    // Handed over at the end, so an exception earlier in the invoice leaves nothing registered.
    // GravacaoNumeroProprio is called while the main query still stands on this invoice;
    // ImprimeNotas moves it on before calling Fecha.
    trabalho.NotaConcluida(GravacaoNumeroProprio(w, serie, f.comentario));
}

}  // namespace

// The texts are read from the settings at each call, with the given values as defaults, so they
// can be changed without touching the layout.
std::vector<std::string> LinhasNovoEndereco() {
    return {"NOVA INSCRIÇÃO ESTADUAL: " + settings::value("notas/dastrel_nova_inscricao", "627.118.405.112"),
            "NOVO ENDEREÇO: " + settings::value("notas/dastrel_novo_endereco", "RODOVIA SP-225, KM 42, S/N"),
            settings::value("notas/dastrel_novo_municipio", "DISTRITO INDUSTRIAL - ITIRAPINA - SP - 13530-000")};
}

// Runs the batch with one job for each invoice, each on the port chosen for it. The page is 66
// rows at six lines per inch, an 11-inch sheet. Page size and font are set once, before the first
// job is opened. If the query has no rows, no job is opened.
void ImprimeNotas(TF_Nota_Faturada*& Janela, const Formulario& f) {
    TF_Nota_Faturada& w = *Janela;
    print::TRDprint& rd = w.RDprint;
    // Just the dialog entry asks here, once for the batch; cancelling it leaves before the printer
    // or the queries are touched.
    if (f.entrada == Entrada::Dialogo && !w.PrintDialog1.Execute()) return;
    rd.TamanhoQteLinhas = 66;
    rd.TamanhoQteColunas = f.colunas;
    rd.TamanhoQteLPP = print::Seis;
    rd.FonteTamanhoPadrao = print::S20cpp;
    rd.UsaGerenciadorImpr = f.gerenciador;
    ReabreImpressaoPorChaves(w);
    db::Query& n = w.Q_Imprime_Nota;

    while (!n.Eof()) {
        // The series is checked before anything of the invoice is printed: an invoice it would
        // stop leaves no sheet behind.
        const std::string serie = SerieObrigatoria(Campo(w, "codigo_empresa").AsFloat(), f.comentario);
        // The port is set again for each invoice and before Abrir, since neighbouring invoices can
        // belong to different ports.
        if (f.entrada != Entrada::Dialogo) DefinePortaImpressora(w, rd, f.comentario);
        TrabalhoNotas trabalho(rd);
        rd.Abrir();
        // A cancelled set-up prints and writes nothing, for this invoice or the rest.
        if (f.entrada == Entrada::PortaSetup && !rd.Setup()) {
            rd.Abandona();
            ui::Abort();
        }
        ImprimeNota(w, rd, f, trabalho, serie);
        n.Next();
        trabalho.Fecha();
        // Asked after the job is closed, so stopping the batch leaves the finished invoice whole;
        // the query is still closed below.
        if (!ContinuaLote(w)) break;
    }
    n.Close();
}

}  // namespace impressao::dastrel
