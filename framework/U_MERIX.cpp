/*
 * Answers small questions for windows and print routines: it reads companies, users, roles,
 * settings and sequences from an Oracle database, and formats or checks text without it. Most
 * database helpers build a Consulta, bind their parameters and then open or execute it, so the
 * query ends with the call; RelogioServidor keeps its query for repeated readings. Values travel
 * as bound parameters, while names that must stand in the statement text pass through ChecaNomeSQL
 * first. A row that is not found usually gives an empty value, zero or null, but database errors
 * pass to the caller except where a helper catches them.
 */
#include "framework/U_MERIX.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QImage>
#include <QString>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "framework/ExpressaoSQL.h"
#include "framework/Rotinas.h"
#include "platform/db/OraError.h"
#include "platform/report/Report.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Messages.h"

namespace U_MERIX {

namespace {

// A query on "Data_Base" for one helper call.
struct Consulta {
    // Constructing a Consulta only collects the statement, one list element per SQL line. The
    // caller must bind the parameters before calling Open or ExecSQL.
    db::Query q{"Data_Base"};
    explicit Consulta(std::initializer_list<std::string> linhas) {
        for (const auto& l : linhas) q.SQL.Add(l);
    }
};

// Reads one identifier starting at i and leaves i on the first character after it. It must begin
// with a letter or underscore; digits, $ and # are accepted only after that. The unsigned char
// casts are needed because the character functions are undefined for negative values, which
// accented bytes can have.
bool identificador(const std::string& s, size_t& i) {
    if (i >= s.size() || !(std::isalpha(static_cast<unsigned char>(s[i])) || s[i] == '_')) return false;
    while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '_' || s[i] == '$' || s[i] == '#'))
        ++i;
    return true;
}

// Reads identifiers separated by dots, with no limit on their number. Each dot must be followed by
// another identifier, so "MERIX." fails.
bool nomeQualificado(const std::string& s, size_t& i) {
    if (!identificador(s, i)) return false;
    while (i < s.size() && s[i] == '.') {
        ++i;
        if (!identificador(s, i)) return false;
    }
    return true;
}

}  // namespace

void ChecaNomeSQL(const std::string& nome) {
    std::string t = Rotinas::TiraEspacos(nome);
    size_t i = 0;
    // Both tests are needed: nomeQualificado stops at the first character it does not accept, so
    // "PEDIDO;X" returns true with i at 6, and only the comparison with the length refuses the
    // rest.
    if (!nomeQualificado(t, i) || i != t.size()) throw std::invalid_argument("Nome SQL inválido: " + nome);
}

// Zero or a negative code stands for all companies and needs no query. An unknown code gives an
// empty string, which callers can tell from "<Todas>".
std::string NomeEmpresa(double codigoEmpresa) {
    if (codigoEmpresa <= 0) return "<Todas>";
    Consulta c{"select RAZAO_SOCIAL NOME from MERIX_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"};
    c.q.ParamByName("empresa").AsFloat(codigoEmpresa);
    c.q.Open();
    if (c.q.Eof()) return {};
    // Upper case is made through QString so that accented letters change too; a byte-by-byte
    // conversion would not handle UTF-8.
    return QString::fromStdString(c.q.FieldByName("NOME").AsString()).toUpper().toStdString();
}

// The company is the one the session's package reports, not an argument. Missing row, null logo,
// undecodable bytes and exceptions all end as nullptr, so a caller must test the pointer before
// drawing.
std::unique_ptr<QImage> LogotipoEmpresa() {
    try {
        Consulta c{"SELECT LOGOTIPO FROM MERIX_FIS.EMPRESA", " WHERE CODIGO_EMPRESA = MERIX.PKG_MERIX.GET_EMPRESA"};
        c.q.Open();
        if (c.q.Eof() || c.q.FieldByName("LOGOTIPO").IsNull()) return nullptr;
        db::Blob b = c.q.FieldByName("LOGOTIPO").AsBlob();
        auto img = std::make_unique<QImage>(
            report::imageFromBlob(QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size()))));
        if (img->isNull()) return nullptr;
        return img;
    } catch (...) {
        return nullptr;
    }
}

