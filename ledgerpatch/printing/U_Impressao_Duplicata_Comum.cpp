/*
 * Takes titles from query to printer: a statement is opened for the selected invoices, a layout
 * function supplied by the caller turns each row into a block, and the blocks become one byte
 * string sent raw. ImprimeBlocos ties these steps together and marks titles only if the sending
 * did not throw. The helpers work on the window's own components, so opening titles replaces the
 * SQL of Q_Impressao_Duplicata and writing out an amount changes Extenso1.
 */
#include "ledgerpatch/printing/U_Impressao_Duplicata_Comum.h"

#include <atomic>

#include <QCoreApplication>
#include <QDir>
#include <QString>

#include <stdexcept>

#include "framework/Rotinas.h"
#include "framework/Transacao.h"
#include "framework/U_MERIX.h"
#include "platform/db/DisplayFormat.h"
#include "ledgerpatch/printing/U_Impressao_Nota_Saida_Comum.h"
#include "platform/print/Output.h"

namespace impressao::duplicata {

// The added text starts with "and", so the base statement must already have its WHERE, call the
// invoice table nf and carry no ORDER BY.
std::string PorNotas(const std::string& base) {
    return base + "\n" + "and nf.sequencial_nota_saida in ( SELECT NUMERO FROM MERIX.CLAUSULA_IN WHERE CHAVE = 0) " +
           "\n" + "order by nf.nota_saida";
}

bool TemMarchant(TF_Nota_Faturada& w) {
    db::Query& lista = w.Q_Nota_Fiscal;
    db::Query& marchant = w.Q_VerificaMarchant;
    marchant.Close();
    // With the list closed or at its end the parameter gets an empty value instead of a field read
    // without a row.
    marchant.ParamByName("SEQUENCIAL_ROMANEIO")
        .AsVariant(lista.Active() && !lista.Eof() ? lista.FieldByName("SEQUENCIAL_ROMANEIO").AsVariant() : db::Value());
    marchant.Open();
    return marchant.FieldByName("QUANTIDADE").AsFloat() > 0;
}

// The query returned is the window's own: another call replaces its rows. It is at Eof when no
// statement gave a title.
db::Query& AbreTitulosPorNotas(TF_Nota_Faturada& w) {
    db::Query& q = w.Q_Impressao_Duplicata;
    auto Abre = [&](const std::string& base) {
        q.Close();
        q.SQL.Clear();
        q.SQL.setText(PorNotas(base));
        q.Open();
    };
    Abre(w.SQLBaseDuplicata);
    // The dealer's statement serves this print only: the window's base statement is kept, so a
    // later print of other invoices reads their own titles again.
    if (q.Eof() && TemMarchant(w)) Abre(w.Q_Duplicata_Marchant.SQL.Text());
    q.First();
    return q;
}

std::string Maiusculas(const std::string& texto) {
    // By character, not by byte: an accented letter of the UTF-8 text ("março") is one letter too.
    return QString::fromStdString(texto).toUpper().toStdString();
}

std::array<std::string, 3> ExtensoNoventa(TF_Nota_Faturada& w, double valor) {
    w.Extenso1.Value = valor;
    const std::string texto = w.Extenso1.Text();
    std::array<std::string, 3> partes;
    // Pieces start at characters 1, 91 and 181; a cut may fall inside a word, and text past 270 is
    // dropped.
    for (int k = 0; k < 3; ++k) partes[std::size_t(k)] = Maiusculas(Rotinas::Copia(texto, k * 90 + 1, 90));
    return partes;
}

std::array<std::string, 3> ExtensoAsteriscos(TF_Nota_Faturada& w, double valor) {
    w.Extenso1.Value = valor;
    // The 135 asterisks alone outnumber the 3 x 43 = 129 characters taken, so even a short amount
    // fills the three pieces.
    const std::string texto = Rotinas::TiraEspacos(w.Extenso1.Text() + " " + std::string(135, '*'));
    std::array<std::string, 3> partes;
    for (int k = 0; k < 3; ++k)
        partes[std::size_t(k)] = Maiusculas(Rotinas::RemoveAcentosSimbolos(Rotinas::Copia(texto, k * 43 + 1, 43)));
    return partes;
}

std::string Data(const db::Field& campo) {
    if (campo.IsNull()) return {};
    return db::formatDateTime("dd/mm/yyyy", campo.AsDateTime().days);
}

Bloco::Bloco() { linhas[0] = "\x1b\x0f"; }

std::string Bytes(const std::vector<Bloco>& blocos, print::TTabelaCaracteres tabela) {
    std::string bytes;
    auto Linha = [&](const std::string& texto) {
        const std::u16string u = QString::fromStdString(texto).toStdU16String();
        // Codes below 0x80 pass unchanged, which keeps the escape sequences intact. "ç" is a
        // single UTF-16 unit and so leaves as one byte, not the two it has in UTF-8.
        for (char16_t ch : u) bytes += char(ch < 0x80 ? ch : print::ToTabela(ch, tabela));
        bytes += "\r\n";
    };
    // Empty lines go out too, so the next title starts exactly 36 lines further down.
    for (const Bloco& b : blocos)
        for (const std::string& l : b.linhas) Linha(l);
    Linha("\x1b\x12");
    return bytes;
}

void EnviaBruto(print::TRDprint& rd, const std::string& bytes, const char* prefixo, const char* documentos) {
    using K = print::Destination::Kind;
    // Refused before anything is written; the preview option counts even when the destination is a
    // queue.
    const print::Destination& destino = rd.Destino;
    if (destino.kind == K::Pdf || destino.kind == K::Preview || rd.OpcoesPreview.Preview)
        throw print::PrintError(std::string(documentos) +
                                " saem em texto para a impressora: não há PDF nem visualização delas.");
    // Process id and counter keep runs apart: the third run of process 4120 writes
    // duplicatas-4120-3.prn.
    static std::atomic<int> execucao = 0;
    const std::string arquivo = QDir::temp()
                                    .filePath(QString("%1-%2-%3.prn")
                                                  .arg(prefixo)
                                                  .arg(QCoreApplication::applicationPid())
                                                  .arg(++execucao))
                                    .toStdString();
    // Declared before the file is written, so the file is removed on return and also when the
    // writing or the sending throws.
    struct Remove {
        std::string caminho;
        ~Remove() { QFile::remove(QString::fromStdString(caminho)); }
    } remove{arquivo};
    print::WriteFile(arquivo, bytes, false);
    switch (destino.kind) {
    case K::EscpQueue: print::SendToQueue(destino.queue, bytes); break;
    case K::Text:
    case K::Escp: print::WriteFile(destino.path, bytes, true); break;
    default: break;  // memory: the run's file only
    }
}

std::string LinhaValores(db::Query& q, int antesNota, int antesVencimento) {
    return Rotinas::Espacos(antesNota) + NumeroFormulario(q.FieldByName("nota_saida").AsFloat()) + Rotinas::Espacos(17) +
           Formata("###,###,##0.00", q.FieldByName("valor")) + Rotinas::Espacos(17) +
           q.FieldByName("numero_titulo").AsString() + Rotinas::Espacos(antesVencimento) +
           Data(q.FieldByName("data_vencimento"));
}

void ImprimeBlocos(TF_Nota_Faturada& w, db::Query& q, const std::function<void(db::Query&, Bloco&)>& monta,
                   bool marca) {
    std::vector<Bloco> blocos;
    std::vector<db::Value> titulos;
    // Starts at the query's current row. The title's key is read after monta, which therefore must
    // not move the cursor.
    for (; !q.Eof(); q.Next()) {
        blocos.emplace_back();
        monta(q, blocos.back());
        if (marca) titulos.push_back(q.FieldByName("sequencial_titulo_receber").AsVariant());
    }
    q.Close();
    // Marked only once the printer has them.
    EnviaBruto(w.RDPrintDup, Bytes(blocos, w.RDPrintDup.TabelaCaracteres));
    MarcaImpressas(titulos);
}

void MarcaImpressas(const std::vector<db::Value>& titulos) {
    // Empty when ImprimeBlocos ran without marca or met no row: no transaction is opened.
    if (titulos.empty()) return;
    db::Query marca("Data_Base");
    fw::EmTransacao(marca.database(), [&] {
        marca.SQL.Add("update MERIX_FIN.TITULO_RECEBER set situacao_duplicata = 'I' ");
        marca.SQL.Add(" where sequencial_titulo_receber = :p_sequencial_titulo_receber ");
        marca.SQL.Add("   and situacao_duplicata = 'G' ");
        // A title listed twice does no harm: its second update no longer finds 'G' and changes no
        // row.
        for (const db::Value& t : titulos) {
            marca.ParamByName("p_sequencial_titulo_receber").AsVariant(t);
            marca.ExecSQL();
        }
    });
}

std::string DocumentoTitulo(const std::string& tipoPessoa, const std::string& documento,
                            const std::string& numeroTitulo) {
    std::string d = documento;
    try {
        // Any type other than "J", an empty one included, is formatted as a person's number.
        return tipoPessoa == "J" ? U_MERIX::FormataCNPJ(d) : U_MERIX::FormataCPF(d);
    } catch (const std::invalid_argument&) {
        throw std::runtime_error("O título " + numeroTitulo + " não foi impresso: o documento do cliente (\"" +
                                 documento + "\") não tem dígitos.");
    }
}

}  // namespace impressao::duplicata
