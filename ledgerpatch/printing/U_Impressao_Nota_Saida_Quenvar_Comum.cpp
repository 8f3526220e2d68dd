/*
 * Prints outgoing invoices at places, widths and options taken from a Formulario. Two loops walk
 * the window's Q_Imprime_Nota, one for a single sheet and one whose item body may run over
 * several; both open a job per invoice, share the helpers for header, totals, lower blocks and
 * stub, and end in ConcluiNota, which moves to the next invoice. The window's datasets, RDprint
 * and ProximaNota are shared state. AbreNota settles the form number, so it comes first; the
 * parameter and freight queries open after the items and before the totals. A separate entry hands
 * companies 4 and 5 to their own routines.
 */
#include "ledgerpatch/printing/U_Impressao_Nota_Saida_Quenvar_Comum.h"

#include <QString>
#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>

#include "framework/Rotinas.h"
#include "framework/U_MERIX.h"
#include "platform/ui/Dispatch.h"
#include "ledgerpatch/printing/U_Impressao_Nota_Saida_Comum.h"
#include "ledgerpatch/printing/outgoing/U_Impressao_Nota_Saida_Quenvar_Drenvik.h"
#include "ledgerpatch/printing/outgoing/U_Impressao_Nota_Saida_Quenvar_Soltari.h"