std::string UsuarioAtual() {
    // The alias is quoted because USER is a reserved word in Oracle. A select from dual returns
    // one row, so no Eof test is made.
    Consulta c{"select user \"USER\" from dual"};
    c.q.Open();
    return c.q.FieldByName("USER").AsString();
}

int EmpresaAtual() {
    Consulta c{"select MERIX.PKG_MERIX.Get_Empresa EMPRESA from dual"};
    c.q.Open();
    return int(c.q.FieldByName("EMPRESA").AsInteger());
}

std::string RamoAtividadeEmpresa(double codigoEmpresa) {
    Consulta c{"SELECT RAMO_ATIVIDADE FROM MERIX_FIS.EMPRESA ", " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA "};
    c.q.ParamByName("CODIGO_EMPRESA").AsFloat(codigoEmpresa);
    c.q.Open();
    return c.q.Eof() ? std::string() : c.q.FieldByName("RAMO_ATIVIDADE").AsString();
}

RelogioServidor::RelogioServidor() { q_.SQL.Add("SELECT SYSDATE \"Data\" FROM DUAL"); }

double RelogioServidor::Agora() {
    // Closing first makes Open run the SELECT again, so the reading is fresh and not the row of
    // the previous call.
    q_.Close();
    q_.Open();
    return q_.FieldByName("Data").AsDateTime().days;
}

double DataHoraServidor() { return RelogioServidor().Agora(); }

// Looks for a grant made directly to the connected user; a role received through another role is
// not found. The name is compared exactly, so an ordinary Oracle role must be given in upper case.
// The session also needs read access to these SYS tables.
bool UsuarioPossuiRole(const std::string& role) {
    Consulta c{"SELECT name USERNAME, user# USER_ID",
               "    FROM sys.user$",
               "    WHERE exists (select * from sys.sysauth$ privs, sys.user$ role",
               "                          where privs.grantee# = user$.user#",
               "                            and privs.privilege# = role.user#",
               "                            and role.name = :ROLE)",
               "      AND name = USER"};
    c.q.ParamByName("ROLE").AsString(role);
    c.q.Open();
    return !c.q.Eof();
}

namespace {
// The statement of BuscaCampo and BuscaCampos: names checked, the columns written again in the
// checked expression language, the key bound as :1.
void preparaBusca(db::Query& q, const std::string& tabela, const std::string& campos, const std::string& campoChave,
                  const std::string& condicao) {
    // Both names are checked before any text is added, since a name cannot be a bound parameter.
    // With table T, columns A, key K and condition "B = 1", the statement becomes SELECT A FROM T
    // WHERE K = :1 AND (B = 1). The parentheses keep an OR inside the condition from escaping the
    // key test.
    ChecaNomeSQL(tabela);
    ChecaNomeSQL(campoChave);
    q.SQL.Add("SELECT " + fw::ReescreveColunas(campos) + " FROM " + tabela + " WHERE " + campoChave + " = :1");
    // The extra condition is a constant of the calling code, never user input.
    if (!condicao.empty()) q.SQL.Add("AND (" + condicao + ")");
}
}  // namespace

// Returns the first column of the first row, or an empty Value when no row matches. The key is
// bound as text here, whereas BuscaCampos binds it with its own type.
db::Value BuscaCampo(const std::string& tabela, const std::string& campo, const std::string& campoChave,
                     const std::string& condicao, const db::Value& valorChave) {
    db::Query q("Data_Base");
    preparaBusca(q, tabela, campo, campoChave, condicao);
    q.ParamByName("1").AsString(valorChave.asString());
    q.Open();
    if (q.Eof()) return {};
    return q.Fields(0).AsVariant();
}

