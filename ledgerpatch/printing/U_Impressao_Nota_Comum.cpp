#include <csignal>
#include <cstdlib>
#include "ledgerpatch/printing/U_Impressao_Nota_Comum.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "framework/Rotinas.h"
#include "framework/U_MERIX.h"
#include "platform/db/DisplayFormat.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

namespace impressao {

// ---------------------------------------------------------------------------------------------
// Form numbers.

ReservaNumero::~ReservaNumero() {
    try {
        Libera();
    } catch (...) {
        // Unwinding already: the connection's own rollback at close ends the lock.
    }
}

double ReservaNumero::Trava(double codigoEmpresa) {
    db::Query trava("Data_Base");
    db::Database& base = trava.database();
    bool aindaNossa = ativa_ && abriuTransacao_ && base.InTransaction();
    bool jaEmTransacao = base.InTransaction();
    double maior = 0;
    if (codigoEmpresa < 0) {
        trava.SQL.Add("Begin ");
        trava.SQL.Add("lock table merix_mat.nota_saida_sequencia in exclusive mode; ");
        trava.SQL.Add("End; ");
        trava.ExecSQL();
    } else {
        // Only the company's own counter: a clerk looking at company 1's preview holds company 1's
        // next number, and the other companies' clerks draw theirs meanwhile. The table lock of a
        // series draw still waits for it, and it for that.
        // The statement is the same for every invoice of a batch: it is kept with the reservation.
        // The rows it locks are read as they stand once locked, so their highest number is the
        // one the draw goes on from; no second read of them is needed.
        if (!contador_) {
            contador_ = std::make_unique<db::Query>("Data_Base");
            contador_->SQL.Add("select sequencia_nota from merix_mat.nota_saida_sequencia ");
            contador_->SQL.Add(" where codigo_empresa = :empresa for update");
        }
        db::Query& q = *contador_;
        q.Close();
        q.ParamByName("empresa").AsFloat(codigoEmpresa);
        q.Open();
        bool algum = false;
        for (db::Field& numero = q.Fields(0); !q.Eof(); q.Next()) {
            if (numero.IsNull()) continue;
            const double n = numero.AsFloat();
            if (!algum || n > maior) maior = n;
            algum = true;
        }
        q.Close();
        maior = algum ? maior : std::nan("");
    }
    // A transaction opened by the lock is this reservation's; one that was open before belongs to
    // whoever opened it.
    abriuTransacao_ = aindaNossa || (!jaEmTransacao && base.InTransaction());
    ativa_ = true;
    return maior;
}

double ReservaNumero::SorteiaSerie(double codigoEmpresa, const std::string& proxima) {
    Trava();
    db::Query q("Data_Base");
    q.SQL.setText(proxima);
    q.ParamByName("empresa").AsFloat(codigoEmpresa);
    q.Open();
    const double nota = q.Fields(0).IsNull() ? 1 : q.Fields(0).AsFloat();
    q.Close();
    return nota;
}

double ReservaNumero::Sorteia(double codigoEmpresa, bool regraSeisDigitos) {
    const double maior = Trava(codigoEmpresa);
    if (std::isnan(maior)) {
        Libera();
        throw std::runtime_error("A empresa " + TextoNumero(codigoEmpresa) +
                                 " não tem numeração de notas (MERIX_MAT.NOTA_SAIDA_SEQUENCIA): nada foi impresso.");
    }
    double nota = maior + 1;
    if (regraSeisDigitos) nota = RegraSeisDigitos(nota);
    return nota;
}

void ReservaNumero::Libera() {
    if (!ativa_) return;
    ativa_ = false;
    bool nossa = abriuTransacao_;
    abriuTransacao_ = false;
    if (!nossa) return;
    db::Database* base = db::Database::find("Data_Base");
    if (base && base->InTransaction()) base->Rollback();
}

double RegraSeisDigitos(double nota) {
    std::string t = TextoNumero(nota);
    if (t.size() > 6 && t.compare(t.size() - 6, 6, "000000") == 0) return nota + 1;
    return nota;
}

std::string TextoNumero(double nota) {
    if (nota == std::floor(nota) && std::fabs(nota) < 1e15) return std::to_string(std::llround(nota));
    return db::formatNumberLocale(nota);
}

std::string NumeroFormulario(double nota) { return db::formatFloat("000000", nota); }

std::string NumeroSeisDigitos(double nota, bool mascaraCurto) {
    std::string t = TextoNumero(nota);
    if (t.size() > 6) return t.substr(t.size() - 6);
    return mascaraCurto ? NumeroFormulario(nota) : t;
}

std::string TituloNaNota(const std::string& numeroTitulo, double nota) {
    auto traco = numeroTitulo.find('-');
    return TextoNumero(nota) + (traco == std::string::npos ? std::string() : numeroTitulo.substr(traco));
}

// ---------------------------------------------------------------------------------------------
// The own-number write-back.

void GravaNumeroProprio(double codigoEmpresa, const db::Value& sequencialNotaSaida,
                        const db::Value& sequencialPedido) {
    std::string serie = "1";
    {
        db::Query parametros("Data_Base");
        parametros.SQL.Add("SELECT controla_numeracao_nota, serie ");
        parametros.SQL.Add("  FROM merix_ven.parametros ");
        parametros.SQL.Add(" WHERE codigo_empresa = :empresa ");
        parametros.ParamByName("empresa").AsFloat(codigoEmpresa);
        parametros.Open();
        if (!parametros.Eof() && parametros.FieldByName("controla_numeracao_nota").AsFloat() != 0)
            serie = parametros.FieldByName("serie").AsString();
    }
    GravaNumeroProprio(serie, sequencialNotaSaida, sequencialPedido, "/*PRG#7592*/");
}

void GravaNumeroProprio(const std::string& serie, const db::Value& sequencialNotaSaida,
                        const db::Value& sequencialPedido, const std::string& comentario) {
    const std::string c = comentario.empty() ? std::string() : comentario + " ";
    db::Query grava("Data_Base");
    grava.SQL.Add(" BEGIN ");
    grava.SQL.Add(" UPDATE " + c + "MERIX_MAT.NOTA_SAIDA ");
    grava.SQL.Add("    SET SITUACAO = 'I', ");
    grava.SQL.Add("        SERIE    = :serie  ");
    grava.SQL.Add("  WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida; ");
    grava.SQL.Add(" UPDATE " + c + "MERIX_VEN.PEDIDO ");
    grava.SQL.Add("    SET DATA_IMPRESSAO_NOTA = SYSDATE ");
    grava.SQL.Add("  WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido; ");
    grava.SQL.Add(" COMMIT; ");
    grava.SQL.Add(" END; ");
    grava.ParamByName("serie").AsString(serie);
    grava.ParamByName("sequencial_nota_saida").AsVariant(sequencialNotaSaida);
    grava.ParamByName("sequencial_pedido").AsVariant(sequencialPedido);
    grava.ExecSQL();
}

Gravacao GravacaoNumeroProprio(double codigoEmpresa, const db::Value& sequencialNotaSaida,
                               const db::Value& sequencialPedido, double nota) {
    return {[=] { GravaNumeroProprio(codigoEmpresa, sequencialNotaSaida, sequencialPedido); }, nota,
            NomeDaNota(db::Value(nota), sequencialNotaSaida)};
}

std::string NomeDaNota(const db::Value& numero, const db::Value& chave) {
    if (!numero.isNull() && numero.asFloat() > 0) return TextoNumero(numero.asFloat());
    return "de chave " + (chave.isNull() ? std::string("?") : TextoNumero(chave.asFloat()));
}

// ---------------------------------------------------------------------------------------------
// The print job of a batch of invoices.

TrabalhoNotas::TrabalhoNotas(print::TRDprint& rd) : rd_(rd) {}

TrabalhoNotas::~TrabalhoNotas() {
    if (fechado_) return;
    // Left by an error: the invoice in progress and any waiting for a preview leave no page and
    // no number; what was already sent stays sent.
    try {
        rd_.Abandona();
    } catch (...) {
        // Unwinding already; the error that got us here is the one reported.
    }
    pendentes_.clear();
    try {
        Libera();
    } catch (...) {
    }
}

void TrabalhoNotas::Libera() {
    sorteado_ = false;
    reserva_.Libera();
}

double TrabalhoNotas::Sorteia(double codigoEmpresa, bool regraSeisDigitos) {
    double nota = reserva_.Sorteia(codigoEmpresa, regraSeisDigitos);
    // Numbers held for invoices of this job that are not written yet are not free.
    for (const Pendente& p : pendentes_)
        if (p.sorteado && p.empresa == codigoEmpresa && nota <= p.numero)
            nota = regraSeisDigitos ? RegraSeisDigitos(p.numero + 1) : p.numero + 1;
    sorteado_ = true;
    empresa_ = codigoEmpresa;
    numero_ = nota;
    seisDigitos_ = regraSeisDigitos;
    return nota;
}

double TrabalhoNotas::SorteiaSerie(double codigoEmpresa, const std::string& proxima) {
    double nota = reserva_.SorteiaSerie(codigoEmpresa, proxima);
    for (const Pendente& p : pendentes_)
        if (p.sorteado && p.empresa == codigoEmpresa && nota <= p.numero) nota = p.numero + 1;
    sorteado_ = true;
    empresa_ = codigoEmpresa;
    numero_ = nota;
    seisDigitos_ = false;
    return nota;
}

void TrabalhoNotas::NotaConcluida(Gravacao gravacao) {
    const bool sorteado = std::exchange(sorteado_, false);
    if (rd_.LastJob().cancelled) gravacao = {};  // nothing reaches paper: nothing is recorded
    if (rd_.Previsualiza()) {
        const bool guardaNumero = bool(gravacao);
        pendentes_.push_back({std::move(gravacao), rd_.PaginaAtual(), sorteado && guardaNumero, empresa_, numero_,
                              seisDigitos_});
        // A number nothing will be written with is not kept from other workstations, unless the
        // job's lock still holds numbers of invoices waiting to be written.
        bool algumGuardado = false;
        for (const Pendente& p : pendentes_)
            if (p.gravacao) algumGuardado = true;
        if (!algumGuardado) Libera();
        return;
    }
    if (!gravacao) Libera();
    ImprimeEGrava(rd_.PaginaAtual(), gravacao);
}

std::string TrabalhoNotas::Resumo() const {
    // The run stops at the invoice that failed, and invoices are printed in the selection's order.
    std::string texto = "\nAs notas anteriores a ela na seleção foram impressas";
    if (!impressas_.empty()) {
        texto += " (gravadas neste trabalho: ";
        for (std::size_t i = 0; i < impressas_.size(); ++i)
            texto += (i == 0 ? "" : i + 1 == impressas_.size() ? " e " : ", ") + TextoNumero(impressas_[i]);
        texto += ")";
    }
    return texto + "; a impressão parou nela e as notas seguintes não foram impressas.";
}

// What a power cut between an invoice's pages and its write-back leaves, made on purpose:
// ERP_PRINT_KILL_BEFORE_WRITEBACK=N kills the process (SIGKILL, nothing runs after it) once the
// pages of its Nth invoice are out and before that invoice is written back.
void TrabalhoNotas::MorteAntesDaGravacao() {
    static const int alvo = [] {
        const char* v = std::getenv("ERP_PRINT_KILL_BEFORE_WRITEBACK");
        return v ? std::atoi(v) : 0;
    }();
    static int enviadas = 0;
    if (alvo > 0 && ++enviadas == alvo) ::raise(SIGKILL);
}

void TrabalhoNotas::ImprimeEGrava(int paginas, const Gravacao& gravacao) {
    // The pages go out first: the write-back (and the drawn number's lock) waits until the output
    // has taken them, written through to the disk or handed to the queue.
    try {
        // The form the pages carry is noted beside a file, for pages a stopped print leaves there.
        if (gravacao) rd_.DocumentoEmEnvio = TextoNumero(gravacao.nota);
        rd_.EnviaAte(paginas);
    } catch (const print::PrintError& e) {
        rd_.Abandona();
        Libera();
        if (!gravacao) throw print::PrintError(std::string(e.what()) + "\nA nota em curso não foi impressa." + Resumo());
        // The invoice by its own name: the form number drawn for it is given back, and the
        // reprint may give it to another invoice.
        const std::string qual = gravacao.documento.empty() ? "em curso" : gravacao.documento;
        throw print::PrintError(std::string(e.what()) + "\nA nota " + qual +
                                " não foi impressa e nada dela foi gravado: pode simplesmente ser impressa de novo." +
                                Resumo());
    }
    if (!gravacao) return;
    MorteAntesDaGravacao();
    // Then its write-back runs and commits in one short transaction. Should it fail, the pages
    // that went out are taken back, so the output never holds a page nobody recorded.
    auto desfaz = [&] {
        std::string resto;
        try {
            resto = rd_.RetiraUltimoEnvio();
        } catch (const std::exception& e) {
            resto = e.what();
        }
        rd_.Abandona();
        Libera();
        return resto;
    };
    try {
        gravacao();
    } catch (const ui::EAbort&) {
        desfaz();
        throw;
    } catch (const std::exception& e) {
        const std::string resto = desfaz();
        const std::string nota = TextoNumero(gravacao.nota);
        std::string texto = std::string(e.what()) + "\nA nota " +
                            (gravacao.documento.empty() ? "número " + nota : gravacao.documento) +
                            " não foi gravada como impressa";
        if (resto.empty())
            texto += " e suas páginas foram retiradas da saída: pode simplesmente ser impressa de novo.";
        else
            texto += ", mas suas páginas já saíram e não puderam ser retiradas (" + resto +
                     "): inutilize o formulário número " + nota + "; a nota pode ser impressa de novo.";
        throw std::runtime_error(texto + Resumo());
    } catch (...) {
        desfaz();
        throw;
    }
    reserva_.Gravada();
    impressas_.push_back(gravacao.nota);
}

void TrabalhoNotas::GravaPendentes() {
    for (std::size_t i = 0; i < pendentes_.size(); ++i) {
        Pendente& p = pendentes_[i];
        // The first invoice's number is still under the draw's lock; after a write-back has
        // committed, the next number is checked to be still free before its pages go out.
        if (p.gravacao && p.sorteado && i > 0 && reserva_.Sorteia(p.empresa, p.seisDigitos) != p.numero) {
            Libera();
            throw print::PrintError("O número de formulário " + TextoNumero(p.numero) +
                                    " foi usado por outra estação: a impressão parou antes dessa nota." + Resumo());
        }
        ImprimeEGrava(p.paginas, p.gravacao);
    }
    pendentes_.clear();
}

void TrabalhoNotas::Fecha() {
    if (fechado_) return;
    if (!rd_.Previsualiza()) {
        fechado_ = true;
        Libera();
        rd_.Fechar();
        return;
    }
    rd_.AoImprimirPreview = [this](print::TRDprint&) { GravaPendentes(); };
    try {
        rd_.Fechar();
    } catch (...) {
        rd_.AoImprimirPreview = nullptr;
        throw;  // the destructor gives back what was not written
    }
    rd_.AoImprimirPreview = nullptr;
    fechado_ = true;
    // Closed unprinted: nothing was written, every number drawn for the preview is free again.
    pendentes_.clear();
    Libera();
}

std::string DocumentoCliente(const std::string& tipoPessoa, const std::string& documento) {
    if (tipoPessoa == "E") return "00.000.000/0000-00";
    return tipoPessoa == "J" ? FormataCNPJ(documento) : FormataCPF(documento);
}

std::string TextoFreteCif(const db::Field& frete) {
    return "VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ " +
           Formata("#,###,##0.00", frete);
}

// ---------------------------------------------------------------------------------------------

void VerificaLimiteItens(int contagem, int limite) {
    if (contagem <= limite) return;
    ui::Messages::MessageBox(kMensagemLimiteItens, "Informação", ui::MB_OK | ui::MB_ICONINFORMATION);
    ui::Abort();
}

void ImprimeObservacaoPartes(print::TRDprint& rd, const std::string& texto, int& linha, int& contagem,
                             int largura, int coluna) {
    std::string uma = U_MERIX::JuntaLinhas(texto);
    for (int k = 1; k <= 3; ++k) {
        std::string parte = Rotinas::Copia(uma, (k - 1) * largura + 1, largura);
        if (parte.empty()) continue;
        rd.Imp(linha, coluna, parte, print::clNone);
        ++linha;
        ++contagem;
    }
}

void ImprimeLinhas(print::TRDprint& rd, const std::string& texto, int coluna, int linha,
                   const std::function<int()>& proxima, OpcoesTextoLinhas o) {
    bool primeira = true;
    bool terminaEmRetorno = false;
    std::string atual;
    auto descarrega = [&](bool retorno) {
        // The first line of a text printed where it stands is printed even when empty.
        const bool sempre = primeira && !o.primeiraAvanca;
        if (!primeira || o.primeiraAvanca) linha = proxima();
        primeira = false;
        if (retorno && o.mantemRetorno) atual += '\r';
        if (!atual.empty() || sempre) rd.Imp(linha, coluna, atual, print::clNone);
        atual.clear();
    };
    for (char c : texto) {
        if (c == '\r') {
            descarrega(true);
            terminaEmRetorno = true;
        } else if (c != '\n') {
            atual += c;
            terminaEmRetorno = false;
        }
    }
    if (!atual.empty() || (primeira && !o.primeiraAvanca)) descarrega(false);
    if (terminaEmRetorno && o.avancaNoFim) proxima();
}

void ImprimeTextoLinhas(print::TRDprint& rd, const std::string& texto, int& linha, int& contagem, int coluna) {
    ImprimeLinhas(rd, Rotinas::RemoveAcentosSimbolos(texto), coluna, linha,
                  [&] {
                      ++contagem;
                      return ++linha;
                  },
                  {.avancaNoFim = true});
}

// ---------------------------------------------------------------------------------------------
// Continuous sheets.

void FolhasContinuas::ProximaLinha(int linhas) {
    linha += 1 + extra_;
    contagem += linhas;
    extra_ = linhas - 1;
    const int limite = continuada_ && limiteContinuacao > 0 ? limiteContinuacao : limite_;
    if (contagem <= limite) return;
    TransportaPagina();
    contagem = 1 + linhas;  // the carried amount and this row
}

int FolhasContinuas::Folhas(int linhas, int primeira, int seguintes) {
    if (linhas <= 0) return 0;
    if (seguintes < 0) seguintes = primeira - 1;
    if (linhas <= primeira || seguintes <= 0) return 1;
    return 1 + (linhas - primeira + seguintes - 1) / seguintes;
}

void FolhasContinuas::ImprimeTransporte(const LinhaTransporte& l) {
    const std::string valor = Formata(l.mascara, total);
    auto Imprime = [&](int coluna, const std::string& texto) {
        if (l.fonte) rd_.ImpF(linha, coluna, texto, *l.fonte, print::clNone);
        else rd_.Imp(linha, coluna, texto, print::clNone);
    };
    if (l.colunaValor == 0) {
        Imprime(l.coluna, l.texto + valor);
        return;
    }
    Imprime(l.coluna, l.texto);
    Imprime(l.colunaValor, Rotinas::PreencheEsquerda(valor, l.largura));
}

void FolhasContinuas::TransportaPagina() {
    ImprimeTransporte(saida);
    const int fimTexto = saida.coluna + Rotinas::Comprimento(saida.texto) - 1;
    const int fimValor = saida.colunaValor == 0
                             ? fimTexto + Rotinas::Comprimento(Formata(saida.mascara, total))
                             : saida.colunaValor + std::max(saida.largura, Rotinas::Comprimento(Formata(saida.mascara, total))) - 1;
    InutilizaTotais(linha, saida.coluna, std::max(fimTexto, fimValor));
    if (fechaFolha) fechaFolha();
    rd_.Novapagina();
    cabecalho_();  // sets the sheet's first body row and a count of 0
    ++linha;
    ImprimeTransporte(entrada);
    continuada_ = true;
    ++linha;
}

void FolhasContinuas::InutilizaTotais(int linha, int de, int ate) {
    for (const GrupoEstrelas& g : estrelas_) {
        const int fim = g.coluna + Rotinas::Comprimento(g.estrelas) - 1;
        if (g.linha == linha && g.coluna <= ate && fim >= de) continue;
        rd_.Imp(g.linha, g.coluna, g.estrelas, print::clNone);
    }
}

void FolhasContinuas::ImprimeTextoLinhas(const std::string& texto, int coluna) {
    impressao::ImprimeLinhas(rd_, Rotinas::RemoveAcentosSimbolos(texto), coluna, linha, [&] {
        ProximaLinha();
        return linha;
    });
}

// ---------------------------------------------------------------------------------------------

std::string Formata(const std::string& mascara, double valor) { return db::formatFloat(mascara, valor); }

std::string Formata(const std::string& mascara, const db::Field& campo) {
    return db::formatFloat(mascara, campo.AsFloat());
}

std::string Formata(const db::NumberMask& mascara, const db::Field& campo) {
    return db::formatFloat(mascara, campo.AsFloat());
}

std::string Copia(std::string_view texto, int inicio, int n) { return Rotinas::Copia(texto, inicio, n); }

namespace {

// A document number cut into pieces of these lengths (characters, as Copia counts them), a mark
// before every piece after the first: a shorter number leaves its last pieces empty, the marks
// still written, and what is past the last piece is dropped. One string is built, not one per
// piece and mark.
std::string Documento(std::string_view c, std::initializer_list<int> pecas, const char* marcas) {
    std::string r;
    r.reserve(c.size() + pecas.size());
    int i = 1;
    for (const int n : pecas) {
        if (i > 1) r += *marcas++;
        r += Copia(c, i, n);
        i += n;
    }
    return r;
}

}  // namespace

std::string FormataCNPJ(const std::string& c) { return Documento(c, {2, 3, 3, 4, 2}, "../-"); }

std::string FormataCPF(const std::string& c) { return Documento(c, {3, 3, 3, 2}, "..-"); }

namespace {

// QuebraTexto for text of plain ASCII, where a character is a byte: the words are cut out of the
// text in place and each line's length is kept as it grows, not counted again at every word.
std::vector<std::string> QuebraTextoAscii(std::string_view texto, int largura) {
    std::vector<std::string> linhas;
    std::string linha;
    const std::size_t max = std::size_t(largura);
    auto fechaPalavra = [&](std::string_view palavra) {
        if (palavra.empty()) return;
        while (palavra.size() > max) {
            if (!linha.empty()) {
                linhas.push_back(std::move(linha));
                linha.clear();
            }
            linhas.emplace_back(palavra.substr(0, max));
            palavra.remove_prefix(max);
        }
        if (linha.empty()) linha.assign(palavra);
        else if (linha.size() + 1 + palavra.size() <= max) {
            linha += ' ';
            linha.append(palavra);
        } else {
            linhas.push_back(std::move(linha));
            linha.assign(palavra);
        }
    };
    std::size_t inicio = 0;
    for (std::size_t i = 0; i < texto.size(); ++i)
        if (texto[i] == ' ' || texto[i] == '\t') {
            fechaPalavra(texto.substr(inicio, i - inicio));
            inicio = i + 1;
        }
    fechaPalavra(texto.substr(inicio));
    if (!linha.empty()) linhas.push_back(std::move(linha));
    return linhas;
}

}  // namespace

std::vector<std::string> QuebraTexto(const std::string& texto, int largura) {
    largura = std::max(largura, 1);  // a line holds a character at least: a long word always ends
    if (std::all_of(texto.begin(), texto.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return QuebraTextoAscii(texto, largura);
    std::vector<std::string> linhas;
    std::string linha, palavra;
    auto fechaPalavra = [&] {
        if (palavra.empty()) return;
        while (Rotinas::Comprimento(palavra) > largura) {
            if (!linha.empty()) {
                linhas.push_back(linha);
                linha.clear();
            }
            linhas.push_back(Rotinas::Copia(palavra, 1, largura));
            palavra = Rotinas::Copia(palavra, largura + 1, Rotinas::Comprimento(palavra));
        }
        if (linha.empty()) linha = palavra;
        else if (Rotinas::Comprimento(linha) + 1 + Rotinas::Comprimento(palavra) <= largura) linha += " " + palavra;
        else {
            linhas.push_back(linha);
            linha = palavra;
        }
        palavra.clear();
    };
    for (char c : texto) {
        if (c == ' ' || c == '\t') fechaPalavra();
        else palavra += c;
    }
    fechaPalavra();
    if (!linha.empty()) linhas.push_back(linha);
    return linhas;
}

db::Field& CamposPorNome::operator()(const char* nome) {
    db::Field*& campo = campos_[nome];
    if (!campo) campo = &dados_.FieldByName(nome);
    return *campo;
}

RegistrosInscricao::RegistrosInscricao() {
    q_.SQL.Add("Select merix.formata_rg_inscricao(:inscricao, :tipo_pessoa, :uf ) INSCRICAO_ESTADUAL_CLIENTE From DUAL ");
}

std::string RegistrosInscricao::operator()(const db::Value& inscricao, const db::Value& tipoPessoa, const db::Value& uf) {
    q_.Close();
    q_.ParamByName("inscricao").AsVariant(inscricao);
    q_.ParamByName("tipo_pessoa").AsVariant(tipoPessoa);
    q_.ParamByName("uf").AsVariant(uf);
    q_.Open();
    return q_.FieldByName("INSCRICAO_ESTADUAL_CLIENTE").AsString();
}

std::string RegistroInscricao(const db::Value& inscricao, const db::Value& tipoPessoa, const db::Value& uf) {
    return RegistrosInscricao()(inscricao, tipoPessoa, uf);
}

std::vector<std::string> QuebraTextoAspas(const std::string& texto, int largura) {
    const std::u32string t = QString::fromStdString(texto).toStdU32String();
    const int n = int(t.size());
    // Positions inside a quoted passage (the marks included) cannot end a line.
    std::vector<bool> citado(t.size(), false);
    for (int k = 0; k < n; ++k) {
        if (t[k] != U'"' && t[k] != U'\'') continue;
        int fim = k + 1;
        while (fim < n && t[fim] != t[k]) ++fim;
        if (fim == n) continue;  // unmatched: an apostrophe, not a quotation
        for (int j = k; j <= fim; ++j) citado[j] = true;
        k = fim;
    }
    auto Quebra = [&](int j) { return (t[j] == U' ' || t[j] == U'\t') && !citado[j]; };

    std::vector<std::string> linhas;
    int inicio = 0;
    while (inicio < n) {
        if (n - inicio <= largura) {  // the rest fits
            linhas.push_back(QString::fromStdU32String(t.substr(inicio)).toStdString());
            break;
        }
        int corte = -1;
        for (int j = inicio + 1; j < n && j - inicio < largura; ++j)
            if (Quebra(j)) corte = j;
        if (corte < 0)
            for (int j = inicio + std::max(1, largura); j < n; ++j)
                if (Quebra(j)) {
                    corte = j;
                    break;
                }
        const int fim = corte < 0 ? n : corte + 1;
        linhas.push_back(QString::fromStdU32String(t.substr(inicio, fim - inicio)).toStdString());
        inicio = fim;
    }
    return linhas;
}

// ---------------------------------------------------------------------------------------------
// The second client group's frame: item lines, observation pieces, printer ports, series and the
// selection's companies.

int LinhasDoItem(db::Query& item) {
    if (!item.FieldByName("codigo_produto").IsNull() || item.FieldByName("observacao_corpo").IsNull()) return 1;
    int linhas = 0;
    bool resto = false;
    for (char c : item.FieldByName("observacao_corpo").AsString()) {
        if (c == '\n') continue;
        if (c == '\r') {
            ++linhas;
            resto = false;
        } else {
            resto = true;
        }
    }
    return std::max(1, linhas + (resto ? 1 : 0));
}

void ImprimeObservacaoPartes(print::TRDprint& rd, const std::string& texto, int& linha, int& contagem,
                             const PecaObservacao (&pecas)[3], const print::TFonte* fonte) {
    const std::string uma = U_MERIX::JuntaLinhas(texto);
    int inicio = 1;
    for (const PecaObservacao& p : pecas) {
        const std::string parte = Rotinas::Copia(uma, inicio, p.largura);
        inicio += p.largura;
        if (parte.empty()) continue;
        if (fonte) rd.ImpF(linha, p.coluna, parte, *fonte, print::clNone);
        else rd.Imp(linha, p.coluna, parte, print::clNone);
        ++linha;
        ++contagem;
    }
}

// A statement's lines, the layout's ticket comment after the first line's leading keyword.
void LinhasComentadas(db::Query& q, const std::string& comentario, std::initializer_list<const char*> linhas) {
    bool primeira = true;
    for (const char* l : linhas) {
        std::string linha = l;
        if (primeira && !comentario.empty()) {
            const auto p = linha.find_first_not_of(' ');
            const auto fim = linha.find(' ', p);
            linha.insert(fim == std::string::npos ? linha.size() : fim, " " + comentario);
        }
        primeira = false;
        q.SQL.Add(linha);
    }
}

int TipoFaturamento(const std::string& especie, const std::string& categoria) {
    if (especie == "NS" && categoria == "99") return 4;
    if (especie == "NA" && categoria == "150") return 5;
    return 3;
}

std::string SerieObrigatoria(double codigoEmpresa, const std::string& comentario) {
    db::Query parametros("Data_Base");
    LinhasComentadas(parametros, comentario,
           {"select controla_numeracao_nota, serie from merix_ven.parametros ", " where codigo_empresa = :empresa "});
    parametros.ParamByName("empresa").AsFloat(codigoEmpresa);
    parametros.Open();
    if (parametros.Eof() || parametros.FieldByName("serie").IsNull()) {
        ui::Messages::MessageDlg("É necessário informar a Série no Cadastro de Parâmetros de Vendas, na aba "
                                 "Faturamento, para a empresa " +
                                     TextoNumero(codigoEmpresa) + ".",
                                 ui::MsgDlgType::mtWarning, ui::mbOK);
        ui::Abort();
    }
    return parametros.FieldByName("serie").AsString();
}

std::set<double> EmpresasDaSelecao() {
    std::set<double> empresas;
    db::Query selecao("Data_Base");
    selecao.SQL.Add("SELECT DISTINCT N.CODIGO_EMPRESA FROM MERIX_MAT.NOTA_SAIDA N");
    selecao.SQL.Add(" WHERE N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM MERIX.CLAUSULA_IN WHERE CHAVE = 0)");
    selecao.Open();
    for (; !selecao.Eof(); selecao.Next()) empresas.insert(selecao.FieldByName("CODIGO_EMPRESA").AsFloat());
    return empresas;
}

std::string TextoEmpresas(const std::set<double>& empresas, double exceto) {
    std::vector<std::string> nomes;
    for (double e : empresas)
        if (e != exceto) nomes.push_back(TextoNumero(e));
    std::string texto;
    for (std::size_t i = 0; i < nomes.size(); ++i)
        texto += (i == 0 ? "" : i + 1 == nomes.size() ? " e " : ", ") + nomes[i];
    return texto;
}

}  // namespace impressao