namespace impressao::quenvar {

// Companies 2 and 6 have fixed names. Company 9 has one only when the caller passes it; with a
// null pointer it falls through to razaoSocial, and testing the pointer first matters because a
// std::string cannot be built from null.
std::string TextoProdutor(double empresa, const std::string& razaoSocial, const std::string& sif,
                          const char* produtorEmpresa9) {
    const std::string produtor = empresa == 2                        ? std::string("FRIGORIFICO BRUSQUEL S/A")
                                 : empresa == 6                      ? std::string("IND. COM. ALIM. SELVETRA LTDA")
                                 : empresa == 9 && produtorEmpresa9 ? std::string(produtorEmpresa9)
                                                                     : razaoSocial;
    return "MERCADORIA PRODUZIDA POR " + produtor + " SIF " + sif;
}

namespace {

using print::clNone;
using Rotinas::AlinhaDireita;
using Rotinas::AlinhaEsquerda;
using Rotinas::PreencheEsquerda;

constexpr const char* kValor = "###,###,##0.00";
constexpr const char* kQuantidade = "00#.###";
constexpr const char* kPeso = "#####.00";
// Compared with the count of body rows in ImprimeFormulario, where text rows count as well as
// products.
constexpr int kLimiteItens = 20;
// Counts the products that qualify, including those that find no room on the form.
constexpr int kMaximoPauta = 12;

// A row of 0 in the Formulario means the form has no such field, and nothing is printed. Direct
// calls to rd.Imp and rd.ImpF skip this test, so the places they use must exist on the form or be
// tested beforehand.
void Imp(print::TRDprint& rd, Pos p, const std::string& texto) {
    if (p.linha > 0) rd.Imp(p.linha, p.coluna, texto, clNone);
}

// The form's own statements run on the connection's database and are freed after use.
struct Consulta {
    db::Query q{"Data_Base"};
    // Only gathers the statement's text: the caller still binds the parameters and opens the
    // query. f.comentario must not be null; when it is empty the text stays as given. The first
    // line needs a blank in it, since insert at npos would throw.
    Consulta(const Formulario& f, std::initializer_list<const char*> linhas) {
        bool primeira = true;
        for (const char* l : linhas) {
            std::string t = l;
            // The ticket comment follows the first word of the statement.
            if (primeira && *f.comentario) t.insert(t.find(' '), std::string(" ") + f.comentario);
            q.SQL.Add(t);
            primeira = false;
        }
    }
};

// Goes through QString so that accented letters are raised too; a byte-by-byte toupper would miss
// them in UTF-8.
std::string Maiusculas(const std::string& s) { return QString::fromStdString(s).toUpper().toStdString(); }

// "MERCADORIA PRODUZIDA POR ..." when the window's invoice list stands on a row with a SIF number.
std::string LinhaProdutor(TF_Nota_Faturada& w, const Formulario& f) {
    db::Query& lista = w.Q_Nota_Fiscal;
    // Active is tested first so that a closed list is never asked for a row or a field. The empty
    // result tells ImprimeProdutor to print nothing.
    if (!lista.Active() || lista.Eof() || lista.FieldByName("SIF").IsNull()) return {};
    // The form's produtorEmpresa9 switch decides whether company 9 gets a fixed name; when it is
    // off, the nullptr makes TextoProdutor use the name in the list.
    return TextoProdutor(lista.FieldByName("CODIGO_EMPRESA").AsFloat(),
                         lista.FieldByName("RAZAO_SOCIAL_EMPRESA").AsString(), lista.FieldByName("SIF").AsString(),
                         f.produtorEmpresa9 ? "OMBRITO IND. COM. ALIM. LTDA." : nullptr);
}

// Returns the row after the last one printed (the producer's row when nothing is printed).
int ImprimeProdutor(TF_Nota_Faturada& w, print::TRDprint& rd, const Formulario& f) {
    std::string texto = LinhaProdutor(w, f);
    int linha = f.produtor.linha;
    // Returning the row unchanged gives the caller an empty range of taken rows, so no later line
    // is moved out of the way.
    if (texto.empty() || linha == 0) return linha;
    // A piece width of 0 means the whole text goes on one row.
    if (f.pedacoProdutor == 0) {
        Imp(rd, f.produtor, texto);
        return linha + 1;
    }
    // Lines are joined first so that a line break inside the text does not upset the cutting by
    // width.
    std::string uma = U_MERIX::JuntaLinhas(texto);
    for (int k = 0; k < 3; ++k) {
        // With a width of 30 the pieces start at characters 1, 31 and 61; text after character 90
        // is not printed. An empty piece takes no row, so the returned row follows the last piece
        // that was printed.
        std::string parte = Rotinas::Copia(uma, k * f.pedacoProdutor + 1, f.pedacoProdutor);
        if (parte.empty()) continue;
        rd.Imp(linha++, f.produtor.coluna, parte, clNone);
    }
    return linha;
}

// Products whose fiscal reference price is above the billed price, at most twelve, four under each
// heading. Returns the last row printed in the first column (0: none).
int ImprimePauta(TF_Nota_Faturada& w, print::TRDprint& rd, const Formulario& f, db::Query& item) {
    Consulta tabela(f, {"SELECT C.tabela_pauta ", "  FROM merix.config_merix C"});
    tabela.q.Open();
    // Without a configuration row the table number stays a null Value, and that null is what gets
    // bound in the price lookup below.
    const db::Value pauta = tabela.q.Eof() ? db::Value() : tabela.q.FieldByName("tabela_pauta").AsVariant();
    tabela.q.Close();

    // Stands on the heading row, one above the first product, because the row is advanced just
    // before a product is printed.
    int linha = f.cabecalhoPauta;
    int cCodigo = f.cCodigoPauta, cPreco = f.cPrecoPauta;
    int entradas = 0;
    int ultimaPrimeiraColuna = 0;
    bool tituloImpresso = false;
    db::Query& verifica = w.Q_VerificaPauta;
    // Rewinds the item dataset that the body loop has already read to its end, and leaves it at
    // the end again. Whoever needs the items afterwards has to call First, as the stub's item list
    // does.
    for (item.First(); !item.Eof(); item.Next()) {
        // Text rows of the invoice have no product code and no price to compare.
        if (item.FieldByName("CODIGO_PRODUTO").IsNull()) continue;
        // The lookup runs once per product, so it is closed before the new parameters are bound
        // and it is opened again.
        verifica.Close();
        verifica.ParamByName("Sequencial_Produto").AsVariant(item.FieldByName("SEQUENCIAL_PRODUTO").AsVariant());
        verifica.ParamByName("Sequencial_Tabela_Preco").AsVariant(pauta);
        verifica.Open();
        // A product is passed over, uncounted, when the table has no price for it or when that
        // price is equal to or below the billed one: 10.00 against 10.00 is not listed, 10.01 is.
        if (verifica.Eof() || verifica.FieldByName("PRECO").AsFloat() <= item.FieldByName("VALOR_UNITARIO").AsFloat())
            continue;
        // Counted before the room tests, so a product that cannot be printed still uses up one of
        // the twelve.
        ++entradas;
        // The product would land on linha + 1, so standing on the last row already means there is
        // no room.
        if (linha >= f.ultimaPauta || entradas > kMaximoPauta) continue;
        // A group whose price would reach past the form's limit is not printed (it stays counted).
        if (f.colunaLimitePauta > 0 && cPreco + 12 > f.colunaLimitePauta) continue;
        // The old row tells whether this product opens a column. With the heading on row 60,
        // anterior is 60 and the product goes to 61; the next one has anterior 61 and prints no
        // heading.
        const int anterior = linha++;
        if (anterior == f.cabecalhoPauta) {
            // The title is printed once, while the column heading is repeated for each column that
            // starts on the heading row.
            if (!tituloImpresso) Imp(rd, f.tituloPauta, "Pauta Fiscal:");
            tituloImpresso = true;
            rd.Imp(f.cabecalhoPauta, cCodigo, "Produto   Valor Pauta", clNone);
        }
        rd.Imp(linha, cCodigo, AlinhaDireita(Formata("#######", item.FieldByName("CODIGO_PRODUTO")), 7), clNone);
        // Only rows of the first column are remembered, because the driver's line is moved only
        // when it shares that column.
        if (cCodigo == f.cCodigoPauta) ultimaPrimeiraColuna = linha;
        rd.Imp(linha, cPreco, AlinhaDireita(Formata("#,###,##0.00", verifica.FieldByName("PRECO")), 12), clNone);
        // Moves to the next column once the last row is used. With heading and return row 60 and
        // last row 64, products fill 61 to 64, then linha goes back to 60 and both columns shift
        // by deslocaPauta, so the fifth product prints a new heading.
        if (linha + 1 > f.ultimaPauta) {
            linha = f.voltaPauta;
            cCodigo += f.deslocaPauta;
            cPreco += f.deslocaPauta;
        }
    }
    verifica.Close();
    return ultimaPrimeiraColuna;
}

// The distinct classification and NCM pairs of the invoice's products, four per row on two rows.
// `primeiraLivre`: the row after the ICMS summary (0: none printed). Returns the rows the list
// took, [first, after last).
std::pair<int, int> ImprimeClassificacao(TF_Nota_Faturada& w, print::TRDprint& rd, const Formulario& f,
                                         int primeiraLivre) {
    // DISTINCT makes a pair shared by several products appear once, and the ordering keeps the
    // list the same from one printing to the next.
    Consulta pares(f, {"SELECT DISTINCT CF.Codigo_Classificacao, CF.CODIGO_NCM Classificacao_Fiscal",
                       "  FROM MERIX_FIS.CLASSIFICACAO_FISCAL CF, MERIX_VEN.PRODUTO P, MERIX_VEN.ITEM_SAIDA_PRODUTO I",
                       " WHERE P.Id_Classificacao_Fiscal = CF.Id_Classificacao_Fiscal",
                       "   AND I.Sequencial_Produto = P.Sequencial_Produto",
                       "   AND I.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA",
                       " ORDER BY 1, 2"});
    // Binds the invoice under Q_Imprime_Nota, so this has to run before ConcluiNota moves that
    // query on.
    pares.q.ParamByName("SEQ_NOTA").AsVariant(w.Q_Imprime_Nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsVariant());
    pares.q.Open();
    auto Par = [&] {
        return pares.q.FieldByName("Codigo_Classificacao").AsString() + "-" +
               pares.q.FieldByName("Classificacao_Fiscal").AsString();
    };
    // Row 0 for the running list selects the fixed grid, which has at most eight places; otherwise
    // the list grows downwards as far as it needs.
    if (f.classificacaoCorrida.linha == 0) {
        if (f.linhaClassificacao == 0) return {0, 0};  // the form has no classification grid
        // The pair with k = 5 goes to the second row, second column (5 / 4 = 1, 5 % 4 = 1). Pairs
        // after the eighth are not printed.
        for (int k = 0; k < 8 && !pares.q.Eof(); ++k, pares.q.Next())
            rd.Imp(f.linhaClassificacao + k / 4, f.colunasClassificacao[k % 4], Par(), clNone);
        // The empty range tells the caller that no row was taken that could push the driver's line
        // down.
        return {0, 0};
    }
    // Every pair, four per row; the list starts below the ICMS summary when that runs past its row.
    const int primeira = std::max(f.classificacaoCorrida.linha, primeiraLivre);
    int linha = primeira;
    int coluna = f.classificacaoCorrida.coluna;
    bool algum = false;
    for (; !pares.q.Eof(); pares.q.Next()) {
        // Pairs stand 16 columns apart. With four per row the limit is the first column plus 48,
        // so the fifth pair, at plus 64, wraps. With one per row the limit is the first column
        // itself and each further pair takes a new row.
        if (coluna > f.classificacaoCorrida.coluna + 16 * (f.classificacoesPorLinha - 1)) {
            ++linha;
            coluna = f.classificacaoCorrida.coluna;
        }
        rd.Imp(linha, coluna, Par(), clNone);
        coluna += 16;
        algum = true;
    }
    // The end is one past the last row used; without pairs both ends are equal and the range is
    // empty.
    return {primeira, algum ? linha + 1 : primeira};
}

// The form chooses between two layouts. One that has a place for the driver's document prints name
// and document at their fixed places and ignores linha; the other prints a single labelled line on
// the row the caller worked out. Either way, an invoice whose shipment finds no driver prints
// nothing.
void ImprimeMotorista(TF_Nota_Faturada& w, print::TRDprint& rd, const Formulario& f, int linha) {
    if (f.documentoMotorista.linha > 0) {
        // The driver's name and document on the carrier row, the document laid out by the kind
        // of entity he is.
        Consulta motorista(f, {" SELECT R.SEQUENCIAL_ROMANEIO, ",
                               "        R.CODIGO_MOTORISTA, F.NOME NOME_MOTORISTA, E.CPF_CNPJ, E.TIPO_ENTIDADE ",
                               "   FROM MERIX_VEN.ROMANEIO R, ", "        MERIX_RH.FUNCIONARIO F,",
                               "        MERIX_VEN.ENTIDADE E", "  WHERE R.CODIGO_MOTORISTA     = F.CODIGO_FUNCIONARIO ",
                               "    AND R.SEQUENCIAL_ROMANEIO  = :SEQUENCIAL_ROMANEIO ",
                               "    AND F.ID_ENTIDADE  = E.ID_ENTIDADE "});
        motorista.q.ParamByName("SEQUENCIAL_ROMANEIO")
            .AsVariant(w.Q_Imprime_Nota.FieldByName("SEQUENCIAL_ROMANEIO").AsVariant());
        motorista.q.Open();
        if (motorista.q.Eof()) return;
        // The registry keeps the document laid out already: its digits are laid out again.
        const std::string documento = Rotinas::SoNumeros(motorista.q.FieldByName("CPF_CNPJ").AsString());
        Imp(rd, f.motorista, motorista.q.FieldByName("NOME_MOTORISTA").AsString());
        // Type "J" is laid out as a CNPJ, and whatever else the registry holds as a CPF.
        Imp(rd, f.documentoMotorista,
            motorista.q.FieldByName("TIPO_ENTIDADE").AsString() == "J" ? FormataCNPJ(documento) : FormataCPF(documento));
        return;
    }
    Consulta motorista(f, {"SELECT F.NOME NOME_MOTORISTA",
                           "  FROM MERIX_VEN.ROMANEIO R, MERIX_RH.FUNCIONARIO F",
                           " WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
                           "   AND F.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA"});
    motorista.q.ParamByName("SEQUENCIAL_ROMANEIO")
        .AsVariant(w.Q_Imprime_Nota.FieldByName("SEQUENCIAL_ROMANEIO").AsVariant());
    motorista.q.Open();
    // The cut includes the 11 characters of the label, so a width of 40 leaves 29 for the name.
    if (!motorista.q.Eof())
        Imp(rd, {linha, f.motorista.coluna},
            Rotinas::Copia("Motorista: " + motorista.q.FieldByName("NOME_MOTORISTA").AsString(), 1, f.larguraMotorista));
}

// Called once, before the loop opens its first job, since the size, pitch and font are meant for
// the jobs of the whole batch.
void PreparaPagina(TF_Nota_Faturada& w, const Formulario& f) {
    w.RDprint.TamanhoQteLinhas = f.linhas;
    w.RDprint.TamanhoQteColunas = f.colunas;
    w.RDprint.TamanhoQteLPP = print::Oito;
    w.RDprint.FonteTamanhoPadrao = print::S20cpp;
    w.RDprint.UsaGerenciadorImpr = true;
    ReabreImpressaoPorChaves(w);
}

// Opens the invoice's job (its preview cannot print) and draws its form number when the window
// gives none; true when the invoice will be written back.
bool AbreNota(TF_Nota_Faturada& w, TrabalhoNotas& trabalho, const Formulario& f) {
    print::TRDprint& rd = w.RDprint;
    // The job is opened before Setup because the preview choice read below is known only once
    // Setup has returned.
    rd.Abrir();
    // The job is dropped by the scope's end (TrabalhoNotas) and nothing is numbered or written.
    if (!rd.Setup() && f.setupEncerra) ui::Abort();
    rd.OpcoesPreview.BotaoImprimir = rd.OpcoesPreview.Preview ? print::Inativo : print::Ativo;
    db::Query& n = w.Q_Imprime_Nota;
    // A preview is never written back, nor is an invoice whose SITUACAO is "I"; both are still
    // printed in full.
    const bool grava = !rd.OpcoesPreview.Preview && n.FieldByName("SITUACAO").AsString() != "I";
    // With NotaInicial 0 a number is drawn for each invoice. Otherwise ProximaNota keeps what the
    // window holds and ConcluiNota advances it. Callers therefore read ProximaNota only after this
    // function.
    if (w.NotaInicial == 0) w.ProximaNota = trabalho.Sorteia(n.FieldByName("Codigo_Empresa").AsFloat(), false);
    return grava;
}

// Write-back E2 and the job's end; false when the host stopped the batch.
bool ConcluiNota(TF_Nota_Faturada& w, TrabalhoNotas& trabalho, bool grava, double nota) {
    // The write-back is built while Q_Imprime_Nota still stands on the printed invoice, so it has
    // to come before Next. An empty Gravacao marks an invoice that is not written.
    trabalho.NotaConcluida(grava ? GravacaoNotaC(w, nota) : Gravacao{});
    // Only a written invoice uses up a number. Starting at 500, the invoice after a written one
    // gets 501, while after an unwritten one 500 is offered again. Drawn numbers are not advanced
    // here.
    if (grava && w.NotaInicial > 0) w.ProximaNota = w.ProximaNota + 1;
    // The callers' loops test Eof but never advance the query themselves; without this step the
    // same invoice would print again.
    w.Q_Imprime_Nota.Next();
    trabalho.Fecha();
    return ContinuaLote(w);
}

// Prints from the current row of Q_Imprime_Nota and changes no dataset, which lets the continuous
// form call it again for each new sheet.
void ImprimeCabecalho(TF_Nota_Faturada& w, print::TRDprint& rd, const Formulario& f, double nota) {
    auto Campo = [&](const char* nome) -> db::Field& { return w.Q_Imprime_Nota.FieldByName(nome); };
    Imp(rd, f.xx, "XX");
    // Printed without the row test of Imp, so a form must always give a place for its number.
    rd.ImpF(f.numero.linha, f.numero.coluna, NumeroFormulario(nota), print::expandido, clNone);
    const std::string natureza = Copia(Campo("DESCRICAO_NATUREZA_OPERACAO").AsString(), 1, 40);
    // The condensed font has two widths, chosen by the form, for boxes too narrow for 40
    // characters in the normal font.
    if (f.naturezaCondensada)
        rd.ImpF(f.natureza.linha, f.natureza.coluna, natureza, f.naturezaComp20 ? print::comp20 : print::comp17, clNone);
    else Imp(rd, f.natureza, natureza);
    // Puts a point after the first digit: "5101" becomes "5" + "." + "101". Blanks are stripped
    // first so that the first character taken is a digit.
    const std::string cfop = Rotinas::TiraEspacos(Campo("CODIGO_NATUREZA_OPERACAO").AsString());
    Imp(rd, f.cfop, Copia(cfop, 1, 1) + "." + Copia(cfop, 2, 15));
    Imp(rd, f.nome, Campo("NOME_CLIENTE").AsString());
    // The person type drives two fields: the layout of the client's document and, for "E", the
    // word ISENTO in place of the state registration.
    const std::string tipoPessoa = Campo("tipo_pessoa").AsString();
    Imp(rd, f.documento, DocumentoCliente(tipoPessoa, Campo("CGC_CLIENTE").AsString()));
    Imp(rd, f.emissao, Campo("DATA_EMISSAO").AsString());
    Imp(rd, f.endereco, Campo("ENDERECO_CLIENTE").AsString());
    Imp(rd, f.bairro, Campo("BAIRRO_CLIENTE").AsString());
    Imp(rd, f.cep, Campo("CEP_CLIENTE").AsString());
    Imp(rd, f.saida, Campo("DATA_SAIDA").AsString());
    Imp(rd, f.cidade, Campo("CIDADE_CLIENTE").AsString());
    Imp(rd, f.fone, Campo("FONE_CLIENTE").AsString());
    Imp(rd, f.uf, Campo("UF_CLIENTE").AsString());
    Imp(rd, f.inscricao, tipoPessoa == "E" ? std::string("ISENTO") : Campo("INSCRICAO_ESTADUAL_CLIENTE").AsString());
    Imp(rd, f.hora, Campo("HORA_SAIDA").AsString());

}

// The tax row and the totals row share the five columns of colunasTotais, so moving one of these
// columns shifts a box on both rows. The freight total is the exception, as a form may give it a
// column of its own.
void ImprimeTotaisETransporte(TF_Nota_Faturada& w, print::TRDprint& rd, const Formulario& f) {
    auto W = [&]() -> TF_Nota_Faturada& { return w; };
    auto Campo = [&](const char* nome) -> db::Field& { return w.Q_Imprime_Nota.FieldByName(nome); };
    // Tax and total rows.
    const int* c = f.colunasTotais;
    auto Total = [&](int l, int coluna, const char* campo) { rd.Imp(l, coluna, Formata(kValor, Campo(campo)), clNone); };
    Total(f.linhaImpostos, c[0], "BASE_ICMS");
    Total(f.linhaImpostos, c[1], "IMPOSTO_ICMS");
    // A form without tax substitution still gets zeros in the two boxes, whatever the invoice
    // holds in those fields.
    if (f.substituicao) {
        Total(f.linhaImpostos, c[2], "BASE_ICMS_SUBSTITUICAO");
        Total(f.linhaImpostos, c[3], "IMPOSTO_ICMS_SUBSTITUICAO");
    } else {
        rd.Imp(f.linhaImpostos, c[2], "0,00", clNone);
        rd.Imp(f.linhaImpostos, c[3], "0,00", clNone);
    }
    Total(f.linhaImpostos, c[4], "total_produtos");
    // A colunaFreteTotais of 0 means the freight stands in the first common column.
    rd.Imp(f.linhaTotais, f.colunaFreteTotais > 0 ? f.colunaFreteTotais : c[0], FreteNosTotais(W()), clNone);
    rd.Imp(f.linhaTotais, c[1], "0,00", clNone);
    Total(f.linhaTotais, c[2], "despesas_acessorias");
    Total(f.linhaTotais, c[3], "VALOR_TOTAL_IPI");
    Total(f.linhaTotais, c[4], "valor_total");

    // Carrier and volumes.
    Imp(rd, f.transportadora, Campo("razao_social_transportadora").AsString());
    Imp(rd, f.tipoFrete, Campo("tipo_frete").AsString());
    if (f.placaCondensada) rd.ImpF(f.placa.linha, f.placa.coluna, Campo("PLACA_VEICULO").AsString(), print::comp12, clNone);
    else Imp(rd, f.placa, Campo("PLACA_VEICULO").AsString());
    Imp(rd, f.cgcTransportadora, Campo("cgc_transportadora").AsString());
    Imp(rd, f.enderecoTransportadora, Campo("endereco_transportadora").AsString());
    Imp(rd, f.cidadeTransportadora, Campo("cidade_transportadora").AsString());
    Imp(rd, f.ufTransportadora, Campo("uf_transportadora").AsString());
    Imp(rd, f.ieTransportadora, Campo("inscricao_estadual_transp").AsString());
    // A volume count of zero leaves the box blank rather than printing a 0.
    if (Campo("quantidade_volumes").AsFloat() != 0) Imp(rd, f.volumes, Campo("quantidade_volumes").AsString());
    Imp(rd, f.especie, Campo("especie_volumes").AsString());
    Imp(rd, f.marca, Campo("marca").AsString());
    Imp(rd, f.pesoBruto, PreencheEsquerda(Formata("###.00", Campo("peso_bruto")), f.larguraPesos));
    Imp(rd, f.pesoLiquido, PreencheEsquerda(Formata("###.00", Campo("peso_liquido")), f.larguraPesos));
    Imp(rd, f.pedido, "Pedido No. - " + Campo("Numero_Pedido").AsString());

}

// The blocks run in this order because each may push a later one down: the producer's text moves
// the SUFRAMA line, the ICMS summary moves the classification list, and the reference prices or
// that list move the driver. Q_Parametros must be open by now, and item is rewound on the way.
void ImprimeBlocosInferiores(TF_Nota_Faturada& w, print::TRDprint& rd, const Formulario& f, db::Query& item,
                             bool suframa) {
    auto W = [&]() -> TF_Nota_Faturada& { return w; };
    auto Campo = [&](const char* nome) -> db::Field& { return w.Q_Imprime_Nota.FieldByName(nome); };
    db::Query& parametros = w.Q_Parametros;
    // Where a form places two lines on the same row at the same column, the later one takes
    // the next free row rather than printing over the other.
    const int aposProdutor = ImprimeProdutor(W(), rd, f);
    int linhaMotorista = f.motorista.linha;
    int aposResumo = 0;
    if (suframa) {
        Pos p = f.suframa;
        // If the producer's text took rows 60 to 62, aposProdutor is 63, and a SUFRAMA line set
        // for row 61 in the same column goes to 63. In another column it stays where it is.
        if (p.coluna == f.produtor.coluna && p.linha >= f.produtor.linha && p.linha < aposProdutor)
            p.linha = aposProdutor;
        if (!Campo("SUFRAMA").IsNull()) Imp(rd, p, "CADASTRO SUFRAMA Nº " + Campo("SUFRAMA").AsString());
    } else if (!Campo("UF_CLIENTE").AsString().empty()) {
        // The summary is printed when the form has a row for it and the parameters have no row or
        // a PERCENTUAL_BASE of zero. The reference prices below do not depend on this test.
        if (f.linhaResumo > 0 &&
            (parametros.Eof() || parametros.FieldByName("PERCENTUAL_BASE").AsFloat() == 0)) {
            // The result is the row after the last one printed. It equals linhaResumo when the
            // summary is empty, and then the heading is left out as well.
            aposResumo = ImprimeResumoIcms(W(), rd, f.linhaResumo, f.colunasResumo, f.larguraObservacaoResumo);
            if (aposResumo > f.linhaResumo)
                Imp(rd, f.cabecalhoResumo, "Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota");
        }
        const int ultimaPauta = ImprimePauta(W(), rd, f, item);
        // With the last price on row 64, a driver's line set for row 62 in that column goes to 65.
        // A result of 0 moves nothing, since the driver's row is above 0 on a form that has one.
        if (f.motorista.coluna == f.cCodigoPauta && linhaMotorista <= ultimaPauta) linhaMotorista = ultimaPauta + 1;
    }
    // The range is half open: from the first row of the list up to, but not including, the first
    // free row after it.
    const auto [inicioLista, aposLista] = ImprimeClassificacao(W(), rd, f, aposResumo);
    // A one-column list pushed down by the summary may reach the driver's row: the driver follows it.
    if (f.classificacoesPorLinha == 1 && linhaMotorista >= inicioLista && linhaMotorista < aposLista)
        linhaMotorista = aposLista;
    // Printed last, as its row is final only after the prices and the classification list are
    // known.
    ImprimeMotorista(W(), rd, f, linhaMotorista);
}

// A stub row of 0 means the form has none. Date and number are optional by themselves, each
// switched off by a column of 0, while client and total are printed whenever there is a stub.
void ImprimeCanhoto(TF_Nota_Faturada& w, print::TRDprint& rd, const Formulario& f, double nota) {
    auto Campo = [&](const char* nome) -> db::Field& { return w.Q_Imprime_Nota.FieldByName(nome); };
    if (f.linhaCanhoto == 0) return;
    if (f.cDataCanhoto > 0) rd.Imp(f.linhaCanhoto, f.cDataCanhoto, Campo("DATA_EMISSAO").AsString(), clNone);
    // The width covers the "Cliente: " label too, so the name has nine characters fewer than
    // larguraCliente.
    rd.Imp(f.linhaCanhoto, f.cClienteCanhoto,
           Copia("Cliente: " + Campo("NOME_CLIENTE").AsString(), 1, f.larguraCliente), clNone);
    rd.Imp(f.linhaCanhoto, f.cValorCanhoto, "Valor Total: " + Formata(kValor, Campo("valor_total")), clNone);
    if (f.cNumeroCanhoto > 0)
        rd.ImpF(f.linhaCanhoto, f.cNumeroCanhoto, NumeroFormulario(nota), print::expandido, clNone);
}

}  // namespace

// Lets a caller without a full Formulario print the grid: only the grid's row and its four columns
// are filled in. It passes 0 as the free row because no summary comes before it, and drops the
// returned range.
void ImprimeClassificacoes(TF_Nota_Faturada& w, print::TRDprint& rd, int linha, const int colunas[4]) {
    Formulario f;
    f.linhaClassificacao = linha;
    std::copy(colunas, colunas + 4, f.colunasClassificacao);
    ImprimeClassificacao(w, rd, f, 0);
}

// Takes one row per summary record with no upper limit, and returns the first free row. An
// unchanged row means that nothing was printed, which is how the caller decides on the heading and
// where the next block may start.
int ImprimeResumoIcms(TF_Nota_Faturada& w, print::TRDprint& rd, int linha, const int colunas[5],
                      int larguraObservacao) {
    db::Query& resumo = AbreResumo(w);
    for (; !resumo.Eof(); resumo.Next(), ++linha) {
        rd.Imp(linha, colunas[0], AlinhaDireita(resumo.FieldByName("CODIGO_NATUREZA_OPERACAO").AsString(), 7), clNone);
        rd.Imp(linha, colunas[1], AlinhaDireita(Formata("#,###,##0.00", resumo.FieldByName("BASE_CALCULO")), 12), clNone);
        rd.Imp(linha, colunas[2], AlinhaEsquerda(resumo.FieldByName("OBSERVACAO").AsString(), larguraObservacao), clNone);
        rd.Imp(linha, colunas[3], AlinhaDireita(Formata("#,###,##0.00", resumo.FieldByName("IMPOSTO_DEBITADO")), 12),
               clNone);
        rd.Imp(linha, colunas[4], Formata("##0.00", resumo.FieldByName("Aliquota")), clNone);
    }
    return linha;
}

// Prints each remaining invoice on a form with one item body. Rows are counted in linha and body
// rows in contagem; nothing here starts a new sheet, hence the limit check after the body.
void ImprimeFormulario(TF_Nota_Faturada*& Janela, const Formulario& f) {
    // Reads the pointer again at each call, so a Janela that is reassigned is followed rather than
    // kept as an old reference.
    auto W = [&]() -> TF_Nota_Faturada& { return *Janela; };
    auto Campo = [&](const char* nome) -> db::Field& { return W().Q_Imprime_Nota.FieldByName(nome); };

    PreparaPagina(W(), f);

    // The loop advances inside ConcluiNota, at its end; a continue added before that call would
    // repeat the invoice.
    while (!W().Q_Imprime_Nota.Eof()) {
        // One job per invoice.
        TrabalhoNotas trabalho(W().RDprint);
        print::TRDprint& rd = W().RDprint;
        const bool grava = AbreNota(W(), trabalho, f);
        // Copied once, after AbreNota has settled it and before ConcluiNota advances it, so
        // header, titles, stub and write-back carry the same number.
        const double nota = W().ProximaNota;

        ImprimeCabecalho(W(), rd, f, nota);

        // Decides three things for this invoice: whether the items show a tax rate, and whether
        // the lower block holds the SUFRAMA line or the summary and reference prices.
        const bool suframa = IsencaoSuframa(W());

        // The amount in words, in pieces of 80; the receivables start on its last row.
        int linhaTitulo = 0;
        if (f.extenso.linha > 0) {
            W().Extenso1.Value = Campo("valor_total").AsFloat();
            W().TextoExtenso = Maiusculas(W().Extenso1.Text());
            int linha = f.extenso.linha;
            for (int k = 0; k < 3; ++k) {
                // A text of 100 characters gives pieces from 1 and 81; the third is empty and
                // takes no row, so linhaTitulo ends one row below the first. Text after character
                // 240 is not printed.
                std::string parte = Rotinas::Copia(W().TextoExtenso, k * 80 + 1, 80);
                if (parte.empty()) continue;
                if (k > 0) ++linha;
                rd.Imp(linha, f.extenso.coluna, Rotinas::RemoveAcentosSimbolos(parte), clNone);
            }
            linhaTitulo = linha;
        }

        // Receivables. The titles of an invoice that is written back print with its form number
        // (the write-back renumbers them in the same transaction); the others print as stored.
        db::Query& fatura = W().Q_Fatura;
        // Closed first so that the new parameter takes effect; otherwise the titles of the
        // previous invoice would remain.
        fatura.Close();
        fatura.ParamByName("Sequencial_Nota_Saida").AsVariant(Campo("SEQUENCIAL_NOTA_SAIDA").AsVariant());
        fatura.Open();
        // Titles that the form stacks in columns come first: number, due date and value on three
        // rows of the same column. The loop below goes on from the same cursor, so it prints only
        // the titles left over.
        for (int k = 0; k < int(f.colunasTituloColuna.size()) && !fatura.Eof(); ++k, fatura.Next()) {
            const int c = f.colunasTituloColuna[k];
            std::string numero = fatura.FieldByName("numero_titulo").AsString();
            if (grava) numero = TituloNaNota(numero, nota);
            rd.Imp(f.linhasTituloColuna[0], c, AlinhaDireita(numero, 20), clNone);
            rd.Imp(f.linhasTituloColuna[1], c, AlinhaDireita(fatura.FieldByName("data_vencimento").AsString(), 20),
                   clNone);
            rd.Imp(f.linhasTituloColuna[2], c, AlinhaDireita(Formata(kValor, fatura.FieldByName("valor")), 20), clNone);
        }
        for (int k = 0; k < f.maxTitulos && !fatura.Eof(); ++k, fatura.Next()) {
            // Listed places are used first; after them k keeps counting from the last row of the
            // amount in words. With two listed places and linhaTitulo 30, the third title (k = 2)
            // goes to row 32. These running rows need a form that prints the amount in words.
            PosTitulo p = k < int(f.titulos.size())
                              ? f.titulos[k]
                              : PosTitulo{linhaTitulo + k, f.colunasTitulo[0], f.colunasTitulo[1], f.colunasTitulo[2]};
            std::string numero = fatura.FieldByName("numero_titulo").AsString();
            if (grava) numero = TituloNaNota(numero, nota);
            rd.Imp(p.linha, p.numero, numero, clNone);
            rd.Imp(p.linha, p.vencimento, fatura.FieldByName("data_vencimento").AsString(), clNone);
            rd.Imp(p.linha, p.valor, AlinhaDireita(Formata(kValor, fatura.FieldByName("valor")), 10), clNone);
        }

        // Items.
        db::Query& item = AbreItensFrig(W());
        // Stands one row above the first item, because the loop advances before printing:
        // linhaItens 30 puts the first item on 31.
        int linha = f.linhaItens;
        int contagem = 0;
        // Ends up with the freight type of the last item row, and stays a null Value when there
        // are no items.
        db::Value tipoFrete;
        // Captures linha by reference, so it prints on whatever row is current. The stub's item
        // list below relies on this when it sets linha anew.
        auto Valor = [&](int coluna, const db::Field& campo) {
            rd.Imp(linha, coluna, PreencheEsquerda(Formata(kValor, campo), 10), clNone);
        };
        for (; !item.Eof(); item.Next()) {
            ++linha;
            ++contagem;
            auto I = [&](const char* nome) -> db::Field& { return item.FieldByName(nome); };
            tipoFrete = I("tipo_frete").AsVariant();
            // A row without a product code carries text: a short description, or a body
            // observation that may need several rows.
            if (I("CODIGO_PRODUTO").IsNull()) {
                if (I("observacao_corpo").IsNull()) {
                    const std::string descricao = I("DESCRICAO").AsString();
                    // On forms with pontoEmBranco a description of "." stands for a blank row:
                    // nothing is printed, but the row is used and counted.
                    if (!(f.pontoEmBranco && descricao == "."))
                        rd.Imp(linha, f.cTexto, Copia(descricao, 1, f.larguraTexto), clNone);
                    if (I("TOTAL_ITEM").AsFloat() > 0) Valor(f.cTotalTexto, I("TOTAL_ITEM"));
                } else {
                    ImprimeTextoLinhas(rd, I("observacao_corpo").AsString(), linha, contagem, f.cTexto);
                    if (I("DESCONTO_SUFRAMA").AsFloat() != 0) Valor(f.cTotalTexto, I("DESCONTO_SUFRAMA"));
                }
                continue;
            }
            rd.Imp(linha, f.cCodigo, PreencheEsquerda(Formata("#######", I("CODIGO_PRODUTO")), 7), clNone);
            rd.Imp(linha, f.cDescricao, Copia(I("DESCRICAO").AsString(), 1, f.larguraDescricao), clNone);
            // Built ahead of its own column because the weight column may show it as well.
            const std::string quantidade = PreencheEsquerda(Formata(kQuantidade, I("QUANTIDADE")), 7);
            // A zero quantity leaves its column blank, though the weight column below can still
            // show the text.
            if (I("QUANTIDADE").AsFloat() != 0) rd.Imp(linha, f.cQuantidade, quantidade, clNone);
            if (f.cClassificacao > 0)
                rd.Imp(linha, f.cClassificacao, Copia(I("CODIGO_CLASSIFICACAO").AsString(), 1, 5), clNone);
            rd.Imp(linha, f.cSituacao, I("CODIGO_SITUACAO_TRIBUTARIA").AsString(), clNone);
            rd.Imp(linha, f.cUnidade, Copia(I("CODIGO_UNIDADE_MEDIDA").AsString(), 1, 3), clNone);
            // On a form with pesoPorCaixa, a product that has a billing unit shows its quantity
            // here instead of the net weight.
            rd.Imp(linha, f.cPeso,
                   !f.pesoPorCaixa || I("CODIGO_UNIDADE_MEDIDA_FATURAM").IsNull()
                       ? PreencheEsquerda(Formata(kPeso, I("PESO_LIQUIDO")), 7)
                       : quantidade,
                   clNone);
            Valor(f.cUnitario, I("VALOR_UNITARIO"));
            Valor(f.cTotal, I("TOTAL_ITEM"));
            if (!suframa) rd.Imp(linha, f.cAliquota, Formata("#0.0", I("ALIQUOTA_ICMS")), clNone);
        }

        // Moves the row on without adding to contagem, so this step does not count towards the
        // item limit.
        ++linha;
        AbreObservacao(W(), Campo("SEQUENCIAL_NOTA_SAIDA").AsVariant());
        for (db::Query& obs = W().Q_Observacao; !obs.Eof(); obs.Next())
            ImprimeObservacaoPartes(rd, obs.FieldByName("OBSERVACAO").AsString(), linha, contagem, f.larguraObservacao,
                                    f.cTexto);
        if (f.notaFreteNoCorpo) {
            // The extra row before the freight note is given up once 19 body rows are counted,
            // which leaves the note nearer to the limit of 20.
            if (contagem < 19) ++linha;
            ImprimeNotaFrete(W(), rd, linha, contagem, f.cTexto);
        }
        // Placed after the last block that can add body rows and before ConcluiNota, so the count
        // is complete when checked and the check precedes the write-back.
        VerificaLimiteItens(contagem, kLimiteItens);

        // Needs the freight type collected from the items, so it cannot move above the item loop;
        // the lower blocks then read the Q_Parametros it leaves open.
        AbreParametrosEFrete(W(), tipoFrete);

        ImprimeTotaisETransporte(W(), rd, f);
        ImprimeBlocosInferiores(W(), rd, f, item, suframa);
        ImprimeCanhoto(W(), rd, f, nota);
        // Some forms repeat the products on the stub, at fixed rows and columns. The item dataset
        // has been read to its end by now and is rewound for this.
        if (f.canhotoComItens) {
            rd.Imp(70, 11, Copia(Campo("NOME_CLIENTE").AsString(), 1, 52), clNone);
            rd.Imp(70, 75, Copia(Campo("SEQUENCIAL_ROMANEIO").AsString() + "/" + NumeroFormulario(nota), 1, 52), clNone);
            rd.Imp(70, 114, Campo("DATA_EMISSAO").AsString(), clNone);
            linha = 71;
            for (item.First(); !item.Eof(); item.Next()) {
                // Advanced before the text rows are skipped, so those leave gaps: product, text,
                // product print on rows 72, blank 73, and 74.
                ++linha;
                auto I = [&](const char* nome) -> db::Field& { return item.FieldByName(nome); };
                if (I("CODIGO_PRODUTO").IsNull()) continue;
                rd.Imp(linha, 9, PreencheEsquerda(Formata("#######", I("CODIGO_PRODUTO")), 7), clNone);
                rd.Imp(linha, 17, Copia(I("DESCRICAO").AsString(), 1, 70), clNone);
                rd.Imp(linha, 101, PreencheEsquerda(Formata(kPeso, I("PESO_LIQUIDO")), 7), clNone);
                Valor(108, I("VALOR_UNITARIO"));
                Valor(122, I("TOTAL_ITEM"));
            }
        }

        // Leaving by break still reaches the Close below, so a stopped batch does not keep the
        // invoice query open.
        if (!ConcluiNota(W(), trabalho, grava, nota)) break;
    }
    W().Q_Imprime_Nota.Close();
}

// Differs from ImprimeFormulario in its item body: FolhasContinuas hands out the rows and starts a
// new sheet when one is full, so there is no item limit to check.
void ImprimeFormularioContinuo(TF_Nota_Faturada*& Janela, const Formulario& f) {
    auto W = [&]() -> TF_Nota_Faturada& { return *Janela; };
    auto Campo = [&](const char* nome) -> db::Field& { return W().Q_Imprime_Nota.FieldByName(nome); };

    // The state of the company under the window's list decides the freight line of every invoice.
    std::string ufEmpresa;
    {
        db::Query consulta("Data_Base");
        consulta.SQL.Add("SELECT /*PRG#6197*/ e.uf FROM merix_mat.nota_saida n, merix_fis.empresa e ");
        consulta.SQL.Add(" WHERE n.sequencial_nota_saida = :nota_saida AND e.codigo_empresa = n.codigo_empresa ");
        db::Query& lista = W().Q_Nota_Fiscal;
        // Without a row under the list a null is bound. No invoice equals null in SQL, so
        // ufEmpresa stays empty and the freight gets the ordinary note.
        consulta.ParamByName("nota_saida")
            .AsVariant(lista.Active() && !lista.Eof() ? lista.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsVariant()
                                                      : db::Value());
        consulta.Open();
        if (!consulta.Eof()) ufEmpresa = consulta.FieldByName("uf").AsString();
    }

    PreparaPagina(W(), f);

    while (!W().Q_Imprime_Nota.Eof()) {
        // One job per invoice.
        TrabalhoNotas trabalho(W().RDprint);
        print::TRDprint& rd = W().RDprint;
        const bool grava = AbreNota(W(), trabalho, f);
        const double nota = W().ProximaNota;

        // Every sheet carries the header and the stub's form number.
        FolhasContinuas* corpo = nullptr;
        // Called here for the first sheet and handed to FolhasContinuas for the others. It
        // dereferences corpo, which is null until the object it belongs to exists, so it must not
        // run before corpo is set below.
        auto cabecalho = [&] {
            ImprimeCabecalho(W(), rd, f, nota);
            rd.ImpF(f.numeroFolha.linha, f.numeroFolha.coluna, NumeroFormulario(nota), print::expandido, clNone);
            // Puts the body back at its top after a header. The running total is left alone, so it
            // goes on across the sheets of one invoice.
            corpo->linha = f.linhaItens;
            corpo->contagem = 0;
        };
        FolhasContinuas folhas(rd, f.limiteFolha, 10, f.estrelas, cabecalho);
        corpo = &folhas;
        // The first sheet's header is printed by hand, once corpo is set.
        cabecalho();
        const bool suframa = IsencaoSuframa(W());

        // The amount in words in pieces of 80, one row each.
        if (f.extenso.linha > 0) {
            kits::TExtenso extenso;
            extenso.Value = Campo("valor_total").AsFloat();
            W().TextoExtenso = Maiusculas(extenso.Text());
            // One row above the first, because the loop advances before it prints.
            int linha = f.extenso.linha - 1;
            // Cuts 80 characters off the front until only blanks remain, so 200 characters take
            // three rows of 80, 80 and 40. There is no limit of three pieces here, and the
            // window's TextoExtenso is used up on the way.
            while (!Rotinas::TiraEspacos(W().TextoExtenso).empty()) {
                ++linha;
                rd.Imp(linha, f.extenso.coluna, Rotinas::RemoveAcentosSimbolos(Rotinas::Copia(W().TextoExtenso, 1, 80)),
                       clNone);
                W().TextoExtenso = Rotinas::Copia(W().TextoExtenso, 81, Rotinas::Comprimento(W().TextoExtenso));
            }
        }

        // Receivables, one per row.
        db::Query& fatura = W().Q_Fatura;
        fatura.Close();
        fatura.ParamByName("Sequencial_Nota_Saida").AsVariant(Campo("SEQUENCIAL_NOTA_SAIDA").AsVariant());
        fatura.Open();
        // Receivables at the form's places, or one per row from its first place.
        for (int k = 0; k < f.maxTitulos && !fatura.Eof(); ++k, fatura.Next()) {
            // The list of places must not be empty when maxTitulos is above 0, since front() on an
            // empty vector is undefined.
            const PosTitulo& primeiro = f.titulos.front();
            // A list of two or more places is indexed directly, so it must hold as many as the
            // titles that can be printed, up to maxTitulos. A single place is the first row, and
            // title k goes k rows below it.
            PosTitulo p = f.titulos.size() > 1 ? f.titulos[k]
                                               : PosTitulo{primeiro.linha + k, primeiro.numero, primeiro.vencimento,
                                                           primeiro.valor};
            std::string numero = fatura.FieldByName("numero_titulo").AsString();
            if (grava) numero = TituloNaNota(numero, nota);
            rd.Imp(p.linha, p.numero, numero, clNone);
            rd.Imp(p.linha, p.vencimento, fatura.FieldByName("data_vencimento").AsString(), clNone);
            rd.Imp(p.linha, p.valor, AlinhaDireita(Formata(kValor, fatura.FieldByName("valor")), 10), clNone);
        }

        // The item body over as many sheets as it takes.
        db::Query& item = AbreItensFrig(W());
        // Starts the body afresh after the blocks above; total is cleared here because the header
        // callback does not do it.
        folhas.linha = f.linhaItens;
        folhas.contagem = 0;
        folhas.total = 0;
        // Prints on the row where folhas stands at the moment of the call, which may differ from l
        // once a long text has been printed.
        auto Valor = [&](int coluna, const db::Field& campo, int largura) {
            rd.Imp(folhas.linha, coluna, PreencheEsquerda(Formata(kValor, campo), largura), clNone);
        };
        db::Value tipoFrete;
        for (; !item.Eof(); item.Next()) {
            // May start a new sheet and so change the row; l is therefore read only after this
            // call.
            folhas.ProximaLinha();
            auto I = [&](const char* nome) -> db::Field& { return item.FieldByName(nome); };
            tipoFrete = I("tipo_frete").AsVariant();
            const int l = folhas.linha;
            if (I("CODIGO_PRODUTO").IsNull()) {
                if (I("observacao_corpo").IsNull()) {
                    rd.Imp(l, f.cTexto, Copia(I("DESCRICAO").AsString(), 1, 50), clNone);
                    if (I("TOTAL_ITEM").AsFloat() > 0) Valor(f.cTotalTexto, I("TOTAL_ITEM"), 10);
                    // Added even when the amount is not printed for being zero or negative, so
                    // total covers text rows as well as products.
                    folhas.total += I("TOTAL_ITEM").AsFloat();
                } else {
                    // Goes through folhas rather than rd, so that a text of several rows can run
                    // on to another sheet.
                    folhas.ImprimeTextoLinhas(I("observacao_corpo").AsString(), f.cCorpo);
                    if (I("DESCONTO_SUFRAMA").AsFloat() != 0) Valor(f.cTotalTexto, I("DESCONTO_SUFRAMA"), 10);
                }
                continue;
            }
            rd.Imp(l, f.cCodigo, PreencheEsquerda(Formata("#######", I("CODIGO_PRODUTO")), 7), clNone);
            rd.Imp(l, f.cDescricao, Copia(I("DESCRICAO").AsString(), 1, 40), clNone);
            const std::string quantidade = PreencheEsquerda(Formata(kQuantidade, I("QUANTIDADE")), 8);
            if (I("QUANTIDADE").AsFloat() != 0) rd.Imp(l, f.cQuantidade, quantidade, clNone);
            rd.Imp(l, f.cClassificacao, Copia(I("CODIGO_CLASSIFICACAO").AsString(), 1, 5), clNone);
            rd.Imp(l, f.cSituacao, I("CODIGO_SITUACAO_TRIBUTARIA").AsString(), clNone);
            rd.Imp(l, f.cUnidade, Copia(I("CODIGO_UNIDADE_MEDIDA").AsString(), 1, 3), clNone);
            // The billing unit alone decides here; the form's pesoPorCaixa switch is not
            // consulted.
            rd.Imp(l, f.cPeso,
                   I("CODIGO_UNIDADE_MEDIDA_FATURAM").IsNull() ? PreencheEsquerda(Formata(kPeso, I("PESO_LIQUIDO")), 10)
                                                               : quantidade,
                   clNone);
            Valor(f.cUnitario, I("VALOR_UNITARIO"), 10);
            Valor(f.cTotal, I("TOTAL_ITEM"), 10);
            if (!suframa) rd.Imp(l, f.cAliquota, Formata("#0.0", I("ALIQUOTA_ICMS")), clNone);
            folhas.total += I("TOTAL_ITEM").AsFloat();
        }

        AbreObservacao(W(), Campo("SEQUENCIAL_NOTA_SAIDA").AsVariant());
        // Leaves a row free by moving it directly, without ProximaLinha, so no new sheet can start
        // at this point.
        if (f.linhaAntesObservacoes) ++folhas.linha;
        for (db::Query& obs = W().Q_Observacao; !obs.Eof(); obs.Next()) {
            // Joined into one line first, so the cut depends on the width alone. A width of 60
            // splits 130 characters into 60, 60 and 10.
            std::string resto = U_MERIX::JuntaLinhas(obs.FieldByName("OBSERVACAO").AsString());
            while (!Rotinas::TiraEspacos(resto).empty()) {
                folhas.ProximaLinha();
                rd.Imp(folhas.linha, f.cTexto, Rotinas::Copia(resto, 1, f.larguraObservacao), clNone);
                // larguraObservacao must be positive: with 0 the rest would start at character 1
                // again and the loop would not end.
                resto = Rotinas::Copia(resto, f.larguraObservacao + 1, Rotinas::Comprimento(resto));
            }
        }

        // Has to follow the item loop, which supplies tipoFrete, and precede the freight line,
        // which reads Q_Frete.
        AbreParametrosEFrete(W(), tipoFrete);
        if (f.linhaFrete && Campo("FRETE").AsFloat() > 0) {
            folhas.ProximaLinha();
            const int l = folhas.linha;
            // The ordinary note is used unless the form has freteMS and the company's state is MS.
            // The state was read once before the loop and holds for the whole batch.
            if (!f.freteMS || ufEmpresa != "MS") {
                // A throwaway count to satisfy the call: the freight line does not enter the count
                // kept by folhas.
                int contagem = 0;
                ImprimeNotaFrete(W(), rd, l, contagem, f.cCorpo);
            } else {
                // A company in MS states the freight's ICMS: its base, value and rate.
                const double aliquota = W().Q_Frete.Eof() ? 0 : W().Q_Frete.FieldByName("ALIQUOTA_ICMS").AsFloat();
                rd.Imp(l, f.cCorpo, "Base Cálculo FRETE:", clNone);
                rd.Imp(l, f.cCorpo + 19, AlinhaDireita(Formata("#,###,##0.00", Campo("FRETE")), 9), clNone);
                rd.Imp(l, f.cCorpo + 31, "Valor ICMS Frete:", clNone);
                // A freight of 200.00 at a rate of 12 gives 200 * 12 / 100 = 24.00. Without a
                // freight record the rate is 0, and so is this value.
                rd.Imp(l, f.cCorpo + 47,
                       AlinhaDireita(Formata("##,##0.00", Campo("FRETE").AsFloat() * aliquota / 100), 9), clNone);
                rd.Imp(l, f.cCorpo + 56, " Aliq:", clNone);
                rd.Imp(l, f.cCorpo + 63, Formata("##0.00", aliquota), clNone);
            }
        }

        ImprimeTotaisETransporte(W(), rd, f);
        ImprimeBlocosInferiores(W(), rd, f, item, suframa);
        ImprimeCanhoto(W(), rd, f, nota);
        Imp(rd, f.numeroRepetido, NumeroFormulario(nota));

        if (!ConcluiNota(W(), trabalho, grava, nota)) break;
    }
    W().Q_Imprime_Nota.Close();
}

// Returns true when a company's own routine has printed the invoices, and false when nothing was
// printed and the caller has to go on with another form.
bool EntregaPorEmpresa(TF_Nota_Faturada*& Janela) {
    TF_Nota_Faturada& w = *Janela;
    const double empresa = EmpresaDaLista(w);
    // The companies of the selection: a plant's invoices mixed with others' would print some on a
    // form that is not theirs, whichever form the list's row chose.
    const std::set<double> empresas = EmpresasDaSelecao();
    // A selection of companies 1 and 4 is refused, and so is one of 4 and 5; 1 and 2 together
    // pass, and so does 4 alone. The test stands before the first printing call, which is what
    // makes the message's last sentence true.
    if (empresas.size() > 1 && (empresas.count(4) || empresas.count(5)))
        throw std::runtime_error(
            "A seleção mistura notas das empresas 4 ou 5, que têm formulário próprio, com notas de outras empresas: "
            "imprima-as separadamente. Nada foi impresso.");

    // The company comes from the list's current row. After the check above, a selection that
    // includes company 4 or 5 holds that company alone.
    if (empresa == 4) {
        ImprimeNotaSaidaQuenvarSoltari(Janela);
        return true;
    }
    if (empresa == 5) {
        ImprimeNotaSaidaQuenvarDrenvik(Janela);
        return true;
    }
    return false;
}

}  // namespace impressao::quenvar