// Copies the first matching row into a list the caller owns, one parameter per column, named after
// the column or its alias. No row gives nullptr, not an empty list.
std::unique_ptr<db::ParamList> BuscaCampos(const std::string& tabela, const std::string& campos,
                                           const std::string& campoChave, const std::string& condicao,
                                           const db::Value& valorChave) {
    db::Query q("Data_Base");
    preparaBusca(q, tabela, campos, campoChave, condicao);
    q.ParamByName("1").AsVariant(valorChave);
    q.Open();
    if (q.Eof()) return nullptr;
    auto lista = std::make_unique<db::ParamList>();
    for (int i = 0; i < q.FieldCount(); ++i) {
        auto& f = q.Fields(i);
        // A null column becomes an empty string and other values become text, but the column's
        // original data type is kept beside them. A caller therefore cannot tell null from empty
        // text.
        lista->add(f.FieldName(), f.IsNull() ? db::Value(std::string()) : db::Value(f.AsString()), f.DataType(),
                   db::ParamDir::InputOutput);
    }
    return lista;
}

db::Value BuscaConfig(const std::string& coluna) {
    // The column name becomes part of the statement, so it has to be checked before the query is
    // built.
    ChecaNomeSQL(coluna);
    db::Query q("Data_Base");
    q.SQL.Add("SELECT " + coluna + " FROM MERIX.CONFIG_MERIX");
    q.Open();
    if (q.Eof()) return {};
    return q.FieldByName(coluna).AsVariant();
}

// Each successful call uses up a number: Oracle does not give NEXTVAL back on rollback, so gaps
// are normal and the function must not be called just to look at the value.
double ProximoSequencial(const std::string& sequencia) {
    std::string nome = Rotinas::TiraEspacos(sequencia);
    // The name check is inside the try, so an invalid name reaches the caller as the same
    // runtime_error as a failed query, not as invalid_argument.
    try {
        ChecaNomeSQL(nome);
        db::Query q("Data_Base");
        q.SQL.Add("SELECT " + nome + ".NEXTVAL SEQUENCIAL FROM DUAL");
        q.Open();
        return q.FieldByName("SEQUENCIAL").AsFloat();
    } catch (const db::OraError& e) {
        // The database's reason tells a missing sequence from a lost connection or a lock.
        throw std::runtime_error("Sequence " + nome + " não existe!\nMotivo: " + e.what());
    } catch (const std::exception&) {
        throw std::runtime_error("Sequence " + nome + " não existe!");
    }
}

// Besides answering, this shows a message box when the category is missing or disabled, so callers
// need not warn again. Code 0 is accepted without a query or message.
bool CategoriaPedidoAtiva(double codigo) {
    if (codigo == 0) return true;
    Consulta c{" Select Ativa ", "   from merix_ven.categoria_pedido ",
               "  where sequencial_categoria_pedido = :sequencial_categoria_pedido"};
    c.q.ParamByName("sequencial_categoria_pedido").AsFloat(codigo);
    c.q.Open();
    if (c.q.Eof()) {
        ui::Messages::MessageBox("Categoria não cadastrada!", "Atenção", ui::MB_OK | ui::MB_ICONWARNING);
        return false;
    }
    if (c.q.FieldByName("Ativa").AsInteger() == 0) {
        ui::Messages::MessageBox("Atenção! Esta categoria está desativada!", "Atenção", ui::MB_OK | ui::MB_ICONERROR);
        return false;
    }
    return true;
}

double LayoutExportacaoAtivo(double idLayout) {
    Consulta c{"SELECT ativo FROM merix_ven.layout_exp WHERE id_layout_exp = :id_layout_exp"};
    c.q.ParamByName("id_layout_exp").AsFloat(idLayout);
    c.q.Open();
    // An unknown layout gives 0, the same answer as a row whose column holds 0.
    return c.q.Eof() ? 0 : c.q.FieldByName("ativo").AsFloat();
}

// This is an ordinary function, so both alternatives are evaluated before the choice. Unlike with
// ?:, an expression that fails or has side effects does so even when it is not chosen.
db::Value IIF(const db::Value& condicao, const db::Value& seVerdadeiro, const db::Value& seFalso) {
    return condicao.asBool() ? seVerdadeiro : seFalso;
}

