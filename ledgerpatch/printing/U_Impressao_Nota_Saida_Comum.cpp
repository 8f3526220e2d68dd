/*
 * Drives the printing of outgoing invoices over the host window's queries, where the current row
 * of Q_Imprime_Nota decides which invoice every helper works on. A run reopens that query for the
 * selection, then for each row opens the dependent queries, prints, takes a write-back and asks
 * ContinuaLote whether to go on. Write-backs copy their keys from the row when they are built, so
 * they can run after the query has moved or closed. The window also holds the batch's company and
 * parameters, which both reopening routines reset. AbreParametrosEFrete has to run before
 * FreteNosTotais, which reads the queries it opens.
 */
#include "ledgerpatch/printing/U_Impressao_Nota_Saida_Comum.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "framework/Rotinas.h"
#include "framework/U_MERIX.h"

namespace impressao {

namespace {

// Replaces the whole statement and leaves the query on its first row; the text must carry no
// parameters, since none are bound before Open.
void Reabre(db::Query& q, const std::string& texto) {
    q.Close();
    q.SQL.Clear();
    q.SQL.setText(texto);
    q.Open();
    q.First();
}

// Binds a form number as the whole number it is, so TO_CHAR(:nota) gives "4711".
void BindNota(db::Query& q, double nota) { q.ParamByName("nota").AsInteger(std::llround(nota)); }

// A write-back parameter and the invoice-row field it takes its value from.
struct Chave {
    const char* parametro;
    const char* campo;
};
constexpr Chave kEmpresa{"empresa", "codigo_empresa"};
constexpr Chave kPedido{"sequencial_pedido", "sequencial_pedido"};
constexpr Chave kNotaSaida{"sequencial_nota_saida", "sequencial_nota_saida"};
constexpr Chave kSerie{"serie", "serie_categoria"};
constexpr Chave kEspecie{"especie", "especie_categoria"};

// One write-back statement for the invoice on Q_Imprime_Nota's current row, run when called.
Gravacao Grava(db::Query& q, db::Query& n, double nota, std::initializer_list<Chave> chaves) {
    // The key values are read here rather than inside the closure, because n may stand on another
    // invoice by the time it runs.
    std::vector<std::pair<const char*, db::Value>> valores;
    for (const Chave& c : chaves) valores.emplace_back(c.parametro, n.FieldByName(c.campo).AsVariant());
    // The query is captured by reference and must outlive the returned Gravacao; the number and
    // the key values are the closure's own. Several pending write-backs can share one query, as
    // each binds all its parameters again before ExecSQL.
    return {[&q, nota, valores = std::move(valores)] {
                q.Close();
                BindNota(q, nota);
                for (const auto& [parametro, valor] : valores) q.ParamByName(parametro).AsVariant(valor);
                q.ExecSQL();
            },
            nota, NomeDaNota(n.FieldByName("nota_saida").AsVariant(), n.FieldByName("sequencial_nota_saida").AsVariant())};
}

// A new batch reads the session's company and its parameters again.
void NovoLote(TF_Nota_Faturada& w) {
    // Without this reset a second batch would go on with the company found for the first one, even
    // if the session has changed company since.
    w.EmpresaDoLote.reset();
    w.ParametrosDoLote = false;
}

}  // namespace

void ReabreImpressaoPorChaves(TF_Nota_Faturada& w) {
    NovoLote(w);
    // The appended text starts with AND, so SQLBase must already end inside a WHERE clause and
    // have no ORDER BY of its own.
    Reabre(w.Q_Imprime_Nota,
           w.SQLBase + "\n" +
               " AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM MERIX.CLAUSULA_IN WHERE CHAVE = 0)\n" +
               " ORDER BY NOTA_SAIDA.NOTA_SAIDA");
}

void ReabreImpressaoPorLista(TF_Nota_Faturada& w, const std::string& selecao, const std::string& nota) {
    // ListaNotas is text from the window: each key is bound, never pasted, and only a list of
    // whole numbers is accepted.
    const std::string& lista = w.ListaNotas;
    // The list is parsed completely before the query or the batch state is touched, so a rejected
    // list leaves both as they were. "12, 15" gives the keys 12 and 15.
    std::vector<long long> chaves;
    if (lista.find_first_not_of(" ") != std::string::npos) {
        std::size_t inicio = 0;
        while (true) {
            // For the last key find returns npos, and min turns that into the end of the text,
            // which is also what ends the loop.
            const std::size_t fim = std::min(lista.find(',', inicio), lista.size());
            const std::string chave = Rotinas::TiraEspacos(lista.substr(inicio, fim - inicio));
            // Fifteen digits always fit a long long, so stoll cannot overflow. An empty piece is
            // refused too, which rules out "1,,2" and a trailing comma as in "1,".
            if (chave.empty() || chave.size() > 15 || chave.find_first_not_of("0123456789") != std::string::npos)
                throw std::invalid_argument("Lista de notas inválida: \"" + lista + "\"");
            chaves.push_back(std::stoll(chave));
            if (fim == lista.size()) break;
            inicio = fim + 1;
        }
    }
    // An empty selection selects nothing (IN () is no statement).
    std::string marcas;
    // Two keys give ":k1, :k2"; the numbering from 1 has to match the names bound further down.
    for (std::size_t i = 0; i < chaves.size(); ++i) marcas += (i ? ", :k" : ":k") + std::to_string(i + 1);
    NovoLote(w);
    db::Query& q = w.Q_Imprime_Nota;
    q.Close();
    q.SQL.Clear();
    // IN (NULL) is valid SQL that matches no row, so an empty list opens an empty result. The
    // selection given must already contain its WHERE, as only AND conditions are added.
    q.SQL.setText(selecao + "\n" + " AND " + nota + ".SEQUENCIAL_NOTA_SAIDA IN (" + (marcas.empty() ? "NULL" : marcas) +
                  ")\n" + " ORDER BY " + nota + ".NOTA_SAIDA");
    for (std::size_t i = 0; i < chaves.size(); ++i) q.ParamByName("k" + std::to_string(i + 1)).AsInteger(chaves[i]);
    q.Open();
    q.First();
}

// A window without a callback never stops the batch.
bool ContinuaLote(TF_Nota_Faturada& w) { return !w.AoTerminarNota || w.AoTerminarNota(); }

// ---------------------------------------------------------------------------------------------
// Write-back.

Gravacao GravacaoNota(TF_Nota_Faturada& w, double nota) {
    return Grava(w.Q_Atualiza_Nota, w.Q_Imprime_Nota, nota, {kEmpresa, kPedido, kNotaSaida});
}

Gravacao GravacaoNotaC(TF_Nota_Faturada& w, double nota) {
    // Q_Atualiza_NotaC takes the invoice's series and kind besides the three keys that
    // Q_Atualiza_Nota uses.
    return Grava(w.Q_Atualiza_NotaC, w.Q_Imprime_Nota, nota, {kEmpresa, kPedido, kNotaSaida, kSerie, kEspecie});
}

void GravaNota(TF_Nota_Faturada& w, double nota) { GravacaoNota(w, nota)(); }

Gravacao GravacaoNumeroProprio(TF_Nota_Faturada& w) {
    db::Query& n = w.Q_Imprime_Nota;
    // The number passed on is the row's own nota_saida, so this write-back needs no form number
    // from the caller.
    return GravacaoNumeroProprio(n.FieldByName("codigo_empresa").AsFloat(),
                                 n.FieldByName("sequencial_nota_saida").AsVariant(),
                                 n.FieldByName("sequencial_pedido").AsVariant(), n.FieldByName("nota_saida").AsFloat());
}

void GravaNotaC(TF_Nota_Faturada& w, double nota) { GravacaoNotaC(w, nota)(); }

void RenumeraTitulos(TF_Nota_Faturada& w, double nota) {
    // The trailing call runs the statement at once; unlike the two invoice write-backs, this one
    // has no deferred form here.
    Grava(w.Q_Atualiza_Titulo, w.Q_Imprime_Nota, nota, {kPedido, kNotaSaida})();
}

// ---------------------------------------------------------------------------------------------

void AbreParametrosEFrete(TF_Nota_Faturada& w, const db::Value& tipoFrete) {
    // The session's company and its parameters are the same for every invoice of the batch: they
    // are read at its first invoice, and again only if something else left another company's row.
    if (!w.EmpresaDoLote) w.EmpresaDoLote = U_MERIX::EmpresaAtual();
    db::Query& parametros = w.Q_Parametros;
    const db::ParamRef empresa = parametros.ParamByName("CODIGO_EMPRESA");
    // The parameter still holds the company of the last opening, so comparing it shows whether
    // another routine has reopened the query for a different one. The null test must come before
    // AsInteger is compared.
    if (!w.ParametrosDoLote || !parametros.Active() || empresa.IsNull() || empresa.AsInteger() != *w.EmpresaDoLote) {
        parametros.Close();
        parametros.ParamByName("CODIGO_EMPRESA").AsInteger(*w.EmpresaDoLote);
        parametros.Open();
        w.ParametrosDoLote = true;
    }
    db::Query& frete = w.Q_Frete;
    // Freight depends on the invoice and on the type asked for, so unlike the parameters it is
    // read again on every call.
    frete.Close();
    const db::Field& notaSaida = w.Q_Imprime_Nota.FieldByName("sequencial_nota_saida");
    frete.ParamByName("sequencial_nota_saida").AsVariant(notaSaida.AsVariant());
    frete.ParamByName("TIPO_FRETE").AsVariant(tipoFrete);
    frete.Open();
}

bool IsencaoSuframa(TF_Nota_Faturada& w) {
    db::Query& n = w.Q_Imprime_Nota;
    // A missing registration or expiry date means no exemption, and both are tested before the
    // dates are compared.
    return n.FieldByName("VALIDA_SUFRAMA").AsFloat() != 0 && !n.FieldByName("SUFRAMA").IsNull() &&
           !n.FieldByName("DATA_VALIDADE_SUFRAMA").IsNull() &&
           n.FieldByName("DATA_EMISSAO").AsDateTime().days <= n.FieldByName("DATA_VALIDADE_SUFRAMA").AsDateTime().days;
}

void ImprimeNotaFrete(TF_Nota_Faturada& w, print::TRDprint& rd, int linha, int& contagem, int coluna) {
    const db::Field& frete = w.Q_Imprime_Nota.FieldByName("FRETE");
    if (frete.AsFloat() <= 0) return;
    // Only the count is raised, as linha comes by value: the caller has to advance its own row
    // when contagem has grown.
    ++contagem;
    rd.Imp(linha, coluna, TextoFreteCif(frete), print::clNone);
}

std::string FreteNosTotais(TF_Nota_Faturada& w) {
    db::Query& parametros = w.Q_Parametros;
    db::Query& frete = w.Q_Frete;
    // Both conditions must fail to give "0,00". A company that does not print freight still shows
    // it when the freight row has type 1, and a missing row in either query counts as a no.
    const bool semFrete = (parametros.Eof() || parametros.FieldByName("imprime_frete_nota").AsFloat() == 0) &&
                          (frete.Eof() || frete.FieldByName("tipo_frete").AsFloat() != 1);
    return semFrete ? std::string("0,00") : Formata("###,###,##0.00", w.Q_Imprime_Nota.FieldByName("frete"));
}

db::Query& AbreItensFrig(TF_Nota_Faturada& w) {
    db::Query& item = w.Q_Item_Nota;
    item.Close();
    item.SQL.Clear();
    // Q_Item_Nota_Frig serves only as the source of the text and is not opened. The parameter is
    // bound after the text is set, because loading a statement parses its parameters anew.
    item.SQL.setText(w.Q_Item_Nota_Frig.SQL.Text());
    item.ParamByName("sequencial_nota_saida").AsVariant(w.Q_Imprime_Nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsVariant());
    item.Open();
    return item;
}

void AbreObservacao(TF_Nota_Faturada& w, const db::Value& sequencialNotaSaida) {
    db::Query& q = w.Q_Observacao;
    q.Close();
    // A check query that was not opened counts as 0, so a layout that skips these checks gets the
    // Q_Observacao_MetodoC text.
    double marchant = w.Q_VerificaMarchant.Active() ? w.Q_VerificaMarchant.FieldByName("quantidade").AsFloat() : 0;
    double distribuicao =
        w.Q_VerificaDistribuicao.Active() ? w.Q_VerificaDistribuicao.FieldByName("Quantidade").AsFloat() : 0;
    // One count above 0 is enough for the other text: 0 and 2 select Q_ObservacaoMarchant, 0 and 0
    // select Q_Observacao_MetodoC.
    const db::StringList& fonte =
        marchant <= 0 && distribuicao <= 0 ? w.Q_Observacao_MetodoC.SQL : w.Q_ObservacaoMarchant.SQL;
    // Every invoice of a batch reads the same text: it is loaded again only when another one is
    // there, since loading it parses the statement's parameters anew.
    if (q.SQL.lines() != fonte.lines()) {
        q.SQL.Clear();
        q.SQL.setText(fonte.Text());
    }
    // Bound on every call, since the key changes with each invoice even when the statement stays
    // loaded.
    q.ParamByName("sequencial_nota_saida").AsVariant(sequencialNotaSaida);
    q.Open();
}

db::Query& AbreItens(TF_Nota_Faturada& w, bool porUnidade) {
    db::Query& item = w.Q_Item_Nota;
    item.Close();
    // Another layout on this window may have left its own source in the query.
    item.SQL.Clear();
    // Both sources must name their parameter sequencial_nota_saida, as the binding below is the
    // same for either.
    item.SQL.setText(porUnidade ? w.Q_Item_Nota_MetodoC.SQL.Text() : w.SQLItensNota);
    item.ParamByName("sequencial_nota_saida").AsVariant(w.Q_Imprime_Nota.FieldByName("sequencial_nota_saida").AsVariant());
    item.Open();
    return item;
}

db::Query& AbrePesoNota(TF_Nota_Faturada& w) {
    db::Query& peso = w.Q_PesoNota;
    // This query keeps its own statement, so closing, binding and opening it again is enough.
    peso.Close();
    peso.ParamByName("sequencial_nota_saida").AsVariant(w.Q_Imprime_Nota.FieldByName("sequencial_nota_saida").AsVariant());
    peso.Open();
    return peso;
}

std::string DocumentoPessoa(const std::string& tipo, const std::string& numero) {
    // An empty or unknown kind is laid out as a CPF, since only "J" selects the CNPJ layout.
    return tipo == "J" ? FormataCNPJ(numero) : FormataCPF(numero);
}

std::string DocumentoTransportadora(db::Query& n, const std::string& comentario) {
    if (!n.FieldByName("SEQUENCIAL_TRANSPORTADORA").IsNull()) {
        db::Query q("Data_Base");
        // The comment is pasted into the SELECT as it stands, so it must be a complete SQL
        // comment.
        q.SQL.Add(comentario.empty() ? std::string(" SELECT E.TIPO_ENTIDADE, E.CPF_CNPJ ")
                                     : " SELECT " + comentario + " E.TIPO_ENTIDADE, E.CPF_CNPJ ");
        for (const char* l : {" FROM MERIX_VEN.ENTIDADE E, ", " MERIX_VEN.TRANSPORTADORA T ",
                              " WHERE T.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSP ", " AND E.ID_ENTIDADE = T.ID_ENTIDADE "})
            q.SQL.Add(l);
        q.ParamByName("SEQUENCIAL_TRANSP").AsVariant(n.FieldByName("SEQUENCIAL_TRANSPORTADORA").AsVariant());
        q.Open();
        // A carrier key that finds no entity does not end the search: control falls through to the
        // document stored on the invoice row.
        if (!q.Eof())
            return DocumentoPessoa(q.FieldByName("TIPO_ENTIDADE").AsString(),
                                   Rotinas::SoNumeros(q.FieldByName("CPF_CNPJ").AsString()));
    }
    return FormataCNPJ(Rotinas::SoNumeros(n.FieldByName("CGC_TRANSPORTADORA").AsString()));
}

void ImprimeTaxaIcms(print::TRDprint& rd, int linha, int fim, const db::Field& aliquota) {
    const std::string taxa = (aliquota.IsNull() ? std::string() : Formata("0", aliquota)) + "%";
    // With fim 100, "12%" starts at column 97 and fills 97 to 99; a null rate prints "%" at 99.
    rd.Imp(linha, fim - Rotinas::Comprimento(taxa), taxa, print::clNone);
}

// ---------------------------------------------------------------------------------------------
// The second client group's layouts.

void DefinePortaImpressora(TF_Nota_Faturada& w, print::TRDprint& rd, const std::string& comentario) {
    db::Query& n = w.Q_Imprime_Nota;
    db::Query porta("Data_Base");
    LinhasComentadas(porta, comentario,
           {" SELECT porta_impressora FROM MERIX_VEN.TIPO_FATURAMENTO ",
            "  WHERE id_tipo_faturamento = :tipo_faturamento "});
    porta.ParamByName("tipo_faturamento")
        .AsInteger(TipoFaturamento(n.FieldByName("especie").AsString(), n.FieldByName("categoria_pedido_nota").AsString()));
    porta.Open();
    // Abort leaves the routine after the message, so the assignment of the port is reached only
    // with a row at hand.
    if (porta.Eof()) {
        ui::Messages::MessageDlg(kMensagemSemPorta, ui::MsgDlgType::mtWarning, ui::mbOK);
        ui::Abort();
    }
    rd.PortaComunicacao = porta.FieldByName("porta_impressora").AsString();
}

Gravacao GravacaoNumeroProprio(TF_Nota_Faturada& w, const std::string& serie, const std::string& comentario) {
    db::Query& n = w.Q_Imprime_Nota;
    const db::Value notaSaida = n.FieldByName("sequencial_nota_saida").AsVariant();
    const db::Value pedido = n.FieldByName("sequencial_pedido").AsVariant();
    // The lambda copies the series, keys and comment, so it no longer depends on the query's row.
    return {[=] { GravaNumeroProprio(serie, notaSaida, pedido, comentario); },
            n.FieldByName("nota_saida").AsFloat()};
}

double EmpresaDaLista(TF_Nota_Faturada& w) {
    db::Query& lista = w.Q_Nota_Fiscal;
    db::Query consulta("Data_Base");
    consulta.SQL.Add(" SELECT /*PRG#6197*/ codigo_empresa");
    consulta.SQL.Add("   FROM merix_mat.nota_saida");
    consulta.SQL.Add("  WHERE sequencial_nota_saida = :nota_saida");
    consulta.ParamByName("nota_saida")
        .AsVariant(lista.Active() && !lista.Eof() ? lista.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsVariant() : db::Value());
    consulta.Open();
    return consulta.Eof() ? 0 : consulta.FieldByName("codigo_empresa").AsFloat();
}

void ImprimeSelecaoNumerada(TF_Nota_Faturada& w, print::TRDprint& rd, const std::function<void()>& imprime,
                            Gravacao (*gravacao)(TF_Nota_Faturada&, double)) {
    if (!w.PrintDialog1.Execute()) return;
    TrabalhoNotas trabalho(rd);
    rd.Abrir();
    // A preview is a look at the pages: it cannot print, so nothing is written back.
    const bool preview = rd.OpcoesPreview.Preview;
    rd.OpcoesPreview.BotaoImprimir = preview ? print::Inativo : print::Ativo;
    ReabreImpressaoPorChaves(w);
    db::Query& n = w.Q_Imprime_Nota;
    while (!n.Eof()) {
        // NotaInicial 0 means that each invoice draws its number by its own company. Otherwise the
        // window's ProximaNota is used and raised below: starting at 500, three printed invoices
        // get 500, 501 and 502.
        if (w.NotaInicial == 0) w.ProximaNota = trabalho.Sorteia(n.FieldByName("Codigo_Empresa").AsFloat(), false);
        imprime();
        // The write-back is built after printing but before Next, because it reads its keys from
        // the current row and its number from ProximaNota.
        trabalho.NotaConcluida(preview ? Gravacao{} : gravacao(w, w.ProximaNota));
        if (!preview && w.NotaInicial > 0) w.ProximaNota = w.ProximaNota + 1;
        n.Next();
        // The end of the rows is tested first, so the new page is opened only when another invoice
        // follows, and the host is not asked after the last one.
        if (n.Eof() || !ContinuaLote(w)) break;
        rd.Novapagina();
    }
    n.Close();
    trabalho.Fecha();
}

void ImprimeSelecaoCarregamento(TF_Nota_Faturada& w, const std::string& selecao, const std::string& nota,
                                print::TRDprint& rd, int colunas, print::TFonteTamanho fonte,
                                const std::function<void(TrabalhoNotas&)>& imprime) {
    // An invalid key list throws here, before any print job has been created or opened.
    ReabreImpressaoPorLista(w, selecao, nota);
    rd.TamanhoQteLinhas = 66;
    rd.TamanhoQteColunas = colunas;
    rd.FonteTamanhoPadrao = fonte;
    TrabalhoNotas trabalho(rd);
    rd.Abrir();
    // A cancelled set-up drops the job unsent (TrabalhoNotas) and ends the run.
    if (!rd.Setup()) ui::Abort();

    std::set<long long> impressas;
    for (db::Query& n = w.Q_Imprime_Nota; !n.Eof(); n.Next()) {
        // insert reports false for a key already in the set, so rows 10, 11, 10 print two
        // invoices. The continue still advances the query through the loop's own Next.
        if (!impressas.insert(std::llround(n.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat())).second) continue;
        // The current invoice is already in the set, so a size of 1 marks the first one, which
        // uses the page the job opened with.
        if (impressas.size() > 1) rd.Novapagina();
        imprime(trabalho);
        if (!ContinuaLote(w)) break;
    }
    w.Q_Imprime_Nota.Close();
    trabalho.Fecha();
}

namespace {

// Closing first lets the same query serve invoice after invoice; the parameter name is passed in
// because the statements spell it differently. The result is the window's own query, so the next
// call replaces its rows.
db::Query& AbreDaNota(db::Query& q, const char* parametro, TF_Nota_Faturada& w) {
    q.Close();
    q.ParamByName(parametro).AsVariant(w.Q_Imprime_Nota.FieldByName("sequencial_nota_saida").AsVariant());
    q.Open();
    return q;
}

}  // namespace

db::Query& AbreItensPedido(TF_Nota_Faturada& w) { return AbreDaNota(w.Q_Item_Pedido, "seq_nota", w); }

db::Query& AbreTitulosNota(TF_Nota_Faturada& w) {
    return AbreDaNota(w.Q_TituloNota, "Sequencial_Nota_Saida", w);
}

db::Query& AbreResumo(TF_Nota_Faturada& w) { return AbreDaNota(w.Q_Resumo, "Sequencial_nota_saida", w); }

// The mask's full width is 12 characters, so smaller amounts are padded on the left and their
// decimals line up in a column: 1234.5 formats to 8 characters and gets 4 blanks.
std::string Montante(double valor) { return Rotinas::AlinhaDireita(Formata("#,###,##0.00", valor), 12); }

}  // namespace impressao