// Decides by content, not by whether the user typed: in an edit, a value changed and then put back
// counts as unchanged. In an insert, one non-null field is enough, including one filled by code. A
// null, closed or empty dataset gives false.
bool RegistroAlterado(db::Dataset* ds) {
    if (!ds || !ds->Active() || ds->IsEmpty()) return false;
    for (int i = 0; i < ds->FieldCount(); ++i) {
        auto& f = ds->Fields(i);
        // Blobs are judged by their modified flag, which avoids turning large contents into text
        // for the comparison.
        if (f.isBlob()) {
            if (f.Modified()) return true;
            continue;
        }
        if (ds->State() == db::dsEdit) {
            if (f.AsVariant().asString() != f.OldValue().asString()) return true;
        } else if (ds->State() == db::dsInsert) {
            if (!f.IsNull()) return true;
        }
    }
    return false;
}

std::string DiretorioTemporario() {
    std::string t = QDir::tempPath().toStdString();
    // The slash is added only when missing, so a temporary path of "/" does not become "//".
    if (t.empty() || t.back() != '/') t += '/';
    return t;
}

std::string PastaPrivadaUsuario() {
    const std::string pasta = DiretorioTemporario() + "merix-" + std::to_string(::geteuid());
    // Creation is tried first and an existing entry is accepted for now; the checks below then
    // apply to a new and an old folder alike.
    if (::mkdir(pasta.c_str(), 0700) != 0 && errno != EEXIST)
        throw std::runtime_error("Não foi possível criar a pasta " + pasta + ": " + std::strerror(errno));
    struct stat st {};
    // lstat describes the entry itself where stat would follow a link, so a link to a folder fails
    // S_ISDIR here. This must come before chmod, which does follow links.
    if (::lstat(pasta.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        throw std::runtime_error("A pasta " + pasta + " não pertence ao usuário (ou é um atalho) e não será usada.");
    // The mask 077 picks the rights of group and others: mode 0755 leaves 055 and is narrowed,
    // while 0700 leaves 0 and needs no chmod.
    if ((st.st_mode & 077) != 0 && ::chmod(pasta.c_str(), 0700) != 0)
        throw std::runtime_error("Não foi possível proteger a pasta " + pasta + ": " + std::strerror(errno));
    return pasta + "/";
}

std::string NomeMes(int mes) { return Rotinas::NomeMes(mes); }

std::string SubstituiTexto(const std::string& texto, const std::string& procura, const std::string& troca) {
    // An empty search text would be found at the same position forever, so the text is returned
    // unchanged.
    if (procura.empty()) return texto;
    std::string r;
    size_t pos = 0;
    for (;;) {
        size_t at = texto.find(procura, pos);
        if (at == std::string::npos) break;
        r.append(texto, pos, at - pos);
        r += troca;
        // The search resumes after the match in the source text, and the replacement is never
        // scanned again. Replacing "aa" by "b" in "aaa" gives "ba", and a replacement that
        // contains the search text cannot loop.
        pos = at + procura.size();
    }
    r.append(texto, pos, std::string::npos);
    return r;
}

std::string JuntaLinhas(const std::string& texto) {
    // Each line trimmed of blanks and control characters at both ends, the lines joined by a
    // blank, and the whole trimmed again; the lines are read in place, one string is made.
    auto apara = [](std::string_view s) {
        size_t b = 0, e = s.size();
        while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
        while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
        return s.substr(b, e - b);
    };
    const std::string_view t(texto);
    std::string r;
    r.reserve(t.size() + 1);
    size_t i = 0;
    // The bound includes i equal to the size so that an empty text also passes once. A final line
    // break adds no extra line, but an empty line in the middle still adds its blank: "a\n\nb"
    // becomes "a", two blanks, "b".
    while (i <= t.size()) {
        size_t e = t.find_first_of("\r\n", i);
        if (e == std::string_view::npos) e = t.size();
        const std::string_view linha = t.substr(i, e - i);
        if (!(e == t.size() && linha.empty() && i != 0)) {
            r += apara(linha);
            r += ' ';
        }
        if (e >= t.size()) break;
        // A "\r\n" pair counts as one line break; stepping by one there would produce an empty
        // line between the two characters.
        i = e + ((t[e] == '\r' && e + 1 < t.size() && t[e + 1] == '\n') ? 2 : 1);
    }
    const std::string_view inteiro = apara(r);
    // inteiro points into r, so its position and length are saved before r changes. The tail is
    // cut first because erasing the front would shift the saved position.
    const size_t inicio = size_t(inteiro.data() - r.data()), tamanho = inteiro.size();
    r.resize(inicio + tamanho);
    r.erase(0, inicio);
    return r;
}

namespace {
// Rewrites doc in place and also returns it. Each mark is placed before the digit at its position,
// counted without punctuation. With 14 digits, "191" is padded to 00000000000191 and becomes
// 00.000.000/0001-91. Check digits are not verified.
std::string formataDocumento(std::string& doc, size_t digitos, const std::vector<std::pair<size_t, char>>& marcas) {
    std::string so = Rotinas::SoNumeros(doc);
    if (so.empty()) throw std::invalid_argument("'" + doc + "' is not a valid integer value");
    // Read as a number: leading zeros go, then it is written with at least `digitos` digits.
    size_t nz = so.find_first_not_of('0');
    so = nz == std::string::npos ? "0" : so.substr(nz);
    if (so.size() < digitos) so = std::string(digitos - so.size(), '0') + so;
    // Digits beyond the expected length are dropped from the right, after the leading zeros have
    // gone.
    so = so.substr(0, digitos);
    std::string r;
    for (size_t i = 0; i < so.size(); ++i) {
        for (auto& [pos, ch] : marcas)
            if (pos == i) r += ch;
        r += so[i];
    }
    doc = r;
    return r;
}
}  // namespace

std::string FormataCNPJ(std::string& cnpj) { return formataDocumento(cnpj, 14, {{2, '.'}, {5, '.'}, {8, '/'}, {12, '-'}}); }
std::string FormataCPF(std::string& cpf) { return formataDocumento(cpf, 11, {{3, '.'}, {6, '.'}, {9, '-'}}); }

namespace {
// Finds the file this code was loaded from by asking for the address of the function itself, and
// takes the library in the same folder as the default. The setting "inscricao/library" overrides
// it.
std::string bibliotecaInscricao() {
    std::string padrao;
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&bibliotecaInscricao), &info) && info.dli_fname) {
        std::string f = info.dli_fname;
        auto slash = f.rfind('/');
        padrao = (slash == std::string::npos ? std::string(".") : f.substr(0, slash)) + "/libinsce32.so";
    }
    return settings::value("inscricao/library", padrao);
}
}  // namespace

int ValidaInscricaoEstadual(const std::string& inscricao, const std::string& uf) {
    // Only this exact spelling skips the library; other text is passed on with its dots removed
    // and the remaining punctuation kept.
    if (inscricao == "ISENTO") return 0;
    std::string semPontos;
    for (char c : inscricao)
        if (c != '.') semPontos += c;
    // The library is loaded and released on each call. RTLD_NOW makes unresolved symbols fail
    // here, where the error is reported, and not in the middle of the check.
    void* h = dlopen(bibliotecaInscricao().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) throw std::runtime_error("DllInscE32.Dll Checagem Inscrição Estadual não carregada");
    using Fn = int (*)(const char*, const char*);
    auto fn = reinterpret_cast<Fn>(dlsym(h, "ConsisteInscricaoEstadual"));
    if (!fn) {
        dlclose(h);
        throw std::runtime_error("Entrypoint Download não encontrado em DllInscE32.Dll Checagem Inscrição Estadual");
    }
    // The call must finish before dlclose, since fn points into the library's code.
    int r = fn(semPontos.c_str(), uf.c_str());
    dlclose(h);
    return r;
}

// Accepts unaccented letters, digits, "_", "-" and "."; a "+" is refused. Empty text passes, so
// ValidaEmail tests for emptiness itself.
bool CaracteresEmailValidos(const std::string& texto) {
    for (char c : texto) {
        bool ok = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

bool ValidaEmail(const std::string& texto) {
    // A blank address is valid, which lets the field be optional; a caller that requires one must
    // test for it separately.
    if (Rotinas::TiraEspacos(texto).empty()) return true;
    auto arroba = texto.find('@');
    if (arroba == std::string::npos) return false;
    std::string local = texto.substr(0, arroba), dominio = texto.substr(arroba + 1);
    if (local.empty() || dominio.size() < 5) return false;
    // The two-character minimum is counted from the first dot, so it covers everything after it. A
    // second "@" falls into dominio and is refused by the character check.
    auto ponto = dominio.find('.');
    if (ponto == std::string::npos || dominio.size() - ponto - 1 < 2) return false;
    return CaracteresEmailValidos(local) && CaracteresEmailValidos(dominio);
}

// Returns one name=value line per row, ordered by n_value, with the "*BDE*" mark removed from the
// name. The rows are then deleted, so the caller must keep the result: reading again will not
// bring them back. The asterisks are literal in LIKE; only % is a wildcard.
std::string LeParametrosSessao() {
    std::string linhas;
    {
        Consulta c{"select * from merix.merix_session where name like '*BDE*%' order by n_value"};
        c.q.Open();
        while (!c.q.Eof()) {
            std::string nome = SubstituiTexto(c.q.FieldByName("name").AsString(), "*BDE*", "");
            linhas += nome + "=" + c.q.FieldByName("c_value").AsString() + "\n";
            c.q.Next();
        }
    }
    Consulta d{"delete merix.merix_session where name like '*BDE*%'"};
    d.q.ExecSQL();
    return linhas;
}

int64_t CodigoUsuarioAtual() {
    Consulta c{"select uid \"CODIGO_USER\" from dual"};
    c.q.Open();
    return c.q.FieldByName("CODIGO_USER").AsInteger();
}

void SubstituiTextoSQL(db::Query& query, const std::string& procura, const std::string& troca) {
    // Each SQL line is treated separately, so a search text split over two lines is not found.
    for (size_t i = 0; i < query.SQL.Count(); ++i) query.SQL.set(i, SubstituiTexto(query.SQL[i], procura, troca));
}

// InsereClausulaIn only adds rows, so a key that is used again keeps its old values until they are
// removed here.
void LimpaClausulaIn(int chave) {
    Consulta c{"DELETE MERIX.CLAUSULA_IN WHERE CHAVE = :Chave"};
    c.q.ParamByName("Chave").AsInteger(chave);
    c.q.ExecSQL();
}

void InsereClausulaIn(int chave, const db::Value& valor) {
    std::string coluna;
    // The value's type chooses the column that receives it. Integers must fit in 32 bits:
    // 3000000000 does not qualify as an integer here, though the same number held as a float does.
    if (valor.isFloat() || (valor.isInt() && valor.asInt() >= INT32_MIN && valor.asInt() <= INT32_MAX)) coluna = "NUMERO ) ";
    else if (valor.isDate()) coluna = "DATA )";
    else if (valor.isString()) coluna = "CARACTER ) ";
    else throw std::runtime_error("Tipo de dado inválido!");
    Consulta c{"INSERT INTO MERIX.CLAUSULA_IN ( CHAVE , ", coluna, "VALUES ( :CHAVE , :DADOS )"};
    c.q.ParamByName("CHAVE").AsInteger(chave);
    // The value goes as it is (not as text): a date keeps its time and a number its decimals
    // whatever the session's format settings.
    c.q.ParamByName("DADOS").AsVariant(valor);
    c.q.ExecSQL();
}

// Fails before touching the database, with the same message as other unsupported types.
void InsereClausulaInBooleano(int, bool) { throw std::runtime_error("Tipo de dado inválido!"); }

// Cuts the fraction and adds one when it is at least 0.5: 2.5 gives 3 and 2.49 gives 2. The result
// must fit in 32 bits.
int32_t ArredondaDezMilesimos(double valor) {
    double i = std::trunc(valor);
    return int32_t(valor - i >= 0.5 ? i + 1 : i);
}

int EntidadeAtiva(double idEntidade) {
    Consulta c{" select ativa ", "   from merix_ven.entidade ", "  where id_entidade = :id_entidade "};
    c.q.DatabaseName = "Data_base";
    c.q.ParamByName("id_entidade").AsFloat(idEntidade);
    c.q.Open();
    // An entity that does not exist gives 0, as does one whose column holds 0.
    return c.q.Eof() ? 0 : int(c.q.FieldByName("ativa").AsInteger());
}

}  // namespace U_MERIX
